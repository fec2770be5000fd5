#include "platform/PrintJob.h"

#include "platform/Boxes.h"
#include "protocol/ServerTime.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

constexpr double kMarginInches = 0.25;

PrintBatch* openBatch = nullptr;

QString chosenFolder() {
    return qEnvironmentVariable("QUORVEL_PRINT_DIR");
}

/// The default printer; a null one when the document is to become a file.
QPrinterInfo systemPrinter() {
    return chosenFolder().isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo();
}

/// The desktop may name a region for paper apart from that of its language.
QLocale paperLocale() {
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"})
        if (const QString name = qEnvironmentVariable(variable); !name.isEmpty())
            return QLocale(name);
    return QLocale::system();
}

/// Letter where that is the custom or no region is set, and A4 everywhere else.
QPageSize::PageSizeId regionalPaper() {
    using enum QLocale::Country;
    static const QList kLetterRegions{AnyTerritory, Belize,      Canada,     Chile,        Colombia,
                                      CostaRica,    ElSalvador,  Guatemala,  Mexico,       Nicaragua,
                                      Panama,       Philippines, PuertoRico, UnitedStates, Venezuela};
    return kLetterRegions.contains(paperLocale().territory()) ? QPageSize::Letter : QPageSize::A4;
}

/// The path of a file that does not exist yet. The name may be outside text, such as a room's.
QString newFilePath(QString documentName) {
    const QString folder = chosenFolder().isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : QDir(chosenFolder()).absolutePath();
    QDir().mkpath(folder);

    static const QRegularExpression unfit(R"([^\w-]+)", QRegularExpression::UseUnicodePropertiesOption);
    constexpr int kLongestName = 50;
    const QString name = documentName.replace(unfit, " ").left(kLongestName) + ' ' +
                         libraryNow().toString("yyyy-MM-dd hh.mm.ss");
    const QString stem = folder + u'/' + name.simplified();

    QString path = stem + ".pdf";
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = stem + QStringLiteral(" (%1).pdf").arg(copy);
    return path;
}

void tellOfFiles(const QStringList& paths) {
    if (paths.size() == 1)
        showInformation("The document was saved as\n" + paths.first());
    else if (!paths.isEmpty())
        showInformation(QString::number(paths.size()) + " documents were saved in\n" +
                        QFileInfo(paths.first()).path());
}

} // namespace

PrintJob::PrintJob(const QString& documentName) : PrintJob(documentName, systemPrinter()) {}

PrintJob::PrintJob(const QString& documentName, const QPrinterInfo& device)
    : m_printer(device, QPrinter::HighResolution) {
    if (device.isNull()) {
        m_printer.setOutputFileName(newFilePath(documentName));
        m_printer.setPageSize(QPageSize(regionalPaper()));
        m_printer.setPageMargins(QMarginsF(1, 1, 1, 1) * kMarginInches, QPageLayout::Inch);
    }
    m_printer.setDocName(documentName);
}

void PrintJob::newPage(QPainter& painter) {
    if (m_printer.newPage())
        return;
    m_printer.abort();
    painter.end();
}

bool PrintJob::finish(QPainter& painter) {
    const QString path = m_printer.outputFileName();
    const bool isOut = painter.isActive() && painter.end() && m_printer.printerState() != QPrinter::Error &&
                       (path.isEmpty() || QFileInfo(path).size() > 0);
    if (!isOut) {
        if (!openBatch || !std::exchange(openBatch->m_hasFailed, true))
            showWarning(path.isEmpty()
                            ? "The document could not be printed on " + m_printer.printerName() + "."
                            : "The document could not be saved as\n" + path);
        return false;
    }
    if (!path.isEmpty() && openBatch)
        openBatch->m_files << path;
    else if (!path.isEmpty())
        tellOfFiles({path});
    return true;
}

PrintBatch::PrintBatch() : m_outer(std::exchange(openBatch, this)) {}

PrintBatch::~PrintBatch() {
    openBatch = m_outer;
    tellOfFiles(m_files);
}
