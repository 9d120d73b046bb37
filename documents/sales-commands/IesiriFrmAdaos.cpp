// The sales window's price information and mark-up: the mark-up of each goods line in the reference currency,
// the document's mark-up on the deliveries page, the purchase and registration totals of the deliveries, the
// article information search, a value added to the current line turned into its percent, sale prices from the
// registration value of the stock delivered, and prices from offers or price categories for all lines.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include <memory>

using iesirifrm::In;
using iesirifrm::Intreg;
using iesirifrm::Nr;

using intrarifrm::Edit;
using intrarifrm::Post;

namespace
{
// Works out mark-ups and prices for the sales document's goods lines and their deliveries.
// CreeazaComenziAdaos attaches the menu commands, the mark-up panel and the grid title buttons to
// the handlers below. The handlers that only report walk lines and deliveries through PeClona,
// while those that set prices move through the line dataset itself and edit and post one row at a
// time. Several post pending delivery or line edits first, so that the figures include what was
// just typed. Only lines whose Tiplinie is "=" count in the mark-ups.
String Data(TDataSet *h, TDateTime d)
{
    (void)h;
    return FormatDateTime("dd.mm.yyyy", d);
}
} // namespace

// Builds the menu entries and the mark-up panel. The panel has to exist before its button and
// labels, which take it as parent, and AdaosVanzare does nothing while tAdaosP is null. A column
// missing from a grid simply gets no title handler.
void TFrmIesiri::CreeazaComenziAdaos()
{
    MeniuComanda(PopUpAdd, "BAdaosValuta", "% adaos in valuta", 0, [this](TObject *s) { BAdaosValutaClick(s); });
    MeniuComanda(PopUpLivr, "TotalValLivr", "Total valoare livrari", 0, [this](TObject *s) { TotalValLivrClick(s); });
    MeniuComanda(PopupGrila, "Informatiiarticole1", "Informatii articole", 0,
                 [this](TObject *s) { Informatiiarticole1Click(s); });
    MeniuComanda(PopUpAdd, "Adaosdiminuarevaloricapentruliniacurenta1",
                 "Adaos/diminuare valorica pentru linia curenta", 0,
                 [this](TObject *s) { Adaosdiminuarevaloricapentruliniacurenta1Click(s); });
    MeniuComanda(PopUpAdd, "PretvanzarePretinregistrare1", "Pret vanzare = Pret inregistrare", 0,
                 [this](TObject *s) { PretvanzarePretinregistrare1Click(s); });
    // the document's mark-up on the deliveries page
    PAdaosLivr = new TPanel(this);
    PAdaosLivr->SetName("PAdaosLivr");
    PAdaosLivr->SetParent(TbLivrare);
    PAdaosLivr->SetBounds(600, 34, 330, 26);
    PAdaosLivr->SetCaption(String());
    Badaos = intrarifrm::Buton(this, PAdaosLivr, "Badaos", "Adaos", 2, 1, 60);
    tAdaosP = intrarifrm::Eticheta(this, PAdaosLivr, "tAdaosP", String(), 70, 5, 110);
    tAdaosN = intrarifrm::Eticheta(this, PAdaosLivr, "tAdaosN", String(), 190, 5, 130);
    Badaos->OnClick = [this](TObject *) { AdaosVanzare(false); };
    if (TQlvDBColumn *c = Coloana(LArtDoc, "Indexlocal"))
        c->OnTitleButtonClick = [this](TObject *s) { LArtDocColumns0TitleButtonClick(s); };
    if (LPUAviz)
        if (TQlvDBColumn *c = Coloana(LPUAviz, "PU"))
            c->OnTitleButtonClick = [this](TObject *s) { CalcPUAviz_ButtonClick(s); };
}

// ---- the mark-up list in the reference currency ----

void TFrmIesiri::BAdaosValutaClick(TObject *Sender)
{
    // The list shows figures derived from purchase cost, so the flag that turns AdaosVanzare's
    // labels into *** stops this command altogether.
    if (Modul()->KConstBlind)
        return;
    UltimaComanda(Sender);
    GetAdaosInvaluta(Sender);
}

