// The printed output document with the partner's balances and loyalty points.
#include "documents/printlists/ListFactIes.h"
#include "documents/printlists/ListFactIesComun.h"

#include "accounting/treasury/CSitDatorii.h"
#include "agent/Sincronizari.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvListeDoc.h"
#include "framework/utils/QlvProcTime.h"
#include "lists/ListaColumns.h"
#include "lists/ListeFP.h"
#include "printing/MPrintDialog.h"
#include "printing/QlvPrintDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"

#include <memory>

namespace
{
// One fixed column of the printed document. MakeStructureX hands the first four members of a row
// to AddField in this order and turns Pret into the column's display type.
struct TColoana
{
    const char *Nume, *Titlu;
    TFieldType Tip;
    // Zero in the ftBCD rows; a text row gives its maximum width here, up to 3200 for the serial
    // columns.
    int32_t Lungime;
    bool Pret; // blind to a user without "BLIND" on an output to another subunit
};

// The rows are added to the list in this order. A new price or value column needs Pret set to be
// hidden on type 23, and the IDX row must stay because the sort in MakeStructureX names it.
const TColoana Coloane[] = {
    {"ART", "Articol", ftString, 200, false},
    {"ART_ASOCIAT", "Articol asociat", ftString, 200, false},
    {"UM", "UM", ftString, 100, false},
    {"CANT", "Cant Doc ", ftBCD, 0, false},
    {"PRET", "Pret Vanzare", ftBCD, 0, true},
    {"PRET_LEI", "Pret Vanzare Lei", ftBCD, 0, true},
    {"PROCADAOS", "%ADAOS", ftBCD, 0, true},
    {"VALADAOS", "Adaos", ftBCD, 0, true},
    {"VALADAOS_LEI", "Adaos Lei", ftBCD, 0, true},
    {"PU", "Pret Unitar", ftBCD, 0, true},
    {"PU_LEI", "Pret Unitar Lei", ftBCD, 0, true},
    {"PD", "Pret Unit. cu disc.", ftBCD, 0, true},
    {"PD_LEI", "Pret Unit. cu disc. Lei", ftBCD, 0, true},
    {"VAL", "Valoare", ftBCD, 0, true},
    {"VAL_LEI", "Valoare Lei", ftBCD, 0, true},
    {"PROCTVA", "%TVA", ftBCD, 0, true},
    {"PROCTVAART", "%TVA - Articol", ftBCD, 0, true},
    {"VALTVA", "TVA", ftBCD, 0, true},
    {"VALTVA_LEI", "TVA Lei", ftBCD, 0, true},
    {"PretUMCor", "Pret UM corelata", ftBCD, 0, true},
    {"OBSART", "Observatii Articol", ftString, 450, false},
    {"GARIES", "Luni Garantie Vanzare", ftBCD, 0, false},
    {"GARART", "Luni Garantie Implicita", ftBCD, 0, false},
    {"DATAEXP", "Data exp.", ftString, 200, false},
    {"CodIntern", "Cod intern", ftString, 100, false},
    {"CodExtern", "Cod extern", ftString, 100, false},
    {"DenClasaA", "Clasa articole", ftString, 500, false},
    {"SimbClasaA", "Simb Clasa Articole", ftString, 50, false},
    {"Masa", "Masa", ftBCD, 0, false},
    {"Volum", "Volum", ftBCD, 0, false},
    {"CodVamal", "Cod vamal", ftString, 100, false},
    {"Producator", "Producator", ftString, 100, false},
    {"ProcDisc", "%Disc", ftBCD, 0, false},
    {"PretMaximal", "Pret maximal", ftBCD, 0, false},
    {"UM1", "UM specifica", ftString, 100, false},
    {"UM2", "UM alternativa", ftString, 100, false},
    {"CANT1", "Cant UM specifica", ftBCD, 0, false},
    {"CANT2", "Cant UM alternativa", ftBCD, 0, false},
    {"TIPSERIE", "Tip serie", ftString, 50, false},
    {"SERII", "Serii incl.cant.", ftString, 3200, false},
    {"SERIEDATA", "Expirare serie", ftString, 3200, false},
    {"SER", "Serii", ftString, 3200, false},
    {"SERTG", "Serii - tg", ftString, 3200, false},
    {"SERCANT", "Serii - cantitati", ftString, 3200, false},
    {"SEROBS", "Serii - observatii", ftString, 3200, false},
    {"AVIZ", "Aviz", ftString, 40, false},
    {"COMANDA", "Comanda", ftString, 40, false},
    {"COMCLIENT", "Comanda - client", ftString, 40, false},
    {"NRCERTIF", "Numar certificat", ftString, 300, false},
    {"DiscAfis", "Discount afisat", ftString, 20, false},
    {"ARTCli", "Denumire la client", ftString, 200, false},
    {"CodExtCli", "Cod extern la client", ftString, 100, false},
    {"CodListat", "Cod listat", ftString, 100, false},
    {"DENCLASEAS", "Clasificare statistica", ftString, 50, false},
    {"IDX", "Index", ftBCD, 0, false},
    {"NrUnic", "NrUnic", ftBCD, 0, false},
    {"UMCor", "UM corelata", ftString, 100, false},
    {"CantUMCor", "Cant UM corelata", ftBCD, 0, false},
    {"DIMENSIUNI", "Dimensiuni", ftString, 2000, false},
    {"Dim1", "Dimensiunea 1", ftString, 2000, false},
    {"CANTREZ", "Rest rezervat", ftBCD, 0, false},
    {"CURSAVIZ", "Curs aviz", ftBCD, 0, false},
    {"NRCOLETE", "Nr.colete/articol", ftBCD, 0, false},
    {"DENATRIB", "Denumiri atribute", ftString, 3000, false},
    {"TIPLIVRARE", "Tip marfa", ftString, 100, false},
    {"CantUMPrinc", "Cant UM Principala", ftBCD, 0, false},
    {"CutiePar", "Cutie paritate", ftBCD, 0, false},
    {"CutieExt", "Cutie cod extern", ftString, 100, false},
    {"CutieGSp", "Cutie greutate spec.", ftBCD, 0, false},
    {"PaletPar", "Palet paritate", ftBCD, 0, false},
    {"INFODOCRETUR", "Doc.retur", ftString, 100, false},
};

} // namespace

