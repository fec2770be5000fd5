#include "protocol/Wire.h"

#include <QtEndian>

#include <algorithm>

namespace wire {
namespace {

/// The first byte of a frame.
enum class Kind : quint8 { Hello = 1, Welcome = 2, Refused = 3, Request = 4, Answer = 5, Settled = 6 };

/// The most codes that a greeting names, and the longest of them: far beyond the server's routes.
constexpr quint32 kMostCodes = 4096;

/// Numbers are big-endian; texts and byte strings are a 32-bit length and their bytes, texts in
/// UTF-8; a list is a 32-bit count and its elements.
class Writer {
public:
    explicit Writer(QByteArray bytes = {}) : m_bytes(std::move(bytes)) {}

    template <typename Number>
    void number(Number value) {
        char bytes[sizeof(Number)];
        qToBigEndian(value, bytes);
        m_bytes.append(bytes, sizeof(Number));
    }
    void bytes(const QByteArray& value) {
        number(static_cast<quint32>(value.size()));
        m_bytes.append(value);
    }
    void text(const QString& value) { bytes(value.toUtf8()); }
    void tag(const std::string& value) { bytes(QByteArray::fromStdString(value)); }
    void message(const Message& message) {
        number(static_cast<quint32>(message.fields().size()));
        for (const Field& field : message.fields()) {
            tag(field.tag);
            text(field.value);
        }
    }
    void reply(const Reply& reply, quint32 moreGroups = 0) {
        number(static_cast<qint16>(reply.status));
        message(reply.fields);
        number(static_cast<quint32>(reply.groups().size() + moreGroups));
        for (const Reply::Group& group : reply.groups()) {
            tag(group.idTag);
            number(static_cast<quint32>(group.rows.size()));
            for (const Message& row : group.rows)
                message(row);
        }
    }

    /// Bytes that are written already.
    void raw(const QByteArray& value) { m_bytes.append(value); }
    void reserve(qsizetype size) { m_bytes.reserve(size); }
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

/// Reads what `Writer` wrote. Every read checks what is left first, so that a count or length from a
/// hostile peer can never make it allocate more than the frame holds.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_bytes.size(); }

    template <typename Number>
    Number number() {
        if (!has(sizeof(Number)))
            return {};
        const Number value = qFromBigEndian<Number>(m_bytes.constData() + m_at);
        m_at += sizeof(Number);
        return value;
    }
    QByteArray bytes() {
        const auto size = number<quint32>();
        if (!has(size))
            return {};
        QByteArray value = m_bytes.mid(m_at, size);
        m_at += size;
        return value;
    }
    QString text() {
        const QByteArray utf8 = bytes();
        return QString::fromUtf8(utf8);
    }
    std::string tag() { return bytes().toStdString(); }
    /// A count of elements that take at least `leastBytes` each.
    quint32 count(qsizetype leastBytes) {
        const auto count = number<quint32>();
        return has(qsizetype{count} * leastBytes) ? count : 0;
    }
    Message message() {
        Message message;
        for (quint32 n = count(8); n > 0 && m_ok; --n) {
            const std::string tag = this->tag();
            message.add(tag, text());
        }
        return message;
    }
    Reply reply() {
        const auto status = static_cast<Status>(number<qint16>());
        Reply reply(status, message());
        for (quint32 groups = count(8); groups > 0 && m_ok; --groups) {
            const std::string idTag = tag();
            for (quint32 rows = count(4); rows > 0 && m_ok; --rows)
                reply.addRow(idTag, message());
        }
        return reply;
    }

private:
    bool has(qsizetype size) {
        m_ok = m_ok && size >= 0 && m_bytes.size() - m_at >= size;
        return m_ok;
    }

