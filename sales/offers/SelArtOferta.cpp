/*
 * Lets the user carry lines of valid offers into a document. DoSelectArtOfe runs with a dialog and
 * PreiaAutomatArt without one; both call InitContext and then IncarcaLinii, which has the server
 * prepare TMP_SelArtOfe, opens the query built by V_OFERTE into Oferte and hangs the quantity
 * reactions on its fields. The selection is the CANT of the rows in Oferte, where 0 means not
 * taken. SelectiiValide checks it before GenereazaInregistrari is called here, and
 * ArticoleGenerate records the outcome.
 */
#include "sales/offers/SelArtOferta.h"

#include "sales/offers/CEchivArtCmd.h"
#include "sales/offers/SelArtOfertaNecesar.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// Builds the in-memory tables once, empty, and sets the two replaceable callbacks; no offer is
// read until a selection runs. MasterTbl may be null, or have no CodLocatie field, and the
// location is then 0.
TESelArtOferta::TESelArtOferta(int64_t aTipDoc, int64_t aPart, TDateTime aDataRef, TDataSet *aMasterTbl,
                               TDataSet *aDocTbl, int64_t aTipObiect, int64_t aMoneda)
    : FTipDoc(aTipDoc), FTipOf(TipOferta(aTipDoc)), FPart(aPart), FTipObiect(aTipObiect), FMoneda(aMoneda),
      FDataRef(aDataRef), MasterTbl(aMasterTbl), DocTbl(aDocTbl), Oferte(std::make_unique<TQlvDBSQLTable>(nullptr)),
      ListaAgenti(std::make_unique<TStringList>()), ListaObs(std::make_unique<TStringList>()),
      ListaOferte(std::make_unique<TStringList>()), ManCursuri(std::make_unique<TMemTable>(nullptr)),
      ManPart(std::make_unique<TMemTable>(nullptr)), Echivalente(std::make_unique<TMemTable>(nullptr)),
      EchivalenteClone(std::make_unique<TMemTable>(nullptr))
{
    TField *locatie = MasterTbl ? MasterTbl->FindField("CodLocatie") : nullptr;
    FCodLocatie = locatie ? locatie->AsLargeInt() : 0;
    Oferte->SetName("Oferte");
    // Cached updates keep edits such as CANT and the deletes of PreiaAutomatArt in memory; they
    // are not sent to the server on Post.
    Oferte->SetCachedUpdates(true);
    ManCursuri->FieldDefs().Add("CodMoneda", ftInteger, 0);
    ManCursuri->FieldDefs().Add("Moneda", ftString, 30);
    ManCursuri->FieldDefs().Add("Curs", ftFloat, 0);
    ManCursuri->CreateDataSet();
    ManPart->FieldDefs().Add("CodPart", ftInteger, 0);
    // the partner's name, as the list shows it
    ManPart->FieldDefs().Add("DenPart", ftString, 100);
    ManPart->CreateDataSet();
    for (const char *c : {"CodLinieStinsa", "IndexLocal", "CodObiectEchiv", "UMSec", "CodTVA", "CodAccize", "CodTaxa1",
                          "CodTaxa2", "GestImplicita", "ContServiciu"})
        Echivalente->FieldDefs().Add(c, ftLargeint, 0);
    for (const char *c : {"CantEchivalata", "Cant", "Paritate", "ProcTVA", "D1", "D2", "D3"})
        Echivalente->FieldDefs().Add(c, ftFloat, 0);
    Echivalente->FieldDefs().Add("DenObiectEchiv", ftString, 100);
    Echivalente->FieldDefs().Add("TipLinie", ftString, 1);
    Echivalente->FieldDefs().Add("DenUM", ftString, 10);
    Echivalente->IndexDefs().Add("Ordine", "CodLinieStinsa;IndexLocal");
    Echivalente->CreateDataSet();
    Echivalente->SetIndexName("Ordine");
    EchivalenteClone->CloneCursor(*Echivalente, true, false);
    EchivalenteClone->SetIndexName("Ordine");
    ArataDialog = &TESelArtOferta::DialogImplicit;
    ArataEchivalente = [](TEEchivArtCmd &d) { d.ShowModal(); };
}

TESelArtOferta::~TESelArtOferta() = default;

