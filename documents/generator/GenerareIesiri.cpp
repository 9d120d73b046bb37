// The output document generator.
#include "documents/generator/DocGenerator.h"
#include "documents/posting/RefacJurnCursors.h"
#include "documents/posting/cbaseIes.h"
#include "documents/obligations/Scadente.h"
#include "documents/obligations/ScadenteStorno.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvHolder.h"
#include "import/LivrariAutomate.h"
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace
{
// A null dataset and one that is not being edited are both left alone, so callers need not check
// first.
void PostPending(TDataSet *t)
{
    if (t && (t->State() == dsEdit || t->State() == dsInsert))
        t->Post();
}

// Turns every row to parity 1 while keeping its value: quantities are multiplied and prices
// divided by the old parity. Two boxes of 12 at 120 become 24 pieces at 10, and both make 240. The
// lists hold column positions in the given table.
void ParitateUnu(TDataSet *t, std::initializer_list<int> Cantitati, std::initializer_list<int> Preturi)
{
    // The pending row is posted before the walk starts, so that its values are converted like the
    // others.
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    for (t->First(); !t->Eof(); t->Next())
    {
        double p = t->FieldByName("Paritate")->AsFloat();
        // A zero or empty parity counts as 1, which leaves the amounts as they are and avoids
        // dividing by zero.
        if (p == 0)
            p = 1;
        t->Edit();
        for (int c : Cantitati)
            t->Fields(c)->SetAsFloat(t->Fields(c)->AsFloat() * p);
        for (int c : Preturi)
            t->Fields(c)->SetAsFloat(t->Fields(c)->AsFloat() / p);
        // Writing 1 makes the conversion repeatable: a second run multiplies and divides by 1.
        t->FieldByName("Paritate")->SetAsFloat(1);
        t->Post();
    }
}
} // namespace

