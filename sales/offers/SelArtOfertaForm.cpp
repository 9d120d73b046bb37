// The offer chooser's dialog: the offer rows with their quantities (or ticks), the search row, the rates of the
// offers' currencies, the current article's stock information, and for a supplier order the need options.
#include "sales/offers/SelArtOferta.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DateCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Shows the rows of a TESelArtOferta in a modal window and edits that object's own tables and
// option fields directly, so the form holds no copy of the selection. The constructor builds the
// controls from the bottom panel up to the grid, then Arata sets their opening state. Moving to
// another offer row leads through Ds to RandNou and RefreshInfo, while grid clicks and keys are
// passed on to methods of Sel. Accepting goes through CloseQuery, which validates and writes, and
// can keep the window open. Sel is held by reference and must outlive the form.
class TFrmSelArtOferta : public TQlvDBEditForm
{
public:
    explicit TFrmSelArtOferta(TESelArtOferta &S) : TQlvDBEditForm(nullptr), Sel(S)
    {
        SetName("ESelArtOferta");
        CreateTitleBar();
        SetCaption(S.FTipOf == 50   ? Format("Articole din ofertele catre clienti %s", {GetDenPart(S.FPart)})
                   : S.FTipOf == 51 ? Format("Articole din ofertele furnizorilor  %s", {GetDenPart(S.FPart)})
                                    : String("Selectie articole din oferte"));
        SetClientSize(1000, 580);
        SetPosition(poMainFormCenter);
        Ds = new TDataSource(this);
        Ds->SetDataSet(S.Oferte.get());
        // The build order matters: CreeazaGrila hands the GFilter made by CreeazaCautare to the
        // offers grid, and Arata at the end touches controls from several builders. The need panel
        // exists for document type 8 alone, so for other types its pointers stay null.
        CreeazaJos();
        if (S.FTipDoc == 8)
            CreeazaNecesar();
        CreeazaCautare();
        CreeazaGrila();
        // A null field means the current row changed as a whole, while a non-null one is an edit
        // of a single field, which needs no new stock query. The handler is attached after the
        // controls are built, because RandNou uses gOferte and the information panel.
        Ds->OnDataChange = [this](TObject *, TField *f)
        {
            if (!f)
                RandNou();
        };
        Arata();
    }
    String ClassName() const override { return "TESelArtOferta"; }

    // Leaving with a result other than mrOk closes at once and writes nothing. On OK the selection
    // is validated first, and GenereazaInregistrari runs if it passed and the generator is not the
    // caller; for the generator a valid selection is enough. ArticoleGenerate keeps the outcome
    // for the caller.
    bool CloseQuery() override
    {
        if (ModalResult() != mrOk)
            return true;
        // A quantity still being typed sits in the edit buffer, so it is posted before the checks
        // read the rows.
        if (Sel.Oferte->State() == dsEdit || Sel.Oferte->State() == dsInsert)
            Sel.Oferte->Post();
        // a refused selection keeps the dialog open with nothing written
        Sel.ArticoleGenerate = Sel.SelectiiValide() && (Sel.FromGenerator || Sel.GenereazaInregistrari());
        // The fixed-price choice becomes the user's default after a successful OK; a refused or
        // cancelled dialog leaves the stored default as it was.
        if (Sel.ArticoleGenerate)
            WriteDefaultValue(g_sUser(), "PretUMSFix", Sel.PretUMsFix ? "1" : "0", "Defaults.Ini");
        return Sel.ArticoleGenerate;
    }

