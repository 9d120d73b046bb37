// The transfer module: its tables, the defaults of new rows, numbering, the cascades of deletes and the server calls
// around a save.
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/JurnDocs.h"
#include "documents/QlvDBDocObj.h"
#include "documents/TabeleDetaliu.h"
#include "integrations/DetaliiET.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NUmDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"

using namespace transfdb;

// The destructor empties this pointer only when it still refers to the module being destroyed, so
// closing one module does not detach another.
TTransfDB *TransfDB = nullptr;

namespace
{
using doctabele::Detaliu;
using doctabele::Index;

// The time is shown and typed only when the constant OraDoc is 1. In the display format "nn"
// stands for minutes, since "mm" already means the month.
void FormatDataCuOra(TField *f)
{
    if (Kc("OraDoc") == 1)
    {
        f->SetEditMask("99.99.9999 99:99");
        f->SetDisplayFormat("dd.mm.yyyy hh:nn");
    }
    else
        f->SetEditMask("99/99/9999");
}

void Format(TDataSet *d, std::initializer_list<int> Pozitii, const char *Format)
{
    // A position beyond the fields actually opened is skipped instead of raising an error.
    for (int p : Pozitii)
        if (p < d->FieldCount())
            d->Fields(p)->SetDisplayFormat(Format);
}
} // namespace

// Gives the line with the lowest INDEXLOCAL, or 0 for a document without lines. It reads the saved
// table, not the TMP_TRANSF1 working copy, so lines not yet saved are not seen.
int64_t GetCodTransf1(int64_t CodTransf)
{
    auto q = OpenSql("select codtransf1 from <owner>.transf1 where codtransf = " + IntToStr(CodTransf) +
                     " order by indexlocal");
    return q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
}

// The tables must exist before the views and settings are prepared, so the order of these calls is
// fixed.
TTransfDB::TTransfDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("TransfDB");
    SetTag(12);
    CreeazaTabele();
    CreeazaViews();
    QlvDBModuleCreate();
}

// The number books, status and detail objects are held by plain pointers and are released here
// even when the header was never closed. Deleting a null pointer does nothing, so a module that
// never opened goes through the same path.
TTransfDB::~TTransfDB()
{
    ElibereazaCarnete();
    delete DocStatus;
    DocStatus = nullptr;
    delete DetaliiET;
    DetaliiET = nullptr;
    delete FPMPSterge;
    if (TransfDB == this)
        TransfDB = nullptr;
}

TQlvDBModule *TTransfDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TTransfDB(AOwner, UseSQLConnection);
}

// A connection of another class turns into null in the cast, and NVLConnection is what settles
// which connection is then used.
TQlvSQLConnection *TTransfDB::Conexiune() const
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
}

