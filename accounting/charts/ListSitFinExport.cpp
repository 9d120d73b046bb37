// The computed statement written out: the work table as a statement file that another window adds back, or
// "balanta.txt" with every account of every exported cell and the amount it brought.
#include "accounting/charts/ListSitFinFrm.h"

#include "accounting/charts/NSitFinDB.h"
#include "accounting/charts/SitFinExpr.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/WinOpenDlg.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"

#include <memory>

namespace
{
// The pieces of a text cut at vertical bars, empty pieces dropped.
std::vector<String> Bucati(const String &Text)
{
    // Dropping empty pieces means that neighbouring bars, or bars at either end, add nothing to
    // the list, so callers can turn brackets and operators into bars freely.
    std::vector<String> r;
    for (const String &p : platform::SplitString(Text, "|"))
        if (!p.isEmpty())
            r.push_back(p);
    return r;
}

// An account piece is recognised by its last letter, D or C in either case. An empty piece fails
// the test.
bool PiesaCont(const String &p)
{
    const String u = RightStr(p, 1);
    return u == "D" || u == "d" || u == "C" || u == "c";
}
} // namespace

// Builds the suggested file name from the company, the subunit when its number is above 1, and the
// working year and month. The month is not padded, so March 2024 ends in "20243". Spaces and
// hyphens become underscores.
String TFrmListSitFin::NumeFisierExport() const
{
    String nume = SysNumeFirma();
    if (g_Subunitate() > 1)
        nume += "(" + g_denSubunitate() + ")";
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    nume += IntToStr(l.An) + IntToStr(l.Luna);
    nume = StringReplace(StringReplace(nume, " ", "_", {rfReplaceAll}), "-", "_", {rfReplaceAll});
    return nume;
}

// Returns 1 or 2 for the chosen format and -1 when nothing is chosen. The result comes from the
// position in the list, so sorting stays off and the order of the texts must match the tests in
// bExportClick.
int TFrmListSitFin::AlegeTipExport()
{
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption(" Tip export");
    dlg.SetSorted(false);
    dlg.UseColors = true;
    const char *const itemi[] = {"Export in format .cds", "Export in balanta.txt"};
    for (int i = 0; i < 2; ++i)
    {
        auto *it = new TQlvDBListDlgItem;
        it->Display = itemi[i];
        it->Cod = i + 1;
        it->BkColor = CuloriMulti[i % 2];
        dlg.Add(it);
    }
    dlg.SetVisibleItems(3);
    const int i = dlg.Execute(bExport);
    return i < 0 ? -1 : i + 1;
}

void TFrmListSitFin::bExportClick(TObject *)
{
    const int TipExp = AlegeTipExport();
    if (TipExp == 1)
    {
        String fisier = ProgramFolder() + NumeFisierExport() + ".cds";
        if (Save_FileName("CDS files (*.CDS)|*.CDS", fisier))
            Manevra->SaveToFile(fisier);
        return;
    }
    if (TipExp != 2 || !Coloane || Coloane->IsEmpty())
        return;
    // The form code is written with a leading F, added only when it is not there already: "10"
    // becomes "F10".
    CodFExport = GetCodF(FCod);
    if (Copy(CodFExport, 1, 1) != "F")
        CodFExport = "F" + CodFExport;
    auto lista = std::make_unique<TStringList>();
    ListaExport = lista.get();
    // ListaExport only borrows the local list while the columns are gathered. This guard is
    // destroyed before the list, so the member is null again on every way out.
    struct Refacere
    {
        TStringList *&l;
        ~Refacere() { l = nullptr; }
    } refacere{ListaExport};
    for (Coloane->First(); !Coloane->Eof(); Coloane->Next())
        if (Coloane->FieldByName("FLGEXPORT")->AsInteger() == 1)
            PreiaConturiDinColoana();
    String fisier = "balanta.txt";
    if (Save_FileName("Fisiere TXT|*.txt", fisier))
        lista->SaveToFile(fisier, TEncoding::ANSI());
}

