#pragma once

#include "Goal.h"

/// What peers that mean harm cost the real `quorvel-library serve`, each section beside its goals.

/// A sign-on from an address of its own while twenty others send wrong ones, against its idle time.
void measureWrongSignOns(Goals& goals);