// Creates the header table and its details over the TMP_ working tables and attaches the handlers
// that hold the module together. The handlers address fields by position through the f...
// constants, so the column order of the working tables is part of the contract.
void TTransfDB::CreeazaTabele()
{
    TransfTable = new TQlvDBMasterTable(this);
    TransfTable->SetName("TransfTable");
    TransfTable->SetTableName("TMP_TRANSF");
    TransfTable->UpdateOptions().KeyFields = "CODTRANSF";
    // Edits are held in the client until they are applied, so the handlers work on rows the server
    // may not have yet.
    TransfTable->SetCachedUpdates(true);
    TransfTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    TransfTable->SetPackageName("PKG_MISCARI_INTERNE");
    TransfTable->SetClearTempsName("EMPTY_TRANSF_TEMPTABLES");
    TQlvDBMasterTable *m = TransfTable;
    Transf1 = Detaliu(this, m, "Transf1", "TMP_TRANSF1", true, "CODTRANSF1");
    TRANSFEXT = Detaliu(this, m, "TRANSFEXT", "TMP_TRANSFEXT", false, "CODTRANSFEXT");
    Transf1Ext = Detaliu(this, m, "Transf1Ext", "TMP_TRANSF1EXT", false, "CODTRANSF1EXT");
    Livr = Detaliu(this, m, "Livr", "TMP_LIVR", true, "CODLIVR");
    LivrTot = Detaliu(this, m, "LivrTot", "TMP_LIVRTOT", true, "CODLIVRTOT");
    Livr1 = Detaliu(this, m, "Livr1", "TMP_LIVR1", true, "CODLIVR1");
    Livr1Initial = Detaliu(this, m, "Livr1Initial", "TMP_LIVR1_INITIAL", true);
    LivrVal = Detaliu(this, m, "LivrVal", "TMP_LIVRVAL", false, "CODLIVRVAL");
    NIR = Detaliu(this, m, "NIR", "TMP_NIR", true, "CODNIR");
    NirStoc = Detaliu(this, m, "NirStoc", "TMP_NIRSTOC", true, "CODNIRSTOC");
    NirStoc1 = Detaliu(this, m, "NirStoc1", "TMP_NIRSTOC1", false);
    NirSer = Detaliu(this, m, "NirSer", "TMP_NIRSER", true, "CODNIRSER");
    TransfLink = Detaliu(this, m, "TransfLink", "TMP_TRANSFLINK", false, "CODTRANSFLINK");
    TRANSFLinkInitial = Detaliu(this, m, "TRANSFLinkInitial", "TMP_TRANSFLINK_INITIAL", false);
    ImbMifixLink = Detaliu(this, m, "ImbMifixLink", "TMP_IMBMIFIXLINK", false, "CODIMBMIFIXLINK");
    ImbMifixLinkInitial = Detaliu(this, m, "ImbMifixLinkInitial", "TMP_IMBMIFIXLINK_INITIAL", false);
    JurnalDoc = Detaliu(this, m, "JurnalDoc", "TMP_JURNAL", false, "CODJURNAL");
    Jurnal1Doc = Detaliu(this, m, "Jurnal1Doc", "TMP_JURNAL1", false, "CODJURNAL1");
    RulajDoc = Detaliu(this, m, "RulajDoc", "TMP_RULAJ", false);

    // The header's events carry the document's life: opening builds the helper objects, the Net
    // events surround append, edit, save, delete and cancel, and closing releases the helpers.
    TransfTable->AfterOpen = [this](TDataSet *d) { TransfTableAfterOpen(d); };
    TransfTable->BeforeClose = [this](TDataSet *d) { TransfTableBeforeClose(d); };
    TransfTable->AfterClose = [this](TDataSet *d) { TransfTableAfterClose(d); };
    TransfTable->OnNewRecord = [this](TDataSet *d) { TransfTableNewRecord(d); };
    TransfTable->OnValidatePost = [this](TObject *s, bool &CanPost) { TransfTableValidatePost(s, CanPost); };
    TransfTable->BeforeNetAppend = [this](TObject *s) { TransfTableBeforeNetAppend(s); };
    TransfTable->AfterNetAppend = [this](TObject *s) { TransfTableAfterNetAppend(s); };
    TransfTable->BeforeNetEdit = [this](TObject *s) { TransfTableBeforeNetEdit(s); };
    TransfTable->AfterNetEdit = [this](TObject *s) { TransfTableAfterNetEdit(s); };
    TransfTable->BeforeNetPost = [this](TObject *s) { TransfTableBeforeNetPost(s); };
    TransfTable->AfterNetPost = [this](TObject *s) { TransfTableAfterNetPost(s); };
    TransfTable->BeforeNetDelete = [this](TObject *s) { TransfTableBeforeNetDelete(s); };
    TransfTable->AfterNetDelete = [this](TObject *s) { TransfTableAfterNetDelete(s); };
    TransfTable->BeforeNetCancel = [this](TObject *s) { TransfTableBeforeNetCancel(s); };

    // The index name is cleared before opening because the index is set up again in each of these
    // tables' AfterOpen; a name kept from an earlier opening could refer to an index not there
    // yet.
    for (TQlvDBDetailTable *t : {Transf1, NirStoc, LivrTot, NirSer, LivrVal})
        t->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Transf1->AfterOpen = [](TDataSet *d)
    {
        Format(d, {fTRANSF1_Pret, fTRANSF1_Cant, fTRANSF1_TVA, fTRANSF1_Valoare}, "#,##0.####");
        Index(d, "IndexLocal", "IndexLocal", true);
    };
    Transf1->OnNewRecord = [this](TDataSet *d) { Transf1NewRecord(d); };
    Transf1->BeforeDelete = [this](TDataSet *d) { Transf1BeforeDelete(d); };
    // Filled by position: field 1 of the extension row takes field 0 of its parent. Both extension
    // tables must keep the parent's key in second place, and for Transf1Ext the line must be the
    // current one.
    TRANSFEXT->OnNewRecord = [this](TDataSet *d) { d->Fields(1)->SetValue(TransfTable->Fields(0)->Value()); };
    Transf1Ext->OnNewRecord = [this](TDataSet *d) { d->Fields(1)->SetValue(Transf1->Fields(0)->Value()); };
    NIR->AfterOpen = [](TDataSet *d)
    {
        FormatDataCuOra(d->Fields(fNIR_DataNir));
        d->Fields(fNIR_Valoare)->SetDisplayFormat("#,##0.00");
        Index(d, "CodNIR", "CodNIR", false);
    };
    NIR->OnNewRecord = [this](TDataSet *d) { NIRNewRecord(d); };
    NIR->BeforeDelete = [this](TDataSet *d) { NIRBeforeDelete(d); };
    NirStoc->AfterOpen = [](TDataSet *d)
    {
        Format(d, {fNIRSTOC_CantFurn, fNIRSTOC_CantNir}, "#,##0.#####");
        Format(d, {fNIRSTOC_Pret}, "#,##0.######");
        Format(d, {fNIRSTOC_Valoare, fNIRSTOC_Supliment}, "#,##0.##");
        for (int p : {fNIRSTOC_TG, fNIRSTOC_DataAchiz})
            d->Fields(p)->SetEditMask("99.99.9999");
        // Lines are ordered inside their receipt, so receipt 4 with IndexMaster 1 and 2 comes
        // before receipt 5 with IndexMaster 1.
        Index(d, "Ordinea", "CodNir;IndexMaster", true);
    };
    // receipt lines come from the window's receipt engine only
    NirStoc->BeforeDelete = [this](TDataSet *d) { NirStocBeforeDelete(d); };
    NirStoc->AfterScroll = [this](TDataSet *d) { NirStocAfterScroll(d); };
    NirSer->AfterOpen = [](TDataSet *d)
    {
        for (int p : {fNIRSER_DataProd, fNIRSER_TG})
            d->Fields(p)->SetEditMask("99.99.9999");
        Index(d, "Serie", "Serie", false);
    };
    NirSer->OnNewRecord = [this](TDataSet *d) { NirSerNewRecord(d); };
    NirSer->BeforeDelete = [this](TDataSet *d) { NirSerBeforeDelete(d); };
    Livr->AfterOpen = [](TDataSet *d) { FormatDataCuOra(d->Fields(fLIVR_DataLivr)); };
    Livr->OnNewRecord = [this](TDataSet *d) { LivrNewRecord(d); };
    Livr->BeforeDelete = [this](TDataSet *d) { LivrBeforeDelete(d); };
    LivrTot->AfterOpen = [](TDataSet *d)
    {
        Format(d, {fLIVRTOT_Cant}, "#,##0.##");
        Format(d, {fLIVRTOT_PretAchiz, fLIVRTOT_PretInreg}, "#,##0.####");
        Index(d, "Ordinea", "CodLivr;IndexMaster", true);
    };
    LivrTot->OnNewRecord = [this](TDataSet *d) { LivrTotNewRecord(d); };
    LivrTot->BeforeDelete = [this](TDataSet *d) { LivrTotBeforeDelete(d); };
    Livr1->BeforeDelete = [this](TDataSet *d) { Livr1BeforeDelete(d); };
    LivrVal->AfterOpen = [](TDataSet *d) { Index(d, "CodLivr1", "CodLivr1", true); };
}

