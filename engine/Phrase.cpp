/*
 * Holds the two module-level phrases, which both start as the target. Converts between text and
 * phrases, and draws a fresh random start.
 */
#include "engine/Phrase.h"

#include "engine/RandomSource.h"
#include "engine/RunView.h"

namespace vorlan {

Phrase RandomStart = TargetPhrase;
Phrase CurrentFittest = TargetPhrase;

Phrase MakePhrase(std::string_view text) {
    Phrase p;
    p.fill(' ');
    // Text longer than PhraseLength is cut off. Shorter text leaves the padding spaces in place.
    for (int i = 0; i < PhraseLength && i < static_cast<int>(text.size()); ++i)
        p[i] = text[i];
    return p;
}

std::string PhraseText(const Phrase& phrase) {
    return std::string(phrase.begin(), phrase.end());
}

void DrawRandomStart() {
    ReseedRandom();
    for (int i = 0; i < PhraseLength; ++i)
        RandomStart[i] = RandomSymbol();
    CurrentView().ShowRandomStart(RandomStart);
}

} // namespace vorlan
