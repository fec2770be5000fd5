#pragma once

/// Gives the program its widget style, the same on every desktop but in that desktop's colours.
void installStyle();
