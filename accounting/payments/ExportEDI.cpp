/*
 * Writes a client order as comma-separated text and a supplier order as XML, and reads a
 * supplier's XML invoice into lines that carry database codes. Both writers gather their text in a
 * string list, walk the detail data set from its first row to its end, which moves the caller's
 * cursor, and save the file as the last step. The reader checks the date and the supplier before
 * it resolves the articles, and stops with a message at the first check that fails. Order columns
 * are read by position, so the field order of the data sets passed in is part of the contract.
 */
#include "accounting/payments/ExportEDI.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// Without KConst the text is empty, which sends the export to the program folder.
String ConstText(const String &Simbol) { return KConst ? KConst->AsString(Simbol) : String(); }
// Without KConst the number is 0, which the key lookups take as fiscal code for partners and name
// for articles.
int32_t ConstInt(const String &Simbol) { return KConst ? int32_t(KConst->AsInteger(Simbol)) : 0; }

// A date or date-time column as the process writes it: the short date, the time only when there is one.
String DataText(const TField *f)
{
    return f->IsNull() ? String() : DateTimeToStr(f->AsDateTime());
}

// "dd.mm.yyyy" of the column turned into "yyyymmdd".
String PrelData(const TField *f)
{
    // 5 March 2024 gives "05.03.2024"; the pieces from positions 7, 4 and 1 join to "20240305". A
    // null column stays empty through the three copies.
    const String s = f->IsNull() ? String() : FormatDateTime("dd.mm.yyyy", f->AsDateTime());
    return Copy(s, 7, 4) + Copy(s, 4, 2) + Copy(s, 1, 2);
}

String EscapeXml(const String &s)
{
    // The ampersand must be replaced first. Done last, it would escape the entities just written:
    // "a<b" would become "a&lt;b" and then "a&amp;lt;b".
    return StringReplace(StringReplace(StringReplace(s, "&", "&amp;", {rfReplaceAll}), "<", "&lt;", {rfReplaceAll}), ">",
                         "&gt;", {rfReplaceAll});
}

String Element(const String &Tag, const String &Valoare)
{
    // Only the value is escaped. The tag goes in as given, so it must already be a valid XML name.
    return "<" + Tag + ">" + EscapeXml(Valoare) + "</" + Tag + ">";
}

void Eroare(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// The code of the first row whose key column holds the imported key; the key is bound, never written into the text.
int32_t PrimulCod(const String &Tabela, const String &CampCod, const String &CampCheie, const String &Cheie)
{
    // Table and column names are joined into the SQL, so they must stay constants of the code, as
    // in the callers below. The ORDER BY makes the result repeatable when several rows share a
    // key: the lowest code is taken.
    return int32_t(SQLNumar(Qlv32_MainSQLConnection,
                            "SELECT " + CampCod + " FROM <OWNER>." + Tabela + " WHERE " + CampCheie + " = :k ORDER BY " + CampCod,
                            [&](TQlvDBSQLTable &q) { q.ParamByName("k").SetAsString(Cheie); }));
}
} // namespace

// ---- client order, comma-separated ----

TExportDoc::TExportDoc(TTipExpDoc TipExport, int32_t TipDoc, TDataSet *MasterTbl, TDataSet *DocTbl)
    : FTipExport(TipExport), FMasterTbl(MasterTbl), FDocTbl(DocTbl), FTipDoc(TipDoc),
      FDoc(std::make_unique<TStringList>())
{
    // The folder is settled once, at construction. A constant without a trailing delimiter is
    // fine, because the save adds it.
    FDirExport = ConstText("DirExpCMDCSV");
    if (FDirExport.isEmpty())
        FDirExport = IncludeTrailingPathDelimiter(ProgramFolder());
}

TExportDoc::~TExportDoc() = default;

void TExportDoc::DoExport()
{
    // Other pairs of format and document type write no file and show no message.
    if (FTipExport == tExpDocCSV && FTipDoc == 18)
        DoExportComandaClientiCSV();
}

// The arguments of GetDenumire are the code, the column it is matched on, the column wanted and
// the table.
String TExportDoc::GetIDLocatie(int64_t CodLocatie) { return GetDenumire(CodLocatie, "CODAGENDA", "IDSEDIU", "NAGENDA"); }

