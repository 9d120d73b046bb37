// Column titles that set one column down many order lines (accepted quantity, markup, discount, recipes, launch
// flag) and the lines that bring each article to its stock level in the order's subunit.
#include "sales/orders/ComandFrm.h"
#include "production/data/NProiectDB.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "session/ConstGlobalsUM.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsNirLivr.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

using comandfrm::Cod;
using comandfrm::Real;
using comandfrm::TFaraGrila;

// Accepts the ordered quantities. On supplier orders (type 8) every line is overwritten, on the
// others only lines with nothing accepted yet. With 10 ordered and 4 accepted, type 8 ends with 10
// and any other type keeps 4.
void TFrmComenzi::LArtDocColumns6TitleButtonClick(TObject *)
{
    TQlvDBColumn *c = Col("CantAcceptat");
    TDataSet *l = Linii();
    // The column's ReadOnly state decides whether the command may run; the order's edit state is
    // not asked here.
    if (!c || c->ReadOnly() || !l || !l->Active())
        return;
    const bool furnizor = TipDoc() == 8;
    auto Conditie = [&] { return furnizor || Real(l, "CantAcceptat") == 0; };
    TFaraGrila g(LArtDoc);
    intrarifrm::Post(l);
    for (l->First(); !l->Eof(); l->Next())
    {
        if (!Conditie())
            continue;
        intrarifrm::Edit(l);
        l->FieldByName("CantAcceptat")->SetAsFloat(Real(l, "CantComandat"));
        l->Post();
    }
}

void TFrmComenzi::LArtDocColumns10TitleButtonClick(TObject *)
{
    if (!InEditare() || !DiscObj)
        return;
    DiscObj->Multiplica_AdDim(comandfrm::Poz(Linii(), "AdDim"), "marire", "diminuare");
}

void TFrmComenzi::LArtDocColumns11TitleButtonClick(TObject *)
{
    if (!InEditare() || !DiscObj)
        return;
    DiscObj->Multiplica_AdDim(comandfrm::Poz(Linii(), "ProcDisc"), "marire", "diminuare");
    // The total discount is computed after the line percents have changed, since it would
    // otherwise rest on the old ones. The markup title above has no such step.
    DiscObj->CalculDiscountTotal(false);
}

// Walks the lines and has CompleteazaRetetaLinie fill in the recipe of each one that needs it.
// Client orders (type 18) also require the PRODUSE right.
void TFrmComenzi::LArtDocColumns12TitleButtonClick(TObject *)
{
    if (!InEditare())
        return;
    if (TipDoc() == 18 && AccesDenied("PRODUSE"))
        return;
    TDataSet *l = Linii();
    if (!l || !l->Active())
        return;
    // 1
    const bool cAuto = Constanta("AutoConsumCmd") == 1;
    // Puts back the shared g_SkipCereUM1 and lowers fSkipFromPost on every way out, including the
    // return from inside the loop. It must be built before the two are changed below, because it
    // saves the old value when created.
    struct TStare
    {
        TFrmComenzi *F;
        bool SkipUM1;
        ~TStare()
        {
            g_SkipCereUM1 = SkipUM1;
            F->fSkipFromPost = false;
        }
    } stare{this, g_SkipCereUM1};
    g_SkipCereUM1 = UMIndependente(KConst);
    fSkipFromPost = true;
    intrarifrm::Post(l);
    // 2
    for (l->First(); !l->Eof(); l->Next())
    {
        // A line that already has its consumption is skipped, unless automatic consumption is on
        // and the line is not marked for launch. With Consum 1 and CuLansare 0 it is done again
        // when the constant is 1, and skipped otherwise.
        if (Real(l, "Consum") != 0 && !(cAuto && Cod(l, "CuLansare") == 0))
            continue;
        if (Real(l, "CantAcceptat") <= 0 || Cod(l, "CodObiect") < 1)
            continue;
        // For a line without a link the order must have a date. A missing date ends the whole run,
        // not just this line; lines already completed stay so.
        if (!LinieCuLegatura(Cod(l, "CodComanda1")) &&
            !TestAsDateTime(H("DataDoc"), 0, "Introdu data comenzii !", nullptr))
            return;
        if (CompleteazaRetetaLinie)
            CompleteazaRetetaLinie(true, cAuto);
    }
}

