#include "platform/Calendar.h"

#include "platform/Appearance.h"
#include "platform/Formats.h"
#include "platform/ItemPainting.h"
#include "protocol/ServerTime.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>

namespace {

constexpr int kDaysPerWeek = 7;
constexpr int kMostWeeks = 6;
constexpr int kMonthGap = 8;
constexpr double kTitleScale = 1.3;
constexpr float kLineStrength = 0.14F;
constexpr float kSpareDayShade = 0.04F;
constexpr float kQuietText = 0.65F;

QDate firstOfMonth(QDate date) {
    return date.addDays(1 - date.day());
}

/// The day's place in its month's table, whose weeks begin on Sunday.
int placeOf(QDate date) {
    return firstOfMonth(date).dayOfWeek() % kDaysPerWeek + date.day() - 1;
}

/// One box of a table that shares out the area without gaps.
QRect boxOf(const QRect& area, QSize table, int place) {
    const auto corner = [&](int column, int row) {
        return area.topLeft() +
               QPoint(area.width() * column / table.width(), area.height() * row / table.height());
    };
    const int column = place % table.width();
    const int row = place / table.width();
    return {corner(column, row), corner(column + 1, row + 1) - QPoint(1, 1)};
}

void setPainterBold(QPainter& painter, bool bold) {
    QFont font = painter.font();
    font.setBold(bold);
    painter.setFont(font);
}

} // namespace

Calendar::Calendar(QSize months)
    : m_months(months), m_date(libraryToday()), m_header(new QWidget), m_title(new QLabel) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont titleFont = font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * kTitleScale);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setMinimumWidth(m_title->fontMetrics().horizontalAdvance(" September 2000 "));

    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, kMonthGap / 2);
    header->addStretch();
    header->addWidget(makeTurnButton(-1));
    header->addWidget(m_title);
    header->addWidget(makeTurnButton(1));
    header->addStretch();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins({});
    page->addWidget(m_header);
    page->addStretch();
    describe();
}

QToolButton* Calendar::makeTurnButton(int pages) {
    auto* button = new QToolButton;
    button->setObjectName(pages < 0 ? "cmdPreviousPage" : "cmdNextPage");
    button->setText(QString(pages < 0 ? "Previous" : "Next") + (isOneMonth() ? " month" : " year"));
    button->setToolTip(button->text() + (pages < 0 ? " (Page Up)" : " (Page Down)"));
    button->setIcon(themeIcon(pages < 0 ? "go-previous" : "go-next"));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, pages] { turn(pages); });
    return button;
}

QDate Calendar::firstDay() const {
    return firstOfMonth(m_date).addMonths(-((m_date.month() - 1) % monthCount()));
}

QDate Calendar::lastDay() const {
    return firstDay().addMonths(monthCount()).addDays(-1);
}

void Calendar::setDate(QDate date) {
    if (!date.isValid() || date == m_date)
        return;
    const QDate page = firstDay();
    m_date = date;
    describe();
    if (firstDay() != page)
        onPageChange.raise();
}

void Calendar::turn(int pages) {
    setDate(m_date.addMonths(pages * monthCount()));
}

void Calendar::setMarks(const QHash<QDate, DayMark>& marks) {
    m_marks = marks;
    describe();
}

void Calendar::describe() {
    m_title->setText(m_date.toString(isOneMonth() ? u"MMMM yyyy" : u"yyyy"));
    setAccessibleName((longDate(m_date) + u' ' + mark(m_date).note).trimmed());
    update();
}

QSize Calendar::minimumSizeHint() const {
    const int line = fontMetrics().height();
    const QSize month(kDaysPerWeek * (widthOfChars(*this, 2) + kCellPadding) + 2 * kMonthGap,
                      (kMostWeeks + 2) * (line + 1) + kMonthGap);
    return {std::max(month.width() * m_months.width(), m_header->sizeHint().width()),
            month.height() * m_months.height() + m_header->sizeHint().height()};
}

QRect Calendar::sheetRect() const {
    return rect().adjusted(0, m_header->sizeHint().height(), -1, -1);
}

QRect Calendar::monthRect(QDate month) const {
    if (isOneMonth())
        return sheetRect();
    return boxOf(sheetRect().adjusted(0, kMonthGap / 2, 0, 0), m_months, month.month() - 1)
        .adjusted(kMonthGap, 0, -kMonthGap, -kMonthGap / 2);
}

/// Below the names of the month and of the days.
QRect Calendar::weeksRect(QDate month) const {
    const int line = fontMetrics().height();
    return monthRect(month).adjusted(0, isOneMonth() ? line + kMonthGap : 2 * line + kMonthGap / 2, 0, 0);
}

int Calendar::weekCount(QDate month) const {
    const QDate last = firstOfMonth(month).addDays(month.daysInMonth() - 1);
    return isOneMonth() ? placeOf(last) / kDaysPerWeek + 1 : kMostWeeks;
}

