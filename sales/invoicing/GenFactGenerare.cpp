// The batch generator's run: the lines merged and cut into documents by the splitting keys, and each output
// document written into the working tables of the document generator and posted.
#include "sales/invoicing/GenFact.h"

#include "documents/CarneteDoc.h"
#include "documents/generator/DocGenerator.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "production/data/RezComFrm.h"
#include "framework/data/Rotunjiri.h"
#include "nomenclatures/NContDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "documents/linesources/RecalculValDoc.h"
#include "framework/data/QlvDBDataSource.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include <algorithm>
#include <cmath>

namespace
{
// A missing dataset, a missing column and a NULL all come back as 0, so callers cannot tell
// "absent" from a real zero. The sums and the "!= 0" tests below rely on that.
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Same rule as Real: null dataset, absent column or NULL gives 0. The field is read as 64-bit and
// then narrowed to 32 bits, the width of the keys in the working tables.
int32_t Int(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? int32_t(f->AsLargeInt()) : 0;
}

// There is no NULL test here, unlike in the two readers above: a NULL column gives whatever text
// AsString returns for it. An absent column gives an empty string.
String Sir(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->AsString() : String();
}

// Working tables are written by column name; a column the table lacks is left out.
void Pune(TDataSet *d, const char *Camp, const Variant &V)
{
    // FindField gives null where FieldByName would raise, so a misspelt column name goes unnoticed
    // here: the value is simply not written.
    if (TField *f = d->FindField(Camp))
        f->SetValue(V);
}

// The overloads choose the Variant type from the argument's static type. This is why literals are
// passed as int32_t(-1) or String("="): the cast decides how the value is stored and keeps the
// call unambiguous.
Variant V(double x) { return Variant(x); }
Variant V(int64_t x) { return Variant(static_cast<long long>(x)); }
Variant V(int32_t x) { return Variant(x); }
Variant V(const String &x) { return Variant(x); }

// Reads one number out of a list of "Name=value" strings. An absent name, a blank or a text that
// is not a number gives 0, so this never raises on a malformed document key.
int64_t IntDin(const TStringList &L, const char *Nume)
{
    int64_t v = 0;
    return TryStrToInt64(Trim(L.Values(Nume)), v) ? v : 0;
}

// Keeps the texts distinct and in order of first appearance. Several source lines of one order
// therefore leave its text once in the document's remarks.
void Adauga(TStringList &L, const String &Text)
{
    if (!Text.isEmpty() && L.IndexOf(Text) < 0)
        L.Add(Text);
}

// Joins with commas and no trailing separator: "A" and "B" give "A,B", an empty list gives an
// empty string.
String Uneste(const TStringList &L)
{
    String s;
    for (int i = 0; i < L.Count(); ++i)
        s += (i ? "," : "") + L.Strings(i);
    return s;
}

// The stock delivery of one source line of a stock line: a delivery total and a delivery row on its position.
void ScrieLivrare(TDataSet *t, TDataSet *d, TDataSet *s, int32_t CheieLinie, int32_t UM, int32_t Art, int32_t Chei[4],
                  bool Intrare = false)
{
    t->Append();
    // Temporary keys count down from zero, so the first total is -1, the next -2, and so on.
    // Chei[2] numbers the delivery totals and Chei[1] the delivery rows; both counters belong to
    // the caller and must last for the whole document, or keys would repeat.
    const int32_t tot = --Chei[2];
    Pune(t, "CODLIVRTOT", V(tot));
    // -1 is the temporary key given to the document's single delivery header, which is how the
    // total and the row below find their parent.
    Pune(t, "CODLIVR", V(int32_t(-1)));
    Pune(t, "CODIESINT1", V(CheieLinie));
    Pune(t, "CODOBIECT", V(Art));
    Pune(t, "CODIOART", V(Int(s, "CodIoArt")));
    Pune(t, "PRETACHIZ", V(Real(s, "PretAchiz")));
    Pune(t, "PRETINREG", V(Real(s, "PretInreg")));
    Pune(t, "PROCTVA", V(Real(s, "ProcTVA")));
    Pune(t, "DIFPRET", V(Int(s, "DifPret")));
    Pune(t, "ARETVANEEX", V(Int(s, "AreTVANeex")));
    Pune(t, "CONTINTERMED", V(Int(s, "ContIntermed")));
    t->Post();
    d->Append();
    Pune(d, "CODLIVR1", V(int32_t(--Chei[1])));
    Pune(d, "CODLIVR", V(int32_t(-1)));
    // an output's delivery hangs on its line, a return note's on its input line
    Pune(d, Intrare ? "CODINTR1" : "CODIES1", V(CheieLinie));
    Pune(d, "CODNIRSTOC", V(Int(s, "CodNirStoc")));
    Pune(d, "CANT", V(Real(s, "Cant")));
    Pune(d, "CODNIRSER", V(Int(s, "CodNirSer")));
    Pune(d, "UMSEC", V(UM));
    Pune(d, "CANTUM1", V(Real(s, "CantUM1")));
    Pune(d, "CANTREZERVAT", V(Real(s, "CantRezervat")));
    Pune(d, "CODCERTIF", V(Int(s, "CodCertif")));
    Pune(d, "CONTINTERMED", V(Int(s, "ContIntermed")));
    Pune(d, "PARITATE", V(Real(s, "Paritate")));
    Pune(d, "GEST", V(Int(s, "CodGest")));
    Pune(d, "CODIOART", V(Int(s, "CodIoArt")));
    Pune(d, "TIPLINIE", V(String("=")));
    Pune(d, "PRETINREG", V(Real(s, "PretInreg")));
    Pune(d, "PRETACHIZ", V(Real(s, "PretAchiz")));
    Pune(d, "TVANEEX", V(Real(s, "TVANeex")));
    Pune(d, "PROCTVA", V(Real(s, "ProcTVA")));
    // Ties the delivery row to the total appended just above, through the same negative key.
    Pune(d, "CODLIVRTOT", V(tot));
    Pune(d, "SERIE", V(Sir(s, "Serie")));
    // Copied as a raw value so that a NULL stays NULL; going through Real would turn it into 0.
    // FieldByName also means the source must have this column.
    Pune(d, "TG", s->FieldByName("TG")->Value());
    Pune(d, "PROVIZION", V(Real(s, "Provizion")));
    // positions at weighted average price are not known here: no average prices
    for (const char *c : {"PMP", "PMPVALUTA", "PMPDOC", "PMPVALUTADOC"})
        Pune(d, c, V(0.0));
    Pune(d, "CODOBIECT", V(Int(s, "CodObiect")));
    d->Post();
}
} // namespace

// Moves the cursor of ManevraFact, and callers read the current record right after it. A false
// result means the line is no longer in the table, and the record under the cursor must then not
// be used.
bool TEGenFact::LocateLinie(int32_t IndexLocal)
{
    return ManevraFact->Locate("IndexLocal", Variant(IndexLocal), {});
}

// Payment days of the current line of ManevraFact. They split documents, because the result goes
// into the document key.
int32_t TEGenFact::ZilePlataLinie()
{
    TDataSet *l = ManevraFact.get();
    // Return notes (2) and orders (18) that are not delivery dispositions are not split by days.
    // For such orders the days separate lines instead, through CodLinieComanda in the line key.
    if ((TipDoc == 2 || TipDoc == 18) && !isDispLivrare)
        return 0;
    const double termen = Real(l, "TermenContract");
    const double data = ManevraMaster->FieldByName("DataDoc")->AsDateTime();
    // A contract term on or after the document date wins over the line's own days. With the term
    // on day 130 and the document on day 100 the result is 30. A document time of 100.75 gives
    // 29.25, cut to 29. A term already past falls through to "Zile".
    if (termen != 0 && termen >= data)
        return int32_t(std::trunc(termen - data));
    return Int(l, "Zile");
}

// Builds the text that decides which lines share a document. A criterion that does not apply is
// written as a fixed 0 so that it cannot split anything. ZilePlata must already hold the current
// line's days. The names before "=" are read back by the Genereaza_O_ methods, so renaming one
// here means renaming it there.
String TEGenFact::CheieDocument(const RecKStoc &R, int32_t Tip) const
{
    const bool felLivrare = isDispLivrare || Tip == 19 || Tip == 20 || Tip == 23;
    const String z = isDispLivrare || Tip == 19 || Tip == 20 || Tip == 26 ? IntToStr(ZilePlata) : String("0");
    const String t = felLivrare && GruparePeTVA != 2 ? FormatFloat("0.##", R.ProcTVA) : String("0");
    const String g = felLivrare && GruparePeGest ? IntToStr(R.CodGest) : String("0");
    // For type 19 with 30 days, 19% VAT split on, partner 7, fiscal code 3, subunit 1 and no split
    // by store, the key reads
    // "Zile=30|TVA=19|Part=7|Locatie=0|CodAviz=0|CodFiscal=3|Sub=1|Gest=0".
    return "Zile=" + z + "|TVA=" + t + "|Part=" + IntToStr(R.Part) + "|Locatie=" + IntToStr(R.CodLocatie) +
           "|CodAviz=" + IntToStr(R.CodAviz) + "|CodFiscal=" + IntToStr(R.CodFiscal) + "|Sub=" +
           IntToStr(R.RecKey.CodSubunit) + "|Gest=" + g;
}

