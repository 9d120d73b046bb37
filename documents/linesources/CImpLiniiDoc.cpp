/*
 * Prepares the import of lines from one document into another. The constructor hooks the engine to
 * the view in which the source document is picked, builds an in-memory table for the lines, and
 * maps each logical field to a column position chosen by destination type. BeforeShowDocView
 * refreshes that view whenever its search window is about to open. SetSqlText then takes the
 * header values from a chosen document's row and passes that row to the query builder for its
 * source type. Source type, destination type and partner are members that these steps share, so
 * they must be set before the view is shown.
 */
#include "documents/linesources/CImpLiniiDoc.h"

#include "documents/outputs/IesiriCols.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"

// Row order matters as well as names: a row's index becomes the column position in the memory
// table, and the constructor gives FPrelObj three positions as plain numbers. Counted from zero,
// Cant is 6, Preluat 7 and Vevoza 8. Add new columns at the end, and raise 69 with them. The
// letter selects the field type in CreeazaManLinii, and the length counts only for 'S'.
const TColoanaManLinii ColoaneManLinii[69] = {
    {"NrDoc", 'F', 0},
    {"DataDoc", 'D', 0},
    {"CodObiect", 'I', 0},
    {"DenObiect", 'S', 100},
    {"CodExtern", 'S', 80},
    {"Pret", 'B', 0},
    {"Cant", 'B', 0},
    {"Preluat", 'B', 0},
    {"Vevoza", 'B', 0},
    {"UmSec", 'I', 0},
    {"DenUM", 'S', 30},
    {"TipLinie", 'S', 2},
    {"ProcTVA", 'B', 0},
    {"Paritate", 'B', 0},
    {"ContServiciu", 'I', 0},
    {"CodTVA", 'I', 0},
    {"DataAchiz", 'D', 0},
    {"Furn", 'I', 0},
    {"Mifix", 'I', 0},
    {"CodNirStoc", 'I', 0},
    {"CodIoArt", 'I', 0},
    {"CodGest", 'I', 0},
    {"PretInreg", 'B', 0},
    {"Adaos", 'B', 0},
    {"CodNirSer", 'I', 0},
    {"AdDim", 'B', 0},
    {"ProcDisc", 'B', 0},
    {"IndexLocal", 'I', 0},
    {"CodDoc", 'I', 0},
    {"PUMaximal", 'B', 0},
    {"CodSerie", 'I', 0},
    {"Serie", 'S', 30},
    {"TG", 'D', 0},
    {"CodCMD1AE", 'I', 0},
    {"GestAct", 'I', 0},
    {"CantNirSer", 'B', 0},
    {"D1", 'B', 0},
    {"D2", 'B', 0},
    {"D3", 'B', 0},
    {"TVANeex", 'B', 0},
    {"TVALinieDoc", 'B', 0},
    {"CodLinieDocLink", 'I', 0},
    {"Stergere", 'I', 0},
    {"Rest", 'B', 0},
    {"RestSer", 'B', 0},
    {"CantLinieDoc", 'B', 0},
    {"CantUM1", 'B', 0},
    {"CantUM2", 'B', 0},
    {"ContIntermed", 'I', 0},
    {"Importate", 'I', 0},
    {"CodCertif", 'I', 0},
    {"CodCentru", 'I', 0},
    {"Custodie", 'I', 0},
    {"CodIntern", 'S', 80},
    {"DataProd", 'D', 0},
    {"Provizion", 'B', 0},
    {"ObsLinie", 'S', 100},
    {"CodLinieGenerata", 'I', 0},
    {"CodComanda1", 'I', 0},
    {"CmdInt", 'I', 0},
    {"RelatieUM1", 'I', 0},
    {"UM1", 'I', 0},
    {"CodVamal", 'S', 80},
    {"CodGestProd", 'I', 0},
    {"InfoAviz", 'S', 20},
    {"CantRezervat", 'B', 0},
    {"CodLinieDocImp", 'I', 0},
    {"TipDocImp", 'I', 0},
    {"CodAuto", 'I', 0},
};