    const QByteArray& m_bytes;
    qsizetype m_at = 0;
    bool m_ok = true;
};

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

} // namespace

QByteArray encode(const Frame& frame) {
    Writer out;
    std::visit(Overloaded{
                   [&](const Hello& hello) {
                       out.number(static_cast<quint8>(Kind::Hello));
                       out.number(hello.version);
                       out.bytes(hello.desk);
                       out.bytes(hello.resume);
                   },
                   [&](const Welcome& welcome) {
                       out.number(static_cast<quint8>(Kind::Welcome));
                       out.number(welcome.version);
                       out.number(static_cast<quint8>(welcome.resumed));
                       out.number(static_cast<quint32>(welcome.horizon.count()));
                       out.number(static_cast<quint32>(welcome.writes.size()));
                       for (const std::string& code : welcome.writes)
                           out.tag(code);
                   },
                   [&](const Refused& refused) {
                       out.number(static_cast<quint8>(Kind::Refused));
                       out.number(static_cast<quint8>(refused.reason));
                       out.number(refused.version);
                   },
                   [&](const Request& request) {
                       out.number(static_cast<quint8>(Kind::Request));
                       out.number(request.id);
                       out.number(static_cast<quint8>(request.onlySettle));
                       out.tag(request.code);
                       out.message(request.fields);
                   },
                   [&](const Answer& answer) {
                       out.number(static_cast<quint8>(Kind::Answer));
                       out.number(answer.id);
                       out.reply(answer.reply);
                       out.bytes(answer.token);
                   },
                   [&](const Settled& settled) {
                       out.number(static_cast<quint8>(Kind::Settled));
                       out.number(settled.id);
                       out.number(static_cast<quint8>(settled.outcome));
                       out.reply(settled.reply);
                   },
               },
               frame);
    return out.take();
}

std::optional<Frame> decode(const QByteArray& bytes) {
    Reader in(bytes);
    std::optional<Frame> frame;
    switch (static_cast<Kind>(in.number<quint8>())) {
    case Kind::Hello: {
        Hello hello;
        hello.version = in.number<quint32>();
        // An older or newer desk is told the server's version, so it must get this far.
        if (hello.version == kVersion) {
            hello.desk = in.bytes();
            hello.resume = in.bytes();
        } else if (in.ok()) {
            return hello;
        }
        frame = hello;
        break;
    }
    case Kind::Welcome: {
        Welcome welcome;
        welcome.version = in.number<quint32>();
        welcome.resumed = in.number<quint8>() == 1;
        welcome.horizon = std::chrono::seconds(in.number<quint32>());
        const quint32 codes = in.count(4);
        if (codes > kMostCodes)
            return std::nullopt;
        for (quint32 n = 0; n < codes && in.ok(); ++n)
            welcome.writes.push_back(in.tag());
        frame = welcome;
        break;
    }
    case Kind::Refused: {
        Refused refused;
        refused.reason = static_cast<RefusalReason>(in.number<quint8>());
        refused.version = in.number<quint32>();
        frame = refused;
        break;
    }
    case Kind::Request: {
        Request request;
        request.id = in.number<quint64>();
        if (request.id > kMostRequestId)
            return std::nullopt;
        const auto onlySettle = in.number<quint8>();
        if (onlySettle > 1)
            return std::nullopt;
        request.onlySettle = onlySettle == 1;
        request.code = in.tag();
        request.fields = in.message();
        frame = request;
        break;
    }
    case Kind::Answer: {
        Answer answer;
        answer.id = in.number<quint64>();
        answer.reply = in.reply();
        answer.token = in.bytes();
        frame = answer;
        break;
    }
    case Kind::Settled: {
        Settled settled;
        settled.id = in.number<quint64>();
        const auto outcome = in.number<quint8>();
        if (outcome > static_cast<quint8>(Settlement::Outcome::CannotTell))
            return std::nullopt;
        settled.outcome = static_cast<Settlement::Outcome>(outcome);
        settled.reply = in.reply();
        frame = settled;
        break;
    }
    default: return std::nullopt;
    }
    if (!in.ok() || !in.atEnd())
        return std::nullopt;
    return frame;
}

void AnswerEncoder::addRow(std::string_view idTag, const Message& row) {
    auto group = std::ranges::find(m_groups, idTag, &Group::idTag);
    if (group == m_groups.end())
        group = m_groups.insert(m_groups.end(), Group{.idTag = std::string(idTag)});
    const qsizetype before = group->bytes.size();
    Writer out(std::move(group->bytes));
    out.message(row);
    group->bytes = out.take();
    ++group->rows;
    m_size += group->bytes.size() - before;
}

QByteArray AnswerEncoder::finish(const Answer& answer) {
    Writer out;
    out.reserve(m_size + 64 * (m_groups.size() + 1));
    out.number(static_cast<quint8>(Kind::Answer));
    out.number(answer.id);
    out.reply(answer.reply, static_cast<quint32>(m_groups.size()));
    for (Group& group : m_groups) {
        out.tag(group.idTag);
        out.number(group.rows);
        out.raw(std::exchange(group.bytes, {}));
    }
    out.bytes(answer.token);
    m_groups.clear();
    m_size = 0;
    return out.take();
}

bool sameReply(const Reply& one, const Reply& other) {
    if (one.status != other.status || one.fields != other.fields ||
        one.groups().size() != other.groups().size())
        return false;
    for (qsizetype at = 0; at < one.groups().size(); ++at) {
        const Reply::Group& a = one.groups()[at];
        const Reply::Group& b = other.groups()[at];
        if (a.idTag != b.idTag || a.tags != b.tags || a.rows != b.rows)
            return false;
    }
    return true;
}

} // namespace wire