// Prepares the server tables, loads the document when it has a code, opens the datasets, then
// builds the journal and obligation objects over those same datasets. The order matters, as each
// stage uses what the previous one left.
TGenerareIesiri::TGenerareIesiri(int64_t aCodPart, int32_t aTipDoc, int64_t aCodDoc, TQlvSQLConnection *aConnection,
                                 TKConst *aKConst)
    : FConnection(NVLConnection(aConnection)), FKConst(aKConst), TipDoc(aTipDoc), FTabele(FConnection)
{
    TStringList tipuri;
    tipuri.SetDelimitedText(IntToStr(aTipDoc));
    checkStructExtensieForTipDocs(&tipuri, FConnection);
    FConnection->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.CHECK_STRUCT_EXTENSIE_IESCL();END;");
    FConnection->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.CHECK_STRUCT_EXTENSIE_MONETAR();END;");
    FConnection->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.CHECK_STRUCT_EXTENSIE_BONCONS();END;");
    // Both emptying steps must come before the load below, which fills the same working tables.
    Clear_Table_And_Commit("TMP_IESIRI", FConnection);
    FConnection->ExecuteDirect("BEGIN <PERFORM> PKG_IESIRI.EMPTY_IESIRI_TEMPTABLES(); END;");
    RecID = aCodDoc;
    if (RecID > 0)
        docgen::BlocheazaSiIncarca(FConnection, "PKG_IESIRI", RecID);
    // Must be set before GetRecordIoPart runs further down, since the partner record is written
    // from it.
    CodPart = aCodPart;
    // Only code 0 opens the tables as for a new document. A loaded one keeps the rows brought in
    // by BlocheazaSiIncarca.
    const bool nou = RecID == 0;
    auto d = [&](const char *t) { return FTabele.Deschide(t, nou); };
    TmpIesiri = d("TMP_IESIRI");
    TmpIesiri1 = d("TMP_IESIRI1");
    TmpIesDisc = d("TMP_IESDISC");
    TmpIntrari1 = d("TMP_INTRARI1");
    TmpIntrari = d("TMP_INTRARI");
    TmpIesLink = d("TMP_IESLINK");
    TmpIesiriExt = d("TMP_IESIRIEXT");
    TmpIesiri1Ext = d("TMP_IESIRI1EXT");
    TmpMonetarExt = d("TMP_MONETAREXT");
    TmpMonetar1Ext = d("TMP_MONETAR1EXT");
    TmpBonConsExt = d("TMP_BONCONSEXT");
    TmpBonCons1Ext = d("TMP_BONCONS1EXT");
    TmpIesProdLink = d("TMP_IESPRODLINK");
    TmpMonetarLink = d("TMP_MONETARLINK");
    TmpDiscMonetar = d("TMP_DISCMONETAR");
    TmpTVAMonetar = d("TMP_TVAMONETAR");
    TmpStingere = d("TMP_STINGERE");
    TmpStingereInitial = d("TMP_STINGERE_INITIAL");
    TmpNir = d("TMP_NIR");
    TmpNirStoc = d("TMP_NIRSTOC");
    TmpNirSer = d("TMP_NIRSER");
    TmpLivr = d("TMP_LIVR");
    TmpLivr1 = d("TMP_LIVR1");
    TmpLivrVal = d("TMP_LIVRVAL");
    TmpLivrTot = d("TMP_LIVRTOT");
    TmpModPlata = d("TMP_MODURIPLATI");
    TmpModplata2 = d("TMP_MODPLATA2");
    TmpIOPartDoc = d("TMP_IOPARTDOC");
    // Needs TmpIOPartDoc, opened just above, and comes before the obligation objects that are
    // given this dataset.
    GetRecordIoPart();
    TmpJurnalDoc = d("TMP_JURNAL");
    TmpJurnal1Doc = d("TMP_JURNAL1");
    TmpRulajDoc = d("TMP_RULAJ");
    TmpGeneral = d("TMP_GENERAL");
    TmpObligPIF = d("TMP_OBLIGPIF");
    TmpObligPIFInitial = d("TMP_OBLIGPIF_INITIAL");
    // The cursors point to the generator's own datasets and hold no copies, so what the posting
    // tool writes through them is what DoPostRecord later applies.
    IesCursors = std::make_unique<TRefacIesCursors>(true);
    IesCursors->TipDoc = aTipDoc;
    IesCursors->Iesiri = TmpIesiri;
    IesCursors->Iesiri1 = TmpIesiri1;
    IesCursors->IesLink = TmpIesLink;
    IesCursors->Stingere = TmpStingere;
    IesCursors->Nir = TmpNir;
    IesCursors->NirStoc = TmpNirStoc;
    IesCursors->Livr = TmpLivr;
    IesCursors->Livr1 = TmpLivr1;
    IesCursors->LivrTot = TmpLivrTot;
    IesCursors->IOPartDoc = TmpIOPartDoc;
    IesCursors->JurnalDoc = TmpJurnalDoc;
    IesCursors->Jurnal1Doc = TmpJurnal1Doc;
    IesCursors->RulajDoc = TmpRulajDoc;
    IesCursors->ModPlata = TmpModPlata;
    IesCursors->ModPlata2 = TmpModplata2;
    IesCursors->IesDisc = TmpIesDisc;
    IesCursors->DiscMon = TmpDiscMonetar;
    // Stays false when there is no constants object. The second operand runs only after the first
    // has found one.
    ScadenteAutomate = NVLKConst(FKConst) && NVLKConst(FKConst)->GetConstObj("ScadenteAutomate", true)->AsInteger() == 1;
    // The tool gets a bare pointer to IesCursors, so the cursors must live as long as it does.
    JurnTool = std::make_unique<TToolsIes>(1, nullptr, IesCursors.get(), FKConst);
    ScadenteDinImport = docgen::CreeazaScadenteDinImport();
    // Both obligation objects take their numbers through this one function, so for a document that
    // has both they come from the same source.
    auto contor = [this](TDataSet *) { return GetContorGeneral(); };
    // A document type can get one of the two obligation objects, both or none: 20 gets only the
    // second, 26 gets both, 14 gets neither.
    if (AreScadente(aTipDoc))
    {
        Scadente = std::make_unique<TObligPIF>(nullptr, TmpIOPartDoc, TmpJurnal1Doc, aConnection, FKConst);
        Scadente->FAntet = TmpIesiri;
        Scadente->FromGenerareDocumente = true;
        Scadente->GetContorGeneral = contor;
        // Kept in a member because AnalizaScadente passes this element on when it works out the
        // schedule.
        ScadentaElemClient = new TObligPIFElement(TmpGeneral, TmpObligPIF, tsObligClient, true);
        Scadente->AddScadentaElement(ScadentaElemClient);
        ScadentaElemAvans = new TObligPIFElement(TmpGeneral, TmpObligPIF, tsAvansClient, false);
        Scadente->AddScadentaElement(ScadentaElemAvans);
        StornoAvans = new TStornoAvans(TmpIesiri1, TmpGeneral, TmpObligPIF, TmpObligPIFInitial, TmpStingere,
                                       TmpStingereInitial, 211, nullptr);
        StornoAvans->fld_TipLinie = 3;
        StornoAvans->fld_ContServ = 5;
        StornoAvans->fld_PU = 9;
        StornoAvans->fld_TVA = 11;
        StornoAvans->fld_NrDocLink = 79;
        StornoAvans->fld_CodObligStorno = 19;
        StornoAvans->fld_CursFacturaAvans = 20;
        StornoAvans->fld_KStoc = 0;
        StornoAvans->fld_Valoare = 76;
        StornoAvans->fld_Obs = 22;
        Scadente->AddElementStorno(StornoAvans);
    }
    if (AreObligAvize(aTipDoc))
    {
        ObligAvizeClient = std::make_unique<TObligAvize>(nullptr, TmpIOPartDoc, TmpJurnal1Doc, FConnection, FKConst);
        ObligAvizeClient->FAntet = TmpIesiri;
        ObligAvizeClient->FromGenerareDocumente = true;
        ObligAvizeClient->GetContorGeneral = contor;
        // For type 26 both objects are given the same TmpObligPIF, and this one's counter is set
        // to start at -1000.
        ObligAvizeClient->FObligPIFContor = -1000;
        ElemAvizClient = new TObligPIFElement(TmpGeneral, TmpObligPIF, 240, true);
        ObligAvizeClient->AddScadentaElement(ElemAvizClient);
    }
}

TGenerareIesiri::~TGenerareIesiri()
{
    // the obligation objects' copies read the working tables: they go first
    Scadente.reset();
    ObligAvizeClient.reset();
}

