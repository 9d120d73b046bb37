// The definition form filled from spreadsheets (lines, budgeted values, monthly budgets), and the definition
// exported with the firm's chart as an archive of data-set files.
#include "accounting/charts/SitFinFrm.h"

#include "accounting/charts/NSitFinDB.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "framework/utils/WinOpenDlg.h"
#include "nomenclatures/NDescriptoriDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/XlsToCds.h"
#include "platform/os/Zip.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
// A number of a cell: blank is 0; a point is read as the decimal mark, like the comma.
double Numar(const String &Text)
{
    // Blank has to be caught here, because StrToFloat raises on a text that is not a number.
    // Callers of this helper must expect that exception for any other unreadable cell.
    if (Trim(Text).isEmpty())
        return 0;
    // Where the decimal separator is a comma, 12.5 becomes 12,5 before the conversion. Every point
    // is replaced, so the cell must come without thousand marks.
    return StrToFloat(StringReplace(Text, ".", String(FormatSettings().DecimalSeparator), {rfReplaceAll}));
}

// Reports failure as false instead of raising, so the budget import can note the bad cell and go
// on with the next row. A blank cell is also a failure, and v may be used only after true.
bool Intreg(const String &Text, int64_t &v)
{
    return TryStrToInt64(Trim(Text), v);
}

// The text of sheet column c (from 0) of the converted row.
String Celula(TDataSet *t, int c)
{
    // Field 0 of the converted table is not a sheet column, so column c sits in field c + 1. With
    // 4 fields, columns 0 to 2 can be read, while c = 3 gives 4 >= 4 and raises. Negative numbers
    // are not caught here, which is why the optional columns are tested for >= 0 before the call.
    if (c + 1 >= t->FieldCount())
        throw Exception("Field 'Col_" + IntToStr(c) + "' not found");
    return t->Fields(c + 1)->AsString();
}

void Eroare(const String &Msg, const String &Capt)
{
    MultiLangMsgDlg(Msg, Capt, mtError, taCenter, {mbOK}, mbOK, 0);
}

// One run of an import: the file chosen and converted, the rows walked under the progress window, the messages
// shown at the end whatever happened.
void Ruleaza(TFrmSitFin *f, const String &Progres, const std::function<void(TDataSet *, TStringList *)> &Randuri)
{
    // Declared ahead of the guard that shows the messages, so the list is still alive when that
    // guard's destructor reads it.
    auto mesaje = std::make_unique<TStringList>();
    String fisier = ProgramFolder();
    // Cancelling the dialog leaves before either guard exists, so no window appears and no table
    // is touched.
    if (!Open_FileName("Fisiere excel|*.xls;*.xlsx", fisier))
        return;
    TXLS_TO_CDS conv;
    struct Afisare
    {
        TStringList *m;
        // Runs on every way out from here on, including an exception thrown by the row callback,
        // so the messages gathered up to that point are still seen. An empty list opens nothing.
        ~Afisare()
        {
            if (m->Count() == 0)
                return;
            auto n = std::make_unique<TEartNeidentif>(Application);
            for (int i = 0; i < m->Count(); ++i)
                n->Memo1->Lines()->Add(m->Strings(i));
            n->ShowModal();
        }
    } afisare{mesaje.get()};
    // The message list is still empty at this point, so a failed conversion shows just this one
    // error and not the messages window.
    if (!conv.Convert(fisier))
    {
        Eroare("Nu pot citi fisierul selectat", "Eroare");
        return;
    }
    TDataSet *t = conv.Table();
    // The top panel stays disabled while the rows are walked, so its controls cannot be used in
    // the middle of an import.
    f->PTop->SetEnabled(false);
    InitProgress(f->PTop, nullptr, nullptr, Progres, false);
    struct Inchidere
    {
        TFrmSitFin *f;
        // This guard is declared after the one for the messages and is therefore destroyed first:
        // the progress window is closed and the panel enabled again before the modal messages
        // window opens.
        ~Inchidere()
        {
            CloseProgress();
            f->PTop->SetEnabled(true);
        }
    } inchidere{f};
    // The upper bound is the last row index: 10 rows give 0 to 9. For an empty sheet the count
    // minus one would be -1, and max keeps it at 0.
    SetProgressMsg("?", 0, std::max(0, t->RecordCount() - 1), Progres);
    Randuri(t, mesaje.get());
}

