#pragma once

#include "TempDatabase.h"

#include <gtest/gtest.h>

// What the host may rely on after a call that could write: the taxpayer's Tot_Pga row holds
// the category sums of the stored gift lines (an empty sum counting as 0) and the one
// B_Totalen row of the taxpayer holds their total in PGA_GIFTEN.
testing::AssertionResult totalsMatchLines(TempDatabase &db, int taxpayerId);
