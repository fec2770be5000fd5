#include "desk/DischargeAlerts.h"

#include "core/Preferences.h"
#include "desk/DeskRequests.h"
#include "platform/Grid.h"
#include "protocol/BookingCodes.h"

namespace {

constexpr bool kBothKinds[] = {true, false};

std::string catalogueCode(bool isEquipment) {
    return isEquipment ? "GETEGSTY" : "GETISTY";
}

QString settingOf(bool isEquipment) {
    return isEquipment ? "DischargeAlertEquip" : "DischargeAlertItem";
}

} // namespace

std::vector<Transaction> DischargeAlerts::catalogueReads() {
    std::vector<Transaction> reads;
    for (const bool isEquipment : kBothKinds)
        reads.push_back({catalogueCode(isEquipment)});
    return reads;
}

void DischargeAlerts::loadCatalogue() {
    for (const bool isEquipment : kBothKinds) {
        if (!sendOrReport(catalogueCode(isEquipment), {}, "DischargeAlerts"))
            continue;
        QList<IdNameBean>& catalogue = of(isEquipment).catalogue;
        catalogue.clear();
        for (const Message& status : gRequest.Rows("SID"))
            catalogue << NewIdNameBean(status.number("SID"), status.text("STY"));
    }
    LoadSettings();
}

void DischargeAlerts::LoadSettings() {
    const Settings stored = preferenceSettings();
    for (const bool isEquipment : kBothKinds) {
        of(isEquipment).chosen.clear();
        AddSelected(stored.text(settingOf(isEquipment)).split('|'), isEquipment);
    }
}

void DischargeAlerts::SaveSettings() const {
    Settings stored = preferenceSettings();
    for (const bool isEquipment : kBothKinds) {
        QStringList keys;
        for (const IdNameBean& status : of(isEquipment).chosen)
            keys << status.Key();
        stored.setText(settingOf(isEquipment), keys.join('|'));
    }
}

void DischargeAlerts::FillOptionsGrid(Grid& grid, bool isEquipment, bool showChosen) const {
    const auto& [catalogue, chosen] = of(isEquipment);
    grid.clearRows();
    for (const IdNameBean& status : showChosen ? chosen : catalogue)
        if (showChosen || !chosen.contains(status))
            grid.addRow({status.Name}, status.Key());
    if (!grid.isEmpty())
        grid.setCurrentRow(1);
}

void DischargeAlerts::AddSelected(const QStringList& keys, bool isEquipment) {
    auto& [catalogue, chosen] = of(isEquipment);
    for (const QString& key : keys) {
        const auto status = std::ranges::find(catalogue, key.toInt(), &IdNameBean::Id);
        if (status != catalogue.end() && !chosen.contains(*status))
            chosen << *status;
    }
}

void DischargeAlerts::RemoveSelected(const QStringList& keys, bool isEquipment) {
    of(isEquipment).chosen.removeIf([&](const IdNameBean& status) { return keys.contains(status.Key()); });
}

QStringList DischargeAlerts::alertsFor(const QList<Message>& returnedLines) const {
    QStringList alerts;
    for (const Message& line : returnedLines) {
        const bool isEquipment = static_cast<ResourceKind>(line.number("KIND")) == ResourceKind::Equipment;
        const QStringList carried = line.texts("SID");
        QStringList names;
        for (const IdNameBean& status : of(isEquipment).chosen)
            if (carried.contains(status.Key()))
                names << status.Name;
        if (!names.isEmpty())
            alerts << line.text("DESC") + ": " + names.join(", ");
    }
    return alerts;
}
