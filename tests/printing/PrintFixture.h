/*
 * Builds a small grouped list in memory, prints it to a PDF in a temporary directory and reads the
 * result back as text, page count or picture. SetUp prepares the printer, grid and empty table; a
 * test then adds columns and rows, or calls GroupedList for both, and Bind ties them together
 * before Doc hands out the page printer. List, grid and page printer refer to each other by bare
 * pointers, so the order in TearDown matters. Message lines are collected on the way for Said to
 * search.
 */
#pragma once
// A list as the list engine leaves it for printing (grid, group items, row codes in "NrCrt"), bound to a PDF
// file printer declared at a chosen resolution, and the poppler tools that read the printed file back.

#include "printing/QlvPrintDlg.h"

#include "lists/Lista.h"
#include "lists/ListaWnd.h"

#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Process.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Printers.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Page 0 reads the whole file; Page 2 adds -f 2 -l 2. The final "-" sends the text to standard
// output instead of a file.
inline String PdfText(const String &File, int Page = 0)
{
    std::vector<String> args{"-layout"};
    if (Page > 0)
        args.insert(args.end(), {"-f", IntToStr(Page), "-l", IntToStr(Page)});
    args.insert(args.end(), {File, "-"});
    return String::fromUtf8(platform::Process::Run("pdftotext", args, 20000));
}

// The six characters of "Pages:" are cut off, so "Pages:   3" gives 3. Without such a line the
// result is 0.
inline int PdfPages(const String &File)
{
    const String info = String::fromUtf8(platform::Process::Run("pdfinfo", {File}, 20000));
    for (const String &l : info.split('\n'))
        if (l.startsWith("Pages:"))
            return l.mid(6).trimmed().toInt();
    return 0;
}

// Page Page of the file as a picture at 50 dpi
inline QImage PdfPicture(const String &File, int Page, const String &Stem)
{
    // With -singlefile the tool adds no page number to the name, so the file is exactly Stem plus
    // ".png".
    platform::Process::Run("pdftoppm", {"-r", "50", "-f", IntToStr(Page), "-l", IntToStr(Page), "-png",
                                        "-singlefile", File, Stem},
                           20000);
    return QImage(Stem + ".png");
}

class PrintFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MsgDlgUnattended = true;
        MsgHolderLineListener = [this](const String &l) { Messages.push_back(l); };
        TPrinter::ClearFilePrinters();
        Pdf = Dir.filePath("lista.pdf");
        TPrinter::DeclareFilePrinter("PDF 600", Pdf, 600);
        form.reset(new TForm(nullptr));
        g = new TQlvLGrid(form.get());
        l.FGrid = g;
        l.UniformRowH = 1;
        l.FDisplayName = "Lista de test";
        l.PrinterName = "PDF 600";
        l.PaperSize = 9;
        l.LeftMargin = l.RightMargin = l.TopMargin = l.BottomMargin = 10;
        l.FDataSet = new TMemTable();
        t = l.FDataSet;
        t->FieldDefs().Add("NrCrt", ftInteger);
        t->FieldDefs().Add("Color", ftString, 20);
        t->FieldDefs().Add("DEN", ftString, 40);
        t->FieldDefs().Add("CANT", ftFloat);
        t->CreateDataSet();
    }
    void TearDown() override
    {
        // The page printer works on the list, so it goes first. The list then lets go of the grid
        // before the form that owns the grid is destroyed.
        doc.reset();
        l.FGrid = nullptr;
        form.reset();
        TPrinter::ClearFilePrinters();
        MsgHolderLineListener = nullptr;
        MsgDlgUnattended = false;
    }

    // The grid owns the column; the returned pointer is only for setting it up further.
    TQlvListColumn *Add(const char *Field, const char *Display, int Width)
    {
        g->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
        TQlvListColumn *c = g->FVisibleCols.back().get();
        c->SetFieldName(Field);
        c->FDisplayName = Display;
        c->SetWidth(Width);
        return c;
    }
    // Denumire and Cantitate, grouped by client (one level: header and footer code 0, grand total 1)
    void GroupedList()
    {
        Add("DEN", "Denumire", 200);
        TQlvListColumn *cant = Add("CANT", "Cantitate", 90);
        cant->FNumericField = true;
        cant->FHasTotal = true;
        cant->GetTitle(0)->FCaption = "Cantitate";
        TQlvLGroupItem client;
        client.FFieldName = "DEN";
        client.FHeader = "Client: <&_DEN>";
        client.FFooter = "Total <&_DEN>";
        g->FGroups.push_back(client);
        g->FTotalGeneral.FFooter = "Total general";
        const int H = HeaderStart, F = FooterStart;
        for (const auto &[client, items] :
             std::vector<std::pair<String, std::vector<std::pair<String, double>>>>{
                 {"Alfa", {{"Surub", 12}, {"Piulita", 3}}}, {"Beta", {{"Saiba", 4}}}})
        {
            // The header row carries the client in DEN, because the header text takes its name
            // from that field.
            t->AppendRecord({H, "", client, Variant()});
            double sum = 0;
            for (const auto &[den, q] : items)
            {
                t->AppendRecord({1, "", den, q});
                sum += q;
            }
            t->AppendRecord({F, "", client, sum});
        }
        // Alfa has 12 + 3 = 15 and Beta 4, so the total is 19. It is a fixed number: change it
        // along with the rows.
        t->AppendRecord({F + 1, "", "", 19.0});
        Bind();
    }
    void Bind()
    {
        g->SetDataSet(t);
        g->InitColumns3(true);
        t->First();
    }
    // Built on first use, so set the list's print settings before the first call.
    TDocPrint &Doc()
    {
        if (!doc)
        {
            doc = std::make_unique<TDocPrint>();
            doc->SetLista(&l);
        }
        return *doc;
    }
    bool Said(const String &Text) const
    {
        for (const String &m : Messages)
            if (m.contains(Text))
                return true;
        return false;
    }

    QTemporaryDir Dir;
    String Pdf;
    std::vector<String> Messages;
    std::unique_ptr<TForm> form;
    TQlvLGrid *g = nullptr;
    TQlvLista l;
    TMemTable *t = nullptr;
    std::unique_ptr<TDocPrint> doc;
};
