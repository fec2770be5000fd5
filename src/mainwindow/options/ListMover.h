#pragma once

#include "platform/Forms.h"
#include "platform/Grid.h"

/// Two lists, of what is available and of what is selected, between which the operator moves rows.
class ListMover : public Pane {
public:
    /// The operator has changed something.
    Event<> onEdit;

protected:
    struct Names {
        QString subject; ///< What the headings call the rows: "Columns".
        QString available;
        QString selected;
        QString add;
        QString remove;
    };

    explicit ListMover(const Names& names);

    /// Moves these rows of one list to the other.
    virtual void transfer(Grid& from, const QList<int>& rows) = 0;
    virtual void enableButtons();

    void move(Grid& from, const QList<int>& rows);

    Grid& m_available;
    Grid& m_selected;
    Button& m_add;
    Button& m_remove;
};
