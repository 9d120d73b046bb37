// The contract-article chooser: construction, the contracts query of the kind, the remaining quantities and the
// destination field map.
#include "documents/linesources/SelArtContract.h"
#include "documents/linesources/SelAvizCmdSql.h"
#include "documents/outputs/IesiriCols.h"

#include "assets/ParcAutoDB.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte1.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <initializer_list>

// Lets the user pick articles from a partner's contracts for a document being filled in. The
// constructor turns the document kind into a contract kind, builds the SQL and opens the contracts
// table at once. DoSelectArtContr then sets the destination column map, fills in the remaining
// quantities if the configuration asks for them, and shows the window when there are rows. FTipDoc
// and FTipContr steer all these steps, so both must be settled before the query is built.
TESelArtContract *ESelArtContract = nullptr;

using selaviz::Constanta;

namespace
{
bool In(int64_t v, std::initializer_list<int64_t> l)
{
    return std::find(l.begin(), l.end(), v) != l.end();
}

// Uses the built-in text when the module is missing and also when its text is empty.
String TextSau(TmlText *t, const char *Implicit)
{
    const String s = t ? t->Text() : String();
    return s == "" ? String(Implicit) : s;
}
} // namespace

TESelArtContract::TESelArtContract(int64_t aTipDoc, int64_t aPart, int64_t aLocatie, TDateTime aDataRef,
                                   TDataSet *aMasterTbl, TDataSet *aDocTbl, int64_t aCodContr)
    : TQlvDBEditForm(nullptr)
{
    // The arguments are stored first because QlvDBEditFormCreate, called below, already reads the
    // document kind, partner, place, date and contract.
    FTipDoc = aTipDoc;
    FPart = aPart;
    FLocatiaDoc = aLocatie;
    FDataRef = aDataRef;
    MasterTbl = aMasterTbl;
    DocTbl = aDocTbl;
    FCodContr = aCodContr;
    ListaContracte = std::make_unique<TStringList>();
    CreeazaControale();
    QlvDBEditFormCreate();
    OnShow = [this](TObject *) { QlvDBEditFormShow(); };
    OnClose = [this](TObject *, TCloseAction &Action) { QlvDBEditFormClose(Action); };
    OnCloseQuery = [](TObject *, bool &CanClose) { CanClose = true; };
}

TESelArtContract::~TESelArtContract()
{
    // the grids go before the tables they show
    if (gContracte)
        gContracte->SetDataSource(nullptr);
    if (GCursuri)
        GCursuri->SetDataSource(nullptr);
    if (DSManCurs)
        DSManCurs->SetDataSet(nullptr);
    // FiltruSediu is a smart pointer member, freed after this body ends, so the data source must
    // let go of it here.
    if (DsFiltru)
        DsFiltru->SetDataSet(nullptr);
    // The global is cleared just when it points to this window; another instance registered since
    // then keeps its place.
    if (ESelArtContract == this)
        ESelArtContract = nullptr;
}

// Shortcut to a column of the contracts table. FieldByName raises an error for an unknown name, so
// use it for columns that the query surely returns.
TField *TESelArtContract::C(const char *Nume) const
{
    return Contracte->FieldByName(Nume);
}

