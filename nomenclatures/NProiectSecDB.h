#pragma once
// The shared lookup-view module: no tables, only query views whose texts are written before every open from the
// module variables the calling form sets, the session (working month, subunit) and firm constants.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>
#include <map>

class TCanvas;
class TColumn;
class TDataSet;
class TQlvDBDataViewInfo;
struct TRect;
class TQlvDBDataViewProps;

// The views, in the module's declaration order.
#define PROIECTSECDB_VIEWS(X)                                                                                          \
    X(ViewMic)                                                                                                         \
    X(ViewMicAll)                                                                                                      \
    X(ViewMicStoc) X(ViewMicArtSimplu) X(ViewMicNartExceptate) X(ViewMicArtObjSimplu) X(ViewMicFacturare)              \
        X(ViewMicRupere) X(ViewMicNArtObjINFO) X(ViewIES_PtOnorareCom) X(ViewTRANSF_PtOnorareCom) X(                   \
            ViewMicImportArtInterzise) X(ViewMicCIActive) X(ViewMicIOArt) X(ViewMicInv) X(ViewMicPart) X(ViewMicLocM)  \
            X(ViewMicDiscount) X(ViewMicArt) X(ViewMicCIActiveC) X(ViewMicCmdIntLuna) X(ViewMicCliLans) X(             \
                ViewMicCliLansC) X(ViewMicArtObjArticol) X(ViewMicNefiltrat) X(ViewMicDocTransp) X(ViewMicGestAux)     \
                X(VLiniiContrF) X(ViewMicContractF) X(ViewMicIntrStoc) X(ViewMicOptionale) X(ViewMicNArtObjCuEkivINFO) \
                    X(ViewMicMF) X(ViewMicPrelBCAR) X(ViewMicSerii) X(ViewMicRetete) X(ViewMicDezasamblari)            \
                        X(ViewMicNecesar) X(ViewMicLansZ1) X(ViewImbMF1) X(ViewMicBC) X(ViewMicDoc)                    \
                            X(ViewCmdCliPtInchidere) X(ViewMicMifix) X(ViewMicNoteCredit) X(ViewMicUsers)              \
                                X(ViewArtIes) X(V_CmdCli) X(ViewDL_PtOnorareCom) X(V_Rac) X(ViewMicMateriale)          \
                                    X(ViewMicIes) X(ViewArtGest) X(ViewArtIntr) X(ViewmicRivuVI) X(ViewMicGest)        \
                                        X(ViewMicDocLink) X(ViewMicPolite) X(ViewMicAnvelope) X(ViewMicArtComb)        \
                                            X(ViewMicPers) X(ViewServDiscAcTer) X(ViewMicCarneteCmdInt)                \
                                                X(ViewMicCarneteRP) X(ViewMicCarneteBC) X(ViewMicCarneteNP)            \
                                                    X(ViewMicCmdFLibere) X(ViewMicCCadru) X(ViewMicLiniiCmdFLibere)    \
                                                        X(ViewUMSaft) X(ViewTaxType) X(ViewMicCliScen)                 \
                                                            X(ViewMicIesColete) X(ViewTaxCodeSaft) X(ViewMicDLColete)  \
                                                                X(ViewPTF) X(ViewBV) X(ViewMicAuto) X(ViewMicContrC)   \
                                                                    X(ViewMicArtCuAtribute) X(ViewMicICmdFLibere)      \
                                                                        X(ViewMicILiniiCmdFLibere) X(ViewServDifNC)

// The views whose text a handler writes.
#define PROIECTSECDB_HANDLERS(X)                                                                                       \
    X(ViewMic)                                                                                                         \
    X(ViewMicDoc)                                                                                                      \
    X(ViewMicAll) X(ViewMicArt) X(ViewMicStoc) X(ViewMicNartExceptate) X(ViewMicImportArtInterzise)                    \
        X(ViewMicArtCuAtribute) X(ViewMicNArtObjINFO) X(ViewMicArtComb) X(ViewMicAnvelope) X(ViewMicPolite)            \
            X(ViewMicFacturare) X(ViewMicPart) X(ViewMicPers) X(ViewMicLocM) X(ViewUMSaft) X(ViewTaxType)              \
                X(ViewTaxCodeSaft) X(ViewMicCIActive) X(ViewMicCIActiveC) X(ViewMicCmdIntLuna) X(ViewMicICmdFLibere)   \
                    X(ViewMicILiniiCmdFLibere) X(ViewMicCmdFLibere) X(ViewIES_PtOnorareCom) X(ViewTRANSF_PtOnorareCom) \
                        X(ViewMicIes) X(ViewMicIesColete) X(ViewmicRivuVI) X(ViewMicInv) X(ViewMicCCadru)              \
                            X(ViewMicCarneteBC) X(ViewMicCarneteCmdInt) X(ViewMicCarneteNP) X(ViewMicCarneteRP)        \
                                PROIECTSECDB_HANDLERS2(X)