// Copies the launch flag of the current line to the lines below it. The walk starts where the
// cursor stands, so lines above are not touched.
void TFrmComenzi::LArtDocColumns13TitleButtonClick(TObject *)
{
    if (AccesDenied("MODIFLANSCC"))
        return;
    TDataSet *l = Linii();
    if (!l || !l->Active() || l->IsEmpty())
        return;
    intrarifrm::Post(l);
    // Read before the cursor moves. A value of 0 clears the flag on the lines below, any other
    // value sets it.
    const int64_t val = Cod(l, "CuLansare");
    // the lines of a subunit order shown from its source subunit are not tested for locks
    const bool faraBlocari = TipDoc() == 44 && HI("SubunitSursa") == g_SubunitateDoc;
    // set by the launch window while it has the order open
    const bool dinLansari = NProiectDB::ComandaDinLansari;
    const TBookmark aici = l->GetBookmark();
    // Goes back to the starting line before the controls are enabled again, so the grid wakes up
    // already in its old place. It runs on exceptions too, which keeps the disabling below
    // balanced.
    struct TControale
    {
        TDataSet *L;
        TBookmark B;
        ~TControale()
        {
            if (L->BookmarkValid(B))
                L->GotoBookmark(B);
            L->EnableControls();
        }
    } controale{l, aici};
    l->DisableControls();
    for (; !l->Eof(); l->Next())
    {
        if (Real(l, "CantAcceptat") <= 0)
            continue;
        const int64_t linie = Cod(l, "CodComanda1");
        // A line is locked if it already has launches, if only own products are worked with and
        // this is not one, or if the launch window has the order open. The exception for
        // faraBlocari lifts all three conditions at once.
        const bool blocata =
            !faraBlocari && (ExistaLansariComCli(linie) ||
                             (Constanta("UtilizareProdP") == 1 && Cod(l, "ProdusPropriu") == 0) || dinLansari);
        // Lines that already hold the value are skipped, the starting line among them, so their
        // reservations are not lost for nothing.
        if (blocata || Cod(l, "CuLansare") == val)
            continue;
        // Setting the flag needs agreement for each line, and without the hook the answer is no.
        // Clearing it is not asked about.
        if (val != 0 && !(LansareLinieAcceptata && LansareLinieAcceptata()))
            continue;
        // The line's reservation details are handled before Rezervat goes to 0 below, so that the
        // two do not tell different things.
        if (RezervareStoc && RezervareStoc->KNIRLIVR && RezervareStoc->TNIRLIVR)
            RezervareStoc->CurataDetaliiKNIRLIVR(linie, false);
        intrarifrm::Edit(l);
        l->FieldByName("CuLansare")->SetAsLargeInt(val);
        l->Fields(fCOMANDA1_Rezervat)->SetAsFloat(0);
        l->Post();
    }
}

// ---- lines for the stock level

