// Gift articles of the promotions in force: what a run of the previous time gave is undone, the document is
// totalled per article, then individual, class/all-items, package and optional promotions grant their gifts.
#include "pricing/DiscPromoCadou.h"
#include "pricing/DiscInterogari.h"

#include "nomenclatures/NGrEchivDB.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace
{
using discsql::Constanta;
using discsql::Deschide;
using discsql::Unic;

// A column the query lacks reads as 0 instead of failing. Randuri depends on this, because it
// fills the same TRand from queries with different column lists, but it also means a misspelt
// column name turns silently into a zero.
double Num(TDataSet *d, const char *n)
{
    TField *f = d->FindField(n);
    return f ? f->AsFloat() : 0.0;
}

int64_t Cod(TDataSet *d, const char *n)
{
    TField *f = d->FindField(n);
    return f ? f->AsLargeInt() : 0;
}

// The callers append their own AND conditions and ORDER BY, so the text must end inside the WHERE
// clause and with a line break. The joins are inner ones: a gift row whose article or unit is not
// found drops out. RAPORT is renamed because PreiaLinieCadou reads it as PARITATE.
const char *const kCadouri = "SELECT C.*, A.TIPARTICOL, A.ARETG, O.DENUMIRE, U1.DEN_UM1, U1.RAPORT AS PARITATE\n"
                             "FROM <OWNER>.PROMO1CADOU C, <OWNER>.NARTOBJ O, <OWNER>.NART A, <OWNER>.NUM1 U1\n"
                             "WHERE C.CODOBIECT = O.CODOBIECT AND O.CODARTICOL = A.CODARTICOL AND C.UMSEC = U1.CODUM1\n";

// One row of a promotions cursor (condition line or promotion).
struct TRand
{
    // A column absent from the query leaves 0 here. The promotion query of
    // CheckPromoCadouOptional, for instance, does not select TIPPROMOTIE, so TipPromotie is 0 in
    // its rows and that method passes a literal 3 on to PreiaLinieCadou.
    int32_t TipConditie = 0, TipLimita = 0, TipPromotie = 0, Praguri = 0, Demana = 0;
    int64_t CodObiect = 0, CodPromo1 = 0, CodPromo = 0, CodGrupa = -1, CodClasa = 0;
    double Cant = 0, ValMin = 0, CantMin = 0, ZileExp = 0;
    TDateTime TgMax;
    bool AreTgMax = false;
};

// Reads the whole cursor into memory, so that the callers can go over the rows once per article or
// per promotion, walk them backwards and keep pointers to them without querying again.
std::vector<TRand> Randuri(TQlvDBSQLTable &q)
{
    std::vector<TRand> r;
    for (q.First(); !q.Eof(); q.Next())
    {
        TRand x;
        x.TipConditie = int32_t(Num(&q, "TIPCONDITIE"));
        x.TipLimita = int32_t(Num(&q, "TIPLIMITA"));
        x.TipPromotie = int32_t(Num(&q, "TIPPROMOTIE"));
        x.Praguri = int32_t(Num(&q, "PRAGURI"));
        x.Demana = int32_t(Num(&q, "DEMANA"));
        x.CodObiect = Cod(&q, "CODOBIECT");
        x.CodPromo1 = Cod(&q, "CODPROMO1");
        x.CodPromo = Cod(&q, "CODPROMO");
        // -1 stands for "no equivalence group" and matches what the SQL yields for condition lines
        // without equivalents. Going through Cod alone would give 0 for a missing column.
        x.CodGrupa = q.FindField("CODGRUPA") ? Cod(&q, "CODGRUPA") : -1;
        x.CodClasa = Cod(&q, "CODCLASEA");
        x.Cant = Num(&q, "CANT");
        x.ValMin = Num(&q, "VALMIN");
        x.CantMin = Num(&q, "CANTMIN");
        x.ZileExp = Num(&q, "ZILE_EXP");
        // The null test is kept apart from the value, because a date that was never set must not
        // be compared as if it were a real limit; CheckPromoCadouIndividual asks for AreTgMax
        // first.
        if (TField *f = q.FindField("TG_MAX"); f && !f->IsNull())
        {
            x.TgMax = f->AsDateTime();
            x.AreTgMax = true;
        }
        r.push_back(x);
    }
    return r;
}
} // namespace

// Working state of one run. CheckPromotiiCadou creates it on the stack and hands it by reference
// from step to step, so nothing in it survives to the next run.
struct TArticoleCadou::TStare
{
    struct TCantitate
    {
        int64_t Obiect = 0;
        // CantDoc is in base units (line quantity times its ratio), while ValDoc is line quantity
        // times line price without the ratio. A line of 2 boxes of 6 at 30 a box adds 12 to
        // CantDoc and 60 to ValDoc.
        double CantDoc = 0, ValDoc = 0;
        std::vector<std::pair<TDateTime, double>> Livr1List; // expiry date, base quantity
        std::map<String, double> Livr1Ser;
    };
    // A gift of a type 6 promotion waiting to be taken out of lines already in the document.
    // PreiaLinieCadou adds up the quantity per article, and DistribuieCantCadouri uses it up and
    // then clears the list.
    struct TMemo
    {
        int64_t Obiect = 0, CodCadou = 0, CodGest = 0;
        Variant Den, Tip, CodTVA, ProcTVA, UmSec, DenUM, Paritate;
        double Cant = 0;
    };
    String Data;
    int64_t Subunitate = 0;
    bool CantMaxCadou = false;
    std::vector<TCantitate> Cantitati;
    std::vector<TMemo> Memo;
    // Points into the local vector of the Check method that is running, so it is valid only until
    // that method returns. It has to be set before PreiaArticoleCadou, which dereferences it
    // without a test.
    const TRand *Promotie = nullptr; // the row whose gifts are being taken

