// The readers that turn a spreadsheet (simple, offers or a document layout) or a fuel-card statement into an
// exchange file next to it, which is then checked and imported like a terminal's.
#include "retail/bcs/InterfataBCS.h"

#include "import/converters/EDocImp.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/XlsToCds.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
void Eroare(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// The readers' numbers go through here so that the exchange file has a point whatever the session
// uses. In contract lines, which are joined with commas, a "12,5" left as it is would fall apart
// into two fields.
String CuPunct(const String &s)
{
    return StringReplace(s, ",", ".", {rfReplaceAll});
}

// The text read as a number with the session's decimal separator wherever the file has a point; a text that is
// none stops the reading.
double NumarSesiune(const String &s)
{
    // A blank cell counts as 0, so XLSToText drops a row without a quantity instead of stopping at
    // it.
    const String t = Trim(s);
    return t.isEmpty() ? 0 : StrToFloat(StringReplace(t, ".", String(FormatSettings().DecimalSeparator), {rfReplaceAll}));
}

// The exchange file of an input: its name in capitals with every What replaced by ".TXT"; the folder as written.
String CaleConvertita(const String &Intrare, const String &What)
{
    // The capitals let the ending match however the user typed it: "Oferta.xls" gives "OFERTA.TXT"
    // in the same folder.
    return ExtractFilePath(Intrare) + StringReplace(UpperCase(ExtractFileName(Intrare)), What, ".TXT", {rfReplaceAll});
}

// False means the table, the column or the row does not exist, and Value is then untouched; an
// empty cell in an existing row is true with an empty text. On success the table stays on the row
// found, which the date reading in XLSDocToText relies on.
bool Celula(TMemTable *T, int Col, int Row, String &Value)
{
    if (!T || !T->Active() || Col < 0)
        return false;
    TField *camp = T->FindField("Col_" + IntToStr(int64_t(Col)));
    if (!camp || !T->Locate("RowIndex", Variant(static_cast<long long>(Row))))
        return false;
    Value = camp->AsString();
    return true;
}

// Merges a missing cell with an empty one. A column of -1 is accepted, so readers can pass a
// layout column that was never set.
String TextCelula(TMemTable *T, int Col, int Row)
{
    String v;
    return Celula(T, Col, Row, v) ? v : String();
}

// Takes the highest RowIndex instead of the row count, because rows are addressed by that index.
// An empty table gives -1, so a loop starting at 0 or later does not run. The table is left at its
// end.
int UltimulRand(TMemTable *T)
{
    int ultim = -1;
    for (T->First(); !T->Eof(); T->Next())
        ultim = std::max(ultim, int(T->FieldByName("RowIndex")->AsInteger()));
    return ultim;
}

// Implicit stands for a key that is missing, NuNumar for one whose text is no number. The offer
// reader gives -1 for both; the document reader passes 0 as NuNumar, so there a Col_Pret that is
// missing means no column, and one holding a word means column 0.
int IntregIni(TMemIniFile &Ini, const String &Sectiune, const char *Cheie, int Implicit, int NuNumar)
{
    const String v = Trim(Ini.ReadString(Sectiune, Cheie, IntToStr(int64_t(Implicit))));
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : NuNumar;
}

// The exchange lines a reader made, written next to its input; none: the reader's error.
bool ScrieConvertit(TStringList &Linii, const String &Nume, const String &Intrare, const char *Ext, String &Rezultat)
{
    // With no lines nothing is written, and Rezultat keeps the value the caller had.
    if (Linii.Count() == 0)
    {
        Eroare("Nu am preluat nici o linie din fisierul " + Nume);
        return false;
    }
    Rezultat = CaleConvertita(Intrare, Ext);
    Linii.SaveToFile(Rezultat, TEncoding::ANSI());
    return true;
}

const char *FisierFormate(tTipFisierBCS Tip)
{
    switch (Tip)
    {
    case tBCSXLSOferte:
        return "ImportOferteXLS.ini";
    case tBCSXLSContracte:
        return "ImportContracteXLS.ini";
    case tBCSXLSIntrari:
        return "ImportIntrariXLS.ini";
    case tBCSXLSTransf:
        return "ImportTransferXLS.ini";
    case tBCSXLSIesSub:
        return "ImportIesSubXLS.ini";
    default:
        return "ImportLiniiInvoiceXLS.ini";
    }
}
} // namespace

