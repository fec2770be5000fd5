#pragma once

#include <QStringList>

#include <functional>

/// The PDF files that the running test has printed and not read yet.
QStringList printedFiles();

/// Runs what prints one document and answers the message about its file. Gives the text as it is laid out,
/// with a form feed after each page, and removes the file.
QString printedPages(const std::function<void()>& print);

/// The same text in one line, with single blanks.
QString printedText(const std::function<void()>& print);
