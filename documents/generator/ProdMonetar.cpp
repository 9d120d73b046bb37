// Production documents for the recipe lines of a retail report.
#include "documents/generator/ProdMonetar.h"

#include "documents/CarneteDoc.h"
#include "documents/generator/CampuriLucru.h"
#include "documents/generator/DocGenerator.h"
#include "documents/generator/LivrareNeoperata.h"
#include "import/LivrariAutomate.h"
#include "nomenclatures/CRelatieUM.h"
#include "production/data/NProdCompDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvProgres.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <chrono>
#include <thread>

#include <algorithm>
#include <cmath>

namespace
{
using namespace docgen::camp;
void PuneN(TDataSet *t, const char *Camp, const Variant &v) { t->FieldByName(Camp)->SetValue(v); }
// Column values are passed as Variant; this wraps text the way N and D wrap numbers.
Variant S(const String &x) { return Variant(x); }

struct TNumar
{
    // The defaults are the answer for a document outside any book: book 0, number 1, no series.
    int64_t Carnet = 0;
    double Nr = 1;
    String Seria;
};
// The book's next number, from the fields of its table; no book: outside books, number 1.
TNumar UrmatorulNumar(TCarnetDoc *c, const char *Carnet, const char *Nr, const char *Seria)
{
    TNumar r;
    TDataSet *t = c ? c->Table() : nullptr;
    if (!t)
        return r;
    // SetNrDoc works on the book's current record, so the record is put into edit state first and
    // posted afterwards if it is still open. The fields are read only after that.
    if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
    c->SetNrDoc();
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    r.Carnet = I(t, Carnet);
    r.Nr = F(t, Nr);
    // Callers whose book has no series pass a null name, as for deliveries and NIR.
    if (Seria && t->FindField(Seria))
        r.Seria = t->FieldByName(Seria)->AsString();
    return r;
}

// Runs a query on the application's connection and returns its rows as a copy in memory, which
// outlives the query object and can be edited.
std::unique_ptr<TMemTable> Deschide(const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText(Sql);
    q.Open();
    auto m = std::make_unique<TMemTable>(nullptr);
    m->CopyDataSet(q, true);
    return m;
}

// Gives the first column of the first row. No row and a NULL both give 0, so the caller cannot
// tell a missing value from a real 0.
double Scalar(const String &Sql)
{
    std::unique_ptr<TMemTable> m = Deschide(Sql);
    return m->IsEmpty() || m->Fields(0)->IsNull() ? 0 : m->Fields(0)->AsFloat();
}

// The first row wins, and NULLS LAST puts a row without a firm code after those that have one.
// With no row for the type the prefix is empty.
String PrefixTip(int32_t TipDoc)
{
    std::unique_ptr<TMemTable> m = Deschide("SELECT PREFIX FROM QLVADMIN.MAKETEPROPRII WHERE IDDOCUMENT = " +
                                            IntToStr(TipDoc) + " ORDER BY CODFIRMA NULLS LAST");
    return m->IsEmpty() ? String() : m->Fields(0)->AsString().trimmed();
}

// What the consumption and hand-over notes say of the order they come from.
String DinComanda(int64_t CodComanda)
{
    // Prefix CI and number 12 give "CI12,raportare automata". If the order is not found, just the
    // suffix remains.
    std::unique_ptr<TMemTable> m = Deschide("SELECT CAST(PREFIXDOC || NRDOC AS VARCHAR(60)) FROM COMANDA WHERE "
                                            "CODCOMANDA = " + IntToStr(CodComanda));
    return (m->IsEmpty() ? String() : m->Fields(0)->AsString()) + ",raportare automata";
}

// Cuts the time of day: 45000.75 becomes 45000.
TDateTime Ziua(TDateTime d) { return TDateTime(std::floor(static_cast<double>(d))); }

// Without a constants object the answer is 0, so settings compared with 1 count as switched off.
int64_t Constanta(const char *Nume)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->AsInteger(Nume) : 0;
}
// The progress window of one document, unless the caller runs without one; closed also on an exception.
class TProgresDoc
{
public:
    // The choice is kept in FActiv, so the destructor closes a window only if this object opened
    // one.
    TProgresDoc(bool Fara, const String &Titlu, int Pasi) : FActiv(!Fara)
    {
        if (!FActiv)
            return;
        InitProgress(nullptr, nullptr, nullptr, Titlu, false);
        SetProgressMsg(Titlu, 0, Pasi, Titlu);
    }
    ~TProgresDoc()
    {
        if (FActiv)
            CloseProgress();
    }
    // A copy would close the same window a second time.
    TProgresDoc(const TProgresDoc &) = delete;
    TProgresDoc &operator=(const TProgresDoc &) = delete;
    // One line done; the order and consumption loops also let the message queue run.
    void Pas(bool Pompa)
    {
        if (FActiv)
            RunProgress(" ");
        // This does not depend on the window: a run without progress still lets messages through.
        // Handlers run in the middle of the loop, while the document is half built.
        if (Pompa)
        {
            Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    bool FActiv;
};
} // namespace

TGenerareProdMonetar::TGenerareProdMonetar(int64_t aCodMonetar) : FCodMonetar(aCodMonetar) {}

TGenerareProdMonetar::~TGenerareProdMonetar() = default;

// Adds one code to a working table and commits it in an autonomous transaction, leaving the
// session's own transaction open. The table and column names go into the statement as plain text,
// so they have to be fixed identifiers from the code.
void TGenerareProdMonetar::BagaCod(const String &Tabela, const String &CampDest, int64_t Cod)
{
    NVLConnection(nullptr)->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r INSERT INTO " + Tabela +
                                          "(" + CampDest + ") VALUES (" + IntToStr(Cod) + ");\rCOMMIT;\rEND;");
}

