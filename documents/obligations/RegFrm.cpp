// The currency regularisation window.
#include "documents/obligations/RegFrm.h"

#include "accounting/notes/NRegDB.h"
#include "accounting/notes/crglBase.h"

#include "crm/NMesajeDB.h"
#include "documents/QlvDBDocObj.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/DBNBankCont.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NBankContFrm.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NClasePartFrm.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "session/NConstDB.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <functional>

#include <memory>

namespace
{
// Builds the regularisation window in code and runs its commands against the module RegDB, whose
// Tag selects the server package and the grid shown. An edit of the header passes through
// BaseDSDataChange, which refuses a currency already used in the working month and switches the
// buttons to editing. Generation clears the filters, sends date, currency and rate to the server,
// runs the type's package and reopens the lines. The navigator's two callbacks clear the filters
// before an operation, then refresh the status and the buttons after it. The free functions at the
// end hold no state of their own and take the owner, the data and the controls as arguments.
constexpr int colBank = 4, colMoneda = 5, colCurs = 6, colProvizion = 10;

// The server package that generates the lines of a type. A type other than these three gives an
// empty name.
String Pachet(int32_t Tip)
{
    switch (Tip)
    {
    case 45: return "PKG_REGTREZOR";
    case 46: return "PKG_REGPART";
    case 47: return "PKG_REGPERS";
    default: return String();
    }
}

// The server calls of this file take the date as text, so a day number goes out as day.month.year:
// 45292 becomes "01.01.2024".
String DataText(double Zi)
{
    return FormatDateTime("dd.mm.yyyy", TDateTime(Zi));
}

// A missing field and a null one both read as 0, so the rest of the file can test one value for
// "nothing chosen".
int64_t Cod(TField *f)
{
    return !f || f->IsNull() ? 0 : f->AsLargeInt();
}
} // namespace

