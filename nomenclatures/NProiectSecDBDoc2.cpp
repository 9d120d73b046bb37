// Texts of the views of documents to link to, transport documents, consumption vouchers, inputs with stock,
// disaggregations, weighing tickets, users, border crossing points and customs offices.
#include "nomenclatures/NProiectSecDB.h"

#include "nomenclatures/NProiectSecDBText.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

using namespace proiectsecdb;

namespace
{
// Supplies the SQL of the selection views, one handler per view. A handler generally sets a list
// text, where a filter mark is replaced later, and a second text that fetches one row by key; some
// views pass neither key nor filter. Queries with computed columns are wrapped as a_PG so that
// conditions can use the aliases. Partner, subunit, month and vehicle are pasted in as numbers
// when the handler runs, so a change in them takes effect only after it runs again. The link view
// is the most involved, choosing its tables by document type.
bool In(int64_t t, std::initializer_list<int> l)
{
    for (int x : l)
        if (t == x)
            return true;
    return false;
}

// Brings spellings such as "QlvAdmin." to one form, since the caller compares with ==, which is
// case-sensitive. Other schemas pass unchanged. The trailing dot belongs to the value, as the
// table name is appended directly.
String Schema(const String &s)
{
    return UpperCase(s) == "QLVADMIN." ? String("QLVADMIN.") : s;
}
} // namespace

