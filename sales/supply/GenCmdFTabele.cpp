// The generator's work tables: settings record, need lines, need sources, supplier lines, proposals and their links,
// the clones, number book and unit relations over them, and the gathering queries of the first tab.
#include "sales/supply/GenCmdF.h"

#include "documents/CarneteDoc.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NFormatiiDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"

#include <initializer_list>
#include <utility>

namespace
{
using CampSir = std::pair<const char *, int>; // name and size

// Fields are appended in call order, so the sequence of these helper calls in CreateTTMPS is also
// the column order of the table. Code that addresses a column by position depends on it.
void Intregi(TFieldDefs &d, std::initializer_list<const char *> n)
{
    for (const char *c : n)
        d.Add(c, ftInteger);
}
void Zecimale(TFieldDefs &d, std::initializer_list<const char *> n)
{
    for (const char *c : n)
        d.Add(c, ftFMTBcd);
}
// Each pair gives the field name and its length in characters, so {"DUM", 15} makes a text column
// of 15.
void Siruri(TFieldDefs &d, std::initializer_list<CampSir> n)
{
    for (const auto &[c, m] : n)
        d.Add(c, ftString, m);
}
void CampuriData(TFieldDefs &d, std::initializer_list<const char *> n)
{
    for (const char *c : n)
        d.Add(c, ftDateTime);
}
// Works on live fields, so it is called after CreateDataSet. A name that the table lacks is passed
// over, unlike in Masca. The mask changes only what is displayed; the stored value keeps all its
// decimals.
void FormatAfisare(TDataSet *t, const char *Mask, std::initializer_list<const char *> n)
{
    for (const char *c : n)
        if (TField *f = t->FindField(c))
            f->SetDisplayFormat(Mask);
}
// Uses the result of FieldByName unchecked, so every name listed must exist in the table and the
// table must already be created.
void Masca(TDataSet *t, std::initializer_list<const char *> n)
{
    for (const char *c : n)
        t->FieldByName(c)->SetEditMask("99.99.9999");
}
} // namespace

