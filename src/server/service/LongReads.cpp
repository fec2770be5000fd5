#include "server/service/LongReads.h"

#include <QCryptographicHash>

namespace server {
namespace {

/// A few pages of a busy day's searches; beyond, it starts afresh.
constexpr qsizetype kMostKept = 256;

} // namespace

QByteArray LongReads::keyOf(const std::string& code, const Message& fields) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::fromStdString(code));
    // Each with its length, so that no two requests read alike.
    const auto add = [&](const QByteArray& bytes) {
        hash.addData(QByteArray::number(bytes.size()) + ':');
        hash.addData(bytes);
    };
    for (const Field& field : fields.fields()) {
        add(QByteArray::fromStdString(field.tag));
        add(field.value.toUtf8());
    }
    return hash.result();
}

bool LongReads::contains(const std::string& code, const Message& fields) const {
    const QByteArray key = keyOf(code, fields);
    const std::lock_guard lock(m_mutex);
    return m_keys.contains(key);
}

void LongReads::add(const std::string& code, const Message& fields) {
    const QByteArray key = keyOf(code, fields);
    const std::lock_guard lock(m_mutex);
    if (m_keys.size() >= kMostKept)
        m_keys.clear();
    m_keys.insert(key);
}

} // namespace server
