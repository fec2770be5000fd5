#include "booking/frmPickEquip.h"

#include "booking/AddEquipment.h"
#include "booking/BookingForm.h"
#include "booking/BookingHelp.h"
#include "booking/BookingTimes.h"
#include "booking/Pickers.h"
#include "booking/SendWaiting.h"
#include "clientlib/ReplyRows.h"
#include "core/GridLook.h"

namespace {

/// The columns of the chosen list. The available list begins with the same two.
enum ListColumn { ListId, ListNumber, ListType, ListStatus };

GridColumns availableColumns(bool ofGroups) {
    GridColumns columns{{"ID", kHiddenColumn, "EID"},
                        gPrefBarcodes ? GridColumn{"Barcode", 1350, "BNO"}
                                      : GridColumn{"Number", 1350, "ENO"},
                        {"Location", 1650, "LNA"},
                        {"Room", 2400, "RNM"}};
    if (ofGroups)
        return columns + GridColumns{{"Status", 1500, "STY"}, {"Notes", kUnsizedColumn, "MNC"}};
    return columns + GridColumns{{"Manufacturer", 1500, "EMA"},
                                 {"Model", 1200, "EMO"},
                                 {"Status", 1500, "STY"},
                                 {"Format", 900, "EFO"}};
}

std::string_view listingCode(bool ofGroups, bool availableOnly) {
    if (ofGroups)
        return availableOnly ? "GETAVGITM" : "GETGITM";
    return availableOnly ? "GETAVNGRPE" : "GETNGRPE";
}

void refresh(Grid& list) {
    AutoSizeGrid(list);
    list.sort(list.columnsFrom(0), Qt::AscendingOrder, Compare::AsText);
    ApplyMergeCells(list, gPrefMergeCells);
    list.setCurrentRow(0);
}

} // namespace

frmPickEquip::frmPickEquip(BookingForm& booking)
    : Dialog("frmPickEquip", "Select Equipment For Booking"), m_booking(booking) {
    setTitleButtons({});
    Column{
        Grow(faChosen, 2),
        Grow(Cells{{"Equipment", Row{chkAvailOnly, Stretch(), cmdAdd, cmdRemove}},
                   {tvwEquip, Grow(faAvailable)}},
             5),
        Buttons{cmdOK, cmdCancel},
    }
        .attachTo(this);
    faChosen.setAccessibleName("Chosen equipment");
    tvwEquip.setAccessibleName("Equipment types");
    faAvailable.setAccessibleName("Available equipment");
    tvwEquip.setFixedWidth(fromTwips(3300));
    setStartSize(fromTwips(14700, 8700));
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    setHelpContext(*this, HelpEquipmentPicker);
    cmdAdd.setAccessibleName(mnuAdd.text());
    cmdRemove.setAccessibleName(mnuRemove.text());
    mnuPopupTools.add(
        {mnuAdd, mnuRemove, Separator, mnuSort.add({mnuAscending, mnuDescending}), Separator, mnuFind});

    connectList(faAvailable);
    connectList(faChosen);
    tvwEquip.onNodeClick(this, &frmPickEquip::chooseType);
    chkAvailOnly.onChange(this, &frmPickEquip::listAvailable);
    for (Event<>* event : {&cmdAdd.onClick, &mnuAdd.onClick})
        (*event)(this, &frmPickEquip::add);
    for (Event<>* event : {&cmdRemove.onClick, &mnuRemove.onClick})
        (*event)(this, &frmPickEquip::remove);
    faAvailable.onActivate(this, &frmPickEquip::add);
    faChosen.onActivate(this, &frmPickEquip::remove);
    mnuAscending.onClick([this] { sortActiveList(Qt::AscendingOrder); });
    mnuDescending.onClick([this] { sortActiveList(Qt::DescendingOrder); });
    mnuFind.onClick([] {
        if (gPickers.browse)
            gPickers.browse();
    });
    cmdOK.onClick(this, &Form::accept);
}

QList<EquipmentEntry> frmPickEquip::picked() const {
    QList<EquipmentEntry> entries;
    for (const int row : faChosen.rows()) {
        const int signedId = faChosen.number(row, ListId);
        entries.append({std::abs(signedId), signedId < 0, faChosen.text(row, ListNumber),
                        faChosen.text(row, ListType), faChosen.text(row, ListStatus)});
    }
    return entries;
}

