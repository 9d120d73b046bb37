#pragma once
// The common chart of accounts of coupled firms: each firm added from its balance file, its accounts equated to
// accounts of the common chart, the chart generated from the firms' accounts and edited by hand, everything kept in
// cached updates of the session's working tables until saved.

#include "framework/controls/QlvForms.h"

#include <vector>

class TDataSource;
class TMemTable;
class TPanel;
class TLabel;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvTabCtrl32;
class TQlvTabSheet;
class TDataSet;
class TField;
class TCanvas;
class TBitmap;
class TColumn;
struct TRect;

class TFirmaCuplata
{
public:
    TFirmaCuplata(const String &aIDFirma, int64_t aCodFirma);
    ~TFirmaCuplata();
    // The firm's view: a clone of the coupling window's accounts filtered on the firm.
    void CreeazaVedere();

    String FIDFirma;
    int64_t FCodFirma = 0;
    TMemTable *FNCont = nullptr;
    TQlvTabSheet *FTab = nullptr;
};

class TEPlanContComun : public TQlvTitleForm
{
public:
    explicit TEPlanContComun(TComponent *AOwner);
    ~TEPlanContComun() override;
    String ClassName() const override { return "TEPlanContComun"; }

    void ConnectToServer();
    void GetDataFromServer();
    void SaveDataOnServer();
    // False with the warning shown when the file is refused.
    bool CheckAndAddFirma(const String &aCaleImport);
    TFirmaCuplata *AddFirma(const String &aIDFirma, int64_t aCodFirma);
    int64_t GetCodFirmaCuplata(const String &IDFirma);
    TFirmaCuplata *GetFirma(int64_t Cod, int &Index);
    void ConnectToData(TFirmaCuplata *oFirma);
    void StergeFirmaCurenta();
    void AddToPlanComun(TMemTable *aNContFirma);
    void MaresteAnaliticeParinte(int64_t CodParinte);
    void VerificaLegaturiInvalide(int64_t CodContComun);
    void RupeLegaturiCont(int64_t CodCont);
    void InitChangeCount();
    // The common chart has an account with this symbol.
    bool ExistaSimbolComun(const String &Simbol);

    void bAddArtClick(TObject *Sender);
    void BDelArtClick(TObject *Sender);
    void BsaveClick(TObject *Sender);
    void PCChange(TObject *Sender);
    void PCChanging(TObject *Sender, bool &AllowChange);
    void BGenerareplanClick(TObject *Sender);
    void bAddContClick(TObject *Sender);
    void btAnaliticClick(TObject *Sender);
    void BDelContcomunClick(TObject *Sender);
    void GridFirmaEditButtonClick(TObject *Sender);
    void GridNContComunEditButtonClick(TObject *Sender);
    void DsFirmaRecordChanged(TObject *Sender, TField *Field);
    void DsComunRecordChanged(TObject *Sender, TField *Field);
    void GridFirmaDrawACell(TObject *Sender, TCanvas *Canvas, const TRect &Rect, int DataCol, TColumn *Column,
                            uint32_t State, bool &Painted);
    void GridFirmaDrawTreeIcon(TObject *Sender, TCanvas *Canvas, TBitmap *Bitmap, TColumn *DrawColumn, int ACol,
                               int ARow, bool IsLeaf, int Level, bool &Painted);
    void GridFirmaCheckNodeType(TObject *Sender, TColumn *DrawColumn, int ACol, int ARow, bool &IsLeaf, int &Level);
    // The coupling check: true when every firm's leaf is validly equated (the first fault shown otherwise).
    bool DateValide();
    void QlvNiceButton1Click(TObject *Sender);

    std::vector<TFirmaCuplata *> ListaFirme;
    String CaleImport;
    int FChangeCount = 0;
    int64_t CodFirmaCuplata = 0, CodNContFirme = 0, CodNContComun = 0;
    TQlvDBSQLTable *FirmeCuplate = nullptr, *NContFirmeCupl = nullptr, *NContComun = nullptr;
    TDataSource *DsFirma = nullptr, *DsComun = nullptr;

    TQlvTabCtrl32 *PC = nullptr;
    TQlvDBGrid *GridFirma = nullptr, *GridNContComun = nullptr;
    TPanel *pSus = nullptr, *pJos = nullptr;
    TLabel *lComun = nullptr;
    TQlvGlassButton *bAddArt = nullptr, *BDelArt = nullptr, *Bsave = nullptr, *BRenunt = nullptr,
                    *BGenerareplan = nullptr, *bAddCont = nullptr, *BDelContcomun = nullptr, *btAnalitic = nullptr;

private:
    void IncarcaConturi(TFirmaCuplata *oFirma, const String &Fisier);
    void DeschideTabele();
    void ElibereazaFirme();
};

extern TEPlanContComun *EPlanContComun;
