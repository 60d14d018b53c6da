#pragma once
// The module-level values of a run: the parameters read from the boxes and the run flags.
// The engine reads them; the run controller writes them.

#include <cstdint>

namespace vorlan {

// Last successful read of each parameter box.
extern int32_t MutationPercent; // 1 .. 100
extern int32_t MaxGenerations;  // >= 1
extern int32_t OffspringCount;  // >= 1

extern bool StopRequested;
extern bool RunActive;
extern bool VerboseStep;
extern bool RunCompleted;
extern bool GenerationBusy;
extern int32_t GenerationCount;

// Puts every run value, phrase and the random source back as at program load.
void ResetRunStateForTests();

} // namespace vorlan
