#pragma once

#include "core/IdNameBean.h"
#include "core/View.h"
#include "platform/Forms.h"
#include "platform/Grid.h"

#include <string_view>

/// The staff who set up and clean up: the operator adds patrons to the list, activates, deactivates and
/// removes them.
class StaffView : public View {
public:
    /// Lets the operator search for a patron, and answers nothing for Cancel.
    using Picker = std::function<std::optional<IdNameBean>()>;

    explicit StaffView(Picker pickStaff);

    void focusInput() override;

private:
    void keyPressEvent(QKeyEvent* event) override;

    void enableCommands();
    void showDetails(bool shown);
    void choosePatron(int id, const QString& name);
    void pickPatron();
    void checkBarcode();

    void addChosen();
    void setActive(bool active);
    void deleteSelected();
    /// Sends the change that has been built on `gRequest`, and lists the staff as the server has them then.
    void sendChange(std::string_view code);

    Picker m_pickStaff;
    int m_chosenId = 0;

    Grid& faStaff = control("faStaff");
    Button& cmdStaffAdd = control("cmdStaffAdd", "&Add");
    Button& cmdStaffDelete = control("cmdStaffDelete", "&Delete");
    Button& cmdActivate = control(indexedName("cmdStaffActivate", 0), "Activate");
    Button& cmdDeactivate = control(indexedName("cmdStaffActivate", 1), "Deactivate");

    Frame& fraStaffDetails = control("fraStaffDetails", "Add Staff Member");
    Button& cmdStaff = control("cmdStaff", "&Staff...");
    TextEdit& txtStaff = control("txtStaff", EditOptions{.chars = 44, .button = true});
    Button& cmdStaffCheck = control("cmdStaffCheck", "", "dialog-ok-apply");
    CheckBox& chkStaffActive = control("chkStaffActive", "Active?", true);
    Button& cmdOK = control("cmdOK", "&OK");
    Button& cmdCancel = control("cmdCancel", "&Cancel");
};