// Builds all in-memory tables in dependency order: definitions, then CreateDataSet, then formats
// and masks, then clones, and the data sources at the end. TArt, TArt1, TArt1Doc, TCom, TFurn and
// TGen are only configured here and must already exist as objects; the others are allocated on the
// spot. Moving a clone or a data source above the table it refers to breaks this order.
void TGenComFurn::CreateTTMPS()
{
    // 1. settings record
    TManevra = std::make_unique<TMemTable>(nullptr);
    TManevra->SetName("TManevra");
    {
        TFieldDefs &d = TManevra->FieldDefs();
        CampuriData(d, {"DataRef"});
        Intregi(d, {"CodGest", "CodIOArt", "Tip", "CodClasa", "CodClasaS"});
        CampuriData(d, {"DataStart", "DataStop"});
        Intregi(d, {"Sursa", "Manual", "TipNecesar", "CodPart", "TipListaFurn", "TipGenSubunit", "Subunitatea",
                    "CodFurn", "CodLocatie", "CarnetNecesar", "NrNecesar"});
        Siruri(d, {{"SeriaNecesar", 10}});
        Intregi(d, {"CodNecesar"});
        CampuriData(d, {"DataNecesar"});
        Siruri(d, {{"ObsNecesar", 250}, {"CodIdentClsA", 250}});
        Intregi(d, {"Supliment", "FiltruCmd", "NrZile", "Furnizor", "CodClasaW"});
        Siruri(d, {{"CodIdentClsS", 250}, {"CodIdentClsW", 250}});
    }
    // Turns the collected definitions into real fields; the masks on the next line need those
    // fields.
    TManevra->CreateDataSet();
    Masca(TManevra.get(), {"DataRef", "DataStart", "DataStop"});

    // 2. need lines
    {
        TArt->SetName("TArt");
        TFieldDefs &d = TArt->FieldDefs();
        // The table object was made before this method, so old definitions are dropped first;
        // otherwise adding the same names to leftovers would clash.
        d.Clear();
        TArt->IndexDefs().Clear();
        Intregi(d, {"CodU", "CodObiect", "UM"});
        Zecimale(d, {"Acceptat", "DinStoc", "DinComenzi", "Necesar", "CantFinal", "Conditionari"});
        Intregi(d, {"TFurnVid"});
        Siruri(d, {{"CodExt", 80}, {"DENOBIECT", 200}, {"DUM", 15}});
        Intregi(d, {"Furn"});
        Siruri(d, {{"DFurn", 100}});
        Zecimale(d, {"Pret"});
        Intregi(d, {"Preluat"});
        Siruri(d, {{"Sursa", 1}});
        // The UMP columns repeat the quantities above in a second unit. The title button code in
        // this program fills such a pair as quantity times Paritate, for example 10 with a
        // Paritate of 0.5 gives 5.
        Zecimale(d, {"Paritate", "AcceptatUMP", "DinStocUMP", "DinComenziUMP", "ConditionariUMP", "NecesarUMP",
                     "CantFinalUMP"});
        Intregi(d, {"Zecimale"});
        Zecimale(d, {"PretUMP"});
        Intregi(d, {"Manual", "Subunitatea"});
        Siruri(d, {{"Den_Subunit", 30}});
        Zecimale(d, {"StocMin", "StocMed", "StocMax"});
        Siruri(d, {{"Den_UMSEC", 15}, {"Den_UM1", 15}, {"Den_UM2", 15}});
        Intregi(d, {"UMSEC"});
        Zecimale(d, {"Stoc"});
        Siruri(d, {{"CodInt", 80}});
        Zecimale(d, {"StocF", "StocFUMP"});
        Siruri(d, {{"Etapa", 50}, {"Operatie", 500}});
        Intregi(d, {"CodStare1", "AfectareStoc", "AfectareCmdF"});
        Zecimale(d, {"DinStocA"});
        Siruri(d, {{"DenProducator", 100}, {"PrefixDoc", 10}});
        Intregi(d, {"NrDoc", "IndexLocal"});
        CampuriData(d, {"DataDoc"});
        Intregi(d, {"CodComanda", "TipDoc"});
        // CodU identifies a need line; supplier lines refer to it through their CodTArt, so a CodU
        // must stay unchanged once lines hang on it.
        TArt->IndexDefs().Add("Primar", "CodU", {ixPrimary});
        TArt->IndexDefs().Add("CodObiect", "CodObiect");
        TArt->IndexDefs().Add("DENOBIECT", "DENOBIECT");
        TArt->IndexDefs().Add("CodExt", "CodExt");
        // Sorts by document date, then order, then position within the order, so lines of one
        // order on one date stay together.
        TArt->IndexDefs().Add("Mat", "DataDoc;CodComanda;IndexLocal");
        // The unique key is the active order while the table is being built; the last step of this
        // method switches to the order by name.
        TArt->SetIndexName("Primar");
        TArt->CreateDataSet();
        // Attached after CreateDataSet, so that building the table does not call TArtAfterScroll
        // through this handler.
        TArt->AfterScroll = [this](TDataSet *) { TArtAfterScroll(); };
        FormatAfisare(TArt.get(), "#,##0.#####", {"Acceptat", "DinStoc", "Necesar", "CantFinal", "DinComenzi", "Conditionari"});
    }

    // 3. need-line clone
    TArtClone = std::make_unique<TMemTable>(nullptr);
    TArtClone->SetName("TArtClone");
    // The clone reads and writes the same rows as TArt but has its own cursor, so code can walk
    // and edit need lines without moving the row selected in the grid. The last argument keeps the
    // clone's own settings instead of copying those of TArt. TArt has to be created already, since
    // the clone attaches to its data.
    TArtClone->CloneCursor(*TArt, false, true);
    TArtClone->SetCachedUpdates(true);

    // 4. addition links
    TArt1->SetName("TArt1");
    TArt1->FieldDefs().Clear();
    // A row ties one need line to another through CodU and CodUSursa, with the quantity in Cant.
    // No index is defined, so nothing here stops duplicate pairs.
    Intregi(TArt1->FieldDefs(), {"CodU", "CodUSursa"});
    Zecimale(TArt1->FieldDefs(), {"Cant"});
    Intregi(TArt1->FieldDefs(), {"CodDoc", "TipDoc"});
    TArt1->CreateDataSet();
    TArt1Doc->SetName("TArt1Doc");
    TArt1Doc->FieldDefs().Clear();
    // Holds the same CodDoc and TipDoc pair that TArt1 carries, without the lines and quantities.
    Intregi(TArt1Doc->FieldDefs(), {"CodDoc", "TipDoc"});
    TArt1Doc->CreateDataSet();

    // 5. need sources
    {
        TCom->SetName("TCom");
        TFieldDefs &d = TCom->FieldDefs();
        d.Clear();
        TCom->IndexDefs().Clear();
        Intregi(d, {"CodTArt", "CodCom"});
        CampuriData(d, {"Termen"});
        Siruri(d, {{"Tip", 2}});
        Zecimale(d, {"PeComanda", "Acceptat", "DinStoc", "Necesar"});
        Siruri(d, {{"DClient", 50}, {"Document", 30}});
        Zecimale(d, {"Rezervat", "DinComenzi"});
        Intregi(d, {"CodComanda1", "Prod"});
        Zecimale(d, {"ComenziDisp"});
        // GestLocCont is display text assembled from three names; the codes behind it are in
        // CodGest, CodLocatie and CodIOArt. Change them together, as PreiaAllGestLocCont does, or
        // the grid shows a place other than the stored one.
        Siruri(d, {{"GestLocCont", 500}});
        Intregi(d, {"CodGest", "CodIOArt", "CodLocatie"});
        CampuriData(d, {"DataDoc"});
        Siruri(d, {{"Obs", 500}});
        Intregi(d, {"TipDoc", "CodCmdProdMat"});
        Siruri(d, {{"Agent", 500}, {"ObsArt", 500}});
        Intregi(d, {"IndexLocal"});
        TCom->IndexDefs().Add("Primar", "CodTArt;CodCom", {ixPrimary});
        // Lists the sources of one need line by deadline, earliest first.
        TCom->IndexDefs().Add("ArtTerm", "CodTArt;Termen");
        TCom->IndexDefs().Add("CodObiect", "CodTArt");
        TCom->SetIndexName("Primar");
        TCom->CreateDataSet();
        TCom->SetCachedUpdates(true);
        FormatAfisare(TCom.get(), "#,##0.#####",
               {"Acceptat", "DinStoc", "Necesar", "PeComanda", "Rezervat", "DinComenzi", "ComenziDisp"});
    }

    // 6. stock positions of the sources
    TCom1 = std::make_unique<TMemTable>(nullptr);
    TCom1->SetName("TCom1");
    {
        TFieldDefs &d = TCom1->FieldDefs();
        Intregi(d, {"CodTArt", "CodCom", "IndexL", "Gest", "Cont"});
        CampuriData(d, {"DataIn"});
        Siruri(d, {{"TipIn", 1}});
        Intregi(d, {"CodDoc"});
        Zecimale(d, {"Pret", "Adaos", "TVA"});
        CampuriData(d, {"TG"});
        Zecimale(d, {"Cant"});
        // Extends the key of TCom by IndexL, so one source can have several stock positions, such
        // as (7, 1, 1) and (7, 1, 2).
        TCom1->IndexDefs().Add("Primar", "CodTArt;CodCom;IndexL", {ixPrimary});
        TCom1->CreateDataSet();
        FormatAfisare(TCom1.get(), "#,##0.##", {"Pret", "Adaos", "TVA"});
        FormatAfisare(TCom1.get(), "#,##0.#####", {"Cant"});
    }

    // 7. supplier lines
    {
        TFurn->SetName("TFurn");
        TFieldDefs &d = TFurn->FieldDefs();
        d.Clear();
        // The last argument makes the field required: a row without CodUnic cannot be posted. Code
        // that appends a line therefore has to supply a number, as the supplier title button does
        // with GetNextCodUnic.
        d.Add("CodUnic", ftInteger, 0, true);
        Intregi(d, {"CodTArt", "IndexL", "CodProvenienta", "TipProvenienta", "Furn"});
        Zecimale(d, {"Pret", "Cant"});
        CampuriData(d, {"Termen"});
        Zecimale(d, {"Curs"});
        Intregi(d, {"Mon"});
        Siruri(d, {{"DFurn", 50}, {"DMon", 5}, {"Sold", 10}});
        Intregi(d, {"ZileL", "ZileC"});
        Zecimale(d, {"CantMin"});
        CampuriData(d, {"DataExp"});
        Siruri(d, {{"ObsOf", 200}});
        Intregi(d, {"CodLocatie"});
        Siruri(d, {{"Obs", 30}});
        Zecimale(d, {"AdDim", "ProcDisc", "ValMin", "PretSperat"});
        Intregi(d, {"TipPret"});
        CampuriData(d, {"DataStart"});
        Zecimale(d, {"Paritate"});
        Intregi(d, {"Zecimale"});
        Zecimale(d, {"PretSperatUMP", "PretUMP", "CantUMP", "CantMinUMP"});
        Intregi(d, {"Subunitatea"});
        Zecimale(d, {"D1", "D2", "D3", "CantUM1"});
        Intregi(d, {"UMSec", "UM1", "RelatieUM1"});
        Siruri(d, {{"Oferta", 50}});
        Zecimale(d, {"PretSperatUM1", "PretUM1", "CantMinUM1", "CantOptim", "CantOptimUMP", "CantOptimUM1", "Valoare"});
        Siruri(d, {{"Articol", 250}});
        Intregi(d, {"Facturabil"});
        Zecimale(d, {"PretL", "PretSperatL"});
        Intregi(d, {"CodDoc1", "CodObiect", "CodPreComanda1", "CodStare1"});
        Zecimale(d, {"CantContr"});
        Siruri(d, {{"CodExtern", 80}});
        TFurn->CreateDataSet();
        TFurn->IndexDefs().Clear();
        // Here the unique key is CodUnic. The index called Primar below is an ordinary one over
        // CodTArt and IndexL and does not reject duplicates, in contrast to the indexes of that
        // name on the other tables.
        TFurn->IndexDefs().Add("Unic", "CodUnic", {ixPrimary});
        TFurn->IndexDefs().Add("Primar", "CodTArt;IndexL");
        // Rows that share supplier, location, currency and subunit stand next to each other,
        // ordered by deadline inside such a group.
        TFurn->IndexDefs().Add("FurnT", "Furn;CodLocatie;Mon;Subunitatea;Termen");
        TFurn->IndexDefs().Add("DFurn", "DFurn");
        TFurn->AfterScroll = [this](TDataSet *) { TFurnAfterScroll(); };
        // Set on TFurn itself. Code that appends through TFurnClone fills the fields of the new
        // row on its own, CodUnic included.
        TFurn->OnNewRecord = [this](TDataSet *d) { NewRcdTFurn(d); };
        // Works on the Cant and CantUM1 fields of TFurn, so it is made once the table has been
        // created. Renaming either field means changing these strings too, because the compiler
        // cannot check them.
        UMSpecObj = std::make_unique<TRelatieUMSpecObj>(TFurn.get(), "Cant", "CantUM1");
        Masca(TFurn.get(), {"Termen", "DataStart"});
        TFurn->FieldByName("DataStart")->SetDisplayFormat("DD.MM.YYYY");
        // Prices show up to seven decimals and quantities up to five, so small unit prices are not
        // displayed as zero.
        FormatAfisare(TFurn.get(), "#,##0.#######", {"Pret", "PretSperat"});
        FormatAfisare(TFurn.get(), "#,##0.#####", {"Cant", "CantUM1", "D1", "D2", "D3"});
        FormatAfisare(TFurn.get(), "#,##0.####", {"Curs"});
        FormatAfisare(TFurn.get(), "#,##0.###", {"CantMin", "ValMin"});
    }

    // 8. supplier-line clone
    TFurnClone = std::make_unique<TMemTable>(nullptr);
    TFurnClone->SetName("TFurnClone");
    // Same arrangement as for the need lines: shared rows, separate cursor. A supplier line
    // appended through the clone is a line of TFurn as well.
    TFurnClone->CloneCursor(*TFurn, false, true);
    TFurnClone->SetCachedUpdates(true);

    // 9. supplier-line links and offer terms
    TFurn1 = std::make_unique<TMemTable>(nullptr);
    TFurn1->SetName("TFurn1");
    Intregi(TFurn1->FieldDefs(), {"CodTArt", "CodTFurn", "CodCom"});
    Zecimale(TFurn1->FieldDefs(), {"Cant"});
    // One row says how much of a supplier line serves one source of a need line. The three-part
    // key allows a supplier line to be split over several sources, but gives each combination only
    // one quantity.
    TFurn1->IndexDefs().Add("Primar", "CodTArt;CodTFurn;CodCom", {ixPrimary});
    TFurn1->SetIndexName("Primar");
    TFurn1->CreateDataSet();
    FormatAfisare(TFurn1.get(), "#,##0.#####", {"Cant"});
    TOferta = std::make_unique<TMemTable>(nullptr);
    TOferta->SetName("TOferta");
    Intregi(TOferta->FieldDefs(), {"CodTArt", "CodTFurn"});
    Zecimale(TOferta->FieldDefs(), {"CantMin"});
    CampuriData(TOferta->FieldDefs(), {"Termen"});
    Intregi(TOferta->FieldDefs(), {"ZileL", "ZileC"});
    Siruri(TOferta->FieldDefs(), {{"Obs", 75}});
    // Allows one set of offer terms per supplier line of a need line.
    TOferta->IndexDefs().Add("Primar", "CodTArt;CodTFurn", {ixPrimary});
    TOferta->CreateDataSet();
    FormatAfisare(TOferta.get(), "#,##0.#####", {"CantMin"});

    // 10. proposals and their number book
    {
        TGen->SetName("TGen");
        TFieldDefs &d = TGen->FieldDefs();
        d.Clear();
        TGen->IndexDefs().Clear();
        Intregi(d, {"CodU", "Furn", "Mon", "CodCarnet"});
        Zecimale(d, {"Val"});
        Siruri(d, {{"Obs", 50}, {"DCarnet", 50}, {"DFurn", 50}, {"DMon", 10}});
        Intregi(d, {"Generat", "CodComanda"});
        // Added directly because this column is ftBCD, while Zecimale would make it ftFMTBcd.
        d.Add("NrDoc", ftBCD);
        CampuriData(d, {"DataDoc"});
        Intregi(d, {"CodLocatie"});
        Siruri(d, {{"DenLocatie", 50}});
        Intregi(d, {"eMail", "Print"});
        Zecimale(d, {"Curs"});
        Intregi(d, {"Subunitatea"});
        Siruri(d, {{"Den_Subunit", 30}, {"SeriaDoc", 10}});
        CampuriData(d, {"Termen"});
        Intregi(d, {"Facturabil"});
        Siruri(d, {{"TermenS", 10}});
        Intregi(d, {"CodGest", "CodFormatie", "Schimb", "TipDoc", "ClasaStatist"});
        TGen->IndexDefs().Add("Primar", "CodU", {ixPrimary});
        TGen->IndexDefs().Add("DFurn", "DFurn");
        TGen->CreateDataSet();
        FormatAfisare(TGen.get(), "#,##0.##", {"Val"});
        Masca(TGen.get(), {"DataDoc"});
        // The first argument picks the kind of number book: 53 when IsGenCmdInt is set, otherwise
        // 8. The numbers 3, 11 and 20 agree with the zero-based places of CodCarnet, NrDoc and
        // SeriaDoc in the field list of TGen, so check them whenever a field is inserted or moved
        // above.
        CarnetComenzi = std::make_unique<TCarnetDoc>(IsGenCmdInt ? 53 : 8, TGen.get(), 3, 11, 20, -1, true, false, true);
        // The subunit is set before the view is taken from the book and given to the lookup.
        CarnetComenzi->SubunitateDocument = int32_t(GetSubunitateDoc(-1, false));
        DcCarnete->SetDataSet(CarnetComenzi->ViewCarnet());
    }

    // 11. proposal lines
    TGen1 = std::make_unique<TMemTable>(nullptr);
    TGen1->SetName("TGen1");
    {
        TFieldDefs &d = TGen1->FieldDefs();
        Intregi(d, {"CodU", "Index", "CodObiect", "UM"});
        Zecimale(d, {"CantInit", "Cant", "Pret", "Valoare"});
        CampuriData(d, {"Termen"});
        Zecimale(d, {"Ad", "Proc"});
        Siruri(d, {{"Obs", 200}, {"DENOBIECT", 142}, {"DUM", 10}});
        Zecimale(d, {"Paritate"});
        Intregi(d, {"Zecimale"});
        Zecimale(d, {"D1", "D2", "D3", "CantUM1"});
        Intregi(d, {"UM1", "RelatieUM1"});
        Zecimale(d, {"PretUM1"});
        Intregi(d, {"CodStare1", "CodPreComanda1"});
        Zecimale(d, {"AcceptUM1"});
        Intregi(d, {"CodOferta1", "CodReteta", "CodComanda1", "CodContract1", "TipSursa"});
        Zecimale(d, {"CantContr"});
        // CodU names the proposal and Index the line inside it, so line numbers can start again in
        // every proposal.
        TGen1->IndexDefs().Add("Primar", "CodU;Index", {ixPrimary});
        TGen1->SetIndexName("Primar");
        TGen1->CreateDataSet();
        FormatAfisare(TGen1.get(), "#,##0.#######", {"CantInit", "Cant", "Pret", "Valoare"});
        FormatAfisare(TGen1.get(), "#,##0.##", {"Ad", "Proc"});
        Masca(TGen1.get(), {"Termen"});
        // The same helper as for the supplier lines, but paired with AcceptUM1, not with the
        // CantUM1 column that this table also has.
        UMSpecObjGen = std::make_unique<TRelatieUMSpecObj>(TGen1.get(), "Cant", "AcceptUM1");
    }

    // 12. proposal-line links
    TGen2 = std::make_unique<TMemTable>(nullptr);
    TGen2->SetName("TGen2");
    Intregi(TGen2->FieldDefs(), {"CodU", "Index", "CodTArt", "CodTFurn", "CodCom"});
    Zecimale(TGen2->FieldDefs(), {"Cant"});
    TGen2->IndexDefs().Add("Primar", "CodU;Index;CodTArt;CodTFurn;CodCom", {ixPrimary});
    TGen2->SetIndexName("Primar");
    TGen2->CreateDataSet();
    FormatAfisare(TGen2.get(), "#,##0.#####", {"Cant"});

    // 13. data sources
    DSManevra->SetDataSet(TManevra.get());
    // The handler is attached after the table, here and below, so that connecting the table does
    // not run it. A null field means the whole record changed, and this handler passes it on as it
    // is.
    DSManevra->OnDataChange = [this](TObject *, TField *f) { DSManevraDataChange(f); };
    DSArt->SetDataSet(TArt.get());
    DSCom->SetDataSet(TCom.get());
    DSCom->OnDataChange = [this](TObject *, TField *f) { DSComDataChange(f); };
    DSFurn->SetDataSet(TFurn.get());
    DSFurn->OnDataChange = [this](TObject *, TField *f)
    {
        // A null field comes from moving to another row or refreshing it; a non-null one means
        // that this field was edited. The two cases go to separate methods so that scrolling is
        // not handled as an edit.
        if (!f)
            DSFurnRecordChanged();
        else
            DSFurnDataChange(f);
    };
    DSOferta->SetDataSet(TOferta.get());
    DSGen->SetDataSet(TGen.get());
    DSGen->OnDataChange = [this](TObject *, TField *f)
    {
        if (!f)
            DSGenRecordChanged();
        else
            DSGenDataChange(f);
    };
    DSGen1->SetDataSet(TGen1.get());
    DSGen1->OnDataChange = [this](TObject *, TField *f)
    {
        // Only edits matter for the proposal lines; moving between rows is ignored.
        if (f)
            DSGen1DataChange(f);
    };

    // Called once every work table is created and attached to its source, so it can count on all
    // of them.
    LegaTabeleLucru();

    // 14. need lines by article name
    TArt->SetIndexName("DENOBIECT");
}

