#pragma once

#include "Dice.h"
#include "Hands.h"

/// Something that the operator can do in a window.
struct Move {
    QString name;
    /// How likely it is before it has ever been made.
    double appeal = 1;
    /// Queues the motions, and answers what there is to say of them beyond the name.
    std::function<QString()> make;
    /// It leaves the window with its work undone.
    bool givesUp = false;
};

/// All that can be done in the window or popup as it is now, in an order that is the same in every run.
std::vector<Move> movesIn(QWidget& window, Hands& hands, Dice& dice);
