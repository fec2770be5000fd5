#pragma once

#include "server/store/Store.h"

/// Fails the test for everything that must never be true of a library, whatever was done to it.
void expectSound(server::Store& db);
