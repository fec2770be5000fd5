#include "core/RefusalReport.h"

#include "clientlib/ClientUtility.h"
#include "core/MilitaryTime.h"
#include "core/Preferences.h"
#include "platform/Formats.h"
#include "protocol/ReplyCursor.h"
#include "protocol/ServerTime.h"

namespace {

/// A reason's start or end, as the operator reads it.
struct Moment {
    Moment(const ReplyCursor& reason, Tag tag)
        : date(ClientUtility::FormatDate(reason.text(tag))),
          time(ClientUtility::FormatTime(reason.text(tag))) {}

    QString date;
    QString time;
};

Status reasonOf(const ReplyCursor& reason, Tag tag) {
    return static_cast<Status>(reason.text(tag).toShort());
}

QString chargeFailureLine(const ReplyCursor& reason) {
    const QString room = reason.text("RNM");
    const QString title = reason.text("TITL");
    const QString piece = reason.text("ETY") + " - " + reason.text("ENO");
    const QString status = reason.text("STY");
    const Moment earliest(reason, "STIME");
    switch (reasonOf(reason, "CHFA")) {
    case Status::RoomBooked: return "Room already charged:  " + room;
    case Status::EquipmentBooked: return "Equipment already charged:  " + piece;
    case Status::ItemBooked: return "Media already charged:  " + title;
    case Status::ChargeTooEarly:
        return "Booking charged too early:  cannot charge before " + earliest.time + " on " + earliest.date;
    case Status::NoRoomToAssign: return "Generic room could not be assigned";
    case Status::NoItemToAssign: return "Generic item could not be assigned:  " + title;
    case Status::NoEquipmentToAssign:
        return "Generic equipment could not be assigned:  " + reason.text("ETY");
    case Status::EquipmentStatusWarning:
        return "Equipment cannot be charged:  " + piece + " - Status:  " + status;
    case Status::RoomStatusWarning: return "Room cannot be charged:  " + room + " - Status:" + status;
    case Status::ItemStatusWarning: return "Media cannot be charged:  " + title + " - Status:  " + status;
    default: return {};
    }
}

/// The hour at which the library opens or closes.
QString libraryTime(const ReplyCursor& reason) {
    QString time = FormatMilitaryTime(reason.text("DATE"));
    if (time.startsWith(u"24:"))
        time.replace(0, 2, "00");
    return ClientUtility::FormatTime(toServerText(wallClock(libraryToday(), parseTime(time))));
}

QStringList calendarConflictLines(const ReplyCursor& reason) {
    const Moment start(reason, "STIME");
    const Moment end(reason, "ETIME");
    const auto forEachGiven = [&](const QString& atStart, const QString& atEnd) {
        QStringList lines;
        if (!start.date.isEmpty())
            lines << atStart;
        if (!end.date.isEmpty())
            lines << atEnd;
        return lines;
    };
    const QString notOpen = "Library/Media Center not open on ";
    const QString exception = "Exception Date:  " + notOpen;
    const QString starts = "Booking starts (" + start.time + ") ";
    const QString ends = "Booking ends (" + end.time + ") ";
    const QString beforeOpening = "before Library/Media Center opens at " + libraryTime(reason);
    const QString afterClosing = "after Library/Media Center closes at " + libraryTime(reason);

    switch (reasonOf(reason, "VUF")) {
    case Status::StartOutsideCalendars: return {start.date + " not valid for any calendars"};
    case Status::EndOutsideCalendars: return {end.date + " not valid for any calendars"};
    case Status::ClosedThatDay:
        return forEachGiven(notOpen + start.date + " when booking starts",
                            notOpen + end.date + " when booking ends");
    case Status::ClosedByException:
        return forEachGiven(exception + start.date + " at " + start.time + " (booking start date/time)",
                            exception + end.date + " at " + end.time + " (booking end date/time)");
    case Status::StartsBeforeOpening: return {starts + beforeOpening};
    case Status::EndsAfterClosing: return {ends + afterClosing};
    case Status::StartsAfterClosing: return {starts + afterClosing};
    case Status::EndsBeforeOpening: return {ends + beforeOpening};
    default: return {};
    }
}

void addConflict(Unavailable& report, const ReplyCursor& conflict, const QString& name, bool isSpecific) {
    const Moment start(conflict, "STIME");
    const Moment end(conflict, "ETIME");
    QStringList cells{name + " not available", start.date, start.time, end.date, end.time};
    if (isSpecific)
        report.specific << (cells << conflict.text("CNUM"));
    else
        report.generic << (cells << conflict.text("VD1") << conflict.text("VD2"));
}

} // namespace

QStringList chargeFailureLines(const Reply& reply) {
    QStringList lines;
    for (ReplyCursor reason(reply); reason.next("CHFA");)
        lines << chargeFailureLine(reason);
    lines.removeAll(QString());
    return lines;
}

QStringList calendarConflictLines(const Reply& reply) {
    QStringList lines;
    for (ReplyCursor reason(reply); reason.next("VUF");)
        lines << calendarConflictLines(reason);
    return lines;
}

Unavailable unavailableMedia(const Reply& reply) {
    Unavailable report;
    for (ReplyCursor conflict(reply); conflict.next("CNUM");)
        addConflict(report, conflict, conflict.text("TITL"), conflict.text("IM").toInt() != 0);
    return report;
}

Unavailable unavailableEquipment(const Reply& reply) {
    Unavailable report;
    for (ReplyCursor conflict(reply); conflict.next("CNUM");) {
        const auto isGiven = [&](Tag tag) { return !conflict.text(tag).trimmed().isEmpty(); };
        QString name = conflict.text("ETY");
        if (isGiven("ENO"))
            name += " (" + conflict.text(gPrefBarcodes && isGiven("BNO") ? "BNO" : "ENO") + ")";
        addConflict(report, conflict, name, isGiven("ENO"));
    }
    return report;
}
