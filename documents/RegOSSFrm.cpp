// The OSS VAT regularisation window.
#include "documents/RegOSSFrm.h"

#include "accounting/notes/NRegOSSDB.h"
#include "accounting/notes/crglBase.h"

#include "crm/NMesajeDB.h"
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/obligations/RegFrm.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NClasePartFrm.h"
#include "nomenclatures/NGestDB.h"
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
// Positions of the fields in RegOSS, used both for reading the header and for recognising a
// changed field by its index. They must follow the field order of that dataset.
constexpr int colTrimestru = 4, colMoneda = 6, colCurs = 7;

// Turns a missing field or a null value into 0, which the code below treats as nothing chosen.
int64_t Cod(TField *f)
{
    return !f || f->IsNull() ? 0 : f->AsLargeInt();
}
} // namespace

// Builds the whole window in code, and the order matters: BaseDS comes before the controls bound
// to it, the data connections before the lookups that receive them, and the buttons before the
// final UpdateRegButtons call. RegOSSDB may be null here; the sources then stay without a dataset.
TRegOSSForm::TRegOSSForm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("RegOSSForm");
    CreateTitleBar();
    SetCaption("Regularizare TVA OSS");
    SetClientSize(900, 560);
    // RegFormCreate: the document's subunit, then the sources
    GetSubunitateDoc(-1, false);
    BaseDS = MainSource();
    BaseDS->SetDataSet(RegOSSDB ? RegOSSDB->RegOSS : nullptr);
    // Changes to header fields arrive here. The handler holds a pointer to this form, which is why
    // the destructor detaches it.
    BaseDS->OnDataChange = [this](TObject *, TField *f) { BaseDSDataChange(f); };

    auto camp = [this](TWinControl *p, const char *Nume, const char *Titlu, const char *Field, int L, int T, int W)
    { return RegCamp(this, BaseDS, p, Nume, Titlu, Field, L, T, W); };
    auto buton = [this](TWinControl *p, const char *Nume, const char *Text, const char *Hint, int L, int T, int W)
    { return RegButon(this, p, Nume, Text, Hint, L, T, W); };

    // ---- the data connections: each module is allocated when its lookup first connects
    RegConexiuni(this, RegBankDC, RegMonedaDC, DCSubunit, DCCentreCost, DCAnaliza, DCAnalizaNod, DCConst, true);

    // ---- the header: state and number centred, the quarter, currency, rate and the analysis
    PAntet = RegPanou(this, this, "PAntet", alTop, 150);
    PCenter = new TPanel(this);
    PCenter->SetName("PCenter");
    PCenter->SetParent(PAntet);
    PCenter->SetBounds(330, 4, 240, 44);
    PCenter->SetCaption(String());
    RegNumar = camp(PCenter, "RegNumar", "&Numar", "NRDOC", 4, 2, 110);
    RegData = camp(PCenter, "RegData", "din &data", "DATADOC", 124, 2, 110);
    CreeazaControaleStare(this, PAntet, 2, 10, String(), 84, PRedCross, POpBloc, BArhiva, LArhiva, BExpert, LExpert,
                          BAsoc);
    RGTrimestru = new TQlvDBActiveRadioGroup(this);
    RGTrimestru->SetName("RGTrimestru");
    RGTrimestru->SetParent(PAntet);
    RGTrimestru->SetCaption("Trimestrul");
    RGTrimestru->SetBounds(8, 52, 200, 40);
    RGTrimestru->SetColumns(4);
    {
        TStringList t;
        for (const char *s : {"1", "2", "3", "4"})
            t.Add(s);
        // Captions and stored values are the same list, so a TRIMESTRUL of 3 selects the button
        // marked 3.
        RGTrimestru->SetItems(&t);
        RGTrimestru->SetValues(&t);
    }
    RGTrimestru->SetDataSource(BaseDS);
    RGTrimestru->SetDataField("TRIMESTRUL");
    // The quarter is only displayed here; the user cannot change it with these buttons.
    RGTrimestru->SetReadOnly(true);
    // A null Field leaves the lookup without a data source, so its choice is not written to the
    // document. BSubunit is made this way.
    auto lookup = [this](TWinControl *p, const char *Nume, const char *Titlu, const char *Field,
                         TQlvDBDataConnection *DC, const char *Cheie, const char *Afisare, int L, int T, int W)
    { return CardLookupButton(this, p, Field ? BaseDS : nullptr, Nume, Titlu, Field, DC, Cheie, Afisare, L, T, W); };
    BMoneda = lookup(PAntet, "BMoneda", "Moneda", "CODMONEDA", RegMonedaDC, "CODMONEDA", "DEN_MONEDA", 214, 56, 160);
    RegCurs = camp(PAntet, "RegCurs", "&Curs", "CURS", 380, 52, 90);
    RegCursIFRS = camp(PAntet, "RegCursIFRS", "Curs IFRS", "CURS_IFRS", 476, 52, 90);
    RegBancaLU = lookup(PAntet, "RegBancaLU", "Banca", "CODBANK", RegBankDC, "CODBANK", "SIMBOL", 572, 56, 150);
    BCurs = buton(PAntet, "BCurs", "Curs", "Preluare#automata#curs", 728, 52, 80);
    BAnaliza =
        lookup(PAntet, "BAnaliza", "Analiza", "CODANALIZA", DCAnaliza, "CODANALIZA", "DEN_ANALIZA", 8, 100, 200);
    BCentruCost = lookup(PAntet, "BCentruCost", "Centru de cost", "CODCENTRU", DCCentreCost, "CODCENTRU", "DENUMIRE",
                         214, 100, 160);
    BAnalizaNod =
        lookup(PAntet, "BAnalizaNod", "Nod", "CODANALIZANOD", DCAnalizaNod, "CODANALIZANOD", "DENUMIRE", 380, 100, 186);
    RegObs = camp(PAntet, "RegObs", "Observatii", "OBS", 572, 96, 236);
    // The view properties are reached only after the bank module has connected, so the search hook
    // is installed from this callback. The cast is unchecked: RegBankDC must really be a
    // TCardLookup<TDBNBanci>.
    static_cast<TCardLookup<TDBNBanci> *>(RegBankDC)->DupaConectare = [this](TDataSet *)
    {
        if (TQlvDBDataViewProps *p = RegBankDC->Props())
            p->BeforeShowSearch = [this](TObject *, TDataSet *d) { BeforeShowBanci(d); };
    };

    // ---- the lines and their filter row
    PJos = RegPanou(this, this, "PJos", alBottom, 64);
    BSubunit = lookup(PJos, "BSubunit", "Filtrare subunitate pentru analiza", nullptr, DCSubunit, "CODSUBUNIT",
                      "DEN_SUBUNIT", 330, 4, 200);
    // The chosen subunit only filters the lines on screen, so it goes to a callback and not to a
    // header field.
    BSubunit->OnComeback = [this](TObject *) { BSubunitComeback(BSubunit->KeyValue()); };
    PLinii = RegPanou(this, this, "PLinii", alClient, 0);
    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(PLinii);
    GFilter->SetAlign(alTop);
    GFilter->SetHeight(24);
    GFilter->SetRowCount(1);
    GFilter->SetFixedRows(0);
    GFilter->SetFixedCols(1);
    RegOSS1DS = new TDataSource(this);
    RegOSS1Grid = new TQlvDBGrid(this);
    RegOSS1Grid->SetName("RegOSS1Grid");
    RegOSS1Grid->SetParent(PLinii);
    // The grid stays hidden until RegFormShow has loaded its layout, so the user does not see the
    // columns rearranged.
    RegOSS1Grid->SetVisible(false);
    // the columns before the source, so that the grid makes none of its own
    for (const auto &[c, titlu] : std::initializer_list<std::pair<const char *, const char *>>{
             {"AUTONUMBERING", "Nr."}, {"Den_Part", "Partener"}, {"SimbolCont", "Cont"}, {"Doc", "Document"},
             {"TVA", "TVA valuta"}, {"TVALEI", "TVA Lei"}, {"TVAREG", "TVA Reg."}, {"Diferenta", "Diferenta"}})
        AdaugaColoana(RegOSS1Grid, c, titlu, String(c) == "AUTONUMBERING" ? 40 : 110);
    RegOSS1Grid->SetDataSource(RegOSS1DS);
    RegOSS1Grid->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t Stare, bool &)
    { RegOSS1GridDrawACell(c, Stare); };

    // ---- the commands
    GenerareReg = buton(PJos, "GenerareReg", "&Generare inregistrari", "", 8, 16, 170);
    BJurnal = buton(PJos, "BJurnal", "&jurnal", "Jurnal", 184, 16, 90);
    BMaketa = buton(PJos, "BMaketa", "", "Constante, mesagerie, tabele", 280, 16, 40);
    GenerareReg->OnClick = [this](TObject *) { GenerareRegClick(); };
    BJurnal->OnClick = [this](TObject *) { BJurnalClick(); };
    BMaketa->OnClick = [this](TObject *) { BMaketaClick(); };
    PopupMaketa = RegMeniuLegaturi(this, "Constante  QUELVAR", Constante1, Mesagerie1, abeleQuelvar1,
                                   [this] { Constante1Click(); }, [this] { Mesagerie1Click(); },
                                   [this] { abeleQuelvar1Click(); });
    // The navigator calls back on both sides of an operation: before it, filters are dropped;
    // after it, the state picture and the buttons are brought up to date.
    NavReg = RegNavigator(this, PJos, BaseDS, [this](TQlvDBNavigatorOperation op) { NavRegBeforeOperation(op); },
                          [this](TQlvDBNavigatorOperation op) { NavRegAfterOperation(op); });

    // The lines are attached last, when the columns and the drawing handler are already in place.
    if (RegOSSDB)
        RegOSS1DS->SetDataSet(RegOSSDB->RegOSS1);
    OnResize = [this](TObject *) { QlvDBEditFormResize(); };
    // Any operation other than append or edit means viewing, so the form starts with generation
    // disabled and the journal enabled.
    UpdateRegButtons(nopCancel);
}

