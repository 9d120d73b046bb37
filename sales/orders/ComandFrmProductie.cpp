// The order window's lines into production: a line's project (client orders and orders between subunits) or recipe
// (the other kinds, chiefly internal orders), the recipe generated for a line, the line's structure windows and
// charts, client-order lines launched into an internal order, the work team, production reporting of the order.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/QlvDBDocObj.h"
#include "documents/generator/AddNewDoc.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvAccel.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NFormatiiDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "production/ProdLansare.h"
#include "production/ProdPlanificare.h"
#include "production/ProdRaportare.h"
#include "production/data/RezComFrm.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <cmath>

using comandfrm::Cod;
using comandfrm::Eroare;
using comandfrm::Real;
using iesirifrm::In;

namespace
{
// A dataset already in edit or insert is left as it is, so a new row stays an insert and changes
// under way are not restarted.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
// Posts a pending edit or insert and does nothing on a browsed row, so it can follow Editeaza
// whichever state that found.
void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}
// A field absent from the dataset is skipped without an error, so one routine can serve datasets
// that lack some of the columns; the write is then lost silently. The dataset must already be in
// edit or insert.
void Scrie(TDataSet *d, const char *Camp, const Variant &v)
{
    if (TField *f = d->FindField(Camp))
        f->SetValue(v);
}
// Runs a query and gives the first column of its first row. No row and a null both come back as 0,
// so callers cannot tell them from a stored 0. Database errors pass through to the caller.
int64_t Intreg(const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    q.Open();
    return q.IsEmpty() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsLargeInt();
}
} // namespace

// A command run from its menu becomes the one the quick button may repeat.
void TFrmComenzi::RetineComanda(TObject *Sender)
{
    // BLansare shares its handler with a menu item; a click there passes a button, the cast gives
    // null and the remembered command stays unchanged.
    auto *item = dynamic_cast<TMenuItem *>(Sender);
    if (!item)
        return;
    UltimaComandaRulata = item;
    if (SpeedBtnObj)
        SpeedBtnObj->SpeedBTN_LastMenuItem = item;
}

