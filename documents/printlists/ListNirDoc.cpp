// The printed goods receipt and the printed serials of a receipt stock line.
#include "documents/printlists/ListNirDoc.h"

#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvListeDoc.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListaColumns.h"
#include "lists/ListeFP.h"
#include "printing/MPrintDialog.h"
#include "session/ConstGlobals.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace
{
// The column row of this unit's lists. It needs only a yes or no for the guarded kind, so it has a
// flag where listfacties::TColoana has a letter. The tables below fill it by position, so a new
// member belongs at the end or every row must change.
struct TColoana
{
    const char *Nume, *Titlu;
    TFieldType Tip;
    int32_t Lungime;
    bool Pazita; // a price, margin or value: blind to a user without "BLIND"
};

// Position matters in this table. The five rows from BC_NrDoc on, at indexes 65 to 69, are added
// only for documents of type 7, and PrimaColoanaDezagregare holds the index of the first. A column
// meant for every receipt must go before BC_NrDoc, and the constant must grow by one with it;
// otherwise OPERATOR, at index 64, would be pushed into the restricted group.
const TColoana ColoaneNir[] = {
    {"DOCUMENT", "Document", ftString, 100, false},
    {"ORD", "Ordine", ftBCD, 0, false},
    {"DENUMIRE", "Articol", ftString, 250, false},
    {"DENARTPART", "Den.Articol la part.", ftString, 100, false},
    {"SIMBOL", "Simbol cont debit", ftString, 100, false},
    {"DEN_UM1", "UM", ftString, 100, false},
    {"CANT", "CantDoc ", ftBCD, 0, false},
    {"CANTNIR", "CantNIR ", ftBCD, 0, false},
    {"PU", "PretDoc", ftBCD, 0, true},
    {"PRET", "PretNIR cu TVA", ftBCD, 0, true},
    {"PROCADAOS", "%Adaos", ftBCD, 0, true},
    {"ADAOSUNITAR", "AdaosUnitar", ftBCD, 0, true},
    {"VALOARE", "Valoare cu TVA", ftBCD, 0, true},
    {"PROCTVA", "%TVA", ftBCD, 0, true},
    {"TVA_UNITAR", "TVA unitar", ftBCD, 0, true},
    {"TVA_TOTAL", "TVA total", ftBCD, 0, true},
    {"ADAOSTOTAL", "Adaos total", ftBCD, 0, true},
    {"DEN_GEST", "Gestiune", ftString, 100, false},
    {"LOCATIE", "Locatie", ftString, 100, false},
    {"PROD", "Producator", ftString, 100, false},
    {"PRETMAXIMAL", "Pret max.", ftBCD, 0, false},
    {"TIPSERIE", "Tip serie", ftString, 50, false},
    {"SERII", "Serii - incl.cant.", ftString, 3200, false},
    {"SERNOCANT", "Serii - fara cant.", ftString, 3200, false},
    {"SERCANT", "Serii - cantitati", ftString, 3200, false},
    {"SERTG", "Serii - tg", ftString, 3200, false},
    {"TG", "Data exp.", ftString, 3200, false},
    {"CERTIF", "Certif.calitate", ftString, 3200, false},
    {"DATACERTIF", "Certif.calitate data", ftString, 3200, false},
    {"DATAPROD", "Data fabricatiei", ftString, 3200, false},
    {"DIVIZOR", "Divizor", ftString, 3200, false},
    {"BUCATI", "Bucati", ftString, 3200, false},
    {"CODEXTERN", "Cod extern", ftString, 100, false},
    {"CODINTERN", "Cod intern", ftString, 100, false},
    {"DEN_CLASEA", "Clasa articol", ftString, 100, false},
    {"NRCERTIF", "Certif. gar.", ftString, 100, false},
    {"PRETFARATVA", "Pret Nir fara TVA", ftBCD, 0, true},
    {"VALFARATVA", "Val. fara TVA", ftBCD, 0, true},
    {"CANTUM1", "Cant. UM specifica", ftBCD, 0, false},
    {"DENUM1", "UM specifica", ftString, 30, false},
    {"CANTUM2", "Cant. UM alternativa", ftBCD, 0, false},
    {"DENUM2", "UM alternativa", ftString, 30, false},
    {"ADAOSSTOC", "Adaos stoc", ftBCD, 0, true},
    {"DATAACHIZ", "Data achiz.", ftTimeStamp, 0, false},
    {"FURNIZOR", "Furnizor", ftString, 100, false},
    {"AdaosInvers", "Adaos invers", ftBCD, 0, true},
    {"VALACHIZ", "Valoare Achizitie", ftBCD, 0, true},
    {"ADAOSFURN", "Adaos furnizor", ftBCD, 0, true},
    {"ADAOSMAXIMAL", "Adaos maximal", ftBCD, 0, false},
    {"SUPLUNITAR", "Supliment unitar", ftBCD, 0, false},
    {"D1", "D1 ", ftBCD, 0, false},
    {"D2", "D2 ", ftBCD, 0, false},
    {"D3", "D3 ", ftBCD, 0, false},
    {"CLASAS", "Clasa statistica ", ftString, 100, false},
    {"TVADED", "TVA deductibila ", ftBCD, 0, false},
    {"NRCMDFURN", "Nr. cmd. furn.", ftBCD, 0, false},
    {"DATACMDFURN", "Data cmd. furn.", ftTimeStamp, 0, false},
    {"NRCMDINT", "Nr. cmd. int.", ftBCD, 0, false},
    {"DATACMDINT", "Data cmd. int.", ftTimeStamp, 0, false},
    {"NRCMDCL", "Nr. cmd. client", ftBCD, 0, false},
    {"DATACMDCL", "Data cmd. client", ftTimeStamp, 0, false},
    {"PARTCMDCL", "Client comanda", ftString, 100, false},
    {"PROVIZION", "Provizion", ftBCD, 0, false},
    {"SERIELOT", "Lot propriu", ftString, 100, false},
    {"OPERATOR", "Operator", ftString, 100, false},
    {"BC_NrDoc", "Bon consum dezagregare - numar", ftBCD, 0, false},
    {"BC_DataDoc", "Bon consum dezagregare - data", ftTimeStamp, 0, false},
    {"DEZ_INCHIS", "Dezagregare inchisa", ftString, 2, false},
    {"BC_NrDocIntr", "Bon consum dezagregare - numar doc. intrare", ftBCD, 0, false},
    {"BC_DataDocIntr", "Bon consum dezagregare - data doc. intrare", ftTimeStamp, 0, false},
};
// The disaggregation consumption note of an input from production
constexpr int PrimaColoanaDezagregare = 65;

// TListNirSerii adds these as ctStandard without looking at Pazita. Setting the flag on a row here
// would hide nothing until that loop tests it too.
const TColoana ColoaneSerii[] = {
    {"ARTICOL", "Articol", ftString, 100, false},
    {"CODEXTERN", "Cod extern", ftString, 100, false},
    {"CODINTERN", "Cod intern", ftString, 100, false},
    {"SERIE", "Serie", ftString, 100, false},
    {"UM", "UM", ftString, 100, false},
    {"CANT", "Cant ", ftBCD, 0, false},
    {"DIVIZOR", "Divizor", ftBCD, 0, false},
    {"BUCATI", "Bucati", ftBCD, 0, false},
    {"Locatie", "Locatie", ftString, 30, false},
};

// The input document shows one guarded column, the document price PU. This table is separate from
// ColoaneNir although many names repeat, so a change to a shared column has to be made in both.
const TColoana ColoaneIntrari[] = {
    {"DOCUMENT", "Document", ftString, 100, false},
    {"ORD", "Ordine", ftBCD, 0, false},
    {"DENUMIRE", "Articol", ftString, 250, false},
    {"DEN_UM1", "UM", ftString, 100, false},
    {"CANT", "CantDoc ", ftBCD, 0, false},
    {"PU", "PretDoc", ftBCD, 0, true},
    {"DEN_GEST", "Sectia producatoare", ftString, 100, false},
    {"PRETMAXIMAL", "Pret max.", ftBCD, 0, false},
    {"TIPSERIE", "Tip serie", ftString, 50, false},
    {"SERII", "Serii - incl.cant.", ftString, 3200, false},
    {"SERNOCANT", "Serii - fara cant.", ftString, 3200, false},
    {"SERCANT", "Serii - cantitati", ftString, 3200, false},
    {"SERTG", "Serii - tg", ftString, 3200, false},
    {"TG", "Data exp.", ftString, 3200, false},
    {"CERTIF", "Certif.calitate", ftString, 3200, false},
    {"DATACERTIF", "Certif.calitate data", ftString, 3200, false},
    {"DATAPROD", "Data fabricatiei", ftString, 3200, false},
    {"CODEXTERN", "Cod extern", ftString, 100, false},
    {"CODINTERN", "Cod intern", ftString, 100, false},
    {"DEN_CLASEA", "Clasa articol", ftString, 100, false},
    {"CANTUM1", "Cant. UM specifica", ftBCD, 0, false},
    {"DENUM1", "UM specifica", ftString, 30, false},
    {"CANTUM2", "Cant. UM alternativa", ftBCD, 0, false},
    {"DENUM2", "UM alternativa", ftString, 30, false},
    {"D1", "D1 ", ftBCD, 0, false},
    {"D2", "D2 ", ftBCD, 0, false},
    {"D3", "D3 ", ftBCD, 0, false},
    {"CLASAS", "Clasa statistica ", ftString, 100, false},
    {"NRCMDINT", "Nr. cmd. int.", ftBCD, 0, false},
    {"DATACMDINT", "Data cmd. int.", ftTimeStamp, 0, false},
    {"NRCMDCL", "Nr. cmd. client", ftBCD, 0, false},
    {"DATACMDCL", "Data cmd. client", ftTimeStamp, 0, false},
    {"PARTCMDCL", "Client comanda", ftString, 100, false},
    {"OPERATOR", "Operator", ftString, 30, false},
};

// IDX is more than a printed column: TListNotaCantarIntr::MakeStructure sorts by that name, so
// renaming it here means changing the sort override as well. Like the serials, these rows are
// added without testing Pazita.
const TColoana ColoaneNotaCantar[] = {
    {"Art", "Articol", ftString, 200, false},
    {"Net", "Net", ftBCD, 0, false},
    {"Brut", "Brut", ftBCD, 0, false},
    {"CantA1", "Cant A1", ftBCD, 0, false},
    {"CantA2", "Cant A2", ftBCD, 0, false},
    {"CantA3", "Cant A3", ftBCD, 0, false},
    {"CantA4", "Cant A4", ftBCD, 0, false},
    {"CantA5", "Cant A5", ftBCD, 0, false},
    {"CantA6", "Cant A6", ftBCD, 0, false},
    {"KgA1", "Kg A1", ftBCD, 0, false},
    {"KgA2", "Kg A2", ftBCD, 0, false},
    {"KgA3", "Kg A3", ftBCD, 0, false},
    {"KgA4", "Kg A4", ftBCD, 0, false},
    {"KgA5", "Kg A5", ftBCD, 0, false},
    {"KgA6", "Kg A6", ftBCD, 0, false},
    {"KgP", "Kg Palet", ftBCD, 0, false},
    {"CantT1", "Cant Transp1", ftBCD, 0, false},
    {"CantT2", "Cant Transp2", ftBCD, 0, false},
    {"KgT1", "Kg Transp1", ftBCD, 0, false},
    {"KgT2", "Kg Transp2", ftBCD, 0, false},
    {"IDX", "Index", ftBCD, 0, false},
    {"Client", "Client", ftString, 250, false},
    {"CmdCli", "Comanda client", ftString, 50, false},
};

// Shown by TListNirDoc::AdaugaParametri for any failed header query. It does not say which one;
// the trace written in Construieste records that a header query failed.
const char *const EroareParametri = "Eroare !!! # Nu toti parametri au fost preluati";

// Gives each name an empty value instead of leaving it out, so the parameter still exists for the
// list when there is nothing to show. Only the names passed in are touched.
void Goleste(TQlvLista &L, std::initializer_list<const char *> Nume)
{
    for (const char *n : Nume)
        L.AddParam(n, String());
}

// One header query: its parameters from the first row; no row empties them and is no failure; an error
// empties them and fails. Completeaza may read further queries.
bool Construieste(TQlvLista &L, const String &Sql, std::initializer_list<const char *> Nume,
                  const std::function<void(TQlvDBSQLTable &)> &Completeaza)
{
    // The try also covers Completeaza, so an exception while reading a field ends like a failed
    // query: it is traced, the names are emptied and false is returned. Values set before the
    // exception under names in Nume are emptied with the rest.
    try
    {
        // The query is local, so it is closed on return. That is why callers with a second query
        // run it through another call and not from inside Completeaza.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText(Sql);
        q.Open();
        if (q.Eof())
            Goleste(L, Nume);
        else
            Completeaza(q);
        // A missing row also returns true. A caller that must tell "no row" from "row read" keeps
        // its own flag, set inside Completeaza, as the supplier and production headers do.
        return true;
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("ListNirDoc: parametrii antetului");
        Goleste(L, Nume);
        return false;
    }
}

// Groups thousands and keeps two decimals: 1234.5 becomes 1,234.50 where the separators are comma
// and point, and 0 becomes 0.00.
String Suma(double X)
{
    return FormatFloat("#,##0.00", X);
}

// Takes the field's own text form. It suits names, numbers of documents and dates; amounts go
// through Suma so that they print with two decimals.
String Text(TQlvDBSQLTable &q, const char *Camp)
{
    return q.FieldByName(Camp)->AsString();
}

// Builds the SQL expression of an address from the nine address columns of one table alias: "A"
// gives "A.sector, A.strada, A.nr1" and so on up to "A.codpostal", handed as one string to
// SQL_GetAdresa. The alias must be the one under which the query joins NAGENDA.
String Adresa(const char *A)
{
    const String a = String::fromLatin1(A);
    return SQL_GetAdresa(a + ".sector, " + a + ".strada, " + a + ".nr1, " + a + ".nr2, " + a + ".bloc, " + a +
                         ".scara, " + a + ".etaj, " + a + ".apart, " + a + ".codpostal");
}

} // namespace

