// Output documents after their save: the cash-register sales taken into a document are marked as taken over, on
// the central database and on each retail workstation they came from; a report whose workstation could not be
// reached keeps its links pending on the central server until a later save reaches it. The client orders behind
// the document are closed or reduced on request, and restaurant orders whose rest the document took are marked.
// The document's lines are written for the barcode terminals.
#include "documents/outputs/NIesiriDB.h"

#include "documents/outputs/IesiriConst.h"
#include "documents/inputs/IntrariCols.h"

#include "agent/Sincronizari.h"
#include "retail/bcs/InterfataBCS.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectLimbaUMSec.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/JsonTree.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

using iesiri::Kc;
using qlvtools::OpenSql;

namespace
{
// Codes are 64-bit, and they enter the SQL texts of this unit through this conversion, so a
// statement receives digits with at most a sign.
String Nr(int64_t v)
{
    return IntToStr(v);
}

// A sale or order code as the workstation's list takes it: 0 when the text is not a whole number.
int64_t CodNumeric(const String &s)
{
    // Blanks around the text are dropped first, so " 123 " gives 123, while "12a" or an empty text
    // gives 0 instead of an exception.
    return StrToInt64Def(Trim(s), 0);
}

// The code list hung on entry i, or null when the entry has no object or one of another type.
// Callers test for null or pass the result to InListaTabela, which accepts it. The list l itself
// must exist and i must be in range.
TStringList *Coduri(TStringList *l, int i)
{
    return dynamic_cast<TStringList *>(l->Objects(i));
}

// Empties a list whose entries own their objects; a null list is accepted because the module's
// lists may not have been allocated. The list object itself stays and can be filled again.
void Elibereaza(TStringList *l)
{
    if (!l)
        return;
    // The objects are deleted before Clear, which drops the pointers; in the other order the code
    // lists could no longer be reached.
    for (int i = 0; i < l->Count(); ++i)
        delete l->Objects(i);
    l->Clear();
}

// The two parts of an entry "database|schema".
void Parti(const String &Intrare, String &Baza, String &Schema)
{
    TStringList p;
    SpargeLinie(Intrare, QChar('|'), &p);
    // A missing part becomes an empty string, so both outputs are set whatever the entry looks
    // like, and nothing from an earlier entry survives in the caller's variables.
    Baza = p.Count() > 0 ? p.Strings(0) : String();
    Schema = p.Count() > 1 ? p.Strings(1) : String();
}

// The codes into the connection's list table.
void InListaTabela(TQlvSQLConnection *c, TStringList *Coduri)
{
    // Rows are only added here: emptying the table first and committing afterwards are the
    // caller's business. A null list inserts nothing, because the loop condition tests it first.
    for (int i = 0; Coduri && i < Coduri->Count(); ++i)
        c->ExecuteDirect("INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (" + Nr(CodNumeric(Coduri->Strings(i))) + ")");
}

// The unit ratio of a row, used both as a factor and as a divisor. A missing field, a null or a
// zero counts as 1, so the divisions in the barcode export cannot meet a zero.
double Paritate(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() && f->AsFloat() != 0 ? f->AsFloat() : 1;
}
} // namespace

// ---- receipts --------------------------------------------------------------------------------------------------

void TIesiriDB::ClearListaBonuriQlvRetail()
{
    // Both lists own the code or period lists attached to their entries, so they are released
    // through Elibereaza and not with a plain Clear.
    Elibereaza(BonuriQlvRetail.get());
    Elibereaza(RestRaportZ.get());
}

// The entries own their code lists; SolveCmdRestDiminuate ends with this call, so the same orders
// are not marked again by a later save.
void TIesiriDB::ClearCmdRestDiminuate()
{
    Elibereaza(CmdRestDiminuate.get());
}

