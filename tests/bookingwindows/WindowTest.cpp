#include "WindowTest.h"

#include "bookingwindows/frmTimeLine.h"
#include "core/Wiring.h"

WindowTest::WindowTest() {
    gWiring.recordWindows[KindBooking] = Form::create<frmBooking>;
    gWiring.recordWindows[KindBookingWizard] = Form::create<frmBookWiz>;
    gPickers.times = pickTimes;
}

WindowTest::~WindowTest() {
    gPickers = {};
}

frmBooking& WindowTest::open(int bookingId, OpenOptions options) {
    auto* window = dynamic_cast<frmBooking*>(OpenEntityWindow(KindBooking, bookingId, std::move(options)));
    if (!window)
        throw std::runtime_error("The booking did not open");
    showWindow(*window);
    return *window;
}

frmBookWiz& WindowTest::openWizard() {
    auto& wizard = dynamic_cast<frmBookWiz&>(*OpenEntityWindow(KindBookingWizard, kNewRecord));
    showWindow(wizard);
    return wizard;
}

QList<frmBooking*> WindowTest::bookingWindows() {
    QList<frmBooking*> windows;
    for (Form* form : Form::loaded())
        if (auto* window = dynamic_cast<frmBooking*>(form))
            windows << window;
    return windows;
}

void WindowTest::enterRange(BookingEditor& window, const QDateTime& start, const QDateTime& end) {
    SchedulePage& page = window.schedulePage;
    type(page.fpdNeedDate, shortDate(start.date()));
    type(page.fpdFinishDate, shortDate(end.date()));
    expectDialog<frmTimeLine>([&](frmTimeLine& picker) {
        TimeLine& line = picker.schTimeLine;
        const auto middleOf = [&](int slot) { return line.slotRect(slot).center(); };
        QTest::mousePress(&line, Qt::LeftButton, {}, middleOf(page.timeSlots.boundaryAt(start.time())));
        QTest::mouseMove(&line, middleOf(page.timeSlots.boundaryAt(end.time()) - 1));
        QTest::mouseRelease(&line, Qt::LeftButton, {}, middleOf(page.timeSlots.boundaryAt(end.time()) - 1));
        click(picker.cmdOK);
    });
    press(page.txtNeedTime, Qt::Key_F4);
}

void WindowTest::scanItem(frmBooking& window, const QString& barcode) {
    click(*window.menus.mnuViewTab[frmBooking::TabMedia]);
    scan(window, barcode);
}

void WindowTest::scanPiece(frmBooking& window, const QString& barcode) {
    click(*window.menus.mnuViewTab[frmBooking::TabEquipment]);
    scan(window, barcode);
}

void WindowTest::typeNote(frmBooking& window, const QString& note) {
    showWindow(window);
    choose(window.tabBooking, "Notes");
    type(window.txtBookingNote, note);
}

void WindowTest::chooseRoom(ComboBox& list, const QString& number) {
    choose(list, list.texts().filter(number + " - ").value(0, number));
}

int WindowTest::tomorrows(server::BookingPlan plan) {
    plan.start = testTime(1, 9);
    plan.end = testTime(1, 11);
    return library.booking(plan);
}

QStringList WindowTest::stored(int bookingId) {
    return library.db().all<QString>(R"(
        SELECT json_array(type, patron_id, patron_group_id, pickup_patron_id, start_time, end_time, setup_minutes,
                          cleanup_minutes, room_id, location_id, is_generic_room, room_type_id, room_capacity,
                          capacity_compare, setup_staff_id, cleanup_staff_id, note)
          FROM booking WHERE id = ?1
        UNION ALL SELECT json_array(bib_id, IIF(is_generic, holding_id, 0), item_id, media_type_id, is_generic)
          FROM booking_item WHERE booking_id = ?1
        UNION ALL SELECT json_array(equipment_id, equipment_type_id, media_type_id, is_in_room)
          FROM booking_equipment WHERE booking_id = ?1
         ORDER BY 1)",
                                     bookingId);
}

int WindowTest::bookingCount() {
    return library.db().one<int>("SELECT count(*) FROM booking");
}