// Deletes the budget rows of one line by narrowing the budget table to that line and emptying the
// view. The caller's filter comes back afterwards, even if a delete raises.
void StergeBugeteleLiniei(TDataSet *b, int64_t Linie)
{
    // The filter text and its on/off state are saved separately, because a table can hold a filter
    // text that is not switched on.
    const String filtru = b->Filter();
    const bool filtrat = b->Filtered();
    struct Refacere
    {
        TDataSet *b;
        String filtru;
        bool filtrat;
        ~Refacere()
        {
            b->SetFilter(filtru);
            b->SetFiltered(filtrat);
        }
    } refacere{b, filtru, filtrat};
    b->SetFilter("CODSITFINLIN = " + IntToStr(Linie));
    b->SetFiltered(true);
    // Each delete takes one row out of the filtered view, so the test is on emptiness and not on
    // Eof. With three budget rows the loop runs three times, each time from the end.
    while (!b->IsEmpty())
    {
        b->Last();
        b->Delete();
    }
}
} // namespace

void TFrmSitFin::ImportXLSClick()
{
    ImportaLiniiXLS();
}

void TFrmSitFin::ImportValXLSClick()
{
    ImportaValXLS();
}

void TFrmSitFin::bImpBugeteClick()
{
    ImportaBugeteXLS();
}

// Replaces all lines of the statement with the rows of a spreadsheet. The layout comes from the
// IFRS section of the ImportXLS settings, and RezolvaImport turns each row into a new line.
void TFrmSitFin::ImportaLiniiXLS()
{
    std::unique_ptr<TIniFile> ini(CreateIni("ImportXLS"));
    // Column numbers count from 0. The default -2 marks an optional column as not configured, and
    // the tests for >= 0 in the row loop skip it; the name column and the start row fall back to
    // 0.
    const int den = ini->ReadInteger("IFRS", "DENUMIRE_COL", 0), obs = ini->ReadInteger("IFRS", "OBSERVATII_COL", -2),
              val = ini->ReadInteger("IFRS", "VALBUGET_COL", -2), tip = ini->ReadInteger("IFRS", "TIP_COL", -2),
              tipconta = ini->ReadInteger("IFRS", "TIPCONTA_COL", -2),
              corelatie = ini->ReadInteger("IFRS", "CORELATIE_COL", -2),
              start = ini->ReadInteger("IFRS", "LINIE_START", 0);
    ini.reset();
    Ruleaza(this, "Preiau linii",
            [&](TDataSet *t, TStringList *mesaje)
            {
                // The start row is looked up before anything is deleted: if the sheet does not
                // have it, the import ends with the existing lines untouched. A successful Locate
                // also leaves the table on the first row to read.
                if (!t->Locate("RowIndex", Variant(start)))
                    return;
                // every line goes, with its budgets
                TDataSet *l = SitFinDB->SitFinLin;
                TryToPost(l);
                while (!l->IsEmpty())
                {
                    l->Last();
                    // The budgets go before their line, since the line's id is read from the
                    // current row and that row is gone after the delete.
                    StergeBugeteleLiniei(SitFinDB->SitFinBuget, l->FieldByName("CODSITFINLIN")->AsLargeInt());
                    l->Delete();
                }
                // The counter becomes the line number RND and starts at 1 on the start row,
                // whatever its index: with a start row of 5, row 5 gets RND 1 and row 6 gets RND
                // 2. Rows with blank cells are not skipped and take a number too.
                int64_t contor = 1;
                for (; !t->Eof(); t->Next(), ++contor)
                {
                    TRecImpLinii r;
                    // Marker for "no correlation given". It survives when the column is not
                    // configured or the cell is blank, and RezolvaImport then leaves both
                    // correlation fields unwritten.
                    r.Corelatie = "???";
                    r.Denumire = Celula(t, den);
                    if (tip >= 0)
                        r.Tip = Celula(t, tip);
                    if (tipconta >= 0)
                        r.TipConta = Celula(t, tipconta);
                    if (obs >= 0)
                        r.Obs = Celula(t, obs);
                    if (val >= 0 && !Trim(Celula(t, val)).isEmpty())
                        r.Val = Numar(Celula(t, val));
                    if (corelatie >= 0 && !Trim(Celula(t, corelatie)).isEmpty())
                        r.Corelatie = Celula(t, corelatie);
                    RezolvaImport(r, contor, mesaje);
                    RunProgress("?");
                }
            });
}

