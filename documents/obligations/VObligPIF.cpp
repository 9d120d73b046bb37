// The open-obligation texts of the obligations picker, supplier side: invoices, advances, payments in progress,
// guarantees, red invoices, transfers, credit tranches and accounting-note offsets.
#include "documents/obligations/VObligPIF.h"

#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "nomenclatures/DBNBankCont.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"

namespace
{
// Name order matters here: the UNION ALL branches match by position, so Coloane must write its
// columns in this same order. V_AVANS_CLIENT also cuts this text after its 33rd comma, counting on
// CodAnalizaNod, Ordonantare and Plata_MT being the last three names.
const char *const Coloane36 =
    "CODOBLIGPIF, DOC, NRDOC, DATADOC, VALOARE, REST, TERMEN, PRELUAT, RAMAS, CODSTINGATOR, SEMNIFCODSTINS, "
    "SIMBOLCONT, ICONT, CODMONEDA, SIMBOLMONEDA, CURS, TVA, CODLOCATIE, SEDIU, SUBUNITATEA, DEN_SUBUNIT, "
    "PROCTVAAVANS, TIPDOC, CODDOC, COEFPROVIZION, NUMEAGENT, OBS, ROSU, CODCENTRU, DENCENTRU, SERIADOC, "
    "CURSISTORIC, OBIECTTRANZSTINS, CodAnalizaNod, Ordonantare, Plata_MT";

// Tests the obligation code of the row aliased O, so a select using it must give OBLIGPIF, or what
// stands in for it, that alias.
const char *const Manevra = "O.CODOBLIGPIF IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA)";
// the stored rest less the VAT included, the pending payment lines and the undeposited drawer
const char *const RestBrut =
    "O.REST - COALESCE(O.DINCARETVA, 0) - COALESCE(PLATI.Valoare,0) - COALESCE(SERTAR.Valoare,0)";
// The VAT counterpart of RestBrut. The drawer does not enter it, so undeposited cheques leave the
// open VAT unchanged.
const char *const RestTVABrut = "COALESCE(O.RESTTVA, 0) - COALESCE(PLATI.DinCareTVA,0)";
// VAT counterpart of RestCaz: a row joined to a line with TipDoc 1 offers that line's VAT, other
// rows the open VAT less the pending VAT. It reads the alias Plati, so the select must include
// JoinPlatiSertar.
const char *const CazTVA = "Case when COALESCE(Plati.TipDoc,0) = 1 then COALESCE(PLATI.DinCareTVA,0) else "
                           "COALESCE(O.RESTTVA, 0) - COALESCE(PLATI.DinCareTVA,0)  end";
// O.VALOARE includes the VAT in DINCARETVA. With a value of 1190 and VAT of 190 this gives 1000; a
// missing VAT counts as 0.
const char *const ValoareFaraTVA = "O.VALOARE - COALESCE(O.DINCARETVA, 0)";

// A text constant typed alike in both dialects.
String Txt(const String &s)
{
    // The text goes between the quotes as it is, so callers pass literals without an apostrophe.
    return "'" + s + "'" + SQL_Cast_AsVarchar();
}

// A row joined to a payment-authorisation line offers that line's amount.
String CazAutorizare(const String &Autorizat, const String &Altfel)
{
    // An obligation without a pending payment gets NULL from the outer join; COALESCE turns it
    // into 0 and the row takes the Altfel branch.
    return "Case when COALESCE(Plati.TipDoc,0) = 1 then " + Autorizat + " else " + Altfel + " end";
}

// The rest offered to the user, not the one tested: the builders filter on RestBrut or RestTVABrut
// and show this text.
String RestCaz()
{
    return CazAutorizare("COALESCE(PLATI.Valoare,0)", RestBrut);
}

// Listed when the rest is above 0, or 0 and already settled by the edited document.
String Pozitiv(const String &R)
{
    // R is a chain of subtractions and is written twice, so each copy gets its own parentheses.
    // With rest 100 and pending 100, R is 0 and the row stays only if its code is in TMP_MANEVRA;
    // a negative R is dropped.
    return "((" + R + ") > 0 OR ((" + R + ") = 0 AND " + Manevra + "))";
}

// Like Pozitiv, but a negative rest is listed too, which the lists of reversed or signed amounts
// need.
String Nenul(const String &R)
{
    return "((" + R + ") <> 0 OR ((" + R + ") = 0 AND " + Manevra + "))";
}

// Selects the same rows as Nenul, since ABS(R) is above 0 exactly when R is not 0. It goes with
// the builders that show the rest in absolute value.
String AbsPozitiv(const String &R)
{
    return "(ABS(" + R + ") > 0 OR ((" + R + ") = 0 AND " + Manevra + "))";
}

// The working year and month come from the filter's connection, or from the main one when the
// filter has none.
TAnLuna Lucru(const TObligPIFFiltru &P)
{
    return fg_AnLuna_Lucru(P.Conn ? P.Conn : Qlv32_MainSQLConnection);
}

// Puts year and month on one running scale: year 2000, month 3 gives 24003. December 1999 is 24000
// and January 2000 is 24001, so a plain <= works across the end of a year. The year is widened to
// 64 bits before the multiplication.
String NrLuna(const TObligPIFFiltru &P)
{
    const TAnLuna l = Lucru(P);
    return IntToStr(int64_t(l.An) * 12 + l.Luna);
}

// Besides the month limit, this drops rows whose document was not found: the outer join leaves AN
// and LUNA NULL, the comparison is then unknown, and the obligation falls out.
String LunaMax(const String &Alias, const TObligPIFFiltru &P)
{
    return Alias + ".AN * 12 + " + Alias + ".LUNA <= " + NrLuna(P);
}

// A document without a date passes. A missing document would pass as well, so this condition is
// paired with LunaMax in the selects that use it.
String DataMax(const String &Alias, const TObligPIFFiltru &P)
{
    return "(" + Alias + ".DATADOC IS NULL OR " + Alias + ".DATADOC <= " + DataReferinta(P) + ")";
}

// A negative currency code means no currency filter; 0 is a real code and does filter. The text
// starts with AND, so it can only follow a complete condition.
String Moneda(const TObligPIFFiltru &P)
{
    return P.FCodMoneda >= 0 ? " AND G.MONEDA = " + IntToStr(P.FCodMoneda) : String();
}

// Closes a WHERE clause: it brings its own leading AND and leaves nothing open after it, so the
// text placed before it must not end in AND.
String PartMoneda(const TObligPIFFiltru &P)
{
    return " AND O.CODPART = " + IntToStr(P.FCodPart) + Moneda(P);
}

// The account of a partner's obligation from its meaning, account index and the partner's characteristics.
String SimbolContPart(const TObligPIFFiltru &P, const String &CodPart)
{
    // CodPart goes into the function call as SQL text, so it may be a number or a column.
    // V_OBLIG_FURN_DE_PLATA passes O.CODPART because its rows can belong to several partners.
    const TAnLuna l = Lucru(P);
    return SQL_GetSimbolContFromOblig("O.SEMNIFICATIE, O.ICONT",
                                      CodPart + "," + IntToStr(l.An) + "," + IntToStr(l.Luna));
}

String SimbolContPart(const TObligPIFFiltru &P)
{
    return SimbolContPart(P, IntToStr(P.FCodPart));
}

// Treasury lines: the account held in the firm constant whose code is the account index.
String SimbolContTrezor(const TObligPIFFiltru &P)
{
    const TAnLuna l = Lucru(P);
    return SQL_GETSIMBOLCONT(SQL_GETVALCONSTBYCODE("O.ICONT," + IntToStr(l.An) + "," + IntToStr(l.Luna)) +
                             SQL_TypeCast("numeric"));
}

// The rate in TMP_CURS_REGULARIZAT_LUNA goes before the document's own, and a rate of 0 becomes 1.
// With no row in GREG and G.CURS = 0 the result is 1; with both missing it stays NULL. It needs
// the aliases GREG and G.
String CursRegularizat()
{
    return "(Case when COALESCE(GREG.CURS, G.CURS) = 0 then 1 else COALESCE(GREG.CURS, G.CURS) end )";
}

// Cheques and bills issued but not yet handed in to the bank, per obligation.
String Sertar()
{
    // Grouping leaves one row per obligation, so joining it does not multiply the rows. Once DEPUS
    // is set on the drawer document its lines leave this sum.
    return "(SELECT S1.CODOBLIGPIF, SUM(COALESCE(S1.VALOARE, 0)) AS VALOARE FROM <OWNER>.NSERTAR1 S1, "
           "<OWNER>.NSERTAR S WHERE S.CODSERTAR = S1.CODSERTAR AND COALESCE(S.DEPUS, 0) = 0 "
           "GROUP BY S1.CODOBLIGPIF) Sertar";
}

// Supplies the aliases O, G, CEN and GREG. It has to come before the document joins, which look up
// their document through G.CODDOC.
String JoinComun()
{
    return " FROM <OWNER>.OBLIGPIF O\n"
           " LEFT OUTER JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL\n"
           " LEFT OUTER JOIN <OWNER>.CENTRECOST CEN ON CEN.CODCENTRU = O.CODCENTRU\n"
           " LEFT OUTER JOIN <OWNER>.TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = G.CODGENERAL\n";
}

String JoinPlatiSertar()
{
    // Plati can hold several rows for one obligation, one for each group made by SQLPlati, and the
    // obligation is then listed once per group with that group's sums. Sertar adds at most one
    // row.
    return " LEFT OUTER JOIN " + SQLPlati() + " on Plati.CODOBLIGPIF = O.CODOBLIGPIF\n LEFT OUTER JOIN " + Sertar() +
           " on Sertar.CODOBLIGPIF = O.CODOBLIGPIF\n";
}

// The 36 columns of one select; what a builder does not set keeps the usual source.
struct TColoane
{
    // The fields without a default, here and below, must be filled by the builder: an empty one
    // would leave a bare AS in the select. Document fills them all except Valoare and Rest.
    String Doc, NrDoc, DataDoc, Valoare, Rest, Termen = "O.TERMEN", SimbolCont;
    String Curs = CursRegularizat(), Tva = "G.TVA", CodLocatie = "0", Sediu = Txt(""), Subunitatea, DenSubunit;
    // The cost centre's symbol and name travel in one column, separated by a semicolon.
    String NumeAgent = Txt(" "), Obs = Txt(" "), Rosu = "0", DenCentru = "CEN.SIMBOL || ';' || CEN.DENUMIRE";
    // a column of its own after DENCENTRU (the all-partners list)
    String DupaCentru;
    String SeriaDoc = Txt(" "), ObiectTranz = "0", CodAnalizaNod = "O.CodAnalizaNod";
    // This default and the next read the alias Plati. A select that joins just the drawer must
    // replace both with 0, or the server would meet an unknown alias.
    String Ordonantare = "COALESCE(Plati.CodOrdonantare,0)";
    String PlataMT = "CASE WHEN COALESCE(PLATI.CODOBLIGPIF, 0) <> 0 THEN 1 ELSE 0 END";
    // the transfer lists stop at CodAnalizaNod
    bool Primele34 = false;
};

// Renders the select list in the order of Coloane36, from the aliases O, G and CEN plus whatever
// the fields name. Rest is written twice, as REST and as RAMAS, and PRELUAT starts at 0, so a
// fresh row has nothing taken over yet.
String Coloane(const TColoane &c)
{
    String s = "   O.CODOBLIGPIF,\n   " + c.Doc + " AS DOC,\n   " + c.NrDoc + " AS NRDOC,\n   " + c.DataDoc +
               " AS DATADOC,\n   " + c.Valoare + " AS VALOARE,\n   " + c.Rest + " AS REST,\n   " + c.Termen +
               " AS TERMEN,\n   0.0 AS PRELUAT,\n   " + c.Rest +
               " AS RAMAS,\n   0 AS CODSTINGATOR,\n"
               "   O.SEMNIFICATIE AS SEMNIFCODSTINS,\n   " +
               c.SimbolCont + " AS SIMBOLCONT,\n   O.ICONT,\n   G.MONEDA AS CODMONEDA,\n   " +
               SQL_GetSimbolMoneda("G.MONEDA") + " AS SIMBOLMONEDA,\n   " + c.Curs + " AS CURS,\n   " + c.Tva +
               " AS TVA,\n   " + c.CodLocatie + " AS CODLOCATIE,\n   " + c.Sediu + " AS SEDIU,\n   " + c.Subunitatea +
               " AS SUBUNITATEA,\n   " + c.DenSubunit +
               " AS DEN_SUBUNIT,\n   G.PROCTVAAVANS,\n   G.TIPDOC,\n   G.CODDOC,\n   O.COEFPROVIZION,\n   " +
               c.NumeAgent + " AS NUMEAGENT,\n   " + c.Obs + " AS OBS,\n   " + c.Rosu +
               " AS ROSU,\n   CEN.CODCENTRU,\n   " + c.DenCentru + " AS DENCENTRU,\n";
    // Extra columns shift the later ones by their number, so a select that uses them cannot be
    // united by position with a 36-column one.
    if (!c.DupaCentru.isEmpty())
        s += "   " + c.DupaCentru + ",\n";
    // CURSISTORIC is the document's own rate as stored, while CURS above may be the regularised
    // one or the 1 that replaces 0.
    s += "   " + c.SeriaDoc + " AS SERIADOC,\n   G.CURS AS CURSISTORIC,\n   " + c.ObiectTranz +
         " AS OBIECTTRANZSTINS,\n   " + c.CodAnalizaNod + " AS CodAnalizaNod";
    // The separating comma belongs to this optional part, so the list ends correctly with either
    // 34 or 36 columns.
    if (!c.Primele34)
        s += ",\n   " + c.Ordonantare + " AS Ordonantare,\n   " + c.PlataMT + " AS Plata_MT";
    return s + "\n";
}

// A select of the 36 columns by name from a member's text, under a fresh alias.
String DinMembru(const String &Text, const String &Comentariu = String())
{
    // The line break after the comment text is required: an SQL comment started by two dashes runs
    // to the end of its line and would swallow the column list.
    const String c = Comentariu.isEmpty() ? String() : " --" + Comentariu + "\n";
    // Text may already stand in its own parentheses or be a bare UNION ALL of two selects; the
    // parentheses here make both usable after FROM. The derived table needs an alias.
    return "SELECT" + c + " " + Coloane36 + " FROM (" + Text + ")" + SQL_AliasUnic();
}

// The columns of a select on an input document with its location.
// The document's kind, number and date (of the table aliased Alias), subunit and account.
TColoane Document(const String &Doc, const String &Alias, const String &SimbolCont, const String &AliasSubunitate,
                  const String &AliasNSubunit)
{
    // Alias and AliasSubunitate differ for treasury lines, where the number and date are on the
    // line (T1) and the subunit on the header (T). Valoare and Rest stay empty for the builder to
    // set.
    TColoane c;
    c.Doc = Doc;
    c.NrDoc = Alias + ".NRDOC";
    c.DataDoc = Alias + ".DATADOC";
    c.SimbolCont = SimbolCont;
    c.Subunitatea = AliasSubunitate + ".SUBUNITATEA";
    c.DenSubunit = AliasNSubunit + ".DEN_SUBUNIT";
    return c;
}

TColoane ColoaneIntrare(const TObligPIFFiltru &P)
{
    // Reads the aliases I, A and NSUB, which both JoinIntrare and JoinDVI provide, so the same
    // columns serve an input document and a DVI.
    TColoane c = Document("I.PREFIXDOC", "I", SimbolContPart(P), "I", "NSUB");
    c.CodLocatie = "I.CODLOCATIE";
    c.Sediu = "A.OBS";
    c.SeriaDoc = "I.SERIADOC";
    return c;
}

String JoinIntrare()
{
    // The document code is matched together with its type, so an input document with the same code
    // but another type is not picked up.
    return " LEFT OUTER JOIN <OWNER>.INTRARI I ON I.CODINTR = G.CODDOC AND I.TIPDOC = G.TIPDOC\n"
           " LEFT OUTER JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = I.CODLOCATIE\n"
           " LEFT OUTER JOIN <OWNER>.NSUBUNIT NSUB ON NSUB.CODSUBUNIT = I.SUBUNITATEA\n";
}

String JoinDVI()
{
    // The obligation belongs to the DVI, and the input document is reached through it. Keeping the
    // aliases I, A and NSUB lets the column and condition texts written for JoinIntrare work
    // unchanged.
    return " LEFT OUTER JOIN <OWNER>.DVI D ON D.CODDVI = G.CODDOC  AND G.TIPDOC = 5\n"
           " LEFT OUTER JOIN <OWNER>.INTRARI I ON I.CODINTR = D.CODINTR\n"
           " LEFT OUTER JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = I.CODLOCATIE\n"
           " LEFT OUTER JOIN <OWNER>.NSUBUNIT NSUB ON NSUB.CODSUBUNIT = I.SUBUNITATEA\n";
}

// Accounting notes (through their lines) and compensations.
TColoane ColoaneNota(const TObligPIFFiltru &P, const String &Doc, const String &Alias)
{
    // Alias is N for notes and C for compensations, and gives both the document and its subunit.
    // It must match the join used, JoinNota or JoinCompens.
    return Document(Txt(Doc), Alias, SimbolContPart(P), Alias, "NSUB");
}

String JoinNota()
{
    // G.CODDOC holds the code of a note line here, so the header with the number, date and month
    // is one step further, through N1.CODNC.
    return " LEFT OUTER JOIN <OWNER>.NC1 N1 ON N1.CODNC1 = G.CODDOC\n"
           " LEFT OUTER JOIN <OWNER>.NC N ON N.CODNC = N1.CODNC\n"
           " LEFT OUTER JOIN <OWNER>.NSUBUNIT NSUB ON NSUB.CODSUBUNIT = N.SUBUNITATEA\n";
}

String JoinCompens()
{
    // For a compensation G.CODDOC is the header itself, so no line table is needed.
    return " LEFT OUTER JOIN <OWNER>.COMPENS C ON C.CODCOMPENS = G.CODDOC\n"
           " LEFT OUTER JOIN <OWNER>.NSUBUNIT NSUB ON NSUB.CODSUBUNIT = C.SUBUNITATEA\n";
}

// Treasury lines with their person, document and subunit.
TColoane ColoaneTrezor(const String &SimbolCont)
{
    // Needs the aliases T1, T, P and NS of JoinTrezor. V_VIRAMENT does not join P and so has to
    // replace NumeAgent.
    TColoane c = Document("T1.DOC", "T1", SimbolCont, "T", "NS");
    c.NumeAgent = "(P.NUME || ' ' || P.PRENUME)";
    c.ObiectTranz = "T1.OBIECTTRANZ";
    return c;
}

String JoinTrezor()
{
    // G.CODDOC is the treasury line. The header T gives the subunit and the person comes from the
    // line's AGENT.
    return " LEFT OUTER JOIN <OWNER>.TREZOR1 T1 ON T1.CODTREZOR1 = G.CODDOC\n"
           " LEFT OUTER JOIN <OWNER>.TREZOR T ON T.CODTREZOR = T1.CODTREZOR\n"
           " LEFT OUTER JOIN <OWNER>.NPERS P ON P.CODPERS = T1.AGENT\n"
           " LEFT OUTER JOIN <OWNER>.NSUBUNIT NS ON NS.CODSUBUNIT = T.SUBUNITATEA\n";
}

// Written with a point whatever the decimal separator of the session.
String ProcTVA(const TObligPIFFiltru &P)
{
    // A comma in the number would split it in two inside the SQL text. Pos counts from 1 and the
    // index from 0: for 9,5 Pos returns 2 and s[1] becomes the point.
    String s = FloatToStr(P.FProcTVA);
    const int p = Pos(",", s);
    if (p > 0)
        s[p - 1] = QChar('.');
    return s;
}

int32_t PlatiOrdFurn()
{
    // Without the constants object the setting counts as 0, which turns off the authorisation
    // conditions that ask for 1.
    return KConst ? int32_t(KConst->GetConstObj("PlatiOrdFurn")->AsInteger()) : 0;
}

// The bank account of the statement the treasury module holds, "0" when there is none.
String ContExtras()
{
    // The table must also be open, since the account is read from its current row.
    if (!TrezorDB || !TrezorDB->TrezorTable || !TrezorDB->TrezorTable->Active())
        return "0";
    return IntToStr(TrezorDB->TrezorTable->Fields(fTREZOR_CodBanca)->AsLargeInt());
}

// The rest and its condition of a supplier invoice, by the settling document.
struct TRestFurn
{
    // Conditie ends in AND, so it is placed directly in front of another condition and cannot
    // close a WHERE clause.
    String R, Conditie;
};

TRestFurn RestFurnIntrari(const TObligPIFFiltru &P)
{
    // The blocks below run from general to special, and a later one replaces both the rest and its
    // condition. The order decides the result: the MT103 form at the end wins over those before
    // it.
    const int32_t tip = P.FTipDoc;
    const bool treasury = tip == 29 || tip == 31 || tip == 33;
    // With the setting at 1, an invoice already marked as authorised is hidden, except in the row
    // joined to a line with TipDoc 1. It is either empty or ends in AND, so it can be appended as
    // it is.
    const String autorizare =
        PlatiOrdFurn() == 1 ? String("(COALESCE(I.Ordonantat,0) = 0 or COALESCE(Plati.TipDoc,0) = 1) AND ") : String();
    TRestFurn r;
    if (!P.StingereTVA)
    {
        // The factor 1 - Stinsa clears a line already settled: 500 with Stinsa 1 gives 0, and the
        // row then stays only through TMP_MANEVRA; with Stinsa 0 it gives the full 500.
        r.R = CazAutorizare("COALESCE(PLATI.Valoare,0)*(1-COALESCE(Plati.Stinsa,0))", RestBrut);
        r.Conditie = Nenul(r.R) + " AND " + autorizare;
    }
    else
    {
        r.R = CazAutorizare("COALESCE(PLATI.DinCareTVA,0)*(1-COALESCE(Plati.Stinsa,0))", RestTVABrut);
        r.Conditie = Nenul(r.R) + " AND ";
    }
    // For these document types the VAT form drops the Stinsa factor and accepts rests above 0, so
    // negative VAT rests are no longer listed.
    if (P.StingereTVA && (tip == 28 || treasury))
    {
        r.R = CazTVA;
        r.Conditie = Pozitiv(r.R) + " AND ";
    }
    if (tip == 30)
    {
        // Opens a Case that both users below must close with "else 0 end". Only unsettled payments
        // from accounts other than the statement's reduce the rest: with rest 1000 and 300 pending
        // on account 7, a statement of account 7 shows 1000 and one of account 8 shows 700.
        const String alteConturi = "Case when PLATI.CODBANKCONT <>" + ContExtras() + " AND PLATI.STINSA = 0 then ";
        if (!P.StingereTVA)
        {
            // Rows of an authorisation line still offer that line's amount; the account test
            // applies to the other rows.
            r.R = CazAutorizare("COALESCE(PLATI.Valoare,0)*(1-COALESCE(Plati.Stinsa,0))",
                                "O.REST - COALESCE(O.DINCARETVA, 0) - " + alteConturi +
                                    "COALESCE(PLATI.Valoare,0) else 0 end - COALESCE(SERTAR.Valoare,0)");
            r.Conditie = Nenul(r.R) + " AND " + autorizare;
        }
        else
        {
            // The VAT form has no authorisation Case, so a row joined to such a line also shows
            // the open VAT.
            r.R = "COALESCE(O.RESTTVA, 0) - " + alteConturi + "COALESCE(PLATI.DinCareTVA,0) else 0 end";
            r.Conditie = Nenul(r.R) + " AND ";
        }
    }
    // Here the rest is taken from the pending payment line and not from the obligation. An invoice
    // with no such line gives 0 and is dropped unless it is in TMP_MANEVRA. The authorisation
    // condition built earlier no longer applies.
    if (P.DoarPlatiMT103 && (treasury || tip == 30))
    {
        if (!P.StingereTVA)
        {
            r.R = "COALESCE(PLATI.Valoare,0) - COALESCE(SERTAR.Valoare,0)";
            // TMP_MANEVRA admits the row whatever its rest, unlike Nenul, which asks for a rest of
            // 0 in that branch.
            r.Conditie = "((" + r.R + ") <> 0 OR " + String(Manevra) + ") AND ";
        }
        else
        {
            // The drawer is not subtracted in the VAT form, as in RestTVABrut.
            r.R = "COALESCE(PLATI.DinCareTVA,0)";
            r.Conditie = "(PLATI.DinCareTVA <> 0 OR " + String(Manevra) + ") AND ";
        }
    }
    return r;
}

// Both ends of a range are included: {2, 2}, {8, 9} gives (2, 8, 9). At least one range is needed,
// since IN () is not valid SQL.
String ListaIndecsi(std::initializer_list<std::pair<int, int>> Intervale)
{
    String s;
    for (const auto &[de, la] : Intervale)
        for (int i = de; i <= la; ++i)
            s += (s.isEmpty() ? "" : ", ") + IntToStr(i);
    return "(" + s + ")";
}
} // namespace

