// Whether other documents depend on a document, account kinds, contract and stock checks, last prices, session
// setters and the monthly records of the accounting types.
#include "tools/QlvToolsStari.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "accounting/treasury/PGViews.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <cmath>

using namespace qlvtools;

namespace
{
TAnLuna Lucru()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
}

void Mesaj(const String &Text, TMsgDlgType Tip, const String &Titlu = String())
{
    MultiLangMsgDlg(Text, Titlu, Tip, taCenter, {mbOK}, mbOK, 0);
}

// The first column of the first row, 0 for no row or null.
double Prima(const String &Sql, TQlvSQLConnection *c = nullptr)
{
    auto q = OpenSql(Sql, c);
    // The null test matters for SUM and MIN, which give one row holding null when nothing matches.
    if (q->Eof() || q->Fields(0)->IsNull())
        return 0;
    return q->Fields(0)->AsFloat();
}

String Cod(int64_t v)
{
    return String::number(v);
}

// A missing constant table and an unknown symbol both read as 0, so callers compare with the one
// value that switches their rule on.
int64_t ConstInt(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsInteger() : 0;
}

// The obligations of a document's journal header: the header carries the document's code, or for a type-35
// note the code of one of its lines.
String ObligatiiDocument(int32_t TipDoc, int64_t CodDoc)
{
    // The result is a subselect of obligation codes, meant to stand inside an IN (...) of the
    // caller's query.
    const String coddoc =
        TipDoc == 35 ? "G.CODDOC IN (SELECT NC1.CODNC1 FROM NC1 WHERE NC1.CODNC = " + Cod(CodDoc) + ")"
                     : "G.CODDOC = " + Cod(CodDoc);
    return "SELECT O.CODOBLIGPIF FROM OBLIGPIF O, GENERAL G WHERE G.CODGENERAL = O.CODGENERAL AND G.TIPDOC = " +
           Cod(TipDoc) + " AND " + coddoc;
}

bool KindFunc(const String &Functie, int64_t Cont)
{
    // The server function answers with a number; anything above 0 means yes, while null or 0 means
    // no.
    return AsInt0(CallFunc(Functie, {double(Cont)})) > 0;
}
} // namespace

// ---- document and obligation state ----

bool DocCuObligatiiStinse(int32_t TipDoc, int64_t CodDoc, const String &Msg, TQlvSQLConnection *aConnection,
                          bool Mute)
{
    String mesaj = Msg;
    // Three tests run in turn, and the later ones are skipped once one has succeeded: settlements,
    // then the cheque drawer, then MT103 payments. Mute suppresses only the message, not the
    // result.
    bool r = Prima("SELECT COUNT(*) FROM STINGERE S JOIN OBLIGPIF O ON S.CODSTINSPIF = O.CODOBLIGPIF "
                   "LEFT JOIN GENERAL G ON G.CODGENERAL = O.CODGENERAL WHERE G.TIPDOC = " +
                       Cod(TipDoc) + " AND G.CODDOC = " + Cod(CodDoc),
                   aConnection) > 0;
    if (!r)
        r = Document_In_Sertar_CECuri(TipDoc, CodDoc, aConnection);
    if (!r && Document_In_PLATI_MT103(TipDoc, CodDoc, aConnection))
    {
        r = true;
        // Replaces even a text supplied by the caller, because the reason is now known more
        // exactly. With no text from either source the general message below is shown.
        mesaj = "``Document implicat in PLATI MT103";
    }
    if (r && !Mute)
        Mesaj(!mesaj.isEmpty() ? mesaj
                               : String("Document implicat in tranzactii Casa / Banca ori stornari "
                                        "AVANSURI/GARANTII##Nu-l poti sterge, anula sau seta ca \"NEOPERAT\" !!"),
              mtInformation);
    return r;
}

bool Document_In_Sertar_CECuri(int32_t TipDoc, int64_t CodDoc, TQlvSQLConnection *aConnection)
{
    return Prima("SELECT COUNT(*) FROM NSERTAR1 S1 WHERE S1.CODOBLIGPIF IN (" + ObligatiiDocument(TipDoc, CodDoc) +
                     ")",
                 aConnection) > 0;
}

bool Document_In_PLATI_MT103(int32_t TipDoc, int64_t CodDoc, TQlvSQLConnection *aConnection)
{
    // Document types above 9 are answered without a query.
    if (TipDoc > 9)
        return false;
    return Prima("SELECT COUNT(*) FROM PLATI1 P1 WHERE P1.CODOBLIGPIF IN (" + ObligatiiDocument(TipDoc, CodDoc) + ")",
                 aConnection) > 0;
}

