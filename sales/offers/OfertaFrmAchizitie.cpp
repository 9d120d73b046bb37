// The purchase prices of a client offer's lines: the supplier offers valid at the offer's end for the article and
// the break (the cheapest first, in the offer's currency), the class's offer percentage when there is none, all
// lines again before a save, and the article's input price history.
#include "sales/offers/OfertaFrm.h"

#include "sales/offers/NOfertaDB.h"

#include "sales/offers/selPretOferta.h"

#include "documents/DeschideDoc.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// Reads a field by name and gives 0 when the dataset has no such field, so callers can't tell a
// missing column from a zero or empty one; use FieldByName where the difference matters.
double F(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsFloat() : 0;
}

// The layout must stay in step with the 'DD.MM.YYYY' masks of the TO_DATE calls in SqlOferteFurn,
// which parse this text.
String Zi(TDateTime d)
{
    return FormatDateTime("dd.mm.yyyy", d);
}

// A number as the server reads it (a point for decimals, whatever the session's format).
String Numar(double v)
{
    return StringReplace(FloatToStr(v), ",", ".", {rfReplaceAll});
}
} // namespace

// Stops at the first missing date, so the user is asked for one at a time. SqlOferteFurn prints
// both dates into its text without checking them, which is why RecalculPAchiz runs this test
// before its first query.
bool TFrmOferta::TestDateAchiz()
{
    TDataSet *h = Antet();
    if (!TestAsDateTime(h->FieldByName("DataEnd"), TDateTime(), "Introdu data de final a ofertei``", RDataEnd))
        return false;
    return TestAsDateTime(h->FieldByName("DATAOFERTA"), TDateTime(), "Introdu data ofertei", QlvDBActiveEdit1);
}

// Only builds the text; the article, quantity and dates come from the current line and header, so
// it must be built again for each line. An offer qualifies when this offer's DataEnd falls within
// its period and its break doesn't exceed the line's CantMin. One supplier offer can therefore
// return several rows: for a CantMin of 100, its breaks of 1, 50 and 100 all qualify.
String TFrmOferta::SqlOferteFurn() const
{
    TDataSet *h = Antet(), *l = Linii();
    // The bank setting is read for the offer's own year and month and goes into both rate lookups,
    // so the two currencies are compared at the same bank and on the same day.
    const String banca = SQL_GetValConstanta("'BancaCursPUV', " + IntToStr(HI("An")) + "," + IntToStr(HI("Luna"))) +
                         SQL_Cast_AsNumeric();
    const String data = "TO_DATE('" + Zi(h->FieldByName("DATAOFERTA")->AsDateTime()) + "','DD.MM.YYYY')";
    String s = "SELECT * from ( \r\n"
               "SELECT O1.CODOFERTA1,O.NRDOC||'/'||TO_CHAR(O.DATASTART,'DD.MM.YYYY')||'-'||"
               "TO_CHAR(O.DATAEND,'DD.MM.YYYY') DOC, \r\n"
               "       O1.PRET * CASE WHEN O.MONEDA > 0 THEN" +
               SQL_GETCURSREFERINTA("O.moneda," + banca + "," + data) +
               "\r\n                  ELSE 1 \r\n                  END \r\n";
    // The supplier's price is first multiplied by its own currency's rate (1 when MONEDA isn't
    // positive), then divided by the rate of this offer's currency. A price of 10 at a rate of 5,
    // for an offer whose currency stands at 4, gives 10 * 5 / 4 = 12.5. With no currency on this
    // offer the division is left out.
    if (HI("Moneda") > 0)
        s += "/" + SQL_GETCURSREFERINTA(IntToStr(HI("Moneda")) + "," + banca + "," + data) + "\r\n";
    s += "       Pret, P.Den_Part, O.Obs, M.SIMBOL \r\n"
         "FROM <OWNER>.OFERTA O\r\n"
         "     INNER JOIN <OWNER>.OFERTA1 O1 ON O1.CODOFERTA = O.CODOFERTA\r\n"
         "     LEFT  JOIN <OWNER>.NPART P ON O.PARTENER = P.CODPART\r\n"
         "     LEFT  JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = COALESCE(O.MONEDA,0)\r\n"
         "WHERE O1.CODOBIECT = " +
         IntToStr(l->FieldByName("CodObiect")->AsLargeInt()) +
         "\r\n      AND O.TIPDOC = 51 AND TO_DATE('" + Zi(h->FieldByName("DataEnd")->AsDateTime()) +
         "','DD.MM.YYYY')\r\n"
         "      BETWEEN O.DATASTART AND O.DATAEND AND COALESCE(O.ANULAT,0) = 0 AND O.OPERAT = 1 AND O.OFERTAT = 1\r\n"
         "      AND O1.CANTMIN <= " +
         Numar(F(l, "CantMin")) + ") A_PG ORDER BY PRET";
    return s;
}

