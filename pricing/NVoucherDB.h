#pragma once
// Vouchers: an amount a partner holds between two dates in one currency, consumed by orders and sales; the
// lookups that offer a partner's vouchers, the guard on used vouchers and the overrun check of a document.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;

class TVoucherDB : public TQlvDBModule
{
public:
    explicit TVoucherDB(TComponent *AOwner = nullptr, TConnection *UseSQLConnection = nullptr);
    ~TVoucherDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *VOUCHER = nullptr;
    TQlvDBDetailTable *Voucher1 = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMicUtilizare = nullptr, *V_LISTA_Voucher = nullptr;

    // What the code creating a voucher presets before the card opens.
    int64_t Moneda = 0, CodGest = 0, CodPart = 0, CodCmd = 0, CodIes = 0;
    double Valoare = 0;
    TDateTime DataStart;
    bool CalculValoareVoucher = false;
    String Obs;

    void VOUCHERAfterOpen(TDataSet *DataSet);
    void Voucher1AfterOpen(TDataSet *DataSet);
    void VOUCHERValidatePost(TObject *Sender, bool &CanPost);
    void VOUCHERBeforeNetDelete(TObject *Sender);
    void ViewMicCustomizeSqlText();
    void ViewMicUtilizareCustomizeSqlText();
};

extern TVoucherDB *VoucherDB;

// The voucher of Tbl's current row is overspent by the rows of Tbl and the uses of other documents (order
// CodComanda and output CodIes are counted from Tbl only). Tbl is left after its last row.
bool DepasireVoucher(TDataSet *Tbl, int64_t CodComanda, int64_t CodIes, bool Mesaj);
// Some order, output or reservation uses the voucher.
bool VoucherUtilizat(int64_t Cod);
// Validity of a voucher in days (firm constant "ZileVoucher", 0 meaning 365).
int32_t ZileVoucher();