double Total_Preluat_In_Sertar(int64_t CodObligPIF)
{
    // An obligation with no drawer lines sums to null, which Prima turns into 0.
    return Prima("SELECT SUM(VALOARE) FROM NSERTAR1 WHERE CODOBLIGPIF = " + Cod(CodObligPIF));
}

// Returns true when no obligation is exceeded by its settlements, its settled VAT or its drawer
// amounts. It stops at the first one that is, leaving the dataset's cursor on that row.
bool Valid_Neconcord_Stingeri_Oblig(TDataSet *ObligPIF, bool &stingeriTVA)
{
    stingeriTVA = false;
    for (ObligPIF->First(); !ObligPIF->Eof(); ObligPIF->Next())
    {
        const int64_t cod = ObligPIF->Fields(0)->AsLargeInt();
        // Magnitudes are compared, so credit amounts follow the same rule: an obligation of -100
        // with -120 settled fails because 120 is greater than 100.
        const double valoare = std::fabs(ObligPIF->Fields(3)->AsFloat());
        if (std::fabs(TOTAL_Stins_Obligatie(cod)) > valoare)
            return false;
        if (std::fabs(TOTAL_TVAStins_Obligatie(cod)) > std::fabs(ObligPIF->Fields(25)->AsFloat()))
        {
            // Lets the caller tell a VAT excess from the other two failures, which also return
            // false but leave this flag false.
            stingeriTVA = true;
            return false;
        }
        if (std::fabs(Total_Preluat_In_Sertar(cod)) > valoare)
            return false;
    }
    return true;
}

bool DocumentRegularizat(int32_t TipDoc, int64_t CodDoc, const String &Msg)
{
    auto q = OpenSql("SELECT G.CODGENERAL, REG.DATA FROM GENERAL G LEFT JOIN GENERAL_REG REG ON "
                     "REG.CODGENERAL = G.CODGENERAL WHERE G.TIPDOC = " +
                     Cod(TipDoc) + " AND G.CODDOC = " + Cod(CodDoc));
    for (; !q->Eof(); q->Next())
    {
        // The left join also returns headers with no regularization row; their date reads as empty
        // text and they are skipped. The first header that has a date decides.
        const String data = q->Fields(1)->AsString();
        if (!data.isEmpty())
        {
            Mesaj(Format("Document regularizat la data %s ## %s", {data, Msg}), mtInformation);
            return true;
        }
    }
    return false;
}

namespace
{
// Shared by the two sign checks, which differ only in the filter that picks the stock rows of the
// edited line. It acts only when a quantity that was zero or positive is about to become negative.
void VerificaSemn(String &aText, TDataSet *intrari1, TDataSet *NirStoc, const String &Filtru)
{
    String t = aText;
    // Thousand separators would make the parse fail: with a comma as separator, "-1,200" becomes
    // "-1200". Text that still does not parse counts as 0, so no check is made for it.
    t.remove(FormatSettings().ThousandSeparator);
    double nou = 0;
    if (!TryStrToFloat(t, nou))
        nou = 0;
    if (!(nou < 0 && intrari1->Fields(12)->AsFloat() >= 0))
        return;
    // A stock row still being edited is posted first, so that the clone below sees it. This
    // happens only after the sign test, so ordinary edits do not post anything.
    if (NirStoc->State() == dsEdit || NirStoc->State() == dsInsert)
        NirStoc->Post();
    // Filter and navigation are applied to the clone, so NirStoc keeps its own filter and current
    // row.
    TMemTable clona;
    clona.CloneCursor(*NirStoc, true);
    clona.SetFilter(Filtru);
    clona.SetFiltered(true);
    for (clona.First(); !clona.Eof(); clona.Next())
    {
        if (GetNumarLivrariDinNir(clona.Fields(0)->AsLargeInt()) > 0)
        {
            Mesaj("Sunt livrari de la aceasta pozitie ##Nu poti schimba cantitatea  !", mtError);
            // One delivered position is enough: the pending edit of the line is dropped and the
            // remaining stock rows are not examined.
            intrari1->Cancel();
            return;
        }
    }
}
} // namespace