using listfacties::TCronometru;
using listfacties::TDialogComun;

// The same dialog goes into MPrintDialog and into d, which owns it. Keep one object of this type
// alive at a time, since a second one would replace MPrintDialog and leave it null when it ends.
listfacties::TDialogComun::TDialogComun(TForm *Owner)
{
    MPrintDialog = NewForm<TMPrintDialog>(Owner);
    d.reset(MPrintDialog);
}

listfacties::TDialogComun::~TDialogComun()
{
    // A destructor's body runs before its members are destroyed, so MPrintDialog is already null
    // while d frees the dialog.
    MPrintDialog = nullptr;
}

// Starts timing under Nume, and the destructor stops it under the same name, so a block is timed
// up to its closing brace even when it returns early or throws. Without Glb_ProcTimeContor both
// ends do nothing.
listfacties::TCronometru::TCronometru(const char *aNume) : Nume(aNume)
{
    if (Glb_ProcTimeContor)
        Glb_ProcTimeContor->SetProcStartTime(Nume);
}

listfacties::TCronometru::~TCronometru()
{
    if (Glb_ProcTimeContor)
        Glb_ProcTimeContor->SetProcEndTime(Nume);
}

// Sets the document's identity and the frame first, because creating the list needs Frame, then
// picks the list from the document type. Nothing is read from the database for the lines until
// MakeStructureX runs.
TListFactIes::TListFactIes(int64_t CodIes, int16_t aTipDoc, TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame,
                           bool aFiltruClasaArt, int64_t aCodBon, TQlvSQLConnection *aConnection, TKConst *aKConst)
    : FConnection(aConnection), FKConst(aKConst), CodBon(aCodBon), FiltruClasaArt(aFiltruClasaArt)
{
    Clear_g_ListaMailuri_SMS();
    TipDoc = aTipDoc;
    CodDoc = CodIes;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    const int32_t id = ListId(aTipDoc);
    // List 101 is built here so that it receives this object's FConnection and FKConst; the other
    // lists go through CreeazaLista, which is given neither.
    if (id == 101)
    {
        try
        {
            Lista = new TQlvLista(id, Sender, Frame, false, false, FConnection, false, false, FKConst);
        }
        catch (...)
        {
            // A constructor that throws never gets its own destructor run, so the frame is
            // released here. A frame supplied by the caller (LocalFrame false) is left alone, and
            // clearing both members keeps later cleanup from touching a freed frame.
            if (LocalFrame)
                delete Frame;
            Frame = nullptr;
            LocalFrame = false;
            throw;
        }
    }
    else
        CreeazaLista(id, Sender);
}

