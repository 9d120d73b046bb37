// Row sources of the contract views, written every time the framework asks, so that they follow the working month,
// the session's subunit, the firm constants and the lookup parameters the caller left in the module, in either
// dialect.
#include "sales/contracts/NContractDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"

#include "platform/rtl/SysUtils.h"

namespace
{
String I(int64_t v)
{
    return IntToStr(v);
}

// Writes a date as a TO_DATE call with an explicit mask, such as TO_DATE('05.03.2024',
// 'DD.MM.YYYY'), so the query does not depend on the session's date format. The time of day is
// dropped.
String Data(TDateTime d)
{
    return "TO_DATE('" + FormatDateTime("dd.mm.yyyy", d) + "', 'DD.MM.YYYY')";
}

// Finishes a view once its SELECT is complete. The order matters: the text for a single contract
// is copied first, and only then is the filter placeholder added to the main text. Done the other
// way round, the placeholder would stand in front of the WHERE of the copy.
void CuCheie(TQlvDBDataViewInfo *V)
{
    V->SQLFilteredByPK()->SetText(V->SQL()->Text() + " WHERE CODCONTRACT = <pk_code>");
    V->SQL()->Add(" <where_filter>");
}
} // namespace

// Builds the row source of the narrow view or of one of the wide ones, depending on which object V
// is. The wide views take the document type from aTag, while ViewMic takes it from the TipDoc
// lookup parameter together with CodPart.
void TContractDB::Make_Sql_Views(int32_t aTag, TQlvDBDataViewInfo *V)
{
    const String vc = SQL_Cast_AsVarchar();
    int32_t an = 0, luna = 0;
    LunaLucru(an, luna);
    // The working month as year times 12 plus month, the same scale the SQL below computes from
    // the contract's dates.
    const String w = I(int64_t(an) * 12 + luna);
    // Keeps contracts that are running, start later, or ended in the month before the working one,
    // which is the rule ContractValidatePost applies on save. A contract that ended in December
    // 2023 (24288) is still listed in January 2024 (24289) and gone in February. AllContr set to 1
    // removes the condition.
    const String filtruLuna =
        Constanta("AllContr") == 1
            ? String()
            : " AND ((" + w +
                  " BETWEEN EXTRACT( YEAR FROM DATASTART )*12 + EXTRACT( MONTH FROM DATASTART ) AND EXTRACT( YEAR "
                  "FROM DATASTOP  )*12 + EXTRACT( MONTH FROM DATASTOP) + 1) OR (" +
                  w + " < EXTRACT( YEAR FROM DATASTART )*12 + EXTRACT( MONTH FROM DATASTART )))";
    const int64_t sub = SubunitateSesiune();
    // Below 2 the session is not tied to one subunit, and the list in TMP_SUBUNITDEDICATE decides.
    // Otherwise the rows of that subunit are shown, plus the contracts with ACTIV 3, which are
    // valid in all subunits.
    const String filtruSub = sub < 2 ? String(" AND C.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)")
                                     : " AND (C.Activ = 3 or C.SUBUNITATEA = " + I(sub) + ")";
    // Applies only when the constant is on and the callback is set and answers true. Partners
    // without a class remain visible even then.
    const String filtruClase =
        Constanta("AccesClasePartDedic") == 1 && AreClaseDedicate && AreClaseDedicate()
            ? String(" AND (COALESCE(P.CODCLASA,0) = 0 or P.CODCLASA IN (SELECT CODCLASEP FROM "
                     "<OWNER>.TMP_CLASEPDEDICATE)) ")
            : String();
    TStrings *s = V->SQL();
    s->Clear();
    if (V == ViewMic)
    {
        s->Add("SELECT ");
        s->Add("  CODCONTRACT, TIPDOC, ANULAT, BLOCAT, OPERAT, ACTIV, NRDOC, DATADOC, DATASTART, DATASTOP, PARTENER,");
        s->Add("  CODLOCATIE, CODFISCAL, CODPERSC, AN, LUNA, OBS, MONEDA, SUBUNITATEA, USERID, DATACREARE, NRI, "
               "TipTargetV,");
        // The caller's extra columns enter in three places: SuplimCols in the inner select,
        // SuplimJoins among its joins and SuplimColsAlias here. A column added inside but not
        // named here would not reach the view.
        s->Add("  Den_Part, EXPLICATII, Den_Moneda, Den_Localit, SubunitateDoc, PersC" + V->SuplimColsAlias);
        // The joins sit in a subselect so that the conditions added at the end, by key or by
        // filter, can use plain column names with no table prefix.
        s->Add(" FROM ( ");
        s->Add(" SELECT ");
        s->Add("  C.CODCONTRACT, C.TIPDOC, C.ANULAT, C.BLOCAT, C.OPERAT, C.ACTIV, C.NRDOC, C.DATADOC, C.DATASTART, "
               "C.DATASTOP, C.PARTENER,");
        s->Add("  C.CODLOCATIE, C.CODFISCAL, C.CODPERSC, C.AN, C.LUNA, C.OBS, C.MONEDA, C.SUBUNITATEA, C.USERID, "
               "C.DATACREARE, C.NRI, COALESCE(C.TipTargetV,0) TipTargetV,");
        s->Add("  P.Den_Part, C.EXPLICATII, M.Den_Moneda, L.Den_Localit, S.DEN_SUBUNIT SUBUNITATEDOC, (PC.NUME||' '||"
               "PC.PRENUME)" +
               vc + " PersC" + V->SuplimCols);
        s->Add(" FROM ");
        s->Add("  <owner>.CONTRACT C ");
        s->Add("  left join <owner>.NPART P on P.CodPart = COALESCE(C.Partener,0)");
        s->Add("  left join <owner>.NAGENDA A on A.CodAgenda = COALESCE(C.CodLocatie,0)");
        s->Add("  left join <owner>.NLOCALIT L on L.CodLocalit = A.CodLocalit");
        s->Add("  left join <owner>.NMONEDE M on M.CodMoneda = COALESCE(C.Moneda,0)");
        s->Add("  left join <owner>.NPERSCONTACT PC on PC.CODPERSC = C.CODPERSC");
        s->Add("  left join <owner>.NSUBUNIT S on S.CODSUBUNIT = C.SUBUNITATEA" + V->SuplimJoins);
        // The partner condition is on the joined NPART table, so contracts without a matching
        // partner row drop out despite the left join.
        s->Add(" WHERE C.TipDoc = " + I(TipDoc) + " AND P.CODPART = " + I(CodPart) + filtruLuna + filtruSub +
               ") a_PG ");
        CuCheie(V);
        return;
    }
    V->AreColoaneSuplimentare = true;
    // Every wide view gets the month and subunit filters. ViewMareCLA adds only the partner
    // classes, while ViewMareCCF and ViewMareArenda also fix the contract type, to 1 and 3.
    String filtru = filtruLuna + filtruSub;
    const bool arenda = V == ViewMareArenda;
    if (V == ViewMareCLA)
        filtru += filtruClase;
    else if (V == ViewMareCCF)
        filtru += " AND C.TipContract = 1 " + filtruClase;
    else if (arenda)
        filtru += " AND C.TipContract = 3 " + filtruClase;
    s->Add("SELECT ");
    s->Add("  CODCONTRACT, TIPDOC, ANULAT, BLOCAT, OPERAT, ACTIV, NRDOC, DATADOC, DATASTART, DATASTOP, "
           "PARTENER,AGENT,SEMNAT, ");
    s->Add("  CODLOCATIE, CODFISCAL, CF, TIPPART, CODPERSC, AN, LUNA, OBS, MONEDA, SUBUNITATEA, USERID, DATACREARE, "
           "NRI, SEDIU,");
    s->Add("  OBS_CONTRACT, ValSimplu, ValOptim, Den_Part, EXPLICATII, Den_Moneda, TIP, Den_Localit, SubunitateDoc, "
           "PersC" +
           String(arenda ? ",Impozit, CASS" : "") + V->SuplimColsAlias);
    s->Add(" FROM ( ");
    s->Add(" SELECT ");
    s->Add("  C.CODCONTRACT, C.TIPDOC, C.ANULAT, C.BLOCAT, C.OPERAT,");
    // Here ACTIV becomes a text that hides the numeric column from the outer select. A filter
    // added outside must compare with these words, whereas the subunit filter inside still uses
    // the number.
    s->Add("  case when C.ACTIV = 1 then 'Activ' when C.ACTIV = 2 then 'Activ doar pe comenzi' when C.ACTIV = 3 then "
           "'Activ pe toate subunitatile' else 'Inactiv' end" +
           vc + " ACTIV,");
    s->Add("  C.NRDOC, C.DATADOC, C.DATASTART, C.DATASTOP, C.PARTENER, (AG.NUME ||' '||AG.PRENUME)" + vc + " AGENT,");
    s->Add("  C.CODLOCATIE, C.CODFISCAL, C.CODPERSC, C.AN, C.LUNA, C.OBS, C.MONEDA, C.SUBUNITATEA, C.USERID, "
           "C.DATACREARE, C.NRI, A.OBS SEDIU, C.SEMNAT, CF.CODFISCAL CF,");
    // The kind is deduced from the links between contracts. One that others point to through
    // codgeneric is CADRU, and that test comes first, so it wins even if the contract itself
    // points to another.
    s->Add("  case when exists (select 1 from <owner>.CONTRACT G where G.codgeneric = C.codcontract) then 'CADRU' "
           "when COALESCE(C.codgeneric,0) > 0 then 'SUBCONTRACT' else 'NORMAL' end" +
           vc + " TIP,");
    s->Add("  case when COALESCE(P.persoanafizica,0) = 1 then 'Persoana fizica' when COALESCE(P.persoanafizica,0) = 2 "
           "then 'Distribuitor' when COALESCE(P.persoanafizica,0) = 3 then 'Persoana afiliata' else 'Persoana "
           "juridica' end" +
           vc + " tippart,");
    s->Add("  C.OBS OBS_CONTRACT,");
    // The totals are subselects and not joins, so a contract with several rows still appears once.
    // Rows of 3 pieces at 10 and 4 pieces at 5 give 50; a contract without rows gives null.
    s->Add("  (select sum(c1.pret*c1.cant) from <owner>.contract1 c1 where c1.codcontract = c.codcontract) ValSimplu,");
    s->Add("  (select sum(c1.pret*c1.cantoptim) from <owner>.contract1 c1 where c1.codcontract = c.codcontract) "
           "ValOptim,");
    s->Add("  P.Den_Part, C.EXPLICATII, M.Den_Moneda, L.Den_Localit, S.DEN_SUBUNIT SUBUNITATEDOC, (PC.NUME||' '||"
           "PC.PRENUME)" +
           vc + " PersC" + String(arenda ? ",T1.Den_Taxa Impozit, T2.Den_Taxa CASS" : "") + V->SuplimCols);
    s->Add(" FROM ");
    s->Add("  <owner>.CONTRACT C ");
    s->Add("  left join <owner>.NPART P on P.CodPart = COALESCE(C.Partener,0)");
    s->Add("  left join <owner>.NAGENDA A on A.CodAgenda = COALESCE(C.CodLocatie,0)");
    s->Add("  left join <owner>.NLOCALIT L on L.CodLocalit = A.CodLocalit");
    s->Add("  left join <owner>.NMONEDE M on M.CodMoneda = COALESCE(C.Moneda,0)");
    s->Add("  left join <owner>.NPERSCONTACT PC on PC.CODPERSC = C.CODPERSC");
    s->Add("  left join <owner>.NSUBUNIT S on S.CODSUBUNIT = C.SUBUNITATEA");
    s->Add("  left join <owner>.NPERS AG on AG.CodPers = C.AGENT");
    s->Add("  left join <owner>.NPARTCODFISC CF on C.CODFISCAL = CF.COD_CODFISCAL");
    // These joins supply the T1 and T2 names used by the two tax columns above. The inner columns,
    // the outer columns and the joins all hang on the same flag and must change together.
    if (arenda)
    {
        s->Add("  left join <owner>.NTaxe T1 on T1.CodTaxa = C.Stopaj");
        s->Add("  left join <owner>.NTaxe T2 on T2.CodTaxa = C.CASS");
    }
    if (!V->SuplimJoins.isEmpty())
        s->Add(V->SuplimJoins);
    s->Add(" WHERE C.TipDoc = " + I(aTag) + filtru + ") a_PG ");
    CuCheie(V);
}

