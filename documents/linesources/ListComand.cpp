/*
 * Prepares an order as a tabular list and hands it to the print dialog. The list's Id drives the
 * work: AsezareListei turns it into a layout letter, the letter selects the column names, and
 * lookup tables supply titles, types and sizes. DoListare first runs MakeStructure, which adds the
 * columns, sends the parameters to the server and opens the list, and then prints if that
 * succeeded. DoConfig needs the same preparation but ends in the dialog's configuration. The
 * dialog is reachable through the global MPrintDialog for the duration of one call.
 */
#include "documents/linesources/ListComand.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvListeDoc.h"
#include "lists/ListaColumns.h"
#include "lists/ListeFP.h"
#include "printing/MPrintDialog.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"
#include "platform/vcl/Forms.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace
{
// Latime goes to AddField as the column size; it is 0 for numbers and dates and positive for text.
struct TColoana
{
    const char *Titlu;
    char Tip; // S text, N number, D date-time
    int32_t Latime;
};

// The columns by name, with the titles of layout A (and of the first layout that has them).
const std::map<String, TColoana> &Catalog()
{
    // A name used in a layout must be found here or in Alte under that layout's letter, because
    // AdaugaColoane looks it up with at(), which throws on a missing key.
    static const std::map<String, TColoana> c = {
        {"ART", {"Denumire", 'S', 200}}, {"UM", {"UM", 'S', 100}}, {"CANTCOM", {"Cantitate comandata", 'N', 0}},
        {"CANTACC", {"Cantitate acceptata", 'N', 0}}, {"CANTREST", {"Rest acceptat ", 'N', 0}},
        {"PRET", {"Pret unitar", 'N', 0}}, {"VALCOM", {"Valoare comanda", 'N', 0}},
        {"VALACC", {"Valoare acceptata", 'N', 0}}, {"VALREST", {"Rest valoare", 'N', 0}},
        {"TERM", {"Termen", 'D', 0}}, {"ADAOS", {"%Adaos", 'N', 0}}, {"DISC", {"%Discount/Majorare", 'N', 0}},
        {"PROCTVA", {"%TVA", 'N', 0}}, {"VALCUTVA", {"Valoare cu TVA", 'N', 0}},
        {"OBSART", {"Observatii Articol", 'S', 500}}, {"OBSCOM", {"Observatii Comanda", 'S', 500}},
        {"CodIntern", {"Cod intern", 'S', 100}}, {"CodExtern", {"Cod extern", 'S', 100}},
        {"DenClasaA", {"Clasa articol", 'S', 50}}, {"SimbClasaA", {"Simbol clasa articol", 'S', 50}},
        {"Masa", {"Masa", 'N', 0}}, {"Volum", {"Volum", 'N', 0}}, {"CodVamal", {"Cod vamal", 'S', 100}},
        {"Prod", {"Producator", 'S', 200}}, {"DenLaCli", {"Denumire la partener", 'S', 200}},
        {"CodLaCli", {"Cod la partener", 'S', 100}}, {"CodListat", {"Cod listat", 'S', 100}},
        {"UMPrinc", {"UM principala", 'S', 100}}, {"Paritate", {"Paritate", 'N', 0}},
        {"UM1", {"UM specifica", 'S', 100}}, {"CANTUM1", {"Cant. UM specifica", 'N', 0}}, {"D1", {"D1", 'N', 0}},
        {"D2", {"D2", 'N', 0}}, {"D3", {"D3", 'N', 0}}, {"RELATIE", {"Relatie", 'S', 150}},
        {"UMMasa", {"UM Masa", 'N', 0}}, {"UMDimA", {"UM Dim.A", 'N', 0}}, {"UMDimB", {"UM Dim.B", 'N', 0}},
        {"UMDimC", {"UM Dim.C", 'N', 0}}, {"DENCLASEAS", {"Clasificare statistica", 'S', 50}},
        {"DENATRIB", {"Denumiri atribute", 'S', 3000}}, {"Partener", {"Partener", 'S', 200}},
        {"TipCmdLans", {"Tip comanda lansata", 'S', 10}}, {"SERII", {"Serii incl.cant.", 'S', 3200}},
        {"SERIEDATA", {"Serii incl.tg", 'S', 3200}}, {"SER", {"Serii", 'S', 3200}},
        {"SERTG", {"Serii - tg", 'S', 3200}}, {"SERCANT", {"Serii - cantitati", 'S', 3200}},
        {"Responsabili", {"Responsabili mentenanta", 'S', 3200}}, {"COMP_ART", {"Component denumire", 'S', 200}},
        {"COMP_UM", {"Component UM", 'S', 100}}, {"COMP_CANT", {"Component cant.com.", 'N', 0}},
        {"COMP_PRET", {"Component pret unitar", 'N', 0}}, {"COMP_TIP", {"Component Tip", 'S', 100}},
        {"COMP_SERIE", {"Component serie", 'S', 3200}}, {"COMP_LOT", {"Component Lot Propriu", 'S', 3200}},
        {"COMP_D1", {"Component D1", 'N', 0}}, {"COMP_D2", {"Component D2", 'N', 0}},
        {"COMP_D3", {"Component D3", 'N', 0}}, {"NrComCli", {"Nr. comanda client", 'N', 0}},
        {"Beneficiar", {"Beneficiar", 'S', 200}}, {"CantAccUMSpec", {"Cant.lansata - UM spec.", 'N', 0}},
        {"Client", {"Client", 'S', 200}}, {"OBSMAT", {"Obs.material din reteta", 'S', 500}},
        {"COMP_Atribute", {"Component - atribute", 'S', 3200}}, {"PROD_Atribute", {"Produs - atribute", 'S', 3200}},
        {"Reteta", {"Reteta asociata", 'S', 300}}, {"Ordine", {"Index manopera", 'N', 0}},
        {"NrOp", {"Nr. operatie", 'N', 0}}, {"Cant", {"Operatii programate", 'N', 0}},
        {"Operatie", {"Operatie", 'S', 300}}, {"LocMunca", {"Loc de munca", 'S', 300}},
        {"DenTarif", {"Denumire tarif", 'S', 300}}, {"tarif", {"Tarif", 'N', 0}}, {"tu", {"Timp unitar", 'N', 0}},
        {"valoare", {"Valoare operatie", 'N', 0}}, {"dsv", {"DSV", 'N', 0}}, {"bps", {"BPS", 'N', 0}},
        {"tpi", {"TPI", 'N', 0}}, {"obs", {"Observatii", 'S', 500}}, {"detalii", {"Detalii", 'N', 0}},
        {"TPIMIN", {"Manopera - TPI(min.)", 'N', 0}}, {"TPIORE", {"Manopera - TPI(ore)", 'N', 0}},
        {"TUMIN", {"Manopera - TU(min.)", 'N', 0}}, {"TUORE", {"Manopera - TU(ore)", 'N', 0}},
        {"MANVAL", {"Manopera - Valoare", 'N', 0}}, {"MANOBS", {"Manopera - Observatii", 'S', 1000}},
        {"Interventie", {"UTILAJ - Interventie", 'S', 200}}, {"Marci", {"UTILAJ - Marci resp.", 'S', 3200}},
        {"NRINV", {"UTILAJ - Nr.inventar", 'N', 0}}, {"Utilaj", {"UTILAJ - Denumire", 'S', 200}},
        {"Descriere", {"Descriere", 'S', 3200}}, {"CantAccept", {"Cantitate acceptata - accept UM1", 'S', 100}},
        {"PretCant", {"Pret cantitate - pret UM1", 'S', 100}}, {"PlataSofer", {"Plata sofer", 'S', 3}},
        {"SursaClient", {"Sursa client", 'S', 20}}, {"TipServ", {"Tip serviciu", 'S', 100}}};
    return c;
}

// The titles other layouts give the same names.
const std::map<std::pair<char, String>, TColoana> &Alte()
{
    // The key is the layout letter plus the name, and a match replaces the whole entry, type and
    // size included. Some names of layout E, such as LOCMUNCA, DSV and Tarif, have this spelling
    // here and not in Catalog, so their entries cannot be dropped.
    static const std::map<std::pair<char, String>, TColoana> c = {
        {{'B', "CANTACC"}, {"Cantitate lansata", 'N', 0}},
        {{'C', "CANTACC"}, {"Cantitate lansata", 'N', 0}},
        {{'C', "COMP_TIP"}, {"Component tip", 'S', 20}},
        {{'D', "NrOp"}, {"Nr operatie", 'N', 0}},
        {{'D', "Cant"}, {"Cantitate", 'N', 0}},
        {{'D', "valoare"}, {"Valoare", 'N', 0}},
        {{'E', "Responsabili"}, {"UTILAJ - Resp.mentenanta", 'S', 3200}},
        {{'E', "NrOp"}, {"Manopera - Index op.", 'N', 0}},
        {{'E', "Operatie"}, {"Manopera - Operatie", 'S', 250}},
        {{'E', "LOCMUNCA"}, {"Manopera - Loc de munca", 'S', 250}},
        {{'E', "Tarif"}, {"Manopera - Tarif", 'S', 150}},
        {{'E', "DSV"}, {"Manopera - Deservire", 'N', 0}},
        {{'E', "BPS"}, {"Manopera - BPS", 'N', 0}},
        {{'E', "Detalii"}, {"Manopera - Detaliu op.", 'N', 0}}};
    return c;
}

// Gives a layout's column names in the order they are added. The vectors are static and shared, so
// a caller that wants to extend one must work on a copy. An unknown letter gets layout A.
const std::vector<const char *> &Asezare(char L)
{
    static const std::vector<const char *> a = {
        "ART", "UM", "CANTCOM", "CANTACC", "CANTREST", "PRET", "VALCOM", "VALACC", "VALREST", "TERM", "ADAOS", "DISC",
        "PROCTVA", "VALCUTVA", "OBSART", "OBSCOM", "CodIntern", "CodExtern", "DenClasaA", "SimbClasaA", "Masa",
        "Volum", "CodVamal", "Prod", "DenLaCli", "CodLaCli", "CodListat", "UMPrinc", "Paritate", "UM1", "CANTUM1",
        "D1", "D2", "D3", "RELATIE", "UMMasa", "UMDimA", "UMDimB", "UMDimC", "DENCLASEAS", "DENATRIB", "Partener",
        "TipCmdLans", "SERII", "SERIEDATA", "SER", "SERTG", "SERCANT", "Responsabili"};
    static const std::vector<const char *> b = {
        "ART", "UM", "CANTACC", "CANTREST", "PRET", "VALCOM", "VALACC", "VALREST", "TERM", "ADAOS", "DISC", "PROCTVA",
        "VALCUTVA", "OBSART", "OBSCOM", "CodIntern", "CodExtern", "DenClasaA", "SimbClasaA", "Masa", "Volum",
        "CodVamal", "Prod", "DenLaCli", "CodLaCli", "CodListat", "COMP_ART", "COMP_UM", "COMP_CANT", "COMP_PRET",
        "COMP_TIP", "COMP_SERIE", "COMP_LOT", "D1", "D2", "D3", "COMP_D1", "COMP_D2", "COMP_D3", "UMMasa", "UMDimA",
        "UMDimB", "UMDimC", "DENCLASEAS", "NrComCli", "Beneficiar", "CantAccUMSpec", "DENATRIB", "Client",
        "Responsabili", "OBSMAT", "COMP_Atribute", "PROD_Atribute"};
    static const std::vector<const char *> c = {
        "ART", "UM", "CANTACC", "CANTREST", "PRET", "VALCOM", "VALACC", "VALREST", "TERM", "COMP_ART", "COMP_UM",
        "COMP_CANT", "COMP_PRET", "COMP_SERIE", "COMP_LOT", "COMP_TIP", "Reteta", "Ordine", "NrOp", "Cant",
        "Operatie", "LocMunca", "DenTarif", "tarif", "tu", "valoare", "dsv", "bps", "tpi", "obs", "detalii"};
    static const std::vector<const char *> d = {"ART", "UM", "CANTACC", "CANTREST", "PRET", "Reteta", "Ordine",
                                                "NrOp", "Cant", "Operatie", "LocMunca", "DenTarif", "tarif", "tu",
                                                "valoare", "dsv", "bps", "tpi", "obs", "detalii"};
    static const std::vector<const char *> e = {
        "ART", "UM", "CANTCOM", "CANTACC", "CANTREST", "PRET", "VALCOM", "VALACC", "VALREST", "TERM", "PROCTVA",
        "VALCUTVA", "OBSART", "OBSCOM", "CodIntern", "CodExtern", "DenClasaA", "SimbClasaA", "UMPrinc", "Paritate",
        "COMP_ART", "COMP_UM", "COMP_CANT", "COMP_PRET", "COMP_TIP", "LOCMUNCA", "DSV", "NrOp", "Detalii",
        "Operatie", "BPS", "Tarif", "TPIMIN", "TPIORE", "TUMIN", "TUORE", "MANVAL", "MANOBS", "Interventie",
        "Responsabili", "Marci", "NRINV", "Utilaj", "Descriere"};
    static const std::vector<const char *> f = {
        "ART", "UM", "CANTCOM", "CANTACC", "CANTREST", "PRET", "VALCOM", "VALACC", "VALREST", "TERM", "ADAOS", "DISC",
        "PROCTVA", "VALCUTVA", "OBSART", "OBSCOM", "CodIntern", "CodExtern", "DenClasaA", "SimbClasaA", "Masa",
        "Volum", "CodVamal", "Prod", "DenLaCli", "CodLaCli", "CodListat", "UMPrinc", "Paritate", "CantAccept",
        "PretCant", "PlataSofer", "SursaClient"};
    switch (L)
    {
    case 'B':
        return b;
    case 'C':
        return c;
    case 'D':
        return d;
    case 'E':
        return e;
    case 'F':
        return f;
    default:
        return a;
    }
}

// Ids that are not named use layout A. For example 146 gives B, while 384 and 407 both give F.
char AsezareListei(int32_t Id)
{
    switch (Id)
    {
    case 146:
        return 'B';
    case 463:
        return 'C';
    case 383:
        return 'D';
    case 314:
        return 'E';
    case 384:
    case 407:
        return 'F';
    default:
        return 'A';
    }
}

// The value columns a user without the right "BLIND" does not see.
std::set<String> Orbe(char L, int32_t Id)
{
    // The names returned here get their column type from ctStandardOrBlind in AdaugaColoane.
    // Within this switch the Id matters for layout A alone.
    switch (L)
    {
    case 'A':
    {
        std::set<String> s;
        // Example: Id 105 ends up with these four columns plus VALCUTVA, while 122 and 267 end up
        // with an empty set.
        if (Id != 122 && Id != 267)
            s = {"PRET", "VALCOM", "VALACC", "VALREST"};
        if (Id == 105)
            s.insert("VALCUTVA");
        return s;
    }
    case 'B':
    case 'E':
        return {"PRET", "VALCOM", "VALACC", "VALREST", "VALCUTVA", "COMP_PRET"};
    case 'C':
        return {"PRET", "VALCOM", "VALACC", "VALREST", "COMP_PRET"};
    default:
        return {};
    }
}

// Letters other than S and D become numeric.
TFieldType TipCamp(char Tip)
{
    switch (Tip)
    {
    case 'S':
        return ftString;
    case 'D':
        return ftTimeStamp;
    default:
        return ftBCD;
    }
}
} // namespace

