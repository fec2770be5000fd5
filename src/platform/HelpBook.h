#pragma once

#include <QList>
#include <QString>

/// One page of the help.
struct HelpTopic {
    QString fileName; ///< What links from other topics name.
    QString chapter;
    QString title;
    QList<int> contexts;
    QString markdown;
};

/// The topics of one program's help, in the order of its table of contents.
class HelpBook {
public:
    /// Reads the topics that a help file, such as ".../Media.chm", stands for.
    explicit HelpBook(const QString& helpFile);

    const QList<HelpTopic>& topics() const { return m_topics; }
    /// The place of the topic with the context number; 0, the opening page, when there is none.
    int indexOfContext(int context) const;
    /// The place of the topic in that file; -1 when there is none.
    int indexOfFile(const QString& fileName) const;

private:
    QList<HelpTopic> m_topics;
};
