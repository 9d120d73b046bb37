// The touch point of sale's receipt module: tables, defaults of a new receipt and line, editing guards, the
// payment rows and the browse view.
#include "retail/touchpos/VPosDB.h"

#include "retail/emulation/BonuriTabele.h"

#include "retail/fiscal/DudeIntf.h"
#include "retail/fiscal/EmulDRV.h"

#include "documents/DeschideDoc.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

// Wires the receipt datasets to handlers in the constructor; from then on the datasets' own events
// drive the work. Opening sets formats and indexes, a new receipt picks its cash register, payment
// rows and number, and editing or appending prepares the line counter that new lines then draw
// from. The module's Tag holds the register type it serves and must be set before a receipt is
// added, since a register of another type is refused. VPosDB points to the current module among
// possibly several, and the code outside any instance reads its settings from there.
TVPosDB *VPosDB = nullptr;

using namespace bonuri;

TVPosDB::TVPosDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("VPosDB");
    // Created before the rest because the views, the detail tables and the receipt list are all
    // built on Emulare.
    Emulare = Antet(this);
    Emulare->SetFiltered(true);
    ViewMare = Vedere("ViewMare");
    Emulare1 = Detaliu("Emulare1", "TMP_EMULARE1", "CODEMULARE1", true);
    Emulare2 = Detaliu("Emulare2", "TMP_EMULARE2", "CODEMULARE2", false);
    // Two datasets stand over the same TMP_EMULSTINGERI table; only this one is created with
    // automatic numbering.
    EmulStingeri = Detaliu("EmulStingeri", "TMP_EMULSTINGERI", "CODEMULSTINGERE", true);
    EmulStingeri_Initial = Detaliu("EmulStingeri_Initial", "TMP_EMULSTINGERI", "CODEMULSTINGERE", false);
    V_LISTA_EMULARE = ListaBonuri(this, Emulare, {eoView, eoEdit});
    V_LISTA_EMULARE->PermissionName = "EmulareDB.V_LISTA_EMULARE";
    V_LISTA_EMULARE->Columns = {{"DATABON", "Data"}, {"NRBON", "Numar Bon"}};
    EMULPUNCTEUSED = Detaliu("EMULPUNCTEUSED", "TMP_EMULPUNCTEUSED", "COD", false);
    ViewMare_Multi = Vedere("ViewMare_Multi");
    ViewMare_Multi->GetViewClosed = true;

    Emulare->AfterOpen = [this](TDataSet *d) { EmulareAfterOpen(d); };
    Emulare->OnNewRecord = [this](TDataSet *d) { EmulareNewRecord(d); };
    Emulare->BeforeNetEdit = [this](TObject *) { EmulareBeforeNetEdit(); };
    Emulare->AfterNetEdit = [this](TObject *) { EmulareAfterNetEdit(); };
    Emulare->AfterNetAppend = [this](TObject *) { EmulareAfterNetAppend(); };
    Emulare->OnValidatePost = [this](TObject *s, bool &CanPost) { EmulareValidatePost(s, CanPost); };
    Emulare->BeforeNetPost = [this](TObject *) { EmulareBeforeNetPost(); };
    Emulare->AfterNetPost = [this](TObject *) { EmulareAfterNetPost(); };
    Emulare->BeforeNetCancel = [this](TObject *) { EmulareBeforeNetCancel(); };
    // The index name is cleared before every open and IndexPe is called again in AfterOpen, so a
    // reopen does not start with the index name left from the previous one. Emulare2 follows the
    // same pattern.
    Emulare1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Emulare1->AfterOpen = [this](TDataSet *d)
    {
        IndexPe(d, "IndexLocal");
        // The invoicing interface shows a third decimal when there is one: 12.346 appears as
        // 12.346 there and as 12.35 elsewhere. Only the display changes, not the stored value.
        Format(d, {"PretArt", "Pret", "TVA", "Valoare"}, InterfataFacturare() ? "#,##0.00#" : "#,##0.00");
    };
    Emulare1->BeforeInsert = [this](TDataSet *d) { Emulare1BeforeInsert(d); };
    Emulare1->OnNewRecord = [this](TDataSet *d) { Emulare1NewRecord(d); };
    Emulare2->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Emulare2->AfterOpen = [](TDataSet *d)
    {
        Format(d, {"Valoare"});
        IndexPe(d, "TipPlata");
    };
    EmulStingeri->AfterOpen = [](TDataSet *d) { Format(d, {"Valoare"}); };

    // Both constants are read once per module, so a change made later reaches only modules created
    // afterwards.
    ListareAutomata = Constanta("ListareAutomata") == 1;
    LiniiEmulare = int32_t(Constanta("LiniiEmulare"));
}

