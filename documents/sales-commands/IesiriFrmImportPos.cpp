// The sales window's point-of-sale imports: the day's sales of an outside point-of-sale program read from the
// folder the user chooses, summed per product, section and price, resolved to articles by their external code on
// the server and appended as lines; a section equal to a management unit's symbol moves the line's delivery there.
#include "documents/outputs/IesiriFrm.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/ParsareUtils.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Dbf.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "tools/QlvTools.h"

#include <cmath>
#include <functional>
#include <memory>

namespace
{
// A line already in edit or insert is left alone, so this can be called before each write without
// losing the values entered so far.
void EditLinie(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// "." made the program's decimal separator, then a number; 0 when the text is none.
double NumarZecimal(const String &Text)
{
    String s = Text;
    // With a comma as the separator, 12.5 becomes 12,5 and is read as twelve and a half; with a
    // point nothing changes.
    s = StringReplace(s, ".", String(FormatSettings().DecimalSeparator), {rfReplaceAll});
    return StrToFloatDef(Trim(s), 0);
}

// The blanks outside the quotes go first, then each quote, inner ones included. Blanks between the
// quotes stay and are part of the code that is later compared.
String FaraGhilimele(const String &Text) { return StringReplace(Trim(Text), "\"", "", {rfReplaceAll}); }

// Keeps one row for each product, section and price: two sales of 2 and 3 pieces at price 5 become
// one row of 5, while a sale at price 6 gets its own. The key values must follow the order of the
// index set in MakeTabelaManevra.
void Adauga(TMemTable *t, const String &Produs, const String &Sectie, double Pret, double Cant)
{
    if (t->FindKey({Variant(Produs), Variant(Sectie), Variant(Pret)}))
    {
        t->Edit();
        t->FieldByName("Cantitate")->SetAsFloat(t->FieldByName("Cantitate")->AsFloat() + Cant);
    }
    else
    {
        t->Append();
        t->FieldByName("CodProdus")->SetAsString(Produs);
        t->FieldByName("CodSectie")->SetAsString(Sectie);
        t->FieldByName("Pret")->SetAsFloat(Pret);
        t->FieldByName("Cantitate")->SetAsFloat(Cant);
    }
    t->Post();
}

// The working table shared by the readers, which fill it through Adauga, and by PreiaDate, which
// sends it to the server.
std::unique_ptr<TMemTable> MakeTabelaManevra()
{
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("CodProdus", ftString, 50);
    t->FieldDefs().Add("CodSectie", ftString, 50);
    t->FieldDefs().Add("Pret", ftFloat);
    t->FieldDefs().Add("Cantitate", ftFloat);
    t->CreateDataSet();
    // FindKey in Adauga searches by this index; changing its fields or their order changes what is
    // summed together.
    t->SetIndexFieldNames("CodProdus;CodSectie;Pret");
    return t;
}

// The lines of a text file (a byte-order mark chooses the encoding, otherwise the system code page).
std::unique_ptr<TStringList> LiniiFisier(const String &Fisier)
{
    auto l = std::make_unique<TStringList>();
    l->LoadFromFile(Fisier);
    return l;
}

// For readers that went through the file to its end: an empty result is told to the user and stops
// the import.
bool Gasit(TMemTable *t)
{
    if (t->RecordCount() > 0)
        return true;
    MultiLangMsgDlg("Nu gasesc vanzari la data selectata !", "Info", mtInformation, taCenter, {mbOK}, mbOK, 0);
    return false;
}

void EroarePos(const String &Text) { MultiLangMsgDlg(Text, "Eroare", mtError, taCenter, {mbOK}, mbOK, 0); }
} // namespace

// The name becomes part of the section in Defaults.Ini under which the folder is remembered.
// Changing a text here would lose the folder saved under the old one.
String NumeTipImportPos(tTipImportPos Tip)
{
    switch (Tip)
    {
    case posMAGIC:
        return "posMAGIC";
    case posMEDALION:
        return "posMEDALION";
    case posGRANDCHEF:
        return "posGRANDCHEF";
    case posVisualStore:
        return "posVisualStore";
    case posMicrosStarbucks:
        return "posMicrosStarbucks";
    case posNovelli:
        return "posNovelli";
    case posSapel:
        return "posSapel";
    }
    return String();
}

// Like the next three handlers, it records the command as the last one used and then starts the
// common import with its own program type.
void TFrmIesiri::PreluarevanzaridinaplicatiaVISUALSTORE1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    DoImportVanzariPos(posVisualStore);
}