// Gives one text per goods line and a closing total. For each line the sale price v and the
// average purchase price a are brought to the same currency and the same base unit before they are
// compared. The result is empty when the date test fails or no goods line exists, and
// GetAdaosInvaluta then shows nothing.
std::vector<String> TFrmIesiri::TexteAdaosValuta()
{
    std::vector<String> texte;
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    if (!TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData))
        return texte;
    const int64_t monedaSit = Constanta("MonedaSitV"), bancaSit = Constanta("BancaSitV");
    const bool inLei = Constanta("MonedaAdaosMin") == 2;
    const int64_t moneda = h->Fields(fIESIRI_Moneda)->AsLargeInt();
    double curs = h->Fields(fIESIRI_Curs)->AsFloat(), cursDoc = Nr(h, "CursDoc");
    // The reference rate is the one of the document's date. With CursAdaosValuta at 2 the
    // document's own rate replaces it, unless that rate is 0 or 1, in which case the dated rate
    // stays.
    double b = GetCursMoneda(int32_t(monedaSit), int32_t(bancaSit), Data(h, h->Fields(fIESIRI_Datadoc)->AsDateTime()));
    if (Constanta("CursAdaosValuta") == 2)
    {
        const double r = moneda != 0 ? curs : cursDoc;
        if (r != 0 && r != 1)
            b = r;
    }
    // b and cursDoc are divisors below and curs is a factor, so a missing rate counts as 1 rather
    // than giving an infinite or zero price.
    for (double *x : {&b, &curs, &cursDoc})
        if (*x == 0)
            *x = 1;
    // an invoice of delivery notes is valued by the deliveries of the notes it bills
    const int32_t tip = TipDoc();
    // Both tables are declared at function level because lt and l1 may point to them until the
    // last line has been read.
    TMemTable avizeLivrTot(nullptr), avizeLivr1(nullptr);
    TDataSet *lt = m->LivrTot, *l1 = m->Livr1;
    if (tip == 26)
    {
        GetLivrariAvize(avizeLivrTot, avizeLivr1);
        lt = &avizeLivrTot;
        l1 = &avizeLivr1;
    }
    else
        Post(lt);
    // A delivery row still being edited is posted here so that its quantity enters the cost.
    double totalP = 0, totalV = 0;
    int n = 0;
    iesirifrm::PeClona(
        m->Iesiri1, String(),
        [&](TDataSet *l)
        {
            if (l->Fields(fIESIRI1_Tiplinie)->AsString() != "=")
                return;
            const double par = l->Fields(fIESIRI1_Paritate)->AsFloat() == 0 ? 1 : l->Fields(fIESIRI1_Paritate)->AsFloat();
            const double pu = l->Fields(fIESIRI1_Pu)->AsFloat();
            double v = 0;
            // Pu is per line unit, so dividing by par gives the price per base unit. Example with
            // a foreign document currency that is not the reference one: pu 50, par 10, curs 5 and
            // b 4 give 50 / 10 * 5 / 4 = 6.25. A document with Moneda 0 needs no multiplication by
            // curs, only a division when the result is not in lei.
            if (moneda != 0)
                v = inLei ? pu / par * curs : moneda == monedaSit ? pu / par : pu / par * curs / b;
            else
                v = inLei ? pu / par : Intreg(h, "MonedaTransf") == monedaSit ? pu / par / cursDoc : pu / par / b;
            // For type 16 the VAT is divided out of the price, so that v compares with a cost:
            // 11.90 at 19 percent becomes 10.
            if (tip == 16)
                v /= 1 + l->Fields(fIESIRI1_Proctva)->AsFloat() / 100;
            // q gathers the delivered quantity and s its cost over all delivery rows of the line;
            // their quotient is the average purchase price.
            double q = 0, s = 0;
            const int64_t cod = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
            // by name: the copies of the notes' deliveries have the order reservations' columns first
            iesirifrm::PeClona(
                lt, "CodIesInt1 = " + IntToStr(cod),
                [&](TDataSet *g)
                {
                    // These rows carry their own average price, so they are valued directly and
                    // their Livr1 details are not read.
                    if (Intreg(g, "MG") == 3)
                    {
                        const double c = Nr(g, "Cant");
                        q += c;
                        s += c * (inLei ? Nr(g, "PMPDoc") : Nr(g, "PMPValutaDoc"));
                        return;
                    }
                    iesirifrm::PeClona(
                        l1, "CodLivrTot = " + IntToStr(Intreg(g, "CodLivrTot")),
                        [&](TDataSet *d)
                        {
                            const double p = Nr(d, "Paritate") == 0 ? 1 : Nr(d, "Paritate");
                            const double k = Nr(d, "Cant") * p;
                            // PretAchiz is per delivery unit while k is in base units, hence the
                            // division by p. Example: Cant 2, Paritate 10 and PretAchiz 30 give k
                            // = 20 and val = 60, which is 3 per base unit.
                            double val = k * Nr(d, "PretAchiz") / p;
                            if (!inLei)
                            {
                                // Each purchase is converted at the rate of its own acquisition
                                // date, not the document's. With no date or no rate, c is 0 and
                                // the value is divided by 1.
                                double c = 0;
                                if (TField *da = d->FindField("DataAchiz"); da && !da->IsNull())
                                    c = GetCursMoneda(int32_t(monedaSit), int32_t(bancaSit), Data(h, da->AsDateTime()));
                                val /= c == 0 ? 1 : c;
                            }
                            q += k;
                            s += val;
                        });
                });
            const double a = q == 0 ? 0 : s / q;
            // The minimum stays 0 when the article is not found, so only a negative percentage can
            // then count as a shortfall.
            double minim = 0;
            if (KConst && KConst->SetRecordNartObj(l->Fields(fIESIRI1_Codobiect)->AsLargeInt()))
                minim = Nr(KConst->GetNArtObj(), "AdaosExceptie");
            // AdaosOrMarja 2 relates the gain to the sale price, any other value relates it to the
            // cost. Example: v 125 and a 100 give 20 percent in the first case and 25 in the
            // second. A zero divisor gives 0 percent.
            double p = 0;
            if (AdaosOrMarja == 2)
                p = v == 0 ? 0 : (1 - a / v) * 100;
            else
                p = a == 0 ? 0 : (v / a - 1) * 100;
            // v and a are per base unit, so the quantity is multiplied by par as well to reach the
            // gain of the whole line.
            const double valoare = (v - a) * l->Fields(fIESIRI1_Cant)->AsFloat() * par;
            String t = l->Fields(fIESIRI1_Denobiect)->AsString() + "  " + FormatFloat("0.###", p) + "%" + " (%min=" +
                       FormatFloat("0.###", minim) + "); Valoare = " + FormatFloat("0.###", valoare);
            // The shortfall is in percentage points: a minimum of 10 against 7.5 reached adds
            // "Pierdere 2.5%".
            if (minim > p)
                t += "  Pierdere " + FormatFloat("0.###", minim - p) + "%";
            texte.push_back(t);
            totalP += p;
            totalV += valoare;
            ++n;
        });
    // The total percentage is the plain mean of the lines' percentages, not weighted by value:
    // lines at 10 and 30 give 20.00 whatever their amounts. The value beside it is a true sum.
    if (n > 0)
        texte.push_back("Total adaos " + FormatFloat("0.00", totalP / n) + " % ; Valoare = " + FormatFloat("0.00", totalV));
    return texte;
}

