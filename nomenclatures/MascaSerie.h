#pragma once
// Serial-number masks: the text format, its element tables, the parser and composer of a mask, the running
// numbers of serials and the mask editor's entry.
//
// mask    = element { "+" element }
// element = symbol "(" width "," fill ")" [ "[" bracket "]" ]

#include "framework/controls/QlvForms.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDataSource;
class TMemTable;
class TMemo;
class TQlvDBGrid;
class TQlvGlassButton;
class TQlvListDlg;

// One slot of an element table: symbol, name, default fill.
struct TMasca
{
    const char *Simbol;
    const char *Nume;
    const char *Fill;
};

// Kinds 0 and 2: serials of received articles; kind 1: names of result views of list jobs. Slots with
// symbol "?" are never offered.
constexpr int NrTipuriMasca = 3;
constexpr int NrSloturiMasca = 18;
extern const TMasca Masti[NrTipuriMasca][NrSloturiMasca];

// The longest mask the editor saves and the longest serial a composer gives.
constexpr int LungimeMaximaMasca = 300;

// The mask editor: the mask text over the grid of its elements (Ind, DenElement, Valori, Element, Lungime,
// Fill). Composers use it without showing it: set Masca, FillDS, walk GetDS.
class TFrmMascaSerie : public TQlvTitleForm
{
public:
    explicit TFrmMascaSerie(TComponent *AOwner = nullptr);
    ~TFrmMascaSerie() override;
    String ClassName() const override { return "TFrmMascaSerie"; }

    String Masca;
    int Tip = 0;

    TMemo *mMasca = nullptr;
    TQlvDBGrid *gMasca = nullptr;
    TDataSource *DSMasca = nullptr;
    TQlvGlassButton *bOK = nullptr, *bRenunt = nullptr, *bAdd = nullptr, *bDelD = nullptr;

    TMemTable *GetDS();
    // Parses Masca into the elements table, rows numbered 1, 2, ... in text order.
    void FillDS();
    // Rebuilds Masca from the rows in Ind order and shows it.
    void CompuneMasca();
    // The checks of closing with OK: empty when the mask may be saved, else the first refusal. Rows without
    // a symbol are dropped on the way (the composed text keeps their "(?)"). A bad copy index of "SER" only
    // warns unless RefuzaIndexEronat.
    String VerificaOK(bool RefuzaIndexEronat = false);

    // A slot's symbol chosen for the current row: symbol, name and fill come from the slot.
    void AlegeElement(int Slot);
    // The pick list of the kind's elements for the current row; the slot chosen, -1 for none.
    int ListaElemente();
    // "+": a new row after the last when the current one has a symbol, then its element chosen.
    void AdaugaElement();
    void StergeElement();
    // Column rights of the current row: "Element" only for K, "Valori" only for P, K and SER.
    void DSMascaRecordChanged();
    bool CloseQuery() override;

protected:
    void DoShow() override;

private:
    void BagaSS(const String &Piece);
    std::unique_ptr<TMemTable> fDS;
    std::unique_ptr<TQlvListDlg> fLista;
    int ind = 0;
    bool fCompun = false;
};

// The editor through which composers reach the elements table.
extern TFrmMascaSerie *FrmMascaSerie;

// Opens the mask editor on aMasca (kind aTip: 0 article serials, 1 view names, 2 material serials) and
// returns the edited mask on OK, aMasca unchanged otherwise.
String GetMascaSerie(const String &aMasca, int aTip);

// The number stored by the last INC or UNIK element; the document line engine sets it back to 0.
extern int64_t LastMascaNextSerie;

// The running number of a serial after Root among the "Serie" values of NirSer: highest + 1; 0 when one of
// them has no number; with none, after the last stored serial beginning with Root.
int64_t GetMascaNextSerie(TDataSet *NirSer, const String &Root, int len, const String &car);
// The number a serial gives after Root: its next len characters without leading car; 0 when none.
int64_t MascaNumarSerie(const String &Serie, const String &Root, int len, const String &car);
// The next unique number of the firm from its sequence of unique serials; throws when the sequence gives no
// value or when its value no longer fits in len digits (the number would repeat).
int64_t GetMascaNextSerieUnica(int len, const String &car);

// The mask of the article of an article object; empty when the object is not found.
String GetMascaByObj(int64_t CodObiect);
// The code of a stored serial of an article object; 0 when none.
int64_t CodSerieOfObject(int64_t CodObiect, const String &Serie);