// Shared last step of the receipt, serials and input lists. The flags are tested in a fixed order:
// label, ZPL2, EPL2, quiet, and the full dialog when none is set. Quiet mode therefore yields to
// the three label formats; a caller that wants it to win must clear those flags first, as
// TListIntrDoc does.
bool ListareNirDetalii(TQlvLista *Lista, const String &WallPaper, bool FormatEticheta, bool ZPL2, bool EPL2,
                       bool QuietMode)
{
    MPrintDialog = NewForm<TMPrintDialog>(nullptr);
    std::unique_ptr<TMPrintDialog> guard(MPrintDialog);
    // Locals are destroyed in reverse order, so this one empties the shared variable before guard
    // deletes the dialog. Declared the other way round, MPrintDialog would for a moment point to a
    // dialog already deleted. It works the same on each return below and on an exception.
    struct Clear
    {
        ~Clear() { MPrintDialog = nullptr; }
    } clear;
    // The test protects only the wallpaper assignment; a null list is still passed on to the
    // dialog.
    if (Lista)
        Lista->WallPaper = WallPaper;
    MPrintDialog->SetLista(Lista);
    MPrintDialog->SetWallPaper(WallPaper);
    // Each branch returns the dialog's own result, which becomes the Listat answer of the receipt
    // and serials lists.
    if (FormatEticheta)
        return MPrintDialog->ExecuteForLabelPrinting();
    if (ZPL2)
        return MPrintDialog->ExecuteForPrintingZPL2();
    if (EPL2)
        return MPrintDialog->ExecuteForPrintingEPL2();
    if (QuietMode)
        return MPrintDialog->ExecuteForPrinting();
    return MPrintDialog->Execute(true);
}

