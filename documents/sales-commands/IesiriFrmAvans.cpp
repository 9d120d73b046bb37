// The sales window's advances: one advance line on one of the partner's advance services, advance lines against a
// client order (one per VAT rate of the order, on the generic advance article of the rate) with the order linked,
// and the storno of the advances billed on the orders the invoice's lines come from.
#include "documents/outputs/IesiriFrm.h"

#include "documents/DeschideDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "documents/obligations/ScadenteStorno.h"
#include "documents/sales-commands/LiniiAvans.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmArticol.h"
#include "nomenclatures/NContDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <vector>

namespace
{
// A field of the object's month record, else of its article's record.
struct TLunaObiect
{
    // Both tables belong to KConst and are only borrowed here. Either may be null: Articol stays
    // null when the article has no record, and then the month record alone answers.
    TMemTable *Luna = nullptr, *Articol = nullptr;
    // The fallback goes by whether the field exists, not by its value. A field present in the
    // month record but empty is still the one returned, and the article's record is not consulted
    // for it. The result is null when neither table has the field, so callers must test it.
    TField *Camp(const char *Nume) const
    {
        TField *f = Luna ? Luna->FindField(Nume) : nullptr;
        return f || !Articol ? f : Articol->FindField(Nume);
    }
    // A field missing from both records reads as 0 here, as 0 in Nr and as an empty text in Text,
    // so AdaugaLinieAvans can copy values without testing for the columns.
    int64_t Cod(const char *Nume) const { return Camp(Nume) ? Camp(Nume)->AsLargeInt() : 0; }
    double Nr(const char *Nume) const { return Camp(Nume) ? Camp(Nume)->AsFloat() : 0; }
    String Text(const char *Nume) const { return Camp(Nume) ? Camp(Nume)->AsString() : String(); }
};

// Positions KConst on the object's month record and hands back its tables. On false, o is left
// untouched. The tables are shared, so a later SetInfoObiectLuna or SetRecordNart on KConst can
// move them off the records o was filled for.
bool LunaObiect(int64_t CodObiect, TLunaObiect &o)
{
    if (!KConst || !KConst->SetInfoObiectLuna(CodObiect))
        return false;
    o.Luna = KConst->GetNArtObjLuna();
    // Luna has to be set first, because Cod reads CodArticol through it while Articol is still
    // null.
    o.Articol = KConst->SetRecordNart(o.Cod("CodArticol")) ? KConst->GetNArt() : nullptr;
    return true;
}

// Both callers run this before they read: Facturareavans1Click before it reopens the view,
// PreiaLiniiAvans before its query on the TMP_ month tables.
void ConfigLuna()
{
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
}

// The firm's generic advance article of a VAT rate written as text; 0 for a rate without one.
int64_t GetCodObiectAvans(const String &Procent)
{
    const String s = liniiavans::SimbolArticolAvans(Procent);
    // The empty symbol is caught first so that Constanta is not asked for a constant without a
    // name.
    return s.isEmpty() ? 0 : TFrmIesiri::Constanta(s);
}
} // namespace

// Lets the user pick a row of a view; true means a row was chosen. The callers then read the
// choice from the view's current record, so nothing may move that view in between. A null view, or
// one without view properties, answers false just like a cancelled search.
bool TFrmIesiri::AlegeInVedere(TDataSet *Vedere, TControl *Ancora, int64_t Initial)
{
    TQlvDBDataViewProps *p = Vedere ? GetDataViewProps(Vedere) : nullptr;
    if (!p)
        return false;
    // Character 13 is the Enter key: the search opens without a typed letter to start from.
    QChar key(13);
    return p->ShowSearch(key, Ancora, 0, Initial, 0) == 1;
}

// The lookup is built on the first call and kept for the window's life. Later calls only make sure
// it is connected, so commands can call this freely before using DCAvans->DataSet().
void TFrmIesiri::DCAvansConnect(TObject *)
{
    if (!DCAvans)
    {
        auto *c = new TCardLookup<TArticoleDB>(
            this, "DCAvans", ArticoleDB, &TArticoleDB::Make, [] { return Qlv32_MainSQLConnection; },
            [](TArticoleDB *m) { return m->ViewMicAvans; }, [](TComponent *o) -> TComponent * { return new TFrmArticol(o); });
        // The hook sets CodPart to 0, so a command that wants one partner's services must set
        // CodPart after DCAvansConnect, as Facturareavans1Click does.
        c->DupaConectare = [](TDataSet *)
        {
            ArticoleDB->CliFurn = true;
            ArticoleDB->CodPart = 0;
        };
        DCAvans = c;
    }
    DCAvans->EnsureConnected();
}

