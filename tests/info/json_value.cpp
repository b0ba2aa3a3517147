// The tests' JSON reader: recursive descent over the text, integers only for numbers (all the
// numbers velkorin-info prints are integers).
#include "json_value.h"

#include <cctype>
#include <stdexcept>

namespace infotest {

namespace {

class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    JsonValue document() {
        JsonValue value = parse();
        space();
        if (at_ != text_.size()) fail("text after the document");
        return value;
    }

private:
    [[noreturn]] void fail(const char* what) const {
        throw std::runtime_error(std::string("not JSON at offset ") + std::to_string(at_) + ": " + what);
    }
    void space() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    char peek() {
        space();
        if (at_ >= text_.size()) fail("unexpected end");
        return text_[at_];
    }
    void expect(char c) {
        if (peek() != c) fail("unexpected character");
        ++at_;
    }
    bool word(const char* w) {
        const std::string s(w);
        if (text_.compare(at_, s.size(), s) != 0) return false;
        at_ += s.size();
        return true;
    }

    JsonValue parse() {
        const char c = peek();
        JsonValue value;
        if (c == '{') {
            value.kind = JsonValue::Kind::object;
            ++at_;
            if (peek() == '}') {
                ++at_;
                return value;
            }
            for (;;) {
                if (peek() != '"') fail("expected a key");
                std::string key = string();
                expect(':');
                value.members.emplace_back(std::move(key), parse());
                if (peek() == ',') {
                    ++at_;
                    continue;
                }
                expect('}');
                return value;
            }
        }
        if (c == '[') {
            value.kind = JsonValue::Kind::array;
            ++at_;
            if (peek() == ']') {
                ++at_;
                return value;
            }
            for (;;) {
                value.items.push_back(parse());
                if (peek() == ',') {
                    ++at_;
                    continue;
                }
                expect(']');
                return value;
            }
        }
        if (c == '"') {
            value.kind = JsonValue::Kind::string;
            value.text = string();
            return value;
        }
        if (word("null")) return value;
        if (word("true") || word("false")) {
            value.kind = JsonValue::Kind::boolean;
            value.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
            return value;
        }
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            value.kind = JsonValue::Kind::number;
            const bool negative = c == '-';
            if (negative) ++at_;
            if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) fail("bad number");
            if (text_[at_] == '0' && at_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_ + 1])))
                fail("leading zero");
            int64_t n = 0;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) n = n * 10 + (text_[at_++] - '0');
            if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E'))
                fail("fractions are not expected here");
            value.number = negative ? -n : n;
            return value;
        }
        fail("unexpected character");
    }

    std::string string() {
        ++at_;  // the opening quote
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            const char c = text_[at_++];
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) fail("unfinished escape");
            const char e = text_[at_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (at_ + 4 > text_.size()) fail("short \\u escape");
                    const int code = std::stoi(text_.substr(at_, 4), nullptr, 16);
                    at_ += 4;
                    if (code >= 0x80) fail("only ASCII escapes are expected");
                    out += static_cast<char>(code);
                    break;
                }
                default: fail("unknown escape");
            }
        }
        if (at_ >= text_.size()) fail("unfinished string");
        ++at_;
        return out;
    }

    const std::string& text_;
    size_t at_ = 0;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& key) const {
    for (const auto& [name, value] : members) {
        if (name == key) return value;
    }
    throw std::runtime_error("no member \"" + key + "\"");
}

bool JsonValue::has(const std::string& key) const {
    for (const auto& member : members) {
        if (member.first == key) return true;
    }
    return false;
}

JsonValue parseJson(const std::string& text) { return Parser(text).document(); }

}  // namespace infotest
