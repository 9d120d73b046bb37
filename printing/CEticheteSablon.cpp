// Label templates: loading and posting through the session's working tables, another list version's
// template, and the archive that carries a template between databases.
#include "printing/CEtichete.h"

#include "lists/Lista.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/os/Zip.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Pictures.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
void Eroare(const String &Msg) { MultiLangMsgDlg(Msg, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0); }

void RunPkg(const char *Name, std::initializer_list<int64_t> Args)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName(String("QLVADMIN.PKG_ETICHETE.") + Name);
    int i = 0;
    for (int64_t a : Args)
        sp.Params()[i++].SetAsBCD(TBcd(a));
    sp.ExecProc();
}

// The edit's text as a number: ok false when it is not one
double EditNumber(TEdit *e, bool &ok)
{
    const String t = Trim(e->Text());
    double v = 0;
    ok = !t.isEmpty() && TryStrToFloat(t, v);
    return v;
}

const char *const TextPropsHeader = "Lb";
} // namespace

QByteArray TEEtichete::TextPropsData(const TFont *Font, TAlignment Align, bool WordWrap)
{
    // our own label stream: the resource name, then the label's properties one per line
    QStringList lines;
    lines << TextPropsHeader << "Font.Name=" + Font->Name() << "Font.Size=" + QString::number(Font->Size())
          << "Font.Style=" + QString::number(int(Font->Style().Bits())) << "Font.Color=" + QString::number(Font->Color())
          << "Font.Charset=" + QString::number(Font->Charset()) << "Alignment=" + QString::number(int(Align))
          << "WordWrap=" + QString(WordWrap ? "1" : "0");
    return lines.join('\n').toUtf8();
}

bool TEEtichete::ReadTextProps(const QByteArray &Data, TFont *Font, TAlignment &Align, bool &WordWrap)
{
    const QStringList lines = QString::fromUtf8(Data).split('\n');
    if (lines.isEmpty() || lines[0] != TextPropsHeader)
        return false;
    for (const QString &l : lines.mid(1))
    {
        const int eq = Pos("=", l);
        if (eq == 0)
            continue;
        const QString k = Copy(l, 1, eq - 1), v = Copy(l, eq + 1);
        if (k == "Font.Name")
            Font->SetName(v);
        else if (k == "Font.Size")
            Font->SetSize(v.toInt());
        else if (k == "Font.Style")
            Font->SetStyle(TFontStyles::FromBits(v.toUInt()));
        else if (k == "Font.Color")
            Font->SetColor(TColor(v.toInt()));
        else if (k == "Font.Charset")
            Font->SetCharset(v.toInt());
        else if (k == "Alignment")
            Align = TAlignment(std::clamp(v.toInt(), 0, 2));
        else if (k == "WordWrap")
            WordWrap = v == "1";
    }
    return true;
}

void TEEtichete::IncarcaSablon()
{
    LSablon->Close();
    LSablon1->Close();
    RunPkg("INCARCASABLON", {ListId(), ListVer()});
    LSablon->Open();
    LSablon1->Open();
    SeteazaPaginaDinSablon();
}

void TEEtichete::SeteazaPaginaDinSablon()
{
    auto num = [&](const char *f) -> TField * {
        TField *x = LSablon->RecordCount() > 0 ? LSablon->FindField(f) : nullptr;
        return x && !x->IsNull() ? x : nullptr;
    };
    auto text = [&](const char *f) { TField *x = num(f); return x ? x->AsString() : String(); };
    FLatime = num("LATIME") ? num("LATIME")->AsInteger() : 0;
    fInaltime = num("INALTIME") ? num("INALTIME")->AsInteger() : 0;
    if (FLatime < 1)
        FLatime = 50;
    if (fInaltime < 1)
        fInaltime = 50;
    SetFormatPagina(num("FORMATPAGINA") ? num("FORMATPAGINA")->AsInteger() : 1);
    EPagWidth->SetText(text("LATIMEPAGINA"));
    EPAgHeight->SetText(text("INALTIMEPAGINA"));
    if (TField *p = num("PORTRAIT"); p && (p->AsInteger() == 0 || p->AsInteger() == 1))
        Orientare->SetItemIndex(p->AsInteger());
    ELM->SetText(text("STANGA"));
    ERM->SetText(text("DREAPTA"));
    ETM->SetText(text("SUS"));
    EBM->SetText(text("JOS"));
    FNumeCampExemplare = text("NUMECAMPEXEMPLARE");
    PPaperdim->SetVisible(FFormatPagina == 69);
    Deseneaza();
}

