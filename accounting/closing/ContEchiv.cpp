// The redistribution of old accounts' January balances to equivalent accounts.
#include "accounting/closing/ContEchiv.h"

#include "nomenclatures/CardLookup.h"
#include "nomenclatures/ContSoldSub.h"
#include "nomenclatures/NContDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/MlText.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <cmath>
#include <memory>

// Lets the user spread the January balances of old accounts over new ones, in eight kinds of value
// and by subunit, and saves the result. Incarca fills four linked memory tables, old and new
// accounts with the subunits of each; the scroll handlers then keep the dependent tables filtered
// to the current account. Every change of a new account leads to RecalculeazaRest, which keeps the
// undistributed remainder on the old account's row. BOkClick saves through Salveaza only when
// Refuz finds no difference. Flags such as FIncarcare keep the table events quiet while code fills
// the tables.
const char *const TEContEchiv::Valori[8] = {"SoldD", "SoldC", "SoldVD", "SoldVC", "IFRS", "IFRSV", "Grup", "GrupV"};
// Runs parallel to Valori: position i must mean the same value in both arrays, because Copiaza
// pairs them by index alone. The loops over them count to 8, so a new value needs both arrays,
// Titluri and those loops changed together.
const char *const TEContEchiv::ColoaneServer[8] = {"SOLDID",      "SOLDIC",     "SOLDVID",    "SOLDVIC",
                                                   "SOLDI_IFRS",  "SOLDVI_IFRS", "SOLDI_GRUP", "SOLDVI_GRUP"};

