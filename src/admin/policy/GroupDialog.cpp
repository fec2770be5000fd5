#include "admin/policy/GroupDialog.h"

#include "common/FormWait.h"

#include <QBoxLayout>

namespace admin {

GroupDialog::GroupDialog(const QString& name, const QString& title, int helpContext) : Dialog(name, title) {
    setHelpContext(*this, helpContext);
    setCancelButton(cmdClose);
}

LayoutItem GroupDialog::groupNameLine(const QString& label) {
    m_groupName = &makeControl<TextEdit>(this, "txtGroupName", EditOptions{.readOnly = true});
    m_groupName->setFocusPolicy(Qt::ClickFocus);
    return Fields{{label, m_groupName}};
}

void GroupDialog::keepWidthWithout(const QWidget& lowerPart) {
    if (auto* column = qobject_cast<QBoxLayout*>(layout()->itemAt(0)->layout()))
        column->addStrut(lowerPart.sizeHint().width());
}

bool GroupDialog::showList(RecordGrid& list, std::string_view code, const Message& request) {
    const WaitForm wait(this);
    return list.showList(code, request);
}

bool GroupDialog::getRecord(std::string_view code, const Message& key) {
    const Status status = sendInWait(*this, code, key);
    if (status != Status::Ok)
        tellFailure(status);
    return status == Status::Ok;
}

void GroupDialog::takeStored(const Settlement& write) {
    const WaitForm wait(this);
    keepingCurrent(findChildren<RecordGrid*>(), [this] { readGroup(); });
    showEditAsStored(write);
}

void GroupDialog::loadEvent() {
    const WaitForm wait(this);
    // Centred with its lower part shown, it stays on the screen when it grows to that size again.
    placeDialog(*this);
    if (m_groupName)
        m_groupName->setText(GroupName);
    loadGroup();
}

} // namespace admin
