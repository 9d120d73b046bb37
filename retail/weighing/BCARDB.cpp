/*
 * Sets up the weighing ticket's tables and list views, then guards what may be done to a ticket.
 * Before an edit or a deletion the server is asked whether the ticket is blocked or taken; before
 * a post the ticket is held against the working month, the contract settings and the article's
 * limits. The quality checks read the analysis row of the open form through EditForm, so they pass
 * when no form is there. A refusal is an Abort, an exception that shows no message of its own.
 * CarnetBCAR is made when the ticket table opens and dropped when it closes, so its users test it
 * for null.
 */
#include "retail/weighing/BCARDB.h"
#include "retail/weighing/BCARFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

TDBBCAR *DBBCAR = nullptr;

// BCARTable is set up first because the detail table and both views are handed a pointer to it.
// TextDBVBCAR in turn needs DBVBCAR to exist, since it writes its text straight into that view.
TDBBCAR::TDBBCAR(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBBCAR");
    BCARTable = new TQlvDBMasterTable(this);
    BCARTable->SetName("BCARTable");
    BCARTable->SetTableName("TMP_BCAR");
    BCARTable->SetConnection(UseSQLConnection);
    BCARTable->SetPackageName("PKG_BCAR");
    BCARTable->UpdateOptions().KeyFields = "CODBCAR";
    BCARTable->SetCachedUpdates(true);
    BCARTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});

    BCAREXT = new TQlvDBDetailTable(this);
    BCAREXT->SetName("BCAREXT");
    BCAREXT->SetTableName("TMP_BCAREXT");
    BCAREXT->UpdateOptions().KeyFields = "CODBCAR";
    BCAREXT->SetCachedUpdates(true);
    BCAREXT->SetMasterTable(BCARTable);
    // the extension row is its ticket's
    BCAREXT->OnNewRecord = [this](TDataSet *d)
    {
        // With no fields yet, or with the ticket table closed, there is no code to copy and the
        // lookups by name would fail.
        if (d->FieldCount() > 0 && BCARTable->Active())
            d->FieldByName("CodBCAR")->SetAsLargeInt(BCARTable->FieldByName("CodBCAR")->AsLargeInt());
    };
    BCARTable->OnNewRecord = [this](TDataSet *d) { BCARTableNewRecord(d); };
    BCARTable->BeforeNetAppend = [this](TObject *) { BCARTableBeforeNetAppend(); };
    BCARTable->AfterNetAppend = [this](TObject *) { BCARTableAfterNetAppend(); };
    BCARTable->BeforeNetEdit = [this](TObject *) { BCARTableBeforeNetEdit(); };
    BCARTable->BeforeNetCancel = [this](TObject *) { BCARTableBeforeNetCancel(); };
    BCARTable->BeforeNetDelete = [this](TObject *) { BCARTableBeforeNetDelete(); };
    BCARTable->OnValidatePost = [this](TObject *s, bool &c) { BCARTableValidatePost(s, c); };

    DBVBCAR = new TQlvDBDataViewInfo(this);
    DBVBCAR->SetName("DBVBCAR");
    DBVBCAR->SetCaption("Bon de cantarire si analiza");
    DBVBCAR->Package = "PKG_BCAR";
    DBVBCAR->PermissionName = "BCAR";
    DBVBCAR->ViewMode = vmQuery;
    DBVBCAR->SQLFiltered = true;
    DBVBCAR->Detailed = true;
    DBVBCAR->InfoDecodeTable = "BCAR";
    DBVBCAR->DecodeFromServerObj = true;
    DBVBCAR->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    DBVBCAR->SetTable(BCARTable);
    const int verde = 0x008000;
    // Shorthand for one column. The 0/1 flags OPERAT, PRELUAT and RETUR pass green as their check
    // mark colour; the other columns keep the default of -1.
    auto coloana = [](const char *Camp, const char *Titlu, int Bifa = -1, bool Sortabil = false)
    {
        TQlvDBViewColumnDef c;
        c.FieldName = Camp;
        c.Title = Titlu;
        c.CheckMarkColor = Bifa;
        c.Sortable = Sortabil;
        return c;
    };
    DBVBCAR->Columns = {coloana("PARTENER", "Partener", -1, true),
                        coloana("PREFIXDOC", "Serie Doc"),
                        coloana("NRDOC", "Nr. Doc"),
                        coloana("DATADOC", "Data"),
                        coloana("TIPDECODAT", "Tip"),
                        coloana("OPERAT", "Operat", verde),
                        coloana("PRELUAT", "Preluat", verde),
                        coloana("DenObiect", "Articol"),
                        coloana("UTILKG", "Cant. utila"),
                        coloana("BRUTKG", "Cant. bruta"),
                        coloana("NETKG", "Cant. neta"),
                        coloana("TARA", "Tara"),
                        coloana("DELEGAT", "Delegat"),
                        coloana("NRTRANSP", "Mijloc transport"),
                        coloana("ZI", "Zi"),
                        coloana("NRAVIZ", "Document insotire"),
                        coloana("RETUR", "Retur", verde),
                        coloana("OBSERVATII", "Obs.")};
    // The text depends on the current subunit and working month, so it is built again when the
    // view asks for it. The direct call that follows gives the view a text from the start.
    DBVBCAR->OnCustomizeSqlText = [this](TObject *) { TextDBVBCAR(); };
    TextDBVBCAR();

    V_LISTA_BCAR = new TQlvDBDataViewInfo(this);
    V_LISTA_BCAR->SetName("V_LISTA_BCAR");
    V_LISTA_BCAR->Package = "PKG_BCAR";
    V_LISTA_BCAR->PermissionName = "BCAR";
    V_LISTA_BCAR->SetEditMode({eoView, eoEdit});
    V_LISTA_BCAR->Columns = {coloana("CODBCAR", "CODBCAR")};
    V_LISTA_BCAR->SQL()->SetText("select * from <owner>.v_lista_bcar");
    V_LISTA_BCAR->SetTable(BCARTable);

    // The book works with field positions, and these are known only once the table is open. That
    // is why it is made at opening and not in the constructor; the next opening picks up positions
    // that have moved.
    BCARTable->AfterOpen = [this](TDataSet *d)
    {
        ResetDocStatus();
        CarnetBCAR = std::make_unique<TCarnetDoc>(TipDocBCAR, BCARTable, d->FieldByName("CarnetDoc")->Index(),
                                                  d->FieldByName("NrDoc")->Index(),
                                                  d->FieldByName("PrefixDoc")->Index(), -1, false, true, false);
    };
    BCARTable->AfterClose = [this](TDataSet *)
    {
        CarnetBCAR.reset();
        DocStatus.reset();
    };

    // Loading code 0 gives ContractXX its columns and leaves it open before a ticket has been
    // read. The form keeps a plain pointer to this table, so the object must live as long as the
    // module and be refilled, not replaced.
    ContractXX = std::make_unique<TMemTable>(nullptr);
    IncarcaContractXX(0);
    // the weighings the user still held from an earlier ticket are free again
    ExecStoredProc("PKG_CANTAR.UNLOCK_ALL_USER_RECORDS", dynamic_cast<TQlvSQLConnection *>(UseSQLConnection));
}