void TFrmComenzi::bStocMedClick(TObject *)
{
    if (!InEditare())
        return;
    int32_t tip = 0;
    bool toateCont = true, toateCls = true, toateClsS = true;
    // 1
    if (!AlegeStocMediu || !AlegeStocMediu(tip, toateCont, toateCls, toateClsS))
        return;
    // 2
    const int64_t sesiune = g_Subunitate(nullptr);
    // Session subunit 1 is replaced by the default subunit, so the levels and stocks are always
    // read for one definite subunit. It is a number turned into text, which is why it can be put
    // straight into the SQL.
    const String sub = IntToStr(sesiune == 1 ? g_SubunitateDefault : sesiune);
    // 3
    const bool disponibil = tip == 1 || tip == 3;
    // The type combines two choices: 0 and 1 use STOCMED, 2 and 3 use STOCMAX, while the odd ones
    // also take reservations into account.
    const String nivel = tip < 2 ? "STOCMED" : "STOCMAX";
    // This condition narrows the stock and the reservations, not the list of articles. An article
    // whose stock lies wholly outside the chosen list still appears, with a stock of 0. The values
    // are read from TMP_MANEVRA_LISTE, so they have to be there before the query runs.
    const String ioart = toateCont ? String()
                                   : " AND NS.CODIOART IN (SELECT CAST(L.VALOARE AS NUMERIC) FROM "
                                     "<OWNER>.TMP_MANEVRA_LISTE L WHERE L.FILTRU = 'CODIOART')";
    // The need is the level minus the stock, plus what is reserved when reservations count: level
    // 100, stock 30 and 5 reserved give 75. Missing stock counts as 0. The level is summed only
    // from rows without a management unit.
    String sql = "SELECT O.CODOBIECT, O.DENUMIRE, COALESCE(A.TIPARTICOL, '0') TIPARTICOL, O.CODINTERN, O.CODEXTERN, "
                 "S.NIVEL - COALESCE(ST.STOC, 0)" +
                 String(disponibil ? " + COALESCE(RZ.REZ, 0)" : "") +
                 " NECESAR FROM <OWNER>.NARTOBJ O INNER JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL "
                 "INNER JOIN (SELECT CODOBIECT, SUM(COALESCE(" +
                 nivel + ", 0)) NIVEL FROM <OWNER>.NARTOBJSUBUNIT WHERE SUBUNITATE = " + sub +
                 " AND COALESCE(CODGEST, 0) = 0 GROUP BY CODOBIECT) S ON S.CODOBIECT = O.CODOBIECT "
                 "LEFT JOIN (SELECT NS.CODOBIECT, SUM(NS.REST) STOC FROM <OWNER>.NIRSTOC NS "
                 "INNER JOIN <OWNER>.NIR R ON R.CODNIR = NS.CODNIR INNER JOIN <OWNER>.NGEST G ON G.CODGEST = R.GEST "
                 "WHERE G.CODSUBUNIT = " +
                 sub + ioart + " GROUP BY NS.CODOBIECT) ST ON ST.CODOBIECT = O.CODOBIECT ";
    // Joined under the same condition that adds RZ.REZ to the SELECT and to the WHERE; the three
    // places have to change together or the query names a table it does not have.
    if (disponibil)
        sql += "LEFT JOIN (SELECT NS.CODOBIECT, SUM(Z.REST) REZ FROM <OWNER>.REZERVATS Z "
               "INNER JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = Z.CODNIRSTOC "
               "INNER JOIN <OWNER>.NIR R ON R.CODNIR = NS.CODNIR INNER JOIN <OWNER>.NGEST G ON G.CODGEST = R.GEST "
               "WHERE Z.CODNIRSTOC > 0 AND G.CODSUBUNIT = " +
               sub + ioart + " GROUP BY NS.CODOBIECT) RZ ON RZ.CODOBIECT = O.CODOBIECT ";
    // The formula is written out again because SQL does not allow the NECESAR alias in WHERE.
    // Articles at or above their level drop out.
    sql += "WHERE S.NIVEL - COALESCE(ST.STOC, 0)" + String(disponibil ? " + COALESCE(RZ.REZ, 0)" : "") + " > 0";
    if (CUtilProdProprii == 1)
        sql += " AND COALESCE(O.PRODUSPROPRIU, 0) = 1";
    if (!toateCls)
        sql += " AND A.CLASA IN (SELECT CAST(L.VALOARE AS NUMERIC) FROM <OWNER>.TMP_MANEVRA_LISTE L WHERE "
               "L.FILTRU = 'CODCLASEA')";
    if (!toateClsS)
        sql += " AND A.CLASAS IN (SELECT CAST(L.VALOARE AS NUMERIC) FROM <OWNER>.TMP_MANEVRA_LISTE L WHERE "
               "L.FILTRU = 'CODCLASEAS')";
    sql += " ORDER BY O.DENUMIRE, O.CODOBIECT";

    TDataSet *l = Linii();
    auto ImportaLinieArticol = [&](TDataSet *q)
    {
        const int64_t obiect = q->FieldByName("CODOBIECT")->AsLargeInt();
        comandfrm::TObiectLuna o;
        // An article without a record for the month gets no line at all, since its VAT and unit
        // come from that record.
        if (!comandfrm::ObiectLuna(obiect, o))
            return;
        int64_t umSec = o.Cod("UmSec");
        String denUM = o.Text("Den_UM1");
        if (umSec == 0)
        {
            // the month's record names no unit: the article's main one
            TQlvDBSQLTable u(nullptr);
            u.SetConnection(Qlv32_MainSQLConnection);
            u.SetSQLText("SELECT U.CODUM1, U.DEN_UM1 FROM <OWNER>.NUM1 U INNER JOIN <OWNER>.NART A ON A.CODUM = "
                         "U.CODUM INNER JOIN <OWNER>.NARTOBJ O ON O.CODARTICOL = A.CODARTICOL WHERE O.CODOBIECT = "
                         ":obiect AND COALESCE(U.SECUNDARA, 0) = 0 ORDER BY U.CODUM1");
            u.ParamByName("obiect").SetAsLargeInt(obiect);
            u.Open();
            if (!u.IsEmpty())
            {
                umSec = u.Fields(0)->AsLargeInt();
                denUM = u.Fields(1)->AsString();
            }
        }
        const double necesar = q->FieldByName("NECESAR")->AsFloat();
        l->Append();
        l->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        // Article type 0 gives a stock line "=", any other type "S". GenerareDateTransfer later
        // takes only the "=" lines.
        l->FieldByName("TipLinie")->SetAsString(q->FieldByName("TIPARTICOL")->AsString() == "0" ? "=" : "S");
        l->FieldByName(l->FindField("DenObiect") ? "DenObiect" : "Den_Articol")
            ->SetAsString(q->FieldByName("DENUMIRE")->AsString());
        // The need is counted in main units, so the line starts with parity 1.
        l->FieldByName("Paritate")->SetAsFloat(1);
        l->FieldByName("ProcTVA")->SetAsFloat(o.Nr("Procent"));
        l->FieldByName("UMSec")->SetAsLargeInt(umSec);
        if (TField *f = l->FindField("DenUM"))
            f->SetAsString(denUM);
        // The need is both ordered and accepted at once, so no separate acceptance is required for
        // these lines.
        l->FieldByName("CantComandat")->SetAsFloat(necesar);
        l->FieldByName("CantAcceptat")->SetAsFloat(necesar);
        for (const char *c : {"CodIntern", "CodExtern"})
            if (TField *f = l->FindField(c))
                f->SetValue(q->FieldByName(c)->Value());
        l->Post();
    };
    auto ImportaDate = [&]
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText(sql);
        q.Open();
        // Any line still being edited is saved before the first new one is appended.
        intrarifrm::Post(l);
        for (q.First(); !q.Eof(); q.Next())
            ImportaLinieArticol(&q);
    };
    // 4
    ImportaDate();
}
