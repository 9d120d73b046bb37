#include "framework/data/QlvDBCtrl32Global.h"

#include "framework/data/QlvDataEnv.h"

TQlvDBModule *Qlv_ArtModule = nullptr;

String PrepareOwnerPrefix(const String &aDBOwnerPrefix, const String &Name)
{
    String prefix = aDBOwnerPrefix;
    // No prefix means no schema: the name stays unqualified rather than becoming ".NAME".
    if (!prefix.isEmpty() && Pos(".", prefix) == 0)
        prefix += ".";
    if (Pos(".", Name) == 0)
        return prefix + Name;
    // The prefix brings its own point: "<owner>.X" must not become "FIRMA..X".
    String r = ReplaceText(Name, "<owner>.", prefix);
    r = ReplaceText(r, "<owner>", prefix);
    return ReplaceText(r, "<admin>", "QLVADMIN");
}

String PackageNameToFunctionName(const String &aName)
{
    String S = UpperCase(aName);
    String result;
    int p;
    while ((p = Pos("PKG_", S)) > 0)
    {
        result += Copy(S, 1, p + 3);
        Delete(S, 1, p + 3);
        const int d = Pos(".", S);
        if (d > 0)
        {
            S[d - 1] = QChar('_');
            result += Copy(S, 1, d);
            Delete(S, 1, d);
        }
    }
    return result + S;
}

String DB_GET_QLVADMIN_FOR_TMP() { return Quelvar_POSTGRES ? String() : String("QlvAdmin."); }

String PG_Cast_AsVarchar() { return Quelvar_POSTGRES ? String("::varchar") : String(); }
