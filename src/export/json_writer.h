// A small streaming JSON writer: objects, arrays, keys, numbers, booleans, strings and null. It
// places commas itself, so callers only say what comes next. The text gathers in memory and, when
// the writer has a FILE, goes there in large pieces. Compact; with line breaks between the records
// of top-level tables, which keeps a large document greppable; or indented by two spaces a level,
// every value on its own line, for small documents that people read.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class JsonWriter {
public:
    enum class Layout { Compact, Lines, Indented };

    // Into memory only: the text is text().
    explicit JsonWriter(Layout layout = Layout::Compact) : layout_(layout) {}
    // Into `out`, with everything written by the time the writer is gone.
    JsonWriter(std::FILE* out, Layout layout) : out_(out), layout_(layout) {
        buffer_.reserve(1 << 16);
    }
    ~JsonWriter() { flush(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void reserve(size_t bytes) { buffer_.reserve(bytes); }
    // What has been written and not yet sent to a FILE.
    std::string& text() { return buffer_; }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    void key(const char* name) {
        separate();
        if (layout_ == Layout::Lines && depth() <= 2) newline();
        string(name, std::char_traits<char>::length(name));
        buffer_ += layout_ == Layout::Indented ? ": " : ":";
        afterKey_ = true;
    }
    void number(int64_t value) {
        separate();
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        buffer_.append(digits, result.ptr);
        spill();
    }
    void number(int32_t value) { number(int64_t(value)); }
    void number(uint32_t value) { number(int64_t(value)); }
    void number(uint16_t value) { number(int64_t(value)); }
    void number(int16_t value) { number(int64_t(value)); }
    void number(uint8_t value) { number(int64_t(value)); }
    void number(size_t value) { number(int64_t(value)); }
    // The shortest text that reads back as the same double; JSON has no infinity or NaN.
    void number(double value) {
        if (!std::isfinite(value)) {
            null();
            return;
        }
        separate();
        char digits[32];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        buffer_.append(digits, result.ptr);
        spill();
    }
    void boolean(bool value) {
        separate();
        buffer_ += value ? "true" : "false";
    }
    void null() {
        separate();
        buffer_ += "null";
    }
    void text(const char* value) {
        separate();
        string(value, std::char_traits<char>::length(value));
    }
    void text(const std::string& value) {
        separate();
        string(value.data(), value.size());
    }

    // Common shapes: a named number or text, and a named table of numbers (null when absent).
    template <typename T>
    void field(const char* name, T value) {
        key(name);
        number(value);
    }
    void field(const char* name, const char* value) {
        key(name);
        text(value);
    }
    void field(const char* name, const std::string& value) {
        key(name);
        text(value);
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
    // A named array of every number in `values`, empty or not.
    template <typename T>
    void list(const char* name, const std::vector<T>& values) {
        key(name);
        beginArray();
        for (const T& value : values) number(value);
        endArray();
    }

    void flush() {
        if (out_ == nullptr) return;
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
            if (layout_ == Layout::Indented) indent(depth());
        }
    }
    void indent(int levels) {
        buffer_ += '\n';
        buffer_.append(static_cast<size_t>(levels) * 2, ' ');
    }
    void open(char bracket) {
        separate();
        // Records of top-level tables start on their own line.
        if (layout_ == Layout::Lines && depth() == 2 && bracket == '{') newline();
        buffer_ += bracket;
        first_.push_back(true);
    }
    void close(char bracket) {
        const bool empty = first_.back();
        first_.pop_back();
        if (layout_ == Layout::Indented && !empty) indent(depth());
        if (layout_ == Layout::Lines && depth() == 0) newline();
        buffer_ += bracket;
        if (layout_ == Layout::Lines && depth() == 0) buffer_ += '\n';
        spill();
    }
    // Strings are bytes, not text (a level's path is whatever its file name holds): a byte that
    // does not start a well-formed UTF-8 sequence is written as \u00XX, the character of the same
    // number, so that the document is valid JSON whatever it holds. Well-formed sequences pass as
    // they are.
    void string(const char* value, size_t size) {
        buffer_ += '"';
        const unsigned char* p = reinterpret_cast<const unsigned char*>(value);
        const unsigned char* end = p + size;
        while (p < end) {
            const unsigned char c = *p;
            const size_t length = utf8SequenceLength(p, end);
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
    // nothing past U+10FFFF), or 0. Never reads at or past `end`.
    static size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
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
        if (size_t(end - p) < length) return 0;
        if (p[1] < low || p[1] > high) return 0;
        for (size_t i = 2; i < length; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF) return 0;
        }
        return length;
    }
    void spill() {
        if (out_ != nullptr && buffer_.size() >= (1 << 16)) flush();
    }

    std::FILE* out_ = nullptr;
    Layout layout_;
    std::string buffer_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};