// Finds the first document with the same key that still has room, or opens a new one at the end.
// The result is an index and not a reference, because adding a document can move the whole list in
// memory.
int TEGenFact::GetIndexFactura(const RecKStoc &R)
{
    const String cheie = CheieDocument(R, int32_t(Tag()));
    for (size_t i = 0; i < ListaFacturi.size(); ++i)
    {
        // Works on a copy, so the stored key keeps its suffix. From the marker on, 16 characters
        // of marker and up to 100 more are cut before comparing.
        String text = ListaFacturi[i].Cheie;
        const int p = Pos("|CodDocCompletat", text);
        if (p > 0)
            Delete(text, p, 16 + 100);
        if (text != cheie)
            continue;
        const auto &linii = ListaFacturi[i].Linii;
        // A line whose key already exists in the document is merged into it and takes no extra
        // row, so it fits even a full document.
        const bool seUneste = std::any_of(linii.begin(), linii.end(), [&](const RecKStoc &x) { return x.RecKey == R.RecKey; });
        // A limit of 0 means no limit. With a limit of 10 and 10 lines present, a line that merges
        // counts 10 and stays; one with a new key counts 11 and the search goes on to the next
        // document. Excise lines are added later and are not counted here.
        if (LiniiFactura == 0 || int(linii.size()) + (seUneste ? 0 : 1) <= LiniiFactura)
            return int(i);
    }
    ListaFacturi.push_back({cheie, {}});
    return int(ListaFacturi.size()) - 1;
}

// Walks the selected lines in the current index order, picks a document for each, then merges it
// into an equal line or appends it. The source line numbers collected in ListaSelectii are later
// used to write the deliveries and to remove the lines.
void TEGenFact::ConstruiesteListaFacturi()
{
    ListaFacturi.clear();
    TDataSet *l = ManevraFact.get();
    // When the constant is 2, the delivery note code is left out of the document key, so lines
    // from different notes can share one document.
    const bool avizGrupat = KConst && KConst->GetConstObj("GenFactAvizGrupat", true)->AsInteger() == 2;
    for (l->First(); !l->Eof(); l->Next())
    {
        // Orders of type 43 take only lines with a positive quantity; the others stay in the table
        // untouched.
        if (TipDoc == 43 && Real(l, "Cant") <= 0)
            continue;
        // Must be set before GetIndexFactura is called, since CheieDocument reads the member and
        // not the line.
        ZilePlata = ZilePlataLinie();
        RecKStoc r;
        // k refers into r, so every use of it has to come before r is moved into the document's
        // list.
        KEYE &k = r.RecKey;
        const double paritate = Real(l, "Paritate");
        k.Art = Int(l, "CodObiect");
        k.UM = Int(l, "UMSec");
        // Price is divided by the parity and quantity multiplied by it, which keeps the value
        // unchanged. Two units at 120 with parity 12 become 24 units at 10, still 240. The test
        // avoids dividing by zero.
        k.Pret = paritate != 0 ? Real(l, "PretOrig") / paritate : Real(l, "PretOrig");
        k.Discount = Real(l, "Discount");
        k.AdDim = Real(l, "AdDim");
        k.TG = Real(l, "TG");
        k.PMaximal = Real(l, "PMaximal");
        k.CodTVA = Int(l, "CodTVA");
        // "0" marks a stock line and is what later decides on delivery rows. For type 26 it is
        // derived from the line type: "=" gives "0", anything else "1".
        k.TipArt = TipDoc == 26 ? String(Sir(l, "TipLinie") != "=" ? "1" : "0") : Sir(l, "TipArticol");
        k.ArtOriginal = Int(l, "CodObiectOrig");
        // The field carries a different code by document type: the payment days for a plain order,
        // the delivery note line for type 26, the order line otherwise. Code that reads it must
        // test the type first, as the link writing below does.
        k.CodLinieComanda = TipDoc == 18 && !isDispLivrare ? Int(l, "Zile")
                            : TipDoc == 26                 ? Int(l, "CodLinieAviz")
                                                           : Int(l, "CodLinieComanda");
        // The serial stays 0 unless serials are kept per line, so lines that differ only by serial
        // can merge.
        k.CodSerie = SeriePeLinie ? Int(l, "CodSerie") : 0;
        k.CodCentru = Int(l, "CodCentru");
        k.CodAuto = Int(l, "CodAuto");
        k.CodSubunit = Int(l, "CodSubunit");
        k.D1 = Real(l, "D1");
        k.D2 = Real(l, "D2");
        k.D3 = Real(l, "D3");
        k.PretUM1 = Real(l, "PretUM1");
        k.Obs = Copy(Sir(l, "Obs"), 1, 80);
        r.Cant = Real(l, "Cant") * paritate;
        r.CantUM1 = Real(l, "CantUM1");
        r.ProcTVA = Real(l, "ProcTVA");
        // A zero partner, location or fiscal code is replaced before the document key is built. A
        // line with 0 and a line naming that same replacement therefore land in the same document.
        r.Part = Int(l, "Partener") != 0 ? Int(l, "Partener") : int32_t(HI("Partener"));
        r.CodLocatie = Int(l, "CodLocatie") != 0 ? Int(l, "CodLocatie") : int32_t(HI("CodLocatie"));
        r.ContServ = Int(l, "ContServ");
        r.CodAccize = Int(l, "CodAccize");
        r.CodTaxa1 = Int(l, "CodTaxa1");
        r.CodTaxa2 = Int(l, "CodTaxa2");
        r.CodGest = Int(l, "CodGest");
        r.CodAviz = avizGrupat ? 0 : Int(l, "CodAviz");
        r.CodFiscal = Int(l, "CodFiscal") != 0 ? Int(l, "CodFiscal") : int32_t(HI("CodFiscal"));
        r.ParitateOrig = std::trunc(Real(l, "ParitateOrig"));
        // The index is worked out first and the reference taken after it, because GetIndexFactura
        // may grow the list. The reference is good until the next line is placed.
        TDocGenerat &d = ListaFacturi[size_t(GetIndexFactura(r))];
        auto egal = std::find_if(d.Linii.begin(), d.Linii.end(), [&](const RecKStoc &x) { return x.RecKey == k; });
        if (egal == d.Linii.end())
        {
            r.ListaSelectii = {Int(l, "IndexLocal")};
            d.Linii.push_back(std::move(r));
        }
        else
        {
            // Only the quantities add up and the source number is noted. Fields outside the line
            // key, such as the VAT rate, the service account and the store, stay as the first
            // merged line had them.
            egal->Cant += Real(l, "Cant") * paritate;
            egal->CantUM1 += Real(l, "CantUM1");
            egal->ListaSelectii.push_back(Int(l, "IndexLocal"));
        }
    }
}

// Runs the whole batch: sets the reading order, groups the lines, then writes and posts the
// documents one by one. Each is committed on its own, so an exception at the third leaves the
// first two posted and their lines removed.
void TEGenFact::GenereazaFacturi()
{
    const String index = ManevraFact->IndexName();
    // Clears the groups and restores the table's index on every way out, including the exceptions
    // raised by Abort or by a refused order.
    struct Garda
    {
        TEGenFact *f;
        String index;
        ~Garda()
        {
            f->ListaFacturi.clear();
            f->ManevraFact->SetIndexName(index);
        }
    } garda{this, index};
    // Has to come before the grouping: the index sets the order in which lines are met, and so the
    // order of documents, which lines fill a limited document first and which line lends its
    // non-key fields to a merge.
    ManevraFact->SetIndexName(IndexGenerare());
    ConstruiesteListaFacturi();
    if (ListaFacturi.empty())
        return;
    {
        // The discount account is read for the working month, once for the whole run. A blank or
        // non-numeric constant gives 0.
        const TAnLuna luna = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
        int64_t cont = 0;
        ContDiscount = TryStrToInt64(Trim(GetValConstanta("CDiscountFact", luna.An, luna.Luna)), cont) ? cont : 0;
    }
    for (size_t i = 0; i < ListaFacturi.size(); ++i)
    {
        // Lets the window repaint and answer between documents, since the run occupies the main
        // thread.
        if (Application)
            Application->ProcessMessages();
        // Type 2 writes an input document, 18 and 43 write orders, and every other type goes
        // through the output document path.
        if (TipDoc == 2)
            Genereaza_O_Intrare(int(i));
        else if (TipDoc == 18 || TipDoc == 43)
            Genereaza_O_Comanda(int(i));
        else
            Genereaza_O_Factura(int(i));
    }
}

