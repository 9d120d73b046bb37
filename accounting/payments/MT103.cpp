// SWIFT-style payment files of a supplier payment order.
#include "accounting/payments/MT103.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Desktop.h"
#include "platform/os/Xml.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace
{
TQlvSQLConnection *Conn() { return NVLConnection(Qlv32_MainSQLConnection); }

int64_t ConstantaInt(const String &Simbol)
{
    // The constant is read for the current working month. Text that is missing or not a number
    // gives 0, so the tests for 1 below treat it as switched off.
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    int64_t v = 0;
    return TryStrToInt64(Trim(GetValConstanta(Simbol, l.An, l.Luna, Conn())), v) ? v : 0;
}

// One character replaces one, so the length does not change.
String FaraAmpersand(const String &s) { return StringReplace(s, "&", " ", {rfReplaceAll}); }

String Primele35(const String &s) { return Copy(s, 1, 35); }

// numbers as the user reads them: 101 rather than 101.0
String TextNumar(TField *f)
{
    if (f->IsNull())
        return String();
    const double v = f->AsFloat();
    // Below 1e15 a double holds whole numbers exactly and they fit in 64 bits, so the cast loses
    // nothing. Fractions and larger values keep the field's own text.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return IntToStr(int64_t(v));
    return f->AsString();
}
} // namespace

String DoarNumeric(const String &Sir)
{
    String r;
    for (int i = 1; i <= Sir.length(); ++i)
    {
        // The loop counts from 1 but indexing starts at 0. "RO 123-45" gives "12345", and a text
        // without digits gives an empty one.
        const QChar c = Sir[i - 1];
        if (c >= u'0' && c <= u'9')
            r += c;
    }
    return r;
}

String GetCodFiscalPart(int64_t CodPart)
{
    // A partner can have several fiscal codes; PRINCIPAL = 1 picks the main one. Without such a
    // row the text is empty.
    const TQlvSQLRows r = TQlvSQLBulk(Conn()).Query(
        "SELECT CODFISCAL FROM <OWNER>.NPARTCODFISC WHERE CODPART = :p AND PRINCIPAL = 1", {CodPart});
    return r.RowCount() > 0 ? r.AsString(0, 0) : String();
}

TMT103::TMT103(TDataSet *MasterPlata, TDataSet *Plati, const String &ExportFileName)
    : FMasterPlata(MasterPlata), FPlati(Plati), FExportFileName(ExportFileName)
{
    // The bank is recognised by its code inside the payer's account number. The flags are set
    // once, from the master row current at construction, and later steer the encoding, the
    // extension and the optional lines. An account that matches none gets the general layout.
    const String cont = Hdr("NrCont");
    isUNICREDIT = Pos("BACX", cont) > 0;
    isPIRAEUS = Pos("PIRB", cont) > 0;
    isING = Pos("INGB", cont) > 0;
    isBRD = Pos("BRDE", cont) > 0;
}

TMT103::~TMT103()
{
    // After DoExport both pointers are already null, and deleting null does nothing.
    delete LExport;
    delete ManPlati;
}

String TMT103::Hdr(const char *Camp) const { return FMasterPlata->FieldByName(Camp)->AsString(); }

int64_t TMT103::HdrInt(const char *Camp) const { return FMasterPlata->FieldByName(Camp)->AsLargeInt(); }

std::unique_ptr<TStringList> TMT103::PrelField(const String &Field, int MaxCount, int MaxLength)
{
    auto l = std::make_unique<TStringList>();
    // The list has exactly MaxCount pieces, empty ones past the end of the text, so callers may
    // take Get(0) without a test. With 4 pieces of 35, a text of 80 characters gives 35, 35, 10
    // and 0; text beyond the last piece is dropped.
    for (int i = 0; i < MaxCount; ++i)
        l->Add(Copy(Field, i * MaxLength + 1, MaxLength));
    return l;
}

String TMT103::Suma(double Valoare)
{
    // the pattern has no thousands group: none is ever written
    return FormatFloat("0.00##", Valoare);
}

