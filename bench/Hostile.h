#pragma once

#include "Goal.h"

// Peers that never sign on or mean harm, against the real `quorvel-library serve`: each section starts
// its own server, measures one kind of peer and prints its figures beside their goals.

/// How long the server takes to close a connection that stops at each stage before its greeting.
void measureStages(Goals& goals);
/// A sign-on from one address while another holds many connections that never sign on, against idle.
void measureHalfOpenAddress(Goals& goals);
/// A signed-on desk's saves while connections that never greet are opened again as they close,
/// against a quiet server.
void measureGreetingChurn(Goals& goals);
/// Peers that send pings as fast as they can and read nothing: the server's memory above its idle size,
/// and another desk's reads meanwhile, beside a quiet server.
void measurePingFlood(Goals& goals);
/// Peers that never sign on and each send all but the end of a frame as large as the largest request:
/// the server's memory above its idle size, and another desk's reads meanwhile.
void measureLargeFrames(Goals& goals);
/// A sign-on from an address of its own while twenty others send wrong ones, against its idle time.
void measureWrongSignOns(Goals& goals);
