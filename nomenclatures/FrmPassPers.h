#pragma once
// The supervisor's approval: an approver is chosen and types his master password; with automatic notification
// the approved change is written to the modification log.

#include "framework/controls/QlvForms.h"

#include <cstdint>

class TPanel;
class TComboBox;
class TEdit;
class TQlvGlassButton;

class TFrmPassPers : public TQlvTitleForm
{
public:
    explicit TFrmPassPers(TComponent *AOwner);

    // Stores the change to approve, loads the approvers (persons with a master password), preselects the last
    // approver used while he still has one; true when there is at least one approver.
    bool ExistaPrivilegiati(const String &aTabela, const String &aCamp, const String &aValVeche, const String &aValNoua,
                            const String &aActiune, bool aAutoNotificare);

    TPanel *PCorp = nullptr;
    TComboBox *CBPers = nullptr;
    TEdit *EParola = nullptr;
    TQlvGlassButton *BOk = nullptr;
    TQlvGlassButton *BRenunt = nullptr;

    int64_t CodPers = 0; // the approver, after OK
    String Tabela, Camp, ValVeche, ValNoua, Actiune;
    bool AutoNotificare = false;

    void BOkClick(TObject *Sender);

private:
    std::vector<int64_t> FCoduri;
};

extern TFrmPassPers *FrmPassPers;
// The approver chosen last in this session.
extern int64_t FrmPassPers_UltimulAprobator;