// The order of construction matters: the data connections come before the lookups, which are
// handed the pointers, and the panels before the controls placed on them. A null RegDB is
// tolerated, the data sources then having no dataset.
TRegForm::TRegForm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("RegForm");
    CreateTitleBar();
    SetCaption("Regularizare");
    SetClientSize(900, 560);
    GetSubunitateDoc(0, false);
    BaseDS = MainSource();
    BaseDS->SetDataSet(RegDB ? RegDB->Reg : nullptr);
    // The handler captures the window, so the destructor has to take it off again.
    BaseDS->OnDataChange = [this](TObject *, TField *f) { BaseDSDataChange(f); };

    auto panou = [this](TWinControl *p, const char *Nume, TAlign a, int H) { return RegPanou(this, p, Nume, a, H); };
    auto camp = [this](TWinControl *p, const char *Nume, const char *Titlu, const char *Field, int L, int T, int W)
    { return RegCamp(this, BaseDS, p, Nume, Titlu, Field, L, T, W); };
    auto buton = [this](TWinControl *p, const char *Nume, const char *Text, const char *Hint, int L, int T, int W)
    { return RegButon(this, p, Nume, Text, Hint, L, T, W); };
    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };

    // ---- the data connections: each module is allocated when its lookup first connects
    RegConexiuni(this, RegBankDC, RegMonedaDC, DCSubunit, DCCentreCost, DCAnaliza, DCAnalizaNod, DCConst, false);
    RegBankContDC = new TCardLookup<TDBNBankCont>(
        this, "RegBankContDC", DBNBankCont, &TDBNBankCont::Make, principala,
        [](TDBNBankCont *m) { return m->ViewMicConturiBanka; },
        [](TComponent *o) -> TComponent * { return new TFrmBankCont(o); });
    auto gestiuni = [](TDBGest *m) { return m->ViewMic; };
    DCGest = new TCardLookup<TDBGest>(this, "DCGest", DBGest, &TDBGest::Make, principala, gestiuni,
                                      [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    // Shares the module DBGest with DCGest; the two differ in the view they offer.
    DCAllGest = new TCardLookup<TDBGest>(
        this, "DCAllGest", DBGest, &TDBGest::Make, principala, [](TDBGest *m) { return m->ViewMicAllGest; },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });

    // ---- the header
    PAntet = panou(this, "PAntet", alTop, 132);
    PNrData = new TPanel(this);
    PNrData->SetName("PNrData");
    PNrData->SetParent(PAntet);
    PNrData->SetBounds(330, 4, 240, 44);
    // A VCL panel takes its name as its caption when it is named, so the caption is emptied after
    // SetName, not before.
    PNrData->SetCaption(String());
    RegNumar = camp(PNrData, "RegNumar", "Numar", "NRDOC", 4, 2, 110);
    RegData = camp(PNrData, "RegData", "Data", "DATADOC", 124, 2, 110);
    PStare = new TPanel(this);
    PStare->SetName("PStare");
    PStare->SetParent(PAntet);
    PStare->SetBounds(4, 4, 326, 44);
    PStare->SetCaption(String());
    CreeazaControaleStare(this, PStare, 2, 10, String(), 84, PRedCross, POpBloc, BArhiva, LArhiva, BExpert, LExpert,
                          BAsoc);
    // A null Field leaves the lookup without a data source: what is picked in it is not written to
    // the document.
    auto lookup = [this](TWinControl *p, const char *Nume, const char *Titlu, const char *Field,
                         TQlvDBDataConnection *DC, const char *Cheie, const char *Afisare, int L, int T, int W)
    { return CardLookupButton(this, p, Field ? BaseDS : nullptr, Nume, Titlu, Field, DC, Cheie, Afisare, L, T, W); };
    BMoneda = lookup(PAntet, "BMoneda", "Moneda", "CODMONEDA", RegMonedaDC, "CODMONEDA", "DEN_MONEDA", 8, 52, 200);
    RegCurs = camp(PAntet, "RegCurs", "Curs", "CURS", 214, 48, 90);
    RegCursIFRS = camp(PAntet, "RegCursIFRS", "Curs IFRS", "CURS_IFRS", 310, 48, 90);
    RegBancaLU = lookup(PAntet, "RegBancaLU", "Banca", "CODBANK", RegBankDC, "CODBANK", "SIMBOL", 406, 52, 150);
    BAnaliza =
        lookup(PAntet, "BAnaliza", "Analiza", "CODANALIZA", DCAnaliza, "CODANALIZA", "DEN_ANALIZA", 562, 52, 160);
    BCentruCost =
        lookup(PAntet, "BCentruCost", "Centru de cost", "CODCENTRU", DCCentreCost, "CODCENTRU", "SIMBOL", 728, 52, 164);
    BAnalizaNod =
        lookup(PAntet, "BAnalizaNod", "Nod", "CODANALIZANOD", DCAnalizaNod, "CODANALIZANOD", "DENUMIRE", 562, 84, 160);
    // Bound to no field of the header: its key is just the argument of the filter on the partner
    // lines.
    BSubunit = lookup(PAntet, "BSubunit", "Filtrare subunitate pentru analiza", nullptr, DCSubunit, "CODSUBUNIT",
                      "DEN_SUBUNIT", 8, 84, 300);
    BSubunit->OnComeback = [this](TObject *) { BSubunitComeback(BSubunit->KeyValue()); };
    RegObs = camp(PAntet, "RegObs", "", "OBS", 314, 88, 242);
    // The cast is unchecked and holds because RegConexiuni creates the bank connection as exactly
    // this type; change both together. The search hook is set from the callback after connecting,
    // when Props() can be asked for the view's properties.
    static_cast<TCardLookup<TDBNBanci> *>(RegBankDC)->DupaConectare = [this](TDataSet *)
    {
        if (TQlvDBDataViewProps *p = RegBankDC->Props())
            p->BeforeShowSearch = [this](TObject *, TDataSet *d) { BeforeShowBanci(d); };
    };
    BCurs = buton(PAntet, "BCurs", "Curs", "Preluare#automata#curs", 728, 84, 80);

    // ---- the lines: one grid per type, only the type's shown, one filter row
    PJos = panou(this, "PJos", alBottom, 64);
    // Aligned to the client area, so it takes what the top and bottom panels leave.
    PLinii = panou(this, "PLinii", alClient, 0);
    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(PLinii);
    GFilter->SetAlign(alTop);
    GFilter->SetHeight(24);
    GFilter->SetRowCount(1);
    GFilter->SetFixedRows(0);
    GFilter->SetFixedCols(1);
    // Makes one data source and one hidden grid over it, and hands the source back through DS. All
    // three grids occupy the same place; RegFormShow makes the one of the document's type visible.
    auto grila = [this](const char *Nume, TDataSource *&DS, TDataSet *Linii,
                        std::initializer_list<std::pair<const char *, const char *>> Coloane)
    {
        DS = new TDataSource(this);
        DS->SetDataSet(Linii);
        auto *g = new TQlvDBGrid(this);
        g->SetName(Nume);
        g->SetParent(PLinii);
        g->SetBounds(0, 24, 884, 300);
        g->SetVisible(false);
        // the columns before the source, so that the grid makes none of its own
        for (const auto &[camp, titlu] : Coloane)
            AdaugaColoana(g, camp, titlu, String(camp) == "AUTONUMBERING" ? 40 : 110);
        g->SetDataSource(DS);
        return g;
    };
    Reg1Grid = grila("Reg1Grid", Reg1DS, RegDB ? RegDB->Reg1 : nullptr,
                     {{"AUTONUMBERING", "Nr."}, {"DenPart", "Partener"}, {"SimbolCont", "Cont"}, {"Document", "Document"},
                      {"SoldDoc", "Sold valuta"}, {"SoldDocVal", "Sold Lei"}, {"SoldDocReg", "Sold Reg."},
                      {"Diferenta", "Diferenta"}});
    RegTrezor1Grid = grila("RegTrezor1Grid", RegTrezor1DS, RegDB ? RegDB->RegTrezor1 : nullptr,
                           {{"AUTONUMBERING", "Nr."}, {"DenBank", "Banca"}, {"Den_Cont", "Cont banca"},
                            {"SoldDoc", "Sold valuta"}, {"SoldDocVal", "Sold Lei"}, {"SoldDocReg", "Sold Reg."},
                            {"Diferenta", "Diferenta"}});
    RegPers1Grid = grila("RegPers1Grid", RegPers1DS, RegDB ? RegDB->RegPers1 : nullptr,
                         {{"AUTONUMBERING", "Nr."}, {"Den_Pers", "Persoana"}, {"Den_Cont", "Cont"},
                          {"SoldDoc", "Sold valuta"}, {"SoldDocVal", "Sold Lei"}, {"SoldDocReg", "Sold Reg."},
                          {"Diferenta", "Diferenta"}});
    // The marking of changed lines belongs to the partner grid; the other two get no drawing
    // handler.
    Reg1Grid->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t Stare, bool &)
    { Reg1GridDrawACell(c, Stare); };

    // ---- the commands
    GenerareReg = buton(PJos, "GenerareReg", "&Generare inregistrari", "", 8, 16, 170);
    BJurnal = buton(PJos, "BJurnal", "Jurnal", "Jurnal", 184, 16, 90);
    BMaketa = buton(PJos, "BMaketa", "", "Constante, mesagerie, tabele", 280, 16, 40);
    GenerareReg->OnClick = [this](TObject *) { GenerareRegClick(); };
    BCurs->OnClick = [this](TObject *) { BCursClick(); };
    BJurnal->OnClick = [this](TObject *) { BJurnalClick(); };
    BMaketa->OnClick = [this](TObject *) { BMaketaClick(); };
    PopupMaketa = RegMeniuLegaturi(this, "Constante  Quelvar", Constante1, Mesagerie1, abeleQuelvar1,
                                   [this] { Constante1Click(); }, [this] { Mesagerie1Click(); },
                                   [this] { abeleQuelvar1Click(); });
    NavReg = RegNavigator(this, PJos, BaseDS, [this](TQlvDBNavigatorOperation op) { NavRegBeforeOperation(op); },
                          [this](TQlvDBNavigatorOperation op) { NavRegAfterOperation(op); });

    // The caption set at the top is a fallback: for a known type the title comes from the module's
    // view.
    if (RegDB)
    {
        TQlvDBDataViewInfo *v = nullptr;
        switch (RegDB->Tag())
        {
        case 45: v = RegDB->ViewRegBank; break;
        case 46: v = RegDB->ViewRegPart; break;
        case 47: v = RegDB->ViewRegPers; break;
        default: break;
        }
        if (v)
            SetCaption(v->Caption());
    }
    OnResize = [this](TObject *) { QlvDBEditFormResize(); };
    // Starts as if an edit had just been cancelled: generation and automatic rate off, journal on.
    UpdateRegButtons(nopCancel);
}