namespace
{
const QChar CR(13);
const TColor RosuDiferenta = TColor(4474105);
const char *const Titluri[8] = {"Debit", "Credit", "Debit - valuta", "Credit valuta", "IFRS", "IFRS valuta", "Grup",
                                "Grup valuta"};

// The caller owns the open query; the data set lives as long as the returned pointer.
std::unique_ptr<TQlvDBSQLTable> Deschide(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

// Reads null as 0, which lets sums and differences include accounts and subunits that have no
// balance row.
double Val(TDataSet *t, const String &Camp)
{
    TField *f = t->FieldByName(Camp);
    return f->IsNull() ? 0.0 : f->AsFloat();
}

// The eight values from Sursa's columns CampuriS (after the prefix) into Dest's columns CampuriD.
void Copiaza(TDataSet *Dest, const char *const *CampuriD, TDataSet *Sursa, const char *const *CampuriS,
             const String &Prefix = String())
{
    // Copies variants, not numbers, so a null stays null in Dest. Dest must already be in edit or
    // insert state, and posting is left to the caller.
    for (int i = 0; i < 8; ++i)
        Dest->FieldByName(CampuriD[i])->SetValue(Sursa->FieldByName(Prefix + CampuriS[i])->Value());
}

// Can be called at any time: without a pending edit or insert it does nothing.
void Posteaza(TDataSet *t)
{
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
}

void Eroare(const String &Text, const String &Titlu)
{
    MultiLangMsgDlg(Text, Titlu, mtError, taCenter, {mbOK}, mbOK, 0);
}

// CuValori adds the eight value columns; CuRest adds a Dif flag and a Rest amount for each of
// them, and only ContVechi asks for those. The definitions must be complete before CreateDataSet
// builds the fields, and the display format can be set only after that.
TQlvDBMemTable *Tabel(TComponent *Owner, std::initializer_list<std::pair<const char *, TFieldType>> Campuri,
                      bool CuValori, bool CuRest)
{
    auto *t = new TQlvDBMemTable(Owner);
    for (const auto &[n, tip] : Campuri)
        t->FieldDefs().Add(n, tip, tip == ftString ? 100 : 0);
    if (CuValori)
        for (const char *v : TEContEchiv::Valori)
            t->FieldDefs().Add(v, ftFMTBcd, 4);
    if (CuRest)
    {
        for (const char *v : TEContEchiv::Valori)
            t->FieldDefs().Add(String("Dif") + v, ftInteger, 0);
        for (const char *v : TEContEchiv::Valori)
            t->FieldDefs().Add(String("Rest") + v, ftFMTBcd, 4);
    }
    t->CreateDataSet();
    for (int i = 0; i < t->FieldCount(); ++i)
        if (auto *f = dynamic_cast<TFMTBCDField *>(t->Fields(i)))
            f->SetDisplayFormat("#,###.###");
    return t;
}

TQlvDBGrid *Grila(TComponent *Owner, TWinControl *Parent, const char *Nume, TDataSource *Ds, const char *TitluSimbol,
                  const char *Prefix)
{
    auto *g = new TQlvDBGrid(Owner);
    g->SetName(Nume);
    g->SetParent(Parent);
    TColumn *c = g->Columns()->Add();
    c->SetFieldName("Simbol");
    c->Title()->SetCaption(TitluSimbol);
    c->SetWidth(110);
    for (int i = 0; i < 8; ++i)
    {
        TColumn *v = g->Columns()->Add();
        // The prefix chooses the set of columns: an empty one shows SoldD itself, "Rest" shows
        // RestSoldD of the same row.
        v->SetFieldName(String(Prefix) + TEContEchiv::Valori[i]);
        v->Title()->SetCaption(Titluri[i]);
        v->SetWidth(90);
    }
    g->Columns()->SetState(csCustomized);
    g->SetDataSource(Ds);
    return g;
}

TQlvGlassButton *Buton(TComponent *Owner, TWinControl *Parent, const char *Nume, const char *Text, int Left)
{
    auto *b = new TQlvGlassButton(Owner);
    b->SetName(Nume);
    b->SetParent(Parent);
    b->SetCaption(Text);
    b->SetBounds(Left, 2, 28, 22);
    return b;
}

TPanel *Panou(TComponent *Owner, TWinControl *Parent, const char *Nume, TAlign Align, int Inaltime,
              const String &Text)
{
    auto *p = new TPanel(Owner);
    p->SetName(Nume);
    p->SetParent(Parent);
    // the height first: aligned controls keep the order of their edges
    p->SetHeight(Inaltime);
    p->SetAlign(Align);
    p->SetCaption(Text);
    return p;
}
} // namespace

// The filter is switched off while its text changes and stays off for an empty text, so Filtru(t,
// String()) is the way to see all rows again.
void TEContEchiv::Filtru(TDataSet *t, const String &Text)
{
    t->SetFiltered(false);
    t->SetFilter(Text);
    t->SetFiltered(!Text.isEmpty());
}

TEContEchiv::TEContEchiv(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EContEchiv");
    CreateTitleBar();
    SetCaption("Repartizare solduri conturi");
    SetBounds(40, 40, 900, 600);
    ContVechi = Tabel(this, {{"CodContVechi", ftInteger}, {"Simbol", ftString}}, true, true);
    ContvechiSub = Tabel(this, {{"CodContVechi", ftInteger}, {"Simbol", ftString}, {"CodSubunit", ftInteger},
                                {"DenSubunit", ftString}},
                         true, false);
    ContNou = Tabel(this, {{"CodContNou", ftInteger}, {"CodContVechi", ftInteger}, {"Simbol", ftString}}, true, false);
    ContNouSub = Tabel(this, {{"CodContNou", ftInteger}, {"CodSubunit", ftInteger}, {"Simbol", ftString},
                              {"DenSubunit", ftString}},
                       true, false);
    // Remembers the new accounts found at load. Later additions and deletions do not touch it, and
    // Salveaza hands it on as it was.
    ContNouIni = Tabel(this, {{"CodContNou", ftInteger}}, false, false);
    // Moving in the old accounts filters the new ones, and moving in the new ones filters their
    // subunits; the two handlers form a chain.
    ContVechi->AfterScroll = [this](TDataSet *) { ScrollContVechi(); };
    ContNou->AfterScroll = [this](TDataSet *) { ScrollContNou(); };
    ContNou->OnNewRecord = [this](TDataSet *) { ContNouNou(); };

    auto sursa = [this](const char *Nume, TDataSet *t)
    {
        auto *d = new TQlvDBDataSource(this);
        d->SetName(Nume);
        d->SetDataSet(t);
        return d;
    };
    DsContVechi = sursa("DsContVechi", ContVechi);
    DsContVechiSub = sursa("DsContVechiSub", ContvechiSub);
    DsContNou = sursa("DsContNou", ContNou);
    DsContNouSub = sursa("DsContNouSub", ContNouSub);
    // Sees each edited field of the new accounts and so keeps the remainders current while the
    // user types in the grid.
    DsContNou->SetOnDataChange([this](TObject *, TField *f) { ContNouSchimbat(f); });

    // bottom up: buttons, new accounts, remainders
    PJos = Panou(this, this, "PJos", alBottom, 40, String());
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(PJos);
    BOk->SetCaption("OK");
    BOk->SetBounds(8, 6, 110, 28);
    BOk->OnClick = [this](TObject *) { BOkClick(); };
    QlvTouchButton2 = new TQlvTouchButton(this);
    QlvTouchButton2->SetName("QlvTouchButton2");
    QlvTouchButton2->SetParent(PJos);
    QlvTouchButton2->SetCaption("Iesire");
    QlvTouchButton2->SetBounds(780, 6, 110, 28);
    QlvTouchButton2->SetModalResult(mrCancel);

    PContNou = Panou(this, this, "PContNou", alBottom, 190, String());
    PsoldnouHeader = Panou(this, PContNou, "PsoldnouHeader", alTop, 26, String());
    BaddContNou = Buton(this, PsoldnouHeader, "BaddContNou", "+", 4);
    BaddContNou->OnClick = [this](TObject *) { BaddContNouClick(); };
    BDelContNou = Buton(this, PsoldnouHeader, "BDelContNou", "-", 34);
    BDelContNou->OnClick = [this](TObject *) { BDelContNouClick(); };
    GContNou = Grila(this, PContNou, "GContNou", DsContNou, "Simbol", "");
    GContNou->SetAlign(alClient);
    GContNou->Columns()->Items(0)->SetReadOnly(true);

    GDiferente = Grila(this, this, "GDiferente", DsContVechi, "Diferente", "Rest");
    GDiferente->SetHeight(90);
    GDiferente->SetAlign(alBottom);
    GDiferente->SetReadOnly(true);

    PSoldVechiHeader = Panou(this, this, "PSoldVechiHeader", alTop, 26, "Solduri vechi");
    bAddContVechi = Buton(this, PSoldVechiHeader, "bAddContVechi", "+", 4);
    bAddContVechi->OnClick = [this](TObject *) { bAddContVechiClick(); };
    BDelContVechi = Buton(this, PSoldVechiHeader, "BDelContVechi", "-", 34);
    BDelContVechi->OnClick = [this](TObject *) { BDelContVechiClick(); };
    GContVechi = Grila(this, this, "GContVechi", DsContVechi, "Simbol", "");
    GContVechi->SetAlign(alClient);
    GContVechi->SetReadOnly(true);
    GContVechi->OnDrawColumnCell = [this](TObject *, const TRect &r, int dc, TColumn *c, TGridDrawState st)
    {
        // The flag column is found by name: for SoldD it is DifSoldD. Simbol has no such column,
        // so FindField gives null and the cell is drawn normally.
        TField *f = c ? c->Field() : nullptr;
        TField *dif = f ? ContVechi->FindField("Dif" + f->FieldName()) : nullptr;
        if (dif && dif->AsInteger() == 1)
        {
            GContVechi->Canvas()->Brush()->SetColor(RosuDiferenta);
            GContVechi->Canvas()->Font()->SetColor(clWhite);
        }
        GContVechi->DefaultDrawColumnCell(r, dc, c, st);
    };
    for (TQlvDBGrid *g : {GContVechi, GContNou})
    {
        // Starts at 1 because column 0 is the account symbol, which has no split by subunits to
        // open.
        for (int i = 1; i < g->Columns()->Count(); ++i)
            if (auto *c = dynamic_cast<TQlvDBColumn *>(g->Columns()->Items(i)))
                c->SetQlvButtonStyle(cbsLookupOnly);
        g->OnEditButtonClick = [this, g](TObject *) { EditSubunitati(g); };
    }

    auto conexiune = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    auto viewMic = [](TDBNCont *x) { return x->ViewMic; };
    DCContVechi = new TCardLookup<TDBNCont>(this, "DCContVechi", DBNCont, &TDBNCont::Make, conexiune, viewMic,
                                            FindEditFormClass("TFrmNCont"));
    // Props is available only after the lookup has connected, so the choice handler is attached at
    // that moment and not here in the constructor.
    DCContVechi->DupaConectare = [this](TDataSet *)
    {
        if (DCContVechi->Props())
            DCContVechi->Props()->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnChooseContVechi(k, d, c); };
    };
    DcContNou = new TCardLookup<TDBNCont>(this, "DcContNou", DBNCont, &TDBNCont::Make, conexiune, viewMic,
                                          FindEditFormClass("TFrmNCont"));
    DcContNou->DupaConectare = [this](TDataSet *)
    {
        if (DcContNou->Props())
            DcContNou->Props()->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnChooseContNou(k, d, c); };
    };
}