// Collects the distinct units in the order in which they first appear: 7, 3, 7 gives 7, 3. That is
// also the order in which the chains are generated. The walk moves the cursor of ManLivr1.
std::vector<int64_t> TGenerareProdMonetar::GetListaGestiuni()
{
    std::vector<int64_t> r;
    for (ManLivr1->First(); !ManLivr1->Eof(); ManLivr1->Next())
    {
        const int64_t g = I(ManLivr1.get(), "CODGESTVAL");
        if (std::find(r.begin(), r.end(), g) == r.end())
            r.push_back(g);
    }
    return r;
}

// Entry point. Reads the recipe rows of the sales report and runs one chain of documents per unit,
// leaving the results in Lanturi. Lanturi is emptied first, so a run that stops early leaves no
// results of the previous one.
void TGenerareProdMonetar::DoGenerareProductie()
{
    Lanturi.clear();
    // Both the intermediate type and the AutoProdContInt setting are required; otherwise nothing
    // is generated and nothing is reported.
    if (CodContIntermed <= 0 || Constanta("AutoProdContInt") != 1)
        return;
    ManLivr1 = std::make_unique<TQlvDBSQLTable>(nullptr);
    ManLivr1->SetConnection(NVLConnection(nullptr));
    // The inner join on LIVRVAL also keeps finished rows out of a later run, because
    // LeagaNirstocMonetar deletes the LIVRVAL rows of the deliveries it has linked.
    ManLivr1->SetSQLText(
        "SELECT I.DATADOC, I.SUBUNITATEA, I1.PU, I1.CODOBIECT AS CODOBIECTIES, LV.CODIOARTVAL, LV.CODGESTVAL, L1.* "
        "FROM IESIRI I JOIN IESIRI1 I1 ON I1.CODIES = I.CODIES JOIN LIVR1 L1 ON L1.CODIES1 = I1.CODIES1 "
        "JOIN LIVRVAL LV ON LV.CODLIVR1 = L1.CODLIVR1 WHERE I.CODIES = " +
        IntToStr(FCodMonetar) +
        " AND I.TIPDOC = 16 AND COALESCE(L1.CODPRODCOMP, 0) > 0 AND COALESCE(L1.CONTINTERMED, 0) > 0 "
        "AND COALESCE(LV.CODGESTVAL, 0) > 0 ORDER BY I1.INDEXLOCAL, I1.CODIES1, L1.CODLIVR1");
    ManLivr1->Open();
    if (ManLivr1->IsEmpty())
        return;
    // All the rows belong to the one document selected by CODIES, so the first row gives the date
    // and the subunit for the whole run.
    ManLivr1->First();
    FDataDoc = Ziua(ManLivr1->FieldByName("DATADOC")->AsDateTime());
    FSubunitatea = static_cast<int32_t>(I(ManLivr1.get(), "SUBUNITATEA"));
    // The list is complete before the first chain starts, so the filter that
    // GenerareComandaInterna sets on ManLivr1 cannot shorten it.
    for (int64_t g : GetListaGestiuni())
        GenProd(g);
}

// Runs the steps of one unit in a fixed order: internal order, consumption note, hand-over note,
// link to the sale. Later steps look up the order by the key that the first one stores in l, and
// && stops at the first refusal.
void TGenerareProdMonetar::GenProd(int64_t Gest)
{
    TLant l;
    l.Gest = Gest;
    std::unique_ptr<TMemTable> den = Deschide("SELECT DEN_GEST FROM NGEST WHERE CODGEST = " + IntToStr(Gest));
    FDenGest = den->IsEmpty() ? String() : den->Fields(0)->AsString().trimmed();
    if (GenerareComandaInterna(Gest, l) && GenerareBonconsum(Gest, l) && GenerareNP(Gest, l))
        LeagaNirstocMonetar(l);
    // The chain is kept after a refusal too. If the consumption note is refused, the entry still
    // holds the key of the order that was posted, along with the error text.
    Lanturi.push_back(l);
}

