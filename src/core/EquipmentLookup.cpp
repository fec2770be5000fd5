#include "core/EquipmentLookup.h"

#include "clientlib/ServerRequest.h"
#include "core/Preferences.h"
#include "core/ServerError.h"
#include "core/WaitState.h"
#include "core/frmMultBarOrNo.h"

namespace {

QList<EquipmentMatch> fetchMatches(LookupKind kind, const QString& text, LookupPurpose purpose) {
    const bool byBarcode = kind == LookupKind::Barcode;
    gRequest.SetField("EPT", purpose);
    gRequest.SetField("BARORNO", byBarcode ? "0" : "1");
    gRequest.SetField(byBarcode ? "BNO" : "ENO", text);
    if (!sendOrShowError("GETIBYB"))
        return {};

    QList<EquipmentMatch> matches;
    for (const Message& row : gRequest.Rows("EID"))
        matches.append({row.number("EID"), row.text("ENO"), row.text("BNO"), row.text("STY"), row.text("ETY"),
                        row.flag("EIU"), row.number("RID")});
    return matches;
}

} // namespace

LookupKind preferredLookup() {
    return gPrefBarcodes ? LookupKind::Barcode : LookupKind::Number;
}

LookupResult FindEquipment(LookupKind kind, const QString& text, LookupPurpose purpose) {
    const QList<EquipmentMatch> matches = fetchMatches(kind, text, purpose);
    const int count = matches.isEmpty() ? 0 : gRequest.GetFieldLong("SRCHCNT");
    if (count == 0) {
        showWarning(kind == LookupKind::Barcode ? "Barcode Not Found!" : "Equipment Number Not Found!");
        return {LookupResult::NotFound};
    }
    if (count == 1)
        return {LookupResult::Found, matches.first()};

    frmMultBarOrNo chooser(kind, matches);
    if (!chooser.showModal())
        return {LookupResult::Cancelled};
    return {LookupResult::Found, chooser.chosen()};
}

std::optional<EquipmentMatch> askForMaintenanceEquipment() {
    const QString prompt = gPrefBarcodes ? "Enter an Equipment Barcode." : "Enter an Equipment Number.";
    LookupResult result;
    while (result.outcome == LookupResult::NotFound) {
        EndWaitAll();
        const QString answer = inputBox(prompt, "New Maintenance Record Setup");
        if (answer.isEmpty())
            return {};
        const WaitAll wait;
        result = FindEquipment(preferredLookup(), answer, LookupPurpose::Maintenance);
    }
    return result ? std::optional(result.match) : std::nullopt;
}
