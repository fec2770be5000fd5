#pragma once

#include <QString>

class Message;

/// One note on a patron.
struct PatronNote {
    /// From a row of "PATNOTES".
    static PatronNote LoadFromResponse(const Message& row);

    /// The date, " by " and the operator.
    QString lastModified() const { return date + " by " + operatorId; }

    int id = 0;
    QString typeDescription;
    QString text;
    QString date;
    QString operatorId;
};
