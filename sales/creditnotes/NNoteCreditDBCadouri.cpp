// Gift articles of a credit note: how many of each gift its contract promises the quantities the partner bought
// or sold in the note's period have earned.
#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

namespace
{
using namespace notecredit;

// The gift earned: the smaller ratio of the quantities to their thresholds, rounded to a whole number of thresholds.
double GetCadou(double TotalCant1, double LimitaCant1, double TotalCant2, double LimitaCant2, double CadouCant)
{
    // a threshold of 0 promises nothing
    if (LimitaCant1 == 0)
        return 0;
    // The main quantity counted in thresholds: 240 against a threshold of 100 gives 2.4. The
    // division relies on the test above having turned a threshold of 0 away.
    const double r1 = TotalCant1 / LimitaCant1;
    // A second threshold of 0 means the gift has no second condition, so the main quantity decides
    // alone and nothing is divided by zero.
    if (LimitaCant2 == 0)
        return QlvRound(r1, 0) * CadouCant;
    const double r2 = TotalCant2 / LimitaCant2;
    // Both conditions must hold, so the weaker ratio counts. With 2.4 on the main article, 90 / 30
    // = 3 on the second and 5 gifts per threshold, 2.4 rounds to 2 and the gift is 10.
    return QlvRound(r2 > r1 ? r1 : r2, 0) * CadouCant;
}
} // namespace

// One query brings every gift condition of the contract with the quantities of the period,
// GetCadou turns them into a gift quantity, and the result updates or appends a row in NCCadouri.
// The page isn't emptied first, so rows matching no current condition stay as they are.
void TNoteCreditDB::GenerareCadouri()
{
    const bool client = Cod(NoteCredit, "TIPDOC") == tipnc::Client;
    const String tabla = client ? "Iesiri" : "Intrari", camp = client ? "CodIes" : "CodIntr";
    const String tipuri = client ? "and I.TipDoc IN (19, 21, 26) " : "and I.TipDoc IN (1, 3, 9) ";
    int64_t contract = 0;
    int32_t tipArticol = 0;
    GetCodTipContract(contract, tipArticol);
    const String start = NoteCredit->FieldByName("DATASTART")->IsNull()
                             ? String("01.01.1900")
                             : FormatDateTime("dd.mm.yyyy", NoteCredit->FieldByName("DATASTART")->AsDateTime());
    // With no stop date the upper bound is 01.01.1900, so a period starting later selects no
    // documents and the totals come out as 0.
    const String stop = NoteCredit->FieldByName("DATASTOP")->IsNull()
                            ? String("01.01.1900")
                            : FormatDateTime("dd.mm.yyyy", NoteCredit->FieldByName("DATASTOP")->AsDateTime());
    // Totals per article object of the partner's documents that aren't cancelled. Grouping leaves
    // one row per object, so joining it twice below (Art1 for the main object, Art2 for the
    // second) can't multiply a condition.
    const String suma = "(select i1.codobiect, sum(i1.cant) cant from <OWNER>." + tabla + "1 i1 inner join <OWNER>." +
                        tabla + " i on i." + camp + " = i1." + camp + " where (COALESCE(i.anulat, 0) = 0) " + tipuri +
                        "and I.Subunitatea = " + I(Cod(NoteCredit, "SUBUNITATEA")) +
                        " and i.Partener    = " + I(Cod(NoteCredit, "CODPART")) + " and I.Datadoc between To_Date('" +
                        start + "', 'DD.MM.YYYY') and To_Date('" + stop + "', 'DD.MM.YYYY') group by i1.codobiect)";
    // The main threshold is multiplied by the unit's paritate: 10 units of 12 become 120. The
    // totals are left joined, so a condition with nothing bought still comes back with 0 and can
    // bring an older gift quantity down to 0.
    auto q = qlvtools::OpenSql(
        "select c1.codobiect, obj.denumire, obj.codarticol, c1.codobiectsec, objsec.denumire denumiresec, c1.codcadou, "
        "objcadou.denumire denumirecadou, c1.umsec, num1.den_um1, c1.limitacadou * num1.paritate limitacadou1, "
        "c1.limitacadousec limitacadou2, c1.cantcadou, COALESCE(Art1.cant, 0) totalcant1, COALESCE(Art2.cant, 0) "
        "totalcant2 from <OWNER>.contract1 c1 inner join <OWNER>.nartobj obj on obj.codobiect = c1.codobiect inner "
        "join <OWNER>.nartobj objcadou on objcadou.codobiect = c1.codcadou inner join <OWNER>.num1 on c1.umsec = "
        "num1.codum1 inner join <OWNER>.nart art on art.codarticol = objcadou.codarticol left join <OWNER>.nartobj "
        "objsec on objsec.codobiect = c1.codobiectsec left join " +
        suma + " Art1 on Art1.codobiect = c1.codobiect left join " + suma +
        " Art2 on Art2.codobiect = c1.codobiectsec where c1.codcontract = " + I(contract) +
        " order by c1.codcontract1");
    // UpdateCadouri: each condition's row replaced, not added to
    TDataSet *g = NCCadouri;
    for (; !q->Eof(); q->Next())
    {
        const int64_t cadou = Cod(q.get(), "codcadou"), obiect = Cod(q.get(), "codobiect"),
                      sec = Cod(q.get(), "codobiectsec");
        // Without a second article both its arguments are 0, which sends GetCadou down its
        // single-condition path.
        const double cant = QlvRound(
            sec < 1
                ? GetCadou(Val(q.get(), "totalcant1"), Val(q.get(), "limitacadou1"), 0, 0, Val(q.get(), "cantcadou"))
                : GetCadou(Val(q.get(), "totalcant1"), Val(q.get(), "limitacadou1"), Val(q.get(), "totalcant2"),
                           Val(q.get(), "limitacadou2"), Val(q.get(), "cantcadou")),
            2);
        bool gasit = false;
        // A row is identified by gift, main object and second object, with 0 standing for no
        // second object, just as the append below stores it. If two conditions share all three,
        // the one with the higher codcontract1 comes last and its quantity remains.
        for (g->First(); !g->Eof(); g->Next())
            if (Cod(g, "CodObiect") == cadou && Cod(g, "CodObiectAsoc") == obiect &&
                Cod(g, "CodObiectAsocSec") == (sec < 1 ? 0 : sec))
            {
                gasit = true;
                break;
            }
        if (gasit)
            g->Edit();
        else
        {
            g->Append();
            g->FieldByName("CodObiect")->SetAsLargeInt(cadou);
            g->FieldByName("Denumire")->SetAsString(q->FieldByName("denumirecadou")->AsString());
            g->FieldByName("CodObiectAsoc")->SetAsLargeInt(obiect);
            g->FieldByName("DenumireAsoc")->SetAsString(q->FieldByName("denumire")->AsString());
            g->FieldByName("CodObiectAsocSec")->SetAsLargeInt(sec < 1 ? 0 : sec);
            g->FieldByName("DenumireAsocSec")->SetAsString(q->FieldByName("denumiresec")->AsString());
            g->FieldByName("CodArticol")->SetAsLargeInt(Cod(q.get(), "codarticol"));
            g->FieldByName("UMSec")->SetAsLargeInt(Cod(q.get(), "umsec"));
            g->FieldByName("Den_UM1")->SetAsString(q->FieldByName("den_um1")->AsString());
            g->FieldByName("TipArticol")->SetAsLargeInt(0);
        }
        // Set for found and new rows alike; on a found row it is the sole column changed.
        g->FieldByName("Cant")->SetAsFloat(cant);
        g->Post();
    }
}
