/*
 * Reads the three parameter boxes, filling empty ones with defaults, clamping and writing
 * corrected text back; ReadRunParameters stores into the shared run state, ReadRunSettings only
 * returns the values.
 */
#include "control/RunParameters.h"

#include "control/ParseInteger.h"
#include "engine/RunState.h"

namespace vorlan {

int32_t ReadMutationPercent(TextBox& mutations) {
    if (mutations.GetText().empty())
        mutations.SetText("5");
    int32_t v = ParseInteger(mutations.GetText());
    // Only a clamped value is written back; an in-range one keeps its text, such as "$A" for 10.
    if (v < 1) {
        mutations.SetText("1");
        v = 1;
    }
    if (v > 100) {
        mutations.SetText("100");
        v = 100;
    }
    return v;
}

namespace {

// MaxGen and Offspring: default "100", lower bound 1, always written back in plain decimal.
int32_t ReadCount(TextBox& box) {
    if (box.GetText().empty())
        box.SetText("100");
    int32_t v = ParseInteger(box.GetText());
    if (v < 1)
        v = 1;
    // Rewritten even when in range, so "0x10" becomes "16".
    box.SetText(std::to_string(v));
    return v;
}

} // namespace

void ReadRunParameters(const ParameterBoxes& boxes) {
    MutationPercent = ReadMutationPercent(boxes.Mutations);
    MaxGenerations = ReadCount(boxes.MaxGen);
    OffspringCount = ReadCount(boxes.Offspring);
}

RunSettings ReadRunSettings(const ParameterBoxes& boxes) {
    RunSettings s{};
    s.mutationPercent = ReadMutationPercent(boxes.Mutations);
    s.maxGenerations = ReadCount(boxes.MaxGen);
    s.offspringCount = ReadCount(boxes.Offspring);
    return s;
}

} // namespace vorlan