// Hands the header values to the obligation objects. It must run before AnalizaScadente, which
// works with them.
void TGenerareIesiri::AtribuieScadente()
{
    TDataSet *h = TmpIesiri;
    // Either pointer may be null, depending on the document type, so AtribuieComune has to accept
    // nulls in its list.
    docgen::AtribuieComune(h, {"CodIes", "TipDoc", "DataDoc", "Partener", "ValDoc", "TVADoc", "TipTVA", "Moneda", "Curs"},
                           {Scadente.get(), ObligAvizeClient.get()});
    // Type 20 has only the delivery-note obligations, and the default days, penalties and grace
    // below belong to Scadente alone.
    if (!Scadente)
        return;
    Scadente->SetZileImplicite(int32_t(h->FieldByName("ScadentaV")->AsInteger()));
    Scadente->SetMajorari(h->FieldByName("Majorari")->AsFloat());
    Scadente->SetGratie(int32_t(h->FieldByName("Gratie")->AsInteger()));
}

// Works out the due dates once the journal exists, as the obligation objects were built over the
// journal lines in TmpJurnal1Doc.
void TGenerareIesiri::AnalizaScadente()
{
    TDataSet *h = TmpIesiri;
    docgen::ScadenteDocument(Scadente.get(), ScadentaElemClient, ScadenteDinImport.get(), ScadenteAutomate, TmpIesiri1,
                             h->FieldByName("DataDoc")->AsDateTime(), h->FieldByName("ValDoc")->AsFloat(), TipPlata);
    // A cancelled document still goes through the schedule first, and its obligations are then
    // cancelled as a whole.
    if (Scadente && h->FieldByName("Anulat")->AsInteger() == 1)
        Scadente->AnuleazaObligatii(false);
    docgen::VerificaScadente(ObligAvizeClient.get());
}

bool TGenerareIesiri::AreScadente(int32_t TipDoc)
{
    // A list of exceptions: a document type not named here gets the schedule object, so a new type
    // has it by default.
    return TipDoc != 14 && TipDoc != 15 && TipDoc != 16 && TipDoc != 20 && TipDoc != 23;
}

// A list of inclusions, the reverse of AreScadente: a new type gets no such object until it is
// added.
bool TGenerareIesiri::AreObligAvize(int32_t TipDoc) { return TipDoc == 20 || TipDoc == 26; }

void TGenerareIesiri::GetRecordIoPart() { docgen::ScrieRecordPartener(TmpIOPartDoc, CodPart, FConnection); }

void TGenerareIesiri::EmptyDataSets() { FTabele.GolesteLocal({TmpObligPIFInitial, TmpStingereInitial}); }

void TGenerareIesiri::ADuDocLaParitateUnu()
{
    // In each call the first list holds the quantity columns and the second the price columns of
    // that table. The lines, delivery totals, deliveries and stock positions are converted
    // together so that they stay in the same unit.
    ParitateUnu(TmpIesiri1, {10}, {9, 8});
    ParitateUnu(TmpLivrTot, {5}, {9, 8});
    ParitateUnu(TmpLivr1, {6}, {31, 32});
    ParitateUnu(TmpNirStoc, {6}, {10});
}

namespace
{
// A zero code stands for no row found, which CheckSetRetete tests before it writes anything.
struct TRandAles
{
    int64_t Cod = 0, Reteta = 0;
};

// One row among those read: the only one, else the only implicit one, else the preferred one when it is among
// them, else the first implicit, else the first. Rows: code, implicit flag, recipe.
TRandAles Alege(const TQlvSQLRows &r, int64_t Preferat)
{
    // Column 1 is used only for choosing, so both queries that feed this function must keep the
    // order code, flag, recipe.
    auto rand = [&](int i) { return TRandAles{r.AsInt64(i, 0), r.AsInt64(i, 2)}; };
    if (r.RowCount() == 0)
        return {};
    if (r.RowCount() == 1)
        return rand(0);
    // Counting first tells a single implicit row from several. With rows 10, 12 and 15, of which
    // 12 and 15 are implicit, a preferred 15 gives 15, a preferred 10 gives 10 and no preference
    // gives 12. If only 12 were implicit, it would win whatever was preferred.
    int implicite = 0, primulImplicit = -1;
    for (int i = 0; i < r.RowCount(); ++i)
        if (r.AsInt64(i, 1) == 1)
        {
            ++implicite;
            if (primulImplicit < 0)
                primulImplicit = i;
        }
    if (implicite == 1)
        return rand(primulImplicit);
    // A preferred code that is not among the rows is passed over, and the choice falls to the line
    // below.
    for (int i = 0; i < r.RowCount(); ++i)
        if (Preferat != 0 && r.AsInt64(i, 0) == Preferat)
            return rand(i);
    return rand(primulImplicit >= 0 ? primulImplicit : 0);
}

// The projects of the article or its generic article, each with its root node's recipe, in code order; the
// generic project sought (of the generic article first) in Generic.
TQlvSQLRows Proiecte(int64_t Art, int64_t Generic, int64_t &ProiectGeneric)
{
    TQlvSQLBulk b(Qlv32_MainSQLConnection);
    // The inner join leaves out a project that has no root node. The codes are numbers turned to
    // text, and a generic article of 0 simply adds a 0 to the list.
    TQlvSQLRows r = b.Query("SELECT P.CODPROIECT, COALESCE(P.IMPLICIT, 0), COALESCE(N.CODRETETA, 0), "
                            "P.CODOBIECTPROD, COALESCE(P.GENERIC, 0) FROM PROIECT P JOIN PROIECTNOD N ON "
                            "N.CODPROIECT = P.CODPROIECT AND COALESCE(N.NODORIGINAL, 0) = 0 WHERE P.CODOBIECTPROD IN (" +
                            IntToStr(Art) + ", " + IntToStr(Generic) + ") ORDER BY P.CODPROIECT");
    ProiectGeneric = 0;
    // The outer loop gives the generic article precedence over the row order. Once a project is
    // found, the second condition of the inner loop stops both passes, so the result is the lowest
    // code for the first object that has one.
    for (int64_t obiect : {Generic, Art})
        for (int i = 0; i < r.RowCount() && ProiectGeneric == 0; ++i)
            if (obiect != 0 && r.AsInt64(i, 3) == obiect && r.AsInt64(i, 4) == 1)
                ProiectGeneric = r.AsInt64(i, 0);
    return r;
}
} // namespace

