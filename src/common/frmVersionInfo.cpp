#include "common/frmVersionInfo.h"

#include "common/FormWait.h"
#include "common/VersionFaultPrint.h"
#include "platform/Application.h"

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

    // Wide enough for the longest line.
    int width = kFramePixels;
    for (const int column : lstV_I_Resource.shownColumns())
        width += fromTwips(lstV_I_Resource.columnTwips(column));
    setStartSize(kStartSize.expandedTo({width, 0}));

    cmdV_I_PrintList.onClick(this, &frmVersionInfo::printList);
    cmdV_I_Exit.onClick([] { endProgram(); });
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
