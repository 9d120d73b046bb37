// The tranches a collection of an internal transfer repays on a credit account in a currency: each obligation
// row of the line names at most one tranche, with its rate and text; a tranche beyond the free row gets its own
// obligation, general record and link copied from the line's first ones.
#include "accounting/treasury/TrezorFrm.h"

#include "documents/obligations/CObligPIF.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "nomenclatures/DBNBankCont.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Forms.h"

#include <vector>

namespace
{
// Lets the user choose credit tranches for the current line in a picker and carries the choice
// back into the obligation, general and settlement tables. The entry point checks the line and
// positions the three tables on its first obligation. Copies of those records are kept as
// templates, the picker's list is corrected for what the unsaved document holds, and after
// confirmation each list row is reconciled with the line's obligations. The list itself carries
// the state between these steps: PRELUAT is the amount taken and CODSTINGATOR the obligation
// already bound to the tranche.
int64_t CodL(TDataSet *d, int f) { return d->Fields(f)->AsLargeInt(); }
double ValL(TDataSet *d, int f) { return d->Fields(f)->AsFloat(); }
std::vector<Variant> Copie(TDataSet *d)
{
    // Values are stored by field position, so a copy only suits a table with the same column
    // order.
    std::vector<Variant> r;
    for (int i = 0; i < d->FieldCount(); ++i)
        r.push_back(d->Fields(i)->AsVariant());
    return r;
}
// every column but the key (position 0) of the copy
void PuneCopia(TDataSet *d, const std::vector<Variant> &Copie)
{
    // Starting at 1 leaves a newly appended record its own key. The double bound guards against a
    // copy shorter than the table.
    for (int i = 1; i < d->FieldCount() && i < int(Copie.size()); ++i)
        d->Fields(i)->SetAsVariant(Copie[i]);
}
// Enters edit mode only when the record is not already being edited or inserted, so pending
// changes are kept.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
} // namespace

// Does nothing unless the form is editable, the document is on a credit account with a currency,
// and the current line is a collection with transaction object 3. The checks also leave the
// obligation and general tables on the line's first records, which LinkTranse relies on.
void TFrmTrezor::GridObligColumns7TitleButtonClick(TObject *)
{
    TTrezorDB *m = Modul();
    if (!m || !Editare())
        return;
    TDataSet *h = m->TrezorTable, *l = m->Trezor1;
    if (CodL(h, fTREZOR_Credit) != 1 || l->IsEmpty() || CodL(l, fTREZOR1_TipTranz) != 1 ||
        CodL(l, fTREZOR1_ObiectTranz) != 3 || CodL(h, fTREZOR_CodMoneda) < 1)
        return;
    SetFilterToOblig();
    TDataSet *o = m->OBLIGPIF;
    o->First();
    if (o->IsEmpty() || !m->General->Locate("CodGeneral", CodL(o, fOBLIGPIF_CodGeneral), {}))
        return;
    TMemTable *s = m->Stingere->Clone();
    // The link is searched without a filter, so it is found whichever obligation the form
    // currently shows.
    s->SetFiltered(false);
    if (!s->Locate("CodStingatorPIF", CodL(o, fOBLIGPIF_CodObligPIF), {}))
        return;
    LinkTranse(s);
}

// Expects OBLIGPIF, General and Legatura to stand on the same obligation, because their current
// records become the templates. Cancelling the picker leaves the document's rows unchanged, as
// until then only the picker's own list has been edited.
void TFrmTrezor::LinkTranse(TDataSet *Legatura)
{
    TTrezorDB *m = Modul();
    TDataSet *h = m->TrezorTable, *l = m->Trezor1, *o = m->OBLIGPIF;
    TQlvDBModule::AllocModule(DBNBankCont, &TDBNBankCont::Make, m->SQLConnection());
    // Releases the module on every way out, including the early returns and an exception from the
    // picker.
    struct Elibereaza
    {
        ~Elibereaza()
        {
            if (DBNBankCont)
                TQlvDBModule::ReleaseModule(DBNBankCont);
        }
    } elibereaza;
    DBNBankCont->CodBankaCreditata = int32_t(CodL(o, fOBLIGPIF_CodPart));
    DBNBankCont->CodTransaCurenta = CodL(o, fOBLIGPIF_CodTransa);
    DBNBankCont->CodBankaCreditoare = int32_t(CodL(h, fTREZOR_CodBanca));
    DBNBankCont->DataRefCredit = l->Fields(fTREZOR1_DataDoc)->AsDateTime();
    // Taken before the reconciliation moves cursors and changes the first obligation, so new rows
    // start from its original content.
    const TCopiiTranse copii{Copie(o), Copie(m->General), Copie(Legatura), ValL(o, fOBLIGPIF_Curs)};
    TEObligPIF picker(nullptr, tOblTranseCredite, ValL(l, fTREZOR1_ValDoc), TipDoc(), 0, 0, MonedaDoc(), 0,
                      l->Fields(fTREZOR1_DataDoc)->AsDateTime(), 0, 270, false);
    TDataSet *v = picker.ViewObligPIF;
    if (!v->Active() || v->IsEmpty())
        return;
    // Must run before the dialog opens, so that the user chooses from corrected amounts and sees
    // what this line already takes.
    ScadeTranseStinse(v);
    if (picker.ShowModal() != 1)
        return;
    ChecklegaturiTranse(v, copii);
}

