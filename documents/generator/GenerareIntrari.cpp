// The input document generator and the spreading of supplementary costs over its receipt lines.
#include "documents/generator/DocGenerator.h"
#include "documents/obligations/Scadente.h"
#include "documents/obligations/ScadenteStorno.h"

#include "documents/posting/CBase.h"
#include "documents/posting/RefacJurnCursors.h"
#include "documents/posting/cbaseInt.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <map>

namespace
{
// Closes an open edit or insert so the row buffer reaches the dataset before anyone reads or moves
// through it. A null dataset, or one that is merely browsing, is left alone.
void PostPending(TDataSet *t)
{
    if (t && (t->State() == dsEdit || t->State() == dsInsert))
        t->Post();
}
} // namespace

// The order of steps matters: the temporary tables are cleared, an existing document is loaded
// into them, and the datasets are opened over the result. The journal and obligation objects come
// last because they take those dataset pointers.
TGenerareIntrari::TGenerareIntrari(int64_t aCodPart, int32_t aTipDoc, int64_t aCodVama, int64_t aCodIntr,
                                   TQlvSQLConnection *aConnection, TKConst *aKConst)
    : FConnection(NVLConnection(aConnection)), FKConst(aKConst), FTabele(FConnection)
{
    for (const char *t : {"TMP_INTRARI", "TMP_INTRARI1", "TMP_DVI", "TMP_DVI1", "TMP_INTRLINK", "TMP_INTRASTEPTLINK",
                          "TMP_INTRPRODLINK", "TMP_NIR", "TMP_NIRSTOC", "TMP_NIRSER", "TMP_LIVR", "TMP_LIVRVAL",
                          "TMP_LIVR1", "TMP_LIVRTOT", "TMP_IOPARTDOC", "TMP_IOPARTVAMA", "TMP_JURNAL", "TMP_JURNAL1",
                          "TMP_FISAMAS", "TMP_FISAMAS1", "TMP_RULAJ", "TMP_GENERAL", "TMP_OBLIGPIF",
                          "TMP_OBLIGPIF_INITIAL", "TMP_STINGERE", "TMP_STINGERE_INITIAL", "TMP_STINGERE_ASOCIAT"})
        Clear_Table_And_Commit(t, FConnection);
    // Set before the load below, since Pachet() picks the database package from TipDoc.
    CodPart = aCodPart;
    CodVama = aCodVama;
    RecID = aCodIntr;
    TipDoc = aTipDoc;
    // Must stay after the clearing, which would wipe the loaded rows, and before the datasets are
    // opened on them.
    if (RecID > 0)
        docgen::BlocheazaSiIncarca(FConnection, Pachet(), RecID);
    const bool nou = RecID == 0;
    auto d = [&](const char *t) { return FTabele.Deschide(t, nou); };
    TmpIntrari = d("TMP_INTRARI");
    TmpIntrari1 = d("TMP_INTRARI1");
    TmpDVI = d("TMP_DVI");
    TmpDVI1 = d("TMP_DVI1");
    TmpIntrLink = d("TMP_INTRLINK");
    // This table and the next may be absent from the database, so each is opened only after a
    // check that it exists.
    if (ExistaTabela("TMP_INTRARIP1", FConnection))
        TmpIntrariP1 = d("TMP_INTRARIP1");
    if (ExistaTabela("TMP_INTRARIP", FConnection))
        TmpIntrariP = d("TMP_INTRARIP");
    TmpIntrAsteptLink = d("TMP_INTRASTEPTLINK");
    TmpIntrProdLink = d("TMP_INTRPRODLINK");
    TmpStingere = d("TMP_STINGERE");
    TmpStingereInitial = d("TMP_STINGERE_INITIAL");
    TmpNir = d("TMP_NIR");
    TmpNirStoc = d("TMP_NIRSTOC");
    TmpNirSer = d("TMP_NIRSER");
    TmpLivr = d("TMP_LIVR");
    TmpLivrVal = d("TMP_LIVRVAL");
    TmpLivr1 = d("TMP_LIVR1");
    TmpLivrTot = d("TMP_LIVRTOT");
    TmpIOPartDoc = d("TMP_IOPARTDOC");
    // Writes the partner row for CodPart into TmpIOPartDoc, so that dataset has to be open by now.
    // GetRecordIoVama does the same below with CodVama.
    GetRecordIoPart();
    TmpIOVamaDoc = d("TMP_IOPARTVAMA");
    GetRecordIoVama();
    TmpJurnalDoc = d("TMP_JURNAL");
    TmpJurnal1Doc = d("TMP_JURNAL1");
    TmpFisaMas = d("TMP_FISAMAS");
    TmpFisaMas1 = d("TMP_FISAMAS1");
    TmpRulajDoc = d("TMP_RULAJ");
    TmpGeneral = d("TMP_GENERAL");
    TmpObligPIF = d("TMP_OBLIGPIF");
    TmpObligPIFInitial = d("TMP_OBLIGPIF_INITIAL");
    // The bundle holds the same dataset pointers as this class, not separate data. JurnTool
    // receives a raw pointer to it further down, so the bundle must be filled first and must stay
    // alive while JurnTool is used.
    IntrCursors = std::make_unique<TRefacIntrCursors>(true);
    IntrCursors->TipDoc = aTipDoc;
    IntrCursors->Intrari = TmpIntrari;
    IntrCursors->Intrari1 = TmpIntrari1;
    IntrCursors->IntrLink = TmpIntrLink;
    IntrCursors->IntrAsteptLink = TmpIntrAsteptLink;
    IntrCursors->Stingere = TmpStingere;
    IntrCursors->DVI = TmpDVI;
    IntrCursors->DVI1 = TmpDVI1;
    IntrCursors->Nir = TmpNir;
    IntrCursors->NirStoc = TmpNirStoc;
    IntrCursors->Livr = TmpLivr;
    IntrCursors->Livr1 = TmpLivr1;
    IntrCursors->LivrTot = TmpLivrTot;
    IntrCursors->IOPartDoc = TmpIOPartDoc;
    IntrCursors->IOVamaDoc = TmpIOVamaDoc;
    IntrCursors->JurnalDoc = TmpJurnalDoc;
    IntrCursors->Jurnal1Doc = TmpJurnal1Doc;
    IntrCursors->RulajDoc = TmpRulajDoc;
    // The constants object may be null even after the fallback, in which case automatic due dates
    // stay off. They are on only when the constant equals 1.
    TKConst *k = NVLKConst(FKConst);
    ScadenteAutomate = k && k->GetConstObj("ScadenteAutomateIntr", true)->AsInteger() == 1;
    JurnTool = std::make_unique<TToolsIntr>(0, nullptr, IntrCursors.get(), aKConst);
    ScadenteDinImport = docgen::CreeazaScadenteDinImport();
    // Captures this, so the obligation objects given this callback must not be used after the
    // generator is gone. They draw their numbers from one shared counter.
    auto contor = [this](TDataSet *) { return GetContorGeneral(); };
    auto obiect = [&](TDataSet *Partener) {
        auto o = std::make_unique<TObligPIF>(nullptr, Partener, TmpJurnal1Doc, aConnection, FKConst);
        o->FAntet = TmpIntrari;
        o->FromGenerareDocumente = true;
        o->GetContorGeneral = contor;
        return o;
    };
    // Document types 1, 3, 4, 5 and 9 get supplier obligations. Type 5 also gets a customs set,
    // and type 2 gets the delivery-note set instead. For other types none of the three objects is
    // created, so later code has to cope with null pointers.
    if (aTipDoc == 1 || aTipDoc == 3 || aTipDoc == 4 || aTipDoc == 5 || aTipDoc == 9)
    {
        Scadente = obiect(TmpIOPartDoc);
        ScadentaElemFurn = new TObligPIFElement(TmpGeneral, TmpObligPIF, tsObligFurn, true);
        Scadente->AddScadentaElement(ScadentaElemFurn);
        ScadentaElemAvans = new TObligPIFElement(TmpGeneral, TmpObligPIF, tsAvansFurn, true);
        Scadente->AddScadentaElement(ScadentaElemAvans);
        StornoAvans = new TStornoAvans(TmpIntrari1, TmpGeneral, TmpObligPIF, TmpObligPIFInitial, TmpStingere,
                                       TmpStingereInitial, 111, nullptr);
        StornoAvans->fld_TipLinie = 3;
        StornoAvans->fld_ContServ = 7;
        StornoAvans->fld_PU = 11;
        StornoAvans->fld_TVA = 13;
        StornoAvans->fld_NrDocLink = 64;
        StornoAvans->fld_CodObligStorno = 23;
        StornoAvans->fld_CursFacturaAvans = 24;
        StornoAvans->fld_KStoc = 0;
        StornoAvans->fld_Valoare = 61;
        StornoAvans->fld_Obs = 27;
        Scadente->AddElementStorno(StornoAvans);
    }
    if (aTipDoc == 5)
    {
        ScadenteVama = obiect(TmpIOVamaDoc);
        ScadentaElemVama = new TObligPIFElement(TmpGeneral, TmpObligPIF, tsObligVama, true);
        ScadenteVama->AddScadentaElement(ScadentaElemVama);
    }
    if (aTipDoc == 2)
    {
        // the delivery-note object keeps its own counter
        ObligAvizeFurn = std::make_unique<TObligAvize>(nullptr, TmpIOPartDoc, TmpJurnal1Doc, aConnection, FKConst);
        ObligAvizeFurn->FAntet = TmpIntrari;
        ObligAvizeFurn->FromGenerareDocumente = true;
        ElemAvizFurn = new TObligPIFElement(TmpGeneral, TmpObligPIF, tsAvizeFurn, true);
        ObligAvizeFurn->AddScadentaElement(ElemAvizFurn);
    }
}

