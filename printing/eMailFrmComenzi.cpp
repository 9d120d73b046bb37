// The e-mail form's commands: recipient pickers, attachments, the files stored with the document and the
// pictures of its articles, the server choice, the mail log, the message template; and EmailFile.
#include "printing/eMailFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/LogMailuriFrm.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"
#include "nomenclatures/NAgendaDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
void PostPending(TDataSet* T)
{
    if (T->State() == dsEdit || T->State() == dsInsert)
        T->Post();
}

void Eroare(const String& Text) { MultiLangMsgDlg(Text, String(), mtError, taCenter, {mbOK}, mbOK, 0); }

String ConstText(const String& Simbol) { return KConst ? KConst->AsString(Simbol) : String(); }

// The folder of files taken from the database: as configured, with a trailing delimiter, else "Documente" in
// the program folder (made when missing).
String FolderDocumente(const String& Configurat)
{
    if (!Configurat.isEmpty())
        return IncludeTrailingPathDelimiter(Configurat);
    String f = IncludeTrailingPathDelimiter(ProgramFolder());
    while (f.contains("//"))
        f.replace("//", "/");
    while (f.contains("\\\\"))
        f.replace("\\\\", "\\");
    f += "Documente/";
    if (!ForceDirectories(f))
        throw EInOutError("Nu pot crea directorul " + f);
    return f;
}

// The name part of a stored file name written by any client: after the last "\" or "/"; empty when it is not a
// usable name.
String NumeFisier(const String& Stocat)
{
    const int i = LastDelimiter("\\/", Stocat);
    const String n = Copy(Stocat, i + 1);
    if (n.trimmed().isEmpty() || n == "." || n == "..")
        return String();
    return n;
}
} // namespace

// ---- recipients ----

void TFrmMail::bAddDestClick(TObject*)
{
    if (!g_ListaMailuri_SMS)
        return;
    std::unique_ptr<TQlvListDlg> dlg(new TQlvListDlg(nullptr));
    dlg->UseColors = false;
    for (int i = 0; i < g_ListaMailuri_SMS->Count(); ++i)
        if (auto* a = dynamic_cast<tInfoAgenda*>(g_ListaMailuri_SMS->Objects(i)))
            dlg->Add(a->email + "=" + a->Nume, nullptr);
    PostPending(ManDest);
    DlgAdrese = dlg.get();
    struct Clear
    {
        TQlvListDlg*& D;
        ~Clear() { D = nullptr; }
    } clear{DlgAdrese};
    while (dlg->Count() > 0)
    {
        TControl* langa = GDest->InplaceEditor() ? static_cast<TControl*>(GDest->InplaceEditor()) : GDest;
        const int ales = dlg->Execute(langa);
        if (ales < 0 || ales >= dlg->Count())
            break;
        const String text = dlg->GetItem(ales)->Display;
        const int eq = Pos("=", text);
        BagaDest(eq == 0 ? text : Copy(text, 1, eq - 1), 0);
        dlg->Del(ales);
    }
}

void TFrmMail::BDelDestClick(TObject*)
{
    PostPending(ManDest);
    if (!ManDest->IsEmpty())
        ManDest->Delete();
}

void TFrmMail::GDestEditButtonClick(TObject*)
{
    if (ManDest->IsEmpty())
        return;
    if (ManDest->State() != dsEdit && ManDest->State() != dsInsert)
        ManDest->Edit();
    TField* k = ManDest->FieldByName("CCBCC");
    k->SetAsInteger((k->AsInteger() + 1) % 3);
    ManDest->Post();
}

namespace
{
void CautaInAgenda(TQlvDBDataConnection* DC, const std::function<void()>& Conecteaza, TQlvDBDataViewInfo* (*View)(),
                   TControl* Langa)
{
    if (!DC->Props())
        Conecteaza();
    if (TQlvDBDataViewInfo* v = View())
        v->UseSelectAll = true;
    TQlvDBDataViewProps* p = DC->Props();
    if (!p)
        return;
    p->CreateSearch();
    QChar k(13);
    p->ShowSearch(k, Langa, -1, -1, 0);
}
} // namespace

void TFrmMail::BPersClick(TObject*)
{
    CautaInAgenda(
        DCPers, [this] { DCPersConnect(DCPers); },
        [] { return DBAgenda ? DBAgenda->ViewMicPersonal : nullptr; }, BPers);
}

void TFrmMail::BContactClick(TObject*)
{
    CautaInAgenda(
        DCContact, [this] { DCContactConnect(DCContact); },
        [] { return DBAgenda ? DBAgenda->ViewMicPersContact : nullptr; }, BContact);
}

void TFrmMail::DCPersConnect(TObject*)
{
    TQlvDBModule::AllocModule(DBAgenda, &TDBAgenda::Make, Connection ? Connection : Qlv32_MainSQLConnection);
    FDBAgenda = DBAgenda;
    DBAgenda->Activi = true;
    DCPers->SetDataSet(DBAgenda->ViewMicPersonal->GetView(0));
    if (TQlvDBDataViewProps* p = DCPers->Props())
        p->OnChoose = [this](QChar&, TDataSet* d, bool& c) { OnChooseAgenda(d, c); };
}

