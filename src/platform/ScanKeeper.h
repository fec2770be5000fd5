#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class QKeyEvent;

/// Lives while a box or a dialog is up. A clerk who watches the items and not the screen scans on: that
/// scan must neither answer the box unread nor be lost. Over a look-up field it is kept and entered there
/// afterwards; at a question whose window has none it is dropped with a beep. A scan may begin with a
/// letter that answers the box: such a letter waits until it is clear whether more of a scanner's burst
/// follows it, and answers only when it came alone. What is typed into a dialog's own fields and lists is
/// left alone.
class ScanKeeper : public QObject {
public:
    /// Whether scans are kept from a box only while a look-up field has its window's focus, or wherever
    /// the focus is: a question is never answered by a scan, not even through a list of its own.
    enum class Watch { OverLookUpField, Always };

    /// Make it just before `box` is shown. `answerKeys` are the letters that answer the box.
    ScanKeeper(QWidget* window, QWidget& box, Watch watch = Watch::OverLookUpField, QString answerKeys = {});
    ~ScanKeeper() override;

    /// Call it just after the box is shown. The box blocks its window at once but gets the keyboard a
    /// little later, and Qt would drop the keys in between; here they wait.
    void awaitKeyboard() const;

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    struct HeldKey {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };

    void takeKeysOnTheirWay();
    bool keep(const QKeyEvent& key);
    /// The letter that waited came alone: it answers the box.
    void answerWithHeldKey();

    QPointer<QWidget> m_window; ///< Null when no scan is kept for later.
    QWidget& m_box;
    bool m_isQuestion = false;
    bool m_watches = false;
    const QWidget* m_earlierModal = nullptr; ///< What was modal before the box, if anything.
    QString m_answerKeys;
    QString m_typed;
    std::optional<HeldKey> m_held;
    int m_keysHeld = 0; ///< Tells the wait for the present held key from those before.
    quint64 m_lastKeyTime = 0;
    qsizetype m_keysTaken = 0;
    bool m_beforeBox = false;
    bool m_answering = false;
};
