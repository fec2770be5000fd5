#pragma once

#include "core/RecordWindow.h"
#include "core/Wiring.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "records/EditMenu.h"
#include "records/PropertiesTab.h"
#include "records/RecordTab.h"
#include "records/ShownRecord.h"

/// The frame of the room, equipment, group and maintenance windows: menus, toolbar and tabs, and the
/// life of the record from its load through its saves to the question at closing.
class InventoryWindow : public RecordWindow {
public:
    /// What the frame has to know of a kind of record.
    struct Description {
        RecordKind kind;
        const char* noun; ///< As in "frmRoom", "tabRoom" and "Copy Room".
        const char* title;
        Tag numberTag;
        std::string_view readCode, createCode, updateCode;
        SearchArea searchArea;   ///< Where Tools > Search starts.
        OpenContext nextContext; ///< How Save and New opens the next record.
    };

    const ShownRecord& record() const { return m_record; }
    bool isChanged() const { return m_changed; }

    /// File > Save. False when nothing was stored.
    bool save();
    void printDetail() final;
    /// A status, note, barcode or member whose answer was lost was stored: the tabs read the record
    /// again, and the details too where the clerk has changed nothing.
    void showAsStored() override;

    void ShowTab(int index) { tabs.setIndex(index); }

protected:
    /// A tab, with the help topic that F1 opens on it.
    struct Page {
        QString caption;
        LayoutItem content;
        int helpContext = 0;
        RecordTab* loadsLater = nullptr;
    };

    explicit InventoryWindow(const Description& description);

    /// Lays the window out. The Details tab comes first.
    void setPages(std::initializer_list<Page> pages);
    /// Makes every change of these controls a change of the record.
    void watch(auto&... controls) { (controls.onChange(this, &InventoryWindow::markChanged), ...); }
    void markChanged() { m_changed = true; }
    /// Changes fields to what is stored already, which leaves nothing more to save.
    void showStored(const std::function<void()>& change);
    /// The record as the server holds it now; nothing after a refusal, which is shown.
    std::optional<Reply> readStored() const;
    /// Whether the main window's lists follow this window's saves.
    bool refreshesMainWindow() const;

    // What a kind of record adds to the load.
    virtual void fillLists() {}
    virtual void presetNew() = 0;
    /// Shows a stored record, or the source of a copy.
    virtual void showRecord(const Reply& record) = 0;

    // What it adds to a save.
    virtual bool isComplete();
    /// Runs just before the record is sent. False stops the save.
    virtual bool beforeSave() { return true; }
    virtual void addFields(Message& request) const = 0;
    /// The record is stored, and was in state `before`. False leaves the save unfinished.
    virtual bool afterSave(const Message& reply, ShownRecord::State before) = 0;

    /// The number that the caption shows.
    virtual QString number() const = 0;
    /// Enables every command and field by the operator's rights and the record's state.
    virtual void SetFormSecurity();
    virtual void openNext();
    virtual void deleteRecord() = 0;
    virtual void print() = 0;

    void loadEvent() override;
    bool mayClose() override;
    bool previewKey(const QKeyEvent& event) override { return mnuEdit.pasteByKey(event); }

    /// Puts the question until the operator declines or the save succeeds.
    void offerToSave(const QString& question, const std::function<bool()>& trySave);

    ShownRecord m_record;

public:
    Tabs& tabs = control("tab" + objectName().mid(QStringLiteral("frm").size()));
    PropertiesTab& properties = control("properties", m_record.kind);
    Button& cmdSaveDetails = control("cmdSaveDetails", "&Save");

    Action& mnuFileSave =
        control("mnuFileSave", "&Save", ActionOptions{.shortcut = "Ctrl+S", .icon = "document-save"});
    Action& mnuFilePrint =
        control("mnuFilePrint", "&Print", ActionOptions{.shortcut = "Ctrl+P", .icon = "document-print"});
    Action& mnuFileCopy = control("mnuFileCopy", "", ActionOptions{.icon = "edit-copy", .tool = "Copy"});
    Action& mnuFileDelete = control("mnuFileDelete", "&Delete", ActionOptions{.icon = "edit-delete"});
    Action& mnuFileClose = control("mnuFileClose", "&Close");
    EditMenu& mnuEdit = control("mnuEdit", this);
    Menu& mnuView = control("mnuView", "&View");
    Action& mnuViewMergeCells = control("mnuViewMergeCells", "Merge &Cells");
    Action& abSaveAndClose =
        control("abSaveAndClose", "Save and Close", ActionOptions{.icon = "document-save"});
    Action& abSaveAndNew = control("abSaveAndNew", "Save and New", ActionOptions{.icon = "document-save-as"});

private:
    void buildMenus();
    void connectCommands();
    void readRecord();
    bool canSave() const;
    bool datesAreWhole();
    void showTitle(const QString& number);
    /// Lets the window become what a save without an answer stored, once the server says so.
    void takeWhenSettled(ShownRecord::State before);
    /// The window after a save that stored `fields`; false while edits remain unsaved.
    bool takeSaved(const Message& fields, ShownRecord::State before);
    void visitTab();
    void mergeCells(bool merge);
    void saveAndNew();
    void copyRecord();
    void showOptions();

    Menu& mnuFile = control("mnuFile", "&File");
    Menu& mnuTools = control("mnuTools", "&Tools");
    Action& mnuToolsSearch = control("mnuToolsSearch", "&Search", ActionOptions{.icon = "edit-find"});
    Action& mnuToolsOptions =
        control("mnuToolsOptions", "&Options...", ActionOptions{.icon = "configure", .tool = "Set Options"});
    Menu& mnuHelp = control("mnuHelp", "&Help");
    Action& mnuHelpTopics = control("mnuHelpTopics", "&Help Topics");
    Action& mnuHelpAbout = control("mnuHelpAbout", "&About Media Scheduling");
    Action& abHelp = control("abHelp", "Help", ActionOptions{.icon = "help-contents"});
    ToolBar& barBooking = control("barBooking");

    const Description m_description;
    QList<std::pair<int, RecordTab*>> m_pages; ///< Each tab's help topic, and the tab if it loads later.
    bool m_changed = false;
    bool m_hasSaved = false;
    bool m_loadFailed = false;
    bool m_isDeletable = false;
};
