#include "framework/utils/FrameworkHooks.h"

#include "framework/controls/QlvAccelControls.h"
#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTitle.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/customizers/QlvCustomizers.h"
#include "framework/controls/SelColor.h"
#include "framework/data/QlvAccel.h"
#include "framework/grids/FindText.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/ViewColsFrm.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvErrors.h"
#include "framework/utils/ChartPrintPrev.h"
#include "framework/utils/PozaFrm.h"
#include "framework/utils/QlvAccelPanel.h"
#include "framework/utils/QlvMemoEdit.h"
#include "framework/utils/QlvMTools.h"
#include "framework/utils/QlvProcTime.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvDBAlphaKeys.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvWindows.h"
#include "framework/utils/TouchMenu.h"
#include "platform/rtl/Hooks.h"

void InstallFrameworkHooks()
{
    InstallQlvErrorsHooks();
    InstallQlvCtrl32GlobalHooks();
    InstallQlvFormsHooks();
    QlvInstallAccelHooks();
    InstallQlvHolderHooks();
    InstallQlvMultiLangDlgHooks();
    QlvDBGridsInstall();
    InstallAlphaKeysHooks();
    InstallTouchMenuHooks();
    QlvSearchFormsInstall();
    FindTextInstall();
    ViewColsInstall();
    QlvDBLookupInstall();
    QlvDBButtonsInstall();
    QlvDBNavigatorToolBarInstall();
    CreateCustomizersManager();
    InstallChartWindowsHooks();
    InstallProcTimeHooks();
    InstallAccelPanelHooks();
    InstallMemoEditHooks();
    InstallQlvMToolsHooks();
    InstallQlvWindowsHooks();
    InstallPozaFrmHooks();
}

namespace
{
template <class F>
std::function<bool()> Set(const F& f)
{
    return [&f] { return bool(f); };
}

TQlvHookInfo By(const char* Name, const char* Installer, std::function<bool()> IsSet)
{
    return {Name, Installer, String(), std::move(IsSet)};
}

TQlvHookInfo Waits(const char* Name, const char* Waiting, std::function<bool()> IsSet)
{
    return {Name, String(), Waiting, std::move(IsSet)};
}

const char* const Grids = "the grids and search forms (framework/grids)";
// the extension unit of the documents fills the designer's lookups of the framework
const char* const cfg = "documents/CfgTableEditSurse";
} // namespace

