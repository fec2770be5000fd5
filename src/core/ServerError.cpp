#include "core/ServerError.h"

#include "clientlib/ServerRequest.h"
#include "clientlib/Writes.h"
#include "core/MainWindowServices.h"
#include "core/frmError.h"

namespace {

const QString kContactSupport = "\nContact Corvane support with this information.";
const QString kUnableToDelete = "Unable To Delete!\n\n";

QString systemErrorText(Status status) {
    switch (status) {
    case Status::DatabaseError: return "Database Media Error!";
    case Status::OperationFailed: return "Database Operation Failed!" + kContactSupport;
    case Status::MissingField: return "Required tag missing!" + kContactSupport;
    // The server says why in "LIBMSG", which takes this place.
    case Status::AnswerTooLarge: return "The answer would be larger than the library server sends.";
    default: return {};
    }
}

QString warningText(Status status) {
    switch (status) {
    case Status::BookingsExist: return kUnableToDelete + "Bookings Exist!";
    case Status::ChangeStatusExists: return kUnableToDelete + "Media Change Status Exists!";
    case Status::ExceptionsExist: return kUnableToDelete + "Exceptions Exist!";
    case Status::RoomInUse: return kUnableToDelete + "Room Is Currently In Use!";
    case Status::RoomNotAvailable: return kUnableToDelete + "Room Is NOT Available!";
    case Status::PatronExpired: return kUnableToDelete + "Patron Date Expired!";
    case Status::BookingOccurring: return kUnableToDelete + "Booking Is Occurring!";
    case Status::RoomBooked: return kUnableToDelete + "Room Is Booked!";
    case Status::BarcodeNotActive: return "Barcode is not active!";
    case Status::HoldMail: return "Patron address marked for hold mail!";
    case Status::PatronOverLimits: return "Patron has exceeded limits!";
    case Status::GroupStatusForbids: return "Unable to perform the function due to the status of this group.";
    case Status::ScheduledInBookings:
        return "Unable to change location/room of this group as it is currently scheduled in other bookings.";
    case Status::MemberAndGroupScheduled:
        return "Unable to add equipment to the group.  The equipment and group are currently scheduled in "
               "other bookings.";
    default: return {};
    }
}

QString toText(std::string_view code) {
    return QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
}

/// Where the road to the server failed, the server gave no return code: the window says in words what
/// became of the request.
struct RoadFailure {
    QString message;
    QString returnCode;
};

RoadFailure roadFailure(const Transaction& sent) {
    // Where the server has said already, as of a late copy, the clerk hears that instead.
    if (gRequest.lastUnanswered() != 0 && isWrite(sent.code))
        return {gRequest.unansweredWords(),
                gRequest.wasToldAtOnce()
                    ? "None: the library server can no longer say whether it was done."
                    : "None: the library server did not answer, so whether it was done is not known yet."};
    // A server that lost the session: the road's words say so, and that the sign-on again comes next.
    if (!gRequest.wasSent())
        return {gRequest.isSessionLost() ? gRequest.problem()
                                         : "Nothing was sent to the library server, so nothing was changed.",
                "None: nothing was sent."};
    return {"The library server did not answer, so nothing was changed.",
            "None: the library server did not answer."};
}

} // namespace

bool ShowServerError(Status status, std::string_view code, const QString& caller) {
    if (status == Status::Fatal)
        mainWindow().Abort();

    // A write made before the desk knew that an earlier one was done: nothing failed, and the clerk
    // hears what was done and why this was not sent.
    if (status == Status::OperationFailed && gRequest.wasHeld()) {
        showInformation(gRequest.problem());
        gRequest.heldWordsShown();
        return true;
    }
    if (QString message = systemErrorText(status); !message.isEmpty()) {
        const Transaction& sent = gRequest.lastSent();
        const bool roadFailed = !gRequest.problem().isEmpty();
        QString returnCode = QString::number(toNumber(status));
        // The server's own words, where it has some for the clerk, as for a library that can only be read.
        if (const QString words = gRequest.GetField("LIBMSG"); !words.isEmpty()) {
            message = words;
        } else if (roadFailed) {
            const RoadFailure failure = roadFailure(sent);
            message = failure.message;
            returnCode = failure.returnCode;
        }
        frmError({.message = message,
                  .returnCode = returnCode,
                  // Where the road failed, the request that had no answer, whichever step reports it.
                  .module = roadFailed ? QString::fromStdString(sent.code) : toText(code),
                  .form = caller,
                  .missingTags = status == Status::MissingField ? gRequest.GetField("CANTREAD") : QString(),
                  // Said once, where the message is already the road's own words.
                  .problem = message == gRequest.problem() ? QString() : gRequest.problem()})
            .showModal();
        return true;
    }
    const QString warning = warningText(status);
    if (!warning.isEmpty())
        showWarning(warning);
    return !warning.isEmpty();
}

QString searchFailureText(Status status) {
    if (const QString words = gRequest.GetField("LIBMSG"); !words.isEmpty())
        return words;
    if (!gRequest.problem().isEmpty())
        return gRequest.problem();
    return QString("Your search failed! (rc = %1)").arg(toNumber(status));
}

void showServerFailure(Status status, std::string_view code, const QString& caller) {
    if (!ShowServerError(status, code, caller))
        showWarning(QString("The request %1 failed with status %2.").arg(toText(code)).arg(toNumber(status)));
}

bool sendOrShowError(std::string_view code, const QString& caller) {
    const Status status = gRequest.Send(code);
    ShowServerError(status, code, caller);
    return status == Status::Ok;
}
