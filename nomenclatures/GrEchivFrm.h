#pragma once
// The equivalence group card: the group's code, name and index, and its members with their parities and the
// generic member, chosen from the article objects.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvGlassButton;

class TFrmGrEchiv : public TQlvDBEditForm
{
public:
    explicit TFrmGrEchiv(TComponent *AOwner);
    ~TFrmGrEchiv() override;
    String ClassName() const override { return "TFrmGrEchiv"; }

    TQlvDBActiveEdit *edCod = nullptr, *edDenumire = nullptr, *edInd = nullptr;
    TQlvDBGrid *LGridEchiv = nullptr;
    TDataSource *DSEchiv = nullptr;
    TQlvGlassButton *bAdd = nullptr, *bDel = nullptr;
    TQlvDBDefNavigatorToolbar *Nav = nullptr;
    TQlvDBDataConnection *DSArt = nullptr;

    // A row chosen in the article search (the search stays open): false when the object is a member already.
    bool OnSelectArt(TDataSet *Rand);
    void Adauga();
    void Sterge();

protected:
    void DoShow() override;
    void Resize() override;

private:
    void LegaCautare();
};
