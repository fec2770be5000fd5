#pragma once

#include <QElapsedTimer>
#include <QStatusBar>
#include <QTimer>

class QLabel;

struct StatusPanel {
    enum Kind { Text, Date, Time };

    Kind kind = Text; ///< A date or time panel keeps itself current.
    int share = 0;    ///< Its share of the spare width; 0 is as wide as its text.
};

/// A status bar whose panels are numbered from 1.
class StatusBar : public QStatusBar {
public:
    explicit StatusBar(const QList<StatusPanel>& panels = {});

    void addPanel(const StatusPanel& panel);
    void setPanelVisible(int panel, bool visible);

    QString text(int panel) const;
    /// Writes a panel and paints it at once, also in the middle of long work.
    void setText(int panel, const QString& text);
    /// Writes a panel cheaply enough to do so for every row: it is painted some 30 times a second.
    void setProgress(int panel, const QString& text);

private:
    struct Panel {
        StatusPanel::Kind kind;
        QLabel* label;
        QString text;
    };

    void showTexts();
    void paintNow();
    void showClock();

    QList<Panel> m_panels;
    QElapsedTimer m_sincePaint;
    QTimer m_lastProgress;
    QTimer m_clock;
};
