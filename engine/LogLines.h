#pragma once
// The text of the log lines, shared by the window's logs and the simulator.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Phrase.h"

namespace vorlan {

// Exactly 4 characters: the number right-aligned, or its last 4 digits.
std::string NumberField(int64_t n);

// "NNNN: phrase", with " (child=N)" when the generation was bred by a Step.
std::string GenerationLine(int32_t generation, const Phrase& phrase, int32_t child, bool verbose);
std::string GenerationLine(int32_t generation, std::string_view phrase, int64_t child, bool verbose);

// "NNNN: phrase (fit=F)".
std::string OffspringLine(int32_t child, const Phrase& phrase, int32_t fitness);
std::string OffspringLine(int64_t child, std::string_view phrase, int32_t fitness);

} // namespace vorlan
