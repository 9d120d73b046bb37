#pragma once
// The list object: one run of one list of the suite, identified by id and version, computed by its server
// procedures into working tables (on a worker thread when it has a pooled connection of its own), and then
// shown in its window, printed, exported or kept quietly for a caller.

#include "lists/ListUtils.h"

#include "platform/db/DbTypes.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Threads.h"
#include "platform/rtl/Variant.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TComponent;
class TForm;
class TDataSource;
class TMemIniFile;
class TMemTable;
class TQlvDBSQLTable;
class TQlvDBStoredProc;
class TQlvSQLConnection;
class TGrafLista;
class TListaForm;
class TQlvListColumn;
class TQlvLGrid;
class TInspectorHolder;
class TQlvBloc;
class TQlvLista;
class TListGroupDlg;
class TAction;
class TPaintLines;
class Tgraf;
struct TListaCommand;

// ---- program-wide state of the lists ----

// A list is being run only to record the parameters of a scheduled list job.
extern bool SetParamJob;
// Raised while the field lists of the list jobs are refreshed; aCodJob1 is the job line being refreshed.
extern bool isActualizJobsFields;
extern int32_t aCodJob1;
extern bool ListaFaraDepozitare;
// The tag of the last menu action that opened a list.
extern intptr_t LastMenuAction;
// Row codes of a grouped list: headers from HeaderStart down, footers from FooterStart up.
extern int32_t HeaderStart;
extern int32_t FooterStart;
// A dashboard's list id is -(BazaDash + its code), apart from every list's own id.
inline constexpr int32_t BazaDash = 100000;
extern bool DashRunning;
extern int32_t ListReloadAction;
extern int32_t ListReloadTop, ListReloadLeft;
// The packed list (PackListTag) whose next window takes the closed window's place; 0: none.
extern int32_t ListReloadSamePos;

// The eight sections of a list layout.
enum THFIndex
{
    hfListHeader,
    hfPageHeader,
    hfPageFooter,
    hfListFooter,
    hfListFName,
    hfListSubject,
    hfListSMS,
    hfListMessage
};
inline constexpr int HFCount = 8;

enum TQlvListColumnType : uint8_t
{
    ctStandard,
    ctCod,
    ctTotal,
    ctSystem,
    ctSold,
    ctSkipSQL,
    ctSkipTemp,
    ctHidden,
    ctEtaj,
    ctInvisible,
    ctCalc,
    ctPivot,
    ctBlind
};
// A 16-bit set of column kinds.
struct TQlvListColumnTypes
{
    uint16_t Bits = 0;
    TQlvListColumnTypes() = default;
    TQlvListColumnTypes(std::initializer_list<TQlvListColumnType> l)
    {
        for (auto t : l)
            Bits |= uint16_t(1u << t);
    }
    bool Contains(TQlvListColumnType t) const { return (Bits >> t) & 1u; }
    bool operator==(const TQlvListColumnTypes &o) const { return Bits == o.Bits; }
};

// A declared field of a list.
class TQlvListField : public TObject
{
public:
    String Name;
    String DisplayName;
    TFieldType FieldType = ftUnknown;
    int32_t FieldLen = 0;
    bool DateField = false;
    bool NumericField = false;
    TQlvListColumnTypes ColumnType;
    int32_t Tag = 0;
    String CodeFieldName;
};

// The print dialog's settings of a list.
struct TPrintSetupSettings
{
    String PrinterName;
    int32_t TextMode = 0;
    int32_t LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
    bool Landscape = false, Condensed = false, EightLines = false, Modified = false;
    int32_t PaperSize = 0, PaperTray = 0;
};

// The arguments of the last run.
struct TInitVar
{
    TQlvSQLConnection *Connection = nullptr;
    String tmptable, procname, fara_total;
    bool LikeDocument = false;
    String NumeDepozitare;
    bool BUserList = false;
    String CustomViewName;
    bool BExpertList = false;
    String BExpertName;
};