// Expects a list that already has its columns and is open. Quiet mode is tested first and wins
// over the label format; with neither set, Execute runs. The result is passed on from the dialog.
bool listcomand::Tipareste(TQlvLista *Lista, const String &WallPaper, bool QuietMode, bool FormatEticheta,
                           int32_t CodDocSursa, int32_t TipDocSursa)
{
    MPrintDialog = NewForm<TMPrintDialog>(nullptr);
    std::unique_ptr<TMPrintDialog> guard(MPrintDialog);
    // clear is declared after guard and so is destroyed first: the global is null before the
    // dialog is deleted, whichever return is taken and also when a call throws.
    struct Clear
    {
        ~Clear() { MPrintDialog = nullptr; }
    } clear;
    Lista->WallPaper = WallPaper;
    MPrintDialog->SetLista(Lista);
    MPrintDialog->SetWallPaper(WallPaper);
    // A code of 0 leaves the dialog's source fields as they are.
    if (CodDocSursa != 0)
    {
        MPrintDialog->CodDocSursa = CodDocSursa;
        MPrintDialog->TipDocSursa = TipDocSursa;
    }
    if (QuietMode)
        return MPrintDialog->ExecuteForPrinting();
    if (FormatEticheta)
        return MPrintDialog->ExecuteForLabelPrinting();
    return MPrintDialog->Execute(true);
}

