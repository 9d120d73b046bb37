// Printed marks, storage locations, markup, small document tests, scanned codes and packaging fractions, price
// kinds and purchase prices from stock, the supplier-order price check and the month's depreciation.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "nomenclatures/NContDB.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/text/Texte2.h"
#include "framework/text/Texte4.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/MemTable.h"
#include "platform/os/Barcode.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

using namespace qlvtools;

namespace
{
// Runs the statement straight on the main connection, with no dataset in between and no result
// handed back. Error handling is left to the caller.
void Exec(const String &Sql)
{
    Qlv32_MainSQLConnection->ExecuteDirect(Sql);
}

// Linear search through a short literal list. An empty list gives false.
bool InLista(int32_t v, std::initializer_list<int32_t> l)
{
    for (int32_t x : l)
        if (x == v)
            return true;
    return false;
}

// A missing constants object and an unknown symbol both give an empty text, so callers test for
// empty instead of handling an error.
String ConstText(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsString() : String();
}

// The integer twin of ConstText: a symbol that is not found reads as 0, the same as a stored 0.
// Callers must therefore treat 0 as "not set", as GetPretFromStoc does.
int64_t ConstInt(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsInteger() : 0;
}

void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
}

// Reads by column position, so the column order of the dataset handed in is part of the contract.
double F(TDataSet *d, int i)
{
    return d->Fields(i)->AsFloat();
}
} // namespace

// ---- printed marks ----

void SetDocListat(int32_t TipDoc, int64_t CodDoc, const String &FieldListat, int32_t OR_Value)
{
    // For transfers, issues and treasury documents the new value replaces the old mark. For orders
    // it is combined bitwise, so earlier marks survive: 1 stored and 2 passed gives 3. A document
    // type outside the four lists changes nothing and raises no error.
    const String cod = IntToStr(CodDoc);
    const String val = IntToStr(OR_Value);
    auto simplu = [&](const String &Tabela, const String &Cheie)
    {
        // FieldListat goes into the SQL as a bare column name, so it must exist both in the table
        // and in its TMP_ copy. The copy gets the same value so that the two do not disagree about
        // the mark.
        Exec("UPDATE " + Tabela + " SET " + FieldListat + " = " + val + " WHERE " + Cheie + " = " + cod);
        Exec("UPDATE TMP_" + Tabela + " SET " + FieldListat + " = " + val + " WHERE " + Cheie + " = " + cod);
        // COMMIT ends the transaction open on the main connection, so changes a caller has pending
        // there become permanent as well.
        Exec("COMMIT");
    };
    if (InLista(TipDoc, {12, 13}))
        simplu("TRANSF", "CODTRANSF");
    else if (InLista(TipDoc, {14, 15, 16, 19, 20, 23, 24, 26}))
        simplu("IESIRI", "CODIES");
    else if (InLista(TipDoc, {18, 43, 53, 57}))
    {
        // COALESCE turns a mark that was never set into 0 first, because combining bits with NULL
        // would not give a usable number.
        const String expr = SQL_GET("PKG_GLOBALS.BITOR", "COALESCE(" + FieldListat + ", 0), " + val);
        Exec("UPDATE COMANDA SET " + FieldListat + " = " + expr + " WHERE CODCOMANDA = " + cod);
        // only this order's working copy: another order held there must not take the mark
        Exec("UPDATE TMP_COMANDA SET " + FieldListat + " = " + expr + " WHERE CODCOMANDA = " + cod);
        Exec("COMMIT");
    }
    else if (InLista(TipDoc, {29, 30, 31, 33}))
        simplu("TREZOR", "CODTREZOR");
}

bool DocListat(int32_t TipDoc, int64_t CodDoc)
{
    // Types without a branch here select a constant 0, so the function answers false for them
    // instead of failing.
    const String cod = IntToStr(CodDoc);
    String sql;
    if (InLista(TipDoc, {12, 13}))
        sql = "SELECT COALESCE(LISTAT, 0) FROM TRANSF WHERE CodTransf = " + cod;
    else if (InLista(TipDoc, {14, 15, 16, 19, 20, 23, 24}))
        sql = "SELECT COALESCE(LISTAT, 0) FROM IESIRI WHERE CodIes = " + cod;
    else if (TipDoc == 53)
        sql = "SELECT COALESCE(LISTAT, 0) FROM COMANDA WHERE CodComanda = " + cod;
    else
        sql = "SELECT 0 " + SQL_FromDual();
    auto q = OpenSql(sql);
    // A document that no longer exists gives no row and counts as not printed. LISTAT must equal
    // exactly 1 to count as printed.
    return !q->Eof() && q->Fields(0)->AsFloat() == 1.0;
}

