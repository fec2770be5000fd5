#pragma once

#include "platform/Menus.h"
#include "records/ShownRecord.h"
#include "records/frmMaintDetails.h"

/// The details of a room or of a maintenance record, which are saved with the record.
class DetailList : public Pane {
    const ShownRecord& m_record;

public:
    explicit DetailList(const ShownRecord& record);

    /// Takes the details of the record's reply.
    void showDetails(const Reply& record);
    /// Adds the details to the record's request.
    void addFields(Message& request) const;
    QList<Detail> details() const;
    /// For printing: the type and the text of each.
    QList<QStringList> cells() const;
    void updateCommands();

    /// The operator added, changed or removed a detail.
    Event<> onChange;

    Grid& faDetails = control(m_record.kind == KindRoom ? "fa(3)" : "fa");
    Button& cmdAddDetail = control("cmdAddDetail", "&Add...");
    Button& cmdEditDetail = control("cmdEditDetail", "&Edit...");
    Button& cmdRemoveDetail = control("cmdRemoveDetail", "&Remove");

private:
    Detail detailAt(int row) const;
    void addDetail();
    void editDetail();
    void removeDetail();

    Menu& mnuPopup =
        control(m_record.kind == KindRoom ? "mnuPopupDetails" : "mnuPopupDetail", "Popup Details");
    Action& mnuPopupDetailAdd = control("mnuPopupDetailAdd", "Add");
    Action& mnuPopupDetailEdit = control("mnuPopupDetailEdit", "Edit");
    Action& mnuPopupDetailRemove = control("mnuPopupDetailRemove", "Remove");
};