    // the user's height of the information panel and its detail switches
    void ReadChild() override
    {
        TQlvDBEditForm::ReadChild();
        PInfo->SetHeight(LoadInteger("InfoHeight", 100));
        // The control's name is the storage key, so renaming one of these boxes loses its saved
        // state. The current tick serves as the default, which leaves a box without a stored value
        // unchanged.
        for (TCheckBox *c : {DetaliatStoc, DetaliatRezervari, DetaliuPrevizionat, AlteSubunitati})
            c->SetChecked(LoadBoolean(c->Name(), c->Checked()));
    }
    void WriteChild() override
    {
        SaveInteger("InfoHeight", PInfo->Height(), -1);
        for (TCheckBox *c : {DetaliatStoc, DetaliatRezervari, DetaliuPrevizionat, AlteSubunitati})
            SaveBoolean(c->Name(), c->Checked());
        TQlvDBEditForm::WriteChild();
    }

private:
    // The form owns the button and frees it; Parinte decides where it is shown. The height is
    // fixed at 24, and the caller adds the click handler or the modal result.
    TQlvGlassButton *Buton(TWinControl *Parinte, const char *Nume, const char *Text, int Stanga, int Sus, int Latime)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(Parinte);
        b->SetBounds(Stanga, Sus, Latime, 24);
        b->SetCaption(Text);
        return b;
    }
    TPanel *Panou(const char *Nume, TWinControl *Parinte, TAlign Al, int Inaltime)
    {
        auto *p = new TPanel(this);
        p->SetName(Nume);
        p->SetParent(Parinte);
        p->SetAlign(Al);
        p->SetHeight(Inaltime);
        // In the VCL a new control's caption follows its name, so without this the panel would
        // show text such as "PInfo".
        p->SetCaption(String());
        return p;
    }
    // The width is fixed at 110, so callers with a longer text widen the box afterwards and must
    // leave room before the next control.
    TCheckBox *Bifa(const char *Nume, TWinControl *Parinte, const char *Text, int Stanga)
    {
        auto *c = new TCheckBox(this);
        c->SetName(Nume);
        c->SetParent(Parinte);
        c->SetBounds(Stanga, 4, 110, 20);
        c->SetCaption(Text);
        return c;
    }

    // the rates and the information panel; OK, Cancel and the fixed second-unit price below them
    void CreeazaJos()
    {
        PInfo = Panou("PInfo", this, alBottom, 100);
        DsCursuri = new TDataSource(this);
        DsCursuri->SetDataSet(Sel.ManCursuri.get());
        GCursuri = new TQlvDBGrid(this);
        GCursuri->SetName("GCursuri");
        GCursuri->SetParent(PInfo);
        GCursuri->SetAlign(alLeft);
        GCursuri->SetWidth(200);
        TColumn *m = GCursuri->Columns()->Add();
        m->SetFieldName("Moneda");
        m->Title()->SetCaption("Moneda");
        m->SetReadOnly(true);
        TColumn *c = GCursuri->Columns()->Add();
        c->SetFieldName("Curs");
        c->Title()->SetCaption("Curs");
        c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        GCursuri->SetDataSource(DsCursuri);
        // The button asks for a bank and fills in that bank's rate for the current currency row.
        // The Curs column is not read-only, so a rate can also be typed.
        GCursuri->OnEditButtonClick = [this](TObject *) { AlegeBanca(); };
        GCursuri->ExpandToGridWidth();
        // The format shows at least two and at most four decimals: 4.9 appears as 4.90 and 4.97654
        // as 4.9765, with the separators of the locale. The stored rate keeps its full precision.
        if (TField *f = Sel.ManCursuri->FindField("Curs"))
            f->SetDisplayFormat("#,##0.00##");

        auto *detalii = Panou("PDetalii", PInfo, alTop, 28);
        DetaliatStoc = Bifa("DetaliatStoc", detalii, "Stoc", 4);
        DetaliatRezervari = Bifa("DetaliatRezervari", detalii, "Rezervari", 104);
        DetaliuPrevizionat = Bifa("DetaliuPrevizionat", detalii, "Previzionat la data", 214);
        // The widened box ends at 214 + 150 = 364, just before the next one at 374, which in turn
        // ends at 504, before the date picker at 514.
        DetaliuPrevizionat->SetWidth(150);
        AlteSubunitati = Bifa("AlteSubunitati", detalii, "Alte subunitati", 374);
        AlteSubunitati->SetWidth(130);
        XD = new TDateTimePicker(this);
        XD->SetName("XD");
        XD->SetParent(detalii);
        XD->SetBounds(514, 2, 110, 24);
        // Zero stands for no reference date. As a TDateTime it would display 30 December 1899, so
        // the picker then keeps its own starting date.
        if (double(Sel.FDataRef) != 0)
            XD->SetDate(Sel.FDataRef);
        Info = new TRichEdit(this);
        Info->SetName("Info");
        Info->SetParent(PInfo);
        Info->SetAlign(alClient);
        Info->SetReadOnly(true);
        // One handler serves the four boxes and the date, since each of them is an argument of the
        // stock query in RefreshInfo.
        auto redesenare = [this](TObject *) { RefreshInfo(); };
        for (TCheckBox *b : {DetaliatStoc, DetaliatRezervari, DetaliuPrevizionat, AlteSubunitati})
            b->OnClick = redesenare;
        XD->OnChange = redesenare;
        PJos = Panou("PJos", this, alBottom, 40);
        BClose = Buton(PJos, "BClose", "O&K", 800, Sel.FromGenerator ? 28 : 8, 90);
        // The button writes nothing itself: its modal result starts the closing, and CloseQuery
        // decides whether the window may go.
        BClose->SetModalResult(mrOk);
        BCancel = Buton(PJos, "BCancel", "&Renunt", 900, 8, 90);
        BCancel->SetModalResult(mrCancel);
        PretUMs = new TCheckBox(this);
        PretUMs->SetName("PretUMs");
        PretUMs->SetParent(PJos);
        PretUMs->SetBounds(8, 10, 120, 20);
        PretUMs->SetCaption(" Pret UMs fix");
        // The tick goes straight into Sel, where AdaugaLinie reads it to decide whether the
        // second-unit price is copied to the document line.
        PretUMs->OnClick = [this](TObject *) { Sel.PretUMsFix = PretUMs->Checked(); };
        LDimensiuni = new TLabel(this);
        LDimensiuni->SetName("LDimensiuni");
        LDimensiuni->SetParent(PJos);
        LDimensiuni->SetBounds(140, 12, 400, 18);
    }

    void CreeazaCautare()
    {
        auto *p = Panou("PCautare", this, alTop, 26);
        // Controls aligned to the top are stacked by their Top value, so these numbers give an
        // order and not a position: the need panel at 0, this bar at 200, the filter row at 300.
        p->SetTop(200);
        BSearch = Buton(p, "BSearch", "Cautare", 0, 1, 70);
        BSearch->SetHint("Cautare#<Alt C>");
        BSearch->OnClick = [this](TObject *) { BSearchClick(); };
        LAll = new TLabel(this);
        LAll->SetName("LAll");
        LAll->SetParent(p);
        LAll->SetBounds(76, 5, 400, 18);
        GFilter = new TQlvStringGrid(this);
        GFilter->SetName("GFilter");
        GFilter->SetParent(this);
        GFilter->SetAlign(alTop);
        GFilter->SetTop(300);
        GFilter->SetHeight(22);
        GFilter->SetScrollBars(ssNone);
        // Column 0 is a fixed cell without a filter, so the filter cells start at 1. Arata
        // therefore sizes the row to the number of grid columns plus one: 32 columns need 33
        // cells.
        GFilter->SetFixedCols(1);
        GFilter->SetFixedRows(0);
        GFilter->SetRowCount(1);
        GFilter->SetDefaultRowHeight(20);
        // A double click applies the typed filter to the offers grid and then shows its
        // description; an empty description means nothing is filtered and the label returns to
        // sToate. Leaving the row just refreshes the label.
        GFilter->OnDblClick = [this](TObject *)
        {
            gOferte->DoFiltrate();
            LAll->SetCaption(gOferte->FilterCaption.isEmpty() ? Sel.sToate : gOferte->FilterCaption);
        };
        GFilter->OnExit = [this](TObject *)
        { LAll->SetCaption(gOferte->FilterCaption.isEmpty() ? Sel.sToate : gOferte->FilterCaption); };
    }

    void CreeazaGrila()
    {
        gOferte = new TQlvDBGrid(this);
        gOferte->SetName("gOferte");
        gOferte->SetParent(this);
        gOferte->SetAlign(alClient);
        const bool clienti = Sel.FTipOf == 50;
        struct TCol
        {
            const char *Camp, *Titlu;
            bool Editabil;
        };
        // The table drives the grid: field name, title, and whether the user may edit the cell.
        // Hidden columns are still created, so Coloana can find them. For client and supplier
        // offers the fields are the same and two titles differ.
        for (const TCol &k : {TCol{"Den_Part", "Partener", false},
                              TCol{"DenObiect", "Articol", false},
                              TCol{"Echivalenta", "Echiv", true},
                              TCol{"NrDoc", "Nr. oferta", false},
                              TCol{"DataStart", "Data Start", true},
                              TCol{"DataEnd", "Data End", true},
                              TCol{"Sel", "Sel.", true},
                              TCol{"DenArtCli", clienti ? "Denumire la client" : "Denumire la furnizor", true},
                              TCol{"CodExtCli", clienti ? "Cod la client" : "Cod la furnizor", true},
                              TCol{"CodExtOfe", "Cod oferta", true},
                              TCol{"Den_UM", "UMs->", false},
                              TCol{"PU", "Pret", false},
                              TCol{"CantOptim", "Cant.optima", false},
                              TCol{"CantMin", "Cant.Min.", false},
                              TCol{"Cant", "Preluat", true},
                              TCol{"Sursa", "Sursa", false},
                              TCol{"ProcAdaos", "%Ad", false},
                              TCol{"ProcDiscount", "%Disc.", false},
                              TCol{"Simbol", "Moneda", false},
                              TCol{"CodExtern", "Cod extern", false},
                              TCol{"NRI", "NRI oferta", false},
                              TCol{"Den_ClaseA", "Clasa", false},
                              TCol{"SimbolCls", "Simbol clasa", false},
                              TCol{"CodIntern", "Cod intern", false},
                              TCol{"Obs", "Obs", false},
                              TCol{"ZileC", "Zile C", false},
                              TCol{"ZileL", "Zile L", false},
                              TCol{"DenUMSec", "UM", false},
                              TCol{"PRETUM1", "Pret UMs", false},
                              TCol{"CantMinUM1", "Cant.Min.UMs", true},
                              TCol{"CantUM1", "Preluat UMs", true},
                              TCol{"PrelDinStoc", "&Livrare", true}})
        {
            const String camp = k.Camp;
            TQlvDBColumn *c = static_cast<TQlvDBColumn *>(gOferte->Columns()->Add());
            c->SetFieldName(camp);
            c->Title()->SetCaption(k.Titlu);
            // This is the starting state; for PrelDinStoc, RandNou overrides it on each new row
            // according to the row's own mark.
            c->SetReadOnly(!k.Editabil);
            // selection kinds tick, the others type; a given partner needs no partner column; the generator's
            // columns only for it
            c->SetVisible(!((camp == "Cant" && Sel.SelectieKind()) || (camp == "Sel" && !Sel.SelectieKind()) ||
                            (camp == "Den_Part" && Sel.FPart != 0) ||
                            ((camp == "ZileL" || camp == "PrelDinStoc") && !Sel.FromGenerator)));
            // The button in Sel toggles the tick, and the one in Echivalenta opens the
            // equivalents; both are served by OnEditButtonClick below.
            if (camp == "Sel" || camp == "Echivalenta")
                c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
            // the minimum's lookup button stays usable on its read-only column
            if (camp == "CantMin")
            {
                c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
                c->ButtonNotReadOnly = true;
            }
        }
        // the extension columns: hidden until the user shows them
        for (const auto &[camp, titlu] : Sel.Extensii)
        {
            TQlvDBColumn *c = static_cast<TQlvDBColumn *>(gOferte->Columns()->Add());
            c->SetFieldName(camp);
            c->Title()->SetCaption(titlu);
            c->SetReadOnly(true);
            c->SetVisible(false);
            c->Title()->SetAlignment(taCenter);
            c->Title()->SetColor(TColor(0x00F0F0F0));
            // Numbers go to the right, dates to the centre and other types to the left. A field
            // the table does not have leaves the column with its default alignment.
            if (TField *f = Sel.Oferte->FindField(camp))
                c->SetAlignment(f->DataType() == ftFloat || f->DataType() == ftFMTBcd || f->DataType() == ftBCD
                                    ? taRightJustify
                                : f->DataType() == ftDateTime ? taCenter
                                                              : taLeftJustify);
        }
        gOferte->SetDataSource(Ds);
        gOferte->SetFilterGrid(GFilter);
        // A title click works on the whole table: PrelDinStoc starts the automatic delivery, other
        // titles go to Sel.TitleClick. The optimal quantity can be taken this way for document
        // type 92 alone. Names are compared in upper case because the column list mixes its
        // spelling.
        gOferte->OnTitleClick = [this](TColumn *c)
        {
            if (!c)
                return;
            const String camp = UpperCase(c->FieldName());
            if (camp == "PRELDINSTOC")
                Sel.LivrareClick();
            else if (camp != "CANTOPTIM" || Sel.FTipDoc == 92)
                Sel.TitleClick(c->FieldName());
        };
        gOferte->OnDblClick = [this](TObject *)
        {
            if (TField *f = gOferte->SelectedField())
                Sel.OferteDblClick(f->FieldName());
        };
        gOferte->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) { Sel.OferteKeyDown(Key, Ds); };
        // The action follows the selected field, not the column object. Delivery from stock needs
        // both a row marked with 1 and a caller who set FOnSelectDinStoc; otherwise the button
        // does nothing.
        gOferte->OnEditButtonClick = [this](TObject *)
        {
            TField *f = gOferte->SelectedField();
            const String camp = f ? UpperCase(f->FieldName()) : String();
            if (camp == "SEL")
                Sel.SelectLinie();
            else if (camp == "ECHIVALENTA")
                Sel.PreiaEchivalenta();
            else if (camp == "PRELDINSTOC" && Sel.Oferte->FieldByName("PrelDinStoc")->AsInteger() == 1 &&
                     Sel.FOnSelectDinStoc)
                Sel.FOnSelectDinStoc(nullptr);
        };
    }

    void CreeazaNecesar()
    {
        PTop = Panou("PTop", this, alTop, 110);
        PTop->SetTop(0);
        // Builds one option group inside PTop. The bounds leave small gaps: 2 + 200 = 202 before
        // 206, 206 + 230 = 436 before 440, and 440 + 340 = 780 before the supplier grid at 786.
        auto grup =
            [this](const char *Nume, std::initializer_list<const char *> Elemente, int Item, int Stanga, int Latime)
        {
            auto *r = new TRadioGroup(this);
            r->SetName(Nume);
            r->SetParent(PTop);
            r->SetBounds(Stanga, 2, Latime, 104);
            for (const char *e : Elemente)
                r->Items()->Add(e);
            // The opening choice is set before the caller attaches OnClick, so it does not start a
            // stock query. An index of -1 leaves the group without a choice.
            r->SetItemIndex(Item);
            return r;
        };
        rgSubunit =
            grup("rgSubunit", {"Calcul la nivel de subunitate", "Calcul la nivel de firma"}, Sel.rgSubunit, 2, 200);
        // Sel.rgSubunit is the number and rgSubunit here is the control, although they share a
        // name. The number is updated before RefreshInfo runs.
        rgSubunit->OnClick = [this](TObject *)
        {
            Sel.rgSubunit = rgSubunit->ItemIndex();
            RefreshInfo();
        };
        rgLimita = grup("rgLimita",
                        {"Fara influenta limita", "Stoc limita minim", "Stoc limita maxim",
                         "Stoc limita max (Nec.<=Stoc lim.min.)"},
                        Sel.rgLimita, 206, 230);
        rgLimita->OnClick = [this](TObject *) { Sel.rgLimita = rgLimita->ItemIndex(); };
        rgLimitaMinima = grup(
            "rgLimitaMinima",
            {"Ignor necesarul mai mic decat cantitatea minima a ofertei", "Tin cont de cantitatea minima a ofertei"},
            Sel.rgLimitaMinima, 440, 340);
        rgLimitaMinima->OnClick = [this](TObject *)
        {
            Sel.rgLimitaMinima = rgLimitaMinima->ItemIndex();
            RefreshInfo();
        };
        DsPart = new TDataSource(this);
        DsPart->SetDataSet(Sel.ManPart.get());
        GPart = new TQlvDBGrid(this);
        GPart->SetName("GPart");
        GPart->SetParent(PTop);
        GPart->SetBounds(786, 2, 210, 78);
        TColumn *c = GPart->Columns()->Add();
        c->SetFieldName("DenPart");
        c->Title()->SetCaption("Comenzi exceptate catre furnizorii:");
        GPart->SetDataSource(DsPart);
        BPlus = Buton(PTop, "BPlus", "+", 786, 82, 24);
        BPlus->OnClick = [this](TObject *) { AlegeFurnizori(); };
        BMinus = Buton(PTop, "BMinus", "-", 812, 82, 24);
        BMinus->OnClick = [this](TObject *)
        {
            TMemTable *p = Sel.ManPart.get();
            // A supplier row still in insert state is posted first, so that Delete removes a real
            // row. The emptiness check follows because deleting from an empty dataset raises an
            // error.
            if (p->State() == dsEdit || p->State() == dsInsert)
                p->Post();
            if (!p->IsEmpty())
                p->Delete();
        };
        btNecesar = Buton(PTop, "btNecesar", "Necesar", 900, 82, 94);
        btNecesar->OnClick = [this](TObject *)
        {
            const TCursor cursor = Screen->Cursor();
            Screen->SetCursor(crHourGlass);
            // With VisualInfo off, RefreshInfo returns at once, so rows changed by the calculation
            // do not each start a stock query.
            Sel.VisualInfo = false;
            // The destructor brings back the cursor and the information panel even if the
            // calculation throws. The object needs its name: an unnamed temporary would be
            // destroyed before btNecesarClick is called.
            struct TRevino
            {
                TESelArtOferta &S;
                TCursor C;
                ~TRevino()
                {
                    Screen->SetCursor(C);
                    S.VisualInfo = true;
                }
            } revino{Sel, cursor};
            Sel.btNecesarClick();
        };
    }

    // The suppliers whose orders the need leaves out, picked one after another.
    void AlegeFurnizori()
    {
        TMemTable *p = Sel.ManPart.get();
        if (p->State() == dsEdit || p->State() == dsInsert)
            p->Post();
        // The flag is up as long as suppliers are being picked. The guard below lowers it on every
        // way out, including the return inside the loop and an exception, and sets it to false
        // whatever it was before.
        Sel.flgSelMultiCli = true;
        struct TRevino
        {
            bool &b;
            ~TRevino() { b = false; }
        } revino{Sel.flgSelMultiCli};
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        // COALESCE makes a partner with a null INACTIV count as active, so it stays in the list.
        q.SQL().SetText("SELECT CODPART, DEN_PART FROM <OWNER>.NPART WHERE COALESCE(INACTIV,0) = 0 ORDER BY DEN_PART");
        q.Open();
        TQlvListDlg dlg(nullptr);
        dlg.SetCaption("Comenzi exceptate catre furnizorii:");
        // The two vectors and the dialog's list are filled in step, so the chosen position is
        // valid in all three. Leaving a row out of one of them would attach the wrong code to a
        // name.
        std::vector<int64_t> coduri;
        std::vector<String> nume;
        for (q.First(); !q.Eof(); q.Next())
        {
            coduri.push_back(q.Fields(0)->AsLargeInt());
            nume.push_back(q.Fields(1)->AsString());
            dlg.Add(q.Fields(1)->AsString(), nullptr);
        }
        // the list stays open for the next supplier until the user leaves it
        for (;;)
        {
            // A position outside the list, such as a negative one, ends the picking; suppliers
            // added until then are kept.
            const int ales = dlg.Execute(GPart);
            if (ales < 0 || ales >= int(coduri.size()))
                return;
            const int64_t cod = coduri[std::size_t(ales)];
            // A supplier already excluded or one without a positive code adds nothing, and the
            // list simply opens again.
            if (cod <= 0 || p->Locate("CodPart", Variant(static_cast<long long>(cod)), {}))
                continue;
            p->Append();
            p->FieldByName("CodPart")->SetAsLargeInt(cod);
            p->FieldByName("DenPart")->SetAsString(nume[std::size_t(ales)]);
            p->Post();
        }
    }

    void AlegeBanca()
    {
        if (Sel.ManCursuri->IsEmpty())
            return;
        int32_t banca = 0;
        // A caller's own bank chooser replaces the built-in list. In both cases banca stays at or
        // returns to 0 when nothing is chosen, and the rate is then left alone.
        if (Sel.AlegeBanca)
            banca = Sel.AlegeBanca();
        else
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Qlv32_MainSQLConnection);
            q.SQL().SetText("SELECT CODBANK, DENUMIRE FROM <OWNER>.NBANK ORDER BY DENUMIRE");
            q.Open();
            TQlvListDlg dlg(nullptr);
            dlg.SetCaption("Banca");
            std::vector<int32_t> coduri;
            for (q.First(); !q.Eof(); q.Next())
            {
                coduri.push_back(q.Fields(0)->AsInteger());
                dlg.Add(q.Fields(1)->AsString(), nullptr);
            }
            const int ales = dlg.Execute(GCursuri);
            if (ales >= 0 && ales < int(coduri.size()))
                banca = coduri[std::size_t(ales)];
        }
        if (banca > 0)
            Sel.SetCursBanca(banca);
    }

    void BSearchClick()
    {
        // A new search starts from nothing: the old text and cells go first, and the label returns
        // to sToate to match.
        gOferte->SetSearchText(String());
        gOferte->ClearFilterCells(-1);
        LAll->SetCaption(Sel.sToate);
        GFilter->SetColor(TColor(14611192));
        GFilter->SetEnabled(true);
        // Column 0 is the fixed cell, so the cursor is moved to the first one that takes text,
        // provided it exists.
        if (GFilter->Col() < 1 && GFilter->ColCount() > 1)
            GFilter->SetCol(1);
    }

    // What the window shows as it opens.
    void Arata()
    {
        LDimensiuni->SetVisible(Relationate());
        if (PTop)
            PTop->SetVisible(Sel.FTipDoc == 8);
        // With the generator as caller, OK is the one button of this pair that stays visible.
        BCancel->SetVisible(!Sel.FromGenerator);
        PretUMs->SetChecked(Sel.PretUMsFix);
        gOferte->InitConfig(Name(), IntToStr(Sel.FTipDoc), "?");
        LAll->SetCaption(Sel.sToate);
        // The cells are counted after InitConfig, from the columns the grid has by then.
        GFilter->SetColCount(gOferte->Columns()->Count() + 1);
        GCursuri->SetVisible(!Sel.ManCursuri->IsEmpty());
        // Until this point RefreshInfo has been returning early, so no stock query ran during
        // construction.
        Sel.VisualInfo = true;
        // RefreshInfo also needs a visible window, so the row that is current at opening gets its
        // information here and not from OnDataChange.
        OnShow = [this](TObject *) { RandNou(); };
    }

    // Brings the parts that depend on the current row up to date: the stock panel, the dimensions
    // text when units are related, and whether the PrelDinStoc cell may be edited. Without rows
    // the earlier display stays.
    void RandNou()
    {
        if (!Sel.Oferte->Active() || Sel.Oferte->IsEmpty())
            return;
        RefreshInfo();
        if (Sel.UMSpecObj && Relationate())
            LDimensiuni->SetCaption(
                Sel.UMSpecObj->PuneDimensiuni(Sel.Oferte->FieldByName("UM1")->AsLargeInt(), true, false));
        // a row is delivered from stock only once it is marked for it
        if (TQlvDBColumn *c = Coloana("PrelDinStoc"))
            c->SetReadOnly(Sel.Oferte->FieldByName("PrelDinStoc")->AsInteger() != 1);
    }

    void RefreshInfo()
    {
        if (!Sel.VisualInfo || !Visible() || !Sel.Oferte->Active() || Sel.Oferte->IsEmpty())
            return;
        // GetInfoStoc takes these two by name and they are not used afterwards; what the user sees
        // is the text it puts into Info.
        String denEkiv;
        double paritEkiv = 0;
        try
        {
            GetInfoStoc(XD->Date(), Sel.Oferte->FieldByName("CODOBIECT")->AsLargeInt(), 0,
                        Sel.Oferte->FieldByName("Paritate")->AsFloat(), Sel.Oferte->FieldByName("DenUmSec")->AsString(),
                        Info, denEkiv, paritEkiv, DetaliatStoc->Checked(), DetaliatRezervari->Checked(),
                        DetaliuPrevizionat->Checked(), AlteSubunitati->Checked(), 0, 0);
        }
        catch (const Exception &e)
        {
            // the panel keeps what it showed; the dialog stays usable
            if (qlvdata::Hooks().MsgHolderTrace)
                qlvdata::Hooks().MsgHolderTrace("Info oferte: " + e.Message(), String());
        }
    }

    static bool Relationate() { return KConst && UMRelationate(KConst); }
    // Finds a grid column by field name regardless of case, or returns null if there is none,
    // which callers must test. The cast relies on the grid's columns being TQlvDBColumn, as
    // CreeazaGrila also assumes.
    TQlvDBColumn *Coloana(const String &Camp) const
    {
        for (int i = 0; i < gOferte->Columns()->Count(); ++i)
            if (UpperCase(gOferte->Columns()->Items(i)->FieldName()) == UpperCase(Camp))
                return static_cast<TQlvDBColumn *>(gOferte->Columns()->Items(i));
        return nullptr;
    }

