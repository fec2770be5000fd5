#include "server/frame/LogText.h"

namespace server {
namespace {

/// A character as a line of the log shows it. Line and paragraph separators end a line for many
/// readers of a log, so they are escaped as the control characters are. A backslash stays as it is,
/// so that text shown once shows the same again when a whole line that holds it is shown.
QString shownOf(QChar c) {
    const bool plain =
        c.isPrint() && c.category() != QChar::Separator_Line && c.category() != QChar::Separator_Paragraph;
    if (plain)
        return QString(c);
    if (c.unicode() < 0x100)
        return QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
    return QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
}

/// As much of the text, shown, as fits in `room` characters; and whether that was all of it.
std::pair<QString, bool> shownWithin(QStringView text, qsizetype room) {
    QString shown;
    shown.reserve(std::min(room, text.size()) + 8);
    for (const QChar c : text) {
        const QString one = shownOf(c);
        if (shown.size() + one.size() > room)
            return {shown, false};
        shown += one;
    }
    return {shown, true};
}

} // namespace

QString logText(QStringView text, qsizetype most) {
    auto [shown, whole] = shownWithin(text, most);
    if (whole)
        return shown;
    // The note of what was cut counts towards `most` too, so that no line runs on however much of it
    // must be escaped.
    const QString cut = QStringLiteral("... (%1 characters)").arg(text.size());
    return shownWithin(text, std::max<qsizetype>(0, most - cut.size())).first + cut;
}

} // namespace server
