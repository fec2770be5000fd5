#pragma once

#include "protocol/Status.h"

/// What "GMIID" and "GBBIB" answer when no item has the id or the barcode.
constexpr Status kNoItemMatches{2};
