#pragma once

#include "platform/db/Money.h"

// percent / 100 of total, rounded once to four decimals, a tie to the even neighbour.
Money percentOf(Money percent, Money total);