// Lists the contracts of one partner that are not attached to another contract, which the
// CODGENERIC condition ensures. Unlike ViewMic it has no month filter and ignores the caller's
// supplementary columns, so contracts that ended long ago still appear. TipDoc and CodPart must be
// set beforehand.
void TContractDB::ViewMicCadruCustomizeSqlText(TQlvDBDataViewInfo *V)
{
    const String vc = SQL_Cast_AsVarchar();
    const int64_t sub = SubunitateSesiune();
    const String filtruSub = sub < 2 ? String(" AND C.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)")
                                     : " AND (C.Activ = 3 or C.SUBUNITATEA = " + I(sub) + ")";
    TStrings *s = V->SQL();
    s->Clear();
    s->Add("SELECT ");
    s->Add("  CODCONTRACT, TIPDOC, ANULAT, BLOCAT, OPERAT, ACTIV, NRDOC, DATADOC, DATASTART, DATASTOP, PARTENER,");
    s->Add("  CODLOCATIE, CODFISCAL, CODPERSC, AN, LUNA, OBS, MONEDA, SUBUNITATEA, USERID, DATACREARE, NRI, "
           "TipTargetV,");
    s->Add("  Den_Part, EXPLICATII, Den_Moneda, Den_Localit, SubunitateDoc, PersC");
    s->Add(" FROM ( ");
    s->Add(" SELECT ");
    s->Add("  C.CODCONTRACT, C.TIPDOC, C.ANULAT, C.BLOCAT, C.OPERAT, C.ACTIV, C.NRDOC, C.DATADOC, C.DATASTART, "
           "C.DATASTOP, C.PARTENER,");
    s->Add("  C.CODLOCATIE, C.CODFISCAL, C.CODPERSC, C.AN, C.LUNA, C.OBS, C.MONEDA, C.SUBUNITATEA, C.USERID, "
           "C.DATACREARE, C.NRI, COALESCE(C.TipTargetV,0) TipTargetV,");
    s->Add("  P.Den_Part, C.EXPLICATII, M.Den_Moneda, L.Den_Localit, S.DEN_SUBUNIT SUBUNITATEDOC, (PC.NUME||' '||"
           "PC.PRENUME)" +
           vc + " PersC");
    s->Add(" FROM ");
    s->Add("  <owner>.CONTRACT C ");
    s->Add("  left join <owner>.NPART P on P.CodPart = COALESCE(C.Partener,0)");
    s->Add("  left join <owner>.NAGENDA A on A.CodAgenda = COALESCE(C.CodLocatie,0)");
    s->Add("  left join <owner>.NLOCALIT L on L.CodLocalit = A.CodLocalit");
    s->Add("  left join <owner>.NMONEDE M on M.CodMoneda = COALESCE(C.Moneda,0)");
    s->Add("  left join <owner>.NPERSCONTACT PC on PC.CODPERSC = C.CODPERSC");
    s->Add("  left join <owner>.NSUBUNIT S on S.CODSUBUNIT = C.SUBUNITATEA");
    s->Add("  WHERE C.TipDoc = " + I(TipDoc) + " AND P.CODPART = " + I(CodPart) + filtruSub +
           " AND COALESCE(C.CODGENERIC,0) = 0) a_PG ");
    CuCheie(V);
}

