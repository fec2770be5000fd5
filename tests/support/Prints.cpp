#include "support/Prints.h"

#include "support/Files.h"
#include "support/Modals.h"

#include <QDir>

QStringList printedFiles() {
    QStringList paths;
    for (const QFileInfo& file : QDir(qEnvironmentVariable("QUORVEL_PRINT_DIR")).entryInfoList({"*.pdf"}))
        paths << file.filePath();
    return paths;
}

QString printedPages(const std::function<void()>& print) {
    expectMessage(containing("The document was saved as"));
    print();
    const QStringList files = printedFiles();
    EXPECT_EQ(files.size(), 1);
    QString text = pdfText(files.value(0));
    QFile::remove(files.value(0));
    return text;
}

QString printedText(const std::function<void()>& print) {
    return printedPages(print).simplified();
}