String TExportDoc::GetDenumireLocatie(int64_t CodLocatie) { return GetDenumire(CodLocatie, "CODAGENDA", "OBS", "NAGENDA"); }

String TExportDoc::GetCodClientLocatie(int64_t CodLocatie)
{
    return GetDenumire(CodLocatie, "CODAGENDA", "CODCLIENT", "NAGENDA");
}

String TExportDoc::GetSimbolGestiune(int64_t CodGest) { return GetDenumire(CodGest, "CODGEST", "SIMBOL", "NGEST"); }

String TExportDoc::GetDelegat(int64_t CodDelegat) { return GetDenumire(CodDelegat, "CODPARTTR", "DELEGAT", "NPARTTR"); }

TExportDoc::TInfoSediu TExportDoc::GetInfoSediu(int64_t CodLocatie)
{
    TInfoSediu r;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The outer joins keep the site when its locality or county is missing. The column order here
    // must match Fields(0) to Fields(4) below.
    q.SetSQLText("SELECT A.OBS AS NUMESEDIU, A.STRADA, L.DEN_LOCALIT, A.CODPOSTAL, J.DEN_JUDET\n"
                 "FROM <OWNER>.NAGENDA A\n"
                 "LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT\n"
                 "LEFT JOIN <OWNER>.NJUDET J ON J.CODJUDET = L.CODJUDET\n"
                 "WHERE A.CODAGENDA = :c");
    q.ParamByName("c").SetAsLargeInt(CodLocatie);
    q.Open();
    // An unknown code leaves the five texts empty, and the header still writes a place for each.
    if (!q.IsEmpty())
    {
        r.NumeSediu = q.Fields(0)->AsString();
        r.Strada = q.Fields(1)->AsString();
        r.Localitate = q.Fields(2)->AsString();
        r.CodPostal = q.Fields(3)->AsString();
        r.Judet = q.Fields(4)->AsString();
    }
    q.Close();
    return r;
}

void TExportDoc::WriteHeader()
{
    // Warehouse and term come from the first detail line only and stand for the whole order. An
    // order without lines leaves both empty.
    FDocTbl->First();
    String gestiune, termen;
    if (!FDocTbl->Eof())
    {
        gestiune = GetSimbolGestiune(FDocTbl->Fields(47)->AsLargeInt());
        termen = DataText(FDocTbl->Fields(11));
    }
    const int64_t locatie = FMasterTbl->Fields(20)->AsLargeInt();
    const TInfoSediu sediu = GetInfoSediu(locatie);
    TStringList campuri;
    campuri.Add("HEADER");
    campuri.Add("4");
    campuri.Add(FMasterTbl->Fields(6)->AsString());
    campuri.Add(FMasterTbl->Fields(31)->AsString());
    campuri.Add("62917");
    campuri.Add(gestiune);
    campuri.Add(GetIDLocatie(locatie));
    campuri.Add(DataText(FMasterTbl->Fields(8)));
    // the term and the delegate share one field
    campuri.Add(termen + "." + GetDelegat(FMasterTbl->Fields(17)->AsLargeInt()));
    campuri.Add(GetDenumireLocatie(locatie));
    // This repeats the field before it: NumeSediu and GetDenumireLocatie both read NAGENDA.OBS.
    campuri.Add(sediu.NumeSediu);
    campuri.Add(sediu.Strada);
    campuri.Add(sediu.Localitate);
    campuri.Add(sediu.CodPostal);
    campuri.Add(sediu.Judet);
    campuri.Add(FMasterTbl->Fields(13)->AsString());
    String r;
    // Fields are told apart by position, so an empty value still gets its comma: a missing street
    // leaves ",," and the locality does not move up.
    for (int i = 0; i < campuri.Count(); ++i)
        r += (i ? "," : "") + campuri[i];
    FDoc->Add(r);
}

