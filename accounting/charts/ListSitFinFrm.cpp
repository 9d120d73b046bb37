// The statement computation window: layout, the order of one computation, work tables, print copy, hand editing.
#include "accounting/charts/ListSitFinFrm.h"

#include "accounting/charts/SitFinFrm.h"

#include "accounting/charts/SitFinEvaluare.h"
#include "accounting/charts/SitFinValori.h"

#include "lists/ListUtils.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <tuple>

namespace
{
const char *const LuniScurt[] = {"Ian", "Feb", "Mar", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const LuniLungi[] = {"Ianuarie", "Februarie", "Martie",     "Aprilie",   "Mai",       "Iunie",
                                 "Iulie",    "August",    "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};

// Previous-period IFRS types: no per-month form.
bool FaraFormaLunara(int32_t Tip)
{
    // the first three of each family of six, from 9 on
    return Tip >= 9 && Tip <= 32 && (Tip - 9) % 6 < 3;
}

// Column types that carry no monthly amount. Type 2 is stored as an integer, the other two as
// strings; in the per-month layout each such column appears once instead of once a month.
bool EsteTipText(int32_t Tip)
{
    return Tip == 1 || Tip == 2 || Tip == 33;
}

// The Owner frees the button and the Parent shows it, so callers keep a plain pointer and never
// delete it.
TQlvGlassButton *Buton(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption, int L, int T,
                       int W, int H = 30)
{
    auto *b = new TQlvGlassButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, H);
    return b;
}

TPanel *Panou(TComponent *Owner, TWinControl *Parent, const char *Name, TAlign Align, int Size)
{
    auto *p = new TPanel(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetAlign(Align);
    // Size means width for a side panel and height for a top or bottom one; the alignment sets the
    // other dimension.
    if (Align == alLeft || Align == alRight)
        p->SetWidth(Size);
    else
        p->SetHeight(Size);
    // In the VCL a panel takes its name as its caption when the name is set, so the text is
    // cleared after SetName and not before.
    p->SetCaption(String());
    return p;
}

TMemo *Memo(TComponent *Owner, TWinControl *Parent, const char *Name, int L, int W)
{
    auto *m = new TMemo(Owner);
    m->SetName(Name);
    m->SetParent(Parent);
    m->SetBounds(L, 4, W, 52);
    m->SetReadOnly(true);
    return m;
}

// The window's fields rest where they are when the hand-editing switch walks them (a missing NrCol leaves
// Coloane on the column located last).
int32_t TipColoanaCurenta(TQlvDBSQLTable *Coloane)
{
    // Eof and Bof are both true only on an empty set. Zero is then returned, as there is no record
    // to read TIPCOL from.
    return Coloane->Eof() && Coloane->Bof() ? 0 : Coloane->FieldByName("TIPCOL")->AsInteger();
}

// The progress window of the balances, one step a month, closed on every exit.
struct TProgresBalante
{
    // Both ends count, so months 24289 to 24300 give 24300 - 24289 + 1 = 12 steps. The floor of 1
    // keeps the bar valid when the range is empty or reversed.
    TProgresBalante(int64_t Ini, int64_t Fin)
    {
        InitProgress(nullptr, nullptr, nullptr, "Preluare date balante", false);
        SetProgressMsg("Preluare date balante", 0, int(std::max<int64_t>(1, Fin - Ini + 1)), "Preluare date balante");
    }
    ~TProgresBalante() { delete MProgres; }
};

using sitfin::TCursorGuard;
} // namespace

// Splits a month number built as year * 12 + month, with months 1 to 12. January 2024 is 2024 * 12
// + 1 = 24289, which divides back to 2024 with remainder 1.
void TFrmListSitFin::DecodeAnLuna(int64_t AnLuna, int32_t &An, int32_t &Luna)
{
    int64_t an = AnLuna / 12, luna = AnLuna % 12;
    // C++ division truncates toward zero, so a negative number leaves a negative remainder. Moving
    // it up by 12 and the year down by one keeps the month positive.
    if (luna < 0)
    {
        luna += 12;
        --an;
    }
    // December leaves no remainder: 2023 * 12 + 12 = 24288 divides to 2024 and 0, and is put back
    // as month 12 of 2023.
    if (luna == 0)
    {
        luna = 12;
        --an;
    }
    An = int32_t(an);
    Luna = int32_t(luna);
}

// A month outside 1..12 gives an empty string instead of reading past the table.
String TFrmListSitFin::NumeLunaScurt(int32_t Luna)
{
    return Luna >= 1 && Luna <= 12 ? String(LuniScurt[Luna - 1]) : String();
}

// Keeps the parameters, builds the controls, then runs a whole computation, so the window already
// holds its results before it is first shown. An error in the computation leaves through the
// constructor.
TFrmListSitFin::TFrmListSitFin(int32_t aCod, const String &aCaption, double aCursMed, double aCursMax, double aCursMedP,
                               double aCursMaxP, int64_t aAnLunaIni, int64_t aAnLunaFin, int64_t aAnLunaIniP,
                               int64_t aAnLunaFinP, bool aIFRS, uint8_t aPlanConturi)
    : TQlvDBEditForm(Application)
{
    // Default handlers. OnListeaza is tested before use in bListareClick, so it may be emptied;
    // the print copy is then made and dropped without being listed.
    OnEditeazaDefinitia = [this](int32_t Cod, bool IFRS) { EditeazaDefinitiaSitFin(Cod, IFRS, this); };
    OnListeaza = [this](const String &Tabela) { Listeaza(Tabela); };
    FCod = aCod;
    FCaption = aCaption;
    FCursMed = aCursMed;
    FCursMax = aCursMax;
    FCursMedP = aCursMedP;
    FCursMaxP = aCursMaxP;
    FAnLunaIni = aAnLunaIni;
    FAnLunaFin = aAnLunaFin;
    FAnLunaIniP = aAnLunaIniP;
    FAnLunaFinP = aAnLunaFinP;
    FIFRS = aIFRS;
    FPlanConturi = aPlanConturi;
    // An empty name means that no rank column has been met yet, and IndexOrdine then adds no
    // index.
    IndexColRnd.clear();
    // Holds the addresses of the query pointers, not the queries, because some are deleted and
    // replaced during a computation. Cleanup thus frees whatever each member points to at that
    // time. A new query member with the same ownership has to be added here.
    FInterogari = {&Coloane,      &Linii,      &Alte,         &Corelatii1,  &Corelatii2,  &Balanta,
                   &BalantaPrec,  &PlanExtins, &PlanSExtins,  &PlanTExtins, &Plan,        &PlanS,
                   &PlanT,        &BalantaI,   &BalantaILei,  &BalantaF,    &BalantaFLei, &BalantaIP,
                   &BalantaIPLei, &BalantaFP,  &BalantaFPLei, &TConturi};
    // Must come before the computation, which clears and fills grdLinii and attaches data to
    // DSSitFin and DSSit.
    Construieste();
    try
    {
        // When a constructor throws, the destructor of its own class does not run, so the catch
        // block has to free the queries itself. The TMemTable work tables belong to the window and
        // go with it.
        QlvTitleFormCreate();
    }
    catch (...)
    {
        // not built: what was loaded goes with the half-made window
        DSSitFin->SetDataSet(nullptr);
        DSSit->SetDataSet(nullptr);
        for (TQlvDBSQLTable **q : FInterogari)
        {
            delete *q;
            *q = nullptr;
        }
        throw;
    }
}

TFrmListSitFin::~TFrmListSitFin()
{
    // The data sources are detached first, so that no grid is left reading through a data set that
    // is being freed.
    DSSitFin->SetDataSet(nullptr);
    DSSit->SetDataSet(nullptr);
    // The evaluator holds a callback that captures this window, so it goes while the window and
    // its queries still exist.
    FEvaluator.reset();
    for (TQlvDBSQLTable **q : FInterogari)
    {
        delete *q;
        *q = nullptr;
    }
}

void TFrmListSitFin::Construieste()
{
    // Only builds and wires controls; no data is read here. The bottom panels are all created, and
    // QlvTitleFormShow later picks the ones to show.
    SetName("FrmListSitFin");
    CreateTitleBar();
    SetCaption("Situatii financiare");
    SetClientSize(1000, 620);
    SetPosition(poScreenCenter);

    PSus = Panou(this, this, "PSus", alTop, 104);
    DSSit = new TDataSource(this);
    DSSit->SetName("DSSit");
    grdSit = new TQlvDBGrid(this);
    grdSit->SetName("grdSit");
    grdSit->SetParent(PSus);
    grdSit->SetBounds(4, 4, 330, 96);
    grdSit->SetDataSource(DSSit);
    grdSit->SetReadOnly(true);
    TColumn *c = grdSit->Columns()->Add();
    c->SetFieldName("DenSit");
    c->Title()->SetCaption("Situatie");
    c->SetWidth(300);
    bAddSit = Buton(this, PSus, "bAddSit", "+", 340, 4, 30);
    BDelSit = Buton(this, PSus, "BDelSit", "-", 340, 38, 30);
    bRegenerare = Buton(this, PSus, "bRegenerare", "Re&generare valori", 380, 4, 150);
    bModific = Buton(this, PSus, "bModific", "&Modific valori", 380, 38, 150);
    bCor1 = Buton(this, PSus, "bCor1", "Verific Corelatii 1", 540, 4, 150);
    bCor2 = Buton(this, PSus, "bCor2", "Verific Corelatii 2", 540, 38, 150);
    bExport = Buton(this, PSus, "bExport", "Export", 880, 4, 110);
    bExport->SetAnchors({akTop, akRight});
    bExport->OnClick = [this](TObject *s) { bExportClick(s); };
    bListare = Buton(this, PSus, "bListare", "Listare", 880, 38, 110);
    bListare->SetAnchors({akTop, akRight});
    // The same number is passed to CereVerLista together with this button in bListareClick, so the
    // two have to be changed together.
    bListare->SetTag(139);
    bIesire = Buton(this, PSus, "bIesire", "Iesire", 880, 72, 110, 28);
    bIesire->SetAnchors({akTop, akRight});
    // A button with a modal result closes a modal window by itself, so this one needs no click
    // handler.
    bIesire->SetModalResult(mrCancel);
    bRegenerare->OnClick = [this](TObject *) { bRegenerareClick(); };
    bModific->OnClick = [this](TObject *) { bModificClick(); };
    bListare->OnClick = [this](TObject *s) { bListareClick(s); };
    bCor1->OnClick = [this](TObject *s) { bCor1Click(s); };
    bCor2->OnClick = [this](TObject *s) { bCor2Click(s); };
    bAddSit->OnClick = [this](TObject *s) { bAddSitClick(s); };
    BDelSit->OnClick = [this](TObject *s) { BDelSitClick(s); };

    PSitFin = Panou(this, this, "PSitFin", alBottom, 40);
    bBalPrec = Buton(this, PSitFin, "bBalPrec", "Balanta precedenta", 4, 5, 180);
    bBal = Buton(this, PSitFin, "bBal", "Balanta", 190, 5, 180);
    PIFRSRon = Panou(this, this, "PIFRSRon", alBottom, 40);
    bBalIPLei = Buton(this, PIFRSRon, "bBalIPLei", "Per. precedenta - Balanta luna initiala RON", 4, 5, 244);
    bBalFPLei = Buton(this, PIFRSRon, "bBalFPLei", "Per. precedenta - Balanta luna finala RON", 252, 5, 244);
    bBalILei = Buton(this, PIFRSRon, "bBalILei", "Per. actuala - Balanta luna initiala RON", 500, 5, 244);
    bBalFLei = Buton(this, PIFRSRon, "bBalFLei", "Per. actuala - Balanta luna finala RON", 748, 5, 244);
    PIFRS = Panou(this, this, "PIFRS", alBottom, 40);
    bBalIP = Buton(this, PIFRS, "bBalIP", "Per. precedenta - Balanta luna initiala", 4, 5, 244);
    bBalFP = Buton(this, PIFRS, "bBalFP", "Per. precedenta - Balanta luna finala", 252, 5, 244);
    bBalI = Buton(this, PIFRS, "bBalI", "Per. actuala - Balanta luna initiala", 500, 5, 244);
    bBalF = Buton(this, PIFRS, "bBalF", "Per. actuala - Balanta luna finala", 748, 5, 244);

    PJos = Panou(this, this, "PJos", alBottom, 60);
    lbValoric = Memo(this, PJos, "lbValoric", 4, 300);
    lbCorelatieP = Memo(this, PJos, "lbCorelatieP", 308, 300);
    lbCorelatie = Memo(this, PJos, "lbCorelatie", 612, 260);
    lbValoric->Lines()->SetText("Valori");
    lbCorelatieP->Lines()->SetText("Corelatie");
    lbCorelatie->Lines()->SetText("Cor./Plan C.");
    bEditSit = Buton(this, PJos, "bEditSit", "&Edit Sit. Fin.", 880, 14, 110);
    bEditSit->SetAnchors({akTop, akRight});
    bEditSit->OnClick = [this](TObject *s) { bEditSitClick(s); };
    // The ten balance buttons share one handler, which is given the pressed button as its sender.
    for (TQlvGlassButton *b : {bBalPrec, bBal, bBalIPLei, bBalFPLei, bBalILei, bBalFLei, bBalIP, bBalFP, bBalI, bBalF})
        b->OnClick = [this](TObject *s) { bBalPrecClick(s); };

    DSSitFin = new TDataSource(this);
    DSSitFin->SetName("DSSitFin");
    // The field is set when one value has changed and null when the record or the whole set has,
    // so the two cases go to different handlers.
    DSSitFin->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            DSSitFinDataChange(f);
        else
            DSSitFinRecordChanged();
    };
    grdLinii = new TQlvDBGrid(this);
    grdLinii->SetName("grdLinii");
    grdLinii->SetParent(this);
    grdLinii->SetAlign(alClient);
    grdLinii->SetDataSource(DSSitFin);
    grdLinii->OnSelectCell = [this](TObject *, int ACol, int, bool &) { grdLiniiSelectCell(ACol); };
    // dgAlwaysShowEditor has effect only together with dgEditing, so both are included. The other
    // options keep their values.
    TDBGridOptions o = grdLinii->Options();
    o.Include(dgEditing);
    o.Include(dgAlwaysShowEditor);
    grdLinii->SetOptions(o);
}

// ---- one computation ----

void TFrmListSitFin::QlvTitleFormCreate()
{
    // The order below matters: the work tables walk Coloane, so InitColoane comes before them, and
    // Manevra must exist before it is attached to DSSitFin. The computation comes last, when
    // plans, columns, lines and work tables are all in place.
    TCursorGuard cursor(crHourGlass);
    // Created without an owner, so it is freed through FInterogari and not by the window.
    TConturi = new TQlvDBSQLTable(nullptr);
    TConturi->SetConnection(Qlv32_MainSQLConnection);
    FPeLuni = GetValInt(FCod, "CODSITFIN", "PELUNI", "SITFIN", Qlv32_MainSQLConnection) == 1;
    InModificare = false;
    Contor = 0;
    // The evaluator does not sum accounts itself but calls back into SumaSimbol of this window, so
    // it must not outlive the window.
    FEvaluator = std::make_unique<sitfin::TEvaluator>(
        Qlv32_MainSQLConnection, [this](const String &s, int32_t tc, int32_t tk, QChar l, int32_t tl, bool ob)
        { return SumaSimbol(s, tc, tk, l, tl, ob); });
    InitPlan();
    InitPlanExtins();
    if (FIFRS)
    {
        InitPlanSec();
        InitPlanSExtins();
        InitPlanTert();
        InitPlanTExtins();
    }
    InitColoane();
    // The per-month mode creates no ManevraAll. Its computation does not pass through
    // TerminaCalculul, the step that copies the result there.
    if (FPeLuni)
        CreateManevraLuni();
    else
    {
        // Both calls clear the grid and add its columns again, so the columns that remain are
        // those made by CreateManevraAll. They bind by field name, and the names are the same in
        // both tables.
        CreateManevra();
        CreateManevraAll();
    }
    CreateSituatii();
    InitLinii();
    InitAlte();
    DSSitFin->SetDataSet(Manevra);
    InitManevra();
    if (FPeLuni)
        CalculeazaPeLuni();
    else
        Calculeaza();
}

// Works one month at a time, both ends included: first the balance of the month, then the
// expressions, then the totals. The progress bar moves only after a month is finished.
void TFrmListSitFin::BuclaLuni()
{
    const TProgresBalante progres(FAnLunaIni, FAnLunaFin);
    for (int64_t m = FAnLunaIni; m <= FAnLunaFin; ++m)
    {
        InitBalantaPeLuna(int32_t(m), 0, Balanta, ConturiLipsaPL);
        CalculeazaExpresiiPeLuna(int32_t(m));
        CalculeazaTotaluriPeLuna();
        int32_t an = 0, luna = 0;
        DecodeAnLuna(m, an, luna);
        // DecodeAnLuna returns a month from 1 to 12, so the index stays inside the table.
        ProgressTo(int(m - FAnLunaIni + 1), String(LuniLungi[luna - 1]) + " " + IntToStr(an));
    }
    DSSit->SetDataSet(ListSit);
}

void TFrmListSitFin::CalculeazaPeLuni()
{
    BuclaLuni();
    InitSituatii();
    InitCorelatii1();
    InitCorelatii2();
}

// The computation for one period as a whole. The balances are loaded first, because
// TerminaCalculul evaluates the expressions at the end; IFRS statements load eight more, for the
// first and last month of the current and the previous period, each also in lei.
void TFrmListSitFin::Calculeaza()
{
    const TProgresBalante progres(FAnLunaIni, FAnLunaFin);
    InitBalanta(Qlv32_MainSQLConnection);
    // The old query is freed before the member is pointed at the new one. The new one reads
    // tmp_list_balanta_sec, so it has to be opened after InitBalanta has run.
    delete Balanta;
    Balanta = Query("SELECT b.*, TRIM(b.Simbol) Simb FROM tmp_list_balanta_sec b");
    InitBalantaPrec();
    if (FIFRS)
    {
        InitBalantaI();
        InitBalantaF();
        InitBalantaIP();
        InitBalantaFP();
        InitBalantaILei();
        InitBalantaFLei();
        InitBalantaIPLei();
        InitBalantaFPLei();
        // Joins the non-empty lists of unmatched accounts under a heading for each balance. The
        // warning shows at most the first 1000 characters, and the computation goes on once it is
        // closed.
        AlertaMsg.clear();
        const std::tuple<const String *, const char *, const char *> liste[] = {
            {&ConturiLipsaPI, "mlBalantaPerioadaPrecedentaLunaInitiala",
             "Balanta perioada precedenta - luna initiala :"},
            {&ConturiLipsaPF, "mlBalantaPerioadaPrecedentaLunaFinala", "Balanta perioada precedenta - luna finala   :"},
            {&ConturiLipsaI, "mlBalantaPerioadaActualaLunaInitiala", "Balanta perioada actuala - luna initiala    :"},
            {&ConturiLipsaF, "mlBalantaPerioadaActualaLunaFinala", "Balanta perioada actuala - luna finala      :"}};
        for (const auto &[lista, nume, text] : liste)
            if (!lista->isEmpty())
                AlertaMsg += "\r\r" + TextModul("Ml4", nume, text) + *lista;
        if (!AlertaMsg.isEmpty())
            MultiLangMsgDlg(LeftStr(AlertaMsg, 1000),
                            TextModul("Ml4", "mlConturiCuRulajeFaraCorespondentaInPlanulDeConturiSelectat",
                                      "Conturi cu rulaje fara corespondenta in planul de conturi selectat"),
                            mtWarning, taLeftJustify, {mbOK}, mbOK, 0);
    }
    TerminaCalculul();
}

// Totals come after expressions and the correlations after both. The finished rows are then copied
// into ManevraAll under the code in Contor, which QlvTitleFormCreate sets to 0, so the statement
// first computed is kept as number 0.
void TFrmListSitFin::TerminaCalculul()
{
    CalculeazaExpresii();
    CalculeazaTotaluri();
    InitCorelatii1();
    InitCorelatii2();
    DSSit->SetDataSet(ListSit);
    InitSituatii();
    UpdateManevraAll(1, Contor, Manevra);
    // The copy above walks Manevra to its end, so the cursor is put back on the first row.
    Manevra->First();
}

void TFrmListSitFin::QlvTitleFormShow()
{
    DSSitFin->SetDataSet(Manevra);
    SetCaption(FCaption);
    // The grid settings are kept under the window name and the statement code, so each statement
    // has its own column layout.
    grdLinii->InitConfig(Name(), IntToStr(FCod), "?");
    grdSit->ExpandToGridWidth();
    // Amount fields are found by their class, so every amount column gets the same format however
    // many columns the definition has.
    for (int i = 0; i < Manevra->FieldCount(); ++i)
        if (auto *f = dynamic_cast<TBCDField *>(Manevra->Fields(i)))
            f->SetDisplayFormat("#,##0.##");
    PIFRS->SetVisible(FIFRS);
    PSitFin->SetVisible(!FIFRS);
    lbValoric->Lines()->Clear();
    // With IFRS by months, PSitFin is already hidden above and the two IFRS panels are hidden
    // here, so no balance button remains. Combining statements and checking correlations are
    // switched off as well.
    if (FIFRS && FPeLuni)
    {
        PIFRS->SetVisible(false);
        PIFRSRon->SetVisible(false);
        for (TControl *x : std::initializer_list<TControl *>{bAddSit, BDelSit, grdSit, bCor1, bCor2})
            x->SetEnabled(false);
    }
}

void TFrmListSitFin::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvTitleFormShow();
}

