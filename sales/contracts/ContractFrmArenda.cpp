// A land lease's payment terms: the unpaid schedule rows of every line of one article gathered into parts paid in
// cash or in equivalent articles, and each line's unreceived rows rebuilt in proportion to the parts; received
// rows are never touched.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/ArticoleDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace arendacontract
{
// Positions handed to Fields() on the schedule rows. They hold only while the field order of that
// dataset stays as it is, so a field inserted before them shifts what they read.
constexpr int LimitaCadouSec = 21, ValTarget = 16, CodIntr = 72, CodIes = 73, CodAE = 74;
// Text shown for a part paid in money. The code recognises such a part by a CodObiectSec of 0 or
// empty, not by this text.
const char *const PlataNumerar = "...Plata numerar...";

// Edit is called only from a browsing state, so a row being inserted stays an insert and changes
// already typed are kept.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}

// The window's handlers and the module's re-split of a row's quantity stay out while the schedules are rebuilt.
struct TFaraSchimbari
{
    // The flags are held by reference, so their owners must outlive the guard.
    bool &a, &b;
    bool va, vb;
    TFaraSchimbari(bool &x, bool &y) : a(x), b(y), va(x), vb(y) { a = b = true; }
    ~TFaraSchimbari()
    {
        a = va;
        b = false;
    }
};

// Puts back the value found on entry instead of plain false, which makes nesting work:
// DsArendaDataChange raises skipCant, bAddArendaClick raises it again, and the flag is still up
// when the inner guard ends.
struct TCuFlag
{
    bool &f;
    bool v;
    explicit TCuFlag(bool &x) : f(x), v(x) { f = true; }
    ~TCuFlag() { f = v; }
};
} // namespace arendacontract
namespace ar = arendacontract;

// ---- the dialog

TESetArendaCentr::TESetArendaCentr(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("ESetArendaCentr");
    SetCaption("Arenda");
    SetClientWidth(560);
    SetClientHeight(320);
    // The table has to exist before the data source is given it further down.
    MakeTabelaManevra();
    DsArenda = intrarifrm::Sursa(this, "DsArenda");
    auto *sus = new TPanel(this);
    sus->SetName("PTermene");
    sus->SetParent(this);
    sus->SetAlign(alTop);
    sus->SetHeight(28);
    sus->SetCaption("Termene de plata / incasare");
    auto *jos = new TPanel(this);
    jos->SetName("PJos");
    jos->SetParent(this);
    jos->SetAlign(alBottom);
    jos->SetHeight(40);
    jos->SetCaption(String());
    bAddArenda = intrarifrm::Buton(this, jos, "bAddArenda", "&+", 4, 6, 28);
    bDelArenda = intrarifrm::Buton(this, jos, "bDelArenda", "&-", 34, 6, 28);
    totCantLabel = intrarifrm::Eticheta(this, jos, "totCantLabel", "Total cantitate : ", 70, 4, 100);
    totCantLabelValue = intrarifrm::Eticheta(this, jos, "totCantLabelValue", String(), 172, 4, 80);
    restLabel = intrarifrm::Eticheta(this, jos, "restLabel", "Rest :", 70, 20, 100);
    restLabelValue = intrarifrm::Eticheta(this, jos, "restLabelValue", String(), 172, 20, 80);
    OkButton = intrarifrm::Buton(this, jos, "OkButton", "OK", 380, 6, 80);
    CancelButton = intrarifrm::Buton(this, jos, "CancelButton", "Cancel", 466, 6, 80);
    CancelButton->OnClick = [this](TObject *) { SetModalResult(mrCancel); };
    OkButton->OnClick = [this](TObject *s)
    {
        // The window closes with OK only when the check passes; otherwise it stays open with the
        // parts as typed.
        if (OkButtonClick(s))
            SetModalResult(mrOk);
    };
    bAddArenda->OnClick = [this](TObject *s) { bAddArendaClick(s); };
    bDelArenda->OnClick = [this](TObject *s) { bDelArendaClick(s); };
    GridArenda = iesirifrm::Grila(this, this, "GridArenda", DsArenda, alClient);
    iesirifrm::Coloane(GridArenda, {{"DenObiect", "Scop contract"},
                                    {"CantContract", "Cant.contract"},
                                    {"DenObiectSec", "Articol plata in natura"},
                                    {"CantPlNat", "Cant.plata natura"}});
    for (int i = 0; i < GridArenda->Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = GridArenda->Columns()->Items(i);
        if (SameText(c->FieldName(), "DenObiect"))
            c->SetReadOnly(true);
        // The paying article can be changed only through the column's button, which leads to
        // GetEchiv, so its code, name and quantity are set together.
        if (SameText(c->FieldName(), "DenObiectSec"))
            c->SetQlvButtonStyle(cbsLookupOnly);
    }
    GridArenda->OnEditButtonClick = [this](TObject *) { GetEchiv(); };
    // The table is attached before the change handler, so attaching it cannot call the handler.
    DsArenda->SetDataSet(manevraArenda.get());
    DsArenda->SetOnDataChange([this](TObject *s, TField *f) { DsArendaDataChange(s, f); });
    Eroare = [](const String &m) { MessageDlg(m, mtError, {mbOK}, 0); };
}