void TFrmIesiri::GetAdaosInvaluta(TObject *)
{
    const std::vector<String> texte = TexteAdaosValuta();
    if (texte.empty())
        return;
    // When this callback is set it receives the texts in place of the popup menu.
    if (ArataAdaosValuta)
    {
        ArataAdaosValuta(texte);
        return;
    }
    std::unique_ptr<TPopupMenu> p(new TPopupMenu(nullptr));
    for (const String &t : texte)
    {
        // Each item is owned by the menu, so it is freed together with it when p goes out of
        // scope.
        auto *i = new TMenuItem(p.get());
        i->SetCaption(t);
        i->SetChecked(true);
        p->Items()->Add(i);
    }
    // Popup takes screen coordinates, so the lower left corner of the button is converted first.
    const TPoint colt = BAddSpec->ClientToScreen(TPoint(0, BAddSpec->Height()));
    p->Popup(colt.X, colt.Y);
}

// ---- the document's mark-up ----

void TFrmIesiri::AdaosVanzare(bool)
{
    // Refreshes the two labels for document types 19, 20 and 21; for other types they keep their
    // text. The bool argument has no effect.
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    if (!In(int32_t(Intreg(h, "TipDoc")), {19, 20, 21}) || !tAdaosP)
        return;
    double r = h->Fields(fIESIRI_Curs)->AsFloat();
    if (r == 0)
        r = 1;
    // v starts as the sale value and has each cost subtracted, so it ends as the gain; c sums the
    // costs. The lambda holds both by reference and shows whatever they have reached when it is
    // called.
    double v = 0, c = 0;
    auto afiseaza = [&]
    {
        if (m->KConstBlind)
        {
            tAdaosP->SetCaption("***");
            tAdaosN->SetCaption("***");
            return;
        }
        tAdaosP->SetCaption(c != 0 ? FormatFloat("#,##0.00", v * 100 / c) : v != 0 ? String("???") : String("0.00"));
        tAdaosN->SetCaption(FormatFloat("#,##0.00##", v));
    };
    try
    {
        iesirifrm::PeClona(
            m->Iesiri1, String(),
            [&](TDataSet *l)
            {
                if (l->Fields(fIESIRI1_Tiplinie)->AsString() != "=")
                    return;
                // The price is taken before the line's discount or increase, which Coefdiscmaj
                // applies, and r brings it to the currency of the purchase prices.
                v += l->Fields(fIESIRI1_Coefdiscmaj)->AsFloat() * l->Fields(fIESIRI1_Cant)->AsFloat() *
                     l->Fields(fIESIRI1_Pretorig)->AsFloat() * r;
                iesirifrm::PeClona(m->Livr1, "CodIes1 = " + IntToStr(l->Fields(fIESIRI1_Codies1)->AsLargeInt()),
                                   [&](TDataSet *d)
                                   {
                                       const double x = Nr(d, "PretAchiz") * d->Fields(fLIVR1_Cant)->AsFloat();
                                       v -= x;
                                       c += x;
                                   });
            });
    }
    catch (...)
    {
        // On a failure the labels show the sums reached so far rather than an earlier result, and
        // the exception still goes on to the caller.
        afiseaza();
        throw;
    }
    afiseaza();
}

