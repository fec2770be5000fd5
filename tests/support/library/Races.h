#pragma once

#include "support/library/DeskProcess.h"
#include "support/library/TestLibrary.h"

#include <memory>
#include <vector>

/// Lets the desks save the same room, item and piece at once, round after round from `firstDay` on: half
/// of them name the thing, the others ask for any of a pool that holds nothing else. Expects exactly
/// one winner of each race, and for every other desk the refusal of one that came too late.
void expectOneWinnerOfEachRace(TestLibrary& library, const std::vector<std::unique_ptr<DeskProcess>>& desks,
                               int rounds, int firstDay);
