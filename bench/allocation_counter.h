#pragma once
// Counts heap allocations of a benchmark program made by its own code on its main thread, the one that
// runs the frames: work handed to other threads (the save writer's) is not a frame's, and libraries
// that allocate for themselves (the software renderer's shader compiler) are not ours. Replacements of
// the global allocation functions. Include it in exactly one source file of the program. Left out
// under the address sanitizer, which brings its own (COUNTS_ALLOCATIONS is then undefined).

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <thread>

#include <link.h>

#include <algorithm>
#include <exception>

// The program's own machine code, from the linker.
extern "C" char __executable_start;
extern "C" char etext;

namespace bench {
inline std::atomic<uint64_t> allocations{0};
// Set while the program's static objects are made, on the main thread.
inline const std::thread::id countedThread = std::this_thread::get_id();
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

namespace bench {
// The address range of the loaded object that holds `inside`, found once from its program headers
// (asking the dynamic linker on every allocation would cost more than the frames being measured).
struct CodeRange {
    uintptr_t begin = 0, end = 0;
};
inline CodeRange RangeHolding(const void* inside) {
    struct Search {
        uintptr_t address;
        CodeRange found;
    } search{reinterpret_cast<uintptr_t>(inside), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            CodeRange range{UINTPTR_MAX, 0};
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD) continue;
                const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
                range.begin = std::min(range.begin, begin);
                range.end = std::max(range.end, static_cast<uintptr_t>(begin + segment.p_memsz));
            }
            if (s->address < range.begin || s->address >= range.end) return 0;
            s->found = range;
            return 1;
        },
        &search);
    return search.found;
}

// Our code, or the standard library working for it (strings grow inside libstdc++).
inline bool IsOurs(const void* caller) {
    if (caller >= &__executable_start && caller < &etext) return true;
    static const CodeRange standardLibrary = RangeHolding(reinterpret_cast<const void*>(&std::terminate));
    const auto address = reinterpret_cast<uintptr_t>(caller);
    return address >= standardLibrary.begin && address < standardLibrary.end;
}
inline void* Allocate(std::size_t size, const void* caller) {
    if (std::this_thread::get_id() == countedThread && IsOurs(caller)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace bench

void* operator new(std::size_t size) { return bench::Allocate(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return bench::Allocate(size, __builtin_return_address(0)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