public:
    TESelArtOferta &Sel;
    // DsPart, GPart, PTop, the three option groups and the +, - and need buttons are created by
    // CreeazaNecesar and stay null for document types other than 8.
    TDataSource *Ds = nullptr, *DsCursuri = nullptr, *DsPart = nullptr;
    TQlvDBGrid *gOferte = nullptr, *GCursuri = nullptr, *GPart = nullptr;
    TQlvStringGrid *GFilter = nullptr;
    TQlvGlassButton *BClose = nullptr, *BCancel = nullptr, *BPlus = nullptr, *BMinus = nullptr, *btNecesar = nullptr,
                    *BSearch = nullptr;
    TPanel *PTop = nullptr, *PInfo = nullptr, *PJos = nullptr;
    TRadioGroup *rgSubunit = nullptr, *rgLimita = nullptr, *rgLimitaMinima = nullptr;
    TCheckBox *PretUMs = nullptr, *DetaliatStoc = nullptr, *DetaliatRezervari = nullptr, *DetaliuPrevizionat = nullptr,
              *AlteSubunitati = nullptr;
    TDateTimePicker *XD = nullptr;
    TRichEdit *Info = nullptr;
    TLabel *LAll = nullptr, *LDimensiuni = nullptr;
};
} // namespace

// The form lives on the stack, so its controls are gone on return, while the results remain in S.
// True means that CloseQuery accepted the OK, with the lines already written unless the generator
// is the caller.
bool TESelArtOferta::DialogImplicit(TESelArtOferta &S)
{
    TFrmSelArtOferta f(S);
    const bool ok = f.ShowModal() == mrOk;
    S.VisualInfo = false;
    return ok;
}
