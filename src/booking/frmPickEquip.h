#pragma once

#include "booking/EquipmentTrees.h"
#include "booking/EquipmentTypeTree.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "platform/Menus.h"

/// Lets the operator gather pieces and groups for a booking, type by type. Each is validated as it is added.
class frmPickEquip : public Dialog {
public:
    explicit frmPickEquip(BookingForm& booking);

    /// What stands in the chosen list, from the top.
    QList<EquipmentEntry> picked() const;

private:
    void loadEvent() override;
    void connectList(Grid& list);
    void chooseType(TreeNode& node);
    void listAvailable();
    void add();
    void remove();
    void sortActiveList(Qt::SortOrder order);
    void activateList(Grid& list);

    BookingForm& m_booking;
    std::optional<EquipmentType> m_type; ///< The one that is listed.

    EquipmentTypeTree& tvwEquip = control("tvwEquip");
    Grid& faAvailable = control("fa(0)");
    Grid& faChosen = control("fa(1)");
    Grid* m_activeList = &faAvailable; ///< The one that the buttons and the popup work on.
    CheckBox& chkAvailOnly = control("chkAvailOnly", "&Show available equipment only");
    Button& cmdAdd = control("cmdAdd", "", "go-up");
    Button& cmdRemove = control("cmdRemove", "", "go-down");
    Button& cmdOK = control("cmdOK", "&OK");
    Button& cmdCancel = control("cmdCancel", "&Cancel");

    Menu& mnuPopupTools = control("mnuPopupTools");
    Action& mnuAdd = control("mnuPopupToolsAdd", "Add");
    Action& mnuRemove = control("mnuPopupToolsRemove", "Remove");
    Menu& mnuSort = control("mnuPopupToolsSort", "Sort");
    Action& mnuAscending = control("mnuPopupToolsSortAscending", "Ascending");
    Action& mnuDescending = control("mnuPopupToolsSortDescending", "Descending");
    Action& mnuFind = control("mnuPopupToolsFind", "Find");
};