// Working variables of the working-table build.
struct TInitDB2Var
{
    int32_t IndexAlter = 0;
    int32_t Drepturi = 0;
    int32_t idDrepturi = 0;
    int32_t IndexExecSQL = 0;
    String PivCols, PivTotCols;
    // The working texts of a run: column declarations and lists sent to the server, read again by the later steps.
    String createcols, BrutCols, BlindCols, NullRecord, SuplimentCols, S, cols, CtrlCols, TotalExpresieCalc,
        NewRecords, NewSuplRecords, tmpstring, sCols, sColVals, PivTotCalc, Global_NumeDepozitare = "?", TmpName,
        BufExpr;
    String sNepivCols, sumcols, groupcols, sortcols, grsortcols, soldcols, resetsoldcols, calccols, sumcalc;
    bool ExistaGrupVisibil = false, FaraFiltru = false;
    int32_t IndexGr = 0, lastrsc = -1;
};

enum TThreadState
{
    ReadyGetTemporarFinal,
    ReadyFinisareTemporarFinal,
    ReadyInitSec
};

// The worker that runs a list's server steps off the user-interface thread and reports each step back.
class TListaThread : public TThread
{
public:
    TListaThread();
    ~TListaThread() override;

    TQlvLista *FLista = nullptr;
    TQlvDBStoredProc *FSP = nullptr;
    bool LastInitOK = false;
    std::unique_ptr<TEvent> FEvent1, FEvent2, FEvent3;
    TThreadState State = ReadyGetTemporarFinal;
    String ErrorMessage;
    String tmptable, procname, fara_total;
    bool LikeDocument = false;
    String NumeDepozitare;
    bool BUserList = false;
    String CustomViewName;
    bool BExpertList = false;

    // Signals a request (1 raw-data step, 2 final step, 3 the third kind) and wakes the loop.
    void Signal(int Kind);
    void HandleException(const String &Message);
    void DoHandleException();

protected:
    void Execute() override;

private:
    void RunStep();
    // Every request also sets it, so one wait serves the three events.
    std::unique_ptr<TEvent> FWake;
    String FException;
};

// The expression of a calculated, stacked or colouring column: the object of its FCalculate, FEtajateDoc or
// FColorate entry.
class TListaExpresie : public TObject
{
public:
    explicit TListaExpresie(const String &AText = String()) : Text(AText) {}
    String Text;
};

class TQlvLista : public TObject
{
public:
    // A list built by its caller without server identity (printout parameters, tests of its members).
    TQlvLista();
    // The list of an id: Sender's Tag packs the id (low 16 bits) and the version (high 16 bits).
    TQlvLista(int32_t ID, TComponent *Sender, TForm *Frame = nullptr, bool aTemporarDepozitatFinal = false,
              bool aTemporarDepozitatBrut = false, TQlvSQLConnection *aConnection = nullptr,
              bool aListareQuiet = false, bool aAfisareQuiet = false, TObject *aKConst = nullptr);
    ~TQlvLista() override;

    virtual void CompleteazaCampuri() {}

    // ---- messages and progress ----
    uint16_t ListMultiLangMsgDlg(const String &Msg, const String &Capt, int AType, bool Centred = true);
    void ExecSQLConfig(const String &SSQL);
    void BagaLWorkCaption(const String &S);
    void AddToHintLista(const String &S);
    void BagaBWaitHint(const String &S);
    void SetModified(bool Val);
    void SetTMPTable(const String &Value) { Internal_FTmpTable = Value; }
    void SetIndexes(const TStrings &Value);
    void SetLargeTableMode(bool val);
    static void ClearDinamics(TStringList *D);
    static void ClearStringList(TStringList *L);

