// The generators of parcels, recipes, opportunities, promotions, targets, compensations, fixed-asset documents,
// accounting notes and retail invoices.
#include "documents/generator/DocGenerator.h"
#include "documents/posting/CBase.h"
#include "documents/posting/RefacJurnCursors.h"

#include "accounting/notes/CNCBase.h"
#include "accounting/treasury/CCmpBase.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// Empties the server tables without commit, then commits when asked: what the caller's transaction holds stays
// its own otherwise.
void GolesteFaraCommit(TQlvSQLConnection *c, std::initializer_list<const char *> Tabele, bool ForceCommit)
{
    // The list order is the clearing order, and a throw part way leaves the remaining tables
    // untouched and the COMMIT below unreached.
    for (const char *t : Tabele)
        Clear_Table_And_NoCommit(t, c);
    // One COMMIT after the loop covers the whole list. It also ends whatever the caller had
    // pending on this connection, so pass false when the generator works inside a larger
    // transaction.
    if (ForceCommit)
        c->ExecuteDirect("COMMIT");
}
} // namespace

// ---- parcels ----

TGenerarePachet::TGenerarePachet() : FConnection(NVLConnection(nullptr)), FTabele(FConnection)
{
    // No dataset is opened here over these three tables, so they are cleared by name on the server
    // before the parcel is written. Each clear commits, so building this generator ends a
    // transaction already open on the connection.
    for (const char *t : {"TMP_STINGERE", "TMP_STINGERE_INITIAL", "TMP_STINGERE_ASOCIAT"})
        Clear_Table_And_Commit(t, FConnection);
    TmpPachete = FTabele.Deschide("TMP_PACHETE", true);
    TmpPachete1 = FTabele.Deschide("TMP_PACHETE1", true);
    TmpPacheteObj = FTabele.Deschide("TMP_PACHETEOBJ", true);
    TmpPacheteObjL = FTabele.Deschide("TMP_PACHETEOBJL", true);
}

TGenerarePachet::~TGenerarePachet() = default;

void TGenerarePachet::EmptyDataSets() { FTabele.GolesteLocal(); }

// The result of the post comes back as a bool, and the new code is left in RecID. EroareOracle is
// handed to the helper together with the work, so both steps of the lambda share one error path.
bool TGenerarePachet::DoPostRecord()
{
    return docgen::PostSauEroare(
        [this]
        {
            // The package call below carries no rows of its own, so the local rows must reach the
            // TMP_ tables first. A dataset added to the constructor has to be added here too, or
            // its rows stay local.
            FTabele.Aplica({TmpPachete, TmpPachete1, TmpPacheteObj, TmpPacheteObjL});
            RecID = docgen::PostRecords(FConnection, "PKG_PACHETE", TipOp_Import(), 0);
        },
        EroareOracle);
}

// ---- recipes ----

