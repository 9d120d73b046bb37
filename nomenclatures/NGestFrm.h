#pragma once
// The management unit card: identity, address, kind and production settings, classification and accounting
// defaults, storage locations, the monthly class-9 descriptions, default list versions and default number books.

#include "framework/controls/QlvDBEditForm.h"

#include <array>
#include <cstdint>
#include <memory>

class TDateTimePicker;
class TField;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TPanouLunar;
class TClaseGestDB;
class TDBIOArt;
class TDBLocalit;
class TDBPers;
class TNCategPretDB;
class TPostRetailDB;
class TProiectSecDB;
class TDBNCont;
class TValidareCont;
class TPopupMenu;
class TMenuItem;
template <class M> class TCardLookup;

class TFrmGest : public TQlvDBEditForm
{
public:
    explicit TFrmGest(TComponent *AOwner);
    ~TFrmGest() override;
    String ClassName() const override { return "TFrmGest"; }

    // One default list version: its column position, its list id and its caption.
    struct TVersiune
    {
        int Pozitie;
        int Lista;
        const char *Titlu;
        TQlvGlassButton *Buton = nullptr, *Minus = nullptr;
    };

    TQlvDBActiveEdit *edDen = nullptr, *edSimbol = nullptr, *edAnalitic = nullptr, *edAntrepozit = nullptr,
                     *edObs = nullptr, *edTelefon = nullptr, *edAdresa = nullptr, *edNrSchimburi = nullptr,
                     *edOreSchimb = nullptr, *edCoefMat = nullptr, *edCoefMan = nullptr, *edZileTermen = nullptr,
                     *edZileLucr = nullptr, *edCapProd = nullptr, *edLocuri = nullptr, *edHectare = nullptr;
    TQlvDBActiveCheckBox *chkInactiv = nullptr, *chkGMaster = nullptr;
    TQlvDBActiveRadioGroup *rgTip = nullptr;
    TQlvDBLookup *dblkGestionar = nullptr, *dblkLocalit = nullptr, *dblkPostRetail = nullptr, *dblkClasa = nullptr,
                 *dblkIoArt = nullptr, *dblkCatPret = nullptr, *dblkGestTr = nullptr;
    std::array<TQlvDBLookup *, 4> Carnete{};
    TDateTimePicker *dtpOraStart = nullptr;
    TPanel *PProductie = nullptr, *PCamera = nullptr, *PParcela = nullptr;
    TLabel *LSubunit = nullptr, *LCapProd = nullptr, *LArhiva = nullptr;
    TPageControl *Pagini = nullptr;
    TTabSheet *TabGeneral = nullptr, *TabClasa9 = nullptr, *TabVersiuni = nullptr, *TabCarnete = nullptr;
    TQlvDBGrid *GLocatii = nullptr;
    TQlvGlassButton *BAdresa = nullptr, *BLocAdd = nullptr, *BLocDel = nullptr, *BMeniu = nullptr,
                    *BCoeficienti = nullptr, *BInfoSup = nullptr, *BArhiva = nullptr;
    TPopupMenu *PMGest = nullptr;
    TMenuItem *MISalvareSablon = nullptr, *MIImportSablon = nullptr, *MIImportClasa9 = nullptr, *MITabele = nullptr,
              *MIMesajeInstant = nullptr, *MIMesajeOffLine = nullptr;
    TQlvDBDataSource *DSAgenda = nullptr, *DSLocatii = nullptr, *DSUrmarire = nullptr;
    std::unique_ptr<TPanouLunar> Lunar;
    std::array<TVersiune, 9> Versiuni{{{10, 102, "Facturi"},
                                       {11, 84, "Transferuri"},
                                       {12, 85, "Subunitati"},
                                       {13, 100, "Facturi"},
                                       {14, 169, "Transferuri"},
                                       {15, 170, "Subunitati"},
                                       {23, 284, "Bonuri"},
                                       {28, 101, "Facturi"},
                                       {29, 199, "Chitanta"}}};
    TCardLookup<TDBPers> *DCGestionar = nullptr;
    TCardLookup<TDBLocalit> *DCLocalit = nullptr;
    TCardLookup<TPostRetailDB> *DCPostRetail = nullptr;
    TCardLookup<TClaseGestDB> *DCClasa = nullptr;
    TCardLookup<TDBIOArt> *DCIoArt = nullptr;
    TCardLookup<TNCategPretDB> *DCCatPret = nullptr;
    TCardLookup<TProiectSecDB> *DCGestTr = nullptr;
    std::array<TCardLookup<TProiectSecDB> *, 4> DCCarnete{};
    // The class-9 accounts of the monthly description, over the chart of accounts.
    std::array<TQlvDBLookup *, 7> Conturi{};
    TCardLookup<TDBNCont> *DCConturi = nullptr;
    std::unique_ptr<TValidareCont> ValidareCont;

    bool Editare() const;
    // The panels of the unit's kind: production for 2, rooms for 6, hectares for 5.
    void ArataPanouri();
    void AlegeVersiune(TVersiune &V);
    void StergeVersiune(TVersiune &V);
    void ArataVersiuni();
    // A location for the unit; false (with the message) when it is listed already.
    bool AdaugaLocatie(int64_t CodLocatie, const String &Denumire);
    void StergeLocatie();
    // The unit's coefficients written into its recipes, committed; "Gata!" afterwards in every case.
    void ActualizeazaCoeficienti();
    void ImportSablon();
    // The unit's extension record in the extension editor; the error when the firm defined no structure for it.
    void InformatiiSuplimentare();
    // The count of files attached to the unit (type 506).
    void ArataArhiva();

protected:
    void DoShow() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;

private:
    void CampSchimbat(TField *Camp);
    void ArataSubunit();
    void CitesteOra();
    void EditeazaAdresa();
    int FIntern = 0;
};
