#include "clientlib/Writes.h"

#include "protocol/BookingCodes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

/// What a write is about, and so which fields name it.
enum class Subject {
    Booking,
    Line,
    Room,
    Equipment,
    Group,
    Maintenance,
    Piece,
    Barcode,
    Staff,
    Patron,
    Clerk,
    Entry
};

/// What one write does, in the clerk's words. `%1` stands for what it is about.
struct WriteWords {
    std::string_view code;
    Subject subject;
    const char* done; ///< once it was done: "%1 was charged."
    const char* act;  ///< what was asked for: "the charge of %1"
};

constexpr std::array kWrites{
    WriteWords{"NEWBK", Subject::Booking, "%1 was saved.", "the new booking"},
    WriteWords{"UPDBK", Subject::Booking, "%1 was saved.", "the save of %1"},
    WriteWords{"CANBK", Subject::Booking, "%1 was cancelled.", "the cancellation of %1"},
    WriteWords{"DELBK", Subject::Booking, "%1 was deleted.", "the deletion of %1"},
    WriteWords{"CBK", Subject::Booking, "%1 was charged.", "the charge of %1"},
    WriteWords{"DBK", Subject::Line, "%1.", "the discharge of %1"},
    WriteWords{"UPAI", Subject::Patron, "%1 were saved.", "the change of %1"},
    WriteWords{"GECN", Subject::Entry, "The generic assignments were made.",
               "the schedule monitor's round of generic assignments"},
    WriteWords{"ADDOP", Subject::Entry, "The patron was added to the staff.",
               "the addition of the patron to the staff"},
    WriteWords{"UPDOPS", Subject::Staff, "The change of %1 was saved.", "the change of %1"},
    WriteWords{"DELOPS", Subject::Staff, "%1 were deleted.", "the deletion of %1"},
    WriteWords{"CHGPW", Subject::Clerk, "Your password was changed.", "the change of your password"},
    WriteWords{"NEWRMSTS", Subject::Room, "The status was added to %1.", "the new status of %1"},
    WriteWords{"REMRMSTS", Subject::Room, "The status was removed from %1.", "the removal of a status of %1"},
    WriteWords{"NEWEGSTS", Subject::Piece, "The status was added to %1.", "the new status of %1"},
    WriteWords{"REMEGSTS", Subject::Piece, "The status was removed from %1.",
               "the removal of a status of %1"},
    WriteWords{"AURNOTE", Subject::Room, "The note of %1 was saved.", "the save of a note of %1"},
    WriteWords{"REMRN", Subject::Room, "The note of %1 was removed.", "the removal of a note of %1"},
    WriteWords{"AUEGNOTE", Subject::Piece, "The note of %1 was saved.", "the save of a note of %1"},
    WriteWords{"REMEGN", Subject::Piece, "The note of %1 was removed.", "the removal of a note of %1"},
    WriteWords{"NEWEGBAR", Subject::Barcode, "%1 was added.", "the addition of %1"},
    WriteWords{"REMEGBAR", Subject::Barcode, "%1 was removed.", "the removal of %1"},
    WriteWords{"NEWGITM", Subject::Piece, "%1 was added to the group.", "the addition of %1 to the group"},
    WriteWords{"REMGITM", Subject::Piece, "%1 was removed from the group.",
               "the removal of %1 from the group"},
    WriteWords{"AETGB", Subject::Piece, "%1 was kept in the group's bookings.",
               "the keeping of %1 in the group's bookings"},
    WriteWords{"ADDREQP", Subject::Piece, "%1 was placed in the room.", "the placing of %1 in the room"},
    WriteWords{"DLTEBFR", Subject::Piece, "%1 was taken out of the room's bookings.",
               "the taking of %1 out of the room's bookings"},
};

/// A round writes in turns and keeps no record, so the server can never say what became of one whose
/// answer was lost, only that it answers again. The clerk is told what to look at instead.
struct RoundWords {
    std::string_view code;
    const char* unanswered; ///< when the clerk stopped waiting for it
    const char* answered;   ///< once the server answers again
};

constexpr std::array kRounds{
    RoundWords{"GECN",
               "The library server did not answer, so the schedule monitor's round may have made some of the "
               "generic assignments all the same. The monitor will show them at its next refresh, once the "
               "server answers.",
               "The library server answers again. The schedule monitor's round of generic assignments, which "
               "had no answer, may have made some of them: look at the monitor, which now shows them."},
};