// ---- the receipt ----

TListNirDoc::TListNirDoc(int64_t aCodDoc, int64_t aCodNir, int16_t aTipDoc, bool aVerso, TComponent *Sender,
                         bool aQuietMode, TQlvListeDoc *aFrame)
    : CodNir(aCodNir), Verso(aVerso)
{
    // The receipt has two codes: CodDoc is the document it came from, an input or a transfer, and
    // CodNir the receipt itself. The server procedure and the main header query use CodNir; the
    // queries about the source document use CodDoc.
    CodDoc = aCodDoc;
    TipDoc = aTipDoc;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    // CreeazaLista comes last, when the document, type, quiet mode and frame are already set. The
    // list id depends on the type and on the side to be printed.
    CreeazaLista(ListId(aTipDoc, aVerso), Sender);
}

// Each group of types has a list for the front and one for the verso: type 6 gives 170 or 246,
// types 7 and 12 share 169 or 245, and every other type gives 100 or 244.
int32_t TListNirDoc::ListId(int32_t aTipDoc, bool aVerso)
{
    switch (aTipDoc)
    {
    case 6:
        return aVerso ? 246 : 170;
    case 7:
    case 12:
        return aVerso ? 245 : 169;
    default:
        return aVerso ? 244 : 100;
    }
}

// The package keeps what is sent here for the PROCESSLIST named in MakeStructure, so this call
// must come first; DoListare does it in that order.
void TListNirDoc::SetParamsOnServer()
{
    // The verso flag travels as 1 or 0. CodNirStoc is added as a fourth argument only when
    // positive, which limits the list to one stock line.
    std::vector<qlvtools::Arg> a = {CodNir, int64_t(TipDoc), int64_t(Verso ? 1 : 0)};
    // a null fourth argument prints every stock line
    if (CodNirStoc > 0)
        a.push_back(CodNirStoc);
    qlvtools::CallProc("PKG_LIST_BASE_NIR.SETPARAMS", a);
}