void frmPickEquip::loadEvent() {
    if (gPrefToolTips) {
        cmdAdd.setToolTip("Add Equipment/Group to Booking.");
        cmdRemove.setToolTip("Remove Equipment/Group from Booking.");
        cmdCancel.setToolTip("Exit without saving any changes.");
        cmdOK.setToolTip("Save selected equipment for booking.");
    }
    faAvailable.setColumns(availableColumns(false));
    faAvailable.setHeading(ListNumber, "Number");
    faChosen.setColumns({{"ID", kHiddenColumn}, {"Number", 4200}, {"Type", 4200}, {"Status"}});
    tvwEquip.load(EquipmentTypeTree::Types::Stocked, objectName());
    activateList(faAvailable);
    tvwEquip.setFocus();
}

void frmPickEquip::connectList(Grid& list) {
    applyGridBackColor(list);
    const auto activate = [this, &list] { activateList(list); };
    list.onRowChange(activate);
    list.onGotFocus(activate);
    list.onPopup(activate);
    list.onPopup(&mnuPopupTools, &Menu::popupAt);
}

void frmPickEquip::chooseType(TreeNode& node) {
    m_type = EquipmentTypeTree::typeOf(node);
    if (!m_type && !tvwEquip.isStepping())
        node.setExpanded(true);
    listAvailable();
}

void frmPickEquip::listAvailable() {
    faAvailable.clearRows();
    if (!m_type || (chkAvailOnly.isChecked() && !checkBookingTimes(m_booking)))
        return;
    faAvailable.setColumns(availableColumns(m_type->isGroup));

    gRequest.SetField("ETI", m_type->id);
    gRequest.SetField("EQIR", false);
    if (chkAvailOnly.isChecked()) {
        gRequest.SetField("BOOKID", m_booking.state.BookingId);
        gRequest.SetField("PGID", m_booking.state.PatronGroupId);
        WriteBookingTimeTags(m_booking);
        writeHandlingTags(m_booking);
    }
    if (sendWaitingOrShowError(listingCode(m_type->isGroup, chkAvailOnly.isChecked()), {}, objectName())) {
        const QList<EquipmentEntry> chosen = picked();
        for (const Message& row : gRequest.Rows("EID")) {
            if (std::ranges::count(chosen, row.number("EID"), &EquipmentEntry::id) == 0)
                addReplyRow(faAvailable, row);
        }
    }
    if (m_type->isGroup)
        faAvailable.fitColumns();
    refresh(faAvailable);
    activateList(faAvailable);
}

void frmPickEquip::add() {
    if (!faAvailable.hasCurrentRow())
        return;
    const int row = faAvailable.currentRow();
    const EquipmentEntry entry{faAvailable.number(row, ListId), m_type->isGroup,
                               faAvailable.text(row, ListNumber), m_type->name,
                               faAvailable.text(row, faAvailable.columnHeaded("Status"))};
    if (!validateEquipment(m_booking, entry.id, m_type->id, m_type->name))
        return;
    faChosen.addRow({entry.key(), entry.identifier, entry.typeName, entry.status});
    refresh(faChosen);
    faAvailable.removeRow(row);
    faAvailable.setCurrentRow(0);
}

void frmPickEquip::remove() {
    if (!faChosen.hasCurrentRow())
        return;
    faChosen.removeRow(faChosen.currentRow());
    refresh(faChosen);
    listAvailable();
}

void frmPickEquip::sortActiveList(Qt::SortOrder order) {
    Grid& list = *m_activeList;
    if (list.popupColumn() == Grid::kNoColumn)
        return;
    list.moveColumn(list.popupColumn(), 1);
    list.sort(list.columnsFrom(1), order, Compare::AsText);
    list.setCurrentRow(0);
}

void frmPickEquip::activateList(Grid& list) {
    m_activeList = &list;
    const bool hasRow = list.hasCurrentRow();
    enableAll(hasRow && &list == &faAvailable, cmdAdd, mnuAdd);
    enableAll(hasRow && &list == &faChosen, cmdRemove, mnuRemove);
    enableAll(hasRow, mnuAscending, mnuDescending);
}
