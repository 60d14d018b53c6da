#include "engine/QuietBreeding.h"

#include <algorithm>
#include <cstring>

#include "engine/BreedStream.h"
#include "engine/RandomSource.h"

namespace vorlan {

using namespace stream;

Phrase BreedChild(const Phrase& parent, uint32_t& seed, int32_t percent) {
    Phrase child = parent;
    for (int j = 0; j < PhraseLength; ++j) {
        if (ShouldMutate(seed, percent))
            child[j] = RandomSymbol(seed);
    }
    return child;
}

void BreedChild(const Symbols& parent, Symbols& child, int length, uint32_t& seed, int32_t percent) {
    child = parent;
    for (int j = 0; j < length; ++j) {
        if (ShouldMutate(seed, percent))
            child[static_cast<size_t>(j)] = RandomSymbol(seed);
    }
}

namespace stream {

void FillPortable(uint32_t seed, uint32_t threshold, Stream& stream) {
    // Eight interleaved generators, eight steps apart, so no draw waits for the one before it.
    constexpr int Lanes = 8;
    uint32_t lane[Lanes];
    for (int l = 0; l < Lanes; ++l)
        lane[l] = Jumps[l + 1].mul * seed + Jumps[l + 1].add;
    for (int k = 0; k < Draws; k += Lanes)
        for (int l = 0; l < Lanes; ++l) {
            stream.seeds[k + l] = lane[l];
            lane[l] = Jumps[Lanes].mul * lane[l] + Jumps[Lanes].add;
        }
    for (int w = 0; w < Draws / 64; ++w) {
        uint64_t bits = 0;
        for (int b = 0; b < 64; ++b)
            bits |= static_cast<uint64_t>(stream.seeds[64 * w + b] < threshold) << b;
        stream.fires[w] = bits;
    }
    stream.fires[Draws / 64] = 0;
}

namespace {

// Length is the target's length when the caller knows it when compiling (the fixed phrase's 28),
// so those loops unroll; 0 reads it from the target.
template <int Length> Winner AllRedrawnPortableOf(uint32_t& seed, int64_t count, const TargetRanges& target) {
    const int length = Length ? Length : target.length;
    const Jump next = Jumps[static_cast<size_t>(2 * length)];
    Winner winner;
    int32_t bestFit = 0;
    uint32_t s = seed;
    for (int64_t i = 1; i <= count; ++i) {
        const int32_t fit = RedrawnFitness(target, length, s);
        if (fit > bestFit) {
            bestFit = fit;
            winner = {i, s};
            if (!Length && fit == length) {
                seed = AfterRedrawnChildren(s, length, count - i + 1);
                return winner;
            }
        }
        s = next.mul * s + next.add;
    }
    seed = s;
    return winner;
}

} // namespace

Winner AllRedrawnPortable(uint32_t& seed, int64_t count, const TargetRanges& target) {
    return target.length == PhraseLength ? AllRedrawnPortableOf<PhraseLength>(seed, count, target)
                                         : AllRedrawnPortableOf<0>(seed, count, target);
}

} // namespace stream

namespace {

using FillFunction = void (*)(uint32_t, uint32_t, Stream&);

// The fire bits of draws p .. p + 56 at least, lowest first.
inline uint64_t FireWindow(const Stream& stream, int p) {
    uint64_t w;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(stream.fires) + (p >> 3), sizeof w);
    return w >> (p & 7);
}

// How many positions one look at the fire bits covers: a window holds at least 57 bits.
constexpr int WindowPositions = 56;

// Walks the stream child by child: the next firing test among the positions left is the lowest
// set fire bit, the draw after it is that position's symbol, and the walk goes on after it. A
// child's fitness is its parent's plus the change at each redrawn position. Length as above.
template <FillFunction Fill, int Length>
Winner WalkChildren(uint32_t& seed, int64_t count, const char* parent, const char* target,
                    const TargetRanges& ranges, int32_t d) {
    const int length = Length ? Length : ranges.length;
    const uint32_t threshold = FireThreshold(d);
    int32_t parentMatch[MaxTargetLength];
    int32_t parentFit = 0;
    for (int j = 0; j < length; ++j)
        parentFit += parentMatch[j] = parent[j] == target[j];

    Stream stream;
    uint32_t before = seed; // the seed before the stream's first draw
    Fill(before, threshold, stream);
    int p = 0;
    Winner winner;
    int32_t bestFit = 0;
    for (int64_t i = 1; i <= count; ++i) {
        if (p > Draws - 2 * length) {
            before = stream.seeds[p - 1];
            Fill(before, threshold, stream);
            p = 0;
        }
        const int childStart = p;
        int32_t fit = parentFit;
        int j = 0;
        while (j < length) {
            const int span = std::min(length - j, WindowPositions);
            const uint64_t w = FireWindow(stream, p) & ((uint64_t{1} << span) - 1);
            if (w == 0) {
                p += span;
                j += span;
                continue;
            }
            const int t = __builtin_ctzll(w);
            j += t;
            fit += static_cast<int32_t>(SymbolMatches(ranges, stream.seeds[p + t + 1], j)) - parentMatch[j];
            p += t + 2;
            ++j;
        }
        if (fit > bestFit) {
            bestFit = fit;
            winner = {i, childStart ? stream.seeds[childStart - 1] : before};
        }
    }
    seed = p ? stream.seeds[p - 1] : before;
    return winner;
}

// The same selection walked fire by fire instead of child by child, for targets of any length. Between
// two firing tests lie only tests that did not fire: the children that end among them are counted by
// table, and those they cover whole are copies of the parent, of which only the first can win (with the
// parent's fitness; the others only tie with it). So a short phrase, whose children mostly copy the
// parent, costs a few steps a fire, not a few steps a child.
template <FillFunction Fill>
Winner WalkFires(uint32_t& seed, int64_t count, const char* parent, const char* target,
                 const TargetRanges& ranges, int32_t d) {
    const int length = ranges.length;
    const uint32_t threshold = FireThreshold(d);
    int32_t parentMatch[MaxTargetLength];
    int32_t parentFit = 0;
    for (int j = 0; j < length; ++j)
        parentFit += parentMatch[j] = parent[j] == target[j];
    // A walk reaches position x of a child, x up to length + WindowPositions: the children that end
    // on the way are x / length, found without dividing.
    uint8_t ended[MaxTargetLength + WindowPositions + 1];
    for (int x = 0; x <= length + WindowPositions; ++x)
        ended[x] = static_cast<uint8_t>(x / length);

    Stream stream;
    uint32_t before = seed; // the seed before the stream's first draw
    Fill(before, threshold, stream);
    auto seedBefore = [&](int draw) { return draw ? stream.seeds[draw - 1] : before; };
    Winner winner;
    int32_t bestFit = 0;
    int p = 0; // the next draw: the test of position j of child i
    int64_t i = 1;
    int j = 0;               // up to length: a child whose last test fired ends at the next look
    int32_t fit = parentFit; // child i's, over its positions before j
    // Where child i began: a draw of this stream, or (once the stream was refilled) -1 and the seed
    // before its first draw.
    int childStart = 0;
    uint32_t childSeed = before;
    for (;;) {
        if (p > Draws - 64) { // a window and the symbol after it stay inside the stream
            if (childStart >= 0)
                childSeed = seedBefore(childStart);
            childStart = -1;
            before = stream.seeds[p - 1];
            Fill(before, threshold, stream);
            p = 0;
        }
        const uint64_t w = FireWindow(stream, p) & ((uint64_t{1} << WindowPositions) - 1);
        const int quiet = w ? __builtin_ctzll(w) : WindowPositions; // tests that do not fire
        int x = j + quiet;
        if (x >= length) {
            const int n = ended[x];
            // Child i ends after its remaining positions, all quiet; then n - 1 copies of the parent.
            const int end = p + (length - j);
            if (fit > bestFit) {
                bestFit = fit;
                winner = {i, childStart >= 0 ? seedBefore(childStart) : childSeed};
            }
            if (n > 1 && parentFit > bestFit && i < count) {
                bestFit = parentFit;
                winner = {i + 1, seedBefore(end)};
            }
            if (i + n > count) {
                p = end + static_cast<int>(count - i) * length;
                break;
            }
            i += n;
            fit = parentFit;
            childStart = end + (n - 1) * length;
            x -= n * length;
        }
        j = x; // no table on the common path: the next look waits on j
        p += quiet;
        if (!w)
            continue;
        // The test at p fires for position j; its symbol is the next draw.
        fit += static_cast<int32_t>(SymbolMatches(ranges, stream.seeds[p + 1], j)) - parentMatch[j];
        p += 2;
        ++j;
    }
    seed = seedBefore(p);
    return winner;
}

template <int Length>
Winner FindWinner(bool vector, uint32_t& seed, int64_t count, const char* parent, const char* target,
                  const TargetRanges& ranges, int32_t percent) {
    const int32_t d = 100 / percent;
    if (d == 1)
        return vector ? AllRedrawnVector(seed, count, ranges) : AllRedrawnPortable(seed, count, ranges);
    if (Length == 0)
        return vector ? WalkFires<FillVector>(seed, count, parent, target, ranges, d)
                      : WalkFires<FillPortable>(seed, count, parent, target, ranges, d);
    return vector ? WalkChildren<FillVector, Length>(seed, count, parent, target, ranges, d)
                  : WalkChildren<FillPortable, Length>(seed, count, parent, target, ranges, d);
}

} // namespace