// ---- storage locations, credit, markup, small tests ----

String GetInfoLocatii(TDataSet *aLivrTot, TDataSet *aLivr1)
{
    // Adds up the quantities of one group per storage location code and lists them in the order
    // first met. Lines of 3 and 2 on A and 1.5 on B give "Locatii : A = 5; B = 1.5; ".
    const int64_t grup = aLivrTot->Fields(0)->AsLargeInt();
    TMemTable linii;
    // The walk runs on a clone, so the caller's cursor stays where it is. Filtering is turned off
    // so that lines hidden by a filter still count; the group test in the loop selects the right
    // ones.
    linii.CloneCursor(*aLivr1, true);
    linii.SetFiltered(false);
    std::vector<String> chei;
    std::map<String, double> sume;
    // When the dataset has no CODLIVRTOT column, the group code is expected in the first column.
    const int campGrup = aLivr1->FindField("CODLIVRTOT") ? aLivr1->FindField("CODLIVRTOT")->Index() : 0;
    for (linii.First(); !linii.Eof(); linii.Next())
    {
        if (linii.Fields(campGrup)->AsLargeInt() != grup)
            continue;
        // A stock line without a location is looked up as location 0, and a location without an
        // external code shows as "nedefinita". If the join finds no row, the quantity is added
        // under an empty name.
        auto q = OpenSql("SELECT COALESCE(L.CODEXTERN, 'nedefinita') FROM NLOCATII L, NIRSTOC S "
                         "WHERE L.CODLOCATIE = COALESCE(S.CODLOCATIE, 0) AND S.CODNIRSTOC = " +
                         IntToStr(linii.Fields(5)->AsLargeInt()));
        const String cheie = q->Eof() ? String() : q->Fields(0)->AsString();
        // The map sorts its keys, so the vector is what keeps the order of first appearance for
        // the output.
        if (!sume.count(cheie))
            chei.push_back(cheie);
        sume[cheie] += linii.Fields(6)->AsFloat();
    }
    String r = "Locatii : ";
    for (const String &c : chei)
        r += c + " = " + FormatFloat("0.##", sume[c]) + "; ";
    return r;
}

double GetProcAdaos(TDataSet *NirStoc)
{
    // A missing or closed dataset, or a value other than 1 in column 46, gives 0 percent.
    // GetSAdaos then prints a zero markup rather than an error.
    if (!NirStoc || !NirStoc->Active() || NirStoc->Fields(46)->AsInteger() != 1)
        return 0;
    const double P = F(NirStoc, 10), B = F(NirStoc, 51), Q = F(NirStoc, 6), A = F(NirStoc, 17), T = F(NirStoc, 52);
    const int M = NirStoc->Fields(48)->AsInteger();
    // The cost per unit is the base price plus the per-unit share of column 17. With B = 10, A =
    // 20 and Q = 5 it becomes 14; a zero quantity leaves the base price alone and avoids the
    // division.
    const double B1 = B + (Q != 0 ? A / Q : 0.0);
    double P1 = P;
    // In mode 1 the price includes the T percent, which is divided out before comparing with the
    // cost: 119 with T = 19 becomes 100.
    if (M == 1)
        P1 = P / (1 + T / 100);
    else if (M == 2)
        P1 = P - (P - B1) / (1 + T / 100);
    // The markup is relative to the cost, not to the price: 100 over a cost of 80 gives 25. A zero
    // cost cannot be divided by and reports 100.
    return B1 != 0 ? (P1 - B1) * 100 / B1 : 100;
}

String GetSAdaos(TDataSet *NirStoc)
{
    return "Adaos " + FormatFloat("#,##0.00", GetProcAdaos(NirStoc)) + " %";
}

