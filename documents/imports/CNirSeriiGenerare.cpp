// Serial texts of the serial window without typing: mask composition, EAN codes, increments, per-package split.
#include "documents/imports/CNirSerii.h"
#include "documents/imports/CNirSeriiUtil.h"

#include "documents/stockpicking/Clepsidra.h"
#include "nomenclatures/BarCodeManager.h"
#include "nomenclatures/MascaSerie.h"
#include "sales/orders/NComandDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

using namespace nirserii;

namespace
{
// First Len characters, then Ch in front up to Len.
String TaieSiUmple(const String &S, int Len, QChar Ch)
{
    // With Len 3 and fill 0, "7" becomes "007" and "ABCDE" becomes "ABC".
    String r = Copy(S, 1, Len);
    while (Length(r) < Len)
        r = String(Ch) + r;
    return r;
}
// Decimal digits, Ch in front up to Len, never cut.
String CaNumar(int64_t N, int Len, QChar Ch)
{
    // Len is only a minimum width: 7 with Len 3 gives "007", but 12345 stays "12345", so no digit
    // of a counter is lost and the serial grows instead.
    String r = IntToStr(N);
    while (Length(r) < Len)
        r = String(Ch) + r;
    return r;
}
// A consumed material's serial shortened by the element's option: "(N" the last Len characters; "N)n" n
// dropped from the end first; a position n: Len characters from there.
String ShortSer(const String &Serie, const String &Optiune, int Len)
{
    auto ultimele = [](const String &s, int n) { return n >= Length(s) ? s : RightStr(s, n); };
    if (Optiune == "(N")
        return ultimele(Serie, Len);
    if (LeftStr(Optiune, 2) == "N)")
    {
        // For "N)2" and Len 3, "ABCDEFG" first loses its last two characters and then gives "CDE".
        // A count that is not a positive number drops nothing, so the last Len characters are
        // taken.
        int n = 0;
        String s = Serie;
        if (TryStrToInt(Copy(Optiune, 3), n) && n > 0)
            s = Copy(s, 1, std::max(0, Length(s) - n));
        return ultimele(s, Len);
    }
    // The position counts from 1: option "3" with Len 4 turns "ABCDEFG" into "CDEF". An option
    // that is no number leaves the serial whole, and the caller then cuts it to length.
    int p = 0;
    if (!TryStrToInt(Optiune, p))
        return Serie;
    return Copy(Serie, p, Len);
}
// One parser form, created on first use and owned by Application, serves every composition. It
// keeps the mask of the previous call, so a caller sets Tip and Masca and runs FillDS before
// reading its rows.
TFrmMascaSerie &Parser()
{
    if (!FrmMascaSerie)
        FrmMascaSerie = new TFrmMascaSerie(Application);
    return *FrmMascaSerie;
}
} // namespace

