#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/Buttons.h"
#include "platform/Help.h"
#include "platform/InputRouter.h"
#include "platform/Layout.h"
#include "platform/Menus.h"
#include "platform/ScanKeeper.h"
#include "platform/TextEdit.h"
#include "platform/Timer.h"
#include "platform/WaitGate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStackedWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

namespace {

/// What the window manager adds around a window, roughly.
constexpr QSize kDecoration(8, 32);
/// What a title bar needs beside its title.
constexpr int kTitleBarButtons = 120;

/// Title bars mostly write the title in bold.
int titleWidth(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarButtons;
}

QList<Form*> s_existing;
QList<Form*> s_loaded;
QPointer<Form> s_active;

bool isUsable(const QWidget* control) {
    return control && control->isEnabled() && control->isVisibleTo(control->window());
}

void focusFirstControl(QWidget& form) {
    if (isUsable(form.focusWidget()))
        return;
    for (QWidget* control : controlsInPictureOrder(form)) {
        const bool isTool = qobject_cast<QToolBar*>(control->parentWidget());
        if (isUsable(control) && control->focusPolicy() & Qt::TabFocus && !isTool)
            return control->setFocus(Qt::TabFocusReason);
    }
}

void showAsDefault(QAbstractButton* button, bool isDefault) {
    if (auto* pushButton = qobject_cast<QPushButton*>(button))
        pushButton->setDefault(isDefault);
}

} // namespace

Qt::WindowFlags withTitleButtons(Qt::WindowFlags flags, Qt::WindowType type, TitleButtons buttons) {
    // Window managers draw the buttons that the hints of a customized window name, and no others.
    constexpr Qt::WindowFlags kButtonHints = Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                             Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint;
    flags = (flags & ~(kButtonHints | Qt::WindowType_Mask)) | type | Qt::CustomizeWindowHint |
            Qt::WindowTitleHint;
    if (buttons)
        flags |= Qt::WindowSystemMenuHint;
    flags.setFlag(Qt::WindowCloseButtonHint, buttons & TitleButton::Close);
    flags.setFlag(Qt::WindowMinimizeButtonHint, buttons & TitleButton::Minimize);
    flags.setFlag(Qt::WindowMaximizeButtonHint, buttons & TitleButton::Maximize);
    return flags;
}

Form::Form(const QString& name, const QString& title) : m_frame(new QVBoxLayout(this)) {
    setObjectName(name);
    setWindowTitle(title.isEmpty() ? applicationTitle() : title);
    m_frame->setContentsMargins({});
    m_frame->setSpacing(0);
    s_existing << this;
}

Form::~Form() {
    s_existing.removeOne(this);
    s_loaded.removeOne(this);
    releaseGate(*this);
    deleteControls();
}

QList<Form*> Form::loaded() {
    return s_loaded;
}

void Form::deleteCreated() {
    const QList<QPointer<Form>> forms(s_existing.rbegin(), s_existing.rend());
    for (const QPointer<Form>& form : forms)
        if (form && form->m_ownsItself)
            delete form;
}

void Form::load() {
    if (std::exchange(m_loaded, true))
        return;
    s_loaded << this;
    loadEvent();
}

bool Form::showModal() {
    if (m_modalLoop)
        return false;
    m_accepted = false;
    hide();
    if (windowType() != Qt::Dialog)
        setWindowFlag(Qt::Dialog);
    load();
    if (!m_loaded)
        return m_accepted;

    const QPointer<QWidget> owner = workingWindow();
    const ModalScope modal;
    QEventLoop loop;
    const QScopedValueRollback running(m_modalLoop, &loop);
    const QScopedValueRollback depth(m_modalDepth, handlerDepth());
    releaseGate(*this);
    const ScanKeeper scans(owner, *this,
                           m_asksQuestion ? ScanKeeper::Watch::Always : ScanKeeper::Watch::OverLookUpField);
    setWindowModality(Qt::ApplicationModal);
    present(owner);
    scans.awaitKeyboard();
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    hide();
    setWindowModality(Qt::NonModal);

    if (programHasEnded())
        throw ProgramEnded();
    if (owner && owner->isVisible())
        owner->activateWindow();
    return m_accepted;
}

