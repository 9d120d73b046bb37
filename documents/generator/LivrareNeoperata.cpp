// Receipts for deliveries stock could not supply.
#include "documents/generator/LivrareNeoperata.h"
#include "documents/generator/DocGenerator.h"
#include "documents/generator/InfoGenIntrare.h"
#include "documents/CarneteDoc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace
{
void Info(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, "", mtInformation, taCenter, {mbOK}, mbOK, 0);
}
double F(TDataSet *t, const char *Camp) { return t->FieldByName(Camp)->AsFloat(); }
int64_t I(TDataSet *t, const char *Camp) { return static_cast<int64_t>(std::llround(F(t, Camp))); }
String S(TDataSet *t, const char *Camp) { return t->FieldByName(Camp)->AsString(); }
// Parity 0 counts as 1.
double Paritate(TDataSet *t)
{
    const double p = F(t, "PARITATE");
    return p == 0 ? 1 : p;
}
void Pune(TDataSet *t, int Pozitie, const Variant &v) { t->Fields(Pozitie)->SetValue(v); }
Variant N(int64_t x) { return Variant(static_cast<long long>(x)); }
Variant D(double x) { return Variant(x); }
} // namespace

TIntrareLaLivrareNeoperata::TIntrareLaLivrareNeoperata(TDataSet *LivrTot, TDataSet *Livr1, TDateTime DataDoc,
                                                       int32_t TipDoc)
    : FLivrTot(LivrTot), FLivr1(Livr1), FDataDoc(DataDoc), FTipDoc(TipDoc)
{
}

TIntrareLaLivrareNeoperata::~TIntrareLaLivrareNeoperata() = default;

namespace docgen
{
// The rows the filter "MG <> 5 AND STOCREZOLVAT = 0 AND CANT > 0 " leaves.
bool LivrareDeschisa(TDataSet *t)
{
    return I(t, "MG") != 5 && I(t, "STOCREZOLVAT") == 0 && F(t, "CANT") > 0;
}

String CheieGrupLivrare(TDataSet *t)
{
    return IntToStr(I(t, "CODOBIECT")) + "|" + IntToStr(I(t, "GEST")) + "|" + IntToStr(I(t, "CODIOART")) + "|" +
           IntToStr(I(t, "TIPSERIE")) + "|" + S(t, "D1") + "|" + S(t, "D2") + "|" + S(t, "D3") + "|";
}

TGrupare GrupeazaLivrari(TDataSet *LivrTot, std::vector<TGrupLivrare> &Lista)
{
    Lista.clear();
    // text that is no number reads as 0
    auto numar = [](TDataSet *t, const char *c) { return StrToFloatDef(S(t, c).trimmed(), 0); };
    for (LivrTot->First(); !LivrTot->Eof(); LivrTot->Next())
    {
        if (!LivrareDeschisa(LivrTot))
            continue;
        if (I(LivrTot, "GEST") < 1)
            return TGrupare::FaraGestiune;
        if (I(LivrTot, "CODIOART") <= 0)
            return TGrupare::FaraTipContabil;
        const String cheie = CheieGrupLivrare(LivrTot);
        auto it = std::find_if(Lista.begin(), Lista.end(), [&](const TGrupLivrare &g) { return g.Cheie == cheie; });
        if (it == Lista.end())
        {
            Lista.push_back({cheie, 0, I(LivrTot, "CODOBIECT"), I(LivrTot, "GEST"), I(LivrTot, "CODIOART"),
                             static_cast<int32_t>(I(LivrTot, "TIPSERIE")), numar(LivrTot, "D1"),
                             numar(LivrTot, "D2"), numar(LivrTot, "D3")});
            it = std::prev(Lista.end());
        }
        it->Cant += F(LivrTot, "CANT") * Paritate(LivrTot);
    }
    return Lista.empty() ? TGrupare::Nimic : TGrupare::Gata;
}
} // namespace docgen

