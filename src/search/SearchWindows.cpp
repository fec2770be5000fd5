#include "search/SearchWindows.h"

#include "booking/Pickers.h"
#include "core/Wiring.h"
#include "search/frmFind.h"

#include <QApplication>

namespace {

QPointer<frmFind> s_browser;

void showBrowser(std::optional<SearchArea> area) {
    if (!s_browser || !s_browser->isLoaded()) {
        s_browser = &Form::create<frmFind>();
        s_browser->tag = kClosesAtLogOff;
    }
    if (area)
        s_browser->lookFor(FindMode{static_cast<int>(*area)});
    // Shown anew, it belongs to the modal dialog that asks for it and can be used beside it.
    if (QApplication::activeModalWidget())
        s_browser->hide();
    s_browser->showModeless();
}

void closeBrowser() {
    if (s_browser)
        s_browser->unload();
}

std::optional<IdNameBean> pick(FindMode mode) {
    frmFind picker(mode);
    return picker.showModal() ? std::optional(picker.choice()) : std::nullopt;
}

} // namespace

void WireSearch() {
    gWiring.showSearch = showBrowser;
    gWiring.closeSearch = closeBrowser;
    gPickers.browse = [] { showBrowser(std::nullopt); };
    gPickers.patron = [] { return pick(FindMode::FindPatronForBooking); };
    gPickers.room = [] { return pick(FindMode::FindRoomForBooking); };
}

std::optional<IdNameBean> PickStaffMember() {
    return pick(FindMode::FindStaff);
}