String TMT103::Data6() const
{
    int an = 0, luna = 0, zi = 0;
    DecodeDate(FMasterPlata->FieldByName("Data")->AsDateTime(), an, luna, zi);
    // Two digits each for year, month and day: 5 March 2024 gives 24, 3 and 5, so "240305". The
    // subtraction expects a year from 2000 to 2099.
    return FormatFloat("00", an - 2000) + FormatFloat("00", luna) + FormatFloat("00", zi);
}

// Merges the order's lines into one payment per payee and account, for as long as their references
// fit in the details. The result stays in ManPlati, which the writing methods read; of FPlati only
// the cursor moves.
void TMT103::Grupeaza()
{
    // These are the detail lines that TMT103::ScriePlati writes, at 35 characters each: 4 for lei
    // make 140, 3 for foreign currency make 105. Change both places together.
    const int limita = HdrInt("CodMoneda") == 0 ? 140 : 105;
    // With the constant at 1 a payment keeps only its first reference; later lines add to the
    // amount but not to the text.
    const bool faraInfo = ConstantaInt("FaraInfoMT103") == 1;

    ManPlati = new TMemTable;
    // The source columns are copied before the two extra ones are added, so positions 0 to coloane
    // - 1 mean the same in both tables.
    ManPlati->CopyFieldDefs(*FPlati);
    ManPlati->FieldDefs().Add("InfoPlati", ftString, 140);
    ManPlati->FieldDefs().Add("FullInfo", ftInteger);
    ManPlati->CreateDataSet();
    ManPlati->IndexDefs().Add("Unic", "CodPart;ContDest;FullInfo");
    ManPlati->IndexDefs().Add("DenPart", "DenPart");
    ManPlati->SetIndexName("Unic");
    TField *info = ManPlati->FieldByName("InfoPlati"), *plin = ManPlati->FieldByName("FullInfo"),
           *valoare = ManPlati->FieldByName("Valoare");
    const int coloane = FPlati->FieldCount();

    auto plataNoua = [&](const String &Referinta)
    {
        ManPlati->Append();
        // The whole source line is copied, amount included, so a new payment starts from that
        // amount and later lines are added to it. FullInfo 0 marks it as open.
        for (int i = 0; i < coloane; ++i)
            ManPlati->Fields(i)->SetValue(FPlati->Fields(i)->Value());
        info->SetAsString(Referinta);
        plin->SetAsLargeInt(0);
        ManPlati->Post();
    };
    // the payment of the payee still open to more lines
    auto gaseste = [&](int64_t Part, const String &Cont)
    {
        // The search leaves the cursor on the payment it found, and the Edit calls in the loop
        // below rely on that position.
        for (ManPlati->First(); !ManPlati->Eof(); ManPlati->Next())
            if (plin->AsLargeInt() == 0 && ManPlati->FieldByName("CodPart")->AsLargeInt() == Part &&
                ManPlati->FieldByName("ContDest")->AsString() == Cont)
                return true;
        return false;
    };

    TQlvSQLBulk bulk(Conn());
    for (FPlati->First(); !FPlati->Eof(); FPlati->Next())
    {
        const int64_t part = FPlati->FieldByName("CodPart")->AsLargeInt();
        const String cont = FPlati->FieldByName("ContDest")->AsString();
        // Called for each source line, also for those merged into an existing payment.
        bulk.CallProc("PKG_PLATI.CHECKADDCONTDEST", {part, cont});
        // Document 101 with payment 7 gives "101-7X". The closing X separates references once they
        // are joined, as in "101-7X102-8X".
        const String referinta =
            TextNumar(FPlati->FieldByName("NrDoc")) + "-" + TextNumar(FPlati->FieldByName("CodPlata1")) + "X";
        const String adaos = faraInfo ? String() : referinta;
        // With references of 8 characters in lei, 17 take 136 and fit. The 18th would make 144,
        // over 140, so the payment is closed and a new one starts with that line.
        if (!gaseste(part, cont))
            plataNoua(referinta);
        else if ((info->AsString() + adaos).length() > limita)
        {
            // The full payment is marked closed before the next is added, so a payee and account
            // have at most one open payment for gaseste to find.
            ManPlati->Edit();
            plin->SetAsLargeInt(1);
            ManPlati->Post();
            plataNoua(referinta);
        }
        else
        {
            ManPlati->Edit();
            // amounts of up to four decimals: the sum kept exact to them
            valoare->SetAsFloat(std::round((valoare->AsFloat() + FPlati->FieldByName("Valoare")->AsFloat()) * 1e4) /
                                1e4);
            info->SetAsString(info->AsString() + adaos);
            ManPlati->Post();
        }
    }
}

