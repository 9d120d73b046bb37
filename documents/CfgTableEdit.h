#pragma once
// The user's own fields of documents and nomenclatures ("Informatii suplimentare"): one owner's records of one
// extension table (TCFGObj), the window that shows and saves them (TECfgEditor) and the lookup sources and the
// cached field definitions that grids, lookups and the form designer reach through the framework's hooks.

#include "framework/controls/QlvDBEditForm.h"

#include "session/ConstGlobals.h"

#include <memory>
#include <vector>

class TCanvas;
class TDataSource;
class TField;
class TMemTable;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvActiveLabel;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBMemTable;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TScrollBox;
class TSplitter;
class TStringList;
class TWinControl;
class TControl;

// An owner field shown before the extension columns of a grid.
struct TFrontFieldInfo : public TObject
{
    String Caption;
    int32_t ColWidth = 0;
    TAlignment Alignment = taLeftJustify;
};

class TCFGObj : public TObject
{
public:
    TCFGObj(const String &NumeModul, TDataSet *MasterCursor, const String &ComandText,
            TCfgState CfgState = cfgUndefined);
    ~TCFGObj() override;

    bool FInitializat = false;
    TConfigTable FModulDef;
    TQlvDBSQLTable *FTable = nullptr;      // the owner's stored rows; collects the changes the editor applies
    TQlvDBMemTable *FTmpTable = nullptr;   // working rows: FTable's fields, then the front fields
    TQlvDBMemTable *FTotalTable = nullptr; // one row of column totals
    TDataSet *FMasterCursor = nullptr;
    String FComandText;
    TQlvDBSQLTable *FCfgStructure = nullptr;
    TDataSource *FDataSource = nullptr;
    TStringList *FFrontFields = nullptr; // objects: owned TFrontFieldInfo
    TWinControl *PanelMaster = nullptr;
    TQlvDBGrid *Grid = nullptr;
    bool ForceMasterTableType = false;
    String IndexFields, IndexName;
    String NumeModul;
    int32_t CodClasa = 0;
    // Fields the last load found incoherent with the definitions.
    int Incoerente = 0;

    void AddFrontField(const String &FieldName, const String &Caption, int ColWidth,
                       TAlignment Alignment = taLeftJustify);
    void GoToRecord();
    void CopyDataToTable();
    // The working and totals tables go (the editor reloads after a save or cancel).
    void ElibereazaTabele();
    // The new-row handler of the working table (defaults of a fresh row).
    void InstaleazaHandler();

    String GetFieldType(const String &FieldName);
    String GetFieldCaption(const String &FieldName);
    int32_t GetFieldColor(const String &FieldName);
    int32_t GetFieldNomLink(const String &FieldName);
    String GetFieldLookUpDisplay(const String &FieldName);
    String GetFieldFiltruAfisare(const String &FieldName);
    int64_t GetCodCfgTable1(const String &FieldName);
    int32_t GetFieldValPredef(const String &FieldName);
    int32_t GetFieldObligatoriu(const String &FieldName);
    int32_t GetFieldHasTotal(const String &FieldName);
    int32_t GetFieldColWidth(const String &FieldName);
    int32_t GetFieldZecimale(const String &FieldName);
    int32_t GetFieldIndexLocal(const String &FieldName, int32_t Default);

    bool ColIsVisible(const String &FieldName) const;
    int GetMaxLabelWidth(TCanvas *Canvas);

    void AfiseazaTotaluri();
    double SetTotalField(const String &FieldName);
    void OnDataChange(TObject *Sender, TField *Field);

    // The "Defaults.Ini" section of the user's field visibility.
    String SectiuneVizibilitate() const;

private:
    bool Defineste(const String &FieldName);
    void CreeazaTmp();
    void DoSincronizare();
    void FTmpTableOnNewRecord(TDataSet *DataSet);
    bool FInSincronizare = false;
};

// One control row of the single-record panel.
struct TCfgCtrlRow : public TObject
{
    TQlvActiveLabel *Label = nullptr;
    TControl *Control = nullptr;
    TQlvGlassButton *Buton = nullptr;
    String Camp;
};

class TECfgEditor : public TQlvDBEditForm
{
public:
    explicit TECfgEditor(TComponent *AOwner);
    ~TECfgEditor() override;

