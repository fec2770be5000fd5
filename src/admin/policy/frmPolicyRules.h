#pragma once

#include "admin/policy/GroupDialog.h"
#include "admin/policy/RulePage.h"

namespace admin {

/// The rules of a policy group, a tab for each kind. A rule is added in two steps: choose what it is for,
/// fill in its fields.
class frmPolicyRules : public GroupDialog {
public:
    frmPolicyRules();

    /// Gives a new group its four default rules without showing the dialog. Only a refusal is reported.
    void CreateDefaultRules(int NewPolicyGroupId);

    Tabs& tabMatrix = control("tabMatrix");
    Button& cmdNew = control("cmdNew", "&New");
    Button& cmdEdit = control("cmdEdit", "&Edit");
    Button& cmdDelete = control("cmdDelete", "&Delete");

    /// The controls of the tab in front.
    const RulePage& page() const { return m_pages.at(tabMatrix.index()); }

private:
    enum class State { Browsing, Choosing, Adding, Editing };

    void loadGroup() override;
    bool readGroup() override;
    void addHandlers(const RulePage& page);
    void enter(State state);
    void enableListButtons();
    void newRule();
    void next();
    void editRule();
    void finish();
    void save();
    void deleteRule();

    /// Sends the request for the rule of this name; when it fails, says "Could not <verb> ...".
    bool sendOrWarn(std::string_view code, const Message& request, const QString& verb, const QString& name);
    Message key(int ruleId) const { return {{"PI", GroupID}, {"ID", ruleId}}; }

    std::vector<RulePage> m_pages;
    State m_state = State::Browsing;
};

} // namespace admin
