// Charging, discharging, cancelling and deleting.

#include "server/BookingFixture.h"
#include "server/booking/Assignment.h"

namespace {

using enum Status;
using testing::ElementsAre;
using testing::IsEmpty;

class Circulation : public BookingFixture {
protected:
    Reply act(std::string_view code, int bookingId) { return admin.send(code, {{"BOOKID", bookingId}}); }
    Reply scan(QuickDischargeType type, const char* text) {
        return admin.send("DBK", {{"QTYP", type}, {"QTXT", text}});
    }

    QStringList chargeFailures(int bookingId) {
        const Reply reply = act("CBK", bookingId);
        EXPECT_EQ(reply.status, ChargeFailed);
        return cells(reply, "CHFA", {"CHFA", "RNM", "TITL", "ETY", "ENO", "STY", "STIME"});
    }

    QStringList chargedEquipment() {
        return library.db().all<QString>(
            "SELECT number FROM equipment_listing WHERE status_name = 'Charged' ORDER BY 1");
    }

    QString counters(const char* patron) {
        return library.db().one<QString>(
            "SELECT printf('%d kept, %d late, %d cancelled', historical_bookings, "
            "late_returns, cancelled_bookings) FROM patron WHERE last_name = ?",
            patron);
    }

    void applyStatus(const char* number, const char* status) {
        library.db().insert("equipment_status",
                            {{"equipment_id", library.equipment(number)},
                             {"status_type_id", library.id("equipment_status_type", status)},
                             {"applied_at", testNow()}});
    }
};

} // namespace

TEST_F(Circulation, AChargeAssignsTheGenericRequestsAndBringsTheNotes) {
    library.chargedBooking({.start = testTime(-1, 9), .items = {"31001"}});
    library.booking({.start = testTime(0, 11), .items = {"31002"}});
    const int id = library.booking({.patron = "Fairbanks",
                                    .room = "M121",
                                    .titles = {"Metropolis"},
                                    .equipment = {"CAM-03"},
                                    .equipmentTypes = {"PRESKIT"}});
    const Reply reply = act("CBK", id);

    EXPECT_THAT(cells(reply, "ASGN", {"KIND", "DESC", "BNO"}),
                ElementsAre("2 Metropolis -- DVD 31003", "1 PRESKIT-01 -- Presentation Kit 59001"));
    EXPECT_THAT(cells(reply, "NOTE", {"DESC", "PMSG"}),
                ElementsAre("M121 - Sound Booth Hand over the key to the booth.",
                            "CAM-03 -- Video Camera Add the mains adapter."));
    EXPECT_NE(reply.fields.text("PPN"), "");
    EXPECT_THAT(chargedEquipment(), ElementsAre("CAM-03", "LAPTOP-07", "MIC-07", "PRESKIT-01", "PROJ-06"));
    EXPECT_EQ(act("CBK", id).status, AlreadyCharged);

    EXPECT_EQ(library.status(id), BookingStatus::Charged);
    setLibraryNow(testTime(0, 12, 1));
    EXPECT_EQ(library.status(id), BookingStatus::Overdue);
}

TEST_F(Circulation, AChargeThatFailsNamesEveryReasonAndChangesNothing) {
    library.chargedBooking({.start = testTime(-1, 9),
                            .room = "H110",
                            .items = {"31001", "31004"},
                            .equipment = {"PRESKIT-01", "FILMP-01"}});
    const int id = library.booking({.room = "H110",
                                    .items = {"31001", "31018"},
                                    .titles = {"The General", "Nosferatu"},
                                    .equipment = {"PROJ-06", "PROJ-05", "PROJ-01"},
                                    .equipmentTypes = {"FILMP"}});
    const QStringList charged = chargedEquipment();

    EXPECT_THAT(chargeFailures(id),
                ElementsAre("107 H110", "126 Metropolis", "177 Sunrise Missing", "135 The General",
                            "125 Data Projector PROJ-06", "175 Data Projector PROJ-05 In Maintenance",
                            "136 Film Projector "));
    EXPECT_EQ(library.status(id), BookingStatus::Open);
    EXPECT_EQ(chargedEquipment(), charged);
    EXPECT_FALSE(library.db().exists("SELECT 1 FROM booking_item WHERE is_generic AND item_id IS NOT NULL"));

    EXPECT_THAT(chargeFailures(library.booking({.room = "E122"})),
                ElementsAre("176 E122 Closed for Repairs"));
    library.chargedBooking({.start = testTime(-1, 9), .room = "M110"});
    EXPECT_THAT(chargeFailures(library.booking({.anyRoomAt = "MEDIA", .seats = 50})), ElementsAre("134 "));
}

