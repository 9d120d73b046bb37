// The note window's spreadsheet imports: one note line per sheet row, with accounts, management unit, cost centre,
// amount and, on a chosen side, a partner or a person; and payroll summaries, one column per pair of accounts,
// written through the payroll entries' resolution.
#include "accounting/notes/NCDB.h"
#include "accounting/notes/NCFrm.h"
#include "accounting/notes/NcCols.h"

#include "accounting/payments/ExportEDI.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/XlsToCds.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Dialogs.h"
#include "platform/rtl/Numbers.h"

#include <cmath>
#include <memory>

namespace
{
constexpr auto *I = &NcInt;
constexpr auto *F = &NcFloat;

// Raises a flag for the length of a scope, early returns and exceptions included. It ends at false
// whatever the value was before, so two guards on the same flag must not be nested: the inner one
// would lower it too early.
struct CuSteag
{
    bool &Steag;
    explicit CuSteag(bool &S) : Steag(S) { Steag = true; }
    ~CuSteag() { Steag = false; }
};

String Celula(TDataSet *Foaie, int Coloana)
{
    // Sheet columns are named Col_0, Col_1 and so on. A column the sheet does not have reads the
    // same as an empty cell, so optional columns on the right may simply be absent.
    TField *f = Foaie->FindField("Col_" + IntToStr(int64_t(Coloana)));
    return f ? Trim(f->AsString()) : String();
}

// A number with "." or "," as decimal separator and no thousands separator; 0 when it is none.
double Suma(const String &Text)
{
    const String s = StringReplace(Trim(Text), ",", ".", {rfReplaceAll});
    // "1.234,56" becomes "1.234.56", has two points and gives 0, while "1,234" is read as 1.234
    // and not as a thousand.
    if (s.isEmpty() || s.count(QChar('.')) > 1)
        return 0;
    double v = 0;
    return TryStrToFloat(s, v, TFormatSettings::Invariant()) ? v : 0;
}

int64_t Intreg(const String &Text)
{
    // Empty text and text that is not a whole number both give 0, which the callers treat as not
    // filled in.
    int64_t v = 0;
    return TryStrToInt64(Trim(Text), v) ? v : 0;
}

// The workbook chosen in the open dialog, starting in the folder of "DirImpNCXLS".
bool AlegeFisierXLS(String &Fisier)
{
    Fisier = KConst ? Trim(KConst->GetConstObj("DirImpNCXLS", true)->AsString()) : String();
    if (!Fisier.isEmpty())
        Fisier = IncludeTrailingPathDelimiter(Fisier);
    // Fisier goes in as the starting folder and comes back as the chosen file, so callers may use
    // it only when the result is true.
    return Open_FileName("Fisiere excel|*.xls;*.xlsx", Fisier);
}

// The column (2 to 59) of a partner's or person's monthly account configuration that holds the account; 0 when none.
int32_t IndexCont(TMemTable &Cfg, int64_t Cont)
{
    // Account 0 is refused at once, because it would otherwise match a configuration column that
    // holds 0.
    if (Cont == 0 || !Cfg.Active() || Cfg.IsEmpty())
        return 0;
    // The first matching column wins when the same account is configured more than once.
    for (int i = 2; i <= 59 && i < Cfg.FieldCount(); ++i)
        if (!Cfg.Fields(i)->IsNull() && Cfg.Fields(i)->AsLargeInt() == Cont)
            return i;
    return 0;
}
} // namespace

void TFrmNc::ImportnotecontabiledinformatXLS2Click()
{
    String fisier;
    if (DBNc && AlegeFisierXLS(fisier))
        ImportXLS(fisier);
}

