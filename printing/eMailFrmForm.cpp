// The e-mail form's window, its commands and EmailFile.
#include "printing/eMailFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

void TFrmMail::CreateControls()
{
    SetName("FrmMail");
    SetCaption("eMail via ORACLE");
    SetClientSize(1117, 559);
    PTop = new TPanel(this);
    PTop->SetName("PTop");
    PTop->SetParent(this);
    PTop->SetAlign(alTop);
    PTop->SetCaption(String());
    edServer = new TEdit(this);
    edServer->SetName("edServer");
    edServer->SetParent(PTop);
    edExped = new TLabel(this);
    edExped->SetName("edExped");
    edExped->SetParent(PTop);
    PDomain = new TLabel(this);
    PDomain->SetName("PDomain");
    PDomain->SetParent(PTop);
    Progress1 = new TProgressBar(this);
    Progress1->SetName("Progress1");
    Progress1->SetParent(PTop);
    bMail = new TQlvGlassButton(this);
    bMail->SetName("bMail");
    bMail->SetParent(PTop);
    bMail->SetCaption("Send");
    bMail->OnClick = [this](TObject* s) { bMailClick(s); };
    edSubiect = new TEdit(this);
    edSubiect->SetName("edSubiect");
    edSubiect->SetParent(PTop);
    memo = new TMemo(this);
    memo->SetName("memo");
    memo->SetParent(this);
    memo->SetAlign(alClient);
    AutoEMail = new TQlvNiceButton(this);
    AutoEMail->SetName("AutoEMail");
    AutoEMail->SetParent(PTop);
    BDocs = new TQlvNiceButton(this);
    BDocs->SetName("BDocs");
    BDocs->SetParent(PTop);
    BPoze = new TQlvNiceButton(this);
    BPoze->SetName("BPoze");
    BPoze->SetParent(PTop);
}

void TFrmMail::QlvTitleFormCreate(TObject*)
{
    CreateState();
    if (memo->Lines()->Count() == 0)
        memo->Lines()->Add("Lista trimisa automat de serverul Quelvar");
    gSend = false;
}

void TFrmMail::QlvTitleFormShow(TObject*) {}
void TFrmMail::QlvTitleFormDestroy(TObject*) {}
void TFrmMail::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvTitleFormShow(this);
}
void TFrmMail::Resize() { TQlvDBEditForm::Resize(); }
void TFrmMail::FormResize(TObject*) {}
void TFrmMail::PRightResize(TObject*) {}
void TFrmMail::bAddDestClick(TObject*) {}
void TFrmMail::BDelDestClick(TObject*) {}
void TFrmMail::GDestEditButtonClick(TObject*) {}
void TFrmMail::BPersClick(TObject*) {}
void TFrmMail::BContactClick(TObject*) {}
void TFrmMail::DCPersConnect(TObject*) {}
void TFrmMail::DCContactConnect(TObject*) {}
void TFrmMail::OnChooseAgenda(TDataSet*, bool& CanChoose) { CanChoose = false; }
void TFrmMail::AutoEMailClick(TObject*) {}
void TFrmMail::BAddAttachClick(TObject*) {}
void TFrmMail::GAttachEditButtonClick(TObject*) {}
void TFrmMail::bDelAttachClick(TObject*) {}
void TFrmMail::bVizualizareClick(TObject*) {}
void TFrmMail::BDocsClick(TObject*) { AduDocumente(); }
void TFrmMail::AduDocumente() {}
void TFrmMail::BPozeClick(TObject*) { AduPozeObiecte(); }
void TFrmMail::AduPozeObiecte() {}
void TFrmMail::bServerClick(TObject*) { GetServereDlg(); }
void TFrmMail::GetServereDlg() {}
void TFrmMail::QlvTouchButton2Click(TObject*) {}
void TFrmMail::QlvNiceButton1Click(TObject*) {}
void TFrmMail::ReadChild() {}
void TFrmMail::WriteChild() {}

void EmailFile(TQlvSQLConnection* aConnection, const TRecMail& XRecMail, const String& Adr, const String& Subj,
               const String& Mes, const String& FName, bool WithShow)
{
    (void)aConnection, (void)XRecMail, (void)Adr, (void)Subj, (void)Mes, (void)FName, (void)WithShow;
}
