/*
 * Turns a workbook file into sheets of text cells, with the format chosen by the file's extension
 * alone. An .xlsx is read part by part from its zip: the shared strings first, since cells refer
 * to them by position, then the relations, then the workbook's sheet list, which leads to each
 * worksheet. An .xls goes through FreeXL instead. Both ways give rows as wide as their sheet and a
 * row index counted from 0.
 */
#include "platform/os/Spreadsheet.h"

#include "platform/os/Xml.h"
#include "platform/os/Zip.h"

#include <freexl.h>

#include <QFileInfo>

#include <map>

namespace platform {

namespace {

void Part(const ZipReader& zip, const String& name, XmlDocument& doc)
{
    doc.LoadFromText(zip.Read(name), name);
}

// "B12" -> 2; 0 when the reference has no column letters.
int ColumnOf(const String& ref)
{
    // The letters are digits from 1 to 26 in base 26, with no zero: "AB7" gives 1 for A, then 1 *
    // 26 + 2 = 28.
    int col = 0;
    for (const QChar ch : ref) {
        if (!ch.isLetter())
            break;
        col = col * 26 + (ch.toUpper().unicode() - u'A' + 1);
    }
    return col;
}

// A workbook may lack this part, which gives an empty list. Each si adds one entry in file order,
// even an empty one, because cells refer to it by position.
std::vector<String> SharedStrings(const ZipReader& zip)
{
    std::vector<String> strings;
    if (zip.IndexOf("xl/sharedStrings.xml") < 0)
        return strings;
    XmlDocument doc;
    Part(zip, "xl/sharedStrings.xml", doc);
    for (const XmlNode& si : doc.DocumentElement().Children())
        if (si.Name() == "si")
            strings.push_back(si.Text());
    return strings;
}

SpreadsheetSheet ReadSheet(const ZipReader& zip, const String& part, const std::vector<String>& strings)
{
    SpreadsheetSheet sheet;
    XmlDocument doc;
    Part(zip, part, doc);
    const XmlNode data = doc.DocumentElement().FindChild("sheetData");
    if (!data)
        return sheet;
    for (const XmlNode& row : data.Children()) {
        if (row.Name() != "row")
            continue;
        bool numbered = false;
        const int r = row.HasAttribute("r") ? row.Attribute("r").toInt(&numbered) : 0;
        // The attribute counts from 1, the index from 0: r="5" gives 4. A row without a usable
        // number follows the one before it, here as 5, or starts at 0.
        sheet.RowIndex.push_back(numbered && r > 0 ? r - 1 : (sheet.RowIndex.empty() ? 0 : sheet.RowIndex.back() + 1));
        // Ordered by column, so the line built below grows from left to right; a second cell for
        // the same column replaces the first.
        std::map<int, String> cells;
        int next = 1;
        for (const XmlNode& c : row.Children()) {
            if (c.Name() != "c")
                continue;
            // A cell without a reference stands right after the previous one: after C3 it is
            // column 4.
            const int col = c.HasAttribute("r") ? ColumnOf(c.Attribute("r")) : next;
            next = col + 1;
            const String type = c.Attribute("t");
            String text;
            if (type == "inlineStr")
                text = c.FindChild("is").Text();
            else if (const XmlNode v = c.FindChild("v")) {
                text = v.Text();
                if (type == "s") {
                    // For this type the value is an index into the shared strings; one that is no
                    // number or out of range gives an empty text, not an error.
                    bool ok = false;
                    const int i = text.toInt(&ok);
                    text = ok && i >= 0 && i < int(strings.size()) ? strings[size_t(i)] : String();
                }
            }
            cells[col] = text;
            if (col > sheet.Columns)
                sheet.Columns = col;
        }
        std::vector<String> line;
        // Gaps become empty texts: cells in A and C give a line of three with the middle one
        // empty.
        for (const auto& [col, text] : cells) {
            if (int(line.size()) < col)
                line.resize(size_t(col));
            line[size_t(col - 1)] = text;
        }
        sheet.Rows.push_back(std::move(line));
    }
    // The full width is known only after the last row, so shorter rows are padded here.
    for (auto& line : sheet.Rows)
        line.resize(size_t(sheet.Columns));
    return sheet;
}

// A legacy BIFF workbook (.xls): every worksheet through the BIFF reader, numbers written as they are stored.
std::vector<SpreadsheetSheet> ReadXls(const String& fileName)
{
    const void* h = nullptr;
    const QByteArray path = fileName.toLocal8Bit();
    if (freexl_open(path.constData(), &h) != FREEXL_OK) {
        if (h)
            freexl_close(h);
        throw ESpreadsheetError(fileName + ": not a workbook");
    }
    std::vector<SpreadsheetSheet> sheets;
    unsigned int count = 0;
    freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned short i = 0; i < count; ++i) {
        SpreadsheetSheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(h, i, &name) == FREEXL_OK && name)
            sheet.Name = String::fromUtf8(name);
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_select_active_worksheet(h, i) != FREEXL_OK || freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) {
            // A sheet that cannot be selected or measured stays in the list without rows, so
            // positions still match the workbook's sheets.
            sheets.push_back(std::move(sheet));
            continue;
        }
        sheet.Columns = cols;
        for (unsigned int r = 0; r < rows; ++r) {
            std::vector<String> line(cols);
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK)
                    continue;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    line[c] = QString::number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    // Fifteen significant digits drop binary rounding noise: a stored 0.1 + 0.2
                    // becomes "0.3".
                    line[c] = QString::number(v.value.double_value, 'g', 15);
                    break;
                case FREEXL_CELL_NULL:
                    break;
                default:
                    line[c] = v.value.text_value ? String::fromUtf8(v.value.text_value) : String();
                }
            }
            sheet.Rows.push_back(std::move(line));
            // Blank rows are kept too, so here the index equals the position in Rows.
            sheet.RowIndex.push_back(int(r));
        }
        sheets.push_back(std::move(sheet));
    }
    freexl_close(h);
    return sheets;
}

} // namespace

