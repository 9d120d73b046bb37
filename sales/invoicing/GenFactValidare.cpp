// The batch generator's validation: the header before lines are added; the number books, rate, lines, stock,
// reservations, minimum prices and margins before documents are generated.
#include "sales/invoicing/GenFact.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "nomenclatures/PerisabilDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include <map>
#include <vector>

namespace
{
// Missing fields and nulls count as 0, so an empty quantity or price takes part in the sums as
// nothing.
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

String Sir(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->AsString() : String();
}

// Only shows the message; stopping is left to the caller, which returns false or calls Abort.
void Eroare(const String &Mesaj, const String &Titlu = String())
{
    qlvdata::ShowMessage(Mesaj, Titlu, qlvdata::TMsgDlgKind::Error);
}

double R7(double V) { return QlvRound(V, 7); }

bool MarfaDinStoc(TDataSet *l)
{
    // stock goods: the article type reads as the number 0
    int32_t tip = -1;
    // The text is parsed instead of read through Cod, because an empty or non-numeric type must
    // not pass for 0 and be checked as stock.
    return TryStrToInt(Trim(Sir(l, "TipArticol")), tip) && tip == 0;
}

// One stock line and serial as the check sees it.
struct PozStoc
{
    int64_t obiect = 0;
    double cantNir = 0, livrat = 0, livratSer = 0, blocat = 0, livrInitial = 0, livrDocCurent = 0, restLaMoment = 0;
    bool serie = false;
    // A line with a serial is measured by that serial's own deliveries, not by those of the whole
    // stock line.
    double Livrat() const { return serie ? livratSer : livrat; }
};
using Cheie = std::pair<int64_t, int64_t>;

// Gives the serial's text for error messages. Code 0 means no serial and costs no query.
String InfoSerie(int64_t CodNirSer)
{
    if (CodNirSer == 0)
        return String();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT SERIE FROM <OWNER>.NSERII WHERE CODSERIE = (SELECT CODSERIE FROM <OWNER>.NIRSER WHERE "
                 "CODNIRSER = " +
                 IntToStr(CodNirSer) + ")");
    q.Open();
    return q.IsEmpty() ? String() : Format("Seria %s", {q.Fields(0)->AsString()});
}
} // namespace

// A field that fails the test ends in Abort, a silent exception that leaves DateValide at once.
// Callers of DateValide must therefore expect both a false result and an exception.
void TEGenFact::CereCamp(const char *Camp, const String &Mesaj, TObject *Control)
{
    TField *f = ManevraMaster->FieldByName(Camp);
    const bool ok = f->DataType() == ftDateTime ? TestAsDateTime(f, 0, Mesaj, Control)
                                                : TestAsInteger(f, 0, Mesaj, Control);
    if (!ok)
        Abort();
}

