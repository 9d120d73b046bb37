#pragma once
// The attribute values of article objects: every object of an article is one choice of values for its
// attributes, and no two objects of one article carry the same set.

#include "framework/controls/QlvDBEditForm.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>
#include <vector>

// One attribute value of an object, kept as the text "CodArtAtr;CodValAtr", the lists sorted.
using TDescriereObiect = std::vector<String>;

String IntrareDescriere(int64_t CodArtAtr, int64_t CodValAtr);
// Both sorted lists hold the same entries.
bool DescriereIdentica(const TDescriereObiect &A, const TDescriereObiect &B);
// No list of Existente equals Descriere.
bool DescriereUnica(const TDescriereObiect &Descriere, const std::vector<TDescriereObiect> &Existente);

// An active attribute with its ticked values, in the order the values are shown.
struct TAtributBifat
{
    int64_t CodArtAtr = 0;
    int IndexLocal = 0;
    std::vector<int64_t> Valori;
};

// Every combination of the ticked values, the first attribute varying slowest, less those an existing object
// already has.
std::vector<TDescriereObiect> CombinaAtribute(const std::vector<TAtributBifat> &ListaAtr,
                                              const std::vector<TDescriereObiect> &ListaValidari);

// ---- the dialog of an object's attribute values, or of new objects from ticked values -------------------------

class TDataSet;
class TDataSource;
class TMemTable;
class TQlvDBDataConnection;
class TQlvDBColumnTitleCtrlProps;
class TQlvDBGrid;
class TQlvGlassButton;

class TEDefObjAtr : public TQlvDBEditForm
{
public:
    explicit TEDefObjAtr(TComponent *AOwner);
    ~TEDefObjAtr() override;
    String ClassName() const override { return "TEDefObjAtr"; }

    // The object being edited (0 in combination mode) and the article whose values may be forbidden.
    int64_t CodObiect = 0;
    int64_t CodArticol = 0;
    bool Adaugari = false;
    // Set while the dialog itself moves the "all" check box, so its handler does nothing.
    bool flgSkipChecked = false;

    // The attributes (CodArtAtr, CodAtribut, CodValAtr, Activ, Oblig, IndexLocal, ValoriAtribut, Obs) and, in
    // combination mode, their possible values (CodArtAtr, CodValAtr, Selectat, Valoare).
    std::unique_ptr<TMemTable> ManAtribute, ManValoriAtribute;
    std::vector<TDescriereObiect> ListaValidari;
    std::vector<TAtributBifat> ListaAtr;
    std::vector<TDescriereObiect> Combinatii;

    TQlvDBGrid *grdAtrib = nullptr, *grdValAtrib = nullptr;
    TDataSource *DsAtrObj = nullptr, *DsValAtr = nullptr;
    TQlvGlassButton *bOK = nullptr, *bRenunt = nullptr;
    // The values of the current attribute, from the attributes module.
    TQlvDBDataConnection *DCValori = nullptr;

    // Builds the work tables from the article's attributes, objects and their values (the articles module's
    // tables unless given).
    void CreateManevra(bool Combinatii, TDataSet *NArtAtr = nullptr, TDataSet *NArtObj = nullptr,
                       TDataSet *NAtrObj = nullptr);
    // The value of the current attribute: false with the message when it is forbidden for the article.
    bool AlegeValoare(int64_t CodValAtr);
    // Ticks or unticks the current value: false with the message when it is forbidden for the article.
    bool ComutaSelectat();
    // Every value of the current attribute; switching on leaves forbidden values as they were.
    void BifeazaToate(bool Bifat);
    // The checks of OK in one-object mode and in combination mode (which then fills Combinatii).
    bool DateValide();
    bool DataValidePentruCombinari();
    void AtrAfterScroll();
    void DsAtrObjRecordChanged();
    // The "all" check box in the title of the values' ticks.
    TQlvDBColumnTitleCtrlProps &TitluToate() const;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;

private:
    void PreiaListaValidari(TDataSet *NArtObj, TDataSet *NAtrObj);
    void CautaValoare();
    bool Interzisa(int64_t CodValAtr) const;
};

extern TEDefObjAtr *EDefObjAtr;