TVPosDB::~TVPosDB()
{
    delete AfisajDude;
    AfisajDude = nullptr;
    // Cleared only when this module is the current one; destroying a module in the background must
    // not take the pointer away from the one in use.
    if (VPosDB == this)
        VPosDB = nullptr;
}

// The new module becomes current at once. The previous one is not freed here, so a caller that
// wants to return to it has to keep its pointer and use SetCurrentModuleVar.
TQlvDBModule *TVPosDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    VPosDB = new TVPosDB(AOwner, UseSQLConnection);
    return VPosDB;
}

// Builds both browse views with the same columns and query handler. The column names given here
// must match the aliases selected in ViewMareCustomizeSqlText, so a column added in one place has
// to be added in the other.
TQlvDBDataViewInfo *TVPosDB::Vedere(const char *Name)
{
    auto *v = bonuri::Vedere(this, Emulare, Name, "Lista bonuri emise la case prin emulare tastatura",
                             "EmulareDB.ViewMare",
                             ColoaneBonuri({{"OPERATOR", "Operator"},
                                                    {"USERNAME", "Utilizator"},
                                                    {"IDBON", "ID Bon"},
                                                    {"OBS", "Observatii"},
                                                    {"UIT_BAZA", "UIT"},
                                                    {"UIT_RETAIL", "UIT retail"}}));
    v->OnCustomizeSqlText = [this](TObject *s) { ViewMareCustomizeSqlText(s); };
    return v;
}

TQlvDBDetailTable *TVPosDB::Detaliu(const char *Name, const char *Tabela, const char *Cheie, bool AutoNumerotare)
{
    return bonuri::Detaliu(this, Emulare, Name, Tabela, Cheie, AutoNumerotare);
}

void TVPosDB::SetCurrentModuleVar(TQlvDBModule *aModuleVar)
{
    // The cast is unchecked, so the caller must pass a TVPosDB or null.
    if (VPosDB != aModuleVar)
        VPosDB = static_cast<TVPosDB *>(aModuleVar);
}

bool TVPosDB::DeschideEditFormNonModal(TMultiFormsObj *aMultiFormObj, int64_t &CodDoc, int64_t TipDoc)
{
    // The new form inherits the register type and interface mode of the current module; with no
    // module it gets 0 and false.
    return Multi_DeschideEditFormNonModal(aMultiFormObj, CodDoc, TipDoc, VPosDB ? int32_t(VPosDB->Tag()) : 0,
                                          VPosDB && VPosDB->IsInterfataFacturare);
}

int32_t TVPosDB::GetLastIndexLocal()
{
    return UltimulIndexLocal(Emulare->Fields(fEMULARE_CodEmulare)->AsLargeInt());
}

int32_t TVPosDB::GetTipCasaDeMarcat(int64_t CodCasa, int64_t &Subunitate, int32_t &Port, int32_t &Rata)
{
    return TEmulareDB::GetTipCasaDeMarcat(CodCasa, Subunitate, &Port, &Rata);
}

int32_t TVPosDB::CodPlataCard() const
{
    return TipPlataCard(int32_t(Tag()));
}

