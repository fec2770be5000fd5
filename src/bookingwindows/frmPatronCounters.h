#pragma once

#include "booking/Booking.h"
#include "core/FormPositioner.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "protocol/Message.h"

class BookingsPrintable;

/// A patron's booking counters, which some operators may correct, and the patron's bookings.
class frmPatronCounters : public Form {
public:
    explicit frmPatronCounters(int patronId);

    TextEdit& txtPatronName = control("txtPatronName", EditOptions{.readOnly = true});
    NumberEdit& txtCurrentBookings = control("txtCurrentBookings", NumberOptions{.readOnly = true});
    NumberEdit& txtLateReturns = control("txtLateReturns");
    NumberEdit& txtHistoricalBookings = control("txtHistoricalBookings");
    NumberEdit& txtCancelledBookings = control("txtCancelledBookings");
    NumberEdit& txtUnclaimedBookings = control("txtUnclaimedBookings");
    TextEdit& dtResetDate = control("dtResetDate", EditOptions{.chars = 11, .readOnly = true});
    TextEdit& txtResetOperatorID = control("txtResetOperatorID", EditOptions{.chars = 11, .readOnly = true});
    Button& cmdSave = control("cmdSave", "&Save", "document-save");
    CheckBox& chkIncludeHistorical = control("chkIncludeHistorical", "&Include Historical Bookings");
    Grid& vsfBookings = control("vsfBookings");
    Button& cmdSummary = control("cmdSummary", "Su&mmary...");
    Button& cmdPrint = control("cmdPrint", "&Print", "document-print");
    Button& cmdSelect = control("cmdSelect", "Select &All");
    Button& cmdUnselect = control("cmdUnselect", "&Unselect All");
    Button& cmdClose = control("cmdClose", "&Close");

private:
    struct Counter {
        Tag tag;
        NumberEdit& edit;
    };

    void layOut();
    void loadEvent() override;
    bool queryUnloadEvent(UnloadReason) override;

    std::array<Counter, 4> editableCounters() const;
    bool send(std::string_view code, const Message& fields = {});
    bool LoadPatronCounters();
    bool SavePatronCounters();
    void LoadPatronBookings();
    void sortBy(int column);
    void enableCommands();
    std::optional<BookingsPrintable> GetSelectedBookings();

    const int PatronId;
    QList<Booking> m_bookings;
    FormPositioner m_positioner;
};

/// What `gWiring.showPatronCounters` does.
void showPatronCountersWindow(int patronId);
