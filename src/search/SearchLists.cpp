#include "search/SearchLists.h"

#include "clientlib/ServerRequest.h"
#include "core/Categories.h"
#include "core/Login.h"
#include "core/ServerError.h"
#include "core/Staff.h"

namespace {

/// An equipment status that is never offered as a criterion.
constexpr int kUnlistedEquipmentStatus = 7;

QList<IdNameBean> entriesOf(const auto& records) {
    QList<IdNameBean> entries;
    for (const auto& record : records)
        entries.append({record.id, record.name});
    return entries;
}

QList<IdNameBean> fetch(std::string_view code, Tag idTag, Tag nameTag) {
    sendOrShowError(code);
    QList<IdNameBean> entries;
    for (const Message& row : gRequest.Rows(idTag))
        entries.append({row.number(idTag), row.text(nameTag)});
    return entries;
}

} // namespace

SearchLists loadSearchLists() {
    SearchLists lists{
        {SearchList::None, {}},
        {SearchList::EquipmentTypes, entriesOf(gEquipTypes)},
        {SearchList::GroupTypes, entriesOf(gGroupTypes)},
        {SearchList::RoomTypes, entriesOf(gRoomTypes)},
        {SearchList::Locations, entriesOf(gAllLocations)},
        {SearchList::Staff, entriesOf(gStaff)},
        {SearchList::RoomDetails, fetch("GETRDTLTY", "RDI", "RDTY")},
        {SearchList::EquipmentStatuses, fetch("GETEGSTY", "SID", "STY")},
        {SearchList::RoomStatuses, fetch("GETRSTY", "SID", "STY")},
        {SearchList::MaintenanceDetails, fetch("GETMDTY", "MTI", "MTY")},
    };
    lists[SearchList::EquipmentStatuses].removeIf(
        [](const IdNameBean& status) { return status.Id == kUnlistedEquipmentStatus; });
    return lists;
}
