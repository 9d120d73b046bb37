#include "framework/utils/LogMailuriFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvClock.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

TFrmLogMailuri* FrmLogMailuri = nullptr;

namespace
{
TQlvGlassButton* Button(TFrmLogMailuri* f, TWinControl* parent, const char* name, const String& caption,
                        const String& hint, TAlign align)
{
    auto* b = new TQlvGlassButton(f);
    b->SetName(name);
    b->SetParent(parent);
    b->SetCaption(caption);
    b->SetHint(hint);
    b->SetShowHint(true);
    b->SetAlign(align);
    b->SetWidth(90);
    return b;
}

TRadioGroup* Choice(TFrmLogMailuri* f, TWinControl* parent, const char* name, std::initializer_list<const char*> items,
                    int index)
{
    auto* r = new TRadioGroup(f);
    r->SetName(name);
    r->SetParent(parent);
    r->SetAlign(alLeft);
    r->SetWidth(150);
    for (const char* i : items)
        r->Items()->Add(i);
    r->SetItemIndex(index);
    return r;
}

TQlvDBSQLTable* Query(TFrmLogMailuri* f)
{
    auto* q = new TQlvDBSQLTable(f);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetCachedUpdates(true);
    return q;
}

void Error(const String& text) { MultiLangMsgDlg(text, String(), mtError, taCenter, {mbOK}, mbOK, 0); }

String Section() { return "ExportLst" + String::number(g_UserID()) + "_Firma_" + String::number(g_FirmaCurenta()); }
} // namespace

