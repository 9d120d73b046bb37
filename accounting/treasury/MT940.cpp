// MT940 statement readers: the default dialect, BRD, Garanti and the UniCredit family.
#include "accounting/treasury/MT940.h"

#include "documents/obligations/NTrezorDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/WinOpenDlg.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ShellCtrls.h"

namespace
{
// Cuts a bank's statement file into transactions and hands them one by one to FOnLineProcessed.
// ProcessData does the cutting at both levels: a statement, from one :20: to the next, goes from
// FFile to FExtras, and a transaction, from one :61: to the next, goes from FExtras to
// FTranzactii. A dialect's ExtrasCorect decides whether the statement fits the requested account
// and date, then its transaction method fills the reader's fields and calls Preda. The next
// transaction overwrites those fields, so a handler has to take what it needs during the call.
const std::vector<String> TipuriStandard = {"NTRF", "NCHG", "NLDP", "NFEX", "NMSC"};
const std::vector<String> TipuriBRD = {"NTRF", "NCHG", "NLDP", "NFEX", "NMSC", "NCOM", "NINT"};
const std::vector<String> TipuriGaranti = {"BOE", "CCP", "CHG", "CHK", "COB", "COC", "COM", "CSH",
                                           "DEP", "EFT", "EXP", "FEX", "IMC", "IMP", "INT", "LOA",
                                           "MSC", "SWF", "TRF", "VRM", "LDP", "AAA"};
const std::vector<String> TipuriUnicredit = {
    "NTRF", "NCHG", "NLDP", "NFEX", "NMSC", "NCOM", "NINT", "NCLR", "FMSC", "NSTO", "NAII", "NAIP", "NAXI", "NAXX",
    "NCIN", "NCOM", "NCPL", "NCRD", "NCRT", "NCSI", "NCSP", "NDCO", "NDDP", "NDEP", "NEXT", "NFXC", "NGAO", "NGEM",
    "NGEN", "NGPR", "NIEX", "NINI", "NODS", "NOPI", "NOPP", "NOVI", "NOVP", "NTLT", "NXSW", "NBO",  "NCEC", "NCOL",
    "FTRF"};

// The character at a 1-based position, a null character past the end.
QChar Ch(const String &s, int i)
{
    return i >= 1 && i <= s.length() ? s.at(i - 1) : QChar();
}

bool Cifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

String Linie(const TStringList *l, int i)
{
    return i >= 0 && i < l->Count() ? l->Strings(i) : String();
}

// The run of digits at the end of a text.
String CifreFinale(const String &T)
{
    int i = T.length();
    while (i >= 1 && Cifra(Ch(T, i)))
        --i;
    return Copy(T, i + 1);
}

String Primele12(const String &s)
{
    return s.length() > 12 ? LeftStr(s, 12) : s;
}

String FaraBlancuri(const String &s)
{
    return StringReplace(s, " ", "", {rfReplaceAll});
}

// A value that is not a number becomes "0", so FComision gets a numeric text whenever a commission
// is recognised.
String ComisionSau0(const String &Valoare)
{
    return IsFloat(Valoare) ? Valoare : String("0");
}

// Returns the first column of the first row, or 0 without a connection or a row. Simbol is written
// only for a row of at least three columns, as "second - third"; otherwise the caller's text stays
// as it was.
int64_t Numar(const String &sql, const std::function<void(TQlvDBSQLTable &)> &Bind, String *Simbol = nullptr)
{
    if (!Qlv32_MainSQLConnection)
        return 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(sql);
    Bind(q);
    q.Open();
    if (q.IsEmpty())
        return 0;
    if (Simbol && q.FieldCount() >= 3)
        *Simbol = q.Fields(1)->AsString() + " - " + q.Fields(2)->AsString();
    return q.Fields(0)->AsLargeInt();
}
} // namespace

// ---- the reader ------------------------------------------------------------------------------------------------

TMT940::TMT940(const String &FileName, const String &DataExtras, const String &NumarCont)
    : FFile(std::make_unique<TStringList>()), FExtras(std::make_unique<TStringList>()),
      FTranzactii(std::make_unique<TStringList>()), FDataExtras(DataExtras), FNumarCont(NumarCont),
      FFileName(FileName), FSintezaPachet(std::make_unique<TMemTable>(nullptr))
{
    FSintezaPachet->FieldDefs().Add("Nada", ftString, 1);
    FSintezaPachet->FieldDefs().Add("DataExtras", ftString, 10);
    FSintezaPachet->FieldDefs().Add("NumarCont", ftString, 50);
    FSintezaPachet->CreateDataSet();
    // A missing file is no error here: FFile stays empty, FLoaded stays false, and the first
    // search for a section ends at once.
    FLoaded = FileExists(FileName);
    if (FLoaded)
        FFile->LoadFromFile(FileName);
}

TMT940::~TMT940() = default;

void TMT940::ProcessData(TStringList *InData, TStringList *OutData, const String &Sectiune, int &Contor, bool &Eof)
{
    // For these banks the closing balance lines are dropped. They follow the last :61:, so they
    // would otherwise be joined to the information text of the last transaction.
    const bool faraSolduri = dynamic_cast<TMT940_OTP *>(this) || dynamic_cast<TMT940_Raiffeisen *>(this);
    const bool faraSold64 = dynamic_cast<TMT940_Raiffeisen *>(this) != nullptr;
    int i = std::max(Contor, 0);
    const int n = InData->Count();
    while (i < n && !StartsStr(Sectiune, InData->Strings(i)))
        ++i;
    // Eof is already true when the last good section is returned, so it cannot also mean that
    // nothing was found; FBlocCitit carries that answer.
    FBlocCitit = i < n;
    if (!FBlocCitit)
    {
        Contor = i;
        Eof = true;
        return;
    }
    OutData->Clear();
    OutData->Add(InData->Strings(i));
    for (++i; i < n && !StartsStr(Sectiune, InData->Strings(i)); ++i)
    {
        const String &l = InData->Strings(i);
        if ((faraSolduri && StartsStr(":62", l)) || (faraSold64 && StartsStr(":64", l)))
            continue;
        OutData->Add(l);
    }
    Contor = i;
    Eof = i >= n;
}

