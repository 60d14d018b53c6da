/*
 * Replaces the global operator new and operator delete so that each call of this operator new adds
 * one to an atomic call count and its size to a byte total, which the two functions below read.
 */
#include "tests/support/CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
std::atomic<long long> bytes{0};
} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    bytes += static_cast<long long>(size);
    // A zero-byte request asks malloc for one byte.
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

namespace vorlan::testing {

long AllocationCount() {
    return allocations;
}

long long AllocatedBytes() {
    return bytes;
}

} // namespace vorlan::testing