// Corrects the list in three steps. A tranche listed with 1000, of which this document held 200
// when loaded, goes to 1200; if another line now takes 150, it shows 1050. The current line's own
// share is not deducted but entered in PRELUAT, so it can still be changed. Amounts are converted
// by the obligation's rate over the line's rate: 100 at 4.5 on a line at 5 counts as 90.
void TFrmTrezor::ScadeTranseStinse(TDataSet *V)
{
    TTrezorDB *m = Modul();
    const int64_t linie = CodL(m->Trezor1, fTREZOR1_CodTrezor1);
    // REST and RAMAS move together by the same amount. A tranche that is not in the list is passed
    // over.
    auto ajusteaza = [V](int64_t Transa, double Delta, bool Rotunjeste)
    {
        if (!V->Locate("CODOBLIGPIF", Transa, {}))
            return;
        V->Edit();
        for (const char *c : {"REST", "RAMAS"})
        {
            const double x = V->FieldByName(c)->AsFloat() + Delta;
            V->FieldByName(c)->SetAsBCD(TBcd::FromDouble(Rotunjeste ? QlvRound(x, 5) : x));
        }
        V->Post();
    };
    // Looks the rate up on an unfiltered clone, so the form stays on its current line. A missing
    // line or a zero rate gives 1, which keeps the division valid.
    auto cursLinie = [](TDataSet *Linii, int64_t Cod)
    {
        TMemTable *c = static_cast<TQlvDBDetailTable *>(Linii)->Clone();
        c->SetFiltered(false);
        const double curs = c->Locate("CodTrezor1", Cod, {}) ? c->Fields(fTREZOR1_Curs)->AsFloat() : 0;
        return curs == 0 ? 1.0 : curs;
    };
    // what the document held when loaded goes back to its tranches
    {
        TMemTable *oi = m->ObligPIFInitial->Clone();
        oi->SetFiltered(false);
        for (oi->First(); !oi->Eof(); oi->Next())
        {
            const int64_t transa = CodL(oi, fOBLIGPIF_CodTransa);
            if (transa == 0)
                continue;
            // The rate comes from the lines as loaded, not from the current ones, so a rate edited
            // since then does not distort the amount given back.
            TMemTable *li = m->Trezor1Initial->Clone();
            li->SetFiltered(false);
            if (!li->Locate("CodTrezor1", CodL(oi, fOBLIGPIF_CodTrezor1), {}))
                continue;
            const double cl = li->Fields(fTREZOR1_Curs)->AsFloat() == 0 ? 1 : li->Fields(fTREZOR1_Curs)->AsFloat();
            ajusteaza(transa, ValoareObligPIF(oi) * ValL(oi, fOBLIGPIF_Curs) / cl, false);
        }
    }
    TMemTable *oc = m->OBLIGPIF->Clone();
    oc->SetFiltered(false);
    // what the other lines take now is taken off
    for (oc->First(); !oc->Eof(); oc->Next())
    {
        const int64_t transa = CodL(oc, fOBLIGPIF_CodTransa);
        // The current line is left out here because the last pass shows its share separately.
        if (transa == 0 || CodL(oc, fOBLIGPIF_CodTrezor1) == linie)
            continue;
        ajusteaza(transa,
                  -ValoareObligPIF(oc) * ValL(oc, fOBLIGPIF_Curs) / cursLinie(m->Trezor1, CodL(oc, fOBLIGPIF_CodTrezor1)),
                  true);
    }
    // the line's own rows show as taken
    const double cl = ValL(m->Trezor1, fTREZOR1_Curs) == 0 ? 1 : ValL(m->Trezor1, fTREZOR1_Curs);
    for (oc->First(); !oc->Eof(); oc->Next())
    {
        const int64_t transa = CodL(oc, fOBLIGPIF_CodTransa);
        if (transa == 0 || CodL(oc, fOBLIGPIF_CodTrezor1) != linie || !V->Locate("CODOBLIGPIF", transa, {}))
            continue;
        V->Edit();
        // Marks the tranche as already bound, which ChecklegaturiTranse later uses to tell a
        // changed link from a new one.
        V->FieldByName("CODSTINGATOR")->SetAsLargeInt(CodL(oc, fOBLIGPIF_CodObligPIF));
        V->FieldByName("PRELUAT")->SetAsBCD(
            TBcd::FromDouble(V->FieldByName("PRELUAT")->AsFloat() + ValoareObligPIF(oc) * ValL(oc, fOBLIGPIF_Curs) / cl));
        V->Post();
    }
}