// The memory table is a member and goes away before the base class frees the components the form
// owns. Detaching it first keeps the data source from holding a destroyed table.
TESetArendaCentr::~TESetArendaCentr()
{
    if (DsArenda)
        DsArenda->SetDataSet(nullptr);
}

void TESetArendaCentr::MakeTabelaManevra()
{
    manevraArenda = std::make_unique<TMemTable>(nullptr);
    TFieldDefs &d = manevraArenda->FieldDefs();
    d.Add("CodObiect", ftFloat, 0);
    d.Add("DenObiect", ftString, 100);
    d.Add("CantContract", ftFloat, 0);
    d.Add("CodObiectSec", ftFloat, 0);
    d.Add("DenObiectSec", ftString, 100);
    d.Add("CantPlNat", ftFloat, 0);
    d.Add("Paritate", ftFloat, 0);
    // Rows are ordered by article and paying article, so a part may move in the grid once its
    // paying article changes.
    manevraArenda->IndexDefs().Add("Unic", "CodObiect;CodObiectSec");
    manevraArenda->CreateDataSet();
    manevraArenda->SetIndexName("Unic");
}

// Posts the row being edited first, so a quantity just typed is part of the sum. Callers must
// therefore expect that asking for the total, or for the rest, ends the edit. An empty table gives
// 0.
double TESetArendaCentr::getTotRez()
{
    TMemTable *t = manevraArenda.get();
    ar::Posteaza(t);
    double s = 0;
    if (t->IsEmpty())
        return s;
    // The position is saved and the controls are disabled so the grid does not scroll along with
    // the loop; both are restored before returning.
    TBookmark semn = t->GetBookmark();
    t->DisableControls();
    for (t->First(); !t->Eof(); t->Next())
        s += t->FieldByName("CantContract")->AsFloat();
    t->GotoBookmark(semn);
    t->EnableControls();
    return s;
}

// With 10 in the contract and parts of 6 and 3 the rest is 1; it turns negative when the parts
// exceed the contract. The value is not rounded here.
double TESetArendaCentr::getRest()
{
    return totalCantitateContr - getTotRez();
}

void TESetArendaCentr::ArataRest()
{
    // Rounding to five decimals serves the display alone; the checks work with the unrounded rest.
    if (restLabelValue)
        restLabelValue->SetCaption(FloatToStr(QlvRound(getRest(), 5)));
    if (totCantLabelValue)
        totCantLabelValue->SetCaption(FloatToStr(QlvRound(totalCantitateContr, 5)));
}