// Wires the production side of the form: it creates the lookup connections without data and hangs
// the handlers on the controls. BFormatii, LArtDoc and the other buttons are used without a null
// check, so they must exist before this runs; DCAnalizaNod, the menu items and the CuLansare
// column are optional.
void TFrmComenzi::LeagaProductie()
{
    auto conexiune = [this](TQlvDBDataConnection *&dc, const char *Nume, TQlvDBDataViewInfo *TProiectSecDB::*View)
    {
        dc = new TQlvDBDataConnection(this);
        dc->SetName(Nume);
        dc->AutoConnect = false;
        // The closure keeps its own copy of the pointer, so it does not depend on the reference
        // parameter once this call has ended.
        TQlvDBDataConnection *c = dc;
        dc->OnConnect = [c, View](TObject *)
        {
            // A dataset already attached is kept; a second connect neither allocates the module
            // again nor swaps the view.
            if (c->DataSet())
                return;
            // The view is named by a member pointer because ProiectSecDB may not exist yet at
            // wiring time; it is resolved here, after the module has been allocated.
            TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
            c->SetDataSet((ProiectSecDB->*View)->GetView(0));
        };
    };
    // the projects' lookup of a line, narrowed to its article by the project chooser
    DCProiect = new TQlvDBDataConnection(this);
    DCProiect->SetName("DCProiect");
    DCProiect->AutoConnect = false;
    DCProiect->OnConnect = [this](TObject *)
    {
        if (DCProiect->DataSet())
            return;
        TQlvDBModule::AllocModule(ProiectDB, &TProiectDB::Make, Qlv32_MainSQLConnection);
        DCProiect->SetDataSet(ProiectDB->ViewMic->GetView(0));
    };
    // the recipes' lookup of a line (with the view's reserved rows 0 and 1), narrowed by the recipe chooser
    DCProdComp = new TQlvDBDataConnection(this);
    DCProdComp->SetName("DCProdComp");
    DCProdComp->AutoConnect = false;
    DCProdComp->OnConnect = [this](TObject *)
    {
        if (DCProdComp->DataSet())
            return;
        TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
        DCProdComp->SetDataSet(ProdCompDB->ViewMicNefiltrat->GetView(0));
    };
    conexiune(DCCmdF, "DCCmdF", &TProiectSecDB::ViewMicCmdFLibere);
    conexiune(DCLiniiCmdF, "DCLiniiCmdF", &TProiectSecDB::ViewMicLiniiCmdFLibere);
    // Lets the user pick an order or an order line next to the given control and returns its key.
    // A connection without a view, a cancelled search or an empty list gives 0.
    AlegeSursaDedicata = [](TQlvDBDataConnection *c, TControl *Langa) -> int64_t
    {
        c->EnsureConnected();
        TDataSet *v = c->DataSet();
        if (!v)
            return 0;
        // Closing and reopening makes the list be read afresh before the search, instead of
        // showing rows kept from an earlier choice.
        v->Close();
        v->Open();
        TQlvDBDataViewProps *p = GetDataViewProps(v);
        QChar key(13);
        if (!p || p->ShowSearch(key, Langa, -1, -1, 0) != 1 || v->IsEmpty())
            return 0;
        // DCCmdF yields the order key from CodComanda, while the other connection yields the line
        // key from CodComanda1. CodComanda is also the fallback when the view has no CodComanda1.
        TField *f = v->FindField("CodComanda1");
        if (String(c->Name()) == "DCCmdF" || !f)
            f = v->FindField("CodComanda");
        return f ? f->AsLargeInt() : 0;
    };
    // Stand-in: production launch (TFrmRezMat): the material reservation window of a line is not built
    ArataRezervariMateriale = [] {};
    AdaugaReteta = [this]
    {
        // The generator is held in the form's TA rather than in a local: GenereazaretataClick
        // deletes it when it ends. The handler is attached before DoAdaugaDoc so that it is in
        // place when the new recipe is generated.
        TA = new TAddNewDoc(504, 0, false);
        TA->OnGenerareDocument = [this](TObject *s) { GenerareDateReteta(s); };
        return TA->DoAdaugaDoc();
    };
    BFormatii->OnClick = [this](TObject *s) { BFormatiiClick(s); };
    // the analysis node's cost centre, once its connection has its view
    if (DCAnalizaNod)
    {
        // The handler already on the connection is kept and run first, since Props gives something
        // only once the view is attached. Replacing it outright would leave AfterChoose unset.
        TNotifyEvent umple = DCAnalizaNod->OnConnect;
        DCAnalizaNod->OnConnect = [this, umple](TObject *s)
        {
            if (umple)
                umple(s);
            if (TQlvDBDataViewProps *p = DCAnalizaNod->Props())
                p->AfterChoose = [this](TObject *n) { AfterNodSelectat(n); };
        };
    }
    bRezLiniiCmdF->OnClick = [this](TObject *s) { bRezLiniiCmdFClick(s); };
    bRezCmdF->OnClick = [this](TObject *s) { bRezCmdFClick(s); };
    BProiect->OnClick = [this](TObject *s) { BProiectClick(s); };
    BGant->OnClick = [this](TObject *s) { BGantClick(s); };
    BOper->OnClick = [this](TObject *s) { BGantClick(s); };
    BAddSpec->OnClick = [this](TObject *s) { BAddSpecClick(s); };
    BLansare->OnClick = [this](TObject *s) { Lansarecomenziclienti1Click(s); };
    if (TMenuItem *i = Meniu("Lansare comenzi clienti"))
        i->OnClick = [this](TObject *s) { Lansarecomenziclienti1Click(s); };
    if (TMenuItem *i = Meniu("Genereaza reteta"))
        i->OnClick = [this](TObject *s) { GenereazaretataClick(s); };
    if (TMenuItem *i = Meniu("Prealuare cmd in Raportare realizare"))
        i->OnClick = [this](TObject *s) { PreluareCmdGenClick(s); };
    if (TQlvDBColumn *c = Col("CuLansare"))
        c->OnTitleButtonClick = [this](TObject *) { SetLansariImplicite(); };
    // a browsed line's material reservations on a double click
    if (!LArtDoc->OnDataDblClick)
        LArtDoc->OnDataDblClick = [this](TObject *, int, int)
        {
            // While the order is edited or inserted, or its header is in search mode, the double
            // click does nothing here. A double-click handler set earlier also takes precedence
            // over this one.
            const int st = Modul()->ComandTable->NetState();
            if (st != dsNetEdit && st != dsNetInsert && Antet()->State() != dsSetKey)
                LanseazaRezervari();
        };
}