    TPanel *PDoc = nullptr, *PPMaster = nullptr, *PButoane = nullptr, *PGrid = nullptr;
    TScrollBox *PMaster = nullptr;
    TQlvGlassButton *BSave = nullptr, *BCancel = nullptr, *BIes = nullptr, *BEdit = nullptr, *BMeniu = nullptr,
                    *bAddArt = nullptr, *BDelArt = nullptr;
    TSplitter *Splitter = nullptr;
    TQlvDBGrid *FGrid = nullptr, *GTotal = nullptr;
    TDataSource *DsTotal = nullptr;
    TPopupMenu *MeniuLink = nullptr, *MeniuGrid = nullptr;
    TMenuItem *miImport = nullptr, *miSalvare = nullptr, *miVizibilitate = nullptr, *miRedimensionare = nullptr,
              *miMultiplica = nullptr;

    TDataSetState FState = dsBrowse;
    TStringList *MasterObjList = nullptr; // objects: owned TCfgCtrlRow, key = row number as two digits
    bool DataField_is_SysDate = false;
    bool CfgEditMultiCol = false;
    bool AccesAutocomplete = true;
    bool ExtObligPredef = false;
    TNotifyEvent FOnsaveDocument;
    int32_t CodPersUser = 0;
    int32_t ColIndex = 0;
    String SpecialProt;
    std::vector<TCFGObj *> ListaObiecte; // owned
    int32_t Ctrls = 0;
    int32_t aTop = 0;
    bool ForceEditMode = false;

    void AddObject(TCFGObj *Obj);
    void CreateEditContext();
    void MakeSingleRecordContext(TCFGObj *Obj);
    void InvalidateLookUpButtons();
    void SetState(TDataSetState State);
    bool DateValide();
    // True when the rows reached the server.
    bool PostData();
    void CancelData();
    TCFGObj *GetObiect(TCfgState State) const;

    void BEditClick();
    void BSaveClick();
    void BCancelClick();
    void bAddArtClick();
    void BDelArtClick();

    // Predefined values, memo editor, templates, field visibility, column sizes.
    void PreiaValoriPredefinite(TCFGObj *Obj, const String &Camp, TControl *Target, TComponent *AlignTo);
    void PredefPanelClick(TCfgCtrlRow *Row);
    void GridEditButtonClick();
    void MultiplicaValoareaCurenta();
    String FolderSabloane() const;
    // A template name is one folder name under the user's template folder.
    static bool NumeSablonValid(const String &Nume);
    void SalvareSablon();
    void ImportSablon();
    void VizibilitateCampuri();
    void RedimensionareColoane();
    void ResizeTotalGrid();
    void ElibereazaPanou();

protected:
    void DoShow() override;
    void Resize() override;

private:
    void ConstruiesteControl(TCFGObj *Obj, TField *F, TCfgCtrlRow *Row, int W);
    void ConstruiesteGrid(TCFGObj *Obj);
    void CancelDataBind();
    bool FContextCreat = false;
    int FIndexGrid = -1;
};

extern TECfgEditor *ECfgEditor;

// Used by the new-row handlers of documents that keep extension rows themselves.
void InitExtensie_SysDate(TDataSet *DataSet);
void SincExtDS(bool EditMode, TDataSource *ExtDataSource, int64_t Code);

// The editor over one or more objects, modal; objects that are not usable are freed. False (nothing shown)
// when none was usable.
bool ArataInformatiiSuplimentare(const String &CaptionDoc, int32_t TipDoc, const std::vector<TCFGObj *> &Obiecte,
                                 TNotifyEvent OnSave = {});

// The lookup sources of extension fields and the cache of all field definitions of the firm.
class TDesignDBDataConnections : public TObject
{
public:
    TDesignDBDataConnections();
    ~TDesignDBDataConnections() override;

    TQlvDBDataConnection *FDcSurse[10] = {}; // kinds 1 to 10
    TQlvDBSQLTable *FMaketeTbl = nullptr;
    TQlvDBSQLTable *FCFGTable = nullptr;
    TQlvDBSQLTable *FCFGPredef = nullptr;
    String CurrentCFGPredef;
    TStringList *CustItems = nullptr; // key: type id; objects: TQlvDBDataConnection
    String TblName;

    TQlvDBDataConnection *DataConnection(int i);
    TQlvDBDataConnection *GetDCCustom(int IDDoc);
    void InitGridColumn(TDataSource *Source, TObject *&Column);
    TQlvDBSQLTable *Get_CfgTable(bool Reset);
    TQlvDBSQLTable *GetMaketeTbl();
    TQlvDBSQLTable *GetFCFGPredef();
    void ResetCFGTable();
    // The definition of (table, field) as the current row of the cache.
    bool GasesteDefinitie(const String &Tabela, const String &Camp);

private:
    void ConecteazaFix(TQlvDBDataConnection *Dc, int Kind);
};

extern TDesignDBDataConnections *DesignDBDataConnections;
// Creates the shared instance and fills the framework's hooks (at start-up); the end frees it.
void InstallExtensiiHooks();
void UninstallExtensiiHooks();
