#pragma once

#include "Dice.h"

#include <QWidget>

/// What an operator of the sample library might type into the field. Mostly it makes sense there.
QString wordsFor(const QWidget& field, Dice& dice);

/// The barcode of a patron, an item or a piece.
QString anyBarcode(Dice& dice);
