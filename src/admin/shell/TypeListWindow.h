#pragma once

#include "admin/shell/ListWindow.h"

namespace admin {

/// What tells one list of types from the others.
struct TypeList {
    /// A yes or no that a type gets when it is created and keeps.
    struct Flag {
        const char* tag;
        const char* checkBox;
        const char* caption;
        const char* heading;
    };

    const char* window;
    const char* title;
    const char* frameCaption;
    std::string_view list, add, update, remove;
    std::optional<Flag> flag = {};
};

extern const TypeList kEquipmentTypes;
extern const TypeList kMaintenanceTypes;
extern const TypeList kRoomTypes;
extern const TypeList kRoomDetailTypes;
extern const TypeList kMediaTypes;

/// The editor of a list of types.
class TypeListWindow : public ListWindow {
public:
    explicit TypeListWindow(const TypeList& types);

    RecordGrid& vsf;
    TextEdit& txtTypeDescription = control("txtTypeDescription", EditOptions{.maxLength = 50});
    TextEdit& txtTypeCode = control("txtTypeCode", EditOptions{.maxLength = 10, .chars = 16});
    CheckBox* chkFlag = nullptr; ///< Only where the types have a flag.
    Button& cmdSave = control("cmdSave", "&Save");
    Button& cmdCancel = control("cmdCancel", "&Cancel");

private:
    RecordGrid& list() override { return vsf; }
    std::string_view deleteCode() const override { return m_types.remove; }
    bool loadLists() override;
    void newRecord() override;
    void editRecord() override;
    void showOpenAsStored(const Settlement& write, bool sentIt) override;

    void beginEdit(int row);
    /// What Save sends of the frame.
    Message request() const;
    void CheckFields();
    void save();
    void showRefusal(Status status);

    const TypeList& m_types;
    int m_editedId = 0; ///< 0 for a new type.
};

} // namespace admin
