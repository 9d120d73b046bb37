/*
 * Carries one list from its id to rows in memory. The constructor settles version, rights and the
 * name of the stored result; server procedures then build the data, either straight through
 * InitDB2 or step by step on a worker thread. RequestStep lends FSP to the worker, which runs it
 * and calls InitManager on the main thread to choose the next step. OpenFinalDataSet then loads
 * the working table, whole or in packets. Parameters, fields and header texts live in string lists
 * beside this, and the destructor stops the worker before it frees anything.
 */
#include "lists/Lista.h"

#include "lists/ListaHeader.h"
#include "lists/ListaWnd.h"
#include "lists/ListeFP.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte4.h"
#include "framework/utils/AutoClose.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/grafic.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/Dialogs.h"

bool isActualizJobsFields = false;
// While set, the constructor logs no start row, StoredResult does nothing, and ExecSQLConfig hands
// its statements to a server procedure instead of running them directly.
bool SetParamJob = false;
int32_t aCodJob1 = 0;
bool ListaFaraDepozitare = false;
intptr_t LastMenuAction = 0;
int32_t HeaderStart = -200;
int32_t FooterStart = 999999999;
bool DashRunning = false;
int32_t ListReloadAction = 0;
int32_t ListReloadTop = 0, ListReloadLeft = 0;
int32_t ListReloadSamePos = 0;

