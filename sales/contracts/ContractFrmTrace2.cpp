// The contract's lines sent to the outside traceability service as order lines: the extension tables that keep
// the service's ids checked first, the partner made known to the service, then one order line a running contract
// line of an article the service knows, inserted (its id kept) or updated.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "nomenclatures/NPartDB.h"
#include "tools/QlvTools.h"
#include "tools/Trace2Intf.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <set>

namespace
{
// Reads a table's column names through a query that can return no rows. The names are upper-cased,
// so callers must look them up in capitals.
std::set<String> Coloane(const String &Tabela)
{
    std::set<String> r;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT * FROM <OWNER>." + Tabela + " WHERE 1=0");
    q.Open();
    for (int i = 0; i < q.FieldCount(); ++i)
        r.insert(UpperCase(q.Fields(i)->FieldName()));
    return r;
}

// Date as the year-month-day text put in the order line; a null or zero date becomes the fixed
// 1899-12-31, the same text used for a line not yet delivered.
String Data(TField *f)
{
    return f->IsNull() || f->AsDateTime().Value() == 0 ? String("1899-12-31")
                                                          : FormatDateTime("yyyy-mm-dd", f->AsDateTime());
}
} // namespace

// Fills in the replaceable calls that StructuraExtensiiOK and DoExportTrace2 go through, so it has
// to run before either of them.
void TFrmContract::HookuriTrace2()
{
    TabelaExista = [](const String &t) { return ExistaTabela(t); };
    ExportaPartenerTrace2 = [](int64_t Part, bool Mute) { return DoExportPart_In_Trace2(Part, Mute); };
    // The client is kept in FTrace2 beyond this call, because the session has to last while the
    // lines are sent; DoExportTrace2 lets it go at the end. The error text is copied whether or
    // not the session starts.
    PornesteTrace2 = [this](const String &User, const String &Parola, String &Eroare)
    {
        FTrace2 = std::make_shared<TTrace_2_Intf>(User, Parola);
        const bool ok = FTrace2->StartSession();
        Eroare = FTrace2->ErrorMessage;
        return ok;
    };
    // Stand-in: tools/Trace2Intf (the service's order lines and geocoding): no order line is sent; each line fails
    // with the client's message
    TrimiteLinieTrace2 = [this](const std::map<String, String> &, String &, String &Eroare)
    {
        Eroare = FTrace2 ? FTrace2->ErrorMessage : String();
        return false;
    };
}

// Checks that the partner, article and contract line extension tables exist and have the columns
// the export reads or writes. It creates nothing: the first gap found is shown to the user and
// ends the check.
bool TFrmContract::StructuraExtensiiOK()
{
    // the partners' extension
    if (!TabelaExista("NPARTDET"))
    {
        Mesaj("``Nu ai definit structuri variabile pentru nomenclatorul de parteneri", 1, false);
        return false;
    }
    if (!Coloane("NPARTDET").count("IDTRACE2"))
    {
        Mesaj("``In tabela cu structuri variabile pentru nomenclatorul de parteneri trebuie sa definesti ##"
              " o coloana numerica cu numele \"IDTrace2\". ",
              1, false);
        return false;
    }
    // the articles' extension
    if (!TabelaExista("NARTOBJEXT"))
    {
        Mesaj("``Nu ai definit structuri variabile pentru nomenclatorul de articole", 1, false);
        return false;
    }
    if (!Coloane("NARTOBJEXT").count("IDTRACE2"))
    {
        Mesaj("``In tabela cu structuri variabile pentru nomenclatorul de articole trebuie sa definesti ##"
              " o coloana numerica cu numele \"IDTrace2\". ",
              1, false);
        return false;
    }
    // the contract lines' extension
    if (!TabelaExista("CONTRACTC1"))
    {
        Mesaj("``Nu ai definit structuri variabile pentru linii de contracte", 1, false);
        return false;
    }
    const std::set<String> c = Coloane("CONTRACTC1");
    // One missing column is enough to fail, and the message lists all four at once, so the user
    // can define them in a single pass.
    for (const char *n : {"IDTRACE2", "DELIVERDATE", "RHYTHMID", "ORDERTYPE"})
        if (!c.count(n))
        {
            Mesaj("``In tabela cu structuri variabile pentru linii de contracte trebuie sa definesti coloanele :"
                  "## \"IDTrace2\"    - Numerica ## \"OrderType\"   - Numerica ## \"DeliverDate\" - Data "
                  "calendaristica ## \"RhythmID\"    - Numerica ##",
                  1, false);
            return false;
        }
    return true;
}