// Adds the columns, then the header parameters, and hands the complete structure to InitforDoc,
// whose answer decides in DoListare whether anything is printed.
bool TListNirDoc::MakeStructure()
{
    Lista->IsDocument = true;
    int nr = 0;
    for (const TColoana &c : ColoaneNir)
    {
        // The index is compared before it grows: OPERATOR is tested as 64 and passes, BC_NrDoc as
        // 65 and ends the loop for any type but 7. Leaving with break is right only because the
        // restricted columns are the last in the table.
        if (nr++ >= PrimaColoanaDezagregare && TipDoc != 7)
            break;
        // The right to see prices is settled while the list is being built: a guarded column takes
        // the kind that ctStandardOrBlind returns at that moment.
        Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Lungime, {c.Pazita ? ctStandardOrBlind() : ctStandard});
    }
    AddColoaneUMAmb(Lista, "Cant.");
    // The result is not used here. A failed header query has already shown its message, and the
    // list goes on to be built with the affected parameters empty.
    AdaugaParametri(*Lista);
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_NIR", "PKG_LIST_BASE_NIR.PROCESSLIST", String(), true);
}

// Fills the header in two steps: first what any receipt has, then what depends on the kind of
// source document. The helpers write to the object's own Lista and not to L, so L must be that
// same list, as MakeStructure passes it.
bool TListNirDoc::AdaugaParametri(TQlvLista &L)
{
    L.ClearParams();
    bool ok = AdaugaParametriDeReceptie();
    // The second step is skipped after a failure of the first, so the user sees one error message
    // and not two.
    if (ok)
    {
        // Type 6 comes from a subunit, 7 from production and 12 is a transfer between warehouses.
        // The rest, type 5 included, are treated as supplier documents.
        switch (TipDoc)
        {
        case 6:
            ok = AdaugaParametriLaIntrariSubunitati();
            break;
        case 7:
            ok = AdaugaParametriLaIntrareDinProductie();
            break;
        case 12:
            ok = AdaugaParametriLaTransfIntreGestiuni();
            break;
        default:
            ok = AdaugaParametriLaIntrariFurnizoriPlus();
        }
    }
    if (!ok)
        MultiLangMsgDlg(EroareParametri, String(), mtError, taCenter, {mbOK}, mbOK, 0);
    return ok;
}

// The server parameters go first, since the list is processed from them. If MakeStructure fails,
// printing is not attempted and Listat becomes false; otherwise it holds the result of printing.
void TListNirDoc::DoListare(bool &Listat)
{
    SetParamsOnServer();
    Listat = MakeStructure() && ListareDetalii();
}

// Passes the flags on unchanged, so for a receipt a label format takes precedence over quiet mode.
bool TListNirDoc::ListareDetalii()
{
    return ListareNirDetalii(Lista, WallPaper, FormatEticheta, ZPL2, EPL2, QuietMode);
}