// Opens the workstation of an entry and hands back its schema, which callers need to prefix the
// remote object names. The result may be null or not connected, so callers check both before
// asking for RemoteConnection. The caller owns the connection, and it ends with the unique_ptr at
// the close of that loop step.
std::unique_ptr<TSincronizari> TIesiriDB::Post(const String &Intrare, String &Schema)
{
    String baza;
    Parti(Intrare, baza, Schema);
    // Schema is already filled at this point, so callers get it with a substituted connection too.
    if (ConexiunePost)
        return ConexiunePost(baza, Schema);
    auto s = std::make_unique<TSincronizari>(baza, Schema, false);
    // an unreachable workstation is no message here
    s->Mute = true;
    s->ConnectRemote(false);
    return s;
}

// Rebuilds the pending receipts from the JSON text that SaveInBonLinkErr stored, so that the next
// save can try their workstations again. Entries are appended to what BonuriQlvRetail already
// holds. Other document types, an unallocated list and a document with no stored row leave
// everything as it was.
void TIesiriDB::GetFromBonLinkErr()
{
    if (TipDocument() != 16 || !BonuriQlvRetail)
        return;
    auto q = OpenSql("SELECT BONURI FROM <OWNER>.BONLINKERR WHERE CODIES = " +
                         Nr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt()),
                     Conexiune());
    if (q->Eof())
        return;
    platform::JsonValue v;
    // Text that does not parse, or whose root is not an array, is passed over without a message.
    if (!platform::ParseJson(q->Fields(0)->AsString().toStdString(), v) || !v.IsArray())
        return;
    for (const platform::JsonValue &e : v.Elements())
    {
        // Elements lacking one of the three members are skipped, since the entry "database|schema"
        // and its code list need them all.
        if (!e.HasMember("PostRetail") || !e.HasMember("Skema") || !e.HasMember("Bonuri"))
            continue;
        // Ownership passes to BonuriQlvRetail with AddObject below; ClearListaBonuriQlvRetail
        // deletes it.
        auto *l = new TStringList;
        for (const platform::JsonValue &b : e.Member("Bonuri").Elements())
            l->Add(b.Text());
        BonuriQlvRetail->AddObject(e.Member("PostRetail").Text() + "|" + e.Member("Skema").Text(), l);
    }
}

// Stores the entries as a JSON array of objects, each with database, schema and the array of
// receipt codes. GetFromBonLinkErr reads the same three member names, so a renamed member has to
// change in both. Without an argument BonuriQlvRetail must be allocated.
void TIesiriDB::SaveInBonLinkErr(TStringList *Intrari)
{
    TStringList *l = Intrari ? Intrari : BonuriQlvRetail.get();
    platform::JsonValue lista = platform::JsonValue::MakeArray();
    for (int i = 0; i < l->Count(); ++i)
    {
        String baza, schema;
        Parti(l->Strings(i), baza, schema);
        platform::JsonValue bonuri = platform::JsonValue::MakeArray();
        // An entry with no code list is still written, with an empty array, so its database and
        // schema are kept.
        if (TStringList *c = Coduri(l, i))
            for (int j = 0; j < c->Count(); ++j)
                bonuri.Append(platform::JsonValue::MakeString(c->Strings(j)));
        platform::JsonValue o = platform::JsonValue::MakeObject();
        o.Add("PostRetail", platform::JsonValue::MakeString(baza));
        o.Add("Skema", platform::JsonValue::MakeString(schema));
        o.Add("Bonuri", std::move(bonuri));
        lista.Append(std::move(o));
    }
    TQlvSQLConnection *c = Conexiune();
    const int64_t seq = GetNextSeqVal("SEQ_BonLinkErr_CodBonLinkErr");
    const String cod = Nr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt());
    // The old row goes before the new one is inserted, so repeated saves replace the document's
    // pending list instead of piling up rows. Both statements precede the one COMMIT at the end.
    c->ExecuteDirect("DELETE FROM BONLINKERR WHERE CODIES = " + cod);
    // names and codes from the workstations are bound, never written into the text
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("INSERT INTO <OWNER>.BONLINKERR(CODBONLINKERR, CODIES, BONURI) VALUES (" + Nr(seq) + "," + cod +
                 ", :BONURI)");
    q.ParamByName("BONURI").SetAsString(String::fromStdString(lista.ToJson()));
    q.ExecSQL();
    c->ExecuteDirect("COMMIT");
}

