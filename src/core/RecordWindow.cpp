#include "core/RecordWindow.h"

void RecordWindow::discard() {
    m_discarded = true;
    unload();
}

bool RecordWindow::loadWith(Opening opening) {
    m_opening = std::move(opening);
    markSaved(m_opening.isCopy ? kNewRecord : m_opening.id);
    if (const auto prepare = std::exchange(m_opening.prepare, {}))
        prepare(*this);
    load();
    if (m_abandoned)
        discard();
    return isLoaded();
}

void RecordWindow::markSaved(int id) {
    m_recordId = id;
    tag = QString("%1 - %2").arg(m_opening.kind).arg(isSaved() ? QString::number(id) : "new");
}
