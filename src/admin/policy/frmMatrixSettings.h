#pragma once

#include "admin/policy/MatrixKind.h"
#include "admin/shell/NamedListWindow.h"

namespace admin {

/// The settings records for rooms, equipment and items, each with the matrix entries that use it.
class frmMatrixSettings : public NamedListWindow {
public:
    frmMatrixSettings();

    Tabs& tabMatrix = control("tabMatrix");
    /// The records on the tab in front.
    RecordGrid& list() override { return *m_lists.at(tabMatrix.index()); }

private:
    std::string_view deleteCode() const override { return kind().removeSettings; }
    bool canDelete(int id) const override { return id != kFallbackId; }
    QString kindWord() const override { return QStringLiteral(" %1 ").arg(kind().name); }
    std::unique_ptr<SettingsDialog> settingsDialog() override { return kind().makeDialog(); }
    bool confirmDelete() override;
    bool loadLists() override;
    void loadRelated() override;

    void SetHeadings();
    const MatrixKind& kind() const { return kMatrixKinds.at(tabMatrix.index()); }

    QList<RecordGrid*> m_lists;
};

} // namespace admin
