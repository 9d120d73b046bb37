// The obligations picker: its query composed by kind and settling document, the take-over bound to the engine,
// the subunit and seat filters, the checks on OK and the test of all the open-obligation texts.
#include "documents/obligations/CObligPIF.h"

#include "documents/obligations/TrezorCodes.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/text/MlText.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "framework/utils/WinOpenDlg.h"
#include "nomenclatures/DBNBankCont.h"
#include "nomenclatures/FrmAgenda.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Spreadsheet.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// Composes the SQL for a list of open obligations, shows it in an editable grid and lets the user
// mark how much of each row to settle. The constructor stores the parameters, builds the controls
// and calls QlvTitleFormCreate, which copies the fields through Filtru into CompuneObligPIF and
// opens the text in ViewObligPIF. Edits of the Preluat column pass through the DSObligPIF handlers
// to PrelObj, which keeps the totals and the remainder. On OK, DateValide judges the taken rows
// and GetObs gathers their notes. Many steps read ViewObligPIF by field position (0, 5, 7, 8, 10,
// 13, 15), so the composed texts must keep one column order.
TEObligPIF *EObligPIF = nullptr;

namespace
{
// Joins the texts in the given order; UNION ALL keeps duplicate rows, and SQL takes the column
// names of the result from the first text. {A, B} gives A, UNION ALL, B, while an empty vector
// gives an empty string. Each text passed should be non-empty, because the separator depends on
// what has been gathered so far and not on what follows.
String Uneste(const std::vector<String> &Texte)
{
    // Stays empty until the first text is added, which is how the loop knows to leave out the
    // separator in front of it.
    String s;
    for (const String &t : Texte)
        s += (s.isEmpty() ? String() : String("\nUNION ALL\n")) + t;
    return s;
}

// One derived table, which PostgreSQL needs named.
String SubAlias(const String &Union, const String &Alias, bool Cu)
{
    // With Cu false the union comes back unwrapped, which is how TestObligPIF asks for it. With Cu
    // true it becomes SELECT * from ( union ) Alias, so the alias has to be a valid SQL name.
    return Cu ? " SELECT  * from ( \n" + Union + "\n ) " + Alias + " " : Union;
}

// Adds a constant 0 as Ordonantare, because the OBLIG index made in DeschideQuery needs that
// column and DSObligPIFDataChange treats a value above 0 as an authorised line. Rows dated after
// the reference date are left out.
String Viramente(const String &View, const TObligPIFFiltru &P)
{
    return "SELECT V.*, 0 Ordonantare FROM " + View + " V WHERE DATADOC <= " + DataReferinta(P);
}

// Answers false while the constants are not loaded or K_Holding is absent, so such a session
// follows the ordinary subunit rules in SetObligFilter and QlvTitleFormShow.
bool Holding()
{
    return KConst && KConst->K_Holding && KConst->K_Holding->AsIntegerLikeBool();
}

// A missing set of constants and a missing constant both read as 0. Tests such as Constanta(x) ==
// 1 therefore treat an undefined option as switched off.
int64_t Constanta(const char *Simbol)
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    return c ? c->AsInteger() : 0;
}

// Scales, rounds and scales back; halves go away from zero. 0.125 at 2 decimals becomes 12.5, then
// 13, then 0.13, and 0.000004 at 5 decimals becomes 0.4, then 0. Callers use it to compare amounts
// without being caught by tiny floating-point leftovers.
double Rotunjit(double v, int Zecimale)
{
    const double f = std::pow(10.0, Zecimale);
    return std::round(v * f) / f;
}

// Shows the message and nothing more; the caller still has to return the refusal itself.
void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// Taken: PRELUAT not 0; partially: and RAMAS not 0 (8th and 9th columns).
bool Preluat(TDataSet *C)
{
    return C->Fields(7)->AsFloat() != 0;
}

// With 40 taken and 60 remaining the row is partial; with 100 taken and 0 remaining it is settled
// whole; with nothing taken it is not partial, whatever remains.
bool Partial(TDataSet *C)
{
    return Preluat(C) && C->Fields(8)->AsFloat() != 0;
}

// Reads the meaning of the row from the 11th column by position, so a composed text with another
// column order would break the checks of DateValide without any SQL error.
int32_t Semnif(TDataSet *C)
{
    return int32_t(C->Fields(10)->AsInteger());
}

// Groups the two in-progress meanings, payment and receipt. DateValide and IncoerentaCECuri apply
// their whole-amount, single-instrument and single-client rules to rows of these two.
bool Instrument(int32_t s)
{
    return s == tsPlataInCurs || s == tsIncasareInCurs;
}
} // namespace

// Chooses the texts first by kind, then by settling document, and for document 28 also by
// compensation kind. It builds text and opens nothing. A combination with no branch of its own
// leaves the outer switch and yields an empty string, so a new kind or document needs its branch
// here and preferably a row in TestObligPIF.
String CompuneObligPIF(TTipObligPIF Tip, const TObligPIFFiltru &P, bool Litigii, bool Alias, int CuPartener)
{
    // A negative CuPartener derives the answer from the filter, while 0 or a positive number
    // forces it. With FCodPart 0, the value -1 gives false and 1 gives true, which lets
    // TestObligPIF reach both branches without depending on the partner in the filter.
    const bool part = CuPartener < 0 ? P.FCodPart != 0 : CuPartener != 0;
    const int32_t tip = P.FTipDoc;
    // Document 30 is left out of this group because the kinds that use the flag treat 30 in a
    // branch of its own.
    const bool trezor = tip == 29 || tip == 31 || tip == 33;
    // Takes the vector by value and returns it with the litigation text at the end, if wanted.
    // Texts the caller pushes afterwards come behind it, and the first text, which names the
    // columns, stays first.
    auto cuLitigii = [&](std::vector<String> v)
    {
        if (Litigii)
            v.push_back(V_OBLIG_CLIENT_LITIGII(P));
        return v;
    };
    switch (Tip)
    {
    case toblFurn:
        if (tip == 30)
            return SubAlias(Uneste({V_OBLIG_FURN_INCURS(P, 0), V_OBLIG_FURN(P), V_AVANS_FURN_NC_ROSU(P)}),
                            "toblFurn_PG", Alias);
        if (trezor)
            return Uneste({V_OBLIG_FURN(P), V_AVANS_FURN_NC_ROSU(P)});
        // The narrower test for compensation kind 5 has to stand before the general one for
        // document 28, which would otherwise catch it.
        if (tip == 28 && P.FTipCompens == 5)
            return Uneste({V_AVANS_CLIENT_FACTURA_PTCOMPENS(P), V_AVANS_FURN_FACTURA_PTCOMPENS(P, false)});
        if (tip == 28)
            return Uneste({V_OBLIG_FURN(P), V_AVANS_CLIENT(P), V_AVANS_FURN_NC_ROSU(P)});
        break;
    case toblClient:
        // With one partner the list is a union of separate texts; without one, the next test hands
        // over to a single text covering all clients. The order matters, since the second test no
        // longer looks at the partner.
        if (tip == 30 && part)
        {
            std::vector<String> v = cuLitigii({V_OBLIG_CLIENT(P), V_OBLIG_CLIENT_INCURS(P)});
            v.push_back(V_AVANS_CLIENT_NC_ROSU(P));
            return Uneste(v);
        }
        if (tip == 30)
            return V_OBLIG_ALL_CLIENT_INCURS(P);
        if (trezor)
        {
            std::vector<String> v = cuLitigii({V_OBLIG_CLIENT(P)});
            v.push_back(V_AVANS_CLIENT_NC_ROSU(P));
            return Uneste(v);
        }
        // A break in the default label leaves just this inner switch. An unknown compensation kind
        // then reaches the test for document 16, fails it because the document is 28, and ends in
        // the empty string.
        if (tip == 28)
            switch (P.FTipCompens)
            {
            case 0:
            case 6:
                return Uneste(cuLitigii({V_OBLIG_CLIENT(P), V_AVANS_FURN(P), V_AVANS_CLIENT_NC_ROSU(P)}));
            case 1:
                return Uneste({V_OBLIG_CLIENT_IESIRI(P), V_OBLIG_XL5(P)});
            case 2:
            case 3:
                return V_OBLIG_CLIENT_LITIGII(P);
            case 4:
                return V_OBLIG_CLIENT_ICONT_10(P);
            case 5:
                return Uneste({V_AVANS_FURN_FACTURA_PTCOMPENS(P, true), V_AVANS_CLIENT_ROSU_FACTURA_PTCOMPENS(P)});
            default:
                break;
            }
        if (tip == 16)
            return SubAlias(Uneste({V_OBLIG_CLIENT_IESIRI(P), V_OBLIG_CLIENT_NC(P)}), "tblCLIes_PG", Alias);
        break;
    case toblAvansFurn:
        if (tip == 29 || tip == 30 || tip == 33)
            return Uneste({V_AVANS_FURN(P), V_OBLIG_FURN_INCURS(P, 0)});
        // For document 31 the partner decides between a union for one supplier and a single text
        // for all suppliers; documents 29, 30 and 33 were answered above with one union in either
        // case.
        if (tip == 31 && part)
            return SubAlias(Uneste({V_OBLIG_FURN_INCURS(P, 0), V_AVANS_FURN(P)}), "tblAVCFurn_PG", Alias);
        if (tip == 31)
            return V_OBLIG_ALL_FURN_INCURS(P);
        break;
    case toblAvansClient:
        if (tip == 29 || tip == 33)
            return V_AVANS_CLIENT(P);
        if (tip == 30)
            return Uneste({V_AVANS_CLIENT(P), V_OBLIG_FURN_INCURS(P, 1)});
        if (tip == 31 && part)
            return SubAlias(Uneste({V_OBLIG_CLIENT_INCURS(P), V_AVANS_CLIENT(P)}), "tbAvClMBC_PG", Alias);
        if (tip == 31)
            return V_OBLIG_ALL_CLIENT_INCURS(P);
        break;
    case toblPlataVirament:
        // The two transfer kinds read crosswise: the payment kind lists V_INCASARI_VIRAM and the
        // receipt kind lists V_PLATI_VIRAM.
        return Viramente(V_INCASARI_VIRAM(), P);
    case toblIncasareVirament:
        return Viramente(V_PLATI_VIRAM(), P);
    case tOblAvansFurnFactura:
        return V_AVANS_FURN_FACTURA(P);
    case tOblAvansClientFactura:
        // Documents -26 and -19 take the client advances from orders; any other document takes
        // those from invoices.
        return tip == -26 || tip == -19 ? V_AVANS_CLIENT_PE_COMENZI(P) : V_AVANS_CLIENT_FACTURA(P);
    case tOblTranseCredite:
        return V_TRANSE_IN_CURS(P);
    case tOblPlatiFurn:
        return V_OBLIG_FURN_DE_PLATA(P);
    case tOblSertarPlata:
        if (tip == 69)
        {
            std::vector<String> v = cuLitigii({V_OBLIG_CLIENT(P)});
            v.push_back(V_AVANS_FURN_NC_ROSU(P));
            v.push_back(V_AVANS_FURN(P));
            return Uneste(v);
        }
        break;
    case tOblSertarIncasare:
        if (tip == 69)
            return Uneste({V_OBLIG_FURN(P), V_AVANS_CLIENT_NC_ROSU(P), V_AVANS_CLIENT(P)});
        break;
    case toblGarantieFurn:
        return V_GARANTIE_FURN(P);
    case toblGarantieClient:
        return V_GARANTIE_CLIENT(P);
    }
    // Reached by the combinations that broke out above. Callers get an empty text and no
    // exception.
    return String();
}