// Walks the whole dataset to fill the list and leaves it at its end, so a caller must Locate the
// returned CODOFERTA1 before reading the price. Closing the list without a choice gives -1, the
// same as having no candidates.
int64_t TFrmOferta::AlegeOfertaFurn(TDataSet *Candidati)
{
    if (Candidati->IsEmpty())
        return -1;
    // Under the Blind setting the price is masked, but the document, partner and remarks stay
    // visible, so a choice is still possible.
    const bool blind = DocArtObj && DocArtObj->SelArt() && DocArtObj->SelArt()->Blind;
    const String simbol = BMoneda ? BMoneda->Text() : String();
    TQlvListDlg d(this);
    d.SetCaption("Preturi");
    // The query already orders the rows by price; sorting by the displayed text would put 10
    // before 9.
    d.SetSorted(false);
    d.UseColors = true;
    int i = 0;
    for (Candidati->First(); !Candidati->Eof(); Candidati->Next(), ++i)
    {
        auto *item = new TQlvDBListDlgItem();
        const String rest = Candidati->FieldByName("DOC")->AsString() + " - " +
                            Candidati->FieldByName("Den_Part")->AsString() + " - " +
                            Candidati->FieldByName("Obs")->AsString();
        item->Display = blind ? "*** - " + rest
                              : FloatToStr(QlvRound(Candidati->FieldByName("Pret")->AsFloat(), 4)) + "(" + simbol +
                                    ")" + " - " + rest;
        item->Cod = Candidati->FieldByName("CODOFERTA1")->AsLargeInt();
        item->FntStyle = TFontStyles{fsBold};
        item->BkColor = i % 2 ? TColor(0x00F3EFEA) : clWhite;
        d.Add(item);
    }
    // One row more than the candidates, up to 12: 5 candidates show 6 rows, 12 or more show 12.
    d.SetVisibleItems(d.Count() < 12 ? d.Count() + 1 : 12);
    const int ales = d.Execute(LArtDoc->InplaceEditor() ? static_cast<TControl *>(LArtDoc->InplaceEditor())
                                                         : static_cast<TControl *>(LArtDoc));
    if (ales < 0)
        return -1;
    auto *item = dynamic_cast<TQlvDBListDlgItem *>(d.GetItem(ales));
    return item ? item->Cod : -1;
}

// Both percentages are signed and added, so a reduction is negative. With PU 200, ProcDiscount -10
// and discofe -20, the net is 200 * 90 / 100 = 180 and the result 180 - 36 = 144. A zero
// percentage counts as none, and PretAchiz is then left untouched.
bool TFrmOferta::PretDinClasa(double &PretAchiz)
{
    TDataSet *l = Linii();
    auto q = qlvtools::OpenSql("SELECT cls.discofe \r\nFROM <owner>.NARTOBJ O \r\n"
                               "     INNER JOIN <owner>.NART A ON A.CODARTICOL = O.CODARTICOL\r\n"
                               "     INNER JOIN <owner>.NCLASEA CLS ON CLS.CODCLASEA = A.CLASA\r\n"
                               "WHERE O.CODOBIECT = " +
                                   IntToStr(l->FieldByName("CodObiect")->AsLargeInt()),
                               Qlv32_MainSQLConnection);
    if (q->IsEmpty() || q->Fields(0)->AsFloat() == 0)
        return false;
    const double net = F(l, "PU") * (F(l, "ProcDiscount") + 100) / 100;
    PretAchiz = QlvRound(net + net * q->Fields(0)->AsFloat() / 100, 4);
    return true;
}

