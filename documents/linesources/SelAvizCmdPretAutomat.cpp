// The automatic unit prices of a production hand-over's taken rows: the product's value over an integral
// hand-over, the order's value spread over the products by their specific quantities, or the internal order's
// price.
#include "documents/linesources/SelAvizCmd.h"
#include "documents/linesources/SelAvizCmdSql.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Strings.h"
#include "production/data/NProdCompDB.h"
#include "production/costing/ProdPret.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/rtl/DateTime.h"

#include <functional>
#include <map>
#include <memory>

namespace
{
// Shows the text in a modal error box with a single OK button and an empty title. It only informs:
// whether to go on with the next row or to stop is left to the caller.
void Eroare(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// A missing field and a null one both read as 0, so callers can name columns that only some source
// views have. The price rules therefore can't tell "no such column" from "zero".
double Nr(TDataSet *d, const char *c)
{
    TField *f = d->FindField(c);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The 64-bit counterpart of Nr for codes. Going through a double would lose digits in codes above
// 2^53, so keys are read here and quantities there.
int64_t Cod(TDataSet *d, const char *c)
{
    TField *f = d->FindField(c);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// The value of an order line's product (mode 0, or 1 as the disaggregation asks it).
double ValoareProdus(int64_t CodComanda1, int Mod)
{
    // Parameter 0 is the function's result, 1 the order line and 2 the mode. A null result becomes
    // 0, so a line without a value ends up with price 0 rather than raising an error.
    TQlvDBStoredProc p(nullptr);
    p.SetSqlConnection(Qlv32_MainSQLConnection);
    p.SetProcName("PKG_PRODCOMP.GET_VALORE_PRODUS");
    p.Params()[1].SetAsFloat(double(CodComanda1));
    p.Params()[2].SetAsFloat(Mod);
    p.ExecProc();
    return p.Params()[0].IsNull() ? 0 : p.Params()[0].AsFloat();
}

void ScriePret(TDataSet *v, double Pret)
{
    // Edits and posts the current row in one go, so a walk can move on without a pending edit. It
    // must not be called on a view with no current row.
    TryToEdit(v);
    v->FieldByName("PRET")->SetAsFloat(Pret);
    TryToPost(v);
}

// The taken quantity of the current row in its specific unit, rounded to that unit's decimals.
double CantSpecifica(TDataSet *v)
{
    const double preluat = Nr(v, "Preluat");
    if (preluat == 0)
        return 0;
    // The factor stays 1 when there is no constants object or the object's article can't be found.
    // Otherwise it is the product of the article's three dimension parities, for instance 2 * 3 *
    // 1 = 6.
    double par = 1;
    if (KConst)
    {
        const int64_t art = GetArtOfObject(Cod(v, "CodObiect"), KConst);
        if (art != 0 && KConst->SetRecordNart(art))
        {
            TMemTable *a = KConst->GetNArt();
            par = Nr(a, "ParitateD1") * Nr(a, "ParitateD2") * Nr(a, "ParitateD3");
        }
    }
    const double s = GetSpecificCantUM1(0, 0, false, false, int(Nr(v, "RelatieUM1")), Nr(v, "Mat_D1"),
                                        Nr(v, "Mat_D2"), Nr(v, "Mat_D3"), preluat, par);
    // Both passes of BPretDezagregClick call this function, so the total and the individual shares
    // are built from the same rounded quantities and stay consistent with each other.
    return QlvRoundZecimale(s, Cod(v, "CodUM1"), true, KConst);
}
} // namespace

void TESelAvizCmd::PretAutomat(TQlvGlassButton *Buton)
{
    // Maps the pressed button to its pricing rule. Two pairs share a handler: BPretCmd and
    // BPrelCantar behave alike, while BPretNirStoc1 and BPretCoef differ inside theirs, which is
    // why the button is passed on. A null or unlisted button changes nothing.
    if (!Buton)
        return;
    if (Buton == BPret)
        BPretClick();
    else if (Buton == BPretDezagreg)
        BPretDezagregClick();
    else if (Buton == BPretCmd || Buton == BPrelCantar)
        BPretCmdClick();
    else if (Buton == BPretNirStoc1 || Buton == BPretCoef)
        BPretNirStoc1Click(Buton);
    else if (Buton == BPretManNet)
        BPretManNetClick();
    else if (Buton == BPretMatMan)
        BPretMatManClick();
}

void TESelAvizCmd::BPretClick()
{
    // Prices each fully handed-over product row on its own: a line value of 500 over 20 taken
    // pieces gives 25. Rows of another line type, residues and rows with nothing taken keep the
    // price they have.
    TDataSet *v = ViewNesosite;
    v->DisableControls();
    try
    {
        for (v->Last(); !v->Bof(); v->Prior())
        {
            if (ProdPret::TipCodLinieStinsa(Cod(v, "CodLinieStinsa")) != 0)
                continue;
            const double preluat = Nr(v, "Preluat");
            // The value belongs to the whole order line, so dividing it by a part would inflate
            // the price: 1000 for 10 pieces is 100 each, but over 4 taken pieces it would show
            // 250. The row is reported and skipped, and the walk continues with the others.
            if (preluat != 0 && Nr(v, "Rest") != 0)
            {
                Eroare("Comanda trebuie predata integral.");
                continue;
            }
            if (preluat == 0 || Cod(v, "Reziduu") == 1)
                continue;
            ScriePret(v, ValoareProdus(Cod(v, "CodComanda1"), 0) / preluat);
        }
    }
    catch (...)
    {
        // DisableControls needs its matching EnableControls on every way out, otherwise the grid
        // would stay frozen after an error. The exception itself still goes to the caller.
        v->EnableControls();
        throw;
    }
    v->EnableControls();
}

void TESelAvizCmd::BPretDezagregClick()
{
    // Works in two passes: the first checks the rows and adds up their specific quantities, the
    // second writes prices. Nothing is written until every row has passed, so a refusal leaves all
    // prices as they were.
    TDataSet *v = ViewNesosite;
    v->DisableControls();
    try
    {
        double rezidu = 0, total = 0;
        int64_t um1 = 0, comanda = 0;
        bool primul = true;
        for (v->Last(); !v->Bof(); v->Prior())
        {
            if (Cod(v, "Reziduu") == 1)
            {
                // Residues reduce the value to be spread, at the prices they already carry, so
                // they have to be priced before this runs. With an order value of 1000 and 5
                // residue units at 20, 900 is left for the products.
                rezidu -= Nr(v, "Preluat") * Nr(v, "PRET");
                continue;
            }
            // The first product row met, which is the last one of the view, sets the unit and
            // order line that all the other product rows must match. Quantities in different units
            // could not be added, and the value is asked for one order line only.
            if (primul)
            {
                um1 = Cod(v, "CodUM1");
                comanda = Cod(v, "CodComanda1");
                primul = false;
            }
            String mesaj;
            if (Nr(v, "Rest") != 0)
                mesaj = "Comanda trebuie predata integral.";
            else if (Cod(v, "CodUM1") != um1)
                mesaj = "Toate articolele trebuie sa aiba##aceeasi unitate specifica.#";
            else if (Cod(v, "CodComanda1") != comanda)
                mesaj = "Selecteaza o singura comanda interna";
            if (!mesaj.isEmpty())
            {
                v->EnableControls();
                Eroare(mesaj);
                return;
            }
            total += CantSpecifica(v);
        }
        // Guards the division below. The sum can be zero when nothing was taken, or when the
        // quantities round to zero in the specific unit.
        if (total == 0)
        {
            v->EnableControls();
            Eroare("Total predat in unitate specifica e ZERO!#");
            return;
        }
        // Continuing the example, 900 over a total of 30 specific units is 30 per unit. A row of 4
        // pieces that make 10 specific units then gets 30 * 10 / 4 = 75 per piece, rounded to two
        // decimals.
        const double pePeUnitate = (ValoareProdus(comanda, 1) + rezidu) / total;
        for (v->Last(); !v->Bof(); v->Prior())
            if (Cod(v, "Reziduu") != 1 && Nr(v, "Preluat") != 0)
                ScriePret(v, QlvRound(pePeUnitate * CantSpecifica(v) / Nr(v, "Preluat"), 2));
    }
    catch (...)
    {
        v->EnableControls();
        throw;
    }
    v->EnableControls();
}

void TESelAvizCmd::BPretCmdClick()
{
    // Copies PUCORELAT over the price of every row in the view, taken or not. A null or missing
    // PUCORELAT writes 0.
    TDataSet *v = ViewNesosite;
    v->DisableControls();
    try
    {
        for (v->First(); !v->Eof(); v->Next())
            ScriePret(v, Nr(v, "PUCORELAT"));
    }
    catch (...)
    {
        v->EnableControls();
        throw;
    }
    v->EnableControls();
}

namespace
{
// The Cant of the link of Link whose CodLinieComanda is Linie (and, when CuIntrare, whose CodIntr1 is above 0);
// false when there is none.
bool CantLegatura(TDataSet *Link, int64_t Linie, bool CuIntrare, double &Cant)
{
    // On false, Cant is left as the caller set it. Only the first matching link counts; quantities
    // of further links with the same line are not added.
    if (!Link || !Link->Active())
        return false;
    TField *linie = Link->FindField("CodLinieComanda"), *intr = Link->FindField("CodIntr1"),
           *cant = Link->FindField("Cant");
    if (!linie || !cant || (CuIntrare && !intr))
        return false;
    // the caller's current link stays current
    const int rand = Link->RecNo();
    bool gasit = false;
    for (Link->First(); !Link->Eof() && !gasit; Link->Next())
        if (linie->AsLargeInt() == Linie && (!CuIntrare || intr->AsLargeInt() > 0))
        {
            Cant = cant->AsFloat();
            gasit = true;
        }
    if (rand > 0)
        Link->SetRecNo(rand);
    return gasit;
}

// The residues taken now per order line, over every row of the view whatever the grid's filter.
std::map<int64_t, double> ReziduuriPreluate(TDataSet *v)
{
    // The filter is lifted because a residue hidden in the grid still counts toward its order
    // line. Two residue rows of 3 and 2 for the same CodComanda1 give 5. The walk leaves the view
    // on another row, so callers must position it again afterwards.
    std::map<int64_t, double> r;
    const bool filtrat = v->Filtered();
    v->SetFiltered(false);
    for (v->First(); !v->Eof(); v->Next())
        if (Nr(v, "Preluat") != 0 && ProdPret::TipCodLinieStinsa(Cod(v, "CodLinieStinsa")) == 2)
            r[Cod(v, "CodComanda1")] += Nr(v, "Preluat");
    v->SetFiltered(filtrat);
    return r;
}

// A taken hand-over row as the production-cost rules see it.
struct TRandPredare
{
    int64_t Linie, Comanda1, Reteta;
    int32_t TipReteta, TipLinie;
    // the quantity handed over now, and the residues taken now for the row's order line
    double Acum, Reziduuri;
};

// Walks the taken rows from the first, each priced by Pret.
void PreturiDinConsum(TESelAvizCmd &E, const std::function<double(const TRandPredare &)> &Pret)
{
    // The residue totals are collected before the pricing walk because both move the same cursor.
    // Rows with nothing taken keep their price, while a taken row for which Pret has no rule gets
    // the 0 it returns.
    TDataSet *v = E.ViewNesosite;
    const selaviz::TInghetat inghetat(v);
    const std::map<int64_t, double> reziduuri = ReziduuriPreluate(v);
    for (v->First(); !v->Eof(); v->Next())
    {
        const double preluat = Nr(v, "Preluat");
        if (preluat == 0)
            continue;
        TRandPredare r{Cod(v, "CodLinieStinsa"), Cod(v, "CodComanda1"), Cod(v, "CODPRODCOMP"), 0, 0, preluat, 0};
        r.TipReteta = ProdPret::TipReteta(r.Linie);
        r.TipLinie = ProdPret::TipCodLinieStinsa(r.Linie);
        double inDocument = 0;
        // Takes off what a link with CodIntr1 above 0 already holds for this line, so that only
        // the new part counts as handed over now: 10 taken with 4 in the link leaves 6.
        if (CantLegatura(E.DocLink, r.Linie, true, inDocument))
            r.Acum -= inDocument;
        if (auto it = reziduuri.find(r.Comanda1); it != reziduuri.end())
            r.Reziduuri = it->second;
        ScriePret(v, Pret(r));
    }
}
} // namespace

void TESelAvizCmd::BPretNirStoc1Click(TQlvGlassButton *Buton)
{
    // Both buttons price from consumption, and BPretCoef also asks for the coefficient. The
    // constant ConsConfPredari = 1 changes BPretCoef alone, switching it to the total-consumption
    // rule, where residues get 0.
    const bool coef = Buton == BPretCoef;
    const bool consTot = coef && KConst && KConst->GetConstObj("ConsConfPredari") &&
                         KConst->GetConstObj("ConsConfPredari")->AsInteger() == 1;
    const String data = FormatDateTime("dd.mm.yyyy", DataRef);
    PreturiDinConsum(*this,
                     [&](const TRandPredare &r)
                     {
                         if (consTot)
                             return r.TipReteta == 1 && r.TipLinie == 0
                                        ? ProdPret::GetPretProdRealConsTot(r.Linie, r.Comanda1, r.Reteta, r.Acum, data)
                                        : 0.0;
                         // A product row passes 0 for the residues; only a residue row passes the
                         // sum gathered for its order line. Any other mix of recipe type and line
                         // type is priced 0.
                         if (r.TipReteta == 1 && r.TipLinie == 0)
                             return ProdPret::GetPretProductieReal(r.Linie, r.Comanda1, r.Reteta, r.Acum, 0, data, coef);
                         if (r.TipReteta == 2 && r.TipLinie == 2)
                             return ProdPret::GetPretProductieReal(r.Linie, r.Comanda1, r.Reteta, r.Acum, r.Reziduuri,
                                                                   data, coef);
                         return 0.0;
                     });
}

void TESelAvizCmd::BPretManNetClick()
{
    const String data = FormatDateTime("dd.mm.yyyy", DataRef);
    PreturiDinConsum(*this,
                     [&](const TRandPredare &r)
                     {
                         // Products are accepted here with any line type except 2, which is wider
                         // than the type 0 demanded by BPretNirStoc1Click.
                         const bool produs = r.TipReteta == 1 && r.TipLinie != 2,
                                    reziduu = r.TipReteta == 2 && r.TipLinie == 2;
                         return produs || reziduu ? ProdPret::GetPretProductieManNet(r.Linie, r.Comanda1, r.Reteta,
                                                                                     r.Acum, reziduu ? r.Reziduuri : 0,
                                                                                     data)
                                                  : 0.0;
                     });
}

void TESelAvizCmd::BPretMatManClick()
{
    // Unit price is the material and labour value so far over the quantity so far. Unlike the
    // consumption rules above, this walk writes to every row, so rows with nothing taken or of
    // another line type are set to 0.
    TDataSet *v = ViewNesosite;
    const selaviz::TInghetat inghetat(v);
    for (v->First(); !v->Eof(); v->Next())
    {
        double pret = 0;
        const double preluat = Nr(v, "Preluat");
        const int64_t linie = Cod(v, "CodLinieStinsa"), cmd = Cod(v, "CodComanda1");
        if (preluat > 0 && ProdPret::TipCodLinieStinsa(linie) == 0)
        {
            const double valoare =
                ProdPret::GetValBonConsum(cmd) + ProdPret::GetValManReal(cmd, FormatDateTime("dd.mm.yyyy", DataRef));
            double initial = 0;
            // The quantity in DocLinkInitial is taken out so that it does not count on top of
            // Preluat. With 8 handed over, 6 taken and 2 initial, q is 12, and a value of 1200
            // gives 100.
            const double q = ProdPret::GetCantPredatProdus(cmd) + preluat -
                             (CantLegatura(DocLinkInitial, linie, false, initial) ? initial : 0);
            if (q != 0)
                pret = valoare / q;
            TQlvDBSQLTable *t = nullptr;
            const bool gasita =
                NProdCompDB::GetInfoReteta(Cod(v, "CODPRODCOMP"), t, FormatDateTime("dd.mm.yyyy", DataRef));
            // The table comes back through a raw pointer and is owned here from now on, whether or
            // not the recipe was found, so it is freed on each turn of the loop.
            std::unique_ptr<TQlvDBSQLTable> reteta(t);
            if (gasita)
                pret = ProdPret::CuCoefIndirect(pret, t->FieldByName("CoefIndirecte")->AsFloat());
        }
        ScriePret(v, pret);
    }
}