TGenerareReteta::TGenerareReteta(int64_t aRecID, bool CuCommit, TQlvSQLConnection *aConnection)
    : FConnection(NVLConnection(aConnection)), FTabele(FConnection)
{
    // The same eight names are opened at the end of the constructor and applied in DoPostRecord. A
    // new detail table has to enter all three places; left out here, it could bring rows of an
    // earlier recipe into the next one.
    static const char *const tabele[] = {"TMP_PRODCOMP", "TMP_PRODGEST", "TMP_PRODMAT", "TMP_PRODREZ",
                                         "TMP_PRODMAN",  "TMP_PRODSDV",  "TMP_PRODNORME", "TMP_NORMEMAT"};
    for (const char *t : tabele)
    {
        // With CuCommit false the clears stay in the caller's transaction, so a rollback there
        // brings the old rows back.
        if (CuCommit)
            Clear_Table_And_Commit(t, FConnection);
        else
            Clear_Table_And_NoCommit(t, FConnection);
    }
    // Code 0 means a new recipe, so nothing is loaded and the tables just cleared stay empty.
    if (aRecID != 0)
    {
        try
        {
            // Set before the load, so that the package follows the caller's choice on committing
            // while SP_GOTORECORD fills the tables.
            SetDoCommit(CuCommit);
            qlvtools::CallProc("PKG_PRODCOMP.SP_GOTORECORD", {aRecID}, FConnection);
        }
        catch (const Exception &)
        {
            // a recipe that cannot be loaded leaves the tables empty: the caller makes a new one
            qlvdata::TraceIgnoredError("PKG_PRODCOMP.SP_GOTORECORD " + IntToStr(aRecID));
        }
        // Reached after a failed load as well, because the catch above does not rethrow. Without
        // it the package would keep the caller's choice for later calls on the same connection.
        SetDoCommit(true);
    }
    // Opened only after the load, so the datasets start from what SP_GOTORECORD put in the server
    // tables.
    TmpProdComp = FTabele.Deschide("TMP_PRODCOMP");
    TmpProdGest = FTabele.Deschide("TMP_PRODGEST");
    TmpProdMat = FTabele.Deschide("TMP_PRODMAT");
    TmpProdRez = FTabele.Deschide("TMP_PRODREZ");
    TmpProdMan = FTabele.Deschide("TMP_PRODMAN");
    TmpProdSDV = FTabele.Deschide("TMP_PRODSDV");
    TmpProdNorme = FTabele.Deschide("TMP_PRODNORME");
    TmpNormeMat = FTabele.Deschide("TMP_NORMEMAT");
}

TGenerareReteta::~TGenerareReteta() = default;

// The choice is kept on the server side and outlives the call, which is why both users of this
// method set it back to true when they finish. The flag travels as 1 or 0.
void TGenerareReteta::SetDoCommit(bool Valoare)
{
    qlvtools::CallProc("PKG_PRODCOMP.SET_DO_COMMIT", {int64_t(Valoare ? 1 : 0)}, FConnection);
}

void TGenerareReteta::EmptyDataSets() { FTabele.GolesteLocal(); }

bool TGenerareReteta::DoPostRecord(int32_t, bool CuCommit)
{
    const bool ok = docgen::PostSauEroare(
        [&]
        {
            // Has to come before PostRecords, because the package is told about committing by this
            // separate call and not by an argument of the post.
            SetDoCommit(CuCommit);
            FTabele.Aplica({TmpProdComp, TmpProdGest, TmpProdMat, TmpProdRez, TmpProdMan, TmpProdSDV, TmpProdNorme,
                            TmpNormeMat});
            RecID = docgen::PostRecords(FConnection, "PKG_PRODCOMP", TipOp_Import(), 0);
        },
        EroareOracle);
    // the package commits again by default, whatever became of this post
    SetDoCommit(true);
    // The outcome was held in a variable so that the reset above could run between the post and
    // the return, for success and failure alike.
    return ok;
}

// ---- opportunities ----

TGenerareOportunitati::TGenerareOportunitati(int64_t) : FConnection(NVLConnection(nullptr)), FTabele(FConnection)
{
    // The clears are committed here without asking the caller, unlike the promotion and target
    // generators, which take a ForceCommit argument.
    GolesteFaraCommit(FConnection, {"TMP_OPORTUNITATI", "TMP_OPORTUNITATI1"}, true);
    TmpOportunitati = FTabele.Deschide("TMP_OPORTUNITATI");
    TmpOportunitati1 = FTabele.Deschide("TMP_OPORTUNITATI1");
}

TGenerareOportunitati::~TGenerareOportunitati() = default;

void TGenerareOportunitati::EmptyDataSets() { FTabele.GolesteLocal(); }

bool TGenerareOportunitati::DoPostRecord(int32_t)
{
    return docgen::PostSauEroare(
        [this]
        {
            FTabele.Aplica({TmpOportunitati, TmpOportunitati1});
            RecID = docgen::PostRecords(FConnection, "PKG_OPORTUNITATI", TipOp_Import(), 0);
        },
        EroareOracle);
}