double GetCreditClient(int64_t CodPart, int64_t CodLocatie, TQlvDBSQLTable *NAgenda1, TQlvDBSQLTable *NPart1)
{
    // Both lookups use the working month, so the answer can change when the user moves to another
    // month.
    const TAnLuna l = g_AnLuna->Lucru();
    auto credit = [](TQlvDBSQLTable *q) { return q->FieldByName("CreditClient")->AsFloat(); };
    // A non-zero credit on the location wins and the partner is not looked up at all. A missing
    // location record or a 0 there falls back to the partner, and a missing partner record gives
    // 0.
    if (GetRecordNAgenda1(CodLocatie, l.An, l.Luna, NAgenda1) && credit(NAgenda1) != 0)
        return credit(NAgenda1);
    return GetRecordNPart1(CodPart, l.An, l.Luna, NPart1) ? credit(NPart1) : 0.0;
}

bool PartAreCriteriiDisc(int64_t CodPart)
{
    auto q = OpenSql("SELECT COUNT(*) FROM NPARTDISC WHERE CODPART = " + IntToStr(CodPart));
    // COUNT returns one row even when nothing matches, so the field can be read without testing
    // Eof.
    return q->Fields(0)->AsInteger() > 0;
}

bool LivrariDinReceptie(int64_t CodNIR)
{
    // A delivery line refers to a stock line and not to the receipt itself, so the receipt is
    // reached through NIRSTOC.
    auto q = OpenSql("SELECT COUNT(*) FROM LIVR1 L, NIRSTOC S WHERE L.CODNIRSTOC = S.CODNIRSTOC AND S.CODNIR = " +
                     IntToStr(CodNIR));
    return q->Fields(0)->AsInteger() > 0;
}

String GetCMPermissionName(int32_t aTipCM)
{
    // Types 5 and 15 share one permission, as do 12 and 17. Numbers with no case of their own,
    // such as 7 or 10, fall to the general "CasaM".
    switch (aTipCM)
    {
    case 1: return "EMULARESAPEL";
    case 2: return "EMULAREOPTIMA";
    case 3: return "EMULAREOPTIMUS";
    case 4: return "EMULAREDATECS";
    case 5:
    case 15: return "EMULAREEURO";
    case 6: return "EMULAREOPTIMA715";
    case 9: return "EMULAREACTIVA";
    case 11: return "EMULAREACLAS";
    case 12:
    case 17: return "EMULAREPARTNER";
    case 13: return "EMULAREXKUBE";
    case 14: return "EMULAREDATECSPOS";
    case 18: return "EMULARESUCCESM";
    case 20: return "EMULAREDATECSDUDE";
    case 21: return "EMULARECUSTOM";
    case 23: return "EMULAREKUBEJE";
    default: return "CasaM";
    }
}

// ---- codes and packaging ----

TBitmap *GetBarCodeAsBMP(const String &aText, int aWidth, int aHeight)
{
    // release() hands the bitmap over to the caller, who has to delete it.
    return platform::QrCodeBitmap(aText, aWidth, aHeight).release();
}

int32_t FractieCantCantar(const String &aCodBare)
{
    // The constant holds a comma-separated list of two-character prefixes. With "26,27" a code
    // starting with 27 gives 100 and one starting with 28 gives 1000. An entry of any other length
    // cannot match, because exactly two characters are compared.
    const String prefixe = ConstText("PrefixFractie100");
    // Without the constant there is nothing to match, so the default fraction of 1000 applies to
    // every code.
    if (prefixe.isEmpty())
        return 1000;
    TStringList l;
    SpargeLinie(prefixe, QChar(','), &l);
    const String inceput = Copy(aCodBare, 1, 2);
    for (int i = 0; i < l.Count(); ++i)
        if (l.Strings(i) == inceput)
            return 100;
    return 1000;
}

