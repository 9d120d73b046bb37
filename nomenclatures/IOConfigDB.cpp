// Partner, personnel, bank-account and subunit accounting types.
#include "nomenclatures/IOBankDB.h"
#include "nomenclatures/IOPartDB.h"
#include "nomenclatures/IOPersDB.h"
#include "nomenclatures/IoFilialDB.h"
#include "nomenclatures/NTvaDB.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

#include <set>

// Sets up four kinds of monthly accounting configuration, each a master record with descriptions
// per month. The constructors pass Fel's result, which names tables, keys, package, rights and
// edit form and classes the monthly fields by position, to the shared base TConfigLunaDB, then
// build a detailed view and a short lookup. Verifica decides whether a record may be saved:
// NumeSiDescriere checks the name, posts the monthly row and looks for a current description, and
// PeDescriereaCurenta then runs account tests on that description. Field numbers are positions, so
// they must follow the column order of the monthly tables.
TDBIOPart *DBIOPart = nullptr;
TDBIOPERS *DBIOPERS = nullptr;
TDBIOBank *DBIOBank = nullptr;
TDBIoFilial *DBIoFilial = nullptr;

namespace
{
void Eroare(const String &Msg)
{
    qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error);
}

// Both ends are included: Interval(2, 6) gives 2, 3, 4, 5, 6. A start above the end gives an empty
// list.
std::vector<int32_t> Interval(int32_t De, int32_t La)
{
    std::vector<int32_t> r;
    for (int32_t i = De; i <= La; ++i)
        r.push_back(i);
    return r;
}

// Table and key names all derive from the one stem X: "IOBANK" gives master TMP_IOBANK with key
// CODIOBANK, and monthly table TMP_IOBANK1 with key CODIOBANK1. A new kind must therefore follow
// the same naming pattern in the database. The lists are taken by value, so they can be moved into
// the result.
TConfigLunaKind Fel(int32_t Nr, const char *X, const char *Pkg, const char *Rights, const char *Forma,
                    std::vector<int32_t> Conturi,
                     std::vector<int32_t> Urmarite, std::vector<int32_t> Text, std::set<int32_t> Necopiate,
                     bool LaLunaLucru)
{
    TConfigLunaKind k;
    k.Kind = Nr;
    k.Master = String("TMP_") + X;
    k.Luna = String("TMP_") + X + "1";
    k.Key = String("COD") + X;
    k.LunaKey = String("COD") + X + "1";
    k.Package = Pkg;
    k.Rights = Rights;
    k.EditForm = Forma;
    k.Accounts = std::move(Conturi);
    k.Tracked = std::move(Urmarite);
    k.Text = std::move(Text);
    k.NeverCopied = std::move(Necopiate);
    k.FirstAtWorkingMonth = LaLunaLucru;
    return k;
}

TQlvDBViewColumnDef Col(const char *Camp, const char *Titlu, int Latime = 100)
{
    return {Camp, Titlu, Latime};
}

// Name and current description: the partner and personnel types report both before stopping.
bool NumeSiDescriere(TConfigLunaDB *m, const String &MesajNume, const String &MesajDescriere, bool Continua)
{
    // Remembers a missing name while the description is still being checked, so that with Continua
    // set the user sees both messages in one attempt. The result is false in either case; Continua
    // changes only how much gets reported.
    bool ok = true;
    if (Trim(m->Table->Fields(1)->AsString()).isEmpty())
    {
        Eroare(MesajNume);
        if (!Continua)
            return false;
        ok = false;
    }
    // The monthly row being edited is posted before the search for a current description, so that
    // the search and the account tests after it work on what the user has just entered.
    m->PosteazaLuna();
    if (!m->AreDescriereCurenta())
    {
        Eroare(MesajDescriere);
        return false;
    }
    return ok;
}
} // namespace

// ---- partners ----

