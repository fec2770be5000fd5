#pragma once

#include "admin/policy/GroupDialog.h"
#include "admin/policy/MatrixKind.h"

namespace admin {

/// The matrix entries of a policy group: which settings hold for which type and patron group.
class frmPolicyMatrix : public GroupDialog {
public:
    frmPolicyMatrix();

    Tabs& tabMatrix = control("tabMatrix");
    /// The entries on the tab in front.
    RecordGrid& vsf() const { return *m_lists.at(tabMatrix.index()); }
    Button& cmdNew = control("cmdNew", "&New");
    Button& cmdEdit = control("cmdEdit", "&Edit");
    Button& cmdDelete = control("cmdDelete", "&Delete");

    Frame& fra = control("fra");
    Label& lblType = control("lblType");
    Label& lblPatGroup = control("lblPatGroup", "Patron Group:");
    RecordGrid& vsfType = control("vsfType", nameColumn("(type)", "TD"));
    RecordGrid& vsfPatronGroup = control("vsfPatronGroup", nameColumn("Patron Group", "Nm"));
    RecordGrid& vsfSettings = control("vsfSettings", nameColumn("Settings", "SN"));
    TextEdit& txtType = control("txtType", EditOptions{.readOnly = true});
    TextEdit& txtPatGroup = control("txtPatGroup", EditOptions{.readOnly = true});
    Button& cmdSave = control("cmdSave", "&Save");
    Button& cmdCancel = control("cmdCancel", "C&ancel");

private:
    enum class State { Browsing, Adding, Editing };

    void loadGroup() override;
    bool readGroup() override;
    void enter(State state);
    void SetDelete();
    /// Answers false where a list could not be read, which has been told.
    bool SetupMatrixChoices(State state);
    void newEntry();
    void editEntry();
    void addEntry();
    void updateEntry();
    bool send(std::string_view code, const Message& request);
    void showSaved(int id);
    void deleteEntry();

    const MatrixKind& kind() const { return kMatrixKinds.at(tabMatrix.index()); }

    QList<RecordGrid*> m_lists;
    State m_state = State::Browsing;
    // Whose records the lists of choices hold.
    const MatrixKind* m_typesOf = nullptr;
    const MatrixKind* m_settingsOf = nullptr;
};

} // namespace admin