// Returns the text of test N, counted from 1, or an empty string outside 1 to 31. P is copied and
// just its document and compensation kind are replaced, so dates, partner and currency come from
// the caller. The litigation flag is passed as true, so those texts are tested even in a database
// where ExistaLitigii would leave them out.
String TestObligPIF(int N, const TObligPIFFiltru &P)
{
    // each test is one row of the composition: kind, settling document, compensation kind, one partner
    struct TTest
    {
        TTipObligPIF Tip;
        int32_t TipDoc, TipCompens;
        int CuPartener;
    };
    // The position in the table is the test number shown by BTestViewsClick and kept in its error
    // file, so inserting a row in the middle renumbers the later ones. The size 31 here, the range
    // check below and the loops in BTestViewsClick have to change together. Rows 11 and 12 differ
    // just in the partner flag, to cover both branches of the client list.
    static const TTest teste[31] = {
        {tOblPlatiFurn, 55, 0, 1},
        {tOblAvansFurnFactura, 29, 0, 1},
        {tOblAvansClientFactura, -26, 0, 1},
        {tOblAvansClientFactura, 16, 0, 1},
        {toblGarantieClient, 29, 0, 1},
        {toblGarantieFurn, 29, 0, 1},
        {toblFurn, 30, 0, 1},
        {toblFurn, 29, 0, 1},
        {toblFurn, 28, 5, 1},
        {toblFurn, 28, 0, 1},
        {toblClient, 30, 0, 1},
        {toblClient, 30, 0, 0},
        {toblClient, 29, 0, 1},
        {toblClient, 28, 0, 1},
        {toblClient, 28, 1, 1},
        {toblClient, 28, 2, 1},
        {toblClient, 28, 4, 1},
        {toblClient, 28, 5, 1},
        {toblClient, 16, 0, 1},
        {toblAvansFurn, 29, 0, 1},
        {toblAvansFurn, 31, 0, 1},
        {toblAvansFurn, 31, 0, 0},
        {toblAvansClient, 30, 0, 1},
        {toblAvansClient, 29, 0, 1},
        {toblAvansClient, 31, 0, 1},
        {toblAvansClient, 31, 0, 0},
        {toblPlataVirament, 29, 0, 1},
        {toblIncasareVirament, 29, 0, 1},
        {tOblTranseCredite, 29, 0, 1},
        {tOblSertarIncasare, 69, 0, 1},
        {tOblSertarPlata, 69, 0, 1},
    };
    if (N < 1 || N > 31)
        return String();
    // N starts at 1 and the array at 0: test 9 reads teste[8], which is toblFurn with document 28
    // and compensation kind 5.
    const TTest &t = teste[N - 1];
    TObligPIFFiltru p = P;
    p.FTipDoc = t.TipDoc;
    p.FTipCompens = t.TipCompens;
    // The partner flag steers which branch is composed; p.FCodPart itself stays as the caller gave
    // it.
    return CompuneObligPIF(t.Tip, p, true, false, t.CuPartener);
}

// The computer name in the file name keeps the failed tests of each workstation apart.
// BTestViewsClick uses this one path to load, delete and save the list.
String FisierEroriTestOblig()
{
    return IncludeTrailingPathDelimiter(Qlv_PGActionsPath) + ComputerName + "_" + "OPBLIG.txt";
}

// ---- the dialog ----

TEObligPIF::TEObligPIF(TComponent *aOwner, TTipObligPIF aTipOblig, double aValoareOblig, int32_t aTipDoc,
                       double aProcTVA, int64_t aCodPart, int64_t aCodMoneda, int32_t aIContAnalizat,
                       TDateTime aDataReferinta, int32_t TipCompens, int32_t aNrZileProvizion, bool isStingereTVA)
    : TQlvTitleForm(aOwner)
{
    // The parameters have to be in their fields before QlvTitleFormCreate runs at the end, since
    // it builds the query from them through Filtru. A field set after that call would not reach
    // the SQL already opened.
    NrZileProvizion = aNrZileProvizion;
    FTipOblig = aTipOblig;
    ValoareOblig = aValoareOblig;
    FTipDoc = aTipDoc;
    FProcTVA = aProcTVA;
    FCodPart = aCodPart;
    FCodMoneda = aCodMoneda;
    FIContAnalizat = aIContAnalizat;
    FDataReferinta = aDataReferinta;
    FTipCompens = TipCompens;
    // the accounts of cheques and bills of the working month
    ContPlatiCEC = int32_t(Constanta("CPlatiCEC"));
    ContEfectePlata = int32_t(Constanta("CEfectePlata"));
    ContEfecteRemisePlata = int32_t(Constanta("CEfecteRemisePlata"));
    ContIncasariCEC = int32_t(Constanta("CIncasariCEC"));
    ContEfecteIncasat = int32_t(Constanta("CEfecteIncasat"));
    ContEfecteRemiseIncasat = int32_t(Constanta("CEfecteRemiseIncasat"));
    // The partner's garnishment mark is looked up just for supplier obligations with a real
    // partner and these five documents. When it is set, the label blinks and DateValide refuses OK
    // unless ExistaDejaStingeri is true.
    if (FTipOblig == toblFurn && FCodPart > 0 &&
        (FTipDoc == 28 || FTipDoc == 29 || FTipDoc == 30 || FTipDoc == 31 || FTipDoc == 33))
        Poprire_ANAF = Trim(GetDenumire(FCodPart, "CODPART", "POPRIRE_ANAF", "NPART", nullptr)) == "1";
    CreeazaControale();
    // Can stand no earlier, because the label and the timer are created by CreeazaControale.
    LPoprire->SetVisible(Poprire_ANAF);
    TPoprire->SetEnabled(Poprire_ANAF);
    // Set ahead of QlvTitleFormCreate because Filtru copies it into the query parameters; it also
    // decides the title of the Valoare column just below.
    StingereTVA = isStingereTVA;
    if (TQlvDBColumn *c = GridOblig->GetColumnByFieldName("Valoare"); c && StingereTVA)
        c->Title()->SetCaption("TotalTVA");
    if (TQlvDBColumn *c = GridOblig->GetColumnByFieldName("Ramas"))
        c->ButtonNotReadOnly = true;
    // Comes last: it needs the stored parameters, the account constants and all the controls.
    QlvTitleFormCreate();
}

TEObligPIF::~TEObligPIF()
{
    // The data events are detached before PrelObj is released, as both handlers call into it.
    DSObligPIF->SetOnDataChange(nullptr);
    DSObligPIF->SetOnRecordChanged(nullptr);
    PrelObj.reset();
    ListObs.reset();
    // the lookups let go of the modules' views; the modules stay allocated for their other users
    if (DsLocatii)
    {
        BSediu->SetLookupSource(nullptr);
        DsLocatii->SetDataSet(nullptr);
    }
    // Several columns may share this source, so every column of the grid is checked and released
    // from it before its dataset is taken away.
    if (DCAnalizaNod)
    {
        for (int i = 0; i < GridOblig->Columns()->Count(); ++i)
            if (GridOblig->Column(i)->LookupSource() == DCAnalizaNod)
                GridOblig->Column(i)->SetLookupSource(nullptr);
        DCAnalizaNod->SetDataSet(nullptr);
    }
    // The subunit choice is kept per user and per document type, "D" for all subunits and "N" for
    // the current one. It is written just when it differs from what is stored, and
    // QlvTitleFormShow reads it back the next time.
    if (ReadDefaultValue(g_sUser(), CheieSubunitati(), "Defaults.Ini") != (RSubunit->ItemIndex() == 1 ? "D" : "N"))
        WriteDefaultValue(g_sUser(), CheieSubunitati(), RSubunit->ItemIndex() == 1 ? "D" : "N", "Defaults.Ini");
    // The global is cleared just if it still points at this dialog, so closing one instance does
    // not wipe the pointer to another.
    if (EObligPIF == this)
        EObligPIF = nullptr;
}

// Gives a copy of the current fields. Later changes to the form do not reach a filter already
// taken, so the query has to be composed again to see them.
TObligPIFFiltru TEObligPIF::Filtru() const
{
    TObligPIFFiltru p;
    p.FCodPart = FCodPart;
    p.FCodMoneda = FCodMoneda;
    p.FDataReferinta = FDataReferinta;
    p.StingereTVA = StingereTVA;
    p.DoarPlatiMT103 = DoarPlatiMT103;
    p.FTipDoc = FTipDoc;
    p.FIContAnalizat = FIContAnalizat;
    p.FProcTVA = FProcTVA;
    p.FTipCompens = FTipCompens;
    p.NrZileProvizion = NrZileProvizion;
    return p;
}

