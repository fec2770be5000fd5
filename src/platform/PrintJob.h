#pragma once

#include <QPrinter>

/// One document on its way to the default printer. Where there is none, or `QUORVEL_PRINT_DIR` is set,
/// it becomes a new PDF file in that folder, else in the user's documents folder.
class PrintJob {
public:
    /// The name shows in the printer's queue, or begins the file's name.
    explicit PrintJob(const QString& documentName);

    /// To set up and to paint on.
    QPrinter& printer() { return m_printer; }

    /// Ends the painting and tells the operator where a file went, or that nothing could be printed,
    /// which is also the case when the painter never became active. True when the document is out.
    bool finish(QPainter& painter);

private:
    PrintJob(const QString& documentName, const QPrinterInfo& device);

    QPrinter m_printer;
};