bool TIntrareLaLivrareNeoperata::AmDatePentruGenerare()
{
    switch (docgen::GrupeazaLivrari(FLivrTot, Lista))
    {
    case docgen::TGrupare::FaraGestiune:
        Info("Trebuie sa precizezi gestiunea la articolele pentru care doresti sa generezi receptia");
        return false;
    case docgen::TGrupare::FaraTipContabil:
        Info("Trebuie sa precizezi tipul contabil la articolele pentru care doresti sa generezi receptia");
        return false;
    case docgen::TGrupare::Nimic:
        Info("Nu gasesc articole care sa intruneasca conditii pentru a genera o receptie noua");
        return false;
    case docgen::TGrupare::Gata:
        break;
    }
    return true;
}

bool TIntrareLaLivrareNeoperata::Execute()
{
    Lista.clear();
    if (!AmDatePentruGenerare())
        return false;
    std::unique_ptr<TQlvSQLConnection> c = docgen::SesiuneAplicatie();
    if (!c)
        return false;
    aConnection = c.get();
    bool ok = false;
    try
    {
        ok = DoGenerareIntrare();
    }
    catch (...)
    {
        aConnection = nullptr;
        Lista.clear();
        throw;
    }
    aConnection = nullptr;
    Lista.clear();
    return ok;
}

bool TIntrareLaLivrareNeoperata::DoGenerareIntrare()
{
    std::unique_ptr<TEInfogenIntrare> f(new TEInfogenIntrare(nullptr, FDataDoc));
    if (f->ShowModal() != mrOk)
        return false;
    TDataSet *m = f->Man.get();
    TDateGenIntrare d;
    d.Partener = I(m, "PARTENER");
    d.CodFiscal = I(m, "CODFISCAL");
    d.CodLocatie = I(m, "CODLOCATIE");
    d.CarnetNIR = I(m, "CARNETNIR");
    d.SeriaDoc = S(m, "SERIADOC");
    d.NrDoc = I(m, "NRDOC");
    d.DataDoc = m->FieldByName("DATADOC")->AsDateTime();
    // each receipt note takes the book's next number
    d.UrmatorulNrNIR = [&f, m] {
        f->CarnetNir->SetNrDoc();
        return I(m, "NRNIR");
    };
    return GenereazaIntrare(d);
}

bool TIntrareLaLivrareNeoperata::GenereazaIntrare(const TDateGenIntrare &Date)
{
    CodIntr1 = CodNIR = CodNirStoc = CodNirSer = 0;
    TGenerareIntrari g(Date.Partener, FTipDoc, 0, 0, aConnection, nullptr);
    CompleteazaMaster(g, Date);
    BagaDetalii(g, Date);
    if (!g.DoPostRecord())
    {
        MultiLangMsgDlg(" Eroare la generare document intrare \r\r" + g.EroareOracle, "", mtError, taCenter, {mbOK},
                        mbOK, 0);
        return false;
    }
    CodIntrare = g.RecID;
    Info("A fost generat documentul \r\r" + IntToStr(Date.NrDoc));
    MakeLinkLivr1(g.RecID);
    return true;
}

void TIntrareLaLivrareNeoperata::CompleteazaMaster(TGenerareIntrari &g, const TDateGenIntrare &Date)
{
    TDataSet *h = g.TmpIntrari;
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(aConnection);
    q.SetSQLText("SELECT PREFIX FROM QLVADMIN.MAKETEPROPRII WHERE IDDOCUMENT = " + IntToStr(FTipDoc) +
                 " ORDER BY CODFIRMA NULLS LAST");
    q.Open();
    const String prefix = q.Eof() ? String() : q.Fields(0)->AsString().trimmed();
    h->Append();
    Pune(h, 0, N(-1));
    Pune(h, 1, N(FTipDoc));
    Pune(h, 2, N(0));
    Pune(h, 3, N(0));
    Pune(h, 4, N(1));
    Pune(h, 5, Variant(prefix));
    Pune(h, 6, Variant(IntToStr(Date.NrDoc)));
    h->Fields(7)->SetAsDateTime(Date.DataDoc);
    Pune(h, 8, N(Date.Partener));
    Pune(h, 10, N(0));
    Pune(h, 14, N(l.An));
    Pune(h, 15, N(l.Luna));
    Pune(h, 21, N(Date.CodFiscal));
    Pune(h, 22, Variant(Date.SeriaDoc));
    Pune(h, 27, N(Date.CodLocatie));
    Pune(h, 30, N(GetSubunitateDoc(g_Subunitate(), true)));
    Pune(h, 32, N(0));
    Pune(h, 33, D(1));
    Pune(h, 34, N(g_UserID()));
    Pune(h, 36, N(5));
    h->Post();
}