namespace
{
using THarta = int32_t TImportLiniiDoc::*;

// The map entries in the order of the columns of the table below.
const THarta Intrari[] = {&TImportLiniiDoc::fDoc_CodObiect,
                          &TImportLiniiDoc::fDoc_DenObiect,
                          &TImportLiniiDoc::fDoc_Cant,
                          &TImportLiniiDoc::fDoc_Cant2,
                          &TImportLiniiDoc::fDoc_Pret,
                          &TImportLiniiDoc::fDoc_ProcTVA,
                          &TImportLiniiDoc::fDoc_Paritate,
                          &TImportLiniiDoc::fDoc_UM,
                          &TImportLiniiDoc::fDoc_DenUM,
                          &TImportLiniiDoc::fDoc_TipLinie,
                          &TImportLiniiDoc::fDoc_ContServiciu,
                          &TImportLiniiDoc::fDoc_SimbolContServ,
                          &TImportLiniiDoc::fDoc_CodTVA,
                          &TImportLiniiDoc::fDoc_Mifix,
                          &TImportLiniiDoc::fDoc_ObsArticol,
                          &TImportLiniiDoc::fDoc_FurnAvizSubunit,
                          &TImportLiniiDoc::fDoc_DataAchizAvizSubunit,
                          &TImportLiniiDoc::fDoc_CodCmd1AE,
                          &TImportLiniiDoc::fDoc_AdDim,
                          &TImportLiniiDoc::fDoc_ProcDisc,
                          &TImportLiniiDoc::fDoc_PUMaximal,
                          &TImportLiniiDoc::fDoc_TG,
                          &TImportLiniiDoc::fDoc_NrDocLink,
                          &TImportLiniiDoc::fDoc_GestAct,
                          &TImportLiniiDoc::fDoc_CodLinieAvizStorno,
                          &TImportLiniiDoc::fDoc_Custodie,
                          &TImportLiniiDoc::fDoc_CodComanda1,
                          &TImportLiniiDoc::fDoc_CmdInt,
                          &TImportLiniiDoc::fDOC_GestProdAvizSub,
                          &TImportLiniiDoc::fDOC_D1,
                          &TImportLiniiDoc::fDOC_D2,
                          &TImportLiniiDoc::fDOC_D3,
                          &TImportLiniiDoc::fDOC_Um1,
                          &TImportLiniiDoc::fDOC_RelatieUM1};
// Taken from the array itself, so a new entry in Intrari widens every TFamilie and the copy loop
// in InitContext without another edit.
constexpr int NrHarta = int(sizeof(Intrari) / sizeof(Intrari[0]));

// Positions per destination family; the conditional entries are -1 here and set by InitContext.
struct TFamilie
{
    // Pozitii[i] belongs to Intrari[i], so each table below must list its values in exactly that
    // order. A table with too few values still compiles: C++ fills the rest with 0, which reads as
    // the first column instead of the -1 that marks an absent one.
    int32_t Pozitii[NrHarta];
};
// clang-format off
const TFamilie HartaIntrari = {{9, 59, 12, -1, 11, 63, 62, 4, 60, 3, 7, 65, 67, 25, 27, 21, 22, 32, 14, -1, 18, 17, 64,
                                8, -1, 39, -1, -1, 55, -1, -1, -1, -1, -1}};
// The only family with a position for fDoc_Cant2: the fourth value is 6, next to 7 for fDoc_Cant.
const TFamilie HartaComenzi = {{3, 64, 7, 6, 5, 68, 67, 4, 65, 73, -1, -1, -1, -1, 15, -1, -1, -1, 13, 14, -1, -1, -1,
                                -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
const TFamilie HartaContracte = {{2, 57, 4, -1, 5, 60, 59, 3, 58, 56, -1, -1, -1, -1, 13, -1, -1, -1, -1, 6, -1, -1, -1,
                                  14, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
const TFamilie HartaTransferuri = {{5, 29, 7, -1, 6, 33, 32, 4, 30, 3, -1, -1, 37, -1, 9, -1, -1, -1, -1, -1, -1, -1,
                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
// The output lines by the output module's own column positions: name, unit name, dimensions and second unit sit
// where its working table has them.
const TFamilie HartaIesiri = {{fIESIRI1_Codobiect, fIESIRI1_Denobiect, fIESIRI1_Cant, -1, fIESIRI1_Pu, fIESIRI1_Proctva,
                               fIESIRI1_Paritate, fIESIRI1_Umsec, fIESIRI1_Denum, fIESIRI1_Tiplinie,
                               fIESIRI1_Contserviciu, fIESIRI1_Simbolcontserv, fIESIRI1_Codtva, fIESIRI1_Mifix,
                               fIESIRI1_Obs, -1, -1, -1, -1, fIESIRI1_Procdisc, -1, -1, -1, fIESIRI1_Gestact, -1, -1,
                               -1, -1, -1, fIESIRI1_D1, fIESIRI1_D2, fIESIRI1_D3, fIESIRI1_Um1, fIESIRI1_Relatieum1}};
// The only family without a line type: the tenth value, fDoc_TipLinie, is -1 here, so code that
// reads it must cope with the missing column.
const TFamilie HartaOferte = {{2, 31, 4, -1, 38, 34, 33, 3, 32, -1, -1, -1, -1, -1, 6, -1, -1, -1, 9, 10, -1, -1, -1,
                               -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
// Reached only while the destination is still TipDocFacturaRetail, that is, before the constructor
// changes it to 19.
const TFamilie HartaRetail = {{7, 33, 10, -1, 9, 37, 36, 4, 34, 3, 5, 38, 42, -1, 19, -1, -1, -1, 13, 14, -1, -1, -1,
                               6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
// fDoc_AdDim and fDoc_ProcDisc both point to column 8, so a value written through one is what the
// other reads.
const TFamilie HartaEmulare = {{2, 35, 6, -1, 5, 38, 39, 7, 36, 12, -1, -1, -1, -1, -1, -1, -1, -1, 8, 8, -1, -1, -1,
                                -1, -1, -1, 17, -1, -1, -1, -1, -1, -1, -1}};
// clang-format on

bool In(int32_t v, std::initializer_list<int32_t> l)
{
    for (int32_t x : l)
        if (x == v)
            return true;
    return false;
}

// Yields 0 when KConst does not exist, so switches compared with 1 come out as off.
int64_t ConstInt(const String &Simbol, bool FaraMes)
{
    return KConst ? KConst->GetConstObj(Simbol, FaraMes)->AsInteger() : 0;
}

// The search grid of the window that shows a view's dataset; null when none exists.
TQlvDBCustomGrid *GrilaCautare(TQlvDBDataViewProps *Props)
{
    auto *form = Props ? dynamic_cast<IQlvDBSearchForm *>(Props->SearchForm()) : nullptr;
    return form ? dynamic_cast<TQlvDBCustomGrid *>(form->SearchGrid()) : nullptr;
}

// Accepts the null that GrilaCautare may return, so the two calls can be chained without a test in
// between.
TDataSet *DataSetGrila(TQlvDBCustomGrid *g)
{
    return g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
}

// The first row's first column of a query on the main connection; Null when it returns no row.
Variant PrimaValoare(const String &Sql)
{
    // The query object lives only for this call, so the value is copied into v before Close. A row
    // whose first column is NULL gives the same result as no row at all, and callers cannot tell
    // the two apart.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    q.Open();
    Variant v = Variant::Null();
    if (!q.Eof())
        v = q.Fields()[0]->AsVariant();
    q.Close();
    return v;
}
} // namespace

// The view is optional: with a null aView no handlers are bound, and the rest of the setup still
// runs. The view and the destination table are only borrowed, while FManLinii, FPrelObj and
// FViewLiniiDoc are owned and released by Elibereaza.
TImportLiniiDoc::TImportLiniiDoc(TQlvDBTable *aDocDest, int32_t aTipDocImp, int32_t aTipDocDest, TDataSet *aView,
                                 TControl *AllignViewControl, bool UseSelectionGrid)
{
    FTipDocImportat = aTipDocImp;
    FTipDocDestinatie = aTipDocDest;
    FViewDoc = aView;
    if (FViewDoc && !FViewDoc->Active())
        FViewDoc->Open();
    FViewDocProps = GetDataViewProps(FViewDoc);
    if (FViewDocProps)
    {
        if (FViewDocProps->Info())
            FViewDocProps->Info()->GetViewClosed = false;
        // Both handlers capture this, so the engine must stay at one address and unbind them
        // before it goes. Assignment replaces whatever handler the view had, so a view can serve
        // one engine at a time.
        FViewDocProps->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowDocView(s, d); };
        FViewDocProps->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { ChooseDoc(k, d, c); };
        FEvenimenteLegate = true;
    }
    // C++ does not run the destructor of an object whose constructor throws, so the catch branch
    // has to do the cleanup itself. Whichever step failed, Elibereaza deletes all three owned
    // pointers, which therefore must be null until they are assigned.
    try
    {
        FAllignControl = AllignViewControl;
        FSelectionGrid = UseSelectionGrid;
        ListaComenzi = std::make_unique<TStringList>();
        ListaAvize = std::make_unique<TStringList>();
        FDocDest = aDocDest;
        PretInregIntSub = ConstInt("PretInregIntSub", false);
        ReactivareComenzi = ConstInt("IesRosuCmdLink", false) == 1;
        ReactivareComenziF = ConstInt("IntrRosuCmdLink", false) == 1;
        ColDiscEmul = ConstInt("ColDiscEmul", false);
        LuniAnterioare = -1;
        // Has to come before FPrelObj is set up, because PrelTable takes the pointer that this
        // call stores in FManLinii.
        CreeazaManLinii();
        FPrelObj = new TPrelCantObj(false, nullptr);
        // These three numbers match positions in ColoaneManLinii: 8 is Vevoza, 7 is Preluat and 6
        // is Cant.
        FPrelObj->fld_Initial = 8;
        FPrelObj->fld_Preluat = 7;
        FPrelObj->fld_Ramas = 6;
        FPrelObj->PrelTable = FManLinii;
        FViewLiniiDoc = new TQlvDBSQLTable(nullptr);
        FViewLiniiDoc->SetConnection(Qlv32_MainSQLConnection);
        // Must run before the destination is rewritten below. With TipDocFacturaRetail it picks
        // HartaRetail, where fDoc_Cant is 10; after the change to 19 it would pick HartaIesiri and
        // its different positions. From then on, tests for destination 19 cover retail invoices
        // too.
        InitContext();
        if (FTipDocDestinatie == TipDocFacturaRetail)
            FTipDocDestinatie = 19;
        ReturlaUltimulPret = ConstInt("ReturLastPU", true) == 1;
        IntrSubunitCumulate = ConstInt("IntrSubunitCumulate", true) == 1;
    }
    catch (...)
    {
        // The view outlives the engine: it must not keep handlers bound to a half-built one.
        Elibereaza();
        throw;
    }
}

TImportLiniiDoc::~TImportLiniiDoc()
{
    Elibereaza();
}

// Shared by the destructor and the constructor's catch branch, so it must work on a partly built
// object. Pointers are nulled and the flag is cleared, which leaves a repeated call nothing to do.
// Handlers are reset only if this engine bound them.
void TImportLiniiDoc::Elibereaza()
{
    delete FManLinii;
    FManLinii = nullptr;
    delete FViewLiniiDoc;
    FViewLiniiDoc = nullptr;
    delete FPrelObj;
    FPrelObj = nullptr;
    ListaComenzi.reset();
    ListaAvize.reset();
    if (FEvenimenteLegate && FViewDocProps)
    {
        FViewDocProps->BeforeShowSearch = nullptr;
        FViewDocProps->OnChoose = nullptr;
    }
    FEvenimenteLegate = false;
}

void TImportLiniiDoc::CreeazaManLinii()
{
    auto *t = new TQlvDBMemTable(nullptr);
    FManLinii = t;
    for (const TColoanaManLinii &c : ColoaneManLinii)
    {
        switch (c.Tip)
        {
        case 'F':
            t->FieldDefs().Add(c.Nume, ftFloat);
            break;
        case 'D':
            t->FieldDefs().Add(c.Nume, ftDateTime);
            break;
        case 'I':
            t->FieldDefs().Add(c.Nume, ftLargeint);
            break;
        case 'S':
            t->FieldDefs().Add(c.Nume, ftString, c.Lungime);
            break;
        // Takes 'B' and any letter not listed above, so a mistyped letter silently gives a decimal
        // column.
        default:
            t->FieldDefs().Add(c.Nume, ftFMTBcd);
            break;
        }
    }
    t->CreateDataSet();
    // The field objects can be looked up by name only once CreateDataSet has built them from the
    // definitions.
    t->FieldByName("Cant")->SetDisplayFormat("#,###.####");
    t->FieldByName("Preluat")->SetDisplayFormat("#,###.####");
    t->SetLogChanges(false);
}

// Picks one family by destination type, copies all its positions, then fills in entries that also
// depend on the source type or a setting. An unknown destination returns early and leaves the
// positions as they were. The source is compared both signed (s) and by absolute value (as), and
// the two are not interchangeable.
void TImportLiniiDoc::InitContext()
{
    const int32_t d = FTipDocDestinatie;
    const int32_t s = FTipDocImportat;
    const int32_t as = s < 0 ? -s : s;
    const TFamilie *f = nullptr;
    if (In(d, {1, 2, 3, 5, 6, 7, 9}))
        f = &HartaIntrari;
    else if (In(d, {8, 18, 43, 44, 53, 92, 94, -92}))
        f = &HartaComenzi;
    else if (In(d, {10, 27, 34}))
        f = &HartaContracte;
    else if (In(d, {12, 13}))
        f = &HartaTransferuri;
    else if (In(d, {14, 15, 16, 19, 20, 21, 22, 23, 24, 26}))
        f = &HartaIesiri;
    else if (In(d, {50, 51}))
        f = &HartaOferte;
    else if (d == TipDocFacturaRetail)
        f = &HartaRetail;
    else if (d == TipDocEmulare)
        f = &HartaEmulare;
    if (!f)
        return;
    // Writes through member pointers: with HartaIntrari, i = 2 sets fDoc_Cant to 12. Every entry
    // is overwritten, so the conditional values below must be assigned after this loop.
    for (int i = 0; i < NrHarta; ++i)
        this->*Intrari[i] = f->Pozitii[i];
    if (f == &HartaIntrari)
    {
        if (d == 2 && ConstInt("StornoAvize", false) == 1)
            fDoc_CodLinieAvizStorno = 36;
    }
    else if (f == &HartaIesiri)
    {
        // For destination 20 and source 20 this sets fDoc_AdDim to 13, and the next test can also
        // set fDoc_CodLinieAvizStorno to 32. Source 5 fails the > 7 test and keeps -1, while
        // source -20 passes as 20.
        if (In(d, {19, 20, 21, 26}) && as > 7)
            fDoc_AdDim = 13;
        if (d == 20 && s == 20 && ConstInt("StornoAvize", false) == 1)
            fDoc_CodLinieAvizStorno = 32;
    }
    else if (f == &HartaTransferuri)
    {
        // Source 53 gives fDoc_CodComanda1 = 17 and fDoc_CmdInt = 45. Source -53 gets only the
        // first, because the inner test uses the signed value.
        if (In(as, {12, 53, 92}))
        {
            fDoc_CodComanda1 = 17;
            if (s == 53)
                fDoc_CmdInt = 45;
        }
    }
}

void TImportLiniiDoc::BeforeShowDocView(TObject *, TDataSet *DataSet)
{
    // The import type, partner and subunit are published outside the object first, and the view is
    // closed and reopened afterwards, so a query that depends on them runs with the current
    // values. With CodPart equal to 0 the partner call is skipped.
    SetTipDocImportat(FTipDocImportat);
    if (CodPart != 0)
        SetPartDocRosu(CodPart);
    g_SubunitDocRosu = CodSubunit;
    if (FViewDocProps && FViewDocProps->Info())
        FViewDocProps->Info()->SetCaption(Caption);
    if (FViewDoc)
    {
        FViewDoc->Close();
        FViewDoc->Open();
    }
    TQlvDBCustomGrid *g = GrilaCautare(FViewDocProps);
    if (g)
    {
        TDataSet *gd = DataSetGrila(g);
        auto titlu = [g](const String &Camp, const String &Text)
        {
            // Hidden or absent columns are left alone, so the cases below may name a column that
            // the current grid lacks.
            TQlvDBColumn *c = g->GetColumnByFieldName(Camp);
            if (c && c->Visible())
                c->Title()->SetCaption(Text);
        };
        switch (g_TipDocImportat)
        {
        case 24:
            if (gd && gd->FindField("DEN_PART"))
                titlu("Den_Part", "Gestiune consum");
            break;
        case 23:
            // For type 23 the document value stays on show only to users for whom
            // AccesGranted("BLIND") is true.
            if (gd && gd->FindField("VALDOC") && !AccesGranted("BLIND"))
                g->ShowHideColoana("ValDoc", false);
            break;
        case 12:
            titlu("Locatie", "Gestiune");
            break;
        case 1:
        case 2:
        case 3:
        case 5:
            titlu("Locatie", "Furnizor / Sediu");
            break;
        default:
            break;
        }
        // A grid column with no matching field in the dataset would have nothing to display, so it
        // is hidden.
        if (DataSet && DataSet->Active() && !DataSet->FindField("DEN_PART") && g->GetColumnByFieldName("Den_Part"))
            g->ShowHideColoana("Den_Part", false);
    }
}

int64_t TImportLiniiDoc::GetCodLinieComandaAviz(int64_t CodLinieAviz)
{
    const Variant v =
        PrimaValoare("SELECT CODLINIECOMANDA FROM <OWNER>.IESLINK WHERE CODIES1 = " + IntToStr(CodLinieAviz));
    // 0 stands for a line with no linked order, whether the row is missing or its column is NULL.
    return v.IsNull() ? 0 : v.AsInt64();
}

String TImportLiniiDoc::GetInfoAvizClient(int64_t CodLinieAviz)
{
    const Variant v = PrimaValoare("SELECT I.NRDOC FROM <OWNER>.IESIRI I, <OWNER>.IESIRI1 I1 WHERE "
                                   "I.CODIES = I1.CODIES AND I1.CODIES1 = " +
                                   IntToStr(CodLinieAviz));
    // The prefix is returned even when no document is found: number 125 gives "AE125", no row
    // gives just "AE". Callers cannot test for an empty string here, as they can with
    // GetComandaCLAviz.
    return "AE" + (v.IsNull() ? String() : v.AsString());
}

String TImportLiniiDoc::GetComandaCLAviz(int64_t CodLinieAviz)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT C.NRDOC FROM <OWNER>.COMANDA C, <OWNER>.COMANDA1 C1, <OWNER>.IESLINK IL WHERE "
                 "C.CODCOMANDA = C1.CODCOMANDA AND C1.CODCOMANDA1 = IL.CODLINIECOMANDA AND IL.CODIES1 = " +
                 IntToStr(CodLinieAviz));
    q.Open();
    // Order number 45 gives "Cc45", and a line without an order gives an empty string with no
    // prefix.
    const String r = q.Eof() ? String() : "Cc" + q.Fields()[0]->AsString();
    q.Close();
    return r;
}

String TImportLiniiDoc::GetOwner() const
{
    return SkemaFirmaRupta.isEmpty() ? String("<OWNER>") : SkemaFirmaRupta;
}

// Views differ in the columns they offer, so each header field is looked up by name and used only
// if present. DataSet must stand on the chosen document's row, since values are read from the
// current record.
void TImportLiniiDoc::SetSqlText(TDataSet *DataSet)
{
    auto camp = [DataSet](const char *Nume) { return DataSet->FindField(Nume); };
    // When the column is missing the target keeps its earlier value, which may come from the
    // caller or from a previously chosen document. Only ObservatiiDoc is cleared beforehand.
    auto intreg = [&](const char *Nume, int64_t &Tinta)
    {
        if (TField *f = camp(Nume))
            Tinta = f->AsLargeInt();
    };
    ObservatiiDoc.clear();
    if (TField *f = camp("Obs"))
        ObservatiiDoc = f->AsString();
    intreg("CodPartComis", CodPartComis);
    intreg("CodPartRetailComis", CodPartRetailComis);
    intreg("CodSediuRetail", CodSediuRetail);
    if (TField *f = camp("CodPart"))
        CodPart = f->AsLargeInt();
    else if (TField *p = camp("Partener"))
    {
        // A partner given by name (a production warehouse's name) is no partner code.
        if (p->DataType() != ftString && p->DataType() != ftWideString)
            CodPart = p->AsLargeInt();
    }
    intreg("CodPartRetail", CodPartRetail);
    intreg("CodFiscal", CodFiscal);
    intreg("CodLocatie", CodLocatie);
    // CodAgent takes precedence, and Agent is read only in views that have no CodAgent column.
    if (TField *f = camp("CodAgent"))
        AgentEmulare = f->AsLargeInt();
    else
        intreg("Agent", AgentEmulare);
    TField *pref = camp("PrefixDoc"), *nr = camp("NrDoc"), *data = camp("DataDoc");
    // Built only when all three columns exist; otherwise InfoDoc keeps its previous text. Prefix
    // "A" and number 12 give "A12/" followed by the date.
    if (pref && nr && data)
        InfoDoc = pref->AsString() + nr->AsString() + "/" + data->AsString();
    // Read by position, so every view used for import must have the document's code as its first
    // column.
    FCodDocImportat = DataSet->Fields()[0]->AsLargeInt();
    // Runs after Obs has been read and replaces that text with the receipt reference. Destination
    // 19 includes retail invoices, which the constructor has already renumbered.
    if (FTipDocDestinatie == 19 && FTipDocImportat == TipDocEmulare)
    {
        TField *nrBon = camp("NrBon"), *dataBon = camp("DataBon");
        if (nrBon && dataBon)
            ObservatiiDoc = "Bon " + nrBon->AsString() + "\\" + dataBon->AsString();
    }

    // Source types are matched with their sign, unlike the absolute value used in parts of
    // InitContext. A type with no case builds no query, although the header members above have
    // already been updated.
    switch (FTipDocImportat)
    {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 9:
        MakeSqlIntrari(DataSet);
        break;
    case 5:
        MakeSqlDVI(DataSet);
        break;
    case 8:
    case 18:
    case 94:
        MakeSqlComenzi(DataSet);
        break;
    case 12:
        // The destination decides how a type 12 source is read: going to 19 it uses
        // MakeSqlConsumIntrenForTransf, going to 13 it uses MakeSqlTransfForTransf.
        if (In(FTipDocDestinatie, {1, 2, 3, 14, 16, 19, 20, 23, 24}))
            MakeSqlConsumIntrenForTransf(DataSet);
        else
            MakeSqlTransfForTransf(DataSet);
        break;
    case 15:
    case 19:
    case 20:
    case 21:
    case 22:
    case 24:
        // FromParadox switches the builder only for this group and for type 26; the other source
        // types ignore it.
        if (FromParadox)
            MakeSqlIesiriParadox(DataSet);
        else
            MakeSqlIesiri(DataSet);
        break;
    case 23:
        MakeSqlIesiriSubunitati(DataSet);
        break;
    case 26:
        if (FromParadox)
            MakeSqlIesiriParadox(DataSet);
        else
            MakeSqlFacturiDinAvize(DataSet);
        break;
    case 50:
        MakeSqlOferte(DataSet);
        break;
    case 53:
        MakeSqlComenziInterne(DataSet);
        break;
    case 92:
        MakeSqlComenziRAC(DataSet);
        break;
    case TipDocEmulare:
        MakeSqlEmulare(DataSet);
        break;
    default:
        break;
    }
}
