#pragma once

#include "desk/BookingLines.h"
#include "desk/NamedBooking.h"
#include "platform/Forms.h"
#include "platform/Grid.h"

/// Takes back the ticked part of what a booking has out. Its tag is "1" once the booking is complete.
class frmDischarge : public Dialog {
public:
    frmDischarge(const NamedBooking& booking, const QString& requesterName);

    bool isComplete() const;

    /// Drops a stray scan whole, so that neither its blanks nor its Enter tick a line or press a button.
    bool previewKey(const QKeyEvent& key) override;

private:
    void loadEvent() override;
    void followTicks();
    void discharge();

    NamedBooking m_booking;
    QString sRequesterName;
    QList<BookingLine> m_lines;              ///< Those still out, in the order of the rows.
    std::optional<quint64> m_lastScannedKey; ///< Its time, until the scan ends.

    TextEdit& txtRequester = control("txtRequester", EditOptions{.readOnly = true});
    Label& lblPrompt = control("lblPrompt");
    Grid& faLines = control("faLines");
    Button& cmdDischarge = control("cmdDischarge", "&Discharge");
    Button& cmdCancel = control("cmdCancel", "&Cancel");
};

/// Shows the dialog. True when the booking is complete; after a partial discharge it is still charged.
bool runDischargeDialog(const NamedBooking& booking, const QString& requesterName);
