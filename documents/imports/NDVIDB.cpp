/*
 * Holds one import document in a master table and its detail tables, and reacts to what those
 * tables report as the document is opened, edited, saved, cancelled or deleted. The constructor
 * builds the tables and binds the handlers. Opening the master then creates the per-document
 * helpers (number books, accounts, snapshots) that the new-row and save handlers read, and closing
 * it frees them. Handlers that run before a row is deleted either refuse with Abort or clear the
 * dependent rows. A snapshot taken when an edit or a delete begins lets the matching after-hook
 * pass on price changes. The free functions at the end open a document from the list and register
 * the module with its window.
 */
#include "documents/imports/NDVIDB.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/JurnDocs.h"
#include "documents/QlvDBDocObj.h"
#include "documents/TabeleDetaliu.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/inputs/NIntrariDBSaveTools.h"
#include "integrations/DetaliiET.h"
#include "nomenclatures/BarCodeManager.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

// Null while no module exists; the destructor clears it only when it points at the instance being
// destroyed.
TDVIDB *DVIDB = nullptr;

using namespace intrsave;
using qlvtools::CallProc;

namespace
{
// Shared by the refusals for a stock line and for a single serial.
const char MesajLivrari[] = "Sunt livrari de la aceasta pozitie ## Nu poti sterge !";
const char MesajMifixPozitie[] = "Ai generat deja descrieri de Mijloace Fixe pornind de la aceasta  pozitie.## Nu "
                                 "poti sterge !";
const char MesajMifixDocument[] = "Ai generat deja descrieri de Mijloace Fixe pornind de la acest document.## Nu-l "
                                  "poti sterge !";

using doctabele::Detaliu;
using doctabele::Index;

// A monthly constant read as an account: 0 when its value is not a number.
int64_t ContLunar(const char *Simbol)
{
    // Without a session month the constant is looked up with a default TAnLuna.
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    int64_t v = 0;
    // Returning an explicit 0 means a failed parse does not depend on what was left in v.
    return TryStrToInt64(Trim(GetValConstanta(Simbol, l.An, l.Luna)), v) ? v : 0;
}

// The view the header is being used from is the named one.
bool DinView(const TQlvDBMasterTable *t, const TDVIDB *m, const TQlvDBDataViewInfo *Info)
{
    // The dataset's Tag is the view number used below to find the same dataset inside Info.
    TDataSet *v = t ? t->CurrentViewDataset() : nullptr;
    if (!v || !Info)
        return false;
    // Info is dereferenced only after it is found among the module's own components; a pointer
    // that belongs to none of them ends in false.
    for (int i = 0; i < m->ComponentCount(); ++i)
        if (m->Components(i) == Info)
            return Info->FindView(int(v->Tag())) == v;
    return false;
}

TQlvSQLConnection *Conexiune(const TDVIDB *m)
{
    // The cast gives null when the module's connection is missing or of another class, and
    // NVLConnection receives that null.
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}
} // namespace

TDateTime DataNirDinDVI(TDateTime DataDVI, int32_t LucruAn, int32_t LucruLuna)
{
    // A zero date stands for "no customs date" and is passed through, so the caller can leave its
    // field empty.
    if (double(DataDVI) == 0)
        return 0;
    int a = 0, l = 0, z = 0;
    DecodeDate(DataDVI, a, l, z);
    // Within the working month the value goes back untouched, including any time of day; the dates
    // built below carry only the day.
    if (a == LucruAn && l == LucruLuna)
        return DataDVI;
    // For a customs date of 15 March 2024 and working month April 2024, z is 15 and the result is
    // 15 April 2024.
    TDateTime d = 0;
    // a day the working month lacks (31 March in April) falls to its first day
    if (!TryEncodeDate(LucruAn, LucruLuna, z, d))
        d = EncodeDate(LucruAn, LucruLuna, 1);
    return d;
}

// Running it twice does no harm to the name: "Factura.Xml" becomes "Factura.XM~", which no longer
// ends in .XML and comes back unchanged.
String NumeFisierPreluat(const String &Cale)
{
    // The length test comes first because four characters are both compared and cut off below.
    if (Cale.length() < 4 || UpperCase(RightStr(Cale, 4)) != ".XML")
        return Cale;
    return LeftStr(Cale, Cale.length() - 4) + ".XM~";
}

