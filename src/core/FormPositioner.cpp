#include "core/FormPositioner.h"

#include "clientlib/SessionContext.h"
#include "core/Preferences.h"
#include "platform/Appearance.h"
#include "platform/Form.h"

#include <QEvent>
#include <QScreen>

namespace {

constexpr int kMostTwips = 1'000'000;

bool isNormal(const QWidget& window) {
    return !window.isMinimized() && !window.isMaximized();
}

} // namespace

void FormPositioner::RestorePosition(Form& window, int minimumWidth, int minimumHeight) {
    m_window = &window;
    m_operatorId = gSession.OperatorId();
    window.setMinimumSize(minimumWidth, minimumHeight);
    window.installEventFilter(this);

    const Settings stored(kMediaSettings, m_operatorId);
    const auto read = [&](const char* side) {
        return std::clamp(stored.number(window.objectName() + side, -1), -1, kMostTwips);
    };
    const QRect twips(read("Left"), read("Top"), read("Width"), read("Height"));
    if (!IsPositionValid(twips))
        return window.centerOn(nullptr);
    window.setStartSize(fromTwips(twips.width(), twips.height()));
    window.move(fromTwips(twips.left()), fromTwips(twips.top()));
}

bool FormPositioner::IsPositionValid(const QRect& twips) const {
    const QSize screen = m_window->screen()->virtualSize() * kTwipsPerPixel;
    const QSize least = m_window->minimumSize() * kTwipsPerPixel;
    return twips.top() >= 0 && twips.left() >= 0 && twips.height() >= least.height() &&
           twips.width() >= least.width() && twips.top() + twips.height() < screen.height() &&
           twips.left() + twips.width() < screen.width();
}

bool FormPositioner::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize: CapturePosition(); break;
    case QEvent::WindowStateChange: TrackWindowState(); break;
    case QEvent::Hide:
        CapturePosition();
        if (isNormal(*m_window))
            SavePosition();
        break;
    default: break;
    }
    return false;
}

void FormPositioner::CapturePosition() {
    if (isNormal(*m_window))
        m_normalPlace = {m_window->pos(), m_window->size()};
}

void FormPositioner::TrackWindowState() {
    if (m_wasNormal && !isNormal(*m_window))
        SavePosition();
    m_wasNormal = isNormal(*m_window);
}

void FormPositioner::SavePosition() const {
    Settings stored(kMediaSettings, m_operatorId);
    const auto write = [&](const char* side, int pixels) {
        stored.setNumber(m_window->objectName() + side, toTwips(pixels));
    };
    write("Top", m_normalPlace.top());
    write("Left", m_normalPlace.left());
    write("Height", m_normalPlace.height());
    write("Width", m_normalPlace.width());
}
