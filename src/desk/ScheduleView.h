#pragma once

#include "core/Preferences.h"
#include "core/View.h"
#include "platform/Forms.h"

/// A view of bookings that fetches them only while it is on the screen, and explains its colours.
class ScheduleView : public View {
public:
    void shown() override;
    void hidden() override { m_isShown = false; }
    void refresh() final;
    void preferencesApplied() override;

protected:
    /// Fetches what the view lists.
    virtual void reload() = 0;

    /// A label that wears the colours which it explains.
    Label& legend(const QString& name, const QString& caption, ColorSlot slot);
    Button& newBookingButton();
    Button& searchButton();

private:
    QList<std::pair<Label*, ColorSlot>> m_legend;
    bool m_isShown = false;
};

/// "1 Booking", "12 Bookings".
QString bookingCountText(int count);