// Reads what stays fixed while the module lives: the constants, the user's rights and the
// description of user-defined line columns. A constant changed later is not picked up by the
// fields set here.
void TTransfDB::QlvDBModuleCreate()
{
    auto *conn = Conexiune();
    std::unique_ptr<TStringList> tipuri = std::make_unique<TStringList>();
    // Both document types served by this module are checked, 12 for transfers and 13 for price
    // changes.
    tipuri->SetCommaText("12,13");
    checkStructExtensieForTipDocs(tipuri.get(), conn);
    SkipValidareUM1 = KcB("SkipValidareUM1");
    SkipValidareUM2 = KcB("SkipValidareUM2");
    // True means the user lacks the right, so code testing it hides prices on true.
    KConstBlind = !AccesGranted("BLIND");
    NeedExtensieTransf1Ext = CheckExistaExtensie("Transf1Ext", conn);
    InfoTransf1Ext = std::make_unique<TQlvDBSQLTable>(nullptr);
    InfoTransf1Ext->SetConnection(conn);
    // Names and captions of the user-defined columns of TRANSF1EXT, in their configured order.
    // Names are put in upper case on both sides so that the case used in the configuration does
    // not matter.
    InfoTransf1Ext->SetSQLText("SELECT UPPER(NUMECAMP) AS NUMECAMP, CAPTION FROM <OWNER>.CFGTABLES CFG, "
                               "<OWNER>.CFGTABLES1 CFG1 WHERE CFG.CODCFGTABLE = CFG1.CODCFGTABLE AND "
                               "UPPER(CFG.NUMETABELA) = 'TRANSF1EXT' ORDER BY INDEXLOCAL");
    InfoTransf1Ext->Open();
}

// Works on the addresses of the members so that the members themselves become null. That makes it
// harmless to call twice, as happens when AfterClose is followed by the destructor.
void TTransfDB::ElibereazaCarnete()
{
    for (TCarnetDoc **c : {&CarnetTransf, &CarnetLivrari, &CarnetReceptii})
    {
        delete *c;
        *c = nullptr;
    }
}

// An empty date comes back as 0, so callers have to test for 0 before using it as a day.
TDateTime TTransfDB::DataDoc() const
{
    TField *f = TransfTable->Fields(fTRANSF_DataDoc);
    return f->IsNull() ? TDateTime(0) : f->AsDateTime();
}

// ---- the header's life -------------------------------------------------------------------------------------------

void TTransfDB::TransfTableAfterOpen(TDataSet *d)
{
    // The old helpers go first: a table opened again would otherwise leave the former number books
    // behind, still tied to it.
    ElibereazaCarnete();
    const int32_t tip = TipDocument();
    // The document's book follows its type and also has a series field; deliveries and receipts
    // have books of their own, 40 and 41, the same for both document types.
    CarnetTransf = new TCarnetDoc(tip, TransfTable, fTRANSF_CarnetDoc, fTRANSF_NrDoc, fTRANSF_SeriaDoc, -1, true,
                                  false, false);
    CarnetLivrari = new TCarnetDoc(40, Livr, fLIVR_CarnetLivr, fLIVR_NrLivr, -1, -1, true, false, false);
    CarnetReceptii = new TCarnetDoc(41, NIR, fNIR_CarnetNir, fNIR_NrNir, -1, -1, true, false, false);
    d->Fields(fTRANSF_DataDoc)->SetEditMask("99.99.9999");
    d->Fields(fTRANSF_ValDoc)->SetDisplayFormat("#,##0.00#");
    delete DocStatus;
    DocStatus = new TQlvDocStatus;
    DocStatus->InitDoc(tip, TransfTable, nullptr);
    delete DetaliiET;
    DetaliiET = new TDetaliiETObj;
    DetaliiET->InitDoc(tip, TransfTable, nullptr);
    // Two lists of the objects whose average price the document touches: the state to be saved and
    // the state before the edit. AfterNetPost hands both to PropagaModifPMP.
    PMPObj = std::make_unique<TStringList>();
    PMPObjInitial = std::make_unique<TStringList>();
}

void TTransfDB::TransfTableBeforeClose(TDataSet *)
{
    // After this both pointers are null until the next opening, which is why the later handlers
    // test PMPObjInitial before using it.
    PMPObj.reset();
    PMPObjInitial.reset();
}

void TTransfDB::TransfTableAfterClose(TDataSet *)
{
    ElibereazaCarnete();
    delete DocStatus;
    DocStatus = nullptr;
    delete DetaliiET;
    DetaliiET = nullptr;
}

