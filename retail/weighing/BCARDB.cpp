#include "retail/weighing/BCARDB.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvMultiLangDlg.h"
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
        if (d->FieldCount() > 0 && BCARTable->Active())
            d->FieldByName("CodBCAR")->SetAsLargeInt(BCARTable->FieldByName("CodBCAR")->AsLargeInt());
    };
    BCARTable->OnNewRecord = [this](TDataSet *d) { BCARTableNewRecord(d); };
    BCARTable->BeforeNetAppend = [this](TObject *) { BCARTableBeforeNetAppend(); };
    BCARTable->AfterNetAppend = [this](TObject *) { BCARTableAfterNetAppend(); };
    BCARTable->BeforeNetEdit = [this](TObject *) { BCARTableBeforeNetEdit(); };
    BCARTable->BeforeNetCancel = [this](TObject *) { BCARTableBeforeNetCancel(); };
    BCARTable->BeforeNetDelete = [this](TObject *) { BCARTableBeforeNetDelete(); };

    ViewBCAR = new TQlvDBDataViewInfo(this);
    ViewBCAR->SetName("ViewBCAR");
    ViewBCAR->SetCaption("Bonuri de cantarire si analiza");
    ViewBCAR->Package = "PKG_BCAR";
    ViewBCAR->PermissionName = "BCAR";
    ViewBCAR->ViewMode = vmQuery;
    ViewBCAR->SQL()->SetText("SELECT B.CODBCAR, B.PREFIXDOC, B.NRDOC, B.DATADOC, B.TIPBCAR, B.CODPARTENER, B.BRUTKG, "
                             "B.TARA, B.NETKG FROM <OWNER>.BCAR B ORDER BY B.DATADOC DESC, B.CODBCAR DESC");
    ViewBCAR->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewBCAR->SetTable(BCARTable);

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

    ContractXX = std::make_unique<TMemTable>(nullptr);
    IncarcaContractXX(0);
    // the weighings the user still held from an earlier ticket are free again
    ExecStoredProc("PKG_CANTAR.UNLOCK_ALL_USER_RECORDS", dynamic_cast<TQlvSQLConnection *>(UseSQLConnection));
}

TDBBCAR::~TDBBCAR()
{
    CarnetBCAR.reset();
    DocStatus.reset();
}

void TDBBCAR::ResetDocStatus()
{
    DocStatus = std::make_unique<TQlvDocStatus>();
    DocStatus->InitDoc(TipDocBCAR, BCARTable, nullptr);
}

void TDBBCAR::SetNrDocInitial(int64_t NrDoc, int64_t CarnetDoc)
{
    qlvtools::CallProc("PKG_BCAR.SETNRDOC_I", {NrDoc, CarnetDoc}, dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
}

namespace
{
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
    if (CarnetBCAR)
    {
        CarnetBCAR->SubunitateDocument = int32_t(g_SubunitateDoc);
        CarnetBCAR->SetCarnetDoc();
        CarnetBCAR->SetNrDoc();
    }
}

void TDBBCAR::BCARTableBeforeNetAppend()
{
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
    int64_t zecimale = 0;
    if (TField *o = DataSet->FindField("CodObiect"); o && o->AsLargeInt() > 0)
    {
        // the mass decimals of the article's unit
        const int64_t art = GetArtOfObject(o->AsLargeInt());
        const int64_t um = art > 0 ? GetValInt(art, "CODARTICOL", "CODUM", "NART") : 0;
        zecimale = um > 0 ? GetValInt(um, "CODUM", "ZECIMALE", "NUM") : 0;
    }
    const String masa = "#,##0" + (zecimale > 0 ? "." + StringOfChar('0', int(zecimale)) : String());
    for (const char *c : {"BrutKg", "NetKg", "Tara", "UtilKg", "UtilStasKg", "NetKgClient", "UtilKgClient"})
        if (TField *f = DataSet->FindField(c))
            f->SetDisplayFormat(masa);
    for (const char *c : {"PretAchiz", "PretConfirmat"})
        if (TField *f = DataSet->FindField(c))
            f->SetDisplayFormat("#,##0.00000");
    if (TField *f = DataSet->FindField("PretUscare"))
        f->SetDisplayFormat("#,##0.00");
}