void TMT103::DoExport()
{
    // Frees both buffers on every way out, including an exception while writing, so another
    // DoExport starts with new ones.
    struct Elibereaza
    {
        TMT103 *w;
        ~Elibereaza()
        {
            delete w->LExport;
            w->LExport = nullptr;
            delete w->ManPlati;
            w->ManPlati = nullptr;
        }
    } elibereaza{this};
    // Grouping comes first because the header needs the number of grouped payments. The index
    // changes only afterwards, so payments are written and numbered by payee name.
    Grupeaza();
    ManPlati->SetIndexName("DenPart");
    LExport = new TStringList;
    ScrieHeader();
    ScriePlati();
    Salveaza();
    if (DeschideFisier)
        platform::OpenWithDesktop(FExportFileName);
}

void TMT103::Salveaza() const
{
    // The order of the tests matters only if an account matched two banks. TEncoding::Unicode is
    // UTF-16.
    const TEncoding *enc = isING ? TEncoding::Unicode() : isPIRAEUS ? TEncoding::UTF8() : TEncoding::ANSI();
    String text;
    // Line ends are added by hand, so they are the same on any platform and the last line has one
    // too.
    for (int i = 0; i < LExport->Count(); ++i)
        text += LExport->Get(i) + "\r\n";
    // the encoding the bank reads, never switched for a name it cannot hold
    TFileStream f(FExportFileName, fmCreate);
    // The encoding's byte order mark, if it has one, must come before the text.
    f.WriteBytes(enc->GetPreamble());
    f.WriteBytes(enc->GetBytes(text));
}

void TMT103::ScrieHeader()
{
    // The total is the order's own amount from the master row, while the count on the next line is
    // taken after merging. The file needs a full stop, so a local decimal comma is replaced.
    LExport->Add(":02:" + StringReplace(Suma(FMasterPlata->FieldByName("Valoare")->AsFloat()), ",", ".", {rfReplaceAll}));
    LExport->Add(":03:" + IntToStr(ManPlati->RecordCount()));
    LExport->Add(String());
}

void TMT103::ScriePlati()
{
    const String data = Data6();
    const String nrCont = Hdr("NrCont");
    // Only the last 10 characters of the account are written: for one of 24 characters, positions
    // 15 to 24.
    const String contPlatitor = nrCont.length() <= 10 ? nrCont : Copy(nrCont, nrCont.length() - 9, 10);
    const bool lei = HdrInt("CodMoneda") == 0;
    // For these accounts the name takes two lines even when the second is empty; for others, blank
    // name lines are left out.
    const bool conditieDenPart = Pos("ING", nrCont) > 0;
    const String moneda = Hdr("SimbolMoneda");
    int n = 0;
    for (ManPlati->First(); !ManPlati->Eof(); ManPlati->Next())
    {
        auto camp = [this](const char *c) { return ManPlati->FieldByName(c)->AsString(); };
        const bool split = ManPlati->FieldByName("SplitTVA")->AsLargeInt() == 1;
        LExport->Add(":20:" + IntToStr(++n));
        LExport->Add(lei ? ":23B:LCY" : ":23B:FCY");
        // Date, currency and amount run together: 12.5 EUR on 5 March 2024 gives
        // ":32A:240305EUR12.50".
        LExport->Add(":32A:" + data + moneda +
                     StringReplace(Suma(ManPlati->FieldByName("Valoare")->AsFloat()), ",", ".", {rfReplaceAll}));
        LExport->Add(":52A:/D/" + contPlatitor);
        LExport->Add(":57A:" + camp("CodSwift"));
        LExport->Add(":59:/" + camp("ContDest"));
        // The ampersands go before the cut, and a name longer than 70 characters loses its end.
        const auto nume = PrelField(FaraAmpersand(camp("DenPart")), 2, 35);
        for (int i = 0; i < nume->Count(); ++i)
            if (conditieDenPart || !Trim(nume->Get(i)).isEmpty())
                LExport->Add(nume->Get(i));
        // A split-VAT payment from this bank carries the payee's main fiscal code, digits only,
        // after an empty line.
        if (isBRD && split)
        {
            LExport->Add(String());
            LExport->Add(DoarNumeric(GetCodFiscalPart(ManPlati->FieldByName("CodPart")->AsLargeInt())));
        }
        if (!lei)
        {
            const auto adresa = PrelField(Trim(FaraAmpersand(camp("AdresaFurn"))), 2, 35);
            // Both address lines are written even when empty, so the lines that follow keep their
            // place.
            for (int i = 0; i < adresa->Count(); ++i)
                LExport->Add(adresa->Get(i));
        }
        // The number of pieces follows the limit set in Grupeaza, so joined references are not cut
        // short here.
        const auto detalii = PrelField(camp("InfoPlati"), lei ? 4 : 3, 35);
        LExport->Add(":70:" + detalii->Get(0));
        for (int i = 1; i < detalii->Count(); ++i)
            LExport->Add(detalii->Get(i));
        // Foreign payments have three detail lines, and the statistical code takes the place of
        // the fourth.
        if (!lei)
            LExport->Add(camp("CodStatisticBNR"));
        // The account is put in capitals first, so "trez" is found in any case. The three
        // conditions must hold together.
        if (isBRD && split && Pos("TREZ", UpperCase(camp("ContDest"))) > 0)
            LExport->Add(":72:BUDGET");
    }
}

