// Finding the items that can be booked, and what goes with them.

#include "protocol/InventoryCodes.h"
#include "protocol/ItemLookup.h"
#include "server/booking/BookingDraft.h"
#include "server/booking/BookingStates.h"
#include "server/frame/Routes.h"
#include "server/policy/DeskPolicy.h"

namespace server {
namespace {

/// A row for each title and item. A title without holdings, or holdings without items, have a row too.
int replyItems(Call& call, Sql condition, const auto& parameter) {
    return call.replyRows("BI",
                          std::string(sqlText<R"(
        SELECT b.id BI, ifnull(h.holding_id, 0) MI, ifnull(i.id, 0) IM, b.title TITL, ifnull(t.id, 0) MTID,
               t.name MTY,
               IIF(EXISTS (SELECT 1 FROM booking_item WHERE item_id = i.id AND )",
                                              kLineOut, R"(), ?, ?) "IS"
          FROM bib b
          LEFT JOIN bib_holding h ON h.bib_id = b.id
          LEFT JOIN item i ON i.holding_id = h.holding_id
          LEFT JOIN media_type t ON t.id = i.media_type_id
         WHERE )">) + std::string(condition) +
                              " ORDER BY b.title, b.id, h.holding_id, i.copy_number, i.id",
                          kStatusCharged, kStatusNotCharged, parameter);
}

void findByBarcode(Call& call) {
    const QString barcode = call.text("IB").trimmed();
    // The query starts from the titles, so they are narrowed first.
    constexpr Sql kCarriers = R"(
        b.id IN (SELECT bib_id FROM item JOIN bib_holding USING (holding_id) WHERE barcode = ?3)
        AND i.barcode = ?3)";
    if (barcode.isEmpty() || replyItems(call, kCarriers, barcode) == 0)
        refuse(kNoItemMatches);
}

void listItemsOfRecords(Call& call) {
    for (const int bibId : call.numbers("BI"))
        replyItems(call, "b.id = ?", bibId);
    for (const int holdingId : call.numbers("MI"))
        replyItems(call, "h.holding_id = ?", holdingId);
}

void findHoldingOfItem(Call& call) {
    const auto holdingId = call.db.maybe<int>("SELECT holding_id FROM item WHERE id = ?", call.number("IM"));
    if (!holdingId)
        refuse(kNoItemMatches);
    call.reply.add("MI", *holdingId);
}

void listTitlesOfHolding(Call& call) {
    call.replyRows("BI", R"(
        SELECT id BI, title TITL FROM bib JOIN bib_holding ON bib_id = id
         WHERE holding_id = ? ORDER BY title, id)",
                   call.id("MI", "holding"));
}

/// The alerts are those of the item's statuses that the patron group's settings for its media type name.
void itemDetails(Call& call) {
    const int itemId = call.id("IM", "item");
    call.replyFields(R"(
        SELECT l.name LO, enumeration EN, chronology CH, year YR, copy_number CP, ifnull(t.id, 0) MTYP,
               t.name MDSC
          FROM item i JOIN location l ON l.id = i.location_id LEFT JOIN media_type t ON t.id = i.media_type_id
         WHERE i.id = ?)",
                     itemId);
    const MaterialTerms terms =
        DeskPolicy(call.db, call.desk()).itemTerms(call.reply.fields.number("MTYP"), readPatronGroup(call));
    call.replyRows("AISD", R"(
        SELECT t.name AISD
          FROM item_status s
          JOIN item_status_type t ON t.id = s.status_type_id
          JOIN item_settings_alert a ON a.item_status_type_id = t.id
         WHERE s.item_id = ? AND a.item_settings_id = ? ORDER BY t.priority)",
                   itemId, terms.settingsId);
}

void holdingDetails(Call& call) {
    call.replyRows("MI", R"(
        SELECT h.id MI, call_number CN, l.name LO
          FROM holding h JOIN location l ON l.id = h.location_id WHERE h.id = ?)",
                   call.number("MI"));
}

void listMediaTypes(Call& call) {
    call.replyRows("MTID", "SELECT id MTID, name MTY FROM media_type ORDER BY name");
}

/// The equipment types that play a media type and that the patron group may book, the preferred first.
void listPlayers(Call& call) {
    const int mediaTypeId = call.id("MTID", "media_type");
    const int patronGroupId = readPatronGroup(call);
    const DeskPolicy policy(call.db, call.desk());
    Rows players = call.db.all(R"(
        SELECT t.id ETI, t.name ETY FROM media_type_equipment JOIN equipment_type t ON t.id = equipment_type_id
         WHERE policy_group_id = ? AND media_type_id = ? ORDER BY rank)",
                               policy.groupId, mediaTypeId);
    players.removeIf([&](const Message& player) {
        return !policy.equipmentTerms(player.number("ETI"), patronGroupId).canBook();
    });
    call.replyFields("SELECT name MTY FROM media_type WHERE id = ?", mediaTypeId);
    call.replyRows("ETI", players);
}

} // namespace

void addMediaLookupRoutes(Routes& routes) {
    routes.read("GBBIB", findByBarcode);
    routes.read("GBHI", listItemsOfRecords);
    routes.read("GMIID", findHoldingOfItem);
    routes.read("GBBMID", listTitlesOfHolding);
    routes.read("GID", itemDetails);
    routes.read("GMD", holdingDetails);
    routes.read("GMTYP", listMediaTypes);
    routes.read("ITMEQS", listPlayers);
}

} // namespace server
