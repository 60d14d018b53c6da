#pragma once
// A program that links CountingNew.cpp counts what it asks of operator new: its own allocations,
// not those made with malloc (pixels of pictures). One such program per counted test, apart from
// the others.

namespace vorlan::testing {

// Calls of operator new so far.
long AllocationCount();
// Bytes asked of operator new so far.
long long AllocatedBytes();

} // namespace vorlan::testing
