// Stock increases for deliveries stock could not supply.
#include "assets/CarnetMariri.h"
#include "documents/CarneteDoc.h"
#include "documents/generator/DocGenerator.h"
#include "documents/generator/LivrareNeoperata.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace
{
double F(TDataSet *t, const char *Camp) { return t->FieldByName(Camp)->AsFloat(); }
// Values pass through a double and are rounded to the nearest integer, so a code read as
// 41.9999999 becomes 42, where a plain cast would give 41. Codes stay exact up to 2^53.
int64_t I(TDataSet *t, const char *Camp) { return static_cast<int64_t>(std::llround(F(t, Camp))); }
// Writes go by position, reads by field name. A column inserted in the middle of a target table
// shifts these writes with no compile error.
void Pune(TDataSet *t, int Pozitie, const Variant &v) { t->Fields(Pozitie)->SetValue(v); }
Variant N(int64_t x) { return Variant(static_cast<long long>(x)); }
Variant D(double x) { return Variant(x); }

} // namespace

// Keeps the pointers as given, so both tables and the optional books have to outlive the object.
// MakeLinkMarire later writes into LivrTot and Livr1. A non-null aManCarnete replaces the dialog
// that asks for the books.
TMarireLaLivrareNeoperata::TMarireLaLivrareNeoperata(TDataSet *LivrTot, TDataSet *Livr1, TDateTime DataDoc,
                                                     const String &PrefixDoc, const String &NrDoc,
                                                     const TCarneteMarire *aManCarnete)
    : FLivrTot(LivrTot), FLivr1(Livr1), FDataDoc(DataDoc), FPrefixDoc(PrefixDoc), FNrDoc(NrDoc),
      FManCarnete(aManCarnete)
{
}

TMarireLaLivrareNeoperata::~TMarireLaLivrareNeoperata() = default;

// GrupeazaLivrari fills Lista from the delivery rows, and its answer decides whether the run goes
// on. The three refusals return false before any stock is read; Gata goes on to build FManStoc,
// which PozitieStocGasita searches.
bool TMarireLaLivrareNeoperata::AmDatePentruGenerare()
{
    // Mute silences the text, not the result: a muted caller gets the same false.
    auto info = [this](const char *Mesaj) {
        if (!Mute)
            MultiLangMsgDlg(Mesaj, "", mtInformation, taCenter, {mbOK}, mbOK, 0);
    };
    switch (docgen::GrupeazaLivrari(FLivrTot, Lista))
    {
    case docgen::TGrupare::FaraGestiune:
        info("Trebuie sa precizezi gestiunea la articolele la care faci marire de stoc");
        return false;
    case docgen::TGrupare::FaraTipContabil:
        info("Trebuie sa precizezi tipul contabil la articolele la care faci marire de stoc");
        return false;
    case docgen::TGrupare::Nimic:
        info("Nu gasesc articole care sa intruneasca conditiile pentru marire de stoc");
        return false;
    case docgen::TGrupare::Gata:
        break;
    }
    CheckStocPentruMariri();
    return true;
}

