// The note window's payroll imports: the payroll program's note files of a month, the entries resolved to this
// firm's accounts, units, teams, persons and partners and merged into note lines, a person's value spread over the
// teams of the timesheet, the hours and salaries per team, and the file marked done when the note is saved.
#include "accounting/notes/NCDB.h"
#include "accounting/notes/NCFrm.h"
#include "accounting/notes/NcCols.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/DataPacket.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Turns a payroll file into lines of the open note. ImportdinQuelvar1Click finds the month's
// folder and lets the user choose a file; ImportCDS checks its header, has InlocuiesteLiniile
// empty the note, and sends each detail row through RezolvaImport, which merges it into the lines
// and the team timesheet in DBNc->Pontaj. Totals are drawn down by their details, and what remains
// is added as a correction. The file's path waits in FisierImportat until MarcheazaFisierImportat
// renames it.
constexpr auto *I = &NcInt;
constexpr auto *F = &NcFloat;

const char *const Structura = "Structura fisierului nu corespunde formatului de import Nota Contabila !";
const char *const Tipuri[] = {"Calcul_Lichidare",   "Plata_Avans",     "Plata_Premii",     "Plata_CO",
                              "Plata_Lichidare",    "Plata_Neridicate", "Calcul_Stopaj",    "Persoane_Handicap",
                              "Calcul_Zilieri",     "Calcul_VenitSuplim", "Plata_VenitSuplim"};

// Keeps SkipLastZero and ImportDate on for the length of an import and clears both on every return
// or exception. It does not restore earlier values, so it must not be nested.
struct Steaguri
{
    TDBNc *m;
    explicit Steaguri(TDBNc *M) : m(M) { m->SkipLastZero = m->ImportDate = true; }
    ~Steaguri() { m->SkipLastZero = m->ImportDate = false; }
};

int64_t Constanta(const char *Simbol) { return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0; }

// Doubles the backslashes of a path before it is put into a message text.
String Dublat(const String &Text) { return StringReplace(Text, "\\", "\\\\", {rfReplaceAll}); }

// The column (from..to, in that direction) of a monthly account configuration equal to the account; 0 when none.
int32_t ColoanaCfg(TMemTable &Cfg, int64_t Cont, int De, int Pana)
{
    // An account of 0 never matches, so an unset account is not mistaken for a column that holds
    // 0.
    if (Cont == 0 || !Cfg.Active() || Cfg.IsEmpty())
        return 0;
    const int pas = De <= Pana ? 1 : -1;
    // Both ends are included: from 2 to 59 the loop stops at 60, and with equal ends exactly one
    // column is tested. Columns past the record's width and null ones are passed over.
    for (int i = De; i != Pana + pas; i += pas)
        if (i < Cfg.FieldCount() && !Cfg.Fields(i)->IsNull() && Cfg.Fields(i)->AsLargeInt() == Cont)
            return i;
    return 0;
}

void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}

void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
} // namespace

