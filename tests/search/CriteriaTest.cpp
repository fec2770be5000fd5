#include "SearchTest.h"
#include "clientlib/frmBibSearch.h"

namespace {

struct TabCase {
    const char* kind;
    const char* tab;
    QList<std::pair<const char*, const char*>> entries;
    /// The distinct texts of the column that tells the records of this kind apart, sorted.
    QString found;
};

QString summaryOf(const Grid& grid) {
    QStringList texts;
    for (const char* heading : {"Requester", "Patron Name", "Number"})
        if (grid.columnHeaded(heading) != Grid::kNoColumn)
            for (const QString& text : columnTexts(grid, heading))
                texts << text.section(',', 0, 0);
    texts.sort();
    texts.removeDuplicates();
    return texts.join(' ');
}

TEST_F(Search, EveryTabFindsItsRecords) {
    // clang-format off
    const TabCase cases[] = {
        {"Bookings", "Date", {{"dtBookingDate", "3/17/2025"}}, "Iyer"},
        {"Bookings", "Date", {{"optDate(1)", ""}, {"dtDateStart", "3/15/2025"}, {"dtDateEnd", "3/16/2025"}}, "Walker Xu Young"},
        {"Bookings", "Location", {{"cboBookingLocation", "Main Library"}}, "Administrative Young"},
        {"Bookings", "Location", {{"cboBookingLocation", "Main Library"}, {"cboBookingRoom", "L210 - Instruction Room"}}, "Administrative"},
        {"Bookings", "Media", {{"txtBookingMediaBarcode", "31015"}}, "Foster Petrov"},
        {"Bookings", "Equipment", {{"cboBookingEquip", "Video Camera"}}, "Foster Nguyễn Petrov Walker"},
        {"Bookings", "Equipment", {{"optBookingEquipType(1)", ""}, {"cboBookingGroup", "Video Kit"}}, "Walker"},
        {"Bookings", "Equipment", {{"optBookingEquipType(2)", ""}, {"txtEquipBarcode", "50701"}}, "Eriksen"},
        {"Bookings", "Staff", {{"cboBookingStaff", "Mbeki, Thandi"}}, "Eriksen Haddad"},
        {"Bookings", "Patron Name", {{"txtBLast", "GARCÍA"}, {"txtBFirst", "in?"}, {"txtBMiddle", "María"}}, "García"},
        {"Bookings", "Patron Barcode", {{"txtBBarcode", "22016"}}, "Okafor"},
        {"Equipment", "Type", {{"cboEquipmentType", "Slide Projector"}}, "SLIDEP-01 SLIDEP-02"},
        {"Equipment", "Number", {{"txtEquipNumber(0)", "filmp?"}}, "FILMP-01"},
        {"Equipment", "Number", {{"optEquipNumber(1)", ""}, {"txtEquipNumber(1)", "51201"}}, "TRIPOD-01 TRIPOD-02"},
        {"Equipment", "Manufacturer", {{"txtEquipManufacturer", "brightwell"}}, "FILMP-01 SLIDEP-01 SLIDEP-02"},
        {"Equipment", "Serial No", {{"txtEquipSerialNo", "sn-77"}}, "VCR-01"},
        {"Equipment", "Location", {{"cboEquipmentLocation", "Engineering Building"}}, "PROJ-15 PROJ-16"},
        {"Equipment", "Location", {{"cboEquipmentLocation", "Engineering Building"}, {"cboEquipRoom", "E100 - Noether Hall"}}, "PROJ-15"},
        {"Equipment", "Model", {{"txtEquipModel", "Model 16"}}, "FILMP-01"},
        {"Equipment", "Status", {{"cboEquipStatus", "Damaged"}}, "VCR-03"},
        {"Equipment", "Next Maintenance", {{"dtNextMaintDate", "6/1/2031"}}, "VCR-01"},
        {"Equipment", "Next Maintenance", {{"optNextMaintDate(1)", ""}, {"dtNextMaintStartDate", "1/1/2031"}, {"dtNextMaintEndDate", "6/1/2031"}}, "VCR-01"},
        {"Equipment Groups", "Type", {{"cboGroupType", "Video Kit"}}, "VIDKIT-01 VIDKIT-02"},
        {"Equipment Groups", "Number", {{"txtGroupNumber(0)", "P?"}}, "PRESKIT-01 PRESKIT-02"},
        {"Equipment Groups", "Number", {{"optGroupNumber(1)", ""}, {"txtGroupNumber(1)", "59102"}}, "VIDKIT-02"},
        {"Equipment Groups", "Equipment", {{"cboGroupEquipment", "Laptop"}}, "PRESKIT-01 PRESKIT-02"},
        {"Equipment Groups", "Location", {{"cboGroupLocation", "Off-site Annex"}, {"cboGroupRoom", "X010 - Annex Classroom"}}, "PRESKIT-02"},
        {"Equipment Groups", "Status", {{"cboGroupStatus", "Missing"}}, "PRESKIT-02"},
        {"Rooms", "Type", {{"cboRoomType", "Studio"}}, "M120 M121 U110"},
        {"Rooms", "Name", {{"txtRoomName", "ångström?"}}, "S110"},
        {"Rooms", "Number", {{"txtRoomNumber", "h11?"}}, "H110 H112"},
        {"Rooms", "Location", {{"cboRoomLocation", "Main Library"}}, "L210 L305"},
        {"Rooms", "Equipment", {{"cboRoomEquip", "VCR"}}, "M001 M102"},
        {"Rooms", "Equipment", {{"optRoomEquipType(1)", ""}, {"cboRoomGroup", "Presentation Kit"}}, "M001 X010"},
        {"Rooms", "Capacity", {{"txtRoomCapacity", "150"}}, "E100 H101"},
        {"Rooms", "Capacity", {{"cboCompare", "<="}, {"txtRoomCapacity", "3"}}, "M001 M121 S001 U001 X001"},
        {"Rooms", "Status", {{"cboRoomStatus", "Closed for Repairs"}}, "E122"},
        {"Rooms", "Details", {{"cboRoomDetail", "Board"}}, "H110 H205 S110"},
        {"Maintenance", "Date", {{"dtMaintDate", "3/10/2025"}}, "LAPTOP-01"},
        {"Maintenance", "Date", {{"optMaintDate(1)", ""}, {"dtMaintStart", "3/3/2025"}, {"dtMaintEnd", "3/10/2025"}}, "LAPTOP-01 PROJ-01"},
        {"Maintenance", "Equipment", {{"cboMaintEquip", "Data Projector"}}, "PROJ-01 PROJ-05"},
        {"Maintenance", "Equipment", {{"optMaintEquip(1)", ""}, {"txtMaintEquipNumber", "CAM-02"}}, "CAM-02"},
        {"Maintenance", "Details", {{"cboMaintDetails", "Repair"}}, "CAM-02 PROJ-01"},
        {"Maintenance", "Staff", {{"cboMaintStaff", "Jansen, Pieter"}}, "FILMP-01"},
        {"Patrons", "Name", {{"txtLast", "o'c?"}}, "O'Connor"},
        {"Patrons", "Barcode", {{"txtBarcode", "21040"}}, "Ingram Jones Zimmer"},
        {"Patrons", "Institution ID", {{"txtInstitutionID", "a100111"}}, "Chen"},
    };
    // clang-format on
    library.db().update("equipment", library.equipment("VCR-01"),
                        {{"serial_number", "SN-77"}, {"next_maintenance_on", "2031-06-01"}});
    library.db().update("equipment", library.equipment("PRESKIT-02"), {{"room_id", library.room("X010")}});
    library.db().run("INSERT INTO equipment_status VALUES (?, ?, now(), '')", library.equipment("PRESKIT-02"),
                     library.id("equipment_status_type", "Missing"));

    for (const auto& [kind, tab, entries, found] : cases) {
        SCOPED_TRACE(std::string(kind) + " / " + tab);
        frmFind& window = browse(kind, tab);
        click(window.cmdNewSearch);
        for (const auto& [name, text] : entries)
            enter(window, name, text);
        click(window.cmdFindNow);
        EXPECT_EQ(summaryOf(window.faResults), found);
    }
}

TEST_F(Search, AndTermsWritesEveryTabInOrder) {
    setPreference("Historical", "True");
    setPreference("AutoTruncate", "True");
    wire.answerAlways("FIND", Reply().add("SRCHCNT", 1));
    frmFind& window = browse("Bookings", "Confirmation Number");
    click(window.cmdFindNow);
    EXPECT_EQ(sent(), "10 1/4");

    enter(window, "txtConfirmationNumber", " 1000 ");
    turnTo(window, "Media");
    enter(window, "txtBookingMediaBarcode", "31001");
    turnTo(window, "Patron Name");
    enter(window, "txtBFirst", "He?");
    enter(window, "txtBMiddle", "M");
    click(window.cmdFindNow);
    EXPECT_EQ(sent(), "10 23=M? 24=He? 1/4");
    click(window.criteria.optAndTerms);
    click(window.cmdFindNow);
    EXPECT_EQ(sent(), "10 7= 11=1000? 26=31001 23=M? 24=He? 1/4 AND");

    browse("Patrons", "Name");
    enter(window, "txtLast", "Chen");
    turnTo(window, "Barcode");
    enter(window, "txtBarcode", "21");
    click(window.criteria.optOrTerms);
    click(window.cmdFindNow);
    EXPECT_EQ(sent(), "17=21? 22=Chen? 6/5 OR");
}

TEST_F(Search, AvailableTimeCountsOnlyWithADate) {
    frmFind& window = browse("Rooms", "Available Date");
    const auto findsStudio = [&] {
        click(window.cmdFindNow);
        return columnTexts(window.faResults, "Number").contains("M120");
    };
    EXPECT_FALSE(find(window, "txtRoomTime").isEnabled());

    enter(window, "dtRoomDate", "3/12/2025");
    EXPECT_FALSE(findsStudio());
    enter(window, "txtRoomTime", "12:30 PM");
    EXPECT_FALSE(findsStudio());
    EXPECT_EQ(sent(), "25=2025-03-12 12:30:00 4/1");
    enter(window, "txtRoomTime", "4:00 PM");
    EXPECT_TRUE(findsStudio());

    enter(window, "dtRoomDate", "");
    click(window.cmdFindNow);
    EXPECT_EQ(sent(), "4/1");
}

TEST_F(Search, ACancelledStaffSearchKeepsTheMeaningOfTheIds) {
    setPreference("AutoFindNow", "True");
    frmFind& window = browse("Bookings", "Media");
    expectDialog<frmBibSearch>([](frmBibSearch& search) {
        scan(search, "Sunrise");
        clickRow(search.faResults, 1);
        click(search.cmdOK);
    });
    click(window, "cmdSearchMedia");
    const QString byTitle = QString("27=%1 1/4").arg(library.bib("Sunrise"));
    EXPECT_EQ(sent(), byTitle);
    EXPECT_EQ(summaryOf(window.faResults), "Özdemir");

    expectDialog<frmBibSearch>([](frmBibSearch& search) { press(search, Qt::Key_Escape); });
    click(window, "cmdSearchMedia");
    click(window.cmdNewSearch);
    click(window.cmdFindNow);
    EXPECT_EQ(sent(), byTitle);

    enter(window, "txtBookingMediaBarcode", "31015");
    EXPECT_EQ(textOf(window, "txtBibIDs"), "");
    click(window, "txtBibIDs");
    EXPECT_EQ(textOf(window, "txtBookingMediaBarcode"), "");
}

TEST_F(Search, NewSearchClearsAllButTheLastingCriteria) {
    frmFind& window = browse("Bookings", "Location");
    enter(window, "cboBookingLocation", "Main Library");
    auto& rooms = find<ComboBox>(window, "cboBookingRoom");
    EXPECT_EQ(rooms.texts(), QStringList({"(none)", "L210 - Instruction Room", "L305 - Reading Group Room"}));
    EXPECT_EQ(rooms.index(), 0);
    rooms.setFocus();
    for (int tabs = 0; tabs < 2; ++tabs)
        press(window, Qt::Key_Tab, Qt::ControlModifier);
    enter(window, "optBookingEquipType(2)");
    enter(window, "txtEquipBarcode", "50701");
    click(window.criteria.optOrTerms);

    browse("Rooms");
    browse("Bookings");
    EXPECT_EQ(rooms.texts(), QStringList{"(none)"});
    EXPECT_TRUE(window.criteria.optSingleTerm.isChecked());
    EXPECT_TRUE(find<OptionButton>(window, "optBookingEquipType(0)").isChecked());
    EXPECT_TRUE(find(window, "txtEquipBarcode").isVisible());
    EXPECT_EQ(textOf(window, "txtEquipBarcode"), "50701");
}

} // namespace