// The package call receives only the document's code; the receipt codes are put into TMP_MANEVRA
// beforehand. The table is emptied first, so codes left by earlier work on this connection do not
// get mixed in.
void TIesiriDB::SolveBonuriImportate()
{
    TQlvSQLConnection *c = Conexiune();
    CurataTabla("TMP_MANEVRA", c);
    InListaTabela(c, BonuriImportate.get());
    c->ExecuteDirect("COMMIT");
    c->ExecuteDirect("BEGIN <PERFORM>PKG_EMULARE.SET_BONURI_PRELUATE(" +
                     Nr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt()) + ");END;");
    // A plain Clear is enough here because this list is used for its strings alone, unlike the
    // lists whose entries carry code lists.
    BonuriImportate->Clear();
}

// Works through the workstations in three stages: mark the receipts remotely and update the
// central outputs, settle what stays pending, then record the report rests centrally. The lists
// are cleared at the very end because the local pending list borrows their objects.
// BonuriQlvRetail must be allocated, while RestRaportZ may be null.
void TIesiriDB::SolveBonPrelPeMonetarQlvRetail()
{
    TQlvSQLConnection *c = Conexiune();
    const String cod = Nr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt());
    // Writes the link state to the browse row the user sees: 0 while a workstation is still
    // pending, 1 once the links are made. A view without that column is left alone.
    auto legatura = [this](int32_t Valoare)
    {
        TDataSet *v = IesTable->CurrentViewDataset();
        TField *f = v ? v->FindField("LegaturaBonuri") : nullptr;
        if (!f)
            return;
        v->Edit();
        f->SetAsInteger(Valoare);
        v->Post();
    };
    // the entries whose workstation could not be reached stay pending, and only they: one reached later must not
    // drop the links of another that was not
    TStringList pending;
    bool legate = false;
    for (int i = 0; i < BonuriQlvRetail->Count(); ++i)
    {
        String schema;
        std::unique_ptr<TSincronizari> s = Post(BonuriQlvRetail->Strings(i), schema);
        if (!s || !s->Connected())
        {
            // The code list is shared, not copied: BonuriQlvRetail remains its owner, and pending
            // must not delete it.
            pending.AddObject(BonuriQlvRetail->Strings(i), BonuriQlvRetail->Objects(i));
            continue;
        }
        try
        {
            TQlvSQLConnection *r = s->RemoteConnection();
            InListaTabela(r, Coduri(BonuriQlvRetail.get(), i));
            if (!Quelvar_POSTGRES)
                r->ExecuteDirect("COMMIT");
            r->ExecuteDirect("BEGIN <PERFORM> " + schema + ".PKG_EMULARE.SET_BONURI_PRELUATE(" + cod + ");END;");
            // Two joins are tried in turn, one through CODIES and one through CODIESRETAIL, to
            // find the outputs that belong to the marked receipts.
            for (const char *tabela : {"IESIRI I WHERE E.CODIES = I.CODIES", "IESIRIRETAIL I WHERE "
                                                                              "E.CODIESRETAIL = I.CODIESRETAIL"})
            {
                const String t = tabela;
                // Splits the text into table and join condition so the schema can be put before
                // the table. For the first text " WHERE " starts at position 9: characters 1 to 8
                // give "IESIRI I", and position 9 + 7 = 16 starts "E.CODIES = I.CODIES".
                const int p = Pos(" WHERE ", t);
                auto q = OpenSql("SELECT I.CODIES FROM " + schema + ".EMULARE E, " + schema + "." + Copy(t, 1, p - 1) +
                                     " WHERE " + Copy(t, p + 7, Length(t)) + " AND E.CODMONETAR = " + cod,
                                 r);
                if (q->Eof())
                    continue;
                // The codes are read on the workstation connection r, but the update runs on the
                // central connection c. The condition on RIVUVI and TIPFACTURA limits which of
                // those outputs take the document's code.
                for (; !q->Eof(); q->Next())
                    c->ExecuteDirect("UPDATE IESIRI SET CODMONETAR = " + cod + " WHERE CODIES = " +
                                     Nr(q->Fields(0)->AsLargeInt()) +
                                     " AND (COALESCE(RIVUVI, 0) = 1 OR ( COALESCE(TIPFACTURA, 0) = 7) )");
                c->ExecuteDirect("COMMIT");
            }
            legate = true;
        }
        catch (const std::exception &e)
        {
            // the entry stays unmarked; the others go on
            qlvdata::TraceMsg("SolveBonPrelPeMonetarQlvRetail: " + String::fromUtf8(e.what()), String());
        }
    }
    // One unreachable workstation is enough to keep the document's state at 0, even when others
    // were linked in the same pass. With nothing pending and nothing linked, neither the stored
    // row nor the browse row is touched.
    if (pending.Count() > 0)
    {
        SaveInBonLinkErr(&pending);
        legatura(0);
    }
    else if (legate)
    {
        c->ExecuteDirect("DELETE FROM BONLINKERR WHERE CODIES = " + cod);
        c->ExecuteDirect("COMMIT");
        legatura(1);
    }
    for (int i = 0; RestRaportZ && i < RestRaportZ->Count(); ++i)
    {
        const String post = Trim(RestRaportZ->Strings(i));
        // The entry text must be a non-negative whole number; the default of -1 makes any other
        // text fail the same test.
        if (post.isEmpty() || StrToInt64Def(post, -1) < 0)
            continue;
        TStringList *perioade = Coduri(RestRaportZ.get(), i);
        for (int j = 0; perioade && j < perioade->Count(); ++j)
        {
            const String p = perioade->Strings(j);
            const int sep = Pos("|", p);
            // Both sides of the separator must be non-empty. In "12|34" the separator is at 3 of 5
            // characters, giving "12" and "34"; "|34" has it at 1, "12|" at its last position, and
            // a text without it yields 0, so these are skipped.
            if (sep <= 1 || sep >= Length(p))
                continue;
            try
            {
                qlvtools::CallProc("PKG_RESTAURANT.MEMO_RESTRAPORTZ",
                                   {StrToInt64Def(post, 0), Copy(p, 1, sep - 1), Copy(p, sep + 1, Length(p))}, c);
            }
            catch (const std::exception &e)
            {
                // A failed period is only traced, so the remaining periods and entries are still
                // processed.
                qlvdata::TraceMsg("MEMO_RESTRAPORTZ: " + String::fromUtf8(e.what()), String());
            }
        }
    }
    ClearListaBonuriQlvRetail();
}

