#pragma once
// Cost centres: the nomenclature's tables and views, the lookup narrowed to an account's defined centres, the
// symbol check and the user-defined extension columns (table CENTREEXT, when the firm has it).

#include "framework/data/QlvDBDataModule.h"

#include <cstdint>
#include <memory>

class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TStringList;

class TCentreCostDB : public TQlvDBModule
{
public:
    TCentreCostDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TCentreCostDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *CentreCost = nullptr;
    // CENTREEXT: only when the firm has the extension table.
    TQlvDBDetailTable *CentreA = nullptr, *CENTREEXT = nullptr;
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr, *v_lista_cc = nullptr;

    // Above 0: the lookup lists only the centres defined for this account.
    int64_t CodCont = 0;
    // The lookup lists inactive centres too.
    bool AllCC = false;
    bool ExistaExtensie = false;
    std::unique_ptr<TStringList> Coloane_CCExt, TipColoane_CCExt, LookUpColoane_CCExt;

    void ShowRecord(int64_t Cod, const String &FldName) override;

    void CentreCostValidatePost(TObject *Sender, bool &CanPost);
    void ViewMareCustomizeSqlText(TObject *Sender);
    void ViewMicCustomizeSqlText(TObject *Sender);
    // The select-list part and the join of the extension columns (both empty without CENTREEXT).
    String ColoaneExtensie() const;
    String JoinExtensie() const;
    // The filters of the lookup, joined with where/and.
    String FiltreViewMic() const;
    // Another cost centre already has this symbol (compared in capitals).
    bool SimbolDuplicat(const String &Simbol, int64_t CodCentru);
};

// The cost-centre short names of TipChelt 1..14; "?" and the value otherwise.
String DenTipChelt(int TipChelt);

extern TCentreCostDB *CentreCostDB;
