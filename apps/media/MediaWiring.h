#pragma once

/// Tells the core which views and windows Media has.
void WireMedia();
