#pragma once

#include "records/DetailList.h"
#include "records/InventoryWindow.h"

class MaintainedPiece;

/// The window of one maintenance record of a piece of equipment.
class frmMaintenance : public InventoryWindow {
public:
    frmMaintenance();

    TextEdit& txtEQUIP_TYPE = control("txtEQUIP_TYPE", EditOptions{.readOnly = true});
    TextEdit& txtEQUIP_NO = control("txtEQUIP_NO", EditOptions{.readOnly = true});
    TextEdit& txtBARCODE_NO = control("txtBARCODE_NO", EditOptions{.readOnly = true, .button = true});
    DateEdit& dtMAINT_DATEIN = control("dtMAINT_DATEIN");
    DateEdit& dtMAINT_DATEOUT = control("dtMAINT_DATEOUT");
    DateEdit& dtEQUIP_NXT_MAINT = control("dtEQUIP_NXT_MAINT");
    CheckBox& chkIN_MAINT = control("chkIN_MAINT", "In Maintenance?");
    DetailList& details = control("details", m_record);
    MemoEdit& txtMEDIA_NOTE = control("txtMEDIA_NOTE", MemoOptions{.maxLength = 2000, .lines = 3});

private:
    void connectDateRules();
    void showPiece(const EquipmentMatch& piece);
    void storeStatus();
    void editBarcodes();
    MaintainedPiece* pieceWindow() const;

    void fillLists() override;
    void presetNew() override;
    void showRecord(const Reply& record) override;
    bool isComplete() override;
    void addFields(Message& request) const override;
    bool afterSave(const Message& reply, ShownRecord::State before) override;
    QString number() const override { return txtEQUIP_NO.text(); }
    void SetFormSecurity() override;
    void openNext() override;
    void deleteRecord() override;
    void print() override;
    void opened() override { dtMAINT_DATEIN.setFocus(); }

    Label& lblMAINT_DATEIN = control("lblMAINT_DATEIN", "Date In:");
    int m_equipmentId = 0;
    int m_inMaintenanceStatusId = 0;
    bool m_isInMaintenance = false; ///< As the piece was at the load or at the last save.
    bool m_isShowing = false;       ///< Stored dates are being shown, to which the rules do not apply.
};
