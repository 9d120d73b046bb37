// The weighing form's header and packaging bands: the weighing's number, the party lookup of its destination, the
// number book, the packaging slots with their article, count and totals, the pallet and the batch; the navigation
// buttons, the on-screen keyboard switch, the traffic lights; the field changes of the current weighing and the
// batch kept with the form's layout.
#include "retail/weighing/CantarDB.h"
#include "retail/weighing/CantarFrm.h"

#include "documents/CarneteDoc.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmArticol.h"
#include "nomenclatures/MascaSerie.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/NMascaSeriiDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "nomenclatures/NSubunitFrm.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/ATableView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Passed to the lookups as a function, not as a value, so the global connection is read when they
// call it and not while the form is being built.
TConnection *ConexiuneCantar()
{
    return Qlv32_MainSQLConnection;
}

// T is the top of the row, shared with the 22-high edit beside it. The 16-high label sits 3 lower,
// which centres it: (22 - 16) / 2 = 3.
TLabel *TextPanou(TWinControl *Parent, TComponent *Owner, const String &Name, const String &Text, int L, int T, int W)
{
    auto *l = new TLabel(Owner);
    l->SetName(Name);
    l->SetParent(Parent);
    l->SetCaption(Text);
    l->SetBounds(L, T + 3, W, 16);
    return l;
}

TQlvDBLookup *CautarePanou(TWinControl *Parent, TComponent *Owner, TDataSource *Sursa, const String &Name,
                           const String &Caption, const String &Field, TDataSource *Lookup, const char *Key,
                           const char *Display, int L, int T, int W)
{
    // The byte arrays must outlive the call below, because constData() only points into them;
    // taken from a temporary in an earlier statement, the pointers would dangle.
    const QByteArray nume = Name.toUtf8(), camp = Field.toUtf8();
    return CardLookupButton(Owner, Parent, Sursa, nume.constData(), Caption, camp.constData(), Lookup, Key, Display, L,
                            T, W);
}

TQlvDBActiveEdit *CampPanou(TWinControl *Parent, TComponent *Owner, TDataSource *Sursa, const String &Name,
                            const String &Field, int L, int T, int W)
{
    auto *e = new TQlvDBActiveEdit(Owner);
    e->SetName(Name);
    e->SetParent(Parent);
    e->SetBounds(L, T, W, 22);
    e->SetDataSource(Sursa);
    e->SetDataField(Field);
    return e;
}

// The column of a slot: packaging 1 to 6 (index 0 to 5), transport means 1 and 2 (index 6 and 7)
int32_t CodSlot(int i)
{
    // Callers rely on the column order from here: the article code, then its weight at +1 and its
    // count at +2. Index 0 gives packaging 1, index 5 packaging 6, index 6 transport 1 (6 - 5) and
    // index 7 transport 2. Moving one of these columns breaks the bindings below and ReloadValori.
    return i < 6 ? fCANTAR_Amb_Cod(i + 1) : fCANTAR_Transp_Cod(i - 5);
}
} // namespace

