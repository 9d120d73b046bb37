// The sections of the stock panel: current and unoperated stock, reservations, forecast, other subunits and the
// cash-register emulation sales, locally and on the retail workstations.
#include "tools/QlvToolsInfoStoc.h"

#include "tools/QlvTools.h"

#include "agent/Sincronizari.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "retail/fiscal/EmulDRV.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte2.h"
#include "framework/text/Texte4.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Graphics.h"

#include <algorithm>

namespace infostoc
{
namespace
{
String Cod(int64_t v)
{
    return IntToStr(v);
}

// Falls back to the built-in wording when the text object is missing. Callers pass null when the
// module of texts (Ml1, Ml2, Ml4) is not there.
String Mesaj(TmlText *t, const char *Implicit)
{
    return t ? t->Text() : String(Implicit);
}

// Subunits 0 and 1 give no filter and so cover the whole firm; from 2 up the data is limited to
// that subunit. The caller names the column with the alias its own query uses.
String SubFiltru(const TInfoStocStare &S, const String &Coloana)
{
    return S.Subunit >= 2 ? " AND " + Coloana + " = " + Cod(S.Subunit) : String();
}

// Needs NIRSTOC under alias NS; GetNedescarcate has no such table and writes its own condition on
// LV.
String FiltruDoarContul(const TInfoStocStare &S)
{
    return S.DoarContul != 0 ? " AND NS.CODIOART = " + Cod(S.DoarContul) : String();
}

// Today by the program's clock, as a literal without a time. A receipt dated today at midnight is
// thus not "later" in the DATANIR comparisons.
String DataCurenta()
{
    return " To_Date('" + FormatDateTime("dd.mm.yyyy", Date()) + "', 'DD.MM.YYYY') ";
}

// A missing column reads like a null one. The callers count on this, since the columns of the
// detailed query vary with the switches; a misspelt name therefore gives an empty text and no
// error.
String Text(TDataSet &q, const char *Camp)
{
    TField *f = q.FindField(Camp);
    return f && !f->IsNull() ? f->AsString() : String();
}

double Nr(TDataSet &q, const char *Camp)
{
    TField *f = q.FindField(Camp);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// ---- current and unoperated stock ----

// The joins and conditions shared by the later-receipts and the summary queries.
String Cadru(const TInfoStocStare &S, bool Neoperat, const String &Conditie, const String &Fdg, const String &Fdc)
{
    // Starts at FROM, so callers put their own SELECT list before it and, if needed, a GROUP BY
    // after it. S.sFilter must already be written on alias G. Operated receipts have OPERAT 1;
    // unoperated ones have 0 or null and must not be cancelled. The IOART1 join picks the
    // account's record valid in the working month, so that MG is judged for that month.
    const String ob = Cod(S.CodObiect);
    return " FROM NIRSTOC NS INNER JOIN IOART1 IOA ON IOA.CODIOART = NS.CODIOART AND " + Cod(S.AnLuna) +
           " BETWEEN IOA.ALSTART AND IOA.ALSTOP, NIR N, NGEST G, NARTOBJ O, NART A LEFT OUTER JOIN NUM U1 ON U1.CODUM = "
           "A.UM1, NUM WHERE NS.CODOBIECT = " +
           ob + " AND N.CODNIR = NS.CODNIR" + Conditie +
           (Neoperat ? String(" AND coalesce(N.OPERAT, 0) = 0 AND coalesce(N.ANULAT, 0) = 0")
                     : String(" AND coalesce(N.OPERAT, 0) = 1")) +
           " AND G.CODGEST = N.GEST" + S.FilterGest + Fdg + Fdc + " AND G.TIP <> 4 AND O.CODOBIECT = " + ob +
           " AND A.CODARTICOL = O.CODARTICOL AND A.CODUM = NUM.CODUM AND IOA.MG <> 5" + S.sFilter;
}

// The whole stock of the object in one figure (received quantity for the unoperated receipts), with the
// units' names of the first group.
void StocTotalSumar(TInfoStocStare &S, bool Neoperat, const String &Fdg, const String &Fdc, String &DenUM,
                    String &DenUM1)
{
    auto q = S.Deschide(String("SELECT NUM.DEN_UM, U1.DEN_UM AS DEN_UM1, SUM(") +
                        (Neoperat ? "NS.CANTNIR" : "NS.REST") + ") AS STOC, SUM(NS.RESTUM1) AS STOCUM1" +
                        Cadru(S, Neoperat, String(), Fdg, Fdc) + " GROUP BY NUM.DEN_UM, U1.DEN_UM");
    // No rows leave the totals at the 0 set by the caller and the unit names empty, which is how
    // LiniaTotal comes to its zero-stock message.
    if (q->IsEmpty())
        return;
    S.StocTotal = Nr(*q, "STOC") / S.Paritate;
    // Not divided by Paritate: that ratio belongs to the main quantity, while this one is kept in
    // the second unit itself.
    S.StocTotalUM1 = Nr(*q, "STOCUM1");
    DenUM = Text(*q, "DEN_UM");
    DenUM1 = Text(*q, "DEN_UM1");
}

String SqlDetaliat(const TInfoStocStare &S, bool Neoperat, const String &Fdg, const String &Fdc)
{
    const String ob = Cod(S.CodObiect);
    const bool tg = S.GrupareTG;
    // The three texts grow together: a column is computed in selIn, repeated in selOut and grouped
    // in grup. Leaving it out of one breaks the query. The select parts end with a comma and the
    // grouping parts begin with one, so they can be joined in whatever combination the switches
    // give.
    String selIn, selOut, grup;
    if (S.GruparePretAchiz)
    {
        // The purchase price is the price less the markup: 12 with a markup of 2 gives 10. Nulls
        // count as 0, so a line without markup shows its full price.
        selIn += "coalesce(PRET, 0) - coalesce(ADAOS, 0) AS PRETACHIZ, coalesce(PUVAL, 0) AS PUVAL, ";
        selOut += " coalesce(PRETACHIZ, 0) AS PRETACHIZ, coalesce(PUVAL, 0) AS PUVAL,";
        grup += ", coalesce(PRETACHIZ, 0), coalesce(PUVAL, 0) ";
    }
    if (S.GrupareDataAchiz && !Neoperat)
    {
        selIn += " DATAACHIZ,";
        selOut += " DATAACHIZ,";
        grup += ", DATAACHIZ";
    }
    if (S.GruparePretInreg)
    {
        selIn += "coalesce(PRET, 0) AS PRETINREG,";
        selOut += "coalesce(PRETINREG, 0) AS PRETINREG,";
        grup += ", coalesce(PRETINREG, 0)";
    }
    if (tg)
    {
        // The lot's own TG goes first, then the receipt line's. NSE exists only through the NIRSER
        // join added below under the same switch.
        selIn += " COALESCE(NSE.TG,NS.TG) TG, ";
        selOut += " TG, ";
        grup += ", TG";
    }
    if (S.GrupareLocatii)
    {
        selIn += " coalesce(NS.CodLocatie, 0) As CodLocatie, ";
        selOut += " CodLocatie, ";
        grup += ", CodLocatie";
    }
    // Without serial detail the column is still there as a blank, so the outer query can aggregate
    // SERII in the same way in both cases; TexteRand drops the blanks.
    String serii = " ' ' AS SERII, ";
    if (S.DetaliuPeSerii)
        serii = " CASE WHEN coalesce(NS.TIPSERIE, 0) = 0 THEN ' ' ELSE " +
                SQL_GET(Neoperat ? "PKG_GLOBALS.GETSERIINIRNEOPERAT" : "PKG_GLOBALS.GETSERIINIRSTOC", "NS.CODNIRSTOC") +
                " END AS SERII, ";
    String rezervat, cant;
    if (tg && !Neoperat)
    {
        // Joined to its lots, a receipt line comes back once for each lot, so stock and
        // reservation are taken by lot. Matching CODNIRSER, with 0 for none, keeps a reservation
        // from being counted again on the other lots of the same line.
        rezervat = "(SELECT SUM(REST) FROM REZERVATS R WHERE R.CODNIRSTOC = NS.CODNIRSTOC AND COALESCE(R.CODNIRSER,0) = "
                   "COALESCE(NSE.CODNIRSER,0) AND R.CODCOMANDA1 > 0) AS REZERVAT";
        cant = " COALESCE(NSE.REST,NS.REST) AS STOC, COALESCE(NSE.RESTUM1,NS.RESTUM1) AS STOCUM1 ";
    }
    else
    {
        // Without lots, or for unoperated receipts, the reservation is that of the whole receipt
        // line. Unoperated receipts show the received quantity CANTNIR where operated ones show
        // what is left in REST.
        rezervat = "(SELECT SUM(REST) FROM REZERVATS R WHERE R.CODNIRSTOC = NS.CODNIRSTOC AND R.CODCOMANDA1 > 0) AS "
                   "REZERVAT";
        if (!Neoperat)
            cant = " NS.REST AS STOC, NS.RESTUM1 AS STOCUM1 ";
        else if (!tg)
            cant = " NS.CANTNIR AS STOC, NS.RESTUM1 AS STOCUM1 ";
        else
            // A receipt line is counted once whatever its lots: by each lot's own received quantity, else all of
            // it on its first lot.
            cant = " CASE WHEN NSE.CODNIRSER IS NULL THEN NS.CANTNIR WHEN NSE.CANTNIR IS NOT NULL THEN NSE.CANTNIR "
                   "WHEN NSE.CODNIRSER = (SELECT MIN(X.CODNIRSER) FROM NIRSER X WHERE X.CODNIRSTOC = NS.CODNIRSTOC) "
                   "THEN NS.CANTNIR ELSE 0 END AS STOC, NS.RESTUM1 AS STOCUM1 ";
    }
    // The outer join keeps receipt lines that have no lots; their NSE columns are null and the
    // COALESCE and CASE expressions fall back to the line. For an unoperated line of 10 with two
    // lots lacking quantities, the first lot carries 10 and the second 0.
    const String loturi = tg ? String(" LEFT OUTER JOIN NIRSER NSE ON NS.CODNIRSTOC = NSE.CODNIRSTOC") : String();
    const String from = Neoperat ? " FROM NIRSTOC NS" + loturi + " INNER JOIN IOART1 IOA ON IOA.CODIOART = NS.CODIOART AND " +
                                       Cod(S.AnLuna) + " BETWEEN IOA.ALSTART AND IOA.ALSTOP"
                                 : " FROM NIRSTOC NS INNER JOIN IOART1 IOA ON IOA.CODIOART = NS.CODIOART AND " +
                                       Cod(S.AnLuna) + " BETWEEN IOA.ALSTART AND IOA.ALSTOP" + loturi;
    // One row for each receipt line, or for each lot, before grouping. The limits STOCMIN and
    // STOCMAX come from the subunit's record that names no management unit; they are outer joined,
    // so an object without limits still shows its stock.
    const String inner =
        "SELECT G.DEN_GEST, IO.DEN_IOART, NUM.DEN_UM, OS.STOCMIN, OS.STOCMAX, (CASE WHEN U1.CODUM <> 0 THEN U1.DEN_UM "
        "ELSE NULL END) AS DEN_UM1, coalesce(NS.D1, 0) AS D1,  coalesce(NS.D2, 0) AS D2, coalesce(NS.D3, 0) AS D3, " +
        rezervat + ", " + selIn + serii + cant + from +
        ", NIR N, NGEST G, IOART IO, NARTOBJ O LEFT OUTER JOIN NARTOBJSUBUNIT OS ON OS.CODOBIECT = O.CODOBIECT AND "
        "(OS.CODGEST IS NULL OR OS.CODGEST = 0) AND OS.SUBUNITATE = " +
        Cod(S.Subunit) + ", NART A LEFT OUTER JOIN NUM U1 ON U1.CODUM = A.UM1, NUM WHERE NS.CODOBIECT = " + ob +
        " AND N.CODNIR = NS.CODNIR" +
        (Neoperat ? String(" AND coalesce(N.OPERAT, 0) = 0 AND coalesce(N.ANULAT, 0) = 0") : String(" AND N.OPERAT = 1")) +
        " AND G.CODGEST = N.GEST AND G.TIP <> 4" + S.FilterGest + Fdg + Fdc +
        " AND NS.CODIOART = IO.CODIOART AND IOA.MG <> 5 AND O.CODOBIECT = " + ob +
        " AND A.CODARTICOL = O.CODARTICOL AND A.CODUM = NUM.CODUM" + S.sFilter;
    // Serial numbers are gathered into one comma-separated text, with different functions for
    // PostgreSQL and for the other database. TexteRand splits the text at the commas again.
    String agregat;
    if (Neoperat)
        agregat = SQL_VC2_NT_TO_VC3200_DIST("SERII", "DEN_GEST") + " AS SERII, SUM(STOC) AS STOC, SUM(STOCUM1) AS STOCUM1 ";
    else if (Quelvar_POSTGRES)
        agregat = "STRING_AGG(SERII, ',') AS SERII, SUM(STOC) AS STOC, SUM(STOCUM1) AS STOCUM1 ";
    else
        agregat = "vc2_nt_to_vc3200_dist(CAST(COLLECT(VC2_OBJ(SERII).VC2 ORDER BY DEN_GEST) AS vc2_nt)) AS SERII, "
                  "SUM(STOC) AS STOC, SUM(STOCUM1) AS STOCUM1 ";
    // Here unoperated rows are grouped by their reservation, not summed over it, so this text and
    // the GROUP BY below have to change together. Two otherwise equal lines with reservations 0
    // and 4 stay two rows.
    const String rez = Neoperat ? String("coalesce(REZERVAT, 0) AS REZERVAT, ") : String("SUM(coalesce(REZERVAT, 0)) AS REZERVAT, ");
    return "SELECT DEN_GEST, DEN_IOART, DEN_UM, STOCMIN, STOCMAX, DEN_UM1, coalesce(D1, 0) AS D1,  coalesce(D2, 0) AS "
           "D2, coalesce(D3, 0) AS D3, " +
           rez + selOut + agregat + "FROM (" + inner +
           ") A_PG GROUP BY DEN_GEST, DEN_IOART, DEN_UM, STOCMIN, STOCMAX, DEN_UM1, coalesce(D1, 0),  coalesce(D2, 0),  "
           "coalesce(D3, 0)" +
           (Neoperat ? String(",  coalesce(REZERVAT, 0) ") : String()) + grup + " ORDER BY DEN_GEST";
}

String InfoDimensiuni(TDataSet &q)
{
    const double d1 = Nr(q, "D1"), d2 = Nr(q, "D2"), d3 = Nr(q, "D3");
    // Nothing is written for an object without dimensions.
    if (d1 + d2 + d3 == 0)
        return String();
    String t = " -";
    if (d1 != 0)
        t += " " + FormatFloat("0.##", d1) + " x";
    if (d2 != 0)
        t += " " + FormatFloat("0.##", d2) + " x";
    if (d3 != 0)
        t += " " + FormatFloat("0.##", d3);
    // Removes the sign left hanging when the last dimension is missing: 2, 3 and 0 build " - 2 x 3
    // x", which becomes " - 2 x 3 ".
    if (t.endsWith("x"))
        t.chop(1);
    return t;
}

String InfoUm1(TInfoStocStare &S, TDataSet &q)
{
    TField *um1 = q.FindField("DEN_UM1");
    const double stocUM1 = Nr(q, "STOCUM1");
    if (!um1 || um1->IsNull() || stocUM1 == 0)
        return String();
    // Besides giving the text, this adds the row to the total in the second unit. It must run once
    // for each row written; a second call for the same row would double its share.
    S.StocTotalUM1 += stocUM1;
    return "\t( " + FormatFloat("0.##", stocUM1) + " " + um1->AsString() + InfoDimensiuni(q) + ")";
}

String TexteRand(TInfoStocStare &S, TDataSet &q, bool CuDataAchiz)
{
    String t;
    // The presence of the column decides, not the switch, because the query has it only when the
    // grouping is on.
    if (q.FindField("PRETACHIZ"))
    {
        // Prices are multiplied by the ratio by which quantities are divided, so the value stays
        // the same: 24 pieces at 2 lei with ratio 12 become 2 units at 24 lei.
        t += "/ Pret achizitie : " + FormatFloat("0.####", Nr(q, "PRETACHIZ") * S.Paritate);
        if (S.Constanta("InfoStocPretAchiz") == 3 && q.FindField("PUVAL"))
            t += " ( " + FormatFloat("0.####", Nr(q, "PUVAL")) + " " + GetSimbolMoneda(S.Constanta("MonedaSitV")) + ")";
    }
    if (q.FindField("PRETINREG"))
        t += "/ Pret inreg. : " + FormatFloat("0.####", Nr(q, "PRETINREG") * S.Paritate);
    // The caller passes false for unoperated stock, whose query does not select the purchase date.
    if (CuDataAchiz && !Text(q, "DATAACHIZ").isEmpty())
        t += "/ Data achizitie : " + Text(q, "DATAACHIZ");
    if (q.FindField("CODLOCATIE"))
    {
        const int64_t loc = q.FieldByName("CODLOCATIE")->AsLargeInt();
        // Location 0 stands for none and is not looked up.
        if (loc != 0)
            t += "/ Locatie : " + GetDenumire(loc, "CODLOCATIE", "DENUMIRE", "NLOCATII");
    }
    if (!Text(q, "TG").isEmpty())
        t += "/ Expira la : " + Text(q, "TG");
    if (S.DetaliuPeSerii)
    {
        // blanks of lines without serials are dropped from the aggregate
        QStringList serii;
        for (const String &x : Text(q, "SERII").split(','))
            if (!x.trimmed().isEmpty())
                serii << x.trimmed();
        if (!serii.isEmpty())
            t += " (" + serii.join(",") + ")";
    }
    return t;
}

void GetStocMiMaxFromNArt(TInfoStocStare &S, double &xStocMin, double &xStocMax)
{
    // Reads the limits when the detailed query has no rows to carry them, so an object out of
    // stock still shows its minimum and maximum. Missing limits become 0.
    auto q = S.Deschide("SELECT  OS.STOCMIN, OS.STOCMAX FROM NARTOBJSUBUNIT OS WHERE OS.CODOBIECT = " + Cod(S.CodObiect) +
                        " AND (OS.CODGEST IS NULL OR OS.CODGEST = 0) AND OS.SUBUNITATE = " + Cod(S.Subunit));
    xStocMin = q->IsEmpty() ? 0 : Nr(*q, "STOCMIN") / S.Paritate;
    xStocMax = q->IsEmpty() ? 0 : Nr(*q, "STOCMAX") / S.Paritate;
}

double GetNedescarcate(TInfoStocStare &S)
{
    return S.Valoare("SELECT SUM(L1.RESTIESVAL) FROM LIVRVAL LV, NGEST G, LIVR1 L1 WHERE CODOBIECT = " +
                     Cod(S.CodObiect) + " AND LV.CODLIVR1 = L1.CODLIVR1 AND G.CODGEST = LV.GEST" +
                     SubFiltru(S, "G.CODSUBUNIT") + FiltruDoarGest(S) +
                     (S.DoarContul != 0 ? " AND LV.CODIOART = " + Cod(S.DoarContul) : String()));
}

String LiniaTotal(const TInfoStocStare &S, const String &Inceput)
{
    // A zero total is still written as a figure when a unit is known. The messages below are for
    // when nothing gave a unit: no rows found and no secondary unit asked for. DenUM and xDenUM1
    // must therefore be set before the call.
    if (S.StocTotal != 0 || !S.DenUM.isEmpty())
    {
        String l = Inceput + Padded(S.StocTotal) + " " + S.DenUM;
        if (!S.xDenUM1.isEmpty())
            l += " / " + Padded(S.StocTotalUM1) + " " + S.xDenUM1;
        // This quantity is already part of the total, whose query has no date condition; it tells
        // how much of it comes from receipts dated after today.
        if (S.SositUlterior > 0)
            l += " - Sosit ulterior " + FormatFloat("0.####", S.SositUlterior);
        return l;
    }
    // The message follows the filter in force, in the order FiltruDoarGest applies it: the one
    // management unit asked for, then the constant's list, then the firm.
    if (S.DoarGestiunea != 0)
        return "`` Stoc in gestiune Zero";
    if (!S.ConstantaText("InfoStocDoarGest").isEmpty())
        return Mesaj(Ml4 ? Ml4->mlStocInGestiunileSetateInConstantaInfostocdoargestZero : nullptr,
                     "Stoc in gestiunile setate in constanta (InfoStocDoarGest) Zero");
    return Mesaj(Ml1 ? Ml1->mlStocInFirmaZero : nullptr, "Stoc in firma zero !");
}

// The stock lines of the detailed query; answers whether it returned rows.
bool LiniiDetaliate(TInfoStocStare &S, TDataSet &q, bool Neoperat, String &DenUMQ, String &DenUM1Q)
{
    const bool randuri = !q.IsEmpty();
    // The unit is needed by the lines below, so it is taken from the first row before the loop. A
    // secondary unit goes first because the quantities are divided by its ratio.
    S.DenUM = !S.DenUMSec.isEmpty() ? S.DenUMSec : (randuri ? Text(q, "DEN_UM") : String());
    for (q.First(); !q.Eof(); q.Next())
    {
        // Read before the rows are skipped, so that the units are known even when none of the
        // stock lines is written.
        DenUMQ = Text(q, "DEN_UM");
        DenUM1Q = Text(q, "DEN_UM1");
        if (q.FieldByName("DEN_GEST")->IsNull())
            continue;
        S.xStoc = Nr(q, "STOC") / S.Paritate;
        S.xRezervat = Nr(q, "REZERVAT") / S.Paritate;
        S.xDisponibil = S.xStoc - S.xRezervat;
        // Adds to the total, so the caller must set StocTotal to 0 beforehand. A zero row changes
        // nothing and is left out of the lines.
        S.StocTotal += S.xStoc;
        if (S.xStoc == 0)
            continue;
        S.StocColl << Padded(S.xStoc) + " " + S.DenUM + InfoUm1(S, q) + "\t" + " - " + Text(q, "DEN_GEST") + " / " +
                          Text(q, "DEN_IOART") + TexteRand(S, q, !Neoperat);
        // The reservation of the row is shown with what remains: stock 10 and reserved 4 give 6
        // available. The reserved quantity itself stays in the total.
        if (S.xRezervat != 0 && S.RezervatPeGest)
        {
            S.StocColl << "\t\tRezervat \t" + Padded(S.xRezervat);
            S.StocColl << "\t\tDisponibil \t" + Padded(S.xDisponibil);
        }
    }
    return randuri;
}

// The monthly record of the object: its default storage unit's name and ratio, and the unit after the ratio.
bool RecordLuna(TInfoStocStare &S, String &DenUMAMB, String &ParitateAMB, String &DenUM1)
{
    // The record is loaded first and read afterwards through GetNArtObjLuna. When there is no
    // constants object or no record, the three texts keep what the caller had in them.
    if (!S.K || !S.K->SetInfoObiectLuna(S.CodObiect))
        return false;
    TMemTable *t = S.K->GetNArtObjLuna();
    auto camp = [t](const char *n)
    {
        TField *f = t->FindField(n);
        return f ? f->AsString() : String();
    };
    DenUMAMB = camp("DEN_UMAMB");
    ParitateAMB = camp("PARITATEAMB");
    DenUM1 = camp("DEN_UM1");
    return true;
}
} // namespace

void BagaStoc(TInfoStocStare &S)
{
    // Opens the workstation connections that GetNedescarcateRetail reads further down; without
    // them its figure would be 0.
    CheckConexiuniRetail(S);
    S.StocColl.clear();
    // AfectarePret takes 0 as "no price", so the prices are cleared before the two price
    // functions, which set them only when they find one.
    S.PUVanzImplicit = S.PUVanzImplicit_FT = S.PUVanzPart = S.PUVanzPart_FT = 0;
    if (ArticoleDB && ArticoleDB->CodPart != 0)
    {
        const String t = GetInfoPretPart(S, ArticoleDB->CodPart);
        if (!t.isEmpty())
            S.StocColl << "Pret pentru partenerul curent: \t" + t;
    }
    const String implicit = GetPretImplicit(S);
    if (!implicit.isEmpty())
        S.StocColl << implicit;

    // sFilter is shared between the sections, and VanzariPrinEmulare left it on alias C. It must
    // be rewritten on G before Cadru and SqlDetaliat take it in.
    S.sFilter = SubFiltru(S, "G.CODSUBUNIT");
    S.StocTotal = S.StocTotalFirma = S.StocTotalUM1 = S.SositUlterior = 0;
    const String fdg = FiltruDoarGest(S), fdc = FiltruDoarContul(S);
    S.xNedescarcate = GetNedescarcate(S);
    S.xNedescarcateRetail = GetNedescarcateRetail(S);
    S.SositUlterior =
        S.Valoare("SELECT SUM(NS.REST) AS STOC" + Cadru(S, false, " AND N.DATANIR > " + DataCurenta(), fdg, fdc));

    String denUMQ, denUM1Q;
    if (S.DetaliatStoc)
    {
        auto q = S.Deschide(SqlDetaliat(S, false, fdg, fdc));
        const bool randuri = !q->IsEmpty();
        if (!randuri)
            GetStocMiMaxFromNArt(S, S.xStocMin, S.xStocMax);
        else
        {
            // The limits belong to the object and subunit, not to the management unit, so the
            // first row's values hold for the others too.
            q->First();
            S.xStocMin = Nr(*q, "STOCMIN") / S.Paritate;
            S.xStocMax = Nr(*q, "STOCMAX") / S.Paritate;
        }
        S.StocMin = FormatFloat("#,##0.00", S.xStocMin);
        S.StocMax = FormatFloat("#,##0.00", S.xStocMax);
        LiniiDetaliate(S, *q, false, denUMQ, denUM1Q);
        if (S.xStocMin != 0 || S.xStocMax != 0)
            S.StocColl << MlFormat(Mesaj(Ml2 ? Ml2->mlStocMinimSStocMaximS : nullptr, "Stoc minim : %s # Stoc maxim : %s"),
                                   std::vector<String>{S.StocMin, S.StocMax});
    }
    else
        StocTotalSumar(S, false, fdg, fdc, denUMQ, denUM1Q);
    // Set again for both paths, since the one-figure query gives its unit only through denUMQ. A
    // secondary unit keeps its place because the quantities are already in it.
    S.DenUM = !S.DenUMSec.isEmpty() ? S.DenUMSec : denUMQ;
    S.xDenUM1 = denUM1Q;
    // The total is known only after the details are read, so it is inserted in front of them and
    // of the price lines.
    S.StocColl.insert(0, LiniaTotal(S, "STOC: \t"));

    String denUMAMB, paritateAMB, denUM1;
    if (RecordLuna(S, denUMAMB, paritateAMB, denUM1))
    {
        // The inserts at 0 build the top of the section backwards: the default storage unit ends
        // up first, then the other units, then the stock line. StocTotal is final by now, as
        // GetAlteUMDepozitare needs.
        const String alte = GetAlteUMDepozitare(S, denUM1);
        if (!alte.isEmpty())
            S.StocColl.insert(0, " Alte UM depozitare : " + alte);
        // A name made only of dots counts as no storage unit.
        if (!String(denUMAMB).remove('.').isEmpty())
            S.StocColl.insert(0, " UM depozitare implicita : " + denUMAMB + " = " + paritateAMB + " " + denUM1);
    }

    // These quantities are listed for information and are not added to StocTotal, so the available
    // quantity and the forecast leave them out.
    auto fake = S.Deschide("SELECT CANT, Pret FROM StocFake WHERE CODOBIECT=" + Cod(S.CodObiect));
    for (; !fake->Eof(); fake->Next())
        S.StocColl << "Stoc suplimentar: " + Padded(Nr(*fake, "CANT") / S.Paritate) + " " + S.DenUM + "\t" +
                          " - Pret: " + FormatFloat("#,##0.00", Nr(*fake, "PRET") * S.Paritate) + " lei";
    if (S.xNedescarcate != 0)
        S.StocColl << "Nedescarcate \t" + Padded(S.xNedescarcate) + " " + S.DenUM;
    if (S.xNedescarcateRetail != 0)
        S.StocColl << "Nedescarcate pe RETAIL \t" + Padded(S.xNedescarcateRetail) + " " + S.DenUM;
    if (S.Constanta("InfoStocPromo") == 1)
    {
        // Runs after the price functions above, whose results it uses to show the discounted
        // price.
        const String p = GetPromotiiArticol(S);
        if (!p.isEmpty())
            S.StocColl << "Promotii : " + p;
    }
    VomitaLinii(S);
}

void BagaStocNeoperat(TInfoStocStare &S)
{
    // Reuses the fields of BagaStoc, so GetInfoStoc saves the operated totals and units before the
    // call and puts them back after it. StocTotalFirma is cleared as well, but BagaAlteSub sets it
    // anew before adding to it.
    S.StocColl.clear();
    S.sFilter = SubFiltru(S, "G.CODSUBUNIT");
    const String fdg = FiltruDoarGest(S), fdc = FiltruDoarContul(S);
    S.StocTotal = S.StocTotalFirma = S.StocTotalUM1 = S.SositUlterior = 0;
    // Unoperated receipts are counted by what was received, CANTNIR, as in the detail and the
    // total.
    S.SositUlterior =
        S.Valoare("SELECT SUM(NS.CANTNIR) AS STOC" + Cadru(S, true, " AND N.DATANIR > " + DataCurenta(), fdg, fdc));
    String denUMQ, denUM1Q;
    if (S.DetaliatStoc)
    {
        auto q = S.Deschide(SqlDetaliat(S, true, fdg, fdc));
        LiniiDetaliate(S, *q, true, denUMQ, denUM1Q);
    }
    else
        StocTotalSumar(S, true, fdg, fdc, denUMQ, denUM1Q);
    S.DenUM = !S.DenUMSec.isEmpty() ? S.DenUMSec : denUMQ;
    S.xDenUM1 = denUM1Q;
    S.StocColl.insert(0, LiniaTotal(S, "STOC NEOPERAT: \t"));
    String denUMAMB, paritateAMB, denUM1;
    if (RecordLuna(S, denUMAMB, paritateAMB, denUM1) && !String(denUMAMB).remove('.').isEmpty())
        S.StocColl.insert(0, " UM depozitare implicita : " + denUMAMB + "  paritate " + paritateAMB + " " + denUM1);
    VomitaLinii(S);
}

// ---- emulation sales ----

void VanzariPrinEmulare(TInfoStocStare &S)
{
    S.EmulColl.clear();
    // The subunit is that of the cash register, hence alias C. When the other subunits are shown
    // too, sales from the whole firm are gathered.
    S.sFilter = S.AlteSubunitati || S.Subunit < 2 ? String() : " AND C.SUBUNITATEA = " + Cod(S.Subunit);
    // Counts the emulation lines whose PRELUAT and FACTURARE are both 0 or null. A missing account
    // or management unit becomes 0 and the names are outer joined, so such sales still count, with
    // empty names.
    auto q = S.Deschide(
        "SELECT G.DEN_GEST, IO.DEN_IOART, STOK.CANT FROM (SELECT coalesce(E1.CODIOART, 0) AS CODIOART, "
        "coalesce(E1.CODGEST,0) AS CODGEST, SUM(E1.CANT) AS CANT FROM EMULARE1 E1 LEFT JOIN IOART1 IOAL ON "
        "IOAL.CODIOART = coalesce(E1.CODIOART, 0) AND " +
        Cod(S.AnLuna) +
        " BETWEEN IOAL.ALSTART AND IOAL.ALSTOP, EMULARE E, NCASEMARCAT C WHERE E1.CODEMULARE = E.CODEMULARE AND "
        "coalesce(E.PRELUAT, 0) = 0 AND coalesce(E.FACTURARE, 0) = 0" +
        S.sFilter + " AND coalesce(IOAL.MG, 0) <> 5 AND E.CODCASAMARCAT = C.CODCASEMARCAT AND E1.CODOBIECT = " +
        Cod(S.CodObiect) +
        " GROUP BY coalesce(E1.CODIOART, 0), coalesce(E1.CODGEST,0)) STOK LEFT JOIN NGEST G ON G.CODGEST = "
        "STOK.CODGEST LEFT JOIN IOART IO ON IO.CODIOART = STOK.CODIOART");
    S.TotalEmul = 0;
    for (; !q->Eof(); q->Next())
    {
        const double c = Nr(*q, "CANT") / S.Paritate;
        S.TotalEmul += c;
        S.EmulColl << Padded(c) + "\t" + " - " + Text(*q, "DEN_GEST") + " / " + Text(*q, "DEN_IOART");
    }
    // The heading goes to index 0 only when there are sales. An empty list thus means "no
    // section", which GetInfoStoc and BagaEmulare both test.
    if (!S.EmulColl.isEmpty())
        S.EmulColl.insert(0, "Vanzari prin emulare nedescarcate inca din stoc :" + FormatFloat("0.00", S.TotalEmul) +
                                 " din care : ");
}

void BagaEmulare(TInfoStocStare &S)
{
    if (S.EmulColl.isEmpty())
        return;
    // Entry 0 is the heading made by VanzariPrinEmulare; the rest are its detail lines.
    ScrieLinie(S, S.EmulColl[0], false, false, int(clWhite));
    for (int i = 1; i < S.EmulColl.count(); ++i)
        ScrieLinie(S, S.EmulColl[i], true, S.EmulColl[i] != " ", int(clNavy));
    // Uses the operated stock total restored by GetInfoStoc: 100 in stock and 5 sold through
    // emulation give 95.
    ScrieLinie(S, "Stoc afectat de emulare : " + FormatFloat("0.###", S.StocTotal - S.TotalEmul), false, false,
               int(clWhite));
}

void CheckConexiuniRetail(TInfoStocStare &)
{
    // The list is made once and then kept in the global for later panels, so the workstations are
    // not connected again for each one.
    if (ConexiuniRetail)
        return;
    // The pointer owns the list until the end: if there is nothing in it, or an exception comes up
    // while connecting, it is freed and the global stays empty. release() hands it over to the
    // global.
    auto c = std::make_unique<TConexiuniRetail>();
    if (c->ListaConexiuni().empty())
        return; // none defined: tried again by the next panel
    for (TSincronizari *s : c->ListaConexiuni())
        s->ConnectRemote(false); // a failure is shown by the synchroniser, which then stays suspended
    ConexiuniRetail = c.release();
}

double GetNedescarcateRetail(TInfoStocStare &S)
{
    if (!ConexiuniRetail)
        return 0;
    double suma = 0;
    TQlvDBSQLTable q(nullptr);
    for (TSincronizari *s : ConexiuniRetail->ListaConexiuni())
    {
        // A workstation that is not connected is left out, so the sum covers those reachable now.
        if (!s->GetConnected())
            continue;
        const String schema = s->RemoteAdmin();
        // One query object serves the workstations in turn, so it is closed before it moves to the
        // next connection. Tables are named with the remote schema.
        q.Close();
        q.SetConnection(s->RemoteConnection());
        q.SetSQLText("SELECT SUM(CANT) FROM " + schema + ".EMULARE E, " + schema +
                     ".EMULARE1 E1 WHERE coalesce(PRELUAT, 0) = 0 AND coalesce(FACTURARE, 0) = 0 AND E.CODEMULARE = "
                     "E1.CODEMULARE AND E1.CODOBIECT = " +
                     Cod(S.CodObiect));
        q.Open();
        if (!q.IsEmpty() && !q.Fields(0)->IsNull())
            suma += q.Fields(0)->AsFloat();
    }
    return suma;
}

// ---- reservations ----

namespace
{
String NumePrenume(TInfoStocStare &S, int64_t CodPers)
{
    auto q = S.Deschide("SELECT (NUME || ' ' ||  PRENUME) " + SQL_Cast_AsVarchar() + " AS AGENT FROM NPERS WHERE CODPERS = " +
                        Cod(CodPers));
    return q->IsEmpty() ? String() : q->Fields(0)->AsString();
}

void GetRezervatTotal(TInfoStocStare &S)
{
    S.Rezervat = 0;
    S.sFilter = SubFiltru(S, "G.CODSUBUNIT");
    S.FilterGest = S.DoarGestDedicate
                       ? String(" AND EXISTS (SELECT  CODGEST FROM TMP_GESTDEDICATE WHERE CODGEST = G.CODGEST)")
                       : String();
    // Counts reservations that belong to an order line and are held on a receipt line of this
    // object. A null sum, when there are none, comes back as 0.
    S.Rezervat = S.Valoare(" SELECT SUM(R.REST) FROM REZERVATS R , NIRSTOC NS , NIR N, NGEST G WHERE R.CodNIRSTOC > 0 "
                           "AND NS.CODOBIECT = " +
                           Cod(S.CodObiect) +
                           " AND NS.CODNIRSTOC = R.CODNIRSTOC AND R.CODCOMANDA1 > 0 AND N.CODNIR = NS.CODNIR AND "
                           "G.CODGEST = N.GEST " +
                           FiltruDoarGest(S) + FiltruDoarContul(S) + " " + S.sFilter + S.FilterGest);
    // The sum is already limited to the subunit, so it also serves as the figure BagaPrevizionat
    // subtracts.
    S.RezervatSub = S.Rezervat;
    S.sFilter = SubFiltru(S, "C.SUBUNITATEA");
    S.Rezervat /= S.Paritate;
}

void ListaRezervari(TInfoStocStare &S)
{
    S.Rezervat = 0;
    const String fdg = FiltruDoarGest(S), ob = Cod(S.CodObiect), sub = Cod(S.Subunit);
    // Orders between subunits are listed for one side: type 44 by its source subunit, type 60 by
    // SUBUNITATEA. The text ends with AND, so a condition must follow it in the query.
    const String fcs = S.Subunit < 2 ? String("  C.TIPDOC  IN (44, 60) AND  \r")
                                     : "  ((C.TIPDOC  = 44 AND C.SUBUNITSURSA = " + sub +
                                           " ) OR (C.TIPDOC =  60 AND C.SUBUNITATEA = " + sub + ")) AND \r";
    // On PostgreSQL the document numbers are cast to text so that the number column has one type
    // across the branches of the UNION.
    const String nr = Quelvar_POSTGRES ? String("::varchar") : String();
    const String baza = " FROM REZERVATS R INNER JOIN NIRSTOC NS ON NS.CODNIRSTOC = R.CODNIRSTOC INNER JOIN NIR N ON "
                        "N.CODNIR = NS.CODNIR INNER JOIN NGEST G ON G.CODGEST = N.GEST";
    const String cond = " WHERE R.CODNIRSTOC > 0 AND R.CODCOMANDA1 > 0 AND NS.CODOBIECT = " + ob;
    // a reservation held by an inventory line is listed under its inventory only, even when its order line is
    // a real one too
    const String comenzi = " INNER JOIN COMANDA1 C1 ON C1.CODCOMANDA1 = R.CODCOMANDA1 INNER JOIN COMANDA C ON "
                           "C.CODCOMANDA = C1.CODCOMANDA AND NOT EXISTS (SELECT 1 FROM INVENTAR1 XI WHERE "
                           "XI.CODINVENTAR1 = R.CODINVENTAR1)";
    const String data = "TO_CHAR(C.DATADOC, 'DD.MM.YYYY')";
    // The first branch names the columns; the others match it by position, so the eight columns
    // must keep their order and kind in all four. This one has its own subunit filter, on INV, and
    // the marker 'INV' as prefix, which the loop uses to choose the wording.
    const String inv =
        "SELECT SUM(R.REST) AS Rez, 'INV' AS Prefix, INV.NRINVENTAR" + nr +
        " AS Nr, TO_CHAR(INV.DATAINVENTAR, 'DD.MM.YYYY') AS Data, GINV.DEN_GEST AS Client, ' ' AS Locatie, "
        "G.CODSUBUNIT AS CODSUBUNIT, 0 AS AGENT" +
        baza +
        " INNER JOIN INVENTAR1 INV1 ON INV1.CODINVENTAR1 = R.CODINVENTAR1 INNER JOIN INVENTAR INV ON INV.CODINVENTAR = "
        "INV1.CODINVENTAR INNER JOIN NGEST GINV ON INV.GESTIUNE = GINV.CODGEST" +
        cond + fdg + " AND G.TIP <> 4" + S.sFilterINV + S.FilterGest +
        " GROUP BY INV.NRINVENTAR, TO_CHAR(INV.DATAINVENTAR, 'DD.MM.YYYY'), GINV.DEN_GEST, G.CODSUBUNIT ";
    // The three order branches differ by document type and by whom the order is for: a partner, a
    // management unit or a subunit. That name comes back in the Client column.
    const String part = "SELECT SUM(R.REST), C.PREFIXDOC, C.NRDOC" + nr + ", " + data +
                        ", P.DEN_PART, A.OBS, C.SUBUNITATEA, C.AGENT" + baza + comenzi +
                        " LEFT OUTER JOIN NAGENDA A ON A.CODAGENDA = C.CODLOCATIE INNER JOIN NPART P ON P.CODPART = "
                        "C.PARTENER" +
                        cond + " AND C.TIPDOC in (18,92)" + fdg + " AND G.TIP <> 4" + S.sFilter + S.FilterGest +
                        " GROUP BY C.PREFIXDOC, C.NRDOC, " + data + ", P.DEN_PART, A.OBS, C.SUBUNITATEA, C.AGENT ";
    const String gest = "SELECT SUM(R.REST), C.PREFIXDOC, C.NRDOC" + nr + ", " + data +
                        ", NG.DEN_GEST, ' ', C.SUBUNITATEA, 0" + baza + comenzi +
                        " INNER JOIN NGEST NG ON NG.CODGEST = C.CODGEST" + cond + " AND C.TIPDOC IN (43, 53)" + fdg +
                        S.sFilter + S.FilterGest + " GROUP BY C.PREFIXDOC, C.NRDOC, " + data +
                        ", NG.DEN_GEST, C.SUBUNITATEA ";
    const String subunit = "SELECT SUM(R.REST), C.PREFIXDOC, C.NRDOC" + nr + ", " + data +
                           ", S.DEN_SUBUNIT, ' ', C.SUBUNITSURSA, 0" + baza + comenzi +
                           " INNER JOIN NSUBUNIT S ON S.CODSUBUNIT = C.SUBUNITATEA" + cond + " AND R.REST <> 0 AND " +
                           fcs + " G.TIP <> 4" + S.FilterGest + " GROUP BY C.PREFIXDOC, C.NRDOC, " + data +
                           ", S.DEN_SUBUNIT, C.SUBUNITSURSA ";
    auto q = S.Deschide("SELECT Rez, Prefix, Nr, Data, Client, Locatie, CODSUBUNIT, AGENT FROM (" + inv + "UNION ALL " +
                        part + "UNION ALL " + gest + "UNION ALL " + subunit + ") A ORDER BY DATA");
    S.Rezervat = 0;
    S.RezervatSub = 0;
    for (; !q->Eof(); q->Next())
    {
        const double rez = Nr(*q, "REZ");
        const int64_t codSub = q->FieldByName("CODSUBUNIT")->AsLargeInt();
        S.Rezervat += rez;
        // Rezervat sums the listed rows, RezervatSub those whose subunit column is the current
        // one. Orders between subunits give their source there, so a type 60 order can count in
        // the first and not in the second.
        if (S.Subunit < 2 || S.Subunit == codSub)
            S.RezervatSub += rez;
        if (rez == 0)
            continue;
        const String cant = Padded(rez / S.Paritate) + " " + S.DenUM + "\t";
        const String prefix = Text(*q, "PREFIX");
        if (prefix != "INV")
        {
            String l = cant + " - Comanda " + prefix + " " + Text(*q, "NR") + " / " + Text(*q, "DATA") + ", " +
                       Text(*q, "CLIENT");
            const String loc = Text(*q, "LOCATIE");
            if (!loc.isEmpty())
                l += "," + loc;
            l += " - " + GetDenSubunit(codSub);
            const int64_t agent = q->FieldByName("AGENT")->AsLargeInt();
            // One query for each row with an agent; 0 stands for none, as in the branches without
            // agents.
            if (agent != 0)
                l += " Agent - " + NumePrenume(S, agent);
            S.StocColl << l;
        }
        else
            S.StocColl << cant + " - Inventar " + Text(*q, "NR") + " / " + Text(*q, "DATA") + ", " + Text(*q, "CLIENT") +
                              " - " + GetDenSubunit(codSub);
    }
    // The sum is converted once at the end, while the lines above were converted one by one for
    // display.
    S.Rezervat /= S.Paritate;
}
} // namespace

void BagaRezervat(TInfoStocStare &S)
{
    // Both readers need sFilter on alias G at this point. For subunits 0 and 1 sFilterINV is not
    // touched and keeps its initial empty text, so inventories are not filtered either.
    if (S.Subunit < 2)
        S.sFilter.clear();
    else
    {
        S.sFilterINV = " AND INV.SUBUNITATE = " + Cod(S.Subunit);
        S.sFilter = " AND G.CODSUBUNIT = " + Cod(S.Subunit);
    }
    S.StocColl.clear();
    if (S.DetaliatRezervari)
        ListaRezervari(S);
    else
        GetRezervatTotal(S);
    // The heading can be chosen only after the list is read, so it is inserted in front. A sum of
    // 0 gives the "no reservations" text, and GetInfoStoc then leaves out the available line.
    S.StocColl.insert(0, S.Rezervat != 0 ? Mesaj(Ml2 ? Ml2->mlRezervari : nullptr, "Rezervari:") + " \t" +
                                               Padded(S.Rezervat) + " " + S.DenUM
                                         : Mesaj(Ml2 ? Ml2->mlNuExistaRezervari : nullptr, "Nu exista rezervari"));
    VomitaLinii(S);
}

// ---- ordered quantities and forecast ----

namespace
{
// Order is operated, not cancelled and not closed. It is added to an existing WHERE and expects
// COMANDA under alias C.
const char *const CondComanda = " AND C.Operat = 1 AND C.Anulat <> 1 AND coalesce(C.INCHISA, 0) = 0";

double Componenta(TInfoStocStare &S, int TipDoc, const String &Extra, const String &Join = String())
{
    // Sums what remains of one document type with terms up to the reference date. A further table
    // goes in Join, starting with a comma, and its conditions go in Extra. Negative remainders
    // also count unless Extra rules them out. The result is not yet divided by the ratio.
    return S.Valoare("SELECT SUM(C1.RestAcceptat) FROM COMANDA1 C1, COMANDA C" + Join + " WHERE C1.CodObiect = " +
                     Cod(S.CodObiect) + " AND C1.CodComanda = C.CodComanda AND C1.RestAcceptat <> 0 AND C1.Termen <= " +
                     S.sRefDate + CondComanda + " AND C.TipDoc = " + Cod(TipDoc) + Extra);
}

void GetComandatTotal(TInfoStocStare &S)
{
    S.ComandatCatre = S.ComandatDe = 0;
    S.sFilter = SubFiltru(S, "C.SUBUNITATEA");
    struct Impartire
    {
        // The destructor converts the two totals when the function ends, after both have been
        // summed from undivided parts. The single components keep the main unit.
        TInfoStocStare &s;
        ~Impartire()
        {
            s.ComandatCatre /= s.Paritate;
            s.ComandatDe /= s.Paritate;
        }
    } impartire{S};
    const String ob = Cod(S.CodObiect), ref = S.sRefDate;
    S.ComF = std::max(0.0, S.Valoare(" SELECT SUM(RESTACCEPTAT) FROM COMANDA1 C1 , COMANDA C WHERE  C1.CODOBIECT = " +
                                     ob +
                                     " AND C1.CODCOMANDA = C.CODCOMANDA AND C.TIPDOC IN (8) AND coalesce(C.Anulat, 0) <> "
                                     "1 AND coalesce(C.INCHISA, 0) = 0 AND C.OPERAT = 1 AND C1.RESTACCEPTAT >= 0 " +
                                     S.sFilter + " AND C1.Termen <= " + ref));
    const String linii = " AND C1.CodComanda = C.CodComanda AND C1.CodObiect = " + ob + CondComanda + S.sFilter;
    // Adds three sources. The first is the part of production materials not yet programmed, judged
    // by the order's term; the second is the programmed part, judged by the programme's own term;
    // the third is type 18 orders with DISPLIVRARE 2. With one material row of 100, 30 programmed,
    // 10 linked outside a programme and 5 linked to it, the first two give 100 - 30 - 10 = 60 and
    // 30 - 5 = 25.
    S.ComI_IN = S.Valoare(
        "SELECT SUM(RESTACCEPTAT) RESTACCEPTAT FROM (SELECT CMDMAT.cant - (SELECT coalesce(SUM(PF1.CANTPROGRAMAT),0) "
        "FROM PROGRAMF1 PF1 WHERE PF1.CODCOMANDA1 = C1.CODCOMANDA1) - (SELECT coalesce(SUM(L.CANT),0) FROM "
        "INTRPRODLINK L WHERE L.CODLINIECOMANDA = CMDMAT.CODCMDPRODMAT AND coalesce(L.CODPROGRAMF1,0) = 0) AS "
        "RESTACCEPTAT FROM CMDPRODMAT CMDMAT, COMANDA1 C1, COMANDA C, NGEST G WHERE CMDMAT.CodComanda1 = C1.CodComanda1" +
        linii + " AND C1.Termen <= " + ref +
        " AND ((C1.Consum = 1 AND CMDMAT.Tip <> 1) OR (C1.Consum = 2 AND CMDMAT.Tip = 2)) AND C.TipDoc = 53 AND "
        "C.CODGEST = G.CODGEST UNION ALL SELECT SUM(PF1.CANTPROGRAMAT - (select coalesce(sum(l.cant),0) from "
        "intrprodlink l where l.codprogramf1 = PF1.CODPROGRAMF1)) AS RESTACCEPTAT FROM PROGRAMF1 PF1, CMDPRODMAT "
        "CMDMAT, COMANDA1 C1, COMANDA C, NGEST G WHERE PF1.CODCOMANDA1 = C1.CODCOMANDA1 AND CMDMAT.CodComanda1 = "
        "C1.CodComanda1" +
        linii + " AND PF1.Termen <= " + ref +
        " AND ((C1.Consum = 1 AND CMDMAT.Tip <> 1) OR (C1.Consum = 2 AND CMDMAT.Tip = 2)) AND C.TipDoc = 53 AND "
        "C.CODGEST = G.CODGEST UNION ALL SELECT C1.RESTACCEPTAT FROM COMANDA1 C1, COMANDA C WHERE "
        "coalesce(C1.RESTACCEPTAT, 0) > 0" +
        linii + " AND coalesce(C1.CANTACCEPTAT, 0) <> 0 AND C1.Termen <= " + ref +
        " AND C.TipDoc = 18 and C.DISPLIVRARE = 2)A ");
    // Type 44 orders count as incoming when the document's subunit is SUBUNITATEA; the same type
    // counts as outgoing below when it is the source.
    S.ComSubDest = Componenta(S, 44, " AND C.SUBUNITATEA = " + Cod(S.SubunitDoc));
    S.ComandatCatre = S.ComF + S.ComI_IN + S.ComSubDest;

    S.ComGest = Componenta(S, 43, " AND C.CodGest = G.CodGest AND G.Tip = 1" + S.sFilter, ", NGEST G");
    // Orders with DISPLIVRARE 2 are left out because ComI_IN already counts them as incoming.
    // Negative remainders count only when InfoStocPromise is 1: 10 and -3 then give 7 instead of
    // 10.
    S.ComCC = Componenta(S, 18,
                         " AND coalesce(C.DISPLIVRARE,0) <> 2" + S.sFilter +
                             (S.Constanta("InfoStocPromise") == 1 ? String() : String(" AND C1.RESTACCEPTAT > 0")));
    // The Consum and Tip conditions are the opposite of those in ComI_IN, so a material line is
    // either incoming or outgoing, not both.
    S.ComI_OUT = S.Valoare(
        "SELECT SUM(CMDMAT.Rest) FROM CMDPRODMAT CMDMAT, COMANDA1 C1, COMANDA C WHERE CMDMAT.CodObiect = " + ob +
        " AND CMDMAT.CodComanda1 = C1.CodComanda1 AND C1.CodComanda = C.CodComanda AND CMDMAT.Rest <> 0" + CondComanda +
        " AND C1.Termen <= " + ref +
        " AND ((C1.Consum = 1 AND CMDMAT.Tip = 1) OR (C1.Consum = 2 AND CMDMAT.Tip <> 2)) AND C.TipDoc = 53" + S.sFilter);
    S.ComSubSursa = Componenta(S, 44, " AND C.Subunitsursa = " + Cod(S.SubunitDoc));
    S.ComSA = Componenta(S, 92, String());
    S.ComandatDe = S.ComGest + S.ComCC + S.ComI_OUT + S.ComSubSursa + S.ComSA;
}
} // namespace

void BagaPrevizionat(TInfoStocStare &S)
{
    S.StocColl.clear();
    GetComandatTotal(S);
    // Reservations already cover part of the orders, so only the rest is promised: 30 ordered and
    // 20 reserved leave 10. More reserved than ordered gives 0, not a negative promise.
    S.Promise = std::max(0.0, S.ComandatDe - S.RezervatSub);
    // Example: 100 in stock, 50 incoming, 20 reserved, 10 promised, 5 emulated and 0 on retail
    // give 115. The terms come from the earlier sections, so this one has to run after the stock,
    // emulation and reservation ones.
    const double previzionat =
        S.StocTotal + S.ComandatCatre - S.RezervatSub - S.Promise - S.TotalEmul - S.xNedescarcateRetail;
    S.StocColl << MlFormat(Mesaj(Ml2 ? Ml2->mlPrevizionatS : nullptr, "Previzionat : %s"),
                           std::vector<String>{"\t" + FormatFloat("#,##0.00", previzionat)}) +
                      " " + S.DenUM + " din care:";
    auto f = [&S](double v) { return FormatFloat("#,##0.00", v) + " " + S.DenUM; };
    S.StocColl << "Stoc " + f(S.StocTotal) + "  + Nesosite  " + f(S.ComandatCatre) + "  - Rezervate " +
                      f(S.RezervatSub) + "  - Promise " + f(S.Promise) + "  - Emulare nedescarcate " + f(S.TotalEmul) +
                      "  - Retail nedescarcate " + f(S.xNedescarcateRetail);
    VomitaLinii(S);
}

// ---- other subunits ----

void BagaAlteSub(TInfoStocStare &S)
{
    const bool dataAchiz = S.Constanta("InfoStocDataAchizSub") == 1;
    S.StocColl.clear();
    const String ob = Cod(S.CodObiect), sub = Cod(S.Subunit);
    const String ioa = " INNER JOIN IOART1 IOA ON IOA.CODIOART = NS.CODIOART AND " + Cod(S.AnLuna) +
                       " BETWEEN IOA.ALSTART AND IOA.ALSTOP";
    // One row for each subunit above 1 other than the current one. The outer SELECT exists to drop
    // sums of zero by their alias. COD_SubDED is filled only for subunits found in
    // TMP_SUBUNITDEDICATE.
    auto stoc = S.Deschide(
        "SELECT * FROM (SELECT G.CODSUBUNIT AS CodSub, S.DEN_SUBUNIT AS DenSub, S_DED.CODSUBUNIT AS COD_SubDED, "
        "NUM.DEN_UM AS UM, SUM(NS.REST) AS Stoc FROM NIRSTOC NS" +
        ioa +
        ", NIR N, NGEST G LEFT JOIN NSUBUNIT S ON S.CODSUBUNIT = G.CODSUBUNIT LEFT JOIN TMP_SUBUNITDEDICATE S_DED ON "
        "S_DED.CODSUBUNIT = S.CODSUBUNIT, IOART IO, NARTOBJ O, NART A, NUM WHERE NS.CODOBIECT = " +
        ob +
        " AND N.CODNIR = NS.CODNIR AND G.CODGEST = N.GEST AND G.TIP <> 4 AND NS.CODIOART = IO.CODIOART AND IOA.MG <> 5 "
        "AND O.CODOBIECT = " +
        ob + " AND A.CODARTICOL = O.CODARTICOL AND A.CODUM = NUM.CODUM AND G.CODSUBUNIT > 1 AND G.CODSUBUNIT <> " + sub +
        " GROUP BY G.CODSUBUNIT, S_DED.CODSUBUNIT, S.DEN_SUBUNIT, NUM.DEN_UM ORDER BY S.DEN_SUBUNIT) aPG WHERE STOC <> "
        "0");
    // Both stay null without stock detail, so the code below tests them before use.
    std::unique_ptr<TQlvDBSQLTable> detaliu, comenzi;
    if (S.DetaliatStoc)
    {
        // The rows of the subunits come mixed, sorted by management unit; the loop below picks
        // those of one subunit by CODSUB. The purchase date falls back to the receipt's date, and
        // it adds a grouping level when switched on.
        detaliu = S.Deschide(
            "SELECT * FROM (SELECT G.CODSUBUNIT AS CodSub, G.DEN_GEST, IO.DEN_IOART, " +
            String(dataAchiz ? "COALESCE(NS.DATAACHIZ, N.DATANIR) DATAACHIZ," : "") +
            " S_DED.CODSUBUNIT AS COD_SubDED, SUM(NS.REST) AS Stoc FROM NIRSTOC NS" + ioa +
            ", NIR N, NGEST G LEFT JOIN TMP_SUBUNITDEDICATE S_DED ON S_DED.CODSUBUNIT = G.CODSUBUNIT, IOART IO WHERE "
            "NS.CODOBIECT = " +
            ob +
            " AND N.CODNIR = NS.CODNIR AND G.CODGEST = N.GEST AND G.TIP <> 4 AND NS.CODIOART = IO.CODIOART AND "
            "IOA.MG <> 5 AND G.CODSUBUNIT > 1 AND G.CODSUBUNIT <> " +
            sub + " GROUP BY G.CODSUBUNIT, G.DEN_GEST, IO.DEN_IOART, " +
            String(dataAchiz ? "COALESCE(NS.DATAACHIZ, N.DATANIR)," : "") +
            " S_DED.CODSUBUNIT ORDER BY G.DEN_GEST) aPG WHERE STOC <> 0");
        comenzi = S.Deschide("SELECT C.SUBUNITATEA, S.DEN_SUBUNIT, SUM(C1.RestAcceptat) as RestAcceptat\r\nFROM "
                             "COMANDA1 C1 \r\n     INNER JOIN COMANDA C ON C1.CodComanda = C.CodComanda \r\n     INNER "
                             "JOIN NSUBUNIT S ON C.SUBUNITATEA = S.CodSUBUNIT \r\nWHERE C1.CodObiect = " +
                             ob + "\r\n      AND C1.Termen <= " + S.sRefDate +
                             "\r\n      AND C1.RestAcceptat > 0 \r\n      AND C.Operat = 1 AND C.Anulat <> 1 AND "
                             "coalesce(C.INCHISA, 0) = 0 \r\n      AND C.TipDoc = 18\r\n AND C.SUBUNITATEA <> " +
                             Cod(S.SubunitDoc) + "\r\n GROUP BY C.SUBUNITATEA, S.DEN_SUBUNIT");
    }
    auto conditieSubDed = [&S](TDataSet &q)
    {
        // With InfoStocSubDed off every row passes; with it on, only rows of dedicated subunits
        // do.
        TField *f = q.FindField("COD_SUBDED");
        return (f && !f->IsNull() && f->AsLargeInt() != 0) || !S.InfoStocSubDed;
    };
    auto infoPromise = [&comenzi](int64_t codSub)
    {
        if (!comenzi)
            return String();
        // Searches the orders from the start each time, moving the cursor of the shared query.
        // This is harmless here because no other loop over comenzi is running when it is called.
        for (comenzi->First(); !comenzi->Eof(); comenzi->Next())
            if (comenzi->FieldByName("SUBUNITATEA")->AsLargeInt() == codSub)
                return " (Promise clientilor : " + comenzi->FieldByName("RESTACCEPTAT")->AsString() + ")";
        return String();
    };
    auto detaliazaPromise = [&]()
    {
        if (!comenzi || comenzi->IsEmpty())
            return;
        String t = "Promise clientilor la alte subunitati : ";
        for (comenzi->First(); !comenzi->Eof(); comenzi->Next())
            t += " " + Text(*comenzi, "DEN_SUBUNIT") + ":" + FormatFloat("0.00", Nr(*comenzi, "RESTACCEPTAT")) + "; ";
        S.StocColl << t;
    };

    if (stoc->IsEmpty())
    {
        S.StocColl << Mesaj(Ml2 ? Ml2->mlArticolulNuEsteDisponibilLaAlteSubunitati : nullptr,
                            "Articolul nu este disponibil la alte subunitati !");
        detaliazaPromise();
        VomitaLinii(S);
        return;
    }
    // The heading is written only if at least one row will be shown under it. The search moves
    // stoc, so the main loop starts again from First().
    bool titlu = !S.InfoStocSubDed;
    if (!titlu)
        for (stoc->First(); !stoc->Eof() && !titlu; stoc->Next())
            titlu = conditieSubDed(*stoc);
    if (titlu)
        S.StocColl << Mesaj(Ml2 ? Ml2->mlDisponibilLaAlteSubunitati : nullptr, "Disponibil la alte subunitati:");
    // Working on the whole firm the panel's stock already is every subunit's, listed again below.
    S.StocTotalFirma = S.Subunit >= 2 ? S.StocTotal : 0;
    for (stoc->First(); !stoc->Eof(); stoc->Next())
    {
        const int64_t codSub = stoc->FieldByName("CODSUB")->AsLargeInt();
        // Asked once for each subunit, so that the line can show what is free there.
        S.RezSub = S.Valoare("SELECT SUM(R.REST) FROM REZERVATS R, NIRSTOC NS, NIR N, NGEST G WHERE  R.CODNIRSTOC > 0 "
                             "AND coalesce(R.CODCOMANDA1, 0) > 0 AND NS.CODOBIECT = " +
                             ob +
                             " AND NS.CODNIRSTOC = R.CODNIRSTOC AND N.CODNIR = NS.CODNIR AND G.CODGEST = N.GEST AND "
                             "G.CODSUBUNIT = " +
                             Cod(codSub) + S.FilterGest);
        // The subunit line shows stock less reservations: 50 with 8 reserved gives 42. The detail
        // lines under it show the stock before reservations.
        if (conditieSubDed(*stoc))
            S.StocColl << Padded((Nr(*stoc, "STOC") - S.RezSub) / S.Paritate) + " " + S.DenUM + "\t" + " - " +
                              Text(*stoc, "DENSUB") + infoPromise(codSub);
        if (detaliu)
            for (detaliu->First(); !detaliu->Eof(); detaliu->Next())
            {
                if (detaliu->FieldByName("CODSUB")->AsLargeInt() != codSub)
                    continue;
                const double q = Nr(*detaliu, "STOC") / S.Paritate;
                if (conditieSubDed(*detaliu))
                    S.StocColl << "\t\t" + Padded(q) + " " + "\t" + " - " + Text(*detaliu, "DEN_GEST") + "/" +
                                      Text(*detaliu, "DEN_IOART") +
                                      (detaliu->FindField("DATAACHIZ")
                                           ? " / Data achizitie: " + Text(*detaliu, "DATAACHIZ")
                                           : String());
                // Added outside the test above, so the cumulated total also takes in subunits
                // whose lines are not shown. It uses stock before reservations.
                S.StocTotalFirma += q;
            }
    }
    if (S.DetaliatStoc)
    {
        // An empty entry leaves a blank line; ScrieLinie still moves on by one position for it.
        S.StocColl << String();
        // VomitaLinii recognises this line by these words followed by a tab and gives it the
        // heading's style.
        S.StocColl << "Cumulat pe subunitati\t\t" + FormatFloat("#,##0.00", S.StocTotalFirma) + " " + S.DenUM;
    }
    VomitaLinii(S);
}

} // namespace infostoc