// A single candidate is taken without asking; several open the list. Declining the list falls
// through to the class percentage, unlike RecalculPAchiz, which then leaves the line as it was.
// The result stays 0 when neither source gives a price.
void TFrmOferta::ChoosePretAchiz(double &PretAchiz)
{
    PretAchiz = 0;
    bool gasit = false;
    {
        auto q = qlvtools::OpenSql(SqlOferteFurn(), Qlv32_MainSQLConnection);
        if (q->RecordCount() == 1)
        {
            PretAchiz = QlvRound(q->FieldByName("Pret")->AsFloat(), 4);
            gasit = true;
        }
        else if (q->RecordCount() > 1)
        {
            const int64_t cod = AlegeOfertaFurn(q.get());
            if (cod > 0 && q->Locate("CODOFERTA1", Variant(double(cod))))
            {
                PretAchiz = QlvRound(q->FieldByName("Pret")->AsFloat(), 4);
                gasit = true;
            }
        }
    }
    if (!gasit)
        PretDinClasa(PretAchiz);
}

// The candidates are queried even for a line that has a price, because their absence decides the
// outcome: such a line is priced again from its class percentage. The list can open once for each
// unpriced line with several candidates.
void TFrmOferta::RecalculPAchiz()
{
    if (!TestDateAchiz())
        return;
    TDataSet *l = Linii();
    // A line still being edited is posted first, so that the loop sees its latest quantity and
    // price.
    TryToPost(l);
    for (l->First(); !l->Eof(); l->Next())
    {
        double pret = 0;
        bool candidati = false;
        {
            auto q = qlvtools::OpenSql(SqlOferteFurn(), Qlv32_MainSQLConnection);
            candidati = !q->IsEmpty();
            // a line priced already keeps its price while supplier offers stand behind it
            if (F(l, "PretAchiz") == 0)
            {
                if (q->RecordCount() == 1)
                    pret = QlvRound(q->FieldByName("Pret")->AsFloat(), 4);
                else if (q->RecordCount() > 1)
                {
                    const int64_t cod = AlegeOfertaFurn(q.get());
                    if (cod > 0 && q->Locate("CODOFERTA1", Variant(double(cod))))
                        pret = QlvRound(q->FieldByName("Pret")->AsFloat(), 4);
                }
            }
        }
        if (!candidati)
            PretDinClasa(pret);
        // Zero means no price was found or chosen; the line then keeps its present PretAchiz
        // instead of being cleared.
        if (pret > 0)
        {
            if (l->State() != dsEdit && l->State() != dsInsert)
                l->Edit();
            l->FieldByName("PretAchiz")->SetAsFloat(pret);
            TryToPost(l);
        }
    }
    RefreshTotaluri();
}

void TFrmOferta::BPretIntrareClick()
{
    // The price history would reveal what the Blind setting hides in the supplier offers' list, so
    // it doesn't open at all.
    const bool blind = DocArtObj && DocArtObj->SelArt() && DocArtObj->SelArt()->Blind;
    TDataSet *l = Linii();
    if (blind || !l || !l->Active() || l->IsEmpty())
        return;
    ViewPretIntrare(l->FieldByName("CodObiect")->AsLargeInt(), false);
}


// ---- the price-setting run: every line's sale, last purchase and supplier price gathered (once per article and
// break, kept in the caches), the source chosen per line in the price-setting dialog, the chosen price into the line