// Writes one resolved entry in two stages: first the note line, found or new, with its person and
// partner sides, then the team's hours and salary. R is taken by reference, and its CodCentru may
// be replaced by the person's.
void TFrmNc::RezolvaImport(TRecImportNC &R, bool CuExtensii)
{
    TDataSet *t = DBNc->NcTable, *l = DBNc->Nc1;
    const bool centralizat = Constanta("NCSalFaraPers") == 1;
    // With NCSalFaraPers set to 1 the person is left off the line, so entries of different persons
    // can merge into one.
    const int64_t agent = centralizat ? 0 : R.CodPers;
    if (R.CodPers != 0 && KConst)
        if (TDataSet *p = KConst->GetNPersCaractLuna())
            if (p->Locate("CODPERS", Variant(static_cast<long long>(R.CodPers))))
                R.CodCentru = p->FieldByName("CodCentru")->AsLargeInt();
    // the centre a new line would take: lines of equal entries meet on it
    int64_t centru = R.CodCentru;
    if (centru == 0 && R.CodContD != 0 && KConst)
        KConst->BagaCodCentru(nullptr, 0, R.CodContD, R.CodGest, 7, centru, R.CodFormatie);
    try
    {
        bool gasit = false;
        // Entries meet on one line when all eight keys are equal; with CuExtensii the search is
        // skipped and each entry gets its own line. The cursor must stay on the line found,
        // because the edit below works on the current row.
        if (!CuExtensii)
            for (l->First(); !l->Eof(); l->Next())
                if (I(l, fNC1_ContD) == R.CodContD && I(l, fNC1_ContC) == R.CodContC &&
                    I(l, fNC1_CodGest) == R.CodGest && I(l, fNC1_CodAnalizaNod) == R.CodAnalizaNod &&
                    I(l, fNC1_CodFormatie) == R.CodFormatie && I(l, fNC1_CodCentru) == centru &&
                    I(l, fNC1_Agent) == agent && I(l, fNC1_CodPart) == R.CodPart)
                {
                    gasit = true;
                    break;
                }
        if (gasit)
            l->Edit();
        else
        {
            l->Append();
            l->Fields(fNC1_CodNC)->SetAsLargeInt(I(t, fNC_CodNC));
            l->Fields(fNC1_ContD)->SetAsLargeInt(R.CodContD);
            l->Fields(fNC1_ContC)->SetAsLargeInt(R.CodContC);
            l->Fields(fNC1_CodGest)->SetAsLargeInt(R.CodGest);
            l->Fields(fNC1_CodAnalizaNod)->SetAsLargeInt(R.CodAnalizaNod);
            l->Fields(fNC1_CodFormatie)->SetAsLargeInt(R.CodFormatie);
            l->Fields(fNC1_CodCentru)->SetAsLargeInt(centru);
            l->Fields(fNC1_Agent)->SetAsLargeInt(agent);
            l->Fields(fNC1_CodPart)->SetAsLargeInt(R.CodPart);
            for (const int f : {fNC1_PartD, fNC1_PartC, fNC1_PersD, fNC1_PersC})
                l->Fields(f)->SetAsInteger(0);
            // An account that could not be resolved stays visible on the line through this marker
            // in place of its symbol.
            l->Fields(fNC1_SimbolContD)->SetAsString(R.CodContD == 0 ? String(".?.") : R.SimbolContD);
            l->Fields(fNC1_SimbolContC)->SetAsString(R.CodContC == 0 ? String(".?.") : R.SimbolContC);
        }
        // On a merged line the value adds up: 100.10 followed by 50.25 gives 150.35. The remark is
        // not joined, so the last entry's text remains.
        l->Fields(fNC1_Valoare)->SetAsFloat(QlvRound(F(l, fNC1_Valoare) + R.Valoare, 2));
        l->Fields(fNC1_Obs)->SetAsString(R.Obs);
        const TAnLuna luna = fg_AnLuna_Lucru();
        // A person's accounts are looked for when the entry has no partner, or has one whose type
        // is not 0.
        if (R.CodPers != 0 && (R.CodPart == 0 || R.PartTip != 0))
        {
            TMemTable cfg(nullptr);
            // Columns 13 down to 2 of the person's monthly accounts are compared with each side.
            // Outside the centralised mode the first match sets the person flag, which makes the
            // lower columns skip that side, so the highest matching column wins.
            if (GetRecordPersCaractLuna(R.CodPers, luna.An, luna.Luna, cfg))
                for (int i = 13; i >= 2; --i)
                    for (const bool debit : {true, false})
                    {
                        const int pers = debit ? fNC1_PersD : fNC1_PersC, cont = debit ? fNC1_ContD : fNC1_ContC;
                        if (I(l, pers) != 0 || I(l, cont) == 0 || ColoanaCfg(cfg, I(l, cont), i, i) != i)
                            continue;
                        // The account is read before the index and the flag are written and is put
                        // back after them, so it ends unchanged whatever those writes do to it.
                        const int64_t c = I(l, cont);
                        l->Fields(debit ? fNC1_IContD : fNC1_IContC)->SetAsInteger(i);
                        if (!centralizat)
                            l->Fields(pers)->SetAsInteger(1);
                        l->Fields(cont)->SetAsLargeInt(c);
                        l->Fields(debit ? fNC1_SimbolContD : fNC1_SimbolContC)
                            ->SetAsString(debit ? R.SimbolContD : R.SimbolContC);
                    }
        }
        if (R.CodPart != 0 && R.PartTip >= 0)
        {
            // Type 0 puts the partner on the debit side, any other non-negative type on the credit
            // side. ImportCDS sets -1 when no partner was found, which skips this block.
            const bool debit = R.PartTip == 0;
            TMemTable cfg(nullptr);
            const int64_t cont = debit ? R.CodContD : R.CodContC;
            // No monthly record and no matching column both give 0, and the line then stays
            // without a partner flag and without obligations.
            const int32_t i = GetRecordPartCaractLuna(int32_t(R.CodPart), luna.An, luna.Luna, cfg)
                                  ? ColoanaCfg(cfg, cont, 2, 59)
                                  : 0;
            if (i != 0)
            {
                l->Fields(debit ? fNC1_PartD : fNC1_PartC)->SetAsInteger(1);
                l->Fields(debit ? fNC1_IContD : fNC1_IContC)->SetAsInteger(i);
                l->Fields(debit ? fNC1_ContD : fNC1_ContC)->SetAsLargeInt(cont);
                l->Fields(debit ? fNC1_SimbolContD : fNC1_SimbolContC)
                    ->SetAsString(debit ? R.SimbolContD : R.SimbolContC);
                // The line is posted with its flag and index before its obligations are written.
                Posteaza(l);
                ScrieLinieObligatii(debit ? Func_tsNotaContabilaDebit() : Func_tsNotaContabilaCredit());
            }
        }
        Posteaza(l);
    }
    catch (const EAbort &)
    {
        // A deliberate stop goes up to the caller; other errors are reported here and the
        // unfinished new line is cancelled.
        throw;
    }
    catch (const Exception &)
    {
        if (l->State() == dsInsert)
            l->Cancel();
        NcEroare("Eroare la postare NC1");
    }
    // the hours and salaries of the teams, on expense accounts only
    if (!KConst || !KConst->EChelt(R.SimbolDebit, R.CodContD) || R.CodFormatie == 0)
        return;
    TDataSet *p = DBNc->Pontaj;
    // The timesheet is kept per team and person when TipRaportP is 1; otherwise the person is 0
    // and a team has a single row.
    const int64_t pers = Constanta("TipRaportP") == 1 ? R.CodPers : 0;
    bool gasit = false;
    for (p->First(); !p->Eof(); p->Next())
        if (p->FieldByName("CodFormatie")->AsLargeInt() == R.CodFormatie &&
            p->FieldByName("CodPers")->AsLargeInt() == pers)
        {
            gasit = true;
            break;
        }
    if (gasit)
        p->Edit();
    else
    {
        p->Append();
        p->FieldByName("CodFormatie")->SetAsLargeInt(R.CodFormatie);
        p->FieldByName("CodPers")->SetAsLargeInt(pers);
    }
    // Hours are added only for accounts beginning with 641, while the salary grows with every
    // expense entry. An entry on another expense account thus raises the cost without counting the
    // hours again.
    if (Copy(Trim(R.SimbolDebit), 1, 3) == "641")
        p->FieldByName("Ore")->SetAsFloat(p->FieldByName("Ore")->AsFloat() + R.Ore);
    p->FieldByName("Salar")->SetAsFloat(QlvRound(p->FieldByName("Salar")->AsFloat() + R.Valoare, 2));
    p->Post();
}