// Chooses what a line is produced by and writes it on the line. Project orders leave through the
// first branch; the rest take a recipe, whose choice may also set the due date. Cancelling either
// chooser leaves the line's fields as they were. Auto suppresses the question about existing
// reservations.
void TFrmComenzi::CompleteazaReteta(bool Unica, bool Auto)
{
    try
    {
        TComandDB *m = Modul();
        TDataSet *l = Linii();
        const int64_t linie = Cod(l, "CodComanda1");
        if (In(TipDoc(), {18, 43, 44}))
        {
            // The question comes up only when the line already has a project and at least one
            // reservation. An answer other than yes stops before anything is changed. With Auto
            // the reservations are dropped later without asking.
            if (!Auto && Cod(l, "CodProiect") > 0 &&
                Intreg("SELECT COUNT(*) FROM <OWNER>.REZERVATS WHERE CODCOMANDA1 = " + IntToStr(linie)) > 0 &&
                MultiLangMsgDlg("Renunti la rezervarile facute ?", String(), mtConfirmation, taCenter, {mbYes, mbNo},
                                mbNo, 0) != mrYes)
                return;
            m->FiltreazaNodEchiv();
            // The current project goes in as the starting value and the chooser changes it in
            // place; proiect and reteta are written to the line only after it returns true.
            int64_t proiect = Cod(l, "CodProiect"), reteta = 0;
            if (!NProiectDB::SelectProiect(m->NodEchiv, DCProiect, linie, Cod(l, "CodObiect"), Real(l, "CantAcceptat"),
                                           Real(l, "AcceptUM1"), Real(l, "D1"), Real(l, "D2"), Real(l, "D3"), proiect,
                                           reteta, true, Unica, Constanta("GenProiecte") == 1, LArtDoc,
                                           AlegeProiectLinie))
                return;
            Editeaza(l);
            Scrie(l, "Consum", Variant(0));
            if (proiect > 0)
                Scrie(l, "Consum", Variant(1));
            Scrie(l, "CodReteta", Variant(static_cast<long long>(reteta)));
            Scrie(l, "CodProiect", Variant(static_cast<long long>(proiect)));
            Posteaza(l);
            // Reservations are removed after the line has been posted, and only for a line that
            // already has a positive key; a line with key 0 has none to look up.
            if (linie > 0)
                RezComFrm::StergeRezervareObiect(linie, 0, 3);
            return;
        }
        m->FiltreazaCmdProdMat();
        m->FiltreazaCmdProdMan();
        int64_t reteta = Cod(l, "CodReteta");
        int64_t client = 0;
        if (TDataSet *k = m->CmdLink; k && k->Active())
        {
            // The scan runs on a clone so that CmdLink keeps its current row. It stops at the
            // first link of this line with a nonzero CodLinieComanda; 0 afterwards means the line
            // is not tied to a client order line.
            TMemTable c(nullptr);
            c.CloneCursor(*k, true);
            for (c.First(); !c.Eof() && client == 0; c.Next())
                if (Cod(&c, "CodComanda1") == linie)
                    client = Cod(&c, "CodLinieComanda");
        }
        int32_t tip = 0;
        double coef = 0;
        const TDateTime data = H("DataDoc")->AsDateTime();
        // the new material and labour keys are taken below every key the tables hold, not only the line's
        m->CmdProdMat->SetFiltered(false);
        m->CmdProdMan->SetFiltered(false);
        const bool ales =
            NProdCompDB::SelectReteta(m->CmdProdMat, m->CmdProdMan, l, DCProdComp, LArtDoc, reteta, tip, coef, data,
                                      HI("CodGest"), Unica, client, false, HI("Moneda"), AlegeRetetaLinie);
        // The line filters go back on before the result is tested, so a cancelled choice restores
        // them just as a successful one does.
        m->FiltreazaCmdProdMat();
        m->FiltreazaCmdProdMan();
        if (!ales)
            return;
        Editeaza(l);
        // Consum takes the recipe's type, with type 0 stored as 1: a chosen recipe of type 0 gives
        // 1, one of type 2 gives 2, and no recipe gives 0.
        Scrie(l, "Consum", Variant(reteta > 0 ? (tip == 0 ? 1 : tip) : 0));
        Scrie(l, "CodReteta", Variant(static_cast<long long>(reteta)));
        // The norm is read from the chosen recipe; when the query finds no row Intreg gives 0,
        // which clears the norm left by a previous recipe.
        Scrie(l, "CodNorma",
              Variant(static_cast<long long>(Intreg(
                  "SELECT COALESCE(CODNORMA, 0) FROM <OWNER>.PRODCOMP WHERE CODPRODCOMP = " + IntToStr(reteta)))));
        // Recipe and project exclude each other on this branch, so a project left on the line is
        // cleared.
        Scrie(l, "CodProiect", Variant(0));
        Scrie(l, "CoefIndirecte", Variant(coef));
        double durata = 0, cantReteta = 0;
        TQlvDBSQLTable *info = nullptr;
        const bool gasita = reteta > 0 && NProdCompDB::GetInfoReteta(reteta, info, FormatDateTime("dd.mm.yyyy", data));
        // The pointer takes over the query object whatever the result, so it is freed even if the
        // lookup reports failure. It stays null when no recipe was chosen and the lookup was
        // skipped.
        std::unique_ptr<TQlvDBSQLTable> tine(info);
        if (gasita)
        {
            durata = info->FieldByName("DURATA")->AsFloat();
            cantReteta = info->FieldByName("CANT")->AsFloat();
        }
        const double acceptat = Real(l, "CantAcceptat");
        MsgHolderTrace("DataDoc : ", FormatDateTime("dd.mm.yyyy", data));
        MsgHolderTrace("Cant : ", FloatToStr(acceptat));
        MsgHolderTrace("Durata : ", FloatToStr(durata));
        MsgHolderTrace("CantReteta : ", FloatToStr(cantReteta));
        // Keys 0 and 1 are the chooser's reserved rows, not real recipes, so they set no due date.
        // A line tied to a client order line keeps the date it has.
        if (reteta > 1 && client == 0)
        {
            const int64_t regula = Constanta("TermenCalcCmdInt");
            // The order date moves by whole days, rounded down: 100 accepted, a recipe for 40 and
            // a duration of 1440 give 100 / 40 * 1440 / 1440 = 2.5, so two days are added. A
            // recipe quantity of 0 skips the division and leaves the date unchanged, as do
            // settings other than 2 and 3.
            if (regula == 2 && cantReteta != 0)
                Scrie(l, "Termen",
                      Variant(TDateTime(double(data) + std::floor(acceptat / cantReteta * durata / 1440))));
            else if (regula == 3)
                Scrie(l, "Termen", Variant(data));
            MsgHolderTrace("Termen : ", l->FieldByName("Termen")->AsString());
        }
        Posteaza(l);
    }
    catch (...)
    {
        // the line keeps what was posted before the error
    }
}