// Appends one line to the statement from an imported row, turning the words for the line type and
// the account type into the codes the table stores. A word it does not know is no error: the field
// is left null.
void TFrmSitFin::RezolvaImport(const TRecImpLinii &Rec, int64_t Rnd, TStringList *)
{
    TDataSet *l = SitFinDB->SitFinLin;
    l->Append();
    l->FieldByName("CODSITFIN")->SetValue(SitFinDB->SitFin->FieldByName("CODSITFIN")->Value());
    l->FieldByName("DENUMIRE")->SetAsString(Rec.Denumire);
    // Surrounding spaces and letter case do not matter for the words compared through tip: " Total
    // " gives 1 and "final" gives 5. An empty type counts as LEI and gives 0.
    const String tip = UpperCase(Trim(Rec.Tip));
    int total = -1;
    if (Rec.Tip.isEmpty() || UpperCase(Rec.Tip) == "LEI")
        total = 0;
    else if (tip == "TOTAL")
        total = 1;
    else if (tip == "INTRODUSA")
        total = 2;
    else if (tip == "VALUTA")
        total = 3;
    else if (tip == "MEDIU")
        total = 4;
    else if (tip == "FINAL")
        total = 5;
    // An unknown word has left total at -1. Clearing the field keeps such a line distinct from a
    // LEI line, whose code is 0.
    if (total >= 0)
        l->FieldByName("TOTAL")->SetAsInteger(total);
    else
        l->FieldByName("TOTAL")->Clear();
    const String tc = UpperCase(Trim(Rec.TipConta));
    if (Rec.TipConta.isEmpty() || tc == "ECONOMICA")
        l->FieldByName("TIPCONTA")->SetAsInteger(0);
    else if (tc == "GRUP")
        l->FieldByName("TIPCONTA")->SetAsInteger(1);
    else
        l->FieldByName("TIPCONTA")->Clear();
    l->FieldByName("RND")->SetAsLargeInt(Rnd);
    l->FieldByName("OBS")->SetAsString(Rec.Obs);
    // Zero stands for a blank cell as well as for a typed 0, so in both cases VALSUPLIM is not
    // written.
    if (Rec.Val != 0)
        l->FieldByName("VALSUPLIM")->SetAsFloat(Rec.Val);
    // Both correlation fields receive the same imported text.
    if (Rec.Corelatie != "???")
    {
        l->FieldByName("CORELATIE")->SetAsString(Rec.Corelatie);
        l->FieldByName("CORELATIE2")->SetAsString(Rec.Corelatie);
    }
    l->Post();
}

