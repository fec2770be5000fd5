#pragma once

#include "platform/Label.h"
#include "protocol/Status.h"

class TextEdit;

/// The line in which a dialog says why it cannot go on. It keeps its room while it is empty.
class ProblemLabel : public Paragraph {
public:
    ProblemLabel();

    /// Says what is wrong, and lets the operator type over the field.
    void report(const QString& problem, TextEdit& field);
    /// Says what the dialog is doing, such as what it waits for, in the colour of plain text; empty
    /// when it is done.
    void tell(const QString& doing);

private:
    QColor m_problemColor;
};

/// What the operator is told about a status that the dialog has no better words for: `problem`, where
/// the road to the server failed (as `ServerRequest::lastProblem` says), else the status.
QString serverFailureText(Status status, const QString& problem = {});
