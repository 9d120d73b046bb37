#pragma once
// Storage forms of an article object: the units it is stored and handled in (boxes, cartons, pallets) with their
// codes, mass, dimensions, resting faces, default flag and the documents each is proposed on. Works on the
// articles module's cached storage-form rows, saved with the article.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvGlassButton;
class TFrmArticol;
class TPopupMenu;

// Document types a storage form can be proposed on, in the order of the choice list.
inline constexpr int TipuriDocLivrare[] = {1, 12, 16, 18, 19, 50};
// The names of those types joined by ";" that a bit set ticks; and back.
String TipDocDinBiti(int64_t Biti);
int64_t BitiDinTipDoc(const String &Selectate);
// The unit that stands for the article's principal unit; 0 when none.
int64_t GetCodUM1(int64_t CodUM);

class TELivrare : public TQlvDBEditForm
{
public:
    explicit TELivrare(TComponent *AOwner);
    ~TELivrare() override;
    String ClassName() const override { return "TELivrare"; }

    TQlvDBGrid *grdLivr = nullptr;
    TDataSource *DSLivr = nullptr;
    TQlvGlassButton *bAdd = nullptr, *bDel = nullptr, *bOK = nullptr;
    TPopupMenu *PopCodBare = nullptr;
    TQlvDBDataConnection *DCUMSec = nullptr;
    TFrmArticol *ArticolFrm = nullptr;
    bool MultiSelect = false;
    int64_t CurrentUMSec = 0, CurrentAmb = -1;

    // A unit chosen in the unit search; false when refused.
    bool OnSelectUMSec(TDataSet *Unitate);
    // The cell button of the column named (upper case).
    void EditButon(const String &Coloana);
    void SetImplicit();
    void SetImplicitTipDoc();
    void Sterge();
    // The main unit's row has the article object's mass (true without such a row or outside edit).
    bool TestCoerentaNart();
    void SetVisualContext();

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void Resize() override;

private:
    void SelecteazaUMSec(bool DinPlus, TComponent *La);
    int64_t UMPrincipala() const;
};

extern TELivrare *ELivrare;
