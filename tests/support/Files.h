#pragma once

#include <QByteArray>
#include <QString>

/// Writes a file, and the folders that lead to it, and answers its path.
QString writeFile(const QString& path, const QByteArray& content);

/// Empty when the file cannot be read.
QByteArray readFile(const QString& path);

/// Writes a program that adds a line with its arguments, each in brackets, to the file `path + ".log"`.
QString writeRecordingProgram(const QString& path);

/// The text of a PDF file, laid out as on its pages.
QString pdfText(const QString& path);
