// Two sessions saving sales of one stock position at the same moment, over the sandbox: the first session's save
// holds the position from its stock check until its commit; the second, started meanwhile, waits for that commit,
// then sees the first one's deliveries and is refused when what is left does not cover it.
#include "documents/outputs/NIesiriDB.h"

#include "tests/documents/outputs/IesiriFixture.h"
#include "tests/documents/outputs/LivrareIesire.h"
#include "tests/framework/data/TwoSaves.h"

#include "framework/utils/QlvMessage.h"

#include <memory>
#include <mutex>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using iesiritests::IesiriDb;

// A sale of one session: its module over the session's own connection, its books taken there too, its messages
// kept apart (each save runs on a thread of its own).
struct Vanzare
{
    TQlvSQLConnection *c = nullptr;
    std::unique_ptr<TIesiriDB> m;
    std::vector<String> mesaje;
    bool salvat = false, refuzat = false;
    String eroare;

    void Salveaza()
    {
        try
        {
            m->IesTable->NetPost();
            salvat = true;
        }
        catch (const EAbort &)
        {
            refuzat = true;
        }
        catch (const Exception &e)
        {
            eroare = e.Message();
        }
        catch (const std::exception &e)
        {
            eroare = String::fromUtf8(e.what());
        }
    }
    String Mesaje() const
    {
        String r;
        for (const String &s : mesaje)
            r += s + "|";
        return r + eroare;
    }
};

class IesiriStocConcurent : public IesiriDb
{
protected:
    void SetUp() override
    {
        IesiriDb::SetUp();
        // the shared chart, the seed's client on 4111
        PlanConturi();
        ContabilPartener(7001);
        Holder();
        // the trace of both saves' steps, written from two threads
        qlvdata::Hooks().MsgHolderTrace = [this](const String &s, const String &)
        {
            std::lock_guard<std::mutex> g(urme);
            Urme.push_back(s);
        };
    }
    void TearDown() override
    {
        Inchide(va);
        Inchide(vb);
        IesiriDb::TearDown();
    }
    static void Inchide(Vanzare &v)
    {
        if (v.m)
        {
            if (v.m->IesTable->Active() && v.m->IesTable->NetState() != dsNetBrowse)
                v.m->IesTable->NetCancel();
            v.m->IesTable->Close();
            v.m.reset();
        }
        if (v.c)
            v.c->Close();
        v = Vanzare();
    }
    // True when another session could take the position's row lock at once.
    bool Liber(int64_t Pozitie)
    {
        TQlvSQLConnection *w = Sesiune();
        bool liber = true;
        try
        {
            w->ExecSQL("SELECT codnirstoc FROM nirstoc WHERE codnirstoc = " + IntToStr(Pozitie) +
                       " FOR NO KEY UPDATE NOWAIT");
        }
        catch (const Exception &)
        {
            liber = false;
        }
        w->Close();
        return liber;
    }

