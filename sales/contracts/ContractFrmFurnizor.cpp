// The supplier documents' gathering from a contract: the lines turned into invoice-line records (one per line, or
// per article, warehouse and unit ratio when the contract pays in kind; the land-lease line as the rent service),
// the lines paid in kind, and the two taxes the firm withholds from the supplier loaded from the month's taxes.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "framework/data/QlvDBTables.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// The lines' clone cursor with its filter off (left off, as the gathering leaves it).
TMemTable *LiniiFaraFiltru(TDataSet *Contract1)
{
    TMemTable *c = static_cast<TQlvDBDetailTable *>(Contract1)->Clone();
    c->SetFiltered(false);
    return c;
}

// The lists keep bare object pointers, so the cast back is right only while nothing but TLinieRec
// is added to Contr1Coll and NaturaColl.
TLinieRec *Rec(TStringList *l, int i)
{
    return static_cast<TLinieRec *>(l->Objects(i));
}
} // namespace

// Deletes the records before dropping the list that points to them. A list not yet created is
// skipped, so a repeated call does no harm. LinieRec is cleared because it may point at a record
// just deleted.
void TFrmContract::EliberezaColectii()
{
    for (std::unique_ptr<TStringList> *l : {&Contr1Coll, &NaturaColl})
    {
        if (!*l)
            continue;
        for (int i = 0; i < (*l)->Count(); ++i)
            delete Rec(l->get(), i);
        l->reset();
    }
    LinieRec = nullptr;
}

// Fills slot Ind of the Tx arrays. The slot is reset first, so a failed check leaves rate 0 and
// excluded account -1, which reads as no tax. Ind must lie within the arrays, as nothing here
// checks it.
void TFrmContract::GetDateImpozit(bool DoIt, int32_t Ind, int64_t CodTaxa)
{
    TxProc[Ind] = TxValoare[Ind] = 0;
    TxObiect[Ind] = 0;
    TxCalcul[Ind] = TxRotValoare[Ind] = 0;
    TxContEx[Ind] = -1;
    if (!DoIt)
        return;
    TDataSet *t = TaxeLuna ? TaxeLuna() : nullptr;
    if (!t || !t->Active() || !t->Locate("CODTAXA", Variant(static_cast<long long>(CodTaxa))))
        return;
    // A missing column reads as 0, so without VALOARE, FACTURABIL or LACEAPLIC the tax is refused
    // by the next test.
    auto nr = [t](const char *c) { return t->FindField(c) ? t->FieldByName(c)->AsFloat() : 0.0; };
    if (nr("VALOARE") == 0 || nr("FACTURABIL") != 1 || nr("LACEAPLIC") != 6)
        return;
    // The rate is cut by the reduction percentage: VALOARE 10 with PROCDIMINUAREB 20 gives 10 * (1
    // - 0.2) = 8.
    TxProc[Ind] = nr("VALOARE") * (1 - nr("PROCDIMINUAREB") / 100);
    TxObiect[Ind] = int64_t(nr("CODSERVFACT"));
    TxCalcul[Ind] = int32_t(nr("LACEAPLIC"));
    TxContEx[Ind] = int64_t(nr("CODIOARTEXCL"));
    TxRotValoare[Ind] = int32_t(nr("ROTVALOARE"));
}

namespace
{
// Prices stay per unit here, unlike the values GetContr1 stores. The record belongs to NaturaColl
// until EliberezaColectii deletes it.
TLinieRec *NaturaDin(TDataSet *l)
{
    auto *r = new TLinieRec;
    r->CodObiect = l->Fields(lc::CodObiect)->AsLargeInt();
    r->Pret = l->Fields(lc::Pret)->AsFloat();
    r->PretStandard = l->Fields(40)->AsFloat();
    r->Cant = l->Fields(lc::Cant)->AsFloat();
    return r;
}
} // namespace