const RoundWords* roundOf(std::string_view code) {
    const auto* found = std::ranges::find(kRounds, code, &RoundWords::code);
    return found == kRounds.end() ? nullptr : found;
}

/// The inventory's records, each saved new, saved again and deleted by a code of its own, in the same words.
struct RecordWrites {
    std::string_view create;
    std::string_view update;
    std::string_view remove;
    Subject subject;
    const char* newOne; ///< what saving a new one is: "the new room"
};

constexpr std::array kRecordWrites{
    RecordWrites{"NEWROOMD", "UPDROOMD", "REMROOM", Subject::Room, "the new room"},
    RecordWrites{"NEWEQIPD", "UPDEQIPD", "REMEQIP", Subject::Equipment, "the new equipment"},
    RecordWrites{"NEWGRPD", "UPDGRPD", "REMGRP", Subject::Group, "the new group"},
    RecordWrites{"NEWEMAINTD", "UPDEMAINTD", "REMMAINT", Subject::Maintenance, "the new maintenance record"},
};

/// Every write of the desk but the administration's: the table above and the records' codes.
const std::vector<WriteWords>& deskWrites() {
    static const std::vector<WriteWords> writes = [] {
        std::vector<WriteWords> all(kWrites.begin(), kWrites.end());
        for (const RecordWrites& record : kRecordWrites) {
            all.push_back({record.create, record.subject, "%1 was saved.", record.newOne});
            all.push_back({record.update, record.subject, "%1 was saved.", "the save of %1"});
            all.push_back({record.remove, record.subject, "%1 was deleted.", "the deletion of %1"});
        }
        return all;
    }();
    return writes;
}

/// The administration's own writes are tables of entries, each with a code to add, change and delete.
constexpr std::array<WriteWords, 3> kEntryWrites{{
    {"Add", Subject::Entry, "The new entry was added.", "the new entry"},
    {"Upd", Subject::Entry, "The change was saved.", "the change"},
    {"Del", Subject::Entry, "The entry was deleted.", "the deletion"},
}};

const WriteWords* wordsOf(std::string_view code) {
    const std::vector<WriteWords>& writes = deskWrites();
    if (const auto found = std::ranges::find(writes, code, &WriteWords::code); found != writes.end())
        return &*found;
    if (code.size() > 5 && code.substr(3, 2) == "MS")
        if (const auto* found = std::ranges::find(kEntryWrites, code.substr(0, 3), &WriteWords::code);
            found != kEntryWrites.end())
            return found;
    return nullptr;
}

