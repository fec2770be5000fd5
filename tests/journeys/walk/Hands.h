#pragma once

#include <QKeyCombination>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>

/// A mouse and a keyboard. Their events enter where the window system's do, so shortcuts, popups, modality
/// and the wait gate all apply. Motions are queued and made one by one, because a motion that opens a dialog
/// does not return until later ones have closed it.
class Hands {
public:
    /// These do nothing when the widget is gone, hidden or disabled by their turn.
    void click(QWidget& widget, QPoint point, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {});
    void doubleClick(QWidget& widget, QPoint point);
    void drag(QWidget& widget, QPoint from, QPoint to);

    /// These go to whatever has the keyboard by their turn.
    void press(QKeyCombination key, const QString& text = {});
    void type(const QString& text);

    /// Queues a motion of the caller's own, which is left out in the same cases as a click.
    template <typename Widget>
    void then(Widget& widget, std::function<void(std::type_identity_t<Widget>&)> motion) {
        m_motions.push_back([target = QPointer(&widget), motion] {
            if (target && target->isVisible() && target->isEnabled())
                motion(*target);
        });
    }

    bool areBusy() const { return m_release || !m_motions.empty(); }
    void makeNextMotion();
    /// Forgets the queued motions. A button that is down is still released.
    void stop() { m_motions.clear(); }

    /// The milliseconds that the motions have taken at an operator's pace.
    int time() const { return m_time; }
    /// Lets so much time pass that the next click is no double click and the next key starts a new scan.
    void pause();

private:
    void pressButton(QWidget& widget, QPoint from, QPoint to, Qt::MouseButton button,
                     Qt::KeyboardModifiers modifiers);

    std::deque<std::function<void()>> m_motions;
    std::function<void()> m_release;
    int m_time = 0;
};
