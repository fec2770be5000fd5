#pragma once

#include "protocol/Transport.h"

#include <QStringList>

#include <span>
#include <string_view>
#include <vector>

// The requests that change the library, and what the clerk is told of one whose answer was lost: that
// it may have been done, and once the server has said, what became of it, in words that name the
// booking, the item or the piece.

/// Whether the request changes the library: the desk's one test of what writes, for the windows and the
/// transport alike, the monitor's round included. Only the server's routes decide; a test holds the two
/// alike.
bool isWrite(std::string_view code);
/// The codes of every write, as the table knows them.
QStringList writeCodes();

/// What the system error window says when the clerk stopped waiting for a write: it may have been done,
/// and that the clerk will be told once the server answers.
QString unansweredText(std::string_view code, const Message& fields);

/// What the clerk is told once the server has said what became of a write that had no answer: what was
/// done, that nothing was changed, or that it cannot be known and what to look at.
QString settledText(const Settlement& settlement);

/// Why a write was not sent: the server had just said that an earlier one was done, or that it can no
/// longer tell, which the windows did not know when it was asked for. `earlier` are those earlier writes;
/// none where the clerk has heard of them all and the windows still wait to take them, under a window
/// that is open over them.
QString heldText(std::string_view code, const Message& fields, std::span<const Settlement> earlier);
