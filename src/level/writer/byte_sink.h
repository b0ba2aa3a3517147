// ByteSink: appends little-endian values and raw records to a byte vector, the one way the level
// writer produces bytes. Records of level.h are packed and copied as they are in memory, which is
// the file's byte order on the little-endian machines the project targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class ByteSink {
public:
    explicit ByteSink(std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    size_t position() const { return bytes_.size(); }

    void u8(uint8_t value) { bytes_.push_back(value); }
    void u16(uint16_t value) {
        u8(static_cast<uint8_t>(value));
        u8(static_cast<uint8_t>(value >> 8));
    }
    void i16(int16_t value) { u16(static_cast<uint16_t>(value)); }
    void u32(uint32_t value) {
        u16(static_cast<uint16_t>(value));
        u16(static_cast<uint16_t>(value >> 16));
    }
    void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
    void f32(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        u32(bits);
    }

    void raw(const void* data, size_t size) {
        if (size == 0) return;
        const size_t at = bytes_.size();
        bytes_.resize(at + size);
        std::memcpy(bytes_.data() + at, data, size);
    }
    void fill(uint8_t value, size_t count) { bytes_.insert(bytes_.end(), count, value); }

    // Every element of a vector of packed records or plain numbers, back to back.
    template <typename T>
    void records(const std::vector<T>& table) {
        raw(table.data(), table.size() * sizeof(T));
    }
    // Exactly `size` bytes of a byte table: cut, or padded with zeros.
    void exactly(const std::vector<uint8_t>& table, size_t size) {
        const size_t taken = table.size() < size ? table.size() : size;
        raw(table.data(), taken);
        fill(0, size - taken);
    }

private:
    std::vector<uint8_t>& bytes_;
};