bool TEEtichete::SalveazaCaSablon()
{
    if (Formate->ItemIndex() == 69)
    {
        bool okW = false, okH = false;
        const double w = EditNumber(EPagWidth, okW);
        const double h = okW && w != 0 ? EditNumber(EPAgHeight, okH) : 0;
        if (!okW || w == 0 || !okH || h == 0)
        {
            Eroare("La format pagina Custom trebuie sa precizezi dimensiunile paginii");
            return false;
        }
    }
    SetScara(1.0);
    CScara->SetItemIndex(0);
    while (LSablon->RecordCount() > 0)
    {
        LSablon->First();
        LSablon->Delete();
    }
    while (LSablon1->RecordCount() > 0)
    {
        LSablon1->First();
        LSablon1->Delete();
    }
    LSablon->Append();
    LSablon->FieldByName("LISTID")->SetAsInteger(ListId());
    LSablon->FieldByName("LISTVER")->SetAsInteger(ListVer());
    auto margin = [&](TEdit *e, const char *f) {
        bool ok = false;
        const double v = EditNumber(e, ok);
        if (ok)
            LSablon->FieldByName(f)->SetAsInteger(v == int(v) ? int(v) : 0);
    };
    margin(ELM, "STANGA");
    margin(ERM, "DREAPTA");
    margin(ETM, "SUS");
    margin(EBM, "JOS");
    LSablon->FieldByName("LATIME")->SetAsInteger(FLatime);
    LSablon->FieldByName("INALTIME")->SetAsInteger(fInaltime);
    LSablon->FieldByName("FORMATPAGINA")->SetAsInteger(Formate->ItemIndex() < 0 ? FFormatPagina : Formate->ItemIndex());
    bool ok = false;
    double v = EditNumber(EPagWidth, ok);
    if (ok)
        LSablon->FieldByName("LATIMEPAGINA")->SetAsFloat(v);
    v = EditNumber(EPAgHeight, ok);
    if (ok)
        LSablon->FieldByName("INALTIMEPAGINA")->SetAsFloat(v);
    LSablon->FieldByName("PORTRAIT")->SetAsInteger(Orientare->ItemIndex() == 1 ? 1 : 0);
    LSablon->FieldByName("NUMECAMPEXEMPLARE")->SetAsString(FNumeCampExemplare);
    LSablon->Post();

    for (int i = 0; i < Eticheta->ComponentCount(); ++i)
    {
        auto *e = dynamic_cast<TElementEticheta *>(Eticheta->Components(i));
        if (!e || !e->Visible() || e->TipElement() == teTextOverFlow)
            continue;
        LSablon1->Append();
        LSablon1->FieldByName("LISTID")->SetAsInteger(ListId());
        LSablon1->FieldByName("LISTVER")->SetAsInteger(ListVer());
        LSablon1->FieldByName("INDEXLOCAL")->SetAsInteger(i + 1);
        LSablon1->FieldByName("TIPELEMENT")->SetAsInteger(int(e->TipElement()));
        LSablon1->FieldByName("NIVEL")->SetAsInteger(e->Nivel);
        LSablon1->FieldByName("UNGHI")->SetAsInteger(e->CalculCheckDigit ? 1 : 0);
        if (e->TipElement() == teBarCode)
        {
            LSablon1->FieldByName("TIPEAN")->SetAsInteger(e->FBarTyp);
            LSablon1->FieldByName("GROSIMELINIE")->SetAsInteger(e->FBarWidth);
            LSablon1->FieldByName("INALTIMEBARCOD")->SetAsInteger(e->FBarHeight);
            LSablon1->FieldByName("IMAGINE")->SetAsBytes(BitmapFileData(*e->FBMP));
        }
        else if (e->TipElement() == teText)
            LSablon1->FieldByName("TEXTPROPS")->SetAsBytes(TextPropsData(e->Font(), e->TextAlign(), e->WordWrap()));
        else if (e->TipElement() == teImage)
        {
            // cut or extended to the element, not scaled
            auto b = std::make_unique<TBitmap>(e->Width(), e->Height());
            b->Canvas()->Brush()->SetColor(clWhite);
            b->Canvas()->FillRect(TRect(0, 0, e->Width(), e->Height()));
            if (!e->FBMP->Empty())
                b->Canvas()->Draw(0, 0, e->FBMP.get());
            e->FBMP = std::move(b);
            LSablon1->FieldByName("IMAGINE")->SetAsBytes(BitmapFileData(*e->FBMP));
        }
        LSablon1->FieldByName("NUMECAMP")->SetAsString(e->FieldName);
        LSablon1->FieldByName("TEXT")->SetAsString(e->Text());
        LSablon1->FieldByName("STANGA")->SetAsInteger(e->Left());
        LSablon1->FieldByName("SUS")->SetAsInteger(e->Top());
        LSablon1->FieldByName("LATIME")->SetAsInteger(e->Width());
        LSablon1->FieldByName("INALTIME")->SetAsInteger(e->Height());
        LSablon1->Post();
    }
    // posting what the working tables failed to take would replace the stored template with their old rows
    try
    {
        if (LSablon->ApplyUpdates(0) > 0 || LSablon1->ApplyUpdates(0) > 0)
            throw Exception(LSablon1->RowError().isEmpty() ? LSablon->RowError() : LSablon1->RowError());
        LSablon->CommitUpdates();
        LSablon1->CommitUpdates();
    }
    catch (const std::exception &ex)
    {
        Eroare("Sablonul de eticheta nu a fost salvat:##" + String::fromUtf8(ex.what()));
        return false;
    }
    RunPkg("POSTSABLON", {ListId(), ListVer()});
    return true;
}

