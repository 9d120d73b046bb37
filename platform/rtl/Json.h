#pragma once
// Small JSON objects: one written with its string members in a fixed order, one read for its string and
// string-array members.

#include "platform/rtl/Strings.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// {"name":"value",...} in the order given, UTF-8.
std::string JsonObjectOfStrings(const std::vector<std::pair<String, String>>& members);

class JsonObject final
{
public:
    JsonObject();
    ~JsonObject();
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    // False, leaving the object empty, when the text is not a JSON object.
    bool Parse(const std::string& text);
    bool Has(const String& name) const;
    // The member as text (a number or true/false as written); empty when absent.
    String Str(const String& name) const;
    // The elements of an array member as texts; empty when absent or not an array.
    std::vector<String> StrArray(const String& name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}