// Stops at the first ftInteger field and keeps its index as the row-number field; -1 tells the
// caller that there is none.
void TFrmListSitFin::IdentificaRnd()
{
    RndIdent = -1;
    for (int i = 0; i < Manevra->FieldCount(); ++i)
        if (Manevra->Fields(i)->DataType() == ftInteger)
        {
            RndIdent = i;
            return;
        }
}

// Handles the current Coloane record, so bExportClick must have positioned it. For each row it
// pairs the displayed account formula with the evaluated one from ManevraCor, in the field named
// after NRCOL.
void TFrmListSitFin::PreiaConturiDinColoana()
{
    IdentificaRnd();
    if (RndIdent < 0)
        return;
    const String camp = IntToStr(Coloane->FieldByName("NRCOL")->AsInteger());
    // Cloned cursors let the lookups move freely without shifting the record position of Linii and
    // ManevraCor.
    TMemTable linii(nullptr), cor(nullptr);
    linii.CloneCursor(*Linii);
    cor.CloneCursor(*ManevraCor);
    for (Manevra->First(); !Manevra->Eof(); Manevra->Next())
    {
        const Variant rnd = Manevra->Fields(RndIdent)->Value();
        // Rows with no definition and total rows bring no accounts of their own to the export.
        if (!linii.Locate("RND", rnd) || linii.FieldByName("TOTAL")->AsInteger() == 1)
            continue;
        const String afisat = linii.FieldByName("CORELATIEP")->AsString();
        const String evaluat = cor.Locate(IndexColRnd, rnd) ? cor.FieldByName(camp)->AsString() : String();
        if (!afisat.isEmpty())
            ProceseazaDate(afisat, evaluat, rnd.AsInt64());
    }
}

// Builds three parallel lists: accounts, signs and amounts. "(401C)+(411D)-(5121D)" with
// "100+50-20" gives accounts 401, 411, 5121, signs empty, empty, "-", and amounts 100, 50, 20. The
// last line then reads "5121,F10,R5,C3,-,20" for form F10, row 5, column 3.
void TFrmListSitFin::ProceseazaDate(const String &Afisat, const String &Evaluat, int64_t Rnd)
{
    // Empty brackets get a space so that Bucati does not drop them; they hold a slot in the lists
    // with an empty account, which is skipped when the lines are written.
    String t = StringReplace(Afisat, "()", "( )", {rfReplaceAll});
    t = StringReplace(StringReplace(t, "(", "|", {rfReplaceAll}), ")", "|", {rfReplaceAll});
    std::vector<String> conturi, semne;
    const std::vector<String> bucati = Bucati(t);
    for (size_t i = 0; i < bucati.size(); ++i)
    {
        const String &p = bucati[i];
        const bool cont = PiesaCont(p) || p == " ";
        // The first operand has no operator before it, so it gets an empty sign here to keep both
        // lists the same length.
        if (i == 0)
        {
            if (cont)
            {
                conturi.push_back(p == " " ? String() : Copy(p, 1, Length(p) - 1));
                semne.push_back(String());
            }
            continue;
        }
        if (p.size() == 1 && sitfin::EsteOperator(p[0]))
            semne.push_back(p == "+" ? String() : p);
        else if (cont)
            conturi.push_back(p == " " ? String() : Copy(p, 1, Length(p) - 1));
    }
    String e = Evaluat;
    for (const char *o : {"+", "-", "*", "/", "(", ")"})
        e = StringReplace(e, o, "|", {rfReplaceAll});
    const std::vector<String> sume = Bucati("|" + e + "|");
    // The lists are matched by position alone, so unequal counts would tie amounts to the wrong
    // accounts; the cell then writes no lines at all.
    if (conturi.size() != semne.size() || conturi.size() != sume.size())
        return;
    const String col = Coloane->FieldByName("IDENTIFICATORCOL")->AsString();
    for (size_t k = 0; k < conturi.size(); ++k)
        if (!conturi[k].isEmpty())
            ListaExport->Add(conturi[k] + "," + CodFExport + ",R" + IntToStr(Rnd) + ",C" + col + "," + semne[k] + "," +
                             sume[k]);
}