    // The result points into the vector, so a later push_back can invalidate it. Null means the
    // article has no total in this run.
    TCantitate *Cauta(int64_t obj)
    {
        for (TCantitate &c : Cantitati)
            if (c.Obiect == obj)
                return &c;
        return nullptr;
    }
    // Gives the index that MakeCadouLink expects. Take care with -1 for an unknown article:
    // MakeCadouLink reads a negative position as "link the lines of the whole document".
    int Pozitia(int64_t obj) const
    {
        for (size_t i = 0; i < Cantitati.size(); ++i)
            if (Cantitati[i].Obiect == obj)
                return int(i);
        return -1;
    }
};

TArticoleCadou::TArticoleCadou(TDataSet *aDocTbl, TDataSet *aLivr1Tbl, int32_t aTipDoc)
    : FDocTable(aDocTbl), fLivr1Table(aLivr1Tbl), FTipDoc(aTipDoc)
{
    FPretCadouZero = StrToIntDef(Constanta("PretCadouZero"), 0);
}

TArticoleCadou::~TArticoleCadou() = default;

// Builds the WHERE part shared by the four promotion queries. The query must use the alias P for
// PROMO, and the text ends with a line break so that callers can go on with AND. The start and end
// dates are both inclusive, and a PROMOPART row with location 0 or null holds for any location of
// the partner. CodPart, CodLocatie, CodClasaPart and ModServire must be set beforehand.
String TArticoleCadou::Conditii(TStare &s) const
{
    const String d = "TO_DATE('" + s.Data + "', 'DD.MM.YYYY')";
    const String part = IntToStr(CodPart);
    return "P.OPERAT = 1 AND(P.TIPSERVIRE = 0 OR TIPSERVIRE = " + IntToStr(ModServire) +
           ") AND coalesce(P.ANULAT, 0) = 0\nAND " + d + " >= P.DATASTART AND " + d + " <= P.DATAEND\n" +
           "AND " + discsql::ConditieSubunitate(s.Subunitate) + "\nAND (P.PARTENER = " + part +
           " OR (SELECT COUNT(*) FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = P.CODPROMO) = 0 OR EXISTS (SELECT 1 "
           "FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = P.CODPROMO AND PP.PARTENER = " +
           part + " AND (coalesce(PP.CODLOCATIE, 0) = 0 OR PP.CODLOCATIE = " + IntToStr(CodLocatie) +
           ")) OR EXISTS (SELECT 1 FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = P.CODPROMO AND PP.CODCLASEP = " +
           IntToStr(CodClasaPart) + "))\n";
}

void TArticoleCadou::CheckPromotiiCadou()
{
    // Keeps AnalizaPromoCadou true for the length of the run and drops it in the destructor, so
    // that the flag is also lowered when a query or a handler throws.
    struct Analiza
    {
        bool &f;
        explicit Analiza(bool &f) : f(f) { f = true; }
        ~Analiza() { f = false; }
    } analiza(AnalizaPromoCadou);
    // A pending edit is posted first, because the steps below read the document through cloned
    // cursors and move the current row.
    if (FDocTable->State() == dsEdit || FDocTable->State() == dsInsert)
        FDocTable->Post();
    TStare s;
    s.Subunitate = g_Subunitate() == 1 ? 2 : g_Subunitate();
    s.Data = FormatDateTime("dd.mm.yyyy", DataReferintaDoc);
    s.CantMaxCadou = StrToIntDef(Constanta("CantMaxCadou"), 0) == 1;

    // the articles of the ordinary lines, while last run's marks are still on the lines
    discsql::ObiecteInManevra(FDocTable, fld_CodObiect,
                              [this](TDataSet &c) { return fld_Cadou < 0 || c.Fields(fld_Cadou)->AsLargeInt() == 0; });
    SumCantitati(s);
    InitContextAnaliza();
    // Conditii puts both values into its SQL, so they have to be read before the first of the four
    // checks.
    CodClasaPart = Unic("SELECT CODCLASA FROM <OWNER>.NPART WHERE CODPART = " + IntToStr(CodPart));
    ModServire = Unic("SELECT MODSERVIRE FROM <OWNER>.NAGENDA WHERE CODAGENDA = " + IntToStr(CodLocatie));
    CheckPromoCadouIndividual(s);
    CheckPromoCadouAllItems(s);
    CheckPromoCadouPacket(s);
    CheckPromoCadouOptional(s);
}