void TESelArtContract::QlvDBEditFormCreate()
{
    // Months are counted as year * 12 + month, so March 2024 is 2024 * 12 + 3 = 24291. V_CONTRACTE
    // compares this number with reservation months written the same way. Without a working month
    // the text is "0", which matches no reservation.
    AnLunaLucru = IntToStr(g_AnLuna ? g_AnLuna->Lucru().An * 12 + g_AnLuna->Lucru().Luna : 0);
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    MakeManevraCursuri();

    // Supplier documents read contracts of kind 10, client documents those of kind 27, and 94
    // those of kind 34. The value -94 asks for document 94 on client contracts: the kind becomes
    // 27 and FTipDoc is turned into 94, so later tests see the normal number. Another kind gives
    // 0, which leaves the caption alone and, unless one contract was requested, filters on
    // C.TipDoc = 0.
    const bool furnizori = In(FTipDoc, {1, 2, 5, 8, 10});
    if (furnizori)
        FTipContr = 10;
    else if (In(FTipDoc, {18, 19, 20, 27}))
        FTipContr = 27;
    else if (FTipDoc == 94)
        FTipContr = 34;
    else if (FTipDoc == -94)
    {
        FTipContr = 27;
        FTipDoc = 94;
    }
    else
        FTipContr = 0;
    if (FTipContr != 0)
    {
        const String sablon = furnizori ? TextSau(Ml1 ? Ml1->mlArticoleDinContracteleDeLaFurnizoriS : nullptr,
                                                  "Articole din contractele de la furnizori %s")
                                        : TextSau(Ml1 ? Ml1->mlArticoleDinContracteleCatreClientiS : nullptr,
                                                  "Articole din contractele catre clienti %s");
        SetCaption(Format(sablon, {GetDenPart(FPart)}));
    }

    Contracte->Close();
    Contracte->SQL().SetText(V_CONTRACTE());
    Contracte->SetConnection(Qlv32_MainSQLConnection);
    Contracte->Open();
    // FindField returns null for a missing column, so the format is applied just when the price is
    // there. It shows up to seven decimals and drops trailing zeros: 12.5 stays 12.5.
    if (TField *p = Contracte->FindField("Pret"))
        p->SetDisplayFormat("#,##0.#######");
    SetTotal();

    // A table in memory with a single row holds the document's place, so that a control bound to
    // DsFiltru can show and change it like a database field.
    FiltruSediu = std::make_unique<TMemTable>();
    FiltruSediu->FieldDefs().Add("CodLocatie", ftInteger);
    FiltruSediu->CreateDataSet();
    FiltruSediu->Append();
    FiltruSediu->FieldByName("CodLocatie")->SetAsLargeInt(FLocatiaDoc);
    FiltruSediu->Post();
    DsFiltru->SetDataSet(FiltruSediu.get());

    // The map starts out empty; InitContext fills it when the selection is opened.
    ResetContext();
    if (TQlvDBColumn *c = Coloana("Cant"))
        c->ButtonNotReadOnly = true;
}

