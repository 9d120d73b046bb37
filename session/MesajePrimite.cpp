// The received messages: read, selected, deleted or marked as read in groups of at most 500, never the
// messages addressed to everybody.
#include "session/MesajePrimite.h"

#include "crm/NMesajeDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"

#include <exception>

TFrmMesajePrimite *FrmMesajePrimite = nullptr;

namespace
{
String Atentie()
{
    if (TTextModule *m = FindTextModule("Ml3"))
        if (m->FindTemplate("mlAtentie"))
            return m->TextOf("mlAtentie");
    return "Atentie!";
}

TQlvGlassButton *Buton(TFrmMesajePrimite *f, const char *Name, const String &Caption, int Left)
{
    auto *b = new TQlvGlassButton(f);
    b->SetName(Name);
    b->SetParent(f->Panel1);
    b->SetCaption(Caption);
    b->SetBounds(Left, 4, 100, 34);
    return b;
}
} // namespace

std::vector<String> StatementsMesaje(const std::vector<int64_t> &Coduri, bool Sterge)
{
    std::vector<String> r;
    for (size_t i = 0; i < Coduri.size(); i += 500)
    {
        String lista;
        for (size_t j = i; j < Coduri.size() && j < i + 500; ++j)
            lista += (j > i ? "," : "") + IntToStr(Coduri[j]);
        r.push_back(Sterge ? "Begin DELETE FROM QLVADMIN.MESAJE WHERE CODMESAJ in (" + lista + "); Commit; end;"
                           : "Begin UPDATE  QLVADMIN.MESAJE1 SET CITIT = 1 WHERE CODMESAJ1 in (" + lista +
                                 "); Commit; end;");
    }
    return r;
}

TFrmMesajePrimite::TFrmMesajePrimite(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmMesajePrimite");
    // The title bar first, so that it stays above the panels aligned to the top.
    CreateTitleBar();
    CreateLabelInfo();
    SetClientSize(760, 480);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    SetFormStyle(fsStayOnTop);
    AllMess = false;
    tLog = new TQlvDBSQLTable(nullptr);
    tLog->SetName("tLog");
    dsLog = new TDataSource(this);
    dsLog->SetName("dsLog");
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(42);
    Panel1->SetCaption(String());
    BIes = Buton(this, "BIes", "I&esire", 650);
    BIes->SetCancel(true);
    BIes->SetModalResult(mrCancel);
    bSterg = Buton(this, "bSterg", "Sterg", 8);
    bSterg->SetHint("Sterg mesajele primite");
    bSterg->OnClick = [this](TObject *s) { bStergClick(s); };
    BCitite = Buton(this, "BCitite", "Citite", 112);
    BCitite->SetHint("Marcheaza mesajele CITIT");
    BCitite->OnClick = [this](TObject *s) { BCititeClick(s); };
    Mesaj = new TQlvDBActiveMemo(this);
    Mesaj->SetName("Mesaj");
    Mesaj->SetParent(this);
    // The text of the current message, under the list and above the buttons.
    Mesaj->SetAlign(alBottom);
    Mesaj->SetHeight(110);
    Mesaj->SetReadOnly(true);
    Mesaj->SetDataSource(dsLog);
    Mesaj->SetDataField("Text");
    gLOg = new TQlvDBGrid(this);
    gLOg->SetName("gLOg");
    gLOg->SetParent(this);
    gLOg->SetAlign(alClient);
    gLOg->SetDataSource(dsLog);
    const struct
    {
        const char *Camp, *Titlu;
    } coloane[] = {{"Text", "Mesaj"}, {"From_User", "De la:"}, {"DATA", "Data"}, {"SELECTAT", "Select"}};
    for (const auto &c : coloane)
    {
        TColumn *col = gLOg->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
    }
    gLOg->Columns()->Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    gLOg->OnDrawACell = [this](TObject *s, TCanvas *c, const TRect &r, int dc, TColumn *col, uint32_t st, bool &p)
    { gLOgDrawACell(s, c, r, dc, col, st, p); };
    gLOg->OnEditButtonClick = [this](TObject *s) { gLOgEditButtonClick(s); };
    gLOg->OnDblClick = [this](TObject *s) { gLOgDblClick(s); };
    gLOg->OnRefreshButtonClick = [this](TObject *) { GetLog(); };
}