void TFrmIesiri::PreluarevanzaridelaPOSuriMedalion1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    DoImportVanzariPos(posMEDALION);
}

void TFrmIesiri::PreluarevanzaridelaPOSuriNovelli1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    DoImportVanzariPos(posNovelli);
}

void TFrmIesiri::PreluarevanzaridelaPOSuriSapel1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    DoImportVanzariPos(posSapel);
}

// The common course of an import: check the header, ask for the folder, let the program's reader
// fill the working table, then append its rows as lines. Each step can end the command before the
// document is touched.
void TFrmIesiri::DoImportVanzariPos(tTipImportPos TipPos)
{
    TIesiriDB *m = Modul();
    TQlvDBMasterTable *h = m->IesTable;
    // Lines can be added only while the document is being added or edited; otherwise the command
    // ends without a message.
    if (h->NetState() != dsNetInsert && h->NetState() != dsNetEdit)
        return;
    // Most readers use the date to pick the day's file or the day's rows, so without it there
    // would be nothing to search for.
    if (h->Fields(fIESIRI_Datadoc)->AsDateTime() == 0)
    {
        EroarePos("Introdu mai intai data monetarului");
        if (RData && RData->CanFocus())
            RData->SetFocus();
        return;
    }
    // Each program has its own section, so each one remembers its own folder.
    const String sectiune = "IMPORT_" + NumeTipImportPos(TipPos);
    String cale = ReadDefaultValue(sectiune, "CaleImport", "Defaults.Ini");
    if (!Get_Directory(cale))
        return;
    // Saved as soon as the folder is accepted, so it is offered again even if the reading below
    // fails.
    WriteDefaultValue(sectiune, "CaleImport", cale, "Defaults.Ini");
    std::unique_ptr<TMemTable> manevra = MakeTabelaManevra();
    if (!ExistaDateImport(TipPos, cale, manevra.get()))
        return;
    // Clears the import flag however the method ends, an exception or the user's refusal in
    // PreiaDate included. It sets false and not the earlier value, so the flag is expected to be
    // down on entry.
    struct TFlag
    {
        bool &F;
        ~TFlag() { F = false; }
    } flag{flgFromImport};
    // Raised only once the rows are read, so that it covers just the appending of lines.
    flgFromImport = true;
    PreiaDate(manevra.get());
}

// True lets the import go on and false ends it; a reader that answers false after a problem has
// already told the user why.
bool TFrmIesiri::ExistaDateImport(tTipImportPos TipPos, const String &CaleImport, TMemTable *ManevraPos)
{
    switch (TipPos)
    {
    case posVisualStore:
        return ExistaDateImportVisualStore(CaleImport, ManevraPos);
    case posMEDALION:
        return ExistaDateImportMedalion(CaleImport, ManevraPos);
    case posNovelli:
        return ExistaDateImportNovelli(CaleImport, ManevraPos);
    case posSapel:
        return ExistaDateImportSapel(CaleImport, ManevraPos);
    default:
        // the other programs have no reader: nothing is read and nothing said
        return false;
    }
}