// Fills the defaults of a new header. The number is taken last, once type, subunit, working month
// and date are in the row.
void TTransfDB::TransfTableNewRecord(TDataSet *d)
{
    const int32_t tip = TipDocument();
    auto set = [d](int32_t Pos, int64_t v) { d->Fields(Pos)->SetValue(V(v)); };
    set(fTRANSF_OptContMF, 1);
    set(fTRANSF_TipDoc, tip);
    // Without a working month object both parts are 0, and the date test further down then matches
    // no day, so the date stays empty.
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    set(fTRANSF_An, lucru.An);
    set(fTRANSF_Luna, lucru.Luna);
    // The subunit goes into the header and into the three number books alike, before any of them
    // is asked for a number.
    const int64_t sub = GetSubunitateDoc(-1, false);
    set(fTRANSF_Subunitatea, sub);
    for (TCarnetDoc *c : {CarnetTransf, CarnetLivrari, CarnetReceptii})
        if (c)
            c->SubunitateDocument = int32_t(sub);
    set(fTRANSF_Operat, 1);
    set(fTRANSF_Anulat, 0);
    set(fTRANSF_TipET, 0);
    set(fTRANSF_Blocat, 0);
    // The lock starts at 0 and is raised only when the constant exists and is set.
    if (KConst && KConst->K_BlocajTransf && KConst->K_BlocajTransf->AsBoolean())
        set(fTRANSF_Blocat, 1);
    // The type indexes an array, so it is checked against the bounds first; a type outside them
    // leaves the prefix empty.
    if (tip >= 0 && tip < NrMachete)
        d->Fields(fTRANSF_PrefixDoc)->SetAsString(QlvMachete[tip].Prefix);
    set(fTRANSF_TipRepSuplim, 0);
    set(fTRANSF_TipModifPret, 0);
    if (AjustValStoc)
        set(fTRANSF_AjustValStoc, 1);
    // the date: the one last used or today, kept only inside the working month
    TDateTime data = 0;
    // With 1 the last used date is offered, or today when there is none; with 3 it is today; with
    // any other value the user starts from an empty date.
    const int64_t memo = Kc("MemoZiTransf");
    if (memo == 1)
        data = double(LastDate) != 0 ? LastDate : Date();
    else if (memo == 3)
        data = Date();
    if (double(data) != 0)
    {
        // With March as the working month, 31 March is accepted and 1 April is not: the field then
        // stays empty instead of dating the document outside its month.
        int a = 0, l = 0, z = 0;
        DecodeDate(data, a, l, z);
        if (a == lucru.An && l == lucru.Luna)
            d->Fields(fTRANSF_DataDoc)->SetAsDateTime(data);
    }
    // This replaces the 0 written above, so it must stay after it. Price changes keep the 0.
    if (tip == 12)
    {
        set(fTRANSF_TipModifPret, Kc("TipTransfer"));
        set(fTRANSF_Marcaj, 0);
    }
    if (CarnetTransf)
    {
        // The book is chosen before the number, because the number is drawn from the chosen book.
        CarnetTransf->SetCarnetDoc();
        CarnetTransf->SetNrDoc();
    }
}

// Gives the server the number and book the document had before the user's changes; 0 and 0 stand
// for a new document, which had neither.
void TTransfDB::SetNrDocInitial(double NrDoc, int64_t CarnetDoc)
{
    qlvtools::CallProc("PKG_MISCARI_INTERNE.SETNRDOC_I", {NrDoc, double(CarnetDoc)}, Conexiune());
}

void TTransfDB::TransfTableBeforeNetAppend(TObject *)
{
    SetNrDocInitial(0, 0);
}

void TTransfDB::TransfTableAfterNetAppend(TObject *)
{
    // Transf1NewRecord increases the counter before using it, so the first line of a new document
    // gets 1.
    LastTransf1IndexLocal = 0;
    if (PMPObjInitial)
        PMPObjInitial->Clear();
}

void TTransfDB::TransfTableBeforeNetEdit(TObject *)
{
    // This has to happen before the edit begins, while the header still holds the saved number and
    // book.
    SetNrDocInitial(F(TransfTable, fTRANSF_NrDoc), I(TransfTable, fTRANSF_CarnetDoc));
}

// Takes the picture of the document as saved: where line numbering goes on and which objects its
// stock rows touch.
void TTransfDB::TransfTableAfterNetEdit(TObject *)
{
    LastTransf1IndexLocal = GetLastTransf1IndexLocal();
    if (!PMPObjInitial)
        PMPObjInitial = std::make_unique<TStringList>();
    // Cleared before the test below, so that a document not operated leaves an empty list and not
    // the objects of the previously edited one.
    PMPObjInitial->Clear();
    if (TransfTable->FieldByName("Operat")->AsInteger() != 1)
        return;
    TStringList *l = PMPObjInitial.get();
    // Receipts and deliveries are gathered into the same list. Receipts bring quantity, price and
    // margin columns; deliveries give only the quantity, hence the empty column names.
    CreatePMPObj_FromFile(l, Toate(NirStoc), "CantNIR", "Pret", "Adaos", "PUVal");
    CreatePMPObj_FromFile(l, Toate(LivrTot), "Cant", String(), String(), String());
}

void TTransfDB::TransfTableBeforeNetCancel(TObject *)
{
    // A book can be null when the header table was not opened, so each is tested by itself.
    if (CarnetReceptii)
        CarnetReceptii->OnCancelDocument();
    if (CarnetLivrari)
        CarnetLivrari->OnCancelDocument();
}