// Gives a project and a recipe to the delivery lines that have a value row and whose account is
// not one that IOCuDescarcare accepts. The project is looked for first, and the article's own
// recipes count only when there is none.
void TGenerareIesiri::CheckSetRetete(int64_t ContIntermed)
{
    PostPending(TmpLivr1);
    PostPending(TmpLivrVal);
    // Gathered beforehand so that the walk over the deliveries needs no inner walk over TmpLivrVal
    // for every line.
    std::vector<int64_t> valorice;
    for (TmpLivrVal->First(); !TmpLivrVal->Eof(); TmpLivrVal->Next())
        valorice.push_back(TmpLivrVal->FieldByName("CodLivr1")->AsLargeInt());
    TKConst *k = NVLKConst(FKConst);
    // The constant may be missing, so it is tested before it is read; a missing one counts as off.
    const bool autoProd = k && k->GetConstObj("AutoProdContInt", true) &&
                          k->GetConstObj("AutoProdContInt", true)->AsInteger() == 1;
    for (TmpLivr1->First(); !TmpLivr1->Eof(); TmpLivr1->Next())
    {
        // Deliveries taken from stock positions have no value row from OnScrieLivrariIesiri and
        // are passed over here.
        if (std::find(valorice.begin(), valorice.end(), TmpLivr1->Fields(0)->AsLargeInt()) == valorice.end())
            continue;
        if (k && k->IOCuDescarcare(TmpLivr1->Fields(27)->AsLargeInt()))
            continue;
        const int64_t art = TmpLivr1->Fields(28)->AsLargeInt();
        const int64_t generic = NProdCompDB::GetCodObiectGeneric(art);
        int64_t preferat = 0;
        TQlvSQLRows proiecte = Proiecte(art, generic, preferat);
        // A generic project is created only when the search found none. The list is read again
        // only if the creation reports success, so that the new project takes part in the choice.
        if (preferat == 0 && NProiectDB::GenereazaProiectGeneric(generic, art))
            proiecte = Proiecte(art, generic, preferat);
        const TRandAles proiect = Alege(proiecte, preferat);
        int64_t reteta = 0;
        if (proiect.Cod != 0)
        {
            // The constant decides between the corresponding recipe and the one on the project's
            // root node. If the chosen way gives 0, a centralizing recipe is generated for the
            // project.
            reteta = autoProd ? NProdCompDB::GetRetetaCorespondenta(proiect.Cod) : proiect.Reteta;
            if (reteta == 0)
                reteta = NProdCompDB::GenAndUpdateRetetaCentralizatoare(proiect.Cod);
        }
        else
        {
            // Without a project the same choice runs over the article's recipes, with no preferred
            // code.
            TQlvSQLBulk b(Qlv32_MainSQLConnection);
            // the recipe's own code stands as its recipe
            reteta = Alege(b.Query("SELECT CODPRODCOMP, COALESCE(IMPLICIT, 0), CODPRODCOMP FROM PRODCOMP WHERE "
                                   "CODOBIECT = " + IntToStr(art) + " ORDER BY CODPRODCOMP"),
                           0)
                         .Reteta;
        }
        // With neither project nor recipe the line stays as it was, and the intermediate account
        // is not written either.
        if (proiect.Cod == 0 && reteta == 0)
            continue;
        TmpLivr1->Edit();
        // The project column keeps its earlier content when only a recipe was found.
        if (proiect.Cod != 0)
            TmpLivr1->Fields(20)->SetAsLargeInt(proiect.Cod);
        TmpLivr1->Fields(15)->SetAsLargeInt(reteta);
        TmpLivr1->Fields(19)->SetAsLargeInt(ContIntermed);
        TmpLivr1->Post();
    }
}