bool TGenerareProdMonetar::GenerareComandaInterna(int64_t Gest, TLant &l)
{
    TGenerareComenzi g(false, 0, nullptr);
    const TAnLuna lu = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TDataSet *h = g.TmpComanda;
    const TNumar nr = UrmatorulNumar(CarnetCmd, "CarnetCMD", "NrCMD", "SeriaCMD");
    h->Append();
    // -1 is the temporary key of the header. BagaLinieCmdProd writes the same -1 in its lines, so
    // the two have to agree.
    Pune(h, 0, N(-1));
    Pune(h, 1, N(53));
    Pune(h, 2, N(0));
    Pune(h, 4, N(1));
    Pune(h, 5, S(PrefixTip(53)));
    Pune(h, 6, S(FloatToStr(nr.Nr)));
    Pune(h, 7, N(nr.Carnet));
    h->Fields(8)->SetAsDateTime(FDataDoc);
    Pune(h, 11, N(lu.An));
    Pune(h, 12, N(lu.Luna));
    Pune(h, 14, N(0));
    Pune(h, 21, N(FSubunitatea));
    Pune(h, 25, N(Gest));
    Pune(h, 26, N(0));
    Pune(h, 29, S(nr.Seria));
    Pune(h, 73, N(1));
    h->Post();

    const int64_t pretCmdInt = Constanta("PretCmdInt");
    double valoare = 0;
    int64_t cheie = 0;
    // ManLivr1 is shared by all the units, so the filter narrows it to this one for the loop and
    // is lifted right after it. The progress window takes its number of steps from the filtered
    // count.
    ManLivr1->SetFilter("CODGESTVAL = " + IntToStr(Gest));
    ManLivr1->SetFiltered(true);
    TProgresDoc progres(FaraProgres, "Generare comanda interna pe gestiunea " + FDenGest,
                        static_cast<int>(ManLivr1->RecordCount()));
    for (ManLivr1->First(); !ManLivr1->Eof(); ManLivr1->Next())
    {
        progres.Pas(true);
        TDataSet *v = ManLivr1.get();
        const int64_t obiect = I(v, "CODOBIECTIES"), reteta = I(v, "CODPRODCOMP");
        const double cant = F(v, "CANT");
        // The line keys run -1, -2 and so on, and BagaLinieCmdProd turns the sign for the line
        // number.
        --cheie;
        // the sale's delivery row travels with the line to the hand-over note
        valoare += docgen::BagaLinieCmdProd(g, {cheie, obiect, reteta, I(v, "CODLIVR1"), cant, F(v, "PU"), FDataDoc,
                                                lu.An, lu.Luna, Gest, pretCmdInt});
    }
    ManLivr1->SetFiltered(false);
    h->Edit();
    // The lines return their values as they are written, so the total can be set only now, rounded
    // to 6 decimals.
    Pune(h, 10, D(QlvRound(valoare, 6)));
    h->Post();
    // a refused order stops this unit's chain only; its text stays with the chain
    if (!docgen::PostSauEroare([&g] { g.DoPostRecord(); }, l.Eroare))
        return false;
    l.Comanda = g.RecID;
    return true;
}

// Prepares what the consumption loop draws from: the default type of each material, the units to
// take from and the stock simulation. It needs LiniiCmdInterna open, and it writes the types back
// into that table.
void TGenerareProdMonetar::SetImpliciteStoc()
{
    TQlvSQLConnection *c = NVLConnection(nullptr);
    for (const char *t : {"TMP_MANEVRA", "TMP_PRELAUTOMAT_CODIOART", "TMP_PRELAUTOMAT_CODGEST"})
        c->ExecuteDirect(String("DELETE FROM ") + t);
    std::unique_ptr<TMemTable> impl = Deschide(
        "SELECT O.CODOBIECT, NI.CONTIMPLICIT FROM NARTIMPLICITE NI JOIN NARTOBJ O ON O.CODARTICOL = NI.CODARTICOL "
        "WHERE NI.CODSUBUNIT = " +
        IntToStr(FSubunitatea) + " AND COALESCE(NI.CONTIMPLICIT, 0) > 0");
    TDataSet *m = LiniiCmdInterna.get();
    for (m->First(); !m->Eof(); m->Next())
    {
        const int64_t obiect = I(m, "CODOBIECT");
        BagaCod("TMP_MANEVRA", "CODUNIC", obiect);
        // A material without a default for this subunit keeps CODIOART 0. Both the stock query and
        // CondSuplimLivrBonCons take 0 to mean any type.
        for (impl->First(); !impl->Eof(); impl->Next())
            if (I(impl.get(), "CODOBIECT") == obiect)
            {
                BagaCod("TMP_PRELAUTOMAT_CODIOART", "CODIOART", I(impl.get(), "CONTIMPLICIT"));
                m->Edit();
                m->FieldByName("CODIOART")->SetAsFloat(F(impl.get(), "CONTIMPLICIT"));
                m->Post();
                break;
            }
    }
    std::vector<int64_t> gest;
    // A unit set explicitly replaces the units of the retail point; the two are not combined.
    if (CodGestDescProd != 0)
        gest.push_back(CodGestDescProd);
    else
    {
        std::unique_ptr<TMemTable> g =
            Deschide("SELECT CODGEST FROM NGEST WHERE CODPOSTRETAIL = " + IntToStr(CodPostRetail));
        for (g->First(); !g->Eof(); g->Next())
            gest.push_back(I(g.get(), "CODGEST"));
    }
    for (int64_t g : gest)
        BagaCod("TMP_PRELAUTOMAT_CODGEST", "CODGEST", g);
    // the stock the engine walks: the materials' positions in those units, of their default type when they have one
    std::vector<docgen::TCheieStoc> chei;
    // Every material is paired with every unit: 3 lines and 2 units give 6 keys. The loop must
    // follow the one above, since it reads the types set there.
    for (m->First(); !m->Eof(); m->Next())
        for (int64_t g : gest)
            chei.push_back({I(m, "CODOBIECT"), g, I(m, "CODIOART")});
    FManStoc = docgen::SimulareStoc(chei, FDataDoc, true);
    // The simulation comes sorted by unit and type before date. This order puts an object's
    // positions by purchase date across all the units, oldest first.
    FManStoc->SetIndexFieldNames("CodObiect;DataAchiz");
}

// Accepts a position when the current material has no default type or when the types are equal.
// CodIoArtCurent is set just before the engine runs for that material.
void TGenerareProdMonetar::CondSuplimLivrBonCons(TDataSet *StocTbl, bool &OK)
{
    OK = CodIoArtCurent == 0 || CodIoArtCurent == I(StocTbl, "CODIOART");
}

