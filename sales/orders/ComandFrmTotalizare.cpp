// Equal articles of an order merged into one line each: the lines of one article, unit, markup, discount and
// delivery date sum their quantities and values and average their prices by the accepted quantity. Lines with
// reservations, settlements or a recipe stay where they are; the merged lines come after them.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <memory>
#include <set>

using comandfrm::Cod;
using comandfrm::Real;

void TFrmComenzi::otallizarearticolepecomanda1Click(TObject *Sender)
{
    if (AccesDenied("TOTALIZART"))
        return;
    if (auto *i = dynamic_cast<TMenuItem *>(Sender))
        ComandaMeniu(i);
    DoTotalizareArticole();
}

namespace
{
// Both null or both equal.
bool Egale(TField *a, TField *b)
{
    if (a->IsNull() || b->IsNull())
        return a->IsNull() && b->IsNull();
    if (a->DataType() == ftDate || a->DataType() == ftDateTime || a->DataType() == ftTimeStamp)
        return a->AsDateTime() == b->AsDateTime();
    return a->AsFloat() == b->AsFloat();
}

const char *const CheieTotal[] = {"CodObiect", "UMSec", "AdDim", "ProcDisc", "Termen"};

// The row of the work table with the line's key (false, cursor anywhere, when none).
bool GasesteCheie(TDataSet *Total, TDataSet *Linie)
{
    for (Total->First(); !Total->Eof(); Total->Next())
    {
        bool ok = true;
        for (const char *c : CheieTotal)
            if (!Egale(Total->FieldByName(c), Linie->FieldByName(c)))
            {
                ok = false;
                break;
            }
        if (ok)
            return true;
    }
    return false;
}

// Every column by position except those the new line numbers itself.
void CopiazaLinie(TDataSet *Sursa, TDataSet *Dest, bool Toate)
{
    for (int i = 0; i < Sursa->FieldCount() && i < Dest->FieldCount(); ++i)
    {
        const String n = UpperCase(Dest->Fields(i)->FieldName());
        if (!Toate && (n == "AUTONUMBERING" || n == "INDEXLOCAL"))
            continue;
        if (Dest->Fields(i)->ReadOnly())
            continue;
        // a column's own reaction may have posted the row
        intrarifrm::Edit(Dest);
        Dest->Fields(i)->SetValue(Sursa->Fields(i)->Value());
    }
}
} // namespace

