// The sales screen's stock view (services, the register units' stock net of reservations, locks and receipts not
// taken over, articles without stock), its local copy, the stock information of a line's article and its
// equivalents.
#include "retail/emulation/EmulareCMFrm.h"

#include "retail/emulation/EStocEmulare.h"
#include "retail/emulation/EmulareCMDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

namespace
{
// Composes the SQL of the stock grid from text fragments and keeps a sorted, indexed copy of its
// rows. StocViewCustomizeSqlText turns the grid's filter into a WHERE clause, runs two server
// calls, then joins services, stocked articles and optionally unstocked ones with UNION ALL. After
// the view opens, StocAfterOpen reloads StocLocal from it. InfoStoc and CheckEkivalente start from
// the current receipt line instead, and the second can replace that line's article, unit, quantity
// and prices.
const char *const NL = "\r\n";

String Tabela(const char *Nume)
{
    return String("<OWNER>.") + Nume;
}

// The objects' common joins: article, unit, statistical class, producer, price list of the receipt.
String JoinObiect(const String &Sub, int32_t CatPret)
{
    // The subunit and price category are tested in the ON clause, not in WHERE, so an object
    // without a price there stays in the result with PM.LEI null, which PretMultiplu reads as 0.
    return " LEFT OUTER JOIN <OWNER>.PRETM PM ON PM.CODOBIECT = O.CODOBIECT AND PM.SUBUNITATEA = " + Sub +
           " AND PM.CODCATPRET = " + IntToStr(int64_t(CatPret)) + NL +
           " LEFT OUTER JOIN <OWNER>.NPART P ON P.CODPART = O.CODPRODUCATOR" + NL;
}
} // namespace

String TEmulareFrm::GetCodSubunitate()
{
    // Values of 2 or less, 0 included, give "2"; 3 gives "3". The result is text because it is
    // spliced straight into the SQL.
    const int64_t s = g_Subunitate();
    return s > 2 ? IntToStr(s) : String("2");
}

String TEmulareFrm::ConditieJoinTVA(const String &ColoanaArticol)
{
    // The TVAL alias exists only for price kind 2. PretMultiplu names TVAL under the same test, so
    // the two must change together or the statement refers to an unknown alias.
    if (GetTipPretMultiplu() != 2)
        return String();
    return " LEFT OUTER JOIN <OWNER>.TMP_NART_LUNA NAL  ON NAL.CODARTICOL = " + ColoanaArticol +
           " LEFT OUTER JOIN <OWNER>.TMP_NTVA_LUNA TVAL ON TVAL.CODTVA = NAL.CODTVA ";
}

String TEmulareFrm::PretMultiplu()
{
    // For kind 2 the list price gets VAT added and is rounded to two decimals: LEI 10.55 with
    // PROCENT 19 gives 12.5545, so 12.55. A missing price or VAT row counts as 0.
    return GetTipPretMultiplu() == 2 ? String("ROUND(COALESCE(PM.LEI, 0) * (1 + COALESCE(TVAL.PROCENT, 0) / 100), 2)")
                                     : String("COALESCE(PM.LEI, 0)");
}

String TEmulareFrm::LiniePretMultiplu()
{
    return PretMultiplu() + " AS PRET,";
}

// The sale price of a stock row by its accounting type's price kind (the row's DIFPRET and carried price).
String TEmulareFrm::LiniePret(const String &DifPret, const String &PretInreg)
{
    // DIFPRET 0 takes the list price; 1 takes the row's carried price if PretVanzarePretInreg is
    // set, else the list price. Anything else gives 0, including a null DIFPRET from a row without
    // a TMP_IOART_LUNA match, since null equals neither value.
    const String magazin = PretVanzarePretInreg ? PretInreg : PretMultiplu();
    return "(CASE WHEN " + DifPret + " = 0 THEN " + PretMultiplu() + " WHEN " + DifPret + " = 1 THEN " + magazin +
           " ELSE 0 END) AS PRET,";
}