// Recomputes the value columns of delivery lines from the stock rows they were taken from. Lines
// whose stock code is not found keep their values, and the cursor ends past the last line.
void CheckNirStocValues(int64_t aTag, int64_t aCodIes, TDataSet *Livr1Cursor, bool FaraPMP)
{
    CurataTabla("TMP_MANEVRA");
    SetCoduriFiltru(Livr1Cursor, "CODNIRSTOC", tfAll, true);
    // The two OR conditions leave out just the receipts having both TIPNIR equal to aTag and
    // CODIES equal to aCodIes. COALESCE is needed because a comparison with null is never true and
    // would drop receipts with an empty type or delivery code.
    auto q = OpenSql("SELECT NS.* FROM NIRSTOC NS, NIR N WHERE (COALESCE(N.TIPNIR, 0) <> " + Cod(aTag) +
                     " OR COALESCE(N.CODIES, 0) <> " + Cod(aCodIes) +
                     ") AND N.CODNIR = NS.CODNIR AND NS.CODNIRSTOC IN (SELECT CODUNIC FROM TMP_MANEVRA)");
    TMemTable stoc;
    stoc.SetData(*q);
    // FindKey in the loop searches the active index, so the index is defined and selected before
    // the first search.
    stoc.IndexDefs().Add("CodNirStoc", "CODNIRSTOC");
    stoc.SetIndexName("CodNirStoc");
    // the firm table's columns by name: its order is not the working table's
    TField *ioart = stoc.FieldByName("CODIOART"), *pret = stoc.FieldByName("PRET"), *adaos = stoc.FieldByName("ADAOS"),
           *tva = stoc.FieldByName("TVA");
    for (Livr1Cursor->First(); !Livr1Cursor->Eof(); Livr1Cursor->Next())
    {
        if (!stoc.FindKey({Variant(static_cast<long long>(Livr1Cursor->Fields(5)->AsLargeInt()))}))
            continue;
        const double cant = Livr1Cursor->Fields(25)->AsFloat();
        Livr1Cursor->Edit();
        // The stock price is split into cost and markup, each times the quantity. With price 12,
        // markup 2 and quantity 3, column 32 gets (12 - 2) * 3 = 30 and column 33 gets 2 * 3 = 6.
        Livr1Cursor->Fields(32)->SetAsFloat((pret->AsFloat() - adaos->AsFloat()) * cant);
        Livr1Cursor->Fields(33)->SetAsFloat(adaos->AsFloat() * cant);
        Livr1Cursor->Fields(34)->SetAsFloat(tva->AsFloat());
        Livr1Cursor->Fields(27)->SetAsFloat(ioart->AsFloat());
        if (FaraPMP)
            Livr1Cursor->Fields(8)->SetAsFloat(0);
        Livr1Cursor->Post();
    }
}

void VerificaSchimbareSemn(String &aText, TDataSet *intrari1, TDataSet *NirStoc)
{
    VerificaSemn(aText, intrari1, NirStoc, "CodIntr1 = " + intrari1->Fields(0)->AsString());
}

void VerificaSchimbareSemnDVI(String &aText, TDataSet *intrari1, TDataSet *DVI1, TDataSet *NirStoc)
{
    VerificaSemn(aText, intrari1, NirStoc, "CodDVI1 = " + DVI1->Fields(0)->AsString());
}

// ---- account kinds and small server routines ----

bool EsteMifixLeasing(int64_t Cont)
{
    return KindFunc("PKG_CATEGCONST.ESTEMIFIXLEASING", Cont);
}
bool EsteMifix(int64_t Cont)
{
    return KindFunc("PKG_CATEGCONST.ESTEMIFIX", Cont);
}
bool EsteImbunatatireMF(int64_t Cont)
{
    return KindFunc("PKG_CATEGCONST.ESTEIMBUNATATIREMIFIX", Cont);
}
bool EsteProdus(int64_t Cont)
{
    return KindFunc("PKG_CATEGCONST.ESTEPRODUS", Cont);
}
bool EsteCustodie(int64_t Cont)
{
    return KindFunc("PKG_CATEGCONST.ESTECUSTODIE", Cont);
}
bool EsteObInv(int64_t Cont)
{
    return KindFunc("PKG_CATEGCONST.ESTEOBINV", Cont);
}

namespace
{
// One row of a lookup table: coloana is the IoPartDoc column compared with the account, slot and
// part are the two values handed back on a match.
struct Slot
{
    int coloana, slot, part;
};

// The first match wins, so the order of the table is a priority when the same account stands in
// several columns. With no match ISlot is -1 and IPart keeps the caller's value, so IPart may be
// read only after a true result.
bool CautaSlot(TDataSet *IoPartDoc, int64_t Cont, const Slot *sloturi, int n, int32_t &ISlot, int32_t &IPart)
{
    ISlot = -1;
    for (int i = 0; i < n; ++i)
        if (IoPartDoc->Fields(sloturi[i].coloana)->AsLargeInt() == Cont)
        {
            ISlot = sloturi[i].slot;
            IPart = sloturi[i].part;
            return true;
        }
    return false;
}
} // namespace

