#pragma once

#include "records/BookingsTab.h"
#include "records/InventoryWindow.h"
#include "records/NotesTab.h"

/// What the room, equipment and group windows share: a record that is listed under a type in the main
/// window and has a number, statuses, bookings and notes.
class TypedRecordWindow : public InventoryWindow {
public:
    ComboBox& cboType = control(isRoom() ? "cboROOM_TYPE" : "cboEQUIP_TYPE",
                                ListOptions{.required = isRoom() ? "Room Type" : "Equipment Type"});
    TextEdit& txtNumber =
        control(isRoom() ? "txtROOM_NO" : "txtEQUIP_NO", EditOptions{.maxLength = 15, .required = "Number"});
    Button& cmdNumber = control(isRoom() ? "cmdROOM_NO" : "cmdEQUIP_NO", "", "view-list-text");
    TextEdit& txtSTS_TYPE =
        control("txtSTS_TYPE", EditOptions{.readOnly = true, .button = true, .required = "Status"});
    BookingsTab& bookings = control("bookings", m_record);
    NotesTab& notes = control("notes", m_record);

protected:
    explicit TypedRecordWindow(const Description& description);

    /// The number with its button, for the layout.
    LayoutItem numberField() { return Row{Grow{txtNumber}, cmdNumber}.spacing(2); }
    /// Presets the type last worked with or, when there is none, the entry at this index.
    void presetType(int fallbackIndex);

    void fillLists() override;
    void presetNew() override;
    void showRecord(const Reply& record) override;
    bool afterSave(const Message& reply, ShownRecord::State before) override;
    QString number() const override { return txtNumber.text(); }
    void SetFormSecurity() override;
    void deleteRecord() override;

    void loadEvent() override;
    void opened() override { cboType.setFocus(); }
    bool mayClose() override;
    void unloadEvent() override;

private:
    bool isRoom() const { return m_record.kind == KindRoom; }
    void showStartingStatus();
    void showNumbers();
    void editStatuses();

    RecordType m_storedType; ///< For a copy, its source's.
};
