#include "booking/PatronLookup.h"

#include "booking/Chooser.h"
#include "booking/Pickers.h"
#include "booking/SendWaiting.h"
#include "core/FormUtilities.h"
#include "core/Preferences.h"
#include "platform/Boxes.h"
#include "protocol/InventoryCodes.h"
#include "protocol/SearchCodes.h"

namespace {

void reportSearchFailure(Status status, PatronRole role) {
    if (role == PatronRole::Requester)
        showCritical(searchFailureText(status));
    else
        ShowServerError(status, "FIND", role == PatronRole::Staff ? "frmMain" : kEngineName);
}

bool isUsable(const Message& barcode, PatronRole role) {
    return role != PatronRole::Requester || BarcodeStatus{barcode.number("BSI")} == BarcodeStatus::Active;
}

std::optional<int> choosePatron(const Rows& patrons, const QString& barcode, PatronRole role) {
    Choice choice{.windowName = "frmMultPatron",
                  .title = "Multiple Barcode Matches - Select Patron",
                  .subject = Choice::Subject{"Barcode:", "lblBarcodeNum", barcode},
                  .listName = "faPatrons",
                  .columns = {{"Patron Name", 2700}, {"Patron Group", 2100}, {"Barcode Status", 1500}},
                  .selectsFirst = true};
    for (const Message& patron : patrons)
        choice.options.append(
            {{FormatPatronName(patron), patron.text("PGNM"), patron.text("BST")}, isUsable(patron, role)});
    return choose(choice);
}

std::optional<int> chooseBarcode(const Rows& barcodes, const QString& patronName) {
    Choice choice{.windowName = "frmMPBarcode",
                  .title = "Multiple Barcodes for " + patronName + " - Select Barcode",
                  .listName = "faBarcodes",
                  .columns = {{"Barcode", 2100}, {"Barcode Status", 1800}, {"Patron Group", 2100}},
                  .mergesCells = gPrefMergeCells};
    for (const Message& barcode : barcodes)
        choice.options.append({{barcode.text("BNO"), barcode.text("BST"), barcode.text("PGNM")}});
    return choose(choice);
}

PatronResult found(int id, const QString& name, const Message& barcode) {
    return {PatronResult::Found, {id, name, barcode.number("PGID"), barcode.text("PGNM")}};
}

} // namespace

PatronResult findPatronByBarcode(const QString& barcode, PatronRole role) {
    const Status status = sendWaiting("FIND", {{"SRCHTAG", Criterion::Barcode},
                                               {"SRCHVAL", barcode.trimmed()},
                                               {"SRCHFOR", SearchFor::Patrons},
                                               {"SRCHLOC", SearchIn::PatronFile},
                                               {"SRCHOP", ""}});
    if (status != Status::Ok) {
        reportSearchFailure(status, role);
        return {PatronResult::Stopped};
    }
    const Rows patrons = gRequest.Rows("PID");
    if (patrons.isEmpty()) {
        messageBox("No patrons have the entered barcode!");
        return {PatronResult::NoPatron};
    }
    const auto index = patrons.size() == 1 ? 0 : choosePatron(patrons, barcode.trimmed(), role);
    if (!index)
        return {PatronResult::NoPatron};
    const Message& patron = patrons[*index];
    // The server judges the patron, who may have a new card beside the lost one that was scanned.
    if (!isUsable(patron, role)) {
        showInformation(kBarcodeNotActiveText);
        return {PatronResult::NoPatron};
    }
    return found(patron.number("PID"), FormatPatronName(patron), patron);
}

std::optional<IdNameBean> pickPatron() {
    return gPickers.patron ? gPickers.patron() : std::nullopt;
}

PatronResult choosePatronBarcode(const IdNameBean& patron) {
    if (!sendWaitingOrShowError("GPBAR", {{"PID", patron.Id}}))
        return {PatronResult::Stopped};
    const Rows barcodes = gRequest.Rows("BNO");
    const auto index = barcodes.size() == 1 ? 0 : chooseBarcode(barcodes, patron.Name);
    return index ? found(patron.Id, patron.Name, barcodes[*index]) : PatronResult{PatronResult::Stopped};
}

PatronResult pickRequester() {
    const auto patron = pickPatron();
    return patron ? choosePatronBarcode(*patron) : PatronResult{PatronResult::NoPatron};
}