String DataReferinta(const TObligPIFFiltru &P)
{
    // A time of day in FDataReferinta is dropped, so the limit is midnight at the start of that
    // day. The two date formats must stay in step, and the explicit mask keeps the text
    // independent of the session's date format.
    return "TO_DATE('" + FormatDateTime("dd.mm.yyyy", P.FDataReferinta) + "', 'DD.MM.YYYY')";
}

String SQLPlati()
{
    return "(SELECT CODOBLIGPIF, TipDoc, Stinsa, CODBANKCONT, CODANALIZANOD, CodOrdonantare, SUM(VALOARE) AS VALOARE, "
           "SUM(DINCARETVA) AS DINCARETVA FROM\n"
           "  (SELECT P1.CODOBLIGPIF, COALESCE(P.CODBANKCONT, 0) AS CODBANKCONT, P.TIPDOC AS TipDoc,\n"
           "     COALESCE(P1.CODANALIZANODX, 0) * COALESCE(P.TIPDOC, 0) AS CODANALIZANOD,\n"
           "     P1.Codplata1 * COALESCE(P.TIPDOC, 0) AS CodOrdonantare, P1.STINSA AS Stinsa,\n"
           "     COALESCE(P1.VALOARE, 0) AS VALOARE, COALESCE(P1.DINCARETVA, 0) AS DINCARETVA\n"
           "   FROM <OWNER>.PLATI1 P1, <OWNER>.PLATI P\n"
           "   WHERE P.CODPLATA = P1.CODPLATA AND (COALESCE(P1.STINSA, 0) = 0 OR P1.CODOBLIGPIF IN (SELECT CODUNIC "
           "FROM <OWNER>.TMP_MANEVRA))) a_PG1\n"
           " GROUP BY CODOBLIGPIF, TipDoc, Stinsa, CODBANKCONT, CODANALIZANOD, CodOrdonantare) Plati";
}