String TEmulareFrm::FiltruBlocatSiInactiv()
{
    // Both conditions start with AND and use the alias O, so they can only be appended to a WHERE
    // whose query has NARTOBJ as O. A null INACTIV counts as active.
    return (EmulFaraInactive ? String(" AND COALESCE(O.INACTIV, 0) = 0") + NL : String()) + FiltruBlocat();
}

// Services (kind 1) or stock articles (kind 0, those without stock) of the register, as the view's columns.
String TEmulareFrm::SelectArticole(int32_t Tip, const String &Conditii)
{
    // The columns must keep the number and order of those in SelectStocuri, because UNION ALL
    // pairs them by position. Columns with no value here are filled with 0 or with a NULL cast to
    // text. Only kind 0 joins TMP_MANEVRA as M, so only its conditions may mention M.
    const String cast = SQL_Cast_AsVarchar();
    const String sub = GetCodSubunitate();
    // Kind 0 is output as TIPARTICOL 2, because 0 already marks the stocked rows of SelectStocuri.
    // The WHERE below still compares the article's own type with Tip.
    return "SELECT " + IntToStr(int64_t(Tip == 1 ? 1 : 2)) + " AS TIPARTICOL, A.CULOARE, A.CLASA, A.CODEXTERNART, " +
           "O.CODVAMAL, " + NL + Col_DenObiect() + " O.CODEXTERN, O.CODINTERN, O.DENUMIRE, NULL" + cast +
           " AS DEN_GEST, NULL" + cast + " AS DEN_IOART, O.CODOBIECT, 0 AS CODGEST, 0 AS CODIOART, " + NL +
           LiniePretMultiplu() + " 0 AS PRETNIRSTOC, PM.CODPRETM, 0 AS STOC, P.DEN_PART AS PRODUCATOR, " +
           "CS.DEN_CLASEAS AS CLASAS, U.DEN_UM AS DEN_UM" + NL + " FROM " + Tabela("NART") + " A" + NL +
           " LEFT OUTER JOIN <OWNER>.NCLASEAS CS ON CS.CODCLASEAS = A.CLASAS" + NL +
           " LEFT OUTER JOIN <OWNER>.NUM U ON U.CODUM = A.CODUM" + NL + ConditieJoinTVA("A.CODARTICOL") + ", " + NL +
           " " + Tabela("NARTOBJ") + " O" + NL + JoinObiect(sub, GetCodCatPretEmul()) +
           (Tip == 1 ? String() : String(" LEFT OUTER JOIN <OWNER>.TMP_MANEVRA M ON M.CODUNIC = O.CODOBIECT") + NL) +
           " WHERE O.CODARTICOL = A.CODARTICOL AND A.TIPARTICOL = '" + IntToStr(int64_t(Tip)) + "'" + NL + Conditii +
           FiltruClaseDedicate() + FiltruBlocatSiInactiv();
}

String TEmulareFrm::V_Servicii(const String &Filtru)
{
    // The wrapping select lets the filter name output columns such as PRET or STOC, which the
    // inner WHERE could not reach.
    return "SELECT * FROM (" + SelectArticole(1, String(" AND A.CASADEMARCAT = 1") + NL) + ") G_PG " + Filtru;
}