// Writes the document's code into the receipts on their own workstation, one update per receipt,
// with a single commit per workstation. Unlike SolveBonPrelPeMonetarQlvRetail it makes no change
// on the central database.
void TIesiriDB::SeteazaFacturatPeQlvRetail()
{
    const String cod = Nr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt());
    for (int i = 0; i < BonuriQlvRetail->Count(); ++i)
    {
        String schema;
        std::unique_ptr<TSincronizari> s = Post(BonuriQlvRetail->Strings(i), schema);
        if (!s || !s->Connected())
            continue;
        TQlvSQLConnection *r = s->RemoteConnection();
        TStringList *coduri = Coduri(BonuriQlvRetail.get(), i);
        for (int j = 0; coduri && j < coduri->Count(); ++j)
            r->ExecuteDirect("BEGIN UPDATE " + schema + ".EMULARE SET CODIES = " + cod + " WHERE CODEMULARE = " +
                             Nr(CodNumeric(coduri->Strings(j))) + " ;END;");
        r->ExecuteDirect("COMMIT");
    }
    ClearListaBonuriQlvRetail();
}

// ---- client and restaurant orders ----------------------------------------------------------------------------

void TIesiriDB::CheckInchidereLiniiComenzi()
{
    TQlvSQLConnection *c = Conexiune();
    // Starts from the lines of this document and follows IESLINK to the order lines that still
    // have a rest. Each row found is a separate question, and a yes closes that one order line
    // through the package.
    auto q = OpenSql("SELECT C.PREFIXDOC, C.NRDOC, C.DATADOC, C1.CODCOMANDA1, O.DENUMIRE, C1.RESTACCEPTAT, U.DEN_UM "
                     "FROM <OWNER>.IESLINK IL, <OWNER>.IESIRI1 I1, <OWNER>.COMANDA1 C1, <OWNER>.COMANDA C, "
                     "<OWNER>.NARTOBJ O, <OWNER>.NART A, <OWNER>.NUM U WHERE IL.CODIES1 = I1.CODIES1 AND I1.CODIES = " +
                         Nr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt()) +
                         " AND IL.CODLINIECOMANDA = C1.CODCOMANDA1 AND C.CODCOMANDA = C1.CODCOMANDA AND "
                         "C1.RESTACCEPTAT > 0 AND O.CODOBIECT = C1.CODOBIECT AND O.CODARTICOL = A.CODARTICOL AND "
                         "A.CODUM = U.CODUM",
                     c);
    for (; !q->Eof(); q->Next())
        if (Intreaba(Format("La articolul %s de pe %s %s/%s ramane un rest de facturat de %s %s ## Anulezi acest rest ?",
                            {q->Fields(4)->AsString(), q->Fields(0)->AsString(), q->Fields(1)->AsString(),
                             q->Fields(2)->AsString(), q->Fields(5)->AsString(), q->Fields(6)->AsString()})))
            c->ExecuteDirect("BEGIN <PERFORM>PKG_COMANDA.INCHIDE_LINIE_COMANDA(" + Nr(q->Fields(3)->AsLargeInt()) +
                             "); END;");
}

