// The orders module's save validation: the header rules of every family, then the line pass, the stock, credit,
// quantity, price and service checks in their fixed order, and the values the event writes into the order.
#include "sales/orders/NComandDB.h"

#include "accounting/treasury/CSitDatorii.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/PerisabilDB.h"
#include "pricing/NVoucherDB.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace
{
// Decides whether an order may be saved and completes its header on the way. LegaValidare connects
// ComandTableValidatePost to the header table; the event first posts the pending detail rows, then
// runs the checks in a fixed order, as later ones rely on values earlier ones set. A check warns,
// sets CanPost to false so that the steps guarded by it are skipped, or calls Abort to end the
// save at once. Many checks move the cursor of Comand1 or change filters, so none should count on
// the current row it finds.
constexpr int32_t tmAvertizare = 0, tmEroare = 1, tmIntrebare = 3, tmIntrebareNu = 4;

double F(TDataSet *d, int pos)
{
    return d->Fields(pos)->AsFloat();
}
int64_t I(TDataSet *d, int pos)
{
    return d->Fields(pos)->AsLargeInt();
}
String S(TDataSet *d, int pos)
{
    return d->Fields(pos)->AsString();
}
bool Deschis(TDataSet *d)
{
    return d && d->Active();
}
bool AreRanduri(TDataSet *d)
{
    return Deschis(d) && !d->IsEmpty();
}
// A null, closed or merely browsed table is left alone, so callers can pass optional detail tables
// without testing them.
void Posteaza(TDataSet *d)
{
    if (d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}
// Does nothing on a row already being edited or inserted, which lets several steps in a row call
// it before writing.
void Editeaza(TDataSet *d)
{
    if (d && d->Active() && d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}
void Urma(const String &Ce)
{
    MsgHolderTrace(FormatDateTime("hh:nn:ss:zzz", Now()) + Ce);
}
// A filter on a table for the time of one check.
struct Filtru
{
    // Unlike a filter that is simply cleared, this one gives the table back the filter text and
    // state it had before, so it can be used while the caller has its own filter on the table.
    TDataSet *d;
    bool vechi;
    String vechiF;
    Filtru(TDataSet *t, const String &f) : d(t), vechi(t->Filtered()), vechiF(t->Filter())
    {
        d->SetFilter(f);
        d->SetFiltered(true);
    }
    ~Filtru()
    {
        d->SetFiltered(vechi);
        d->SetFilter(vechiF);
    }
};
// The quantities of committed documents per order line, as one query indexed in memory.
std::map<int64_t, double> CantitatiPeLinie(TQlvSQLConnection *c, const String &Sql)
{
    std::map<int64_t, double> r;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText(Sql);
    q.Open();
    // Rows with the same key are added up. A query that joins two sources with UNION ALL may
    // return a line twice, and 4 from one source and 6 from the other become 10.
    for (q.First(); !q.Eof(); q.Next())
        r[q.Fields(0)->AsLargeInt()] += q.Fields(1)->AsFloat();
    return r;
}
} // namespace

// Fills the function members through which the checks reach balances, prices, credit and real
// constants. It must run before the first save, because the event calls these members without
// testing whether they are set.
void TComandDB::LegaValidare()
{
    ComandTable->OnValidatePost = [this](TObject *s, bool &CanPost) { ComandTableValidatePost(s, CanPost); };
    DatoriiPartener = [](int64_t part, int32_t moneda, TDateTime data, int64_t locatie, int32_t limitaCmd, double &sold,
                         int32_t &depasire, bool &gratie)
    {
        double comercial = 0;
        int32_t facturi = 0, zile = 0;
        GetDatoriiPartener(tdClient, part, moneda, data, sold, comercial, depasire, facturi, zile, false, locatie,
                           false, limitaCmd, gratie, tipcmd::Client, false);
    };
    // real constants are kept as text; a decimal comma counts too
    ConstantaReal = [this](const String &s)
    {
        // The first comma becomes a point and the text is read with a fixed decimal point, so the
        // regional settings do not matter. "1250,5" gives 1250.5, whereas "1,250,5" turns into
        // "1.250,5", which is not a number and gives 0.
        String t = ConstantaText(s);
        const int32_t p = Pos(",", t);
        if (p > 0)
            t = Copy(t, 1, p - 1) + "." + Copy(t, p + 1, Length(t));
        TFormatSettings fs = FormatSettings();
        fs.DecimalSeparator = '.';
        return StrToFloatDef(t, 0, fs);
    };
    PretUtilizator = [](int64_t obiect, int64_t subunit, int64_t user, int64_t &moneda)
    { return GetPretMByUser(obiect, subunit, user, moneda); };
    PretImplicit = [](int64_t obiect, int64_t subunit, int64_t &moneda)
    { return GetPretImplicitLei(obiect, subunit, moneda); };
    CreditClient = [](int64_t part, int64_t locatie)
    {
        TQlvDBSQLTable a(nullptr), p(nullptr);
        a.SetConnection(NVLConnection(nullptr));
        p.SetConnection(NVLConnection(nullptr));
        return GetCreditClient(part, locatie, &a, &p);
    };
}

// ---- the event

void TComandDB::ComandTableValidatePost(TObject *, bool &CanPost)
{
    TDataSet *h = ComandTable;
    const int32_t fam = Familie();
    const bool client = fam == tipcmd::Client, furnizor = fam == tipcmd::Furnizor;
    Urma(" Start ValidatePost");
    // Step 3 posts the rental and vehicle rows, so a refused save has to put them back into edit
    // state for the user to go on. The destructor does this for early returns as well as for
    // Abort; only the end of the event switches it off.
    struct Refacere
    {
        TComandDB *m;
        bool activ = true;
        ~Refacere()
        {
            if (activ)
            {
                Editeaza(m->RAC_REZ);
                Editeaza(m->NParcCom);
            }
        }
    } refacere{this};
    // Abort leaves the event, so the code after a call can rely on the tested condition being met.
    auto refuz = [this](const String &m, int32_t tip = tmEroare)
    {
        Mesaj(m, tip);
        Abort();
    };
    auto setInt = [h](int pos, int64_t v)
    {
        Editeaza(h);
        h->Fields(pos)->SetAsLargeInt(v);
    };
    // 2. the rental kinds clear what they do not use
    if (fam == tipcmd::Rezervare && AreRanduri(RAC_REZ))
    {
        const int64_t k = I(RAC_REZ, 20);
        if (k == 0 || k == 3 || k == 6)
        {
            Editeaza(h);
            h->Fields(17)->Clear();
        }
        // These kinds do not use columns 43, 23 and 24 of the rental row. Kinds 4 and 7 also lose
        // the partner in header column 9, and in keeping with that ValidareRezervareRAC does not
        // ask them for one. The edits come before step 3, which posts the rental row.
        if (k == 1 || k == 4 || k == 5 || k == 7)
        {
            if (k != 1 && k != 5)
            {
                Editeaza(h);
                h->Fields(9)->Clear();
            }
            Editeaza(RAC_REZ);
            for (int p : {43, 23, 24})
                RAC_REZ->Fields(p)->Clear();
        }
    }
    // 3. every check sees the rows as they will be saved
    for (TDataSet *d :
         {static_cast<TDataSet *>(ComandC), static_cast<TDataSet *>(ComandL), static_cast<TDataSet *>(ComandC1),
          static_cast<TDataSet *>(ComandRAC1), static_cast<TDataSet *>(Comand1)})
        Posteaza(d);
    // The checks below loop directly over Comand1; a filter left on would hide lines from them.
    if (Deschis(Comand1))
        Comand1->SetFiltered(false);
    for (TDataSet *d :
         {static_cast<TDataSet *>(RAC_REZ), static_cast<TDataSet *>(NParcCom), static_cast<TDataSet *>(Comand2),
          static_cast<TDataSet *>(Comand3), static_cast<TDataSet *>(Comand4)})
        Posteaza(d);
    const bool dispLivr = I(h, 36) == displivr::Livrare, dispProd = I(h, 36) == displivr::Productie;
    // A function rather than a stored flag, because step 38 may set header column 4 to 0. Steps 49
    // and 53 must then see the order as not operated and skip their checks.
    auto operatNeanulat = [h] { return I(h, 4) == 1 && I(h, 2) == 0; };

    // Steps 5 to 39 are for orders that are not cancelled. A cancelled one goes straight to step
    // 40, so missing header data does not prevent saving a cancellation.
    if (I(h, 2) == 0)
    {
        // 5
        if (fam == tipcmd::Service && (!AreRanduri(NParcCom) || I(NParcCom, 2) == 0))
            refuz("Alege autoturismul``");
        // 6
        if (furnizor || fam == tipcmd::Tip65 || fam == tipcmd::Tip66 || (client && !dispProd))
        {
            bool cfOk = true, locOk = true;
            GetTipPartener(I(h, 9), I(h, 22), I(h, 20), cfOk, locOk, ModuleConn(this));
            if (!cfOk)
                refuz("Cod fiscal eronat");
        }
        // 7
        if (furnizor && Constanta("WarnObsCmdFurn") == 1 && Trim(S(h, 13)).isEmpty())
            Mesaj("``Nu ai completat observatii ", tmAvertizare);
        // 8
        if (Constanta("ValidNRI") == 1 && Trim(S(h, 31)).isEmpty())
            refuz("Introdu nr.inregistrare``");
        // 9
        if (fam == tipcmd::Rezervare && AreRanduri(RAC_REZ))
            setInt(3, RAC_REZ->FieldByName("PREDAT")->AsLargeInt());
        // 10
        if (isComandaDelaSubunitati() && I(h, 21) == 0)
            refuz("``Introdu subunitatea care comanda");
        // 11
        if (fam != tipcmd::Tip65 && I(h, 14) > 0 && Constanta("ValidCurs") > 1 && F(h, 43) == 0)
        {
            // ValidCurs 2 shows the message and lets the save go on, 3 ends it.
            Mesaj("Introdu curs", tmEroare);
            if (Constanta("ValidCurs") == 3)
                Abort();
        }
        // 12
        if (dispProd)
            setInt(9, 0);
        // 13
        if (F(h, 6) == 0)
            refuz("Introdu numar comanda !");
        // 14
        const bool cuPartener = furnizor || client || fam == tipcmd::Tip65 || fam == tipcmd::Tip66;
        // Orders for production are exempt because step 12 has just set their partner to 0.
        if (cuPartener && !dispProd && I(h, 9) == 0)
            refuz("Selecteaza partenerul !");
        // 15
        if (((client && Constanta("AgentPeComanda") == 1 && !dispLivr && !dispProd) ||
             (furnizor && Constanta("AgentPeComandaF") == 1)) &&
            I(h, 18) == 0)
            refuz("Selecteaza agentul");
        // 16
        if ((fam == tipcmd::Subunitate || fam == tipcmd::Tip88) && I(h, 27) == 0)
            refuz("Selecteaza subunitatea !");
        // 17
        if (fam == tipcmd::Interna)
        {
            if (I(h, 25) == 0)
                refuz("Selecteaza sectia executanta !");
            // Value 1 warns about a missing lot, value 3 warns and ends the save; other values do
            // not look at it.
            const int64_t lot = Constanta("LotCmdInt");
            if ((lot == 1 || lot == 3) && I(h, 50) == 0)
            {
                Mesaj("Lot lipsa !", lot == 3 ? tmEroare : tmAvertizare);
                if (lot == 3)
                    Abort();
            }
        }
        // 18
        if (fam == tipcmd::Gestiune && I(h, 25) == 0)
            refuz("Selecteaza gestiunea care comanda");
        // 19
        if (fam == tipcmd::Custodie)
        {
            // Header column 77 tells which kind of holder the custody has, and only the matching
            // one of partner, store and subunit is required.
            const int64_t k = I(h, 77);
            if (k == 1 && I(h, 9) == 0)
                refuz("Selecteaza partenerul !");
            if (k == 2 && I(h, 25) == 0)
                refuz("Selecteaza gestiunea !!");
            if (k == 3 && I(h, 27) == 0)
                refuz("Selecteaza subunitatea !");
        }
        // 20
        if (h->Fields(8)->IsNull() || F(h, 8) == 0)
            refuz("Introdu data comenzii !");
        // 21
        if (I(h, 21) < 2)
            setInt(21, 2);
        // 22
        {
            int an = 0, luna = 0, zi = 0;
            DecodeDate(h->Fields(8)->AsDateTime(), an, luna, zi);
            const int64_t anR = I(h, 11), lunaR = I(h, 12);
            // Year and month are folded into one running number, so a single comparison covers
            // both: December 2023 is 2023 * 12 + 12 = 24288 and January 2024 is 24289. Step 20 has
            // already refused an empty date.
            if (int64_t(an) * 12 + luna != anR * 12 + lunaR)
            {
                // Normally the working month follows the order's date. The move is refused when
                // CheckDataCmd is 1, when other documents already draw on the order, and for store
                // orders.
                if (Constanta("CheckDataCmd") == 1 || ComandaStinsa() || fam == tipcmd::Gestiune)
                    refuz("``Neconcordanta intre data comenzii si luna de lucru in care a fost inregistrata \r\r" +
                          (lunaR >= 1 && lunaR <= 12 ? ctTabLuni[lunaR] : String("??")) + " " + IntToStr(anR));
                setInt(11, an);
                setInt(12, luna);
            }
        }
        // 23
        if ((furnizor || client) && !dispProd && I(h, 20) == 0)
            refuz("Selecteaza sediul partenerului !");
        // 24
        if ((furnizor || client) && (Constanta("WarnIncoTerms") == 1 || Constanta("WarnIncoTerms") == 3))
        {
            CanPost = CheckIncoTerms();
            if (!CanPost)
                Abort();
        }
        // 25 (the tax office's check of the fiscal code)
        if (client && (Constanta("CmdValidareCF") == 1 || Constanta("CmdValidareCF") == 3) && !CheckValidCF())
            Abort();
        // 26
        if (client && Constanta("AvertizLansCom") == 1 && CuLansare())
            CheckComandaInterna();
        // 27
        const bool deMana = I(h, 7) == 0 && operatNeanulat();
        // Header column 7 is the number booklet, and 0 means the number was not taken from one.
        // Such numbers are compared by CheckNumarUnic with a warning; booklet numbers are checked
        // in step 49, which refuses.
        if (deMana &&
            (client || (fam == tipcmd::Rezervare && AreRanduri(RAC_REZ) && I(RAC_REZ, 34) == 0 && I(RAC_REZ, 15) == 0)))
            CheckNumarUnic();
        // 28
        if ((furnizor && CereAprobariFurnizor) || (client && CereAprobariClient))
            CheckNrAprobari();
        // 29
        if (client && !dispProd && (Constanta("AtentiePretPromo") == 2 || Constanta("AtentiePretPromo") == 3) &&
            !CheckPretPromo())
            Abort();
        // 30
        if (client && !Trim(S(h, 31)).isEmpty() && Constanta("ValidNrInreg") == 1)
            CheckUnicitateNrInreg();
        // 31
        if (!AreRanduri(Comand1))
        {
            // No Abort here: the steps guarded by CanPost are skipped, while those without that
            // guard, such as the currency check, can still add their own message before the save
            // is refused.
            CanPost = false;
            Mesaj("Nu ai introdus linii pe comanda !", tmEroare);
        }
        // 32
        if (CanPost)
        {
            // The reservation check covers three cases: plain client orders and orders from
            // subunits, both only when operated and with header column 26 at 0, and client
            // delivery orders as ConditieCheckRezervari decides.
            const bool deschisOperat = I(h, 26) == 0 && I(h, 4) == 1;
            if ((client && !dispProd && !dispLivr && Constanta("CmdRezervareStoc") == 1 && deschisOperat) ||
                (isComandaDelaSubunitati() && Constanta("CmdSRezervareStoc") == 1 && deschisOperat) ||
                (client && dispLivr && ConditieCheckRezervari()))
                CanPost = CheckRezervareStoc();
        }
        // 33
        Urma(" Start ValidareComand1");
        if (CanPost)
            ValidareComand1(CanPost);
        Urma(" End ValidareComand1");
        // 34
        if (client && ValidMonedaCmd && h->Fields(14)->IsNull())
        {
            CanPost = false;
            Mesaj("``Selecteaza moneda", tmEroare);
        }
        // 35
        if (CanPost)
        {
            // Store orders are compared with transfers whatever LegaturaCmdF says; the other three
            // families only when that constant is not 0. A client delivery order is checked a
            // second time from the side of the client lines it settles.
            if ((furnizor || client || fam == tipcmd::Subunitate) && ConstantaOK())
                CanPost = ValidareStinseMaiMult();
            else if (fam == tipcmd::Gestiune)
                CanPost = ValidareStinseMaiMultCmdGest();
            if (CanPost && client && dispLivr && ConstantaOK())
                CanPost = ValidareLivrMaiMult();
        }
        // 36
        if (CanPost && client && I(h, 26) == 0 && Constanta("PermitAccLans") != 1)
            CanPost = ValidareLansateMaiMult();
        // 37
        if (CanPost)
        {
            // The credit check comes before the reservation check and may set accepted quantities
            // to 0, so steps placed after it see the reduced lines. Production orders have no
            // partner and skip it.
            if (!dispProd)
                CanPost = ValidareCreditClient();
            if (CanPost)
                CanPost = LivrTotValid();
            if (CanPost && client && ConstantaReal("LimitaComandata") > 0)
                CheckLimitaComandata();
        }
        // 38
        if (CanPost && fam == tipcmd::Interna && !ValidariConsum())
        {
            // The user can keep the order by saving it as not operated. That changes header column
            // 4, so the later checks that ask for an operated order no longer apply.
            if (Mesaj("Exista articole fara consum ## Salvam documentul pe neoperat ?", tmIntrebareNu) == qmrYes)
                setInt(4, 0);
            else
                CanPost = false;
        }
        // 39
        if (CanPost)
        {
            // Value 1 requires a delegate on supplier orders and on client orders without a
            // delivery kind; value 3 only on the latter.
            const int64_t delegat = Constanta("DelegatCmd");
            if (((delegat == 1 || delegat == 3) && client && I(h, 36) == displivr::Niciuna) ||
                (delegat == 1 && furnizor))
                if (I(h, 17) == 0)
                    refuz("Introdu delegatul");
        }
    }

    // ---- every order, cancelled or not
    // 40
    if (CanPost && fam == tipcmd::Interna)
    {
        // With value 1 a missing team or shift gives a message for each, with value 3 the first
        // missing one refuses the save and returns at once.
        const int64_t sf = Constanta("SchimbFormatie");
        if (sf == 1 || sf == 3)
        {
            for (auto [pos, text] : {std::pair<int, const char *>{45, "Formatie neselectata !"},
                                     std::pair<int, const char *>{44, "Schimbul nu a fost introdus !"}})
                if (I(h, pos) == 0)
                {
                    Mesaj(text, tmEroare);
                    if (sf == 3)
                    {
                        CanPost = false;
                        Urma(" End ValidatePost");
                        return;
                    }
                }
        }
        CanPost = CheckCantZero();
        if (!CanPost)
            Mesaj("Lansat zero !``", tmEroare);
    }
    // 41
    if (Deschis(Livr1Mat))
        Livr1Mat->SetFiltered(false);
    if (CanPost && (AreRanduri(Livr1) || AreRanduri(Livr1Mat)))
        CanPost = ValidareLivrariDinStocNegativ();
    // 42
    const int64_t cAdaos = Constanta("WarnCmdCAdaos");
    // The check stands first in the expression so that its messages appear in mode 1 too. There
    // its result is overridden; in mode 3 it decides.
    if (CanPost && client && (cAdaos == 1 || cAdaos == 3))
        CanPost = ValidareAdaosDinRez() || cAdaos == 1;
    // 43
    if (CanPost && (client || fam == tipcmd::Rezervare) && I(h, 14) != 0 && F(h, 43) == 0)
        Mesaj("Nu ai introdus cursul", tmAvertizare);
    // 44 (fixed-asset improvements and budgets of supplier orders)
    if (CanPost && furnizor && Constanta("MifixExtins") == 1)
        CanPost = TestImbCuMifixOblige();
    // 45
    if (CanPost)
    {
        if (client && Deschis(Livr1) && Deschis(Comand1))
            CanPost = ValidareTG(Livr1->Clone(), Comand1->Clone(), 0, I(h, 20));
        // The totals are written only when the checks so far have passed. Column 10 is the value
        // before line discounts: 950 for the document and 50 of discount give 1000. The credit
        // check in step 37 therefore still read the earlier content of this column.
        Editeaza(h);
        h->FieldByName("ValDiscount")->SetAsFloat(ValDiscLinie);
        h->Fields(10)->SetAsFloat(ValDoc + ValDiscLinie);
    }
    // 46
    if (fam == tipcmd::Custodie && !CheckRetururi())
    {
        // This test does not depend on CanPost, so excess returns are reported even when another
        // check has already refused the order.
        Mesaj("Retururi mai mari decat custodia !``", tmEroare);
        CanPost = false;
    }
    // 47
    if (CanPost && fam == tipcmd::Interna)
        WarningTermene();
    // 48
    if (CanPost && client)
    {
        // Both values run the same check, but only with 3 does its result refuse the save.
        const int64_t fr = Constanta("WarnCantFractionar");
        if (fr == 1)
            CheckCantFractionar();
        else if (fr == 3)
            CanPost = CheckCantFractionar();
    }
    // 49
    if (CanPost && (client || fam == tipcmd::Rezervare) && operatNeanulat() && I(h, 7) != 0 && NumarRealocat())
    {
        Mesaj("``Exista o comanda din acelasi carnet cu acelasi numar", tmAvertizare);
        CanPost = false;
    }
    // 50
    if (!CanPost)
    {
        // Leaving here keeps refacere active, so the rental and vehicle rows go back into edit
        // state.
        Urma(" End ValidatePost");
        return;
    }
    // 51
    if (fam == tipcmd::Interna && (Constanta("ValidNeopWMS") == 2 || Constanta("ValidNeopWMS") == 3))
        CheckValidareNeopWMS(Constanta("ValidNeopWMS") == 3, CanPost);
    // 52
    if (!CanPost)
    {
        Urma(" End ValidatePost");
        return;
    }
    // 53
    if (operatNeanulat())
    {
        // From here on the checks apply to operated orders that are not cancelled, and they refuse
        // through Abort instead of CanPost. Contract limits come first, then prices and supervisor
        // approval, then the rental and service rules.
        if (client && (Constanta("ValidCantCtrC") == 1 || Constanta("ValidCantCtrC") == 2))
            CheckDepasireCantContract(false);
        const int64_t optim = Constanta("ValidCantOptimCtrC");
        // Values 1 and 2 test the optimal quantity for every client order, 4 and 5 only where
        // TipSediuContrOnly accepts the partner's location.
        if (client && (optim == 1 || optim == 2 || ((optim == 4 || optim == 5) && TipSediuContrOnly(I(h, 20)))))
            CheckDepasireCantContract(true);
        if (furnizor && (Constanta("ValidCantCtrF") == 1 || Constanta("ValidCantCtrF") == 2))
            CheckDepasireCantContractF();
        if (client && Constanta("ValidarePretUser") == 1 && !CheckAgPreturi())
            Abort();
        if (fam == tipcmd::Tip65 && Constanta("StornoCmdCliSuperV") == 1 && !CheckSuperCli())
            Abort();
        if (fam == tipcmd::Rezervare)
        {
            ValidareRezervareRAC();
            if (!TestComand2())
                Abort();
        }
        if (fam == tipcmd::Service)
        {
            ValidareServiceAuto();
            if (!TestComand2())
                Abort();
        }
    }
    // 62
    if (Constanta("WarnArtCmdInt") == 1)
        CheckArticoleDuplicate();
    // 63
    if (CanPost && ((client && Constanta("BlocajComCli") == 1) || (furnizor && Constanta("BlocajComFurn") == 1)) &&
        h->FieldByName("OPERAT")->AsLargeInt() == 1)
    {
        // The lock is set last, after the checks have let the order through, so a refused save
        // does not leave it locked.
        Editeaza(h);
        h->FieldByName("BLOCAT")->SetAsInteger(1);
    }
    // 64
    refacere.activ = false;
    Urma(" End ValidatePost");
}

// ---- rentals and car service (steps 54 to 60)

void TComandDB::ValidareRezervareRAC()
{
    TDataSet *h = ComandTable, *r = RAC_REZ;
    auto refuz = [this](const String &m)
    {
        Mesaj(m, tmEroare);
        Abort();
    };
    // 54
    if (AreRanduri(Detaliu("VoucherLink")))
        for (Detaliu("VoucherLink")->First(); !Detaliu("VoucherLink")->Eof(); Detaliu("VoucherLink")->Next())
            if (DepasireVoucher(Detaliu("VoucherLink"), I(h, 0), 0, true))
                Abort();
    // The voucher test above does not need a rental row; everything after this line reads one.
    if (!AreRanduri(r))
        return;
    const int64_t kind = I(r, 20);
    const bool plecat = I(r, 42) != 0;
    // 55
    if (plecat)
    {
        if (kind == 0 && PersoanaFisicaFaraCNP(I(h, 9), true, ModuleConn(this)))
            Abort();
    }
    else
    {
        // As long as the car has not left, column 40 is emptied, so a value entered too early is
        // not saved.
        Editeaza(r);
        r->Fields(40)->Clear();
        r->Post();
    }
    // 56
    const double start = r->FieldByName("DATASTART")->AsFloat(), stop = r->FieldByName("DATASTOP")->AsFloat();
    const double pred = r->FieldByName("DATAPRED")->AsFloat();
    const bool predat = r->FieldByName("PREDAT")->AsLargeInt() != 0;
    // The start may not precede the order date and must come strictly before the stop: an order of
    // the 10th from the 10th at noon to the 12th passes, equal start and stop do not. Once the car
    // is handed back, the return must also be later than the start.
    if (!(F(h, 8) <= start && start < stop) || (predat && !(start < pred)))
        refuz("Perioada de valabilitate invalida !");
    if (pred > double(Acum()))
        refuz("Data preluarii e din viitor!'");
    // 57
    const int64_t masina = Vehicul();
    // A car is demanded only for a rental that has left, and only when CateMasini is above 0.
    if (plecat && CateMasini > 0 && masina == 0)
        refuz("``Nu ai selectat masina");
    if (masina != 0)
    {
        // Stand-in: NParcAutoDB: AutoLiberRac and GetObiectAuto; the car's other reservations and its class are
        // not looked at
        if (kind == 5)
        {
            if (NParcCom->IsEmpty())
                NParcCom->Append();
            else
                Editeaza(NParcCom);
            NParcCom->Fields(2)->SetAsLargeInt(masina);
            NParcCom->Fields(3)->SetAsFloat(F(r, 28));
            NParcCom->Fields(4)->SetAsInteger(4);
            // Column 28 holds the kilometres at return and 29 those at departure. When there is no
            // return value yet, the departure value is used.
            if (F(NParcCom, 3) == 0)
                NParcCom->Fields(3)->SetAsFloat(F(r, 29));
            NParcCom->Post();
        }
    }
    // The vehicle row belongs to kind 5 with a car chosen. When the kind or the car changes, the
    // single row left from before is removed.
    if ((masina == 0 || kind != 5) && NParcCom->RecordCount() == 1)
    {
        NParcCom->First();
        NParcCom->Delete();
    }
    // 58
    if (F(r, 30) > 8)
        refuz("``Diviziuni combustibil intoarcere maxim 8");
    // Fuel is counted in divisions up to a full 8, so 8 passes and 9 is refused.
    if (F(r, 31) > 8)
        refuz("``Diviziuni combustibil plecare maxim 8");
    if (AreRanduri(Comand2) && masina == 0)
        refuz("Nu poti asocia daune.#``Nu ai selectat masina");
    if (plecat && masina != 0)
    {
        // Stand-in: NParcAutoDB: KmInDinNomenclator; the departure kilometres are not compared with the fleet
        // register
        if (F(r, 28) <= F(r, 29))
            refuz("Cam putini km intoarcere ...``");
        // For a car that has left, fuel at return of 0 is read as not filled in.
        if (F(r, 30) == 0)
            refuz("``Nu ai introdus combustibil intoarcere");
    }
    // 59
    if (kind != 4 && kind != 7 && I(h, 36) != displivr::Productie && I(h, 9) == 0)
        refuz("Selecteaza partenerul !");
    // Kinds 4 and 5 need neither a departure nor an arrival store; the other kinds need both.
    if (kind != 4 && kind != 5)
    {
        if (I(r, 25) == 0)
            refuz("``Introdu gestiune plecare");
        if (I(r, 26) == 0)
            refuz("``Introdu gestiune sosire");
    }
}

// The value 4 in column 4 of the vehicle row decides what the order must name: with it a store is
// required and header column 53 is set, without it a partner, unless the order is for production.
void TComandDB::ValidareServiceAuto()
{
    TDataSet *h = ComandTable, *s = NParcCom;
    auto refuz = [this](const String &m)
    {
        Mesaj(m, tmEroare);
        Abort();
    };
    // 60
    if (AreRanduri(s) && I(s, 4) == 4)
    {
        Editeaza(h);
        h->Fields(53)->SetAsInteger(1);
        h->Fields(8)->SetAsDateTime(h->Fields(8)->AsDateTime());
        if (I(h, 25) == 0)
            refuz("Selecteaza gestiunea!``");
    }
    else if (I(h, 36) != displivr::Productie && I(h, 9) == 0)
        refuz("Selecteaza partenerul !");
    if (AreRanduri(s) && F(s, 12) > 8)
        refuz("Diviziuni combustibil maxim 8``");
}

// ---- client credit, minimum value, supervisor confirmation

bool TComandDB::ExistaAcceptat()
{
    // Reads a clone with its filter off, so hidden lines count and the cursor of Comand1 stays
    // where it is.
    TMemTable *c = Comand1->Clone();
    c->SetFiltered(false);
    for (c->First(); !c->Eof(); c->Next())
        if (F(c, 7) != 0)
            return true;
    return false;
}

// Applies two separate rules to client orders: the balance against the credit limit, then overdue
// invoices. The second runs only if the first did not refuse. Orders with a negative value pass
// without either, and a credit of 0 means that there is no limit.
bool TComandDB::ValidareCreditClient()
{
    TDataSet *h = ComandTable;
    // Read before anything else because mode 3 below sets the accepted quantities to 0. Read
    // later, it would be false and the overdue rule would be skipped for an order entered with
    // accepted quantities.
    const bool acceptat = ExistaAcceptat();
    bool rezultat = true;
    if (Familie() != tipcmd::Client)
        return true;
    Urma(" Start ValidareCreditClient");
    if (F(h, 10) < 0)
        return true;
    const double credit = CreditClient(I(h, 9), I(h, 20));
    const int64_t ccTermen = Constanta("BlocajTermenPlataCC");
    // With no limit and no overdue rule the balance would not be used, so it is not asked for.
    if (!(credit > 0 || ccTermen == 1 || ccTermen == 3))
        return true;
    double sold = 0;
    int32_t depasireTermen = 0;
    bool gratie = false;
    DatoriiPartener(I(h, 9), int32_t(I(h, 14)), h->Fields(8)->AsDateTime(),
                    Constanta("SoldPeSediu") == 1 ? I(h, 20) : 0, LimitaCredCMD2, sold, depasireTermen, gratie);
    bool depasireSold = false;
    if (credit > 0)
    {
        if (LimitaCredCMD2 == 1)
        {
            double initial = ValoareInitiala;
            // The balance already contains the order as it was loaded, so that value is exchanged
            // for the current one: 1000 with 300 loaded and 450 now gives 1000 - 300 + 450 = 1150.
            // If the partner was changed, the loaded value belongs to the former partner and
            // nothing is taken out.
            if (CodPartIn > 0 && I(h, 9) != CodPartIn)
                initial = 0;
            sold = sold - initial + GetValoareComanda();
        }
        depasireSold = sold > credit;
    }
    if (depasireSold)
    {
        const int64_t tipBlocaj = GetValInt(I(h, 9), "CODPART", "TIPBLOCAJ", "NPART", ModuleConn(this));
        // The partner's own block type goes before the general constant: 1 leads to mode 4,
        // another nonzero value to mode 2, and 0 falls back on CMDModLucruLC. Mode 1 stays silent,
        // 2 warns, 3 sets the accepted quantities to 0 and lets the order be saved, 4 needs a
        // privileged unlock.
        const int64_t mod = tipBlocaj == 1 ? 4 : tipBlocaj != 0 ? 2 : Constanta("CMDModLucruLC");
        if (mod != 1)
        {
            Mesaj(Format("Depasire de credit !! ## Limita de creditare: %s lei.## -Depasire limita cu:  %s lei.##",
                         {FormatFloat("#,##0.00", credit), FormatFloat("#,##0.00", sold - credit)}),
                  tmAvertizare);
            if (mod == 3)
            {
                for (Comand1->First(); !Comand1->Eof(); Comand1->Next())
                {
                    Comand1->Edit();
                    Comand1->Fields(7)->SetAsFloat(0);
                    Comand1->Post();
                }
            }
            else if (mod == 4)
                rezultat = DeblocarePrivilegiata("COMANDA", "PART", FormatFloat("#,##0.00", credit),
                                                 FormatFloat("#,##0.00", sold), "DepasireCredit") > 0;
        }
    }
    // Overdue invoices matter only when the order accepts something. The message comes in both
    // modes; the unlock is needed with ccTermen 3, or with 1 if BlocajTermenPlata is 1.
    if (rezultat && (ccTermen == 1 || ccTermen == 3) && acceptat && (gratie || depasireTermen > 0))
    {
        Mesaj(gratie ? "Exista facturi cu zile de gratie acordate depasite" : "Exista facturi cu termen depasit.",
              tmAvertizare);
        if (ccTermen == 3 || Constanta("BlocajTermenPlata") == 1)
            rezultat = DeblocarePrivilegiata("COMANDA", "PART", "0", IntToStr(depasireTermen), "BlocajTermenPlata") > 0;
    }
    Urma(" End ValidareCreditClient");
    return rezultat;
}

// Adds ordered quantity times price over every line, hidden ones included: 10 at 2.5 and 4 at 5
// make 45. A total under the limit gives a warning and does not stop the save.
void TComandDB::CheckLimitaComandata()
{
    TMemTable *c = Comand1->Clone();
    c->SetFiltered(false);
    double suma = 0;
    for (c->First(); !c->Eof(); c->Next())
        suma += F(c, 6) * F(c, 5);
    suma = QlvRound(suma, 2);
    if (ConstantaReal("LimitaComandata") > suma)
        Mesaj(Format("Atentie#Valoare comandata ( %s) este mai mica decat limita setata in constante",
                     {FormatFloat("0.00", suma)}),
              tmAvertizare);
}

// The document's series and number are joined in the reason text shown for the unlock, and a
// result of 0 or less means refusal.
bool TComandDB::CheckSuperCli()
{
    return DeblocarePrivilegiata("COMANDA", "DOC", String(), String(),
                                 "Salvare " + S(ComandTable, 5) + S(ComandTable, 6)) > 0;
}

// ---- quantities against committed documents

bool TComandDB::ConstantaOK()
{
    return Constanta("LegaturaCmdF") != 0;
}

// Compares what other documents have taken from each line with its accepted quantity in base
// units. Absolute values let negative lines work the same way: -10 taken against -8 accepted is an
// excess of 2. When a line fails, Comand1 stays on it, and the message functions rely on that to
// read the article.
bool TComandDB::StinsMaiMult(const std::map<int64_t, double> &Stins, const std::function<String(int32_t)> &Mesaj_)
{
    int32_t nr = 0;
    for (Comand1->First(); !Comand1->Eof(); Comand1->Next())
    {
        ++nr;
        const auto it = Stins.find(I(Comand1, 0));
        // A line without committed documents is missing from the map and cannot be exceeded.
        if (it == Stins.end())
            continue;
        if (std::fabs(it->second) - std::fabs(F(Comand1, 7) * F(Comand1, 67)) > 0.000001)
        {
            Mesaj(Mesaj_(nr), tmEroare);
            return false;
        }
    }
    return true;
}

bool TComandDB::ValidareStinseMaiMult()
{
    if (I(ComandTable, 4) == 0 || I(ComandTable, 2) == 1)
        return true;
    Urma(" Start ValidareStinseMaiMult");
    const String cod = IntToStr(I(ComandTable, 0));
    // Supplier orders are compared with receipts. For the other families issues and delivery
    // orders are queried separately and joined with UNION ALL, so CantitatiPeLinie sums both for a
    // line: 4 invoiced and 6 on delivery orders count as 10.
    const String sql =
        Familie() == tipcmd::Furnizor
            ? "SELECT l.codliniecomanda, SUM(l.cant) FROM <OWNER>.intrlink l JOIN <OWNER>.intrari1 i1 ON i1.codintr1 = "
              "l.codintr1 JOIN <OWNER>.intrari i ON i.codintr = i1.codintr JOIN <OWNER>.comanda1 c1 ON "
              "c1.codcomanda1 = l.codliniecomanda WHERE c1.codcomanda = " +
                  cod + " AND i.operat = 1 AND COALESCE(i.anulat, 0) = 0 GROUP BY l.codliniecomanda"
            : "SELECT l.codliniecomanda, SUM(l.cant) FROM <OWNER>.ieslink l JOIN <OWNER>.iesiri1 e1 ON e1.codies1 = "
              "l.codies1 JOIN <OWNER>.iesiri e ON e.codies = e1.codies JOIN <OWNER>.comanda1 c1 ON c1.codcomanda1 = "
              "l.codliniecomanda WHERE c1.codcomanda = " +
                  cod +
                  " AND e.operat = 1 AND COALESCE(e.anulat, 0) = 0 GROUP BY l.codliniecomanda\nUNION ALL\n"
                  "SELECT l.codliniecomanda, SUM(l.cant) FROM <OWNER>.cmdlivrlink l JOIN <OWNER>.comanda1 d1 ON "
                  "d1.codcomanda1 = l.codcomanda1 JOIN <OWNER>.comanda d ON d.codcomanda = d1.codcomanda JOIN "
                  "<OWNER>.comanda1 c1 ON c1.codcomanda1 = l.codliniecomanda WHERE c1.codcomanda = " +
                  cod + " AND d.operat = 1 AND COALESCE(d.anulat, 0) = 0 GROUP BY l.codliniecomanda";
    const String fel = Familie() == tipcmd::Subunitate ? "avize" : "facturi/DL";
    const bool ok = StinsMaiMult(CantitatiPeLinie(ModuleConn(this), sql),
                                 [&](int32_t)
                                 {
                                     return Format("Exista %s care sting mai mult## decat cantitatile pe care le-ai "
                                                   "introdus pe comanda curenta !##( Articol : %s )",
                                                   {fel, S(Comand1, 64)});
                                 });
    Urma("End ValidareStinseMaiMult");
    return ok;
}

// The store variant reads transfers, and its message names the running number of the line, counted
// from 1, instead of the article.
bool TComandDB::ValidareStinseMaiMultCmdGest()
{
    if (I(ComandTable, 4) == 0 || I(ComandTable, 2) == 1)
        return true;
    const String sql =
        "SELECT l.codliniecomanda, SUM(l.cant) FROM <OWNER>.transflink l JOIN <OWNER>.transf1 t1 ON t1.codtransf1 = "
        "l.codtransf1 JOIN <OWNER>.transf t ON t.codtransf = t1.codtransf JOIN <OWNER>.comanda1 c1 ON c1.codcomanda1 "
        "= l.codliniecomanda WHERE c1.codcomanda = " +
        IntToStr(I(ComandTable, 0)) + " AND t.operat = 1 AND COALESCE(t.anulat, 0) = 0 GROUP BY l.codliniecomanda";
    return StinsMaiMult(CantitatiPeLinie(ModuleConn(this), sql),
                        [](int32_t nr)
                        {
                            return Format("Exista transferuri care sting mai mult  ## decat cantitatile pe care le-ai "
                                          "introdus pe comanda curenta !## Linia %s",
                                          {IntToStr(nr)});
                        });
}

// Links to internal orders count only where the internal line has the same article as the client
// line, so launching other articles for it does not use up the accepted quantity.
bool TComandDB::ValidareLansateMaiMult()
{
    if (I(ComandTable, 4) == 0 || I(ComandTable, 2) == 1)
        return true;
    const String sql =
        "SELECT l.codliniecomanda, SUM(l.cant) FROM <OWNER>.cmdlink l JOIN <OWNER>.comanda1 i1 ON i1.codcomanda1 = "
        "l.codcomanda1 JOIN <OWNER>.comanda i ON i.codcomanda = i1.codcomanda JOIN <OWNER>.comanda1 c1 ON "
        "c1.codcomanda1 = l.codliniecomanda WHERE c1.codcomanda = " +
        IntToStr(I(ComandTable, 0)) +
        " AND i1.codobiect = c1.codobiect AND i.tipdoc = 53 AND i.operat = 1 AND COALESCE(i.anulat, 0) = 0 GROUP BY "
        "l.codliniecomanda";
    return StinsMaiMult(
        CantitatiPeLinie(ModuleConn(this), sql), [this](int32_t)
        { return Format("Exista lansari care preiau mai mult decat cant acceptata la %s", {S(Comand1, 64)}); });
}

// Looks at the client order lines that this delivery order is linked to and sums what all operated
// deliveries take from each, not just this one. An excess can therefore come from another delivery
// order. MAX merely picks the accepted quantity, which is the same on every row of a line's group.
bool TComandDB::ValidareLivrMaiMult()
{
    if (I(ComandTable, 4) == 0 || I(ComandTable, 2) == 1)
        return true;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    q.SetSQLText(
        "SELECT SUM(l.cant), MAX(c1.cantacceptat) FROM <OWNER>.cmdlivrlink l JOIN <OWNER>.comanda1 d1 ON "
        "d1.codcomanda1 = l.codcomanda1 JOIN <OWNER>.comanda d ON d.codcomanda = d1.codcomanda JOIN <OWNER>.comanda1 "
        "c1 ON c1.codcomanda1 = l.codliniecomanda JOIN <OWNER>.comanda c ON c.codcomanda = c1.codcomanda WHERE "
        "d.operat = 1 AND COALESCE(d.anulat, 0) = 0 AND c.operat = 1 AND COALESCE(c.anulat, 0) = 0 AND "
        "l.codliniecomanda IN (SELECT x.codliniecomanda FROM <OWNER>.cmdlivrlink x JOIN <OWNER>.comanda1 y ON "
        "y.codcomanda1 = x.codcomanda1 WHERE y.codcomanda = " +
        IntToStr(I(ComandTable, 0)) + ") GROUP BY l.codliniecomanda");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        if (std::fabs(q.Fields(0)->AsFloat()) - std::fabs(q.Fields(1)->AsFloat()) > 0.000001)
        {
            Mesaj("Stingerile depasesc cantitatea acceptata pe comanda client !", tmEroare);
            return false;
        }
    return true;
}

// A planned delivery whose column 5 is 0 is ignored; any other one that is not yet operated in
// stock refuses the save. A module without the table open passes.
bool TComandDB::LivrTotValid()
{
    if (!Deschis(LivrTot))
        return true;
    for (LivrTot->First(); !LivrTot->Eof(); LivrTot->Next())
        // by name: the planned delivery's operated flag is STOCREZOLVAT on the server, as the stock checks read it
        if (F(LivrTot, 5) != 0 && LivrTot->FieldByName("STOCREZOLVAT")->AsLargeInt() == 0)
        {
            Mesaj("Sunt rezervari pe care nu le-ai operat in stoc", tmEroare);
            return false;
        }
    return true;
}

// The result is true when no line has an accepted quantity of 0, so an empty table passes as well.
bool TComandDB::CheckCantZero()
{
    for (Comand1->First(); !Comand1->Eof(); Comand1->Next())
        if (F(Comand1, 7) == 0)
            return false;
    return true;
}

// Looks for another operated, uncancelled order with the same number in the same booklet. The
// order itself is excluded by its code, otherwise saving it again would find itself.
bool TComandDB::NumarRealocat()
{
    TDataSet *h = ComandTable;
    return SQLNumar(ModuleConn(this),
                    "SELECT COUNT(*) AS nr FROM <OWNER>.comanda WHERE codcomanda <> " + IntToStr(I(h, 0)) +
                        " AND carnetdoc = " + IntToStr(I(h, 7)) + " AND nrdoc = :nr AND operat = 1 AND anulat = 0",
                    [h](TQlvDBSQLTable &q) { q.ParamByName("nr").SetAsFloat(F(h, 6)); }) > 0;
}

// Tests whether the accepted quantity fills whole storage units. With 30 pieces at factor 1 and a
// unit of 12, 30 / 12 = 2.5 is reported, while 36 gives 3 and passes. Quantities of the same
// article and unit are summed first, so two lines of 18 count as 36.
bool TComandDB::CheckCantFractionar()
{
    // per article and line unit, in the order of first appearance: the accepted sum and the first line's factor
    std::vector<std::pair<std::pair<int64_t, int64_t>, std::pair<double, double>>> chei;
    TMemTable *c = Comand1->Clone();
    c->SetFiltered(false);
    for (c->First(); !c->Eof(); c->Next())
    {
        if (S(c, 73) != "=")
            continue;
        const std::pair<int64_t, int64_t> k{I(c, 3), I(c, 4)};
        // A linear search over a vector keeps the articles in the order of the lines, which a map
        // would lose.
        auto it = std::find_if(chei.begin(), chei.end(), [&](const auto &x) { return x.first == k; });
        if (it == chei.end())
            it = chei.insert(chei.end(), {k, {0.0, F(c, 67)}});
        it->second.first += F(c, 7);
    }
    for (const auto &[k, v] : chei)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(ModuleConn(this));
        q.SetSQLText("SELECT a.umsec, u.den_um1, u.paritate, o.denumire, (SELECT u2.den_um1 FROM <OWNER>.num1 u2 "
                     "WHERE u2.codum1 = " +
                     IntToStr(k.second) +
                     ") AS den_um2 FROM <OWNER>.nartamb a JOIN <OWNER>.num1 u ON u.codum1 = a.umsec JOIN "
                     "<OWNER>.nartobj o ON o.codobiect = a.codobiect WHERE a.codobiect = " +
                     IntToStr(k.first));
        q.Open();
        bool ok = true;
        for (q.First(); !q.Eof(); q.Next())
        {
            const double par = q.FieldByName("PARITATE")->AsFloat();
            // The line's own unit needs no conversion, and a factor of 0 would make the division
            // below meaningless.
            if (q.FieldByName("UMSEC")->AsLargeInt() == k.second || par == 0)
                continue;
            const double depozitare = QlvRound(v.first * v.second / par, 2);
            if (depozitare - std::trunc(depozitare) > 0.01)
            {
                Mesaj(Format("Atentie, cantitatea comandata nu se imparte exact la UM de depozitare ## %s ## %s",
                             {q.FieldByName("DENUMIRE")->AsString(),
                              FormatFloat("0.####", v.first) + " " + q.FieldByName("DEN_UM2")->AsString() + " = " +
                                  FormatFloat("0.####", depozitare) + " " + q.FieldByName("DEN_UM1")->AsString()}),
                      tmAvertizare);
                ok = false;
            }
        }
        // Every storage unit of the failing article is reported before the check stops; later
        // articles are not examined.
        if (!ok)
            return false;
    }
    return true;
}

// ---- prices, numbers, documents

bool TComandDB::ComandaStinsa()
{
    // An order counts as drawn on when the documents of its family refer to it, or when
    // TestLansari returns false. Families outside the switch are never so, and for them
    // TestLansari is not called.
    const int64_t cod = I(ComandTable, 0);
    bool stinsa = false;
    switch (Familie())
    {
    case tipcmd::Furnizor:
        stinsa = AmFacturaIntrareLaComanda(cod);
        break;
    case tipcmd::Client:
    case tipcmd::Subunitate:
    case tipcmd::DispSubunit:
        stinsa = AmFacturaIesireLaComanda(cod, ModuleConn(this));
        break;
    case tipcmd::Gestiune:
        stinsa = AmTransferLaComandaGestuni(cod, ModuleConn(this));
        break;
    default:
        return false;
    }
    return stinsa || !TestLansari();
}

// A missing term always gives the message, but the result is false only for WarnIncoTerms 3, so
// value 1 merely warns.
bool TComandDB::CheckIncoTerms()
{
    if (I(ComandTable, 64) != 0)
        return true;
    Mesaj("IncoTerms necompletat !", tmAvertizare);
    return Constanta("WarnIncoTerms") != 3;
}

bool TComandDB::CheckValidCF()
{
    TDataSet *h = ComandTable;
    if (GetValInt(I(h, 9), "CODPART", "PERSOANAFIZICA", "NPART", ModuleConn(this)) == 1)
        return true;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    q.SetSQLText("SELECT t.simbauto FROM <OWNER>.nagenda a JOIN <OWNER>.nlocalit l ON l.codlocalit = a.codlocalit "
                 "JOIN <OWNER>.ntari t ON t.codtara = l.codtara WHERE a.codagenda = " +
                 IntToStr(I(h, 20)));
    q.Open();
    if (UpperCase(Trim(q.Fields(0)->AsString())) != "RO")
        return true;
    // Stand-in: CRM, complaints and attachments (euValidator): ValideazaCFLaDataANAF and ValideazaCodFiscalInBazaRO;
    // the tax office is not asked and the check passes
    return true;
}

// Compares number, partner, delivery kind and series with the other operated orders entered
// without a booklet. Series are trimmed and put in capitals on both sides, so "ab " and "AB" are
// the same. A match only warns.
void TComandDB::CheckNumarUnic()
{
    TDataSet *h = ComandTable;
    const String serie = UpperCase(Trim(S(h, 29)));
    const int64_t n = SQLNumar(
        ModuleConn(this),
        "SELECT COUNT(*) FROM <OWNER>.comanda WHERE COALESCE(carnetdoc, 0) = 0 AND COALESCE(anulat, 0) = 0 AND "
        "operat = 1 AND COALESCE(displivrare, 0) = " +
            IntToStr(I(h, 36)) + " AND codcomanda <> " + IntToStr(I(h, 0)) + " AND partener = " + IntToStr(I(h, 9)) +
            " AND nrdoc = :nr AND " +
            (serie.isEmpty() ? String("COALESCE(TRIM(seriadoc), '') = ''") : String("UPPER(TRIM(seriadoc)) = :serie")),
        [&](TQlvDBSQLTable &q)
        {
            q.ParamByName("nr").SetAsFloat(F(h, 6));
            // The parameter exists only in the variant of the query with a series, so it must be
            // set under the same condition.
            if (!serie.isEmpty())
                q.ParamByName("serie").SetAsString(serie);
        });
    if (n > 0)
        Mesaj("Acest document a mai fost introdus", tmAvertizare);
}

// Cancelled orders and other families count here too, since only this order's own code is
// excluded. Letter case is ignored, and the outcome is no more than a warning.
void TComandDB::CheckUnicitateNrInreg()
{
    TDataSet *h = ComandTable;
    const String nri = UpperCase(S(h, 31));
    if (SQLNumar(ModuleConn(this),
                 "SELECT COUNT(*) FROM <OWNER>.comanda WHERE codcomanda <> " + IntToStr(I(h, 0)) +
                     " AND UPPER(nri) = :nri",
                 [&](TQlvDBSQLTable &q) { q.ParamByName("nri").SetAsString(nri); }) != 0)
        Mesaj("Numar de inregistrare utilizat !", tmAvertizare);
}

// Header column 76 tells that the promotional prices were analysed, which settles the check.
// Otherwise value 2 leaves the choice to the user and value 3 refuses.
bool TComandDB::CheckPretPromo()
{
    if (I(ComandTable, 76) != 0)
        return true;
    switch (Constanta("AtentiePretPromo"))
    {
    case 2:
        return Mesaj("Nu ai lansat analiza preturilor promotionale. # Continui salvarea ?", tmIntrebare) == qmrYes;
    case 3:
        Mesaj("Nu ai lansat analiza preturilor promotionale !", tmAvertizare);
        return false;
    default:
        return true;
    }
}

// Compares the line price, converted at the order's rate, with the acquisition price of each
// reserved batch. A price of 20 at rate 5 makes 100, which is too low against 105. In mode 3 each
// such batch needs an unlock and the first refusal ends the check; otherwise the messages are just
// shown.
bool TComandDB::ValidareAdaosDinRez()
{
    const double curs = F(ComandTable, 43) != 0 ? F(ComandTable, 43) : 1;
    if (!AreRanduri(Livr1))
        return true;
    Livr1->SetFiltered(false);
    // A set, so that a position used by several batches is listed once in the query.
    std::set<int64_t> pozitii;
    for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
        pozitii.insert(Livr1->FieldByName("CODNIRSTOC")->AsLargeInt());
    String lista;
    for (int64_t p : pozitii)
        lista += (lista.isEmpty() ? "" : ",") + IntToStr(p);
    // The helper for quantities is reused with a price as its second column. The acquisition price
    // is the position's price less its markup.
    std::map<int64_t, double> achizitie =
        CantitatiPeLinie(ModuleConn(this), "SELECT codnirstoc, pret - COALESCE(adaos, 0) FROM <OWNER>.nirstoc WHERE "
                                           "codnirstoc IN (" +
                                               lista + ")");
    const int64_t mod = Constanta("WarnCmdCAdaos");
    for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
    {
        const auto it = achizitie.find(Livr1->FieldByName("CODNIRSTOC")->AsLargeInt());
        // Locate also moves Comand1 to the batch's line, and the price and name below are read
        // from there. Batches without a known position or line are skipped.
        if (it == achizitie.end() || !Comand1->Locate("CodComanda1", Livr1->FieldByName("CODIES1")->AsLargeInt()))
            continue;
        const double pu = F(Comand1, 5) * curs;
        if (it->second <= pu)
            continue;
        Mesaj("Pretul pe document este mai mic decat\rpretul de achizitie din rezervari !``\r\r" + S(Comand1, 64),
              tmAvertizare);
        if (mod != 3)
            continue;
        if (DeblocarePrivilegiata("COMANDA1", "PU", FloatToStr(it->second), FloatToStr(pu), NumeArticolCurent) <= 0)
            return false;
    }
    return true;
}

// Refuses the first line that is marked as an improvement but names no fixed asset.
bool TComandDB::TestImbCuMifixOblige()
{
    // the server keeps the improvement flag at the line's 111th column and the fixed asset by name
    for (Comand1->First(); !Comand1->Eof(); Comand1->Next())
        if (I(Comand1, 110) == 1 && Comand1->FieldByName("CODMIFIX")->AsLargeInt() == 0)
        {
            Mesaj("Imbunatatire fara mijloc fix/imobilizare ales !``", tmEroare);
            return false;
        }
    return true;
}

bool TComandDB::CheckRetururi()
{
    for (Comand1->First(); !Comand1->Eof(); Comand1->Next())
        if (F(Comand1, 6) < F(Comand1, 30))
            return false;
    return true;
}

// Applies only to users marked as agents. Lines priced below the user's own price are collected
// first, and one unlock then covers the whole list.
bool TComandDB::CheckAgPreturi()
{
    if (GetValInt(QLVDB_UserCode, "LOGONNAME", "AGENT", "NPERS", ModuleConn(this)) != 1)
        return true;
    Urma(" Start CheckAgPreturi");
    TDataSet *h = ComandTable;
    const int64_t moneda = I(h, 14);
    const double curs = F(h, 43);
    String lista;
    for (Comand1->First(); !Comand1->Eof(); Comand1->Next())
    {
        // Both currencies start at -1, so a price function that leaves its output untouched does
        // not look like currency 0.
        int64_t mUser = -1, mImplicit = -1;
        const double pret = PretUtilizator(I(Comand1, 3), I(h, 21), QLVDB_UserCode, mUser);
        PretImplicit(I(Comand1, 3), I(h, 21), mImplicit);
        const double pu = F(Comand1, 5);
        // Prices are compared in two cases: order, user price and default price share one
        // currency, or a foreign order meets two prices in currency 0 and is converted. At 10 with
        // a rate of 4.9 the value is 49, below a price of 50, and the line is listed. Other
        // combinations are not compared.
        if ((moneda == mUser && moneda == mImplicit && pu < pret) ||
            (moneda > 0 && mUser == 0 && mImplicit == 0 && pu * curs < pret))
            lista += S(Comand1, 64) + " - " + FormatFloat("0.#####", QlvRound(pu, 5)) + "\r";
    }
    bool ok = true;
    if (!lista.isEmpty())
    {
        Mesaj("Urmatoarele articole au nevoie de aprobarea preturilor \r" + lista, tmAvertizare);
        ok = DeblocarePrivilegiata("COMANDA", "PRET", String(), "Aprobare", lista) > 0;
    }
    Urma(" End CheckAgPreturi");
    return ok;
}

// Two lines are duplicates when article, linked client line and column 36 all agree, so the same
// article made for two different client lines is not reported. The user only gets a warning.
void TComandDB::CheckArticoleDuplicate()
{
    // Lines without a link get 0 and can therefore be duplicates of each other.
    auto linieClient = [this](int64_t cod) -> int64_t
    {
        if (Deschis(CmdLink) && CmdLink->Locate("CodComanda1", cod))
            return CmdLink->FieldByName("CODLINIECOMANDA")->AsLargeInt();
        return 0;
    };
    std::vector<String> lista;
    std::vector<std::tuple<int64_t, int64_t, int64_t, String, int64_t>> linii; // key, article, client line, name, 36
    for (Comand1->First(); !Comand1->Eof(); Comand1->Next())
        linii.emplace_back(I(Comand1, 0), I(Comand1, 3), 0, S(Comand1, 64), I(Comand1, 36));
    for (auto &l : linii)
        std::get<2>(l) = linieClient(std::get<0>(l));
    // Every line is compared with every other by key; the last test keeps an article name from
    // entering the list twice.
    for (const auto &l : linii)
        for (const auto &r : linii)
            if (std::get<0>(r) != std::get<0>(l) && std::get<1>(r) == std::get<1>(l) &&
                std::get<2>(r) == std::get<2>(l) && std::get<4>(r) == std::get<4>(l) &&
                std::find(lista.begin(), lista.end(), std::get<3>(l)) == lista.end())
                lista.push_back(std::get<3>(l));
    if (lista.empty())
        return;
    String m = "Urmatoarele articole sunt duplicate:";
    for (const String &n : lista)
        m += "\r" + n;
    Mesaj(m + "\r", tmAvertizare);
}

// ---- internal and car-service orders

bool TComandDB::CuLansare()
{
    // A hidden line may be the one marked for launching, so the clone is read without its filter.
    TMemTable *c = Comand1->Clone();
    c->SetFiltered(false);
    for (c->First(); !c->Eof(); c->Next())
        if (c->FieldByName("CULANSARE")->AsLargeInt() == 1)
            return true;
    return false;
}

// The warning appears when not one line of the order is linked yet; a single link is enough to
// silence it.
void TComandDB::CheckComandaInterna()
{
    if (SQLNumar(ModuleConn(this), "SELECT COUNT(*) FROM <OWNER>.CMDLINK CL, <OWNER>.COMANDA1 C1 WHERE "
                                   "CL.CODLINIECOMANDA = C1.CODCOMANDA1 AND C1.CODCOMANDA = " +
                                       IntToStr(I(ComandTable, 0))) == 0)
        Mesaj("Atentie, trebuie sa generezi comenzile interne", tmAvertizare);
}

// One line with column 20 at 0 makes the result false, and an order without lines gives true.
bool TComandDB::ValidariConsum()
{
    for (Comand1->First(); !Comand1->Eof(); Comand1->Next())
        if (I(Comand1, 20) == 0)
            return false;
    return true;
}

// Compares each line's term with that of the source order it is linked to. Links without a term
// are skipped, and the first late line ends the search, so there is a single warning.
void TComandDB::WarningTermene()
{
    if (!Deschis(CmdLink))
        return;
    for (Comand1->First(); !Comand1->Eof(); Comand1->Next())
        if (CmdLink->Locate("CodComanda1", I(Comand1, 0)) && !CmdLink->Fields(4)->IsNull() &&
            F(Comand1, 11) > F(CmdLink, 4))
        {
            Mesaj("Exista linii cu termen depasit fata de termenul comenzii sursa !", tmAvertizare);
            return;
        }
}

// CanPost is set to true at the start, so the method may be called only while the order is still
// accepted. An order with a line lacking consumption is not tested.
void TComandDB::CheckValidareNeopWMS(bool CuBlocare, bool &CanPost)
{
    CanPost = true;
    if (!ValidariConsum())
        return;
    if (I(ComandTable, 4) != 0 && I(ComandTable, 60) == 0)
    {
        Mesaj("Comanda operata si blocata in WMS !``", CuBlocare ? tmEroare : tmAvertizare);
        if (CuBlocare)
            CanPost = false;
    }
}

// Nivel is 1 when called for works and 2 for operations, and ServAutoExe selects one of the two
// levels; the call for the other returns true at once. Each worker row needs a worker and a start
// not later than its end.
bool TComandDB::TestComandOper(const String &Filtru_, const String &Titlu, int32_t Nivel)
{
    if (Familie() != tipcmd::Service || Constanta("ServAutoExe") != Nivel)
        return true;
    Filtru f(Comand4, Filtru_);
    if (Comand4->IsEmpty())
        Mesaj("Nu ai completat executant !``#" + Titlu, tmEroare);
    for (Comand4->First(); !Comand4->Eof(); Comand4->Next())
    {
        if (I(Comand4, 2) == 0)
        {
            Mesaj("Nu ai completat executant !``#" + Titlu, tmEroare);
            return false;
        }
        if (F(Comand4, 3) > F(Comand4, 4))
        {
            Mesaj("Exista executanti pontati gresit!``#" + Titlu, tmEroare);
            return false;
        }
    }
    return true;
}

// Works on the current row of Comand2, so the caller must have placed the cursor. The filter
// limits Comand3 to that work and is undone on return.
bool TComandDB::TestComand3()
{
    Filtru f(Comand3, "CodComanda2=" + IntToStr(I(Comand2, 0)));
    if (Comand3->IsEmpty())
    {
        Mesaj("Exista lucrari fara operatii!``", tmEroare);
        return false;
    }
    for (Comand3->First(); !Comand3->Eof(); Comand3->Next())
    {
        if (I(Comand3, 2) != 0)
        {
            if (!TestComandOper("CodComanda3=" + IntToStr(I(Comand3, 0)), "OPERATII", 2))
                return false;
            continue;
        }
        // A row without an operation is refused in either case; looking for materials only selects
        // the message.
        bool materiale = false;
        if (Deschis(CmdProdMat))
        {
            Filtru m(CmdProdMat, "CodComanda3=" + IntToStr(I(Comand3, 0)));
            materiale = !CmdProdMat->IsEmpty();
        }
        Mesaj(materiale ? "Exista materiale fara operatii!``" : "Exista lucrari fara operatii!``", tmEroare);
        return false;
    }
    return true;
}

bool TComandDB::TestComand2()
{
    if (!Deschis(Comand2) || !Deschis(Comand3) || !Deschis(Comand4))
        return true;
    // Puts the tables back on every exit: Comand2 on its first row and Comand3 to its former
    // filter state. If Comand3 was not filtered, Comand4 is narrowed to the current operation, so
    // its rows match the operation the cursor is on.
    struct Revenire
    {
        TComandDB *m;
        bool filtrat;
        ~Revenire()
        {
            m->Comand2->First();
            m->Comand3->SetFiltered(filtrat);
            if (!filtrat && !m->Comand3->IsEmpty())
            {
                m->Comand4->SetFilter("CodComanda3=" + IntToStr(I(m->Comand3, 0)));
                m->Comand4->SetFiltered(true);
            }
        }
    } revenire{this, Comand3->Filtered()};
    // Each work is taken in turn, first its own workers, then its operations, and the first
    // failure ends the check with its message already shown.
    for (Comand2->First(); !Comand2->Eof(); Comand2->Next())
    {
        if (I(Comand2, 2) < 1)
        {
            Mesaj("Introdu lucrare!``", tmEroare);
            return false;
        }
        if (!TestComandOper("CodComanda2=" + IntToStr(I(Comand2, 0)), "LUCRARI", 1))
            return false;
        if (!TestComand3())
            return false;
    }
    return true;
}

// ---- contracts

void TComandDB::CheckDepasireCantContract(bool Optim)
{
    ContracteDepasite(Optim ? 1 : 0);
}

void TComandDB::CheckDepasireCantContractF()
{
    ContracteDepasite(2);
}

// Sums what orders and documents have taken from each contract line on this order, exchanges this
// order's stored share for the one being saved, and compares the result with the contracted or
// optimal quantity.
void TComandDB::ContracteDepasite(int32_t Fel)
{
    // Fel: 0 client contracted, 1 client optimal, 2 supplier
    std::set<int64_t> contracte;
    for (Comand1->First(); !Comand1->Eof(); Comand1->Next())
        if (Comand1->FieldByName("CODCONTRACT1")->AsLargeInt() > 0)
            contracte.insert(Comand1->FieldByName("CODCONTRACT1")->AsLargeInt());
    // Without contract lines there is nothing to compare, and the IN list below would be empty,
    // which is not valid SQL.
    if (contracte.empty())
        return;
    if (Fel != 2)
        Urma(" Start CheckDepasireCantContract");
    String lista;
    for (int64_t c : contracte)
        lista += (lista.isEmpty() ? "" : ",") + IntToStr(c);
    const String cant = Fel == 1 ? "ct.cantoptim" : "ct.cant";
    // An order contributes what is still open on it and documents contribute what was already
    // moved, so a delivered part is not counted twice. For clients, orders count only while
    // operated, uncancelled and not closed.
    const String preluat =
        Fel == 2 ? "(SELECT COALESCE(SUM(c1.restacceptat), 0) FROM <OWNER>.comanda1 c1 WHERE c1.codcontract1 = "
                   "ct.codcontract1) + (SELECT COALESCE(SUM(i1.cant), 0) FROM <OWNER>.intrari1 i1 JOIN <OWNER>.intrari "
                   "i ON i.codintr = i1.codintr WHERE i1.codcontract1 = ct.codcontract1 AND i.operat = 1 AND "
                   "COALESCE(i.anulat, 0) = 0 AND i.tipdoc IN (1, 2, 3))"
                 : "(SELECT COALESCE(SUM(c1.restacceptat), 0) FROM <OWNER>.comanda1 c1 JOIN <OWNER>.comanda c ON "
                   "c.codcomanda = c1.codcomanda WHERE c1.codcontract1 = ct.codcontract1 AND c.operat = 1 AND "
                   "COALESCE(c.anulat, 0) = 0 AND COALESCE(c.inchisa, 0) = 0) + (SELECT COALESCE(SUM(e1.cant), 0) FROM "
                   "<OWNER>.iesiri1 e1 JOIN <OWNER>.iesiri e ON e.codies = e1.codies WHERE e1.codcontract1 = "
                   "ct.codcontract1 AND e.operat = 1 AND COALESCE(e.anulat, 0) = 0 AND e.tipdoc IN (19, 20, 21))";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    q.SetSQLText(
        "SELECT ct.codcontract1, o.denumire, " + cant + " AS cant, " + preluat +
        " AS preluat, (SELECT u.den_um1 FROM <OWNER>.num1 u WHERE u.codum1 = ct.umsec) AS den_um FROM "
        "<OWNER>.contract1 ct JOIN <OWNER>.nartobj o ON o.codobiect = ct.codobiect WHERE ct.codcontract1 IN (" +
        lista + ") ORDER BY ct.codcontract1");
    q.Open();
    std::map<int64_t, double> preluate;
    for (q.First(); !q.Eof(); q.Next())
        preluate[q.Fields(0)->AsLargeInt()] = q.FieldByName("PRELUAT")->AsFloat();
    // the stored version of this order out, the version being saved in
    auto factor = [](TDataSet *d) { return d->FindField("PARITATE") ? d->FieldByName("PARITATE")->AsFloat() : 1.0; };
    // Lines deleted since loading are still in this table, so their share is given back as well.
    if (Deschis(COMAND1_INITIAL))
        for (COMAND1_INITIAL->First(); !COMAND1_INITIAL->Eof(); COMAND1_INITIAL->Next())
        {
            const auto it = preluate.find(COMAND1_INITIAL->FieldByName("CODCONTRACT1")->AsLargeInt());
            if (it != preluate.end())
                it->second -= COMAND1_INITIAL->FieldByName("RESTACCEPTAT")->AsFloat() * factor(COMAND1_INITIAL);
        }
    for (Comand1->First(); !Comand1->Eof(); Comand1->Next())
    {
        const auto it = preluate.find(Comand1->FieldByName("CODCONTRACT1")->AsLargeInt());
        if (it == preluate.end())
            continue;
        double rest = 0, acc = 0;
        if (Deschis(COMAND1_INITIAL) && COMAND1_INITIAL->Locate("CodComanda1", I(Comand1, 0)))
        {
            rest = COMAND1_INITIAL->FieldByName("RESTACCEPTAT")->AsFloat();
            acc = COMAND1_INITIAL->FieldByName("CANTACCEPTAT")->AsFloat();
        }
        // The open remainder moves with the change in the accepted quantity. With 100 accepted
        // before, 40 still open and 120 accepted now, the line contributes 40 + 120 - 100 = 60.
        // Together with the 60 already delivered the contract is at 120. A new line has no stored
        // values and contributes its full accepted quantity.
        it->second += (rest + F(Comand1, 7) - acc) * factor(Comand1);
    }
    for (q.First(); !q.Eof(); q.Next())
    {
        const double dep = preluate[q.Fields(0)->AsLargeInt()] - q.FieldByName("CANT")->AsFloat();
        // An excess of up to 0.001 is put down to rounding and passes.
        if (dep <= 0.001)
            continue;
        const String den = q.FieldByName("DENUMIRE")->AsString();
        if (Fel == 2)
        {
            Mesaj("``Depasire cantitate contractata la articolul \r\r" + den, tmAvertizare);
            if (Constanta("ValidCantCtrF") == 2)
                Abort();
            continue;
        }
        Mesaj(Format(Fel == 1 ? "Depasire cantitate optima contractata##%s##%s %s#"
                              : "Depasire cantitate contractata##%s##%s %s#",
                     {den, FormatFloat("#,##0.00", dep), q.FieldByName("DEN_UM")->AsString()}),
              tmAvertizare);
        // The warning is shown for every exceeded line until one ends the save: value 2 does so
        // for both client limits, value 5 only for the optimal one. With the remaining values the
        // order is saved after the warnings.
        const int64_t v = Constanta(Fel == 1 ? "ValidCantOptimCtrC" : "ValidCantCtrC");
        if (v == 2 || (Fel == 1 && v == 5))
            Abort();
    }
    if (Fel != 2)
        Urma(" End CheckDepasireCantContract");
}
