#pragma once
// The promotional prices and the gift articles of a sales or order document. The forms create one object for
// one run over their lines table, bind the positions of the columns they have (-1: not there), set the
// document's context and call the run.

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TMemTable;

// Prices of promotions that grant a price: each article line on its own, then the packages.
class TPretPromo : public TObject
{
public:
    using TBeforeSelect = std::function<void(TDataSet *DataSet, bool &Accept)>;

    // Reads "OfertaInValuta" and "BancaCursPUV".
    explicit TPretPromo(TDataSet *aDocTbl);
    ~TPretPromo() override;

    // Restores the prices an earlier run set, then applies the promotions in force.
    void CheckPreturiPromo();
    TMemTable *aClone();

    TBeforeSelect CondSuplimPretPromo, CondResetarePretPromo;
    int32_t TipDoc = 0;
    int64_t CodMaster = 0;
    TDataSet *Livr1Table = nullptr; // CodIes1, TG, Serie
    int64_t DoarArticolul = 0;
    int32_t BancaCursPUV = 0, MonedaDoc = 0;
    double CursDoc = 0;
    bool PreturiAfectate = false, FacturaInvaluta = false, OfertaInValuta = false, PretCuAmanuntul = false,
         ResetDiscount = false, ExcludCriteriulZilePlata = false, RetailOffLine = false;
    TDateTime DataReferintaDoc;
    int64_t CodPostRetail = 0, CodPart = 0, CodLocatie = 0;
    int32_t ZilePlata = 0;
    int64_t ModServire = 0, CodClasaPart = 0, CodPArtRetail = 0;
    int32_t fld_CodObiect = -1, fld_TipLinie = -1, fld_Paritate = -1, fld_Cant = -1, fld_PU = -1, fld_PretOrig = -1,
            fld_PretPromo = -1, fld_CodPromo1 = -1, fld_PretNepromo = -1, fld_Promotionat = -1, fld_DenObiect = -1,
            fld_ProcTVA = -1, fld_UMSec = -1, fld_DenUM = -1;

private:
    struct TStare;
    void FillTemporare();
    void SumCantitati(TStare &s);
    void AnuleazaPreturiPromo();
    void CheckPromotiiIndividuale(TStare &s);
    void CheckPromotiiPachet(TStare &s);
    bool ArticolCuPretPromoIndividual(TStare &s, int64_t CodObiect, double &PretPromo);
    bool ConditiePromo(TStare &s, double &PretPromo);
    bool PromotieAplicataAzi(int64_t CodPromo1);
    double CursMoneda(TStare &s, int32_t Moneda);
    String Filtru(TStare &s, int Demana) const;

    TDataSet *FDocTable = nullptr;
    TMemTable *FClone = nullptr;
};

// Gift articles of the promotions in force: lines added, or quantities already on the document marked as gifts.
class TArticoleCadou : public TObject
{
public:
    using TDataSetEvent = std::function<void(TDataSet *)>;
    using TNotify = std::function<void()>;

    TArticoleCadou(TDataSet *aDocTbl, TDataSet *aLivr1Tbl, int32_t aTipDoc);
    ~TArticoleCadou() override;

    // One run: the previous run's gifts undone, the document totalled, then individual, class/all-items,
    // package and optional promotions in that order.
    void CheckPromotiiCadou();

    TDataSetEvent FAfterArtSelected, FMakeAnalizaAcordareCadou;
    TNotify FOnLineDeleted, FBeforeStartProcess, FAfterProcessEnded, FOnGetPretArtCadou, FAfterLinieCadouAdded;
    std::function<void(int64_t Cheie, bool &Allow)> FBeforeDeleteLinieCadou;
    int32_t FPretCadouZero = 0;
    bool AnalizaPromoCadou = false;
    TDateTime DataReferintaDoc;
    int64_t CodPart = 0, CodLocatie = 0, CodClasaPart = 0, ModServire = 0;
    double Valdoc = 0;
    bool RetailOffline = false;
    int64_t CodPartretail = 0, CodPostRetail = 0;

    int32_t fld_CodObiect = -1, fld_TipLinie = -1, fld_CodTVA = -1, fld_ProcTVA = -1, fld_UmSec = -1, fld_DenUM = -1,
            fld_Paritate = -1, fld_Cant = -1, fld_PU = -1, fld_PretOrig = -1, fld_Cadou = -1, fld_CodCadou = -1,
            fld_DenObiect = -1, fld_CadouLink = -1, fld_CodLinie = -1, fld_CodPromo1 = -1;
    int32_t fldLivr1_CodIes1 = -1, fldLivr1_TG = -1, fldLivr1_Cant = -1, fldLivr1_Paritate = -1, fldLivr1_Serie = -1;

    TDataSet *DocTable() const { return FDocTable; }
    int32_t TipDoc() const { return FTipDoc; }

private:
    struct TStare;
    enum class TVarianta
    {
        Individual,
        Pachet,
        Optional
    };
    void SumCantitati(TStare &s);
    void InitContextAnaliza();
    void CheckPromoCadouIndividual(TStare &s);
    void CheckPromoCadouAllItems(TStare &s);
    void CheckPromoCadouPacket(TStare &s);
    void CheckPromoCadouOptional(TStare &s);
    void PreiaArticoleCadou(TStare &s, double Multiplu, int64_t Cod, int32_t TipPromotie, bool DePromotie,
                            double Suma);
    void PreiaLinieCadou(TStare &s, TDataSet *Cadouri, double Multiplu, int32_t TipPromotie, TVarianta Varianta);
    void DistribuieCantCadouri(TStare &s);
    void MakeCadouLink(TStare &s, int Pozitie);
    String Conditii(TStare &s) const;

    TDataSet *FDocTable = nullptr, *fLivr1Table = nullptr;
    int32_t FTipDoc = 0;
};