// ---- promotions ----

TGenerarePromotii::TGenerarePromotii(bool ForceCommit, TQlvSQLConnection *aConnection)
    : FConnection(NVLConnection(aConnection)), FTabele(FConnection)
{
    // The four tables cleared are the same four opened below. With ForceCommit false the clearing
    // stays part of the caller's transaction.
    GolesteFaraCommit(FConnection, {"TMP_PROMO", "TMP_PROMO1", "TMP_PROMOPART", "TMP_PROMOSUB"}, ForceCommit);
    TmpPromo = FTabele.Deschide("TMP_PROMO");
    TmpPromo1 = FTabele.Deschide("TMP_PROMO1");
    TmpPromosub = FTabele.Deschide("TMP_PROMOSUB");
    TmpPromoPart = FTabele.Deschide("TMP_PROMOPART");
}

TGenerarePromotii::~TGenerarePromotii() = default;

void TGenerarePromotii::EmptyDataSets() { FTabele.GolesteLocal(); }

bool TGenerarePromotii::DoPostRecord()
{
    if (docgen::PostSauEroare(
            [this]
            {
                FTabele.Aplica({TmpPromo, TmpPromo1, TmpPromosub, TmpPromoPart});
                RecID = docgen::PostRecords(FConnection, "PKG_PROMO", TipOp_Import(), 0);
            },
            EroareOracle))
        return true;
    // A generator can be posted more than once. Zeroing the code keeps a failed post from leaving
    // the code of an earlier successful one for the caller to read.
    RecID = 0;
    return false;
}

void TGenerarePromotii::DeleteRecord(int64_t aRecID) { docgen::DeleteRecordsTacit(FConnection, "PKG_PROMO", aRecID); }

// ---- targets ----

TGenerareTarget::TGenerareTarget(bool ForceCommit, TQlvSQLConnection *aConnection)
    : FConnection(NVLConnection(aConnection)), FTabele(FConnection)
{
    // Clearing comes before opening, so that the datasets do not start from the rows of a previous
    // target.
    GolesteFaraCommit(FConnection, {"TMP_TARGETAG", "TMP_TARGETAG1"}, ForceCommit);
    TmpTarget = FTabele.Deschide("TMP_TARGETAG");
    TmpTarget1 = FTabele.Deschide("TMP_TARGETAG1");
}

TGenerareTarget::~TGenerareTarget() = default;

void TGenerareTarget::EmptyDataSets() { FTabele.GolesteLocal(); }

bool TGenerareTarget::DoPostRecord()
{
    if (docgen::PostSauEroare(
            [this]
            {
                // Header and lines are applied together, ahead of the package call that posts
                // them.
                FTabele.Aplica({TmpTarget, TmpTarget1});
                RecID = docgen::PostRecords(FConnection, "PKG_TARGETAG", TipOp_Import(), 0);
            },
            EroareOracle))
        return true;
    // As with promotions, a failed post gives false and code 0, never the code of a previous post.
    RecID = 0;
    return false;
}

// ---- compensations ----

TGenerareCompensari::TGenerareCompensari() : FConnection(NVLConnection(nullptr)), FTabele(FConnection)
{
    TmpCompens = FTabele.Deschide("TMP_COMPENS", true);
    TmpGeneral = FTabele.Deschide("TMP_GENERAL", true);
    // The debit side uses the plain tables and the credit side the _ASOCIAT ones, for obligations
    // as well as for settlements. DoPostRecord wires the cursors by the same pairing, so swapping
    // one here would swap the sides of the posting.
    TmpObligDebit = FTabele.Deschide("TMP_OBLIGPIF", true);
    TmpObligCredit = FTabele.Deschide("TMP_OBLIGPIF_ASOCIAT", true);
    TmpStingereDebit = FTabele.Deschide("TMP_STINGERE", true);
    TmpStingereCredit = FTabele.Deschide("TMP_STINGERE_ASOCIAT", true);
    TmpJurnal = FTabele.Deschide("TMP_JURNAL", true);
    TmpJurnal1 = FTabele.Deschide("TMP_JURNAL1", true);
    TmpRulaj = FTabele.Deschide("TMP_RULAJ", true);
}

