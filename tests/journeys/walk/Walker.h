#pragma once

#include "Moves.h"
#include "StoppedTimers.h"

#include <QEventLoop>

#include <map>
#include <set>

/// An operator who does anything that the windows offer, and prefers what is still untried. A move is made
/// whenever an event loop, the program's or a dialog's, has nothing left to do.
class Walker : public QObject {
public:
    /// With `tells`, every move is written to the standard error before it is made.
    Walker(unsigned seed, bool tells);

    /// Starts a program and works in it until it ends or so many moves are made; then backs out of its
    /// dialogs. `start` returns once somebody has signed on. Answers how many moves it has made.
    int walk(const std::function<void()>& start, int moves);

    bool isBackingOut() const { return m_movesLeft <= 0; }
    /// The names of the windows that have been shown.
    const std::set<QString>& windowsSeen() const { return m_windowsSeen; }

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void useIdleLoop();
    void makeMove();
    void checkWaitState();
    QWidget* chooseWindow();
    const Move& choose(const std::vector<Move>& moves, QWidget& window);
    double urgeToLeave(const QWidget& window, qsizetype choices) const;
    void letTimePass();
    void note(const QString& line);
    void fail(const QString& why);

    Dice m_dice;
    bool m_tells;
    Hands m_hands;
    StoppedTimers m_timers;
    QEventLoop m_programLoop;

    int m_movesLeft = 0;
    int m_idlePasses = 0;
    QList<QPointer<QWidget>> m_windows; ///< In the order in which they were last shown.
    std::map<QString, int> m_timesMade;
    std::set<QString> m_windowsSeen;
    QStringList m_lastMoves;
};