void TFrmMail::DCContactConnect(TObject*)
{
    TQlvDBModule::AllocModule(DBAgenda, &TDBAgenda::Make, Connection ? Connection : Qlv32_MainSQLConnection);
    FDBAgenda = DBAgenda;
    DCContact->SetDataSet(DBAgenda->ViewMicPersContact->GetView(0));
    if (TQlvDBDataViewProps* p = DCContact->Props())
        p->OnChoose = [this](QChar&, TDataSet* d, bool& c) { OnChooseAgenda(d, c); };
}

void TFrmMail::OnChooseAgenda(TDataSet* DataSet, bool& CanChoose)
{
    CanChoose = false;
    if (!DataSet)
        return;
    const String email = DataSet->FieldByName("eMail")->AsString();
    // empty, "?" and texts that begin with a digit or a sign are no addresses
    if (email.compare(QStringLiteral("?")) <= 0)
        return;
    PostPending(ManDest);
    for (ManDest->First(); !ManDest->Eof(); ManDest->Next())
        if (ManDest->FieldByName("Dest")->AsString() == email)
            return;
    ManDest->Append();
    ManDest->FieldByName("Dest")->SetAsString(email);
    ManDest->FieldByName("CCBCC")->SetAsInteger(0);
    ManDest->Post();
    if (DataSet->FindField("Firma"))
    {
        Qlv_AGENDA = DataSet->Fields().Fields(0)->AsLargeInt();
        Qlv_Part = DataSet->FieldByName("CODPART")->AsLargeInt();
    }
    else
        Qlv_Pers = DataSet->Fields().Fields(0)->AsLargeInt();
    IncarcaAdreseEmailSMS(Qlv_AGENDA, Qlv_Part, Qlv_Contact, Qlv_Pers, Qlv_Subunit, Qlv_Gest);
}

void TFrmMail::AutoEMailClick(TObject* Sender)
{
    TIniFile ini(platform::InProgramFolder("AutoEMail.Ini"));
    const String cheie = IntToStr(IdLista);
    String adresa = ini.ReadString("ADDR", cheie, String());
    if (Sender && InputStringValue("AutoEMail.INI", "eMail address", adresa, false, false))
        ini.WriteString("ADDR", cheie, adresa);
    if (!adresa.isEmpty())
        BagaDest(adresa, 0);
}

// ---- attachments ----

namespace
{
bool AlegeFisier(TDataSet* T, String& Nume)
{
    Nume = T->IsEmpty() ? String() : T->FieldByName("Attach")->AsString();
    return Open_FileName(" |*.*", Nume);
}
} // namespace

void TFrmMail::BAddAttachClick(TObject*)
{
    PostPending(ManAttach);
    for (;;)
    {
        const bool randGol = !ManAttach->IsEmpty() && ManAttach->FieldByName("Attach")->AsString().isEmpty();
        if (FromLista && NotExported())
        {
            if (!randGol)
            {
                ManAttach->Append();
                ManAttach->Post();
            }
            DoExport();
            // an export that left no mark would be offered again and again
            if (NotExported())
                break;
            continue;
        }
        String nume;
        if (!AlegeFisier(ManAttach, nume))
            break;
        if (!ManAttach->IsEmpty() && ManAttach->FieldByName("Attach")->AsString().isEmpty())
            ManAttach->Edit();
        else
            ManAttach->Append();
        ManAttach->FieldByName("Attach")->SetAsString(nume);
        ManAttach->Post();
    }
}

void TFrmMail::GAttachEditButtonClick(TObject*)
{
    if (FromLista && NotExported())
    {
        if (ManAttach->IsEmpty())
        {
            ManAttach->Append();
            ManAttach->Post();
        }
        DoExport();
        return;
    }
    String nume;
    if (!AlegeFisier(ManAttach, nume))
        return;
    if (ManAttach->IsEmpty())
        ManAttach->Append();
    else if (ManAttach->State() != dsEdit && ManAttach->State() != dsInsert)
        ManAttach->Edit();
    ManAttach->FieldByName("Attach")->SetAsString(nume);
    ManAttach->Post();
}

void TFrmMail::bDelAttachClick(TObject*)
{
    PostPending(ManAttach);
    if (!ManAttach->IsEmpty())
        ManAttach->Delete();
}

void TFrmMail::bVizualizareClick(TObject*)
{
    if (ManAttach->IsEmpty())
        return;
    const String fisier = ManAttach->FieldByName("Attach")->AsString();
    if (fisier.isEmpty())
        return;
    try
    {
        if (!FileExists(fisier))
            throw EInOutError(fisier);
        ExecuteCommand(this, "Attachment", fisier, nullptr, String(), 1);
    }
    catch (const std::exception&)
    {
        Eroare("Nu pot deschide fisierul selectat !!##" + fisier);
    }
}