// Adds up quantity and value per article, in the order in which articles first appear. Gift lines,
// lines linked by another document type and lines of kinds other than =, S, V and R stay out. For
// each line that counts, its rows in the delivery table are also gathered by expiry date and by
// series, for the limits tested in CheckPromoCadouIndividual.
void TArticoleCadou::SumCantitati(TStare &s)
{
    auto c = std::make_unique<TMemTable>(nullptr);
    // A clone has its own position, so the current row of the document does not move during the
    // totals.
    c->CloneCursor(*FDocTable, true);
    std::unique_ptr<TMemTable> l;
    if (fLivr1Table && fLivr1Table->Active() && fldLivr1_CodIes1 >= 0)
    {
        l = std::make_unique<TMemTable>(nullptr);
        l->CloneCursor(*fLivr1Table, true);
    }
    auto f = [&](int32_t p) { return p >= 0 ? c->Fields(p) : nullptr; };
    for (c->First(); !c->Eof(); c->Next())
    {
        if (f(fld_Cadou) && f(fld_Cadou)->AsLargeInt() != 0)
            continue;
        // A link equal to FTipDoc comes from this same document type and does not exclude the
        // line; another non-zero value means the line has already served a promotion elsewhere.
        if (f(fld_CadouLink) && f(fld_CadouLink)->AsInteger() != 0 && f(fld_CadouLink)->AsInteger() != FTipDoc)
            continue;
        const String tip = f(fld_TipLinie) ? f(fld_TipLinie)->AsString() : String("=");
        if (tip != "=" && tip != "S" && tip != "V" && tip != "R")
            continue;
        const int64_t obj = f(fld_CodObiect) ? f(fld_CodObiect)->AsLargeInt() : 0;
        TStare::TCantitate *q = s.Cauta(obj);
        if (!q)
        {
            s.Cantitati.push_back({});
            // The pointer is taken again after push_back, since the vector may have moved its
            // elements.
            q = &s.Cantitati.back();
            q->Obiect = obj;
        }
        const double cant = f(fld_Cant) ? f(fld_Cant)->AsFloat() : 0.0;
        q->CantDoc += (f(fld_Paritate) ? f(fld_Paritate)->AsFloat() : 1.0) * cant;
        q->ValDoc += cant * (f(fld_PU) ? f(fld_PU)->AsFloat() : 0.0);
        if (!l)
            continue;
        const int64_t cheie = c->Fields(0)->AsLargeInt();
        // The delivery table is scanned from the start for each document line, matching its
        // CodIes1 with the line's key in field 0. The cost is therefore lines times delivery rows.
        for (l->First(); !l->Eof(); l->Next())
        {
            if (l->Fields(fldLivr1_CodIes1)->AsLargeInt() != cheie)
                continue;
            const double par = fldLivr1_Paritate >= 0 ? l->Fields(fldLivr1_Paritate)->AsFloat() : 1.0;
            const double baza = par * (fldLivr1_Cant >= 0 ? l->Fields(fldLivr1_Cant)->AsFloat() : 0.0);
            if (fldLivr1_TG >= 0 && !l->Fields(fldLivr1_TG)->IsNull() && !l->Fields(fldLivr1_TG)->AsString().isEmpty())
                q->Livr1List.push_back({l->Fields(fldLivr1_TG)->AsDateTime(), baza});
            // Quantities of the same series are added together, so that the series check later
            // runs one query per distinct series and not one per delivery row.
            if (fldLivr1_Serie >= 0 && !l->Fields(fldLivr1_Serie)->AsString().isEmpty())
                q->Livr1Ser[l->Fields(fldLivr1_Serie)->AsString()] += baza;
        }
    }
}

// Undoes the gifts by reading the mark in the gift field: 0 is an ordinary line, 1 a line added as
// a gift, a line's own key a line given whole, and another line's key a part split off from that
// line. The first pass gives quantities back and reduces the marks to 0 or 1; the second deletes
// the lines marked 1 and clears this document type's links.
void TArticoleCadou::InitContextAnaliza()
{
    TDataSet *t = FDocTable;
    auto f = [t](int32_t p) { return p >= 0 ? t->Fields(p) : nullptr; };
    if (!f(fld_Cadou))
        return;
    // parts split off and lines given whole go back to what they were
    auto c = std::make_unique<TMemTable>(nullptr);
    c->CloneCursor(*t, true);
    for (t->First(); !t->Eof(); t->Next())
    {
        const int64_t marca = f(fld_Cadou)->AsLargeInt(), cheie = t->Fields(0)->AsLargeInt();
        if (marca == 0 || marca == 1)
            continue;
        if (marca != cheie && f(fld_Cant) && c->Locate(c->Fields(0)->FieldName(), Variant(marca)))
        {
            TryToEdit(c.get());
            c->Fields(fld_Cant)->SetAsFloat(c->Fields(fld_Cant)->AsFloat() + f(fld_Cant)->AsFloat());
            c->Post();
        }
        TryToEdit(t);
        f(fld_Cadou)->SetAsLargeInt(marca == cheie ? 0 : 1);
        if (f(fld_CadouLink))
            f(fld_CadouLink)->SetAsInteger(0);
        t->Post();
    }
    t->First();
    while (!t->Eof())
    {
        if (f(fld_Cadou)->AsLargeInt() == 1)
        {
            // The handler can refuse the deletion; the line then stays with mark 1 and the loop
            // moves past it.
            bool allow = true;
            if (FBeforeDeleteLinieCadou)
                FBeforeDeleteLinieCadou(t->Fields(0)->AsLargeInt(), allow);
            if (allow)
            {
                const int n = t->RecordCount();
                if (FOnLineDeleted)
                    FOnLineDeleted();
                else
                    t->Delete();
                // After a deletion the cursor already stands on the following line, so calling
                // Next would skip one. If FOnLineDeleted left the row count unchanged, the loop
                // has to step on, or it would stay on the same line for ever.
                if (t->RecordCount() < n)
                    continue;
            }
        }
        else if (f(fld_CadouLink) && f(fld_CadouLink)->AsInteger() == FTipDoc)
        {
            TryToEdit(t);
            f(fld_CadouLink)->SetAsInteger(0);
            t->Post();
        }
        t->Next();
    }
}

