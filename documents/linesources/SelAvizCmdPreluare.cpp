// The chooser's run: binding the quantity engines, what the document already holds, the grid's take-over
// commands and unit conversion, the checks on close with their messages, the result lists and the grid's colours.
#include "documents/linesources/SelAvizCmd.h"
#include "documents/linesources/SelAvizCmdLegaturi.h"
#include "documents/linesources/SelAvizCmdSql.h"

#include "documents/inputs/NIntrariDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte2.h"
#include "framework/text/Texte3.h"
#include "framework/text/Texte4.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NMonedeDB.h"
#include "sales/orders/NComandDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <set>

using selaviz::Constanta;

using selaviz::TFaraControale;

namespace
{
// Reads a program constant as a yes/no. A missing KConst or a symbol without an object gives
// false, so a caller that negates the result, as InitPrelObjContext does, gets true in those
// cases.
bool ConstantaBool(const char *Simbol)
{
    if (!KConst)
        return false;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    return c && c->AsBoolean();
}

bool In(int32_t v, std::initializer_list<int32_t> l) { return std::find(l.begin(), l.end(), v) != l.end(); }

// Reads an optional numeric column. A column absent from the query and a null value both come back
// as 0, so callers need no test of their own but cannot tell those cases from a stored 0.
double Nr(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

void Eroare(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// A clone of the source query with its own filter, dropped (filter and all) on every way out.
struct TCloneFiltrat
{
    TDataSet *c;
    // The checks and lists walk this clone, so they can use a filter of their own while the grid
    // stays on ViewNesosite. The filter goes off before its text changes and on again after, and
    // First comes last so that the walk starts on a matching row.
    TCloneFiltrat(TQlvDBSQLTable *Sursa, const String &Filtru) : c(Sursa->Clone())
    {
        c->SetFiltered(false);
        c->SetFilter(Filtru);
        c->SetFiltered(true);
        c->First();
    }
    ~TCloneFiltrat()
    {
        c->SetFiltered(false);
        c->SetFilter(String());
    }
};


// Production levels 0 to 3.
const TColor CuloriOrdineProd[4] = {RGB(141, 143, 135), RGB(165, 167, 160), RGB(197, 199, 194),
                                    RGB(131, 210, 117)};
} // namespace

// Wires the form's handlers once: the flag turns later calls into no-ops, so both DoSelectAvizCmd
// and InfoArt may call it freely. A handler that must follow per-run state belongs in the Init
// methods, which run again each time.
void TESelAvizCmd::LeagaEvenimente()
{
    if (EvenimentePreluare)
        return;
    EvenimentePreluare = true;
    // The stock panel is made here, hidden, when the form has none. InfoArt uses RE without a null
    // test and relies on this block having run first.
    if (!RE)
    {
        RE = new TRichEdit(this);
        RE->SetName("RE");
        RE->SetParent(this);
        RE->SetAlign(alRight);
        RE->SetWidth(260);
        RE->SetVisible(false);
    }
    DSAvize->SetOnDataChange([this](TObject *s, TField *f) { DSAvizeDataChange(s, f); });
    AvizeGrid->OnDblClick = [this](TObject *) { AvizeGridDblClick(); };
    AvizeGrid->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) { AvizeGridKeyDown(Key); };
    AvizeGrid->OnKeyPress = [this](TObject *, char16_t &Key) { AvizeGridKeyPress(Key); };
    DSAvize->SetOnRecordChanged([this](TObject *) { DSAvizeRecordChanged(); });
    Bintrari->OnClick = [this](TObject *) { BintrariClick(); };
    BPromise->OnClick = [this](TObject *) { BPromiseClick(); };
    BNesosite->OnClick = [this](TObject *) { BNesositeClick(); };
    AvizeGrid->OnDrawACell = [this](TObject *s, TCanvas *c, const TRect &r, int dc, TColumn *col, uint32_t st,
                                    bool &p) { AvizeGridDrawACell(s, c, r, dc, col, st, p); };
    // The column titles act as buttons: Rest takes the rows over and Preluat clears them.
    // Coloana's result is tested before wiring, so a layout without one of these columns simply
    // has no such button.
    if (TQlvDBColumn *c = Coloana("Rest"))
        c->OnTitleButtonClick = [this](TObject *) { BselecttClick(); };
    if (TQlvDBColumn *c = Coloana("Preluat"))
        c->OnTitleButtonClick = [this](TObject *) { BUnSelecttClick(); };
    if (TQlvDBColumn *c = Coloana("CantUMs"))
        c->OnTitleButtonClick = [this](TObject *) { CantUMsTitleButtonClick(); };
    if (TQlvDBColumn *c = Coloana("PreluatUMs"))
        c->OnTitleButtonClick = [this](TObject *) { PreluatUMsTitleButtonClick(); };
    BStart->OnClick = [this](TObject *) { BStartClick(); };
    SpeedB->OnClick = [this](TObject *) { InfoArt(); };
    RLocatii->OnClick = [this](TObject *) { RLocatiiClick(); };
    RSubunit->OnClick = [this](TObject *) { RSubunitClick(); };
    BSediu->OnComeback = [this](TObject *) { BSediuComeback(); };
    OnCloseQuery = [this](TObject *, bool &CanClose) { QlvDBEditFormCloseQuery(CanClose); };
    OnClose = [this](TObject *, TCloseAction &) { QlvDBEditFormClose(); };
}

// Binds the main quantity engine to the source query. Positions 8 (left), 9 (initial) and 10
// (taken) are fixed here and are also read directly across this file, so moving a column in the
// query means changing both. AllowRestNegativ is set just for types 24 and 7, each from its own
// constant; for other types the engine keeps the setting it had.
void TESelAvizCmd::InitPrelObjContext()
{
    PrelObj->fld_Initial = 9;
    PrelObj->fld_Preluat = 10;
    PrelObj->fld_Ramas = 8;
    PrelObj->PrelTable = ViewNesosite;
    PrelObj->OnTotalStinsVChanged = [this](TObject *s) { AfiseazaTotal(s); };
    if (FTipDoc == 24)
        PrelObj->AllowRestNegativ = !ConstantaBool("LegaturaCmdIesProd");
    else if (FTipDoc == 7)
        PrelObj->AllowRestNegativ = !ConstantaBool("LegaturaCmdIntrProd");
}

// Binds the second-unit engine by column name, since these columns are optional. If one of the
// three is missing, the method leaves before writing anything, so the engine is never bound
// halfway. PrelUMS itself must exist, which the caller checks.
void TESelAvizCmd::InitPrelUMSContext()
{
    if (!ViewNesosite->Active())
        return;
    TField *cant = ViewNesosite->FindField("CantUMS"), *init = ViewNesosite->FindField("RestInitialUMS"),
           *prel = ViewNesosite->FindField("PreluatUMS");
    if (!cant || !init || !prel)
        return;
    PrelUMS->fld_Initial = init->Index();
    PrelUMS->fld_Preluat = prel->Index();
    PrelUMS->fld_Ramas = cant->Index();
    PrelUMS->PrelTable = ViewNesosite;
}

// Runs one take-over from start to end: context, handlers and engines first, then the proposed
// quantities and the links, and last the dialog or direct generation. True means the take-over was
// accepted or needed no dialog; false means it was cancelled or there were no source rows.
bool TESelAvizCmd::DoSelectAvizCmd()
{
    bool Result = false;
    InitContext();
    MsgHolderElapsedTime(" InitContext");
    LeagaEvenimente();
    // The engine is made once and kept for later runs, but its context is bound again on each run
    // because ViewNesosite is part of it.
    if (!PrelObj)
        PrelObj = std::make_unique<TPrelCantObj>(false, AvizeGrid);
    InitPrelObjContext();
    if (PrelUMS)
        InitPrelUMSContext();
    MsgHolderElapsedTime(" InitPrelObjContext");

    // For an order-bound run on a document that is still empty, the whole remaining quantity is
    // proposed: a row with 12 in column 8 gets 12 in column 10. Types 7 and 24 are left out. An
    // empty source is at Bof straight after Last, so the loop does not start.
    if (!In(FTipDoc, {7, 24}) && FDoarComanda != 0 && DocTbl && DocTbl->Active() && DocTbl->IsEmpty())
    {
        ViewNesosite->Last();
        while (!ViewNesosite->Bof())
        {
            ViewNesosite->Edit();
            ViewNesosite->Fields(10)->SetAsFloat(ViewNesosite->Fields(8)->AsFloat());
            ViewNesosite->Post();
            ViewNesosite->Prior();
        }
    }
    // The links the document started with are applied with -1 and its current ones with 1, in that
    // order, before the dialog can show the quantities. SkipScadePreluateInitial leaves out both
    // steps together, so they stay a pair.
    if (!SkipScadePreluateInitial)
    {
        if (DocLinkInitial)
            PerformLink(DocLinkInitial, -1);
        MsgHolderElapsedTime(" AdunaLinkInitial");
        PerformLink(DocLink, 1);
        MsgHolderElapsedTime(" ScadeLinkActual");
    }

    if (!ViewNesosite->IsEmpty())
    {
        // The flag stays up while the dialog or the generation runs; garda lowers it on each
        // return and also when an exception passes through.
        DinPreluareManuala = true;
        struct TGarda
        {
            bool &f;
            ~TGarda() { f = false; }
        } garda{DinPreluareManuala};
        if (TblAlimentare)
        {
            // With a table to feed, the result starts as true. Types other than 7 and 24 therefore
            // return true with no dialog and no generation, and a run from the generator keeps
            // that true after writing its records. Only the dialog can turn it into false.
            Result = true;
            ArticoleGenerate = true;
            if (FTipDoc == 7 && FDoarComanda > 0 && Constanta("PretNPGenerata") == 1)
            {
                TQlvDBSQLTable q(nullptr);
                q.SetConnection(Qlv32_MainSQLConnection);
                q.SetSQLText("SELECT Consum FROM comanda1 WHERE codcomanda1 = " +
                             IntToStr(ViewNesosite->FieldByName("CodComanda1")->AsLargeInt()));
                q.Open();
                // An order line that is not found counts as consumption 1. Only the value 2 picks
                // BPretDezagreg; any other value picks BPret. The price is applied before the
                // dialog opens or the records are generated.
                const int64_t consum = q.Eof() ? 1 : q.Fields(0)->AsLargeInt();
                PretAutomat(consum == 2 ? BPretDezagreg : BPret);
            }
            if (FTipDoc == 7 || FTipDoc == 24)
            {
                if (FromGenerator)
                    GenereazaInregistrari();
                else
                    Result = ShowModal() == mrOk;
            }
        }
        else if (FTipDoc == 2 && FactInAsteptare)
        {
            // Pending invoices skip the dialog when there is no IntrariDB or when its GenAstAE is
            // set; otherwise the user chooses in the dialog.
            if (!IntrariDB || IntrariDB->GenAstAE)
            {
                GenereazaInregistrari();
                Result = true;
            }
            else
                Result = ShowModal() == mrOk;
        }
        else
            Result = ShowModal() == mrOk;
        MsgHolderElapsedTime(" GenereazaInregistrari");
        if (Result && DocTbl && DocTbl->Active())
            DocTbl->Last();
        return Result;
    }
    // Reached only when the source has no rows. FactInAsteptare decides between the two messages,
    // so at most one is shown; the remaining cases return false silently.
    if (((FTipDoc == 9 || FTipDoc == 26) || DVIFaraNir) && !FactInAsteptare)
        Eroare(Format(String("Nu sunt avize in moneda %s ..."),
                      {GetSimbolMoneda(FMoneda)}));
    else if (FTipDoc == 2 && FactInAsteptare)
        Eroare(Format(String("Nu sunt facturi in asteptare in moneda %s"),
                      {GetSimbolMoneda(FMoneda)}));
    return false;
}

// Keeps the two quantity columns, the totals and the dependent tables in step after an edit. A
// change in column 10 goes to the main engine and is then converted into PreluatUMS; a change in
// PreluatUMS takes the opposite path. SkipRelatieUM stops the converted value from being converted
// back.
void TESelAvizCmd::DSAvizeDataChange(TObject *Sender, TField *Field)
{
    // A notification without a field is not an edit of a value and is ignored. fSkipDataChange
    // shuts out the notification caused by the order stamp written below.
    if (!Field || fSkipDataChange)
        return;
    if (Field->Index() == 10)
    {
        PrelObj->PreluatChanged(Sender);
        if (OnPreluatChanged)
            OnPreluatChanged(this);
        if (FManStornoCmdF && !FromIntrari)
            DistribuieStorno();
        // Stamps the row with a rising counter, so the stamps tell in which order the rows were
        // last changed. Counting from 0, changes on A, then B, then A again leave A with 3 and B
        // with 2.
        if (TField *o = ViewNesosite->FindField("OrdinePreluare"))
        {
            ++OrdinePreluare;
            fSkipDataChange = true;
            struct TGarda
            {
                bool &f;
                ~TGarda() { f = false; }
            } garda{fSkipDataChange};
            if (ViewNesosite->State() == dsBrowse)
                ViewNesosite->Edit();
            o->SetAsInteger(OrdinePreluare);
            ViewNesosite->Post();
        }
        // The stamp above may already have posted the row. ConvertesteUM puts it back into edit
        // when needed, so the conversion works in either state. The second-unit engine is told
        // only after its column holds the new value.
        TField *rel = ViewNesosite->FindField("RelatieUM1");
        if (rel && rel->AsInteger() > 0 && PrelUMS && !SkipRelatieUM)
        {
            CalcPreluatUM1();
            PrelUMS->PreluatChanged(Sender);
        }
    }
    else if (UpperCase(Field->FieldName()) == "PRELUATUMS" && PrelUMS && !SkipRelatieUM)
    {
        // The second-unit engine and the callback run first, and the main quantity is computed
        // last. The write to column 10 comes back through this handler's first branch, where the
        // raised SkipRelatieUM leaves out the conversion.
        PrelUMS->PreluatChanged(Sender);
        if (OnPreluatChanged)
            OnPreluatChanged(this);
        CalcPreluatUM();
    }
}

// Spreads the quantity taken on the current order line over that line's rows in FManStornoCmdF, in
// table order, cutting what goes beyond it. With 5 taken and rows of 3, 4 and 2, the first keeps
// 3, the second is cut to 2 and the third becomes 0. If the rows add up to less than the quantity
// taken, they stay as they are.
void TESelAvizCmd::DistribuieStorno()
{
    double ramas = ViewNesosite->Fields(10)->AsFloat();
    TMemTable *s = FManStornoCmdF.get();
    s->SetFiltered(false);
    s->SetFilter("CODLINIECOMANDA = " + ViewNesosite->Fields(4)->AsString());
    s->SetFiltered(true);
    s->First();
    if (ramas <= 0)
    {
        // With nothing taken, the line's rows are removed instead of being set to 0. The loop ends
        // when the filtered view is empty, so it depends on the filter above to spare the rows of
        // other order lines.
        while (!s->IsEmpty())
            s->Delete();
        return;
    }
    for (; !s->Eof(); s->Next())
    {
        TField *cant = s->FieldByName("Cant");
        if (ramas <= 0)
        {
            s->Edit();
            cant->SetAsFloat(0);
            s->Post();
        }
        else if (cant->AsFloat() > ramas)
        {
            s->Edit();
            cant->SetAsFloat(ramas);
            s->Post();
        }
        // Subtracts the value after any cut, so a row that was reduced uses up exactly what was
        // left and the rows after it get 0.
        ramas -= cant->AsFloat();
    }
}

namespace
{
// The product of the article's three parities, for example 2, 3 and 1 give 6. Without KConst, or
// when the object leads to no article, the result is 1, which is neutral in a multiplication.
// SetRecordNart has to come before GetNArt is read, because it positions that table on the
// article.
double ParitateArticol(int64_t CodObiect)
{
    if (!KConst)
        return 1;
    const int64_t art = GetArtOfObject(CodObiect, KConst);
    if (art == 0 || !KConst->SetRecordNart(art))
        return 1;
    TMemTable *a = KConst->GetNArt();
    return Nr(a, "ParitateD1") * Nr(a, "ParitateD2") * Nr(a, "ParitateD3");
}
} // namespace

void TESelAvizCmd::CalcPreluatUM()
{
    ConvertesteUM(true);
}

void TESelAvizCmd::CalcPreluatUM1()
{
    ConvertesteUM(false);
}

// Converts the taken quantity of the current row between its two units. With LaPrincipala it reads
// PreluatUMS and writes column 10; without it, the reverse. The unit code, the conversion function
// and the rounding flag change with the direction, so they must be changed together.
void TESelAvizCmd::ConvertesteUM(bool LaPrincipala)
{
    // Raised before the target is written, because that write can notify DSAvizeDataChange, which
    // would otherwise start the opposite conversion and overwrite the value just typed. The guard
    // lowers it on every way out.
    SkipRelatieUM = true;
    struct TGarda
    {
        bool &f;
        ~TGarda() { f = false; }
    } garda{SkipRelatieUM};
    TDataSet *v = ViewNesosite;
    TField *sursa = LaPrincipala ? v->FieldByName("PreluatUMS") : v->Fields(10);
    TField *tinta = LaPrincipala ? v->Fields(10) : v->FieldByName("PreluatUMS");
    // the main quantity in the line's unit relation, the specific one in the article's second unit
    const int64_t um = v->FieldByName(LaPrincipala ? "CODUM1" : "UM1")->AsLargeInt();
    // A null source counts as 0, and 0 is written straight to the target without looking up the
    // parity, so clearing one quantity clears the other too.
    const double q = sursa->IsNull() ? 0 : sursa->AsFloat();
    double cant = 0;
    if (q != 0)
    {
        const int rel = int(Nr(v, "RelatieUM1"));
        const double par = ParitateArticol(v->Fields(6)->AsLargeInt());
        cant = LaPrincipala ? GetSpecificCantUM(um, 0, false, false, rel, Nr(v, "D1"), Nr(v, "D2"), Nr(v, "D3"), q, par)
                            : GetSpecificCantUM1(um, 0, false, false, rel, Nr(v, "D1"), Nr(v, "D2"), Nr(v, "D3"), q,
                                                 par);
    }
    // The row may be in browse, for instance after the order stamp was posted. It is left in edit
    // here; what is still pending when the form closes is posted by QlvDBEditFormCloseQuery.
    if (v->State() == dsBrowse)
        v->Edit();
    tinta->SetAsFloat(QlvRoundZecimale(cant, um, !LaPrincipala, KConst));
    // Column 10 has just been written by code, so the main engine is told directly. In the other
    // direction DSAvizeDataChange tells the second-unit engine itself, after the call returns.
    if (LaPrincipala)
        PrelObj->PreluatChanged(this);
}

void TESelAvizCmd::BselecttClick()
{
    TotRandurile(true);
}

void TESelAvizCmd::BUnSelecttClick()
{
    TotRandurile(false);
}

// Takes over or clears the rows through the main engine, with the grid hidden and the index off.
// An index on a column the engine writes could move rows during the walk, so it is switched off
// first and put back by the guard.
void TESelAvizCmd::TotRandurile(bool Preia)
{
    if (RE)
        RE->SetVisible(false);
    // The quick mode is on when there is no second-unit engine and the run is not from the
    // generator. Taking over for mArticoleCompuse turns it on in any case; clearing for that type
    // follows the general rule.
    PrelObj->PreluareRapida = (Preia && FTipDoc == mArticoleCompuse) || (!PrelUMS && !FromGenerator);
    const String index = ViewNesosite->IndexName();
    AvizeGrid->SetVisible(false);
    // the grid comes back in its order, also when the engine fails
    struct TGarda
    {
        TESelAvizCmd &e;
        String index;
        ~TGarda()
        {
            e.ViewNesosite->SetIndexName(index);
            e.AvizeGrid->SetVisible(true);
        }
    } garda{*this, index};
    if (!Preia)
    {
        ViewNesosite->SetIndexName(String());
        PrelObj->UnSelectAll(tTopBottom);
        return;
    }
    int32_t linii = 0;
    // The question about the number of lines is asked only for mArticoleCompuse when the constant
    // is 1. Cancelling does not stop the take-over: the number goes back to 0, the same value the
    // engine gets when nothing is asked.
    if (FTipDoc == mArticoleCompuse && Constanta("CereNrPrelBC") == 1)
        if (!InputIntegerValue("Linii preluate", "Numar linii preluate", linii, 0, 2147483647))
            linii = 0;
    PrelObj->DePreluat = linii;
    ViewNesosite->SetIndexName(String());
    PrelObj->SelectAll(tTopBottom);
}

// A double click acts by column: positions 33 and 44 open their editor, and the others go to a
// quantity engine.
void TESelAvizCmd::AvizeGridDblClick()
{
    TField *f = AvizeGrid->SelectedField();
    if (!f)
        return;
    const int32_t i = f->Index();
    if (i == 44 || i == 33)
    {
        if (ViewNesosite->State() == dsBrowse)
            ViewNesosite->Edit();
        AvizeGridEditButtonClick();
        return;
    }
    const String n = UpperCase(f->FieldName());
    // The second-unit columns return here even when PrelUMS is missing, so the main engine never
    // receives a column that is counted in the other unit.
    if (n == "CANTUMS" || n == "PRELUATUMS")
    {
        if (PrelUMS)
            PrelUMS->SelectValColoana(i, TPrelCantObj::TotRamas);
        return;
    }
    PrelObj->SelectValColoana(i, TPrelCantObj::TotRamas);
}

void TESelAvizCmd::AvizeGridKeyDown(uint16_t &Key)
{
    if (Key == VK_RETURN)
    {
        if (ViewNesosite->IsEmpty())
            return;
        // Enter opens an input box that starts from the quantity already taken and is limited to 0
        // through 9999999999. The value goes into column 10, so the engines learn of it through
        // the same data-change path as an edit made in the grid.
        double v = ViewNesosite->Fields(10)->AsFloat();
        if (InputFloatValue("Introdu ", "Cantitate", v, 0, 9999999999.0))
        {
            if (ViewNesosite->State() == dsBrowse)
                ViewNesosite->Edit();
            ViewNesosite->Fields(10)->SetAsFloat(v);
            ViewNesosite->Post();
        }
    }
    else if (Key == VK_F6)
        InfoArt();
}

// Switches the stock panel on or off and remembers the choice for the user. PCmd follows the
// panel, while the exchange-rate grid takes the opposite state and appears only when there are
// rates to show. The text is written at once for the current row; later rows are handled by the
// scroll handler, which does nothing while the panel is hidden.
void TESelAvizCmd::InfoArt()
{
    LeagaEvenimente();
    RE->SetVisible(!RE->Visible());
    PCmd->SetVisible(RE->Visible());
    WriteDefaultValue(g_sUser(), "InfoStoc_Cmd", RE->Visible() ? "DA" : "NU", "Defaults.Ini");
    GCursuri->SetVisible(!RE->Visible() && ManCursuri && ManCursuri->Active() && !ManCursuri->IsEmpty());
    if (!RE->Visible() || ViewNesosite->IsEmpty())
        return;
    ScrieInfoStoc();
}

void TESelAvizCmd::AfiseazaTotal(TObject *)
{
    // The format groups thousands and shows up to five decimals without trailing zeros, so 1234.5
    // appears as 1,234.5 with English separators.
    LblTotal->SetCaption(FormatFloat("#,##0.#####", PrelObj->TotalStinsV()));
}

void TESelAvizCmd::BStartClick()
{
    LblTotal->SetVisible(!LblTotal->Visible());
}

// Choice 1 limits the source to the location picked in FiltruSediu; any other choice removes the
// filter. The dataset holds a single filter text, which FiltreazaDupaSubunitati also replaces, so
// the filter in force is the one applied last.
void TESelAvizCmd::FiltreazaDupaLocatii()
{
    if (RLocatii->ItemIndex() == 1)
    {
        ViewNesosite->SetFiltered(false);
        ViewNesosite->SetFilter("CodLocatie=" + FiltruSediu->FieldByName("CodLocatie")->AsString());
        ViewNesosite->SetFiltered(true);
    }
    else
    {
        ViewNesosite->SetFiltered(false);
        ViewNesosite->SetFilter(String());
    }
}

void TESelAvizCmd::BSediuComeback()
{
    FiltreazaDupaLocatii();
}

void TESelAvizCmd::FiltreazaDupaSubunitati()
{
    if (RSubunit->ItemIndex() == 1)
    {
        ViewNesosite->SetFiltered(false);
        ViewNesosite->SetFilter("SUBUNITSURSA=" + IntToStr(GetSubunitateDoc(-1, false)));
        ViewNesosite->SetFiltered(true);
    }
    else
    {
        ViewNesosite->SetFiltered(false);
        ViewNesosite->SetFilter(String());
    }
}

// Stops at the first taken row whose article cannot be invoiced and names it in the message. Rows
// with nothing taken are outside the filter and do not block the take-over.
bool TESelAvizCmd::ValidareFacturabile()
{
    TCloneFiltrat c(ViewNesosite, "Preluat <> 0 ");
    for (; !c.c->Eof(); c.c->Next())
        if (Nefacturabil(int32_t(c.c->Fields(6)->AsLargeInt())))
        {
            Eroare(Format(String("Nu poti prelua pe comenzi articole nefacturabile ## %s"),
                          {c.c->Fields(32)->AsString()}));
            return false;
        }
    return true;
}

// Checks the take-over by document type; false keeps the form open. Most branches return by
// themselves, so the DVIFaraNir check at the end is reached only by types that no earlier branch
// has finished. Some branches also leave results for later use: PreluareTaxe, ValImbunatatiri and
// ContImbDiferite.
bool TESelAvizCmd::Valideaza()
{
    const int32_t t = FTipDoc;
    if (t == 18 && Constanta("FacturabileOnly") == 1)
        return ValidareFacturabile();
    if (t == 9 || t == 26)
    {
        TCloneFiltrat c(ViewNesosite, "Preluat <> 0");
        TField *taxa = c.c->FindField("Taxa");
        // The currency rule applies to type 26 only; for type 9 this branch just looks for tax
        // rows.
        TField *moneda = t == 26 ? c.c->FindField("MonedaCmd") : nullptr;
        TField *linie = c.c->FindField("Codcomanda1");
        std::set<int64_t> monede;
        for (; !c.c->Eof(); c.c->Next())
        {
            if (taxa && taxa->AsInteger() == 1)
                PreluareTaxe = true;
            // Rows without an order line or with currency 0 take no part in the comparison. Order
            // currencies 1, 0, 1 pass, and a following 2 brings the set to two entries and refuses
            // the take-over.
            if (moneda && linie && linie->AsLargeInt() != 0 && moneda->AsLargeInt() != 0)
            {
                monede.insert(moneda->AsLargeInt());
                if (monede.size() > 1)
                {
                    Eroare("``Nu poti factura avize provenite din comenzi in monede diferite");
                    return false;
                }
            }
        }
        return true;
    }
    if (In(t, {19, 20, 21}))
    {
        // Only a document without a currency of its own needs this check. The first taken row that
        // has a currency sets the reference, and the first one that differs refuses the take-over.
        if (FMoneda == 0)
        {
            TCloneFiltrat c(ViewNesosite, "Preluat <> 0 and MonedaAviz <> 0 ");
            if (!c.c->IsEmpty())
            {
                const int64_t prima = c.c->Fields(17)->AsLargeInt();
                for (; !c.c->Eof(); c.c->Next())
                    if (c.c->Fields(17)->AsLargeInt() != prima)
                    {
                        Eroare(String("Nu sunt admise preluari cu preturi exprimate in monede diferite"));
                        return false;
                    }
            }
        }
        if (Constanta("FacturabileOnly") == 1 && !ValidareFacturabile())
            return false;
        if (Constanta("DispLivrIntegral") == 1)
        {
            TCloneFiltrat c(ViewNesosite, "Preluat <> 0 ");
            // Column 8 holds what is left after the take-over, so a value above 0 on a taken row
            // means it was taken only in part: 6 out of 10 leaves 4 and is refused.
            for (; !c.c->Eof(); c.c->Next())
                if (c.c->Fields(8)->AsFloat() > 0)
                {
                    Eroare(Format(String("Preluarile de pe dispozitiile de livrare trebuie sa se faca integral##%s"),
                                  {c.c->Fields(32)->AsString()}));
                    return false;
                }
        }
        return true;
    }
    if (t == mImbMifix)
    {
        // Both results start afresh because a refused close can be tried again, and the sum would
        // otherwise grow with each attempt.
        ValImbunatatiri = 0;
        ContImbDiferite = false;
        String cont;
        bool areCont = false;
        TField *f = ViewNesosite->FindField("SimbContImb");
        TFaraControale garda(ViewNesosite);
        for (ViewNesosite->First(); !ViewNesosite->Eof(); ViewNesosite->Next())
        {
            if (ViewNesosite->Fields(10)->AsFloat() == 0)
                continue;
            ValImbunatatiri += ViewNesosite->Fields(10)->AsFloat();
            // an empty account takes the next row's as reference
            const String c = f ? Trim(f->AsString()) : String();
            // With accounts empty, A, empty, B, the reference becomes A at the second row, the
            // third is passed over and B sets the flag. The walk goes on after a difference, so
            // the sum still covers the taken rows.
            if (!areCont || cont.isEmpty())
            {
                cont = c;
                areCont = true;
            }
            else if (!c.isEmpty() && c != cont)
                ContImbDiferite = true;
        }
        if (ContImbDiferite)
        {
            Eroare(String("Nu ai voie sa preiei pozitii cu conturi diferite !"));
            return false;
        }
        return true;
    }
    if (t == 7 && Constanta("ConsConfPredari") == 1)
    {
        // A null lc stands for three cases: no initial link table, a closed one, or one without
        // the column. In each of them, and when the order line is not found, codIntr1 stays 0.
        TField *lc = DocLinkInitial && DocLinkInitial->Active() ? DocLinkInitial->FindField("CodLinieComanda")
                                                                : nullptr;
        TFaraControale garda(ViewNesosite);
        for (ViewNesosite->First(); !ViewNesosite->Eof(); ViewNesosite->Next())
        {
            const double prel = ViewNesosite->Fields(10)->AsFloat();
            if (prel <= 0)
                continue;
            int64_t codIntr1 = 0;
            if (lc && DocLinkInitial->Locate("CodLinieComanda", ViewNesosite->Fields(4)->Value(), {}))
                if (TField *ci = DocLinkInitial->FindField("CodIntr1"))
                    codIntr1 = ci->AsLargeInt();
            if (!CheckConsConfPredari(ViewNesosite->Fields(6)->AsLargeInt(),
                                      ViewNesosite->FieldByName("CodComanda1")->AsLargeInt(), codIntr1, prel))
            {
                // This is only a warning. The walk stops at the first uncovered row, so the user
                // sees one message, and the method still returns true.
                MultiLangMsgDlg("Consumurile nu acopera predarile !``", String(), mtWarning, taCenter, {mbOK},
                                mbOK, 0);
                break;
            }
        }
        return true;
    }
    if (DVIFaraNir)
    {
        // Two passes are needed: the first collects the documents with something taken, the second
        // looks for rows of those documents that still have a remainder. If one line of document
        // 12 is taken and another still has 5 left, the take-over is refused; document 13, with
        // nothing taken, may keep its remainders. The inner block drops the first filter before
        // the second clone is set up.
        std::set<String> docs;
        {
            TCloneFiltrat c(ViewNesosite, "Preluat <> 0 AND PRELUAT IS NOT NULL");
            for (; !c.c->Eof(); c.c->Next())
                docs.insert(c.c->FieldByName("CodDoc")->AsString());
        }
        if (!docs.empty())
        {
            TCloneFiltrat c(ViewNesosite, "Rest > 0");
            for (; !c.c->Eof(); c.c->Next())
                if (docs.count(c.c->FieldByName("CodDoc")->AsString()))
                {
                    Eroare(String("Trebuie sa preiei integral toate articolele de pe aviz"));
                    return false;
                }
        }
    }
    return true;
}

// Decides whether the form may close. Pending edits are posted and the filters dropped first, then
// an accepted take-over goes through the checks, the lists and the question about agents.
void TESelAvizCmd::QlvDBEditFormCloseQuery(bool &CanClose)
{
    CanClose = true;
    if (RE)
        RE->SetVisible(false);
    PCmd->SetVisible(false);
    // Valideaza only ever raises this flag, so it has to be lowered before each attempt.
    PreluareTaxe = false;
    if (ViewNesosite->State() != dsBrowse)
        ViewNesosite->Post();
    // Valideaza walks ViewNesosite itself for some types. Without the location or subunit filter,
    // rows taken earlier and hidden since are checked too.
    ViewNesosite->SetFiltered(false);
    ViewNesosite->SetFilter(String());
    if (ManCursuri && ManCursuri->Active() && ManCursuri->State() != dsBrowse)
        ManCursuri->Post();
    if (ModalResult() == mrOk)
    {
        if (Valideaza())
        {
            if (FTipDoc != 14)
            {
                // The lists are built only once the checks have passed. For types outside this set
                // the agent list stays empty, so the question below cannot come up. Type 14 builds
                // no lists at all here.
                GetListe(In(FTipDoc, {1, 2, 18, 19, 20, 21, 22, 26}), true);
                if (ListaAgenti->Count() > 1)
                    CanClose =
                        MultiLangMsgDlg(String("Ai preluat articole ce provin de la agenti diferiti iar pe document va "
                                            "fi preluat unul singur  !  ##Continui preluarea ?"),
                                        String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == qmrYes;
            }
        }
        else
            CanClose = false;
    }
    if (CanClose && NotaReparatii)
    {
        // A row taken in part has both values above 0, for example 3 taken and 2 left. A row left
        // untouched does not match and may stay.
        TCloneFiltrat c(ViewNesosite, "Preluat > 0 and Rest > 0");
        if (!c.c->IsEmpty())
        {
            Eroare(String("Predarea se face integral la notele de reparatii !"));
            CanClose = false;
        }
    }
    if (CanClose && Qlv_Testare)
        MultiLangMsgDlg("Finish", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// Finishes an accepted run: for type 7 the price rule chosen by the constant is applied first,
// then the records are generated unless SkipGenerareLaIesire is set. The grid layout and the
// visibility of the total are saved after a cancel as well.
void TESelAvizCmd::QlvDBEditFormClose()
{
    ArticoleGenerate = false;
    if (ModalResult() == mrOk)
    {
        ArticoleGenerate = true;
        if (FTipDoc == 7)
            switch (Constanta("AutomatPUinNP"))
            {
            case 2: PretAutomat(BPretDezagreg); break;
            case 3: PretAutomat(BPret); break;
            case 4: PretAutomat(BPretCmd); break;
            case 5: PretAutomat(BPretManNet); break;
            case 6: PretAutomat(BPretNirStoc1); break;
            case 7: PretAutomat(BPretCoef); break;
            default: break;
            }
        if (!SkipGenerareLaIesire)
            GenereazaInregistrari();
    }
    AvizeGrid->SaveConfig();
    WriteDefaultValue(g_sUser(), "InfoTotal_SelAvizCmd", LblTotal->Visible() ? "DA" : "NU", "Defaults.Ini");
}

// Collects the distinct agents, notes, documents and orders behind the taken rows. The lists are
// emptied before the row limit is tested, so a take-over that is too large leaves them empty, not
// filled from an earlier run.
void TESelAvizCmd::GetListe(bool Agenti, bool Obs)
{
    for (TStringList *l : {ListaAgenti.get(), ListaObs.get(), ListaAvize.get(), ListaCmdInt.get(),
                           ListaCursuri.get(), ListaFacturi.get()})
        l->Clear();
    TCloneFiltrat c(ViewNesosite, "Preluat <> 0");
    // a take over more than 2000 rows builds no list
    if (c.c->RecordCount() > 2000)
        return;
    // Adds a text only once, so a list keeps the order in which its values first appear. The
    // lookup goes through the whole list each time.
    auto odata = [](TStringList *l, const String &s)
    {
        if (l->IndexOf(s) < 0)
            l->Add(s);
    };
    TField *codDoc = c.c->FindField("CodDoc"), *agent = c.c->FindField("Agent"), *obs = c.c->FindField("ObsDoc");
    const int64_t nrAviz = FTipDoc == 26 ? Constanta("NrAvizInObsFact") : 0;
    const int64_t obsAviz = FTipDoc == 26 ? Constanta("ObsAvizInObsFact") : 0;
    // The value 2 switches the order list off and also stands in for types other than 7 and 24.
    // The value 3 adds the text of column 32 in brackets, and other values give only the first two
    // columns joined.
    const int64_t cmdInt = In(FTipDoc, {7, 24}) ? Constanta("ObsBCNPDinCmdInt") : 2;
    for (; !c.c->Eof(); c.c->Next())
    {
        if (codDoc && codDoc->AsLargeInt() != 0)
        {
            if (In(FTipDoc, {18, 19, 20, 26}))
                odata(ListaAvize.get(), codDoc->AsString());
            else if (FTipDoc == 2 && FactInAsteptare)
                odata(ListaFacturi.get(), codDoc->AsString());
        }
        if (Agenti && agent && agent->AsLargeInt() != 0)
            odata(ListaAgenti.get(), agent->AsString());
        if (Obs)
        {
            const String o = obs ? Trim(obs->AsString()) : String();
            if (FTipDoc == 26)
            {
                // The two constants work separately. For number 15 with the note urgent, both at 1
                // give "AE 15 - urgent", while the note alone gives "urgent" without the dash.
                String s;
                if (nrAviz == 1)
                    s = "AE " + c.c->Fields(1)->AsString();
                if (obsAviz == 1 && !o.isEmpty())
                    s += (s.isEmpty() ? String() : String(" - ")) + o;
                if (!Trim(s).isEmpty() && ListaObs->IndexOf(Trim(s)) < 0)
                    ListaObs->Add(s);
            }
            else if (!o.isEmpty())
                odata(ListaObs.get(), o);
        }
        if (cmdInt != 2)
        {
            String s = c.c->Fields(0)->AsString() + c.c->Fields(1)->AsString();
            if (cmdInt == 3)
                s += "(" + c.c->Fields(32)->AsString() + ")";
            odata(ListaCmdInt.get(), s);
        }
    }
    // The rates come from their own table and do not depend on the rows walked above, so they are
    // added once after the loop, without a test for duplicates.
    if (FTipDoc == 7 && ManCursuri && ManCursuri->Active())
        for (ManCursuri->First(); !ManCursuri->Eof(); ManCursuri->Next())
            ListaCursuri->Add("Curs " + ManCursuri->FieldByName("Moneda")->AsString() + ": " +
                              ManCursuri->FieldByName("Curs")->AsString());
}

void TESelAvizCmd::AvizeGridDrawACell(TObject *, TCanvas *Canvas, const TRect &, int, TColumn *Column, uint32_t,
                                      bool &)
{
    if (!Column || !Column->Field())
        return;
    const String n = UpperCase(Column->Field()->FieldName());
    TDataSet *v = ViewNesosite;
    if ((FTipDoc == 7 || FTipDoc == 24) && (n == "DENOBIECT" || n == "REST" || n == "PRELUAT"))
    {
        // Levels above 3 share the last colour, which keeps the index inside the four-entry table:
        // level 5 is painted like level 3.
        const int64_t nivel = v->Fields(2)->AsLargeInt();
        // a negative level keeps the grid's colour
        if (nivel >= 0)
            Canvas->Brush()->SetColor(CuloriOrdineProd[nivel > 3 ? 3 : nivel]);
    }
    if (n == "PRELDINSTOC")
    {
        const int64_t p = v->Fields(44)->AsLargeInt();
        if (p == 1)
        {
            Canvas->Font()->SetColor(RGB(255, 0, 0));
            Canvas->Font()->SetStyle({fsBold});
        }
        else if (p == 2)
        {
            Canvas->Font()->SetColor(RGB(0, 128, 0));
            Canvas->Font()->SetStyle({fsBold});
        }
        else
        {
            // Other values get an explicit black, plain font, so the red or green bold of one cell
            // is not left on the canvas for the next.
            Canvas->Font()->SetColor(clBlack);
            Canvas->Font()->SetStyle({});
        }
    }
    // The delivery type colours the cells of the row whatever the column. These document types
    // differ from 7 and 24 above, so a cell never receives both background rules.
    if (FTipDoc == 19 || FTipDoc == 20)
        if (TField *tl = v->FindField("TipLivrare"))
            switch (tl->AsInteger())
            {
            case 2: Canvas->Brush()->SetColor(RGB(252, 124, 124)); break;
            case 3: Canvas->Brush()->SetColor(RGB(253, 164, 111)); break;
            case 4: Canvas->Brush()->SetColor(RGB(96, 163, 185)); break;
            default: break;
            }
}
