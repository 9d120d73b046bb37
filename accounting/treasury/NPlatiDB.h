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

// Column positions of the order, its payment lines, the summary per payee and the payments to employees in their
// working tables (the server delivers them in this order).
inline constexpr int fPLATI_CodPlata = 0, fPLATI_Data = 1, fPLATI_CodBankCont = 2, fPLATI_Valoare = 3,
                     fPLATI_CarnetDoc = 4, fPLATI_NrDoc = 5, fPLATI_An = 6, fPLATI_Luna = 7, fPLATI_Subunitatea = 8,
                     fPLATI_ValoareDeRepartizat = 9, fPLATI_Aprobat = 10, fPLATI_TipDoc = 11, fPLATI_Exportat = 12,
                     fPLATI_ValoareLei = 13, fPLATI_CodAnaliza = 14, fPLATI_ValoareValuta = 15, fPLATI_Curs = 16,
                     fPLATI_SimbolMoneda = 17, fPLATI_CodBank = 18, fPLATI_NrCont = 19, fPLATI_SoldCont = 20,
                     fPLATI_CodMoneda = 21, fPLATI_Obs = 22;
inline constexpr int fPLATI1_CodPlata1 = 0, fPLATI1_CodPlata = 1, fPLATI1_CodObligPIF = 2, fPLATI1_Valoare = 3,
                     fPLATI1_CodMoneda = 4, fPLATI1_ContDest = 5, fPLATI1_AdresaFurn = 6, fPLATI1_IndexLocal = 7,
                     fPLATI1_Stinsa = 8, fPLATI1_CodSwift = 9, fPLATI1_CodBNR = 10, fPLATI1_CodStatisticBNR = 11,
                     fPLATI1_CodBank = 12, fPLATI1_TipComision = 13, fPLATI1_CodPart = 14, fPLATI1_SplitTVA = 15,
                     fPLATI1_ValoarePreluata = 16, fPLATI1_DinCareTVA = 17, fPLATI1_CodAnalizaNodX = 18,
                     fPLATI1_CodPers = 19, fPLATI1_CodCont = 20, fPLATI1_DenPart = 21, fPLATI1_Doc = 22,
                     fPLATI1_NrDoc = 23, fPLATI1_ValDoc = 24, fPLATI1_Termen = 25, fPLATI1_Subunitatea = 26,
                     fPLATI1_Avans = 27, fPLATI1_ValoareLei = 28, fPLATI1_CodAnalizaNod = 29, fPLATI1_SoldBuget = 30,
                     fPLATI1_CodFiscal = 31, fPLATI1_SimbolClasa = 32;
inline constexpr int fPLATIPART_CodPart = 0, fPLATIPART_Den_Part = 1, fPLATIPART_Suma = 2, fPLATIPART_Doclegatura = 3,
                     fPLATIPART_SumaDetalii = 4, fPLATIPART_Avans = 5, fPLATIPART_CodPers = 6, fPLATIPART_CodCont = 7,
                     fPLATIPART_CodFiscal = 8, fPLATIPART_SimbolClasa = 9;
inline constexpr int fPLATI2_CodPlata2 = 0, fPLATI2_CodPers = 2, fPLATI2_ContDest = 3, fPLATI2_CodSwift = 4,
                     fPLATI2_Valoare = 5, fPLATI2_Obs = 6, fPLATI2_Nume = 7, fPLATI2_Prenume = 8;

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
