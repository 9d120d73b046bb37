#pragma once
// Server types to field types, server text to values and values to parameter text.

#include "platform/db/Fields.h"

namespace platform
{
struct DbColumn;
struct DbParam;
class DbResult;

void MapColumn(const DbColumn& col, TFieldDef& def);
TFieldType FieldTypeOfServerType(uint32_t typeOid);
// Reads one value in the text form the session prints (DateStyle decides the order of date parts).
Variant ConvertValue(const DbResult& r, int row, int col, TFieldType type, const String& dateStyle);
// A parameter's text; the type is sent only when explicit (else the server infers it from the context).
DbParam ToDbParam(const Variant& v, TFieldType type, bool explicitType);
uint32_t ServerTypeOf(TFieldType t);
// The same text appended to `out` (bytes raw).
void AppendParamText(QByteArray& out, const Variant& v, TFieldType type, bool explicitType);
// One value in COPY's text format (\\N for NULL, escapes, bytea as hex).
void AppendCopyVariant(QByteArray& out, const Variant& v, TFieldType type, bool explicitType);

} // namespace platform
