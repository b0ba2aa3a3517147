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
    void string(const char* value) {
        buffer_ += '"';
        for (const char* p = value; *p; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"' || c == '\\') {
                buffer_ += '\\';
                buffer_ += static_cast<char>(c);
            } else if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                buffer_ += escaped;
            } else {
                buffer_ += static_cast<char>(c);
            }
        }
        buffer_ += '"';
    }
    void spill() {
        if (buffer_.size() >= (1 << 16)) flush();
    }

    std::FILE* out_;
    std::string buffer_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};
