#include "records/InventoryWindow.h"

#include "clientlib/ServerRequest.h"
#include "common/Commands.h"
#include "core/FormUtilities.h"
#include "core/GridLook.h"
#include "core/InventoryDelete.h"
#include "core/Preferences.h"
#include "core/WaitState.h"
#include "core/Wiring.h"
#include "platform/Boxes.h"
#include "platform/Grid.h"
#include "platform/Help.h"

#include <QPointer>
#include <QTimer>

namespace {

constexpr QSize kStartSize{880, 540};

template <typename Kind>
QList<Kind*> controlsOf(const QWidget& window) {
    QList<Kind*> controls;
    for (QWidget* child : window.findChildren<QWidget*>())
        if (auto* control = dynamic_cast<Kind*>(child))
            controls.append(control);
    return controls;
}

} // namespace

InventoryWindow::InventoryWindow(const Description& description)
    : RecordWindow(QStringLiteral("frm") + description.noun, description.title),
      m_record{.kind = description.kind, .window = objectName()}, m_description(description) {
    setStartSize(kStartSize);
    buildMenus();
    connectCommands();
}

void InventoryWindow::buildMenus() {
    mnuFileCopy.setText(QStringLiteral("Cop&y ") + m_description.noun);
    setMenus({
        mnuFile.add(
            {mnuFileSave, mnuFilePrint, Separator, mnuFileCopy, mnuFileDelete, Separator, mnuFileClose}),
        mnuEdit,
        mnuView,
        mnuTools.add({mnuToolsSearch, mnuToolsOptions}),
        mnuHelp.add({mnuHelpTopics, Separator, mnuHelpAbout}),
    });
    setToolBar(barBooking.add({abSaveAndClose, abSaveAndNew, Separator, mnuFilePrint, mnuFileCopy,
                               mnuFileDelete, Separator, mnuToolsSearch, mnuToolsOptions, abHelp}));
}

void InventoryWindow::connectCommands() {
    mnuFileSave.onClick(this, &InventoryWindow::save);
    cmdSaveDetails.onClick(this, &InventoryWindow::save);
    abSaveAndClose.onClick([this] { save() && unload(); });
    abSaveAndNew.onClick(this, &InventoryWindow::saveAndNew);
    mnuFilePrint.onClick(this, &InventoryWindow::printDetail);
    mnuFileCopy.onClick(this, &InventoryWindow::copyRecord);
    mnuFileDelete.onClick(this, &InventoryWindow::deleteRecord);
    mnuFileClose.onClick([this] { unload(); });
    mnuViewMergeCells.onClick([this] { mergeCells(!mnuViewMergeCells.isChecked()); });
    mnuToolsSearch.onClick([this] { showSearchWindow(m_description.searchArea); });
    mnuToolsOptions.onClick(this, &InventoryWindow::showOptions);
    mnuHelpTopics.onClick(showHelpTopics);
    mnuHelpAbout.onClick(showAbout);
    abHelp.onClick([this] { showHelpTopic(helpContextOf(&tabs)); });
    tabs.onChange(this, &InventoryWindow::visitTab);
}

void InventoryWindow::setPages(std::initializer_list<Page> pages) {
    for (const Page& page : pages) {
        const QString caption = withoutMarks(page.caption);
        const int index = tabs.count();
        m_pages.append({page.helpContext, page.loadsLater});
        tabs.add({{caption, page.content}});

        Action& item = control("mnuView" + caption, page.caption);
        item.onClick([this, index] { ShowTab(index); });
        mnuView.add({item});
    }
    mnuView.add({Separator, mnuViewMergeCells});
    Column{tabs}.attachTo(this);
}