// Builds one key for each settling document, so that the remembered choice for one does not affect
// another; document 30 gives OBLIGPIF_SUBUNITATI_30.
String TEObligPIF::CheieSubunitati() const
{
    return "OBLIGPIF_SUBUNITATI_" + IntToStr(FTipDoc);
}

// Meant for columns that not every composed text has; callers test the result for null before
// using it.
TField *TEObligPIF::Camp(TDataSet *D, const char *Nume) const
{
    return D->FindField(Nume);
}

// Creates the controls in code with the form as owner, which therefore frees them. No data is
// loaded here: the grid gets its source in QlvTitleFormCreate and the lookups are connected later,
// when they are first needed.
void TEObligPIF::CreeazaControale()
{
    SetName("EObligPIF");
    CreateTitleBar();
    SetCaption("Lista obligatii plata / incasare");
    SetClientSize(980, 560);
    SetPosition(poScreenCenter);
    auto panou = [this](const char *Nume, TWinControl *Parent, TAlign Align, int Inaltime, const String &Caption)
    {
        auto *p = new TPanel(this);
        p->SetName(Nume);
        p->SetParent(Parent);
        p->SetAlign(Align);
        p->SetHeight(Inaltime);
        p->SetCaption(Caption);
        return p;
    };
    auto eticheta = [this](const char *Nume, TWinControl *Parent, int Left, int Top, int Width)
    {
        auto *l = new TLabel(this);
        l->SetName(Nume);
        l->SetParent(Parent);
        l->SetBounds(Left, Top, Width, 18);
        l->SetCaption(String());
        return l;
    };
    // The modal result decides what a click does to the dialog: mrOk and mrCancel close it through
    // QlvTitleFormCloseQuery, while mrNone leaves it open and the button works through its
    // OnClick.
    auto buton = [this](const char *Nume, TWinControl *Parent, const String &Caption, int Left, TModalResult r)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(Parent);
        b->SetCaption(Caption);
        b->SetBounds(Left, 6, 100, 34);
        b->SetModalResult(r);
        return b;
    };
    PJos = panou("PJos", this, alBottom, 46, String());
    BClose = buton("BClose", PJos, "OK", 760, mrOk);
    BCancel = buton("BCancel", PJos, "Renunta", 866, mrCancel);
    BSearch = buton("BSearch", PJos, "Cautare", 8, mrNone);
    BAddSpec = buton("BAddSpec", PJos, "+", 654, mrNone);
    BAddSpec->SetWidth(40);
    PopUpAdd = new TPopupMenu(this);
    MILegaturaXLS = new TMenuItem(PopUpAdd);
    MILegaturaXLS->SetCaption("Legatura documente stinse din fisier XLS");
    MILegaturaXLS->OnClick = [this](TObject *) { Make_Legatura_din_XLS(); };
    PopUpAdd->Items()->Add(MILegaturaXLS);
    BAddSpec->OnClick = [this](TObject *Sender) { DoPopUpFromButton(Sender, PopUpAdd); };
    BSearch->SetHint("Cautare#<Alt C>");
    BSearch->OnClick = [this](TObject *) { BSearchClick(); };
    LAll = eticheta("LAll", PJos, 116, 14, 220);
    LPoprire = eticheta("LPoprire", PJos, 340, 14, 140);
    LPoprire->SetCaption("~POPRIRE ANAF");
    LPoprire->Font()->SetColor(clRed);
    LPoprire->SetVisible(false);
    // the garnishment label blinks while shown
    TPoprire = new TTimer(this);
    TPoprire->SetInterval(400);
    TPoprire->SetEnabled(false);
    // Each tick turns the visibility over. The Poprire_ANAF condition means that without the mark
    // a tick can just hide the label, never show it.
    TPoprire->OnTimer = [this](TObject *) { LPoprire->SetVisible(Poprire_ANAF && !LPoprire->Visible()); };

    pTotal = panou("pTotal", this, alBottom, 26, String());
    eticheta("LTotalPreluat", pTotal, 8, 4, 100)->SetCaption("Total preluat=");
    LblTotal = eticheta("LblTotal", pTotal, 120, 4, 150);
    lblTotalV = eticheta("lblTotalV", pTotal, 280, 4, 150);
    LblDePreluat = eticheta("LblDePreluat", pTotal, 440, 4, 240);
    LblDePreluat->Font()->SetColor(clRed);

    auto *filtre = panou("PFiltre", this, alTop, 64, String());
    PSubunit = new TPanel(this);
    PSubunit->SetName("PSubunit");
    PSubunit->SetParent(filtre);
    PSubunit->SetBounds(0, 0, 480, 64);
    PSubunit->SetCaption(String());
    RSubunit = new TRadioGroup(this);
    RSubunit->SetName("RSubunit");
    RSubunit->SetParent(PSubunit);
    RSubunit->SetBounds(4, 2, 470, 58);
    RSubunit->SetCaption("Filtrare documente pe subunitatile care le-au emis");
    RSubunit->Items()->Add("  1. doar documentele subunitatii curente ");
    RSubunit->Items()->Add("  2. documente provenite de la toate subunitatile");
    // The index is set before the handler is attached, so that this cannot run SetObligFilter
    // while ViewObligPIF does not exist yet; it is created further down.
    RSubunit->SetItemIndex(0);
    RSubunit->OnClick = [this](TObject *) { SetObligFilter(); };
    PLocatii = new TPanel(this);
    PLocatii->SetName("PLocatii");
    PLocatii->SetParent(filtre);
    PLocatii->SetBounds(484, 0, 490, 64);
    PLocatii->SetCaption(String());
    RLocatii = new TRadioGroup(this);
    RLocatii->SetName("RLocatii");
    RLocatii->SetParent(PLocatii);
    RLocatii->SetBounds(4, 2, 300, 58);
    RLocatii->SetCaption("Filtrare documente pe sediile partenerului");
    RLocatii->Items()->Add("  indiferent de sediul partenerului");
    RLocatii->Items()->Add("  doar documente de la sediul ");
    RLocatii->SetItemIndex(0);
    BSediu = new TQlvDBLookup(this);
    BSediu->SetName("BSediu");
    BSediu->SetParent(PLocatii);
    BSediu->SetBounds(310, 30, 170, 26);
    BSediu->SetLookupField("CODAGENDA");
    BSediu->SetLookupDisplay("OBS");
    BSediu->SetVisible(false);
    // The seat list is refreshed for the current partner each time the lookup prepares its view;
    // the value chosen then goes through OnComeback to SetSediuCurent, which filters the grid.
    BSediu->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&) { BSediuClick(); };
    BSediu->OnComeback = [this](TObject *) { SetSediuCurent(BSediu->KeyValue()); };
    // Choosing one seat connects the lookup on first use and filters by the seat it holds, where 0
    // means none picked yet and so no restriction. Going back to the first option passes 0 and
    // lifts the seat filter.
    RLocatii->OnClick = [this](TObject *)
    {
        const bool unSediu = RLocatii->ItemIndex() == 1;
        if (unSediu)
            DsLocatiiConnect();
        BSediu->SetVisible(unSediu);
        SetSediuCurent(unSediu ? BSediu->KeyValue() : 0);
    };

    ViewObligPIF = new TQlvDBSQLTable(this);
    ViewObligPIF->SetName("ViewObligPIF");
    // With cached updates, posts and deletions change the local copy of the rows. The picker
    // relies on this when it writes take-overs, corrects account symbols or deletes rows of other
    // subunits.
    ViewObligPIF->SetCachedUpdates(true);
    DSObligPIF = new TQlvDBDataSource(this);
    DSObligPIF->SetName("DSObligPIF");
    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(this);
    // under the filter panels, over the grid
    GFilter->SetBounds(0, 200, 980, 22);
    GFilter->SetAlign(alTop);
    GFilter->SetScrollBars(ssNone);
    GFilter->SetFixedCols(1);
    GFilter->SetFixedRows(0);
    GFilter->SetRowCount(1);
    GFilter->SetColCount(16);
    GFilter->SetDefaultRowHeight(20);
    GFilter->SetOptions(TGridOptions{goEditing, goAlwaysShowEditor, goColSizing});
    // Column 0 is the fixed one and cannot hold a filter, so the editor is moved to column 1
    // whenever it stands there or beyond the last column.
    auto corecteazaColoana = [this]
    {
        if (GFilter->Col() == 0 || GFilter->Col() >= GFilter->ColCount())
            GFilter->SetCol(1);
    };
    GFilter->OnEnter = [corecteazaColoana](TObject *) { corecteazaColoana(); };
    GFilter->OnDblClick = [this](TObject *) { GridOblig->DoFiltrate(); };
    // On leaving the filter row, the label shows the active filter or, when there is none, the
    // general text kept in sToate.
    GFilter->OnExit = [this](TObject *)
    { LAll->SetCaption(GridOblig->FilterCaption.isEmpty() ? sToate : GridOblig->FilterCaption); };
    GridOblig = new TQlvDBGrid(this);
    GridOblig->SetName("GridOblig");
    GridOblig->SetParent(this);
    GridOblig->SetAlign(alClient);
    struct TCol
    {
        const char *Camp, *Titlu;
        int Latime;
    };
    // The order here is the order in the grid. Den_Part has to stay first because
    // QlvTitleFormCreate retitles Column(0) as "Client", and Preluat and Plata_MT have to be
    // present because their columns are used below without a null test.
    static const TCol coloane[] = {
        {"Den_Part", "Furnizor", 160},
        {"DENCENTRU", "Centru cost", 90},
        {"CODANALIZANOD", "Nod", 60},
        {"Doc", "Doc", 50},
        {"NrDoc", "Nr. Doc.", 70},
        {"DataDoc", "Data", 76},
        {"SimbolCont", "Cont", 60},
        {"SimbolMoneda", "Moneda", 50},
        {"Ramas", "=", 90},
        {"Preluat", "Preluat", 90},
        {"Termen", "Termen", 76},
        {"TVA", "TVA", 70},
        {"Den_Subunit", "Emis la subunitatea", 120},
        {"Sediu", "Sediu partener", 120},
        {"ProcTVAAvans", "ProcTVA", 50},
        {"Curs", "Curs", 60},
        {"Valoare", "Val.doc.", 90},
        {"NumeAgent", "Agent", 100},
        {"SeriaDoc", "Serie", 50},
        {"Obs", "Obs", 140},
        {"ContBanca", "Cont implicit", 120},
        {"Plata_MT", "Plata MT", 50},
    };
    for (const TCol &c : coloane)
    {
        auto *col = static_cast<TQlvDBColumn *>(GridOblig->Columns()->Add());
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetWidth(c.Latime);
        // Preluat is the single column open to typing; the others show what the query brought.
        col->SetReadOnly(String(c.Camp) != "Preluat");
    }
    GridOblig->GetColumnByFieldName("Preluat")->Font()->SetColor(clRed);
    GridOblig->GetColumnByFieldName("Plata_MT")->CheckMarkColor = clBlack;
    GridOblig->SetFilterGrid(GFilter);
    GridOblig->OnDblClick = [this](TObject *) { GridDblClick(); };
    GridOblig->OnDrawColumnCell = [this](TObject *, const TRect &r, int dc, TColumn *c, TGridDrawState st)
    { GridObligDrawACell(r, dc, c, st); };
    // the take-over is never typed negative
    GridOblig->OnKeyPress = [](TObject *, char16_t &Key)
    {
        // This stops the key alone; amounts set in other ways are judged by the test for negative
        // values in DateValide.
        if (Key == u'-')
            Key = 0;
    };
    OnCloseQuery = [this](TObject *Sender, bool &CanClose) { QlvTitleFormCloseQuery(Sender, CanClose); };
    OnShow = [this](TObject *) { QlvTitleFormShow(); };
}

