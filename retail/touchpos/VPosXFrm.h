#pragma once
// The touch point of sale's sale screen: one receipt of the touch receipt module with its lines grid, the payment
// buttons of the register model, the report buttons of the model, the settings read when it is created, when a
// receipt may be edited, and what closing releases and refuses.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TLabel;
class TPanel;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvGlassButton;
class TVPosDB;

class TVPosXFrm : public TQlvDBEditForm
{
public:
    explicit TVPosXFrm(TComponent *AOwner);
    ~TVPosXFrm() override;
    String ClassName() const override { return "TVPosXFrm"; }

    TVPosDB *Modul() const;

    // ---- layout ----
    TPanel *PArticole = nullptr, *PPlati = nullptr, *PRapoarte = nullptr;
    TLabel *LAnulata = nullptr;
    TQlvDBGrid *grdArt = nullptr;
    TQlvDBDataSource *DSEmulare1 = nullptr, *DsEmulare2 = nullptr, *DsEmulStingeri = nullptr;
    // slot 0 the cash button, 1..4 the card buttons; each with its amount label and its panel
    TQlvGlassButton *BCard[5] = {};
    TLabel *ECard[5] = {};
    TPanel *PCard[5] = {};
    TQlvGlassButton *BRaportX = nullptr, *BRaportZ = nullptr, *BIntroducere = nullptr, *BExtragere = nullptr,
                    *BDeblocare = nullptr;

    // ---- state read when created and shown ----
    String SaveName;
    bool isInterfataComanda = false, TratezClaseDedicate = false, AllowVanzareStocNegativ = false,
         SkipRecalculStoc = false, AduArticoleFaraStoc = false, VanzareDinstoc = true, FaraZecimale = false,
         AllowFiltruVid = false, FormActivated = false, FortareEditare = false, SimulareBtnRenunt = false;
    int32_t ComunicarePrinPOS = 0, PosPort = 1, CateCard = 1, FOldCard = -1, FCurrentCard = -1;
    String IPPosViva, Zero, Unu;

    void QlvDBEditFormCreate();
    void QlvDBEditFormShow();
    void QlvDBEditFormClose();
    // False when the window must stay open.
    bool LocalCloseQuery();
    // The payment buttons of a register kind and their amounts.
    void InitBtnCard(int32_t TipCasa);
    void InitECard();
    bool PotEditaDatele(bool CuMesaje);
    // The caption's model suffix of a register kind (none for the others).
    static String SufixModel(int32_t TipCasa);

protected:
    void DoShow() override;

private:
    void ConstruiesteEcran();
    bool FAfisat = false;
};

// The document layer's rows of the touch receipts: the edit form of type 64 when "EmulTouchScreen" is 1 and the
// side-by-side documents' row.
void InregistreazaVPos();
