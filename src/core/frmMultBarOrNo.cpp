#include "core/frmMultBarOrNo.h"

#include "core/GridLook.h"
#include "core/WaitState.h"
#include "core/frmError.h"

frmMultBarOrNo::frmMultBarOrNo(LookupKind kind, QList<EquipmentMatch> matches)
    : Dialog("frmMultBarOrNo", "Multiple Equipment Matches"), m_kind(kind), m_matches(std::move(matches)) {
    setTitleButtons({});
    Column{lblHeader, fa, Buttons{cmdOK, cmdCancel}}.attachTo(this);
    setHelpContext(*this, kRefusalsHelp);
    fa.setAccessibleName("Matches");
    setStartSize(fromTwips(5400, 3600));
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    cmdOK.onClick(this, &frmMultBarOrNo::choose);
    fa.onActivate(this, &frmMultBarOrNo::choose);
}

void frmMultBarOrNo::loadEvent() {
    centerOn(nullptr);
    EndWaitAll();

    const bool byBarcode = m_kind == LookupKind::Barcode;
    lblHeader.setText(
        QString("The %1 you have entered is associated with more than one Equipment/Group item.  "
                "Please select one.")
            .arg(byBarcode ? "barcode" : "number"));
    fa.setColumns(
        {{"Id", kHiddenColumn}, {byBarcode ? "Barcode" : "Number"}, {"Equipment Type"}, {"Group?"}});
    for (const EquipmentMatch& match : m_matches)
        fa.addRow({QString::number(match.id), byBarcode ? match.barcode : match.number, match.type,
                   match.isGroup ? "Y" : "N"},
                  fa.rowCount());
    fa.fitColumns();
    fa.sort(fa.columnsFrom(0));
    fa.setCurrentRow(1);
    applyGridBackColor(fa);
}

void frmMultBarOrNo::choose() {
    if (fa.hasCurrentRow())
        accept();
}
