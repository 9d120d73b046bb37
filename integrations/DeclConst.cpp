/*
 * Builds a declaration's folder path and reads its status from a name=value text file into a
 * one-row memory table. The shared column list names the table's fields and is also the key list
 * for the lookups in the file. The SERIE_CERTIF update edits the text file directly, without
 * passing through the table, so a table loaded earlier does not show the new value.
 */
#include "integrations/DeclConst.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"

// The order ties this list to the types in TabelaGoala and to Fields(i) in LoadStatusTBL; a column
// moved here alone would take another column's type.
const char *const StatusDeclColoane[StatusDeclColoaneCount] = {
    "CODSTATUSDECL", "TIPDOC", "CODDOC",   "IDINCARCARE", "IDDESCARCARE", "DATAINCARCARE", "STARE", "TIPMEDIU",
    "UserName",      "An",     "Luna",     "CompName",    "FileName",     "MESAJE",        "CIF",   "SERIE_CERTIF",
    "UIT"};

namespace
{
String FisierStatus(const String &Dosar)
{
    return IncludeTrailingPathDelimiter(Dosar) + "STATUS.FDS";
}

std::unique_ptr<TMemTable> TabelaGoala()
{
    auto t = std::make_unique<TMemTable>(nullptr);
    struct Def
    {
        TFieldType tip;
        int marime;
    };
    const Def defs[StatusDeclColoaneCount] = {
        {ftInteger, 0},  {ftInteger, 0}, {ftInteger, 0},  {ftString, 20}, {ftString, 20},  {ftDateTime, 0},
        {ftString, 20},  {ftInteger, 0}, {ftString, 20},  {ftInteger, 0}, {ftInteger, 0},  {ftString, 20},
        {ftString, 100}, {ftMemo, 0},    {ftString, 20},  {ftString, 250}, {ftString, 20}};
    for (int i = 0; i < StatusDeclColoaneCount; ++i)
        t->FieldDefs().Add(StatusDeclColoane[i], defs[i].tip, defs[i].marime);
    t->CreateDataSet();
    t->Open();
    return t;
}
} // namespace

String DosarDeclaratie(const String &Baza, const String &Firma, int64_t An, int64_t Luna, const String &NrDoc)
{
    String luna = IntToStr(Luna);
    // Month 3 of 2024 gives the folder name 2024_03.
    if (luna.size() < 2)
        luna = "0" + luna;
    return Baza + Firma + PathDelim + IntToStr(An) + "_" + luna + PathDelim + NrDoc;
}

std::unique_ptr<TMemTable> LoadStatusTBL(const String &Dosar, bool *DinFisier)
{
    std::unique_ptr<TMemTable> t = TabelaGoala();
    TStringList f;
    bool citit = false;
    if (FileExists(FisierStatus(Dosar)))
    {
        try
        {
            f.LoadFromFile(FisierStatus(Dosar), TEncoding::UTF8());
            // A file without lines counts as not read, so it also ends in the default row.
            citit = f.Count() > 0;
        }
        catch (const Exception &)
        {
            // an unreadable file leaves the stored status as it is: the default row below
            citit = false;
        }
    }
    t->Append();
    if (citit)
    {
        for (int i = 0; i < StatusDeclColoaneCount; ++i)
        {
            const String v = f.Values(StatusDeclColoane[i]);
            // A column missing from the file or left empty there is skipped, so its field stays
            // unassigned instead of becoming 0.
            if (v.isEmpty())
                continue;
            TField *c = t->Fields(i);
            if (c->DataType() == ftInteger)
                c->SetAsInteger(int32_t(StrToIntDef(v, 0)));
            else if (c->DataType() == ftDateTime)
                c->SetAsDateTime(StrToDateTimeDef(v, 0));
            else
                c->SetAsString(v);
        }
    }
    else
        t->Fields(0)->SetAsInteger(0);
    t->Post();
    if (DinFisier)
        *DinFisier = citit;
    return t;
}

void ReloadToken(const String &Dosar, const String &Valoare)
{
    const String nume = FisierStatus(Dosar);
    if (!FileExists(nume))
        return;
    TStringList f;
    // Unlike in LoadStatusTBL, a failed read is not caught here and reaches the caller.
    f.LoadFromFile(nume, TEncoding::UTF8());
    if (f.Values("SERIE_CERTIF") == Valoare)
        return;
    // Replacing the line in place keeps the other lines and their order; it is appended only when
    // the name is absent.
    const int i = f.IndexOfName("SERIE_CERTIF");
    if (i >= 0)
        f.Put(i, String("SERIE_CERTIF=") + Valoare);
    else
        f.Add(String("SERIE_CERTIF=") + Valoare);
    f.SaveToFile(nume, TEncoding::UTF8());
}
