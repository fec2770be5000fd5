#include "server/monitor/Outlook.h"

#include <cmath>

namespace server {

QList<int> readDesks(const Call& call) {
    QList<int> desks = call.numbers("LOC");
    if (desks.isEmpty())
        refuseField("LOC");
    for (const int desk : desks) {
        const bool isOwn =
            desk == call.desk() ||
            call.db.exists("SELECT 1 FROM operator_desk WHERE operator_id = ? AND location_id = ?",
                           call.session.operatorId, desk);
        if (!isOwn)
            fail(QStringLiteral("operator %1 may not work at location %2")
                     .arg(call.session.operatorCode)
                     .arg(desk));
    }
    return desks;
}

Seconds readHorizon(const Call& call, Tag tag) {
    constexpr double kMostHours = 1e6;
    bool isNumber = false;
    const double hours = call.name(tag).replace(u',', u'.').toDouble(&isNumber);
    if (!isNumber || !std::isfinite(hours))
        refuseField(tag);
    return toSeconds(call.now) + std::llround(std::clamp(hours, 0.0, kMostHours) * kHour);
}

} // namespace server