TFrmLogMailuri::TFrmLogMailuri(TComponent* AOwner) : TQlvDBEditForm(AOwner)
{
    BeginLoading();
    SetName("FrmLogMailuri");
    SetClientSize(900, 600);
    PFilter = new TPanel(this);
    PFilter->SetName("PFilter");
    PFilter->SetParent(this);
    PFilter->SetAlign(alTop);
    PFilter->SetHeight(60);
    PFilter->SetCaption(String());
    auto* l = new TLabel(this);
    l->SetName("LFiltrare");
    l->SetParent(PFilter);
    l->SetAlign(alLeft);
    l->SetCaption("Filtrare eMail ->");
    RStatus = Choice(this, PFilter, "RStatus", {"active", "ascunse"}, 0);
    ROwner = Choice(this, PFilter, "ROwner", {"proprii ", "toate "}, 0);
    RDirection = Choice(this, PFilter, "RDirection", {"trimise", "primite", "trimise+primite"}, 0);
    BPreluare = Button(this, PFilter, "BPreluare", "Preluare", String(), alLeft);
    BPreluare->OnClick = [this](TObject*) { GetLog(); };

    auto* bottom = new TPanel(this);
    bottom->SetName("PBottom");
    bottom->SetParent(this);
    bottom->SetAlign(alBottom);
    bottom->SetHeight(130);
    bottom->SetCaption(String());
    MMesaj = new TMemo(this);
    MMesaj->SetName("MMesaj");
    MMesaj->SetParent(bottom);
    MMesaj->SetAlign(alLeft);
    MMesaj->SetWidth(420);
    MMesaj->SetReadOnly(true);
    MErori = new TMemo(this);
    MErori->SetName("MErori");
    MErori->SetParent(bottom);
    MErori->SetAlign(alClient);
    MErori->SetReadOnly(true);
    auto* status = new TPanel(this);
    status->SetName("PStatus");
    status->SetParent(bottom);
    status->SetAlign(alBottom);
    status->SetHeight(30);
    status->SetCaption(String());
    LCount = new TLabel(this);
    LCount->SetName("LCount");
    LCount->SetParent(status);
    LCount->SetAlign(alLeft);
    BExit = Button(this, status, "BExit", "I&esire", String(), alRight);
    BExit->SetModalResult(mrCancel);
    BExit->SetCancel(true);

    auto* right = new TPanel(this);
    right->SetName("PAttach");
    right->SetParent(this);
    right->SetAlign(alRight);
    right->SetWidth(220);
    right->SetCaption(String());
    BView = Button(this, right, "BView", "Vizualizare", "Vizualizare#atasament", alBottom);
    BView->OnClick = [this](TObject*) { ViewClick(); };
    GAttach = new TQlvDBGrid(this);
    GAttach->SetName("GAttach");
    GAttach->SetParent(right);
    GAttach->SetAlign(alClient);
    GAttach->SetReadOnly(true);

    PMain = new TPanel(this);
    PMain->SetName("PMain");
    PMain->SetParent(this);
    PMain->SetAlign(alClient);
    PMain->SetCaption(String());
    auto* buttons = new TPanel(this);
    buttons->SetName("PButtons");
    buttons->SetParent(PMain);
    buttons->SetAlign(alBottom);
    buttons->SetHeight(34);
    buttons->SetCaption(String());
    BEmail = Button(this, buttons, "BEmail", "E&Mail", "Retransmit eMail-uri selectate", alLeft);
    BEmail->OnClick = [this](TObject*) { ResendClick(); };
    BDelete = Button(this, buttons, "BDelete", String(), "Sterg eMail-uri selectate", alLeft);
    BDelete->SetKind(mkDeleteMic1);
    BDelete->OnClick = [this](TObject*) { DeleteClick(); };
    BHide = Button(this, buttons, "BHide", String(), "Ascund eMail-uri selectate", alLeft);
    BHide->OnClick = [this](TObject*) { HideClick(); };
    BClearAttach = Button(this, buttons, "BClearAttach", String(), "Curatare atasamente eMail-uri selectate", alLeft);
    BClearAttach->OnClick = [this](TObject*) { ClearAttachClick(); };
    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(PMain);
    GFilter->SetAlign(alTop);
    GFilter->SetHeight(20);
    GFilter->SetRowCount(1);
    GFilter->SetFixedRows(0);
    gLOg = new TQlvDBGrid(this);
    gLOg->SetName("gLOg");
    gLOg->SetParent(PMain);
    gLOg->SetAlign(alClient);
    gLOg->SetFilterGrid(GFilter);
    struct Col
    {
        const char *field, *title;
        int width;
    };
    for (const Col& c : {Col{"SENDER", "Expeditor", 160}, Col{"RECIPIENTS", "Destinatar", 160},
                         Col{"SUBJECT", "Subiect", 180}, Col{"DATA", "Data", 80}, Col{"SELECTAT", "Sel.", 40}})
    {
        auto* col = static_cast<TQlvDBColumn*>(gLOg->Columns()->Add());
        col->SetFieldName(c.field);
        col->Title()->SetCaption(c.title);
        col->SetWidth(c.width);
        col->SetReadOnly(String(c.field) != "SELECTAT");
        // the texts take what the grid's width leaves
        col->SetDynamicWidth(String(c.field) != "SELECTAT" && String(c.field) != "DATA");
        if (String(c.field) == "SELECTAT")
        {
            // the cell's button ticks the mail; the title's gives every mail the current one's mark
            col->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
            col->OnTitleButtonClick = [this](TObject*) { SelectAllLikeCurrent(); };
        }
    }
    gLOg->OnEditButtonClick = [this](TObject*) {
        TColumn* c = gLOg->SelectedIndex() >= 0 ? gLOg->Columns()->Items(gLOg->SelectedIndex()) : nullptr;
        if (c && c->FieldName() == "SELECTAT")
            ToggleSelected();
    };
    auto* fn = static_cast<TQlvDBColumn*>(GAttach->Columns()->Add());
    fn->SetFieldName("FILENAME");
    fn->Title()->SetCaption("Atasament");
    fn->SetDynamicWidth(true);

    tLog = Query(this);
    tLog->SetName("tLog");
    tAttach = Query(this);
    tAttach->SetName("tAttach");
    tAttach1 = Query(this);
    tAttach1->SetName("tAttach1");
    DSLog = new TDataSource(this);
    DSAttach = new TDataSource(this);
    SetCaption("Log eMail-uri");
    EndLoading();
}

TFrmLogMailuri::~TFrmLogMailuri()
{
    if (FrmLogMailuri == this)
        FrmLogMailuri = nullptr;
}

void TFrmLogMailuri::DoShow()
{
    // each grid's saved columns for this form
    gLOg->InitConfig(Name(), "0", "?");
    GAttach->InitConfig(Name(), "0", "?");
    sel = 0;
    TQlvDBEditForm::DoShow();
    Resize();
}

void TFrmLogMailuri::Resize()
{
    TQlvDBEditForm::Resize();
    for (TQlvDBGrid *g : {gLOg, GAttach})
        if (g && g->Width() > 0)
            g->ExpandToGridWidth();
}

void TFrmLogMailuri::AfterScroll()
{
    if (!tLog->Active() || !tAttach->Active())
        return;
    const int64_t cod = tLog->IsEmpty() ? 0 : tLog->FieldByName("CODMAIL")->AsLargeInt();
    tAttach->SetFilter("CODMAIL = " + String::number(cod));
    tAttach->SetFiltered(true);
    MMesaj->SetText(tLog->IsEmpty() ? String() : tLog->FieldByName("MESSAGE")->AsString());
    MErori->SetText(tLog->IsEmpty() ? String() : tLog->FieldByName("EROARE")->AsString());
}