namespace docgen
{
// Puts the wanted keys in TMP_MARIRI_STOC, joins them to the stock positions entered up to the
// given day and hands the rows to the caller as a table in memory. DoarCuStoc decides about
// positions with nothing left: the consumption note asks for stock above 0, the stock increase
// also accepts 0.
std::unique_ptr<TMemTable> SimulareStoc(const std::vector<TCheieStoc> &Chei, TDateTime Data, bool DoarCuStoc)
{
    TQlvSQLConnection *c = NVLConnection(nullptr);
    // Keys of an earlier call have to go first, or their positions would come back among the new
    // ones.
    c->ExecuteDirect("DELETE FROM TMP_MARIRI_STOC");
    // The autonomous transaction commits just the key, so work still pending in the session's own
    // transaction is not committed with it.
    for (const TCheieStoc &k : Chei)
        c->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\r\nBEGIN\r\n  INSERT INTO TMP_MARIRI_STOC (CODOBIECT, "
                         "CODGEST, CODIOART) VALUES (" +
                         IntToStr(k.CodObiect) + ", " + IntToStr(k.Gest) + ", " + IntToStr(k.CodIoArt) +
                         ");\r\n  COMMIT;\r\nEND;");
    // Runs ahead of the select, which joins the TMP_..._LUNA tables. TMP_IOART_LUNA is an inner
    // join, so a position whose type has no row there is dropped; the other three are left joins
    // and drop nothing.
    c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    // A user without unit restrictions has none listed.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    // The remaining stock comes from the serial row when there is one, otherwise from the
    // position, so a position with two serials gives two rows. PRETACHIZ is the price less the
    // markup: 12 with a markup of 2 gives 10. A missing VAT rate becomes -1, which keeps it apart
    // from a real 0. A key with CODIOART 0 matches positions of any type.
    q.SetSQLText(
        "SELECT S.CODNIRSTOC, S.UMSEC, S.CODOBIECT, COALESCE(S.PRET, 0) - COALESCE(S.ADAOS, 0) AS PRETACHIZ, "
        "COALESCE(S.PRET, 0) AS PRET, COALESCE(S.ADAOS, 0) AS ADAOS, COALESCE(S.TVA, 0) AS TVA, S.FURN, S.DATAACHIZ, "
        "COALESCE(S.TIPSERIE, 0) AS TIPSERIE, COALESCE(NS.REST, S.REST, 0) AS STOC, SR.SERIE, "
        "COALESCE(NS.CODNIRSER, 0) AS CODNIRSER, NS.CODSERIE, NA.CODTVA, COALESCE(TV.PROCENT, -1) AS PROCTVA, "
        "IO.MG, S.CODIOART, COALESCE(IO.DIFPRET, 0) AS DIFPRET, COALESCE(IO.ARETVANEEX, 0) AS ARETVANEEX, N.GEST, "
        "NS.DATAPROD, NS.CODCERTIF, NS.STARE, NS.TG AS TGSER, NS.OBS AS OBSSER, N.DATANIR AS INTRATLA, S.CODLOCATIE, "
        "COALESCE(S.D1, 0) AS D1, COALESCE(S.D2, 0) AS D2, COALESCE(S.D3, 0) AS D3, 0 AS RELATIEUM1, "
        "COALESCE(NS.REST, S.REST, 0) AS REST "
        "FROM <OWNER>.NIRSTOC S JOIN <OWNER>.NIR N ON N.CODNIR = S.CODNIR "
        "JOIN <OWNER>.TMP_MARIRI_STOC M ON M.CODOBIECT = S.CODOBIECT AND M.CODGEST = N.GEST AND (M.CODIOART = S.CODIOART OR M.CODIOART = 0) "
        "JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = S.CODOBIECT "
        "JOIN <OWNER>.TMP_IOART_LUNA IO ON IO.CODIOART = S.CODIOART "
        "LEFT JOIN <OWNER>.TMP_NARTOBJ_LUNA OL ON OL.CODOBIECT = S.CODOBIECT "
        "LEFT JOIN <OWNER>.TMP_NART_LUNA NA ON NA.CODARTICOL = COALESCE(OL.CODARTICOL, O.CODARTICOL) "
        "LEFT JOIN <OWNER>.TMP_NTVA_LUNA TV ON TV.CODTVA = NA.CODTVA "
        "LEFT JOIN <OWNER>.NIRSER NS ON NS.CODNIRSTOC = S.CODNIRSTOC "
        "LEFT JOIN <OWNER>.NSERII SR ON SR.CODSERIE = NS.CODSERIE "
        "WHERE COALESCE(NS.REST, S.REST, 0) " +
        String(DoarCuStoc ? "> 0" : ">= 0") + " AND N.DATANIR <= To_Date('" + FormatDateTime("dd.mm.yyyy", Data) +
        "', 'DD.MM.YYYY') AND COALESCE(O.BLOCAT, 0) = 0 AND COALESCE(N.OPERAT, 1) = 1 "
        "AND COALESCE(IO.MG, 0) NOT IN (5, 3) AND (NOT EXISTS (SELECT 1 FROM <OWNER>.TMP_GESTDEDICATE) OR N.GEST IN "
        "(SELECT CODGEST FROM <OWNER>.TMP_GESTDEDICATE))");
    q.Open();
    auto m = std::make_unique<TMemTable>(nullptr);
    // The copy lives on after the query closes and can be edited; AdaugaNirNou appends its own
    // positions to it.
    m->CopyDataSet(q, true);
    // With DataAchiz last, the rows of one object, unit and type lie in order of purchase date.
    // The choice between first and last match in PozitieStocGasita rests on this order.
    m->SetIndexFieldNames("CodObiect;Gest;CodIoArt;DataAchiz");
    return m;
}
} // namespace docgen

