/*
 * Writes string pairs as one compact JSON object and reads string and string-array members back
 * out of a parsed one, with Qt's JSON classes doing the escaping and parsing. JsonObject holds the
 * result of its last Parse, so Has, Str and StrArray find nothing until a Parse has succeeded.
 */
#include "platform/rtl/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace platform {

std::string JsonObjectOfStrings(const std::vector<std::pair<String, String>>& members)
{
    // Written by hand: QJsonObject keeps its members sorted, and the order is part of the request.
    std::string out = "{";
    bool first = true;
    for (const auto& [name, value] : members) {
        if (!first)
            out += ',';
        first = false;
        // A QJsonDocument has an array or object at its root, so a lone string is wrapped in a
        // one-element array to get it escaped.
        const QByteArray n = QJsonDocument(QJsonArray{name}).toJson(QJsonDocument::Compact);
        const QByteArray v = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // "[...]" around one string: the string's own escaped form
        out.append(n.constData() + 1, size_t(n.size() - 2));
        out += ':';
        out.append(v.constData() + 1, size_t(v.size() - 2));
    }
    out += '}';
    return out;
}

struct JsonObject::Impl
{
    QJsonObject object;
};

JsonObject::JsonObject() : d(std::make_unique<Impl>()) {}
JsonObject::~JsonObject() = default;

bool JsonObject::Parse(const std::string& text)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text.data(), qsizetype(text.size())), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        // Members of an earlier successful parse are dropped too, so a failed one leaves no stale
        // answers.
        d->object = QJsonObject();
        return false;
    }
    d->object = doc.object();
    return true;
}

bool JsonObject::Has(const String& name) const
{
    return d->object.contains(name);
}

namespace {
String Text(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isDouble())
        return QString::number(v.toDouble());
    // Null, arrays, objects and absent members end here; Has tells a null member from an absent
    // one.
    return String();
}
}

String JsonObject::Str(const String& name) const
{
    return Text(d->object.value(name));
}

std::vector<String> JsonObject::StrArray(const String& name) const
{
    std::vector<String> out;
    const QJsonValue v = d->object.value(name);
    if (!v.isArray())
        return out;
    // An element without a text form stays as an empty string, so positions match the array:
    // ["a",null,"b"] gives three entries.
    for (const QJsonValue& e : v.toArray())
        out.push_back(Text(e));
    return out;
}

}