void TExportDoc::WriteItems()
{
    // The site comes from the order's master row, so it is looked up once and repeated on each
    // item.
    const int64_t locatie = FMasterTbl->Fields(20)->AsLargeInt();
    const String denLocatie = GetDenumireLocatie(locatie), idLocatie = GetIDLocatie(locatie);
    int pozitie = 0;
    for (FDocTbl->First(); !FDocTbl->Eof(); FDocTbl->Next())
    {
        // FloatToStr uses the local decimal separator, and a comma would split the quantity into
        // two fields: "2,5" must be written as "2.5".
        const String cant = StringReplace(FloatToStr(FDocTbl->Fields(6)->AsFloat()), ",", ".", {rfReplaceAll});
        // The position is counted here from 1 in reading order, not taken from a column.
        FDoc->Add("ITEM," + IntToStr(++pozitie) + "," + FDocTbl->Fields(103)->AsString() + "," + cant + "," +
                  FDocTbl->Fields(65)->AsString() + "," + DataText(FDocTbl->Fields(11)) + "," + denLocatie + "," +
                  idLocatie);
    }
}

void TExportDoc::DoExportComandaClientiCSV()
{
    // Emptying the list lets the same object export again without repeating the earlier text.
    FDoc->Clear();
    WriteHeader();
    WriteItems();
    // The file is named after the order number, the same master column as the third header field:
    // order 125 goes to 125.txt.
    const String fisier = IncludeTrailingPathDelimiter(FDirExport) + FMasterTbl->Fields(6)->AsString() + ".txt";
    FDoc->SaveToFile(fisier, TEncoding::ANSI());
}

// ---- supplier invoice, electronic ----

int32_t NPartFindKey(const String &PartS, int32_t IdCautareParteneri)
{
    // Kinds 1 and 2 search the partner table itself. Any other value, 0 included, searches the
    // separate table of fiscal codes.
    if (IdCautareParteneri == 1 || IdCautareParteneri == 2)
        return PrimulCod("NPART", "CODPART", IdCautareParteneri == 1 ? "CODEXTERN" : "CODINTERN", PartS);
    return PrimulCod("NPARTCODFISC", "CODPART", "CODFISCAL", PartS);
}

int32_t NartObjFindKey(const String &ArtS, int32_t IdCautareArticole)
{
    // Unlike partners, articles have one table for the three kinds; only the compared column
    // changes, with the name as the fallback.
    const String camp = IdCautareArticole == 1 ? "CODEXTERN" : IdCautareArticole == 2 ? "CODINTERN" : "DENUMIRE";
    return PrimulCod("NARTOBJ", "CODOBIECT", camp, ArtS);
}

namespace
{
// The text of the named child element; empty when there is none.
String TextCopil(const platform::XmlNode &Parinte, const String &Nume)
{
    if (Parinte.IsNull())
        return String();
    const platform::XmlNode n = Parinte.FindChild(Nume, true);
    return n.IsNull() ? String() : n.Text();
}

platform::XmlNode Copil(const platform::XmlNode &Parinte, const String &Nume)
{
    // A null parent gives a null child, so nested calls need no test in between: a missing outer
    // element ends as an empty text.
    return Parinte.IsNull() ? platform::XmlNode() : Parinte.FindChild(Nume, true);
}

// Year, month and day between hyphens; anything else, or a day that does not exist, is no date.
TDateTime ConvertData(const String &s)
{
    // "2024-03-05" gives a date. "2024-02-30" has three parts but fails the encoding and gives 0,
    // as does a part that is not a number, since it is read as 0. LoadData treats 0 as no date.
    const QStringList parti = platform::SplitString(s, "-");
    if (parti.size() != 3)
        return 0;
    TDateTime d = 0;
    return TryEncodeDate(StrToIntDef(parti[0], 0), StrToIntDef(parti[1], 0), StrToIntDef(parti[2], 0), d) ? d
                                                                                                       : TDateTime(0);
}

String CuSeparatorZecimal(const String &s)
{
    // StrToFloat expects the local separator: with a decimal comma "12.50" becomes "12,50". Every
    // full stop is replaced, so the input must have no thousands groups.
    return StringReplace(s, ".", String(FormatSettings().DecimalSeparator), {rfReplaceAll});
}
} // namespace

TImportInvoiceVararoz::TImportInvoiceVararoz(const String &FileName) : FFileName(FileName)
{
    // The kinds of key are read once here and decide how LoadData and GetItems search.
    IDArticole = ConstInt("ImpDateCheieArt");
    IDParteneri = ConstInt("ImpDateCheiePart");
}

TImportInvoiceVararoz::~TImportInvoiceVararoz() = default;

