#include "platform/ValueEdits.h"

#include "platform/Formats.h"
#include "protocol/ServerTime.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <QWidgetAction>

namespace {

EditOptions withWidth(EditOptions options, int chars) {
    if (options.chars == 0)
        options.chars = chars;
    return options;
}

} // namespace

DateEdit::DateEdit(const EditOptions& options) : TextEdit(withWidth(options, 10)) {
    if (auto* button = findChild<QToolButton*>("fieldButton"))
        button->setIcon(QIcon::fromTheme("view-calendar"));
    onButton(this, &DateEdit::dropCalendar);
    onChange([this] {
        if (const QDate now = date(); std::exchange(m_knownDate, now) != now && now.isValid())
            onDateChange.raise(now);
    });
}

QDate DateEdit::date() const {
    // On the way to "3/9/2027" the operator types "3/9/20", which is not meant as a date.
    static const QRegularExpression fullYear(R"(\d{4})");
    return isModified() && !text().contains(fullYear) ? QDate() : parseDate(text());
}

void DateEdit::setDate(QDate date) {
    setText(shortDate(date));
}

void DateEdit::finishTyping() {
    if (const QDate typed = parseDate(text()); isModified() && typed.isValid())
        setDate(typed);
}

void DateEdit::step(int days) {
    setDate(hasDate() ? date().addDays(days) : libraryToday());
}

void DateEdit::dropCalendar() {
    if (isReadOnly())
        return;
    finishTyping();
    QMenu popup(this);
    popup.setObjectName("calendarPopup");
    popup.setContentsMargins(1, 1, 1, 1);
    auto* calendar = new QCalendarWidget;
    calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // A date is typed into the edit itself. The calendar's own typing leaks when the popup closes over it.
    calendar->setDateEditEnabled(false);
    calendar->setSelectedDate(hasDate() ? date() : libraryToday());
    auto* holder = new QWidgetAction(&popup);
    holder->setDefaultWidget(calendar);
    popup.addAction(holder);

    QDate picked;
    for (const auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(calendar, signal, &popup, [&](QDate day) {
            picked = day;
            popup.close();
        });
    calendar->setFocus();
    popup.exec(mapToGlobal(rect().bottomLeft()));
    if (picked.isValid()) {
        setDate(picked);
        onCommit.raise();
    }
}

TimeEdit::TimeEdit(const EditOptions& options) : TextEdit(withWidth(options, 9)) {}

QTime TimeEdit::time() const {
    return parseTime(text());
}

void TimeEdit::setTime(QTime time) {
    setText(clockTime(time));
}

void TimeEdit::finishTyping() {
    if (isModified() && hasTime())
        setTime(time());
}

void TimeEdit::step(int minutes) {
    setTime(hasTime() ? time().addSecs(minutes * 60) : libraryNow().time());
}

NumberEdit::NumberEdit(const NumberOptions& options) : TextEdit({.readOnly = options.readOnly}) {
    setAlignment(Qt::AlignRight);
    setRange(options.min, options.max);
    showSpinButtons(options.spin);
    restrictInput([this](const QString& text) {
        static const QRegularExpression digits(R"(^-?\d{0,10}$)");
        // More digits can still bring a number up to the minimum, but not back below the maximum.
        const qint64 number = text.toLongLong();
        return text.contains(digits) && (m_min < 0 || !text.startsWith(u'-')) &&
               number >= std::min(m_min, 0) && number <= std::max(m_max, 0);
    });
}

int NumberEdit::value() const {
    return std::clamp(text().toInt(), m_min, m_max);
}

void NumberEdit::setValue(int value) {
    setText(QString::number(std::clamp(value, m_min, m_max)));
}

void NumberEdit::setRange(int min, int max) {
    m_min = min;
    m_max = std::max(min, max);
    setWidthInChars(std::max<int>({5, int(QString::number(min).size()), int(QString::number(max).size())}));
}

void NumberEdit::finishTyping() {
    if (isModified() && !isBlank())
        setValue(value());
}

void NumberEdit::step(int by) {
    setValue(static_cast<int>(std::clamp<qint64>(qint64{value()} + by, m_min, m_max)));
}

MoneyEdit::MoneyEdit(int decimals) : TextEdit({.chars = 12}), m_decimals(decimals) {
    setAlignment(Qt::AlignRight);
    restrictInput([this](QString& text) {
        // Where the comma is the decimal sign, "12,50" must not be read as 1,250.
        if (QLocale().decimalPoint() == u',')
            text.replace(u',', u'.');
        if (text.isEmpty() || text == u"$" || (m_decimals > 0 && (text == u"." || text == u"$.")))
            return true;
        const auto amount = parseMoney(text, m_decimals);
        return amount && !text.contains(u'-') && *amount <= m_maximum;
    });
}

qint64 MoneyEdit::minorUnits() const {
    return parseMoney(text(), m_decimals).value_or(0);
}

void MoneyEdit::setMinorUnits(qint64 amount) {
    setText(moneyText(amount, m_decimals));
}

void MoneyEdit::finishTyping() {
    if (isModified() && !isBlank())
        setMinorUnits(minorUnits());
}
