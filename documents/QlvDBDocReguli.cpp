// The rules that stop changing or deleting a document other documents rely on, per document family. Each refusal
// shows its reason before the answer.
#include "documents/QlvDBDocObj.h"

#include "assets/ParcAutoDB.h"
#include "documents/DeschideDoc.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"

#include <vector>

namespace
{
const char *const MesajStinse = "Document implicat in tranzactii Casa / Banca ori stornari AVANSURI/GARANTII##Nu-l "
                                "poti sterge, anula sau seta ca \"NEOPERAT\" !!";
const char *const MesajImbunatatiri = "Acest document contine linii de imbunatatiri mijloace fixe deja stinse.#Nu-l "
                                      "poti sterge, anula sau seta ca neoperat";

void Eroare(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}
void Informatie(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// No row and a NULL value both come back as 0, so the callers' "> 0" tests read them as nothing
// found.
int64_t Numar(const String &Sql)
{
    auto q = qlvtools::OpenSql(Sql);
    return q->Eof() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsLargeInt();
}
// Oracle needs FROM DUAL to select a bare function result, PostgreSQL does not. The code is pasted
// into the SQL text as it comes, so it must already be a numeric literal.
String TotalStins(const String &CodOblig)
{
    return "SELECT " + SQL_GET("PKG_TREZOR.TOTAL_STINS_OBLIGATIE", CodOblig) + (Quelvar_POSTGRES ? "" : " FROM DUAL");
}
} // namespace

// Both datasets must have the document code as their first column. An active but empty view falls
// through to the table, and 0 means there is no row to judge; the family rules do not test for it
// and query with code 0.
int64_t TQlvDocStatus::CodDocument() const
{
    if (!Tbl)
        return 0;
    TDataSet *v = Tbl->CurrentViewDataset();
    if (v && v->Active() && !v->IsEmpty() && v->FieldCount() > 0)
        return v->Fields(0)->AsLargeInt();
    if (Tbl->Active() && !Tbl->IsEmpty() && Tbl->FieldCount() > 0)
        return Tbl->Fields(0)->AsLargeInt();
    return 0;
}

void TQlvDocStatus::MesajLivrare()
{
    Eroare("Exista livrari facute din acest document !!##Nu-l poti sterge, anula sau seta ca \"NEOPERAT\"");
}

void TQlvDocStatus::MesajDejaFacturat()
{
    Eroare("S-a facut deja factura pentru acest document!!##Nu-l poti sterge, anula sau seta ca \"NEOPERAT\"");
}

void TQlvDocStatus::MesajDejaAvizFacut()
{
    Eroare("S-a facut deja aviz pentru aceasta factura");
}

void TQlvDocStatus::MesajAlteTrez(const String &InfoSuplim)
{
    String t = "Document implicat in alte tranzactii de CASA/BANCA##Nu-l poti sterge, anula sau seta ca \"NEOPERAT\"";
    if (!InfoSuplim.isEmpty())
        t += "#" + InfoSuplim + "#";
    Eroare(t);
}

// The answer depends on Kind, so it must be set before the call. The family tests stop at the
// first ground for refusal, apart from the list of takeovers in TestCmdC, which is reported in
// full.
bool TQlvDocStatus::ChangeIsPossible()
{
    switch (Kind)
    {
    case dkIntrari:
        return TestIntr();
    case dkInterne:
        return TestTransf();
    case dkIesiri:
        return TestIes();
    case dkTrezor:
        return TestTrez();
    case dkComenziF:
        return TestCmdF();
    case dkComenziC:
        return TestCmdC();
    case dkComenziG:
        return TestCmdG();
    case dkComenziSub:
        return TestCmdSub();
    default:
        return true;
    }
}

bool TQlvDocStatus::GetRac(int64_t CodComanda, int64_t &Auto, TDateTime &Start)
{
    auto q = qlvtools::OpenSql("SELECT COALESCE(C.MijlTransp, 0) AS AUTO, R.DataStart, R.codcomanda, R.CodGestSursa, "
                               "R.CodGestDest FROM <OWNER>.Comanda C JOIN <OWNER>.RAC_REZ R ON R.CODCOMANDA = "
                               "C.CODCOMANDA WHERE C.CODCOMANDA = " +
                               IntToStr(CodComanda));
    // Auto and Start are written only on success; after false they keep what the caller put in
    // them. Two reservation rows for one order count as no reservation, just like none.
    if (q->RecordCount() != 1)
        return false;
    q->First();
    if (q->FieldByName("CodGestSursa")->AsLargeInt() == q->FieldByName("CodGestDest")->AsLargeInt())
        return false;
    Auto = q->FieldByName("AUTO")->AsLargeInt();
    Start = q->FieldByName("DataStart")->AsDateTime();
    return true;
}

// The document's own flags are judged first, then the rental reservation, and the family rules
// last. Without a table the answer is a silent refusal.
bool TQlvDocStatus::DeleteIsPossible()
{
    if (!Tbl)
        return false;
    // The active view is preferred because it holds the row the user stands on; otherwise the
    // table itself is read.
    TDataSet *d = Tbl->CurrentViewDataset() && Tbl->CurrentViewDataset()->Active() ? Tbl->CurrentViewDataset()
                                                                                   : static_cast<TDataSet *>(Tbl);
    // A missing column and a NULL both read as not set, so a dataset without state columns raises
    // no refusal here.
    auto marcat = [this, d](const char *Camp)
    {
        TField *f = d->FindField(Camp);
        // a view without the state columns (user-defined types): the table's row, on which the delete stands
        if (!f && d != Tbl && Tbl->Active())
            f = Tbl->FindField(Camp);
        return f && !f->IsNull() && f->AsInteger() != 0;
    };
    bool anulat = false, blocat = false, operat = false, rac = false;
    try
    {
        anulat = marcat("Anulat");
        blocat = marcat("Blocat");
        operat = marcat("Operat");
        // Unlike the three flags, the type is taken from the chosen dataset alone, with no second
        // look in the table.
        TField *t = d->FindField("TipDoc");
        rac = t && !t->IsNull() && t->AsInteger() == 94;
    }
    catch (const std::exception &)
    {
        // a row that cannot be read counts as carrying none of the flags
        qlvdata::TraceIgnoredError("DeleteIsPossible");
        anulat = blocat = operat = rac = false;
    }
    // The callback is asked only for a cancelled document, and without a callback such a document
    // cannot be deleted. Its consent lifts this one refusal: the blocked test and the family rules
    // below still apply.
    if (anulat && !(FCanDeleteDocAnulat && FCanDeleteDocAnulat()))
    {
        Eroare("Document ANULAT. Nu poti sterge!##");
        return false;
    }
    if (blocat)
    {
        Eroare("Document BLOCAT. Nu poti sterge!##");
        return false;
    }
    // Only an operated, not cancelled document of type 94 is tested for use of the vehicle. GetRac
    // has to come first in the condition, since it fills the vehicle and start that
    // AutoUtilizatRac receives; when it returns false the test is skipped and the deletion goes on
    // to the family rules.
    if (operat && !anulat && rac && d->FieldCount() > 0)
    {
        const int64_t cod = d->Fields(0)->AsLargeInt();
        int64_t autoRac = 0;
        TDateTime start;
        if (GetRac(cod, autoRac, start) && AutoUtilizatRac(autoRac, cod, start))
            return false;
    }
    return ChangeIsPossible();
}

bool TQlvDocStatus::TestIntr()
{
    const int64_t cod = CodDocument();
    const String c = IntToStr(cod);
    if (GetNumarLivrariDinDocument(cod, TipDoc) != 0)
    {
        MesajLivrare();
        return false;
    }
    if (TipDoc == 9)
    {
        if (AmAvizLaFacturaAsteptare(cod))
        {
            MesajDejaAvizFacut();
            return false;
        }
        // Looks for returns: negative lines on type 9 receipts with TipFactura 9 whose
        // CODLINIEDOCIMP points at a line of this invoice. The inner query gives no lines unless
        // this document is itself of type 9 with TipFactura 9, so other invoices pass.
        if (Numar("SELECT COUNT(*) FROM <OWNER>.INTRARI1 R JOIN <OWNER>.INTRARI I ON I.CODINTR = R.CODINTR "
                  "WHERE I.TIPDOC = 9 AND I.TIPFACTURA = 9 AND R.CANT < 0 AND R.CODLINIEDOCIMP IN (SELECT L.CODINTR1 "
                  "FROM <OWNER>.INTRARI1 L JOIN <OWNER>.INTRARI D ON D.CODINTR = L.CODINTR WHERE D.CODINTR = " +
                  c + " AND D.TIPDOC = 9 AND D.TIPFACTURA = 9)") > 0)
        {
            Eroare("``S-au facut retururi la articolele continute de aceasta factura");
            return false;
        }
    }
    if (TipDoc == 2 && AmFacturaLaAvizIntrare(cod))
    {
        MesajDejaFacturat();
        return false;
    }
    // Type 5 has obligations recorded under two different document codes, so it is queried here
    // directly; the other types go through DocCuObligatiiStinse.
    if (TipDoc == 5)
    {
        const String t = IntToStr(TipDoc);
        const String stinse = "SELECT COUNT(*) FROM <OWNER>.STINGERE S JOIN <OWNER>.OBLIGPIF O ON O.CODOBLIGPIF = "
                              "S.CODSTINSPIF JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL WHERE G.TIPDOC = " +
                              t;
        // Significations 100 and 110 are matched with the receipt's own code, 130 with the highest
        // CODDVI linked to the receipt. COALESCE turns a missing DVI into -1, so the comparison is
        // with a number and not with NULL.
        auto q = qlvtools::OpenSql(stinse + " AND G.SEMNIFICATIE IN (100, 110) AND G.CODDOC = " + c + " UNION ALL " +
                                   stinse +
                                   " AND G.SEMNIFICATIE = 130 AND G.CODDOC = COALESCE((SELECT MAX(CODDVI) FROM "
                                   "<OWNER>.DVI WHERE CODINTR = " +
                                   c + "), -1)");
        // UNION ALL keeps both counts as separate rows even when they are equal, so both have to
        // be read. Counts of 0 and 2 refuse on the second row, which a look at the first alone
        // would miss.
        for (q->First(); !q->Eof(); q->Next())
            if (q->Fields(0)->AsLargeInt() > 0)
            {
                Informatie(MesajStinse);
                return false;
            }
    }
    else if (DocCuObligatiiStinse(TipDoc, cod, String(), nullptr, false))
        return false;
    // This applies to every receipt type, after the settlement tests: one line linked to a
    // fixed-asset improvement is enough to refuse.
    if (Numar("SELECT COUNT(*) FROM <OWNER>.IMBMIFIXLINK IL JOIN <OWNER>.INTRARI1 I1 ON IL.CODINTR1 = I1.CODINTR1 "
              "WHERE I1.CODINTR = " +
              c) > 0)
    {
        Informatie(MesajImbunatatiri);
        return false;
    }
    return true;
}

bool TQlvDocStatus::TestTransf()
{
    const int64_t cod = CodDocument();
    // The negative-stock test runs only for type 12, and only when no deliveries from the transfer
    // were found. Both grounds give the same message.
    if (GetNumarLivrariDinTransfer(cod) != 0 || (TipDoc == 12 && StocNegativLaStergereTransfRosu(cod) != 0))
    {
        MesajLivrare();
        return false;
    }
    return true;
}

bool TQlvDocStatus::TestIes()
{
    // Cleared first, because the same object may be asked again for another document and each
    // refusal below returns without touching the flag.
    StingeriTrezorDeSters = false;
    const int64_t cod = CodDocument();
    const String c = IntToStr(cod);
    bool ok = GetNumarLivrariDinIesireInRosu(cod, TipDoc) == 0;
    if (ok)
    {
        // TipFactura "13" is exempt from the negative-stock test. A document with no row in IESIRI
        // gives an empty string, which differs from "13", so the test is made. The whole block is
        // skipped once deliveries have already been found.
        auto q = qlvtools::OpenSql("SELECT TIPFACTURA FROM <OWNER>.IESIRI WHERE CODIES = " + c);
        const String tipFactura = q->Eof() ? String() : q->Fields(0)->AsString();
        if (tipFactura != "13")
            ok = StocNegativLaStergereLivrRosu(cod, TipDoc) == 0;
    }
    if (!ok)
    {
        MesajLivrare();
        return false;
    }
    if (LivrariValoriceDescarcate(cod, TipDoc))
        return false;
    if (Numar("SELECT COUNT(*) FROM <OWNER>.IMBMIFIXLINK IL JOIN <OWNER>.IESIRI1 I1 ON IL.CODIES1 = I1.CODIES1 "
              "WHERE I1.CODIES = " +
              c) > 0)
    {
        Informatie(MesajImbunatatiri);
        return false;
    }
    // Type 20 is decided by its invoice alone and leaves here, so the settlement tests below do
    // not concern it and StingeriTrezorDeSters stays false.
    if (TipDoc == 20)
    {
        if (AmFacturaLaAvizIesire(cod))
        {
            MesajDejaFacturat();
            return false;
        }
        return true;
    }
    // From here on the document has settled obligations. It can still go only if the caller set
    // FStergeStingeriTrezor and the settling documents are all of the accepted types.
    if (!DocCuObligatiiStinse(TipDoc, cod, String(), nullptr, FStergeStingeriTrezor))
        return true;
    if (!FStergeStingeriTrezor)
        return false;
    // settled by cash and bank alone: no settling document of another type
    const int64_t alte = Numar(
        "SELECT COUNT(DISTINCT GS.TIPDOC) FROM <OWNER>.GENERAL G JOIN <OWNER>.OBLIGPIF O ON O.CODGENERAL = "
        "G.CODGENERAL JOIN <OWNER>.STINGERE S ON S.CODSTINSPIF = O.CODOBLIGPIF JOIN <OWNER>.OBLIGPIF OS ON "
        "OS.CODOBLIGPIF = S.CODSTINGATORPIF JOIN <OWNER>.GENERAL GS ON GS.CODGENERAL = OS.CODGENERAL WHERE G.TIPDOC IN "
        "(19, 26) AND G.CODDOC = " +
        c + " AND GS.TIPDOC NOT IN (29, 30, 31)");
    if (alte > 0)
    {
        Informatie(MesajStinse);
        return false;
    }
    // the settlements go with the deletion itself, in its transaction (StergeStingeriTrezor): a deletion refused
    // after this answer leaves them in place
    StingeriTrezorDeSters = true;
    return true;
}

// Nothing is tested here: the call belongs after a positive answer that also set
// StingeriTrezorDeSters. Passing the deletion's own connection ties the removal to that deletion's
// outcome.
void StergeStingeriTrezor(int64_t CodIes, TQlvSQLConnection *Conn)
{
    (Conn ? Conn : Qlv32_MainSQLConnection)
        ->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.STERGE_STINGERI_TREZOR(" + IntToStr(CodIes) + "); END;");
}

void AnuntaStingeriTrezorSterse()
{
    MultiLangMsgDlg("``Au fost sterse din tranzactii CASA/BANCA stingerile acestui document", String(), mtInformation,
                    taCenter, {mbOK}, mbOK, 0);
}

bool TQlvDocStatus::TestTrez()
{
    const int64_t cod = CodDocument();
    const String c = IntToStr(cod);
    // For these documents GENERAL.CODDOC holds the line code CODTREZOR1, not the header code,
    // hence the join through TREZOR1. The query finds the lines whose obligations were settled by
    // something else; DISTINCT keeps a line settled several times from repeating in the message.
    auto q = qlvtools::OpenSql(
        "SELECT DISTINCT T1.DOC, T1.NRDOC, T1.DATADOC FROM <OWNER>.TREZOR1 T1 JOIN <OWNER>.GENERAL G ON G.TIPDOC = " +
        IntToStr(TipDoc) +
        " AND G.CODDOC = T1.CODTREZOR1 JOIN <OWNER>.OBLIGPIF O ON O.CODGENERAL = G.CODGENERAL JOIN <OWNER>.STINGERE S "
        "ON S.CODSTINSPIF = O.CODOBLIGPIF WHERE T1.CODTREZOR = " +
        c);
    if (!q->Eof())
    {
        // Builds one text line per document found, as DOC NRDOC/DATADOC, for MesajAlteTrez to
        // append to its message.
        String linii;
        for (q->First(); !q->Eof(); q->Next())
        {
            if (!linii.isEmpty())
                linii += "\n";
            linii += q->Fields(0)->AsString() + " " + q->Fields(1)->AsString() + "/" + q->Fields(2)->AsString();
        }
        MesajAlteTrez(linii);
        return false;
    }
    // The cheque test depends on the treasury module's session state, not on TipDoc. Both
    // callbacks may be unset, so each is checked before it is called.
    const TTrezorDBSesiune &trezor = TrezorDBSesiune();
    if (trezor.Exista && trezor.Exista() && trezor.Tag && trezor.Tag() == 31)
    {
        // Here the direction is reversed: this document's obligations are the settling side and
        // O_FACT is what they settled. Each row carries the settled obligation, its full value and
        // the amount this one settlement contributed.
        auto r = qlvtools::OpenSql(
            "SELECT O_FACT.CODOBLIGPIF, O_FACT.VALOARE, S.VALOARE AS STINS FROM <OWNER>.TREZOR1 T1 JOIN "
            "<OWNER>.GENERAL G ON G.TIPDOC = 31 AND G.CODDOC = T1.CODTREZOR1 AND G.SEMNIFICATIE IN (700, 750) JOIN "
            "<OWNER>.OBLIGPIF O ON O.CODGENERAL = G.CODGENERAL JOIN <OWNER>.STINGERE S ON S.CODSTINGATORPIF = "
            "O.CODOBLIGPIF JOIN <OWNER>.OBLIGPIF O_FACT ON O_FACT.CODOBLIGPIF = S.CODSTINSPIF WHERE T1.CODTREZOR = " +
            c + " AND T1.OBIECTTRANZ = 1");
        for (r->First(); !r->Eof(); r->Next())
        {
            const double valoare = r->Fields(1)->AsFloat();
            const double stins = r->Fields(2)->AsFloat();
            const double total =
                qlvtools::AsFloat0(qlvtools::OpenSql(TotalStins(r->Fields(0)->AsString()))->Fields(0)->Value());
            // total - stins is what would remain settled once this settlement is gone, and it must
            // not exceed the obligation's value. With a value of 100, a total of 100 and a
            // returned cheque of -100, 200 would remain, so the deletion is refused. The 0.005
            // absorbs floating-point rounding: 100.004 against 100 still passes. Each settlement
            // row is judged alone, not summed per invoice.
            if (valoare < total - stins - 0.005)
            {
                Eroare("Documentul contine retururi la CEC-uri. Stergerea ar creea resturi negative la facturile "
                       "stinse de CEC");
                return false;
            }
        }
    }
    return true;
}

bool TQlvDocStatus::TestCmdF()
{
    const int64_t cod = CodDocument();
    if (AmFacturaIntrareLaComanda(cod))
    {
        MesajDejaFacturat();
        return false;
    }
    // The links are kept per order line, so the order's lines are joined in to reach its code. One
    // line taken over blocks the whole order.
    if (Numar("SELECT COUNT(*) FROM <OWNER>.CMDLIVRLINK L JOIN <OWNER>.COMANDA1 C1 ON L.CODLINIECOMANDA = "
              "C1.CODCOMANDA1 WHERE C1.CODCOMANDA = " +
              IntToStr(cod)) > 0)
    {
        Eroare(" Comanda contine linii care au fost preluate pe dispozitii de incarcare``");
        return false;
    }
    return true;
}

bool TQlvDocStatus::TestCmdC()
{
    const int64_t cod = CodDocument();
    const String c = IntToStr(cod);
    if (AmFacturaIesireLaComanda(cod))
    {
        MesajDejaFacturat();
        return false;
    }
    const String linii = " JOIN <OWNER>.COMANDA1 C1 ON ";
    if (Numar("SELECT COUNT(*) FROM <OWNER>.EMULARE1 E1" + linii +
              "E1.CODCOMANDA1 = C1.CODCOMANDA1 WHERE "
              "C1.CODCOMANDA = " +
              c) > 0)
    {
        Eroare("Comanda contine linii care au fost preluate pe bonuri de la casa de marcat");
        return false;
    }
    struct Preluare
    {
        const char *sql, *mesaj;
    };
    // Each query stops before its WHERE, because the loop appends the filter on C1.CODCOMANDA; a
    // new entry has to join COMANDA1 under the alias C1. The third leaves out cancelled outputs,
    // with a NULL Anulat read as not cancelled, so cancelling an output frees the order again.
    const Preluare preluari[] = {
        {"SELECT COUNT(*) FROM <OWNER>.CMDLINK L JOIN <OWNER>.COMANDA1 C1 ON L.CODLINIECOMANDA = C1.CODCOMANDA1",
         " Comanda contine linii care au fost preluate pe alte comenzi``"},
        {"SELECT COUNT(*) FROM <OWNER>.INTRARI1 I1 JOIN <OWNER>.COMANDA1 C1 ON I1.CodCmdInt1 = C1.CODCOMANDA1",
         " Comanda contine linii care au fost preluate pe intrari``"},
        {"SELECT COUNT(*) FROM <OWNER>.IESIRI1 I1 JOIN <OWNER>.IESIRI I ON I.CODIES = I1.CODIES AND "
         "COALESCE(I.Anulat, 0) = 0 JOIN <OWNER>.COMANDA1 C1 ON I1.CodCmdInt1 = C1.CODCOMANDA1",
         " Comanda contine linii care au fost preluate pe iesiri``"},
        {"SELECT COUNT(*) FROM <OWNER>.CMDLIVRLINK L JOIN <OWNER>.COMANDA1 C1 ON L.CODLINIECOMANDA = C1.CODCOMANDA1",
         " Comanda contine linii care au fost preluate pe dispozitii de livrare``"}};
    // The refusal is held back until all the queries have run, so the user learns every reason at
    // once: an order taken over on both receipts and outputs shows two messages before the single
    // false.
    bool preluat = false;
    for (const Preluare &p : preluari)
        if (Numar(String(p.sql) + " WHERE C1.CODCOMANDA = " + c) > 0)
        {
            Eroare(p.mesaj);
            preluat = true;
        }
    if (preluat)
        return false;
    // Type 92 orders may be referenced straight from the transfer line, so that column is tried
    // first, for them only. The TRANSFLINK search that follows serves every type and is skipped
    // when a transfer is already known.
    bool transfer = TipDoc == 92 && Numar("SELECT COUNT(*) FROM <OWNER>.TRANSF1 T1 JOIN <OWNER>.COMANDA1 C1 ON "
                                          "T1.CODCOMANDA1 = C1.CODCOMANDA1 WHERE C1.CODCOMANDA = " +
                                          c) > 0;
    if (!transfer)
        transfer = Numar("SELECT COUNT(*) FROM <OWNER>.TRANSFLINK TL JOIN <OWNER>.TRANSF1 T1 ON T1.CODTRANSF1 = "
                         "TL.CODTRANSF1 JOIN <OWNER>.COMANDA1 C1 ON TL.CODLINIECOMANDA = C1.CODCOMANDA1 WHERE "
                         "C1.CODCOMANDA = " +
                         c) > 0;
    if (transfer)
    {
        Eroare("Exista transfer realizat !");
        return false;
    }
    return true;
}

bool TQlvDocStatus::TestCmdSub()
{
    // The same lookup as in TestCmdC, but here the document found is reported to the user as a
    // delivery note and not as an invoice.
    if (AmFacturaIesireLaComanda(CodDocument()))
    {
        Eroare("S-a facut deja AVIZ IESIRE pentru acest document!!##Nu-l poti sterge, anula sau seta ca \"NEOPERAT\"");
        return false;
    }
    return true;
}

bool TQlvDocStatus::TestCmdG()
{
    // Only the existence of a transfer made from the order counts; no line links are examined for
    // this family.
    if (AmTransferLaComandaGestuni(CodDocument()))
    {
        Eroare("S-a facut deja transfer pentru acest document!!##Nu-l poti sterge, anula sau seta ca \"NEOPERAT\"");
        return false;
    }
    return true;
}

bool CanDeleteDoc(int32_t aTag, TQlvDBTable *aTbl, const std::function<bool()> &TestDeleteDocAnulat,
                  bool StergeStingeriTrezor, bool *StingeriDeSters)
{
    // Written before anything else, so the caller's variable holds a definite value whatever
    // happens later.
    if (StingeriDeSters)
        *StingeriDeSters = false;
    TQlvDocStatus s;
    // The callback and the permission to remove settlements must be in place before
    // DeleteIsPossible, which reads them while judging.
    s.FCanDeleteDocAnulat = TestDeleteDocAnulat;
    s.FStergeStingeriTrezor = StergeStingeriTrezor;
    s.InitDoc(aTag, aTbl, nullptr);
    // DeleteIsPossible takes the flags and the code from the view when it is active, so the view's
    // current record is refreshed first; otherwise the answer could rest on an outdated row.
    if (aTbl && aTbl->CurrentView() && aTbl->CurrentViewDataset())
        if (TQlvDBDataViewProps *p = GetDataViewProps(aTbl->CurrentViewDataset()))
            p->RefreshCrtRecord(aTbl->MasterRecord(), false);
    const bool poate = s.DeleteIsPossible();
    // The flag is passed on only together with a positive answer. A caller that allows the removal
    // of settlements needs this pointer, since the status object that holds the flag ends with the
    // function.
    if (StingeriDeSters)
        *StingeriDeSters = poate && s.StingeriTrezorDeSters;
    return poate;
}