// Three outcomes: no choice made gives payment in money with the contract quantity copied over; a
// choice with code 0 also gives money, but its quantity still goes through the ratios; a real
// article stores its code and name and converts the quantity.
void TESetArendaCentr::GetEchiv()
{
    TMemTable *t = manevraArenda.get();
    if (t->IsEmpty())
        return;
    const double cant = t->FieldByName("CantContract")->AsFloat();
    const int64_t obiect = t->FieldByName("CodObiect")->AsLargeInt();
    // The search starts from the article already chosen, or from the contract's own article when
    // the part is paid in money.
    const int64_t curent =
        t->FieldByName("CodObiectSec")->AsLargeInt() != 0 ? t->FieldByName("CodObiectSec")->AsLargeInt() : obiect;
    int64_t cod = 0;
    String den;
    double paritateEchiv = 1;
    const bool ales = AlegeEchivalent && AlegeEchivalent(obiect, t->FieldByName("DenObiect")->AsString(), curent, cod,
                                                         den, paritateEchiv);
    // Keeps DsArendaDataChange from reacting while the fields are written here.
    ar::TCuFlag g(skipChangeEvent);
    ar::Editeaza(t);
    if (!ales || cod == 0)
    {
        t->FieldByName("CodObiectSec")->Clear();
        t->FieldByName("DenObiectSec")->SetAsString(ar::PlataNumerar);
        if (!ales)
        {
            t->FieldByName("CantPlNat")->SetAsFloat(cant);
            return;
        }
    }
    else
    {
        t->FieldByName("CodObiectSec")->SetAsLargeInt(cod);
        t->FieldByName("DenObiectSec")->SetAsString(den);
    }
    const double p = t->FieldByName("Paritate")->AsFloat();
    // A missing ratio counts as 1. For 10 units, no ratio on the part and an equivalence of 2.5,
    // the quantity in kind is 10 * 1 * 2.5 = 25.
    t->FieldByName("CantPlNat")->SetAsFloat(cant * (p == 0 ? 1 : p) * paritateEchiv);
}

void TESetArendaCentr::bAddArendaClick(TObject *)
{
    // Read before the append, so the new empty row plays no part in it. With nothing left to
    // place, no row is added.
    const double rest = getRest();
    if (rest == 0)
        return;
    TMemTable *t = manevraArenda.get();
    ar::Posteaza(t);
    // Without the flag, writing CantContract into the new row would call DsArendaDataChange, which
    // calls this method again.
    ar::TCuFlag g(skipCant);
    // The article, its name and its ratio are copied now because Append moves to a blank row.
    const int64_t obiect = t->FieldByName("CodObiect")->AsLargeInt();
    const String den = t->FieldByName("DenObiect")->AsString();
    const double paritate = t->FieldByName("Paritate")->AsFloat();
    t->Append();
    t->FieldByName("CodObiect")->SetAsLargeInt(obiect);
    t->FieldByName("DenObiect")->SetAsString(den);
    t->FieldByName("Paritate")->SetAsFloat(paritate);
    t->FieldByName("CodObiectSec")->SetAsLargeInt(0);
    t->FieldByName("DenObiectSec")->SetAsString(ar::PlataNumerar);
    // The new part takes the whole rest: with 10 in total and the first part cut to 6, it gets 4.
    t->FieldByName("CantContract")->SetAsFloat(rest);
    t->Post();
    ArataRest();
}

void TESetArendaCentr::bDelArendaClick(TObject *)
{
    TMemTable *t = manevraArenda.get();
    // The last row is kept, because adding a part copies the article from the row the cursor is
    // on.
    if (t->RecordCount() > 1)
        t->Delete();
    ArataRest();
}

bool TESetArendaCentr::OkButtonClick(TObject *)
{
    // A positive rest blocks the closing: parts of 6 and 3 against a total of 10 bring the message
    // and leave the window open.
    if (getRest() > 0)
    {
        if (Eroare)
            Eroare("Suma totala din contract nu corespunde cu suma liniilor!");
        return false;
    }
    return true;
}

void TESetArendaCentr::DsArendaDataChange(TObject *, TField *Field)
{
    // A change event without a field reports a move or a refresh and not an edit, so it is
    // ignored. The two flags shut out the writes made by this class's own methods.
    if (!Field || skipChangeEvent || skipCant || !SameText(Field->FieldName(), "CantContract"))
        return;
    // If the single part of 100 is lowered to 60, the label shows 40, then the paying article is
    // asked for the 60, and finally a money row with the remaining 40 is added. The rest has to be
    // shown and the article settled before the append moves the cursor away.
    ArataRest();
    ar::TCuFlag g(skipCant);
    GetEchiv();
    bAddArendaClick(nullptr);
}

// ---- the contract window's side

