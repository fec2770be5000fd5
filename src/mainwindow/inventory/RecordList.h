#pragma once

#include "core/InventoryLists.h"
#include "core/RecordOpener.h"
#include "core/View.h"
#include "platform/Forms.h"
#include "platform/Grid.h"
#include "platform/Menus.h"

/// One of the five inventory lists with its New, Edit and Delete commands, as buttons and as a popup.
/// Its view places the controls.
class RecordList {
    Pane& m_owner;
    InventoryListIndex m_list;

public:
    /// `beforeSort` is a further item of the popup.
    RecordList(Pane& owner, InventoryListIndex list, Action* beforeSort = nullptr);

    InventoryListIndex index() const { return m_list; }
    RecordKind kind() const;

    /// Empties the list and lays its columns out anew.
    void reset();
    /// The record that the operator has selected, or 0.
    int selectedId() const { return m_isChosen ? fa.currentNumber() : 0; }
    /// Holds the commands back until the operator selects a row, whichever row is current.
    void awaitChoice();
    /// Also shows no row as selected until then.
    void clearHighlight();
    /// Withholds New even from an operator who may add.
    void allowNew(bool allowed);

    /// Deletes the selected record if the server and the operator agree, and closes its window.
    bool deleteSelected();

    Grid& fa = m_owner.control(indexedName("fa", m_list));
    Button& cmdNewInv = m_owner.control(indexedName("cmdNewInv", m_list), "&New");
    Button& cmdEditInv = m_owner.control(indexedName("cmdEditInv", m_list), "&Edit");
    Button& cmdDeleteInv = m_owner.control(indexedName("cmdDeleteInv", m_list), "&Delete");
    Menu& mnuPopup;

    Event<> onNew;
    Event<> onDelete;
    /// What `selectedId` answers may have changed.
    Event<> onSelection;

private:
    void choose();
    void enableCommands();
    void openCurrent();

    Action& mnuNew = m_owner.control(mnuPopup.objectName() + "New", "New");
    Action& mnuEdit = m_owner.control(mnuPopup.objectName() + "Edit", "Edit");
    Action& mnuDelete = m_owner.control(mnuPopup.objectName() + "Delete", "Delete");
    Menu* m_sortMenu = nullptr;
    bool m_isChosen = false;
};