QString upperFirst(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

/// A field of the write's reply or, where that has none, of what it carried.
QString fieldOf(const Settlement& write, Tag tag) {
    if (const QString answered = write.reply.fields.text(tag); !answered.isEmpty())
        return answered;
    return write.fields.text(tag);
}

QString named(const QString& noun, const QString& name, const QString& unnamed) {
    return name.isEmpty() ? unnamed : noun + ' ' + name;
}

/// A booking that has no number yet, by what its window showed: "the bookings of Baptiste, Anne with
/// Metropolis -- DVD".
QString unnumberedBookingOf(const Message& fields) {
    const QString requester = fields.text("PATNM");
    const QString item = fields.text("TITL");
    if (requester.isEmpty() && item.isEmpty())
        return QStringLiteral("the booking");
    QString text = QStringLiteral("the bookings");
    if (!requester.isEmpty())
        text += " of " + requester;
    if (!item.isEmpty())
        text += " with " + item;
    return text;
}

QString bookingOf(const Settlement& write) {
    QStringList numbers;
    for (const Message& booking : write.reply.rows("BOOKID"))
        numbers << booking.text("CNUM");
    numbers.removeAll(QString());
    if (numbers.size() > 1)
        return "bookings " + numbers.join(", ");
    const QString number = numbers.isEmpty() ? fieldOf(write, "CNUM") : numbers.first();
    return number.isEmpty() ? unnumberedBookingOf(write.fields) : "booking " + number;
}

/// What a quick discharge scanned, as the clerk gave it: "barcode 31001", "equipment 12".
QString scannedOf(const Message& fields) {
    const QString scanned = fields.text("QTXT");
    if (scanned.isEmpty())
        return {};
    switch (static_cast<QuickDischargeType>(fields.number("QTYP"))) {
    case QuickDischargeType::ItemId: return "item " + scanned;
    case QuickDischargeType::EquipmentNumber: return "equipment " + scanned;
    case QuickDischargeType::MediaBarcode:
    case QuickDischargeType::EquipmentBarcode: break;
    }
    return "barcode " + scanned;
}

/// What a discharge took back: the lines of its answer, or what the clerk ticked or scanned.
QString lineOf(const Settlement& write, bool done) {
    const QString booking = bookingOf(write);
    const QString scanned = write.fields.text("QTXT");
    if (!done) {
        // A scan names the piece alone: which booking it was out on, only the server's answer says.
        const QStringList ticked = write.fields.texts("DESC");
        if (!ticked.isEmpty())
            return ticked.join(", ") + " from " + booking;
        const QString piece = scannedOf(write.fields);
        return piece.isEmpty() ? booking : piece;
    }
    QStringList lines;
    for (const Message& line : write.reply.rows("LINE"))
        lines << line.text("DESC");
    lines.removeAll(QString());
    if (lines.isEmpty())
        return upperFirst(booking) + " was discharged";
    if (lines.size() == 1 && !scanned.isEmpty())
        lines.first() += " (" + scanned + ')';
    return QStringLiteral("%1 %2 discharged from %3")
        .arg(lines.join(", "), lines.size() == 1 ? "was" : "were", booking);
}

QString subjectOf(const WriteWords& words, const Settlement& write, bool done) {
    switch (words.subject) {
    case Subject::Booking: return bookingOf(write);
    case Subject::Line: return lineOf(write, done);
    case Subject::Room: return named("room", fieldOf(write, "RNO"), "the room");
    case Subject::Equipment: return named("equipment", fieldOf(write, "ENO"), "the equipment");
    case Subject::Group: return named("group", fieldOf(write, "ENO"), "the group");
    case Subject::Maintenance:
        return named("the maintenance record of", fieldOf(write, "ENO"), "the maintenance record");
    case Subject::Piece: return named("equipment", fieldOf(write, "ENO"), "the piece");
    case Subject::Barcode: return named("barcode", fieldOf(write, "BNO"), "the barcode");
    case Subject::Staff: return QStringLiteral("the selected staff");
    case Subject::Patron: return QStringLiteral("the patron's counters");
    case Subject::Clerk:
    case Subject::Entry: break;
    }
    return {};
}

/// The words with what they are about in place of `%1`, where they name it.
QString fill(const char* words, const QString& subject) {
    const QString text = QString::fromUtf8(words);
    return text.contains(u'%') ? text.arg(subject) : text;
}

QString act(const WriteWords& words, const Settlement& write) {
    return fill(words.act, subjectOf(words, write, false));
}

QString done(const WriteWords& words, const Settlement& write) {
    const QString subject = subjectOf(words, write, true);
    QString text = fill(words.done, subject);
    if (subject.startsWith(u"bookings "))
        text.replace(QStringLiteral(" was "), QStringLiteral(" were "));
    return upperFirst(text);
}

const WriteWords kAnyWrite{"", Subject::Entry, "The change was done.", "the change"};

/// Why the server refused a write, for the refusals that meet a write whose answer was lost: what stood in
/// its way may have come about while the clerk waited.
struct RefusalWords {
    Status status;
    const char* reason;         ///< "…was refused, as %reason: nothing was changed."
    std::string_view code = {}; ///< the write whose refusal these words are; any where empty
};

constexpr std::array kRefusals{
    RefusalWords{Status::BookingChanged, "another user had changed the booking meanwhile"},
    RefusalWords{Status::ItemsRefused, "the media were no longer available for those times"},
    RefusalWords{Status::EquipmentRefused, "the equipment was no longer available for those times"},
    RefusalWords{Status::RoomRefused, "the room was no longer available for those times"},
    RefusalWords{Status::RangesOverlap, "its booking times overlap"},
    RefusalWords{Status::AlreadyCharged, "the booking was charged already"},
    RefusalWords{Status::NotCharged, "it was not charged", "DBK"},
    RefusalWords{Status::NothingFound, "what it was about was not found"},
    RefusalWords{Status::ChargeFailed, "not all of it could be charged"},
    RefusalWords{Status::BookingOccurring, "the booking is under way"},
    RefusalWords{Status::BookingsExist, "bookings exist"},
    RefusalWords{Status::DuplicateName, "the name is in use already"},
    RefusalWords{Status::DuplicateCode, "the number is in use already"},
    RefusalWords{Status::InUse, "it is in use"},
    RefusalWords{Status::ScheduledInBookings, "it is scheduled in bookings"},
    RefusalWords{Status::OverrideNotAuthorized, "the override was not authorized"},
};

/// The words of a refusal: the server's own where it gave some, else why, else what to do to learn it.
QString refusedText(std::string_view code, const QString& act, const Reply& reply) {
    const QString refused =
        QStringLiteral("The library server has now said that %1, which had no answer, was refused").arg(act);
    if (const QString words = reply.fields.text("LIBMSG"); !words.isEmpty())
        return refused + ": nothing was changed. " + words;
    const auto* known = std::ranges::find_if(kRefusals, [&](const RefusalWords& refusal) {
        return refusal.status == reply.status && (refusal.code.empty() || refusal.code == code);
    });
    if (known != kRefusals.end())
        return refused + ", as " + known->reason + ": nothing was changed.";
    return refused + ": nothing was changed. Do it again, and the window says why.";
}

const WriteWords& wordsFor(std::string_view code) {
    const WriteWords* words = wordsOf(code);
    return words ? *words : kAnyWrite;
}

} // namespace

