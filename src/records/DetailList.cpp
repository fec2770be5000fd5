#include "records/DetailList.h"

#include "records/RecordGrids.h"

namespace {

enum DetailColumn { TypeIdColumn, TypeNameColumn, TextColumn };

constexpr int kTypeTwips = 2400;

struct DetailKind {
    const char* typeHeading;
    Tag rowTag;
    const char *typeIdTag, *typeNameTag, *textTag;
    GridFormat format;
};

const DetailKind& kindOf(const ShownRecord& record) {
    static constexpr DetailKind kRoom{"Detail Type", "RDI", "RDI", "RDTY", "RDTL", kSortedLayout};
    static constexpr DetailKind kMaintenance{
        "Maintenance Type", "MDID", "MTI", "MTY", "MCO", {.order = GridFormat::ByValue}};
    return record.kind == KindRoom ? kRoom : kMaintenance;
}

QStringList textsOf(const Detail& detail) {
    return {QString::number(detail.typeId), detail.typeName, detail.text};
}

} // namespace

DetailList::DetailList(const ShownRecord& record) : m_record(record) {
    Row{Grow{faDetails}, ButtonColumn{cmdAddDetail, cmdEditDetail, cmdRemoveDetail}}.attachTo(this);
    faDetails.setAccessibleName("Details");
    const DetailKind& kind = kindOf(record);
    faDetails.setColumns({hiddenColumn("ID", kind.typeIdTag),
                          {kind.typeHeading, kTypeTwips, kind.typeNameTag},
                          shownColumn("Details", kind.textTag)});
    mnuPopup.add({mnuPopupDetailAdd, mnuPopupDetailEdit, mnuPopupDetailRemove});

    faDetails.onRowChange(this, &DetailList::updateCommands);
    faDetails.onPopup(&mnuPopup, &Menu::popupAt);
    faDetails.onActivate(this, &DetailList::editDetail);
    cmdAddDetail.onClick(this, &DetailList::addDetail);
    mnuPopupDetailAdd.onClick(this, &DetailList::addDetail);
    cmdEditDetail.onClick(this, &DetailList::editDetail);
    mnuPopupDetailEdit.onClick(this, &DetailList::editDetail);
    cmdRemoveDetail.onClick(this, &DetailList::removeDetail);
    mnuPopupDetailRemove.onClick(this, &DetailList::removeDetail);
}

void DetailList::updateCommands() {
    const bool editable = m_record.isEditable();
    const bool hasRow = editable && faDetails.hasCurrentRow();
    enableAll(editable, faDetails, cmdAddDetail, mnuPopupDetailAdd);
    enableAll(hasRow, cmdEditDetail, mnuPopupDetailEdit);
    enableAll(hasRow && (m_record.kind == KindRoom || m_record.mayDelete()), cmdRemoveDetail,
              mnuPopupDetailRemove);
}

void DetailList::showDetails(const Reply& record) {
    fillGrid(faDetails, record.rows(kindOf(m_record).rowTag), kindOf(m_record).format);
}

void DetailList::addFields(Message& request) const {
    for (const Detail& detail : details())
        request.add(kindOf(m_record).typeIdTag, detail.typeId).add(kindOf(m_record).textTag, detail.text);
}

Detail DetailList::detailAt(int row) const {
    return {faDetails.number(row, TypeIdColumn), faDetails.text(row, TypeNameColumn),
            faDetails.text(row, TextColumn)};
}

QList<Detail> DetailList::details() const {
    QList<Detail> all;
    for (const int row : faDetails.rows())
        all.append(detailAt(row));
    return all;
}

QList<QStringList> DetailList::cells() const {
    return faDetails.table({TypeNameColumn, TextColumn}).rows;
}

void DetailList::addDetail() {
    frmMaintDetails picker(m_record.kind, {});
    if (!picker.showModal())
        return;
    faDetails.addRow(textsOf(picker.detail()));
    FormatInventoryGrid(faDetails, kindOf(m_record).format);
    onChange.raise();
}

void DetailList::editDetail() {
    const int row = faDetails.currentRow();
    frmMaintDetails picker(m_record.kind, detailAt(row));
    if (!cmdEditDetail.isEnabled() || !picker.showModal() || picker.detail() == detailAt(row))
        return;
    faDetails.setTexts(row, textsOf(picker.detail()));
    onChange.raise();
}

void DetailList::removeDetail() {
    if (!askYesNo("Are you sure you want to REMOVE this detail?"))
        return;
    faDetails.removeRow(faDetails.currentRow());
    updateCommands();
    onChange.raise();
}