void TIesiriDB::CheckInchidereComenzi()
{
    TQlvSQLConnection *c = Conexiune();
    // The inner query finds the orders this document draws on; the outer one then looks at the
    // whole order, so a rest on a line this document never touched also raises the question.
    // DISTINCT reduces several open lines to one question per order.
    auto q = OpenSql("SELECT DISTINCT C.CODCOMANDA, C.PREFIXDOC, C.NRDOC, C.DATADOC FROM <OWNER>.COMANDA C, "
                     "<OWNER>.COMANDA1 C1 WHERE C.CODCOMANDA IN (SELECT DISTINCT CODCOMANDA FROM <OWNER>.IESLINK IL, "
                     "<OWNER>.IESIRI1 I1, <OWNER>.COMANDA1 C1 WHERE IL.CODIES1 = I1.CODIES1 AND I1.CODIES = " +
                         Nr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt()) +
                         " AND IL.CODLINIECOMANDA = C1.CODCOMANDA1) AND C1.CODCOMANDA = C.CODCOMANDA AND "
                         "C1.RESTACCEPTAT > 0",
                     c);
    for (; !q->Eof(); q->Next())
    {
        if (!Intreaba(Format("Raman resturi de facturat pe comanda %s %s/%s ## Inchid aceasta comanda?",
                             {q->Fields(1)->AsString(), q->Fields(2)->AsString(), q->Fields(3)->AsString()})))
            continue;
        const String cmd = Nr(q->Fields(0)->AsLargeInt());
        c->ExecuteDirect("UPDATE COMANDA SET INCHISA = 1 WHERE CODCOMANDA = " + cmd);
        // The stock reservations of the order's lines are removed together with the closing,
        // before the commit that makes both final.
        c->ExecuteDirect("DELETE FROM REZERVATS WHERE CODCOMANDA1 IN (SELECT CODCOMANDA1 FROM COMANDA1 WHERE "
                         "CODCOMANDA = " +
                         cmd + ")");
        // With this setting the accepted quantity also drops by the rest: accepted 10 with rest 4
        // becomes 6 with rest 0. Both assignments read the values from before the update, so
        // setting the rest to 0 does not disturb the subtraction.
        if (Kc("InchidCMD") == 3)
            c->ExecuteDirect("UPDATE COMANDA1 SET CANTACCEPTAT = CANTACCEPTAT - COALESCE(RESTACCEPTAT, 0), "
                             "RESTACCEPTAT = 0 WHERE CODCOMANDA = " +
                             cmd);
        c->ExecuteDirect("COMMIT");
    }
}

