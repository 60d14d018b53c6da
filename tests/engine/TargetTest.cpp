// Phrases of the user's: what is read as a target and what is refused, and breeding towards any
// length with the same draws and selections as the plain reference breeder.
#include <gtest/gtest.h>

#include "engine/QuietBreeding.h"
#include "engine/Target.h"
#include "tests/support/ReferenceBreeder.h"

namespace vorlan {
namespace {

TEST(Target, TheFixedPhraseByDefault) {
    const Target fixed;
    EXPECT_EQ(fixed.Text(), "METHINKS IT IS LIKE A VORLAN");
    EXPECT_EQ(fixed.Length(), 28);
    EXPECT_TRUE(fixed.IsFixed());
    const TargetReading typed = ReadTarget("methinks it is like a vorlan");
    ASSERT_TRUE(typed.target) << typed.error;
    EXPECT_TRUE(typed.target->IsFixed()) << "lower-case is the same phrase";
    EXPECT_FALSE(ReadTarget("METHINKS IT IS LIKE A VORLA").target->IsFixed());
    EXPECT_EQ(fixed.Prefix(4).Text(), "METH");
    EXPECT_FALSE(fixed.Prefix(4).IsFixed());
}

TEST(Target, LettersAndSpacesAreRead) {
    struct Case {
        const char* typed;
        const char* read;
    };
    const Case cases[] = {
        {"to be or not to be", "TO BE OR NOT TO BE"},
        {"A", "A"},
        {" ", " "},
        {"  leading and trailing  ", "  LEADING AND TRAILING  "},
        {"MiXeD", "MIXED"},
        {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    };
    for (const Case& c : cases) {
        const TargetReading r = ReadTarget(c.typed);
        ASSERT_TRUE(r.target) << c.typed << ": " << r.error;
        EXPECT_EQ(r.target->Text(), c.read);
        EXPECT_EQ(r.target->Length(), static_cast<int>(std::string(c.read).size()));
    }
    const std::string hundred(100, 'q');
    ASSERT_TRUE(ReadTarget(hundred).target);
    EXPECT_EQ(ReadTarget(hundred).target->Length(), 100);
}

// Each refusal names the character and its position, counted in characters, not bytes.
TEST(Target, EverythingElseIsRefusedByNameAndPosition) {
    struct Case {
        std::string typed;
        const char* error;
    };
    const Case cases[] = {
        {"to be!", "'!' at position 6 is not a letter or a space"},
        {"1984", "'1' at position 1 is not a letter or a space"},
        {"a-b", "'-' at position 2 is not a letter or a space"},
        {"it's", "\"'\" at position 3 is not a letter or a space"},
        {"na\u00efve", "'\u00ef' (U+00EF) at position 3 is not a letter or a space"},
        {"\u00e9t\u00e9!", "'\u00e9' (U+00E9) at position 1 is not a letter or a space"},
        {"\u00e4\u00e4x\u20ac", "'\u00e4' (U+00E4) at position 1 is not a letter or a space"},
        {"ab\u20ac", "'\u20ac' (U+20AC) at position 3 is not a letter or a space"},
        {"hi \U0001F600", "'\U0001F600' (U+1F600) at position 4 is not a letter or a space"},
        {"a\tb", "U+0009 at position 2 is not a letter or a space"},
        {"ab\n", "U+000A at position 3 is not a letter or a space"},
        {"a\u00a0b", "'\u00a0' (U+00A0) at position 2 is not a letter or a space"},
        {std::string("a\0b", 3), "U+0000 at position 2 is not a letter or a space"},
        {"a\x7f", "U+007F at position 2 is not a letter or a space"},
        // Not UTF-8: a stray continuation byte, a cut-off sequence, an over-long form, a surrogate.
        {"ab\x80", "the byte 0x80 at position 3 is not UTF-8 text"},
        {"\xc3", "the byte 0xC3 at position 1 is not UTF-8 text"},
        {"x\xe2\x82", "the byte 0xE2 at position 2 is not UTF-8 text"},
        {"\xc0\x80", "the byte 0xC0 at position 1 is not UTF-8 text"},
        {"\xed\xa0\x80", "the byte 0xED at position 1 is not UTF-8 text"},
        {"\xff", "the byte 0xFF at position 1 is not UTF-8 text"},
        {"", "the target is empty: it needs 1 to 100 letters and spaces"},
        {std::string(101, 'a'), "the target has 101 letters and spaces, more than 100"},
        // A refused character is named before the length is counted.
        {std::string(150, 'a') + "?", "'?' at position 151 is not a letter or a space"},
    };
    for (const Case& c : cases) {
        const TargetReading r = ReadTarget(c.typed);
        EXPECT_FALSE(r.target) << c.typed;
        EXPECT_EQ(r.error, c.error) << c.typed;
    }
}

std::string Text(const Target& target, const Symbols& phrase) {
    return SymbolsText(target, phrase);
}

Symbols Of(const std::string& text) {
    Symbols s{};
    std::copy(text.begin(), text.end(), s.begin());
    return s;
}

// The reference's random phrase of a length, so each case starts somewhere different.
std::string RandomPhrase(reference::Generator& g, size_t length) {
    const std::string alphabet = " ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string p;
    for (size_t i = 0; i < length; ++i)
        p += alphabet[g.Below(27)];
    return p;
}

// Lengths around every boundary of the fast paths: one symbol, those packed several children to a
// look (up to 32, over one to eight vectors), the eight a vector holds, the fixed
// phrase's 28 (a custom phrase of that length takes the fixed one's paths), 56 and 57 (one look at
// the fire bits covers 56 positions), and the longest. Each generation's winner is the next parent.
TEST(TargetBreeding, AgreesWithTheReferenceAtEveryLength) {
    const int lengths[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 16, 21,
                           27, 28, 29, 32, 33, 55, 56, 57, 64, 99, 100};
    const int percents[] = {1, 3, 5, 12, 33, 50, 51, 100};
    struct Shape {
        int count;
        int generations;
    };
    const Shape shapes[] = {{1, 30}, {97, 6}, {700, 2}}; // 700 children of 100 symbols cross many refills
    reference::Generator texts{77};
    std::vector<BreedPath> paths{BreedPath::Portable};
    if (VectorPathAvailable())
        paths.push_back(BreedPath::Vector);
    for (int length : lengths) {
        const std::string goal = RandomPhrase(texts, static_cast<size_t>(length));
        const Target target = *ReadTarget(goal).target;
        for (BreedPath path : paths)
            for (int percent : percents)
                for (const Shape& shape : shapes) {
                    const uint32_t seed = texts.Below(4000000000u);
                    uint32_t fast = seed;
                    reference::Generator plain{seed};
                    std::string parent = RandomPhrase(texts, static_cast<size_t>(length));
                    for (int g = 0; g < shape.generations; ++g) {
                        const TargetBreedResult got =
                            BreedQuietly(path, fast, shape.count, target, Of(parent), percent);
                        const reference::Generation want =
                            reference::Breed(plain, parent, shape.count, percent, false, goal);
                        const std::string where =
                            "length " + std::to_string(length) + " percent " + std::to_string(percent) +
                            " count " + std::to_string(shape.count) + " generation " + std::to_string(g) +
                            (path == BreedPath::Vector ? " vector" : " portable");
                        ASSERT_EQ(Text(target, got.best), want.best) << where;
                        ASSERT_EQ(got.bestChild, want.bestChild) << where;
                        ASSERT_EQ(fast, plain.seed) << where << ": draws";
                        parent = want.best;
                    }
                }
    }
}

// One generation worked by hand. Seed 1, target "HI", parent "HA", 50 % (a test fires when
// RandomBelow(2) is 0, that is while the new seed is below 2^31), three children:
//   child 1: seed 134775814 fires, 3698175007 * 27 >> 32 = 23 'W'; 870078620 fires, 7 'G': "WG", 0
//   child 2: 2884733762 does not fire ('H' stays); 1368768587 fires, 4 'D': "HD", 1
//   child 3: 1598751577 fires, 11 'K'; 352239543 fires, 12 'L': "KL", 0
// Child 2 wins, though it is no better than its parent, and the seed is left at 2039224980.
TEST(TargetBreeding, OneGenerationWorkedByHand) {
    const Target target = *ReadTarget("hi").target;
    for (BreedPath path : {BreedPath::Portable, BreedPath::Vector}) {
        if (path == BreedPath::Vector && !VectorPathAvailable())
            continue;
        uint32_t seed = 1;
        const TargetBreedResult r = BreedQuietly(path, seed, 3, target, Of("HA"), 50);
        EXPECT_EQ(Text(target, r.best), "HD");
        EXPECT_EQ(r.bestChild, 2);
        EXPECT_EQ(seed, 2039224980u);
        EXPECT_EQ(Fitness(target, r.best), 1);
    }
}

} // namespace
} // namespace vorlan