bool EsteContAvansFactura(TDataSet *IoPartDoc, int64_t ContServiciu, int32_t &IContAvans, int32_t &IContPart)
{
    // In each row the returned index is one less than the column number, as in {20, 19, 2}. The
    // count passed below has to be changed together with the table.
    static const Slot s[] = {{20, 19, 2}, {5, 4, 2}, {13, 12, 2}, {14, 13, 8}, {15, 14, 8}, {6, 5, 3}, {21, 20, 3}};
    return CautaSlot(IoPartDoc, ContServiciu, s, 7, IContAvans, IContPart);
}

bool EsteContGarantieFactura(TDataSet *IoPartDoc, int64_t ContServiciu, int32_t &IContGarantie, int32_t &IContPart)
{
    static const Slot s[] = {{22, 21, 2}, {23, 22, 2}, {24, 23, 3}, {25, 24, 3}};
    return CautaSlot(IoPartDoc, ContServiciu, s, 4, IContGarantie, IContPart);
}

bool LinieDiscount(const String &TipLinie)
{
    return TipLinie == "G" || TipLinie == "T" || TipLinie == "X" || TipLinie == "A" || TipLinie == "C";
}

void Refacere_Rulaje_Luna(bool FacComit)
{
    CallProc("PKG_INCHIDERI.REMAKE_RULAJE_LUNA_FROMJURNAL", {int64_t(FacComit ? 1 : 0)});
}

double GetSoldPartener(int64_t aCodPart, int64_t)
{
    // The months and the partner are set in the server session before the view is read, in the
    // same way as for the bank and person balances.
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    SetLunaTemp(l.An, l.Luna);
    int32_t an = 0, luna = 0;
    GetPriorAnLuna(l.An, l.Luna, an, luna);
    SetLunaPrecedenta(an, luna);
    SetCodPartSoldAnalizat(aCodPart);
    return Prima("SELECT SUM(ROUND(SOLDLEI, 6)) AS SOLD FROM " + PGViews::V_SOLDPART() + " VSP WHERE CODPART = " +
                 Cod(aCodPart));
}

String GetCorectIndexName(TMemTable *aDataSet, const String &IndexDorit)
{
    TIndexDefs &d = aDataSet->IndexDefs();
    // The definitions are refreshed before the search. The match ignores case but returns the
    // stored spelling; when nothing matches, the requested name comes back unchanged.
    d.Update();
    for (int i = 0; i < d.Count(); ++i)
        if (d[i].Name.compare(IndexDorit, Qt::CaseInsensitive) == 0)
            return d[i].Name;
    return IndexDorit;
}

// ---- contracts, reservations, generic objects, last prices ----

bool AmContractLaArticolul(int32_t TipContract, int64_t CodObiect, int64_t CodPart, TDateTime DataDoc)
{
    // The date is written in a fixed format with a matching mask, so it does not depend on the
    // server's date settings. It carries no time, and both contract limits are inclusive: a
    // contract starting on the document's day already counts.
    const String data = "TO_DATE('" + FormatDateTime("dd.mm.yyyy", DataDoc) + "', 'DD.MM.YYYY')";
    return Prima("SELECT COUNT(*) FROM CONTRACT1 C1, CONTRACT C WHERE C1.CODCONTRACT = C.CODCONTRACT AND "
                 "C1.CODOBIECT = " +
                 Cod(CodObiect) + " AND C.PARTENER = " + Cod(CodPart) + " AND C.TIPDOC = " + Cod(TipContract) +
                 " AND C.DATASTART <= " + data + " AND C.DATASTOP >= " + data) > 0;
}

bool IntervaleleSeSuprapun(int32_t Start1, int32_t End1, int32_t Start2, int32_t End2)
{
    // The ends may come in either order and belong to the interval: 5..1 and 5..9 overlap at 5,
    // while 1..5 and 6..9 do not.
    const int32_t a1 = std::min(Start1, End1), b1 = std::max(Start1, End1);
    const int32_t a2 = std::min(Start2, End2), b2 = std::max(Start2, End2);
    return a1 <= b2 && a2 <= b1;
}

bool EsteRezervareLaLinaComanda(int64_t CodLinieComanda)
{
    return Prima("SELECT COUNT(*) FROM REZERVATS WHERE CODCOMANDA1 = " + Cod(CodLinieComanda)) > 0;
}