// Works only while a layout reader runs; at other times FXLSOferte is null and the answer is
// false.
bool TBCS::SeekValue(int Col, int Row, String &Value)
{
    return Celula(FXLSOferte.get(), Col, Row, Value);
}

bool TBCS::IncarcaFoaia(const String &Intrare, const String &Nume)
{
    TXLS_TO_CDS xls;
    if (!xls.Convert(Intrare))
    {
        Eroare("Nu pot deschide fisierul " + Nume);
        return false;
    }
    // The converter ends with this function, so its data is handed to a table the handler owns.
    // The reader that called must release it, which its local guard does.
    FXLSOferte.reset(new TMemTable);
    FXLSOferte->SetData(*xls.Table());
    return true;
}

// Opens the layout file for the handler's file kind and settles which section describes the sheet.
// On success Ini stays open for the caller to read the columns from; on false the reader must
// stop, the message having been shown unless the user merely closed the list.
bool TBCS::IdentificaFormate(std::unique_ptr<TMemIniFile> &Ini, String &Sectiune)
{
    const bool oferte = TipFisierBCS == tBCSXLSOferte;
    const String cale = platform::InProgramFolder(FisierFormate(TipFisierBCS));
    if (!FileExists(cale))
    {
        Eroare("Nu gasesc fisierul##" + cale);
        return false;
    }
    Ini = std::make_unique<TMemIniFile>(cale);
    const String numar = Trim(Ini->ReadString("InfoGeneral", "NumarFormate", "0"));
    // A missing count and a count that is no number both become 0 and end here.
    if (StrToIntDef(numar, 0) == 0)
    {
        Eroare(oferte ? "Nu ai precizat numarul de formate disponibile pentru inport oferte"
                      : "Nu ai precizat numarul de formate disponibil pentru acest tip de import");
        return false;
    }
    int format = 1;
    if (numar != "1")
    {
        TQlvListDlg l(nullptr);
        // The order must stay that of the file, because the chosen index is turned back into a
        // section number.
        l.SetSorted(false);
        l.SetCaption(oferte ? "Alege format import oferte" : "Alege format import ");
        for (int i = 1; i <= StrToIntDef(numar, 0); ++i)
        {
            const String nume = Ini->ReadString("Format_" + IntToStr(int64_t(i)), "NumeFormat", String());
            // A format without a name can't be skipped: the later names would move up one place in
            // the list and lead to the wrong section.
            if (nume.isEmpty())
            {
                Eroare("Eroare in fisierul de scriere a formatelor disponibile");
                return false;
            }
            l.Add(nume, nullptr);
        }
        const int ales = l.Execute(alignControl);
        if (ales < 0)
            return false;
        // The list counts from 0 and the sections from 1: picking the second of three names
        // returns 1 and gives "Format_2".
        format = ales + 1;
    }
    Sectiune = "Format_" + IntToStr(int64_t(format));
    // XLSDocToText needs the number again, since it reads Col_SimbolNod for the first format only.
    FFormatAles = format;
    return true;
}

// ---- the simple spreadsheet

