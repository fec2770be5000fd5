#include "desk/DeskRequests.h"

#include "booking/SendWaiting.h"
#include "clientlib/ClientUtility.h"
#include "desk/SettledCommands.h"
#include "platform/Boxes.h"

bool sendOrReport(std::string_view code, const Message& fields, const QString& caller,
                  std::initializer_list<ExpectedRefusal> expected) {
    const Status status = sendWaiting(code, fields);
    // A discharge or a cancellation whose answer was lost may have been done all the same.
    showBookingWhenSettled();
    if (status != Status::Ok)
        reportRefusal(status, code, caller, expected);
    return status == Status::Ok;
}

void reportRefusal(Status status, std::string_view code, const QString& caller,
                   std::initializer_list<ExpectedRefusal> expected) {
    if (const auto refusal = std::ranges::find(expected, status, &ExpectedRefusal::status);
        refusal != expected.end())
        showWarning(refusal->text);
    else
        showServerFailure(status, code, caller);
}

QString dateTimeText(const QString& serverText) {
    return (gUtility.FormatDate(serverText) + ' ' + gUtility.FormatTime(serverText)).trimmed();
}
