// The orders module's imports: every ".dbf" table of a folder becomes one order of management units or of clients,
// saved through the order generator; a processed file is renamed ".DB~" so that the next run skips it.
#include "sales/orders/NComandDB.h"

#include "documents/generator/DocGenerator.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "nomenclatures/NUmDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Dbf.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

namespace
{
constexpr int32_t tmInfo = 2;

// One accepted row of a file. Cod holds a management unit's code or a partner's code, depending on
// which import runs, so it must be read together with Gestiuni.
struct LinieImport
{
    int64_t Subunit = 0, Cod = 0, Obiect = 0, Nr = 0;
    double Necesar = 0;
    TDateTime Data = 0;
};

TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}
// Text that does not convert, such as an empty cell, gives 0, so it cannot be told apart from a
// real zero. The lookups below then reject the row if they find no such code.
int64_t Numar(const String &s)
{
    bool ok = false;
    const int64_t v = Trim(s).toLongLong(&ok);
    return ok ? v : 0;
}
// The text is cut by position: "20240315" gives 2024, 3 and 15. Any length other than eight yields
// the zero date.
TDateTime DataDbf(const String &s)
{
    // dBASE dates are YYYYMMDD
    if (Length(s) != 8)
        return 0;
    return EncodeDate(int(Numar(Copy(s, 1, 4))), int(Numar(Copy(s, 5, 2))), int(Numar(Copy(s, 7, 2))));
}
} // namespace

void TComandDB::ImportCmdGest(TObject *)
{
    ImportaComenzi(true);
}

void TComandDB::ImportCmdClienti(TObject *)
{
    ImportaComenzi(false);
}

void TComandDB::ImportaComenzi(bool Gestiuni)
{
    // The right, the folder and the presence of files are checked in turn, and each failure ends
    // the run with its own message before a file is touched.
    if (!Drept("IMPORTCMDCLI"))
    {
        MessageAccesDenied("IMPORTCMDCLI");
        return;
    }
    const String dir = ConstantaText(Gestiuni ? "DirImpCmdGest" : "DirImpCmdClienti");
    if (dir.isEmpty())
    {
        Mesaj(Gestiuni ? "Nu ai setat in constante directorul pentru import comenzi de la gestiuni."
                       : "Nu ai setat in constante directorul pentru import comenzi de la clienti.",
              tmInfo);
        return;
    }
    TStringList fisiere;
    FindFiles(dir, "*.dbf", fisiere);
    if (fisiere.Count() == 0)
    {
        Mesaj(Format("Nu exista fisiere de importat in directorul %s", {dir}), tmInfo);
        return;
    }
    int32_t importate = 0;
    for (int i = 0; i < fisiere.Count(); ++i)
    {
        const String fis = IncludeTrailingPathDelimiter(dir) + fisiere[i];
        // The count grows only for a saved order, but the rename follows either result, so a file
        // that gave no order is not taken up again. An exception from ImportaFisier leaves the
        // loop before its file is renamed.
        if (ImportaFisier(fis, Gestiuni))
            ++importate;
        // a failed rename leaves the file for the next run
        RenameFile(fis, ChangeFileExt(fis, ".DB~"));
    }
    // Reloads the open browse view so that the new orders can appear in it.
    if (TDataSet *v = ComandTable->CurrentViewDataset(); v && v->Active())
        v->Refresh();
    Mesaj(
        Format(Gestiuni ? "Au fost importate %s comenzi de la gestiuni" : "Au fost importate %s comenzi de la clienti",
               {IntToStr(importate)}),
        tmInfo);
}

