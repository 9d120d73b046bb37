#pragma once
// The engine through which a document being edited takes its lines from earlier documents: it lets the user pick
// a source document in a view of candidates, reads that document's lines with what may still be taken into its
// working table, and knows where each destination field sits in the destination's lines table.
// Codes of documents, lines, partners, stock positions and articles are 64-bit throughout.

#include "platform/rtl/Classes.h"
#include "platform/vcl/Dialogs.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TControl;
class TDataSet;
class TField;
class TPrelCantObj;
class TQlvDBDataViewProps;
class TQlvDBMemTable;
class TQlvDBModule;
class TQlvDBSQLTable;
class TQlvDBTable;
class TStornoAvans;

// Whether a document kind is one of the listed.
inline bool TipIn(int32_t Tip, std::initializer_list<int32_t> Tipuri)
{
    for (int32_t t : Tipuri)
        if (t == Tip)
            return true;
    return false;
}

// The kinds of source and destination that are the engine's own, besides the document types.
inline constexpr int32_t TipDocEmulare = -16;         // receipts sold through cash-register emulation
inline constexpr int32_t TipDocFacturaRetail = -19;   // the lines of a retail invoice (destination only)
inline constexpr int32_t TipDocStornoTransfRAC = -92; // reversal of a transfer for car-service orders (source only)

class TImportLiniiDoc : public TObject
{
public:
    TImportLiniiDoc(TQlvDBTable *aDocDest, int32_t aTipDocImp, int32_t aTipDocDest, TDataSet *aView,
                    TControl *AllignViewControl, bool UseSelectionGrid);
    ~TImportLiniiDoc() override;
    TImportLiniiDoc(const TImportLiniiDoc &) = delete;
    TImportLiniiDoc &operator=(const TImportLiniiDoc &) = delete;

    int64_t FCodDocImportat = 0;
    int32_t FTipDocImportat = 0, FTipDocDestinatie = 0;
    TQlvDBMemTable *FManLinii = nullptr; // owned
    TDataSet *FViewDoc = nullptr;
    TQlvDBDataViewProps *FViewDocProps = nullptr;
    TControl *FAllignControl = nullptr;
    bool FSelectionGrid = false;
    TPrelCantObj *FPrelObj = nullptr;        // owned
    TQlvDBSQLTable *FViewLiniiDoc = nullptr; // owned
    TQlvDBTable *FDocDest = nullptr;
    bool FCursGasit = false;
    int64_t FMoneda = 0;
    double FCurs = 0;
    bool FFromSelectAll = false;

    // Where each destination field sits in the destination's lines table; -1: the destination has none.
    int32_t fDoc_CodObiect = -1, fDoc_DenObiect = -1, fDoc_Cant = -1, fDoc_Cant2 = -1, fDoc_Pret = -1,
            fDoc_ProcTVA = -1, fDoc_Paritate = -1, fDoc_UM = -1, fDoc_DenUM = -1, fDoc_TipLinie = -1,
            fDoc_ContServiciu = -1, fDoc_SimbolContServ = -1, fDoc_CodTVA = -1, fDoc_Mifix = -1, fDoc_ObsArticol = -1,
            fDoc_FurnAvizSubunit = -1, fDoc_DataAchizAvizSubunit = -1, fDoc_CodCmd1AE = -1, fDoc_AdDim = -1,
            fDoc_ProcDisc = -1, fDoc_PUMaximal = -1, fDoc_TG = -1, fDoc_NrDocLink = -1, fDoc_GestAct = -1,
            fDoc_CodLinieAvizStorno = -1, fDoc_Custodie = -1, fDoc_CodComanda1 = -1, fDoc_CmdInt = -1,
            fDOC_GestProdAvizSub = -1, fDOC_D1 = -1, fDOC_D2 = -1, fDOC_D3 = -1, fDOC_Um1 = -1, fDOC_RelatieUM1 = -1;

    std::function<void(TDataSet *DataSet)> FAfterArtSelected;
    TNotifyEvent FOnLivr1Generat;
    int32_t Preluate = 0;

    // Firm constants read at creation.
    int64_t PretInregIntSub = 0;
    bool ReactivareComenzi = false, ReactivareComenziF = false;
    int64_t ColDiscEmul = 0;
    bool ReturlaUltimulPret = false, IntrSubunitCumulate = false;

    // Taken from the chosen source document's row; CodPart is also the partner the caller filters by.
    int64_t CodFiscal = 0, CodLocatie = 0, CodPart = 0, CodPartRetail = 0, CodSediuRetail = 0, AgentEmulare = 0,
            CodPartComis = 0, CodPartRetailComis = 0;
    String ObservatiiDoc, InfoDoc;
    int64_t CodSubunit = 0;
    int64_t CodGest = 0;
    int64_t CodObiectRetur = 0;
    int32_t LuniAnterioare = -1;
    String Caption;
    std::unique_ptr<TStringList> ListaComenzi, ListaAvize;