TGenerareCompensari::~TGenerareCompensari() = default;

void TGenerareCompensari::EmptyDataSets() { FTabele.GolesteLocal(); }

// There is no catch here: an error in the journal step, in applying the rows or in the package
// goes straight to the caller, and true is the only value returned.
bool TGenerareCompensari::DoPostRecord()
{
    // a new posting object on every post, over the generator's own tables
    JurnTool.reset();
    // The previous tool was given a bare pointer to the previous cursors, so it is dropped just
    // above, before this assignment destroys them.
    Cursors = std::make_unique<TRefacCompensCursors>(true);
    Cursors->TipDoc = 28;
    Cursors->Compens = TmpCompens;
    Cursors->General = TmpGeneral;
    Cursors->ObligPIF_Debit = TmpObligDebit;
    Cursors->ObligPIF_Credit = TmpObligCredit;
    Cursors->Stingere_Debit = TmpStingereDebit;
    Cursors->Stingere_Credit = TmpStingereCredit;
    Cursors->JurnalDoc = TmpJurnal;
    Cursors->Jurnal1Doc = TmpJurnal1;
    Cursors->RulajDoc = TmpRulaj;
    // Done before the journal is made. When there is no constants object the step is skipped and
    // the posting goes on.
    if (TKConst *k = NVLKConst(nullptr))
        k->SetNPartArray("*");
    // JurnTool owns the object from the next line on, so a throw out of MakeJurnRecs does not leak
    // it. The local pointer serves only for the call.
    auto *tool = new TToolsCompens(nullptr, Cursors.get(), nullptr);
    JurnTool.reset(tool);
    // Works on the journal datasets reached through the cursors, so it must run before they are
    // applied to the server below.
    tool->MakeJurnRecs(nullptr);
    FTabele.Aplica({TmpCompens, TmpGeneral, TmpObligDebit, TmpObligCredit, TmpStingereDebit, TmpStingereCredit,
                    TmpJurnal, TmpJurnal1, TmpRulaj});
    RecID = docgen::PostRecords(FConnection, "PKG_COMPENSARI", TipOp_Import(), 0);
    return true;
}

void TGenerareCompensari::DeleteRecord(int64_t aRecID)
{
    docgen::DeleteRecordsTacit(FConnection, "PKG_COMPENSARI", aRecID);
}

// ---- fixed-asset documents ----