    // ---- parameters, fields, header texts, print settings ----
    void ClearParams();
    void AddParam(const String &Name, const String &Value);
    void AddParam(const String &Name, const Variant &Value);
    void AddParam(const String &Name, const char *Value) { AddParam(Name, String(Value)); }
    // The parameter's value, Unassigned when it was never set.
    Variant ParamValue(const String &Name) const;
    bool HasParam(const String &Name) const;
    int ParamCount() const;
    void GetParamNewVersion();
    void AddField(const String &nume, const String &disp, TFieldType tip, int32_t len, TQlvListColumnTypes tipcol,
                  int32_t aTag = 0, const String &codefieldname = String());
    void DelField(const String &nume);
    TQlvListField *FieldByKey(const String &nume) const;
    TStringList *GetHeaderFooter(THFIndex Index) const { return FHeaderFooter[Index].get(); }
    void SetHeaderFooter(THFIndex Index, const TStringList &Value);
    void ParseHeaders();
    void GetPrintSettings(TPrintSetupSettings *Settings) const;
    void SetPrintSettings(const TPrintSetupSettings *Settings);
    void AddPivotData(const String &value, TMemTable *ListPivot);
    void AddPivotCols(const String &value, int64_t Cod, TMemTable *ListPivot1);
    bool CheckIsFieldSizeErr(const String &S);
    void InitFldSizeExceptie();

    // ---- finding and filter texts ----
    String TraduFiltru(const String &Clauza);
    void DoFind(bool Primu);

    // ---- the window ----
    void CreateForm(bool IsDocument);
    void GridColumnMoved(int FromIndex, int ToIndex);
    void GridColWidthsChanged();
    void GridCellClick();
    void GridColEnter();

    // ---- groups ----
    void GridDataDblClick(int X, int Y);
    void ClickHeader();
    void ClickFooter(TObject *aButt, int32_t ForceIDStart, int X, int Y);
    void DoExpandBtn(TObject *AButt);
    void ClickTotalGeneral(TObject *aButt, int X, int Y);
    bool AddMiez(bool PrimaLinie, bool ViewAll, int32_t BeginGRUP, int32_t EndGRUP);
    void BuildFilter();
    String GetFiltrare(bool Cut_FilterWarn);
    static String NoFormattedFiltr(const String &S);

    // ---- columns and row heights ----
    void InitFormatting();
    void CalcRowHeights();
    // Saves one column of the list (id and version) with a row per title level of the grid.
    void SalveazaColoana(TQlvListColumn *Column, int32_t FieldNr, bool Pivot);
    // The list's saved columns into the grid: shown ones in their order, the rest as not shown.
    void Get_LISTCOLS();
    int SpecialRowHeight() const;
    void BagaLiniaFantoma();
    bool IsNoAppName();
    String MakeDisplayName(const String &Cols) const;

    // ---- the run (the working-table build lies with the rest of the list engine) ----
    // Runs a step of the list's procedure FSP on the worker (Final: the final-table step).
    void RequestStep(bool Final);
    void InitManager();
    virtual bool InitDB2(bool ForConfigChanged);
    // Rows per packet for the list's data: 0 reads them whole.
    int64_t PacketSize() const;
    // Appends the next packet of the opened result to the list's dataset; 0 once all have come.
    int FetchNextPacket();
    virtual void GetTemporarFinal(bool ForConfigChanged);
    virtual bool FinisareTemporarFinal(bool ForConfigChanged);
    virtual bool InitSec();
    virtual void RefacereLista(bool ForConfigChanged);
    // Drops the list's working table on the server: Tbl, else the previous one, else the current one. Nothing
    // for lists kept on the server or read from a file.
    void DropTmptable(const String &Tbl = String());
    // Saves the list's field list for the list jobs; true when it succeeded.
    bool SaveJobsFields(TQlvSQLConnection *Connection);
    // Runs a list: rights, window, configuration, then raw data, final table and its finishing, in the
    // foreground or on the worker (desktop on a pooled connection), then the window gets the rows.
    bool Init(TQlvSQLConnection *Connection, const String &tmptable, const String &procname,
              const String &fara_total = String(), bool LikeDocument = false, const String &NumeDepozitare = String(),
              bool BUserList = false, const String &CustomViewName = String(), bool BExpertList = false,
              const String &BExpertName = String());
    // Runs a procedure that fills a fixed session table (no declared columns) and loads it, quietly, on this
    // thread; false when the load failed.
    bool InitTabelaFixa(TQlvSQLConnection *Connection, const String &tmptable, const String &procname,
              const String &fara_total = String(), bool LikeDocument = false, const String &NumeDepozitare = String(),
              bool BUserList = false, const String &CustomViewName = String(), bool BExpertList = false,
              const String &BExpertName = String());

