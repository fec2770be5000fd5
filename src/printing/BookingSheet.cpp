#include "printing/BookingSheet.h"

#include "booking/BookingForm.h"
#include "booking/EquipmentTrees.h"

namespace {

void readPatrons(BookingSheet& sheet, const PatronControls& patrons) {
    sheet.isAdministrative = patrons.chkAdminBooking.isChecked();
    sheet.requester = patrons.txtRequester.text();
    sheet.pickupPatron = patrons.txtOnBehalfOf.text();
    sheet.patronGroup = patrons.txtPatronGroup.text();
}

void readSchedule(BookingSheet& sheet, const ScheduleControls& schedule) {
    sheet.needDate = schedule.fpdNeedDate.text();
    sheet.finishDate = schedule.fpdFinishDate.text();
    sheet.needTime = schedule.txtNeedTime.text();
    sheet.finishTime = schedule.txtFinishTime.text();
    sheet.ranges =
        schedule.faDatesTimes.table({ColumnNeedDate, ColumnFinishDate, ColumnNeedTime, ColumnFinishTime})
            .rows;
}

void readItems(BookingSheet& sheet, const Grid& items) {
    for (const int row : items.rows())
        sheet.items.append({.title = items.text(row, ColumnTitle),
                            .status = items.text(row, ColumnItemStatus),
                            .location = items.text(row, ColumnItemLocation),
                            .mediaType = items.text(row, ColumnMediaType),
                            .callNumber = items.text(row, ColumnCallNumber),
                            .enumeration = items.text(row, ColumnEnumeration),
                            .chronology = items.text(row, ColumnChronology),
                            .year = items.text(row, ColumnYear),
                            .copyNumber = items.number(row, ColumnCopyNumber)});
}

void readRoom(BookingSheet& sheet, const RoomControls& rooms) {
    if (rooms.optRoom.index() < 0)
        return;
    sheet.roomOption = rooms.option();
    if (sheet.roomOption == RoomOption::PickUp) {
        sheet.room = rooms.cboPickupLocation.text();
        return;
    }
    const RoomGroup& group = rooms.group(rooms.option());
    sheet.room = group.txtGenericRoom.text().isEmpty() ? group.cboRooms.text() : group.txtGenericRoom.text();
}

QList<QStringList> piecesUnder(const TreeNode& root) {
    QList<QStringList> pieces;
    for (const TreeNode* piece : root.children())
        pieces.append(QStringList{piece->text(0), piece->text(1), piece->text(2)});
    return pieces;
}

void readEquipment(BookingSheet& sheet, const EquipmentControls& trees) {
    for (const TreeColumn& column : trees.tvwOtherEquipment.levelColumns(1).mid(0, 3))
        sheet.pieceCaptions << column.caption;
    sheet.inRoomEquipment = piecesUnder(*trees.tvwOtherEquipment.node(kInRoomRoot));
    sheet.specificEquipment = piecesUnder(*trees.tvwOtherEquipment.node(kSpecificRoot));

    for (const TreeNode* mediaType : trees.tvwEquipment.node(kMediaTypesRoot)->children()) {
        QStringList chosen;
        for (const TreeNode* offer : mediaType->children())
            if (offer->image() == ImageChosen)
                chosen << offer->text();
        if (!chosen.isEmpty())
            sheet.mediaTypes.append({mediaType->text(), chosen});
    }
    for (const TreeNode* type : trees.tvwEquipment.node(kRequestedTypesRoot)->children())
        sheet.requestedTypes << type->text();
}

} // namespace

BookingSheet bookingSheetOf(BookingForm& form) {
    BookingSheet sheet{.bookingId = form.state.BookingId, .requesterId = form.state.RequesterId};
    readPatrons(sheet, form.patrons());
    readSchedule(sheet, form.schedule());
    readItems(sheet, form.media().faMedia);
    readRoom(sheet, form.rooms());
    readEquipment(sheet, form.equipment());
    return sheet;
}
