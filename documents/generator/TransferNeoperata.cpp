// Transfers bringing the stock of deliveries stock could not supply from another management unit.
#include "documents/CarneteDoc.h"
#include "documents/GenMiscariInterne.h"
#include "documents/generator/CampuriLucru.h"
#include "documents/generator/DocGenerator.h"
#include "documents/generator/LivrareNeoperata.h"
#include "documents/generator/SelGestIOArt.h"
#include "import/LivrariAutomate.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace docgen::camp;
// Shows a message from this unit as an error box with a single OK button.
void Eroare(const String &Mesaj) { MultiLangMsgDlg(Mesaj, "", mtError, taCenter, {mbOK}, mbOK, 0); }

} // namespace

// Turns the open deliveries into Man, one line per article, destination unit, destination type and
// unit price, and into ManCumulat, one total per article for the stock check. Deliveries that
// agree on those four keys are added into one line. Both datasets are walked with their own
// cursors, which are not put back afterwards.
TTransferLaLivrareNeoperata::TTransferLaLivrareNeoperata(TDataSet *LivrTot, TDataSet *Iesiri1, TDateTime DataDoc)
    : FLivrTot(LivrTot), FIesiri1(Iesiri1), FDataDoc(DataDoc)
{
    for (FLivrTot->First(); !FLivrTot->Eof(); FLivrTot->Next())
    {
        TDataSet *t = FLivrTot;
        if (!docgen::LivrareDeschisa(t))
            continue;
        // The price stays 0 when no output line carries the delivery's CODIESINT1.
        double pret = 0;
        for (FIesiri1->First(); !FIesiri1->Eof(); FIesiri1->Next())
            if (FIesiri1->Fields(0)->AsLargeInt() == I(t, "CODIESINT1"))
            {
                // PU is divided by PARITATE and the quantity further down is multiplied by its
                // own, so price and quantity are both per stock unit: 2 boxes of 12 at 60 become
                // 24 units at 5. A PARITATE of 0 counts as 1, which avoids dividing by zero.
                const double p = F(FIesiri1, "PARITATE");
                pret = F(FIesiri1, "PU") / (p == 0 ? 1 : p);
                break;
            }
        const double par = F(t, "PARITATE") == 0 ? 1 : F(t, "PARITATE");
        const TLinie cheie{I(t, "CODOBIECT"), I(t, "GEST"), I(t, "CODIOART"), pret, 0};
        auto maiMic = [](const TLinie &a, const TLinie &b) {
            return std::tie(a.CodObiect, a.GestDest, a.CodIoArtDest, a.PretIes1) <
                   std::tie(b.CodObiect, b.GestDest, b.CodIoArtDest, b.PretIes1);
        };
        // Man stays sorted by the keys in maiMic, so lower_bound finds the equal line, or the
        // place where a new one keeps the order. Prices are compared exactly, so the smallest
        // difference gives a separate line.
        auto it = std::lower_bound(Man.begin(), Man.end(), cheie, maiMic);
        if (it == Man.end() || maiMic(cheie, *it))
            it = Man.insert(it, cheie);
        it->Cant += F(t, "CANT") * par;
        // the check counts what the lines carry: the quantity in stock units
        auto c = std::find_if(ManCumulat.begin(), ManCumulat.end(),
                              [&](const auto &x) { return x.first == cheie.CodObiect; });
        if (c == ManCumulat.end())
            c = ManCumulat.insert(ManCumulat.end(), {cheie.CodObiect, 0.0});
        c->second += F(t, "CANT") * par;
    }
}

TTransferLaLivrareNeoperata::~TTransferLaLivrareNeoperata() = default;

// Simulates the stock of the chosen source unit and type at the document's date and checks that it
// covers each article's total. The positions stay in FManStoc, because DoGenerareTransfer later
// takes the quantities from the same set. The first article that falls short ends the check with
// an error.
bool TTransferLaLivrareNeoperata::ExistaStocPentruTransfer()
{
    std::vector<docgen::TCheieStoc> chei;
    for (const auto &a : ManCumulat)
        chei.push_back({a.first, FGestSursa, FCodIoArtSursa});
    FManStoc = docgen::SimulareStoc(chei, FDataDoc, true);
    TMemTable *s = FManStoc.get();
    // The totals per article are compared, not the lines of Man: two lines of one article with
    // different prices draw on the same positions and could each pass alone.
    for (const auto &a : ManCumulat)
    {
        double rest = a.second;
        // Taking at most what is still needed keeps the rest from going below zero. For a need of
        // 10 and positions of 4 and 7, the rest goes 10, 6, 0 and the walk stops.
        for (s->First(); !s->Eof() && rest > 0; s->Next())
            if (I(s, "CODOBIECT") == a.first)
                rest -= std::min(F(s, "STOC"), rest);
        // The tolerance absorbs the rounding left by subtracting doubles.
        if (std::fabs(rest) > 1e-9)
        {
            Eroare("`` Nu exista stoc in gestiunea sursa pentru a face transferul ");
            return false;
        }
    }
    return true;
}

