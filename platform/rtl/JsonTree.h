#pragma once
// A parsed JSON text as a tree of values, for answers with nested objects and arrays, and the writing of
// such a tree back to compact JSON text.

#include "platform/rtl/Strings.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

class JsonValue
{
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    static JsonValue MakeString(const String& s);
    static JsonValue MakeArray();
    static JsonValue MakeObject();

    Type Kind() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsObject() const { return type_ == Type::Object; }
    bool IsArray() const { return type_ == Type::Array; }

    // The value as text: a string as it is, a number by its digits (integers without exponent or
    // decimals), true/false, empty for null, objects and arrays.
    String Text() const;
    // A member of an object; a null value when absent or when this is no object.
    const JsonValue& Member(const String& name) const;
    // The same, the name compared without regard to case (services that vary their keys' case).
    const JsonValue& MemberIgnoreCase(const String& name) const;
    bool HasMember(const String& name) const;
    // The elements of an array (empty for anything else).
    const std::vector<JsonValue>& Elements() const { return elements_; }

    // Building: members keep the order they were added in.
    JsonValue& Add(const String& name, JsonValue v);
    JsonValue& Append(JsonValue v);

    // Compact UTF-8 JSON text.
    std::string ToJson() const;

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0;
    String text_;
    std::vector<JsonValue> elements_;
    std::vector<std::pair<String, JsonValue>> members_;
    friend bool ParseJson(const std::string& text, JsonValue& out);
    friend struct JsonBuilder;
};

// Parses UTF-8 JSON text; false (out left null) when it is not valid JSON.
bool ParseJson(const std::string& text, JsonValue& out);

}