TFrmMesajePrimite::~TFrmMesajePrimite()
{
    dsLog->SetDataSet(nullptr);
    delete tLog;
    tLog = nullptr;
    if (FrmMesajePrimite == this)
        FrmMesajePrimite = nullptr;
}

void TFrmMesajePrimite::DoShow()
{
    TQlvTitleForm::DoShow();
    QlvTitleFormShow(this);
}

void TFrmMesajePrimite::Resize()
{
    TQlvTitleForm::Resize();
    if (gLOg)
        gLOg->ExpandToGridWidth();
}

void TFrmMesajePrimite::QlvTitleFormShow(TObject *)
{
    tLog->SetConnection(QlvConn);
    gLOg->InitConfig(Name(), "0", "?");
    sel = 0;
    GetLog();
    SetCaption(g_sUser(QlvConn) + "!");
    bSterg->SetVisible(true);
    BCitite->SetVisible(true);
}

String TFrmMesajePrimite::SqlLog() const
{
    String sql =
        "SELECT 0 AS SELECTAT, M.CODMESAJ, M1.CODMESAJ1, "
        " COALESCE(NULLIF(M.TEXT, ''), CAST(M.TEXTLUNG AS VARCHAR(300))) AS TEXT, UPPER(M1.TO_USER) AS To_User, "
        " M.FROM_USER, M.TIP, M.SKEMAFIRMA, TO_CHAR(M.DATA, 'DD.MM.YYYY HH24:MI:SS') AS DATA, "
        " CASE M.TIP WHEN 0 THEN 'System' WHEN 1 THEN 'Admin' ELSE 'User' END AS TIP_MESAJ, M.DATAAFIS "
        " FROM QLVADMIN.MESAJE M JOIN QLVADMIN.MESAJE1 M1 ON M1.CODMESAJ = M.CODMESAJ "
        " WHERE (COALESCE(M1.TO_USER, '') = '' OR UPPER(M1.TO_USER) = UPPER(:USERNAME)) AND COALESCE(M.TIP, 0) <> 9 ";
    if (OnlyAdmin)
        sql += " AND UPPER(M.FROM_USER) = 'ADMIN' ";
    if (!AllMess)
        sql += " AND COALESCE(M1.STERS, 0) + COALESCE(M1.CITIT, 0) = 0 "
               " AND COALESCE(TO_TIMESTAMP(NULLIF(M.DATAAFIS, ''), 'DD.MM.YYYY HH24:MI:SS'), "
               " TO_TIMESTAMP('01.01.1900 00:00:00', 'DD.MM.YYYY HH24:MI:SS')) <= " +
               SQL_SysDateWithTime() + " ";
    return sql + " ORDER BY M.CODMESAJ, M1.CODMESAJ1";
}

void TFrmMesajePrimite::GetLog()
{
    if (!tLog)
        return;
    tLog->Close();
    tLog->AfterScroll = nullptr;
    dsLog->SetDataSet(nullptr);
    tLog->SetSQLText(SqlLog());
    // The session user: on a locked account the connection itself is the application account's.
    tLog->ParamByName("USERNAME").SetAsString(g_sUser());
    tLog->Open();
    dsLog->SetDataSet(tLog);
    tLog->First();
}

void TFrmMesajePrimite::DoMesajeOneByOne()
{
    tLog->SetConnection(QlvConn);
    GetLog();
    for (tLog->First(); !tLog->Eof(); tLog->Next())
        MultiLangMsgDlg("Admin has spoken!##" + tLog->FieldByName("TEXT")->AsString(), Atentie(), mtWarning,
                        taCenter, {mbOK}, mbOK, 0);
}

void TFrmMesajePrimite::gLOgDrawACell(TObject *, TCanvas *Canvas, const TRect &, int DataCol, TColumn *, uint32_t,
                                      bool &)
{
    if (!tLog->Active() || tLog->IsEmpty())
        return;
    if (tLog->FieldByName("SELECTAT")->AsInteger() == 1)
        Canvas->Brush()->SetColor(TColor(9554175));
    if (DataCol > 2 && tLog->FieldByName("To_User")->AsString() == "ALL")
        Canvas->Brush()->SetColor(TColor(8421631));
}

void TFrmMesajePrimite::Raspunde()
{
    if (!tLog->Active() || tLog->IsEmpty())
        return;
    const String from = tLog->FieldByName("FROM_USER")->AsString();
    if (!from.isEmpty() && tLog->FieldByName("TIP")->AsInteger() == 2)
        AddMesajOracle(Qlv32_MainSQLConnection, false, String(), from);
}