// Explicit resets fix the order of destruction whatever the order in which the class declares its
// members.
TGenerareIntrari::~TGenerareIntrari()
{
    // the obligation objects' copies read the working tables: they go first
    Scadente.reset();
    ScadenteVama.reset();
    ObligAvizeFurn.reset();
}

// Copies the document header into the obligation objects. DoPostRecord calls it before the journal
// is built and before AnalizaScadente works on the due dates.
void TGenerareIntrari::AtribuieScadente()
{
    TDataSet *h = TmpIntrari;
    // At most one of these two objects exists for a given document type, so the list always holds
    // at least one null pointer.
    docgen::AtribuieComune(h, {"CodIntr", "TipDoc", "DataDoc", "Partener", "ValDoc", "TVADoc", "TipTVA", "Moneda", "Curs"},
                           {Scadente.get(), ObligAvizeFurn.get()});
    if (Scadente)
    {
        Scadente->SetMajorari(h->Fields(13)->AsFloat());
        Scadente->SetZileImplicite(int32_t(h->Fields(76)->AsInteger()));
        Scadente->SetExclusPlata(int32_t(h->Fields(47)->AsInteger()));
        Scadente->SetSplitTVA(int32_t(h->Fields(67)->AsInteger()));
    }
    if (ScadenteVama)
    {
        TDataSet *v = TmpDVI;
        // A pending edit on the customs header must be stored before First() moves the cursor and
        // its fields are read.
        PostPending(v);
        v->First();
        // The customs value counts only when a row exists and its column 8 is 1. Otherwise the
        // obligation value is 0, for instance when column 8 is 0 and column 15 holds 250.
        ScadenteVama->ValDoc = !v->IsEmpty() && v->Fields(8)->AsInteger() == 1 ? QlvRound(v->Fields(15)->AsFloat(), 2) : 0;
        ScadenteVama->TipDoc = int32_t(h->Fields(1)->AsInteger());
        if (!v->IsEmpty())
        {
            ScadenteVama->CodDoc = v->Fields(0)->AsLargeInt();
            ScadenteVama->SetDataReferinta(v->Fields(4)->AsDateTime());
            ScadenteVama->SetCodPart(int32_t(v->Fields(2)->AsInteger()));
            ScadenteVama->SetZileImplicite(int32_t(v->Fields(20)->AsInteger()));
        }
        // Fixed at currency 0 and rate 1, whatever currency and rate the document header carries.
        ScadenteVama->SetMoneda(0);
        ScadenteVama->SetCurs(1);
        ScadenteVama->SetExclusPlata(int32_t(h->Fields(47)->AsInteger()));
    }
}