// Needs the two scale tabs and the LSemafor labels to exist already, since the lights are placed
// on them at the end. The controls are owned by the form, so the raw pointers kept in its members
// are not deleted by hand.
void TCantarForm::ConstruiestePanouri()
{
    SetClientSize(1060, 600);
    TDataSource *s = MainSource();
    DCPart = new TCardLookup<TDBPart>(
        this, "DCPart", DBPart, &TDBPart::Make, ConexiuneCantar, [](TDBPart *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    DCGest = new TCardLookup<TDBGest>(
        this, "DCGest", DBGest, &TDBGest::Make, ConexiuneCantar, [](TDBGest *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    DCSubunit = new TCardLookup<TDBSubunit>(
        this, "DCSubunit", DBSubunit, &TDBSubunit::Make, ConexiuneCantar, [](TDBSubunit *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmSubunit(o); });
    // Unlike the other four lookups of this kind, this one gets no maker for a card form.
    DCSerii = new TCardLookup<TSeriiDB>(this, "DCSerii", SeriiDB, &TSeriiDB::Make, ConexiuneCantar,
                                        [](TSeriiDB *m) { return m->ViewMic; });
    DCArticole = new TCardLookup<TArticoleDB>(
        this, "DCArticole", ArticoleDB, &TArticoleDB::Make, ConexiuneCantar,
        [](TArticoleDB *m) { return m->ViewMic_Obj_Art; },
        [](TComponent *o) -> TComponent * { return new TFrmArticol(o); });
    DCCarnet = new TQlvDBDataConnection(this);
    DCCarnet->SetName("DCCarnet");
    DCCarnet->AutoConnect = false;
    // The number books' view belongs to the current CarnetCantar object, which may be absent, so
    // it is looked up at each connect instead of being bound once. With no module or no book
    // object the shared dataset becomes null; an unchanged view is not shared again.
    DCCarnet->OnConnect = [this](TObject *)
    {
        TDataSet *v = M() && M()->CarnetCantar ? M()->CarnetCantar->ViewCarnet() : nullptr;
        if (DCCarnet->DataSet() != v)
            DCCarnet->ShareDataSet(v);
    };

    // the header band: number, party of the destination, number book
    PTara = new TPanel(this);
    PTara->SetName("PTara");
    PTara->SetParent(this);
    PTara->SetBounds(816, 36, 240, 556);
    PTara->SetCaption(String());
    TextPanou(PTara, this, "LNrAviz", "&Nr.cantarire", 4, 4, 90);
    edNrAviz = CampPanou(PTara, this, s, "edNrAviz", "NrAviz", 96, 4, 136);
    // The four party lookups lie on the same spot (4, 30). ArataPartener shows at most one of
    // them, so a new destination needs its lookup placed here and its rule added there.
    BFurnizor = CautarePanou(PTara, this, s, "BFurnizor", "&Furnizor", "Furnizor", DCPart, "CODPART", "DEN_PART", 4,
                             30, 228);
    BClient =
        CautarePanou(PTara, this, s, "BClient", "&Client", "Client", DCPart, "CODPART", "DEN_PART", 4, 30, 228);
    BGestiune = CautarePanou(PTara, this, s, "BGestiune", "Gestiune", "Gestiune", DCGest, "CODGEST", "DEN_GEST", 4,
                             30, 228);
    BSubunitate = CautarePanou(PTara, this, s, "BSubunitate", "Subunitate", "Subunitate", DCSubunit, "CODSUBUNIT",
                               "DEN_SUBUNIT", 4, 30, 228);
    chkCarnet = new TQlvDBActiveCheckBox(this);
    chkCarnet->SetName("chkCarnet");
    chkCarnet->SetParent(PTara);
    chkCarnet->SetCaption("Cu carnet");
    chkCarnet->SetBounds(4, 62, 100, 22);
    chkCarnet->SetDataSource(s);
    chkCarnet->SetDataField("AreCarnetDoc");
    BCarnetDoc = CautarePanou(PTara, this, s, "BCarnetDoc", "Carnet document", "CarnetDoc", DCCarnet, "CODCARNET",
                              "DENUMIRE", 4, 86, 228);

    // the packaging band
    TextPanou(PTara, this, "LTara", "TARA (Kg)", 4, 118, 100);
    // Each heading starts 2 after the end of the one before: 76, then 76 + 38 + 2 = 116, then 158,
    // then 216. The first three are the x positions of the weight, count and total in the rows
    // below, so the widths and those positions must change together.
    int x = 76, n = 0;
    for (const auto &[cap, w] : {std::pair<const char *, int>{"Kg", 38}, {"Nr", 40}, {"Total Kg", 56}, {"Ambalaj", 50}})
    {
        TextPanou(PTara, this, "LCap" + IntToStr(int64_t(++n)), cap, x, 136, w);
        x += w + 2;
    }
    static const char *const randuri[] = {"A&mbalaj 1", "Am&balaj 2",   "Amba&laj 3",  "Ambala&j 4",
                                          "Ambalaj 5",  "Ambalaj 6",    "&Transport 1", "Tran&sport 2"};
    for (int i = 0; i < 8; ++i)
    {
        // Rows are 28 apart, from 156 for index 0 to 352 for index 7. The pallet takes the ninth
        // place at 156 + 224 = 380 and the batch panel follows at 412, so another row would have
        // to move both.
        const int y = 156 + i * 28;
        const String n = IntToStr(int64_t(i + 1));
        LAmbalaj[size_t(i)] = TextPanou(PTara, this, "LAmbalaj" + n, randuri[i], 4, y, 70);
        LAmbKg[size_t(i)] = TextPanou(PTara, this, "LAmbKg" + n, "0", 76, y, 38);
        // The count is the third column of the slot. Field names are read from the open table;
        // while it is closed the edit and the lookup get an empty field name.
        edAmbCant[size_t(i)] = CampPanou(PTara, this, s, "edAmbCant" + n,
                                         T()->Active() ? T()->Fields(CodSlot(i) + 2)->FieldName() : String(), 116, y,
                                         40);
        LAmbTotal[size_t(i)] = TextPanou(PTara, this, "LAmbTotal" + n, "0", 158, y, 56);
        BAmbalaj[size_t(i)] =
            CautarePanou(PTara, this, s, "BAmbalaj" + n, String(),
                         T()->Active() ? T()->Fields(CodSlot(i))->FieldName() : String(), DCArticole, "CODOBIECT",
                         "DENUMIRE", 214, y - 2, 22);
        LAmbRet[size_t(i)] = TextPanou(PTara, this, "LAmbRet" + n, String(), 64, y, 10);
    }
    TextPanou(PTara, this, "LPalet", "Pal&et", 4, 156 + 8 * 28, 70);
    edPalet = CampPanou(PTara, this, s, "edPalet", "Palet_Kg", 116, 156 + 8 * 28, 60);
    PLot = new TPanel(this);
    PLot->SetName("PLot");
    PLot->SetParent(PTara);
    PLot->SetBounds(4, 156 + 9 * 28 + 4, 232, 34);
    PLot->SetCaption(String());
    BLot = CautarePanou(PLot, this, s, "BLot", "Lot", "Serie", DCSerii, "CODSERIE", "SERIE", 2, 2, 228);
    // the batches of the weighed article, also when the weighing came with it
    BLot->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&)
    {
        // The current article must be set on the server before the view is reopened, as the view
        // is filled again only by the close and open. A view that is still closed is left so.
        qlvtools::CallProc("PKG_SERII.SETOBIECTCURENT", {T()->Fields(fCANTAR_CodObiect)->AsLargeInt()});
        if (TDataSet *v = DCSerii->DataSet(); v && v->Active())
        {
            v->Close();
            v->Open();
        }
        if (TQlvDBDataViewProps *p = DCSerii->Props())
            p->CreateSearch();
    };
    // the chosen batch's text is the weighing's; no batch empties it
    BLot->OnChange = [this](TObject *)
    {
        // Outside an edit the fields must not be written, so a change that arrives while browsing
        // is ignored.
        if (!InEditare())
            return;
        TDataSet *v = DCSerii->DataSet();
        const int64_t cod = T()->Fields(fCANTAR_Serie)->AsLargeInt();
        // The text comes from the current row of the batch view, so this relies on the lookup
        // leaving the view on the chosen batch. A code below 1 or a closed view writes an empty
        // text.
        T()->Fields(fCANTAR_Lot)
            ->SetAsString(cod >= 1 && v && v->Active() ? v->FieldByName("SERIE")->AsString() : String());
    };

    // previous, next, add; the on-screen keyboard
    BPrior = new TButton(this);
    BNext = new TButton(this);
    BAdd = new TButton(this);
    int l = 536;
    for (TButton *b : {BPrior, BNext, BAdd})
    {
        b->SetName(b == BPrior ? "BPrior" : b == BNext ? "BNext" : "BAdd");
        b->SetParent(this);
        b->SetCaption(b == BPrior ? "<" : b == BNext ? ">" : "+");
        b->SetBounds(l, 132, 36, 26);
        // The step is the argument of Navigheaza: -1 back, 1 forward, 0 append. The handler
        // captures it by value, since the variable ends with each turn of the loop.
        const int pas = b == BPrior ? -1 : b == BNext ? 1 : 0;
        b->OnClick = [this, pas](TObject *) { Navigheaza(pas); };
        l += 40;
    }
    // the weighings module's tables in the framework's viewer
    BTabele = new TButton(this);
    BTabele->SetName("BTabele");
    BTabele->SetParent(this);
    BTabele->SetCaption("Tabele");
    BTabele->SetBounds(750, 232, 60, 26);
    BTabele->OnClick = [this](TObject *)
    {
        // Created without an owner, so the unique_ptr alone frees the viewer once the modal window
        // closes.
        std::unique_ptr<TFormViewTables> v(new TFormViewTables(nullptr));
        v->InitTables(M());
        v->ShowModal();
    };
    chkTastatura = new TCheckBox(this);
    chkTastatura->SetName("chkTastatura");
    chkTastatura->SetParent(this);
    chkTastatura->SetCaption("Tastatura");
    chkTastatura->SetBounds(660, 200, 120, 24);
    chkTastatura->SetChecked(TouchScreenMode);
    chkTastatura->OnClick = [this](TObject *) { TouchScreenMode = chkTastatura->Checked(); };

    // the traffic lights
    ImgSemafor = new TImageList(this);
    ImgSemafor->SetName("ImgSemafor");
    ImgSemafor->SetWidth(30);
    ImgSemafor->SetHeight(30);
    // The order of adding gives the image index, so red, yellow, green must stay 0, 1, 2. The
    // corners are painted in the button face colour to blend with the tab; fuchsia, the mask
    // colour, is not drawn, so no part of the circle turns transparent.
    for (const TColor c : {clRed, clYellow, clLime})
    {
        TBitmap b(30, 30);
        b.Canvas()->Brush()->SetColor(clBtnFace);
        b.Canvas()->FillRect(TRect(0, 0, 30, 30));
        b.Canvas()->Brush()->SetColor(c);
        b.Canvas()->Ellipse(2, 2, 28, 28);
        ImgSemafor->AddMasked(&b, clFuchsia);
    }
    auto semafor = [this](TWinControl *Tab, const char *Name)
    {
        auto *i = new TImage(this);
        i->SetName(Name);
        i->SetParent(Tab);
        i->SetBounds(8, 8, 30, 30);
        return i;
    };
    ISemafor1 = semafor(TabCantar1, "ISemafor1");
    ISemafor2 = semafor(TabCantar2, "ISemafor2");
    // The state texts move under the 30-high images, which end at 8 + 30 = 38.
    for (TLabel *x : {LSemafor1, LSemafor2})
        x->SetBounds(8, 40, 30, 16);
    // Hooked up last because BaseDSDataChange uses the batch lookup, the batch panel and the party
    // lookups, which must exist before the first field change reaches it.
    MainSource()->SetOnDataChange([this](TObject *, TField *f) { BaseDSDataChange(f); });
}

// Maps the destination to its kind of party: 1 supplier, 2 client, 3, 5 and 7 management unit, 4
// and 6 subunit. Another value, or a closed table, counts as no party and hides all four. The
// number book's lookup depends on its own mark, not on the destination.
void TCantarForm::ArataPartener()
{
    const int64_t d = T()->Active() ? T()->Fields(fCANTAR_Destinatie)->AsLargeInt() : 0;
    BFurnizor->SetVisible(d == 1);
    BClient->SetVisible(d == 2);
    BGestiune->SetVisible(d == 3 || d == 5 || d == 7);
    BSubunitate->SetVisible(d == 4 || d == 6);
    const bool carnet = T()->Active() && T()->Fields(fCANTAR_AreCarnetDoc)->AsLargeInt() == 1;
    BCarnetDoc->SetVisible(carnet);
}

void TCantarForm::ReloadValori()
{
    TDataSet *d = T();
    if (!d->Active())
        return;
    for (int i = 0; i < 8; ++i)
    {
        const size_t k = size_t(i);
        const int32_t cod = CodSlot(i);
        const double kg = d->Fields(cod + 1)->AsFloat(), nr = d->Fields(cod + 2)->AsFloat();
        const String den = d->Fields(i < 6 ? fCANTAR_Amb_Den(i + 1) : (i == 6 ? fCANTAR_Transp1_Den : fCANTAR_Transp2_Den))
                               ->AsString();
        if (!den.isEmpty())
            LAmbalaj[k]->SetCaption(den);
        // Up to three decimals, without trailing zeros: a weight of 1.25 with a count of 4 shows
        // "1.25" and a total of "5".
        LAmbKg[k]->SetCaption(FormatFloat("0.###", kg));
        // A slot whose article weighs nothing adds nothing to the tare, so its count cannot be
        // typed.
        edAmbCant[k]->SetEnabled(kg != 0);
        LAmbTotal[k]->SetCaption(FormatFloat("0.###", kg * nr));
        // RetAmb is indexed from 1, hence i + 1. The test on i comes first so that the transport
        // rows do not read it and show no mark.
        const bool returnabil = i < 6 && M()->RetAmb[size_t(i + 1)] == 1;
        LAmbRet[k]->SetCaption(returnabil ? "R" : String());
    }
}

// A notification without a field, as sent when the whole record changes, is ignored here;
// Navigheaza therefore refreshes the form itself after a move.
void TCantarForm::BaseDSDataChange(TField *Field)
{
    if (!Field || !T()->Active())
        return;
    const String c = UpperCase(Field->FieldName());
    TDataSet *d = T();
    if (c == "CODOBIECT")
    {
        const int64_t obiect = Field->AsLargeInt();
        qlvtools::CallProc("PKG_SERII.SETOBIECTCURENT", {obiect});
        if (TDataSet *v = DCSerii->DataSet(); v && v->Active())
        {
            v->Close();
            v->Open();
        }
        // The batch is dropped only if the article really differs from the previous one, the
        // record is being edited, a batch is set, and its text is not found among the batches of
        // the new article. A result of 0 or less from CodSerieOfObject counts as not found.
        if (obiect != Old_Articol && InEditare() && d->Fields(fCANTAR_Serie)->AsLargeInt() != 0 &&
            CodSerieOfObject(obiect, d->Fields(fCANTAR_Lot)->AsString()) <= 0)
            d->Fields(fCANTAR_Serie)->SetAsLargeInt(0);
        ArataPartener();
    }
    else if (c == "DESTINATIE")
    {
        const int64_t dest = Field->AsLargeInt();
        // A batch can be chosen only for destinations 1, 3 and 4.
        PLot->SetEnabled(dest == 1 || dest == 3 || dest == 4);
        ArataPartener();
    }
    else if (c == "NRAVIZ")
    {
        if (d->Fields(fCANTAR_AreCarnetDoc)->AsLargeInt() == 1 && M()->CarnetCantar)
            M()->CarnetCantar->TryChangeNrDoc();
    }
    else if (c == "ARECARNETDOC")
    {
        ArataPartener();
        // The book's lookup is shown or hidden above in either case, but the number is left alone
        // while a new record is being filled or when the record is not in edit.
        if (M()->FromNewRecord || !M()->CarnetCantar || !InEditare())
            return;
        if (Field->AsLargeInt() == 1)
        {
            M()->CarnetCantar->SetCarnetDoc();
            M()->CarnetCantar->SetNrDoc();
        }
        else
        {
            // Called while the record still holds its book and series; clearing them first would
            // leave the cancelling without those values.
            M()->CarnetCantar->OnCancelDocument();
            d->Fields(fCANTAR_CarnetDoc)->SetAsLargeInt(0);
            d->Fields(fCANTAR_SeriaDoc)->SetAsString(String());
        }
    }
}

void TCantarForm::Navigheaza(int Pas)
{
    TQlvDBMasterTable *t = M()->Cantar;
    // Unsaved changes are discarded, not posted, before the move.
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->NetCancel();
    if (Pas < 0)
        t->NetPrev();
    else if (Pas > 0)
        t->NetNext();
    else
        t->NetAppend();
    AfterMasterTableRecordChanged();
    CalculNet();
}

void TCantarForm::Activate()
{
    TQlvDBEditForm::Activate();
    // stand-alone the article is asked for at once
    if (CereArt)
    {
        // Cleared before the choice opens: closing that window can activate the form again, and a
        // flag still set would ask for the article a second time.
        CereArt = false;
        BArticolClick(BArticol);
    }
}

void TCantarForm::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    SaveString("LotBuffer", M() ? M()->LotBuffer : String());
}

void TCantarForm::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    if (!M())
        return;
    // The present text is the default, so a layout saved without this entry leaves it as it is.
    M()->LotBuffer = LoadString("LotBuffer", M()->LotBuffer);
    TDataSet *d = T();
    const int64_t obiect = d->Active() ? d->Fields(fCANTAR_CodObiect)->AsLargeInt() : 0;
    // The layout keeps the batch's text, not its code, because the code is looked up for the
    // article now being weighed. Without an article, an edit in progress or a saved text the
    // record stays untouched.
    if (obiect > 0 && InEditare() && !M()->LotBuffer.isEmpty())
        d->Fields(fCANTAR_Serie)->SetAsLargeInt(CodSerieOfObject(obiect, M()->LotBuffer));
}
