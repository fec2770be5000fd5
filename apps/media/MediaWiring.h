#pragma once

/// Tells the core which views and windows Media has.
void wireMedia();

/// Gives the core its one shared search window, and the booking engine its patron and room pickers.
void wireSearch();