void TVPosDB::EmulareAfterOpen(TDataSet *d)
{
    // FindField tolerates a query without DataBon, where the mask is simply not set.
    if (TField *f = d->FindField("DataBon"))
        f->SetEditMask("99.99.9999");
    Format(d, {"Valoare", "ValoareDiscount"}, InterfataFacturare() ? "#,##0.00#" : "#,##0.00");
    // A number still locked from an earlier receipt is released when the table is opened again.
    UnlockNrBon();
}

// Fills a new receipt in dependent steps: the register is chosen and checked first, and only an
// accepted register brings payment rows and a receipt number. A receipt without one is still
// created, with the other defaults.
void TVPosDB::EmulareNewRecord(TDataSet *d)
{
    DataDeschidere = Now();
    int64_t casa = KOptiuni ? KOptiuni->CodCasaMarcat : 0;
    // In the invoicing interface the cash-and-carry register replaces the usual one, but only when
    // one is configured; a 0 keeps the general choice.
    if (InterfataFacturare() && KOptiuni && KOptiuni->CodCasaMarcatCashCarry != 0)
        casa = KOptiuni->CodCasaMarcatCashCarry;
    int64_t subCasa = 0;
    int32_t port = 0, rata = 0;
    const int32_t tip = GetTipCasaDeMarcat(casa, subCasa, port, rata);
    d->Fields(fEMULARE_CodPostRetail)->SetAsLargeInt(g_PostQlvRetail);
    // The register is accepted only if its type equals the module's Tag and it belongs to the
    // document's subunit. Otherwise the code stays as it was, and neither the display nor the
    // payment rows are touched.
    if (casa > 0 && tip == Tag() && subCasa == GetSubunitateDoc(-1, true))
    {
        d->Fields(fEMULARE_CodCasaMarcat)->SetAsLargeInt(casa);
        // The display object must exist before its port and speed are checked, because
        // CheckParametriAfisajDude does nothing without it.
        CheckAllocAfisajDude();
        CheckParametriAfisajDude(port, rata);
        d->Fields(fEMULARE_TipCasaMarcat)->SetAsInteger(tip);
        ResetListaModuriPlata(tip);
    }
    if (d->Fields(fEMULARE_CodPers)->AsLargeInt() == 0)
    {
        int64_t op = 0;
        // A missing or non-numeric default ends up as operator 0 instead of raising an error in
        // the middle of the insert.
        if (!TryStrToInt64(Trim(ReadDefaultValue(g_sUser(), "EMULARE_OPERATOR", "Defaults.Ini")), op))
            op = 0;
        d->Fields(fEMULARE_CodPers)->SetAsLargeInt(op);
    }
    d->Fields(fEMULARE_DataBon)->SetAsDateTime(Date());
    d->Fields(fEMULARE_Preluat)->SetAsInteger(0);
    d->Fields(fEMULARE_IncasareClient)->SetAsInteger(0);
    if (InterfataFacturare())
        d->Fields(fEMULARE_Facturare)->SetAsInteger(1);
    d->Fields(fEMULARE_FactSimplif)->SetAsInteger(0);
    d->Fields(fEMULARE_ExclusDiscount)->SetAsInteger(0);
    // A number is drawn only when the receipt has a register and no number yet, so one already
    // filled in is kept.
    if (const int64_t c = d->Fields(fEMULARE_CodCasaMarcat)->AsLargeInt();
        c != 0 && d->Fields(fEMULARE_NrBon)->AsLargeInt() == 0)
    {
        // The previous lock is released before the next number is asked for; the new number is
        // then stored and locked for the same register. Cancelling the receipt releases it through
        // EmulareBeforeNetCancel.
        UnlockNrBon();
        const int64_t nr = GetNextNrBon(c, FormatDateTime(FormatSettings().ShortDateFormat, Date()));
        d->Fields(fEMULARE_NrBon)->SetAsLargeInt(nr);
        LockNrBon(c, nr);
    }
}