double TBCS::GetParitateSecundaraObiect(const String &Id)
{
    FNumeCampIdArt = "O." + NumeCampIdArt();
    const String coloana = FNumeCampIdArt;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // the key column is one of the settings' plain names; the values are bound
    for (QChar c : coloana)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'.'))
            throw Exception("Coloana de identificare invalida: " + coloana);
    q.SetSQLText("SELECT U1.PARITATE, O.DENUMIRE, O.CODOBIECT FROM <OWNER>.NARTOBJ O JOIN <OWNER>.NART A ON "
                 "A.CODARTICOL = O.CODARTICOL JOIN <OWNER>.NUM1 U1 ON U1.CODUM = A.CODUM WHERE " +
                 coloana + " = :ID AND UPPER(U1.DEN_UM1) = :UM");
    q.ParamByName("ID").SetAsString(Id);
    q.ParamByName("UM").SetAsString(UMCant);
    q.Open();
    // An article without the unit UMCant is counted in its own unit, so the quantity stays as it
    // is. With a ratio, a quantity of 3 and PARITATE 12 become 36 in XLSToText. A result of 0 is
    // the refusal: it makes the quantity 0 and the caller drops the row.
    if (q.IsEmpty())
        return 1;
    if (q.RecordCount() == 1)
        return q.FieldByName("PARITATE")->AsFloat();
    const int64_t primul = q.FieldByName("CODOBIECT")->AsLargeInt();
    const String numePrimul = q.FieldByName("DENUMIRE")->AsString();
    // Several rows can mean two things, each with its own message: different objects sharing the
    // code, or one object with the unit more than once. The first row with another CODOBIECT
    // decides for the former.
    for (q.Next(); !q.Eof(); q.Next())
        if (q.FieldByName("CODOBIECT")->AsLargeInt() != primul)
        {
            Eroare(coloana + " = " + Id + " pentru 2 articole:## " + numePrimul + "## " +
                   q.FieldByName("DENUMIRE")->AsString() + " ##");
            return 0;
        }
    // one object with the unit twice: its ratio is not known, so the row is not taken at all
    Eroare("Articolul " + numePrimul + "##are mai multe UM=" + UMCant + "## Nu pot sa-l import");
    return 0;
}

// The layout comes from the handler's own fields (LinieStart, CodExternCol, Cant1Col and the
// others), which must be set before the call. Rows without an article code are skipped; the others
// become one exchange line each, if a quantity remains after the unit conversion.
bool TBCS::XLSToText(const String &Nume, String &Rezultat)
{
    const String intrare = ExcludeTrailingPathDelimiter(DirectorLucruBCS) + PathDelim + Nume;
    TXLS_TO_CDS xls;
    if (!xls.Convert(intrare))
    {
        Eroare("Nu pot deschide fisierul " + Nume);
        return false;
    }
    TMemTable *t = xls.Table();
    // A divisor of 0 is taken as 1, which keeps the division below defined.
    const int divizor = DivizorCant != 0 ? DivizorCant : 1;
    TStringList linii;
    const int ultim = UltimulRand(t);
    for (int r = LinieStart; r <= ultim; ++r)
    {
        const String id = TextCelula(t, CodExternCol, r);
        if (id.isEmpty())
            continue;
        // Text that is no number raises and stops the whole reading, so LinieStart must lie below
        // headings that have something in the code column.
        const double c1 = NumarSesiune(TextCelula(t, Cant1Col, r)) / divizor;
        // The second column is read only when the rule uses it, so under tNumaiCant1 it may hold
        // any text.
        const double c2 = TipPreluareCant != tNumaiCant1 ? NumarSesiune(TextCelula(t, Cant2Col, r)) / divizor : 0;
        double cant = c1;
        // With cells of 250 and 50 and a divisor of 10 the two quantities are 25 and 5: the sum
        // gives 30, the maximum 25, the minimum 5 and the average 15.
        switch (TipPreluareCant)
        {
        case tSumaCant1Cant2:
            cant = c1 + c2;
            break;
        case tMaxCant1Cant2:
            cant = std::max(c1, c2);
            break;
        case tMinCant1Cant2:
            cant = std::min(c1, c2);
            break;
        case tMedCant1Cant2:
            cant = (c1 + c2) / 2;
            break;
        default:
            break;
        }
        double pret = 0;
        if (PretCol >= 0)
            if (const String p = TextCelula(t, PretCol, r); IsFloat(p))
                pret = StrToFloat(p);
        // The ratio costs a query for each row, so rows whose quantity is already 0 don't ask for
        // it.
        if (UseUMSec && cant != 0)
            cant *= GetParitateSecundaraObiect(id);
        // Catches both a quantity of 0 in the sheet and one made 0 by a refused unit ratio.
        if (cant == 0)
            continue;
        // a row's record starts empty: nothing of the row before it is carried over
        Structura.Clear();
        Structura.IDArt = id;
        // FormatFloat writes the session's separator, which CuPunct then turns into a point; up to
        // seven decimals are kept, so 2.5 is written as "2.5" and 36 as "36".
        Structura.Cant = CuPunct(FormatFloat("0.#######", cant));
        Structura.Pret = CuPunct(FormatFloat("0.#######", pret));
        Structura.ObsLinie = TextCelula(t, ObsCol, r);
        Structura.Termen = TextCelula(t, TermenCol, r);
        Structura.DenArt = TextCelula(t, DenCol, r);
        Structura.DenUM = TextCelula(t, DenUMCol, r);
        const std::pair<int, String *> dim[] = {
            {D1Col, &Structura.D1}, {D2Col, &Structura.D2}, {D3Col, &Structura.D3}, {CantUM1Col, &Structura.CantUM1}};
        // A dimension is written only when its cell holds a number; otherwise its field stays
        // empty, not "0".
        for (const auto &[col, camp] : dim)
            if (const String v = TextCelula(t, col, r); col != -1 && !v.isEmpty() && IsFloat(v))
                *camp = CuPunct(v);
        AddStructuraToList(&linii);
    }
    return ScrieConvertit(linii, Nume, intrare, ".XLS", Rezultat);
}