// Deletes the NodEchiv rows that belong to the current line. The filter is replaced for the
// duration, so it must hold exactly this line's key or other lines would lose their rows.
void TFrmComenzi::CurataNodEchiv()
{
    TDataSet *n = Modul()->NodEchiv;
    if (!n || !n->Active())
        return;
    const String filtru = n->Filter();
    const bool filtrat = n->Filtered();
    // The destructor puts the former filter text and state back even if a Delete throws, so the
    // dataset is not left narrowed to one line.
    struct Reface
    {
        TDataSet *N;
        String F;
        bool Filtrat;
        ~Reface()
        {
            N->SetFilter(F);
            N->SetFiltered(Filtrat);
        }
    } reface{n, filtru, filtrat};
    n->SetFilter("CodComanda1 = " + IntToStr(Cod(Linii(), "CodComanda1")));
    n->SetFiltered(true);
    // Each Delete shortens the filtered set, so the loop moves to the last row again and ends when
    // nothing is left.
    for (n->Last(); !n->IsEmpty(); n->Last())
        n->Delete();
}

// Creates a new recipe from the line, ties it to the line, then fills the order's materials and
// labour from it. The steps depend on each other: the date is needed by the recipe, and the recipe
// key by everything after it.
void TFrmComenzi::GenereazaretataClick(TObject *Sender)
{
    RetineComanda(Sender);
    TDataSet *l = Linii();
    // A line without an article has nothing to make a recipe for, and one with Consum already 1 is
    // left alone.
    if (Cod(l, "CodObiect") == 0 || Cod(l, "Consum") == 1)
        return;
    if (!TestAsDateTime(H("DataDoc"), 0, "Introdu data comenzii !", RData))
        return;
    // TA is held by reference, so the generator is freed and the form's own pointer reset on each
    // way out, including a cancelled recipe or an exception. Deleting a TA that is still null is
    // harmless.
    struct Final
    {
        TAddNewDoc *&TA;
        ~Final()
        {
            delete TA;
            TA = nullptr;
        }
    } final{TA};
    // Without the hook the result is -1; like 0 it counts as no recipe, and the line is left
    // untouched.
    const int64_t reteta = AdaugaReteta ? AdaugaReteta() : -1;
    if (reteta <= 0)
        return;
    const TDateTime data = H("DataDoc")->AsDateTime();
    Editeaza(l);
    Scrie(l, "CuLansare", Variant(1));
    Scrie(l, "CodReteta", Variant(static_cast<long long>(reteta)));
    TQlvDBSQLTable *info = nullptr;
    const bool gasita = NProdCompDB::GetInfoReteta(reteta, info, FormatDateTime("dd.mm.yyyy", data));
    std::unique_ptr<TQlvDBSQLTable> tine(info);
    // When the recipe's details are not found, Consum keeps its old value while the new recipe key
    // is still posted.
    if (gasita)
        Scrie(l, "Consum", Variant(info->FieldByName("TIPRETETA")->AsLargeInt()));
    Posteaza(l);
    double cant = 0, cantUM1 = 0, pret = 0;
    // Fills cant, cantUM1 and pret from the recipe; both generating calls below use these, so it
    // has to come first.
    NProdCompDB::GetCantPretReteta(reteta, cant, cantUM1, pret, data, nullptr);
    TComandDB *m = Modul();
    // new material keys below every key held, not only the line's
    m->CmdProdMat->SetFiltered(false);
    m->CmdProdMan->SetFiltered(false);
    int mds = 1;
    NProdCompDB::GetRecordsProdMat1(m->CmdProdMat, l, mds, reteta, cant, cantUM1, pret, data, false, nullptr);
    NProdCompDB::GetRecordsProdMan1(m->CmdProdMan, l, reteta, cant, pret, HI("CodGest"), 0, mds, nullptr);
}