TEST_F(Circulation, AChargeOutsideTheBookedTimeNeverTakesWhatAnotherBookingHas) {
    const int distant = library.booking({.start = testTime(2, 11), .setup = 30});
    EXPECT_THAT(chargeFailures(distant), ElementsAre("127 2025-03-12 10:30:00"));

    const int missed = library.booking({.start = testTime(0, 6), .items = {"31001"}});
    const int first = library.booking({.items = {"31001"}});
    const int second = library.booking({.start = testTime(0, 14), .items = {"31001"}});
    EXPECT_THAT(chargeFailures(missed), ElementsAre("126 Metropolis"));
    EXPECT_THAT(chargeFailures(second), ElementsAre("127 2025-03-12 14:00:00"));

    act("CANBK", first);
    EXPECT_EQ(act("CBK", second).status, Ok);
    EXPECT_EQ(send("NEWBK", {.items = {"31001"}}).status, ItemsRefused) << "it is out from now on";
}

TEST_F(Circulation, WhenAPoolShrinksTheFirstToComeIsServed) {
    const int one = library.booking({.equipmentTypes = {"SLIDEP"}});
    const int other = library.booking({.equipmentTypes = {"SLIDEP"}});
    auto stored = server::StoredBooking::load(library.db(), other);
    ASSERT_THAT(assignGenerics(library.db(), stored, server::AssignFor::Schedule, testNow()), IsEmpty());
    ASSERT_EQ(stored.lines.first().unitId, library.equipment("SLIDEP-01"));

    applyStatus("SLIDEP-01", "In Maintenance");
    EXPECT_THAT(cells(act("CBK", other), "ASGN", {"DESC"}), ElementsAre("SLIDEP-02 -- Slide Projector"));
    EXPECT_THAT(chargeFailures(one), ElementsAre("136 Slide Projector "));
}

TEST_F(Circulation, TheLastThingBackCompletesTheBookingAndFreesTheRoom) {
    applyStatus("VCR-04", "Damaged");
    const int id = library.chargedBooking(
        {.patron = "Chen", .room = "M102", .items = {"31001", "31017"}, .equipment = {"PRESKIT-01"}});
    EXPECT_THAT(chargedEquipment(), ElementsAre("DVDP-08", "LAPTOP-07", "PRESKIT-01", "PROJ-06"));
    EXPECT_EQ(act("DBK", id).status, MissingField) << "nothing is ticked";

    const int line = library.db().one<int>("SELECT id FROM booking_item WHERE item_id = 1017");
    const Reply part = admin.ok("DBK", {{"BOOKID", id}, {"ILID", line}});
    EXPECT_EQ(cells(part.fields, {"DONE", "BKRES", "PATNM"}), "N 99 Chen, Wei L.");
    EXPECT_THAT(
        cells(part, "LINE", {"KIND", "ID", "DESC", "SID"}),
        ElementsAre(
            QStringLiteral("2 1017 The Gold Rush -- DVD %1").arg(library.id("item_status_type", "Damaged"))));
    EXPECT_EQ(send("NEWBK", {.items = {"31017"}}).status, Ok);
    EXPECT_EQ(send("NEWBK", {.room = "M102"}).status, RoomRefused);

    EXPECT_FALSE(scan(QuickDischargeType::EquipmentNumber, "preskit-01").fields.flag("DONE"));
    const Reply last = scan(QuickDischargeType::MediaBarcode, " 31001 ");
    EXPECT_EQ(cells(last.fields, {"DONE", "RID"}), QStringLiteral("Y %1").arg(library.room("M102")));
    EXPECT_THAT(cells(last, "LINE", {"DESC"}), ElementsAre("Metropolis -- DVD", "DVDP-08 -- DVD Player"));
    EXPECT_THAT(chargedEquipment(), IsEmpty());
    EXPECT_EQ(counters("Chen"), "2 kept, 0 late, 0 cancelled");
    EXPECT_EQ(act("DBK", id).status, NotCharged);

    const int roomOnly = library.chargedBooking({.patron = "Chen", .start = testTime(-1, 9), .room = "M102"});
    EXPECT_TRUE(act("DBK", roomOnly).fields.flag("DONE"));
    EXPECT_EQ(counters("Chen"), "3 kept, 1 late, 0 cancelled");
}