void TTransfDB::TransfTableBeforeNetPost(TObject *)
{
    TDataSet *h = TransfTable;
    // Decided before the save, while a new document still has a code below 1; AfterNetPost relies
    // on this value because by then the code no longer tells new from old.
    Operation = I(h, fTRANSF_CodTransf) < 1 ? 1 : 0;
    const bool transfer = TipDocument() == 12;
    // A transfer whose current receipt is already operated is locked at saving, if the constant
    // asks for it. The test reads only the receipt the table stands on.
    if (transfer && Kc("BlocTransfNirOp") == 1 && NIR->Active() && !NIR->IsEmpty() &&
        NIR->FieldByName("Operat")->AsInteger() == 1)
        h->Fields(fTRANSF_Blocat)->SetAsInteger(1);
    const int64_t operat = I(h, fTRANSF_Operat), anulat = I(h, fTRANSF_Anulat);
    // the header's state goes into its deliveries and receipts; a receipt keeps its own "not operated"
    for (TQlvDBDetailTable *t : {Livr, NIR})
    {
        TMemTable *c = Toate(t);
        const int pOperat = t == Livr ? int(fLIVR_Operat) : int(fNIR_Operat),
                  pAnulat = t == Livr ? int(fLIVR_Anulat) : int(fNIR_Anulat);
        // Deliveries copy the header's operated state in both directions. A receipt is only ever
        // lowered: header 1 with receipt 0 leaves 0, header 0 with receipt 1 gives 0. The
        // cancelled flag is copied to both.
        for (c->First(); !c->Eof(); c->Next())
        {
            c->Edit();
            if (t == Livr)
                c->Fields(pOperat)->SetValue(V(operat));
            else if (operat == 0)
                c->Fields(pOperat)->SetAsInteger(0);
            c->Fields(pAnulat)->SetValue(V(anulat));
            c->Post();
        }
    }
    // an unoperated or cancelled note moves no stock
    if (operat == 0 || anulat == 1)
    {
        // Delivery lines come before receipts because Livr1BeforeDelete finds the receipt lines to
        // remove by walking the receipts, which must still be there.
        for (TQlvDBDetailTable *t : {Livr1, NIR})
        {
            // The filter is taken off first; rows it hides would otherwise stay in the document
            // and be saved.
            t->SetFiltered(false);
            GolesteDataset(t);
        }
    }
}

// Runs the follow-up work once the document is saved, so an error here no longer undoes the
// choices made in BeforeNetPost. What follows depends on the type: notification and inventory
// objects for transfers, the coherence check for price changes.
void TTransfDB::TransfTableAfterNetPost(TObject *)
{
    const int64_t cod = I(TransfTable, fTRANSF_CodTransf);
    const bool transfer = TipDocument() == 12;
    auto *c = Conexiune();
    // Only a newly added transfer is announced; saving an existing one again sends nothing. The
    // block commits on its own.
    if (Operation == 1 && transfer)
        c->ExecuteDirect("begin <PERFORM> NotifyModif(-2, " + IntToStr(cod) + ", 'TRANSF'); commit; end;");
    // Both states are passed, so an object removed during the edit is still known through the
    // initial list.
    PropagaModifPMP(PMPObj.get(), PMPObjInitial.get());
    // User flag 9 of the accelerator suppresses this display.
    if (!(Accelerator && Accelerator->UserFlag[9]))
        DoShowDirtyDocs();
    if (transfer && Kc("AutoObInv") == 1)
    {
        const int64_t clasif = Kc("CodClasifObInv");
        // A missing classification code skips only this step, with a message; the document itself
        // is already saved.
        if (clasif < 1)
            Dlg("Rezolvare automata obiecte de inventar : Nu ai setat contanta privind codul de clasificare implicit",
                mtError);
        else
            c->ExecuteDirect("BEGIN <PERFORM> PKG_MISCARI_Interne.SOLVE_OBINV(" + IntToStr(cod) + "," +
                             IntToStr(clasif) + "); END;");
    }
    if (TipDocument() == 13)
    {
        c->ExecuteDirect("BEGIN <PERFORM> PKG_MISCARI_Interne.CHECK_COERENTA_MODIPRET_MF(" + IntToStr(cod) +
                         "); END;");
        DoShowDirtyMifix();
    }
}

// Every reason to refuse is tested before anything is collected or removed. Abort raises an
// exception without a message of its own, so the deletion ends here.
void TTransfDB::TransfTableBeforeNetDelete(TObject *)
{
    if (DetaliiMifix())
        Abort();
    // The deletion can start from a view whose current row carries its own type; that type is
    // preferred, and the module's type is used only when the view has no such column.
    TDataSet *v = TransfTable->CurrentViewDataset();
    const int32_t tip = v && v->FindField("TIPDOC") ? v->FieldByName("TIPDOC")->AsInteger() : TipDocument();
    if (!CanDeleteDoc(tip, TransfTable, nullptr, false))
        Abort();
    // A deletion that was refused or failed after this point never reaches AfterNetDelete, so a
    // list left from it is freed here.
    delete FPMPSterge;
    FPMPSterge = nullptr;
    TDataSet *r = v ? v : TransfTable;
    // The objects are read from the server now, since the rows they come from are gone once the
    // delete is done. A document not operated needs no list, and FPMPSterge stays null.
    if (r->FindField("Operat") && r->FieldByName("Operat")->AsInteger() == 1)
        FPMPSterge = CreatePMPObj_FromServer("CODTRANSF", I(TransfTable, fTRANSF_CodTransf));
}

void TTransfDB::TransfTableAfterNetDelete(TObject *)
{
    // Null means the deleted document was not operated, so there are no prices to carry on.
    if (!FPMPSterge)
        return;
    // After a delete there is a single state to work from, the objects collected beforehand; no
    // second list exists to pair with it.
    PropagaModifPMP(FPMPSterge, nullptr);
    delete FPMPSterge;
    FPMPSterge = nullptr;
}

// ---- new rows -----------------------------------------------------------------------------------------------------

void TTransfDB::Transf1NewRecord(TDataSet *d)
{
    d->Fields(fTRANSF1_TipLinie)->SetAsString("=");
    d->Fields(fTRANSF1_Paritate)->SetAsInteger(1);
    // Counted up at the moment the row is made, so a new line that is then cancelled leaves a gap.
    // The index gives order, not an unbroken count.
    ++LastTransf1IndexLocal;
    d->Fields(fTRANSF1_IndexLocal)->SetAsInteger(LastTransf1IndexLocal);
}