// Called by the generator while it builds the new recipe, to prefill it from the order line. A
// generator whose module is not a recipe module is ignored.
void TFrmComenzi::GenerareDateReteta(TObject *Sender)
{
    auto *ta = dynamic_cast<TAddNewDoc *>(Sender);
    auto *rm = ta ? dynamic_cast<TProdCompDB *>(ta->XDB) : nullptr;
    if (!rm)
        return;
    TDataSet *r = rm->ProdComp;
    TDataSet *l = Linii();
    const int64_t obiect = Cod(l, "CodObiect");
    Scrie(r, "DATA", H("DataDoc")->Value());
    Scrie(r, "CodObiect", Variant(static_cast<long long>(obiect)));
    if (TField *den = l->FindField("DenObiect"))
        Scrie(r, "Den_Obiect", den->Value());
    double d1 = 0, d2 = 0, d3 = 0;
    // This call also fills d1, d2 and d3, so it must run before the three writes that follow;
    // otherwise they would store zeros.
    Scrie(r, "RelatieUM1", Variant(GetInfoRelatieUM(obiect, d1, d2, d3)));
    Scrie(r, "D1", Variant(d1));
    Scrie(r, "D2", Variant(d2));
    Scrie(r, "D3", Variant(d3));
    Scrie(r, "Cant", Variant(Real(l, "CantAcceptat")));
    // The section must be in the module before the append handler runs, because that handler sets
    // up the recipe's first section.
    rm->Sectia = HI("CodGest");
    // the handler the generator took over: the recipe's first section and its factors
    rm->ProdCompAfterNetAppend();
}

