#pragma once

#include "admin/shell/FieldTable.h"
#include "admin/shell/Utility.h"
#include "platform/Forms.h"

namespace admin {

/// A dialog that edits one named record: it reads the record when it loads and closes once it is saved.
class SettingsDialog : public Dialog, public TakesStored {
public:
    /// A save of this dialog whose answer was lost proved done: the record is now the stored one, and
    /// where the dialog still holds what was sent, it closes as after the save.
    void takeStored(const Settlement& write) final;

    /// 0 is a new record, whose id this becomes when it is saved.
    int SettingsID = 0;
    /// The name to show; afterwards, the name that was last stored.
    QString SettingsName;
    /// Whether the dialog ended without saving. A save whose answer was lost, and which proved done while
    /// the dialog was up, is saved however the dialog then ends.
    bool Cancel = false;

    TextEdit& txtName;
    Button& cmdSave = control("cmdSave", "&Save");
    Button& cmdCancel = control("cmdCancel", "&Cancel");

protected:
    struct Design {
        QString name;
        QString title;
        int helpContext = 0;
        QString nameBox = "txtSettingsName";
        QString nameLabel = "Settings Name:";
        Tag nameTag = "SN";
        int longestName = 25;
        QString nameInWarning; ///< "A record already exists with that ..."
        std::string_view get, add, update;
        bool getsNewRecord = false; ///< Whether `get` is also sent for id 0.
    };

    explicit SettingsDialog(const Design& design);

    /// Lays the dialog out: the name, `body`, the buttons.
    void arrange(const LayoutItem& body, FieldTable fields);

    /// Shows the record of the last reply; a new record has no fields.
    virtual void showRecord(const Message& record) { m_fields.show(record); }
    /// Adds to the request what the table of fields does not cover.
    virtual void addToRequest(Message&) const {}

private:
    void loadEvent() final;
    void save();
    void cancel();
    /// What Save sends.
    Message request() const;

    Design m_design;
    bool m_stored = false;
    FieldTable m_fields;
};

} // namespace admin
