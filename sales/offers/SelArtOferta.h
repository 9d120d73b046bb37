#pragma once
// The offer chooser of a document: the lines of the partner's offers valid at the document's date (and, for a
// supplier, what was bought from it without an offer), the quantities the user takes, and the chosen lines appended
// to the document's lines at the caller's column positions, completed through the window's events (a lei document
// takes foreign-currency offers at the rate; a foreign-currency one only its own currency); the remarks, codes and
// agents of the offers taken are collected for the window, and the header gets the offers' contact, vehicle and
// commission partner. A supplier order may have the quantities proposed from each article's need.

#include "platform/db/DataSet.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TDataSource;
class TMemTable;
class TQlvDBSQLTable;
class TRelatieUMSpecObj;
class TStringList;
class TEEchivArtCmd;

class TESelArtOferta
{
public:
    TESelArtOferta(int64_t aTipDoc, int64_t aPart, TDateTime aDataRef, TDataSet *aMasterTbl, TDataSet *aDocTbl,
                   int64_t aTipObiect, int64_t aMoneda);
    virtual ~TESelArtOferta();
    TESelArtOferta(const TESelArtOferta &) = delete;
    TESelArtOferta &operator=(const TESelArtOferta &) = delete;

    // The column positions, the valid offer lines; none: "Nu sunt oferte valabile la data %s ..."; else the dialog,
    // and on OK the lines taken appended to DocTbl.
    void DoSelectArtOfe();
    // The offer lines valid at FDataRef for the partner (and the header's location), chosen on the server into the
    // session's TMP_SelArtOfe, into Oferte (CANT 0); then the currency and rates the header gives.
    void IncarcaLinii();
    // The query of the offer view (offer lines, and for a supplier the stock rows of what it sold without an offer).
    String V_OFERTE();
    // The lines taken written into DocTbl (unless FromGenerator) and the lists of what was taken; false, with
    // nothing written, when a foreign-currency document would take a line of another currency.
    bool GenereazaInregistrari();
    // A client offer's line taken of an article that cannot be invoiced refuses the selection
    // ("Nu poti prelua articole nefacturabile ## %s"); false then, and the dialog stays open.
    bool SelectiiValide();
    // "Necesar": every row's quantity from its article's need under rgLimita and rgLimitaMinima, at firm level
    // (rgSubunit 1) or the session's subunit, the orders to the suppliers in ManPart left out.
    void btNecesarClick();
    // The supplier-order generator's take-over without the dialog: the rows of an offer partner with a need under no
    // limit, the offer's minimum respected, written before this returns.
    void PreiaAutomatArt();
    // Whether a taken row with these quantities becomes a document line.
    bool LiniePreluata(double Cant, double CantMin) const;
    // The rate and rounding code the current row's price is converted with: its currency's row of ManCursuri for a
    // lei document (1 when missing there), else 1.
    void GetCurs(double &Curs, int &Rot) const;

    // The caller's column of each role for the document kind (-1: none).
    virtual void InitContext();
    void ResetContext();

    // ---- marking quantities
    // CANT or CANTUM1 of the current row changed: the other quantity through the unit relation, then the take-over
    // number (0 when the quantity is 0; the next number the first time it is taken).
    void CantChanged();
    void CantUM1Changed();
    // The current row's Sel toggled; in a selection kind its quantity follows (CANTMIN or 0).
    void SelectLinie();
    // Double click on a cell: CANTMIN takes the minimum, CANT clears it.
    void OferteDblClick(const String &Camp);
    // A title button over every row: "CantMin", "Cant", "CantMinUM1", "CantOptim", "Sel".
    void TitleClick(const String &Camp);
    // The equivalents of the current row (its quantity taken first), then ECHIVALENTA / CANTECHIVALATA.
    void PreiaEchivalenta();
    void FilterEchivalente();
    void UndoFilterEchivalente();
    // Selection kinds tick rows (Sel) instead of typing quantities.
    bool SelectieKind() const { return FTipDoc == 10 || FTipDoc == 27; }

    // Enter in the grid: a selection kind ticks the row, the others type its quantity in the value panel over the
    // dialog's source of the view.
    void OferteKeyDown(uint16_t &Key, TDataSource *Ds);
    // The lookup button of a rate: that bank's rate of the currency on the reference date (0 counts as 1), without
    // the partner's transfer percentage.
    void SetCursBanca(int32_t Banca);
    // "&Livrare" (the invoice generator): every row marked for delivery from stock handed to OnSelectDinStoc in turn,
    // their objects listed in the session's TMP_MANEVRA and the generator in delivery mode 1.
    void LivrareClick();

    // The offer side a document kind takes lines from: 51 supplier offers, 50 client offers, 0 none.
    static int32_t TipOferta(int64_t TipDoc);
    // The chooser's own dialog over the view; true when closed with OK (the lines written then).
    static bool DialogImplicit(TESelArtOferta &S);