void TTransfDB::NIRNewRecord(TDataSet *d)
{
    d->Fields(fNIR_Operat)->SetAsInteger(1);
    d->Fields(fNIR_Anulat)->SetAsInteger(0);
    d->Fields(fNIR_Blocat)->SetAsInteger(0);
    // The receipt goes to the unit in the header's CodGestCmd; only when that is 0 does
    // GestiuneStorno take its place, and with both 0 the unit stays 0.
    int64_t gest = I(TransfTable, fTRANSF_CodGestCmd);
    if (gest == 0 && GestiuneStorno != 0)
        gest = GestiuneStorno;
    d->Fields(fNIR_Gest)->SetValue(V(gest));
    d->Fields(fNIR_DataNir)->SetValue(TransfTable->Fields(fTRANSF_DataDoc)->Value());
    d->Fields(fNIR_TipNir)->SetAsInteger(TipDocument());
    // A price change stops here: its receipt stays operated and takes no number from the receipts'
    // book.
    if (TipDocument() != 12)
        return;
    // A transfer's receipt starts not operated when the constant asks for it or Gest_Dedicata does
    // not accept the unit. BeforeNetPost respects this and does not raise it to operated along
    // with the header.
    if (KcB("NIRTransfNeoperat") || !Gest_Dedicata(gest))
        d->Fields(fNIR_Operat)->SetAsInteger(0);
    if (!CarnetReceptii)
        return;
    // The book is told of the new row first, then the book and the number are set, in that order.
    CarnetReceptii->RecordChange();
    CarnetReceptii->SetCarnetDoc();
    CarnetReceptii->SetNrDoc();
}

// Deliveries start operated and are numbered for both document types, unlike receipts. Date and
// type are copied from the header at this moment; a later change of the header's date is not
// followed here.
void TTransfDB::LivrNewRecord(TDataSet *d)
{
    d->Fields(fLIVR_Operat)->SetAsInteger(1);
    d->Fields(fLIVR_Anulat)->SetAsInteger(0);
    d->Fields(fLIVR_Blocat)->SetAsInteger(0);
    d->Fields(fLIVR_DataLivr)->SetValue(TransfTable->Fields(fTRANSF_DataDoc)->Value());
    d->Fields(fLIVR_TipLivr)->SetAsInteger(TipDocument());
    if (!CarnetLivrari)
        return;
    CarnetLivrari->RecordChange();
    CarnetLivrari->SetCarnetDoc();
    CarnetLivrari->SetNrDoc();
}

void TTransfDB::LivrTotNewRecord(TDataSet *d)
{
    // Zero and not null, so that code reading unit, accounting type or solved stock gets a
    // definite value before the row is completed.
    for (int p : {fLIVRTOT_Gest, fLIVRTOT_CodIoArt, fLIVRTOT_StocRezolvat})
        d->Fields(p)->SetAsInteger(0);
    d->Fields(fLIVRTOT_DenGestIoArt)->SetAsString("?\r?");
}

void TTransfDB::NirSerNewRecord(TDataSet *d)
{
    // Key and unit ratio come from the current receipt line, so NirStoc must stand on the line
    // that owns the serial when the row is appended.
    d->Fields(fNIRSER_CodNirStoc)->SetValue(NirStoc->Fields(fNIRSTOC_CodNirStoc)->Value());
    d->Fields(fNIRSER_CodSerie)->SetAsInteger(-1);
    d->Fields(fNIRSER_Paritate)->SetValue(NirStoc->Fields(fNIRSTOC_Paritate)->Value());
    d->Fields(fNIRSER_Stare)->SetAsInteger(1);
}

// ---- deletes ------------------------------------------------------------------------------------------------------

void TTransfDB::NIRBeforeDelete(TDataSet *d)
{
    // The number is given back while the row still exists, because both number and book are read
    // from it.
    if (CarnetReceptii)
        CarnetReceptii->UnLockNumarDoc(F(d, fNIR_NrNir), I(d, fNIR_CarnetNir));
}

void TTransfDB::LivrBeforeDelete(TDataSet *d)
{
    if (CarnetLivrari)
        CarnetLivrari->UnLockNumarDoc(F(d, fLIVR_NrLivr), I(d, fLIVR_CarnetLivr));
}

void TTransfDB::Transf1BeforeDelete(TDataSet *d)
{
    // The key is read once, then the rows that refer to it are removed before the line itself, so
    // none is left pointing at a line that no longer exists.
    const int64_t linie = I(d, fTRANSF1_CodTransf1);
    StergeDinTransfLink(linie);
    StergeDinImbMifixLink(linie);
    // the line's row of user-defined columns goes with it (the window declares Transf1Ext the lines' extension)
    DeleteExtensieDetail(Transf1);
}

void TTransfDB::LivrTotBeforeDelete(TDataSet *d)
{
    // The delivery lines under this total are cleared by the edit window. Without an open window
    // nothing is cleared here.
    if (TransfEditForm)
        TransfEditForm->CurataLivr1(I(d, fLIVRTOT_CodLivrTot));
}

// Refuses the delete if stock would turn negative, then removes what hangs on the delivery line:
// its receipt lines and its value row.
void TTransfDB::Livr1BeforeDelete(TDataSet *d)
{
    const int64_t cod = I(d, fLIVR1_CodLivr1);
    // Accounting type group 5 is kept by value, so there is no quantity that could go negative.
    // The group is read from the current LivrTot row, which must therefore be the one above this
    // delivery line.
    const bool valoric = LivrTot->Active() && !LivrTot->IsEmpty() && I(LivrTot, fLIVRTOT_MG) == 5;
    // A code of 0 or below belongs to a line the server has not saved, so there is nothing to ask
    // it about.
    if (!valoric && cod > 0 && StocNegativLaStergereLivr1TransfRosu(cod) == 1)
        Opreste("Stergerea acestei livrari ar duce la stocuri negative");
    CurataNirStoc(cod);
    if (LivrVal->Active())
    {
        // A filter left on LivrVal could hide the row from Locate and leave it behind.
        LivrVal->SetFiltered(false);
        if (LivrVal->Locate("CodLivr1", V(cod), {}))
            LivrVal->Delete();
    }
}