void TFrmIesiri::TotalValLivrClick(TObject *Sender)
{
    // Only a call from a menu item changes the button's remembered command.
    if (auto *i = dynamic_cast<TMenuItem *>(Sender); i && SpeedBtnLivr)
        SpeedBtnLivr->SpeedBTN_LastMenuItem = i;
    double achiz = 0, inreg = 0;
    Post(Modul()->LivrTot);
    iesirifrm::PeClona(Modul()->LivrTot, String(),
                       [&](TDataSet *g)
                       {
                           achiz += g->Fields(fLIVRTOT_Cant)->AsFloat() * g->Fields(fLIVRTOT_PretAchiz)->AsFloat();
                           inreg += g->Fields(fLIVRTOT_Cant)->AsFloat() * g->Fields(fLIVRTOT_PretInreg)->AsFloat();
                       });
    Info(Format("Total valoare achizitie : %s ##Total valoare inregistrare : %s",
                {FormatFloat("#,##0.00#####", achiz), FormatFloat("#,##0.00#####", inreg)}));
}

// ---- article information ----

void TFrmIesiri::Informatiiarticole1Click(TObject *)
{
    // This allocation is paired with the ReleaseModule call in the destructor of curata, which
    // therefore has to be declared right after it.
    TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
    TQlvDBDataViewInfo *info = ArticoleDB->ViewMicNArtObjINFO;
    const bool citire = Modul()->IesTable->NetState() == dsNetBrowse;
    // Undoes the temporary settings on every way out, including the early return and an exception.
    // The module is released last because the view info and the view are obtained through it.
    struct TCurata
    {
        bool Citire;
        TQlvDBDataViewInfo *Info;
        TNotifyEvent Vechi;
        TDataSet *Vedere = nullptr;
        ~TCurata()
        {
            // the module's own handler comes back for its other users
            Info->BeforeShowInfo = Vechi;
            if (ArticoleDB)
                ArticoleDB->SkipShowDocFromInfoStoc = false;
            if (Vedere && Vedere->Active())
                Vedere->Close();
            TQlvDBModule::ReleaseModule(ArticoleDB);
        }
    } curata{citire, info, info->BeforeShowInfo};
    // The old handler is already stored in curata at this point; replacing BeforeShowInfo any
    // earlier would lose it.
    info->UseDate = true;
    info->UseInfo = true;
    info->SetEditClass(FindEditFormClass("TFrmArticol"));
    info->BeforeShowInfo = [this](TObject *s) { BeforeShowStocInfo(s); };
    // Set only while the document is being edited; curata clears it again.
    if (!citire)
        ArticoleDB->SkipShowDocFromInfoStoc = true;
    // The view's key comes from this window's address, masked to 30 bits so that it fits a
    // non-negative 32-bit integer.
    TDataSet *v = info->GetView(intptr_t(this) & 0x3FFFFFFF);
    curata.Vedere = v;
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    if (!p)
        return;
    p->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowInfo(s, d); };
    QChar k(13);
    p->ShowSearch(k, LArtDoc, -1, 0, -1);
}