// The tables belong to the form and are destroyed after this body, one after another. Their
// handlers reach into other tables and panels, so sources and events are cut off first.
TEContEchiv::~TEContEchiv()
{
    for (TQlvDBDataSource *d : {DsContVechi, DsContVechiSub, DsContNou, DsContNouSub})
        d->SetDataSet(nullptr);
    for (TDataSet *t : {static_cast<TDataSet *>(ContVechi), static_cast<TDataSet *>(ContvechiSub),
                        static_cast<TDataSet *>(ContNou), static_cast<TDataSet *>(ContNouSub)})
    {
        t->AfterScroll = nullptr;
        t->OnNewRecord = nullptr;
    }
}

void TEContEchiv::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The grids take their saved configuration before Incarca brings in the rows.
    for (TQlvDBGrid *g : {GContVechi, GContNou, GDiferente})
        g->InitConfig(Name(), "0", "?");
    Incarca();
}

void TEContEchiv::Resize()
{
    TQlvDBEditForm::Resize();
    // The first resizes may come while the constructor is still at work, hence the null tests on
    // controls made later.
    if (QlvTouchButton2 && PJos)
        QlvTouchButton2->SetLeft(PJos->ClientWidth() - QlvTouchButton2->Width() - 8);
    for (TQlvDBGrid *g : {GContVechi, GContNou, GDiferente})
        if (g)
            g->SetWidth(ClientWidth());
}

void TEContEchiv::ReadChild()
{
    PContNou->SetHeight(LoadInteger("PContNou_Height", PContNou->Height()));
}

void TEContEchiv::WriteChild()
{
    SaveInteger("PContNou_Height", PContNou->Height(), -1);
}

