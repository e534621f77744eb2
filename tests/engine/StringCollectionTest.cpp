/*
 * Checks the byte-string helpers behind sc and the two display-width functions, mostly with tables
 * of inputs and expected answers. Positions are 1-based throughout, and 0 means that nothing was
 * found. Find is checked first because FindDelimitedPassByPass builds on it to give a second,
 * simpler answer for FindDelimited. The cutting functions are compared with themselves on a text
 * shifted by one character. The random tests use fixed seeds, so a failing round comes up again on
 * the next run.
 */
#include "StringCollection.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace pelnix {
namespace {

const TStringCollection& sc = StringCollection;
const TCharSet Blank = MakeCharSet(" ");

// One search: start is the 1-based position to search from, and expected is the 1-based position
// of the hit, or 0 for none.
struct TFindCase {
    const char* sub;
    const char* text;
    int start;
    bool ignoreCase;
    int expected;
};

// In "sin()+()" the first "()" stands at 4, before start 5, so the answer is 7, counted from the
// beginning of the text and not from start. An empty sub is found nowhere, even in an empty text.
TEST(FindTest, SearchesFromStartAndAnswersPositionsInTheWholeText) {
    const TFindCase cases[] = {
        {"b", "abcb", 0, false, 2},
        {"b", "abcb", 1, false, 2},
        {"b", "abcb", 2, false, 2},
        {"b", "abcb", 3, false, 4},
        {"b", "abcb", 4, false, 4},
        {"b", "abcb", 5, false, 0},
        {"b", "abcb", 99, false, 0},
        {"cb", "abcb", 0, false, 3},
        {"", "abc", 0, false, 0},
        {"", "", 0, false, 0},
        {"a", "", 0, false, 0},
        {"abcd", "abc", 0, false, 0},
        {"()", "sin()+()", 5, false, 7},
        {"B", "abcb", 0, false, 0},
        {"B", "abcb", 0, true, 2},
        {"b", "ABCB", 3, true, 4},
        // A start below 1 counts as 1, like start 0.
        {"b", "abcb", -3, false, 2},
    };
    for (const TFindCase& c : cases) {
        EXPECT_EQ(c.expected, sc.Find(c.sub, c.text, c.start, c.ignoreCase))
            << "sub '" << c.sub << "' in '" << c.text << "' from " << c.start;
    }
}

TEST(FindDelimitedTest, AdvancesStartByTheLengthOfSubNotFromTheRejectedOccurrence) {
    // ab at 2 is rejected twice (from start 0 and from start 2); start 4 finds 5.
    EXPECT_EQ(5, sc.FindDelimited("ab", "xab ab", Blank, 0));
    // The occurrence at 5 would be delimited, but start jumps from 3 to 6
    // past it while the one at 4 is rejected.
    EXPECT_EQ(0, sc.FindDelimited("aaa", "yyyaaaa", MakeCharSet("a"), 0));
    // Both ends of the text count as delimiters, so a sub that is the whole text is found.
    EXPECT_EQ(1, sc.FindDelimited("ab", "ab", Blank, 0));
    EXPECT_EQ(3, sc.FindDelimited("ab", "x ab", Blank, 0));
    EXPECT_EQ(0, sc.FindDelimited("ab", "abx", Blank, 0));
    // An empty sub gives 0 although the text consists of a delimiter.
    EXPECT_EQ(0, sc.FindDelimited("", " ", Blank, 0));
}

// The loop exactly as the operation is described: one search per pass.
int FindDelimitedPassByPass(std::string_view sub, std::string_view text,
                            const TCharSet& delimiters, int start) {
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed. The
    // callers test p == 1 and the end of the text first, so position stays within the text.
    const auto delimiter = [&](int position) {  // 1-based
        return delimiters[static_cast<unsigned char>(text[position - 1])];
    };
    for (;;) {
        const int p = sc.Find(sub, text, start, false);
        // This is also the way out for an empty sub: Find answers 0 for it, while otherwise start
        // would grow by 0 and the loop would not end.
        if (p == 0) return 0;
        const int after = p + static_cast<int>(sub.size());
        if ((p == 1 || delimiter(p - 1)) &&
            (after > static_cast<int>(text.size()) || delimiter(after)))
            return p;
        // The step is taken from the old start, not from p, so a rejected occurrence can be found
        // again or a later one jumped over. A sub of at least one byte moves start past the text
        // in the end, where Find answers 0.
        start += static_cast<int>(sub.size());
    }
}

TEST(FindDelimitedTest, AgreesWithThePassByPassLoop) {
    std::mt19937 random(12345);
    // Three letters and short texts make hits, overlaps and delimiters frequent, while purely
    // random bytes would seldom match at all.
    const std::string alphabet = "ab ";
    const auto randomText = [&](int maxLength) {
        std::string text(random() % (maxLength + 1), ' ');
        for (char& ch : text) ch = alphabet[random() % alphabet.size()];
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string sub = randomText(3);
        const std::string text = randomText(12);
        const TCharSet delimiters = MakeCharSet(randomText(2));
        // Runs from 0 to one past the last position, so both the start that counts as 1 and the
        // start behind the text occur.
        const int start = static_cast<int>(random() % (text.size() + 2));
        ASSERT_EQ(FindDelimitedPassByPass(sub, text, delimiters, start),
                  sc.FindDelimited(sub, text, delimiters, start))
            << "sub '" << sub << "' text '" << text << "' start " << start;
    }
}

// "sin() ()" holds the word because its second "()" stands free, though the first follows a
// letter. A tab is not a blank here, so "\t()" fails.
TEST(ContainsWordTest, NeedsBlanksOrTheEndsOfTextAroundSub) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"()", true},       {"1+ () +2", true}, {"() x", true},  {"x ()", true},
        {"sin()", false},   {"( )", false},     {"()x", false},  {"", false},
        {"sin() ()", true}, {"\t()", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, sc.ContainsWord("()", c.text)) << c.text;
}

