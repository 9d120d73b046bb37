#pragma once
// Supplier payment orders (document 55: the payment lines a bank file is made of) and payment authorisations
// (document 105: approved payments on accounts and to persons that the treasury window pays later): the working
// tables of one order, its views and pickers, numbering, defaults and the checks before it is saved. The module's
// Tag is the document type.

#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>

class TDataSet;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvSQLConnection;
class TCarnetDoc;
class TQlvDocStatus;

// Column positions of the order and of its payment lines in their working tables.
inline constexpr int fPLATI_CodPlata = 0, fPLATI_TipDoc = 1, fPLATI_CodBankCont = 2, fPLATI_Data = 3,
                     fPLATI_Valoare = 4, fPLATI_CarnetDoc = 5, fPLATI_NrDoc = 6, fPLATI_An = 7, fPLATI_Luna = 8,
                     fPLATI_Subunitatea = 9, fPLATI_CodMoneda = 10, fPLATI_CodProiect = 11, fPLATI_ValoareLei = 12,
                     fPLATI_ValoareValuta = 13, fPLATI_Exportat = 14;
inline constexpr int fPLATI1_CodPlata1 = 0, fPLATI1_CodPlata = 1, fPLATI1_TipLinie = 2, fPLATI1_CodPart = 3,
                     fPLATI1_DenPart = 4, fPLATI1_ContBancar = 5, fPLATI1_Adresa = 6, fPLATI1_CodPers = 7,
                     fPLATI1_CodCont = 8, fPLATI1_Valoare = 9, fPLATI1_ValoareLei = 10, fPLATI1_ValoareValuta = 11;

class TPlatiDB : public TQlvDBModule
{
public:
    TPlatiDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TPlatiDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *PlatiTable = nullptr;
    TQlvDBDetailTable *Plati1 = nullptr, *Plati1_Initial = nullptr, *PlatiPart = nullptr, *PlatiPart_Initial = nullptr,
                      *Plati2 = nullptr, *BUGETANALIZA = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMareOrd = nullptr, *ViewMicOrd = nullptr, *ViewMicOrdPers = nullptr,
                       *V_LISTA_PLATI = nullptr;

    bool ExportBRDKyriba = false;
    int64_t CodObligAnalizat = 0;
    // only MT103 payments: supplier lines need no bank account
    bool DoarPlatiMT103 = false;
    TCarnetDoc *CarnetDoc = nullptr;
    TQlvDocStatus *DocStatus = nullptr;
    // reference date of the authorisation pickers
    TDateTime DataRef;
    // the treasury document whose lines already use authorisation lines
    int64_t CodTrezor = 0;
    // payment-line codes the person picker leaves out ("0,12,15"); empty for none
    String FiltruCodPlata1;

    int32_t TipDoc() const;
    // The SQL texts of the views, from the module's state.
    String SqlViewMare() const;
    String SqlViewMareOrd() const;
    String SqlViewMicOrd() const;
    String SqlViewMicOrdPers() const;
    void SetNrDocInitial(double NrDoc, int64_t CarnetDoc);
    void PlatiTableNewRecord(TDataSet *DataSet);
    void PlatiTableValidatePost(TObject *Sender, bool &CanPost);
    bool PlatiPartValide();
    bool PlatiValide();
    void Plati1BeforeDelete(TDataSet *DataSet);
    void Plati2BeforeDelete(TDataSet *DataSet);

private:
    TQlvSQLConnection *Conn() const;
    String Constanta(const String &Simbol) const;
    String ConditieSubunitate() const;
    String ConditieOrdonantari() const;
    String SelectOrdine(int32_t Tip) const;
    String CoadaOrdonantari() const;
};

extern TPlatiDB *PlatiDB;