void TEContEchiv::Incarca()
{
    // While this is set, ScrollContVechi, ScrollContNou, ContNouNou and ContNouSchimbat return at
    // once. Otherwise each appended row would refilter the tables and have its loaded values mixed
    // with proposed ones. The guard also clears the flag when a query throws.
    FIncarcare = true;
    struct Final
    {
        bool &f;
        ~Final() { f = false; }
    } final{FIncarcare};
    for (TDataSet *t : {static_cast<TDataSet *>(ContVechi), static_cast<TDataSet *>(ContvechiSub),
                        static_cast<TDataSet *>(ContNou), static_cast<TDataSet *>(ContNouSub)})
    {
        // Without this, rows hidden by a filter would survive the emptying.
        Filtru(t, String());
        while (!t->IsEmpty())
        {
            t->First();
            t->Delete();
        }
    }
    const String an = IntToStr(g_AnLuna->Lucru().An);
    String x;
    // NCONTECHIV has value columns with the same names as NCONTSOLD, so the old account's balances
    // get the prefix X_ to keep the two sets apart in one row.
    for (const char *c : ColoaneServer)
        x += String(", S.") + c + " X_" + c;
    auto e = Deschide(
        "SELECT E.*, CV.SIMBOL SIMBOLCONTVECHI, CN.SIMBOL SIMBOLCONTNOU" + x + String(CR) +
        "  FROM <OWNER>.NCONTECHIV E JOIN <OWNER>.NCONT CV ON CV.CODCONT = E.CONTVECHI" + String(CR) +
        "  JOIN <OWNER>.NCONT CN ON CN.CODCONT = E.CONTNOU" + String(CR) +
        "  LEFT OUTER JOIN <OWNER>.NCONTSOLD S ON S.CODCONT = E.CONTVECHI AND S.AN = E.AN AND S.LUNA = 1" +
        String(CR) + " WHERE E.AN = " + an + " AND E.LUNA = 1 ORDER BY E.CODNCONTECHIV");
    // Searching in a clone leaves the current row of ContVechi where it is.
    TMemTable *cv = ContVechi->Clone();
    for (; !e->Eof(); e->Next())
    {
        const Variant vechi = e->FieldByName("CONTVECHI")->Value();
        Filtru(cv, String());
        // An old account comes back once for each of its equivalents but is added once: pairs
        // 10-20 and 10-21 give one row in ContVechi and two in ContNou.
        if (!cv->Locate("CodContVechi", vechi))
        {
            ContVechi->Append();
            ContVechi->FieldByName("CodContVechi")->SetValue(vechi);
            ContVechi->FieldByName("Simbol")->SetValue(e->FieldByName("SIMBOLCONTVECHI")->Value());
            Copiaza(ContVechi, Valori, e.get(), ColoaneServer, "X_");
            ContVechi->Post();
        }
        ContNou->Append();
        ContNou->FieldByName("CodContVechi")->SetValue(vechi);
        ContNou->FieldByName("CodContNou")->SetValue(e->FieldByName("CONTNOU")->Value());
        ContNou->FieldByName("Simbol")->SetValue(e->FieldByName("SIMBOLCONTNOU")->Value());
        Copiaza(ContNou, Valori, e.get(), ColoaneServer);
        ContNou->Post();
        ContNouIni->Append();
        ContNouIni->FieldByName("CodContNou")->SetValue(e->FieldByName("CONTNOU")->Value());
        ContNouIni->Post();
    }
    auto ns = Deschide("SELECT ES.*, E.CONTNOU, CN.SIMBOL, SUB.DEN_SUBUNIT FROM <OWNER>.NCONTECHIVSUB ES" + String(CR) +
                       "  JOIN <OWNER>.NCONTECHIV E ON E.CODNCONTECHIV = ES.CODCONTECHIV" + String(CR) +
                       "  JOIN <OWNER>.NCONT CN ON CN.CODCONT = E.CONTNOU" + String(CR) +
                       "  JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = ES.CODSUBUNIT" + String(CR) +
                       " WHERE E.AN = " + an + " AND E.LUNA = 1 ORDER BY ES.CODNCONTECHIVSUB");
    for (; !ns->Eof(); ns->Next())
    {
        ContNouSub->Append();
        ContNouSub->FieldByName("CodContNou")->SetValue(ns->FieldByName("CONTNOU")->Value());
        ContNouSub->FieldByName("CodSubunit")->SetValue(ns->FieldByName("CODSUBUNIT")->Value());
        ContNouSub->FieldByName("Simbol")->SetValue(ns->FieldByName("SIMBOL")->Value());
        ContNouSub->FieldByName("DenSubunit")->SetValue(ns->FieldByName("DEN_SUBUNIT")->Value());
        Copiaza(ContNouSub, Valori, ns.get(), ColoaneServer);
        ContNouSub->Post();
    }
    String v;
    for (const char *c : ColoaneServer)
        v += String(", SS.") + c;
    // The split of the old accounts comes from the balances themselves and not from the
    // equivalence tables; the IN condition limits it to the accounts loaded above.
    auto vs = Deschide("SELECT DISTINCT S.CODCONT, SS.SUBUNITATEA, SUB.DEN_SUBUNIT" + v + String(CR) +
                       "  FROM <OWNER>.NCONTSOLD S JOIN <OWNER>.NCONTSOLDSUB SS ON SS.CODCONTSOLD = S.CODCONTSOLD" +
                       String(CR) + "  JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = SS.SUBUNITATEA" + String(CR) +
                       " WHERE S.AN = " + an + " AND S.LUNA = 1 AND S.CODCONT IN (SELECT E.CONTVECHI FROM " +
                       "<OWNER>.NCONTECHIV E WHERE E.AN = " + an + " AND E.LUNA = 1)" + String(CR) +
                       " ORDER BY S.CODCONT, SS.SUBUNITATEA");
    for (; !vs->Eof(); vs->Next())
    {
        Filtru(cv, String());
        // Serves to fetch the symbol, which this query does not return. The account was loaded
        // from the same equivalences, so it is expected in ContVechi.
        cv->Locate("CodContVechi", vs->FieldByName("CODCONT")->Value());
        ContvechiSub->Append();
        ContvechiSub->FieldByName("CodContVechi")->SetValue(vs->FieldByName("CODCONT")->Value());
        ContvechiSub->FieldByName("Simbol")->SetValue(cv->FieldByName("Simbol")->Value());
        ContvechiSub->FieldByName("CodSubunit")->SetValue(vs->FieldByName("SUBUNITATEA")->Value());
        ContvechiSub->FieldByName("DenSubunit")->SetValue(vs->FieldByName("DEN_SUBUNIT")->Value());
        Copiaza(ContvechiSub, Valori, vs.get(), ColoaneServer);
        ContvechiSub->Post();
    }
    ContVechi->First();
    NrSubunitati = int(Deschide("SELECT COUNT(*) FROM <OWNER>.NSUBUNIT SUB WHERE CODSUBUNIT > 1")->Fields(0)->AsInteger());
    // With a single subunit there is nothing to split, so the buttons of the new accounts go.
    // ContNouSchimbat then carries the amounts down to that subunit.
    if (NrSubunitati == 1)
        for (int i = 1; i < GContNou->Columns()->Count(); ++i)
            if (auto *c = dynamic_cast<TQlvDBColumn *>(GContNou->Columns()->Items(i)))
                c->SetQlvButtonStyle(cbsNone);
    // Cleared before the guard does it, because the handlers must work again for the final
    // positioning below.
    FIncarcare = false;
    // RecalculeazaRest works on the current row, so every old account is visited once to get its
    // remainders. The walk runs backwards and stops explicitly at the first record.
    for (ContVechi->Last(); !ContVechi->Bof(); ContVechi->Prior())
    {
        RecalculeazaRest();
        if (ContVechi->RecNo() <= 1)
            break;
    }
    ContVechi->First();
    // Called directly so that filters and caption are also set when there is no old account at
    // all.
    ScrollContVechi();
}

void TEContEchiv::ScrollContVechi()
{
    if (FIncarcare)
        return;
    // With no old account the code 0 is used as a filter that is meant to match nothing, so rows
    // of a deleted account do not stay visible.
    const String cod = ContVechi->IsEmpty() ? String("0") : IntToStr(ContVechi->FieldByName("CodContVechi")->AsLargeInt());
    Filtru(ContvechiSub, "CodContVechi = " + cod);
    Filtru(ContNou, "CodContVechi = " + cod);
    PsoldnouHeader->SetCaption("Conturi echivalente pentru " +
                               (ContVechi->IsEmpty() ? String() : ContVechi->FieldByName("Simbol")->AsString()));
    // Filtering ContNou may have changed its current row, so the subunits have to follow.
    ScrollContNou();
}