void TIesiriDB::CheckDifSolicitatLivrat()
{
    TQlvSQLConnection *c = Conexiune();
    // Takes the document's order lines accepted for less than was ordered, on orders with
    // DISPLIVRARE 1 that have a link in CMDLIVRLINK. The last column is the linked order line, and
    // that is the one reduced below, not the line named in the question.
    auto q = OpenSql("SELECT C.PREFIXDOC, C.NRDOC, C.DATADOC, C1.CODCOMANDA1, O.DENUMIRE, C1.CANTCOMANDAT, "
                     "C1.CANTACCEPTAT, U.DEN_UM, L.CODLINIECOMANDA FROM <OWNER>.IESLINK IL, <OWNER>.IESIRI1 I1, "
                     "<OWNER>.COMANDA1 C1, <OWNER>.COMANDA C, <OWNER>.NARTOBJ O, <OWNER>.NART A, <OWNER>.NUM U, "
                     "<OWNER>.CMDLIVRLINK L WHERE IL.CODIES1 = I1.CODIES1 AND I1.CODIES = " +
                         Nr(IesTable->Fields(fIESIRI_Codies)->AsLargeInt()) +
                         " AND IL.CODLINIECOMANDA = C1.CODCOMANDA1 AND C.CODCOMANDA = C1.CODCOMANDA AND "
                         "O.CODOBIECT = C1.CODOBIECT AND O.CODARTICOL = A.CODARTICOL AND A.CODUM = U.CODUM AND "
                         "C1.CANTCOMANDAT > C1.CANTACCEPTAT AND C.DISPLIVRARE = 1 AND L.CODCOMANDA1 = C1.CODCOMANDA1",
                     c);
    for (; !q->Eof(); q->Next())
    {
        if (!Intreaba(Format("La articolul %s de pe %s %s/%s # cantitatea livrata difera de cea solicitata. ## "
                             "Renunti la diferenta?",
                             {q->Fields(4)->AsString(), q->Fields(0)->AsString(), q->Fields(1)->AsString(),
                              q->Fields(2)->AsString()})))
            continue;
        // The difference is written into the SQL text, so a decimal comma from the regional
        // settings must become a point. Ordered 10 and accepted 7.5 give "2.5", which is then
        // taken off both the accepted quantity and the rest of the linked line.
        const String d = StringReplace(FormatFloat("0.#######", q->Fields(5)->AsFloat() - q->Fields(6)->AsFloat()),
                                       ",", ".", {rfReplaceAll});
        c->ExecuteDirect("BEGIN UPDATE COMANDA1 SET CANTACCEPTAT = CANTACCEPTAT - " + d +
                         ", RESTACCEPTAT = RESTACCEPTAT - " + d +
                         " WHERE CODCOMANDA1 = " + Nr(q->Fields(8)->AsLargeInt()) + "; END;");
        c->ExecuteDirect("COMMIT");
    }
}

void TIesiriDB::SolveCmdRestDiminuate()
{
    TQlvSQLConnection *c = Conexiune();
    for (int i = 0; CmdRestDiminuate && i < CmdRestDiminuate->Count(); ++i)
    {
        String baza, schema;
        Parti(CmdRestDiminuate->Strings(i), baza, schema);
        TStringList *coduri = Coduri(CmdRestDiminuate.get(), i);
        // The entry "*|*" stands for the central database: its orders are updated directly on the
        // module's connection, without opening a workstation.
        if (baza == "*" && schema == "*")
        {
            for (int j = 0; coduri && j < coduri->Count(); ++j)
                c->ExecuteDirect("UPDATE RESTCMD SET DIMINUAT = 1 WHERE CODRESTCMD = " + Trim(coduri->Strings(j)));
            c->ExecuteDirect("COMMIT");
            continue;
        }
        std::unique_ptr<TSincronizari> s = Post(CmdRestDiminuate->Strings(i), schema);
        if (!s || !s->Connected())
            continue;
        try
        {
            TQlvSQLConnection *r = s->RemoteConnection();
            InListaTabela(r, coduri);
            r->ExecuteDirect("BEGIN <PERFORM> " + schema + ".PKG_RESTAURANT.SET_CMD_DIMINUATE();END;");
        }
        catch (const std::exception &e)
        {
            // A failure on one workstation is traced and the loop goes on with the next entry.
            qlvdata::TraceMsg("SET_CMD_DIMINUATE: " + String::fromUtf8(e.what()), String());
        }
    }
    ClearCmdRestDiminuate();
}