// A position left at 0 still counts: the note increases it.
void TMarireLaLivrareNeoperata::CheckStocPentruMariri()
{
    // PozitieStocGasita compares the same three values later, so the key and that comparison have
    // to change together.
    std::vector<docgen::TCheieStoc> chei;
    for (const docgen::TGrupLivrare &g : Lista)
        chei.push_back({g.CodObiect, g.Gest, g.CodIoArt});
    FManStoc = docgen::SimulareStoc(chei, FDataDoc, false);
}

// Searches the simulation for the group's object, unit and type and leaves the cursor on the
// chosen row, which ScrieInIesiri1 and ScrieInLivrari then read. With MarirePrelAuto at 1 the last
// match wins, otherwise the first: of purchases on 1 March and 5 March, the setting picks 5 March.
// On false the cursor is on no matching row.
bool TMarireLaLivrareNeoperata::PozitieStocGasita(const docgen::TGrupLivrare &g)
{
    TKConst *k = NVLKConst(nullptr);
    const bool ultima = k && k->AsInteger("MarirePrelAuto") == 1;
    TMemTable *s = FManStoc.get();
    bool gasita = false;
    TBookmark aleasa;
    for (s->First(); !s->Eof(); s->Next())
        if (I(s, "CODOBIECT") == g.CodObiect && I(s, "GEST") == g.Gest && I(s, "CODIOART") == g.CodIoArt)
        {
            // The search for the last match runs on to the end of the table, so the candidate is
            // kept as a bookmark and the cursor returns to it afterwards.
            if (!gasita || ultima)
                aleasa = s->GetBookmark();
            gasita = true;
            if (!ultima)
                break;
        }
    if (gasita)
        s->GotoBookmark(aleasa);
    return gasita;
}