// The views of orders, contracts, credit notes, documents, articles, production, management units and fixed
// assets.
#define PROIECTSECDB_HANDLERS2(X)                                                                                      \
    X(ViewMicCliLans)                                                                                                  \
    X(ViewMicCliLansC)                                                                                                 \
    X(ViewMicCliScen) X(V_CmdCli) X(V_Rac) X(ViewCmdCliPtInchidere) X(ViewDL_PtOnorareCom) X(ViewMicDLColete)          \
        X(ViewMicLiniiCmdFLibere) X(VLiniiContrF) X(ViewMicContractF) X(ViewMicContrC) X(ViewMicNoteCredit)            \
            X(ViewServDifNC) X(ViewServDiscAcTer) X(ViewMicDocLink) X(ViewMicDocTransp) X(ViewMicBC)                   \
                X(ViewMicIntrStoc) X(ViewMicDezasamblari) X(ViewMicPrelBCAR) X(ViewMicUsers) X(ViewPTF) X(ViewBV)      \
                    X(ViewMicArtObjArticol) X(ViewMicArtObjSimplu) X(ViewMicNArtObjCuEkivINFO) X(ViewMicOptionale)     \
                        X(ViewMicMateriale) X(ViewArtGest) X(ViewArtIes) X(ViewArtIntr) X(ViewMicNefiltrat)            \
                            X(ViewMicRetete) X(ViewMicLansZ1) X(ViewMicNecesar) X(ViewMicGest) X(ViewMicGestAux)       \
                                X(ViewMicMF) X(ViewImbMF1) X(ViewMicMifix) X(ViewMicSerii) X(ViewMicAuto)

// Module variables: index, name, kind (Int, Str, Bool, Date). Index 49 (NArtObjProps) is a view-properties
// variable of its own (SetPropsVar / GetPropsVar).
#define PROIECTSECDB_VARS(X)                                                                                           \
    X(1, CodObiectMF, Int)                                                                                             \
    X(2, CodMifixCurent, Int)                                                                                          \
    X(3, TipIE, Int) X(4, GrupaAuto, Int) X(5, CodClasa, Int) X(6, CodPart, Int) X(7, CodObiect, Int)                  \
        X(8, CodLoc, Int) X(9, CodATributExceptie, Int) X(10, DoarDePeComanda, Int) X(11, SubunitateSursa, Int)        \
            X(12, FiltruGest, Int) X(13, FiltruPart, Int) X(14, FiltruSub, Int) X(15, DoarGestiunea, Int)              \
                X(16, FaraInventar, Int) X(17, DoarObiectul, Int) X(18, TipContract, Int) X(19, CodIntr, Int)          \
                    X(20, CodTransportator, Int) X(21, ObjCodArticol, Int) X(22, FCodArticol, Int)                     \
                        X(23, CodScenariu, Int) X(24, CodLansZ, Int) X(25, Subunitatea, Int) X(26, AllGest, Int)       \
                            X(27, Codgest, Int) X(28, CodAuto, Int) X(29, CodComanda1, Int) X(30, CodStare, Int)       \
                                X(31, CodObiectEkiv, Int) X(32, An, Int) X(33, Saptamana, Int) X(34, AnLuna, Int)      \
                                    X(35, TipDoc, Int) X(36, ReparatiiRac, Bool) X(37, flgGenBCRetCust, Bool)          \
                                        X(38, DoarArtDeStoc, Bool) X(39, FaraUtilaje, Bool)                            \
                                            X(40, ToateSediilePart, Bool) X(41, ExcludCodIes1, Bool)                   \
                                                X(42, DoarInLuna, Bool) X(43, SkipPrelComInchise, Bool)                \
                                                    X(44, TipCorectieNC, Str) X(45, DataStart, Str)                    \
                                                        X(46, DataStop, Str) X(47, Filtru, Str) X(48, DataRef, Date)   \
                                                            X(50, ForParams, Bool) X(51, CodContract, Int)

class TProiectSecDB : public TQlvDBModule
{
public:
    TProiectSecDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TProiectSecDB() override;
    static TQlvDBModule *Make(TComponent *o, TConnection *c) { return new TProiectSecDB(o, c); }

#define PSDB_VIEW_FIELD(N) TQlvDBDataViewInfo *N = nullptr;
    PROIECTSECDB_VIEWS(PSDB_VIEW_FIELD)
#undef PSDB_VIEW_FIELD