// ---- barcode terminals -----------------------------------------------------------------------------------------

bool TIesiriDB::ExistaDirectorExportBCS()
{
    const int32_t tip = TipDocument();
    // Each exporting document type has its own folder constant; any other type leaves the pointer
    // null and the answer is false.
    const char *constanta = tip == 19   ? "DirExportFactIes"
                            : tip == 20 ? "DirExportAEClienti"
                            : tip == 23 ? "DirExportAESub"
                            : tip == 26 ? "DirExportFactIesAviz"
                                        : nullptr;
    if (!constanta || !KConst)
        return false;
    // A blank setting counts as no folder, and a folder that is configured but does not exist also
    // gives false.
    const String dir = Trim(KConst->GetConstObj(constanta, true)->AsString());
    return !dir.isEmpty() && DirectoryExists(dir);
}

void TIesiriDB::SalvareBCS()
{
    const int32_t tip = TipDocument();
    TMemTable *linii = Iesiri1->Clone1();
    // The export has to cover the whole document, so a filter on the clone is switched off before
    // the lines are handed over.
    linii->SetFiltered(false);
    TBCS bcs(tip, TExportBCS, linii, tBCSText);
    // An interface that is not activated ends the export silently, whereas an invalid folder is
    // reported to the user.
    if (!bcs.InterfataActivata)
        return;
    String mesaj;
    if (!bcs.DirectorBCSValid(mesaj))
    {
        Arata(mesaj);
        return;
    }
    LeagaLiniiBCS(bcs, tip);
    String nume = IesTable->Fields(fIESIRI_Nrdoc)->AsString();
    const String program = DirectorProgram.isEmpty() ? ExtractFilePath(ParamStr(0)) : DirectorProgram;
    // The presence of the marker file is what counts; its content is not read. Document 125 of a
    // partner with fiscal code 9876 is then named "125_9876" instead of "125".
    if (FileExists(IncludeTrailingPathDelimiter(program) + "BCSCodFiscal.dat"))
        nume += "_" + GetDenumire(IesTable->Fields(fIESIRI_Codfiscal)->AsLargeInt(), "COD_CODFISCAL", "CODFISCAL",
                                  "NPARTCODFISC", Conexiune());
    bcs.DoExportBCS(nume, false);
}

void TIesiriDB::LeagaLiniiBCS(TBCS &Bcs, int32_t Tip)
{
    // These are column positions in the lines' dataset, so they rely on the clone having the same
    // column order as Iesiri1.
    Bcs.fld_TipLinie = fIESIRI1_Tiplinie;
    Bcs.fld_CodObiect = fIESIRI1_Codobiect;
    Bcs.fld_Cant = fIESIRI1_Cant;
    Bcs.fld_Pret = fIESIRI1_Pu;
    Bcs.fld_Paritate = fIESIRI1_Paritate;
    Bcs.fld_AdDim = fIESIRI1_Addim;
    Bcs.fld_ProcDisc = fIESIRI1_Procdisc;
    // For these types the handler builds the records itself, per delivery row where needed; other
    // types get the column mapping alone. The handler captures the module, which must therefore
    // outlive Bcs.
    if (Tip == 19 || Tip == 20 || Tip == 23)
        Bcs.FOnProcessDocLine = [this](TBCS *b, TStringList *l, TDataSet *d, TDataSet *o) { OnExportLinieLaBCS(b, l, d, o); };
}