// Says whether this posting handles obligations at all, on top of the objects built in the
// constructor. Among the types named here, 19, 21 and 22 have only Scadente, 20 only
// ObligAvizeClient and 26 both.
bool TGenerareIesiri::AreObligatii() const
{
    // The type is read from the header row, so an empty header means no obligations. The automatic
    // stock run does not handle them either.
    if (TmpIesiri->IsEmpty() || PreluareAutomataStoc)
        return false;
    const int32_t tip = TmpIesiri->FieldByName("TipDoc")->AsInteger();
    return tip == 19 || tip == 20 || tip == 21 || tip == 22 || tip == 26;
}

// Makes the journal and the obligations, lets the caller's hooks act, applies the datasets and
// calls the package. Only errors from the last two stages and the second hook become false with a
// text in EroareOracle; earlier ones go to the caller as exceptions.
bool TGenerareIesiri::DoPostRecord()
{
    if (TmpIesiri->State() == dsEdit || TmpIesiri->State() == dsInsert)
        TmpIesiri->Post();
    TmpIesiri->First();
    // A document whose Operat is not 1 is still posted below, but without a new journal or due
    // dates.
    if (!TmpIesiri->IsEmpty() && TmpIesiri->FieldByName("Operat")->AsInteger() == 1)
    {
        // Decided once, so the steps before and after the journal cannot disagree.
        const bool obligatii = AreObligatii();
        if (obligatii)
        {
            // Done before the journal is made, with the document's partner as the only code in the
            // list.
            if (TKConst *k = NVLKConst(FKConst))
                k->SetNPartArray(IntToStr(TmpIesiri->FieldByName("Partener")->AsLargeInt()));
            AtribuieScadente();
        }
        // The outcome is kept in JurnalOK and does not stop the post. A caller that minds has to
        // look at it.
        JurnalOK = JurnTool->MakeJurnRecs(nullptr, true);
        docgen::DateJurnal(TmpIesiri, {TmpJurnalDoc, TmpJurnal1Doc});
        if (obligatii)
            AnalizaScadente();
    }
    // Called for every document, including those without a journal. Here a hook can still change
    // the local rows, since they have not been applied yet.
    if (BeforePostDocument)
        BeforePostDocument(this);
    try
    {
        // TmpObligPIFInitial and TmpStingereInitial are not in the list: they are given to the
        // advance reversal, and their rows are not sent back.
        FTabele.Aplica({TmpIesiri,      TmpIesiri1,     TmpIesDisc,     TmpIesLink,    TmpIesiriExt,   TmpIesiri1Ext,
                        TmpMonetarExt,  TmpMonetar1Ext, TmpBonConsExt,  TmpBonCons1Ext, TmpMonetarLink, TmpDiscMonetar,
                        TmpTVAMonetar,  TmpIesProdLink, TmpLivr,        TmpLivr1,      TmpLivrVal,     TmpLivrTot,
                        TmpIntrari,     TmpIntrari1,    TmpNir,         TmpNirStoc,    TmpNirSer,      TmpModPlata,
                        TmpModplata2,   TmpIOPartDoc,   TmpJurnalDoc,   TmpJurnal1Doc, TmpRulajDoc,    TmpGeneral,
                        TmpObligPIF,    TmpStingere});
        // At this point the rows are in the server tables but the package has not run, so a hook
        // can work on them with SQL over the same connection.
        if (BeforePostOracleDoc)
            BeforePostOracleDoc(this);
        RecID = docgen::PostRecords(FConnection, "PKG_IESIRI", RecID < 1 ? TipOp_Import() : 0, RecID);
        return true;
    }
    catch (const Exception &e)
    {
        // RecID is not assigned when the post throws, so another attempt uses the same operation,
        // new or existing, as this one.
        EroareOracle = docgen::TextEroare(e.Message());
        return false;
    }
}

void TGenerareIesiri::DeleteRecord(int64_t aRecID)
{
    try
    {
        docgen::DeleteRecords(FConnection, "PKG_IESIRI", aRecID);
    }
    catch (const Exception &)
    {
        // The caller is not told that the deletion failed; the trace is the only sign.
        qlvdata::TraceIgnoredError("TGenerareIesiri.DeleteRecord");
    }
}

// ---- automatic delivery from stock ----

void TGenerareIesiri::ScrieAntetLivrare()
{
    // One header serves all deliveries of the document. Both writers call this first, and one that
    // is already there, from the load or an earlier line, is used again.
    if (!TmpLivr->IsEmpty())
        return;
    TmpLivr->Append();
    // The delivery and total rows copy this code into their column 1, which ties them to the
    // header.
    TmpLivr->Fields(0)->SetAsLargeInt(-1);
    TmpLivr->Fields(2)->SetAsInteger(0);
    TmpLivr->Fields(6)->SetValue(TmpIesiri->FieldByName("DataDoc")->AsVariant());
    TmpLivr->Fields(8)->SetValue(TmpIesiri->FieldByName("TipDoc")->AsVariant());
    TmpLivr->Fields(9)->SetAsInteger(0);
    TmpLivr->Fields(10)->SetAsInteger(0);
    TmpLivr->Fields(11)->SetAsInteger(1);
    TmpLivr->Post();
}

