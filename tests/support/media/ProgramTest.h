#pragma once

#include "bookingwindows/frmBooking.h"
#include "mainwindow/frmMain.h"
#include "support/media/MediaTest.h"

/// All of Media, wired as its main wires it, on a private sample library. It has not started yet, so a
/// test can first store preferences or change the wiring.
class ProgramTest : public LibraryTest {
protected:
    ProgramTest();
    ~ProgramTest() override;

    /// Runs the start-up. What it brings up must be expected already.
    bool launch(const QStringList& arguments = {});
    /// Starts the program and logs in through the real dialogs.
    void start(const QString& operatorId = "admin", const QString& desk = "Media Center");
    /// Takes every window away unasked, as the end of the process does.
    void kill();
    /// File > Log Off, and the next log-in.
    void changeOperator(const QString& operatorId, const QString& desk = "Media Center");

    static void expectSignOn(const QString& operatorId);
    /// The log-in dialog and, for an operator with several desks, the choice of one.
    void expectLogIn(const QString& operatorId, const QString& desk);

    /// Chooses a view as the operator does, and answers it.
    template <typename Kind = View>
    Kind& open(ViewNumber number) {
        chooseView(number);
        return dynamic_cast<Kind&>(frame().view(number));
    }

    frmMain& frame() { return *m_frame; }
    /// A new pick-up booking of one film for Abbott, some days from today, not saved yet.
    frmBooking& newPickUp(const QString& film = "31001", int daysFromToday = 1);

private:
    void chooseView(ViewNumber number);

    std::unique_ptr<frmMain> m_frame;
};