TDBBCAR::~TDBBCAR()
{
    // Both objects were given BCARTable, so they go first, while the table still exists.
    CarnetBCAR.reset();
    DocStatus.reset();
}

void TDBBCAR::ResetDocStatus()
{
    // The assignment frees the earlier object, so no pointer to it may be kept across this call.
    DocStatus = std::make_unique<TQlvDocStatus>();
    DocStatus->InitDoc(TipDocBCAR, BCARTable, nullptr);
}

void TDBBCAR::TextDBVBCAR()
{
    const String CR = "\n";
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    const int64_t sub = g_Subunitate(NVLConnection(c));
    // Both branches open with "where", because the month filter and the key condition are appended
    // later as further AND terms. A subunit code below 2 names no single subunit, and the codes
    // listed in TMP_SUBUNITDEDICATE decide; code 5 gives "where b.CodSubunitate = 5".
    const String filtruSub =
        sub < 2 ? String(" where b.CodSubunitate in (select TMP.CodSubunit from <OWNER>.TMP_SUBUNITDEDICATE TMP)")
                : " where b.CodSubunitate = " + IntToStr(sub);
    String filtruLuna;
    if (KConst && KConst->GetConstObj("BCARpeLuna", true)->AsInteger() == 1)
    {
        // For working month 3 of 2024 the list is narrowed to tickets whose DATADOC has year 2024
        // and month 3. With the constant at another value filtruLuna stays empty and adds nothing
        // to the text.
        const TAnLuna al = fg_AnLuna_Lucru(c);
        filtruLuna = " AND EXTRACT(YEAR FROM B.DATADOC) = " + IntToStr(int64_t(al.An)) +
                     " AND EXTRACT(MONTH FROM B.DATADOC) = " + IntToStr(int64_t(al.Luna)) + CR;
    }
    // The position is the TIPBCAR value: type 2 reads "catre client". The loop below covers 0 to 5
    // and type 6 is written after it, so a label added here also needs the loop's bound raised.
    static const char *const tipuri[] = {"de la furnizor",   "din productie",    "catre client",
                                         "DE LA SUBUNITATI", "CATRE SUBUNITATI", "CONSUM INTERN"};
    DBVBCAR->AreColoaneSuplimentare = true;
    String t;
    auto linie = [&t, &CR](const String &L) { t += L + CR; };
    linie("SELECT * FROM (SELECT ");
    linie("  B.*, ");
    // CODPARTENER refers to a different table by ticket type: NPART, NGEST or NSUBUNIT. All three
    // are joined on the same number, so the type has to pick the name; otherwise a code of NGEST
    // could show the partner that happens to have that number.
    linie("  CASE ");
    linie("    WHEN B.TIPBCAR IN (0, 2) THEN P.DEN_PART ");
    linie("    WHEN B.TIPBCAR IN (1, 5,6) THEN G.DEN_GEST ");
    linie("    WHEN B.TIPBCAR IN (3, 4) THEN SB.DEN_SUBUNIT ");
    linie("  END AS PARTENER, ");
    linie("  S.SERIE, ");
    linie("  CASE ");
    for (int i = 0; i < 6; ++i)
        linie("    WHEN B.TIPBCAR = " + IntToStr(int64_t(i)) + " THEN '" + tipuri[i] + "' ");
    linie("    WHEN B.TIPBCAR = 6 THEN 'Transfer' ");
    linie(String("  END") + (Quelvar_POSTGRES ? "::varchar" : ""));
    linie("  AS TIPDECODAT, ");
    // There is no stored flag for a taken ticket in this list: a CODDOC1 above 0 means a document
    // row points to it, while null and 0 both give 0.
    linie("  CASE ");
    linie("    WHEN COALESCE(B.CODDOC1, 0) > 0 THEN 1 ");
    linie("    ELSE 0 ");
    linie("  END AS PRELUAT, ");
    linie("  TR.DELEGAT, ");
    linie("  EXTRACT(DAY FROM B.DATADOC) AS ZI, ");
    // the numbers are of different types in the four tables
    const String vc = SQL_Cast_AsVarchar();
    // The first number that is not null wins: the outgoing document, then the incoming one, then
    // the two numbers kept on the ticket itself.
    linie("  COALESCE(IES.NRDOC" + vc + ", INTR.NRDOC" + vc + ", B.NRAVIZOUT" + vc + ", B.NRAVIZIN" + vc +
          ") AS NRAVIZ, ");
    linie("  O.DENUMIRE AS DENOBIECT " + DBVBCAR->SuplimCols);
    linie(" FROM ");
    linie("  <OWNER>.BCAR B ");
    linie("  LEFT JOIN <OWNER>.NPART P ON P.CODPART = B.CODPARTENER ");
    linie("  LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = B.CODPARTENER ");
    linie("  LEFT JOIN <OWNER>.NSUBUNIT SB ON SB.CODSUBUNIT = B.CODPARTENER ");
    linie("  LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = B.CODOBIECT ");
    linie("  LEFT OUTER JOIN <OWNER>.NSERII S ON S.CODSERIE = B.CODSERIE ");
    // CODDOC1 alone does not tell whether it belongs to INTRARI1 or IESIRI1, so both are joined by
    // it. The TIPDOC test in the second join of each pair lets only the matching header through;
    // without it an equal code in the other table would supply a wrong NRAVIZ.
    linie("  LEFT OUTER JOIN <OWNER>.INTRARI1 INTR1 ON INTR1.CODINTR1 = B.CODDOC1 ");
    linie("  LEFT OUTER JOIN <OWNER>.INTRARI INTR ON INTR.CODINTR = INTR1.CODINTR AND B.TIPDOC = INTR.TIPDOC ");
    linie("  LEFT OUTER JOIN <OWNER>.IESIRI1 IES1 ON IES1.CODIES1 = B.CODDOC1 ");
    linie("  LEFT OUTER JOIN <OWNER>.IESIRI IES ON IES.CODIES = IES1.CODIES AND B.TIPDOC = IES.TIPDOC ");
    linie("  LEFT OUTER JOIN <OWNER>.NPARTTR TR ON TR.CODPARTTR = B.CODDELEGAT " + DBVBCAR->SuplimJoins);
    linie("  ");
    t += filtruSub + filtruLuna;
    // The two texts differ only in their ending. The key condition goes inside the subquery, where
    // the WHERE is still open. The list text closes the subquery first, so that its filter can
    // name computed columns such as PARTENER or TIPDECODAT.
    DBVBCAR->SQLFilteredByPK()->SetText(t + CR + " and b.CodBCAR = <pk_code>) B_PG");
    DBVBCAR->SQL()->SetText(t + CR + ") a_PG <where_filter>");
}

