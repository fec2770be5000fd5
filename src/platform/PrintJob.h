#pragma once

#include <QPrinter>

/// One document on its way to the default printer. Where there is none, or `QUORVEL_PRINT_DIR` is set,
/// it becomes a new PDF file in that folder, else in the user's documents folder, on the paper of the
/// user's region.
class PrintJob {
public:
    /// The name shows in the printer's queue, or begins the file's name.
    explicit PrintJob(const QString& documentName);

    /// To set up and to paint on.
    QPrinter& printer() { return m_printer; }

    /// Turns the page. When the printer fails at that, the document is given up and the painter ends.
    void newPage(QPainter& painter);

    /// Ends the painting and tells the operator where a file went, or that nothing could be printed,
    /// which is also the case when the painter never became active. True when the document is out.
    bool finish(QPainter& painter);

private:
    PrintJob(const QString& documentName, const QPrinterInfo& device);

    QPrinter m_printer;
};

/// The documents of one command. While it lives the operator hears only of the first failure, and at its end
/// of all the files at once.
class PrintBatch {
public:
    PrintBatch();
    ~PrintBatch();
    PrintBatch(const PrintBatch&) = delete;
    PrintBatch& operator=(const PrintBatch&) = delete;

    /// A document could not be printed, so there is no use in trying the rest.
    bool hasFailed() const { return m_hasFailed; }

private:
    friend class PrintJob;

    PrintBatch* const m_outer;
    QStringList m_files;
    bool m_hasFailed = false;
};