// IntrTable has to be created first, since every Detaliu call takes it as the master. The handlers
// are bound while the tables are still being set up, before the constants are read in
// QlvDBModuleCreate.
TDVIDB::TDVIDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DVIDB");
    // TipDocument() reads this Tag back, so it ends up in the type field of headers, receipts and
    // deliveries, and picks the document prefix from QlvMachete.
    SetTag(5);
    IntrTable = new TQlvDBMasterTable(this);
    IntrTable->SetName("IntrTable");
    IntrTable->SetTableName("TMP_INTRARI");
    IntrTable->UpdateOptions().KeyFields = "CODINTR";
    // With cached updates the edits stay in memory until they are applied, which is what makes
    // cancelling a whole document possible.
    IntrTable->SetCachedUpdates(true);
    IntrTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    IntrTable->SetPackageName("PKG_DVI");
    IntrTable->SetClearTempsName("EMPTY_DVI_TEMPTABLES");

    Intrari1 = Detaliu(this, IntrTable, "Intrari1", "TMP_INTRARI1", true, "CODINTR1");
    IntrLink = Detaliu(this, IntrTable, "IntrLink", "TMP_INTRLINK", false);
    IntrLinkInitial = Detaliu(this, IntrTable, "IntrLinkInitial", "TMP_INTRLINK_INITIAL", false);
    NIR = Detaliu(this, IntrTable, "NIR", "TMP_NIR", true, "CODNIR");
    NirStoc = Detaliu(this, IntrTable, "NirStoc", "TMP_NIRSTOC", true, "CODNIRSTOC");
    NirStoc1 = Detaliu(this, IntrTable, "NirStoc1", "TMP_NIRSTOC1", false);
    NirSer = Detaliu(this, IntrTable, "NirSer", "TMP_NIRSER", true, "CODNIRSER");
    Livr = Detaliu(this, IntrTable, "Livr", "TMP_LIVR", true, "CODLIVR");
    LivrTot = Detaliu(this, IntrTable, "LivrTot", "TMP_LIVRTOT", true, "CODLIVRTOT");
    Livr1 = Detaliu(this, IntrTable, "Livr1", "TMP_LIVR1", false, "CODLIVR1");
    Livr1Initial = Detaliu(this, IntrTable, "Livr1Initial", "TMP_LIVR1_INITIAL", false);
    LivrVal = Detaliu(this, IntrTable, "LivrVal", "TMP_LIVRVAL", false, "CODLIVRVAL");
    General = Detaliu(this, IntrTable, "General", "TMP_GENERAL", false, "CODGENERAL");
    ObligPIF = Detaliu(this, IntrTable, "ObligPIF", "TMP_OBLIGPIF", false, "CODOBLIGPIF");
    OBLIGPIFINITIAL = Detaliu(this, IntrTable, "OBLIGPIFINITIAL", "TMP_OBLIGPIF_INITIAL", false);
    Stingere = Detaliu(this, IntrTable, "Stingere", "TMP_STINGERE", false, "CODSTINGERE");
    StingereInitial = Detaliu(this, IntrTable, "StingereInitial", "TMP_STINGERE_INITIAL", false);
    DVI = Detaliu(this, IntrTable, "DVI", "TMP_DVI", true, "CODDVI");
    DVI1 = Detaliu(this, IntrTable, "DVI1", "TMP_DVI1", true, "CODDVI1");
    IoPartDoc = Detaliu(this, IntrTable, "IoPartDoc", "TMP_IOPARTDOC", false);
    IOPARTVAMA = Detaliu(this, IntrTable, "IOPARTVAMA", "TMP_IOPARTVAMA", false);
    JurnalDoc = Detaliu(this, IntrTable, "JurnalDoc", "TMP_JURNAL", false, "CODJURNAL");
    Jurnal1Doc = Detaliu(this, IntrTable, "Jurnal1Doc", "TMP_JURNAL1", false, "CODJURNAL1");
    RulajDoc = Detaliu(this, IntrTable, "RulajDoc", "TMP_RULAJ", false);
    INVOICEEXT = Detaliu(this, IntrTable, "INVOICEEXT", "TMP_INVOICEEXT", false, "CODINVOICEEXT");
    INVOICE1EXT = Detaliu(this, IntrTable, "INVOICE1EXT", "TMP_INVOICE1EXT", false, "CODINVOICE1EXT");
    INVOICEEXT_INI = Detaliu(this, IntrTable, "INVOICEEXT_INI", "TMP_INVOICEEXT_INI", false);
    INVOICE1EXT_INI = Detaliu(this, IntrTable, "INVOICE1EXT_INI", "TMP_INVOICE1EXT_INI", false);

    CreeazaViews();

    // The handlers capture this; the tables are created with the module as their owner and must
    // not be handed to anything that outlives it.
    IntrTable->AfterOpen = [this](TDataSet *d) { IntrTableAfterOpen(d); };
    IntrTable->BeforeClose = [this](TDataSet *d) { IntrTableBeforeClose(d); };
    IntrTable->AfterClose = [this](TDataSet *d) { IntrTableAfterClose(d); };
    IntrTable->OnNewRecord = [this](TDataSet *d) { IntrTableNewRecord(d); };
    IntrTable->OnValidatePost = [this](TObject *s, bool &CanPost) { IntrTableValidatePost(s, CanPost); };
    IntrTable->AfterNetAppend = [this](TObject *s) { IntrTableAfterNetAppend(s); };
    IntrTable->AfterNetEdit = [this](TObject *s) { IntrTableAfterNetEdit(s); };
    IntrTable->BeforeNetPost = [this](TObject *s) { IntrTableBeforeNetPost(s); };
    IntrTable->AfterNetPost = [this](TObject *s) { IntrTableAfterNetPost(s); };
    IntrTable->BeforeNetDelete = [this](TObject *s) { IntrTableBeforeNetDelete(s); };
    IntrTable->AfterNetDelete = [this](TObject *s) { IntrTableAfterNetDelete(s); };
    IntrTable->BeforeNetCancel = [this](TObject *s) { IntrTableBeforeNetCancel(s); };
    IntrTable->AfterNetCancel = [this](TObject *s) { IntrTableAfterNetCancel(s); };
    // the loaded rows come in the server's order; each table's own index is set after it opens
    for (TQlvDBDetailTable *t : {Intrari1, NirStoc, LivrTot, ObligPIF, DVI1, IoPartDoc, IOPARTVAMA, LivrVal})
        t->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Intrari1->AfterOpen = [this](TDataSet *d) { Intrari1AfterOpen(d); };
    Intrari1->BeforeDelete = [this](TDataSet *d) { Intrari1BeforeDelete(d); };
    Intrari1->OnNewRecord = [this](TDataSet *d) { Intrari1NewRecord(d); };
    NIR->AfterOpen = [this](TDataSet *d) { NIRAfterOpen(d); };
    NIR->BeforeDelete = [this](TDataSet *d) { NIRBeforeDelete(d); };
    NIR->OnNewRecord = [this](TDataSet *d) { NIRNewRecord(d); };
    NirStoc->AfterOpen = [this](TDataSet *d) { NirStocAfterOpen(d); };
    NirStoc->BeforeDelete = [this](TDataSet *d) { NirStocBeforeDelete(d); };
    NirStoc->AfterScroll = [this](TDataSet *d) { NirStocAfterScroll(d); };
    NirSer->AfterOpen = [this](TDataSet *d) { NirSerAfterOpen(d); };
    NirSer->BeforeDelete = [this](TDataSet *d) { NirSerBeforeDelete(d); };
    NirSer->OnNewRecord = [this](TDataSet *d) { NirSerNewRecord(d); };
    Livr->AfterOpen = [this](TDataSet *d) { LivrAfterOpen(d); };
    Livr->BeforeDelete = [this](TDataSet *d) { LivrBeforeDelete(d); };
    Livr->OnNewRecord = [this](TDataSet *d) { LivrNewRecord(d); };
    LivrTot->AfterOpen = [this](TDataSet *d) { LivrTotAfterOpen(d); };
    LivrTot->BeforeDelete = [this](TDataSet *d) { LivrTotBeforeDelete(d); };
    LivrTot->OnNewRecord = [this](TDataSet *d) { LivrTotNewRecord(d); };
    Livr1->BeforeDelete = [this](TDataSet *d) { Livr1BeforeDelete(d); };
    // Livr1BeforeDelete searches LivrVal by this same field.
    LivrVal->AfterOpen = [](TDataSet *d) { Index(d, "CodLivr1", "CodLivr1", true); };
    ObligPIF->AfterOpen = [this](TDataSet *d) { ObligPIFAfterOpen(d); };
    ObligPIF->BeforeDelete = [this](TDataSet *d) { ObligPIFBeforeDelete(d); };
    DVI->AfterOpen = [this](TDataSet *d) { DVIAfterOpen(d); };
    DVI->OnNewRecord = [this](TDataSet *d) { DVINewRecord(d); };
    DVI1->AfterOpen = [this](TDataSet *d) { DVI1AfterOpen(d); };
    DVI1->OnNewRecord = [this](TDataSet *d) { DVI1NewRecord(d); };
    for (TQlvDBDetailTable *t : {IoPartDoc, IOPARTVAMA})
        t->AfterOpen = [](TDataSet *d) { Index(d, "CodPart", "CodPart", true); };
    INVOICEEXT->OnNewRecord = [this](TDataSet *d) { INVOICEEXTNewRecord(d); };
    INVOICE1EXT->OnNewRecord = [this](TDataSet *d) { INVOICE1EXTNewRecord(d); };

    QlvDBModuleCreate();
}