void TFrmMesajePrimite::gLOgEditButtonClick(TObject *)
{
    if (!tLog->Active() || tLog->IsEmpty())
        return;
    TColumn *col = gLOg->SelectedField() ? nullptr : nullptr;
    (void)col;
    if (gLOg->SelectedField() && gLOg->SelectedField()->FieldName().compare("SELECTAT", Qt::CaseInsensitive) == 0)
    {
        TField *f = tLog->FieldByName("SELECTAT");
        const int64_t v = f->AsInteger() == 1 ? 0 : 1;
        tLog->Edit();
        f->SetAsLargeInt(v);
        tLog->Post();
        return;
    }
    Raspunde();
}

void TFrmMesajePrimite::gLOgDblClick(TObject *)
{
    Raspunde();
}

void TFrmMesajePrimite::StergeSauCitite(bool Sterge, const String &Intrebare)
{
    tLog->SetFilter("SELECTAT = 1");
    tLog->SetFiltered(true);
    if (tLog->IsEmpty())
    {
        tLog->SetFiltered(false);
        tLog->SetFilter(String());
    }
    try
    {
        if (MultiLangMsgDlg(Intrebare + "##" + "Continui?", Atentie(), mtConfirmation, taCenter, {mbYes, mbNo},
                            mbNo, 0) == qmrYes)
        {
            std::vector<int64_t> coduri;
            for (tLog->First(); !tLog->Eof(); tLog->Next())
                if (tLog->FieldByName("To_User")->AsString() != "ALL")
                    coduri.push_back(tLog->FieldByName(Sterge ? "CODMESAJ" : "CODMESAJ1")->AsLargeInt());
            for (const String &s : StatementsMesaje(coduri, Sterge))
                Qlv32_MainSQLConnection->ExecuteDirect(s);
        }
    }
    catch (const std::exception &)
    {
        // The list is reloaded either way; the error itself is shown by the caller's handler.
        tLog->SetFiltered(false);
        tLog->SetFilter(String());
        GetLog();
        throw;
    }
    tLog->SetFiltered(false);
    tLog->SetFilter(String());
    GetLog();
    if (tLog->IsEmpty())
        SetModalResult(mrCancel);
}

void TFrmMesajePrimite::bStergClick(TObject *)
{
    StergeSauCitite(true, bSterg->Hint());
}

void TFrmMesajePrimite::BCititeClick(TObject *)
{
    StergeSauCitite(false, BCitite->Hint());
}

void TFrmMesajePrimite::gLOgColumns4TitleButtonClick(TObject *)
{
    if (!tLog->Active() || tLog->IsEmpty())
        return;
    const int64_t v = tLog->FieldByName("SELECTAT")->AsInteger();
    tLog->DisableControls();
    for (tLog->First(); !tLog->Eof(); tLog->Next())
    {
        tLog->Edit();
        tLog->FieldByName("SELECTAT")->SetAsLargeInt(v);
        tLog->Post();
    }
    tLog->EnableControls();
}

void TFrmMesajePrimite::gLOgColumns8TitleButtonClick(TObject *)
{
    sel = sel == 0 ? 1 : 0;
    if (!tLog->Active())
        return;
    tLog->DisableControls();
    for (tLog->First(); !tLog->Eof(); tLog->Next())
    {
        tLog->Edit();
        tLog->FieldByName("SELECTAT")->SetAsLargeInt(sel);
        tLog->Post();
    }
    tLog->EnableControls();
}

void TFrmMesajePrimite::GFilterDblClick(TObject *)
{
    GetLog();
}

void ShowMesaje(TQlvSQLConnection *aConn, bool aOnlyAdmin, bool aAllMess)
{
    TQlvSQLConnection *c = aConn ? aConn : Qlv32_MainSQLConnection;
    NMesajeDB::SetUserNameOnServer(g_sUser(c), c);
    auto *f = new TFrmMesajePrimite(Application ? Application->MainForm() : nullptr);
    FrmMesajePrimite = f;
    try
    {
        f->QlvConn = c;
        f->AllMess = aAllMess;
        f->OnlyAdmin = aOnlyAdmin;
        if (aOnlyAdmin)
            f->DoMesajeOneByOne();
        else
            f->ShowModal();
    }
    catch (...)
    {
        delete f;
        throw;
    }
    delete f;
}