namespace
{
// Writes each stored file of the query's rows into Folder and attaches the ones that are there, marked Marca.
void AtaseazaFisiere(TQlvDBSQLTable& Q, const String& Folder, TDataSet* Attach, const String& Marca)
{
    for (Q.First(); !Q.Eof(); Q.Next())
    {
        const String stocat = Q.FieldByName("FILENAME")->AsString();
        const String nume = NumeFisier(stocat);
        if (nume.isEmpty())
        {
            Eroare("Nume de fisier incorect##" + stocat);
            continue;
        }
        const String cale = Folder + nume;
        TField* doc = Q.FieldByName("DOC");
        if (!doc->IsNull())
            WriteFileBytes(cale, doc->AsBytes());
        if (FileExists(cale))
        {
            Attach->Append();
            Attach->FieldByName("Attach")->SetAsString(cale);
            Attach->FieldByName("nul")->SetAsString(Marca);
            Attach->Post();
        }
    }
}
} // namespace

void TFrmMail::BDocsClick(TObject*) { AduDocumente(); }

void TFrmMail::AduDocumente()
{
    if (Qlv_CodDoc == 0 || Qlv_TipDoc == 0)
        return;
    PostPending(ManAttach);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Connection ? Connection : Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT * from Documente where CODDOC = " + IntToStr(Qlv_CodDoc) +
                 " AND TIPDOC = " + IntToStr(Qlv_TipDoc));
    q.Open();
    String folder = ConstText("CaleListeLocale");
    if (folder.isEmpty())
        folder = ConstText("CaleListeComune");
    AtaseazaFisiere(q, FolderDocumente(folder), ManAttach, "D");
}

void TFrmMail::BPozeClick(TObject*) { AduPozeObiecte(); }

void TFrmMail::AduPozeObiecte()
{
    if (Qlv_CodDoc == 0 || Qlv_TipDoc == 0 || Qlv_ObiecteTbl.isEmpty() || Qlv_ObiecteFDoc.isEmpty() ||
        Qlv_CodObiecteTbl.isEmpty())
        return;
    PostPending(ManAttach);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Connection ? Connection : Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT D.* FROM " + Qlv_ObiecteTbl + " O JOIN NartObj a ON a.CODOBIECT = O." + Qlv_ObiecteFDoc +
                 " JOIN Documente D ON D.CODDOC = a.CodArticol AND D.TIPDOC = 501 WHERE O." + Qlv_CodObiecteTbl +
                 " = " + IntToStr(Qlv_CodDoc));
    q.Open();
    const String sectiune = "ExportLst" + IntToStr(g_UserID(Connection)) + "_Firma_" + IntToStr(g_FirmaCurenta(Connection));
    AtaseazaFisiere(q, FolderDocumente(ReadDefaultValue(sectiune, "CaleArhiva", "Defaults.Ini")), ManAttach, "A");
}

// ---- other commands ----

void TFrmMail::bServerClick(TObject*) { GetServereDlg(); }

void TFrmMail::GetServereDlg()
{
    const int64_t cod = GetCodServer(Connection, bServer);
    if (cod <= 0)
        return;
    InitRecMail(Connection, int32_t(cod), X);
    X.CodServer = cod;
    PDomain->SetCaption("DOMENIU: " + X.gDomain);
    edExped->SetCaption(X.gFromAddress);
    edServer->SetText(X.gServerMail);
}

void TFrmMail::QlvTouchButton2Click(TObject*)
{
    DoLogEmail(this, 0, 0);
}

void TFrmMail::QlvNiceButton1Click(TObject*)
{
    if (memo->Lines()->Text().isEmpty())
        return;
    memo->Lines()->SaveToFile(platform::InProgramFolder("eMail.txt"));
}

// ---- a mail from a program ----

void EmailFile(TQlvSQLConnection* aConnection, const TRecMail& XRecMail, const String& Adr, const String& Subj,
               const String& Mes, const String& FName, bool WithShow)
{
    std::unique_ptr<TFrmMail> f(TFrmMail::MyCreate(nullptr, aConnection));
    f->SetCaption(FName);
    f->FromLista = false;
    f->Subject = Subj;
    f->edSubiect->SetText(Subj);
    f->MailTxt = Mes;
    f->memo->Lines()->SetText(Mes);
    f->BagaDest(Adr, 0);
    TStringList fisiere;
    fisiere.SetText(FName);
    for (int i = 0; i < fisiere.Count(); ++i)
    {
        f->ManAttach->Append();
        f->ManAttach->FieldByName("Attach")->SetAsString(fisiere.Strings(i));
        f->ManAttach->FieldByName("nul")->SetAsString("*");
        f->ManAttach->Post();
    }
    f->CloneRecMail(XRecMail);
    if (WithShow || !f->SendMail(true, String()))
        f->ShowModal();
}