void TMT940::ClearEmptyLines()
{
    TStringList l;
    for (int i = 0; i < FExtras->Count(); ++i)
        if (!FExtras->Strings(i).isEmpty())
            l.Add(FExtras->Strings(i));
    FExtras->Clear();
    FExtras->SetText(l.Text());
}

// Returns true for the last statement as well, with Eof set beside it. The loops therefore test
// Eof before the next call, not after this one.
bool TMT940::UrmatorulExtras(bool &Eof, bool FaraLiniiGoale)
{
    int c = FContorExtrase;
    ProcessData(FFile.get(), FExtras.get(), ":20:", c, Eof);
    FContorExtrase = c;
    if (FBlocCitit && FaraLiniiGoale)
        ClearEmptyLines();
    return FBlocCitit;
}

// Gives the same dd.mm.yyyy form as FDataExtras, so the two are compared as texts: 7 March 2024
// becomes "07.03.2024".
String TMT940::TextData(TDateTime d)
{
    int y = 0, m = 0, z = 0;
    DecodeDate(d, y, m, z);
    return Format("%.2d.%.2d.%.4d", {z, m, y});
}

// Reads year, month and day from positions 5 to 10, after the four characters of the tag:
// ":61:240307" is 7 March 2024. The century is fixed at 2000.
TDateTime TMT940::DataValuta(const String &Linie) const
{
    // StrToInt and EncodeDate raise the conversion error of a malformed date
    return EncodeDate(2000 + StrToInt(Copy(Linie, 5, 2)), StrToInt(Copy(Linie, 7, 2)), StrToInt(Copy(Linie, 9, 2)));
}

// Turns the requested date into the order used by :61: lines: "07.03.2024" becomes "240307".
String TMT940::DataCautata() const
{
    return Copy(FDataExtras, 9, 2) + Copy(FDataExtras, 4, 2) + Copy(FDataExtras, 1, 2);
}

// The account is taken from the second line of the statement. With DupaSlash it is what follows
// the first slash, so ":25:BANK/RO12" gives "RO12"; without it, or when there is no slash, it is
// what follows the four-character tag.
String TMT940::ContExtras(bool DupaSlash) const
{
    const String l = Linie(FExtras.get(), 1);
    const int p = DupaSlash ? Pos("/", l) : 0;
    return Copy(l, p > 0 ? p + 1 : 5, 100);
}

// The search starts at index 2 because the first two lines are the reference and the account. One
// transaction of the requested date is enough to accept the statement.
bool TMT940::AreTranzactiiInData() const
{
    const String data = DataCautata();
    for (int i = 2; i < FExtras->Count(); ++i)
        if (StartsStr(":61:", FExtras->Strings(i)) && Copy(FExtras->Strings(i), 5, 6) == data)
            return true;
    return false;
}

// The order of Tipuri decides, not the order in the line: the first code of the list found
// anywhere wins. P receives its 1-based position, which the callers use as the end of the value,
// and is 0 when no code is found.
String TMT940::CautaTip(const String &Linie, const std::vector<String> &Tipuri, int &P)
{
    for (const String &t : Tipuri)
        if ((P = Pos(t, Linie)) > 0)
            return t;
    P = 0;
    return String();
}

// Empty pieces at the start and in the middle are kept, an empty one at the end is not: "?00X?"
// cut at "?" gives "" and "00X". Callers that use pieces by index depend on this.
std::vector<String> TMT940::Taie(const String &Text, const String &Separator)
{
    std::vector<String> r;
    int start = 1;
    for (int p = Pos(Separator, Text); p > 0; p = PosEx(Separator, Text, start))
    {
        r.push_back(Copy(Text, start, p - start));
        start = p + Separator.length();
    }
    const String ultima = Copy(Text, start);
    if (!ultima.isEmpty())
        r.push_back(ultima);
    return r;
}

// Takes the first piece that begins with the two-character code and returns the rest trimmed and
// in lower case. Comparisons with the result therefore need UpperCase or a lower-case literal. A
// missing sub-field and an empty one look the same.
String TMT940::SubCamp(const std::vector<String> &Bucati, const String &Cod)
{
    for (const String &b : Bucati)
        if (StartsStr(Cod, b))
            return LowerCase(Trim(Copy(b, 3)));
    return String();
}

// The lines are joined without a separator, so a word or sub-field broken across two lines becomes
// whole again before the text is cut.
String TMT940::TextInformatii(int From) const
{
    String t;
    for (int i = From; i < FTranzactii->Count(); ++i)
        t += FTranzactii->Strings(i);
    return t;
}

// Both sides are compared in upper case, since the account usually arrives through SubCamp in
// lower case. Without a connection the count is 0 and the answer is no.
bool TMT940::EsteContPropriu(const String &Cont)
{
    return Numar("SELECT count(*) FROM <OWNER>.NBANKCONT WHERE UPPER(NRCONT) = :cont",
                 [&](TQlvDBSQLTable &q) { q.ParamByName("cont").SetAsString(UpperCase(Cont)); }) > 0;
}

bool TMT940::EsteContAngajat(const String &Cont)
{
    return Numar("SELECT count(*) FROM <OWNER>.NPERS WHERE UPPER(IBAN) = :cont",
                 [&](TQlvDBSQLTable &q) { q.ParamByName("cont").SetAsString(UpperCase(Cont)); }) > 0;
}

// Nothing is renamed unless at least one transaction was counted and the RenameFile904 setting is
// 1. If a node is selected in the open dialog's tree, the tree's change handler is run again after
// the rename.
void TMT940::Redenumeste()
{
    if (FPreluate < 1 || !KConst || KConst->AsInteger("RenameFile904") != 1)
        return;
    RedenumesteFisierImportat(FFileName);
    if (QlvOpenDlg && QlvOpenDlg->Tree)
        if (QlvOpenDlg->Tree->Selected())
            QlvOpenDlg->TreeChange(QlvOpenDlg->Tree);
}

// The reader passes its own address through a reinterpret_cast, so a handler has to cast it back
// to TMT940 in the same way and cannot treat it as a real TObject.
void TMT940::Preda()
{
    if (FOnLineProcessed)
        FOnLineProcessed(reinterpret_cast<TObject *>(this));
}

