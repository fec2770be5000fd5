#pragma once

#include "bookingwindows/frmBookWiz.h"
#include "bookingwindows/frmBooking.h"
#include "support/Views.h"
#include "support/media/MediaTest.h"

inline const QString kSaveQuestion =
    "Changes will be lost!  Do you wish to SAVE this Booking before closing?";

/// Media with the real booking window, wizard and time picker.
class WindowTest : public MediaTest {
protected:
    WindowTest();
    ~WindowTest() override;

    static frmBooking& open(int bookingId = kNewRecord, OpenOptions options = {});
    static frmBookWiz& openWizard();
    static QList<frmBooking*> bookingWindows();

    /// Types the dates and chooses the times in the picker.
    static void enterRange(BookingEditor& window, const QDateTime& start, const QDateTime& end);
    static void scanItem(frmBooking& window, const QString& barcode);
    static void scanPiece(frmBooking& window, const QString& barcode);
    static void typeNote(frmBooking& window, const QString& note);
    static void chooseRoom(ComboBox& list, const QString& number);

    /// Tomorrow from 9 to 11.
    int tomorrows(server::BookingPlan plan);
    /// All that is stored of a booking and can be entered, without what tells it from a copy.
    QStringList stored(int bookingId);
    int bookingCount();
};