// Called back for each stock position the engine takes, with the quantity taken from it. It writes
// both sides of the move: the delivery out of the source unit and the receipt into the line's
// destination unit, tied together by CodTransf1 and the delivery row's key. TMP_TRANSF1 must still
// stand on the line being served, since several values are copied from its current row.
void TTransferLaLivrareNeoperata::ScrieLivrare(TGenerareMiscariInterne &g, const TLinie &l, int64_t CodTransf1,
                                               TDataSet *Stoc, double Cant)
{
    TDataSet *lin = g.TMP_TRANSF1;
    // CodLivr is 0 until the first position is taken, so the whole transfer shares one delivery
    // header, keyed -1. If nothing is taken, no header is written.
    if (CodLivr == 0)
    {
        CodLivr = -1;
        TDataSet *h = g.TMP_LIVR;
        h->Append();
        Pune(h, 0, N(CodLivr));
        Pune(h, 2, N(0));
        Pune(h, 8, N(12));
        h->Fields(6)->SetAsDateTime(FDataDoc);
        Pune(h, 9, N(0));
        Pune(h, 10, N(0));
        Pune(h, 11, N(1));
        Pune(h, 4, N(CarnetLivr));
        Pune(h, 5, D(NrLivr));
        h->Post();
    }
    TDataSet *t = g.TMP_LIVRTOT;
    const int64_t tot = g.IdNou(t);
    t->Append();
    Pune(t, 0, N(tot));
    Pune(t, 1, N(CodLivr));
    Pune(t, 2, N(CodTransf1));
    Pune(t, 3, N(l.CodObiect));
    Pune(t, 6, N(FGestSursa));
    Pune(t, 7, N(I(Stoc, "CODIOART")));
    Pune(t, 8, D(F(Stoc, "PRETACHIZ")));
    Pune(t, 9, D(F(Stoc, "PRET")));
    Pune(t, 15, D(F(Stoc, "PROCTVA")));
    Pune(t, 16, N(I(Stoc, "DIFPRET")));
    Pune(t, 17, N(I(Stoc, "ARETVANEEX")));
    t->Post();
    TDataSet *d = g.TMP_LIVR1;
    const int64_t livr1 = g.IdNou(d);
    d->Append();
    Pune(d, 0, N(livr1));
    Pune(d, 1, N(CodLivr));
    Pune(d, 2, N(CodTransf1));
    Pune(d, 5, N(I(Stoc, "CODNIRSTOC")));
    Pune(d, 6, D(Cant));
    // The link to a series row is written just for positions that have one; otherwise the field is
    // left unset.
    if (I(Stoc, "CODNIRSER") != 0)
        Pune(d, 7, N(I(Stoc, "CODNIRSER")));
    Pune(d, 9, lin->Fields(4)->AsVariant());
    Pune(d, 25, lin->Fields(32)->AsVariant());
    Pune(d, 26, N(FGestSursa));
    Pune(d, 27, N(I(Stoc, "CODIOART")));
    Pune(d, 28, N(l.CodObiect));
    Pune(d, 32, D(F(Stoc, "PRETACHIZ")));
    Pune(d, 36, N(tot));
    Pune(d, 38, N(I(Stoc, "TIPSERIE")));
    if (!Stoc->FieldByName("CODSERIE")->IsNull())
        Pune(d, 37, Stoc->FieldByName("CODSERIE")->AsVariant());
    d->Post();
    // one receipt note per destination unit
    TDataSet *n = g.TMP_NIR;
    // Several positions and lines can go to the same unit, so its receipt is looked up first and
    // added when none is found.
    int64_t nir = 0;
    for (n->First(); !n->Eof(); n->Next())
        if (n->Fields(7)->AsLargeInt() == l.GestDest)
        {
            nir = n->Fields(0)->AsLargeInt();
            break;
        }
    if (nir == 0)
    {
        nir = g.IdNou(n);
        n->Append();
        Pune(n, 0, N(nir));
        Pune(n, 4, N(CarnetNir));
        Pune(n, 5, D(NrNIR));
        n->Fields(6)->SetAsDateTime(FDataDoc);
        Pune(n, 7, N(l.GestDest));
        Pune(n, 9, N(12));
        Pune(n, 10, N(0));
        Pune(n, 11, N(0));
        Pune(n, 12, N(1));
        n->Post();
        // Each further receipt takes the next number of the book: if the first unit got 57, the
        // second gets 58.
        NrNIR += 1;
    }
    // the destination type's price differences: the output price, the difference as markup
    const TAnLuna lu = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TQlvDBMemTable io(nullptr);
    int32_t difPret = 0, areTvaNeex = 0;
    if (GetRecordIoArt(static_cast<int32_t>(l.CodIoArtDest), io, lu.An, lu.Luna, NVLConnection(nullptr), nullptr) &&
        !io.IsEmpty())
    {
        difPret = io.FieldByName("DifPret")->AsInteger();
        areTvaNeex = io.FieldByName("AreTVANeex")->AsInteger();
    }
    // By default the goods enter at their purchase price with no markup. If the destination type
    // has DifPret 1, they enter at the output price: bought at 8 and sold at 10 gives price 10 and
    // markup 2. With AreTVANeex 1 as well, the line's percentage is stored as a fraction, 19
    // becoming 0.19.
    double pret = F(Stoc, "PRETACHIZ"), adaos = 0, tvaNeex = 0;
    if (difPret == 1)
    {
        pret = l.PretIes1;
        adaos = l.PretIes1 - F(Stoc, "PRETACHIZ");
        if (areTvaNeex == 1)
            tvaNeex = lin->Fields(33)->AsFloat() / 100;
    }
    TDataSet *s = g.TMP_NIRSTOC;
    const int64_t poz = g.IdNou(s);
    s->Append();
    Pune(s, 0, N(poz));
    Pune(s, 1, N(nir));
    Pune(s, 3, N(CodTransf1));
    Pune(s, 5, N(I(Stoc, "CODNIRSTOC")));
    Pune(s, 6, D(Cant));
    Pune(s, 7, lin->Fields(4)->AsVariant());
    Pune(s, 8, N(l.CodObiect));
    Pune(s, 9, N(l.CodIoArtDest));
    Pune(s, 10, D(pret));
    Pune(s, 11, D(adaos));
    Pune(s, 12, D(tvaNeex));
    Pune(s, 13, N(I(Stoc, "TIPSERIE")));
    // Ties the received position to the delivery row written above.
    Pune(s, 14, N(livr1));
    Pune(s, 18, D(Cant));
    Pune(s, 28, Stoc->FieldByName("FURN")->AsVariant());
    Pune(s, 29, Stoc->FieldByName("DATAACHIZ")->AsVariant());
    Pune(s, 30, N(12));
    Pune(s, 43, lin->Fields(32)->AsVariant());
    Pune(s, 52, lin->Fields(33)->AsVariant());
    Pune(s, 53, lin->Fields(37)->AsVariant());
    s->Post();
    const int32_t tipSerie = static_cast<int32_t>(I(Stoc, "TIPSERIE"));
    if (tipSerie != 0)
    {
        TDataSet *ser = g.TMP_NIRSER;
        ser->Append();
        Pune(ser, 0, N(g.IdNou(ser)));
        Pune(ser, 1, N(poz));
        Pune(ser, 2, Stoc->FieldByName("CODSERIE")->AsVariant());
        // For series type 1 the series row counts one piece, whatever the quantity taken; other
        // types carry that quantity.
        Pune(ser, 3, D(tipSerie == 1 ? 1 : Cant));
        Pune(ser, 19, D(1));
        ser->Post();
    }
}