int64_t TGenerareIesiri::GestDinLivrare(TDataSet *GestLivrare) const
{
    // No dataset and no matching row both give 0, so callers cannot tell the two apart.
    if (!GestLivrare)
        return 0;
    // The search goes by the current row of TmpIesiri1, so the caller must be standing on the line
    // in question. The cursor of GestLivrare is moved.
    const int64_t linie = TmpIesiri1->Fields(0)->AsLargeInt();
    for (GestLivrare->First(); !GestLivrare->Eof(); GestLivrare->Next())
        if (GestLivrare->Fields(0)->AsLargeInt() == linie)
            return GestLivrare->FieldByName("CodGest")->AsLargeInt();
    return 0;
}

// Removes the value-only deliveries of the current line, with their value and total rows, so that
// the stock run can make them anew. It returns the figure summed from the deliveries that stay.
double TGenerareIesiri::CurataLivrari()
{
    const int64_t linie = TmpIesiri1->Fields(0)->AsLargeInt();
    const double factor = TmpIesiri1->Fields(77)->AsFloat();
    double livrat = 0;
    PostPending(TmpLivr1);
    std::vector<int64_t> totaluri;
    // The header of the loop has no step: a deletion already brings the next row under the cursor,
    // and only the branches that keep a row move on.
    for (TmpLivr1->First(); !TmpLivr1->Eof();)
    {
        if (TmpLivr1->Fields(2)->AsLargeInt() != linie)
        {
            TmpLivr1->Next();
            continue;
        }
        // a line without a stock position whose value rest is its quantity is rebuilt
        const bool refacuta = TmpLivr1->Fields(5)->IsNull() && TmpLivr1->Fields(12)->AsFloat() == TmpLivr1->Fields(6)->AsFloat();
        // The lines written by MakelivrariValoriceIesiri fit this test, having no column 5 and the
        // same quantity in columns 6 and 12. Those written by OnScrieLivrariIesiri do not set
        // column 12, so they are kept.
        if (!refacuta)
        {
            livrat += TmpLivr1->Fields(6)->AsFloat() * factor;
            TmpLivr1->Next();
            continue;
        }
        // Column 1 of the value rows holds this key. They are deleted first, while the delivery
        // they belong to is still there to give it.
        const int64_t cheie = TmpLivr1->Fields(0)->AsLargeInt();
        for (TmpLivrVal->First(); !TmpLivrVal->Eof();)
        {
            if (TmpLivrVal->Fields(1)->AsLargeInt() == cheie)
                TmpLivrVal->Delete();
            else
                TmpLivrVal->Next();
        }
        // Read before the deletion, since the row is gone afterwards. The totals themselves are
        // removed after the walk, in a single pass.
        totaluri.push_back(TmpLivr1->Fields(36)->AsLargeInt());
        TmpLivr1->Delete();
    }
    // the delivery total of a rebuilt line goes with it, or a rebuild would count it twice
    for (TmpLivrTot->First(); !TmpLivrTot->Eof();)
    {
        if (std::find(totaluri.begin(), totaluri.end(), TmpLivrTot->Fields(0)->AsLargeInt()) != totaluri.end())
            TmpLivrTot->Delete();
        else
            TmpLivrTot->Next();
    }
    return livrat;
}

// Called back by TLivrariAutomate for a piece taken from stock, with StocTbl standing on the stock
// row. Each call writes one total row and one delivery row for the current document line.
void TGenerareIesiri::OnScrieLivrariIesiri(TDataSet *StocTbl, double aCant, double)
{
    ScrieAntetLivrare();
    TDataSet *l = TmpIesiri1, *t = TmpLivrTot, *d = TmpLivr1;
    // a stock set without one of the fields leaves its column empty
    auto stoc = [&](const char *Camp) {
        TField *f = StocTbl->FindField(Camp);
        return f ? f->AsVariant() : Variant();
    };
    t->Append();
    // New rows take ever lower codes from the member counters, so rows written by repeated calls
    // do not share one.
    t->Fields(0)->SetAsLargeInt(--CodLivrTot);
    t->Fields(1)->SetValue(TmpLivr->Fields(0)->AsVariant());
    t->Fields(2)->SetValue(l->Fields(0)->AsVariant());
    t->Fields(3)->SetValue(l->Fields(7)->AsVariant());
    t->Fields(5)->SetAsFloat(aCant);
    if (StocTbl->FindField("Gest"))
        t->Fields(6)->SetValue(stoc("Gest"));
    t->Fields(7)->SetValue(stoc("CodIoArt"));
    t->Fields(8)->SetValue(stoc("PretAchiz"));
    t->Fields(9)->SetValue(stoc("Pret"));
    t->Fields(15)->SetValue(stoc("ProcTVA"));
    t->Fields(16)->SetValue(stoc("DifPret"));
    t->Fields(17)->SetValue(stoc("AreTVANeex"));
    t->Post();
    d->Append();
    d->Fields(0)->SetAsLargeInt(--CodLivr1);
    d->Fields(1)->SetValue(TmpLivr->Fields(0)->AsVariant());
    d->Fields(2)->SetValue(l->Fields(0)->AsVariant());
    d->Fields(5)->SetValue(stoc("CodNirStoc"));
    d->Fields(6)->SetAsFloat(aCant);
    d->Fields(7)->SetValue(stoc("CodNirSer"));
    d->Fields(9)->SetValue(l->Fields(4)->AsVariant());
    d->Fields(25)->SetValue(l->Fields(77)->AsVariant());
    // Read back from the total row, which is still the current one after its post, so both rows
    // carry the same warehouse.
    d->Fields(26)->SetValue(t->Fields(6)->AsVariant());
    d->Fields(27)->SetValue(stoc("CodIoArt"));
    d->Fields(28)->SetValue(stoc("CodObiect"));
    // For arithmetic a missing field must be a number, so it counts as 0 here, where the function
    // above gives an empty value.
    auto numar = [&](const char *Camp) {
        TField *f = StocTbl->FindField(Camp);
        return f ? f->AsFloat() : 0.0;
    };
    const double pretAchiz = numar("PretAchiz");
    const double adaos = numar("Adaos");
    // The price in this column is the purchase price plus the markup: 100 and 25 give 125, with
    // the two parts kept in the next columns.
    d->Fields(31)->SetAsFloat(pretAchiz + adaos);
    d->Fields(32)->SetAsFloat(pretAchiz);
    d->Fields(33)->SetAsFloat(adaos);
    // Ties the delivery to its total row. CurataLivrari follows this column to remove the total of
    // a deleted line.
    d->Fields(36)->SetAsLargeInt(CodLivrTot);
    d->Fields(37)->SetValue(stoc("CodSerie"));
    d->Fields(38)->SetValue(stoc("TipSerie"));
    d->Fields(44)->SetValue(stoc("Furn"));
    d->Fields(45)->SetValue(stoc("DataAchiz"));
    d->Post();
}