// Reads the header common to all receipts. Only the second of its two queries decides the result;
// the first merely finds who created the document.
bool TListNirDoc::AdaugaParametriDeReceptie()
{
    TQlvLista &L = *Lista;
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        // For type 12 CodDoc is a code from TRANSF, for any other type one from INTRARI. Looking
        // in the wrong table could find an unrelated document with the same number.
        q.SetSQLText(TipDoc == 12 ? "SELECT USERID FROM <OWNER>.TRANSF WHERE CODTRANSF = " + IntToStr(CodDoc)
                                  : "SELECT USERID FROM <OWNER>.INTRARI WHERE CODINTR = " + IntToStr(CodDoc));
        q.Open();
        // A document that is not found gives creator 0, the same value as after an error.
        SetCreatorDoc(q.Eof() ? 0 : q.Fields(0)->AsLargeInt(), &L);
    }
    catch (...)
    {
        // An unknown creator does not stop the receipt: the error is traced and the header goes on
        // without it.
        qlvdata::TraceIgnoredError("ListNirDoc: creatorul documentului");
        SetCreatorDoc(0, &L);
    }
    // The column that ties a receipt to its source document. The subquery below uses it on both
    // sides to find the other receipts of the same document.
    const String sursa = TipDoc == 12 ? "CODTRANSF" : "CODINTR";
    // The :: cast is PostgreSQL syntax, so it is added only there; on the other server the
    // concatenated name stays as it is.
    const String text = Quelvar_POSTGRES ? "::varchar" : "";
    // The joins are outer ones, so a receipt without a delegate, contract, address or receipt book
    // still gives its row. ASOCIATE lists the other receipts of the same type and source document
    // as warehouse/number pairs joined by commas; two others could read "M1/45,M2/46". The
    // document number is the first one found among input, output and transfer, each cast to text
    // so that COALESCE gets a single type. Delegate and contract are reached through INTRARI, so a
    // transfer has neither.
    const String sql =
        "SELECT G.DEN_GEST, G.SIMBOL, " + Adresa("A") + " AS ADRESA, LOC.DEN_LOCALIT, (NP.NUME || ' ' || NP.PRENUME)" +
        text +
        " AS GESTIONAR, N.NRNIR, N.DATANIR, DC.SERIE, DC.DENUMIRE AS CARNET, "
        "(SELECT " +
        SQL_STRING_AGG("COALESCE(GX.SIMBOL, GX.DEN_GEST) || '/' || NX.NRNIR", ',') +
        " FROM <OWNER>.NIR NX LEFT JOIN <OWNER>.NGEST GX ON GX.CODGEST = NX.GEST WHERE NX.CODNIR <> N.CODNIR "
        "AND NX.TIPNIR = N.TIPNIR AND NX." +
        sursa + " = N." + sursa +
        ") AS ASOCIATE, "
        "DEL.DELEGAT, DEL.MIJLTRANSP, DEL.NRTRANSP, COALESCE(CAST(I.NRDOC AS VARCHAR(30)), CAST(IES.NRDOC AS "
        "VARCHAR(30)), CAST(T.NRDOC AS VARCHAR(30))) AS NRDOC, COALESCE(I.SERIADOC, IES.SERIADOC, T.SERIADOC) AS "
        "SERIADOC, DEL.CNP, DEL.DOC, DEL.SERIEDOC, DEL.NRDOC AS DELNRDOC, DEL.ELIBERAT, C.NRDOC AS CNRDOC, "
        "P.DEN_PART, C.DATADOC AS CDATADOC "
        "FROM <OWNER>.NIR N "
        "LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = N.GEST "
        "LEFT JOIN <OWNER>.NPERS NP ON G.CODGESTIONAR = NP.CODPERS "
        "LEFT JOIN <OWNER>.INTRARI I ON I.CODINTR = N.CODINTR "
        "LEFT JOIN <OWNER>.IESIRI IES ON IES.CODIES = N.CODIES "
        "LEFT JOIN <OWNER>.TRANSF T ON T.CODTRANSF = N.CODTRANSF "
        "LEFT JOIN <OWNER>.NPARTTR DEL ON DEL.CODPARTTR = I.DELEGAT "
        "LEFT JOIN <OWNER>.CONTRACT C ON I.CODCONTRACT = C.CODCONTRACT "
        "LEFT JOIN <OWNER>.NPART P ON P.CODPART = C.PARTENER "
        "LEFT JOIN <OWNER>.NAGENDA A ON A.CODGEST = G.CODGEST "
        "LEFT JOIN <OWNER>.NLOCALIT LOC ON LOC.CODLOCALIT = A.CODLOCALIT "
        "LEFT JOIN <OWNER>.DOCCARNETE DC ON DC.CODCARNET = N.CARNETNIR "
        "WHERE N.CODNIR = " +
        IntToStr(CodNir);
    return Construieste(
        L, sql,
        {"Gestiune Nume", "Gestiune Simbol", "Gestiune Gestionar", "Receptie Nr", "Receptie Data", "Receptii Asociate",
         "Document Delegat", "Document Mijloc transport", "Document Nr. transport", "Document Delegat CNP",
         "Document Delegat ID Doc", "Document Delegat ID Serie", "Document Delegat ID Nr.",
         "Document Delegat ID Emitent", "Contract numar", "Contract partener", "Contract data"},
        [&](TQlvDBSQLTable &q)
        {
            // Pairs each parameter of the print layout with a column of the query. The delegate's
            // identity document has the alias DELNRDOC because NRDOC is already the number of the
            // source document; mixing them up would print one in place of the other.
            const std::pair<const char *, const char *> p[] = {{"Gestiune Nume", "DEN_GEST"},
                                                               {"Gestiune Simbol", "SIMBOL"},
                                                               {"Gestiune Adresa", "ADRESA"},
                                                               {"Gestiune Localitate", "DEN_LOCALIT"},
                                                               {"Gestiune Gestionar", "GESTIONAR"},
                                                               {"Receptie Nr", "NRNIR"},
                                                               {"Receptie Data", "DATANIR"},
                                                               {"Receptie serie", "SERIE"},
                                                               {"Receptie carnet", "CARNET"},
                                                               {"Receptii Asociate", "ASOCIATE"},
                                                               {"Document Delegat", "DELEGAT"},
                                                               {"Document Mijloc transport", "MIJLTRANSP"},
                                                               {"Document Nr. transport", "NRTRANSP"},
                                                               {"Document Nr", "NRDOC"},
                                                               {"Document serie", "SERIADOC"},
                                                               {"Document Delegat CNP", "CNP"},
                                                               {"Document Delegat ID Doc", "DOC"},
                                                               {"Document Delegat ID Serie", "SERIEDOC"},
                                                               {"Document Delegat ID Nr.", "DELNRDOC"},
                                                               {"Document Delegat ID Emitent", "ELIBERAT"},
                                                               {"Contract numar", "CNRDOC"},
                                                               {"Contract partener", "DEN_PART"},
                                                               {"Contract data", "CDATADOC"}};
            for (const auto &[nume, camp] : p)
                L.AddParam(nume, Text(q, camp));
        });
}

