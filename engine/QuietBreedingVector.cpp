// The vector half of quiet breeding. Only the functions marked for the vector instruction set use
// it, so the rest of the program still runs on any x86-64 processor; they are called only after
// the processor was asked.
#include <immintrin.h>

#include "engine/BreedStream.h"

namespace vorlan::stream {

namespace {
constexpr uint32_t SignBit = 0x80000000u;

__attribute__((target("avx2"))) inline __m256i Step(__m256i seeds, __m256i mul, __m256i add) {
    return _mm256_add_epi32(_mm256_mullo_epi32(seeds, mul), add);
}
} // namespace

__attribute__((target("avx2"))) void FillVector(uint32_t seed, uint32_t threshold, Stream& stream) {
    // Four vectors of eight generators each, 32 steps apart.
    __m256i v[4];
    for (int q = 0; q < 4; ++q)
        v[q] = _mm256_setr_epi32(
            static_cast<int>(Jumps[8 * q + 1].mul * seed + Jumps[8 * q + 1].add),
            static_cast<int>(Jumps[8 * q + 2].mul * seed + Jumps[8 * q + 2].add),
            static_cast<int>(Jumps[8 * q + 3].mul * seed + Jumps[8 * q + 3].add),
            static_cast<int>(Jumps[8 * q + 4].mul * seed + Jumps[8 * q + 4].add),
            static_cast<int>(Jumps[8 * q + 5].mul * seed + Jumps[8 * q + 5].add),
            static_cast<int>(Jumps[8 * q + 6].mul * seed + Jumps[8 * q + 6].add),
            static_cast<int>(Jumps[8 * q + 7].mul * seed + Jumps[8 * q + 7].add),
            static_cast<int>(Jumps[8 * q + 8].mul * seed + Jumps[8 * q + 8].add));
    const __m256i mul = _mm256_set1_epi32(static_cast<int>(Jumps[32].mul));
    const __m256i add = _mm256_set1_epi32(static_cast<int>(Jumps[32].add));
    // Unsigned seed < threshold, as a signed comparison with both sign bits flipped.
    const __m256i sign = _mm256_set1_epi32(static_cast<int>(SignBit));
    const __m256i limit = _mm256_set1_epi32(static_cast<int>(threshold ^ SignBit));
    auto* fires = reinterpret_cast<uint32_t*>(stream.fires);
    for (int k = 0; k < Draws; k += 32) {
        uint32_t bits = 0;
        for (int q = 0; q < 4; ++q) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(stream.seeds + k + 8 * q), v[q]);
            const __m256i below = _mm256_cmpgt_epi32(limit, _mm256_xor_si256(v[q], sign));
            bits |= static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(below))) << (8 * q);
            v[q] = Step(v[q], mul, add);
        }
        fires[k / 32] = bits;
    }
    stream.fires[Draws / 64] = 0;
}

__attribute__((target("avx2,popcnt"))) Winner AllRedrawnVector(uint32_t& seed, int64_t count) {
    // Lane j of the four vectors is position j; positions 28 .. 31 are masked off.
    alignas(32) uint32_t mul[32] = {}, add[32] = {}, low[32] = {}, top[32] = {};
    for (int j = 0; j < PhraseLength; ++j) {
        mul[j] = Jumps[2 * j + 2].mul;
        add[j] = Jumps[2 * j + 2].add;
        low[j] = Targets.low[j];
        top[j] = Targets.width[j] - 1;
    }
    __m256i mulv[4], addv[4], lowv[4], topv[4];
    for (int q = 0; q < 4; ++q) {
        mulv[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(mul + 8 * q));
        addv[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(add + 8 * q));
        lowv[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(low + 8 * q));
        topv[q] = _mm256_load_si256(reinterpret_cast<const __m256i*>(top + 8 * q));
    }
    Winner winner;
    int32_t bestFit = 0;
    uint32_t s = seed;
    for (int64_t i = 1; i <= count; ++i) {
        const __m256i start = _mm256_set1_epi32(static_cast<int>(s));
        uint32_t matches = 0;
        for (int q = 0; q < 4; ++q) {
            const __m256i offset = _mm256_sub_epi32(Step(start, mulv[q], addv[q]), lowv[q]);
            // offset <= width - 1, unsigned
            const __m256i in = _mm256_cmpeq_epi32(_mm256_min_epu32(offset, topv[q]), offset);
            matches |= static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(in))) << (8 * q);
        }
        const int32_t fit = __builtin_popcount(matches & ((1u << PhraseLength) - 1));
        if (fit > bestFit) {
            bestFit = fit;
            winner = {i, s};
        }
        s = Jumps[MaxChildDraws].mul * s + Jumps[MaxChildDraws].add;
    }
    seed = s;
    return winner;
}

} // namespace vorlan::stream
