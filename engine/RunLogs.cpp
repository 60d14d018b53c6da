/*
 * Decides when a line reaches each log and keeps a line counter for each, held in globals shared
 * by every memo passed in. The generations log is emptied and restarted once its count passes its
 * limit. The offspring log stops at OffspringLogLimit child lines plus one notice line.
 * MemoLogView only forwards the engine's notifications to the two memos it was built with. Each
 * clear zeroes the matching counter along with its memo.
 */
#include "engine/RunLogs.h"

#include "engine/LogLines.h"
#include "engine/RunState.h"

namespace vorlan {

int32_t GenerationsLogLines = 0;
int32_t OffspringLogLines = 0;

namespace {
// The count is tested before it is raised, hence 1001 lines before a clear.
constexpr int32_t GenerationsLogLimit = 1000;
} // namespace

void LogMemo::AddGeneration(int32_t generation, const Phrase& phrase, int32_t child, bool verbose) {
    Add(GenerationLine(generation, phrase, child, verbose));
}

std::string OffspringLogFullLine() {
    return "(only the first " + std::to_string(OffspringLogLimit) + " children are listed)";
}

void LogGeneration(LogMemo& generations, int32_t generation, const Phrase& phrase, int32_t child) {
    if (GenerationsLogLines > GenerationsLogLimit) {
        generations.Clear();
        GenerationsLogLines = 0;
    }
    ++GenerationsLogLines;
    generations.AddGeneration(generation, phrase, child, VerboseStep);
}

void LogOffspring(LogMemo& offspring, int32_t child, const Phrase& phrase, int32_t fitness) {
    // The notice is written when the count equals the limit, and the count then passes it: at
    // 99999 a child line is added and the count becomes 100000; at 100000 the notice is added and
    // the count becomes 100001; every later call returns here.
    if (!VerboseStep || OffspringLogLines > OffspringLogLimit)
        return;
    // A Step may breed up to 2147483647 children; listing them all would exhaust memory.
    offspring.Add(OffspringLogLines < OffspringLogLimit ? OffspringLine(child, phrase, fitness)
                                                        : OffspringLogFullLine());
    ++OffspringLogLines;
}

void ClearOffspringLog(LogMemo& offspring) {
    offspring.Clear();
    OffspringLogLines = 0;
}

void ClearLogs(LogMemo& generations, LogMemo& offspring) {
    generations.Clear();
    // This zeroes OffspringLogLines; the generations counter is zeroed on the next line.
    ClearOffspringLog(offspring);
    GenerationsLogLines = 0;
}

void MemoLogView::ClearLogs() {
    vorlan::ClearLogs(generations_, offspring_);
}
void MemoLogView::ClearOffspringLog() {
    vorlan::ClearOffspringLog(offspring_);
}
void MemoLogView::LogOffspring(int32_t child, const Phrase& phrase, int32_t fitness) {
    vorlan::LogOffspring(offspring_, child, phrase, fitness);
}
void MemoLogView::LogGeneration(int32_t generation, const Phrase& phrase, int32_t child) {
    vorlan::LogGeneration(generations_, generation, phrase, child);
}

} // namespace vorlan
