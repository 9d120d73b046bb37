#pragma once
// The chooser of weighing-and-analysis tickets (BCA) that fills a document's lines: the counterpart's posted tickets
// not taken yet, reserved for the user on the server while it is open; the ticked ones, summed per article and batch
// with "CumulezBCAR", become lines (or replace the edited line's data), each ticket linked on the server to its line.
// What the user was offered and did not take is released when it closes.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TLabel;
class TMemTable;
class TObject;
class TPanel;
class TRadioGroup;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBSQLTable;
class TQlvNiceButton;

class TESelArtBCAR : public TQlvDBEditForm
{
public:
    // aDen: the counterpart's name; the counterpart, subunit, location and date are read from the header.
    // Prepares the offer on the server: its tickets are the user's from now on.
    TESelArtBCAR(const String &aDen, TDataSet *aMasterTbl, TDataSet *aDocTbl, TDataSet *aInfoAditionaleTbl);
    ~TESelArtBCAR() override;
    String ClassName() const override { return "TESelArtBCAR"; }

    int32_t FTipDoc = 0;
    int64_t FCodDoc = 0, FCodFurn = 0, FSubunitate = 0, FCodLocatie = 0;
    std::function<void(TDataSet *)> FAfterArtSelected, FAfterLineImported, FSetInfoAditionale;
    // The callers' line deletion; the chooser does not call it.
    std::function<void(TObject *)> FDoDeleteDocRecord;
    TDateTime FDataRef;
    String FDen;
    String FilterSediu;
    std::unique_ptr<TMemTable> FiltruSediu;
    // The current line is re-taken: its quantities stay, one ticket only.
    bool flgEditare = false;
    TDataSet *DocTbl = nullptr, *MasterTbl = nullptr, *InfoAditionaleTbl = nullptr;
    int32_t fDOC_CodObiect = -1, fDOC_DenObiect = -1, fDOC_Cant = -1, fDOC_UM = -1, fDOC_DenUM = -1,
            fDOC_Paritate = -1, fDOC_CodDoc1 = -1, fDOC_TipLinie = -1, fDOC_CodTVA = -1, fDOC_ProcTVA = -1,
            fDOC_CoefCantar = -1, fDOC_Coef = -1, fDOC_GestImpl = -1, fDOC_Pret = -1, fDOC_TipSerie = -1,
            fDOC_Rotunjire = -1, fDOC_CantUM2 = -1, fDOC_Preluat = -1, fDOC_InfoBCAR = -1, fDOC_CodContract1 = -1;
    TQlvDBDataConnection *DsLocatiiPart = nullptr;
    // "BCAR <number>/<date>;" of every taken ticket, for the document's remarks
    String DocObs;

    // the offered tickets (TMP_BCAR_PE_LOT), the take-over rows and which ticket went into which row
    TQlvDBSQLTable *BCAR = nullptr;
    std::unique_ptr<TMemTable> setPreluare, setPreluare1;

    TQlvDBGrid *gBCAR = nullptr;
    TQlvDBDataSource *DSBCAR = nullptr, *DSFiltruSediu = nullptr;
    TPanel *PSediu = nullptr;
    TRadioGroup *RLocatii = nullptr;
    TQlvDBLookup *BSediu = nullptr;
    TLabel *LInfo = nullptr;
    TQlvNiceButton *BOk = nullptr, *BCancel = nullptr;

    // Only the tickets of that article.
    void FilterBCAR(int64_t CodObiect);
    // Shows the chooser when tickets are offered, else says there are none.
    void DoSelectArtBCAR();
    virtual void InitContext();
    void ResetPreluare();
    void GenereazaInregistrari();
    void BOkClick();
    void RLocatiiClick();
    void BSediuComeback();
    void gBCARDataDblClick();
    // The button of the current column: the selection toggled, or the ticket opened
    void gBCAREditButtonClick();

    // The additional-data table the callers give, in this order: CodDoc1, CodObiect, CodSerie, Lot (30),
    // CodGestImpl, CodLocatImpl, CodPers, MijlTransp (15), NrTransp (30), CodAuto, NumeDelegat (150), CodDelegat.
    static std::unique_ptr<TMemTable> CreeazaInfoAditionale();

protected:
    void DoShow() override;

private:
    void AplicaFiltruSediu();
    void AdaugaLaPreluare();
    // One take-over row's line; false when it was refused (the take-over stops)
    bool GenereazaLinie();
    void Elibereaza();
    bool FOferit = false;
    bool FLiniiScrise = false;
};