TListComand::TListComand(int64_t CodComand, TComponent *Sender, int32_t aID, bool aQuietMode, TQlvListeDoc *aFrame)
{
    Clear_g_ListaMailuri_SMS();
    // Later steps read these fields: Id picks the columns and the source of the mail addresses,
    // CodDoc goes to the server, and QuietMode decides how ListareDetalii prints. They must be set
    // before MakeStructure runs.
    Id = aID;
    CodDoc = CodComand;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(Id, Sender);
}

void TListComand::AdaugaColoane()
{
    const char l = AsezareListei(Id);
    const std::set<String> orbe = Orbe(l, Id);
    // A copy, because TipServ is added for Id 384 while Id 407 uses the same shared layout F.
    std::vector<const char *> nume = Asezare(l);
    if (Id == 384)
        nume.push_back("TipServ");
    for (const char *n : nume)
    {
        // The layout's own entry wins over the common one. In layout B, CANTACC is titled
        // "Cantitate lansata"; in layout A nothing matches and Catalog gives "Cantitate
        // acceptata".
        auto alt = Alte().find({l, String(n)});
        const TColoana &c = alt != Alte().end() ? alt->second : Catalog().at(String(n));
        const TQlvListColumnType fel = orbe.count(String(n)) ? ctStandardOrBlind() : ctStandard;
        Lista->AddField(n, c.Titlu, TipCamp(c.Tip), c.Latime, {fel});
    }
    // Layout A gets further columns from AddColoaneUMAmb, placed after its own.
    if (l == 'A')
        AddColoaneUMAmb(Lista, "Cant.");
}