// With Final false only the header fields needed for adding lines are checked. With Final true the
// number books, the rate, the lines and the stock follow, and on success the stores and their list
// versions are ready for printing.
bool TEGenFact::DateValide(bool Final)
{
    // Both are rebuilt by a final check. Left from an earlier run, they would give ListeazaDL
    // versions that no longer belong to this batch.
    ListaGestLivr->Clear();
    VerDispLivr.clear();
    if (ManevraMaster->State() == dsEdit || ManevraMaster->State() == dsInsert)
        ManevraMaster->Post();
    CereCamp("DataDoc", "Introdu data document !!", nullptr);
    // Both books are required together; only the message for the document's book differs between
    // types.
    const auto carnete = [&](const char *MesajDoc)
    {
        CereCamp("CarnetDoc", MesajDoc, BCarnetDoc);
        CereCamp("CarnetLivr", "Selecteaza carnet livrari !!", BCarnetLivr);
    };
    switch (TipDoc)
    {
    case 23:
        CereCamp("Partener", "Selecteaza subunitatea!!", nullptr);
        if (Final)
            carnete("Selecteaza carnet avize !!");
        break;
    case 43:
        CereCamp("CodGestProd", "Selecteaza gestiunea care comanda", nullptr);
        if (Final)
            CereCamp("CarnetDoc", "Selecteaza carnet comenzi !", BCarnetDoc);
        break;
    case 24:
        CereCamp("CodGestProd", "Selecteaza gestiunea care consuma", nullptr);
        if (Final)
            carnete("Selecteaza carnet avize !!");
        break;
    case 14:
    case 26:
        if (Final)
            carnete("Selecteaza carnet avize !!");
        break;
    // This type asks for nothing before the final check, and for a document number only when the
    // delivery number does not serve as one.
    case 2:
        if (Final)
        {
            CereCamp("Partener", "Selecteaza partenerul", nullptr);
            CereCamp("CarnetLivr", "Selecteaza carnet livrari !!", BCarnetLivr);
            if (!NrDocEsteNrLivr)
                CereCamp("NrDoc", "Introdu numar document.", nullptr);
        }
        break;
    case 18:
    case 19:
    case 20:
        CereCamp("Partener", "Selecteaza clientul!!", nullptr);
        if (Final)
        {
            CereCamp("CodLocatie", "Selecteaza sediul partenerului !", nullptr);
            carnete("Selecteaza carnet avize !!");
        }
        break;
    default:
        break;
    }
    // Currency code 0 needs no rate here; for types 19 and 20 any other code must have one.
    if (Final && (TipDoc == 19 || TipDoc == 20) && HI("CodMoneda") != 0 &&
        !TestAsFloat(ManevraMaster->FieldByName("Curs"), 0, "Introdu Curs valuta", nullptr))
        Abort();
    if (!Final)
        return true;

    TDataSet *l = ManevraFact.get();
    if (l->IsEmpty())
    {
        Eroare("Nu ai selectat nici un articol pentru facturare !");
        return false;
    }
    if ((TipDoc == 18 || TipDoc == 19 || TipDoc == 20) &&
        !ValidareTG(l, nullptr, ManevraMaster->FieldByName("DataDoc")->AsDateTime(), HI("CodLocatie")))
        return false;
    // Types 26 and 43 skip the stock check.
    if (TipDoc != 26 && TipDoc != 43 && !ValidareLivrariDinStocNegativ())
        return false;

    // Either constant switches the minimum price check on. Whether a low price also stops the
    // generation is decided by BlocajPretMinim in CheckPretMinimExt.
    const bool pretMinim = KConst && (KConst->GetConstObj("BlocajPretMinim", true)->AsInteger() != 0 ||
                                      KConst->GetConstObj("BlocajPretMinimUtil", true)->AsInteger() != 0);
    // The clone shares the lines but has its own position, so the row selected in ManevraFact does
    // not move.
    TMemTable c(nullptr);
    c.CloneCursor(*l);
    for (c.First(); !c.Eof(); c.Next())
    {
        if (pretMinim)
            CheckPretMinimExt(Cod(&c, "CodObiect"), Real(&c, "Pret") * Real(&c, "Paritate") *
                                                        GetUnitar(Real(&c, "Discount")));
        const int64_t gest = Cod(&c, "CodGest");
        // Each store is kept once, as text, the same form that serves as key in VerDispLivr.
        if (gest > 0 && TipDoc != 26 && ListaGestLivr->IndexOf(IntToStr(gest)) < 0)
            ListaGestLivr->Add(IntToStr(gest));
        // The document is in lei but prices come from another currency: a line with no invoicing
        // rate was not converted, and generation stops.
        if ((TipDoc == 19 || TipDoc == 20) && FactInvaluta && HI("CodMoneda") == 0 && HI("MonedaTransf") != 0 &&
            Real(&c, "CursFacturare") == 0)
        {
            qlvdata::ShowMessage("Sunt preturi pe document pe care nu le-ai transformat in lei", String(),
                                 qlvdata::TMsgDlgKind::Warning);
            return false;
        }
        // OprescSalvare comes last in the condition, so its dialog appears only for a line priced
        // below its purchase price.
        if ((TipDoc == 18 || TipDoc == 19) && (AtentionareAdaos == 1 || AtentionareAdaos == 3) &&
            Real(&c, "Pret") < Real(&c, "PretAchiz") && OprescSalvare(Sir(&c, "DenObiect")))
            return false;
        if (Tag() == 2 && Real(&c, "Cant") < 0)
        {
            Eroare("Nu sunt admise cantitati negative pe acest tip de document", "Atentie");
            return false;
        }
    }
    if (TipDoc != 43)
        VersiuniImpliciteDispLivr();
    return true;
}

