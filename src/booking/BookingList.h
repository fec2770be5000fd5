#pragma once

#include "platform/GridColumn.h"

#include <QVariant>

class Grid;
class Message;

// How every list shows a booking. A column's tag says what fills it:
//
//     "STIME", "ETIME"                the start or the end, as a date
//     "STIME2", "ETIME2"              the same, as a time
//     "Start Time24", "End Time24"    the same, as the hidden key that sorts the times
//     "REQ"                           the requester, or "Administrative"
//     "TITL"                          the title, or a remark when "ICNT" counts none or several
//     any other                       the reply's field as it is

/// The requester's name, or "Administrative" for a booking that has none.
QString requesterCell(const QString& name);

/// The text of the cell with that tag, for a booking of a reply.
QString bookingCell(const Message& booking, const QString& tag);

/// Appends the booking to the grid and answers the row's number.
int addBookingRow(Grid& grid, const Message& booking, const QVariant& data = {});

/// "Requester" to "Item Count": the columns that follow a booking's dates and times.
GridColumns bookingDetailColumns();