void TVPosDB::ResetListaModuriPlata(int32_t TipCasa)
{
    // With the payment table closed there are no rows to rebuild, so the call has no effect.
    if (!Emulare2->Active())
        return;
    ResetModuriPlataBon(Emulare, Emulare2, TipCasa,
                        [this](TDataSet *r, int32_t Tip)
                        {
                            // Tip indexes the three-entry array below: 0 reads CasaImplicita, 1
                            // BancaImplicita and 2 CasaImplicitaCard. Larger types must leave
                            // here, or the read would run past the array. A new entry needs this
                            // limit raised with it.
                            if (!IsInterfataFacturareRetail || Tip > 2)
                                return;
                            static const char *const conturi[] = {"CasaImplicita", "BancaImplicita",
                                                                  "CasaImplicitaCard"};
                            int64_t cont = 0;
                            if (!TryStrToInt64(Trim(ConstantaText(conturi[Tip])), cont))
                                cont = 0;
                            r->Fields(fEMULARE2_CodBankCont)->SetAsLargeInt(cont);
                        });
}

void TVPosDB::GetModuriPlata(TModPlata *aModPlata)
{
    ModuriPlataInRecord(Emulare2, ModPlataCasaTouch(int32_t(Tag()), aModPlata), aModPlata);
}

void TVPosDB::EmulareBeforeNetEdit()
{
    // Blocks editing only if the receipt is marked as listed and the LockBonListat constant is 1;
    // in the invoicing interface a listed receipt stays editable.
    if (!InterfataFacturare() && Emulare->Fields(fEMULARE_Listat)->AsInteger() == 1 &&
        Constanta("LockBonListat") == 1)
    {
        MultiLangMsgDlg("``Bon deja listat. Nu mai poate fi modificat", String(), mtWarning, taCenter, {mbOK}, mbOK,
                        0);
        // Abort raises the silent exception that stops the edit; without it the message would
        // appear and editing would go on.
        Abort();
    }
}

void TVPosDB::EmulareAfterNetEdit()
{
    // Keeps the receipt's value as it was before the changes.
    ValEditata = Emulare->Fields(fEMULARE_Valoare)->AsFloat();
    // Continues the numbering of the existing lines: if the last one is 7, the next inserted line
    // gets 8. An appended receipt starts from 0 instead, so its first line gets 1.
    LastIndexLocal = GetLastIndexLocal();
}

void TVPosDB::EmulareAfterNetAppend()
{
    ValEditata = 0;
    LastIndexLocal = 0;
}

void TVPosDB::EmulareBeforeNetCancel()
{
    UnlockNrBon();
}

void TVPosDB::Emulare1BeforeInsert(TDataSet *d)
{
    // With a limit of 20, the 20th line is accepted and the 21st refused, since the count is taken
    // before the insert. A limit below 1 switches the check off, and the invoicing interface has
    // none.
    if (!InterfataFacturare() && LiniiEmulare >= 1 && d->RecordCount() >= LiniiEmulare)
    {
        MultiLangMsgDlg("``Depasire numar maxim de linii admise pe bon", String(), mtWarning, taCenter, {mbOK}, mbOK,
                        0);
        Abort();
    }
}

void TVPosDB::Emulare1NewRecord(TDataSet *d)
{
    // The counter is static, so it is shared by every module in the process and never restarts:
    // new lines get -1, -2, -3 and so on, and two receipts open at once cannot receive the same
    // temporary key.
    static int64_t cheie = 0;
    d->Fields(fEMULARE1_CodEmulare1)->SetAsLargeInt(--cheie);
    d->Fields(fEMULARE1_CodEmulare)->SetAsLargeInt(Emulare->Fields(fEMULARE_CodEmulare)->AsLargeInt());
    // The counter only grows during an edit, so deleting a line leaves a gap and its number is not
    // handed out again.
    d->Fields(fEMULARE1_IndexLocal)->SetAsInteger(++LastIndexLocal);
}