void TFrmListSitFin::QlvTitleFormResize()
{
    // Construieste sets the window size before it creates the grid, so a resize can arrive while
    // there is no grid yet.
    if (grdLinii)
        grdLinii->ExpandToGridWidth();
}

void TFrmListSitFin::Resize()
{
    TQlvDBEditForm::Resize();
    QlvTitleFormResize();
}

// ---- work tables and grid columns ----

void TFrmListSitFin::AddCol(TMemTable *T, const String &Nume, int32_t Tip, bool Text2000)
{
    // Types 1, 2 and 33 keep their own field type whatever Text2000 says. The flag only turns an
    // amount column into long text, which ManevraCor uses; otherwise the amount is a BCD field
    // with 4 decimals.
    if (Tip == 1)
        T->FieldDefs().Add(Nume, ftString, 100);
    else if (Tip == 2)
        T->FieldDefs().Add(Nume, ftInteger);
    else if (Tip == 33)
        T->FieldDefs().Add(Nume, ftString, 250);
    else if (Text2000)
        T->FieldDefs().Add(Nume, ftString, 2000);
    else
        T->FieldDefs().Add(Nume, ftBCD, 4);
}

void TFrmListSitFin::AddFixe(TMemTable *T)
{
    // These must be the last three fields, in this order: ColoanePrint and bListareClick find them
    // by position, as n - 3, n - 2 and n - 1.
    T->FieldDefs().Add("TipLinie", ftString, 252);
    T->FieldDefs().Add("ObsLinie", ftString, 251);
    T->FieldDefs().Add("ValSuplim", ftBCD, 4);
}