void TEContEchiv::ScrollContNou()
{
    if (FIncarcare)
        return;
    const String cod = ContNou->IsEmpty() ? String("0") : IntToStr(ContNou->FieldByName("CodContNou")->AsLargeInt());
    Filtru(ContNouSub, "CodContNou = " + cod);
}

// For each value, remainder = old balance less the sum over its new accounts. With 1000 against
// 600 and 399.5 the remainder is 0.5 and Dif becomes 1; a remainder below 0.001 in size counts as
// none. Refuz relies on these flags, so whatever changes ContNou must lead here.
void TEContEchiv::RecalculeazaRest()
{
    // A pending edit is posted first, so that the sum below includes it.
    Posteaza(ContNou);
    if (ContVechi->IsEmpty())
        return;
    // The sum runs over a clone, which keeps the user's row in ContNou in place.
    TMemTable *cn = ContNou->Clone();
    Filtru(cn, "CODCONTVECHI = " + IntToStr(ContVechi->FieldByName("CodContVechi")->AsLargeInt()));
    ContVechi->Edit();
    for (const char *v : Valori)
    {
        double suma = 0;
        for (cn->First(); !cn->Eof(); cn->Next())
            suma += Val(cn, v);
        const double rest = Val(ContVechi, v) - suma;
        ContVechi->FieldByName(String("Rest") + v)->SetAsFloat(rest);
        ContVechi->FieldByName(String("Dif") + v)->SetAsInteger(std::fabs(rest) >= 0.001 ? 1 : 0);
    }
    ContVechi->Post();
    Filtru(cn, String());
}

// Proposes what is still undistributed as the values of a new row: with 1000 on the old account
// and 600 already given away, the row starts at 400. The row being inserted is not posted yet and
// so does not count in the sum.
void TEContEchiv::ContNouNou()
{
    if (FIncarcare || ContVechi->IsEmpty())
        return;
    const int64_t vechi = ContVechi->FieldByName("CodContVechi")->AsLargeInt();
    ContNou->FieldByName("CodContVechi")->SetAsLargeInt(vechi);
    TMemTable *cn = ContNou->Clone();
    Filtru(cn, "CODCONTVECHI = " + IntToStr(vechi));
    for (const char *v : Valori)
    {
        double suma = 0;
        for (cn->First(); !cn->Eof(); cn->Next())
            suma += Val(cn, v);
        ContNou->FieldByName(v)->SetAsFloat(Val(ContVechi, v) - suma);
    }
    Filtru(cn, String());
}

void TEContEchiv::ContNouSchimbat(TField *Field)
{
    // Field is null when the event concerns the whole record, such as a move to another row. The
    // two flags keep out AdaugaContNou, which recalculates by itself, and the events raised by the
    // posting below.
    if (!Field || FIncarcare || inPreluareContNou || skipContNouDCH)
        return;
    skipContNouDCH = true;
    struct Final
    {
        bool &f;
        ~Final() { f = false; }
    } final{skipContNouDCH};
    Posteaza(ContNou);
    RecalculeazaRest();
    bool valoare = false;
    for (const char *v : Valori)
        valoare = valoare || Field->FieldName().compare(v, Qt::CaseInsensitive) == 0;
    // With one subunit its amount must equal the account's, so the edited value is copied down.
    // Without this the subunit check in Refuz would find a difference after each edit.
    if (NrSubunitati == 1 && valoare && ContNouSub->RecordCount() == 1)
    {
        ContNouSub->First();
        ContNouSub->Edit();
        ContNouSub->FieldByName(Field->FieldName())->SetValue(ContNou->FieldByName(Field->FieldName())->Value());
        ContNouSub->Post();
    }
}

// Refuses an inactive account, one that still has analytic accounts in the working month, and one
// already present in either list. Vechi changes only the wording of the messages.
bool TEContEchiv::ContValid(TDataSet *Ales, bool Vechi)
{
    if (Ales->FieldByName("Activ")->AsInteger() == 0)
    {
        Eroare("Acest cont nu este valabil in aceasta luna !", String());
        return false;
    }
    const TAnLuna l = g_AnLuna->Lucru();
    // Months are compared as one number, year * 12 + month: for January 2020 that is 24241, so an
    // account with children passes only when CopiiActivi is 24242 or more.
    if (Ales->FieldByName("Copil")->AsInteger() > 0 &&
        !(Ales->FieldByName("CopiiActivi")->AsInteger() > int64_t(l.An) * 12 + l.Luna))
    {
        Eroare("Aceasta alegere nu este permisa ! ## Contul selectat ARE ANALITICE", "Eroare");
        return false;
    }
    const Variant cod = Ales->FieldByName("CodCont")->Value();
    TMemTable *cv = ContVechi->Clone();
    TMemTable *cn = ContNou->Clone();
    // The search covers the new accounts of all old ones, not just the visible rows. A new account
    // therefore belongs to one old account only, which is why ContNouSub can be tied to it by
    // CodContNou alone.
    Filtru(cv, String());
    Filtru(cn, String());
    if (cv->Locate("CodContVechi", cod))
    {
        Eroare(Vechi ? "Ai mai selectat acest cont" : "Acest cont a fost selectat si in lista conturilor echivalate",
               "Eroare");
        return false;
    }
    if (cn->Locate("CodContNou", cod))
    {
        Eroare(Vechi ? "Acest cont a fost selectat si in lista conturilor noi." : "Ai mai selectat acest cont",
               "Eroare");
        return false;
    }
    return true;
}