// Opens the structure of the current line: the project's nodes for project orders, the recipe's
// components for type 53. A line that has neither the project nor the recipe its type needs opens
// nothing.
void TFrmComenzi::BProiectClick(TObject *)
{
    TDataSet *l = Linii();
    if (Cod(l, "CodObiect") == 0)
        return;
    TComandDB *m = Modul();
    TQlvDBColumn *consum = Col("Consum");
    // The window allows changes only if the order is being edited and the Consum column is not
    // read-only; a grid without that column does not block editing.
    const bool editabil = InEditare() && !(consum && consum->ReadOnly());
    // A zero or empty parity counts as 1 so that the quantities are not wiped out. With 10
    // accepted and a parity of 12 the window receives 120; with parity 0 it receives 10.
    const double paritate = Real(l, "Paritate") == 0 ? 1 : Real(l, "Paritate");
    if (In(TipDoc(), {18, 43, 44}) && Cod(l, "CodProiect") > 0)
    {
        m->FiltreazaNodEchiv();
        if (DeschideProductie)
            DeschideProductie("TFrmNodEchiv");
        else
            ProdLansare::ArataNodEchiv(editabil, Cod(l, "CodProiect"), Cod(l, "CodComanda1"), Cod(l, "CodObiect"),
                                       Real(l, "CantAcceptat") * paritate, Real(l, "AcceptUM1") * paritate,
                                       Real(l, "D1"), Real(l, "D2"), Real(l, "D3"), m->NodEchiv);
    }
    else if (TipDoc() == 53 && Cod(l, "CodReteta") > 0)
    {
        m->FiltreazaCmdProdMat();
        m->FiltreazaCmdProdMan();
        double pu = Real(l, "PU");
        if (DeschideProductie)
            DeschideProductie("TFrmCompEchiv");
        else
            ProdLansare::ArataCompEchiv(editabil, Cod(l, "CodReteta"), Cod(l, "CodComanda1"), Cod(l, "CodObiect"),
                                        Real(l, "CantAcceptat") * paritate, m->CmdProdMat, m->CmdProdMan, pu);
        // pu began as a copy of the line's price, so an exact comparison is enough: an untouched
        // price compares equal and the line is not put into edit for nothing.
        if (pu != Real(l, "PU"))
        {
            Editeaza(l);
            l->FieldByName("PU")->SetAsFloat(pu);
            Posteaza(l);
        }
    }
}

// Serves both BGant and BOper and picks one of three charts. The GanttVechi setting is tested
// first and overrides the order type; otherwise types 18 and 44 get the due-date window and the
// rest DoGanttLM.
void TFrmComenzi::BGantClick(TObject *Sender)
{
    TComandDB *m = Modul();
    TDataSet *l = Linii();
    const bool editare = InEditare();
    // Outside type 53 the chart kind is 0 whichever button was pressed. For type 53, BOper gives 1
    // and another sender gives 2.
    const int tip = TipDoc() != 53 ? 0 : Sender == BOper ? 1 : 2;
    const TDateTime data = H("DataDoc")->AsDateTime();
    if (Constanta("GanttVechi") == 1)
    {
        if (DeschideProductie)
            DeschideProductie("DoGantt " + IntToStr(tip) + (editare ? " cu tabele" : ""));
        else
            ProdLansare::DoGantt(editare ? Antet() : nullptr, editare ? l : nullptr,
                                 editare ? static_cast<TDataSet *>(m->CmdProdMan) : nullptr, tip, HI("CodComanda"),
                                 Cod(l, "CodComanda1"), Cod(l, "CodProiect"), Cod(l, "CodReteta"), data,
                                 Real(l, "CantAcceptat"), comandfrm::TextCamp(l, "DenUM"));
    }
    else if (In(TipDoc(), {18, 44}))
    {
        if (DeschideProductie)
            DeschideProductie(String("DoTermenCC") + (editare ? "" : " citire"));
        else
            ProdLansare::DoTermenCC(tip, l, data, HI("CodComanda"), Cod(l, "CodComanda1"), Cod(l, "CodProiect"),
                                    Cod(l, "CodReteta"), Real(l, "CantAcceptat"), !editare);
    }
    else
    {
        TDateTime sfarsit = data;
        if (DeschideProductie)
            DeschideProductie("DoGanttLM");
        else
            ProdPlanificare::DoGanttLM(Cod(l, "CodComanda1"), Cod(l, "CodProiect"), data, Real(l, "CantAcceptat"), true,
                                       sfarsit);
    }
    // A browsed order is reread after the window closes, to show what may have been saved there.
    // During editing there is no refresh, since the form's datasets hold changes not yet saved.
    if (!editare)
        m->ComandTable->NetRefresh();
}

