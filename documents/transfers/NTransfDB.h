#pragma once
// The data module of the internal-movement notes: the transfer note (type 12), the stock-value adjustment (type 12
// marked AjustValStoc) and the price-change note (type 13). It owns the note's working tables (header, lines,
// deliveries out of the source stock, receipts at the destination, series, order and fixed-asset links, postings),
// the number books of the note, its deliveries and receipts, the average-price lists, its views, the defaults of
// new rows, the save checks and the cascades of deletes. The document type is the module's Tag.

#include "documents/inputs/IntrariCols.h"

#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>

class TAcceleratorObj;
class TCarnetDoc;
class TDataSet;
class TDetaliiETObj;
class TFrmTransf;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TQlvDBSQLTable;
class TQlvDocStatus;
class TQlvSQLConnection;
class TStringList;

// clang-format off
// TMP_TRANSF
enum : int32_t
{
    fTRANSF_CodTransf = 0, fTRANSF_TipDoc = 1, fTRANSF_Anulat = 2, fTRANSF_Blocat = 3, fTRANSF_Operat = 4,
    fTRANSF_PrefixDoc = 5, fTRANSF_CarnetDoc = 6, fTRANSF_NrDoc = 7, fTRANSF_DataDoc = 8, fTRANSF_CarnetAE = 9,
    fTRANSF_NrAE = 10, fTRANSF_ValDoc = 11, fTRANSF_TVADoc = 12, fTRANSF_An = 13, fTRANSF_Luna = 14,
    fTRANSF_ValSuplim = 15, fTRANSF_ContSuplim = 16, fTRANSF_TipRepSuplim = 17, fTRANSF_Obs = 18,
    fTRANSF_Subunitatea = 19, fTRANSF_Delegat = 20, fTRANSF_CodAuto = 21, fTRANSF_TipModifPret = 22,
    fTRANSF_StadiuWMS = 23, fTRANSF_UserID = 24, fTRANSF_Listat = 25, fTRANSF_MijlTransp = 26,
    fTRANSF_NrTransp = 27, fTRANSF_CodGestCmd = 28, fTRANSF_DataCreare = 29, fTRANSF_ReevMifix = 30,
    fTRANSF_SeriaDoc = 31, fTRANSF_Storno = 32, fTRANSF_CodAnaliza = 33, fTRANSF_AjustValStoc = 34,
    fTRANSF_Marcaj = 35, fTRANSF_SubunitDest = 36, fTRANSF_CodBCA = 37, fTRANSF_TipET = 38,
    fTRANSF_Is_ETransp = 39, fTRANSF_OptContMF = 40, fTRANSF_CantRetPrel = 41, fTRANSF_UIT = 42,
    fTRANSF_IdIncarcare = 43, fTRANSF_IdDescarcare = 44, fTRANSF_TipMediu = 45, fTRANSF_Status = 46,
    fTRANSF_TipFactura = 47,
};
// TMP_TRANSF1
enum : int32_t
{
    fTRANSF1_CodTransf1 = 0, fTRANSF1_CodTransf = 1, fTRANSF1_IndexLocal = 2, fTRANSF1_TipLinie = 3,
    fTRANSF1_UMSec = 4, fTRANSF1_CodObiect = 5, fTRANSF1_Pret = 6, fTRANSF1_Cant = 7, fTRANSF1_TVA = 8,
    fTRANSF1_Obs = 9, fTRANSF1_Cont = 10, fTRANSF1_PUMaximal = 11, fTRANSF1_CantUM2 = 12, fTRANSF1_CodMifix = 13,
    fTRANSF1_PUVal = 14, fTRANSF1_CodCentru = 15, fTRANSF1_CodReteta = 16, fTRANSF1_CodComanda1 = 17,
    fTRANSF1_CodAnalizaNod = 18, fTRANSF1_D1 = 19, fTRANSF1_D2 = 20, fTRANSF1_D3 = 21, fTRANSF1_CantUM1 = 22,
    fTRANSF1_CodCantar = 23, fTRANSF1_DenObiect = 29, fTRANSF1_DenUM = 30, fTRANSF1_Valoare = 31,
    fTRANSF1_Paritate = 32, fTRANSF1_ProcTVA = 33, fTRANSF1_CodAccize = 34, fTRANSF1_CodTaxa1 = 35,
    fTRANSF1_CodTaxa2 = 36, fTRANSF1_CodTVA = 37, fTRANSF1_InfoCmd = 38, fTRANSF1_InfoMF = 39,
    fTRANSF1_CodExtern = 41, fTRANSF1_CodIntern = 42, fTRANSF1_UM1 = 43, fTRANSF1_RelatieUM1 = 44,
    fTRANSF1_NrCmdInt = 45, fTRANSF1_CoefUMCantar = 46,
};
// TMP_TRANSFLINK, TMP_IMBMIFIXLINK
enum : int32_t
{
    fTRANSFLINK_CodTransfLink = 0, fTRANSFLINK_CodLinieComanda = 1, fTRANSFLINK_Cant = 2, fTRANSFLINK_CodTransf1 = 3,
    fIMBMIFIXLINK_CodTransf1 = 1, fIMBMIFIXLINK_CodIntr1 = 2, fIMBMIFIXLINK_CodIes1 = 4, fIMBMIFIXLINK_CodNC1 = 5,
    fIMBMIFIXLINK_EsteImbMF = 6,
};
// clang-format on