// Called back by the stock engine with a position and the quantity taken from it. Writes the total
// and detail rows of the delivery and ties them to the material line through CodIes1Curent. A
// material drawn from two positions in two calls gets two pairs of rows.
void TGenerareProdMonetar::OnScrieLivrariBC(TDataSet *StocTbl, double aCant, double)
{
    // GBonCons points at a local of GenerareBonconsum, so this method may run only while that
    // method does.
    TGenerareIesiri &g = *GBonCons;
    // The delivery header is written on the first call. A note with no material drawn from stock
    // therefore gets no delivery and takes no number from the delivery book.
    if (CodLivrBC == 0)
    {
        CodLivrBC = -1;
        const TNumar nr = UrmatorulNumar(CarnetLivrari, "CarnetLivr", "NrLivr", nullptr);
        TDataSet *h = g.TmpLivr;
        h->Append();
        Pune(h, 0, N(CodLivrBC));
        Pune(h, 4, N(nr.Carnet));
        Pune(h, 5, D(nr.Nr));
        h->Fields(6)->SetAsDateTime(FDataDoc);
        Pune(h, 8, N(24));
        Pune(h, 9, N(0));
        Pune(h, 10, N(0));
        Pune(h, 11, N(1));
        h->Post();
    }
    TDataSet *lin = g.TmpIesiri1;
    const int64_t obiect = I(StocTbl, "CODOBIECT");
    TDataSet *t = g.TmpLivrTot;
    // Lines, totals and details share one counter. A line with key -1 drawn from one position gets
    // total -2 and detail -3, and the next line is -4.
    const int64_t tot = --FContor;
    t->Append();
    Pune(t, 0, N(tot));
    Pune(t, 1, N(CodLivrBC));
    Pune(t, 2, N(CodIes1Curent));
    Pune(t, 3, N(obiect));
    Pune(t, 5, D(aCant));
    if (StocTbl->FindField("GEST"))
        Pune(t, 6, N(I(StocTbl, "GEST")));
    Pune(t, 7, N(I(StocTbl, "CODIOART")));
    Pune(t, 8, D(F(StocTbl, "PRETACHIZ")));
    Pune(t, 9, D(F(StocTbl, "PRET")));
    Pune(t, 15, D(F(StocTbl, "PROCTVA")));
    Pune(t, 16, N(I(StocTbl, "DIFPRET")));
    Pune(t, 17, N(I(StocTbl, "ARETVANEEX")));
    t->Post();
    TDataSet *d = g.TmpLivr1;
    d->Append();
    Pune(d, 0, N(--FContor));
    Pune(d, 1, N(CodLivrBC));
    Pune(d, 2, N(CodIes1Curent));
    Pune(d, 5, N(I(StocTbl, "CODNIRSTOC")));
    Pune(d, 6, D(aCant));
    if (I(StocTbl, "CODNIRSER") != 0)
        Pune(d, 7, N(I(StocTbl, "CODNIRSER")));
    // Columns 4, 77 and 78 are copied from the current note line, so GenerareBonconsum must leave
    // that line current while the engine runs.
    Pune(d, 9, lin->Fields(4)->AsVariant());
    Pune(d, 25, lin->Fields(77)->AsVariant());
    Pune(d, 26, N(I(StocTbl, "GEST")));
    Pune(d, 27, N(I(StocTbl, "CODIOART")));
    Pune(d, 28, N(obiect));
    Pune(d, 31, D(F(StocTbl, "PRETACHIZ") + F(StocTbl, "ADAOS")));
    Pune(d, 32, D(F(StocTbl, "PRETACHIZ")));
    Pune(d, 33, D(F(StocTbl, "ADAOS")));
    Pune(d, 34, D(F(StocTbl, "TVA")));
    Pune(d, 35, lin->Fields(78)->AsVariant());
    Pune(d, 36, N(tot));
    // The serial code is copied only when the position has one, so the column otherwise stays
    // unset.
    if (!StocTbl->FieldByName("CODSERIE")->IsNull())
        Pune(d, 37, StocTbl->FieldByName("CODSERIE")->AsVariant());
    Pune(d, 38, N(I(StocTbl, "TIPSERIE")));
    Pune(d, 44, StocTbl->FieldByName("FURN")->AsVariant());
    Pune(d, 45, StocTbl->FieldByName("DATAACHIZ")->AsVariant());
    Pune(d, 49, N(I(StocTbl, "DIFPRET")));
    Pune(d, 50, N(I(StocTbl, "ARETVANEEX")));
    d->Post();
}

