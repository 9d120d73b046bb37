// The article card's prices: categories chosen for the current object, the default row and the rows given as a
// percentage of it, the lei price from a currency price, and the checks of the per-subunit choices.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// Guards the handlers of the price rows while the card itself rewrites them.
struct TBlocare
{
    // Holds a reference to the guarded flag, so the flag must outlive the guard.
    bool &f;
    // The destructor puts back the value found on entry, not false. When AplicaProcente sets its
    // own guard inside the one of DSPretMDataChange, the flag therefore stays set until the outer
    // guard ends.
    bool vechi;
    explicit TBlocare(bool &x) : f(x), vechi(x) { f = true; }
    ~TBlocare() { f = vechi; }
};
// One flag for the whole file: while it is set, DSPretMDataChange returns at once, so prices
// written by the card do not start another recalculation.
bool InRecalculare = false;

// A row already in edit or insert is left as it is, so values written earlier in the same edit
// stay pending together. Posting is left to the caller.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

bool CardInEditare()
{
    auto *t = ArticoleDB ? ArticoleDB->NArtTable : nullptr;
    return t && (t->NetState() == dsNetInsert || t->NetState() == dsNetEdit || t->State() == dsSetKey);
}

int Tip(TDataSet *p) { return p->FieldByName("TIP")->AsInteger(); }

// Locks a column of the price grid for the user; the card itself still writes the field.
void ColoanaReadOnly(TQlvDBGrid *g, const char *Camp, bool ReadOnly)
{
    // Camp must be given in upper case, because only the grid's field name is converted before the
    // comparison. A null grid ends the loop before its first step.
    for (int i = 0; g && i < g->Columns()->Count(); ++i)
        if (UpperCase(g->Columns()->Items(i)->FieldName()) == Camp)
            g->Columns()->Items(i)->SetReadOnly(ReadOnly);
}

// The names are tried in the order given and the first one present wins. The result is null when
// the dataset has none of them, so callers test it.
TField *Camp(TDataSet *d, std::initializer_list<const char *> Nume)
{
    for (const char *n : Nume)
        if (TField *f = d->FindField(n))
            return f;
    return nullptr;
}

// The rows of the current object, the price table's filter kept.
std::unique_ptr<TMemTable> Randuri(TDataSet *PretM)
{
    // The clone has a cursor of its own, so a scan does not move the row shown in the grid. The
    // filter is copied by hand after CloneCursor, which keeps the scans on the rows of the current
    // object.
    auto k = std::make_unique<TMemTable>(nullptr);
    k->CloneCursor(*PretM, true);
    k->SetCachedUpdates(true);
    k->SetFilter(PretM->Filter());
    k->SetFiltered(PretM->Filtered());
    return k;
}
} // namespace

// Gives the rounding code used where a price row has none of its own. A missing module, a closed
// table, a missing field and a stored 0 all end in 5, while a stored 2 is returned as 2.
int TFrmArticol::RotunjireObiect() const
{
    TDataSet *o = ArticoleDB ? ArticoleDB->NArtObj : nullptr;
    TField *f = o && o->Active() ? o->FindField("ROTVALUTA") : nullptr;
    const int r = f ? f->AsInteger() : 0;
    return r == 0 ? 5 : r;
}

// Tells whether the category may be put on the current price row. When g_Subunitate gives 1
// neither check below is made; otherwise code 0 is refused without a message and a repeated
// category with one.
bool TFrmArticol::SelectieValidaCateg(int64_t CodCatPret)
{
    if (g_Subunitate(nullptr) == 1)
        return true;
    if (CodCatPret == 0)
        return false;
    TDataSet *p = PretM();
    // The current row is left out of the search by its key, so choosing again the category it
    // already has is accepted.
    const int64_t curent = p->IsEmpty() ? 0 : p->FieldByName("CODPRETM")->AsLargeInt();
    auto k = Randuri(p);
    for (k->First(); !k->Eof(); k->Next())
        if (k->FieldByName("CODPRETM")->AsLargeInt() != curent && k->FieldByName("CODCATPRET")->AsLargeInt() == CodCatPret)
        {
            qlvdata::ShowMessage("Ai mai selectat aceasta categorie pentru acest obiect !", "Eroare",
                                 qlvdata::TMsgDlgKind::Error);
            return false;
        }
    return true;
}

