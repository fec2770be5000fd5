#include "platform/ScanKeeper.h"

#include "platform/InputRouter.h"
#include "platform/TextEdit.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>

namespace {

/// Fewer characters before Enter are a slip of the finger.
constexpr int kShortestScan = 3;
/// A scanner's keys follow each other more closely than this.
constexpr int kKeyGapMilliseconds = 40;
constexpr int kLongestScanMilliseconds = 1500;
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
    takeKeysOnTheirWay();
}

/// They would be dropped between the box blocking their window and getting the keyboard itself.
void ScanKeeper::takeKeysOnTheirWay() {
    const QScopedValueRollback beforeBox(m_beforeBox, true);
    const QDeadlineTimer patience(kLongestScanMilliseconds);
    qsizetype taken = 0;
    do {
        taken = m_keysTaken;
        QThread::msleep(kKeyGapMilliseconds);
        QApplication::processEvents();
    } while (m_keysTaken > taken && !patience.hasExpired());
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
    m_keysTaken += kept;
    return (kept || m_beforeBox) && discardInput(*event);
}

bool ScanKeeper::keep(const QKeyEvent& key) {
    if (isEnterKey(key) || key.text() == u"\n") {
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