namespace
{
void IndexOrdine(TMemTable *T, const String &Camp)
{
    // Without a rank column the rows stay in the order in which they were added.
    if (Camp.isEmpty())
        return;
    T->IndexDefs().Add("Ordine", Camp);
    T->SetIndexName("Ordine");
}
} // namespace

// Drops the grid columns before the tables they show, then starts two empty tables. Fields are
// added by the caller, and TerminaManevra must follow to make the tables usable.
void TFrmListSitFin::IncepeManevra()
{
    grdLinii->Columns()->Clear();
    delete Manevra;
    delete ManevraCor;
    Manevra = new TMemTable(this);
    ManevraCor = new TMemTable(this);
}

void TFrmListSitFin::TerminaManevra()
{
    // The fixed fields are added only now, after the columns of the definition, so that they come
    // last. The data sets are created after that, because their structure is taken from the field
    // definitions collected so far.
    AddFixe(Manevra);
    AddFixe(ManevraCor);
    CreazaColInGrid(37, "Tip");
    CreazaColInGrid(34, "Observatii linie");
    CreazaColInGrid(36, "Valoare bugetata");
    Manevra->CreateDataSet();
    IndexOrdine(Manevra, IndexColRnd);
    ManevraCor->CreateDataSet();
}

void TFrmListSitFin::CreateManevra()
{
    IncepeManevra();
    int p = 0;
    // Fields are named by position, \"1\", \"2\" and so on, which is the name CreazaColInGrid
    // works out from the number of grid columns. ManevraCor gets the same names, with long text in
    // place of amounts.
    for (Coloane->First(); !Coloane->Eof(); Coloane->Next())
    {
        const int32_t tip = Coloane->FieldByName("TIPCOL")->AsInteger();
        const String nume = IntToStr(++p);
        AddCol(Manevra, nume, tip);
        AddCol(ManevraCor, nume, tip, true);
        if (tip == 2)
            IndexColRnd = IntToStr(Coloane->FieldByName("NRCOL")->AsLargeInt());
        CreazaColInGrid(tip, Coloane->FieldByName("DENUMIRE")->AsString());
    }
    TerminaManevra();
}

