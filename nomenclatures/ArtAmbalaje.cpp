// The article card's packaging units: the packaging editor, the base packaging row kept at the object's mass, the
// prices of a price row per packaging unit, and the grid of how the object is known at each partner.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CAmbalaj.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NClasePartFrm.h"
#include "nomenclatures/NUmDB.h"
#include "nomenclatures/NomPartMici.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/SelectLimbaUMSec.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <set>

namespace
{
// Keeps the packaging rows, the prices per packaging unit and the object's rows at partners in
// step with the current object, working on the datasets of the global ArticoleDB. Gol guards the
// reads against a dataset that is missing, closed or empty. Duplicates are looked for on a cloned
// cursor, so the row the user stands on does not move. A choice made in a search reaches the form
// through OnChoose, which writes the row and answers whether the search may accept it. Prices
// follow one another: VALUTA gives LEI, and LEI gives LEIUMP.
bool Editare(TDataSet *d) { return d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert); }
// A row already in edit or insert is left as it is, so this can also follow an Append, as in
// OnChooseClasaPart.
void Editeaza(TDataSet *d)
{
    if (!Editare(d))
        d->Edit();
}
// The order of the tests matters: IsEmpty is asked only of a dataset that exists and is open.
bool Gol(TDataSet *d) { return !d || !d->Active() || d->IsEmpty(); }

TConnection *ConexPrincipala() { return Qlv32_MainSQLConnection; }

int64_t CodUM1(TDataSet *Unitate)
{
    // CODUM1 wins when the dataset has both columns; with neither of them the code is 0.
    TField *f = Unitate->FindField("CODUM1");
    if (!f)
        f = Unitate->FindField("UMSEC");
    return f ? f->AsLargeInt() : 0;
}
} // namespace

void TFrmArticol::BAmbClick()
{
    TArticoleDB *a = ArticoleDB;
    if (!a || Gol(a->NArtObj))
        return;
    TEAmbalaj f(nullptr);
    f.LGridAmb->SetDataSource(f.DSAmb);
    SetUMPrincipala(a->NArtTable->FieldByName("CODUM")->AsLargeInt());
    f.SetCaption(a->NArtObj->FieldByName("DENUMIRE")->AsString());
    const TPoint p = BAmb->ClientToScreen(TPoint(0, 0));
    // The dialog's bottom edge meets the top of the button. With the button at screen height 700
    // and a dialog 300 high the top is 400; at height 200 the difference is -100 and max holds the
    // dialog at 0.
    f.SetBounds(Left() + BAmb->Left(), std::max(0, p.Y - f.Height()), f.Width(), f.Height());
    f.ShowModal();
}

void TFrmArticol::SincronizeazaNartAmb()
{
    TArticoleDB *a = ArticoleDB;
    if (!a || Gol(a->NArtAmb) || Gol(a->NArtObj))
        return;
    // The article stores its principal unit, while field 5 of the packaging rows is compared with
    // a secondary unit code, so the code is translated first.
    const int64_t um = GetCodUMSec(a->NArtTable->FieldByName("CODUM")->AsLargeInt());
    // Carried as a Variant and not as a number, so an empty mass does not have to pass through 0.
    const Variant masa = a->NArtObj->FieldByName("MASA")->Value();
    TDataSet *t = a->NArtAmb;
    // A row still being edited is posted before First leaves it.
    if (Editare(t))
        t->Post();
    for (t->First(); !t->Eof(); t->Next())
        if (t->Fields(5)->AsLargeInt() == um)
        {
            t->Edit();
            t->Fields(9)->SetValue(masa);
            t->Post();
        }
}

void TFrmArticol::bAddArtAmbClick()
{
    TArticoleDB *a = ArticoleDB;
    if (!a || Gol(a->NArtAmb) || Gol(a->PRETM))
        return;
    // The UMSEC codes have to be written before the view below is reopened, since it reads them on
    // opening.
    SetCoduriFiltru(a->NArtAmb, "UMSEC", tfAll, false);
    // The lookup is built at the first click, owned by the form and used again later; its OnChoose
    // is set anew at each click.
    if (!DCModAmb)
    {
        auto *dc = new TCardLookup<TDBUm>(this, "DCModAmb", DBUm, &TDBUm::Make, ConexPrincipala,
                                          [](TDBUm *x) { return x->ViewUMModAmbalare; });
        dc->Conecteaza();
        DCModAmb = dc;
    }
    TQlvDBDataViewProps *p = DCModAmb->Props();
    if (!p)
        return;
    // the view lists the codes just written: another object's units must not stay from an earlier search
    if (TDataSet *v = DCModAmb->DataSet())
    {
        if (v->Active())
            v->Close();
        v->Open();
    }
    // the search stays open: each accepted unit adds its row
    p->OnChoose = [this](QChar &, TDataSet *d, bool &CanChoose)
    {
        SelectieValidaAmb(d);
        CanChoose = false;
    };
    p->CreateSearch();
    QChar k(13);
    p->ShowSearch(k, bAddArtAmb, -1, 0, 0);
}