    // A new invoice of Cant units of article 1 from stock position Pozitie, in a session of its own, not saved.
    void Pregateste(Vanzare &v, int64_t Pozitie, double Cant)
    {
        v.c = Sesiune();
        v.m = std::make_unique<TIesiriDB>(nullptr, v.c);
        TIesiriDB *m = v.m.get();
        m->SetTag(19);
        m->V_LISTA_IESIRI->OnCustomizeSqlText(m->V_LISTA_IESIRI);
        TDataSet *lista = m->V_LISTA_IESIRI->GetView(19);
        if (!lista->Active())
            lista->Open();
        m->IesTable->Open();
        for (TCarnetDoc *k : {m->CarnetIesiri, m->CarnetLivrari, m->CarnetCertif})
        {
            k->RemoteConnection = v.c;
            k->RemoteAdmin = v.c->Admin();
        }
        m->Mesaj = [&v](const String &t, TMsgDlgType, const TMsgDlgButtons &, TMsgDlgBtn)
        {
            v.mesaje.push_back(t);
            return int(mrYes);
        };
        m->IesTable->SkipCancelMess = true;
        TDataSet *h = m->IesTable;
        m->IesTable->NetAppend();
        h->Fields(fIESIRI_Partener)->SetAsInteger(7001);
        h->Fields(fIESIRI_Codlocatie)->SetAsInteger(7002);
        h->Fields(fIESIRI_Codfiscal)->SetAsInteger(7005);
        h->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 15));
        h->Fields(fIESIRI_Valdoc)->SetAsFloat(Cant * 10 * 1.19);
        h->Fields(fIESIRI_Tvadoc)->SetAsFloat(Cant * 10 * 0.19);
        // the client's accounting row, as the window fills it when the client is chosen (none: the posting refuses)
        if (ContClient)
            ContPartenerDocument(m->IoPartDoc, 7001);
        Linie(m, "=", Cant, 10);
        TQlvDBDetailTable *l = m->Iesiri1;
        l->Edit();
        l->Fields(fIESIRI1_Codtva)->SetAsInteger(1);
        l->Fields(fIESIRI1_Proctva)->SetAsFloat(19);
        l->Fields(fIESIRI1_Tva)->SetAsFloat(Cant * 10 * 0.19);
        l->Fields(fIESIRI1_Pretorig)->SetAsFloat(10);
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        l->Post();
        const int64_t linie = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
        LivrareIesire(m, linie, EncodeDate(2024, 1, 15), 1, 1, Cant, Pozitie);
        // at the position's price of 6, with the line's rate, as the delivery page writes the row
        TDataSet *p = m->Livr1;
        p->Edit();
        p->Fields(fLIVR1_PretInreg)->SetAsFloat(6);
        p->Fields(fLIVR1_PretAchiz)->SetAsFloat(6);
        p->Fields(fLIVR1_ProcTVA)->SetAsFloat(19);
        p->Post();
    }
    // A position of Cant units of article 1 bought at 6.
    void Pozitie(int64_t Cod, double Cant)
    {
        Stoc(Cod, Cant);
        Exec("UPDATE nirstoc SET pret = 6 WHERE codnirstoc = " + IntToStr(Cod));
    }
    // A sale of Cant units at 10, posted through the posting engine on the shared chart.
    void JurnalVanzare(const Vanzare &v, double Cant)
    {
        const int64_t cod = v.m->IesTable->Fields(fIESIRI_Codies)->AsLargeInt();
        auto suma = [](double x) { return FloatToStr(x).replace(',', '.').toStdString(); };
        EXPECT_EQ(Jurnal(19, cod),
                  "4111/4427=" + suma(Cant * 1.9) + " 4111/707=" + suma(Cant * 10) + " 607/371=" + suma(Cant * 6));
        JurnalEchilibrat(19, cod);
    }
    bool ContClient = true;

    // What is left of a position by the sum of the operated deliveries stored from it.
    String Ramas(int64_t Pozitie)
    {
        return Val("SELECT (s.cantnir - COALESCE((SELECT sum(l1.cant) FROM livr1 l1 JOIN livr l ON l.codlivr = "
                   "l1.codlivr WHERE l1.codnirstoc = s.codnirstoc AND COALESCE(l.operat, 1) = 1 AND "
                   "COALESCE(l.anulat, 0) = 0), 0))::float8 FROM nirstoc s WHERE s.codnirstoc = " +
                   IntToStr(Pozitie));
    }

    // Session A saves on a thread of its own and stops right after its stock check (in its posting step) until
    // session B, saving meanwhile here, is seen waiting on a lock (or 20 s passed); then A goes on to its commit,
    // and waits there until B is done; what A does after its save (windows among it) runs here afterwards.
    // True when B was seen waiting.
    bool DouaSalvari()
    {
        TQlvSQLConnection *w = Sesiune();
        TwoSaves doua(va.m->IesTable, va.c, vb.c, w);
        // A is held where its save traces that its journal is made: its stock check is behind it, its commit ahead
        auto urma = qlvdata::Hooks().MsgHolderTrace;
        qlvdata::Hooks().MsgHolderTrace = [&](const String &s, const String &ss)
        {
            urma(s, ss);
            if (doua.OnA() && !doua.Held() && s == " JURNAL:.")
                doua.Hold();
        };
        doua.StartA([&] { va.Salveaza(); });
        vb.Salveaza();
        const bool asteptat = doua.Finish();
        qlvdata::Hooks().MsgHolderTrace = urma;
        w->Close();
        return asteptat;
    }

    std::mutex urme;
    Vanzare va, vb;
};

