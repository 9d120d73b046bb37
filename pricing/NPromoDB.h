#pragma once
// Promotions (sales 56, purchases 75): the header, condition lines, gift articles, serials of both, partners,
// subunits and thresholds edited through working tables; the local numbering of the lines and the browse and
// import views. The module's tag is the document type.

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TObject;
class TQlvDocStatus;
class TCarnetDoc;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TPromoDB : public TQlvDBModule
{
public:
    TPromoDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TPromoDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *Promo = nullptr;
    TQlvDBDetailTable *Promo1 = nullptr, *Promo1Cadou = nullptr, *Promo1Ser = nullptr, *Promo1CadouSer = nullptr,
                      *PromoSub = nullptr, *PromoPart = nullptr, *PromoPrag = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMicImport = nullptr, *V_Promo = nullptr;

    int32_t LastPromo1Idx = 0, LastCadouIdx = 0, LastPromo1SerIdx = 0, LastCadouSerIdx = 0;
    int32_t TipDoc = 56, TipPromo = 0, TipCond = 0;
    int64_t OldCodPromo1 = -1, OldCodCadou = -1;

    void PromoNewRecord();
    void Promo1AfterScroll();
    void Promo1CadouAfterScroll();
    void Make_Sql_Views(TQlvDBDataViewInfo *View);

    // Save rules of the header, the lines and their overlap with other promotions in force; a refusal shows
    // its message and aborts the save.
    void PromoValidatePost(TObject *Sender, bool &CanPost);
    // Asks before deleting a promotion that other subunits use too, then the document layer's general test.
    void PromoBeforeNetDelete(TDataSet *DataSet);

    TQlvDocStatus *DocStatus = nullptr;
    TCarnetDoc *CarnetPROMO = nullptr; // the number book, while the header is open
    // Called before the number book goes: whoever shows its list of books lets it go.
    std::function<void()> LaEliberareCarnet;

private:
    bool FNouInSalvare = false; // the header being saved is a new promotion
    int32_t Demana() const;
    static int32_t UltimulIndex(TDataSet *t);
    void StergeDinTabela(TDataSet *t, const String &Camp, int64_t Cod, bool Toate);
    bool NuSterge(int64_t CodPromo);
    void VerificaDubluri();
    void VerificaAltePromotii();
};

extern TPromoDB *PromoDB;