void Form::showModeless() {
    load();
    if (!m_loaded)
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    const bool wasVisible = isVisible();
    // Only a window that belongs to the modal one can be used beside it.
    present(isModal() ? nullptr : QApplication::activeModalWidget());
    // The window manager answers too late for a box that follows at once: that would belong to the
    // window that was active before, and raise it over this one.
    if (wasVisible && isVisible() && !QApplication::activeModalWidget())
        QApplication::setActiveWindow(this);
}

void Form::showUnfocused() {
    load();
    if (!m_loaded || isVisible())
        return;
    setAttribute(Qt::WA_ShowWithoutActivating);
    present(workingWindow(), false);
}

void Form::showIn(QStackedWidget& area) {
    if (area.indexOf(this) < 0)
        area.addWidget(this);
    load();
    if (!m_loaded)
        return;
    area.setCurrentWidget(this);
    orderTabs(*window());
    if (isUsable(focusWidget()))
        focusWidget()->setFocus();
    focusFirstControl(*this);
    runHandler([this] { activateEvent(); });
}

void Form::present(QWidget* owner, bool takesKeyboard) {
    const bool wasVisible = isVisible();
    if (!wasVisible) {
        ensurePolished();
        orderTabs(*this);
        focusFirstControl(*this);
        if (!m_sizable || !testAttribute(Qt::WA_Resized))
            applySize();
        if (!testAttribute(Qt::WA_Moved))
            centerOn(owner);
        applyTitleButtons();
        QWidget::create();
        windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
        show();
    }
    raise();
    if (!takesKeyboard)
        return;
    activateWindow();
    if (!wasVisible || s_active != this)
        activate();
}

void Form::activate() {
    s_active = this;
    runHandler([this] { activateEvent(); });
}

bool Form::unload(UnloadReason reason) {
    if (m_unloading)
        return true;
    if (m_loaded) {
        const QScopedValueRollback unloading(m_unloading, true);
        if (!queryUnloadEvent(reason))
            return false;
        unloadEvent();
    }
    m_loaded = false;
    s_loaded.removeOne(this);
    releaseGate(*this);
    hide();
    if (m_ownsItself)
        deleteWhenUnused();
    return true;
}

void Form::accept() {
    m_accepted = true;
    if (!unload())
        m_accepted = false;
}

void Form::deleteWhenUnused() {
    whenIdle(this, [this] {
        // Outside the program's event loop, whoever let events run may still hold the window.
        if (!m_loaded && QThread::currentThread()->loopLevel() > 0)
            deleteLater();
    });
}

void Form::setDefaultButton(QAbstractButton* button) {
    showAsDefault(m_defaultButton, false);
    m_defaultButton = button;
    showAsDefault(button, true);
}

void Form::setCancelButton(QAbstractButton* button) {
    m_cancelButton = button;
    auto* command = dynamic_cast<Button*>(button);
    constexpr char kWatched[] = "watchedAsCancelButton";
    if (!command || command->property(kWatched).toBool())
        return;
    command->setProperty(kWatched, true);
    connect(command, &QAbstractButton::clicked, this, [this, command] {
        if (!command->onClick.isHandled())
            runHandler([this] { unload(); });
    });
}

void Form::setTitleButtons(TitleButtons buttons) {
    m_titleButtons = buttons;
    if (isWindow() && isVisible())
        applyTitleButtons();
}

TitleButtons Form::titleButtons() const {
    return m_sizable ? m_titleButtons : m_titleButtons & ~TitleButtons(TitleButton::Maximize);
}

void Form::applyTitleButtons() {
    // A window made without a parent is a plain widget until it is shown.
    const Qt::WindowType type = windowType() == Qt::Widget ? Qt::Window : windowType();
    if (!isWindow() || (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool))
        return;
    const Qt::WindowFlags flags = withTitleButtons(windowFlags(), type, titleButtons());
    if (flags != windowFlags()) {
        const bool wasVisible = isVisible();
        setWindowFlags(flags);
        if (wasVisible)
            show();
    }
}