bool TFrmArticol::OnChooseCateg(TDataSet *Categorie)
{
    const int64_t cod = Categorie->FieldByName("CODCATPRET")->AsLargeInt();
    // The check comes before the row is put in edit, so a refused category leaves the row
    // untouched.
    if (!SelectieValidaCateg(cod))
        return false;
    TDataSet *p = PretM();
    Editeaza(p);
    p->FieldByName("CODCATPRET")->SetAsLargeInt(cod);
    if (TField *d = Camp(Categorie, {"DEN_CATPRET", "DENUMIRE"}))
        p->FieldByName("DEN_CATPRET")->SetAsString(d->AsString());
    if (TField *t = Categorie->FindField("TIP_CATEG"))
        p->FieldByName("TIP_CATEG")->SetAsString(t->AsString());
    const int tip = Categorie->FieldByName("TIP")->AsInteger();
    p->FieldByName("TIP")->SetAsInteger(tip);
    // Kinds 6 and 7 hold no lei price here; DSPretMRecordChanged locks the LEI column for the same
    // two kinds.
    if (tip == 6 || tip == 7)
        p->FieldByName("LEI")->Clear();
    TField *proc = Categorie->FindField("PROCDINIMPLICIT");
    // The category's own percentage is taken over just for kinds 1 and 2 and not on the default
    // row, which is the base the percentages are applied to.
    if (proc && proc->AsFloat() != 0 && (tip == 1 || tip == 2) && p->FieldByName("IMPLICIT")->AsInteger() != 1)
        p->FieldByName("PROCENT")->SetAsFloat(proc->AsFloat());
    p->Post();
    // The kind may have changed while the cursor stayed on the same row, so the column locks are
    // worked out again here.
    DSPretMRecordChanged();
    return true;
}

// Takes the default mark off the other rows with the same SUBUNITATEA as the current one, so the
// cursor must still be on the newly marked row. Defaults of other subunits keep their mark.
void TFrmArticol::AnuleazaImplicite()
{
    TDataSet *p = PretM();
    const int64_t curent = p->FieldByName("CODPRETM")->AsLargeInt();
    const int64_t subunit = p->FieldByName("SUBUNITATEA")->AsLargeInt();
    TBlocare b(InRecalculare);
    // through a clone of the rows: the row being edited stays as it is
    auto k = Randuri(p);
    for (k->First(); !k->Eof(); k->Next())
        if (k->FieldByName("CODPRETM")->AsLargeInt() != curent &&
            k->FieldByName("SUBUNITATEA")->AsLargeInt() == subunit && k->FieldByName("IMPLICIT")->AsInteger() == 1)
        {
            k->Edit();
            k->FieldByName("IMPLICIT")->SetAsInteger(0);
            k->Post();
        }
}

void TFrmArticol::GPretMEditButtonClick(const String &Coloana)
{
    if (!CardInEditare())
        return;
    TDataSet *p = PretM();
    if (p->IsEmpty())
        return;
    const String c = UpperCase(Coloana);
    if (c == "IMPLICIT")
    {
        // A second click on the default row takes the mark off and stops there: rows priced by
        // percentage keep the prices they have.
        if (p->FieldByName("IMPLICIT")->AsInteger() == 1)
        {
            Editeaza(p);
            p->FieldByName("IMPLICIT")->SetAsInteger(0);
            p->Post();
            return;
        }
        {
            TBlocare b(InRecalculare);
            Editeaza(p);
            p->FieldByName("IMPLICIT")->SetAsInteger(1);
            // The default row is the base of the percentages, so it cannot keep one itself.
            p->FieldByName("PROCENT")->Clear();
            p->Post();
        }
        AnuleazaImplicite();
        // The base has to be stored before AplicaProcente runs, because PUDinImplicit multiplies
        // these two members and does not read the default row.
        PUDefaultLei = p->FieldByName("LEI")->AsFloat();
        PUDefaultValuta = p->FieldByName("VALUTA")->AsFloat();
        AplicaProcente(nullptr);
    }
    else if (c == "ROTUNJIRE")
    {
        Editeaza(p);
        // Steps through 0 to 8 and back: 7 gives 8, and 8 gives (8 + 1) % 9 = 0. A 0 makes
        // PUDinImplicit use the object's rounding.
        p->FieldByName("ROTUNJIRE")->SetAsInteger((p->FieldByName("ROTUNJIRE")->AsInteger() + 1) % 9);
        p->Post();
    }
}