void TEContEchiv::OnChooseContVechi(QChar &, TDataSet *Ales, bool &CanChoose)
{
    // The tests run from left to right, so ContValid reads fields only from an open data set with
    // a current row. An accepted account is added right here, inside the choice event.
    CanChoose = Ales && Ales->Active() && !Ales->IsEmpty() && ContValid(Ales, true);
    if (CanChoose)
        AdaugaContVechi(Ales->FieldByName("CodCont")->AsLargeInt(), Ales->FieldByName("Simbol")->AsString());
}

void TEContEchiv::OnChooseContNou(QChar &, TDataSet *Ales, bool &CanChoose)
{
    CanChoose = Ales && Ales->Active() && !Ales->IsEmpty() && ContValid(Ales, false);
    if (CanChoose)
        AdaugaContNou(Ales->FieldByName("CodCont")->AsLargeInt(), Ales->FieldByName("Simbol")->AsString());
}

void TEContEchiv::AdaugaContVechi(int64_t Cod, const String &Simbol)
{
    const String an = IntToStr(g_AnLuna->Lucru().An), cod = IntToStr(Cod);
    auto s = Deschide("SELECT * FROM <OWNER>.NCONTSOLD WHERE AN = " + an + " and LUNA = 1 AND CODCONT = " + cod);
    ContVechi->Append();
    ContVechi->FieldByName("CodContVechi")->SetAsLargeInt(Cod);
    ContVechi->FieldByName("Simbol")->SetAsString(Simbol);
    // An account without a January balance is still added; its values stay null and are read as 0.
    if (!s->IsEmpty())
        Copiaza(ContVechi, Valori, s.get(), ColoaneServer);
    ContVechi->Post();
    String v;
    for (const char *c : ColoaneServer)
        v += String(", SS.") + c;
    auto ss = Deschide("SELECT SS.SUBUNITATEA, SUB.DEN_SUBUNIT" + v +
                       " FROM <OWNER>.NCONTSOLD S, <OWNER>.NCONTSOLDSUB SS, <OWNER>.NSUBUNIT SUB" + String(CR) +
                       " WHERE S.CODCONTSOLD = SS.CODCONTSOLD AND SS.SUBUNITATEA = SUB.CODSUBUNIT AND S.AN = " + an +
                       " AND S.LUNA = 1 AND S.CODCONT = " + cod + " ORDER BY SS.SUBUNITATEA");
    for (; !ss->Eof(); ss->Next())
    {
        ContvechiSub->Append();
        ContvechiSub->FieldByName("CodContVechi")->SetAsLargeInt(Cod);
        ContvechiSub->FieldByName("Simbol")->SetAsString(Simbol);
        ContvechiSub->FieldByName("CodSubunit")->SetValue(ss->FieldByName("SUBUNITATEA")->Value());
        ContvechiSub->FieldByName("DenSubunit")->SetValue(ss->FieldByName("DEN_SUBUNIT")->Value());
        Copiaza(ContvechiSub, Valori, ss.get(), ColoaneServer);
        ContvechiSub->Post();
    }
    // The subunit rows came after the account was posted, so filters and caption are set again for
    // the new current account.
    ScrollContVechi();
    PsoldnouHeader->SetCaption(MlFormat("Conturi echivalente pentru %s", std::vector<String>{Simbol}));
}

void TEContEchiv::AdaugaContNou(int64_t Cod, const String &Simbol)
{
    // Keeps ContNouSchimbat from posting the row at the first field set, before both code and
    // symbol are in.
    inPreluareContNou = true;
    struct Final
    {
        bool &f;
        ~Final() { f = false; }
    } final{inPreluareContNou};
    // Append raises ContNouNou, which sets the old account's code and proposes the remainder; just
    // the code and symbol of the new account are left to fill.
    ContNou->Append();
    ContNou->FieldByName("CodContNou")->SetAsLargeInt(Cod);
    ContNou->FieldByName("Simbol")->SetAsString(Simbol);
    ContNou->Post();
    RecalculeazaRest();
    const int64_t vechi = ContVechi->FieldByName("CodContVechi")->AsLargeInt();
    // Must come before the copying below, which edits existing subunit rows only. It also leaves
    // ContNouSub filtered to this account, so the search by CodSubunit cannot hit a row of another
    // one.
    CompleteazaSubunitati(Cod, Simbol);
    TMemTable *cn = ContNou->Clone();
    Filtru(cn, "CODCONTVECHI = " + IntToStr(vechi));
    const bool singurul = cn->RecordCount() == 1;
    Filtru(cn, String());
    // From the second new account on, the subunit rows stay without amounts until the user enters
    // them.
    if (!singurul)
        return;
    // the first new account takes the old account's split as it stands
    TMemTable *vs = ContvechiSub->Clone();
    Filtru(vs, "CodContVechi = " + IntToStr(vechi));
    for (vs->First(); !vs->Eof(); vs->Next())
    {
        // A subunit of the old account with no row here, for example one with code 1, is skipped.
        if (!ContNouSub->Locate("CodSubunit", vs->FieldByName("CodSubunit")->Value()))
            continue;
        ContNouSub->Edit();
        for (const char *v : Valori)
            ContNouSub->FieldByName(v)->SetValue(vs->FieldByName(v)->Value());
        ContNouSub->Post();
    }
    Filtru(vs, String());
}

// Adds just the missing subunits and keeps the amounts of those present, so it may run any number
// of times. The filter on Cod stays on afterwards, and both callers use it.
void TEContEchiv::CompleteazaSubunitati(int64_t Cod, const String &Simbol)
{
    Filtru(ContNouSub, "CodContNou = " + IntToStr(Cod));
    auto s = Deschide("SELECT * FROM <OWNER>.NSUBUNIT SUB WHERE CODSUBUNIT > 1 ORDER BY CODSUBUNIT");
    for (; !s->Eof(); s->Next())
    {
        if (ContNouSub->Locate("CodSubunit", s->FieldByName("CODSUBUNIT")->Value()))
            continue;
        ContNouSub->Append();
        ContNouSub->FieldByName("CodContNou")->SetAsLargeInt(Cod);
        ContNouSub->FieldByName("Simbol")->SetAsString(Simbol);
        ContNouSub->FieldByName("CodSubunit")->SetValue(s->FieldByName("CODSUBUNIT")->Value());
        ContNouSub->FieldByName("DenSubunit")->SetValue(s->FieldByName("DEN_SUBUNIT")->Value());
        ContNouSub->Post();
    }
}

