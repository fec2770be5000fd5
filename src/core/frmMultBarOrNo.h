#pragma once

#include "core/EquipmentLookup.h"
#include "platform/Forms.h"
#include "platform/Grid.h"

/// Lets the operator pick one of several pieces or groups that share a barcode or a number.
class frmMultBarOrNo : public Dialog {
public:
    frmMultBarOrNo(LookupKind kind, QList<EquipmentMatch> matches);

    EquipmentMatch chosen() const { return m_matches.value(fa.currentId()); }

private:
    void loadEvent() override;
    void choose();

    LookupKind m_kind;
    QList<EquipmentMatch> m_matches;
    Paragraph& lblHeader = control("lblHeader");
    Grid& fa = control("fa");
    Button& cmdOK = control("cmdOK", "&OK");
    Button& cmdCancel = control("cmdCancel", "&Cancel");
};