// Builds the text for the current line of NirSer by joining the mask's elements from left to
// right. It writes nothing to that line, but it may move the cursors of the three datasets passed
// in. An element that cannot be resolved mostly stays in the text under its own code.
String TENirSerii::CompuneSerie(TDataSet *aIntrLink, TDataSet *aNIR, TDataSet *aNIRStoc, int TipMasca,
                                const String &Masca)
{
    const int64_t stoc = Cod(NirSer(), "CodNirStoc");
    // The stock line, and then its receipt, are brought in step with the serial line first,
    // because the date, the order link and the object below are read from their current rows.
    if (aNIRStoc && !aNIRStoc->IsEmpty() && Cod(aNIRStoc, "CodNirStoc") != stoc)
        aNIRStoc->Locate("CodNirStoc", Variant(stoc));
    if (aNIR && aNIRStoc && Camp(aNIRStoc, "CodNir") && Cod(aNIR, "CodNir") != Cod(aNIRStoc, "CodNir"))
        aNIR->Locate("CodNir", Variant(Cod(aNIRStoc, "CodNir")));
    // The date of the stock line information is only a fallback; a filled DataNir on the receipt
    // replaces it.
    TDateTime data = InfoNirStoc() ? InfoNirStoc()->DataNIR : TDateTime();
    if (TField *d = Camp(aNIR, "DataNir"); d && !d->IsNull())
        data = d->AsDateTime();
    int an = 0, luna = 0, zi = 0;
    DecodeDate(data, an, luna, zi);
    // Day of the year counted from 1: 1 February gives 31 + 1 = 32. The conversion to int drops
    // the time of day.
    const int ziAn = int(double(data) - double(EncodeDate(an, 1, 1))) + 1;

    String gest, formatie, schimb, lot, cmdInt, nrCmdInt;
    int64_t comanda = 0;
    // Without a matching link row comanda stays 0 and the texts stay empty, so G and F yield fill
    // characters only and SER leaves its own code.
    if (aIntrLink && aNIRStoc && aIntrLink->Active() &&
        aIntrLink->Locate("CodIntr1", Variant(Cod(aNIRStoc, "CodIntr1"))))
    {
        comanda = Cod(aIntrLink, "CodComanda1");
        GetRivuVidLot(Cod(aIntrLink, "CodLinieComanda"), gest, formatie, schimb, lot, cmdInt, nrCmdInt);
    }
    const int64_t obiect = aNIRStoc && Camp(aNIRStoc, "CodObiect") ? Cod(aNIRStoc, "CodObiect")
                                                                    : (InfoNirStoc() ? InfoNirStoc()->CodObiect : 0);

    TFrmMascaSerie &m = Parser();
    m.Tip = TipMasca;
    m.Masca = Masca;
    m.FillDS();
    TMemTable *el = m.GetDS();
    String r;
    for (el->First(); !el->Eof(); el->Next())
    {
        const String e = el->FieldByName("Element")->AsString();
        const int len = el->FieldByName("Lungime")->AsInteger();
        const String f = el->FieldByName("Fill")->AsString();
        const QChar ch = f.isEmpty() ? QChar(u'0') : f[0];
        const String valori = el->FieldByName("Valori")->AsString();
        // Text that is not a number counts as 0, so an empty shift with length 2 and fill 0 gives
        // "00" rather than stopping the composition.
        auto numar = [&](const String &s)
        {
            int64_t n = 0;
            if (!TryStrToInt64(s, n))
                n = 0;
            return CaNumar(n, len, ch);
        };
        if (e == "K")
        {
            if (valori.isEmpty())
            {
                r += e;
                continue;
            }
            TQlvListDlg l(nullptr);
            l.SetCaption(el->FieldByName("DenElement")->AsString());
            l.SetWidth(250);
            // The list must stay unsorted, since the index returned by Execute is used directly in
            // parti.
            l.SetSorted(false);
            String rest = valori;
            std::vector<String> parti;
            for (int p = Pos(",", rest); p > 0; p = Pos(",", rest))
            {
                parti.push_back(Copy(rest, 1, p - 1));
                rest = Copy(rest, p + 1);
            }
            // The loop only takes pieces that end in a comma; this adds the last one, so "A,B,C"
            // gives three choices and "A" gives one.
            parti.push_back(rest);
            for (const String &p : parti)
                l.Add(p, nullptr);
            const int ales = l.Execute(this);
            // A result outside the list, such as a negative one, puts len fill characters in place
            // of the choice, which keeps the width of the serial.
            r += ales >= 0 && ales < int(parti.size()) ? TaieSiUmple(parti[size_t(ales)], len, ch)
                                                       : String(len, ch);
        }
        else if (e == "AE" || e == "AI")
        {
            TKConst *k = NVLKConst(nullptr);
            if (k && k->SetRecordNartObj(obiect))
                r += TaieSiUmple(k->GetNArtObj()->FieldByName(e == "AE" ? "CodExtern" : "CodIntern")->AsString(), len,
                                 ch);
            else
                r += e;
        }
        else if (e == "G")
            r += TaieSiUmple(gest, len, ch);
        else if (e == "F")
            r += TaieSiUmple(formatie, len, ch);
        else if (e == "L")
            r += numar(lot);
        else if (e == "S")
            r += numar(schimb);
        else if (e == "AA")
        {
            // The year loses digits from the left, so 2024 with length 2 gives "24". TaieSiUmple
            // alone would keep the first digits and give "20".
            String a = IntToStr(an);
            while (Length(a) > len)
                a = Copy(a, 2);
            r += TaieSiUmple(a, len, ch);
        }
        else if (e == "LL")
            r += CaNumar(luna, len, ch);
        else if (e == "ZZ")
            r += CaNumar(zi, len, ch);
        else if (e == "ZA")
            r += CaNumar(ziAn, len, ch);
        else if (e == "UM")
        {
            // The divisor of the serial line is cut to a whole number, so 12.5 counts as 12 and
            // 0.5 as 0. A zero abandons the whole composition and returns an empty text, not just
            // this element.
            const int64_t d = int64_t(Numar(NirSer(), "Divizor"));
            if (d == 0)
            {
                MessageBeep(MB_BEEP_DEFAULT);
                return String();
            }
            r += CaNumar(d, len, ch);
        }
        else if (e == "SER")
        {
            if (valori.isEmpty() || comanda == 0)
                r += e;
            else
                r += TaieSiUmple(ShortSer(GetSerieMateriale(comanda), valori, len), len, ch);
        }
        else if (e == "INC")
        {
            // The lookup receives r as built so far, so only the elements placed before INC take
            // part in it; moving INC within a mask changes what is passed.
            LastMascaNextSerie = GetMascaNextSerie(NirSer(), r, len, String(ch));
            r += CaNumar(LastMascaNextSerie, len, ch);
        }
        else if (e == "UNIK")
        {
            // Unlike INC, this counter gets neither the text built so far nor the serial lines,
            // only the width and the fill character.
            LastMascaNextSerie = GetMascaNextSerieUnica(len, String(ch));
            r += CaNumar(LastMascaNextSerie, len, ch);
        }
        else if (e == "P")
            r += valori;
        else if (e == "CMDI")
            r += TaieSiUmple(cmdInt, len, ch);
        else if (e == "NRCMDI")
            r += TaieSiUmple(nrCmdInt, len, ch);
        else
            r += e;
    }
    // The limit cuts from the right, so in a mask that is too long the last elements are lost,
    // even a counter.
    return Copy(r, 1, LungimeMaximaMasca);
}

