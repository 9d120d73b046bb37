#pragma once
// Discount criteria: a criterion with its kind of interval and exclusions, its validity periods per subunit, the
// discounts of each period per subunit and site type with their value intervals, covered and excepted articles,
// and the partners attached to it. The same tables hold the loyalty-point criteria (module Tag 1).

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TDetailDate;

class TDiscountDB : public TQlvDBModule
{
public:
    TDiscountDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TDiscountDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *CriteriiDisc = nullptr;
    TQlvDBDetailTable *Discount = nullptr, *DiscInterval = nullptr, *DiscArt = nullptr, *CriteriiDisc1 = nullptr,
                      *NPARTDISC = nullptr, *DiscExceptii = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMicToate = nullptr, *ViewMicPart = nullptr,
                       *ViewMarePuncte = nullptr;

    TDetailDate *DetailDATEObj = nullptr;
    bool EditArt = false;
    TDateTime DataRef;
    int64_t CodClonare = 0; // the period copied into a new period, 0 = none
    int64_t CodPart = 0;
    int32_t OffInvoice = 0;

    // PROCENT of the discount's first interval; 0 without intervals.
    double GetProcentDiscount(int64_t CodDiscount);
    // The current criterion is one of the predefined ones (codes 3 to 10).
    bool CriteriuPredefinit();
    // The text describing a discount's intervals.
    String GetStringIntervale(int64_t CodDiscount);
    // The source of the lookup views.
    static String V_CRITERIIDISC();
    bool ModPuncte() const;

    void CriteriiDiscValidatePost(TObject *Sender, bool &CanPost);
    void ViewMareCustomizeSqlText(TQlvDBDataViewInfo *View, bool Puncte);
    void ViewMicPartCustomizeSqlText(TQlvDBDataViewInfo *View);

private:
    void CriteriiDiscNewRecord();
    void CriteriiDisc1NewRecord();
    void DiscountNewRecord();
    void CopiazaPerioada(int64_t CodPerioadaNoua);
    void FiltreazaDiscount();
    void FiltreazaPeDiscount();
    void AsiguraDiscount();
    bool FInCopiere = false;
};

extern TDiscountDB *DiscountDB;
