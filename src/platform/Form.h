#pragma once

#include "platform/Event.h"
#include "platform/Pane.h"

#include <QAbstractButton>
#include <QPointer>

class Menu;
class QEventLoop;
class QStackedWidget;
class QVBoxLayout;

enum class UnloadReason { Code, CloseBox };

/// The buttons of a window's title bar. A window without any has no system menu either.
enum class TitleButton { Close = 0x1, Minimize = 0x2, Maximize = 0x4 };
Q_DECLARE_FLAGS(TitleButtons, TitleButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TitleButtons)

/// The flags of a window of this type that ask the window manager for these title-bar buttons and no
/// others. Flags that name no button are kept.
Qt::WindowFlags withTitleButtons(Qt::WindowFlags flags, Qt::WindowType type, TitleButtons buttons);

/// A window. Its constructor lays it out and adds the handlers; the caller then sets its properties; it
/// loads when it is first shown or asked to. Its members stay readable after it has hidden or unloaded.
///
/// A modal window lives on the caller's stack; a modeless one comes from `create`.
class Form : public Pane {
public:
    /// Without a title the window carries the application's.
    explicit Form(const QString& name, const QString& title = {});
    ~Form() override;

    /// A window that deletes itself once it has unloaded and no handler runs any more.
    template <typename Window, typename... Args>
    static Window& create(Args&&... args) {
        auto* window = new Window(std::forward<Args>(args)...);
        static_cast<Form*>(window)->m_ownsItself = true;
        return *window;
    }

    /// The loaded windows, oldest first.
    static QList<Form*> loaded();
    /// The oldest loaded window of a class, or null.
    template <typename Window>
    static Window* findLoaded() {
        for (Form* form : loaded())
            if (auto* window = dynamic_cast<Window*>(form))
                return window;
        return nullptr;
    }
    /// Deletes, unasked, every window that came from `create`. For the end of a test.
    static void deleteCreated();

    /// Loads the window without showing it. A loaded window stays as it is.
    void load();
    /// Loads, and shows the window until it hides or unloads. True when `accept` ended it.
    bool showModal();
    /// Loads and shows the window, or restores it and brings it to the front.
    void showModeless();
    /// Loads and shows the window over the one that the operator works in, and leaves the keyboard there.
    void showUnfocused();
    /// Loads the window as a child that fills the area, which then owns it, and brings it to the front.
    void showIn(QStackedWidget& area);
    /// Hides and unloads the window. False when `queryUnloadEvent` keeps it.
    bool unload(UnloadReason reason = UnloadReason::Code);
    /// Unloads the window, and `showModal` answers true.
    void accept();
    bool isLoaded() const { return m_loaded; }
    /// Whether the window is up as a modal dialog, not a box that asks a question, and none of its own
    /// handlers runs: the clerk is only looking at it.
    bool isIdleModal() const { return m_modalLoop && !m_asksQuestion && handlerDepth() == m_modalDepth; }

    /// The button that Enter presses, or null.
    void setDefaultButton(QAbstractButton* button);
    /// The button that Esc and the close box press, or null. One without a handler unloads the window.
    void setCancelButton(QAbstractButton* button);
    void setDefaultButton(QAbstractButton& button) { setDefaultButton(&button); }
    void setCancelButton(QAbstractButton& button) { setCancelButton(&button); }
    /// Whether the close box unloads the window while it has no cancel button.
    void setCloseBoxUnloads(bool unloads) { m_closeBoxUnloads = unloads; }
    /// A window that asks a question, as a box does: a scan that meets it answers nothing, wherever the
    /// focus was.
    void setAsksQuestion(bool asks) { m_asksQuestion = asks; }
    /// The buttons that the title bar offers; a window that is not sizable offers no maximize button.
    /// A window without a close box ignores a close that the window manager asks for (Alt+F4).
    void setTitleButtons(TitleButtons buttons);
    TitleButtons titleButtons() const;

    /// The inner size at which the window starts, in pixels. It grows where text would be cut.
    void setStartSize(QSize size);
    /// A window that is not sizable keeps its start size or, without one, follows its contents.
    void setSizable(bool sizable) { m_sizable = sizable; }
    /// Centres the window on another or, given null, on the screen. A window that nobody has placed is
    /// centred when it is first shown.
    void centerOn(const QWidget* owner);

    void setMenus(std::initializer_list<std::reference_wrapper<Menu>> menus);
    void setToolBar(QWidget& toolBar);
    void setStatusBar(QWidget& statusBar);
    /// Takes the layout between the bars. Called by `attachTo`.
    void setContent(QLayout* content);

    /// Sees every key before the window's controls do; true discards it.
    virtual bool previewKey(const QKeyEvent&) { return false; }

    /// What the program knows this window by, such as the record that it shows.
    QString tag;

protected:
    virtual void loadEvent() {}
    /// The window was shown, or became active after another of the program's windows (not a message box).
    virtual void activateEvent() {}
    /// False keeps the window loaded.
    virtual bool queryUnloadEvent(UnloadReason) { return true; }
    virtual void unloadEvent() {}

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void present(QWidget* owner, bool takesKeyboard = true);
    void activate();
    void applySize();
    void applyTitleButtons();
    void pressCancel();
    void deleteWhenUnused();

    QVBoxLayout* m_frame;
    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QAbstractButton> m_cancelButton;
    QEventLoop* m_modalLoop = nullptr;
    /// How many handlers ran as the modal loop began.
    int m_modalDepth = 0;
    QSize m_startSize;
    TitleButtons m_titleButtons = TitleButton::Close | TitleButton::Minimize | TitleButton::Maximize;
    bool m_sizable = true;
    bool m_closeBoxUnloads = true;
    bool m_asksQuestion = false;
    bool m_ownsItself = false;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_accepted = false;
};

/// A window with a fixed border whose close box, its only title-bar button, does nothing but press its
/// cancel button.
class Dialog : public Form {
public:
    explicit Dialog(const QString& name, const QString& title = {});
};
