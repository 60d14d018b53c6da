#pragma once
// Phrases over the 27-symbol alphabet, and the three phrases of the system.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlan {

inline constexpr int PhraseLength = 28;
inline constexpr std::string_view PhraseAlphabet = " ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view TargetPhraseText = "METHINKS IT IS LIKE A VORLAN";

// A fixed-size value, so copying a parent into a child never allocates.
using Phrase = std::array<char, PhraseLength>;

// Builds a phrase from exactly PhraseLength characters; shorter texts are padded with spaces.
Phrase MakePhrase(std::string_view text);
std::string PhraseText(const Phrase& phrase);

inline constexpr Phrase TargetPhrase = [] {
    Phrase p{};
    for (int i = 0; i < PhraseLength; ++i)
        p[i] = TargetPhraseText[i];
    return p;
}();

// Module-level phrases; both hold the target's text at program load.
extern Phrase RandomStart;
extern Phrase CurrentFittest;

// Number of positions at which the phrase equals the target (0 .. 28).
inline int32_t Fitness(const Phrase& p) {
    int32_t fit = 0;
    for (int i = 0; i < PhraseLength; ++i)
        fit += p[i] == TargetPhrase[i];
    return fit;
}

// Replaces RandomStart with 28 fresh symbols after re-seeding, then shows it.
void DrawRandomStart();

} // namespace vorlan
