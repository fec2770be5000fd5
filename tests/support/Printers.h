#pragma once

#include "protocol/Message.h"
#include "protocol/Status.h"

#include <QDateTime>
#include <QVariant>

#include <ostream>

// How values read in the message of a failed expectation.

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(Status status, std::ostream* out) {
    *out << "status " << toNumber(status);
}

class QColor;
class QPoint;
class QRect;
class QSize;

void PrintTo(const QByteArray& value, std::ostream* out);
void PrintTo(const QColor& value, std::ostream* out);
void PrintTo(const QDate& value, std::ostream* out);
void PrintTo(const QDateTime& value, std::ostream* out);
void PrintTo(const QPoint& value, std::ostream* out);
void PrintTo(const QRect& value, std::ostream* out);
void PrintTo(const QSize& value, std::ostream* out);
void PrintTo(const QTime& value, std::ostream* out);
void PrintTo(const QVariant& value, std::ostream* out);
void PrintTo(const Message& message, std::ostream* out);