// A negative version means the store has no default. It is not stored, so ListeazaDL will ask the
// user for that store.
void TEGenFact::VersiuniImpliciteDispLivr()
{
    for (int i = 0; i < ListaGestLivr->Count(); ++i)
    {
        const int64_t v = GetVerListaDispLivr(StrToInt64(ListaGestLivr->Strings(i)), TipDoc);
        if (v >= 0)
            VerDispLivr[ListaGestLivr->Strings(i)] = v;
    }
}

// An article not found in NartObj, or one with a minimum of 0, has no limit and passes.
void TEGenFact::CheckPretMinimExt(int64_t CodObiect, double PretVanzare)
{
    if (!NartObj->Locate("CodObiect", Variant(static_cast<long long>(CodObiect)), {}))
        return;
    const double minim = Real(NartObj.get(), "PretMinim");
    if (minim == 0)
        return;
    // Compared at 4 decimals: with a minimum of 10, a price of 9.99996 rounds to 10 and passes,
    // while 9.9999 is refused.
    if (QlvRound(PretVanzare, 4) < QlvRound(minim, 4))
    {
        Eroare(Format("Pret mai mic decat pretul minim din nomenclator la articolul ##%s",
                      {Sir(NartObj.get(), "Denumire")}),
               "Atentie");
        // With any other setting the message is only a warning, and the check goes on with the
        // next line.
        if (BlocajPretMinim == 1)
            Abort();
    }
}

