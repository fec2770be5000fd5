#pragma once

#include "server/search/SearchCondition.h"

namespace server {

/// What the criteria mean in a search for this kind of record. They speak of the booking `b`, the piece or
/// group `e`, the room `r`, the maintenance record `m` with its piece `e`, and the patron `p`.
std::span<const CriterionRule> criterionRules(SearchFor kind);

} // namespace server
