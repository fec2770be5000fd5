#include "protocol/ReplyCursor.h"

#include <algorithm>

ReplyCursor::ReplyCursor(Reply reply)
    : m_reply(std::move(reply)), m_currentRows(m_reply.groups().size(), kNone) {}

QString ReplyCursor::text(Tag tag) const {
    if (m_walkedGroup != kNone && m_reply.groups()[m_walkedGroup].hasTag(tag))
        return currentText(m_walkedGroup, tag);
    if (const QString* single = m_reply.fields.find(tag))
        return *single;
    const qsizetype group = groupOf(tag);
    return group == kNone ? QString() : currentText(group, tag);
}

bool ReplyCursor::next(Tag tag) {
    const qsizetype group = groupOf(tag);
    if (group == kNone)
        return false;
    const bool more = ++m_currentRows[group] < m_reply.groups()[group].rows.size();
    if (!more)
        m_currentRows[group] = kNone;
    m_walkedGroup = more ? group : kNone;
    return more;
}

qsizetype ReplyCursor::groupOf(Tag tag) const {
    const auto& groups = m_reply.groups();
    auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.idTag == tag; });
    if (found == groups.end())
        found = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.hasTag(tag); });
    return found == groups.end() ? kNone : found - groups.begin();
}

QString ReplyCursor::currentText(qsizetype group, Tag tag) const {
    return m_reply.groups()[group].rows[std::max<qsizetype>(m_currentRows[group], 0)].text(tag);
}
