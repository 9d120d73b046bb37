/*
 * Serves a requested quantity from stock rows. The owner sets the article, unit and type first,
 * because MakeManStoc builds its query from them, or points ManStoc at its own set;
 * DoScoateDinStoc then walks that set. Quantities taken are posted back into the set, so a later
 * call on it finds only what is left.
 */
#include "import/LivrariAutomate.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "import/ManStocSql.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

TLivrariAutomate::TLivrariAutomate(TQlvSQLConnection *aConnection, TKConst *aKConst)
    : FConnection(NVLConnection(aConnection)), FKConst(aKConst)
{
}

TLivrariAutomate::~TLivrariAutomate() = default;

void TLivrariAutomate::MakeManStoc()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(FConnection);
    q.SetSQLText(GetSqlManStoc(this, -1, false, false, false, nullptr));
    q.Open();
    FStocPropriu = std::make_unique<TMemTable>(nullptr);
    // The walk edits this in-memory copy, not the query; calling MakeManStoc again replaces it and
    // forgets what was taken.
    FStocPropriu->CopyDataSet(q, true);
    // articles kept by expiry date go by their term unless the firm puts the purchase date first
    bool dupaTermen = false;
    if (!FStocPropriu->IsEmpty())
    {
        FStocPropriu->First();
        TField *tg = FStocPropriu->FindField("AreTG");
        TKConst *k = NVLKConst(FKConst);
        // The first row can speak for all, since the query is limited to one article. A
        // "TGPrioritar" of 2 keeps purchase date order.
        dupaTermen = tg && tg->AsInteger() != 0 && !(k && k->GetConstObj("TGPrioritar", true)->AsInteger() == 2);
    }
    FStocPropriu->SetIndexFieldNames(dupaTermen ? "CodObiect;TG" : "CodObiect;DataAchiz");
    ManStoc = FStocPropriu.get();
}

void TLivrariAutomate::DoScoateDinStoc(double Cant, int32_t TipSerie, TStrings *Serii, int32_t, int32_t)
{
    double rest = Cant;
    if (ManStoc && Cant > 0)
    {
        TDataSet *s = ManStoc;
        TField *mg = s->FindField("MG");
        // the walk starts from the newest purchase under method 2
        bool inapoi = false;
        auto alRangului = [&]() {
            return s->FieldByName("CodObiect")->AsLargeInt() == CodObiect &&
                   (CodGest < 1 || s->FieldByName("Gest")->AsLargeInt() == CodGest) &&
                   (CodIoArt < 1 || s->FieldByName("CodIoArt")->AsInteger() == CodIoArt);
        };
        auto accepta = [&]() {
            bool ok = true;
            if (OnCheckConditieSuplimentara)
                OnCheckConditieSuplimentara(s, ok);
            return ok;
        };
        // the stock query gives the free quantity as "Stoc"; a caller's own set may keep it in "Rest"
        TField *disp = s->FindField("Stoc");
        if (!disp)
            disp = s->FieldByName("Rest");
        // The direction must be known before the walk, so a first pass looks for any matching row
        // with method 2. Without an "MG" field the walk goes forward.
        for (s->First(); !s->Eof(); s->Next())
            if (alRangului() && mg && mg->AsInteger() == 2)
                inapoi = true;
        if (inapoi)
            s->Last();
        else
            s->First();
        // The tolerance keeps a rounding remainder of the subtractions from drawing on one more
        // row; the final verdict uses the same limit.
        while (rest > 0.00001 && !(inapoi ? s->Bof() : s->Eof()))
        {
            if (alRangului() && accepta())
            {
                const double disponibil = disp->AsFloat();
                const double luat = std::min(disponibil, rest);
                // For 10 wanted and rows of 4, 0 and 8, it takes 4, passes over the empty row and
                // takes 6, leaving 2 there. A negative row is passed over too.
                if (luat > 0)
                {
                    s->Edit();
                    disp->SetAsFloat(disponibil - luat);
                    s->Post();
                    rest -= luat;
                    // Called after the post, so the handler sees the row already reduced; it must
                    // leave the cursor there, as the walk steps on from it.
                    if (OnMakeLivrari)
                        OnMakeLivrari(s, luat, 0);
                }
            }
            if (inapoi)
                s->Prior();
            else
                s->Next();
        }
    }
    // With no stock set the whole request stays unresolved; a request of zero or less counts as
    // complete.
    RestNerezolvat = rest;
    CompletRezolvat = rest <= 0.00001;
    if (UseLogFile && !CompletRezolvat)
        Log.push_back("Articolul " + IntToStr(CodObiect) + ": lipsa in stoc " + FloatToStr(rest));
}