void TEContEchiv::bAddContVechiClick()
{
    DCContVechi->EnsureConnected();
    TQlvDBDataViewProps *p = DCContVechi->Props();
    if (!p)
        return;
    const int inainte = ContVechi->RecordCount();
    p->CreateSearch();
    QChar k(13);
    p->ShowSearch(k, GContVechi, -1, 0, 0);
    // The account is added by OnChooseContVechi during the search, so a higher record count is the
    // sign that one was chosen. The user is then taken straight to choosing its first equivalent.
    if (ContVechi->RecordCount() > inainte)
        BaddContNouClick();
}

void TEContEchiv::BaddContNouClick()
{
    // A new account takes its old account from the current row of ContVechi, so one must exist.
    if (ContVechi->IsEmpty())
        return;
    DcContNou->EnsureConnected();
    TQlvDBDataViewProps *p = DcContNou->Props();
    if (!p)
        return;
    p->CreateSearch();
    QChar k(13);
    p->ShowSearch(k, BaddContNou, -1, 0, 0);
}

void TEContEchiv::BDelContVechiClick()
{
    if (ContVechi->IsEmpty())
        return;
    // ContvechiSub and ContNou are filtered to the current old account, so emptying them removes
    // its rows alone.
    for (ContvechiSub->First(); !ContvechiSub->IsEmpty();)
        ContvechiSub->Delete();
    while (!ContNou->IsEmpty())
    {
        ContNou->First();
        // Goes through the single deletion so that the subunits of each new account are removed
        // with it.
        BDelContNouClick();
    }
    // Comes last because each deletion above writes remainders to the current row of ContVechi,
    // which must still be the account being removed.
    ContVechi->Delete();
    ScrollContVechi();
}

void TEContEchiv::BDelContNouClick()
{
    if (ContNou->IsEmpty())
        return;
    // Brings the subunit filter in line with the current new account; the loop below deletes
    // whatever ContNouSub shows.
    ScrollContNou();
    while (!ContNouSub->IsEmpty())
    {
        ContNouSub->First();
        ContNouSub->Delete();
    }
    ContNou->Delete();
    // The amounts of the deleted account return to the old account's remainder.
    RecalculeazaRest();
    ScrollContNou();
}

// Opens the split by subunits of the clicked value. For an old account it is for viewing only; for
// a new one the missing subunits are added first, and after a change their total becomes the
// account's amount. Columns other than the eight values are ignored.
void TEContEchiv::EditSubunitati(TQlvDBGrid *Grid)
{
    TField *camp = Grid->SelectedField();
    bool valoare = false;
    for (const char *v : Valori)
        valoare = valoare || (camp && camp->FieldName().compare(v, Qt::CaseInsensitive) == 0);
    if (!valoare)
        return;
    const bool vechi = Grid == GContVechi;
    TDataSet *cont = vechi ? static_cast<TDataSet *>(ContVechi) : ContNou;
    TDataSet *sub = vechi ? static_cast<TDataSet *>(ContvechiSub) : ContNouSub;
    if (cont->IsEmpty())
        return;
    std::unique_ptr<TEContSOldSub> d(new TEContSOldSub(this));
    d->SetDate(sub);
    d->SetColoanaValoare(camp->FieldName());
    d->Grid->SetReadOnly(vechi);
    if (!vechi)
        CompleteazaSubunitati(ContNou->FieldByName("CodContNou")->AsLargeInt(), ContNou->FieldByName("Simbol")->AsString());
    // The dialog is placed with its upper left corner at the lower left corner of the clicked
    // cell, in screen coordinates.
    const TRect r = Grid->CellRect(Grid->DataToRawColumn(Grid->SelectedIndex()), Grid->Row());
    const TPoint jos = Grid->ClientToScreen(TPoint(r.Left, r.Bottom));
    d->xLeft = jos.X;
    d->xTop = jos.Y;
    d->ShowModal();
    if (vechi || d->Modificari == 0)
        return;
    const double total = d->ValoareTotala();
    ContNou->Edit();
    // The total overwrites the account's own amount: subunits of 300 and 250 make it 550. The
    // field change also reaches ContNouSchimbat, which renews the remainders.
    ContNou->FieldByName(camp->FieldName())->SetAsFloat(total);
    ContNou->Post();
}