void TFrmListSitFin::CreateManevraAll()
{
    grdLinii->Columns()->Clear();
    delete ManevraAll;
    ManevraAll = new TMemTable(this);
    // CodSit takes field 0, so field i of Manevra corresponds to field i + 1 here.
    // UpdateManevraAll and UpdateManevra both count on this shift.
    ManevraAll->FieldDefs().Add("CodSit", ftInteger);
    int p = 0;
    String rnd;
    for (Coloane->First(); !Coloane->Eof(); Coloane->Next())
    {
        const int32_t tip = Coloane->FieldByName("TIPCOL")->AsInteger();
        const String nume = IntToStr(++p);
        AddCol(ManevraAll, nume, tip);
        if (tip == 2)
            rnd = nume;
        CreazaColInGrid(tip, Coloane->FieldByName("DENUMIRE")->AsString());
    }
    AddFixe(ManevraAll);
    CreazaColInGrid(37, "Tip");
    CreazaColInGrid(34, "Observatii linie");
    CreazaColInGrid(36, "Val. bugetata");
    ManevraAll->CreateDataSet();
    // Ordered by rank inside the table that holds all statements; CodSit is not part of the index,
    // so one statement is picked out by a filter.
    IndexOrdine(ManevraAll, rnd);
}

void TFrmListSitFin::CreateManevraLuni()
{
    IncepeManevra();
    int p = 0;
    for (Coloane->First(); !Coloane->Eof(); Coloane->Next())
    {
        ++p;
        const int32_t tip = Coloane->FieldByName("TIPCOL")->AsInteger();
        const String nr = IntToStr(Coloane->FieldByName("NRCOL")->AsLargeInt());
        const String den = Coloane->FieldByName("DENUMIRE")->AsString();
        // A text or rank column is the same for every month, so it gets one field, named by its
        // NRCOL, and the month loop is skipped.
        if (EsteTipText(tip))
        {
            AddCol(Manevra, nr, tip);
            AddCol(ManevraCor, IntToStr(p), tip);
            // Set before the grid column is added, since CreazaColInGridLuna binds a type 2 column
            // to the field named in IndexColRnd.
            if (tip == 2)
                IndexColRnd = nr;
            CreazaColInGridLuna(tip, den, den);
            continue;
        }
        for (int64_t m = FAnLunaIni; m <= FAnLunaFin; ++m)
        {
            // Column number and month number joined by an underscore: column 5 in January 2024
            // becomes \"5_24289\". bListareClick splits the name at the underscore to get the
            // column back.
            const String camp = nr + "_" + IntToStr(m);
            ManevraCor->FieldDefs().Add(camp, ftString, 2000);
            // The test comes after the ManevraCor field is added, so types without a monthly form
            // still have a text field there but neither an amount nor a grid column.
            if (FaraFormaLunara(tip))
                continue;
            AddCol(Manevra, camp, tip);
            CreazaColInGridLuna(tip, camp, den + "_" + IntToStr(m));
        }
    }
    TerminaManevra();
}

