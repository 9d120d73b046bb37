// Final checks of a log-on, the firm's availability, the users logged on the firm, and the subunits,
// warehouses and accounts dedicated to the user.
#include "session/ConstGlobals.h"

#include "session/ActualConst.h"
#include "session/LoginFrm.h"
#include "session/MesajePrimite.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <cmath>
#include <exception>
#include <memory>

using namespace qlvtools;

namespace
{
void Informare(const String &Msg, const String &Capt = String())
{
    MultiLangMsgDlg(Msg, Capt, mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// Always three decimals, so 2.67 is shown as 2.670, in the same form as the server version that
// LogareValida rounds to three decimals.
String Fmt3(double v)
{
    return String::number(v, 'f', 3);
}

// Fills List with the first column of the rows that are not 0 (subunits: also as the item's number).
void CitesteLista(TDataSet &d, TStringList *List, bool CuObiect)
{
    List->Clear();
    for (d.First(); !d.Eof(); d.Next())
    {
        // The code has to be the first column of the result, because the column is taken by
        // position and its name isn't checked.
        const int64_t cod = d.Fields(0)->AsLargeInt();
        if (cod == 0)
            continue;
        // The object slot carries the code itself, not an address. It must not be dereferenced or
        // deleted, and a list filled this way must not own its objects.
        if (CuObiect)
            List->AddObject(IntToStr(cod), reinterpret_cast<TObject *>(intptr_t(cod)));
        else
            List->Add(IntToStr(cod));
    }
}

// Loads the codes of one kind that are dedicated to the user on the current firm. On PostgreSQL
// the procedure fills a session table that is then selected; otherwise the procedure returns the
// rows itself. A null List ends the work before any server call. Errors are swallowed only on the
// PostgreSQL route; on the other one they reach the caller.
void Dedicate(TQlvSQLConnection *Conn, const String &Proc, const String &Tabela, TStringList *List, bool Subunitati)
{
    TQlvSQLConnection *c = Conn ? Conn : Qlv32_MainSQLConnection;
    if (!List)
        return;
    const int64_t user = g_UserID(c), firma = g_FirmaCurenta(c);
    if (Quelvar_POSTGRES)
    {
        // The procedure fills the session table inside a transaction committed before reading (a savepoint
        // inside a caller's, whose work survives a failure); a failure leaves the list as it was.
        try
        {
            {
                TTransactionGuard tx(*c);
                CallProc("QLVADMIN.PKG_USERFIRME_" + Proc, {user, firma}, c);
                tx.Commit();
            }
            auto q = OpenSql("SELECT * FROM " + Tabela, c);
            if (Subunitati)
                MsgHolderTrace("ListaSubunitati.Clear");
            CitesteLista(*q, List, Subunitati);
        }
        catch (const std::exception &)
        {
            return;
        }
    }
    else
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(c);
        sp.SetProcName("QLVADMIN.PKG_USERFIRME." + Proc);
        sp.Params()[1].SetAsBCD(TBcd(user));
        sp.Params()[2].SetAsBCD(TBcd(firma));
        sp.Open();
        TMemTable m;
        // An error while opening or copying is thrown before CitesteLista clears List, so the
        // earlier content survives it.
        m.CopyDataSet(sp);
        if (Subunitati)
            MsgHolderTrace("ListaSubunitati.Clear");
        CitesteLista(m, List, Subunitati);
    }
    if (Subunitati)
        MsgHolderTrace("ListaSubunitati.Count=", IntToStr(List->Count()));
}
} // namespace

// Returns false without any message when the connection has no admin, there is no month object, or
// the working, current or initial month has a zero year or month. The months must therefore be
// read before this call. Past these tests the result is true: an old service database or a failed
// check of the constants only produces a message.
bool LogareValida(TQlvSQLConnection *Conn, TControl *bSubunit, TQlvActiveLabel *ErrLabel, TQlvActiveLabel *LErrLabel)
{
    TQlvSQLConnection *c = Conn ? Conn : Qlv32_MainSQLConnection;
    if (c->Admin().isEmpty() || !g_AnLuna)
        return false;
    const TAnLuna l = g_AnLuna->Lucru(), cur = g_AnLuna->Curent(), ini = g_AnLuna->Initial();
    if (!l.An || !l.Luna || !cur.An || !cur.Luna || !ini.An || !ini.Luna)
        return false;
    loadConfigTableDefsInDatabase(c);
    SetMacheteInfoOnServer(Qlv32_MainSQLConnection);
    CheckQlvVersion(ErrLabel, LErrLabel);
    // Rounding here and the margin of 1e-9 below keep binary remainders from raising the warning.
    // A stored 2.6699999 becomes 2.67 and passes, while 2.669 stays as it is and is reported.
    const double v = std::round(GetAdminVersion() * 1000) / 1000;
    SetModuriPlataDefinitedeUser(Qlv32_MainSQLConnection);
    Unlock_User_records();
    if (2.67 > v + 1e-9)
        Informare(MlFormat(TextModul("Ml", "mlAtentieVersiuneaQlvserviceEsteSVersiuneCorectaPentruQlvserviceSActualizatiStr",
                              "Atentie! ## Baza de date SERVICE are ver.%s ## Versiunea corecta pentru aplicatie "
                              "este:## %s ## Actualizati structurile din QlvService ! ##"),
                           {Fmt3(v), Fmt3(2.67)}));
    CheckConstanteUser();
    c->VS.g_denSubunitate = GetDenSubunit(g_Subunitate(c));
    if (bSubunit)
        bSubunit->SetCaption(g_denSubunitate());
    g_SubunitateDefault =
        AsInt0(CallFunc("QLVADMIN.PKG_USERFIRME.getDefaultSubunit", {g_UserID(), g_FirmaCurenta(c)}, c));
    // Documents need a subunit code from 2 up, since 1 is the cumulated entry that SetSubunit
    // leaves out for them. A server answer of 0 or 1 becomes 2, and 5 stays 5.
    if (g_SubunitateDefault < 2)
        g_SubunitateDefault = 2;
    g_denSubunitateDefault = GetDenSubunit(g_SubunitateDefault);
    return true;
}

// Status 1 or 2 from the server refuses the firm; other values go on to the retail check. Each
// refusal has already been explained to the user when false is returned, so the caller needs no
// message of its own.
bool FirmaAvailable(int64_t aFirma)
{
    const int64_t r = AsInt0(CallFunc("QLVADMIN.PKG_USERFIRME.get_firma_blocat", {aFirma}));
    bool ok = true;
    if (r == 1)
    {
        Informare(TextModul("Ml1", "mlFirmaBlocataNuPutetiLucraMomentan", "Firma blocata ! # Nu poti lucra momentan !"));
        // The schema name is an extra for a firm that is refused anyway, so a failure is only
        // traced. When no row is found, the previous value stays.
        try
        {
            auto q = OpenSql("SELECT skemaFirma from QLVADMIN.Firma where CODFIRMA = " + IntToStr(aFirma),
                             Qlv32_TaskSQLConnection ? Qlv32_TaskSQLConnection : Qlv32_MainSQLConnection);
            if (!q->Eof())
                Qlv32_MainSQLConnection->VS.g_DenFirmaPresc = q->Fields(0)->AsString();
        }
        catch (const std::exception &)
        {
            qlvdata::TraceIgnoredError("FirmaAvailable");
        }
        // A refused user can still read waiting messages. GetMesajeNoi gives 0 or -1 when it can't
        // count them, and then the window isn't opened.
        if (GetMesajeNoi(g_sUser()) > 0)
            ShowMesaje(Qlv32_TaskSQLConnection, false, false);
        ok = false;
    }
    else if (r == 2)
    {
        Informare("Firma incompleta ! # Nu poti lucra momentan !");
        ok = false;
    }
    if (!ok)
        return false;
    // Modules 1 and 4 refuse a retail firm and module 2 requires one. Other modules don't ask the
    // server at all.
    if (ModuleID == 1 || ModuleID == 2 || ModuleID == 4)
    {
        bool retail = false;
        try
        {
            retail = AsInt0(CallFunc("QLVADMIN.PKG_USERFIRME.GET_FIRMA_ISQLVRETAIL", {aFirma})) == 1;
        }
        catch (const std::exception &)
        {
            // A failed question counts as "not retail", which lets modules 1 and 4 continue but
            // makes module 2 refuse the firm.
            retail = false;
        }
        if ((ModuleID == 1 || ModuleID == 4) && retail)
        {
            Informare(TextModul("Ml4", "mlNuPotiRulaQuelvarPeOFirmaDeTipRetail", "Nu poti rula Quelvar pe o firma de tip retail"));
            return false;
        }
        if (ModuleID == 2 && !retail)
        {
            Informare(TextModul("Ml4", "mlNuPotiRulaModululQlvretailPeOFirmaCareNuEsteDeTipRetail",
                         "Nu poti rula modulul QlvRetail pe o firma care nu este de tip retail"));
            return false;
        }
    }
    return true;
}

// Besides returning the list, this sets g_IsMaster: true only when a row of the session user,
// compared without regard to case, has ESTEMASTER equal to 1. A call made just for the list
// therefore also changes the user's master state.
TMemTable *GetUseriLogati()
{
    auto *t = new TMemTable(nullptr);
    try
    {
        if (Quelvar_POSTGRES)
        {
            // The user name must stay the first column, because UsersImageText reads it by
            // position; the computer, month, year and group are read by the names given here.
            auto q = OpenSql("SELECT U.USERNAME, U.NUME, U.COMPNAME, U.COMPIP, U.ANLUCRU, U.LUNALUCRU, "
                             " COALESCE(U.BLOCAJMASTER, 0) AS BLOCAJMASTER, COALESCE(U.ESTEMASTER, 0) AS ESTEMASTER, "
                             " COALESCE(U.FORCELUNA, 0) AS FORCELUNA, G.DENGRUP AS GRUP "
                             " FROM QLVADMIN.UTILIZATOR U LEFT JOIN QLVADMIN.GRUPUSER G "
                             " ON G.CODGRUPUSER = U.CODGRUPUTILIZATOR "
                             " WHERE U.FIRMAACTIVA = " +
                             IntToStr(g_FirmaCurenta()) + " ORDER BY U.USERNAME");
            t->CopyDataSet(*q);
        }
        else
        {
            TQlvDBStoredProc sp(nullptr);
            sp.SetSqlConnection(Qlv32_MainSQLConnection);
            sp.SetProcName("QLVADMIN.PKG_USERFIRME.GetUseriLogati");
            sp.Params()[1].SetAsBCD(TBcd(g_FirmaCurenta()));
            sp.Open();
            t->CopyDataSet(sp);
        }
        if (!t->Active())
            t->Open();
        // The loop can only turn the flag on, so it is cleared first. Otherwise a master state
        // lost since the last reading would remain.
        g_IsMaster = false;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("username")->AsString().compare(g_sUser(), Qt::CaseInsensitive) == 0 &&
                t->FieldByName("ESTEMASTER")->AsInteger() == 1)
                g_IsMaster = true;
        t->First();
        MsgHolderTrace("GetUseriLogati: IsMaster=", g_IsMaster ? "True" : "False");
    }
    catch (const std::exception &)
    {
        // After a failure the table is returned closed rather than null, and UsersImage recognises
        // the error by Active(). The master flag is dropped as well.
        g_IsMaster = false;
        if (t->Active())
            t->Close();
        MultiLangMsgDlg("ORACLE Connection Lost...", "SERVER ERROR", mtError, taCenter, {mbOK}, mbOK, 0);
        MsgHolderTraceLater(1, "ORACLE connection lost...", "(Err useri logati)");
    }
    return t;
}