// Asks the needed books whether they still have a number before anything is written. Abort raises
// a silent exception, so the user sees only the message and the rest of the batch stops; documents
// already posted remain.
void TEGenFact::CarneteDisponibile(bool Iesiri, bool Livrari)
{
    double nr = 0;
    // The number returned in nr is discarded: this is only a check, and the number is taken later
    // by SetNrDoc.
    if (Iesiri && !CarnetIesiri->GetNextNrDoc(nr, HI("CarnetDoc")))
    {
        qlvdata::ShowMessage("Carnetul de facturi nu mai are numere disponibile !!", String(),
                             qlvdata::TMsgDlgKind::Warning);
        Abort();
    }
    if (Livrari && !CarnetLivrari->GetNextNrDoc(nr, HI("CarnetLivr")))
    {
        qlvdata::ShowMessage("Carnetul de livrari nu mai are numere disponibile !!", String(),
                             qlvdata::TMsgDlgKind::Warning);
        Abort();
    }
}

void TEGenFact::Genereaza_O_Factura(int NrFact)
{
    TDocGenerat &d = ListaFacturi[size_t(NrFact)];
    TStringList valori;
    // Turns the document key back into the members used while writing. "Zile=30|...|Part=7|..."
    // gives ZilePlata 30 and CodPartDoc 7. The members stay set until the next document overwrites
    // them.
    SpargeLinie(d.Cheie, "|", &valori);
    ZilePlata = int32_t(IntDin(valori, "Zile"));
    CodPartDoc = IntDin(valori, "Part");
    CodSediuDoc = IntDin(valori, "Locatie");
    CodSubunitDoc = IntDin(valori, "Sub");
    CodFiscalDoc = IntDin(valori, "CodFiscal");
    CarneteDisponibile(true, true);
    DoGenerareFacturaNoua(d);
}

// Puts after each line the excise lines that ManevraAccize defines for its article, keeping the
// table's order. An article without definitions gets none.
void TEGenFact::InsertAccize(std::vector<RecKStoc> &Linii)
{
    // The size is read again at each step because the vector grows inside the loop. The inserted
    // lines carry LinieAccize and are skipped, so an excise line never gets excise lines of its
    // own.
    for (size_t i = 0; i < Linii.size(); ++i)
    {
        if (Linii[i].LinieAccize)
            continue;
        // A copy and not a reference: the insert below may move the elements, which would leave a
        // reference dangling.
        const RecKStoc baza = Linii[i];
        // Counts the lines already inserted for this base line, so that they go to i+1, i+2 and so
        // on and not in reverse order.
        size_t k = 0;
        for (ManevraAccize->First(); !ManevraAccize->Eof(); ManevraAccize->Next())
        {
            if (Int(ManevraAccize.get(), "CodObiectOriginal") != baza.RecKey.Art)
                continue;
            TDataSet *a = ManevraAccize.get();
            RecKStoc r;
            r.LinieAccize = true;
            r.RecKey.Art = Int(a, "CodObiect");
            r.RecKey.UM = Int(a, "UMSec");
            r.Cant = Real(a, "Nr") * baza.Cant;
            r.ProcTVA = Real(a, "ProcTVA");
            r.ContServ = Int(a, "ContServ");
            r.RecKey.CodTVA = Int(a, "CodTVA");
            r.RecKey.Parit = 1;
            const double v = Real(a, "Valoare");
            // Says what the value applies to. In case 1 the percentage is already contained in the
            // price: 120 at 20 gives 120*20/120 = 20. In case 2 it is applied on top of the price:
            // 120 at 20 gives 24. In cases 3 to 5 the value is itself the price, with the quantity
            // in cases 4 and 5 multiplied by mass or volume.
            switch (Int(a, "LaCeAplic"))
            {
            case 1:
                r.RecKey.Pret = QlvRound(baza.RecKey.Pret * v / (v + 100), 2);
                break;
            case 2:
                r.RecKey.Pret = QlvRound(baza.RecKey.Pret * v / 100, 2);
                break;
            case 3:
                r.RecKey.Pret = v;
                break;
            case 4:
                r.RecKey.Pret = v;
                r.Cant *= Real(a, "Masa");
                break;
            case 5:
                r.RecKey.Pret = v;
                r.Cant *= Real(a, "Volum");
                break;
            default:
                break;
            }
            Linii.insert(Linii.begin() + std::ptrdiff_t(i + ++k), std::move(r));
        }
    }
}

// Makes sure the line has one row in the extension table, then fills it from the order line it
// came from. Without an open extension table nothing is done.
void TEGenFact::PropagaExtDinCmdCli(TGenerareIesiri &G, int32_t Cheie, TField *LinieComanda)
{
    TDataSet *e = G.TmpIesiri1Ext;
    if (!e || !e->Active())
        return;
    // A pending edit is saved first, because Locate moves the cursor away from it.
    if (e->State() == dsEdit || e->State() == dsInsert)
        e->Post();
    if (e->Locate("CODIES1", V(Cheie), {}))
        e->Edit();
    else
    {
        // The next temporary key is taken from the row count: with two rows present the new one
        // gets -3. This holds as long as rows are not deleted from the table.
        const int32_t cod = -(e->RecordCount() + 1);
        e->Append();
        e->Fields(0)->SetAsInteger(cod);
        Pune(e, "CODIES1", V(Cheie));
    }
    if (LinieComanda && !LinieComanda->IsNull())
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT * FROM <OWNER>.COMANDC1 WHERE CODCOMANDA1 = :CODCOMANDA1");
        q.ParamByName("CODCOMANDA1").SetAsLargeInt(LinieComanda->AsLargeInt());
        q.Open();
        // the order line's own columns, from the third, into the line's columns of the same names
        if (!q.IsEmpty())
            for (int i = 2; i < q.FieldCount(); ++i)
                if (TField *d = e->FindField(q.Fields(i)->FieldName()))
                    try
                    {
                        // Copied as text so that columns of different types can still match. A
                        // value that does not convert is traced and skipped, and the remaining
                        // columns are still copied.
                        d->SetAsString(q.Fields(i)->AsString());
                    }
                    catch (const std::exception &x)
                    {
                        qlvdata::TraceIgnoredError("COMANDC1." + q.Fields(i)->FieldName() + ": " + String(x.what()));
                    }
    }
    e->Post();
}

