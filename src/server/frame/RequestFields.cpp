#include "server/frame/RequestFields.h"

#include "protocol/ServerTime.h"
#include "server/frame/Bounds.h"
#include "server/frame/Refusal.h"

namespace server {
namespace {

constexpr qsizetype kLongestText = 65'535;

const QString& toText(Tag tag, const QString& value) {
    if (value.size() > kLongestText)
        refuseField(tag);
    return value;
}

int toInteger(Tag tag, const QString& value) {
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (!isNumber)
        refuseField(tag);
    return number;
}

QDateTime toTime(Tag tag, const QString& value) {
    QDateTime time = fromServerText(value);
    if (!time.isValid())
        refuseField(tag);
    return time;
}

template <typename T>
QList<T> convertAll(const Message& fields, Tag tag, auto convert) {
    QList<T> values;
    for (const QString& value : fields.texts(tag))
        values.append(convert(tag, value));
    return values;
}

} // namespace

bool RequestFields::has(Tag tag) const {
    const QString* value = m_fields.find(tag);
    return value && !QStringView(*value).trimmed().isEmpty();
}

QString RequestFields::text(Tag tag) const {
    const QString* value = m_fields.find(tag);
    if (!value)
        refuseField(tag);
    return toText(tag, *value);
}

QString RequestFields::textOr(Tag tag, const QString& fallback) const {
    return has(tag) ? text(tag) : fallback;
}

QString RequestFields::name(Tag tag) const {
    if (!has(tag))
        refuseField(tag);
    return text(tag).trimmed();
}

int RequestFields::number(Tag tag, int least, int most) const {
    const int number = toInteger(tag, text(tag));
    if (number < least || number > most)
        refuseField(tag);
    return number;
}

std::optional<int> RequestFields::optionalId(Tag tag) const {
    const int id = numberOr(tag);
    return id == 0 ? std::nullopt : std::optional(id);
}

bool RequestFields::flag(Tag tag) const {
    const QString value = text(tag);
    if (value != u"Y" && value != u"N")
        refuseField(tag);
    return value == u"Y";
}

QDateTime RequestFields::time(Tag tag) const {
    return toTime(tag, text(tag));
}

QStringList RequestFields::texts(Tag tag) const {
    return convertAll<QString>(m_fields, tag, toText);
}

QList<int> RequestFields::numbers(Tag tag) const {
    return convertAll<int>(m_fields, tag, toInteger);
}

QList<QDateTime> RequestFields::times(Tag tag) const {
    return convertAll<QDateTime>(m_fields, tag, toTime);
}

QList<RequestFields> RequestFields::records(std::initializer_list<Tag> tags) const {
    QList<RequestFields> records(m_fields.texts(*tags.begin()).size(), RequestFields(Message()));
    for (const Tag tag : tags) {
        const QStringList values = m_fields.texts(tag);
        for (qsizetype index = 0; index < std::min(values.size(), records.size()); ++index)
            records[index].m_fields.add(tag, values[index]);
    }
    return records;
}

void requireWithinBounds(const Message& request) {
    if (request.fields().size() > kMostFields)
        refuseField(request.fields()[kMostFields].tag);
}

} // namespace server