String PrelucrareCodHIBC(const String &aCodBare)
{
    // "=" is looked for only when there is no "+", so a "+" anywhere in the code takes precedence.
    // Pos counts from 1 and gives 0 when nothing is found.
    int p = Pos("+", aCodBare);
    if (p == 0)
        p = Pos("=", aCodBare);
    const int s = Pos("/", aCodBare);
    if (p > 0 && s > 0 && p < s)
    {
        // flag, four-character labeller code before it; the unit digit before "/" after it
        const int start = p + 5, len = s - 2 - start + 1;
        // For "+A123ABC1/X" the "+" is at 1 and the "/" at 10, so start is 6, len is 3 and the
        // result is "ABC". A code too short to hold a product part gives an empty text, not the
        // original code.
        return len > 0 ? Copy(aCodBare, start, len) : String();
    }
    // In GS1 codes, 01 introduces a 14-digit article number, and 10 (batch) or 17 (expiry date)
    // may follow it at position 17. The 14 digits from position 3 are returned. The length test
    // makes sure something stands after the second identifier; other codes pass through unchanged.
    if (aCodBare.length() > 18 && Copy(aCodBare, 1, 2) == "01" &&
        (Copy(aCodBare, 17, 2) == "10" || Copy(aCodBare, 17, 2) == "17"))
        return Copy(aCodBare, 3, 14);
    return aCodBare;
}

bool UMAmbFractionar(int64_t CodObiect, int64_t UMSec, double Cant, double Paritate)
{
    // One row comes back for each packaging unit of the article. The subquery repeats the name of
    // the document's unit on every row, for use in the message.
    auto q = OpenSql("SELECT A.UMSEC, U.DEN_UM1, COALESCE(U.RAPORT, 0) PARITATE, O.DENUMIRE, "
                     "(SELECT U2.DEN_UM1 FROM NUM1 U2 WHERE U2.CODUM1 = " +
                     IntToStr(UMSec) +
                     ") DEN_UM2 FROM NARTAMB A LEFT JOIN NUM1 U ON U.CODUM1 = A.UMSEC "
                     "LEFT JOIN NARTOBJ O ON O.CODOBIECT = A.CODOBIECT WHERE A.CODOBIECT = " +
                     IntToStr(CodObiect) + " ORDER BY A.CODNARTAMB");
    bool ok = true;
    for (; !q->Eof(); q->Next())
    {
        const double par = q->FieldByName("PARITATE")->AsFloat();
        // The document's own unit needs no conversion, and a missing or zero ratio would mean
        // dividing by zero, so both are skipped without affecting the result.
        if (q->FieldByName("UMSEC")->AsLargeInt() == UMSec || par == 0)
            continue;
        // The quantity is brought to the base unit and then to the packaging unit: 10 with ratio 1
        // against packs of 4 gives 2.5, which has a fraction and triggers the warning. Against
        // packs of 5 it gives 2 and passes.
        const double cantAmb = QlvRound(Cant * Paritate / par, 2);
        const String info = FormatFloat("0.####", Cant) + " " + q->FieldByName("DEN_UM2")->AsString() + " = " +
                            FormatFloat("0.####", cantAmb) + " " + q->FieldByName("DEN_UM1")->AsString();
        // The amount was rounded to two decimals, so a leftover of about 0.01 is put down to
        // rounding and tolerated.
        if (cantAmb - std::trunc(cantAmb) > 0.01)
        {
            MultiLangMsgDlg(Format(Ml4->mlAtentieCantitateaFacturataaNuSeImparteExactLaUmDeDepozitareSS->Text(),
                                   {q->FieldByName("DENUMIRE")->AsString(), info}),
                            "Atentie", mtWarning, taCenter, {mbOK}, mbOK, 0);
            // The loop goes on after a warning, so the user is told about each unit that does not
            // divide exactly, and one of them is enough for a false result.
            ok = false;
        }
    }
    return ok;
}

// ---- prices ----

