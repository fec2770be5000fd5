#include "core/ViewArea.h"

#include "core/View.h"
#include "core/Wiring.h"
#include "platform/Layout.h"

namespace {

void applyPreferences(View& view) {
    view.ApplyGridBackColors();
    view.preferencesApplied();
}

} // namespace

View& ViewArea::view(ViewNumber number) {
    if (View* loaded = loadedView(number))
        return *loaded;

    const auto make = gWiring.views.find(number);
    View* made = make == gWiring.views.end() ? new View : make->second().release();
    m_views[number] = made;
    addWidget(made);
    applyPreferences(*made);
    return *made;
}

View* ViewArea::loadedView(ViewNumber number) const {
    const auto found = m_views.find(number);
    return found == m_views.end() ? nullptr : found->second;
}

View& ViewArea::bringForward(ViewNumber number) {
    if (m_current && m_current != number)
        current()->hidden();
    View& next = view(number);
    m_current = number;
    setCurrentWidget(&next);
    orderTabs(*window());
    next.DisablePrintCommands();
    return next;
}

void ViewArea::preferencesApplied() {
    for (const auto& [number, view] : m_views)
        applyPreferences(*view);
}

void ViewArea::clear() {
    const HandlerSilence silence;
    m_current.reset();
    for (const auto& [number, view] : std::exchange(m_views, {}))
        delete view;
}