void InventoryWindow::loadEvent() {
    const WaitAll wait;
    m_record.id = opening().id;
    m_record.state = isSaved() ? ShownRecord::Saved : opening().isCopy ? ShownRecord::Copy : ShownRecord::New;
    for (Grid* grid : controlsOf<Grid>(*this))
        applyGridBackColor(*grid);

    fillLists();
    if (m_record.state == ShownRecord::New) {
        presetNew();
        showTitle("(New)");
    } else {
        readRecord();
    }
    m_changed = m_record.state == ShownRecord::Copy;
    m_isDeletable =
        isSaved() && m_record.mayDelete() && !opening().forPrinting &&
        (m_record.kind == KindMaintenance || VerifyDelete(m_record.kind, recordId()) == Status::Ok);
    mergeCells(gPrefMergeCells);
    SetFormSecurity();
    visitTab();
}

std::optional<Reply> InventoryWindow::readStored() const {
    return m_record.ask(m_description.readCode, m_record.request());
}

void InventoryWindow::readRecord() {
    const std::optional<Reply> stored = readStored();
    m_loadFailed = !stored;
    showTitle(stored ? stored->fields.text(m_description.numberTag) : QString());
    if (!stored) {
        if (opening().forPrinting)
            abandonLoad();
        return;
    }
    if (isSaved())
        properties.showAll(stored->fields);
    showRecord(*stored);
}

void InventoryWindow::showAsStored() {
    if (!isSaved() || !isLoaded())
        return;
    if (!m_changed) {
        if (const std::optional<Reply> stored = readStored()) {
            properties.showAll(stored->fields);
            showStored([&] { showRecord(*stored); });
        }
    }
    for (const auto& [helpContext, tab] : m_pages)
        if (tab)
            tab->forget();
    visitTab();
}

void InventoryWindow::showTitle(const QString& number) {
    const QString title = m_description.title;
    setWindowTitle((m_record.state == ShownRecord::Copy ? "Copy of " + title + " " : title) + " - " + number);
}

void InventoryWindow::showStored(const std::function<void()>& change) {
    const bool wasChanged = m_changed;
    change();
    m_changed = wasChanged;
}

bool InventoryWindow::refreshesMainWindow() const {
    return opening().context == OpenContext::MainWindow || opening().context == m_description.nextContext;
}

bool InventoryWindow::canSave() const {
    return !m_loadFailed && m_record.isEditable() && (isSaved() || m_record.mayAdd());
}

void InventoryWindow::SetFormSecurity() {
    const bool isCopy = m_record.state == ShownRecord::Copy;
    enableAll(canSave(), mnuFileSave, cmdSaveDetails, abSaveAndClose, abSaveAndNew);
    mnuFilePrint.setEnabled(!m_loadFailed && (isSaved() || (isCopy && m_record.kind == KindMaintenance)));
    mnuFileCopy.setEnabled(m_record.mayAdd() && (isSaved() || (isCopy && m_record.kind == KindGroup)));
    mnuFileDelete.setEnabled(m_isDeletable);

    // A new maintenance record has both its tabs, and any other only its details.
    const bool hasAllTabs = m_record.state != ShownRecord::New || m_record.kind == KindMaintenance;
    mnuView.setEnabled(hasAllTabs);
    for (int index = 1; index < tabs.count(); ++index) {
        tabs.setTabVisible(index, hasAllTabs);
        // Ctrl+Tab passes over a disabled tab, but not over a hidden one.
        tabs.tabBar()->setTabEnabled(index, hasAllTabs);
        if (RecordTab* tab = m_pages[index].second)
            tab->updateCommands();
    }
}

void InventoryWindow::visitTab() {
    const auto [helpContext, tab] = m_pages.value(tabs.index());
    setHelpContext(*this, helpContext);
    if (tab) {
        const WaitAll wait;
        tab->loadOnce();
    }
}

bool InventoryWindow::isComplete() {
    return !CheckRequiredFields(*this);
}