String TEmulareFrm::V_STOC_MARFA_MAGAZIN_SAU_FARAADAOS()
{
    // Unless IndiferentTipContabil is set, only accounting types with DIFPRET 1 count; a null is
    // read as 0 and left out.
    const String adaos = IndiferentTipContabil ? String() : String(" AND COALESCE(IOAL.DIFPRET, 0) = 1");
    // Reservations are summed in a subquery per stock row, since a join would repeat the row for
    // each reservation. With rows of 10 and 5 at one price and reservations of 2 and 1 on the
    // first, STOC is (10 - 3) + 5 = 12.
    return String("SELECT NS.CODOBIECT, N.GEST AS CODGEST, NS.CODIOART, NS.PRET, ") +
           "SUM(NS.REST - COALESCE((SELECT SUM(R.REST) FROM <OWNER>.REZERVATS R WHERE R.CODNIRSTOC = NS.CODNIRSTOC), "
           "0)) AS STOC" +
           NL + " FROM <OWNER>.NIRSTOC NS, <OWNER>.NIR N, <OWNER>.TMP_IOART_LUNA IOAL" + NL +
           " WHERE NS.REST > 0 AND N.CODNIR = NS.CODNIR AND N.GEST IN (SELECT CODGEST FROM <OWNER>.TMP_GEST_CASA)" + NL +
           " AND IOAL.CODIOART = NS.CODIOART AND COALESCE(IOAL.MG, 0) <> 5 AND COALESCE(IOAL.ESTEMIFIX, 0) = 0" +
           " AND COALESCE(IOAL.ESTEOBINV, 0) = 0" + adaos + NL +
           " GROUP BY NS.CODOBIECT, N.GEST, NS.CODIOART, NS.PRET";
}

String TEmulareFrm::V_ARTICOLE_DE_STOC()
{
    // STOC is an aggregate, so it is tested in an outer select. Groups fully covered by
    // reservations drop out here, before locks and receipts are subtracted.
    return "SELECT * FROM (" + V_STOC_MARFA_MAGAZIN_SAU_FARAADAOS() + ") A_PG WHERE STOC > 0";
}

String TEmulareFrm::V_STOCLOCK_EMUL()
{
    // When negative stock may be sold, locks are not subtracted at all and the union simply lacks
    // this branch.
    if (AllowVanzareStocNegativ)
        return String();
    // The quantity is negated so that the SUM in StocCumulat subtracts it. The five columns must
    // stay in the order of V_STOC_MARFA_MAGAZIN_SAU_FARAADAOS.
    return String(NL) + "UNION ALL" + NL +
           "SELECT L.CODOBIECT, L.CODGEST, L.CODIOART, L.PRET, -L.CANT AS STOC FROM <OWNER>.STOCLOCKEMUL L" + NL +
           " WHERE COALESCE(L.EDITAT, 0) = 0 AND L.CODGEST IN (SELECT CODGEST FROM <OWNER>.TMP_GEST_CASA)";
}

String TEmulareFrm::V_EMULARE1_NEPRELUAT()
{
    // Lines of receipts not yet taken over count as negative stock, except lines marked FARASTOC
    // and receipts listed in EMULEDITAT. PRETNIRSTOC is returned as PRET, so a line lowers the
    // stock row with the same carried price, not the sale price. The ContIncasareFactura type is
    // skipped when one is set.
    return String(NL) + "UNION ALL" + NL +
           "SELECT E1.CODOBIECT, E1.CODGEST, E1.CODIOART, E1.PRETNIRSTOC AS PRET, -E1.CANT AS STOC" + NL +
           " FROM <OWNER>.EMULARE1 E1, <OWNER>.EMULARE E" + NL +
           " WHERE E.CODEMULARE = E1.CODEMULARE AND COALESCE(E.PRELUAT, 0) = 0 AND COALESCE(E1.FARASTOC, 0) = 0" + NL +
           " AND NOT EXISTS (SELECT 1 FROM <OWNER>.EMULEDITAT ED WHERE ED.CODEMULARE = E.CODEMULARE)" + NL +
           " AND E1.CODGEST IN (SELECT CODGEST FROM <OWNER>.TMP_GEST_CASA)" +
           (ContIncasareFactura != 0 ? " AND COALESCE(E1.CODIOART, 0) <> " + IntToStr(int64_t(ContIncasareFactura))
                                     : String());
}