bool EsteObiectGeneric(int64_t CodObiect)
{
    auto q = OpenSql("SELECT (SELECT COUNT(*) FROM NATROBJ A WHERE A.CODOBIECT = " + Cod(CodObiect) +
                     ") AS OBIECTCUATRIBUTE, (SELECT COUNT(*) FROM NATROBJ A, NARTOBJ O WHERE A.CODOBIECT = "
                     "O.CODOBIECT AND O.CODARTICOL = (SELECT CODARTICOL FROM NARTOBJ WHERE CODOBIECT = " +
                     Cod(CodObiect) + ")) AS ARTICOLCUATRIBUTE " + FromDual());
    // True when the object itself has no attribute rows but at least one object of the same
    // article does. An article without any attributes therefore has no generic object.
    return !q->Eof() && q->FieldByName("ARTICOLCUATRIBUTE")->AsFloat() > 0 &&
           q->FieldByName("OBIECTCUATRIBUTE")->AsFloat() == 0;
}

namespace
{
double UltimulPret(bool Intrare, int64_t CodObiect, int64_t CodPart, int64_t CodDocCurent, int64_t CodMoneda,
                   const String &DataDoc)
{
    // Purchases and sales share one query; only the header table, line table, key column and
    // accepted document types change.
    const String antet = Intrare ? "INTRARI" : "IESIRI", linii = Intrare ? "INTRARI1" : "IESIRI1",
                 cheie = Intrare ? "CODINTR" : "CODIES",
                 tipuri = Intrare ? "1, 2, 3, 4, 5" : "19, 20, 21, 22, 26";
    // Only operated, not cancelled documents dated up to DataDoc count, and the current document
    // is left out so that it cannot supply its own price. DataDoc must be text in day.month.year
    // form to fit the mask.
    String sql = "SELECT I1.PU FROM " + antet + " I, " + linii + " I1 WHERE I." + cheie + " = I1." + cheie +
                 " AND I1.CODOBIECT = " + Cod(CodObiect) + " AND I." + cheie + " <> " + Cod(CodDocCurent) +
                 " AND COALESCE(I.MONEDA, 0) = " + Cod(CodMoneda) + " AND I.TIPDOC IN (" + tipuri +
                 ") AND I.OPERAT = 1 AND I.ANULAT = 0 AND I.DATADOC <= TO_DATE('" + DataDoc +
                 "', 'DD.MM.YYYY')";
    // A partner code of 0 or less searches the documents of all partners.
    if (CodPart > 0)
        sql += " AND I.PARTENER = " + Cod(CodPart);
    const int64_t subunit = g_Subunitate();
    // Below 2 the code stands for no single subunit, and the search runs over those listed in
    // TMP_SUBUNITDEDICATE, which must have been filled beforehand.
    sql += subunit < 2 ? String(" AND I.SUBUNITATEA IN (SELECT CODSUBUNIT FROM TMP_SUBUNITDEDICATE)")
                       : " AND I.SUBUNITATEA = " + Cod(subunit);
    sql += " ORDER BY I.DATADOC DESC";
    auto q = OpenSql(sql);
    if (q->Eof())
        return -1;
    return q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
}
} // namespace

double GetLastPretFurn(int64_t CodObiect, int64_t CodFurn, int64_t CodDocCurent, int64_t CodMoneda,
                       const String &DataDoc)
{
    return UltimulPret(true, CodObiect, CodFurn, CodDocCurent, CodMoneda, DataDoc);
}

double GetLastPretClient(int64_t CodObiect, int64_t CodClient, int64_t CodDocCurent, int64_t CodMoneda,
                         const String &DataDoc)
{
    return UltimulPret(false, CodObiect, CodClient, CodDocCurent, CodMoneda, DataDoc);
}

// ---- fiscal code of a partner location, bank account monthly record ----