// The file holds the sales of several days, so rows are chosen by the date in their third field.
bool TFrmIesiri::ExistaDateImportVisualStore(const String &CaleImport, TMemTable *ManevraPos)
{
    const String fisier = IncludeTrailingPathDelimiter(CaleImport) + "Vanzari.txt";
    if (!FileExists(fisier))
    {
        EroarePos(Format("Nu exista fisierul %s\\Vanzari.txt", {CaleImport}));
        return false;
    }
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Antet()->Fields(fIESIRI_Datadoc)->AsDateTime(), an, luna, zi);
    // The quotes belong to the key and month and day have two digits: 5 March 2024 gives
    // "2024-03-05". The key must stand at the start of the field, so a time after it would not
    // match because of the closing quote.
    const String cheie = "\"" + IntToStr(an) + "-" + ZString(luna, 2, u'0') + "-" + ZString(zi, 2, u'0') + "\"";
    auto linii = LiniiFisier(fisier);
    TStringList campuri;
    for (int i = 0; i < linii->Count(); ++i)
    {
        campuri.Clear();
        SpargeLinie(linii->Strings(i), u',', &campuri);
        if (campuri.Count() < 10)
        {
            // the rows gathered before the broken line are still taken over
            EroarePos(Format("Fisierul %s\\Vanzari.txt nu respecta structura ceruta pentru acest tip de import",
                          {CaleImport}));
            return true;
        }
        if (Pos(cheie, campuri.Strings(2)) != 1)
            continue;
        // Quantities come in thousandths: 1500 means 1.5. The sign is kept, so a negative row
        // lowers the sum of its product.
        const double cant = NumarZecimal(campuri.Strings(7)) / 1000;
        // Prices come in hundredths and lose their sign: -1250 gives 12.5. A return thus falls on
        // the same key as the sale and is taken off its quantity.
        const double pret = std::fabs(StrToFloatDef(Trim(campuri.Strings(8)), 0) / 100);
        // No section is given, so PreiaDate leaves the delivery of these lines at its own
        // management unit.
        Adauga(ManevraPos, FaraGhilimele(campuri.Strings(6)), String(), pret, cant);
    }
    return Gasit(ManevraPos);
}

// The day is chosen by the file's name and not row by row: 5 March 2024 is read from 20240305.TXT.
bool TFrmIesiri::ExistaDateImportNovelli(const String &CaleImport, TMemTable *ManevraPos)
{
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Antet()->Fields(fIESIRI_Datadoc)->AsDateTime(), an, luna, zi);
    const String nume = IntToStr(an) + ZString(luna, 2, u'0') + ZString(zi, 2, u'0') + ".TXT";
    const String fisier = IncludeTrailingPathDelimiter(CaleImport) + nume;
    if (!FileExists(fisier))
    {
        EroarePos(Format("Nu exista fisierul %s\\%s", {CaleImport, nume}));
        return false;
    }
    auto linii = LiniiFisier(fisier);
    TStringList campuri;
    for (int i = 0; i < linii->Count(); ++i)
    {
        campuri.Clear();
        SpargeLinie(linii->Strings(i), u';', &campuri);
        // A row with too few fields ends the reading with a message, but what was gathered before
        // it is still imported.
        if (campuri.Count() < 10)
        {
            EroarePos(Format("Fisierul %s\\%s nu respecta structura ceruta pentru acest tip de import",
                          {CaleImport, nume}));
            return true;
        }
        // The file gives a quantity and a total value, not a price, so the price is worked out: 30
        // for 4 pieces gives 7.5. A quantity of 0 gives price 0, which avoids the division.
        const double cant = NumarZecimal(campuri.Strings(4)), valoare = NumarZecimal(campuri.Strings(5));
        Adauga(ManevraPos, FaraGhilimele(campuri.Strings(3)), FaraGhilimele(campuri.Strings(7)),
               cant == 0 ? 0 : valoare / cant, cant);
    }
    return Gasit(ManevraPos);
}

// Takes the rows whatever their date, since neither the file's name nor its fields are compared
// with the document's. The folder must therefore hold only the sales wanted.
bool TFrmIesiri::ExistaDateImportSapel(const String &CaleImport, TMemTable *ManevraPos)
{
    const String fisier = IncludeTrailingPathDelimiter(CaleImport) + "Vanzari.txt";
    if (!FileExists(fisier))
    {
        EroarePos(Format("Nu exista fisierul %s\\%s", {CaleImport, String("Vanzari.txt")}));
        return false;
    }
    auto linii = LiniiFisier(fisier);
    TStringList campuri;
    for (int i = 0; i < linii->Count(); ++i)
    {
        campuri.Clear();
        SpargeLinie(linii->Strings(i), u',', &campuri);
        // Short rows and rows whose first field is no number, such as a heading, are passed over
        // without a message, unlike in the Visual Store and Novelli readers.
        if (campuri.Count() < 10 || !IsNumeric(campuri.Strings(0)))
            continue;
        // The price is in hundredths and the quantity in thousandths: 1250 and 2000 give 2 pieces
        // at 12.5.
        Adauga(ManevraPos, FaraGhilimele(campuri.Strings(0)), String(), NumarZecimal(campuri.Strings(5)) / 100,
               NumarZecimal(campuri.Strings(8)) / 1000);
    }
    return Gasit(ManevraPos);
}