String TEmulareFrm::StocCumulat()
{
    // Rows are netted per object, unit, accounting type and carried price: stock 12, a lock of 2
    // and a receipt line of 3 leave 7. A negative row with no stock row of the same four keys
    // forms a group of its own with a negative STOC.
    return "(SELECT CODOBIECT, CODGEST, CODIOART, PRET, SUM(STOC) AS STOC FROM (" + String(NL) + V_ARTICOLE_DE_STOC() +
           V_STOCLOCK_EMUL() + V_EMULARE1_NEPRELUAT() + NL + ") B_PG GROUP BY CODOBIECT, CODGEST, CODIOART, PRET) " +
           "STOCVIEW";
}

// The stock part's select (without its outer filter), with or without the inactive and blocked conditions.
String TEmulareFrm::SelectStocuri(bool CuBlocate)
{
    // With CuBlocate false, inactive and blocked objects stay in, so V_OBIECTE_CU_STOC also counts
    // them as stocked. The dedicated class filter applies either way.
    const String sub = GetCodSubunitate();
    return "SELECT 0 AS TIPARTICOL, A.CULOARE, A.CLASA, A.CODEXTERNART, O.CODVAMAL, " + String(NL) + Col_DenObiect() +
           " O.CODEXTERN, O.CODINTERN, O.DENUMIRE, G.DEN_GEST, IO.DEN_IOART, O.CODOBIECT, STOCVIEW.CODGEST, " +
           "STOCVIEW.CODIOART, " + NL + LiniePret("IOAL.DIFPRET", "STOCVIEW.PRET") + " " +
           "STOCVIEW.PRET AS PRETNIRSTOC, PM.CODPRETM, STOCVIEW.STOC, P.DEN_PART AS PRODUCATOR, " +
           "CS.DEN_CLASEAS AS CLASAS, U.DEN_UM AS DEN_UM" + NL + " FROM " + StocCumulat() + ", " + NL + " " +
           Tabela("NARTOBJ") + " O" + NL + JoinObiect(sub, GetCodCatPretEmul()) +
           " INNER JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL" + NL +
           " LEFT OUTER JOIN <OWNER>.NUM U ON U.CODUM = A.CODUM" + NL +
           " LEFT OUTER JOIN <OWNER>.NCLASEAS CS ON CS.CODCLASEAS = A.CLASAS" + NL + ConditieJoinTVA("A.CODARTICOL") +
           ", " + NL + " <OWNER>.NGEST G, " + NL +
           " <OWNER>.IOART IO LEFT OUTER JOIN <OWNER>.TMP_IOART_LUNA IOAL ON IOAL.CODIOART = IO.CODIOART" + NL +
           " WHERE G.CODGEST = STOCVIEW.CODGEST AND IO.CODIOART = STOCVIEW.CODIOART AND O.CODOBIECT = " +
           "STOCVIEW.CODOBIECT" + NL + FiltruClaseDedicate() + (CuBlocate ? FiltruBlocatSiInactiv() : String());
}

String TEmulareFrm::V_STOCURI(const String &Filtru)
{
    // The STOC test is appended with AND, so Filtru must already hold a WHERE; that is why the
    // caller passes "WHERE 1=1" even when there is no condition.
    return "SELECT * FROM (" + SelectStocuri(true) + ") C_PG " + Filtru +
           (AllowVanzareStocNegativ ? String() : String(" AND STOC > 0 "));
}

String TEmulareFrm::V_OBIECTE_CU_STOC(const String &Filtru)
{
    // STOC is not tested here, so an object whose net quantity is 0 or negative is still listed
    // among those with stock.
    return "SELECT DISTINCT CODOBIECT FROM (" + SelectStocuri(false) + ") F_PG " + Filtru;
}