// One hook for all instances, kept in a function-level static and so created on first use. Once
// set, DoSelectArtOfe hands the whole selection to it and loads nothing itself.
std::function<void(TESelArtOferta &)> &TESelArtOferta::DupaSelectie()
{
    static std::function<void(TESelArtOferta &)> f;
    return f;
}

// Sorts document types into offer kinds: 51 reads supplier offers, 50 client offers; for example 8
// gives 51 and 18 gives 50. Any other type gives 0, which V_OFERTE treats like the client kind and
// for which SelectiiValide makes no check.
int32_t TESelArtOferta::TipOferta(int64_t TipDoc)
{
    switch (TipDoc)
    {
    case 1:
    case 2:
    case 5:
    case 8:
    case 10:
        return 51;
    case 18:
    case 19:
    case 20:
    case 27:
    case 34:
    case 92:
        return 50;
    default:
        return 0;
    }
}

// Reads a constant for the working month, or for a default month value when g_AnLuna is not set.
// An empty or non-numeric value gives 0, so callers cannot tell it from a real 0.
int64_t TESelArtOferta::Constanta(const String &Simbol)
{
    const TAnLuna luna = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    return StrToInt64Def(Trim(GetValConstanta(Simbol, luna.An, luna.Luna)), 0);
}

// Builds the row query from pieces that the offer branch and the purchase branch share, and
// rebuilds Extensii and SuplIndex on the way, so calling it has an effect beyond the returned
// text. It reads TMP_SelArtOfe, so IncarcaLinii has the server fill that table first.
String TESelArtOferta::V_OFERTE()
{
    const bool pg = Quelvar_POSTGRES;
    const bool furnizori = FTipOf == 51;
    const String data = "To_Date('" + FormatDateTime("dd.mm.yyyy", FDataRef) + "','dd.mm.yyyy')";
    const String zile = "COALESCE(O1.ZILEL,0)" + SQL_TypeCast("integer");
    const String num0 = "CAST(0 AS NUMERIC)";
    const String rot = furnizori ? "Rotunjire" : "RotValuta";
    const int64_t prefix = Constanta("TipPrefixDenObiect");
    // The article name gets the external code in front at 2, the internal one at 3, and stays bare
    // at other values.
    const String den = prefix == 2   ? String("OBJ.CodExtern || ';' || OBJ.Denumire")
                       : prefix == 3 ? String("OBJ.CodIntern || ';' || OBJ.Denumire")
                                     : String("OBJ.Denumire");
    // an offer line without a unit counts its quantities and prices in the article's own unit
    const String par = "COALESCE(NULLIF(UM.Paritate,0),1)";
    // the columns both branches share, read from the article and the month's tables
    const String articol = "CASE WHEN COALESCE(A.TipArticol,'0') = '0' THEN '=' ELSE 'S' END TipLinie, "
                           "OBJ.CodExtern CodExtern, OBJ.CodIntern CodIntern, " +
                           den + " DENOBIECT, OBJ.StocMin StocMin, OBJ.StocMax StocMax, UM.Den_UM1 DenUmSec, " + par +
                           " Paritate, ";
    const String fiscal = "A.CONTSERVICIU CONTSERVICIU, A.GESTIMPLICITA GESTIMPLICITA, A.ARETG ARETG, "
                          "A.CERTIFICAT CERTIFICAT, TVAL.PROCENT PROCTVA, AL.CODTVA CODTVA, AL.CODACCIZE CODACCIZE, "
                          "AL.CODTAXA1 CODTAXA1, AL.CODTAXA2 CODTAXA2, OBJL.PRETMAXIMAL PRETMAXIMAL, "
                          "OBJ.TERMENPLATA ZILEART, " +
                          num0 + " GARANTIE, ";
    // These are left joins, so an article with no row for the month or no class still shows, with
    // nulls in those columns. NARTIMPLICITE is tied to one subunit, which keeps rows of other
    // subunits from repeating the article.
    const String joinArt = " \n LEFT JOIN <owner>.NART A ON A.CodArticol = OBJ.CodArticol"
                           " \n LEFT JOIN <owner>.NCLASEA CA ON CA.CodClasEA = A.Clasa"
                           " \n LEFT JOIN <owner>.NUM UMSpec ON UMSpec.CodUM = A.UM1"
                           " \n LEFT JOIN <owner>.TMP_NART_LUNA AL ON AL.CodArticol = OBJ.CodArticol"
                           " \n LEFT JOIN <owner>.TMP_NTVA_LUNA TVAL ON TVAL.CodTVA = AL.CODTVA"
                           " \n LEFT JOIN <owner>.TMP_NARTOBJ_LUNA OBJL ON OBJL.CodObiect = OBJ.CodObiect"
                           " \n LEFT JOIN <owner>.NARTIMPLICITE IMP ON IMP.CodArticol = OBJ.CodArticol AND "
                           "IMP.CodSubunit = " +
                           IntToStr(g_Subunitate() < 2 ? Qlv_SubunitateDoc : g_Subunitate());

    // extension columns of the offer lines (client offers)
    String extSel, extNul, extJoin;
    Extensii.clear();
    SuplIndex = 0;
    // Extension columns are read for non-supplier kinds where the table exists; elsewhere the
    // three strings stay empty and add nothing to the query.
    if (!furnizori && ExistaTabela("Oferta1Ext"))
    {
        // the configured titles of the table's columns, else their names
        std::vector<std::pair<String, String>> titluri;
        {
            TQlvDBSQLTable c(nullptr);
            c.SetConnection(Qlv32_MainSQLConnection);
            c.SQL().SetText("SELECT C1.NUMECAMP, C1.CAPTION FROM <OWNER>.CFGTABLES1 C1 INNER JOIN <OWNER>.CFGTABLES C "
                            "ON C.CODCFGTABLE = C1.CODCFGTABLE WHERE UPPER(C.NUMETABELA) = 'OFERTA1EXT'");
            c.Open();
            for (c.First(); !c.Eof(); c.Next())
                titluri.emplace_back(UpperCase(c.Fields(0)->AsString()), c.Fields(1)->AsString());
        }
        // The false condition returns no rows: the query is opened for its field names only.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SQL().SetText("SELECT * FROM <OWNER>.Oferta1Ext WHERE 1=0");
        q.Open();
        // The first two columns are left out; the rest get the O1Ext_ prefix, which keeps them
        // from clashing with the query's own columns.
        for (int i = 2; i < q.FieldCount(); ++i)
        {
            const String c = q.Fields(i)->FieldName();
            extSel += ", O1Ext." + c + " AS O1Ext_" + c;
            extNul += ", NULL AS O1Ext_" + c;
            String titlu = c;
            for (const auto &[camp, caption] : titluri)
                if (camp == UpperCase(c) && !caption.isEmpty())
                    titlu = caption;
            Extensii.emplace_back("O1Ext_" + c, titlu);
            ++SuplIndex;
        }
        extJoin = " \n LEFT OUTER JOIN <OWNER>.Oferta1Ext O1Ext ON O1Ext.CodOferta1 = O1.CodOferta1";
    }

    // Quantities are divided by the parity and prices multiplied by it, which moves both to the
    // line's unit. With a parity of 12, a CANTMIN of 24 becomes 2 and a PRET of 5 becomes 60; a
    // PROCADAOS of 10 then makes PU 66. A null or 0 parity counts as 1. Termen is the reference
    // date plus ZILEL days.
    String s = "SELECT O1.CODOBIECT CODOBIECT, O.NRDOC NRDOC, O.DATASTART DATASTART, O.DATAEND DATAEND, "
               "COALESCE(O.MONEDA,0) MONEDA, O1.UMSEC UMSEC, Round(COALESCE(O1.CANTOPTIM,0) / " +
               par + ",7) CANTOPTIM, Round(COALESCE(O1.CANTMIN,0) / " + par + ",7) CANTMIN, " + num0 +
               " CANT, COALESCE(O1.PRET,0) * " + par +
               " PRET, O1.ZILEL ZILEL, O1.ZILEC ZILEC, O1.PROCADAOS PROCADAOS, O1.PROCDISCOUNT PROCDISCOUNT, " +
               articol + "MON.Simbol Simbol, 'Of.' Sursa, O.TipDoc TipSursa, O1.CodOferta1 CodSursa, " + data + " + " +
               zile + " Termen, Round(COALESCE(O1.PRET,0) * " + par +
               " * (100 + COALESCE(O1.PROCADAOS,0)) / 100,7) PU, "
               "Round(COALESCE(O1.PRETUM1,0) * (100 + COALESCE(O1.PROCADAOS,0)) / 100,7) PRETUM1, O1.Obs Obs, " +
               fiscal + "OBJ." + rot + " ROTUNJIRE, AC.Denumire DenArtCli, AC.CodExtern CodExtCli, " + num0 +
               " PRELDINSTOC, " + num0 + " IdxPreluare, " + num0 +
               " Sel, A.TipSerie TipSerie, O1.CantMinUM1 CantMinUM1, " + num0 +
               " CANTUM1, O1.D1 D1, O1.D2 D2, O1.D3 D3, A.RelatieUM1 RelatieUM1, A.UM1 UM1, UMSpec.Den_UM Den_UM, "
               "COALESCE(O.CodPersC,0) CodPersC, CA.Den_ClasEA DEN_CLASEA, CA.Simbol SimbolCls, "
               "O1.CODEXTOFE CODEXTOFE, PART.Den_Part DEN_PART, COALESCE(O.Partener,0) Partener, O.NRI NRI, "
               "COALESCE(O.CODNPARCAUT,0) CODNPARCAUT, COALESCE(O.CODPARTCOMIS,0) CODPARTCOMIS, O.OBS OBSOFERTA, "
               "O.CODOFERTA CODOFERTA, COALESCE(O.AGENT,0) AGENT, O1.CODPROIECT CODPROIECT, O1.CODCENTRU CODCENTRU, "
               "O1.GestAct GestAct, O1.CodAnalizaNod CodAnalizaNod, " +
               num0 + " ECHIVALENTA, " + num0 + " CANTECHIVALATA, To_Char(O.DATAOFERTA,'dd.mm.yyyy') dataoferta" +
               extSel +
               " \n FROM <owner>.TMP_SelArtOfe X"
               " \n INNER JOIN <owner>.OFERTA1 O1 ON O1.CodOferta1 = X.CodOferta1"
               " \n INNER JOIN <owner>.OFERTA O ON O.CodOferta = O1.CodOferta"
               " \n INNER JOIN <owner>.NARTOBJ OBJ ON OBJ.CodObiect = O1.CodObiect"
               " \n LEFT JOIN <owner>.NUM1 UM ON UM.CodUM1 = O1.UMSec"
               " \n LEFT JOIN <owner>.NMONEDE MON ON MON.CodMoneda = COALESCE(O.Moneda,0)"
               " \n LEFT JOIN <owner>.NPART PART ON PART.CodPart = O.Partener" +
               joinArt + " \n LEFT JOIN <owner>.NARTCLI AC ON AC.CODNARTCLI = " +
               SQL_GET("PKG_LIST_BASE_UTILS.GETCODARTCLI", "OBJ.CodObiect, O.Partener, PART.CodClasa") + extJoin +
               " \n WHERE 1=1";
    if (Constanta("PrelOfeMonCmd") == 1)
        s += " AND COALESCE(O.MONEDA,0) = " + IntToStr(FMoneda);
    // One ordered line is enough to drop its whole offer, because the subquery looks for any order
    // line tied to the same CodOferta.
    if (FTipDoc == 18 && Constanta("FaraOfertaPrel") == 1)
        s += " AND NOT EXISTS (SELECT 1 FROM <owner>.COMANDA1 K1 INNER JOIN <owner>.OFERTA1 OX ON "
             "OX.CodOferta1 = K1.CodOferta1 WHERE OX.CodOferta = O.CodOferta)";
    const String vandabil = " AND COALESCE(IMP.NEVANDABIL,0) = 0";
    if (FTipDoc == 8)
        s += vandabil;
    // what the supplier sold without an offer, at its last purchase price
    if (furnizori && Constanta("StrictCMDFOferta") == 0)
    {
        const String ultim = SQL_GET("PKG_INTRARI.GETLASTPRETACHIZFURN", "NS.CodObiect, " + IntToStr(FPart));
        // PostgreSQL matches the column types of a union's halves, so the nulls are cast there;
        // the other server takes them bare.
        const String nd = pg ? "NULL::numeric" : "NULL";
        const String nt = pg ? "NULL::varchar" : "NULL";
        const String ndt = pg ? "NULL::date" : "NULL";
        // A union pairs columns by position, so a column added to the first select needs its
        // counterpart at the same place here. Rows of this branch have CODOFERTA and Partener 0, a
        // null TipSursa and 1 for CANTMIN and CANTOPTIM. PRETUM1 spreads the value over the second
        // quantity: CANTNIR 10 at 3 with CANTUM1 5 and parity 1 gives 6, and a CANTUM1 of 0 gives
        // 0 instead of a division by zero. An article already in TMP_SelArtOfe is left out.
        s += " \nUNION ALL\n SELECT DISTINCT NS.CodObiect CODOBIECT, " + nt + " NRDOC, " + ndt + " DATASTART, " + ndt +
             " DATAEND, " + num0 + " MONEDA, NS.UMSEC UMSEC, " + num0 + " + 1 CANTOPTIM, " + num0 + " + 1 CANTMIN, " +
             num0 + " CANT, " + ultim + " * " + par + " PRET, " + num0 + " ZILEL, " + num0 + " ZILEC, " + num0 +
             " PROCADAOS, " + num0 + " PROCDISCOUNT, " + articol +
             "(SELECT M0.Simbol FROM <owner>.NMONEDE M0 WHERE M0.CodMoneda = 0) Simbol, 'Stoc' Sursa, " + nd +
             " TipSursa, " + nd + " CodSursa, " + ndt + " Termen, " + ultim + " * " + par +
             " PU, CASE WHEN COALESCE(NS.CANTUM1,0) = 0 THEN " + num0 + " ELSE NS.CANTNIR * " + ultim + " * " + par +
             " / NS.CANTUM1 END PRETUM1, " + nt + " Obs, " + fiscal +
             "OBJ.ROTUNJIRE ROTUNJIRE, AC.Denumire DenArtCli, AC.CodExtern CodExtCli, " + num0 + " PRELDINSTOC, " +
             num0 + " IdxPreluare, " + num0 + " Sel, A.TipSerie TipSerie, " + num0 + " CantMinUM1, " + num0 +
             " CANTUM1, NS.D1 D1, NS.D2 D2, NS.D3 D3, A.RelatieUM1 RelatieUM1, A.UM1 UM1, UMSpec.Den_UM Den_UM, " +
             num0 + " CodPersC, CA.Den_ClasEA DEN_CLASEA, CA.Simbol SimbolCls, " + nt + " CODEXTOFE, " + nt +
             " DEN_PART, " + num0 + " Partener, " + nd + " NRI, " + num0 + " CODNPARCAUT, " + num0 + " CODPARTCOMIS, " +
             nt + " OBSOFERTA, " + num0 + " CODOFERTA, " + num0 + " AGENT, " + num0 + " CODPROIECT, " + num0 +
             " CODCENTRU, " + num0 + " GestAct, " + num0 + " CodAnalizaNod, " + num0 + " ECHIVALENTA, " + num0 +
             " CANTECHIVALATA, " + nt + " dataoferta" + extNul +
             " \n FROM <owner>.NIRSTOC NS"
             " \n INNER JOIN <owner>.INTRARI1 I1 ON I1.CodIntr1 = NS.CodIntr1"
             " \n INNER JOIN <owner>.INTRARI I ON I.CodIntr = I1.CodIntr"
             " \n INNER JOIN <owner>.NARTOBJ OBJ ON OBJ.CodObiect = NS.CodObiect"
             " \n LEFT JOIN <owner>.NUM1 UM ON UM.CodUM1 = NS.UMSec" +
             joinArt + " \n LEFT JOIN <owner>.NARTCLI AC ON AC.CODNARTCLI = " +
             SQL_GET("PKG_LIST_BASE_UTILS.GETCODARTCLI", "OBJ.CodObiect, I.Partener, NULL") +
             " \n WHERE I.Partener = " + IntToStr(FPart) +
             " AND COALESCE(I.Operat,0) = 1 AND COALESCE(I.Anulat,0) = 0 AND COALESCE(I.Blocat,0) = 0"
             " AND NOT EXISTS (SELECT 1 FROM <owner>.TMP_SelArtOfe XS WHERE XS.CodObiect = NS.CodObiect)";
        if (FTipDoc == 8)
            s += vandabil;
    }
    // the offers' rows by offer and line, what was bought without an offer after them
    return s + " \n ORDER BY Sursa, CODOFERTA, CodSursa, CODOBIECT";
}

