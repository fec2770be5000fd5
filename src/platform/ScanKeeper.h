#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QKeyEvent;

/// Lives while a message box is up over a look-up field. A clerk who watches the items and not the screen
/// scans on: that scan must neither answer the box unread nor be lost, so it is kept and entered afterwards.
class ScanKeeper : public QObject {
public:
    /// `answerKeys` are the letters that answer the box. Nothing is kept unless a look-up field has the
    /// window's focus.
    ScanKeeper(QWidget* window, QString answerKeys);
    ~ScanKeeper() override;

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void takeKeysOnTheirWay();
    bool keep(const QKeyEvent& key);

    QPointer<QWidget> m_window;
    QString m_answerKeys;
    QString m_typed;
    QStringList m_scans;
    qsizetype m_keysTaken = 0;
    bool m_beforeBox = false;
};