int32_t GetCodFiscalSediu(TDataSet *Locatii, TDataSet *CoduriFiscale, int32_t CodLocatie)
{
    if (!Locatii->Active())
        Locatii->Open();
    // The main fiscal code is looked up first because every later branch falls back on it; it
    // stays 0 when no row has PRINCIPAL = 1.
    int32_t implicit = 0;
    {
        TMemTable f;
        f.CloneCursor(*CoduriFiscale, true);
        f.SetFilter("PRINCIPAL = 1");
        f.SetFiltered(true);
        f.First();
        if (!f.Eof())
            implicit = int32_t(f.Fields(0)->AsLargeInt());
    }
    TMemTable l;
    l.CloneCursor(*Locatii, true);
    if (!l.Locate("CodAgenda", Variant(int64_t(CodLocatie))))
        return implicit;
    // A registered office takes the code from the location it points to through CodCoresp, not
    // from its own row. If location 7 points to 3, the code on row 3 is returned; without a link,
    // a matching row or a code there, the main one is used.
    if (l.FieldByName("SediuSocial")->AsLargeInt() == 1)
    {
        const int64_t coresp = l.FieldByName("CodCoresp")->AsLargeInt();
        if (coresp != 0 && l.Locate("CodAgenda", Variant(coresp)))
        {
            const int64_t cf = l.FieldByName("Cod_CodFiscal")->AsLargeInt();
            if (cf != 0)
                return int32_t(cf);
        }
        return implicit;
    }
    const int64_t cf = l.FieldByName("Cod_CodFiscal")->AsLargeInt();
    return cf != 0 ? int32_t(cf) : implicit;
}

// On success the dataset is left open on the record for the caller to read. Any error, an empty
// result or a negative first column gives false.
bool GetRecordIoBankLuna(int32_t CodIoBank, int32_t An, int32_t Luna, TQlvDBStoredProc &DataSetLuna)
{
    try
    {
        DataSetLuna.Close();
        DataSetLuna.SetSqlConnection(Conn(nullptr));
        DataSetLuna.SetProcName("PKG_CONFIGBANK.GETRECORDIOBANK");
        DataSetLuna.Prepare();
        // the three arguments are the last parameters: the server's set-returning function has no result
        // parameter ahead of them
        const int p = DataSetLuna.Params().Count() - 3;
        if (p < 0)
            return false;
        DataSetLuna.Params()[p].SetAsBCD(TBcd(int64_t(CodIoBank)));
        DataSetLuna.Params()[p + 1].SetAsBCD(TBcd(int64_t(An)));
        DataSetLuna.Params()[p + 2].SetAsBCD(TBcd(int64_t(Luna)));
        DataSetLuna.Open();
        return DataSetLuna.Active() && !DataSetLuna.Eof() && DataSetLuna.Fields(0)->AsFloat() >= 0;
    }
    catch (...)
    {
        return false;
    }
}

// ---- server-session setters, locked stock ----

void SetFiltrareStocVal(int32_t Switch)
{
    CallProc("PKG_GLOBALS.SET_FILTRARE_STOC_VAL", {int64_t(Switch)});
}

void SetValoriFiltruStocVal(int64_t CodGest, int64_t CodIoArt, double TVA, const String &DataLimita)
{
    CallProc("PKG_GLOBALS.SET_VALORI_FILTRU_STOC_VAL", {CodGest, CodIoArt, TVA, DataLimita});
}

void SetClasaPartOnServer(int64_t Clasa)
{
    SetCodOnServer(Clasa, "PKG_NOMPART.SETCLASAPART");
}

void SetClasaOpOnServer(int64_t Clasa)
{
    SetCodOnServer(Clasa, "PKG_OPERATII.SETCLASAOP");
}

void SetInterfaceFilter(const String &Filtru)
{
    CallProc("PKG_STOC_GENERARE_FACTURI.SET_INTERFACE_FILTER", {Filtru});
}

void SetMachetaCurentaOnServer(int32_t Macheta)
{
    SetCodOnServer(Macheta, "PKG_CARNETEDOC.SETMACHETACURENTA");
}

void SetCodArtCurent(int64_t CodArt)
{
    CallProc("PKG_SELECTARTICOLE.SETCODART", {CodArt});
}

bool StocuriBlocate(TDataSet *NirStoc)
{
    // TMP_MANEVRA is a shared scratch table, so it is emptied before the stock codes are put in;
    // otherwise codes from an earlier use would be checked too. CheckNirStocValues uses the same
    // table, so its contents do not outlive the next such call.
    CurataTabla("TMP_MANEVRA");
    SetCoduriFiltru(NirStoc, "CODNIRSTOC", tfAll, true);
    return Prima("SELECT COUNT(*) FROM STOCLOCK L WHERE L.CODNIRSTOC IN (SELECT CODUNIC FROM TMP_MANEVRA WHERE "
                 "CODUNIC > 0) AND " +
                 SQL_STOCLOCK_STRAIN("L", Cod(g_UserID()))) > 0;
}

// ---- partner, class, document and stock checks ----

bool ValAtribInterzisa(int32_t CodArt, int32_t CodValAtr)
{
    // The exceptions apply only while the constant GenObInterdAtrib is 1; otherwise no value is
    // forbidden and the table is not queried.
    if (ConstInt("GenObInterdAtrib") != 1)
        return false;
    return Prima("SELECT COUNT(*) FROM VALATREXCEPTII WHERE CODARTICOL = " + Cod(CodArt) +
                 " AND CODVALATR = " + Cod(CodValAtr)) > 0;
}