void TIesiriDB::OnExportLinieLaBCS(TBCS *Sender, TStringList *List, TDataSet *Linie, TDataSet *RecObj)
{
    auto &s = Sender->Structura;
    const String cheie = RecObj->FieldByName(Sender->NumeCampIdArt())->AsString();
    const String nume = RecObj->FieldByName("Denumire")->AsString();
    // the article's main unit: on its record when it carries one, else on its article
    TField *umObj = RecObj->FindField("UM");
    TField *articol = RecObj->FindField("CodArticol");
    // Falls back to the article lookup when the record has no UM column. With neither column the
    // code is 0 and the unit text stays empty.
    const int64_t codUM = umObj ? umObj->AsLargeInt()
                          : articol ? GetValInt(articol->AsLargeInt(), "CODARTICOL", "CODUM", "NART", Conexiune())
                                    : 0;
    const String um = codUM ? GetDenUMPrincipala(codUM) : String();
    const double parLinie = Paritate(Linie, "Paritate");
    const String addim = TBCS::Numar(QlvRound(Linie->Fields(fIESIRI1_Addim)->AsFloat(), 5));
    const String procDisc = TBCS::Numar(QlvRound(Linie->Fields(fIESIRI1_Procdisc)->AsFloat(), 5));
    const String obs = Linie->Fields(fIESIRI1_Obs)->AsString();
    // Fills one export record from scratch. It clears the structure first, so the fields that vary
    // by delivery row must be set after this call and before AddStructuraToList.
    auto inregistrare = [&](double Cant, double Pret)
    {
        Sender->Structura.Clear();
        s[0] = cheie;
        s[2] = TBCS::Numar(QlvRound(Cant, 5));
        s[3] = TBCS::Numar(QlvRound(Pret, 5));
        s[4] = nume;
        s[5] = um;
        s[8] = addim;
        s[9] = procDisc;
        s[14] = obs;
    };
    // A line of type "S" is written once from the line itself, without looking at delivery rows.
    // Quantity is multiplied and price divided by the ratio, so the value holds: 3 units at 24
    // with ratio 12 become 36 at 2.
    if (Linie->Fields(fIESIRI1_Tiplinie)->AsString() == "S")
    {
        inregistrare(Linie->Fields(fIESIRI1_Cant)->AsFloat() * parLinie,
                     Linie->Fields(fIESIRI1_Pu)->AsFloat() / parLinie);
        Sender->AddStructuraToList(List);
        return;
    }
    // Other lines give one record per delivery row, so quantities and serials of different stock
    // positions stay apart. A line with no delivery rows writes nothing.
    TMemTable *poz = Livr1->Clone1();
    poz->SetFiltered(false);
    poz->SetFilter("CodIes1 = " + Nr(Linie->Fields(fIESIRI1_Codies1)->AsLargeInt()));
    poz->SetFiltered(true);
    try
    {
        for (poz->First(); !poz->Eof(); poz->Next())
        {
            // The row's own ratio converts its quantity, while the sale price is converted with
            // the line's ratio, because the two may be kept in different units.
            const double par = Paritate(poz, "Paritate");
            // a subunit's position carries its value as the weighted average price it left at
            TField *valoare = poz->FindField("Valoare") ? poz->FindField("Valoare") : poz->Fields(fLIVR1_PMP);
            // Type 23 takes the price from the delivery row, so rows of the same line can go out
            // at different prices; the other types repeat the line's sale price on each row.
            const double pret = TipDocument() == 23 ? valoare->AsFloat() / par
                                                    : Linie->Fields(fIESIRI1_Pu)->AsFloat() / parLinie;
            inregistrare(poz->Fields(fLIVR1_Cant)->AsFloat() * par, pret);
            s[6] = poz->Fields(fLIVR1_Serie)->AsString();
            TField *tg = poz->FindField("TG");
            s[24] = tg && !tg->IsNull() ? tg->AsString() : String();
            Sender->AddStructuraToList(List);
        }
    }
    catch (...)
    {
        // The filter comes off on the failure path just as on the normal one, so the clone is not
        // left narrowed to a single line; the exception then continues to the caller.
        poz->SetFiltered(false);
        poz->SetFilter(String());
        throw;
    }
    poz->SetFiltered(false);
    poz->SetFilter(String());
}