// Loads the list and fits the dialog to its kind. The options that shape the SQL are read first,
// then the text is composed, opened and trimmed, then PrelObj is prepared, and the data events are
// attached last.
void TEObligPIF::QlvTitleFormCreate()
{
    // When no obligation has meaning 1303 the litigation texts are left out of the union. An
    // answer that is not a number counts as 0.
    ExistaLitigii =
        StrToInt64Def(Qlv32_MainSQLConnection
                          ->ExecSQLScalar(GetSqlWithOwner(
                              "SELECT COUNT(*) FROM <OWNER>.OBLIGPIF WHERE SEMNIFICATIE = 1303", false, String()))
                          .AsString(),
                      0) > 0;
    ListObs = std::make_unique<TStringList>();
    ValidareMajorari = Constanta("ValidareMajorari") == 1;
    // The procedure receives the first day of the working month, and it runs before the list is
    // composed and opened. Month 3 of 2024 is sent as '01.3.2024' with its format spelled out.
    const TAnLuna l = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    // the day as a date, whatever the server's date style
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_NOMPART.MAKE_CURS_GENERAL_LUNA(TO_DATE('01." +
                                           IntToStr(l.Luna) + "." + IntToStr(l.An) + "', 'DD.MM.YYYY')); END;");
    // Has to be read before the query is composed, because Filtru copies it into the parameters.
    DoarPlatiMT103 = Constanta("DoarPlatiMT103") == 1;
    ViewObligPIF->SetSQLText(String());
    ViewObligPIF->SetSQLText(CompuneObligPIF(FTipOblig, Filtru(), ExistaLitigii));
    if (FTipOblig == toblClient && FTipDoc == 28 && FTipCompens == 1)
        SetCaption("Obligatii de plata clienti din facturi cu depasire termen de plata peste 270 zile");
    ViewObligPIF->SetConnection(Qlv32_MainSQLConnection);
    DSObligPIF->SetDataSet(ViewObligPIF);
    GridOblig->SetDataSource(DSObligPIF);
    const TCursor cursor = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    // The wait cursor is put back on both ways out, by the handler when loading fails and by the
    // line after it when loading succeeds.
    try
    {
        DeschideQuery();
        // Rows of subunits that are not allowed go first, so the account correction that follows
        // works on the rows that stay.
        CheckSubunitatiDedicate();
        CheckSchibareConstCECuri();
    }
    catch (...)
    {
        Screen->SetCursor(cursor);
        throw;
    }
    Screen->SetCursor(cursor);

    PrelObj = std::make_unique<TPrelCantObj>(false, GridOblig);
    const int32_t t = FTipDoc;
    const bool transfer = FTipOblig == toblPlataVirament || FTipOblig == toblIncasareVirament;
    // For these documents an amount of 0 means there is nothing to measure against: the limit is
    // off and the remainder label hidden. With ValoareOblig 500 both are on.
    if (t == 16 || t == 28 || t == 29 || t == 30 || t == 31 || t == 55 || t == 105)
    {
        PrelObj->SetLimitaDeStins(ValoareOblig != 0);
        LblDePreluat->SetVisible(ValoareOblig != 0);
    }
    else
    {
        const bool avans = FTipOblig == tOblAvansFurnFactura || FTipOblig == tOblAvansClientFactura ||
                           FTipOblig == toblGarantieFurn || FTipOblig == toblGarantieClient;
        // For the other documents the kind decides: advances, guarantees and transfers have no
        // limit, the rest do. Transfers also lose the totals panel.
        PrelObj->SetLimitaDeStins(!avans && !transfer);
        pTotal->SetVisible(!transfer);
    }
    InitPrelObjContext();
    // A transfer is settled whole, so the Ramas column loses its button and becomes read-only, and
    // no remainder is displayed.
    if (transfer)
    {
        PrelObj->IncasareVirament = true;
        if (TQlvDBColumn *c = GridOblig->GetColumnByFieldName("Ramas"))
        {
            c->ButtonNotReadOnly = false;
            c->SetReadOnly(true);
        }
        LblDePreluat->SetCaption(String());
    }
    const bool avans = FTipOblig == tOblAvansFurnFactura || FTipOblig == tOblAvansClientFactura ||
                       FTipOblig == toblGarantieFurn || FTipOblig == toblGarantieClient;
    auto arata = [this](const char *Camp, bool v)
    {
        if (TQlvDBColumn *c = GridOblig->GetColumnByFieldName(Camp))
            c->SetVisible(v);
    };
    arata("Termen", !avans);
    arata("TVA", false);
    arata("ProcTVAAvans", avans);
    // Marks receipts taken from all clients at once. The partner column then has to stay visible,
    // and DateValide demands that the taken instruments belong to one client.
    CecuriLaGramada = FCodPart == 0 && FTipOblig == toblClient && FTipDoc == 30;
    if (CecuriLaGramada)
        GridOblig->Column(0)->Title()->SetCaption("Client");
    // These two lists keep the partner name and drop the seat filter, the currency, the rate and
    // the document value. All other lists hide the partner name.
    if (FTipOblig == tOblPlatiFurn || CecuriLaGramada)
    {
        PLocatii->SetVisible(false);
        arata("SimbolMoneda", false);
        arata("Curs", false);
        arata("Valoare", false);
    }
    else
        arata("Den_Part", false);
    // Attached last so that opening, deleting rows and correcting accounts above do not count as
    // take-overs by the user.
    DSObligPIF->SetOnDataChange([this](TObject *Sender, TField *Field) { DSObligPIFDataChange(Sender, Field); });
    DSObligPIF->SetOnRecordChanged([this](TObject *Sender) { DSObligPIFRecordChanged(Sender); });
}

// Opens the query and sorts it by obligation code and Ordonantare, so every composed text must
// supply both columns. QlvTitleFormCloseQuery returns to this same OBLIG index on OK, which makes
// its name part of the contract.
void TEObligPIF::DeschideQuery()
{
    ViewObligPIF->Open();
    ViewObligPIF->IndexDefs().Add("OBLIG", "CodOBLIGPIF;ORDONANTARE");
    ViewObligPIF->IndexDefs().Add("DataDoc", "DataDoc");
    ViewObligPIF->SetIndexName("OBLIG");
    if (TField *f = Camp(ViewObligPIF, "RAMAS"))
        f->SetDisplayFormat("###,0.00###");
    if (TField *f = Camp(ViewObligPIF, "PRELUAT"))
        f->SetDisplayFormat("###,#.#####");
}

// Keeps just the rows whose subunit appears in TMP_SUBUNITDEDICATE, so an empty table there
// empties the list. Client advances with IesAvansAll set to 1, client obligations with the
// INCASALLSUB right and supplier obligations with PLATAALLSUB skip the whole step.
void TEObligPIF::CheckSubunitatiDedicate()
{
    if ((FTipOblig == tOblAvansClientFactura && Constanta("IesAvansAll") == 1) ||
        (FTipOblig == toblClient && AccesGranted("INCASALLSUB")) ||
        (FTipOblig == toblFurn && AccesGranted("PLATAALLSUB")))
        return;
    TQlvDBSQLTable dedicate(nullptr);
    dedicate.SetConnection(Qlv32_MainSQLConnection);
    dedicate.SetSQLText(" SELECT * FROM <OWNER>.TMP_SUBUNITDEDICATE");
    dedicate.Open();
    std::vector<int64_t> subunitati;
    for (dedicate.First(); !dedicate.Eof(); dedicate.Next())
        subunitati.push_back(dedicate.FieldByName("CODSUBUNIT")->AsLargeInt());
    // A text without this column is left whole, since its rows cannot be matched to a subunit.
    TField *s = Camp(ViewObligPIF, "SUBUNITATEA");
    if (!s)
        return;
    // Keeps the grid from following every jump and deletion; the controls are switched on again
    // once the cursor is back on the first row.
    ViewObligPIF->DisableControls();
    // from the last row up: deleting a row leaves the numbers of those above it as they were
    for (int i = ViewObligPIF->RecordCount(); i >= 1; --i)
    {
        ViewObligPIF->SetRecNo(i);
        if (std::find(subunitati.begin(), subunitati.end(), s->AsLargeInt()) == subunitati.end())
            ViewObligPIF->Delete();
    }
    ViewObligPIF->First();
    ViewObligPIF->EnableControls();
}

// Gives the in-progress cheques and bills their real account. It filters a clone down to meanings
// 500 and 600, hands their codes to SetCoduriFiltru, reads the settlement type and bank for the
// codes in TMP_MANEVRA, and writes ICont and SimbolCont back into the matching rows.
void TEObligPIF::CheckSchibareConstCECuri()
{
    // the payment-order list has no meaning column and no instruments
    if (!Camp(ViewObligPIF, "SEMNIFCODSTINS"))
        return;
    TMemTable *clona = ViewObligPIF->Clone();
    clona->SetFilter("SEMNIFCODSTINS = 500 OR SEMNIFCODSTINS = 600");
    clona->SetFiltered(true);
    // Read while the filter is still on; after it is lifted the clone would show the other rows as
    // well.
    const bool are = !clona->IsEmpty();
    try
    {
        if (are)
            SetCoduriFiltru(clona, "CodObligPIF", tfAll, false);
    }
    catch (...)
    {
        // The filter comes off on the failing path too, so that the clone is not left showing
        // instruments alone.
        clona->SetFiltered(false);
        clona->SetFilter(String());
        throw;
    }
    clona->SetFiltered(false);
    clona->SetFilter(String());
    if (!are)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT O.CODOBLIGPIF, O.SEMNIFICATIE, T1.TIPDECONT, T.CODBANCA, T1.OBIECTTRANZ, 0 AS Ordonantare "
                 "FROM <OWNER>.OBLIGPIF O, <OWNER>.GENERAL G, <OWNER>.TREZOR1 T1, <OWNER>.TREZOR T WHERE "
                 "O.CODOBLIGPIF IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA) AND G.CODGENERAL = O.CODGENERAL AND "
                 "T1.CODTREZOR1 = G.CODDOC AND T1.CODTREZOR = T.CODTREZOR");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
    {
        // A code that is no longer in the list is skipped, so no other row is edited in its place.
        if (!ViewObligPIF->Locate("CodObligPIF", q.Fields(0)->AsLargeInt()))
            continue;
        const int32_t tipDecont = int32_t(q.Fields(2)->AsInteger());
        ViewObligPIF->Edit();
        ViewObligPIF->FieldByName("ICont")->SetAsInteger(tipDecont);
        ViewObligPIF->FieldByName("SimbolCont")
            ->SetAsString(GetSimbolContCEC(int32_t(q.Fields(1)->AsInteger()), tipDecont, q.Fields(3)->AsLargeInt(),
                                           int32_t(q.Fields(4)->AsInteger())));
        ViewObligPIF->Post();
    }
    // Locate has moved the cursor, so the user starts again from the top of the list.
    ViewObligPIF->First();
}

