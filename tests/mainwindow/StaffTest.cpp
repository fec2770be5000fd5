#include "core/Staff.h"

#include "mainwindow/StaffView.h"
#include "support/Views.h"
#include "support/media/MediaTest.h"
#include "support/media/SystemError.h"

namespace {

using testing::ElementsAre;

class Staff : public MediaTest {
protected:
    int rowOf(const QString& lastName) {
        return faStaff.findRow(0, QString::number(library.patron(lastName)));
    }
    QString activeFlag(const QString& lastName) {
        return faStaff.text(rowOf(lastName), faStaff.columnHeaded("Active?"));
    }

    std::optional<IdNameBean> picked;
    StaffView& view = show<StaffView>(ViewStaff, StaffView::Picker([this] { return picked; }));
    Grid& faStaff = find<Grid>(view, "faStaff");
    TextEdit& txtStaff = find<TextEdit>(view, "txtStaff");
    Button& cmdOK = find<Button>(view, "cmdOK");
};

TEST_F(Staff, APatronIsAddedByBarcodeOrFromTheSearchButOnlyOnce) {
    click(view, "cmdStaffAdd");
    scan(view, "21001");
    click(cmdOK);
    EXPECT_EQ(activeFlag("Abbott"), "Y");
    EXPECT_FALSE(txtStaff.isVisible());

    for (const char* name : {"Chen", "Abbott"}) {
        picked = IdNameBean{library.patron(name), name};
        click(view, "cmdStaffAdd");
        click(view, "cmdStaff");
        find<CheckBox>(view, "chkStaffActive").setChecked(false);
        click(cmdOK);
    }
    EXPECT_EQ(activeFlag("Chen"), "N");
    EXPECT_EQ(activeFlag("Abbott"), "Y");
    EXPECT_EQ(wire.count("ADDOP"), 2);
}

TEST_F(Staff, AnAdditionWhoseAnswerWasLostIsToldAndListedAsSoonAsTheListIsReadAgain) {
    click(view, "cmdStaffAdd");
    scan(view, "21001");
    wire.loseAnswerOnce("ADDOP");
    expectUnansweredWrite("the addition of the patron to the staff", "ADDOP");
    // The list that the view reads next is sent all the same, and learns on its way what was done.
    expectMessage("The patron was added to the staff.");
    click(cmdOK);
    awaitSettlements();
    EXPECT_EQ(activeFlag("Abbott"), "Y");
    EXPECT_EQ(wire.count("ADDOP"), 1);
}

TEST_F(Staff, TypingOverAChosenPatronForgetsThePatron) {
    click(view, "cmdStaffAdd");
    scan(view, "21001");
    press(txtStaff, Qt::Key_F4);
    EXPECT_THAT(calls.patronCounters, ElementsAre(library.patron("Abbott")));

    type(txtStaff, "99999");
    expectMessage("No patrons have the entered barcode!");
    click(view, "cmdStaffCheck");
    EXPECT_FALSE(cmdOK.isEnabled());

    press(txtStaff, Qt::Key_Escape);
    EXPECT_FALSE(txtStaff.isVisible());
    EXPECT_TRUE(faStaff.isEnabled());
}

TEST_F(Staff, ChangesToStaffWithBookingsAreConfirmedAndSentTogether) {
    const auto selectBoth = [&] {
        clickRow(faStaff, rowOf("Jansen"));
        clickRow(faStaff, rowOf("Novak"), Qt::ControlModifier);
    };
    selectBoth();
    click(view, "cmdStaffActivate(0)");
    EXPECT_EQ(activeFlag("Novak"), "Y");
    EXPECT_FALSE(find(view, "cmdStaffDelete").isEnabled());

    selectBoth();
    expectMessage(containing("for deactivation currently have bookings"), Answer::Yes);
    click(view, "cmdStaffActivate(1)");
    EXPECT_EQ(activeFlag("Jansen") + activeFlag("Novak"), "NN");

    selectBoth();
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        expectMessage("Are you sure you wish to delete the selected staff?", Answer::Yes);
        expectMessage(containing("for delete currently have bookings"), answer);
        click(view, "cmdStaffDelete");
    }
    EXPECT_EQ(wire.count("DELOPS"), 1);
    EXPECT_EQ(rowOf("Jansen") + rowOf("Novak"), 0);
    EXPECT_EQ(gStaff.size(), faStaff.rowCount());
}

} // namespace