// Grants one gift row. A type 6 promotion in the Individual variant adds no line: its quantity
// goes into s.Memo for DistribuieCantCadouri. In the other cases a line is appended, filled,
// priced and marked as a gift. The row must come from kCadouri, whose joined columns are read
// here.
void TArticoleCadou::PreiaLinieCadou(TStare &s, TDataSet *g, double Multiplu, int32_t TipPromotie, TVarianta Varianta)
{
    const int64_t obj = Cod(g, "CODOBIECT");
    // SetInfoObiectLuna must run before GetNArtObjLuna is read for the VAT fields. If KConst is
    // null or the article's data cannot be set, the gift is left out without a message.
    if (!KConst || !KConst->SetInfoObiectLuna(obj))
        return;
    TMemTable *luna = KConst->GetNArtObjLuna();
    const Variant codTVA = luna->FindField("CODTVA") ? luna->FieldByName("CODTVA")->Value() : Variant();
    const Variant procent = luna->FindField("PROCENT") ? luna->FieldByName("PROCENT")->Value() : Variant();
    double par = Num(g, "PARITATE");
    // A missing or zero ratio counts as 1, which avoids dividing by zero on the next step.
    if (par == 0)
        par = 1;
    // The gift quantity is divided by the ratio to express it in the gift's unit. With CANT 12, a
    // multiplier of 2 and a ratio of 6, the line gets 12 * 2 / 6 = 4. Optional gifts ignore the
    // multiplier.
    const double cant = Num(g, "CANT") * (Varianta == TVarianta::Optional ? 1.0 : Multiplu) / par;
    const String tip = g->FieldByName("TIPARTICOL")->AsString() != "0" ? "S" : "=";
    if (TipPromotie == 6 && Varianta == TVarianta::Individual)
    {
        auto it = std::find_if(s.Memo.begin(), s.Memo.end(), [&](const TStare::TMemo &m) { return m.Obiect == obj; });
        if (it == s.Memo.end())
        {
            TStare::TMemo m;
            m.Obiect = obj;
            m.Den = g->FieldByName("DENUMIRE")->Value();
            m.Tip = Variant(tip);
            m.CodTVA = codTVA;
            m.ProcTVA = procent;
            m.UmSec = g->FieldByName("UMSEC")->Value();
            m.DenUM = g->FieldByName("DEN_UM1")->Value();
            m.Paritate = Variant(par);
            m.CodCadou = Cod(g, "CODCADOU");
            s.Memo.push_back(m);
            it = s.Memo.end() - 1;
        }
        it->Cant += cant;
        return;
    }
    TDataSet *t = FDocTable;
    auto f = [t](int32_t p) { return p >= 0 ? t->Fields(p) : nullptr; };
    auto pune = [&](int32_t p, const Variant &v)
    {
        if (f(p))
            f(p)->SetValue(v);
    };
    t->Append();
    pune(fld_CodObiect, Variant(obj));
    pune(fld_DenObiect, g->FieldByName("DENUMIRE")->Value());
    pune(fld_TipLinie, Variant(tip));
    pune(fld_CodTVA, codTVA);
    pune(fld_ProcTVA, procent);
    pune(fld_UmSec, g->FieldByName("UMSEC")->Value());
    pune(fld_DenUM, g->FieldByName("DEN_UM1")->Value());
    pune(fld_Paritate, Variant(par));
    // The handler runs once the article's fields are filled but before quantity and price are put
    // in, so what it changes there is overwritten below. TryToEdit follows because a handler may
    // leave the row posted.
    if (FAfterArtSelected)
        FAfterArtSelected(t);
    TryToEdit(t);
    pune(fld_Cant, Variant(cant));
    if (Varianta == TVarianta::Individual && FTipDoc == 16)
        if (TField *fs = t->FindField("FaraStoc"))
            fs->SetAsInteger(1);
    if (Varianta == TVarianta::Pachet && FPretCadouZero == 3)
    {
        pune(fld_PU, Variant(0.01));
        pune(fld_PretOrig, Variant(0.01));
    }
    // A price on the gift row wins, also over the 0.01 set above for packages. Without a PRET
    // column the price comes from the handler, and ProcDisc is set to -100.
    if (TField *pret = g->FindField("PRET"))
    {
        pune(fld_PU, pret->Value());
        pune(fld_PretOrig, pret->Value());
    }
    else
    {
        if (FOnGetPretArtCadou)
            FOnGetPretArtCadou();
        if (TField *pd = t->FindField("ProcDisc"))
        {
            TryToEdit(t);
            pd->SetAsFloat(-100);
        }
    }
    TryToEdit(t);
    // Mark 1 is what makes InitContextAnaliza delete this line at the next run. It is written
    // after the handlers, just before posting.
    pune(fld_Cadou, Variant(int64_t(1)));
    pune(fld_CodCadou, Variant(Cod(g, "CODCADOU")));
    t->Post();
    if (Varianta != TVarianta::Optional && FAfterLinieCadouAdded)
        FAfterLinieCadouAdded();
}

// Opens the gifts of a whole promotion (DePromotie, Cod_ is a CODPROMO) or of one condition line
// (Cod_ is a CODPROMO1) and grants them, unless FMakeAnalizaAcordareCadou is set, which then takes
// over the choice. Suma matters only for promotions with thresholds, and there it must be positive
// for a gift to pass.
void TArticoleCadou::PreiaArticoleCadou(TStare &s, double Multiplu, int64_t Cod_, int32_t TipPromotie, bool DePromotie,
                                        double Suma)
{
    if (FBeforeStartProcess)
        FBeforeStartProcess();
    const TRand &p = *s.Promotie;
    auto g = Deschide(String(kCadouri) + (DePromotie ? "AND    C.CODPROMO  = " : "AND    C.CODPROMO1  = ") +
                      IntToStr(Cod_) + "\nORDER BY C.CODPROMO, " + (p.TipConditie == 1 ? "C.CANT" : "C.VALMIN") +
                      ", C.CODCADOU");
    if (FMakeAnalizaAcordareCadou)
    {
        g->Last();
        FMakeAnalizaAcordareCadou(g.get());
    }
    else
    {
        std::set<int64_t> promotiiLuate;
        // Rows are sorted by ascending threshold and walked backwards, so the highest threshold
        // reached is met first, and promotiiLuate then blocks the lower ones. With VALMIN 100, 200
        // and 500 and a Suma of 250, the row at 500 fails, the one at 200 is granted and the one
        // at 100 is passed over.
        for (g->Last(); !g->Bof(); g->Prior())
        {
            bool trece = true;
            if (p.Praguri == 1)
            {
                const double prag = p.TipConditie == 1 ? Num(g.get(), "CANT") : p.TipConditie == 3 ? Num(g.get(), "VALMIN") : 0.0;
                const int64_t promo = Cod(g.get(), "CODPROMO");
                trece = Suma > 0 && prag > 0 && prag <= Suma && !promotiiLuate.count(promo);
                if (trece)
                    promotiiLuate.insert(promo);
            }
            if (trece)
                PreiaLinieCadou(s, g.get(), Multiplu, TipPromotie, TVarianta::Individual);
            // Stops on the first row by its number, so the end of the loop does not depend on
            // Prior raising Bof.
            if (g->RecNo() <= 1)
                break;
        }
    }
    if (FAfterProcessEnded)
        FAfterProcessEnded();
}

