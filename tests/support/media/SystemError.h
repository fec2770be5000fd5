#pragma once

#include "clientlib/ServerRequest.h"
#include "support/Testing.h"

#include <QTest>

/// Awaits the system error window, and closes it.
inline void expectSystemError(Where where = Where::current()) {
    expectDialog(
        "frmError", [](QWidget& window) { click(window, "cmdOKCompress"); }, where);
}

/// What the clerk is told of `act` ("the charge of booking 100085") when the wait for its answer is stopped.
inline QString mayHaveBeenDone(const QString& act) {
    return "The library server did not answer, so " + act +
           " may have been done all the same. You will be told what became of it as soon as the server "
           "answers.";
}

/// Awaits the system error window of a write whose answer was lost, which says that it may have been
/// done, and names `module`.
inline void expectUnansweredWrite(const QString& act, const QString& module, Where where = Where::current()) {
    expectDialog(
        "frmError",
        [=](QWidget& window) {
            EXPECT_EQ(textOf(window, "lblErrorMessage"), mayHaveBeenDone(act));
            EXPECT_EQ(textOf(window, "lblModule"), module);
            click(window, "cmdOKCompress");
        },
        where);
}

/// Lets the windows take what the server has said of writes without an answer: the desk hands it on
/// from the event loop, once nothing is being read.
inline void awaitSettlements() {
    EXPECT_TRUE(QTest::qWaitFor([] { return !gRequest.hasLearnt(); }, 5000));
    runPending();
}