// Writes a delivery for a quantity that has no stock position behind it: a total row, a delivery
// row and a value row, all with zero prices.
void TGenerareIesiri::MakelivrariValoriceIesiri(double Cant, int32_t CodIoArt, int32_t DifPret, int32_t AreTvaNeex,
                                                int64_t CodGest)
{
    ScrieAntetLivrare();
    TDataSet *l = TmpIesiri1, *t = TmpLivrTot, *d = TmpLivr1, *v = TmpLivrVal;
    const double procTVA = l->Fields(78)->AsFloat();
    t->Append();
    t->Fields(0)->SetAsLargeInt(--CodLivrTot);
    t->Fields(1)->SetValue(TmpLivr->Fields(0)->AsVariant());
    t->Fields(2)->SetValue(l->Fields(0)->AsVariant());
    t->Fields(3)->SetValue(l->Fields(7)->AsVariant());
    t->Fields(5)->SetAsFloat(Cant);
    t->Fields(6)->SetAsLargeInt(CodGest);
    t->Fields(7)->SetAsInteger(CodIoArt);
    t->Fields(8)->SetAsFloat(0);
    t->Fields(9)->SetAsFloat(0);
    t->Fields(15)->SetAsFloat(procTVA * 100);
    t->Fields(16)->SetAsInteger(DifPret);
    t->Fields(17)->SetAsInteger(AreTvaNeex);
    t->Post();
    d->Append();
    d->Fields(0)->SetAsLargeInt(--CodLivr1);
    d->Fields(1)->SetValue(TmpLivr->Fields(0)->AsVariant());
    d->Fields(2)->SetValue(l->Fields(0)->AsVariant());
    d->Fields(6)->SetAsFloat(Cant);
    d->Fields(9)->SetValue(l->Fields(4)->AsVariant());
    // The same quantity as in column 6, with column 5 left empty. CurataLivrari knows such a line
    // by this, so changing either would keep it from being rebuilt on the next run.
    d->Fields(12)->SetAsFloat(Cant);
    d->Fields(25)->SetAsFloat(1);
    d->Fields(26)->SetAsLargeInt(CodGest);
    d->Fields(27)->SetAsInteger(CodIoArt);
    d->Fields(28)->SetValue(l->Fields(7)->AsVariant());
    d->Fields(31)->SetAsFloat(0);
    d->Fields(32)->SetAsFloat(0);
    d->Fields(33)->SetAsFloat(0);
    if (AreTvaNeex == 1)
        d->Fields(34)->SetAsFloat(procTVA);
    d->Fields(35)->SetValue(t->Fields(15)->AsVariant());
    d->Fields(36)->SetAsLargeInt(CodLivrTot);
    d->Post();
    v->Append();
    v->Fields(0)->SetAsLargeInt(--CodLivrVal);
    // The link back to the delivery written just above. CheckSetRetete uses it to find the lines
    // that need a recipe.
    v->Fields(1)->SetAsLargeInt(CodLivr1);
    v->Fields(2)->SetValue(l->Fields(7)->AsVariant());
    v->Fields(3)->SetAsInteger(CodIoArt);
    v->Fields(4)->SetAsLargeInt(CodGest);
    v->Fields(5)->SetAsFloat(0);
    v->Fields(6)->SetAsFloat(0);
    if (AreTvaNeex == 1)
        v->Fields(7)->SetAsFloat(procTVA / 100);
    v->Post();
}

