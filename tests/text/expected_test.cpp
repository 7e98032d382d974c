/*
 * Checks Expected, the result type that holds either a value or the reason there is none. The
 * helpers half and even each give a success or a failure depending on whether their argument is
 * even, and the tests read both sides of the result, including the exceptions for reading the
 * wrong one.
 */
#include "text/expected.h"

#include <memory>
#include <string>
#include <variant>

#include <gtest/gtest.h>

namespace {

Expected<int> half(int n) {
    if (n % 2 != 0) return Unexpected(std::to_string(n) + " is odd");
    return n / 2;
}

Expected<void> even(int n) {
    if (n % 2 != 0) return Unexpected(std::string("odd"));
    return {};
}

TEST(ExpectedTest, HoldsAValueOrAReason) {
    const Expected<int> four = half(8);
    ASSERT_TRUE(four);
    EXPECT_TRUE(four.hasValue());
    EXPECT_EQ(*four, 4);
    EXPECT_EQ(four.valueOr(-1), 4);
    EXPECT_THROW((void)four.error(), std::bad_variant_access);

    const Expected<int> odd = half(7);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.error(), "7 is odd");
    EXPECT_EQ(odd.valueOr(-1), -1);
    EXPECT_THROW((void)odd.value(), std::bad_variant_access);
}

// With a string on both sides the type alone cannot tell success from failure; only the Unexpected
// wrapper marks the reason.
TEST(ExpectedTest, AValueAndAReasonOfOneTypeStayApart) {
    const Expected<std::string> value = std::string("text");
    const Expected<std::string> reason = Unexpected(std::string("text"));
    EXPECT_TRUE(value);
    EXPECT_EQ(value.value(), "text");
    EXPECT_FALSE(reason);
    EXPECT_EQ(reason.error(), "text");
}

TEST(ExpectedTest, MovesAValueOut) {
    Expected<std::unique_ptr<int>> made = std::make_unique<int>(3);
    ASSERT_TRUE(made);
    EXPECT_EQ(**made, 3);
    // A unique_ptr cannot be copied, so this compiles only if value on an rvalue hands the pointer
    // over by move.
    const std::unique_ptr<int> taken = std::move(made).value();
    EXPECT_EQ(*taken, 3);
}

TEST(ExpectedTest, VoidResultsSaySuccessOrWhy) {
    EXPECT_TRUE(even(2));
    const Expected<void> failed = even(3);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), "odd");
    // The void form throws a different exception from the one with a value, so a handler for
    // bad_variant_access would not catch this.
    EXPECT_THROW((void)even(2).error(), std::bad_optional_access);
}

}  // namespace
