#pragma once

#include "booking/BookingControls.h"
#include "protocol/Transport.h"

class BookingEditor;

/// The equipment of a booking, and the minutes that it takes to set up and to clean up.
class EquipmentPage : public EquipmentControls {
public:
    explicit EquipmentPage(BookingEditor& form);

    /// Fetches what is kept in the booking's room.
    void BuildEquipmentTab();
    /// What `BuildEquipmentTab` reads, which may be asked ahead.
    std::vector<Transaction> equipmentTabReads() const;
    static std::vector<Transaction> roomEquipmentReads(int roomId);
    /// Adds the pieces, groups and types of a saved booking. Its media are there already.
    void showLines(const Reply& booking);
    /// Opens every node, where the preference asks for that.
    void expandByPreference();
    /// Whether either tree holds more than its roots.
    bool hasNodes() const;
    void lock();

    Button& cmdSpecific = control("cmdSpecific", "&Add...", "list-add");
    Button& cmdRemoveEquipment = control("cmdRemoveEquipment", "&Remove", "list-remove");
    Button& cmdViewEquipment = control("cmdViewEquipment", "&View", "document-properties");
    Button& cmdAddEquipViaNumber = control("cmdAddEquipViaNumber", "Add by &Number");
    Button& cmdAddEquipViaBarcode = control("cmdAddEquipViaBarcode", "Add by &Barcode");
    Button& cmdAddType = control("cmdAddType", "Add &Type...", "list-add");
    Button& cmdRemoveEquipmentType = control("cmdRemoveEquipmentType", "Rem&ove", "list-remove");
    Button& cmdSuggestTimes = control("cmdSuggestTimes", "&Suggest Times", "chronometer");

private:
    void connectCommands();
    void removeSelected(Tree& tree);
    void viewSelected() const;
    void enableButtons();

    BookingEditor& m_form;
};
