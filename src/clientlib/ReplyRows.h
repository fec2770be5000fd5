#pragma once

#include "protocol/Message.h"

#include <QVariant>

class Grid;

/// Appends a reply's row to the grid, each field in the column that has its tag, and answers its number.
int addReplyRow(Grid& grid, const Message& row, const QVariant& data = {});