// Adds a price row for the chosen unit under the current price row. The unit is first turned into
// the key of the object's packaging row: if unit 12 is on packaging row 340, then 340 is looked
// for among the CODAMB values and a match refuses the choice. A unit with no packaging row leaves
// codAmb at 0, and the duplicate check is skipped.
bool TFrmArticol::SelectieValidaAmb(TDataSet *Unitate)
{
    TArticoleDB *a = ArticoleDB;
    if (!a || Gol(Unitate) || Gol(a->PRETM))
        return false;
    const int64_t um = CodUM1(Unitate);
    int64_t codAmb = 0;
    {
        TMemTable k(nullptr);
        k.CloneCursor(*a->NArtAmb, true);
        // The clone is read without a filter, so the object has to be tested in the loop.
        k.SetFiltered(false);
        for (k.First(); !k.Eof() && codAmb == 0; k.Next())
            if (k.FieldByName("CODOBIECT")->AsLargeInt() == a->ObiectCurent && k.Fields(5)->AsLargeInt() == um)
                codAmb = k.Fields(0)->AsLargeInt();
    }
    TDataSet *pa = a->PRETMAMB;
    if (codAmb != 0)
    {
        TMemTable k(nullptr);
        k.CloneCursor(*pa, true);
        for (k.First(); !k.Eof(); k.Next())
            if (k.FieldByName("CODAMB")->AsLargeInt() == codAmb)
            {
                qlvdata::ShowMessage("Ai mai selectat acest mod de ambalare", String(), qlvdata::TMsgDlgKind::Error);
                return false;
            }
    }
    pa->Append();
    pa->FieldByName("CODPRETM")->SetAsLargeInt(a->PRETM->Fields(0)->AsLargeInt());
    pa->FieldByName("CODAMB")->SetAsLargeInt(codAmb);
    // CODOBIECT and CODCATPRET are filled only when the table has the column and it is still null;
    // a value already set by the append stays.
    if (TField *o = pa->FindField("CODOBIECT"); o && o->IsNull())
        o->SetAsLargeInt(a->ObiectCurent);
    if (TField *c = pa->FindField("CODCATPRET"); c && c->IsNull())
        c->SetValue(a->PRETM->FieldByName("CODCATPRET")->Value());
    pa->FieldByName("DENUMSEC")->SetAsString(Unitate->FieldByName("DEN_UM1")->AsString());
    pa->FieldByName("PARITATE")->SetAsFloat(Unitate->FieldByName("PARITATE")->AsFloat());
    pa->Post();
    return true;
}

void TFrmArticol::BDelArtAmbClick()
{
    if (TDataSet *pa = ArticoleDB ? ArticoleDB->PRETMAMB : nullptr; !Gol(pa))
        pa->Delete();
}

bool TFrmArticol::GPretMAmbEditabil()
{
    TArticoleDB *a = ArticoleDB;
    return a && !Gol(a->NArtAmb) && !Gol(a->PRETM) && !Gol(a->PRETMAMB);
}

void TFrmArticol::DSPretMAmbDataChange(TField *Field)
{
    TArticoleDB *a = ArticoleDB;
    TDataSet *pa = a ? a->PRETMAMB : nullptr;
    // As in the VCL's OnDataChange, a null Field means a change of the whole row and not of one
    // value, so there is nothing to derive.
    if (!Field || Gol(pa))
        return;
    const String c = Field->FieldName().toUpper();
    if (c == "LEI")
    {
        // PARITATE is the divisor: LEI 24 with PARITATE 6 gives LEIUMP 4. With 0 there is no
        // quotient and LEIUMP keeps its value.
        const double par = pa->FieldByName("PARITATE")->AsFloat();
        if (par != 0)
            pa->FieldByName("LEIUMP")->SetAsFloat(Field->AsFloat() / par);
    }
    else if (c == "VALUTA" && !Gol(a->PRETM))
    {
        TDataSet *p = a->PRETM;
        const int64_t moneda = p->FieldByName("MONEDA")->AsLargeInt();
        // These are price rows on which DSPretMAmbRecordChanged makes the VALUTA column read-only.
        if (p->FieldByName("TIP")->AsInteger() >= 3 || moneda <= 0)
            return;
        // The rate is today's, from the bank named by the constant. VALUTA 10 at a rate of 4.95
        // gives 49.5 before RoundPret applies the object's rounding. A rate of 0 leaves LEI
        // untouched. LEIUMP is not written here; it follows from the change of LEI.
        const double curs = GetCursMoneda(int32_t(moneda), int32_t(Constanta("BancaCursPUV")),
                                          FormatDateTime("dd.mm.yyyy", Date()));
        if (curs != 0)
            pa->FieldByName("LEI")->SetAsFloat(RoundPret(Field->AsFloat() * curs, RotunjireObiect()));
    }
}

