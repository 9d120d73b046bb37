// The stock-value query: receipts, value deliveries and the month before's closing values, summed per group.
#include "documents/stockpicking/V_STOCVAL.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// Each level of the query sums columns under these same names, so one list serves the deliveries,
// the transactions and the final grouping. Renaming an alias in one part breaks the level above
// it.
const char *const Valori =
    "SUM(SOLD) AS SOLD, SUM(ADAOS) AS ADAOS, SUM(SOLDINTR) AS SOLDINTR, SUM(ADAOSINTR) AS ADAOSINTR";

// One delivery kind: its document table and key, and the sign of its values (kind 15 puts value back).
String Livrari(const String &Tipuri, const String &Doc, const String &Cheie, bool Pozitiv, const String &Filtru,
               const String &An, const String &Luna)
{
    // The sign is written into the SQL text: 10 units at a PRETINREG of 5 give SOLD -50 for an
    // ordinary kind and +50 when Pozitiv.
    const String semn = Pozitiv ? String() : String("-");
    const String sold = semn + "(LV.PRETINREG * L1.CANT)";
    const String adaos = semn + "((LV.PRETINREG - LV.PRETACHIZ) * L1.CANT)";
    // Only the positive kind fills SOLDINTR and ADAOSINTR; the others give 0, so their value
    // lowers SOLD without touching the incoming columns. Year and month are tested on the document
    // D, while the date limit in Filtru applies to the delivery.
    return "SELECT LV.GEST, LV.CODIOART, LV.TVANEEX AS TVA, " + sold + " AS SOLD, " + adaos + " AS ADAOS, " +
           (Pozitiv ? sold : String("0")) + " AS SOLDINTR, " + (Pozitiv ? adaos : String("0")) +
           " AS ADAOSINTR\n"
           " FROM <OWNER>.LIVRVAL LV\n"
           " LEFT JOIN <OWNER>.LIVR1 L1 ON L1.CODLIVR1 = LV.CODLIVR1\n"
           " LEFT JOIN <OWNER>.LIVR L ON L.CODLIVR = L1.CODLIVR\n"
           " INNER JOIN <OWNER>." +
           Doc + " D ON D." + Cheie + " = L." + Cheie + "\n WHERE L.OPERAT = 1 AND L.ANULAT = 0 AND L.TIPLIVR " +
           Tipuri + "\n AND D.AN = " + An + " AND D.LUNA = " + Luna + Filtru;
}
} // namespace

String TStocValObj::Tva() const
{
    // FloatToStr follows the regional decimal separator. Left as "9,5" inside SQL the rate would
    // read as two items, so it becomes "9.5".
    return StringReplace(FloatToStr(aProcTVA), ",", ".", {rfReplaceAll});
}

String TStocValObj::Filtru(const char *Data, const char *Gest, const char *CodIoArt, const char *TvaCol) const
{
    // Even without a filter a line break is returned, because the callers glue "UNION ALL" or an
    // SQL comment straight after this text.
    if (!Filtered)
        return "\n";
    // The limit goes in as text, so aDataLimita must already be written day.month.year.
    String f = String("\n AND ") + Data + "  <=  TO_DATE('" + aDataLimita + "', 'dd.mm.YYYY')";
    // With DoarDataLimita the date is the sole restriction and every group stays in; otherwise the
    // query narrows to one unit, type and rate.
    if (!DoarDataLimita)
        f += String("\nAND ") + Gest + " = " + IntToStr(aGest) + "\nAND " + CodIoArt + " = " + IntToStr(aCodIoart) +
             "\nAND " + TvaCol + " = " + Tva();
    return f + "\n";
}