TGenerareMifix::TGenerareMifix(int32_t aTipDoc, int64_t aCodDoc)
    : FConnection(NVLConnection(nullptr)), TipDoc(aTipDoc), FTabele(FConnection)
{
    // Stand-in: fixed assets: TMifixDB is not built; its detail tables are emptied by name
    for (const char *t : {"TMP_MIFIX", "TMP_MIFIXTRANSF", "TMP_FISAMF", "TMP_JURNAL", "TMP_JURNAL1", "TMP_RULAJ"})
    {
        // Only opening an existing document commits these clears one by one; for a new one they
        // are made without a commit.
        if (aCodDoc > 0)
            Clear_Table_And_Commit(t, FConnection);
        else
            Clear_Table_And_NoCommit(t, FConnection);
    }
    // This clear commits whatever the code is, so building the generator ends the open transaction
    // for a new document too.
    Clear_Table_And_Commit("TMP_MASTERMIFIX", FConnection);
    RecID = aCodDoc;
    // Loading follows the clears, which would otherwise wipe the loaded rows, and precedes the
    // opening of the datasets.
    if (aCodDoc > 0)
        docgen::BlocheazaSiIncarca(FConnection, "PKG_MIFIX", aCodDoc);
    // True only for code 0. A negative code is neither loaded above nor opened as new.
    const bool nou = aCodDoc == 0;
    TmpMasterMifix = FTabele.Deschide("TMP_MASTERMIFIX", nou);
    TmpMifix = FTabele.Deschide("TMP_MIFIX", nou);
    TmpMifixTransf = FTabele.Deschide("TMP_MIFIXTRANSF", nou);
    TmpFisaMF = FTabele.Deschide("TMP_FISAMF", nou);
    TmpJurnalDoc = FTabele.Deschide("TMP_JURNAL", nou);
    TmpJurnal1Doc = FTabele.Deschide("TMP_JURNAL1", nou);
    TmpRulajDoc = FTabele.Deschide("TMP_RULAJ", nou);
    Cursors = std::make_unique<TRefacMifixCursors>(true);
    Cursors->TipDoc = aTipDoc;
    Cursors->Mifix = TmpMifix;
    Cursors->JurnalDoc = TmpJurnalDoc;
    Cursors->Jurnal1Doc = TmpJurnal1Doc;
    Cursors->RulajDoc = TmpRulajDoc;
}

TGenerareMifix::~TGenerareMifix() = default;

void TGenerareMifix::EmptyDataSets() { FTabele.GolesteLocal(); }

bool TGenerareMifix::DoPostRecord()
{
    // Stand-in: fixed assets: TToolsMifix is not built; the journal rows are posted as written
    FTabele.Aplica({TmpMasterMifix, TmpMifix, TmpMifixTransf, TmpFisaMF, TmpJurnalDoc, TmpJurnal1Doc, TmpRulajDoc});
    // Without a positive code the operation is the import one; with it, the operation is 0. Code 0
    // gives TipOp_Import(), code 57 gives 0. Once a post has put a positive code in RecID, a
    // second post from the same object takes the existing-document branch.
    RecID = docgen::PostRecords(FConnection, "PKG_MIFIX", RecID < 1 ? TipOp_Import() : 0, 0);
    return true;
}

// ---- accounting notes ----

TGenerareNC::TGenerareNC(bool ForceCommit, TQlvSQLConnection *aConnection, TKConst *aKConst)
    : FConnection(NVLConnection(aConnection)), FKConst(aKConst), FTabele(FConnection)
{
    GolesteFaraCommit(FConnection, {"TMP_NC", "TMP_NC1", "TMP_GENERAL", "TMP_OBLIGPIF"}, ForceCommit);
    TmpNC = FTabele.Deschide("TMP_NC");
    TmpNC1 = FTabele.Deschide("TMP_NC1");
    TmpGeneral = FTabele.Deschide("TMP_GENERAL");
    TmpObligPIF = FTabele.Deschide("TMP_OBLIGPIF");
    // The journal datasets are not in the list cleared above. They are opened with the flag that
    // the fixed-asset generator passes for a new document.
    TmpJurnal = FTabele.Deschide("TMP_JURNAL", true);
    TmpJurnal1 = FTabele.Deschide("TMP_JURNAL1", true);
    TmpRulaj = FTabele.Deschide("TMP_RULAJ", true);
}

TGenerareNC::~TGenerareNC() = default;

void TGenerareNC::EmptyDataSets() { FTabele.GolesteLocal(); }