// Writes one merged line with its link, its deliveries and its remarks. Sume gathers value, VAT,
// discount and VAT on the discount, in that order. Chei holds the countdowns for lines, delivery
// rows, delivery totals and links. The caller starts both arrays at zero and passes the same ones
// for all lines.
void TEGenFact::AdaugaLinie(TGenerareIesiri &G, RecKStoc &R, double Sume[4], int32_t Chei[4], TStringList &ObsCmd,
                            TStringList &ObsLans, TStringList &ObsAvize)
{
    TDataSet *l = G.TmpIesiri1;
    const KEYE &k = R.RecKey;
    l->Append();
    const int32_t cheie = --Chei[0];
    Pune(l, "CODIES1", V(cheie));
    Pune(l, "CODIES", V(int32_t(-1)));
    Pune(l, "INDEXLOCAL", V(R.IndexLocal));
    // "=" marks a stock line and "S" any other, excise lines included unless their type is "0".
    Pune(l, "TIPLINIE", V(String(k.TipArt == "0" ? "=" : "S")));
    Pune(l, "UMSEC", V(k.UM));
    Pune(l, "CONTSERVICIU", V(R.ContServ));
    Pune(l, "CODOBIECT", V(k.Art));
    Pune(l, "PRETORIG", V(k.Pret));
    // The unit price is the original price with AdDim applied. It is rounded only if the article
    // is found, because the call in the condition is also what positions the article record read
    // for RotValuta.
    double pu = GetUnitar(k.AdDim) * k.Pret;
    if (KConst && KConst->SetRecordNartObj(k.Art))
        pu = RoundPret(pu, Int(KConst->GetNArtObj(), "RotValuta"));
    Pune(l, "PU", V(pu));
    Pune(l, "CANT", V(R.Cant));
    double tva = 0;
    // Types 14, 23 and 24 carry no VAT. Type 20 depends on its constant alone, whatever the VAT
    // regime. The remaining types lose the VAT for the listed regimes or for transaction type 3.
    const bool faraTVA = TipDoc == 14 || TipDoc == 23 || TipDoc == 24 ||
                         (TipDoc == 20 && KConst && KConst->GetConstObj("AvizFaraTVANeex", true)->AsInteger() == 1) ||
                         (TipDoc != 20 && (HI("TipTVA") == 2 || HI("TipTVA") == 3 || HI("TipTVA") == 5 ||
                                           HI("TipTVA") == 6 || HI("TipTranzactie") == 3));
    // Rounded to 6 decimals per line: 3 units at 10 with 19% give 5.7.
    if (!faraTVA)
        tva = QlvRound(R.ProcTVA * (pu * R.Cant) / 100, 6);
    Pune(l, "TVA", V(tva));
    Pune(l, "ADDIM", V(k.AdDim));
    Pune(l, "PROCDISC", V(k.Discount));
    Pune(l, "COEFDISCMAJ", V(GetUnitar(k.AdDim) * GetUnitar(k.Discount)));
    Pune(l, "OBS", V(k.Obs));
    Pune(l, "CODOBIECTORIG", V(k.ArtOriginal));
    Pune(l, "PARITATEORIG", V(R.ParitateOrig));
    Pune(l, "CODCENTRU", V(k.CodCentru));
    Pune(l, "CODAUTO", V(k.CodAuto));
    Pune(l, "D1", V(k.D1));
    Pune(l, "D2", V(k.D2));
    Pune(l, "D3", V(k.D3));
    Pune(l, "CANTUM1", V(R.CantUM1));
    Pune(l, "PRETUM1", V(k.PretUM1));
    Pune(l, "VALOARE", V(R.Cant * pu));
    Pune(l, "PARITATE", V(k.Parit));
    Pune(l, "PROCTVA", V(R.ProcTVA));
    if (TipDoc == 26)
        Pune(l, "NRDOCLINK", V(String("AE")));
    if (R.ContServ != 0)
        Pune(l, "SIMBOLCONTSERV", V("(" + GetSimbolCont(R.ContServ) + ")"));
    Pune(l, "CODACCIZE", V(R.CodAccize));
    Pune(l, "CODTAXA1", V(R.CodTaxa1));
    Pune(l, "CODTAXA2", V(R.CodTaxa2));
    Pune(l, "CODTVA", V(k.CodTVA));
    l->Post();
    // The discount sums are later added to the totals, so a reduction has to come as a negative
    // percentage. For a line of 30 with VAT 5.7, a discount of -10 gives -3 and -0.57.
    Sume[2] += pu * R.Cant * k.Discount / 100; // ValDisc
    Sume[3] += tva * k.Discount / 100;        // TVADisc
    Sume[1] += tva;                           // ValTVA
    Sume[0] += pu * R.Cant;                   // ValDoc

    if (k.CodLinieComanda != 0)
    {
        // When the article replaces another one, the link is kept in the original article's
        // quantity: 24 delivered with an original parity of 12 cover 2. Otherwise the quantity
        // goes through unchanged.
        const double cantLink = k.ArtOriginal != 0 && R.ParitateOrig != 0 ? R.Cant / R.ParitateOrig : R.Cant;
        // For type 24 the code points to a production material, so the link goes to its own table
        // and the order line is looked up through that material.
        if (TipDoc == 24)
        {
            TDataSet *p = G.TmpIesProdLink;
            p->Append();
            Pune(p, "CODIESPRODLINK", V(int32_t(--Chei[3])));
            Pune(p, "CODIES1", V(cheie));
            Pune(p, "CODCMDPRODMAT", V(k.CodLinieComanda));
            Pune(p, "CANT", V(cantLink));
            p->Post();
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Qlv32_MainSQLConnection);
            q.SetSQLText("SELECT CODCOMANDA1 FROM <OWNER>.CMDPRODMAT WHERE CODCMDPRODMAT = " +
                         IntToStr(k.CodLinieComanda));
            q.Open();
            l->Edit();
            // Stays NULL when the material is not found. The line is still the current record
            // here, so it can be reopened after its first post.
            Pune(l, "CODCOMANDA1", q.IsEmpty() ? Variant() : q.Fields(0)->Value());
            l->Post();
            // Overrides the transaction type 1 that the header received earlier: one line linked
            // to a production material is enough to turn the whole document to type 2.
            TDataSet *h = G.TmpIesiri;
            h->Edit();
            Pune(h, "BONCONSUM", V(int32_t(1)));
            Pune(h, "TIPTRANZACTIE", V(int32_t(2)));
            h->Post();
        }
        else
        {
            TDataSet *k1 = G.TmpIesLink;
            k1->Append();
            Pune(k1, "CODIESLINK", V(int32_t(--Chei[3])));
            Pune(k1, "CODIES1", V(cheie));
            // The same field of the key goes to the note column or to the order column, following
            // how it was filled for the document type.
            Pune(k1, TipDoc == 26 ? "CODLINIEAVIZ" : "CODLINIECOMANDA", V(k.CodLinieComanda));
            Pune(k1, "CANT", V(cantLink));
            if (TipDoc == 26)
                Pune(k1, "PRETAVIZ", V(pu));
            k1->Post();
            if (Iesiri1ExtCmdCli)
                PropagaExtDinCmdCli(G, cheie, k1->FieldByName("CODLINIECOMANDA"));
        }
    }
    if (TipDoc == 26)
    {
        // For type 26 the remark comes from the first source line only, and no delivery rows are
        // written.
        if (!R.ListaSelectii.empty() && LocateLinie(R.ListaSelectii.front()))
            Adauga(ObsAvize, Sir(ManevraFact.get(), "ObsAviz"));
        return;
    }
    // One document line can come from several selected lines. A line merged from three sources
    // gets three delivery rows, each with its own stock position and quantity.
    for (int32_t sursa : R.ListaSelectii)
    {
        // Source lines no longer present in the table are passed over.
        if (!LocateLinie(sursa))
            continue;
        TDataSet *s = ManevraFact.get();
        if (TipDoc == 20)
        {
            // With several sources the last one's term remains on the line, since each pass
            // overwrites it.
            l->Edit();
            Pune(l, "TERMENCONTRACT", s->FieldByName("TermenContract")->Value());
            l->Post();
        }
        if (k.TipArt == "0")
            ScrieLivrare(G.TmpLivrTot, G.TmpLivr1, s, cheie, k.UM, k.Art, Chei);
        // The remarks and days below concern only lines taken from an order.
        if (Int(s, "CodLinieComanda") == 0)
            continue;
        if (TipDoc == 24)
        {
            Adauga(ObsCmd, Sir(s, "NrDocLink"));
            Adauga(ObsLans, Sir(s, "NrDocLans"));
            continue;
        }
        Adauga(ObsCmd, Sir(s, "Obs"));
        l->Edit();
        // A blank article remark leaves the line's own text in place. Among several sources the
        // last non-blank one remains.
        if (!Sir(s, "ObsArticol").isEmpty())
            Pune(l, "OBS", V(Sir(s, "ObsArticol")));
        // AplicaDiscount reads these days back when it works out the payment term.
        if (TipDoc == 19 || TipDoc == 20)
            Pune(l, "ZILECMD", V(Int(s, "Zile")));
        l->Post();
    }
}

