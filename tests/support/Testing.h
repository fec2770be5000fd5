#pragma once

// What a test of windows includes.

#include "support/Modals.h"
#include "support/Operator.h"
#include "support/Printers.h"
#include "support/TestRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