// Updates the budgeted value of existing lines, found by their name; it neither adds nor deletes
// lines. It has its own settings section, IFRS_VALB, so its sheet may be laid out differently from
// the one for lines.
void TFrmSitFin::ImportaValXLS()
{
    std::unique_ptr<TIniFile> ini(CreateIni("ImportXLS"));
    const int den = ini->ReadInteger("IFRS_VALB", "DENUMIRE_COL", 0),
              val = ini->ReadInteger("IFRS_VALB", "VALBUGET_COL", -2),
              start = ini->ReadInteger("IFRS_VALB", "LINIE_START", 0);
    ini.reset();
    Ruleaza(this, "Preiau valori",
            [&](TDataSet *t, TStringList *mesaje)
            {
                if (!t->Locate("RowIndex", Variant(start)))
                    return;
                for (int64_t contor = 1; !t->Eof(); t->Next(), ++contor)
                {
                    TRecImpLinii r;
                    r.Corelatie = "???";
                    r.Denumire = Celula(t, den);
                    // A blank cell leaves Val at 0, and RezolvaImportVal stores that 0 over the
                    // value the line had.
                    if (val >= 0 && !Trim(Celula(t, val)).isEmpty())
                        r.Val = Numar(Celula(t, val));
                    RezolvaImportVal(r, contor, mesaje);
                    RunProgress("?");
                }
            });
}

// Searches the lines from the first for an exact match of the name, so case and spaces count. Only
// the first match is changed: of two lines with the same name, the second keeps its value. A name
// without a match is reported and nothing is added.
void TFrmSitFin::RezolvaImportVal(const TRecImpLinii &Rec, int64_t, TStringList *Mesaje)
{
    TDataSet *l = SitFinDB->SitFinLin;
    TryToPost(l);
    for (l->First(); !l->Eof(); l->Next())
        if (l->FieldByName("DENUMIRE")->AsString() == Rec.Denumire)
        {
            l->Edit();
            l->FieldByName("VALSUPLIM")->SetAsFloat(Rec.Val);
            l->Post();
            return;
        }
    Mesaje->Add("Identificator nevalid: " + Rec.Denumire);
}

// Loads monthly budgets, one per sheet row. There is no start row setting: the walk begins at the
// first row, and a heading row ends up as a "Rand nevalid" message because its text is not a
// number.
void TFrmSitFin::ImportaBugeteXLS()
{
    std::unique_ptr<TIniFile> ini(CreateIni("ImportXLS"));
    const int rnd = ini->ReadInteger("IFRS_BUGETE", "RND_COL", -2), an = ini->ReadInteger("IFRS_BUGETE", "AN_COL", -2),
              luna = ini->ReadInteger("IFRS_BUGETE", "LUNA_COL", -2),
              valoare = ini->ReadInteger("IFRS_BUGETE", "VALOARE_COL", -2);
    ini.reset();
    // All four columns are required here, unlike in the other two imports, and they are checked
    // before the user is asked for a file.
    if (rnd < 0 || an < 0 || luna < 0 || valoare < 0)
    {
        Eroare("Structura de definire incompleta in ImportXLS.ini", "Eroare");
        return;
    }
    Ruleaza(this, "Preiau bugete",
            [&](TDataSet *t, TStringList *mesaje)
            {
                for (t->First(); !t->Eof(); t->Next())
                {
                    // Progress advances at the top of the loop because the checks below leave
                    // through continue; rejected rows are counted as well.
                    RunProgress("?");
                    TRecImpBuget r;
                    int64_t v = 0;
                    if (!Intreg(Celula(t, rnd), r.Rnd))
                    {
                        mesaje->Add("Rand nevalid: " + Celula(t, rnd));
                        continue;
                    }
                    if (!Intreg(Celula(t, an), v))
                    {
                        mesaje->Add("An nevalid: " + Celula(t, an));
                        continue;
                    }
                    r.An = int32_t(v);
                    if (!Intreg(Celula(t, luna), v))
                    {
                        mesaje->Add("Luna nevalida: " + Celula(t, luna));
                        continue;
                    }
                    r.Luna = int32_t(v);
                    // A readable number outside 1 to 12, such as 13, is reported and its row
                    // skipped, so no budget is stored for a month that does not exist.
                    if (r.Luna < 1 || r.Luna > 12)
                    {
                        mesaje->Add("Luna eronata: " + IntToStr(r.Luna));
                        continue;
                    }
                    const String text = Celula(t, valoare);
                    // A blank amount is not rejected: Valoare stays 0 and the row is stored as a
                    // budget of 0.
                    if (!Trim(text).isEmpty())
                    {
                        double d = 0;
                        // Uses the converter that does not raise, unlike Numar, so one bad amount
                        // costs only its own row and a message.
                        if (!TryStrToFloat(StringReplace(text, ".", String(FormatSettings().DecimalSeparator),
                                                         {rfReplaceAll}),
                                           d))
                        {
                            mesaje->Add("Buget nevalid: " + text);
                            continue;
                        }
                        r.Valoare = d;
                    }
                    RezolvaImportBuget(r, mesaje);
                }
            });
}

