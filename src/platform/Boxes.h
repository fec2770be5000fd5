#pragma once

#include <QString>

#include <optional>

// Message and input boxes. They show plain text and, without a title, carry the application's. A barcode
// scanned at a message box does not answer it: over a look-up field it is entered there afterwards, and at
// a question elsewhere it is dropped with a beep. A Yes/No box is answered Yes or No, never by its close
// box or Esc.

enum class BoxIcon { None, Information, Question, Warning, Critical };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct BoxOptions {
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    QString title;
    std::optional<Answer> defaultAnswer; ///< Else the first button.
};

Answer messageBox(const QString& text, const BoxOptions& options = {});

void showInformation(const QString& text, const QString& title = {});
void showWarning(const QString& text, const QString& title = {});
void showCritical(const QString& text, const QString& title = {});

/// True for Yes, and for OK.
bool askYesNo(const QString& text, BoxIcon icon = BoxIcon::Question, const QString& title = {});
bool askOkCancel(const QString& text, BoxIcon icon = BoxIcon::Question, const QString& title = {});

/// Asks for a line of text. Cancel answers empty text.
QString inputBox(const QString& prompt, const QString& title = {}, const QString& text = {});