String TEmulareFrm::V_ArticoleFaraStoc(const String &Filtru)
{
    // The helper query is created on first use and kept for later calls; closing it first lets the
    // new text be set.
    if (!FObiecteCuStoc)
        FObiecteCuStoc = std::make_unique<TQlvDBSQLTable>(nullptr);
    TQlvDBSQLTable *q = FObiecteCuStoc.get();
    q->Close();
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(V_OBIECTE_CU_STOC(Filtru));
    MsgHolderTrace("Start open :", FormatDateTime("hh:nn:ss:zzz", Now()));
    q->Open();
    MsgHolderTrace("End open :", FormatDateTime("hh:nn:ss:zzz", Now()));
    // Unlike the other builders, this one runs a query while the text is being composed.
    // SetCoduriFiltru is handed the open query, so the Close has to come after it.
    SetCoduriFiltru(q, "CODOBIECT", tfAll, false);
    q->Close();
    // M.CODUNIC IS NULL turns the left join of SelectArticole into an exclusion: only objects with
    // no row in TMP_MANEVRA remain. A null NEFACTURABIL counts as billable.
    String cond = String(" AND M.CODUNIC IS NULL AND COALESCE(O.NEFACTURABIL, 0) = 0") + NL;
    if (DoarVandutCM)
        cond += String(" AND A.CASADEMARCAT = 1") + NL;
    return "SELECT DISTINCT * FROM (" + SelectArticole(0, cond) + ") H_PG " + Filtru;
}

void TEmulareFrm::StocViewCustomizeSqlText()
{
    TEmulareDB *m = Modul();
    try
    {
        String cond;
        if (EStocEmulare)
            cond = EStocEmulare->GridStocEmul->ComposeFilter();
        String filtru;
        // Without a condition, AllowFiltruVid decides: set, the whole list is read; not set, the
        // user is warned and "WHERE 1=0" makes the view open without rows.
        if (!cond.isEmpty() || AllowFiltruVid)
            filtru = cond.isEmpty() ? String(" WHERE 1=1") : " WHERE " + cond;
        else
        {
            if (EStocEmulare)
                EStocEmulare->AvertizareFaraFiltru();
            else
                MessageBeep(0);
            filtru = " WHERE 1=0";
        }
        if (EStocEmulare)
            FilterCaption = EStocEmulare->GridStocEmul->FilterCaption;
        // Both server calls must come before the text is composed, because V_ArticoleFaraStoc
        // queries TMP_IOART_LUNA and TMP_GEST_CASA at once, not when the view opens. Without a
        // receipt module the register code passed is 0.
        Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
        SetGestiuniCasaOnServer(m ? m->Emulare->Fields(fEMULARE_CodCasaMarcat)->AsLargeInt() : 0);
        String sql = V_Servicii(filtru) + NL + "UNION ALL" + NL + V_STOCURI(filtru);
        if (AduArticoleFaraStoc)
            sql += String(NL) + "UNION ALL" + NL + V_ArticoleFaraStoc(filtru);
        StocView->SetSQLText(sql);
    }
    catch (const std::exception &e)
    {
        // the open goes on with the text the view holds
        MsgHolderTrace("StocViewCustomizeSqlText", String::fromUtf8(e.what()));
    }
}

// ---- the local copy ----

void TEmulareFrm::StocAfterOpen()
{
    if (!StocLocal)
        return;
    // The order matters: close the old copy, drop its index name, load the view's rows, then
    // define the indexes on the new data.
    if (StocLocal->Active())
        StocLocal->Close();
    StocLocalBeforeOpen();
    StocLocal->SetData(*StocView);
    StocLocalAfterOpen();
}

void TEmulareFrm::StocLocalBeforeOpen()
{
    // The index is deselected before loading, since the index definitions are rebuilt only after
    // the data is in.
    StocLocal->SetIndexName(String());
}

