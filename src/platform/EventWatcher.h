#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

/// Sees an object's events before it does, for as long as `owner` lives. Answering true discards the event.
class EventWatcher : public QObject {
public:
    using Watch = std::function<bool(QObject& receiver, QEvent& event)>;

    EventWatcher(QObject& watched, QObject* owner, Watch watch) : QObject(owner), m_watch(std::move(watch)) {
        watched.installEventFilter(this);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override { return m_watch(*receiver, *event); }

private:
    Watch m_watch;
};