int32_t AlegePret(uint8_t Tip, TControl *Sender)
{
    // The position in this array is the value returned to the caller, so reordering or inserting
    // entries changes what existing callers receive. The first three are also the whole choice
    // when Tip is not 1.
    static const char *const tipuri[] = {"Minim din stoc",
                                         "Mediu din stoc",
                                         "Maxim din stoc",
                                         "Minim din oferte furnizor",
                                         "Mediu din oferte furnizor",
                                         "Maxim din oferte furnizor",
                                         "Prestabilit",
                                         "Din categorie de pret",
                                         "Ultimul pret de achizitie"};
    TQlvListDlg dlg(Sender);
    // Sorting must stay off: the preselected index below counts on the items keeping the order of
    // the array.
    dlg.SetSorted(false);
    dlg.SetCaption(Ml2 ? Ml2->mlPret->Text() : String("Pret"));
    const int n = Tip == 1 ? 9 : 3;
    for (int i = 0; i < n; ++i)
    {
        auto *item = new TQlvDBListDlgItem;
        item->Display = tipuri[i];
        item->Cod = i;
        item->FntStyle = {fsBold};
        item->FntColor = clBlack;
        item->BkColor = TColor(MColors[i % 2 ? idxGrid : idxEdit].Value);
        dlg.Add(item);
    }
    // The last entry offered is preselected: index 8 of nine, or index 2 of three.
    dlg.SetSelectedIndex(n - 1);
    // The short list gets one spare row (3 entries, 4 rows), while the long one shows 7 rows and
    // scrolls.
    dlg.SetVisibleItems(n < 8 ? n + 1 : 7);
    const int r = dlg.Execute(Sender);
    // A negative answer from the dialog means no choice and is passed on as it is, so callers must
    // test for it before using the value as a price kind.
    if (r < 0)
        return r;
    return int32_t(static_cast<TQlvDBListDlgItem *>(dlg.GetItem(r))->Cod);
}

void GetPretFromStoc(int64_t CodObiect, double &PretMax, double &PretMin, double &PretMediu)
{
    // The outputs are cleared first, so an article without matching receipts gives 0 for all
    // three.
    PretMax = PretMin = PretMediu = 0;
    // The number of receipt lines to consider comes from a constant; 0 or a missing one means 10.
    int64_t n = ConstInt("NrPretIntr");
    if (n == 0)
        n = 10;
    // The purchase price is the line price less its markup. Newest receipts come first because the
    // loop below stops after n lines; another order would change which prices are taken.
    auto q = OpenSql("SELECT COALESCE(S.PRET, 0) - COALESCE(S.ADAOS, 0) PRETACHIZ, S.CANTNIR, N.DATANIR "
                     "FROM NIRSTOC S JOIN NIR N ON N.CODNIR = S.CODNIR JOIN NGEST G ON G.CODGEST = N.GEST "
                     "WHERE S.CODOBIECT = " +
                     IntToStr(CodObiect) +
                     " AND N.OPERAT = 1 AND COALESCE(G.TIP, 0) <> 4 ORDER BY N.DATANIR DESC, S.CODNIRSTOC DESC");
    if (q->Eof())
        return;
    // Minimum and maximum start from the first real price. Starting from the 0 set above would
    // leave the minimum at 0.
    PretMin = PretMax = q->Fields(0)->AsFloat();
    double sumCant = 0, sumVal = 0, sumPret = 0;
    int64_t luate = 0;
    for (; !q->Eof() && luate < n; q->Next(), ++luate)
    {
        const double p = q->Fields(0)->AsFloat(), c = q->Fields(1)->AsFloat();
        PretMin = std::min(PretMin, p);
        PretMax = std::max(PretMax, p);
        // The mean is weighted by quantity: 10 pieces at 5 and 30 at 9 give (50 + 270) / 40 = 8,
        // not 7.
        sumCant += c;
        sumVal += c * p;
        sumPret += p;
    }
    // quantities summing to 0 weigh nothing: the plain mean of the prices taken
    PretMediu = sumCant != 0 ? sumVal / sumCant : sumPret / double(luate);
}