// True means stop. With setting 1 only an explicit Yes continues; closing the dialog counts as a
// refusal.
bool TEGenFact::OprescSalvare(const String &DenObiect)
{
    if (AtentionareAdaos == 1)
        return MultiLangMsgDlg(Format("Adaos negativ la articolul %s ##Continui generarea facturilor ?", {DenObiect}),
                               "Atentie", mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes;
    // a warning only in appearance: the generation stops whatever the answer
    MultiLangMsgDlg("`` Adaos negativ la articolul\r\r" + DenObiect, "Atentie", mtConfirmation, taCenter,
                    {mbYes, mbNo}, mbYes, 0);
    return true;
}

// Works in three passes: it loads the reservations and the state of the stock lines used, adds up
// what the document takes and compares it with the receipts, then walks the lines again against
// the reservations. Returns false after a message, or aborts if a stock line has vanished.
bool TEGenFact::ValidareLivrariDinStocNegativ()
{
    TQlvSQLConnection *conn = Qlv32_MainSQLConnection;
    // TMP_MANEVRA carries the stock line codes into the two queries below, so it must be emptied
    // of the previous check first. The queries test it with EXISTS, so a code used by two lines
    // does not double the result.
    CurataTabla("TMP_MANEVRA");
    TDataSet *l = ManevraFact.get();
    TMemTable c(nullptr);
    c.CloneCursor(*l);
    for (c.First(); !c.Eof(); c.Next())
        if (MarfaDinStoc(&c))
            conn->ExecuteDirect("INSERT INTO  TMP_MANEVRA VALUES ( " + IntToStr(Cod(&c, "CodNirStoc")) + ")");
    // Run on the main connection, this also commits whatever else is pending there, so the method
    // should not be called in the middle of work that may need a rollback.
    conn->ExecuteDirect("COMMIT");

    // reservations of those stock lines: (stock line, serial, order line) -> rest
    std::map<std::tuple<int64_t, int64_t, int64_t>, double> rezervari;
    {
        TQlvDBSQLTable r(nullptr);
        r.SetConnection(conn);
        r.SetSQLText("  SELECT\r    RS.CODCOMANDA1,\r    RS.CODNIRSTOC,\r    RS.CODNIRSER,\r    RS.REST\r  FROM\r    "
                     "<OWNER>.REZERVATS RS\r  WHERE\r    EXISTS (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA WHERE CODUNIC = "
                     "RS.CODNIRSTOC)");
        r.Open();
        // Rows with the same key are summed. A null serial or order line becomes 0, which matches
        // lines that have none.
        for (r.First(); !r.Eof(); r.Next())
            rezervari[{Cod(&r, "CODNIRSTOC"), Cod(&r, "CODNIRSER"), Cod(&r, "CODCOMANDA1")}] += Real(&r, "REST");
    }

    std::map<Cheie, PozStoc> poz;
    {
        // Only the locks of other users are counted, so the user's own locks do not stand against
        // the document being checked.
        const String user = IntToStr(g_UserID());
        const String blocat =
            Quelvar_POSTGRES ? SQL_STOCLOCK_STRAIN("K", user) : "K.USERID <> " + user;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        // Gives one row per stock line and serial, with serial 0 where there is none. For goods
        // tracked by serial the received quantity is the serial's own, otherwise the stock line's.
        // The delivered quantities are net of increases.
        q.SetSQLText(
            "SELECT NIRSTK.CODNIRSTOC, NIRSTK.CODNIRSER, NIRSTK.CODOBIECT, NIRSTK.CANTNIR, NIRSTK.LIVRAT, "
            "NIRSTK.LIVRATSER, (SELECT COALESCE(SUM(K.CANT), 0) FROM <OWNER>.STOCLOCK K WHERE K.CODNIRSTOC = "
            "NIRSTK.CODNIRSTOC AND COALESCE(K.CODNIRSER, 0) = NIRSTK.CODNIRSER AND " +
            blocat + ") AS BLOCAT FROM (SELECT S.CODNIRSTOC, COALESCE(SR.CODNIRSER, 0) AS CODNIRSER, S.CODOBIECT, "
                     "CASE WHEN COALESCE(S.TIPSERIE, 0) > 0 THEN COALESCE(SR.CANTNIR, 0) ELSE COALESCE(S.CANTNIR, 0) "
                     "END AS CANTNIR, " +
            SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIR", "S.CODNIRSTOC") + " - " +
            SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIR", "S.CODNIRSTOC") + " AS LIVRAT, CASE WHEN SR.CODNIRSER IS NULL THEN 0 ELSE " +
            SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIRSER", "SR.CODNIRSER") + " - " +
            SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIRSER", "SR.CODNIRSER") +
            " END AS LIVRATSER FROM <OWNER>.NIRSTOC S LEFT JOIN <OWNER>.NIRSER SR ON SR.CODNIRSTOC = S.CODNIRSTOC "
            "WHERE EXISTS (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA WHERE CODUNIC = S.CODNIRSTOC)) NIRSTK");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
        {
            PozStoc p;
            p.obiect = Cod(&q, "CODOBIECT");
            p.cantNir = Real(&q, "CANTNIR");
            p.livrat = Real(&q, "LIVRAT");
            p.livratSer = Real(&q, "LIVRATSER");
            p.blocat = Real(&q, "BLOCAT");
            p.serie = Cod(&q, "CODNIRSER") != 0;
            poz[{Cod(&q, "CODNIRSTOC"), Cod(&q, "CODNIRSER")}] = p;
        }
    }

    // what the generator's lines take
    for (c.First(); !c.Eof(); c.Next())
    {
        if (!MarfaDinStoc(&c))
            continue;
        // The key needs both stock line and serial, so a serial that has disappeared stops the
        // generation just like a missing stock line.
        auto it = poz.find({Cod(&c, "CodNirStoc"), Cod(&c, "CodNirSer")});
        if (it == poz.end())
        {
            Eroare(Format("S-au facut livrari din pozitii de stoc care nu mai exista in baza de date ## %s",
                          {Sir(&c, "DenObiect")}));
            Abort();
        }
        // Paritate turns the line's quantity into stock units: 3 at a parity of 12 take 36. Lines
        // on the same stock line and serial add up, so together they cannot take more than there
        // is.
        it->second.livrDocCurent += R7(Real(&c, "Cant") * Real(&c, "Paritate"));
    }
    // What is left before this document: 100 received, 60 delivered and 10 locked leave 30. The
    // document's own lines are not subtracted yet; the reservation pass does that one by one.
    for (auto &[k, p] : poz)
        p.restLaMoment = p.cantNir - R7(p.Livrat() + p.blocat);
    // every generator kind adds to what is delivered
    const double s = TipDoc == 15 ? -1 : 1;
    // With 100 received, 60 delivered and 10 locked, a document taking 30 reaches exactly 100 and
    // passes, while 31 gives 101 and is refused.
    for (const auto &[k, p] : poz)
        if (R7(R7(p.Livrat() - s * p.livrInitial + s * p.livrDocCurent + p.blocat)) > R7(p.cantNir))
        {
            Eroare(Format("Atentie, Stoc negativ la articolul## %s %s## Receptia este mai mica decat suma livrarilor.",
                          {GetDenObiectEXT(p.obiect), InfoSerie(k.second)}));
            return false;
        }
    if (rezervari.empty())
        return true;

    // reservations, each line seeing what the lines before it left
    for (c.First(); !c.Eof(); c.Next())
    {
        const int64_t stoc = Cod(&c, "CodNirStoc"), ser = Cod(&c, "CodNirSer"), cmd = Cod(&c, "CodLinieComanda");
        double cmdCur = 0, alteCmd = 0;
        // Splits what is reserved on this stock line and serial into the part held for the line's
        // own order and the part held for others.
        for (const auto &[k, rest] : rezervari)
            if (std::get<0>(k) == stoc && std::get<1>(k) == ser)
                (std::get<2>(k) == cmd ? cmdCur : alteCmd) += rest;
        auto it = poz.find({stoc, ser});
        if (it == poz.end() || !MarfaDinStoc(&c))
            continue;
        const double cant = Real(&c, "Cant");
        // Goods held for other orders are out of reach: with 30 left and 12 reserved elsewhere, a
        // quantity of 18 passes and 20 is refused.
        if (cant > it->second.restLaMoment - alteCmd)
        {
            Eroare(Format("Livrare din stoc rezervat (%s, %s)!!", {Sir(&c, "DenObiect"), InfoSerie(ser)}));
            return false;
        }
        // Lowered at once, so the next line on the same stock sees only what remains.
        it->second.restLaMoment -= cant;
        const double rezervat = Real(&c, "CantRezervat");
        if (rezervat > cmdCur)
        {
            Eroare(Format("Cantitatea livrata depaseste rezervarea comenzii(%s,%s,%s)",
                          {Sir(&c, "DenObiect"), InfoSerie(ser), Sir(&c, "NrDocLink")}));
            return false;
        }
        // The used part leaves the reservation too. With 10 reserved, a first line using 6 leaves
        // 4, and a second one claiming 5 is refused. It also keeps delivered goods from counting
        // twice, once as taken from stock and once as still reserved, when a later line for
        // another order is checked.
        auto r = rezervari.find({stoc, ser, cmd});
        if (r != rezervari.end())
            r->second -= rezervat;
    }
    return true;
}