// Finds the account in two steps: first the general constant for the side (payment or receipt) and
// the settlement type, then, if TipTranzInCurs is 2, the account set on the bank's record for the
// working month. A settlement type outside 1 to 3 gives "?", which also protects the table index
// below.
String TEObligPIF::GetSimbolContCEC(int32_t Semnificatie, int32_t TipDecont, int64_t CodBanca, int32_t ObiectTranz)
{
    if (TipDecont < 1 || TipDecont > 3)
        return "?";
    // An in-progress receipt counts as a payment when ObiectTranz is 1. With settlement type 2
    // such a row takes ContEfectePlata and not ContEfecteIncasat.
    const bool plata = Semnificatie == tsPlataInCurs || (Semnificatie == tsIncasareInCurs && ObiectTranz == 1);
    int64_t cont = plata ? (TipDecont == 1   ? ContPlatiCEC
                            : TipDecont == 2 ? ContEfectePlata
                                             : ContEfecteRemisePlata)
                         : (TipDecont == 1   ? ContIncasariCEC
                            : TipDecont == 2 ? ContEfecteIncasat
                                             : ContEfecteRemiseIncasat);
    if (Constanta("TipTranzInCurs") == 2)
    {
        const TAnLuna l = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
        TQlvDBStoredProc luna(nullptr);
        // Without a record for that bank and month, the general account chosen above stays in
        // force.
        if (GetRecordIoBankLuna(int32_t(CodBanca), l.An, l.Luna, luna))
        {
            static const char *const campuri[2][3] = {{"ICEC", "IEFECTE", "IEFECTEREM"},
                                                      {"PCEC", "PEFECTE", "PEFECTEREM"}};
            // The row of the table is the side and the column is the type less one: a payment of
            // type 2 reads campuri[1][1], PEFECTE. A missing field or a 0 keeps the general
            // account.
            if (TField *f = luna.FindField(campuri[plata ? 1 : 0][TipDecont - 1]); f && f->AsLargeInt() != 0)
                cont = f->AsLargeInt();
        }
    }
    return GetSimbolCont(cont);
}

// Tells the engine where its columns are and gives it the starting amounts. Positions 5, 7 and 8
// count from 0 and must agree with Preluat, Partial, GridDblClick and DSObligPIFDataChange, which
// use the same numbers for the taken and remaining amounts.
void TEObligPIF::InitPrelObjContext()
{
    PrelObj->fld_Initial = 5;
    PrelObj->fld_Preluat = 7;
    PrelObj->fld_Ramas = 8;
    PrelObj->PrelTable = ViewObligPIF;
    // The display handlers are attached before the amounts are set, so that the starting values
    // can reach the labels.
    PrelObj->OnTotalStinsChanged = [this](TObject *s) { AfiseazaTotal(s); };
    PrelObj->OnTotalStinsVChanged = [this](TObject *s) { AfiseazaTotalV(s); };
    PrelObj->OnRestDeStinsChanged = [this](TObject *s) { AfiseazaRest(s); };
    PrelObj->SetValDeStins(ValoareOblig);
    PrelObj->SetTotalStins(0);
    PrelObj->SetTotalStinsV(0);
    // Nothing is taken yet, so the whole amount is still to be settled.
    PrelObj->SetRestDeStins(ValoareOblig);
}

void TEObligPIF::AfiseazaTotal(TObject *)
{
    LblTotal->SetCaption(FormatFloat("#,##0.#####", PrelObj->TotalStins()));
}

void TEObligPIF::AfiseazaTotalV(TObject *)
{
    lblTotalV->SetCaption(FormatFloat("( #,##0.##### )", PrelObj->TotalStinsV()));
}

// Transfers show no remainder, so the label is emptied here each time; clearing it once at
// creation would not last past the next change reported by the engine.
void TEObligPIF::AfiseazaRest(TObject *)
{
    if (FTipOblig == toblPlataVirament || FTipOblig == toblIncasareVirament)
        LblDePreluat->SetCaption(String());
    else
        LblDePreluat->SetCaption(MlFormat("Rest %s", {FormatFloat("#,##0.#####", PrelObj->RestDeStins())}));
}

// The value 0 stands for all seats and also clears the lookup, so no old seat stays displayed. The
// field is stored before SetObligFilter, which reads it.
void TEObligPIF::SetSediuCurent(int64_t Value)
{
    FSediuCurent = Value;
    if (Value == 0 && BSediu->KeyValue() != 0)
        BSediu->SetKeyValue(0);
    SetObligFilter();
}

// Connects the seat lookup on first use and returns at once on later calls. The module behind it
// is shared, so the destructor detaches from it and does not free it.
void TEObligPIF::DsLocatiiConnect()
{
    if (DsLocatii || !Qlv32_MainSQLConnection)
        return;
    TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
    DBPart->ViewMicLocatiiPart->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmAgenda(o); });
    DsLocatii = new TQlvDBDataConnection(this);
    DsLocatii->SetName("DsLocatii");
    DsLocatii->SetDataSet(DBPart->ViewMicLocatiiPart->GetView(0));
    BSediu->SetLookupSource(DsLocatii);
}

// The partner has to be set before the view is reopened; closing and opening it again is what
// makes the new partner take effect.
void TEObligPIF::BSediuClick()
{
    DsLocatiiConnect();
    // the seats of this picker's partner
    SetPartenerCurent_Locatii(FCodPart);
    if (TDataSet *v = DsLocatii->DataSet())
    {
        v->Close();
        v->Open();
    }
}

// Connects the node lookup once and turns every column on CODANALIZANOD into a lookup column.
void TEObligPIF::DCAnalizaNodConnect()
{
    if (DCAnalizaNod || !Qlv32_MainSQLConnection)
        return;
    TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Qlv32_MainSQLConnection);
    AnalizaDB->TipPentruFereastra(this, "(0,1,2)");
    DCAnalizaNod = new TQlvDBDataConnection(this);
    DCAnalizaNod->SetName("DCAnalizaNod");
    DCAnalizaNod->SetDataSet(AnalizaDB->ViewAnalizaNod->GetView(0));
    int n = 0;
    for (int i = 0; i < GridOblig->Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = GridOblig->Column(i);
        if (UpperCase(c->FieldName()) != "CODANALIZANOD")
            continue;
        c->SetQlvButtonStyle(cbsLookupOnly);
        c->SetLookupField("CODANALIZANOD");
        // The counter starts at 0 and grows after the test, so the first such column displays
        // SIMBOL and any further one displays DENUMIRE.
        c->SetLookupDisplay(n++ == 0 ? "SIMBOL" : "DENUMIRE");
        c->SetLookupSource(DCAnalizaNod);
    }
}

// Combines the seat and subunit conditions, putting " and " between them just when both exist:
// seat 12 and subunit 3 give "CodLocatie = 12 and Subunitatea = 3". With neither, the filter text
// is empty and all rows show.
void TEObligPIF::SetObligFilter()
{
    String subunitate;
    const int64_t sub = g_Subunitate();
    // In a holding the subunit condition holds whatever the radio says, with subunit 1 replaced by
    // g_SubunitateDoc. Elsewhere it applies just when the first option is chosen and the current
    // subunit is not 1.
    if (Holding())
        subunitate = "Subunitatea = " + IntToStr(sub == 1 ? g_SubunitateDoc : sub);
    else if (RSubunit->ItemIndex() == 0 && sub != 1)
        subunitate = "Subunitatea = " + IntToStr(sub);
    const String sediu = FSediuCurent != 0 ? "CodLocatie = " + IntToStr(FSediuCurent) : String();
    // Switched off while the text changes and on again afterwards, so that the rows are filtered
    // by the finished condition.
    ViewObligPIF->SetFiltered(false);
    ViewObligPIF->SetFilter(sediu + (!Trim(sediu).isEmpty() && !Trim(subunitate).isEmpty() ? " and " : "") +
                            subunitate);
    ViewObligPIF->SetFiltered(true);
}