bool CheckPreturiDepeComandaFurn(int32_t TipDoc, int32_t TipFactura, double CursDoc, TDataSet *Intr1,
                                 TDataSet *IntrLink)
{
    // The query below takes its line codes from TMP_MANEVRA, so codes left by an earlier operation
    // must be gone before the new ones are gathered.
    CurataTabla("TMP_MANEVRA");
    // Lines reach the order either directly or through a delivery note line. This flag picks the
    // link column, the query and the search key, and the three must stay in agreement.
    const bool prinAvize = TipDoc == 9 || TipFactura == 10;
    SetCoduriFiltru(IntrLink, prinAvize ? "CODLINIEAVIZ" : "CODLINIECOMANDA", tfAll, true);
    // An exchange rate of 0 means none was given; 1 keeps the price unchanged and avoids a
    // division by zero.
    const double curs = CursDoc == 0 ? 1.0 : CursDoc;
    String sql;
    if (prinAvize)
        sql = "SELECT M.CODUNIC CODLINIEAVIZ, C1.CODCOMANDA1, C1.PU, COALESCE(C.FARANIVELAPROB, 0) FARANIVELAPROBARE, "
              "O.DENUMIRE FROM TMP_MANEVRA M JOIN INTRLINK L ON L.CODINTR1 = M.CODUNIC "
              "JOIN COMANDA1 C1 ON C1.CODCOMANDA1 = L.CODLINIECOMANDA JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
              "LEFT JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT";
    else
        sql = "SELECT 0 CODLINIEAVIZ, C1.CODCOMANDA1, C1.PU, COALESCE(C.FARANIVELAPROB, 0) FARANIVELAPROBARE, "
              "O.DENUMIRE FROM COMANDA1 C1 JOIN COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA "
              "LEFT JOIN NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT "
              "WHERE C1.CODCOMANDA1 IN (SELECT CODUNIC FROM TMP_MANEVRA)";
    auto q = OpenSql(sql);
    TMemTable linii, legaturi;
    // Clones let the nested searches move freely without disturbing the row the user is on.
    linii.CloneCursor(*Intr1, true);
    legaturi.CloneCursor(*IntrLink, true);
    for (legaturi.First(); !legaturi.Eof(); legaturi.Next())
    {
        const int64_t codLinie = legaturi.Fields(0)->AsLargeInt();
        // The link is read by position here but was gathered by name above, so columns 1 and 2
        // must keep holding the order line and the delivery note line.
        const int64_t cheie = legaturi.Fields(prinAvize ? 2 : 1)->AsLargeInt();
        bool linieGasita = false;
        for (linii.First(); !linii.Eof(); linii.Next())
            if (linii.FieldByName("CodIntr1")->AsLargeInt() == codLinie)
            {
                linieGasita = true;
                break;
            }
        bool cmdGasita = false;
        // The break leaves the query on the matching row, and PU and DENUMIRE are read from that
        // row further down, so nothing may move the cursor in between.
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName(prinAvize ? "CodLinieAviz" : "CodComanda1")->AsLargeInt() == cheie)
            {
                cmdGasita = true;
                break;
            }
        // Links without a document line or an order line are passed over, and so are orders with a
        // non-zero FARANIVELAPROB. The field test must come last, since it makes sense only on a
        // found row.
        if (!linieGasita || !cmdGasita || q->FieldByName("FaraNivelAprobare")->AsFloat() != 0)
            continue;
        // The document price is converted at the document's rate before the comparison: 50.5 with
        // a factor of 1 at rate 5 gives 10.1. Against an order price of 10 that is still accepted,
        // while 10.11 is refused.
        const double pret = linii.Fields(11)->AsFloat() * linii.Fields(62)->AsFloat() / curs;
        // compared in millionths so that a difference of exactly 0.1 is not lost to binary rounding
        if (std::llround(std::fabs(pret - q->FieldByName("PU")->AsFloat()) * 1e6) > 100000)
        {
            Eroare(Format(Ml4->mlNuEstePermisaModificareaPretuluiDePeComandaS->Text(),
                          {q->FieldByName("DENUMIRE")->AsString()}));
            // The first price out of tolerance ends the check, so the user sees one message at a
            // time.
            return false;
        }
    }
    return true;
}

// ---- depreciation and expense share ----