String UsersImageText(TDataSet *Lista)
{
    if (Lista->IsEmpty())
        return TextModul("Ml2", "mlNimeni", "Nimeni!?!");
    String s = IntToStr(Lista->RecordCount()) + "_=_" + TextModul("Ml2", "mlUtilizatori_activi", "Utilizatori_activi:") + "\r";
    // The group column is optional: without it the lines simply end after the month and year.
    TField *grup = Lista->FindField("GRUP");
    for (Lista->First(); !Lista->Eof(); Lista->Next())
    {
        const String user = Lista->Fields(0)->AsString();
        const String comp = Lista->FieldByName("compName")->AsString();
        const int luna = Lista->FieldByName("lunalucru")->AsInteger();
        const String numeLuna = luna >= 1 && luna <= 12 ? ctTabLuni[luna] : String("??");
        s += user + "__/_" + comp + "_" + "(" + numeLuna + "_" + Lista->FieldByName("anlucru")->AsString() + ")";
        if (grup)
            s += "_/_" + String(grup->AsString()).replace(' ', '_');
        s += "\r";
        if (user.compare(g_sUser(), Qt::CaseInsensitive) == 0)
            g_sDenCalc = comp;
    }
    return s;
}

// The list is read even when the display is switched off in the options, because GetUseriLogati
// also refreshes g_IsMaster. Moving the option test to the top would leave that flag stale.
void UsersImage(TQlvTouchButton *Btn, TLabel *Lbl)
{
    std::unique_ptr<TMemTable> l(GetUseriLogati());
    if (KOptiuni && !KOptiuni->UsersOn)
    {
        if (Btn)
        {
            Btn->SetCaption("?");
            Btn->Font()->SetColor(clBlack);
        }
        if (Lbl)
            Lbl->SetVisible(false);
        return;
    }
    if (l->Active())
    {
        if (Btn)
            Btn->SetCaption(IntToStr(l->RecordCount()));
        if (Lbl)
        {
            // Building the text also updates g_sDenCalc, so that value isn't refreshed when there
            // is no label or the display is off.
            Lbl->SetCaption(UsersImageText(l.get()));
            Lbl->SetVisible(true);
        }
    }
    else if (Lbl)
    {
        // After a failed read only the label shows the error; the button keeps its previous count.
        Lbl->SetCaption("Error......");
        Lbl->SetVisible(true);
    }
}