bool VectorPathAvailable() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

BreedPath FastestBreedPath() {
    return VectorPathAvailable() ? BreedPath::Vector : BreedPath::Portable;
}

BreedResult BreedQuietly(uint32_t& seed, int64_t count, const Phrase& parent, int32_t percent) {
    return BreedQuietly(FastestBreedPath(), seed, count, parent, percent);
}

BreedResult BreedQuietly(BreedPath path, uint32_t& seed, int64_t count, const Phrase& parent,
                         int32_t percent) {
    if (count < 1)
        return {parent, 0};
    const bool vector = path == BreedPath::Vector && VectorPathAvailable();
    const Winner winner = FindWinner<PhraseLength>(vector, seed, count, parent.data(),
                                                   TargetPhraseText.data(), Targets, percent);
    if (winner.child == 0)
        return {parent, 0};
    uint32_t replay = winner.startSeed;
    return {BreedChild(parent, replay, percent), static_cast<int32_t>(winner.child)};
}

TargetBreedResult BreedQuietly(uint32_t& seed, int64_t count, const Target& target, const Symbols& parent,
                               int32_t percent) {
    return BreedQuietly(FastestBreedPath(), seed, count, target, parent, percent);
}

TargetBreedResult BreedQuietly(BreedPath path, uint32_t& seed, int64_t count, const Target& target,
                               const Symbols& parent, int32_t percent) {
    TargetBreedResult result{parent, 0};
    if (count < 1)
        return result;
    const bool vector = path == BreedPath::Vector && VectorPathAvailable();
    const char* text = target.Text().data();
    const Winner winner =
        target.Length() == PhraseLength
            ? FindWinner<PhraseLength>(vector, seed, count, parent.data(), text, target.Ranges(), percent)
            : FindWinner<0>(vector, seed, count, parent.data(), text, target.Ranges(), percent);
    if (winner.child == 0)
        return result;
    uint32_t replay = winner.startSeed;
    BreedChild(parent, result.best, target.Length(), replay, percent);
    result.bestChild = winner.child;
    return result;
}

} // namespace vorlan
