#pragma once
// What the engine and the run controller tell the window. By default nothing listens.

#include <cstdint>

#include "engine/Phrase.h"

namespace vorlan {

class RunView {
public:
    virtual ~RunView() = default;

    // Both logs emptied and the generations-log line count set to 0 (on every ResetRun).
    virtual void ClearLogs() {}
    // At the start of every generation.
    virtual void ClearOffspringLog() {}
    // Offered once per child; the log writes it only while VerboseStep is set.
    virtual void LogOffspring(int32_t child, const Phrase& phrase, int32_t fitness) {
        (void)child, (void)phrase, (void)fitness;
    }
    virtual void ShowCurrentFittest(const Phrase& phrase) { (void)phrase; }
    virtual void ShowGenerationCount(int32_t count) { (void)count; }
    virtual void LogGeneration(int32_t generation, const Phrase& phrase, int32_t child) {
        (void)generation, (void)phrase, (void)child;
    }
    virtual void ShowRandomStart(const Phrase& phrase) { (void)phrase; }
    // Now and then during a large generation: a window lets its events through here, so that a
    // click can stop a generation of millions of children instead of waiting for its end.
    virtual void LetEventsThrough() {}
};

// The listener in force; a silent one when none is set.
RunView& CurrentView();
// nullptr restores the silent listener. The view is not owned.
void SetRunView(RunView* view);

} // namespace vorlan