// The first line of a note (its lowest position), 0 when it has none.
int64_t GetCodTransf1(int64_t CodTransf);

// What the browse texts depend on besides the module: the dialect, the session and the firm's constants.
struct TContextViewsTransf
{
    bool Postgres = true;
    int32_t TipDoc = 12, An = 0, Luna = 0;
    int64_t Subunitate = 0, SubunitateDoc = 0, UserID = 0;
    bool AjustValStoc = false, GestLivr = false;
    // "DocUsers" and "DocGrupUserCurent" joined; "DocUserCurent" = 1
    String DocUsers;
    bool DocUserCurent = false;
    // "AccesClaseArtDedic" = 1 and the user's class list is not empty
    bool ClaseDedicate = false;
};
// The list text of a browse view (the primary-key text is it followed by "WHERE CODTRANSF=<pk_code>").
String SqlBrowseTransf(const TContextViewsTransf &C);
String SqlLookupTransf(const TContextViewsTransf &C, int32_t DoarTipDoc);
String SqlOperateDestinatie(int64_t SubunitateDoc, int64_t FiltruGest);
String SqlImportDinTransf(const TContextViewsTransf &C);

class TTransfDB : public TQlvDBModule
{
public:
    TTransfDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TTransfDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *TransfTable = nullptr;
    TQlvDBDetailTable *Transf1 = nullptr, *TRANSFEXT = nullptr, *Transf1Ext = nullptr, *Livr = nullptr,
                      *LivrTot = nullptr, *Livr1 = nullptr, *Livr1Initial = nullptr, *LivrVal = nullptr, *NIR = nullptr,
                      *NirStoc = nullptr, *NirStoc1 = nullptr, *NirSer = nullptr, *TransfLink = nullptr,
                      *TRANSFLinkInitial = nullptr, *ImbMifixLink = nullptr, *ImbMifixLinkInitial = nullptr,
                      *JurnalDoc = nullptr, *Jurnal1Doc = nullptr, *RulajDoc = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMareMP = nullptr, *ViewMareAjustValStoc = nullptr,
                       *v_lista_miscari = nullptr, *V_TRANSF_EDIT_ONE_RECORD = nullptr,
                       *VMIC_MISCARIINTERNE_LA_GRAMADA = nullptr, *ViewMicPtAmbCustDeleg = nullptr,
                       *V_Import_From_Doc = nullptr;