// Prepares the note for an import: header values first, then the removal of the old lines. A Data
// of 0 leaves the document date as it is. False means that the lines could not be removed, and
// nothing may then be imported.
bool TFrmNc::InlocuiesteLiniile(int32_t JurnalTVA, const String &Obs, double Data, bool CuPontaj)
{
    TDataSet *t = DBNc->NcTable;
    Editeaza(t);
    t->Fields(fNC_JurnalTVA)->SetAsInteger(JurnalTVA);
    t->Fields(fNC_Obs)->SetAsString(Obs);
    if (Data != 0)
        t->Fields(fNC_DataDoc)->SetAsDateTime(Data);
    if (!EmptyTemps())
        return false;
    // the lines are gone, and their total with them
    Editeaza(t);
    t->Fields(fNC_Valoare)->SetAsFloat(0);
    // The old hours and salaries must go too, because RezolvaImport adds to the rows it finds.
    if (CuPontaj)
        for (TDataSet *p = DBNc->Pontaj; !p->IsEmpty();)
        {
            p->First();
            p->Delete();
        }
    return true;
}

void TFrmNc::ImportdinQuelvar1Click()
{
    if (!DBNc || AccesDenied("SAL"))
        return;
    String dir = KConst ? Trim(KConst->GetConstObj("DirImpPersPdx", true)->AsString()) : String();
    if (dir.isEmpty())
        return;
    // Trailing separators are cut so that the last part of the path is the firm's folder; a path
    // of a single character is kept.
    while (Length(dir) > 1 && (dir.endsWith('\\') || dir.endsWith('/')))
        dir = Copy(dir, 1, Length(dir) - 1);
    const int p = LastDelimiter("\\/", dir);
    // The path splits into parent and firm. For C:\Sal\Firma1 the files are looked for in
    // C:\Sal\@CDS\Firma1, in a subfolder named by year and two-digit month, so month 3 ends in
    // _03.
    const String firma = Copy(dir, p + 1, Length(dir)), parinte = Copy(dir, 1, p);
    const TAnLuna luna = fg_AnLuna_Lucru();
    const String sep = PathDelim;
    const String folder = parinte + "@CDS" + sep + firma + sep + IntToStr(int64_t(luna.An)) + "_" +
                          FormatFloat("00", luna.Luna);
    if (!DirectoryExists(folder))
    {
        NcEroare(Format("Nu gasesc %s!", {Dublat(folder)}));
        return;
    }
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption("QuelvarSalarii");
    dlg.SetSorted(true);
    dlg.UseGlife = true;
    dlg.UseColors = true;
    std::vector<String> fisiere;
    for (const char *tip : Tipuri)
        for (const char *ext : {".CDS", ".DONE"})
        {
            // Each kind of file is offered in both states, those waiting and those already
            // imported, and only if it exists. The list is sorted for display, so the full path
            // travels in Hint and does not depend on the item's position.
            const String f = folder + sep + tip + ext;
            if (!FileExists(f))
                continue;
            auto *it = new TQlvListDlgItem;
            it->Display = String(tip) + ext;
            it->Hint = f;
            it->FntStyle = TFontStyles{fsBold};
            it->FntColor = String(ext) == ".CDS" ? clBlack : TColor(0x808080);
            it->GlifeKind = String(ext) == ".CDS" ? glPermis : glInterzis;
            dlg.Add(it);
        }
    if (dlg.Count() == 0)
        return;
    dlg.SetVisibleItems(dlg.Count() + 2);
    const int ales = dlg.Execute(BAddSpec, 300);
    if (ales < 0)
        return;
    const String fisier = dlg.GetItem(ales)->Hint;
    // A file already marked as done can be imported again, but only after the user confirms it.
    if (UpperCase(ExtractFileExt(fisier)) == ".DONE" && !NcConfirmat("Datele au fost deja importate.##Continui?#"))
        return;
    // The folder is remembered per user and firm, and only after an import that returned true.
    if (ImportCDS(fisier, firma))
        WriteDefaultValue("ImportCDS" + IntToStr(Qlv32_MainSQLConnection->VS.g_UserID) + "_Firma_" +
                              IntToStr(Qlv32_MainSQLConnection->VS.g_FirmaCurenta),
                          "Cale", folder, "Defaults.Ini");
}