    // ---- the reference trial balance ----
    // Stores the working table as the reference balance of the month label AnLuna.
    void SaveBalanta(const String &AnLuna);
    // True when the working table agrees with the month's reference (or there is none, or the user does not
    // look); otherwise whether the user confirmed the differences.
    bool CompareBalanta(const String &AnLuna, bool AutoCompareBalanta);

    // The list as the chart window of the framework reads it.
    TGrafLista *GrafLista();

    // The connection the list's work runs on (FConnection, else the session's main connection).
    TQlvSQLConnection *Conn() const;

    // ---- state ----
    bool FInvisibleMode = false;
    std::unique_ptr<TStringList> FParams, DinamicColls, DinamicRoots, PosibleDinamicColls;
    String FSortColsOverride;
    bool FLargeTableMode = true;
    int32_t FMaxLinesPerRow = 1;
    int32_t FGroupDen = 0, FFullRecordCount = 0;
    std::unique_ptr<TStringList> FIndexes, FWhere;
    std::array<std::unique_ptr<TStringList>, HFCount> FHeaderFooter, HFInfo, HFParms, HFImages, NamesParsed;
    std::array<uint16_t, HFCount> HFUserHeights {};
    std::unique_ptr<TStringList> FCFData, FCFExpr, FCFTotalKind;
    bool FModified = false;
    bool FUserList = false, FExpertList = false;
    bool FortareUltimulDepozit = false;
    String FCustomView;
    String Internal_FTmpTable;
    TInitVar InitVar;
    int64_t Unic = 0;
    bool FConfigMODE = false, FSafeMODE = false, FDebugMODE = false;
    String FMasterCommandText;
    String l_UserNume, l_UserPrenume, l_UserCNP;
    String DenSubunit, CIFSubunit, AdresaSubunit, LocalitSubunit, JudetSubunit, RegComSubunit, BancaSubSimb,
        BancaSubDen, ContSubunit, EmailSubunit, TelefonSubunit, CapitalSocialSubunit;
    int64_t CodObiect = 0;
    TInitDB2Var InitDB2Var;
    String WallPaper;
    std::unique_ptr<TStringList> ExpresiiCol;
    bool STARTGrafic = false, IsGrafic = false;
    TComponent *MyAction = nullptr;
    String ConnectionName;
    std::unique_ptr<TListaThread> aThread;
    bool SeExporta = false, BreakDown = false;
    bool FromSaveJobsFields = false;
    bool InclusivHeader = false, InclusivFooter = false;
    bool ReadParamsFromOracle = false;
    String FTmpTableOld, ViewName, FObsListaJob;
    int64_t FID = 0, FVer = 0, FOldVer = 0;
    String BalaEtalon;
    String FProcName;
    String Modul;
    String FiltruAlerta, GetFiltrareBuffer;
    bool GenerareEtalon = false, FaraJurnal = false, ListaCuSold = false, SoldVizibil = false;
    std::unique_ptr<TStringList> FColorate, FCalculate;
    int64_t FPacketRecords = 0;
    // The opened result while its rows arrive in packets, and how many of them came so far.
    std::unique_ptr<TQlvDBSQLTable> FFetchSource;
    int FFetched = 0;
    String StandardGroups, FFaraTotal, Job_FaraTotal, FilterCaption;
    std::unique_ptr<TStringList> FFields;
    TInspectorHolder *FInspectorForm = nullptr;
    TDataSource *FDataSource = nullptr;
    TForm *FMDIFrame = nullptr;
    int64_t CodDash = 0;
    TListaForm *FForm = nullptr;
    bool AmCopilasi = false, BCanChangeGroups = true;
    int32_t UniformRowH = 0, fLISTClientDataset_RowHeight = 0;
    bool Limited = false, Centralizat = false;
    int32_t AnCreare = 0, LunaCreare = 0;
    bool OpenWithGraphVisible = false, IDSerCuRanduri = false, IsDocument = false, ButHasGroups = false;
    int32_t K_FSerRand = 1, K_FExpSerRand = 1;
    int32_t EsteFisaSah = 0;
    bool SkipErrorMessage = false, SahLaVedere = true;
    bool NoGrid = false, FInBuild = false;
    int32_t CurPageNo = 0, GroupCount = 0, ActualGroupCount = 0, TitleCount = 1, LeftCount = 1;
    bool Landscape = false;
    bool PIVOT_FIRMA = false, PIVOT = false;
    bool FilterActive = false, FilterWarn = false, FilterView = false;
    int32_t TextMode = 0;
    String PrinterName;
    bool Condensed = false, EightLines = false, EightLinesPrint = false;
    uint16_t PaperSize = 0, PaperTray = 0, LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0,
             Copies = 0;
    std::unique_ptr<TStringList> MiezColl, PivotData, PivotCols, PivotFields, ParmNames, ParmValues;
    bool PFOnLastPage = false, LFBreakable = false;
    String nfieldCodDoc, nfieldTipDoc, nfieldDenDoc1, nfieldDenDoc2, nfieldDenDoc3, nfieldDataDoc,
        nfieldControlTotal;
    double SoldVar = 0, SoldVar1 = 0;
    String DenSubunitateCurentaLista;
    String CeAmSelectat, Job_CeAmSelectat;
    String Prenume;
    String FDisplayName, FDisplayName1;
    String FInfoFile;
    TQlvLGrid *FGrid = nullptr;
    int32_t FIsDocument = 0;
    String FDataIniFM, FDataFinFM;
    int64_t SubunitateCurentaLista = 0, SubunitateFortata = 0;
    int64_t CodSetListe = 0;
    int64_t FSetId = 0;
    bool lstDWH = false, lstExport = false, lstAdauga = false, lstModific = false, lstPrint = false, lstSave = false;
    bool NotBlind = false;
    bool FSPInProgress = false, ForceCloseLista = false, FaraDenSubunitate = false, InUpdate = true;
    String Instanceid;
    String WhereClause, GridClause;
    bool TemporarDepozitatFinal = false, TemporarDepozitatBrut = false;
    bool QuietMode = false;
    bool IsLoadedFromDisk = false;
    bool ListareNoParams = false;
    String dskTitlu, dskFiltru, ListaPath, SourceFileL, SourceFileC;
    std::unique_ptr<TQlvDBSQLTable> FSqlDataset;
    TMemTable *FDataSet = nullptr; // owned
    bool MultiLine = false;
    String RowHeightField, MultiLineField, ConcatFieldLeft, ConcatFieldRight;
    std::unique_ptr<TQlvBloc> Bloc;
    std::unique_ptr<TStringList> FEtajateDoc;
    String NumeDepozitOracle;
    String LastSoughtString;
    bool CuColDinamice = false, Speciala = false, VerifCorespCont = false;
    int32_t CateDinamice = 0;
    TObject *FKConst = nullptr;
    int32_t DockL = 0, DockT = 0, DockW = 0, DockH = 0, DockIndex = 0;
    int64_t CodModificari = 0;
    int64_t CodJob1ToDock = 0;
    bool ForDocking = false;
    std::unique_ptr<TQlvDBStoredProc> FSP, FSPx;
    bool IsOnDash = false;
    bool LocalEnglishVer = false;
    bool OnThread = false;
    String NumeDock;
    std::unique_ptr<TMemIniFile> FieldsIniFile;
    TObject *DashFrame = nullptr;
    int32_t TipFiltrare = 0;
    double JOB_DataIni = 0, JOB_DataFin = 0;
    int64_t CodJob1 = 0;
    String JCL_CodJob1 = "JCL";
    String JOB_ProcName = "?", JOB_NumeExport = "?";
    bool ListareJob = false;
    bool ListareQuiet = false;
    bool PrintareQuiet = false, ExportQuiet = false;
    bool AfisareQuiet = false;
    bool Temporar = true;
    bool IsListareDetalii = false;
    String NumeDepozitQuiet = "?";
    String ErrMessages;
    bool FirstBulk = true, ListareBulk = false;
    TQlvSQLConnection *FConnection = nullptr;