bool TImportInvoiceVararoz::LoadData()
{
    if (!FileExists(FFileName))
    {
        Eroare("``Nu pot deschide fisierul selectat");
        return false;
    }
    XmlDoc.LoadFromFile(FFileName);
    const platform::XmlNode root = XmlDoc.DocumentElement();
    NrDoc = TextCopil(root, "eb:InvoiceNumber");
    DataDoc = ConvertData(TextCopil(root, "eb:InvoiceDate"));
    // An invoice without a readable date skips the month check and is still imported, with DataDoc
    // at 0.
    if (double(DataDoc) != 0)
    {
        int an = 0, luna = 0, zi = 0;
        DecodeDate(DataDoc, an, luna, zi);
        // Year times 12 plus month puts months on one scale: December 2023 is 24288 and January
        // 2024 is 24289. The day plays no part, so a later day within the working month passes.
        if (an * 12 + luna > fg_AnLuna_Lucru(Qlv32_MainSQLConnection).Cod())
        {
            Eroare("``Data documentului importat nu poate fi mai mare decat luna de lucru  ");
            return false;
        }
    }
    // A missing eb:Biller and an empty identification number both end here as an empty text and
    // get the same message.
    CFFurnizor = TextCopil(Copil(root, "eb:Biller"), "eb:VATIdentificationNumber");
    if (CFFurnizor.isEmpty())
    {
        Eroare("``ID furnizor neprecizat ");
        return false;
    }
    // The text is compared exactly as it stands in the invoice, in the column chosen by
    // IDParteneri. The articles are read only after this succeeds.
    CodPart = NPartFindKey(CFFurnizor, IDParteneri);
    if (CodPart == 0)
    {
        Eroare("ID furnizor negasit in baza de date " + CFFurnizor);
        return false;
    }
    return GetItems(root);
}

bool TImportInvoiceVararoz::GetItems(const platform::XmlNode &Root)
{
    const platform::XmlNode lista = Copil(Copil(Root, "eb:Details"), "eb:ItemList");
    // An invoice without an item list counts as read, so true can come with ListArticole empty.
    if (lista.IsNull())
        return true;
    for (const platform::XmlNode &item : lista.Children())
    {
        // The children also include text between the elements, such as line breaks, which must not
        // be taken for invoice lines.
        if (item.NodeKind() != platform::XmlNode::Kind::Element)
            continue;
        const String pret = CuSeparatorZecimal(TextCopil(item, "eb:UnitPrice"));
        // The node is kept, not just its text, because the unit of measure sits in an attribute of
        // the same element.
        const platform::XmlNode cantitate = Copil(item, "eb:Quantity");
        const String cant = CuSeparatorZecimal(cantitate.IsNull() ? String() : cantitate.Text());
        String um;
        if (!cantitate.IsNull())
        {
            const std::vector<platform::XmlNode> atribute = cantitate.Attributes();
            // The first attribute is taken as the unit whatever its name; without attributes the
            // unit stays empty.
            if (!atribute.empty())
                um = atribute.front().Value();
        }
        const String cheie = TextCopil(item, "eb:InvoiceRecipientsArticleNumber");
        const String pozitie = TextCopil(item, "eb:PositionNumber");
        if (cheie.isEmpty())
        {
            Eroare("ID articole neprecizat la pozitia " + pozitie);
            return false;
        }
        // A failure ends the import, but lines resolved earlier stay in ListArticole. Use the list
        // only when LoadData returned true.
        const int32_t cod = NartObjFindKey(cheie, IDArticole);
        if (cod == 0)
        {
            Eroare("ID articol negasit in baza de date " + cheie);
            return false;
        }
        // The line joins the list only after both numbers are converted, so the list never holds a
        // half-filled entry.
        auto a = std::make_unique<TEdiArtInfo>();
        a->CodObiect = cod;
        a->Pret = StrToFloat(pret);
        a->Cant = StrToFloat(cant);
        a->DenUM = um;
        ListArticole.push_back(std::move(a));
    }
    return true;
}

// ---- supplier order, XML ----