void TFrmLogMailuri::GetLog()
{
    if (!tLog || !tAttach)
        return;
    String filter = gLOg->ComposeFilter();
    if (!filter.isEmpty())
        filter = " AND " + filter;
    tLog->Close();
    tAttach->Close();
    tLog->AfterScroll = nullptr;
    DSLog->SetDataSet(nullptr);
    DSAttach->SetDataSet(nullptr);
    gLOg->SetDataSource(nullptr);
    GAttach->SetDataSource(nullptr);
    String where;
    bool withFirm = false;
    if (CodEmail < 1)
    {
        where = String("STATUS = ") + (RStatus->ItemIndex() == 1 ? "9" : "0") + filter;
        if (ROwner->ItemIndex() == 0)
            where += " AND USERID = " + String::number(g_UserID());
        if (RDirection->ItemIndex() == 0)
            where += " AND UPPER(COALESCE(RECIPIENTS, ' ')) <> UPPER(:FIRMA)", withFirm = true;
        else if (RDirection->ItemIndex() == 1)
            where += " AND UPPER(RECIPIENTS) = UPPER(:FIRMA)", withFirm = true;
    }
    else
        where = "CODMAIL = " + String::number(CodEmail);
    tLog->SetSQLText("SELECT CODMAIL, SENDER, RECIPIENTS, SUBJECT, MESSAGE, USERID, DATA, STATUS, EROARE, HOST, PORT, "
                     "DOMAIN, 0 AS SELECTAT FROM <owner>.MAILURI WHERE " + where);
    tAttach->SetSQLText("SELECT CODMAIL, FILENAME FROM <owner>.MAILURI1 WHERE CODMAIL IN (SELECT CODMAIL FROM "
                        "<owner>.MAILURI WHERE " + where + ")");
    // the firm's name is a value, never part of the statement
    if (withFirm)
    {
        tLog->ParamByName("FIRMA").SetAsString(SysNumeFirma());
        tAttach->ParamByName("FIRMA").SetAsString(SysNumeFirma());
    }
    ShowClock(PMain, nullptr, nullptr, String(), this);
    try
    {
        tLog->Open();
        tAttach->Open();
    }
    catch (...)
    {
        HideClock();
        throw;
    }
    HideClock();
    DSLog->SetDataSet(tLog);
    DSAttach->SetDataSet(tAttach);
    gLOg->SetDataSource(DSLog);
    GAttach->SetDataSource(DSAttach);
    tLog->AfterScroll = [this](TDataSet*) { AfterScroll(); };
    tLog->First();
    AfterScroll();
    LCount->SetCaption(String::number(tLog->RecordCount()) + " inregistrari");
}

void TFrmLogMailuri::ToggleSelected()
{
    if (!tLog->Active() || tLog->IsEmpty())
        return;
    TField* f = tLog->FieldByName("SELECTAT");
    tLog->Edit();
    f->SetAsInteger(f->AsInteger() == 1 ? 0 : 1);
    tLog->Post();
}

void TFrmLogMailuri::SelectAllLikeCurrent()
{
    if (!tLog->Active() || tLog->IsEmpty())
        return;
    const int v = tLog->FieldByName("SELECTAT")->AsInteger();
    tLog->DisableControls();
    for (tLog->First(); !tLog->Eof(); tLog->Next())
    {
        tLog->Edit();
        tLog->FieldByName("SELECTAT")->SetAsInteger(v);
        tLog->Post();
    }
    tLog->First();
    tLog->EnableControls();
}

void TFrmLogMailuri::ForSelected(TQlvGlassButton* Btn, const String& Block)
{
    if (!tLog->Active() || tLog->IsEmpty())
        return;
    if (MultiLangMsgDlg(Btn->Hint() + "##Continui?", "Atentie!", mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) !=
        mrYes)
        return;
    QStringList codes;
    auto send = [&] {
        if (codes.isEmpty())
            return;
        String sql = Block;
        Qlv32_MainSQLConnection->ExecuteDirect(sql.replace("%L", codes.join(',')));
        codes.clear();
    };
    tLog->DisableControls();
    try
    {
        tLog->First();
        while (!tLog->Eof())
        {
            if (tLog->FieldByName("SELECTAT")->AsInteger() != 1)
            {
                tLog->Next();
                continue;
            }
            if (codes.size() == MaxCodes)
                send();
            codes << tLog->FieldByName("CODMAIL")->AsString();
            tLog->Delete();
        }
        send();
    }
    catch (...)
    {
        tLog->EnableControls();
        throw;
    }
    tLog->EnableControls();
    LCount->SetCaption(String::number(tLog->RecordCount()) + " inregistrari");
}