std::vector<TQlvHookInfo> FrameworkHookList()
{
    auto& d = qlvdata::Hooks();
    auto& v = qlvdata::ViewHooks();
    auto& t = QlvDBTablesHooks();
    auto& s = QlvDBStateLinkHooks();
    auto& a = AccelHooks();
    auto& x = SearchTableIndexHooks();
    auto& tree = QlvTreeSearchHooks();
    const char* const ctrl = "framework/controls/QlvCtrl32Global";
    const char* const dlg = "framework/utils/QlvMultiLangDlg";
    const char* const holder = "framework/utils/QlvHolder";
    const char* const accel = "framework/controls/QlvAccelControls";
    const char* const panel = "framework/utils/QlvAccelPanel";
    const char* const nav = "framework/grids/QlvDBNavigatorToolBar";
    return {
        // platform, reached by the data layer and the visual framework
        By("platform::SetApplicationExceptionHandler", "framework/data/QlvErrors",
           [] { return bool(platform::GetApplicationExceptionHandler()); }),
        By("platform::SetWaitCursorHandler", ctrl, [] { return platform::WaitCursorHandlerSet(); }),
        // the data layer, reaching the visual framework
        By("qlvdata::Hooks().ReadValueWithDefault", ctrl, Set(d.ReadValueWithDefault)),
        By("qlvdata::Hooks().MsgHolderTrace", holder, Set(d.MsgHolderTrace)),
        By("qlvdata::Hooks().MsgHolderTraceSQL", holder, Set(d.MsgHolderTraceSQL)),
        By("qlvdata::Hooks().MsgHolderElapsedTimeSQL", holder, Set(d.MsgHolderElapsedTimeSQL)),
        By("qlvdata::Hooks().ProcStartTime", "framework/utils/QlvProcTime", Set(d.ProcStartTime)),
        By("qlvdata::Hooks().ProcEndTime", "framework/utils/QlvProcTime", Set(d.ProcEndTime)),
        By("qlvdata::Hooks().ShowMessage", dlg, Set(d.ShowMessage)),
        By("qlvdata::Hooks().Application", dlg, Set(d.Application)),
        By("ViewHooks().CreateSearchForm", "framework/grids/QlvSearchFormExt", Set(v.CreateSearchForm)),
        By("ViewHooks().SlotPanel", "framework/grids/QlvSearchFormExt", Set(v.SlotPanel)),
        By("ViewHooks().SlotButton", "framework/grids/QlvSearchFormExt", Set(v.SlotButton)),
        By("ViewHooks().SetColor", ctrl, Set(v.SetColor)),
        By("ViewHooks().SetParentColor", ctrl, Set(v.SetParentColor)),
        By("ViewHooks().SetEnabled", ctrl, Set(v.SetEnabled)),
        By("ViewHooks().SetDown", ctrl, Set(v.SetDown)),
        By("ViewHooks().SetCaption", ctrl, Set(v.SetCaption)),
        By("ViewHooks().MultiColor", ctrl, Set(v.MultiColor)),
        By("ViewHooks().ApplicationDataPath", ctrl, Set(v.ApplicationDataPath)),
        By("ViewHooks().TestMode", ctrl, Set(v.TestMode)),
        By("ViewHooks().ProcessMessages", ctrl, Set(v.ProcessMessages)),
        By("ViewHooks().StatusMessage", "framework/utils/QlvMTools", Set(v.StatusMessage)),
        By("QlvDBTablesHooks().Confirm", dlg, Set(t.Confirm)),
        By("QlvDBTablesHooks().AskForData", panel, Set(t.AskForData)),
        By("QlvDBTablesHooks().ShowStopMark", dlg, Set(t.ShowStopMark)),
        By("QlvDBTablesHooks().FocusControl", ctrl, Set(t.FocusControl)),
        By("QlvDBTablesHooks().ToolbarButton", nav, Set(t.ToolbarButton)),
        By("QlvDBTablesHooks().ShutDownInProgress", ctrl, Set(t.ShutDownInProgress)),
        By("QlvDBTablesHooks().HourGlass", ctrl, Set(t.HourGlass)),
        By("QlvDBTablesHooks().Get_Design_CFGTable", cfg, Set(t.Get_Design_CFGTable)),
        By("QlvDBStateLinkHooks().SetEnabled", ctrl, Set(s.SetEnabled)),
        By("QlvDBStateLinkHooks().SetGridState", "framework/grids/QlvDBGrids", Set(s.SetGridState)),
        By("AccelHooks().ControlType", accel, Set(a.ControlType)),
        By("AccelHooks().ControlLabel", accel, Set(a.ControlLabel)),
        By("AccelHooks().ControlHint", accel, Set(a.ControlHint)),
        By("AccelHooks().ControlValue", accel, Set(a.ControlValue)),
        By("AccelHooks().OnDefaultNavigator", accel, Set(a.OnDefaultNavigator)),
        By("AccelHooks().FindNavigatorButton", accel, Set(a.FindNavigatorButton)),
        By("AccelHooks().ChooseAction", panel, Set(a.ChooseAction)),
        By("AccelHooks().ShowRecorded", accel, Set(a.ShowRecorded)),
        By("AccelHooks().PlayStep", panel, Set(a.PlayStep)),
        By("AccelHooks().AskSingle", panel, Set(a.AskSingle)),
        By("AccelHooks().EditFile", "framework/utils/QlvMemoEdit", Set(a.EditFile)),
        By("AccelHooks().FormCaption", accel, Set(a.FormCaption)),
        By("AccelHooks().UserData", accel, Set(a.UserData)),
        By("SearchTableIndexHooks().SwitchToFieldIndex", "framework/grids/QlvSearchFormExt", Set(x.SwitchToFieldIndex)),
        By("SearchTableIndexHooks().SearchField", "framework/grids/QlvSearchFormExt", Set(x.SearchField)),
        By("QlvSettingsFolder", "framework/controls/QlvForms", Set(QlvSettingsFolder)),
        By("Design_DataConnectionHook", cfg, Set(Design_DataConnectionHook)),
        By("Design_InitGridColumnHook", cfg, Set(Design_InitGridColumnHook)),
        // the visual framework, reaching units of its own library not built yet (direct calls once they are)
        By("TQlvDBSearchBaseForm::EditViewColumns", "framework/grids/ViewColsFrm",
           Set(TQlvDBSearchBaseForm::EditViewColumns)),
        By("TESelColor::PickColorsToClipboard", "framework/utils/PozaFrm", Set(TESelColor::PickColorsToClipboard)),
        By("QlvTreeSearchHooks().ExecuteTree", "framework/grids/FindText", Set(tree.ExecuteTree)),
        By("QlvTreeSearchHooks().FindTreeNext", "framework/grids/FindText", Set(tree.FindTreeNext)),
        By("QlvMainWindowWorkRect", "framework/utils/QlvWindows", Set(QlvMainWindowWorkRect)),
        By("Qlv_MsgDlgHook", dlg, Set(Qlv_MsgDlgHook())),
        By("QlvAlphaKeysExecute", "framework/utils/QlvDBAlphaKeys", Set(QlvAlphaKeysExecute)),
        By("QlvExecuteDBAlphaKeys", "framework/utils/QlvDBAlphaKeys", Set(QlvExecuteDBAlphaKeys)),
        By("TouchMenuPopup", "framework/utils/TouchMenu", Set(TouchMenuPopup)),
        By("Qlv_CreateChartPrintPreview", "framework/utils/ChartPrintPrev", Set(Qlv_CreateChartPrintPreview)),
        By("Qlv_CreateChartExport", "framework/utils/ChartPrintPrev", Set(Qlv_CreateChartExport)),
        // the visual framework, reaching the system library
        By("TQlvDBSearchBaseForm::NavDocProcedure", "documents/NavigatorDoc",
           Set(TQlvDBSearchBaseForm::NavDocProcedure)),
        Waits("TQlvDBSearchBaseForm::LogDocProcedure", "a viewer of a document's change log",
              Set(TQlvDBSearchBaseForm::LogDocProcedure)),
        Waits("SqlOraToPGConverter", "the Oracle-to-PostgreSQL conversion (dbconvert)", Set(SqlOraToPGConverter)),
    };
}