bool TGenerareNC::DoPostRecord()
{
    try
    {
        // Dropped before the cursors are replaced, because the old tool still points to them.
        JurnTool.reset();
        Cursors = std::make_unique<TRefacNCCursors>(true);
        Cursors->TipDoc = 35;
        Cursors->NC = TmpNC;
        Cursors->NC1 = TmpNC1;
        Cursors->JurnalDoc = TmpJurnal;
        Cursors->Jurnal1Doc = TmpJurnal1;
        Cursors->RulajDoc = TmpRulaj;
        auto *tool = new TToolsNC(0, nullptr, Cursors.get(), FKConst);
        JurnTool.reset(tool);
        // The inner try covers the journal step alone. Errors from applying or posting still reach
        // the outer catch, which rethrows them.
        try
        {
            tool->MakeJurnRecs(nullptr);
        }
        catch (const Exception &e)
        {
            // the note is posted without the records its journal could not give; the server's checks stand
            qlvdata::TraceIgnoredError("TGenerareNC.MakeJurnRecs: " + e.Message());
        }
        // A header row still being edited has to be posted before it is read for the journal and
        // applied to the server.
        if (TmpNC->State() == dsEdit || TmpNC->State() == dsInsert)
            TmpNC->Post();
        // The journal rows are completed from the header row, so an empty note has nothing to give
        // them.
        if (!TmpNC->IsEmpty())
            docgen::DateJurnal(TmpNC, {TmpJurnal, TmpJurnal1});
        FTabele.Aplica({TmpNC, TmpNC1, TmpGeneral, TmpObligPIF, TmpJurnal, TmpJurnal1, TmpRulaj});
        RecID = docgen::PostRecords(FConnection, "PKG_NC", TipOp_Import(), 0);
        return true;
    }
    catch (...)
    {
        // The caller gets the exception itself, not false. The code is zeroed first, so that
        // whoever catches it does not find an older one in RecID.
        RecID = 0;
        throw;
    }
}

void TGenerareNC::DeleteRecord(int64_t aRecID) { docgen::DeleteRecordsTacit(FConnection, "PKG_NC", aRecID); }

// ---- retail invoices ----

TGenerareFacturaRetail::TGenerareFacturaRetail(int64_t aCodDoc, bool ForceCommit)
    : FConnection(NVLConnection(nullptr)), FTabele(FConnection)
{
    // Passing false postpones the commit until after the load below. If the load throws, the
    // clearing has not been committed either.
    GolesteFaraCommit(FConnection, {"TMP_IESIRIRETAIL", "TMP_IESIRI1RETAIL", "TMP_MODPLATAIESRETAIL"}, false);
    RecID = aCodDoc;
    if (aCodDoc > 0)
        docgen::BlocheazaSiIncarca(FConnection, "PKG_IESIRIRETAIL", aCodDoc);
    // Takes in both the clearing above and the loaded document, if there was one.
    if (ForceCommit)
        FConnection->ExecuteDirect("COMMIT");
    TmpIesiriRetail = FTabele.Deschide("TMP_IESIRIRETAIL");
    TmpIesiri1Retail = FTabele.Deschide("TMP_IESIRI1RETAIL");
    TmpModplataIesRetail = FTabele.Deschide("TMP_MODPLATAIESRETAIL");
}

TGenerareFacturaRetail::~TGenerareFacturaRetail() = default;

void TGenerareFacturaRetail::EmptyDataSets() { FTabele.GolesteLocal(); }

bool TGenerareFacturaRetail::DoPostRecord()
{
    try
    {
        FTabele.Aplica({TmpIesiriRetail, TmpIesiri1Retail, TmpModplataIesRetail});
        // An existing invoice sends its own code with operation 0; a new one sends the import
        // operation. The code returned replaces RecID, so posting again from this object works on
        // the same invoice.
        RecID = docgen::PostRecords(FConnection, "PKG_IESIRIRETAIL", RecID < 1 ? TipOp_Import() : 0, RecID);
        return true;
    }
    catch (...)
    {
        // After a failure the object no longer remembers the invoice it was opened for, so another
        // post from it would go as a new one.
        RecID = 0;
        throw;
    }
}

void TGenerareFacturaRetail::DeleteRecord(int64_t aRecID)
{
    docgen::DeleteRecordsTacit(FConnection, "PKG_IESIRIRETAIL", aRecID);
}
