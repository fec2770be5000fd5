#include "search/SearchWindows.h"

#include <QApplication>

namespace {

QPointer<frmFind> s_browser;

} // namespace

void showSearchBrowser(std::optional<SearchArea> area) {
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

void closeSearchBrowser() {
    if (s_browser)
        s_browser->unload();
}

std::optional<IdNameBean> pickFromSearch(FindMode mode) {
    frmFind picker(mode);
    return picker.showModal() ? std::optional(picker.choice()) : std::nullopt;
}

std::optional<IdNameBean> pickStaffMember() {
    return pickFromSearch(FindMode::FindStaff);
}
