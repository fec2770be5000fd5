#pragma once

#include "server/frame/Call.h"

// What a save asks again of what the booking windows validate, since a desk may save without asking.
// Each refuses, with the reason as its status, what needs an override that the session does not hold:
// the operator's own privilege, or a supervisor's signature for that reason and subject.

namespace server {

/// As "VALRP" asks of a requester, or of a pick-up patron when `patronGroupId` is 0.
void requirePatron(Call& call, int patronId, int patronGroupId);

/// As "VIUL" and "VEUL" ask of the request's items and equipment.
void requireMaterialLimits(Call& call);

/// As "VALPLO", "VALDLO" and "CRMTM" ask of where the material is handed over, or of the room.
void requirePlace(Call& call, BookingType type);

/// As "VITMUSG" and "VES" ask of the blocking statuses of particular items, pieces and groups.
void requireUsableStatuses(Call& call, const QList<Want>& added);

} // namespace server
