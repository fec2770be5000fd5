#include "admin/policy/frmPolicyLocations.h"

#include "clientlib/ServerRequest.h"

namespace admin {

frmPolicyLocations::frmPolicyLocations() : GroupDialog("frmPolicyLocations", "Locations", 76) {
    Column{
        m_panels.add({Group{fraLocs, vsfLocs}, Group{fraProps, properties}}),
        Buttons{cmdBack, cmdNext, cmdSave, cmdCancel},
    }
        .attachTo(m_lowerPart);
    Column{
        groupNameLine("Policy Group Name:"),
        Row{Grow(vsf), ButtonColumn{cmdNew, cmdEdit, cmdDelete, cmdClose}},
        m_lowerPart,
    }
        .attachTo(this);
    keepWidthWithout(m_lowerPart);

    cmdNew.setToolTip("Add locations to this policy");
    cmdEdit.setToolTip("Edit properties of selected location");
    cmdDelete.setToolTip("Remove location from this policy");

    cmdNew.onClick(this, &frmPolicyLocations::newLocation);
    cmdEdit.onClick(this, &frmPolicyLocations::editLocation);
    cmdDelete.onClick(this, &frmPolicyLocations::deleteLocation);
    cmdBack.onClick([this] { enter(State::Choosing); });
    cmdNext.onClick(this, &frmPolicyLocations::next);
    cmdSave.onClick(this, &frmPolicyLocations::save);
    cmdCancel.onClick([this] { enter(State::Browsing); });
    vsf.onDoubleClick([this] { cmdEdit.click(); });
    vsfLocs.onDoubleClick([this] { cmdNext.click(); });
}

void frmPolicyLocations::loadGroup() {
    if (readGroup())
        properties.loadChoices();
    enter(State::Browsing);
}

bool frmPolicyLocations::readGroup() {
    const bool read = vsf.showList("LstMSPolLoc", {{"ID", GroupID}});
    // Edit and Delete follow the list.
    if (m_state == State::Browsing)
        enter(State::Browsing);
    return read;
}

void frmPolicyLocations::enter(State state) {
    using enum State;
    m_state = state;
    enableAll(state == Browsing, vsf, cmdNew, cmdClose);
    enableAll(state == Browsing && !vsf.isEmpty(), cmdEdit, cmdDelete);

    m_lowerPart.setVisible(state != Browsing);
    m_panels.setCurrentWidget(state == Choosing ? &fraLocs : &fraProps);
    showAll(state != Editing, cmdBack, cmdNext);
    cmdSave.setVisible(state == Editing);
    cmdBack.setEnabled(state == Adding);
    cmdNext.setEnabled(!vsfLocs.isEmpty());
    cmdNext.setText(state == Adding ? "&Finish" : "&Next >");
    setDefaultButton(state == Editing ? cmdSave : cmdNext);
    setCancelButton(state == Browsing ? cmdClose : cmdCancel);

    if (state == Browsing)
        vsf.setFocus();
    else if (state == Choosing)
        vsfLocs.setFocus();
    else
        properties.chkBooking.setFocus();
}

void frmPolicyLocations::newLocation() {
    if (!showList(vsfLocs, "LstMSPolALoc"))
        return;
    vsfLocs.sortByName();
    vsfLocs.reveal(1);
    enter(State::Choosing);
}

void frmPolicyLocations::next() {
    if (m_state == State::Choosing)
        showProperties(State::Adding, {});
    else
        save();
}

void frmPolicyLocations::editLocation() {
    if (getRecord("GetMSPolLoc", key()))
        showProperties(State::Editing, gRequest.reply().fields);
}

void frmPolicyLocations::showProperties(State state, const Message& record) {
    properties.showRecord(record);
    enter(state);
    fraProps.setTitle("Location Properties: " + asCaption(source().currentText()));
}

void frmPolicyLocations::save() {
    const bool adding = m_state == State::Adding;
    if (const Status status =
            sendInWait(*this, adding ? "AddMSPolLoc" : "UpdMSPolLoc", properties.values(key()));
        status != Status::Ok) {
        tellFailure(status, adding ? "Unable to add this location." : "Unable to update this location.");
    } else if (adding) {
        vsf.addRow({vsfLocs.currentText()}, vsfLocs.currentId());
        vsf.sortAndReveal(vsfLocs.currentId());
        onChange.raise(LocationChange::Added, vsfLocs.currentText());
    }
    enter(State::Browsing);
}

void frmPolicyLocations::deleteLocation() {
    if (!askYesNo("Removing this location may invalidate bookings. Continue?", BoxIcon::Warning,
                  "Remove Location"))
        return;
    if (const Status status = sendInWait(*this, "DelMSPolLoc", key()); status != Status::Ok) {
        tellFailure(status);
    } else {
        onChange.raise(LocationChange::Removed, vsf.currentText());
        vsf.removeRow(vsf.currentRow());
    }
    enter(State::Browsing);
}

} // namespace admin
