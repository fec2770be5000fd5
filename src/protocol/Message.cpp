#include "protocol/Message.h"

Message& Message::add(Tag tag, FieldValue value) {
    m_fields.emplaceBack(tag, std::move(value));
    return *this;
}

Message& Message::append(const Message& other) {
    m_fields += other.m_fields;
    return *this;
}

const QString* Message::find(Tag tag) const {
    for (const Field& field : m_fields)
        if (field.tag == tag)
            return &field.value;
    return nullptr;
}

QString Message::text(Tag tag) const {
    const QString* value = find(tag);
    return value ? *value : QString();
}

QStringList Message::texts(Tag tag) const {
    QStringList values;
    for (const Field& field : m_fields)
        if (field.tag == tag)
            values.append(field.value);
    return values;
}