// Reacts to a change of one field in the current price row. A null Field, or a change made by the
// card under the guard, is ignored.
void TFrmArticol::DSPretMDataChange(TField *Field)
{
    TDataSet *p = PretM();
    if (!Field || InRecalculare || !p || !p->Active())
        return;
    const String c = UpperCase(Field->FieldName());
    const bool implicit = p->FieldByName("IMPLICIT")->AsInteger() == 1;
    if (c == "CODCATPRET" && implicit)
        ArticoleDB->LastCatPretI = Field->AsLargeInt();
    else if (c == "LEI" || c == "VALUTA")
    {
        TBlocare b(InRecalculare);
        // a nominal price in a currency gives its lei price at today's rate (a rate of 0 leaves it)
        if (c == "VALUTA" && Tip(p) < 3 && p->FieldByName("MONEDA")->AsLargeInt() > 0 && PretLeiAutomat)
        {
            // For example, 20 in a currency with a rate of 4.9 gives 98 lei before rounding. The
            // guard above keeps this write to LEI from being handled as a change typed by the
            // user.
            const double curs = GetCursMoneda(int32_t(p->FieldByName("MONEDA")->AsLargeInt()),
                                              int32_t(Constanta("BancaCursPUV")), FormatDateTime("dd.mm.yyyy", Date()));
            if (curs != 0)
                p->FieldByName("LEI")->SetAsFloat(RoundPret(Field->AsFloat() * curs, RotunjireObiect()));
        }
        // Read after the conversion above, so a new currency price on the default row passes its
        // fresh lei price on to the percentage rows as well.
        if (implicit)
        {
            PUDefaultLei = p->FieldByName("LEI")->AsFloat();
            PUDefaultValuta = p->FieldByName("VALUTA")->AsFloat();
            AplicaProcente(nullptr);
        }
    }
    else if (c == "MONEDA")
    {
        const bool fara = Field->AsLargeInt() == 0;
        // Without a currency there can be no currency price, so the old one is cleared, under the
        // guard, and the column is locked below.
        if (fara && !p->FieldByName("VALUTA")->IsNull())
        {
            TBlocare b(InRecalculare);
            p->FieldByName("VALUTA")->Clear();
        }
        ColoanaReadOnly(GPretM, "VALUTA", fara || Tip(p) > 2);
    }
    else if (c == "PROCENT" && !implicit)
    {
        TListaPretAmb lista;
        // The base is read again from the rows, since the default may have changed since it was
        // last stored. The list receives the default row's packing prices, which PUDinImplicit may
        // offer to carry over.
        InitPreturiImplicite(&lista);
        // Without the guard, writing VALUTA in PUDinImplicit could convert it at today's rate and
        // replace the LEI just worked out from the percentage.
        TBlocare b(InRecalculare);
        PUDinImplicit(p, &lista);
    }
}

// Sets which price columns the user may edit, from the kind, currency and default mark of the
// current row. It has to run again whenever one of these changes without a move to another row.
void TFrmArticol::DSPretMRecordChanged()
{
    TDataSet *p = PretM();
    if (!p || !p->Active() || p->IsEmpty())
        return;
    const int tip = Tip(p);
    ColoanaReadOnly(GPretM, "LEI", tip == 6 || tip == 7);
    ColoanaReadOnly(GPretM, "VALUTA", tip > 2 || p->FieldByName("MONEDA")->AsLargeInt() == 0);
    ColoanaReadOnly(GPretM, "MONEDA", tip != 1 && tip != 2 && tip != 11);
    // a percentage needs a nominal default beside it
    bool nominal = false;
    if (p->FieldByName("IMPLICIT")->AsInteger() != 1 && (tip == 1 || tip == 2))
    {
        const int64_t curent = p->FieldByName("CODPRETM")->AsLargeInt();
        auto k = Randuri(p);
        for (k->First(); !k->Eof() && !nominal; k->Next())
            nominal = k->FieldByName("CODPRETM")->AsLargeInt() != curent && k->FieldByName("IMPLICIT")->AsInteger() == 1 &&
                      (Tip(k.get()) == 1 || Tip(k.get()) == 2);
    }
    ColoanaReadOnly(GPretM, "PROCENT", !nominal);
}