// ---- offers

bool TBCS::XLSOferteToText(const String &Nume, String &Rezultat)
{
    std::unique_ptr<TMemIniFile> ini;
    String s;
    if (!IdentificaFormate(ini, s))
        return false;
    auto col = [&](const char *Cheie) { return IntregIni(*ini, s, Cheie, -1, -1); };
    const int start = IntregIni(*ini, s, "Linie_Start", 0, 0);
    OffsetLinie = start;
    // Replaces the handler's key kind with that of the format, so that ArticolGasit later searches
    // by the kind of code this sheet holds.
    KeyIdArt = ini->ReadString(s, "KeyIDArt", "0");
    const int cId = col("Col_IDArt"), cPret = col("Col_Pret"), cCantMin = col("Col_CantMin"),
              cDisc = col("Col_Discount"), cAdaos = col("Col_Adaos"), cZile = col("Col_ZilePlata"),
              cDenCl = col("Col_DenLaClient"), cCodCl = col("Col_CodLaClient"), cDen = col("Col_DenArt"),
              cUM = col("Col_UM"), cExt = col("Col_CodExtern"), cProd = col("Col_IDProducator"), cD1 = col("Col_D1"),
              cD2 = col("Col_D2"), cD3 = col("Col_D3"), cDCI = col("Col_DCI"), cOptim = col("Col_CantOptim"),
              cRef = col("Col_PretRef"), cMax = col("Col_CantMax"), cZileL = col("Col_ZileL"),
              cPUM1 = col("Col_PretUM1"), cObs = col("Col_Obs");
    // The article column is required, and so is the price column, except for document kind 23,
    // whose lines may go without a price.
    if (cId < 0 || (cPret < 0 && FTipDoc != 23))
    {
        Eroare("Eroare in descrierea structurii fisierului excel");
        return false;
    }
    const String intrare = ExcludeTrailingPathDelimiter(DirectorLucruBCS) + PathDelim + Nume;
    if (!IncarcaFoaia(intrare, Nume))
        return false;
    // Releases the sheet on every way out, also when a cell raises; a table left behind would keep
    // SeekValue answering from an old file.
    struct Elibereaza
    {
        TBCS *B;
        ~Elibereaza() { B->FXLSOferte.reset(); }
    } elibereaza{this};
    // When the sheet's article code is already the external code, the separate CodExternArt field
    // stays empty, so CheckAlteInformatiiArt has nothing to write over CODEXTERN of a new article.
    const bool faraExtern =
        UpperCase(NumeCampIdArt()) == "CODEXTERN" || UpperCase(KeyIdArt) == "CODEXTERN";
    TStringList linii;
    const int ultim = UltimulRand(FXLSOferte.get());
    for (int r = start; r <= ultim; ++r)
    {
        String id;
        // Skips only rows that the table does not have. A row whose code cell is empty still gives
        // a line.
        if (!SeekValue(cId, r, id))
            continue;
        // In these two helpers column 0 counts as not set, just like -1. The discount and the
        // payment days below test for 0 or more, so those may stand in the first column.
        auto text = [&](int c) { return c > 0 ? TextCelula(FXLSOferte.get(), c, r) : String(); };
        auto numar = [&](int c)
        {
            String v;
            // A column that is not set gives "0", while an empty cell in a set column gives an
            // empty text.
            return c > 0 && SeekValue(c, r, v) ? CuPunct(v) : String("0");
        };
        Structura.Clear();
        // The exchange file holds one record per line, so a carriage return inside the code would
        // cut the record in two.
        Structura.IDArt = StringReplace(id, "\r", String(), {rfReplaceAll});
        Structura.Cant = numar(cCantMin);
        Structura.Pret = CuPunct(TextCelula(FXLSOferte.get(), cPret, r));
        Structura.DenArt = text(cDen);
        Structura.DenUM = text(cUM);
        Structura.ProcDisc = cDisc >= 0 ? CuPunct(TextCelula(FXLSOferte.get(), cDisc, r)) : String();
        Structura.AdDim = cAdaos > 0 ? CuPunct(text(cAdaos)) : String();
        Structura.D1 = numar(cD1);
        Structura.D2 = numar(cD2);
        Structura.D3 = numar(cD3);
        Structura.ZileScadente = cZile >= 0 ? TextCelula(FXLSOferte.get(), cZile, r) : String();
        Structura.DenLaClient = text(cDenCl);
        Structura.CodLaClient = text(cCodCl);
        Structura.CodExternArt = faraExtern ? String() : text(cExt);
        Structura.IDProducator = text(cProd);
        Structura.DCI = text(cDCI);
        Structura.CantOptim = numar(cOptim);
        Structura.PretRef = numar(cRef);
        Structura.CantMax = numar(cMax);
        Structura.ZileL = numar(cZileL);
        Structura.PretUM1 = text(cPUM1);
        Structura.ObsLinie = text(cObs);
        AddStructuraToList(&linii);
    }
    return ScrieConvertit(linii, Nume, intrare, ".XLS", Rezultat);
}