// Builds the transfer in the temporary tables of one TGenerareMiscariInterne and posts it at the
// end. The order matters: the books give the numbers, the header and lines are written, the engine
// fills the stock links through ScrieLivrare, and the prices are worked out from those links.
// FManStoc must already be filled by ExistaStocPentruTransfer.
bool TTransferLaLivrareNeoperata::DoGenerareTransfer()
{
    // the number books: the transfer's, its delivery's and its receipts', each the user's
    TMemTable carnete(nullptr);
    carnete.FieldDefs().Add("CarnetDoc", ftInteger);
    carnete.FieldDefs().Add("NrDoc", ftFloat);
    carnete.FieldDefs().Add("SeriaDoc", ftString, 30);
    carnete.FieldDefs().Add("CarnetLivr", ftInteger);
    carnete.FieldDefs().Add("NrLivr", ftFloat);
    carnete.FieldDefs().Add("CarnetNir", ftInteger);
    carnete.FieldDefs().Add("NrNir", ftFloat);
    carnete.CreateDataSet();
    // The single empty row is where the three books put the chosen book and number.
    carnete.Append();
    carnete.Post();
    // The indexes follow the order of the fields defined above, for example 3 and 4 for CarnetLivr
    // and NrLivr, so a field added in between would shift them.
    TCarnetDoc cDoc(12, &carnete, 0, 1, 2, -1, true, false, false), cLivr(40, &carnete, 3, 4, -1, -1, true, false, false),
        cNir(41, &carnete, 5, 6, -1, -1, true, false, false);
    carnete.Edit();
    for (TCarnetDoc *c : {&cDoc, &cLivr, &cNir})
    {
        c->SkipLockNrOnChooseCarnet = true;
        c->SetCarnetDoc();
    }
    carnete.Post();
    // Gives back the chosen book and its number. Without a book, a key below 1, the number stays 1
    // and none is asked for.
    auto numar = [&](TCarnetDoc &c, const char *Carnet, const char *Nr, int64_t &cod, double &nr) {
        cod = carnete.FieldByName(Carnet)->AsInteger();
        nr = 1;
        if (cod < 1)
            return;
        c.SetNrDoc();
        if (carnete.State() == dsEdit)
            carnete.Post();
        nr = carnete.FieldByName(Nr)->AsFloat();
    };
    CompletRezolvat = true;
    // Zero makes ScrieLivrare open a new delivery header for this run.
    CodLivr = 0;
    TGenerareMiscariInterne g(12, 0, aConnection, nullptr);
    TQlvSQLConnection *m = NVLConnection(nullptr);
    int64_t carnet = carnete.FieldByName("CarnetDoc")->AsInteger();
    m->ExecuteDirect("BEGIN <PERFORM> PKG_MISCARI_INTERNE.SETNRDOC_I(0, " + IntToStr(carnet) + "); END;");
    double nr = 1;
    numar(cDoc, "CarnetDoc", "NrDoc", carnet, nr);
    numar(cLivr, "CarnetLivr", "NrLivr", CarnetLivr, NrLivr);
    numar(cNir, "CarnetNir", "NrNir", CarnetNir, NrNIR);
    const TAnLuna lu = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(aConnection);
    // Just the first row is used, so a prefix set for a firm wins over one without a firm.
    q.SetSQLText("SELECT PREFIX FROM QLVADMIN.MAKETEPROPRII WHERE IDDOCUMENT = 12 ORDER BY CODFIRMA NULLS LAST");
    q.Open();
    const String prefix = q.Eof() ? String() : q.Fields(0)->AsString().trimmed();
    TDataSet *h = g.TMP_TRANSF;
    h->Append();
    Pune(h, 0, N(-1));
    Pune(h, 1, N(12));
    Pune(h, 2, N(0));
    Pune(h, 3, N(0));
    Pune(h, 4, N(1));
    Pune(h, 5, Variant(prefix));
    Pune(h, 6, N(carnet));
    Pune(h, 7, Variant(FloatToStr(nr)));
    h->Fields(8)->SetAsDateTime(FDataDoc);
    Pune(h, 13, N(lu.An));
    Pune(h, 14, N(lu.Luna));
    Pune(h, 19, N(GetSubunitateDoc(g_Subunitate(), true)));
    Pune(h, 24, N(g_UserID()));
    Pune(h, 31, Variant(carnete.FieldByName("SeriaDoc")->AsString()));
    h->Post();
    Neoperat = false;
    TDataSet *lin = g.TMP_TRANSF1;
    TKConst *k = NVLKConst(nullptr);
    int index = 0;
    for (const TLinie &l : Man)
    {
        // These stay 0 when the article's data for the month cannot be loaded.
        int64_t codTva = 0, umSec = 0, tipSerie = 0;
        double procent = 0;
        if (k && k->SetInfoObiectLuna(l.CodObiect))
        {
            TDataSet *o = k->GetNArtObjLuna();
            codTva = I(o, "CODTVA");
            umSec = I(o, "UMSEC");
            procent = F(o, "PROCENT");
            tipSerie = I(o, "TIPSERIE");
        }
        const int64_t linie = g.IdNou(lin);
        lin->Append();
        Pune(lin, 0, N(linie));
        Pune(lin, 1, N(0));
        Pune(lin, 2, N(++index));
        Pune(lin, 3, Variant(String("=")));
        Pune(lin, 4, N(umSec));
        Pune(lin, 5, N(l.CodObiect));
        Pune(lin, 7, D(l.Cant));
        Pune(lin, 8, D(0));
        Pune(lin, 31, D(0));
        Pune(lin, 32, D(1));
        Pune(lin, 33, D(procent));
        Pune(lin, 37, N(codTva));
        lin->Post();
        TLivrariAutomate e(NVLConnection(nullptr), nullptr);
        e.DataDoc = FDataDoc;
        e.CodObiect = l.CodObiect;
        e.CodGest = FGestSursa;
        e.CodIoArt = FCodIoArtSursa;
        e.TipSerieArt = static_cast<int32_t>(tipSerie);
        TQlvDBMemTable io(nullptr);
        if (GetRecordIoArt(FCodIoArtSursa, io, lu.An, lu.Luna, NVLConnection(nullptr), nullptr) && !io.IsEmpty())
            e.MGSursa = io.FieldByName("MG")->AsInteger();
        // The callback holds references to this iteration's line and key, which is enough because
        // the engine is created and used up within the same iteration.
        e.OnMakeLivrari = [&](TDataSet *s, double c, double) { ScrieLivrare(g, l, linie, s, c); };
        if (e.MGSursa != 5)
        {
            // the engine walks the positions the check found, so two lines of one article share them
            e.ManStoc = FManStoc.get();
            e.DoScoateDinStoc(l.Cant, static_cast<int32_t>(tipSerie), nullptr, 0, 0);
            // One line served in part is enough to leave the whole transfer not operated.
            if (!e.CompletRezolvat)
                CompletRezolvat = false;
        }
    }
    // the lines' prices: what their positions cost
    double total = 0;
    for (lin->First(); !lin->Eof(); lin->Next())
    {
        const double cant = lin->Fields(7)->AsFloat();
        if (cant != 0)
        {
            // The line's price is the average of its positions weighted by quantity: 3 at 10 and 1
            // at 14 give 44 / 4 = 11. A line with quantity 0 is passed over to avoid dividing by
            // zero.
            double valoare = 0;
            TDataSet *s = g.TMP_NIRSTOC;
            for (s->First(); !s->Eof(); s->Next())
                if (s->Fields(3)->AsLargeInt() == lin->Fields(0)->AsLargeInt())
                    valoare += s->Fields(6)->AsFloat() * s->Fields(10)->AsFloat();
            lin->Edit();
            lin->Fields(6)->SetAsFloat(valoare / cant);
            lin->Post();
        }
        total += cant * lin->Fields(6)->AsFloat();
    }
    Neoperat = !CompletRezolvat;
    h->Edit();
    Pune(h, 11, D(QlvRound(total, 2)));
    if (Neoperat)
        Pune(h, 4, N(0));
    h->Post();
    // a transfer that is not operated keeps no stock links
    if (h->Fields(4)->AsInteger() == 0 || h->Fields(2)->AsInteger() == 1)
        for (TDataSet *t : {g.TMP_LIVR1, g.TMP_NIRSER, g.TMP_NIRSTOC})
            while (!t->IsEmpty())
            {
                // This has to come after the price loop, which reads TMP_NIRSTOC; emptied sooner,
                // it would give each line the price 0.
                t->First();
                t->Delete();
            }
    const bool ok = g.DoPostRecord();
    if (ok)
        CodTransfer = g.RecID;
    else
        Eroare("Eroare la salvare transfer");
    // The stock locks are released whether the save worked or not; Execute does the same when an
    // exception leaves this method.
    ReleaseAllStocLock(NVLConnection(nullptr));
    return ok;
}