void TFrmLogMailuri::DeleteClick()
{
    ForSelected(BDelete, "Begin Delete FROM MAILURI WHERE CODMAIL in (%L); Delete FROM MAILURI1 WHERE CODMAIL in (%L); "
                         "Commit; end;");
}

void TFrmLogMailuri::HideClick()
{
    ForSelected(BHide, "Begin UPDATE  MAILURI SET STATUS = 9 WHERE CODMAIL in (%L); Delete FROM MAILURI1 WHERE CODMAIL "
                       "in (%L); Commit; end;");
}

void TFrmLogMailuri::ClearAttachClick()
{
    ForSelected(BClearAttach, "Begin UPDATE MAILURI1 SET ATTACHFILE = NULL WHERE CODMAIL IN (%L); Commit; end;");
}

void TFrmLogMailuri::ResendClick()
{
    if (!tLog->Active() || tLog->IsEmpty())
        return;
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_MAIL_UTILS.ResendMail");
    struct Unfilter
    {
        TDataSet* t;
        ~Unfilter()
        {
            t->SetFiltered(false);
            t->SetFilter(String());
        }
    } unfilter{tLog};
    tLog->SetFilter("SELECTAT = 1");
    tLog->SetFiltered(true);
    if (tLog->IsEmpty())
    {
        Error("Nu ai selectat nimic !");
        return;
    }
    if (MultiLangMsgDlg(BEmail->Hint() + "##Continui?", "Atentie!", mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) !=
        mrYes)
        return;
    for (tLog->First(); !tLog->Eof(); tLog->Next())
    {
        sp.Params()[0].SetAsLargeInt(tLog->FieldByName("CODMAIL")->AsLargeInt());
        sp.ExecProc();
    }
}

bool TFrmLogMailuri::ListaVida()
{
    if (!tAttach->Active() || tAttach->IsEmpty())
        return true;
    const String name = tAttach->FieldByName("FILENAME")->AsString();
    tAttach1->Close();
    tAttach1->SetSQLText("SELECT ATTACHFILE FROM <owner>.MAILURI1 WHERE CODMAIL = :COD AND FILENAME = :NUME");
    tAttach1->ParamByName("COD").SetAsLargeInt(tAttach->FieldByName("CODMAIL")->AsLargeInt());
    tAttach1->ParamByName("NUME").SetAsString(name);
    tAttach1->Open();
    if (name.isEmpty() || tAttach1->IsEmpty() || tAttach1->Fields(0)->IsNull())
    {
        Error("Nu exista fisier atasat.");
        return true;
    }
    return false;
}

void TFrmLogMailuri::ViewClick()
{
    if (ListaVida())
        return;
    String folder = ReadValueWithDefault(Section(), "CaleArhiva", String(), "Defaults.Ini");
    if (folder.isEmpty())
        folder = ProgramFolder();
    while (folder.contains("//"))
        folder.replace("//", "/");
    while (folder.contains("\\\\"))
        folder.replace("\\\\", "\\");
    folder = IncludeTrailingPathDelimiter(folder);
    const String file = folder + ExtractFileName(tAttach->FieldByName("FILENAME")->AsString());
    WriteFileBytes(file, tAttach1->Fields(0)->AsBytes());
    WriteDefaultValue(Section(), "CaleArhiva", ExtractFilePath(file), "Defaults.Ini");
    try
    {
        ExecuteCommand(this, "Attachment", file, nullptr, String(), 1);
    }
    catch (const std::exception&)
    {
        Error("Nu pot deschide fisierul selectat !!##" + file);
    }
}

void DoLogEmail(TObject*, int Tip, int64_t aCodEmail)
{
    if (AccesDenied("LOGMAIL"))
        return;
    FrmLogMailuri = new TFrmLogMailuri(Application);
    FrmLogMailuri->CodEmail = aCodEmail;
    if (aCodEmail > 0)
        FrmLogMailuri->ROwner->SetItemIndex(1);
    FrmLogMailuri->RDirection->SetItemIndex(Tip);
    FrmLogMailuri->ShowModal();
    delete FrmLogMailuri;
}
