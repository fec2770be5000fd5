#pragma once

#include "admin/policy/CalendarTable.h"
#include "admin/policy/GroupDialog.h"

namespace admin {

/// The calendars of a policy group, for deliveries, for pickups and for rooms.
class frmPolicyCalendar : public GroupDialog {
public:
    frmPolicyCalendar();

    Tabs& tabMatrix = control("tabMatrix");
    /// Every tab lists every calendar, in one order.
    RecordGrid& vsf(int tab) const { return *m_pages.at(tab).grid; }

private:
    struct Page {
        RecordGrid* grid;
        CalendarTable calendars;
    };

    void loadGroup() override;
    bool readGroup() override;
    bool showAssigned(int tab);
    void ToggleCalendar(int tab, int row);
    void setAssigned(int tab, int row, bool assigned);

    std::vector<Page> m_pages;
};

} // namespace admin