// With the fixed "01", 5 March 2024 gives "24030501". The same text stands in :01: and, with the
// extension, in :07:.
String TMT100::ReferintaFisier() const { return Data6() + "01"; }

String TMT100::Extensie() const
{
    // This test comes first, so the bank's files are .TXT in any currency. The extension appears
    // only in the :07: line; the name on disk is FExportFileName.
    if (isUNICREDIT)
        return ".TXT";
    return HdrInt("CodMoneda") != 0 ? ".INT" : ".ROI";
}

String TMT100::GetCodSwiftDinCodCont() const
{
    // Goes from the payer's account to its bank. An account without a bank row gives an empty
    // code.
    const TQlvSQLRows r = TQlvSQLBulk(Conn()).Query("SELECT B.CODSWIFT FROM <OWNER>.NBANKCONT C JOIN <OWNER>.NBANK B ON "
                                                    "B.CODBANK = C.CODBANK WHERE C.CODBANKCONT = :c",
                                                    {HdrInt("CodBankCont")});
    return r.RowCount() > 0 ? r.AsString(0, 0) : String();
}

void TMT100::ScrieHeader()
{
    // These two banks get an empty line ahead of the first tag.
    if (isUNICREDIT || isPIRAEUS)
        LExport->Add(String());
    LExport->Add(":01:" + ReferintaFisier());
    LExport->Add(":02:" + Suma(FMasterPlata->FieldByName("Valoare")->AsFloat()));
    LExport->Add(":03:" + IntToStr(ManPlati->RecordCount()));
    // Orders in lei identify the payer's bank by CodBNRPlatitor, which must therefore be filled in
    // before the export; others use the SWIFT code from the database.
    LExport->Add(":04:" + (HdrInt("CodMoneda") != 0 ? GetCodSwiftDinCodCont() : CodBNRPlatitor));
    LExport->Add(":05:" + Primele35(SysNumeFirma(Conn())));
    LExport->Add(Primele35(SysCodFiscal(Conn())));
    LExport->Add(Primele35(SysOras(Conn())));
    LExport->Add(":06:");
    LExport->Add(":07:" + ReferintaFisier() + Extensie());
    LExport->Add(String());
}