// Runs after the journal has been made, because the obligation objects were built over
// TmpJurnal1Doc. SkipAnalizaTermene turns off the supplier and customs parts, but the
// delivery-note check still runs.
void TGenerareIntrari::AnalizaScadente()
{
    TDataSet *h = TmpIntrari;
    if (!SkipAnalizaTermene)
        docgen::ScadenteDocument(Scadente.get(), ScadentaElemFurn, ScadenteDinImport.get(), ScadenteAutomate,
                                 TmpIntrari1, h->Fields(7)->AsDateTime(), h->Fields(11)->AsFloat(), TipPlata);
    if (ScadenteVama && !SkipAnalizaTermene)
    {
        ScadentaElemVama->LoadTermene(true);
        docgen::VerificaScadente(ScadenteVama.get());
    }
    docgen::VerificaScadente(ObligAvizeFurn.get());
}

// Loading, posting and deleting all go through this choice, so TipDoc must match the kind of
// document being handled.
String TGenerareIntrari::Pachet() const { return TipDoc == 5 ? "PKG_DVI" : "PKG_INTRARI"; }

void TGenerareIntrari::GetRecordIoPart() { docgen::ScrieRecordPartener(TmpIOPartDoc, CodPart, FConnection); }

void TGenerareIntrari::GetRecordIoVama() { docgen::ScrieRecordPartener(TmpIOVamaDoc, CodVama, FConnection); }