TDVIDB::~TDVIDB()
{
    ElibereazaObiecte();
    // Another instance may have taken the global over by now, so it is cleared only when it still
    // points here.
    if (DVIDB == this)
        DVIDB = nullptr;
}

// The factory that AllocModule and the document registry call when they need a new instance.
TQlvDBModule *TDVIDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDVIDB(AOwner, UseSQLConnection);
}

// These settings are read once per module, so a constant or permission changed later is seen only
// by a newly created module.
void TDVIDB::QlvDBModuleCreate()
{
    SkipValidareUM1 = KConst && KConst->GetConstObj("SkipValidareUM1", true)->AsBoolean();
    SkipValidareUM2 = KConst && KConst->GetConstObj("SkipValidareUM2", true)->AsBoolean();
    // The flag is the reverse of the permission: true when the user does not hold BLIND.
    KConstBlind = !AccesGranted("BLIND");
    std::unique_ptr<TStringList> tipuri = std::make_unique<TStringList>();
    // The same document type as the Tag set in the constructor; the two must change together.
    tipuri->SetCommaText("5");
    checkStructExtensieForTipDocs(tipuri.get(), Conexiune(this));
}

// Runs on opening, after closing and from the destructor, often with nothing left to free. Each
// pointer is set to null after its delete, so repeated calls have no effect.
void TDVIDB::ElibereazaObiecte()
{
    for (TCarnetDoc **c : {&CarnetReceptii, &CarnetLivrari})
    {
        delete *c;
        *c = nullptr;
    }
    delete DocStatus;
    DocStatus = nullptr;
    delete DetaliiET;
    DetaliiET = nullptr;
}

// ---- opening and closing -----------------------------------------------------------------------------------------

void TDVIDB::IntrTableAfterOpen(TDataSet *d)
{
    d->Fields(fINTRARI_DataDoc)->SetEditMask("99.99.9999");
    d->Fields(fINTRARI_DataRefScad)->SetEditMask("99.99.9999");
    d->Fields(fINTRARI_ValDoc)->SetDisplayFormat("#,##0.00#");
    // Clears the helpers of an earlier opening before the pointers are overwritten; otherwise
    // those objects would leak.
    ElibereazaObiecte();
    // Each book is tied to its table by the positions of the book and number fields, so a change
    // in the column order has to reach these constants too.
    CarnetReceptii = new TCarnetDoc(41, NIR, fNIR_CarnetNir, fNIR_NrNir, -1, -1, true, false, false);
    CarnetLivrari = new TCarnetDoc(40, Livr, fLIVR_CarnetLivr, fLIVR_NrLivr, -1, -1, true, false, false);
    // The accounts are taken for the working month at the moment of opening; DVINewRecord copies
    // the customs expense and VAT ones into the declaration without reading them again.
    ContCheltuieliVama = ContLunar("CCheltVama");
    ContTVAVama = ContLunar("CTVAVama");
    ContPartidaSimpla = ContLunar("CPartidaSimpla");
    DocStatus = new TQlvDocStatus;
    DocStatus->InitDoc(TipDocument(), IntrTable, nullptr);
    DetaliiET = new TDetaliiETObj;
    DetaliiET->InitDoc(TipDocument(), IntrTable, nullptr);
    // Each opening starts with empty lists, so no price snapshot or imported file name carries
    // over from the document before.
    PMPObj = std::make_unique<TStringList>();
    PMPObjInitial = std::make_unique<TStringList>();
    FisiereImportate = std::make_unique<TStringList>();
}

// Once these are gone, the save and cancel hooks find FisiereImportate null, which they test for.
void TDVIDB::IntrTableBeforeClose(TDataSet *)
{
    PMPObj.reset();
    PMPObjInitial.reset();
    FisiereImportate.reset();
}

void TDVIDB::IntrTableAfterClose(TDataSet *)
{
    // Freed only after the close, so handlers raised while the table is closing still find the
    // number books.
    ElibereazaObiecte();
}

void TDVIDB::Intrari1AfterOpen(TDataSet *d)
{
    // At least two and at most seven decimals: 12.5 shows as 12.50, while a longer unit price
    // keeps its digits.
    d->Fields(fINTRARI1_PU)->SetDisplayFormat("#,##0.00#####");
    d->Fields(fINTRARI1_Cant)->SetDisplayFormat("#,##0.#####");
    d->Fields(fINTRARI1_Valoare)->SetDisplayFormat("#,##0.####");
    d->Fields(fINTRARI1_TVA)->SetDisplayFormat("#,##0.##");
    d->Fields(fINTRARI1_AdDim)->SetDisplayFormat("#,##0.##");
    d->Fields(fINTRARI1_TG)->SetEditMask("99/99/9999");
    Index(d, "CodIntr1", "CodIntr1", false);
    Index(d, "IndexLocal", "IndexLocal", true);
}

void TDVIDB::NIRAfterOpen(TDataSet *d)
{
    d->Fields(fNIR_DataNir)->SetEditMask("99/99/9999");
    d->Fields(fNIR_Valoare)->SetDisplayFormat("#,##0.00");
    Index(d, "CodNIR", "CodNIR", false);
}