void TFrmListSitFin::CreateSituatii()
{
    // The grid is detached before its table is deleted and replaced. The computation attaches the
    // new table again.
    DSSit->SetDataSet(nullptr);
    delete ListSit;
    ListSit = new TMemTable(this);
    ListSit->FieldDefs().Add("CodSit", ftInteger);
    ListSit->FieldDefs().Add("DenSit", ftString, 100);
    ListSit->FieldDefs().Add("CodF", ftString, 10);
    ListSit->CreateDataSet();
    IndexOrdine(ListSit, "CodSit");
}

namespace
{
// Sets title, width, alignment and editing by column type. Unlisted types keep the given caption
// and are right aligned, 120 wide and read-only; only types 33, 8, 34 and, depending on a setting,
// 6 can be edited.
void Aspect(TColumn *c, int32_t Tip, const String &aCaption)
{
    String titlu = aCaption;
    int w = 120;
    TAlignment al = taRightJustify;
    bool ro = true;
    switch (Tip)
    {
    case 1:
        titlu = TextModul("Ml", "mlDenumire", "Denumire");
        w = 394;
        al = taLeftJustify;
        break;
    case 2:
        titlu = TextModul("Ml", "mlRand", "Rand");
        w = 70;
        break;
    case 33:
        w = 70;
        al = taLeftJustify;
        ro = false;
        break;
    case 8:
        ro = false;
        break;
    case 6:
        // Read-only only when the constant exists and equals 1; with no KConst or no such constant
        // the column stays editable. The null tests have to stand before the read.
        ro = KConst && KConst->GetConstObj("BalAnPrecSitFin", true) &&
             KConst->GetConstObj("BalAnPrecSitFin", true)->AsInteger() == 1;
        break;
    case 37:
        titlu = "Tip";
        w = 70;
        al = taLeftJustify;
        break;
    case 34:
        titlu = "Obs. linie";
        w = 70;
        al = taLeftJustify;
        ro = false;
        break;
    default:
        break;
    }
    c->Title()->SetCaption(titlu);
    c->Title()->SetAlignment(taCenter);
    c->SetWidth(w);
    c->SetAlignment(al);
    c->SetReadOnly(ro);
    c->SetVisible(true);
    // The remaining settings exist only on the grid's own column class; a plain column skips them.
    if (auto *q = dynamic_cast<TQlvDBColumn *>(c))
    {
        q->SetQlvButtonStyle(cbsNone);
        q->SetTranslateValue(false);
        q->SetHidden(false);
        q->SetIsSecondary(false);
        q->InvisibleWidth = 0;
        q->LookupStyle = lcsView;
        q->DataType = 0;
        q->Separator = ";";
        q->SetLockable(false);
        q->SetLockableCheck(false);
        q->SetOldVisible(true);
        q->SetCanSelect(true);
        q->SetSortable(false);
        // Only the name column takes part in the dynamic width.
        q->SetDynamicWidth(Tip == 1);
    }
}
} // namespace