// ---- supplier invoices ----

String V_OBLIG_FURN_INTRARI(const TObligPIFFiltru &P)
{
    // The rest shown and the condition that lists the row come from one result, so they cannot
    // drift apart between document types. Both halves of the union below use it.
    const TRestFurn r = RestFurnIntrari(P);
    TColoane c = ColoaneIntrare(P);
    c.Valoare = P.StingereTVA ? String("COALESCE(O.DINCARETVA, 0)") : String(ValoareFaraTVA);
    c.Rest = r.R;
    const String luna = "EXTRACT(MONTH FROM I.DATADOC)";
    // When the month in which the document is booked differs from the month of its date, the
    // remark gets the booked month and year added after a dash.
    c.Obs = "Case when I.LUNA <> " + luna +
            " then I.OBS || '-' || TO_CHAR(I.LUNA, '99') || '/' || TO_CHAR(I.AN, "
            "'9999') else I.OBS end";
    // Shared by both halves, which differ in the meaning code. An obligation excluded from payment
    // is still listed if it is in TMP_MANEVRA. r.Conditie brings its own AND, so the meaning test
    // must follow it directly.
    auto conditii = [&](const char *Semnificatie)
    {
        return " WHERE I.OPERAT = 1 AND I.ANULAT = 0 AND\n " + LunaMax("I", P) +
               " AND\n (COALESCE(G.EXCLUSPLATA, 0) = 0 OR(COALESCE(G.EXCLUSPLATA, 0) = 1 AND O.CODOBLIGPIF IN "
               "(SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA))) AND\n " +
               DataMax("I", P) + " AND\n O.ICONT NOT IN (6, 7) AND\n O.VALOARE >= 0 AND\n " + r.Conditie +
               "\n O.SEMNIFICATIE = " + Semnificatie + PartMoneda(P);
    };
    // Coloane turns c into text at this point, so the changes made to c afterwards affect the
    // second half alone. DISTINCT also covers just this first half, because UNION ALL removes no
    // duplicates.
    String s = "(SELECT DISTINCT\n" + Coloane(c) + JoinComun() + JoinIntrare() + JoinPlatiSertar() + conditii("100");
    c.Doc = Txt("DVOT");
    c.NrDoc = "D.NRDOC";
    c.DataDoc = "D.DATADOC";
    c.Obs = "I.OBS";
    // JoinDVI keeps the alias I, so the conditions and the remaining columns need no change.
    s += " UNION ALL \nSELECT\n" + Coloane(c) + JoinComun() + JoinDVI() + JoinPlatiSertar() + conditii("130");
    return s + ")";
}

namespace
{
// The supplier-side obligations of notes and compensations: positive value, rest above 0.
String FurnNotaSauCompens(const TObligPIFFiltru &P, TColoane c, const String &Join, const String &Alias,
                          const String &Semnificatii)
{
    // The value is shown without VAT in both modes; StingereTVA changes the rest and its
    // condition.
    c.Valoare = ValoareFaraTVA;
    c.Rest = P.StingereTVA ? String(CazTVA) : RestCaz();
    // The condition tests the rest left after pending payments while the list shows the Case. With
    // rest 1000 and an authorised line of 400, the test is 600 > 0 and the row shows 400. If the
    // line covers all 1000 the test gives 0, and the row needs TMP_MANEVRA to stay.
    return "(SELECT\n" + Coloane(c) + JoinComun() + Join + JoinPlatiSertar() + " WHERE O.VALOARE > 0 AND\n " +
           LunaMax(Alias, P) + " AND\n " + DataMax(Alias, P) + " AND\n " +
           Pozitiv(P.StingereTVA ? RestTVABrut : RestBrut) + " AND\n " + Semnificatii + PartMoneda(P) + ")";
}
} // namespace

String V_OBLIG_FURN_NC(const TObligPIFFiltru &P)
{
    // For each meaning and sign, the index lists of this builder, V_AVANS_FURN_NC,
    // V_AVANS_FURN_NC_ROSU and their client counterparts do not overlap, so a note line falls into
    // at most one of them. Adding an index to one list means checking the others. V_OBLIG_XL5
    // stands apart and does share indexes.
    return FurnNotaSauCompens(P, ColoaneNota(P, "NC", "N"), JoinNota(), "N",
                              "((O.SEMNIFICATIE IN (1201) AND O.ICONT IN " +
                                  ListaIndecsi({{2, 2}, {6, 6}, {8, 9}, {15, 16}, {25, 29}, {35, 59}}) +
                                  ") OR (O.SEMNIFICATIE = 1200 AND O.ICONT = 6))");
}

String V_OBLIG_FURN_COMPENS(const TObligPIFFiltru &P)
{
    // Takes meaning 1351 with a positive value; the same meaning with other indexes or a negative
    // value is handled by V_AVANS_CLIENT_COMPENS.
    return FurnNotaSauCompens(P, ColoaneNota(P, "PV", "C"), JoinCompens(), "C",
                              "O.SEMNIFICATIE IN (1351) AND O.ICONT IN (2, 8, 9, 15,25,26,27,28,29)");
}

String V_OBLIG_FURN(const TObligPIFFiltru &P)
{
    // Each member goes into its own variable, which fixes the order in which the aliases are
    // drawn; the operands of one long + expression have no guaranteed order. The result is a bare
    // union without outer parentheses.
    const String intrari = DinMembru(V_OBLIG_FURN_INTRARI(P));
    const String note = DinMembru(V_OBLIG_FURN_NC(P));
    const String compens = DinMembru(V_OBLIG_FURN_COMPENS(P));
    return intrari + "\n UNION ALL \n" + note + "\n UNION ALL \n" + compens;
}

