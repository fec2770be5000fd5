#include "records/frmBarcodes.h"

#include "core/FormUtilities.h"
#include "core/GridLook.h"
#include "core/Login.h"
#include "records/RecordHelp.h"

namespace {

enum BarcodeColumn { CodeColumn, StatusColumn };

constexpr int kPictureSize = 48;

} // namespace

frmBarcodes::frmBarcodes(int equipmentId)
    : Dialog("frmBarcodes", "Barcodes"), m_equipment{KindEquipment, objectName(), ShownRecord::Saved,
                                                     equipmentId} {
    setTitleButtons({});
    Column{
        Row{imgBarcode, Grow{Fields{{"&Barcode", txtBARCODE_NO}, {"&Status", cboBARCODE_STS}}}},
        fa,
        Buttons{cmdSave, cmdDelete, cmdClose},
    }
        .attachTo(this);
    setHelpContext(*this, HelpEquipmentDetails);
    fa.setAccessibleName("Barcodes");
    setStartSize({380, 320});
    setDefaultButton(cmdSave);
    setCancelButton(cmdClose);
    imgBarcode.setPixmap(themeIcon("view-barcode").pixmap(kPictureSize));
    applyGridBackColor(fa);
    fa.setHighlight(Grid::Highlight::WithFocus);

    fa.onRowChange(this, &frmBarcodes::showCurrentRow);
    txtBARCODE_NO.onChange(this, &frmBarcodes::barcodeEdited);
    cmdSave.onClick(this, &frmBarcodes::addBarcode);
    cmdDelete.onClick(this, &frmBarcodes::deleteBarcode);
    cmdClose.onClick(this, &frmBarcodes::closeDialog);
}

void frmBarcodes::loadEvent() {
    BuildBarcodeTypes();
    listBarcodes();
    enableAll(false, cmdSave, cmdDelete);
}

QString frmBarcodes::pickedBarcode() const {
    const int row = fa.findRow(StatusColumn, "Active");
    return row == 0 ? QString() : fa.text(row, CodeColumn).toUpper();
}

void frmBarcodes::BuildBarcodeTypes() {
    cboBARCODE_STS.add(kNoneText, 0);
    for (const Message& status : m_equipment.askRows("GETEGBTY", "BSI"))
        cboBARCODE_STS.add(status.text("BST"), status.number("BSI"));
    cboBARCODE_STS.setIndex(std::min(1, cboBARCODE_STS.count() - 1));
}

void frmBarcodes::listBarcodes() {
    fa.clearRows();
    for (const Message& barcode : m_equipment.askRows("GETEGBAR", "BNO", m_equipment.request()))
        fa.addRow(
            {barcode.text("BNO"), cboBARCODE_STS.textAt(cboBARCODE_STS.indexOfId(barcode.number("BSI")))});
    FormatInventoryGrid(fa, {.hiddenColumns = 0, .order = GridFormat::ByValue, .firstKey = StatusColumn});
}

int frmBarcodes::rowOfTypedBarcode() const {
    for (const int row : fa.rows())
        if (fa.text(row, CodeColumn).compare(txtBARCODE_NO.trimmed(), Qt::CaseInsensitive) == 0)
            return row;
    return 0;
}

void frmBarcodes::showCurrentRow() {
    if (!fa.hasCurrentRow())
        return;
    txtBARCODE_NO.setText(fa.currentText(CodeColumn));
    cboBARCODE_STS.selectText(fa.currentText(StatusColumn));
    enableAll(true, cmdSave, cmdDelete);
    m_boxEdited = false;
}

void frmBarcodes::barcodeEdited() {
    m_boxEdited = true;
    cmdSave.setEnabled(!txtBARCODE_NO.isBlank());
    cmdDelete.setEnabled(rowOfTypedBarcode() != 0);
}

bool frmBarcodes::store(std::string_view code, const QString& barcode, const Message& furtherFields) {
    const Message request = m_equipment.request({{"BNO", barcode}}).append(furtherFields);
    const bool stored = m_equipment.ask(code, request).has_value();
    m_changed |= stored;
    return stored;
}

void frmBarcodes::addBarcode() {
    if (cboBARCODE_STS.id() == 0 || txtBARCODE_NO.isBlank()) {
        return showWarning("One or more of the following error(s) has occurred:\n\n"
                           "Barcode is missing.\nBarcode status is set to " +
                           kNoneText);
    }
    // A barcode is kept in capitals, as the record windows show it once it is picked.
    const QString barcode = txtBARCODE_NO.trimmed().toUpper();
    const int listed = rowOfTypedBarcode();
    const bool added = (listed == 0 || store("REMEGBAR", fa.text(listed, CodeColumn))) &&
                       store("NEWEGBAR", barcode, {{"ULI", gLocationCode}, {"BSI", cboBARCODE_STS.id()}});
    listBarcodes();
    if (added)
        fa.setCurrentRow(rowOfTypedBarcode());
    // The next barcode that is scanned replaces this one.
    txtBARCODE_NO.selectAll();
}

void frmBarcodes::deleteBarcode() {
    if (!askYesNo("Are you sure you want to DELETE barcode " + txtBARCODE_NO.text() + " ?"))
        return;
    const int listed = rowOfTypedBarcode();
    store("REMEGBAR", listed == 0 ? txtBARCODE_NO.trimmed() : fa.text(listed, CodeColumn));
    listBarcodes();
    txtBARCODE_NO.clear();
    cboBARCODE_STS.setIndex(0);
    m_boxEdited = false;
}

void frmBarcodes::closeDialog() {
    if (m_boxEdited &&
        askYesNo("Changes will be lost!  Do you wish to SAVE this record before exiting?", BoxIcon::Warning))
        addBarcode();
    accept();
}
