#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "engine/ActionRecord.h"

namespace eng {

// A growable array of action records that keeps its first `Inline` records inside itself, so
// the actions of a node usually sit right beside the node's own fields in memory and a frame
// reads them without chasing a pointer; longer lists move to the heap.
template <size_t Inline>
class ActionRecords {
  public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ActionRecord* data() { return onHeap_ ? heap_.data() : local_.data(); }
    const ActionRecord* data() const { return onHeap_ ? heap_.data() : local_.data(); }
    ActionRecord& operator[](size_t i) { return data()[i]; }
    const ActionRecord& operator[](size_t i) const { return data()[i]; }

    void reserve(size_t n) {
        if (n > Inline) heap_.reserve(n);
    }
    void append(const ActionRecord* begin, const ActionRecord* end) {
        const auto n = static_cast<size_t>(end - begin);
        if (!onHeap_ && size_ + n > Inline) {
            heap_.assign(local_.data(), local_.data() + size_);
            onHeap_ = true;
        }
        if (onHeap_) {
            heap_.insert(heap_.end(), begin, end);
        } else {
            std::copy(begin, end, local_.data() + size_);
        }
        size_ += static_cast<uint32_t>(n);
    }
    void erase(size_t first, size_t n) {
        ActionRecord* d = data();
        std::copy(d + first + n, d + size_, d + first);
        size_ -= static_cast<uint32_t>(n);
        if (onHeap_) heap_.resize(size_);
    }
    void clear() {
        size_ = 0;
        heap_.clear();
        onHeap_ = false;
    }

  private:
    uint32_t size_ = 0;
    bool onHeap_ = false;
    std::array<ActionRecord, Inline> local_;
    std::vector<ActionRecord> heap_;  // every record once the list outgrew local_
};

}  // namespace eng