// An ordinary column is bound to the field whose name is its own position: the third one added
// shows field \"3\". This holds only if the grid was cleared first, the columns are added in the
// order of Coloane and the fixed ones come last.
void TFrmListSitFin::CreazaColInGrid(int32_t Tip, const String &aCaption)
{
    TColumn *c = grdLinii->Columns()->Add();
    if (Tip == 37)
        c->SetFieldName("TipLinie");
    else if (Tip == 34)
        c->SetFieldName("ObsLinie");
    else if (Tip == 36)
        c->SetFieldName("ValSuplim");
    else
        c->SetFieldName(IntToStr(grdLinii->Columns()->Count()));
    Aspect(c, Tip, aCaption);
}

void TFrmListSitFin::CreazaColInGridLuna(int32_t Tip, const String &aFieldName, const String &aCaption)
{
    String titlu = aCaption;
    // The last underscore is sought because the column name may contain others. For \"Sold_24289\"
    // it is at position 5, the rest decodes to January 2024, and the title becomes \"Ian 2024
    // Sold\".
    const int u = LastDelimiter("_", aCaption);
    if (FPeLuni && u > 0)
    {
        int32_t an = 0, luna = 0;
        DecodeAnLuna(StrToInt64(Copy(aCaption, u + 1, Length(aCaption))), an, luna);
        titlu = NumeLunaScurt(luna) + " " + IntToStr(an) + " " + Copy(aCaption, 1, u - 1);
    }
    TColumn *c = grdLinii->Columns()->Add();
    // For text columns the passed field name is ignored: the rank uses IndexColRnd and the others
    // the NRCOL of the current Coloane record, so the caller must be standing on the column being
    // added.
    if (Tip == 2)
        c->SetFieldName(IndexColRnd);
    else if (Tip == 1 || Tip == 33)
        c->SetFieldName(IntToStr(Coloane->FieldByName("NRCOL")->AsLargeInt()));
    else
        c->SetFieldName(aFieldName);
    Aspect(c, Tip, titlu);
}

// The number is looked up in a clone first, so Coloane moves only when the column exists and
// otherwise stays on its record.
void TFrmListSitFin::GoToColoana(int64_t Index)
{
    if (Coloane->Active() && !Coloane->IsEmpty())
    {
        TMemTable *cl = Coloane->Clone();
        if (cl->Locate("NRCOL", Variant(static_cast<long long>(Index))))
            Coloane->Locate("NRCOL", Variant(static_cast<long long>(Index)));
    }
}

String TFrmListSitFin::ColoanePrint() const
{
    // Builds the column list of the print table in the order of the Manevra fields, because
    // bListareClick copies by index. Per month, with a name, a rank and one amount over two
    // months, it gives c1, n1, d1, d2, the three fixed columns, b1, b2, t1 and Corelatie.
    const int n = Manevra->FieldCount();
    String r;
    int c = 0, k = 0, d = 0;
    auto adauga = [&r](const String &s) { r += r.isEmpty() ? s : ", " + s; };
    for (int i = 0; i < n; ++i)
    {
        TField *f = Manevra->Fields(i);
        // The fixed fields are recognised by position before any test on type; otherwise the two
        // text ones would be numbered among the c columns.
        if (i == n - 3)
            adauga("TipLinie varchar2(252)");
        else if (i == n - 2)
            adauga("ObsLinie varchar2(250)");
        else if (i == n - 1)
            adauga("ValSuplim number(20,7)");
        else if (f->DataType() == ftString)
            adauga("c" + IntToStr(++c) + " varchar2(250)");
        else if (f->DataType() == ftInteger)
            adauga("n" + IntToStr(++k) + " number(20)");
        else if (!FPeLuni)
            adauga("n" + IntToStr(++k) + " number(20, 7)");
        else
            adauga("d" + IntToStr(++d) + " number(20, 7)");
    }
    if (FPeLuni)
    {
        // One budget column for each month, numbered from 1 whatever the first month is;
        // bListareClick counts them the same way.
        for (int64_t m = FAnLunaIni, b = 1; m <= FAnLunaFin; ++m, ++b)
            r += ",b" + IntToStr(b) + " number(20, 7)";
        int t = 0;
        for (Coloane->First(); !Coloane->Eof(); Coloane->Next())
        {
            const int32_t tip = Coloane->FieldByName("TIPCOL")->AsInteger();
            // The same test and the same walk fill totaluri in bListareClick, so t1 belongs to its
            // first entry. Changing one side alone would add amounts to the wrong total.
            if (!EsteTipText(tip) && !FaraFormaLunara(tip))
                r += ",t" + IntToStr(++t) + " number(20, 7)";
        }
    }
    return r + ",Corelatie varchar2(1500)";
}