void TDVIDB::NirStocAfterOpen(TDataSet *d)
{
    d->Fields(fNIRSTOC_CantFurn)->SetDisplayFormat("#,##0.##");
    d->Fields(fNIRSTOC_CantNir)->SetDisplayFormat("#,##0.##");
    d->Fields(fNIRSTOC_Pret)->SetDisplayFormat("#,##0.####");
    d->Fields(fNIRSTOC_Valoare)->SetDisplayFormat("#,##0.####");
    d->Fields(fNIRSTOC_Supliment)->SetDisplayFormat("#,##0.00");
    // Lines are grouped by receipt, then ordered by IndexMaster; the line's own code settles ties
    // and keeps the order stable.
    Index(d, "Ordinea", "CodNir;IndexMaster;CodNirStoc", true);
}

void TDVIDB::NirSerAfterOpen(TDataSet *d)
{
    for (int32_t i : {fNIRSER_DataProd, fNIRSER_TG, fNIRSER_DataProd1, fNIRSER_TG1})
        d->Fields(i)->SetEditMask("99.99.9999");
    Index(d, "Serie", "Serie", false);
}

void TDVIDB::LivrAfterOpen(TDataSet *d)
{
    d->Fields(fLIVR_DataLivr)->SetEditMask("99/99/9999");
}

void TDVIDB::LivrTotAfterOpen(TDataSet *d)
{
    d->Fields(fLIVRTOT_Cant)->SetDisplayFormat("#,##0.#####");
    for (int32_t i : {fLIVRTOT_PretInreg, fLIVRTOT_PretAchiz})
        d->Fields(i)->SetDisplayFormat("#,##0.##");
    for (int32_t i : {fLIVRTOT_PMP, fLIVRTOT_PMPValuta, fLIVRTOT_PMPDoc, fLIVRTOT_PMPValutaDoc})
        d->Fields(i)->SetDisplayFormat("#,##0.####");
    Index(d, "CodLivr", "CodLivr", true);
}

void TDVIDB::ObligPIFAfterOpen(TDataSet *d)
{
    d->Fields(fOBLIGPIF_Termen)->SetEditMask("99.99.9999");
    d->Fields(fOBLIGPIF_Procent)->SetDisplayFormat("#,##0.00");
    // There is no 0 before the decimal point, so an amount of 0.5 shows as .50.
    d->Fields(fOBLIGPIF_Valoare)->SetDisplayFormat("#,###.00");
    Index(d, "CodObligPIF", "CodObligPIF", false);
    Index(d, "Termen", "Termen", false);
}

void TDVIDB::DVIAfterOpen(TDataSet *d)
{
    d->Fields(fDVI_DataDoc)->SetEditMask("99.99.9999");
}

void TDVIDB::DVI1AfterOpen(TDataSet *d)
{
    for (int32_t i : {fDVI1_Cant, fDVI1_PretValuta, fDVI1_Valoare, fDVI1_TVA})
        d->Fields(i)->SetDisplayFormat("#,##0.00");
    d->Fields(fDVI1_PretImport)->SetDisplayFormat("#,##0.0000");
    Index(d, "CodIntr1", "CodIntr1", false);
    Index(d, "CodDVI1", "CodDVI1", false);
    Index(d, "IndexLocal", "IndexLocal", true);
}

// Acts as the master-detail link: moving to another stock line narrows NirSer to that line's
// serials. Code that needs the serials of the whole document has to lift this filter first.
void TDVIDB::NirStocAfterScroll(TDataSet *d)
{
    if (!NirSer->Active())
        return;
    NirSer->SetFilter("CodNirStoc = " + IntToStr(I(d, fNIRSTOC_CodNirStoc)));
    NirSer->SetFiltered(true);
}

// ---- new rows ------------------------------------------------------------------------------------------------------

void TDVIDB::IntrTableNewRecord(TDataSet *d)
{
    auto set = [d](int32_t Pos, int64_t v) { d->Fields(Pos)->SetAsLargeInt(v); };
    // Decided once, from the view in which the user started the document, and used further down to
    // choose the invoice type.
    DVIFaraNir = DinView(IntrTable, this, ViewMareFaraNIR);
    set(fINTRARI_ProRata, KcS("ProRata"));
    set(fINTRARI_TipDoc, TipDocument());
    if (g_AnLuna)
    {
        set(fINTRARI_An, g_AnLuna->Lucru().An);
        set(fINTRARI_Luna, g_AnLuna->Lucru().Luna);
    }
    // The header and both number books must agree on the subunit, because the books are used
    // later, when receipts and deliveries are added.
    const int64_t sub = GetSubunitateDoc(0, false);
    set(fINTRARI_Subunitate, sub);
    for (TCarnetDoc *c : {CarnetReceptii, CarnetLivrari})
        if (c)
            c->SubunitateDocument = int32_t(sub);
    set(fINTRARI_TipSAFT, 0);
    set(fINTRARI_Operat, 1);
    set(fINTRARI_Blocat, KConst && KConst->K_BlocajIntrari && KConst->K_BlocajIntrari->AsBoolean() ? 1 : 0);
    set(fINTRARI_TipET, 0);
    set(fINTRARI_Anulat, 0);
    // Guards the index into QlvMachete; a type outside the table leaves the prefix empty.
    if (TipDocument() >= 0 && TipDocument() < NrMachete)
        d->Fields(fINTRARI_PrefixDoc)->SetAsString(QlvMachete[TipDocument()].Prefix);
    set(fINTRARI_Curs, 1);
    set(fINTRARI_Moneda, 0);
    set(fINTRARI_TipRepSuplim, KcS("TipRepSuplim"));
    // Constant 1 gives type 2 and constant 3 gives type 4; other values, 0 and 2 included, give
    // type 1.
    const int64_t taxInversa = KcS("ImplicitTaxInversa");
    set(fINTRARI_TipTVA, taxInversa == 1 ? 2 : taxInversa == 3 ? 4 : 1);
    set(fINTRARI_TipTranzactie, KcS("ImplicitIntracomunit") == 1 ? 2 : 3);
    // Only a document started from the view without receipts gets this type; in the other views
    // the field is not set here.
    if (DVIFaraNir)
        set(fINTRARI_TipFactura, 10);
    if (KcS("ExclusPlata") == 1)
        set(fINTRARI_ExclusPlata, 1);
    // Needs both the constant and a remembered date; with LastDate at 0 the document date stays
    // empty for the user to fill in.
    if (KcS("MemoZiIntrari") == 1 && double(LastDate) != 0)
        d->Fields(fINTRARI_DataDoc)->SetAsDateTime(LastDate);
    set(fINTRARI_StadiuWMS, 0);
    // The declaration row is created along with the header, because new DVI1 lines copy its code
    // and new receipts read its date. Posting it at once leaves the user with an existing row to
    // edit.
    if (DVI->Active())
    {
        DVI->Append();
        DVI->Post();
    }
}