// Narrows the search to the current line's article. The dataset is closed and reopened so that the
// new filter text takes part in its query.
void TFrmIesiri::BeforeShowInfo(TObject *, TDataSet *DataSet)
{
    if (!DataSet)
        return;
    if (TQlvDBDataViewProps *p = GetDataViewProps(DataSet))
        p->SetSQLFilterText("CodObiect = " + IntToStr(Linii()->Fields(fIESIRI1_Codobiect)->AsLargeInt()));
    DataSet->Close();
    DataSet->Open();
}

// Refills the form's stock combo with the dedicated stocks only. A sender without that combo is
// left alone, and the list stays empty when no dedicated stocks are loaded.
void TFrmIesiri::BeforeShowStocInfo(TObject *Sender)
{
    auto *form = dynamic_cast<TComponent *>(Sender);
    auto *c = form ? dynamic_cast<TComboBox *>(form->FindComponent("CmbDoarGestiunea")) : nullptr;
    if (!c)
        return;
    c->Items()->Clear();
    TKConst *k = NVLKConst(nullptr);
    if (TDataSet *g = k ? k->GestiuniDedicate.get() : nullptr; g && g->Active())
        for (g->First(); !g->Eof(); g->Next())
        {
            const int64_t cod = g->FieldByName("CodGest")->AsLargeInt();
            // The object slot holds the stock's code as a number, not a real object, so it must
            // never be dereferenced or freed.
            c->Items()->AddObject(GetDenGest(cod), reinterpret_cast<TObject *>(static_cast<intptr_t>(cod)));
        }
}

// ---- the current line's value ----

void TFrmIesiri::Adaosdiminuarevaloricapentruliniacurenta1Click(TObject *)
{
    TDataSet *l = Linii();
    if (Modul()->IesTable->NetState() == dsNetBrowse || l->IsEmpty())
        return;
    // Values still being typed in the line have to be posted before the base is computed from
    // them.
    Post(l);
    double valoare = 0;
    if (!InputFloatValue("Adaos /diminuare valorica ", "Introdu valoare adaos/diminuare ", valoare, -999999, 999999))
        return;
    // The base is the line's value with VAT at its original price, so the amount asked for is also
    // with VAT. Example: price 10, quantity 5 and VAT 19 give 59.50, and an amount of 5.95 becomes
    // 10 percent.
    const double baza = l->Fields(fIESIRI1_Pretorig)->AsFloat() * l->Fields(fIESIRI1_Cant)->AsFloat() *
                        (1 + l->Fields(fIESIRI1_Proctva)->AsFloat() / 100);
    // Without a base the amount cannot be expressed as a percentage, so the line stays as it was.
    if (baza == 0)
        return;
    double p = valoare * 100 / baza;
    if (p > 100)
        p -= 100;
    Edit(l);
    l->Fields(fIESIRI1_Addim)->SetAsFloat(p);
    Post(l);
}

// Sets each goods line's price to its delivered value divided by its quantity: 120 over 8 gives
// 15. Lines with no quantity are skipped before the division, and lines with no delivered value
// keep their price.
void TFrmIesiri::PretvanzarePretinregistrare1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    TDataSet *l = Linii();
    Post(Modul()->LivrTot);
    for (l->First(); !l->Eof(); l->Next())
    {
        const double cant = l->Fields(fIESIRI1_Cant)->AsFloat();
        if (l->Fields(fIESIRI1_Tiplinie)->AsString() != "=" || cant == 0)
            continue;
        const double g = GetValLivrTot(l->Fields(fIESIRI1_Codies1)->AsLargeInt());
        if (g == 0)
            continue;
        Edit(l);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(g / cant);
        Post(l);
    }
}