// Each branch opens a derived table and leaves it unclosed; the common ending closes it. A new
// branch must do the same and yield the columns the outer select names, CodPart included.
void TProiectSecDB::ViewMicDocLinkCustomizeSqlText(TObject *)
{
    const String c = SQL_Cast_AsVarchar();
    const int64_t t = TipDoc();
    const String n = Nr(t);
    // Starts with and, so it can only follow an existing where clause, and it needs NPart joined
    // as P. A partner of 57 gives " and P.CodPart= 57"; zero or less means no restriction. The
    // Transf and Trezor branches don't append it, as they return 0 for CodPart.
    const String filtruPart = CodPart() > 0 ? " and P.CodPart= " + Nr(CodPart()) : String();
    const String outer = "select distinct CodDoc, TipDoc, PrefixDoc, SeriaDoc, NrDoc, DataDoc, Partener, Den_Subunit, "
                         "Obs, CodPart, NrI from (";
    // For branches whose inner select has no NrI: a typed null takes its place, so the view keeps
    // the same columns for each type.
    const String outerFaraNrI = "select distinct CodDoc, TipDoc, PrefixDoc, SeriaDoc, NrDoc, DataDoc, Partener, "
                                "Den_Subunit, Obs, CodPart, null" +
                                c + " NrI from (";
    String text;
    // Order matters further down: the two Comanda branches test the same types, so the one for
    // ReparatiiRac() must come first. It ignores the requested type, reads type 94 for the current
    // vehicle and returns the code of a Comanda1 line as CodDoc. The Trezor branch likewise
    // returns a line code, CodTrezor1, not that of the document.
    if ((t >= 1 && t <= 7) || t == 9)
        text = outer +
               "select I.CodIntr CodDoc, I.TipDoc, I.PrefixDoc, I.SeriaDoc, I.NrDoc, I.DataDoc, COALESCE(P.Den_Part, "
               "PS.Den_Subunit, G.Den_Gest) Partener, S.Den_Subunit, I.Obs, I.Partener CodPart, I.NrI from Intrari I "
               "left join NPart P on P.CodPart = I.Partener left join NSubunit PS on PS.CodSubunit = I.CodSubunit "
               "left join NGest G on G.CodGest = I.CodGestProd left join NSubunit S on S.CodSubunit = I.Subunitatea "
               "where I.NrDoc > 0 and coalesce(I.Initializari,0) = 0 and I.TipDoc = " +
               n + filtruPart;
    else if (In(t, {8, 18, 43, 44, 53, 92, 94}) && ReparatiiRac())
        text = outer +
               "select C1.CodComanda1 CodDoc, C.TipDoc, C.PrefixDoc, C.SeriaDoc, C.NrDoc, C.DataDoc, "
               "COALESCE(P.Den_Part, PS.Den_Subunit, G.Den_Gest) Partener, S.Den_Subunit, C.Obs, C.Partener CodPart, "
               "C.NrI from Comanda C inner join Comanda1 C1 on C1.CodComanda = C.CodComanda inner join Rac_Rez R on "
               "R.CodComanda = C.CodComanda left join NPart P on P.CodPart = C.Partener left join NSubunit PS on "
               "PS.CodSubunit = C.SubunitSursa left join NGest G on G.CodGest = C.CodGest left join NSubunit S on "
               "S.CodSubunit = C.Subunitatea where C.NrDoc > 0 and C.TipDoc = 94 and C.Operat = 1 and "
               "(R.TipRezervare = 5 or (R.TipRezervare in (0,3,7) and exists (select C2.CodRezervare from Comanda2 "
               "C2 where C2.CodRezervare = C.CodComanda))) and C.MIJLTRANSP = " +
               Nr(CodAuto()) + filtruPart;
    else if (In(t, {8, 18, 43, 44, 53, 92, 94}))
        text = outer +
               "select C.CodComanda CodDoc, C.TipDoc, C.PrefixDoc, C.SeriaDoc, C.NrDoc, C.DataDoc, "
               "COALESCE(P.Den_Part, PS.Den_Subunit, G.Den_Gest) Partener, S.Den_Subunit, C.Obs, C.Partener CodPart, "
               "C.NrI from Comanda C left join NPart P on P.CodPart = C.Partener left join NSubunit PS on "
               "PS.CodSubunit = C.SubunitSursa left join NGest G on G.CodGest = C.CodGest left join NSubunit S on "
               "S.CodSubunit = C.Subunitatea where C.NrDoc > 0 and C.TipDoc = " +
               n + filtruPart;
    else if (t == 10 || t == 27)
        text = outer + "select C.CodContract CodDoc, C.TipDoc, '" + String(t == 10 ? "CF" : "CC") + "'" + c +
               " PrefixDoc, C.SeriaDoc, C.NrDoc, C.DataDoc, P.Den_Part Partener, S.Den_Subunit, C.Obs, C.Partener "
               "CodPart, C.NrI from Contract C left join NPart P on P.CodPart = C.Partener left join NSubunit S on "
               "S.CodSubunit = C.Subunitatea where C.NrDoc > 0 and C.TipDoc = " +
               n + filtruPart;
    else if (t == 12 || t == 13)
        text = outerFaraNrI +
               "select T.CodTransf CodDoc, T.TipDoc, T.PrefixDoc, T.SeriaDoc, T.NrDoc, T.DataDoc, G.Den_Gest "
               "Partener, S.Den_Subunit, T.Obs, 0 CodPart from Transf T left join NGest G on G.CodGest = "
               "T.CodGestCmd left join NSubunit S on S.CodSubunit = T.Subunitatea where T.NrDoc > 0 and T.TipDoc = " +
               n;
    else if ((t >= 14 && t <= 16) || (t >= 19 && t <= 21) || In(t, {23, 24, 26}))
        // the number of an output is kept as text
        text = outer +
               "select I.CodIes CodDoc, I.TipDoc, I.PrefixDoc, I.SeriaDoc, I.NrDoc, I.DataDoc, COALESCE(P.Den_Part, "
               "PS.Den_Subunit) Partener, S.Den_Subunit, I.Obs, I.Partener CodPart, I.NrI from Iesiri I left join "
               "NPart P on P.CodPart = I.Partener left join NSubunit PS on PS.CodSubunit = I.CodSubunit left join "
               "NSubunit S on S.CodSubunit = I.Subunitatea where " +
               SQL_NrDoc("I.NrDoc") + " > 0 and coalesce(I.Initializari,0) = 0 and I.TipDoc = " + n + filtruPart;
    else if ((t >= 29 && t <= 31) || t == 33)
        text = outer +
               "select T1.CodTrezor1 CodDoc, T.TipDoc, T1.Doc PrefixDoc, T1.SerieDoc SeriaDoc, T1.NrDoc, "
               "T.DataDoc, ' '" +
               c +
               " Partener, S.Den_Subunit, T1.Obs, 0 CodPart, T1.NrI from Trezor1 T1 inner join Trezor T on "
               "T.CodTrezor = T1.CodTrezor left join NSubunit S on S.CodSubunit = T.Subunitatea where T.TipDoc = " +
               n;
    else if (t == 54)
    {
        // The constants object may be absent, in which case the QLVADMIN schema is used.
        const String schema = Schema(NVLKConst(nullptr) ? NVLKConst(nullptr)->SkemaTaskuri(false) : "QLVADMIN.");
        // Decides two things that must change together: in this schema the NSubunit join is left
        // out, so Den_Subunit has to be a null instead of S.Den_Subunit.
        const bool admin = schema == "QLVADMIN.";
        // The where 1=1 is there so that filtruPart, which begins with and, can be appended even
        // though this branch has no condition of its own.
        text = outerFaraNrI + "select C.CODSETTASK CodDoc, 54 TipDoc, 'TASK'" + c +
               " PrefixDoc, C.SeriaDoc, C.NrDoc, C.DataTask DataDoc, P.Den_Part Partener, " +
               (admin ? "null" + c + " Den_Subunit" : String("S.Den_Subunit")) + ", C.USERNAME Obs, C.CodPart from " +
               schema + "SetTask C left join NPart P on P.CodPart = C.CodPart" +
               (admin ? String() : String(" left join NSubunit S on S.CodSubunit = C.Subunitatea")) + " where 1=1" +
               filtruPart;
    }
    else if (t == 82)
        text = outerFaraNrI +
               "select C.CodOportunitate CodDoc, 82 TipDoc, C.PrefixDoc, C.SeriaDoc, C.NrDoc, "
               "C.DataDoc, P.Den_Part Partener, S.Den_Subunit, ' '" +
               c +
               " Obs, C.CodPartener CodPart from Oportunitati C left join NPart P on P.CodPart = C.CodPartener left "
               "join NSubunit S on S.CodSubunit = C.CodSubunitate where C.NrDoc > 0" +
               filtruPart;
    else if (t == 97)
        text = outerFaraNrI + "select C.CodReclamatie CodDoc, 97 TipDoc, 'RECL'" + c +
               " PrefixDoc, C.SeriaDoc, C.NrDoc, C.DataDoc, P.Den_Part Partener, S.Den_Subunit, ' '" + c +
               " Obs, C.CodPart from Reclamatii C left join NPart P on P.CodPart = C.CodPart left join NSubunit S on "
               "S.CodSubunit = C.CodSubunit where C.NrDoc > 0" +
               filtruPart;
    else
        // One empty row, wrapped like the others so that the key and the filter reach it.
        text = "select * from (select 0 CodDoc, 0 TipDoc, ' '" + c + " PrefixDoc, ' '" + c + " SeriaDoc, ' '" + c +
               " NrDoc, to_date('30.12.1899','dd.mm.yyyy') DataDoc, ' '" + c + " Partener, ' '" + c +
               " Den_Subunit, ' '" + c + " Obs, 0 CodPart, ' '" + c + " NrI, ' '" + c + " Dosar, ' '" + c +
               " Dulap, ' '" + c + " Raft, 0 CodDosar " + SQL_FromDual();
    // Closes the parenthesis left open by the chosen branch, including the last one, which opens
    // its own select.
    text += ") a_PG";
    // Add appends, so without clearing first a second run would stack two queries in one text.
    ViewMicDocLink->SQL()->Clear();
    ViewMicDocLink->SQL()->Add(text);
    // No where precedes the mark, so its replacement has to bring the word itself or be empty.
    ViewMicDocLink->SQL()->Add(" <where_filter> ");
    // Built from the bare query without the filter mark, so a row is found by key whatever filter
    // the list has.
    ViewMicDocLink->SQLFilteredByPK()->SetText(text + " WHERE CODDOC = <pk_code>");
}

