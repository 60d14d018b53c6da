/*
 * Tests the run's two logs: the generations log and the offspring log. A fixture points the
 * engine's run view at a pair of in-memory line lists and fixes the random seed, then drives the
 * engine's logging calls directly or through NextGeneration. The generations log keeps a count of
 * its own lines, starts again once that count passes 1001 and ignores lines added by hand. A
 * verbose step lists every child with its fitness, then the winner with its child number. A later
 * generation clears that offspring list.
 */
#include <gtest/gtest.h>

#include "engine/Breeding.h"
#include "engine/LogLines.h"
#include "engine/RandomSource.h"
#include "engine/RunLogs.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ReferenceBreeder.h"

namespace vorlan {
namespace {

// Each test starts with the engine's logs routed into the two memos below and the seed at 42, so
// draws repeat from run to run.
class RunLogsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without this, the NextGeneration calls in the tests would not write into generations and
        // offspring.
        SetRunView(&logs);
        RandomSource = 42;
    }

    void LogGenerations(int32_t from, int32_t to) {
        // The range is inclusive, so LogGenerations(1, 1001) writes exactly 1001 lines.
        for (int32_t g = from; g <= to; ++g)
            LogGeneration(generations, g, phrase, 0);
    }

    // What Step does around its generation.
    void Step() {
        // VerboseStep is raised only around this one generation, so a later plain NextGeneration
        // in the same test is logged as a timed one.
        VerboseStep = true;
        NextGeneration();
        VerboseStep = false;
    }

    static int32_t FitnessOf(const std::string& offspringLine) {
        const auto at = offspringLine.find("(fit=");
        // The offset 5 skips the five characters of "(fit=", and stoi stops at the closing
        // parenthesis: "... (fit=12)" gives 12.
        return std::stoi(offspringLine.substr(at + 5));
    }

    const Phrase phrase = MakePhrase("METHINKS IT IS LIKE A VORLAB");
    LineListMemo generations, offspring;
    // logs holds references to generations and offspring, so it must stay declared after them to
    // be built from initialized members.
    MemoLogView logs{generations, offspring};
};

TEST_F(RunLogsTest, GenerationsLogHolds1001LinesThenStartsAgain) {
    LogGenerations(1, 1001);
    EXPECT_EQ(generations.lines.size(), 1001u);
    EXPECT_EQ(GenerationsLogLines, 1001);
    // The 1002nd counted line clears the log first, so it holds that line alone and the count
    // restarts at 1.
    LogGenerations(1002, 1002);
    EXPECT_EQ(generations.lines, std::vector<std::string>{"1002: METHINKS IT IS LIKE A VORLAB"});
    EXPECT_EQ(GenerationsLogLines, 1);
}

TEST_F(RunLogsTest, ARunOf1500GenerationsLeaves499Lines) {
    // 1500 lines is 1001 lines, a clear, then 1002 to 1500, which is 499 lines.
    LogGenerations(1, 1500);
    ASSERT_EQ(generations.lines.size(), 499u);
    EXPECT_EQ(generations.lines.front().substr(0, 4), "1002");
    EXPECT_EQ(generations.lines.back().substr(0, 4), "1500");
}

TEST_F(RunLogsTest, NumberFieldKeepsTheLastFourDigits) {
    const struct {
        int32_t generation;
        const char* field;
    } cases[] = {{7, "   7"}, {9999, "9999"}, {10000, "0000"}, {12345, "2345"}};
    for (const auto& c : cases) {
        generations.Clear();
        LogGeneration(generations, c.generation, phrase, 31);
        EXPECT_EQ(generations.lines.at(0), std::string(c.field) + ": METHINKS IT IS LIKE A VORLAB");
    }
}

TEST_F(RunLogsTest, LinesTypedByTheUserAreNotCountedAndGoWithTheNextClear) {
    generations.Add("typed");
    generations.Add("typed");
    LogGenerations(1, 1001);
    // The two typed lines plus 1001 counted ones make 1003, since only generation lines count
    // towards the limit.
    EXPECT_EQ(generations.lines.size(), 1003u);
    LogGenerations(1002, 1002);
    EXPECT_EQ(generations.lines.size(), 1u);
}