void TDVIDB::Intrari1NewRecord(TDataSet *d)
{
    if (g_AnLuna)
    {
        d->Fields(fINTRARI1_An)->SetAsInteger(g_AnLuna->Lucru().An);
        d->Fields(fINTRARI1_Luna)->SetAsInteger(g_AnLuna->Lucru().Luna);
    }
    // Incremented before use: after the reset to 0 for a new document the first line gets 1. The
    // number of a line deleted meanwhile is not given out again, since the counter only goes up
    // until the next append or edit.
    d->Fields(fINTRARI1_IndexLocal)->SetAsInteger(++LastIntr1IndexLocal);
    d->Fields(fINTRARI1_CoefDiscMaj)->SetAsInteger(1);
}

void TDVIDB::DVINewRecord(TDataSet *d)
{
    // Keeps bound controls from redrawing after each of the assignments below; it must be paired
    // with EnableControls.
    d->DisableControls();
    d->Fields(fDVI_CodIntr)->SetValue(IntrTable->Fields(fINTRARI_CodIntr)->Value());
    d->Fields(fDVI_TipRepSuplim)->SetAsInteger(1);
    d->Fields(fDVI_TipImport)->SetAsInteger(0);
    d->Fields(fDVI_TaxeIncluse)->SetAsInteger(1);
    d->Fields(fDVI_FisaVama)->SetAsInteger(1);
    d->Fields(fDVI_TaxePeChelt)->SetAsInteger(0);
    d->Fields(fDVI_ContChelt)->SetAsLargeInt(ContCheltuieliVama);
    d->Fields(fDVI_ContTVA)->SetAsLargeInt(ContTVAVama);
    d->Fields(fDVI_ContSuplim)->SetAsLargeInt(KcS("CValSuplimDVI"));
    d->EnableControls();
}

void TDVIDB::DVI1NewRecord(TDataSet *d)
{
    d->Fields(fDVI1_TipLinie)->SetAsString("=");
    // Takes the code from the current declaration row, which IntrTableNewRecord adds together with
    // the header.
    d->Fields(fDVI1_CodDVI)->SetValue(DVI->Fields(fDVI_CodDVI)->Value());
    d->Fields(fDVI1_IndexLocal)->SetAsInteger(++LastDVI1IndexLocal);
}

void TDVIDB::NIRNewRecord(TDataSet *d)
{
    d->Fields(fNIR_Blocat)->SetAsInteger(0);
    d->Fields(fNIR_Anulat)->SetAsInteger(0);
    // With the constant at 1 a receipt starts unposted, and IntrTableBeforeNetPost then leaves
    // that state alone when the header is posted.
    d->Fields(fNIR_Operat)->SetAsInteger(KcS("NirIntrNeoperat") == 1 ? 0 : 1);
    // A closed declaration table and an empty customs date both lead to the zero date below.
    TField *vama = DVI->Active() ? DVI->Fields(fDVI_DataDoc) : nullptr;
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const TDateTime data =
        DataNirDinDVI(vama && !vama->IsNull() ? vama->AsDateTime() : TDateTime(0), lucru.An, lucru.Luna);
    // Zero means there is no customs date; the field is made null, since writing the zero would
    // store a real date.
    if (double(data) == 0)
        d->Fields(fNIR_DataNir)->Clear();
    else
        d->Fields(fNIR_DataNir)->SetAsDateTime(data);
    d->Fields(fNIR_TipNir)->SetAsInteger(TipDocument());
    d->Fields(fNIR_Gest)->SetAsInteger(0);
    // The defaults above hold even when no number book exists; only the numbering is skipped.
    if (!CarnetReceptii)
        return;
    // The book is set before the number. NIRBeforeDelete hands both back if the receipt is
    // deleted.
    CarnetReceptii->RecordChange();
    CarnetReceptii->SetCarnetDoc();
    CarnetReceptii->SetNrDoc();
}

void TDVIDB::NirSerNewRecord(TDataSet *d)
{
    CompleteazaSerieNoua(d, NirStoc);
}

void TDVIDB::LivrNewRecord(TDataSet *d)
{
    d->Fields(fLIVR_Operat)->SetAsInteger(1);
    d->Fields(fLIVR_Anulat)->SetAsInteger(0);
    // Copied once, when the row is created; a later change of the document date is not carried
    // over by this handler.
    d->Fields(fLIVR_DataLivr)->SetValue(IntrTable->Fields(fINTRARI_DataDoc)->Value());
    d->Fields(fLIVR_TipLivr)->SetAsInteger(TipDocument());
    if (!CarnetLivrari)
        return;
    CarnetLivrari->RecordChange();
    CarnetLivrari->SetCarnetDoc();
    CarnetLivrari->SetNrDoc();
}

void TDVIDB::LivrTotNewRecord(TDataSet *d)
{
    d->Fields(fLIVRTOT_CodIoArt)->SetAsInteger(0);
    d->Fields(fLIVRTOT_Gest)->SetAsInteger(0);
    d->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(0);
    // Matches the zero warehouse and article above: two question marks parted by a carriage
    // return, one for each part of the text.
    d->Fields(fLIVRTOT_DenGestIoArt)->SetAsString("?\r?");
}

void TDVIDB::INVOICEEXTNewRecord(TDataSet *d)
{
    d->Fields(fINVOICEEXT_CodIntr)->SetValue(IntrTable->Fields(fINTRARI_CodIntr)->Value());
}

void TDVIDB::INVOICE1EXTNewRecord(TDataSet *d)
{
    // Uses the current invoice line, so Intrari1 must be positioned on the line the extension
    // belongs to.
    d->Fields(fINVOICE1EXT_CodIntr1)->SetValue(Intrari1->Fields(fINTRARI1_CodIntr1)->Value());
}

// ---- queries -------------------------------------------------------------------------------------------------------

int32_t TDVIDB::GetLastIntr1IndexLocal() const
{
    // Reads the stored lines and not the working table, so it sees no line added since the last
    // save. It is meant to run once when editing starts, before new numbers are given out.
    return int32_t(Numar(Conexiune(this), " SELECT MAX(INDEXLOCAL) FROM <OWNER>.INTRARI1 WHERE CODINTR = " +
                                              IntToStr(I(IntrTable, fINTRARI_CodIntr))));
}