String TStocValObj::V_STOCVAL_NIRURI() const
{
    const String f = Filtru("N.DATANIR", "N.GEST     ", "NS.CODIOART", "NS.TVA     ");
    const String an = IntToStr(AnTemp), luna = IntToStr(LunaTemp);
    auto parte = [&](const String &Tipuri, const String &Doc, const String &Cheie, const char *Alias)
    {
        // A receipt is incoming value in full, so SOLDINTR repeats SOLD: 10 units at PRET 2.5 with
        // ADAOS 0.5 give 25 and 5 in both pairs.
        return "SELECT N.GEST, NS.CODIOART, NS.TVA, NS.CANTNIR * NS.PRET AS SOLD, NS.CANTNIR * NS.ADAOS AS ADAOS,"
               " NS.CANTNIR * NS.PRET AS SOLDINTR, NS.CANTNIR * NS.ADAOS AS ADAOSINTR\n"
               " FROM <OWNER>.NIRSTOC NS\n"
               " LEFT JOIN <OWNER>.TMP_IOART_LUNA IOALUNA ON IOALUNA.CODIOART = NS.CODIOART\n"
               " LEFT JOIN <OWNER>.NIR N ON N.CODNIR = NS.CODNIR\n"
               " LEFT JOIN <OWNER>." +
               Doc + " " + Alias + " ON " + Alias + "." + Cheie + " = N." + Cheie +
               "\n WHERE IOALUNA.MG = 5 AND N.ANULAT = 0 AND N.OPERAT = 1 AND N.TIPNIR IN " + Tipuri + "\n AND " +
               Alias + ".AN = " + an + " AND " + Alias + ".LUNA = " + luna + f;
    };
    // UNION ALL: two receipts of equal value are two receipts
    return "(\n-- niruri\n" + parte("(1, 2, 3, 4, 6, 7)", "INTRARI", "CODINTR", "I") + "UNION ALL\n" +
           parte("(12, 13)", "TRANSF", "CODTRANSF", "T") + "--end niruri\n)";
}

String TStocValObj::V_STOCVAL_LIVRARI() const
{
    const String f = Filtru("L.DATALIVR ", "LV.GEST    ", "LV.CODIOART", "LV.TVANEEX ");
    const String an = IntToStr(AnTemp), luna = IntToStr(LunaTemp);
    return "(\n-- livrari\nSELECT GEST, CODIOART, TVA, " + String(Valori) + " FROM (\n" +
           Livrari("IN (1, 2, 3, 4)", "INTRARI", "CODINTR", false, f, an, luna) + "UNION ALL\n" +
           Livrari("IN (14, 16, 19, 20, 23)", "IESIRI", "CODIES", false, f, an, luna) + "UNION ALL\n" +
           Livrari("IN (12, 13)", "TRANSF", "CODTRANSF", false, f, an, luna) + "UNION ALL\n" +
           Livrari("= 15", "IESIRI", "CODIES", true, f, an, luna) + ") D1\nGROUP BY GEST, CODIOART, TVA\n)";
}

String TStocValObj::V_STOCVAL_TRANZACTII() const
{
    // SELECT * under UNION ALL matches columns by position, so both parts must keep the order
    // GEST, CODIOART, TVA, SOLD, ADAOS, SOLDINTR, ADAOSINTR.
    return "(\n-- tranzactii\nSELECT GEST, CODIOART, TVA, " + String(Valori) + " FROM (\nSELECT * FROM " +
           V_STOCVAL_NIRURI() + " E\n-- UNION DE NIR_LIVRARI\nUNION ALL\nSELECT * FROM " + V_STOCVAL_LIVRARI() +
           " D2\n) X\nGROUP BY GEST, CODIOART, TVA\n)";
}

String TStocValObj::V_STOCVAL_PREC() const
{
    String f = "\n";
    // Closing values belong to a whole month and have no day to compare, so the date limit is left
    // out here and only the group filter applies.
    if (Filtered && !DoarDataLimita)
        f = "\n AND GEST     = " + IntToStr(aGest) + "\nAND CODIOART = " + IntToStr(aCodIoart) +
            "\nAND TVA      = " + Tva() + "\n";
    // AnPrec and LunaPrec are taken as the caller set them; nothing here derives them from AnTemp
    // and LunaTemp.
    return "(\n-- stocvallunaprec\nSELECT GEST, CODIOART, TVA, SOLD, ADAOS, SOLDINTR, ADAOSINTR FROM "
           "<OWNER>.STOCVALLUNA\n WHERE AN = " +
           IntToStr(AnPrec) + " AND LUNA = " + IntToStr(LunaPrec) + f + "-- endstocvallunaprec\n)";
}

String TStocValObj::TextStocVal() const
{
    // A group closing at 500, with 200 received and 150 delivered, comes out as 500 + 200 - 150 =
    // 550.
    return "SELECT GEST, CODIOART, TVA, " + String(Valori) + " FROM (\nSELECT * FROM " + V_STOCVAL_TRANZACTII() +
           " A2\n-- UNION DE TRANZACTII + LIVRVALPRECEDENT\nUNION ALL\nSELECT * FROM " + V_STOCVAL_PREC() +
           " B1\n) C2\nGROUP BY GEST, CODIOART, TVA";
}

String TStocValObj::MakeViewStocVal()
{
    // This must run before the returned text is opened; a caller of TextStocVal alone has to make
    // this call itself.
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    return TextStocVal();
}