/// A date that cannot be read would be sent as none, and erase the stored one.
bool InventoryWindow::datesAreWhole() {
    for (DateEdit* edit : controlsOf<DateEdit>(*this)) {
        edit->finishTyping();
        if (!edit->isBlank() && !edit->hasDate()) {
            showWarning('"' + edit->trimmed() + "\" is not a valid date.");
            ShowTab(0);
            edit->setFocus();
            return false;
        }
    }
    return true;
}

bool InventoryWindow::save() {
    finishTypingInFocus();
    if (!canSave() || !isComplete() || !datesAreWhole())
        return false;

    const WaitAll wait;
    if (!beforeSave())
        return false;
    const ShownRecord::State before = m_record.state;
    Message request = isSaved() ? m_record.request() : Message();
    addFields(request);
    const auto reply = m_record.ask(isSaved() ? m_description.updateCode : m_description.createCode, request);
    if (!reply) {
        takeWhenSettled(before);
        return false;
    }
    return takeSaved(reply->fields, before);
}

void InventoryWindow::takeWhenSettled(ShownRecord::State before) {
    // The server may have stored it all the same; once it says so, the clerk is told and the window
    // takes it, so that saving again neither stores it twice nor meets it as a change by someone else.
    // Where the server can no longer say, a saved record's window shows what is stored, and a new one
    // keeps its edits: the clerk was told what to look up.
    gRequest.whenDoneAfterAll(
        this,
        [this, before](const Reply& reply) {
            if (isLoaded() && m_record.state == before)
                takeSaved(reply.fields, before);
        },
        [this, before] {
            if (isLoaded() && m_record.state == before && isSaved()) {
                m_changed = false;
                showAsStored();
                SetFormSecurity();
            }
        });
}

bool InventoryWindow::takeSaved(const Message& fields, ShownRecord::State before) {
    if (isSaved()) {
        properties.showUpdated(fields);
    } else {
        markSaved(fields.number(m_record.idTag()));
        m_record.id = recordId();
        m_record.state = ShownRecord::Saved;
        properties.showCreated(fields);
        // What the tabs of a copy have shown so far was its source's.
        for (const auto& [helpContext, tab] : m_pages)
            if (tab)
                tab->forget();
    }
    showTitle(number());
    m_hasSaved = true;
    m_isDeletable = m_record.mayDelete();
    m_changed = !afterSave(fields, before);
    SetFormSecurity();
    visitTab();
    return !m_changed;
}

void InventoryWindow::saveAndNew() {
    if (save())
        unload();
    if (m_record.mayAdd())
        openNext();
}

void InventoryWindow::openNext() {
    gRecordWindowUsed = true;
    OpenEntityWindow(m_record.kind, kNewRecord, {.context = m_description.nextContext});
}

void InventoryWindow::copyRecord() {
    gRecordWindowUsed = true;
    OpenEntityWindow(m_record.kind, m_record.id, {.isCopy = true});
}

void InventoryWindow::printDetail() {
    const WaitAll wait;
    print();
}

void InventoryWindow::offerToSave(const QString& question, const std::function<bool()>& trySave) {
    showModeless();
    while (askYesNo(question, BoxIcon::Warning) && !trySave()) {
    }
}

bool InventoryWindow::mayClose() {
    finishTypingInFocus();
    if (m_changed && canSave()) {
        offerToSave("Changes will be lost!  Do you wish to SAVE this record before exiting?",
                    [this] { return save(); });
    }
    if (m_hasSaved && !m_changed)
        gRecordWindowUsed = true;
    return true;
}

void InventoryWindow::mergeCells(bool merge) {
    mnuViewMergeCells.setChecked(merge);
    for (Grid* grid : controlsOf<Grid>(*this))
        ApplyMergeCells(*grid, merge);
}

void InventoryWindow::showOptions() {
    const bool merged = gPrefMergeCells;
    ::showOptions();
    if (gPrefMergeCells != merged && m_record.kind != KindMaintenance)
        mergeCells(!mnuViewMergeCells.isChecked());
    SetFormSecurity();
}