namespace
{
String MlTxt(TmlText *t, const char *def) { return t && !t->Text().isEmpty() ? t->Text() : String(def); }

// A sequence value that must be a real code: the shared helper answers 0 on any error, and a 0 would make
// runs share one stored-result name or log a start row under key 0.
int64_t SeqNextValOrRaise(TQlvSQLConnection *c, const String &Seq, const String &Schema)
{
    const int64_t v = GET_SEQ_NextVal(c, Seq, Schema);
    if (v == 0)
        throw EDatabaseError("Secventa " + Schema + "." + Seq + " nu a dat o valoare");
    return v;
}

// Runs a block that commits only its own row: on the connection itself when it carries no open work of the
// caller, otherwise on its autonomous twin, so the caller's transaction is neither committed nor aborted.
void ExecOwnRow(TQlvSQLConnection *c, const String &Block)
{
    if (c->InTransaction())
        c->AutonomousConnection().ExecuteDirect(Block);
    else
        c->ExecuteDirect(Block);
}

// The chart window's view of a list: its columns and groups copied from the grid on each call.
class TListaGraf final : public TGrafLista
{
public:
    // L is borrowed: the list owns this view through FGraf, so the pointer holds as long as the
    // view does.
    explicit TListaGraf(TQlvLista *L) : L_(L) {}
    String Caption() const override { return L_->FForm ? L_->FForm->Titlu : L_->FDisplayName; }
    TQlvSQLConnection *FConnection() const override { return L_->Conn(); }
    String Internal_FTmpTable() const override { return L_->Internal_FTmpTable; }
    String GetFiltrareBuffer() const override { return L_->GetFiltrareBuffer; }
    std::vector<String> ExpresiiCol() const override
    {
        std::vector<String> v;
        for (int i = 0; i < L_->ExpresiiCol->Count(); ++i)
            v.push_back(L_->ExpresiiCol->Strings(i));
        return v;
    }
    // The reference points into groups_, which the next call clears and refills, so a caller
    // should not keep it across calls.
    std::vector<TGrafGroup> &Groups() override
    {
        groups_.clear();
        if (L_->FGrid)
            for (const auto &g : L_->FGrid->FGroups)
                groups_.push_back({g.FFieldName, g.FDisplay, 0});
        return groups_;
    }
    std::vector<TGrafColumn> &Columns() override
    {
        return Copy(L_->FGrid ? &L_->FGrid->FVisibleCols : nullptr, cols_);
    }
    std::vector<TGrafColumn> &FNeafisateCols() override
    {
        return Copy(L_->FGrid ? &L_->FGrid->FNeafisateCols : nullptr, neaf_);
    }
    bool lstModific() const override { return L_->lstModific; }
    void BFiltruButtonClick() override {}
    void RestoreListView() override
    {
        if (L_->FForm)
            L_->FForm->RestoreListView();
    }
    uint32_t Color() const override { return L_->FForm ? uint32_t(L_->FForm->Color()) : TGrafLista::Color(); }

private:
    static std::vector<TGrafColumn> &Copy(const std::vector<std::unique_ptr<TQlvListColumn>> *src,
                                          std::vector<TGrafColumn> &dst)
    {
        dst.clear();
        if (src)
            for (const auto &c : *src)
            {
                TGrafColumn g;
                g.FFieldName = c->FieldName();
                g.FDisplayName = c->FDisplayName;
                g.FHasTotal = c->FHasTotal;
                g.FTipCol = c->FTipCol;
                dst.push_back(g);
            }
        return dst;
    }
    TQlvLista *L_;
    std::vector<TGrafGroup> groups_;
    std::vector<TGrafColumn> cols_, neaf_;
};
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Worker

TListaThread::TListaThread()
    : TThread(true), FEvent1(std::make_unique<TEvent>(false, false)), FEvent2(std::make_unique<TEvent>(false, false)),
      FEvent3(std::make_unique<TEvent>(false, false)), FWake(std::make_unique<TEvent>(false, false))
{
    // The list owns the thread and waits for it in StopWorker, so it must not delete itself.
    SetFreeOnTerminate(false);
}

TListaThread::~TListaThread()
{
    Terminate();
    // A thread that was never started would never finish, so waiting for it would hang.
    if (Started() && !Finished())
        WaitFor();
}

// The request's own event is set before the wake event. In the other order the worker could wake,
// find nothing and sleep again with the request still pending.
void TListaThread::Signal(int Kind)
{
    (Kind == 1 ? FEvent1 : Kind == 2 ? FEvent2 : FEvent3)->SetEvent();
    FWake->SetEvent();
}

void TListaThread::HandleException(const String &Message)
{
    FException = Message;
    // Synchronize blocks until the main thread has copied the text, so FException can be cleared
    // right after.
    Synchronize([this] { DoHandleException(); });
    FException.clear();
}

void TListaThread::DoHandleException()
{
    ErrorMessage = FException;
    LastInitOK = false;
}

// Runs on the worker. Exceptions stop here and become LastInitOK = false, because one leaving
// Execute would end the loop and with it all later requests.
void TListaThread::RunStep()
{
    IsIdle = true;
    try
    {
        FSP->ExecProc();
        IsIdle = false;
        LastInitOK = true;
    }
    catch (const std::exception &e)
    {
        IsIdle = false;
        HandleException(String::fromUtf8(e.what()));
    }
    if (DebugMODE && FLista)
        qlvdata::TraceMsg("Lista " + IntToStr(FLista->FID) + ": pas " + FSP->ProcName(), ErrorMessage);
}

void TListaThread::Execute()
{
    while (!Terminated())
    {
        // Terminate sets none of these events, so the wait has a limit: an idle worker notices a
        // stop within about 100 ms.
        if (FWake->WaitFor(100) != wrSignaled)
            continue;
        if (FEvent1->WaitFor(0) == wrSignaled)
        {
            RunStep();
            // State is set before the call because InitManager chooses its branch by it. While
            // Synchronize runs, the worker stands still, so the main thread may prepare FSP for
            // the next step.
            State = ReadyGetTemporarFinal;
            Synchronize([this] { if (FLista) FLista->InitManager(); });
        }
        // A final step requested during that InitManager call is taken here in the same turn; the
        // wake signal left over costs one empty turn.
        if (FEvent2->WaitFor(0) == wrSignaled)
        {
            RunStep();
            State = ReadyFinisareTemporarFinal;
            Synchronize([this] { if (FLista) FLista->InitManager(); });
        }
        // the third request kind has no producer: it is taken and dropped
        FEvent3->WaitFor(0);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Construction

void TQlvLista::CreateLists()
{
    // Both constructors call this first, so the rest of the class uses the lists without null
    // tests.
    for (int i = 0; i < HFCount; ++i)
    {
        FHeaderFooter[i] = std::make_unique<TStringList>();
        HFInfo[i] = std::make_unique<TStringList>();
        HFParms[i] = std::make_unique<TStringList>();
        HFImages[i] = std::make_unique<TStringList>();
        NamesParsed[i] = std::make_unique<TStringList>();
    }
    for (auto *l : {&FFields, &FParams, &DinamicColls, &PosibleDinamicColls, &DinamicRoots, &ExpresiiCol, &FCalculate,
                    &FColorate, &FEtajateDoc, &MiezColl, &ParmNames, &ParmValues, &PivotData, &PivotCols,
                    &PivotFields, &FIndexes, &FWhere, &FCFData, &FCFExpr, &FCFTotalKind})
        *l = std::make_unique<TStringList>();
    ExpresiiCol->SetSorted(true);
    Bloc = std::make_unique<TQlvBloc>();
    for (auto &p : HFParsed)
    {
        p = std::make_unique<TPaintLines>();
        p->SourceLista = this;
    }
}

TQlvLista::TQlvLista()
{
    CreateLists();
}

// The order matters: id and version come first, since set, depot name and rights depend on them;
// Rights runs before StoredResult, which reads lstDWH; and the depot flags are computed after
// StoredResult, since it may change both arguments.
TQlvLista::TQlvLista(int32_t ID, TComponent *Sender, TForm *Frame, bool aTemporarDepozitatFinal,
                     bool aTemporarDepozitatBrut, TQlvSQLConnection *aConnection, bool aListareQuiet,
                     bool aAfisareQuiet, TObject *aKConst)
{
    CreateLists();
    FConnection = aConnection;
    FKConst = aKConst;
    ListareQuiet = QuietMode = aListareQuiet;
    AfisareQuiet = aAfisareQuiet;
    ListaFaraDepozitare = false;

    SubunitateCurentaLista = g_Subunitate(aConnection);
    DenSubunitateCurentaLista = g_denSubunitate(aConnection);
    if (CodSetListe == 0)
        CodSetListe = 1;
    NotBlind = !Quelvar_DeskTopApp || AccesGranted("BLIND");
    FDisplayName = MlFormat(MlTxt(Ml1 ? Ml1->mlListaNouaIds : nullptr, "Lista noua ID=%s"), {IntToStr(ID)});

    if (Sender)
    {
        MyAction = nullptr;
        const intptr_t tag = ID != 0 ? Sender->Tag() : 0;
        // Only the low 16 bits of the tag are compared with ID. A mismatch is reported and the run
        // goes on with ID, while the version still comes from the tag.
        if (ID > 0 && (int32_t(tag) & 0xFFFF) != ID)
        {
            String capt;
            ListMultiLangMsgDlg(MlFormat(MlTxt(Ml ? Ml->mlIdListaAiurits : nullptr, "ID lista aiurit!##%s#"),
                                         {FDisplayName}),
                                capt, mtError);
        }
        FID = ID;
        // For tag 196710, or 0x30066, the shift by 16 leaves version 3, and the low half is list
        // 102. A tag of 0 or below gives version 0.
        FVer = tag >= 1 ? int64_t((uint32_t(tag) >> 16) & 0xFFFF) : 0;
        FOldVer = FVer;
        if (Liste)
        {
            // A sender that is no action, a button for instance, is matched to the action with the
            // same tag, which then supplies the caption.
            TComponent *a = dynamic_cast<TAction *>(Sender) ? Sender : Liste->GetActionByTag(tag);
            if (a)
            {
                LastMenuAction = a->Tag();
                MyAction = a;
                if (auto *act = dynamic_cast<TCustomAction *>(a))
                    FDisplayName = act->Caption();
            }
        }
    }
    else
    {
        FID = ID;
        FVer = 0;
    }

    FSetId = GetSetIDLista(FID, FVer, aConnection);
    InitFldSizeExceptie();

    TQlvSQLConnection *c = Conn();
    Unic = SeqNextValOrRaise(c, "seq_JobUnic", c->Admin());
    // Unic makes the name differ between runs of the same list and version: list 102, version 3
    // and Unic 5012 give J102_3_5012.
    NumeDepozitOracle = "J" + IntToStr(FID) + "_" + IntToStr(FVer) + "_" + IntToStr(Unic);

    if (!SetParamJob && !aTemporarDepozitatBrut)
    {
        CodModificari = SeqNextValOrRaise(c, "SEQ_MODIFICARI_CODMODIFICARE", c->Admin());
        // Goes through ExecOwnRow because the block commits, and the connection may carry the
        // caller's open work.
        ExecOwnRow(c, "BEGIN INSERT INTO <OWNER>.Modificari (CODMODIFICARE, CODMASTER, TABLENAME, DATAMODIF, "
                      "USERMODIF, TIPMODIF) VALUES (" +
                          IntToStr(CodModificari) + ", " + IntToStr(FID) + ", 'START', " + SQL_SysDate() + ", " +
                          IntToStr(g_UserID(aConnection)) + ", 9); COMMIT; END;");
    }

    InitDB2Var = TInitDB2Var();
    InitDB2Var.idDrepturi = int32_t(FID);
    Rights();
    // Both flags go by reference: when the stored result is taken, the first turns true and the
    // second false, and the assignments that follow read the new values.
    StoredResult(aTemporarDepozitatBrut, aTemporarDepozitatFinal);
    TemporarDepozitatBrut = FortareUltimulDepozit || aTemporarDepozitatBrut;
    TemporarDepozitatFinal = aTemporarDepozitatFinal || (!QuietMode && (AfisareQuiet || PrintareQuiet || ExportQuiet));
    FInvisibleMode = ListareQuiet || ListareJob || AfisareQuiet || TemporarDepozitatFinal;
    FMDIFrame = Frame;

    if (Quelvar_DeskTopApp && !SetParamJob && !QuietMode && !ListareJob && !ListareQuiet && Liste)
        RecentLists(Sender);

    FSP = std::make_unique<TQlvDBStoredProc>(nullptr);
    FSPx = std::make_unique<TQlvDBStoredProc>(nullptr);
    FSP->SetSqlConnection(c);
    FSPx->SetSqlConnection(c);
    FSP->SetProcName("PKG_LIST_STRUCT.list_counter");
    FSP->ExecProc();
    Instanceid = FSP->Params()[0].AsString();
}

void TQlvLista::Rights()
{
    lstDWH = lstExport = lstAdauga = lstModific = lstPrint = lstSave = false;
    if (FID < 0)
    {
        lstExport = lstAdauga = lstModific = lstPrint = lstSave = true;
        return;
    }
    int32_t &id = InitDB2Var.idDrepturi;
    // Ids in these bands of 5000 share the rights of the band's start: 20137 is looked up as 20000
    // and 47000 as 45000, while 41000 stays itself.
    for (int32_t b : {20000, 25000, 30000, 45000, 50000, 55000, 60000})
        if (id >= b && id < b + 5000)
            id = b;
    int32_t &d = InitDB2Var.Drepturi;
    // 63 sets the bits 1 to 32 and leaves out 64, so list 0 and runs outside the desktop program
    // start with all rights but lstDWH.
    d = (id == 0 || !Quelvar_DeskTopApp) ? 63 : GetDrepturiCodExtern("LISTE_" + IntToStr(id));
    // A list in no set has no rights for a user without BLIND.
    if (FSetId == 0 && !NotBlind)
        d = 0;
    // Bit 1 opens the others: 19 (16 + 2 + 1) gives export and print, while 18 gives nothing. Ids
    // 40000 to 43999 take their bits without needing bit 1.
    if ((id >= 40000 && id <= 43999) || (d & 1))
    {
        lstExport = d & 2;
        lstAdauga = d & 4;
        lstModific = d & 8;
        lstPrint = d & 16;
        lstSave = d & 32;
        lstDWH = d & 64;
    }
}

// Switches the run to a stored result when the lookup names one and either lstDWH is set or the
// user agrees. Otherwise both flags stay as they came.
void TQlvLista::StoredResult(bool &aTemporarDepozitatBrut, bool &aTemporarDepozitatFinal)
{
    if (SetParamJob || QuietMode || AfisareQuiet || aTemporarDepozitatBrut || !Quelvar_ListaDinDepozit ||
        (FID >= 40000 && FID <= 43999))
        return;
    const String t = NumeTablaDepozitByID(FID, FVer, JOB_DataIni, JOB_DataFin, Job_FaraTotal, Job_CeAmSelectat,
                                          JCL_CodJob1);
    if (t == "?")
        return;
    // Set before VreaDinDepozit is called, which reads the stamp under this name.
    NumeDepozitOracle = t;
    if (lstDWH || VreaDinDepozit())
    {
        aTemporarDepozitatBrut = true;
        aTemporarDepozitatFinal = false;
        FortareUltimulDepozit = true;
    }
}

bool TQlvLista::VreaDinDepozit()
{
    BreakDown = false;
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn());
    sp.SetProcName("PKG_LIST_STRUCT.GetTimeStamp");
    sp.Params()[1].SetAsString(NumeDepozitOracle);
    sp.ExecProc();
    String stamp = sp.Params()[0].AsString();
    // A stamp of X ends it without a question, and the list is built fresh.
    if (UpperCase(stamp) == "X")
        return false;
    const int p = Pos(" ", stamp);
    if (p > 0)
    {
        const String data = Copy(stamp, 1, p);
        // Only the part after the first space is changed, so 10.30.15 becomes 10:30:15 while dots
        // in the date stay.
        const String ora = StringReplace(Copy(stamp, p, 255), ".", ":", {rfReplaceAll});
        stamp = " " + Job_CeAmSelectat + " - " + data + " ora " + ora;
    }
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption("Alege!");
    dlg.SetSorted(false);
    for (auto [text, value] : {std::pair<String, int>(stamp + "   ", 2), {" Lista proaspata ?   ", 1}})
    {
        auto *it = new TQlvDBListDlgItem;
        it->Display = text;
        it->Cod = value;
        it->FntStyle = {fsBold};
        dlg.Add(it);
    }
    dlg.SetSelectedIndex(0);
    dlg.SetVisibleItems(3);
    const int r = dlg.Execute(nullptr, 400, 30);
    // Closing the dialog also answers true, so BreakDown is what tells a cancel from a wish for
    // the stored result.
    BreakDown = r < 0;
    if (r < 0)
        return true;
    return static_cast<TQlvDBListDlgItem *>(dlg.GetItem(r))->Cod != 1;
}

// Puts this list first and moves the others down, dropping its old entry and empty slots. With A,
// B, C stored, opening C gives C, A, B; with 11 other lists stored, the last one falls out.
void TQlvLista::RecentLists(TComponent *Sender)
{
    if (FID < 0 || !KOptiuni)
        return;
    int32_t ids[11];
    String caps[11];
    ids[0] = int32_t(PackListTag(FID, FVer));
    caps[0] = Sender && dynamic_cast<TAction *>(Sender) ? Sender->Name() : String();
    int n = 1;
    for (int i = 0; i < 11 && n < 11; ++i)
    {
        const int32_t id = KOptiuni->vectRecentActionL[i];
        if (id == 0 || id == ids[0])
            continue;
        ids[n] = id;
        caps[n] = KOptiuni->vectRecentActionLH[i];
        ++n;
    }
    for (int i = 0; i < 11; ++i)
    {
        KOptiuni->vectRecentActionL[i] = i < n ? ids[i] : 0;
        KOptiuni->vectRecentActionLH[i] = i < n ? caps[i] : String();
    }
    Liste->BagaOptiuniInPopUp();
}

void TQlvLista::StopWorker()
{
    if (!aThread)
        return;
    ForceCloseLista = true;
    // a step that is running ends first; its report finds the list closing and does nothing
    aThread->Terminate();
    if (aThread->Started() && !aThread->Finished())
        aThread->WaitFor();
    if (Quelvar_DeskTopApp)
        qlvdata::TraceMsg("Lista " + IntToStr(FID) + ": firul oprit", "");
    // The worker keeps raw pointers to this list and to FSP, so it is destroyed while both still
    // exist.
    aThread.reset();
}

TQlvLista::~TQlvLista()
{
    StopWorker();
    FieldsIniFile.reset();
    // the chart first: its panel may sit in the window
    delete FGrafic;
    FGrafic = nullptr;
    // A list loaded from disk does not delete its window here; the pointer is just dropped.
    if (!IsLoadedFromDisk)
        delete FForm;
    FForm = nullptr;
    // FFields, PivotData and PivotCols hold raw pointers to their objects, so these are deleted by
    // hand before the string lists go.
    for (int i = 0; i < FFields->Count(); ++i)
        delete FFields->Objects(i);
    for (auto *l : {PivotData.get(), PivotCols.get()})
        for (int i = 0; i < l->Count(); ++i)
            delete l->Objects(i);
    ClearStringList(FCalculate.get());
    ClearStringList(FColorate.get());
    ClearStringList(FEtajateDoc.get());
    // A connection not shared by several documents is given back: released from the connection
    // list when CloseListConnection is 1, otherwise only marked as no longer busy. The cast also
    // yields null for a null FConnection.
    if (auto *pc = dynamic_cast<TConnectionInstance *>(FConnection); pc && !pc->MultiDocument)
    {
        TKConst *k = FKConst ? dynamic_cast<TKConst *>(FKConst) : KConst;
        if (k && k->AsInteger("CloseListConnection") == 1 && Qlv32_ConnectionList)
            Qlv32_ConnectionList->ReleaseConection(pc);
        else
            pc->Busy = false;
    }
    delete FDataSet;
}

// A null FConnection means the main connection, so code should ask Conn() and not read the field.
TQlvSQLConnection *TQlvLista::Conn() const
{
    return FConnection ? FConnection : Qlv32_MainSQLConnection;
}

void TQlvLista::DropTmptable(const String &Tbl)
{
    if (!Temporar || IsLoadedFromDisk)
        return;
    // An explicit name wins, then FTmpTableOld, then Internal_FTmpTable; with all three empty
    // nothing is dropped.
    const String t = !Tbl.isEmpty() ? Tbl : !FTmpTableOld.isEmpty() ? FTmpTableOld : Internal_FTmpTable;
    if (t.isEmpty() || !Conn())
        return;
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn());
    sp.SetProcName("PKG_LIST_STRUCT.DropTbl");
    sp.Params()[0].SetAsString(t);
    // a depot's stored raw table is not the session's to drop
    sp.Params()[1].SetAsBCD(TBcd(int64_t(TemporarDepozitatBrut ? 0 : 1)));
    for (int i = 2; i < 5; ++i)
        sp.Params()[i].SetAsBCD(TBcd(int64_t(1)));
    sp.ExecProc();
}

TGrafLista *TQlvLista::GrafLista()
{
    if (!FGraf)
        FGraf = std::make_unique<TListaGraf>(this);
    return FGraf.get();
}

// ---------------------------------------------------------------------------------------------------------
// Small members

uint16_t TQlvLista::ListMultiLangMsgDlg(const String &Msg, const String &Capt, int AType, bool Centred)
{
    if (Quelvar_DeskTopApp)
        return MultiLangMsgDlg(Msg, Capt, TMsgDlgType(AType), Centred ? taCenter : taLeftJustify, {mbOK}, mbOK, 0);
    // Without a desktop there is nobody to answer a dialog, so messages gather in ErrMessages,
    // each ended by \r, and the result is 0.
    ErrMessages += Msg + "\r";
    return 0;
}

void TQlvLista::ExecSQLConfig(const String &SSQL)
{
    if (!FConnection)
        FConnection = Qlv32_MainSQLConnection;
    if (SetParamJob)
    {
        ++InitDB2Var.IndexExecSQL;
        try
        {
            TQlvDBStoredProc sp(nullptr);
            sp.SetSqlConnection(FConnection);
            sp.SetProcName("QLVADMIN.PKG_LIST_UTILS.EXEC4LISTCONFIG");
            sp.Params()[0].SetAsLargeInt(InitDB2Var.IndexExecSQL);
            sp.Params()[1].SetAsLargeInt(FID);
            sp.Params()[2].SetAsLargeInt(FVer);
            sp.Params()[3].SetAsString(SSQL);
            sp.ExecProc();
        }
        catch (const std::exception &)
        {
            // In a job a failed statement is traced and skipped, whereas the direct path below
            // lets its exception reach the caller.
            qlvdata::TraceIgnoredError("ExecSQLConfig");
        }
        return;
    }
    FConnection->ExecuteDirect(SSQL);
}

void TQlvLista::BagaLWorkCaption(const String &S)
{
    if (!Quelvar_DeskTopApp)
        return;
    if (FForm)
        FForm->SetInfo(S);
    BagaBWaitHint(S);
    // The caption may be a server error; CheckIsFieldSizeErr picks out errors about a column's
    // width and corrects the stored width.
    CheckIsFieldSizeErr(S);
}

void TQlvLista::AddToHintLista(const String &S)
{
    if (S.isEmpty() || !FForm)
        return;
    // Parts are joined with '#': adding "a" and then "b" gives "a#b".
    FForm->HintLista += (FForm->HintLista.isEmpty() ? String() : String("#")) + S;
}

void TQlvLista::BagaBWaitHint(const String &S)
{
    if (FForm)
        FForm->BWaitHint = FForm->HintLista + (S.isEmpty() ? String() : "#" + S);
}

void TQlvLista::SetModified(bool Val)
{
    FModified = Val;
    if (FInspectorForm)
        FInspectorForm->SetModified(Val);
}

void TQlvLista::SetIndexes(const TStrings &Value)
{
    FIndexes->Assign(Value);
}

void TQlvLista::SetLargeTableMode(bool val)
{
    if (val == FLargeTableMode)
        return;
    FLargeTableMode = val;
    if (FGrid)
        FGrid->SetLargeTableMode(val);
}

void TQlvLista::ClearDinamics(TStringList *D)
{
    D->Clear();
}

void TQlvLista::ClearStringList(TStringList *L)
{
    while (L->Count() > 0)
    {
        delete L->Objects(0);
        L->Delete(0);
    }
    L->Clear();
}

int32_t CateInreg(TQlvSQLConnection *aConnection, const String &T)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(aConnection ? aConnection : Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT Count(*) FROM <OWNER>." + T);
    q.Open();
    return int32_t(q.Fields(0)->AsLargeInt());
}

// Stores the list's columns in LISTCOLS for the job CodJob1. Returns false, with nothing written,
// when AddFieldsAndParams does not know the list.
bool TQlvLista::SaveJobsFields(TQlvSQLConnection *Connection)
{
    FSafeMODE = true;
    FConnection = Connection;
    FromSaveJobsFields = true;
    bool cunoscuta = false;
    try
    {
        cunoscuta = TQlvListeFP::AddFieldsAndParams(this);
    }
    catch (...)
    {
        // The flag must drop on the error path too, or it would stay set for later calls on this
        // list.
        FromSaveJobsFields = false;
        throw;
    }
    FromSaveJobsFields = false;
    if (!cunoscuta)
        return false;

    // Added after AddFieldsAndParams: AddField replaces a field of the same name, so these
    // definitions win.
    AddField("NRCRT", "NrCrt", ftBCD, 0, {ctStandard, ctCod});
    AddField("ROWHEIGHT", "RowHeight", ftBCD, 0, {ctHidden});
    AddField("COLOR", "COLOR", ftBCD, 0, {ctHidden});
    if (FID < 40000 || FID > 43999)
    {
        for (const char *n : {"X_CodBankCont", "X_CodSubunit", "X_CodGest", "X_CodClasaP"})
            AddField(n, n, ftBCD, 0, {ctHidden});
        AddField("x_Judet", "Judet", ftString, 30, {ctStandard});
    }

    TQlvSQLConnection *c = Conn();
    Quelvar_Last_Action = Now();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT * FROM LISTCOLS WHERE CodJob1 = " + IntToStr(CodJob1));
    // With cached updates the deletes and inserts below wait in memory and reach the server only
    // at ApplyUpdates.
    q.SetCachedUpdates(true);
    q.Open();
    while (!q.IsEmpty())
        q.Delete();
    for (int i = 0; i < FFields->Count(); ++i)
    {
        Quelvar_Last_Action = Now();
        const auto *f = static_cast<const TQlvListField *>(FFields->Objects(i));
        q.Append();
        // a code of 0 would collide with every other failed read: the write stops instead
        q.FieldByName("CODLISTCOLS")->SetAsLargeInt(SeqNextValOrRaise(c, "SEQ_LISTCOLS_CODLISTCOLS", "QLVADMIN"));
        q.FieldByName("LISTID")->SetAsLargeInt(FID);
        q.FieldByName("LISTVER")->SetAsLargeInt(0);
        q.FieldByName("CODJOB1")->SetAsLargeInt(CodJob1);
        q.FieldByName("FIELDNAME")->SetAsString(UpperCase(f->Name));
        q.FieldByName("FIELDSIZE")->SetAsInteger(f->FieldLen);
        q.FieldByName("FIELDTYPE")->SetAsInteger(TipColoana(f->FieldType, 0));
        q.Post();
    }
    // the job would export without the columns that did not go in
    if (const int erori = q.ApplyUpdates(-1); erori > 0)
        throw EDatabaseError("Coloanele listei " + IntToStr(FID) + " nu au putut fi salvate (" + IntToStr(erori) +
                             " erori)");
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// The run on the worker

void TQlvLista::RequestStep(bool Final)
{
    // InitVar is copied once, when the thread is created; a later change to it does not reach an
    // existing worker.
    if (!aThread)
    {
        aThread = std::make_unique<TListaThread>();
        aThread->FLista = this;
        aThread->tmptable = InitVar.tmptable;
        aThread->procname = InitVar.procname;
        aThread->fara_total = InitVar.fara_total;
        aThread->LikeDocument = InitVar.LikeDocument;
        aThread->NumeDepozitare = InitVar.NumeDepozitare;
        aThread->BUserList = InitVar.BUserList;
        aThread->CustomViewName = InitVar.CustomViewName;
        aThread->BExpertList = InitVar.BExpertList;
    }
    // From the signal below until InitManager is called, FSP belongs to the worker and the main
    // thread must leave it alone.
    aThread->FSP = FSP.get();
    if (!aThread->Started())
        aThread->Start();
    aThread->Signal(Final ? 2 : 1);
}

// Runs on the main thread through Synchronize. A finished raw step leads to GetTemporarFinal, a
// finished final step to FinisareTemporarFinal and then InitSec; after a failure the error is
// shown and the chain stops.
void TQlvLista::InitManager()
{
    if (!aThread || ForceCloseLista)
        return;
    switch (aThread->State)
    {
    case ReadyGetTemporarFinal:
        if (aThread->LastInitOK)
            GetTemporarFinal(false);
        else
            BagaLWorkCaption("Err.@11 " + aThread->ErrorMessage);
        break;
    case ReadyFinisareTemporarFinal:
        if (aThread->LastInitOK)
        {
            aThread->LastInitOK = FinisareTemporarFinal(false);
            if (aThread->LastInitOK)
                InitSec();
        }
        else
            BagaLWorkCaption("Err.@11 " + aThread->ErrorMessage);
        break;
    default:
        break;
    }
}

// A result of 0 means no limit and is given when large-table mode is off. Otherwise FPacketRecords
// counts first, then the PachetDateListe constant, then 1000; a constant that is not above zero or
// cannot be read falls through to 1000.
int64_t TQlvLista::PacketSize() const
{
    if (!FLargeTableMode)
        return 0;
    if (FPacketRecords > 0)
        return FPacketRecords;
    TKConst *k = FKConst ? dynamic_cast<TKConst *>(FKConst) : KConst;
    if (k && k->K_PachetDateListe)
        try
        {
            if (const int64_t n = k->K_PachetDateListe->AsInteger(); n > 0)
                return n;
        }
        catch (const std::exception &)
        {
            qlvdata::TraceIgnoredError("PachetDateListe");
        }
    return 1000;
}

int TQlvLista::FetchNextPacket()
{
    if (!FFetchSource || !FDataSet || !FDataSet->Active())
        return 0;
    const int64_t size = PacketSize();
    // FFetched counts the rows already taken and marks where the next packet starts. With 2500
    // rows and packets of 1000 the calls bring 1000, 1000 and 500; the fourth brings 0 and frees
    // the source.
    const int n = FDataSet->AppendRowsFrom(*FFetchSource, FFetched, size > 0 ? int(std::min<int64_t>(size, INT32_MAX)) : INT32_MAX);
    FFetched += n;
    if (n == 0)
        FFetchSource.reset(); // all rows came: the result goes
    return n;
}

// Makes the whole run on the calling thread, without the worker: raw data, final table, finish. A
// failed raw step or a forced close ends it before the later steps.
bool TQlvLista::InitDB2(bool ForConfigChanged)
{
    OnThread = false;
    if (ForConfigChanged && !FTmpTableOld.isEmpty())
        SetTMPTable(FTmpTableOld);
    if (ForceCloseLista)
        return false;
    if (!GetDateBruteLista(ForConfigChanged))
        return false;
    GetTemporarFinal(ForConfigChanged);
    return FinisareTemporarFinal(ForConfigChanged);
}

bool TQlvLista::OpenFinalDataSet(const String &Where)
{
    // the list's dataset is its working table in display order; in a list window it comes in packets, the
    // first one here and the rest from the window's timer
    try
    {
        // The new query is opened before anything old is let go, so failing SQL leaves the shown
        // rows in place.
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(Conn());
        q->SetSQLText(FMasterCommandText + Where + " Order By GlobalID");
        q->Open();
        if (FGrid) // the grid lets go of the old rows before they go
            FGrid->SetDataSet(nullptr);
        FFetchSource.reset();
        FFetched = 0;
        delete FDataSet;
        FDataSet = new TMemTable(nullptr);
        FDataSet->CopyFieldDefs(*q);
        FDataSet->CreateDataSet();
        // Without a window there is no timer to fetch the rest, so all rows are loaded at once;
        // the other cases in this test do the same.
        const bool whole = !FForm || FForm->IsDocument || Centralizat || IsLoadedFromDisk;
        if (whole)
            FDataSet->CopyDataSet(*q, false);
        else
        {
            // FFetchSource takes over q and keeps the query open for later packets.
            // FetchNextPacket also needs FDataSet created and active, as done above.
            FFetchSource = std::move(q);
            FetchNextPacket();
        }
        FDataSet->First();
        if (FGrid)
            FGrid->SetDataSet(FDataSet);
        if (FForm)
        {
            if (FForm->TablaLista) // a rebuilt list: the window follows the new rows
                FForm->TablaLista = FDataSet;
            // In packet mode this is the size of the first packet, not of the entire result.
            FForm->Inregistrari = FDataSet->RecordCount();
            FForm->LInreg.Caption = IntToStr(FForm->Inregistrari);
            if (whole)
            {
                FForm->FetchNextPacket = nullptr;
                FForm->EOFTbl = true;
            }
            else
            {
                // The lambda holds this list by raw pointer, so the window must not call it after
                // the list is gone.
                FForm->FetchNextPacket = [this] { return FetchNextPacket(); };
                FForm->StartFetch();
            }
        }
        return true;
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("OpenFinalDataSet");
        return false;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Parameters, fields, header texts, print settings

void TQlvLista::ClearParams()
{
    ParmNames->Clear();
    ParmValues->Clear();
    FParams->Clear();
    if (SetParamJob && aCodJob1 > 0)
    {
        // the job's subunit and job line go to the server's job values of the list's connection
        try
        {
            TQlvDBStoredProc sp(nullptr);
            sp.SetSqlConnection(Conn());
            sp.SetProcName("PKG_ORA_LISTS.GET_VALUES_FROM_TMP");
            sp.Params()[1].SetAsLargeInt(SubunitateCurentaLista > 1 ? SubunitateCurentaLista : 0);
            sp.Params()[2].SetAsLargeInt(aCodJob1);
            sp.ExecProc();
        }
        catch (const std::exception &)
        {
            qlvdata::TraceIgnoredError("SetValoriTMP");
        }
    }
}

// Names are stored in upper case, so "dataIni" and "DATAINI" are one parameter. ParmNames and
// ParmValues run in parallel and must change together at the same index; a repeated name replaces
// the old value and moves to the end.
void TQlvLista::AddParam(const String &Name, const String &Value)
{
    const String key = UpperCase(Name);
    const int i = ParmNames->IndexOf(key);
    if (i >= 0)
    {
        ParmNames->Delete(i);
        ParmValues->Delete(i);
    }
    ParmNames->Add(key);
    ParmValues->Add(Value);
}

void TQlvLista::AddParam(const String &Name, const Variant &Value)
{
    AddParam(Name, Value.AsString());
}

// Gives back text whatever type went in, and an empty Variant for an unknown name.
Variant TQlvLista::ParamValue(const String &Name) const
{
    const int i = ParmNames->IndexOf(UpperCase(Name));
    return i < 0 ? Variant() : Variant(ParmValues->Strings(i));
}

bool TQlvLista::HasParam(const String &Name) const
{
    return ParmNames->IndexOf(UpperCase(Name)) >= 0;
}

int TQlvLista::ParamCount() const
{
    return ParmNames->Count();
}

void TQlvLista::GetParamNewVersion()
{
    TQlvDBSQLTable q(nullptr);
    // Package state and temporary rows are visible only to the database session that made them, so
    // the connection of FSP is preferred to Conn().
    q.SetConnection(FSP && FSP->SqlConnection() ? static_cast<TQlvSQLConnection *>(FSP->SqlConnection()) : Conn());
    q.SetSQLText(Quelvar_POSTGRES ? "SELECT DENUMIRE, VALOARE FROM TMP_LIST_PARAMS ORDER BY IDX "
                                  : "SELECT * FROM TABLE(<OWNER>.PKG_list_Struct.GET_PARAM)");
    q.Open();
    for (; !q.Eof(); q.Next())
        AddParam(q.Fields(0)->AsString(), q.Fields(1)->AsString());
}

// The pointer is owned by FFields and dies when DelField, or AddField with the same name, removes
// the field.
TQlvListField *TQlvLista::FieldByKey(const String &nume) const
{
    const int i = FFields->IndexOf(UpperCase(nume));
    return i < 0 ? nullptr : static_cast<TQlvListField *>(FFields->Objects(i));
}

void TQlvLista::AddField(const String &nume, const String &disp, TFieldType tip, int32_t len,
                         TQlvListColumnTypes tipcol, int32_t aTag, const String &codefieldname)
{
    // Adding a name again replaces the field and moves it to the end of the list. Lookups use the
    // upper-case key, while Name keeps the spelling given.
    DelField(nume);
    // A width in the ini data overrides the one given, but only for strings; InitFldSizeExceptie
    // prepares that data.
    if (FieldsIniFile && tip == ftString)
        len = FieldsIniFile->ReadInteger("STRINGS", nume, len);
    auto *f = new TQlvListField;
    f->Name = nume;
    f->DisplayName = disp;
    f->FieldType = tip;
    f->FieldLen = len;
    f->DateField = tip == ftTimeStamp;
    f->NumericField = tip == ftSmallint || tip == ftInteger || tip == ftWord || tip == ftFloat || tip == ftBCD ||
                      tip == ftFMTBcd;
    f->ColumnType = tipcol;
    f->Tag = aTag;
    f->CodeFieldName = codefieldname;
    FFields->AddObject(UpperCase(nume), f);
}

void TQlvLista::DelField(const String &nume)
{
    const int i = FFields->IndexOf(UpperCase(nume));
    if (i < 0)
        return;
    delete FFields->Objects(i);
    FFields->Delete(i);
}

// PerItem puts the line break before each item, otherwise it comes after: "a" and "b" give
// "\r\na\r\nb" or "a\r\nb\r\n". No items give an empty text.
String TQlvLista::ComputeSectionText(THFIndex Index, bool PerItem)
{
    // each line of a section is one item of text
    String r;
    for (int l = 0; l < FHeaderFooter[Index]->Count(); ++l)
    {
        const String item = FHeaderFooter[Index]->Strings(l);
        r += PerItem ? "\r\n" + item : item + "\r\n";
    }
    return r;
}

static String CleanFileName(String s)
{
    // For example, A|B*2/3 becomes A_Bx2_3.
    for (auto [a, b] : {std::pair<const char *, const char *>("|", "_"), {"*", "x"}, {"/", "_"}, {"\\", "_"}})
        s = StringReplace(s, a, b, {rfReplaceAll});
    return s;
}

void TQlvLista::SetHeaderFooter(THFIndex Index, const TStringList &Value)
{
    FHeaderFooter[Index]->Assign(Value);
    Macros::ParseList(*this, Index);
    // Only the sections from hfListFName on have a text in NamesParsed; the others are done here.
    if (Index < hfListFName)
        return;
    String s = ComputeSectionText(Index, true);
    if (Index == hfListFName)
        s = CleanFileName(s);
    if (!s.isEmpty())
        NamesParsed[Index]->SetText(s);
}

void TQlvLista::ParseHeaders()
{
    for (int i = 0; i < HFCount; ++i)
    {
        Macros::ParseList(*this, THFIndex(i));
        // An empty section gets a line with one blank, so that ParseStrings has a line to work on.
        if (FHeaderFooter[i]->Count() == 0)
            FHeaderFooter[i]->Add(" ");
        HFParsed[i]->ba = 1;
        HFParsed[i]->ParseStrings(THFIndex(i), *FHeaderFooter[i]);
    }
    for (int i = hfListFName; i <= hfListMessage; ++i)
    {
        String s = ComputeSectionText(THFIndex(i), false);
        // A file name must be one line, so the breaks go first, then the outer blanks: items "Stoc
        // " and "A/B" give "Stoc A_B".
        if (i == hfListFName)
            s = CleanFileName(Trim(StringReplace(s, "\r\n", "", {rfReplaceAll})));
        if (!s.isEmpty())
            NamesParsed[i]->SetText(s);
    }
}

void TQlvLista::GetPrintSettings(TPrintSetupSettings *S) const
{
    S->PrinterName = PrinterName;
    S->TextMode = TextMode;
    S->LeftMargin = LeftMargin;
    S->RightMargin = RightMargin;
    S->TopMargin = TopMargin;
    S->BottomMargin = BottomMargin;
    S->Landscape = Landscape;
    S->PaperSize = PaperSize;
    S->PaperTray = PaperTray;
    S->Condensed = Condensed;
    S->EightLines = EightLinesPrint;
    // Cleared so that SetPrintSettings marks the grid as modified only if the flag is set between
    // the two calls.
    S->Modified = false;
}

void TQlvLista::SetPrintSettings(const TPrintSetupSettings *S)
{
    PrinterName = S->PrinterName;
    TextMode = S->TextMode;
    LeftMargin = uint16_t(S->LeftMargin);
    RightMargin = uint16_t(S->RightMargin);
    TopMargin = uint16_t(S->TopMargin);
    BottomMargin = uint16_t(S->BottomMargin);
    Landscape = S->Landscape;
    PaperSize = uint16_t(S->PaperSize);
    PaperTray = uint16_t(S->PaperTray);
    Condensed = S->Condensed;
    EightLinesPrint = S->EightLines;
    if (S->Modified && FGrid)
        FGrid->SetModified(true);
}

void TQlvLista::AddPivotData(const String &value, TMemTable *ListPivot)
{
    const int i = PivotData->IndexOf(value);
    if (i >= 0)
    {
        delete PivotData->Objects(i);
        PivotData->Delete(i);
    }
    // The three texts stand in a fixed order, so they can be read by index: AggFunct at 0, Presc
    // at 1, TipCol at 2. They come from the current row of ListPivot.
    auto *l = new TStringList;
    for (const char *f : {"AggFunct", "Presc", "TipCol"})
        l->Add(ListPivot->FieldByName(f)->AsString());
    PivotData->AddObject(value, l);
}

void TQlvLista::AddPivotCols(const String &value, int64_t Cod, TMemTable *ListPivot1)
{
    const int i = PivotCols->IndexOf(value);
    if (i >= 0)
    {
        delete PivotCols->Objects(i);
        PivotCols->Delete(i);
    }
    auto *l = new TStringList;
    // The filter limits the loop to the rows with this code and is switched off afterwards, so
    // that ListPivot1 shows its other rows again. Each value is kept once, in the order it comes.
    ListPivot1->SetFilter("CodListPivot = " + IntToStr(Cod));
    ListPivot1->SetFiltered(true);
    for (ListPivot1->First(); !ListPivot1->Eof(); ListPivot1->Next())
    {
        const String v = ListPivot1->FieldByName("Valoare")->AsString();
        if (l->IndexOf(v) < 0)
            l->Add(v);
    }
    ListPivot1->SetFiltered(false);
    PivotCols->AddObject(value, l);
}

// The stored width of a column only grows: with no row a new one is inserted; with 30 stored, 50
// raises it and 20 changes nothing. Database failures are traced and do not reach the caller.
void UpdateFieldSizeErr(TQlvSQLConnection *FConnection, int64_t aID, const String &aName, int32_t aSize)
{
    try
    {
        TQlvSQLConnection *c = FConnection ? FConnection : Qlv32_MainSQLConnection;
        const String nume = QuotedStr(aName);
        const String cond = "ListID = " + IntToStr(aID) + " AND upper(Columnname) = " + nume;
        ExecOwnRow(c, "DECLARE N " + Sql_Number() + "; BEGIN SELECT Count(*) INTO N FROM QLVADMIN.LISTUSERCOLS "
                      "WHERE ListVer = -1 AND " + cond + "; IF N = 0 THEN INSERT INTO QLVADMIN.LISTUSERCOLS "
                      "(CODLISTUSERCOLS, LISTID, LISTVER, COLUMNNAME, FIELDSIZE) VALUES (" +
                          Sql_GetSeqNextVal("SEQ_LISTUSERCOLS_COD", "QLVADMIN") + ", " + IntToStr(aID) + ", -1, " +
                          nume + ", " + IntToStr(aSize) + "); ELSE UPDATE QLVADMIN.LISTUSERCOLS SET FIELDSIZE = " +
                          IntToStr(aSize) + " WHERE " + cond + " AND FieldSize < " + IntToStr(aSize) +
                          "; END IF; COMMIT; END;");
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("UpdateFieldSizeErr");
    }
}

void TQlvLista::InitFldSizeExceptie()
{
    FieldsIniFile = std::make_unique<TMemIniFile>(ProgramFolder() + "QuelvarList_" + IntToStr(FID) + ".ini");
    TStringList local;
    // Read before the database values are merged in, so local holds just what the file said.
    FieldsIniFile->ReadSectionValues("Strings", local);
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        q.SetSQLText("SELECT COLUMNNAME, FIELDSIZE FROM QLVADMIN.LISTUSERCOLS WHERE LISTVER = -1 AND LISTID = " +
                     IntToStr(FID));
        q.Open();
        for (; !q.Eof(); q.Next())
        {
            const String col = q.Fields(0)->AsString();
            const int32_t s = int32_t(q.Fields(1)->AsLargeInt());
            const int32_t l = FieldsIniFile->ReadInteger("Strings", col, -1);
            // The larger width wins on either side: database 40 and file 60 raise the database,
            // database 80 and file 60 raise the ini data in memory. A column missing in the file
            // reads as -1, so the database value is taken.
            if (s < l)
                UpdateFieldSizeErr(FConnection, FID, col, l);
            else if (l < s)
                FieldsIniFile->WriteString("Strings", col, IntToStr(s));
        }
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("InitFldSizeExceptie");
    }
    // This second pass brings in the columns the database does not have yet; for the others a
    // smaller or equal width changes nothing.
    for (int i = 0; i < local.Count(); ++i)
    {
        bool ok = false;
        const int32_t w = local.ValueFromIndex(i).trimmed().toInt(&ok);
        if (ok && !local.Names(i).isEmpty())
            UpdateFieldSizeErr(FConnection, FID, local.Names(i), w);
    }
}

bool TQlvLista::CheckIsFieldSizeErr(const String &Text)
{
    String S = UpperCase(Text);
    if (Pos("ORA-12899", S) == 0 || Pos("ORA-06512", S) == 0)
        return false;
    const String schema = UpperCase(Conn() ? Conn()->Admin() : String());
    int p = schema.isEmpty() ? 0 : Pos(schema, S);
    if (p == 0)
        return true;
    // With schema QLV, the text "QLV"."T1"."NUME" (REAL: 45, MAXIM: 30) is cut to "T1"."NUME" and
    // what follows, then to NUME, and the part between REAL: and the comma gives 45. A text that
    // breaks off on the way still returns true, since the error itself was recognised.
    S = Copy(S, p + schema.length() + 2, 0x7fffffff);
    p = Pos("\".\"", S);
    if (p == 0)
        return true;
    S = Copy(S, p + 3, 0x7fffffff);
    p = Pos("\"", S);
    if (p == 0)
        return true;
    const String col = Copy(S, 1, p - 1);
    p = Pos("REAL:", S);
    if (p == 0)
        return true;
    S = Copy(S, p + 6, 0x7fffffff);
    p = Pos(",", S);
    if (p == 0)
        return true;
    bool ok = false;
    const int32_t w = StringReplace(Copy(S, 1, p - 1), " ", "", {rfReplaceAll}).toInt(&ok);
    if (!ok)
        return true;
    // Only the stored width is corrected; the failed run is not repeated, hence the message asking
    // to launch the list again.
    UpdateFieldSizeErr(FConnection, FID, col, w);
    String capt;
    ListMultiLangMsgDlg(MlTxt(Ml4 ? Ml4->mlAmCorectatAutomatEroarealanseazaListaDinNou : nullptr,
                              "Am corectat automat eroarea.#Lanseaza lista din nou!"),
                        capt, mtInformation);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Finding and filter texts

String TQlvLista::TraduFiltru(const String &Clauza)
{
    String r;
    FilterCaption.clear();
    if (Clauza.length() > 2)
    {
        // After @@ the rest is taken as ready SQL, up to 500 characters, and doubles as the
        // caption.
        if (Clauza.startsWith("@@"))
        {
            r = Copy(Clauza, 3, 500);
            FilterCaption = r;
        }
        else
        {
            bool any = false;
            // Each line reads type^field=condition, and a leading & or ; in the condition says how
            // it joins the line before. "2^NUME=;x" gives type 2, field NUME and condition x,
            // joined with or; without a mark the join is and.
            for (const String &line : Clauza.split('\r', Qt::SkipEmptyParts))
            {
                const String l = line.startsWith('\n') ? Copy(line, 2) : line;
                const int eq = Pos("=", l);
                const int hat = eq > 0 ? Pos("^", Copy(l, 1, eq - 1)) : 0;
                // A line without =, or without ^ before it, ends the reading; the conditions
                // gathered so far stay.
                if (eq == 0 || hat == 0)
                    break;
                bool ok = false;
                int tip = Copy(l, 1, hat - 1).toInt(&ok);
                if (!ok)
                    tip = 0;
                const String field = Copy(l, hat + 1, eq - hat - 1);
                String cond = Copy(l, eq + 1, 500);
                bool orJoin = false;
                if (cond.startsWith('&'))
                    cond = Copy(cond, 2);
                else if (cond.startsWith(';'))
                {
                    cond = Copy(cond, 2);
                    orJoin = true;
                }
                String capt;
                const String sql = ConditieSQLFromFilter(field, field, cond, tip, capt, nullptr);
                // Skipped before the join word is added, so no "and" or "or" is left hanging.
                if (sql.isEmpty())
                    continue;
                if (any)
                {
                    r += orJoin ? "or" : "and";
                    FilterCaption += orJoin ? " sau \r" : " si \r";
                }
                r += "(" + sql + ")";
                FilterCaption += capt + "\r";
                any = true;
            }
        }
    }
    if (FForm)
        FForm->Filtru = FilterCaption;
    return r;
}

void TQlvLista::DoFind(bool Primu)
{
    if (!FDataSet || !FDataSet->Active())
        return;
    String s = LastSoughtString;
    if (s.isEmpty())
        Primu = true;
    if (Primu)
    {
        if (!InputStringValue(MlTxt(Ml1 ? Ml1->mlCautare : nullptr, "Cautare"),
                              MlTxt(Ml1 ? Ml1->mlCeCaut : nullptr, "Ce caut?"), s, false, false))
            return;
        if (s.isEmpty())
            return;
    }
    s = AnsiUpperCase(s);
    LastSoughtString = s;
    // Every path from here must reach EnableControls, so no return belongs between the two.
    FDataSet->DisableControls();
    const auto mark = FDataSet->GetBookmark();
    auto match = [&](String *field) {
        for (int i = 0; i < FDataSet->FieldCount(); ++i)
            if (AnsiUpperCase(FDataSet->Fields(i)->AsString()).contains(s))
            {
                *field = FDataSet->Fields(i)->FieldName();
                return true;
            }
        return false;
    };
    String field;
    // A first search starts at the top. A repeated one steps off the current row when that row
    // matches, or it would find the same row again.
    if (Primu)
        FDataSet->First();
    else if (match(&field))
        FDataSet->Next();
    bool found = false;
    for (; !FDataSet->Eof(); FDataSet->Next())
        if (match(&field))
        {
            found = true;
            break;
        }
    if (found)
    {
        // The search looks at every field of the dataset, so the match may have no column in the
        // grid; then only the row changes.
        if (FGrid && FGrid->ColumnByFieldName(field))
            FGrid->CurrentField = FGrid->ColumnByFieldName(field)->FieldName();
    }
    else
    {
        FDataSet->GotoBookmark(mark);
        String capt;
        ListMultiLangMsgDlg(MlTxt(Ml ? Ml->mlNamGasitS : nullptr, "N-am gasit ") + "\"" + s + "\"...", capt,
                            mtInformation);
    }
    FDataSet->EnableControls();
}
