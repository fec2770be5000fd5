#include "support/Printers.h"

#include <QColor>
#include <QDebug>
#include <QRect>

namespace {

void printThroughQt(const auto& value, std::ostream* out) {
    QString text;
    QDebug(&text).nospace() << value;
    *out << text.toStdString();
}

} // namespace

void PrintTo(const QByteArray& value, std::ostream* out) {
    printThroughQt(value, out);
}

void PrintTo(const QColor& value, std::ostream* out) {
    printThroughQt(value, out);
}

void PrintTo(const QDate& value, std::ostream* out) {
    printThroughQt(value, out);
}

void PrintTo(const QDateTime& value, std::ostream* out) {
    printThroughQt(value, out);
}

void PrintTo(const QPoint& value, std::ostream* out) {
    printThroughQt(value, out);
}

void PrintTo(const QRect& value, std::ostream* out) {
    printThroughQt(value, out);
}

void PrintTo(const QSize& value, std::ostream* out) {
    printThroughQt(value, out);
}

void PrintTo(const QTime& value, std::ostream* out) {
    printThroughQt(value, out);
}

void PrintTo(const QVariant& value, std::ostream* out) {
    printThroughQt(value, out);
}

void PrintTo(const Message& message, std::ostream* out) {
    *out << '{';
    for (const Field& field : message.fields())
        *out << ' ' << field.tag << "=\"" << field.value.toStdString() << '"';
    *out << " }";
}