// ---- one advance line ----

void TFrmIesiri::Facturareavans1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    TDataSet *h = Antet();
    if (!TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData) ||
        !TestAsInteger(h->Fields(fIESIRI_Partener), 0, "Selecteaza partenerul !", BPart))
        return;
    DCAvansConnect(nullptr);
    TDataSet *v = DCAvans->DataSet();
    if (!ArticoleDB || !v)
        return;
    // ArticoleDB is shared, so the partner is written again at each click instead of relying on
    // what an earlier command left there.
    ArticoleDB->CodPart = h->Fields(fIESIRI_Partener)->AsLargeInt();
    ConfigLuna();
    // Closed and reopened so that the rows are read with the partner and month set just above; a
    // view left open would keep the rows it was loaded with.
    v->Close();
    v->Open();
    if (AlegeInVedere(v, BAddSpec, 0))
        AdaugaLinieAvans(v->FieldByName("CodObiect")->AsLargeInt());
}

// Appends one line of type "V" for the object and prices it. Without a month record it returns
// false before touching the lines. The price that AfterArticolSelectat puts on the line wins; only
// a price still at 0 is asked for.
bool TFrmIesiri::AdaugaLinieAvans(int64_t CodObiect)
{
    TLunaObiect o;
    if (!LunaObiect(CodObiect, o))
        return false;
    TDataSet *l = Linii();
    const int64_t cont = o.Cod("CONTSERVICIU"), gest = o.Cod("GestImplicita");
    l->Append();
    l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(CodObiect);
    l->Fields(fIESIRI1_Tiplinie)->SetAsString("V");
    l->Fields(fIESIRI1_Denobiect)->SetAsString(o.Text("Denumire"));
    l->Fields(fIESIRI1_Contserviciu)->SetAsLargeInt(cont);
    // Account 0 means the article has none, so the symbol is left empty instead of being looked
    // up.
    l->Fields(fIESIRI1_Simbolcontserv)->SetAsString(cont != 0 ? KConst->SimbolCont(cont) : String());
    l->Fields(fIESIRI1_Gestimplicita)->SetAsLargeInt(gest);
    l->Fields(fIESIRI1_Gestact)->SetAsLargeInt(gest);
    l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    l->Fields(fIESIRI1_Codtva)->SetAsLargeInt(o.Cod("CodTVA"));
    l->Fields(fIESIRI1_Proctva)->SetAsFloat(o.Nr("Procent"));
    l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(o.Cod("UmSec"));
    l->Fields(fIESIRI1_Denum)->SetAsString(o.Text("Den_UM1"));
    // Quantity 1 makes the unit price equal to the whole advance. The 0 written next marks the
    // line as not yet priced for the test further down.
    l->Fields(fIESIRI1_Cant)->SetAsFloat(1);
    l->Fields(fIESIRI1_Pu)->SetAsFloat(0);
    // This may set the price. The lookup's dataset, standing on the chosen service, is passed when
    // the lookup exists; otherwise the line itself is.
    AfterArticolSelectat(DCAvans ? DCAvans->DataSet() : l);
    // If the article came with a price of 150, nothing is asked. If the price is still 0 and the
    // user enters 500, the line becomes 1 x 500.
    if (l->Fields(fIESIRI1_Pu)->AsFloat() == 0)
    {
        double valoare = 0;
        // CereValoareAvans, when set, replaces the dialog and must likewise return whether a value
        // was given. The dialog accepts 0 to 999999999.
        const bool dat = CereValoareAvans ? CereValoareAvans(valoare)
                                          : InputFloatValue("Inregistrare avans", "    Valoare avans  ", valoare, 0,
                                                            999999999);
        // The line may have been posted in the meantime, and a field can't be set while the
        // dataset is only browsing.
        if (l->State() == dsBrowse)
            l->Edit();
        // Cancelling does not remove the line: it stays with price 0.
        l->Fields(fIESIRI1_Pu)->SetAsFloat(dat ? valoare : 0);
    }
    // left in edit: the user completes and saves the line
    return true;
}

// ---- advances against a client order ----

void TFrmIesiri::Facturareavanslacomanda1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    FactureazaAvansComanda();
}