// Joins two SELECTs with UNION ALL: lines that name an article, and lines that name a class,
// repeated for each article of that class. Both halves take their columns from the same lambda,
// because the union needs the same number and order of columns. A column added to one half must be
// added to the other.
String TESelArtContract::V_CONTRACTE()
{
    const String data = "To_Date('" + Copy(FormatDateTime("dd.mm.yyyy", FDataRef), 1, 10) + "','dd.mm.yyyy')";
    const bool pg = Quelvar_POSTGRES;
    // Equivalence groups are added just for document 94 without a given contract and with the car
    // park module loaded. The flag controls both the join and the two extra columns, which must
    // appear or vanish together.
    const bool echiv = FTipDoc == 94 && FCodContr < 1 && ParcAutoDB != nullptr;

    // The rent-a-car quantities accepted on operated orders of this line whose reservation starts in the months
    // given by the condition on the start month RM (year * 12 + month).
    auto acceptat = [](const String &CondLuna)
    {
        const String rm = "(EXTRACT(YEAR FROM RZ.DataStart) * 12 + EXTRACT(MONTH FROM RZ.DataStart))";
        // ReplaceText ignores case and changes every RM in the condition, so the condition may
        // contain those two letters side by side just as the placeholder. The COALESCE around the
        // sum turns "no accepted orders" into 0; a null would wipe out the whole subtraction.
        return "COALESCE((SELECT SUM(COALESCE(K1.CantAcceptat, 0)) FROM <owner>.COMANDA1 K1 "
               "INNER JOIN <owner>.COMANDA K ON K.CodComanda = K1.CodComanda "
               "INNER JOIN <owner>.RAC_REZ RZ ON RZ.CodComanda = K.CodComanda "
               "WHERE K1.CodContract1 = C1.CodContract1 AND K.TipDoc = 94 AND K.Operat = 1 AND " +
               ReplaceText(CondLuna, "RM", rm) + "), 0)";
    };
    const String luna = "RM = " + AnLunaLucru;
    // the contract year that holds the reference month, starting in the contract's start month M
    const String m = "EXTRACT(MONTH FROM C.DataStart)";
    // Takes a year off when the reference month comes before the contract's start month. For a
    // contract starting in September, a date in March 2024 gives 2023, since 3 < 9, and a date in
    // October 2024 gives 2024.
    const String an1 =
        "(EXTRACT(YEAR FROM " + data + ") - CASE WHEN EXTRACT(MONTH FROM " + data + ") < " + m + " THEN 1 ELSE 0 END)";
    const String anual = "RM BETWEEN " + an1 + " * 12 + " + m + " AND (" + an1 + " + 1) * 12 + " + m;
    // Price type 3 subtracts what was accepted in the working month, type 4 what was accepted in
    // the contract year, and other types show the contract quantity unchanged. The difference is
    // divided by the unit's ratio: (30 - 6) / 2 shows 12.
    const String cantA = "CASE WHEN C1.TipPret = 3 THEN (C1.CANT - " + acceptat(luna) +
                         ") / UM.Paritate WHEN C1.TipPret = 4 THEN (C1.CANT - " + acceptat(anual) +
                         ") / UM.Paritate ELSE C1.CANT END";
    const String cantB =
        "CASE WHEN C1.TipPret = 3 THEN (C1.CANT - " + acceptat(luna) + ") / UM.Paritate ELSE C1.CANT END";
    // PostgreSQL adds a whole number of days to a date, so the value is cast to integer there.
    const String zile = pg ? "COALESCE(C1.ZILEL,0)" + SQL_TypeCast("integer") : String("COALESCE(C1.ZILEL,0)");

    auto coloane = [&](bool Clasa)
    {
        String s = "SELECT C.NrDoc NRDOC, ";
        // A class line prefers its own validity dates and falls back on those of the contract.
        s += Clasa ? "COALESCE(C1.DataStart, C.DataStart) DATASTART, COALESCE(C1.DataStop, C.DataStop) DATASTOP, "
                   : "C.DataStart DATASTART, C.DataStop DATASTOP, ";
        s += "C.Moneda MONEDA, ";
        s += Clasa ? "O.CodObiect CODOBIECT, UM.CodUM1 UMSEC, " : "C1.CodObiect CODOBIECT, C1.UMSec UMSEC, ";
        s += (Clasa ? cantB : cantA) + " CANT, ";
        s += String(pg ? (Clasa ? "0::numeric" : "0::Integer") : "0") + " PRELUAT, ";
        // For ZileC a nonzero number of days on the line wins. Without it, the days left until the
        // fixed term are used, never below 0: with a reference date of 10 March, a term of 15
        // March gives 5 and one of 8 March gives 0. A line with neither gives 0.
        s += "C1.PRET * UM.Paritate PRET, C1.ZileL ZILEL, "
             "CASE WHEN COALESCE(C1.ZILEC, 0) <> 0 THEN C1.ZILEC WHEN C1.TermenFix IS NULL THEN 0 "
             "WHEN C1.TermenFix - " +
             data + " < 0 THEN 0 ELSE C1.TermenFix - " + data +
             " END ZileC, "
             "C1.ProcDisc PROCDISC, CASE WHEN A.TipArticol = '0' THEN '=' ELSE 'S' END TipLinie, "
             "O.Denumire DenObiect, UM.Den_UM1 DenUmSec, UM.Paritate Paritate, MON.Simbol Simbol, "
             "C1.CodContract1 CodContract1, C.TipDoc TipDoc, C1.Obs Obs, TVAL.PROCENT PROCTVA, AL.CODTVA CODTVA, "
             "AL.CODACCIZE CODACCIZE, AL.CODTAXA1 CODTAXA1, AL.CODTAXA2 CODTAXA2, "
             "CASE WHEN COALESCE(C1.GESTACT, 0) > 0 THEN C1.GESTACT ELSE IMP.GestImplicita END GESTIMPLICITA, "
             "A.ContServiciu CONTSERVICIU, A.AreTG ARETG, A.Certificat CERTIFICAT, ";
        // An article line uses its delivery date when it has one; otherwise the term is the
        // reference date plus ZILEL days, with a null counted as 0. Class lines use the sum
        // directly.
        s += Clasa ? data + " + " + zile + " Termen, " : "COALESCE(C1.DATALIVR, " + data + " + " + zile + ") Termen, ";
        // PU is the price for the line's unit with the ADDim percentage added, rounded to seven
        // decimals: price 10, ratio 2 and 5 percent give 10 * 2 * 105 / 100 = 21. TVA and Valoare
        // are worked out from the line's raw quantity and price, without the ratio.
        s += "O.TermenPlata ZileArt, O.RotValuta ROTVALUTA, O1.PretMaximal PRETMAXIMAL, 0 GARANTIE, "
             "C1.TermenFix TERMENFIX, C.CodContract CodContract, C1.SumaFixa SumaFixa, C.DataDoc DATADOC, "
             "A.TipSerie TIPSERIE, 0 SEL, C1.Lansare Lansare, C1.Anexa Anexa, C1.DataStart C1DataStart, "
             "C1.DataStop C1DataStop, C1.Cant*C1.Pret*TVAL.PROCENT/100 TVA, C1.ValTarget ValTarget, "
             "C1.LimitaCadou LimitaCadou, C1.CantCadou CantCadou, C1.CodCadou CodCadou, "
             "C1.CodObiectSec CodObiectSec, C1.LimitaCadouSec LimitaCadouSec, C1.TipPret TipPret, "
             "C1.SediuLivrare SediuLivrare, C1.TipDiscount TipDiscount, C1.TipDiscountT TipDiscountT, "
             "C1.TipDiscountC TipDiscountC, C1.TipDiscountT1 TipDiscountT1, C1.CodClasa CodClasa, "
             "C1.Cant*C1.Pret Valoare, O.CodArticol CodArticol, AC.Denumire DenArtCli, AC.CodExtern CodExtCli, "
             "OC.Denumire DenCadou, OS.Denumire DenObiectSec, CA.Den_ClasEA DenClasa, O.CodIntern CodIntern, "
             "O.CodExtern CodExtern, C.TipTargetV TipTargetV, C1.AdDim AdDim, "
             "Round(C1.PRET*UM.Paritate*(100+COALESCE(C1.ADDim,0))/100,7) PU, "
             "COALESCE(C1.DiscTCumulat,0) DiscTCumulat, C1.DiscT DiscT, C1.CodCentru CodCentru, "
             "C1.CodAuto CodAUTO, C.NRI NRI, C.CodLocatie CODLOCATIE, AU.NrInreg NrAuto, C.CodBanca CodBanca, "
             "C.ProcMaj ProcMaj, A.UM1 UM1, xUM.Den_UM DENUM1, C.Partener Partener, "
             "C1.PretStandard PretStandard, C.Majorari Majorari, C.Gratie Gratie, ";
        // REST leaves the query as 0; CalculeazaRest writes the real value afterwards, row by row.
        s += String(pg ? "0::numeric" : "0") + " REST, C1.DataLivr datalivr";
        if (echiv)
            s += ", Ek.CodGrupa, Ek.Ind IndGrupa";
        return s + " \n";
    };

    // The object's column differs between the halves: a class line has to look up the partner's
    // article by O.CodObiect, the article found through the class.
    auto artCli = [&](const String &Obiect)
    {
        const String apel = SQL_GET("PKG_LIST_BASE_UTILS.GETCODARTCLI", Obiect + ", C.Partener, P.CodClasa");
        return " LEFT JOIN <owner>.NARTCLI AC ON AC.CODNARTCLI = " + apel + " \n";
    };
    const String ek = echiv ? " left join <owner>.NEchiv Ek on Ek.CodObiect=O.CodObiect " : String();
    auto comune = [&]()
    {
        // The default store is looked up for the current subunit. These are left joins, so a
        // contract line stays in the list even when nothing matches.
        return " LEFT JOIN <owner>.NARTIMPLICITE IMP ON IMP.CodArticol = A.CodArticol AND IMP.CodSubunit = " +
               IntToStr(g_Subunitate()) +
               " \n LEFT JOIN <owner>.NPART P ON P.CodPart = C.Partener"
               " \n LEFT JOIN <owner>.NUM xUM ON xUM.CodUM = A.UM1";
    };
    const String dupa = " \n LEFT JOIN <owner>.NMONEDE MON ON MON.CodMoneda = C.Moneda"
                        " \n LEFT JOIN <owner>.TMP_NARTOBJ_LUNA O1 ON O1.CodObiect = C1.CodObiect"
                        " \n LEFT JOIN <owner>.NARTOBJ OC ON OC.CodObiect = C1.CodCadou"
                        " \n LEFT JOIN <owner>.NARTOBJ OS ON OS.CodObiect = C1.CodObiectSec"
                        " \n LEFT JOIN <owner>.NCLASEA CA ON CA.CodClasEA = C1.CodClasa"
                        " \n LEFT JOIN <owner>.TMP_NART_LUNA AL ON AL.CodArticol = O.CodArticol"
                        " \n LEFT JOIN <owner>.TMP_NTVA_LUNA TVAL ON TVAL.CodTVA = AL.CODTVA \n";
    const String auto_ = " LEFT JOIN <owner>.NPARCAUT AU ON AU.CodNParcAut = COALESCE(C1.CodAuto,0) \n";

    String filtru;
    // A given contract is shown whole: the tests on partner, dates, state and subunit below are
    // skipped.
    if (FCodContr >= 1)
        filtru = " WHERE C.CodContract = " + IntToStr(FCodContr);
    else
    {
        filtru = In(FTipDoc, {8, 18, 94}) ? " WHERE C.Activ in (1,3)" : " WHERE C.Activ > 0";
        filtru += " and C.TipDoc = " + IntToStr(FTipContr);
        if (FTipDoc == 94 && FTipContr == 34)
            filtru += " AND C1.TipPret in (3,4) ";
        // Contracts of the dedicated subunits are offered when the configuration allows it for
        // these client kinds, or when the current subunit number is below 2. Otherwise a contract
        // must belong to the current subunit or have Activ = 3.
        const bool indiferent = In(FTipDoc, {18, 34, 94}) && Constanta("ContrClAllSubunit") == 1;
        if (indiferent || g_Subunitate() < 2)
            filtru += " AND C.SUBUNITATEA IN (SELECT TMP.CODSUBUNIT FROM <OWNER>.TMP_SUBUNITDEDICATE TMP)";
        else
            filtru += " AND (C.Activ = 3 or C.SUBUNITATEA = " + IntToStr(g_Subunitate()) + ")";
        filtru += " and COALESCE(C.Partener, 0) = " + IntToStr(FPart);
        // The line's own dates take precedence over the contract's, and both ends are included. If
        // the line and the contract both lack a date, the comparison is null and the line is left
        // out.
        filtru += " and COALESCE(C1.DATASTART, C.DATASTART) <= " + data;
        filtru += " and COALESCE(C1.DATASTOP, C.DATASTOP)   >= " + data;
        filtru += " and COALESCE(C1.STARE,0) <> 1";
        // With this setting, a line disappears when another contract that names this one in
        // CodGeneric already holds the same article, so the article is offered from the derived
        // contract.
        if (FTipDoc >= 18 && FTipDoc <= 22 && Constanta("ContrCadru") == 1)
            filtru += " and NOT EXISTS (SELECT 1 FROM <owner>.CONTRACT1 CDR1 INNER JOIN <owner>.CONTRACT CDR ON "
                      "CDR.CodContract = CDR1.CodContract WHERE CDR.CodGeneric = C.CodContract AND "
                      "CDR1.CodObiect = C1.CodObiect)";
    }

    String a = coloane(false);
    a += " FROM <owner>.CONTRACT C \n INNER JOIN <owner>.CONTRACT1 C1 ON C1.CodContract = C.CodContract"
         " \n INNER JOIN <owner>.NARTOBJ O ON O.CodObiect = C1.CodObiect" +
         ek + " \n INNER JOIN <owner>.NART A ON A.CodArticol = O.CodArticol \n" + comune() +
         " \n LEFT JOIN <owner>.NUM1 UM ON UM.CodUM1 = C1.UMSec" + dupa + artCli("C1.CodObiect") + auto_ + filtru;
    // the article's own unit is NART.CODUM in this schema
    String b = coloane(true);
    // Starts from the class instead of the article: a line whose class holds three articles gives
    // three rows, all with the same CodContract1. The test for a class above 0 keeps lines without
    // a class out of this half. The unit is the article's main one, the row of NUM1 with SECUNDARA
    // = 0, so the inner joins drop articles without such a unit.
    b += " FROM <owner>.CONTRACT C \n INNER JOIN <owner>.CONTRACT1 C1 ON C1.CodContract = C.CodContract"
         " \n INNER JOIN <owner>.NART A ON A.CLASA = C1.CodCLASA AND COALESCE(C1.CODCLASA, 0) > 0"
         " \n INNER JOIN <owner>.NARTOBJ O ON O.CodARTICOL = A.CODARTICOL" +
         ek + " \n" + comune() +
         " \n INNER JOIN <owner>.NUM U ON U.CodUM = A.CodUM"
         " \n INNER JOIN <owner>.NUM1 UM ON UM.CodUM = U.CODUM AND UM.SECUNDARA = 0" +
         dupa + artCli("O.CodObiect") + auto_ + filtru;
    // UNION ALL removes no duplicates, so a line carrying both an article and a class comes out in
    // both halves.
    return a + " \nUNION ALL\n" + b;
}