// Runs the whole transfer: choice of the source unit and type, stock check, then generation on a
// separate session. It returns false when there is nothing to transfer, the user gives up, stock
// is short, no session can be opened or the save fails.
bool TTransferLaLivrareNeoperata::Execute()
{
    if (ManCumulat.empty())
    {
        Eroare("`` Nu exista linii pe document care intrunesc conditii pentru transfer ");
        return false;
    }
    int32_t gest = 0, ioart = 0;
    if (!GetGestIOArt(gest, ioart))
        return false;
    FGestSursa = gest;
    FCodIoArtSursa = ioart;
    if (!ExistaStocPentruTransfer())
        return false;
    // the session variables are loaded before the identity is set: the user name sent is this session's own
    std::unique_ptr<TQlvSQLConnection> c = docgen::SesiuneAplicatie();
    if (!c)
        return false;
    // The pointer is borrowed from the local c, so it is cleared on both ways out, before the
    // session is destroyed.
    aConnection = c.get();
    bool ok = false;
    try
    {
        ok = DoGenerareTransfer();
    }
    catch (...)
    {
        ReleaseAllStocLock(NVLConnection(nullptr));
        aConnection = nullptr;
        FManStoc.reset();
        throw;
    }
    aConnection = nullptr;
    FManStoc.reset();
    return ok;
}
