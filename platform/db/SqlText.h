#pragma once
// ":name" parameters of SQL text to the server's numbered form. Quoted texts, quoted names, dollar-quoted
// bodies, comments and "::" casts are left alone.

#include "platform/rtl/Strings.h"

#include <QByteArray>
#include <vector>

namespace platform
{

struct PreparedText
{
    QByteArray sql;                // UTF-8 with $1, $2 ...
    std::vector<String> names;     // distinct parameter names in order of their numbers
};

PreparedText PrepareSqlText(const String& text);
std::vector<String> SqlParamNames(const String& text);
// "schema"."name" from an identifier as the server stores it
String QuoteIdent(const String& ident);

} // namespace platform
