#pragma once
// The receipts of the cash-register keyboard emulation: the header and its article lines over the session's
// working tables, the defaults of a new receipt and line, and the browse view of issued receipts. The touch point
// of sale's module (VPosDB) holds its receipts in the same tables.

#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/Strings.h"

#include <cstdint>

class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TDataSet;

// Positions of the receipt lines' columns.
namespace femulare1
{
inline constexpr int32_t CodEmulare1 = 0, CodEmulare = 1, CodObiect = 2, IndexLocal = 3, PretArt = 4, Pret = 5,
                         Cant = 6, UmSec = 7, Discount = 8, CodIoArt = 9, CodGest = 10, TVA = 11, TipLinie = 12,
                         PretNirStoc = 13, ContServ = 14, CodEmulStingere = 15, FaraStoc = 16, CodComanda1 = 17,
                         TipLivrare = 18, Cadou = 19, CodNirStocRez = 22, CodNirSerRez = 23, DenObiect = 35, DenUM = 36,
                         Valoare = 37, ProcTVA = 38, Paritate = 39;
}
// Positions of the receipt header's columns.
namespace femulare
{
inline constexpr int32_t CodEmulare = 0, NrBon = 1, DataBon = 2, Valoare = 3, Preluat = 6, CodCasaMarcat = 7,
                         TipCasaMarcat = 10, UserID = 11, CodPart = 15, IncasareClient = 16, CodPers = 18,
                         CodLocatie = 21, CodAgent = 22, CodPartComis = 25, IDBon = 28, InfoClient = 41;
}

class TEmulareDB : public TQlvDBModule
{
public:
    TEmulareDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TEmulareDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewMare = nullptr, *V_LISTA_EMULARE = nullptr;
    TQlvDBMasterTable *Emulare = nullptr;
    TQlvDBDetailTable *Emulare1 = nullptr;

    int32_t LastIndexLocal = 0;
    // the receipt is being made from an invoice, an order or a sale
    bool FromFactura = false, FromComanda = false, FromVanzari = false;

    // The largest line index stored for the receipt of the header (0 when none).
    int32_t GetLastIndexLocal();
    // The model of a register and, in Subunitate, its subunit; 0 and Subunitate unchanged when there is none.
    static int32_t GetTipCasaDeMarcat(int64_t CodCasa, int64_t &Subunitate);
    void ViewMareCustomizeSqlText(TObject *Sender);

protected:
    void EmulareNewRecord(TDataSet *DataSet);
    void Emulare1NewRecord(TDataSet *DataSet);
    TQlvDBDataViewInfo *Vedere(const char *Name, const String &Caption);
};

extern TEmulareDB *EmulareDB;

// The receipt module in use: the touch point of sale's when "EmulTouchScreen" is set, else the keyboard emulation's.
TEmulareDB *ModulBonuri();

// The receipt type of the document generator (-16): the touch point of sale's module when the firm constant
// "EmulTouchScreen" is set, else the keyboard emulation's.
void InregistreazaBonuriEmulare();