// Empties just the three datasets that DoPostRecord does not pass to Aplica.
void TGenerareIntrari::EmptyDataSets()
{
    FTabele.GolesteLocal({TmpIOVamaDoc, TmpObligPIFInitial, TmpStingereInitial});
}

// Writes one general row and one obligation row straight from the header, for a document whose
// column 4 is not 1 and which therefore skips the journal and due date analysis.
void TGenerareIntrari::ScrieObligatieImplicita()
{
    TDataSet *h = TmpIntrari;
    TmpGeneral->Append();
    TmpGeneral->Fields(0)->SetAsLargeInt(-1);
    TmpGeneral->Fields(1)->SetAsInteger(5);
    TmpGeneral->Fields(3)->SetValue(h->Fields(32)->AsVariant());
    TmpGeneral->Fields(4)->SetValue(h->Fields(33)->AsVariant());
    TmpGeneral->Fields(6)->SetAsFloat(100);
    TmpGeneral->Fields(10)->SetValue(h->Fields(47)->AsVariant());
    TmpGeneral->Post();
    TmpObligPIF->Append();
    // The -1 repeats the value given to column 0 of the general row, so the two should be changed
    // together.
    TmpObligPIF->Fields(0)->SetAsLargeInt(-1);
    TmpObligPIF->Fields(1)->SetAsLargeInt(-1);
    // Days are whole units in a TDateTime, so adding the day count moves the date: 10 March plus
    // 30 gives 9 April.
    TmpObligPIF->Fields(2)->SetAsDateTime(
        TDateTime(h->Fields(7)->AsDateTime().Value() + h->Fields(76)->AsInteger()));
    TmpObligPIF->Fields(3)->SetAsFloat(0);
    TmpObligPIF->Fields(4)->SetAsFloat(0);
    TmpObligPIF->Fields(5)->SetValue(h->Fields(8)->AsVariant());
    TmpObligPIF->Fields(6)->SetAsInteger(2);
    TmpObligPIF->Fields(9)->SetAsFloat(100);
    TmpObligPIF->Post();
}

