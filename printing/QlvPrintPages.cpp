// Cutting a list's rows into pages, and the check run that widens numeric columns too narrow for their values.
#include "printing/QlvPrintDlg.h"

#include "lists/ListaWnd.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <cmath>

namespace
{
bool IsNumericType(TFieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftFloat || t == ftCurrency;
}
} // namespace

// Codes up to HeaderStart mark group headers and codes from FooterStart on mark totals; a missing
// field or a null gives 0.
int TDocPrint::CurNrCrt() const
{
    TField *f = Data()->FindField("NRCRT");
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

void TDocPrint::GoToRecord(int Rec) const
{
    TDataSet *ds = Data();
    ds->First();
    if (Rec > 1)
        ds->MoveBy(Rec - 1);
}

// Only carriage returns split, so "A\r\nB" gives two lines, while an empty text still gives one
// empty line.
QStringList TDocPrint::CellLines(String Text)
{
    Text.remove(QChar(12));
    Text.remove(QChar('\n'));
    return Text.split(QChar('\r'));
}

// The rounded logarithm counts the group levels rolled up in the id. With three groups, 0 gives 2,
// the innermost, 1 gives 1, 3 gives 0, and 7 gives -1, which for a total row means the grand
// total.
int TDocPrint::GroupIdCodeToGroupCode(int GroupId) const
{
    const int count = Grid() ? Grid()->FGroupCount() : 0;
    if (GroupId < 0)
        return 0;
    return count - int(std::lround(std::log2(float(GroupId + 1)))) - 1;
}

// The item returned belongs to the grid. Null comes back for ordinary rows and for an index
// outside the groups, and in the latter case IsHeader or IsTotal is still set.
TQlvLGroupItem *TDocPrint::GetCodeInfo(int Code, bool &IsHeader, bool &IsTotal, bool &InnermostGroup)
{
    mp("GetCodeInfo(" + IntToStr(Code) + ")");
    IsHeader = IsTotal = InnermostGroup = false;
    TQlvLGrid *g = Grid();
    if (!g || (Code > 0 && Code < FooterStart))
        return nullptr;
    const int count = g->FGroupCount();
    int index;
    if (Code <= HeaderStart)
    {
        IsHeader = true;
        index = GroupIdCodeToGroupCode(HeaderStart - Code);
    }
    else
    {
        IsTotal = true;
        index = Code >= FooterStart ? GroupIdCodeToGroupCode(Code - FooterStart) : 0;
        if (Code < FooterStart && count == 0 && Code == 0)
            index = -1;
    }
    TQlvLGroupItem *item = nullptr;
    if (index >= 0 && index < count)
        item = &g->FGroups[std::size_t(index)];
    else if (index == -1 && !IsHeader)
        item = &g->FTotalGeneral;
    InnermostGroup = item && index == count - 1;
    return item;
}

// A row of an item with FGrup set has its own print height, a document row is measured cell by
// cell, and other rows get a fixed height.
int TDocPrint::GetCurHeight()
{
    TQlvLGrid *g = Grid();
    const int nr = CurNrCrt();
    const int count = g ? g->FGroupCount() : 0;
    TQlvLGroupItem *item = nullptr;
    if (g && nr <= HeaderStart)
    {
        const int i = GroupIdCodeToGroupCode(HeaderStart - nr);
        if (i >= 0 && i < count)
            item = &g->FGroups[std::size_t(i)];
    }
    else if (g && nr >= FooterStart)
    {
        const int i = GroupIdCodeToGroupCode(nr - FooterStart);
        if (i >= 0 && i < count)
            item = &g->FGroups[std::size_t(i)];
        else if (i == -1)
            item = &g->FTotalGeneral;
    }
    int h;
    if (item && item->FGrup)
        h = item->FPrintHeight;
    else if (FLista->IsDocument)
        h = RowH();
    else
        h = FRowHeight * FLista->SpecialRowHeight();
    // A header without text takes no height but is still a row, so CalcAllPages counts it on the
    // page.
    if (nr <= HeaderStart && item && item != &g->FTotalGeneral && item->FHeader.isEmpty())
        h = 0;
    return h;
}

// The tallest cell decides. With lines of 20, a cell of three text lines makes the row 60 and a
// one-line cell beside it changes nothing; only empty cells give 0. When SpecialRowHeight is 1, a
// filled cell counts as a single line.
int TDocPrint::RowH()
{
    const int special = FLista->SpecialRowHeight();
    int best = 0;
    for (int c = 0; c < ColumnCount(); ++c)
    {
        TQlvListColumn *col = Column(c);
        TField *f = col->Field();
        if (!f)
            continue;
        SetICFont(col->Font());
        const String text = f->DisplayText();
        int total = 0;
        if (special != 1 && !text.isEmpty())
        {
            // file names keep their case: the marker is found in upper case, the picture by its own name
            for (const String &line : CellLines(text))
                total += line.toUpper().startsWith("<IM=") ? ImageHeight(line) : FRowHeight;
        }
        else if (!text.isEmpty())
            total = FRowHeight;
        best = std::max(best, total);
    }
    return best;
}

namespace
{
String ImageDims(const String &Text)
{
    String s = Copy(Text, 5);
    if (s.endsWith('>'))
        s.chop(1);
    return s;
}
} // namespace

// Source is either a path or a field reference, whose blob or file name is read from the current
// row, so the result can depend on where the cursor stands. A std::exception while loading counts
// as no picture.
bool TDocPrint::LoadImage(const String &Source, std::unique_ptr<TGraphic> &Picture) const
{
    TDataSet *ds = Data();
    const String src = Source.trimmed();
    try
    {
        bool ok;
        if (src.startsWith("<&_") && src.contains('>'))
        {
            TField *f = ds ? ds->FindField(LeftStr(Copy(src, 4, Pos(">", src) - 4), 255)) : nullptr;
            if (!f)
                return false;
            if (f->IsBlob())
                ok = LoadPictureFromBlobField(f, Picture);
            else
                ok = FileExists(f->AsString()) && LoadPictureFromFile(f->AsString(), Picture);
        }
        else
            ok = FileExists(src) && LoadPictureFromFile(src, Picture);
        return ok && Picture && !Picture->Empty();
    }
    catch (const std::exception &)
    {
        return false;
    }
}

// A picture that cannot be loaded takes no height. With no height in the text, a picture 96 high
// at YRes 300 and ScreenYRes 96 gives 300 + 20 = 320.
int TDocPrint::ImageHeight(const String &Text)
{
    int h = -1;
    const String source = ExtractImgHeight(ImageDims(Text), h);
    std::unique_ptr<TGraphic> pic;
    if (!LoadImage(source, pic))
        return 0;
    const int ih = h >= 0 ? MulDiv(h, XRes, ScreenXRes) : MulDiv(pic->Height(), YRes, ScreenYRes);
    return ih + 20;
}

// Fills Pages with the number of rows on each page; the return value is false in every case. Each
// pass of the outer loop cuts one page: it takes rows until one overflows, gives back what does
// not fit, and makes room for the list footer at the end of the data.
bool TDocPrint::CalcAllPages()
{
    bp("CalcAllPages");
    Pages.clear();
    FColorField = nullptr;
    TDataSet *ds = Data();
    if (!ds || !ds->Active())
    {
        ep("CalcAllPages");
        return false;
    }
    FColorField = ds->FindField("Color");
    ds->First();
    bool AFostBreak = true;
    int backUps = 0;
    const bool noGrid = FLista->NoGrid;
    // With the cursor at the end, the loop cuts one page without rows, plus another if the list
    // footer finds no room.
    if (noGrid)
        while (!ds->Eof())
            ds->Next();
    const int margins = DeltaWidth(MarginsStyle());
    for (;;)
    {
        int DataHeight = 0;
        const int PageTop = TopMargin + HFHeights[Pages.empty() ? hfListHeader : hfPageHeader];
        const int ColsBase = BottomMargin - HFHeights[hfPageFooter];
        const int CurY = PageTop + margins + FullTitleHeight;
        int Rest = ColsBase - CurY - AppHeight;
        int Counter = 0;
        int ADataHeight = 0;
        const int pageStart = ds->Eof() ? 0 : ds->RecNo();
        bool pageBreak = false;
        if (noGrid)
            Rest = ColsBase;
        else
        {
            const int MaxFooterH = Rest;
            if (Rest < 0)
            {
                ShowDeskWarning("Dimensiune header prea mare");
                ds->First();
                break;
            }
            // Stops after the row that overflows, with that row already counted. With Rest at 100
            // and rows of 30 it ends at 4 rows and 120, and BackToPage then brings Counter to 3 if
            // no header or total is involved.
            while (!ds->Eof() && DataHeight <= Rest)
            {
                const int h = GetCurHeight();
                DataHeight += h;
                bool isHeader = false, isTotal = false, inner = false;
                TQlvLGroupItem *gi = nullptr;
                const int nr = CurNrCrt();
                if (nr <= HeaderStart)
                    gi = GetCodeInfo(nr, isHeader, isTotal, inner);
                // AFostBreak is true until a row is taken after the start or a forced break;
                // without it the same header would break again on its new page, without end.
                if (isHeader && gi && gi->FPageBreak && !AFostBreak)
                {
                    DataHeight = Rest + 1;
                    AFostBreak = true;
                    pageBreak = true;
                    break;
                }
                ds->Next();
                ++Counter;
                AFostBreak = false;
            }
            if (DataHeight > Rest && !AFostBreak)
            {
                if (FLista->PFOnLastPage)
                    BackToPage(Counter);
                else
                {
                    // the page may be the last one, which prints no page footer
                    int ARest = Rest + HFHeights[hfPageFooter];
                    // A footer that must not be split needs its whole height here. With Rest 100,
                    // page footer 40 and list footer 20, ARest is 120, so four rows of 30 stay
                    // together if they are the last.
                    if (!FLista->LFBreakable)
                        ARest -= HFHeights[hfListFooter];
                    // RecordCount + 1 stands for the end of the data, which has no row number and
                    // is reached again by stepping past the last row.
                    const int mark = ds->Eof() ? ds->RecordCount() + 1 : ds->RecNo();
                    int total = DataHeight, extra = 0, extraH = 0;
                    bool fits = true;
                    while (!ds->Eof())
                    {
                        const int h = GetCurHeight();
                        if (total + h > ARest)
                        {
                            fits = false;
                            break;
                        }
                        total += h;
                        extraH += h;
                        ++extra;
                        ds->Next();
                    }
                    if (fits && total <= ARest)
                    {
                        Counter += extra;
                        DataHeight += extraH;
                    }
                    else
                    {
                        if (mark > ds->RecordCount())
                        {
                            ds->Last();
                            ds->Next();
                        }
                        else
                            GoToRecord(mark);
                        BackToPage(Counter);
                    }
                }
            }
            if (ds->Eof())
            {
                ADataHeight = DataHeight;
                if (!FLista->PFOnLastPage)
                    Rest += HFHeights[hfPageFooter];
                if (!FLista->LFBreakable)
                    DataHeight += HFHeights[hfListFooter];
                // Rows are moved on only if a page without rows could hold the list footer;
                // otherwise a further page would not help.
                if (MaxFooterH >= HFHeights[hfListFooter])
                {
                    if (Rest < DataHeight)
                    {
                        // Stepping back leaves the end of the data, so the outer loop cuts another
                        // page. The limit, counted over the whole run, ends this when a row and
                        // the footer never fit together.
                        if (backUps < 26)
                        {
                            ++backUps;
                            BackToPage(Counter);
                        }
                        else
                            ShowDeskWarning("Dimensiune prea mare (linie + footer)!!!");
                    }
                }
                else
                    ShowDeskWarning("Dimensiune footer prea mare");
            }
        }
        if (!noGrid && !pageBreak && Counter <= 0 && pageStart > 0 && !ds->Eof())
        {
            // no row fits: the first page (under the list header) leaves its row to the next page; a row taller
            // than a later page's whole room gets a page of its own, or it would be lost or never placed
            GoToRecord(pageStart);
            if (Pages.empty())
            {
                Pages.push_back(0);
                continue;
            }
            // The cursor is on the oversized row, and the Next below steps past it.
            Counter = 1;
        }
        Pages.push_back(std::max(Counter, 0));
        // The rows are all placed but the list footer has no room under them, so a page without
        // rows follows for it.
        if (ds->Eof() && Rest < ADataHeight + HFHeights[hfListFooter])
            Pages.push_back(0);
        // the cursor stands on the page's last row, or on the next page's header after a page break
        if (!pageBreak)
            ds->Next();
        if (ds->Eof())
        {
            ds->First();
            mp("CalcAllPages results in " + IntToStr(int(Pages.size())) + " pages");
            for (std::size_t i = 0; i < Pages.size(); ++i)
                mp("PageHeight[" + IntToStr(int(i)) + "] = " + IntToStr(Pages[i]));
            break;
        }
    }
    ep("CalcAllPages");
    return false;
}

// Expects the cursor just behind the last counted row, or at the end, and leaves it on the last
// row that stays. Unless Centralizat is set, overflowing totals take the row before them along,
// and headers left at the bottom move on too. If row 4 is a total that overflows after data rows 1
// to 3, Counter goes from 4 to 2.
void TDocPrint::BackToPage(int &Counter)
{
    TDataSet *ds = Data();
    if (!ds->Eof())
        ds->Prior();
    if (!FLista->Centralizat)
        while (CurNrCrt() >= FooterStart)
        {
            if (ds->RecNo() <= 1)
                break;
            ds->Prior();
            --Counter;
        }
    if (Counter < 0)
        return;
    ds->Prior();
    --Counter;
    if (Counter < 0)
        return;
    if (!FLista->Centralizat)
        while (CurNrCrt() <= HeaderStart)
        {
            if (ds->RecNo() <= 1)
                break;
            ds->Prior();
            --Counter;
        }
}

// Walks all pages and bands without painting, only measuring texts, so Pages and Bands must be
// filled first. True means that columns were widened, after both had been computed from the old
// widths.
bool TDocPrint::CheckDocument()
{
    TDataSet *ds = Data();
    if (!ds || !ds->Active() || !FLista->FGrid)
        return false;
    TCanvas check;
    TCanvas *saved = DestCanvas;
    DestCanvas = &check;
    const int oldX = XRes, oldY = YRes;
    OldRes = check.Font()->PixelsPerInch();
    // With page and screen resolution equal, the conversions below change nothing: a text of 95 in
    // a column of 80 sets the width to 95 + 8 = 103.
    XRes = YRes = ScreenXRes;
    check.Font()->Assign(*FOriginalFont);
    SetFont = [this](TFont *f) { SetScreenFont(f); };
    ds->DisableControls();
    const int pos = ds->RecNo();
    bool widened = false, warned = false;
    STotalPages = IntToStr(int(Pages.size()));
    STotalBands = IntToStr(int(Bands.size()));
    ds->First();
    FPageNr = 1;
    for (std::size_t p = 0; p < Pages.size(); ++p, ++FPageNr)
    {
        FPageLength = Pages[p];
        SPageNr = IntToStr(FPageNr);
        const int start = ds->RecNo();
        for (std::size_t b = 0; b < Bands.size(); ++b)
        {
            FBandNr = int(b) + 1;
            SBandNr = IntToStr(FBandNr);
            // The low 16 bits hold a band's first column. Bands starting at 0 and 5 in a list of 8
            // columns cover 0 to 4 and 5 to 7.
            FStartCol = Bands[b] & 0xFFFF;
            FLastCol = b + 1 < Bands.size() ? (Bands[b + 1] & 0xFFFF) - 1 : ColumnCount() - 1;
            for (int r = 0; r < FPageLength && !ds->Eof(); ++r)
            {
                for (int c = FixedCount() > 0 ? 0 : FStartCol; c >= 0 && c <= FLastCol; c = NextCol(c))
                {
                    TQlvListColumn *col = Column(c);
                    TField *f = col ? col->Field() : nullptr;
                    if (!f)
                        continue;
                    SetScreenFont(col->Font());
                    const int n = check.TextWidth(f->DisplayText());
                    const int m = MulDiv(col->Width(), XRes, ScreenXRes);
                    mp("TxtLength=" + IntToStr(n) + ", CellWidth=" + IntToStr(m));
                    if (n > m && IsNumericType(f->DataType()))
                    {
                        if (!warned && Quelvar_DeskTopApp)
                            MultiLangMsgDlg("Unele coloane numerice sunt prea mici#pentru dimensiunea informatiei!#"
                                            "Ajustez automat...",
                                            "Formatare...", mtWarning, taCenter, {mbOK}, mbOK, 0);
                        warned = true;
                        const int w = MulDiv(n, ScreenXRes, XRes) + 8;
                        col->SetWidth(w);
                        // the list's own column follows the shown copy
                        if (TQlvListColumn *src = FLista->FGrid->SourceColumn(c))
                            src->SetWidth(w);
                        FLista->FGrid->SetModified(true);
                        widened = true;
                    }
                }
                ds->Next();
            }
            // Each band covers the same rows, so the cursor returns to the page's start; after the
            // last band it stays, and the next page goes on from there.
            if (b + 1 < Bands.size())
                GoToRecord(start);
        }
    }
    check.Font()->SetPixelsPerInch(OldRes);
    XRes = oldX;
    YRes = oldY;
    DestCanvas = saved;
    FSelected = nullptr;
    if (pos > 0)
        GoToRecord(pos);
    ds->EnableControls();
    return widened;
}