// Returns true only after a choice in the dialog. With OnlyChoose_SubunitateDoc just the document
// subunit changes, otherwise the subunit of the session. With no list or a single entry nothing is
// asked: the document mode silently takes over the session's subunit, so g_SubunitateDoc can
// change although the result is false.
bool SetSubunit(bool FirstQues, TQlvLogClass *Log, TControl *bSubunit, bool OnlyChoose_SubunitateDoc)
{
    if (!ListaSubunitati || ListaSubunitati->Count() <= 1)
    {
        if (OnlyChoose_SubunitateDoc)
            g_SubunitateDoc = g_Subunitate();
        else
            Informare(MlFormat(TextModul("Ml", "mlNuPotiSchimbaSubunitateaSubunitateaCurentaRamanes",
                                  "Nu poti schimba subunitatea! ## Subunitatea curenta ramane:##%s"),
                               {g_denSubunitate()}));
        return false;
    }
    // On the first question, two entries of which one is "1" leave a single real subunit beside
    // the cumulated one. The list "1", "7" is therefore skipped, while "3", "7" is asked.
    if (FirstQues && ListaSubunitati->Count() == 2 &&
        (ListaSubunitati->Strings(0) == "1" || ListaSubunitati->Strings(1) == "1"))
        return false;
    TQlvListDlg dlg(nullptr);
    dlg.UseGlife = true;
    dlg.UseColors = true;
    dlg.SetWidth(330);
    dlg.SetCaption(TextModul("Ml1", "mlSubunitate", "SUBUNITATE"));
    MsgHolderTrace("ListaSubunitati.Count=", IntToStr(ListaSubunitati->Count()));
    std::vector<TQlvDBListDlgItem *> items;
    for (int i = 0; i < ListaSubunitati->Count(); ++i)
    {
        const int64_t cod = ListaSubunitati->Strings(i).toLongLong();
        // Skipping the cumulated entry makes the dialog positions differ from those in
        // ListaSubunitati. That is why the chosen code is later read from the dialog's item and
        // not from the list.
        if (OnlyChoose_SubunitateDoc && cod == 1)
        {
            MsgHolderTrace("Cumulat=", "Jump");
            continue;
        }
        auto *item = new TQlvDBListDlgItem;
        item->Display = GetDenSubunit(cod);
        item->Cod = cod;
        item->FntStyle = {fsBold};
        if (cod == 1)
        {
            item->BkColor = clWhite;
            item->FntColor = clRed;
        }
        else if (cod == g_SubunitateDefault)
        {
            item->BkColor = clWhite;
            item->FntColor = RGB(0, 128, 0);
            item->GlifeKind = TQlvGlifeKind(0);
        }
        else
        {
            item->BkColor = TColor(MColors[idxEdit].Value);
            item->FntColor = clBlack;
            item->GlifeKind = TQlvGlifeKind(1);
        }
        dlg.Add(item);
        items.push_back(item);
    }
    // When the current subunit isn't offered, as with code 1 in document mode, no entry is
    // preselected here.
    for (int i = 0; i < dlg.GetCount(); ++i)
        if (static_cast<TQlvDBListDlgItem *>(dlg.GetItem(i))->Cod == g_Subunitate())
            dlg.SetSelectedIndex(i);
    dlg.SetVisibleItems(dlg.GetCount() + 1);
    const int ales = dlg.Execute(bSubunit);
    // An index outside the items means no choice was made. Up to this point no subunit has been
    // changed, so leaving here keeps the state.
    if (ales < 0 || ales >= dlg.GetCount())
        return false;
    const int64_t cod = static_cast<TQlvDBListDlgItem *>(dlg.GetItem(ales))->Cod;
    if (OnlyChoose_SubunitateDoc)
    {
        // The server is told first: if that call throws, g_SubunitateDoc keeps its old value.
        SetSubunitDocOnServer(cod);
        g_SubunitateDoc = cod;
    }
    else
    {
        Qlv32_MainSQLConnection->VS.g_Subunitate = cod;
        Qlv32_MainSQLConnection->VS.g_denSubunitate = GetDenSubunit(cod);
        if (bSubunit)
            bSubunit->SetCaption(g_denSubunitate());
        // Without a Log object the new subunit is set on the main connection's variables and the
        // caption, but SetSubunitOnServer isn't called.
        if (Log)
            Log->SetSubunitOnServer(false, nullptr);
    }
    return true;
}