// Lists the distinct pairs of date and account in the whole file, whatever date and account the
// reader was made for. It rewinds the statement counter and leaves it at the end; the import
// methods rewind it again for themselves.
void TMT940::GetSintezaPachet()
{
    FSintezaPachet->EmptyDataSet();
    FContorExtrase = 0;
    bool eof = false;
    while (!eof && UrmatorulExtras(eof, true))
    {
        if (FExtras->Count() < 3)
            continue;
        const String cont = ContExtras(true);
        for (int i = 2; i < FExtras->Count(); ++i)
        {
            const String &l = FExtras->Strings(i);
            if (!StartsStr(":61:", l))
                continue;
            const String data = Copy(l, 9, 2) + "." + Copy(l, 7, 2) + ".20" + Copy(l, 5, 2);
            bool are = false;
            // The stored account is at most 50 characters wide, so the new one is cut to 50 for
            // the comparison; a longer account would otherwise never match its own row.
            for (FSintezaPachet->First(); !FSintezaPachet->Eof() && !are; FSintezaPachet->Next())
                are = FSintezaPachet->FieldByName("DataExtras")->AsString() == data &&
                      FSintezaPachet->FieldByName("NumarCont")->AsString() == LeftStr(cont, 50);
            if (!are)
            {
                FSintezaPachet->Append();
                FSintezaPachet->FieldByName("DataExtras")->SetAsString(data);
                FSintezaPachet->FieldByName("NumarCont")->SetAsString(cont);
                FSintezaPachet->Post();
            }
        }
    }
    FSintezaPachet->First();
}

// The first line must have more than eight characters, that is more than four after ":20:". The
// statement's account has to be contained in FNumarCont, so the requested account may carry extra
// text around it but may not be shorter.
bool TMT940::ExtrasCorect()
{
    if (Linie(FExtras.get(), 0).length() <= 8)
        return false;
    const String cont = Trim(ContExtras(true));
    return Pos(cont, Trim(FNumarCont)) > 0 && AreTranzactiiInData();
}

// The variant for dialects whose account starts right after the tag: no slash is looked for and
// the length of the reference does not matter.
bool TMT940::ExtrasCorectComun()
{
    const String cont = Trim(ContExtras(false));
    return Pos(cont, Trim(FNumarCont)) > 0 && AreTranzactiiInData();
}

// Runs the dialect's own ExtrasCorect over the file from its start and stops at the first
// statement that passes, without handing any transaction over.
bool TMT940::ExistaTranzactiiPeNumarCont()
{
    FContorExtrase = 0;
    bool eof = false;
    while (!eof && UrmatorulExtras(eof, true))
        if (FExtras->Count() >= 2 && ExtrasCorect())
            return true;
    return false;
}

void TMT940::PentruFiecareTranzactie(const std::function<void()> &Tranzactie)
{
    FContorTranzactii = 0;
    bool eof = false;
    while (!eof)
    {
        int c = FContorTranzactii;
        ProcessData(FExtras.get(), FTranzactii.get(), ":61:", c, eof);
        FContorTranzactii = c;
        // When no section is found, ProcessData leaves FTranzactii untouched; going on would
        // process the previous transaction a second time.
        if (!FBlocCitit)
            break;
        Tranzactie();
    }
}

// Imports every statement that passes ExtrasCorect, keeping blank lines. The rename is also tried
// when a transaction raises an error, because earlier ones may already have been handed over; the
// same error then continues to the caller.
void TMT940::DoImportDate()
{
    FContorExtrase = 0;
    FExtrasCurent = 0;
    FPreluate = 0;
    try
    {
        bool eof = false;
        while (!eof && UrmatorulExtras(eof, false))
        {
            if (FExtras->Count() < 2)
                continue;
            ++FExtrasCurent;
            if (ExtrasCorect())
                ImportTranzactiiStandard();
        }
    }
    catch (...)
    {
        Redenumeste();
        throw;
    }
    Redenumeste();
}

void TMT940::ImportTranzactiiStandard()
{
    PentruFiecareTranzactie([this] { TranzactieStandard(); });
}

