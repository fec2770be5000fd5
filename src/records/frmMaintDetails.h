#pragma once

#include "core/RecordKind.h"
#include "platform/Forms.h"
#include "platform/Grid.h"

/// One line of the details of a room or of a maintenance record.
struct Detail {
    bool operator==(const Detail&) const = default;

    int typeId = 0;
    QString typeName;
    QString text;
};

/// Picks a room detail type or a maintenance type, and takes a short text for it.
class frmMaintDetails : public Dialog {
public:
    frmMaintDetails(RecordKind kind, Detail preset);

    /// What the operator has accepted.
    Detail detail() const;

    Grid& fa = control("fa", GridColumns{{"Id", kHiddenColumn}, {"Type"}});
    Label& lblDetails = control("lblDetails", "&Details");
    MemoEdit& txtDetails = control("txtDetails", MemoOptions{.maxLength = 100, .lines = 3});
    Button& cmdOK = control("cmdOK", "&OK");
    Button& cmdCancel = control("cmdCancel", "&Cancel");

protected:
    void loadEvent() override;

private:
    void markCurrentRow();

    RecordKind m_kind;
    Detail m_preset;
};