// Loads Oferte afresh for the current date, partner and location. The order matters: server
// procedures, query, filter, field reactions, and the exchange rates last, since they are gathered
// from the loaded rows.
void TESelArtOferta::IncarcaLinii()
{
    const int64_t subunit = g_Subunitate() < 2 ? Qlv_SubunitateDoc : g_Subunitate();
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_OFERTA.Umple_TMP_SelArtOfe(" + IntToStr(FTipOf) +
                                           ", '" + FormatDateTime("dd.mm.yyyy", FDataRef) + "', " + IntToStr(FPart) +
                                           ", " + IntToStr(FCodLocatie) + ", " + IntToStr(subunit) + "); END;");
    OfertaOrdPrel = Constanta("OfertaOrdPrel");
    if (OfertaOrdPrel == 0)
        OfertaOrdPrel = 1;
    if (!UMSpecObj)
        UMSpecObj = std::make_unique<TRelatieUMSpecObj>(Oferte.get(), "Cant", "CantUM1");
    Oferte->Close();
    Oferte->SetConnection(Qlv32_MainSQLConnection);
    Oferte->SQL().SetText(V_OFERTE());
    Oferte->Open();
    for (const auto &[nume, campuri] :
         {std::pair{"IdxPreluare", "IdxPreluare"}, std::pair{"IdxOferta", "NrDoc;CodSursa"}})
        if (Oferte->IndexDefs().IndexOf(nume) < 0)
            Oferte->IndexDefs().Add(nume, campuri);
    if (TField *p = Oferte->FindField("PRET"))
        p->SetDisplayFormat("#,##0.00");
    if (TField *t = Oferte->FindField("Termen"))
        t->SetEditMask("99.99.9999");
    // the sales window's VAT rate keeps the rows of that rate
    if (g_ProcTVADoc != -1 && Oferte->FindField("ProcTVA"))
    {
        // FormatFloat follows the regional decimal sign and the filter needs a point: 5.5 may come
        // out as 5,5 and is turned into PROCTVA = 5.5.
        Oferte->SetFilter("PROCTVA = " + ReplaceText(FormatFloat("0.##", g_ProcTVADoc), ",", "."));
        Oferte->SetFiltered(true);
    }
    // the quantities follow each other and record the order they were first taken in
    auto urmareste = [this](const char *Camp, void (TESelArtOferta::*Dupa)())
    {
        Oferte->FieldByName(Camp)->OnChange = [this, Dupa](TField *)
        {
            // CANT and CANTUM1 follow each other, so while one reaction runs the flag silences the
            // other; without it they could call back and forth.
            if (fSkipDataChange)
                return;
            fSkipDataChange = true;
            struct TGarda
            {
                bool &b;
                ~TGarda() { b = false; }
            } garda{fSkipDataChange};
            (this->*Dupa)();
        };
    };
    urmareste("CANT", &TESelArtOferta::CantChanged);
    urmareste("CANTUM1", &TESelArtOferta::CantUM1Changed);
    // in a selection kind the tick takes the minimum
    Oferte->FieldByName("Sel")->OnChange = [this](TField *f)
    {
        if (fSkipDataChange || !SelectieKind())
            return;
        // Clearing the tick sets 0. fSkipDataChange is not raised here, so writing CANT also runs
        // CantChanged.
        Oferte->FieldByName("CANT")->SetAsFloat(f->AsInteger() == 1 ? Oferte->FieldByName("CANTMIN")->AsFloat() : 0);
    };
    // the header's currency holds over the one given
    if (MasterTbl && fMaster_Moneda >= 0 && fMaster_Moneda < MasterTbl->FieldCount())
        FMoneda = MasterTbl->Fields(fMaster_Moneda)->AsLargeInt();
    // Rates of an earlier load are dropped. They are filled again only for a document in currency
    // 0 of one of the five types; otherwise the table stays empty and GetCurs answers 1.
    ManCursuri->EmptyDataSet();
    if (FMoneda == 0 && (FTipDoc == 1 || FTipDoc == 2 || FTipDoc == 18 || FTipDoc == 19 || FTipDoc == 20))
        UmpleManCursuri();
    Oferte->First();
}

