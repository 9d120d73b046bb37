#pragma once
// The header of the supplier delivery note a receipt for unsupplied deliveries is generated as: the receipt
// number book, the supplier's series, number and date, the supplier, its location and its fiscal code.

#include "framework/controls/QlvForms.h"
#include "platform/rtl/DateTime.h"

#include <memory>

class TCarnetDoc;
class TDataSet;
class TDBPart;
class TMemTable;
class TQlvDBActiveEdit;
class TQlvDBDataSource;
class TQlvDBLookup;
class TQlvNiceButton;
class TValidarePartener;
class TQlvDBDataConnection;
template <class M>
class TCardLookup;

class TEInfogenIntrare : public TQlvTitleForm
{
public:
    TEInfogenIntrare(TComponent *AOwner, TDateTime aDataDoc);
    ~TEInfogenIntrare() override;
    String ClassName() const override { return "TEInfogenIntrare"; }

    // One record, in insert state while the dialog is open: CarnetNIR, NrNIR, Partener, SeriaDoc, NrDoc, DataDoc,
    // CodFiscal, CodLocatie.
    std::unique_ptr<TMemTable> Man;
    std::unique_ptr<TCarnetDoc> CarnetNir;
    std::unique_ptr<TValidarePartener> ValidarePart;

    TQlvDBActiveEdit *RData = nullptr, *ENrDoc = nullptr, *RSerieDoc = nullptr;
    TQlvDBLookup *BPart = nullptr, *BSediu = nullptr, *BCodFiscal = nullptr, *BCarnetLivr = nullptr;
    TQlvNiceButton *BOk = nullptr, *BRenunt = nullptr;
    TQlvDBDataSource *DsMan = nullptr;
    TCardLookup<TDBPart> *DCPart = nullptr, *DCCodFiscal = nullptr, *DCSediu = nullptr;
    TQlvDBDataConnection *DCCarnet = nullptr;

    // The supplier's fiscal code and location follow the chosen partner (DataSet positioned on it).
    void AfterPartenerSelectat(TDataSet *DataSet);
    void QlvTitleFormCloseQuery(TObject *Sender, bool &CanClose);

protected:
    void DoShow() override;

private:
    TDateTime FDataDoc;
};
