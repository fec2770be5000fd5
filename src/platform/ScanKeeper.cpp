#include "platform/ScanKeeper.h"

#include "platform/InputRouter.h"
#include "platform/TextEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>

namespace {

/// Fewer characters before Enter are a slip of the finger.
constexpr int kShortestScan = 3;
constexpr int kRetryMilliseconds = 20;

int s_keepers = 0;

TextEdit* lookUpFieldOf(const QWidget* window) {
    auto* edit = window ? dynamic_cast<TextEdit*>(window->focusWidget()) : nullptr;
    const bool takesScans =
        edit && edit->onEnter.isHandled() && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly();
    return takesScans ? edit : nullptr;
}

/// Waits until the handler that showed the box has returned to its event loop.
void enterLater(QWidget* window, const QStringList& scans, int loopLevel, int delay = 0) {
    QTimer::singleShot(delay, window, [window = QPointer(window), scans, loopLevel] {
        if (s_keepers > 0 || QThread::currentThread()->loopLevel() > loopLevel)
            return enterLater(window, scans, loopLevel, kRetryMilliseconds);
        for (const QString& scan : scans) {
            TextEdit* field = lookUpFieldOf(window);
            if (!field)
                return QApplication::beep();
            field->setText(scan);
            field->enter();
        }
    });
}

} // namespace

ScanKeeper::ScanKeeper(QWidget* window, QString answerKeys)
    : m_window(window), m_answerKeys(std::move(answerKeys)) {
    ++s_keepers;
    if (!lookUpFieldOf(window))
        return;
    qApp->installEventFilter(this);
    // Keys that are already on their way would be dropped once the box blocks their window.
    m_beforeBox = true;
    QApplication::processEvents();
    m_beforeBox = false;
}

ScanKeeper::~ScanKeeper() {
    --s_keepers;
    if (m_window && !m_scans.isEmpty())
        enterLater(m_window, m_scans, QThread::currentThread()->loopLevel());
}

bool ScanKeeper::eventFilter(QObject* receiver, QEvent* event) {
    if (!receiver->isWidgetType() || !isOperatorInput(*event))
        return false;
    const bool kept = event->type() == QEvent::KeyPress && keep(*static_cast<QKeyEvent*>(event));
    return (kept || m_beforeBox) && discardInput(*event);
}

bool ScanKeeper::keep(const QKeyEvent& key) {
    if (isEnterKey(key)) {
        const QString typed = std::exchange(m_typed, {});
        if (typed.size() < kShortestScan)
            return false;
        m_scans << typed;
        QApplication::beep();
        return true;
    }
    const QString text = key.text();
    if (text.isEmpty() || !text[0].isPrint() || key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (m_typed.isEmpty() && !m_beforeBox &&
        (text == u" " || m_answerKeys.contains(text, Qt::CaseInsensitive)))
        return false;
    m_typed += text;
    return true;
}