void TEEtichete::btSaveClick(TObject *)
{
    if (!AccesGranted("CONFIGETICHETA"))
    {
        Eroare("Nu ai acces la aceasta optiune");
        return;
    }
    if (Eticheta->ComponentCount() == 0)
    {
        Eroare("Eticheta nu contine nici un element !'##Nu am ce salva !!");
        return;
    }
    WriteDefaultValue(UserSection(), DefaultKey("ExemplareEtichete_"), ENrExemplare->Text(), "Defaults.Ini");
    WriteDefaultValue(UserSection(), DefaultKey("ChenarEtichete_"), CChenar->Checked() ? "DA" : "NU", "Defaults.Ini");
    CScara->SetItemIndex(0);
    SetScara(1.0);
    if (SalveazaCaSablon())
    {
        IncarcaSablon();
        if (Modificari() > 0)
            AplicaSablon();
    }
    SetElementCurent(Eticheta->ComponentCount() > 0 ? dynamic_cast<TElementEticheta *>(Eticheta->Components(0))
                                                     : nullptr);
    SetModificari(0);
}

void TEEtichete::CheckSalvareSablon()
{
    // the unattended print asks nothing (outside the desktop the question would answer itself with Yes)
    if (Modificari() <= 0 || Mute)
        return;
    if (MultiLangMsgDlg("S-au facut modificari asupra sablonului de eticheta.#Salvezi aceste modificari ?",
                        "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    const int rec = LabelTBL->RecNo();
    try
    {
        if (SalveazaCaSablon())
        {
            IncarcaSablon();
            AplicaSablon();
            SetModificari(0);
        }
    }
    catch (...)
    {
        if (rec > 0 && rec <= LabelTBL->RecordCount())
            LabelTBL->SetRecNo(rec);
        throw;
    }
    if (rec > 0 && rec <= LabelTBL->RecordCount())
        LabelTBL->SetRecNo(rec);
}

void TEEtichete::IncarcaAltaversiuneClick(TObject *)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT * FROM QLVADMIN.LISTS WHERE LISTID = " + IntToStr(ListId()) + " AND LISTVER <> " +
                 IntToStr(ListVer()) + " ORDER BY LISTVER");
    q.Open();
    if (q.RecordCount() == 0)
    {
        Eroare("Lista curenta nu are alte versiuni");
        return;
    }
    TLabelChoice c;
    c.Caption = "Selecteaza versiune";
    c.Sorted = true;
    for (q.First(); !q.Eof(); q.Next())
        c.Items.emplace_back(q.FieldByName("NAME")->AsString(), q.FieldByName("LISTVER")->AsString());
    std::vector<int> chosen;
    if (Choose(c, chosen) && !chosen.empty())
        IncarcaDinAltaVersiune(c.Items[size_t(chosen[0])].second.toInt());
}