namespace docgen
{
// The stock unit of the object's article: its main unit in the article nomenclature, then the stock unit of that.
int64_t CodUMSecObiect(int64_t CodObiect, TQlvSQLConnection *c)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT a.codum FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol WHERE o.codobiect = " +
                 IntToStr(CodObiect));
    q.Open();
    if (q.Eof())
        return 0;
    return GetUMSecDinUMP(static_cast<int64_t>(q.Fields(0)->AsFloat()), c);
}
} // namespace docgen

void TIntrareLaLivrareNeoperata::BagaDetalii(TGenerareIntrari &g, TDateGenIntrare Date)
{
    TDataSet *l = g.TmpIntrari1, *n = g.TmpNir, *s = g.TmpNirStoc, *ser = g.TmpNirSer;
    const TDateTime data = g.TmpIntrari->Fields(7)->AsDateTime();
    for (const TGrup &gr : Lista)
    {
        const int64_t um = docgen::CodUMSecObiect(gr.CodObiect, aConnection);
        l->Append();
        const int64_t linie = --CodIntr1;
        Pune(l, 0, N(linie));
        Pune(l, 2, N(-linie));
        Pune(l, 3, Variant(String("=")));
        Pune(l, 4, N(um));
        Pune(l, 9, N(gr.CodObiect));
        Pune(l, 10, N(0));
        Pune(l, 11, D(0));
        Pune(l, 12, D(gr.Cant));
        Pune(l, 62, D(1));
        l->Post();
        // one receipt note per management unit
        int64_t nir = 0;
        for (n->First(); !n->Eof(); n->Next())
            if (static_cast<int64_t>(n->Fields(7)->AsFloat()) == gr.Gest)
            {
                nir = static_cast<int64_t>(n->Fields(0)->AsFloat());
                break;
            }
        if (nir == 0)
        {
            nir = --CodNIR;
            n->Append();
            Pune(n, 0, N(nir));
            Pune(n, 4, N(Date.CarnetNIR));
            if (Date.UrmatorulNrNIR)
                Date.NrNIR = Date.UrmatorulNrNIR();
            Pune(n, 5, N(Date.NrNIR));
            n->Fields(6)->SetAsDateTime(data);
            Pune(n, 7, N(gr.Gest));
            Pune(n, 9, N(FTipDoc));
            Pune(n, 10, N(0));
            Pune(n, 12, N(1));
            n->Post();
        }
        const int64_t poz = --CodNirStoc;
        s->Append();
        Pune(s, 0, N(poz));
        Pune(s, 1, N(nir));
        Pune(s, 2, N(linie));
        Pune(s, 6, D(gr.Cant));
        Pune(s, 7, N(um));
        Pune(s, 8, N(gr.CodObiect));
        Pune(s, 9, N(gr.CodIoArt));
        Pune(s, 10, D(0));
        Pune(s, 11, D(0));
        Pune(s, 13, N(gr.TipSerie));
        Pune(s, 18, D(gr.Cant));
        Pune(s, 28, N(Date.Partener));
        s->Fields(29)->SetAsDateTime(data);
        Pune(s, 30, N(FTipDoc));
        Pune(s, 43, D(1));
        s->Post();
        if (gr.TipSerie != 0)
        {
            ser->Append();
            Pune(ser, 0, N(--CodNirSer));
            Pune(ser, 1, N(poz));
            Pune(ser, 2, N(-1));
            Pune(ser, 3, D(0));
            Pune(ser, 4, D(0));
            Pune(ser, 6, D(0));
            Pune(ser, 7, D(0));
            Pune(ser, 18, Variant(String("0")));
            ser->Post();
        }
    }
}