void TFrmOferta::LArtDocPUTitleButtonClick()
{
    // Works in three steps: a pass over the lines fills dsArtPret, the dialog changes the prices
    // there, and a second pass copies the changed ones back. Lines and dsArtPret rows are matched
    // by IndexLocal, while dsArtCli is looked up by article and dsArtCant by article and break.
    TDataSet *h = Antet(), *l = Linii();
    if (!l || !l->Active() || l->IsEmpty())
        return;
    TryToPost(l);
    const TDateTime ref = h->FieldByName("DataStart")->AsDateTime();
    TTVaLuna tva;
    const int64_t moneda = HI("Moneda"), part = BPart ? BPart->KeyValue() : HI("Partener");
    const String simbol = BMoneda ? BMoneda->Text() : String();
    const int32_t an = g_AnLuna ? g_AnLuna->Lucru().An : 0, luna = g_AnLuna ? g_AnLuna->Lucru().Luna : 0;
    const TBookmark b = l->GetBookmark();
    l->DisableControls();
    // Restores the controls and the current line on every way out, including a cancelled dialog or
    // an exception.
    struct Reia
    {
        TDataSet *l;
        TBookmark b;
        ~Reia()
        {
            l->EnableControls();
            if (l->BookmarkValid(b))
                l->GotoBookmark(b);
        }
    } reia{l, b};
    for (l->First(); !l->Eof(); l->Next())
    {
        const int64_t art = l->FieldByName("CodObiect")->AsLargeInt();
        // A missing Paritate counts as 1. Q is the break multiplied by it: a CantMin of 3 with a
        // Paritate of 12 gives 36.
        const double par = F(l, "Paritate") == 0 ? 1 : F(l, "Paritate"), Q = F(l, "CantMin") * par;
        double pretVanz = 0, pretAchiz = 0, pretFurn = 0, procAdaosNIR = 0, procTva = 0;
        int64_t cat = 0, rot = 0;
        const bool cli = dsArtCli && dsArtCli->Locate("CodObiect", Variant(double(art)));
        if (cli)
        {
            pretVanz = dsArtCli->FieldByName("PretVanz")->AsFloat();
            pretAchiz = dsArtCli->FieldByName("PretAchiz")->AsFloat();
            cat = dsArtCli->FieldByName("CatPret")->AsLargeInt();
            procAdaosNIR = dsArtCli->FieldByName("ProcAdaosNIR")->AsFloat();
            rot = dsArtCli->FieldByName("RotValuta")->AsLargeInt();
            procTva = dsArtCli->FieldByName("ProcTva")->AsFloat();
        }
        // A price of 0 in the cache means not yet known. The article, currency and partner are set
        // before the category is asked for, and the category before the price. Paritate is 1 here
        // because the line's own is applied later, when the dsArtPret row is written.
        if (pretVanz == 0 && PretObj)
        {
            PretObj->CodObiect = art;
            PretObj->Moneda = moneda;
            PretObj->CodPart = part;
            PretObj->Paritate = 1;
            double p = 0;
            if (tva.GetProcTVA_Articol(GetArtOfObject(art, KConst), an, luna, p))
                PretObj->ProcTVA = p / 100;
            bool manual = false;
            cat = PretObj->GetCatPretVanzare(manual);
            PretObj->CatPret = cat;
            pretVanz = PretObj->GetPretVanzare(int(Modul()->TipOferta()));
            procTva = PretObj->ProcTVA;
        }
        if (pretAchiz == 0)
            pretAchiz = GetLastPretAchiz(art, int16_t(ExclSupl));
        // Stored back so that another line with the same article, or the next run, finds the
        // prices without asking again. A price that stays 0 is looked up each time.
        if (cli)
        {
            dsArtCli->Edit();
            dsArtCli->FieldByName("PretVanz")->SetAsFloat(pretVanz);
            dsArtCli->FieldByName("PretAchiz")->SetAsFloat(pretAchiz);
            dsArtCli->FieldByName("CatPret")->SetAsFloat(double(cat));
            dsArtCli->FieldByName("ProcTva")->SetAsFloat(procTva);
            dsArtCli->Post();
        }
        // the break is found by its value (a filter text would carry the session's decimal comma)
        const bool treapta = GasesteTreapta(art, Q, F(l, "CantMinUM1"));
        // Relies on GasesteTreapta having just positioned dsArtCant; the write further down goes
        // to that same row.
        if (treapta)
            pretFurn = dsArtCant->FieldByName("PretFurn")->AsFloat();
        if (pretFurn == 0)
        {
            const double P = GetPretOfertaFurn(art, moneda, HI("Subunitatea"), ref, Q);
            // The supplier's price is raised by the article's ProcAdaosNIR before rounding: 100
            // with 15 percent becomes 115. For an article not in dsArtCli the percentage and the
            // rounding setting are both 0.
            const double R = RoundPret(P * (procAdaosNIR / 100 + 1), int(rot));
            if (R != 0)
            {
                pretFurn = R;
                if (treapta)
                {
                    dsArtCant->Edit();
                    dsArtCant->FieldByName("PretFurn")->SetAsFloat(R);
                    dsArtCant->Post();
                }
            }
        }
        // A row left from an earlier run is updated in place; appending again would leave two rows
        // for one line.
        const double idx = F(l, "IndexLocal");
        if (dsArtPret->Locate("IndexLocal", Variant(idx)))
            dsArtPret->Edit();
        else
        {
            dsArtPret->Append();
            dsArtPret->FieldByName("IndexLocal")->SetAsFloat(idx);
        }
        auto t = [this](const char *c) { return dsArtPret->FieldByName(c); };
        t("CodObiect")->SetAsFloat(double(art));
        for (const char *c : {"DenObiect", "CodIntern", "CodExtern", "CodVamal", "Producator", "ClasaArticol"})
            if (l->FindField(c))
                t(c)->SetAsString(l->FieldByName(c)->AsString());
        // The gathered prices are multiplied by Paritate to match the line's unit, so 2.5 with a
        // Paritate of 12 becomes 30. Pret comes from the line itself and is copied as it stands.
        t("CantMin")->SetAsFloat(Q);
        t("UMSec")->SetAsLargeInt(l->FieldByName("UMSec")->AsLargeInt());
        t("Paritate")->SetAsFloat(par);
        t("Pret")->SetAsFloat(F(l, "Pret"));
        t("PretVanz")->SetAsFloat(pretVanz * par);
        t("PretAchiz")->SetAsFloat(pretAchiz * par);
        t("PretFurn")->SetAsFloat(pretFurn * par);
        t("MonPFurn")->SetAsLargeInt(moneda);
        t("SimbFurn")->SetAsString(simbol);
        t("CatPret")->SetAsLargeInt(cat);
        t("ProcAdaosNIR")->SetAsFloat(procAdaosNIR);
        t("RotValuta")->SetAsLargeInt(rot);
        t("ProcTva")->SetAsFloat(procTva);
        dsArtPret->Post();
    }
    bool ok = false;
    {
        // The dialog works directly on dsArtPret. On OK, its last pending edit is posted, since
        // the second pass reads the prices from there; on cancel the offer's lines stay unchanged,
        // though the caches keep what was gathered.
        TESelPretOferta d(dsArtPret, part, moneda, ref);
        ok = d.ShowModal() == mrOk;
        if (ok)
            TryToPost(dsArtPret);
    }
    if (!ok)
        return;
    {
        // The clone lets the article codes be walked without moving the lines' own cursor. This
        // comes before the PRETM query, which is restricted to the codes in TMP_MANEVRA.
        TMemTable c(nullptr);
        c.CloneCursor(*l, true);
        SetCoduriFiltru(&c, "CodObiect", tfAll, false);
    }
    auto pm = qlvtools::OpenSql("SELECT * FROM <OWNER>.PRETM PM WHERE EXISTS (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA M "
                                "WHERE CODUNIC = PM.CODOBIECT) AND SUBUNITATEA = " +
                                    IntToStr(g_SubunitateDoc),
                                Qlv32_MainSQLConnection);
    // Gives the category's percentage for an article as a fraction: a Lei of 5 returns 0.05. With
    // no matching row it returns 0, which leaves the price unchanged when used as 1 + 0.
    auto adaosDimin = [&pm](int64_t Art, int64_t Cat)
    {
        for (pm->First(); !pm->Eof(); pm->Next())
            if (pm->FieldByName("CodObiect")->AsLargeInt() == Art && pm->FieldByName("CodCatPret")->AsLargeInt() == Cat)
                return pm->FieldByName("Lei")->AsFloat() / 100;
        return 0.0;
    };
    for (l->First(); !l->Eof(); l->Next())
    {
        if (!dsArtPret->Locate("IndexLocal", Variant(F(l, "IndexLocal"))))
            continue;
        const double nou = dsArtPret->FieldByName("Pret")->AsFloat();
        // Pret was copied unchanged into dsArtPret, so equality means the dialog left this line
        // alone and it isn't edited.
        if (F(l, "Pret") == nou)
            continue;
        double pret = nou;
        // For price category type 4, the category's percentage goes on top unless SelPVanz is set
        // for the row: 100 with a Lei of 5 becomes 105.
        if (l->FieldByName("TipCatPret")->AsLargeInt() == 4 && !dsArtPret->FieldByName("SelPVanz")->AsBoolean())
            pret *= 1 + adaosDimin(l->FieldByName("CodObiect")->AsLargeInt(), l->FieldByName("CodCatPret")->AsLargeInt());
        // the base price and the unit price written together: the unit price's own reaction would lay the markup
        // over a price that has it already
        fSkipFromPost = true;
        // Lowers the flag at the end of each turn, after the Post, even if an exception interrupts
        // the write. The flag belongs to the window, so leaving it raised would carry over to
        // later edits.
        struct Coboara
        {
            bool &f;
            ~Coboara() { f = false; }
        } coboara{fSkipFromPost};
        l->Edit();
        l->FieldByName("Pret")->SetAsFloat(pret);
        l->FieldByName("PU")->SetAsFloat(pret * TDiscountObj::GetUnitar(F(l, "ProcAdaos")));
        l->Post();
    }
}
