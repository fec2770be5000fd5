#include "admin/shell/TypeListWindow.h"

#include "clientlib/ServerRequest.h"

namespace admin {

const TypeList kEquipmentTypes{"frmEquipTypes",
                               "Equipment Types",
                               "Equipment Type:", //
                               "LstMSEqTyp",
                               "AddMSEqTyp",
                               "UpdMSEqTyp",
                               "DelMSEqTyp", //
                               {{"GF", "chkGroup", "Is this a group?", "Group?"}}};
const TypeList kMaintenanceTypes{"frmMaintenanceTypes", "Maintenance Types", "Maintenance Type:", //
                                 "LstMSMntTyp",         "AddMSMntTyp",       "UpdMSMntTyp",
                                 "DelMSMntTyp"};
const TypeList kRoomTypes{"frmRoomTypes",
                          "Media Room Types",
                          "Media Room Type:", //
                          "LstMSRmTyp",
                          "AddMSRmTyp",
                          "UpdMSRmTyp",
                          "DelMSRmTyp", //
                          {{"SF", "chkStorage", "Is this a storage room?", "Storage?"}}};
const TypeList kRoomDetailTypes{"frmRoomDetailTypes",
                                "Room Detail Types",
                                "Room Detail Type:", //
                                "LstMSDtlTyp",
                                "AddMSDtlTyp",
                                "UpdMSDtlTyp",
                                "DelMSDtlTyp", //
                                {{"RF", "chkRepeat", "Is this detail repeatable?", "Repeatable?"}}};
const TypeList kMediaTypes{"frmMediaTypes", "Media Types", "Media Type:", //
                           "LstMSItmTyp",   "AddMSItmTyp", "UpdMSItmTyp", "DelMSItmTyp"};

namespace {

enum TypeColumn { DescriptionColumn, CodeColumn, FlagColumn };

constexpr int kNoRow = 0;

GridColumns columnsOf(const TypeList& types) {
    GridColumns columns = nameColumn("Type Description", "TD");
    columns.append(GridColumn{.heading = "Type Code", .tag = "TC"});
    if (types.flag)
        columns.append(
            GridColumn{.heading = types.flag->heading, .tag = types.flag->tag, .align = Qt::AlignHCenter});
    return columns;
}

} // namespace

TypeListWindow::TypeListWindow(const TypeList& types)
    : ListWindow(types.window, types.title, types.frameCaption),
      vsf(makeControl<RecordGrid>(this, "vsf", columnsOf(types))), m_types(types) {
    QList<QList<LayoutItem>> lines{{"Type Description:", txtTypeDescription}, {"Type Code:", txtTypeCode}};
    if (types.flag) {
        chkFlag = &makeControl<CheckBox>(this, types.flag->checkBox, types.flag->caption);
        lines.emplaceBack(LayoutItems{{}, chkFlag});
    }
    arrange(vsf, Column{Fields(lines), Buttons{cmdSave, cmdCancel}});

    watch(vsf);
    txtTypeDescription.onChange(this, &TypeListWindow::CheckFields);
    txtTypeCode.onChange(this, &TypeListWindow::CheckFields);
    cmdSave.onClick(this, &TypeListWindow::save);
    cmdCancel.onClick([this] { closeFrame(); });
    setDefaultButton(cmdSave);
    setCancelButton(cmdCancel);
}

bool TypeListWindow::loadLists() {
    const bool read = vsf.showList(m_types.list);
    vsf.sizeColumnTo(CodeColumn, WidthSample(txtTypeCode.maxLength()));
    return read;
}

void TypeListWindow::newRecord() {
    beginEdit(kNoRow);
}

void TypeListWindow::editRecord() {
    beginEdit(vsf.currentRow());
}

void TypeListWindow::beginEdit(int row) {
    const bool isNew = row == kNoRow;
    const QStringList cells = isNew ? QStringList() : vsf.texts(row);
    m_editedId = isNew ? 0 : vsf.rowId(row);
    txtTypeDescription.setText(cells.value(DescriptionColumn));
    txtTypeCode.setText(cells.value(CodeColumn));
    if (chkFlag) {
        chkFlag->setChecked(cells.value(FlagColumn) == u"Y");
        chkFlag->setEnabled(isNew);
    }
    CheckFields();
    openFrameFor(isNew ? "New" : "Edit");
    txtTypeDescription.setFocus();
}

void TypeListWindow::CheckFields() {
    cmdSave.setEnabled(!txtTypeDescription.isBlank() && !txtTypeCode.isBlank());
}

void TypeListWindow::save() {
    txtTypeCode.setText(txtTypeCode.trimmed());
    txtTypeDescription.setText(txtTypeDescription.trimmed());

    const bool isNew = m_editedId == 0;
    const Message type = request();
    if (const Status status = sendInWait(*this, isNew ? m_types.add : m_types.update, type);
        status != Status::Ok)
        return showRefusal(status);

    const int id = isNew ? gRequest.GetFieldLong("ID") : m_editedId;
    if (!isNew)
        vsf.removeRow(vsf.findRowWithData(id));
    vsf.addRecord(type, id);
    vsf.sortAndReveal(id);
    closeFrame();
}

Message TypeListWindow::request() const {
    Message type;
    if (m_editedId != 0)
        type.add("ID", m_editedId);
    type.add("TC", txtTypeCode.trimmed()).add("TD", txtTypeDescription.trimmed());
    if (chkFlag)
        type.add(m_types.flag->tag, chkFlag->isChecked());
    return type;
}

void TypeListWindow::showOpenAsStored(const Settlement& write, bool sentIt) {
    if (sentIt && write.fields == request())
        closeFrame();
}

void TypeListWindow::showRefusal(Status status) {
    if (status == Status::DuplicateCode) {
        showWarning("A record already exists with that Type Code.");
        txtTypeCode.setFocus();
    } else if (status == Status::DuplicateName || status == Status::DatabaseError) {
        showSaveError(status, "A record already exists with that Type Description.");
        txtTypeDescription.setFocus();
    } else {
        tellFailure(status);
    }
}

} // namespace admin
