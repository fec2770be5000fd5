#pragma once

#include "bookingwindows/BookingEditor.h"

/// The booking wizard: makes a new booking a page at a time, and checks each page as it is left.
class frmBookWiz : public BookingEditor {
public:
    enum Page { PageRequester, PageSchedule, PageMedia, PageRoom, PageEquipment, PageNotes };

    frmBookWiz();

    Page page() const { return static_cast<Page>(fraTab.index()); }

    Button& cmdPrevious = control("cmdPrevious", "< Back");
    Button& cmdNext = control("cmdNext", "Next >");
    Button& cmdCancel = control("cmdCancel", "&Cancel");

private:
    void loadEvent() override;
    bool mayClose() override;
    bool previewKey(const QKeyEvent& key) override;
    void followPages() override;
    void takeSettledSave(const Rows& saved) override;

    LayoutItem layOutSteps();
    void showPage(Page page);
    QWidget& firstControl(Page page) const;
    /// What leaving the page reads, which may be asked ahead.
    std::vector<Transaction> leavingReads();
    bool mayLeavePage();
    void goForward();
    void finish();

    QList<Label*> m_steps;
    /// What a save that had no answer turned out to have made.
    Rows m_settledSave;

    Pages& fraTab = control("fraTab");
    Paragraph& txtScheduleHelp = control("txtHelp(0)");
    Paragraph& txtNotesHelp = control("txtHelp(1)");
    Paragraph& txtMediaHelp = control("txtHelp(2)");
    Paragraph& txtRequesterHelp = control("txtHelp(3)");
};
