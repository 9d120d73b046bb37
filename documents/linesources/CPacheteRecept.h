#pragma once
// "Colete interne" / "Colete de livrat": the received stock positions of the document being edited, or the delivery
// positions of a saved output, packed into parcels; every change goes to the server at once and is followed by a
// full reload.

#include "framework/controls/QlvDBEditForm.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>

class TButton;
class TCarnetDoc;
class TComboBox;
class TDBPart;
class TPanel;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBLookup;
class TDataSource;
class TMemTable;
class TPrelCantObj;
class TQlvDBSQLTable;

class TEPacheteRecept : public TQlvDBEditForm
{
public:
    TEPacheteRecept(TDateTime aDataDoc, int64_t aSubunitatea);
    ~TEPacheteRecept() override;
    String ClassName() const override { return "TEPacheteRecept"; }

    bool ColetDeLivrat = false;
    int64_t CodIes = 0;

    TDateTime FDataDoc = 0;
    int64_t FSubunitatea = 0;
    // sources, parcels holding the current source, open parcels that may be completed
    std::unique_ptr<TQlvDBSQLTable> TSursa, TColete, TColeteL;
    std::unique_ptr<TMemTable> DS;
    TCarnetDoc *CarnetLivrariC = nullptr;
    std::unique_ptr<TPrelCantObj> PrelObj, PrelUMS;
    bool SkipRelatieUM = false;
    TDataSource *DSPrel = nullptr, *DSColete = nullptr, *DSColeteL = nullptr, *DSMan = nullptr;

    // ---- controls
    TPanel *PTipLivrare = nullptr;
    TComboBox *cbTipLivrare = nullptr;
    TQlvDBGrid *gInt = nullptr, *gLivr = nullptr, *gTotal = nullptr, *gPrevizionat = nullptr, *gColeteL = nullptr,
               *gColete = nullptr;
    TButton *bAdd = nullptr, *btnPachete = nullptr, *bDelLinieColet = nullptr, *BCancel = nullptr;
    TQlvDBLookup *bCarnetDoc = nullptr, *BPart = nullptr, *BSediu = nullptr;
    TQlvDBDataConnection *DCCarnetLivrC = nullptr, *DCPart = nullptr, *DCLocatii = nullptr;
    TQlvDBGrid *GridSursa() const { return ColetDeLivrat ? gLivr : gInt; }
    // delivery mode: the taken quantities and the three parcel buttons follow the firm's setting
    void SetVisualOnConst(bool isEnabled);
    void cbTipLivrareChange();
    // the chosen partner's locations; a location of another partner is cleared
    void DoAfterPartSelectat();
    // the title buttons of REST, PRELUAT, RESTUM1, PRELUATUM1: take all or clear all
    void TitluColoana(const String &Camp);
    // a double click on a source row takes or releases the focused column's quantity
    void SursaDblClick(TQlvDBGrid *G);
    // a double click on a parcel opens its document
    void DeschideColet(TDataSet *Colete);
    int32_t TipDocColet() const;

    // the source key column of the mode
    String Cheie() const { return ColetDeLivrat ? "CODLIVR1" : "CODNIRSTOC"; }
    void Reincarca();
    // delivery mode: the output's partner and location become the header's
    void SetPartener();
    void UpdateMasaVolPrel();
    void DSPrelRecordChanged();
    // PRELUAT / PRELUATUM1 edited on the current source row
    void DSPrelDataChange(const String &Camp);
    void CalcPreluatUM1();
    void CalcPreluatUM();
    bool TestExistentaDate();
    void bAddClick();
    void btnPacheteClick();
    void bDelLinieColetClick();

protected:
    void DoShow() override;
    void Resize() override;

private:
    String SqlSursa() const;
    String SqlColete() const;
    String SqlColeteL() const;
    void GenereazaPachetNou();
    void Converteste(bool SpreUM1);
    void CreeazaControale();
    void AfisareControale();
};