void TEObligPIF::QlvTitleFormShow()
{
    DCAnalizaNodConnect();
    RLocatii->SetItemIndex(0);
    // A holding has no choice of subunit, so the panel is hidden. The two filter callbacks are
    // called in the other branch alone.
    if (Holding())
    {
        PSubunit->SetVisible(false);
        RSubunit->SetItemIndex(0);
    }
    else
    {
        // A callback given by the opener replaces the whole default rule, including the remembered
        // choice.
        if (FSetFiltruSubunitate)
            FSetFiltruSubunitate(this);
        else
        {
            // Subunit 1 starts on all subunits with the choice locked; the others start on their
            // own documents and may change it. A stored "D" then selects all subunits, while any
            // other stored value leaves the default as it is.
            const bool subunitate1 = g_Subunitate() == 1;
            RSubunit->SetItemIndex(subunitate1 ? 1 : 0);
            RSubunit->SetEnabled(!subunitate1);
            if (ReadDefaultValue(g_sUser(), CheieSubunitati(), "Defaults.Ini") == "D")
                RSubunit->SetItemIndex(1);
        }
        if (FSetFiltruSediu)
            FSetFiltruSediu(this);
    }
    // Called outright so that the grid matches the radios as they now stand, without relying on
    // their click events.
    SetObligFilter();
    sToate = "Toate inregistrarile.";
    LAll->SetCaption(sToate);
    GridOblig->InitFilter();
    GFilter->SetColWidths(0, 12);
    GridOblig->ResizeFilterColumns();
    GFilter->SetEditorMode(true);
    if (FTipOblig == tOblTranseCredite)
    {
        SetCaption("Transe credite acordate");
        PLocatii->SetVisible(false);
        GridOblig->SetColor(TColor(0xB6B6B6));
    }
    BSearchClick();
}

// Clears the search text and the filter cells and puts the editor back on a usable column. It
// serves both the button and the end of QlvTitleFormShow.
void TEObligPIF::BSearchClick()
{
    GridOblig->SetSearchText(String());
    GridOblig->ClearFilterCells(0);
    LAll->SetCaption(sToate);
    GFilter->SetColor(TColor(0xDEF2F8));
    GFilter->SetEnabled(true);
    GFilter->SetEditorMode(true);
    // Focus is requested just when the form is visible and the filter row can take it, since this
    // also runs while the dialog is being shown.
    if (Visible() && GFilter->CanFocus())
        GFilter->SetFocus();
    if (GFilter->Col() == 0 || GFilter->Col() >= GFilter->ColCount())
        GFilter->SetCol(1);
}

// Tells the engine that another row is current, so it can start from that row's amounts. The guard
// covers the time when the engine does not exist or the view is closed, as during BTestViewsClick.
void TEObligPIF::DSObligPIFRecordChanged(TObject *Sender)
{
    if (!PrelObj || !ViewObligPIF->Active())
        return;
    PrelObj->PreluatRecordChanged(Sender);
    if (FTipDoc == 28)
    {
        // For document 28 the factor comes from field 15 when field 13 is not 0, otherwise it is
        // 1. A factor that rounds to 0 at 5 decimals, such as 0.000004, also becomes 1; 4.97 is
        // used as it is.
        double f = ViewObligPIF->Fields(13)->AsLargeInt() != 0 ? ViewObligPIF->Fields(15)->AsFloat() : 1;
        if (Rotunjit(f, 5) == 0)
            f = 1;
        PrelObj->SetFactor(f);
    }
}

// Reacts to changes of the taken amount alone. The engine counts the new amount first, and a rule
// broken afterwards is undone through ExcludeValoare, so the totals follow both steps.
void TEObligPIF::DSObligPIFDataChange(TObject *Sender, TField *Field)
{
    if (!PrelObj || !Field || Field != ViewObligPIF->Fields(7))
        return;
    PrelObj->PreluatChanged(Sender);
    // A take-over brought back to 0 breaks no rule, so the checks below are skipped.
    if (Field->AsFloat() == 0)
        return;
    TField *ord = Camp(ViewObligPIF, "Ordonantare");
    // For an authorised line with Rest 500, taking 500 passes and taking 300 is excluded at once.
    if (ord && ord->AsFloat() > 0 && Field->AsFloat() != ViewObligPIF->FieldByName("Rest")->AsFloat())
    {
        // an authorised line is settled whole or not at all
        PrelObj->ExcludeValoare();
        return;
    }
    if (!PreluareValida())
        PrelObj->ExcludeValoare();
}

// Refuses a client obligation that still has late-payment charges to be invoiced up to the
// reference date. The test runs just with ValidareMajorari on, in the client list, on rows meaning
// tsObligClient; everything else passes.
bool TEObligPIF::PreluareValida()
{
    if (FTipOblig != toblClient || !ValidareMajorari ||
        ViewObligPIF->FieldByName("SemnifCodStins")->AsInteger() != tsObligClient)
        return true;
    // The day is sent as text with its own format, so it does not depend on the server's date
    // style.
    const String data = "TO_DATE('" + FormatDateTime("dd.mm.yyyy", FDataReferinta) + "', 'DD.MM.YYYY')";
    const String oblig = IntToStr(ViewObligPIF->FieldByName("CodObligPIF")->AsLargeInt());
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The charge is the percentage times the days times the unpaid rest. The days run from the
    // last charge invoice dated up to the reference date or, if there is none, from the due date.
    // With 0.1 percent, 30 days and a rest of 1000 it is 0.1 / 100 * 30 * 1000 = 30.00.
    q.SetSQLText(
        " SELECT ROUND((MAJORARI / 100) * (" + data + " - COALESCE(DATA_LAST_FACTMAJ, TERMEN)" + SQL_Cast_AsDate() +
        ") * REST, 2) AS VALMAJORARI FROM (SELECT O.VALOARE - COALESCE((SELECT SUM(S.VALOARE) FROM "
        "<OWNER>.STINGERE S WHERE S.CODSTINSPIF = O.CODOBLIGPIF), 0) AS REST, O.MAJORARI, O.TERMEN, "
        "(SELECT MAX(I.DATADOC) FROM <OWNER>.IESIRI I, <OWNER>.IESIRI1 I1 WHERE I1.CODIES = I.CODIES AND "
        "I1.CODOBLIGMAJORAT = O.CODOBLIGPIF AND I.DATADOC <= " +
        data + ") AS DATA_LAST_FACTMAJ FROM <OWNER>.OBLIGPIF O WHERE O.CODOBLIGPIF = " + oblig + ") OBL_LA_DATA");
    q.Open();
    const double majorari = q.Fields(0)->AsFloat();
    // An obligation not yet due has a negative number of days and so no positive charge, which
    // lets it through.
    if (majorari > 0)
    {
        Eroare(MlFormat("Aceasta factura are pana la aceasta data @20 %s %s @11 majorari pentru intarziere. "
                        "##Factureaza mai intai aceste majorari",
                        {FormatFloat("0.00", majorari), ViewObligPIF->FieldByName("SimbolMoneda")->AsString()}));
        return false;
    }
    return true;
}

