// Documents and their obligations: the orders behind a sales document, mass and volume for parcels, the parcel
// of a document, the document of an obligation, due days and payment terms, open advances.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "accounting/payments/StingeriDoc.h"
#include "framework/controls/QlvButtons.h"
#include "documents/DeschideDoc.h"
#include "documents/linesources/InfoFact.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include "framework/text/MlText.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include <memory>

using namespace qlvtools;

namespace
{
// Answers questions about documents and the obligations they leave by building one SQL statement
// per question and reading its first row. An obligation leads through its general row to a
// document type and code, and the type decides which tables are read: 19 to 26 go to the sales
// tables, 1 to 9 to the purchase tables. GetInfoFactura does this step for ShowInfoFactura, which
// then opens either the document's own form or a plain list of its lines. Sums and terms fall back
// to zero when nothing is found. The two modal windows publish themselves in a global pointer that
// is cleared before the form is destroyed.
String Cod(int64_t v)
{
    return IntToStr(v);
}

// Expects the mass in the first column and the volume in the second. Both outputs are written in
// either case, so the caller never keeps an old value when the query returns no row.
void SumeMasaVolum(const String &Sql, double &Masa, double &Volum)
{
    auto q = OpenSql(Sql);
    Masa = q->Eof() ? 0 : q->Fields(0)->AsFloat();
    Volum = q->Eof() ? 0 : q->Fields(1)->AsFloat();
}

// Adds up the unpaid rest of a partner over the two given meanings. COALESCE turns the NULL of an
// empty sum into 0. Only a total above 1 counts as open: 1.00 gives false and 1.01 gives true, so
// rounding remainders do not show up as an advance.
bool AvansDeschis(int32_t CodPart, int Semn1, int Semn2)
{
    auto q = OpenSql("SELECT COALESCE(SUM(REST), 0) FROM OBLIGPIF WHERE CODPART = " + Cod(CodPart) +
                     " AND SEMNIFICATIE IN (" + Cod(Semn1) + ", " + Cod(Semn2) + ")");
    return !q->Eof() && q->Fields(0)->AsFloat() > 1;
}

// Both ends belong to the range. GetInfoDocObligStins writes the same limits into its SQL, so a
// change here must be made there too.
bool TipVanzare(int32_t t)
{
    return t >= 19 && t <= 26;
}
// As with the sales range, the limits 1 and 9 are repeated in the SQL of GetInfoDocObligStins and
// must stay equal to it.
bool TipCumparare(int32_t t)
{
    return t >= 1 && t <= 9;
}
} // namespace

// Fills the caller's query with the orders behind a sales document and leaves it open on the first
// row, ready to be read. The result is false when no line is linked to an order. DISTINCT is
// needed because many lines may come from one order, which must be listed once.
bool GetInfoComenziIes(int32_t TipDoc, int64_t CodIes, TQlvDBSQLTable &Query)
{
    // A delivery-note invoice reaches its orders through the notes' lines.
    const String drum = TipDoc == 26 ? String("IESLINK l, IESLINK l2, COMANDA1 c1 WHERE l.CODIES1 = i1.CODIES1 AND "
                                              "l2.CODIES1 = l.CODLINIEAVIZ AND c1.CODCOMANDA1 = l2.CODLINIECOMANDA")
                                     : String("IESLINK l, COMANDA1 c1 WHERE l.CODIES1 = i1.CODIES1 AND "
                                              "c1.CODCOMANDA1 = l.CODLINIECOMANDA");
    // The query may still be open from an earlier use, so it is closed before its connection and
    // text are replaced.
    Query.Close();
    Query.SetConnection(Conn(nullptr));
    Query.SetSQLText("SELECT DISTINCT c.codcomanda, c.prefixdoc, c.nrdoc, c.datadoc, c.nri FROM COMANDA c WHERE "
                     "c.CODCOMANDA IN (SELECT c1.CODCOMANDA FROM IESIRI1 i1, " +
                     drum + " AND i1.CODIES = " + Cod(CodIes) + ") ORDER BY c.datadoc, c.nrdoc");
    Query.Open();
    return !Query.Eof();
}

// Multiplies each article's unit mass and volume by the line's quantity, over the '=' lines only.
// An article with no mass counts as 0: 3 pieces of 2.5 and 2 pieces without a mass give 7.5.
void GetMasaVolumFactIes(int64_t CodIes, double &Masa, double &Volum)
{
    SumeMasaVolum("SELECT COALESCE(SUM(COALESCE(o.MASA, 0) * COALESCE(i1.CANT, 0)), 0), "
                  "COALESCE(SUM(COALESCE(o.VOLUM, 0) * COALESCE(i1.CANT, 0)), 0) FROM IESIRI1 i1, NARTOBJ o WHERE "
                  "o.CODOBIECT = i1.CODOBIECT AND i1.TIPLINIE = '=' AND i1.CODIES = " +
                      Cod(CodIes),
                  Masa, Volum);
}