TDBIOPart::TDBIOPart(TComponent *AOwner, TConnection *UseSQLConnection)
    : TConfigLunaDB(AOwner, UseSQLConnection,
                    Fel(4, "IOPART", "PKG_CONFIGPART", "IOPART", "TFrmIOPart", Interval(2, 59), Interval(2, 59), {60, 61, 62, 63},
                         {0, 1, 65, 66, 69, 70}, false))
{
    SetName("DBIOPart");
    ViewMare = NewView("ViewMare", "Contabilitate parteneri", "SELECT* FROM <OWNER>.V_IOPART");
    ViewMare->Detailed = true;
    ViewMare->Columns = {Col("DEN_IOPART", "Denumire", 200),       Col("SIMBCONTFURNIZOR", "Cont furn."),
                         Col("SIMBCONTCLIENT", "Cont client"),     Col("SIMBCONTFURNAVANS", "Furn. avans"),
                         Col("SIMBCONTCLIENTAVANS", "Client avans"), Col("SIMBCONTFURNAVIZ", "Furn. aviz"),
                         Col("SIMBCONTCLIENTAVIZ", "Client aviz")};
    ViewMic = NewView("ViewMic", "Contabilitate parteneri", "SELECT codiopart, den_iopart FROM <OWNER>.V_IOPART");
    ViewMic->Columns = {Col("DEN_IOPART", "Denumire", 200)};
    ViewMic->InfoDecodeTable = "IOPART";
    ViewMic->GetViewClosed = true;
}

TQlvDBModule *TDBIOPart::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBIOPart(AOwner, UseSQLConnection);
}

bool TDBIOPart::Verifica()
{
    // A false result may mean a missing name, a missing description or both, so the description is
    // asked for again before its accounts are tested. The outcome of those tests is dropped here:
    // they run for their messages, and saving is refused anyway.
    if (!NumeSiDescriere(this, "Introdu denumire tip contabil",
                         "Nu exista nici o descriere contabila valabila pe luna in lucru", true))
    {
        // the account checks still speak when only the name is missing
        if (AreDescriereCurenta())
            PeDescriereaCurenta(
                [this](TDataSet &c)
                {
                    // The second account is tested only if the first one passes, so a single
                    // attempt stops at the first missing account.
                    return TestCont(c, 2, "Introdu Cont Furnizor la descrierea lunara") &&
                           TestCont(c, 3, "Introdu Cont Client la descrierea lunara");
                });
        return false;
    }
    return PeDescriereaCurenta(
        [this](TDataSet &c)
        {
            if (!TestCont(c, 2, "Introdu Cont Furnizor la descrierea lunara") ||
                !TestCont(c, 3, "Introdu Cont Client la descrierea lunara"))
                return false;
            // These four text positions hold the VAT analytics. The call's result is not used, so
            // this step does not itself stop the save.
            for (int32_t i = 60; i <= 63; ++i)
                AvertizareAnaliticTVANeex(c.Fields(i)->AsString());
            // The accounts at positions 21 to 24 must differ from one another. Zero means not
            // filled in and may repeat. With 500, 0, 500, 0 the first 500 enters the set, the zero
            // is skipped, and the second 500 fails to insert, so the record is refused.
            std::set<int64_t> garantii;
            for (int32_t i = 21; i <= 24; ++i)
            {
                const int64_t g = c.Fields(i)->AsLargeInt();
                if (g != 0 && !garantii.insert(g).second)
                {
                    Eroare("``Nu poti folosi acelasi cont pentru garantii");
                    return false;
                }
            }
            return true;
        });
}

// ---- personnel ----

TDBIOPERS::TDBIOPERS(TComponent *AOwner, TConnection *UseSQLConnection)
    : TConfigLunaDB(AOwner, UseSQLConnection,
                    Fel(5, "IOPERS", "PKG_CONFIGPERS", "IOPERS", "TFrmIoPers", Interval(2, 13), Interval(2, 13), {},
                         {0, 1, 14, 15, 18, 19}, false))
{
    SetName("DBIOPERS");
    ViewMare = NewView("ViewMare", "Contabilitate personal", "SELECT * FROM <OWNER>.V_IOPERS");
    ViewMare->Detailed = true;
    ViewMare->Columns = {Col("DEN_IOPERS", "Denumire", 200), Col("CAVANSDECONT", "Av.Decont"),
                         Col("CIMPUTATII", "Imputatii"), Col("CGARANTII", "Garantii"), Col("CALTE", "Alte")};
    ViewMic = NewView("ViewMic", "Contabilitate personal", "SELECT codiopers, den_iopers FROM <OWNER>.V_IOPERS");
    ViewMic->Columns = {Col("DEN_IOPERS", "Denumire", 200)};
    ViewMic->InfoDecodeTable = "IOPERS";
    ViewMic->GetViewClosed = true;
}

TQlvDBModule *TDBIOPERS::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBIOPERS(AOwner, UseSQLConnection);
}

