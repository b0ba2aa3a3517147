// The fuzzer's input read as a stream of small decisions: integers in a range and yes/no choices,
// taken from the front of the bytes. When the bytes run out every decision is its smallest value,
// so any input, however short, describes a level.
#pragma once

#include <cstddef>
#include <cstdint>

class FuzzBytes {
public:
    FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // An integer from low to high (both included).
    int64_t range(int64_t low, int64_t high) {
        if (high <= low) return low;
        const uint64_t span = uint64_t(high - low);
        uint64_t value = 0;
        for (uint64_t reach = span; reach != 0; reach >>= 8) value = value << 8 | next();
        return low + int64_t(value % (span + 1));
    }
    bool chance(int percent) { return range(0, 99) < percent; }
    uint16_t word() { return uint16_t(range(0, 0xFFFF)); }
    bool empty() const { return position_ >= size_; }

private:
    uint8_t next() { return position_ < size_ ? data_[position_++] : 0; }

    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};