void TContractDB::ViewMicImportCustomizeSqlText(TQlvDBDataViewInfo *V)
{
    const int64_t sub = SubunitateSesiune();
    TStrings *s = V->SQL();
    s->Clear();
    s->Add("SELECT CODCONTRACT, DEN_MONEDA, NRDOC, DATASTART, DATASTOP, NRI, OBS, DEN_PART");
    s->Add("FROM (");
    s->Add("  SELECT C.CODCONTRACT, M.DEN_MONEDA, C.NRDOC, C.DATASTART, C.DATASTOP, C.NRI, C.OBS, P.DEN_PART");
    s->Add("  FROM <owner>.CONTRACT C");
    s->Add("  LEFT JOIN <owner>.NPART P ON P.CODPART = C.PARTENER");
    s->Add("  LEFT JOIN <owner>.NMONEDE M ON M.CODMONEDA = COALESCE(C.MONEDA,0)");
    s->Add("  WHERE C.TIPDOC = " + I(TipDoc));
    s->Add("    AND COALESCE(C.TIPARTICOL,0) = " + I(TipArticol));
    // A negative CodPart means all partners. Zero is a real condition: it finds the contracts with
    // no partner, because null is read as 0.
    if (CodPart >= 0)
        s->Add("    AND COALESCE(C.PARTENER,0) = " + I(CodPart));
    s->Add(sub < 2 ? String(" AND C.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)")
                   : " AND (C.Activ = 3 or C.SUBUNITATEA = " + I(sub) + ")");
    s->Add(") a_PG");
    // The same order as in CuCheie: the key version is copied before the filter placeholder is
    // added.
    V->SQLFilteredByPK()->SetText(s->Text() + " WHERE CODCONTRACT = <pk_code> ");
    s->Add("<where_filter>");
    if (Quelvar_POSTGRES)
        V->InfoDecodeTable = "NPART";
}

