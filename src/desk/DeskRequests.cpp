#include "desk/DeskRequests.h"

#include "booking/SendWaiting.h"
#include "clientlib/ClientUtility.h"
#include "platform/Boxes.h"

bool SendOrReport(std::string_view code, const Message& fields, const QString& caller,
                  std::initializer_list<ExpectedRefusal> expected) {
    const Status status = sendWaiting(code, fields);
    if (status != Status::Ok)
        ReportRefusal(status, code, caller, expected);
    return status == Status::Ok;
}

void ReportRefusal(Status status, std::string_view code, const QString& caller,
                   std::initializer_list<ExpectedRefusal> expected) {
    if (const auto refusal = std::ranges::find(expected, status, &ExpectedRefusal::status);
        refusal != expected.end())
        showWarning(refusal->text);
    else
        showServerFailure(status, code, caller);
}

QString DateTimeText(const QString& serverText) {
    return (gUtility.FormatDate(serverText) + ' ' + gUtility.FormatTime(serverText)).trimmed();
}