    // ---- running a list ----
    // The first phase: rights, declared columns, working-table name, window, saved configuration.
    bool InitPrim();
    // A document's printout: always in the foreground, with the document's parameters for header texts.
    bool InitforDoc(TQlvSQLConnection *Connection, const String &tmptable, const String &procname,
                    const String &fara_total = String(), bool LikeDocument = true);
    // The per-session name of the working table (at most 25 characters unless it is a depot's table).
    void SetFTmpTable(const String &tmptable);
    void GetUserDetalii();
    String Get_From_TMP_MANEVRA();
    // Reads the final table (FMasterCommandText, then Where) into FDataSet, in packets in a list window.
    bool OpenFinalDataSet(const String &Where = String());
    // The raw working table and the list's procedure into it.
    bool GetDateBruteLista(bool ForConfigChanged);
    // The article pictures of the list's object (FILENAME, DOC), kept from the first call; none without object.
    TQlvDBSQLTable *GetImageTbl();
    std::unique_ptr<TQlvDBSQLTable> FImageTbl;
    void GetDinamicColls(const String &aTable);
    void AddFieldFromTmpDinamicCols(TQlvSQLConnection *Connection);
    // The column lists of the final selection, from the grid's columns, groups and the list's declarations.
    void CalculParametri();
    void DoGetTemporarFinal(String &NumeDepozitare);
    // Calculated columns written into the working table (row by row, and merges for group functions).
    void GetExpresiiCalculate();
    static String BagaInLista(const String &cols, const String &acol, const String &Sep);
    int TipField(const String &Nume) const;
    // A field type as the list columns record it: 0 text, 1 number, 2 date and time, 4 binary, 5 long text;
    // Altul for a type outside these.
    static int TipColoana(TFieldType Tip, int Altul);
    static bool IsGroupFunction(const String &S);
    static void CurataCamp(const String &camp, String &Sir);
    static void ClearCommas(String &S);
    // The working table's new columns: their definitions and the matching select-list additions.
    void AlterTMP(const String &NewRecords, const String &NewSuplRecords);