String V_OBLIG_FURN_DE_PLATA(const TObligPIFFiltru &P)
{
    // Only unsettled lines reduce the rest here. The pending sums are subqueries tied to O and not
    // the Plati join, so several payments do not multiply an obligation's row.
    const String platiNestinse = "COALESCE(P1.STINSA, 0) = 0";
    // SUM over no rows gives NULL, which COALESCE turns into 0; without that the whole rest would
    // become NULL and the row would vanish.
    const String sertar =
        "COALESCE((SELECT SUM(S1.VALOARE) FROM <OWNER>.NSERTAR1 S1, <OWNER>.NSERTAR S WHERE "
        "S.CODSERTAR = S1.CODSERTAR AND S1.CODOBLIGPIF = O.CODOBLIGPIF AND COALESCE(S.DEPUS, 0) = 0), "
        "0)";
    String valoare, rest;
    if (!P.StingereTVA)
    {
        valoare = ValoareFaraTVA;
        // Lines marked SPLITTVA are left out of the rest without VAT. The VAT form below has no
        // such test and subtracts the VAT of all unsettled lines.
        rest = "O.REST - COALESCE(O.DINCARETVA, 0) - COALESCE((SELECT SUM(P1.VALOARE) FROM <OWNER>.PLATI1 P1 WHERE "
               "P1.CODOBLIGPIF = O.CODOBLIGPIF AND COALESCE(P1.SPLITTVA, 0) = 0 AND " +
               platiNestinse + "), 0) - " + sertar;
    }
    else
    {
        valoare = "COALESCE(O.DINCARETVA, 0)";
        rest = "COALESCE(O.RESTTVA, 0) - COALESCE((SELECT SUM(P1.DINCARETVA) FROM <OWNER>.PLATI1 P1 WHERE "
               "P1.CODOBLIGPIF = O.CODOBLIGPIF AND " +
               platiNestinse + "), 0)";
    }
    // The reverse of the test in RestFurnIntrari: for document type 105 with the setting at 1,
    // only invoices marked as authorised are listed.
    const String ordonantat =
        P.FTipDoc == 105 && PlatiOrdFurn() == 1 ? String("(COALESCE(I.Ordonantat,0) = 1) AND ") : String();
    // Join has to supply the alias I, because the location, subunit, month and date texts inside
    // read it. NumeDoc names the first text column; in a union the names of the first select hold,
    // so the result shows DOC.
    auto select = [&](const String &Doc, const String &NumeDoc, const String &NrDoc, const String &DataDoc,
                      const String &Join, const char *Semnificatie, bool Intrare)
    {
        // This list has its own columns, with the partner and its default bank account, and does
        // not follow Coloane36. NPART comes after a comma, so it joins O through the last WHERE
        // condition, and NPARTB hangs on NPART alone.
        String s = "SELECT\n   O.CODOBLIGPIF,\n   " + Doc + " AS " + NumeDoc + ",\n   " + NrDoc + " AS NRDOC,\n   " +
                   DataDoc + " AS DATADOC,\n   " + valoare + " AS VALOARE,\n   " + rest +
                   " AS REST,\n   O.TERMEN,\n   0.0 AS PRELUAT,\n   " + rest +
                   " AS RAMAS,\n   0 AS CODSTINGATOR,\n   O.SEMNIFICATIE AS SEMNIFCODSTINS,\n   " +
                   SimbolContPart(P, "O.CODPART") + " AS SIMBOLCONT,\n   O.ICONT,\n   G.MONEDA AS CODMONEDA,\n   " +
                   SQL_GetSimbolMoneda("G.MONEDA") + " AS SIMBOLMONEDA,\n   " + CursRegularizat() +
                   " AS CURS,\n   G.TVA,\n   I.CODLOCATIE,\n"
                   "   TRIM(COALESCE(A.OBS, '') || ' ' || COALESCE(L.DEN_LOCALIT, '') || ' ' || COALESCE(TR.DEN_TARA, "
                   "''))" +
                   SQL_Cast_AsVarchar() +
                   " AS SEDIU,\n   I.SUBUNITATEA,\n   NSUB.DEN_SUBUNIT,\n   G.PROCTVAAVANS,\n   G.TIPDOC,\n"
                   "   O.CODPART,\n   P.DEN_PART,\n   O.CodAnalizaNod,\n   0 AS Ordonantare,\n   0 AS PLATA_MT,\n"
                   "   B.CONTBANCA\n"
                   " FROM <OWNER>.OBLIGPIF O\n"
                   " LEFT OUTER JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL\n"
                   " LEFT OUTER JOIN <OWNER>.TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = G.CODGENERAL\n" +
                   Join +
                   " LEFT OUTER JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = I.CODLOCATIE\n"
                   " LEFT OUTER JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT\n"
                   " LEFT OUTER JOIN <OWNER>.NTARI TR ON TR.CODTARA = L.CODTARA\n"
                   " LEFT OUTER JOIN <OWNER>.NSUBUNIT NSUB ON NSUB.CODSUBUNIT = I.SUBUNITATEA,\n"
                   " <OWNER>.NPART P LEFT OUTER JOIN <OWNER>.NPARTB B ON B.CODPART = P.CODPART AND "
                   "COALESCE(B.IMPLICIT, 0) = 1\n"
                   " WHERE I.OPERAT = 1 AND I.ANULAT = 0 AND\n " +
                   LunaMax("I", P) + " AND\n " + DataMax("I", P) +
                   " AND\n COALESCE(G.EXCLUSPLATA, 0) = 0 AND\n O.ICONT NOT IN (6, 7) AND\n O.VALOARE >= 0 AND\n " +
                   Pozitiv(rest) + " AND\n " + ordonantat + "O.SEMNIFICATIE = " + Semnificatie +
                   " AND\n O.CODPART = P.CODPART";
        // Blocked partners and the SQL_INTRAREPLUSMINUS test apply to the input documents half and
        // not to the DVI half.
        if (Intrare)
            s += "\n AND COALESCE(P.BLOCAT, 0) = 0\n AND " + SQL_INTRAREPLUSMINUS("I.CODINTR, O.REST") + " = 0";
        // Partner 0 means all partners. This is why the account symbol above is computed from
        // O.CODPART.
        if (P.FCodPart != 0)
            s += "\n  AND O.CODPART = " + IntToStr(P.FCodPart);
        return s + Moneda(P);
    };
    // Both halves end after a complete condition, so they can be joined directly; the outer
    // parentheses let a caller put the whole text after FROM.
    return "(" +
           select("I.PREFIXDOC", "DOC", "I.NRDOC", "I.DATADOC",
                  " LEFT OUTER JOIN <OWNER>.INTRARI I ON I.CODINTR    = G.CODDOC AND G.TIPDOC = I.TIPDOC\n", "100",
                  true) +
           "\n UNION ALL \n" +
           select(Txt("DVOT"), "PREFIXDOC", "D.NRDOC", "D.DATADOC",
                  " LEFT OUTER JOIN <OWNER>.DVI D ON D.CODDVI = G.CODDOC AND G.TIPDOC = 5\n"
                  " LEFT OUTER JOIN <OWNER>.INTRARI I ON I.CODINTR = D.CODINTR\n",
                  "130", false) +
           ")";
}

// ---- supplier advances, payments in progress, guarantees, red invoices ----

namespace
{
// Advances collected or paid in treasury documents; the client side shows the line's partner location.
String AvansTrezor(const TObligPIFFiltru &P, bool Client, const String &Rest, const String &Semnificatii)
{
    // Semnificatii is a ready list in parentheses, and Rest is the complete listing condition
    // without a trailing AND. The client and supplier sides differ in these two and in the
    // location columns.
    TColoane c = ColoaneTrezor(SimbolContPart(P));
    c.Valoare = ValoareFaraTVA;
    c.Rest = P.StingereTVA ? String(CazTVA) : RestCaz();
    String locatie;
    if (Client)
    {
        // The location comes from the treasury line, so the address join below hangs on T1 and is
        // added for the client side alone.
        c.CodLocatie = "T1.CODLOCATIE";
        c.Sediu = "A.OBS";
        c.NumeAgent = "(P.NUME || ' ' || P.PRENUME)" + SQL_Cast_AsVarchar();
        locatie = " LEFT OUTER JOIN <OWNER>.NAGENDA A ON A.CODAGENDA  = T1.CODLOCATIE\n";
    }
    // GS and OS find the obligation of meaning 500 or 600 made by the same treasury line. For
    // document type 28 its rest must be 0; a line without one gives NULL, counts as 0 and passes.
    // For type 31, lines of type 31 documents are left out.
    return "(SELECT\n" + Coloane(c) + JoinComun() + JoinTrezor() + locatie +
           // the line's payment or collection in progress
           " LEFT OUTER JOIN <OWNER>.GENERAL GS ON T1.CODTREZOR1 = GS.CODDOC AND GS.Semnificatie IN (500, 600)\n"
           " LEFT OUTER JOIN <OWNER>.OBLIGPIF OS ON OS.CODGENERAL = GS.CODGENERAL\n" +
           JoinPlatiSertar() + " WHERE " + LunaMax("T1", P) + " AND\n " + DataMax("T1", P) + " AND\n " +
           (P.FTipDoc == 31 ? " T.TIPDOC <> 31 AND " : "") + (P.FTipDoc == 28 ? " COALESCE(OS.REST, 0) = 0 AND" : "") +
           " " + Rest + " AND\n (O.SEMNIFICATIE IN " + Semnificatii + ")" + PartMoneda(P) + ")";
}
} // namespace

String V_AVANS_FURN_TREZOR(const TObligPIFFiltru &P)
{
    // Meaning 410 enters here with a negative rest, while V_AVANS_CLIENT_TREZOR takes 410 with a
    // positive one, so without VAT the sign decides the side. In the VAT form one test on the open
    // VAT covers all three meanings.
    String rest;
    if (!P.StingereTVA)
        rest = "(((" + String(RestBrut) + ") > 0 AND O.SEMNIFICATIE IN (310, 330)) OR ((" + RestBrut +
               ") = 0 AND O.SEMNIFICATIE IN (310, 330) AND " + Manevra + ") OR (O.REST < 0 AND O.SEMNIFICATIE = 410))";
    else
        rest = Pozitiv(RestTVABrut);
    return AvansTrezor(P, false, rest, "(310, 330, 410)");
}

namespace
{
String RosuIntrare(const TObligPIFFiltru &P, bool DinDVI)
{
    // DinDVI switches the join and the meaning together, 130 with JoinDVI and 100 with
    // JoinIntrare. The number, date and prefix shown are those of the input document in both
    // cases.
    TColoane c = ColoaneIntrare(P);
    c.Valoare = "ABS(O.VALOARE - COALESCE(O.DINCARETVA,0))";
    // Pending payments are subtracted before the sign is removed: a rest of -500 with -200 pending
    // gives -300 and is shown as 300.
    c.Rest = P.StingereTVA ? "ABS(" + String(RestTVABrut) + ")" : "ABS(" + String(RestBrut) + ")";
    c.Rosu = "1";
    return "(SELECT\n" + Coloane(c) + JoinComun() + (DinDVI ? JoinDVI() : JoinIntrare()) + JoinPlatiSertar() +
           " WHERE " + LunaMax("I", P) + " AND\n " + DataMax("I", P) + " AND\n " +
           AbsPozitiv(P.StingereTVA ? RestTVABrut : RestBrut) + " AND\n (O.SEMNIFICATIE IN (" +
           (DinDVI ? "130" : "100") + ") AND O.VALOARE < 0)" + PartMoneda(P) + ")";
}

// Notes (or compensations) in absolute value with the authorisation Case; Rosu for their red kind.
String AvansNota(const TObligPIFFiltru &P, const String &Semnificatii, bool Rosu, bool Compens = false)
{
    // Compens selects the columns, the alias and the join together; changing one without the
    // others would name a table that is not in the select.
    TColoane c = Compens ? ColoaneNota(P, "PV", "C") : ColoaneNota(P, "NC", "N");
    c.Valoare = "ABS(" + String(ValoareFaraTVA) + ")";
    // ABS stands around the whole Case, so the amount of an authorisation line is shown without
    // its sign too.
    c.Rest = "ABS(" + (P.StingereTVA ? String(CazTVA) : RestCaz()) + ")";
    if (Rosu)
        c.Rosu = "1";
    const String alias = Compens ? "C" : "N";
    return "(SELECT\n" + Coloane(c) + JoinComun() + (Compens ? JoinCompens() : JoinNota()) + JoinPlatiSertar() +
           " WHERE " + LunaMax(alias, P) + " AND\n " + DataMax(alias, P) + " AND\n " +
           AbsPozitiv(P.StingereTVA ? RestTVABrut : RestBrut) + " AND\n " + Semnificatii + PartMoneda(P) + ")";
}

// Advances and guarantees invoiced on input documents.
String FacturaIntrare(const TObligPIFFiltru &P, const TColoane &c, const String &Conditii)
{
    // Conditii is placed first and must end in AND, because the month limit follows it. The result
    // has no outer parentheses.
    return "SELECT\n" + Coloane(c) + JoinComun() + JoinIntrare() + JoinPlatiSertar() + " WHERE " + Conditii +
           LunaMax("I", P) + " AND\n " + DataMax("I", P) + PartMoneda(P);
}
} // namespace

