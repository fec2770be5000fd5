#include "booking/frmItemAlerts.h"

#include "booking/BookingHelp.h"

frmItemAlerts::frmItemAlerts(const QList<MediaItem>& items) : Dialog("frmItemAlerts", "Item Status Alerts") {
    setTitleButtons({});
    setAsksQuestion(true);
    Column{"These selected items have alert statuses:", vsf, "Do you wish to continue?",
           Buttons{cmdYes, cmdNo}}
        .attachTo(this);
    setSizable(true);
    setStartSize(fromTwips(8280, 5040));
    setDefaultButton(cmdYes);
    setCancelButton(cmdNo);
    setHelpContext(*this, HelpItemPicker);
    cmdYes.onClick(this, &Form::accept);

    vsf.setHeadingVisible(false);
    vsf.setHighlight(Grid::Highlight::Never);
    QSet<int> listedTitles;
    for (const MediaItem& first : items) {
        if (listedTitles.contains(first.BibId))
            continue;
        listedTitles << first.BibId;
        addLine("Title:", first.Title);
        vsf.setRowColors(vsf.rowCount(), toColor(SystemColor::ButtonFace), toColor(SystemColor::ButtonText));
        for (const MediaItem& item : items) {
            if (item.BibId == first.BibId) {
                addLine("Item:", item.ItemDescription);
                addLine("Status:", item.StatusText);
            }
        }
    }
}

void frmItemAlerts::loadEvent() {
    m_positioner.RestorePosition(*this, 560, 370);
    vsf.fitColumn(1);
    vsf.setCurrentRow(1);
}

void frmItemAlerts::addLine(const QString& label, const QString& text) {
    vsf.setCellColors(vsf.addRow({label, text}), 0, toColor(SystemColor::ButtonFace),
                      toColor(SystemColor::ButtonText));
}