// The data source still exists at this point and could report a change while the form is being
// taken down. Without this line the handler would then run on a partly destroyed object.
TRegOSSForm::~TRegOSSForm()
{
    BaseDS->OnDataChange = nullptr;
}

// The base class shows the form first, because RegFormShow needs the controls to be loaded.
void TRegOSSForm::DoShow()
{
    TQlvDBEditForm::DoShow();
    RegFormShow();
}

void TRegOSSForm::RegFormShow()
{
    // the quarter's buttons exist only once the form has loaded: bind the field again to select its button
    RGTrimestru->SetDataField(String());
    RGTrimestru->SetDataField("TRIMESTRUL");
    // The layout is identified by the form name and the module's tag. InregistreazaRegOSS sets
    // that tag to 108, so changing it there also changes the key used here.
    RegOSS1Grid->InitConfig(Name(), IntToStr(RegOSSDB ? RegOSSDB->Tag() : 0), "?");
    RegOSS1Grid->SetAlign(alClient);
    RegOSS1Grid->SetVisible(true);
    RegOSS1Grid->SetFilterGrid(GFilter);
    // Connects each header lookup and refreshes its text, so the stored codes appear as names at
    // once. A lookup whose source is not a data connection, or does not connect, is left as it is.
    // BSubunit is absent because it has no stored value to show.
    for (TQlvDBLookup *b : {BMoneda, RegBancaLU, BAnaliza, BCentruCost, BAnalizaNod})
        if (auto *dc = dynamic_cast<TQlvDBDataConnection *>(b->LookupSource()); dc && dc->EnsureConnected())
            b->UpdateText();
    // no state check boxes: the bar always shows the operated picture
    if (RegOSSDB && RegOSSDB->DocStatus && RegOSSDB->RegOSS->Active())
        RegOSSDB->DocStatus->InitControls(this, BArhiva, BExpert, LArhiva, LExpert, nullptr, nullptr, nullptr, POpBloc,
                                          PRedCross, 1, Cod(RegOSSDB->RegOSS->Fields(0)), BAsoc);
}

