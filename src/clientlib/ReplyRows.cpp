#include "clientlib/ReplyRows.h"

#include "platform/Grid.h"

int addReplyRow(Grid& grid, const Message& row, const QVariant& data) {
    return grid.addTaggedRow([&](const QString& tag) { return row.text(tag.toStdString()); }, data);
}