namespace
{
// The document tables of KStoc's module: stock lines, receipts and, for input documents, the production link.
struct TTabeleDoc
{
    // Stoc and Link are borrowed from the module and must not be freed here; Nir is owned and goes
    // away with the structure.
    TDataSet *Stoc = nullptr, *Link = nullptr;
    std::unique_ptr<TMemTable> Nir;
};
// Finds the tables by component name in the owner of KStoc and leaves null what it does not find,
// which CompuneSerie accepts. Receipts are read through a cloned cursor so that locating one does
// not move the document's own; Stoc and Link are the live tables and do move.
TTabeleDoc TabeleDoc(TDataSet *KStoc, const String &Owner)
{
    TTabeleDoc t;
    TComponent *m = KStoc ? KStoc->Owner() : nullptr;
    if (!m)
        return t;
    t.Stoc = dynamic_cast<TDataSet *>(m->FindComponent("NirStoc"));
    if (auto *nir = dynamic_cast<TDataSet *>(m->FindComponent("NIR")); nir && nir->Active())
    {
        t.Nir = std::make_unique<TMemTable>(nullptr);
        t.Nir->CloneCursor(*nir, true);
    }
    if (Owner == "INTRARIDB")
        t.Link = dynamic_cast<TDataSet *>(m->FindComponent("IntrProdLink"));
    return t;
}
} // namespace

// Composes a serial for each line in NirSer and overwrites the one already there. It does nothing
// unless the document is being edited and KStoc belongs to one of the two modules tested below.
void TENirSerii::SerieTitleButtonClick()
{
    const String owner = KStoc && KStoc->Owner() ? KStoc->Owner()->Name().toUpper() : String();
    if (!DocInEditare() || !KStoc || (owner != "INTRARIDB" && owner != "DVIDB") || !NirSer())
        return;
    // An input document with TipDoc 7 uses mask type 0 and its own default mask; other documents
    // admitted here use type 2 and the MP default.
    const bool productie = owner == "INTRARIDB" && MasterDoc && Numar(MasterDoc, "TipDoc") == 7;
    const int tip = productie ? 0 : 2;
    const String implicita = CurataMasca(ConstText(productie ? "MascaSerieAutomata" : "MascaSerieAutomataMP"));
    // The pending line is posted before the emptiness test, and an empty set is offered the
    // remaining quantity as a line, so that the loop has something to receive a serial.
    Posteaza(NirSer());
    if (NirSer()->IsEmpty())
        TryAppendRest();
    Posteaza(NirSer());
    TTabeleDoc t = TabeleDoc(KStoc, owner);
    for (NirSer()->First(); !NirSer()->Eof(); NirSer()->Next())
    {
        // The object's own mask comes first; the default read above serves only when that one is
        // empty after CurataMasca.
        String masca = CurataMasca(GetMascaByObj(Cod(KStoc, "CodObiect")));
        if (masca.isEmpty())
            masca = implicita;
        const String s = CompuneSerie(t.Link, t.Nir.get(), t.Stoc, tip, masca);
        NirSer()->Edit();
        NirSer()->FieldByName("Serie")->SetAsString(s);
        Posteaza(NirSer());
    }
}

