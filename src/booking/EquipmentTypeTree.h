#pragma once

#include "platform/Tree.h"

#include <optional>

/// A type of pieces or of groups.
struct EquipmentType {
    int id = 0;
    QString name;
    bool isGroup = false;
};

/// The types of groups under "Groups" and the types of pieces under "Equipment".
class EquipmentTypeTree : public Tree {
public:
    enum class Types { All, Stocked };

    /// Fetches the types. A failure is shown under the caller's name and leaves that root empty.
    void load(Types types, const QString& caller);

    /// Nothing for a root.
    static std::optional<EquipmentType> typeOf(const TreeNode& node);
};
