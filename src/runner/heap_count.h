// Counts heap allocations for mirubane-run's allocation watch. In a build with AddressSanitizer
// every allocation is counted (malloc included) through the sanitizer's hooks; otherwise the C++
// allocations, through a replaced operator new.
#pragma once

#include <cstdint>

// Starts counting (the sanitizer's hooks are installed on the first call).
void StartHeapCount();
// Allocations made since StartHeapCount.
uint64_t HeapAllocations();