// Turns one file into at most one order: checks the columns, collects the acceptable rows, then
// fills the generator's temporary header and lines. True means that the generator reported the
// order as posted.
bool TComandDB::ImportaFisier(const String &Fisier, bool Gestiuni)
{
    platform::DbfTable t;
    String eroare;
    // an unreadable table yields no order, as an empty one
    if (!platform::ReadDbfFile(Fisier, t, &eroare))
        return false;
    // All these columns must exist, although Ok and Obs are not read afterwards. CODEXTERN is
    // tested later, inside the row loop, so a file lacking it raises an error only if it has rows.
    for (const char *c : {"CodSubunit", "SimbolGest", "Necesar", "NrComanda", "Data", "Ok", "Obs"})
        if (t.FieldIndex(c) < 0)
            return false;
    const int iSub = t.FieldIndex("CodSubunit"), iSimbol = t.FieldIndex("SimbolGest"), iNec = t.FieldIndex("Necesar"),
              iNr = t.FieldIndex("NrComanda"), iData = t.FieldIndex("Data"), iExt = t.FieldIndex("CODEXTERN");
    TQlvSQLConnection *c = ModuleConn(this);
    std::vector<LinieImport> linii;
    for (const auto &r : t.Rows)
    {
        // the file's texts reach the queries only as parameters
        if (iExt < 0)
            throw Exception("Campul CODEXTERN lipseste din " + ExtractFileName(Fisier));
        LinieImport l;
        // A row that fails a lookup is skipped and the rest of the file continues. EroareImport
        // keeps only the last reason.
        l.Subunit = Numar(r[iSub]);
        if (SQLNumar(c, "SELECT COUNT(*) FROM <OWNER>.nsubunit WHERE codsubunit = :s",
                     [&](TQlvDBSQLTable &q) { q.ParamByName("s").SetAsLargeInt(l.Subunit); }) == 0)
        {
            EroareImport = "Cod subunitate eronat";
            continue;
        }
        // A unit is searched by its symbol inside the subunit, with both sides in capitals so that
        // case does not matter. For clients the same SimbolGest column must hold the partner's
        // code, and the query only confirms that it exists.
        if (Gestiuni)
            l.Cod = SQLNumar(c, "SELECT codgest FROM <OWNER>.ngest WHERE codsubunit = :s AND UPPER(simbol) = :g",
                             [&](TQlvDBSQLTable &q)
                             {
                                 q.ParamByName("s").SetAsLargeInt(l.Subunit);
                                 q.ParamByName("g").SetAsString(UpperCase(r[iSimbol]));
                             });
        else
            l.Cod = SQLNumar(c, "SELECT codpart FROM <OWNER>.npart WHERE codpart = :p",
                             [&](TQlvDBSQLTable &q) { q.ParamByName("p").SetAsLargeInt(Numar(r[iSimbol])); });
        if (l.Cod == 0)
        {
            EroareImport = Gestiuni ? "Simbol gestiune eronat" : "Cod client eronat";
            continue;
        }
        l.Obiect = SQLNumar(c, "SELECT codobiect FROM <OWNER>.nartobj WHERE codextern = :e",
                            [&](TQlvDBSQLTable &q) { q.ParamByName("e").SetAsString(r[iExt]); });
        if (l.Obiect == 0)
        {
            EroareImport = "CodExtern inexistent";
            continue;
        }
        // The separator is set to a point whatever the user's settings are, so "12.5" reads as
        // 12.5 everywhere. Unreadable text gives a quantity of 0, and the row is still kept.
        TFormatSettings fs = FormatSettings();
        fs.DecimalSeparator = '.';
        l.Necesar = StrToFloatDef(Trim(r[iNec]), 0, fs);
        l.Nr = Numar(r[iNr]);
        l.Data = DataDbf(r[iData]);
        linii.push_back(l);
    }
    if (linii.empty())
        return false;
    try
    {
        TGenerareComenzi g(true, 0, c);
        g.EmptyDataSets();
        // The order is booked in the working month, which can differ from the month of the
        // document date in the file.
        int32_t an = 0, luna = 0;
        LunaLucru(an, luna);
        // The number, date, subunit and partner or unit come from the first accepted row alone;
        // those of the later rows are not compared with it.
        const LinieImport &p = linii.front();
        TDataSet *h = g.TmpComanda;
        h->Append();
        // Provisional negative keys tie the rows together: the header is -1, its lines refer to -1
        // and are themselves numbered -1, -2, -3 and so on.
        h->FieldByName("CODCOMANDA")->SetAsLargeInt(-1);
        h->FieldByName("TIPDOC")->SetAsInteger(Gestiuni ? tipcmd::Gestiune : tipcmd::Client);
        h->FieldByName("ANULAT")->SetAsInteger(0);
        h->FieldByName("OPERAT")->SetAsInteger(1);
        h->FieldByName("PREFIXDOC")->SetAsString(Gestiuni ? "Cg" : "Cc");
        h->FieldByName("NRDOC")->SetAsLargeInt(p.Nr);
        h->FieldByName("DATADOC")->SetAsDateTime(p.Data);
        if (!Gestiuni)
            h->FieldByName("PARTENER")->SetAsLargeInt(p.Cod);
        h->FieldByName("VALOARE")->SetAsFloat(0);
        h->FieldByName("AN")->SetAsInteger(an);
        h->FieldByName("LUNA")->SetAsInteger(luna);
        h->FieldByName("SUBUNITATEA")->SetAsLargeInt(p.Subunit);
        if (Gestiuni)
            h->FieldByName("CODGEST")->SetAsLargeInt(p.Cod);
        h->Post();
        int32_t n = 0;
        for (const LinieImport &l : linii)
        {
            ++n;
            TDataSet *d = g.TmpComanda1;
            d->Append();
            d->FieldByName("CODCOMANDA1")->SetAsLargeInt(-n);
            d->FieldByName("CODCOMANDA")->SetAsLargeInt(-1);
            d->FieldByName("INDEXLOCAL")->SetAsInteger(n);
            d->FieldByName("CODOBIECT")->SetAsLargeInt(l.Obiect);
            // The secondary unit is filled only when the article is found, has a CODUM field and
            // yields an implicit unit other than 0; otherwise UMSEC is not written.
            if (KConst && KConst->SetRecordNartObj(l.Obiect))
            {
                TField *um = KConst->GetNArtObj()->FindField("CODUM");
                int64_t um1 = 0;
                String den;
                if (um)
                    GetInfoUMImplicita(um->AsLargeInt(), um1, den);
                if (um1 != 0)
                    d->FieldByName("UMSEC")->SetAsLargeInt(um1);
            }
            d->FieldByName("PU")->SetAsFloat(0);
            // The requested quantity is entered both as ordered and as accepted, so the imported
            // line arrives already confirmed in full.
            d->FieldByName("CANTCOMANDAT")->SetAsFloat(l.Necesar);
            d->FieldByName("CANTACCEPTAT")->SetAsFloat(l.Necesar);
            d->FieldByName("PARITATE")->SetAsFloat(1);
            d->Post();
        }
        return g.DoPostRecord();
    }
    catch (const EDatabaseError &e)
    {
        // a refused order is not counted; the run goes on with the next file
        EroareImport = e.Message();
        return false;
    }
}

void TComandDB::ViewMareCmdGestAfterFilterApplied(TDataSet *DataSet)
{
    if (!DataSet)
        return;
    if (TField *f = DataSet->FindField("Valoare"))
    {
        f->SetDisplayFormat("#,##0.00#");
        // The value column is hidden when KConstBlind is set; nothing here makes it visible again.
        if (KConstBlind)
            f->SetVisible(false);
    }
}
