#pragma once
// A long text (an outside service's answer, or the notes of this version) in a read-only rich-text box under
// a strip with the edition, the version and a link.

#include "framework/controls/QlvDBEditForm.h"

class TQlvTitleMovePanel;
class TImage;
class TLabel;
class TPanel;
class TSpeedButton;
class TButton;
class TRichEdit;

class TQlvViewFrm : public TQlvDBEditForm
{
public:
    explicit TQlvViewFrm(TComponent* AOwner);
    ~TQlvViewFrm() override;

    TQlvTitleMovePanel* PTitle = nullptr;
    TImage* Image1 = nullptr;
    TLabel* LVer = nullptr;
    TSpeedButton* BFindText = nullptr;
    TSpeedButton* BFindTextNext = nullptr;
    TButton* BClose = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* LabelURL = nullptr;
    TLabel* LUrl = nullptr;
    TRichEdit* InfoText = nullptr;

    String Mesaj;
    String Versiune;
    String URL;
    String URLLabel;

    void QlvDBEditFormShow(TObject* Sender);
    void BFindTextClick(TObject* Sender);
    void BFindTextNextClick(TObject* Sender);
    void LUrlClick(TObject* Sender);
};

extern TQlvViewFrm* QlvViewFrm;

// The edition's name for a program kind
String EditionName(int ModuleKind);
void ShowErrInfo(const String& aMesaj, const String& aLabel, const String& aURL);
void ShowVerInfo(const String& V, const String& aURL);