// Puts one row in ManCursuri for each foreign currency among the loaded rows, so the rate is asked
// for once per currency and not per row. The walk runs from the end and leaves Oferte on its first
// row.
void TESelArtOferta::UmpleManCursuri()
{
    const int32_t banca = int32_t(Constanta("BancaCursPUV"));
    // The transfer percentage raises the rate: 2 percent on a rate of 5 gives 5 * 1.02 = 5.1.
    const double transfer = 1 + GetProcCursTransf(int32_t(FPart)) / 100;
    for (Oferte->Last(); !Oferte->Bof(); Oferte->Prior())
    {
        const int64_t moneda = Oferte->FieldByName("MONEDA")->AsLargeInt();
        if (moneda == 0 || ManCursuri->Locate("CodMoneda", Variant(static_cast<long long>(moneda)), {}))
            continue;
        double curs = GetCursMoneda(int32_t(moneda), banca, DateToStr(FDataRef));
        // A currency whose rate comes back as 0 gets 1, which keeps a 0 out of the table.
        if (curs == 0)
            curs = 1;
        ManCursuri->Append();
        ManCursuri->FieldByName("CodMoneda")->SetAsLargeInt(moneda);
        ManCursuri->FieldByName("Moneda")->SetAsString(Oferte->FieldByName("Simbol")->AsString());
        ManCursuri->FieldByName("Curs")->SetAsFloat(curs * transfer);
        ManCursuri->Post();
    }
    Oferte->First();
}

