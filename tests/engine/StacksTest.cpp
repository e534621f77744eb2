/*
 * Checks that the two stacks hand back their entries last in, first out and keep Count in step,
 * both with a few entries and with a thousand. They differ when empty: TStack answers 0 from Top,
 * while TSpecialStack answers the no-value NaN, which is why IsNoValue has to look at the bits.
 * Values are compared exactly, so a value stack that rounded its entries to double would fail.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "FloatingPoint.h"
#include "Stacks.h"
#include "ExtendedTesting.h"

namespace pelnix {
namespace {

// The empty value stack's Top is the no-value NaN itself, bit for bit.
bool IsNoValue(Extended x) {
    // A NaN is unequal even to itself, so == could not recognise it. Ten bytes are the 80 bits of
    // the value; padding after them stays out of the comparison.
    const Extended expected = NoValue();
    return std::memcmp(&x, &expected, 10) == 0;
}

TEST(SpecialStackTest, TopFollowsPushAndPopAndIsTheNoValueWhenEmpty) {
    TSpecialStack stack;
    EXPECT_TRUE(IsNoValue(stack.Top()));
    EXPECT_EQ(stack.Count(), 0);

    stack.Push(1);
    stack.Push(2);
    EXPECT_EQ(stack.Top(), 2);
    EXPECT_EQ(stack.Count(), 2);

    stack.Pop();
    EXPECT_EQ(stack.Top(), 1);
    stack.Pop();
    EXPECT_TRUE(IsNoValue(stack.Top()));
    EXPECT_EQ(stack.Count(), 0);
}

TEST(SpecialStackTest, KeepsExtendedValuesExactly) {
    TSpecialStack stack;
    const Extended third = 1.0_x / 3;  // not representable as a double
    stack.Push(third);
    // With 0 on top, third has to come back from the storage below it.
    stack.Push(0);
    stack.Pop();
    EXPECT_EQ(stack.Top(), third);
}

TEST(StackTest, TopFollowsPushAndPopAndIsZeroWhenEmpty) {
    TStack stack;
    EXPECT_EQ(stack.Top(), 0);

    stack.Push(7);
    stack.Push(-3);
    EXPECT_EQ(stack.Top(), -3);
    EXPECT_EQ(stack.Count(), 2);

    stack.Pop();
    EXPECT_EQ(stack.Top(), 7);
    stack.Pop();
    EXPECT_EQ(stack.Top(), 0);
    EXPECT_EQ(stack.Count(), 0);
}

TEST(StackTest, ClearEmptiesItAndResetsTop) {
    TStack stack;
    stack.Push(1);
    stack.Push(2);
    stack.Clear();
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_EQ(stack.Top(), 0);
    stack.Push(5);
    EXPECT_EQ(stack.Top(), 5);
}

// Past the entries kept inside the object the stacks go on to the heap.
TEST(StackTest, DeepStacksKeepEveryEntry) {
    TStack stack;
    TSpecialStack values;
    const int depth = 1000;
    for (int i = 1; i <= depth; ++i) {
        stack.Push(i);
        values.Push(i / 3.0_x);
    }
    EXPECT_EQ(stack.Count(), depth);
    for (int i = depth; i >= 1; --i) {
        ASSERT_EQ(stack.Top(), i);
        ASSERT_EQ(values.Top(), i / 3.0_x);
        stack.Pop();
        values.Pop();
    }
    EXPECT_EQ(stack.Top(), 0);
    EXPECT_TRUE(IsNoValue(values.Top()));
}

}  // namespace
}  // namespace pelnix
