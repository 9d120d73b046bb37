#pragma once
// The payment terms of an order: days after the order date, a share of the order value in percent and value, and a
// payment type among those of the partner. The dialog keeps each term's percent and value consistent, refuses sums
// above the order and closes an order being edited only with percents summing to 100 (within one point).

#include "framework/controls/QlvDBEditForm.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TDataSource;
class TField;
class TQlvDBGrid;
class TQlvGlassButton;

class TETipPlataCmd : public TQlvDBEditForm
{
public:
    // fixed positions of the terms table
    enum : int32_t
    {
        fTERMENECMD_CodTermen = 0, fTERMENECMD_CodComanda = 1, fTERMENECMD_Zile = 2, fTERMENECMD_Procent = 3,
        fTERMENECMD_Tipplata = 4, fTERMENECMD_Valoare = 5
    };

    // Termene: the order's terms; Antet: its header (Valoare, Partener, DataDoc and its state).
    TETipPlataCmd(TComponent *AOwner, TDataSet *Termene, TDataSet *Antet);
    ~TETipPlataCmd() override;
    String ClassName() const override { return "TETipPlataCmd"; }

    // The entries of the payment-type column for a partner's payment modes (the full list when the set is 0).
    static void ListaTipuriPlata(int32_t ModPlata, TStrings *Lista);

    double ValoareTotala = 0;
    int32_t FModPlataPart = 0;
    bool flgFromValoare = false, flgFromProcent = false, fSkipTermenDatachange = false;
    TQlvDBGrid *GridTermene = nullptr;
    TDataSource *Dstermene = nullptr;
    TQlvGlassButton *bAddTermen = nullptr, *BDelTermen = nullptr, *BOk = nullptr;

    void QlvTitleFormShow();
    void bAddTermenClick(TObject *Sender);
    void BDelTermenClick(TObject *Sender);
    void DstermeneDataChange(TObject *Sender, TField *Field);
    void TermenOnNewRecord(TDataSet *DataSet);
    void TermenBeforeInsert(TDataSet *DataSet);
    double SumaValori() const;
    double SumaProcente() const;
    double GetRestValoare() const;
    void DistribuieValoareTotala();
    void CheckModuriPlataPartener();
    void HandleDatasetsEvents();
    void ResetDatasetsEvents();
    bool CloseQuery() override;

private:
    bool AntetEditabil() const;
    double Suma(int32_t Pozitie) const;
    // when Depasit the current row's percent and value go to 0 and Mesaj shows
    void ZeroRand(bool Depasit, const String &Mesaj);
    void ValideazaProcent();
    void ValideazaValoare();
    TDataSet *FTermene = nullptr, *FAntet = nullptr;
    TDataSetNotifyEvent InitOnNewRecord, InitBeforeInsert, InitBeforeDelete;
    bool FLegat = false;
};

extern TETipPlataCmd *ETipPlataCmd;
