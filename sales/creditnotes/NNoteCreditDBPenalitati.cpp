// Late-payment penalties of a credit note: the partner's obligations due before the end of the note's period and
// not fully paid, each with its days late and its penalty.
#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/V_SQL.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <vector>

namespace
{
using namespace notecredit;

} // namespace

// Refills the penalties page from the database. One query gathers the partner's obligations with
// what was settled on each, the loop turns them into lines with days and penalty, and the header
// receives the totals of the lines kept. The note's type decides between IESIRI and INTRARI and
// between the two kinds of payments. The header is left in edit for the caller to post.
void TNoteCreditDB::GenerarePenalitati()
{
    TDataSet *h = NoteCredit;
    const bool client = Cod(h, "TIPDOC") == tipnc::Client;
    const String stop = Data(h, "DATASTOP");
    const int64_t part = Cod(h, "CODPART"), nota = Cod(h, "CODNCREDIT");
    const String pana = "To_Date('" + stop + "', 'DD.MM.YYYY')";
    // what was paid on each obligation: payments or collections, and compensations
    const String plati =
        client ? String("  WHERE ((G.TipDoc IN (29, 30, 31) AND t1.TipTranz = 1) OR (t1.TipTranz = 1 AND "
                        "t1.ObiectTranz = 1)) "
                        "        AND COALESCE(T1.Anulat,0) <> 1 AND T.operat = 1 and T1.CODPART = ")
               : String("  WHERE ((G.TipDoc IN (1,3, 4, 5, 9) AND t1.TipTranz = 0) OR (t1.TipTranz = 0 AND "
                        "t1.ObiectTranz = 1)) "
                        "        AND COALESCE(T1.Anulat,0) <> 1 AND t.operat = 1 and T1.CODPART = ");
    // Gives one summed row per settled obligation. The payments are limited to the partner and the
    // compensations are not; the later join with the partner's own obligations drops the foreign
    // ones.
    const String stingatori =
        "stingatori as (SELECT X.CODSTINS, SUM(X.VALOARE) VALOARE FROM (SELECT S.CODSTINSPIF CODSTINS, S.VALOARE FROM "
        "<OWNER>.TREZOR1 t1 INNER JOIN <OWNER>.TREZOR T ON T.CODTREZOR = T1.CODTREZOR INNER JOIN <OWNER>.GENERAL G ON "
        "t1.codtrezor1 = g.coddoc AND G.TipDoc = T.TipDoc INNER JOIN <OWNER>.OBLIGPIF O ON O.CODGENERAL = G.CODGENERAL "
        "INNER JOIN <OWNER>.STINGERE S ON S.CODSTINGATORPIF = O.CODOBLIGPIF " +
        plati + I(part) +
        " UNION ALL SELECT S.CODSTINSPIF, S.VALOARE FROM <OWNER>.COMPENS C INNER JOIN <OWNER>.GENERAL G ON G.CODDOC = "
        "C.CODCOMPENS AND G.TIPDOC = 28 INNER JOIN <OWNER>.OBLIGPIF O ON O.CODGENERAL = G.CODGENERAL INNER JOIN "
        "<OWNER>.STINGERE S ON S.CODSTINGATORPIF = O.CODOBLIGPIF INNER JOIN <OWNER>.OBLIGPIF OS ON OS.CODOBLIGPIF = "
        "S.CODSTINSPIF INNER JOIN <OWNER>.GENERAL GS ON GS.CODGENERAL = OS.CODGENERAL WHERE 1 = 1 and "
        "gs.semnificatie <> 240 and gs.semnificatie <> 500 and gs.semnificatie <> 211 and gs.semnificatie <> 210) X "
        "GROUP BY X.CODSTINS)";
    // Both kinds of notes share one query text, and just the table, its key and the partner column
    // change. Whatever is added to parte must therefore exist in both tables.
    const String doc = client ? "IESIRI" : "INTRARI", cheie = client ? "CODIES" : "CODINTR";
    // On INTRARI the partner may be missing, and CODPART then takes its place.
    const String partener = client ? "I.PARTENER" : "COALESCE(I.PARTENER, I.CODPART)";
    // Builds one half of the obligations: the opening balances, whatever their date, or the
    // ordinary documents dated up to the period's end. The two conditions on initializari exclude
    // each other, so UNION ALL brings no document twice.
    auto parte = [&](bool initial)
    {
        return "SELECT O.CODOBLIGPIF CODOBLIGSTINS, I." + cheie +
               " CODDOC, I.TIPDOC, O.VALOARE VALDOC, O.TERMEN, COALESCE(O.MAJORARI, 0) MAJORARI, O.ICONT, O.CODPART, "
               "O.SEMNIFICATIE, I.AN, I.LUNA, I.SUBUNITATEA, COALESCE(G.MONEDA, 0) MONEDA, G.CURS, G.CODGENERAL, "
               "I.CODLOCATIE, " +
               String(initial ? "'sold initial'||i.nrdoc||'/'||to_char(i.datadoc, 'DD.MM.YYYY')"
                              : "i.prefixdoc||' '||i.nrdoc||'/'||to_char(i.datadoc, 'dd.mm.yyyy')") +
               " DOC FROM <OWNER>." + doc + " I INNER JOIN <OWNER>.GENERAL G ON G.CODDOC = I." + cheie +
               " AND G.TIPDOC = I.TIPDOC AND g.semnificatie = " + (client ? "200" : "400") +
               " INNER JOIN <OWNER>.OBLIGPIF O ON O.CODGENERAL = G.CODGENERAL WHERE (COALESCE(i.anulat, 0) = 0) AND "
               "i.operat = 1 AND I.SUBUNITATEA = " +
               I(Cod(h, "SUBUNITATEA")) + " AND " + partener + " = " + I(part) +
               "  and COALESCE(I.Moneda,0) = " + I(Cod(h, "CODMONEDA")) +
               (initial ? String(" AND (COALESCE(i.initializari, 0) = 1)")
                        : " AND (COALESCE(i.initializari, 0) = 0) AND i.datadoc <= " + pana);
    };
    const String stinsi = "stinsi as (" + parte(true) + " UNION ALL " + parte(false) + ")";
    // one row per obligation: its settlements are summed (a row per settlement would charge the whole penalty
    // again for each of them)
    const String unire =
        "(SELECT stinsi.*, stingatori.CODSTINS CODSTINGATORI, stingatori.VALOARE VALPLATA, stinsi.valdoc - "
        "COALESCE(stingatori.valoare,0) DIFERENTA FROM stinsi LEFT JOIN stingatori ON stingatori.CODSTINS = "
        "stinsi.CODOBLIGSTINS   where COALESCE(stinsi.termen, to_date('30.12.1899','dd.mm.yyyy')) < " +
        pana + " and COALESCE(stingatori.valoare,0) < stinsi.valdoc ) unire ";
    // An amount found in tmp_notecreditt_man is carried over to the new line, and a line without a
    // record there gets the code -1. The exchange rate is the one from TMP_CURS_REGULARIZAT_LUNA,
    // then the document's, and 1 if the result is null or 0, so 100 at a rate of 5 makes 500 in
    // VALLEI. An obligation without a due date counts as due since day zero of TDateTime.
    String sql =
        "with " + stingatori + ", " + stinsi +
        " SELECT CASE WHEN COALESCE(man.CODNCREDIT1, 0) = 0 then -1 ELSE man.CODNCREDIT1 END CODNCREDIT1, " + I(nota) +
        " CODNCREDIT, COALESCE(man.VALOARE, 0) VALOARE, unire.CODOBLIGSTINS, unire.CODDOC, unire.TIPDOC, " +
        String(client ? "0" : "unire.CODSTINGATORI") + " CODOBLIGSTINGATOR, unire.DOC, " +
        SQL_GET("pkg_list_base_utils.decode_iCont",
                "unire.ICONT, unire.CODPART, unire.AN * 12 + unire.LUNA, unire.SEMNIFICATIE") +
        " CONT, " + SQL_GET("PKG_MONEDE.GET_SIMBOL_MONEDA", "unire.MONEDA") +
        " MONEDA, unire.TERMEN, unire.SUBUNITATEA, SED.OBS SEDIU, CASE WHEN COALESCE(GREG.CURS, unire.CURS, "
        "0) = 0 THEN 1 ELSE COALESCE(GREG.CURS, unire.CURS) END CURS, unire.VALDOC, ROUND(unire.VALDOC * CASE "
        "WHEN COALESCE(GREG.CURS, unire.CURS, 0) = 0 THEN 1 ELSE COALESCE(GREG.CURS, unire.CURS) END, 4) "
        "VALLEI, unire.VALPLATA, ' ' DOCPLATA, 0 ZILEPLATA, 0 DISCOUNT, unire.DIFERENTA, unire.MAJORARI FROM " +
        unire +
        " LEFT JOIN <OWNER>.NAGENDA SED ON SED.CODAGENDA = unire.CODLOCATIE LEFT JOIN "
        "<OWNER>.TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = unire.CODGENERAL "
        "  LEFT  JOIN <OWNER>.tmp_notecreditt_man man on unire.CodObligStins = man.codobligstins " +
        String(client ? "" : "and unire.CODSTINGATORI = man.codobligstingator ");
    // With this setting a document that has a non-zero line of TIP 6 on another note is left out.
    // The current note is excepted, otherwise generating it again would lose its own documents.
    if (Constanta("NoteCreditMultiple") == 2)
        sql += "WHERE NOT EXISTS (SELECT NC1.CODNCREDIT FROM <OWNER>.NOTECREDIT1 NC1 WHERE UNIRE.CODDOC = NC1.CODDOC "
               "AND NC1.Valoare <> 0 AND UNIRE.TIPDOC = NC1.TIPDOC AND NC1.TIP = 6 AND NC1.CODNCREDIT <> " +
               I(nota) + ")";
    sql += " ORDER BY unire.TERMEN, unire.CODOBLIGSTINS";
    // The old lines go before the new ones are read, so generating twice does not double them.
    ClearTemp(NoteCreditP);
    auto q = qlvtools::OpenSql(sql);
    const TDateTime sfarsit = h->FieldByName("DATASTOP")->AsDateTime();
    const int64_t artPen = Constanta("ArtPenAcTer");
    double total = 0, totalLei = 0;
    TDataSet *p = NoteCreditP;
    // The flag stays up while the page is filled and the guard below lowers it on any exit,
    // including an exception in one of the queries. It is set to false and not to its earlier
    // value.
    SkipChanges = true;
    struct TRevine
    {
        bool &f;
        ~TRevine() { f = false; }
    } revine{SkipChanges};
    for (; !q->Eof(); q->Next())
    {
        // GetZilePen: the days from the due date to the period's end, less the days already charged, plus one
        const TDateTime termen =
            q->FieldByName("TERMEN")->IsNull() ? TDateTime(0) : q->FieldByName("TERMEN")->AsDateTime();
        const int64_t scurse =
            int64_t(std::llround(std::fabs(std::floor(double(sfarsit)) - std::floor(double(termen)))));
        // Sums the days already charged for this document, held as the quantity of the penalty
        // article on invoices tied to notes. A document without such invoices gives 0 through
        // COALESCE, so the row is there to read.
        auto taxate = qlvtools::OpenSql(
            "select COALESCE(sum(i1.cant), 0) from <OWNER>.iesiri1 i1 inner join <OWNER>.iesiri i on i.codies = "
            "i1.codies inner join <OWNER>.notecredit1 nc1 on nc1.coddoc = i.codies and nc1.tip = 6 inner join "
            "<OWNER>.notecredit nc on nc.codncredit = nc1.codncredit where i1.codobiect = " +
            I(artPen) + "      and i1.codobligstorno = " + I(Cod(q.get(), "CODDOC")));
        // Due on the 10th with the period ending on the 30th makes 20 days, plus one is 21; with
        // 15 already charged, 6 remain.
        const int64_t zile = scurse - int64_t(std::llround(taxate->Fields(0)->AsFloat())) + 1;
        // With no days left the document gets no line and does not enter the totals either.
        if (zile == 0)
            continue;
        p->Append();
        // Columns are copied by name. One that is null or absent in the query is skipped and keeps
        // the new row's initial value, but the page must have each name copied.
        for (const char *c :
             {"CodNCredit1", "CodNCredit", "Valoare", "CodObligStins", "CodDoc", "TipDoc", "CodObligStingator", "Doc",
              "Cont", "Moneda", "Termen", "Sediu", "Curs", "ValDoc", "ValLei", "ValPlata", "DocPlata"})
            if (TField *s = q->FindField(c); s && !s->IsNull())
                p->FieldByName(c)->SetValue(s->Value());
        // Copied apart from the list because the page may lack this column.
        if (TField *f = p->FindField("Subunitatea"))
            f->SetValue(q->FieldByName("SUBUNITATEA")->Value());
        p->FieldByName("ZilePlata")->SetAsLargeInt(zile);
        // MAJORARI is a percentage applied to the unpaid part and not to the whole document: 500
        // unpaid at 2 gives 10.
        p->FieldByName("Discount")->SetAsFloat(Val(q.get(), "DIFERENTA") * Val(q.get(), "MAJORARI") / 100);
        p->Post();
        // The header adds up full document values, not the unpaid parts or the penalties.
        total += Val(q.get(), "VALDOC");
        totalLei += Val(q.get(), "VALLEI");
    }
    // An edit or insert already under way is continued; calling Edit just when needed leaves the
    // user's pending changes to the header in place.
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->FieldByName("TotalP")->SetAsFloat(total);
    h->FieldByName("TotalLeiP")->SetAsFloat(totalLei);
}