bool ClasaAreAnalitice(const String &Tabela, const String &ColCod, int32_t Cod_)
{
    // Table and column names are joined into the statement, so they must be fixed names supplied
    // by code.
    return Prima("SELECT NRANALITICE FROM " + Tabela + " WHERE " + ColCod + "  = " + Cod(Cod_)) > 0;
}

bool DocumentBlocat(const String &Document, const String &ColCod, int32_t Cod_)
{
    // Only the value 1 means blocked; a missing document or a null flag reads as 0 and gives
    // false.
    return Prima("SELECT BLOCAT FROM " + Document + " WHERE " + ColCod + " = " + Cod(Cod_)) == 1;
}

bool PartenerBlocat(int32_t CodPart)
{
    auto q = OpenSql("SELECT BLOCAT, INFOBLOCAT FROM NPART WHERE CODPART = " + Cod(CodPart));
    if (q->Eof() || q->Fields(0)->IsNull() || q->Fields(0)->AsLargeInt() != 1)
        return false;
    // The check itself informs the user, adding the stored reason, so a caller that also showed a
    // message would tell it twice.
    Mesaj("Acest partener figureaza ca \"BLOCAT\" !##" + String("##") + q->Fields(1)->AsString(), mtInformation);
    return true;
}

String GetDenClasaObiect(int32_t CodObiect)
{
    auto q = OpenSql("SELECT C.DEN_CLASEA FROM NARTOBJ O, NART A, NCLASEA C WHERE O.CODARTICOL = A.CODARTICOL AND "
                     "C.CODCLASEA = A.CLASA AND O.CODOBIECT = " +
                     Cod(CodObiect));
    // The inner joins need the object, its article and the article's class; if one is absent, the
    // name is empty.
    return q->Eof() ? String() : q->Fields(0)->AsString();
}

// Maps a document type to the prefix of its approval right. A type outside the five listed gives
// an empty text, which callers have to treat as "no such right".
String PrefixDreptAprobare(int32_t TipDoc)
{
    switch (TipDoc)
    {
    case 8:
        return "APROBCMDF";
    case 18:
        return "APROBCMDC";
    case 43:
        return "APROBCMDG";
    case 44:
        return "APROBCMDSUB";
    case 51:
        return "APROBOFERTA";
    default:
        return String();
    }
}

bool GestApartineSubunitateDoc(int32_t aGest)
{
    TKConst *k = NVLKConst(nullptr);
    TDataSet *g = k ? k->GetNGest() : nullptr;
    // Locate moves the cursor of the warehouse dataset that TKConst hands out, so code reading its
    // current row must not rely on the position afterwards. An unknown warehouse counts as not
    // belonging.
    if (!g || !g->Locate("CodGest", Variant(int64_t(aGest))))
        return false;
    // The comparison uses the client mirror that SetSubunitDocOnServer keeps, so the document's
    // subunit has to be set first.
    return g->FieldByName("CodSubunit")->AsLargeInt() == g_SubunitateDoc;
}

// A warning only: nothing is returned and the caller is not stopped. The oldest receipt with stock
// remaining decides, so newer ones need no look.
void CheckExistaReceptiiVechi(TDateTime DataRef, int32_t ZileAchiz, TDataSet *DataSet, int32_t CodObiect)
{
    // The dataset's current row takes precedence over the CodObiect argument, which is used when
    // there is no dataset or it lacks that field.
    if (DataSet)
        if (TField *f = DataSet->FindField("CodObiect"))
            CodObiect = int32_t(f->AsLargeInt());
    String sql = "SELECT MIN(N.DATANIR) FROM NIRSTOC NS, NIR N, NGEST G WHERE N.CODNIR = NS.CODNIR AND G.CODGEST = "
                 "NS.CODGEST AND NS.REST > 0 AND NS.CODOBIECT = " +
                 Cod(CodObiect);
    // Unless the constant ZileAchizAllSubunit is 1, only warehouses of the current subunit are
    // searched.
    if (ConstInt("ZileAchizAllSubunit") != 1)
        sql += " AND G.CODSUBUNIT = " + Cod(g_Subunitate());
    auto q = OpenSql(sql);
    if (q->Eof() || q->Fields(0)->IsNull())
        return;
    // Dates subtract to days, and the limit itself is still accepted: from 1 to 31 March there are
    // 30 days, so a limit of 30 stays quiet and 29 warns.
    if (double(DataRef) - double(q->Fields(0)->AsDateTime()) > ZileAchiz)
        Mesaj("``Exista receptii la acest articol mai vehi de " + Cod(ZileAchiz) + " zile", mtWarning);
}

