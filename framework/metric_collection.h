#pragma once
// A collection kept in ascending order of a numeric measure of its elements, with a search for the
// element nearest to a position (the building part at a given height, for example). At most one element
// per measure value: adding an element whose measure is taken replaces the one there.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace Common {

template <class T>
class MetricCollection {
public:
    struct MeasuredElement {
        float measure;
        T element;
    };
    using Measure = std::function<float(const T&)>;

    // Walks the elements in ascending measure order.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        explicit Iterator(typename std::vector<MeasuredElement>::const_iterator at) : at_(at) {}
        reference operator*() const { return at_->element; }
        pointer operator->() const { return &at_->element; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        typename std::vector<MeasuredElement>::const_iterator at_;
    };

    explicit MetricCollection(Measure measure) : measure_(std::move(measure)) {}

    // Inserts the item at its place, or replaces the element with exactly its measure. An item whose
    // measure is not a number has no place and is left out.
    void Add(T item) {
        float measure = measure_(item);
        if (std::isnan(measure)) {
            engine::Log::Warning("MetricCollection: an element without a measure is not added");
            return;
        }
        auto at = LowerBound(measure);
        if (at != content_.end() && at->measure == measure)
            at->element = std::move(item);
        else
            content_.insert(at, MeasuredElement{measure, std::move(item)});
    }

    // Removes every entry holding the item; true if there was one.
    bool Remove(const T& item) {
        return std::erase_if(content_, [&](const MeasuredElement& e) { return e.element == item; }) > 0;
    }

    // True when the item is the element nearest to its own measure.
    bool Contains(const T& item) const {
        std::optional<T> nearest = FindNearest(measure_(item));
        return nearest && *nearest == item;
    }

    void Clear() { content_.clear(); }
    size_t Count() const { return content_.size(); }
    bool IsReadOnly() const { return false; }

    // Copies the elements in ascending order into array from index on; false (and nothing copied) when
    // they do not fit.
    bool CopyTo(std::span<T> array, size_t index) const {
        if (index > array.size() || array.size() - index < content_.size()) return false;
        for (size_t i = 0; i < content_.size(); ++i) array[index + i] = content_[i].element;
        return true;
    }

    // The element whose measure is nearest to position; between two equally near ones, the upper.
    // None when the collection is empty.
    std::optional<T> FindNearest(float position) const {
        if (content_.empty()) return std::nullopt;
        if (content_.size() == 1) return content_.front().element;
        auto at = LowerBound(position);
        if (at != content_.end() && at->measure == position) return at->element;

        size_t i = static_cast<size_t>(at - content_.begin());
        if (i == 0) return content_.front().element;
        if (i == content_.size()) return content_.back().element;
        float below = std::fabs(position - content_[i - 1].measure);
        float above = std::fabs(content_[i].measure - position);
        return below < above ? content_[i - 1].element : content_[i].element;
    }

    Iterator begin() const { return Iterator(content_.begin()); }
    Iterator end() const { return Iterator(content_.end()); }
    // The entries with their measures, ascending.
    const std::vector<MeasuredElement>& Content() const { return content_; }

private:
    typename std::vector<MeasuredElement>::const_iterator LowerBound(float measure) const {
        return std::lower_bound(content_.begin(), content_.end(), measure,
                                [](const MeasuredElement& e, float m) { return e.measure < m; });
    }
    typename std::vector<MeasuredElement>::iterator LowerBound(float measure) {
        return std::lower_bound(content_.begin(), content_.end(), measure,
                                [](const MeasuredElement& e, float m) { return e.measure < m; });
    }

    std::vector<MeasuredElement> content_;
    Measure measure_;
};

}  // namespace Common
