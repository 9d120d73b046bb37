/*
 * Converts between JSON text and a tree of JsonValue nodes. ParseJson lets Qt parse the text and
 * JsonBuilder copies the result node by node into the tree; ToJson walks a tree, parsed or built
 * with Add and Append, and joins the text of its nodes. Lookups on a missing member give a shared
 * null value, so they can be chained without checks in between.
 */
#include "platform/rtl/JsonTree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace platform {

struct JsonBuilder
{
    // Recurses once per nesting level. Null matches no case and leaves r as constructed, which is
    // already a null value.
    static JsonValue From(const QJsonValue& v)
    {
        JsonValue r;
        switch (v.type()) {
        case QJsonValue::Bool: r.type_ = JsonValue::Type::Bool; r.bool_ = v.toBool(); break;
        case QJsonValue::Double: r.type_ = JsonValue::Type::Number; r.number_ = v.toDouble(); break;
        case QJsonValue::String: r.type_ = JsonValue::Type::String; r.text_ = v.toString(); break;
        case QJsonValue::Array:
            r.type_ = JsonValue::Type::Array;
            for (const QJsonValue& e : v.toArray())
                r.elements_.push_back(From(e));
            break;
        case QJsonValue::Object: {
            r.type_ = JsonValue::Type::Object;
            const QJsonObject o = v.toObject();
            // QJsonObject iterates in key order, so a parsed {"b":1,"a":2} is stored, and written
            // back, with "a" first.
            for (auto it = o.begin(); it != o.end(); ++it)
                r.members_.emplace_back(it.key(), From(it.value()));
            break;
        }
        default: break;
        }
        return r;
    }
};

namespace {

void WriteString(const String& s, std::string& out)
{
    const QByteArray b = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    out.append(b.constData() + 1, size_t(b.size() - 2));
}

void Write(const JsonValue& v, std::string& out)
{
    switch (v.Kind()) {
    case JsonValue::Type::Null: out += "null"; break;
    case JsonValue::Type::Bool:
    case JsonValue::Type::Number: out += v.Text().toStdString(); break;
    case JsonValue::Type::String: WriteString(v.Text(), out); break;
    case JsonValue::Type::Array: {
        out += '[';
        bool first = true;
        for (const JsonValue& e : v.Elements()) {
            if (!first)
                out += ',';
            first = false;
            Write(e, out);
        }
        out += ']';
        break;
    }
    case JsonValue::Type::Object: break; // written by ToJson, which sees the members
    }
}

}

JsonValue JsonValue::MakeString(const String& s)
{
    JsonValue v;
    v.type_ = Type::String;
    v.text_ = s;
    return v;
}

JsonValue JsonValue::MakeArray()
{
    JsonValue v;
    v.type_ = Type::Array;
    return v;
}

JsonValue JsonValue::MakeObject()
{
    JsonValue v;
    v.type_ = Type::Object;
    return v;
}

String JsonValue::Text() const
{
    switch (type_) {
    case Type::String: return text_;
    case Type::Bool: return bool_ ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Number:
        // Whole numbers below 1e17 are written out in full, so 1e15 gives 1000000000000000. Others
        // get 17 significant digits, enough to read the same double back: 0.1 gives
        // 0.10000000000000001. ToJson uses this text too.
        if (std::floor(number_) == number_ && std::fabs(number_) < 1e17)
            return QString::number(number_, 'f', 0);
        return QString::number(number_, 'g', 17);
    default: return String();
    }
}

const JsonValue& JsonValue::Member(const String& name) const
{
    // Returned by reference for every miss, so it has to outlive the call. Among members of equal
    // name the first one added is found.
    static const JsonValue none;
    for (const auto& [n, v] : members_)
        if (n == name)
            return v;
    return none;
}

const JsonValue& JsonValue::MemberIgnoreCase(const String& name) const
{
    static const JsonValue none;
    for (const auto& [n, v] : members_)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return none;
}

bool JsonValue::HasMember(const String& name) const
{
    for (const auto& m : members_)
        if (m.first == name)
            return true;
    return false;
}

// Makes this value an object whatever it was before. An existing member of the same name is not
// replaced: both stay and both are written. The returned reference points into the vector, so a
// later Add to the same object may invalidate it.
JsonValue& JsonValue::Add(const String& name, JsonValue v)
{
    type_ = Type::Object;
    members_.emplace_back(name, std::move(v));
    return members_.back().second;
}

// Makes this value an array; the returned reference holds only until the next Append, which may
// move the elements.
JsonValue& JsonValue::Append(JsonValue v)
{
    type_ = Type::Array;
    elements_.push_back(std::move(v));
    return elements_.back();
}

std::string JsonValue::ToJson() const
{
    if (type_ != Type::Object) {
        std::string out;
        if (type_ == Type::Array) {
            out += '[';
            bool first = true;
            for (const JsonValue& e : elements_) {
                if (!first)
                    out += ',';
                first = false;
                // Elements go through ToJson rather than Write, because Write puts out nothing for
                // an object.
                out += e.ToJson();
            }
            out += ']';
        } else {
            Write(*this, out);
        }
        return out;
    }
    std::string out = "{";
    bool first = true;
    for (const auto& [n, v] : members_) {
        if (!first)
            out += ',';
        first = false;
        WriteString(n, out);
        out += ':';
        out += v.ToJson();
    }
    out += '}';
    return out;
}

bool ParseJson(const std::string& text, JsonValue& out)
{
    // Reset before parsing, so a failed call cannot leave the caller's previous tree in place.
    out = JsonValue();
    QJsonParseError err;
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(text.data(), qsizetype(text.size())), &err);
    if (err.error != QJsonParseError::NoError || d.isNull())
        return false;
    out = JsonBuilder::From(d.isObject() ? QJsonValue(d.object()) : QJsonValue(d.array()));
    return true;
}

}
