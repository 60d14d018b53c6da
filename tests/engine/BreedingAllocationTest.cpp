// Breeding must not allocate per child: OffspringCount may be 2147483647. This program counts every
// allocation made through operator new, so it stands apart from the other engine tests.
#include <gtest/gtest.h>

#include "engine/Breeding.h"
#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "tests/support/CountingNew.h"

namespace vorlan {
namespace {

long AllocationsFor(int32_t count) {
    const long before = testing::AllocationCount();
    const BreedResult r = BreedGeneration(count, MakePhrase("MQTHINKS IT XS LIKE A VORLAB"));
    (void)r;
    return testing::AllocationCount() - before;
}

// Quietly, and child by child as Step breeds (each child offered to a view that keeps nothing).
TEST(BreedingAllocation, NonePerChild) {
    ResetRunStateForTests();
    RandomSource = 1;
    for (bool listed : {false, true}) {
        VerboseStep = listed;
        for (int32_t percent : {5, 30, 100}) {
            MutationPercent = percent;
            EXPECT_EQ(AllocationsFor(100000), AllocationsFor(1))
                << "percent " << percent << (listed ? ", listed" : ", quiet");
        }
    }
    VerboseStep = false;
}

} // namespace
} // namespace vorlan