bool TDBIOPERS::Verifica()
{
    // The result is kept rather than returned at once, because a record without a name can still
    // have a description whose account is worth testing.
    const bool ok = NumeSiDescriere(this, "Introdu denumire tip contabil",
                                    "Nu exista nici o descriere contabila valabila pe luna in lucru", true);
    if (!AreDescriereCurenta())
        return false;
    // Evaluated into its own variable before being combined with ok. Written directly after ok &&,
    // the test would be skipped when the name is missing, and its message would be lost.
    const bool cont = PeDescriereaCurenta([this](TDataSet &c)
                                          { return TestCont(c, 2, "Introdu cont reprezentativ la descrierea lunara"); });
    return ok && cont;
}

// ---- bank accounts ----

TDBIOBank::TDBIOBank(TComponent *AOwner, TConnection *UseSQLConnection)
    : TConfigLunaDB(AOwner, UseSQLConnection,
                    Fel(6, "IOBANK", "PKG_CONFIGBANK", "IOBANK", "TFrmIOBank", Interval(2, 6), Interval(2, 6), {},
                         {0, 1, 13, 14, 17, 18}, true))
{
    SetName("DBIOBank");
    ViewMare = NewView("ViewMare", "Contabilitate banci", "SELECT * FROM <owner>.V_IOBANK");
    ViewMare->Detailed = true;
    ViewMare->Columns = {Col("DEN_IOBANK", "Denumire", 200), Col("CONT", "Cont reprezentativ")};
    // In vmTable mode the text is the name of the database view itself, not a SELECT statement as
    // in the other views here.
    ViewMic = NewView("ViewMic", "Contabilitate banci", "<owner>.V_IOBANK");
    ViewMic->ViewMode = vmTable;
    ViewMic->Columns = {Col("DEN_IOBANK", "Denumire", 200)};
    ViewMic->GetViewClosed = true;
}

TQlvDBModule *TDBIOBank::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBIOBank(AOwner, UseSQLConnection);
}

bool TDBIOBank::Verifica()
{
    // Stops at the first problem: Continua is false, and the && keeps the account test from
    // running when no current description exists.
    return NumeSiDescriere(this, "Introdu denumire tip contabil",
                           "Nu exista nici o descriere contabila valabila pe luna in lucru", false) &&
           PeDescriereaCurenta([this](TDataSet &c)
                               { return TestCont(c, 2, "Introdu cont reprezentativ la descrierea lunara"); });
}

// ---- subunits ----

TDBIoFilial::TDBIoFilial(TComponent *AOwner, TConnection *UseSQLConnection)
    : TConfigLunaDB(AOwner, UseSQLConnection,
                    Fel(7, "IOFILIAL", "PKG_CONFIGFILIAL", "IOFILIAL", "TFrmIoFilial", Interval(2, 6), Interval(2, 6), {},
                         {0, 1, 8, 9, 12, 13}, true))
{
    SetName("DBIoFilial");
    ViewMare = NewView("ViewMare", "Caracterizare contabila", "SELECT * FROM <OWNER>.V_IOFILIAL");
    ViewMare->Detailed = true;
    ViewMare->Columns = {Col("DEN_IOFILIAL", "Denumire", 200)};
    ViewMic = NewView("ViewMic", "Contabilitate filiale", "SELECT * FROM <OWNER>.V_IOFILIAL");
    ViewMic->Columns = {Col("DEN_IOFILIAL", "Denumire", 200)};
    ViewMic->GetViewClosed = true;
}

TQlvDBModule *TDBIoFilial::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBIoFilial(AOwner, UseSQLConnection);
}

void TDBIoFilial::LunaNewRecord(TDataSet *d)
{
    // The base class fills the new row first. The zeros come afterwards, so they replace whatever
    // it may have put in the five account positions, and an account not yet chosen reads as 0
    // rather than null.
    TConfigLunaDB::LunaNewRecord(d);
    for (int32_t i = 2; i <= 6; ++i)
        d->Fields(i)->SetAsInteger(0);
}

bool TDBIoFilial::Verifica()
{
    // Only the account at position 2 is required; those at 3 to 6 may stay at the zero given by
    // LunaNewRecord.
    return NumeSiDescriere(this, "Introdu denumire descriere", "Nu exista nici o descriere valabila pe luna de lucru",
                           false) &&
           PeDescriereaCurenta([this](TDataSet &c)
                               { return TestCont(c, 2, "Introdu cont decontare la descrierea lunara"); });
}