void TFrmArticol::DSPretMAmbRecordChanged()
{
    TArticoleDB *a = ArticoleDB;
    if (!a || Gol(a->PRETM) || !GPretMAmb)
        return;
    // VALUTA can be typed only under a price row of TIP 2 or less that has a currency. Read-only
    // belongs to the column and not to a row, so it has to be set again when the price row
    // changes.
    const bool blocat = a->PRETM->FieldByName("TIP")->AsInteger() > 2 || a->PRETM->FieldByName("MONEDA")->AsLargeInt() == 0;
    for (int i = 0; i < GPretMAmb->Columns()->Count(); ++i)
        if (GPretMAmb->Columns()->Items(i)->FieldName().toUpper() == "VALUTA")
            GPretMAmb->Columns()->Items(i)->SetReadOnly(blocat);
}

bool TFrmArticol::CheckPretMHidden(const String &Coloana)
{
    TDataSet *p = PretM();
    // The name is compared without regard to case. All the conditions must hold: Blind is on, the
    // column is LEI and the current price row has TIP 4.
    return Blind && Coloana.toUpper() == "LEI" && !Gol(p) && p->FieldByName("TIP")->AsInteger() == 4;
}

void TFrmArticol::UMPrefBefShow(TDataSet *View)
{
    TArticoleDB *a = ArticoleDB;
    if (!a || !View)
        return;
    SetUMPrincipala(a->NArtTable->FieldByName("CODUM")->AsLargeInt());
    // Closed and reopened after SetUMPrincipala, so the units are read for this article and not
    // for the one shown before.
    if (View->Active())
        View->Close();
    View->Open();
    // An object without packaging rows keeps the whole list.
    if (Gol(a->NArtAmb))
        return;
    std::set<int64_t> ambalaje;
    {
        TMemTable k(nullptr);
        k.CloneCursor(*a->NArtAmb, true);
        for (k.First(); !k.Eof(); k.Next())
            ambalaje.insert(k.Fields(5)->AsLargeInt());
    }
    // the principal unit's own units stay, and of the secondary ones only the object's packaging units
    for (bool sters = true; sters;)
    {
        sters = false;
        // Delete moves the cursor to another row, and a Next after it would pass over that one. So
        // the walk starts again after each deletion and stops with a pass that deletes nothing:
        // two rows to remove take three passes.
        for (View->First(); !View->Eof(); View->Next())
            if (View->FieldByName("SECUNDARA")->AsInteger() == 1 &&
                !ambalaje.count(View->FieldByName("CODUM1")->AsLargeInt()))
            {
                View->Delete();
                sters = true;
                break;
            }
    }
}

// ---- the object at partners ----

