#pragma once

#include "platform/Boxes.h"

#include <QWidget>

#include <gmock/gmock.h>

#include <functional>
#include <source_location>

// The script of the boxes, dialogs and popup menus that a test awaits. Say what will come, in order, and
// then do what brings it up:
//
//     expectMessage("Delete this room?", Answer::Yes);
//     click(window.cmdDelete);
//
// One that comes unexpected fails the test and is closed; so does one that never comes. What is expected
// from within a dialog's step comes before the rest of the script.

/// A text in full, or `containing("a part")`.
struct ExpectedText {
    ExpectedText(QString text, bool isPart = false) : text(std::move(text)), isPart(isPart) {}
    ExpectedText(const char* text) : text(text) {}

    QString text;
    bool isPart = false;
};

inline ExpectedText containing(const QString& part) {
    return {part, true};
}

using Where = std::source_location;

void expectMessage(const ExpectedText& text, Answer answer = Answer::Ok, Where where = Where::current());

/// Awaits an input box and enters the answer; without one it cancels.
void expectInput(const ExpectedText& prompt, const std::optional<QString>& answer,
                 Where where = Where::current());

/// Awaits a popup menu and chooses the item with this name or caption; an empty one closes the menu.
void expectPopup(const QString& item, Where where = Where::current());

/// Awaits the modal window with this name (or any, for an empty name). `operate` must close it.
void expectDialog(const QString& name, std::function<void(QWidget&)> operate, Where where = Where::current());

/// Awaits a modal window of this class. `operate` must close it.
template <typename Window>
void expectDialog(std::function<void(Window&)> operate, Where where = Where::current()) {
    const auto operateTyped = [operate, where](QWidget& widget) {
        if (auto* window = dynamic_cast<Window*>(&widget))
            operate(*window);
        else
            ADD_FAILURE_AT(where.file_name(), where.line())
                << "Another window came up: " << qPrintable(widget.objectName());
    };
    expectDialog({}, operateTyped, where);
}

/// Fails the test unless everything expected so far has come. The end of each test does this.
void verifyModals();

/// Lets the program run until everything expected so far has come, for at most `withinMs`; whether it
/// has.
bool awaitModals(int withinMs = 5000);

/// For the rest of the test nothing is awaited or closed: the test answers whatever comes up.
void leaveModalsAlone();

/// Starts an empty script. The start of each test does this.
void watchModals();