bool TListComand::DeschideLista(const String &TabelaLucru, const String &Procedura)
{
    // the server's parameters, through the slot: a derived list sends its own
    SetParamsOnServer();
    // The parameters were sent to the server just before, so the list's own are cleared and the
    // flag is set ahead of InitforDoc, which opens the list.
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    // For 407 and 439 the addresses are looked up from the Qlv_ values; other lists use this
    // object's location, partner, subunit and store codes, with 0 for contact and person.
    if (Id == 407 || Id == 439)
        IncarcaAdreseEmailSMS(Qlv_AGENDA, Qlv_Part, Qlv_Contact, Qlv_Pers, Qlv_Subunit, Qlv_Gest);
    else
        IncarcaAdreseEmailSMS(CodLocatie, CodPart, 0, 0, CodSubunit, CodGest);
    return Lista->InitforDoc(Qlv32_MainSQLConnection, TabelaLucru, Procedura, String(), true);
}

// The columns have to be added before DeschideLista initialises the list. The result comes from
// InitforDoc, and both DoListare and DoConfig stop when it is false.
bool TListComand::MakeStructure()
{
    Lista->IsDocument = true;
    AdaugaColoane();
    return DeschideLista("TMP_LST_COMDOC", "PKG_LIST_BASE_COMDOC.PROCESSLIST");
}

