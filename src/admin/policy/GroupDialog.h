#pragma once

#include "admin/shell/RecordGrid.h"
#include "admin/shell/Utility.h"
#include "platform/Forms.h"

namespace admin {

/// A dialog that keeps one side of a policy group. Every change goes to the server at once. It grows
/// while something is being edited in its lower part.
class GroupDialog : public Dialog, public TakesStored {
public:
    int GroupID = 0;
    QString GroupName;

    /// A change of its own whose answer was lost proved done: the dialog reads the group's lists again,
    /// each keeping its current row.
    void takeStored(const Settlement& write) final;

    Button& cmdClose = control("cmdClose", "&Close");

protected:
    GroupDialog(const QString& name, const QString& title, int helpContext = 0);

    /// The line that shows the group's name under this label.
    LayoutItem groupNameLine(const QString& label);

    /// Keeps the dialog as wide as its lower part, also while that is hidden.
    void keepWidthWithout(const QWidget& lowerPart);

    /// Runs once, in the wait state.
    virtual void loadGroup() = 0;
    /// Reads what the dialog shows of the group anew, and leaves what is being edited alone: when it
    /// loads, and when a change whose answer was lost proves done. It stops at the first list that
    /// cannot be read, which has been told, and answers false.
    virtual bool readGroup() = 0;
    /// Where what is being edited is the very change that proved done, it ends as after its save.
    virtual void showEditAsStored(const Settlement& /*write*/) {}

    /// Fills a list in the dialog's wait state; false where it could not be read, which has been told.
    bool showList(RecordGrid& list, std::string_view code, const Message& request = {});
    /// Reads a record for editing. A failure is reported, and the record must then not be offered: saving
    /// its empty fields would overwrite the real ones.
    [[nodiscard]] bool getRecord(std::string_view code, const Message& key);

private:
    void loadEvent() final;

    TextEdit* m_groupName = nullptr;
};

} // namespace admin