    bool DocRosu = false, AsSablon = false, FacturareCashCarry = false, ReturBonRetail = false, InclusivPreturi = false,
         AutoRezervare = false, InclusivAvize = false, FaraCumulare = false, ForteazaLiniiNoiAviz = false,
         FromParadox = false, StornoAvizCustodieIntrare = false;
    bool Discounturi = false;
    bool AtentionarePrelManualUM12 = false;
    TQlvDBModule *DataModule = nullptr;
    TStornoAvans *StornoAvans = nullptr;
    String SkemaFirmaRupta;
    String FiltruCustodie;

    // The filter texts of the choice step that the input and output line queries splice in; each is empty or
    // starts with " AND".
    String FiltruLinieIesiri1, FiltruCant, FiltruInactiv, FiltruObiectRetur;

    // What the engine shows and asks; the modal result. Empty: the message dialog. Tests answer it themselves.
    std::function<int(const String &Msg, const String &Titlu, TMsgDlgType Tip, const TMsgDlgButtons &Butoane,
                      TMsgDlgBtn Implicit)>
        Mesaj;
    int Intreaba(const String &Msg, const String &Titlu, TMsgDlgType Tip, const TMsgDlgButtons &Butoane,
                 TMsgDlgBtn Implicit);

    // The line form of a run with FSelectionGrid: lets the user choose a document (true when one was chosen) and
    // shows the working table modally (true when confirmed). Empty: the engine's own line form.
    std::function<bool()> AlegeDocument;
    std::function<bool()> ArataFormaLinii;
    // Stand-in: TTransfDB header: the transfer module has no header table; its remark column is set by the caller
    TField *ObsTransferDest = nullptr;
    // Appends a remark to a header's remark column with ";" between.
    static void AdaugaObs(TField *Obs, const String &Nou);

    // Runs the engine: with the line form the user chooses a document (or, with AllDocs, every document of the
    // partner is listed) and confirms the quantities; without it the chosen document is copied whole. True when
    // the form was confirmed or a document was chosen.
    bool Execute(bool AllDocs);
    // The all-documents listing of the partner into the working table.
    void GetAllDocsInfo();
    String SqlAllDocs() const;

    // Copies the rows of the working table that have something taken into the destination lines.
    void ImportaLinii(bool LiniiNoiAviz);
    // The source currency and rate into the destination header.
    void SetInfoMoneda();
    // The price-difference flag, the non-exigible VAT kind and the management kind of an accounting type.
    void GetValIOArt(int64_t CodIoArt, int32_t &DifPret, int32_t &TipTVANeex, int32_t &MG);

