// A document's printout as a list: always in the foreground on the given connection, with the document's
// context set as parameters that header and footer texts can print.
#include "lists/Lista.h"

#include "lists/ListaRunUtil.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Dialogs.h"

namespace
{
// An empty value or "0" is stored as "?", so the entry keeps a value and Get_ParametriCustom,
// which skips empty ones, still binds it: Qlv_Tip "0" gives "<Qlv_Tip>=?". The caller checks that
// Qlv_Params exists.
void PopuleazaParams(const String &Nume, const String &Val)
{
    Qlv_Params->Add("<" + Nume + ">=" + (Val.isEmpty() || Val == "0" ? String("?") : Val));
}

// Numbers are written as they are, so a zero code stays "0" here instead of turning into "?".
void PopuleazaParamsI(const String &Nume, int64_t Val)
{
    Qlv_Params->Add("<" + Nume + ">=" + IntToStr(Val));
}
} // namespace

bool TQlvLista::InitforDoc(TQlvSQLConnection *Connection, const String &tmptable, const String &procname,
                           const String &fara_total, bool LikeDocument)
{
    bool result = false, refused = false;
    // The context has to be in place before LoadConfig, whose custom SQL looks these names up.
    if (Qlv_Params)
    {
        PopuleazaParams("Qlv_Proiect", Qlv_Proiect);
        PopuleazaParams("Qlv_Beneficiar", Qlv_Beneficiar);
        PopuleazaParams("Qlv_Domeniu", Qlv_Domeniu);
        PopuleazaParams("Qlv_Tip", Qlv_Tip);
        PopuleazaParams("Qlv_Executant", Qlv_Executant);
        PopuleazaParams("Qlv_Problema", Qlv_Problema);
        PopuleazaParams("Qlv_Termen", double(Qlv_Termen) == 0 ? String("?")
                                                              : FormatDateTime(FormatSettings().ShortDateFormat, Qlv_Termen));
        PopuleazaParamsI("Qlv_AGENDA", Qlv_AGENDA);
        PopuleazaParamsI("Qlv_Part", Qlv_Part);
        PopuleazaParamsI("Qlv_Contact", Qlv_Contact);
        PopuleazaParamsI("Qlv_Pers", Qlv_Pers);
        PopuleazaParamsI("Qlv_Subunit", Qlv_Subunit);
        PopuleazaParamsI("Qlv_Gest", Qlv_Gest);
        PopuleazaParamsI("Qlv_CodDoc", Qlv_CodDoc);
        PopuleazaParamsI("Qlv_TipDoc", Qlv_TipDoc);
    }
    FConnection = Connection ? Connection : Qlv32_MainSQLConnection;
    if (FSP)
        FSP->SetSqlConnection(FConnection);
    GetUserDetalii();
    OnThread = false;
    aThread.reset();
    InitVar = TInitVar{FConnection, tmptable, procname, fara_total, LikeDocument};

    // A negative id has no rights entry to ask for, so everything but lstDWH is allowed.
    if (FID < 0)
    {
        lstExport = lstAdauga = lstModific = lstPrint = lstSave = true;
        lstDWH = false;
    }
    else
    {
        // The rights are bits, and without bit 1 the list is refused. For example 19 = 1 + 2 + 16
        // opens the list with export and printing but without adding, changing or saving.
        const int32_t d = GetDrepturiCodExtern("LISTE_" + IntToStr(FID));
        if (!(d & 1))
        {
            MessageAccesDenied("LISTE_" + IntToStr(FID));
            refused = true;
        }
        else
        {
            lstExport = d & 2;
            lstAdauga = d & 4;
            lstModific = d & 8;
            lstPrint = d & 16;
            lstSave = d & 32;
            lstDWH = d & 64;
        }
    }
    if (!refused)
    {
        listarun::ModurileRularii(*this);
        listarun::ColoaneStandard(*this, true);

        FSP = std::make_unique<TQlvDBStoredProc>(nullptr);
        FSP->SetSqlConnection(FConnection);
        FSP->SetProcName("PKG_LIST_STRUCT.list_counter");
        FSP->ExecProc();
        // The instance id is read at once, because LoadConfig may replace FSP when it clones a
        // template.
        Instanceid = FSP->Params()[0].AsString();
        qlvdata::TraceMsg("PKG_LIST_STRUCT.list_counter ", "");

        SetFTmpTable(tmptable);
        // Get_LISTCOLS decides from DinamicColls which dynamic columns are shown, so the set is
        // fetched before LoadConfig unless it is already filled.
        if (DinamicColls->Count() == 0)
            GetDinamicColls(tmptable);
        FProcName = procname;
        FFaraTotal = fara_total;
        AnCreare = g_AnLuna ? g_AnLuna->Lucru().An : 0;
        LunaCreare = g_AnLuna ? g_AnLuna->Lucru().Luna : 0;
        // The form is created before the configuration is loaded, since Get_LISTS writes the title
        // and hint into it; the quiet modes run without one.
        if (!FForm && !AfisareQuiet && !ListareQuiet && !QuietMode)
            CreateForm(LikeDocument);
        LoadConfig();
        InitFormatting();
        GetFiltrareBuffer = GetFiltrare(false);
        if (FForm)
            FForm->TablaLista = nullptr;
        // The rows are shown and their heights calculated only after the data has opened. A
        // failure here leaves result false and leads to the question below.
        if (InitDB2(false))
        {
            listarun::ArataRandurile(*this);
            if (FInspectorForm)
                FInspectorForm->SetupGroups();
            result = true;
            InUpdate = false;
            CalcRowHeights();
            if (FForm)
                FForm->SetInfo("Ok." + FForm->Filtru);
        }
    }
    // Safe mode is offered only after a failure, not after refused rights, which it could not
    // change. Answering yes just sets SafeMODE: this call still returns false, and the list has to
    // be started again.
    if (!result && !refused && Quelvar_DeskTopApp &&
        MultiLangMsgDlg("Vrei sa fortez SafeMode?", String(), mtInformation, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes)
        SafeMODE = true;
    InUpdate = false;
    return result;
}