std::vector<SpreadsheetSheet> ReadSpreadsheet(const String& fileName)
{
    // Kept outside the try block, as ReadXls already puts the file name in its error and the
    // handler below would add it again.
    if (QFileInfo(fileName).suffix().compare("xls", Qt::CaseInsensitive) == 0)
        return ReadXls(fileName);
    try {
        const ZipReader zip(fileName);
        const std::vector<String> strings = SharedStrings(zip);
        // the sheets in workbook order, each to its part through the workbook's relations
        std::map<String, String> targets;
        XmlDocument rels;
        Part(zip, "xl/_rels/workbook.xml.rels", rels);
        for (const XmlNode& r : rels.DocumentElement().Children())
            if (r.Name() == "Relationship") {
                String t = r.Attribute("Target");
                // Targets are relative to xl/ unless they start with a slash:
                // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both give
                // "xl/worksheets/sheet1.xml".
                targets[r.Attribute("Id")] = t.startsWith('/') ? t.sliced(1) : "xl/" + t;
            }
        XmlDocument book;
        Part(zip, "xl/workbook.xml", book);
        std::vector<SpreadsheetSheet> sheets;
        for (const XmlNode& s : book.DocumentElement().FindChild("sheets").Children()) {
            if (s.Name() != "sheet")
                continue;
            const auto t = targets.find(s.Attribute("r:id"));
            if (t == targets.end())
                continue;
            SpreadsheetSheet sheet = ReadSheet(zip, t->second, strings);
            sheet.Name = s.Attribute("name");
            sheets.push_back(std::move(sheet));
        }
        return sheets;
    } catch (const Exception& e) {
        throw ESpreadsheetError(fileName + ": " + e.Message());
    }
}

} // namespace platform
