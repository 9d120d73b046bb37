// Paying, collecting or compensating a document from its own window over sandbox documents: the lines, general
// records, obligations and settlements the link writes into the new cash/bank document or compensation, what the
// save stores (against sums of the settled rests in SQL), the messages when nothing is left, the rights and
// cheque accounts, the session's modules and the server flag around the form.
#include "accounting/payments/TrezorLink.h"

#include "tests/accounting/PlatDocFixture.h"

#include "accounting/payments/CompensFrm.h"
#include "accounting/treasury/CCmpBase.h"
#include "accounting/treasury/NCompensDB.h"
#include "accounting/treasury/TrezorFrm.h"
#include "accounting/treasury/ValoriLinii.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <map>

FORMS_TEST_ENVIRONMENT;

namespace
{
// What the new document held when its form opened.
struct Vazut
{
    std::string Linii;     // TipTranz:ObiectTranz:ValDoc:Doc:NrDoc, in line order
    std::string Generale;  // TipDoc:Semnificatie per general record
    std::string Obligatii; // Semnificatie:Valoare:Rest:SemnifCodStins:ICont per obligation
    std::string Stingeri;  // CodStinsPIF:Valoare per settlement
    TDateTime DataDoc = 0;
    int32_t FromBonCasa = -1;
    String Skip;
    bool LinkModul = false;
};

class TrezorLink : public PlatDoc
{
public:
    void SetUp() override
    {
        PlatDoc::SetUp();
        Exec("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
             "(7101, 'CASA LEI', 1, 0, 2), (7102, 'RO49BANK', 1, 0, 2)");
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES "
             "(9902, 2, 2024, 1, 1)");
        ConstanteLink({});
        fostTrezor = TrezorDB;
        fostCompens = CompensDB;
    }
    void TearDown() override
    {
        EXPECT_EQ(TrezorDB, fostTrezor);
        EXPECT_EQ(CompensDB, fostCompens);
        PlatDoc::TearDown();
    }
    // The constants the link and the treasury window read, those given over the defaults.
    void ConstanteLink(const std::vector<std::pair<const char *, const char *>> &Valori)
    {
        std::map<String, String> v = {{"CasaImplicita", "7101"},    {"BancaImplicita", "7102"},
                                      {"CViramenteInterne", "581"}, {"TipTVAImplicit", "1"},
                                      {"CPlatiCEC", "5112"},        {"CIncasariCEC", "5113"},
                                      {"CarneteChit", "0"},         {"RotIncasCashCarry", "1"},
                                      {"DataDocTrezDinFact", "0"}};
        for (const auto &[s, val] : Valori)
            v[s] = val;
        std::vector<std::pair<const char *, const char *>> lista;
        std::vector<std::string> pastrate;
        pastrate.reserve(v.size() * 2);
        for (const auto &[s, val] : v)
        {
            if (val == "-")
                continue;
            pastrate.push_back(s.toStdString());
            pastrate.push_back(val.toStdString());
        }
        for (size_t i = 0; i < pastrate.size(); i += 2)
            lista.push_back({pastrate[i].c_str(), pastrate[i + 1].c_str()});
        Constante(lista);
    }
    // Client 1's sales invoice 9401 (number 101 of 5 March) with open obligations of these rests, due in turn.
    void Factura(const std::vector<double> &Resturi, int32_t TipDoc = 19)
    {
        Exec("INSERT INTO iesiri (codies, tipdoc, prefixdoc, nrdoc, datadoc, valdoc, tvadoc, tipfactura, subunitatea, "
             "partener, an, luna, moneda, curs) VALUES (9401, " +
             IntToStr(TipDoc) + ", 'FCT', '101', '2024-03-05', 119.99, 19.16, 0, 2, 1, 2024, 3, 0, 1)");
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES (9402, " +
             IntToStr(TipDoc) + ", 9401, 0, 1, 200)");
        int64_t cod = 9410;
        int zi = 10;
        for (double r : Resturi)
        {
            const String v = String::number(r, 'f', 2);
            Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, rest, "
                 "termen, tipplata, codcentru) VALUES (" +
                 IntToStr(++cod) + ", 9402, 1, 200, 1, " + v + ", " + v + ", '2024-03-" + IntToStr(zi++) +
                 "', 0, NULL)");
        }
    }
    void Completeaza(TTrezorLink &l, int32_t TipDoc = 19)
    {
        l.FCodDocStins = 9401;
        l.FTipDocStins = TipDoc;
        l.FCodPart = 1;
        l.FNumeDocStins = "FCT101/05.03.2024/RON";
        l.RestPlataDocStins = 1;
        l.FDataDoc = EncodeDate(2024, 3, 14);
    }
    static std::string V(double x) { return String::number(x, 'f', 2).toStdString(); }
    // Reads what the new document holds when its form opens, then saves it (Salveaza) or gives it up.
    void LaFormaTrezor(bool Salveaza)
    {
        laForma = [this, Salveaza](TCustomForm *w) -> TModalResult
        {
            auto *f = dynamic_cast<TFrmTrezor *>(w);
            if (!f)
                return mrCancel;
            TTrezorDB *m = TrezorDB;
            vazut = Vazut();
            vazut.LinkModul = m != fostTrezor && m != nullptr;
            vazut.FromBonCasa = m->FromBonCasa;
            vazut.Skip = S("SELECT (pkg_trezor_get_skipanalizasold(0, 0)).quelvar_result::text");
            vazut.DataDoc = m->TrezorTable->Fields(fTREZOR_DataDoc)->AsDateTime();
            auto adauga = [](std::string &s, const std::string &x) { s += (s.empty() ? "" : ",") + x; };
            TDataSet *l = m->Trezor1;
            for (l->First(); !l->Eof(); l->Next())
                adauga(vazut.Linii, std::to_string(l->Fields(fTREZOR1_TipTranz)->AsLargeInt()) + ":" +
                                        std::to_string(l->Fields(fTREZOR1_ObiectTranz)->AsLargeInt()) + ":" +
                                        V(l->Fields(fTREZOR1_ValDoc)->AsFloat()) + ":" +
                                        l->Fields(fTREZOR1_Doc)->AsString().toStdString() + ":" +
                                        l->Fields(fTREZOR1_NrDoc)->AsString().toStdString());
            TDataSet *g = m->General;
            g->SetFiltered(false);
            std::vector<std::string> generale;
            for (g->First(); !g->Eof(); g->Next())
                generale.push_back(std::to_string(g->Fields(fGENERAL_TipDoc)->AsLargeInt()) + ":" +
                                   std::to_string(g->Fields(fGENERAL_Semnificatie)->AsLargeInt()));
            std::sort(generale.begin(), generale.end());
            for (const std::string &x : generale)
                adauga(vazut.Generale, x);
            TDataSet *o = m->OBLIGPIF;
            o->SetFiltered(false);
            for (o->First(); !o->Eof(); o->Next())
                adauga(vazut.Obligatii, std::to_string(o->Fields(fOBLIGPIF_Semnificatie)->AsLargeInt()) + ":" +
                                            V(o->Fields(fOBLIGPIF_Valoare)->AsFloat()) + ":" +
                                            V(o->Fields(fOBLIGPIF_Rest)->AsFloat()) + ":" +
                                            std::to_string(o->Fields(fOBLIGPIF_SemnifCodStins)->AsLargeInt()) + ":" +
                                            std::to_string(o->Fields(fOBLIGPIF_ICont)->AsLargeInt()));
            TDataSet *s = m->Stingere;
            s->SetFiltered(false);
            std::vector<std::string> stingeri;
            for (s->First(); !s->Eof(); s->Next())
                stingeri.push_back(std::to_string(s->Fields(fSTINGERE_CodStinsPIF)->AsLargeInt()) + ":" +
                                   V(s->Fields(fSTINGERE_Valoare)->AsFloat()));
            std::sort(stingeri.begin(), stingeri.end());
            for (const std::string &x : stingeri)
                adauga(vazut.Stingeri, x);
            if (!Salveaza)
            {
                m->TrezorTable->NetCancel();
                return mrCancel;
            }
            // the user numbers the receipts the link left without a number
            int nr = 0;
            for (l->First(); !l->Eof(); l->Next())
                if (l->Fields(fTREZOR1_NrDoc)->IsNull() || l->Fields(fTREZOR1_NrDoc)->AsLargeInt() == 0)
                {
                    l->Edit();
                    l->Fields(fTREZOR1_NrDoc)->SetAsLargeInt(700 + ++nr);
                    l->Post();
                }
            f->ValLinii->SetValoriDoc();
            try
            {
                m->TrezorTable->NetPost();
            }
            catch (const EAbort &)
            {
                ADD_FAILURE() << "the save stopped: " << Mesaje().toStdString();
            }
            salvat = m->TrezorTable->NetState() == dsNetBrowse;
            return mrOk;
        };
    }
    String Skip() { return S("SELECT (pkg_trezor_get_skipanalizasold(0, 0)).quelvar_result::text"); }

    Vazut vazut;
    bool salvat = false;
    TTrezorDB *fostTrezor = nullptr;
    TCompensDB *fostCompens = nullptr;
};
} // namespace