// Decides by two values per tranche. An amount with a bound obligation updates that obligation; an
// amount without one takes a free row of the line or creates a new set of records; a bound
// obligation without an amount loses its tranche. Tranches with neither are ignored. Any value
// left over on the line is handled after the loop.
void TFrmTrezor::ChecklegaturiTranse(TDataSet *V, const TCopiiTranse &Copii)
{
    TTrezorDB *m = Modul();
    TDataSet *l = m->Trezor1;
    const int64_t linie = CodL(l, fTREZOR1_CodTrezor1);
    const double cursLinie = ValL(l, fTREZOR1_Curs) == 0 ? 1 : ValL(l, fTREZOR1_Curs);
    // A zero rate counts as 1, since this value is a divisor below.
    const double cursOblig = Copii.Curs == 0 ? 1 : Copii.Curs;
    // Unfiltered clones are used because the rows wanted may lie outside the form's filter.
    // Searches on them must therefore compare the line code themselves.
    TMemTable *o = m->OBLIGPIF->Clone();
    o->SetFiltered(false);
    TMemTable *s = m->Stingere->Clone();
    s->SetFiltered(false);
    // The earlier value is remembered and restored on both exits, so a caller that had already set
    // the flag keeps it.
    const bool eraSkip = SkipChanges;
    SkipChanges = true;
    // The order follows the keys: the general record is posted first because the obligation stores
    // its code, and the link comes last because it stores the obligation's code. Each template is
    // applied before the specific fields, which would otherwise be overwritten with the first
    // record's values.
    auto creeaza = [&](int64_t Transa, double Valoare, double CursTransa, const String &Info)
    {
        TDataSet *g = m->General;
        g->Append();
        PuneCopia(g, Copii.General);
        g->Post();
        o->Append();
        PuneCopia(o, Copii.Oblig);
        o->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(CodL(g, fGENERAL_CodGeneral));
        o->Fields(fOBLIGPIF_CodTransa)->SetAsLargeInt(Transa);
        o->Fields(fOBLIGPIF_CursTransa)->SetAsFloat(CursTransa);
        o->Fields(fOBLIGPIF_InfoTransa)->SetAsString(Info);
        o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(Valoare);
        o->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(Valoare);
        o->Post();
        s->Append();
        PuneCopia(s, Copii.Legatura);
        s->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(CodL(o, fOBLIGPIF_CodObligPIF));
        s->Fields(fSTINGERE_Valoare)->SetAsFloat(Valoare);
        s->Post();
    };
    try
    {
        for (V->First(); !V->Eof(); V->Next())
        {
            const int64_t transa = V->FieldByName("CODOBLIGPIF")->AsLargeInt();
            const int64_t stingator = V->FieldByName("CODSTINGATOR")->AsLargeInt();
            const double preluat = V->FieldByName("PRELUAT")->AsFloat();
            // Turns the taken amount back into the obligation's currency, the reverse of the
            // conversion used to fill the list: 90 at line rate 5 and obligation rate 4.5 gives
            // 100.
            const double valoare = preluat * cursLinie / cursOblig;
            const double cursTransa = V->FieldByName("CURS")->AsFloat();
            const String info = V->FieldByName("DOC")->AsString() + V->FieldByName("NRDOC")->AsString() + "/" +
                                V->FieldByName("DATADOC")->AsString();
            if (preluat != 0 && stingator != 0)
            {
                // an existing link settles what was taken
                if (s->Locate("CodStingatorPIF", stingator, {}) && ValL(s, fSTINGERE_Valoare) != preluat)
                {
                    s->Edit();
                    s->Fields(fSTINGERE_Valoare)->SetAsFloat(preluat);
                    s->Post();
                }
                if (o->Locate("CodObligPIF", stingator, {}) && ValL(o, fOBLIGPIF_Valoare) != preluat)
                {
                    o->Edit();
                    o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(valoare);
                    o->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(valoare);
                    o->Fields(fOBLIGPIF_Curs)->SetAsFloat(Copii.Curs);
                    if (m->General->Locate("CodGeneral", CodL(o, fOBLIGPIF_CodGeneral), {}))
                    {
                        Editeaza(m->General);
                        m->General->Fields(fGENERAL_Curs)->SetAsFloat(Copii.Curs);
                        m->General->Post();
                    }
                    o->Post();
                }
                continue;
            }
            if (preluat != 0)
            {
                bool liber = false;
                // The break leaves the cursor on the free row, and the code below edits that row
                // without searching again.
                for (o->First(); !o->Eof() && !liber; o->Next())
                    if (CodL(o, fOBLIGPIF_CodTrezor1) == linie && CodL(o, fOBLIGPIF_CodTransa) == 0)
                    {
                        liber = true;
                        break;
                    }
                if (!liber)
                {
                    // With no free row left, the tranche gets its own general record, obligation
                    // and link. The first free row is used up by the first new tranche, so later
                    // ones usually end here.
                    creeaza(transa, valoare, cursTransa, info);
                    continue;
                }
                if (s->Locate("CodStingatorPIF", CodL(o, fOBLIGPIF_CodObligPIF), {}) &&
                    ValL(s, fSTINGERE_Valoare) != preluat)
                {
                    s->Edit();
                    s->Fields(fSTINGERE_Valoare)->SetAsFloat(valoare);
                    s->Post();
                }
                o->Edit();
                // From here on the row no longer counts as free, so the next tranche in the list
                // cannot take it as well.
                o->Fields(fOBLIGPIF_CodTransa)->SetAsLargeInt(transa);
                o->Fields(fOBLIGPIF_CursTransa)->SetAsFloat(cursTransa);
                o->Fields(fOBLIGPIF_InfoTransa)->SetAsString(info);
                if (ValL(o, fOBLIGPIF_Valoare) != valoare)
                {
                    o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(valoare);
                    o->Fields(fOBLIGPIF_ValoareAfisata)->SetAsFloat(valoare);
                }
                o->Post();
                continue;
            }
            if (stingator != 0)
            {
                // the row keeps its value, general record and link; only the tranche goes
                for (o->First(); !o->Eof(); o->Next())
                    if (CodL(o, fOBLIGPIF_CodTrezor1) == linie && CodL(o, fOBLIGPIF_CodObligPIF) == stingator &&
                        CodL(o, fOBLIGPIF_CodTransa) == transa)
                    {
                        o->Edit();
                        o->Fields(fOBLIGPIF_CodTransa)->SetAsLargeInt(0);
                        o->Fields(fOBLIGPIF_CursTransa)->SetAsFloat(0);
                        o->Fields(fOBLIGPIF_InfoTransa)->SetAsString(String());
                        o->Post();
                    }
            }
        }
        // what no tranche took stays on a row of its own
        double total = 0;
        // Summed after all changes, and it includes rows that have just lost their tranche, since
        // they keep their value and still cover part of the line.
        for (o->First(); !o->Eof(); o->Next())
            if (CodL(o, fOBLIGPIF_CodTrezor1) == linie)
                total += ValL(o, fOBLIGPIF_Valoare);
        // A line of 1000 with obligations of 600 and 300 gets one more row of 100 without a
        // tranche. Rounding to four decimals keeps conversion residue from creating a row, and a
        // zero or negative remainder adds nothing.
        const double rest = QlvRound(ValL(l, fTREZOR1_ValDoc) - total, 4);
        if (rest > 0)
            creeaza(0, rest, 0, String());
    }
    catch (...)
    {
        // The flag and the form's filter are restored before the exception goes on, so the form
        // does not stay with its change handling switched off.
        SkipChanges = eraSkip;
        SetFilterToOblig();
        throw;
    }
    SkipChanges = eraSkip;
    SetFilterToOblig();
}
