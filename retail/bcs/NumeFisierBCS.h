#pragma once
// The small dialog that asks for the name of an exchange file to import, with a list of the folder's files.

#include "framework/controls/QlvForms.h"

class TLabel;
class TEdit;
class TQlvGlassButton;

class TEFileNameBCS : public TQlvTitleForm
{
public:
    explicit TEFileNameBCS(TComponent *AOwner);
    String ClassName() const override { return "TEFileNameBCS"; }

    TLabel *Label1 = nullptr;
    TEdit *EFileName = nullptr;
    TQlvGlassButton *BSearch = nullptr, *BOk = nullptr, *BClose = nullptr;
    // the folder the search lists and the extension it lists (with its dot)
    String DirLucru;
    String Ext;

    void BOkClick(TObject *Sender);
    void BSearchClick(TObject *Sender);

protected:
    void DoShow() override;
};