// Of 6 units A sells 3; B's sale, saved at the same moment, waits for A's commit: 4 more are refused with the
// negative-stock message and nothing of B is stored, 3 more go through; the position never goes below zero.
TEST_F(IesiriStocConcurent, TheSecondSaleWaitsForTheFirstsCommitAndIsJudgedOnWhatIsLeft)
{
    struct
    {
        const char *caz;
        double b;
        bool trece;
        const char *ramas;
    } cazuri[] = {
        {"B wants 4 of the 3 left", 4, false, "3"},
        {"B wants the 3 left", 3, true, "0"},
    };
    int64_t pozitie = 9530;
    for (const auto &k : cazuri)
    {
        SCOPED_TRACE(k.caz);
        ++pozitie;
        Pozitie(pozitie, 6);
        const String inainte = Val("SELECT count(*) FROM iesiri");
        Pregateste(va, pozitie, 3);
        Pregateste(vb, pozitie, k.b);
        EXPECT_TRUE(DouaSalvari()) << "B's save waited on a lock while A held the position";
        EXPECT_TRUE(va.salvat) << va.Mesaje().toStdString();
        EXPECT_TRUE(va.mesaje.empty()) << va.Mesaje().toStdString();
        EXPECT_TRUE(va.eroare.isEmpty()) << va.eroare.toStdString();
        EXPECT_TRUE(vb.eroare.isEmpty()) << vb.eroare.toStdString() << " (no deadlock, no other failure)";
        if (k.trece)
        {
            EXPECT_TRUE(vb.salvat) << vb.Mesaje().toStdString();
            EXPECT_TRUE(vb.mesaje.empty()) << vb.Mesaje().toStdString();
        }
        else
        {
            EXPECT_TRUE(vb.refuzat) << vb.Mesaje().toStdString();
            ASSERT_EQ(vb.mesaje.size(), 1u) << vb.Mesaje().toStdString();
            EXPECT_EQ(vb.mesaje[0], "Atentie, Stoc negativ la articolul## " + GetDenObiectEXT(1) +
                                        " ## Receptia este mai mica decat suma livrarilor.");
        }
        EXPECT_EQ(Ramas(pozitie), k.ramas);
        EXPECT_EQ(Val("SELECT count(*) FROM iesiri"), IntToStr(StrToInt(inainte) + (k.trece ? 2 : 1)));
        EXPECT_EQ(
            Val("SELECT count(*) FROM iesiri WHERE codies = " + va.m->IesTable->Fields(fIESIRI_Codies)->AsString()),
            "1")
            << "A's invoice is stored";
        EXPECT_TRUE(Liber(pozitie)) << "both saves let the position go";
        JurnalVanzare(va, 3);
        if (k.trece)
            JurnalVanzare(vb, 3);
        Inchide(va);
        Inchide(vb);
    }
}

// A save refused after its stock check (here by its posting step: the invoice has no accounting row of its client)
// lets the positions go at once: another session then sells them without waiting.
TEST_F(IesiriStocConcurent, ARefusedSaveLetsThePositionsGo)
{
    Pozitie(9541, 6);
    ContClient = false;
    Pregateste(va, 9541, 6);
    ContClient = true;
    // the posting's error, then the save's own
    std::vector<std::string> afisate;
    for (int i = 0; i < 2; ++i)
        h.ExpectModal(
            [&afisate](TCustomForm &f)
            {
                if (auto *d = dynamic_cast<TMessageForm *>(&f))
                    afisate.push_back((d->Caption() + ": " + d->MsgLAbel->Caption()).toStdString());
                f.SetModalResult(mrOk);
            });
    va.Salveaza();
    EXPECT_FALSE(va.salvat);
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(afisate.size(), 2u);
    EXPECT_EQ(afisate[0].rfind("Cont sursa pentru sold partener: ", 0), 0u) << afisate[0];
    EXPECT_NE(afisate[0].find("COD ZERO utilizat DEBIT!"), std::string::npos) << afisate[0];
    EXPECT_NE(afisate[1].find("Nu pot genera inregistrarile contabile"), std::string::npos) << afisate[1];
    EXPECT_EQ(Val("SELECT count(*) FROM jurnal WHERE tipdoc = 19"), "0") << "nothing of A is posted";
    EXPECT_TRUE(Liber(9541)) << "nothing of A's save is still held";
    Pregateste(vb, 9541, 6);
    vb.Salveaza();
    EXPECT_TRUE(vb.salvat) << vb.Mesaje().toStdString();
    EXPECT_EQ(Ramas(9541), "0");
    JurnalVanzare(vb, 6);
}
} // namespace
