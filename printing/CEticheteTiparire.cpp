// Printing the label records: the label data table (blank labels, then every copy of every label), the
// report's controls from the element rows, the page, printer and columns, and the label printer remembered.
#include "printing/CEtichete.h"
#include "printing/EticheteRpt.h"

#include "lists/Lista.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

namespace
{
int EditInt(TEdit *e)
{
    bool ok = false;
    const int v = Trim(e->Text()).toInt(&ok);
    return ok ? v : 0;
}

// Builds the report's controls and the table's fields from the element rows of the current label
void MakeStructura(TEEtichete &F, TLBlRpt &R, TMemTable &T)
{
    T.FieldDefs().Add("_Index", ftInteger);
    T.FieldDefs().Add("IndexLocal", ftInteger);
    const double px = 25.4 / 96; // stored geometry is in screen pixels at zoom 1.0
    TDataSet *rows = F.LabelTBL1.get();
    TField *textField = rows->FindField("TEXT");
    for (rows->First(); !rows->Eof(); rows->Next())
    {
        const int k = rows->FieldByName("INDEXLOCAL")->AsInteger();
        const int tip = rows->FieldByName("TIPELEMENT")->AsInteger();
        const String field = "CAMP_" + IntToStr(k);
        if (T.FieldDefs().IndexOf(field) >= 0)
            continue;
        auto geometry = [&](TLblControl *c) {
            c->Top = rows->FieldByName("SUS")->AsInteger() * px;
            c->Left = rows->FieldByName("STANGA")->AsInteger() * px;
            c->Height = rows->FieldByName("INALTIME")->AsInteger() * px;
            c->Width = rows->FieldByName("LATIME")->AsInteger() * px;
            c->DataField = field;
        };
        if (tip == teText)
        {
            if (textField && textField->DataType() == ftWideMemo)
                T.FieldDefs().Add(field, ftWideMemo);
            else
                T.FieldDefs().Add(field, ftString, textField && textField->Size() > 0 ? textField->Size() : 1000);
            TLblControl *t = R.AddControl(TLblControl::kText, k);
            geometry(t);
            TAlignment a = taLeftJustify;
            bool wrap = false;
            t->Font->SetName("Tahoma");
            t->Font->SetSize(9);
            TEEtichete::ReadTextProps(rows->FieldByName("TEXTPROPS")->AsBytes(), t->Font.get(), a, wrap);
            t->Alignment = a;
            t->WordWrap = wrap;
            t->AutoSize = !wrap;
            TLblControl *r = R.AddControl(TLblControl::kRichText, k);
            geometry(r);
            r->Enabled = false;
            r->AutoSize = t->AutoSize;
            r->Font->Assign(t->Font.get());
            r->Alignment = a;
        }
        else if (tip == teBarCode || tip == teImage)
        {
            T.FieldDefs().Add(field, ftBlob);
            geometry(R.AddControl(TLblControl::kImage, k));
        }
    }
    T.CreateDataSet();
    T.SetIndexFieldNames("_Index;IndexLocal"); // blank records (no number) sort first
}

void DoFillDate(TEEtichete &F, TMemTable &T, const String &NrExemplar)
{
    try
    {
        T.Append();
        TDataSet *rows = F.LabelTBL1.get();
        for (rows->First(); !rows->Eof(); rows->Next())
        {
            T.FieldByName("_Index")->SetAsInteger(rows->FieldByName("_Index")->AsInteger());
            T.FieldByName("IndexLocal")->SetAsInteger(rows->FieldByName("INDEXLOCAL")->AsInteger());
            TField *f = T.FindField("CAMP_" + rows->FieldByName("INDEXLOCAL")->AsString());
            if (!f)
                continue;
            if (f->DataType() == ftString || f->DataType() == ftWideString || f->DataType() == ftWideMemo)
            {
                const String text = rows->FieldByName("TEXT")->AsString();
                f->SetAsString(text.toUpper() == "<&_NREXEMPLAR>" ? NrExemplar : text);
            }
            else if (f->DataType() == ftBlob)
                f->SetAsBytes(rows->FieldByName("IMAGINE")->AsBytes());
        }
        T.Post();
    }
    catch (...)
    {
        MultiLangMsgDlg("Eroare la inregistrarea " + IntToStr(T.RecordCount()), "Eroare", mtError, taCenter, {mbOK},
                        mbOK, 0);
        throw;
    }
}

void FillDataSet(TEEtichete &F, TMemTable &T, bool DoarCurenta)
{
    TMemTable *labels = F.LabelTBL.get();
    TMemTable *rows = F.LabelTBL1.get();
    const int current = labels->RecNo();
    labels->DisableControls();
    rows->DisableControls();
    auto restore = [&] {
        rows->CancelRange();
        if (current > 0 && current <= labels->RecordCount())
            labels->SetRecNo(current);
        rows->EnableControls();
        labels->EnableControls();
    };
    try
    {
        std::vector<int> which;
        if (DoarCurenta)
        {
            if (current > 0)
                which.push_back(current);
        }
        else
            for (int i = 1; i <= labels->RecordCount(); ++i)
                which.push_back(i);
        for (int recNo : which)
        {
            labels->SetRecNo(recNo);
            const int index = labels->FieldByName("_Index")->AsInteger();
            rows->SetRange({Variant(index)}, {Variant(index)});
            int n = labels->FieldByName("NumarExemplare")->AsInteger();
            if (n < 1)
                n = 1;
            for (int i = 1; i <= n; ++i)
                DoFillDate(F, T, IntToStr(i) + "/" + IntToStr(n));
            Application->ProcessMessages();
        }
    }
    catch (...)
    {
        restore();
        throw;
    }
    restore();
}
} // namespace