    // ---- saved results, configuration commands ----
    // The expression entry i of FCalculate, FEtajateDoc or FColorate owns (empty without one).
    static String Expresie(const TStringList *L, int i);
    // Saves the result interactively (own list file or an export); the target path, empty without the right.
    String SaveLista(const String &aName, const String &aPath);
    // Exports to aPath\aName without dialog or rights check; the target path.
    String SaveListaWebServer(const String &aName, const String &aPath);
    // Whether a saved result opens instead of a fresh run; false when the user cancelled.
    bool GetProviderLista(const String &NumeDepozitare);
    String GetDataFisier(bool DenDinFiltru, const String &Fisier, String &aFltr);
    static void DeleteSalvare(const String &Cale);
    void SaveHeader(const String &Cale);
    void LoadHeader(String &Titlu, String &Filtru);
    static std::unique_ptr<TMemTable> CreateTbl();
    void InitFromFile();
    // The stem of this list's saved result under the folder named by a path constant; empty when unset or
    // the folder cannot be made.
    String CaleSalvare(const String &Constanta);
    // The answer of the "what to open" question (1 fresh, 2 local, 3 common, -100 cancelled).
    virtual int IntrebareSalvare(TComponent *Anchor);
    // Writes the configuration files of stem Cale, or with an empty path the administration rows.
    virtual void SaveConfig(const String &Cale);
    // Writes the result to NumeExport in the format of the upper-cased extension Extensie.
    virtual void DoExport(const String &NumeExport, const String &Extensie, const String &Separator);

    void BDivCalcClick(intptr_t Tag);
    int ShowCalculate();
    int ShowEtaje();
    int ShowColorate();
    // E with every bracketed reference replaced by "1", each one reported.
    String ClearCalcNerezolvate(const String &Capt, String E);
    static bool NeedRefacere(const TStringList *GColl, const TStringList *FColl);
    void GroupConfigButtonClick();
    void AllDBColsButtonClick();
    void BSQLClick();
    void BSaveClick();
    void BSaveAsClick();
    bool SaveNewVersion();
    // The window's commands answered here.
    void BindConfigCommands();