// Without a hit the part before is the whole text and the part after is empty; an empty sub counts
// as no hit.
TEST(TextBeforeAfterTest, SplitAtTheFirstOccurrence) {
    const struct {
        const char* sub;
        const char* text;
        const char* before;
        const char* after;
    } cases[] = {
        {"=", "x", "x", ""},
        {"=", "=5", "", "5"},
        {"=", "a=b=c", "a", "b=c"},
        {"=", "a=", "a", ""},
        {"=", "", "", ""},
        {"(", "pyth(x,y)", "pyth", "x,y)"},
        {"", "abc", "abc", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.before, sc.TextBefore(c.sub, c.text, 0)) << c.text;
        EXPECT_EQ(c.after, sc.TextAfter(c.sub, c.text, 0)) << c.text;
        // The views are the same texts, lying inside the text they were cut from.
        const std::string_view text = c.text;
        // An empty slice is exempt from the pointer check, since it may point nowhere in
        // particular.
        for (const std::string_view slice : {sc.SliceBefore(c.sub, text, 0), sc.SliceAfter(c.sub, text, 0)}) {
            EXPECT_TRUE(slice.empty() || (slice.data() >= text.data() &&
                                          slice.data() + slice.size() <= text.data() + text.size()))
                << c.text;
        }
        EXPECT_EQ(c.before, sc.SliceBefore(c.sub, text, 0)) << c.text;
        EXPECT_EQ(c.after, sc.SliceAfter(c.sub, text, 0)) << c.text;
    }
    // Start 3 skips the "=" at 2 and cuts at the one at 4. The part before still begins at the
    // start of the text, not at position 3.
    EXPECT_EQ("a=b", sc.TextBefore("=", "a=b=c", 3));
    EXPECT_EQ("c", sc.TextAfter("=", "a=b=c", 3));
}

