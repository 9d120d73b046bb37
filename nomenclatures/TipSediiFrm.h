#pragma once
// The partner location type card: its name, whether sales are unrestricted or limited to the chosen article
// classes and articles, and whether articles may be ordered only under a contract.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TDataSource;
class TPageControl;
class TTabSheet;
class TQlvDBActiveEdit;
class TQlvDBActiveCheckBox;
class TQlvDBGrid;
class TQlvGlassButton;
class TSelectClaseArt;
class TSelectArtObj;

class TETipSediiFrm : public TQlvDBEditForm
{
public:
    explicit TETipSediiFrm(TComponent *AOwner);
    ~TETipSediiFrm() override;
    String ClassName() const override { return "TETipSediiFrm"; }

    TQlvDBActiveEdit *oEdDen = nullptr;
    TPageControl *PCRestrictii = nullptr;
    TTabSheet *TSClase = nullptr, *TSArticole = nullptr;
    TQlvDBGrid *grdClaseA = nullptr, *GObiecte = nullptr;
    TDataSource *DSClase = nullptr, *DSObiecte = nullptr;
    TQlvGlassButton *btCArtAdd = nullptr, *btCArtDel = nullptr, *bAdd = nullptr, *bDel = nullptr;
    TQlvDBActiveCheckBox *chkIClasa = nullptr, *chkContrOnly = nullptr;
    std::unique_ptr<TSelectClaseArt> SelClasaArt;
    std::unique_ptr<TSelectArtObj> SelArtObj;

    // The class list and its buttons may be edited only while sales are restricted.
    void ActiveazaClase(bool Activ);
    // Either box about to become checked empties both lists.
    void SchimbaBifa(bool Bifat);
    // A class chosen from "&+" (appended) or from the grid's edit button (replacing the line's class).
    void ClasaAleasa(TDataSet *Clasa, bool DinPlus);
    void AlegeClasa(bool DinPlus);
    void AlegeArticole();
    void StergeClasa();
    void StergeArticol();

protected:
    void DoShow() override;
};