// Finds the contract prices of one article from one partner on the day DataRef, for documents of
// type 10. CodPart, CodObiect and DataRef have to be set before the framework asks for the text.
void TContractDB::ViewPreturiContrFCustomizeSqlText(TQlvDBDataViewInfo *V)
{
    const int64_t sub = SubunitateSesiune();
    const String data = Data(DataRef);
    TStrings *s = V->SQL();
    s->Clear();
    s->Add("SELECT C1.CodContract, C1.Pret, C.NrDoc, C.DataStart, C.DataStop, C.NRI");
    s->Add("FROM <owner>.CONTRACT1 C1");
    s->Add("INNER JOIN <owner>.CONTRACT C ON C.CodContract = C1.CodContract");
    s->Add("WHERE C.TipDoc = 10");
    s->Add(" AND C.Partener = " + I(CodPart));
    s->Add("  AND C1.CodObiect = " + I(CodObiect));
    // Each end of the period is taken from the row if filled in, otherwise from the contract, and
    // both ends are included. For a contract over the whole year and a row starting on 1 June with
    // no stop, 15 May finds nothing and 15 August finds the price.
    s->Add("  AND COALESCE(C1.DataStart, C.DataStart) <= " + data);
    s->Add("  AND COALESCE(C1.DataStop, C.DataStop) >= " + data);
    s->Add(sub < 2 ? String(" AND C.Subunitatea IN (SELECT CodSubunit FROM <OWNER>.TMP_SUBUNITDEDICATE)")
                   : " AND (C.Activ = 3 or C.SUBUNITATEA = " + I(sub) + ")");
    // This text contains neither the filter nor the key placeholder, so the view is marked as not
    // filtered.
    V->SQLFiltered = false;
}

