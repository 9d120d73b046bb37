#pragma once
// Delegates: the people who carry goods on a document, a partner's or the firm's own (partner 0, possibly an
// employee with a fleet vehicle). The data module with its lookup and browse views and the deletion guard, the two
// accessors the document windows ask, and the delegate card.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/QlvDBDataModule.h"

#include <cstdint>

class TDataSet;
class TLabel;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBActiveMemo;
class TQlvDBDataConnection;
class TQlvDBLookup;
class TQlvDBMasterTable;
class TControl;
class TQlvDBDataViewInfo;
class TQlvGlassButton;

class TDelegatiDB : public TQlvDBModule
{
public:
    TDelegatiDB(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBMasterTable *NPartTRTable = nullptr;
    TQlvDBDataViewInfo *ViewMic = nullptr, *ViewMare = nullptr;

    // Set by the caller before a view opens: whose delegates (0 the firm's), the document's partner and location,
    // and whether the firm's delegates are narrowed to those assigned to that partner.
    int64_t CodPart = 0, CodPartLnk = 0, CodSediu = 0;
    bool NeedFilterView = false;

    void NPartTRTableNewRecord(TDataSet *DataSet);
    void NPartTRTableValidatePost(TObject *Sender, bool &CanPost);
    void NPartTRTableBeforeNetDelete(TObject *Sender);
    void ViewMicCustomizeSqlText(TObject *Sender);
    void ViewMareCustomizeSqlText(TObject *Sender);
    // The firm's delegates assigned to the document's partner (whole partner or the document's location).
    int64_t DelegatiAsignati();
    // No document names the delegate.
    bool CanDelete(int64_t CodPartTr);
    // The text of the lookup view as it is built now.
    String TextViewMic();
};

extern TDelegatiDB *DelegatiDB;

// Who transports to the location: 1 the firm, 2 the partner, 3 undecided; 0 unknown or not set.
int32_t GetTipDelegat(int64_t CodSediu);
// The delegate is one of the firm's own (an unknown code counts as such).
bool EsteDelegatulMEU(int64_t CodDelegat);
// Asks whose delegate brings the goods: 0 the firm's ("Delegatul Firmei Curente", offered first), 1 the client's;
// -1 without an answer.
int AlegeTipDelegat(TControl *Ancora);

class TFrmDelegati : public TQlvDBEditForm
{
public:
    explicit TFrmDelegati(TComponent *AOwner);
    String ClassName() const override { return "TFrmDelegati"; }

    TPanel *PPers = nullptr, *PAuto = nullptr;
    TQlvDBActiveEdit *edDelegat = nullptr, *edCodTara = nullptr, *edCNP = nullptr, *edDoc = nullptr,
                     *edSerieDoc = nullptr, *edNrDoc = nullptr, *edEliberat = nullptr, *edNrPass = nullptr,
                     *edPermis = nullptr, *edAdresa = nullptr, *edTelefon = nullptr, *edMijlTransp = nullptr,
                     *ENrTransp = nullptr;
    TQlvDBLookup *BLocalit = nullptr;
    TLabel *lbLoc = nullptr, *LArhiva = nullptr;
    TQlvDBActiveCheckBox *chkActiv = nullptr, *chkImplicit = nullptr;
    TQlvDBActiveMemo *mObs = nullptr;
    TQlvGlassButton *BtnPers = nullptr, *BtnAuto = nullptr, *BArhiva = nullptr, *BAsoc = nullptr;

    void SetariControale(bool EsteDelegatPropriu);
    void CheckReadOnlyInfoDelegat();
    void DoGDPR();
    // The count of files attached to the delegate (type 512).
    void ArataArhiva();
    // Another delegate row already stands for the employee (a read failure counts as one).
    bool EstePersoanaDuplicata(int64_t CodPers);
    // The delegate takes the employee's name and identity card.
    void PreiaAngajat(int64_t CodPers);
    // A vehicle chosen for the delegate.
    void PreiaAuto(int64_t CodAuto, const String &NrInreg);
    // The fleet's motorised vehicles and those of the chosen employee.
    TQlvDBDataConnection *DCAuto = nullptr, *DCAutoSofer = nullptr;
    void LeagaAuto();
    // After an employee choice: their only vehicle is taken, several are offered.
    void AutoSofer();
    void BtnAutoClick();
    static char16_t LiteraMare(char16_t Key) { return Key >= u'a' && Key <= u'z' ? char16_t(Key - 32) : Key; }

protected:
    void DoShow() override;
};