void TFrmSitFin::RezolvaImportBuget(const TRecImpBuget &Rec, TStringList *Mesaje)
{
    TDataSet *l = SitFinDB->SitFinLin;
    TryToPost(l);
    // The search runs on a clone with its filter off, so it can reach any line without moving the
    // current row or changing the filter of the lines table itself.
    TMemTable *linii = SitFinDB->SitFinLin->Clone();
    linii->SetFiltered(false);
    if (!linii->Locate("RND", Variant(static_cast<long long>(Rec.Rnd))))
    {
        Mesaje->Add("Rand inexistent: " + IntToStr(Rec.Rnd));
        return;
    }
    // The sheet knows lines by their number RND, while budgets are tied to CODSITFINLIN; from here
    // on the id is used.
    const Variant cod = linii->FieldByName("CODSITFINLIN")->Value();
    TDataSet *b = SitFinDB->SitFinBuget;
    TryToPost(b);
    const String filtru = b->Filter();
    const bool filtrat = b->Filtered();
    struct Refacere
    {
        TDataSet *b;
        String filtru;
        bool filtrat;
        ~Refacere()
        {
            b->SetFilter(filtru);
            b->SetFiltered(filtrat);
        }
    } refacere{b, filtru, filtrat};
    // The filter must be off while looking for the key. A view narrowed to another line would hide
    // an existing budget, and the code below would append a second row for the same month.
    b->SetFiltered(false);
    for (b->First(); !b->Eof(); b->Next())
        if (b->FieldByName("CODSITFINLIN")->Value() == cod && b->FieldByName("AN")->AsInteger() == Rec.An &&
            b->FieldByName("LUNA")->AsInteger() == Rec.Luna)
        {
            b->Edit();
            b->FieldByName("VALOARE")->SetAsFloat(Rec.Valoare);
            b->Post();
            return;
        }
    // Reached only when no row has this line, year and month, since a match returns from inside
    // the loop.
    b->Append();
    b->FieldByName("CODSITFINLIN")->SetValue(cod);
    b->FieldByName("AN")->SetAsInteger(Rec.An);
    b->FieldByName("LUNA")->SetAsInteger(Rec.Luna);
    b->FieldByName("VALOARE")->SetAsFloat(Rec.Valoare);
    b->Post();
}

// ---- export of the definition ----

namespace
{
// The order is tied to the array of tables in ArchiveData, which is saved by the same index. The
// names also decide which archive entries are replaced and which files DelFiles removes.
const char *const constXMLListFiles[] = {"sitfin.fds",   "sitfincol.fds", "sitfinlin.fds",  "corelat1.fds",
                                         "corelat2.fds", "plan.fds",      "sitfinbuget.fds"};

struct TCampArhiva
{
    const char *nume;
    TFieldType tip;
    int lungime;
};

std::unique_ptr<TMemTable> Tabela(std::initializer_list<TCampArhiva> Campuri)
{
    auto t = std::make_unique<TMemTable>(nullptr);
    for (const TCampArhiva &c : Campuri)
        t->FieldDefs().Add(c.nume, c.tip, c.lungime);
    // The table is created only after all its field definitions are in place, and comes back open
    // and empty, ready for Append.
    t->CreateDataSet();
    return t;
}

// The fields of the archive's record, in its order, from the source's fields of the same name (or those given).
void Copiaza(TDataSet *Sursa, TMemTable *Tinta, std::initializer_list<std::pair<const char *, const char *>> Map)
{
    Tinta->Append();
    // In each pair the first name is the archive's field and the second the source's. They are
    // copied as variants, so a null stays a null and does not become 0 or an empty text.
    for (const auto &[tinta, sursa] : Map)
        Tinta->FieldByName(tinta)->SetValue(Sursa->FieldByName(sursa)->Value());
    Tinta->Post();
}
} // namespace

