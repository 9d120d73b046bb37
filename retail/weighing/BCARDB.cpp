#include "retail/weighing/BCARDB.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"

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