void TEmulareFrm::StocLocalAfterOpen()
{
    // The definitions are cleared and added again on each load so that they do not pile up. "Unic"
    // uses the four keys by which StocCumulat groups, the carried price being PretNirStoc here.
    StocLocal->IndexDefs().Update();
    StocLocal->IndexDefs().Clear();
    StocLocal->IndexDefs().Add("Unic", "CodObiect;CodGest;CodIoArt;PretNirStoc");
    StocLocal->IndexDefs().Add("DenObiect", "DenObiect");
    StocLocal->SetIndexName("DenObiect");
    if (EStocEmulare && EStocEmulare->GridStocEmul->Columns()->Count() > 0)
    {
        // The rows are already sorted by DenObiect, so another first column needs its own order
        // restored. Going through 0 and back makes the column's setter run with a changed value
        // while its direction ends as it was.
        TQlvDBColumn *c = EStocEmulare->GridStocEmul->Column(0);
        if (UpperCase(c->FieldName()) != "DENOBIECT")
        {
            const uint8_t w = c->SortedWay();
            c->SetSortedWay(0);
            c->SetSortedWay(w);
        }
    }
    // The clone keeps the four-key order for lookups, whatever order the grid's copy is shown in.
    StocLocal->Clone()->SetIndexName("Unic");
}

// ---- stock information and equivalents ----

void TEmulareFrm::GetInfoStocArticol(TRichEdit *Lista)
{
    TEmulareDB *m = Modul();
    if (DocArtObj && DocArtObj->FSelArt && m && Lista)
        DocArtObj->FSelArt->GetInfoStocArticol(m->Emulare1, Lista, KConstBlind, nullptr);
}

void TEmulareFrm::InfoStoc()
{
    TEmulareDB *m = Modul();
    TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
    TQlvDBDataViewInfo *v = ArticoleDB->ViewMicNArtObjINFO;
    TDataSet *d = v->GetView(0);
    struct Elibereaza
    {
        // The guard runs on each way out, the early return and exceptions included. It frees the
        // properties before their dataset, and releases the module last, because the dataset came
        // from one of its views.
        TEmulareFrm *f;
        TDataSet *d;
        ~Elibereaza()
        {
            delete f->ArtInfoProps;
            f->ArtInfoProps = nullptr;
            delete d;
            if (ArticoleDB)
                ArticoleDB->SkipShowDocFromInfoStoc = false;
            TQlvDBModule::ReleaseModule(ArticoleDB);
        }
    } elibereaza{this, d};
    ArtInfoProps = GetDataViewProps(d);
    if (!ArtInfoProps)
        return;
    v->UseInfo = true;
    v->UseDate = true;
    v->SetEditClass(FindEditFormClass("TFrmArticol"));
    TQlvDBDataViewProps *props = ArtInfoProps;
    // Runs before the search window shows: it filters on the current line's object, then reopens
    // the view. With no receipt lines the view is reopened without that filter.
    props->BeforeShowSearch = [m, props](TObject *, TDataSet *Vedere)
    {
        if (m && !m->Emulare1->IsEmpty())
            if (auto *f = dynamic_cast<TQlvSForm *>(props->SearchForm()))
            {
                const String o = IntToStr(m->Emulare1->Fields(fEMULARE1_CodObiect)->AsLargeInt());
                f->DoFiltru("CodObiect = " + o, "'Obiect =", o);
            }
        Vedere->Close();
        Vedere->Open();
    };
    // Set while the receipt is being edited or inserted, that is in a state other than browse; the
    // guard resets it.
    ArticoleDB->SkipShowDocFromInfoStoc = m && m->Emulare->NetState() != dsNetBrowse;
    QChar k(13);
    props->ShowSearch(k, this, -1, 0, -1);
}