    // ---- stored configuration ----
    // Applies the stored configuration of the list's id and version to its declared fields and its grid.
    void LoadConfig();
    // The list's header row; MaxVisibleGroup takes the stored last visible group. False without a stored row.
    bool Get_LISTS(int32_t &MaxVisibleGroup);
    void Get_LISTCALC();
    void Get_LISTGROUPS();
    // The list's custom parameters "X_<field>" from its stored kind-9 query.
    void Get_ParametriCustom();
    void ClonareExpert(int64_t Template, int64_t NewId, const String &Name);
    // The template an expert list id is cloned from; 0 outside the expert ranges.
    static int64_t ExpertTemplate(int64_t ID);
    // The list's stored column rows named ColName (any case); none for a list opened from disk.
    std::unique_ptr<TQlvDBSQLTable> GetColumnRecord(const String &ColName);
    bool ColumnEXISTSInVer(const String &ColName);
    bool ColumnVisibleInVer(const String &ColName);
    void CheckDinamicColls(const String &ColName, int32_t Maxim);
    // Counts, per dynamic set, its first columns stored as shown (Cols: the stored column rows).
    void GetInvisibleDinamicSet(TMemTable &Cols);
    void AdaugaAfisareDynamicCols();
    // The pivot's combinations, generated fields and SQL fragments.
    void InitPivot();
    String GetPivotName(const String &FieldName);
    bool NuEPiv(const String &S) const;
    // The eight texts in paint-line form, made with the list.
    std::array<std::unique_ptr<TPaintLines>, HFCount> HFParsed;
    String Nav_CodDoc_Name = "NAV_CODDOC", Nav_CodDoc1_Name = "NAV_CODDOC1", Nav_TipDoc_Name = "NAV_TIPDOC",
           NAV_NirStoc_Name = "NAV_NIRSTOC", NAV_FiltruLivr_Name = "NAV_FILTRULIVR", Nav_CodObiect_Name = "CODOBIECT";

    // ---- rebuild and saving the configuration ----
    // The version the label layouts and the extra SQL were last copied into: a new version gets them once.
    int64_t FCopiatInVer = -1;
    // The list window's chart window while one is open; freed with the window.
    Tgraf *FGrafic = nullptr;
    // The statement that filled the pivot table.
    String PivotSelect;
    // The final selection runs for a rebuild: a pivot table of the earlier run is dropped first.
    bool FPivotRefacere = false;
    // Writes the working table's rows, pivoted, into "<working table>PIV" and moves the list onto it.
    void Pivoteaza(bool ForConfigChanged);
    // The aggregate of a pivot data column (O: its code, alias and type); Alias takes the description's alias.
    static String AggFunc(const TObject *O, String &Alias);
    // Has the server fill the pivot table of working table Tbl from cmd (recorded instead in job mode).
    void GeneratePIV(const String &cmd, const String &Tbl);
    void ResetPivotData(int Piv);
    // The display order of a new version; 0 when the server cannot tell.
    static int64_t GetNextOrdine(int64_t ListId);
    // The window's rebuild command (Sender: the button or menu item; a button asks first).
    void RefacereListaClick(TListaCommand *Sender);
    // The rebuild of a list without a window to refresh.
    void RefacereListaWebServer();
    void BFiltruButtonClick();
    // What a filter typed in the grid's filter row means; SQLFiltering: the server filters.
    void GridDoFiltrare(bool &SQLFiltering);
    void GridCreateFiltered(const String &WhereBuf) { (void)WhereBuf; }
    // The window's close event: false keeps the window open (the user cancelled).
    bool OnClose();
    // The window's close command: the question whether to save, then the window closes.
    void BCloseClick(TListaCommand *Sender);
    // Before the window closes: the chart goes back, the question, the save; false when cancelled.
    bool PregatesteInchiderea();
    bool FInchidere = false;
    void ShowHideInspector(bool IsShow);
    // The inspector button and the inspector's menu items; false when refused.
    bool TabSelect(TListaCommand *Sender);
    // The window's handlers of rebuild, filter, close and inspector.
    void BindRefacereCommands();
    // One column row and its title rows, written and kept in the local tables of the save.
    void SalveazaColoana(TQlvListColumn *Column, int32_t FieldNr, TMemTable &Cols, TMemTable &Tits);
    // A question with Yes and No (and Cancel): the answer on the desktop, else 0 with the text collected.
    uint16_t ListaIntrebare(const String &Msg, const String &Capt, bool CuCancel);
    // The steps of a save, each into the local table that keeps what it stored.
    void SalveazaLISTS(TMemTable &Lst);
    int32_t CentralizatDeSalvat();
    void SalveazaColoanele(TMemTable &Cols, TMemTable &Tits);
    void SalveazaGrupurile(TMemTable &Grp);
    void SalveazaExpresiile(TMemTable &Calc);
    void Save_Graf();
    // What a new version takes from the version it came from: extra SQL and label layouts.
    void Save_LISTSQL();
    void MakeEtichete();