TEST_F(Circulation, AQuickDischargeNeedsExactlyOneChargedMatch) {
    library.booking({.items = {"31001"}});
    library.chargedBooking({.items = {"31002"}, .equipment = {"TRIPOD-01", "TRIPOD-02", "PROJ-01"}});
    EXPECT_EQ(scan(QuickDischargeType::MediaBarcode, "31001").status, NotCharged);
    EXPECT_EQ(scan(QuickDischargeType::EquipmentBarcode, "40017").status, NotCharged)
        << "an inactive barcode";
    EXPECT_EQ(scan(QuickDischargeType::EquipmentBarcode, "51201").status, SeveralMatches);
    EXPECT_EQ(scan(QuickDischargeType::EquipmentNumber, "TRIPOD-02").status, Ok);
    EXPECT_EQ(scan(QuickDischargeType::EquipmentBarcode, "51201").status, Ok);
    EXPECT_EQ(scan(QuickDischargeType::ItemId, "1002").status, Ok);
    EXPECT_EQ(scan(QuickDischargeType::ItemId, "1002").status, NotCharged);
}

TEST_F(Circulation, OnlyWhatIsNotOutCanBeCancelledOrDeleted) {
    const std::pair<BookingPlan, Status> charged[] = {
        {{.items = {"31001"}, .equipment = {"PROJ-01"}}, EquipmentCharged},
        {{.items = {"31002"}}, ItemCharged},
        {{.room = "H112"}, BookingOccurring}};
    for (const auto& [plan, refusal] : charged) {
        const int id = library.chargedBooking(plan);
        EXPECT_EQ(act("VERCAN", id).status, refusal);
        EXPECT_EQ(act("CANBK", id).status, refusal);
        EXPECT_EQ(act("VALDELBK", id).status, BookingOccurring);
        EXPECT_EQ(act("DELBK", id).status, BookingOccurring);
    }

    const BookingPlan plan{
        .patron = "Thompson", .room = "M101", .items = {"31004"}, .equipmentTypes = {"FILMP"}};
    const int cancelled = library.booking(plan);
    EXPECT_EQ(act("CANBK", cancelled).status, Ok);
    EXPECT_EQ(library.status(cancelled), BookingStatus::OperatorCanceled);
    EXPECT_EQ(act("CANBK", cancelled).status, BookingChanged);
    EXPECT_EQ(act("CBK", cancelled).status, BookingChanged);

    const int deleted = library.booking(plan);
    EXPECT_EQ(act("DELBK", deleted).status, Ok);
    EXPECT_GT(library.booking(plan), deleted) << "ids are not used again";
    EXPECT_EQ(counters("Thompson"), "0 kept, 0 late, 1 cancelled");
}