void TFrmContract::LPlataArendaClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL, *r = m->Contract1;
    if (!l->Active() || l->IsEmpty())
        return;
    // Pending edits are posted first, because the loops below move through both tables and must
    // see the final quantities.
    ar::Posteaza(l);
    ar::Posteaza(r);
    auto d = std::make_unique<TESetArendaCentr>(nullptr);
    d->AlegeEchivalent = AlegeEchivalentArenda;
    TMemTable *t = d->manevraArenda.get();
    // Remembered so the window can return to the line the user was on.
    const int64_t curent = l->Fields(lc::CodContract1)->AsLargeInt();
    struct TReface
    {
        TDataSet *l;
        int64_t c;
        // Goes back to the starting line before the controls are enabled, so the grid repaints
        // once and in the right place. As a destructor it also runs on an early return or an
        // exception.
        ~TReface()
        {
            l->Locate("CodContract1", Variant(static_cast<long long>(c)));
            l->EnableControls();
        }
    };
    // the line's rows not yet received, gathered into the parts by pair of articles
    auto adaugaCentralizareLinii = [&](bool umPrincipala)
    {
        double total = 0;
        // The rows walked are those of the line ContractL stands on, so the caller has to move the
        // line first.
        for (r->First(); !r->Eof(); r->Next())
        {
            // A row that carries an entry document is already received. It is left out of the
            // parts and of the total.
            if (r->Fields(ar::CodIntr)->AsLargeInt() != 0)
                continue;
            // a row without a ratio counts in the article's own unit
            const double k = umPrincipala && r->Fields(lc::Paritate)->AsFloat() != 0 ? r->Fields(lc::Paritate)->AsFloat() : 1;
            // Brings quantities to one unit when the lines use different ones: 5 with a ratio of
            // 1000 counts as 5000. When all lines share a unit the factor is 1.
            const double q = r->Fields(lc::Cant)->AsFloat() * k, qn = r->Fields(ar::LimitaCadouSec)->AsFloat() * k;
            total += q;
            const int64_t sec = r->Fields(lc::CodObiectSec)->AsLargeInt();
            const int64_t obiect = r->Fields(lc::CodObiect)->AsLargeInt();
            bool gasit = false;
            // Leaving the loop at the match keeps the cursor on the found part, and the edit below
            // relies on that.
            for (t->First(); !t->Eof(); t->Next())
                if (t->FieldByName("CodObiect")->AsLargeInt() == obiect &&
                    t->FieldByName("CodObiectSec")->AsLargeInt() == sec)
                {
                    gasit = true;
                    break;
                }
            if (gasit)
            {
                t->Edit();
                t->FieldByName("CantContract")->SetAsFloat(t->FieldByName("CantContract")->AsFloat() + q);
                t->FieldByName("CantPlNat")->SetAsFloat(t->FieldByName("CantPlNat")->AsFloat() + qn);
                t->Post();
                continue;
            }
            t->Append();
            t->FieldByName("CodObiect")->SetAsLargeInt(r->Fields(lc::CodObiect)->AsLargeInt());
            t->FieldByName("DenObiect")->SetAsString(r->Fields(lc::DenObiect)->AsString());
            t->FieldByName("CodObiectSec")->SetAsLargeInt(sec);
            t->FieldByName("DenObiectSec")->SetAsString(r->Fields(lc::DenObiectSec)->AsString());
            t->FieldByName("CantContract")->SetAsFloat(q);
            t->FieldByName("CantPlNat")->SetAsFloat(qn);
            t->FieldByName("Paritate")->SetAsFloat(k);
            t->Post();
        }
        return total;
    };
    {
        // The flag stays up while the parts are filled in, otherwise every CantContract written
        // would count as a user's edit and open the search for an equivalent.
        ar::TCuFlag g(d->skipChangeEvent);
        l->DisableControls();
        // The block ends before the dialog opens, so the line is restored and the grid live again
        // by then.
        TReface reface{l, curent};
        // The article and the unit are taken from the selected line before the loops move away
        // from it.
        d->codObiect = l->Fields(lc::CodObiect)->AsLargeInt();
        const int64_t um = l->Fields(lc::UMSec)->AsLargeInt();
        d->useUMPrincipala = false;
        for (l->First(); !l->Eof(); l->Next())
            if (l->Fields(lc::UMSec)->AsLargeInt() != um)
                d->useUMPrincipala = true;
        d->totalCantitateContr = 0;
        for (l->First(); !l->Eof(); l->Next())
            if (l->Fields(lc::CodObiect)->AsLargeInt() == d->codObiect)
                d->totalCantitateContr += adaugaCentralizareLinii(d->useUMPrincipala);
    }
    t->First();
    d->ArataRest();
    // A set ArataArendaCentr replaces the modal window and decides by its result. Nothing in the
    // schedule has been changed up to this point, so a refusal here or at the question costs
    // nothing.
    const bool ok = ArataArendaCentr ? ArataArendaCentr(*d) : d->ShowModal() == mrOk;
    if (!ok || !Mesaj("Plata centralizata va sterge valorile din grila de plati si le va recalcula.# Esti sigur ca "
                      "vrei sa continui?",
                      3, true))
        return;
    // The total divides each line's share below, so zero has to stop here.
    if (d->totalCantitateContr == 0)
        return;
    ar::Posteaza(t);
    // the quantity of each article paid in kind still to be placed
    std::map<int64_t, double> rest;
    // Declared ahead of the guard that restores the line, so it is destroyed after it: the move
    // back to the starting line still happens with the handlers kept out.
    ar::TFaraSchimbari s(SkipChanges, m->SkipCant);
    auto updateArendaLinie = [&](double p)
    {
        // The factor p turns the line's quantity into the common unit, the one the total is kept
        // in.
        double cant = l->Fields(lc::Cant)->AsFloat() * p;
        // Delete already brings the next row under the cursor, so Next is called only for the rows
        // that stay. Calling it after a delete too would skip rows.
        for (r->First(); !r->Eof();)
            if (r->Fields(ar::CodIntr)->AsLargeInt() == 0)
                r->Delete();
            else
            {
                // What was already received lowers the quantity this line still has to share out.
                cant -= r->Fields(lc::Cant)->AsFloat() * p;
                r->Next();
            }
        // The line's part of everything unreceived. For two lines of 30 and 10 with nothing
        // received the total is 40 and the shares are 0.75 and 0.25, so a part of 20 is split into
        // 15 and 5.
        const double cota = cant / d->totalCantitateContr;
        for (t->First(); !t->Eof(); t->Next())
        {
            // Dividing by p returns to the line's own unit: a part of 20000 with a share of 0.25
            // and a factor of 1000 becomes 5.
            const double nou = QlvRound(t->FieldByName("CantContract")->AsFloat() * cota / p, 2);
            const double nouNat = QlvRound(t->FieldByName("CantPlNat")->AsFloat() * cota / p, 2);
            const int64_t sec = t->FieldByName("CodObiectSec")->AsLargeInt();
            r->Append();
            r->Fields(lc::SediuLivrare)->SetValue(l->Fields(lc::SediuLivrare)->Value());
            r->Fields(lc::TermenFix)->SetAsDateTime(Now());
            r->Fields(lc::Cant)->SetAsFloat(nou);
            // For a part paid in money the code is not written at all; the name alone is set.
            if (sec != 0)
                r->Fields(lc::CodObiectSec)->SetAsLargeInt(sec);
            r->Fields(lc::DenObiectSec)->SetAsString(t->FieldByName("DenObiectSec")->AsString());
            r->Fields(ar::LimitaCadouSec)->SetAsFloat(nouNat);
            r->Fields(ar::ValTarget)->SetAsFloat(t->FieldByName("CantPlNat")->AsFloat());
            r->Post();
            // kept in the common unit, so that lines in other units take their share of it
            const auto it = rest.find(sec);
            // The first line to use a paying article starts from the part's full quantity, later
            // lines subtract from what is left. A part of 10 placed as 3.33 three times leaves
            // 6.67, then 3.34, then 0.01, and that last figure is the rounding loss.
            if (it == rest.end())
                rest[sec] = QlvRound(t->FieldByName("CantContract")->AsFloat() - nou * p, 2);
            else
                it->second = QlvRound(it->second - nou * p, 2);
        }
    };
    l->DisableControls();
    TReface reface{l, curent};
    // the line's unit factor; a line without one is in the article's own unit
    auto factor = [&] { return d->useUMPrincipala && l->Fields(lc::Paritate)->AsFloat() != 0 ? l->Fields(lc::Paritate)->AsFloat() : 1.0; };
    // All lines are rebuilt before any correction, because the remainders are known only after the
    // last one. The factor is read from the current line, so it is taken inside the loop.
    for (l->First(); !l->Eof(); l->Next())
        if (l->Fields(lc::CodObiect)->AsLargeInt() == d->codObiect)
            updateArendaLinie(factor());
    bool ajustat = false;
    int64_t ultimSec = 0;
    for (l->First(); !l->Eof(); l->Next())
    {
        if (l->Fields(lc::CodObiect)->AsLargeInt() != d->codObiect)
            continue;
        double suma = 0;
        for (r->First(); !r->Eof(); r->Next())
        {
            if (r->Fields(ar::CodIntr)->AsLargeInt() == 0)
            {
                const auto it = rest.find(r->Fields(lc::CodObiectSec)->AsLargeInt());
                if (it != rest.end() && it->second != 0)
                {
                    r->Edit();
                    // The remainder is held in the common unit, so it is divided by the line's
                    // factor before it is added to a quantity in the line's unit.
                    r->Fields(lc::Cant)->SetAsFloat(QlvRound(r->Fields(lc::Cant)->AsFloat() + it->second / factor(), 2));
                    r->Post();
                }
            }
            // Received rows are summed as well, because the result is compared with the whole
            // quantity of the line.
            suma += r->Fields(lc::Cant)->AsFloat();
        }
        // Rounding to two decimals keeps floating-point noise from passing as a difference.
        const double dif = QlvRound(l->Fields(lc::Cant)->AsFloat() - suma, 2);
        if (dif == 0)
            continue;
        for (r->First(); !r->Eof(); r->Next())
        {
            if (r->Fields(ar::CodIntr)->AsLargeInt() != 0)
                continue;
            // The first correction may fall on any unreceived row; later lines then correct a row
            // with the same paying article.
            if (ajustat && r->Fields(lc::CodObiectSec)->AsLargeInt() != ultimSec)
                continue;
            r->Edit();
            // A single row takes the whole difference: a line of 10 whose rows add up to 9.99 gets
            // 0.01 more on one of them.
            r->Fields(lc::Cant)->SetAsFloat(r->Fields(lc::Cant)->AsFloat() + dif);
            r->Post();
            ajustat = true;
            ultimSec = r->Fields(lc::CodObiectSec)->AsLargeInt();
            break;
        }
    }
}

