#pragma once
// Privileged access: an approver picks his name from the persons that have an approver password and types it;
// on OK his code is left in CodPers and the approved change waits to be written to the change audit when the
// audited table saves its record. Also the setting of a person's approver password.

#include "framework/controls/QlvForms.h"

#include <cstdint>

class TDataSet;
class TEdit;
class TLabel;
class TPanel;
class TQlvDBDataConnection;
class TQlvDBLookup;
class TQlvGlassButton;

class TFrmPassPers : public TQlvTitleForm
{
public:
    explicit TFrmPassPers(TComponent *AOwner);
    ~TFrmPassPers() override;
    String ClassName() const override { return "TFrmPassPers"; }

    // Stores the change to approve and tells whether anyone can approve it; preselects the last approver while
    // he is still one. Does not show the dialog.
    bool ExistaPrivilegiati(const String &aTabla, const String &aCamp, const String &aOldV, const String &aNewV,
                            const String &aActiune, bool aAutoNotify);
    // Buffers the audit row of the approved change; "?" uses the stored action text.
    void NotifyModify(const String &aActiune);

    TPanel *PCorp = nullptr;
    TLabel *LPers = nullptr, *LParola = nullptr;
    TQlvDBLookup *bPers = nullptr;
    TQlvDBDataConnection *dcPers = nullptr;
    TEdit *oEdPassw1 = nullptr;
    TQlvGlassButton *BOk = nullptr, *BCancel = nullptr;

    String Tabla, Camp, OldV, NewV, Actiune;
    bool AutoNotify = false;
    int64_t CodPers = 0; // the approver, after OK
    String Pass;         // the digest of the approver chosen
    String Extra;        // his code, as text

    // The lookup came back with the row of its view at the cursor.
    void bPersChange();
    void BOkClick(TObject *Sender);

protected:
    void DoShow() override;
    void KeyPress(char16_t &Key) override;

private:
    void DeschideLista();
    TDataSet *FView = nullptr;
};

extern TFrmPassPers *FrmPassPers;
// The approver who confirmed last in this run of the program.
extern int64_t LastMaster;

// The approver password of the person at the cursor of the personnel table (master users only); the table then
// re-reads the person.
void SeteazaParolaPrivilegii(TDataSet *PersTable, const String &CaptionUser);