// Keeps the number and date panel in the middle and the state picture against its left edge. With
// a width of 900 and a panel of 240, the left side is (900 - 240) / 2 = 330, the same as the
// starting position.
void TRegOSSForm::QlvDBEditFormResize()
{
    RegOSS1Grid->ExpandToGridWidth();
    PCenter->SetLeft((Width() - PCenter->Width()) / 2);
    if (POpBloc)
        POpBloc->SetLeft(PCenter->Left() - POpBloc->Width());
}

// Brings the state picture in line with the record now current. The document code is the first
// field of RegOSS, and an empty one is passed as 0.
void TRegOSSForm::QlvDBEditFormRecordChanged()
{
    if (RegOSSDB && RegOSSDB->DocStatus && RegOSSDB->RegOSS->Active())
        RegOSSDB->DocStatus->ReflectActualState(1, Cod(RegOSSDB->RegOSS->Fields(0)));
}

void TRegOSSForm::RegOSS1GridDrawACell(TCanvas *Canvas, uint32_t State)
{
    RegColoreazaModificat(RegOSSDB ? RegOSSDB->RegOSS1 : nullptr, Canvas, State);
}

// Reacts to single header fields. A null Field means the record as a whole changed, so browsing
// does not mark the document as modified. FSkipChange blocks the changes this handler makes
// itself.
void TRegOSSForm::BaseDSDataChange(TField *Field)
{
    if (!Field || FSkipChange || !RegOSSDB)
        return;
    TDataSet *h = RegOSSDB->RegOSS;
    const int col = Field->Index();
    if (col == colMoneda && Cod(Field) != 0)
    {
        // Asks the database how many regularisations the quarter already has in this currency. The
        // document's own code goes along as the third argument. A currency of 0 skips the
        // question.
        const Variant n = qlvtools::CallFunc("PKG_REGOSS.GetNumRegsPerQuarter",
                                             {Cod(h->Fields(colTrimestru)), Cod(Field), Cod(h->Fields(0))});
        if (qlvtools::AsInt0(n) > 0)
        {
            MultiLangMsgDlg("Moneda a fost deja folosita intr-o regularizare in acest trimestru!#Selectati alta moneda!",
                            "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
            // Writing 0 raises another change of the currency field. Without the flag that nested
            // call would reach the code below and mark the document as modified.
            FSkipChange = true;
            Field->SetAsInteger(0);
            // The lookup's key and text are cleared along with the field, so the refused currency
            // does not stay visible.
            BMoneda->SetKeyValue(0);
            BMoneda->SetText(String());
            // Must be cleared before Abort, which leaves by exception; otherwise later changes to
            // the header would be ignored.
            FSkipChange = false;
            // Stops the rest of the handler, so a refused currency neither sets IsModified nor
            // switches the buttons to editing.
            Abort();
        }
    }
    // Only the currency and the rate count as a modification here. The flag stays set until
    // GenerareRegClick succeeds, and the button update makes generation available while blocking
    // the journal.
    if (col == colMoneda || col == colCurs)
    {
        RegOSSDB->IsModified = true;
        UpdateRegButtons(nopEdit);
    }
}

// Removes both kinds of filter on the lines: the grid's own filter row and the subunit filter. The
// subunit box is emptied too, so it does not show a choice that no longer applies. The dataset is
// touched only while it is open.
void TRegOSSForm::CancelFilters()
{
    if (RegOSS1Grid->FilterRow() && RegOSSDB && RegOSSDB->RegOSS1->Active())
        RegOSS1Grid->CalcelAllFilters();
    BSubunit->SetKeyValue(0);
    BSubunit->SetText(String());
    if (RegOSSDB && RegOSSDB->RegOSS1->Active())
        RegOSSDB->RegOSS1->SetFiltered(false);
}

// Generates the lines for the chosen quarter, rate and currency. Filters go first, so the result
// is not seen through an old selection. All missing values are gathered before RegGenereaza is
// called, so the user learns of them together.
void TRegOSSForm::GenerareRegClick()
{
    CancelFilters();
    TDataSet *h = RegOSSDB->RegOSS;
    String erori;
    // Currency is tested against 0 and not just null, because a refused currency is reset to 0 in
    // BaseDSDataChange. The messages add up with # between them: without currency and rate, erori
    // is "Alege moneda.#Introdu curs.#".
    if (Cod(h->Fields(colMoneda)) == 0)
        erori += "Alege moneda.#";
    if (h->Fields(colCurs)->IsNull())
        erori += "Introdu curs.#";
    if (h->Fields(colTrimestru)->IsNull())
        erori += "Introdu trimestrul.#";
    // The database call is handed over as a function, so RegGenereaza receives the errors, the
    // work and the lines dataset together. If it returns false, IsModified keeps its value.
    if (!RegGenereaza(
            erori,
            [h]
            {
                qlvtools::CallProc("PKG_REGOSS.GenerateDataXTrimestru",
                                   {Cod(h->Fields(colTrimestru)), h->Fields(colCurs)->AsFloat(),
                                    Cod(h->Fields(colMoneda)), int64_t(1)});
            },
            RegOSSDB->RegOSS1))
        return;
    RegOSSDB->IsModified = false;
}

void TRegOSSForm::BJurnalClick()
{
    RegArataJurnal(RegOSSDB, RegOSSDB->JurnTool, this);
}

// Switches the form between editing and viewing. Generation and the rate button are enabled only
// in editing, the journal only in viewing, and the module's IsInEdit follows the same rule. Only
// append and edit count as editing, so a save or a cancel returns to viewing.
void TRegOSSForm::UpdateRegButtons(TQlvDBNavigatorOperation Op)
{
    const bool editare = Op == nopAppend || Op == nopEdit;
    if (RegOSSDB)
        RegOSSDB->IsInEdit = editare;
    GenerareReg->SetEnabled(editare);
    BCurs->SetEnabled(editare);
    BJurnal->SetEnabled(!editare);
}

// Filters are dropped before the operation, so it does not start with part of the lines hidden.
// The operation is also kept in CurrentOperation.
void TRegOSSForm::NavRegBeforeOperation(TQlvDBNavigatorOperation Op)
{
    CancelFilters();
    CurrentOperation = Op;
}

// The state picture is refreshed after an append or a step to the next or previous record, when
// another document becomes current. The buttons are updated after every operation, whether or not
// the module is there.
void TRegOSSForm::NavRegAfterOperation(TQlvDBNavigatorOperation Op)
{
    if ((Op == nopAppend || Op == nopNext || Op == nopPrev) && RegOSSDB && RegOSSDB->DocStatus &&
        RegOSSDB->RegOSS->Active())
        RegOSSDB->DocStatus->ReflectActualState(1, Cod(RegOSSDB->RegOSS->Fields(0)));
    UpdateRegButtons(Op);
}

// Filters the lines by the subunit chosen in BSubunit. CancelFilters undoes this before navigation
// and before generation.
void TRegOSSForm::BSubunitComeback(int64_t CodSubunit)
{
    RegFiltruSubunitate(RegOSSDB ? RegOSSDB->RegOSS1 : nullptr, BSubunit, CodSubunit);
}

// Runs through the hook set in the constructor, just before the bank search list appears, so the
// list opens already positioned.
void TRegOSSForm::BeforeShowBanci(TDataSet *Banci)
{
    PozitioneazaBancaCursTrezor(Banci);
}

void TRegOSSForm::BMaketaClick()
{
    // The point (0, height) of the button in screen coordinates puts the menu directly under its
    // lower left corner.
    const TPoint p = BMaketa->ClientToScreen(TPoint(0, BMaketa->Height()));
    PopupMaketa->Popup(p.X, p.Y);
}

void TRegOSSForm::Constante1Click()
{
    ArataConstanteLa(DCConst, BMaketa);
}

void TRegOSSForm::Mesagerie1Click()
{
    MessageFrm.MesajModal(String());
}

void TRegOSSForm::abeleQuelvar1Click()
{
    RegArataTabele(this, RegOSSDB);
}

// Makes the window available under number 108, tying together the module, its view and the form
// that edits it. It registers only if 108 has no form yet, so a second call changes nothing and an
// earlier registration is kept.
void InregistreazaRegOSS()
{
    auto fereastra = [](TComponent *o) -> TComponent * { return new TRegOSSForm(o); };
    TRandEditForm r = RandEditForm(RegOSSDB, &TRegOSSDB::Make, &TRegOSSDB::ViewRegOSS, fereastra);
    // Puts 108 on the module as its tag. RegFormShow reads the tag to find the grid layout, so
    // this number and the registration number should change together.
    r.Inainte = [](TQlvDBModule *m, const TDeschideEditFormArgs &) { m->SetTag(108); };
    if (!AreEditForm(108))
        InregistreazaEditForm(108, r);
}
