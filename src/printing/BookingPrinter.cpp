#include "printing/BookingPrinter.h"

#include "printing/LinePrinter.h"
#include "printing/MediaIni.h"

namespace {

using enum PrintProp;

/// The labels of a booking's media, or those of its equipment.
struct ItemLabels {
    PrintProp count, due, returned;
};

/// One confirmation while it is printed.
class Confirmation {
public:
    explicit Confirmation(const MediaIniPrintProps& settings) : m_settings(settings) {
        m_printer.SetupPrinterPage(settings.inches(PageMargins), false);
        m_label = MakeLabelFormat();
        m_text = makeFormat(TextFont, TextFontSize);
    }

    void PrintHeading(const QString& patronName);
    void PrintBooking(const Booking& booking);
    void PrintSeparator();
    void finish() { m_printer.EndPrinterDoc(); }

private:
    PrintFormat makeFormat(PrintProp font, PrintProp size) const;
    PrintFormat MakeHeadingFormat() const;
    PrintFormat MakeLabelFormat() const;
    void PrintBookingItems(const ItemLabels& labels, int count, const QList<BookingItem>& items);
    /// False, and nothing is printed, when the settings have no such label.
    bool printLabelled(PrintProp label, const QString& value, double indent = 0);
    void printIndented(PrintFormat& format, const QString& text, double indent, const QString& after = {});
    void endSection() { m_printer.PrintBlankLines(m_settings.lineCount(BlankLinesBetweenSections)); }

    const MediaIniPrintProps& m_settings;
    LinePrinter m_printer{"Booking Confirmation"};
    PrintFormat m_label;
    PrintFormat m_text;
};

PrintFormat Confirmation::makeFormat(PrintProp font, PrintProp size) const {
    PrintFormat format;
    format.setLeftMargin(m_printer.left());
    format.RightMargin = m_printer.right();
    format.FontName = m_settings.LabelValue(font);
    format.FontSize = m_settings.points(size);
    format.Wrap = format.NextLine = true;
    return format;
}

PrintFormat Confirmation::MakeHeadingFormat() const {
    PrintFormat format = makeFormat(HeadingFont, HeadingFontSize);
    format.Bold = m_settings.isOn(HeadingFontBold);
    format.Italic = m_settings.isOn(HeadingFontItalic);
    format.Underline = m_settings.isOn(HeadingFontUnderline);
    format.setJustifyCode(m_settings.LabelValue(HeadingJustified));
    return format;
}

PrintFormat Confirmation::MakeLabelFormat() const {
    PrintFormat format = makeFormat(LabelFont, LabelFontSize);
    format.Bold = m_settings.isOn(LabelFontBold);
    format.Italic = m_settings.isOn(LabelFontItalic);
    format.Underline = m_settings.isOn(LabelFontUnderline);
    format.NextLine = false;
    return format;
}

void Confirmation::printIndented(PrintFormat& format, const QString& text, double indent,
                                 const QString& after) {
    format.ResetLeftMargin(m_printer.paper(), after);
    format.IndentLeftMargin(indent);
    m_printer.PrintText(format, text);
}

bool Confirmation::printLabelled(PrintProp label, const QString& value, double indent) {
    if (!m_settings.LabelExists(label))
        return false;
    const QString caption = m_settings.LabelValue(label);
    printIndented(m_label, caption, indent);
    printIndented(m_text, value, indent, caption);
    return true;
}

void Confirmation::PrintHeading(const QString& patronName) {
    const bool hasHeading = m_settings.LabelExists(Heading);
    if (hasHeading)
        m_printer.PrintText(MakeHeadingFormat(), m_settings.LabelValue(Heading));
    if (printLabelled(PatronLabel, patronName) || hasHeading)
        endSection();
}

void Confirmation::PrintBooking(const Booking& booking) {
    bool hasLines = printLabelled(ConfirmationNumberLabel, booking.ConfirmationNumber);
    hasLines |= printLabelled(BookingTypeLabel, booking.BookingType);
    hasLines |= printLabelled(DeliveryPickupLabel, booking.DeliveryPickupLocation);
    hasLines |= printLabelled(StartTimeLabel, booking.StartText());
    hasLines |= printLabelled(EndTimeLabel, booking.EndText());
    if (booking.ItemCount <= 0 && booking.EquipmentCount <= 0)
        return;

    if (hasLines)
        endSection();
    PrintBookingItems({MediaCountLabel, MediaDueDateLabel, MediaReturnDateLabel}, booking.ItemCount,
                      booking.MediaItems);
    PrintBookingItems({EquipCountLabel, EquipDueDateLabel, EquipReturnDateLabel}, booking.EquipmentCount,
                      booking.EquipmentItems);
}

void Confirmation::PrintBookingItems(const ItemLabels& labels, int count, const QList<BookingItem>& items) {
    printLabelled(labels.count, QString::number(count));
    for (const BookingItem& item : items) {
        printIndented(m_text, item.Description, m_settings.inches(TitleIndent));
        printLabelled(labels.due, item.DueDate, m_settings.inches(DateIndent));
        printLabelled(labels.returned, item.ReturnDate, m_settings.inches(DateIndent));
    }
}

void Confirmation::PrintSeparator() {
    const int blankLines = m_settings.lineCount(BlankLinesBetweenBookings);
    if (m_settings.LabelValue(ShowLineBetweenBookings).toLower() != u"true")
        return m_printer.PrintBlankLines(blankLines);

    // The line lies in the middle of the gap, on the next page if this one ends before that.
    Paper& paper = m_printer.paper();
    const int gap = std::max(blankLines, 1);
    const double half = gap * paper.lineHeight() / 2;
    const bool fits = m_printer.y() + half <= m_printer.bottom();
    if (fits)
        paper.drawRule(m_printer.left(), m_printer.right(), m_printer.y() + half);
    m_printer.PrintBlankLines(gap);
    if (!fits)
        paper.drawRule(m_printer.left(), m_printer.right(), m_printer.y() - half);
}

} // namespace

bool BookingsPrintable::Initialize(const QString& patronName, const QList<Booking*>& bookings) {
    m_patronName = patronName;
    m_bookings = bookings;
    bool failed = false;
    for (Booking* booking : bookings)
        failed |= booking->LoadItems();
    return failed;
}

void BookingPrinter::PrintBookings(const BookingsPrintable& printable) const {
    Confirmation confirmation(*gMediaIni.PrintProps(kBookingLayout));
    confirmation.PrintHeading(printable.PatronName());
    bool isFirst = true;
    for (const Booking* booking : printable.Bookings()) {
        if (!std::exchange(isFirst, false))
            confirmation.PrintSeparator();
        confirmation.PrintBooking(*booking);
    }
    confirmation.finish();
}
