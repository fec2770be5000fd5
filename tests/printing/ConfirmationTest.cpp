#include "PrintTest.h"
#include "platform/Paths.h"
#include "printing/BookingPrinter.h"
#include "printing/LinePrinter.h"
#include "printing/MediaIni.h"
#include "support/Files.h"

using enum PrintProp;

namespace {

/// Starts with these lines as the program's "media.ini".
const MediaIniPrintProps& useSettings(const QByteArray& lines) {
    setProgramFolder(testPath("program"));
    writeFile(testPath("program/media/media.ini"), "[Booking]\n" + lines);
    gMediaIni = MediaIni::load();
    return *gMediaIni.PrintProps(kBookingLayout);
}

QString confirmationOf(const QList<Booking*>& bookings) {
    BookingsPrintable printable;
    EXPECT_FALSE(printable.Initialize("Novák, Zoë", bookings));
    return printedPages([&] { BookingPrinter().PrintBookings(printable); });
}

Booking summaryOf(int id, int items, int pieces) {
    return {id,     "",   "2025-03-13 09:00:00", "2025-03-13 14:30:00", "100042", "Pick-Up", "Annex",
            pieces, items};
}

PrintFormat formatBetween(double left, double right) {
    PrintFormat format;
    format.FontName = "Courier New"; // Ten characters to the inch.
    format.FontSize = 12;
    format.NextLine = true;
    format.setLeftMargin(left);
    format.RightMargin = right;
    return format;
}

using Confirmations = MediaTest;

} // namespace

TEST_F(Confirmations, CanBePrintedOnceTheSettingsNameALabel) {
    setProgramFolder(testPath("program"));
    EXPECT_FALSE(MediaIni::load().CanPrint(kBookingLayout));
    EXPECT_EQ(useSettings("PageMargins=0.5").inches(PageMargins), 0.5);
    EXPECT_FALSE(gMediaIni.CanPrint(kBookingLayout));

    const MediaIniPrintProps& settings = useSettings("heading=Hello, world");
    EXPECT_TRUE(gMediaIni.CanPrint(kBookingLayout));
    EXPECT_FALSE(gMediaIni.CanPrint(1) || gMediaIni.PrintProps(1) || settings.LabelExists(PatronLabel));
    EXPECT_EQ(settings.LabelValue(Heading), "Hello, world");
    EXPECT_EQ(settings.LabelValue(TextFont), "Times New Roman");
}

TEST_F(Confirmations, ASettingThatMakesNoSenseReadsAsItsDefault) {
    const MediaIniPrintProps& settings =
        useSettings("HeadingFontSize=large\nLabelFontSize=10.5\nTextFontSize=0\nPageMargins=nan\n"
                    "HeadingFontBold=perhaps\nHeadingFontItalic=-1\nLabelFontBold=FALSE\n"
                    "BlankLinesBetweenSections=\nBlankLinesBetweenBookings=1.5");
    EXPECT_EQ(settings.points(HeadingFontSize), 12);
    EXPECT_EQ(settings.points(LabelFontSize), 10);
    EXPECT_EQ(settings.points(TextFontSize), 12);
    EXPECT_EQ(settings.inches(PageMargins), 1);
    EXPECT_TRUE(settings.isOn(HeadingFontBold) && settings.isOn(HeadingFontItalic));
    EXPECT_FALSE(settings.isOn(LabelFontBold));
    EXPECT_EQ(settings.lineCount(BlankLinesBetweenSections), 0);
    EXPECT_EQ(settings.lineCount(BlankLinesBetweenBookings), 2);
}

TEST_P(OnPaper, ConfirmationsInTheShippedLayout) {
    library.clearBookings();
    Booking booking = summaryOf(library.booking({.items = {"31001"}, .equipment = {"PROJ-01"}}), 1, 1);
    Booking empty = summaryOf(library.booking({.room = "M121"}), 0, 0);
    gMediaIni = MediaIni::load();

    const QString text = confirmationOf({&empty, &booking, &booking, &booking, &booking});
    const QString lines =
        " Confirmation Number: 100042 Booking Type: Pick-Up Delivery/Pick-Up Location: Annex "
        "Start: " +
        booking.StartText() + " End: " + booking.EndText();
    const auto entry = [](const BookingItem& item) {
        return item.Description + " Due: " + item.DueDate + " Returned:";
    };
    const QString whole = lines + " Media Items: 1 " + entry(booking.MediaItems.value(0)) + " Equipment: 1 " +
                          entry(booking.EquipmentItems.value(0));
    EXPECT_EQ(text.simplified(),
              ("Booking Confirmation Patron: Novák, Zoë" + lines + whole.repeated(4)).simplified());
    EXPECT_EQ(pagesOf(text).size(), 2);
}

TEST_F(Confirmations, LinesWithoutALabelAreLeftOutButItemsAreNot) {
    useSettings("ConfirmationNumberLabel=No.\nBookingTypeLabel=");
    library.clearBookings();
    Booking booking = summaryOf(library.booking({.items = {"31001"}}), 1, 0);
    const QString text = confirmationOf({&booking}).simplified();
    EXPECT_EQ(text, "No. 100042 Pick-Up " + booking.MediaItems.value(0).Description);
}

TEST_F(Confirmations, TheOtherBookingsAreLoadedAfterOneFailed) {
    library.clearBookings();
    Booking first = summaryOf(library.booking({.items = {"31001"}}), 1, 0);
    Booking second = first;
    wire.answerOnce("GETSITM", Status::OperationFailed);
    EXPECT_TRUE(BookingsPrintable().Initialize("", {&first, &second}));
    EXPECT_EQ(second.MediaItems.size(), 1);
}

TEST_F(Confirmations, TextIsWrappedOrCutByItsFormat) {
    const QString text = printedPages([] {
        LinePrinter printer("Lines");
        printer.SetupPrinterPage(1, false);
        PrintFormat format = formatBetween(2, 3.05);
        for (const char* justification : {"x", "right", "center"}) {
            format.setJustifyCode(justification);
            printer.PrintText(format, "abcdefghijklm");
        }
        format.Justify = PrintFormat::Left;
        format.Wrap = true;
        printer.PrintText(format, "one two three abcdefghijklm n");
        printer.EndPrinterDoc();
    });
    QStringList lines;
    for (const QString& line : text.trimmed().split(u'\n'))
        lines << line.simplified();
    EXPECT_EQ(lines, QStringList({"abcdefghij", "abcdefghij", "abcdefghijklm", "one two", "three",
                                  "abcdefghij", "klm n"}));
}

TEST_F(Confirmations, APageBreaksNearItsBottomAndNoneIsLeftBlank) {
    for (const auto& [isNumbered, distance, pages] :
         {std::tuple{false, 0.2, QStringList{"a b"}}, {false, 0.1, {"a", "b"}}, {true, 0.4, {"a 1", "b"}}}) {
        const QString text = printedPages([&] {
            LinePrinter printer("Pages");
            printer.SetupPrinterPage(1, isNumbered);
            PrintFormat format = formatBetween(1, 2);
            format.NextY = printer.bottom() - distance;
            printer.PrintText(format, "a");
            printer.CheckPageBreak();
            printer.PrintText(format, "b");
            printer.EndPrinterDoc();
        });
        QStringList printed;
        for (const QString& page : pagesOf(text))
            printed << page.simplified();
        EXPECT_EQ(printed, pages);
    }
}