void TFrmComenzi::Lansarecomenziclienti1Click(TObject *Sender)
{
    RetineComanda(Sender);
    TField *d = H("DataDoc");
    // An empty date and a date of zero both count as not entered. The user is asked once, and the
    // field is tested again because the request may be dismissed.
    if (d->IsNull() || double(d->AsDateTime()) == 0)
    {
        AskForData(RData, "Introdu data document !!", nullptr);
        if (d->IsNull() || double(d->AsDateTime()) == 0)
        {
            Eroare("Introdu data document !!");
            return;
        }
    }
    ImportCmdCli(false);
    // Client notes are taken over after the import, once the client orders have been chosen, and
    // only for type 53 with the setting on.
    if (TipDoc() == 53 && Constanta("ObsCmdIntDinCmdCli") == 1 && PreiaObsCli)
        PreiaObsCli();
}

void TFrmComenzi::BAddSpecClick(TObject *)
{
    // The lines' filter is lifted even when the menu is then not shown.
    if (TDataSet *l = Linii())
        l->SetFiltered(false);
    if (Modul()->DoarInchidere() || !PopUpAdd)
        return;
    // The popup needs screen coordinates; the point used is the button's lower left corner, so the
    // menu drops down beneath it.
    const TPoint p = BAddSpec->ClientToScreen(TPoint(0, BAddSpec->Height()));
    PopUpAdd->Popup(p.X, p.Y);
}

// Prepares the list of work teams for the ordering unit. It needs an order in edit; otherwise it
// points to the navigator's edit button, if there is one, and ends with Abort, a silent exception
// that also stops the caller.
void TFrmComenzi::BFormatiiClick(TObject *)
{
    if (!InEditare())
    {
        if (QlvDBTablesHooks().ShowStopMark)
            QlvDBTablesHooks().ShowStopMark(Nav, Nav ? static_cast<TObject *>(Nav->BtnEdit()) : nullptr);
        Abort();
    }
    // The team is cleared before the unit is checked, so backing out of the unit request still
    // leaves the order without a team.
    comandfrm::Pune(Antet(), "CodFormatie", Variant(0));
    if (HI("CodGest") == 0)
    {
        AskForData(BGestCmd, "Selecteaza gestiunea care comanda", nullptr);
        if (HI("CodGest") == 0)
        {
            Eroare("Selecteaza gestiunea care comanda");
            // Focusing an invisible or disabled control raises an error in the VCL, which would
            // take the place of the quiet Abort below.
            if (BGestCmd->Visible() && BGestCmd->Enabled())
                BGestCmd->SetFocus();
            Abort();
        }
    }
    FiltreazaFormatii(DCFormatii, HI("CodGest"));
}

void TFrmComenzi::BeforeShowRetete(TObject *, TDataSet *)
{
    // the recipes of every article class
    if (ArticoleDB)
        ArticoleDB->Clasa = 0;
}

void TFrmComenzi::AfterNodSelectat(TObject *)
{
    TDataSet *l = Linii();
    // Does nothing for lines without a CodCentru column or while the node connection has no view,
    // since there is then no field to fill or no chosen node to read.
    if (!l->FindField("CodCentru") || !DCAnalizaNod || !DCAnalizaNod->DataSet())
        return;
    TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Qlv32_MainSQLConnection);
    AnalizaDB->DoAfterNodSelectat(DCAnalizaNod->DataSet(), l);
}

void TFrmComenzi::PreluareCmdGenClick(TObject *Sender)
{
    // Transaction type 1 sends the order to maintenance reporting and other values to production
    // reporting; the same flag picks both the action text and the report's mode.
    const bool mentenanta = HI("TipTranzactie") == 1;
    const String actiune = mentenanta ? "Raportare realizare mentenanta utilaje" : "Raportare realizare productie";
    if (DeschideProductie)
        DeschideProductie(actiune);
    else
        ProdRaportare::DoGenNotePredare(Sender, mentenanta, HI("CodComanda"));
}
