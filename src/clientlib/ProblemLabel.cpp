#include "clientlib/ProblemLabel.h"

#include "platform/Appearance.h"
#include "platform/TextEdit.h"

#include <QApplication>

ProblemLabel::ProblemLabel() {
    const bool onDark = textColorOn(palette().window().color()) == Qt::white;
    m_problemColor = onDark ? QColor(255, 130, 130) : QColor(176, 0, 32);
    setForeColor(*this, m_problemColor);
    setMinimumHeight(2 * fontMetrics().lineSpacing());
}

void ProblemLabel::report(const QString& problem, TextEdit& field) {
    setForeColor(*this, m_problemColor);
    setText(problem);
    field.setFocus();
    field.selectAll();
}

void ProblemLabel::tell(const QString& doing) {
    setForeColor(*this, doing.isEmpty() ? m_problemColor : QApplication::palette().windowText().color());
    setText(doing);
}

QString serverFailureText(Status status, const QString& problem) {
    if (!problem.isEmpty())
        return problem;
    return QStringLiteral("The library server failed (status %1). The log has the reason.")
        .arg(toNumber(status));
}
