#include "common/VersionFaultPrint.h"

#include "platform/Appearance.h"
#include "platform/Formats.h"
#include "platform/PrintJob.h"
#include "protocol/ServerTime.h"

#include <QPainter>

namespace {

constexpr double kConditionInches = 3;

enum class Weight { Plain, Bold };

/// Prints line by line, at positions in inches from the left margin.
class LinePrinter {
public:
    LinePrinter(QPrinter& printer, QPainter& painter) : m_printer(printer), m_painter(painter) {}

    void PrintTextAt(double inches, const QString& text, Weight weight) {
        print(std::min<int>(qRound(inches * m_printer.resolution()), m_printer.width()), Qt::AlignLeft, text,
              weight);
    }

    /// The date and time, at the right edge.
    void PrintNowLine() {
        const QDateTime now = libraryNow();
        print(0, Qt::AlignRight, shortDate(now.date()) + ' ' + longTime(now.time()), Weight::Plain);
    }

    void PrintBlankLines(int count) { m_top += count * lineHeight(); }

private:
    int lineHeight() const { return QFontMetrics(m_font, &m_printer).lineSpacing(); }

    void print(int left, Qt::Alignment alignment, const QString& text, Weight weight) {
        if (m_top + lineHeight() > m_printer.height()) {
            m_printer.newPage();
            m_top = 0;
        }
        m_font.setBold(weight == Weight::Bold);
        m_painter.setFont(m_font);
        m_painter.drawText(QRect(left, m_top, m_printer.width() - left, lineHeight()),
                           static_cast<int>(alignment) | Qt::TextDontClip, text);
    }

    QPrinter& m_printer;
    QPainter& m_painter;
    QFont m_font = namedFont("Arial", 10);
    int m_top = 0;
};

void printLines(LinePrinter page, const QList<VersionFault>& faults) {
    const auto printPair = [&](const QString& resource, const QString& condition, Weight weight) {
        page.PrintTextAt(0, resource, weight);
        page.PrintTextAt(kConditionInches, condition, weight);
        page.PrintBlankLines(1);
    };

    page.PrintBlankLines(2);
    page.PrintTextAt(0, "Resource Validation Errors", Weight::Bold);
    page.PrintNowLine();
    page.PrintBlankLines(2);
    printPair("Required Resource", "Error Condition", Weight::Bold);
    for (const VersionFault& fault : faults)
        printPair(fault.resource, fault.condition, Weight::Plain);
    page.PrintBlankLines(2);
    page.PrintTextAt(0, "These errors must be corrected for this application to run.", Weight::Bold);
}

} // namespace

void printVersionFaults(const QList<VersionFault>& faults) {
    PrintJob job("Resource Validation Errors");
    QPainter painter;
    if (painter.begin(&job.printer()))
        printLines({job.printer(), painter}, faults);
    job.finish(painter);
}
