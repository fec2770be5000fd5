#include "Hands.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {

constexpr int kMotionMilliseconds = 10;
constexpr int kPauseMilliseconds = 2000;

void sendMouse(QWindow* window, QEvent::Type type, QPoint onScreen, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers, int time) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    qt_handleMouseEvent(window, window ? window->mapFromGlobal(onScreen) : onScreen, onScreen, held,
                        type == QEvent::MouseMove ? Qt::NoButton : button, type, modifiers, time);
}

void sendKey(QEvent::Type type, QKeyCombination key, const QString& text) {
    const QWidget* popup = QApplication::activePopupWidget();
    if (QWindow* window = popup ? popup->windowHandle() : QApplication::focusWindow())
        qt_handleKeyEvent(window, type, key.key(), key.keyboardModifiers(), text);
}

} // namespace

void Hands::click(QWidget& widget, QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    then(widget, [=, this](QWidget& target) { pressButton(target, point, point, button, modifiers); });
}

void Hands::doubleClick(QWidget& widget, QPoint point) {
    click(widget, point);
    click(widget, point);
}

void Hands::drag(QWidget& widget, QPoint from, QPoint to) {
    then(widget, [=, this](QWidget& target) { pressButton(target, from, to, Qt::LeftButton, {}); });
}

void Hands::pressButton(QWidget& widget, QPoint from, QPoint to, Qt::MouseButton button,
                        Qt::KeyboardModifiers modifiers) {
    const QPointer window = widget.window()->windowHandle();
    m_release = [=, this, end = widget.mapToGlobal(to)] {
        if (from != to)
            sendMouse(window, QEvent::MouseMove, end, button, modifiers, m_time);
        sendMouse(window, QEvent::MouseButtonRelease, end, button, modifiers, m_time);
    };
    sendMouse(window, QEvent::MouseButtonPress, widget.mapToGlobal(from), button, modifiers, m_time);
}

void Hands::press(QKeyCombination key, const QString& text) {
    m_motions.push_back([=, this] {
        m_release = [=] { sendKey(QEvent::KeyRelease, key, text); };
        sendKey(QEvent::KeyPress, key, text);
    });
}

void Hands::type(const QString& text) {
    for (const QChar character : text)
        press(Qt::Key(character.toUpper().unicode()), character);
}

void Hands::makeNextMotion() {
    m_time += kMotionMilliseconds;
    std::function<void()> motion = std::exchange(m_release, {});
    if (!motion) {
        motion = std::move(m_motions.front());
        m_motions.pop_front();
    }
    motion();
}

void Hands::pause() {
    m_time += kPauseMilliseconds;
}
