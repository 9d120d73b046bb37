// The order's production launches written to text files for an outside cutting and production system, and the
// production structure that system wrote imported for a client order.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "production/recipes/ImpProdDiverse.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <memory>

using namespace comandfrm;

namespace
{
// A value as the outside system reads it: numbers in their shortest text with a decimal comma, and every value on
// one line (a line break would start a key or a section of its own).
String ValoareExport(TField *f)
{
    if (!f || f->IsNull())
        return String();
    String s;
    switch (f->DataType())
    {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        // Goes through FloatToStr so that 2.50 comes out as "2,5", whole numbers carrying no
        // decimals.
        s = StringReplace(FloatToStr(f->AsFloat()), ".", ",", {rfReplaceAll});
        break;
    default:
        s = f->AsString();
        break;
    }
    // The CR LF pair has to be replaced before the single characters, otherwise one line break
    // would give ";;" instead of ";".
    s = StringReplace(s, "\r\n", ";", {rfReplaceAll});
    s = StringReplace(s, "\n", ";", {rfReplaceAll});
    return StringReplace(s, "\r", ";", {rfReplaceAll});
}

// FindField gives null for a column the query did not select, and ValoareExport turns that into
// empty text, so a key is still written with nothing after it.
String V(TDataSet *d, const char *Camp)
{
    return ValoareExport(d->FindField(Camp));
}

// The first attribute value of the line's article: the attribute of the lowest local index.
const char *const PrimulAtribut =
    "(SELECT MIN(A1.VALOARE) FROM <OWNER>.NATROBJ NA JOIN <OWNER>.NATRIB1 A1 ON A1.CODVALATR = NA.CODVALATR WHERE "
    "NA.CODOBIECT = C1.CODOBIECT AND NA.INDEXLOCAL = (SELECT MIN(N2.INDEXLOCAL) FROM <OWNER>.NATROBJ N2 WHERE "
    "N2.CODOBIECT = C1.CODOBIECT))";
} // namespace