// Runs the composition over all stock lines that carry serials. The record-change handler is
// called by hand after each move, before SerieTitleButtonClick, which works on the window's
// current line, and once more after the return to the first line.
void TENirSerii::LNirStocColumns2TitleButtonClick()
{
    TDataSet *s = NirStoc();
    if (!s)
        return;
    for (s->First(); !s->Eof(); s->Next())
    {
        NewNirStocRecordChanged(s);
        if (Numar(s, "TipSerie") > 0)
            SerieTitleButtonClick();
    }
    s->First();
    NewNirStocRecordChanged(s);
}

namespace
{
// The EAN prefix: false (with the message) when it is not numeric; saved otherwise.
bool PrefixBun(const String &Prefix)
{
    // An empty prefix passes and is saved as well, so clearing the field is remembered too.
    if (!Prefix.isEmpty() && !IsNumeric(Prefix))
    {
        MultiLangMsgDlg("Prefixul introdus trebuie sa fie numeric !", "Atentie !", mtInformation, taCenter, {mbOK},
                        mbOK, 0);
        return false;
    }
    WriteDefaultValue("GENERARE_SERII", "PREFIXCODBARE", Prefix, "Defaults.Ini");
    return true;
}
// Feeds the serials already present to the code manager before any new code is requested. The walk
// leaves Folosite at its end, so callers pass a clone or restore their position afterwards.
std::unique_ptr<TCodeManager> Generator(const String &Prefix, int TipEAN, TDataSet &Folosite)
{
    auto g = std::make_unique<TCodeManager>(0, "Serie", TipEAN == 1 ? bctEAN8 : bctEAN13, nserii,
                                            int16_t(Prefix.isEmpty() ? 1 : 2), Prefix);
    for (Folosite.First(); !Folosite.Eof(); Folosite.Next())
        g->AddFromField(Folosite.FieldByName("Serie")->AsString());
    return g;
}
} // namespace

// Adds lines with EAN serials until CanAppend reports no quantity left. Each pass writes the
// remainders CanAppend returned and posts the line before asking again, so the next answer can
// count it.
void TENirSerii::GenerareEAN()
{
    TClepsidra c;
    const String prefix = Trim(EPrefixCodBare->Text());
    if (!PrefixBun(prefix))
        return;
    // The used serials are walked on a clone, which leaves the current line of NirSer in place;
    // the isMarire case edits exactly that line.
    TMemTable toate(nullptr);
    toate.CloneCursor(*NirSer(), true);
    auto g = Generator(prefix, TipEAN->ItemIndex(), toate);
    const bool marire = InfoNirStoc() && InfoNirStoc()->isMarire;
    const bool lot = InfoNirStoc() && InfoNirStoc()->TipSerie == 2;
    double r = 0, r1 = 0, r2 = 0;
    while (CanAppend(r, r1, r2))
    {
        if (marire)
            NirSer()->Edit();
        else
        {
            NirSer()->Append();
            Scrie(NirSer(), "CodNirStoc", double(InfoNirStoc()->CodNIRStoc), false);
            Scrie(NirSer(), "CodSerie", -1, false);
        }
        NirSer()->FieldByName("Serie")->SetAsString(g->GetNext());
        Scrie(NirSer(), "CantNir", marire ? 0 : r, true);
        if (lot)
            Scrie(NirSer(), "CantUM1", r1, true);
        Scrie(NirSer(), "CantUM2", r2, true);
        Posteaza(NirSer());
        // With isMarire the current line is edited with quantity 0, which uses up nothing, so the
        // loop has to stop after one pass.
        if (marire)
            break;
    }
}

