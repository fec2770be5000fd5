#pragma once

// What an ordinary window is made of, for its header to include. Grids, trees and calendars come singly.

#include "platform/Appearance.h"
#include "platform/Boxes.h"
#include "platform/Buttons.h"
#include "platform/Form.h"
#include "platform/Formats.h"
#include "platform/Frame.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/Lists.h"
#include "platform/MemoEdit.h"
#include "platform/Tabs.h"
#include "platform/TextEdit.h"
#include "platform/ValueEdits.h"
