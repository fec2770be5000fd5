#include "admin/policy/frmPolicyEquipMedia.h"

#include "clientlib/ServerRequest.h"

namespace admin {
namespace {

constexpr int kNumberColumn = 1;
constexpr int kListTwips = 5400;

} // namespace

frmPolicyEquipMedia::frmPolicyEquipMedia()
    : GroupDialog("frmPolicyEquipMedia", "Media Type - Equipment List", 81) {
    Column{
        groupNameLine("Policy Group Name:"),
        Row{Grow(vsf), ButtonColumn{cmdEdit, cmdClose}},
        Group{fra, Fields{{"Media Type:", txtMedia}},
              Row{Grow(vsfEquip), ButtonColumn{cmdMoveUp, cmdMoveDown}}, Buttons{cmdSave, cmdCancel}},
    }
        .attachTo(this);
    vsf.setMinimumWidth(fromTwips(kListTwips));
    keepWidthWithout(fra);
    vsf.setGridLines(false);
    vsfEquip.setGridLines(false);
    cmdMoveUp.setToolTip("Move this Equipment Type up in the Hierarchy");
    cmdMoveDown.setToolTip("Move this Equipment Type down in the Hierarchy");

    cmdEdit.onClick(this, &frmPolicyEquipMedia::editRanking);
    vsf.onDoubleClick([this] { cmdEdit.click(); });
    vsfEquip.onCheckRequest(
        [this](int row) { vsfEquip.isChecked(row) ? UnrankEquipType(row) : RankEquipType(row); });
    vsfEquip.onRowChange(this, &frmPolicyEquipMedia::SetRankButtons);
    cmdMoveUp.onClick([this] { moveCurrent(cmdMoveUp, -1); });
    cmdMoveDown.onClick([this] { moveCurrent(cmdMoveDown, +1); });
    cmdSave.onClick(this, &frmPolicyEquipMedia::save);
    cmdCancel.onClick([this] { setRanking(false); });
    setDefaultButton(cmdEdit);
}

void frmPolicyEquipMedia::loadGroup() {
    if (readGroup())
        vsfEquip.showList("LstMSEqTyp");
    vsfEquip.sizeColumnTo(kNumberColumn, " Rank ");
    setRanking(false);
}

bool frmPolicyEquipMedia::readGroup() {
    const bool read = vsf.showList("LstMSItmEq", {{"ID", GroupID}});
    vsf.sizeColumnTo(kNumberColumn, " Count ");
    return read;
}

void frmPolicyEquipMedia::showEditAsStored(const Settlement& write) {
    if (!fra.isHidden() && write.fields == ranking())
        setRanking(false);
}

void frmPolicyEquipMedia::setRanking(bool open) {
    fra.setVisible(open);
    enableAll(!open, vsf, cmdClose);
    cmdEdit.setEnabled(!open && !vsf.isEmpty() && !vsfEquip.isEmpty());
    setCancelButton(open ? cmdCancel : cmdClose);
    (open ? vsfEquip : vsf).setFocus();
}

void frmPolicyEquipMedia::editRanking() {
    if (!getRecord("GetMSItmEq", key()))
        return;
    m_ranked.clear();
    for (const Message& type : gRequest.Rows("ID")) {
        const int id = type.number("ID");
        if (vsfEquip.findRowWithData(id) && !m_ranked.contains(id))
            m_ranked.append(id);
    }
    txtMedia.setText(vsf.currentText());
    showRanking();
    vsfEquip.reveal(1);
    setRanking(true);
}

void frmPolicyEquipMedia::showRanking() {
    vsfEquip.sortByName();
    int rank = 0;
    for (const int id : m_ranked)
        vsfEquip.moveRow(vsfEquip.findRowWithData(id), ++rank);
    numberRanks();
}

void frmPolicyEquipMedia::numberRanks() {
    for (const int row : vsfEquip.rows()) {
        const bool isRanked = row <= m_ranked.size();
        vsfEquip.setChecked(row, isRanked);
        vsfEquip.setText(row, kNumberColumn, isRanked ? QString::number(row) : QString());
    }
    SetRankButtons();
}

void frmPolicyEquipMedia::RankEquipType(int row) {
    m_ranked.append(vsfEquip.rowId(row));
    showRanking();
    vsfEquip.reveal(static_cast<int>(m_ranked.size()));
}

void frmPolicyEquipMedia::UnrankEquipType(int row) {
    const int topRow = vsfEquip.topRow();
    m_ranked.removeAt(row - 1);
    showRanking();
    vsfEquip.setCurrentRow(row);
    vsfEquip.setTopRow(topRow);
}

void frmPolicyEquipMedia::moveCurrent(Button& button, int step) {
    const int row = vsfEquip.currentRow();
    m_ranked.swapItemsAt(row - 1, row - 1 + step);
    vsfEquip.moveRow(row, row + step);
    numberRanks();
    // Left to itself the focus would pass to Save, and one key press too many would end the ranking.
    if (!button.isEnabled())
        vsfEquip.setFocus();
}

void frmPolicyEquipMedia::SetRankButtons() {
    const int row = vsfEquip.currentRow();
    cmdMoveUp.setEnabled(row > 1 && row <= m_ranked.size());
    cmdMoveDown.setEnabled(row >= 1 && row < m_ranked.size());
}

Message frmPolicyEquipMedia::ranking() const {
    Message request = key();
    int rank = 0;
    for (const int id : m_ranked)
        request.add("ID", id).add("PR", ++rank);
    return request;
}

void frmPolicyEquipMedia::save() {
    if (const Status status = sendInWait(*this, "UpdMSItmEq", ranking()); status != Status::Ok)
        return tellFailure(status, "Could not save changes.");
    vsf.setText(vsf.currentRow(), kNumberColumn, QString::number(m_ranked.size()));
    setRanking(false);
}

} // namespace admin
