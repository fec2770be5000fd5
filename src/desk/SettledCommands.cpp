#include "desk/SettledCommands.h"

#include "clientlib/ServerRequest.h"
#include "core/MainWindowServices.h"
#include "core/RecordWindow.h"
#include "core/View.h"

void showBookingWhenSettled() {
    gRequest.whenSettled(gRequest.lastUnanswered(), [](const Settlement& settlement) {
        const Message& answer = settlement.reply.fields;
        // Where the server can no longer tell, what the desk shows is read again all the same, so that
        // the clerk looks at the booking as it stands. A discharge by barcode names its booking only in
        // the answer.
        if (settlement.outcome == Settlement::Outcome::CannotTell ||
            (settlement.outcome == Settlement::Outcome::Done && isSuccess(settlement.reply.status)))
            showBookingAsItStands(answer.has("BOOKID") ? answer.number("BOOKID")
                                                       : settlement.fields.number("BOOKID"));
    });
}

void showBookingAsItStands(int bookingId) {
    RefreshDayView();
    for (const ViewNumber number : {ViewCharge, ViewDischarge, ViewDelivery})
        if (View* view = mainWindow().loadedView(number))
            view->refresh();
    if (RecordWindow* window = findEntityWindow(KindBooking, bookingId))
        window->showAsStored();
}