String V_INTRARI_ROSU_FURN(const TObligPIFFiltru &P)
{
    // A bare union of two parenthesised selects; V_AVANS_FURN passes it through DinMembru, which
    // gives it the enclosing parentheses and alias.
    return RosuIntrare(P, false) + "\n UNION ALL \n" + RosuIntrare(P, true);
}

String V_AVANS_FURN_NC(const TObligPIFFiltru &P)
{
    // The two lists differ by index 5 alone: a negative line with index 5 belongs here for meaning
    // 1201, while for 1200 V_AVANS_CLIENT_NC_ROSU takes it.
    const String furn = ListaIndecsi({{2, 2}, {8, 9}, {15, 16}, {20, 20}, {25, 29}, {35, 59}});
    const String furn5 = ListaIndecsi({{2, 2}, {5, 5}, {8, 9}, {15, 16}, {20, 20}, {25, 29}, {35, 59}});
    return AvansNota(P,
                     "((O.SEMNIFICATIE = 1200 AND O.VALOARE > 0 AND O.ICONT IN (4, 12, 13, 14, 19)) OR "
                     "(O.SEMNIFICATIE = 1200 AND O.VALOARE < 0 AND O.ICONT IN " +
                         furn + ") OR (O.SEMNIFICATIE = 1201 AND O.VALOARE < 0 AND O.ICONT IN " + furn5 +
                         ") OR (O.SEMNIFICATIE = 1201 AND O.VALOARE > 0 AND O.ICONT IN " +
                         ListaIndecsi({{3, 4}, {10, 14}, {19, 19}, {30, 34}}) + "))",
                     false);
}

String V_AVANS_FURN_NC_ROSU(const TObligPIFFiltru &P)
{
    // Negative lines with the indexes that V_AVANS_FURN_NC leaves out for meanings 1200 and 1201.
    // The last argument sets ROSU to 1.
    return AvansNota(P,
                     "((O.SEMNIFICATIE = 1200 AND O.VALOARE < 0 AND O.ICONT = 7) OR "
                     "(O.SEMNIFICATIE = 1201 AND O.VALOARE < 0 AND O.ICONT IN (4, 7, 12, 13, 14)))",
                     true);
}

String V_AVANS_FURN_COMPENS(const TObligPIFFiltru &P)
{
    // Built apart from AvansNota because the rest has no authorisation Case: a row joined to such
    // a line shows what remains of the obligation, not the line's amount.
    TColoane c = ColoaneNota(P, "PV", "C");
    c.Sediu = Txt(" ");
    c.Valoare = "ABS(" + String(ValoareFaraTVA) + ")";
    c.Rest = "ABS(" + String(P.StingereTVA ? RestTVABrut : RestBrut) + ")";
    return "(SELECT\n" + Coloane(c) + JoinComun() + JoinCompens() + JoinPlatiSertar() + " WHERE " + LunaMax("C", P) +
           " AND\n " + DataMax("C", P) + " AND\n " + AbsPozitiv(P.StingereTVA ? RestTVABrut : RestBrut) +
           " AND\n (O.SEMNIFICATIE = 1301 )AND O.ICONT IN (4, 12, 13, 14)" + PartMoneda(P) + ")";
}

String V_AVANS_FURN(const TObligPIFFiltru &P)
{
    // The second argument becomes an SQL comment naming the member, which makes each branch
    // recognisable in the text sent to the server. The variables also fix the order of the
    // aliases.
    const String trezor = DinMembru(V_AVANS_FURN_TREZOR(P), "V_AVANS_FURN_TREZOR");
    const String rosu = DinMembru(V_INTRARI_ROSU_FURN(P), "V_INTRARI_ROSU_FURN");
    const String nc = DinMembru(V_AVANS_FURN_NC(P), "V_AVANS_FURN_NC");
    const String compens = DinMembru(V_AVANS_FURN_COMPENS(P), "V_AVANS_FURN_COMPENS");
    return trezor + "\n UNION ALL \n" + rosu + "\n UNION ALL \n" + nc + "\n UNION ALL \n" + compens;
}

String V_AVANS_FURN_FACTURA(const TObligPIFFiltru &P)
{
    TColoane c = ColoaneIntrare(P);
    c.Valoare = ValoareFaraTVA;
    c.Rest = P.StingereTVA ? String(CazTVA) : RestCaz();
    // The invoices must carry the account index and the advance VAT rate of the filter; a missing
    // rate counts as 0. ProcTVA writes the rate with a point, so the comparison stays valid SQL.
    return FacturaIntrare(P, c,
                          "O.SEMNIFICATIE = 110 AND\n O.VALOARE <> 0 AND\n " +
                              Pozitiv(P.StingereTVA ? RestTVABrut : RestBrut) +
                              " AND\n I.TIPDOC IN (1, 3, 4, 5, 9) AND\n (O.ICONT = " + IntToStr(P.FIContAnalizat) +
                              " ) AND\n COALESCE(G.PROCTVAAVANS, 0) = " + ProcTVA(P) + " AND\n ");
}

String V_AVANS_FURN_FACTURA_PTCOMPENS(const TObligPIFFiltru &P, bool Pozitiva)
{
    TColoane c = ColoaneIntrare(P);
    c.Valoare = "ABS(" + String(ValoareFaraTVA) + ")";
    // Without VAT, the sign is removed from the obligation's rest but not from the amount of an
    // authorisation line.
    c.Rest =
        P.StingereTVA ? String(CazTVA) : CazAutorizare("COALESCE(PLATI.Valoare,0)", "ABS(" + String(RestBrut) + ")");
    // Document type 28 accepts any input document, type 5 only documents of type 5, and the others
    // all but type 5. The text is empty or ends in AND, as FacturaIntrare requires.
    const String tip = P.FTipDoc == 28  ? String()
                       : P.FTipDoc == 5 ? String("I.TIPDOC = 5 AND\n ")
                                        : String("I.TIPDOC <> 5 AND\n ");
    return FacturaIntrare(P, c,
                          "O.SEMNIFICATIE = 110 AND\n" +
                              String(Pozitiva ? "  O.VALOARE > 0 AND " : "  O.VALOARE < 0 AND ") + "\n " +
                              (P.StingereTVA ? Pozitiv(RestTVABrut) : Nenul(RestBrut)) + " AND\n " + tip);
}

String V_GARANTIE_FURN(const TObligPIFFiltru &P)
{
    // StingereTVA is not read here, so the guarantee has the same value, rest and condition in
    // both modes. Guarantees are stored as negative values, hence the ABS around the amounts.
    TColoane c = ColoaneIntrare(P);
    c.Valoare = "ABS(O.VALOARE)";
    c.Rest = "ABS(" + String(RestBrut) + ")";
    c.Tva = "ABS(G.TVA)";
    return FacturaIntrare(P, c,
                          "O.SEMNIFICATIE = 120 AND\n O.VALOARE < 0 AND\n " + Nenul(RestBrut) +
                              " AND\n (O.ICONT = " + IntToStr(P.FIContAnalizat) +
                              " ) AND\n COALESCE(G.PROCTVAAVANS, 0) = " + ProcTVA(P) + " AND\n ");
}

namespace
{
// Payments in progress (500) of treasury lines; every partner when ObiectTranz is below 0.
String InCurs(const TObligPIFFiltru &P, int32_t ObiectTranz, bool TotiPartenerii)
{
    // TotiPartenerii alone decides the scope: when it is set, the partner and ObiectTranz
    // conditions are both left out and the value of ObiectTranz does not count.
    TColoane c = ColoaneTrezor(SimbolContTrezor(P));
    c.Valoare = ValoareFaraTVA;
    c.Rest = P.StingereTVA ? String(CazTVA) : RestCaz();
    c.Termen = "T1.DATADECONT";
    c.Obs = "T1.OBS";
    // The list of all partners gains a partner column after DENCENTRU. The list of one partner
    // keeps 36 columns and carries the transaction's bank account in CODLOCATIE.
    if (TotiPartenerii)
        c.DupaCentru = "O.CODPART";
    else
        c.CodLocatie = "O.CONTBANKTRANZACTIE";
    // The month limit is on the treasury header T, while the date limit further down is on the
    // line T1.
    String s = "SELECT\n" + Coloane(c) + JoinComun() + JoinTrezor() + JoinPlatiSertar() + " WHERE " + LunaMax("T", P) +
               " AND\n ";
    if (!TotiPartenerii)
        s += "COALESCE(T1.OBIECTTRANZ, 0) = " + IntToStr(ObiectTranz) + " AND\n ";
    s += DataMax("T1", P) + " AND\n O.VALOARE > 0 AND\n " + Pozitiv(P.StingereTVA ? RestTVABrut : RestBrut) +
         " AND\n O.SEMNIFICATIE = 500";
    if (!TotiPartenerii)
        s += " AND O.CODPART = " + IntToStr(P.FCodPart);
    return s + Moneda(P);
}
} // namespace

String V_OBLIG_FURN_INCURS(const TObligPIFFiltru &P, int32_t ObiectTranz)
{
    // The outer select names the columns, which works because InCurs adds no partner column in
    // this mode.
    return "(SELECT " + String(Coloane36) + " FROM (" + InCurs(P, ObiectTranz, false) + ") ar_pg)";
}

String V_OBLIG_ALL_FURN_INCURS(const TObligPIFFiltru &P)
{
    // The 0 is only a placeholder, since InCurs ignores the object when it lists all partners.
    return InCurs(P, 0, true);
}

// ---- transfers, credit tranches, note offsets ----