// Maps the document type to its list number: type 23 gives 86, while types without a case, such as
// 14 or 15, share list 101. The constructor also branches on 101, so a new case here changes how
// that type's list is created.
int32_t TListFactIes::ListId(int32_t aTipDoc)
{
    switch (aTipDoc)
    {
    case 16:
        return 109;
    case 20:
        return 140;
    case 21:
        return 142;
    case 23:
        return 86;
    case 24:
        return 110;
    case 26:
        return 141;
    default:
        return 101;
    }
}

TQlvSQLConnection *TListFactIes::Conn() const
{
    return NVLConnection(FConnection);
}

// Passes the document code and the class filter, as a number, to the server package. It has to run
// before PROCESSLIST of the same package, which is started in MakeStructureX and is not given the
// code again.
void TListFactIes::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_DOCIES.SETPARAMS", {CodDoc, int64_t(BolToInt(FiltruClasaArt))}, Conn());
}

// Prepares everything the print needs, in a fixed order: server parameters, columns, header
// parameters, then the server-side filling of the lines. The result is that of InitforDoc, and
// callers must not print or configure when it is false.
bool TListFactIes::MakeStructureX()
{
    TCronometru t("MakeStructureX");
    const String cod = IntToStr(CodDoc);
    SetParamsOnServer();
    MsgHolderElapsedTime("SetParamsOnServer code " + cod);
    Lista->IsDocument = true;
    // Price columns get ctStandardOrBlind only on type 23. PRET on type 16 stays ctStandard, and
    // so does ART on type 23.
    for (const TColoana &c : Coloane)
        Lista->AddField(c.Nume, c.Titlu, c.Tip, c.Lungime,
                        {c.Pret && TipDoc == 23 ? ctStandardOrBlind() : ctStandard});
    AddColoaneUMAmb(Lista, "Cant.");
    // These columns come from the server at run time, so they follow the fixed ones and are not in
    // Coloane.
    Lista->AddFieldFromTmpDinamicCols(Lista->Conn());
    // the lines print in the document's order
    Lista->FSortColsOverride = "IDX ";
    MsgHolderElapsedTime("AddFields code " + cod);
    AdaugaParametri(*Lista);
    MsgHolderElapsedTime("AdaugaParametri code " + cod);
    // Declared in the function's own scope, so it runs until the return and its time is also
    // counted in MakeStructureX.
    TCronometru ti("InitForDoc");
    const bool ok =
        Lista->InitforDoc(Lista->Conn(), "TMP_LIST_DOCIES", "PKG_LIST_BASE_DOCIES.PROCESSLIST", String(), true);
    MsgHolderElapsedTime("InitForDoc code " + cod);
    return ok;
}