// The header of a supplier document, in two queries: the document with its partner and amounts,
// then its due date. The second runs only if the first found the document.
bool TListNirDoc::AdaugaParametriLaIntrariFurnizoriPlus()
{
    TQlvLista &L = *Lista;
    // Type 5 takes the address by partner, the other types by the location written on the input.
    // The condition goes into an outer join, so a missing address empties its fields but keeps the
    // row.
    const String agenda = TipDoc == 5 ? "nag.codpart = p.codpart" : "nag.codagenda = i.codlocatie";
    // The fiscal code written on the document has priority over the partner's principal one. A
    // missing exchange rate counts as 1, which makes the RON amounts equal to the document's own,
    // and a missing currency is looked up under code 0.
    const String sql =
        "SELECT P.DEN_PART, COALESCE(CF.CODFISCAL, NPCF.CODFISCAL) AS CODFISCAL, p.regcom, p.codextern, "
        "p.autorizatie, I.NRDOC, I.DATADOC, I.VALDOC, I.TVADOC, COALESCE(I.CURS, 1) AS CURS, I.PREFIXDOC, "
        "MON.SIMBOL AS MONEDA, I.OBS, loc.den_localit, " +
        Adresa("nag") +
        " AS ADRESA "
        "FROM <OWNER>.INTRARI I "
        "LEFT JOIN <OWNER>.NPARTCODFISC CF ON CF.COD_CODFISCAL = I.CODFISCAL "
        "LEFT JOIN <OWNER>.NPART P ON P.CODPART = I.PARTENER "
        "LEFT JOIN <OWNER>.NPARTCODFISC NPCF ON NPCF.CODPART = P.CODPART AND NPCF.PRINCIPAL = 1 "
        "LEFT JOIN <OWNER>.NAGENDA nag ON " +
        agenda +
        " "
        "LEFT JOIN <OWNER>.NLOCALIT loc ON loc.codlocalit = nag.codlocalit "
        "LEFT JOIN <OWNER>.NMONEDE mon ON mon.codmoneda = COALESCE(i.moneda, 0) "
        "WHERE I.CODINTR = " +
        IntToStr(CodDoc);
    // The due date and the increases are listed here although the second query fills them. When
    // the document is not found that query does not run, and this is what leaves both empty.
    const std::initializer_list<const char *> nume = {"Furnizor Nume",
                                                      "Furnizor Cod Fiscal",
                                                      "Furnizor Localitate",
                                                      "Furnizor Adresa",
                                                      "Furnizor Registrul Comertului",
                                                      "Furnizor Cod Extern",
                                                      "Furnizor Autorizatie Speciala",
                                                      "Document Nr",
                                                      "Document Data",
                                                      "Document Valoare",
                                                      "Document TVA",
                                                      "Document Tip",
                                                      "Observatii",
                                                      "Moneda Curs",
                                                      "Filtru",
                                                      "Document Scadenta",
                                                      "Majorari"};
    // Construieste returns true with or without a row, so this flag tells the two cases apart.
    bool gasit = false;
    if (!Construieste(L, sql, nume,
                      [&](TQlvDBSQLTable &q)
                      {
                          gasit = true;
                          L.AddParam("Furnizor Nume", Text(q, "DEN_PART"));
                          L.AddParam("Furnizor Cod Fiscal", Text(q, "CODFISCAL"));
                          L.AddParam("Furnizor Registrul Comertului", Text(q, "REGCOM"));
                          L.AddParam("Furnizor Cod Extern", Text(q, "CODEXTERN"));
                          L.AddParam("Furnizor Autorizatie Speciala", Text(q, "AUTORIZATIE"));
                          L.AddParam("Document Nr", Text(q, "NRDOC"));
                          L.AddParam("Document Data", Text(q, "DATADOC"));
                          // VALDOC includes the VAT held in TVADOC, so v - t is the value without
                          // VAT; c is the exchange rate used for the RON amounts.
                          const double v = q.FieldByName("VALDOC")->AsFloat(), t = q.FieldByName("TVADOC")->AsFloat(),
                                       c = q.FieldByName("CURS")->AsFloat();
                          const bool vede = AccesGranted("BLIND");
                          // A user without "BLIND" gets "***" in place of each amount. Every
                          // amount of this header must pass through this lambda, as the column
                          // guard has no effect on header parameters.
                          const auto suma = [&](double x) { return vede ? Suma(x) : String("***"); };
                          // The total is the sum of the two rounded parts and not the rounded v,
                          // so that it agrees with the value and VAT printed beside it.
                          L.AddParam("Document Valoare", suma(QlvRound(v - t, 2) + QlvRound(t, 2)));
                          L.AddParam("Document Valoare fara TVA", suma(QlvRound(v - t, 2)));
                          L.AddParam("Document TVA", suma(t));
                          // Rounding each part after conversion keeps the three RON amounts
                          // consistent. With a net of 1.00, VAT of 0.19 and a rate of 4.9754 the
                          // parts are 4.98 and 0.95 and the total 5.93; converting 1.19 directly
                          // would give 5.92.
                          L.AddParam("Document Valoare RON", suma(QlvRound(c * (v - t), 2) + QlvRound(c * t, 2)));
                          L.AddParam("Document Valoare fara TVA RON", suma(QlvRound(c * (v - t), 2)));
                          L.AddParam("Document TVA RON", suma(c * t));
                          L.AddParam("Document Tip", Text(q, "PREFIXDOC"));
                          L.AddParam("Document Moneda", Text(q, "MONEDA"));
                          L.AddParam("Observatii", Text(q, "OBS"));
                          // The rate keeps four decimals, as two would hide part of it; a missing
                          // rate prints as 1.0000. It is not masked.
                          L.AddParam("Moneda Curs", FormatFloat("0.0000", c));
                          L.AddParam("Furnizor Localitate", Text(q, "DEN_LOCALIT"));
                          L.AddParam("Furnizor Adresa", Text(q, "ADRESA"));
                          L.AddParam("Filtru", String());
                      }))
        return false;
    // Without a document there is nothing to look up, and an absent row is not an error.
    if (!gasit)
        return true;
    // the due date of the document's first obligation, read once the first query is closed
    return Construieste(L,
                        "SELECT o.termen, o.majorari FROM <OWNER>.general g JOIN <OWNER>.obligpif o ON "
                        "g.codgeneral = o.codgeneral WHERE g.coddoc = " +
                            IntToStr(CodDoc) + " AND g.tipdoc = " + IntToStr(TipDoc) + " " + SQL_AndRowNum_1(),
                        {"Document Scadenta", "Majorari"},
                        [&](TQlvDBSQLTable &q)
                        {
                            // The document is matched by code and type together, since CodDoc
                            // alone does not say which kind of document it is. A document with no
                            // obligation leaves both fields empty and still succeeds.
                            L.AddParam("Document Scadenta", Text(q, "TERMEN"));
                            L.AddParam("Majorari", Text(q, "MAJORARI"));
                        });
}