String V_VIRAMENT(const String &Conditie)
{
    // On the other server the result is empty; V_PLATI_VIRAM and V_INCASARI_VIRAM name a stored
    // view there and do not call this.
    if (!Quelvar_POSTGRES)
        return String();
    // There is no picker filter here: a default one supplies the working month, and the partner
    // and source account come from SQL functions in the WHERE clause.
    TColoane c = ColoaneTrezor(SimbolContTrezor(TObligPIFFiltru()));
    c.Valoare = "O.VALOARE";
    c.Rest = "O.REST";
    c.Curs = "COALESCE(GREG.CURS, G.CURS)";
    // NPERS and NAGENDA are not joined in this select, so the agent set by ColoaneTrezor must be
    // replaced with plain text.
    c.Sediu = c.NumeAgent = c.Obs = Txt("   ");
    c.DenCentru = "CEN.DENUMIRE";
    c.SeriaDoc = "T1.SERIEDOC";
    c.ObiectTranz = "0";
    // Plati is not joined either, so the two columns that read it have to be left out.
    c.Primele34 = true;
    return "(SELECT\n" + Coloane(c) +
           " FROM OBLIGPIF O\n"
           " LEFT OUTER JOIN GENERAL G ON G.CODGENERAL = O.CODGENERAL\n"
           " LEFT OUTER JOIN CENTRECOST CEN ON CEN.CODCENTRU = O.CODCENTRU\n"
           " LEFT OUTER JOIN TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = G.CODGENERAL\n"
           " LEFT OUTER JOIN TREZOR1 T1 ON T1.CODTREZOR1 = G.CODDOC\n"
           " LEFT OUTER JOIN TREZOR T ON T.CODTREZOR = T1.CODTREZOR\n"
           " LEFT OUTER JOIN NSUBUNIT NS ON NS.CODSUBUNIT = T.SUBUNITATEA\n"
           " WHERE T.AN * 12 + T.LUNA <= " +
           NrLuna(TObligPIFFiltru()) + "\n AND O.CODPART = " + SQL_GET_PART_CURENT() +
           "\n AND O.CONTBANKTRANZACTIE = " + SQL_GETCONT_SURSA_VIRAMENT() + "\n AND " + Nenul("O.REST") + "\n AND " +
           Conditie + ")";
}

String V_PLATI_VIRAM()
{
    // Both forms, a select in parentheses or the name of a view, can stand after FROM. Conditie
    // must be a complete condition, as it closes the WHERE clause.
    return Quelvar_POSTGRES ? V_VIRAMENT("(O.SEMNIFICATIE = 800)") : String("<OWNER>.V_PLATI_VIRAMENT");
}

String V_INCASARI_VIRAM()
{
    return Quelvar_POSTGRES ? V_VIRAMENT("(O.SEMNIFICATIE = 801)") : String("<OWNER>.V_INCASARI_VIRAMENT");
}

String V_TRANSE_IN_CURS(const TObligPIFFiltru &P)
{
    // without the bank accounts module there is no credit: nothing is listed
    const int64_t creditat = DBNBankCont ? DBNBankCont->CodBankaCreditata : 0;
    // Without the module both codes are 0, and the conditions on partner and account then compare
    // with 0.
    const int64_t creditor = DBNBankCont ? DBNBankCont->CodBankaCreditoare : 0;
    // A copy of the filter carries the credit's reference date into DataReferinta without touching
    // the caller's filter. Its other fields are not used from the copy.
    TObligPIFFiltru credit = P;
    credit.FDataReferinta = DBNBankCont ? DBNBankCont->DataRefCredit : TDateTime();
    TColoane c = ColoaneTrezor(SimbolContTrezor(P));
    c.Valoare = "O.VALOARE";
    // The open amount of a tranche is kept in RESTTRANSA, and the undeposited drawer is subtracted
    // from that rather than from O.REST.
    c.Rest = "O.RESTTRANSA - COALESCE(SERTAR.Valoare,0)";
    // Plati is not joined here, so the defaults that read it are replaced.
    c.Ordonantare = c.PlataMT = "0";
    c.ObiectTranz = "0";
    // G, T1 and T come after commas and are tied to O in the WHERE clause, so a tranche without
    // its treasury line is not listed. Each outer join hangs on the table just before it. A
    // tranche with nothing left is kept if TMP_OBLIGPIF_INITIAL names it. The partner is the
    // credited bank, not P.FCodPart.
    return "SELECT\n" + Coloane(c) +
           " FROM <OWNER>.OBLIGPIF O\n"
           " LEFT OUTER JOIN <OWNER>.CENTRECOST CEN ON CEN.CODCENTRU = O.CODCENTRU\n"
           " LEFT OUTER JOIN " +
           Sertar() +
           " on Sertar.CODOBLIGPIF = O.CODOBLIGPIF,\n"
           " <OWNER>.GENERAL G LEFT OUTER JOIN <OWNER>.TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = "
           "G.CODGENERAL,\n"
           " <OWNER>.TREZOR1 T1 LEFT OUTER JOIN <OWNER>.NPERS P ON P.CODPERS = T1.AGENT,\n"
           " <OWNER>.TREZOR T LEFT OUTER JOIN <OWNER>.NSUBUNIT NS ON NS.CODSUBUNIT = T.SUBUNITATEA\n"
           " WHERE O.SEMNIFICATIE = 800\n AND O.CODPART = " +
           IntToStr(creditat) + "\n AND O.CONTBANKTRANZACTIE = " + IntToStr(creditor) +
           "\n AND ((O.RESTTRANSA - COALESCE(SERTAR.Valoare,0)) > 0 OR O.CODOBLIGPIF IN (SELECT CODTRANSA FROM "
           "<OWNER>.TMP_OBLIGPIF_INITIAL))\n AND G.CODGENERAL = O.CODGENERAL\n AND G.TIPDOC IN (30, 31)"
           " AND T1.CODTREZOR1 = G.CODDOC\n AND T1.DATADOC <= " +
           DataReferinta(credit) + "\n AND T.CODTREZOR = T1.CODTREZOR\n AND T.OPERAT = 1";
}

String V_OBLIG_XL5(const TObligPIFFiltru &P)
{
    // Takes positive notes with index 3 or 10 of both meanings, which other builders split between
    // clients and suppliers.
    TColoane c = ColoaneNota(P, "NC", "N");
    c.Valoare = "ABS(O.VALOARE - COALESCE(O.DINCARETVA,0))";
    c.Rest = "ABS(" + (P.StingereTVA ? String(CazTVA) : RestCaz()) + ")";
    return "(SELECT\n" + Coloane(c) + JoinComun() + JoinNota() + JoinPlatiSertar() + " WHERE " + LunaMax("N", P) +
           " AND\n " + DataMax("N", P) + " AND\n " + AbsPozitiv(P.StingereTVA ? RestTVABrut : RestBrut) +
           " AND\n O.SEMNIFICATIE IN (1200, 1201) AND\n O.VALOARE > 0 AND O.ICONT  IN (3, 10)" + PartMoneda(P) + ")";
}

// ---- client obligations ----

namespace
{
// Settlements made in counter-sale emulations whose sales were not yet taken over into documents.
const char *const Emulate = "COALESCE((SELECT SUM(ES.VALOARE) FROM <OWNER>.EMULSTINGERI ES, <OWNER>.EMULARE E WHERE "
                            "ES.CODOBLIGPIF = O.CODOBLIGPIF AND E.CODEMULARE = ES.CODEMULARE AND "
                            "COALESCE(E.PRELUAT, 0) = 0), 0)";
// the rest less the VAT included and the undeposited drawer; the client side joins no pending payments
const char *const RestSertar = "O.REST - COALESCE(O.DINCARETVA, 0) - COALESCE(SERTAR.Valoare,0)";
// The client counterpart of RestTVABrut, without pending payments, so it can be used where Plati
// is not joined.
const char *const RestTVA = "COALESCE(O.RESTTVA, 0)";
const char *const ValoareTVA = "COALESCE(O.DINCARETVA, 0)";

String JoinSertar()
{
    // Does not supply the alias Plati. Builders using it must set Ordonantare and PlataMT to 0 and
    // avoid RestBrut, RestTVABrut and both Case forms.
    return " LEFT OUTER JOIN " + Sertar() + " on Sertar.CODOBLIGPIF = O.CODOBLIGPIF\n";
}

// The output document's number as the other documents' numbers; on this server the column is text.
String NrIesire()
{
    // The cast runs only for text made of digits, since casting other text would stop the whole
    // query: 0012 becomes 12 and A12 becomes NULL.
    return Quelvar_POSTGRES ? String("(CASE WHEN TRIM(I.NRDOC) ~ '^[0-9]+$' THEN TRIM(I.NRDOC)::numeric END)")
                            : String("I.NRDOC");
}

String JoinIesire()
{
    return " LEFT OUTER JOIN <OWNER>.IESIRI I ON I.CODIES    = G.CODDOC AND I.TIPDOC = G.TIPDOC\n"
           " LEFT OUTER JOIN <OWNER>.NPERS P ON P.CODPERS    = I.AGENT\n"
           " LEFT OUTER JOIN <OWNER>.NAGENDA A ON A.CODAGENDA  = I.CODLOCATIE\n"
           " LEFT OUTER JOIN <OWNER>.NSUBUNIT NS ON NS.CODSUBUNIT  = I.SUBUNITATEA\n";
}

// An output document with its location, sales agent and remark; no pending payments unless Plati.
TColoane ColoaneIesire(const TObligPIFFiltru &P, bool Plati)
{
    // Plati must match the join: true goes with JoinPlatiSertar, false with JoinSertar. With
    // false, the two columns that read Plati are set to 0 below.
    TColoane c = Document("I.PREFIXDOC", "I", SimbolContPart(P), "I", "NS");
    c.NrDoc = NrIesire();
    c.CodLocatie = "I.CODLOCATIE";
    c.Sediu = "A.OBS";
    c.NumeAgent = "(P.NUME || ' ' || P.PRENUME)" + SQL_Cast_AsVarchar();
    c.Obs = "I.OBS";
    c.SeriaDoc = "I.SERIADOC";
    if (!Plati)
        c.Ordonantare = c.PlataMT = "0";
    return c;
}

// The rest of a client invoice or note: its server rest less VAT, emulated settlements and drawer; listed above
// 0.0001 (the emulations do not count there) or when the edited document settles it already.
void RestClient(const TObligPIFFiltru &P, TColoane &c, String &Conditie)
{
    if (!P.StingereTVA)
    {
        c.Valoare = "O.VALOARE - COALESCE(O.DINCARETVA,0)";
        // With rest 1190, VAT 190, emulated 200 and drawer 300, the list shows 500 while the
        // condition tests 700. An invoice fully covered by emulations therefore stays listed with
        // a rest of 0.
        c.Rest = "O.REST - COALESCE(O.DINCARETVA, 0) - " + String(Emulate) + " - COALESCE(SERTAR.Valoare,0)";
        // ABS covers the rest less VAT and the drawer is subtracted after it. The small threshold
        // hides what rounding leaves behind. TMP_MANEVRA admits the row whatever its rest.
        Conditie = "(((" + String(RestSertar) + ") <> 0 AND ABS(O.REST - COALESCE(O.DINCARETVA, 0)) - " +
                   "COALESCE(SERTAR.Valoare,0) > 0.0001) OR " + Manevra + ")";
    }
    else
    {
        // Emulated settlements and the drawer do not reduce the VAT form.
        c.Valoare = ValoareTVA;
        c.Rest = RestTVA;
        Conditie = "((" + String(RestTVA) + " <> 0 AND ABS(" + RestTVA + ") > 0.0001) OR " + Manevra + ")";
    }
}

// Only invoices due more than the provision days before the reference date (no due date: 1 January 1900).
String Provizion(const TObligPIFFiltru &P)
{
    // The limit applies to compensation type 1 alone; otherwise the text is empty and the caller's
    // WHERE clause stays as it was.
    if (P.FTipCompens != 1)
        return String();
    // Subtracting dates gives days and the comparison is strict: with 90 provision days, an
    // invoice due 90 days before the reference date is left out and one due 91 days before is
    // listed.
    return " AND " + DataReferinta(P) + "- COALESCE(O.TERMEN, TO_DATE('01.01.1900', 'DD.MM.YYYY')) > " +
           IntToStr(P.NrZileProvizion);
}

// The client invoices of output documents of one meaning and index condition.
String SelectIesiriClient(const TObligPIFFiltru &P, const String &Indecsi, bool Provizioane)
{
    // An invoice excluded from payment is hidden here even if it is in TMP_MANEVRA, unlike in
    // V_OBLIG_FURN_INTRARI. Indecsi is a complete condition without a trailing AND.
    TColoane c = ColoaneIesire(P, false);
    String conditie;
    RestClient(P, c, conditie);
    return "SELECT\n" + Coloane(c) + JoinComun() + JoinIesire() + JoinSertar() + " WHERE " + LunaMax("I", P) +
           " AND\n " + DataMax("I", P) + " AND\n COALESCE(G.EXCLUSPLATA, 0) = 0 AND\n " + Indecsi +
           " AND\n (O.VALOARE >= 0) AND\n " + conditie +
           " AND\n O.SEMNIFICATIE = 200 AND O.CODPART = " + IntToStr(P.FCodPart) +
           (Provizioane ? Provizion(P) : String()) + Moneda(P);
}

// A value, rest and condition pair of the client's absolute-value members.
struct TAbsRest
{
    // Conditie has no trailing AND here, unlike in TRestFurn, because SelectFaraPlati puts it last
    // before PartMoneda.
    String Valoare, Rest, Conditie;
};

// Absolute value and rest less VAT less drawer, listed on the signed rest (not 0, or 0 and kept).
TAbsRest AbsSertar(const TObligPIFFiltru &P)
{
    // The condition is built on the signed rest, which lists the same rows as a test on the
    // absolute one.
    if (P.StingereTVA)
        return {"ABS(COALESCE(O.DINCARETVA, 0))", "ABS(COALESCE(O.RESTTVA, 0))", Nenul(RestTVA)};
    return {"ABS(O.VALOARE - COALESCE(O.DINCARETVA,0))",
            "ABS(O.REST - COALESCE(O.DINCARETVA, 0) - "
            "COALESCE(SERTAR.Valoare,0))",
            Nenul(RestSertar)};
}
// A note's or a compensation's client obligations without pending payments, in parentheses.
String SelectFaraPlati(const TObligPIFFiltru &P, const TColoane &c, bool Compens, const String &Semnificatii,
                       const String &Conditie)
{
    // c must come without references to Plati, since JoinSertar does not join it. Conditie must
    // not end in AND, because PartMoneda adds its own.
    const String alias = Compens ? "C" : "N";
    return "(SELECT\n" + Coloane(c) + JoinComun() + (Compens ? JoinCompens() : JoinNota()) + JoinSertar() + " WHERE " +
           LunaMax(alias, P) + " AND\n " + DataMax(alias, P) + " AND\n " + Semnificatii + " AND\n " + Conditie +
           PartMoneda(P) + ")";
}
} // namespace

