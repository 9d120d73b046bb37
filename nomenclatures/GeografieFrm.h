#pragma once
// The geography cards: zones, counties, countries and localities. The locality card also fetches the
// locality's coordinates from the map service.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TQlvDBActiveCheckBox;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBActiveMemo;
class TQlvDBLookup;
class TQlvGlassButton;
class TDBJudet;
class TDBLimba;
class TDBMonede;
class TDBTari;
class TDBZone;
class TPageControl;
class TTabSheet;
class TQlvDBDataSource;
class TQlvDBGrid;
class TSelectArtObj;
template <class M> class TCardLookup;

class TFrmLimba : public TQlvDBEditForm
{
public:
    explicit TFrmLimba(TComponent *AOwner);
    ~TFrmLimba() override;
    String ClassName() const override { return "TFrmLimba"; }
    TQlvDBActiveEdit *edDen = nullptr;
    TPageControl *Pagini = nullptr;
    TTabSheet *TabArticole = nullptr, *TabAtribute = nullptr;
    TQlvDBGrid *GArticole = nullptr, *GAtribute = nullptr;
    TQlvDBDataSource *DSArticole = nullptr, *DSAtribute = nullptr;
    TQlvGlassButton *BAdd = nullptr, *BDel = nullptr;
    std::unique_ptr<TSelectArtObj> SelArt;

    // the current translation's description and warning
    TQlvDBActiveMemo *amDescriere = nullptr, *amAvertizare = nullptr;
    // the rows' language shown by its name
    TCardLookup<TDBLimba> *DCLimbaRand = nullptr;

    // A translation row for the article object; false (with the message) when the language has one already.
    bool AdaugaArticol(int64_t CodObiect, const String &DenObiect);
    void StergeArticol();

protected:
    void DoShow() override;
    // the grids' columns take the grids' width
    void Resize() override;
};

class TfrmZone : public TQlvDBEditForm
{
public:
    explicit TfrmZone(TComponent *AOwner);
    String ClassName() const override { return "TfrmZone"; }
    TQlvDBActiveEdit *edDen = nullptr, *edSimbol = nullptr, *edObs = nullptr;
};

class TFrmJudete : public TQlvDBEditForm
{
public:
    explicit TFrmJudete(TComponent *AOwner);
    String ClassName() const override { return "TFrmJudete"; }
    TQlvDBActiveEdit *edDen = nullptr, *edSimbol = nullptr, *edJS = nullptr, *edObs = nullptr;
    TQlvDBLookup *dblkTara = nullptr;
    TCardLookup<TDBTari> *DCTara = nullptr;
};

class TFrmTari : public TQlvDBEditForm
{
public:
    explicit TFrmTari(TComponent *AOwner);
    String ClassName() const override { return "TFrmTari"; }
    TQlvDBActiveEdit *edDen = nullptr, *edSimbol = nullptr, *edObs = nullptr;
    TQlvDBActiveCheckBox *chkComunitar = nullptr;
    TQlvDBLookup *dblkMoneda = nullptr, *dblkLimba = nullptr;
    TCardLookup<TDBMonede> *DCMoneda = nullptr;
    TCardLookup<TDBLimba> *DCLimba = nullptr;
};

class TFrmLocalit : public TQlvDBEditForm
{
public:
    explicit TFrmLocalit(TComponent *AOwner);
    String ClassName() const override { return "TFrmLocalit"; }
    TQlvDBActiveEdit *edDen = nullptr, *edSuperior = nullptr, *edSiruta = nullptr, *edLat = nullptr,
                     *edLong = nullptr, *edCodPostal = nullptr, *edObs = nullptr;
    TQlvDBActiveCombo *cbTip = nullptr;
    TQlvDBLookup *dblkJudet = nullptr, *dblkTara = nullptr, *dblkZona = nullptr;
    TQlvGlassButton *BCoordonate = nullptr;
    TCardLookup<TDBJudet> *DCJudet = nullptr;
    TCardLookup<TDBTari> *DCTara = nullptr;
    TCardLookup<TDBZone> *DCZona = nullptr;

    // Fills latitude and longitude of the locality being edited from the map service.
    void AduCoordonate();
};