// The header of an input from another subunit: one query gives the source subunit with its address
// and bank, and the document itself.
bool TListNirDoc::AdaugaParametriLaIntrariSubunitati()
{
    TQlvLista &L = *Lista;
    // NSUBUNIT is an inner join, so an input without a source subunit gives no row and all the
    // names below end up empty. Address, bank, locality and county are outer joins and may each be
    // missing without losing the rest.
    const String sql = "SELECT S.DEN_SUBUNIT, S.CIF, S.REGCOM, loc.den_localit, " + Adresa("nag") +
                       " AS ADRESA, J.den_judet, "
                       "BK.DENUMIRE AS BANCA, BC.nrcont, I.NRDOC, I.DATADOC, I.prefixdoc, I.VALDOC, I.OBS "
                       "FROM <OWNER>.INTRARI I JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = I.CODSUBUNIT "
                       "LEFT JOIN <OWNER>.nagenda nag ON nag.codsubunit = s.codsubunit "
                       "LEFT JOIN <OWNER>.nbankcont BC ON S.codbankcont = BC.codbankcont "
                       "LEFT JOIN <OWNER>.nbank BK ON BC.codbank = BK.codbank "
                       "LEFT JOIN <OWNER>.nlocalit loc ON loc.codlocalit = nag.codlocalit "
                       "LEFT JOIN <OWNER>.njudet j ON loc.codjudet = j.codjudet "
                       "WHERE I.CODINTR = " +
                       IntToStr(CodDoc);
    return Construieste(
        L, sql,
        // the parameters it sets, the source subunit's name and the prefix among them
        {"Subunitate Sursa Denumire", "Subunitate Sursa CIF", "Subunitate Sursa R.C.", "Subunitate Sursa Localitate",
         "Subunitate Sursa Adresa", "Subunitate Sursa Judet", "Subunitate Sursa BANCA", "Subunitate Sursa CONT",
         "Document Nr", "Document Data", "Document Prefix", "Document Valoare", "Observatii", "Filtru"},
        [&](TQlvDBSQLTable &q)
        {
            const std::pair<const char *, const char *> p[] = {{"Subunitate Sursa Denumire", "DEN_SUBUNIT"},
                                                               {"Subunitate Sursa CIF", "CIF"},
                                                               {"Subunitate Sursa R.C.", "REGCOM"},
                                                               {"Subunitate Sursa Localitate", "DEN_LOCALIT"},
                                                               {"Subunitate Sursa Adresa", "ADRESA"},
                                                               {"Subunitate Sursa Judet", "DEN_JUDET"},
                                                               {"Subunitate Sursa BANCA", "BANCA"},
                                                               {"Subunitate Sursa CONT", "NRCONT"},
                                                               {"Document Nr", "NRDOC"},
                                                               {"Document Data", "DATADOC"},
                                                               {"Document Prefix", "PREFIXDOC"},
                                                               {"Observatii", "OBS"}};
            for (const auto &[nume, camp] : p)
                L.AddParam(nume, Text(q, camp));
            // The value stays out of the table of pairs because it needs the amount format; Text
            // would print the raw number.
            L.AddParam("Document Valoare", Suma(q.FieldByName("VALDOC")->AsFloat()));
            L.AddParam("Filtru", String());
        });
}

// A transfer has no partner, so a single query on TRANSF is enough. CodDoc is a CODTRANSF here, as
// in the creator query for type 12.
bool TListNirDoc::AdaugaParametriLaTransfIntreGestiuni()
{
    TQlvLista &L = *Lista;
    return Construieste(
        L,
        "SELECT T.NrDoc, T.DataDoc, T.ValDoc, T.PREFIXDOC, T.Obs FROM <OWNER>.TRANSF T WHERE T.CODTRANSF = " +
            IntToStr(CodDoc),
        {"Document Nr", "Document Data", "Document Valoare", "Document Tip", "Observatii", "Filtru"},
        [&](TQlvDBSQLTable &q)
        {
            L.AddParam("Document Nr", Text(q, "NRDOC"));
            L.AddParam("Document Data", Text(q, "DATADOC"));
            L.AddParam("Document Valoare", Suma(q.FieldByName("VALDOC")->AsFloat()));
            L.AddParam("Document Tip", Text(q, "PREFIXDOC"));
            L.AddParam("Observatii", Text(q, "OBS"));
            L.AddParam("Filtru", String());
        });
}

// An input from production has no supplier: the producing warehouse takes its place under the
// "Furnizor" names, so the layout can use the same parameters. The first query reads the document
// and that warehouse, the second the warehouse's address.
bool TListNirDoc::AdaugaParametriLaIntrareDinProductie()
{
    TQlvLista &L = *Lista;
    const std::initializer_list<const char *> nume = {"Furnizor Nume", "Furnizor Localitate", "Furnizor Adresa",
                                                      "Document Nr",   "Document Data",       "Document Valoare",
                                                      "Document Tip",  "Observatii",          "Filtru"};
    // Carries the producing warehouse's code out of the first query, to be used once that one is
    // closed.
    int64_t sectie = 0;
    bool gasit = false;
    if (!Construieste(L,
                      "SELECT NG.CODGEST, NG.DEN_GEST, I.NrDoc, I.DataDoc, I.ValDoc, I.PrefixDoc, I.Obs FROM "
                      "<OWNER>.INTRARI I JOIN <OWNER>.NGEST NG ON NG.CODGEST = I.CODGESTPROD WHERE I.CODINTR = " +
                          IntToStr(CodDoc),
                      nume,
                      [&](TQlvDBSQLTable &q)
                      {
                          gasit = true;
                          sectie = q.FieldByName("CODGEST")->AsLargeInt();
                          L.AddParam("Furnizor Nume", Text(q, "DEN_GEST"));
                          L.AddParam("Document Nr", Text(q, "NRDOC"));
                          L.AddParam("Document Data", Text(q, "DATADOC"));
                          // The value is masked for a user without "BLIND", as in the supplier
                          // header.
                          L.AddParam("Document Valoare",
                                     AccesGranted("BLIND") ? Suma(q.FieldByName("VALDOC")->AsFloat()) : String("***"));
                          L.AddParam("Document Tip", Text(q, "PREFIXDOC"));
                          L.AddParam("Observatii", Text(q, "OBS"));
                          L.AddParam("Filtru", String());
                      }))
        return false;
    // With no row sectie is still 0, and a search for an address by it would be meaningless. The
    // address names are already empty, being part of nume.
    if (!gasit)
        return true;
    // These are inner joins: the address prints only if both its locality and its county are
    // found. A missing code is looked up as 0; if no such row exists, the query returns nothing
    // and both parameters are emptied without an error.
    return Construieste(L,
                        "SELECT L.DEN_LOCALIT, " + Adresa("A") +
                            " AS ADRESA FROM <OWNER>.NAGENDA A, "
                            "<OWNER>.NLOCALIT L, <OWNER>.NJUDET J WHERE A.CODGEST = " +
                            IntToStr(sectie) +
                            " AND COALESCE(A.CODLOCALIT, 0) = L.CODLOCALIT AND COALESCE(L.CODJUDET, 0) = J.CODJUDET",
                        {"Furnizor Localitate", "Furnizor Adresa"},
                        [&](TQlvDBSQLTable &q)
                        {
                            L.AddParam("Furnizor Localitate", Text(q, "DEN_LOCALIT"));
                            L.AddParam("Furnizor Adresa", Text(q, "ADRESA"));
                        });
}