void TFrmSitFin::ExportSitFinClick()
{
    ExportDataSets();
}

// Asks for the target and splits it into folder and file name for ArchiveData. Returns false when
// the user cancels or the archive could not be written.
bool TFrmSitFin::ExportDataSets()
{
    String fisier = ProgramFolder();
    if (!Save_FileName("ZIP files (*.ZIP)|*.ZIP", fisier))
        return false;
    // the save dialog has asked whether to replace a file of that name: the new archive starts empty
    if (FileExists(fisier))
        DeleteFile(fisier);
    // The folder keeps its closing slash: for /home/a/def the slash is at position 8, the folder
    // is /home/a/ and the name def, which then becomes def.ZIP. Without a slash the position is 0,
    // the folder is empty and the whole text is the name.
    const int bara = LastDelimiter("/", fisier);
    const String folder = Copy(fisier, 1, bara);
    String nume = Copy(fisier, bara + 1, Length(fisier));
    // Five characters is the shortest name with something before the extension, as in a.zip. The
    // extension is compared without regard to case, so .zip is kept as typed.
    if (Length(nume) < 5 || UpperCase(RightStr(nume, 4)) != ".ZIP")
        nume += ".ZIP";
    return ArchiveData(folder, nume);
}

// Copies the definition into plain tables in memory, saves each as a file next to the archive,
// packs the files and deletes them again. Folder must end with a slash, because file names are
// appended to it directly.
bool TFrmSitFin::ArchiveData(const String &Folder, const String &Arhiva)
{
    TQlvDBSQLTable plan(nullptr);
    plan.SetConnection(Qlv32_MainSQLConnection);
    // the chart table keeps the description as DENUMIRE
    plan.SetSQLText("SELECT CODCONT, SIMBOL, DENUMIRE AS DEN_CONT FROM <owner>.NCONT");
    plan.Open();
    plan.FetchAll();

    auto sitfin = Tabela({{"CODF", ftString, 10},
                          {"DENUMIRE", ftString, 100},
                          {"SECTIUNE", ftString, 50},
                          {"TIP", ftInteger, 0},
                          {"TIPPLAN", ftInteger, 0}});
    auto col = Tabela({{"NRCOL", ftInteger, 0},
                       {"DENUMIRE", ftString, 100},
                       {"TIPCOL", ftInteger, 0},
                       {"CORELATIE", ftString, 100},
                       {"IDENTIFICATORCOL", ftString, 10},
                       {"DENTIPCOL", ftString, 100}});
    auto lin = Tabela({{"NRLINIE", ftInteger, 0},
                       {"DENUMIRE", ftString, 250},
                       {"TOTAL", ftInteger, 0},
                       {"CORELATIE", ftString, 1500},
                       {"RND", ftInteger, 0},
                       {"OBS", ftString, 250}});
    auto cor1 = Tabela({{"INDEXLOCAL", ftInteger, 0},
                        {"RND1", ftString, 250},
                        {"COL1", ftString, 20},
                        {"REL", ftString, 2},
                        {"RND2", ftString, 250},
                        {"COL2", ftString, 20},
                        {"COND", ftString, 100},
                        {"IsNumeric", ftInteger, 0}});
    auto cor2 = Tabela({{"CODF1", ftInteger, 0},
                        {"RND1", ftString, 250},
                        {"COL1", ftString, 20},
                        {"CODF2", ftInteger, 0},
                        {"RND2", ftString, 250},
                        {"COL2", ftString, 20}});
    auto cont = Tabela({{"CODCONT", ftInteger, 0}, {"SIMBOL", ftString, 30}, {"DEN_CONT", ftString, 50}});
    // Budgets carry the line number RND and not CODSITFINLIN, because the archive's lines table
    // has no such id; RND is what joins the two.
    auto buget = Tabela({{"RND", ftInteger, 0}, {"AN", ftInteger, 0}, {"LUNA", ftInteger, 0}, {"VALOARE", ftBCD, 4}});

    TSitFinDB *m = SitFinDB;
    for (TDataSet *t : std::initializer_list<TDataSet *>{m->SitFinCol, m->SitFinLin, m->Corelat1, m->Corelat2,
                                                         m->SitFinBuget})
    {
        // Pending edits are dealt with before the walk starts, so that moving through the rows
        // does not begin on a half-edited record.
        TryToPost(t);
        // Detached controls keep the grids from following the cursor through every row of the
        // export.
        t->DisableControls();
    }
    struct Refacere
    {
        TSitFinDB *m;
        String filtru;
        bool filtrat;
        ~Refacere()
        {
            // The budget filter is put back before the controls are attached again, so the grids
            // come back to the view they had and not to the last line's budgets.
            m->SitFinBuget->SetFilter(filtru);
            m->SitFinBuget->SetFiltered(filtrat);
            for (TDataSet *t : std::initializer_list<TDataSet *>{m->SitFinCol, m->SitFinLin, m->Corelat1, m->Corelat2,
                                                                 m->SitFinBuget})
                t->EnableControls();
        }
    } refacere{m, m->SitFinBuget->Filter(), m->SitFinBuget->Filtered()};

    // Only the current statement is exported, so this table gets a single record and needs no
    // loop.
    Copiaza(m->SitFin, sitfin.get(),
            {{"CODF", "CODF"}, {"DENUMIRE", "DENUMIRE"}, {"SECTIUNE", "SECTIUNE"}, {"TIP", "TIP"}, {"TIPPLAN", "TIPPLAN"}});
    for (m->SitFinCol->First(); !m->SitFinCol->Eof(); m->SitFinCol->Next())
        Copiaza(m->SitFinCol, col.get(),
                {{"NRCOL", "NRCOL"},
                 {"DENUMIRE", "DENUMIRE"},
                 {"TIPCOL", "TIPCOL"},
                 {"CORELATIE", "CORELATIE"},
                 {"IDENTIFICATORCOL", "IDENTIFICATORCOL"},
                 {"DENTIPCOL", "DENTIPCOL"}});
    for (m->SitFinLin->First(); !m->SitFinLin->Eof(); m->SitFinLin->Next())
    {
        Copiaza(m->SitFinLin, lin.get(),
                {{"NRLINIE", "NRLINIE"},
                 {"DENUMIRE", "DENUMIRE"},
                 {"TOTAL", "TOTAL"},
                 {"CORELATIE", "CORELATIE"},
                 {"RND", "RND"},
                 {"OBS", "OBS"}});
        // The budget table is narrowed anew for each line. For a line with id 41 and RND 3, the
        // budgets of 41 are read and written out under RND 3.
        m->SitFinBuget->SetFilter("CodSitFinLin = " + m->SitFinLin->FieldByName("CODSITFINLIN")->AsString());
        m->SitFinBuget->SetFiltered(true);
        for (m->SitFinBuget->First(); !m->SitFinBuget->Eof(); m->SitFinBuget->Next())
        {
            buget->Append();
            // Filled by hand because the record draws on two sources, the line for RND and the
            // budget for the rest, while Copiaza reads from one.
            buget->FieldByName("RND")->SetValue(m->SitFinLin->FieldByName("RND")->Value());
            buget->FieldByName("AN")->SetValue(m->SitFinBuget->FieldByName("AN")->Value());
            buget->FieldByName("LUNA")->SetValue(m->SitFinBuget->FieldByName("LUNA")->Value());
            buget->FieldByName("VALOARE")->SetValue(m->SitFinBuget->FieldByName("VALOARE")->Value());
            buget->Post();
        }
    }
    for (m->Corelat1->First(); !m->Corelat1->Eof(); m->Corelat1->Next())
        Copiaza(m->Corelat1, cor1.get(),
                {{"INDEXLOCAL", "INDEXLOCAL"},
                 {"RND1", "RND1"},
                 {"COL1", "COL1"},
                 {"REL", "REL"},
                 {"RND2", "RND2"},
                 {"COL2", "COL2"},
                 {"COND", "COND"},
                 {"IsNumeric", "ISNUMERIC"}});
    // the statements of both sides by their id: the codes shown in the grid are texts
    for (m->Corelat2->First(); !m->Corelat2->Eof(); m->Corelat2->Next())
        Copiaza(m->Corelat2, cor2.get(),
                {{"CODF1", "CODF1"},
                 {"RND1", "RND1"},
                 {"COL1", "COL1"},
                 {"CODF2", "CODF2"},
                 {"RND2", "RND2"},
                 {"COL2", "COL2"}});
    // The whole chart goes into the archive, not just the accounts this definition refers to.
    for (plan.First(); !plan.Eof(); plan.Next())
        Copiaza(&plan, cont.get(), {{"CODCONT", "CODCONT"}, {"SIMBOL", "SIMBOL"}, {"DEN_CONT", "DEN_CONT"}});

    // Must stay in the order and number of constXMLListFiles. A new table needs an entry in both
    // arrays and a higher loop limit.
    const TMemTable *tabele[] = {sitfin.get(), col.get(), lin.get(), cor1.get(), cor2.get(), cont.get(), buget.get()};
    for (int i = 0; i < 7; ++i)
        tabele[i]->SaveToFile(Folder + constXMLListFiles[i]);

    bool scris = false;
    PTop->SetEnabled(false);
    InitProgress(PTop, nullptr, nullptr, "Export in ZIP", false);
    try
    {
        const String arhiva = Folder + Arhiva;
        // the writer makes the file anew: the entries already in the archive are carried over
        std::vector<std::pair<String, std::string>> vechi;
        if (FileExists(arhiva))
        {
            // Old entries are read fully into memory here, and the reader is gone at the end of
            // this block, before the writer opens the same path.
            platform::ZipReader r(arhiva);
            for (const platform::ZipEntry &e : r.Entries())
            {
                bool inlocuit = false;
                for (const char *f : constXMLListFiles)
                    inlocuit |= e.Name == f;
                // An entry is kept if its name is not one of the exported files: note.txt is
                // carried over, while plan.fds is left out because a new one is added below.
                // Folder entries are dropped.
                if (!inlocuit && !e.IsFolder)
                    vechi.push_back({e.Name, r.Read(e.Name)});
            }
        }
        platform::ZipWriter w(arhiva);
        for (const auto &[nume, date] : vechi)
            w.AddData(nume, date);
        for (const char *f : constXMLListFiles)
            w.AddFile(f, Folder + f);
        // Closing is part of the guarded block, so a failure to finish the archive is reported
        // like any other zip error.
        w.Close();
        scris = true;
    }
    catch (const platform::EZipError &e)
    {
        // The working files, the progress window and the disabled panel are all dealt with before
        // the modal error message opens.
        DelFiles(Folder);
        CloseProgress();
        PTop->SetEnabled(true);
        MultiLangMsgDlg(e.Message(), "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    DelFiles(Folder);
    CloseProgress();
    PTop->SetEnabled(true);
    if (scris)
        MultiLangMsgDlg("Situatia financiara a fost exportata cu succes !", String(), mtInformation, taCenter, {mbOK},
                        mbOK, 0);
    return scris;
}

// Removes the working files of the export from the folder. Missing ones are skipped, so it can be
// called after success and after a failed archive alike.
void TFrmSitFin::DelFiles(const String &Folder)
{
    for (const char *f : constXMLListFiles)
        if (FileExists(Folder + f))
            DeleteFile(Folder + f);
}
