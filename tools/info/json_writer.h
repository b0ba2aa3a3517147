// A small streaming JSON writer: objects, arrays, keys, numbers, strings and null, buffered and
// written to a FILE. It places commas itself, so callers only say what comes next.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class JsonWriter {
public:
    explicit JsonWriter(std::FILE* out) : out_(out) { buffer_.reserve(1 << 16); }
    ~JsonWriter() { flush(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    void key(const char* name) {
        separate();
        if (depth() <= 2) newline();
        string(name);
        buffer_ += ':';
        afterKey_ = true;
    }
    void number(int64_t value) {
        separate();
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        buffer_.append(digits, result.ptr);
        spill();
    }
    void null() {
        separate();
        buffer_ += "null";
    }
    void text(const char* value) {
        separate();
        string(value);
    }

    // Common shapes: a named number, and a named table of numbers (null when absent).
    void field(const char* name, int64_t value) {
        key(name);
        number(value);
    }
    template <typename T>
    void numbers(const char* name, const T* table, int64_t count) {
        key(name);
        numberArray(table, count);
    }
    template <typename T>
    void numberArray(const T* table, int64_t count) {
        if (!table || count <= 0) {
            null();
            return;
        }
        beginArray();
        for (int64_t i = 0; i < count; ++i) number(table[i]);
        endArray();
    }

    void flush() {
        if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
        buffer_.clear();
    }

private:
    int depth() const { return static_cast<int>(first_.size()); }
    void newline() {
        buffer_ += '\n';
        buffer_.append(static_cast<size_t>(depth()), ' ');
    }
    void separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (!first_.empty()) {
            if (!first_.back()) buffer_ += ',';
            first_.back() = false;
        }
    }
    void open(char bracket) {
        separate();
        // Records of top-level tables start on their own line, which keeps the output greppable.
        if (depth() == 2 && bracket == '{') newline();
        buffer_ += bracket;
        first_.push_back(true);
    }
    void close(char bracket) {
        first_.pop_back();
        if (depth() == 0) newline();
        buffer_ += bracket;
        if (depth() == 0) buffer_ += '\n';
        spill();
    }
    // Level paths are bytes, not text: a byte that does not start a well-formed UTF-8 sequence
    // is written as \u00XX, the character of the same number, so that the document is valid JSON
    // whatever a file name holds. Well-formed sequences pass as they are.
    void string(const char* value) {
        buffer_ += '"';
        const unsigned char* p = reinterpret_cast<const unsigned char*>(value);
        while (*p) {
            const unsigned char c = *p;
            const size_t length = utf8SequenceLength(p);
            if (c == '"' || c == '\\') {
                buffer_ += '\\';
                buffer_ += static_cast<char>(c);
            } else if (c < 0x20 || length == 0) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                buffer_ += escaped;
            } else {
                buffer_.append(reinterpret_cast<const char*>(p), length);
                p += length;
                continue;
            }
            ++p;
        }
        buffer_ += '"';
    }
    // The length of the well-formed UTF-8 sequence at p (no overlong forms, no surrogates,
    // nothing past U+10FFFF), or 0. Stops at the first byte that does not fit, so it never reads
    // past the terminating zero.
    static size_t utf8SequenceLength(const unsigned char* p) {
        const unsigned char c = p[0];
        if (c < 0x80) return 1;
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return 0;
        }
        if (p[1] < low || p[1] > high) return 0;
        for (size_t i = 2; i < length; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF) return 0;
        }
        return length;
    }
    void spill() {
        if (buffer_.size() >= (1 << 16)) flush();
    }

    std::FILE* out_;
    std::string buffer_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};