// ---- print ----

void TFrmListSitFin::bListareClick(TObject *Sender)
{
    // The sequence number gives every print its own table. The steps are: create the table, copy
    // each row of Manevra with its totals, budgets and correlation, write the cached rows, ask for
    // the report version and list.
    const String tabela = "tmp_man_" + IntToStr(GetSecventa());
    // the total columns of a per-month copy, by the definition column each one sums
    std::vector<int64_t> totaluri;
    std::unique_ptr<TQlvDBSQLTable> copie, bugete;
    // Drops the work table on every way out, including an error or a cancelled version choice.
    // Creata is set only after the table has been created, so a failed creation does not lead to a
    // drop.
    struct TLaFinal
    {
        const String &Tabela;
        bool Creata = false;
        ~TLaFinal()
        {
            if (!Creata)
                return;
            // An exception leaving a destructor would end the program, so a failed drop is shown
            // as a message here instead.
            try
            {
                StergeTabela(Tabela);
            }
            catch (const Exception &e)
            {
                MultiLangMsgDlg(e.Message(), "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
            }
        }
    } laFinal{tabela};
    CreazaTabela(tabela, ColoanePrint(), g_sUser());
    laFinal.Creata = true;
    if (FPeLuni)
        for (Coloane->First(); !Coloane->Eof(); Coloane->Next())
        {
            const int32_t tip = Coloane->FieldByName("TIPCOL")->AsInteger();
            if (!EsteTipText(tip) && !FaraFormaLunara(tip))
                totaluri.push_back(Coloane->FieldByName("NRCOL")->AsLargeInt());
        }
    copie.reset(Query("select * from " + tabela));
    // The condition uses the same year * 12 + month number as the window, so the period can be
    // compared directly, across years too.
    bugete.reset(Query("SELECT CodSitFinLin, An, Luna, Valoare FROM SITFINBUGET WHERE CodSitFin = " + IntToStr(FCod) +
                       "\r and an*12+luna between " + IntToStr(FAnLunaIni) + " and " + IntToStr(FAnLunaFin)));
    const int n = Manevra->FieldCount();
    // Keeps the grid still while the rows are walked. Both the normal path and the catch block
    // must enable the controls again.
    Manevra->DisableControls();
    try
    {
        for (Manevra->First(); !Manevra->Eof(); Manevra->Next())
        {
            copie->Append();
            for (int i = 0; i < n; ++i)
            {
                TField *f = Manevra->Fields(i);
                const String nume = f->FieldName();
                const int u = Pos("_", nume);
                // A name without an underscore stands for the column at its position, i + 1; a
                // monthly name such as \"5_24289\" gives column 5.
                GoToColoana(u == 0 ? int64_t(i + 1) : StrToInt64(Copy(nume, 1, u - 1)));
                // The three fixed fields are copied outside the inner try, so a failure here ends
                // the whole print instead of being passed over with a beep.
                if (i == n - 3 || i == n - 2)
                {
                    copie->Fields(i)->SetAsString(f->AsString());
                    continue;
                }
                if (i == n - 1)
                {
                    copie->Fields(i)->SetAsFloat(f->AsFloat());
                    continue;
                }
                try
                {
                    copie->Fields(i)->SetAsString(f->AsString());
                    if (FPeLuni && f->DataType() == ftBCD && u > 0)
                    {
                        // The place in totaluri gives the total column: with columns 3 and 5
                        // listed, field \"5_24289\" is found at index 1 and added to t2.
                        const auto j = std::find(totaluri.begin(), totaluri.end(), StrToInt64(Copy(nume, 1, u - 1)));
                        if (j != totaluri.end())
                        {
                            TField *t = copie->FieldByName("t" + IntToStr(int(j - totaluri.begin()) + 1));
                            // An empty total reads as 0, so the first month starts the sum and the
                            // later ones add to it.
                            t->SetAsFloat(t->AsFloat() + f->AsFloat());
                        }
                    }
                }
                catch (const Exception &)
                {
                    // one cell that does not convert is signalled and the copy goes on
                    MessageBeep(0);
                }
            }
            // FindField gives null when no rank column exists. The row is then still printed, but
            // without line type, budgets and correlation, as it also is when its rank is not found
            // in Linii.
            if (TField *rnd = Manevra->FindField(IndexColRnd);
                rnd && Linii->Locate("RND", Variant(static_cast<long long>(rnd->AsLargeInt()))))
            {
                static const char *const tipuri[] = {"Corelatie lei",
                                                     "Total",
                                                     "Introdusa",
                                                     "Corelatie valuta",
                                                     "Corelatie lei prin curs mediu perioada",
                                                     "Corelatie lei prin curs final perioada"};
                const int32_t total = Linii->FieldByName("TOTAL")->AsInteger();
                // A TOTAL outside 0..5 leaves the TipLinie text copied from Manevra in place.
                if (total >= 0 && total <= 5)
                    copie->Fields(n - 3)->SetAsString(tipuri[total]);
                if (FPeLuni)
                    for (int64_t m = FAnLunaIni, k = 1; m <= FAnLunaFin; ++m, ++k)
                    {
                        int32_t an = 0, luna = 0;
                        DecodeAnLuna(m, an, luna);
                        const int64_t linie = Linii->FieldByName("CODSITFINLIN")->AsLargeInt();
                        // The budgets are searched from the start for each month of each row, and
                        // the first match on line, year and month is taken. With no match the b
                        // column stays empty.
                        for (bugete->First(); !bugete->Eof(); bugete->Next())
                            if (bugete->Fields(0)->AsLargeInt() == linie && bugete->Fields(1)->AsInteger() == an &&
                                bugete->Fields(2)->AsInteger() == luna)
                            {
                                copie->FieldByName("b" + IntToStr(k))->SetAsFloat(bugete->Fields(3)->AsFloat());
                                break;
                            }
                    }
                copie->FieldByName("Corelatie")->SetAsString(Linii->FieldByName("CORELATIE")->AsString());
            }
            copie->Post();
        }
    }
    catch (...)
    {
        Manevra->EnableControls();
        throw;
    }
    Manevra->EnableControls();
    // The copied rows must reach the server before the listing, which is given only the table
    // name.
    copie->ApplyUpdates();
    if (!CereVerLista(139, bListare, false, "Versiuni posibile", true))
        return;
    // The table is dropped when this method returns, so the handler has to finish reading it
    // before it comes back.
    if (OnListeaza)
        OnListeaza(tabela);
    (void)Sender;
}

// ---- recompute and hand editing ----

void TFrmListSitFin::bRegenerareClick()
{
    // By months, the balances are loaded again in the loop. For a single period only expressions
    // and totals are run again, over the balances already in memory.
    if (FPeLuni)
    {
        BuclaLuni();
        return;
    }
    TCursorGuard cursor(crHourGlass);
    Manevra->DisableControls();
    try
    {
        CalculeazaExpresii();
        CalculeazaTotaluri();
    }
    catch (...)
    {
        Manevra->EnableControls();
        throw;
    }
    Manevra->EnableControls();
}

void TFrmListSitFin::bModificClick()
{
    // One button both opens and ends hand editing, and the flag tells which press this is.
    InModificare = !InModificare;
    // p serves both as grid position and as column number. The two limits keep it inside the
    // fields and the grid columns alike.
    for (int p = 1; p <= Manevra->FieldCount() && p <= grdLinii->Columns()->Count(); ++p)
    {
        GoToColoana(p);
        const int32_t tip = TipColoanaCurenta(Coloane);
        TColumn *c = grdLinii->Columns()->Items(p - 1);
        if (InModificare)
        {
            if (sitfin::EsteTipCalculat(tip))
                c->SetReadOnly(false);
        }
        else if (tip != 7)
            c->SetReadOnly(true);
    }
    // Checks, recomputation, printing and leaving are blocked while values are being edited, so
    // none of them can run on a half-edited statement.
    for (TControl *b : std::initializer_list<TControl *>{bCor1, bCor2, bRegenerare, bListare, bIesire})
        b->SetEnabled(!InModificare);
    // The caption names what the next press does, not the present state.
    bModific->SetCaption(InModificare ? TextModul("Ml", "mlSalvezValori", "Salvez valori")
                                      : TextModul("Ml1", "mlModificValori", "Modific valori"));
}

// ---- combining statements ----

void TFrmListSitFin::UpdateManevraAll(int Op, int32_t CodSit, TDataSet *aDataSet)
{
    // Op 1 appends the rows of aDataSet under CodSit; any other value removes the rows of that
    // statement and does not use aDataSet. Appending does not replace earlier rows with the same
    // code.
    if (Op == 1)
    {
        for (aDataSet->First(); !aDataSet->Eof(); aDataSet->Next())
        {
            ManevraAll->Append();
            ManevraAll->Fields(0)->SetAsInteger(CodSit);
            // Field i goes to i + 1 because field 0 holds CodSit. The second limit stops the copy
            // if the source has more fields than fit.
            for (int i = 0; i < aDataSet->FieldCount() && i + 1 < ManevraAll->FieldCount(); ++i)
                ManevraAll->Fields(i + 1)->SetValue(aDataSet->Fields(i)->Value());
            ManevraAll->Post();
        }
        return;
    }
    ManevraAll->SetFilter("CodSit =" + IntToStr(CodSit));
    ManevraAll->SetFiltered(true);
    // Each deletion shrinks the filtered set, so the first row is taken until none is left. The
    // filter is then removed, or the other statements would stay hidden.
    while (!ManevraAll->IsEmpty())
    {
        ManevraAll->First();
        ManevraAll->Delete();
    }
    ManevraAll->SetFiltered(false);
    ManevraAll->SetFilter(String());
}

void TFrmListSitFin::UpdateManevra(int Op, int32_t CodSit)
{
    // Works on a clone with its own filter, so the filter and position of ManevraAll stay as they
    // are.
    TMemTable cursor(nullptr);
    cursor.CloneCursor(*ManevraAll, true);
    cursor.SetCachedUpdates(true);
    cursor.SetFilter("CodSit = " + IntToStr(CodSit));
    cursor.SetFiltered(true);
    cursor.First();
    Manevra->First();
    // Rows are paired by position, not by rank, so both sets must hold the same lines in the same
    // order. The walk stops at the end of the shorter one.
    for (; !cursor.Eof() && !Manevra->Eof(); cursor.Next(), Manevra->Next())
        for (int i = 1; i < cursor.FieldCount() && i - 1 < Manevra->FieldCount(); ++i)
        {
            TField *s = cursor.Fields(i);
            // Only amounts are combined, ValSuplim among them; names, ranks and notes in Manevra
            // stay as they are.
            if (s->DataType() != ftBCD)
                continue;
            TField *d = Manevra->Fields(i - 1);
            // Post ends the editing state after each field, so the row has to be opened again for
            // the next amount.
            TryToEdit(Manevra);
            // With 100 in Manevra and 40 in the other statement, Op 1 gives 140 and any other
            // value gives 60, so removing a statement undoes adding it.
            d->SetAsFloat(Op == 1 ? d->AsFloat() + s->AsFloat() : d->AsFloat() - s->AsFloat());
            Manevra->Post();
        }
}