void TTransfDB::NirStocBeforeDelete(TDataSet *d)
{
    const int64_t cod = I(d, fNIRSTOC_CodNirStoc);
    // Both refusals come before the serials are touched, so a refused delete leaves the line
    // complete.
    if (GetNumarLivrariDinNir(cod) > 0)
        Opreste("Nu pot renunta la aceasta receptie !  ## Sunt livrari de la aceasta pozitie.");
    if (ExistaDetaliiMifix(cod, "MF"))
        Opreste("Ai generat deja descrieri de Mijloace Fixe pornind de la aceasta  pozitie.## Nu poti sterge !");
    if (NirSer->Active())
    {
        // Without this filter the emptying below would take the serials of every receipt line, not
        // just those of the one being deleted.
        NirSer->SetFilter("CodNirStoc = " + IntToStr(cod));
        NirSer->SetFiltered(true);
        GolesteDataset(NirSer);
    }
}

void TTransfDB::NirSerBeforeDelete(TDataSet *d)
{
    // Serials are checked singly as well, since one can be removed without its receipt line; a
    // serial already delivered from must stay.
    if (GetNumarLivrariDinNirSer(I(d, fNIRSER_CodNirSer)) > 0)
        Opreste("Sunt livrari de la aceasta pozitie ## Nu poti sterge !");
}

// Keeps the serials table showing only the serials of the receipt line the cursor is on. Each move
// replaces the filter, including one left by NirStocBeforeDelete.
void TTransfDB::NirStocAfterScroll(TDataSet *d)
{
    if (!NirSer->Active())
        return;
    NirSer->SetFilter("CodNirStoc = " + IntToStr(I(d, fNIRSTOC_CodNirStoc)));
    NirSer->SetFiltered(true);
}

// ---- the module's functions ---------------------------------------------------------------------------------------

bool TTransfDB::DetaliiMifix()
{
    // Looks at the saved receipt lines on the server, so the check does not depend on the detail
    // tables being open. The first line with generated descriptions is enough to refuse.
    auto q = OpenSql(" SELECT * FROM <OWNER>.NIRSTOC WHERE CODNIR IN (SELECT CODNIR FROM <OWNER>.NIR WHERE CODTRANSF = " +
                         IntToStr(I(TransfTable, fTRANSF_CodTransf)) + " )",
                     Conexiune());
    for (; !q->Eof(); q->Next())
        if (ExistaDetaliiMifix(q->FieldByName("CODNIRSTOC")->AsLargeInt(), "OI"))
        {
            Dlg("Ai generat deja descrieri de Obiecte de inventar pornind de la acest document.## Nu-l poti sterge !``",
                mtError);
            return true;
        }
    return false;
}

// Removes the receipt lines made from one delivery line, across all receipts of the document. Used
// by Livr1BeforeDelete; with either receipt table closed it does nothing.
void TTransfDB::CurataNirStoc(int64_t CodLivr1)
{
    if (!NIR->Active() || !NirStoc->Active())
        return;
    // where the window has a receipt engine the lines go through it, each under its own receipt, so that the
    // receipt's value loses what the line held
    TDocArticole *e = TransfEditForm ? TransfEditForm->MotorReceptie() : nullptr;
    // The walk uses its own cursor, because NIR itself is moved inside the loop.
    TMemTable *receptii = Toate(NIR);
    for (receptii->Last(); !receptii->Bof(); receptii->Prior())
    {
        const int64_t nir = I(receptii, fNIR_CodNir);
        // The engine works on the current receipt, so NIR is placed on the owner before its lines
        // are deleted; otherwise the value would be taken off another receipt.
        if (e)
            NIR->Locate("CodNir", V(nir), {});
        TFiltru f(NirStoc, " (CODNIR = " + IntToStr(nir) + ") and ( CODLIVR1 = " + IntToStr(CodLivr1) + ")");
        // The loop ends only when the filter shows no more rows, so each pass has to remove one; a
        // delete that silently did nothing would repeat forever.
        while (!NirStoc->IsEmpty())
        {
            if (e)
                e->DeleteRecord(true);
            else
                NirStoc->Delete();
        }
    }
    // NIR was moved during the walk, so its scroll handler is run once more to bring whatever
    // depends on the current receipt into line with where it stopped.
    if (e && NIR->AfterScroll)
        NIR->AfterScroll(NIR);
}

int32_t TTransfDB::GetLastTransf1IndexLocal() const
{
    auto q = OpenSql(" SELECT MAX(INDEXLOCAL) FROM <OWNER>.TRANSF1 WHERE CODTRANSF = " +
                         IntToStr(I(TransfTable, fTRANSF_CodTransf)),
                     Conexiune());
    // MAX without matching rows still returns one row holding null, so the null test is the one
    // that catches a document without lines; 0 makes the next line number 1.
    return q->Eof() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsInteger();
}

namespace
{
// Deletes the rows of one link table that belong to a line. A closed table is left alone, and the
// filter limits the loop to that line, so links of other lines are not reached.
void StergeLegaturi(TQlvDBDetailTable *t, int64_t CodTransf1)
{
    if (!t->Active())
        return;
    TFiltru f(t, "CodTransf1 = " + IntToStr(CodTransf1));
    while (!t->IsEmpty())
        t->Delete();
}
} // namespace

