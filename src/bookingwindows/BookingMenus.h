#pragma once

#include "platform/Form.h"
#include "platform/Menus.h"

/// The menu bar and the toolbar of the booking window. A tool is its menu item, so the two never differ.
class BookingMenus {
    Form& m_window;

    Action& command(const QString& name, const QString& caption, const ActionOptions& options = {}) {
        return m_window.control(name, caption, options);
    }

public:
    explicit BookingMenus(Form& window);

    Action& mnuFileSave = command("mnuFileSave", "&Save", {"Ctrl+S", "document-save"});
    Action& abSaveAndClose =
        command("abSaveAndClose", "Save &and Close",
                {"Ctrl+Return", "document-save", "Save and Close", "Save Booking and Close"});
    Action& abSaveAndNew = command("abSaveAndNew", "Save and &New",
                                   {"Ctrl+Shift+Return", "document-new", "Save and New", "Save and New"});
    Action& mnuFileCopy = command("mnuFileCopy", "Cop&y Booking...", {"", "edit-copy", "Copy", "Copy"});
    Action& mnuFileDeleteBooking =
        command("mnuFileDeleteBooking", "&Delete Booking", {"", "edit-delete", "Delete", "Delete"});
    Action& mnuFilePrint =
        command("mnuFilePrint", "&Print", {"Ctrl+P", "document-print", "Print...", "Print"});
    Action& mnuFileClose = command("mnuFileClose", "&Close", {"Ctrl+W", "document-close"});

    /// In the order of the tabs.
    QList<Action*> mnuViewTab;
    Action& mnuViewRequesterNotes = command("mnuViewRequesterNotes", "Re&quester...");
    Action& mnuViewPickupNotes = command("mnuViewPickupNotes", "P&ick-up Patron Notes...");

    Action& mnuBookingCharge =
        command("mnuBookingCharge", "&Charge",
                {"", "document-export", "Charge", "Charge items in booking to patron"});
    Action& mnuBookingDischarge =
        command("mnuBookingDischarge", "&Discharge...",
                {"", "document-import", "Discharge", "Discharge items in booking from patron"});
    Action& mnuBookingCancel =
        command("mnuBookingCancel", "Ca&ncel", {"", "dialog-cancel", "Cancel", "Cancel "});

private:
    Menu& viewMenu();
};