// Choice 0 of RAfectare handles every stock line with serials and ends on the first one; another
// choice handles only the current line.
void TENirSerii::BtnG1Click()
{
    if (NirStoc() && RAfectare->ItemIndex() == 0)
    {
        for (NirStoc()->First(); !NirStoc()->Eof(); NirStoc()->Next())
        {
            NewNirStocRecordChanged(NirStoc());
            if (Numar(NirStoc(), "TipSerie") > 0)
                GenerareEAN();
        }
        NirStoc()->First();
        NewNirStocRecordChanged(NirStoc());
        return;
    }
    GenerareEAN();
}

// Fills the remaining quantity with serials that grow by a fixed increment. All input is checked
// before a line is touched, and stock lines kept per lot are left alone without a message.
void TENirSerii::BtnG2Click()
{
    const String inc = Trim(EIncrement->Text());
    auto eroare = [](const char *m) { MultiLangMsgDlg(m, "Atentie !", mtError, taCenter, {mbOK}, mbOK, 0); };
    if (inc.isEmpty())
        return eroare("Introdu un increment !");
    int64_t i = 0;
    if (!TryStrToInt64(inc, i))
        return eroare("Introdu un increment numeric !");
    const bool primaSerie = RG1->ItemIndex() == 0;
    const String prima = EPrima->Text();
    int64_t n = 0;
    // The parsed value n only proves that the text is numeric; the text itself is passed on, so
    // its leading zeros are still there.
    if (primaSerie && !TryStrToInt64(prima, n))
        return eroare("Pentru a putea incrementa, prima serie din grup trebuie sa fie numerica !");
    if (!InfoNirStoc() || InfoNirStoc()->TipSerie == 2)
        return;
    Posteaza(NirSer());
    bool areLinii = !NirSer()->IsEmpty();
    String s;
    // The run continues from the last existing serial. Without lines it starts from the typed
    // first serial, or from an empty text in root mode.
    if (areLinii)
    {
        NirSer()->Last();
        s = NirSer()->FieldByName("Serie")->AsString();
    }
    else if (primaSerie)
        s = prima;
    double r = 0, r1 = 0, r2 = 0;
    while (CanAppend(r, r1, r2))
    {
        // The next serial is computed before Append, so an exception on overflow leaves no
        // half-filled line open.
        const String urm = UrmatoareaSerie(s, primaSerie, areLinii, prima, i);
        NirSer()->Append();
        Scrie(NirSer(), "CodNirStoc", double(InfoNirStoc()->CodNIRStoc), false);
        Scrie(NirSer(), "CodSerie", -1, false);
        NirSer()->FieldByName("Serie")->SetAsString(urm);
        Scrie(NirSer(), "CantNir", r, false);
        Scrie(NirSer(), "CantUM2", r2, true);
        Posteaza(NirSer());
        // Each new serial is the base of the next, and areLinii becomes true so that the first
        // serial is not treated as the start again.
        s = urm;
        areLinii = true;
    }
}