double GetAmoLunaLocal(int32_t An, int32_t Luna, double xAMO, int32_t xDURATAF, double xPRET, double xCANT,
                       double xGRADU, int32_t xANINTRARE, int32_t xLUNAINTRARE, int32_t xTIPAMO, int32_t xDURATAN,
                       const String &xTIP)
{
    const int32_t D = xDURATAF;
    // Months are numbered continuously, so that comparing and subtracting works across years:
    // March 2024 is 2024 * 12 + 3 = 24291.
    const int32_t E = xANINTRARE * 12 + xLUNAINTRARE, M = An * 12 + Luna;
    // Nothing is due before the entry month. The two duration tests also guard the divisions by D
    // and xDURATAN below.
    if (D == 0 || (xTIPAMO == 3 && xDURATAN == 0) || M < E)
        return 0;
    const double VALMIFIX = xPRET * xCANT;
    const double VALRAMASA = VALMIFIX - xAMO;
    // What is left to depreciate is spread over the D months, then scaled by xGRADU: 6000 left
    // over 24 months at 1 gives 250.
    const double liniar = VALRAMASA / D * xGRADU;
    const bool mf = xTIP == "MF";
    double AMOLUNA = 0;
    if (xTIPAMO == 1)
        AMOLUNA = liniar;
    else if (xTIPAMO == 2)
    {
        // For "MF", half the full value is spread over the first 12 months, entry month included:
        // 12000 gives 500 a month, and the linear amount follows. Other kinds take everything that
        // is left in the entry month and nothing later.
        if (mf)
            AMOLUNA = M - E + 1 <= 12 ? VALMIFIX / 12 * 0.5 : liniar;
        else
            AMOLUNA = M == E ? VALRAMASA : 0;
    }
    else if (xTIPAMO == 3)
    {
        // Kinds other than "MF" take half in the entry month and the rest in the same month
        // xDURATAN years later. The months between give 0.
        if (mf)
        {
            // The factor depends on the duration in years; outside the ranges tested it stays 1.
            double IND = 1.0;
            if (xDURATAN >= 2 && xDURATAN <= 5)
                IND = 1.5;
            else if (xDURATAN >= 6 && xDURATAN <= 10)
                IND = 2.0;
            else if (xDURATAN >= 11 && xDURATAN <= 255)
                IND = 2.5;
            int64_t X = D;
            // Remaining months are rounded up to whole years: 25 becomes 36, so 3 years remain.
            while (X % 12 > 0)
                ++X;
            const int64_t ANIRAMASI = X / 12;
            // In the last year the declining formula is dropped for the linear amount.
            if (ANIRAMASI <= 1)
                AMOLUNA = liniar;
            else
            {
                const int64_t ANIAMORTIZATI = xDURATAN - ANIRAMASI;
                double A = VALMIFIX;
                // Replays the past years on a declining balance. A value of 10000 over 5 years has
                // the factor 1.5, so 30 percent a year; after one year A is 7000 and this year's
                // share A1 is 2100.
                for (int64_t i = 0; i < ANIAMORTIZATI; ++i)
                    A -= IND / xDURATAN * A;
                const double A1 = IND / xDURATAN * A;
                const double AAL = VALRAMASA / double(ANIRAMASI);
                // The declining share is used while it beats an equal split of what is left. With
                // 7000 left over 4 years, 2100 beats 1750 and gives 175 a month at grade 1;
                // otherwise the linear amount applies.
                AMOLUNA = A1 > AAL ? xGRADU * A1 / 12 : liniar;
            }
        }
        else if (M == E)
            AMOLUNA = VALRAMASA / 2;
        else if (M == (xANINTRARE + xDURATAN) * 12 + xLUNAINTRARE)
            AMOLUNA = VALRAMASA;
    }
    return QlvRound(AMOLUNA, 3);
}

double GetCheltLuna(int32_t Tip, const String &DATASTART, const String &DATAEND, int32_t An, int32_t Luna, double AMO,
                    int32_t DURATAF, double Valoare, int32_t ANINTRARE, int32_t LUNAINTRARE, int32_t DURATAN)
{
    // The calculation is done in the database. Type 1 works from the start and end dates and
    // ignores durations and entry month; other types do the reverse. Arguments are positional and
    // must follow the order of the package functions.
    if (Tip == 1)
        return AsFloat0(CallFunc("PKG_INCHIDERI.GETCHELTLUNA_PEZILE",
                                 {int64_t(An), int64_t(Luna), AMO, Valoare, DATASTART, DATAEND}));
    return AsFloat0(CallFunc("PKG_INCHIDERI.GETCHELTLUNA", {int64_t(An), int64_t(Luna), AMO, int64_t(DURATAF), Valoare,
                                                            int64_t(ANINTRARE), int64_t(LUNAINTRARE), int64_t(DURATAN)}));
}

// ---- account choice ----

String InfoContPart(int32_t i)
{
    // The position of the account in the partner's record decides the side shown after its symbol;
    // positions outside these lists and ranges are shown as debit.
    const bool credit = InLista(i, {2, 6, 8, 9, 15, 16, 17, 19, 21, 22}) || (i >= 25 && i <= 29) || (i >= 35 && i <= 59);
    return credit ? " (C) " : " (D) ";
}

