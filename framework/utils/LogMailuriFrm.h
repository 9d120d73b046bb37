#pragma once
// The log of e-mails the suite sent or received through the server: resend, hide, delete or clear the
// attachments of the ticked mails, and save and open one attachment.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSource;
class TLabel;
class TMemo;
class TPanel;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvStringGrid;
class TRadioGroup;

class TFrmLogMailuri : public TQlvDBEditForm
{
public:
    explicit TFrmLogMailuri(TComponent* AOwner);
    ~TFrmLogMailuri() override;

    TQlvDBSQLTable* tLog = nullptr;
    TQlvDBSQLTable* tAttach = nullptr;
    TQlvDBSQLTable* tAttach1 = nullptr;
    int sel = 0;
    bool Proprii = false;
    int64_t CodEmail = 0;

    TPanel *PFilter = nullptr, *PMain = nullptr;
    TRadioGroup *RStatus = nullptr, *ROwner = nullptr, *RDirection = nullptr;
    TQlvGlassButton *BPreluare = nullptr, *BEmail = nullptr, *BDelete = nullptr, *BHide = nullptr,
                    *BClearAttach = nullptr, *BView = nullptr, *BExit = nullptr;
    TQlvDBGrid *gLOg = nullptr, *GAttach = nullptr;
    TQlvStringGrid* GFilter = nullptr;
    TDataSource *DSLog = nullptr, *DSAttach = nullptr;
    TMemo *MMesaj = nullptr, *MErori = nullptr;
    TLabel* LCount = nullptr;

    void GetLog();
    bool ListaVida();
    // Ticks or unticks the current mail; gives every mail the current one's mark
    void ToggleSelected();
    void SelectAllLikeCurrent();
    void DeleteClick();
    void HideClick();
    void ClearAttachClick();
    void ResendClick();
    void ViewClick();

    // The most codes one statement carries
    static constexpr int MaxCodes = 500;

protected:
    void DoShow() override;
    void Resize() override;

private:
    // Confirms with the button's hint, then sends the ticked mails' codes to Block in lists of at most MaxCodes
    // ("%L" stands for the list) and removes their rows from the view
    void ForSelected(TQlvGlassButton* Button, const String& Block);
    void AfterScroll();
};

extern TFrmLogMailuri* FrmLogMailuri;

// Tip: 0 sent, 1 received, 2 both; a code of 1 or more shows only that mail
void DoLogEmail(TObject* Sender, int Tip, int64_t aCodEmail);