// Fills the base of the percentages from the default row, and the packing list too when one is
// passed.
void TFrmArticol::InitPreturiImplicite(TListaPretAmb *Lista)
{
    PUDefaultLei = PUDefaultValuta = 0;
    TDataSet *p = PretM();
    auto k = Randuri(p);
    int n = 0;
    int64_t cod = 0;
    for (k->First(); !k->Eof(); k->Next())
        if (k->FieldByName("IMPLICIT")->AsInteger() == 1)
        {
            ++n;
            cod = k->FieldByName("CODPRETM")->AsLargeInt();
            PUDefaultLei = k->FieldByName("LEI")->AsFloat();
            PUDefaultValuta = k->FieldByName("VALUTA")->AsFloat();
        }
    // A base exists just when exactly one row is marked as default. With none or several, both
    // amounts go back to 0 and the list is not filled.
    if (n != 1)
    {
        PUDefaultLei = PUDefaultValuta = 0;
        return;
    }
    if (Lista)
        GetListaPretAmb(cod, *Lista);
}

void TFrmArticol::GetListaPretAmb(int64_t CodPretM, TListaPretAmb &Lista)
{
    TDataSet *a = ArticoleDB ? ArticoleDB->PRETMAMB : nullptr;
    if (!a || !a->Active())
        return;
    TMemTable k(nullptr);
    k.CloneCursor(*a, true);
    k.SetCachedUpdates(true);
    // The rows are searched through an unfiltered clone and kept by CODAMB as text. If a packing
    // appears twice, the later row replaces the earlier one.
    for (k.First(); !k.Eof(); k.Next())
        if (k.FieldByName("CODPRETM")->AsLargeInt() == CodPretM)
            Lista[IntToStr(k.FieldByName("CODAMB")->AsLargeInt())] = {k.FieldByName("LEI")->AsFloat(),
                                                                       k.FieldByName("VALUTA")->AsFloat()};
}

void TFrmArticol::SetListaPretAmb(int64_t CodPretM, const TListaPretAmb &Lista, double Proc)
{
    TDataSet *a = ArticoleDB ? ArticoleDB->PRETMAMB : nullptr;
    if (!a || !a->Active())
        return;
    // The keys are collected first and the clone is closed before the table itself is edited, so
    // the edits cannot disturb the scan.
    std::vector<int64_t> chei;
    {
        TMemTable k(nullptr);
        k.CloneCursor(*a, true);
        k.SetCachedUpdates(true);
        for (k.First(); !k.Eof(); k.Next())
            if (k.FieldByName("CODPRETM")->AsLargeInt() == CodPretM)
                chei.push_back(k.Fields(0)->AsLargeInt());
    }
    const String cheie = a->Fields(0)->FieldName();
    for (int64_t c : chei)
    {
        if (!a->Locate(cheie, Variant(static_cast<long long>(c))))
            continue;
        auto it = Lista.find(IntToStr(a->FieldByName("CODAMB")->AsLargeInt()));
        // A packing for which the default row has no price keeps the price it had.
        if (it == Lista.end())
            continue;
        a->Edit();
        // Proc is a factor, not a percentage: with 0.8, a default packing price of 50 becomes 40.
        a->FieldByName("LEI")->SetAsFloat(it->second.first * Proc);
        a->FieldByName("VALUTA")->SetAsFloat(it->second.second * Proc);
        a->Post();
    }
}

// Works out the prices of one row from the stored base and leaves the row in edit, so the caller
// or the user has to post it. A percentage of 0 or null changes nothing.
void TFrmArticol::PUDinImplicit(TDataSet *aPretM, const TListaPretAmb *Lista)
{
    const double proc = aPretM->FieldByName("PROCENT")->AsFloat();
    if (proc == 0)
        return;
    const int rot = aPretM->FieldByName("ROTUNJIRE")->AsInteger();
    // The row's own rounding counts from 1 to 8; other values fall back to the object's.
    const int r = rot >= 1 && rot <= 8 ? rot : RotunjireObiect();
    const double p = proc / 100;
    Editeaza(aPretM);
    // With PROCENT 80 the factor is 0.8, so a default of 50 lei gives 40 before rounding.
    aPretM->FieldByName("LEI")->SetAsFloat(RoundPret(PUDefaultLei * p, r));
    aPretM->FieldByName("VALUTA")->SetAsFloat(RoundPret(PUDefaultValuta * p, r));
    // The question appears just when there are packing prices to carry over. AplicaProcente passes
    // null, so a recalculation of many rows does not stop to ask.
    if (Lista && !Lista->empty() &&
        qlvdata::ShowMessage("Aplic modificarea si la preturile pe UM ambalare ?", "Confirmare",
                             qlvdata::TMsgDlgKind::Confirmation) == mrYes)
        SetListaPretAmb(aPretM->FieldByName("CODPRETM")->AsLargeInt(), *Lista, p);
}