QRect Calendar::dayRect(QDate date) const {
    return boxOf(weeksRect(date), {kDaysPerWeek, weekCount(date)}, placeOf(date));
}

QDate Calendar::dayUnder(const QPoint& point) const {
    for (QDate date = firstDay(), last = lastDay(); date <= last; date = date.addDays(1))
        if (dayRect(date).contains(point))
            return date;
    return {};
}

void Calendar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(sheetRect(), palette().base());
    for (int month = 0; month < monthCount(); ++month)
        paintMonth(painter, firstDay().addMonths(month));
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(sheetRect());
}

void Calendar::paintMonth(QPainter& painter, QDate month) const {
    const QColor base = palette().color(QPalette::Base);
    const QColor ink = palette().color(QPalette::Text);
    const QRect weeks = weeksRect(month);
    QRect names = monthRect(month);
    names.setBottom(weeks.top() - 1);
    if (isOneMonth()) {
        painter.fillRect(names, palette().button());
        painter.fillRect(weeks, blended(base, ink, kSpareDayShade));
    } else {
        QRect title = names;
        title.setHeight(fontMetrics().height() + 2);
        names.setTop(title.bottom() + 1);
        painter.fillRect(title, palette().button());
        painter.setPen(ink);
        setPainterBold(painter, true);
        painter.drawText(title, Qt::AlignCenter, month.toString(u"MMMM"));
    }

    setPainterBold(painter, false);
    painter.setPen(isOneMonth() ? ink : blended(base, ink, kQuietText));
    const bool roomy = weeks.width() / kDaysPerWeek > fontMetrics().horizontalAdvance(" Wednesday ");
    const QDate sunday = month.addDays(-placeOf(month));
    for (int day = 0; day < kDaysPerWeek; ++day) {
        const QString name = sunday.addDays(day).toString(u"dddd");
        painter.drawText(boxOf(names, {kDaysPerWeek, 1}, day), Qt::AlignCenter, roomy ? name : name.left(2));
    }
    for (int day = 0; day < month.daysInMonth(); ++day)
        paintDay(painter, month.addDays(day));
}

void Calendar::paintDay(QPainter& painter, QDate date) const {
    const DayMark day = mark(date);
    const QColor base = palette().color(QPalette::Base);
    const QColor back = day.back.isValid() ? day.back : base;
    const QRect box = dayRect(date);
    const QRect inside = box.adjusted(1, 1, 0, 0);
    if (isOneMonth())
        painter.fillRect(box.adjusted(0, 0, 1, 1),
                         blended(base, palette().color(QPalette::Text), kLineStrength));
    painter.fillRect(inside, back);

    painter.setPen(day.text.isValid() ? day.text : textColorOn(back));
    const QRect writing =
        isOneMonth() ? inside.adjusted(kCellPadding, kCellPadding / 2, -kCellPadding, -kCellPadding / 2)
                     : inside;
    if (isOneMonth() && writing.height() >= 2 * fontMetrics().height())
        painter.drawText(writing, Qt::AlignRight | Qt::AlignBottom,
                         fontMetrics().elidedText(day.note, Qt::ElideRight, writing.width()));
    QFont number = font();
    number.setBold(date == libraryToday());
    number.setUnderline(number.bold());
    painter.setFont(number);
    painter.drawText(writing, isOneMonth() ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter,
                     QString::number(date.day()));
    painter.setFont(font());

    if (date != m_date)
        return;
    const QColor frame = palette().color(hasFocus() ? QPalette::Highlight : QPalette::Dark);
    painter.setPen(QPen(frame, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(inside.adjusted(1, 1, -1, -1));
}

bool Calendar::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QDate date = dayUnder(help->pos());
    const QString note = mark(date).note;
    QToolTip::showText(help->globalPos(), note.isEmpty() ? QString() : longDate(date) + ": " + note, this);
    return true;
}

void Calendar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left: return setDate(m_date.addDays(-1));
    case Qt::Key_Right: return setDate(m_date.addDays(1));
    case Qt::Key_Up: return setDate(m_date.addDays(-kDaysPerWeek));
    case Qt::Key_Down: return setDate(m_date.addDays(kDaysPerWeek));
    case Qt::Key_Home: return setDate(firstDay());
    case Qt::Key_End: return setDate(lastDay());
    case Qt::Key_PageUp: return turn(-1);
    case Qt::Key_PageDown: return turn(1);
    case Qt::Key_Return:
    case Qt::Key_Enter: return onActivate.raise(m_date);
    default: QWidget::keyPressEvent(event);
    }
}

void Calendar::mousePressEvent(QMouseEvent* event) {
    setDate(dayUnder(event->pos()));
}

void Calendar::mouseDoubleClickEvent(QMouseEvent* event) {
    const QDate date = dayUnder(event->pos());
    setDate(date);
    if (date.isValid() && event->button() == Qt::LeftButton)
        onActivate.raise(date);
}
