#include "core/FormUtilities.h"

#include "core/FormPositioner.h"
#include "core/HelpTexts.h"
#include "core/Preferences.h"
#include "platform/Forms.h"
#include "support/media/MediaTest.h"

#include <QFile>
#include <QScreen>

namespace {

using Forms = MediaTest;

struct frmPlaced : Form {
    frmPlaced() : Form("frmPlaced") { setStartSize({320, 220}); }
    void loadEvent() override { positioner.RestorePosition(*this, 300, 200); }

    FormPositioner positioner;
};

QRect placeAtNextOpening() {
    frmPlaced window;
    showWindow(window);
    return {window.pos(), window.size()};
}

TEST_F(Forms, AWindowReturnsToItsOperatorsLastNormalPlace) {
    const QRect place(40, 30, 400, 260);
    {
        frmPlaced window;
        showWindow(window);
        window.move(place.topLeft());
        window.resize(place.size());
        runPending();
        window.showMaximized();
        runPending();
        window.unload();
    }
    EXPECT_EQ(Settings(kMediaSettings, "admin").text("frmPlacedWidth"), "6000");
    EXPECT_EQ(placeAtNextOpening(), place);

    logIn("desk");
    EXPECT_EQ(placeAtNextOpening().size(), QSize(320, 220));
}

TEST_F(Forms, APlaceThatIsOffTheScreenOrTooSmallIsNotUsed) {
    const int screenHeight = toTwips(frame.screen()->virtualSize().height());
    for (const auto& [name, value] : {std::pair{"frmPlacedTop", QString::number(screenHeight - 3900)},
                                      {"frmPlacedWidth", "4485"},
                                      {"frmPlacedLeft", "left"}}) {
        Settings stored(kMediaSettings, "admin");
        for (const auto& [side, twips] :
             {std::pair{"Top", 450}, {"Left", 600}, {"Height", 3900}, {"Width", 6000}})
            stored.setNumber(QString("frmPlaced") + side, twips);
        stored.setText(name, value);
        EXPECT_EQ(placeAtNextOpening().size(), QSize(320, 220)) << name;
    }
}

TEST_F(Forms, MissingRequiredFieldsAreNamed) {
    Form window("frmRecord");
    TextEdit& number = window.control("txtNumber");
    ComboBox& room = window.control("cboRoom");
    Column{number, room}.attachTo(window);
    setRequired(number, "Number");
    setRequired(room, "Room");
    number.setText("  ");
    room.setItems({kNoneText, "M101"});
    room.setIndex(0);

    expectMessage("Missing Required Fields:\n\nNumber\nRoom\n");
    EXPECT_TRUE(CheckRequiredFields(window));
    number.setText("7");
    room.setIndex(1);
    EXPECT_FALSE(CheckRequiredFields(window));
}

TEST(PatronName, LeavesOutWhatIsEmpty) {
    EXPECT_EQ(FormatPatronName({{"PLN", "Abbott"}, {"PFN", "Ann"}, {"PMN", "B"}}), "Abbott, Ann B");
    EXPECT_EQ(FormatPatronName({{"PLN", "Abbott"}, {"PFN", "Ann"}}), "Abbott, Ann ");
    EXPECT_EQ(FormatPatronName({{"PFN", "Ann"}, {"PMN", "B"}}), "Ann B");
}

TEST(HelpText, HasAnIndentedParagraphToEachLine) {
    QFile file(testPath("help.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Media]\nScan an item.\n~Or search, by title.\n[Notes]\nOther\n");
    file.close();
    gHelpIni.Load(file.fileName());
    EXPECT_EQ(GetHelpSectionText("Media"), " Scan an item.\n \tOr search, by title.");
}

} // namespace