// Builds the consumption note for the materials of the order and posts it. Materials of article
// type "0" are drawn from the simulated stock and priced from what was drawn; the others become
// plain lines with no delivery. The order has to be posted already, as its materials are read back
// from the database.
bool TGenerareProdMonetar::GenerareBonconsum(int64_t Gest, TLant &l)
{
    const String cmd = IntToStr(l.Comanda);
    // With CONSUM 1 an order line gives its materials of TIP 1; with CONSUM 2 it gives everything
    // except TIP 2. CODUM1 and CODIOART are selected as 0 to make room for values filled in
    // afterwards.
    LiniiCmdInterna = Deschide(
        "SELECT M.CODCMDPRODMAT, M.CODOBIECT, 0 AS CODUM1, M.CANT, COALESCE(A.CODTVA, 0) AS CODTVA, "
        "COALESCE(TV.PROCENT, 0) AS PROCENT, COALESCE(A.TIPARTICOL, '0') AS TIPARTICOL, M.CODCOMANDA1, "
        "0 AS CODIOART FROM CMDPRODMAT M JOIN COMANDA1 C1 ON C1.CODCOMANDA1 = M.CODCOMANDA1 "
        "JOIN NARTOBJ O ON O.CODOBIECT = M.CODOBIECT JOIN NART A ON A.CODARTICOL = O.CODARTICOL "
        "LEFT JOIN NTVA TV ON TV.CODTVA = A.CODTVA WHERE C1.CODCOMANDA = " +
        cmd +
        " AND ((C1.CONSUM = 1 AND M.TIP = 1) OR (M.TIP <> 2 AND C1.CONSUM = 2)) "
        "ORDER BY C1.INDEXLOCAL, M.INDEXLOCAL, M.CODCMDPRODMAT");
    TDataSet *m = LiniiCmdInterna.get();
    for (m->First(); !m->Eof(); m->Next())
    {
        m->Edit();
        m->FieldByName("CODUM1")->SetAsFloat(
            static_cast<double>(docgen::CodUMSecObiect(I(m, "CODOBIECT"), NVLConnection(nullptr))));
        m->Post();
    }
    SetImpliciteStoc();

    TGenerareIesiri g(0, 24, 0, nullptr, nullptr);
    // The callback reaches the note through this pointer. The counters restart with it, so the
    // first delivery of the new note writes its own header.
    GBonCons = &g;
    CodLivrBC = 0;
    FContor = 0;
    const TAnLuna lu = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const TNumar nr = UrmatorulNumar(CarnetBC, "CarnetBC", "NrBC", "SeriaBC");
    const String dinCmd = DinComanda(l.Comanda);
    TDataSet *h = g.TmpIesiri;
    h->Append();
    Pune(h, 0, N(-1));
    Pune(h, 1, N(24));
    Pune(h, 2, N(0));
    Pune(h, 3, N(0));
    Pune(h, 4, N(1));
    Pune(h, 5, S("BC"));
    Pune(h, 6, N(nr.Carnet));
    Pune(h, 7, S(FloatToStr(nr.Nr)));
    h->Fields(8)->SetAsDateTime(FDataDoc);
    Pune(h, 21, S(dinCmd));
    Pune(h, 22, N(lu.An));
    Pune(h, 23, N(lu.Luna));
    Pune(h, 27, S(nr.Seria));
    for (int p : {28, 30, 42, 47, 43, 51})
        Pune(h, p, N(0));
    Pune(h, 31, N(Gest));
    Pune(h, 33, N(1));
    Pune(h, 34, N(FSubunitatea));
    Pune(h, 44, D(1.0));
    h->Post();

    TDataSet *lin = g.TmpIesiri1, *link = g.TmpIesProdLink;
    double valoare = 0;
    int index = 0;
    TProgresDoc progres(FaraProgres, "Generare bonconsum pentru gestiunea " + FDenGest,
                        static_cast<int>(m->RecordCount()));
    for (m->First(); !m->Eof(); m->Next())
    {
        progres.Pas(true);
        const bool dinStoc = m->FieldByName("TIPARTICOL")->AsString().trimmed() == "0";
        const double cant = F(m, "CANT");
        // Set before the engine runs, because the callback stamps this key on its delivery rows.
        CodIes1Curent = --FContor;
        lin->Append();
        Pune(lin, 0, N(CodIes1Curent));
        Pune(lin, 1, N(-1));
        Pune(lin, 2, N(++index));
        Pune(lin, 3, S(dinStoc ? "=" : "S"));
        Pune(lin, 4, N(I(m, "CODUM1")));
        Pune(lin, 7, N(I(m, "CODOBIECT")));
        Pune(lin, 9, D(0));
        Pune(lin, 10, D(cant));
        Pune(lin, 11, D(0));
        Pune(lin, 49, N(I(m, "CODCOMANDA1")));
        Pune(lin, 77, D(1));
        Pune(lin, 78, D(F(m, "PROCENT")));
        Pune(lin, 85, N(I(m, "CODTVA")));
        lin->Post();
        link->Append();
        Pune(link, 0, N(CodIes1Curent));
        Pune(link, 1, N(CodIes1Curent));
        Pune(link, 2, N(I(m, "CODCMDPRODMAT")));
        Pune(link, 3, D(cant));
        link->Post();
        if (dinStoc)
        {
            // Each material gets its own engine, while FManStoc is lent to all of them in turn.
            // The callbacks capture this object and are used only inside DoScoateDinStoc.
            TLivrariAutomate e(NVLConnection(nullptr), nullptr);
            LABC = &e;
            e.DataDoc = FDataDoc;
            e.CodObiect = I(m, "CODOBIECT");
            CodIoArtCurent = static_cast<int32_t>(I(m, "CODIOART"));
            e.OnCheckConditieSuplimentara = [this](TDataSet *s, bool &ok) { CondSuplimLivrBonCons(s, ok); };
            e.OnMakeLivrari = [this](TDataSet *s, double c, double c1) { OnScrieLivrariBC(s, c, c1); };
            e.ManStoc = FManStoc.get();
            e.DoScoateDinStoc(cant, 0, nullptr, 0, 0);
            LABC = nullptr;
            // The line gets a price only when the whole quantity was covered, and the test for 0
            // guards the division. Otherwise the price stays 0 and the line adds nothing to the
            // total.
            if (e.CompletRezolvat && cant != 0)
            {
                double val = 0;
                TDataSet *t = g.TmpLivrTot;
                // The price is the average purchase price of what was drawn: 2 at 5 and 3 at 6
                // make 28, and 28 / 5 gives 5.60.
                for (t->First(); !t->Eof(); t->Next())
                    if (t->Fields(2)->AsLargeInt() == CodIes1Curent)
                        val += t->Fields(8)->AsFloat() * t->Fields(5)->AsFloat();
                lin->Edit();
                Pune(lin, 9, D(val / cant));
                lin->Post();
                valoare += val;
            }
        }
        lin->Edit();
        Pune(lin, 11, D(0));
        lin->Post();
    }
    h->Edit();
    PuneN(h, "VALDOC", D(valoare));
    h->Post();
    const bool ok = g.DoPostRecord();
    if (ok)
        l.BonConsum = g.RecID;
    else
        l.Eroare = g.EroareOracle;
    // The note is about to go out of scope, so the pointer is cleared. The simulation is dropped
    // too, as the next unit builds its own.
    GBonCons = nullptr;
    FManStoc.reset();
    return ok;
}

