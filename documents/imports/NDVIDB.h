#pragma once
// The data module of the customs import (document type 5, the module's Tag): the supplier invoice, the customs
// declaration that clears it, the receipt notes that take the goods into stock and the delivery notes of negative
// quantities, with their obligations. It owns the document's working tables (loaded and saved by PKG_DVI), fills
// new rows with their defaults, follows the framework's save, cancel and delete hooks, and writes the SQL of its
// browse and lookup views.

#include "documents/imports/DVICols.h"

#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>

class TAcceleratorObj;
class TCarnetDoc;
class TDataSet;
class TDetaliiETObj;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TQlvDocStatus;
class TStringList;
class TToolsIntr;

// The import window; the module only keeps a reference to it.
class TFrmDVI;

// What the view texts read besides the module's own fields: the dialect, the session and the firm's constants.
struct TContextViewsDVI
{
    bool Postgres = true;
    int32_t An = 0, Luna = 0;
    int64_t Subunitate = 0, UserID = 0;
    // the document-user constants "DocUsers" and "DocGrupUserCurent" joined, and "DocUserCurent"
    String DocUsers;
    bool DocUserCurent = false;
    // the transport and insurance articles (firm constants "ArtTransDVI", "ArtSigDVI")
    int64_t ArtTransDVI = 0, ArtSigDVI = 0;
};

class TDVIDB : public TQlvDBModule
{
public:
    TDVIDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDVIDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    // The obligation working tables are kept per document module.
    String GrupInstanta() const override { return "DOCUMENT"; }

    TQlvDBMasterTable *IntrTable = nullptr;
    TQlvDBDetailTable *Intrari1 = nullptr, *IntrLink = nullptr, *IntrLinkInitial = nullptr, *NIR = nullptr,
                      *NirStoc = nullptr, *NirStoc1 = nullptr, *NirSer = nullptr, *Livr = nullptr, *LivrTot = nullptr,
                      *Livr1 = nullptr, *Livr1Initial = nullptr, *LivrVal = nullptr, *General = nullptr,
                      *ObligPIF = nullptr, *OBLIGPIFINITIAL = nullptr, *Stingere = nullptr, *StingereInitial = nullptr,
                      *DVI = nullptr, *DVI1 = nullptr, *IoPartDoc = nullptr, *IOPARTVAMA = nullptr,
                      *JurnalDoc = nullptr, *Jurnal1Doc = nullptr, *RulajDoc = nullptr, *INVOICEEXT = nullptr,
                      *INVOICE1EXT = nullptr, *INVOICEEXT_INI = nullptr, *INVOICE1EXT_INI = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMicServDVI = nullptr, *ViewMicSuplim = nullptr,
                       *ViewMareFaraNIR = nullptr, *V_LISTA_DVI = nullptr;

    // module state
    bool DVIFaraNir = false;
    bool KConstBlind = false;
    bool SkipValidareUM1 = false, SkipValidareUM2 = false;
    bool ValidareSerieUnica = false;
    TCarnetDoc *CarnetReceptii = nullptr, *CarnetLivrari = nullptr;
    int64_t ContCheltuieliVama = 0, ContTVAVama = 0, ContPartidaSimpla = 0;
    TQlvDocStatus *DocStatus = nullptr;
    TDetaliiETObj *DetaliiET = nullptr;
    std::unique_ptr<TStringList> PMPObj, PMPObjInitial, FisiereImportate;
    TToolsIntr *JurnTool = nullptr;
    int32_t LastIntr1IndexLocal = 0, LastDVI1IndexLocal = 0;
    bool SuplimentChanged = false;
    double ValTotala = 0, TVATotal = 0;
    double SuplimentInitial = 0, ValoareInitiala = 0;
    int64_t ContSuplimInitial = 0, TipSuplimInitial = 0;
    TDateTime LastDate = 0;
    bool GeneratDinBCAR = false, FromListe = false;
    int64_t CodAvizImportat = 0;
    TFrmDVI *DVIEditForm = nullptr;
    TAcceleratorObj *Accelerator = nullptr;
    // extra condition of the lookup views: empty or beginning with " AND "
    String Filtru;

    // The save validation; it passes until the window's checks bind it.
    std::function<void(TObject *Sender, bool &CanPost)> ValidarePost;
    // Breaks the storno links of an obligation when its advance-storno line goes (bound by the window).
    std::function<void(int64_t CodObligPIF)> RupeLegaturiStorno;

    int32_t TipDocument() const { return int32_t(Tag()); }