String V_OBLIG_CLIENT_IESIRI(const TObligPIFFiltru &P)
{
    // The provision limit applies in this list and not in V_OBLIG_CLIENT_ICONT_10. The enclosing
    // alias is fixed, so the text can stand only once at the same level of a query.
    return "SELECT " + String(Coloane36) + " FROM (" + SelectIesiriClient(P, "(O.ICONT NOT IN (6, 7))", true) +
           ")  aa_pg  ";
}

String V_OBLIG_CLIENT_ICONT_10(const TObligPIFFiltru &P)
{
    return "(" + SelectIesiriClient(P, "O.ICONT = 10", false) + ")";
}

String V_OBLIG_CLIENT_NC(const TObligPIFFiltru &P)
{
    TColoane c = ColoaneNota(P, "NC", "N");
    String conditie;
    RestClient(P, c, conditie);
    // ColoaneNota leaves the defaults that read Plati, so they have to be cleared before
    // SelectFaraPlati.
    c.Ordonantare = c.PlataMT = "0";
    return SelectFaraPlati(P, c, false,
                           "((O.SEMNIFICATIE = 1201 AND O.ICONT = 7) OR (O.SEMNIFICATIE IN (1200) AND O.ICONT IN (3, "
                           "7, 10, 11, 18, 30, 31, 32, 33, 34))) AND\n (O.VALOARE > 0)",
                           conditie);
}

String V_OBLIG_CLIENT_COMPENS(const TObligPIFFiltru &P)
{
    TColoane c = ColoaneNota(P, "PV", "C");
    const TAbsRest r = AbsSertar(P);
    c.Valoare = r.Valoare;
    c.Rest = r.Rest;
    c.Ordonantare = c.PlataMT = "0";
    // Positive compensations of both meanings enter by one index list, and negative ones of
    // meaning 1301 by indexes 2 and 9. The amounts are shown without sign, so both kinds look
    // alike in the list.
    return SelectFaraPlati(P, c, true,
                           "((O.VALOARE > 0 AND O.SEMNIFICATIE IN (1301, 1351) AND O.ICONT IN (3, 10, 11, 18, "
                           "30,31,32,33,34)) OR (O.VALOARE < 0 AND O.SEMNIFICATIE IN (1301) AND O.ICONT IN (2, 9)))",
                           r.Conditie);
}

String V_OBLIG_CLIENT(const TObligPIFFiltru &P)
{
    // Texts and aliases are taken one after the other into variables, so the order of the alias
    // calls is fixed.
    const String iesiri = V_OBLIG_CLIENT_IESIRI(P);
    const String a1 = SQL_AliasUnic();
    const String nc = V_OBLIG_CLIENT_NC(P);
    const String a2 = SQL_AliasUnic();
    const String compens = V_OBLIG_CLIENT_COMPENS(P);
    const String a3 = SQL_AliasUnic();
    const String sel = "SELECT " + String(Coloane36) + " FROM ";
    // The first member is a bare select and gets its parentheses here; the other two already come
    // in theirs.
    return sel + "( " + iesiri + " ) " + a1 + "\n UNION ALL \n" + sel + nc + a2 + "\n UNION ALL \n" + sel + compens +
           a3;
}

String V_OBLIG_CLIENT_LITIGII(const TObligPIFFiltru &P)
{
    const String part = IntToStr(P.FCodPart);
    // The recursive branch repeats these columns with the prefix o, and a union matches by
    // position. A change here must be made in that list too, in the same place.
    const String coloaneLant = "CODOBLIGPIF, CODGENERAL, CODPART, VALOARE, REST, SEMNIFICATIE, ICONT, CODCENTRU, "
                               "COEFPROVIZION, TERMEN, DINCARETVA, CodAnalizaNod";
    // The number, date and series come from the invoice at the root of the chain, while the
    // subunit, month and date limits come from the compensation C of the row itself.
    TColoane c = Document("I.PREFIXDOC", "I", SimbolContPart(P), "C", "NS");
    c.NrDoc = NrIesire();
    c.Valoare = "O.VALOARE - COALESCE(O.DINCARETVA,0)";
    // VAT is not subtracted, and StingereTVA is not read, so both modes give the same list.
    c.Rest = "O.REST - COALESCE(SERTAR.Valoare,0)";
    c.Obs = "I.OBS";
    c.SeriaDoc = "I.SERIADOC";
    c.Sediu = Txt(" ");
    c.CodAnalizaNod = c.Ordonantare = c.PlataMT = "0";
    String inceput, lant;
    if (Quelvar_POSTGRES)
    {
        // every chain of the partner from its roots; the roots come along and the conditions below drop them
        String o;
        for (const char *col : {"CODOBLIGPIF", "CODGENERAL", "CODPART", "VALOARE", "REST", "SEMNIFICATIE", "ICONT",
                                "CODCENTRU", "COEFPROVIZION", "TERMEN", "DINCARETVA", "CodAnalizaNod"})
            o += "o." + String(col) + ", ";
        // Each step follows CODOBLIGASOCIAT to the next obligation and passes the root code on
        // unchanged. With 11 tied to 10 and 12 tied to 11, the rows are 10, 11 and 12, all with
        // root 10. That code later finds the first invoice.
        inceput = "(WITH " + SQL_Recursive() + " XXXXX (" + coloaneLant + ", ROOTCODOBLIGPIF) AS (\n SELECT " +
                  coloaneLant + ", CODOBLIGPIF AS ROOTCODOBLIGPIF FROM <OWNER>.OBLIGPIF WHERE " +
                  "COALESCE(CODOBLIGASOCIAT, 0) = 0 and CodPart = " + part + "\n UNION ALL\n SELECT " + o +
                  "XXXXX.ROOTCODOBLIGPIF\n FROM   OBLIGPIF o INNER JOIN XXXXX ON XXXXX.CODOBLIGPIF = "
                  "o.CODOBLIGASOCIAT)\n SELECT\n";
        lant = " FROM  XXXXX O\n";
    }
    else
    {
        inceput = "(SELECT\n";
        // CONNECT_BY_ROOT gives the code at which the chain started. The WHERE clause is applied
        // after the chains are built, so the roots can be left out of the result and still serve
        // as starting points.
        lant = " FROM ( SELECT " + coloaneLant + ", CONNECT_BY_ROOT CODOBLIGPIF ROOTCODOBLIGPIF FROM <OWNER>.OBLIGPIF" +
               " WHERE CODPART = " + part + " AND  COALESCE(CODOBLIGASOCIAT, 0) <> 0" +
               " CONNECT BY PRIOR CODOBLIGPIF = CODOBLIGASOCIAT START WITH COALESCE(CODOBLIGASOCIAT, 0) = 0  AND " +
               "CODPART = " + part + ") O\n";
    }
    return inceput + Coloane(c) + lant +
           " LEFT OUTER JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL\n"
           " LEFT OUTER JOIN <OWNER>.CENTRECOST CEN ON CEN.CODCENTRU = O.CODCENTRU\n"
           " LEFT OUTER JOIN <OWNER>.TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = G.CODGENERAL\n"
           " LEFT OUTER JOIN <OWNER>.COMPENS C ON C.CODCOMPENS = G.CODDOC\n"
           " LEFT OUTER JOIN <OWNER>.NSUBUNIT NS ON NS.CODSUBUNIT = C.SUBUNITATEA\n"
           " LEFT OUTER JOIN <OWNER>.OBLIGPIF F ON F.CODOBLIGPIF = O.ROOTCODOBLIGPIF\n"
           " LEFT OUTER JOIN <OWNER>.GENERAL GF ON GF.CODGENERAL = F.CODGENERAL\n"
           " LEFT OUTER JOIN <OWNER>.IESIRI I ON I.CODIES = GF.CODDOC AND GF.TIPDOC = I.TIPDOC\n" +
           JoinSertar() + " WHERE " + LunaMax("C", P) + " AND\n " + DataMax("C", P) + " AND\n (O.VALOARE <> 0) AND\n " +
           Nenul("O.REST - COALESCE(SERTAR.Valoare,0)") + " AND\n O.SEMNIFICATIE IN (1303) AND O.ICONT IN (10, 11)" +
           PartMoneda(P) + ")";
}