// A search from the start takes a shorter way than one from a later
// position; with one character put in front, a search from position 2 must
// cut the same slices.
TEST(TextBeforeAfterTest, SearchFromTheStartAgreesWithOneFromALaterPosition) {
    const char* subs[] = {"=", "(", "ab", "", "=="};
    const char* texts[] = {"", "=", "a=b=c", "ab", "xab", "a==b", "pyth(x,y)=x", "=="};
    for (const char* sub : subs) {
        for (const char* text : texts) {
            const std::string padded = std::string("#") + text;
            // Starts below 1 count as 1, and position 1 of text is position 2 of padded. For "="
            // in "a=b=c" the hit moves from 2 to 3, leaving "b=c" after it in both and "a" or "#a"
            // before it.
            for (const int start : {-3, 0, 1}) {
                EXPECT_EQ(sc.SliceAfter(sub, padded, 2), sc.SliceAfter(sub, text, start)) << sub << " in " << text;
                // The "#" stays in front of what comes before.
                EXPECT_EQ(sc.SliceBefore(sub, padded, 2), std::string("#").append(sc.SliceBefore(sub, text, start)))
                    << sub << " in " << text;
            }
        }
    }
}

// A sub longer than the text cannot match, and a trailing blank in the text is not skipped.
TEST(EndsWithTest, ComparesTheLastBytes) {
    EXPECT_TRUE(sc.EndsWith("", "abc"));
    EXPECT_TRUE(sc.EndsWith("", ""));
    EXPECT_TRUE(sc.EndsWith("@", "1+2@"));
    EXPECT_TRUE(sc.EndsWith("1+2@", "1+2@"));
    EXPECT_FALSE(sc.EndsWith("x1+2@", "1+2@"));
    EXPECT_FALSE(sc.EndsWith("@", "1+2@ "));
    EXPECT_FALSE(sc.EndsWith("@", ""));
}

// Counts and indexes out of range are clamped, not refused: LeftPart takes a count below 0 as 0,
// and RightFrom takes an index below 1 as 1 and gives an empty text past the end.
TEST(LeftPartRightFromTest, FollowTheSliceRule) {
    const struct {
        int count;
        const char* expected;
    } left[] = {{5, "abc"}, {3, "abc"}, {2, "ab"}, {0, ""}, {-1, ""}};
    for (const auto& c : left) EXPECT_EQ(c.expected, sc.LeftPart("abc", c.count)) << c.count;
    const struct {
        int index;
        const char* expected;
    } right[] = {{0, "abc"}, {-5, "abc"}, {1, "abc"}, {2, "bc"}, {3, "c"}, {4, ""}, {99, ""}};
    for (const auto& c : right) EXPECT_EQ(c.expected, sc.RightFrom("abc", c.index)) << c.index;
    EXPECT_EQ("", sc.LeftPart("", 3));
    EXPECT_EQ("", sc.RightFrom("", 1));
}

TEST(CharacterSetTest, CountRemoveAndContainWorkOnBytes) {
    const TCharSet parentheses = MakeCharSet("()");
    EXPECT_EQ(4, sc.CountChars("(a(b)c)", parentheses));
    EXPECT_EQ(0, sc.CountChars("", parentheses));
    EXPECT_EQ("abc", sc.RemoveChars("(a(b)c)", parentheses));
    EXPECT_EQ("abc", sc.RemoveChar("a b  c", ' '));
    EXPECT_EQ("a\tb", sc.RemoveChar(" a\tb ", ' '));
    EXPECT_TRUE(sc.ContainsAnyChar(parentheses, "sin(1"));
    EXPECT_FALSE(sc.ContainsAnyChar(parentheses, "sin 1"));
    EXPECT_FALSE(sc.ContainsAnyChar(parentheses, ""));

    // Bytes above 127 are set members like any other, and the zero byte too.
    const std::string chinese = "中";  // three bytes in UTF-8
    // The set holds the three bytes of the character and not the character, hence the count of 3
    // in "a中b".
    const TCharSet high = MakeCharSet(chinese);
    EXPECT_EQ(3, sc.CountChars("a中b", high));
    EXPECT_EQ("ab", sc.RemoveChars("a中b", high));
    // Both strings are built with an explicit length, because construction from a plain literal
    // would stop at the zero byte.
    EXPECT_TRUE(sc.ContainsAnyChar(MakeCharSet(std::string(1, '\0')), std::string("a\0b", 3)));
}