// Creates the query tables and hooks up the lookups. No SQL is set and nothing is opened here; the
// tables stay closed until other code gives them a text.
void TGenComFurn::CreeazaInterogari()
{
    // Takes the member pointer by reference and fills it in. The owner is Application, not this
    // window, so closing the window does not release these tables through ownership.
    const auto q = [this](TQlvDBSQLTable *&T, const char *Nume, TDataSource *Ds)
    {
        T = new TQlvDBSQLTable(Application);
        // Component names must be unique within one owner, and several windows may share
        // Application. The low 24 bits of the window's address are appended: for an address ending
        // in 2B3C40 hexadecimal the name is tStocMed_2833472.
        T->SetName(Nume + String("_") + IntToStr(int64_t(reinterpret_cast<intptr_t>(this) & 0xFFFFFF)));
        T->SetConnection(Qlv32_MainSQLConnection);
        // the gathered rows are the window's own: edits and deletes never reach the server
        T->SetCachedUpdates(true);
        if (Ds)
            Ds->SetDataSet(T);
    };
    q(tStocMed, "tStocMed", DSStocMed);
    // Without a data source the table is not tied to a grid here; code reads it directly.
    q(tStocMedC, "tStocMedC", nullptr);
    q(tNecesar1, "tNecesar1", DSNecesar1);
    q(ViewNesosite, "ViewNesosite", DsCmd);
    q(tStocMedSubunit, "tStocMedSubunit", nullptr);
    q(tStocMedSubunitC, "tStocMedSubunitC", nullptr);
    q(tNecVanz, "tNecVanz", DSNecVanz);
    q(tNecVanzPrev, "tNecVanzPrev", DSNecVanzPrev);
    q(tNecVanzPrevZ, "tNecVanzPrevZ", DSNecVanzPrevZ);
    q(tPart, "tPart", DSPart);
    // The lookups get their data only when they first connect, so opening the window does not load
    // these nomenclatures.
    DCFormatii->OnConnect = [this](TObject *) { DCFormatiiConnect(); };
    DSLocatii->OnConnect = [this](TObject *) { DsLocatiiConnect(); };
    DCLocatii->OnConnect = [this](TObject *) { DCLocatiiConnect(); };
    DCPart->OnConnect = [this](TObject *) { DCPartConnect(); };
    DCMonede->OnConnect = [this](TObject *) { DCMonedeConnect(); };
    DCProdComp->OnConnect = [this](TObject *) { DCProdCompConnect(); };
}