// Prepares the journal and obligations, sends the datasets to the temporary tables and lets the
// package store the document. An exception during preparation goes to the caller. One raised while
// applying or storing becomes a false result with its text in EroareOracle.
bool TGenerareIntrari::DoPostRecord()
{
    PostPending(TmpIntrari);
    TmpIntrari->First();
    if (!TmpIntrari->IsEmpty())
    {
        if (TmpIntrari->Fields(4)->AsInteger() == 1)
        {
            if (TKConst *k = NVLKConst(FKConst))
                k->SetNPartArray(IntToStr(TmpIntrari->Fields(8)->AsLargeInt()));
            if (!SkipAnalizaTermene)
                AtribuieScadente();
            // the journal's result is not kept: the post goes on
            JurnTool->MakeJurnRecs(nullptr, true);
            // Has to follow MakeJurnRecs, as it works on the journal datasets filled there.
            docgen::DateJurnal(TmpIntrari, {TmpJurnalDoc, TmpJurnal1Doc});
            AnalizaScadente();
        }
        else if (TmpIntrari->Fields(76)->AsInteger() > 0)
            ScrieObligatieImplicita();
    }
    try
    {
        // The package works from the temporary tables, so local changes must reach them before
        // PostRecords is called.
        FTabele.Aplica({TmpIntrari,   TmpIntrari1,   TmpDVI,        TmpDVI1,       TmpIntrLink,  TmpIntrariP1,
                        TmpIntrariP,  TmpIntrAsteptLink, TmpIntrProdLink, TmpStingere, TmpNir,       TmpNirStoc,
                        TmpNirSer,    TmpLivr,       TmpLivr1,      TmpLivrTot,    TmpLivrVal,   TmpFisaMas,
                        TmpFisaMas1,  TmpIOPartDoc,  TmpJurnalDoc,  TmpJurnal1Doc, TmpRulajDoc,  TmpGeneral,
                        TmpObligPIF});
        EroareOracle.clear();
        // An id below 1 posts a new document with the import operation, and the returned id is
        // kept. Otherwise the existing id is posted with operation 0. If the call throws, the
        // assignment does not happen, so RecID keeps its former value for a retry.
        RecID = RecID < 1 ? docgen::PostRecords(FConnection, Pachet(), TipOp_Import(), 0)
                          : docgen::PostRecords(FConnection, Pachet(), 0, RecID);
        return true;
    }
    catch (const Exception &e)
    {
        EroareOracle = docgen::TextEroare(e.Message());
        return false;
    }
}

// Uses the package for this generator's own TipDoc, so aRecID must belong to that kind of
// document. RecID and the open datasets are not touched. EroareOracle is written only on failure,
// so test the result before reading it.
bool TGenerareIntrari::DeleteRecord(int64_t aRecID)
{
    try
    {
        docgen::DeleteRecords(FConnection, Pachet(), aRecID);
        return true;
    }
    catch (const Exception &e)
    {
        EroareOracle = docgen::TextEroare(e.Message());
        return false;
    }
}