// Builds a stock entry for a group that needs a new position: entry header, line, NIR, position
// and, for serial types, a serial row. The entry carries quantity 0, as the group's quantity is
// written by ScrieInLivrari. The same position is then appended to FManStoc, so the caller goes on
// as if PozitieStocGasita had just found it.
void TMarireLaLivrareNeoperata::AdaugaNirNou(TGenerareIesiri &m, const docgen::TGrupLivrare &g, double Pret,
                                             double Adaos, double RelatieUM1)
{
    NiruriNoi = true;
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const int64_t um = docgen::CodUMSecObiect(g.CodObiect, aConnection);
    TDataSet *h = m.TmpIntrari, *li = m.TmpIntrari1, *n = m.TmpNir, *s = m.TmpNirStoc, *ser = m.TmpNirSer;
    // The counters start at 0 and are lowered before use, so the first key is -1 and the next -2.
    // The local copy lets the line and the NIR point back at this header.
    const int64_t intr = --aCodIntr;
    h->Append();
    Pune(h, 0, N(intr));
    Pune(h, 1, N(1));
    Pune(h, 2, N(0));
    Pune(h, 3, N(0));
    Pune(h, 4, N(1));
    Pune(h, 5, Variant(String("F")));
    h->Fields(7)->SetAsDateTime(FDataDoc);
    h->Post();
    const int64_t linie = --aCodIntr1;
    li->Append();
    Pune(li, 0, N(linie));
    Pune(li, 1, N(intr));
    Pune(li, 2, N(-linie));
    Pune(li, 4, N(um));
    Pune(li, 5, N(l.An));
    Pune(li, 6, N(l.Luna));
    Pune(li, 9, N(g.CodObiect));
    Pune(li, 10, D(0));
    Pune(li, 11, D(0));
    Pune(li, 12, D(0));
    li->Post();
    const int64_t nir = --aCodNIR;
    n->Append();
    Pune(n, 0, N(nir));
    Pune(n, 1, N(intr));
    n->Fields(6)->SetAsDateTime(FDataDoc);
    Pune(n, 7, N(g.Gest));
    Pune(n, 9, N(15));
    Pune(n, 10, N(0));
    Pune(n, 11, N(0));
    Pune(n, 12, N(1));
    n->Post();
    const int64_t poz = --aCodNirstoc;
    s->Append();
    Pune(s, 0, N(poz));
    // Column 1 ties the position to its NIR and column 2 to its entry line, so both need their
    // keys before this point.
    Pune(s, 1, N(nir));
    Pune(s, 2, N(linie));
    Pune(s, 6, D(0));
    Pune(s, 7, N(um));
    Pune(s, 8, N(g.CodObiect));
    Pune(s, 9, N(g.CodIoArt));
    // Both amounts are 0 when the group had no position to take a price from.
    Pune(s, 10, D(Pret));
    Pune(s, 11, D(Adaos));
    Pune(s, 13, N(g.TipSerie));
    Pune(s, 15, D(0));
    Pune(s, 22, D(0));
    Pune(s, 24, D(0));
    s->Fields(29)->SetAsDateTime(FDataDoc);
    Pune(s, 30, N(1));
    Pune(s, 34, D(g.D1));
    Pune(s, 35, D(g.D2));
    Pune(s, 36, D(g.D3));
    Pune(s, 43, D(1));
    Pune(s, 62, D(RelatieUM1));
    s->Post();
    String serie;
    if (g.TipSerie != 0)
    {
        // "0" is the serial unless the user enters another. The prompt needs AlwaysSerieNoua and a
        // found object record, whose name is passed to it; if it is cancelled, "0" stays.
        serie = "0";
        TKConst *k = NVLKConst(nullptr);
        if (AlwaysSerieNoua && k && k->SetRecordNartObj(g.CodObiect))
        {
            String raspuns;
            if (InputStringValue(k->GetNArtObj()->FieldByName("Denumire")->AsString(), "Serie", raspuns, false, false))
                serie = raspuns;
        }
        ser->Append();
        Pune(ser, 0, N(--aCodNirSer));
        Pune(ser, 1, N(poz));
        Pune(ser, 2, N(-1));
        Pune(ser, 3, D(0));
        Pune(ser, 4, D(0));
        Pune(ser, 6, D(0));
        Pune(ser, 7, D(0));
        Pune(ser, 18, Variant(serie));
        ser->Post();
    }
    // the simulation's new current row
    TMemTable *ms = FManStoc.get();
    // Once posted, this row has to stay current, because both writing methods read the position
    // from the cursor. CODTVA, TVA, DIFPRET and ARETVANEEX are given no value here.
    ms->Append();
    ms->FieldByName("CODNIRSTOC")->SetAsLargeInt(poz);
    // For serial types the counter still holds the key of the serial row just written. 0 means no
    // serial, the same marker the query uses.
    ms->FieldByName("CODNIRSER")->SetAsLargeInt(g.TipSerie != 0 ? aCodNirSer : 0);
    ms->FieldByName("CODOBIECT")->SetAsLargeInt(g.CodObiect);
    ms->FieldByName("GEST")->SetAsLargeInt(g.Gest);
    ms->FieldByName("UMSEC")->SetAsLargeInt(um);
    ms->FieldByName("CODIOART")->SetAsLargeInt(g.CodIoArt);
    ms->FieldByName("PRET")->SetAsFloat(Pret);
    ms->FieldByName("ADAOS")->SetAsFloat(Adaos);
    ms->FieldByName("PRETACHIZ")->SetAsFloat(Pret - Adaos);
    ms->FieldByName("PROCTVA")->SetAsFloat(-1);
    ms->FieldByName("D1")->SetAsFloat(g.D1);
    ms->FieldByName("D2")->SetAsFloat(g.D2);
    ms->FieldByName("D3")->SetAsFloat(g.D3);
    ms->FieldByName("RELATIEUM1")->SetAsFloat(RelatieUM1);
    ms->Post();
}

// Writes one line of the note from the current row of FManStoc, so the cursor must already be on
// the group's position. Total grows by price times quantity: 3 pieces at 12.50 add 37.50.
void TMarireLaLivrareNeoperata::ScrieInIesiri1(TGenerareIesiri &m, double Cant, double &Total)
{
    TMemTable *s = FManStoc.get();
    TDataSet *l = m.TmpIesiri1;
    // Counted before Append, so it covers finished lines and the numbering starts at 1.
    const int nr = l->RecordCount() + 1;
    const double pret = F(s, "PRET");
    l->Append();
    Pune(l, 0, N(--aCodIes1));
    Pune(l, 1, N(0));
    Pune(l, 2, N(nr));
    Pune(l, 3, Variant(String("=")));
    Pune(l, 4, N(I(s, "UMSEC")));
    Pune(l, 7, N(I(s, "CODOBIECT")));
    Pune(l, 8, D(pret));
    Pune(l, 9, D(pret));
    Pune(l, 10, D(Cant));
    Pune(l, 11, D(0));
    Pune(l, 77, D(1));
    Pune(l, 78, D(F(s, "PROCTVA")));
    Pune(l, 85, s->FieldByName("CODTVA")->AsVariant());
    l->Post();
    Total += pret * Cant;
}