// Works on the accepted quantity, not the ordered one, so a line with nothing accepted yet adds 0.
// Unlike the sum for sales documents, it does not filter by line type.
void GetMasaVolumComanda(int64_t CodComanda, double &Masa, double &Volum)
{
    SumeMasaVolum("SELECT COALESCE(SUM(COALESCE(o.MASA, 0) * COALESCE(c1.CANTACCEPTAT, 0)), 0), "
                  "COALESCE(SUM(COALESCE(o.VOLUM, 0) * COALESCE(c1.CANTACCEPTAT, 0)), 0) FROM COMANDA1 c1, NARTOBJ o "
                  "WHERE o.CODOBIECT = c1.CODOBIECT AND c1.CODCOMANDA = " +
                      Cod(CodComanda),
                  Masa, Volum);
}

// NrPachet and SeriePachet are written only when a parcel is found; on false they keep what the
// caller had in them. The inner joins mean that a parcel counts only if its document book and its
// store exist.
bool PaketGeneratPentru(int32_t TipDoc, int32_t CodDoc, int32_t &NrPachet, String &SeriePachet, int32_t TipLivrare)
{
    auto q = OpenSql("SELECT p.NRDOC, d.SERIE FROM PACHETE p JOIN PACHETE1 p1 ON p1.CODPACHETE = p.CODPACHETE "
                     "JOIN DOCCARNETE d ON d.CODCARNET = p.CARNETDOC JOIN NGEST g ON g.CODGEST = p.GESTIUNE "
                     "LEFT JOIN NPERS pe ON pe.CODPERS = g.CODGESTIONAR WHERE p1.TIPDOC = " +
                     Cod(TipDoc) + " AND p1.CODDOC = " + Cod(CodDoc) + " AND p.TIPLIVRARE = " + Cod(TipLivrare));
    if (q->Eof())
        return false;
    NrPachet = q->Fields(0)->AsInteger();
    SeriePachet = q->Fields(1)->AsString();
    return true;
}

// The type condition sits inside each LEFT JOIN, so at most one document table matches and the
// others give NULL. This matters because codes of different tables can be equal: code 50 may exist
// in both IESIRI and INTRARI. The numbers are cast to text so that the CASE branches share one
// type.
String GetInfoDocObligStins(int64_t CodObligPIF)
{
    // One row: the general row's type, the document's text before the number, the number and the date.
    auto q = OpenSql(
        "SELECT g.TIPDOC, "
        "CASE WHEN g.TIPDOC IN (29, 30, 31, 33) THEN t.DOC WHEN g.TIPDOC BETWEEN 19 AND 26 THEN i.PREFIXDOC "
        "WHEN g.TIPDOC BETWEEN 1 AND 9 THEN n.PREFIXDOC WHEN g.TIPDOC = 28 THEN 'PV' WHEN g.TIPDOC = 35 THEN 'NC' END, "
        "CASE WHEN g.TIPDOC IN (29, 30, 31, 33) THEN CAST(t.NRDOC AS VARCHAR(30)) WHEN g.TIPDOC BETWEEN 19 AND 26 "
        "THEN CAST(i.NRDOC AS VARCHAR(30)) WHEN g.TIPDOC BETWEEN 1 AND 9 THEN CAST(n.NRDOC AS VARCHAR(30)) "
        "WHEN g.TIPDOC = 28 THEN CAST(c.NRDOC AS VARCHAR(30)) WHEN g.TIPDOC = 35 THEN CAST(nc.NRDOC AS VARCHAR(30)) "
        "END, "
        "CASE WHEN g.TIPDOC IN (29, 30, 31, 33) THEN t.DATADOC WHEN g.TIPDOC BETWEEN 19 AND 26 THEN i.DATADOC "
        "WHEN g.TIPDOC BETWEEN 1 AND 9 THEN n.DATADOC WHEN g.TIPDOC = 28 THEN c.DATADOC WHEN g.TIPDOC = 35 THEN "
        "nc.DATADOC END "
        "FROM OBLIGPIF o JOIN GENERAL g ON g.CODGENERAL = o.CODGENERAL "
        "LEFT JOIN TREZOR1 t ON g.TIPDOC IN (29, 30, 31, 33) AND t.CODTREZOR1 = g.CODDOC "
        "LEFT JOIN IESIRI i ON g.TIPDOC BETWEEN 19 AND 26 AND i.CODIES = g.CODDOC "
        "LEFT JOIN INTRARI n ON g.TIPDOC BETWEEN 1 AND 9 AND n.CODINTR = g.CODDOC "
        "LEFT JOIN COMPENS c ON g.TIPDOC = 28 AND c.CODCOMPENS = g.CODDOC "
        "LEFT JOIN NC nc ON g.TIPDOC = 35 AND nc.CODNC = g.CODDOC WHERE o.CODOBLIGPIF = " +
        Cod(CodObligPIF));
    if (q->Eof())
        return String();
    const int32_t tip = q->Fields(0)->AsInteger();
    // For other types the CASE expressions have no branch and give NULL, so an empty text is
    // returned instead of a bare pair of brackets.
    if (!(tip == 29 || tip == 30 || tip == 31 || tip == 33 || TipVanzare(tip) || TipCumparare(tip) || tip == 28 ||
          tip == 35))
        return String();
    // Stays empty when the document has no date; the brackets are still written.
    String data;
    if (!q->Fields(3)->IsNull())
        data = FormatDateTime("dd.mm.yyyy", q->Fields(3)->AsDateTime());
    // A numeric number reads as the data layer writes numbers; a sales number may hold letters and stays as it is.
    const String nr = Trim(q->Fields(2)->AsString());
    // "0012" parses as a number and is shown as 12, while "12A" does not parse and is shown
    // unchanged. Prefix and number are joined without a space.
    double v = 0;
    const String text = TryStrToFloat(nr, v) ? FloatToStr(v) : nr;
    return q->Fields(1)->AsString() + text + "(" + data + ")";
}