    int64_t FTipDoc = 0, FTipOf = 0, FPart = 0, FCodLocatie = 0, FTipObiect = 0, FMoneda = 0;
    TDateTime FDataRef;
    TDataSet *MasterTbl = nullptr, *DocTbl = nullptr;
    TNotifyEvent FDoDeleteDocRecord, FOnPreluatChanged, FOnSelectDinStoc, FOnStartPreluareAutomata,
        FOnEndPreluareAutomata;
    TDataSetNotifyEvent FAfterArtSelected, FAfterLineImported;
    // the last take-over number given (IdxPreluare); the quantities the code loads do not count
    int64_t LastIdxPreluare = 0;
    int64_t OfertaOrdPrel = 1;
    bool fSkipDataChange = false;
    bool ArticoleGenerate = false;
    // opened by the batch invoice generator: no lines are written on OK
    bool FromGenerator = false;
    // an automatic take-over from stock is running; the quantity the generator covered of the current row
    bool PrelAutomataDinStoc = false;
    // the partner search is picking the suppliers left out of the need
    bool flgSelMultiCli = false;
    double CantStinsapegenerator = 0;
    // the information panel follows the current row
    bool VisualInfo = false;
    // the search label's text without a filter
    String sToate = "Toate inregistrarile.";
    // the extension columns of the offer lines: the view's column and its title
    std::vector<std::pair<String, String>> Extensii;
    int32_t SuplIndex = 0;
    // " Pret UMs fix": the second-unit price is written where the kind has a column for it
    bool PretUMsFix = false;
    // the need options: rgSubunit 0 subunit, 1 firm; rgLimita 0..3 (-1 none); rgLimitaMinima 0 ignore a need
    // below the offer's minimum, 1 raise it (-1 none chosen: every taken row is written)
    int rgSubunit = 0, rgLimita = -1, rgLimitaMinima = 0;

    // the offer view, columns by the names of the chooser's layout (CANT the quantity taken)
    std::unique_ptr<TQlvDBSQLTable> Oferte;
    // the agent code (as text) of each chosen offer row that has an agent
    std::unique_ptr<TStringList> ListaAgenti;
    // the distinct remarks and the distinct offer codes (as text) of the offer lines taken, in their order
    std::unique_ptr<TStringList> ListaObs, ListaOferte;
    // the rates of the offers' currencies: CodMoneda, Moneda (its symbol), Curs; the user may change them
    std::unique_ptr<TMemTable> ManCursuri;
    // the suppliers whose open orders the need leaves out: CodPart
    std::unique_ptr<TMemTable> ManPart;
    // the equivalents of each row (CodLinieStinsa = its CodSursa) and a cursor over the same rows
    std::unique_ptr<TMemTable> Echivalente, EchivalenteClone;
    std::unique_ptr<TRelatieUMSpecObj> UMSpecObj;

    // ---- the caller's columns (positions; -1 none)
    int32_t fDoc_Cod = 0, fDoc_CodObiect = -1, fDoc_DenObiect = -1, fdoc_TipLinie = -1, fDoc_Cant = -1,
            fDoc_CantAccept = -1, fDoc_Pret = -1, fDoc_Paritate = -1, fDoc_UM = -1, fDoc_DenUM = -1,
            fDoc_ProcAdaos = -1, fDoc_ProcDisc = -1, fDoc_ZileL = -1, fDoc_ZileC = -1, fDoc_Termen = -1,
            fDOC_CodSursa = -1, fDOC_TipSursa = -1, fDoc_Obs = -1, fDoc_ProcTVA = -1, fDoc_ContServiciu = -1,
            fDoc_SimbolContServ = -1, fDoc_CodTVA = -1, fDoc_CodAccize = -1, fDoc_CodTaxa1 = -1, fDoc_CodTaxa2 = -1,
            fDoc_GestImplicita = -1, fDoc_PUMaximal = -1, fDoc_GestAct = -1, fDoc_CodCentru = -1,
            fDoc_CodAnalizaNod = -1, fDoc_AreTG = -1, fDoc_Certificat = -1, fDoc_ZileArt = -1, fDoc_Garantie = -1,
            fDoc_Rotunjire = -1, fDoc_CantUM1 = -1, fDOC_PretUM1 = -1, fDoc_CantAcceptUM1 = -1, fDoc_D1 = -1,
            fDoc_D2 = -1, fDoc_D3 = -1, fDoc_RelatieUM1 = -1, fDoc_UM1 = -1, fDoc_DenUM1 = -1, fDoc_Curs = -1,
            fDoc_TipObiect = -1, fDoc_CodProiect = -1, fDoc_Interventie = -1, fDoc_CantMin = -1, fDoc_PU = -1,
            fDoc_CantMinUM1 = -1, fDoc_CursFacturare = -1;
    int32_t fMaster_Moneda = -1, fMaster_Contact = -1, fMaster_CodAuto = -1, fMaster_CodPartComis = -1;

    // the chooser's dialog over Oferte (modal by default); true when confirmed
    std::function<bool(TESelArtOferta &)> ArataDialog;
    // the equivalents dialog of a row (modal by default)
    std::function<void(TEEchivArtCmd &)> ArataEchivalente;
    // the value panel over the current row's quantity (1 confirmed); unset: the quick value panel
    std::function<int()> OnCantitate;
    // the bank a rate is read from (0: none chosen); unset: the list of banks
    std::function<int32_t()> AlegeBanca;
    // Replaces the whole selection when set (a test's chosen offers): run over the chooser, nothing loaded.
    static std::function<void(TESelArtOferta &)> &DupaSelectie();

private:
    static int64_t Constanta(const String &Simbol);
    void UmpleManCursuri();
    void AdaugaLinie();
    void PreiaDinEchivalente();
    void CompleteazaAntet();
    bool RandScris() const;
};