// ---- document layouts

bool TBCS::XLSDocToText(const String &Nume, String &Rezultat)
{
    std::unique_ptr<TMemIniFile> ini;
    String s;
    if (!IdentificaFormate(ini, s))
        return false;
    const bool contracte = TipFisierBCS == tBCSXLSContracte;
    auto col = [&](const char *Cheie, int Implicit = -1) { return IntregIni(*ini, s, Cheie, Implicit, 0); };
    const int start = col("Linie_Start", 0);
    OffsetLinie = start;
    KeyIdArt = ini->ReadString(s, "KeyIDArt", "0");
    const int cId = col("Col_IDArt", 0), cPret = col("Col_Pret"), cCant = col("Col_Cant"), cGest = col("Col_Gest"),
              cCentru = col("Col_CentruCost"), cDisc = col("Col_Discount"), cZile = col("Col_ZilePlata");
    // Contract lines end at position 21 and have no place for these values, so their columns are
    // not looked up in the layout.
    const int cSerie = contracte ? -1 : col("Col_Serie"), cTG = contracte ? -1 : col("Col_TG"),
              cDataProd = contracte ? -1 : col("Col_DataProd"), cPretMax = contracte ? -1 : col("Col_PretMaximal");
    const int cNod = FFormatAles == 1 ? col("Col_SimbolNod") : -1;
    // The start line and the article column both default to 0, so a section describing neither
    // adds up to 0 and is refused. Data in column 0 is accepted once Linie_Start is at least 1.
    if (start + cId <= 0)
    {
        Eroare("Eroare in descrierea structurii fisierului excel");
        return false;
    }
    const String intrare = ExcludeTrailingPathDelimiter(DirectorLucruBCS) + PathDelim + Nume;
    if (!IncarcaFoaia(intrare, Nume))
        return false;
    struct Elibereaza
    {
        TBCS *B;
        ~Elibereaza() { B->FXLSOferte.reset(); }
    } elibereaza{this};
    TStringList linii;
    const int ultim = UltimulRand(FXLSOferte.get());
    for (int r = start; r <= ultim; ++r)
    {
        String id;
        if (!SeekValue(cId, r, id))
            continue;
        auto text = [&](int c) { return c != -1 ? TextCelula(FXLSOferte.get(), c, r) : String(); };
        auto numar = [&](int c) { return CuPunct(text(c)); };
        auto data = [&](int c) -> String
        {
            if (c == -1)
                return String();
            String v;
            // SeekValue is called for its move as much as for its answer: the conversion below
            // reads the field of the row the table stands on.
            if (!SeekValue(c, r, v))
                return String();
            return TEDocImp::ExcelDateToStrDateTime(FXLSOferte->FieldByName("Col_" + IntToStr(int64_t(c))));
        };
        id = StringReplace(id, "\r", String(), {rfReplaceAll});
        if (contracte)
        {
            // The indexes are the positions in TStructura: 2 quantity, 3 price, 9 discount, 10
            // payment days, 19 SimbolGest and 21 cost centre. The places between stay empty but
            // must be written, since a field is known only by its position.
            std::vector<String> v(22);
            v[0] = id;
            v[1] = "0";
            v[2] = numar(cCant);
            v[3] = numar(cPret);
            v[9] = numar(cDisc);
            v[10] = text(cZile);
            v[19] = numar(cGest);
            v[21] = numar(cCentru);
            String linie;
            // Article A1 with quantity 5, price 12,5, discount 10 and 30 days starts as
            // "A1,0,5,12.5,,,,,,10,30", followed by the empty places up to 21. Nothing is quoted,
            // so the values themselves must not contain commas.
            for (size_t i = 0; i < v.size(); ++i)
                linie += (i ? "," : "") + v[i];
            linii.Add(linie);
            continue;
        }
        // For this kind a row whose quantity is blank, zero or no number is dropped without a
        // message; the other kinds pass such rows on.
        if (TipFisierBCS == tBCSXLSIesSub)
        {
            double q = 0;
            TFormatSettings punct = FormatSettings();
            // The quantity has already been given a point, so it must be read with a point: under
            // a comma session "2.5" would otherwise be refused and the row lost.
            punct.DecimalSeparator = u'.';
            if (!TryStrToFloat(numar(cCant), q, punct) || q == 0)
                continue;
        }
        Structura.Clear();
        Structura.IDArt = id;
        Structura.Cant = numar(cCant);
        Structura.Pret = numar(cPret);
        Structura.Serie = text(cSerie);
        Structura.SimbolGest = numar(cGest);
        Structura.CodCentruCost = numar(cCentru);
        Structura.TG = data(cTG);
        Structura.PretMaximal = numar(cPretMax);
        Structura.DataProd = data(cDataProd);
        Structura.SimbolNod = text(cNod);
        AddStructuraToList(&linii);
    }
    return ScrieConvertit(linii, Nume, intrare, ".XLS", Rezultat);
}

