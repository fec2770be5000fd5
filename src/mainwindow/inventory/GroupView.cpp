#include "mainwindow/inventory/GroupView.h"

#include "clientlib/ServerRequest.h"
#include "core/Categories.h"
#include "core/GridLook.h"
#include "core/Privileges.h"
#include "core/ServerError.h"
#include "core/WaitState.h"
#include "desk/DeskRequests.h"
#include "protocol/InventoryCodes.h"

namespace {

/// A group takes members only while it has no status but "Not Charged". The server has the last word, so
/// a failure to ask forbids nothing.
bool takesMembers(int groupId) {
    if (gRequest.Send("GETEGSTS", {{"EID", groupId}}) != Status::Ok)
        return true;
    return std::ranges::all_of(gRequest.Rows("SID"), [](const Message& status) {
        return EquipmentStatus{status.number("SID")} == EquipmentStatus::NotCharged;
    });
}

} // namespace

GroupView::GroupView() : TypeBrowser(ListGroups) {
    Label& lblMembers = control("lblMembers", "Members");
    setBold(lblMembers);
    m_members.fa.setAccessibleName(lblMembers.text());
    Column{
        lblMembers,
        Grow(m_members.fa),
        Buttons{m_members.cmdNewInv, m_members.cmdEditInv, m_members.cmdDeleteInv, Stretch()},
    }
        .attachTo(fraMembers);
    layOut(cmdMembers, Grow(fraMembers));

    cmdMembers.onClick(this, &GroupView::ShowGroupMembers);
    m_membersItem->onClick(this, &GroupView::ShowGroupMembers);
    m_records.onSelection(this, &GroupView::followSelection);
    m_members.onNew(this, &GroupView::NewGroupMember);
    m_members.onDelete(this, &GroupView::DeleteGroupMember);
    GroupView::hideMembers();
}

void GroupView::applyMergeCells(bool merge) {
    TypeBrowser::applyMergeCells(merge);
    ApplyMergeCells(m_members.fa, merge);
}

void GroupView::listType(const RecordType& type) {
    const std::optional<OpenGroup> shown = m_openGroup;
    TypeBrowser::listType(type);
    if (const int row = shown ? m_records.fa.findRow(0, QString::number(shown->id)) : 0) {
        m_records.fa.setCurrentRow(row);
        loadMembers({shown->id, m_records.fa.currentText(kGroupNumberColumn)});
    }
}

void GroupView::recordDeleted(int id) {
    TypeBrowser::recordDeleted(id);
    if (removeRecordRows(m_members.fa, id))
        m_records.fa.setText(m_records.fa.currentRow(), kGroupHasMembersColumn,
                             QString::number(m_members.fa.rowCount()));
}

void GroupView::clearList() {
    TypeBrowser::clearList();
    m_members.reset();
}

void GroupView::followSelection() {
    if (m_openGroup && m_openGroup->id != m_records.fa.currentNumber())
        return hideMembers();
    const bool hasMembers =
        m_records.selectedId() != 0 && m_records.fa.currentNumber(kGroupHasMembersColumn) > 0;
    enableAll(hasMembers || membersShown(), cmdMembers, *m_membersItem);
    cmdMembers.setText(membersShown() ? "<< &Members" : "&Members >>");
    fraMembers.setVisible(membersShown());
}

void GroupView::ShowGroupMembers() {
    if (membersShown())
        hideMembers();
    else
        loadMembers({m_records.selectedId(), m_records.fa.currentText(kGroupNumberColumn)});
}

void GroupView::refreshMembers() {
    // A member that was saved may be a new piece, or of another type now.
    LoadCategories(KindEquipment);
    if (m_openGroup)
        loadMembers(*m_openGroup);
}

void GroupView::hideMembers() {
    m_openGroup.reset();
    m_members.fa.clearRows();
    followSelection();
}

void GroupView::loadMembers(OpenGroup group) {
    const WaitAll wait;
    m_members.allowNew(takesMembers(group.id));
    const Status status = gRequest.Send("GETGEQ", {{"EID", group.id}});
    if (status == Status::NothingFound)
        return hideMembers();
    fillInventoryRows(m_members.fa, ListMembers);
    if (status != Status::Ok)
        ShowServerError(status, "GETGEQ", kMainWindowName);
    m_members.awaitChoice();
    m_openGroup = std::move(group);
    followSelection();
}

void GroupView::NewGroupMember() {
    if (!gCanAddEquipment || !m_openGroup)
        return;
    gRecordWindowUsed = true;
    OpenEntityWindow(KindEquipment, kNewRecord,
                     {.context = OpenContext::GroupMembers,
                      .groupId = m_openGroup->id,
                      .groupNumber = m_openGroup->number});
}

void GroupView::DeleteGroupMember() {
    const int id = m_members.selectedId();
    if (!m_members.deleteSelected())
        return;
    CloseEntityWindow(KindGroup, id);
    LoadCategories(KindEquipment);
}
