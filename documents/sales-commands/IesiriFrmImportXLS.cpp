// The sales window's spreadsheet imports: a consumption note's lines (article identifier and quantity) and a
// cash-register summary's lines (with price, discount, VAT, remark and cost centre) from the first sheet of a
// workbook, in the column layout of ImportXLS.ini; rows whose article is unknown are warned at once and listed.
#include "documents/outputs/IesiriFrm.h"

#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/XlsToCds.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <functional>
#include <memory>

using iesirifrm::Intreg;
using iesirifrm::Nr;

namespace
{
// Field writes need a dataset in edit or insert state, so this precedes each group of them. It can
// be repeated at no cost: a line still being appended keeps its insert state, and a browsed record
// is opened for editing.
void EditXls(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// A cell's number with "." as the program's decimal separator; Implicit when it gives none.
double NumarCelula(const String &Text, double Implicit)
{
    // With "," as the system separator "12.5" becomes "12,5" and parses as 12.5. An empty or
    // non-numeric cell fails the parse and yields Implicit, which lets a caller tell a missing
    // value from a real 0.
    const String s = StringReplace(Trim(Text), ".", String(FormatSettings().DecimalSeparator), {rfReplaceAll});
    double v = 0;
    return TryStrToFloat(s, v) ? v : Implicit;
}

// The layout of a section of ImportXLS.ini; -1 for a column not given.
struct TAsezare
{
    String IdentifName;
    // The same defaults are repeated in CitesteAsezare's ReadInteger calls, so change both
    // together. Only Obs and CentruCost start as -1; the other columns always have a position.
    int Identif = 1, Cant = 2, Start = 1, Pu = 3, ValDisc = 4, ValTva = 5, ProcTva = 6, Obs = -1, CentruCost = -1;
};

TAsezare CitesteAsezare(const String &Sectiune, bool Monetar)
{
    TAsezare a;
    std::unique_ptr<TIniFile> ini(CreateIni("ImportXLS"));
    a.IdentifName = ini->ReadString(Sectiune, "IDENTIF_NAME", String());
    a.Identif = ini->ReadInteger(Sectiune, "IDENTIF_COL", 1);
    a.Cant = ini->ReadInteger(Sectiune, "CANT_COL", 2);
    // The price, discount, VAT, remark and cost-centre columns are read for the cash-register
    // summary alone. For a consumption note they keep the struct's defaults, which its callback
    // does not use.
    if (Monetar)
    {
        a.Pu = ini->ReadInteger(Sectiune, "PU_COL", 3);
        a.ValDisc = ini->ReadInteger(Sectiune, "VALDISC_COL", 4);
        a.ValTva = ini->ReadInteger(Sectiune, "VALTVA_COL", 5);
        a.ProcTva = ini->ReadInteger(Sectiune, "PROCTVA_COL", 6);
        a.Obs = ini->ReadInteger(Sectiune, "OBSERVATII_COL", -1);
        a.CentruCost = ini->ReadInteger(Sectiune, "CENTRUCOST_COL", -1);
    }
    a.Start = ini->ReadInteger(Sectiune, "LINIE_START", 1);
    // A name given in the section wins; the program constant decides only when it is missing or
    // empty. There 2 selects the internal code, 3 the name, and any other value the external code.
    if (a.IdentifName.isEmpty())
    {
        const int64_t cheie = TFrmIesiri::Constanta("BCSArtKey");
        a.IdentifName = cheie == 2 ? "CodIntern" : cheie == 3 ? "Denumire" : "CodExtern";
    }
    return a;
}

// Column n of the layout is field n + 1 of the converted sheet (after RowIndex); empty when there is none.
String Celula(TDataSet *t, int Col)
{
    // Column 1 reads Fields(2), so it needs at least three fields. A column of -1, or one beyond
    // the sheet's width, reads as empty text instead of failing.
    if (Col < 0 || Col + 1 >= t->FieldCount())
        return String();
    return t->Fields(Col + 1)->AsString();
}

// The shared run of both imports: layout read, file chosen, sheet converted, rows identified one by one; Linie
// gets every identified row; the unidentified ones are listed at the end.
void RuleazaImport(const String &Sectiune, const String &ConstDosar, bool Monetar,
                   const std::function<void(TDataSet *Foaie, const TAsezare &A, int64_t CodObiect,
                                            const String &Identificator)> &Linie)
{
    auto lista = std::make_unique<TStringList>();
    const TAsezare a = CitesteAsezare(Sectiune, Monetar);
    // The variable carries the starting folder into the dialog and then names the file that is
    // converted. Cancelling returns before the list guard below exists, so nothing is shown.
    String fisier = IncludeTrailingPathDelimiter(TFrmIesiri::ConstantaText(ConstDosar));
    if (!Open_FileName("Fisiere excel|*.xls;*.xlsx", fisier))
        return;
    TXLS_TO_CDS conv;
    // Shows the unidentified rows from its destructor, so the list appears on whichever path
    // leaves the function after this point. It only borrows the list: lista is declared earlier
    // and therefore outlives it. An empty list opens no window.
    struct TLista
    {
        TStringList *L;
        ~TLista()
        {
            if (L->Count() == 0)
                return;
            auto f = std::make_unique<TEartNeidentif>(Application);
            f->SetCaption("Coduri de articole neidentificate");
            for (int i = 0; i < L->Count(); ++i)
                f->Memo1->Lines()->Add(L->Strings(i));
            f->ShowModal();
        }
    } final{lista.get()};
    if (!conv.Convert(fisier))
    {
        MultiLangMsgDlg("Nu pot citi fisierul selectat", "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // GetNArt
    TQlvDBSQLTable art(nullptr);
    art.SetConnection(Qlv32_MainSQLConnection);
    // IDENTIF_NAME must name one of these selected columns, because the Locate below searches this
    // result. The inner join leaves out objects that have no article row.
    art.SetSQLText("SELECT O.CODOBIECT, O.DENUMIRE, O.CODEXTERN, O.CODINTERN FROM <OWNER>.NARTOBJ O "
                   "JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL");
    art.Open();
    TDataSet *t = conv.Table();
    // Rows before the start row, such as headings, are skipped by positioning on its RowIndex.
    // When the sheet has no such row the import ends without adding lines.
    if (!t->Locate("RowIndex", Variant(a.Start)))
        return;
    // The callback receives the sheet standing on the current row and must leave it there, since
    // this loop alone advances it.
    for (; !t->Eof(); t->Next())
    {
        const String id = Copy(Celula(t, a.Identif), 1, 250);
        // The first row with an empty identifier ends the import, so rows below a gap are not
        // read.
        if (id.isEmpty())
            break;
        // An unknown article costs only its own row: it is warned about, kept for the final list,
        // and the loop goes on.
        if (!art.Locate(a.IdentifName, Variant(id)))
        {
            const String text = Format("Identificatorul %s : %s nu se regaseste in baza de date !", {a.IdentifName, id});
            lista->Add(text);
            MultiLangMsgDlg(text, "Atentie!", mtWarning, taCenter, {mbOK}, mbOK, 0);
            continue;
        }
        const int64_t cod = art.FieldByName("CODOBIECT")->AsLargeInt();
        if (cod > 0)
            Linie(t, a, cod, id);
    }
}

// A column of the object's month row; the article's own when the month row does not carry it.
String CampObiectLuna(TDataSet *Luna, const char *Camp)
{
    // The month row is asked first. The fallback moves the article cache to the month row's
    // CodArticol, so callers should not count on that cache keeping its position. Empty text comes
    // back when neither has the field.
    if (Luna->FindField(Camp))
        return Luna->FieldByName(Camp)->AsString();
    TKConst *k = KConst;
    if (k && k->SetRecordNart(Intreg(Luna, "CodArticol")) && k->GetNArt()->FindField(Camp))
        return k->GetNArt()->FieldByName(Camp)->AsString();
    return String();
}

// What the consumption and the cash-register summary lines take alike from the article's caches: its name,
// month data and unit relation; false when the object is not cached (the line keeps code and quantity only).
bool CompleteazaDinCache(TDataSet *l, int64_t CodObiect, const std::function<void(TDataSet *Luna)> &InLuna)
{
    // Every later use of KConst in this function and in InLuna relies on this check.
    TKConst *k = KConst;
    if (!k || !k->SetRecordNartObj(CodObiect))
        return false;
    TDataSet *obj = k->GetNArtObj();
    EditXls(l);
    l->Fields(fIESIRI1_Denobiect)->SetAsString(iesirifrm::Text(obj, "Denumire"));
    l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    if (k->SetInfoObiectLuna(CodObiect))
    {
        TDataSet *luna = k->GetNArtObjLuna();
        EditXls(l);
        // Only the exact text "0" gives "="; any other value, including empty text from a missing
        // field, gives "S".
        l->Fields(fIESIRI1_Tiplinie)->SetAsString(CampObiectLuna(luna, "TipArticol") != "0" ? "S" : "=");
        iesirifrm::ScrieNr(l, "Rotunjire", Nr(luna, "RotValuta"));
        l->Fields(fIESIRI1_Proctva)->SetAsFloat(Nr(luna, "Procent"));
        l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(Intreg(luna, "UmSec"));
        l->Fields(fIESIRI1_Denum)->SetAsString(iesirifrm::Text(luna, "Den_UM1"));
        l->Fields(fIESIRI1_Codtva)->SetAsLargeInt(Intreg(luna, "CodTVA"));
        l->Fields(fIESIRI1_Proctva)->SetAsFloat(Nr(luna, "Procent"));
        // Runs after the month's own values are written, so what the callback sets, such as the
        // VAT rate, replaces them. An empty function is skipped.
        if (InLuna)
            InLuna(luna);
    }
    // The article is positioned again here because CampObiectLuna moves it only when the month row
    // lacks a field.
    if (k->SetRecordNart(Intreg(obj, "CodArticol")))
    {
        TDataSet *a = k->GetNArt();
        EditXls(l);
        const int rel = int(Intreg(a, "RelatieUM1"));
        l->Fields(fIESIRI1_Relatieum1)->SetAsInteger(rel);
        if (rel > 0)
        {
            l->Fields(fIESIRI1_D1)->SetAsFloat(Nr(a, "D1"));
            l->Fields(fIESIRI1_D2)->SetAsFloat(Nr(a, "D2"));
            l->Fields(fIESIRI1_D3)->SetAsFloat(Nr(a, "D3"));
            l->Fields(fIESIRI1_Um1)->SetAsLargeInt(Intreg(a, "UM1"));
            iesirifrm::ScrieNr(l, "UM2", Nr(a, "UM2"));
            // The conversion reads its units, factors and quantity back from the line, so UmSec,
            // UM1, D1 to D3 and Cant must be written before it.
            l->Fields(fIESIRI1_Cantum1)
                ->SetAsFloat(GetSpecificCantUM1(
                    l->Fields(fIESIRI1_Umsec)->AsLargeInt(), l->Fields(fIESIRI1_Um1)->AsLargeInt(), false, true, rel,
                    l->Fields(fIESIRI1_D1)->AsFloat(), l->Fields(fIESIRI1_D2)->AsFloat(),
                    l->Fields(fIESIRI1_D3)->AsFloat(), l->Fields(fIESIRI1_Cant)->AsFloat(),
                    Nr(a, "ParitateD1") * Nr(a, "ParitateD2") * Nr(a, "ParitateD3")));
        }
    }
    // True means the object was found; the month or article part may still have been left
    // unfilled.
    return true;
}

// Starts a new line and leaves it in insert state, so the cache and price steps can go on filling
// the same record.
void LinieImportata(TDataSet *l, int64_t CodObiect, double Cant)
{
    l->Append();
    l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(CodObiect);
    l->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
}
} // namespace

void TFrmIesiri::ImportXLS1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    ImportConsumXLS();
}

void TFrmIesiri::ImportMonetarXLSMenuItemClick(TObject *Sender)
{
    UltimaComanda(Sender);
    ImportMonetarXLS();
}

void TFrmIesiri::ImportConsumXLS()
{
    RuleazaImport("BONCONSUM", "DirImportBonCons", false,
                  [this](TDataSet *t, const TAsezare &a, int64_t Cod, const String &Id)
                  {
                      TRecImportBC b;
                      b.Identificator = Id;
                      b.CodObiect = Cod;
                      // An unreadable quantity becomes 0 and the line is still added.
                      b.Cant = NumarCelula(Celula(t, a.Cant), 0);
                      RezolvaImport(b);
                  });
}

void TFrmIesiri::RezolvaImport(const TRecImportBC &Buf)
{
    TDataSet *l = Modul()->Iesiri1;
    LinieImportata(l, Buf.CodObiect, Buf.Cant);
    CompleteazaDinCache(l, Buf.CodObiect, {});
}

void TFrmIesiri::ImportMonetarXLS()
{
    // each cost-centre symbol is looked up once an import
    std::map<String, int64_t> centre;
    auto codCentru = [&centre](const String &Simbol) -> int64_t
    {
        if (Simbol.isEmpty())
            return 0;
        auto it = centre.find(Simbol);
        if (it != centre.end())
            return it->second;
        // The result is stored even when it is 0, so a symbol without a code is not queried again
        // on later rows.
        const int64_t cod = GetCod(Simbol, "CODCENTRU", "SIMBOL", "CENTRECOST");
        centre[Simbol] = cod;
        return cod;
    };
    RuleazaImport("MONETAR", "DirImpMonetar", true,
                  [&](TDataSet *t, const TAsezare &a, int64_t Cod, const String &Id)
                  {
                      TRecImportMONETAR b;
                      b.Identificator = Id;
                      b.CodObiect = Cod;
                      b.Cant = NumarCelula(Celula(t, a.Cant), 0);
                      b.Pret = NumarCelula(Celula(t, a.Pu), 0);
                      b.Discount = NumarCelula(Celula(t, a.ValDisc), 0);
                      // For both VAT cells -1 means not given, while 0 is a real value: a 0 in the
                      // sheet is written to the line, whereas a blank leaves the amount alone and
                      // takes the rate from the month data.
                      b.ValTVA = NumarCelula(Celula(t, a.ValTva), -1);
                      b.ProcTva = NumarCelula(Celula(t, a.ProcTva), -1);
                      if (a.Obs != -1)
                          b.Observatii = Celula(t, a.Obs);
                      if (a.CentruCost != -1)
                      {
                          b.SimbCentrCost = Celula(t, a.CentruCost);
                          b.CodCentruCost = codCentru(b.SimbCentrCost);
                      }
                      RezolvaImportMonetar(b);
                  });
}

void TFrmIesiri::RezolvaImportMonetar(const TRecImportMONETAR &Buf)
{
    TIesiriDB *m = Modul();
    TDataSet *l = m->Iesiri1, *h = m->IesTable;
    LinieImportata(l, Buf.CodObiect, Buf.Cant);
    // The callback runs inside this call, so capturing the line and Buf by reference holds, and
    // KConst has already been checked there.
    const bool gasit = CompleteazaDinCache(
        l, Buf.CodObiect,
        [&](TDataSet *Luna)
        {
            if (CampObiectLuna(Luna, "TipArticol") != "0")
            {
                const int64_t cont = StrToInt64Def(CampObiectLuna(Luna, "ContServiciu"), 0);
                l->Fields(fIESIRI1_Contserviciu)->SetAsLargeInt(cont);
                l->Fields(fIESIRI1_Simbolcontserv)->SetAsString(KConst->SimbolCont(cont));
            }
            // The sheet's rate takes precedence over the month's; the header's discount VAT below
            // is computed from the rate left on the line.
            l->Fields(fIESIRI1_Proctva)->SetAsFloat(Buf.ProcTva != -1 ? Buf.ProcTva : Nr(Luna, "Procent"));
        });
    // An uncached object keeps just its code and quantity, and its discount does not enter the
    // header totals.
    if (!gasit)
        return;
    EditXls(l);
    l->Fields(fIESIRI1_Pu)->SetAsFloat(Buf.Pret);
    EditXls(l);
    l->Fields(fIESIRI1_Valdiscpret)->SetAsFloat(Buf.Discount);
    if (Buf.ValTVA != -1)
    {
        EditXls(l);
        l->Fields(fIESIRI1_Tva)->SetAsFloat(Buf.ValTVA);
    }
    // decimal additions to the header's totals: the discount and the VAT it holds at the line's rate
    const double proc = l->Fields(fIESIRI1_Proctva)->AsFloat();
    EditXls(h);
    TField *vd = h->FieldByName("ValDiscount"), *td = h->FieldByName("TVADiscount");
    vd->SetAsCurrency(vd->AsCurrency() + Currency(Buf.Discount));
    // The discount includes VAT, so its VAT part is extracted: 121 at 21% gives 121 / 1.21 = 100,
    // of which 21% is 21. ValDiscount thus grows by 121 and TVADiscount by 21. At rate 0 the VAT
    // part is 0.
    td->SetAsCurrency(td->AsCurrency() + Currency(Buf.Discount / (1 + proc / 100) * proc / 100));
    EditXls(l);
    if (!Buf.Observatii.isEmpty())
        l->Fields(fIESIRI1_Obs)->SetAsString(Buf.Observatii);
    // Code 0 stands for no cost centre, whether the column is absent, the cell is empty or the
    // lookup gave 0; the field is then left as it was.
    if (Buf.CodCentruCost != 0)
        l->Fields(fIESIRI1_Codcentru)->SetAsLargeInt(Buf.CodCentruCost);
}