// Turns quantities already in the document into gifts, article by article. A line that fits in the
// remaining gift is marked whole; a larger one is reduced and the gift part goes to a new line.
// With 5 to give and lines of 3 and 4, the first is given whole, the second drops to 2 and a new
// line of 2 is added. What is left when the lines run out is dropped with the memo.
void TArticoleCadou::DistribuieCantCadouri(TStare &s)
{
    if (FBeforeStartProcess)
        FBeforeStartProcess();
    TDataSet *t = FDocTable;
    auto f = [t](int32_t p) { return p >= 0 ? t->Fields(p) : nullptr; };
    // Clears the memo and closes the processing bracket on every way out, including an exception;
    // a memo left behind would be granted again by the next check.
    struct Final
    {
        TArticoleCadou *a;
        TStare &s;
        ~Final()
        {
            s.Memo.clear();
            if (a->FAfterProcessEnded)
                a->FAfterProcessEnded();
        }
    } final_{this, s};
    for (TStare::TMemo &m : s.Memo)
    {
        // the lines of the article as they stand now; split parts are appended after them
        std::vector<int64_t> linii;
        // Keys are collected first because the loop below appends lines and moves the cursor, so
        // each line has to be found again with Locate.
        for (t->First(); !t->Eof(); t->Next())
            if (f(fld_CodObiect) && f(fld_CodObiect)->AsLargeInt() == m.Obiect)
                linii.push_back(t->Fields(0)->AsLargeInt());
        for (int64_t cheie : linii)
        {
            if (m.Cant <= 0)
                break;
            // Lines already carrying a mark are passed over, so one quantity is not given twice
            // when several promotions touch the article.
            if (!t->Locate(t->Fields(0)->FieldName(), Variant(cheie)) || (f(fld_Cadou) && f(fld_Cadou)->AsLargeInt() != 0))
                continue;
            const double cant = f(fld_Cant) ? f(fld_Cant)->AsFloat() : 0.0;
            if (m.Cant >= cant)
            {
                if (FOnGetPretArtCadou)
                    FOnGetPretArtCadou();
                TryToEdit(t);
                // The line's own key as mark means "given whole": InitContextAnaliza resets it to
                // 0 and keeps the line instead of deleting it.
                if (f(fld_Cadou))
                    f(fld_Cadou)->SetAsLargeInt(cheie);
                if (f(fld_CodCadou))
                    f(fld_CodCadou)->SetAsLargeInt(m.CodCadou);
                if (f(fld_CadouLink))
                    f(fld_CadouLink)->SetAsInteger(FTipDoc);
                t->Post();
                m.Cant -= cant;
                continue;
            }
            TryToEdit(t);
            // This point is reached only when cant is greater than a positive m.Cant, so the
            // quantity field is known to exist and the remainder is above zero.
            f(fld_Cant)->SetAsFloat(cant - m.Cant);
            t->Post();
            if (FTipDoc == 16)
                if (TField *g = t->FindField("CodGest"); g && g->AsLargeInt() != 0)
                    m.CodGest = g->AsLargeInt();
            auto pune = [&](int32_t p, const Variant &v)
            {
                if (f(p))
                    f(p)->SetValue(v);
            };
            t->Append();
            pune(fld_CodObiect, Variant(m.Obiect));
            pune(fld_DenObiect, m.Den);
            pune(fld_TipLinie, m.Tip);
            pune(fld_CodTVA, m.CodTVA);
            pune(fld_ProcTVA, m.ProcTVA);
            pune(fld_UmSec, m.UmSec);
            pune(fld_DenUM, m.DenUM);
            pune(fld_Paritate, m.Paritate);
            pune(fld_Cant, Variant(m.Cant));
            // A temporary mark, which keeps the new line recognisable as a gift while the handlers
            // run. The key of the source line replaces it further down, and InitContextAnaliza
            // needs that key to give the quantity back.
            pune(fld_Cadou, Variant(int64_t(1)));
            pune(fld_CodCadou, Variant(m.CodCadou));
            pune(fld_CadouLink, Variant(int64_t(FTipDoc)));
            if (m.CodGest != 0)
                if (TField *g = t->FindField("CodGest"))
                    g->SetAsLargeInt(m.CodGest);
            t->Post();
            if (FAfterArtSelected)
                FAfterArtSelected(t);
            TryToEdit(t);
            pune(fld_Cadou, Variant(cheie));
            // The quantity is written again in case FAfterArtSelected changed it; it must equal
            // what was taken from the source line, or undoing would restore a wrong quantity.
            pune(fld_Cant, Variant(m.Cant));
            if (FOnGetPretArtCadou)
                FOnGetPretArtCadou();
            TryToPost(t);
            m.Cant = 0;
        }
    }
}

