#pragma once
// For each position of a target, the seeds whose symbol draw gives the target's symbol there, so
// the fast breeding paths score a redrawn position from its seed without drawing the symbol.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Phrase.h"

namespace vorlan {

// The longest phrase an experiment breeds towards.
inline constexpr int MaxTargetLength = 100;

// A symbol draw gives letter k of the alphabet exactly when the new seed lies in
// [ceil(k * 2^32 / 27), ceil((k + 1) * 2^32 / 27)); so a redrawn position matches the target
// when seed - low < width, unsigned.
struct TargetRanges {
    std::array<uint32_t, MaxTargetLength> low{};
    std::array<uint32_t, MaxTargetLength> width{};
    int length = 0;
};

// text holds 1 to MaxTargetLength symbols of PhraseAlphabet.
constexpr TargetRanges RangesOf(std::string_view text) {
    auto bound = [](uint64_t k) { return ((k << 32) + 26) / 27; };
    TargetRanges r{};
    r.length = static_cast<int>(text.size());
    for (int j = 0; j < r.length; ++j) {
        uint64_t k = 0;
        while (PhraseAlphabet[k] != text[static_cast<size_t>(j)])
            ++k;
        r.low[static_cast<size_t>(j)] = static_cast<uint32_t>(bound(k));
        r.width[static_cast<size_t>(j)] = static_cast<uint32_t>(bound(k + 1) - bound(k));
    }
    return r;
}

inline bool SymbolMatches(const TargetRanges& target, uint32_t seed, int position) {
    return seed - target.low[static_cast<size_t>(position)] < target.width[static_cast<size_t>(position)];
}

} // namespace vorlan
