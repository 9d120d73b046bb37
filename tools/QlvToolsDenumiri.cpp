// Names of subunits, locations, management units, users, accounting types and article objects; cash and bank
// accounts; default storage locations; promotions; the lists menu of the running program.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "lists/Lista.h"
#include "nomenclatures/NGestDB.h"
#include "session/LoginFrm.h"
#include "session/cContCon.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Errors.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"

#include <cmath>
#include <memory>

using namespace qlvtools;

namespace
{
// Fetches display names and default settings, largely through server package functions whose NULL
// result Text turns into an empty string. Management units and accounting types are looked up
// instead in datasets of the constants object, by moving their cursor. GetDenSubunit is more than
// a lookup: it rewrites the session's subunit when the server does not know the one asked for.
// GetTableMenu fills a caller's memory table, filters it by program and then may append the
// MenuDash entries.
String Text(const Variant &v)
{
    return v.IsNull() || v.IsEmpty() ? String() : v.AsString();
}

// The server's answer that the record asked for does not exist (no row found), not any other failure.
bool NuExista(const EDBEngineError &e)
{
    // P0002 is PostgreSQL's no_data_found state; 1403 is the same condition in Oracle's numbering.
    return e.SqlState == "P0002" || e.NativeCode == 1403;
}

String DinCache(TDataSet *t, const String &Cheie, int64_t Cod, const String &Camp)
{
    // A missing dataset and an unknown code give the same empty string.
    if (!t || !t->Locate(Cheie, Variant(static_cast<long long>(Cod))))
        return String();
    return t->FieldByName(Camp)->AsString();
}

// True only when the server function returns 1, but Discount is set either way: 15 and -15 both
// come back as -15. Pozitie indexes the procedure's parameters, where 0 is the function result and
// the arguments start at 1.
bool Promotie(const String &Functia, const std::vector<Arg> &Args, int Pozitie, double &Discount)
{
    double d = 0;
    const Variant r =
        CallFunc(Functia, Args, nullptr, [&](TQlvDBStoredProc &sp) { d = AsFloat0(sp.Params()[Pozitie].Value()); });
    // Given back as a reduction, whatever sign the server uses.
    Discount = -std::abs(d);
    return !r.IsNull() && !r.IsEmpty() && r.AsFloat() == 1;
}
} // namespace

String GetDenObiectEXT(int64_t CodObiect)
{
    return Text(CallFunc("PKG_SELECTARTICOLE.GETDENOBIECTEXT", {CodObiect}));
}

String GetDenSubunit(int64_t CodSubunit)
{
    try
    {
        return Text(CallFunc("PKG_NOMSUBUNIT.GETDENSUBUNIT", {CodSubunit}));
    }
    catch (const EDBEngineError &e)
    {
        // Only a subunit that does not exist moves the session to the head office; a lost connection or any
        // other failure must not rewrite the user's remembered subunit.
        if (!NuExista(e))
            throw;
    }
    MultiLangMsgDlg(
        Format(Ml->mlNuExistaSubunitateaCuCodulSSetezPeServerSubunitateaSediuCentral->Text(), {IntToStr(CodSubunit)}),
        Ml->mlAtentie->Text(), mtWarning, taCenter, {mbOK}, mbOK, 0);
    TQlvSQLConnection *c = Conn(nullptr);
    c->VS.g_Subunitate = 2;
    // Declared outside the branch so that a log object made for want of a shared one lives until
    // SetSubunitOnServer has run; it is destroyed on return.
    std::unique_ptr<TQlvLogClass> temporar;
    TQlvLogClass *log = QlvLog;
    if (!log)
    {
        temporar = std::make_unique<TQlvLogClass>(c);
        log = temporar.get();
    }
    log->SetSubunitOnServer(false, nullptr);
    return "Sediu Central";
}