// The map must be set before the window opens, because a choice made there is written to the
// document through it. With no contract rows the method returns without showing anything.
void TESelArtContract::DoSelectArtContr()
{
    InitContext();
    if (Constanta(FTipContr == 10 ? "RestContractF" : "RestContractC") == 1)
        CalculeazaRest();
    if (Contracte->RecordCount() > 0)
        ShowModal();
}

// Runs one query per row, so its time grows with the number of lines. The controls are disabled
// during the walk to keep the grids from redrawing at each step, and the cursor returns to the
// first row before they are enabled again. The column becomes visible here because REST is just 0
// until this has run.
void TESelArtContract::CalculeazaRest()
{
    Contracte->DisableControls();
    for (Contracte->First(); !Contracte->Eof(); Contracte->Next())
    {
        const double rest = GetRestLinieContract(C("CodContract1")->AsLargeInt());
        Contracte->Edit();
        C("REST")->SetAsFloat(rest);
        Contracte->Post();
    }
    Contracte->First();
    Contracte->EnableControls();
    if (TQlvDBColumn *c = Coloana("Rest"))
        c->SetVisible(true);
}

// Subtracts from the contract quantity what open orders still hold and what documents have already
// moved. Kind 10 looks at incoming documents, the others at outgoing ones. With 100 in the
// contract, 30 still on orders and 25 delivered, the rest is 45. The result is not limited to 0,
// so an exceeded contract gives a negative number.
double TESelArtContract::GetRestLinieContract(int64_t CodLinieContract)
{
    const String cod = IntToStr(CodLinieContract);
    String preluat;
    if (FTipContr == 10)
        preluat = "COALESCE((SELECT SUM(K1.RESTACCEPTAT) FROM <owner>.COMANDA1 K1 WHERE K1.CODCONTRACT1 = "
                  "C1.CODCONTRACT1), 0)"
                  " + COALESCE((SELECT SUM(I1.CANT) FROM <owner>.INTRARI1 I1 INNER JOIN <owner>.INTRARI I ON "
                  "I.CODINTR = I1.CODINTR WHERE I1.CODCONTRACT1 = C1.CODCONTRACT1 AND I.OPERAT = 1 AND I.ANULAT = 0 "
                  "AND I.TIPDOC IN (1, 2, 3)), 0)";
    else
        preluat = "COALESCE((SELECT SUM(K1.RESTACCEPTAT) FROM <owner>.COMANDA1 K1 INNER JOIN <owner>.COMANDA C ON "
                  "C.CODCOMANDA = K1.CODCOMANDA WHERE K1.CODCONTRACT1 = C1.CODCONTRACT1 AND C.OPERAT = 1 AND "
                  "C.ANULAT = 0 AND COALESCE(C.INCHISA, 0) = 0), 0)"
                  " + COALESCE((SELECT SUM(I1.CANT) FROM <owner>.IESIRI1 I1 INNER JOIN <owner>.IESIRI I ON "
                  "I.CODIES = I1.CODIES WHERE I1.CODCONTRACT1 = C1.CODCONTRACT1 AND I.OPERAT = 1 AND I.ANULAT = 0 "
                  "AND I.TIPDOC IN (19, 20, 21)), 0)";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SQL().SetText("SELECT C1.CODCONTRACT1, C1.CANT, " + preluat +
                    " PRELUAT FROM <owner>.CONTRACT1 C1 WHERE C1.CODCONTRACT1 = " + cod);
    // Cached updates keep changes in memory, so the hook below can correct PRELUAT in the opened
    // query without writing to the database.
    q.SetCachedUpdates(true);
    q.Open();
    // The hook must run before the fields are read, since its corrections count in the result. It
    // receives the address of a local query, valid just during the call. The row is read wherever
    // the hook leaves the cursor, and past the end the rest is 0.
    if (FAjustarePreluatContract)
        FAjustarePreluatContract(&q);
    if (q.Eof())
        return 0;
    return q.FieldByName("CANT")->AsFloat() - q.FieldByName("PRELUAT")->AsFloat();
}

