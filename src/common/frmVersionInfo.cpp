#include "common/frmVersionInfo.h"

#include "common/FormWait.h"
#include "common/VersionFaultPrint.h"
#include "platform/Application.h"
#include "platform/ItemPainting.h"

#include <QTimer>

namespace {

constexpr int kHelpContext = 1003;
constexpr QSize kStartSize = fromTwips(6855, 3690);
/// What the window's margins, the list's border and its scroll bar take of the width.
constexpr int kFramePixels = 60;

} // namespace

frmVersionInfo::frmVersionInfo(QList<VersionFault> faults)
    : Dialog("frmVersionInfo", "Resource Version Errors"), m_faults(std::move(faults)) {
    Column{
        lblV_I_Table,
        lstV_I_Resource,
        Buttons{Stretch(), cmdV_I_PrintList, cmdV_I_Exit, Stretch()},
    }
        .attachTo(this);
    setHelpContext(*this, kHelpContext);
    lstV_I_Resource.setAccessibleName("Resources");
    setTitleButtons({});
    setDefaultButton(cmdV_I_PrintList);
    setBold(lblV_I_Table);

    lstV_I_Resource.setHeadingVisible(false);
    lstV_I_Resource.setGridLines(false);
    lstV_I_Resource.setColumns({{"Required Resource"}, {"Version"}, {"Error Condition"}});
    for (const VersionFault& fault : std::as_const(m_faults))
        lstV_I_Resource.addRow({fault.resource, fault.version, fault.condition});
    lstV_I_Resource.fitColumns();
    alignColumnsWithHeading();

    // Wide enough for the longest line.
    int width = kFramePixels;
    for (const int column : lstV_I_Resource.shownColumns())
        width += fromTwips(lstV_I_Resource.columnTwips(column));
    setStartSize(kStartSize.expandedTo({width, 0}));

    cmdV_I_PrintList.onClick(this, &frmVersionInfo::printList);
    cmdV_I_Exit.onClick([] { endProgram(); });
}

/// The heading is one line whose blanks set its words apart: each column starts under its word, unless what
/// it lists before is wider, and the heading starts where the list's texts do.
void frmVersionInfo::alignColumnsWithHeading() {
    const QString heading = lblV_I_Table.text();
    const QFontMetrics metrics(lblV_I_Table.font());
    const auto startOf = [&](const QString& word) {
        return metrics.horizontalAdvance(heading.left(std::max<qsizetype>(0, heading.indexOf(word))));
    };
    const int starts[] = {0, startOf("Version"), startOf("Error Condition")};
    int left = 0;
    for (int column = 0; column < 2; ++column) {
        const int width = std::max(fromTwips(lstV_I_Resource.columnTwips(column)), starts[column + 1] - left);
        lstV_I_Resource.setColumnTwips(column, toTwips(width));
        left += width;
    }
    lblV_I_Table.setIndent(lstV_I_Resource.frameWidth() + kCellPadding);
}

void frmVersionInfo::loadEvent() {
    showAll(false, lblV_I_Table, lstV_I_Resource, cmdV_I_PrintList, cmdV_I_Exit);
    BeginWaitForm(this);
    QTimer::singleShot(pause, this, &frmVersionInfo::showList);
}

void frmVersionInfo::showList() {
    EndWaitForm(this);
    showAll(true, lblV_I_Table, lstV_I_Resource, cmdV_I_PrintList, cmdV_I_Exit);
    cmdV_I_PrintList.setFocus();
}

void frmVersionInfo::printList() {
    {
        const WaitForm wait(this);
        printVersionFaults(m_faults);
    }
    endProgram();
}
