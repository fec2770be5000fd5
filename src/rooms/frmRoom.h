#pragma once

#include "records/DetailList.h"
#include "records/TypedRecordWindow.h"
#include "rooms/RoomEquipmentTab.h"

/// The window of one room.
class frmRoom : public TypedRecordWindow {
public:
    frmRoom();

    /// The location at which the room is listed, whatever the window shows unsaved.
    int storedLocationId() const { return m_storedLocationId; }

    ComboBox& cboLOC_NAME = control("cboLOC_NAME", ListOptions{.required = "Location"});
    TextEdit& txtROOM_NAME = control("txtROOM_NAME", EditOptions{.maxLength = 40});
    NumberEdit& txtROOM_CAPACITY = control("txtROOM_CAPACITY", NumberOptions{.max = 99'999, .spin = true});
    CheckBox& chkSTORAGE = control("chkSTORAGE", "", true);
    DetailList& details = control("details", m_record);
    RoomEquipmentTab& equipment = control("equipment", this);

private:
    void SetToolTips();
    void CheckStorage();

    void fillLists() override;
    void presetNew() override;
    void showRecord(const Reply& record) override;
    void addFields(Message& request) const override;
    bool afterSave(const Message& reply, ShownRecord::State before) override;
    void SetFormSecurity() override;
    void print() override;
    void activateEvent() override { equipment.selectPieceRoot(); }

    int m_storedLocationId = 0;
};
