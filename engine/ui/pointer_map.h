#pragma once
// A map from object pointers to pointers, open-addressed in one flat array: the UI asks it for the
// rectangle of every child on every walk, where a node-based hash map spends its time on divisions
// and cache misses. Keys and values are never null; erasing shifts the following entries back, so
// there are no tombstones.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::ui {

template <class K, class V>
class PointerMap {
public:
    V* Find(const K* key) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = Home(key);; i = Next(i)) {
            const Slot& s = slots_[i];
            if (s.key == key) return s.value;
            if (!s.key) return nullptr;
        }
    }
    void Set(const K* key, V* value) {
        if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
        for (size_t i = Home(key);; i = Next(i)) {
            Slot& s = slots_[i];
            if (s.key == key) {
                s.value = value;
                return;
            }
            if (!s.key) {
                s = {key, value};
                ++count_;
                return;
            }
        }
    }
    // Removes the key only while it maps to `value` (another may have taken its place since).
    void EraseIf(const K* key, const V* value) {
        if (slots_.empty()) return;
        size_t i = Home(key);
        for (;; i = Next(i)) {
            if (!slots_[i].key) return;
            if (slots_[i].key == key) break;
        }
        if (slots_[i].value != value) return;
        // Backward shift: pull later entries of the run into the hole when their home allows it.
        for (size_t j = Next(i);; j = Next(j)) {
            const Slot& s = slots_[j];
            if (!s.key) break;
            const size_t home = Home(s.key);
            // Does `home` lie cyclically in (i, j]? Then s stays; otherwise it moves to i.
            const bool stays = i < j ? (home > i && home <= j) : (home > i || home <= j);
            if (stays) continue;
            slots_[i] = s;
            i = j;
        }
        slots_[i] = {};
        --count_;
    }
    size_t Size() const { return count_; }

private:
    struct Slot {
        const K* key = nullptr;
        V* value = nullptr;
    };
    size_t Home(const K* key) const {
        // Fibonacci hashing of the address: objects sit at multiples of their size.
        const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> shift_);
    }
    size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        const size_t size = old.empty() ? 64 : old.size() * 2;
        slots_.assign(size, Slot{});
        shift_ = 64;
        for (size_t s = size; s > 1; s >>= 1) --shift_;
        count_ = 0;
        for (const Slot& s : old)
            if (s.key) Set(s.key, s.value);
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
    int shift_ = 64;
};

}  // namespace engine::ui
