// Input documents: the checks of the save that look past the lines themselves: the header and its partner, the
// dates against the working month, the links to orders and delivery notes, the deliveries made from the
// document's own receptions, the settled obligations, the fixed assets and their budgets, the production
// hand-overs and the supplier contracts.
#include "documents/inputs/NIntrariDB.h"
#include "documents/inputs/NIntrariDBSaveTools.h"
#include "documents/inputs/IntrariFrm.h"

#include "assets/MijloaceFixe.h"
#include "documents/JurnDocs.h"
#include "documents/linesources/NProdNetDB.h"
#include "documents/obligations/Scadente.h"
#include "documents/obligations/ScadenteStorno.h"
#include "platform/db/MemTable.h"
#include "nomenclatures/FrmPassPers.h"
#include "nomenclatures/NPartDB.h"
#include "sales/orders/NComandDB.h"
#include "session/ConstGlobals.h"
#include "tools/Preturi.h"
#include "tools/QlvToolsStari.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/rtl/Bcd.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

#include <cmath>
#include <map>
#include <vector>

using namespace intrsave;

namespace
{
// The cast gives null when the document's connection is of another class; that null goes to
// NVLConnection, and the queries below run on whatever it returns.
TQlvSQLConnection *Conexiune(TIntrariDB *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}
// The stock positions the document delivers from, into TMP_MANEVRA; false when it delivers from none.
bool PozitiiLivrate(TIntrariDB *m, TQlvSQLConnection *Conn)
{
    // When there are no deliveries it returns before touching TMP_MANEVRA, so the table may still
    // hold another check's codes. Callers have to stop on false and not read it.
    TMemTable *livr = Toate(m->Livr1);
    if (livr->IsEmpty())
        return false;
    // TMP_MANEVRA is scratch space shared by several checks, so it is emptied before being filled.
    // A caller has to finish its own query before anything else refills the table on the same
    // connection.
    CurataTabla("TMP_MANEVRA", Conn);
    SetCoduriFiltru(livr, "CODNIRSTOC", tfAll, true, {}, Conn);
    return true;
}
// Years and months become one running number, so they compare across a year end: December 2024
// gives 2024 * 12 + 12 = 24300 and January 2025 gives 24301. Without a g_AnLuna the result is 0,
// and a dated document then counts as later than the working month.
int32_t LunaLucru()
{
    return g_AnLuna ? g_AnLuna->Lucru().An * 12 + g_AnLuna->Lucru().Luna : 0;
}
// An exact decimal of a field (0 when empty).
TBcd B(TDataSet *d, int f)
{
    return d->Fields(f)->IsNull() ? TBcd() : d->Fields(f)->AsBCD();
}
// Brings a factor held as a double, such as the result of Paritate, into the exact decimals used
// for the stock sums.
TBcd B(double v)
{
    return TBcd::FromDouble(v);
}
// An empty or zero parity counts as 1, so callers can multiply or divide by the result without
// losing the quantity or dividing by zero.
double Paritate(TDataSet *d, int f)
{
    return d->Fields(f)->IsNull() || d->Fields(f)->AsFloat() == 0 ? 1 : d->Fields(f)->AsFloat();
}
} // namespace

// ---- header, partner, dates and links ----