void TFrmArticol::GNArtCliEditButtonClick(const String &Coloana)
{
    // Each column with a button has its own way of being filled: a search, the list of correlated
    // units, or the IMPLICIT switch. Column names are compared exactly, with case.
    TArticoleDB *a = ArticoleDB;
    TDataSet *c = a ? a->NARTCLI : nullptr;
    if (Gol(c) || Coloana.isEmpty())
        return;
    auto cauta = [](TQlvDBDataConnection *dc, TComponent *La, int64_t Pe)
    {
        // A missing connection opens nothing. This matters for DCCli, which, unlike DCGame and
        // DCClasaP, is not built in this method.
        if (TQlvDBDataViewProps *p = dc ? dc->Props() : nullptr)
        {
            p->CreateSearch();
            QChar k(13);
            p->ShowSearch(k, La, -1, Pe, 0);
        }
    };
    if (Coloana == "DENGAMA")
    {
        if (!DCGame)
        {
            auto *dc = new TCardLookup<TDBGame>(this, "DCGame", DBGame, &TDBGame::Make, ConexPrincipala,
                                                [](TDBGame *x) { return x->ViewMic; });
            dc->Conecteaza();
            if (dc->Props())
                dc->Props()->OnChoose = [this](QChar &, TDataSet *d, bool &ok)
                {
                    OnChooseGama(d);
                    ok = true;
                };
            DCGame = dc;
        }
        cauta(DCGame, GNArtCli, c->FieldByName("CODGAMA")->AsLargeInt());
    }
    else if (Coloana == "SIMBOLCLASAP")
    {
        if (!DCClasaP)
        {
            auto *dc = new TCardLookup<TDBNClasePart>(this, "DCClasaP", DBNClasePart, &TDBNClasePart::Make,
                                                      ConexPrincipala, [](TDBNClasePart *x) { return x->ViewMic; },
                                                      [](TComponent *o) -> TComponent * { return new TFrmClasePart(o); });
            dc->Conecteaza();
            // In multiple selection a good choice still answers false, so the search stays open
            // for the next class, and OnChooseClasaPart appends a row for each one instead of
            // changing the current row.
            if (dc->Props())
                dc->Props()->OnChoose = [this](QChar &, TDataSet *d, bool &ok) { ok = OnChooseClasaPart(d) && !flgSelMultiCli; };
            DCClasaP = dc;
        }
        cauta(DCClasaP, GNArtCli, c->FieldByName("CODCLASEP")->AsLargeInt());
    }
    else if (Coloana == "DEN_PART")
        cauta(DCCli, GNArtCli, c->FieldByName("CODPART")->AsLargeInt());
    else if (Coloana == "DENUMCOREL")
        SelecteazaUMSecCorelat();
    else if (Coloana == "IMPLICIT")
    {
        Editeaza(c);
        if (c->FieldByName("IMPLICIT")->AsInteger() == 1)
            c->FieldByName("IMPLICIT")->SetAsInteger(0);
        else
        {
            // The row is posted before AnuleazaImpliciteCli walks the table and clears the flag on
            // the others, so one default remains. Switching the flag off chooses no other default.
            c->FieldByName("IMPLICIT")->SetAsInteger(1);
            c->Post();
            AnuleazaImpliciteCli();
        }
        // Only the switch-off branch normally comes here with the edit still open; the other one
        // has posted.
        if (Editare(c))
            c->Post();
    }
}

// The walk moves the cursor, so the key of the current row is kept and located again at the end.
// The caller must have posted that row first.
void TFrmArticol::AnuleazaImpliciteCli()
{
    TDataSet *c = ArticoleDB ? ArticoleDB->NARTCLI : nullptr;
    if (Gol(c))
        return;
    const int64_t curent = c->Fields(0)->AsLargeInt();
    // Only rows whose flag is set are edited, so the others gain no change of their own in the
    // cached updates.
    for (c->First(); !c->Eof(); c->Next())
        if (c->Fields(0)->AsLargeInt() != curent && c->FieldByName("IMPLICIT")->AsInteger() != 0)
        {
            c->Edit();
            c->FieldByName("IMPLICIT")->SetAsInteger(0);
            c->Post();
        }
    c->Locate(c->Fields(0)->FieldName(), Variant(static_cast<long long>(curent)));
}

// Gives up to three pairs of code and name: first the secondary unit of the principal one, then
// one for UM1 and one for UM2 when their relation is 13. SelecteazaUMSecCorelat works with
// positions in this list, so its order must not change between showing it and reading the answer.
std::vector<std::pair<int64_t, String>> TFrmArticol::UMSecCorelate()
{
    std::vector<std::pair<int64_t, String>> r;
    TArticoleDB *a = ArticoleDB;
    if (!a || Gol(a->NArtTable))
        return r;
    TDataSet *art = a->NArtTable;
    const int64_t um = art->FieldByName("CODUM")->AsLargeInt();
    auto baga = [&r](int64_t Cod)
    {
        // Code 0 means that no unit was found, and it gives no entry.
        if (Cod == 0)
            return;
        String den;
        double par = 0;
        GetInfoUMSec(Cod, den, par);
        r.emplace_back(Cod, den);
    };
    baga(GetCodUMSec(um));
    for (const auto &[camp, relatie] : {std::pair{"UM1", "RELATIEUM1"}, std::pair{"UM2", "RELATIEUM2"}})
    {
        TField *rel = art->FindField(relatie);
        if (!rel || rel->AsInteger() != 13)
            continue;
        // the unit of UM whose name is the correlated unit's principal name
        const int64_t u = art->FieldByName(camp)->AsLargeInt();
        String den;
        double par = 0;
        GetInfoUMSec(GetCodUMSec(u), den, par);
        // no unit of that name: the server answers null, which is no entry
        try
        {
            baga(GetUMSecDupaDEN(um, den.toUpper()));
        }
        catch (const std::exception &)
        {
            // no unit of that name: no entry
        }
    }
    return r;
}