TEST_F(RunLogsTest, ClearingBothLogsRestartsTheCount) {
    LogGenerations(1, 600);
    VerboseStep = true;
    LogOffspring(offspring, 1, phrase, 27);
    ClearLogs(generations, offspring);
    EXPECT_TRUE(generations.lines.empty() && offspring.lines.empty());
    EXPECT_EQ(GenerationsLogLines, 0);
    LogGenerations(1, 1001);
    EXPECT_EQ(generations.lines.size(), 1001u) << "a fresh 1001 lines after the clear";
}

TEST_F(RunLogsTest, TimedGenerationsWriteNoOffspringAndNoChildNumber) {
    offspring.Add("left from a step");
    OffspringCount = 5;
    CurrentFittest = phrase;
    NextGeneration();
    NextGeneration();
    EXPECT_TRUE(offspring.lines.empty()) << "cleared at every generation";
    ASSERT_EQ(generations.lines.size(), 2u);
    EXPECT_EQ(generations.lines[1], "   2: " + PhraseText(CurrentFittest));
}

TEST_F(RunLogsTest, StepListsItsOffspringThenItsWinner) {
    offspring.Add("from an earlier generation");
    OffspringCount = 5;
    MutationPercent = 25;
    CurrentFittest = phrase;
    // With GenerationCount at 6, the step logs generation 7.
    RandomSource = 5; // children 3 and 4 tie for the best fitness
    GenerationCount = 6;
    Step();
    // The same children from the plain breeder, drawn from the same seed.
    reference::Generator generator{5};
    const auto bred = reference::Breed(generator, PhraseText(phrase), 5, 25, true);
    EXPECT_EQ(offspring.lines, bred.offspringLines);
    ASSERT_EQ(offspring.lines.size(), 5u);
    for (int32_t i : {1, 2, 5})
        EXPECT_LT(FitnessOf(offspring.lines[i - 1]), FitnessOf(offspring.lines[2])) << "child " << i;
    ASSERT_EQ(FitnessOf(offspring.lines[2]), FitnessOf(offspring.lines[3])) << "children 3 and 4 tie";
    // The tie goes to the earlier child.
    ASSERT_EQ(generations.lines.size(), 1u);
    // substr(6, PhraseLength) drops the six-character "NNNN: " prefix of child 3's offspring line,
    // leaving just its phrase.
    EXPECT_EQ(generations.lines[0], "   7: " + offspring.lines[2].substr(6, PhraseLength) + " (child=3)");

    NextGeneration();
    EXPECT_TRUE(offspring.lines.empty()) << "kept only until the next generation";
}

TEST_F(RunLogsTest, StepThatKeepsTheParentLogsChildZero) {
    // No "Z" in the target, and 1 % mutation: the children rarely match anywhere.
    CurrentFittest = MakePhrase("ZZZZZZZZZZZZZZZZZZZZZZZZZZZZ");
    OffspringCount = 3;
    MutationPercent = 1;
    Step();
    ASSERT_EQ(offspring.lines.size(), 3u);
    for (const std::string& line : offspring.lines)
        ASSERT_EQ(FitnessOf(line), 0) << line;
    // A child number of 0 marks that the parent itself was kept because no child beat it.
    EXPECT_EQ(generations.lines, std::vector<std::string>{"   1: ZZZZZZZZZZZZZZZZZZZZZZZZZZZZ (child=0)"});
}

} // namespace
} // namespace vorlan

namespace vorlan {
namespace {

TEST_F(RunLogsTest, AHugeStepListsTheFirstChildrenAndSaysSo) {
    // Mutations 100 at 100003 children: the log stops at its limit with one closing line.
    MutationPercent = 100;
    OffspringCount = OffspringLogLimit + 3;
    Step();
    // The list holds OffspringLogLimit children plus one closing line. The three children past the
    // limit are not listed.
    ASSERT_EQ(offspring.lines.size(), static_cast<size_t>(OffspringLogLimit) + 1);
    // Child 100000's number field shows "0000" under the four-digit rule.
    EXPECT_TRUE(offspring.lines[OffspringLogLimit - 1].starts_with("0000: ")) << "child 100000";
    EXPECT_EQ(offspring.lines.back(), "(only the first 100000 children are listed)");
    ASSERT_EQ(generations.lines.size(), 1u);
    EXPECT_NE(generations.lines[0].find("(child="), std::string::npos) << "the winner may lie past the limit";

    OffspringCount = 2;
    Step(); // the next generation clears the log and lists again
    EXPECT_EQ(offspring.lines.size(), 2u);
}

} // namespace
} // namespace vorlan
