#include "platform/Pane.h"

Pane::~Pane() {
    deleteControls();
}

void Pane::deleteControls() {
    const HandlerSilence silence;
    for (QObject* descendant : findChildren<QObject*>())
        descendant->disconnect(this);
    hide();
    while (auto* child = findChild<QWidget*>({}, Qt::FindDirectChildrenOnly))
        delete child;
}