// ---- fuel-card statements

bool TBCS::CSV_OMV_ToText(const String &Nume, String &Rezultat)
{
    String intrare = ExcludeTrailingPathDelimiter(DirectorLucruBCS) + PathDelim + Nume;
    // Menu captions mark the shortcut letter with an ampersand, so the first one is taken out
    // before the path is used to find the file.
    if (const int p = Pos("&", intrare); p > 0)
        Delete(intrare, p, 1);
    if (!FileExists(intrare))
    {
        Eroare("Nu pot deschide fisierul " + Nume);
        return false;
    }
    TStringList fisier;
    fisier.LoadFromFile(intrare);
    const String structura = "Fisierul nu respecta structura asteptata";
    TStringList antet;
    if (fisier.Count() > 0)
        SpargeLinie(fisier.Strings(0), ";", &antet);
    // A statement needs a header of more than 35 columns and at least one line after it.
    if (fisier.Count() <= 1 || antet.Count() <= 35)
    {
        Eroare(structura);
        return false;
    }
    std::map<String, int> coloane;
    // Names are compared in capitals with underscores for spaces, so the heading "Pret Unitar SC"
    // is found as Pret_Unitar_SC. Of two equal headings the later one is kept.
    for (int i = 0; i < antet.Count(); ++i)
        coloane[UpperCase(StringReplace(antet.Strings(i), " ", "_", {rfReplaceAll}))] = i;
    std::vector<std::vector<String>> randuri;
    for (int i = 1; i < fisier.Count(); ++i)
    {
        TStringList v;
        SpargeLinie(fisier.Strings(i), ";", &v);
        // Lines with 35 values or fewer are passed over without a message; if no line is left, the
        // whole file is refused below.
        if (v.Count() <= 35)
            continue;
        std::vector<String> r;
        // the values beyond the header's columns have no place
        for (int k = 0; k < v.Count() && k < antet.Count(); ++k)
            r.push_back(LeftStr(v.Strings(k), 100));
        // Pads a short row with empty texts up to the header's width, so each index taken from the
        // header is valid in every row; without it the reads by index could run past the end.
        r.resize(size_t(antet.Count()));
        randuri.push_back(r);
    }
    if (randuri.empty())
    {
        Eroare(structura);
        return false;
    }
    auto index = [&](const char *Nume)
    {
        const auto it = coloane.find(UpperCase(Nume));
        // A missing column stops the import here, before anything is written, and the exception
        // names it.
        if (it == coloane.end())
            throw Exception(String("Campul ") + Nume + " lipseste din fisier");
        return size_t(it->second);
    };
    const size_t iNr = index("Numar_de_Inmatriculare"), iProd = index("Produs_INV"), iTara = index("Tara_De_Livrare"),
                 iPret = index("Pret_Unitar_SC"), iCant = index("Cantitate");
    struct RecOMV
    {
        String Nr, Produs, Tara;
        double Pret = 0, Cant = 0;
    };
    std::vector<RecOMV> lista;
    TFormatSettings virgula = FormatSettings();
    virgula.DecimalSeparator = u',';
    for (const std::vector<String> &r : randuri)
    {
        RecOMV o;
        o.Nr = LeftStr(r[iNr], 20);
        o.Produs = LeftStr(r[iProd], 50);
        o.Tara = LeftStr(r[iTara], 2);
        // Points are turned into commas to suit the format used, so "6.5" and "6,5" are the same
        // price. An unreadable price becomes 0, while an unreadable quantity on the next line
        // raises and ends the reading.
        o.Pret = StrToFloatDef(StringReplace(Trim(r[iPret]), ".", ",", {rfReplaceAll}), 0, virgula);
        o.Cant = StrToFloat(Trim(r[iCant]));
        bool unit = false;
        for (RecOMV &e : lista)
            if (e.Nr == o.Nr && e.Produs == o.Produs && e.Tara == o.Tara && e.Pret == o.Pret)
            {
                e.Cant += o.Cant;
                unit = true;
                break;
            }
        if (!unit)
            lista.push_back(o);
    }
    TStringList linii;
    for (const RecOMV &o : lista)
    {
        Structura.Clear();
        Structura.IDArt = o.Produs;
        // Rounding comes after the adding, so small differences don't pile up. Grouping used the
        // unrounded price: 6.501 and 6.504 stay two lines, though both are written as 6.5.
        Structura.Cant = CuPunct(FormatFloat("0.###", o.Cant));
        Structura.Pret = CuPunct(FormatFloat("0.##", o.Pret));
        Structura.NrMasinaParcAuto = o.Nr;
        Structura.Tara = o.Tara;
        AddStructuraToList(&linii);
    }
    return ScrieConvertit(linii, Nume, intrare, ".CSV", Rezultat);
}