void TEEtichete::BViewAllClick(TObject *Sender)
{
    if (Sender == BPrintAll && !Mute)
    {
        if (MultiLangMsgDlg("Vor fi listate la imprimanta " + IntToStr(LabelTBL->RecordCount()) + " etichete. \r\r" +
                                "Continui ?",
                            "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
            return;
    }
    DoPreviewAndPrint(Sender == BViewCur || Sender == BPrintCur, Sender == BViewAll || Sender == BViewCur);
}

void TEEtichete::DoPreviewAndPrint(bool DoarCurenta, bool PrintPreview)
{
    CheckSalvareSablon();
    auto report = std::make_unique<TLBlRpt>(Application);
    LblRpt = report.get();
    auto table = std::make_unique<TMemTable>(nullptr);
    const TCursor oldCursor = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    auto finish = [&] {
        Screen->SetCursor(oldCursor);
        report.reset();
        table.reset();
    };
    try
    {
        // the structure follows the current label's elements (all labels have the same)
        const int current = LabelTBL->RecNo();
        if (current > 0)
        {
            const int index = LabelTBL->FieldByName("_Index")->AsInteger();
            LabelTBL1->SetRange({Variant(index)}, {Variant(index)});
        }
        else
            LabelTBL1->SetRange({Variant(-1)}, {Variant(-1)});
        MakeStructura(*this, *report, *table);
        LabelTBL1->CancelRange();
        const int blank = EditInt(EBlankuri);
        for (int i = 0; i < blank; ++i)
        {
            table->Append();
            table->Post();
        }
        FillDataSet(*this, *table, DoarCurenta);

        const String stored = ReadDefaultValue(UserSection(), "ImprimantaEtichete", "Defaults.Ini");
        const std::vector<String> printers = TLBlRpt::InstalledPrinters();
        if (std::find(printers.begin(), printers.end(), stored) != printers.end())
            report->PrinterName = stored;
        report->OutputFile = OutputFileOverride;
        report->LeftMargin = EditInt(ELM);
        report->RightMargin = EditInt(ERM);
        report->TopMargin = EditInt(ETM);
        report->BottomMargin = EditInt(EBM);
        report->DataSet = table.get();
        report->Landscape = Orientare->ItemIndex() == 1;
        report->PaperSize = Formate->ItemIndex() < 0 ? FFormatPagina : Formate->ItemIndex();
        if (report->PaperSize == PaperCustom)
        {
            double v = 0;
            if (TryStrToFloat(Trim(EPagWidth->Text()), v) && v >= FLatime)
                report->PageWidth = v;
            if (TryStrToFloat(Trim(EPAgHeight->Text()), v) && v >= fInaltime)
                report->PageLength = v;
        }
        report->BandHeight = fInaltime;
        report->BandWidth = FLatime;
        double pw = 0, pl = 0;
        report->PageSizeMM(pw, pl);
        const int64_t cols = Trunck((pw - report->LeftMargin - report->RightMargin) / FLatime);
        report->Columns = cols < 1 ? 1 : int(cols);
        report->Frame = CChenar->Checked();
        report->BeforeBand = [](TLBlRpt &R) {
            // a marked-up text prints through its rich twin, a plain one plainly
            for (auto &c : R.Controls)
            {
                if (c->Kind != TLblControl::kText)
                    continue;
                TField *f = R.DataSet->FindField(c->DataField);
                TLblControl *rich = R.GetRichText(c->Tag);
                const bool fmt = f && rich && TGrComp::IsTextFormatat(f->AsString());
                if (rich)
                    rich->Enabled = fmt;
                c->Enabled = !fmt;
            }
        };
        IsListat = false;
        if (PrintPreview)
            report->Preview();
        else
            report->Print();
        IsListat = report->Listat;
        const String used = report->PrinterName.isEmpty() ? TLBlRpt::DefaultPrinter() : report->PrinterName;
        if (!used.isEmpty() && std::find(printers.begin(), printers.end(), used) != printers.end())
            WriteDefaultValue(UserSection(), "ImprimantaEtichete", used, "Defaults.Ini");
    }
    catch (...)
    {
        finish();
        throw;
    }
    finish();
}