// Sets each index in the list to -1, meaning that the destination has no such column. A new index
// member has to be added here too, or it would keep its value from an earlier map.
void TESelArtContract::ResetContext()
{
    for (int32_t *f :
         {&fdoc_TipLinie,       &fDoc_CodObiect,     &fDoc_DenObiect,     &fDoc_UM,           &fDoc_DenUM,
          &fDoc_Paritate,       &fDoc_CodCentru,     &fDoc_CodAuto,       &fDoc_Obs,          &fDoc_ProcTVA,
          &fDoc_CodTVA,         &fDoc_CodAccize,     &fDoc_CodTaxa1,      &fDoc_CodTaxa2,     &fDoc_GestImplicita,
          &fDoc_PUMaximal,      &fDoc_AreTG,         &fDoc_Certificat,    &fDoc_ZileL,        &fDoc_ZileC,
          &fDoc_Termen,         &fDoc_ZileArt,       &fDoc_Rotunjire,     &fDoc_ContServiciu, &fDoc_SimbolContServ,
          &fDoc_GestAct,        &fDoc_TipSerie,      &fDoc_Pret,          &fDoc_PU,           &fDoc_PretStandard,
          &fDoc_Curs,           &fDOC_CodSursa,      &fDoc_CodContract1,  &fDOC_TipSursa,     &fDoc_Cant,
          &fDoc_CantAccept,     &fDoc_ProcDisc,      &fDoc_ProcAdaos,     &fDoc_Garantie,     &fDoc_TermenFix,
          &fDoc_Lansare,        &fDoc_Anexa,         &fDoc_DataStart,     &fDoc_DataStop,     &fDoc_Tva,
          &fDoc_Valtarget,      &fDoc_LimitaCadou,   &fDoc_CantCadou,     &fDoc_CodCadou,     &fDoc_CodObiectSec,
          &fDoc_LimitaCadouSec, &fDoc_TipPret,       &fDoc_SediuLivrare,  &fDoc_TipDiscount,  &fDoc_TipDiscountT,
          &fDoc_TipDiscountC,   &fDoc_SumaFixa,      &fDoc_TipDiscountT1, &fDoc_CodClasa,     &fDoc_Valoare,
          &fDoc_CodArticol,     &fDoc_DenArtCli,     &fDoc_CodExtCli,     &fDoc_DenCadou,     &fDoc_DenObiectSec,
          &fDoc_DiscTCumulat,   &fDoc_DiscT,         &fDoc_NrDocSursa,    &fMaster_Moneda,    &fMaster_Obs,
          &fMaster_TipArticol,  &fMaster_TipTargetV, &fMaster_DataStart,  &fMaster_DataStop})
        *f = -1;
}