// Takes the quantity of the current line from stock, then delivers by value what stock could not
// give, if a value account is set. CompletRezolvat is only ever set to false here, so one
// unresolved line marks the whole run.
void TGenerareIesiri::PreiaDinStoc(int32_t CodIoArt, double Cant, int32_t CodGestPrelAut, TDataSet *altManStoc,
                                   bool &CompletRezolvat, TDataSet *GestLivrare)
{
    TLivrariAutomate e(FConnection, FKConst);
    e.UseLogFile = MsgHolderActive;
    e.OnMakeLivrari = [this](TDataSet *s, double c, double c1) { OnScrieLivrariIesiri(s, c, c1); };
    e.DataDoc = TmpIesiri->FieldByName("DataDoc")->AsDateTime();
    e.CodObiect = TmpIesiri1->Fields(7)->AsLargeInt();
    // A positive warehouse from the caller wins; otherwise the one given for this line is used, or
    // 0 if there is none.
    e.CodGest = CodGestPrelAut > 0 ? CodGestPrelAut : GestDinLivrare(GestLivrare);
    e.CodIoArt = CodIoArt;
    e.TipSerieArt = 0;
    // Without a working month an empty TAnLuna is used for the account lookup.
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TQlvDBMemTable io(nullptr);
    // When the account has no record for that month, the three settings keep the values the object
    // was created with.
    if (GetRecordIoArt(CodIoArt, io, l.An, l.Luna, FConnection, FKConst) && !io.IsEmpty())
    {
        e.MGSursa = io.FieldByName("MG")->AsInteger();
        e.DifPretNirStoc = io.FieldByName("DifPret")->AsInteger();
        e.AreTVANeexNirStoc = io.FieldByName("AreTVANeex")->AsInteger();
    }
    // Shared by the normal and the failing path, so that the remainder and the log are handled the
    // same way in both.
    auto incheie = [&]() {
        if (!e.CompletRezolvat)
        {
            // Without a value account the remainder has nowhere to go, and the caller learns of it
            // through the flag.
            if (CodIoArtVal < 1)
                CompletRezolvat = false;
            else
            {
                // If 10 are asked for and 3 remain in RestNerezolvat, the stock rows already
                // written stay and a value delivery is added for the 3.
                MakelivrariValoriceIesiri(e.RestNerezolvat, CodIoArtVal, aDifPretVal, aAreTvaNeexVal, e.CodGest);
                e.CompletRezolvat = true;
            }
        }
        for (const String &x : e.Log)
            AddToMsgHolder(x, String());
    };
    try
    {
        // For this setting the whole quantity is declared unresolved, so the closing step turns it
        // into a value delivery or reports it.
        if (e.MGSursa == 5)
        {
            // value-only stock: nothing is taken from positions
            e.CompletRezolvat = false;
            e.RestNerezolvat = Cant;
        }
        else
        {
            // A stock set supplied by the caller replaces the one the object would make for
            // itself.
            if (altManStoc)
                e.ManStoc = altManStoc;
            else
                e.MakeManStoc();
            e.DoScoateDinStoc(Cant, 0, nullptr, 0, 0);
        }
    }
    catch (...)
    {
        // Pieces delivered before the error are already in the datasets, so the remainder and the
        // log are still dealt with before the error goes on.
        incheie();
        throw;
    }
    incheie();
}

// Walks the document lines and brings the deliveries of each "=" line up to its quantity. The
// methods it calls read the current row of TmpIesiri1, so none of them may move that cursor.
void TGenerareIesiri::DoPreluareAutomataStoc(int32_t CodGestPrelAut, TDataSet *altManStoc, bool &CompletRezolvat,
                                             TDataSet *GestLivrare)
{
    // Starts as true and can only be lowered by the lines below, so a document without "=" lines
    // counts as resolved.
    CompletRezolvat = true;
    PostPending(TmpIesiri);
    PostPending(TmpIesiri1);
    // PreiaDinStoc reads the document date from the current header row.
    TmpIesiri->First();
    for (TmpIesiri1->First(); !TmpIesiri1->Eof(); TmpIesiri1->Next())
    {
        if (TmpIesiri1->Fields(3)->AsString() != "=")
            continue;
        int64_t gest = CodGestPrelAut;
        // The value -1 asks for a warehouse per line, taken from GestLivrare.
        if (gest == -1)
            gest = GestDinLivrare(GestLivrare);
        // The account comes back as text, so a missing or unreadable one becomes 0 and leads to
        // the article's implicit account below.
        int32_t ioart = StrToIntDef(GetDenumire(gest, "CODGEST", "CODCONT", "NGEST", FConnection).trimmed(), 0);
        if (ioart == 0)
        {
            TKConst *k = NVLKConst(FKConst);
            if (k && k->SetRecordNartObj(TmpIesiri1->Fields(7)->AsLargeInt()))
                ioart = k->GetNArtObj()->FieldByName("ContImplicit")->AsInteger();
        }
        // CurataLivrari also deletes the deliveries to be rebuilt, so it has to run before new
        // ones are written for the line.
        const double deLivrat = (TmpIesiri1->Fields(10)->AsFloat() - CurataLivrari()) * TmpIesiri1->Fields(77)->AsFloat();
        // The absolute value lets negative quantities through as well. There is no tolerance: a
        // remainder of 0.0001 is still delivered.
        if (std::fabs(deLivrat) > 0)
            PreiaDinStoc(ioart, deLivrat, CodGestPrelAut, altManStoc, CompletRezolvat, GestLivrare);
    }
}