// Links at most one client order per invoice through this command: a row already in CmdAvans
// refuses another. The order is picked from a view of IesRosuDB that must be told the partner
// first, and PreiaLiniiAvans then writes the lines.
void TFrmIesiri::FactureazaAvansComanda()
{
    TIesiriDB *m = Modul();
    if (m->CmdAvans && m->CmdAvans->Active() && !m->CmdAvans->IsEmpty())
    {
        Info("``Factura contine deja avansuri in contul unei comenzi.");
        return;
    }
    TDataSet *h = Antet();
    if (!TestAsInteger(h->Fields(fIESIRI_Partener), 0, "Nu ai selectat partenerul ...", BPart))
        return;
    TQlvDBModule::AllocModule(IesRosuDB, TIesRosuDB::Make, Qlv32_MainSQLConnection);
    TIesRosuDB *r = IesRosuDB;
    // The low 30 bits of the window's address, a non-negative number that tells this window's view
    // from those of other windows. GetView and ReleaseView must get the same value.
    const int ident = int(intptr_t(this) & 0x3FFFFFFF);
    struct TFinal
    {
        // Undoes the setup on any exit, exceptions included. The view is released before the
        // module that holds it, and the partner and advance flag are cleared so that the next user
        // of the shared module does not inherit them.
        TIesRosuDB *R;
        int Ident;
        ~TFinal()
        {
            g_PartDocRosu = 0;
            R->FacturareAvans = false;
            R->VComenziClienti->ReleaseView(Ident);
            TQlvDBModule::ReleaseModule(IesRosuDB);
        }
    } final{r, ident};
    // The globals and the flag are set before GetView, so that the view is fetched with them
    // already in place.
    g_TipDocImportat = 18;
    g_PartDocRosu = h->Fields(fIESIRI_Partener)->AsLargeInt();
    r->FacturareAvans = true;
    TDataSet *v = r->VComenziClienti->GetView(ident);
    if (AlegeInVedere(v, BPart, 0))
        PreiaLiniiAvans(v->FieldByName("CodComanda")->AsLargeInt());
}

// Writes one advance line per distinct VAT rate of the order, then records the order in CmdAvans.
// An order with lines at 19, 9 and 19 gives the rates 19 and 9, so two advance lines.
void TFrmIesiri::PreiaLiniiAvans(int64_t CodComanda)
{
    ConfigLuna();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // ORDER BY makes the rates come in the order of the client order's lines. The joins are inner,
    // so an order line whose article is not in the month tables does not appear.
    q.SetSQLText("SELECT C1.CODOBIECT, A.TIPARTICOL, C1.PU, TL.PROCENT FROM <OWNER>.COMANDA1 C1, <OWNER>.NARTOBJ O, "
                 "<OWNER>.NART A, <OWNER>.TMP_NART_LUNA AL, <OWNER>.TMP_NTVA_LUNA TL WHERE C1.CODCOMANDA = " +
                 IntToStr(CodComanda) +
                 " AND C1.CODOBIECT = O.CODOBIECT AND O.CODARTICOL = A.CODARTICOL AND AL.CODARTICOL = O.CODARTICOL "
                 "AND TL.CODTVA = AL.CODTVA ORDER BY C1.CODCOMANDA1");
    q.Open();
    // every rate is checked before any line is written; the rates kept in their first order
    std::vector<String> cote;
    for (q.First(); !q.Eof(); q.Next())
    {
        const String p = liniiavans::TextCota(q.FieldByName("PROCENT")->AsFloat());
        // Only these four rates are accepted. An order with a line at 5 stops here with the error,
        // and as the writing has not begun, the invoice is unchanged.
        if (p != "24" && p != "9" && p != "20" && p != "19")
        {
            Eroare(Format("Nu exista constanta echivalenta pentru cota de TVA %s", {p}));
            return;
        }
        // The rate is known, but its constant holds no article. Checking it here keeps a
        // half-written set of advance lines from being left behind.
        if (GetCodObiectAvans(p) == 0)
        {
            Eroare("Nu ai setat in constante articole generice pentru avansuri facturate");
            return;
        }
        bool gasit = false;
        for (const String &c : cote)
            gasit = gasit || c == p;
        if (!gasit)
            cote.push_back(p);
    }
    TDataSet *l = Linii();
    for (const String &p : cote)
    {
        // When no line was written for the rate, the post is skipped and the next rate is tried.
        if (!liniiavans::ScrieLinieAvans(l, GetCodObiectAvans(p)))
            continue;
        TryToPost(l);
    }
    // This row ties the invoice to the order. FactureazaAvansComanda looks for it to refuse a
    // second order.
    TDataSet *c = Modul()->CmdAvans;
    c->Append();
    c->FieldByName("CodComanda")->SetAsLargeInt(CodComanda);
    TryToPost(c);
}

