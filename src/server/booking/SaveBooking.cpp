// Saving, cancelling and deleting a booking.

#include "server/booking/SaveBooking.h"

#include "server/booking/BookingStates.h"
#include "server/booking/Findings.h"
#include "server/booking/SaveChecks.h"
#include "server/frame/Bounds.h"
#include "server/frame/Routes.h"
#include "server/inventory/Stamps.h"

namespace server {
namespace {

Columns columnsOf(const BookingDraft& draft, const TimeRange& range) {
    const RoomWant room = draft.room.value_or(RoomWant{.locationId = draft.pickupLocationId});
    return {{"type", draft.type},
            {"patron_id", orNull(draft.patronId)},
            {"patron_group_id", orNull(draft.patronGroupId)},
            {"pickup_patron_id", orNull(draft.pickupPatronId)},
            {"start_time", range.start},
            {"end_time", range.end},
            {"setup_minutes", draft.handling.setup},
            {"cleanup_minutes", draft.handling.cleanup},
            {"room_id", orNull(room.roomId)},
            {"location_id", orNull(room.locationId)},
            {"is_generic_room", draft.room && room.isGeneric()},
            {"room_type_id", orNull(room.typeId)},
            {"room_capacity", room.capacity},
            {"capacity_compare", room.compare},
            {"setup_staff_id", orNull(draft.setupStaffId)},
            {"cleanup_staff_id", orNull(draft.cleanupStaffId)},
            {"from_wizard", draft.fromWizard},
            {"note", draft.note}};
}

void insertLines(Store& db, int bookingId, const BookingDraft& draft) {
    for (const ItemWant& item : draft.items) {
        db.insert("booking_item", {{"booking_id", bookingId},
                                   {"bib_id", item.bibId},
                                   {"holding_id", orNull(item.holdingId)},
                                   {"item_id", orNull(item.itemId)},
                                   {"media_type_id", item.mediaTypeId},
                                   {"is_generic", item.isGeneric()}});
    }
    for (const EquipmentEntry& entry : draft.equipment) {
        const bool inRoom = entry.inRoomId != 0;
        db.insert("booking_equipment",
                  {{"booking_id", bookingId},
                   {"equipment_id", orNull(inRoom ? entry.inRoomId : entry.want.equipmentId)},
                   {"equipment_type_id", orNull(entry.want.typeId)},
                   {"media_type_id", orNull(entry.mediaTypeId)},
                   {"is_in_room", inRoom}});
    }
    takeRoomEquipment(db, bookingId);
}

void replaceBooking(Store& db, const Clerk& clerk, int bookingId, const BookingDraft& draft,
                    const TimeRange& range) {
    changeBooking(db, clerk, bookingId, columnsOf(draft, range));
    db.run("DELETE FROM booking_item WHERE booking_id = ?", bookingId);
    db.run("DELETE FROM booking_equipment WHERE booking_id = ?", bookingId);
    insertLines(db, bookingId, draft);
}

/// What the ranges of one save hold, in order of time.
QList<Span> heldSpans(const QList<TimeRange>& ranges, const BookingDraft& draft) {
    QList<Span> spans;
    for (const TimeRange& range : ranges)
        spans.append(range.held(draft.handling));
    std::ranges::sort(spans, {}, &Span::from);
    return spans;
}

/// The ranges of one save ask for the same things, so they must leave each other room.
void requireApart(const QList<Span>& spans, Seconds gap) {
    if (std::ranges::adjacent_find(spans, [&](Span one, Span next) { return one.isWithin(gap, next); }) !=
        spans.end())
        refuse(Status::RangesOverlap);
}

void requireAvailable(Call& call, Availability& availability, const BookingDraft& draft,
                      const TimeRange& range) {
    const auto require = [&](ResourceKind kind, const QList<Want>& wants) {
        Findings findings(call, kind, Judging::Save);
        findings.checkAvailability(availability, wants, range, range.held(draft.handling));
        findings.conclude();
    };
    if (draft.room)
        require(ResourceKind::Room, {*draft.room});
    require(ResourceKind::Item, wantsOf(draft.items));
    require(ResourceKind::Equipment, wantsOf(draft.equipment));
    availability.release();
}

/// Making a booking administrative takes a right. Keeping or copying one that is does not.
void requireAdministrativeRight(const Call& call, const BookingDraft& draft, int sourceId) {
    if (draft.patronId == 0 &&
        !call.db.exists("SELECT 1 FROM booking WHERE id = ? AND patron_id IS NULL", sourceId))
        call.require(Right::OverrideItem);
}

/// The particular things of the draft that the stored booking does not have yet; all, for a new one.
QList<Want> addedThings(const BookingDraft& draft, const StoredBooking* before) {
    QList<Want> added;
    for (const Want& want : wantsOf(draft.items) + wantsOf(draft.equipment)) {
        const auto hasIt = [&](const BookingLine& line) {
            return line.kind() == kindOf(want) &&
                   (line.unitId == unitOf(want) || unitOf(line.asked) == unitOf(want));
        };
        if (!isGeneric(want) && !(before && std::ranges::any_of(before->lines, hasIt)))
            added.append(want);
    }
    return added;
}

/// What the booking windows ask before a save, asked again of what the save changes: the patrons that it
/// names anew and the statuses of what it adds, as when they were chosen, and the limits, as at every
/// save. The window's overrides are the session's.
void requireOverrides(Call& call, const BookingDraft& draft, const StoredBooking* before) {
    const auto [patronId, patronGroupId, pickupPatronId] =
        before ? call.db.one<int, int, int>("SELECT ifnull(patron_id, 0), ifnull(patron_group_id, 0), "
                                            "ifnull(pickup_patron_id, 0) FROM booking WHERE id = ?",
                                            before->id)
               : std::tuple(0, 0, 0);
    if (draft.patronId != 0 && (draft.patronId != patronId || draft.patronGroupId != patronGroupId))
        requirePatron(call, draft.patronId, draft.patronGroupId);
    if (draft.pickupPatronId != 0 && draft.pickupPatronId != pickupPatronId)
        requirePatron(call, draft.pickupPatronId, 0);
    requireUsableStatuses(call, addedThings(draft, before));
    requireMaterialLimits(call);
    requirePlace(call, draft.type);
}

/// Stores a booking for each range; the first takes the place of the claimant's, if it has one.
void save(Call& call, Claimant claimant, const BookingDraft& draft) {
    const QList<TimeRange> ranges = readRanges(call);
    if (ranges.size() * (1 + draft.items.size() + draft.equipment.size()) > kMostSavedRecords)
        refuseField("STIME");
    const QList<Span> spans = heldSpans(ranges, draft);
    requireApart(spans, DeskPolicy(call.db, claimant.deskId).blockInterval);
    Span across = spans.first();
    for (const Span span : spans)
        across = across.reaching(span.until - 1);

    const Clerk clerk = Clerk::of(call);
    claimant.patronGroupId = draft.patronGroupId;
    Rows saved;
    // The ranges lie apart, so what one of them takes is no concern of the others, and the claims of
    // other bookings are read once.
    std::optional<Availability> availability;
    for (const TimeRange& range : ranges) {
        if (!availability) {
            availability.emplace(call.db, claimant);
            availability->expect(across);
        }
        requireAvailable(call, *availability, draft, range);
        int id = claimant.bookingId;
        if (id == 0)
            id = insertBooking(call.db, clerk, draft, range);
        else
            replaceBooking(call.db, clerk, id, draft, range);
        // With who made it and who changed it, so that the window shows the booking without reading it again.
        Message booking = call.db.one(
            "SELECT id BOOKID, confirmation_number CNUM, update_stamp STAMP FROM booking WHERE id = ?", id);
        saved.append(booking.append(stampsOf(call.db, "booking", id)));
        const Claimant next{.deskId = clerk.deskId, .patronGroupId = draft.patronGroupId};
        if (next.deskId != claimant.deskId || next.bookingId != claimant.bookingId)
            availability.reset();
        claimant = next;
    }
    call.replyRows("BOOKID", saved);
    if (std::ranges::any_of(draft.equipment, [](const EquipmentEntry& entry) { return entry.inRoomId != 0; }))
        call.reply.status = Status::SatisfiedByRoom;
}

/// The booking of the request, which must still be open and as the window last read it.
StoredBooking unchangedBooking(const Call& call) {
    const int stamp = call.number("STAMP");
    if (!call.db.exists(sqlText<"SELECT 1 FROM booking WHERE id = ? AND update_stamp = ? AND ", kBookingOpen>,
                        call.number("BOOKID"), stamp))
        refuse(Status::BookingChanged);
    return StoredBooking::load(call.db, call.number("BOOKID"));
}

void newBooking(Call& call) {
    const BookingDraft draft = readDraft(call);
    requireAdministrativeRight(call, draft, call.numberOr("COPYOF"));
    requireOverrides(call, draft, nullptr);
    save(call, {.deskId = call.desk()}, draft);
}

void updateBooking(Call& call) {
    const StoredBooking booking = unchangedBooking(call);
    const BookingDraft draft = readDraft(call);
    requireAdministrativeRight(call, draft, booking.id);
    // Each further range becomes a new booking.
    if (readRanges(call).size() > 1)
        call.require(Right::AddBooking);
    requireOverrides(call, draft, &booking);
    save(call, booking.claimant(), draft);
}

StoredBooking cancellableBooking(const Call& call) {
    StoredBooking booking = StoredBooking::load(call.db, call.number("BOOKID"));
    const auto hasOut = [&](ResourceKind kind) {
        return std::ranges::any_of(booking.lines, [&](const BookingLine& line) {
            return line.kind() == kind && line.state == LineState::Out;
        });
    };
    if (hasOut(ResourceKind::Equipment))
        refuse(Status::EquipmentCharged);
    if (hasOut(ResourceKind::Item))
        refuse(Status::ItemCharged);
    if (booking.status != BookingStatus::Open)
        refuse(isCharged(booking.status) ? Status::BookingOccurring : Status::BookingChanged);
    return booking;
}

void cancelBooking(Call& call) {
    const StoredBooking booking = cancellableBooking(call);
    endBooking(call.db, Clerk::of(call), booking, BookingStatus::OperatorCanceled);
    // The number by which the clerk knows it, for a desk that learns of the cancellation later.
    call.replyFields("SELECT id BOOKID, confirmation_number CNUM FROM booking WHERE id = ?", booking.id);
}

int deletableBooking(const Call& call) {
    const int id = call.number("BOOKID");
    if (isCharged(call.db.one<BookingStatus>("SELECT status FROM booking WHERE id = ?", id)))
        refuse(Status::BookingOccurring);
    return id;
}

} // namespace

int insertBooking(Store& db, const Clerk& clerk, const BookingDraft& draft, const TimeRange& range) {
    const int id =
        db.insert("booking", columnsOf(draft, range) + Columns{{"desk_location_id", clerk.deskId},
                                                               {"created_at", clerk.now},
                                                               {"created_by", clerk.operatorCode},
                                                               {"created_location_id", clerk.deskId}});
    insertLines(db, id, draft);
    return id;
}

void addSaveBookingRoutes(Routes& routes) {
    routes.write("NEWBK", Right::AddBooking, newBooking);
    routes.read("CHKUPD", Right::UpdateBooking, unchangedBooking);
    routes.write("UPDBK", Right::UpdateBooking, updateBooking);
    routes.read("VERCAN", Right::CancelBooking, cancellableBooking);
    routes.write("CANBK", Right::CancelBooking, cancelBooking);
    routes.read("VALDELBK", Right::CancelBooking, deletableBooking);
    routes.write("DELBK", Right::CancelBooking,
                 [](Call& call) { call.db.remove("booking", deletableBooking(call)); });
}

} // namespace server