namespace
{
// Shows the list of the record's positions [De, La]; the chosen position, or -1.
int AlegePozitie(TMemTable &t, int De, int La, int Randuri, int IContImplicit, TControl *AlignControl, bool Partener,
                 bool *ClientEgalDebitor, String &Text)
{
    TQlvListDlg dlg(nullptr);
    dlg.SetVisibleItems(Randuri);
    dlg.SetSorted(false);
    String client;
    for (int i = De; i <= La && i < t.Fields().Count(); ++i)
    {
        const int64_t cont = t.Fields(i)->IsNull() ? 0 : t.Fields(i)->AsLargeInt();
        // Undefined accounts get no entry, so a row in the list does not match a field position.
        // That is why each item carries its position in Cod.
        if (cont <= 0)
            continue;
        auto *item = new TQlvDBListDlgItem;
        item->Display = GetSimbolCont(cont) + (Partener ? InfoContPart(i) : String());
        item->Cod = i;
        // Position 3 is remembered and compared with position 10 further down, which works because
        // the loop goes upward. Both carry the same side label, so equal texts mean equal account
        // symbols.
        if (i == 3)
            client = item->Display;
        if (i == 10 && ClientEgalDebitor && item->Display == client)
            *ClientEgalDebitor = true;
        // The preselection uses the index given by Add, since skipped accounts shift the rows. If
        // the default position has no account, nothing is selected here.
        const int idx = dlg.Add(item);
        if (i == IContImplicit)
            dlg.SetSelectedIndex(idx);
    }
    const int r = dlg.Execute(AlignControl);
    if (r < 0)
        return -1;
    auto *item = static_cast<TQlvDBListDlgItem *>(dlg.GetItem(r));
    Text = item->Display;
    return int(item->Cod);
}

String FaraPrimul(String s, const String &Ce)
{
    // Pos counts from 1 while remove counts from 0, hence the minus one. Only the first occurrence
    // goes.
    const int p = Pos(Ce, s);
    if (p > 0)
        s.remove(p - 1, Ce.length());
    return s;
}
} // namespace

bool ChangeContIoPart(int32_t CodPart, int32_t IContImplicit, TControl *AlignControl, int32_t &ICont,
                      String &SimbolCont, bool &ContClientEgalContDebitor)
{
    // Outputs are cleared before anything can fail, so a missing record for the month does not
    // leave values from an earlier call.
    ICont = 0;
    SimbolCont = String();
    ContClientEgalContDebitor = false;
    TMemTable t;
    if (!GetRecordPartCaractLuna(CodPart, g_AnLuna->Lucru().An, g_AnLuna->Lucru().Luna, t))
        return false;
    String text;
    const int poz = AlegePozitie(t, 2, 59, 10, IContImplicit, AlignControl, true, &ContClientEgalContDebitor, text);
    if (poz < 0)
        return false;
    ICont = poz;
    // The side label was added for display only and must not reach the caller's account symbol. A
    // text carries one of the two, so the other call changes nothing.
    SimbolCont = FaraPrimul(FaraPrimul(text, "(D)"), "(C)");
    if (!t.Fields(poz)->IsNull() && t.Fields(poz)->AsLargeInt() != 0)
        return true;
    Eroare(Format("Cont nedefinit la aceasta pozitie in descrierea la nivel de luna !!!##( %s )",
                  {t.Fields(poz)->FieldName()}));
    return false;
}

bool ChangeContIoPers(int64_t CodPers, int32_t IContImplicit, TControl *AlignControl, int32_t &ICont,
                      String &SimbolCont)
{
    ICont = 0;
    SimbolCont = String();
    TMemTable t;
    if (!GetRecordPersCaractLuna(CodPers, g_AnLuna->Lucru().An, g_AnLuna->Lucru().Luna, t))
        return false;
    String text;
    // No side labels are asked for here, so the displayed text is the account symbol itself and
    // needs no stripping, unlike in ChangeContIoPart.
    const int poz = AlegePozitie(t, 2, 13, 12, IContImplicit, AlignControl, false, nullptr, text);
    if (poz < 0)
        return false;
    ICont = poz;
    SimbolCont = text;
    return true;
}