int32_t TDVIDB::GetLastDVI1IndexLocal() const
{
    // The document code is held on the declaration, so the lines are reached through a join on
    // CODDVI.
    return int32_t(Numar(Conexiune(this),
                         " SELECT MAX(INDEXLOCAL) FROM <OWNER>.DVI1 D1, <OWNER>.DVI D WHERE D.CODDVI = D1.CODDVI AND "
                         "D.CODINTR = " +
                             IntToStr(I(IntrTable, fINTRARI_CodIntr))));
}

bool TDVIDB::ImbunatatireStinsa(int64_t CodIntr1) const
{
    return Numar(Conexiune(this), " SELECT COUNT(*) FROM <OWNER>.IMBMIFIXLINK WHERE CODINTR1 = " + IntToStr(CodIntr1)) >
           0;
}

// With a reference date of 10 June and a document date of 1 June the result is 10 June; without
// the reference it is 1 June, and with neither it is 0.
TDateTime TDVIDB::GetDataReferintaScadente() const
{
    TField *ref = IntrTable->Fields(fINTRARI_DataRefScad);
    // A stored zero counts as missing, just like null.
    if (!ref->IsNull() && ref->AsDateTime() > 0)
        return ref->AsDateTime();
    TField *doc = IntrTable->Fields(fINTRARI_DataDoc);
    return doc->IsNull() ? TDateTime(0) : doc->AsDateTime();
}

bool TDVIDB::DetaliiMifix()
{
    // Goes through the stored stock lines, not NirStoc, because the question is about what other
    // records may already refer to.
    auto q = OpenSql("SELECT * FROM <OWNER>.NIRSTOC WHERE CODNIR IN (SELECT CODNIR FROM <OWNER>.NIR WHERE CODINTR = " +
                         IntToStr(I(IntrTable, fINTRARI_CodIntr)) + " )",
                     Conexiune(this));
    // Stops at the first match, so the user sees one message however many lines have descriptions.
    for (; !q->Eof(); q->Next())
        if (ExistaDetaliiMifix(q->FieldByName("CODNIRSTOC")->AsLargeInt(), "MF"))
        {
            Dlg(MesajMifixDocument, mtError);
            return true;
        }
    return false;
}

void TDVIDB::StergeDinIntrLink(int64_t CodIntr1)
{
    // The filter is what limits the emptying to this invoice line; f has to stay alive until
    // GolesteDataset has finished.
    TFiltruTemporar f(IntrLink, "CodIntr1 = " + IntToStr(CodIntr1));
    GolesteDataset(IntrLink);
}

// ---- deletes of rows -------------------------------------------------------------------------------------------------

void TDVIDB::Intrari1BeforeDelete(TDataSet *d)
{
    const int64_t linie = I(d, fINTRARI1_CodIntr1);
    // The conditions run in this order on purpose: lines of type "=" cost no query, and the
    // question appears only when advance expenses exist. An answer other than Yes stops the
    // delete.
    if (S(d, fINTRARI1_TipLinie) != "=" &&
        Numar(Conexiune(this), " SELECT COUNT(*) FROM <OWNER>.CHELTAVANS WHERE CODINTR1 = " + IntToStr(linie)) >= 1 &&
        !Intreaba("Articolul figureaza in evidenta cheltuielilor in avans# Stergerea acestui articol va avea ca efect "
                  "si stergerea acestor cheltuieli.# Continui stergerea ?",
                  mtConfirmation, mbYes))
        Abort();
    // This refusal offers no choice: the message has only an OK button and the delete is aborted
    // after it.
    if (I(d, fINTRARI1_CodMifix) != 0 && ImbunatatireStinsa(linie))
    {
        MultiLangMsgDlg("Aceasta linie figureaza in evidenta imbunatatirilor de MIFIX ca fiind deja stinsa.#Nu o poti "
                        "sterge",
                        String(), mtConfirmation, taCenter, {mbOK}, mbOK, 0);
        Abort();
    }
    // Both refusals are behind, so the dependent rows can go now. Clearing them earlier would
    // strip a line that then stays in the document.
    DeleteExtensieDetail(Intrari1);
    if (IntrLink->Active())
        StergeDinIntrLink(linie);
    const int64_t storno = I(d, fINTRARI1_CodObligStorno);
    // Applies to "V" lines tied to a storno obligation. The callback is bound by the window, so
    // without one the links are left as they are.
    if (S(d, fINTRARI1_TipLinie) == "V" && storno != 0 && RupeLegaturiStorno)
        RupeLegaturiStorno(storno);
}

void TDVIDB::NIRBeforeDelete(TDataSet *d)
{
    // Runs before the delete because the number and its book are read from the row while it still
    // exists.
    if (CarnetReceptii)
        CarnetReceptii->UnLockNumarDoc(F(d, fNIR_NrNir), I(d, fNIR_CarnetNir));
}

void TDVIDB::NirStocBeforeDelete(TDataSet *d)
{
    const int64_t cod = I(d, fNIRSTOC_CodNirStoc);
    // Both refusals come before the serials are touched, so a stock line that has to stay keeps
    // them.
    if (GetNumarLivrariDinNir(cod) > 0)
    {
        Dlg(MesajLivrari, mtError);
        Abort();
    }
    if (ExistaDetaliiMifix(cod, "MF"))
    {
        Dlg(MesajMifixPozitie, mtError);
        Abort();
    }
    // The filter is set again here and not taken from NirStocAfterScroll: GolesteDataset empties
    // whatever is visible, which must be this line's serials and nothing else.
    if (NirSer->Active())
    {
        NirSer->SetFilter("CodNirStoc = " + IntToStr(cod));
        NirSer->SetFiltered(true);
        GolesteDataset(NirSer);
    }
}

void TDVIDB::NirSerBeforeDelete(TDataSet *d)
{
    // The same rule as for the stock line, applied when one serial is removed on its own.
    if (GetNumarLivrariDinNirSer(I(d, fNIRSER_CodNirSer)) > 0)
    {
        Dlg(MesajLivrari, mtError);
        Abort();
    }
}

