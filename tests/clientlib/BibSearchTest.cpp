#include "clientlib/Connected.h"
#include "clientlib/RecordViewer.h"
#include "clientlib/frmBibSearch.h"

namespace {

struct Searching : Connected {
    Searching() { signOn("viewer"); }

    BibSearchResult show(std::function<void(frmBibSearch&)> operate) {
        expectDialog<frmBibSearch>(std::move(operate));
        return search.ShowSearch(request);
    }

    BibSearch search;
};

TEST_F(Searching, ATitleIsChosenByKeyboardAlone) {
    const BibSearchResult result = show([](frmBibSearch& window) {
        scan(window, "metro");
        EXPECT_EQ(window.lblFound.text(), "No records found.");
        EXPECT_FALSE(window.cmdOK.isEnabled());
        scan(window, "metropolis");
        EXPECT_EQ(window.lblFound.text(), "1 record found.");
        press(window, Qt::Key_Return);
    });
    EXPECT_EQ(result, BibSearchResult::Bibliographic);
    EXPECT_THAT(search.selectedRecords(), testing::ElementsAre(101));

    EXPECT_EQ(show([](frmBibSearch& window) {
                  EXPECT_EQ(window.txtSearchFor.text(), "");
                  scan(window, "metropolis");
                  press(window, Qt::Key_Escape);
              }),
              BibSearchResult::Nothing);
    EXPECT_EQ(search.SelectedCount(), 0);
}

TEST_F(Searching, ACallNumberGivesEachHoldingsRecordOnce) {
    const BibSearchResult result = show([](frmBibSearch& window) {
        choose(window.cboSearchBy, "Call Number");
        scan(window.txtSearchFor, "PN1997 .V693");
        EXPECT_EQ(window.faResults.rowCount(), 2);
        window.faResults.selectAll();
        // What is listed decides, not what the next search would be.
        choose(window.cboSearchBy, "Title");
        click(window.cmdOK);
    });
    EXPECT_EQ(result, BibSearchResult::Holdings);
    EXPECT_EQ(search.selectedRecords(), QList{513});
}

TEST_F(Searching, TheOptionsTruncateRetainAndColour) {
    search.AutoTruncate = true;
    search.RetainLastSearch = true;
    search.SuppressedBackColor = Qt::yellow;
    show([](frmBibSearch& window) {
        choose(window.cboSearchBy, "Keyword");
        scan(window.txtSearchFor, "alder coll");
        EXPECT_TRUE(window.faResults.isEmpty());
        choose(window.cboSearchBy, "Author");
        click(window.cmdSearch);
        click(window.cmdCancel);
    });
    show([](frmBibSearch& window) {
        EXPECT_EQ(window.txtSearchFor.text(), "alder coll");
        const Grid& results = window.faResults;
        EXPECT_EQ(results.rowCount(), 3);
        EXPECT_EQ(results.backColor(results.findRowWithData(133)), QColor(Qt::yellow));
        EXPECT_NE(results.backColor(results.findRowWithData(131)), QColor(Qt::yellow));
        click(window.cmdCancel);
    });
}

TEST_F(Searching, TheViewerShowsARecordOrSaysThatItCannot) {
    show([](frmBibSearch& window) {
        scan(window, "nosferatu");
        expectDialog("frmRecordViewer", [](QWidget& viewer) {
            EXPECT_EQ(textOf(viewer, "lblAUTH"), "Murnau, F. W.");
            EXPECT_EQ(find<Grid>(viewer, "faList").text(2, 1), "VHS PN1997 .N674");
            click(viewer, "cmdClose");
        });
        click(window.cmdView);
        click(window.cmdCancel);
    });

    expectMessage(containing("The record cannot be shown."));
    RecordViewer::ShowRecord(9999, CatalogueRecord::Holdings, request);
    EXPECT_EQ(request.GetField("BKV"), "Y");
}

} // namespace