// Gives the rate and the rounding for the current row of Oferte. Curs is 1 when the document has a
// currency of its own, when the row is in currency 0 and when no rate was stored. The search moves
// the ManCursuri cursor.
void TESelArtOferta::GetCurs(double &Curs, int &Rot) const
{
    Rot = Oferte->FieldByName("ROTUNJIRE")->AsInteger();
    Curs = 1;
    const int64_t moneda = Oferte->FieldByName("MONEDA")->AsLargeInt();
    if (FMoneda != 0 || moneda <= 0)
        return;
    if (ManCursuri->Locate("CodMoneda", Variant(static_cast<long long>(moneda)), {}))
        Curs = ManCursuri->FieldByName("Curs")->AsFloat();
}

// Runs the selection from start to end. The lists and ArticoleGenerate are reset first, so nothing
// is left from an earlier run; an empty offer list or an unset dialog then ends with
// ArticoleGenerate false.
void TESelArtOferta::DoSelectArtOfe()
{
    ListaAgenti->Clear();
    ListaObs->Clear();
    ListaOferte->Clear();
    ArticoleGenerate = false;
    InitContext();
    if (DupaSelectie())
    {
        DupaSelectie()(*this);
        return;
    }
    IncarcaLinii();
    if (Oferte->IsEmpty())
    {
        MultiLangMsgDlg(Format("Nu sunt oferte valabile la data %s ...", {DateToStr(FDataRef)}), String(), mtError,
                        taCenter, {mbOK}, mbOK, 0);
        return;
    }
    if (!ArataDialog)
        return;
    PretUMsFix = ReadValueWithDefault(g_sUser(), "PretUMSFix", "0", "Defaults.Ini") == "1";
    // the options start at their first items; the limit rule only for a supplier order
    rgSubunit = 0;
    rgLimitaMinima = 0;
    rgLimita = FTipDoc == 8 ? 0 : -1;
    // the default dialog checks and writes on its OK and stays open on a refusal; a replaced one is answered
    // until its selection passes
    while (ArataDialog(*this))
    {
        // Posts the row still in edit, so the last quantity typed is seen by the checks.
        if (Oferte->State() == dsEdit || Oferte->State() == dsInsert)
            Oferte->Post();
        // Already true when the dialog wrote the lines itself; generating here again would double
        // them.
        if (ArticoleGenerate)
            return;
        if (SelectiiValide() && (FromGenerator || GenereazaInregistrari()))
        {
            ArticoleGenerate = true;
            return;
        }
    }
}