// Writes header, delivery header and lines into the generator's tables, applies the discounts,
// then posts all of it in one go. On failure the document is rolled back and reported, and the
// method returns normally, so the batch goes on with the next document.
void TEGenFact::DoGenerareFacturaNoua(TDocGenerat &Doc)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    TGenerareIesiri g(CodPartDoc, TipDoc, 0, c, KConst);
    TStringList obsCmd, obsLans, obsAvize;
    TDataSet *m = ManevraMaster.get();
    // Saves the master record if it is still being edited, so that the number just assigned is
    // stored before the header is filled from it.
    const auto postMaster = [m]
    {
        if (m->State() == dsEdit || m->State() == dsInsert)
            m->Post();
    };
    const int32_t tip = int32_t(Tag());
    const bool implicit = tip == 19 || tip == 20 || tip == 26;
    const TAnLuna luna = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};

    // header: the document book gives the number
    TDataSet *h = g.TmpIesiri;
    h->Append();
    // The number has to be taken before the header is filled, since NRDOC below reads it from the
    // master record.
    qlvtools::CallProc("PKG_IESIRI.SETNRDOC_I", {0.0, HI("CarnetDoc"), int64_t(0), int64_t(0)}, c);
    CarnetIesiri->SetNrDoc();
    postMaster();
    // Temporary key of the header; the lines written later carry the same -1 as their parent.
    Pune(h, "CODIES", V(int32_t(-1)));
    Pune(h, "TIPDOC", V(tip));
    Pune(h, "ANULAT", V(int32_t(0)));
    Pune(h, "BLOCAT", V(int32_t(0)));
    Pune(h, "OPERAT", V(int32_t(1)));
    // The range test keeps the type from indexing outside the QlvMachete table. Only the first
    // three characters of the prefix are used.
    Pune(h, "PREFIXDOC", V(tip >= 0 && tip < NrMachete ? Copy(QlvMachete[tip].Prefix, 1, 3) : String()));
    Pune(h, "CARNETDOC", V(HI("CarnetDoc")));
    Pune(h, "NRDOC", V(IntToStr(HI("NrDoc"))));
    Pune(h, "DATADOC", m->FieldByName("DataDoc")->Value());
    if (implicit)
    {
        Pune(h, "PARTENER", V(CodPartDoc));
        Pune(h, "AGENT", V(HI("Agent")));
        // A fiscal code set for the whole batch wins over the one carried by the document key.
        Pune(h, "CODFISCAL", V(HI("CodFiscal") != 0 ? HI("CodFiscal") : CodFiscalDoc));
        Pune(h, "CODLOCATIE", V(CodSediuDoc));
        Pune(h, "TIPTVA", V(HI("TipTVA")));
        Pune(h, "TIPTRANZACTIE", V(HI("TipTranzactie")));
        Pune(h, "SCADENTAV", V(ZilePlata));
    }
    if (implicit || tip == 23)
    {
        Pune(h, "DELEGAT", V(HI("Delegat")));
        Pune(h, "MIJLTRANSP", V(Sir(m, "MijlTransp")));
        Pune(h, "NRTRANSP", V(Sir(m, "NrTransp")));
    }
    // For type 23 the code taken from "Part" in the key is a subunit and not a partner, so
    // PARTENER is not written for it.
    if (tip == 23)
        Pune(h, "CODSUBUNIT", V(CodPartDoc));
    if (tip != 14 && tip != 23 && tip != 24)
        Pune(h, "CONTDISC", V(ContDiscount));
    if (tip == 24)
    {
        Pune(h, "CODGESTPROD", V(HI("CodGestProd")));
        Pune(h, "CODIOARTINTERMED", V(KConst ? KConst->GetConstObj("BCCodIOArtIntermed", true)->AsInteger() : 0));
        // Starting value only: AdaugaLinie changes it to 2 when a line is linked to a production
        // material.
        Pune(h, "TIPTRANZACTIE", V(int32_t(1)));
    }
    else if (tip == 19 || tip == 20 || tip == 23)
        Pune(h, "CODIOARTINTERMED", V(KConst ? KConst->GetConstObj("CodIOArtIntermed", true)->AsInteger() : 0));
    if (tip == 14)
        Pune(h, "CODTIPCHELT", V(HI("TipChelt")));
    Pune(h, "AN", V(int32_t(luna.An)));
    Pune(h, "LUNA", V(int32_t(luna.Luna)));
    Pune(h, "SERIADOC", V(Sir(m, "SeriaDoc")));
    for (const char *z : {"BUGETARE", "TIPFACTURA", "DISCVOL"})
        Pune(h, z, V(int32_t(0)));
    // The subunit from the document key is preferred, and the general one is used when the key
    // holds 0.
    Pune(h, "SUBUNITATEA", V(CodSubunitDoc != 0 ? CodSubunitDoc : GetSubunitateDoc(0, true)));
    Pune(h, "BONCONSUM", V(int32_t(1)));
    Pune(h, "CODPERSAPROB", V(int32_t(0)));
    Pune(h, "MONEDA", V(HI("CodMoneda")));
    // Without a foreign currency the rate is fixed at 1, whatever the master record holds.
    Pune(h, "CURS", V(HI("CodMoneda") != 0 ? Real(m, "Curs") : 1.0));
    Pune(h, "CURSTRANSF", V(Real(m, "CursDoc")));
    Pune(h, "MONEDATRANSF", V(HI("MonedaTransf")));
    Pune(h, "CUSTODIE", V(Real(m, "Custodie")));
    if (Real(m, "TVAIncasare") == 1)
    {
        Pune(h, "TVAINCASARE", V(int32_t(1)));
        Pune(h, "DATATVAINCASARE", m->FieldByName("DataTVA")->Value());
    }
    Pune(h, "GRATIE", V(HI("Gratie")));
    h->Post();

    // the delivery header: the delivery book gives its number
    TDataSet *lv = g.TmpLivr;
    // One delivery header for the whole document; the delivery rows and totals refer to its key
    // -1.
    lv->Append();
    CarnetLivrari->SetNrDoc();
    postMaster();
    Pune(lv, "CODLIVR", V(int32_t(-1)));
    Pune(lv, "CODIES", V(int32_t(0)));
    Pune(lv, "CARNETLIVR", V(HI("CarnetLivr")));
    Pune(lv, "NRLIVR", V(HI("NrLivr")));
    Pune(lv, "DATALIVR", m->FieldByName("DataDoc")->Value());
    Pune(lv, "TIPLIVR", V(tip));
    Pune(lv, "ANULAT", V(int32_t(0)));
    Pune(lv, "BLOCAT", V(int32_t(0)));
    Pune(lv, "OPERAT", V(int32_t(1)));
    lv->Post();

    // lines: stock lines first, each followed by its excise lines, numbered in that order
    std::stable_sort(Doc.Linii.begin(), Doc.Linii.end(),
                     [](const RecKStoc &a, const RecKStoc &b) { return a.RecKey.TipArt < b.RecKey.TipArt; });
    // Done after the sort so that each excise line stays right behind its base line. Sorting later
    // could pull them apart. Type 23 gets no excise lines.
    if (TipDoc != 23)
        InsertAccize(Doc.Linii);
    // Lines that already have a number keep it and the others continue from the highest. Numbers
    // 0, 5, 0 become 6, 5, 7.
    int32_t ultim = 0;
    for (const RecKStoc &r : Doc.Linii)
        ultim = std::max(ultim, r.IndexLocal);
    for (RecKStoc &r : Doc.Linii)
        if (r.IndexLocal == 0)
            r.IndexLocal = ++ultim;
    double sume[4] = {0, 0, 0, 0};
    int32_t chei[4] = {0, 0, 0, 0};
    for (RecKStoc &r : Doc.Linii)
        if (r.CodDocInit == 0)
            AdaugaLinie(g, r, sume, chei, obsCmd, obsLans, obsAvize);
    h->Edit();
    // With value 100, VAT 19 and a discount of -10 percent, the sums are 100, 19, -10 and -1.9.
    // VAT becomes 17.1 and the document 107.1.
    const double tvaDoc = sume[1] + sume[3];
    Pune(h, "TVADOC", V(tvaDoc));
    Pune(h, "VALDOC", V(sume[0] + sume[2] + tvaDoc));
    Pune(h, "VALMONETAR", V(sume[2]));
    Pune(h, "TVAMONETAR", V(sume[3]));
    // remarks: launches, then the orders', then the delivery notes'
    String obs = Uneste(obsLans);
    if (obsCmd.Count() > 0)
        obs += ";" + Uneste(obsCmd);
    if (obsAvize.Count() > 0)
        obs += ";" + Uneste(obsAvize);
    Pune(h, "OBS", V(obs));
    h->Post();
    if (tip == 19 || tip == 26)
    {
        h->Edit();
        CompleteazaIesDisc_OFFINVOICE(h, g.TmpIesiri1, g.TmpIesDisc);
        // The call above may have posted the header itself, so its state is tested before posting.
        if (h->State() == dsEdit || h->State() == dsInsert)
            h->Post();
    }

    // Comes after the lines and the first totals are written, because AplicaDiscount takes the
    // document value from the header.
    if ((tip == 19 || tip == 26) && KConst && KConst->GetConstObj("GeneratorDiscAut", true)->AsInteger() == 1)
    {
        AplicaDiscount(g);
        // the header's totals and the lines' values, VAT and coefficients follow the discounts
        RecalculeazaValoriDocIes(h, g.TmpIesiri1, tip);
        // Runs last, so the totals that reach the database are those computed from the final
        // lines.
        TotaluriDinLinii(g);
    }
    if (!g.DoPostRecord())
    {
        if (c->InTransaction())
            c->Rollback();
        // the lines stay in the window with their locks; the numbers taken are not given back here
        qlvdata::ShowMessage(g.EroareOracle, String(), qlvdata::TMsgDlgKind::Warning);
        return;
    }
    // The source lines are removed only after the commit, so a failed document can be generated
    // again from the same lines.
    if (c->InTransaction())
        c->Commit();
    CurataLiniiManFact(Doc);
    h->First();
    // A type 23 header has no partner filled in, so the subunit code is recorded in its place.
    DocumentEmis(g.RecID, h, tip == 23 ? CodPartDoc : int64_t(Int(h, "PARTENER")));
    if (tip == 19 || tip == 20 || tip == 23)
        ExportBCS(g, h);
}

