// The tests' JSON reader: recursive descent over the text, integers only for numbers (all the
// numbers velkorin-info prints are integers); strings must be UTF-8 and come back as UTF-8.
#include "json_value.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>

namespace infotest {

namespace {

// Reads one document from text held by reference, so the string must outlive the parser. at_ is
// the offset of the next unread byte, and every error reports it.
class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    // Parses one value, then allows only whitespace up to the end; anything after it fails.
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
    // Skips whitespace first, so callers see the next significant character. Reaching the end is
    // an error here, which is how an unfinished object or array fails.
    char peek() {
        space();
        if (at_ >= text_.size()) fail("unexpected end");
        return text_[at_];
    }
    void expect(char c) {
        if (peek() != c) fail("unexpected character");
        ++at_;
    }
    // Matches a literal at at_ without skipping whitespace; parse has already skipped it through
    // peek.
    bool word(const char* w) {
        const std::string s(w);
        if (text_.compare(at_, s.size(), s) != 0) return false;
        at_ += s.size();
        return true;
    }

    // Chooses the kind from the first significant character. Objects keep their members in text
    // order in a vector, duplicates included, which the key-order checks rely on.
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
        // For null, the value is returned as constructed; no kind is set here.
        if (word("null")) return value;
        if (word("true") || word("false")) {
            value.kind = JsonValue::Kind::boolean;
            // Both words end in 'e', so the letter before it tells them apart: "true" has 'u'
            // there and "false" has 's'.
            value.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
            return value;
        }
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            value.kind = JsonValue::Kind::number;
            const bool negative = c == '-';
            if (negative) ++at_;
            if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) fail("bad number");
            // Rejects a leading zero that is followed by more digits, such as "01", while a lone
            // "0" or "-0" passes.
            if (text_[at_] == '0' && at_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_ + 1])))
                fail("leading zero");
            int64_t n = 0;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) n = n * 10 + (text_[at_++] - '0');
            // Any fraction or exponent fails, so only integers parse.
            if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E'))
                fail("fractions are not expected here");
            value.number = negative ? -n : n;
            return value;
        }
        fail("unexpected character");
    }

    // Called with at_ on the opening quote and returns with at_ past the closing one. Raw bytes
    // from 0x80 up are validated and re-encoded, which gives back the same bytes when they are
    // valid.
    std::string string() {
        ++at_;  // the opening quote
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (c < 0x20) fail("control character in a string");
            if (c >= 0x80) {
                appendCodePoint(out, encodedCodePoint());
                continue;
            }
            ++at_;
            if (c != '\\') {
                out += static_cast<char>(c);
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
                    uint32_t code = hexQuad();
                    if (code >= 0xDC00 && code <= 0xDFFF) fail("lone low surrogate");
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (text_.compare(at_, 2, "\\u") != 0) fail("lone high surrogate");
                        at_ += 2;
                        const uint32_t low = hexQuad();
                        if (low < 0xDC00 || low > 0xDFFF) fail("lone high surrogate");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendCodePoint(out, code);
                    break;
                }
                default: fail("unknown escape");
            }
        }
        if (at_ >= text_.size()) fail("unfinished string");
        ++at_;
        return out;
    }

    uint32_t hexQuad() {
        if (at_ + 4 > text_.size()) fail("short \\u escape");
        uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            if (!std::isxdigit(static_cast<unsigned char>(h))) fail("not a hex digit");
            // OR with 0x20 turns A to F into a to f, so both cases give values 10 to 15.
            code = code * 16 + uint32_t(std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (h | 0x20) - 'a' + 10);
        }
        return code;
    }

    // JSON text is UTF-8: decodes one multi-byte sequence and refuses what is not one (stray
    // continuation bytes, cut sequences, overlong forms, surrogates, code points past U+10FFFF).
    uint32_t encodedCodePoint() {
        // Called only for bytes of 0x80 and up. Continuation bytes 0x80 to 0xBF, and leads from
        // 0xF8 up, match no pattern and fail.
        const unsigned char lead = static_cast<unsigned char>(text_[at_++]);
        int extra = 0;
        uint32_t code = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07;
        } else {
            fail("a byte that starts no UTF-8 sequence");
        }
        for (int i = 0; i < extra; ++i) {
            if (at_ >= text_.size() || (static_cast<unsigned char>(text_[at_]) & 0xC0) != 0x80)
                fail("cut UTF-8 sequence");
            code = code << 6 | (static_cast<unsigned char>(text_[at_++]) & 0x3F);
        }
        // The smallest code point each sequence length may encode. C0 AF decodes to 0x2F, which is
        // below 0x80, so it fails as overlong.
        const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra]) fail("overlong UTF-8 sequence");
        if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) fail("UTF-8 of no character");
        return code;
    }

    // Encodes the code point in the shortest UTF-8 form; 0xE9 gives C3 A9.
    static void appendCodePoint(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    const std::string& text_;
    size_t at_ = 0;
};

}  // namespace

// Searches the members linearly in order, so the first of any duplicate keys wins. A missing key
// throws, so a test that names an absent member fails with an exception.
const JsonValue& JsonValue::operator[](const std::string& key) const {
    for (const auto& [name, value] : members) {
        if (name == key) return value;
    }
    throw std::runtime_error("no member \"" + key + "\"");
}

// The same linear search as operator[], but it reports absence instead of throwing.
bool JsonValue::has(const std::string& key) const {
    for (const auto& member : members) {
        if (member.first == key) return true;
    }
    return false;
}

// The temporary Parser holds a reference to text, which lives for the whole call.
JsonValue parseJson(const std::string& text) { return Parser(text).document(); }

}  // namespace infotest