void TDBBCAR::SetNrDocInitial(int64_t NrDoc, int64_t CarnetDoc)
{
    qlvtools::CallProc("PKG_BCAR.SETNRDOC_I", {NrDoc, CarnetDoc}, dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
}

namespace
{
// Without loaded constants the answer is 0, which matches none of the values 1, 2 and 3 that the
// callers look for, so the optional checks stay off.
int64_t ConstantaBCAR(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

void EroareBCAR(const String &Text)
{
    MultiLangMsgDlg(Text, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
}

// The answer of one of the ticket's state functions (blocked, taken), 0 when the server answers nothing
int64_t StareBCAR(const String &Functia, int64_t CodBCAR)
{
    return qlvtools::AsInt0(qlvtools::CallFunc(Functia, {CodBCAR}));
}
} // namespace

void TDBBCAR::BCARTableNewRecord(TDataSet *d)
{
    d->FieldByName("Retur")->SetAsInteger(0);
    d->FieldByName("CodSubunitate")->SetAsLargeInt(g_SubunitateDoc);
    // with "DocNeopBCAR" a ticket starts unposted
    d->FieldByName("Operat")->SetAsInteger(ConstantaBCAR("DocNeopBCAR") == 1 ? 0 : 1);
    d->FieldByName("TipBCAR")->SetAsInteger(0);
    // The book is missing while the ticket table is closed. When it is there, the order counts:
    // the subunit is set before a book is chosen, and the book before a number is taken from it.
    if (CarnetBCAR)
    {
        CarnetBCAR->SubunitateDocument = int32_t(g_SubunitateDoc);
        CarnetBCAR->SetCarnetDoc();
        CarnetBCAR->SetNrDoc();
    }
}

void TDBBCAR::BCARTableBeforeNetAppend()
{
    // The flag works once. It is cleared before the question, so after a "No" this append stops
    // but the next one goes through without asking. The question comes up only if the current
    // ticket has a row in BCAREXT.
    if (AtentieExtBCAR)
    {
        AtentieExtBCAR = false;
        const int64_t curent = BCARTable->Active() ? BCARTable->FieldByName("CodBCAR")->AsLargeInt() : 0;
        auto q = qlvtools::OpenSql("SELECT * FROM <OWNER>.BCAREXT WHERE CODBCAR = " + IntToStr(curent),
                                   dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
        if (!q->IsEmpty() && MultiLangMsgDlg("Ai completat datele pe 'Informatii suplimentare BCA'?", "Atentie",
                                             mtWarning, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
            Abort();
    }
    // Zeros tell the server that no earlier number and book belong to this ticket. This comes
    // after the question, so an append the user gives up leaves the server's values alone.
    SetNrDocInitial(0, 0);
}

void TDBBCAR::BCARTableAfterNetAppend()
{
    const String azi = FormatDateTime("dd.mm.yyyy", Date());
    for (const char *c : {"DataDoc", "DataAvizIn"})
        BCARTable->FieldByName(c)->SetAsString(azi);
}

void TDBBCAR::BCARTableBeforeNetEdit()
{
    const int64_t bon = BCARTable->FieldByName("CodBCAR")->AsLargeInt();
    int64_t blocat = 0, preluat = 0;
    try
    {
        SetNrDocInitial(BCARTable->FieldByName("NrDoc")->AsLargeInt(),
                        BCARTable->FieldByName("CarnetDoc")->AsLargeInt());
        blocat = StareBCAR("PKG_BCAR.BCAR_BLOCAT", bon);
        // A blocked ticket is refused whatever else is true of it, so the second call is spared
        // and preluat stays 0.
        preluat = blocat > 0 ? 0 : StareBCAR("PKG_BCAR.BCAR_PRELUAT", bon);
    }
    catch (const Exception &)
    {
        // the edit does not begin
        qlvdata::TraceIgnoredError("BCAR before edit");
        Abort();
    }
    if (blocat > 0)
    {
        EroareBCAR("Documentul este momentan blocat de alt utilizator si nu poate fi editat!");
        Abort();
    }
    // Set anew at each edit that gets this far, so the value left by the previous ticket does not
    // carry over to this one.
    Preluat = preluat > 0;
    // a taken ticket is edited still: its window keeps what a document took
    if (Preluat)
        EroareBCAR("Documentul a fost preluat si nu mai poate fi editat!");
}

void TDBBCAR::BCARTableBeforeNetCancel()
{
    if (CarnetBCAR)
        CarnetBCAR->OnCancelDocument();
}

void TDBBCAR::BCARTableBeforeNetDelete()
{
    const int64_t bon = BCARTable->FieldByName("CodBCAR")->AsLargeInt();
    int64_t blocat = 0, preluat = 0;
    // A ticket whose state cannot be read is not deleted. The answers are examined after the try
    // block, so that the refusals below are not caught here and traced as failed calls.
    try
    {
        blocat = StareBCAR("PKG_BCAR.BCAR_BLOCAT", bon);
        preluat = blocat > 0 ? 0 : StareBCAR("PKG_BCAR.BCAR_PRELUAT", bon);
    }
    catch (const Exception &)
    {
        qlvdata::TraceIgnoredError("BCAR before delete");
        Abort();
    }
    if (blocat > 0)
    {
        EroareBCAR("Documentul este momentan blocat de alt utilizator si nu poate fi sters!");
        Abort();
    }
    // Unlike an edit, which goes on after the message, the deletion of a taken ticket stops here.
    if (preluat > 0)
    {
        EroareBCAR("Documentul a fost preluat si nu mai poate fi sters!");
        Abort();
    }
}

TQlvDBModule *TDBBCAR::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBBCAR(AOwner, UseSQLConnection);
}

void TDBBCAR::IncarcaContractXX(int64_t CodContract1)
{
    // The query runs before the table is closed: if it fails, the rows already loaded stay in
    // place. The same ContractXX object is refilled, which keeps the form's pointer to it valid.
    auto q = qlvtools::OpenSql("SELECT CODCONTRACTXX, CODCONTRACT1, PARAMETRU, VALSTART, VALSTOP, ABATERE, STARTPROC, "
                               "STARTCORECTIE, PROC, CORECTIE, GENERARE FROM <OWNER>.CONTRACTXX WHERE CODCONTRACT1 = " +
                                   IntToStr(CodContract1) + " ORDER BY PARAMETRU",
                               dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    ContractXX->Close();
    ContractXX->CopyDataSet(*q, true);
    if (!ContractXX->Active())
        ContractXX->Open();
}

void TDBBCAR::SetZecimale(TDataSet *DataSet)
{
    if (!DataSet || !DataSet->Active())
        return;
    // Goes from the ticket's object to its article, from the article to its unit and from the unit
    // to the decimals. A missing link at any step leaves 0. With 3 decimals the mask becomes
    // "#,##0.000", with 0 it is "#,##0" without a point.
    int64_t zecimale = 0;
    if (TField *o = DataSet->FindField("CodObiect"); o && o->AsLargeInt() > 0)
    {
        // the mass decimals of the article's unit
        const int64_t art = GetArtOfObject(o->AsLargeInt());
        const int64_t um = art > 0 ? GetValInt(art, "CODARTICOL", "CODUM", "NART") : 0;
        zecimale = um > 0 ? GetValInt(um, "CODUM", "ZECIMALE", "NUM") : 0;
    }
    const String masa = "#,##0" + (zecimale > 0 ? "." + StringOfChar('0', int(zecimale)) : String());
    // Looked up with FindField, so a dataset that lacks some of these columns can be passed as
    // well.
    for (const char *c : {"BrutKg", "NetKg", "Tara", "UtilKg", "UtilStasKg", "NetKgClient", "UtilKgClient"})
        if (TField *f = DataSet->FindField(c))
            f->SetDisplayFormat(masa);
    for (const char *c : {"PretAchiz", "PretConfirmat"})
        if (TField *f = DataSet->FindField(c))
            f->SetDisplayFormat("#,##0.00000");
    if (TField *f = DataSet->FindField("PretUscare"))
        f->SetDisplayFormat("#,##0.00");
}

void TDBBCAR::UpdateContractXX()
{
    IncarcaContractXX(BCARTable->FieldByName("CodContract1")->AsLargeInt());
}

// Returns the form's own table with its cursor left on the row labelled "ANALIZA", not a copy. The
// caller's field reads hold only until something moves that cursor. Null means no form, a closed
// table or no such row, and both checks then let the ticket pass.
TDataSet *TDBBCAR::RandAnaliza()
{
    TDataSet *t = EditForm ? EditForm->setIndici.get() : nullptr;
    if (!t || !t->Active())
        return nullptr;
    for (t->First(); !t->Eof(); t->Next())
        if (t->FieldByName("TipI")->AsString() == "ANALIZA")
            return t;
    return nullptr;
}

void TDBBCAR::BCARTableValidatePost(TObject *, bool &CanPost)
{
    TDataSet *d = BCARTable;
    auto i = [d](const char *c) { return d->FieldByName(c)->AsLargeInt(); };
    // Codes below 2 are replaced even on an unposted ticket, because this runs before the early
    // return.
    if (i("CodSubunitate") < 2)
        d->FieldByName("CodSubunitate")->SetAsInteger(2);
    // an unposted ticket and a transfer are saved as they are
    if (i("Operat") != 1 || i("TipBCAR") == 6)
        return;
    // A posted ticket needs a counterpart and both weights above zero. This refusal has no message
    // in this method.
    if (i("CodPartener") <= 0 || d->FieldByName("BrutKg")->AsFloat() <= 0 || d->FieldByName("NetKg")->AsFloat() <= 0)
    {
        CanPost = false;
        Abort();
    }
    const TAnLuna al = fg_AnLuna_Lucru(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    // The month is tested as a half-open interval, so a time of day on the last day still belongs
    // to it. For month 12 of 2024 the range runs from 1 December 2024 up to, but not including, 1
    // January 2025.
    const double data = d->FieldByName("DataDoc")->AsDateTime().Value();
    const double prima = EncodeDate(al.An, al.Luna, 1).Value(),
                 urmatoarea = IncMonth(EncodeDate(al.An, al.Luna, 1), 1).Value();
    if (data < prima || data >= urmatoarea)
    {
        // 2 refuses the post, 3 only warns, and other values accept a date outside the working
        // month without a word.
        const int64_t blocare = ConstantaBCAR("BCARBlocareData");
        if (blocare == 2)
        {
            EroareBCAR("Data documentului nu este in luna de lucru");
            Abort();
        }
        if (blocare == 3)
            MultiLangMsgDlg("Data documentului nu este in luna de lucru", "Atentie", mtWarning, taCenter, {mbOK}, mbOK,
                            0);
    }
    const int64_t tip = i("TipBCAR");
    if (tip == 0 || tip == 2)
    {
        // Only types 0 and 2 are checked, each by its own constant. 2 warns and goes on, 3 gives
        // the same warning and then refuses.
        const int64_t contract = ConstantaBCAR(tip == 0 ? "BCARContractIntr" : "BCARContractIes");
        if ((contract == 2 || contract == 3) && i("CodContract1") == 0)
        {
            MultiLangMsgDlg("Nu ai asignat contractul", "Atentie", mtWarning, taCenter, {mbOK}, mbOK, 0);
            if (contract == 3)
                Abort();
        }
    }
    // The formula check runs first; if it refuses, the user is not asked about the limits.
    if (!CheckDateFormula() || !CheckLimite())
        Abort();
}

bool TDBBCAR::CheckDateFormula()
{
    // 1 warns and lets the post go on, 3 refuses it, and other values switch the check off.
    const int64_t valid = ConstantaBCAR("ValidIndicSalvBCAR");
    if (valid != 1 && valid != 3)
        return true;
    if (BCARTable->FieldByName("CodDoc1")->AsLargeInt() > 0)
        return true;
    TDataSet *a = RandAnaliza();
    if (!a)
        return true;
    const String formula = KConst ? KConst->GetConstObj("CantUtila", true)->AsString() : String();
    struct TTermen
    {
        const char *Termen, *Camp;
    };
    bool complet = true;
    // Only terms that the useful-quantity formula really contains are required. If the formula
    // mentions ScazUmiditate and IUmiditate is 0, the analysis counts as incomplete; a zero
    // IStraine does not matter while ScazStraine is absent. The first gap ends the search.
    for (const TTermen &t : {TTermen{"ScazUmiditate", "IUmiditate"}, TTermen{"ScazStraine", "IStraine"},
                             TTermen{"ScazHectolitric", "IHectolitrica"}, TTermen{"ScazSparturi", "ISparturi"}})
        if (Pos(t.Termen, formula) > 0 && a->FieldByName(t.Camp)->AsFloat() == 0)
        {
            complet = false;
            break;
        }
    if (complet)
        return true;
    if (valid == 1)
    {
        MultiLangMsgDlg("Valori necompletate la analiza", "Atentie", mtWarning, taCenter, {mbOK}, mbOK, 0);
        return true;
    }
    EroareBCAR("Valori necompletate la analiza");
    return false;
}

bool TDBBCAR::CheckLimite()
{
    TDataSet *a = RandAnaliza();
    if (!a || !KConst)
        return true;
    const TAnLuna al = fg_AnLuna_Lucru(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    // The limits are those valid for the article in the working month, not in the month of the
    // ticket's date. Without such a record there is nothing to compare and the ticket passes.
    if (!KConst->SetRecordNartObj1(BCARTable->FieldByName("CodObiect")->AsLargeInt(), al.An, al.Luna))
        return true;
    TDataSet *art = KConst->GetNArtObj1();
    struct TLimita
    {
        const char *Nume, *Camp, *Cuvant;
    };
    static const TLimita limite[] = {
        {"UMIDITATE", "IUmiditate", "Umiditate"},       {"CORPURI_STRAINE", "IStraine", "Corpuri straine"},
        {"INCOLTIT", "IIncoltit", "Incoltire"},         {"HECTOLITRICA", "IHectolitrica", "Hectolitrica"},
        {"GLUTEN", "IGluten", "Gluten"},                {"FUZARITATE", "IFuzaritate", "Fuzaritate"},
        {"CADERE", "ICadere", "Cadere"},                {"DEFORMARE", "IDeformare", "Deformare"},
        {"STICLOZITATE", "ISticlozitate", "Sticlozitate"}, {"SPARTURI", "ISparturi", "Sparturi"},
        {"PROTEINA", "IProteina", "Proteina"},          {"AFLATOXINA", "IAflatoxina", "Aflatoxina"},
        {"ATAC_PLOSNITA", "IAtac_plosnita", "Atac plosnita"}, {"CONTINUT_ULEI", "IContinut_ulei", "Continut ulei"},
        {"ACIDITATE", "IAciditate", "Aciditate"},       {"SISTAVE", "ISistave", "Sistave"},
        {"REFRACTIE", "IRefractie", "Refractie"},       {"INDICE_W", "IIndiceW", "Indice W"},
        {"TOXINA_DON", "IToxinaDON", "Toxina DON"},     {"BOABE_TOXICE", "IBoabeToxice", "Boabe toxice"}};
    // A column the article record lacks reads as 0, and 0 means that no limit is set.
    auto limita = [art](const String &Nume)
    {
        TField *f = art->FindField(Nume);
        return f ? f->AsFloat() : 0.0;
    };
    auto continui = [](const String &Text)
    {
        return MultiLangMsgDlg(Text, "Atentie", mtWarning, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
    };
    for (const TLimita &l : limite)
    {
        // compared as decimals, as the analysis keeps them
        const TBcd valoare = DoubleToBcd(a->FieldByName(l.Camp)->AsFloat());
        // The column names are composed: UMIDITATE gives MAX_UMIDITATE and MIN_UMIDITATE. A value
        // equal to a limit passes: with a maximum of 14, 14 is accepted and 14.5 asks. An index
        // left at 0 asks too when its minimum is above 0. The user may accept each breach, and the
        // first "No" ends the loop and refuses the post.
        const double max = limita("MAX_" + String(l.Nume)), min = limita("MIN_" + String(l.Nume));
        if (max != 0 && valoare > DoubleToBcd(max) &&
            !continui(String(l.Cuvant) + " cu nivel maxim. Continui ?"))
            return false;
        if (min != 0 && valoare < DoubleToBcd(min) &&
            !continui(String(l.Cuvant) + " cu nivel minim. Continui ?"))
            return false;
    }
    return true;
}