void TEEtichete::IncarcaDinAltaVersiune(int VerSursa)
{
    const int64_t n = SQLNumar(Qlv32_MainSQLConnection, "SELECT COUNT(*) FROM QLVADMIN.ETICHETE WHERE LISTID = " +
                                                            IntToStr(ListId()) + " AND LISTVER = " + IntToStr(VerSursa));
    if (n == 0)
    {
        Eroare("Nu a fost definit sablon de etichete pentru versiunea selectata");
        return;
    }
    RunPkg("INCARCA_DIN_ALTA_VERSIUNE", {ListId(), VerSursa, ListVer()});
    IncarcaSablon();
    AplicaSablon();
}

void TEEtichete::SalvareArhiva(TObject *)
{
    if (!SalveazaCaSablon())
        return;
    String dir;
    if (!Get_Directory(dir) || dir.isEmpty())
        return;
    const String d = IncludeTrailingPathDelimiter(dir);
    TMemTable page(nullptr), elems(nullptr);
    page.CopyDataSet(*LSablon);
    elems.CopyDataSet(*LSablon1);
    page.SaveToFile(d + "Eticheta.fds");
    elems.SaveToFile(d + "Eticheta1.fds");
    platform::ZipWriter zip(d + "Eticheta_" + IntToStr(ListId()) + "_" + IntToStr(ListVer()) + ".zip");
    zip.AddFile("Eticheta.fds", d + "Eticheta.fds");
    zip.AddFile("Eticheta1.fds", d + "Eticheta1.fds");
    zip.Close();
}

void TEEtichete::IncarcaArhiva(TObject *)
{
    String file;
    if (!Open_FileName("Fisiere ZIP|*.zip", file) || file.isEmpty())
        return;
    const String d = ExtractFilePath(ExpandFileName(file));
    const String f0 = d + "Eticheta.fds", f1 = d + "Eticheta1.fds";
    DeleteFile(f0);
    DeleteFile(f1);
    try
    {
        // only the two template files, whatever else the archive names
        platform::ZipReader zip(file);
        for (const char *name : {"Eticheta.fds", "Eticheta1.fds"})
            if (zip.IndexOf(name, false) >= 0)
                zip.Extract(zip.Entries()[size_t(zip.IndexOf(name, false))].Name, d + name);
    }
    catch (const std::exception &)
    {
        Eroare("Nu pot dezarhiva fisierul selectat");
        return;
    }
    if (!FileExists(f0) || !FileExists(f1))
    {
        Eroare("Arhiva nu contine sabloane pentru etichete");
        return;
    }
    auto load = [](const String &fileName, TQlvDBSQLTable *q) {
        TMemTable m(nullptr);
        m.LoadFromFile(fileName);
        while (q->RecordCount() > 0)
        {
            q->First();
            q->Delete();
        }
        for (m.First(); !m.Eof(); m.Next())
        {
            q->Append();
            MoveRecord(&m, q);
            q->Post();
        }
    };
    load(f0, LSablon.get());
    load(f1, LSablon1.get());
    LSablon->First();
    if (LSablon->FieldByName("LISTID")->AsInteger() != ListId())
    {
        Eroare("Arhiva contine sabloane provenite de la o alta lista");
        return;
    }
    ClearElements();
    SetElementCurent(nullptr);
    SeteazaPaginaDinSablon();
    AplicaSablon();
    SetElementCurent(Eticheta->ComponentCount() > 0 ? dynamic_cast<TElementEticheta *>(Eticheta->Components(0))
                                                     : nullptr);
    SetModificari(1);
}
