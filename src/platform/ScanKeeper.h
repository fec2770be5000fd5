#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class QKeyEvent;

/// Lives while a box or a dialog is up over a look-up field. A clerk who watches the items and not the
/// screen scans on: that scan must neither answer the box unread nor be lost, so it is kept and entered
/// afterwards. A scan may begin with a letter that answers the box: such a letter waits until it is
/// clear whether more of a scanner's burst follows it, and answers only when it came alone. What is
/// typed into a dialog's own fields and lists is left alone.
class ScanKeeper : public QObject {
public:
    /// Make it just before `box` is shown. `answerKeys` are the letters that answer the box. Nothing is
    /// kept unless a look-up field has the window's focus.
    ScanKeeper(QWidget* window, QWidget& box, QString answerKeys = {});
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

    QPointer<QWidget> m_window; ///< Null when nothing is kept.
    QWidget& m_box;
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