// Appends to whatever NaturaColl already holds, so a fresh gathering needs EliberezaColectii
// first. A rent contract tests just the line passed in; other contracts ignore the argument and
// walk the module's lines.
bool TFrmContract::GetPlataInNatura(TDataSet *aContract1)
{
    if (!NaturaColl)
        NaturaColl = std::make_unique<TStringList>();
    if (Modul()->Arenda())
    {
        if (!aContract1 || aContract1->Fields(lc::CodObiectSec)->AsLargeInt() == 0 || !::IntervalValid(aContract1))
            return false;
        NaturaColl->AddObject(aContract1->Fields(lc::CodContract1)->AsString(), NaturaDin(aContract1));
        return true;
    }
    bool are = false;
    TMemTable *c = LiniiFaraFiltru(Modul()->Contract1);
    for (c->First(); !c->Eof(); c->Next())
        if (c->Fields(lc::TipObiect)->AsLargeInt() == 5 && ::IntervalValid(c))
        {
            NaturaColl->AddObject(c->Fields(lc::CodContract1)->AsString(), NaturaDin(c));
            are = true;
        }
    return are;
}

bool TFrmContract::GetContr1(TDataSet *aContract1)
{
    if (!Contr1Coll)
        Contr1Coll = std::make_unique<TStringList>();
    // The underscores keep different codes apart: article 12 in warehouse 3 starts with 12_3,
    // article 1 in warehouse 23 with 1_23.
    auto cheieArticol = [](TDataSet *l)
    {
        return l->Fields(lc::CodObiect)->AsString() + "_" + l->Fields(lc::GestAct)->AsString() + "_" +
               l->Fields(lc::Paritate)->AsString();
    };
    if (Modul()->Arenda())
    {
        TDataSet *l = aContract1;
        if (!l || !::IntervalValid(l))
            return false;
        const String cheie = l->Fields(lc::CodObiectSec)->AsLargeInt() < 1 ? l->Fields(lc::CodContract1)->AsString()
                                                                           : cheieArticol(l);
        LinieRec = new TLinieRec;
        Contr1Coll->AddObject(cheie, LinieRec);
        LinieRec->CodContr1 = l->Fields(lc::CodContract1)->AsLargeInt();
        // The article is the rent service, not the one on the line; CodContr1 keeps the way back
        // to the contract line.
        LinieRec->CodObiect = Constanta("ArtArenda");
        LinieRec->GestAct = l->Fields(lc::GestAct)->AsLargeInt();
        LinieRec->Paritate = l->Fields(lc::Paritate)->AsFloat();
        LinieRec->Cant = l->Fields(lc::Cant)->AsFloat();
        // Pret holds the value of the line, not a unit price: quantity 2 at 150 is stored as 300.
        LinieRec->Pret = l->Fields(lc::Cant)->AsFloat() * l->Fields(lc::Pret)->AsFloat();
        LinieRec->PretStandard = l->Fields(lc::Cant)->AsFloat() * l->Fields(40)->AsFloat();
        return true;
    }
    TMemTable *c = LiniiFaraFiltru(Modul()->Contract1);
    for (c->First(); !c->Eof(); c->Next())
    {
        if (c->Fields(41)->AsLargeInt() == 1)
            continue;
        const int64_t tip = c->Fields(lc::TipObiect)->AsLargeInt();
        // FTipFact 0 takes lines of type 0; otherwise the line type must be FTipFact less 15, so
        // 17 takes type 2.
        if ((FTipFact != 0 || tip != 0) && FTipFact != tip + 15)
            continue;
        if (!::IntervalValid(c))
            continue;
        const String cheie = ISPlataInNatura ? cheieArticol(c) : c->Fields(lc::CodContract1)->AsString();
        const int i = Contr1Coll->IndexOf(cheie);
        if (i < 0)
        {
            LinieRec = new TLinieRec;
            LinieRec->CodObiect = c->Fields(lc::CodObiect)->AsLargeInt();
            LinieRec->GestAct = c->Fields(lc::GestAct)->AsLargeInt();
            LinieRec->Paritate = c->Fields(lc::Paritate)->AsFloat();
            Contr1Coll->AddObject(cheie, LinieRec);
        }
        else
            LinieRec = Rec(Contr1Coll.get(), i);
        const double cant = c->Fields(lc::Cant)->AsFloat();
        // Lines with the same key add up, so the sums need a new record to start from zero. With
        // field 28 at zero, 2 pieces at 10 and 3 at 20 end as Cant 5 and Pret 80.
        LinieRec->Cant += cant;
        LinieRec->Pret += cant * (c->Fields(lc::Pret)->AsFloat() + c->Fields(28)->AsFloat());
        LinieRec->PretStandard += cant * c->Fields(40)->AsFloat();
    }
    return Contr1Coll->Count() > 0;
}
