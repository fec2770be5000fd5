#pragma once

#include "admin/policy/LoanTerms.h"
#include "admin/shell/RecordGrid.h"
#include "admin/shell/SettingsDialog.h"

namespace admin {

/// The terms on which a library item may be booked, and the item statuses that raise an alert.
class frmItemMatrixSettings : public SettingsDialog {
public:
    frmItemMatrixSettings();

    Tabs& vsTab = control("vsTab");
    LoanTerms& terms = control("terms");
    RecordGrid& vsfAvailable = control("vsfAvailable", nameColumn("Available", "EASN"));
    RecordGrid& vsfSelected = control("vsfSelected", nameColumn("Selected", "SASN"));
    Button& cmdSelect = control("cmdSelect", ">");
    Button& cmdSelectAll = control("cmdSelectAll", ">>");
    Button& cmdRemove = control("cmdRemove", "<");
    Button& cmdRemoveAll = control("cmdRemoveAll", "<<");

private:
    void showRecord(const Message& record) override;
    void addToRequest(Message& request) const override;

    void addMoves(RecordGrid& source, RecordGrid& target, Button& moveOne, Button& moveAll);
    void MoveRow(int row, RecordGrid& source, RecordGrid& target);
    void SetMoveButtons();
};

} // namespace admin