void TDVIDB::LivrBeforeDelete(TDataSet *d)
{
    // Gives the delivery number back to its book, as NIRBeforeDelete does for receipts.
    if (CarnetLivrari)
        CarnetLivrari->UnLockNumarDoc(F(d, fLIVR_NrLivr), I(d, fLIVR_CarnetLivr));
}

void TDVIDB::LivrTotBeforeDelete(TDataSet *d)
{
    // the filter stays on the line's code, as the detail grid shows it
    Livr1->SetFiltered(false);
    Livr1->SetFilter("CodLivrTot = " + IntToStr(I(d, fLIVRTOT_CodLivrTot)));
    Livr1->SetFiltered(true);
    GolesteDataset(Livr1);
}

void TDVIDB::Livr1BeforeDelete(TDataSet *d)
{
    // The value row depends on the split line and goes with it; a line without a value row is
    // simply deleted.
    if (LivrVal->Active() && LivrVal->Locate("CodLivr1", Variant(static_cast<long long>(I(d, fLIVR1_CodLivr1))), {}))
        LivrVal->Delete();
}

void TDVIDB::ObligPIFBeforeDelete(TDataSet *d)
{
    // An obligation already settled through cash or bank must stay, or those transactions would
    // point at nothing.
    if (Obligatie_Stinsa(I(d, fOBLIGPIF_CodObligPIF)) > 0)
    {
        Dlg("Sunt tranzactii CASA/BANCA care sting aceasta obligatie de plata !## Nu o poti sterge !", mtError);
        Abort();
    }
    const int64_t grup = I(d, fOBLIGPIF_CodGeneral);
    // Narrows General to the obligation's group, so the Delete below can only hit that group's
    // row.
    General->SetFiltered(false);
    General->SetFilter("CodGeneral = " + IntToStr(grup));
    General->SetFiltered(true);
    try
    {
        // the group's last obligation takes the group with it
        TMemTable *c = Toate(ObligPIF);
        // The row being deleted is still in the table and counts too, so 1 means it is the last.
        // With two obligations in group 12, deleting the first counts 2 and keeps the group;
        // deleting the second counts 1 and removes it.
        int32_t inGrup = 0;
        for (c->First(); !c->Eof(); c->Next())
            inGrup += I(c, fOBLIGPIF_CodGeneral) == grup ? 1 : 0;
        if (inGrup == 1 && !General->IsEmpty())
            General->Delete();
    }
    catch (...)
    {
        // Lifts the filter before passing the error on; otherwise the other groups would stay
        // hidden for the rest of the session.
        General->SetFiltered(false);
        General->SetFilter(String());
        throw;
    }
    General->SetFiltered(false);
    General->SetFilter(String());
}

// ---- framework hooks of the header ---------------------------------------------------------------------------------

void TDVIDB::IntrTableValidatePost(TObject *Sender, bool &CanPost)
{
    // the window binds the checks: they read its engines and obligations (a module without one saves unchecked)
    if (ValidarePost)
        ValidarePost(Sender, CanPost);
}

void TDVIDB::IntrTableAfterNetAppend(TObject *)
{
    // A new document has no earlier effect on stock prices, so the save must start from an empty
    // snapshot.
    if (PMPObjInitial)
        ClearPMPObj(PMPObjInitial.get());
    // The first invoice line and the first declaration line will both get number 1.
    LastIntr1IndexLocal = 0;
    LastDVI1IndexLocal = 0;
}

void TDVIDB::IntrTableAfterNetEdit(TObject *)
{
    // IntrTableBeforeNetDelete can leave this pointer null, so the list may have to be created
    // again.
    if (!PMPObjInitial)
        PMPObjInitial = std::make_unique<TStringList>();
    ClearPMPObj(PMPObjInitial.get());
    // Editing an old document brings its pro rata up to the current constant.
    IntrTable->Fields(fINTRARI_ProRata)->SetAsLargeInt(KcS("ProRata"));
    // Only a posted document has already counted in the average prices; for an unposted one the
    // snapshot stays empty.
    if (I(IntrTable, fINTRARI_Operat) == 1)
    {
        // The list leaves the unique_ptr for the calls and is taken back after them, so the
        // pointer ends up owning whatever l refers to by then.
        TStringList *l = PMPObjInitial.release();
        CreatePMPObj_FromFile(l, Toate(NirStoc), "CantNIR", "Pret", "Adaos", "PUVal");
        // Deliveries go in by quantity alone, while receipts above also bring price, markup and
        // value.
        CreatePMPObj_FromFile(l, Toate(LivrTot), "Cant", String(), String(), String());
        PMPObjInitial.reset(l);
    }
    // New lines continue after the highest stored number: with 7 in the database the next one gets
    // 8. This must come before any line is added.
    LastIntr1IndexLocal = GetLastIntr1IndexLocal();
    LastDVI1IndexLocal = GetLastDVI1IndexLocal();
}

void TDVIDB::IntrTableBeforeNetPost(TObject *)
{
    // The header decides: its posted and cancelled flags are copied to the receipts and deliveries
    // just before the save, so they cannot drift apart.
    const int64_t operat = I(IntrTable, fINTRARI_Operat), anulat = I(IntrTable, fINTRARI_Anulat);
    // receipt notes may stay unposted under a posted header by NirIntrNeoperat
    const bool nirNeoperat = operat == 1 && KcS("NirIntrNeoperat") == 1;
    for (TQlvDBDetailTable *t : {NIR, Livr})
    {
        const bool esteNir = t == NIR;
        // A filter left on would keep the hidden notes at their old flags.
        t->SetFiltered(false);
        for (t->First(); !t->Eof(); t->Next())
        {
            t->Edit();
            // With a posted header and NirIntrNeoperat at 1, receipts keep their own flag and
            // deliveries become posted. With an unposted header the exception is off and both
            // become unposted.
            if (!(esteNir && nirNeoperat))
                t->Fields(esteNir ? int(fNIR_Operat) : int(fLIVR_Operat))->SetAsLargeInt(operat);
            t->Fields(esteNir ? int(fNIR_Anulat) : int(fLIVR_Anulat))->SetAsLargeInt(anulat);
            t->Post();
        }
    }
    // Locks the document on saving unless it is excluded from payment.
    if (I(IntrTable, fINTRARI_ExclusPlata) == 0 && KcS("LockAcceptatPlata") == 1)
        IntrTable->Fields(fINTRARI_Blocat)->SetAsInteger(1);
    // an unposted or cancelled document keeps no split delivery line
    if (operat == 0 || anulat == 1)
    {
        // LivrTotBeforeDelete and the grid leave a filter on one delivery line; without lifting
        // it, only that line's split rows would go.
        Livr1->SetFiltered(false);
        GolesteDataset(Livr1);
    }
}

