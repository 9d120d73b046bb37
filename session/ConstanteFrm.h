#pragma once
// The constants editor: one section (or one constant, opened from the all-constants list) with its monthly
// records and the value valid in the working month; a value is changed only through the editor of its kind.

#include "framework/controls/QlvDBEditForm.h"

#include <map>
#include <memory>
#include <vector>

class TLabel;
class TButton;
class TMemo;
class TPanel;
class TQlvPaintedPanel;
class TQlvDBGrid;
class TQlvDBDataSource;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TValidareCont;
class TStringList;
class TDataSet;

class TFrmConstante : public TQlvDBEditForm
{
public:
    explicit TFrmConstante(TComponent *AOwner);
    ~TFrmConstante() override;
    String ClassName() const override { return "TFrmConstante"; }

    TPanel *Panel1 = nullptr, *PDate = nullptr, *PGramada = nullptr, *PLuna = nullptr, *PDet = nullptr,
           *Panel3 = nullptr;
    TQlvPaintedPanel *PTitluDetalii = nullptr, *PInterval = nullptr, *PDetalii = nullptr;
    TLabel *Label1 = nullptr, *Sectiune = nullptr, *LConstanta = nullptr, *LPerioada = nullptr, *Info = nullptr;
    TButton *BFindText = nullptr, *BFindTextNext = nullptr, *ViewTables = nullptr, *BViewInterval = nullptr,
            *QlvDBButton1 = nullptr, *QlvDBButton2 = nullptr, *BDel = nullptr, *BMultiplicare = nullptr,
            *BValAfis = nullptr;
    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;
    TQlvDBGrid *GridConst1 = nullptr, *grdAtrObj = nullptr, *grdConstObj = nullptr;
    TMemo *RDescriere = nullptr;
    TQlvDBDataSource *DsConst1 = nullptr, *DSConstLuna = nullptr;
    std::unique_ptr<TValidareCont> ValidareCont;

    // The lookup data connection of that name, connected on first use; null (after its message) when the
    // module behind it is not available.
    TQlvDBDataConnection *Lookup(const String &Name);
    // Names of the lookup data connections, in the layout's order.
    static std::vector<String> LookupNames();

    void FilterBeforePrel(TDataSet *DataSet);
    void SchimbaValoareConstanta();
    void OnSelectArt(TDataSet *DataSet);
    void AfterMasterRecordChanged();
    void CheckResyncView();
    void PostLog();
    void MultiplicaValoareConstanta(const String &DenGrup);
    bool GetGrupMultiplicare(TStringList &GrupList);
    int GetMaxAnLuna(int AnLuna);

    void BValAfisClick(TObject *Sender);
    void BDelClick(TObject *Sender);
    void BMultiplicareClick(TObject *Sender);
    void grdConstObjEditButtonClick(TObject *Sender);
    void grdConstObjKeyDown(TObject *Sender, std::uint16_t &Key, TShiftState Shift);

    // The current constant and its value row (helpers of the value editors).
    String Simbol() const;
    int TipValoare() const;
    int64_t CodConst1() const;
    String ValoareCurenta() const;

protected:
    void DoShow() override;
    void Resize() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;

private:
    void QlvDBEditFormShow();
    void DsConst1RecordChanged();
    void DSConstLunaRecordChanged();
    void BaseDSRecordChanged();
    void RefreshValAfis();
    void StretchGrids();
    void DrawConstCell(TObject *Sender, TCanvas *Canvas, const TRect &Rect, int DataCol, TColumn *Column,
                       uint32_t State, bool &Painted);
    void ConnectLookup(TQlvDBDataConnection *Dc);
    TDataSet *ViewRow() const;

    // ---- value editors by kind ----
    void EditeazaDupaTip(int Tip);
    void ScrieValoare(const String &Valoare, const String &ValAfis);
    int CautaInLookup(TQlvDBDataConnection *Dc, int64_t Cod);
    void SelectLookup(const String &Dc, const String &Display, bool SubunitateDoc);
    void SelectContContabil(bool Sintetic);
    void SelectTVA();
    void ToggleOption();
    void SelectContBanca(bool DinBanca);
    void SelectCategPret();
    void SelectArticol();
    void GetIntegerValue();
    void GetFloatValue();
    void GetStringValue(bool Ascuns);
    void GetCalePeDisc();
    void GetMascaSer(int TipMasca);
    void GetCampExtensie(const String &NumeModul, const String &NumeExtensie);
    void SelecteazaVersiuneLista();
    void EditeazaLista(int Tip);
    void RefreshFlagsVizualizare();
    int64_t AnLunaStart() const;
    int64_t AnLunaSfarsit() const;

    // ---- propagation ----
    void PredaInregistrarea(TDataSet *Luna, TDataSet *Val, TDataSet *Pos, int64_t CodConstLuna);

    std::map<String, TQlvDBDataConnection *> FLookups;
    String FGrupCurent;
    bool FInRecordChanged = false;
};

// The editor's form class, as the constants views use it.
TComponent *CreateFrmConstante(TComponent *Owner);
// Makes the views of the constants module edit with this window; the modules the editor looks up are those
// that their subsystems registered by class name.
void InstallConstanteFrm();