String GetDenLocatie(int64_t CodLocatie)
{
    return Text(CallFunc("PKG_NOMGEST.GET_DEN_LOCATIE", {CodLocatie}));
}

String GetDenGest(int64_t CodGest)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? DinCache(k->GetNGest(), "CODGEST", CodGest, "Den_Gest") : String();
}

String GetDenIoArt(int64_t CodIoArt)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? DinCache(k->GetIoArt(), "CODIOART", CodIoArt, "Den_IoArt") : String();
}

int64_t GetIdGestionar(int32_t CodGest)
{
    TQlvDBSQLTable q(nullptr);
    if (!GetInfoGestiune(CodGest, q, nullptr))
        return 0;
    // The field is read by position, so this depends on the column order of the query
    // GetInfoGestiune opens.
    return q.Fields(7)->AsLargeInt();
}

String GetUserName(int32_t CodUser)
{
    return Text(CallFunc("QLVADMIN.PKG_USERFIRME.GetUserName", {int64_t(CodUser)}));
}

int32_t GetOCasaInMoneda(int64_t Moneda)
{
    return int32_t(AsInt0(CallFunc("PKG_CONTURIBANCI.GET_O_CASA_IN_MONEDA", {Moneda})));
}

int32_t GetOBancaInMoneda(int64_t Moneda)
{
    return int32_t(AsInt0(CallFunc("PKG_CONTURIBANCI.GET_O_BANCA_IN_MONEDA", {Moneda})));
}

// False means no single matching account or a failed query. The bank, number and currency outputs
// are cleared first, while Subunitate is written only on success. The left join keeps an account
// whose currency is not listed.
bool GetInfoContBanca(int64_t CodCont, int64_t &CodBank, String &NrCont, int64_t &CodMoneda, String &SimbMoneda,
                      int64_t &Subunitate, TQlvSQLConnection *aConnection)
{
    CodBank = 0;
    CodMoneda = 0;
    NrCont.clear();
    SimbMoneda.clear();
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn(aConnection));
        q.SetSQLText(
            "SELECT B.CODBANK, B.NRCONT, B.CODMONEDA, M.SIMBOL SIMBMONEDA, B.SUBUNITATEA FROM <OWNER>.NBANKCONT B "
            "LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = B.CODMONEDA WHERE B.CODBANKCONT = " +
            IntToStr(CodCont));
        q.Open();
        if (q.RecordCount() != 1)
            return false;
        CodBank = q.FieldByName("CodBank")->AsLargeInt();
        NrCont = q.FieldByName("NrCont")->AsString();
        CodMoneda = q.FieldByName("CodMoneda")->AsLargeInt();
        SimbMoneda = q.FieldByName("SimbMoneda")->AsString();
        Subunitate = q.FieldByName("Subunitatea")->AsLargeInt();
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

// Prefers the default location of the object in this subunit, then that of its article. Each join
// accepts a location only if it belongs to CodGest or to no management unit. If the object's
// default lies in unit 5 and unit 3 is asked for, LO is NULL, its test fails and the article's
// location is tried. 0 means neither applies.
int32_t GetLocatieImpObjArt(int64_t CodObiect, int64_t CodGest, int64_t CodSubunit)
{
    const String gest = IntToStr(CodGest), sub = IntToStr(CodSubunit);
    auto locatie = [&](const String &Alias) { return Alias + ".CODLOCATIE > 0"; };
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(nullptr));
    q.SetSQLText(
        "SELECT CASE WHEN " + locatie("LO") + " THEN LO.CODLOCATIE WHEN " + locatie("LA") +
        " THEN LA.CODLOCATIE ELSE 0 END FROM <OWNER>.NARTOBJ O "
        "LEFT JOIN <OWNER>.NARTOBJIMP OI ON OI.CODOBIECT = O.CODOBIECT AND OI.CODSUBUNIT = " +
        sub + " LEFT JOIN <OWNER>.NLOCATII LO ON LO.CODLOCATIE = OI.LOCATIEIMPLICITA AND (LO.CODGEST = " + gest +
        " OR COALESCE(LO.CODGEST, 0) = 0)"
        " LEFT JOIN <OWNER>.NARTIMPLICITE AI ON AI.CODARTICOL = O.CODARTICOL AND AI.CODSUBUNIT = " +
        sub + " LEFT JOIN <OWNER>.NLOCATII LA ON LA.CODLOCATIE = AI.LOCATIEIMPLICITA AND (LA.CODGEST = " + gest +
        " OR COALESCE(LA.CODGEST, 0) = 0)"
        " WHERE O.CODOBIECT = " +
        IntToStr(CodObiect));
    q.Open();
    if (q.Eof() || q.Fields(0)->IsNull())
        return 0;
    return int32_t(q.Fields(0)->AsLargeInt());
}

