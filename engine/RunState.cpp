#include "engine/RunState.h"

#include "engine/Phrase.h"
#include "engine/RandomSource.h"
#include "engine/RunLogs.h"
#include "engine/RunView.h"

namespace vorlan {

// The boxes' start texts, so a generation bred before any read still has sane values.
int32_t MutationPercent = 5;
int32_t MaxGenerations = 100;
int32_t OffspringCount = 100;

bool StopRequested = false;
bool RunActive = false;
bool VerboseStep = false;
bool RunCompleted = false;
bool GenerationBusy = false;
int32_t GenerationCount = 0;

void ResetRunStateForTests() {
    MutationPercent = 5;
    MaxGenerations = 100;
    OffspringCount = 100;
    StopRequested = RunActive = VerboseStep = RunCompleted = GenerationBusy = false;
    GenerationCount = 0;
    GenerationsLogLines = 0;
    OffspringLogLines = 0;
    RandomStart = TargetPhrase;
    CurrentFittest = TargetPhrase;
    RandomSource = 0;
    SetSeedOverride(std::nullopt);
    SetRunView(nullptr);
}

} // namespace vorlan