void TProiectSecDB::ViewMicDocTranspCustomizeSqlText(TObject *)
{
    // The coalesce matters: a single null in the NOT IN list would make the test fail for every
    // document. Documents already linked are hidden, except those listed in TMP_INTRDOCTRANSP. The
    // plain join to NPART drops documents without a matching partner.
    PutText(ViewMicDocTransp,
            "SELECT I.CODINTR, I.PREFIXDOC, I.NRDOC, I.DATADOC, I.VALDOC, P.DEN_PART FROM INTRARI I, NPART P WHERE "
            "TRANSPORTATOR = " +
                Nr(CodTransportator()) +
                " AND I.OPERAT = 1 and I.PARTENER = P.CODPART AND (I.CODINTR NOT IN (SELECT coalesce(CODINTRLINK, 0) "
                "FROM INTRDOCTRANSP) OR I.CODINTR IN (SELECT CODINTRLINK FROM TMP_INTRDOCTRANSP))",
            "", "");
}

void TProiectSecDB::ViewMicBCCustomizeSqlText(TObject *)
{
    // The coalesce keeps outputs whose Anulat is null. CondSubunitate is appended inside an
    // existing where clause, so its text must be empty or start with its own and.
    PutText(ViewMicBC,
            "select CodIes, NrDoc, DataDoc, PrefixDoc, DENPARTENER, Serie from (select I.CodIes, I.NrDoc, I.DataDoc, "
            "I.PrefixDoc, G.Den_Gest DENPARTENER, DOC.SERIE from IESIRI I left join DOCCARNETE DOC on I.CarnetDoc = "
            "DOC.CodCarnet left join NGEST G on G.CodGest = I.CodGestProd where coalesce(I.Anulat, 0) <> 1 and "
            "i.tipdoc = 24 " +
                CondSubunitate("I.SUBUNITATEA") + ")  a_PG",
            " WHERE CodIes=<pk_code>", " <where_filter>");
}

