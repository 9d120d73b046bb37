#pragma once
// Names of server objects in both dialects; with the SQL text properties and the server texts, the framework's
// shared vocabulary of views, tables and server calls.

#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvServerTexts.h"
#include "platform/rtl/Strings.h"

#include <functional>

class TObject;
class TParams;
class TQlvDBModule;

// The articles' data module while it lives (none before): grids and lookups open an article through it.
extern TQlvDBModule *Qlv_ArtModule;

// The owner fills the parameters of a view query.
using TQlvDBBindParams = std::function<void(TObject *Sender, TParams *Params)>;

// Qualifies a table or routine name with the firm prefix; "<owner>" and "<admin>" in a dotted name are replaced.
String PrepareOwnerPrefix(const String &aDBOwnerPrefix, const String &Name);
// The PostgreSQL name of a package routine: upper-cased, "PKG_<AREA>.<FN>" becomes "PKG_<AREA>_<FN>".
String PackageNameToFunctionName(const String &aName);
// Prefix of the administration working tables.
String DB_GET_QLVADMIN_FOR_TMP();
// "::varchar" on PostgreSQL, empty on Oracle.
String PG_Cast_AsVarchar();
