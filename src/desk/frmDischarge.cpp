#include "desk/frmDischarge.h"

#include "core/Preferences.h"
#include "core/WaitState.h"
#include "desk/DeskHelp.h"
#include "desk/Discharge.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

const QString kCompleteTag = QStringLiteral("1");

/// Keys further apart than this are not of one scan.
constexpr quint64 kScanGapMilliseconds = 1000;

} // namespace

frmDischarge::frmDischarge(const NamedBooking& booking, const QString& requesterName)
    : Dialog("frmDischarge", "Discharge Booking"), m_booking(booking), sRequesterName(requesterName) {
    Column{
        Fields{{"Requester:", txtRequester}},
        lblPrompt,
        faLines,
        Buttons{cmdDischarge, cmdCancel},
    }
        .attachTo(this);
    setStartSize(fromTwips(8400, 5100));
    // There is no default button: the Enter that ends a scan may be all of it that reaches the dialog.
    setCancelButton(cmdCancel);
    setHelpContext(*this, HelpDischarge);

    txtRequester.setText(requesterName);
    txtRequester.setVisible(!requesterName.isEmpty());
    faLines.setAccessibleName("Still out");
    faLines.setColumns({{.heading = "Description", .stretch = true, .check = CheckBy::Click},
                        {"Barcode", 2100},
                        {"Kind", 1500}});
    faLines.onCheckRequest([this](int row) {
        faLines.toggleCheck(row);
        followTicks();
    });
    cmdDischarge.onClick(this, &frmDischarge::discharge);
}

bool frmDischarge::isComplete() const {
    return tag == kCompleteTag;
}

void frmDischarge::loadEvent() {
    const auto lines = fetchBookingLines(m_booking.id, objectName());
    if (!lines) {
        unload();
        return;
    }
    for (const BookingLine& line : *lines) {
        if (!line.isOut)
            continue;
        m_lines << line;
        const int row = faLines.addRow({line.Description, line.barcode, kindName(line.kind)});
        faLines.setChecked(row, gPrefDischargeSelect);
    }
    lblPrompt.setText(m_lines.isEmpty() ? "No media or equipment is out. Discharge completes the booking."
                                        : "Tick the media and equipment that have come back:");
    followTicks();
    if (!m_lines.isEmpty())
        faLines.setCurrentRow(1);
    faLines.setFocus();
}

bool frmDischarge::previewKey(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty() && !isEnterKey(key))
        return false;
    const auto previous = std::exchange(m_lastScannedKey, {});
    const bool isScanning = previous && key.timestamp() <= *previous + kScanGapMilliseconds;
    if (isEnterKey(key)) {
        if (isScanning)
            QApplication::beep();
        return isScanning;
    }
    const bool isCharacter =
        text[0].isPrint() && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!isCharacter || (text == u" " && !isScanning))
        return false;
    m_lastScannedKey = key.timestamp();
    return true;
}

void frmDischarge::followTicks() {
    cmdDischarge.setEnabled(m_lines.isEmpty() || !faLines.checkedRows().isEmpty());
}

void frmDischarge::discharge() {
    Message request = m_booking.fields();
    for (const int row : faLines.checkedRows()) {
        const BookingLine& line = m_lines[row - 1];
        request.add(line.kind == ResourceKind::Item ? "ILID" : "ELID", line.lineId);
    }
    // What was ticked, by name, for the clerk's words should the answer be lost; the server reads the ids.
    for (const int row : faLines.checkedRows())
        request.add("DESC", m_lines[row - 1].Description);
    const auto reply = sendDischarge(request, sRequesterName, objectName());
    if (!reply)
        return;
    if (reply->fields.flag("DONE"))
        tag = kCompleteTag;
    accept();
}

bool runDischargeDialog(const NamedBooking& booking, const QString& requesterName) {
    EndWaitAll();
    if (!checkDischargeRight())
        return false;
    frmDischarge dialog(booking, requesterName);
    dialog.showModal();
    return dialog.isComplete();
}