TEST_F(TrezorLink, ACollectionOfAPlusAndAMinusRestGivesTwoLinesAndStoresWhatItSettles)
{
    Factura({100, -30});
    LaFormaTrezor(true);
    int64_t cod = 0;
    {
        ::TTrezorLink l(29, tTranzIncasare, 0, false);
        Completeaza(l);
        l.GenereazaTranzactie();
        cod = l.CodTrezor;
    }
    EXPECT_EQ(vazut.Linii, "1:0:100.00:C:,0:1:30.00:C:");
    EXPECT_EQ(vazut.Generale, "29:400,29:420");
    EXPECT_EQ(vazut.Obligatii, "400:100.00:0.00:200:1,420:30.00:0.00:200:1");
    EXPECT_EQ(vazut.Stingeri, "9411:100.00,9412:-30.00");
    EXPECT_TRUE(vazut.LinkModul);
    EXPECT_EQ(vazut.Skip, "1");
    EXPECT_EQ(Skip(), "0");
    EXPECT_EQ(vazut.FromBonCasa, 0) << "no receipt number";
    EXPECT_TRUE(salvat);
    ASSERT_GT(cod, 0) << Mesaje().toStdString();
    EXPECT_EQ(S("SELECT count(*)::text FROM trezor WHERE codtrezor = " + IntToStr(cod)), "1");
    // stored lines and settlements against the settled rests summed apart
    EXPECT_EQ(S("SELECT string_agg(l.tiptranz || ':' || l.valdoc::numeric(17,2), ',' ORDER BY l.tiptranz DESC) FROM "
                "trezor1 l WHERE l.codtrezor = " +
                IntToStr(cod)),
              "1:100.00,0:30.00");
    const String linii = "SELECT l.codtrezor1 FROM trezor1 l WHERE l.codtrezor = " + IntToStr(cod);
    EXPECT_EQ(S("SELECT (SELECT sum(abs(s.valoare)) FROM stingere s JOIN obligpif o ON o.codobligpif = "
                "s.codstingatorpif WHERE o.codtrezor1 IN (" + linii + "))::numeric(17,2)::text || '/' || (SELECT "
                "sum(valdoc) FROM trezor1 WHERE codtrezor1 IN (" + linii + "))::numeric(17,2)::text || '/' || "
                "(SELECT sum(abs(valoare)) FROM obligpif WHERE codobligpif IN (9411, 9412))::numeric(17,2)::text"),
              "130.00/130.00/130.00");
    EXPECT_EQ(S("SELECT string_agg(codobligpif || ':' || rest::numeric(17,2), ',' ORDER BY codobligpif) FROM obligpif "
                "WHERE codobligpif IN (9411, 9412)"),
              "9411:0.00,9412:0.00");
}
