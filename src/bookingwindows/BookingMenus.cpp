#include "bookingwindows/BookingMenus.h"

#include "common/Commands.h"
#include "core/Wiring.h"
#include "platform/Control.h"
#include "platform/Help.h"

BookingMenus::BookingMenus(Form& window) : m_window(window) {
    Action& find = command("mnuToolsFind", "&Find", {"Ctrl+F", "edit-find", "Search...", "Search"});
    Action& options =
        command("mnuToolsOptions", "&Options...", {"", "configure", "Options...", "Set Options"});
    Action& topics = command("mnuHelpTopics", "&Help Topics", {"", "help-contents", "Help Topics", "Help"});
    Action& about = command("mnuHelpAbout", "&About Media Scheduling...");
    find.onClick([] { showSearchWindow(); });
    options.onClick(showOptions);
    topics.onClick(
        [&window] { showHelpTopic(helpContextOf(window.focusWidget() ? window.focusWidget() : &window)); });
    about.onClick(showAbout);

    // The buttons of the pages have the first letters of View, Booking and Tools as their access keys.
    Menu& mnuFile = window.control("mnuFile", "&File");
    Menu& mnuBooking = window.control("mnuBooking", "Boo&king");
    Menu& mnuTools = window.control("mnuTools", "T&ools");
    Menu& mnuHelp = window.control("mnuHelp", "&Help");
    window.setMenus({
        mnuFile.add({mnuFileSave, abSaveAndClose, abSaveAndNew, Separator, mnuFileCopy, mnuFileDeleteBooking,
                     Separator, mnuFilePrint, Separator, mnuFileClose}),
        viewMenu(),
        mnuBooking.add({mnuBookingCharge, mnuBookingDischarge, Separator, mnuBookingCancel}),
        mnuTools.add({find, options}),
        mnuHelp.add({topics, Separator, about}),
    });

    ToolBar& barBooking = window.control("barBooking");
    barBooking.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    window.setToolBar(barBooking.add({abSaveAndClose, abSaveAndNew, Separator, mnuFilePrint, mnuFileCopy,
                                      mnuFileDeleteBooking, Separator, mnuBookingCharge, mnuBookingDischarge,
                                      mnuBookingCancel, Separator, find, options, topics}));
}

Menu& BookingMenus::viewMenu() {
    Menu& mnuView = m_window.control("mnuView", "Vie&w");
    for (const char* caption :
         {"&Schedule", "&Media", "&Room", "&Equipment", "&Notes", "S&taff", "&Properties"}) {
        const int number = static_cast<int>(mnuViewTab.size()) + 1;
        mnuViewTab << &command(indexedName("mnuViewTab", number), caption, {QString("Ctrl+%1").arg(number)});
        mnuView.add({*mnuViewTab.last()});
    }
    return mnuView.add({Separator, mnuViewRequesterNotes, mnuViewPickupNotes});
}