void Form::pressCancel() {
    if (isUsable(m_cancelButton))
        m_cancelButton->click();
}

void Form::setStartSize(QSize size) {
    m_startSize = size;
    if (isVisible() && isWindow())
        applySize();
}

void Form::applySize() {
    ensurePolished();
    m_frame->activate();
    const bool stated = m_startSize.isValid();
    QSize size = stated ? m_startSize : sizeHint();
    size.setWidth(std::max(size.width(), titleWidth(*this)));
    size = size.boundedTo(screen()->availableSize() - kDecoration).expandedTo(minimumSizeHint());
    if (m_frame->hasHeightForWidth())
        size.setHeight(std::max(size.height(), m_frame->totalMinimumHeightForWidth(size.width())));

    if (m_sizable)
        resize(size);
    else
        setFixedSize(size);
}

void Form::centerOn(const QWidget* owner) {
    if (!isWindow() || isMaximized())
        return;
    if (!testAttribute(Qt::WA_Resized) || !m_sizable) {
        applySize();
        // The window may yet change while it loads.
        setAttribute(Qt::WA_Resized, isVisible());
    }
    const QRect desktop = (owner ? owner : this)->screen()->availableGeometry();
    QRect place({}, isVisible() ? frameSize() : size() + kDecoration);
    place.moveCenter(owner ? owner->window()->frameGeometry().center() : desktop.center());
    move(std::max(desktop.left(), std::min(place.left(), desktop.right() - place.width())),
         std::max(desktop.top(), std::min(place.top(), desktop.bottom() - place.height())));
}

void Form::setMenus(std::initializer_list<std::reference_wrapper<Menu>> menus) {
    auto* bar = new QMenuBar(this);
    for (Menu& menu : menus)
        bar->addAction(&menu);
    delete m_frame->menuBar();
    m_frame->setMenuBar(bar);
}

void Form::setToolBar(QWidget& toolBar) {
    m_frame->insertWidget(0, &toolBar);
}

void Form::setStatusBar(QWidget& statusBar) {
    m_frame->addWidget(&statusBar);
}

void Form::setContent(QLayout* content) {
    const QLayoutItem* first = m_frame->itemAt(0);
    const bool hasToolBar = first && qobject_cast<QToolBar*>(first->widget());
    m_frame->insertLayout(hasToolBar ? 1 : 0, content, 1);
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::DeferredDelete)
        return Pane::event(event); // The window is gone afterwards.
    const bool handled = Pane::event(event);
    if (!isWindow() || !isVisible() || !m_loaded)
        return handled;
    if (event->type() == QEvent::WindowActivate && s_active != this)
        activate();
    else if (event->type() == QEvent::LayoutRequest && !m_sizable)
        applySize();
    return handled;
}

void Form::keyPressEvent(QKeyEvent* event) {
    const bool isPlain = !(event->modifiers() & ~Qt::KeypadModifier) && !event->isAutoRepeat();
    if (isPlain && isEnterKey(*event)) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (QAbstractButton* button = focused ? focused : m_defaultButton.data(); isUsable(button))
            button->click();
    } else if (isPlain && event->key() == Qt::Key_Escape) {
        pressCancel();
    } else if (isPlain && event->key() == Qt::Key_F1) {
        showHelpTopic(helpContextOf(focusWidget() ? focusWidget() : this));
    } else {
        Pane::keyPressEvent(event);
    }
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!(titleButtons() & TitleButton::Close))
        return;
    if (m_cancelButton)
        pressCancel();
    else if (m_closeBoxUnloads)
        runHandler([this] {
            finishTypingInFocus();
            unload(UnloadReason::CloseBox);
        });
}

void Form::hideEvent(QHideEvent* event) {
    if (m_modalLoop && !event->spontaneous())
        m_modalLoop->quit();
}

Dialog::Dialog(const QString& name, const QString& title) : Form(name, title) {
    setWindowFlag(Qt::Dialog);
    setSizable(false);
    setCloseBoxUnloads(false);
    setTitleButtons(TitleButton::Close);
}
