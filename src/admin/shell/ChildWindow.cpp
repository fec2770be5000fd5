#include "admin/shell/ChildWindow.h"

#include "common/AlignLabels.h"
#include "common/KeepPlace.h"

namespace admin {
namespace {

constexpr double kBannerPoints = 15.75;
constexpr int kBannerPadding = 4;
/// The workspace colour itself is too pale for light text.
constexpr int kBannerDarkness = 220;

} // namespace

ChildWindow::ChildWindow(const QString& name, const QString& title, const QString& frameCaption)
    : Form(name, title), m_frameCaption(frameCaption) {
    lblFormID.setFont(namedFont("Times New Roman", kBannerPoints));
    lblFormID.setMargin(kBannerPadding);
    setBackColor(lblFormID, toColor(SystemColor::Workspace).darker(kBannerDarkness));
    setForeColor(lblFormID, toColor(SystemColor::WindowBackground));

    fra.setTitle(frameCaption);
    cmdEdit.onClick([this] { editRecord(); });
}

void ChildWindow::arrange(QWidget& lists, const LayoutItem& buttons, const LayoutItem& frameContents) {
    m_lists = &lists;
    Column{
        lblFormID,
        Cells{{Grow(lists), buttons}, {Group{fra, frameContents}, {}}},
    }
        .attachTo(this);
    keepPlaceWhenHidden(fra);
    fra.hide();
}

void ChildWindow::watch(RecordGrid& grid) {
    grid.onDoubleClick([this] { cmdEdit.click(); });
    grid.onRowChange([this] { EnableButtons(); });
}

void ChildWindow::openFrame() {
    fra.show();
    EnableButtons();
}

void ChildWindow::closeFrame() {
    fra.hide();
    EnableButtons();
    list().setFocus();
}

void ChildWindow::EnableButtons() {
    m_lists->setEnabled(isBrowsing());
    cmdEdit.setEnabled(isBrowsing() && list().hasCurrentRow());
}

bool ChildWindow::readLists() {
    // Each list keeps its current record, the frame's own lists too.
    const QList<RecordGrid*> grids = findChildren<RecordGrid*>();
    keepingCurrent(grids, [&] {
        for (RecordGrid* grid : grids)
            grid->clearRows();
        m_listsRead = loadLists();
    });
    return m_listsRead;
}

bool ChildWindow::showAsStored(const Settlement& write, bool sentIt) {
    bool read = false;
    {
        const WaitMain wait;
        read = readLists();
        // The open record is not shown on lists that could not be read; the frame keeps what it holds.
        if (read && !isBrowsing())
            showOpenAsStored(write, sentIt);
    }
    EnableButtons();
    return read;
}

void ChildWindow::readListsNotRead() {
    if (!isLoaded() || m_listsRead || !isBrowsing())
        return;
    {
        const WaitMain wait;
        readLists();
    }
    EnableButtons();
}

void ChildWindow::loadEvent() {
    const WaitMain wait;
    AlignLabels(this);
    m_listsRead = loadLists();
    EnableButtons();
}

void ChildWindow::activateEvent() {
    PreviouslyLoaded = true;
}

} // namespace admin
