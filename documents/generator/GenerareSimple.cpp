// The generators of offers, production reports and contracts.
#include "documents/generator/DocGenerator.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"


// ---- offers ----

TGenerareOferte::TGenerareOferte(bool ForceCommit, TQlvSQLConnection *aConnection)
    : FConnection(NVLConnection(aConnection)), FTabele(FConnection)
{
    Clear_Table_And_NoCommit("TMP_OFERTA", FConnection);
    Clear_Table_And_NoCommit("TMP_OFERTA1", FConnection);
    if (ForceCommit)
        FConnection->ExecuteDirect("COMMIT");
    TmpOferta = FTabele.Deschide("TMP_OFERTA");
    TmpOferta1 = FTabele.Deschide("TMP_OFERTA1");
}

TGenerareOferte::~TGenerareOferte() = default;

void TGenerareOferte::EmptyDataSets() { FTabele.GolesteLocal(); }

bool TGenerareOferte::DoPostRecord()
{
    if (docgen::PostSauEroare(
            [this]
            {
                FTabele.Aplica({TmpOferta, TmpOferta1});
                RecID = docgen::PostRecords(FConnection, "PKG_OFERTA", TipOp_Import(), 0);
            },
            EroareOracle))
        return true;
    RecID = 0;
    return false;
}

void TGenerareOferte::DeleteRecord(int64_t aRecID) { docgen::DeleteRecordsTacit(FConnection, "PKG_OFERTA", aRecID); }

// ---- production reports ----

TGenerareRaportP::TGenerareRaportP(int64_t aCodDoc)
    : FConnection(NVLConnection(nullptr)), FTabele(FConnection)
{
    for (const char *t : {"TMP_RAPORTP", "TMP_RAPORTP0", "TMP_RAPORTP1", "TMP_RAPORTP2", "TMP_RAPORTP3",
                          "TMP_MANPRODLINK"})
        Clear_Table_And_Commit(t, FConnection);
    RecID = aCodDoc;
    if (aCodDoc > 0)
        docgen::BlocheazaSiIncarca(FConnection, "PKG_RAPORTP", aCodDoc);
    TmpRaportP = FTabele.Deschide("TMP_RAPORTP");
    TmpRaportP0 = FTabele.Deschide("TMP_RAPORTP0");
    TmpRaportP1 = FTabele.Deschide("TMP_RAPORTP1");
    TmpRaportP2 = FTabele.Deschide("TMP_RAPORTP2");
    TmpRaportP3 = FTabele.Deschide("TMP_RAPORTP3");
    TmpManProdLink = FTabele.Deschide("TMP_MANPRODLINK");
}

TGenerareRaportP::~TGenerareRaportP() = default;

void TGenerareRaportP::EmptyDataSets() { FTabele.GolesteLocal(); }

bool TGenerareRaportP::DoPostRecord(int32_t)
{
    FTabele.Aplica({TmpRaportP, TmpRaportP0, TmpRaportP1, TmpRaportP2, TmpRaportP3, TmpManProdLink});
    RecID = docgen::PostRecords(FConnection, "PKG_RAPORTP", TipOp_Import(), 0);
    return true;
}

void TGenerareRaportP::DeleteRecord(int64_t aRecID) { docgen::DeleteRecordsTacit(FConnection, "PKG_RAPORTP", aRecID); }

// ---- contracts ----

TGenerareContracte::TGenerareContracte(int64_t aCodDoc, TQlvSQLConnection *aConnection)
    : FConnection(NVLConnection(aConnection)), FTabele(FConnection)
{
    for (const char *t : {"TMP_JURNAL", "TMP_JURNAL1", "TMP_RULAJ", "TMP_CONTRACT", "TMP_CONTRACT0", "TMP_CONTRACT1",
                          "TMP_CONTRACT2", "TMP_CONTRACTT", "TMP_CONTRACTV", "TMP_CONTRACTC", "TMP_CONTRACTL",
                          "TMP_CONTRACTSEDII"})
        Clear_Table_And_Commit(t, FConnection);
    RecID = aCodDoc;
    if (aCodDoc > 0)
        docgen::BlocheazaSiIncarca(FConnection, "PKG_CONTRACT", aCodDoc);
    TmpContract = FTabele.Deschide("TMP_CONTRACT");
    if (Quelvar_POSTGRES)
        TmpContract->UpdateOptions().KeyFields = "codcontract";
    TmpContract1 = FTabele.Deschide("TMP_CONTRACT1");
    TmpContract2 = FTabele.Deschide("TMP_CONTRACT2");
    TmpContract0 = FTabele.Deschide("TMP_CONTRACT0");
    TmpContractT = FTabele.Deschide("TMP_CONTRACTT");
    TmpContractL = FTabele.Deschide("TMP_CONTRACTL");
    TmpContractV = FTabele.Deschide("TMP_CONTRACTV");
    TmpContractC = FTabele.Deschide("TMP_CONTRACTC");
    TmpContractSedii = FTabele.Deschide("TMP_CONTRACTSEDII");
}

TGenerareContracte::~TGenerareContracte() = default;

void TGenerareContracte::EmptyDataSets() { FTabele.GolesteLocal(); }

bool TGenerareContracte::DoPostRecord()
{
    if (TmpContract->State() == dsEdit || TmpContract->State() == dsInsert)
        TmpContract->Post();
    const int64_t id = TmpContract->IsEmpty() ? 0 : TmpContract->Fields(0)->AsLargeInt();
    FTabele.Aplica({TmpContract, TmpContract0, TmpContract1, TmpContract2, TmpContractT, TmpContractL, TmpContractV,
                    TmpContractC, TmpContractSedii});
    RecID = docgen::PostRecords(FConnection, "PKG_CONTRACT", RecID < 1 ? TipOp_Import() : 0, id);
    return true;
}

void TGenerareContracte::DeleteRecord(int64_t aRecID) { docgen::DeleteRecordsTacit(FConnection, "PKG_CONTRACT", aRecID); }