// ---- the documents of a schedule row

void TFrmContract::BArendaInClick(TObject *)
{
    codObiectArenda = codObiectSecArenda = 0;
    TDataSet *r = Modul()->Contract1;
    if (!r->Active() || r->IsEmpty())
        return;
    const int64_t intr = r->Fields(ar::CodIntr)->AsLargeInt();
    // An entry document already linked to the row is opened. A new one is issued only when both
    // functions are set and the interval is accepted.
    if (intr >= 1)
    {
        DeschideDoc(intr, 4);
        return;
    }
    if (IntervalValid && IntervalValid() && DoDocEmiseF)
        DoDocEmiseF(0, 4);
}

void TFrmContract::BArendaIesAEClick(TObject *)
{
    codObiectArenda = codObiectSecArenda = 0;
    TDataSet *r = Modul()->Contract1;
    if (!r->Active() || r->IsEmpty())
        return;
    // The row's keys are read before a document is issued, so the new code is written back to this
    // row even if the table has moved meanwhile.
    const int64_t linie = r->Fields(lc::CodContract1)->AsLargeInt(), contract = r->Fields(lc::CodContract)->AsLargeInt();
    const int64_t ae = r->Fields(ar::CodAE)->AsLargeInt();
    if (ae >= 1)
    {
        DeschideDoc(ae, 20);
        return;
    }
    // A new document here needs a row that was already received and has no CodIes.
    // BArendaIesFClick refuses a row with CodAE in turn, so through these two buttons a row gets
    // one or the other.
    if (!IntervalValid || !IntervalValid() || r->Fields(ar::CodIntr)->AsLargeInt() == 0 ||
        r->Fields(ar::CodIes)->AsLargeInt() > 0 || !DoDocEmiseC)
        return;
    const int64_t cod = DoDocEmiseC(20, 20);
    if (cod > 0)
        UpdateContract1("CodAE", cod, linie, contract);
}