namespace
{
// Collections in progress (600) of treasury lines, of the partner or of every partner.
String IncursClient(const TObligPIFFiltru &P, bool TotiPartenerii)
{
    TColoane c = ColoaneTrezor(SimbolContTrezor(P));
    c.NumeAgent = "(P.NUME || ' ' || P.PRENUME)" + SQL_Cast_AsVarchar();
    c.Termen = "T1.DATADECONT";
    c.Obs = "T1.OBS";
    c.Ordonantare = c.PlataMT = "0";
    // Nenul lists negative rests as well, while the supplier form InCurs takes only those above 0,
    // apart from rows kept at 0.
    const TAbsRest r = P.StingereTVA ? TAbsRest{ValoareTVA, RestTVA, Nenul(RestTVA)}
                                     : TAbsRest{ValoareFaraTVA, RestSertar, Nenul(RestSertar)};
    c.Valoare = r.Valoare;
    c.Rest = r.Rest;
    String partener;
    if (TotiPartenerii)
    {
        // This text holds two columns, so the list of all partners has 38 columns; the partner
        // table is joined in this mode alone.
        c.DupaCentru = "O.CODPART,\n   PA.DEN_PART";
        partener = " LEFT OUTER JOIN <OWNER>.NPART PA ON PA.CODPART = O.CODPART\n";
    }
    else
        c.CodLocatie = "O.CONTBANKTRANZACTIE";
    // The partner condition is left out for all partners, but the currency filter stays in both
    // modes.
    return "(SELECT\n" + Coloane(c) + JoinComun() + JoinTrezor() + partener + JoinSertar() + " WHERE " +
           LunaMax("T", P) + " AND\n " + DataMax("T1", P) + " AND\n O.SEMNIFICATIE = 600 AND\n (O.VALOARE > 0) AND\n " +
           r.Conditie + (TotiPartenerii ? Moneda(P) : PartMoneda(P)) + ")";
}
} // namespace

String V_OBLIG_CLIENT_INCURS(const TObligPIFFiltru &P)
{
    return IncursClient(P, false);
}

String V_OBLIG_ALL_CLIENT_INCURS(const TObligPIFFiltru &P)
{
    return IncursClient(P, true);
}

// ---- client advances, guarantees and red documents ----

String V_AVANS_CLIENT_TREZOR(const TObligPIFFiltru &P)
{
    // Meaning 410 is taken here with a rest above 0; its negative rests go to V_AVANS_FURN_TREZOR
    // in the form without VAT.
    return AvansTrezor(P, true, Pozitiv(P.StingereTVA ? RestTVABrut : RestBrut), "(410, 430)");
}

namespace
{
// A select of an output document's obligation, with the pending payments when Plati.
String SelectIesire(const TObligPIFFiltru &P, const TColoane &c, bool Plati, const String &Conditii,
                    const String &DupaData = String())
{
    // Plati must be the same flag that was given to ColoaneIesire for c. Conditii must end in AND,
    // and DupaData, when given, must begin with it.
    return "SELECT\n" + Coloane(c) + JoinComun() + JoinIesire() + (Plati ? JoinPlatiSertar() : JoinSertar()) +
           " WHERE " + Conditii + LunaMax("I", P) + " AND\n " + DataMax("I", P) + DupaData + PartMoneda(P);
}

// The invoiced advances without pending payments: rest less VAT less drawer, the VAT-only form by the open VAT.
TColoane AvansFactura(const TObligPIFFiltru &P, String &Conditie)
{
    TColoane c = ColoaneIesire(P, false);
    c.Valoare = P.StingereTVA ? String(ValoareTVA) : String(ValoareFaraTVA);
    c.Rest = P.StingereTVA ? String(RestTVA) : String(RestSertar);
    // The condition is taken from the signed rest at this point, so a caller may wrap c.Rest in
    // ABS afterwards without changing which rows are listed.
    Conditie = Nenul(c.Rest);
    return c;
}
} // namespace

String V_IESIRI_ROSU_CLIENT(const TObligPIFFiltru &P)
{
    TColoane c = ColoaneIesire(P, true);
    c.Valoare = "ABS(O.VALOARE - COALESCE(O.DINCARETVA, 0))";
    // The value is shown without VAT in both modes; the Case inside ABS offers the line's amount
    // when the row belongs to an authorisation.
    c.Rest = "ABS(" + (P.StingereTVA ? String(CazTVA) : RestCaz()) + ")";
    c.Rosu = "1";
    return "(" +
           SelectIesire(P, c, true,
                        "(O.SEMNIFICATIE = 200 AND O.VALOARE < 0) AND\n " +
                            AbsPozitiv(P.StingereTVA ? RestTVABrut : RestBrut) + " AND\n ") +
           ")";
}

String V_AVANS_CLIENT_NC(const TObligPIFFiltru &P)
{
    // The indexes complete those on the supplier side: for example, a positive 1200 line goes here
    // with index 5, to V_AVANS_FURN_NC with 4, and to V_OBLIG_CLIENT_NC with 3.
    return AvansNota(P,
                     "((O.SEMNIFICATIE = 1200 AND O.VALOARE > 0 AND O.ICONT IN (2, 5, 8, 9, 15, 16, 20)) OR "
                     "(O.SEMNIFICATIE = 1200 AND O.VALOARE < 0 AND O.ICONT IN (3, 4, 10, 11, 12, 13, 14, 19, 30, 31, "
                     "32, 33, 34)) OR (O.SEMNIFICATIE = 1201 AND O.VALOARE < 0 AND O.ICONT IN (3, 10, 11, 18, 19, 30, "
                     "31, 32, 33, 34)) OR (O.SEMNIFICATIE = 1201 AND O.VALOARE > 0 AND O.ICONT IN (5, 20)))",
                     false);
}

String V_AVANS_CLIENT_COMPENS(const TObligPIFFiltru &P)
{
    // The last argument switches AvansNota to compensations. Index 10 is accepted with either
    // sign; the others belong to one sign each.
    return AvansNota(P,
                     "((O.SEMNIFICATIE = 1351 AND O.VALOARE > 0 AND O.ICONT IN (5, 10, 11)) OR "
                     "(O.SEMNIFICATIE = 1351 AND O.VALOARE < 0 AND O.ICONT IN (3, 4, 10, 12, 18)))",
                     false, true);
}

String V_AVANS_CLIENT_NC_ROSU(const TObligPIFFiltru &P)
{
    TColoane c = ColoaneNota(P, "NC", "N");
    const TAbsRest r = AbsSertar(P);
    c.Valoare = r.Valoare;
    // The drawer is subtracted after the sign is removed: a rest of -500 with 100 in the drawer
    // gives 400, where the text from AbsSertar would give 600. Its condition is still the one
    // used.
    c.Rest = P.StingereTVA ? r.Rest : String("ABS(O.REST - COALESCE(O.DINCARETVA, 0)) - COALESCE(SERTAR.Valoare,0)");
    c.Rosu = "1";
    c.Ordonantare = c.PlataMT = "0";
    return SelectFaraPlati(P, c, false,
                           "((O.SEMNIFICATIE = 1200 AND  O.VALOARE < 0 AND O.ICONT IN (5, 6)) OR (O.SEMNIFICATIE = "
                           "1201 AND  O.VALOARE < 0 AND O.ICONT = 6))",
                           r.Conditie);
}

String V_AVANS_CLIENT(const TObligPIFFiltru &P)
{
    const String trezor = DinMembru(V_AVANS_CLIENT_TREZOR(P));
    const String rosu = DinMembru(V_IESIRI_ROSU_CLIENT(P));
    const String nc = DinMembru(V_AVANS_CLIENT_NC(P));
    // a compensation row shows no analysis node and no authorisation line
    int p = 0;
    // Finds the 33rd comma of Coloane36, each search starting one character after the last hit.
    for (int n = 0; n < 33; ++n)
        p = PosEx(",", Coloane36, p + 1);
    // The copy keeps that comma, so the replacement columns can follow it directly.
    const String primele33 = Copy(Coloane36, 1, p);
    // The three last columns get the names and places they have in the other branches, which the
    // UNION ALL needs.
    const String compens = "SELECT " + primele33 + " NULL CodAnalizaNod, NULL Ordonantare, 0 Plata_MT FROM (" +
                           V_AVANS_CLIENT_COMPENS(P) + ")" + SQL_AliasUnic();
    return trezor + "\n UNION ALL \n" + rosu + "\n UNION ALL \n" + nc + "\n UNION ALL \n" + compens;
}

String V_AVANS_CLIENT_FACTURA(const TObligPIFFiltru &P)
{
    String conditie;
    const TColoane c = AvansFactura(P, conditie);
    // The rate and account index must match the filter. AvansFactura has already chosen the form
    // with or without VAT for both the rest and the condition.
    return SelectIesire(P, c, false,
                        "O.SEMNIFICATIE = 210 AND\n G.PROCTVAAVANS = " + ProcTVA(P) + " AND\n (O.ICONT = " +
                            IntToStr(P.FIContAnalizat) + " ) AND\n O.VALOARE > 0 AND\n " + conditie + " AND\n ");
}

String V_AVANS_CLIENT_FACTURA_PTCOMPENS(const TObligPIFFiltru &P)
{
    String conditie;
    const TColoane c = AvansFactura(P, conditie);
    return SelectIesire(P, c, false, "O.SEMNIFICATIE = 210 AND\n O.VALOARE > 0 AND\n " + conditie + " AND\n ");
}

String V_AVANS_CLIENT_ROSU_FACTURA_PTCOMPENS(const TObligPIFFiltru &P)
{
    String conditie;
    TColoane c = AvansFactura(P, conditie);
    // The condition was built before this step and still tests the signed rest. In the VAT form
    // the amounts keep their sign.
    if (!P.StingereTVA)
    {
        c.Valoare = "ABS(" + c.Valoare + ")";
        c.Rest = "ABS(" + c.Rest + ")";
    }
    return SelectIesire(P, c, false, "O.SEMNIFICATIE = 210 AND\n O.VALOARE < 0 AND\n " + conditie + " AND\n ");
}

String V_GARANTIE_CLIENT(const TObligPIFFiltru &P)
{
    TColoane c = ColoaneIesire(P, false);
    c.Valoare = "ABS(O.VALOARE)";
    // Guarantees are stored negative: a rest of -300 with nothing in the drawer is shown as 300.
    // VAT is not subtracted and StingereTVA is not read.
    c.Rest = "ABS(O.REST - COALESCE(SERTAR.Valoare,0))";
    c.Tva = "ABS(G.TVA)";
    return SelectIesire(P, c, false,
                        "O.SEMNIFICATIE = 220 AND\n O.VALOARE < 0 AND\n " +
                            Nenul("O.REST - COALESCE(SERTAR.Valoare,0)") +
                            " AND\n (O.ICONT = " + IntToStr(P.FIContAnalizat) +
                            " ) AND\n COALESCE(G.PROCTVAAVANS, 0) = " + ProcTVA(P) + " AND\n ");
}

String V_AVANS_CLIENT_PE_COMENZI(const TObligPIFFiltru &P)
{
    TColoane c = ColoaneIesire(P, true);
    c.Valoare = ValoareFaraTVA;
    c.Rest = P.StingereTVA ? String(CazTVA) : RestCaz();
    // The last argument limits the list to output documents whose codes were put in TMP_MANEVRA
    // beforehand; with that table empty nothing is listed. The flag true must agree with the
    // ColoaneIesire call above, since the rest reads Plati.
    return SelectIesire(P, c, true,
                        "O.SEMNIFICATIE = 210 AND\n O.VALOARE > 0 AND\n " +
                            Pozitiv(P.StingereTVA ? RestTVABrut : RestBrut) + " AND\n ",
                        " AND\n I.CODIES IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA)");
}