    std::unique_ptr<TStringList> PMPObjInitial, PMPObj;
    std::unique_ptr<TQlvDBSQLTable> InfoTransf1Ext;
    int32_t Operation = 0;
    TDateTime DataInitiala = 0, LastDate = 0;
    bool GeneratDinBCAR = false, NeedExtensieTransf1Ext = false, AjustValStoc = false, SkipValidareUM1 = false,
         SkipValidareUM2 = false, FromRaportare = false, FromComanda = false, FUrmarirePUVAL = false,
         FromComandaClient = false, FromNIR = false, AccesLivrare = false, ReturTransfer = false, KConstBlind = false,
         FromCmdSA = false, FromAprovizionare = false;
    TQlvDocStatus *DocStatus = nullptr;
    TDetaliiETObj *DetaliiET = nullptr;
    TCarnetDoc *CarnetTransf = nullptr, *CarnetLivrari = nullptr, *CarnetReceptii = nullptr;
    TFrmTransf *TransfEditForm = nullptr;
    TAcceleratorObj *Accelerator = nullptr;
    int32_t DoarTipDoc = 0, LastTransf1IndexLocal = 0, FiltruGest = 0;
    int64_t CodLivr1Analizat = 0, GestiuneStorno = 0, DoarDePeComanda = 0, GestLivrare = 0;
    String TablaConsum;
    // The posting step of the save: builds the note's journal into its working tables (JurnalDoc, Jurnal1Doc,
    // RulajDoc) and answers whether the save may go on. None installed: the note's own posting object
    // (TToolsTransf) builds it. The server keeps what the working tables hold as the note's journal.
    static inline std::function<bool(TTransfDB &)> MakeJurnRecs;

    int32_t TipDocument() const { return int32_t(Tag()); }
    TDateTime DataDoc() const;

    void SetNrDocInitial(double NrDoc, int64_t CarnetDoc);
    bool DetaliiMifix();
    void CurataNirStoc(int64_t CodLivr1);
    int32_t GetLastTransf1IndexLocal() const;
    void StergeDinTransfLink(int64_t CodTransf1);
    void StergeDinImbMifixLink(int64_t CodTransf1);
    TQlvDBSQLTable *GetTabelaPerisabilitati();

    // the event handlers (bound by the constructor)
    void QlvDBModuleCreate();
    void TransfTableAfterOpen(TDataSet *d);
    void TransfTableBeforeClose(TDataSet *d);
    void TransfTableAfterClose(TDataSet *d);
    void TransfTableNewRecord(TDataSet *d);
    void TransfTableBeforeNetEdit(TObject *Sender);
    void TransfTableAfterNetEdit(TObject *Sender);
    void TransfTableBeforeNetPost(TObject *Sender);
    void TransfTableAfterNetPost(TObject *Sender);
    void TransfTableBeforeNetDelete(TObject *Sender);
    void TransfTableAfterNetDelete(TObject *Sender);
    void TransfTableBeforeNetCancel(TObject *Sender);
    void TransfTableBeforeNetAppend(TObject *Sender);
    void TransfTableAfterNetAppend(TObject *Sender);
    void TransfTableValidatePost(TObject *Sender, bool &CanPost);
    void Transf1NewRecord(TDataSet *d);
    void Transf1BeforeDelete(TDataSet *d);
    void NIRNewRecord(TDataSet *d);
    void NIRBeforeDelete(TDataSet *d);
    void NirStocBeforeDelete(TDataSet *d);
    void NirStocAfterScroll(TDataSet *d);
    void LivrNewRecord(TDataSet *d);
    void LivrBeforeDelete(TDataSet *d);
    void LivrTotNewRecord(TDataSet *d);
    void LivrTotBeforeDelete(TDataSet *d);
    void Livr1BeforeDelete(TDataSet *d);
    void NirSerNewRecord(TDataSet *d);
    void NirSerBeforeDelete(TDataSet *d);

    TContextViewsTransf ContextViews() const;

private:
    TStringList *FPMPSterge = nullptr;
    void CreeazaTabele();
    void CreeazaViews();
    void ElibereazaCarnete();
    TQlvSQLConnection *Conexiune() const;
};

extern TTransfDB *TransfDB;

// The header of a transfer or price modification generated from a reception's stock: the document subunit, the
// type, the working month, not cancelled, not blocked, operated, the template's prefix, and the reception's
// date when it lies in the working month.
void AntetTransfDinReceptie(TDataSet *Antet, int32_t TipDoc, TDateTime DataReceptie);
// One line of that document for a stock line's rest, after the article line (TMP_INTRARI1 columns): its kind,
// article and name (and VAT with CuTVA), the primary unit of its unit, ratio 1, price 0, the stock line's code
// as source; the line's value is added to Total.
void LinieTransfDinStoc(TDataSet *Linii, TDataSet *LinieArticol, double Rest, int64_t CodNirStoc, bool CuTVA,
                        double &Total);