// Writes the delivery side of a note line: a total row and a detail row, both for the whole
// quantity and both carrying CodIes1. Column 36 of the detail holds the key of its total row.
void TMarireLaLivrareNeoperata::ScrieInLivrari(TGenerareIesiri &m, int64_t CodIes1, double Cant,
                                               const docgen::TGrupLivrare &g)
{
    TMemTable *s = FManStoc.get();
    // CodLivr at 0 means that the note has no delivery header yet. The first group writes it and
    // sets -1, which later groups reuse. DoGenerareMarire has to reset it for a new note, or the
    // header would be skipped.
    if (CodLivr == 0)
    {
        CodLivr = -1;
        TDataSet *h = m.TmpLivr;
        h->Append();
        Pune(h, 0, N(CodLivr));
        Pune(h, 2, N(0));
        h->Fields(6)->SetAsDateTime(FDataDoc);
        Pune(h, 8, N(15));
        Pune(h, 9, N(0));
        Pune(h, 10, N(0));
        Pune(h, 11, N(1));
        Pune(h, 1, N(0));
        Pune(h, 4, N(Carnete.CarnetLivr));
        Pune(h, 5, D(Carnete.NrLivr));
        h->Post();
    }
    const double pret = F(s, "PRET"), adaos = F(s, "ADAOS"), procTva = F(s, "PROCTVA");
    TDataSet *t = m.TmpLivrTot;
    const int64_t tot = --aCodLivrTot;
    t->Append();
    Pune(t, 0, N(tot));
    Pune(t, 1, N(CodLivr));
    Pune(t, 2, N(CodIes1));
    Pune(t, 3, N(g.CodObiect));
    Pune(t, 5, D(Cant));
    Pune(t, 7, N(I(s, "CODIOART")));
    Pune(t, 8, D(pret - adaos));
    Pune(t, 9, D(pret));
    Pune(t, 15, D(procTva));
    Pune(t, 16, N(I(s, "DIFPRET")));
    Pune(t, 17, N(I(s, "ARETVANEEX")));
    t->Post();
    TDataSet *d = m.TmpLivr1;
    d->Append();
    Pune(d, 0, N(--aCodLivr1));
    Pune(d, 1, N(CodLivr));
    Pune(d, 2, N(CodIes1));
    Pune(d, 5, N(I(s, "CODNIRSTOC")));
    Pune(d, 6, D(Cant));
    // With no serial the column is left unset, so the row does not point at a serial row 0.
    if (I(s, "CODNIRSER") != 0)
        Pune(d, 7, N(I(s, "CODNIRSER")));
    Pune(d, 9, N(I(s, "UMSEC")));
    Pune(d, 25, D(1));
    Pune(d, 27, N(I(s, "CODIOART")));
    Pune(d, 28, N(g.CodObiect));
    Pune(d, 31, D(pret));
    Pune(d, 32, D(pret - adaos));
    Pune(d, 33, D(adaos));
    Pune(d, 34, D(F(s, "TVA")));
    Pune(d, 35, D(procTva));
    Pune(d, 36, N(tot));
    Pune(d, 49, N(I(s, "DIFPRET")));
    Pune(d, 50, N(I(s, "ARETVANEEX")));
    d->Post();
}