void TFrmComenzi::DoTotalizareArticole()
{
    TComandDB *m = Modul();
    TDataSet *l = Linii();
    if (!m || !l || !l->Active())
        return;
    intrarifrm::Post(l);
    const int32_t t = TipDoc();
    auto total = std::make_unique<TQlvDBMemTable>(nullptr);
    total->CopyFieldDefs(*l);
    total->CreateDataSet();
    // the lines as they were, to put back should the merge stop half-way
    auto originale = std::make_unique<TQlvDBMemTable>(nullptr);
    originale->CopyFieldDefs(*l);
    originale->CreateDataSet();

    auto CanDoTotalizare = [&]() -> bool
    {
        const int64_t linie = Cod(l, "CodComanda1");
        auto Rezervari = [&]
        {
            TDataSet *livr1 = m->Livr1;
            if (!livr1 || !livr1->Active())
                return false;
            TMemTable c(nullptr);
            c.CloneCursor(*livr1, true);
            for (c.First(); !c.Eof(); c.Next())
                if (Cod(&c, "CodIes1") == linie)
                    return true;
            return false;
        };
        auto Linkuri = [&]
        {
            switch (t)
            {
            case 8:
                return LinieComandaIntrareStinsa(linie);
            case 18:
                return LinieComandaIesireStinsa(linie);
            case 43:
                return LinieComandaGestStinsa(linie);
            case 53:
                return LinieComandaInternaStinsa(linie);
            default:
                return false;
            }
        };
        auto RetetaAsociata = [&] { return Real(l, "Consum") > 0; };
        return !Rezervari() && !Linkuri() && !RetetaAsociata();
    };

    auto DoTotalizare = [&]
    {
        const double c = Real(l, "CantComandat"), a = Real(l, "CantAcceptat"), p = Real(l, "PU"),
                     o = Real(l, "PretOrig");
        if (GasesteCheie(total.get(), l))
        {
            const double A = Real(total.get(), "CantAcceptat"), pu = Real(total.get(), "PU"),
                         po = Real(total.get(), "PretOrig");
            total->Edit();
            total->FieldByName("CantComandat")->SetAsFloat(Real(total.get(), "CantComandat") + c);
            total->FieldByName("CantAcceptat")->SetAsFloat(A + a);
            total->FieldByName("Valoare")->SetAsFloat(Real(total.get(), "Valoare") + a * p);
            if (A + a != 0)
            {
                total->FieldByName("PU")->SetAsFloat((A * pu + a * p) / (A + a));
                total->FieldByName("PretOrig")->SetAsFloat((A * po + a * o) / (A + a));
            }
        }
        else
        {
            total->Append();
            MoveRecord(l, total.get());
            total->FieldByName("AdDim")->SetValue(l->FieldByName("AdDim")->Value());
            total->FieldByName("ProcDisc")->SetValue(l->FieldByName("ProcDisc")->Value());
        }
        total->Post();
    };

    // the lines' controls are off while lines are walked and deleted; the grid stays hidden until the end
    struct TGarda
    {
        TDataSet *L;
        bool &Totalizare;
        bool Oprite = true;
        TGarda(TDataSet *l, bool &tot) : L(l), Totalizare(tot)
        {
            L->DisableControls();
            Totalizare = true;
        }
        void Elibereaza()
        {
            if (Oprite)
                L->EnableControls();
            Oprite = false;
        }
        ~TGarda()
        {
            Totalizare = false;
            Elibereaza();
            if (L->Active())
                L->First();
        }
    } garda(l, m->Totalizare);
    comandfrm::TFaraGrila grila(LArtDoc);

    // 1: the merge is made in the work table first; the order is not touched yet
    std::set<int64_t> deSters;
    for (l->First(); !l->Eof(); l->Next())
    {
        if (!CanDoTotalizare())
            continue;
        DoTotalizare();
        originale->Append();
        MoveRecord(l, originale.get());
        originale->Post();
        deSters.insert(Cod(l, "CodComanda1"));
    }
    if (deSters.empty())
        return;

    std::set<int64_t> adaugate;
    auto sterge = [&]
    {
        // the header's totals and margin lose the line's share with it, as when the user deletes it
        CalcAdaosPretMinim_Old();
        ScadeCotaLinie();
        OldValMin = 0;
        OldValAdaos = 0;
        if (DocArtObj)
            DocArtObj->DeleteRecord(true);
        else
            l->Delete();
    };
    // a row appended as a new line: copied with the line reactions off and no value of its own, then the reactions
    // of its accepted quantity give it its value and add it to the header as a typed line would
    auto adauga = [&](TDataSet *Sursa, bool Toate)
    {
        l->Append();
        {
            struct TFaraReactii
            {
                bool &f;
                bool v;
                ~TFaraReactii() { f = v; }
            } fara{fSkipFromPost, fSkipFromPost};
            fSkipFromPost = true;
            CopiazaLinie(Sursa, l, Toate);
            intrarifrm::Edit(l);
            for (const char *c : {"Valoare", "TVA", "ValDiscount"})
                if (TField *f = l->FindField(c))
                    f->SetAsFloat(0);
        }
        if (DocArtObj)
            DocArtObj->DetailRecordChange();
        OldValMin = 0;
        OldValAdaos = 0;
        DsComand1DataChange(DsComand1, l->FieldByName("CantAcceptat"));
        intrarifrm::Post(l);
    };
    try
    {
        // 2
        for (l->First(); !l->Eof();)
            if (deSters.count(Cod(l, "CodComanda1")))
                sterge();
            else
                l->Next();
        // 3: the reactions of the new lines reach the header
        garda.Elibereaza();
        for (total->First(); !total->Eof(); total->Next())
        {
            adauga(total.get(), false);
            adaugate.insert(Cod(l, "CodComanda1"));
            if (DupaLinieTotalizata)
                DupaLinieTotalizata(l);
        }
    }
    catch (...)
    {
        // the lines go back as they were: the merged ones out, the original ones in
        if (l->State() == dsInsert || l->State() == dsEdit)
            l->Cancel();
        for (l->First(); !l->Eof();)
            if (adaugate.count(Cod(l, "CodComanda1")))
            {
                adaugate.erase(Cod(l, "CodComanda1"));
                sterge();
            }
            else
                l->Next();
        std::set<int64_t> ramase;
        for (l->First(); !l->Eof(); l->Next())
            ramase.insert(Cod(l, "CodComanda1"));
        garda.Elibereaza();
        for (originale->First(); !originale->Eof(); originale->Next())
            if (!ramase.count(Cod(originale.get(), "CodComanda1")))
                adauga(originale.get(), true);
        throw;
    }
}