// Builds and posts the hand-over note that brings the finished products into stock: an entry with
// one line, one link to the order and one stock position per product. Its positions are what
// LeagaNirstocMonetar later ties to the sale.
bool TGenerareProdMonetar::GenerareNP(int64_t Gest, TLant &l)
{
    const String cmd = IntToStr(l.Comanda);
    // VALCMDINT sums the consumption lines tied to the order line, which is why the consumption
    // note has to be posted first. Only rows of TIP 0 are taken here, a kind that the consumption
    // query skips for lines with CONSUM 1.
    std::unique_ptr<TMemTable> prod = Deschide(
        "SELECT M.CODCMDPRODMAT, M.CODOBIECT, M.CANT, COALESCE(A.CODTVA, 0) AS CODTVA, A.TIPARTICOL, "
        "COALESCE(TV.PROCENT, 0) AS PROCENT, C1.PU, COALESCE(A.TIPSERIE, 0) AS TIPSERIE, M.CODCOMANDA1, C1.CODMIFIX, "
        "(SELECT COALESCE(SUM(I1.PU * I1.CANT), 0) FROM IESIRI1 I1 WHERE I1.CODCMDINT1 = C1.CODCOMANDA1) AS "
        "VALCMDINT FROM CMDPRODMAT M JOIN COMANDA1 C1 ON C1.CODCOMANDA1 = M.CODCOMANDA1 "
        "JOIN NARTOBJ O ON O.CODOBIECT = M.CODOBIECT JOIN NART A ON A.CODARTICOL = O.CODARTICOL "
        "LEFT JOIN NTVA TV ON TV.CODTVA = A.CODTVA WHERE C1.CODCOMANDA = " +
        cmd + " AND M.TIP = 0 ORDER BY C1.INDEXLOCAL, M.CODCMDPRODMAT");
    TGenerareIntrari g(0, 7, 0, 0, nullptr, nullptr);
    const TAnLuna lu = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const TNumar nr = UrmatorulNumar(CarnetNP, "CarnetNP", "NrNP", "SeriaNP");
    const String dinCmd = DinComanda(l.Comanda);
    TDataSet *h = g.TmpIntrari;
    h->Append();
    Pune(h, 0, N(-1));
    Pune(h, 1, N(7));
    Pune(h, 2, N(0));
    Pune(h, 3, N(0));
    Pune(h, 4, N(1));
    Pune(h, 5, S("NP"));
    Pune(h, 6, S(FloatToStr(nr.Nr)));
    h->Fields(7)->SetAsDateTime(FDataDoc);
    Pune(h, 10, N(nr.Carnet));
    Pune(h, 14, N(lu.An));
    Pune(h, 15, N(lu.Luna));
    Pune(h, 16, S(dinCmd));
    Pune(h, 22, S(nr.Seria));
    Pune(h, 29, N(Gest));
    Pune(h, 30, N(FSubunitatea));
    Pune(h, 31, N(1));
    Pune(h, 32, N(0));
    Pune(h, 36, N(0));
    Pune(h, 33, D(1.0));
    Pune(h, 34, N(g_UserID()));
    h->Post();

    const TNumar nir = UrmatorulNumar(CarnetNir, "CarnetNIR", "NrNIR", nullptr);
    TDataSet *n = g.TmpNir;
    n->Append();
    Pune(n, 0, N(-1));
    Pune(n, 1, N(-1));
    Pune(n, 4, N(nir.Carnet));
    Pune(n, 5, D(nir.Nr));
    Pune(n, 7, N(Gest));
    Pune(n, 9, N(7));
    n->Fields(6)->SetAsDateTime(FDataDoc);
    Pune(n, 10, N(0));
    Pune(n, 11, N(0));
    Pune(n, 12, N(1));
    n->Post();

    const bool pretGenerat = Constanta("PretNPGenerata") == 1;
    TDataSet *lin = g.TmpIntrari1, *link = g.TmpIntrProdLink, *s = g.TmpNirStoc;
    double valoare = 0;
    int64_t cheie = 0;
    TProgresDoc progres(FaraProgres, "Generare nota de predare pe gestiunea " + FDenGest,
                        static_cast<int>(prod->RecordCount()));
    for (prod->First(); !prod->Eof(); prod->Next())
    {
        progres.Pas(false);
        TDataSet *p = prod.get();
        const double cant = F(p, "CANT");
        double pu = F(p, "PU");
        // With PretNPGenerata at 1 the price comes from the materials consumed: 100 for 8 pieces
        // gives 12.50. A quantity of 0 keeps the price of the order line and avoids the division.
        if (pretGenerat && cant != 0)
            pu = QlvRound(F(p, "VALCMDINT") / cant, 2);
        const int64_t um = docgen::CodUMSecObiect(I(p, "CODOBIECT"), NVLConnection(nullptr));
        // One key serves the line, its link and its stock position, as they sit in separate
        // tables. Turned positive it is also the line number.
        --cheie;
        lin->Append();
        Pune(lin, 0, N(cheie));
        Pune(lin, 1, N(-1));
        Pune(lin, 2, N(-cheie));
        Pune(lin, 3, S("="));
        Pune(lin, 4, N(um));
        Pune(lin, 9, N(I(p, "CODOBIECT")));
        Pune(lin, 11, D(pu));
        Pune(lin, 12, D(cant));
        Pune(lin, 13, D(0));
        Pune(lin, 63, D(0));
        Pune(lin, 26, D(1));
        Pune(lin, 62, D(1));
        // Carries the key of the sale's delivery row from the order line into the entry line,
        // where LeagaNirstocMonetar finds it.
        Pune(lin, 34, N(I(p, "CODMIFIX")));
        Pune(lin, 44, N(I(p, "CODCOMANDA1")));
        lin->Post();
        valoare += cant * pu;
        link->Append();
        Pune(link, 0, N(cheie));
        Pune(link, 1, N(I(p, "CODCMDPRODMAT")));
        Pune(link, 3, D(cant));
        link->Post();
        s->Append();
        Pune(s, 0, N(cheie));
        Pune(s, 1, N(-1));
        Pune(s, 2, N(cheie));
        Pune(s, 6, D(cant));
        Pune(s, 7, N(um));
        Pune(s, 8, N(I(p, "CODOBIECT")));
        // The product enters stock under the intermediate type, not under the type of its
        // materials.
        Pune(s, 9, N(CodContIntermed));
        Pune(s, 10, D(pu));
        Pune(s, 13, N(I(p, "TIPSERIE")));
        Pune(s, 18, D(cant));
        s->Fields(29)->SetAsDateTime(FDataDoc);
        Pune(s, 30, N(7));
        Pune(s, 31, N(Gest));
        Pune(s, 43, D(1));
        s->Post();
    }
    h->Edit();
    Pune(h, 11, D(valoare));
    Pune(h, 12, D(0));
    h->Post();
    const bool ok = g.DoPostRecord();
    if (ok)
        l.PredareProd = g.RecID;
    else
        l.Eroare = g.EroareOracle;
    return ok;
}

