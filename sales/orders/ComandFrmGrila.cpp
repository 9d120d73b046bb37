// Which columns of the order lines grid may be typed into, decided again for every current line, and the
// purchase-price columns of the reservations grid hidden from users without the right to see them.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"

#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <functional>

using iesirifrm::In;

namespace
{
// A null or closed dataset, a missing field and a null value all read as 0, so the rules below can
// name a field that the current line does not carry and simply see their condition fail.
double Valoare(TDataSet *d, const char *Camp)
{
    TField *f = d && d->Active() ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
// Gives an empty string for a closed dataset or a missing field, so comparing the result with "S"
// is then just false.
String TextCamp(TDataSet *d, const char *Camp)
{
    TField *f = d && d->Active() ? d->FindField(Camp) : nullptr;
    return f ? f->AsString() : String();
}
} // namespace

// The numbered steps run from general to specific and each overwrites what earlier ones set on the
// same column, so their order is part of the rules: moving a step changes which columns can be
// typed into. With the module, header or lines not open it returns early and the columns keep
// their previous state.
void TFrmComenzi::SetGridSettings()
{
    TComandDB *m = Modul();
    TDataSet *h = Antet(), *l = Linii();
    if (!m || !h || !h->Active() || !l || !l->Active())
        return;
    const int32_t t = TipDoc();
    const bool dl = m->DispozitieLivrare();
    const bool verificat = dl && HI("Verificat") == 1, facturabil = dl && HI("Facturabil") == 1;
    const bool supplying = Supplying();
    TDBGridColumns *cols = LArtDoc->Columns();
    auto ro = [this](const char *n, bool v) { ColoanaReadOnly(n, v); };
    // Column 0 is left out on purpose of the loop's start at 1 and keeps its state. A column that
    // Pastrat accepts is skipped, not opened, so it also keeps the state it had before the call.
    // Names reach Pastrat in upper case, so the names it compares with must be upper case too.
    auto toate = [cols](bool ReadOnly, std::function<bool(const String &)> Pastrat = {})
    {
        for (int i = 1; i < cols->Count(); ++i)
        {
            TColumn *c = cols->Items(i);
            if (Pastrat && Pastrat(UpperCase(c->FieldName())))
                continue;
            c->SetReadOnly(ReadOnly);
        }
    };
    // 1
    toate(supplying, [t](const String &f) { return (t == 8 && f == "TERMEN") || (t == 18 && f == "PU"); });
    // 2
    for (const char *n : {"PUMin", "ValAdaos", "ProcAdaos", "ProcAdaos1", "Selectie", "Valoare", "RestAcceptat",
                          "Utilaj", "PretPromo"})
        ro(n, true);
    ro("Consum", !In(t, {43, 44}));
    // 3
    if (t == 8)
        if (TQlvDBColumn *c = Col("Valoare"))
        {
            // Step 2 has just closed Valoare for all document types; type 8 opens it again here
            // and sets its lookup button, which is why this block must come after that loop.
            c->SetQlvButtonStyle(cbsLookupOnly);
            c->SetReadOnly(false);
        }
    // 4
    if (supplying)
        for (const char *n : {"CantAcceptat", "AcceptUM1", "Obs", "DenObiect", "CuLansare", "PU", "Termen"})
            ro(n, false);
    else
    {
        for (const char *n : {"D1", "D2", "D3"})
            ro(n, true);
        // The value comes from the current line, so within one order PU can be open on one line
        // and closed on the next.
        const bool consum2 = HI("TipDoc") == 53 && Valoare(l, "Consum") == 2;
        ro("CantAcceptat", consum2);
        ro("PU", consum2);
        ro("AcceptUM1", t != 8);
        for (const char *n : {"CodExtern", "CodIntern", "CodVamal", "Partener"})
            ro(n, true);
    }
    // 5
    const int64_t sursa = int64_t(Valoare(l, "TipSursa"));
    // Set only when a type 18 line with source 50 has its price locked; step 13 then leaves PU
    // alone.
    bool sariPretCheck = false;
    if (t == 18 && PretOfertaReadOnly && sursa == 50)
    {
        ro("PU", true);
        sariPretCheck = true;
    }
    else if (t == 8 && PretOfertaFReadOnly && sursa == 51)
        ro("PU", true);
    // 6
    ro("DenUM1", true);
    // 7
    if (t == 53)
    {
        // Once something of the line is launched (Lansari above 0), ordered quantity, accepted
        // quantity and unit close together. A launched amount of 0 or a missing field leaves them
        // to the other conditions.
        const double lans = Valoare(l, "Lansari");
        const int64_t linie = int64_t(Valoare(l, "CodComanda1"));
        TDataSet *link = m->CmdLink;
        bool areLink = false;
        int64_t linieLegata = 0;
        // The link table may be absent or closed; then areLink stays false and DenObiect and
        // Consum are opened. Locate moves the link table's own cursor, and the linked line is read
        // from the record it stops on, so it must be read before anything else moves that cursor.
        if (link && link->Active() && link->FindField("CodComanda1"))
        {
            areLink = link->Locate("CodComanda1", Variant(static_cast<long long>(linie)));
            if (areLink && link->FindField("CodLinieComanda"))
                linieLegata = link->FieldByName("CodLinieComanda")->AsLargeInt();
        }
        ro("CantComandat", lans > 0);
        ro("CantAcceptat", lans > 0 || m->ComandaReparatii());
        ro("DenObiect", areLink);
        ro("DenUM", lans > 0);
        // A linked line closes Consum only if its source line is in a definitive scenario or the
        // constant ModifConsComProd is 1.
        ro("Consum", areLink && (Comanda1InScenariuDef(linieLegata) || Constanta("ModifConsComProd") == 1));
    }
    // 8
    if (t == 18)
    {
        // Above 0 it locks article, unit, Consum and CuLansare, while both quantities stay open in
        // this step. At 0, CuLansare depends on UtilizareProdP: with the constant at 1 the column
        // opens just for lines whose ProdusPropriu is not 0.
        const double c = Valoare(l, "CmdCliLans");
        ro("CantComandat", false);
        ro("CantAcceptat", false);
        ro("DenObiect", c > 0 || StrictCmdOferta);
        ro("DenUM", c > 0);
        ro("Consum", c > 0);
        if (c > 0)
            ro("CuLansare", true);
        else if (Constanta("UtilizareProdP") == 1)
            ro("CuLansare", Valoare(l, "ProdusPropriu") == 0);
        else
            ro("CuLansare", false);
    }
    // 9
    if (t == 8)
        ro("DenObiect", StrictCmdFOferta);
    // 10: Stand-in: production/ProdCompDB (ComandaDinLansari): lines of orders opened from production launches
    // 11
    if (t == 18 && Valoare(l, "CmdIntLans") > 0)
    {
        // Has to follow step 8, which may have opened both columns when CmdCliLans is 0.
        ro("Consum", true);
        ro("CuLansare", true);
    }
    // 12
    if (In(t, {65, 66, 88}))
        for (const char *n : {"DenObiect", "CantAcceptat", "PU"})
            ro(n, true);
    // 13
    if (!sariPretCheck && ColoanaEditabila("PU"))
    {
        // A price of 0 stays open so that it can be filled in. With CheckPretReadOnly a price
        // locks once the accepted quantity is partly consumed: accepted 10 and rest 10 differ by 0
        // and PU stays open, accepted 10 and rest 6 differ by 4 and PU closes. The 1e-9 margin
        // absorbs floating point noise.
        const double pu = Valoare(l, "PU");
        if (pu != 0 && PretReadOnly)
            ro("PU", true);
        else if (pu != 0 && CheckPretReadOnly)
            ro("PU", std::abs(Valoare(l, "RestAcceptat") - Valoare(l, "CantAcceptat")) > 1e-9);
    }
    // 14: Stand-in: orders module (DinProgramF): lines of orders opened from the production programme
    // 15
    if (dl)
    {
        // With Facturabil off this opens all columns after the first, whatever the earlier steps
        // decided; that is why Valoare and RestAcceptat are closed again right after it.
        toate(facturabil);
        if (!facturabil && verificat)
            ro("CantComandat", true);
        ro("Valoare", true);
        ro("RestAcceptat", true);
    }
    // 16
    const bool promo = Valoare(l, "Promotie") == 1;
    for (const char *n : {"AdDim", "ProcDisc", "PUReal"})
        if (ColoanaEditabila(n) && (promo || DiscountReadOnly))
            ro(n, true);
    // 17
    ro("GestAct", !(TextCamp(l, "TipLinie") == "S" || In(t, {8, 18, 44})));
    // 18
    if (t == 8 && CmdDinNecesar)
        for (int i = 0; i < cols->Count(); ++i)
        {
            // Unlike toate, this loop starts at column 0. Columns of another class and Termen are
            // left as they are.
            auto *c = dynamic_cast<TQlvDBColumn *>(cols->Items(i));
            if (!c || UpperCase(c->FieldName()) == "TERMEN")
                continue;
            c->SetReadOnly(true);
            // Nothing in this method sets the title handler again, so it stays cleared for the
            // columns even when a later line is evaluated.
            c->OnTitleButtonClick = nullptr;
        }
    // 19
    ro("InfoMF", !(t == 8 && Valoare(l, "EsteImbMF") == 1 && EsteImbunatatireMF(int64_t(Valoare(l, "ContServ")))));
    // 20
    if (t == 18 && HI("StadiuWMS") == 4 && ColoanaEditabila("CantAcceptat"))
        ro("CantAcceptat", true);
    // 21
    if (t == 44 && supplying)
        ro("CantComandat", AccesGranted("NOCANTCMDSUB"));
    // 22
    if (t == 44 && HI("Subunitatea") == GetSubunitateDoc(-1, true) && Valoare(l, "CuLansare") == 1)
        toate(true);
    // 23
    if (t == 44 && supplying && Constanta("CmdDeLaSubModif") != 1)
        ro("DenObiect", true);
}

void TFrmComenzi::CheckColumnLivrTotHidden(TQlvDBColumn *Column, bool &isHidden)
{
    // Starts from visible, so columns not named below, and a null or unnamed column, are shown.
    isHidden = false;
    if (!Column || Column->FieldName().isEmpty())
        return;
    const String f = UpperCase(Column->FieldName());
    // PretAchiz is hidden unconditionally here, while PretInreg depends on DifPret in the current
    // LivrTot record. No module, a closed table or a missing DifPret reads as 0 and hides it.
    if (f == "PRETACHIZ")
        isHidden = true;
    else if (f == "PRETINREG")
        isHidden = Valoare(Modul() ? Modul()->LivrTot : nullptr, "DifPret") == 0;
}
