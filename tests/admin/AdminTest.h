#pragma once

#include "admin/shell/frmMain.h"
#include "platform/Grid.h"
#include "support/ScriptedTransport.h"
#include "support/Testing.h"
#include "support/Views.h"
#include "support/library/TestLibrary.h"

namespace admin {

class TypeListWindow;

/// Tolvane on a copy of the sample library, with a script between it and the real server.
class AdminTest : public testing::Test {
protected:
    AdminTest();
    ~AdminTest() override;

    void connectTo(const QString& libraryFile);
    static void expectSignOn(const QString& operatorId);
    /// Runs the program's start-up and signs on.
    frmMain& start(const QString& operatorId = "admin");

    /// Chooses a function in the list bar, of a program that is started first where necessary.
    template <typename Window>
    Window& open(const QString& function) {
        frmMain& window = Form::findLoaded<frmMain>() ? loadedWindow<frmMain>() : start();
        window.albMain.clickItem(function);
        return dynamic_cast<Window&>(*window.area.currentWidget());
    }

    /// Adds the type "Cinema" in an open list of types, and the answer of its save is lost: the clerk is
    /// told that it may have been done.
    void addCinemaWhoseAnswerIsLost(TypeListWindow& types);

    TestLibrary library;
    std::shared_ptr<ScriptedTransport> script;

private:
    std::unique_ptr<Transport> m_server;
};

/// Works in one of a policy group's dialogs and closes it.
template <typename Window>
void workIn(Button& button, const std::function<void(Window&)>& work) {
    expectDialog<Window>([&](Window& dialog) {
        work(dialog);
        click(dialog.cmdClose);
    });
    click(button);
}

/// Clicks the row that begins with this text.
void pickRow(Grid& grid, const QString& text);
/// Double-clicks it.
void openRow(Grid& grid, const QString& text);

/// A request as "TAG=value TAG=value".
QString spelled(const Message& request);

} // namespace admin