void TVPosDB::CheckAllocAfisajDude()
{
    auto urma = [](const String &Text) { MsgHolderTrace(FormatDateTime("hh:nn:ss:zzz", Now()) + Text); };
    urma(" start CheckAllocAfisajDude");
    // The display is created at most once per module, and only for a Datecs register, with remote
    // emulation off and the AfisajDude constant set to 1.
    if (Tag() != emDatecsDude || AfisajDude || Constanta("RemoteEmulare") == 1 || Constanta("AfisajDude") != 1)
        return;
    urma(" create AfisajDude ");
    AfisajDude = new TDudeIntf(nullptr);
    if (AfisajDude->StartComServer())
        urma(" StartComServer reusit ");
    else
    {
        urma(" StartComServer esuat ");
        // After a failed start the pointer goes back to null, so CheckParametriAfisajDude skips
        // the display and the next new receipt tries again.
        delete AfisajDude;
        AfisajDude = nullptr;
    }
}

void TVPosDB::CheckParametriAfisajDude(int32_t Port, int32_t Rata)
{
    auto urma = [](const String &Text) { MsgHolderTrace(FormatDateTime("hh:nn:ss:zzz", Now()) + Text); };
    urma(" start CheckParametriAfisajDude");
    // A port or rate of 0 counts as not configured and leaves an existing connection as it is.
    if (AfisajDude && Port != 0 && Rata != 0)
    {
        // Rata is a code, not a speed: 4 gives 9600, 6 gives 38400, 8 gives 115200, and other
        // nonzero codes give 4800.
        const int32_t baud = Rata == 4 ? 9600 : Rata == 6 ? 38400 : Rata == 8 ? 115200 : 4800;
        // Reconnects only if the port or speed differs or the link is down, so a new receipt on
        // the same settings does not interrupt a working display. An open link is closed before
        // its settings change.
        if (AfisajDude->ComPort != Port || AfisajDude->BaudRate != baud || !AfisajDude->ConectatLacasa)
        {
            if (AfisajDude->ConectatLacasa)
                AfisajDude->DeconectareDeLacasa();
            AfisajDude->ComPort = Port;
            AfisajDude->BaudRate = baud;
            urma(" ComPort  : " + IntToStr(int64_t(Port)));
            urma(" BaudRate : " + IntToStr(int64_t(baud)));
            AfisajDude->ConectareLaCasa();
        }
    }
    urma(" end CheckParametriAfisajDude");
}