// Lists the rows valid on DataRef for a partner and an article, in contracts of one type or of all
// types. The subunit counts only when ForBCAR is set: then contracts with ACTIV 3 pass everywhere,
// those with ACTIV 1 only in the session's own subunit, and those with ACTIV 2 are left out.
void TContractDB::ViewContr1CustomizeSqlText(TQlvDBDataViewInfo *V)
{
    const String data = Data(DataRef);
    const String extra =
        ForBCAR ? " AND (C.ACTIV = 3 OR (C.ACTIV = 1 AND C.SUBUNITATEA = " + I(SubunitateSesiune()) + "))" : String();
    TStrings *s = V->SQL();
    s->Clear();
    s->Add("SELECT C1.CodContract1, C1.Pret, C.NRDOC NRCONTRACT,");
    // Joins contract and row into one reference: series AB, number 12, row 3 and annex A1 give
    // CAB12.3-A1.
    s->Add("  'C'||C.SERIADOC||C.NRDOC||'.'|| C1.Indexlocal||'-'||C1.Anexa NrDoc,");
    s->Add("  COALESCE(C1.DataStart, C.DataStart) DataStart, COALESCE(C1.DataStop, C.DataStop) DataStop, C.NRI, "
           "S.Den_Subunit, C.CodContract, C.TipDoc, C.Obs, C.Explicatii,");
    // Only type 27 is labelled Client; any other document type comes out as Furnizor, which
    // matters when TipContract is not set.
    s->Add("  case when c.tipdoc = 27 then 'Client' else 'Furnizor' end Tip, P.DEN_PART");
    s->Add("FROM <owner>.CONTRACT1 C1");
    s->Add("INNER JOIN <owner>.CONTRACT C ON C.CodContract = C1.CodContract");
    s->Add("LEFT JOIN <owner>.NSUBUNIT S ON S.CodSubunit = C.Subunitatea");
    s->Add("LEFT JOIN <owner>.NPART P ON P.CodPart = C.Partener");
    // The constant condition lets every later one start with AND, whether or not the type
    // condition is added.
    s->Add("WHERE 1 = 1");
    if (TipContract > 0)
        s->Add(" AND  C.TipDoc = " + I(TipContract));
    s->Add(" AND COALESCE(C.Partener,0) = " + I(CodPart));
    s->Add("  AND C1.CodObiect = " + I(CodObiect));
    s->Add("  AND COALESCE(C1.DataStart, C.DataStart) <= " + data);
    s->Add("  AND COALESCE(C1.DataStop, C.DataStop) >= " + data);
    // Only contracts that are operated, not cancelled and active in some form can supply a row; a
    // null ACTIV counts as inactive.
    s->Add("  AND COALESCE(C.ANULAT,0) = 0 AND C.OPERAT = 1 AND COALESCE(C.ACTIV,0) > 0 " + extra);
    V->SQLFiltered = false;
    if (Quelvar_POSTGRES)
        V->InfoDecodeTable = "NSUBUNIT";
}
