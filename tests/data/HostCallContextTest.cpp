/*
 * Checks that record copies the host's rectangle and keeps the other call values, by destroying
 * the caller's array before the context is read back.
 */
#include "data/HostCallContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

using Rect = std::array<qint32, 4>;

class HostCallContextCopy : public ::testing::TestWithParam<Rect>
{
};

TEST_P(HostCallContextCopy, KeepsItsOwnCopyOfTheRectangleOnceTheCallersIsFreed)
{
    auto callers = std::make_unique<qint32[]>(4);
    std::copy(GetParam().begin(), GetParam().end(), callers.get());
    HostCallContext::record(5, 77, 0x1234, callers.get());
    // Freed memory may still hold the old numbers, so they are overwritten first to expose a
    // pointer that was merely kept.
    std::fill_n(callers.get(), 4, -999);
    callers.reset();

    const HostCallContext &context = HostCallContext::current();
    EXPECT_EQ(context.HostRect, GetParam());
    EXPECT_EQ(context.Role, 5);
    EXPECT_EQ(context.TaxpayerId, 77);
    EXPECT_EQ(context.HostWindow, 0x1234u);
}

// The smallest qint32 is written as a subtraction because 2147483648 by itself does not fit an
// int.
INSTANTIATE_TEST_SUITE_P(Rectangles, HostCallContextCopy,
                         ::testing::Values(Rect{10, 20, 800, 600}, Rect{-1280, 0, 0, 0},
                                           Rect{5, -7, -1, -2147483647 - 1}));

} // namespace
