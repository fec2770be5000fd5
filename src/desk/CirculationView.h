#pragma once

#include "core/View.h"
#include "desk/BookingGridCommands.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "platform/Tree.h"
#include "protocol/DeskSearch.h"
#include "protocol/Message.h"

/// Finds the bookings of the patron at the desk and shows what each holds, to charge or discharge them.
class CirculationView : public View {
public:
    void shown() override;
    void focusInput() override;
    void preferencesApplied() override;
    /// The bookings found by the last search, as they now stand.
    void refresh() override;
    Grid* currentGrid() const override { return &faBookings; }
    std::optional<ViewRequester> currentRequester() const override;

protected:
    explicit CirculationView(DeskPurpose purpose);

private:
    bool isCharging() const { return m_purpose == DeskPurpose::Charge; }
    /// A control's name, with "Charge" or "Discharge" for %1 and its initial for %2.
    QString named(const char* pattern) const;
    void selectPreferredType();
    void search();
    bool fetchBookings();
    void closeResults();
    void showDetails();
    void afterCommand(BookingGridCommands::Command command, bool succeeded);

    DeskPurpose m_purpose;
    Message m_lastSearch;

    ComboBox& cboSearch = control(named("cbo%1Search"));
    TextEdit& txtSearchFor = control(named("txt%1SearchFor"), EditOptions{.chars = 30});
    Button& cmdSearch = control(named("cmd%1Search"), "&Search");
    Pane& fraBookings = control(named("fra%2Bookings"));
    Grid& faBookings = control(named("fa%1Bookings"));
    Tree& tvwDetails = control(named("tvw%2Details"));
    BookingGridCommands m_commands{*this, faBookings};
};

class ChargeView : public CirculationView {
public:
    ChargeView() : CirculationView(DeskPurpose::Charge) {}
};

class DischargeView : public CirculationView {
public:
    DischargeView() : CirculationView(DeskPurpose::Discharge) {}
};