void TIntrariDB::CheckMaster(bool &CanPost)
{
    // Works through the header without returning at the first failure, so one save attempt can
    // report several problems. A refusal is recorded in CanPost, and the later checks still run
    // after it.
    const int32_t tip = TipDocument();
    TDataSet *h = IntrTable;
    // The text goes to TestAsInteger together with the control, so Refuza gets an empty string and
    // the same message is not passed on twice.
    auto intreg = [&](int f, const String &Mesaj, TObject *Control = nullptr)
    {
        if (!TestAsInteger(h->Fields(f), 0, Mesaj, Control))
            Refuza(CanPost, String());
    };
    // the window's partner lookup and number edit ask for what is missing
    TObject *partener = IntrEditForm ? IntrEditForm->BPart : nullptr,
            *numar = IntrEditForm ? IntrEditForm->RNrDoc : nullptr;
    // A check that also writes: a subunit below 2 is replaced by 2 in the header before anything
    // else reads it.
    if (I(h, fINTRARI_Subunitate) < 2)
        h->Fields(fINTRARI_Subunitate)->SetAsInteger(2);
    // Types 6 and 7 have no partner to test. Further down, type 6 asks for a supplying subunit
    // instead, and type 7 for a producing section and a document book.
    if (tip != 6 && tip != 7)
    {
        intreg(fINTRARI_Partener, "Selecteaza partenerul !", partener);
        intreg(fINTRARI_CodLocatie, "Selecteaza sediul partenerului !");
        // Both flags start as false, so if GetTipPartener leaves one unset the save is refused
        // rather than let through.
        bool cfOk = false, locOk = false;
        GetTipPartener(I(h, fINTRARI_Partener), I(h, fINTRARI_CodFiscal), I(h, fINTRARI_CodLocatie), cfOk, locOk,
                       Conexiune(this));
        if (!cfOk)
            Refuza(CanPost, "Cod fiscal eronat");
        if (!locOk)
            Refuza(CanPost, "Sediu eronat");
    }
    if (tip == 9 && !FactInAsteptare() && I(h, fINTRARI_Moneda) > 0)
        intreg(fINTRARI_ContSuplim, "Introdu cont suplimentare curs");
    if (tip == 6)
        intreg(fINTRARI_CodSubunit, "Selecteaza subunitatea furnizoare !!");
    if (tip == 7)
    {
        intreg(fINTRARI_CodGestProd, "Selecteaza sectia producatoare !!");
        intreg(fINTRARI_CarnetDoc, "Selecteaza carnet document !!");
        if (KcS("ValidarePersNP") == 1)
            intreg(fINTRARI_Agent, "Selecteaza persoana care preda !");
    }
    // The exchange rate is required only when a currency is set; with currency 0 the field may
    // stay empty.
    if (I(h, fINTRARI_Moneda) != 0 && !TestAsFloat(h->Fields(fINTRARI_Curs), 0, "Introdu Curs valuta", nullptr))
        Refuza(CanPost, String());
    intreg(fINTRARI_NrDoc, "Introdu numar document.", numar);
    if (!TestAsDateTime(h->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", nullptr))
        Refuza(CanPost, String());
    if (F(h, fINTRARI_ValSuplim) + F(h, fINTRARI_ValTransport) != 0)
        intreg(fINTRARI_ContSuplim, "Introdu cont suplimentare !");
    // Settled obligations are looked up here only when the document is saved as not operated or as
    // cancelled, the two states in which it would stop backing what was settled against it. An
    // operated, uncancelled document skips this test.
    if ((I(h, fINTRARI_Operat) == 0 || I(h, fINTRARI_Anulat) == 1) &&
        DocCuObligatiiStinse(tip, I(h, fINTRARI_CodIntr), String(), Conexiune(this), false))
        Refuza(CanPost, String());
    // The uniqueness query needs a partner, so documents without one skip it. A duplicate always
    // gives the message, but when TipVerifUnic is 1 the save may still go on.
    if (I(h, fINTRARI_Partener) > 0 && NeedValidareUnicitate() &&
        !TestDocumentIntrareUnic(I(h, fINTRARI_CodIntr), S(h, fINTRARI_SeriaDoc), S(h, fINTRARI_NrDoc),
                                 I(h, fINTRARI_Partener), tip, h->Fields(fINTRARI_DataDoc)->AsDateTime()))
    {
        Dlg("Acest document a mai fost introdus !", mtError);
        if (KcS("TipVerifUnic") != 1)
            Refuza(CanPost, String());
    }
    // With an empty date the year stays 0, so the test for years before 2000 refuses it as well,
    // on top of the message for the missing date.
    int an = 0, luna = 0, zi = 0;
    if (!h->Fields(fINTRARI_DataDoc)->IsNull())
        DecodeDate(h->Fields(fINTRARI_DataDoc)->AsDateTime(), an, luna, zi);
    if (an < 2000)
        Refuza(CanPost, "An eronat");
    // Only year and month count here. With March 2024 (24291) as working month, a document of 31
    // March passes and one of 1 April (24292) is refused.
    const int32_t lunaDoc = an * 12 + luna, lucru = LunaLucru();
    if (lunaDoc > lucru)
        Refuza(CanPost, "Data documentului nu poate depasi luna de lucru !");
    if (lunaDoc < lucru)
    {
        // For a document of an earlier month, setting 3 refuses outright, setting 1 leaves it to
        // the user's answer, and other values let the document pass without a word.
        const int64_t warn = KcS("WarnIntrLuna");
        if (warn == 3)
            Refuza(CanPost, "Data documentului nu poate fi mai mica decat luna de lucru !");
        if (warn == 1 && !Intreaba("Data documentului mai mica decat luna de lucru#Continui ?", mtConfirmation, mbYes))
            Refuza(CanPost, String());
    }
    if (tip == 2)
        intreg(fINTRARI_TipTranzactie, "Introdu tip tip tranzactie");
    // DocumentRegularizat is asked only when a foreign currency document has a value other than
    // ValoareInitiala, so saving it again with the value unchanged is not blocked by this rule.
    if (I(h, fINTRARI_Moneda) != 0 && F(h, fINTRARI_ValDoc) != ValoareInitiala &&
        DocumentRegularizat(tip, I(h, fINTRARI_CodIntr), "Nu-i poti modifica soldul"))
        Refuza(CanPost, String());
}

bool TIntrariDB::AvizNeoperat(int64_t CodLinieAviz)
{
    // Goes from the delivery note's line to its header and reads OPERAT there. A line that is not
    // found gives false, so a missing note does not stop the invoice.
    auto q = OpenSql("SELECT I.OPERAT FROM <OWNER>.INTRARI1 I1 JOIN <OWNER>.INTRARI I ON I.CODINTR = I1.CODINTR WHERE "
                     "I1.CODINTR1 = " +
                         IntToStr(CodLinieAviz),
                     Conexiune(this));
    return !q->Eof() && q->Fields(0)->AsInteger() == 0;
}

void TIntrariDB::CheckIntrLink(bool &CanPost)
{
    // Tests the links row by row. A row with a delivery note line is checked against the note; the
    // order's date is looked at only for rows that have no delivery note line.
    TDataSet *h = IntrTable;
    const bool operat = I(h, fINTRARI_Operat) == 1;
    TMemTable *link = Toate(IntrLink);
    // An invoice of type 9 must have at least one link once it is operated. Invoices on hold,
    // drafts and cancelled ones may be saved without any.
    if (TipDocument() == 9 && !FactInAsteptare() && link->IsEmpty() && operat && I(h, fINTRARI_Anulat) == 0)
        Refuza(CanPost, "Trebuie sa selectezi macar o linie de pe un aviz !");
    // The whole part of a date value is the day and the fraction is the time, so floor compares
    // days only. A note of 14:00 and an invoice dated the same day at 00:00 do not clash.
    const double dataDoc = std::floor(double(h->Fields(fINTRARI_DataDoc)->AsDateTime()));
    const char *mesajData = "Data facturii nu poate fi mai mica decat data comenzilor stinse !";
    for (link->First(); !link->Eof(); link->Next())
        if (I(link, fINTRLINK_CodLinieAviz) != 0)
        {
            // A delivery note later than the invoice is refused only while DefazajAvizIn is 0. The
            // order dates tested further down have no such setting.
            if (!link->Fields(fINTRLINK_DataAviz)->IsNull() &&
                std::floor(double(link->Fields(fINTRLINK_DataAviz)->AsDateTime())) > dataDoc &&
                KcS("DefazajAvizIn") == 0)
                Refuza(CanPost, mesajData);
            // The state of the note matters only when the invoice itself is saved as operated, so
            // a draft may be linked to a note that is still a draft. The order of the test also
            // spares drafts a query per link.
            if (operat && AvizNeoperat(I(link, fINTRLINK_CodLinieAviz)))
                Refuza(CanPost, "``Nu poti salva ca operat o factura la un aviz neoperat ");
        }
        else if (I(link, fINTRLINK_CodLinieComanda) != 0 && !link->Fields(fINTRLINK_DataComanda)->IsNull() &&
                 std::floor(double(link->Fields(fINTRLINK_DataComanda)->AsDateTime())) > dataDoc)
            Refuza(CanPost, mesajData);
}

bool TIntrariDB::AvertizareBlocat()
{
    // While WizRunning is true the question is skipped and the answer counts as yes, so an
    // unattended run is not held up by a dialog. False means the save should stop.
    return WizRunning() || Intreaba("Atentie, un document blocat nu va mai putea fi ulterior modificat sau sters . "
                                    "##Continui salvarea ?",
                                    mtConfirmation, mbYes, "Document blocat");
}

void TIntrariDB::CheckModificareCurs(bool &CanPost)
{
    TDataSet *h = IntrTable;
    // Applies to the editing of an existing record only, and the state is tested first so that a
    // new document costs no query. The rate and currency are then compared with Curs_In and
    // Moneda_In, which must already hold the values from before the edit.
    if (IntrTable->NetState() != dsNetEdit || !AmFacturaLaAvizIntrare(I(h, fINTRARI_CodIntr), Conexiune(this)))
        return;
    if (F(h, fINTRARI_Curs) != Curs_In || I(h, fINTRARI_Moneda) != Moneda_In)
        Refuza(CanPost, "Avizul a fost deja facturat. Nu-i poti modifica cursul sau moneda");
}

void TIntrariDB::CheckNumarDataAviz(bool &CanPost)
{
    // CodLinieAvizIes is the issue line the document was taken from; 0 means it was not taken from
    // one and nothing is compared. An issue line that is no longer found lets the save pass too.
    if (CodLinieAvizIes == 0)
        return;
    TDataSet *h = IntrTable;
    auto q = OpenSql("SELECT I.NRDOC, I.DATADOC FROM <OWNER>.IESIRI1 I1 JOIN <OWNER>.IESIRI I ON I.CODIES = "
                     "I1.CODIES WHERE I1.CODIES1 = " +
                         IntToStr(CodLinieAvizIes),
                     Conexiune(this));
    if (q->Eof())
        return;
    // Dates are compared as text without the time, and an empty date becomes an empty string, so
    // two missing dates count as equal while one missing date counts as a difference.
    const String dataIes = q->Fields(1)->IsNull() ? String() : DateToStr(q->Fields(1)->AsDateTime());
    const String dataDoc =
        h->Fields(fINTRARI_DataDoc)->IsNull() ? String() : DateToStr(h->Fields(fINTRARI_DataDoc)->AsDateTime());
    // Both numbers are formatted without decimals before the comparison, so a number held as 125
    // on one side and as 125.0 on the other still matches.
    if (FormatFloat("0", q->Fields(0)->AsFloat()) != FormatFloat("0", F(h, fINTRARI_NrDoc)) || dataIes != dataDoc)
    {
        Dlg("Data si numarul avizului de intrare trebuie sa fie identice cu cele ale avizului de iesire preluat.",
            mtInformation);
        Refuza(CanPost, String());
    }
}

bool TIntrariDB::CheckBCAR()
{
    // Returns true when the save may go on: no line comes from a BCAR row, the delegate and
    // partner are unchanged, or the user accepts that the source document will be updated too.
    auto *conn = Conexiune(this);
    TDataSet *h = IntrTable;
    const int32_t tip = TipDocument();
    TMemTable *l = Intrari1->Clone1();
    // The filter is switched off so that lines hidden from the current view are examined as well.
    l->SetFiltered(false);
    CurataTabla("TMP_MANEVRA", conn);
    // Only positive line codes are collected, and the loop below skips the others in the same way;
    // the two conditions have to stay alike.
    SetCoduriFiltru(
        l, "CODINTR1", tfAll, true, [](int64_t Cod) { return Cod > 0; }, conn);
    // A single count settles the common case, so documents with no BCAR row at all avoid a query
    // per line.
    if (Numar(conn, "SELECT COUNT(*) FROM <OWNER>.BCAR WHERE TIPDOC = " + IntToStr(tip) +
                        " AND CODDOC1 IN (SELECT CODUNIC FROM TMP_MANEVRA)") == 0)
        return true;
    // Production hand-overs have no partner in the header, so for type 7 the producing section is
    // what gets compared with CODPARTENER.
    const int64_t partener = tip == 7 ? I(h, fINTRARI_CodGestProd) : I(h, fINTRARI_Partener);
    bool modificat = false;
    // The loop ends at the first difference, because one changed line is enough to ask and the
    // question covers the whole document.
    for (l->First(); !l->Eof() && !modificat; l->Next())
    {
        if (I(l, fINTRARI1_CodIntr1) <= 0)
            continue;
        auto q = OpenSql("SELECT COALESCE(CODDELEGAT, 0), COALESCE(CODPARTENER, 0) FROM <OWNER>.BCAR WHERE CODDOC1 = " +
                             IntToStr(I(l, fINTRARI1_CodIntr1)) + " AND TIPDOC = " + IntToStr(tip),
                         conn);
        if (!q->Eof())
            modificat = q->Fields(0)->AsLargeInt() != I(h, fINTRARI_Delegat) || q->Fields(1)->AsLargeInt() != partener;
    }
    return !modificat || Intreaba("Documentul provine dintr-un BCA#Modificarea delegatului sau a partenerului#va "
                                  "actualiza si documentul de provenienta cu noile valoari##Continui ?``",
                                  mtWarning, mbYes);
}

bool TIntrariDB::PersAreCASOk()
{
    // The inner query takes the partner's latest NPART1 row that starts no later than the working
    // month. With rows starting in January 2023 and June 2024 and a working month of March 2024,
    // the January 2023 symbol is the one tested.
    auto q = OpenSql("SELECT P.PERSOANAFIZICA, P.DEN_PART, (SELECT TRIM(COALESCE(P1.SIMBOLCASS, '')) FROM "
                     "<OWNER>.NPART1 P1 WHERE P1.CODPART = P.CODPART AND P1.ANSTART * 12 + P1.LUNASTART <= " +
                         IntToStr(LunaLucru()) +
                         " ORDER BY P1.ANSTART * 12 + P1.LUNASTART DESC LIMIT 1) FROM <OWNER>.NPART P WHERE P.CODPART "
                         "= " +
                         IntToStr(I(IntrTable, fINTRARI_Partener)),
                     Conexiune(this));
    // Passes when the partner is not found, is not a natural person, or has a symbol that is not
    // blank. No matching NPART1 row gives an empty symbol, which fails just as a blank one does.
    if (q->Eof() || q->Fields(0)->AsInteger() != 1 || !Trim(q->Fields(2)->AsString()).isEmpty())
        return true;
    Dlg("``Nu ai introdus simbol casa de sanatate pentru \r\r" + q->Fields(1)->AsString(), mtError);
    return false;
}

// ---- deliveries from the document's receptions ----

bool TIntrariDB::ValidareLivrariDinStocNegativ()
{
    // Works out what would be left of each reception position, or of each serial number, once this
    // save replaces the document's former deliveries. Returns false at the first position that
    // falls short.
    auto *conn = Conexiune(this);
    if (!PozitiiLivrate(this, conn))
        return true;
    // Has to stay ahead of the query below, so that the totals are read after the call. It gets
    // the receptions, the current deliveries and the loaded ones, since a position dropped from
    // the document matters as much as an added one.
    BlocheazaPozitiiStoc(IntrTable, {NirStoc, Livr1, Livr1Initial});
    const String user = IntToStr(g_UserID());
    // Gives one row per position, or one per serial number where the position is tracked by series
    // and has NIRSER rows; without them the serial code is 0 and the position's own quantity is
    // used. Column 4 holds the net deliveries of the position, column 5 those of the serial, and
    // column 6 the STOCLOCK quantities that meet the condition built for this user.
    auto q = OpenSql(
        "SELECT S.CODNIRSTOC, COALESCE(R.CODNIRSER, 0), S.CODOBIECT, CASE WHEN R.CODNIRSER IS NULL THEN S.CANTNIR "
        "ELSE R.CANTNIR END, " +
            SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIR", "S.CODNIRSTOC") + " - " +
            SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIR", "S.CODNIRSTOC") + ", CASE WHEN R.CODNIRSER IS NULL THEN 0 ELSE " +
            SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIRSER", "R.CODNIRSER") + " - " +
            SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIRSER", "R.CODNIRSER") +
            " END, (SELECT COALESCE(SUM(K.CANT), 0) FROM <OWNER>.STOCLOCK K WHERE K.CODNIRSTOC = S.CODNIRSTOC AND "
            "COALESCE(K.CODNIRSER, 0) = COALESCE(R.CODNIRSER, 0) AND " +
            SQL_STOCLOCK_STRAIN("K", user) +
            "), (SELECT N.SERIE FROM <OWNER>.NSERII N WHERE N.CODSERIE = R.CODSERIE) FROM <OWNER>.NIRSTOC S LEFT "
            "JOIN <OWNER>.NIRSER R ON R.CODNIRSTOC = S.CODNIRSTOC AND COALESCE(S.TIPSERIE, 0) > 0 WHERE S.CODNIRSTOC "
            "IN (SELECT CODUNIC FROM TMP_MANEVRA) ORDER BY 1, 2",
        conn);
    struct Rand
    {
        int64_t obiect;
        TBcd cantNir, livrat, blocat, initial, curent;
        String serie;
        bool peSerie;
    };
    // Keyed by position and serial code, with 0 for no serial, the same pair a delivery line
    // carries. That is how the lines below find their row.
    std::map<std::pair<int64_t, int64_t>, Rand> r;
    for (; !q->Eof(); q->Next())
    {
        const int64_t ser = q->Fields(1)->AsLargeInt();
        Rand &x = r[{q->Fields(0)->AsLargeInt(), ser}];
        x.obiect = q->Fields(2)->AsLargeInt();
        x.cantNir = q->Fields(3)->IsNull() ? TBcd() : q->Fields(3)->AsBCD();
        // Rows with a serial take column 5 and the others column 4; the position's total would
        // charge one serial with the deliveries of all the rest.
        x.livrat = q->Fields(ser > 0 ? 5 : 4)->IsNull() ? TBcd() : q->Fields(ser > 0 ? 5 : 4)->AsBCD();
        x.blocat = q->Fields(6)->AsBCD();
        x.serie = q->Fields(7)->AsString();
        x.peSerie = ser > 0;
    }
    // The loaded deliveries and the current ones are summed apart, because the stored total is
    // corrected by taking out the first and adding the second.
    for (TQlvDBDetailTable *t : {Livr1Initial, Livr1})
    {
        if (!t->Active())
            continue;
        TMemTable *c = Toate(t);
        for (c->First(); !c->Eof(); c->Next())
        {
            auto g = r.find({I(c, fLIVR1_CodNirStoc), I(c, fLIVR1_CodNirSer)});
            if (g == r.end())
                continue;
            // The quantity is brought to the stock unit through the parity: 3 boxes with parity 12
            // count as 36. Exact decimals rounded to 7 places keep binary noise out of the
            // comparison.
            const TBcd v = (B(c, fLIVR1_Cant) * B(Paritate(c, fLIVR1_Paritate))).Rounded(7);
            (t == Livr1 ? g->second.curent : g->second.initial) =
                (t == Livr1 ? g->second.curent : g->second.initial) + v;
        }
    }
    // A shortage of up to 0.0001 is taken as rounding and let through; 0.0002 is not.
    const TBcd prag = TBcd::FromText("0.0001");
    for (const auto &[cheie, x] : r)
    {
        // The stored deliveries lose the document's former share and gain its present one. With 10
        // received, 8 delivered of which 3 by this document, and 6 now entered, the sum is 8 - 3 +
        // 6 = 11, the rest is -1 and the save is refused. Blocked quantities count as delivered.
        const TBcd livrat = (x.livrat - x.initial + x.curent + x.blocat).Rounded(7);
        const TBcd rest = x.cantNir.Rounded(7) - livrat;
        if (rest < TBcd() && -rest > prag)
        {
            Dlg(Format("Atentie, Stoc negativ la articolul## %s %s## Receptia este mai mica decat suma livrarilor.",
                       {GetDenObiectEXT(x.obiect), x.peSerie && !x.serie.isEmpty() ? " Seria " + x.serie : String()}),
                mtError);
            return false;
        }
    }
    return true;
}

bool TIntrariDB::IncoerentaFurnCustodie()
{
    auto *conn = Conexiune(this);
    // True here means a problem was found, the reverse of the neighbouring checks. A document that
    // delivers from no position has nothing to compare and gives false.
    if (!PozitiiLivrate(this, conn))
        return false;
    // Limits the test to positions whose accounting type is marked as custody in TMP_IOART_LUNA,
    // so that table has to be filled for the month before this runs.
    auto q =
        OpenSql("SELECT COALESCE(S.FURN, 0), COALESCE(S.TIPDOCACHIZ, 0) FROM <OWNER>.NIRSTOC S JOIN TMP_IOART_LUNA "
                "T ON T.CODIOART = S.CODIOART WHERE T.CUSTODIE = 1 AND S.CODNIRSTOC IN (SELECT CODUNIC FROM "
                "TMP_MANEVRA) ORDER BY S.CODNIRSTOC",
                conn);
    // The supplier must match the document's partner only for positions acquired through document
    // type 2; positions from other types pass whatever their supplier.
    for (; !q->Eof(); q->Next())
        if (q->Fields(0)->AsLargeInt() != I(IntrTable, fINTRARI_Partener) && q->Fields(1)->AsInteger() == 2)
        {
            Dlg("La retururi pe avize trebuie sa selectezi pozitii provenite de la furnizorul de pe aviz", mtError,
                "Custodie");
            return true;
        }
    return false;
}

bool TIntrariDB::GestNIRDepeComanda()
{
    // Compares the warehouse of each reception with the one fixed on its line. Without links there
    // is no order to follow and the check passes at once.
    TMemTable *link = Toate(IntrLink);
    if (link->IsEmpty())
        return true;
    bool ok = true;
    TMemTable *poz = Toate(NirStoc), *nir = Toate(NIR), *l = Toate(Intrari1);
    for (poz->First(); !poz->Eof(); poz->Next())
    {
        const Variant linie(static_cast<long long>(I(poz, fNIRSTOC_CodIntr1)));
        // Besides testing that the rows exist, these calls move nir and l onto the rows read just
        // below. A position without its reception, link or line is passed over.
        if (!nir->Locate("CodNir", Variant(static_cast<long long>(I(poz, fNIRSTOC_CodNir))), {}) ||
            !link->Locate("CodIntr1", linie, {}) || !l->Locate("CodIntr1", linie, {}))
            continue;
        // A GestImplicita of 0 means the line fixes no warehouse, so any reception is accepted for
        // it.
        const int64_t fixata = I(l, fINTRARI1_GestImplicita);
        if (fixata != 0 && fixata != I(nir, fNIR_Gest))
        {
            Dlg(Format("Receptia articolului %s difera de cea fixata pe comanda !##(%s)",
                       {S(l, fINTRARI1_DenObiect), GetDenGest(fixata)}),
                mtError);
            // The loop goes on after a mismatch, so the user sees every differing article in one
            // attempt.
            ok = false;
        }
    }
    return ok;
}

// ---- due dates and settled obligations ----

bool TIntrariDB::DocumentDejaStins()
{
    // Looks at the obligations as they were loaded, not as they stand in the window, so deleting a
    // settled one during the edit does not hide it. The search stops at the first settled
    // obligation.
    if (!OBLIGPIFINITIAL->Active())
        return false;
    TMemTable *o = Toate(OBLIGPIFINITIAL);
    for (o->First(); !o->Eof(); o->Next())
        if (Obligatie_Stinsa(o->FieldByName("CODOBLIGPIF")->AsLargeInt(), Conexiune(this)) > 0)
            return true;
    return false;
}

bool TIntrariDB::ConditieAccesImportDate()
{
    // When this holds, ValidareObligatii lets automatic due dates be worked out again even for a
    // document marked as having dates set by hand.
    return AccesImportDate && KcS("RefacTermene") == 1;
}

void TIntrariDB::CheckTipPlata(bool &CanPost)
{
    if (!ObligPIF->Active())
        return;
    // A payment type of 0 or 1 counts as not filled in, and so does an empty field, which reads as
    // 0. Only rows that meet both the ICONT and the SEMNIFICATIE condition are held to this.
    TMemTable *o = Toate(ObligPIF);
    for (o->First(); !o->Eof(); o->Next())
        if (o->FieldByName("ICONT")->AsInteger() == 2 && o->FieldByName("SEMNIFICATIE")->AsInteger() == 100 &&
            o->FieldByName("TIPPLATA")->AsInteger() <= 1)
            Refuza(CanPost, "Tip plata necompletat pe obligatia de plata");
}

bool TIntrariDB::SchimbareSemnObligatiiStinse()
{
    // True means a forbidden change was found. Both the loaded and the current obligations have to
    // be open, since the test compares the two.
    if (!OBLIGPIFINITIAL->Active() || !ObligPIF->Active())
        return false;
    TMemTable *init = Toate(OBLIGPIFINITIAL), *cur = Toate(ObligPIF);
    for (init->First(); !init->Eof(); init->Next())
    {
        const double valoare = init->FieldByName("VALOARE")->AsFloat();
        // A rest equal to the value means nothing has been settled yet, so the sign is free to
        // change. Obligations no longer among the current ones are skipped as well.
        if (init->FieldByName("REST")->AsFloat() == valoare ||
            !cur->Locate("CodObligPIF", Variant(static_cast<long long>(init->FieldByName("CODOBLIGPIF")->AsLargeInt())),
                         {}))
            continue;
        // The product is negative only when the signs are opposite: 100 turned into -40 gives
        // -4000 and is refused. Lowering 100 to 40, or to 0, passes this test.
        if (valoare * cur->FieldByName("VALOARE")->AsFloat() < 0)
        {
            Dlg("La obligatiile de plata/incasare deja stinse nu poti schimba semnul", mtError);
            return true;
        }
    }
    return false;
}

void TIntrariDB::CheckScadentePeArticole()
{
    TDataSet *h = IntrTable;
    // Replaces the supplier obligation's due dates with those worked out from the lines. A
    // document of value 0 has nothing to spread.
    if (!Scadente || F(h, fINTRARI_ValDoc) == 0)
        return;
    const int64_t tipTVA = I(h, fINTRARI_TipTVA);
    // Set before the analysis below, which runs on the same object; tax types 2 and 8 are treated
    // as reverse charge throughout these checks.
    Scadente->TaxareInversa = tipTVA == 2 || tipTVA == 8;
    TListaTermene lista;
    Scadente->MakeAnalizaTermeneDoc(Toate(Intrari1), lista);
    // One due date at most means no split is needed, unless the cost centre was changed or that
    // single entry itself needs spreading. The test for an empty list comes before front(), which
    // may not be called on one.
    if (lista.size() <= 1 && !Scadente->CodCentruModificat && (lista.empty() || !NeedRepartizare(lista.front().first)))
        return;
    if (TObligPIFElement *furn = Scadente->GetElementScadenta(tsObligFurn))
        furn->SetTermeneFromLista(lista);
}

void TIntrariDB::ScadenteFaraFereastra()
{
    TDataSet *h = IntrTable;
    // a program that wrote the document's obligations itself (a generator, an import with its own due dates) keeps
    // them; the module's own object keeps those it wrote at an earlier save
    if (!FScadenteProprii && AreObligatii(ObligPIF, tsObligFurn))
        return;
    // The object is built once and kept by the module for later saves. Its element is added in the
    // same branch, so a second save does not add another one for the same obligations.
    if (!FScadenteProprii)
    {
        FScadenteProprii = std::make_unique<TObligPIF>(IntrTable, IoPartDoc, Jurnal1Doc);
        FScadenteProprii->AddScadentaElement(new TObligPIFElement(General, ObligPIF, tsObligFurn, true));
    }
    TObligPIF *o = FScadenteProprii.get();
    const int64_t tipTVA = I(h, fINTRARI_TipTVA);
    const double valDoc = F(h, fINTRARI_ValDoc), tvaDoc = F(h, fINTRARI_TVADoc);
    // reverse charge: the supplier is owed the value without VAT
    o->ValDoc = tipTVA == 2 || tipTVA == 8 ? QlvRound(valDoc - tvaDoc, 2)
                                           : QlvRound(valDoc - TVA_TaxInv_Linie - tvaDoc, 2) + QlvRound(tvaDoc, 2);
    o->TVADoc = QlvRound(tvaDoc, 2);
    // The header values are copied again at each call, because the kept object would otherwise
    // work with the date, partner or rate of an earlier save.
    o->TipDoc = TipDocument();
    o->CodDoc = I(h, fINTRARI_CodIntr);
    o->SetDataReferinta(GetDataReferintaScadente());
    o->SetCodPart(int32_t(I(h, fINTRARI_Partener)));
    o->SetMoneda(int32_t(I(h, fINTRARI_Moneda)));
    o->SetFaraReg(int32_t(I(h, fINTRARI_FaraReg)));
    o->SetExclusPlata(int32_t(I(h, fINTRARI_ExclusPlata)));
    o->SetSplitTVA(int32_t(I(h, fINTRARI_SplitTVA)));
    o->SetCurs(h->Fields(fINTRARI_Curs)->AsFloat());
    o->SetZileImplicite(int32_t(I(h, fINTRARI_ScadentaC)));
    // Scadente only borrows the pointer, while FScadenteProprii goes on owning the object.
    // ValidareObligatii compares the two to tell the module's own object from one supplied by a
    // window.
    Scadente = o;
}

void TIntrariDB::ValidareObligatii(bool &CanPost, bool Leasing)
{
    // Settles the due dates first, then compares their sum with the amount owed, and runs the
    // settlement tests at the end. The order matters, because the comparison needs dates already
    // brought up to date, and the last two tests run only while nothing has been refused.
    TDataSet *h = IntrTable;
    const int32_t tip = TipDocument();
    // no window gave its due-date objects: the module's own, for the supplier obligations
    if ((!Scadente || Scadente == FScadenteProprii.get()) && !ObligAvizeFurn && !IntrEditForm &&
        (tip == 1 || tip == 3 || tip == 4 || tip == 9))
        ScadenteFaraFereastra();
    TObligPIFElement *furn = Scadente ? Scadente->GetElementScadenta(tsObligFurn) : nullptr;
    if (Scadente && !Scadente->FFaraObligatii && !Leasing)
    {
        // Dates are recomputed from the lines only if no loaded obligation is settled and
        // automatic dates are on. Dates set by hand are left alone unless ConditieAccesImportDate
        // allows it.
        if (!DocumentDejaStins() && (I(h, fINTRARI_ScadenteSetateManual) == 0 || ConditieAccesImportDate()) &&
            ScadenteAutomate)
            CheckScadentePeArticole();
        bool abort = false;
        Scadente->CheckScadente(true, abort);
        if (abort)
            Refuza(CanPost, String());
        // The element is looked up again after CheckScadente has run, so what follows does not
        // depend on the pointer taken before that call.
        furn = Scadente->GetElementScadenta(tsObligFurn);
        // A type 9 invoice with split VAT may use just one supplier account; IConturi tells how
        // many the obligation is spread over.
        if (tip == 9 && I(h, fINTRARI_SplitTVA) == 1 && furn && furn->IConturi() > 1)
            Refuza(CanPost, "``Nu este permisa utilizarea mai multor conturi de furnizori cand factura este cu "
                            "SplitTVA ! ");
        const int64_t tipTVA = I(h, fINTRARI_TipTVA);
        const double valDoc = F(h, fINTRARI_ValDoc), tvaDoc = F(h, fINTRARI_TVADoc);
        // The same formula as in ScadenteFaraFereastra, and the two have to stay in step, or a
        // document saved without a window would show a difference here. The amounts from taxes are
        // then added on top.
        double dePlata = tipTVA == 2 || tipTVA == 8
                             ? QlvRound(valDoc - tvaDoc, 2)
                             : QlvRound(valDoc - TVA_TaxInv_Linie - tvaDoc, 2) + QlvRound(tvaDoc, 2);
        dePlata += Scadente->ValDinTaxe;
        // The sum is compared for operated documents only, so a draft may be saved with due dates
        // that do not add up yet.
        if (I(h, fINTRARI_Operat) == 1 && furn && QlvRound(furn->SumaValori(), 2) != QlvRound(dePlata, 2))
        {
            const double dif = QlvRound(QlvRound(furn->SumaValori(), 2) - QlvRound(dePlata, 2), 2);
            // A cent of difference is absorbed by the obligation; the tiny addition keeps a binary
            // 0.01 from falling just outside. Obligations of 100.01 against 100.00 owed are
            // adjusted, while 102 against 100 is refused if some of it is settled. Other
            // differences only give a message.
            if (QlvRound(std::fabs(dif), 2) <= 0.01 + 1e-9)
                furn->AjusteazaDiferenta(dif);
            else if (dif > 1 && furn->ObligatiiStinse(false))
                Refuza(CanPost, "Documentul a fost deja platit.##Nu-i poti diminua valoarea");
            else
                Dlg("Verifica rezolvare termene multiple !## Suma valorilor introduse difera de valoarea facturii !",
                    mtError);
        }
    }
    // Limited to operated, uncancelled documents of type 1 with a positive value, so returns with
    // a negative value are not asked for a payment type.
    if (tip == 1 && I(h, fINTRARI_Operat) == 1 && I(h, fINTRARI_Anulat) == 0 && KcS("ValidTipPlata") == 1 &&
        F(h, fINTRARI_ValDoc) > 0)
        CheckTipPlata(CanPost);
    // a settled delivery-note obligation that may not be dropped stops the save as the document's own do: saved
    // otherwise, the obligations would no longer follow the journal
    if (ObligAvizeFurn)
    {
        bool abort = false;
        ObligAvizeFurn->CheckScadente(true, abort);
        if (abort)
            Refuza(CanPost, String());
    }
    // Reached only when nothing has been refused so far. The supplier, advance and guarantee
    // obligations are tested in turn and the first mismatch ends the loop; a kind the document
    // does not have is skipped.
    if (CanPost && furn && Scadente)
        for (const int32_t semn : {int32_t(tsObligFurn), int32_t(tsAvansFurn), int32_t(tsGarantieFurn)})
        {
            TObligPIFElement *e = Scadente->GetElementScadenta(semn);
            if (e && !e->Valid_Neconcord_Stingeri_Oblig())
            {
                CanPost = false;
                break;
            }
        }
    // CanPost is overwritten here, so the test that it is still true matters: without it a good
    // result could undo an earlier refusal.
    if (CanPost && StornoAvans)
        CanPost = StornoAvans->ValidareStingeriDinRestNegativ();
}

// ---- fixed assets, improvements and budgets ----

bool TIntrariDB::TestImbCuMifixOblige()
{
    // Stops at the first line marked as an improvement that has no asset chosen. Lines not marked
    // as improvements are ignored even when they carry an asset.
    TMemTable *l = Toate(Intrari1);
    for (l->First(); !l->Eof(); l->Next())
        if (I(l, fINTRARI1_EsteImbMF) == 1 && I(l, fINTRARI1_CodMifix) == 0)
        {
            Dlg("Imbunatatire fara mijloc fix/imobilizare ales !", mtError);
            return false;
        }
    return true;
}

bool TIntrariDB::TestImbBefore()
{
    TMemTable *l = Toate(Intrari1);
    const double dataDoc = std::floor(double(IntrTable->Fields(fINTRARI_DataDoc)->AsDateTime()));
    for (l->First(); !l->Eof(); l->Next())
    {
        // Improvement lines without an asset are passed over here; TestImbCuMifixOblige is the
        // check that reports them.
        if (I(l, fINTRARI1_EsteImbMF) != 1 || I(l, fINTRARI1_CodMifix) <= 0)
            continue;
        // Whole days are compared, so an improvement dated on the very day of commissioning is
        // accepted. A date of 0 is read as no commissioning date and lets the line pass.
        const double punere = std::floor(double(GetDataPunere(I(l, fINTRARI1_CodMifix), Conexiune(this))));
        if (punere != 0 && punere > dataDoc)
        {
            Dlg("Imbunatatire inaintea punerii in functiune !", mtError);
            return false;
        }
    }
    return true;
}

int32_t TIntrariDB::DepasireBuget(TDataSet *Linie)
{
    // Returns 0 when the line fits the budget, 1 when the document is dated before the budget, 2
    // when the budget is exceeded and 3 when the asset has no budget row in stage 1 or 3.
    // TestBugeteMF turns these codes into messages.
    TDataSet *h = IntrTable;
    const String mifix = IntToStr(I(Linie, fINTRARI1_CodMifix)), cod = IntToStr(I(h, fINTRARI_CodIntr));
    // Brings each document's value into local currency: the factor is 1 when no currency is set,
    // otherwise the document's own rate.
    const String curs = "CASE WHEN COALESCE(I.MONEDA, 0) = 0 THEN 1 ELSE I.CURS END";
    // Column 2 is the stored value of this document on the asset, column 3 that of all documents
    // since the budget date, column 4 the part of it with no order link. Column 5 values the
    // orders: quantities still open at the order price, those already received at the price of the
    // receiving line.
    auto q = OpenSql(
        "SELECT B.BUGET, B.DATABUGET, (SELECT COALESCE(SUM(" + curs +
            " * I1.PU * I1.CANT), 0) FROM <OWNER>.INTRARI1 I1 JOIN <OWNER>.INTRARI I ON I.CODINTR = I1.CODINTR WHERE "
            "I1.CODMIFIX = " +
            mifix + " AND I.CODINTR = " + cod + " AND COALESCE(I.ANULAT, 0) = 0), (SELECT COALESCE(SUM(" + curs +
            " * I1.PU * I1.CANT), 0) FROM <OWNER>.INTRARI1 I1 JOIN <OWNER>.INTRARI I ON I.CODINTR = I1.CODINTR WHERE "
            "I1.CODMIFIX = " +
            mifix + " AND COALESCE(I.ANULAT, 0) = 0 AND I.DATADOC >= B.DATABUGET), (SELECT COALESCE(SUM(" + curs +
            " * I1.PU * I1.CANT), 0) FROM <OWNER>.INTRARI1 I1 JOIN <OWNER>.INTRARI I ON I.CODINTR = I1.CODINTR WHERE "
            "I1.CODMIFIX = " +
            mifix +
            " AND COALESCE(I.ANULAT, 0) = 0 AND I.DATADOC >= B.DATABUGET AND NOT EXISTS (SELECT 1 FROM "
            "<OWNER>.INTRLINK L WHERE L.CODINTR1 = I1.CODINTR1 AND COALESCE(L.CODLINIECOMANDA, 0) <> 0)), (SELECT "
            "COALESCE(SUM(CASE WHEN COALESCE(C.MONEDA, 0) = 0 THEN 1 ELSE C.CURS END * ((C1.CANTACCEPTAT - (SELECT "
            "COALESCE(SUM(R.CANT), 0) FROM <OWNER>.CMDLIVRLINK R WHERE R.CODCOMANDA1 = C1.CODCOMANDA1)) * C1.PU - "
            "(SELECT COALESCE(SUM(L.CANT), 0) FROM <OWNER>.INTRLINK L WHERE L.CODLINIECOMANDA = C1.CODCOMANDA1) * "
            "C1.PU)), 0) + COALESCE((SELECT SUM(L.CANT * F1.PU * CASE WHEN COALESCE(F.MONEDA, 0) = 0 THEN 1 ELSE "
            "F.CURS END) FROM <OWNER>.COMANDA1 C2 JOIN <OWNER>.COMANDA C3 ON C3.CODCOMANDA = C2.CODCOMANDA JOIN "
            "<OWNER>.INTRLINK L ON L.CODLINIECOMANDA = C2.CODCOMANDA1 JOIN <OWNER>.INTRARI1 F1 ON F1.CODINTR1 = "
            "L.CODINTR1 JOIN <OWNER>.INTRARI F ON F.CODINTR = F1.CODINTR WHERE C2.CODMIFIX = " +
            mifix +
            " AND COALESCE(C3.ANULAT, 0) = 0 AND C3.DATADOC >= B.DATABUGET), 0) FROM <OWNER>.COMANDA1 C1 JOIN "
            "<OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA WHERE C1.CODMIFIX = " +
            mifix +
            " AND COALESCE(C.ANULAT, 0) = 0 AND C.DATADOC >= B.DATABUGET) FROM (SELECT SUM(CASE WHEN B1.STADIU IN (1, "
            "3) THEN B1.VALOARE ELSE 0 END) AS BUGET, MIN(B1.DATABUGET) AS DATABUGET FROM <OWNER>.BUGETMF B JOIN "
            "<OWNER>.BUGETMF1 B1 ON B1.CODBUGETMF = B.CODBUGETMF WHERE B.CODMIFIX = " +
            mifix + " HAVING COUNT(CASE WHEN B1.STADIU IN (1, 3) THEN 1 END) > 0) B",
        Conexiune(this));
    // The HAVING clause removes the single summary row when no budget row is in stage 1 or 3, so
    // an empty result means no approved budget and not a budget of 0.
    if (q->Eof())
        return 3;
    if (double(h->Fields(fINTRARI_DataDoc)->AsDateTime()) < double(q->Fields(1)->AsDateTime()))
        return 1;
    const double buget = q->Fields(0)->AsFloat(), curent = q->Fields(2)->AsFloat();
    // The stored value of this document is put back, because column 3 contains it and the values
    // being saved replace it. With a budget of 1000 and 900 used, 200 of it by this document, 300
    // is left; lines now worth 350 exceed it.
    const double restIntr = buget + curent - q->Fields(3)->AsFloat();
    const double restCmd = buget + curent - q->Fields(5)->AsFloat() - q->Fields(4)->AsFloat();
    const bool legata =
        Toate(IntrLink)->Locate("CodIntr1", Variant(static_cast<long long>(I(Linie, fINTRARI1_CodIntr1))), {});
    // the document's lines on the asset, all of them and those not taken from an order
    double valoare = 0, valoareCmd = 0;
    if (I(h, fINTRARI_Moneda) < 1)
    {
        // A separate clone is walked, because Linie is the cursor of the loop in TestBugeteMF and
        // must stay on its row. All the document's lines on the asset are added up, so two lines
        // that fit one by one can still exceed the budget together.
        TMemTable *l = Intrari1->Clone1();
        l->SetFiltered(false);
        TMemTable *link = Toate(IntrLink);
        for (l->First(); !l->Eof(); l->Next())
            if (I(l, fINTRARI1_CodMifix) == I(Linie, fINTRARI1_CodMifix))
            {
                const double v = F(l, fINTRARI1_Cant) * F(l, fINTRARI1_PU);
                valoare += v;
                // Lines with a link are left out of this sum, since the orders they come from are
                // already counted in column 5.
                if (!link->Locate("CodIntr1", Variant(static_cast<long long>(I(l, fINTRARI1_CodIntr1))), {}))
                    valoareCmd += v;
            }
    }
    else
        valoare = valoareCmd = F(Linie, fINTRARI1_Cant) * F(Linie, fINTRARI1_PU) * F(h, fINTRARI_Curs);
    // A line that has a link is held only against what was received, as its order has already
    // taken its share of the budget. Without a link, open orders have to leave enough room too.
    if (legata)
        return restIntr - valoare < 0 ? 2 : 0;
    if (I(h, fINTRARI_Moneda) < 1)
        return restCmd - valoareCmd < 0 || restIntr - valoare < 0 ? 2 : 0;
    return restCmd - valoareCmd < 0 ? 2 : 0;
}

bool TIntrariDB::TestBugeteMF()
{
    // The position in the list is the code returned by DepasireBuget, so the two must be changed
    // together. The first text is never shown, because 0 means there is nothing to report.
    static const char *const mesaje[] = {"", "Exista mijloace fixe cu buget aprobat ulterior !",
                                         "Exista mijloace fixe cu depasire de buget !",
                                         "Exista mijloace fixe cu buget neaprobat !"};
    TMemTable *l = Toate(Intrari1);
    for (l->First(); !l->Eof(); l->Next())
    {
        if (I(l, fINTRARI1_EsteImbMF) != 1 || I(l, fINTRARI1_CodMifix) <= 0)
            continue;
        const int32_t stare = DepasireBuget(l);
        if (stare != 0)
        {
            Dlg(mesaje[stare], mtError);
            return false;
        }
    }
    return true;
}

bool TIntrariDB::TestModificariMF()
{
    // Starts from the stored lines that price changes of assets refer to, and not from the lines
    // in memory, because the case to catch is a line the user has just removed.
    auto q = OpenSql("SELECT T1.CODTRANSF, K.CODINTR1 FROM <OWNER>.INTRARI1 I1 JOIN <OWNER>.IMBMIFIXLINK K ON "
                     "K.CODINTR1 = I1.CODINTR1 JOIN <OWNER>.TRANSF1 T1 ON T1.CODTRANSF1 = K.CODTRANSF1 JOIN "
                     "<OWNER>.TRANSF T ON T.CODTRANSF = T1.CODTRANSF WHERE I1.CODINTR = " +
                         IntToStr(I(IntrTable, fINTRARI_CodIntr)),
                     Conexiune(this));
    TMemTable *l = Toate(Intrari1);
    // Locate is tested first, so the deliveries of the transfer are counted only for lines that
    // are gone. A line still on the document passes here whatever its new values.
    for (; !q->Eof(); q->Next())
        if (!l->Locate("CodIntr1", Variant(static_cast<long long>(q->Fields(1)->AsLargeInt())), {}) &&
            GetNumarLivrariDinTransfer(q->Fields(0)->AsLargeInt(), Conexiune(this)) != 0)
        {
            Dlg("Exista linii care figureaza in evidenta imbunatatirilor de mijloace fixe ca fiind stinse !", mtError);
            return false;
        }
    return true;
}

void TIntrariDB::CheckFlagMifix()
{
    // Brings the MIFIX flag of the goods lines in step with ValidareMF, which is keyed by the line
    // code as text.
    TMemTable *l = Toate(Intrari1);
    for (l->First(); !l->Eof(); l->Next())
    {
        if (S(l, fINTRARI1_TipLinie) != "=")
            continue;
        const auto g = ValidareMF.find(IntToStr(I(l, fINTRARI1_CodIntr1)));
        // Three cases: a line with no entry gets 0, an entry with values gives its first one, and
        // an entry with an empty list leaves the line's flag as it is. Text that is not a number
        // counts as 0.
        int32_t flag = 0;
        if (g != ValidareMF.end() && !g->second.empty())
            flag = StrToIntDef(g->second.front(), 0);
        else if (g != ValidareMF.end())
            continue;
        // The row is edited only when the flag differs, so lines already in order are not marked
        // as changed.
        if (I(l, fINTRARI1_MIFIX) != flag)
        {
            l->Edit();
            l->Fields(fINTRARI1_MIFIX)->SetAsInteger(flag);
            l->Post();
        }
    }
}

// ---- production hand-overs ----

bool TIntrariDB::ValidareDateConfirmare()
{
    // The two dates are compared only when both are filled in, and equal ones are accepted. The
    // first line that ends before it starts stops the check.
    TMemTable *l = Toate(Intrari1);
    for (l->First(); !l->Eof(); l->Next())
        if (!l->Fields(fINTRARI1_DataEnd)->IsNull() && !l->Fields(fINTRARI1_DataStart)->IsNull() &&
            double(l->Fields(fINTRARI1_DataEnd)->AsDateTime()) < double(l->Fields(fINTRARI1_DataStart)->AsDateTime()))
        {
            Dlg("Datele de confirmare a mentenantei sunt gresite!", mtError);
            return false;
        }
    return true;
}

bool TIntrariDB::ValidareColetePeDL()
{
    // Besides its result the check leaves an answer in AutoColetare, cleared first so that nothing
    // remains from an earlier save. It turns true when packed goods were reduced but none of the
    // affected packages is on an order.
    AutoColetare = false;
    const int64_t cod = I(IntrTable, fINTRARI_CodIntr);
    if (cod == 0 || KcS("UtilizareColete") != 1)
        return true;
    auto q = OpenSql(
        "SELECT S.CODNIRSTOC, S.CANTNIR, C.NRDOC, C.DATADOC, COALESCE(D.CODCOMANDA1, 0) FROM <OWNER>.INTRARI1 I1 "
        "JOIN <OWNER>.NIRSTOC S ON S.CODINTR1 = I1.CODINTR1 JOIN <OWNER>.PACHETEOBJ O ON O.CODNIRSTOC = S.CODNIRSTOC "
        "JOIN <OWNER>.PACHETE P ON P.CODPACHETE = O.CODPACHETE LEFT JOIN <OWNER>.PACHETEDLLINK D ON D.CODPACHET = "
        "P.CODPACHETE LEFT JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = D.CODCOMANDA1 LEFT JOIN <OWNER>.COMANDA C ON "
        "C.CODCOMANDA = C1.CODCOMANDA WHERE I1.CODINTR = " +
            IntToStr(cod) + " ORDER BY S.CODNIRSTOC",
        Conexiune(this));
    bool ok = true;
    std::vector<String> dl;
    TMemTable *poz = Toate(NirStoc);
    for (; !q->Eof(); q->Next())
    {
        const bool gasita = poz->Locate("CodNirStoc", Variant(static_cast<long long>(q->Fields(0)->AsLargeInt())), {});
        // Only a removed position or a lowered quantity matters. If 10 were stored and packed, 10
        // or 12 pass, while 8 goes on to the package test.
        if (gasita && F(poz, fNIRSTOC_CantNir) >= q->Fields(1)->AsFloat())
            continue;
        // The left joins give 0 when the package is linked to no order line. Such a package does
        // not block the save; it only sets the flag.
        if (q->Fields(4)->AsLargeInt() < 1)
        {
            AutoColetare = true;
            continue;
        }
        ok = false;
        const String text =
            q->Fields(2)->AsString() + "/" +
            (q->Fields(3)->IsNull() ? String() : FormatDateTime("dd.mm.yyyy", q->Fields(3)->AsDateTime()));
        // One order can hold several packages of the same reception, so its number and date are
        // listed once in the message.
        bool exista = false;
        for (const String &t : dl)
            exista = exista || t == text;
        if (!exista)
            dl.push_back(text);
    }
    if (!ok)
    {
        String m = "Exista DL-uri care au fost preluate din coletele NIR-ului !#";
        for (const String &t : dl)
            m += t + "#";
        Dlg(m + "Nu pot modifica !", mtError);
    }
    // A refused save must not leave the flag set, so it is kept only when no order stands in the
    // way.
    AutoColetare = AutoColetare && ok;
    return ok;
}

bool TIntrariDB::IAccidentala(int64_t CodLinieComanda)
{
    // Follows the material line of the production order through the equipment record to the kind
    // of intervention. If any step of the chain is missing the answer is false, and TestIndex then
    // asks for the index as usual.
    auto q = OpenSql("SELECT COALESCE(N.ACCIDENTALA, 0) FROM <OWNER>.CMDPRODMAT M JOIN <OWNER>.UTILAJE2C U ON "
                     "U.CODCOMANDA1 = M.CODCOMANDA1 JOIN <OWNER>.UTILAJE2 E ON E.CODUTILAJ = U.CODUTILAJ JOIN "
                     "<OWNER>.NINTERVENTIIAUTO N ON N.CODINTERVENTIIAUTO = E.CODINTERVENTIE WHERE "
                     "M.CODCMDPRODMAT = " +
                         IntToStr(CodLinieComanda),
                     Conexiune(this));
    return !q->Eof() && q->Fields(0)->AsInteger() == 1;
}

bool TIntrariDB::TestIndex()
{
    if (!IntrProdLink->Active())
        return true;
    TMemTable *l = Toate(Intrari1), *link = Toate(IntrProdLink);
    for (l->First(); !l->Eof(); l->Next())
    {
        // Lines that have an index, have no production link or belong to an accidental
        // intervention need nothing. The query in IAccidentala comes last, so it runs only for
        // lines that got past the first two tests.
        if (I(l, fINTRARI1_IndexInterventie) != 0 ||
            !link->Locate("CodIntr1", Variant(static_cast<long long>(I(l, fINTRARI1_CodIntr1))), {}) ||
            IAccidentala(link->FieldByName("CODLINIECOMANDA")->AsLargeInt()))
            continue;
        // The first line without an index asks the question for the whole document, and the answer
        // is returned at once, so the user is not asked line by line.
        return Intreaba("Exista linii cu index interventie necompletat !##Salvez asa ?", mtWarning, mbNo);
    }
    return true;
}

bool TIntrariDB::CheckConsConfPred()
{
    TMemTable *l = Toate(Intrari1);
    // Zero and negative quantities, such as corrections, are not compared with consumption. The
    // check ends at the first line that CheckConsConfPredari turns down.
    for (l->First(); !l->Eof(); l->Next())
        if (F(l, fINTRARI1_Cant) > 0 && !CheckConsConfPredari(I(l, fINTRARI1_CodObiect), I(l, fINTRARI1_CodCmdInt1),
                                                              I(l, fINTRARI1_CodIntr1), F(l, fINTRARI1_Cant)))
            return false;
    return true;
}

void TIntrariDB::VerificaModificariPredari()
{
    // the production-order material lines the hand-over is linked to now, and those it was linked to when loaded
    // and is no longer: their net production of the working month is computed again
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    std::set<std::pair<int64_t, int64_t>> acum;
    if (IntrProdLink->Active())
    {
        TMemTable *c = Toate(IntrProdLink);
        for (c->First(); !c->Eof(); c->Next())
        {
            const int64_t linie = c->FieldByName("CODLINIECOMANDA")->AsLargeInt();
            acum.insert({c->FieldByName("CODINTR1")->AsLargeInt(), linie});
            SetDirtyProdNet1(linie, lucru.An, lucru.Luna, 0);
        }
    }
    if (IntrProdLinkInitial->Active())
    {
        TMemTable *c = Toate(IntrProdLinkInitial);
        for (c->First(); !c->Eof(); c->Next())
        {
            const int64_t linie = c->FieldByName("CODLINIECOMANDA")->AsLargeInt();
            // Order lines that are still linked were marked by the first loop, so only the links
            // that disappeared are added here.
            if (!acum.count({c->FieldByName("CODINTR1")->AsLargeInt(), linie}))
                SetDirtyProdNet1(linie, lucru.An, lucru.Luna, 0);
        }
    }
}

void TIntrariDB::AlertPretZero()
{
    // Gives one warning for the first line with price 0 and never stops the save; CheckPreturiZero
    // is the variant that can refuse.
    TMemTable *l = Toate(Intrari1);
    for (l->First(); !l->Eof(); l->Next())
        if (F(l, fINTRARI1_PU) == 0)
        {
            Dlg(Cu("Atentie, articol cu pret zero (%s)", S(l, fINTRARI1_DenObiect)), mtWarning);
            return;
        }
}

bool TIntrariDB::CheckCantFractionar()
{
    // Quantities are added per article and unit before the division, because halves on separate
    // lines can make up a whole package. Two lines of 6 pieces fill one box of 12, though neither
    // does alone.
    struct Grup
    {
        int64_t obiect, um;
        double paritate, cant;
    };
    std::vector<Grup> grupuri;
    TMemTable *l = Toate(Intrari1);
    for (l->First(); !l->Eof(); l->Next())
    {
        if (S(l, fINTRARI1_TipLinie) != "=")
            continue;
        const int64_t obiect = I(l, fINTRARI1_CodObiect), um = I(l, fINTRARI1_UMSec);
        Grup *g = nullptr;
        for (Grup &x : grupuri)
            if (x.obiect == obiect && x.um == um)
                g = &x;
        // The parity of the first line of a group serves for the whole group. The pointer into the
        // vector is used right away, since a later insertion may move the elements.
        if (!g)
            g = &grupuri.emplace_back(Grup{obiect, um, Paritate(l, fINTRARI1_Paritate), 0});
        g->cant += F(l, fINTRARI1_Cant);
    }
    for (const Grup &g : grupuri)
    {
        auto q = OpenSql("SELECT A.UMSEC, U.DEN_UM1, A.PARITATE, O.DENUMIRE, (SELECT U2.DEN_UM1 FROM <OWNER>.NUM1 U2 "
                         "WHERE U2.CODUM1 = " +
                             IntToStr(g.um) +
                             ") FROM <OWNER>.NARTAMB A JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = A.CODOBIECT LEFT JOIN "
                             "<OWNER>.NUM1 U ON U.CODUM1 = A.UMSEC WHERE A.CODOBIECT = " +
                             IntToStr(g.obiect) + " ORDER BY A.CODNARTAMB",
                         Conexiune(this));
        bool ok = true;
        for (; !q->Eof(); q->Next())
        {
            // The unit the quantity was entered in needs no conversion, and a parity of 0 is
            // skipped because it is the divisor just below.
            if (q->Fields(0)->AsLargeInt() == g.um || q->Fields(2)->AsFloat() == 0)
                continue;
            // The quantity goes to the base unit and then to the storage unit. With parity 1 and
            // boxes of 12, 30 pieces give 2.5 boxes and a warning, while 24 give 2 and pass.
            const double inUM = QlvRound(g.cant * g.paritate / q->Fields(2)->AsFloat(), 2);
            if (std::fabs(inUM - std::trunc(inUM)) > 0.01)
            {
                Dlg(Format("Atentie, cantitatea predata nu se imparte exact la UM de depozitare ## %s ##%s",
                           {q->Fields(3)->AsString(), FormatFloat("0.####", g.cant) + " " + q->Fields(4)->AsString() +
                                                          " = " + FormatFloat("0.####", inUM) + " " +
                                                          q->Fields(1)->AsString()}),
                    mtWarning);
                ok = false;
            }
        }
        // All storage units of the article are reported before the check gives up, but the
        // articles after it are not examined.
        if (!ok)
            return false;
    }
    return true;
}

// ---- supplier contracts, reverse charge and cost centres ----

void TIntrariDB::FillCodContract()
{
    // Gives the lines that have no contract line yet the one that matches their article in the
    // header's contract. A contract line already set is left alone.
    const int64_t contract = I(IntrTable, fINTRARI_CodContract);
    if (contract <= 0)
        return;
    auto q = OpenSql("SELECT CODOBIECT, CODCONTRACT1 FROM <OWNER>.CONTRACT1 WHERE CODCONTRACT = " + IntToStr(contract) +
                         " ORDER BY CODOBIECT, CODCONTRACT1",
                     Conexiune(this));
    // emplace keeps the first entry for an article, and the query is sorted, so an article that
    // appears twice in the contract gets the lowest CODCONTRACT1.
    std::map<int64_t, int64_t> linii;
    for (; !q->Eof(); q->Next())
        linii.emplace(q->Fields(0)->AsLargeInt(), q->Fields(1)->AsLargeInt());
    TMemTable *l = Toate(Intrari1);
    for (l->First(); !l->Eof(); l->Next())
    {
        const String tl = S(l, fINTRARI1_TipLinie);
        const auto g = linii.find(I(l, fINTRARI1_CodObiect));
        if ((tl == "=" || tl == "S") && I(l, fINTRARI1_CodContract1) == 0 && g != linii.end())
        {
            l->Edit();
            l->Fields(fINTRARI1_CodContract1)->SetAsLargeInt(g->second);
            l->Post();
        }
    }
}

void TIntrariDB::CheckDepasireCantContract(bool &CanPost)
{
    auto *conn = Conexiune(this);
    // Has to run before the codes are collected; otherwise lines that get their contract line only
    // now would escape the check.
    FillCodContract();
    TMemTable *l = Toate(Intrari1);
    CurataTabla("TMP_MANEVRA", conn);
    SetCoduriFiltru(
        l, "CODCONTRACT1", tfAll, true, [](int64_t Cod) { return Cod > 0; }, conn);
    if (Numar(conn, "SELECT COUNT(*) FROM TMP_MANEVRA WHERE CODUNIC > 0") == 0)
        return;
    // Only operated, uncancelled documents of types 1 to 3 use up a contract. The text is used in
    // both branches of the query, so they count the same documents.
    const String docOk = "I.OPERAT = 1 AND COALESCE(I.ANULAT, 0) = 0 AND I.TIPDOC IN (1, 2, 3)";
    // For each contract line it reads the agreed quantity and what is already taken. With VERIFUMA
    // 0 that is the accepted rest of the orders plus the quantities received; otherwise it is
    // measured from the weighings or the second quantity, depending on how the line was taken
    // over.
    auto q = OpenSql(
        "SELECT C.CODCONTRACT1, O.DENUMIRE, C.CANT, CASE WHEN COALESCE(C.VERIFUMA, 0) = 0 THEN (SELECT "
        "COALESCE(SUM(C1.RESTACCEPTAT), 0) FROM <OWNER>.COMANDA1 C1 WHERE C1.CODCONTRACT1 = C.CODCONTRACT1) + (SELECT "
        "COALESCE(SUM(I1.CANT), 0) FROM <OWNER>.INTRARI1 I1 JOIN <OWNER>.INTRARI I ON I.CODINTR = I1.CODINTR WHERE "
        "I1.CODCONTRACT1 = C.CODCONTRACT1 AND " +
            docOk +
            ") ELSE (SELECT COALESCE(SUM(CASE WHEN I1.PRELUAT = 1 THEN (SELECT COALESCE(SUM(K.NET_KG), 0) FROM "
            "<OWNER>.CANTAR K WHERE K.CODDOC1 = I1.CODINTR1 AND K.TIPDOC = I.TIPDOC) WHEN I1.PRELUAT = 2 THEN CASE "
            "WHEN I.TIPFACTURA = 9 THEN (SELECT COALESCE(MIN(S.CANTUM2), 0) FROM <OWNER>.NIRSTOC S WHERE S.CODINTR1 = "
            "I1.CODINTR1) ELSE (SELECT COALESCE(SUM(K.NETKG), 0) FROM <OWNER>.BCAR K WHERE K.CODDOC1 = I1.CODINTR1 AND "
            "K.TIPDOC = I.TIPDOC) END ELSE 0 END), 0) FROM <OWNER>.INTRARI1 I1 JOIN <OWNER>.INTRARI I ON I.CODINTR = "
            "I1.CODINTR WHERE I1.CODCONTRACT1 = C.CODCONTRACT1 AND " +
            docOk +
            ") END FROM <OWNER>.CONTRACT1 C LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = C.CODOBIECT WHERE "
            "C.CODCONTRACT1 IN (SELECT CODUNIC FROM TMP_MANEVRA) ORDER BY C.CODCONTRACT1",
        conn);
    struct Rand
    {
        String denumire;
        TBcd cant, preluat;
    };
    std::map<int64_t, Rand> r;
    std::vector<int64_t> ordine;
    for (; !q->Eof(); q->Next())
    {
        const int64_t cod = q->Fields(0)->AsLargeInt();
        ordine.push_back(cod);
        r[cod] = {q->Fields(1)->AsString(), q->Fields(2)->IsNull() ? TBcd() : q->Fields(2)->AsBCD(),
                  q->Fields(3)->IsNull() ? TBcd() : q->Fields(3)->AsBCD()};
    }
    TMemTable *legaturi = Toate(IntrLink);
    // Adds a set of lines to the taken quantities or subtracts it. The loaded lines go in with -1
    // and the current ones with 1, so the document is not counted twice.
    auto preia = [&](TDataSet *t, int Semn, bool Curente)
    {
        // The two sets of lines need not have the same columns, so the parity is applied only
        // where the field exists and is neither empty nor 0.
        const bool areParitate = t->FindField("PARITATE") != nullptr;
        for (t->First(); !t->Eof(); t->Next())
        {
            auto g = r.find(t->FieldByName("CODCONTRACT1")->AsLargeInt());
            if (g == r.end())
                continue;
            const int64_t linie = t->FieldByName("CODINTR1")->AsLargeInt();
            bool laComanda = false;
            for (legaturi->First(); Curente && !legaturi->Eof() && !laComanda; legaturi->Next())
                laComanda = I(legaturi, fINTRLINK_CodIntr1) == linie && I(legaturi, fINTRLINK_CodLinieComanda) != 0;
            // A line not yet stored that comes from an order is left out, because with VERIFUMA 0
            // its quantity is already inside the accepted rest of that order.
            if (laComanda && linie <= 0)
                continue;
            const TField *c = t->FieldByName("CANT");
            TBcd v = c->IsNull() ? TBcd() : c->AsBCD();
            if (areParitate && !t->FieldByName("PARITATE")->IsNull() && t->FieldByName("PARITATE")->AsFloat() != 0)
                v = v * t->FieldByName("PARITATE")->AsBCD();
            g->second.preluat = Semn > 0 ? g->second.preluat + v : g->second.preluat - v;
        }
    };
    if (INTRARI1_INITIAL->Active())
        preia(Toate(INTRARI1_INITIAL), -1, false);
    preia(Intrari1->Clone1(), 1, true);
    const TBcd prag = TBcd::FromText("0.001");
    // For an operated document with 100 agreed, 90 taken, 20 of them by its loaded line and 35 now
    // entered, the result is 90 - 20 + 35 = 105, which is over. Each exceeded line is reported,
    // but the save is refused only when ValidCantCtrF is 2.
    for (int64_t cod : ordine)
        if (r[cod].preluat - r[cod].cant > prag)
        {
            Dlg(Cu("Depasire cantitate contractata la articolul ## %s", r[cod].denumire), mtWarning);
            if (KcS("ValidCantCtrF") == 2)
                Refuza(CanPost, String());
        }
}

bool TIntrariDB::AllItemsDecl394()
{
    auto *conn = Conexiune(this);
    // One row is inserted per line, repeats included, because the final count is compared with the
    // number of lines. Two lines with the same article must give 2 on both sides.
    CurataTabla("TMP_MANEVRA", conn);
    TMemTable *l = Toate(Intrari1);
    int linii = 0;
    for (l->First(); !l->Eof(); l->Next())
    {
        const String tl = S(l, fINTRARI1_TipLinie);
        if (tl != "=" && tl != "S" && tl != "V")
            continue;
        ++linii;
        conn->ExecuteDirect("INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (" + IntToStr(I(l, fINTRARI1_CodObiect)) + ")");
    }
    // True when each counted line's article has a CODD394 that is not blank. A document with no
    // line of these types gives 0 on both sides and also passes.
    return Numar(conn, "SELECT COUNT(*) FROM TMP_MANEVRA M JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = M.CODUNIC WHERE "
                       "TRIM(COALESCE(O.CODD394, '')) <> ''") == linii;
}

bool TIntrariDB::existaLiniiTaxareInversa()
{
    // Looks at the articles of all lines, whatever the line type, and one article with a
    // CODCATEGARTTI is enough for true.
    auto *conn = Conexiune(this);
    CurataTabla("TMP_MANEVRA", conn);
    SetCoduriFiltru(Toate(Intrari1), "CODOBIECT", tfAll, true, {}, conn);
    return Numar(conn, "SELECT COUNT(*) FROM <OWNER>.NARTOBJ O WHERE O.CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA) "
                       "AND COALESCE(O.CODCATEGARTTI, 0) <> 0") > 0;
}

void TIntrariDB::CheckCC()
{
    if (!KConst)
        return;
    TMemTable *l = Toate(Intrari1);
    for (l->First(); !l->Eof(); l->Next())
    {
        // A cost centre already on the line is kept; only lines without one go through the rules
        // in KConst.
        if (I(l, fINTRARI1_CodCentru) != 0)
            continue;
        // Service and other lines bring their own account and warehouse. Goods lines take the
        // account from the stock position and the warehouse from the reception, or 0 where there
        // is none.
        int64_t cont = I(l, fINTRARI1_ContServ), gest = I(l, fINTRARI1_GestAct);
        if (S(l, fINTRARI1_TipLinie) == "=")
        {
            cont = NirStoc->Active() && !NirStoc->IsEmpty()
                       ? KConst->GetContIOArt(I(NirStoc, fNIRSTOC_CodIoArt), "Diverse")
                       : 0;
            gest = NIR->Active() && !NIR->IsEmpty() ? I(NIR, fNIR_Gest) : 0;
        }
        int64_t centru = 0;
        KConst->BagaCodCentru(l, I(l, fINTRARI1_CodObiect), cont, gest, 1, centru, 0);
    }
}

// ---- prices of the lines ----

void TIntrariDB::PregatestePreturi()
{
    // Loads what CheckPreturiLinie reads for every line: the issue lines of the supplying subunit,
    // the effective WarnPretFact and the supplier's offers. It has to run first, and it clears the
    // lists so that nothing from another document remains.
    TDataSet *h = IntrTable;
    auto *conn = Conexiune(this);
    const int32_t tip = TipDocument();
    IesSubunit.clear();
    if (tip == 6 && KcS("ValidarePretIesSub") == 1)
    {
        // Finds the supplying subunit's issue of type 23 with the same number. The price kept for
        // comparison is the stock price without the markup.
        auto q = OpenSql(
            "SELECT I1.CODOBIECT, L1.CANT, NS.PRET - NS.ADAOS FROM <OWNER>.IESIRI I JOIN <OWNER>.IESIRI1 I1 "
            "ON I1.CODIES = I.CODIES JOIN <OWNER>.LIVR1 L1 ON L1.CODIES1 = I1.CODIES1 JOIN "
            "<OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = L1.CODNIRSTOC WHERE I.TIPDOC = 23 AND I.NRDOC = " +
                FormatFloat("0", F(h, fINTRARI_NrDoc)) + " AND I.SUBUNITATEA = " + IntToStr(I(h, fINTRARI_CodSubunit)),
            conn);
        for (; !q->Eof(); q->Next())
            IesSubunit.push_back({q->Fields(0)->AsFloat(), q->Fields(1)->AsFloat(), q->Fields(2)->AsFloat()});
    }
    // The user's own setting wins when it is above 1; otherwise the general one applies.
    WarnPretFact = int32_t(KcS("WarnPretFactUsr"));
    if (WarnPretFact <= 1)
        WarnPretFact = int32_t(KcS("WarnPretFact"));
    // Values 4 and 5 make the offer check depend on the partner. If the partner is not marked for
    // it the setting drops to 1, which switches the check off below.
    if ((WarnPretFact == 4 || WarnPretFact == 5) &&
        Numar(conn, "SELECT COALESCE(VALIDAREPRETOFERTA, 0) FROM <OWNER>.NPART WHERE CODPART = " +
                        IntToStr(I(h, fINTRARI_Partener))) == 0)
        WarnPretFact = 1;
    OfertaFurn.clear();
    AreOfertaFurn = (tip == 1 || tip == 2) && WarnPretFact >= 2 && WarnPretFact <= 5;
    if (!AreOfertaFurn)
        return;
    const String data = "'" + FormatDateTime("dd.mm.yyyy", h->Fields(fINTRARI_DataDoc)->AsDateTime()) + "'";
    auto q =
        OpenSql("SELECT O1.CODOBIECT, O1.PRET, COALESCE(O.MONEDA, 0) FROM <OWNER>.OFERTA1 O1 JOIN <OWNER>.OFERTA O "
                "ON O.CODOFERTA = O1.CODOFERTA WHERE O.TIPDOC = 51 AND O.DATASTART <= TO_DATE(" +
                    data + ", 'DD.MM.YYYY') AND O.DATAEND >= TO_DATE(" + data +
                    ", 'DD.MM.YYYY') AND O.PARTENER = " + IntToStr(I(h, fINTRARI_Partener)) + " ORDER BY O1.CODOFERTA1",
                conn);
    for (; !q->Eof(); q->Next())
        OfertaFurn.emplace(q->Fields(0)->AsLargeInt(),
                           std::make_pair(q->Fields(1)->AsFloat(), q->Fields(2)->AsLargeInt()));
}

bool TIntrariDB::DiferentaPretOferta(TDataSet *Linie, double PretOferta, int64_t MonedaOferta)
{
    TDataSet *h = IntrTable;
    // Both prices are brought to local currency before being compared. A rate of 0, on the
    // document or from the bank list, counts as 1.
    const double cursDoc = F(h, fINTRARI_Curs) == 0 ? 1 : F(h, fINTRARI_Curs);
    double cursOferta = 1;
    if (MonedaOferta != 0)
    {
        cursOferta =
            GetCursMoneda(int32_t(MonedaOferta), int32_t(KcS("BancaCursPUV")),
                          FormatDateTime("dd.mm.yyyy", h->Fields(fINTRARI_DataDoc)->AsDateTime()), Conexiune(this));
        if (cursOferta == 0)
            cursOferta = 1;
    }
    // The price is also reduced to the base unit. A price of 24 for a box of 12 at a rate of 5
    // gives 5 * 24 / 12 = 10.00, which is what an offer price per piece is compared with.
    const double pretDoc = QlvRound(cursDoc * F(Linie, fINTRARI1_PretOrig) / Paritate(Linie, fINTRARI1_Paritate), 2);
    const double pretOferta = QlvRound(cursOferta * PretOferta, 2);
    // An offer price of 0 gives no basis for a percentage, and the division below would fail on
    // it.
    if (pretOferta == 0)
        return false;
    // A dearer document is allowed 1 percent, a cheaper one the percentage in MarjaPretOferta.
    // Against an offer of 10.00, a price of 10.20 is 2 percent off and is reported; 9.80 passes
    // when the setting is 5.
    const double marja = pretDoc > pretOferta ? 1 : double(KcS("MarjaPretOferta"));
    return std::fabs((pretDoc - pretOferta) / pretOferta * 100) > marja;
}

void TIntrariDB::CheckPreturiLinie(bool &CanPost, TDataSet *l)
{
    // Compares one line's price with several references in turn. It relies on what
    // PregatestePreturi loaded, and the messages take the article's name from sLastFind, which has
    // to be set for this line before the call.
    TDataSet *h = IntrTable;
    const int32_t tip = TipDocument();
    const String tl = S(l, fINTRARI1_TipLinie);
    if (tip == 6 && KcS("ValidarePretIesSub") == 1)
        for (const auto &r : IesSubunit)
            if (int64_t(r[0]) == I(l, fINTRARI1_CodObiect) && r[1] == F(l, fINTRARI1_Cant))
            {
                if (std::fabs(F(l, fINTRARI1_PU) - r[2]) > 0.01)
                    Dlg(Cu("Diferenta de pret fata de avizul de iesire la articolul ##%s", sLastFind), mtInformation);
                break;
            }
    if (tip >= 1 && tip <= 4)
    {
        const String data = FormatDateTime("dd.mm.yyyy", h->Fields(fINTRARI_DataDoc)->AsDateTime());
        const double nou = QlvRound(F(l, fINTRARI1_PU), 2);
        // The first pass asks for the last price from the document's own partner, the second
        // passes 0 as partner to look across all suppliers. Each has its own setting: 1 covers all
        // line types, 3 goods lines only.
        for (const bool acelasi : {true, false})
        {
            const int64_t regula = KcS(acelasi ? "WarnPUModif" : "WarnPUModifAllFurn");
            if (!(regula == 1 || (regula == 3 && tl == "=")))
                continue;
            const double ultim = GetLastPretFurn(I(l, fINTRARI1_CodObiect), acelasi ? I(h, fINTRARI_Partener) : 0,
                                                 I(h, fINTRARI_CodIntr), I(h, fINTRARI_Moneda), data);
            // A result of -1 means there is no earlier price to compare. Prices are compared at
            // two decimals, so 10.001 and 10.00 count as equal.
            if (ultim == -1 || QlvRound(ultim, 2) == nou)
                continue;
            if (acelasi)
                Dlg(Format(
                        "Pret de intrare diferit fata de ultima intrare de la acelasi furnizor##%s##Pret precedent : "
                        "%s - Pret actual : %s##Cod intern: %s - Cod extern: %s",
                        {sLastFind, FormatFloat("0.00", QlvRound(ultim, 2)), FormatFloat("0.00", nou),
                         S(l, fINTRARI1_CodIntern), S(l, fINTRARI1_CodExtern)}),
                    mtWarning);
            else
                Dlg(Format("Pret de intrare diferit fata de ultima achizie. ## %s ##Pret vechi: %s# Pret nou: %s",
                           {sLastFind, FormatFloat("0.00", QlvRound(ultim, 2)), FormatFloat("0.00", nou)}),
                    mtWarning);
        }
    }
    if (AreOfertaFurn && (tl == "=" || tl == "S"))
    {
        const auto o = OfertaFurn.find(I(l, fINTRARI1_CodObiect));
        if (o != OfertaFurn.end() && DiferentaPretOferta(l, o->second.first, o->second.second))
        {
            Dlg(Cu("Pretul de pe factura difera de cel din oferta ! ##%s", sLastFind), mtWarning);
            // Settings 3 and 5 refuse the save on a difference; 2 and 4 stop at the warning.
            if (WarnPretFact == 3 || WarnPretFact == 5)
                Refuza(CanPost, String());
        }
    }
    const int64_t referinta = KcS("CheckPUReferinta");
    if ((tip == 1 || tip == 7) && (referinta == 1 || referinta == 2) && (tl == "=" || tl == "S") && KConst &&
        KConst->SetRecordNartObj(I(l, fINTRARI1_CodObiect)))
    {
        TField *pr = KConst->GetNArtObj()->FindField("PRETREFERINTA");
        const double pret = pr ? pr->AsFloat() : 0;
        // The reference price is per base unit, so the line's price is divided by its parity
        // first. A reference of 0, or a missing field, means none was set. Setting 1 warns and
        // setting 2 also refuses.
        if (pret != 0 && pret < F(l, fINTRARI1_PU) / Paritate(l, fINTRARI1_Paritate))
        {
            Dlg(Cu("Pretul de achizitie depaseste pretul prestabilit ! #%s", sLastFind), mtWarning);
            if (referinta == 2)
                Refuza(CanPost, String());
        }
    }
    if ((tip == 1 || tip == 2) && KcS("CheckPuAchizPuVanz") == 1 && (tl == "=" || tl == "S"))
    {
        const double vanzare = GetPretVanzareImplicit(I(l, fINTRARI1_CodObiect));
        // A selling price of 0 means none was found, so nothing is compared. This test warns but
        // never refuses.
        if (vanzare != 0 && QlvRound(F(l, fINTRARI1_PU) / Paritate(l, fINTRARI1_Paritate), 2) > vanzare)
            Dlg("``Atentie, pretul de achizitie depaseste pretul de vanzare ! \r\r" + sLastFind, mtWarning);
    }
}

double TIntrariDB::GetPretVanzareImplicit(int64_t CodObiect)
{
    // the default list price of the session's subunit in the document's currency, without the month's VAT
    const int64_t moneda = I(IntrTable, fINTRARI_Moneda);
    auto q = OpenSql("SELECT P.LEI, P.VALUTA, C.TIP, COALESCE(T.PROCENT, 0) FROM <OWNER>.PRETM P JOIN <OWNER>.NCATPRET "
                     "C ON C.CODCATPRET = P.CODCATPRET JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = P.CODOBIECT LEFT JOIN "
                     "TMP_NART_LUNA A ON A.CODARTICOL = O.CODARTICOL LEFT JOIN TMP_NTVA_LUNA T ON T.CODTVA = A.CODTVA "
                     "WHERE P.CODOBIECT = " +
                         IntToStr(CodObiect) + " AND COALESCE(P.MONEDA, 0) = " + IntToStr(moneda) +
                         " AND P.IMPLICIT = 1 AND C.TIP IN (1, 2) AND COALESCE(P.SUBUNITATEA, 0) = " +
                         IntToStr(Conexiune(this)->VS.g_Subunitate) + " ORDER BY P.CODPRETM",
                     Conexiune(this));
    if (q->Eof())
        return 0;
    double lei = q->Fields(0)->AsFloat(), valuta = q->Fields(1)->AsFloat();
    // Prices of type 1 contain VAT, which is taken out here: at 19 percent, 119 / 1.19 gives 100.
    // Type 2 prices are used as they are.
    if (q->Fields(2)->AsInteger() == 1)
    {
        const double tva = q->Fields(3)->AsFloat() / 100 + 1;
        lei /= tva;
        valuta /= tva;
    }
    // Picks the amount to match the document: the currency price when a currency is set, the local
    // one otherwise, so the caller can compare it with the line's price directly.
    return QlvRound(moneda != 0 ? valuta : lei, 2);
}

void TIntrariDB::CheckPreturiZero(bool &CanPost)
{
    // Reports the first line with price 0 and leaves, so there is one message at most. Unless
    // PretZeroIntr is 1 the save is refused as well.
    TMemTable *l = Toate(Intrari1);
    for (l->First(); !l->Eof(); l->Next())
        if (F(l, fINTRARI1_PU) == 0)
        {
            Dlg("Pret zero !", mtWarning);
            if (KcS("PretZeroIntr") != 1)
                Refuza(CanPost, String());
            return;
        }
}

// ---- stock, settlement and delivered totals ----

bool TIntrariDB::ValidareProcPerisab()
{
    // The smart pointer takes over the table and frees it on every return. Without a table, or
    // with an empty one, there is no loss rate to check.
    std::unique_ptr<TQlvDBSQLTable> coef(GetTabelaPerisabilitati());
    if (!coef || coef->IsEmpty())
        return true;
    const int64_t regula = KcS("CantNIRCoefPerisab");
    TMemTable *poz = Toate(NirStoc);
    for (poz->First(); !poz->Eof(); poz->Next())
    {
        if (!coef->Locate("CodObiect", Variant(static_cast<long long>(I(poz, fNIRSTOC_CodObiect))), {}))
            continue;
        // The expected reception is the supplier's quantity times the article's coefficient. With
        // 100 supplied and a coefficient of 0.98 it is 98, so 97.5 received is reported, while a
        // gap of up to 0.01 is accepted.
        const double asteptat = QlvRound(F(poz, fNIRSTOC_CantFurn) * coef->FieldByName("COEF")->AsFloat(), 4);
        if (std::fabs(F(poz, fNIRSTOC_CantNir) - asteptat) <= 0.01)
            continue;
        sLastFind = S(poz, fNIRSTOC_Denobiect);
        Dlg(Format("Procent perisabilitati aplicat incorect la#%s#Cantitate NIR: %s;#Cantitate asteptata: %s#",
                   {sLastFind, FormatFloat("0.00##", F(poz, fNIRSTOC_CantNir)), FormatFloat("0.00##", asteptat)}),
            mtError);
        // Setting 3 refuses after the message without asking. With other settings the user decides
        // for each position, and the first no stops the save.
        if (regula == 3 || !Intreaba(Cu("%s Continui ?", "-"), mtConfirmation, mbYes))
            return false;
    }
    return true;
}

bool TIntrariDB::ValidareFActAsteptareSinseMaiMult()
{
    // A draft or cancelled invoice is not tested; CheckMaster handles these states through its
    // test for settled obligations.
    if (I(IntrTable, fINTRARI_Operat) == 0 || I(IntrTable, fINTRARI_Anulat) == 1)
        return true;
    auto q = OpenSql("SELECT F1.CODINTR1, (SELECT COALESCE(SUM(K.CANT), 0) FROM <OWNER>.INTRASTEPTLINK K JOIN "
                     "<OWNER>.INTRARI1 A1 ON A1.CODINTR1 = K.CODINTR1 JOIN <OWNER>.INTRARI A ON A.CODINTR = A1.CODINTR "
                     "WHERE K.CODLINIEFACTURA = F1.CODINTR1 AND A.OPERAT = 1 AND COALESCE(A.ANULAT, 0) = 0) FROM "
                     "<OWNER>.INTRARI1 F1 WHERE F1.CODINTR = " +
                         IntToStr(I(IntrTable, fINTRARI_CodIntr)),
                     Conexiune(this));
    // Maps each stored invoice line to the quantity that operated, uncancelled delivery notes have
    // taken from it, so a line that is not stored yet is not found and passes.
    const std::map<int64_t, double> stins = PeCod(q.get());
    TMemTable *l = Toate(Intrari1);
    for (l->First(); !l->Eof(); l->Next())
    {
        const auto g = stins.find(I(l, fINTRARI1_CodIntr1));
        // Sizes are compared without sign, so negative lines follow the same rule. A line of 5
        // boxes with parity 12 covers 60 units: notes totalling 61 stop the save. The small margin
        // absorbs rounding.
        if (g != stins.end() &&
            std::fabs(g->second) - std::fabs(F(l, fINTRARI1_Cant) * Paritate(l, fINTRARI1_Paritate)) > 0.000001)
        {
            Dlg("Exista avize la aceasta factura care sting mai mult decat cantitatea initiala", mtError);
            return false;
        }
    }
    return true;
}

bool TIntrariDB::ValidareImbMFStinseMaiMult()
{
    if (I(IntrTable, fINTRARI_Operat) == 0 || I(IntrTable, fINTRARI_Anulat) == 1)
        return true;
    // Sums, for each stored line of the document, what operated and uncancelled transfers have
    // settled from its improvement.
    auto q = OpenSql("SELECT K.CODINTR1, SUM(K.CANT) FROM <OWNER>.IMBMIFIXLINK K JOIN <OWNER>.TRANSF1 T1 ON "
                     "T1.CODTRANSF1 = K.CODTRANSF1 JOIN <OWNER>.TRANSF T ON T.CODTRANSF = T1.CODTRANSF WHERE T.OPERAT "
                     "= 1 AND COALESCE(T.ANULAT, 0) = 0 AND K.CODINTR1 IN (SELECT CODINTR1 FROM <OWNER>.INTRARI1 "
                     "WHERE CODINTR = " +
                         IntToStr(I(IntrTable, fINTRARI_CodIntr)) + ") GROUP BY K.CODINTR1",
                     Conexiune(this));
    const std::map<int64_t, double> stins = PeCod(q.get());
    if (stins.empty())
        return true;
    TMemTable *l = Toate(Intrari1);
    for (l->First(); !l->Eof(); l->Next())
    {
        const auto g = stins.find(I(l, fINTRARI1_CodIntr1));
        // The comparison is by value, quantity times price, and not by quantity as in the check
        // for invoices on hold. Lowering the price alone can therefore make this fail.
        if (g != stins.end() && std::fabs(g->second) - std::fabs(F(l, fINTRARI1_Cant) * F(l, fINTRARI1_PU)) > 0.000001)
        {
            Dlg("Exista modificari de pret care sting valori de imbunatatiri Mijloace fixe mai mari decat cele de pe "
                "documentul curent",
                mtError);
            return false;
        }
    }
    return true;
}

void TIntrariDB::CheckLivrTot(bool &CanPost)
{
    // Unfinished delivery totals are tolerated on a draft; the three fields below become mandatory
    // once the document is operated.
    if (I(IntrTable, fINTRARI_Operat) != 1 || !LivrTot->Active())
        return;
    TMemTable *t = Toate(LivrTot);
    for (t->First(); !t->Eof(); t->Next())
    {
        // AddLIVRTOT_PMP works on raw pointers, so the lists are released for the call and taken
        // back afterwards. Without the release, a reset with the same pointer would delete the
        // very list it should keep.
        TStringList *pmp = PMPObj.release(), *pmpInit = PMPObjInitial.release();
        AddLIVRTOT_PMP(pmp, pmpInit, t);
        PMPObj.reset(pmp);
        PMPObjInitial.reset(pmpInit);
        // The tests stop at the first missing field, so each row gives one message at most, while
        // the loop still goes through the remaining rows.
        if (!TestAsInteger(t->Fields(fLIVRTOT_Gest), 0, "Selecteaza Gestiune pe livrari !", nullptr) ||
            !TestAsInteger(t->Fields(fLIVRTOT_CodIoArt), 0, "Selecteaza Tip Contabil pe livrari !", nullptr) ||
            !TestAsInteger(t->Fields(fLIVRTOT_StocRezolvat), 0, "Sunt linii nerezolvate pe livrari !", nullptr))
            Refuza(CanPost, String());
    }
}

void TIntrariDB::CheckDepasireAdaos(bool &CanPost, TDataSet *Poz)
{
    // Compares the markup that the default selling price leaves over this position's entry price
    // with the article's minimum. An article that KConst does not find is not checked.
    const int64_t obiect = I(Poz, fNIRSTOC_CodObiect);
    if (!KConst || !KConst->SetRecordNartObj(obiect))
        return;
    // The field may be missing from the article table, in which case the minimum is 0 and only a
    // selling price below the entry price is reported.
    TField *min = KConst->GetNArtObj()->FindField("PROCADAOSNIR");
    const double adaosMin = min ? min->AsFloat() : 0;
    // the month's VAT rate of the article's VAT code; the object's rounding code rounds the price
    auto q = OpenSql("SELECT P.LEI, C.TIP, COALESCE(T.PROCENT, 0), COALESCE(O.ROTUNJIRE, 0) FROM <OWNER>.PRETM P JOIN "
                     "<OWNER>.NCATPRET C ON C.CODCATPRET = P.CODCATPRET JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = "
                     "P.CODOBIECT LEFT JOIN TMP_NART_LUNA A ON A.CODARTICOL = O.CODARTICOL LEFT JOIN TMP_NTVA_LUNA T "
                     "ON T.CODTVA = A.CODTVA WHERE P.CODOBIECT = " +
                         IntToStr(obiect) +
                         " AND P.IMPLICIT = 1 AND COALESCE(P.MONEDA, 0) = 0 AND C.TIP IN (1, 2) "
                         "AND COALESCE(P.SUBUNITATEA, 0) IN (0, " +
                         IntToStr(g_SubunitateDoc) + ") ORDER BY P.CODPRETM",
                     Conexiune(this));
    if (q->Eof())
        return;
    double pretVanzare = q->Fields(0)->AsFloat();
    // A type 1 price contains VAT and has to lose it before it is set against the entry price, as
    // in GetPretVanzareImplicit.
    if (q->Fields(1)->AsInteger() == 1)
        pretVanzare /= q->Fields(2)->AsFloat() / 100 + 1;
    pretVanzare = RoundPret(pretVanzare, int(q->Fields(3)->AsInteger()));
    const double pretInreg = F(Poz, fNIRSTOC_Pret) / Paritate(Poz, fNIRSTOC_Paritate);
    // Either price at 0 makes the markup meaningless, and the entry price is the divisor below.
    if (pretVanzare == 0 || pretInreg == 0)
        return;
    // A selling price of 100 without VAT over an entry price of 80 gives (100 / 80 - 1) * 100 = 25
    // percent, which is reported when the minimum is 30.
    const double adaos = (pretVanzare / pretInreg - 1) * 100;
    if (adaosMin <= adaos)
        return;
    sLastFind = S(Poz, fNIRSTOC_Denobiect);
    Dlg(Format("Adaos mai mic decat adaosul minim # %s # Adaos      : %s # Adaos minim: %s",
               {sLastFind, FormatFloat("0.00", adaos), FormatFloat("0.00", adaosMin)}),
        mtError);
    // The message is shown in any case; a refusal or an approval comes into play only when
    // AdaosNir is 1.
    if (KcS("AdaosNir") != 1)
        return;
    // An approval stays in CodPersDeblocare, so once someone has approved one position the
    // following ones do not ask again while it is set.
    if (CodPersDeblocare == 0)
    {
        std::unique_ptr<TFrmPassPers> aprobare(new TFrmPassPers(nullptr));
        // The approval window opens only when ExistaPrivilegiati returns true. If it does not, or
        // the window is closed without OK, the code stays 0 and the save is refused below.
        if (aprobare->ExistaPrivilegiati("NIRSTOC", "DepasireADAOS", FormatFloat("0.00", adaosMin),
                                         FormatFloat("0.00", adaos), sLastFind, true) &&
            aprobare->ShowModal() == mrOk)
            CodPersDeblocare = aprobare->CodPers;
    }
    if (CodPersDeblocare == 0)
        Refuza(CanPost, String());
}
