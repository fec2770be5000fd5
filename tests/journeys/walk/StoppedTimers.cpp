#include "StoppedTimers.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>

namespace {

QList<int> waitingTimers(QObject& owner) {
    QList<int> ids;
    for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(&owner))
        if (timer.interval > 0)
            ids << timer.timerId;
    return ids;
}

} // namespace

StoppedTimers::StoppedTimers() : m_keyboardInterval(QApplication::keyboardInputInterval()) {
    // Lists time the letters that are typed into them by the real clock.
    QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
    qApp->installEventFilter(this);
}

StoppedTimers::~StoppedTimers() {
    QApplication::setKeyboardInputInterval(m_keyboardInterval);
}

void StoppedTimers::finishShortWaits() {
    // Single shots belong to the dispatcher.
    const QObjectList singleShots = QAbstractEventDispatcher::instance()->children();
    QList<QPointer<QObject>> owners(singleShots.begin(), singleShots.end());
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isDown())
            owners << button;

    for (const QPointer<QObject>& owner : owners) {
        if (const QList<int> ids = owner ? waitingTimers(*owner) : QList<int>(); !ids.isEmpty()) {
            QTimerEvent end(ids.first());
            m_allowed = &end;
            QApplication::sendEvent(owner, &end);
            m_allowed = nullptr;
        }
    }
}

bool StoppedTimers::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::Timer)
        return false;
    if (event == m_allowed) {
        m_allowed = nullptr;
        return false;
    }
    return waitingTimers(*receiver).contains(static_cast<QTimerEvent*>(event)->timerId());
}
