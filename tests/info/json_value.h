// A small JSON reader for the tests of velkorin-info: parses a document into a tree of values
// (objects keep their key order) and refuses anything that is not JSON.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace infotest {

struct JsonValue {
    enum class Kind { null, boolean, number, string, array, object };
    Kind kind = Kind::null;
    int64_t number = 0;
    bool boolean = false;
    std::string text;
    std::vector<JsonValue> items;                              // array
    std::vector<std::pair<std::string, JsonValue>> members;  // object

    bool isNull() const { return kind == Kind::null; }
    // The member called `key`; a test failure (by exception) when there is none.
    const JsonValue& operator[](const std::string& key) const;
    const JsonValue& operator[](size_t index) const { return items.at(index); }
    bool has(const std::string& key) const;
    size_t size() const { return kind == Kind::array ? items.size() : members.size(); }
};

// Throws std::runtime_error naming the offset of the first thing that is not JSON.
JsonValue parseJson(const std::string& text);

}  // namespace infotest