// Only kind 50 is checked, and only rows with a CANT other than 0. On a refusal the cursor stays
// on the refused article, the one named in the message; on success it is left at the end of the
// set.
bool TESelArtOferta::SelectiiValide()
{
    if (FTipOf != 50)
        return true;
    for (Oferte->First(); !Oferte->Eof(); Oferte->Next())
        if (Oferte->FieldByName("CANT")->AsFloat() != 0 &&
            Nefacturabil(int32_t(Oferte->FieldByName("CODOBIECT")->AsLargeInt())))
        {
            MultiLangMsgDlg(
                Format("Nu poti prelua articole nefacturabile ## %s", {Oferte->FieldByName("DENOBIECT")->AsString()}),
                String(), mtError, taCenter, {mbOK}, mbOK, 0);
            return false;
        }
    return true;
}

// Overwrites the CANT of each loaded row with the quantity that necesaroferta works out from the
// article's Sold, Min and Max and the row's CANTMIN, so quantities typed earlier are replaced.
// Partners listed in ManPart are passed to the reading as exceptions.
void TESelArtOferta::btNecesarClick()
{
    const bool firma = rgSubunit == 1;
    const int64_t doc = g_Subunitate() < 2 ? Qlv_SubunitateDoc : g_Subunitate();
    std::vector<int64_t> exceptati;
    if (ManPart->State() == dsEdit || ManPart->State() == dsInsert)
        ManPart->Post();
    for (ManPart->First(); !ManPart->Eof(); ManPart->Next())
        if (ManPart->FieldByName("CodPart")->AsLargeInt() > 0)
            exceptati.push_back(ManPart->FieldByName("CodPart")->AsLargeInt());
    // Declared before DisableControls, so the controls come back and the cursor returns to the
    // first row even if a reading raises.
    struct TLaSfarsit
    {
        TDataSet *d;
        ~TLaSfarsit()
        {
            d->EnableControls();
            d->First();
        }
    } sfarsit{Oferte.get()};
    Oferte->DisableControls();
    for (Oferte->First(); !Oferte->Eof(); Oferte->Next())
    {
        const necesaroferta::TInfo i = necesaroferta::Citeste(Oferte->FieldByName("CODOBIECT")->AsLargeInt(), firma,
                                                              g_Subunitate(), doc, exceptati);
        const double cant =
            necesaroferta::Cantitate(rgLimita, i.Sold(firma), i.Min, i.Max, Oferte->FieldByName("CANTMIN")->AsFloat(),
                                     Oferte->FieldByName("TipSursa")->AsLargeInt() > 0, rgLimitaMinima);
        if (cant == Oferte->FieldByName("CANT")->AsFloat())
            continue;
        Oferte->Edit();
        Oferte->FieldByName("CANT")->SetAsFloat(cant);
        Oferte->Post();
    }
}

