#include "protocol/Password.h"

#include <QCryptographicHash>

QString encodePassword(const QString& typed) {
    // Keyboards differ in how they compose accented letters.
    const QByteArray text = "Quorvel password:" + typed.normalized(QString::NormalizationForm_C).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}