// Adds the document to the list of those issued in this run, numbered from the rows already there.
// The document key is the one the generator holds after posting.
void TEGenFact::DocumentEmis(int64_t Cod, TDataSet *Antet, int64_t Partener)
{
    const int nrCrt = FactEmise->RecordCount() + 1;
    FactEmise->Append();
    FactEmise->FieldByName("NrCrt")->SetAsInteger(nrCrt);
    FactEmise->FieldByName("CodIes")->SetAsLargeInt(Cod);
    FactEmise->FieldByName("NrDoc")->SetAsFloat(Real(Antet, "NRDOC"));
    FactEmise->FieldByName("Partener")->SetAsLargeInt(Partener);
    FactEmise->FieldByName("Moneda")->SetAsLargeInt(Int(Antet, "MONEDA"));
    FactEmise->Post();
}

void TEGenFact::CurataLiniiManFact(const TDocGenerat &Doc)
{
    for (const RecKStoc &r : Doc.Linii)
        for (int32_t sursa : r.ListaSelectii)
            if (LocateLinie(sursa))
            {
                TDataSet *l = ManevraFact.get();
                // The stock lock is released before the delete, because the position, the serial
                // and the quantity are read from the line itself.
                UnLockStocCant(Int(l, "CodNirStoc"), Int(l, "CodNirSer"), Real(l, "Cant"));
                l->Delete();
            }
}

// ---- return delivery notes to suppliers ----

void TEGenFact::Genereaza_O_Intrare(int NrFact)
{
    TDocGenerat &d = ListaFacturi[size_t(NrFact)];
    TStringList valori;
    SpargeLinie(d.Cheie, "|", &valori);
    ZilePlata = int32_t(IntDin(valori, "Zile"));
    CodPartDoc = IntDin(valori, "Part");
    CodSediuDoc = IntDin(valori, "Locatie");
    // Only the delivery book is checked for a return note; the output book is not asked.
    CarneteDisponibile(false, true);
    DoGenerareIntrare(d);
}

// Same course as for an output document, but in the input tables and with quantities reversed. A
// failed post is reported and the batch goes on.
void TEGenFact::DoGenerareIntrare(TDocGenerat &Doc)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    TGenerareIntrari g(CodPartDoc, TipDoc, 0, 0, c, KConst);
    TDataSet *m = ManevraMaster.get();
    const auto postMaster = [m]
    {
        if (m->State() == dsEdit || m->State() == dsInsert)
            m->Post();
    };
    const TAnLuna luna = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // the document's number is the delivery number when the firm says so
    if (NrDocEsteNrLivr)
    {
        // The delivery number is taken here when it also serves as the document number. The other
        // branch, at the delivery header below, takes it otherwise, so the book advances once per
        // document on either path.
        CarnetLivrari->SetNrDoc();
        postMaster();
    }
    TDataSet *h = g.TmpIntrari;
    h->Append();
    Pune(h, "CODINTR", V(int32_t(-1)));
    Pune(h, "TIPDOC", V(TipDoc));
    Pune(h, "ANULAT", V(int32_t(0)));
    Pune(h, "BLOCAT", V(int32_t(0)));
    Pune(h, "OPERAT", V(int32_t(1)));
    Pune(h, "PREFIXDOC", V(TipDoc < NrMachete ? Copy(QlvMachete[TipDoc].Prefix, 1, 3) : String()));
    // the number the delivery book has just given, not the book's own code
    Pune(h, "NRDOC", V(NrDocEsteNrLivr ? HI("NrLivr") : HI("NrDoc")));
    Pune(h, "DATADOC", m->FieldByName("DataDoc")->Value());
    Pune(h, "PARTENER", V(CodPartDoc));
    Pune(h, "AN", V(int32_t(luna.An)));
    Pune(h, "LUNA", V(int32_t(luna.Luna)));
    Pune(h, "CODFISCAL", V(HI("CodFiscal")));
    Pune(h, "BUGETARE", V(int32_t(0)));
    Pune(h, "TIPFACTURA", V(int32_t(0)));
    Pune(h, "CODLOCATIE", V(CodSediuDoc));
    Pune(h, "SUBUNITATE", V(GetSubunitateDoc(0, true)));
    Pune(h, "MONEDA", V(HI("CodMoneda")));
    Pune(h, "CURS", V(HI("CodMoneda") != 0 ? Real(m, "Curs") : 1.0));
    Pune(h, "TIPTRANZACTIE", V(int32_t(5)));
    h->Post();

    TDataSet *lv = g.TmpLivr;
    lv->Append();
    if (!NrDocEsteNrLivr)
    {
        CarnetLivrari->SetNrDoc();
        postMaster();
    }
    Pune(lv, "CODLIVR", V(int32_t(-1)));
    Pune(lv, "CODINTR", V(int32_t(0)));
    Pune(lv, "CARNETLIVR", V(HI("CarnetLivr")));
    Pune(lv, "NRLIVR", V(HI("NrLivr")));
    Pune(lv, "DATALIVR", m->FieldByName("DataDoc")->Value());
    Pune(lv, "TIPLIVR", V(TipDoc));
    Pune(lv, "ANULAT", V(int32_t(0)));
    Pune(lv, "BLOCAT", V(int32_t(0)));
    Pune(lv, "OPERAT", V(int32_t(1)));
    lv->Post();

    std::stable_sort(Doc.Linii.begin(), Doc.Linii.end(),
                     [](const RecKStoc &a, const RecKStoc &b) { return a.RecKey.TipArt < b.RecKey.TipArt; });
    int32_t ultim = 0;
    for (RecKStoc &r : Doc.Linii)
        if (r.IndexLocal == 0)
            r.IndexLocal = ++ultim;
    const bool faraTVA = KConst && KConst->GetConstObj("AvizFaraTVANeex", true)->AsInteger() == 1;
    double valDoc = 0, valTVA = 0, valDisc = 0, tvaDisc = 0;
    int32_t chei[4] = {0, 0, 0, 0};
    TDataSet *l = g.TmpIntrari1;
    for (RecKStoc &r : Doc.Linii)
    {
        const KEYE &k = r.RecKey;
        // A return is entered as a negative input. Five units at 10 with 19% VAT become -5, -50
        // and -9.5. The delivery rows keep the source line's own sign.
        const double pu = GetUnitar(k.AdDim) * k.Pret, cant = -r.Cant;
        const double tva = faraTVA ? 0 : QlvRound(pu * cant * r.ProcTVA / 100, 6);
        const int32_t cheie = --chei[0];
        l->Append();
        Pune(l, "CODINTR1", V(cheie));
        Pune(l, "CODINTR", V(int32_t(-1)));
        Pune(l, "INDEXLOCAL", V(r.IndexLocal));
        Pune(l, "TIPLINIE", V(String(k.TipArt == "0" ? "=" : "S")));
        Pune(l, "UMSEC", V(k.UM));
        Pune(l, "CONTSERV", V(r.ContServ));
        Pune(l, "CODOBIECT", V(k.Art));
        Pune(l, "PRETORIG", V(k.Pret));
        Pune(l, "PU", V(pu));
        Pune(l, "CANT", V(cant));
        Pune(l, "TVA", V(tva));
        Pune(l, "ADDIM", V(k.AdDim));
        Pune(l, "COEFDISCMAJ", V(GetUnitar(k.AdDim) * GetUnitar(k.Discount)));
        Pune(l, "CODCENTRU", V(k.CodCentru));
        Pune(l, "VALOARE", V(cant * pu));
        Pune(l, "PARITATE", V(k.Parit));
        Pune(l, "PROCTVA", V(r.ProcTVA));
        if (r.ContServ != 0)
            Pune(l, "SIMBOLCONTSERV", V("(" + GetSimbolCont(r.ContServ) + ")"));
        Pune(l, "CODTVA", V(k.CodTVA));
        Pune(l, "CODACCIZE", V(r.CodAccize));
        Pune(l, "CODTAXA1", V(r.CodTaxa1));
        Pune(l, "CODTAXA2", V(r.CodTaxa2));
        l->Post();
        valDisc += pu * cant * k.Discount / 100;
        tvaDisc += tva * k.Discount / 100;
        valTVA += tva;
        valDoc += pu * cant;
        for (int32_t sursa : r.ListaSelectii)
        {
            if (!LocateLinie(sursa))
                continue;
            TDataSet *s = ManevraFact.get();
            // The last argument hangs the delivery on CODINTR1, the input line's key, and the
            // counters in chei are shared with the lines.
            if (k.TipArt == "0")
                ScrieLivrare(g.TmpLivrTot, g.TmpLivr1, s, cheie, k.UM, k.Art, chei, true);
            l->Edit();
            // Store and TG come from the source lines, and with several sources the last one's
            // values remain.
            Pune(l, "GESTIMPLICITA", V(Int(s, "CodGest")));
            Pune(l, "TG", s->FieldByName("TG")->Value());
            if (Int(s, "CodLinieComanda") != 0 && !Sir(s, "ObsArticol").isEmpty())
                Pune(l, "OBS", V(Sir(s, "ObsArticol")));
            l->Post();
        }
    }
    h->Edit();
    // The discount is added with its sign, as on output documents, so a negative percentage works
    // against the returned value.
    Pune(h, "TVADOC", V(valTVA + tvaDisc));
    Pune(h, "VALDOC", V(valDoc + valDisc + valTVA + tvaDisc));
    h->Post();
    if (!g.DoPostRecord())
    {
        if (c->InTransaction())
            c->Rollback();
        qlvdata::ShowMessage(g.EroareOracle, String(), qlvdata::TMsgDlgKind::Warning);
        return;
    }
    if (c->InTransaction())
        c->Commit();
    CurataLiniiManFact(Doc);
    h->First();
    DocumentEmis(g.RecID, h, Int(h, "PARTENER"));
    ExportBCSIntrare(g, h);
}

