#include "booking/AddMedia.h"
#include "booking/MediaRows.h"
#include "clientlib/frmBibSearch.h"
#include "support/media/EngineTest.h"

using testing::ElementsAre;

namespace {

class MediaAdds : public EngineTest {
protected:
    void addById(const QString& text) {
        field.setText(text);
        AddMediaByItemId(form);
    }

    /// Finds a title in the catalogue and operates the item picker that follows.
    void search(
        const QString& title, const std::function<void(QWidget&, Tree&)>& operate,
        const std::function<void()>& expectMore = [] {}) {
        expectDialog<frmBibSearch>([&](frmBibSearch& window) {
            scan(window.txtSearchFor, title);
            doubleClickRow(window.faResults, 1);
        });
        expectDialog("frmMultItems",
                     [&](QWidget& picker) { operate(picker, find<Tree>(picker, "tvwMediaItems")); });
        expectMore();
        SearchMediaForBooking(form);
    }

    Grid& grid = form.media().faMedia;
    TextEdit& field = form.media().txtItemBarcode;
};

TEST_F(MediaAdds, AnItemIsAddedOnceByBarcodeOrId) {
    bookFor("Abbott");
    addItem("31002");
    addById("1002 and so on");
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_THAT(grid.texts(1).sliced(ColumnItemStatus, 5),
                ElementsAre("Not Charged", "Metropolis", "DVD", "Media Center", "2"));
    EXPECT_FALSE(grid.text(1, ColumnCallNumber).isEmpty());
    EXPECT_EQ(fieldsOf([&] { WriteMediaTags(form); }), (Message{{"MTID", library.mediaType("DVD")},
                                                                {"BI", library.bib("Metropolis")},
                                                                {"MI", 501},
                                                                {"IM", 1002}}));
    EXPECT_TRUE(field.isBlank());
    EXPECT_TRUE(form.changed);
}

TEST_F(MediaAdds, ARefusalLeavesTheBookingAndTheEntryAsTheyWere) {
    bookFor("Sato");
    library.booking({.start = testTime(1, 10), .items = {"31004"}});
    // The last of these is an item's id once it has overflowed.
    for (const char* text : {"abc", "999", "4294968297"}) {
        expectMessage("No items in the database correspond to entered Item ID.");
        addById(text);
    }
    expectMessage("No items match entered barcode.");
    addItem("39999");
    expectDialogThen("frmErrorReport", "cmdOK");
    addItem("31004");
    expectMessage(
        "The selected item, The Gold Rush, has an alert status of Damaged\nDo you wish to continue?",
        Answer::No);
    addItem("31017");
    expectMessage(containing("alert status of Missing"), Answer::Yes);
    expectOverride("Cannot book item.  Item Status:  Missing", "cmdCancel");
    addItem("31018");
    expectDialogThen("frmMultBibs", "cmdCancel");
    addById("1019");
    expectOverride("Location of media item not in booking desk's policy.", "cmdCancel");
    addItem("31051");

    EXPECT_TRUE(grid.isEmpty());
    EXPECT_FALSE(form.changed);
    EXPECT_EQ(field.text(), "31051");
}

TEST_F(MediaAdds, AScanAtTheAlertQuestionAnswersNothing) {
    bookFor("Abbott");
    search("Sunrise", [](QWidget& picker, Tree& tree) {
        tree.select(tree.roots().first());
        expectDialog("frmItemAlerts", [](QWidget& alerts) {
            ASSERT_EQ(alerts.focusWidget(), &find(alerts, "vsf"));
            for (const char* barcode : {"31001", "Y31002", "N31003"})
                scan(alerts, barcode);
            alerts.close(); // as Alt+F4 asks
            EXPECT_TRUE(alerts.isVisible());
            press(alerts, Qt::Key_Escape);
        });
        click(picker, "cmdSelect");
        EXPECT_TRUE(picker.isVisible());
        click(picker, "cmdCancel");
    });
    EXPECT_TRUE(grid.isEmpty());
}

TEST_F(MediaAdds, TheOperatorChoosesATitleOrAMediaTypeThatTheCatalogueLeavesOpen) {
    bookFor("Abbott");
    expectChoice("frmMultBibs", "The Great Train Robbery");
    addById("1019");
    expectChoice("frmSelectMediaType", "DVD");
    addItem("31050");
    EXPECT_THAT(columnTexts(grid, ColumnTitle), ElementsAre("The Great Train Robbery", "Commencement 1969"));
    EXPECT_EQ(grid.number(2, ColumnMediaTypeId), library.mediaType("DVD"));
}

TEST_F(MediaAdds, ASharedBarcodeOpensThePickerAndTheLimitEndsTheAdd) {
    bookFor("Sato");
    addItem("31001");
    addItem("31004");
    expectDialog("frmMultItems", [](QWidget& picker) {
        EXPECT_EQ(picker.windowTitle(), "Items matching Barcode 31046");
        EXPECT_FALSE(find(picker, "cmdSelect").isEnabled());
        for (TreeNode* node : find<Tree>(picker, "tvwMediaItems").nodes())
            node->setSelected(node->level() == 2);
        click(picker, "cmdSelect");
    });
    expectOverride("Media item count has exceeded requester's authorized limit of 3.", "cmdCancel");
    addItem("31046");
    EXPECT_EQ(state.MediaCount, 3);
    EXPECT_EQ(field.text(), "31046");
}

TEST_F(MediaAdds, ATitleStandsForAnyCopyAndAlertsOnlyWhenNoCopyIsFreeOfThem) {
    bookFor("Abbott");
    search(
        "Gold Rush",
        [](QWidget& picker, Tree& tree) {
            clickNodeNamed(tree, "Damaged");
            EXPECT_FALSE(find(picker, "cmdView").isEnabled());
            expectDialog("frmItemAlerts", [](QWidget& alerts) {
                EXPECT_THAT(columnTexts(find<Grid>(alerts, "vsf"), 0),
                            ElementsAre("Title:", "Item:", "Status:"));
                click(alerts, "cmdNo");
            });
            click(picker, "cmdSelect");
            clickNodeNamed(tree, "The Gold Rush");
            EXPECT_TRUE(find(picker, "cmdView").isEnabled());
            click(picker, "cmdSelect");
        },
        [] { expectChoice("frmSelectMediaType", "DVD"); });
    EXPECT_THAT(grid.texts(1).sliced(ColumnMfhdId, 2), ElementsAre("0", "0"));

    search("Sunrise", [](QWidget& picker, Tree& tree) {
        tree.select(tree.roots().first());
        expectDialogThen("frmItemAlerts", "cmdNo");
        click(picker, "cmdSelect");
        click(picker, "cmdCancel");
    });
    search(
        "Commencement",
        [](QWidget& picker, Tree& tree) {
            clickNodeNamed(tree, "None");
            click(picker, "cmdSelect");
        },
        [] { expectMessage(containing("Item not eligible for booking.")); });
    EXPECT_EQ(grid.rowCount(), 1);
}

} // namespace
