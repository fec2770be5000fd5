#include "server/frame/LogText.h"

namespace server {

QString logText(QStringView text, qsizetype most) {
    QString shown;
    const qsizetype taken = std::min(text.size(), most);
    shown.reserve(taken + 24);
    for (const QChar c : text.first(taken)) {
        if (c.isPrint() && c != u'\\')
            shown += c;
        else if (c.unicode() < 0x100)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
    }
    if (text.size() > taken)
        shown += QStringLiteral("... (%1 characters)").arg(text.size());
    return shown;
}

} // namespace server
