#pragma once

#include "core/RecordKind.h"
#include "platform/Forms.h"
#include "printing/RecordSheet.h"
#include "protocol/Message.h"

/// Who made a record and who changed it last, and how much history it has.
class PropertiesTab : public Pane {
public:
    explicit PropertiesTab(RecordKind kind);

    /// Each takes the fields of a reply.
    void showAll(const Message& record);
    void showCreated(const Message& stamp);
    void showUpdated(const Message& stamp);

    RecordStamps stamps() const;

    TextEdit& txtCR_OPNAME = shownOnly("txtCR_OPNAME");
    TextEdit& txtUP_OPNAME = shownOnly("txtUP_OPNAME");
    TextEdit& dtCR_DATE = shownOnly("dtCR_DATE");
    TextEdit& dtUP_DATE = shownOnly("dtUP_DATE");
    TextEdit& txtCR_LOC_NAME = shownOnly("txtCR_LOC_NAME");
    TextEdit& txtUP_LOC_NAME = shownOnly("txtUP_LOC_NAME");
    TextEdit& txtHIST_BKNGS = shownOnly("txtHIST_BKNGS");
    TextEdit& txtHIST_MAINT = shownOnly("txtHIST_MAINT");
    TextEdit& txtMAINTENANCE_NOTE = shownOnly("txtMAINTENANCE_NOTE");

private:
    TextEdit& shownOnly(const QString& name) { return control(name, EditOptions{.readOnly = true}); }
};