void TFrmArticol::AplicaProcente(TDataSet *)
{
    TDataSet *p = PretM();
    if (!p || !p->Active() || p->IsEmpty())
        return;
    const int64_t curent = p->FieldByName("CODPRETM")->AsLargeInt();
    TBlocare b(InRecalculare);
    // through a clone of the rows: the row being edited stays as it is
    auto k = Randuri(p);
    // The current row is skipped, as it is the one whose change started this, and so are rows
    // without a percentage. The caller must have stored the base beforehand.
    for (k->First(); !k->Eof(); k->Next())
        if (k->FieldByName("CODPRETM")->AsLargeInt() != curent && k->FieldByName("PROCENT")->AsFloat() != 0)
        {
            k->Edit();
            PUDinImplicit(k.get(), nullptr);
            k->Post();
        }
}

// Refuses a subunit already present among the visible detail rows. Exceptie is the key, taken from
// the first column, of the row being changed; 0 means that no row is left out.
bool TFrmArticol::SelectieValidaSubunit(TDataSet *Detaliu, int64_t CodSubunit, int64_t Exceptie)
{
    if (CodSubunit == 0)
        return false;
    TMemTable k(nullptr);
    k.CloneCursor(*Detaliu, true);
    k.SetCachedUpdates(true);
    k.SetFilter(Detaliu->Filter());
    k.SetFiltered(Detaliu->Filtered());
    const String cheie = Detaliu->Fields(0)->FieldName();
    for (k.First(); !k.Eof(); k.Next())
        if (k.FieldByName("CODSUBUNIT")->AsLargeInt() == CodSubunit &&
            (Exceptie == 0 || k.FieldByName(cheie)->AsLargeInt() != Exceptie))
        {
            qlvdata::ShowMessage("Ai mai selectat aceasta subunitate !", "Eroare", qlvdata::TMsgDlgKind::Error);
            return false;
        }
    return true;
}

bool TFrmArticol::OnChooseCli(TDataSet *Partener)
{
    TDataSet *c = ArticoleDB->NARTCLI;
    const int64_t cod = Partener->FieldByName("CODPART")->AsLargeInt();
    // Codes of 0 or below skip the search for duplicates and are written as they are.
    if (cod > 0)
    {
        // With multiple selection each partner gets a new row, so there is no current row to leave
        // out of the search.
        const int64_t curent = flgSelMultiCli || c->IsEmpty() ? 0 : c->Fields(0)->AsLargeInt();
        TMemTable k(nullptr);
        k.CloneCursor(*c, true);
        k.SetCachedUpdates(true);
        k.SetFilter(c->Filter());
        k.SetFiltered(c->Filtered());
        for (k.First(); !k.Eof(); k.Next())
            if (k.FieldByName("CODOBIECT")->AsLargeInt() == ArticoleDB->ObiectCurent &&
                k.FieldByName("CODPART")->AsLargeInt() == cod && (curent == 0 || k.Fields(0)->AsLargeInt() != curent))
            {
                qlvdata::ShowMessage("Ai mai selectat aceast partener la acest obiect !", "Eroare",
                                     qlvdata::TMsgDlgKind::Error);
                return false;
            }
    }
    if (flgSelMultiCli)
    {
        c->Append();
        // An appended row must be tied to the current object by hand, because the duplicate check
        // above looks for this code.
        c->FieldByName("CODOBIECT")->SetAsLargeInt(ArticoleDB->ObiectCurent);
    }
    else
        Editeaza(c);
    c->FieldByName("CODPART")->SetAsLargeInt(cod);
    if (TField *d = c->FindField("DEN_PART"))
        if (TField *s = Partener->FindField("DEN_PART"))
            d->SetAsString(s->AsString());
    c->Post();
    return true;
}
