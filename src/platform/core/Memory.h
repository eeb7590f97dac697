#pragma once

// The C library keeps memory that the program has freed for its next allocations, in every
// thread's pool; after a large transient structure (a big page's tree) that can be hundreds of
// megabytes held for nothing. Hands the free pages of all pools back to the system. Costs about
// a walk over the free lists: call it after freeing something large, not after every release.
// Any thread.
namespace platform {

void returnFreeMemory();

}  // namespace platform