// Asks for the two books and their numbers, and returns true when the user confirms. Carnete is
// filled just in that case; a cancel leaves it as it was, and DoGenerareMarire stops before
// building anything.
bool TMarireLaLivrareNeoperata::ExistaCarneteDocumente()
{
    TMemTable m(nullptr);
    m.FieldDefs().Add("CarnetDoc", ftInteger);
    m.FieldDefs().Add("NrDoc", ftFloat);
    m.FieldDefs().Add("SeriaDoc", ftString, 6);
    m.FieldDefs().Add("CarnetLivr", ftFloat);
    m.FieldDefs().Add("NrLivr", ftFloat);
    m.CreateDataSet();
    m.Append();
    // the note's books: stock increases (15) and deliveries (40), each the user's own with its next free number
    auto factura = std::make_unique<TCarnetDoc>(15, &m, 0, 1, 2, -1, false, false, false);
    // 3 and 4 are the positions of CarnetLivr and NrLivr among the fields defined above, and -1
    // stands where the other book has its series field. A field inserted before them would shift
    // these positions.
    auto livrare = std::make_unique<TCarnetDoc>(40, &m, 3, 4, -1, -1, false, false, false);
    for (TCarnetDoc *c : {factura.get(), livrare.get()})
    {
        c->RecordChange();
        c->SetCarnetDoc();
    }
    if (m.FieldByName("CarnetDoc")->AsLargeInt() != 0)
        factura->SetNrDoc();
    if (m.FieldByName("CarnetLivr")->AsLargeInt() != 0)
        livrare->SetNrDoc();
    bool ok = false;
    {
        auto f = std::make_unique<TECarneteMarireStoc>(nullptr);
        ECarneteMarireStoc = f.get();
        f->Leaga(&m, factura.get(), livrare.get());
        ok = f->ShowModal() == mrOk;
    }
    if (ok)
    {
        // A record still being edited is posted first, so that the reads below take its final
        // values.
        if (m.State() == dsEdit || m.State() == dsInsert)
        {
            m.UpdateRecord();
            m.Post();
        }
        Carnete.CarnetDoc = m.FieldByName("CarnetDoc")->AsLargeInt();
        Carnete.NrDoc = m.FieldByName("NrDoc")->AsFloat();
        Carnete.SeriaDoc = m.FieldByName("SeriaDoc")->AsString();
        Carnete.CarnetLivr = m.FieldByName("CarnetLivr")->AsLargeInt();
        Carnete.NrLivr = m.FieldByName("NrLivr")->AsFloat();
    }
    return ok;
}