void TProiectSecDB::ViewMicIntrStocCustomizeSqlText(TObject *)
{
    // What is left of a lot after reservations: 8 in stock with reservations of 3 and 2 gives 3.
    // Without the coalesce, a lot with no reservation would give null. The expression relies on
    // the alias NS.
    const String rest = "NS.REST - coalesce((select sum(r.rest) from rezervats r where r.codnirstoc = "
                        "NS.CODNIRSTOC), 0)";
    // Returns the tail of a join and ends inside a where clause, so only a group by, a union or a
    // closing parenthesis may follow. An empty TMP_GESTDEDICATE leaves no stock to show.
    auto pozitii = [](const String &Legatura)
    {
        return "NIRSTOC NS ON " + Legatura +
               " INNER JOIN NIR N ON N.CODNIR = NS.CODNIR WHERE NS.REST > 0 AND N.GEST IN (SELECT CODGEST FROM "
               "TMP_GESTDEDICATE)";
    };
    // Stock reaches an input either from its own lines or through DVI lines. UNION ALL is
    // essential: two lines with 5 left each must add up to 10, whereas UNION would merge them and
    // give 5.
    const String si = "(SELECT CODINTR, SUM(REST) REST FROM (SELECT i1.codintr CODINTR, " + rest +
                      " REST FROM INTRARI1 i1 INNER JOIN " + pozitii("NS.CODINTR1 = i1.CODINTR1") +
                      " UNION ALL SELECT d.codintr CODINTR, " + rest +
                      " REST FROM DVI1 d1 INNER JOIN DVI d ON d.CODDVI = d1.CODDVI INNER JOIN " +
                      pozitii("NS.CODDVI1 = d1.CODDVI1") + ") X GROUP BY CODINTR) SI";
    // The same sum for transfers, which have a single path. It may reuse the alias SI because it
    // stands in the other half of the union.
    const String sit = "(SELECT t1.codtransf CODTRANSF, SUM(" + rest + ") REST FROM TRANSF1 t1 INNER JOIN " +
                       pozitii("NS.CODTRANSF1 = t1.CODTRANSF1") + " GROUP BY t1.codtransf) SI";
    // The halves are matched by position, not name: CODTRANSF lands in CODINTR, CODGESTCMD in
    // PARTENER and NRAE in NRAVIZ, with zeros where a transfer has no such column. A column added
    // to one half needs a partner at the same place in the other. Only the transfer half is
    // limited to the current subunit. VALDOC is shown less TVADOC, so 119 with 19 gives 100.
    PutText(ViewMicIntrStoc,
            "SELECT * FROM (SELECT I.CODINTR, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, I.NRDOC, "
            "I.DATADOC, I.SERIADOC, I.PARTENER, I.NRAVIZ, I.CARNETDOC, " +
                SQL_ToNumber("to_char(I.DATADOC, 'DD')") +
                " Ziua, round(I.VALDOC - coalesce(I.TVADOC,0), 2) VALDOC, I.TVADOC, I.MAJORARI, I.AN, I.LUNA, I.OBS, "
                "I.SATELIT, I.COMPLEX, coalesce(P.DEN_PART, G.DEN_GEST) DEN_PART, M.SIMBOL MONEDA, SUB.DEN_SUBUNIT "
                "SUBUNITATEDOC FROM INTRARI I INNER JOIN " +
                si +
                " ON SI.CODINTR = I.CODINTR LEFT JOIN NMONEDE M ON M.CODMONEDA = coalesce(I.MONEDA, 0) LEFT JOIN "
                "NPART P ON P.CODPART = I.PARTENER LEFT JOIN NGEST G ON G.CODGEST = I.CODGESTPROD LEFT JOIN NSUBUNIT "
                "SUB ON SUB.CODSUBUNIT = I.SUBUNITATEA WHERE I.TipTranzactie <> 10 and I.Operat = 1 AND I.Anulat = 0 "
                "and SI.Rest > 0 UNION ALL SELECT T.CODTRANSF, T.TIPDOC, T.ANULAT, T.BLOCAT, T.OPERAT, T.PREFIXDOC, "
                "T.NRDOC, T.DATADOC, T.SERIADOC, T.CODGESTCMD, T.NRAE, T.CARNETDOC, " +
                SQL_ToNumber("to_char(T.DATADOC, 'DD')") +
                " Ziua, round(T.VALDOC - coalesce(T.TVADOC,0), 2), T.TVADOC, 0, T.AN, T.LUNA, T.OBS, 0, 0, "
                "G.DEN_GEST, 'Lei' AS MONEDA, SUB.DEN_SUBUNIT FROM TRANSF T INNER JOIN " +
                sit +
                " ON SI.CODTRANSF = T.CODTRANSF LEFT JOIN NGEST G ON G.CODGEST = T.CODGESTCMD LEFT JOIN NSUBUNIT SUB "
                "ON SUB.CODSUBUNIT = T.SUBUNITATEA WHERE T.Operat = 1 AND T.Anulat = 0 and SI.Rest > 0 and "
                "T.Subunitatea = " +
                Nr(Subunitate()) + ") a_PG",
            " WHERE CODINTR=<pk_code>", " <where_filter>");
}

