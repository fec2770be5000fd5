#include "platform/HelpBook.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kOpeningPage = QStringLiteral("index.md");
const QString kHeadFence = QStringLiteral("---\n");

/// The rest of the first line that begins with the prefix.
QString lineAfter(const QString& prefix, const QString& text) {
    const QRegularExpression line("^" + prefix + "(.*)$", QRegularExpression::MultilineOption);
    return line.match(text).captured(1).trimmed();
}

HelpTopic readTopic(const QFileInfo& entry) {
    QFile file(entry.filePath());
    const QString text = file.open(QIODevice::ReadOnly | QIODevice::Text) ? file.readAll() : QByteArray();
    const bool hasHead = text.startsWith(kHeadFence);
    const QString head = hasHead ? text.section(kHeadFence, 1, 1) : QString();

    HelpTopic topic{.fileName = entry.fileName(), .chapter = lineAfter("chapter:", head)};
    topic.markdown = hasHead ? text.section(kHeadFence, 2) : text;
    topic.title = lineAfter("# ", topic.markdown);
    for (const QString& number : lineAfter("contexts:", head).split(u',', Qt::SkipEmptyParts))
        topic.contexts << number.toInt();
    return topic;
}

} // namespace

HelpBook::HelpBook(const QString& helpFile) {
    const QFileInfo file(resolvePath(helpFile));
    for (const QString& folder : {file.completeBaseName(), QStringLiteral("common")}) {
        for (const QFileInfo& entry :
             QDir(file.path() + "/help/" + folder).entryInfoList({"*.md"}, QDir::Files))
            m_topics << readTopic(entry);
    }

    const QString firstChapter = m_topics.value(indexOfFile(kOpeningPage)).chapter;
    const auto rank = [&](const HelpTopic& topic) {
        return std::tuple(topic.fileName != kOpeningPage, topic.chapter != firstChapter, topic.chapter,
                          topic.title.toLower());
    };
    std::sort(m_topics.begin(), m_topics.end(),
              [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

int HelpBook::indexOfContext(int context) const {
    const auto found = std::find_if(m_topics.begin(), m_topics.end(),
                                    [&](const HelpTopic& topic) { return topic.contexts.contains(context); });
    return found == m_topics.end() ? 0 : static_cast<int>(found - m_topics.begin());
}

int HelpBook::indexOfFile(const QString& fileName) const {
    const auto found = std::find_if(m_topics.begin(), m_topics.end(),
                                    [&](const HelpTopic& topic) { return topic.fileName == fileName; });
    return found == m_topics.end() ? -1 : static_cast<int>(found - m_topics.begin());
}
