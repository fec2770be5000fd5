#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

/// The name of a field, such as "BOOKID".
using Tag = std::string_view;

/// Anything that can travel in a field, as its text: numbers in decimal, truth as "Y" or "N".
struct FieldValue {
    FieldValue(QString value) : text(std::move(value)) {}
    FieldValue(const char* value) : text(QString::fromUtf8(value)) {}
    FieldValue(std::same_as<bool> auto value) : text(value ? QStringLiteral("Y") : QStringLiteral("N")) {}

    template <typename Number>
    requires(std::is_enum_v<Number> || (std::integral<Number> && !std::same_as<Number, bool>))
        FieldValue(Number value)
        : text(QString::number(static_cast<qint64>(value))) {}

    QString text;
};

/// One tagged value of a message.
struct Field {
    Field(Tag tag, FieldValue value) : tag(tag), value(std::move(value.text)) {}
    bool operator==(const Field&) const = default;

    std::string tag;
    QString value;
};

/// An ordered list of tagged fields: a request, the single fields of a reply, or one row of a group.
/// A tag given again makes a list, and the order across tags is kept. Copies are cheap.
class Message {
public:
    Message() = default;
    Message(std::initializer_list<Field> fields) : m_fields(fields) {}

    Message& add(Tag tag, FieldValue value);
    Message& append(const Message& other);

    bool has(Tag tag) const { return find(tag) != nullptr; }
    /// The tag's first value, or null when it is absent.
    const QString* find(Tag tag) const;
    /// The tag's first value; empty when it is absent.
    QString text(Tag tag) const;
    /// The tag's first value as a whole number; 0 when it is absent or no such number.
    int number(Tag tag) const { return text(tag).toInt(); }
    /// Whether the tag's first value is "Y".
    bool flag(Tag tag) const { return text(tag) == u"Y"; }
    /// Every value of the tag, in order.
    QStringList texts(Tag tag) const;

    const QList<Field>& fields() const { return m_fields; }
    bool isEmpty() const { return m_fields.isEmpty(); }
    bool operator==(const Message&) const = default;

private:
    QList<Field> m_fields;
};
