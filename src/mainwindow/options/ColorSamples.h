#pragma once

#include "mainwindow/options/OptionsPage.h"

struct ColorSample {
    ColorSlot slot;
    QString caption;
};

/// A line for each pair of colours: the button that changes them, and a sample of them.
LayoutItem colorSamples(OptionsPage& page, const QList<ColorSample>& samples);

/// The colour of a booking window's tabs that hold data, with the button that changes it.
LayoutItem tabColorSample(OptionsPage& page);