// Offers the equivalents of the current line's article and rewrites the line with the chosen one.
// Mute only suppresses the message shown when there are none; the chooser still opens when some
// exist.
void TEmulareFrm::CheckEkivalente(bool Mute)
{
    TEmulareDB *m = Modul();
    if (!m)
        return;
    TDataSet *l = m->Emulare1;
    const int64_t obiect = l->Fields(fEMULARE1_CodObiect)->AsLargeInt();
    if (obiect == 0)
        return;
    SetObiectEchivalat(obiect);
    // Done once: the dataset stays linked to DCObjEchiv, so later calls skip the module allocation
    // and the handler setup.
    if (!DCObjEchiv->DataSet())
    {
        TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
        ArticoleDB->ViewObiecteEchivalente->UseEkiv = true;
        ArticoleDB->ViewObiecteEchivalente->OnEkiv = [](TDataSet *v)
        {
            if (v->FieldByName("CodGrupa")->AsLargeInt() <= 0)
                return;
            // The object's code is remembered before Refresh, so the cursor can be put back on the
            // same row afterwards.
            const Variant o = v->FieldByName("CODOBIECT")->Value();
            v->Refresh();
            v->Locate("CODOBIECT", o);
        };
        DCObjEchiv->SetDataSet(ArticoleDB->ViewObiecteEchivalente->GetView(0));
    }
    TDataSet *v = DCObjEchiv->DataSet();
    // Reopened on each call, because the line's object may differ from that of the previous call.
    v->Close();
    v->Open();
    v->First();
    if (v->IsEmpty())
    {
        if (!Mute)
            MultiLangMsgDlg(TextModul("Ml", "mlNuAuFostDefiniteEchivalentePentruAcestArticol", "Nu au fost definite echivalente pentru acest articol."), String(), mtError,
                            taCenter, {mbOK}, mbOK, 0);
        return;
    }
    ArticoleDB->ViewObiecteEchivalente->SetCaption("``Articole echivalente pentru " +
                                                    l->Fields(fEMULARE1_DenObiect)->AsString());
    TQlvDBDataViewProps *p = DCObjEchiv->Props() ? DCObjEchiv->Props() : GetDataViewProps(v);
    QChar k(13);
    // Only a result of 1 counts as a choice; otherwise the line stays untouched. After it, the
    // cursor of v stands for the chosen article and its fields are read below.
    if (!p || p->ShowSearch(k, this, -1, obiect, -1) != 1)
        return;
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    const int64_t echiv = v->FieldByName("CodObiect")->AsLargeInt();
    l->Fields(fEMULARE1_CodObiect)->SetAsLargeInt(echiv);
    l->Fields(fEMULARE1_DenObiect)->SetAsString(v->FieldByName("DenObiect")->AsString());
    l->Fields(fEMULARE1_CodExtern)->SetAsString(v->FieldByName("CodExtern")->AsString());
    l->Fields(fEMULARE1_CodIntern)->SetAsString(v->FieldByName("CodIntern")->AsString());
    // The units are replaced only if the month's data is found for the new object and holds the
    // fields; otherwise the line keeps its previous ones.
    if (KConst && KConst->SetInfoObiectLuna(echiv))
    {
        TDataSet *luna = KConst->GetNArtObjLuna();
        if (TField *u = luna->FindField("UmSec"))
            l->Fields(fEMULARE1_UmSec)->SetAsLargeInt(u->AsLargeInt());
        if (TField *u = luna->FindField("Den_UM1"))
            l->Fields(fEMULARE1_DenUM)->SetAsString(u->AsString());
    }
    // The quantity is multiplied by the parity and both prices divided by it, so the line's value
    // holds: 2 pieces at 10 with parity 5 become 10 at 2. A parity of 0 means no conversion and
    // also avoids dividing by it.
    if (const double p = v->FieldByName("Paritate")->AsFloat(); p != 0)
    {
        // Keeps the document's parity flag set during the three changes and clears it even if one
        // of them throws. A null DocArtObj is accepted.
        struct Paritate
        {
            TDocArticole *d;
            explicit Paritate(TDocArticole *x) : d(x)
            {
                if (d)
                    d->SetInParitateChanged(true);
            }
            ~Paritate()
            {
                if (d)
                    d->SetInParitateChanged(false);
            }
        } paritate(DocArtObj);
        // each change's line events may post the line (the discount totals do)
        for (const auto &[camp, factor] : {std::pair{fEMULARE1_Cant, p}, std::pair{fEMULARE1_PretArt, 1 / p},
                                           std::pair{fEMULARE1_Pret, 1 / p}})
        {
            TryToEdit(l);
            l->Fields(camp)->SetAsFloat(l->Fields(camp)->AsFloat() * factor);
        }
    }
    Posteaza();
}