// Maps contract values to column positions in the document's tables, by document kind. Clearing
// first keeps positions of one layout from surviving into another. The numbers depend on the
// column order of the destination, so a change there must be repeated here. A kind outside the
// four groups leaves the whole map at -1.
void TESelArtContract::InitContext()
{
    ResetContext();
    auto L = [](std::initializer_list<std::pair<int32_t *, int32_t>> l)
    {
        for (auto [f, v] : l)
            *f = v;
    };
    const int64_t t = FTipDoc;
    if (In(t, {1, 2, 3, 5}))
    {
        L({{&fdoc_TipLinie, 3},   {&fDoc_CodObiect, 9},    {&fDoc_DenObiect, 59},
           {&fDoc_UM, 4},         {&fDoc_DenUM, 60},       {&fDoc_Paritate, 62},
           {&fDoc_CodCentru, 38}, {&fDoc_CodAuto, 42},     {&fDoc_Obs, 27},
           {&fDoc_ProcTVA, 63},   {&fDoc_CodTVA, 67},      {&fDoc_CodAccize, 68},
           {&fDoc_CodTaxa1, 69},  {&fDoc_CodTaxa2, 70},    {&fDoc_GestImplicita, 66},
           {&fDoc_PUMaximal, 18}, {&fDoc_AreTG, 73},       {&fDoc_Certificat, 72},
           {&fDoc_ZileC, 33},     {&fDoc_ContServiciu, 7}, {&fDoc_SimbolContServ, 65},
           {&fDoc_GestAct, 8},    {&fDoc_TipSerie, 82},    {&fDoc_Pret, 11},
           {&fDoc_Cant, 12},      {&fDoc_ProcAdaos, 14},   {&fMaster_Moneda, 32}});
    }
    else if (In(t, {8, 18, 94}))
    {
        // Kind -94 arrives here as well, since QlvDBEditFormCreate has already turned it into 94.
        L({{&fdoc_TipLinie, 73},     {&fDoc_CodObiect, 3},  {&fDoc_DenObiect, 64},  {&fDoc_UM, 4},
           {&fDoc_DenUM, 65},        {&fDoc_Paritate, 67},  {&fDoc_Obs, 15},        {&fDoc_ZileC, 18},
           {&fDoc_Termen, 11},       {&fDoc_Rotunjire, 87}, {&fDoc_Pret, 5},        {&fDOC_CodSursa, 26},
           {&fDoc_CodContract1, 46}, {&fDOC_TipSursa, 25},  {&fDoc_Cant, 6},        {&fDoc_CantAccept, 7},
           {&fDoc_ProcAdaos, 13},    {&fDoc_TermenFix, 54}, {&fDoc_NrDocSursa, 95}, {&fMaster_Moneda, 14}});
        // Kind 8 shares the rest of this layout but gets neither a discount nor a launch column,
        // so both stay at -1.
        if (t == 18 || t == 94)
            fDoc_ProcDisc = 14;
        if (t == 18)
            fDoc_Lansare = 84;
        else if (t == 94)
            fDoc_Lansare = 9;
        // The remarks of the contract reach the document header just when the configuration asks
        // for it; otherwise the index stays at -1.
        if (Constanta("PrelObsContract") == 1)
            fMaster_Obs = 13;
    }
    else if (In(t, {10, 27, 34}))
    {
        L({{&fdoc_TipLinie, 56},      {&fDoc_CodObiect, 2},     {&fDoc_DenObiect, 57},      {&fDoc_UM, 3},
           {&fDoc_DenUM, 58},         {&fDoc_Paritate, 59},     {&fDoc_CodCentru, 36},      {&fDoc_Obs, 13},
           {&fDoc_ProcTVA, 60},       {&fDoc_ZileL, 7},         {&fDoc_ZileC, 8},           {&fDoc_GestAct, 14},
           {&fDoc_Pret, 5},           {&fDoc_PU, 67},           {&fDoc_PretStandard, 40},   {&fDOC_CodSursa, 33},
           {&fDoc_Cant, 4},           {&fDoc_ProcDisc, 6},      {&fDoc_ProcAdaos, 34},      {&fDoc_TermenFix, 22},
           {&fDoc_Lansare, 9},        {&fDoc_Anexa, 10},        {&fDoc_DataStart, 11},      {&fDoc_DataStop, 12},
           {&fDoc_Tva, 15},           {&fDoc_Valtarget, 16},    {&fDoc_LimitaCadou, 17},    {&fDoc_CantCadou, 18},
           {&fDoc_CodCadou, 19},      {&fDoc_CodObiectSec, 20}, {&fDoc_LimitaCadouSec, 21}, {&fDoc_TipPret, 23},
           {&fDoc_TipDiscount, 25},   {&fDoc_TipDiscountT, 26}, {&fDoc_TipDiscountC, 27},   {&fDoc_SumaFixa, 28},
           {&fDoc_TipDiscountT1, 29}, {&fDoc_CodClasa, 30},     {&fDoc_Valoare, 61},        {&fDoc_CodArticol, 62},
           {&fDoc_DenArtCli, 63},     {&fDoc_CodExtCli, 64},    {&fDoc_DenCadou, 65},       {&fDoc_DenObiectSec, 66},
           {&fDoc_DiscTCumulat, 31},  {&fDoc_DiscT, 32},        {&fMaster_Moneda, 18},      {&fMaster_TipArticol, 49},
           {&fMaster_TipTargetV, 51}, {&fMaster_DataStart, 10}, {&fMaster_DataStop, 11}});
    }
    else if (In(t, {19, 20, 21, 22}))
    {
        // the output lines' own layout: their names, the days of term and the rounding have no column there
        L({{&fdoc_TipLinie, fIESIRI1_Tiplinie},
           {&fDoc_CodObiect, fIESIRI1_Codobiect},
           {&fDoc_DenObiect, fIESIRI1_Denobiect},
           {&fDoc_UM, fIESIRI1_Umsec},
           {&fDoc_DenUM, fIESIRI1_Denum},
           {&fDoc_Paritate, fIESIRI1_Paritate},
           {&fDoc_CodCentru, fIESIRI1_Codcentru},
           {&fDoc_CodAuto, fIESIRI1_Codauto},
           {&fDoc_Obs, fIESIRI1_Obs},
           {&fDoc_ProcTVA, fIESIRI1_Proctva},
           {&fDoc_CodTVA, fIESIRI1_Codtva},
           {&fDoc_CodAccize, fIESIRI1_Codaccize},
           {&fDoc_CodTaxa1, fIESIRI1_Codtaxa1},
           {&fDoc_CodTaxa2, fIESIRI1_Codtaxa2},
           {&fDoc_ContServiciu, fIESIRI1_Contserviciu},
           {&fDoc_SimbolContServ, fIESIRI1_Simbolcontserv},
           {&fDoc_GestAct, fIESIRI1_Gestact},
           {&fDoc_Pret, fIESIRI1_Pu},
           {&fDoc_Cant, fIESIRI1_Cant},
           {&fDoc_ProcDisc, fIESIRI1_Procdisc},
           {&fDoc_ProcAdaos, fIESIRI1_Addim},
           {&fDoc_Garantie, fIESIRI1_Garantie},
           {&fDoc_TermenFix, fIESIRI1_Termenlivrare},
           {&fMaster_Moneda, fIESIRI_Moneda}});
        // The exchange rate is mapped for kinds 19 and 20; for 21 and 22 it stays at -1.
        if (t == 19 || t == 20)
            fDoc_Curs = fIESIRI1_Cursfacturaavans;
    }
}