// Builds the query behind both browse views. The filters on subunit, register and interface are
// put together first, then placed inside an inner select, so that the outer conditions can use the
// result's column names without table aliases.
void TVPosDB::ViewMareCustomizeSqlText(TObject *Sender)
{
    auto *v = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!v)
        return;
    if (!v->Table())
        v->SetTable(Emulare);
    const int64_t sub = g_Subunitate();
    // A subunit below 2 lists the registers of every subunit in TMP_SUBUNITDEDICATE; from 2 up,
    // only the registers of that subunit.
    const String subunit = sub < 2
                               ? String(" AND C.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)")
                               : " AND C.SUBUNITATEA= " + IntToStr(sub);
    String casa;
    if (const int64_t c = Constanta("DoarCasaMarcat"); c > 0)
        casa = " AND C.CODCASEMARCAT = " + IntToStr(c);
    // Splits the receipts between the two interfaces: each sees only those with its own FACTURARE
    // value, an empty one counting as 0.
    const String facturare =
        String(" AND COALESCE(E.FACTURARE, 0) = ") + (InterfataFacturare() ? "1" : "0");
    v->AreColoaneSuplimentare = true;
    const String cast = SQL_Cast_AsVarchar();
    // The order of the INFOFACT cases decides the text: a CODIES with no IESIRI row here gives
    // "Facturat pe BAZA" even if a retail invoice exists. Left joins keep receipts without client,
    // operator or invoice, while the register is required. STATUSDECL tells the two invoice kinds
    // apart by sign: type 19 is looked up as 119 for IESIRI and -119 for IESIRIRETAIL. SuplimCols
    // must bring its own leading comma, and a non-empty SuplimJoins must end with one.
    const String sql =
        "SELECT * FROM\n(SELECT\n   E.CODEMULARE, E.DATABON, E.NRBON, ROUND(E.VALOARE, 2) AS VALOARE, E.DATACREARE, E.TIPCASAMARCAT,\n"
        "   ROUND(E.VALOAREDISCOUNT, 2) AS VALOAREDISCOUNT, E.IDBON, E.OBS,\n"
        "   (CASE WHEN COALESCE(E.PRELUAT,0) = 0 THEN '' ELSE 'X' END)" +
        cast + " AS DISPLAYPRELUAT,\n   (CASE WHEN COALESCE(E.LISTAT,0) = 0 THEN '' ELSE 'X' END)" + cast +
        " AS DISPLAYLISTAT,\n   C.DENUMIRE AS DENCASA,\n"
        "   (CASE WHEN COALESCE(E.CODPARTRETAIL, 0) <> 0 THEN PR.DENUMIRE ELSE PA.DEN_PART END)" +
        cast +
        " AS CLIENT,\n"
        "   (CASE WHEN COALESCE(E.CODIES, 0) <> 0 AND I.CODIES IS NULL THEN ' Facturat pe BAZA '\n"
        "         WHEN COALESCE(E.CODIESRETAIL, 0) <> 0 AND IR.CODIESRETAIL IS NOT NULL THEN IR.NRDOC || '/' || "
        "TO_CHAR(IR.DATADOC, 'DD.MM.YYYY')\n"
        "         WHEN I.CODIES IS NOT NULL THEN I.NRDOC || '/' || TO_CHAR(I.DATADOC, 'DD.MM.YYYY')\n"
        "         ELSE ' ' END)" +
        cast + " AS INFOFACT,\n   (P.NUME || ' ' || P.PRENUME)" + cast +
        " AS OPERATOR,\n   U.USERNAME AS USERNAME,\n   SD.UIT AS UIT_BAZA, SDR.UIT AS UIT_RETAIL,\n"
        "   (CASE WHEN COALESCE(SD.UIT, SDR.UIT) IS NULL THEN 0 ELSE 1 END) AS IS_ETRANSP " +
        v->SuplimCols +
        "\n FROM\n  <OWNER>.EMULARE E\n  LEFT JOIN <OWNER>.NPART PA ON PA.CODPART = E.CODPART\n"
        "  LEFT JOIN <OWNER>.NPARTRETAIL PR ON PR.CODPARTRETAIL = E.CODPARTRETAIL\n"
        "  LEFT OUTER JOIN <OWNER>.NPERS P ON P.CODPERS = E.CODPERS\n"
        "  LEFT OUTER JOIN <OWNER>.IESIRIRETAIL IR ON IR.CODIESRETAIL = E.CODIESRETAIL\n"
        "  LEFT OUTER JOIN <OWNER>.IESIRI I ON I.CODIES = E.CODIES\n"
        "  LEFT OUTER JOIN <OWNER>.STATUSDECL SD ON SD.CODDOC = E.CODIES AND SD.TIPDOC = 100 + I.TIPDOC\n"
        "  LEFT OUTER JOIN <OWNER>.STATUSDECL SDR ON SDR.CODDOC = E.CODIESRETAIL AND SDR.TIPDOC = -(100 + "
        "IR.TIPDOC)\n"
        "  LEFT OUTER JOIN QLVADMIN.UTILIZATOR U ON U.CODUTILIZATOR = E.USERID,\n" +
        v->SuplimJoins + "  <OWNER>.NCASEMARCAT C\nWHERE\n  C.CODCASEMARCAT = E.CODCASAMARCAT\n" + facturare +
        casa + subunit + "\n) a_PG ";
    // This variant fetches a single receipt by its key, with the same filters and columns as the
    // full list.
    v->SQLFilteredByPK()->SetText(sql + " WHERE CODEMULARE =<pk_code>");
    // When CodDocDeschis is set, the list narrows to that one receipt and the user filter
    // placeholder is left out; otherwise the placeholder stays in the text to be filled in.
    v->SQL()->SetText(CodDocDeschis > 0 ? sql + " WHERE CODEMULARE = " + IntToStr(CodDocDeschis)
                                        : sql + "\n<WHERE_filter>");
}
