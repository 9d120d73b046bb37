// The offer window's discounts: the extra discount of the whole offer kept as a line of the discount article, that
// line following the other lines, the automatic discounts into the lines' column, the partner's discount on every
// line, and a line's percentage copied to the lines below it.
#include "sales/offers/OfertaFrm.h"

#include "sales/offers/NOfertaDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NUmDB.h"
#include "pricing/DiscUnit.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// An edit or insert already under way is left as it is, with its pending values.
void InEditare(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// A missing field reads as 0, so callers can ask for optional columns without checking.
double F(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsFloat() : 0;
}

// Opens the row for editing only if the field exists, and leaves the posting to the caller.
void Pune(TDataSet *d, const char *Camp, const Variant &v)
{
    if (TField *f = d->FindField(Camp))
    {
        InEditare(d);
        f->SetValue(v);
    }
}

// The discount line is written as quantity -1 at a positive price for a service, else 1 at the signed value.
void ScrieLinieDiscount(TDataSet *l, double V)
{
    // For V = -50 a service line gets quantity -1 and price 50, another line quantity 1 and price
    // -50. Quantity times price gives V in both cases.
    const double semn = l->FieldByName("TipLinie")->AsString() == "S" && V < 0 ? -1 : 1;
    Pune(l, "PU", Variant(semn * V));
    Pune(l, "CantMin", Variant(semn));
    Pune(l, "Valoare", Variant(V));
    l->Post();
}
} // namespace

// Adds up quantity times price with each line's own percentage applied. Discounts are negative: 10
// pieces at 5 with ProcDiscount -10 give 50 * 90 / 100 = 45. The discount article is left out,
// otherwise the extra discount would be calculated on itself.
double TFrmOferta::BazaDiscount() const
{
    double s = 0;
    TMemTable c(nullptr);
    c.CloneCursor(*Linii(), true);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("CodObiect")->AsLargeInt() != CodArtDisc)
            s += c.FieldByName("CantMin")->AsFloat() * c.FieldByName("PU")->AsFloat() *
                 (c.FieldByName("ProcDiscount")->AsFloat() + 100) / 100;
    return s;
}

void TFrmOferta::bDiscountClick()
{
    if (AccesDenied("EXTRADISCOUNTOFCLI"))
        return;
    if (CodArtDisc <= 0)
    {
        Eroare("Nu ai setat articolul de tip discount pe oferte !``");
        return;
    }
    TDataSet *l = Linii();
    double proc = F(Antet(), "ProcDisc"), V = 0;
    // The percentage is asked first, starting from the header's value. Refusing it leads to the
    // question for a fixed amount, and refusing that one too changes nothing.
    if (CereNumar("Discount", "proc(%)", proc, -9999, 9999))
    {
        // The sign is kept: a base of 1000 at -5 gives V = -50.
        V = BazaDiscount() * proc / 100;
        Scrie("ProcDisc", Variant(proc));
    }
    else
    {
        double suma = 0;
        if (!CereNumar("Discount", "valoare", suma, -9999999, 9999999))
            return;
        V = suma;
        // A zero percentage marks a fixed amount, which RecalculDiscLinie then leaves alone when
        // other lines change.
        Scrie("ProcDisc", Variant(0.0));
    }
    if (V == 0)
        return;
    // The pending line is posted before the flag goes up, so its own change is still reacted to.
    TryToPost(l);
    // the discount line's own writes are not line changes to react to
    SkipMasterChange = true;
    // Lowers the flag on every way out, exceptions included. Left raised, it would keep later line
    // changes from being handled.
    struct Coboara
    {
        bool &f;
        ~Coboara() { f = false; }
    } coboara{SkipMasterChange};
    // An existing discount line is reused, so pressing the button again replaces its value and
    // adds no second line.
    if (!l->Locate("CodObiect", Variant(CodArtDisc)))
    {
        l->Append();
        l->FieldByName("CodObiect")->SetAsLargeInt(CodArtDisc);
        l->FieldByName("Paritate")->SetAsFloat(1);
        // A starting value, kept when the article cannot be found and replaced below once its type
        // is known.
        l->FieldByName("TipLinie")->SetAsString("=");
        if (KConst && KConst->SetRecordNartObj(CodArtDisc))
        {
            TDataSet *o = KConst->GetNArtObj();
            const std::pair<const char *, const char *> campuri[] = {
                {"DenObiect", "Denumire"}, {"CodExtern", "CodExtern"}, {"CodIntern", "CodIntern"},
                {"CodVamal", "CodVamal"}, {"Producator", "Producator"}, {"ClasaArticol", "ClasaArticol"}};
            for (const auto &[linie, obiect] : campuri)
                if (o->FindField(obiect))
                    Pune(l, linie, o->FieldByName(obiect)->Value());
            // The VAT rate and the unit come from the article's monthly data, so they are filled
            // only if that record is found.
            if (KConst->SetInfoObiectLuna(CodArtDisc))
            {
                TDataSet *lu = KConst->GetNArtObjLuna();
                if (lu->FindField("Procent"))
                    Pune(l, "ProcTVA", lu->FieldByName("Procent")->Value());
                if (lu->FindField("UMSec"))
                {
                    const int64_t um = lu->FieldByName("UMSec")->AsLargeInt();
                    Pune(l, "UMSec", Variant(um));
                    String den;
                    double par = 1;
                    GetInfoUMSec(um, den, par);
                    Pune(l, "DenUM", Variant(den));
                }
            }
            if (KConst->SetRecordNart(o->FindField("CodArticol") ? o->FieldByName("CodArticol")->AsLargeInt() : 0))
                if (TField *t = KConst->GetNArt()->FindField("TipArticol"))
                    Pune(l, "TipLinie", Variant(String(t->AsString() == "1" ? "S" : "=")));
        }
        l->Post();
    }
    ScrieLinieDiscount(l, V);
}