// Runs two queries, one giving the launches and one giving their lines, then writes one text file
// per launch row, filtering the line table to that launch each time. The kind of the order chooses
// the queries, while the menu item that was clicked chooses which number, date and remarks go into
// the file.
void TFrmComenzi::ExportTXT1Click(TObject *Sender)
{
    // The test for a null Sender comes first because Meniu can return null as well, and two nulls
    // would compare equal and switch on the internal-order variant.
    const bool tipCmdInt = Sender && Sender == Meniu("Export varianta .TXT(Comanda interna)");
    // the export folder
    const String director = Trim(ConstantaText("DirExportCmdClienti"));
    if (director.isEmpty())
    {
        Eroare("Nu ai setat in constante directorul pentru export comenzi clienti");
        return;
    }
    // DirectorExista, when set, takes the place of the real folder test, as StergeFisier does
    // further down for the deletion.
    const bool exista = DirectorExista ? DirectorExista(director) : DirectoryExists(director);
    if (!exista)
    {
        Eroare(Format("Nu exista directorul \"%s\"", {director}));
        return;
    }
    const String cod = IntToStr(HI("CodComanda"));
    auto Lans = std::make_unique<TQlvDBSQLTable>(nullptr);
    TQlvDBSQLTable Lans0(nullptr);
    Lans->SetConnection(Qlv32_MainSQLConnection);
    Lans0.SetConnection(Qlv32_MainSQLConnection);
    if (TipDoc() == tipcmd::Client)
    {
        // A launch joins once for each order line it serves; DISTINCT folds these rows into one,
        // as the selected columns hold nothing that belongs to a line.
        Lans->SetSQLText("SELECT DISTINCT L.CODLANSARE, L.NRDOC, TO_CHAR(L.DATADOC, 'dd.mm.yyyy') AS DATADOC, C.OBS, "
                         "P.DEN_PART FROM <OWNER>.LANSARE L JOIN <OWNER>.LANSARE0 L0 ON L0.CODLANSARE = L.CODLANSARE "
                         "JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = L0.CODCMD1 JOIN <OWNER>.COMANDA C ON "
                         "C.CODCOMANDA = C1.CODCOMANDA LEFT JOIN <OWNER>.NPART P ON P.CODPART = C.PARTENER WHERE "
                         "C1.CODCOMANDA = " +
                         cod + " ORDER BY L.CODLANSARE");
        // CODLANSARE is selected although it is not exported, because the loop below filters these
        // rows by it. The left join keeps a line whose article is not found, with an empty name.
        Lans0.SetSQLText("SELECT DISTINCT L0.CODLANSARE0, L0.CODLANSARE, O.DENUMIRE AS DEN_ARTICOL, " +
                         String(PrimulAtribut) +
                         " AS VALOARE, C1.ACCEPTUM1, C1.D1, C1.D2, C1.OBS, TO_CHAR(C1.TERMEN, 'dd.mm.yyyy') AS TERMEN "
                         "FROM <OWNER>.LANSARE0 L0 JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = L0.CODCMD1 LEFT JOIN "
                         "<OWNER>.NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT WHERE C1.CODCOMANDA = " +
                         cod + " ORDER BY L0.CODLANSARE0");
    }
    else
    {
        // each line of the open order serves a client-order line, whose launches are exported
        const String dinCmdCli = SQL_GET("PKG_comanda.DinCmdCli", "I1.CODCOMANDA1");
        // Shared by both queries so that they cover the same launches and lines. I1 and CI are the
        // open order and its lines' side, C1 and C the client order reached through the launch, so
        // remarks, sizes and terms taken from C1 are those of the client's line.
        const String surse = " FROM <OWNER>.COMANDA1 I1 JOIN <OWNER>.COMANDA CI ON CI.CODCOMANDA = I1.CODCOMANDA JOIN "
                             "<OWNER>.LANSARE0 L0 ON L0.CODCMD1 = " +
                             dinCmdCli +
                             " JOIN <OWNER>.LANSARE L ON L.CODLANSARE = L0.CODLANSARE JOIN <OWNER>.COMANDA1 C1 ON "
                             "C1.CODCOMANDA1 = L0.CODCMD1 JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA LEFT "
                             "JOIN <OWNER>.NPART P ON P.CODPART = C.PARTENER LEFT JOIN <OWNER>.NARTOBJ O ON "
                             "O.CODOBIECT = C1.CODOBIECT WHERE I1.CODCOMANDA = " +
                             cod;
        // The CI columns get names of their own because NRDOC, DATADOC and OBS are already taken
        // by the launch and the client order; the internal-order variant reads them under these
        // names.
        Lans->SetSQLText("SELECT DISTINCT L.CODLANSARE, L.NRDOC, TO_CHAR(L.DATADOC, 'dd.mm.yyyy') AS DATADOC, C.OBS, "
                         "P.DEN_PART, CI.NRDOC AS NRCMDINT, TO_CHAR(CI.DATADOC, 'dd.mm.yyyy') AS DATACMDINT, CI.OBS AS "
                         "OBSCMDINT" +
                         surse + " ORDER BY L.CODLANSARE");
        Lans0.SetSQLText("SELECT DISTINCT L0.CODLANSARE0, L0.CODLANSARE, O.DENUMIRE AS DEN_ARTICOL, " +
                         String(PrimulAtribut) +
                         " AS VALOARE, C1.ACCEPTUM1, C1.D1, C1.D2, C1.OBS, TO_CHAR(C1.TERMEN, 'dd.mm.yyyy') AS TERMEN" +
                         surse + " ORDER BY L0.CODLANSARE0");
    }
    Lans->Open();
    Lans0.Open();
    String mesajOK;
    const String dir = IncludeTrailingPathDelimiter(director);
    for (Lans->First(); !Lans->Eof(); Lans->Next())
    {
        const String nrDoc = V(Lans.get(), "NRDOC");
        TStringList list;
        list.SetLineBreak("\r\n");
        if (!tipCmdInt)
        {
            list.Add("NrDoc=" + nrDoc);
            list.Add("Data=" + V(Lans.get(), "DATADOC"));
        }
        else
        {
            list.Add("NrDoc=" + V(Lans.get(), "NRCMDINT"));
            list.Add("Data=" + V(Lans.get(), "DATACMDINT"));
        }
        list.Add("Client=" + V(Lans.get(), "DEN_PART"));
        Lans0.SetFiltered(false);
        // The filter must be in place before the count and the walk below, so that TotalArticole
        // agrees with the number of [Items_n] sections of this launch.
        Lans0.SetFilter("CodLansare = " + IntToStr(Cod(Lans.get(), "CODLANSARE")));
        Lans0.SetFiltered(true);
        list.Add("TotalArticole=" + IntToStr(int64_t(Lans0.RecordCount())));
        // In the internal-order variant the header carries the internal order's number, so the
        // launch number is put in front of the remarks here and in Part: launch 15 with the remark
        // "urgent" gives "15;urgent".
        list.Add("Observatii=" + (tipCmdInt ? nrDoc + ";" + V(Lans.get(), "OBSCMDINT") : V(Lans.get(), "OBS")));
        // Restarts for every launch, so each file begins at [Items_1] with Nrord=1, and section
        // number and Nrord stay equal.
        int k = 0;
        for (Lans0.First(); !Lans0.Eof(); Lans0.Next())
        {
            ++k;
            list.Add("[Items_" + IntToStr(k) + "]");
            list.Add("Denumire_mat=" + V(&Lans0, "DEN_ARTICOL"));
            list.Add("Bagheta=" + V(&Lans0, "VALOARE"));
            list.Add("Nrbuc=" + V(&Lans0, "ACCEPTUM1"));
            list.Add("Lungime=" + V(&Lans0, "D1"));
            list.Add("Latime=" + V(&Lans0, "D2"));
            list.Add("Part=" + (tipCmdInt ? nrDoc + ";" + V(&Lans0, "OBS") : V(&Lans0, "OBS")));
            list.Add("Data_livrarii=" + V(&Lans0, "TERMEN"));
            list.Add("Nrord=" + IntToStr(k));
        }
        Lans0.SetFiltered(false);
        const String numeFisier = tipCmdInt ? V(Lans.get(), "NRCMDINT") : nrDoc;
        const String fisier = dir + numeFisier + ".TXT";
        if (FileExists(fisier))
        {
            // An existing file is deleted first and the result tested; on failure the loop goes on
            // with the next launch, and the name is not added to the list shown at the end.
            const bool sters = StergeFisier ? StergeFisier(fisier) : DeleteFile(fisier);
            // a file that cannot be replaced is left as it is
            if (!sters)
                continue;
        }
        // Written in the system's ANSI code page, so a character outside that page cannot be kept
        // as it is.
        list.SaveToFile(fisier, TEncoding::ANSI());
        mesajOK += numeFisier + ".TXT" + "#";
    }
    if (!mesajOK.isEmpty())
        Informare(Format("Au fost exportate fisierele :# %s", {mesajOK}));
    else
        Informare("Nu exista date de export !");
}

// Does nothing, without a message, unless the order is a client one, the interface constant is not
// 0 and an import folder is set. The folder is only tested for being filled in here; the importer
// receives just the article and the order number.
void TFrmComenzi::ImportSysProdClick(TObject *)
{
    if (TipDoc() != tipcmd::Client || Constanta("InterfataBCS") == 0)
        return;
    const String dir = Trim(ConstantaText("XDirImpSysProd"));
    if (dir.isEmpty())
        return;
    TImpProdKELTA imp;
    // the structure file is named after the order's number; the recipe is of the article of its first line
    if (!Linii()->IsEmpty())
    {
        // Moves the cursor of the line table to the first line and leaves it there. An order
        // without lines leaves the importer's article code at its initial value.
        Linii()->First();
        imp.FCodObiect = Linii()->FieldByName("CodObiect")->AsLargeInt();
    }
    imp.NrCmd = Trim(TextCamp(Antet(), "NrDoc"));
    // The order is reread only when the import reports success.
    if (imp.PreiaStructura())
        Modul()->ComandTable->NetRefresh();
}
