#include "clientlib/ProblemLabel.h"

#include "platform/Appearance.h"
#include "platform/TextEdit.h"

ProblemLabel::ProblemLabel() {
    const bool onDark = textColorOn(palette().window().color()) == Qt::white;
    setForeColor(*this, onDark ? QColor(255, 130, 130) : QColor(176, 0, 32));
    setMinimumHeight(2 * fontMetrics().lineSpacing());
}

void ProblemLabel::report(const QString& problem, TextEdit& field) {
    setText(problem);
    field.setFocus();
    field.selectAll();
}

QString serverFailureText(Status status, const QString& problem) {
    if (!problem.isEmpty())
        return problem;
    return QStringLiteral("The library server failed (status %1). The log has the reason.")
        .arg(toNumber(status));
}