TEST(UpperTextTest, MapsOnlyAsciiLetters) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string upper = sc.UpperText(all);
    // Has to hold before the loop indexes upper up to 255.
    ASSERT_EQ(all.size(), upper.size());
    for (int b = 0; b < 256; ++b) {
        const int expected = b >= 'a' && b <= 'z' ? b - 32 : b;
        EXPECT_EQ(expected, static_cast<unsigned char>(upper[b])) << "byte " << b;
    }
}

struct TWidthCase {
    const char* name;
    std::string text;
    int width;
};

// A well-formed character beyond ASCII is 2 wide whether it takes two, three or four bytes. Bytes
// that form no valid UTF-8 count 1 apiece, so "a" with two bytes of a cut-off sequence is 3 wide.
TEST(AnsiWidthTest, CountsNonAsciiCharactersAsTwo) {
    const TWidthCase cases[] = {
        {"empty", "", 0},
        {"ascii", "abc", 3},
        {"two Chinese characters", "中文", 4},
        {"mixed", "a中b", 4},
        {"a character outside the basic plane", "\xF0\x9F\x98\x80", 2},
        {"bytes that are no UTF-8 count one by one", "\xFF\xFE", 2},
        {"a cut-off sequence", "a\xE4\xB8", 3},
        {"a stray continuation byte", "\x80z", 2},
        {"an overlong form", "\xC0\xAF", 2},
        {"an encoded surrogate", "\xED\xA0\x80", 3},
    };
    for (const TWidthCase& c : cases) EXPECT_EQ(c.width, AnsiWidth(c.text)) << c.name;
}

// A character that would cross the limit is left out whole: "中文" cut to 3 keeps "中", which is 2
// wide. Cutting ends there instead of looking for something narrower behind, so "中a" cut to 1 is
// empty. Malformed bytes may be parted, as they count singly.
TEST(CutToAnsiWidthTest, KeepsWholeCharactersWithinTheWidth) {
    const struct {
        std::string text;
        int maxWidth;
        std::string expected;
    } cases[] = {
        {"abc", 2, "ab"},
        {"abc", 5, "abc"},
        {"abc", 0, ""},
        {"abc", -1, ""},
        {"中文", 3, "中"},
        {"中文", 4, "中文"},
        {"a中", 2, "a"},
        {"中a", 1, ""},
        {"\xFF\xFE", 1, "\xFF"},
        {"a\xE4\xB8", 2, "a\xE4"},
        {"一二三四五六七八九十一二三", 24, "一二三四五六七八九十一二"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, CutToAnsiWidth(c.text, c.maxWidth)) << c.text << " to " << c.maxWidth;
        EXPECT_EQ(c.expected, AnsiWidthPrefix(c.text, c.maxWidth)) << c.text << " to " << c.maxWidth;
    }
}

// A text no longer in bytes than the width is kept whole without being
// walked: that holds only if no character is wider than its bytes are many,
// malformed bytes and every length of UTF-8 sequence included.
TEST(CutToAnsiWidthTest, ATextOfAtMostWidthBytesFitsWhole) {
    // The two-byte "\xC3\xA9" is the tightest well-formed piece, 2 wide in 2 bytes. Pieces may
    // also join: "\xE4\xB8" followed by "\x80" makes one valid character, 2 wide in 3 bytes.
    const std::string pieces[] = {"a", "中", "\xC3\xA9", "\xF0\x9F\x98\x80", "\xFF", "\xE4\xB8", "\x80", " "};
    std::mt19937 random(77);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 9); n > 0; --n) text += pieces[random() % std::size(pieces)];
        EXPECT_LE(AnsiWidth(text), static_cast<int>(text.size())) << text;
        EXPECT_EQ(AnsiWidthPrefix(text, static_cast<int>(text.size())), text);
    }
}

}  // namespace
}  // namespace pelnix