int TFrmArticol::ListaUMCorelate(const std::vector<std::pair<int64_t, String>> &Intrari, int Preselectat)
{
    TQlvListDlg d(nullptr);
    // Sorting stays off because the result is used as an index into Intrari; a sorted list would
    // give the position of another unit.
    d.SetSorted(false);
    d.SetVisibleItems(2);
    for (const auto &[cod, den] : Intrari)
    {
        auto *i = new TQlvDBListDlgItem;
        i->Display = den;
        i->Cod = cod;
        d.Add(i);
        // The height grows from 2 by one for each entry: three units make 5 visible rows.
        d.SetVisibleItems(d.VisibleItems() + 1);
    }
    if (Preselectat >= 0)
        d.SetSelectedIndex(Preselectat);
    return d.Execute(GNArtCli);
}

void TFrmArticol::SelecteazaUMSecCorelat()
{
    TDataSet *c = ArticoleDB ? ArticoleDB->NARTCLI : nullptr;
    if (Gol(c))
        return;
    const auto intrari = UMSecCorelate();
    // Stays -1 when the row's unit is not in the list, and ListaUMCorelate then preselects
    // nothing.
    int pre = -1;
    for (size_t i = 0; i < intrari.size(); ++i)
        if (intrari[i].first == c->FieldByName("UMSEC")->AsLargeInt())
            pre = int(i);
    // AlegeUMCorelat, when set, takes the place of the dialog and must answer in the same way,
    // with an index into intrari. An answer outside the list leaves the row unchanged.
    const int ales = AlegeUMCorelat ? AlegeUMCorelat(intrari, pre) : ListaUMCorelate(intrari, pre);
    if (ales < 0 || ales >= int(intrari.size()))
        return;
    // Name and code come from the same entry, so they stay a pair. The row is left in edit,
    // whereas OnChooseClasaPart posts it.
    Editeaza(c);
    c->FieldByName("DENUMCOREL")->SetAsString(intrari[size_t(ales)].second);
    c->FieldByName("UMSEC")->SetAsLargeInt(intrari[size_t(ales)].first);
}

bool TFrmArticol::OnChooseClasaPart(TDataSet *Clasa)
{
    TDataSet *c = ArticoleDB ? ArticoleDB->NARTCLI : nullptr;
    // Only a missing table is refused and not an empty one, so that multiple selection can append
    // the first class.
    if (!c || Gol(Clasa))
        return false;
    const int64_t cod = Clasa->FieldByName("CODCLASEP")->AsLargeInt();
    {
        TMemTable k(nullptr);
        k.CloneCursor(*c, true);
        for (k.First(); !k.Eof(); k.Next())
            if (k.FieldByName("CODCLASEP")->AsLargeInt() == cod)
            {
                qlvdata::ShowMessage("Ai mai selectat aceasta clasa !", String(), qlvdata::TMsgDlgKind::Error);
                return false;
            }
    }
    if (flgSelMultiCli)
        c->Append();
    // The new row of a multiple selection already exists at this point, so a refused class has to
    // cancel it or an empty row would stay behind. In single selection nothing has been changed
    // yet.
    if (TField *n = Clasa->FindField("NRANALITICE"); n && n->AsInteger() != 0)
    {
        qlvdata::ShowMessage("Nu poti selecta o clasa care are subclase !", String(), qlvdata::TMsgDlgKind::Error);
        if (flgSelMultiCli)
            c->Cancel();
        return false;
    }
    Editeaza(c);
    c->FieldByName("CODCLASEP")->SetAsLargeInt(cod);
    c->FieldByName("SIMBOLCLASAP")->SetAsString(Clasa->FieldByName("SIMBOL")->AsString());
    c->Post();
    return true;
}

void TFrmArticol::OnChooseGama(TDataSet *Gama)
{
    TDataSet *c = ArticoleDB ? ArticoleDB->NARTCLI : nullptr;
    if (Gol(c) || Gol(Gama))
        return;
    // As with the correlated unit, code and name are written together and the row stays in edit.
    Editeaza(c);
    c->FieldByName("CODGAMA")->SetAsLargeInt(Gama->FieldByName("CODGAMA")->AsLargeInt());
    c->FieldByName("DENGAMA")->SetAsString(Gama->FieldByName("DENUMIRE")->AsString());
}