// Takes offers over with no dialog: load, keep the rows of offers with a partner, compute the
// quantities through btNecesarClick, check, write. An empty list ends without a message.
void TESelArtOferta::PreiaAutomatArt()
{
    ListaAgenti->Clear();
    ListaObs->Clear();
    ListaOferte->Clear();
    InitContext();
    IncarcaLinii();
    // only the rows of an offer with a partner
    for (Oferte->First(); !Oferte->Eof();)
        if (Oferte->FieldByName("Partener")->AsLargeInt() == 0)
            Oferte->Delete();
        else
            Oferte->Next();
    // The purchase rows carry a Partener of 0, so they fell out above together with offers that
    // have no partner. Delete already moves on to the next row, which is why the loop calls Next
    // only for a row it keeps.
    if (Oferte->IsEmpty())
        return;
    // No dialog sets these options here, so they are fixed before btNecesarClick reads them;
    // rgSubunit becomes 1 for a g_Subunitate below 2 and 0 for the rest.
    rgLimita = 0;
    rgLimitaMinima = 0;
    rgSubunit = g_Subunitate() < 2 ? 1 : 0;
    btNecesarClick();
    // closed with OK at once: the lines are in the caller's table when this returns
    ArticoleGenerate = SelectiiValide() && GenereazaInregistrari();
}
