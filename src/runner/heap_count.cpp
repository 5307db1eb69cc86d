/*
 * Keeps one process-wide count, which either allocation path increases only after StartHeapCount
 * has switched counting on. Relaxed atomics are enough because only the total is ever read.
 */
#include "runner/heap_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MIRUBANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIRUBANE_ASAN 1
#endif
#endif

namespace {

std::atomic<uint64_t> gAllocations{0};
std::atomic<bool> gCounting{false};

void Count() {
  if (gCounting.load(std::memory_order_relaxed))
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

#ifdef MIRUBANE_ASAN

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*,
                                                                          size_t),
                                                         void (*onFree)(const volatile void*));

namespace {

void OnMalloc(const volatile void*, size_t) { Count(); }
// Frees are not counted.
void OnFree(const volatile void*) {}

}  // namespace

void StartHeapCount() {
  // A function-local static, so the hooks are installed only on the first call; later calls only
  // switch counting on.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  (void)installed;
  gCounting = true;
}

#else

// Every C++ allocation (array, nothrow and sized forms included) comes through here; the
// library's operator delete frees it with free().
void* operator new(std::size_t size) {
  Count();
  for (;;) {
    // A zero-byte request takes one byte, so each call returns a distinct pointer. On failure the
    // new-handler is called and malloc retried until it succeeds, and if no handler is set,
    // bad_alloc is thrown.
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void StartHeapCount() { gCounting = true; }

#endif

uint64_t HeapAllocations() { return gAllocations.load(std::memory_order_relaxed); }