// CodDoc stays 0 unless the obligation comes from a purchase or sales document, and callers take 0
// as the sign that there is no invoice. TipDoc is filled for other types too, so it must not be
// used alone for that test.
void GetInfoFactura(int64_t CodObligPIF, int64_t &CodDoc, int32_t &TipDoc)
{
    CodDoc = 0;
    TipDoc = 0;
    auto q = OpenSql("SELECT g.TIPDOC, g.CODDOC FROM OBLIGPIF o, GENERAL g WHERE g.CODGENERAL = o.CODGENERAL AND "
                     "o.CODOBLIGPIF = " +
                     Cod(CodObligPIF));
    if (q->Eof())
        return;
    TipDoc = q->Fields(0)->AsInteger();
    if (TipCumparare(TipDoc) || TipVanzare(TipDoc))
        CodDoc = q->Fields(1)->AsLargeInt();
}

void ShowInfoFactura(int64_t CodObligPIF, bool Simplu)
{
    int64_t cod = 0;
    int32_t tip = 0;
    GetInfoFactura(CodObligPIF, cod, tip);
    if (cod == 0)
        return;
    if (!Simplu)
    {
        DeschideEditForm(nullptr, cod, tip);
        return;
    }
    // Testing against 9 is enough here, because a non-zero code comes only with types 1 to 9 or 19
    // to 26.
    const bool iesire = tip > 9;
    const String l = iesire ? "IESIRI1" : "INTRARI1";
    const String d = iesire ? "IESIRI" : "INTRARI";
    const String k = iesire ? "CODIES" : "CODINTR";
    // Purchase lines carry no discount.
    const String disc = iesire ? "l.PROCDISC" : "0";
    // The table and key names come from the fixed literals above, and aliases l and d keep the
    // rest of the text common to both sides. The document totals come from the header, so they
    // repeat on each line and must not be summed.
    auto q =
        OpenSql("SELECT l.INDEXLOCAL NR, o.DENUMIRE, l.CANT, u.DEN_UM1, l.PU, l.CANT * l.PU VALOARE, l.TVA, "
                "d.VALDOC - d.TVADOC TOTVAL, d.VALDOC, d.TVADOC, g.DEN_GEST, " +
                disc + " PROCDISC, o.CODINTERN, o.CODEXTERN FROM " + l + " l JOIN " + d + " d ON d." + k + " = l." + k +
                " JOIN NARTOBJ o ON o.CODOBIECT = l.CODOBIECT LEFT JOIN NUM1 u ON u.CODUM1 = l.UMSEC "
                "LEFT JOIN NGEST g ON g.CODGEST = l.GESTACT WHERE l." +
                k + " = " + Cod(cod) + " AND l.TIPLINIE IN ('=', 'S', 'V') ORDER BY l.INDEXLOCAL");
    q->FieldByName("TVA")->SetDisplayFormat("#,##0.##");
    q->FieldByName("Valoare")->SetDisplayFormat("#,##0.##");
    if (q->IsEmpty())
        return;
    // The form is created after the query and so destroyed before it, which keeps the data set
    // alive as long as the form's data source points to it.
    std::unique_ptr<TEInfoFact> f(new TEInfoFact(nullptr));
    EInfoFact = f.get();
    struct Eliberare
    {
        ~Eliberare() { EInfoFact = nullptr; }
    } eliberare;
    f->DataSource1->SetDataSet(q.get());
    f->ShowModal();
}