// Points the sale's delivery rows at the stock positions created by the hand-over note. The pairs
// come from CODMIFIX, which has travelled from the sales row through the order to the entry line.
// It expects both documents to be posted.
void TGenerareProdMonetar::LeagaNirstocMonetar(const TLant &l)
{
    TQlvSQLConnection *c = NVLConnection(nullptr);
    std::unique_ptr<TMemTable> poz =
        Deschide("SELECT I1.CODINTR1, COALESCE(I1.CODMIFIX, 0) AS CODMIFIX, S.CODNIRSTOC FROM INTRARI1 I1 "
                 "JOIN NIRSTOC S ON S.CODINTR1 = I1.CODINTR1 WHERE I1.CODINTR = " +
                 IntToStr(l.PredareProd));
    try
    {
        for (poz->First(); !poz->Eof(); poz->Next())
        {
            const int64_t livr1 = I(poz.get(), "CODMIFIX");
            // Lines that carry no delivery row have nothing to link.
            if (livr1 <= 0)
                continue;
            c->ExecuteDirect("DELETE FROM LIVRVAL WHERE CODLIVR1 = " + IntToStr(livr1));
            c->ExecuteDirect("UPDATE LIVR1 SET CODNIRSTOC = " + IntToStr(I(poz.get(), "CODNIRSTOC")) +
                             " WHERE CODLIVR1 = " + IntToStr(livr1));
        }
        // CODMIFIX has served its purpose once the links are made, so it is cleared in both
        // documents. This has to stay in the same transaction as the links: after a failure the
        // keys are still there.
        c->ExecuteDirect("UPDATE INTRARI1 SET CODMIFIX = NULL WHERE CODINTR = " + IntToStr(l.PredareProd));
        c->ExecuteDirect("UPDATE COMANDA1 SET CODMIFIX = NULL WHERE CODCOMANDA = " + IntToStr(l.Comanda));
        // Commits everything pending in the session, not just these statements.
        c->ExecuteDirect("COMMIT");
    }
    catch (...)
    {
        c->ExecuteDirect("ROLLBACK");
        throw;
    }
}