// Builds the day table's name from a two-digit year, month and day: 5 March 2024 gives
// tf240305.dbf. The year is counted from 2000.
String TFrmIesiri::GetNameFromDate(TDateTime Data)
{
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Data, an, luna, zi);
    return "tf" + ZString(an - 2000, 2, u'0') + ZString(luna, 2, u'0') + ZString(zi, 2, u'0') + ".dbf";
}

bool TFrmIesiri::ExistaDateImportMedalion(const String &CaleImport, TMemTable *ManevraPos)
{
    const String nume = GetNameFromDate(Antet()->Fields(fIESIRI_Datadoc)->AsDateTime());
    const String fisier = IncludeTrailingPathDelimiter(CaleImport) + nume;
    if (!FileExists(fisier))
    {
        EroarePos(Format("Nu gasesc fisierul de vanzari pentru ziua selectata (%s)", {nume}));
        return false;
    }
    // the day table is read in place: no converter program is needed for a dBase file
    platform::DbfTable t;
    const bool citit = platform::ReadDbfFile(fisier, t);
    // A missing column gives a negative index. The section is the only one that may be missing;
    // the rows then get an empty section.
    const int produs = t.FieldIndex("ItemNum1"), sectie = t.FieldIndex("Dept"), pret = t.FieldIndex("UnitPrice"),
              factor = t.FieldIndex("Factor");
    // The date column only helps to recognise the file: its values are not compared, since the day
    // was already chosen by the file's name.
    if (!citit || produs < 0 || t.FieldIndex("Date") < 0 || pret < 0 || factor < 0)
    {
        EroarePos("Fisierul cautat nu pare a fi un fisier care sa contina vanzari de la POS-uri");
        return false;
    }
    // Does not depend on the separator set on the computer: the first point becomes a comma and
    // the comma is declared as the separator, so 12.50 is read as 12.5.
    auto numar = [](const String &Text)
    {
        String s = Trim(Text);
        const int p = Pos(".", s);
        if (p > 0)
            s = Copy(s, 1, p - 1) + "," + Copy(s, p + 1, s.length());
        // a text that is no number ends the command with the conversion error
        TFormatSettings fs = FormatSettings();
        fs.DecimalSeparator = u',';
        return StrToFloat(s, fs);
    };
    // The Factor column is summed as the quantity.
    for (const auto &r : t.Rows)
        Adauga(ManevraPos, r[size_t(produs)], sectie >= 0 ? r[size_t(sectie)] : String(), numar(r[size_t(pret)]),
               numar(r[size_t(factor)]));
    return true;
}