void TFrmContract::BArendaIesFClick(TObject *)
{
    codObiectArenda = codObiectSecArenda = 0;
    TDataSet *r = Modul()->Contract1;
    if (!r->Active() || r->IsEmpty())
        return;
    const int64_t linie = r->Fields(lc::CodContract1)->AsLargeInt(), contract = r->Fields(lc::CodContract)->AsLargeInt();
    const int64_t ies = r->Fields(ar::CodIes)->AsLargeInt();
    if (ies >= 1)
    {
        DeschideDoc(ies, 19);
        return;
    }
    if (r->Fields(ar::CodIntr)->AsLargeInt() == 0 || r->Fields(ar::CodAE)->AsLargeInt() > 0)
        return;
    if (!IntervalValid || !IntervalValid() || !DoDocEmiseC)
        return;
    // A result of zero or less leaves the row unlinked, so the button can be used again.
    const int64_t cod = DoDocEmiseC(20, 19);
    if (cod > 0)
        UpdateContract1("CodIes", cod, linie, contract);
}

// ---- the harvest years

void TFrmContract::DoArendaContext()
{
    TContractDB *m = Modul();
    if (!m || !m->Arenda() || !Recolte)
        return;
    // 1
    Recolte->SetVisible(true);
    Recolte->Items()->Clear();
    // If no working month is supplied the year stays 0 and, with contract dates of our era, the
    // list below gets no years.
    int32_t an = 0, luna = 0;
    if (m->LunaLucru)
        m->LunaLucru(an, luna);
    RecoltaCurenta = an;
    // 2
    TDataSet *h = Antet();
    // Without both contract dates the list stays empty and the lines' filter is not touched.
    if (!h || !h->Active() || h->Fields(hc::DataStart)->IsNull() || h->Fields(hc::DataStop)->IsNull())
        return;
    // 3
    int a1 = 0, a2 = 0, l = 0, z = 0;
    DecodeDate(h->Fields(hc::DataStart)->AsDateTime(), a1, l, z);
    DecodeDate(h->Fields(hc::DataStop)->AsDateTime(), a2, l, z);
    // Years run from the start to the earlier of the contract's end and the working year: 2021 to
    // 2026 with working year 2024 lists 2021 to 2024. A contract starting after the working year
    // lists nothing.
    for (int32_t y = a1; y <= std::min<int32_t>(a2, an); ++y)
        Recolte->Items()->Add(IntToStr(y));
    // 4
    if (Recolte->Items()->Count() > 0)
    {
        // The latest listed year is selected, and RecolteChange is called directly to put its
        // filter on.
        Recolte->SetItemIndex(Recolte->Items()->Count() - 1);
        RecolteChange();
    }
}