// Splits the current line of n packages into n lines of one package each: with Bucati 5 the line
// itself becomes the first and four are appended. Serials come from the mask or from the EAN
// generator, depending on ValIniSerieUnica.
void TENirSerii::LNirSerBUCATI_Click()
{
    TDataSet *ns = NirSer();
    if (!ns || ns->IsEmpty())
        return;
    Posteaza(ns);
    TClepsidra c;
    // Both values are taken before the line is edited, because Bucati is overwritten with 1 below.
    // A fraction is dropped, so 2.7 packages count as 2.
    const int64_t n = int64_t(Numar(ns, "Bucati"));
    const double d = Numar(ns, "Divizor");
    if (n <= 0 || d <= 0)
        return;
    const int64_t stoc = Cod(ns, "CodNirStoc");
    if (ConstInt("ValIniSerieUnica") != 0)
    {
        // unique serials from the mask: only for a production input tied to an order line
        const String owner = KStoc && KStoc->Owner() ? KStoc->Owner()->Name().toUpper() : String();
        if (owner != "INTRARIDB" || !MasterDoc || Numar(MasterDoc, "TipDoc") != 7 || !InfoNirStoc())
            return;
        String masca = CurataMasca(GetMascaByObj(InfoNirStoc()->CodObiect));
        if (masca.isEmpty())
            masca = CurataMasca(ConstText("MascaSerieAutomata"));
        TTabeleDoc t = TabeleDoc(KStoc, owner);
        int64_t comanda = 0;
        // The order is reached from the serial's stock line through CodIntr1 to the link row. A
        // break in this chain leaves comanda at 0 and the line is not split.
        if (t.Link && t.Stoc && t.Link->Active() && t.Stoc->Locate("CodNirStoc", Variant(stoc)) &&
            t.Link->Locate("CodIntr1", Variant(Cod(t.Stoc, "CodIntr1"))))
            comanda = Cod(t.Link, "CodComanda1");
        // A mask without UNIK is refused, whatever its letter case, since the new lines would then
        // lack the unique counter that tells them apart.
        if (comanda == 0 || Pos("UNIK", masca.toUpper()) == 0)
            return;
        TDateTime dp;
        const String obs = GetObsMateriale(comanda, dp);
        const bool cuData = ConstInt("DataProd") == 4;
        // Expects the line to be in edit or insert state already. It serves both the original line
        // and the appended ones, so in this branch the original gets a new serial too.
        auto completeaza = [&]
        {
            Scrie(ns, "Bucati", 1, false);
            ns->FieldByName("Obs")->SetAsString(obs);
            ns->FieldByName("Serie")->SetAsString(CompuneSerie(t.Link, t.Nir.get(), t.Stoc, 0, masca));
            if (cuData)
            {
                ns->FieldByName("DataProd")->SetAsDateTime(dp);
                TKConst *k = NVLKConst(nullptr);
                // The order of the tests matters: the object row must be found first, because
                // CodArticol is read from it to find the article. The expiry date is the
                // production date plus ZileValabil days, so 1 March with 30 days gives 31 March.
                if (k && k->SetRecordNartObj(InfoNirStoc()->CodObiect) &&
                    k->SetRecordNart(k->GetNArtObj()->FieldByName("CodArticol")->AsLargeInt()) &&
                    Numar(k->GetNArt(), "AreTG") == 1)
                    ns->FieldByName("TG")->SetAsDateTime(
                        TDateTime(double(dp) + Numar(k->GetNArtObj(), "ZileValabil")));
            }
        };
        ns->Edit();
        completeaza();
        Posteaza(ns);
        for (int64_t j = 1; j < n; ++j)
        {
            // CodNirStoc and Divizor are written before completeaza runs, because CompuneSerie
            // reads both from this new line: the first to find the stock line, the second for the
            // UM element.
            ns->Append();
            Scrie(ns, "CodNirStoc", double(stoc), false);
            Scrie(ns, "Divizor", d, false);
            Scrie(ns, "CodSerie", -1, false);
            completeaza();
            Posteaza(ns);
        }
        return;
    }
    const String prefix = Trim(EPrefixCodBare->Text());
    if (!PrefixBun(prefix))
        return;
    // Generator leaves ns on its last position, so without the bookmark the edit below would
    // change the wrong line.
    const TBookmark linia = ns->GetBookmark();
    auto g = Generator(prefix, TipEAN->ItemIndex(), *ns);
    ns->GotoBookmark(linia);
    // The dates are copied now because Append makes a new, empty line current.
    const Variant tg = ns->FieldByName("TG")->Value(), dp = ns->FieldByName("DataProd")->Value();
    // The original line keeps its serial here and only its package count changes; the generated
    // codes go to the n - 1 new lines.
    ns->Edit();
    Scrie(ns, "Bucati", 1, false);
    Posteaza(ns);
    for (int64_t j = 1; j < n; ++j)
    {
        ns->Append();
        Scrie(ns, "CodNirStoc", double(stoc), false);
        Scrie(ns, "Bucati", 1, false);
        Scrie(ns, "Divizor", d, false);
        Scrie(ns, "CodSerie", -1, false);
        ns->FieldByName("Serie")->SetAsString(g->GetNext());
        ns->FieldByName("TG")->SetValue(tg);
        ns->FieldByName("DataProd")->SetValue(dp);
        Posteaza(ns);
    }
}