// Returns false when the file is unreadable, belongs to another month, is declined by the user, or
// the old lines cannot be removed. The checks of month and firm come before InlocuiesteLiniile, so
// a file refused there leaves the note untouched.
bool TFrmNc::ImportCDS(const String &Fisier, const String &Firma)
{
    TMemTable note(nullptr), pontaj(nullptr);
    String eroare;
    if (!LoadDataPacket(Fisier, note, eroare) || !note.FindField("Tip"))
    {
        NcEroare(Structura);
        return false;
    }
    const String fPontaj = ExtractFilePath(Fisier) + "Pontaj.CDS";
    // The timesheet is optional: without the file, or without its Marca column, no value is spread
    // over teams.
    const bool cuPontaj = FileExists(fPontaj) && LoadDataPacket(fPontaj, pontaj, eroare) && pontaj.FindField("Marca");
    const bool cuPart = note.FindField("Part") != nullptr;
    Steaguri steaguri(DBNc);
    TDataSet *l = DBNc->Nc1;
    // the header: the file's month must be the working one
    int antete = 0;
    for (note.First(); !note.Eof(); note.Next())
        antete += note.FieldByName("Tip")->AsInteger() == -1 ? 1 : 0;
    TDateTime data = 0;
    // Header fields are read by position, hence the test for at least 8 columns. Unless there is
    // exactly one header row, the month and firm checks are skipped and the note keeps its date.
    if (antete == 1 && note.Locate("Tip", Variant(-1)) && note.FieldCount() >= 8)
    {
        const int an = note.Fields(1)->AsInteger(), ln = note.Fields(2)->AsInteger();
        const TAnLuna luna = fg_AnLuna_Lucru();
        if (an != luna.An || ln != luna.Luna)
        {
            NcEroare(Format("Fisier pentru alta luna:#%s#Abandonez importul.#",
                            {(ln >= 1 && ln <= 12 ? ctTabLuni[ln] : String("??")) + " " + IntToStr(int64_t(an))}));
            return false;
        }
        const String firma = Trim(note.Fields(4)->AsString());
        // A different firm name only asks for confirmation, whereas a different month stops the
        // import.
        if (UpperCase(firma) != UpperCase(Trim(Firma)) &&
            !NcConfirmat(Format("Date pentru firma:#%s#Continui?#", {"-" + firma + "-"})))
            return false;
        // An impossible day, such as 31 in a month of 30 days, gives 0, and the note's date is
        // then not changed.
        if (!TryEncodeDate(an, ln, note.Fields(7)->AsInteger(), data))
            data = 0;
    }
    if (!InlocuiesteLiniile(5, ExtractFileName(Fisier), data, true))
        return false;
    const String nume = ExtractFileName(Fisier);
    // Resolves the symbols of a totals row, which has no team, person or partner to look up.
    // SimbolDebit keeps the file's text for the expense tests, while SimbolContD is the copy given
    // to the lookup and later written on the line.
    auto rezolva = [this](TRecImportNC &R, const String &Gest, const String &Debit, const String &Credit)
    {
        // AnaliticGest is shared by the lookups, so it is cleared before each row to keep the
        // previous row's value out.
        AnaliticGest.clear();
        R.SimbolGest = Gest;
        R.SimbolDebit = Debit;
        R.SimbolCredit = Credit;
        R.CodGest = Trim(Gest).isEmpty() ? 0 : GetCodGestBySimbol(Gest);
        R.SimbolContD = Debit;
        R.SimbolContC = Credit;
        R.CodContD = GetCodContBySimbol(R.SimbolContD);
        R.CodContC = GetCodContBySimbol(R.SimbolContC);
    };
    try
    {
        // Fetched only so that a missing column raises its exception here, before any row is
        // processed.
        for (const char *c : {"Debit", "Credit", "Gest", "Val"})
            note.FieldByName(c);
        // The detail columns are required only if the file has rows of type 1; a file with totals
        // alone is imported through the remainders below.
        const bool detalii = note.FindField("Formatie") && note.FindField("Pers") && note.FindField("Obs") &&
                             note.FindField("Ore");
        // the totals' remaining values, drawn down by the details
        std::vector<std::pair<TBookmark, double>> ramas;
        // Finds the first total with the same debit, credit and unit, as a pointer into ramas that
        // the caller can reduce. It moves the cursor of the note table, so the caller must read
        // the row's values beforehand. The vector does not grow after it is filled, which keeps
        // the pointer valid.
        auto total = [&](const String &D, const String &C, const String &G) -> double *
        {
            for (auto &[b, v] : ramas)
            {
                note.GotoBookmark(b);
                if (note.FieldByName("Debit")->AsString() == D && note.FieldByName("Credit")->AsString() == C &&
                    note.FieldByName("Gest")->AsString() == G)
                    return &v;
            }
            return nullptr;
        };
        for (note.First(); !note.Eof(); note.Next())
            if (note.FieldByName("Tip")->AsInteger() == 0)
                ramas.push_back({note.GetBookmark(), note.FieldByName("Val")->AsFloat()});
        std::vector<TBookmark> randuri;
        // The detail rows are collected as bookmarks first, because the search for totals moves
        // the same cursor and would upset a plain loop.
        for (note.First(); !note.Eof(); note.Next())
            if (note.FieldByName("Tip")->AsInteger() == 1)
                randuri.push_back(note.GetBookmark());
        if (!randuri.empty() && !detalii)
            throw Exception(Structura);
        for (const TBookmark &b : randuri)
        {
            note.GotoBookmark(b);
            const double suma = QlvRound(note.FieldByName("Val")->AsFloat(), 2);
            // Amounts that round to zero make no line.
            if (std::fabs(suma) < 0.005)
                continue;
            TRecImportNC R;
            const String gest = note.FieldByName("Gest")->AsString(), debit = note.FieldByName("Debit")->AsString(),
                         credit = note.FieldByName("Credit")->AsString();
            R.SimbolFormatie = note.FieldByName("Formatie")->AsString();
            R.CNP = note.FieldByName("Pers")->AsString();
            R.Obs = Copy(note.FieldByName("Obs")->AsString(), 1, 50);
            AnaliticGest.clear();
            R.SimbolGest = gest;
            R.CodGest = Trim(gest).isEmpty() ? 0 : GetCodGestBySimbol(gest);
            // The team is looked up within the unit, so CodGest has to be resolved before it.
            R.CodFormatie = Trim(R.SimbolFormatie).isEmpty() ? 0 : GetCodFormatieBySimbol(R.SimbolFormatie, R.CodGest);
            R.SimbolDebit = R.SimbolContD = debit;
            R.SimbolCredit = R.SimbolContC = credit;
            R.CodContD = GetCodContBySimbol(R.SimbolContD);
            R.CodContC = GetCodContBySimbol(R.SimbolContC);
            String marca;
            // The lookup also fills marca, by which the person's timesheet rows are found below.
            R.CodPers = Trim(R.CNP).isEmpty() ? 0 : GetCodPersByCNP(R.CNP, R.CodAnalizaNod, marca);
            if (cuPart)
            {
                R.CodFiscal = note.FieldByName("Part")->AsString();
                R.CodPart = GetCodPartByRO(R.CodFiscal, R.PartTip);
                if (R.CodPart == 0)
                    R.PartTip = -1;
            }
            R.Ore = note.FieldByName("Ore")->AsInteger();
            // A negative unit code writes no line, yet the row is still taken off its total
            // further down.
            if (R.CodGest >= 0)
            {
                std::vector<std::pair<double, double>> zile; // worked + paid days per timesheet row
                if (cuPontaj && !Trim(marca).isEmpty())
                    for (pontaj.First(); !pontaj.Eof(); pontaj.Next())
                        if (Trim(pontaj.FieldByName("Marca")->AsString()) == Trim(marca))
                            zile.push_back({pontaj.FieldByName("TotalZileLuc")->AsFloat() +
                                                pontaj.FieldByName("TotalNelucrate")->AsFloat(),
                                            double(pontaj.FieldByName("Formatie")->AsLargeInt())});
                // With one timesheet row or none, the whole amount stays on the team named by the
                // file.
                if (zile.size() <= 1)
                {
                    R.Valoare = suma;
                    RezolvaImport(R, false);
                }
                else
                {
                    double totalZile = 0, impartit = 0;
                    for (const auto &z : zile)
                        totalZile += z.first;
                    // The total is the divisor of the shares, so without days the import stops
                    // with the structure message.
                    if (std::fabs(totalZile) < 1e-9)
                        throw Exception(Structura);
                    for (const auto &z : zile)
                    {
                        TRecImportNC r = R;
                        r.CodFormatie = int64_t(z.second);
                        // Each team gets its share by days, rounded to two decimals. For 100 over
                        // three teams with 10 days each, every share is 33.33 and impartit reaches
                        // 99.99.
                        r.Valoare = QlvRound(z.first / totalZile * suma, 2);
                        impartit += r.Valoare;
                        RezolvaImport(r, false);
                    }
                    // The cents lost by rounding go to the line the cursor is left on after the
                    // last share. In the example 0.01 is added, so the lines sum to the file's
                    // amount again.
                    const double rest = QlvRound(suma - impartit, 2);
                    if (std::fabs(rest) >= 0.005 && !l->IsEmpty())
                    {
                        Editeaza(l);
                        l->Fields(fNC1_Valoare)->SetAsFloat(QlvRound(F(l, fNC1_Valoare) + rest, 2));
                        Posteaza(l);
                    }
                }
            }
            // Read before total() is called, since that search moves the cursor away from this
            // row.
            const double val = note.FieldByName("Val")->AsFloat();
            if (double *v = total(debit, credit, gest))
                *v -= val;
            else
                NcEroare("Incoerenta detalii salarii");
        }
        // What the details did not cover becomes a correction line: a total of 1000 with details
        // of 990 leaves 10. A negative rest is booked as well, and less than half a cent is
        // ignored.
        for (auto &[b, v] : ramas)
        {
            const double rest = QlvRound(v, 2);
            if (std::fabs(rest) < 0.005)
                continue;
            note.GotoBookmark(b);
            TRecImportNC R;
            rezolva(R, note.FieldByName("Gest")->AsString(), note.FieldByName("Debit")->AsString(),
                    note.FieldByName("Credit")->AsString());
            R.Valoare = rest;
            R.Obs = Copy("Corectie import " + nume, 1, 50);
            if (R.CodGest >= 0)
                RezolvaImport(R, false);
        }
    }
    catch (const EAbort &)
    {
        throw;
    }
    catch (const Exception &)
    {
        NcEroare(Structura);
    }
    FisierImportat = Fisier;
    return true;
}

void TFrmNc::MarcheazaFisierImportat()
{
    // A path without .CDS, such as that of a file already marked or an empty one, needs no
    // marking. The comparison is case sensitive.
    if (Pos(".CDS", FisierImportat) == 0)
        return;
    // A refusal keeps the path, so the question is asked again at the next call.
    if (!NcConfirmat(Dublat(FisierImportat) + "#Marchez acest fisier prin extensia \"DONE\"?"))
        return;
    const int p = Pos(".CDS", FisierImportat);
    // The four characters of .CDS are replaced and the rest of the path is kept, so Plata_CO.CDS
    // becomes Plata_CO.DONE.
    const String nou = Copy(FisierImportat, 1, p - 1) + ".DONE" + Copy(FisierImportat, p + 4, Length(FisierImportat));
    // one rename over an earlier mark: the file is never left unmarked with its old mark gone
    String eroare;
    if (!ReplaceFile(FisierImportat, nou, &eroare))
    {
        NcEroare(Format("Nu pot redenumi fisierul %s#%s", {Dublat(FisierImportat), eroare}));
        return;
    }
    // Cleared only after a successful rename, so a failed one can be tried again and a finished
    // one is not repeated.
    FisierImportat.clear();
}