// The day is a parameter, so the rule can be applied to a date other than today; AccesAlteLuni
// passes the current one. Only the value 2 of ALTELUNICALEND restricts the months.
bool AccesAlteLuniLa(TDateTime Azi)
{
    if (ConstInt("ALTELUNICALEND") != 2)
        return true;
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Azi, an, luna, zi);
    const TAnLuna l = Lucru();
    // Year and month are folded into one month number: March 2024 is 2024 * 12 + 3 = 24291. The
    // same month of another year therefore differs.
    if (an * 12 + luna != l.An * 12 + l.Luna)
    {
        Mesaj("``Nu poti genera documente pe luni diferite de luna calendaristica !  ", mtWarning, "Atentie");
        return false;
    }
    return true;
}

bool AccesAlteLuni()
{
    return AccesAlteLuniLa(Date());
}

int32_t GetAgentFromUserID()
{
    // If several agents share the logon, the lowest CODPERS is taken; 0 means that the user is no
    // agent.
    return int32_t(Prima("SELECT CODPERS FROM NPERS WHERE COALESCE(AGENT, 0) = 1 AND COALESCE(LOGONNAME, 0) = " +
                         Cod(g_UserID()) + " ORDER BY CODPERS"));
}

void UpdateCodAlt(int64_t CodObiect, const String &CodExtAlt)
{
    CallProc("PKG_NOM_ARTICOL.UPDATECODALT", {CodObiect, CodExtAlt});
}

void CheckAndCloseViews(TQlvDBModule *)
{
}

void SetDreptSalPeServer(bool Drept, TQlvSQLConnection *aConn)
{
    CallProc("PKG_GLOBALS.SET_DREPT_SALARIZARE", {int64_t(Drept ? 1 : 0)}, aConn);
}

// ---- monthly records of the accounting types ----

namespace
{
// Tells whether a type has a record in force in the given month, that is, one that started in that
// month or earlier. The three public functions differ only in table and key column.
bool RecordInForta(const String &Tabela, const String &Cheie, int64_t Cod_, int32_t An, int32_t Luna)
{
    // A code of 0 or less means that no type is set, so there is nothing to look for and the
    // answer is true.
    if (Cod_ <= 0)
        return true;
    try
    {
        auto q = OpenSql("SELECT R.* FROM " + Tabela + " R WHERE R." + Cheie + " = " + Cod(Cod_) +
                         " AND R.ANSTART * 12 + R.LUNASTART <= " + Cod(int64_t(An) * 12 + Luna) +
                         " ORDER BY R.ANSTART * 12 + R.LUNASTART DESC");
        return !q->Eof() && q->Fields(0)->AsFloat() >= 0;
    }
    catch (...)
    {
        // A failed query gives the same answer as a missing record, and no message is shown.
        return false;
    }
}
} // namespace

bool GetRecordIoBank(int64_t CodIoBank, int32_t An, int32_t Luna)
{
    return RecordInForta("IOBANK1", "CODIOBANK", CodIoBank, An, Luna);
}

bool GetRecordIoPart(int64_t CodIoPart, int32_t An, int32_t Luna)
{
    return RecordInForta("IOPART1", "CODIOPART", CodIoPart, An, Luna);
}

bool GetRecordIoPers(int64_t CodIoPers, int32_t An, int32_t Luna)
{
    return RecordInForta("IOPERS1", "CODIOPERS", CodIoPers, An, Luna);
}

// CodIoart is both input and output: when the link names an equivalent type, the caller's variable
// is replaced by it. When the result is false it is left unchanged.
bool CheckMachetaIsValida(int32_t &CodIoart, int32_t TipDoc)
{
    auto q = OpenSql("SELECT  CODIOARTLINK, CODIOARTECHIV FROM IOARTLINK WHERE CODIOART = " + Cod(CodIoart) +
                     " AND CODMACHETA = " + Cod(TipDoc));
    // A missing link and a link code of 0 both mean that the type may not be used with this
    // template.
    if (q->Eof() || q->Fields(0)->AsFloat() == 0)
        return false;
    if (!q->Fields(1)->IsNull() && q->Fields(1)->AsLargeInt() > 0)
        CodIoart = int32_t(q->Fields(1)->AsLargeInt());
    return true;
}