    // Typed accessors of the module variables, one pair per variable.
#define PSDB_T_Int int64_t
#define PSDB_T_Str String
#define PSDB_T_Bool bool
#define PSDB_T_Date TDateTime
#define PSDB_VAR_ACCESS(I, N, K)                                                                                       \
    PSDB_T_##K N() const                                                                                               \
    {                                                                                                                  \
        return Get##K##Var(I);                                                                                         \
    }                                                                                                                  \
    void Set##N(const PSDB_T_##K &v)                                                                                   \
    {                                                                                                                  \
        Set##K##Var(I, v);                                                                                             \
    }
    PROIECTSECDB_VARS(PSDB_VAR_ACCESS)
#undef PSDB_VAR_ACCESS
    static constexpr int NArtObjPropsIndex = 49;

    // View-properties variables, kept per connection name like the others (referred to, not owned).
    void SetPropsVar(int Index, TQlvDBDataViewProps *Value);
    TQlvDBDataViewProps *GetPropsVar(int Index) const;
    TQlvDBDataViewProps *NArtObjProps() const
    {
        return GetPropsVar(NArtObjPropsIndex);
    }

    // Parity and name of the equivalent article of the last stock information.
    double ParitateEkiv = 0;
    String DenEkiv;
    // The client-order extension tables exist and "LansCmdExt" is 1.
    bool NeedExtCli = false, NeedExtCli1 = false;

    // Opens the record behind a lookup value through the document layer.
    void ShowRecord(int64_t Cod, const String &FldName) override;
    // What ShowRecord opens for that field: the record's code and document type; false when the name matches
    // no entry. Headers and types are read on the module's connection.
    bool RecordOfField(int64_t Cod, const String &FldName, int64_t &CodDoc, int64_t &TipDoc) const;

    // Writes the text of ViewMic or ViewMicDoc.
    void Make_Sql_Views(TQlvDBDataViewInfo *V);

    // Events of the article views.
    void ShowEkiv(TDataSet *DataSet);
    void ShowPretIntrare(TDataSet *DataSet);
    // The stock information of the dataset's current article object, written into InfoText (a rich-text
    // control); nothing without a "CODOBIECT" field.
    void ShowStocInfo(TDataSet *DataSet, TComponent *InfoText, TDateTime RefDate, bool DetaliatStoc,
                      bool DetaliatRezervari, bool DetaliuPrevizionat, bool AlteSubunitati, int DoarGestiunea,
                      int DoarContul);

    // Column handlers of the search grids of ViewMicCliLans and ViewMicCliLansC: the order extension columns.
    void AddColConfigComand(TObject *Sender);
    void AddColConfigComandC(TObject *Sender);

    // The text handlers.
#define PSDB_HANDLER(N) void N##CustomizeSqlText(TObject *Sender);
    PROIECTSECDB_HANDLERS(PSDB_HANDLER)
#undef PSDB_HANDLER
    // Black rows with silver text for blocked partners.
    void ViewMicPartDrawACell(TObject *Sender, TCanvas *Canvas, const TRect &Rect, int DataCol, TColumn *Column,
                              uint32_t State, bool &Painted);

protected:
    void IndexedProperties(std::vector<std::pair<int, String>> &List) const override;

private:
    // The order extension columns of the production-launch views (with the line table's when CuLinii), and
    // their joins.
    String ExtCmdSelect(bool CuLinii) const;
    String ExtCmdJoins(bool CuLinii) const;
    // Stock information, equivalents and input prices of an article view.
    void BindArticleEvents(TQlvDBDataViewInfo *V);
    void QlvDBModuleCreate();
    void QlvDBModuleDestroy();
    std::map<String, TQlvDBDataViewProps *> FModuleViewProps;
};

extern TProiectSecDB *ProiectSecDB;

// Row sources of four server views: the view's name on Oracle, a select computing its rows on PostgreSQL.
String V_IOART_MIFIX();
String V_STOC_PT_REZERVARI();
String V_OBIECTEECHIVALENTE();
String V_STOC_SERII();

namespace proiectsecdb
{
// A firm constant meant as a list of object codes: whole numbers separated by commas (blanks allowed), or
// Fallback for anything else.
String ListaCoduri(const String &Text, const String &Fallback);
// A date typed as "DD.MM.YYYY", or empty when the text is not one.
String DataZZLLAAAA(const String &Text);
} // namespace proiectsecdb