void TProiectSecDB::ViewMicDezasamblariCustomizeSqlText(TObject *)
{
    const String c = SQL_Cast_AsVarchar();
    // Gives the null dates of the placeholder row a date type on PostgreSQL; elsewhere the null
    // stays bare.
    const String d = Quelvar_POSTGRES ? "::date" : "";
    // Joins prefix, series and number into one label, used for both the input (I) and the output
    // (E).
    auto eticheta = [&](const String &A)
    { return "(" + A + ".PREFIXDOC||" + A + ".SERIADOC||" + SQL_NrDoc(A + ".NRDOC") + ")" + c; };
    // The first row is a fixed placeholder with key -1, present even when nothing else matches.
    // REST leaves out what the current input has taken: a value of 100 with 30 used by other
    // inputs and 20 by this one shows 70. Rows whose value is used up by others disappear. Months
    // compare as year * 12 + month, so January 2025 is 24301. Inputs without a partner need an
    // NPART row with code 0 to pass the inner join.
    PutText(ViewMicDezasamblari,
            "SELECT * FROM (SELECT -1 CODLIVR1, -1 CODNIRSTOC, 0 VALOARE, 0 INCHISA, 0 REST, '.?.'" + c +
                " DEN_OBIECT, '.?.'" + c + " DEN_PART, '.?.'" + c + " DOC, null" + d + " DATADOC, '.?.'" + c +
                " DEN_GEST, '.?.'" + c + " DOCBC, null" + d + " DATABC " + SQL_FromDual() +
                " UNION ALL SELECT T.CODLIVR1, T.CODNIRSTOC, T.VALOARE, T.INCHISA, coalesce(T.VALOARE,0) - "
                "coalesce(T1.VALOARE,0) REST, O.DENUMIRE DEN_OBIECT, P.DEN_PART, " +
                eticheta("I") + " DOC, I.DATADOC, G.DEN_GEST, " + eticheta("E") +
                " DOCBC, E.DATADOC DATABC FROM DEZASAMBLARI T LEFT JOIN (SELECT d1.CODLIVR1, SUM(d1.VALOARE) VALOARE "
                "FROM DEZASAMBLARI1 d1 WHERE d1.CODINTRLINK <> 0 and d1.CODINTRLINK <> " +
                Nr(CodIntr()) +
                " GROUP BY d1.CODLIVR1) T1 ON T1.CODLIVR1 = T.CODLIVR1 INNER JOIN LIVR1 L1 ON L1.CODLIVR1 = "
                "T.CODLIVR1 INNER JOIN IESIRI1 E1 ON E1.CODIES1 = L1.CODIES1 INNER JOIN IESIRI E ON E.CODIES = "
                "E1.CODIES LEFT JOIN NGEST G ON G.CODGEST = E.CODGESTPROD INNER JOIN NIRSTOC NS ON NS.CODNIRSTOC = "
                "T.CODNIRSTOC INNER JOIN NIR N ON N.CODNIR = NS.CODNIR INNER JOIN INTRARI I ON I.CODINTR = N.CODINTR "
                "INNER JOIN NPART P ON P.CODPART = coalesce(I.PARTENER, 0) INNER JOIN NARTOBJ O ON O.CODOBIECT = "
                "NS.CODOBIECT WHERE coalesce(T.valoare,0) <> coalesce(T1.Valoare,0) AND I.AN * 12 + I.LUNA <= " +
                Luna() + CondSubunitate("I.SUBUNITATEA") + ") a_PG",
            " WHERE CODLIVR1=<pk_code>", " <where_filter>");
}