// Narrows the lookup to the warehouse of the current ViewNesosite row and tells whether the search
// may go on. The result is false when the query is missing, closed or empty, or when its warehouse
// is absent, null or 0.
bool TGenComFurn::DCFormatiiBeforeSearch()
{
    if (!ViewNesosite || !ViewNesosite->Active() || ViewNesosite->IsEmpty())
        return false;
    // FindField is used because the column may be missing from the query; that case ends up as
    // warehouse 0.
    TField *g = ViewNesosite->FindField("CodGest");
    const int64_t gest = g && !g->IsNull() ? g->AsLargeInt() : 0;
    if (gest == 0)
        return false;
    FiltreazaFormatii(DCFormatii, gest);
    return true;
}

void TGenComFurn::DCFormatiiConnect()
{
    // A lookup that already has its data is left alone, so repeated connects neither replace the
    // view nor hook it again.
    if (DCFormatii->DataSet())
        return;
    // Has to come first: it provides FormatiiDB, which the next line uses.
    TQlvDBModule::AllocModule(FormatiiDB, &TFormatiiDB::Make, Qlv32_MainSQLConnection);
    TDataSet *v = FormatiiDB->ViewMic->GetView(0);
    DCFormatii->SetDataSet(v);
    FormatiiDB->ViewMic->SetEditClass(FindEditFormClass("TFrmFormatii"));
    // The check runs before each search rather than once at connection, so the filter follows
    // whichever row is current at that moment.
    if (TQlvDBDataViewProps *p = GetDataViewProps(v))
        p->BeforeShowSearch = [this](TObject *, TDataSet *)
        {
            // no warehouse on the row: the search is dropped without a word
            if (!DCFormatiiBeforeSearch())
                Abort();
        };
}
