#pragma once
// The generations log and the offspring log: when lines are written and when each log is
// cleared. The logs themselves are memos the window owns.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Phrase.h"
#include "engine/RunView.h"

namespace vorlan {

// A log shown as lines of text. Add must stay cheap however many lines the log holds.
class LogMemo {
public:
    virtual ~LogMemo() = default;
    virtual void Add(const std::string& line) = 0;
    virtual void Clear() = 0;
    // A generation's line; a log that may drop the line before anyone sees it can keep the
    // pieces and write the text later.
    virtual void AddGeneration(int32_t generation, const Phrase& phrase, int32_t child, bool verbose);
};

// A memo with no window behind it.
class LineListMemo : public LogMemo {
public:
    void Add(const std::string& line) override { lines.push_back(line); }
    void Clear() override { lines.clear(); }

    std::vector<std::string> lines;
};

// Lines LogGeneration has added since the generations log was last cleared; lines the
// user types into the memo are not counted.
extern int32_t GenerationsLogLines;

// Appends the generation's line, with the child number while VerboseStep is set. A log that
// already holds more than 1000 counted lines is cleared first, so it grows to 1001 lines.
void LogGeneration(LogMemo& generations, int32_t generation, const Phrase& phrase, int32_t child);

// Lines of children in the offspring log since it was last cleared. Past OffspringLogLimit
// children the log says so in one last line and lists no more.
extern int32_t OffspringLogLines;
inline constexpr int32_t OffspringLogLimit = 100000;
std::string OffspringLogFullLine();

// Appends the child's line only while VerboseStep is set.
void LogOffspring(LogMemo& offspring, int32_t child, const Phrase& phrase, int32_t fitness);

void ClearOffspringLog(LogMemo& offspring);

// Both logs emptied and the count restarted.
void ClearLogs(LogMemo& generations, LogMemo& offspring);

// The log half of the engine's notifications, written into two memos. A window derives
// from it and adds the tile rows and the generation label.
class MemoLogView : public RunView {
public:
    MemoLogView(LogMemo& generations, LogMemo& offspring)
        : generations_(generations), offspring_(offspring) {}

    void ClearLogs() override;
    void ClearOffspringLog() override;
    void LogOffspring(int32_t child, const Phrase& phrase, int32_t fitness) override;
    void LogGeneration(int32_t generation, const Phrase& phrase, int32_t child) override;

private:
    LogMemo& generations_;
    LogMemo& offspring_;
};

} // namespace vorlan
