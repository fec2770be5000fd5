#pragma once

#include "core/IdNameBean.h"
#include "protocol/Transport.h"

#include <QList>
#include <QStringList>

class Grid;
class Message;

/// The statuses of equipment and of items about which a discharge warns the operator.
class DischargeAlerts {
public:
    /// Fetches the statuses that there are, and then loads the settings. It needs an operator.
    void loadCatalogue();
    /// What `loadCatalogue` reads, which may be asked ahead.
    static std::vector<Transaction> catalogueReads();

    /// Reads the chosen statuses from the preferences, in their order. An unknown one is left out.
    void LoadSettings();
    void SaveSettings() const;

    /// Lists the chosen statuses, or the others, by name in column 0 with the id as text in the row's data,
    /// and selects the first.
    void FillOptionsGrid(Grid& grid, bool isEquipment, bool showChosen) const;

    /// The keys are ids as text. The change holds at once; only SaveSettings stores it.
    void AddSelected(const QStringList& keys, bool isEquipment);
    void RemoveSelected(const QStringList& keys, bool isEquipment);

    /// A line of text for each of a discharge's "LINE" rows that has a chosen status.
    QStringList alertsFor(const QList<Message>& returnedLines) const;

private:
    struct Statuses {
        QList<IdNameBean> catalogue;
        QList<IdNameBean> chosen;
    };

    Statuses& of(bool isEquipment) { return isEquipment ? m_equipment : m_items; }
    const Statuses& of(bool isEquipment) const { return isEquipment ? m_equipment : m_items; }

    Statuses m_equipment;
    Statuses m_items;
};

inline DischargeAlerts gDischargeAlerts;
