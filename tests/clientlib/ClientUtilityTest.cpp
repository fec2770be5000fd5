#include "clientlib/ClientUtility.h"

#include "clientlib/CommonDialog.h"
#include "clientlib/SessionContext.h"
#include "platform/Settings.h"
#include "platform/ValueEdits.h"
#include "support/Files.h"
#include "support/Testing.h"

#include <QColorDialog>
#include <QFileDialog>

namespace {

TEST(ClientUtility, DatesAndTimesTravelBetweenEditsAndServerText) {
    DateEdit date;
    TimeEdit time;
    // An hour that the clocks skip in much of America.
    const QString text = "2025-03-09 02:30:00";
    gUtility.ServerDateToControl(text, &date);
    time.setTime({2, 30});
    EXPECT_EQ(date.text(), gUtility.FormatDate(text));
    EXPECT_EQ(time.text(), gUtility.FormatTime(text));
    EXPECT_EQ(gUtility.ControlsToServerDateTime(&date, &time), text);
    EXPECT_EQ(gUtility.ControlsToServerDateTime(&date), "2025-03-09");

    time.clear();
    EXPECT_EQ(gUtility.ControlsToServerDateTime(&date, &time), "2025-03-09 00:00:00");
    gUtility.ServerDateToControl("rubbish", &date);
    EXPECT_EQ(gUtility.ControlsToServerDateTime(&date, &time), "");
}

TEST(ClientUtility, AWebSiteIsOpenedAtTheAddressThatIsSet) {
    SessionContext::settings().setText("SupportPage", "https://help.example.org/media");
    expectMessage(containing("No web address is set"));
    gUtility.OpenWebSite(WebSite::Home);
    // Tests have no desktop, and so no browser.
    expectMessage("No web browser could be started for https://help.example.org/media.");
    gUtility.OpenWebSite(WebSite::Support);
}

TEST(CommonDialog, ChoicesAreAnsweredAndCancellingForgetsThem) {
    CommonDialog dialog{.Flags = CommonDialog::FileMustExist, .Filter = "Images (*.gif;*.jpg)|*.gif;*.jpg"};
    const QString picture = writeFile(testPath("oak.jpg"), "");
    expectDialog<QFileDialog>([&](QFileDialog& chooser) {
        EXPECT_EQ(chooser.nameFilters(), QStringList{"Images (*.gif *.jpg)"});
        find<QLineEdit>(chooser, "fileNameEdit").setText(picture);
        static_cast<QDialog&>(chooser).accept();
    });
    dialog.ShowOpen(nullptr);
    EXPECT_EQ(dialog.FileName, picture);

    expectDialog<QColorDialog>([](QColorDialog& chooser) {
        chooser.setCurrentColor(QColor(0x11, 0x22, 0x33));
        chooser.accept();
    });
    dialog.ShowColor(nullptr);
    EXPECT_EQ(dialog.Color, 0x332211);

    expectDialog<QFileDialog>(&QDialog::reject);
    dialog.ShowOpen(nullptr);
    expectDialog<QColorDialog>(&QDialog::reject);
    dialog.ShowColor(nullptr);
    EXPECT_EQ(dialog.FileName, "");
    EXPECT_EQ(dialog.Color, CommonDialog::kNoColor);
}

} // namespace