void TDVIDB::IntrTableAfterNetPost(TObject *)
{
    // the serials generated for the import are stored now: their reservations go
    DeblocheazaSerii(Conexiune(this));
    // The second list is the state from before the edit, empty for a new document.
    PropagaModifPMP(PMPObj.get(), PMPObjInitial.get());
    // While a wizard is running the list of affected documents is not shown.
    if (!(Accelerator && Accelerator->WizRunning))
        DoShowDirtyDocs();
    if (KcS("AutoObInv") == 1)
    {
        // The document is already saved at this point, so a missing classification code only
        // brings a message and skips the automatic step.
        if (KcS("CodClasifObInv") < 1)
            Dlg("Rezolvare automata obiecte de inventar : Nu ai setat contanta privind codul de clasificare implicit",
                mtError);
        else
            Conexiune(this)->ExecuteDirect("BEGIN <PERFORM> PKG_INTRARI.SOLVE_OBINV(" +
                                           IntToStr(I(IntrTable, fINTRARI_CodIntr)) + "," +
                                           IntToStr(KcS("CodClasifObInv")) + "); END;");
    }
    // The files are renamed only after a successful save, so a document that was never stored
    // leaves its source files with their names.
    if (FisiereImportate)
    {
        // a file that cannot be renamed keeps its name, unreported
        for (int i = 0; i < FisiereImportate->Count(); ++i)
        {
            const String vechi = FisiereImportate->Strings(i);
            const String nou = NumeFisierPreluat(vechi);
            // Names that do not end in .XML come back unchanged and are not touched on disk.
            if (nou != vechi)
                RenameFile(vechi, nou);
        }
        // Without this a second save of the open document would try to rename files that no longer
        // have these names.
        FisiereImportate->Clear();
    }
}

void TDVIDB::IntrTableBeforeNetCancel(TObject *)
{
    // Called before the cancel, while the receipt and delivery rows the books are tied to are
    // still there.
    for (TCarnetDoc *c : {CarnetReceptii, CarnetLivrari})
        if (c)
            c->OnCancelDocument();
}

void TDVIDB::IntrTableAfterNetCancel(TObject *)
{
    // The imported files are forgotten but keep their names.
    if (FisiereImportate)
        FisiereImportate->Clear();
    // Reservations of generated serials are dropped here as well, since no save will follow to do
    // it.
    DeblocheazaSerii(Conexiune(this));
}

void TDVIDB::IntrTableBeforeNetDelete(TObject *)
{
    // DetaliiMifix has already shown the reason, so nothing more is said here.
    if (DetaliiMifix())
        Abort();
    // A document can be deleted from a browse view, so the type and the posted flag are read from
    // the current view where it has those columns. The fallbacks are the module's own type and the
    // header table.
    TDataSet *v = IntrTable->CurrentViewDataset() ? IntrTable->CurrentViewDataset() : IntrTable;
    TField *tip = v->FindField("TIPDOC");
    if (!CanDeleteDoc(tip ? int32_t(tip->AsInteger()) : TipDocument(), IntrTable))
        Abort();
    // Drops a snapshot left by an earlier edit, which would otherwise be propagated as if it
    // belonged to this delete.
    if (PMPObjInitial)
    {
        TStringList *l = PMPObjInitial.release();
        FreePMPObj(l);
    }
    TField *operat = v->FindField("OPERAT");
    // Taken from the server before the delete, because afterwards the rows are gone. An unposted
    // document gets no snapshot, and IntrTableAfterNetDelete then does nothing.
    if ((operat ? operat->AsInteger() : I(IntrTable, fINTRARI_Operat)) == 1)
        PMPObjInitial.reset(CreatePMPObj_FromServer("CODINTR", I(IntrTable, fINTRARI_CodIntr)));
}

void TDVIDB::IntrTableAfterNetDelete(TObject *)
{
    if (!PMPObjInitial)
        return;
    // The old state is passed alone, with null in the second place, as nothing is left to compare
    // it with.
    PropagaModifPMP(PMPObjInitial.get(), nullptr);
    // Released first because FreePMPObj disposes of the list; the unique_ptr must not free it a
    // second time.
    TStringList *l = PMPObjInitial.release();
    FreePMPObj(l);
}

bool DeschideDVI(int64_t CodIntr, bool AutoEdit)
{
    // Uses the module DVIDB points at, creating it through Make when needed; it stays allocated
    // even when the document is not found.
    TQlvDBModule::AllocModule(DVIDB, &TDVIDB::Make, Qlv32_MainSQLConnection);
    DVIDB->FromListe = true;
    TQlvDBDataViewInfo *v = DVIDB->V_LISTA_DVI;
    TDataSet *lista = v->GetView(5);
    if (!lista)
        return false;
    // read afresh: a list kept open from an earlier document does not show the documents saved since
    if (lista->Active())
        lista->Close();
    lista->Open();
    // The search covers only what the list holds, so a document its query leaves out is reported
    // as not found.
    if (!lista->Locate("CODINTR", Variant(static_cast<long long>(CodIntr)), {}))
        return false;
    v->EditOneRecord(5, nullptr, 0, CodIntr, AutoEdit, false, nullptr);
    // Success means the header table really opened, not merely that the edit was asked for.
    return DVIDB->IntrTable->Active();
}

void InregistreazaDVI()
{
    // the window registers its class by name (InregistreazaFrmDVI): the module does not know it
    auto fereastra = [](TComponent *o) -> TComponent *
    {
        // The class is looked up each time a window is needed and not at registration, so the
        // window may register itself later. When it is not registered the result is null.
        auto forma = FindEditFormClass("TFrmDVI");
        return forma ? forma(o) : nullptr;
    };
    TRandEditForm r = RandEditForm(DVIDB, &TDVIDB::Make, &TDVIDB::V_LISTA_DVI, fereastra);
    // The cast holds because the modules of this row come from TDVIDB::Make.
    r.Inainte = [](TQlvDBModule *m, const TDeschideEditFormArgs &) { static_cast<TDVIDB *>(m)->FromListe = true; };
    // An existing registration for type 5 is kept, so calling this twice changes nothing.
    if (!AreEditForm(5))
        InregistreazaEditForm(5, r);
}
