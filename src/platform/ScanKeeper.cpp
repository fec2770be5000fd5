#include "platform/ScanKeeper.h"

#include "platform/InputRouter.h"
#include "platform/TextEdit.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>

namespace {

/// Fewer characters before an Enter typed at a person's pace are a slip of the finger.
constexpr int kShortestScan = 3;
/// Keys further apart than this are not of one scan.
constexpr quint64 kKeyGapMilliseconds = 1000;
/// A scanner types its characters closer together than this, and a person never does.
constexpr int kBurstGapMilliseconds = 30;
/// The longest that the operator's input is held up for a box.
constexpr int kPatienceMilliseconds = 1500;
constexpr int kRetryMilliseconds = 20;

// Properties of the window: its kept scans, oldest first, and whether a keeper is at work over it.
constexpr char kKeptScans[] = "keptScans";
constexpr char kKeeping[] = "keepingScans";

TextEdit* lookUpFieldOf(const QWidget* window) {
    auto* edit = window ? dynamic_cast<TextEdit*>(window->focusWidget()) : nullptr;
    const bool takesScans =
        edit && edit->onEnter.isHandled() && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly();
    return takesScans ? edit : nullptr;
}

/// Whether typing means something to the control: it is an edit, or a list that jumps to what is typed.
bool takesTyping(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return !edit->isReadOnly();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return !memo->isReadOnly();
    return qobject_cast<const QComboBox*>(control) || qobject_cast<const QAbstractItemView*>(control);
}

bool isScanArriving(const QWidget& window) {
    const TextEdit* field = lookUpFieldOf(&window);
    return field && field->isModified() && !field->isBlank() && !field->hasSelectedText();
}

QStringList keptScans(const QWidget& window) {
    return window.property(kKeptScans).toStringList();
}

/// A scan may bring up a box of its own, at which more are kept.
void enterKeptScans(const QPointer<QWidget>& window) {
    while (window && !keptScans(*window).isEmpty()) {
        TextEdit* field = lookUpFieldOf(window);
        QStringList scans = keptScans(*window);
        const QString scan = scans.takeFirst();
        window->setProperty(kKeptScans, field ? scans : QStringList());
        if (!field)
            return QApplication::beep();
        field->setText(scan);
        field->enter();
    }
}

/// Waits until the handler that showed the box has returned to its event loop, and for the end of a scan
/// that is just arriving.
void enterLater(QWidget* window, int loopLevel, QDeadlineTimer patience, int delay = 0) {
    QTimer::singleShot(delay, window, [=] {
        if (QThread::currentThread()->loopLevel() > loopLevel || window->property(kKeeping).toBool() ||
            (isScanArriving(*window) && !patience.hasExpired()))
            return enterLater(window, loopLevel, patience, kRetryMilliseconds);
        enterKeptScans(window);
    });
}

/// Without this the next pass of the event loop may overlook input that is already waiting.
void wakeEventLoop() {
    QAbstractEventDispatcher::instance()->wakeUp();
}

} // namespace

ScanKeeper::ScanKeeper(QWidget* window, QWidget& box, Watch watch, QString answerKeys)
    : m_window(lookUpFieldOf(window) ? window : nullptr), m_box(box), m_isQuestion(watch == Watch::Always),
      m_watches(m_window || m_isQuestion), m_answerKeys(std::move(answerKeys)) {
    if (!m_watches)
        return;
    m_earlierModal = QApplication::activeModalWidget();
    if (m_window)
        m_window->setProperty(kKeeping, true);
    qApp->installEventFilter(this);
    takeKeysOnTheirWay();
}

/// Qt has already addressed these to the window that the box is about to block.
void ScanKeeper::takeKeysOnTheirWay() {
    const QScopedValueRollback beforeBox(m_beforeBox, true);
    const QDeadlineTimer patience(kPatienceMilliseconds);
    qsizetype taken = 0;
    do {
        taken = m_keysTaken;
        wakeEventLoop();
        QApplication::processEvents();
    } while (m_keysTaken > taken && !patience.hasExpired());
}

