#include "WindowTest.h"

#include <QTest>

// A clerk who watches the items and not the screen scans on while a question is up. The scan must not
// answer it, wherever the focus was; a letter typed alone still does.

namespace {

using ScansAtQuestions = WindowTest;

/// Scans what might answer the question, short barcodes among them, then tries its close box and Esc, and
/// then answers by typing.
void scanThenAnswer(QWidget& box, Qt::Key answer) {
    for (const char* barcode : {"N31001", "Y31002", "31003", "n3", "7"})
        scan(box, barcode);
    press(box, Qt::Key_Escape);
    box.close(); // as Alt+F4 asks
    EXPECT_TRUE(box.isVisible());
    press(box, answer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
}

TEST_F(ScansAtQuestions, TheClosingQuestionKeepsTheEditsWhenTheFocusIsInAReadOnlyField) {
    frmBooking& window = open();
    enterRange(window, testTime(1, 9), testTime(1, 11));
    scanItem(window, "31001");
    click(*window.menus.mnuViewTab[frmBooking::TabSchedule]);
    TextEdit& requester = window.requesterPage.txtRequester;
    scan(requester, "21001");
    ASSERT_EQ(window.focusWidget(), &requester);
    ASSERT_TRUE(requester.isReadOnly());
    const QString patron = requester.text();
    const int before = bookingCount();

    expectDialog("messageBox", [&](QWidget& box) {
        EXPECT_EQ(static_cast<QMessageBox&>(box).text(), kSaveQuestion);
        scanThenAnswer(box, Qt::Key_Y);
    });
    clickCloseBox(window);
    EXPECT_FALSE(window.isLoaded());
    ASSERT_EQ(bookingCount(), before + 1);

    frmBooking& saved = open(library.db().one<int>("SELECT max(id) FROM booking"));
    EXPECT_EQ(saved.requesterPage.txtRequester.text(), patron);
    EXPECT_THAT(columnTexts(saved.mediaPage.faMedia, ColumnItemId), testing::ElementsAre("1001"));
}

TEST_F(ScansAtQuestions, TheWizardsCancelQuestionLeavesTheBookingInProgress) {
    frmBookWiz& wizard = openWizard();
    scan(wizard, "21001");
    TextEdit& requester = wizard.requesterPage.txtRequester;
    ASSERT_EQ(wizard.focusWidget(), &requester);
    ASSERT_TRUE(requester.isReadOnly());
    const QString patron = requester.text();

    expectDialog("messageBox", [&](QWidget& box) {
        EXPECT_EQ(static_cast<QMessageBox&>(box).text(), "Booking Wizard in progress!  Cancel this booking?");
        scanThenAnswer(box, Qt::Key_N);
    });
    clickCloseBox(wizard);
    EXPECT_TRUE(wizard.isLoaded());
    EXPECT_EQ(requester.text(), patron);
    EXPECT_NE(wizard.state.RequesterId, 0);
    EXPECT_TRUE(wizard.cmdNext.isEnabled());

    expectMessage("Booking Wizard in progress!  Cancel this booking?", Answer::Yes);
    clickCloseBox(wizard);
    EXPECT_FALSE(wizard.isLoaded());
}

TEST_F(ScansAtQuestions, TheRequestersOverrideWaitsForTheClerkWhileTheNextScanArrives) {
    frmBooking& window = open();
    TextEdit& requester = window.requesterPage.txtRequester;
    expectDialog("frmOverride", [&](QWidget& box) {
        ASSERT_TRUE(requester.isReadOnly());
        for (const char* barcode : {"31001", "n3"})
            scan(box, barcode);
        EXPECT_TRUE(box.isVisible());
        click(box, "cmdOverride");
    });
    scan(requester, "21036");
    EXPECT_EQ(window.state.RequesterId, library.patron("Ellis"));
    EXPECT_EQ(window.focusWidget(), &requester);
}

TEST_F(ScansAtQuestions, AScanAtAnItemsAlertGoesIntoTheBarcodeFieldOnceTheAlertIsAnswered) {
    frmBooking& window = open();
    scan(window, "21001");
    expectDialog("messageBox", [&](QWidget& box) {
        EXPECT_THAT(static_cast<QMessageBox&>(box).text().toStdString(),
                    testing::HasSubstr("has an alert status of Damaged"));
        scan(box, "31001");
        EXPECT_TRUE(box.isVisible());
        press(box, Qt::Key_Y);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
    });
    scanItem(window, "31017");
    const Grid& items = window.mediaPage.faMedia;
    EXPECT_TRUE(QTest::qWaitFor([&] { return columnTexts(items, ColumnItemId).size() == 2; }));
    EXPECT_THAT(columnTexts(items, ColumnItemId), testing::ElementsAre("1017", "1001"));
    EXPECT_EQ(window.focusWidget(), &window.mediaPage.txtItemBarcode);
}

} // namespace