    // ---- operations ----
    void StergeDinIntrLink(int64_t CodIntr1);
    // Fixed-asset descriptions were generated from a stored stock line of the document (the refusal is shown).
    bool DetaliiMifix();
    int32_t GetLastIntr1IndexLocal() const;
    int32_t GetLastDVI1IndexLocal() const;
    bool ImbunatatireStinsa(int64_t CodIntr1) const;
    TDateTime GetDataReferintaScadente() const;
    void Make_Sql_Views(TQlvDBDataViewInfo *V);
    // What the view texts read: the session's, or ContextImpus when it is set.
    TContextViewsDVI ContextViews() const;
    const TContextViewsDVI *ContextImpus = nullptr;

    // ---- handlers ----
    void QlvDBModuleCreate();
    void IntrTableAfterOpen(TDataSet *DataSet);
    void IntrTableBeforeClose(TDataSet *DataSet);
    void IntrTableAfterClose(TDataSet *DataSet);
    void IntrTableNewRecord(TDataSet *DataSet);
    void IntrTableValidatePost(TObject *Sender, bool &CanPost);
    void IntrTableAfterNetAppend(TObject *Sender);
    void IntrTableAfterNetEdit(TObject *Sender);
    void IntrTableBeforeNetPost(TObject *Sender);
    void IntrTableAfterNetPost(TObject *Sender);
    void IntrTableBeforeNetDelete(TObject *Sender);
    void IntrTableAfterNetDelete(TObject *Sender);
    void IntrTableBeforeNetCancel(TObject *Sender);
    void IntrTableAfterNetCancel(TObject *Sender);
    void Intrari1AfterOpen(TDataSet *DataSet);
    void Intrari1BeforeDelete(TDataSet *DataSet);
    void Intrari1NewRecord(TDataSet *DataSet);
    void NIRAfterOpen(TDataSet *DataSet);
    void NIRBeforeDelete(TDataSet *DataSet);
    void NIRNewRecord(TDataSet *DataSet);
    void NirStocAfterOpen(TDataSet *DataSet);
    void NirStocBeforeDelete(TDataSet *DataSet);
    void NirStocAfterScroll(TDataSet *DataSet);
    void NirSerAfterOpen(TDataSet *DataSet);
    void NirSerBeforeDelete(TDataSet *DataSet);
    void NirSerNewRecord(TDataSet *DataSet);
    void LivrAfterOpen(TDataSet *DataSet);
    void LivrBeforeDelete(TDataSet *DataSet);
    void LivrNewRecord(TDataSet *DataSet);
    void LivrTotAfterOpen(TDataSet *DataSet);
    void LivrTotBeforeDelete(TDataSet *DataSet);
    void LivrTotNewRecord(TDataSet *DataSet);
    void Livr1BeforeDelete(TDataSet *DataSet);
    void ObligPIFAfterOpen(TDataSet *DataSet);
    void ObligPIFBeforeDelete(TDataSet *DataSet);
    void DVIAfterOpen(TDataSet *DataSet);
    void DVINewRecord(TDataSet *DataSet);
    void DVI1AfterOpen(TDataSet *DataSet);
    void DVI1NewRecord(TDataSet *DataSet);
    void INVOICEEXTNewRecord(TDataSet *DataSet);
    void INVOICE1EXTNewRecord(TDataSet *DataSet);
    void ViewMareCustomizeSqlText(TObject *Sender);
    void ViewMareBeforeShowSearch(TObject *Sender, TDataSet *DataSet);
    void ViewMareAfterFilterApplied(TDataSet *DataSet);

private:
    void CreeazaViews();
    void ElibereazaObiecte();
};

// The date a new receipt note takes from the customs date: the same day in the working month when the customs
// date lies in another month, the working month's first day when that day does not exist there; 0 without a
// customs date.
TDateTime DataNirDinDVI(TDateTime DataDVI, int32_t LucruAn, int32_t LucruLuna);

// The new name of an imported supplier file once the document is saved: a final ".xml" (any case) becomes
// ".XM~"; the folder and the rest of the name keep their case. Other names stay as they are.
String NumeFisierPreluat(const String &Cale);

// The save checks of the document open in the module's window: header, customs declaration, lines, receipts,
// deliveries, stock, obligations and fixed assets, with the totals; CanPost false (or an abort) refuses the save.
void ValidareSalvareDVI(TDVIDB *m, bool &CanPost);

// Opens an import by its code through V_LISTA_DVI, the module left allocated and pointed at by DVIDB; false when
// the list has no such document.
bool DeschideDVI(int64_t CodIntr, bool AutoEdit);

// The document registry's row of the customs import: the module over V_LISTA_DVI, the window by its class name.
void InregistreazaDVI();

extern TDVIDB *DVIDB;