// Writes this document type into the link field of the lines that earned a gift. With a position
// in s.Cantitati, it touches that article's lines that have no link yet; with a negative one it
// sets the link on each line, replacing what was there.
void TArticoleCadou::MakeCadouLink(TStare &s, int Pozitie)
{
    if (fld_CadouLink < 0)
        return;
    auto c = std::make_unique<TMemTable>(nullptr);
    c->CloneCursor(*FDocTable, true);
    const int64_t obj = Pozitie >= 0 && Pozitie < int(s.Cantitati.size()) ? s.Cantitati[Pozitie].Obiect : 0;
    for (c->First(); !c->Eof(); c->Next())
    {
        if (Pozitie >= 0 && (fld_CodObiect < 0 || c->Fields(fld_CodObiect)->AsLargeInt() != obj ||
                             c->Fields(fld_CadouLink)->AsInteger() != 0))
            continue;
        TryToEdit(c.get());
        c->Fields(fld_CadouLink)->SetAsInteger(FTipDoc);
        c->Post();
    }
}

// For each article in the totals, collects the condition lines set for it or for its equivalence
// group and grants the gifts of one of them at most: the last in query order that is met. Type 3
// adds gift lines at once, while type 6 gathers in s.Memo, which is distributed after the last
// article so that gifts of the same article are added up first.
void TArticoleCadou::CheckPromoCadouIndividual(TStare &s)
{
    auto q = Deschide("SELECT coalesce(P.PARTENER, 0) AS PARTENER, P.TIPCONDITIE, P1.CODOBIECT, P1.CANT, P1.VALMIN, "
                      "P1.CODPROMO1, P1.TIPLIMITA, P1.TG_MAX, P1.ZILE_EXP, P1.ZILEC, P.TIPSERVIRE, P.CODPROMO, "
                      "P.PRAGURI, P.TIPPROMOTIE,\n CASE WHEN P1.CUECHIVALENTE = 1 THEN coalesce((SELECT MIN(E.CODGRUPA) "
                      "FROM <OWNER>.NECHIV E WHERE E.CODOBIECT = P1.CODOBIECT), -1) ELSE -1 END AS CODGRUPA\n"
                      "FROM <OWNER>.PROMO P, <OWNER>.PROMO1 P1\nWHERE P1.CODPROMO = P.CODPROMO AND " +
                      Conditii(s) +
                      "AND P.TIPPROMOTIE IN (3, 6) AND coalesce(P.DEMANA, 0) = 0\n"
                      "AND P1.CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA)\nORDER BY P1.CODOBIECT, P1.CANT, P1.CODPROMO1");
    const std::vector<TRand> randuri = Randuri(*q);
    for (size_t poz = 0; poz < s.Cantitati.size(); ++poz)
    {
        const TStare::TCantitate cant = s.Cantitati[poz];
        int64_t ind = 0;
        const int64_t grupa = GetCodGrupa(cant.Obiect, ind);
        std::vector<const TRand *> filtrate;
        for (const TRand &r : randuri)
            if (r.CodObiect == cant.Obiect || (grupa != 0 && r.CodGrupa == grupa))
                filtrate.push_back(&r);
        for (size_t i = filtrate.size(); i-- > 0;)
        {
            const TRand &r = *filtrate[i];
            double suma = r.TipConditie == 3 ? cant.ValDoc : cant.CantDoc;
            if (r.TipLimita == 1 || r.TipLimita == 2)
            {
                // With an expiry limit, only delivery quantities inside the limit count. Type 1
                // takes dates up to TG_MAX, and nothing if that is null. Type 2 takes dates from 1
                // to ZILE_EXP whole days after the reference date: with a limit of 15, goods
                // expiring in 10 days count, those expiring the same day (0) or in 20 days do not.
                suma = 0;
                for (const auto &[tg, q] : cant.Livr1List)
                {
                    const double zile = std::trunc(tg.Value() - DataReferintaDoc.Value());
                    if (r.TipLimita == 1 ? r.AreTgMax && tg.Value() <= r.TgMax.Value()
                                         : zile >= 1 && zile <= r.ZileExp)
                        suma += q;
                }
            }
            else if (r.TipLimita == 3)
            {
                suma = 0;
                for (const auto &[serie, q] : cant.Livr1Ser)
                {
                    TQlvDBSQLTable ser(nullptr);
                    ser.SetConnection(Qlv32_MainSQLConnection);
                    ser.SetSQLText("SELECT 1 FROM <OWNER>.PROMO1SER WHERE CODPROMO1 = " + IntToStr(r.CodPromo1) +
                                   " AND SERIE = :SERIE");
                    // The series is free text, so it is bound as a parameter; a quote inside it
                    // would otherwise break the statement.
                    ser.ParamByName("SERIE").SetAsString(serie);
                    ser.Open();
                    if (!ser.Eof())
                        suma += q;
                }
            }
            const double conditie = r.TipConditie == 1 ? r.Cant : r.TipConditie == 3 ? r.ValMin : 0.0;
            double multiplu = 1;
            if (s.CantMaxCadou)
            {
                // In this mode the quantity has to match the condition exactly, and the gift is
                // granted once.
                if (suma != conditie)
                    continue;
            }
            else
            {
                if (suma < conditie)
                    continue;
                // Only the last condition line multiplies its gift. With quantity conditions of 10
                // and 20 on an article, 45 pieces meet the second and give it 45 / 20, so 2 times;
                // 15 pieces meet just the first, which gives its gift once. The zero test guards
                // the division.
                if (i == filtrate.size() - 1 && conditie != 0)
                    multiplu = double(Trunck(suma / conditie));
            }
            s.Promotie = &r;
            PreiaArticoleCadou(s, multiplu, r.CodPromo1, r.TipPromotie, false, -1);
            if (r.TipPromotie == 3)
                MakeCadouLink(s, int(poz));
            break;
        }
    }
    if (!s.Memo.empty())
        DistribuieCantCadouri(s);
}

