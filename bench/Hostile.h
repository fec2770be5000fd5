#pragma once

#include "Goal.h"

// The sections of the benchmark of peers that never sign on, each against a real `serve` of its own.

/// Peers that send pings as fast as they can and read nothing: the server's memory above its idle size,
/// and another desk's reads meanwhile, beside a quiet server.
void measurePingFlood(Goals& goals);

/// A sign-on from an address of its own while twenty others send wrong ones, against its idle time.
void measureWrongSignOns(Goals& goals);