// Works in two passes over the receipt positions: the first adds up their weights, the second
// gives each its share and reprices it. The value changes are then carried to the receipt headers.
// With no document header or no positions nothing is changed.
void TGenerareIntrari::DistribuieSupliment()
{
    TDataSet *h = TmpIntrari;
    PostPending(h);
    PostPending(TmpNir);
    PostPending(TmpNirStoc);
    if (h->IsEmpty() || TmpNirStoc->IsEmpty())
        return;
    h->First();
    const double ValSupl = h->Fields(24)->AsFloat() + h->Fields(56)->AsFloat();
    const int32_t TipRep = h->Fields(26)->AsInteger();
    const int32_t RegimTVA = h->Fields(31)->AsInteger();
    // Turns a percentage into the remaining fraction: 20 in column 49 gives 0.8.
    const double PAchiz = 1 - h->Fields(49)->AsFloat() / 100;
    const bool vama = h->Fields(1)->AsInteger() == 5;
    // Customs documents always use 1. For the others a zero factor is read as 1, so the tax
    // computed below is not wiped out.
    double KStoc = vama ? 1 : h->Fields(33)->AsFloat();
    if (KStoc == 0)
        KStoc = 1;
    // Customs documents take their lines from TmpDVI1, where the kind sits in another column. The
    // receipt position also refers to those lines through a different column.
    TDataSet *linii = vama ? static_cast<TDataSet *>(TmpDVI1) : static_cast<TDataSet *>(TmpIntrari1);
    const int colFel = vama ? 16 : 43;
    const int colLinie = vama ? 4 : 2;
    struct TLinie
    {
        double Cant, Paritate, TVA;
        int32_t Fel;
    };
    std::map<int64_t, TLinie> dupaCheie;
    PostPending(linii);
    // Indexed by line key so that the repricing loop need not search the dataset. If a key occurs
    // twice, the later line replaces the earlier one.
    for (linii->First(); !linii->Eof(); linii->Next())
        dupaCheie[linii->Fields(0)->AsLargeInt()] = {linii->FieldByName("Cant")->AsFloat(),
                                                     linii->FieldByName("Paritate")->AsFloat(),
                                                     linii->FieldByName("TVA")->AsFloat(), linii->Fields(colFel)->AsInteger()};
    TDataSet *s = TmpNirStoc;
    // Returns the weight of the current position and also sets its converted quantity Q and unit
    // price P. With column 6 at 10, column 43 at 2 and column 51 at 30, Q is 20, P is 15 and the
    // weight for TipRep 0 is 300. An unknown TipRep gives 0, so no supplement is spread, yet Q and
    // P are still set.
    auto baza = [&](double &Q, double &P) {
        Q = s->Fields(6)->AsFloat() * s->Fields(43)->AsFloat();
        P = s->Fields(43)->AsFloat() != 0 ? s->Fields(51)->AsFloat() / s->Fields(43)->AsFloat() : 0;
        switch (TipRep)
        {
        case 0:
            return P * Q;
        case 1:
            return Q * s->Fields(55)->AsFloat();
        case 2:
            return Q * s->Fields(56)->AsFloat();
        default:
            return 0.0;
        }
    };
    double Vs = 0;
    // The full sum must be known before the first share is computed, hence the separate pass.
    for (s->First(); !s->Eof(); s->Next())
    {
        double Q, P;
        Vs += baza(Q, P);
    }
    // the price rounding of the position being priced
    auto rotunjire = [&](double Pret) {
        double par = s->FieldByName("paritate")->AsFloat();
        if (par == 0)
            par = 1;
        const int cod = s->Fields(19)->AsInteger();
        if (par != 1)
            return QlvRound(RoundPret(Pret / par, cod) * par, 7);
        return RoundPret(Pret, cod);
    };
    std::map<int64_t, double> diferenteNir;
    for (s->Last(); !s->Bof(); s->Prior())
    {
        double Q, P;
        const double B = baza(Q, P);
        double KProrata = 0, CantS = 0;
        // A position with no matching line gets no non-deductible tax, but still takes its share
        // of the supplement.
        auto l = dupaCheie.find(s->Fields(colLinie)->AsLargeInt());
        if (l != dupaCheie.end())
        {
            const double X = l->second.Cant * l->second.Paritate;
            // Tax of the line per converted unit, times this position's quantity. With Cant 10,
            // Paritate 2 and TVA 38 the unit tax is 1.9, so Q of 5 and KStoc of 1 give 9.5.
            const double tva = X != 0 ? l->second.TVA / X * Q * KStoc : 0;
            double valChelt = 0, kChelt = 0, valNeded = 0, kNeded = 0;
            CalcNededProRata(false, RegimTVA, l->second.Fel, PAchiz, tva, 0, valChelt, kChelt, valNeded, kNeded, 0,
                             NVLKConst(FKConst));
            KProrata = valNeded;
            CantS = X != 0 && Q != 0 ? QlvRound(KProrata / Q, 7) : 0;
        }
        // Share in proportion to weight: a supplement of 100, a weight of 300 and a sum of 1200
        // give 25. A zero sum gives no share.
        const double OldSupl = Vs != 0 ? QlvRound(ValSupl * B / Vs, 7) : 0;
        const double par = s->Fields(43)->AsFloat();
        // What the present price holds above the base unit price. It must be taken before column
        // 10 is overwritten.
        double D = (par != 0 ? s->Fields(10)->AsFloat() / par : 0) - P;
        s->Edit();
        // Column 17 holds the supplement and the non-deductible tax together, column 39 the tax
        // alone, so the difference is the earlier supplement. Both are read before being
        // overwritten, because the earlier amounts must be taken out of D below.
        const double SuplNeded = s->Fields(17)->AsFloat() - s->Fields(39)->AsFloat();
        const double ValNeded = s->Fields(39)->AsFloat();
        s->Fields(17)->SetAsFloat(OldSupl + KProrata);
        s->Fields(39)->SetAsFloat(KProrata);
        const double A = Q != 0 ? QlvRound(OldSupl / Q, 7) : 0;
        // Positions marked 1 keep their markup over cost. The others are repriced at plain cost,
        // without D.
        if (s->Fields(46)->AsInteger() == 1)
        {
            const double CursKStoc = s->Fields(52)->AsFloat() / 100;
            const int felTVA = s->Fields(48)->AsInteger();
            // Extracts the tax contained in the old price. Kind 1 has tax inside the whole price,
            // kind 2 only inside the markup. At 19 percent, a price of 119 contains 119 * 0.19 /
            // 1.19 = 19.
            double partTVA = 0;
            if (felTVA == 1)
                partTVA = (s->Fields(6)->AsFloat() * s->Fields(10)->AsFloat()) * CursKStoc / (CursKStoc + 1);
            else if (felTVA == 2)
                partTVA = Q * D * CursKStoc / (CursKStoc + 1);
            // Leaves the net markup per unit, freed of tax and of the costs spread earlier, so
            // that running the method again replaces those costs instead of stacking them.
            if (Q != 0)
                D -= (partTVA + SuplNeded + ValNeded) / Q;
            // Rebuilds the price from cost plus net markup, then puts the tax back where it was
            // taken out. With par 1, a base of 80, no added costs and an old price of 119 at 19
            // percent, the markup is 39 - 19 = 20 and kind 1 returns (80 + 20) * 1.19 = 119.
            double FldPret = (P + A + CantS + D) * par;
            if (felTVA == 1)
                FldPret = (P + A + CantS + D) * (CursKStoc + 1) * par;
            else if (felTVA == 2)
                FldPret = (P + A + CantS + D * (CursKStoc + 1)) * par;
            s->Fields(10)->SetAsFloat(rotunjire(FldPret));
            s->Fields(11)->SetAsFloat(QlvRound(s->Fields(10)->AsFloat() - s->Fields(51)->AsFloat() - A - CantS, 4));
        }
        else
            s->Fields(10)->SetAsFloat(rotunjire((P + A + CantS) * par));
        // Kept before the value is recomputed from the rounded price, so that the receipt header
        // can be corrected by the difference alone.
        const double vechi = s->Fields(44)->AsFloat();
        s->Fields(44)->SetAsFloat(s->Fields(10)->AsFloat() * s->Fields(6)->AsFloat());
        diferenteNir[s->Fields(1)->AsLargeInt()] += s->Fields(44)->AsFloat() - vechi;
        s->Post();
    }
    // Adds the collected differences to the header totals instead of summing the positions anew.
    // Receipts with no repriced position are not edited.
    for (TmpNir->First(); !TmpNir->Eof(); TmpNir->Next())
    {
        auto d = diferenteNir.find(TmpNir->Fields(0)->AsLargeInt());
        if (d == diferenteNir.end())
            continue;
        TmpNir->Edit();
        TmpNir->Fields(15)->SetAsFloat(TmpNir->Fields(15)->AsFloat() + d->second);
        TmpNir->Post();
    }
    TmpNir->First();
}