// Sends the gathered rows to a server table, so that one query can find their articles with unit
// and VAT, then appends a line for each row. A known section finally moves the line's delivery
// group to its management unit.
void TFrmIesiri::PreiaDate(TMemTable *ManevraPos)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    TIesiriDB *m = Modul();
    TDataSet *l = m->Iesiri1, *g = m->LivrTot;
    // Pune_Temp_Pe_Server
    c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    // Rows left from an earlier import would otherwise be appended again with the new ones.
    c->ExecuteDirect("DELETE FROM TMP_IMPORT_POS");
    {
        TQlvDBSQLTable ins(nullptr);
        ins.SetConnection(c);
        ins.SetSQLText("INSERT INTO TMP_IMPORT_POS (CODPRODUS, CODSECTIE, PRET, CANTITATE) VALUES (:P, :S, :PR, :C)");
        for (ManevraPos->First(); !ManevraPos->Eof(); ManevraPos->Next())
        {
            ins.ParamByName("P").SetAsString(ManevraPos->FieldByName("CodProdus")->AsString());
            ins.ParamByName("S").SetAsString(ManevraPos->FieldByName("CodSectie")->AsString());
            // Price and quantity are rounded to four decimals by way of text, so a computed price
            // such as 7.33333 is stored as 7.3333.
            ins.ParamByName("PR").SetAsFloat(
                StrToFloat(FormatFloat("0.####", ManevraPos->FieldByName("Pret")->AsFloat())));
            ins.ParamByName("C").SetAsFloat(
                StrToFloat(FormatFloat("0.####", ManevraPos->FieldByName("Cantitate")->AsFloat())));
            ins.ExecSQL();
        }
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    // The left joins keep products without an article in the result, with an empty CODOBIECT, so
    // the loop can name them instead of losing them. The unit is the one not marked as secondary.
    // An external code is expected on one article only: carried by two, it would bring the row
    // twice.
    q.SetSQLText("SELECT O.CODOBIECT, O.DENUMIRE, U1.CODUM1 AS UMSEC, U1.DEN_UM1 AS DENUM, A.TIPARTICOL, "
                 "T.PROCENT, T.CODTVA, I.CANTITATE, I.PRET, I.CODPRODUS, I.CODSECTIE "
                 "FROM <OWNER>.TMP_IMPORT_POS I "
                 "LEFT JOIN <OWNER>.NARTOBJ O ON O.CODEXTERN = I.CODPRODUS "
                 "LEFT JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL "
                 "LEFT JOIN <OWNER>.NUM1 U1 ON U1.CODUM = A.CODUM AND U1.SECUNDARA = 0 "
                 "LEFT JOIN <OWNER>.TMP_NART_LUNA NL ON NL.CODARTICOL = A.CODARTICOL "
                 "LEFT JOIN <OWNER>.TMP_NTVA_LUNA T ON T.CODTVA = NL.CODTVA");
    q.Open();
    // MakeNGest
    TQlvDBSQLTable gest(nullptr);
    // The units with a symbol are read once, before the loop, and then searched in memory for each
    // row.
    gest.SetConnection(c);
    gest.SetSQLText("SELECT * FROM <OWNER>.NGEST WHERE SIMBOL IS NOT NULL ");
    gest.Open();
    for (q.First(); !q.Eof(); q.Next())
    {
        const String produs = q.FieldByName("CODPRODUS")->AsString();
        // An empty code reads as 0 and means that no article has this external code. Yes skips
        // just this product; No ends the import, with the lines appended so far left in the
        // document.
        if (q.FieldByName("CODOBIECT")->AsLargeInt() < 1)
        {
            if (MultiLangMsgDlg(Format("Nu gasesc in nomenclator articolul cu ID-ul %s##Continui preluarea ?",
                                       {produs}),
                                "Atentie", mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
                return;
            continue;
        }
        l->Append();
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(q.FieldByName("CODOBIECT")->AsLargeInt());
        l->Fields(fIESIRI1_Denobiect)->SetAsString(q.FieldByName("DENUMIRE")->AsString());
        // Article type 0 gives an ordinary line, marked =, and another type gives S.
        l->Fields(fIESIRI1_Tiplinie)->SetAsString(q.FieldByName("TIPARTICOL")->AsString() != "0" ? "S" : "=");
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        l->Fields(fIESIRI1_Codtva)->SetAsLargeInt(q.FieldByName("CODTVA")->AsLargeInt());
        l->Fields(fIESIRI1_Proctva)->SetAsFloat(q.FieldByName("PROCENT")->AsFloat());
        l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(q.FieldByName("UMSEC")->AsLargeInt());
        l->Fields(fIESIRI1_Denum)->SetAsString(q.FieldByName("DENUM")->AsString());
        // Runs once the article's fields are set and before quantity and price, so that those two
        // are the values from the file at the end.
        AfterArticolSelectat(l);
        EditLinie(l);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(q.FieldByName("CANTITATE")->AsFloat());
        // Asked again before the price because writing the quantity may have taken the line out of
        // edit.
        EditLinie(l);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(q.FieldByName("PRET")->AsFloat());
        // The line goes first and its delivery group second; the search for the group below needs
        // both saved.
        TryToPost(l);
        TryToPost(g);
        const String sectie = q.FieldByName("CODSECTIE")->AsString();
        // An empty section, or one that is no unit's symbol, leaves the delivery where it is.
        if (sectie.isEmpty() || !gest.Locate("SIMBOL", Variant(sectie)))
            continue;
        const int64_t codGest = gest.FieldByName("CODGEST")->AsLargeInt();
        // The group is found by the key of the line just posted; a line without a delivery group
        // has nothing to move.
        if (!g->Locate("CodIesInt1", Variant(static_cast<long long>(l->Fields(fIESIRI1_Codies1)->AsLargeInt()))))
            continue;
        // A group already at this unit is not edited, which spares a needless post.
        if (g->Fields(fLIVRTOT_Gest)->AsLargeInt() == codGest)
            continue;
        g->Edit();
        g->Fields(fLIVRTOT_Gest)->SetAsLargeInt(codGest);
        // This text shows the unit's name above that of the group's CodIoArt, so it has to be
        // rebuilt whenever the unit changes.
        g->Fields(fLIVRTOT_DenGestIoArt)
            ->SetAsString(GetDenGest(codGest) + "\r" + GetDenIoArt(g->Fields(fLIVRTOT_CodIoArt)->AsLargeInt()));
        g->Post();
    }
}

// ---- binding of the import, collection and unresolved-delivery commands ----

void TFrmIesiri::CreeazaComenziImport()
{
    auto leaga = [this](TPopupMenu *Popup, const char *Nume, const String &Caption,
                        std::function<void(TObject *)> Click)
    {
        // An item that already exists under the name is reused and keeps its visibility. A created
        // one is shown at once on PopUpLivr but starts hidden on PopUpAdd, so other code has to
        // show it.
        TMenuItem *i = Meniu(Nume);
        if (!i)
        {
            i = intrarifrm::Meniu(this, Popup, Nume, Caption);
            i->SetVisible(Popup != PopUpAdd);
        }
        // Caption and handler are set on both kinds of item, so a reused one ends up the same as a
        // new one.
        i->SetCaption(Caption);
        i->OnClick = std::move(Click);
    };
    // The point-of-sale imports, one for each program that has a reader in ExistaDateImport.
    leaga(PopUpAdd, "PreluarevanzaridinaplicatiaVISUALSTORE1", "Preluare vanzari din aplicatia VISUAL STORE",
          [this](TObject *s) { PreluarevanzaridinaplicatiaVISUALSTORE1Click(s); });
    leaga(PopUpAdd, "PreluarevanzaridelaPOSuriMedalion1", "Preluare vanzari de la POS-uri Medalion",
          [this](TObject *s) { PreluarevanzaridelaPOSuriMedalion1Click(s); });
    leaga(PopUpAdd, "PreluarevanzaridelaPOSuriNovelli1", "Preluare vanzari de la POS-uri Novelli",
          [this](TObject *s) { PreluarevanzaridelaPOSuriNovelli1Click(s); });
    leaga(PopUpAdd, "PreluarevanzaridelaPOSuriSapel1", "Preluare vanzari de la POS-uri Sapel",
          [this](TObject *s) { PreluarevanzaridelaPOSuriSapel1Click(s); });
    // The two spreadsheet imports share the add menu with the point-of-sale ones and so start
    // hidden as well when created here.
    leaga(PopUpAdd, "ImportXLS1", "Import consum din XLS", [this](TObject *s) { ImportXLS1Click(s); });
    leaga(PopUpAdd, "ImportMonetarXLSMenuItem", "Import monetar din XLS",
          [this](TObject *s) { ImportMonetarXLSMenuItemClick(s); });
    // From here on the commands go to the delivery menu: first the deletions, then the settings of
    // unit and accounting type, then the documents generated for unresolved articles.
    leaga(PopUpLivr, "Stergerearticoledepelivrare1", "Stergere articole de pe livrare",
          [this](TObject *s) { Stergerearticoledepelivrare1Click(s); });
    leaga(PopUpLivr, "Stergerearticolenerezolvatedepelivrare1", "Stergere articole nerezolvate de pe livrare",
          [this](TObject *s) { Stergerearticolenerezolvatedepelivrare1Click(s); });
    leaga(PopUpLivr, "Stergeredepecomenzifarastoc1", "Stergere articole provenite de pe comenzi fara stoc",
          [this](TObject *s) { Stergeredepecomenzifarastoc1Click(s); });
    leaga(PopUpLivr, "Rezolvarelivraricugestiunenedefinita1", "Rezolvare  livrari cu gestiune nedefinita",
          [this](TObject *s) { Rezolvarelivraricugestiunenedefinita1Click(s); });
    leaga(PopUpLivr, "Rezolvarelivraricutipcontabilnedefinit1", "Rezolvare livrari cu tip contabil nedefinit",
          [this](TObject *s) { Rezolvarelivraricutipcontabilnedefinit1Click(s); });
    leaga(PopUpLivr, "Setaregestiunelaarticolelenerezolvate1", "Setare gestiune la articolele nerezolvate",
          [this](TObject *s) { Setaregestiunelaarticolelenerezolvate1Click(s); });
    leaga(PopUpLivr, "Setaretipcontabillaarticolelenerezolvate1", "Setare tip contabil la articolele nerezolvate",
          [this](TObject *s) { Setaretipcontabillaarticolelenerezolvate1Click(s); });
    leaga(PopUpLivr, "Setaretipcontabilintermediarlaarticolelenevalorice1",
          "Setare tip contabil intermediar la articolele nevalorice",
          [this](TObject *s) { Setaretipcontabilintermediarlaarticolelenevalorice1Click(s); });
    leaga(PopUpLivr, "Setaretipcontabilonorarevaloriclaarticolelenerezolvate1",
          "Setare tip contabil onorare valoric la articolele nerezolvate",
          [this](TObject *s) { Setaretipcontabilonorarevaloriclaarticolelenerezolvate1Click(s); });
    leaga(PopUpLivr, "Generaresiatualizarecantitatiptliniilenerezolvate1",
          "Generare si actualizare cantitati pt. liniile nerezolvate",
          [this](TObject *s) { Generaresiatualizarecantitatiptliniilenerezolvate1Click(s); });
    leaga(PopUpLivr, "Generaretransferpentruarticolelenerezolvate1", "Generare transfer pentru articolele nerezolvate",
          [this](TObject *s) { Generaretransferpentruarticolelenerezolvate1Click(s); });
    leaga(PopUpLivr, "Generaremariredestocpentruarticolelenerezolvate1",
          "Generare marire de stoc pentru articolele nerezolvate",
          [this](TObject *s) { Generaremariredestocpentruarticolelenerezolvate1Click(s); });
    // the collections panel: its grid of the document's obligations and its two buttons; "in" on the balance panel
    BAddIncasare = intrarifrm::Buton(this, PIncasariClienti, "BAddIncasare", "&+", 4, 4, 26);
    // Stands right of the add button: that one takes 4 to 30 and this one 32 to 58.
    BDelIncasare = intrarifrm::Buton(this, PIncasariClienti, "BDelIncasare", "&-", 32, 4, 26);
    BAddIncasare->OnClick = [this](TObject *s) { BAddIncasareClick(s); };
    BDelIncasare->OnClick = [this](TObject *s) { BDelIncasareClick(s); };
    // Has to follow the creation of DsIncasariClienti, the source it is bound to; the columns are
    // set once the grid exists.
    GrdEmulStingeri = iesirifrm::Grila(this, PIncasariClienti, "GrdEmulStingeri", DsIncasariClienti, alRight);
    iesirifrm::Coloane(GrdEmulStingeri,
                       {{"Autonumbering", "Nr.Crt."}, {"DenDocLegatura", "Document incasat "}, {"Valoare", "Valoare incasata"}});
    // Without the balance panel the button goes on TbPlata, so it exists in either layout. The
    // casts give both branches the same pointer type, which the conditional needs.
    BStingeri = intrarifrm::Buton(this, PSoldDoc ? static_cast<TWinControl *>(PSoldDoc) : static_cast<TWinControl *>(TbPlata), "BStingeri", "in", 4, 4, 26);
    BStingeri->OnClick = [this](TObject *s) { BStingeriClick(s); };
}
