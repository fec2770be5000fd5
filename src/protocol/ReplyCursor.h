#pragma once

#include "protocol/Reply.h"

#include <vector>

/// Reads a reply tag by tag, keeping a current row in each of its groups.
class ReplyCursor {
public:
    explicit ReplyCursor(Reply reply = {});

    const Reply& reply() const { return m_reply; }

    /// The tag's value in the group being walked; else the single field; else its value in the
    /// current row of the first group that has it, which is the first row until `next` is called.
    QString text(Tag tag) const;

    /// Makes the next row of the tag's group current, the first at the first call. After the last
    /// row it answers false once and the group starts over.
    bool next(Tag tag);

private:
    static constexpr qsizetype kNone = -1;

    qsizetype groupOf(Tag tag) const;
    QString currentText(qsizetype group, Tag tag) const;

    Reply m_reply;
    std::vector<qsizetype> m_currentRows;
    qsizetype m_walkedGroup = kNone;
};