// ---- orders ----

void TEGenFact::Genereaza_O_Comanda(int NrFact)
{
    TDocGenerat &d = ListaFacturi[size_t(NrFact)];
    TStringList valori;
    SpargeLinie(d.Cheie, "|", &valori);
    ZilePlata = int32_t(IntDin(valori, "Zile"));
    CodPartDoc = IntDin(valori, "Part");
    CodSediuDoc = IntDin(valori, "Locatie");
    CodFiscalDoc = IntDin(valori, "CodFiscal");
    // Orders carry no delivery number, so only the output book is checked.
    CarneteDisponibile(true, false);
    DoGenerareComanda(d);
}

// Writes the order, posts it and reserves its stock. Unlike the other two document paths, an
// exception here is passed on and stops the batch.
void TEGenFact::DoGenerareComanda(TDocGenerat &Doc)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    TGenerareComenzi g(true, 0, c);
    TDataSet *m = ManevraMaster.get();
    const TAnLuna luna = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const bool k18 = TipDoc == 18;
    qlvtools::CallProc("PKG_COMANDA.SETNRDOC_I", {0.0, int64_t(0)}, c);
    CarnetIesiri->SetNrDoc();
    if (m->State() == dsEdit || m->State() == dsInsert)
        m->Post();
    TDataSet *h = g.TmpComanda;
    h->Append();
    Pune(h, "CODCOMANDA", V(int32_t(-1)));
    Pune(h, "TIPDOC", V(TipDoc));
    Pune(h, "ANULAT", V(int32_t(0)));
    Pune(h, "OPERAT", V(int32_t(1)));
    Pune(h, "INCHISA", V(int32_t(0)));
    Pune(h, "PREFIXDOC", V(TipDoc < NrMachete ? Copy(QlvMachete[TipDoc].Prefix, 1, 3) : String()));
    Pune(h, "NRDOC", V(IntToStr(HI("NrDoc"))));
    Pune(h, "CARNETDOC", V(HI("CarnetDoc")));
    Pune(h, "DATADOC", m->FieldByName("DataDoc")->Value());
    if (k18)
    {
        Pune(h, "PARTENER", V(CodPartDoc));
        Pune(h, "CODLOCATIE", V(CodSediuDoc));
        Pune(h, "CODFISCAL", V(CodFiscalDoc));
        Pune(h, "PRETAMANUNT", V(Real(m, "PretCuAmanunt")));
        // A delivery disposition is an order of type 18 with this mark, plus a starting warehouse
        // stage when the constant asks for it.
        if (isDispLivrare)
        {
            Pune(h, "DISPLIVRARE", V(int32_t(1)));
            if (KConst && KConst->GetConstObj("ImplicitAprobWMS_DL", true)->AsInteger() == 1)
                Pune(h, "STADIUWMS", V(int32_t(1)));
        }
    }
    else
        Pune(h, "CODGEST", V(HI("CodGestProd")));
    Pune(h, "AN", V(int32_t(luna.An)));
    Pune(h, "LUNA", V(int32_t(luna.Luna)));
    Pune(h, "MONEDA", V(HI("CodMoneda")));
    Pune(h, "DELEGAT", V(HI("Delegat")));
    Pune(h, "AGENT", V(HI("Agent")));
    Pune(h, "SUBUNITATEA", V(g_SubunitateDoc));
    Pune(h, "SERIADOC", V(Sir(m, "SeriaDoc")));
    h->Post();

    std::stable_sort(Doc.Linii.begin(), Doc.Linii.end(),
                     [](const RecKStoc &a, const RecKStoc &b) { return a.RecKey.TipArt < b.RecKey.TipArt; });
    int32_t ultim = 0;
    for (RecKStoc &r : Doc.Linii)
        if (r.IndexLocal == 0)
            r.IndexLocal = ++ultim;
    const bool lansare = KConst && (KConst->GetConstObj("ImplicitLansare", true)->AsInteger() == 1 ||
                                    KConst->GetConstObj("UtilizareProdP", true)->AsInteger() == 1);
    // With this constant set, the order gets neither stock rows nor reservations; both steps below
    // test it.
    const bool faraRezervare = KConst && KConst->GetConstObj("GenCmdFaraRezerv", true)->AsInteger() == 1;
    double valDoc = 0, valDisc = 0;
    int32_t cheieLinie = 0, cheieLivr = 0, cheieLink = 0;
    TDataSet *l = g.TmpComanda1;
    for (RecKStoc &r : Doc.Linii)
    {
        const KEYE &k = r.RecKey;
        const double pu = GetUnitar(k.AdDim) * k.Pret;
        // orders of a management unit take whole units
        const double cant = TipDoc == 43 ? std::ceil(r.Cant - 1e-9) : r.Cant;
        const int32_t cheie = --cheieLinie;
        l->Append();
        Pune(l, "CODCOMANDA1", V(cheie));
        Pune(l, "CODCOMANDA", V(int32_t(-1)));
        Pune(l, "INDEXLOCAL", V(r.IndexLocal));
        Pune(l, "CODOBIECT", V(k.Art));
        Pune(l, "UMSEC", V(k.UM));
        Pune(l, "PU", V(pu));
        // The three quantities start out equal. For type 43, 1e-9 is taken off before rounding up,
        // so 2.1 becomes 3 while 3.0000000001, a mere calculation remainder, stays 3.
        Pune(l, "CANTCOMANDAT", V(cant));
        Pune(l, "CANTACCEPTAT", V(cant));
        Pune(l, "RESTACCEPTAT", V(cant));
        // KConst needs no test of its own here, since lansare can be true only when it exists.
        if (lansare && KConst->SetRecordNartObj(k.Art) && Real(KConst->GetNArtObj(), "ProdusPropriu") > 0)
            Pune(l, "CULANSARE", V(int32_t(1)));
        // The document date is the default term; a delivery term on a source line replaces it
        // further down.
        Pune(l, "TERMEN", m->FieldByName("DataDoc")->Value());
        Pune(l, "ADDIM", V(k.AdDim));
        Pune(l, "PROCDISC", V(k.Discount));
        Pune(l, "OBS", V(k.Obs));
        Pune(l, "PRETORIG", V(k.Pret));
        Pune(l, "COEFDISCMAJ", V(GetUnitar(k.AdDim) * GetUnitar(k.Discount)));
        Pune(l, "SCADENTA", V(ZilePlata));
        Pune(l, "D1", V(k.D1));
        Pune(l, "D2", V(k.D2));
        Pune(l, "D3", V(k.D3));
        Pune(l, "CANTUM1", V(r.CantUM1));
        Pune(l, "ACCEPTUM1", V(r.CantUM1));
        // The price in the second unit is worked back from the line value: 10 units at 5 over 4
        // second units give 12.5. The test avoids a division by zero.
        if (r.CantUM1 != 0)
            Pune(l, "PRETUM1", V(QlvRound(cant * pu / r.CantUM1, 2)));
        // Quantity and price were already converted when the lines were merged, so the parity left
        // on the line is 1.
        Pune(l, "PARITATE", V(int32_t(1)));
        Pune(l, "TIPLINIE", V(String(k.TipArt == "0" ? "=" : "S")));
        Pune(l, "VALOARE", V(cant * pu));
        l->Post();
        valDoc += pu * cant;
        valDisc += pu * cant * k.Discount / 100;
        // The link is written only for dispositions. On a plain order of type 18 this field holds
        // payment days, which must not be taken for an order line.
        if (isDispLivrare && k.CodLinieComanda != 0)
        {
            TDataSet *link = g.TmpCmdLivrLink;
            link->Append();
            Pune(link, "CODCMDLIVRLINK", V(int32_t(--cheieLink)));
            Pune(link, "CODCOMANDA1", V(cheie));
            Pune(link, "CODLINIECOMANDA", V(k.CodLinieComanda));
            Pune(link, "CANT", V(r.Cant));
            link->Post();
        }
        for (int32_t sursa : r.ListaSelectii)
        {
            if (!LocateLinie(sursa))
                continue;
            TDataSet *s = ManevraFact.get();
            if (k.TipArt == "0" && !faraRezervare)
            {
                TDataSet *d = g.TmpLivr1;
                d->Append();
                // the order package gives the reservations their delivery
                Pune(d, "CODLIVR1", V(int32_t(--cheieLivr)));
                // The order line's key stands in CODIES1, and RezervaPozitiileComenzii joins on
                // that column to find the line again.
                Pune(d, "CODIES1", V(cheie));
                Pune(d, "CODLINIECOMANDA", V(cheie));
                Pune(d, "CODNIRSTOC", V(Int(s, "CodNirStoc")));
                Pune(d, "CODNIRSER", V(Int(s, "CodNirSer")));
                Pune(d, "CANT", V(Real(s, "Cant")));
                Pune(d, "UMSEC", V(k.UM));
                Pune(d, "CANTUM1", V(Real(s, "CantUM1")));
                Pune(d, "PARITATE", V(Real(s, "Paritate")));
                Pune(d, "CODOBIECT", V(Int(s, "CodObiect")));
                Pune(d, "TG", s->FieldByName("TG")->Value());
                d->Post();
            }
            if (Real(s, "TermenLivrare") != 0)
            {
                l->Edit();
                Pune(l, "TERMEN", s->FieldByName("TermenLivrare")->Value());
                l->Post();
            }
        }
        // The running totals are written after each line, so the header is complete once the last
        // line is done. The order value carries the discount but no VAT.
        h->Edit();
        Pune(h, "VALOARE", V(valDoc + valDisc));
        Pune(h, "VALDISCOUNT", V(valDisc));
        h->Post();
    }
    // a refused order ends the run; its lines and locks stay in the window until the order is posted. The order
    // and its reservations are saved together: an order whose stock the server would not reserve is not kept.
    if (!c->InTransaction())
        c->StartTransaction();
    try
    {
        g.DoPostRecord();
        // Needs the order's final key, known only after the post, and runs in the same
        // transaction, so a failed reservation also undoes the order.
        if (!faraRezervare)
            RezervaPozitiileComenzii(g.RecID);
    }
    catch (...)
    {
        if (c->InTransaction())
            c->Rollback();
        // Passed on after the rollback, so the source lines are not removed and the remaining
        // documents are not attempted.
        throw;
    }
    c->Commit();
    CurataLiniiManFact(Doc);
    h->First();
    DocumentEmis(g.RecID, h, Int(h, "PARTENER"));
}

