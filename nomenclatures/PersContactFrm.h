#pragma once
// Contact persons of partners and banks: the data module with its three views (the browse list, the lookup and
// one partner's contacts) and the card. Windows working on one partner set it as module variable 100.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBLookup;
class TQlvDBMasterTable;
class TQlvDBDataViewInfo;

class TDBPersContact : public TQlvDBModule
{
public:
    TDBPersContact(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *PersCTable = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *ViewMicContactPart = nullptr;
    static constexpr int VarPartener = 100;
    int64_t Partener() const { return GetIntVar(VarPartener); }

    void PersCTableNewRecord(TDataSet *DataSet);
    void ViewMareCustomizeSqlText(TObject *Sender);
    void ViewMicCustomizeSqlText(TObject *Sender);
    void ViewMicContactPartCustomizeSqlText(TObject *Sender);
};

extern TDBPersContact *DBPersContact;

class TFrmPersContact : public TQlvDBEditForm
{
public:
    explicit TFrmPersContact(TComponent *AOwner);
    String ClassName() const override { return "TFrmPersContact"; }

    TQlvDBActiveRadioGroup *radTip = nullptr;
    TPanel *Panel1 = nullptr, *Panel2 = nullptr;
    TQlvDBActiveEdit *edNume = nullptr, *edPrenume = nullptr, *edTelefon = nullptr, *edEmail = nullptr,
                     *edFunctie = nullptr, *edObs = nullptr, *edDataNastere = nullptr, *edID = nullptr;
    TQlvDBActiveCheckBox *chkRZona = nullptr;
    TQlvDBLookup *BPart = nullptr, *bBank = nullptr;

    // Partner contacts show birth date, id and zonal flag with the partner lookup; bank contacts the bank lookup.
    void PaintFrm();

protected:
    void DoShow() override;
};
