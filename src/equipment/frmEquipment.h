#pragma once

#include "equipment/EquipmentWindow.h"
#include "equipment/MaintenanceTab.h"
#include "records/MaintainedPiece.h"

/// The window of one piece of equipment.
class frmEquipment : public EquipmentWindow, public MaintainedPiece {
public:
    frmEquipment();

    /// The piece as the window shows it.
    EquipmentMatch piece() const;

    void maintenanceSaved(QDate nextMaintenance) override;
    void showAsStored() override;
    void BuildMaintenanceTab() override { maintenance.rebuild(); }

    TextEdit& txtEQUIP_MANUF = control("txtEQUIP_MANUF", EditOptions{.maxLength = 100});
    TextEdit& txtEQUIP_FORMAT = control("txtEQUIP_FORMAT", EditOptions{.maxLength = 25});
    TextEdit& txtEQUIP_MODEL = control("txtEQUIP_MODEL", EditOptions{.maxLength = 100});
    TextEdit& txtEQUIP_SERIAL_NO = control("txtEQUIP_SERIAL_NO", EditOptions{.maxLength = 100});
    TextEdit& txtEQUIP_DEALER = control("txtEQUIP_DEALER", EditOptions{.maxLength = 100});
    MoneyEdit& txtEQUIP_VALUEP = control("txtEQUIP_VALUEP");
    DateEdit& dtEQUIP_DT_PUR = control("dtEQUIP_DT_PUR");
    DateEdit& dtEQUIP_NXT_MAINT = control("dtEQUIP_NXT_MAINT");
    TextEdit& txtGroup = control("txtGroup", EditOptions{.readOnly = true, .button = true});
    MaintenanceTab& maintenance = control("maintenance", this);

private:
    void SetToolTips();
    void showGroup(int id, const QString& number);
    bool joinGroup();
    void showGroupValue(const Message& reply) const;
    /// The open window of the piece's group lists it as it is stored now.
    void showInGroup() const;

    void presetNew() override;
    void showRecord(const Reply& record) override;
    void addFields(Message& request) const override;
    bool afterSave(const Message& reply, ShownRecord::State before) override;
    void barcodesStored() override { showInGroup(); }
    void SetFormSecurity() override;
    void print() override;

    int m_groupId = 0; ///< For a new piece, the group that it is to join.
};