// DeschideLista calls this before InitforDoc, so the values are in place when PROCESSLIST is
// named. An override has to send whatever its own procedure needs.
void TListComand::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_COMDOC.SETPARAMS", {CodDoc, int64_t(Id), int64_t(ShortVersion)},
                       Qlv32_MainSQLConnection);
}

// The text argument plays no part; both overloads print the same way.
bool TListComand::ListareDetalii(const String &)
{
    return ListareDetalii();
}

bool TListComand::ListareDetalii()
{
    // The document type is looked up in COMANDA by CODCOMANDA, so the dialog receives the order's
    // code together with its type.
    return listcomand::Tipareste(Lista, WallPaper, QuietMode, FormatEticheta, int32_t(CodDoc),
                                 int32_t(GetValInt(CodDoc, "CODCOMANDA", "TIPDOC", "COMANDA")));
}

bool TListComand::DoListare()
{
    // The short circuit skips printing when the list could not be opened, and the caller gets
    // false.
    return MakeStructure() && ListareDetalii();
}

void TListComand::DoConfig(const String &NumeDoc)
{
    // Configuration works on the prepared list, so a failed preparation ends here before a dialog
    // is created.
    if (!MakeStructure())
        return;
    // Tipareste is not used because this path ends in ExecuteForConfig and sets NumeLista from
    // NumeDoc. The order of clean-up is the same: first the global is cleared, then the dialog is
    // deleted.
    MPrintDialog = NewForm<TMPrintDialog>(nullptr);
    std::unique_ptr<TMPrintDialog> guard(MPrintDialog);
    struct Clear
    {
        ~Clear() { MPrintDialog = nullptr; }
    } clear;
    MPrintDialog->SetLista(Lista);
    MPrintDialog->DocPrint()->NumeLista = NumeDoc;
    MPrintDialog->ExecuteForConfig();
}
