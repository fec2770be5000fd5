#pragma once

#include "monitor/MonitorView.h"
#include "monitor/PeriodPane.h"

/// The equipment, or the items, that staff must fetch for a period. It is built only when asked for.
class PickUpListView : public MonitorView {
public:
    /// ViewEquipmentPickList or ViewItemPickList.
    explicit PickUpListView(ViewNumber view);

    void shown() override;
    void focusInput() override { fraPeriod.focusInput(); }

private:
    void GetPickUpList();
    void offerGenericAssignments(const PickUpPeriod& period);
    void fetchList(const PickUpPeriod& period);

    QString cell(const Message& row, const QString& tag) const override;
    void nothingFetched(Status status) override;
    void completeRows() override;
    PrintOffer prints() const override { return {.listing = !faDaemon.isEmpty()}; }
    QString printSubject() const override { return m_periodText; }

    const bool m_listsItems;
    PeriodPane& fraPeriod;
    Button& cmdGetLists = control(m_listsItems ? "cmdGetItemLists" : "cmdGetEqpLists", "Get List");
    /// Of the list in the grid, whatever the boxes have been changed to since.
    QString m_periodText;
};