// Finds a real subunit for a new document. A given code from 2 up is returned at once, with no
// global or server change. Otherwise the session's subunit is used if it is 2 or more, then the
// user's choice unless QuietMode is set, and last the default. With code 0, session subunit 1,
// quiet mode and default 3, the result is 3, which is also sent to the server and stored.
int64_t GetSubunitateDoc(int64_t CodSubunit, bool QuietMode)
{
    if (CodSubunit >= 2)
        return CodSubunit;
    int64_t r = 0;
    if (g_Subunitate() >= 2)
        r = g_Subunitate();
    else
    {
        // The dialog leaves its choice in g_SubunitateDoc. It returns false when cancelled or when
        // there is nothing to choose, and then the default is used and the user is warned which
        // subunit receives the records.
        if (!QuietMode && SetSubunit(false, nullptr, nullptr, true))
            r = g_SubunitateDoc;
        else
        {
            r = g_SubunitateDefault;
            if (!QuietMode)
                MultiLangMsgDlg(
                    MlFormat(TextModul("Ml", "mlNuPotiAdaugaInregistrariPe1026S811InregistrarileAdaugateVorFiPentruSubunitate",
                                "Nu poti adauga inregistrari pe ##%s## Inregistrarile adaugate vor fi pentru "
                                "subunitatea: ##%s## ATENTIE !"),
                             {g_denSubunitate(), g_denSubunitateDefault}),
                    String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        }
    }
    // After a dialog choice this repeats what SetSubunit has sent; for the session's subunit and
    // the default it is the call that informs the server.
    SetSubunitDocOnServer(r);
    g_SubunitateDoc = r;
    return r;
}

// Reopens InfoSubunitate with the identity, address and bank data of the current subunit. The
// dataset must already exist as a TQlvDBSQLTable; for null or another type nothing happens.
void SetInfoSubunitate()
{
    auto *q = dynamic_cast<TQlvDBSQLTable *>(InfoSubunitate);
    if (!q)
        return;
    q->SetTag(999);
    if (Quelvar_POSTGRES)
        q->KeepOracleSyntax = true;
    // PostgreSQL reads the address from a column of the function's result, the other server calls
    // it as a plain expression. Both forms pass the same arguments in the same order, so a change
    // to one belongs in the other too.
    const String adresa =
        Quelvar_POSTGRES
            ? String("(SELECT QUELVAR_RESULT FROM getadresa(NULL, ag.sector, ag.strada, ag.nr1, ag.nr2, "
                     "ag.bloc, ag.scara, ag.etaj, ag.apart, ag.apart))")
            : String("getadresa(ag.sector, ag.strada, ag.nr1, ag.nr2, ag.bloc, ag.scara, ag.etaj, "
                     "ag.apart, ag.apart)");
    // The left joins keep a subunit that has no address, town or bank account, with nulls in those
    // columns. Several nagenda rows for one subunit would repeat it.
    String sql = "SELECT nsub.codsubunit, nsub.den_subunit, nsub.cif, loc.den_localit, " + adresa +
                 " AS adresa, jud.den_judet, nsub.regcom, b.denumire AS banca, b.simbol AS simbolbanca, bc.nrcont AS contbanca, "
                 " ag.telefon, ag.email, nsub.CAPITAL_SOCIAL "
                 " FROM nsubunit nsub LEFT JOIN nagenda ag ON ag.codsubunit = nsub.codsubunit "
                 " LEFT JOIN nlocalit loc ON loc.codlocalit = ag.codlocalit "
                 " LEFT JOIN njudet jud ON jud.codjudet = loc.codjudet "
                 " LEFT JOIN nbankcont bc ON bc.codbankcont = nsub.codbankcont "
                 " LEFT JOIN nbank b ON b.codbank = bc.codbank ";
    // From code 2 up a single subunit is read. Below that, the query covers the subunits in
    // TMP_SUBUNITDEDICATE, which must have been filled for this session beforehand or the result
    // is empty.
    if (g_Subunitate() >= 2)
        sql += " WHERE nsub.CODSUBUNIT = " + IntToStr(g_Subunitate());
    else
        sql += " WHERE nsub.CODSUBUNIT IN (SELECT CODSUBUNIT FROM TMP_SUBUNITDEDICATE)";
    if (q->Active())
        q->Close();
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(sql);
    q->Open();
}

void GetSubunitatiDedicate(TQlvSQLConnection *Conn)
{
    Dedicate(Conn, "GETSUBUNITATI", "TMP_SUBUNITDEDICATE", ListaSubunitati, true);
}

void GetGestiuniDedicate(TQlvSQLConnection *Conn)
{
    Dedicate(Conn, "GETGESTIUNI", "TMP_GESTDEDICATE", ListaGestiuni, false);
}

void GetConturiDedicate(TQlvSQLConnection *Conn)
{
    Dedicate(Conn, "GETCONTURI", "TMP_CONTURIDEDICATE", ListaConturi, false);
}

// Unlike the three loaders above, this one keeps no list on the client: it only runs the
// procedure, and an error reaches the caller.
void GetClaseDedicate(TQlvSQLConnection *Conn)
{
    TQlvSQLConnection *c = Conn ? Conn : Qlv32_MainSQLConnection;
    CallProc("QLVADMIN.PKG_USERFIRME.GETCLASE", {g_UserID(c), g_FirmaCurenta(c)}, c);
}