void TMT100::ScriePlati()
{
    const String data = Data6();
    const String nrCont = Hdr("NrCont");
    const bool lei = HdrInt("CodMoneda") == 0;
    const String moneda = Hdr("SimbolMoneda");
    const bool obsPart = ConstantaInt("ObsPartMT100") == 1;
    // The firm's details are the same in each payment, so they are read once before the loop.
    const String firma = Primele35(SysNumeFirma(Conn())), codFiscal = Primele35(SysCodFiscal(Conn())),
                 adresaFirma = Trim(Primele35(SysAdresa(Conn()))), oras = Primele35(SysOras(Conn()));
    TQlvSQLBulk bulk(Conn());
    int n = 0;
    for (ManPlati->First(); !ManPlati->Eof(); ManPlati->Next())
    {
        auto camp = [this](const char *c) { return ManPlati->FieldByName(c)->AsString(); };
        const int64_t part = ManPlati->FieldByName("CodPart")->AsLargeInt();
        const bool split = ManPlati->FieldByName("SplitTVA")->AsLargeInt() == 1;
        LExport->Add(":20:" + IntToStr(++n));
        LExport->Add(":32A:" + data + moneda + Suma(ManPlati->FieldByName("Valoare")->AsFloat()));
        LExport->Add(":50:" + firma);
        if (lei)
            LExport->Add(codFiscal);
        LExport->Add(adresaFirma);
        LExport->Add(oras);
        // The whole account number is written here, where TMT103 keeps its last 10 characters.
        LExport->Add(":52A:/D/" + nrCont);
        LExport->Add(CodBNRPlatitor);
        LExport->Add(":57A:" + (lei ? camp("CodBNR") : camp("CodSwift")));
        if (lei && HdrInt("CodBank") > 0)
        {
            const TQlvSQLRows b = bulk.Query("SELECT DENUMIRE FROM <OWNER>.NBANK WHERE CODBANK = :b",
                                             {ManPlati->FieldByName("CodBank")->AsLargeInt()});
            // A bank code without a row still writes the tag, with nothing after it.
            LExport->Add(":57D:" + (b.RowCount() > 0 ? b.AsString(0, 0) : String()));
        }
        if (isUNICREDIT)
            LExport->Add(camp("CodSwift"));
        LExport->Add(":59:/" + camp("ContDest"));
        const auto nume = PrelField(FaraAmpersand(camp("DenPart")), 2, 35);
        if (isUNICREDIT)
        {
            // The block has three fixed lines: two for the name and one for the fiscal code
            // digits. PrelField gives two, and Put needs the third to exist before it is filled.
            // Blank lines are written too.
            while (nume->Count() < 3)
                nume->Add(String());
            nume->Put(2, DoarNumeric(GetCodFiscalPart(part)));
            for (int i = 0; i < nume->Count(); ++i)
                LExport->Add(nume->Get(i));
        }
        else
            for (int i = 0; i < nume->Count(); ++i)
                if (!Trim(nume->Get(i)).isEmpty())
                    LExport->Add(nume->Get(i));
        if (isBRD && split)
        {
            LExport->Add(String());
            LExport->Add(DoarNumeric(GetCodFiscalPart(part)));
        }
        if (!lei)
        {
            // Blank address lines are skipped here, unlike in TMT103.
            const auto adresa = PrelField(Trim(FaraAmpersand(camp("AdresaFurn"))), 2, 35);
            for (int i = 0; i < adresa->Count(); ++i)
                if (!Trim(adresa->Get(i)).isEmpty())
                    LExport->Add(adresa->Get(i));
        }
        String info = camp("InfoPlati");
        if (obsPart)
        {
            // The partner's remark follows the references and gets what room they leave: after 100
            // characters of references and two spaces, 38 of the 140 remain.
            const TQlvSQLRows o = bulk.Query("SELECT OBS FROM <OWNER>.NPART WHERE CODPART = :p", {part});
            info += "  " + (o.RowCount() > 0 ? o.AsString(0, 0) : String());
        }
        const auto detalii = PrelField(info, 4, 35);
        // Hyphens become spaces after the cut, one for one, so no line changes length: "101-7X" is
        // written as "101 7X".
        for (int i = 0; i < detalii->Count(); ++i)
            detalii->Put(i, StringReplace(detalii->Get(i), "-", " ", {rfReplaceAll}));
        LExport->Add(":70:" + detalii->Get(0));
        // The first line carries the tag and is written even if empty. The remaining three are
        // kept when blank, except with isUNICREDIT.
        for (int i = 1; i < detalii->Count(); ++i)
            if (!isUNICREDIT || !Trim(detalii->Get(i)).isEmpty())
                LExport->Add(detalii->Get(i));
        if (HdrInt("CodMoneda") > 0)
            LExport->Add(":71A:" + camp("TipComision"));
        if (isBRD && split && Pos("TREZ", UpperCase(camp("ContDest"))) > 0)
            LExport->Add(":72:BUDGET");
    }
}