// Fills the header parameters. Types 14, 15, 23 and 24 skip both addresses and balances; for the
// rest, balances and points also need GetSoldListFact set to 1. If the document's row is not
// found, only FILTRU is added.
void TListFactIes::AdaugaParametri(TQlvLista &L)
{
    TCronometru t("AdaugaParametri");
    L.ReadParamsFromOracle = true;
    const bool adrese = TipDoc != 14 && TipDoc != 15 && TipDoc != 23 && TipDoc != 24;
    const bool solduri = adrese && NVLKConst(FKConst)->AsInteger("GetSoldListFact") == 1;
    if (adrese)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        q.SetSQLText("SELECT I.CODLOCATIE, I.PARTENER, I.Agent, I.MONEDA, I.DATADOC, I.VALDOC, COALESCE(I.CURS,1) CURS \n"
                     "FROM <OWNER>.IESIRI I \n"
                     "WHERE I.CODIES = " +
                     IntToStr(CodDoc));
        q.Open();
        if (!q.Eof())
        {
            const int64_t locatie = q.FieldByName("CODLOCATIE")->AsLargeInt();
            const int64_t partener = q.FieldByName("PARTENER")->AsLargeInt();
            const int64_t agent = q.FieldByName("AGENT")->AsLargeInt();
            const int64_t moneda = q.FieldByName("MONEDA")->AsLargeInt();
            const TDateTime data = q.FieldByName("DATADOC")->AsDateTime();
            const double valDocV = q.FieldByName("VALDOC")->AsFloat();
            double cursDoc = q.FieldByName("CURS")->AsFloat();
            // COALESCE in the query already turns a null rate into 1; this covers a stored 0,
            // which would otherwise make the document's value in lei 0.
            if (cursDoc == 0.0) // a rate left 0 means lei
                cursDoc = 1;
            // A value of 100 at a rate of 5 gives 500 lei, used for the lei balance, while valDocV
            // stays 100 for the currency balance.
            const double valDoc = valDocV * cursDoc;
            // Runs whether or not balances are wanted, so the addresses are loaded even with
            // GetSoldListFact off.
            IncarcaAdreseEmailSMS(locatie, partener, 0, agent, 0, 0);
            if (solduri)
            {
                TCronometru ts("IncarcaSoldPart");
                // Currency 0 asks for the balance in lei; the next call repeats it in the
                // document's own currency.
                IncarcaSoldPart(partener, locatie, 0, data, SoldPart, SoldComercialPart);
                IncarcaSoldPart(partener, locatie, moneda, data, SoldPartValuta, SoldComercialPartValuta);
                L.AddParam("CLIENT SOLD", FormatFloat("0.00", SoldPart));
                L.AddParam("CLIENT SOLD COMERCIAL", FormatFloat("#,##0.00", SoldComercialPart));
                // The previous balance is not queried but derived by subtracting this document,
                // which takes it as already counted in the balance: 1,500 less 500 prints
                // 1,000.00.
                L.AddParam("CLIENT SOLD COMERCIAL PRECEDENT", FormatFloat("#,##0.00", SoldComercialPart - valDoc));
                L.AddParam("CLIENT SOLD VALUTA", FormatFloat("0.00", SoldPartValuta));
                L.AddParam("CLIENT SOLD VALUTA COMERCIAL", FormatFloat("#,##0.00", SoldComercialPartValuta));
                L.AddParam("CLIENT SOLD VALUTA COMERCIAL PRECEDENT",
                           FormatFloat("#,##0.00", SoldComercialPartValuta - valDocV));
                {
                    TCronometru tp("IncarcaPunctePart");
                    IncarcaPunctePart(partener);
                }
                L.AddParam("TOTAL PUNCTE DISPONIBILE", FormatFloat("0.00", PunctePart));
                L.AddParam("PUNCTE FOLOSITE PE BON", FormatFloat("0.00", PMinusBon));
                L.AddParam("PUNCTE OBTINUTE PE BON", FormatFloat("0.00", PPlusBon));
                L.AddParam("PUNCTE CUMULATE PE BON", FormatFloat("0.00", PuncteBon));
            }
        }
    }
    // Added on every path, as an empty text.
    L.AddParam("FILTRU", String());
}

// Writes both balances of the partner at Data through the reference arguments. They cover one
// location only when SoldPeSediu is 1; otherwise location 0 is passed.
void TListFactIes::IncarcaSoldPart(int64_t Partener, int64_t Locatie, int64_t Moneda, TDateTime Data, double &Sold,
                                   double &SoldComercial)
{
    TKConst *k = NVLKConst(FKConst);
    const int64_t loc = k->AsInteger("SoldPeSediu") == 1 ? Locatie : 0;
    const bool doarClient = k->AsInteger("ExcludObligFurnizor") == 1;
    // GetDatoriiPartener fills these too, but the printed header has no use for them, so they are
    // dropped.
    int32_t depasite = 0, facturi = 0, zile = 0;
    bool blocare = false;
    GetDatoriiPartener(tdClient, Partener, int32_t(Moneda), Data, Sold, SoldComercial, depasite, facturi, zile, false,
                       loc, doarClient, int32_t(k->AsInteger("LimitaCredCMD")), blocare, 0, false);
}