// ---- storno ----

void TFrmIesiri::Stornareavanscomanda1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    if (!StornoAvans)
        return;
    TIesiriDB *m = Modul();
    // Connects the lookup first, because its dataset is handed to the storno below and DCAvans may
    // not exist yet.
    DCAvansConnect(nullptr);
    StornoAvans->DoStornoAvansuriDePeComenzi(m->IesLink, m->Tag(), DCAvans->DataSet());
}

// ---- the commands' menu items ----

void TFrmIesiri::CreeazaComenziAvansAmbalaje()
{
    // Created only if the form lacks it, and before the table is applied, so that the loop finds
    // it by name and gives it its tag and handler.
    if (!Meniu("Facturareavanslacomanda1"))
        intrarifrm::Meniu(this, PopUpAdd, "Facturareavanslacomanda1", "Facturare avans la comanda");
    struct TItem
    {
        // Describes one menu item: found by Nume, given Caption and Click. Tag 0 means the item
        // keeps the tag it already has.
        const char *Nume, *Caption;
        int Tag;
        std::function<void(TObject *)> Click;
    };
    const TItem iteme[] = {
        {"Facturarearticoledepecomenzirestaurant1", "Facturare articole de pe comenzi restaurant", 57,
         [this](TObject *s) { Facturarearticoledepecomenzirestaurant1Click(s); }},
        {"Descarcarearticoleprovenitedepecomenzirestauranttipprotocol1",
         "Descarcare protocol provenit de pe comenzi restaurant ", 31,
         [this](TObject *s) { Descarcarearticoleprovenitedepecomenzirestauranttipprotocol1Click(s); }},
        {"Facturareavans1", "Facturare avans", 35, [this](TObject *s) { Facturareavans1Click(s); }},
        {"Facturareavanslacomanda1", "Facturare avans la comanda", 66,
         [this](TObject *s) { Facturareavanslacomanda1Click(s); }},
        {"Stornareavanscomanda1", "Stornare avans la comanda", 30,
         [this](TObject *s) { Stornareavanscomanda1Click(s); }},
        {"GenAEAmbalaje", "Generare aviz expeditie ambalaje", 0, [this](TObject *s) { GenAEAmbalajeClick(s); }},
        {"GenCustAmb", "Generare custodie delegat ambalaje", 0, [this](TObject *s) { GenCustAmbClick(s); }},
        {"GenBCRetCust", "Generare Bon consum retur custodie", 0, [this](TObject *s) { GenBCRetCustClick(s); }},
    };
    // Tag -36 goes only on an item made here; one that already exists keeps its own tag.
    if (!Meniu("BPretIntrare"))
        intrarifrm::Meniu(this, PopUpAdd, "BPretIntrare", "Istoric preturi la articolul din linia curenta")->SetTag(-36);
    if (PopupGrila && !Meniu("Pretintrare1"))
        intrarifrm::Meniu(this, PopupGrila, "Pretintrare1", "Urmarire pret intrare");
    if (TMenuItem *m = Meniu("BPretIntrare"))
        m->OnClick = [this](TObject *s) { BPretIntrareClick(s); };
    if (TMenuItem *m = Meniu("Pretintrare1"))
        m->OnClick = [this](TObject *s) { Pretintrare1Click(s); };
    // Items missing from the form are passed over without an error, so a layout may leave commands
    // out.
    for (const TItem &i : iteme)
        if (TMenuItem *m = Meniu(i.Nume))
        {
            m->SetCaption(i.Caption);
            if (i.Tag != 0)
                m->SetTag(i.Tag);
            // The handler is copied into the item, so it outlives this local table.
            m->OnClick = i.Click;
        }
}

// ---- price history ----

void TFrmIesiri::Pretintrare1Click(TObject *)
{
    // With KConstBlind set, the price history does not open; BPretIntrareClick makes the same
    // test.
    if (Modul()->KConstBlind)
        return;
    ViewPretIntrare(Linii()->Fields(fIESIRI1_Codobiect)->AsLargeInt(), false);
}

void TFrmIesiri::BPretIntrareClick(TObject *Sender)
{
    if (Modul()->KConstBlind)
        return;
    UltimaComanda(Sender);
    ViewPretIntrare(Linii()->Fields(fIESIRI1_Codobiect)->AsLargeInt(), false);
}