// Builds the note in temporary tables, with one line per group in Lista, and posts it in a single
// DoPostRecord. Returns false when the dialog is cancelled or the post is refused. The delivery
// rows of the caller are touched only after a successful post.
bool TMarireLaLivrareNeoperata::DoGenerareMarire()
{
    // Books given by the caller win over the dialog. A muted run without them goes on with what
    // Carnete already holds.
    if (FManCarnete)
        Carnete = *FManCarnete;
    else if (!Mute && !ExistaCarneteDocumente())
        return false;
    TGenerareIesiri m(0, 15, 0, aConnection, nullptr);
    // A new note starts its temporary keys from -1 again, so all the counters behind them go back
    // to 0 together.
    aCodIes1 = aCodLivrTot = aCodLivr1 = aCodNirstoc = aCodNIR = aCodIntr1 = aCodIntr = aCodNirSer = 0;
    CodLivr = 0;
    NiruriNoi = false;
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TDataSet *h = m.TmpIesiri;
    h->Append();
    Pune(h, 1, N(15));
    Pune(h, 2, N(0));
    Pune(h, 3, N(0));
    Pune(h, 4, N(1));
    Pune(h, 5, Variant(String("PV")));
    Pune(h, 6, N(Carnete.CarnetDoc));
    Pune(h, 7, Variant(FloatToStr(Carnete.NrDoc)));
    h->Fields(8)->SetAsDateTime(FDataDoc);
    Pune(h, 12, D(0));
    Pune(h, 13, D(0));
    Pune(h, 19, N(0));
    Pune(h, 21, Variant(FPrefixDoc + " " + FNrDoc));
    Pune(h, 22, N(l.An));
    Pune(h, 23, N(l.Luna));
    Pune(h, 27, Variant(Carnete.SeriaDoc));
    Pune(h, 28, N(0));
    Pune(h, 29, N(0));
    Pune(h, 30, N(0));
    Pune(h, 34, N(GetSubunitateDoc(g_Subunitate(), true)));
    Pune(h, 42, N(0));
    Pune(h, 43, N(0));
    Pune(h, 44, D(1));
    Pune(h, 47, N(1));
    h->Post();
    double total = 0;
    for (const docgen::TGrupLivrare &g : Lista)
    {
        bool gasita = PozitieStocGasita(g);
        // A group of serial type 2 gets a new position even though one was found when
        // AlwaysSerieNoua is set. The found one then serves as the source of the price.
        const bool serieNoua = gasita && g.TipSerie == 2 && AlwaysSerieNoua;
        if (!gasita || serieNoua)
        {
            double pret = 0, adaos = 0, relatie = 0;
            if (serieNoua)
            {
                // the latest position of the range gives the new one its price
                TMemTable *s = FManStoc.get();
                for (s->Last(); !s->Bof(); s->Prior())
                    if (I(s, "CODOBIECT") == g.CodObiect && I(s, "GEST") == g.Gest && I(s, "CODIOART") == g.CodIoArt)
                    {
                        pret = F(s, "PRET");
                        adaos = F(s, "ADAOS");
                        relatie = F(s, "RELATIEUM1");
                        break;
                    }
            }
            AdaugaNirNou(m, g, pret, adaos, relatie);
        }
        ScrieInIesiri1(m, g.Cant, total);
        // ScrieInIesiri1 has just posted its line and left it current, so column 0 is the key that
        // ties the delivery rows to it. Swapping the two calls would tie them to the previous
        // line.
        ScrieInLivrari(m, m.TmpIesiri1->Fields(0)->AsLargeInt(), g.Cant, g);
    }
    // The total is known only after the last group, so the header is reopened. Groups of 3 at 10
    // and 2 at 5 give 40.
    h->Edit();
    Pune(h, 12, D(total));
    h->Post();
    if (!m.DoPostRecord())
    {
        if (!Mute)
            MultiLangMsgDlg(" Eroare la generare marire de stoc \r\r" + m.EroareOracle, "", mtError, taCenter, {mbOK},
                            mbOK, 0);
        return false;
    }
    CodMarire = m.RecID;
    if (!Mute)
        MultiLangMsgDlg("A fost generata marirea de stoc PV " + FloatToStr(Carnete.NrDoc), "", mtInformation, taCenter,
                        {mbOK}, mbOK, 0);
    // The link reads the note back from the database by its key, so it has to follow the post.
    MakeLinkMarire(m.RecID);
    if (!Mute && NiruriNoi)
        MultiLangMsgDlg("``Atentie !\r\rMarirea de stoc generata contine intrari noi in stoc la care nu \r\rse cunosc "
                        "preturile de achizitie sau seriile ",
                        "", mtWarning, taCenter, {mbOK}, mbOK, 0);
    return true;
}