void TTransfDB::StergeDinTransfLink(int64_t CodTransf1)
{
    StergeLegaturi(TransfLink, CodTransf1);
}

void TTransfDB::StergeDinImbMifixLink(int64_t CodTransf1)
{
    StergeLegaturi(ImbMifixLink, CodTransf1);
}

// Gives a coefficient for each article object on the receipt lines that has a perishability
// percentage. The table is created without an owner, so the caller must delete it, and must accept
// null when the constant is 2.
TQlvDBSQLTable *TTransfDB::GetTabelaPerisabilitati()
{
    if (Kc("CantNIRCoefPerisab") == 2)
        return nullptr;
    auto *conn = Conexiune();
    // TMP_MANEVRA is a shared working table for codes: it is emptied and refilled here, so codes
    // another routine left in it are lost.
    CurataTabla("TMP_MANEVRA", conn);
    SetCoduriFiltru(Toate(NirStoc), "CODObiect", tfAll, false);
    auto *q = new TQlvDBSQLTable(nullptr);
    q->SetConnection(conn);
    // A percentage of 2 gives (100 - 2) / 100 = 0.98. Articles with no percentage or with 0 are
    // not returned, so a code that is not found means no reduction.
    q->SetSQLText("SELECT O.CodObiect, (100 - A.ProcPerisab)/100 Coef FROM <OWNER>.TMP_MANEVRA T, <OWNER>.NArtObj O, "
                  "<OWNER>.NArt A Where O.CodObiect = T.codUnic and A.CodArticol = O.CodArticol and "
                  "coalesce(A.ProcPerisab,0) <> 0");
    q->Open();
    Index(q, "CodObiect", "CodObiect", true);
    return q;
}

// Writes the header of a transfer made from a receipt. The dataset must already be in insert or
// edit state, and posting is left to the caller.
void AntetTransfDinReceptie(TDataSet *Antet, int32_t TipDoc, TDateTime DataReceptie)
{
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    Antet->Fields(fTRANSF_Subunitatea)->SetAsLargeInt(g_SubunitateDoc);
    Antet->Fields(fTRANSF_TipDoc)->SetAsInteger(TipDoc);
    Antet->Fields(fTRANSF_An)->SetAsInteger(lucru.An);
    Antet->Fields(fTRANSF_Luna)->SetAsInteger(lucru.Luna);
    Antet->Fields(fTRANSF_Anulat)->SetAsInteger(0);
    Antet->Fields(fTRANSF_Blocat)->SetAsInteger(0);
    Antet->Fields(fTRANSF_Operat)->SetAsInteger(1);
    if (TipDoc >= 0 && TipDoc < NrMachete)
        Antet->Fields(fTRANSF_PrefixDoc)->SetAsString(QlvMachete[TipDoc].Prefix);
    int an = 0, luna = 0, zi = 0;
    DecodeDate(DataReceptie, an, luna, zi);
    // As for a new header, a date outside the working month is not written: a receipt of 30 April
    // with May as the working month leaves DataDoc as it was.
    if (an == lucru.An && luna == lucru.Luna)
        Antet->Fields(fTRANSF_DataDoc)->SetAsDateTime(DataReceptie);
}

// Appends and posts one transfer line for a quantity left on a stock line, with the article taken
// from the receipt's article line. LinieArticol must stand on that article, and the caller's Total
// is added to, not reset.
void LinieTransfDinStoc(TDataSet *Linii, TDataSet *LinieArticol, double Rest, int64_t CodNirStoc, bool CuTVA,
                        double &Total)
{
    int64_t um = 0;
    String den;
    // The line is written in the principal unit and not in the unit of the receipt line; that is
    // why Paritate is 1 below and why Rest must be given in the principal unit.
    GetInfoUMImplicita(GetCodUMPrincipala(LinieArticol->Fields(fINTRARI1_UMSec)->AsLargeInt()), um, den);
    const double pret = 0;
    Linii->Append();
    // Set after Append, so it replaces any line type that a new-row handler has put in.
    Linii->Fields(fTRANSF1_TipLinie)->SetAsString(LinieArticol->Fields(fINTRARI1_TipLinie)->AsString());
    Linii->Fields(fTRANSF1_CodObiect)->SetAsLargeInt(LinieArticol->Fields(fINTRARI1_CodObiect)->AsLargeInt());
    Linii->Fields(fTRANSF1_DenObiect)->SetAsString(LinieArticol->Fields(fINTRARI1_DenObiect)->AsString());
    // The VAT code and rate are copied together or not at all, so a line never carries one without
    // the other from here.
    if (CuTVA)
    {
        Linii->Fields(fTRANSF1_CodTVA)->SetValue(LinieArticol->Fields(fINTRARI1_CodTVA)->Value());
        Linii->Fields(fTRANSF1_ProcTVA)->SetValue(LinieArticol->Fields(fINTRARI1_ProcTVA)->Value());
    }
    Linii->Fields(fTRANSF1_UMSec)->SetAsLargeInt(um);
    Linii->Fields(fTRANSF1_DenUM)->SetAsString(den);
    Linii->Fields(fTRANSF1_Paritate)->SetAsFloat(1);
    Linii->Fields(fTRANSF1_Pret)->SetAsFloat(pret);
    Linii->Fields(fTRANSF1_Cant)->SetAsFloat(Rest);
    Linii->Fields(fTRANSF1_Valoare)->SetAsFloat(pret * Rest);
    // The stock line's code is kept as text in this field, which is how the new line can be traced
    // back to the stock it came from.
    Linii->Fields(fTRANSF1_NrCmdInt)->SetAsString(IntToStr(CodNirStoc));
    Total += pret * Rest;
    Linii->Post();
}