// The data source can still report changes while the window is torn down, and the handler would
// then work on a half-destroyed window.
TRegForm::~TRegForm()
{
    BaseDS->OnDataChange = nullptr;
}

// Null without a module or for an unknown type, so each caller tests the result before using it.
TQlvDBGrid *TRegForm::GridTip() const
{
    switch (RegDB ? RegDB->Tag() : 0)
    {
    case 45: return RegTrezor1Grid;
    case 46: return Reg1Grid;
    case 47: return RegPers1Grid;
    default: return nullptr;
    }
}

void TRegForm::DoShow()
{
    TQlvDBEditForm::DoShow();
    RegFormShow();
}

// Runs at each showing, after the base class has done its part. It picks the grid, fills in the
// texts of the lookups and shows the status of the document.
void TRegForm::RegFormShow()
{
    TQlvDBGrid *tip = GridTip();
    // The one filter row serves all three grids, so the hidden ones let go of it before the
    // visible one takes it.
    for (TQlvDBGrid *g : {Reg1Grid, RegTrezor1Grid, RegPers1Grid})
    {
        g->SetVisible(g == tip);
        if (g != tip)
            g->SetFilterGrid(nullptr);
    }
    if (tip)
    {
        tip->SetAlign(alClient);
        tip->SetFilterGrid(GFilter);
        // The window's name and the type identify the configuration, for example "RegForm" with
        // "46", so the types are kept apart.
        tip->InitConfig(Name(), IntToStr(RegDB->Tag()), "?");
    }
    // the header's lookups show their texts from the start
    for (TQlvDBLookup *b : {BMoneda, RegBancaLU, BAnaliza, BCentruCost, BAnalizaNod})
        if (auto *dc = dynamic_cast<TQlvDBDataConnection *>(b->LookupSource()); dc && dc->EnsureConnected())
            b->UpdateText();
    // The document is identified to DocStatus by the first field of the header, with 0 for a null
    // one. The header must be open for that field to be read.
    if (RegDB && RegDB->DocStatus && RegDB->Reg->Active())
        RegDB->DocStatus->InitControls(this, BArhiva, BExpert, LArhiva, LExpert, nullptr, nullptr, nullptr, POpBloc,
                                       PRedCross, 1, Cod(RegDB->Reg->Fields(0)), BAsoc);
}