// Reads the workbook, lets the user pick a sheet, and hands the rows one by one to
// ImportaLinieXLS. The checks on the file and the sheet come before InlocuiesteLiniile, so an
// unreadable or too narrow file, or a cancelled choice, ends the import before the note's lines
// are touched. A true result means the sheet was read to its end, not that each row gave a line.
bool TFrmNc::ImportXLS(const String &Fisier)
{
    CuSteag faraZero(DBNc->SkipLastZero);
    TXLS_TO_CDS conv;
    if (!conv.ConvertAll(Fisier))
    {
        MultiLangMsgDlg("Nu pot citi fisierul selectat", "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    int pagina = 0;
    if (conv.SheetCount() >= 2)
    {
        TQlvListDlg dlg(nullptr);
        // The position returned by the dialog is used directly as the sheet number, so the list
        // must stay in workbook order.
        dlg.SetSorted(false);
        dlg.SetCaption("Alege pagina");
        dlg.SetVisibleItems(std::min(conv.SheetCount(), 12));
        for (int i = 0; i < conv.SheetCount(); ++i)
            dlg.Add(conv.SheetName(i), nullptr);
        pagina = dlg.Execute(BAddSpec);
        if (pagina < 0)
            return false;
    }
    TMemTable *foaie = conv.Sheet(pagina);
    // One field is the RowIndex, so at least four data columns are required, reaching as far as
    // the credit account in Col_3.
    if (foaie->FieldCount() - 1 <= 3)
    {
        MultiLangMsgDlg("Fisierul nu respecta structura asteptata", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    // RowIndex starts at 0 for the first sheet row, which is taken as the heading and not
    // imported. A sheet with nothing below it stops here.
    if (!foaie->Locate("RowIndex", Variant(1)))
        return false;
    // As in the split by template, ImportDate keeps an appended line from repeating the sides of
    // the line before it.
    CuSteag faraPrecedenta(DBNc->ImportDate);
    TDataSet *l = DBNc->Nc1;
    if (!InlocuiesteLiniile(1, "Import " + ExpandFileName(Fisier), 0, false))
        return false;
    for (foaie->Locate("RowIndex", Variant(1)); !foaie->Eof(); foaie->Next())
        ImportaLinieXLS(foaie);
    // A line still being edited after the last row is posted here, so it is not left pending.
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    return true;
}

// Columns from Col_0 on: management unit, cost centre, debit account, credit account, amount,
// remark, side, partner key, person's CNP, analysis node, formation. Symbols are resolved to codes
// before Append, so a row that is turned down leaves no half-filled line behind.
void TFrmNc::ImportaLinieXLS(TDataSet *Foaie)
{
    TDataSet *t = DBNc->NcTable, *l = DBNc->Nc1;
    AnaliticGest.clear();
    const String simbolGest = Copy(Celula(Foaie, 0), 1, 30);
    int64_t gest = 0;
    if (!simbolGest.isEmpty())
    {
        gest = GetCodGestBySimbol(simbolGest);
        // A negative code marks an unknown symbol: the row is reported and dropped, and the caller
        // goes on with the next one. An empty cell is no error and leaves the unit at 0.
        if (gest < 0)
        {
            NcEroare(Format("Nu exista gestiunea %s pe subunitatea curenta", {simbolGest}));
            return;
        }
    }
    const String simbolCentru = Celula(Foaie, 1);
    const int64_t centru = simbolCentru.isEmpty() ? 0 : GetCodCentruBySimbol(simbolCentru);
    // Account symbols may be typed with a comma: "401,1" is looked up, and stored on the line, as
    // "401.1".
    String simbolD = StringReplace(Celula(Foaie, 2), ",", ".", {rfReplaceAll});
    String simbolC = StringReplace(Celula(Foaie, 3), ",", ".", {rfReplaceAll});
    const int64_t contD = simbolD.isEmpty() ? 0 : GetCodContBySimbol(simbolD);
    const int64_t contC = simbolC.isEmpty() ? 0 : GetCodContBySimbol(simbolC);
    const double valoare = QlvRound(Suma(Celula(Foaie, 4)), 2);
    const String obs = Copy(Celula(Foaie, 5), 1, 50);
    // 1 puts the partner or person on the debit side, 2 on the credit side, 3 on both. Other
    // values, including an empty cell, leave the line without either.
    const int64_t parte = Intreg(Celula(Foaie, 6));
    int64_t part = 0, pers = 0, nod = 0, formatie = 0;
    const String cheiePart = Celula(Foaie, 7);
    // The constant ImpDateCheiePart tells NPartFindKey which kind of key the sheet holds; without
    // KConst, kind 0 is used.
    if (!cheiePart.isEmpty())
        part = NPartFindKey(cheiePart, KConst ? int32_t(KConst->GetConstObj("ImpDateCheiePart", true)->AsInteger()) : 0);
    const String cnp = Celula(Foaie, 8);
    // Celula has already trimmed the sheet's value, so the stored column is trimmed as well;
    // padding in the database would otherwise prevent a match.
    if (!cnp.isEmpty())
        pers = SQLNumar(Qlv32_MainSQLConnection, "SELECT CODPERS FROM <OWNER>.NPERS WHERE TRIM(CNP) = :s",
                        [&](TQlvDBSQLTable &q) { q.ParamByName("s").SetAsString(cnp); });
    nod = Intreg(Celula(Foaie, 9));
    // a node belongs to the note only under the note's own analysis project
    if (nod > 0)
    {
        const int64_t analiza = I(t, fNC_CodAnaliza);
        if (analiza == 0 || GetValInt(nod, "CODANALIZANOD", "CODANALIZA", "ANALIZANOD") != analiza)
            nod = 0;
    }
    else
        nod = 0;
    const String simbolFormatie = Celula(Foaie, 10);
    if (!simbolFormatie.isEmpty())
        formatie = GetCodFormatieBySimbol(simbolFormatie, gest);
    // Rows without an amount or with an unresolved account are passed over silently, which also
    // covers blank rows. The amount is already rounded to two decimals, so the limit of 0.005
    // separates zero from 0.01 without comparing doubles for equality.
    if (std::fabs(valoare) < 0.005 || contD == 0 || contC == 0)
        return;

    l->Append();
    l->Fields(fNC1_CodNC)->SetAsLargeInt(I(t, fNC_CodNC));
    l->Fields(fNC1_ContD)->SetAsLargeInt(contD);
    l->Fields(fNC1_ContC)->SetAsLargeInt(contC);
    l->Fields(fNC1_CodGest)->SetAsLargeInt(gest);
    l->Fields(fNC1_CodAnalizaNod)->SetAsLargeInt(nod);
    l->Fields(fNC1_CodFormatie)->SetAsLargeInt(formatie);
    l->Fields(fNC1_CodCentru)->SetAsLargeInt(centru);
    l->Fields(fNC1_SimbolContD)->SetAsString(simbolD);
    // An empty or unresolved centre is derived from the debit account, unit and formation, so
    // those three must be known by this point. A centre given in the sheet is kept.
    if (centru == 0 && KConst)
    {
        int64_t derivat = 0;
        KConst->BagaCodCentru(nullptr, 0, contD, gest, 7, derivat, formatie);
        l->Fields(fNC1_CodCentru)->SetAsLargeInt(derivat);
    }
    l->Fields(fNC1_SimbolContC)->SetAsString(simbolC);
    l->Fields(fNC1_Valoare)->SetAsFloat(F(l, fNC1_Valoare) + valoare);
    l->Fields(fNC1_Obs)->SetAsString(obs);
    const TAnLuna luna = fg_AnLuna_Lucru();
    // Puts the partner on one side of the current line and writes that side's obligation. It
    // expects the line in edit state and leaves it so, which lets it be called twice in a row for
    // side 3.
    auto parteaPart = [&](bool Debit)
    {
        l->Fields(Debit ? fNC1_PartD : fNC1_PartC)->SetAsInteger(1);
        l->Fields(fNC1_CodPart)->SetAsLargeInt(part);
        TMemTable cfg(nullptr);
        const int64_t cont = Debit ? contD : contC;
        // The index is the configuration column holding the account, for example 5 when the
        // fifth-numbered field matches. It is 0 when the partner has no configuration for the
        // working month or the account is not in it.
        const int32_t index =
            GetRecordPartCaractLuna(int32_t(part), luna.An, luna.Luna, cfg) ? IndexCont(cfg, cont) : 0;
        l->Fields(Debit ? fNC1_IContD : fNC1_IContC)->SetAsInteger(index);
        if (index != 0)
        {
            // Account and symbol are set again after the index, so the sheet's values are the last
            // ones written.
            l->Fields(Debit ? fNC1_ContD : fNC1_ContC)->SetAsLargeInt(cont);
            l->Fields(Debit ? fNC1_SimbolContD : fNC1_SimbolContC)->SetAsString(Debit ? simbolD : simbolC);
        }
        // The line is posted before its obligation is written, then reopened below, because the
        // other side may still have to be filled in.
        if (l->State() == dsEdit || l->State() == dsInsert)
            l->Post();
        ScrieLinieObligatii(Debit ? Func_tsNotaContabilaDebit() : Func_tsNotaContabilaCredit());
        if (l->State() != dsEdit && l->State() != dsInsert)
            l->Edit();
    };
    // The counterpart for a person: no obligation is written, so the line is not posted here and
    // stays in edit until the end of the row.
    auto parteaPers = [&](bool Debit)
    {
        l->Fields(Debit ? fNC1_PersD : fNC1_PersC)->SetAsInteger(1);
        l->Fields(fNC1_Agent)->SetAsLargeInt(pers);
        TMemTable cfg(nullptr);
        const int64_t cont = Debit ? contD : contC;
        const int32_t index = GetRecordPersCaractLuna(pers, luna.An, luna.Luna, cfg) ? IndexCont(cfg, cont) : 0;
        l->Fields(Debit ? fNC1_IContD : fNC1_IContC)->SetAsInteger(index);
        if (index != 0)
        {
            l->Fields(Debit ? fNC1_ContD : fNC1_ContC)->SetAsLargeInt(cont);
            l->Fields(Debit ? fNC1_SimbolContD : fNC1_SimbolContC)->SetAsString(Debit ? simbolD : simbolC);
        }
    };
    if (parte == 1 || parte == 2)
    {
        // When a row names both a partner and a person, the partner wins and the person is
        // ignored.
        if (part >= 1)
            parteaPart(parte == 1);
        else if (pers >= 1)
            parteaPers(parte == 1);
    }
    else if (parte == 3)
    {
        if (part >= 1)
        {
            parteaPart(true);
            parteaPart(false);
        }
        else if (pers >= 1)
        {
            parteaPers(false);
            parteaPers(true);
        }
    }
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    NcFiltreaza(DBNc->ObligPIF, String());
}

namespace
{
// The first data row of the payroll sheet: a layout file's value stays in force for later imports.
int32_t LinieStartSalarii = 3;

// One account column of the payroll sheet. Account codes keep 64 bits, as every journal record does.
struct RecConturi
{
    String SimbolD, SimbolC;
    int64_t CodD = 0, CodC = 0;
};
} // namespace

void TFrmNc::ImportnotecontabiledinformatXLS1Click()
{
    String fisier;
    if (DBNc && AlegeFisierXLS(fisier))
        ImportNotesalariiXLS(fisier);
}

// Turns a table of people or units by pay item into entries: each amount from the first account
// column rightwards becomes one TRecImportNC, with its accounts taken from the head of its column
// and its unit, centre and formation from its row. The accounts are read first, and the starting
// row must exist before InlocuiesteLiniile is called.
bool TFrmNc::ImportNotesalariiXLS(const String &Fisier)
{
    CuSteag faraZero(DBNc->SkipLastZero);
    const String fIni = ProgramFolder() + "ImportNCSalariiXLS.ini";
    std::unique_ptr<TIniFile> ini;
    if (FileExists(fIni))
        ini = std::make_unique<TIniFile>(fIni);
    const String sectiune = "InfoGeneral";
    if (ini)
        LinieStartSalarii = ini->ReadInteger(sectiune, "Linie_Start", LinieStartSalarii);
    // There are two defaults on purpose. Without a layout file the built-in columns apply, such as
    // Col_2 for the unit. With a file that lacks the key, the default is -1 for centre, unit and
    // formation, which switches that column off.
    auto coloana = [&](const char *Cheie, int FaraFisier, int Implicit)
    { return ini ? ini->ReadInteger(sectiune, Cheie, Implicit) : FaraFisier; };
    const int startConturi = coloana("Col_StartConturi", 5, 5), colCentru = coloana("Col_SimbolCentruCost", 0, -1),
              colGest = coloana("Col_SimbolGest", 2, -1), colFormatie = coloana("Col_SimbolFormatie", 3, -1);
    TXLS_TO_CDS conv;
    if (!conv.Convert(Fisier))
    {
        MultiLangMsgDlg("Nu pot citi fisierul selectat", "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    TMemTable *foaie = conv.Table();
    // the extension columns filled from sheet columns, by the extension table's column (third on)
    TDataSet *ext = DBNc->NC1EXT;
    std::vector<std::pair<int, int>> extensii;
    // The first two extension fields are the row's key and its line's code, set further down, so
    // only later fields can be mapped. A field without a ColExt_ entry gives -1 and is left out.
    if (ini)
        for (int i = 2; i < ext->FieldCount(); ++i)
        {
            const int c = ini->ReadInteger(sectiune, "ColExt_" + ext->Fields(i)->FieldName(), -1);
            if (c != -1)
                extensii.push_back({i, c});
        }
    const bool cuExtensii = !extensii.empty();
    // the account pairs of the columns: debit symbol in the second sheet row, credit in the third
    std::vector<std::pair<int, RecConturi>> conturi;
    // Runs to the first missing Col_ number, so every column from startConturi to the sheet's
    // right edge counts as an account column.
    for (int c = startConturi; foaie->FindField("Col_" + IntToStr(int64_t(c))); ++c)
    {
        RecConturi r;
        if (foaie->Locate("RowIndex", Variant(1)))
            r.SimbolD = Celula(foaie, c);
        if (foaie->Locate("RowIndex", Variant(2)))
            r.SimbolC = Celula(foaie, c);
        AnaliticGest.clear();
        r.CodD = GetCodContBySimbol(r.SimbolD);
        r.CodC = GetCodContBySimbol(r.SimbolC);
        conturi.push_back({c, r});
    }
    if (!foaie->Locate("RowIndex", Variant(LinieStartSalarii)))
        return false;
    if (!InlocuiesteLiniile(5, "Import " + ExpandFileName(Fisier), 0, true))
        return false;
    // Counts downwards, giving -1, -2, -3, so extension rows added in one import have different
    // keys.
    int64_t cheieExt = 0;
    for (foaie->Locate("RowIndex", Variant(LinieStartSalarii)); !foaie->Eof(); foaie->Next())
    {
        // Holds what is common to the row. Each amount works on its own copy, so codes set for one
        // column do not carry over to the next.
        TRecImportNC baza;
        if (colCentru >= 0)
        {
            const String s = Celula(foaie, colCentru);
            baza.CodCentru = s.isEmpty() ? 0 : GetCodCentruBySimbol(s);
        }
        if (colGest >= 0)
            baza.SimbolGest = Copy(Celula(foaie, colGest), 1, 30);
        if (colFormatie >= 0)
            baza.SimbolFormatie = Copy(Celula(foaie, colFormatie), 1, 30);
        for (const auto &[c, cont] : conturi)
        {
            const double suma = QlvRound(Suma(Celula(foaie, c)), 2);
            // A row with ten account columns and three amounts gives three entries; empty and
            // non-numeric cells read as 0 and give none.
            if (std::fabs(suma) < 0.005)
                continue;
            TRecImportNC R = baza;
            R.SimbolDebit = R.SimbolContD = cont.SimbolD;
            R.SimbolCredit = R.SimbolContC = cont.SimbolC;
            R.CodContD = cont.CodD;
            R.CodContC = cont.CodC;
            R.Valoare = suma;
            AnaliticGest.clear();
            R.CodGest = R.SimbolGest.isEmpty() ? 0 : GetCodGestBySimbol(R.SimbolGest);
            // An unknown unit costs this amount only a beep instead of a message box, and the
            // import goes on.
            if (R.CodGest < 0)
            {
                MessageBeep(0);
                continue;
            }
            // The formation is looked up together with the unit's code, so the unit has to be
            // resolved first.
            R.CodFormatie = R.SimbolFormatie.isEmpty() ? 0 : GetCodFormatieBySimbol(R.SimbolFormatie, R.CodGest);
            RezolvaImport(R, cuExtensii);
            if (!cuExtensii)
                continue;
            // The extension row is tied to the line under the cursor, so RezolvaImport must leave
            // Nc1 on the line it has written; moving the cursor in between would attach the data
            // to another line.
            const int64_t linie = I(DBNc->Nc1, fNC1_CodNC1);
            ext->Append();
            ext->Fields(0)->SetAsLargeInt(--cheieExt);
            ext->Fields(1)->SetAsLargeInt(linie);
            try
            {
                for (const auto &[camp, col] : extensii)
                    ext->Fields(camp)->SetAsString(Celula(foaie, col));
            }
            catch (const Exception &e)
            {
                // a cell its column cannot hold stays empty; the row is kept
                qlvdata::TraceIgnoredError("ImportaExtensii: " + e.Message());
            }
            ext->Post();
        }
    }
    return true;
}