void TIntrareLaLivrareNeoperata::MakeLinkLivr1(int64_t CodIntr)
{
    // The receipt line's number is its group's place in the list: each open row is tied to the position made
    // for its own group, not to the first position of its article in the unit.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(aConnection);
    q.SetSQLText("SELECT n.gest, s.codobiect, s.codnirstoc, ns.codnirser, s.umsec, s.tipserie, s.d1, s.d2, s.d3, "
                 "ns.codserie, sr.serie, i1.indexlocal AS nrgrup FROM nir n JOIN nirstoc s ON s.codnir = n.codnir "
                 "JOIN intrari1 i1 ON i1.codintr1 = s.codintr1 LEFT JOIN nirser ns ON ns.codnirstoc = s.codnirstoc "
                 "LEFT JOIN nserii sr ON sr.codserie = ns.codserie WHERE n.tipnir = " +
                 IntToStr(FTipDoc) + " AND n.codintr = " + IntToStr(CodIntr));
    q.Open();
    struct TPoz
    {
        int64_t Gest, Obiect, NirStoc, NirSer, UmSec, Serie, Grup;
        int32_t TipSerie;
        Variant D1, D2, D3;
        String TextSerie;
    };
    std::vector<TPoz> poz;
    for (q.First(); !q.Eof(); q.Next())
        poz.push_back({I(&q, "GEST"), I(&q, "CODOBIECT"), I(&q, "CODNIRSTOC"), I(&q, "CODNIRSER"), I(&q, "UMSEC"),
                       I(&q, "CODSERIE"), I(&q, "NRGRUP"), static_cast<int32_t>(I(&q, "TIPSERIE")),
                       q.FieldByName("D1")->AsVariant(), q.FieldByName("D2")->AsVariant(),
                       q.FieldByName("D3")->AsVariant(), S(&q, "SERIE")});
    if (FLivr1->Filtered())
        FLivr1->SetFiltered(false);
    for (FLivrTot->First(); !FLivrTot->Eof(); FLivrTot->Next())
    {
        if (!docgen::LivrareDeschisa(FLivrTot))
            continue;
        const String cheie = docgen::CheieGrupLivrare(FLivrTot);
        const auto g = std::find_if(Lista.begin(), Lista.end(), [&](const TGrup &x) { return x.Cheie == cheie; });
        const int64_t grup = g == Lista.end() ? 0 : (g - Lista.begin()) + 1;
        const auto p = std::find_if(poz.begin(), poz.end(), [&](const TPoz &x) {
            return x.Gest == I(FLivrTot, "GEST") && x.Obiect == I(FLivrTot, "CODOBIECT") && x.Grup == grup;
        });
        if (p == poz.end())
            continue;
        TDataSet *t = FLivrTot;
        FLivr1->Append();
        Pune(FLivr1, 1, t->Fields(1)->AsVariant());
        Pune(FLivr1, 2, t->Fields(2)->AsVariant());
        Pune(FLivr1, 5, N(p->NirStoc));
        Pune(FLivr1, 6, t->Fields(5)->AsVariant());
        Pune(FLivr1, 7, N(p->NirSer));
        Pune(FLivr1, 9, N(p->UmSec));
        Pune(FLivr1, 25, t->Fields(11)->AsVariant());
        Pune(FLivr1, 26, t->Fields(6)->AsVariant());
        Pune(FLivr1, 27, t->Fields(7)->AsVariant());
        Pune(FLivr1, 28, t->Fields(3)->AsVariant());
        Pune(FLivr1, 30, Variant(String("=")));
        Pune(FLivr1, 35, t->Fields(15)->AsVariant());
        Pune(FLivr1, 36, t->Fields(0)->AsVariant());
        Pune(FLivr1, 37, N(p->Serie));
        Pune(FLivr1, 38, N(p->TipSerie));
        Pune(FLivr1, 39, Variant(p->TextSerie));
        Pune(FLivr1, 53, p->D1);
        Pune(FLivr1, 54, p->D2);
        Pune(FLivr1, 55, p->D3);
        FLivr1->Post();
        t->Edit();
        t->Fields(14)->SetAsInteger(1);
        t->Post();
    }
}