// Reads back the stock rows saved with the order and creates one reservation for each. It must run
// on the same connection, before the commit, to see those rows. Rows without a stock position or
// with no quantity are left out by the query.
void TEGenFact::RezervaPozitiileComenzii(int64_t CodComanda)
{
    // the stock positions the order's lines hold become their reservations, where the stock is reserved
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT L.CODIES1, L.CODNIRSTOC, L.CODNIRSER, L.CANT, L.UMSEC, C.CODOBIECT FROM <OWNER>.LIVR1 L JOIN "
                 "<OWNER>.COMANDA1 C ON C.CODCOMANDA1 = L.CODIES1 WHERE C.CODCOMANDA = :CODCOMANDA AND "
                 "COALESCE(L.CODNIRSTOC, 0) > 0 AND L.CANT > 0 ORDER BY L.CODLIVR1");
    q.ParamByName("CODCOMANDA").SetAsLargeInt(CodComanda);
    q.Open();
    const auto cod = [&q](const char *Camp) { return q.FieldByName(Camp)->AsLargeInt(); };
    for (q.First(); !q.Eof(); q.Next())
    {
        // Reset for each row, so every call starts from 0 and not from the previous row's result.
        // An exception leaves the loop and reaches the caller, which rolls back.
        int64_t rezervare = 0;
        RezComFrm::CreazaRezervare(cod("CODIES1"), 0, cod("CODNIRSTOC"), cod("CODNIRSER"), Real(&q, "CANT"),
                                   cod("UMSEC"), cod("CODOBIECT"), rezervare, 0);
    }
}

// Hands the document's lines to the automatic discount object. The columns are passed by position,
// then the partner, value, term and date that the discount rules need, and the calculation changes
// the lines in place.
void TEGenFact::AplicaDiscount(TGenerareIesiri &G)
{
    TDataSet *l = G.TmpIesiri1, *h = G.TmpIesiri;
    // A column the lines table does not have is passed as -1.
    const auto poz = [l](const char *Camp) { TField *f = l->FindField(Camp); return f ? int32_t(f->Index()) : -1; };
    TQlvDBDataSource sursa(nullptr);
    sursa.SetDataSet(l);
    TDiscountIesObj o(&sursa, nullptr);
    o.fld_CodLinie = poz("CODIES1");
    o.fld_Obiect = poz("CODOBIECT");
    o.fld_Cont = poz("CONTDISCOUNT");
    o.fld_TipLinie = poz("TIPLINIE");
    o.fld_DenDiscount = poz("DENOBIECT");
    o.fld_PU = poz("PU");
    o.fld_Cant = poz("CANT");
    o.fld_Valoare = poz("VALOARE");
    o.fld_TVA = poz("TVA");
    o.fld_PretOrig = poz("PRETORIG");
    o.fld_DenUM = poz("DENUM");
    o.fld_ProcTVA = poz("PROCTVA");
    o.fld_AdDim = poz("ADDIM");
    o.fld_ProcDisc = poz("PROCDISC");
    o.fld_SimbolCont = poz("SIMBOLCONTSERV");
    o.fld_CodCriteriu = poz("CODCRITERIU");
    o.fld_Paritate = poz("PARITATE");
    o.fld_CoefDiscMaj = poz("COEFDISCMAJ");
    o.fld_Clasa = poz("CODCLASA");
    o.fld_Roto = poz("ROTUNJIRE");
    o.fld_CodPromo1 = poz("CODPROMO1");
    o.fld_ValDiscPret = poz("VALDISCPRET");
    o.fld_PUReal = poz("PUREAL");
    o.NeedRotunjirePret = true;
    o.TipDoc = TipDoc;
    o.FilterManDataSets();
    h->First();
    // From here on the values come from the header, which must already hold its totals.
    o.FCodPart = Int(h, "PARTENER");
    o.FValoareFacturata = Real(h, "VALDOC");
    o.FCodLocatie = Int(h, "CODLOCATIE");
    // the days of the last line that has any, on top of the partner's own
    int32_t zile = 0;
    for (l->First(); !l->Eof(); l->Next())
        if (Int(l, "ZILE") + Int(l, "ZILECMD") != 0)
            zile = Int(l, "ZILE") + Int(l, "ZILECMD");
    // With a last non-zero line of 0 plus 30 days and 15 days in ScadentaV, the term used is 45.
    o.FZilePlata = zile + int32_t(HI("ScadentaV"));
    o.FDataReferintaDoc = h->FieldByName("DATADOC")->AsDateTime();
    o.DelegatPropriu = EsteDelegatPropriu(Int(h, "DELEGAT"));
    o.DiscountBrelmont = false;
    const int64_t tip = KConst ? KConst->GetConstObj("TipDiscAutomat", true)->AsInteger() : 0;
    // Settings 0 and 1 work line by line. Any other setting fills a column: 3 puts the discount in
    // the discount column, the rest in the AdDim column.
    if (tip != 0 && tip != 1)
    {
        o.ColoanaDisc = tip != 3 ? colAdDim : colDiscount;
        o.CalculDiscounturiAutomate(discColoana, true);
    }
    else
        o.CalculDiscounturiAutomate(discLinie, true);
}

void TEGenFact::TotaluriDinLinii(TGenerareIesiri &G)
{
    // the four totals as the lines now stand, summed as the lines were written
    TDataSet *l = G.TmpIesiri1, *h = G.TmpIesiri;
    // Saves an edit left open by the discount calculation before the cursor moves through the
    // lines.
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    double valDoc = 0, valTVA = 0, valDisc = 0, tvaDisc = 0;
    for (l->First(); !l->Eof(); l->Next())
    {
        // The value is taken as price times quantity and not from VALOARE, while the VAT is the
        // one already stored on the line.
        const double v = Real(l, "PU") * Real(l, "CANT"), tva = Real(l, "TVA"), disc = Real(l, "PROCDISC");
        valDoc += v;
        valTVA += tva;
        valDisc += v * disc / 100;
        tvaDisc += tva * disc / 100;
    }
    h->First();
    h->Edit();
    Pune(h, "TVADOC", V(valTVA + tvaDisc));
    Pune(h, "VALDOC", V(valDoc + valDisc + valTVA + tvaDisc));
    Pune(h, "VALMONETAR", V(valDisc));
    Pune(h, "TVAMONETAR", V(tvaDisc));
    h->Post();
}
