#pragma once
// Client-side filter expressions: fields, literals, = <> < > <= >=, LIKE, IN, BETWEEN, IS [NOT] NULL,
// AND/OR/NOT, + - * / ||, UPPER/LOWER/TRIM/SUBSTRING. "= NULL" is IS NULL and "<> NULL" IS NOT NULL;
// any other comparison with a NULL value is false.

#include "platform/rtl/Variant.h"

#include <functional>
#include <memory>

namespace platform
{

struct FilterNode;

class FilterExpr
{
public:
    using Resolver = std::function<int(const String& fieldName)>; // -1: no such field
    using Getter = std::function<Variant(int field)>;

    // EDatabaseError with the position on a syntax error or an unknown field.
    static std::shared_ptr<FilterExpr> Parse(const String& text, const Resolver& resolve);
    bool Matches(const Getter& get, bool caseInsensitive, bool partialCompare) const;
    Variant Evaluate(const Getter& get, bool caseInsensitive) const;

    ~FilterExpr();

private:
    std::shared_ptr<FilterNode> root_;
};

// -1, 0, 1; ok false when the two cannot be compared (a NULL, or text that is no number)
int CompareVariants(const Variant& a, const Variant& b, bool caseInsensitive, bool& ok);
bool LikeMatch(const String& value, const String& pattern, bool caseInsensitive);

} // namespace platform