// Compares promotions with the total of one article class (DEMANA 3) or of the whole document
// (DEMANA 4), using the totals in s.Cantitati. Unlike the individual check it does not stop at the
// first match: each row that qualifies grants its gifts.
void TArticoleCadou::CheckPromoCadouAllItems(TStare &s)
{
    auto q = Deschide("SELECT coalesce(P.PARTENER, 0) AS PARTENER, P.TIPCONDITIE, P.TIPPROMOTIE, P1.CODOBIECT, "
                      "P1.CODCLASEA, P1.CANT, P1.CODPROMO1, P1.TIPLIMITA, P1.TG_MAX, P1.ZILE_EXP, P1.ZILEC, "
                      "P.TIPSERVIRE, P.CODPROMO, P.PRAGURI, P.DEMANA, P1.CANT AS CANTMIN, P1.VALMIN\n"
                      "FROM <OWNER>.PROMO P, <OWNER>.PROMO1 P1\nWHERE P1.CODPROMO = P.CODPROMO AND " +
                      Conditii(s) +
                      "AND P.TIPPROMOTIE  IN (3, 6) AND coalesce(P.DEMANA, 0) in (3, 4)\n"
                      "ORDER BY P1.CODOBIECT, P1.CANT, P1.CODPROMO1");
    const std::vector<TRand> randuri = Randuri(*q);
    for (const TRand &r : randuri)
    {
        double suma = 0;
        for (const TStare::TCantitate &c : s.Cantitati)
        {
            if (r.Demana == 3 && GetClasaOfObj(int32_t(c.Obiect)) != r.CodClasa)
                continue;
            suma += r.TipConditie == 1 ? c.CantDoc : r.TipConditie == 3 ? c.ValDoc : 0.0;
        }
        const double conditie = r.TipConditie == 1 ? r.CantMin : r.TipConditie == 3 ? r.ValMin : 0.0;
        double multiplu = 1;
        // Without thresholds the condition is tested here and the gift repeats: a total of 350
        // against 100 gives 3 times. With PRAGURI 1 the test is left to PreiaArticoleCadou, which
        // compares suma with each gift row, and the multiplier stays 1.
        if (r.Praguri != 1)
        {
            if (!(suma > 0 && conditie > 0 && suma >= conditie))
                continue;
            multiplu = double(Trunck(suma / conditie));
        }
        s.Promotie = &r;
        PreiaArticoleCadou(s, multiplu, r.CodPromo, r.TipPromotie, true, suma);
        if (r.TipPromotie == 3)
            MakeCadouLink(s, -1);
    }
    if (!s.Memo.empty())
        DistribuieCantCadouri(s);
}

// Grants a package's gifts when the document holds the articles of the promotion's condition lines
// in sufficient quantity. An article that is absent can be replaced by one of its equivalence
// group. The first line not satisfied rejects the package, and a promotion without condition lines
// is not granted.
void TArticoleCadou::CheckPromoCadouPacket(TStare &s)
{
    const String cond = Conditii(s) + "AND P.TIPPROMOTIE = 3 AND coalesce(P.DEMANA, 0) = 1\n";
    // The SQL comment runs to the end of its line, so the line break after it must stay; without
    // it the rest of the statement would be commented out.
    auto liniiQ = Deschide("SELECT --CheckPromoCadouPacket -> Promo1\n P1.*, CASE WHEN P1.CUECHIVALENTE = 1 THEN "
                           "coalesce((SELECT MIN(E.CODGRUPA) FROM <OWNER>.NECHIV E WHERE E.CODOBIECT = P1.CODOBIECT), -1) "
                           "ELSE -1 END AS CODGRUPA\nFROM <OWNER>.PROMO P, <OWNER>.PROMO1 P1\nWHERE P1.CODPROMO = "
                           "P.CODPROMO AND " +
                           cond + "ORDER BY P1.CODPROMO1");
    const std::vector<TRand> linii = Randuri(*liniiQ);
    auto promoQ = Deschide("SELECT --CheckPromoCadouPacket -> Promotii\n coalesce(P.PARTENER, 0) AS PARTENER, "
                           "P.TIPCONDITIE, P.TIPSERVIRE, P.CODPROMO, P.TIPPROMOTIE, P.PRAGURI\nFROM <OWNER>.PROMO P\n"
                           "WHERE " +
                           cond + "ORDER BY P.CODPROMO");
    const std::vector<TRand> promotii = Randuri(*promoQ);
    for (const TRand &p : promotii)
    {
        double multiplu = 0;
        bool tine = false;
        int64_t ultimul = 0;
        for (const TRand &l : linii)
        {
            if (l.CodPromo != p.CodPromo)
                continue;
            tine = true;
            const TStare::TCantitate *c = s.Cauta(l.CodObiect);
            if (!c && l.CodGrupa > 0)
            {
                auto e = Deschide("SELECT coalesce(CodObiect,0) Cod\rFROM <OWNER>.NEchiv \rWHERE CodGrupa = " +
                                  IntToStr(l.CodGrupa) + " and CodObiect <> " + IntToStr(l.CodObiect));
                // The search ends at the first equivalent that has a total in the document;
                // quantities of several equivalents are not added together.
                for (; !e->Eof() && !c; e->Next())
                    c = s.Cauta(e->Fields(0)->AsLargeInt());
            }
            if (!c || l.Cant == 0)
            {
                tine = false;
                break;
            }
            if (s.CantMaxCadou)
            {
                if (c->CantDoc != l.Cant)
                {
                    tine = false;
                    break;
                }
                multiplu = 1;
            }
            else
            {
                if (l.Cant > c->CantDoc)
                {
                    tine = false;
                    break;
                }
                const double m = double(Trunck(c->CantDoc / l.Cant));
                // The scarcest component decides how many packages fit, and 0 means that no line
                // has been counted yet. For a package of 2 A and 3 B, a document with 9 A and 7 B
                // gives 4 and then 2, so the gifts are multiplied by 2.
                multiplu = multiplu == 0 ? m : std::min(m, multiplu);
            }
            ultimul = c->Obiect;
        }
        if (!tine)
            continue;
        // the package's gifts: thresholds on the document's value, one row per article
        if (FBeforeStartProcess)
            FBeforeStartProcess();
        struct Final
        {
            TArticoleCadou *a;
            ~Final()
            {
                if (a->FAfterProcessEnded)
                    a->FAfterProcessEnded();
            }
        } final_{this};
        // CODPROMO1 = 0 selects the gifts attached to the package as a whole and not to one of its
        // condition lines.
        auto g = Deschide(String(kCadouri) + "AND    C.CODPROMO   = " + IntToStr(p.CodPromo) +
                          "\nAND C.CODPROMO1  = 0\nORDER BY C.CODOBIECT, C.VALMIN, C.CODCADOU");
        std::set<int64_t> date;
        for (g->Last(); !g->Bof(); g->Prior())
        {
            const int64_t obj = Cod(g.get(), "CODOBIECT");
            bool ia = true;
            // For each gift article the highest threshold reached wins, since the rows are walked
            // backwards. With rows at 100 and 500 and a Valdoc of 300, the 500 row fails and is
            // not noted in date, so the 100 row can still be granted.
            if (p.Praguri == 1)
                ia = !date.count(obj) && Num(g.get(), "VALMIN") <= Valdoc;
            if (ia)
            {
                if (p.Praguri == 1)
                    date.insert(obj);
                PreiaLinieCadou(s, g.get(), multiplu, 3, TVarianta::Pachet);
            }
            if (g->RecNo() <= 1)
                break;
        }
        if (p.TipPromotie == 3)
            MakeCadouLink(s, s.Pozitia(ultimul));
    }
}