bool ArticolPromotional(int64_t CodObiect, double &Discount)
{
    return Promotie("PKG_SELECTARTICOLE.ARTICOLPROMOTIONAL", {CodObiect, 0.0}, 2, Discount);
}

// The additional argument moves the discount to parameter 3; in ArticolPromotional it is parameter
// 2.
bool ArticolPromotionalRetail(int64_t CodObiect, int64_t CodPostRetail, double &Discount)
{
    return Promotie("PKG_SELECTARTICOLE.ARTICOLPROMOTIONALRETAIL", {CodObiect, CodPostRetail, 0.0}, 3, Discount);
}

bool GetTableMenu(TMemTable &DataSet)
{
    TQlvSQLConnection *c = Conn(nullptr);
    DataSet.Close();
    if (Quelvar_POSTGRES)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("SELECT * FROM QLVADMIN.MENULISTE X order by Modul, Menu, Coalesce(Ordine, CodMenu)");
        q.Open();
        DataSet.SetData(q);
    }
    else
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(c);
        sp.SetProcName("QLVADMIN.PKG_MENULISTE.GETMENU");
        sp.Open();
        DataSet.SetData(sp);
    }
    DataSet.First();
    // Field 0 is read from the current record, after the checks that there is one. A negative code
    // there counts as an empty menu.
    auto areRanduri = [&] { return DataSet.Active() && !DataSet.IsEmpty() && DataSet.Fields(0)->AsLargeInt() >= 0; };
    if (areRanduri())
    {
        DataSet.First();
        while (!DataSet.Eof())
        {
            // Field 7 holds the program. Entries with 0 belong to module 1: when ModuleID is 3,
            // those with 3 stay and those with 0 go. Delete brings the next record into place, so
            // only kept entries call Next.
            const int64_t prog = DataSet.Fields(7)->AsLargeInt();
            if (prog == ModuleID || (prog == 0 && ModuleID == 1))
                DataSet.Next();
            else
                DataSet.Delete();
        }
    }
    if (!c->Admin().isEmpty())
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        // The column order must match the menu's, because the values are copied by position; Prog
        // is again field 7. LISTID is made negative: with a BazaDash of 1000, entry 7 would get
        // -1007.
        q.SetSQLText("SELECT CODMENUDASH CODMENU, CAPTION, MODUL, MENU, -(" + IntToStr(int64_t(BazaDash)) +
                     " + CODMENUDASH) LISTID, 0 ORDINE, 999 DIALOG, Prog, Uni FROM  MenuDash WHERE PROG = " +
                     IntToStr(int64_t(ModuleID)));
        q.Open();
        for (; !q.Eof(); q.Next())
        {
            DataSet.Append();
            for (int i = 0; i < q.FieldCount() && i < DataSet.FieldCount(); ++i)
            {
                TField *f = DataSet.Fields(i);
                // A read-only field would refuse the value.
                f->SetReadOnly(false);
                f->SetValue(q.Fields(i)->Value());
            }
            DataSet.Post();
        }
    }
    return areRanduri();
}