// Keeps the number and date panel centred and the status panel against its left edge. With a
// header 900 wide, (900 - 240) / 2 gives 330 and 330 - 326 gives 4, the positions set in the
// constructor. Neither goes below 0 in a narrow window.
void TRegForm::QlvDBEditFormResize()
{
    if (TQlvDBGrid *g = GridTip())
        g->ExpandToGridWidth();
    PNrData->SetLeft(std::max(0, (PAntet->Width() - PNrData->Width()) / 2));
    PStare->SetLeft(std::max(0, PNrData->Left() - PStare->Width()));
}

void TRegForm::Reg1GridDrawACell(TCanvas *Canvas, uint32_t State)
{
    RegColoreazaModificat(RegDB ? RegDB->Reg1 : nullptr, Canvas, State);
}

// Sends date, currency and rate to the server ahead of a generation, whose own call carries no
// arguments. RegDB is used without a test, so the caller must have made sure of it.
void TRegForm::SetParamsReg()
{
    TDataSet *h = RegDB->Reg;
    qlvtools::CallProc("PKG_REG.SetParamsReg", {DataText(h->FieldByName("DATADOC")->AsFloat()),
                                                Cod(h->Fields(colMoneda)), h->Fields(colCurs)->AsFloat()});
}

// A change without a field concerns the whole record, such as moving to another document, and is
// not an edit by the user. FSkipChange silences the window's own write below.
void TRegForm::BaseDSDataChange(TField *Field)
{
    if (!Field || FSkipChange || !RegDB)
        return;
    TDataSet *h = RegDB->Reg;
    // The col constants are positions in the field list of Reg, so adding or reordering fields
    // there means changing the constants too.
    const int col = Field->Index();
    if (col == colMoneda && Cod(Field) != 0)
    {
        // The check is made for the working month of the session, not for the month of the
        // document date.
        const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
        const Variant n = qlvtools::CallFunc("PKG_REG.GetNumRegsPerMonth",
                                             {int64_t(RegDB->Tag()), int64_t(l.Luna), int64_t(l.An), Cod(Field),
                                              Cod(h->Fields(0))});
        if (qlvtools::AsInt0(n) > 0)
        {
            MultiLangMsgDlg("Moneda a fost deja folosita intr-o regularizare in aceasta luna!#Selectati alta moneda!",
                            "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
            // Without the flag, writing the 0 would come back here as a currency change, marking
            // the document modified and switching the buttons to editing.
            FSkipChange = true;
            Field->SetAsInteger(0);
            FSkipChange = false;
            // Abort raises the silent exception, so the refused change goes no further and nothing
            // below runs. The currency stays 0, which GenerareRegClick later reports as missing.
            Abort();
        }
    }
    if (col == colBank || col == colProvizion)
        SetParamsReg();
    // The existing lines were computed with the old currency or rate, so the document counts as
    // modified until a generation succeeds.
    if (col == colMoneda || col == colCurs)
    {
        RegDB->IsModified = true;
        UpdateRegButtons(nopEdit);
    }
}

// Clears the filter row of the visible grid, the subunit lookup and the filter on the partner
// lines. It runs before a generation and before each navigator operation, so that neither works on
// a part of the lines.
void TRegForm::CancelFilters()
{
    if (TQlvDBGrid *g = GridTip())
        if (g->FilterRow() && g->DataSource() && g->DataSource()->DataSet() && g->DataSource()->DataSet()->Active())
            g->CalcelAllFilters();
    // Key and text are tested separately because either may be left without the other; the control
    // is repainted when there was something to clear.
    if (BSubunit->KeyValue() != 0 || !BSubunit->Text().isEmpty())
    {
        BSubunit->SetKeyValue(0);
        BSubunit->SetText(String());
        BSubunit->Invalidate();
    }
    if (RegDB && RegDB->Reg1->Active())
    {
        RegDB->Reg1->SetFiltered(false);
        RegDB->Reg1->SetFilter(String());
    }
}

// Collects what is missing into one "#"-separated message, so the user sees both gaps at once.
// With nothing missing it runs the server part and reloads the lines of the visible grid.
void TRegForm::GenerareRegClick()
{
    CancelFilters();
    TDataSet *h = RegDB->Reg;
    String erori;
    if (Cod(h->Fields(colMoneda)) == 0)
        erori += "Alege moneda.#";
    // a rate of 0 is a rate; only an empty one is missing
    if (h->Fields(colCurs)->IsNull())
        erori += "Introdu curs.#";
    TQlvDBGrid *g = GridTip();
    if (!RegGenereaza(
            erori,
            [this]
            {
                // The parameters go first because GenerareReg receives nothing itself. For type 46
                // the procedure called is "PKG_REGPART.GenerareReg".
                SetParamsReg();
                qlvtools::CallProc(Pachet(int32_t(RegDB->Tag())) + ".GenerareReg", {});
            },
            g ? g->DataSource()->DataSet() : nullptr))
        return;
    // Reached after a completed generation: a missing value returns earlier and a server error
    // leaves by exception, so in both cases the modified mark stays as it was.
    RegDB->IsModified = false;
}

double TRegForm::TryToGetCurs()
{
    TDataSet *h = RegDB->Reg;
    // A document dated 31.01.2024 asks for the rate of 01.02.2024.
    const Variant r = qlvtools::CallFunc("PKG_REG.GetCursBanca", {DataText(h->FieldByName("DATADOC")->AsFloat() + 1),
                                                                  Cod(h->Fields(colBank)), Cod(h->Fields(colMoneda))});
    if (r.IsNull() || r.IsEmpty())
        return -1;
    // a currency amount: four decimals
    const double v = r.AsFloat();
    // The cast cuts towards zero, so half a unit is added away from zero first to round. For
    // 4.97658: 49765.8 + 0.5 = 49766.3, cut to 49766, gives 4.9766. For a negative value the half
    // is subtracted.
    return double(int64_t(v * 10000 + (v >= 0 ? 0.5 : -0.5))) / 10000;
}

// With no rate found, the one already entered is left alone. Writing the field fires
// BaseDSDataChange, which marks the document modified just as typing the rate would.
void TRegForm::BCursClick()
{
    const double c = TryToGetCurs();
    if (c != -1)
        RegDB->Reg->Fields(colCurs)->SetAsFloat(c);
}

void TRegForm::BJurnalClick()
{
    RegArataJurnal(RegDB, RegDB->JurnTool, this);
}

// Generation and the automatic rate work while the document is being edited, the journal while it
// is not. Any operation other than append and edit counts as leaving the edit, and the module's
// IsInEdit follows the same rule.
void TRegForm::UpdateRegButtons(TQlvDBNavigatorOperation Op)
{
    const bool editare = Op == nopAppend || Op == nopEdit;
    if (RegDB)
        RegDB->IsInEdit = editare;
    GenerareReg->SetEnabled(editare);
    BCurs->SetEnabled(editare);
    BJurnal->SetEnabled(!editare);
}

void TRegForm::NavRegBeforeOperation(TQlvDBNavigatorOperation Op)
{
    CancelFilters();
    CurrentOperation = Op;
}

// Append, next and previous put another document in the window, so its status has to be shown
// anew.
void TRegForm::NavRegAfterOperation(TQlvDBNavigatorOperation Op)
{
    if ((Op == nopAppend || Op == nopNext || Op == nopPrev) && RegDB && RegDB->DocStatus && RegDB->Reg->Active())
        RegDB->DocStatus->ReflectActualState(1, Cod(RegDB->Reg->Fields(0)));
    // a save the module refused leaves the document in edit: only a finished one is recorded
    if (Op == nopPost && RegDB && RegDB->Reg->State() == dsBrowse)
        NavRegBSaveClick();
    UpdateRegButtons(Op);
}

// Records the save under the type's monitoring code; a type without a code is not recorded. The
// text is the working month's name and year, not the document's date.
void TRegForm::NavRegBSaveClick()
{
    const String cod = TRegDB::CodMonitor(int32_t(RegDB->Tag()));
    if (cod.isEmpty())
        return;
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // The bounds test guards the table of month names, read here with the months numbered 1 to 12.
    // Outside them the name is left empty and the year still goes into the text.
    const String luna = l.Luna >= 1 && l.Luna <= 12 ? ctTabLuni[l.Luna] : String();
    DoMonitor(cod, luna + " " + IntToStr(l.An), 0);
}

void TRegForm::BSubunitComeback(int64_t CodSubunit)
{
    RegFiltruSubunitate(RegDB ? RegDB->Reg1 : nullptr, BSubunit, CodSubunit);
}

void PozitioneazaBancaCursTrezor(TDataSet *Banci)
{
    if (!Banci || !Banci->Active())
        return;
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const int64_t banca = qlvtools::AsInt0(Variant(GetValConstanta("BancaCursTrezor", l.An, l.Luna)));
    // 0 means that the constant names no bank for the working month, and the search then opens
    // where it stood.
    if (banca != 0)
        Banci->Locate("CODBANK", Variant(banca), {});
}

// The list needs an open connection and its properties; lacking either, nothing is shown.
// CreateSearch must come before ShowSearch, which displays what it made.
void ArataConstanteLa(TQlvDBDataConnection *DCConst, TControl *Ancora)
{
    if (!DCConst->EnsureConnected())
        return;
    TQlvDBDataViewProps *p = DCConst->Props();
    if (!p)
        return;
    p->CreateSearch();
    QChar key(13);
    p->ShowSearch(key, Ancora, 0, 0, 0);
}

void TRegForm::BeforeShowBanci(TDataSet *Banci)
{
    PozitioneazaBancaCursTrezor(Banci);
}

void TRegForm::BMaketaClick()
{
    // Popup expects screen coordinates, so the lower left corner of the button is converted first
    // and the menu opens just beneath it.
    const TPoint p = BMaketa->ClientToScreen(TPoint(0, BMaketa->Height()));
    PopupMaketa->Popup(p.X, p.Y);
}

void TRegForm::Constante1Click()
{
    ArataConstanteLa(DCConst, BMaketa);
}

void TRegForm::Mesagerie1Click()
{
    AddMesajOracle(Qlv32_MainSQLConnection, false, String(), String());
}

void TRegForm::abeleQuelvar1Click()
{
    RegArataTabele(this, RegDB);
}

// ---- the pieces both regularisation windows share

TPanel *RegPanou(TComponent *Owner, TWinControl *Parent, const char *Nume, TAlign Align, int H)
{
    auto *x = new TPanel(Owner);
    x->SetName(Nume);
    x->SetParent(Parent);
    x->SetAlign(Align);
    x->SetHeight(H);
    // Emptied after SetName for the same reason as in the constructor: the panel would otherwise
    // show its name.
    x->SetCaption(String());
    return x;
}

// T is the top of the label; the edit sits 17 lower whether or not there is a label. RegCurs with
// T = 48 gets its edit at 65, and RegObs, whose title is empty, at 105. Titlu may be empty but not
// null, as its first character is read.
TQlvDBActiveEdit *RegCamp(TComponent *Owner, TDataSource *DS, TWinControl *Parent, const char *Nume,
                          const char *Titlu, const char *Field, int L, int T, int W)
{
    if (*Titlu)
    {
        auto *l = new TLabel(Owner);
        // Component names must be unique within an owner, so the label takes the field's name
        // behind an "L", for example "LRegCurs".
        l->SetName(String("L") + Nume);
        l->SetParent(Parent);
        l->SetCaption(Titlu);
        l->SetBounds(L, T, W, 16);
    }
    auto *e = new TQlvDBActiveEdit(Owner);
    e->SetName(Nume);
    e->SetParent(Parent);
    e->SetBounds(L, T + 17, W, 22);
    e->SetDataSource(DS);
    e->SetDataField(Field);
    return e;
}

TQlvGlassButton *RegButon(TComponent *Owner, TWinControl *Parent, const char *Nume, const char *Text,
                          const char *Hint, int L, int T, int W)
{
    auto *b = new TQlvGlassButton(Owner);
    b->SetName(Nume);
    b->SetParent(Parent);
    b->SetBounds(L, T, W, 30);
    b->SetCaption(Text);
    b->SetHint(Hint);
    b->Kind = mkCustom;
    return b;
}

// The three reference arguments receive the items that have actions. The names are fixed, so one
// owner can hold one such menu.
TPopupMenu *RegMeniuLegaturi(TComponent *Owner, const char *CaptionConstante, TMenuItem *&Constante,
                             TMenuItem *&Mesagerie, TMenuItem *&Tabele, std::function<void()> LaConstante,
                             std::function<void()> LaMesagerie, std::function<void()> LaTabele)
{
    auto *popup = new TPopupMenu(Owner);
    popup->SetName("PopupMaketa");
    auto articol = [Owner, popup](const char *Nume, const char *Text, std::function<void()> Actiune)
    {
        auto *m = new TMenuItem(Owner);
        m->SetName(Nume);
        m->SetCaption(Text);
        // An item without an action gets no handler; this serves the separators, which a menu
        // draws for the caption "-".
        if (Actiune)
            m->OnClick = [a = std::move(Actiune)](TObject *) { a(); };
        popup->Items()->Add(m);
        return m;
    };
    Constante = articol("Constante1", CaptionConstante, std::move(LaConstante));
    articol("N1", "-", {});
    Mesagerie = articol("Mesagerie1", "Mesagerie", std::move(LaMesagerie));
    articol("N2", "-", {});
    Tabele = articol("abeleQuelvar1", "Tabele Quelvar", std::move(LaTabele));
    return popup;
}

// Both callbacks are called without a test, so neither may be empty. The sender is dropped and
// just the operation is passed on.
TQlvDBDefNavigatorToolbar *RegNavigator(TComponent *Owner, TWinControl *Parent, TDataSource *DS,
                                        std::function<void(TQlvDBNavigatorOperation)> Inainte,
                                        std::function<void(TQlvDBNavigatorOperation)> Dupa)
{
    auto *n = new TQlvDBDefNavigatorToolbar(Owner);
    n->SetName("NavReg");
    n->SetParent(Parent);
    n->SetBounds(540, 2, 350, 58);
    n->SetNavigateOptions({noEdit, noNavigate, noInsert});
    n->SetDataSource(DS);
    n->BeforeOperation = [f = std::move(Inainte)](TComponent *, TQlvDBNavigatorOperation op) { f(op); };
    n->AfterOperation = [f = std::move(Dupa)](TComponent *, TQlvDBNavigatorOperation op) { f(op); };
    return n;
}

void RegConexiuni(TComponent *Owner, TQlvDBDataConnection *&Bank, TQlvDBDataConnection *&Moneda,
                  TQlvDBDataConnection *&Subunit, TQlvDBDataConnection *&CentreCost, TQlvDBDataConnection *&Analiza,
                  TQlvDBDataConnection *&AnalizaNod, TQlvDBDataConnection *&Const, bool EditareNod)
{
    // A function rather than a value: the global connection is read when a module needs it, not
    // when the window is built.
    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    auto formAnaliza = [](TComponent *o) -> TComponent * { return new TFrmAnaliza(o); };
    Bank = new TCardLookup<TDBNBanci>(
        Owner, "RegBankDC", DBNBanci, &TDBNBanci::Make, principala, [](TDBNBanci *m) { return m->ViewMicBanci; },
        [](TComponent *o) -> TComponent * { return new TFrmNBanci(o); });
    Moneda = new TCardLookup<TDBMonede>(
        Owner, "RegMonedaDC", DBMonede, &TDBMonede::Make, principala, [](TDBMonede *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmMonede(o); });
    // the subunits share the management units module's connection
    Subunit = new TCardLookup<TDBSubunit>(
        Owner, "DCSubunit", DBSubunit, &TDBSubunit::Make,
        [principala] { return DBGest && DBGest->SQLConnection() ? DBGest->SQLConnection() : principala(); },
        [](TDBSubunit *m) { return m->ViewMic; });
    CentreCost = new TCardLookup<TCentreCostDB>(
        Owner, "DCCentreCost", CentreCostDB, &TCentreCostDB::Make, principala,
        [](TCentreCostDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmCentreCost(o); });
    Analiza = new TCardLookup<TAnalizaDB>(Owner, "DCAnaliza", AnalizaDB, &TAnalizaDB::Make, principala,
                                          [](TAnalizaDB *m) { return m->ViewMic; }, formAnaliza);
    auto noduri = [](TAnalizaDB *m) { return m->ViewAnalizaNod; };
    // The nodes come from the same module as the analysis codes, through another view. Without
    // EditareNod no form factory is given, so the lookup has no form of its own to open.
    AnalizaNod = EditareNod ? new TCardLookup<TAnalizaDB>(Owner, "DCAnalizaNod", AnalizaDB, &TAnalizaDB::Make,
                                                          principala, noduri, formAnaliza)
                            : new TCardLookup<TAnalizaDB>(Owner, "DCAnalizaNod", AnalizaDB, &TAnalizaDB::Make,
                                                          principala, noduri);
    auto *c = new TQlvDBDataConnection(Owner);
    c->SetName("DCConst");
    // Not opened by itself: the constants are connected when they are first asked for, as
    // ArataConstanteLa does through EnsureConnected.
    c->AutoConnect = false;
    c->OnConnect = [Owner, c](TObject *) { DocConstConnect(dynamic_cast<TForm *>(Owner), c); };
    Const = c;
}

bool RegGenereaza(const String &Lipsa, const std::function<void()> &Genereaza, TDataSet *Linii)
{
    if (!Lipsa.isEmpty())
    {
        MultiLangMsgDlg(Lipsa, "Formular completat incorect!", mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    const TCursor vechi = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    // Puts the former cursor back on every way out, including a server error thrown by Genereaza,
    // which would otherwise leave the hourglass on.
    struct Refa
    {
        TCursor c;
        ~Refa() { Screen->SetCursor(c); }
    } refa{vechi};
    Genereaza();
    if (Linii)
    {
        // Closing and opening runs the query again, since the server has replaced the lines behind
        // the dataset. Going to the last record forces all of them to be fetched; First then
        // returns to the top.
        Linii->Close();
        Linii->Open();
        Linii->Last();
        Linii->First();
    }
    return true;
}

// Judges the dataset's active record, so it relies on the grid making the drawn row the active
// one. State is a bit mask and gdSelected the number of a bit, hence the shift.
void RegColoreazaModificat(TDataSet *Linii, TCanvas *Canvas, uint32_t State)
{
    if ((State & (1u << gdSelected)) || !Linii || !Linii->Active() || Linii->IsEmpty())
        return;
    // FindField gives null for a dataset without this field, where FieldByName would raise an
    // error in the middle of drawing.
    TField *m = Linii->FindField("MODIFICARI");
    if (!m || m->IsNull() || m->AsInteger() != 1)
        return;
    // TColor holds red in its lowest byte: 4474105 is hexadecimal 4444F9, that is red 249, green
    // 68, blue 68.
    Canvas->Brush()->SetColor(TColor(4474105));
    Canvas->Font()->SetColor(clWhite);
}

void RegFiltruSubunitate(TDataSet *Linii, TQlvDBLookup *BSubunit, int64_t CodSubunit)
{
    if (!Linii || !Linii->Active())
        return;
    // Subunit 12 gives the filter "Subunitatea=12". The text is set before filtering is switched
    // on and removed after it is switched off, so a half-made filter is not applied. A negative
    // code counts as 0.
    if (CodSubunit > 0)
    {
        Linii->SetFilter("Subunitatea=" + IntToStr(CodSubunit));
        Linii->SetFiltered(true);
    }
    else
    {
        BSubunit->SetText(String());
        Linii->SetFiltered(false);
        Linii->SetFilter(String());
    }
}

// JurnTool is a reference to the caller's own pointer, so whoever reads it during ShowJurnal finds
// the posting object there.
void RegArataJurnal(TQlvDBModule *Modul, TToolsRgl *&JurnTool, TQlvTitleForm *Form)
{
    std::unique_ptr<TToolsRgl> motor = std::make_unique<TToolsRgl>(1, Modul, nullptr, nullptr);
    JurnTool = motor.get();
    // Declared after motor, so destroyed before it: the shared pointer is null again by the time
    // the object dies, also when ShowJurnal throws.
    struct Final
    {
        TToolsRgl *&p;
        ~Final() { p = nullptr; }
    } final{JurnTool};
    motor->ShowJurnal(Form, false);
}

void RegArataTabele(TComponent *Owner, TQlvDBModule *Modul)
{
    // The unique_ptr destroys the viewer as soon as the modal loop ends, rather than leaving it to
    // Owner until the window closes.
    std::unique_ptr<TFormViewTables> f(new TFormViewTables(Owner));
    f->InitTables(Modul);
    f->ShowModal();
}
