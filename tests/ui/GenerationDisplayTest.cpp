// A held display shows, when the hold ends, exactly what it would have shown generation by
// generation.
#include <gtest/gtest.h>

#include "engine/RunLogs.h"
#include "engine/RunState.h"
#include "ui/main/GenerationDisplay.h"

namespace vorlan {
namespace {

// Writes the same generations through a plain log and through a held one, a step at a time:
// 'g' a generation, 'c' a clear, 'l' a line of text, 'h' a hold, 'r' its release.
void ExpectSameLines(const std::string& script, int generations) {
    SCOPED_TRACE(script);
    LineListMemo plain, shown;
    HeldLog held(shown);
    int32_t plainCount = 0, heldCount = 0;
    int32_t generation = 0;
    for (char step : script)
        switch (step) {
        case 'g':
            for (int i = 0; i < generations; ++i) {
                ++generation;
                const Phrase phrase = MakePhrase(std::string(static_cast<size_t>(generation % 28), 'A'));
                GenerationsLogLines = plainCount;
                LogGeneration(plain, generation, phrase, generation % 7);
                plainCount = GenerationsLogLines;
                GenerationsLogLines = heldCount;
                LogGeneration(held, generation, phrase, generation % 7);
                heldCount = GenerationsLogLines;
            }
            break;
        case 'c':
            plain.Clear();
            held.Clear();
            break;
        case 'l':
            plain.Add("typed");
            held.Add("typed");
            break;
        case 'h':
            held.Hold();
            break;
        case 'r':
            held.Release();
            EXPECT_EQ(shown.lines, plain.lines);
            break;
        }
    held.Release();
    EXPECT_EQ(shown.lines, plain.lines);
}

TEST(GenerationDisplay, AHeldLogWritesOnlyTheLinesThatSurviveItsClearing) {
    ResetRunStateForTests();
    for (int generations : {1, 1000, 1001, 1002, 2600})
        for (const char* script : {"hgr", "ghgr", "hcgr", "hgcgr", "hglgr", "hgrg", "hgrhgr", "gcg"})
            ExpectSameLines(script, generations);
    ResetRunStateForTests();
}

} // namespace
} // namespace vorlan