// ---- the serials of a stock line ----

TListNirSerii::TListNirSerii(int64_t aCodNirStoc, TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame)
    : CodNirStoc(aCodNirStoc)
{
    // The list needs only the stock line, so no document code or type is set. List 280 serves
    // every type of document.
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(280, Sender);
}

// Must run before MakeStructure, like the receipt's: the stock line reaches the server here and
// nowhere else in this class.
void TListNirSerii::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_NIRSERII.SETPARAMS", {CodNirStoc});
}

// Uses the same TMP_LIST_NIR table name as the receipt, with its own package to process it. The
// columns come from ColoaneSerii and are all standard.
bool TListNirSerii::MakeStructure()
{
    Lista->IsDocument = true;
    for (const TColoana &c : ColoaneSerii)
        Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Lungime, {ctStandard});
    AdaugaParametri(*Lista);
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_NIR", "PKG_LIST_BASE_NIRSERII.PROCESSLIST", String(),
                             true);
}

// The serials have no header of their own. Clearing is still needed so that no earlier parameters
// stay on the list, and there is no query that could fail.
bool TListNirSerii::AdaugaParametri(TQlvLista &L)
{
    L.ClearParams();
    return true;
}

// Same sequence as the receipt: parameters, structure, then printing only if the structure was
// built.
void TListNirSerii::DoListare(bool &Listat)
{
    SetParamsOnServer();
    Listat = MakeStructure() && ListareDetalii();
}

bool TListNirSerii::ListareDetalii()
{
    return ListareNirDetalii(Lista, WallPaper, FormatEticheta, ZPL2, EPL2, QuietMode);
}

// ---- the input document and its weighing note ----

TListIntrDoc::TListIntrDoc(int64_t aCodDoc, int16_t aTipDoc, TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame,
                           int32_t aListId)
{
    // The list id comes from the caller, which lets TListNotaCantarIntr reuse this constructor
    // with list 376.
    CodDoc = aCodDoc;
    TipDoc = aTipDoc;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(aListId, Sender);
}

// The procedure's name comes from ProcParametri, while the argument is the document code alone.
void TListIntrDoc::SetParamsOnServer()
{
    qlvtools::CallProc(ProcParametri(), {CodDoc});
}

// The price column follows the "BLIND" right; the others are standard. Rows are processed by
// PKG_LIST_BASE_DOCINTR, so the procedure named by ProcParametri has to prepare that package.
bool TListIntrDoc::MakeStructure()
{
    Lista->IsDocument = true;
    for (const TColoana &c : ColoaneIntrari)
        Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Lungime, {c.Pazita ? ctStandardOrBlind() : ctStandard});
    AdaugaParametri(*Lista);
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_INTR", "PKG_LIST_BASE_DOCINTR.PROCESSLIST", String(),
                             true);
}

// Sets the list to read its parameters from the server instead of querying for each header field
// as the receipt does. Nothing can fail at this point, so the answer is true.
bool TListIntrDoc::AdaugaParametri(TQlvLista &L)
{
    L.ReadParamsFromOracle = true;
    return true;
}

// With QuietMode and FormatEticheta both set, the label flag arrives as false and
// ListareNirDetalii reaches its quiet branch. ZPL2 and EPL2 are passed as false, so this list does
// not print in those formats.
bool TListIntrDoc::ListareDetalii()
{
    // the quiet print comes before the label designer here
    return ListareNirDetalii(Lista, WallPaper, !QuietMode && FormatEticheta, false, false, QuietMode);
}

// Unlike the receipt's DoListare, this one returns nothing, so a caller cannot learn from it
// whether the document was printed.
void TListIntrDoc::DoListare()
{
    SetParamsOnServer();
    if (MakeStructure())
        ListareDetalii();
}

TListNotaCantarIntr::TListNotaCantarIntr(int64_t CodIntr, int16_t aTipDoc, TComponent *Sender, bool aQuietMode,
                                         TQlvListeDoc *aFrame)
    : TListIntrDoc(CodIntr, aTipDoc, Sender, aQuietMode, aFrame, 376)
{
}

// Replaces the columns, table and package of the input document with those of the weighing note;
// the printing itself is inherited.
bool TListNotaCantarIntr::MakeStructure()
{
    Lista->IsDocument = true;
    for (const TColoana &c : ColoaneNotaCantar)
        Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Lungime, {ctStandard});
    // the note follows the document's order of lines whatever sort the user saved
    Lista->FSortColsOverride = "IDX ";
    // Sent here as well, so the structure does not rely on the caller having done it. Through
    // TListIntrDoc::DoListare the same document code goes out twice, and it must go out before
    // InitforDoc.
    SetParamsOnServer();
    Lista->ReadParamsFromOracle = true;
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_NCIN", "PKG_LIST_BASE_NOTACANTARINTR.PROCESSLIST",
                             String(), true);
}

// Fills a dialog with the label formats, leaving it to the caller to show it and act on the
// answer. The entries carry no data, so their position is what identifies them: 0 is ZPL2, 1 is
// EPL2, 2 is the label format.
void PregatesteTipEticheta(TQlvListDlg &Dlg)
{
    Dlg.SetCaption("Listare etichete");
    // With sorting on, the entries could change places and a caller going by position would take
    // one format for another. A new format belongs at the end for the same reason.
    Dlg.SetSorted(false);
    Dlg.Add("Listare la imprimante ZPL2", nullptr);
    Dlg.Add("Listare la imprimante EPL2", nullptr);
    Dlg.Add("Listare in format eticheta", nullptr);
}
