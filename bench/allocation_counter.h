#pragma once
// Counts heap allocations of a benchmark program: replacements of the global allocation functions.
// Include it in exactly one source file of the program. Left out under the address sanitizer, which
// brings its own (COUNTS_ALLOCATIONS is then undefined).

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<uint64_t> allocations{0};
}  // namespace bench

// GCC says __SANITIZE_ADDRESS__, clang __has_feature(address_sanitizer).
#if defined(__SANITIZE_ADDRESS__)
#define BENCH_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BENCH_UNDER_ADDRESS_SANITIZER 1
#endif
#endif

#if !defined(BENCH_UNDER_ADDRESS_SANITIZER)
#define COUNTS_ALLOCATIONS 1
// GCC sees malloc/free behind operator new/delete once they are inlined and warns about a mismatch
// that is not one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