    // ---- exports ----
    // The separator of the CSV and delimited-text values of the export under way.
    String FSeparatorExport = ",";
    // False when the file met an input/output error (which is raised as well).
    bool DoExportAsCSV(const String &fn);
    // HTML, delimited text or fixed-width text, by the file's extension.
    void DoExportAsAltele(const String &fn);
    void DoExportAsExcel(const String &fn, const String &Extensie);
    void DoExportAsPDF(const String &fn);
    // The rows as a memory table file; another extension becomes ".FDS".
    void DoExportAsFDS(const String &fn);

private:
    // After a configuration dialog applied: the window, the inspector, the stacked cells and the grid follow.
    void DupaConfigurare(bool MarcheazaRefacere, bool Regenereaza);
    int AplicaColoane(TStringList *Set, const TStringList &R, bool Etajate);
    bool ColoanaPivot(const String &FieldName) const;
    void AplicaGrupare(TListGroupDlg &Dlg);
    // The configuration pages close; false (after the refusal) without the change right.
    bool InchideConfigurarile();
    // Closes the list after a dialog answered 3 or 4 (4 reopens it from its menu action).
    void InchideDupaDialog(int Rezultat);

    void CreateLists();
    void Rights();
    void StoredResult(bool &aTemporarDepozitatBrut, bool &aTemporarDepozitatFinal);
    bool VreaDinDepozit();
    void RecentLists(TComponent *Sender);
    String ComputeSectionText(THFIndex Index, bool PerItem);
    void CheckGroupText(int k, const String &W, const String &D, const String &T);
    void ValueCellAction(int X, int Y, bool &Handed);
    int AskDisplayKind(TObject *aButt, int X, int Y);
    void ClickFooterImpl(TObject *aButt, int32_t ForceIDStart, int X, int Y, bool Expand);
    void StopWorker();
    std::unique_ptr<TGrafLista> FGraf;
};

// ---- unit functions ----
int32_t CateInreg(TQlvSQLConnection *aConnection, const String &T);
// The field a token of a stacked cell names: "<IM=...>" pictures name theirs; other quoted tokens are text
// (empty result).
String CampDinEtaj(String Token);
// Traces the SQL the server recorded for the user's last list run, then clears the record.
void DebugList(TQlvSQLConnection *aConnection);
// The level of a group row code (HeaderStart - NrCrt of a header, NrCrt - FooterStart of a footer), counted
// from 0 for the innermost level's neighbour; 0 for a negative code.
int32_t GroupIdCodeToGroupCode(int32_t GroupCount, int32_t groupid);
// Stores the width a list's string column needs (it only grows); errors are ignored.
void UpdateFieldSizeErr(TQlvSQLConnection *FConnection, int64_t aID, const String &aName, int32_t aSize);
// Packs a list id and version into one tag.
inline intptr_t PackListTag(int64_t ID, int64_t Ver)
{
    return intptr_t(int32_t((uint32_t(Ver) << 16) | (uint32_t(ID) & 0xFFFF)));
}
// A menu action for another version of a list: the old one's category, handler and hint; none for a
// negative id.
TAction *CloneListAction(TComponent *VerListOwner, TAction *OldAction, int32_t ID, int32_t Ver,
                         const String &NewCaption);
