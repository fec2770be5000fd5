#include "desk/ScheduleView.h"

#include "core/MainWindowServices.h"
#include "core/NewRecords.h"
#include "core/StatusColors.h"

void ScheduleView::shown() {
    m_isShown = true;
    reload();
}

void ScheduleView::refresh() {
    if (m_isShown)
        reload();
}

void ScheduleView::preferencesApplied() {
    for (const auto& [label, slot] : m_legend)
        colorLegend(*label, slot);
    refresh();
}

Label& ScheduleView::legend(const QString& name, const QString& caption, ColorSlot slot) {
    Label& label = control(name, caption);
    label.setContentsMargins(8, 2, 8, 2);
    label.setAlignment(Qt::AlignCenter);
    label.setFrameShape(QFrame::StyledPanel);
    m_legend.emplaceBack(&label, slot);
    return label;
}

Button& ScheduleView::newBookingButton() {
    Button& button = control("cmdNewBooking", "&New");
    button.setEnabled(canAddRecord(KindBooking));
    button.onClick(OpenNewBookingWindow);
    return button;
}

Button& ScheduleView::searchButton() {
    Button& button = control("cmdSearchBooking", "&Search...");
    button.onClick([] { mainWindow().run(MainCommand::Search); });
    return button;
}

QString bookingCountText(int count) {
    return QString::number(count) + (count == 1 ? " Booking" : " Bookings");
}