void DocumenteCeStingDocCurent(int32_t TipDoc, int64_t CodDoc, double NrDoc, TDateTime DataDoc)
{
    std::unique_ptr<TEStingeriDoc> f(new TEStingeriDoc(nullptr));
    EStingeriDoc = f.get();
    // Declared after the form, so its destructor runs first: the global is null before the form
    // goes away, also when an exception leaves the function.
    struct Eliberare
    {
        ~Eliberare() { EStingeriDoc = nullptr; }
    } eliberare;
    // The document's identity must be in place before DoSelecteazaFromDoc is called further down
    // to fill the list.
    f->sTipDoc = IntToStr(TipDoc);
    f->sCodDoc = IntToStr(CodDoc);
    f->TipDocEditat = TipDoc;
    f->SkipSchimbareLuna = true;
    // Type 18 selects the first group, 19 to 28 the second and 29 to 33 the third. A higher type,
    // such as 35, leaves the group's selection as it was.
    if (TipDoc <= 18)
        f->RTipDoc->SetItemIndex(0);
    else if (TipDoc <= 28)
        f->RTipDoc->SetItemIndex(1);
    else if (TipDoc <= 33)
        f->RTipDoc->SetItemIndex(2);
    f->BDoc->SetCaption(FloatToStr(NrDoc) + "\\" + DateToStr(DataDoc));
    // The window is bound to the document it was opened for, so neither the document nor its group
    // can be changed by the user.
    f->BDoc->SetEnabled(false);
    f->RTipDoc->SetEnabled(false);
    f->DoSelecteazaFromDoc();
    if (!f->Lista->IsEmpty())
        f->ShowModal();
    else
        MultiLangMsgDlg("Nu exista documente care sting aceasta obligatie", Ml->mlEroare->Text(), mtError, taCenter,
                        {mbOK}, mbOK, 0);
}

// Finds the due days valid in the working month: the partner's period with the latest start not
// after that month, else the value on the partner itself. The partner's value is also used when
// that period holds NULL. An unknown partner gives 0.
int32_t GetScadentaV(int64_t CodPart)
{
    const TAnLuna &l = g_AnLuna->Lucru();
    // Year and month become one number that grows by 1 each month, also across a year's end: year
    // 10 month 12 gives 132 and year 11 month 1 gives 133. The SQL must use the same formula for
    // the comparison to hold.
    const String w = Cod(int64_t(l.An) * 12 + l.Luna);
    auto q = OpenSql("SELECT COALESCE((SELECT MAX(p1.SCADENTAV) FROM NPART1 p1 WHERE p1.CODPART = p.CODPART AND "
                     "p1.ANSTART * 12 + p1.LUNASTART = (SELECT MAX(x.ANSTART * 12 + x.LUNASTART) FROM NPART1 x WHERE "
                     "x.CODPART = p.CODPART AND x.ANSTART * 12 + x.LUNASTART <= " +
                     w + ")), p.SCADENTAV) FROM NPART p WHERE p.CODPART = " + Cod(CodPart));
    return q->Eof() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsInteger();
}

// Setare fixes the order in which the three terms are tried, and the first one that is not 0 wins.
// With Setare 3 and terms 30 (constant), 0 (partner) and 15 (article), the partner is skipped and
// the result is 15; with Setare 1 it is 30.
int32_t AnalizaTermenPlata(int32_t TermenConst, int32_t TermenPart, int32_t TermenArt, int32_t Setare)
{
    int32_t ordine[3];
    switch (Setare)
    {
    case 1:
        ordine[0] = TermenConst, ordine[1] = TermenPart, ordine[2] = TermenArt;
        break;
    case 2:
        ordine[0] = TermenConst, ordine[1] = TermenArt, ordine[2] = TermenPart;
        break;
    case 3:
        ordine[0] = TermenPart, ordine[1] = TermenArt, ordine[2] = TermenConst;
        break;
    case 4:
        ordine[0] = TermenArt, ordine[1] = TermenPart, ordine[2] = TermenConst;
        break;
    default:
        // An unknown setting means no term at all, even when the terms passed in are not 0.
        return 0;
    }
    for (int32_t t : ordine)
        if (t != 0)
            return t;
    return 0;
}

bool ExistaAvansClient(int32_t CodPart)
{
    return AvansDeschis(CodPart, 210, 410);
}

bool ExistaAvansFurn(int32_t CodPart)
{
    return AvansDeschis(CodPart, 110, 310);
}
