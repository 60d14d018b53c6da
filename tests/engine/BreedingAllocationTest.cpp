// Breeding must not allocate per child: OffspringCount may be 2147483647. This program counts every
// allocation made through operator new, so it stands apart from the other engine tests.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Breeding.h"
#include "engine/RandomSource.h"
#include "engine/RunState.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace vorlan {
namespace {

long AllocationsFor(int32_t count) {
    const long before = allocations;
    const BreedResult r = BreedGeneration(count, MakePhrase("MQTHINKS IT XS LIKE A VORLAB"));
    (void)r;
    return allocations - before;
}

TEST(BreedingAllocation, NonePerChild) {
    ResetRunStateForTests();
    RandomSource = 1;
    for (int32_t percent : {5, 30, 100}) {
        MutationPercent = percent;
        EXPECT_EQ(AllocationsFor(100000), AllocationsFor(1)) << "percent " << percent;
    }
}

} // namespace
} // namespace vorlan