// Returns the reason why the distribution cannot be saved, or an empty string when it can.
// Remainders of the accounts are checked first, then the split by subunits, and the first
// difference found is the one reported.
String TEContEchiv::Refuz()
{
    Posteaza(ContNou);
    TMemTable *cv = ContVechi->Clone();
    TMemTable *vs = ContvechiSub->Clone();
    TMemTable *cn = ContNou->Clone();
    TMemTable *ns = ContNouSub->Clone();
    // The clones get their filters removed on every way out, also when a message is returned from
    // within the loops.
    struct Final
    {
        std::initializer_list<TMemTable *> t;
        ~Final()
        {
            for (TMemTable *x : t)
                Filtru(x, String());
        }
    } final{{cv, vs, cn, ns}};
    Filtru(cv, String());
    for (cv->First(); !cv->Eof(); cv->Next())
        for (const char *v : Valori)
            if (cv->FieldByName(String("Dif") + v)->AsInteger() == 1)
                return "Exista diferente in distribuirea soldurilor pe conturile noi la " + String(CR) + CR +
                       cv->FieldByName("Simbol")->AsString();
    // For each subunit of the old account, the amounts of that subunit are added up over all its
    // new accounts and compared with the old split. A new account without a row for the subunit
    // adds nothing.
    for (cv->First(); !cv->Eof(); cv->Next())
    {
        const String vechi = IntToStr(cv->FieldByName("CodContVechi")->AsLargeInt());
        Filtru(vs, "CodContVechi = " + vechi);
        for (vs->First(); !vs->Eof(); vs->Next())
        {
            const String subunit = IntToStr(vs->FieldByName("CodSubunit")->AsLargeInt());
            double total[8] = {};
            Filtru(cn, "CodContVechi = " + vechi);
            for (cn->First(); !cn->Eof(); cn->Next())
            {
                Filtru(ns, "CodContNou = " + IntToStr(cn->FieldByName("CodContNou")->AsLargeInt()) +
                               " AND CODSUBUNIT = " + subunit);
                ns->First();
                if (!ns->Eof())
                    for (int i = 0; i < 8; ++i)
                        total[i] += Val(ns, Valori[i]);
            }
            for (int i = 0; i < 8; ++i)
                if (std::fabs(total[i] - Val(vs, Valori[i])) > 0.01 + 1e-9)
                    return "Exista diferente in distribuirea soldurilor pe subunitati  la " + String(CR) + CR +
                           cv->FieldByName("Simbol")->AsString() + " subunitatea " +
                           vs->FieldByName("DenSubunit")->AsString();
        }
    }
    return String();
}

// Writes the distribution to two working tables and lets POST_NCONT_ECHIV take it over from there.
// Expects that Refuz has already posted the pending row and found no differences.
void TEContEchiv::Salveaza()
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    c->ExecuteDirect("DELETE FROM TMP_NCONTECHIV");
    c->ExecuteDirect("DELETE FROM TMP_NCONTECHIVSUB");
    // inside a caller's transaction the emptied working tables go with it; a bare commit would end it under its guard
    if (!c->InTransaction())
        c->ExecuteDirect("COMMIT");
    auto deschide = [c](const char *Tabela)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(c);
        q->SetSQLText(String("SELECT * FROM <OWNER>.") + Tabela);
        // Rows are held back by the cached updates and reach the server only with _ApplyUpdates
        // below.
        q->SetCachedUpdates(true);
        q->Open();
        return q;
    };
    auto te = deschide("TMP_NCONTECHIV");
    auto tes = deschide("TMP_NCONTECHIVSUB");
    // Temporary keys count down from -1 and link the two tables: the second new account gets -2,
    // and its subunit rows carry -2 in CodContEchiv. The subunit rows have a counter of their own,
    // which runs on across accounts.
    int64_t contor = 0, contorSub = 0;
    TMemTable *cn = ContNou->Clone();
    TMemTable *ns = ContNouSub->Clone();
    Filtru(cn, String());
    for (cn->First(); !cn->Eof(); cn->Next())
    {
        --contor;
        te->Append();
        te->FieldByName("CodContEchiv")->SetAsLargeInt(contor);
        te->FieldByName("ContVechi")->SetValue(cn->FieldByName("CodContVechi")->Value());
        te->FieldByName("ContNou")->SetValue(cn->FieldByName("CodContNou")->Value());
        Copiaza(te.get(), ColoaneServer, cn, Valori);
        Filtru(ns, "CodContNou = " + IntToStr(cn->FieldByName("CodContNou")->AsLargeInt()));
        for (ns->First(); !ns->Eof(); ns->Next())
        {
            --contorSub;
            tes->Append();
            tes->FieldByName("CodContEchivSub")->SetAsLargeInt(contorSub);
            tes->FieldByName("CodContEchiv")->SetAsLargeInt(contor);
            tes->FieldByName("CodSubunit")->SetValue(ns->FieldByName("CodSubunit")->Value());
            Copiaza(tes.get(), ColoaneServer, ns, Valori);
            tes->Post();
        }
        te->Post();
    }
    Filtru(ns, String());
    CurataTabla("TMP_MANEVRA", c);
    // The list taken at load still holds the accounts the user has removed since, which the rows
    // in TMP_NCONTECHIV no longer show. It is handed over before the procedure runs.
    SetCoduriFiltru(ContNouIni, "CODCONTNOU", tfAll, true, {}, c);
    // A failed update throws, so the procedure does not run on incomplete working tables, and
    // BOkClick does not get as far as closing the form.
    if (!_ApplyUpdates(te.get(), "TMP_NCONTECHIV", c, false))
        throw Exception("Eroare la salvare TMP_NCONTECHIV");
    if (!_ApplyUpdates(tes.get(), "TMP_NCONTECHIVSUB", c, false))
        throw Exception("Eroare la salvare TMP_NCONTECHIVSUB");
    c->ExecuteDirect("BEGIN <PERFORM> PKG_PLANCONTURI.POST_NCONT_ECHIV(); END;");
    // The values held by KConst may come from before the procedure changed the accounts, so they
    // are reset.
    if (KConst)
        KConst->ResetValues();
}

// The form closes with mrOk only after a completed save; a refusal or an exception leaves it open
// with the user's entries.
void TEContEchiv::BOkClick()
{
    const String refuz = Refuz();
    if (!refuz.isEmpty())
    {
        Eroare(refuz, "Eroare");
        return;
    }
    Salveaza();
    SetModalResult(mrOk);
}

void DoEchivalariSolduri()
{
    // The form reads and writes balances of month 1 of the working year, so it opens only when
    // January is the working month.
    if (g_AnLuna->Lucru().Luna != 1)
    {
        MultiLangMsgDlg("Aceasta operatie este posibila doar in luna ianuarie", String(), mtError, taCenter, {mbOK},
                        mbOK, 0);
        return;
    }
    std::unique_ptr<TEContEchiv> f(new TEContEchiv(nullptr));
    f->ShowModal();
}