// Ties the caller's delivery rows to the positions used by the posted note. A row is matched by
// object, unit and type, gets a detail row in FLivr1, and has the position's prices copied back to
// it. Rows with MG 5, rows already resolved and rows without a match stay as they are.
void TMarireLaLivrareNeoperata::MakeLinkMarire(int64_t CodIes)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT L1.CODNIRSTOC, COALESCE(L1.CODNIRSER, 0) AS CODNIRSER, S.CODOBIECT, N.GEST, S.CODIOART, "
                 "S.UMSEC, COALESCE(S.PRET, 0) AS PRETINREG, COALESCE(S.PRET, 0) - COALESCE(S.ADAOS, 0) AS PRETACHIZ, "
                 "COALESCE(S.TIPSERIE, 0) AS TIPSERIE, NS.CODSERIE, SR.SERIE, S.D1, S.D2, S.D3 "
                 "FROM <OWNER>.LIVR L JOIN <OWNER>.LIVR1 L1 ON L1.CODLIVR = L.CODLIVR "
                 "JOIN <OWNER>.NIRSTOC S ON S.CODNIRSTOC = L1.CODNIRSTOC JOIN <OWNER>.NIR N ON N.CODNIR = S.CODNIR "
                 "LEFT JOIN <OWNER>.NIRSER NS ON NS.CODNIRSER = L1.CODNIRSER "
                 "LEFT JOIN <OWNER>.NSERII SR ON SR.CODSERIE = NS.CODSERIE WHERE L.CODIES = " +
                 IntToStr(CodIes) + " ORDER BY S.CODOBIECT, N.GEST, S.CODIOART, S.UMSEC");
    q.Open();
    // The new rows may not meet the caller's filter, so it is switched off. It stays off on
    // return.
    if (FLivr1->Filtered())
        FLivr1->SetFiltered(false);
    for (FLivrTot->First(); !FLivrTot->Eof(); FLivrTot->Next())
    {
        TDataSet *t = FLivrTot;
        // rows of quantity 0 are tied as well
        if (I(t, "MG") == 5 || I(t, "STOCREZOLVAT") != 0)
            continue;
        bool gasita = false;
        // The search starts again from the first position for each delivery row, so several rows
        // with the same object, unit and type share one position.
        for (q.First(); !q.Eof(); q.Next())
            if (I(&q, "CODOBIECT") == I(t, "CODOBIECT") && I(&q, "GEST") == I(t, "GEST") &&
                I(&q, "CODIOART") == I(t, "CODIOART"))
            {
                gasita = true;
                break;
            }
        if (!gasita)
            continue;
        // Parity multiplies the prices, and 0 counts as 1 so that they are not wiped out: a price
        // of 10 gives 50 at parity 5 and 10 at parity 0.
        const double par = F(t, "PARITATE") == 0 ? 1 : F(t, "PARITATE");
        FLivr1->Append();
        // A key that Append has already supplied is kept. This counter is not among those
        // DoGenerareMarire resets, so it keeps falling from one link to the next.
        if (FLivr1->Fields(0)->IsNull())
            Pune(FLivr1, 0, N(--aContorLivr1Link));
        Pune(FLivr1, 1, t->Fields(1)->AsVariant());
        Pune(FLivr1, 2, t->Fields(2)->AsVariant());
        Pune(FLivr1, 5, N(I(&q, "CODNIRSTOC")));
        Pune(FLivr1, 6, t->Fields(5)->AsVariant());
        if (I(&q, "CODNIRSER") != 0)
            Pune(FLivr1, 7, N(I(&q, "CODNIRSER")));
        Pune(FLivr1, 9, N(I(&q, "UMSEC")));
        Pune(FLivr1, 25, t->Fields(11)->AsVariant());
        Pune(FLivr1, 26, t->Fields(6)->AsVariant());
        Pune(FLivr1, 27, t->Fields(7)->AsVariant());
        Pune(FLivr1, 28, t->Fields(3)->AsVariant());
        Pune(FLivr1, 30, Variant(String("=")));
        Pune(FLivr1, 31, D(F(&q, "PRETINREG") * par));
        Pune(FLivr1, 32, D(F(&q, "PRETACHIZ") * par));
        Pune(FLivr1, 33, D((F(&q, "PRETINREG") - F(&q, "PRETACHIZ")) * par));
        Pune(FLivr1, 35, t->Fields(15)->AsVariant());
        Pune(FLivr1, 36, t->Fields(0)->AsVariant());
        Pune(FLivr1, 37, q.FieldByName("CODSERIE")->AsVariant());
        Pune(FLivr1, 38, N(I(&q, "TIPSERIE")));
        Pune(FLivr1, 39, q.FieldByName("SERIE")->AsVariant());
        Pune(FLivr1, 53, q.FieldByName("D1")->AsVariant());
        Pune(FLivr1, 54, q.FieldByName("D2")->AsVariant());
        Pune(FLivr1, 55, q.FieldByName("D3")->AsVariant());
        FLivr1->Post();
        t->Edit();
        t->Fields(8)->SetAsFloat(F(&q, "PRETACHIZ") * par);
        t->Fields(9)->SetAsFloat(F(&q, "PRETINREG") * par);
        t->Fields(14)->SetAsInteger(1);
        t->Post();
    }
}

// Runs the whole generation: group the deliveries, open a session, post the note, link it.
// Grouping comes first, so a run with nothing to do opens no session. False covers nothing to
// generate, no session, a cancelled dialog and a refused post.
bool TMarireLaLivrareNeoperata::Execute()
{
    Lista.clear();
    if (!AmDatePentruGenerare())
        return false;
    std::unique_ptr<TQlvSQLConnection> c = docgen::SesiuneAplicatie(Mute);
    bool ok = false;
    if (c)
    {
        // A borrowed pointer: the session belongs to the local c and ends with this method, so
        // aConnection is cleared on the normal path and on an exception alike.
        aConnection = c.get();
        try
        {
            ok = DoGenerareMarire();
        }
        catch (...)
        {
            aConnection = nullptr;
            Lista.clear();
            FManStoc.reset();
            throw;
        }
    }
    aConnection = nullptr;
    Lista.clear();
    FManStoc.reset();
    return ok;
}