void TMT940::TranzactieStandard()
{
    const String l0 = Linie(FTranzactii.get(), 0);
    // A statement is accepted for one matching transaction, so those of other dates still have to
    // be left out here.
    FDataTranzactie = DataValuta(l0);
    if (TextData(FDataTranzactie) != FDataExtras)
        return;
    // Four digits after the date are an optional second date and move the sign from position 11 to
    // 15. The value begins two places after the sign: in ":61:2403070307DN100,50NTRF" the sign is
    // D at 15, the type is at 23, and positions 17 to 22 give "100,50".
    const int latime = Cifra(Ch(l0, 11)) && Cifra(Ch(l0, 12)) && Cifra(Ch(l0, 13)) && Cifra(Ch(l0, 14)) ? 4 : 0;
    const int semn = 11 + latime;
    FDebitCredit = Copy(l0, semn, 1);
    int p = 0;
    FTipTranzactie = CautaTip(l0, TipuriStandard, p);
    FValoare.clear();
    FCurs.clear();
    FComision.clear();
    if (p > 0)
        FValoare = Copy(l0, semn + 2, p - (semn + 2));
    // Counted before the kind is known, so a transaction that is not handed over below still
    // allows the file to be renamed.
    ++FPreluate;
    const String text = TextInformatii();
    // A kind that stays at -1 is not handed over. The markers below raise it to 0, and the
    // commission and account tests further down can replace it with a more precise kind.
    FObiectTranz = -1;
    for (const char *m : {"~20AMT SNT", "~25INTEREST/DOBANDA", "~20DEAL DATE", "~20AMT RCD"})
        if (Pos(m, text) > 0)
            FObiectTranz = 0;
    const std::vector<String> b = Taie(text, "~");
    auto sc = [&b](const char *n) { return SubCamp(b, n); };
    // The label has 14 characters, so the rate is read from the fifteenth.
    if (StartsStr("exchange rate:", sc("26")))
        FCurs = Trim(Copy(sc("26"), 15, 12));
    // A number from the twelfth character of sub-field 20 replaces the value of the :61: line.
    // This has to come before the commission test, which copies FValoare.
    const String v20 = Trim(Copy(sc("20"), 12));
    if (IsFloat(v20))
        FValoare = v20;
    FComision.clear();
    ContPartener.clear();
    if (Pos("COMISION", UpperCase(sc("25"))) > 0)
    {
        FObiectTranz = 5;
        FComision = ComisionSau0(FValoare);
    }
    FObservatii = Trim(sc("32"));
    if (!sc("33").isEmpty())
        FObservatii += sc("33");
    FObservatii = Trim(FObservatii + "\r" + sc("26") + sc("27") + sc("28"));
    // For accounts containing INGB the partner's account is in sub-field 33; sub-field 31 is used
    // only when that gave nothing.
    if (Pos("INGB", FNumarCont) > 0 && !sc("33").isEmpty())
        ContPartener = Trim(sc("33"));
    if (Pos("~25INTEREST/DOBANDA", text) > 0)
        FObservatii = "Dobanda";
    if (ContPartener.isEmpty())
        ContPartener = Trim(sc("31"));
    // One of the firm's own accounts wins over an employee's, and either replaces the kind set so
    // far, a commission included. The employee test applies only to debits.
    if (!ContPartener.isEmpty())
    {
        if (EsteContPropriu(ContPartener))
            FObiectTranz = 3;
        else if (FDebitCredit == "D" && EsteContAngajat(ContPartener))
            FObiectTranz = 2;
    }
    CUI_CNP = sc("23");
    FFacturiStinse = sc("25") + sc("26") + sc("27") + sc("28") + sc("29") + sc("60");
    // Cleared before the return below, so that a register found for an earlier transaction is not
    // carried over.
    CodCasa = 0;
    if (FObiectTranz < 0)
        return;
    // A card settlement from the firm's own account: sub-field 25 begins with the configured
    // prefix, and its characters 10 to 16 are the POSID by which the bank account is looked up.
    if (FObiectTranz == 3 && !PrefixDecontareCard.isEmpty() &&
        StartsStr(UpperCase(PrefixDecontareCard), UpperCase(sc("25"))) &&
        Pos("TOTAL RECEIVED POS", UpperCase(FObservatii)) > 0)
    {
        const String id = Copy(sc("25"), 10, 7);
        SimbolCasa.clear();
        CodCasa = Numar("SELECT a.CODBANKCONT, b.SIMBOL, a.NRCONT FROM <OWNER>.NBANKCONT a JOIN <OWNER>.NBANK b "
                        "ON b.CODBANK = a.CODBANK WHERE a.CODBANK = 1 AND a.POSID = :id",
                        [&](TQlvDBSQLTable &q) { q.ParamByName("id").SetAsString(id); }, &SimbolCasa);
        if (CodCasa <= 0)
            SimbolCasa.clear();
    }
    Preda();
}

// The common import loop of the other dialects. With Toate false, only the first statement that
// passes is imported: it raises FExtraseImportate to 1, and the later ones are still counted in
// FExtrasCurent but not tested.
void TMT940::ImportExtrase(bool FaraLiniiGoale, bool Toate, const std::function<void()> &Tranzactii)
{
    FContorExtrase = 0;
    FPreluate = 0;
    FExtrasCurent = 0;
    FExtraseImportate = 0;
    try
    {
        bool eof = false;
        while (!eof && UrmatorulExtras(eof, FaraLiniiGoale))
        {
            if (FExtras->Count() < 2)
                continue;
            ++FExtrasCurent;
            if ((Toate || FExtraseImportate == 0) && ExtrasCorect())
            {
                ++FExtraseImportate;
                Tranzactii();
            }
        }
    }
    catch (...)
    {
        Redenumeste();
        throw;
    }
    Redenumeste();
}

// Splits a document word at its final digits: "ABC123" gives number "123" and series "ABC". A word
// that does not end in a digit leaves both empty.
void TMT940::NumarSerie(const String &W, String &Nr, String &Serie)
{
    Nr = CifreFinale(W);
    Serie.clear();
    if (!Nr.isEmpty())
        Serie = Copy(W, 1, Pos(Nr, W) - 1);
}

// ---- BRD -------------------------------------------------------------------------------------------------------

bool TMT940_BRD::ExtrasCorect()
{
    return ExtrasCorectComun();
}

void TMT940_BRD::DoImportDate()
{
    ImportExtrase(false, false,
                  [this]
                  {
                      const String data = DataCautata();
                      PentruFiecareTranzactie(
                          [this, &data]
                          {
                              // The date is compared as text before Tranzactie converts it, so a
                              // transaction of another day is passed over even if its date is
                              // malformed.
                              if (Copy(Linie(FTranzactii.get(), 0), 5, 6) == data)
                                  Tranzactie();
                          });
                  });
}

// Walks back from the end, stepping over slashes and stopping at any other character that is not a
// digit: "AB12/345" gives "12345". Of a longer run the first 12 digits are kept.
String TMT940_BRD::NumarDocument(const String &T)
{
    String r;
    for (int i = T.length(); i >= 1; --i)
    {
        const QChar c = Ch(T, i);
        if (Cifra(c))
            r = String(c) + r;
        else if (c != u'/')
            break;
    }
    return Primele12(r);
}

