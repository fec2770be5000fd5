#pragma once

#include "protocol/Message.h"

#include <QString>

/// A booking as a desk window knows it: the id that the server keeps, and the confirmation number by
/// which the clerk knows it.
struct NamedBooking {
    int id = 0;
    /// Empty where the window does not show it.
    QString number;

    /// The fields that name it in a write. The number rides along for the clerk's words, should the
    /// answer be lost ("the charge of booking 100085 may have been done"); the server reads the id alone.
    Message fields() const {
        Message fields{{"BOOKID", id}};
        if (!number.isEmpty())
            fields.add("CNUM", number);
        return fields;
    }
};