// Runs the checks from local to remote: table structure, login constants, partner, session. A
// failure in one of them ends the export before a line is sent, while a failure on a single line
// later does not stop the others.
void TFrmContract::DoExportTrace2(bool Mute)
{
    if (!StructuraExtensiiOK())
        return;
    // Holds a reference to the member, not a copy, so the client is released on each return below
    // and also when an exception is thrown.
    struct TElibereaza
    {
        std::shared_ptr<TTrace_2_Intf> &c;
        ~TElibereaza() { c.reset(); }
    } elibereaza{FTrace2};
    // 1
    const String user = ConstantaText("Trace2_User"), parola = ConstantaText("Trace2_Password");
    if (user.isEmpty() || parola.isEmpty())
    {
        Mesaj("``Verifica in constante datele de autentificare pentru sistemul TRACE2", 1, false);
        return;
    }
    // 2
    const int64_t part = HI(hc::Partener);
    // MAX returns one row even for a partner with no extension row, so the test below needs to
    // look only at the value.
    const String idPart =
        Qlv32_MainSQLConnection
            ->ExecSQLScalar("SELECT MAX(IDTRACE2) FROM NPARTDET WHERE CODPART = " + IntToStr(part))
            .AsString();
    // A partner that already has an id is not sent again; one without an id is exported now, and
    // the lines go out only if that succeeds, since they refer to the partner.
    if (Trim(idPart).isEmpty() && !ExportaPartenerTrace2(part, Mute))
    {
        Mesaj("``Partenerul de pe contract nu figureaza ca fiind transmis in sistemul Trace2", 1, false);
        return;
    }
    // 3
    String eroare;
    if (!PornesteTrace2(user, parola, eroare))
    {
        Mesaj("``Nu ma pot conecta la serverul TRACE2.####" + eroare, 1, false);
        return;
    }
    // 4
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Contract and article are required, the rest is left-joined, so a line with no site, address
    // or extension row still comes through with those fields empty. A line with no stop date
    // counts as running.
    q.SetSQLText(
        "SELECT C1.CODCONTRACT, C1.CODCONTRACT1, C1.INDEXLOCAL, C1.DATASTART, C1.DATASTOP, C1.CANT, C1.OBS, "
        "X.IDTRACE2 AS IDTRACE2_CONTRACT, X.DELIVERDATE, X.RHYTHMID, X.ORDERTYPE, O.CODOBIECT, A.DCI AS DENUMIRE, "
        "OX.IDTRACE2 AS IDTRACE2_OBIECT, P.CODPART, P.DEN_PART, PD.IDTRACE2 AS IDTRACE2_PART, L.DEN_LOCALIT, "
        "T.SIMBAUTO AS SIMBOLTARA, G.TELEFON, G.STRADA, G.NR1, G.NR2, G.CODPOSTAL, G.LATITUDINE, G.LONGITUDINE "
        "FROM <OWNER>.CONTRACT1 C1 JOIN <OWNER>.CONTRACT C ON C.CODCONTRACT = C1.CODCONTRACT "
        "LEFT JOIN <OWNER>.CONTRACTC1 X ON X.CODCONTRACT1 = C1.CODCONTRACT1 "
        "JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = C1.CODOBIECT LEFT JOIN <OWNER>.NART A ON A.CODARTICOL = "
        "O.CODARTICOL LEFT JOIN <OWNER>.NARTOBJEXT OX ON OX.CODOBIECT = O.CODOBIECT "
        "LEFT JOIN <OWNER>.NPART P ON P.CODPART = C.PARTENER LEFT JOIN <OWNER>.NPARTDET PD ON PD.CODPART = "
        "P.CODPART LEFT JOIN <OWNER>.NAGENDA G ON G.CODAGENDA = C1.SEDIULIVRARE LEFT JOIN <OWNER>.NLOCALIT L ON "
        "L.CODLOCALIT = G.CODLOCALIT LEFT JOIN <OWNER>.NTARI T ON T.CODTARA = L.CODTARA "
        "WHERE C1.CODCONTRACT = " +
        IntToStr(HI(hc::CodContract)) + " AND (C1.DATASTOP IS NULL OR C1.DATASTOP >= " + SQL_SysDate() +
        ") ORDER BY C1.INDEXLOCAL");
    q.Open();
    const String dataDoc = FormatDateTime("yyyy-mm-dd", Antet()->Fields(hc::DataDoc)->AsDateTime());
    const double azi = std::floor(Date().Value());
    for (q.First(); !q.Eof(); q.Next())
    {
        // An article without a service id is passed over with no message, so a contract may be
        // sent in part.
        if (Trim(q.FieldByName("IDTRACE2_OBIECT")->AsString()).isEmpty())
            continue;
        auto s = [&q](const char *c) { return q.FieldByName(c)->AsString(); };
        String strada = s("STRADA");
        strada.remove('"');
        TField *start = q.FieldByName("DATASTART");
        // A line counts as delivered from its start day on, compared by whole days: a start of
        // today at any hour qualifies, tomorrow's does not, and neither does a missing start.
        const bool livrat = !start->IsNull() && std::floor(start->AsDateTime().Value()) <= azi;
        // Values travel as text. The contract's code serves as order number and the line's index
        // as position, so the lines of a contract share one order number. An order type of 0 is
        // sent as empty.
        std::map<String, String> l = {
            {"lat", s("LATITUDINE")},
            {"lng", s("LONGITUDINE")},
            {"city", s("DEN_LOCALIT")},
            {"phone", s("TELEFON")},
            {"orderAnnotations", s("DENUMIRE")},
            {"rhythmID", s("RHYTHMID")},
            {"quantity", s("CANT")},
            {"productgroup", "001"},
            {"artikelID", s("CODOBIECT")},
            {"artikelDesc", s("DENUMIRE")},
            {"orderNR", s("CODCONTRACT")},
            {"posNR", s("INDEXLOCAL")},
            {"custNR", s("CODPART")},
            {"street", strada},
            {"countryCode", s("SIMBOLTARA")},
            {"cityDistrict", String()},
            {"houseNumber", s("NR1")},
            {"postCode", s("CODPOSTAL")},
            {"nlID", "1"},
            {"orderDate", dataDoc},
            {"serviceText", String()},
            {"deliverDate", Data(q.FieldByName("DELIVERDATE"))},
            {"deliveredDate", livrat ? Data(start) : String("1899-12-31")},
            {"pickupDate", Data(q.FieldByName("DATASTOP"))},
            {"pickedupDate", String()},
            {"deactivationDate", String()},
            {"hibernationBegin", String()},
            {"hibernationEnd", String()},
            {"canceledDate", String()},
            {"aaw2tournr", String()},
            {"isActive", "J"},
            {"status", "A"},
            {"ordertype", s("ORDERTYPE") == "0" ? String() : s("ORDERTYPE")},
        };
        // An id kept from an earlier export goes along as OrderID, which marks the line as an
        // update; without it the line is a new one.
        const String id = Trim(s("IDTRACE2_CONTRACT"));
        if (!id.isEmpty())
            l["OrderID"] = id;
        String nou, eroareLinie;
        const bool ok = TrimiteLinieTrace2(l, nou, eroareLinie);
        // The id is stored only after a successful first sending, keyed by the contract line, so
        // the next export finds it and updates the order line instead of inserting a second one.
        if (ok && id.isEmpty() && !nou.isEmpty())
            MemoreazaIdTrace2(Qlv32_MainSQLConnection, "CONTRACTC1", "CODCONTRACTC1", "CODCONTRACT1",
                              q.FieldByName("CODCONTRACT1")->AsLargeInt(), nou);
        // A new line that comes back without an id is reported as failed even if the call
        // succeeded, because there would be nothing to update it by later. For a line that already
        // had an id, an empty answer is accepted.
        if (!ok || (id.isEmpty() && nou.isEmpty()))
            Mesaj("``Eroare la transmiterea pe server a liniei " + s("INDEXLOCAL") + "####" + eroareLinie, 1, false);
    }
}