// Grants the gifts of optional promotions by comparing the combined quantity or value of their
// listed articles with the minimum. The articles add up, so one of them can be enough on its own.
// The sums are read from the document's lines and not from s.Cantitati, and equivalents are not
// considered.
void TArticoleCadou::CheckPromoCadouOptional(TStare &s)
{
    const String cond = Conditii(s) + "AND P.TIPPROMOTIE = 3 AND coalesce(P.DEMANA, 0) = 2\n";
    auto optiuni = Deschide("SELECT P1.* FROM <OWNER>.PROMO P, <OWNER>.PROMO1 P1\nWHERE P1.CODPROMO = P.CODPROMO AND " +
                            cond + "ORDER BY P1.CODPROMO1");
    const std::vector<TRand> linii = Randuri(*optiuni);
    auto promoQ = Deschide("SELECT coalesce(P.PARTENER, 0) AS PARTENER, P.TIPCONDITIE, P.TIPSERVIRE, P.CODPROMO, "
                           "P.CANTMIN, P.VALMIN, P.PRAGURI\nFROM <OWNER>.PROMO P\nWHERE " +
                           cond + "ORDER BY P.CODPROMO");
    const std::vector<TRand> promotii = Randuri(*promoQ);
    if (promotii.empty())
        return;
    std::map<int64_t, double> cantitati, valori;
    {
        TDataSet *t = FDocTable;
        auto f = [t](int32_t p) { return p >= 0 ? t->Fields(p) : nullptr; };
        for (t->First(); !t->Eof(); t->Next())
        {
            const int64_t obj = f(fld_CodObiect) ? f(fld_CodObiect)->AsLargeInt() : 0;
            // an article counts for the first optional promotion that lists it
            auto it = std::find_if(linii.begin(), linii.end(), [&](const TRand &l) { return l.CodObiect == obj; });
            if (it == linii.end())
                continue;
            const double cant = f(fld_Cant) ? f(fld_Cant)->AsFloat() : 0.0;
            cantitati[it->CodPromo] += (f(fld_Paritate) ? f(fld_Paritate)->AsFloat() : 1.0) * cant;
            valori[it->CodPromo] += (f(fld_PU) ? f(fld_PU)->AsFloat() : 0.0) * cant;
        }
    }
    for (const TRand &p : promotii)
    {
        auto &sume = p.TipConditie == 1 ? cantitati : valori;
        // A promotion none of whose articles is in the document has no entry and is skipped, even
        // if its minimum is 0.
        if (!sume.count(p.CodPromo))
            continue;
        const double total = sume[p.CodPromo];
        if (FBeforeStartProcess)
            FBeforeStartProcess();
        // For promotions with thresholds, the sort column has to be the one tested in the loop
        // below, because walking backwards finds the best row per article only if the thresholds
        // ascend.
        const bool peCant = p.TipConditie == 1 || p.Praguri != 1;
        auto g = Deschide(String(kCadouri) + "AND C.CODPROMO = " + IntToStr(p.CodPromo) + "\nORDER BY C.CODPROMO, " +
                          (peCant ? "C.CANTMIN" : "C.VALMIN") + ", C.CODCADOU");
        s.Promotie = &p;
        if (p.Praguri == 1)
        {
            std::set<int64_t> date;
            for (g->Last(); !g->Bof(); g->Prior())
            {
                const int64_t obj = Cod(g.get(), "CODOBIECT");
                if (Num(g.get(), p.TipConditie == 1 ? "CANTMIN" : "VALMIN") <= total && !date.count(obj))
                {
                    date.insert(obj);
                    PreiaLinieCadou(s, g.get(), 1, 3, TVarianta::Optional);
                }
                if (g->RecNo() <= 1)
                    break;
            }
        }
        else if (total >= (p.TipConditie == 1 ? p.CantMin : p.ValMin))
            for (g->First(); !g->Eof(); g->Next())
                PreiaLinieCadou(s, g.get(), 1, 3, TVarianta::Optional);
        if (FAfterProcessEnded)
            FAfterProcessEnded();
    }
}
