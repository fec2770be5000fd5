#include "platform/StatusBar.h"

#include "platform/Formats.h"
#include "platform/Label.h"
#include "protocol/ServerTime.h"

namespace {

constexpr int kMillisecondsPerPaint = 33;
constexpr int kMillisecondsPerClockTick = 1000;

} // namespace

StatusBar::StatusBar(const QList<StatusPanel>& panels) {
    setSizeGripEnabled(false);
    m_lastProgress.setSingleShot(true);
    connect(&m_lastProgress, &QTimer::timeout, this, &StatusBar::showTexts);
    connect(&m_clock, &QTimer::timeout, this, &StatusBar::showClock);
    for (const StatusPanel& panel : panels)
        addPanel(panel);
}

void StatusBar::addPanel(const StatusPanel& panel) {
    auto* label = new Label;
    label->setContentsMargins(6, 1, 6, 1);
    if (panel.share > 0)
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addPermanentWidget(label, panel.share);
    m_panels << Panel{panel.kind, label};
    if (panel.kind != StatusPanel::Text) {
        m_clock.start(kMillisecondsPerClockTick);
        showClock();
    }
}

void StatusBar::setPanelVisible(int panel, bool visible) {
    m_panels.at(panel - 1).label->setVisible(visible);
}

QString StatusBar::text(int panel) const {
    return m_panels.at(panel - 1).text;
}

void StatusBar::setText(int panel, const QString& text) {
    Panel& written = m_panels[panel - 1];
    written.text = text;
    if (written.label->text() != text)
        paintNow();
}

void StatusBar::setProgress(int panel, const QString& text) {
    m_panels[panel - 1].text = text;
    if (!m_sincePaint.isValid() || m_sincePaint.hasExpired(kMillisecondsPerPaint))
        paintNow();
    else if (!m_lastProgress.isActive())
        m_lastProgress.start(0);
}

void StatusBar::showTexts() {
    for (const Panel& panel : std::as_const(m_panels))
        panel.label->setText(panel.text);
}

void StatusBar::paintNow() {
    showTexts();
    repaint();
    m_sincePaint.start();
}

void StatusBar::showClock() {
    const QDateTime now = libraryNow();
    for (Panel& panel : m_panels)
        if (panel.kind != StatusPanel::Text)
            panel.text = panel.kind == StatusPanel::Date ? shortDate(now.date()) : clockTime(now.time());
    showTexts();
}
