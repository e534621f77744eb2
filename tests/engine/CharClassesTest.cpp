#include "CharClasses.h"

#include <gtest/gtest.h>

#include "CharSets.h"

namespace pelnix::chars {
namespace {

// The byte table must say of every byte what the sets spelt out say.
TEST(CharClassesTest, TheKindTableAgreesWithTheSetsForEveryByte) {
    using namespace pelnix::sets;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        EXPECT_EQ(IsOperator(c), In(Operators(), c)) << b;
        EXPECT_EQ(IsOperatorButMinus(c), In(OperatorsButMinus(), c)) << b;
        EXPECT_EQ(IsOperandChar(c), In(OperandChars(), c)) << b;
        EXPECT_EQ(IsNameChar(c), In(NameChars(), c)) << b;
        EXPECT_EQ(IsNameCharButE(c), In(NameCharsButE(), c)) << b;
        EXPECT_EQ(IsIllegal(c), In(Illegal(), c)) << b;
        EXPECT_EQ(Is(KindParenthesis, c), c == '(' || c == ')') << b;
        EXPECT_EQ(Is(KindBlank, c), c == ' ') << b;
    }
}

}  // namespace
}  // namespace pelnix::chars
