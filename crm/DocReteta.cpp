// The instruction files of the recipes of an order's lines.
#include "crm/DocReteta.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvChoose.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <set>
#include <vector>

// The one set of hooks of the process, created at the first call. It is returned by reference, so
// what a caller assigns to Arata is what ArataDocReteta finds later.
TDocRetetaHooks &DocRetetaHooks()
{
    static TDocRetetaHooks h;
    return h;
}

namespace
{
// Stand-in: crm/TFrmWEB (ShowWEB): the web window is not built; the desktop's program opens each file, also one
// that was to be printed without being shown
void DeschideCuDesktopul(const String &Fisier, const String &, const String &Nume, const QByteArray &Continut, bool)
{
    String cale = Fisier;
    if (!Continut.isEmpty())
    {
        // stored content: a copy under the temporary folder, by the file's own name
        const String dir = ProcessTempDir();
        // Without a folder or a written copy there is nothing to open, and the function returns
        // without a message.
        if (dir.isEmpty())
            return;
        // Only the last part of the stored name is used, so the folders of the machine it came
        // from do not matter here.
        const String nume = ExtractFileName(Fisier);
        cale = dir + (nume.isEmpty() ? String("instructiuni") : nume);
        try
        {
            WriteFileBytes(cale, Continut);
        }
        catch (const std::exception &)
        {
            return;
        }
    }
    ExecuteCommand(nullptr, Nume, cale, nullptr, String(), 1);
}

// The file chosen for one order line. An empty Continut means that no content is stored and the
// file is opened at Nume.
struct TFisier
{
    int64_t Linie = 0;
    String Nume, Den;
    QByteArray Continut;
};
} // namespace

void ArataDocReteta(TForm *Form, TDataSet *Cmd1, int64_t Cod, bool NoShow)
{
    // Gathers one file for each order line, offers the lines that are also in Cmd1, then shows the
    // files of the chosen ones. The order by document code within a line decides which file counts
    // as its first.
    auto q = qlvtools::OpenSql("SELECT L.CODCOMANDA1, D.FILENAME, D.DOC, CASE WHEN D.DOC IS NULL THEN 2 ELSE 1 END, "
                               "O.DENUMIRE FROM <OWNER>.COMANDA1 L "
                               "JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = L.CODOBIECT "
                               "JOIN <OWNER>.DOCUMENTE D ON D.CODDOC = L.CODRETETA AND D.TIPDOC = 504 "
                               "AND D.TIPDOCUMENT = 3 "
                               "WHERE L.CODCOMANDA = " +
                                   IntToStr(Cod) + " AND L.CODRETETA > 0 ORDER BY L.CODCOMANDA1, D.CODDOCUMENT",
                               Qlv32_MainSQLConnection);
    std::vector<TFisier> fisiere;
    for (; !q->Eof(); q->Next())
    {
        const int64_t linie = q->Fields(0)->AsLargeInt();
        // a recipe with several files shows its first one
        bool are = false;
        for (const TFisier &x : fisiere)
            are = are || x.Linie == linie;
        if (are)
            continue;
        TFisier x;
        x.Linie = linie;
        x.Nume = q->Fields(1)->AsString();
        x.Den = q->Fields(4)->AsString();
        // The fourth column is 2 when DOC is null; the content is then left empty, which sends the
        // viewer to the file's name.
        if (q->Fields(3)->AsInteger() != 2)
            x.Continut = q->Fields(2)->AsBytes();
        fisiere.push_back(x);
    }
    if (fisiere.empty() || !Cmd1)
        return;
    // Closes the choice list on every way out, including the refused choice and an exception from
    // a viewer.
    struct Inchide
    {
        ~Inchide() { CloseChoose(); }
    } inchide;
    InitChoose("Files");
    std::set<int64_t> oferite;
    // The lines are walked on a cloned cursor, so the caller's dataset keeps its current row.
    TMemTable linii;
    linii.CloneCursor(*Cmd1, true);
    for (linii.First(); !linii.Eof(); linii.Next())
    {
        const int64_t linie = linii.FieldByName("CodComanda1")->AsLargeInt();
        // A line without a file is not offered, and the set keeps a line code met twice from being
        // offered twice. The entry carries the line code, by which the file is found again after
        // the choice.
        for (const TFisier &x : fisiere)
            if (x.Linie == linie && oferite.insert(linie).second)
                ChooseFrm->NewLine(x.Den + " (" + IntToStr(linie) + ")", true, linie);
    }
    // With NoShow the dialog is skipped and the entries go on in the state in which they were
    // added.
    if (!NoShow && !ExecChoose(Form))
        return;
    auto arata = DocRetetaHooks().Arata ? DocRetetaHooks().Arata : DeschideCuDesktopul;
    for (int i = 0; i < ChooseFrm->Count(); ++i)
    {
        if (!ChooseFrm->Selectat(i))
            continue;
        const int64_t linie = ChooseFrm->Optiunea(i)->Cod1;
        for (const TFisier &x : fisiere)
            if (x.Linie == linie)
            {
                // The extension is compared in upper case, so Fisa.pdf is PDF. Any other
                // extension, or none, is passed as HTML.
                const String fel = UpperCase(ExtractFileExt(x.Nume)) == ".PDF" ? "PDF" : "HTML";
                arata(x.Nume, fel, x.Den, x.Continut, NoShow);
                break;
            }
    }
}
