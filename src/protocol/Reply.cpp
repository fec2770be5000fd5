#include "protocol/Reply.h"

#include <algorithm>

bool Reply::Group::hasTag(Tag tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

Reply& Reply::add(Tag tag, FieldValue value) {
    fields.add(tag, std::move(value));
    return *this;
}

Reply& Reply::addRow(Tag idTag, Message row) {
    const auto known =
        std::find_if(m_groups.begin(), m_groups.end(), [&](const Group& g) { return g.idTag == idTag; });
    Group& group = known != m_groups.end() ? *known : m_groups.emplaceBack(Group{std::string(idTag)});

    // Rows nearly always repeat the tags of the first one, in the same order.
    qsizetype position = 0;
    for (const Field& field : row.fields()) {
        const bool inPlace = position < group.tags.size() && group.tags.at(position) == field.tag;
        if (!inPlace && !group.hasTag(field.tag))
            group.tags.append(field.tag);
        ++position;
    }
    group.rows.append(std::move(row));
    return *this;
}

Rows Reply::rows(Tag idTag) const {
    for (const Group& group : m_groups)
        if (group.idTag == idTag)
            return group.rows;
    return {};
}
