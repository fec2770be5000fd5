#pragma once

#include "core/IdNameBean.h"

#include <optional>

/// Gives the core its one shared search window, and the booking engine its patron and room pickers.
void WireSearch();

/// "Find Staff": the id and the name of the patron whom the operator chooses, or nothing for Cancel.
std::optional<IdNameBean> PickStaffMember();