void TFrmContract::RecolteChange()
{
    const int i = Recolte ? Recolte->ItemIndex() : -1;
    if (i < 0 || i >= Recolte->Items()->Count())
        return;
    TDataSet *l = Modul()->ContractL;
    // A line being edited is posted under the old filter, before the change of filter can move the
    // cursor off it.
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    const String text = Recolte->Items()->Strings(i);
    const String filtru = "Anexa=" + text;
    // Choosing the same year again changes nothing, so the current line keeps its place instead of
    // jumping to the first.
    if (l->Filter() == filtru && l->Filtered())
        return;
    l->SetFilter(filtru);
    l->SetFiltered(true);
    l->First();
    // The previous year is kept if the text is not a number.
    RecoltaCurenta = StrToInt64Def(text, RecoltaCurenta);
}

bool TFrmContract::CautaEchivalentArenda(int64_t Obiect, const String &DenObiect, int64_t Curent, int64_t &Cod,
                                         String &Den, double &Paritate)
{
    // The article is set first and the view closed further down, so the search does not go on with
    // rows read for a previous article.
    SetObiectEchivalat(Obiect);
    if (!DCObjEchiv->EnsureConnected())
        return false;
    TDataSet *v = DCObjEchiv->DataSet();
    TQlvDBDataViewProps *p = v ? GetDataViewProps(v) : nullptr;
    if (!p)
        return false;
    v->Close();
    if (p->Info())
        p->Info()->SetCaption("Echivalente " + DenObiect);
    if (!CautaInView(v, this, Curent))
        return false;
    // The results are written only here, after a successful choice; on every false return the
    // caller's values stay as they were.
    Cod = v->Fields(0)->AsLargeInt();
    Den = v->FieldByName("DENOBIECT")->AsString();
    Paritate = v->FieldByName("PARITATE")->AsFloat();
    return true;
}

// ---- the delivery rows of a line paid in kind