namespace docgen
{
// Modes 1 and 4 prefer a positive recipe price, then a positive reference price, then 0. Mode 2
// takes the recipe price even when it is 0, and any other mode takes the reference price as it is.
// With recipe 0 and reference 12, mode 1 gives 12, mode 2 gives 0 and mode 3 gives 12.
double PretComandaInterna(int64_t PretCmdInt, double PretReteta, double PretReferinta)
{
    if (PretCmdInt == 1 || PretCmdInt == 4)
        return PretReteta > 0 ? PretReteta : (PretReferinta > 0 ? PretReferinta : 0);
    if (PretCmdInt == 2)
        return PretReteta;
    return PretReferinta;
}

// Writes one production line of an order with its materials and operations, and returns the line's
// value for the order total. The line is posted before the recipe is expanded, because the calls
// that expand it are given this record.
double BagaLinieCmdProd(TGenerareComenzi &g, const TLinieCmdProd &l)
{
    TDataSet *c1 = g.TmpComanda1, *mat = g.TmpCmdProdMat;
    TKConst *k = NVLKConst(nullptr);
    c1->Append();
    Pune(c1, 0, N(l.Cheie));
    Pune(c1, 1, N(-1));
    Pune(c1, 2, S(IntToStr(-l.Cheie)));
    Pune(c1, 3, N(l.CodObiect));
    const int64_t um = docgen::CodUMSecObiect(l.CodObiect, NVLConnection(nullptr));
    if (um > 0)
        Pune(c1, 4, N(um));
    // A first value; it is replaced below by the price that PretCmdInt selects.
    Pune(c1, 5, D(l.PU));
    Pune(c1, 6, D(l.Cant));
    Pune(c1, 7, D(l.Cant));
    c1->Fields(11)->SetAsDateTime(l.Data);
    PuneN(c1, "CODMIFIX", N(l.CodMiFix));
    Pune(c1, 67, D(1));
    Pune(c1, 73, S("="));
    c1->Post();
    c1->Edit();
    // CONSUM 1 is what makes the consumption note pick up the recipe's materials of TIP 1. A line
    // without a recipe is not marked.
    if (l.Reteta > 0)
        PuneN(c1, "CONSUM", N(1));
    PuneN(c1, "CODPRODCOMP", N(l.Reteta));
    if (c1->FindField("CODRETETA"))
        PuneN(c1, "CODRETETA", N(l.Reteta));
    c1->Post();

    double cantRet = 0, cantUM1Ret = 0, pretRet = 0;
    NProdCompDB::GetCantPretReteta(l.Reteta, cantRet, cantUM1Ret, pretRet, l.Data, nullptr);
    // Year and month are joined into one running month, so that they compare across years: March
    // 2024 is 24291 and November 2023 is 24287, which makes the older price valid. The latest
    // start wins, and no row gives 0.
    const double pretRef = Scalar("SELECT PRETREFERINTA FROM NARTOBJ1 WHERE CODOBIECT = " + IntToStr(l.CodObiect) +
                                  " AND ANSTART * 12 + LUNASTART <= " + IntToStr(l.An * 12 + l.Luna) +
                                  " ORDER BY ANSTART DESC, LUNASTART DESC LIMIT 1");
    const double pret = PretComandaInterna(l.PretCmdInt, pretRet, pretRef);
    c1->Edit();
    Pune(c1, 5, D(pret));
    std::unique_ptr<TMemTable> art = Deschide(
        "SELECT COALESCE(A.D1, 0) AS D1, COALESCE(A.D2, 0) AS D2, COALESCE(A.D3, 0) AS D3, COALESCE(A.UM1, 0) AS "
        "UM1, COALESCE(A.RELATIEUM1, 0) AS RELATIEUM1, COALESCE(A.PARITATED1, 1) * COALESCE(A.PARITATED2, 1) * "
        "COALESCE(A.PARITATED3, 1) AS COEF FROM NARTOBJ O JOIN NART A ON A.CODARTICOL = O.CODARTICOL WHERE "
        "O.CODOBIECT = " +
        IntToStr(l.CodObiect));
    if (!art->IsEmpty())
    {
        TDataSet *o = art.get();
        PuneN(c1, "D1", D(F(o, "D1")));
        PuneN(c1, "D2", D(F(o, "D2")));
        PuneN(c1, "D3", D(F(o, "D3")));
        const int64_t um1 = I(o, "UM1");
        // The quantity in the second unit is worked out from column 6 with the article's
        // dimensions and ratio, then rounded by the rule of that unit.
        const double q1 = GetSpecificCantUM1(um, um1, false, true, static_cast<int>(I(o, "RELATIEUM1")), F(o, "D1"),
                                             F(o, "D2"), F(o, "D3"), c1->Fields(6)->AsFloat(), F(o, "COEF"));
        PuneN(c1, "CANTUM1", D(QlvRoundZecimale(q1, um1, true, k)));
    }
    c1->Post();
    int aMDS = 1;
    NProdCompDB::GetRecordsProdMat1(mat, c1, aMDS, l.Reteta, cantRet, cantUM1Ret, pretRet, l.Data, true, nullptr);
    // the operations are scheduled back from the line's deadline (its day); the batch multiple only scales them
    NProdCompDB::GetRecordsProdMan1(g.TmpCmdProdMan, c1, l.Reteta, cantRet, pretRet, l.GestManopera,
                                    int(std::trunc(l.Data.Value())), aMDS, nullptr);
    // a material names its operation by the recipe's: the order's operation row takes its place
    TDataSet *op = g.TmpCmdProdMan;
    TField *fm = mat->FindField("CODCMDPRODMAN");
    // The replacement runs only when both tables have the fields it needs. A material with no
    // operation is skipped, and one whose operation is not found keeps its code.
    if (fm && op->FindField("CODMAN"))
        for (mat->First(); !mat->Eof(); mat->Next())
        {
            const int64_t man = fm->IsNull() ? 0 : fm->AsLargeInt();
            if (man <= 0)
                continue;
            for (op->First(); !op->Eof(); op->Next())
                if (op->FieldByName("CODMAN")->AsLargeInt() == man)
                {
                    mat->Edit();
                    fm->SetAsLargeInt(op->Fields(0)->AsLargeInt());
                    mat->Post();
                    break;
                }
        }
    // The value uses the selected price, not the sale price passed in: 4 pieces at 12.50 return
    // 50.
    return pret * c1->Fields(7)->AsFloat();
}
} // namespace docgen
