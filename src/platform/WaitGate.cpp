#include "platform/WaitGate.h"

#include "platform/Form.h"

#include <QApplication>

namespace {

QList<QPointer<QWidget>> s_gated;
bool s_waitsForAll = false;
int s_modalDepth = 0;
int s_modalCount = 0;
/// The depth of modal windows at which the hourglass was asked for.
std::optional<int> s_hourglassDepth;

void updatePointer() {
    static bool showsHourglass = false;
    const bool wanted = isWaiting() && s_hourglassDepth && *s_hourglassDepth >= s_modalDepth;
    if (wanted == std::exchange(showsHourglass, wanted))
        return;
    if (wanted)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void shutGate(QWidget& window) {
    if (!s_gated.contains(&window))
        s_gated << &window;
}

void showHourglass() {
    s_hourglassDepth = s_modalDepth;
    updatePointer();
}

} // namespace

void beginWait() {
    s_waitsForAll = true;
    for (Form* form : Form::loaded())
        if (form->isWindow())
            shutGate(*form);
    showHourglass();
}

void endWait() {
    s_waitsForAll = false;
    s_gated.clear();
    updatePointer();
}

void beginWait(QWidget& window) {
    shutGate(window);
    showHourglass();
}

void endWait(QWidget& window) {
    s_waitsForAll = false;
    s_hourglassDepth.reset();
    releaseGate(window);
}

void releaseGate(QWidget& window) {
    s_gated.removeAll(&window);
    updatePointer();
}

bool isWaiting() {
    s_gated.removeAll(nullptr);
    return s_waitsForAll || !s_gated.isEmpty();
}

bool isGated(const QWidget& widget) {
    return std::ranges::any_of(s_gated,
                               [&](const QWidget* gated) { return gated && gated->isAncestorOf(&widget); });
}

ModalScope::ModalScope() {
    ++s_modalDepth;
    ++s_modalCount;
    updatePointer();
}

ModalScope::~ModalScope() {
    --s_modalDepth;
    updatePointer();
}

bool ModalScope::isActive() {
    return s_modalDepth > 0;
}

int ModalScope::count() {
    return s_modalCount;
}
