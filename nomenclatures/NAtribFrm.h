#pragma once
// The attribute card: its name, prefix and list column, its possible values, and for the current value the
// articles whose price it raises, the articles it is forbidden for and its translations.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TPageControl;
class TTabSheet;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvGlassButton;

class TFrmAtrib : public TQlvDBEditForm
{
public:
    explicit TFrmAtrib(TComponent *AOwner);
    ~TFrmAtrib() override;
    String ClassName() const override { return "TFrmAtrib"; }

    TQlvDBActiveEdit *edDenumire = nullptr, *edPrefix = nullptr, *edColSuplim = nullptr;
    TQlvGlassButton *bPrefixeaza = nullptr, *bStergePrefix = nullptr, *bAddVal = nullptr, *bDelVal = nullptr,
                    *bFindVal = nullptr, *bFindValNext = nullptr,
                    *bAddMaj = nullptr, *bDelMaj = nullptr, *bAddInterz = nullptr, *bDelInterz = nullptr,
                    *bImportInterz = nullptr, *bAddTrad = nullptr, *bDelTrad = nullptr, *bSalvareSablon = nullptr,
                    *bImportSablon = nullptr;
    TQlvDBGrid *gValori = nullptr, *gMajorari = nullptr, *gInterzise = nullptr, *gTraduceri = nullptr;
    TDataSource *DSNAtrib1 = nullptr, *DSNAtrib2 = nullptr, *DsExceptii = nullptr, *DsTrad = nullptr;
    TPageControl *PCDetalii = nullptr;
    TQlvDBDefNavigatorToolbar *Nav = nullptr;
    // The article search was opened by "+": the choice appends a row instead of changing the current one.
    bool FromPlus = false, FromPlusTrad = false;
    TQlvDBDataConnection *DSNart = nullptr, *DsImportInterzise = nullptr, *DsLimbi = nullptr;

    // Values typed one after another; an empty one ends (without the right "VALATRIBNOU" nothing happens).
    void AdaugaValori();
    // The current value, unless an article object uses it.
    bool StergeValoare();
    // Every value gets the prefix in front; or loses one copy of it.
    void Prefixeaza();
    void StergePrefix();
    // An article chosen for a price rule or a prohibition of the current value: refused when already there.
    bool GeneralChooseArt(TDataSet *Tabel, int64_t CodArticol, const String &DenArticol, const String &CodExternArt);
    // The articles forbidden for another value added to the current one, those already there left out.
    int ImportaInterzise(int64_t CodValAtr);
    // A language for the current value's translation: refused when the value has it already.
    bool AlegeLimba(int64_t CodLimba, const String &DenLimba);
    // Saving a template while the attribute is not edited; importing one only into a new attribute being edited.
    void ActualizeazaSabloane();

protected:
    void DoShow() override;

private:
    bool AreDreptValori() const;
    // The article search for a price rule or a prohibition, narrowed to the articles carrying the attribute.
    void CautaArticol(TDataSet *Tabel, bool DinPlus, TComponent *La);
    void CautaImport();
    void CautaLimba(bool DinPlus);
};