void TMT940_BRD::Tranzactie()
{
    const String l0 = Linie(FTranzactii.get(), 0);
    FDataTranzactie = DataValuta(l0);
    // The sign is read at position 15, so this dialect relies on the second date being present;
    // the value begins directly after the sign.
    FDebitCredit = Copy(l0, 15, 1);
    int p = 0;
    FTipTranzactie = CautaTip(l0, TipuriBRD, p);
    FValoare.clear();
    FComision.clear();
    FTipDoc.clear();
    FNrDoc.clear();
    if (p > 0)
        FValoare = Copy(l0, 16, p - 16);
    // The three letters after the four-character type name the document and the number follows
    // them: "NTRFOPH123" gives kind "OP" and number "123". Other letters leave the kind empty.
    const String k = Copy(l0, p + 4, 3);
    if (k == "BLO")
        FTipDoc = "BO";
    else if (k == "OPH")
        FTipDoc = "OP";
    else if (k == "CEB")
        FTipDoc = "CEC";
    else if (StartsStr("FV", k))
        FTipDoc = "FV";
    else if (StartsStr("NC", k))
        FTipDoc = "NC";
    FNrDoc = NumarDocument(Copy(l0, p + 7, 100));
    ++FPreluate;
    const String text = TextInformatii();
    FObiectTranz = -1;
    if (Pos("+20COMISION", UpperCase(text)) > 0)
    {
        FObiectTranz = -10;
        FComision = ComisionSau0(FValoare);
    }
    else if (FDebitCredit == "C" || FDebitCredit == "D")
        FObiectTranz = 0;
    // A commission is handed over with its value alone; the sub-fields are not cut for it.
    if (FObiectTranz == -10)
    {
        Preda();
        return;
    }
    const std::vector<String> b = Taie(text, "+");
    auto sc = [&b](const char *n) { return SubCamp(b, n); };
    if (StartsStr("TRANSCR", UpperCase(sc("20"))))
        FTipDoc = "OP";
    FObservatii = Trim(sc("21") + sc("32") + sc("23") + sc("24"));
    FObsScurte.clear();
    CUI_CNP.clear();
    if (!sc("33").isEmpty())
    {
        FObservatii += sc("33");
        // The label has seven characters, so the code starts at the eighth.
        if (StartsStr("CUI/CNP", UpperCase(sc("33"))))
            CUI_CNP = Trim(Copy(sc("33"), 8, 100));
    }
    FObservatii = Trim(FObservatii + "\r" + sc("26") + sc("27") + sc("28"));
    FObsScurte = sc("23") + sc("24");
    DEN_PARTENER = sc("21");
    CodCasa = 0;
    if (FObiectTranz >= 0)
    {
        // The handler sees an empty FLastDebitCredit; the sign is stored only after it returns, so
        // an error in the handler leaves the field empty.
        FLastDebitCredit.clear();
        Preda();
        FLastDebitCredit = FDebitCredit;
    }
}

// ---- Garanti ---------------------------------------------------------------------------------------------------

bool TMT940_Garanti::ExtrasCorect()
{
    return ExtrasCorectComun();
}

void TMT940_Garanti::DoImportDate()
{
    // Blank lines are removed and one statement is imported. Its transactions are not filtered by
    // date here; each goes on with its own FDataTranzactie.
    ImportExtrase(true, false, [this] { PentruFiecareTranzactie([this] { Tranzactie(); }); });
}

void TMT940_Garanti::Tranzactie()
{
    const String l0 = Linie(FTranzactii.get(), 0);
    FDataTranzactie = DataValuta(l0);
    FDebitCredit = Copy(l0, 15, 1);
    int p = 0;
    FTipTranzactie = CautaTip(l0, TipuriGaranti, p);
    FValoare.clear();
    FComision.clear();
    FTipDoc.clear();
    FNrDoc.clear();
    FSerieDoc.clear();
    // The types of this list have three letters, and the character just before them is left out of
    // the value: with the type at 24, positions 17 to 22 are taken and 23 is skipped.
    if (p > 0)
        FValoare = Copy(l0, 17, p - 1 - 17);
    // Drops the four characters of the leading tag, so that the first word can be compared with
    // "INCASARE".
    const String text = Copy(TextInformatii(), 5);
    FTipDoc = "OP";
    if (FTipTranzactie == "EFT")
        FTipDoc = "OP";
    else if (FTipTranzactie == "DEP" || FTipTranzactie == "INT")
        FTipDoc = "NC";
    else if (FTipTranzactie == "BOE")
        FTipDoc = "BO";
    // a text too short for the words leaves kind, number and series as above
    const std::vector<String> w = Taie(text, " ");
    // These words override the kind drawn from the type: "INCASARE BO ABC123" gives kind "BO",
    // number "123" and series "ABC".
    if (w.size() >= 3 && w[0] == "INCASARE")
    {
        FTipDoc = w[1];
        NumarSerie(w[2], FNrDoc, FSerieDoc);
    }
    ++FPreluate;
    FObiectTranz = -1;
    if (Pos("COMISION", UpperCase(text)) > 0 || FTipTranzactie == "CHG")
    {
        FObiectTranz = -10;
        FComision = ComisionSau0(FValoare);
        FObservatii = text;
        Preda();
        // Set after Preda, so during the call the handler still finds the kind of the transaction
        // before.
        LastObiectTranz = FObiectTranz;
        return;
    }
    if (FDebitCredit == "C" || FDebitCredit == "D")
        FObiectTranz = 0;
    FObservatii = text;
    CodCasa = 0;
    if (FObiectTranz < 0)
        return;
    FLastDebitCredit.clear();
    Preda();
    FLastDebitCredit = FDebitCredit;
    LastObiectTranz = FObiectTranz;
}

// ---- the UniCredit family --------------------------------------------------------------------------------------

bool TMT940_UNICREDIT::ExtrasCorect()
{
    return ExtrasCorectComun();
}

// Returns to the base rule: the account follows the slash and the reference has a minimum length.
bool TMT940_PIREUS::ExtrasCorect()
{
    return TMT940::ExtrasCorect();
}

String TMT940_UNICREDIT::NrContDocument() const
{
    // The account is read by position, so the column order of TrezorTable matters; the count is
    // checked so that index 23 exists.
    if (TrezorDB && TrezorDB->TrezorTable && TrezorDB->TrezorTable->Active() && TrezorDB->TrezorTable->FieldCount() > 23)
        return TrezorDB->TrezorTable->Fields(23)->AsString();
    // a reader used without the treasury module: the account it was made for
    return FNumarCont;
}

int32_t TMT940_UNICREDIT::CodTrezor1Curent() const
{
    if (TrezorDB && TrezorDB->Trezor1 && TrezorDB->Trezor1->Active() && !TrezorDB->Trezor1->IsEmpty())
        return TrezorDB->Trezor1->Fields(0)->AsInteger();
    return 0;
}

// Finds an account whose number contains the text and takes the lowest CODBANKCONT when several
// match. An empty text is refused first, because the pattern "%%" would match every account
// number.
int64_t TMT940_UNICREDIT::ContPropriu(const String &Text)
{
    SimbolCasa.clear();
    if (Text.isEmpty())
        return 0;
    String simbol;
    const int64_t cod = Numar("SELECT a.CODBANKCONT, b.SIMBOL, a.NRCONT FROM <OWNER>.NBANKCONT a JOIN <OWNER>.NBANK b "
                              "ON b.CODBANK = a.CODBANK WHERE a.NRCONT LIKE :cont ORDER BY a.CODBANKCONT",
                              [&](TQlvDBSQLTable &q) { q.ParamByName("cont").SetAsString("%" + UpperCase(Text) + "%"); },
                              &simbol);
    if (cod > 0)
        SimbolCasa = simbol;
    return cod;
}