void ScanKeeper::awaitKeyboard() const {
    const QDeadlineTimer patience(kPatienceMilliseconds);
    while (m_watches && m_box.isVisible() && QApplication::focusWindow() != m_box.windowHandle() &&
           !patience.hasExpired()) {
        QThread::msleep(1);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    wakeEventLoop();
}

ScanKeeper::~ScanKeeper() {
    if (!m_watches || !m_window)
        return;
    m_window->setProperty(kKeeping, false);
    if (!keptScans(*m_window).isEmpty())
        enterLater(m_window, QThread::currentThread()->loopLevel(), QDeadlineTimer(kPatienceMilliseconds));
}

bool ScanKeeper::eventFilter(QObject* receiver, QEvent* event) {
    if (m_answering || !receiver->isWidgetType() || !isOperatorInput(*event))
        return false;
    // A pending move of the focus may bring up another box first, which must get its answer.
    if (m_beforeBox && QApplication::activeModalWidget() != m_earlierModal)
        return false;
    // A question's own list is there to be read: what is typed there may be a scan.
    const bool isAtBox = static_cast<QWidget*>(receiver)->window() == &m_box;
    if (!m_beforeBox && (!isAtBox || (!m_isQuestion && takesTyping(m_box.focusWidget()))))
        return false;
    const bool kept = event->type() == QEvent::KeyPress && keep(*static_cast<QKeyEvent*>(event));
    m_keysTaken += kept;
    return (kept || m_beforeBox) && discardInput(*event);
}

bool ScanKeeper::keep(const QKeyEvent& key) {
    const quint64 lastKeyTime = std::exchange(m_lastKeyTime, key.timestamp());
    if (m_held && key.timestamp() > lastKeyTime + kBurstGapMilliseconds) {
        answerWithHeldKey();
        return keep(key);
    }
    if (key.timestamp() > lastKeyTime + kKeyGapMilliseconds)
        m_typed.clear();
    if (m_held && (isEnterKey(key) || key.text() == u"\n")) {
        // Too short for a scan: a letter and Enter, typed very fast.
        answerWithHeldKey();
        return true;
    }
    if (isEnterKey(key) || key.text() == u"\n") {
        // An Enter close on the heels of what was typed ends a scanner's burst, however short the barcode.
        const bool endsBurst = !m_typed.isEmpty() && key.timestamp() <= lastKeyTime + kBurstGapMilliseconds;
        const QString typed = std::exchange(m_typed, {});
        if (typed.size() < kShortestScan && !endsBurst)
            return false;
        if (m_window)
            m_window->setProperty(kKeptScans, keptScans(*m_window) << typed);
        QApplication::beep();
        return true;
    }
    const QString text = key.text();
    if (text.isEmpty() || !text[0].isPrint() || key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // What follows the held letter this closely is a scan that began with it.
    m_held.reset();
    if (m_typed.isEmpty() && !m_beforeBox && text == u" ")
        return false;
    if (m_typed.isEmpty() && !m_beforeBox && m_answerKeys.contains(text, Qt::CaseInsensitive)) {
        m_held = HeldKey{key.key(), key.modifiers(), text};
        QTimer::singleShot(kBurstGapMilliseconds, this, [this, held = ++m_keysHeld] {
            if (held == m_keysHeld)
                answerWithHeldKey();
        });
    }
    m_typed += text;
    return true;
}

void ScanKeeper::answerWithHeldKey() {
    if (!m_held)
        return;
    const HeldKey held = *std::exchange(m_held, std::nullopt);
    m_typed.clear();
    if (!m_box.isVisible())
        return;
    QWidget* target = m_box.focusWidget() ? m_box.focusWidget() : &m_box;
    const QScopedValueRollback answering(m_answering, true);
    QKeyEvent press(QEvent::KeyPress, held.key, held.modifiers, held.text);
    QKeyEvent release(QEvent::KeyRelease, held.key, held.modifiers, held.text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}