bool isWrite(std::string_view code) {
    return wordsOf(code) != nullptr;
}

QStringList writeCodes() {
    QStringList codes;
    for (const WriteWords& words : deskWrites())
        codes << QString::fromUtf8(words.code.data(), static_cast<qsizetype>(words.code.size()));
    return codes;
}

QString unansweredText(std::string_view code, const Message& fields) {
    if (const RoundWords* round = roundOf(code))
        return QString::fromUtf8(round->unanswered);
    const Settlement write{.code = std::string(code), .fields = fields};
    return QStringLiteral(
               "The library server did not answer, so %1 may have been done all the same. You will be "
               "told what became of it as soon as the server answers.")
        .arg(act(wordsFor(code), write));
}

QString settledText(const Settlement& settlement) {
    const WriteWords& words = wordsFor(settlement.code);
    if (const RoundWords* round = roundOf(settlement.code))
        return QString::fromUtf8(round->answered);
    switch (settlement.outcome) {
    case Settlement::Outcome::Done:
        if (isSuccess(settlement.reply.status))
            return done(words, settlement);
        return refusedText(settlement.code, act(words, settlement), settlement.reply);
    case Settlement::Outcome::NotDone:
        return QStringLiteral("The library server has now said that %1, which had no answer, was not done: "
                              "nothing was changed.")
            .arg(act(words, settlement));
    case Settlement::Outcome::CannotTell: break;
    }
    const QString subject = subjectOf(words, settlement, false);
    const QString lookUp = subject.isEmpty() ? QStringLiteral("what it changed") : subject;
    // Sent again after its answer was lost, the server answered that it had it before and keeps its
    // answer no longer.
    if (settlement.reply.status == Status::StaleRequest)
        return QStringLiteral("The library server answered that it had %1 before, when its answer was lost, "
                              "and no longer keeps what became of it, so it may have been done. Look up %2 "
                              "before doing it again.")
            .arg(act(words, settlement), lookUp);
    return QStringLiteral("The library server can no longer say whether %1, which had no answer, was done. "
                          "Look up %2 before doing it again.")
        .arg(act(words, settlement), lookUp);
}

QString heldText(std::string_view code, const Message& fields, std::span<const Settlement> earlier) {
    const Settlement write{.code = std::string(code), .fields = fields};
    // The clerk has heard of them all, and the windows wait only for the one that is open over them.
    if (earlier.empty())
        return QStringLiteral(
                   "%1 was not sent: the other windows have not yet taken what was done before it, which "
                   "they "
                   "do as soon as nothing is open over them. Look at what they show then, and do it again if "
                   "it is still needed.")
            .arg(upperFirst(act(wordsFor(code), write)));
    QStringList told;
    for (const Settlement& settlement : earlier)
        told << settledText(settlement);
    return QStringLiteral(
               "%1\n\nSo %2 was not sent: it was asked for before that was known. Look at what the "
               "window shows now, and do it again if it is still needed.")
        .arg(told.join('\n'), act(wordsFor(code), write));
}