// Sets the font on the canvas before the default drawing uses it. The steps follow an order: the
// row mark Rosu comes last, so it wins over the black given to an amount not taken.
void TEObligPIF::GridObligDrawACell(const TRect &Rect, int DataCol, TColumn *Column, TGridDrawState State)
{
    TField *f = Column ? Column->Field() : nullptr;
    TFont *font = GridOblig->Canvas()->Font();
    if (f && ViewObligPIF->Active())
    {
        const String camp = UpperCase(f->FieldName());
        if (camp == "PRELUAT")
            font->SetColor(f->AsFloat() != 0 ? clRed : clBlack);
        if (camp == "RAMAS" && f->AsFloat() != 0)
            font->SetStyle(font->Style() + fsBold);
        if (TField *rosu = Camp(ViewObligPIF, "Rosu"); rosu && rosu->AsInteger() == 1)
            font->SetColor(clRed);
    }
    GridOblig->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// Double-clicking the remaining or the taken amount hands that column to the engine by its field
// position, 8 or 7; other columns do nothing. Without a selected field there is no column to act
// on.
void TEObligPIF::GridDblClick()
{
    TColumn *c = GridOblig->SelectedField() ? GridOblig->Columns()->Items(GridOblig->SelectedIndex()) : nullptr;
    if (!c || !PrelObj)
        return;
    const String camp = UpperCase(c->FieldName());
    if (camp == "RAMAS")
        PrelObj->SelectValColoana(8, TPrelCantObj::TotRamas);
    else if (camp == "PRELUAT")
        PrelObj->SelectValColoana(7, TPrelCantObj::TotRamas);
}

namespace
{
// A walk over every row in the query's natural order when it is sorted by the remainder (rows would move while
// their remainder changes); the index comes back whatever happens.
void FaraIndexRamas(TDataSet *D, const std::function<void()> &Parcurgere)
{
    // The name is saved before any change so that it can be restored on both ways out. The search
    // ignores case, and an index such as OBLIG, which does not contain RAMAS, stays in use during
    // the walk.
    const String index = D->IndexName();
    if (Pos("RAMAS", UpperCase(index)) > 0)
        D->SetIndexName(String());
    try
    {
        Parcurgere();
    }
    catch (...)
    {
        D->SetIndexName(index);
        throw;
    }
    D->SetIndexName(index);
}
} // namespace

// Takes over the rows from top to bottom. PreluareRapida is passed on just before each run,
// because it may have changed since the engine was created.
void TEObligPIF::BselecttClick()
{
    FaraIndexRamas(ViewObligPIF,
                   [this]
                   {
                       PrelObj->PreluareRapida = PreluareRapida;
                       PrelObj->SelectAll(tTopBottom);
                   });
}

void TEObligPIF::BUnSelecttClick()
{
    FaraIndexRamas(ViewObligPIF,
                   [this]
                   {
                       PrelObj->PreluareRapida = PreluareRapida;
                       PrelObj->UnSelectAll(tTopBottom);
                   });
}

// ---- on OK ----

void TEObligPIF::QlvTitleFormCloseQuery(TObject *, bool &CanClose)
{
    // Just OK is checked; any other way out closes without a test. On OK the filter is dropped and
    // the OBLIG order restored after the notes are gathered, so that whoever reads ViewObligPIF
    // afterwards also finds the rows a seat or subunit filter was hiding.
    if (ModalResult() == mrOk)
    {
        CanClose = DateValide();
        GetObs();
        ViewObligPIF->SetFilter(String());
        ViewObligPIF->SetFiltered(false);
        ViewObligPIF->SetIndexName("OBLIG");
    }
    else
        CanClose = true;
    if (Qlv_Testare)
        MultiLangMsgDlg("Finish", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// Gathers the non-empty notes of the taken rows, from the last row to the first. Clearing the list
// first keeps a second OK from doubling the notes, and a text without an Obs column leaves it
// empty.
void TEObligPIF::GetObs()
{
    ListObs->Clear();
    TMemTable *c = ViewObligPIF->Clone();
    TField *obs = Camp(c, "Obs");
    if (!obs)
        return;
    // A row taken before the filter was changed may be hidden by now, and its note is still
    // wanted.
    c->SetFiltered(false);
    for (c->Last(); !c->Bof(); c->Prior())
    {
        if (Preluat(c) && !Trim(obs->AsString()).isEmpty())
            ListObs->Add(obs->AsString());
        // Ends the walk once row 1 has been handled, without another step back.
        if (c->RecNo() == 1)
            break;
    }
}

// Answers whether a payment line exists for this obligation with exactly the taken amount, dated
// no later than the reference date. DateValide calls it for supplier lists when DoarPlatiMT103 is
// 1.
bool TEObligPIF::DoIdentificare(TMemTable *C)
{
    String valoare = FormatFloat("0.####", C->Fields(7)->AsFloat());
    // Formatting may write a decimal comma, which SQL would read as a separator: 1234,5 becomes
    // 1234.5. The pattern keeps at most 4 decimals.
    valoare = StringReplace(valoare, ",", ".", {rfReplaceAll});
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT P1.CODPLATA1\nFROM\n  <OWNER>.PLATI P,\n  <OWNER>.PLATI1 P1\nWHERE\n"
                 "  P1.CODPLATA = P.CODPLATA\n  AND P1.CODOBLIGPIF = " +
                 IntToStr(C->Fields(0)->AsLargeInt()) + "\n  AND P1.VALOARE = " + valoare +
                 "\n  AND P.DATA <= TO_DATE('" + Copy(FormatDateTime("dd.mm.yyyy", FDataReferinta), 1, 10) +
                 "','dd.mm.yyyy')");
    q.Open();
    return !q.IsEmpty();
}

// Returns true when the selection must be refused, having already displayed the reason. It counts
// the taken instruments and notes whether anything else was taken along with them.
bool TEObligPIF::IncoerentaCECuri(TMemTable *C)
{
    int instrumente = 0;
    bool altele = false;
    for (C->First(); !C->Eof(); C->Next())
        if (Preluat(C))
        {
            if (Instrument(Semnif(C)))
                ++instrumente;
            else
                altele = true;
        }
    // The tests go from the broadest to the narrowest: no mixing with other documents, no more
    // than one instrument, and for a single one nothing left to settle. The remainder is compared
    // at 2 decimals, so 0.004 passes and 0.01 is refused.
    if (instrumente > 0 && altele)
        Eroare("Nu poti trata retururile de CEC-uri cu returul altor tipuri de documente");
    else if (instrumente > 1)
        Eroare("Nu poti selecta mai multe CEC-uri pe o singura tranzactie de retur");
    else if (instrumente == 1 && Rotunjit(PrelObj->RestDeStins(), 2) > 0)
        Eroare("La retur de CEC-uri valoarea returului trebuie sa coincida cu valoarea CEC-ului");
    else
        return false;
    return true;
}

// Decides whether OK may close the dialog. First come the garnishment, then the rules of the kind,
// then those common to all kinds; the first rule broken shows its message and ends the check.
bool TEObligPIF::DateValide()
{
    if (!ExistaDejaStingeri && Poprire_ANAF)
    {
        MultiLangMsgDlg("Furnizorul figureaza cu poprire ANAF !## Nu poti efectua plati catre el", String(), mtWarning,
                        taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    TMemTable *c = ViewObligPIF->Clone();
    // The rules have to see every taken row, including those hidden by the seat or subunit filter.
    c->SetFiltered(false);
    switch (FTipOblig)
    {
    case toblFurn:
        // With this option on, every taken row meaning tsObligFurn or tsObligVama needs a matching
        // payment found by DoIdentificare. Document 28 is exempt.
        if (Constanta("DoarPlatiMT103") == 1 && FTipDoc != 28)
            for (c->First(); !c->Eof(); c->Next())
                if (Preluat(c) && (Semnif(c) == tsObligFurn || Semnif(c) == tsObligVama) && !DoIdentificare(c))
                {
                    Eroare("Nu pot identifica o plata aprobata cu aceasta suma");
                    return false;
                }
        break;
    case tOblAvansFurnFactura:
    case tOblAvansClientFactura:
    case toblGarantieFurn:
    case toblGarantieClient:
    {
        // Advances and guarantees need at least one taken row. The TVA of the taken rows is summed
        // along the way for the rule on document 5; a text without that column leaves the sum at
        // 0.
        int preluate = 0;
        double tva = 0;
        TField *t = Camp(c, "TVA");
        for (c->First(); !c->Eof(); c->Next())
            if (Preluat(c))
            {
                ++preluate;
                if (t)
                    tva += t->AsFloat();
            }
        if (preluate == 0)
        {
            Eroare("Trebuie sa preiei macar o linie de avans !!");
            return false;
        }
        if (FTipOblig == tOblAvansFurnFactura && FTipDoc == 5 && tva != 0)
        {
            Eroare("Nu poti storna pe INVOICE avansuri cu TVA");
            return false;
        }
        break;
    }
    case toblAvansFurn:
    case toblAvansClient:
        // Partly taken instruments are also refused by the common test below; this one comes first
        // so that returns get their own message.
        for (c->First(); !c->Eof(); c->Next())
            if (Instrument(Semnif(c)) && Partial(c))
            {
                Eroare("Nu sunt admise retururi partiale !!");
                return false;
            }
        break;
    case toblPlataVirament:
    case toblIncasareVirament:
    {
        // One transfer or none may be taken, and the one taken must be settled whole.
        int preluate = 0;
        for (c->First(); !c->Eof(); c->Next())
            if (Preluat(c))
                ++preluate;
        if (preluate > 1)
        {
            Eroare("Ai selectat mai mult de un virament !!");
            return false;
        }
        for (c->First(); !c->Eof(); c->Next())
            if ((Semnif(c) == tsPlataVirament || Semnif(c) == tsIncasareVirament) && Partial(c))
            {
                Eroare("Nu poti stinge partial un virament");
                return false;
            }
        break;
    }
    default:
        break;
    }
    // Applies to all kinds: an instrument is taken for its full value or not at all.
    for (c->First(); !c->Eof(); c->Next())
        if (Instrument(Semnif(c)) && Partial(c))
        {
            Eroare("Nu sunt admise stingeri partiale de CEC-uri !!");
            return false;
        }
    // Outside document 28 a positive obligation cannot be taken with a negative amount: Rest 100
    // with Preluat -20 is refused. A row with Rest -100 may carry -20, since the filter asks for a
    // positive Rest.
    if (FTipDoc != 28)
    {
        c->SetFilter("Rest > 0 and Preluat < 0");
        c->SetFiltered(true);
        // Has to be read before the filter is lifted on the next lines; afterwards it would tell
        // about the whole list.
        const bool negative = !c->IsEmpty();
        c->SetFiltered(false);
        c->SetFilter(String());
        if (negative)
        {
            Eroare("Nu sunt admise valori negative !!");
            return false;
        }
    }
    if (ReturTranzInCurs && IncoerentaCECuri(c))
        return false;
    // The first taken instrument sets the client and each later one must match it: partners 7, 7
    // and 9 are refused at the third. Here 0 means that no client is set yet, and without a
    // CodPart column the loop does not run.
    if (CecuriLaGramada)
    {
        int64_t referinta = 0;
        TField *p = Camp(c, "CodPart");
        for (c->First(); p && !c->Eof(); c->Next())
        {
            if (!Preluat(c) || !Instrument(Semnif(c)))
                continue;
            if (referinta == 0)
                referinta = p->AsLargeInt();
            else if (p->AsLargeInt() != referinta)
            {
                Eroare("Nu poti selecta cecuri provenite de la mai multi clienti");
                return false;
            }
        }
    }
    return true;
}

// ---- the test of all views ----

void TEObligPIF::BTestViewsClick(TObject *Sender)
{
    // Opens the chosen test queries one after another in the dialog's own view, so the obligations
    // loaded at the start are no longer there afterwards. The module is allocated for the run and
    // released by elibereaza on each way out.
    TQlvDBModule::AllocModule(DBNBankCont, &TDBNBankCont::Make, Qlv32_MainSQLConnection);
    TQlvListDlg lista(nullptr);
    lista.SetSorted(true);
    lista.Add("....Toate   ", nullptr);
    lista.Add("....Toate din lista cu erori...", nullptr);
    for (int i = 1; i <= 31; ++i)
        lista.Add(FormatFloat("00", i), nullptr);
    lista.SetVisibleItems(lista.Count() + 1);
    lista.SetSelectedIndex(0);
    TStringList erori, esuate;
    const bool fortat = Qlv_ForceIntegerConstToTrue;
    // The flag is global, so its former value is saved and put back whatever the outcome.
    Qlv_ForceIntegerConstToTrue = true;
    // Every exit after this point must call it: the two early returns, the exception path and the
    // normal end.
    auto elibereaza = [&]
    {
        Qlv_ForceIntegerConstToTrue = fortat;
        TQlvDBModule::ReleaseModule(DBNBankCont);
    };
    try
    {
        const int ales = lista.Execute(dynamic_cast<TControl *>(Sender));
        if (ales < 0)
        {
            elibereaza();
            return;
        }
        // The choice is recognised by its displayed text and not by its position, as the list is
        // sorted. The texts compared here must match the added ones to the letter, including the
        // spaces after "....Toate".
        const String alegere = lista.GetItem(ales)->Display;
        const bool toate = alegere == "....Toate   ", dinErori = alegere == "....Toate din lista cu erori...";
        const String fisier = FisierEroriTestOblig();
        if (dinErori && FileExists(fisier))
            erori.LoadFromFile(fisier);
        else if (dinErori)
        {
            // nothing to rerun: the error file stays as it is (there is none)
            elibereaza();
            return;
        }
        for (int i = 1; i <= 31; ++i)
        {
            ViewObligPIF->Close();
            ViewObligPIF->SetSQLText(String());
            const String nr = FormatFloat("00", i);
            // A test runs if all were asked for, if its number stands in the loaded error list, or
            // if it was picked by itself. The two-digit form, such as "07", has to be the same in
            // the list, in the file and here.
            if (!toate && !(dinErori && erori.IndexOf(nr) >= 0) && nr != alegere)
                continue;
            qlvdata::TraceSQL("BEGIN =====   ( " + IntToStr(i) + " )  =====");
            ViewObligPIF->SetSQLText(TestObligPIF(i, Filtru()));
            try
            {
                // A failure is caught for each test separately: it is traced, its number is noted
                // and the next test still runs.
                ViewObligPIF->Open();
            }
            catch (const std::exception &e)
            {
                qlvdata::TraceSQL("EROARE SQL ( " + IntToStr(i) + " )  ------ " + String::fromUtf8(e.what()));
                esuate.Add(nr);
            }
            qlvdata::TraceSQL("END -----   ( " + IntToStr(i) + " )  ------");
        }
        // Deleted after it was read and written again just when something failed, so the file
        // holds the failures of the latest run and is gone after a run without errors.
        DeleteFile(fisier);
        if (esuate.Count() > 0)
        {
            esuate.SaveToFile(fisier);
            for (int i = 0; i < esuate.Count(); ++i)
                qlvdata::TraceSQL("SQL " + esuate[i]);
        }
    }
    catch (...)
    {
        elibereaza();
        throw;
    }
    elibereaza();
}

// ---- links from a spreadsheet ----

namespace
{
// The first sheet as a dataset: RowIndex and one text column per sheet column, "Col_" and its number.
std::unique_ptr<TMemTable> PrimaFoaie(const String &Fisier)
{
    const std::vector<platform::SpreadsheetSheet> foi = platform::ReadSpreadsheet(Fisier);
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("RowIndex", ftInteger, 0);
    // A workbook without sheets gives a table with RowIndex alone and no rows; StructuraOK then
    // refuses it because the named columns are not there.
    const int coloane = foi.empty() ? 0 : foi.front().Columns;
    for (int i = 1; i <= coloane; ++i)
        t->FieldDefs().Add("Col_" + IntToStr(i), ftString, 255);
    t->CreateDataSet();
    if (foi.empty())
        return t;
    int rand = 0;
    for (const std::vector<String> &r : foi.front().Rows)
    {
        // Values go in the order of the field definitions, with the row number first, counting
        // from 1. The third row with cells "17" and "250" becomes 3, "17", "250", so Col_1 holds
        // "17".
        std::vector<Variant> v{Variant(++rand)};
        for (const String &c : r)
            v.push_back(Variant(c));
        t->AppendRecord(v);
    }
    return t;
}
} // namespace

// Reads from the configuration which sheet columns hold the invoice number, the date and the
// amount, and fills Coloane in that order: Col_NrFactura = 3 gives "Col_3" in Coloane[0]. Column
// numbers start at 1. A false answer means the user has already been told why.
bool TEObligPIF::StructuraOK(const String &Ini, TMemTable *Foaie, String Coloane[3])
{
    TMemIniFile ini(Ini);
    const char *const chei[3] = {"Col_NrFactura", "Col_DataFactura", "Col_SumaPlatita"};
    for (int i = 0; i < 3; ++i)
    {
        const int nr = ini.ReadInteger("InfoGeneral", chei[i], -1);
        // The default -1 marks a key that is missing.
        if (nr == -1)
        {
            MultiLangMsgDlg(MlFormat("Fisierul de configurari ##%s ## nu contine elemente de identificare a coloanelor "
                                     "din fisierul XLS",
                                     {Ini}),
                            String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
            return false;
        }
        Coloane[i] = "Col_" + IntToStr(nr);
    }
    // All three columns must exist in the sheet, the date included, although the import itself
    // reads just the number and the amount.
    for (int i = 0; i < 3; ++i)
        if (!Foaie->FindField(Coloane[i]))
        {
            MultiLangMsgDlg("Fisierul selectat nu respecta structura asteptata", "Eroare", mtError, taCenter, {mbOK},
                            mbOK, 0);
            return false;
        }
    return true;
}

// Takes over amounts from a sheet of paid invoices. It needs the configuration file beside the
// program, lets the user choose the sheet, checks its structure and then passes each usable row to
// DoMakeObligLink.
void TEObligPIF::Make_Legatura_din_XLS()
{
    const String ini = IncludeTrailingPathDelimiter(ExtractFilePath(ParamStr(0))) + "PrelObligLink.ini";
    if (!FileExists(ini))
    {
        Eroare(MlFormat("Nu gasesc fisierul de configurare import ##%s", {ini}));
        return;
    }
    String fisier = IncludeTrailingPathDelimiter(KConst ? KConst->AsString("DirPrelObligLink") : String());
    if (!Open_FileName("Fisiere excel|*.xls;*.xlsx", fisier))
        return;
    std::unique_ptr<TMemTable> foaie;
    String coloane[3];
    bool bun = false;
    // An unreadable file is traced and leaves bun false, so it ends in the same message as a sheet
    // with the wrong structure.
    try
    {
        foaie = PrimaFoaie(fisier);
        bun = StructuraOK(ini, foaie.get(), coloane);
    }
    catch (const platform::ESpreadsheetError &e)
    {
        qlvdata::TraceMsg("Spreadsheet:", e.Message());
    }
    if (!bun)
    {
        Eroare("Nu pot deschide fisierul EXCEL");
        return;
    }
    InitProgress(nullptr, nullptr, nullptr, "Citesc fisier excel", false);
    try
    {
        SetProgressMsg("?", 0, foaie->RecordCount(), " ");
        TField *nrFactura = foaie->FieldByName(coloane[0]);
        TField *suma = foaie->FieldByName(coloane[2]);
        for (foaie->First(); !foaie->Eof(); foaie->Next())
        {
            const String nr = StringReplace(nrFactura->AsString(), "?", "", {rfReplaceAll});
            double valoare = 0;
            // Points become the decimal separator of the session before the conversion: with a
            // comma in use, "250.75" is read as 250,75. Text that is still no number counts as 0,
            // and the row is then passed over.
            if (!TryStrToFloat(
                    StringReplace(suma->AsString(), ".", String(FormatSettings().DecimalSeparator), {rfReplaceAll}),
                    valoare, FormatSettings()))
                valoare = 0;
            // The order of the conditions matters, since DoMakeObligLink changes the list and may
            // run just for a numeric invoice number with an amount. Heading rows drop out here. An
            // invoice that is not found gives a warning and the import goes on.
            if (IsNumeric(nr) && valoare != 0 && !DoMakeObligLink(nr, valoare))
                MultiLangMsgDlg("``Factura negasita in baza e date : " + nr, String(), mtWarning, taCenter, {mbOK},
                                mbOK, 0);
        }
    }
    catch (...)
    {
        // The progress window is closed on the failing path as well, before the error goes on.
        CloseProgress();
        throw;
    }
    CloseProgress();
}

// Spreads the amount over the rows with this document number, in the natural order of the list,
// until it is used up. The answer tells whether the number was found, not whether the whole amount
// found a place.
bool TEObligPIF::DoMakeObligLink(const String &NrFactura, double Suma)
{
    const String index = ViewObligPIF->IndexName();
    // Editing the taken amount could move a row under an index that depends on it, so the walk
    // runs without one; restaureaza brings the index and the controls back on both ways out.
    ViewObligPIF->SetIndexName(String());
    ViewObligPIF->DisableControls();
    bool gasit = false;
    auto restaureaza = [&]
    {
        ViewObligPIF->SetIndexName(index);
        ViewObligPIF->EnableControls();
    };
    try
    {
        const int64_t nr = StrToInt64Def(NrFactura, 0);
        double ramas = Suma;
        ViewObligPIF->First();
        // With the controls disabled the engine cannot count on the data source to report a move,
        // so it is told by hand here and after each step.
        PrelObj->PreluatRecordChanged(DSObligPIF);
        while (!ViewObligPIF->Eof() && ramas > 0)
        {
            // Numbers are compared as integers, so "00123" matches 123. Text that is no number
            // reads as 0.
            if (StrToInt64Def(ViewObligPIF->FieldByName("NrDoc")->AsString(), 0) == nr)
            {
                TField *p = ViewObligPIF->Fields(7);
                const double inainte = p->AsFloat();
                ViewObligPIF->Edit();
                // Offers the row everything that is left, on top of what it already had; the
                // engine may then reduce it.
                p->SetAsFloat(inainte + ramas);
                ViewObligPIF->Post();
                PrelObj->PreluatChanged(DSObligPIF);
                // Counts what the row really kept. If 150 is offered to a row that had 0 and the
                // engine cuts it to 100, then 50 goes on to the next row with the same number.
                ramas -= p->AsFloat() - inainte;
                gasit = true;
            }
            ViewObligPIF->Next();
            PrelObj->PreluatRecordChanged(DSObligPIF);
        }
    }
    catch (...)
    {
        restaureaza();
        throw;
    }
    restaureaza();
    return gasit;
}