void TFrmContract::GetEchiv()
{
    TContractDB *m = Modul();
    TDataSet *r = m->Contract1;
    if (!r->Active() || r->IsEmpty())
        return;
    namespace ar = arendacontract;
    // 1-2
    const double cant = r->Fields(lc::Cant)->AsFloat();
    const int64_t obiect = r->Fields(lc::CodObiect)->AsLargeInt();
    const int64_t sec = r->Fields(lc::CodObiectSec)->AsLargeInt();
    int64_t cod = 0;
    String den;
    double paritateEchiv = 1;
    const bool ales = AlegeEchivalentArenda &&
                      AlegeEchivalentArenda(obiect, r->Fields(lc::DenObiect)->AsString(), sec != 0 ? sec : obiect, cod,
                                            den, paritateEchiv);
    // Raised before the row enters edit, so the window's own change handling stays out of all the
    // writes below.
    ar::TCuFlag g(SkipChanges);
    ar::Editeaza(r);
    // 3: nothing chosen, paid in money
    if (!ales)
    {
        r->Fields(lc::CodObiectSec)->Clear();
        r->Fields(lc::DenObiectSec)->SetAsString(ar::PlataNumerar);
        // Without a choice only whole units are kept: 7.9 becomes 7. The converted quantity
        // further down is not cut.
        r->Fields(lc::LimitaCadouSec)->SetAsFloat(std::trunc(cant));
        return;
    }
    // 4
    if (cod != 0)
    {
        r->Fields(lc::CodObiectSec)->SetAsLargeInt(cod);
        r->Fields(lc::DenObiectSec)->SetAsString(den);
    }
    else
    {
        r->Fields(lc::CodObiectSec)->Clear();
        r->Fields(lc::DenObiectSec)->SetAsString(ar::PlataNumerar);
    }
    // 5
    const double p = r->Fields(lc::Paritate)->AsFloat();
    // For 10 units with a ratio of 2 and an equivalence of 1.5 the result is 30; a ratio of 0
    // counts as 1.
    r->Fields(lc::LimitaCadouSec)->SetAsFloat(cant * (p == 0 ? 1 : p) * paritateEchiv);
}

void TFrmContract::BAddArendaClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *r = m->Contract1, *l = m->ContractL;
    namespace ar = arendacontract;
    if (!l->Active() || l->IsEmpty())
        return;
    if (!r->Active())
        r->Open();
    // 1
    ar::Posteaza(r);
    // Taken before Append, which would leave a blank row under the cursor. The current row's
    // location comes first, the line's own serves when there are no rows yet.
    const Variant sediu = r->IsEmpty() ? l->Fields(lc::SediuLivrare)->Value() : r->Fields(lc::SediuLivrare)->Value();
    if (m->Arenda())
    {
        // 2: what the line's rows leave, in money
        struct TGarda
        {
            bool &f;
            ~TGarda() { f = false; }
        } garda{m->SkipCant};
        m->SkipCant = true;
        ar::TCuFlag g(SkipChanges);
        r->Append();
        r->Fields(lc::SediuLivrare)->SetValue(sediu);
        r->Fields(lc::DataLivr)->SetAsDateTime(Acum());
        r->Fields(lc::DenObiectSec)->SetAsString(ar::PlataNumerar);
        // For a line of 100 with 70 already on its rows, the new row gets 30. With nothing left
        // the appended row is cancelled, so no empty row remains.
        const double rest = l->Fields(lc::Cant)->AsFloat() -
                            m->GetLivrari(l->Fields(lc::IndexLocal)->AsLargeInt());
        if (rest == 0)
        {
            r->Cancel();
            return;
        }
        r->Fields(lc::Cant)->SetAsFloat(rest);
        // A row paid in money carries no quantity in kind.
        if (r->Fields(lc::CodObiectSec)->AsLargeInt() == 0)
            r->Fields(lc::LimitaCadouSec)->Clear();
        r->Post();
        return;
    }
    // 3: a delivery on a date, asked with its quantity
    if (r->IsEmpty() || r->Fields(lc::DataLivr)->IsNull() || r->Fields(lc::DataLivr)->AsDateTime() == 0)
    {
        Mesaj("Stabileste termen fix!``", 1, false);
        return;
    }
    r->Append();
    r->Fields(lc::SediuLivrare)->SetValue(sediu);
    // The line's own end date is proposed; the contract's serves when the line has none.
    r->Fields(lc::DataLivr)->SetValue(!l->Fields(lc::DataStop)->IsNull() ? l->Fields(lc::DataStop)->Value()
                                                                           : m->Contract->Fields(hc::DataStop)->Value());
    // Refusing the date skips the question about the quantity. Refusing either one cancels the
    // row, so a half-filled delivery is not posted.
    if (!CereValoareRand("DataLivr", "Livrare la data|") ||
        !CereValoareRand("Cant", "Cantitate|" + l->Fields(lc::DenUM)->AsString()))
    {
        r->Cancel();
        return;
    }
    ar::Posteaza(r);
}