// Brings the discount line and the document total up to date after another line has changed, then
// returns to that line in edit mode. It does nothing without a discount percentage or a discount
// line, or when the current line is the discount line itself.
void TFrmOferta::RecalculDiscLinie()
{
    TDataSet *l = Linii(), *h = Antet();
    if (CodArtDisc <= 0 || !l || !l->Active() || l->IsEmpty() ||
        l->FieldByName("CodObiect")->AsLargeInt() == CodArtDisc || F(h, "ProcDisc") == 0)
        return;
    {
        // The search runs on a separate cursor, so the user's line is neither moved nor posted
        // when there is no discount line.
        TMemTable c(nullptr);
        c.CloneCursor(*l, true);
        if (!c.Locate("CodObiect", Variant(CodArtDisc)))
            return;
    }
    // Posting first lets BazaDiscount, which reads through its own cursor, see the values just
    // typed.
    TryToPost(l);
    const double V = BazaDiscount() * F(h, "ProcDisc") / 100;
    const TBookmark b = l->GetBookmark();
    SkipMasterChange = true;
    try
    {
        l->Locate("CodObiect", Variant(CodArtDisc));
        // Must be read before the line is rewritten, since the total is corrected by the
        // difference.
        const double vechi = F(l, "Valoare");
        ScrieLinieDiscount(l, V);
        // A total of 1150 holding an old discount of -50 becomes 1150 + 50 - 60 = 1140 when the
        // new one is -60.
        const double valoare = F(h, "Valoare") - vechi + V;
        Scrie("Valoare", Variant(valoare));
        if (PValDoc)
            PValDoc->SetCaption(FormatFloat("0.00", valoare));
        if (DocArtObj)
        {
            DocArtObj->SetValTot(valoare);
            DocArtObj->SetValDoc(valoare);
        }
    }
    catch (...)
    {
        // A failure also puts back the current line, its edit state and the flag before the error
        // goes on.
        l->GotoBookmark(b);
        InEditare(l);
        SkipMasterChange = false;
        throw;
    }
    l->GotoBookmark(b);
    InEditare(l);
    SkipMasterChange = false;
}

void TFrmOferta::BDiscMajClick()
{
    TDataSet *l = Linii(), *h = Antet();
    TryToPost(l);
    if (!DiscObj)
        return;
    DiscObj->DePeComanda = true;
    // The partner chosen in the control goes before the one stored in the header.
    DiscObj->FCodPart = BPart ? BPart->KeyValue() : HI("Partener");
    DiscObj->FValoareFacturata = F(h, "Valoare");
    DiscObj->FDistantaClient = GetDistantaSediu(HI("CodLocatie"));
    DiscObj->FCodLocatie = HI("CodLocatie");
    DiscObj->FDataReferintaDoc = h->FieldByName("DataEnd")->AsDateTime();
    const int64_t tip = K("TipDiscAutomat");
    // Settings 0, 1 and 3 send the automatic discount to the discount column, any other value to
    // the AdDim column.
    DiscObj->ColoanaDisc = tip == 0 || tip == 1 || tip == 3 ? colDiscount : colAdDim;
    DiscObj->CalculDiscounturiAutomate(discColoana, false);
    // The new percentages change the base, so the extra discount has to be recalculated after
    // them.
    RecalculDiscLinie();
}

void TFrmOferta::BDiscPartClick()
{
    TDataSet *l = Linii();
    const String col = GetDenumire(HI("Partener"), "CodPart", "ColDiscount", "NPART");
    int64_t c = 2;
    // Text that is not a number counts as 2, whatever the failed conversion left in c.
    if (!TryStrToInt64(Trim(col), c))
        c = 2;
    // The partner's setting picks the column: 2 fills ProcDiscount, any other number ProcAdaos.
    const char *camp = c == 2 ? "ProcDiscount" : "ProcAdaos";
    const Variant v(F(Antet(), "DiscountPart"));
    TryToPost(l);
    for (l->Last(); !l->Bof() && !l->IsEmpty(); l->Prior())
    {
        Pune(l, camp, v);
        TryToPost(l);
        // Stops on the first line, which stays the current one.
        if (l->RecNo() <= 1)
            break;
    }
}

void TFrmOferta::CopiazaProcentul(const char *Camp, const String &Marire, const String &Diminuare,
                                  TQlvDBColumn *Coloana)
{
    TDataSet *h = Antet();
    if (h->State() != dsEdit && h->State() != dsInsert)
    {
        // only an offer being changed takes it: the navigator's Edit button is pointed at
        TPoint p = LArtDoc->ClientToScreen(TPoint(Coloana ? Coloana->Width() : 0, 0));
        ShowTimeMessage(5, Nav ? Nav->BtnEdit() : nullptr, p.X, p.Y, 140, 70, faceStopMark);
        return;
    }
    if (!DiscObj)
        return;
    // The column is passed by its field index, together with the two words naming an increase and
    // a decrease.
    DiscObj->Multiplica_AdDim(Linii()->FieldByName(Camp)->Index(), Marire, Diminuare);
    // Only a copied markup is followed by recalculating the total discount.
    if (String(Camp) == "ProcAdaos")
        DiscObj->CalculDiscountTotal();
}

void TFrmOferta::ProcAdaosTitleButtonClick()
{
    CopiazaProcentul("ProcAdaos", "marire", "diminuare", Col("ProcAdaos"));
}

// Shares the copying with the markup column but has its own words, since here the decrease is
// called a discount.
void TFrmOferta::ProcDiscountTitleButtonClick()
{
    CopiazaProcentul("ProcDiscount", "majorare", "discount", Col("ProcDiscount"));
}