void TMT940_UNICREDIT::DoImportDate()
{
    ImportExtrase(true, true,
                  [this]
                  {
                      // The statement's reference without its tag; Tranzactie compares the
                      // observations with it to recognise a transfer between own accounts.
                      const String referinta = Copy(Linie(FExtras.get(), 0), 5, 100);
                      PentruFiecareTranzactie([this, &referinta] { Tranzactie(referinta); });
                  });
}

// Transilvania takes the digits at the end; the others gather digits from the start up to the
// first slash, stepping over anything else. "A12B3/45" gives "45" for the former and "123" for the
// latter. Both keep at most 12.
String TMT940_UNICREDIT::NumarDocument(const String &T) const
{
    if (dynamic_cast<const TMT940_Transilvania *>(this))
        return Primele12(CifreFinale(T));
    String r;
    for (int i = 1; i <= T.length() && Ch(T, i) != u'/'; ++i)
        if (Cifra(Ch(T, i)))
            r += Ch(T, i);
    return Primele12(r);
}

// Takes the first piece containing CUI and removes those three letters and all blanks: "CUI 123
// 45" becomes "12345". Other words in the piece remain in the result.
String TMT940_UNICREDIT::PartenerImplicit(const std::vector<String> &Bucati) const
{
    for (const String &b : Bucati)
    {
        const int p = Pos("CUI", UpperCase(b));
        if (p > 0)
        {
            String x = b;
            x.remove(p - 1, 3);
            return FaraBlancuri(x);
        }
    }
    return String();
}