TExportCmdFurnVararoz::TExportCmdFurnVararoz(TDataSet *Comanda, TDataSet *Comanda1, const String &FileName)
    : FFileName(FileName), FComanda(Comanda), FComanda1(Comanda1), FExport(std::make_unique<TStringList>())
{
    // The extension row is read once, for the order current at construction. Comanda should stand
    // on the same row when DoExport runs, or the two sources describe different orders.
    if (ExistaTabela("COMANDF"))
    {
        FComandF = std::make_unique<TQlvDBSQLTable>(nullptr);
        FComandF->SetConnection(Qlv32_MainSQLConnection);
        FComandF->SetSQLText("SELECT * FROM <OWNER>.COMANDF WHERE CODCOMANDA = :c");
        FComandF->ParamByName("c").SetAsLargeInt(FComanda->Fields(0)->AsLargeInt());
        FComandF->Open();
    }
}

// The destructor stands here because the header only declares TQlvDBSQLTable, and unique_ptr needs
// the full type to delete it.
TExportCmdFurnVararoz::~TExportCmdFurnVararoz() = default;

String TExportCmdFurnVararoz::ExtensieText(const String &Camp)
{
    // A missing table, row or column gives an empty text, so the element is written empty rather
    // than left out.
    if (!FComandF || FComandF->IsEmpty())
        return String();
    const TField *f = FComandF->FindField(Camp);
    return f ? f->AsString() : String();
}

String TExportCmdFurnVararoz::GetLieferAdresse()
{
    if (!FComandF || FComandF->IsEmpty() || !FComandF->FindField("CODAGENDA"))
        return String();
    return GetDenumire(FComandF->FindField("CODAGENDA")->AsLargeInt(), "CODAGENDA", "IDSEDIU", "NAGENDA");
}

String TExportCmdFurnVararoz::GetBestNR() { return ExtensieText("COMANDACLIENT"); }

// Writes the row on which FComanda1 stands; DoExport moves the cursor and supplies the position.
void TExportCmdFurnVararoz::ScrieLinie(int Pozitie)
{
    const String nrDoc = FComanda->Fields(6)->AsString();
    FExport->Add("<ITEM>");
    FExport->Add(Element("INP07_Bestellnummer", nrDoc));
    FExport->Add(Element("INP08_Positionsnummer", IntToStr(Pozitie)));
    FExport->Add(Element("INP09_Artikel-Nr", FComanda1->Fields(103)->AsString()));
    FExport->Add(Element("INP10_Bestell-Menge", FormatFloat("0.00", FComanda1->Fields(6)->AsFloat())));
    // The unit goes out as its external code. The space is part of the written value, so an empty
    // code still gives one space.
    FExport->Add(Element("INP11_Mengeneinheit",
                         GetDenumire(FComanda1->Fields(4)->AsLargeInt(), "CODUM1", "CODEXTERN", "NUM1") + " "));
    FExport->Add(Element("INP04_Wunschdatum", PrelData(FComanda1->Fields(11))));
    FExport->Add("</ITEM>");
}

void TExportCmdFurnVararoz::DoExport()
{
    FExport->Clear();
    // Looked up once because two header elements use it.
    const String adresa = GetLieferAdresse();
    FExport->Add("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    FExport->Add("<ORDER>");
    FExport->Add("<HEADER DOC_TYPE=\"ZEXP\">");
    // The header writes the number with a trailing space, while ScrieLinie writes the same number
    // without one.
    FExport->Add(Element("INK07_Bestellnummer", FComanda->Fields(6)->AsString() + " "));
    FExport->Add(Element("IN01_Debitor", "062917"));
    FExport->Add(Element("IN02_Lieferant", "9001880000006"));
    FExport->Add(Element("IN03_Lieferadresse", adresa));
    // Drops the first character and keeps up to 15 after it: "A123456" gives "123456".
    FExport->Add(Element("IN03_LieferGLN", Copy(adresa, 2, 15)));
    FExport->Add(Element("IN05_Bestelldatum", PrelData(FComanda->Fields(8))));
    FExport->Add(Element("INK10_End-Kde-BestNr", GetBestNR()));
    FExport->Add("</HEADER>");
    int pozitie = 0;
    for (FComanda1->First(); !FComanda1->Eof(); FComanda1->Next())
        ScrieLinie(++pozitie);
    FExport->Add("</ORDER>");
    // The encoding must agree with the declaration on the first line, and without a byte order
    // mark the file begins with that declaration.
    FExport->SaveToFile(FFileName, TEncoding::UTF8NoBOM());
}