// The folder is given its trailing delimiter here, so DoExport can simply append the file name.
TExportKyriba::TExportKyriba(TDataSet *MasterPlata, const String &DirName, TTipExportKyriba TipExport)
    : FMasterPlata(MasterPlata), FDirName(IncludeTrailingPathDelimiter(DirName)), FTipExport(TipExport)
{
}

namespace
{
// Rounds to the nearest whole number, so a key read as 6.9999999 becomes 7, not 6.
int64_t Intreg(TField *f) { return int64_t(std::llround(f->AsFloat())); }

// the sum of a column as the platform reads it: two or three decimals, a full stop
String SumaTotala(TDataSet *d, TField *Suma)
{
    double total = 0;
    // The walk leaves the data set at its end, so whoever reads rows afterwards must start again
    // with First.
    for (d->First(); !d->Eof(); d->Next())
        total += Suma->AsFloat();
    // A total of 100.125 with a decimal comma gives "100,125"; the comma is at position 4, so
    // "100" and "125" are joined by a full stop.
    const String s = FormatFloat("0.00#", total);
    const int p = Pos(",", s);
    return p > 0 ? Copy(s, 1, p - 1) + "." + Copy(s, p + 1) : s;
}
} // namespace

// Builds one ISO 20022 credit transfer message with a single payment block, one transaction per
// row of FPlati, and returns the full path of the saved file. PlatiPers changes where the name and
// the payment text come from, and in some cases the file name.
String TExportKyriba::DoExport(TDataSet *FPlati, bool PlatiPers)
{
    // These field pointers follow the cursor, so the loop below reads the current row through
    // them; nume and text work the same way.
    TField *id = FPlati->Fields(0), *suma = FPlati->FieldByName("Valoare"), *bic = FPlati->FieldByName("CodSwift"),
           *iban = FPlati->FieldByName("ContDest");
    auto nume = [&]() -> String
    {
        if (PlatiPers)
            return FPlati->FieldByName("Nume")->AsString() + " " + FPlati->FieldByName("Prenume")->AsString();
        return FPlati->FieldByName("DenPart")->AsString();
    };
    auto text = [&]() -> String
    {
        // Payments to persons take column 6, advances a fixed word, and the rest the document type
        // and number joined without a space.
        if (PlatiPers)
            return FPlati->Fields(6)->AsString();
        if (FPlati->FieldByName("Avans")->AsLargeInt() == 1)
            return "Avans";
        return FPlati->FieldByName("Doc")->AsString() + TextNumar(FPlati->FieldByName("NrDoc"));
    };
    const String moneda = FMasterPlata->FieldByName("SimbolMoneda")->AsString();
    const String firma = Copy(SysNumeFirma(Conn()), 1, 70);
    // The time is taken once, so the creation time in the message and the one in the file name
    // agree.
    const TDateTime acum = Now();

    platform::XmlDocument x;
    x.AppendChild(x.CreateProcessingInstruction("xml", "version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\""));
    platform::XmlNode doc = x.CreateElement("Document");
    doc.SetAttribute("xmlns", "urn:iso:std:iso:20022:tech:xsd:pain.001.001.03");
    x.AppendChild(doc);
    // Returns the new element, so that the caller can add an attribute, as is done for the
    // currency of the amount.
    auto val = [](platform::XmlNode n, const char *Tag, const String &v)
    {
        platform::XmlNode e = n.AppendElement(Tag);
        e.AppendText(v);
        return e;
    };
    platform::XmlNode init = doc.AppendElement("CstmrCdtTrfInitn");
    platform::XmlNode grp = init.AppendElement("GrpHdr");
    // Padded with zeros to 10 digits: order 125 gives "0000000125".
    val(grp, "MsgId", ZString64(Intreg(FMasterPlata->FieldByName("NrDoc")), 10, u'0'));
    val(grp, "CreDtTm", FormatDateTime("yyyy-mm-dd", acum) + "T" + FormatDateTime("hh:nn:ss", acum));
    val(grp, "NbOfTxs", IntToStr(FPlati->RecordCount()));
    val(grp, "CtrlSum", SumaTotala(FPlati, suma));
    val(grp.AppendElement("InitgPty"), "Nm", firma);
    // The schema fixes the order of the elements in this block, so the calls below must keep their
    // sequence. The count and sum equal those in the group header because one block holds all the
    // payments.
    platform::XmlNode pmt = init.AppendElement("PmtInf");
    // Any type other than domestic and SEPA gets "INT". The prefix goes before the padded code, as
    // in "DOM0000000042".
    const char *cod = FTipExport == kyrDomestice ? "DOM" : FTipExport == kyrSEPA ? "SEP" : "INT";
    val(pmt, "PmtInfId", cod + ZString64(Intreg(FMasterPlata->FieldByName("CodPlata")), 10, u'0'));
    val(pmt, "PmtMtd", "TRF");
    val(pmt, "BtchBookg", "false");
    val(pmt, "NbOfTxs", IntToStr(FPlati->RecordCount()));
    val(pmt, "CtrlSum", SumaTotala(FPlati, suma));
    if (FTipExport == kyrSEPA)
        val(pmt.AppendElement("PmtTpInf").AppendElement("SvcLvl"), "Cd", "SEPA");
    val(pmt, "ReqdExctnDt", FormatDateTime("yyyy-mm-dd", FMasterPlata->FieldByName("Data")->AsDateTime()));
    val(pmt.AppendElement("Dbtr"), "Nm", firma);
    platform::XmlNode dbtrAcct = pmt.AppendElement("DbtrAcct");
    val(dbtrAcct.AppendElement("Id"), "IBAN", FMasterPlata->FieldByName("NrCont")->AsString());
    val(dbtrAcct, "Ccy", UpperCase(moneda));
    val(pmt.AppendElement("DbtrAgt").AppendElement("FinInstnId"), "BIC", "BRDEROBU");

    FPlati->DisableControls();
    // Turns the controls back on even if building a transaction throws.
    struct Reactiveaza
    {
        TDataSet *d;
        ~Reactiveaza() { d->EnableControls(); }
    } reactiveaza{FPlati};
    for (FPlati->First(); !FPlati->Eof(); FPlati->Next())
    {
        platform::XmlNode t = pmt.AppendElement("CdtTrfTxInf");
        platform::XmlNode pid = t.AppendElement("PmtId");
        // 30 digits leave room for the currency added below: with a three-letter code the
        // identifier has 33 characters, within the standard's limit of 35.
        const String nr = ZString64(Intreg(id), 30, u'0');
        val(pid, "InstrId", nr);
        val(pid, "EndToEndId", nr + moneda);
        platform::XmlNode amt = val(t.AppendElement("Amt"), "InstdAmt",
                                    StringReplace(FormatFloat("0.00", suma->AsFloat()), ",", ".", {rfReplaceAll}));
        amt.SetAttribute("Ccy", moneda);
        val(t.AppendElement("CdtrAgt").AppendElement("FinInstnId"), "BIC", bic->AsString());
        val(t.AppendElement("Cdtr"), "Nm", nume());
        val(t.AppendElement("CdtrAcct").AppendElement("Id"), "IBAN", iban->AsString());
        val(t.AppendElement("RmtInf"), "Ustrd", text());
    }

    // PlatiPers matters only when the type is neither SEPA nor external; those two have one suffix
    // for both kinds of payment.
    const char *sufix = FTipExport == kyrSEPA    ? "SCT.NULL.NULL.TXT"
                        : FTipExport == kyrExterne ? "IURG.NULL.NULL.TXT"
                        : PlatiPers               ? "EXP.NULL.NULL.TXT"
                                                  : "DNUR.NULL.NULL.TXT";
    const String nume_fisier = "ORVAK.NC4.IMPORT_ACK.V_ORV_" + FormatDateTime("yyyymmdd_hhnnss", acum) +
                               ".PY_BULK.MA_RO_SOG_" + sufix;
    // The file is saved before the message is shown. The message depends on Informeaza, but the
    // path is returned either way.
    x.SaveToFile(FDirName + nume_fisier);
    if (Informeaza)
        MultiLangMsgDlg("A fost generat fisierul \r\r" + nume_fisier, String(), mtInformation, taCenter, {mbOK}, mbOK,
                        0);
    return FDirName + nume_fisier;
}