void TProiectSecDB::ViewMicPrelBCARCustomizeSqlText(TObject *)
{
    const String c = SQL_Cast_AsVarchar();
    // CodPartener points to a different table depending on TipBCAR: a partner for 0 and 2, a
    // storage place for 1, a subunit for 3 and 4. Other values leave Partener null.
    const String inner =
        "select b.*, CASE WHEN b.TipBCAR IN (0, 2) THEN (SELECT NP.DEN_PART FROM NPART NP WHERE NP.CODPART = "
        "b.CodPartener) WHEN b.TipBCAR = 1 THEN (SELECT NG.DEN_GEST FROM NGEST NG WHERE NG.CODGEST = b.CodPartener) "
        "WHEN b.TipBCAR IN (3, 4) THEN (SELECT NS.DEN_SUBUNIT FROM NSUBUNIT NS WHERE NS.CODSUBUNIT = b.CodPartener) "
        "END Partener, (" +
        SQL_NrDoc("b.NrDoc") + "||' / '||to_char(b.DataDoc, 'DD.MM.YYYY'))" + c + " NrDocDataDoc from BCAR b";
    // The value is compared with CodSubunitate; zero lifts the restriction and leaves the text
    // empty.
    const String sub = DoarGestiunea() != 0 ? " where b.CodSubunitate = " + Nr(DoarGestiunea()) : String();
    ViewMicPrelBCAR->SQL()->Clear();
    // The filter stands outside the derived table, so it can also use the computed Partener and
    // NrDocDataDoc.
    ViewMicPrelBCAR->SQL()->Add("select * from (" + inner + sub + ")  a_PG <where_filter>");
    // Here the key is tested inside the derived table, so the joining word depends on sub. With 4
    // it reads where b.CodSubunitate = 4 and b.CodBCAR = <pk_code>; without a subunit the key
    // opens the where clause itself.
    ViewMicPrelBCAR->SQLFilteredByPK()->SetText("select * from (" + inner + sub +
                                                (sub.isEmpty() ? " where " : " and ") + "b.CodBCAR = <pk_code>)  a_PG");
}

void TProiectSecDB::ViewMicUsersCustomizeSqlText(TObject *)
{
    // Read from a fixed schema, with no key condition or filter mark.
    PutText(ViewMicUsers, "SELECT CODUTILIZATOR, USERNAME FROM QlvAdmin.UTILIZATOR", "", "");
}

void TProiectSecDB::ViewPTFCustomizeSqlText(TObject *)
{
    ViewPTF->SQL()->Clear();
    // Only plain table columns are selected, so the filter can follow the table directly without a
    // derived table.
    ViewPTF->SQL()->Add("select * from QLVADMIN.NPTF ");
    ViewPTF->SQL()->Add("<where_filter> ");
    ViewPTF->SQLFilteredByPK()->SetText("select * from QLVADMIN.NPTF where codnptf = <pk_code>");
}

void TProiectSecDB::ViewBVCustomizeSqlText(TObject *)
{
    ViewBV->SQL()->Clear();
    ViewBV->SQL()->Add("select * from QLVADMIN.NBV ");
    ViewBV->SQL()->Add("<where_filter> ");
    // The key column is codnbv, so the key text is written out separately instead of being derived
    // from the list text.
    ViewBV->SQLFilteredByPK()->SetText("select * from QLVADMIN.NBV where codnbv = <pk_code>");
}