// Reads the partner's point totals and the share of receipt CodBon in one pass. With +10 and -4 on
// the receipt and +20 elsewhere, PunctePart is 26, PuncteBon 6, PMinusBon 4 (kept positive) and
// PPlusBon 10.
void TListFactIes::IncarcaPunctePart(int64_t Partener)
{
    const String bon = IntToStr(CodBon);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    q.SetSQLText("SELECT COALESCE(SUM(PUNCTE),0) PUNCTE, COALESCE(SUM(VALOARE),0) VALOARE, "
                 "COALESCE(SUM(CASE WHEN CODEMULARE = " + bon + " THEN PUNCTE END),0) PUNCTEBON, "
                 "COALESCE(SUM(CASE WHEN CODEMULARE = " + bon + " AND PUNCTE < 0 THEN -PUNCTE END),0) PMINUSBON, "
                 "COALESCE(SUM(CASE WHEN CODEMULARE = " + bon + " AND PUNCTE > 0 THEN PUNCTE END),0) PPLUSBON, "
                 "COALESCE(SUM(CASE WHEN CODEMULARE = " + bon + " THEN VALOARE END),0) VALPUNCTEBON \n"
                 "FROM <OWNER>.PARTPUNCTE WHERE CODPART = " + IntToStr(Partener));
    // A sum without GROUP BY returns one row even for a partner with no points, and COALESCE makes
    // its values 0, so no end-of-data check is needed.
    q.Open();
    PunctePart = double(q.FieldByName("PUNCTE")->AsLargeInt());
    ValPunctePart = q.FieldByName("VALOARE")->AsFloat();
    PuncteBon = double(q.FieldByName("PUNCTEBON")->AsLargeInt());
    PMinusBon = double(q.FieldByName("PMINUSBON")->AsLargeInt());
    PPlusBon = double(q.FieldByName("PPLUSBON")->AsLargeInt());
    ValPuncteBon = q.FieldByName("VALPUNCTEBON")->AsFloat();
    // Points held at other stations raise only the partner's totals; the receipt's figures stay as
    // read above.
    if (NVLKConst(FKConst)->AsInteger("PunctajOnline") == 1 && g_PostQlvRetail != 0)
    {
        int32_t alte = 0;
        double alteVal = 0;
        CheckPuncteAltePosturiRetail(int32_t(Partener), alte, alteVal);
        PunctePart += alte;
        ValPunctePart += alteVal;
    }
}

// Prints the list prepared by MakeStructureX. The first mode set wins, in the order label, ZPL2,
// EPL2, quiet, and only without any of them does the user see the dialog. The form argument is
// ignored in favour of Forma.
bool TListFactIes::ListareDetalii(const String &NumeDoc, TForm *)
{
    TDialogComun dc(Forma);
    TMPrintDialog *d = dc.d.get();
    Lista->WallPaper = WallPaper;
    d->SetLista(Lista);
    d->SetWallPaper(WallPaper);
    d->CodDocSursa = int32_t(CodDoc);
    d->TipDocSursa = int32_t(TipDoc);
    if (FormatEticheta)
        return d->ExecuteForLabelPrinting();
    if (ZPL2)
        return d->ExecuteForPrintingZPL2();
    if (EPL2)
        return d->ExecuteForPrintingEPL2();
    if (QuietMode)
    {
        // NumeDoc is used only in quiet mode; the other modes ignore it.
        d->DocPrint()->NumeLista = NumeDoc;
        return d->ExecuteForPrinting();
    }
    return d->Execute(true);
}

// Builds and then prints; a failed build returns false without opening a dialog. The inner block
// ends the timing before printing, so the time a user spends in the dialog is not counted.
bool TListFactIes::DoListare(const String &NumeDoc, TForm *)
{
    bool ok = false;
    {
        TCronometru t("DoListare");
        ok = MakeStructureX();
        MsgHolderElapsedTime("MakeStructureX code " + IntToStr(CodDoc));
    }
    return ok && ListareDetalii(NumeDoc, Forma);
}

// Opens the list's configuration rather than printing it. The full build is still needed, since
// the columns, including those defined on the server, exist only after MakeStructureX; if it
// fails, nothing opens.
void TListFactIes::DoConfig(const String &NumeDoc)
{
    if (!MakeStructureX())
        return;
    TDialogComun dc(Forma);
    dc.d->SetLista(Lista);
    dc.d->DocPrint()->NumeLista = NumeDoc;
    dc.d->ExecuteForConfig();
}
