#include "PrintTest.h"
#include "booking/EquipmentTrees.h"
#include "printing/BookingSheet.h"
#include "protocol/ServerTime.h"
#include "support/media/EngineTest.h"

using testing::Not;

namespace {

/// As "PRDTLS" gives the time of booking.
const QString kBooked = toServerText(QDateTime(QDate(2025, 3, 11), QTime(14, 30)));

class BookingPrint : public EngineTest {
protected:
    BookingPrint() { library.clearBookings(); }

    QString printed(const std::function<void(BookingSheet&)>& complete = [](BookingSheet&) {}) {
        BookingSheet sheet = bookingSheetOf(form);
        sheet.caption = "Booking - (New)";
        complete(sheet);
        return printedText([&] { PrintBookingRecord(sheet); });
    }
};

} // namespace

TEST_F(BookingPrint, ShowsTheRequesterWithTheAddressAndTheTimeOfBookingThatItIsGiven) {
    bookFor("Abbott");
    const QString text = printed([](BookingSheet& sheet) {
        sheet.requesterDetails = Message{{"A1", ""},       {"A2", "Rue de l'Été"}, {"A3", ""},
                                         {"A4", "Flat 2"}, {"CY", "Corvane"},      {"SP", "IL"},
                                         {"ZP", "60001"},  {"PH", "555-0100"},     {"UDT", kBooked}};
    });
    EXPECT_THAT(text, Holds("Rue de l'Été Flat 2 City/State/Zip: Corvane, IL 60001 Phone Number: 555-0100 "
                            "Schedule Single Booking Date Needed: 3/13/2025"));
    EXPECT_THAT(text, Holds("Pick-Up Media Center Properties"));
    EXPECT_THAT(text, Holds("Booked: 03/11/2025 02:30 PM " + kPrinted));
    EXPECT_THAT(text, Not(Holds("Address:")));
}

TEST_F(BookingPrint, WithoutDetailsThereIsNoAddressNorTimeOfBooking) {
    bookFor("Abbott");
    const QString text = printed();
    EXPECT_THAT(text, Holds("Patron Group: Schedule"));
    EXPECT_THAT(text, Holds("Booked: " + kPrinted));
}

TEST_F(BookingPrint, AnAdministrativeBookingHasNoPatronButATimeOfBooking) {
    form.patrons().chkAdminBooking.setChecked(true);
    const QString text = printed([](BookingSheet& sheet) {
        sheet.requesterDetails = Message{{"UDT", kBooked}};
    });
    EXPECT_THAT(text, Holds("Patron Information Requester: Administrative Booking Schedule"));
    EXPECT_THAT(text, Holds("Booked: 03/11/2025 02:30 PM"));
}

TEST_F(BookingPrint, ListsRangesMediaRoomAndEveryChosenEquipmentType) {
    bookFor("Abbott");
    addRange(testTime(2, 9), testTime(3, 11));
    form.media().faMedia.addRow(
        {"1", "2", "3", "4", "Charged", "Up|Down", "DVD", "Annex", "2", "PN1", "", "", "1999"});
    form.media().faMedia.addRow({"1", "2", "3", "4", "", "Ran", "DVD", "Annex", "0", "PN2"});
    ApplyRoomOption(form, RoomOption::Deliver);
    form.rooms().optRoom.setIndex(0);
    form.rooms().group(RoomOption::Deliver).txtGenericRoom.setText("Any classroom");
    addSpecificNode(form, {7, true, "39001", "Kit", "Missing"});
    addRequestedTypeNode(form, 3, "Laptop");
    TreeNode& mediaTypes = *form.equipment().tvwEquipment.node(kMediaTypesRoot);
    mediaTypes.add("", "Tape")->add("", "Deck", ImageOffered);
    TreeNode& disc = *mediaTypes.add("", "Disc");
    disc.add("", "Console", ImageOffered);
    disc.add("", "Player", ImageChosen);
    disc.add("", "Computer", ImageChosen);

    const QString text = printed([](BookingSheet& sheet) {
        sheet.note = "Ring\nfirst.";
        sheet.setupStaff = "Ng, Mei";
    });
    EXPECT_THAT(text,
                Holds("Multiple Bookings Need Date Finish Date Need Time Finish Time 3/14/2025 3/15/2025"));
    EXPECT_THAT(
        text,
        Holds("Media Title Status Location Media Type Call Number Up|Down Charged Annex DVD PN1 1999 C.2 "
              "Ran Annex DVD PN2 Deliver Any classroom Equipment "
              "Specific Equipment and Equipment Groups Barcode Equipment Type Group? 39001 Kit Y "
              "Media Item Types for Booking Disc Player Computer "
              "Equipment and Equipment Group Types Laptop Notes Ring first. "
              "Staff Setup Staff: Ng, Mei Clean-up Staff: (none) Properties"));
}