void TMT940_UNICREDIT::Tranzactie(const String &Referinta)
{
    // A dynamic_cast also succeeds for a class derived from the one named, so two flags can be
    // true together. The order of the tests in the chains below is therefore part of the rule.
    const bool otp = dynamic_cast<TMT940_OTP *>(this) != nullptr;
    const bool exim = dynamic_cast<TMT940_EXIM *>(this) != nullptr;
    const bool bt = dynamic_cast<TMT940_Transilvania *>(this) != nullptr;
    const bool btNou = dynamic_cast<TMT940_Transilvania_Nou *>(this) != nullptr;
    const bool raif = dynamic_cast<TMT940_Raiffeisen *>(this) != nullptr;
    const bool cec = dynamic_cast<TMT940_CECBank *>(this) != nullptr;
    const bool bcr = dynamic_cast<TMT940_BCR *>(this) != nullptr;
    const bool pireus = dynamic_cast<TMT940_PIREUS *>(this) != nullptr;
    const bool ce = dynamic_cast<TMT940_CreditEurope *>(this) != nullptr;
    const bool alpha = dynamic_cast<TMT940_AlphaBank *>(this) != nullptr;

    const String l0 = Linie(FTranzactii.get(), 0);
    FObservatii.clear();
    FDataTranzactie = DataValuta(l0);
    if (TextData(FDataTranzactie) != FDataExtras)
        return; // LastObiectTranz stays as the transaction before left it
    FDebitCredit = Copy(l0, 15, 1);
    int p = 0;
    FTipTranzactie = CautaTip(l0, TipuriUnicredit, p);
    const int lungime = FTipTranzactie.length();
    FValoare.clear();
    FComision.clear();
    FTipDoc.clear();
    FNrDoc.clear();
    FRefTranzactie.clear();
    // In the OTP dialect one more character stands between the sign and the value.
    if (p > 0)
        FValoare = otp ? Copy(l0, 17, p - 17) : Copy(l0, 16, p - 16);
    FTipDoc = "OP";
    if (FTipTranzactie == "NBO")
        FTipDoc = "BO";
    else if (FTipTranzactie == "NCEC")
        FTipDoc = "CEC";
    String textNumar;
    // Where the number is looked for depends on the bank. For "NTRF123//456", Raiffeisen takes
    // "123" between type and slashes, OTP takes "456" after them, Transilvania takes all that
    // follows the type, and the rest take the last four characters of the line.
    const int a = Pos("//", l0);
    if (raif)
    {
        if (a > 0 && p > 0 && p < a)
            textNumar = Copy(l0, p + lungime, a - (p + lungime));
    }
    else if (otp)
    {
        if (a > 0)
            textNumar = Copy(l0, a + 2, 100);
    }
    else if (bt)
        textNumar = Copy(l0, p + lungime, 100);
    else
        textNumar = RightStr(l0, 4);
    FNrDoc = NumarDocument(textNumar);
    ++FPreluate;

    // If there is no :86 line, everything after the :61: line counts as information.
    int start = 1;
    for (int i = 1; i < FTranzactii->Count(); ++i)
        if (StartsStr(":86", FTranzactii->Strings(i)))
        {
            start = i;
            break;
        }
    String text;
    // For these two banks the slash is made to mark the end of a line: slashes inside become
    // blanks and one is added after each line. "A/B" and "C" become "A B/C/", which the later cut
    // at "/" splits back into one piece per line.
    for (int i = start; i < FTranzactii->Count(); ++i)
        text += ce || otp ? StringReplace(FTranzactii->Strings(i), "/", " ", {rfReplaceAll}) + "/"
                          : FTranzactii->Strings(i);
    if (bt)
    {
        const int r = Pos("REF. ", text);
        if (r > 0)
            FRefTranzactie = Copy(text, r + 5, 16);
    }
    FObiectTranz = FDebitCredit == "C" || FDebitCredit == "D" ? 0 : -1;
    // Accounts containing BACX have a second layout without "?", cut at commas instead; the
    // absence of "?" in the text tells the two apart.
    const bool formatNou = Pos("BACX", NrContDocument()) > 0 && Pos("?", text) == 0;
    String sep = "?";
    if (cec)
        sep = ",";
    else if (raif)
        sep = "^";
    else if (btNou)
        sep = "+";
    else if (bt || ce || otp || pireus)
        sep = "/";
    else if (formatNou)
        sep = ",";
    // The tag is removed so that the first piece can begin with its own sub-field code; text
    // itself keeps the tag for the searches in the whole text.
    String faraTag = text;
    {
        const int t = Pos(":86:", faraTag);
        if (t > 0)
            faraTag.remove(t - 1, 4);
    }
    const std::vector<String> b = Taie(faraTag, sep);
    auto sc = [&b](const char *n) { return SubCamp(b, n); };
    const String textSus = UpperCase(text);
    // The words are looked for anywhere in the text. A Transilvania text that mentions a
    // commission of 0.00 is not one itself and keeps its kind.
    if (UpperCase(sc("00")) == "CHARGE" || Pos("COMISION", textSus) > 0 || Pos("FEE", textSus) > 0)
        if (!(bt && Pos("comision tranzactie 0.00", LowerCase(text)) > 0))
        {
            FObiectTranz = -10;
            FComision = ComisionSau0(FValoare);
        }
    FSerieDoc.clear();
    // the partner code rule 6.10 would draw from sub-field 33
    const auto codBTNou = [&]() { return StartsStr("CUI/CNP", UpperCase(sc("33"))) ? Trim(Copy(sc("33"), 8, 100)) : String(); };
    if (alpha)
    {
        String x = text;
        int t = Pos(":86:", UpperCase(x));
        if (t > 0)
            x.remove(t - 1, 4);
        const String marcaj = "incasare interbancara mica valoare ";
        t = Pos(marcaj, LowerCase(x));
        if (t > 0)
            x.remove(t - 1, marcaj.length());
        FObservatii = x;
    }
    else if (pireus && b.size() > 3)
        FObservatii = LowerCase(b[3]);
    else if (otp && !b.empty())
        FObservatii = LowerCase(b[0]) + (b.size() >= 2 ? LowerCase(b[1]) : String());
    else if (btNou && !b.empty())
    {
        // Sub-field 33 joins the observations only when it holds no partner code of at least eight
        // characters; a usable code goes to CUI_CNP further down instead.
        if (sc("33").isEmpty() || codBTNou().length() < 8)
            FObservatii = Trim(sc("32") + " " + sc("33") + " " + sc("23") + " " + sc("20"));
        else
            FObservatii = Trim(sc("23") + " " + sc("20"));
        // The series of a promissory note is what remains of the word containing the number:
        // "abc123" with number "123" gives "ABC".
        if (!sc("23").isEmpty() && !FNrDoc.isEmpty() && FTipDoc == "BO")
            for (const String &w : Taie(sc("23"), " "))
                if (Pos(FNrDoc, w) > 0)
                {
                    String x = w;
                    x.remove(Pos(FNrDoc, x) - 1, FNrDoc.length());
                    FSerieDoc = UpperCase(Trim(x));
                    break;
                }
        FFacturiStinse.clear();
        if (FDebitCredit == "D" && !sc("23").isEmpty())
            FFacturiStinse = sc("23");
    }
    else if (bt && !b.empty())
        FObservatii = LowerCase(b.back());
    else if (cec)
    {
        for (const String &x : b)
            FObservatii += LowerCase(x);
    }
    else if (ce)
    {
        if (!b.empty())
        {
            // The second line is preferred as the description; the first serves when the second is
            // missing or blank.
            FObservatii = b.size() >= 2 && !Trim(b[1]).isEmpty() ? LowerCase(Trim(b[1])) : LowerCase(Trim(b[0]));
            FObservatii = StringReplace(StringReplace(FObservatii, "\r", " ", {rfReplaceAll}), "\n", " ",
                                        {rfReplaceAll});
        }
        else
            FObservatii = Trim(sc("32"));
    }
    else if (!b.empty())
    {
        if (bcr || formatNou)
            for (const String &x : b)
                FObservatii += LowerCase(x);
        else
            FObservatii = Trim(sc("32"));
    }
    else
        FObservatii = Trim(sc("32"));

    CodCasa = 0;
    SimbolCasa.clear();
    const String refSus = UpperCase(Referinta);
    // Observations that begin with the statement's own reference mark a transfer between own
    // accounts, so sub-field 31 is searched among them. An empty reference is excluded because
    // every text begins with it.
    if (!refSus.isEmpty() && StartsStr(refSus, UpperCase(FObservatii)))
    {
        FObservatii = UpperCase(Trim(sc("31")));
        FObiectTranz = 3;
        CodCasa = ContPropriu(FObservatii);
    }
    else if (StartsStr("CASH", UpperCase(sc("21"))))
    {
        FObservatii = UpperCase(Trim(sc("21")));
        FObiectTranz = 3;
        CodCasa = ContPropriu(FObservatii);
    }
    // For kind 3 the observations hold the text used to find the account and are left as they are.
    if (FObiectTranz != 3)
    {
        if (!sc("33").isEmpty())
            FObservatii += sc("33");
        FObservatii = LowerCase(Trim(FObservatii + "\r" + sc("26") + sc("27") + sc("28")));
    }
    if (bt || bcr)
        FObservatii = LowerCase(FObservatii);
    CUI_CNP = bcr ? sc("27") : sc("29");
    DEN_PARTENER.clear();
    // The sub-field is preferred; the searches below, one per bank, run only when it is empty.
    if (CUI_CNP.isEmpty())
    {
        if (cec)
        {
            for (const String &x : b)
            {
                if (Pos("CUI/CNP", x) == 0)
                    continue;
                String prefix;
                for (const char *pr : {"CUI/CNP PLATITOR ", "CUI/CNP BENEFICIAR "})
                    if (StartsStr(pr, UpperCase(x)))
                    {
                        prefix = pr;
                        break;
                    }
                if (prefix.isEmpty())
                    continue;
                String y = x;
                const int ro = Pos("RO", UpperCase(y));
                if (ro > 0)
                    y.remove(ro - 1, 2);
                // The loop starts on the last character of the prefix, which is a blank, and keeps
                // digits only: "CUI/CNP PLATITOR RO123" gives "123".
                for (int i = prefix.length(); i <= y.length(); ++i)
                    if (Cifra(Ch(y, i)))
                        CUI_CNP += Ch(y, i);
            }
        }
        else if (exim)
        {
            for (const String &x : b)
            {
                const int c = Pos("CIF:", UpperCase(x));
                if (c == 0)
                    continue;
                for (int i = c + 4; i <= x.length() && Cifra(Ch(x, i)); ++i)
                    CUI_CNP += Ch(x, i);
                break;
            }
            if (CUI_CNP.isEmpty() && b.size() >= 2)
            {
                // Without a fiscal code the partner's name is sought after "IN FAV.": the second
                // piece if it is not blank, otherwise the rest of the first up to a slash, a colon
                // or three blanks. "PLATA IN FAV. ABC SRL/X" gives "ABC SRL".
                const int f = Pos("IN FAV.", UpperCase(b[0]));
                if (f > 0)
                {
                    if (!Trim(b[1]).isEmpty())
                        DEN_PARTENER = b[1];
                    else
                    {
                        String n = Copy(b[0], f + 8);
                        int stop = n.length() + 1;
                        for (const char *s : {"/", ":"})
                        {
                            const int q = Pos(s, n);
                            if (q > 0 && q < stop)
                                stop = q;
                        }
                        n = Copy(n, 1, stop - 1);
                        const int trei = Pos("   ", n);
                        if (trei > 0)
                            n = Copy(n, 1, trei - 1);
                        DEN_PARTENER = Trim(n);
                    }
                }
            }
        }
        else if (pireus)
        {
            const std::vector<String> w = Taie(FObservatii, " ");
            if (w.size() > 1)
                CUI_CNP = w[0];
        }
        else if (btNou)
            CUI_CNP = codBTNou();
        else if (bt)
        {
            const int c = Pos("CUI/CNP", text);
            if (c > 0)
            {
                const String rest = Copy(text, c + 8);
                const int sp = Pos(" ", rest);
                CUI_CNP = sp > 0 ? Copy(rest, 1, sp - 1) : rest;
            }
        }
        else if (bcr)
        {
            String unite;
            for (size_t i = 0; i < b.size(); ++i)
                unite += (i ? "\r\n" : "") + b[i];
            const String sus = UpperCase(unite);
            // The labels are tried in this order and the first that yields text wins. Ten
            // characters are kept when the value begins with RO, otherwise eight: "CUI RO12345678"
            // gives "RO12345678".
            for (const char *m : {"CNP", "CUI", "CODFISC"})
            {
                const int q = Pos(m, sus);
                if (q == 0)
                    continue;
                const String v = Trim(Copy(unite, q + int(strlen(m)), 15));
                const String r = StartsStr("RO", UpperCase(v)) ? LeftStr(v, 10) : LeftStr(v, 8);
                if (!r.isEmpty())
                {
                    CUI_CNP = r;
                    break;
                }
            }
        }
        else if (otp)
        {
            const String t = StringReplace(text, "/", " ", {rfReplaceAll});
            const String sus = UpperCase(t);
            int q = Pos("CUI PLATITOR:", sus);
            int lm = 13;
            if (q == 0)
            {
                q = Pos("CUI INCASATOR:", sus);
                lm = 14;
            }
            if (q > 0)
            {
                String r;
                // Blanks, digits and the capitals R and O are accepted, and the first other
                // character ends the code: "CUI PLATITOR: RO 123 ABC" gives "RO123".
                for (int i = q + lm; i <= t.length(); ++i)
                {
                    const QChar c = Ch(t, i);
                    if (!(c == u' ' || Cifra(c) || c == u'R' || c == u'O'))
                        break;
                    r += c;
                }
                CUI_CNP = FaraBlancuri(r);
            }
        }
        else
            CUI_CNP = PartenerImplicit(b);
    }
    ContPartener.clear();
    if (cec)
    {
        for (const String &x : b)
        {
            if (Pos("IBAN", x) == 0)
                continue;
            for (const char *pr : {"IBAN PLATITOR ", "IBAN BENEFICIAR "})
                if (StartsStr(pr, UpperCase(x)))
                {
                    ContPartener += Copy(x, int(strlen(pr)));
                    break;
                }
            ContPartener = Trim(ContPartener);
        }
    }
    else if (raif || btNou)
    {
        ContPartener = FaraBlancuri(sc("31"));
        // A Romanian IBAN has 24 characters, so anything after it in the sub-field is cut off.
        if (StartsStr("RO", UpperCase(ContPartener)))
            ContPartener = LeftStr(ContPartener, 24);
    }
    else if (otp)
    {
        const String t = StringReplace(text, "/", " ", {rfReplaceAll});
        const int q = Pos("CONT: ", UpperCase(t));
        if (q > 0)
            ContPartener = Copy(t, q + 6, 24);
    }
    // Placed after the commission test, so credited interest ends as kind 6 even if the text also
    // mentioned a fee.
    if (Pos("INTEREST", UpperCase(sc("00"))) > 0 && FDebitCredit == "C")
    {
        FObservatii = "Dobanda";
        FObiectTranz = 6;
    }
    if (bt && !b.empty())
    {
        const std::vector<String> w = Taie(b[0], " ");
        if (w.size() >= 2 && UpperCase(w[0]) == "INCASARE")
        {
            FTipDoc = w[1];
            // two words only: number and series stay empty
            if (w.size() >= 3)
                NumarSerie(w[2], FNrDoc, FSerieDoc);
            else
            {
                FNrDoc.clear();
                FSerieDoc.clear();
            }
        }
    }
    IsLichidaretransilvania = false;
    // A Transilvania text with LICHIDARE becomes kind 5 even when it was taken for a commission
    // above, and so goes through the ordinary hand-over below.
    if (bt && Pos("LICHIDARE", textSus) > 0)
    {
        FObiectTranz = 5;
        IsLichidaretransilvania = true;
    }
    if (FObiectTranz >= 0)
    {
        FLastDebitCredit.clear();
        Preda();
        // The row code is read after Preda, so the bank's reference is paired with the Trezor1 row
        // that is current once the handler has finished.
        if (bt && !FRefTranzactie.isEmpty())
            FRefTrezor1.emplace_back(FRefTranzactie, CodTrezor1Curent());
        FLastDebitCredit = FDebitCredit;
    }
    else if (FObiectTranz == -10)
    {
        // A Transilvania commission with a reference and a numeric value is not handed over but
        // kept in FComisioane, under the same kind of reference as FRefTrezor1, so the two lists
        // can be matched. Any other commission goes to the handler.
        if (bt && !FRefTranzactie.isEmpty() && IsNumeric(FComision))
            FComisioane.emplace_back(FRefTranzactie, StrToFloat(FComision));
        else
            Preda();
    }
    // Stored last, so the handler still saw the previous transaction's kind; transactions that
    // were not handed over are recorded here too.
    LastObiectTranz = FObiectTranz;
}