    // The candidate view's handlers.
    void ChooseDoc(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void BeforeShowDocView(TObject *Sender, TDataSet *DataSet);

    // The client-order line linked to an output line (0: none); "AE" + the number of the output that holds the
    // line; "Cc" + the number of the client order linked to the line ("" when none).
    int64_t GetCodLinieComandaAviz(int64_t CodLinieAviz);
    String GetInfoAvizClient(int64_t CodLinieAviz);
    String GetComandaCLAviz(int64_t CodLinieAviz);

    // Takes the chosen row's header data into the engine and writes the line query of that one document into
    // FViewLiniiDoc. DataSet is the candidate view positioned on the chosen row.
    void SetSqlText(TDataSet *DataSet);

    // The schema prefix of the source document's own tables.
    String GetOwner() const;
    // The price column of the output-lines query.
    String PretIesiri1() const;

    // The line queries of output documents.
    void MakeSqlIesiri(TDataSet *DataSet);
    void MakeSqlIesiriSubunitati(TDataSet *DataSet);
    void MakeSqlFacturiDinAvize(TDataSet *DataSet);
    void MakeSqlIesiriParadox(TDataSet *DataSet);

    // The line queries of the other source families.
    void MakeSqlIntrari(TDataSet *DataSet);
    void MakeSqlDVI(TDataSet *DataSet);
    void MakeSqlComenzi(TDataSet *DataSet);
    void MakeSqlTransfForTransf(TDataSet *DataSet);
    void MakeSqlConsumIntrenForTransf(TDataSet *DataSet);
    void MakeSqlOferte(TDataSet *DataSet);
    void MakeSqlComenziInterne(TDataSet *DataSet);
    void MakeSqlComenziRAC(TDataSet *DataSet);
    void MakeSqlEmulare(TDataSet *DataSet);
    // The FROM item of the emulation query: the retail working table for returns of retail receipts.
    String Emulare1Tbl() const;
    // The transfer query in its ordinary form (rows are the deliveries) or its return form (rows are the positions
    // the deliveries created, going back to their source warehouse); with or without the order line column.
    void MakeSqlTransf(TDataSet *DataSet, bool Retur, bool CuComanda);
    // Whether the transfer being edited returns goods along an earlier transfer.
    bool ReturTransfer() const;

    // Fills the destination field map from the destination and source kinds.
    void InitContext();

    // Steps of the copy that later work fills (each acts on the current source and destination lines).
    struct TPasPreluare
    {
        bool LinieNoua = false, StornoAvans = false;
        double PA = 0, Coef = 1;
        // The receipt-stock row of the destination input line, found for its serial number.
        int64_t CodNirStocSerie = 0;
    };
    void PreiaRivuVidSubunit(TPasPreluare &P);
    void PreiaPretIntrareSubunit(TPasPreluare &P);
    void CautaStocSerie(TPasPreluare &P);
    void PreiaSerie(TPasPreluare &P);
    void PreiaLegaturiIntrari(TPasPreluare &P);
    void PreiaLegaturiIesiri(TPasPreluare &P);
    void PreiaDiscount_uri(TPasPreluare &P);
    void PreiaDiscount_uri_Intr(TPasPreluare &P);

    // The delivery records of the current destination line, by the destination's module.
    void FillLivrari(TPasPreluare &P);
    void FillLivrariIntr(TPasPreluare &P);
    void FillLivrariDVI(TPasPreluare &P);
    void FillLivrariTransf(TPasPreluare &P);
    void FillRezervari(TPasPreluare &P);
    bool GetProcTVAObiectRetur(int64_t CodLinieDocImp, double &aProcTVA);

    // Returns at the last price: the position (and serial row) the latest price modification of a stock moved it
    // to, with its price and markup; the receipt at the reference price made inside the output document.
    void GetLastModiPret(int64_t aCodNS, int64_t aCodNSE, int64_t &aCodNS_Out, int64_t &aCodNSE_Out, double &aPRET,
                         double &aADAOS);
    void MakeReceptieNoua();
    // The last-price branch of an output line's delivery: the position, serial row, price and markup the line
    // returns into; true when a receipt at the reference price was made for it.
    bool PozitieUltimulPret(int64_t &Pozitie, int64_t &Serie, double &Pret, double &Adaos);

    // Inter-subunit receipts: the receiving price; the memo of (quantity, acquisition price) per source output line
    // of one pass, and its quantity-weighted average (PI when there is none or the quantities add up to 0).
    double PretInregIntSubunit() const;
    void MemoPretAchiz(double PretAchiz);
    double PretMediuAchiz(double PI) const;
    std::map<String, std::vector<std::pair<double, double>>> MemoPreturi;
    // The client order line of an output line into the destination's order columns (nothing when none).
    void GetRivuVidSubunit(int64_t CodIes1);

    // The text of an order line's order ("" when none); of a delivery-note line's note, with its unit price.
    String GetInfoComanda(int64_t CodLinieComanda);
    String GetInfoAviz(int64_t CodLinieAviz, double &PretAviz);
    // The discounts of the source document that applied to the imported line, appended after it as group lines.
    void PreiaDiscountSursa(bool Iesiri);

private:
    // The choice step's parts.
    bool ContinuiPreluareaAlegere(TDataSet *DataSet);
    void GetInfoMonedaDoc(TDataSet *DataSet);
    void CompleteazaRand(TDataSet *DataSet, double Semn, std::map<String, double> &RestDeReturnat);
    void CompleteazaRandToateDoc();
    // One working-table row per row of the lines query, filled by Completeaza; a row left with nothing to take is
    // not kept.
    void AdaugaRanduri(const std::function<void()> &Completeaza);
    void CreeazaManLinii();
    // Frees what the engine owns and unbinds its handlers from the view (also after a failed construction).
    void Elibereaza();
    // The SQL lines of the output query's returned quantity, per line or per delivery batch.
    String CantReturnataPeLinie() const;
    String CantReturnataPeLot() const;
    bool FEvenimenteLegate = false;
};

// The columns of the working table of candidate lines, in order: name, kind ('F' float, 'D' date-time, 'I' 64-bit
// integer, 'S' text, 'B' decimal) and text length.
struct TColoanaManLinii
{
    const char *Nume;
    char Tip;
    int Lungime;
};
extern const TColoanaManLinii ColoaneManLinii[69];

// SQL pieces shared by the line queries of every source family.
// The article block joined by a comma after the line table's own joins: "<OWNER>.NARTOBJ O" with its article
// "A" and the article's record in force in the working month, "NART1LUNA".
String SQL_BlocArticol();
// The VAT percent of article "A" in the working month, in the dialect in force.
String SQL_ProcTVAArticol();
// The condition that a delivery row "L1" belongs to a delivery of that document kind (no kind counts as 0).
String SQL_TipLivrare(int32_t Tip);