// ---- prices from offers or price categories ----

void TFrmIesiri::CalcPUAviz_ButtonClick(TObject *)
{
    TDataSet *h = Antet(), *l = Linii();
    // The document's rate is passed on only when CursTransfDoc is 1; otherwise -1 stands in its
    // place.
    const double t = Constanta("CursTransfDoc") == 1 ? Nr(h, "CursDoc") : -1;
    for (l->Last(); !l->Bof(); l->Prior())
    {
        const String tip = l->Fields(fIESIRI1_Tiplinie)->AsString();
        const double par = l->Fields(fIESIRI1_Paritate)->AsFloat();
        if (tip == "G" || tip == "T" || par == 0)
        {
            // Leaving at the first record avoids a further Prior and keeps that record current;
            // the end of the loop does the same.
            if (l->RecNo() <= 1)
                break;
            continue;
        }
        double disc = 0, addim = 0;
        String obs;
        // The offer is searched with the quantity in base units, and its price is per base unit
        // too. Example: 3 units of parity 12 ask for 36, and a price of 2 is stored as 24.
        const double pret = GetPretDinOferte(l->Fields(fIESIRI1_Cant)->AsFloat() * par,
                                             l->Fields(fIESIRI1_Codobiect)->AsLargeInt(),
                                             h->Fields(fIESIRI_Partener)->AsLargeInt(),
                                             h->Fields(fIESIRI_Codlocatie)->AsLargeInt(),
                                             h->Fields(fIESIRI_Moneda)->AsLargeInt(),
                                             h->Fields(fIESIRI_Datadoc)->AsFloat(), RNrAviz, 50, disc, addim, obs, t);
        if (pret != 0)
        {
            Edit(l);
            l->Fields(fIESIRI1_Pu)->SetAsFloat(pret * par);
            Post(l);
        }
        else if (PretObj)
        {
            const int64_t moneda = h->Fields(fIESIRI_Moneda)->AsLargeInt();
            // A document without a currency is priced in the transfer currency when FactInValuta
            // is set, otherwise with currency 0.
            PretObj->Moneda = moneda != 0 ? moneda : FactInValuta ? Intreg(h, "MonedaTransf") : 0;
            PretObj->CodObiect = l->Fields(fIESIRI1_Codobiect)->AsLargeInt();
            PretObj->SetUmSec(l->Fields(fIESIRI1_Umsec)->AsLargeInt());
            PretObj->Paritate = par;
            // PretObj takes VAT as a fraction, so 19 is passed as 0.19.
            PretObj->ProcTVA = l->Fields(fIESIRI1_Proctva)->AsFloat() / 100;
            bool manual = false;
            int64_t cat = PretObj->GetCatPretVanzare(manual);
            // When the lookup reports that the category must be picked by hand, the selection for
            // this article replaces its answer.
            if (manual)
                cat = PretObj->SelecteazaCatPret(RNrAviz, l->Fields(fIESIRI1_Denobiect)->AsString());
            // The category is written only when it differs, and a 0 also replaces an earlier one.
            if (cat != l->Fields(fIESIRI1_Catpret)->AsLargeInt())
            {
                Edit(l);
                l->Fields(fIESIRI1_Catpret)->SetAsLargeInt(cat);
                Post(l);
            }
            if (cat != 0)
            {
                // The price depends on the category set here. The line needs a new Edit because
                // the Post above may have ended the previous one.
                PretObj->CatPret = cat;
                Edit(l);
                l->Fields(fIESIRI1_Pu)->SetAsFloat(PretObj->GetPretVanzare(TipDoc()));
                // A price obtained in a foreign currency clears the rate held in this field.
                if (PretObj->Moneda != 0)
                    l->Fields(fIESIRI1_Cursfacturaavans)->SetAsFloat(0);
                Post(l);
            }
        }
        if (l->RecNo() <= 1)
            break;
    }
}

// The title button only moves the focus to the grid, and only when the grid can take it.
void TFrmIesiri::LArtDocColumns0TitleButtonClick(TObject *)
{
    if (LArtDoc->CanFocus())
        LArtDoc->SetFocus();
}
