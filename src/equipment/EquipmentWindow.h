#pragma once

#include "records/RoomChooser.h"
#include "records/TypedRecordWindow.h"

/// What the windows of a piece and of a group share: the barcode, the value and the room.
class EquipmentWindow : public TypedRecordWindow {
public:
    TextEdit& txtBARCODE_NO = control("txtBARCODE_NO", EditOptions{.maxLength = 25, .button = true});
    MoneyEdit& txtEQUIP_VALUER = control("txtEQUIP_VALUER");
    RoomChooser& place = control("place", m_record, txtSTS_TYPE);

    /// Shows a server's decimal text in a money field; 0 when it is no amount.
    static void showAmount(MoneyEdit& field, const QString& amount);

protected:
    explicit EquipmentWindow(const Description& description);

    /// Adds the fields that lead the request; `place` adds those that end it.
    void addLeadingFields(Message& request) const;

    void presetNew() override;
    void showRecord(const Reply& record) override;
    bool beforeSave() override;
    bool afterSave(const Message& reply, ShownRecord::State before) override;
    void SetFormSecurity() override;
    /// The record's barcodes were changed and stored.
    virtual void barcodesStored() {}

private:
    void showStoredPlace(const Message& record);
    void editBarcodes();
};
