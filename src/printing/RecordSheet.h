#pragma once

#include <QList>
#include <QString>

// What the prints of all records have in common. A sheet is a record as its window shows it at the moment
// of printing, unsaved edits included: every text is a control's.

struct RecordStamps {
    QString createdBy;
    QString updatedBy;
    QString createDate;
    QString updateDate;
    QString createLocation;
    QString updateLocation;
};

struct RecordNote {
    QString type;
    QString text;
};
