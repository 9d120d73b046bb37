// The ticket window's difference document over the sandbox: a sale ticket whose client confirmed less than the
// invoice took gets an output document of one service line at the confirmed price, saved and read back in a new
// session with the ticket linked to it; a second click opens it; the kinds and constants that refuse.
#include "tests/retail/weighing/BCARFixture.h"

#include "documents/DeschideDoc.h"
#include "documents/generator/AddNewDoc.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/utils/QlvMessage.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace
{
using doctests::Shown;

class BCARDocDifDb : public bcartest::BCARTicket
{
protected:
    void SetUp() override
    {
        BCARTicket::SetUp();
        Exec("INSERT INTO npart (codpart, den_part) VALUES (9502, 'Client') ON CONFLICT DO NOTHING");
        PlanConturi();
        ContabilPartener(9502);
        // the books of invoices and of their delivery notes
        for (int tip : {19, 40})
        {
            const String c = IntToStr(9800 + tip);
            Exec("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (" + IntToStr(tip) +
                 ", 'Document') ON CONFLICT DO NOTHING");
            Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
                 "VALUES (" +
                 c + ", 'K" + IntToStr(tip) + "', 'Documente', 'K', 1, 100, 0, 2)");
            Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (" + c + ", " + c + ", " +
                 IntToStr(tip) + ")");
            Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), " + c +
                 ", 1, 100)");
        }
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, contserviciu) VALUES (9901, 'Diferente "
             "confirmate', "
             "'1', 707)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9911, 9901, 'Diferenta cantitate')");
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (9901, 9901, 1, 2024, 1)");
        // the invoice that took the ticket: 24,000 kg on its only line
        Exec("INSERT INTO nagenda (codagenda, codpart, obs) VALUES (9503, 9502, 'Sediu')");
        Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, cod_codfiscal, principal) VALUES (9504, "
             "9502, 'RO123', 9504, 1)");
        Exec("INSERT INTO iesiri (codies, tipdoc, prefixdoc, nrdoc, datadoc, partener, codlocatie, codfiscal, "
             "subunitatea, an, luna) VALUES (9800, 19, 'F', '12', DATE '2024-01-10', 9502, 9503, 9504, 2, 2024, 1)");
        Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu) VALUES (9801, 9800, 2, 24000, 1)");
        f = std::make_unique<TFrmBCAR>(nullptr, DBBCAR);
        B()->NetAppend();
        B()->FieldByName("CodPartener")->SetAsLargeInt(9502);
        B()->FieldByName("CodObiect")->SetAsLargeInt(2);
        B()->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 3, 15));
        DeSalvat();
        B()->NetPost();
        bon = I("CodBCAR");
    }
    // The ticket as the invoice left it and the client's confirmation
    void Bon(int TipBCAR, int64_t CodDoc1, double UtilKgClient)
    {
        const String set =
            " SET tipbcar = " + IntToStr(int64_t(TipBCAR)) + ", tipdoc = 19, coddoc1 = " + IntToStr(CodDoc1) +
            ", coddoc1storno = 0, utilkgclient = " + FloatToStrSql(UtilKgClient) + ", pretconfirmat = 1.1";
        Exec("UPDATE bcar" + set + " WHERE codbcar = " + IntToStr(bon));
        Exec("UPDATE tmp_bcar" + set);
        B()->NetRefresh();
    }
    static String FloatToStrSql(double v) { return StringReplace(FloatToStr(v), ",", ".", {rfReplaceAll}); }
    // The generator's new document as its form opens it, the user working at subunit 2, where the books are
    TIesiriDB *Nou(TAddNewDoc &g)
    {
        subunitate = a->VS.g_Subunitate;
        a->VS.g_Subunitate = 2;
        auto *ies = static_cast<TIesiriDB *>(g.XDB);
        ies->SetTag(g.FTipDoc);
        ies->V_LISTA_IESIRI->OnCustomizeSqlText(ies->V_LISTA_IESIRI);
        if (TDataSet *l = ies->V_LISTA_IESIRI->GetView(g.FTipDoc); l && !l->Active())
            l->Open();
        ies->IesTable->Open();
        return ies;
    }
    void TearDown() override
    {
        if (subunitate >= 0)
            a->VS.g_Subunitate = subunitate;
        BCARTicket::TearDown();
    }
    int64_t subunitate = -1;
    // What the user does in the new document's form: it is saved as filled
    int64_t Salveaza(TAddNewDoc &g)
    {
        ++generari;
        TIesiriDB *ies = Nou(g);
        ies->Mesaj = [&](const String &msg, TMsgDlgType, const TMsgDlgButtons &, TMsgDlgBtn)
        {
            mesaje.push_back(msg);
            return int(mrYes);
        };
        ies->IesTable->NetAppend();
        linii = ies->Iesiri1->RecordCount();
        try
        {
            ies->IesTable->NetPost();
        }
        catch (const Exception &e)
        {
            eroare = e.Message();
            ies->IesTable->NetCancel();
            return -1;
        }
        const int64_t c = ies->IesTable->FieldByName("CodIes")->AsLargeInt();
        ies->IesTable->Close();
        return c;
    }
    int64_t bon = 0;
    int generari = 0, linii = 0;
    std::vector<String> mesaje;
    String eroare;
};

// 24,000 kg invoiced, 23,500 confirmed at 1.10: one service line of -500 at 1.10, VAT 19% of its month, dated the
// first of the working month (the ticket is of March), "Storno"; the ticket linked, read back in a new session.
TEST_F(BCARDocDifDb, TheConfirmedDifferenceIsInvoicedAndLinkedToTheTicket)
{
    Seteaza(95430, "ArtDifConfirmBCAR", "9911");
    Bon(2, 9801, 23500);
    f->AdaugaDocument = [this](TAddNewDoc &g) { return Salveaza(g); };
    f->DoDocEmiseC();
    ASSERT_EQ(generari, 1);
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString() << " " << (mesaje.empty() ? "" : mesaje.back().toStdString());
    TQlvSQLConnection *alta = NewConnection("DEMO", "admin");
    alta->Open();
    const String cod = Scalar(alta, "SELECT i1.codies FROM bcar b JOIN iesiri1 i1 ON i1.codies1 = b.coddoc1storno "
                                    "WHERE b.codbcar = " +
                                        IntToStr(bon));
    ASSERT_FALSE(cod.isEmpty()) << "the ticket names the difference document's line";
    EXPECT_NE(cod, "9800");
    EXPECT_EQ(Scalar(alta, "SELECT concat_ws(':', tipdoc, partener, codlocatie, to_char(datadoc, 'yyyy-mm-dd'), obs, "
                           "tiptva, subunitatea) FROM iesiri WHERE codies = " +
                               cod),
              "19:9502:9503:2024-01-01:Storno:1:2");
    EXPECT_EQ(Scalar(alta, "SELECT concat_ws(':', count(*), sum(cant), sum(pu), sum(valoare), sum(tva), "
                           "max(codobiect), max(tiplinie), max(contserviciu)) FROM iesiri1 WHERE codies = " +
                               cod)
                  .toStdString(),
              "1:-500.00000:1.100000:-550.00:-104.5000:9911:S:707");
    EXPECT_EQ(Scalar(alta, "SELECT valdoc || ':' || tvadoc FROM iesiri WHERE codies = " + cod), "-654.50:-104.50");
    EXPECT_EQ(Scalar(alta, "SELECT tipdoc || ':' || coddoc1 FROM bcar WHERE codbcar = " + IntToStr(bon)), "19:9801")
        << "the taking link stays";
    alta->Close();

    // a second click opens the document instead of generating another
    std::vector<int64_t> deschise;
    InregistreazaEditForm(19, [&](const TDeschideEditFormArgs &a) { deschise.push_back(a.CodDoc); });
    f->DoDocEmiseC();
    StergeRandEditForm(19);
    EXPECT_EQ(generari, 1);
    EXPECT_EQ(deschise, std::vector<int64_t>{cod.toLongLong()});
}

// Each case varies one condition; none generates a document
TEST_F(BCARDocDifDb, NoDifferenceDocumentWithoutItsConditions)
{
    struct Caz
    {
        const char *Ce;
        int TipBCAR;
        int64_t CodDoc1;
        double UtilKgClient;
        const char *Constanta, *Mesaj;
        int Linii;
    };
    const Caz cazuri[] = {
        {"a purchase ticket without its supplier service", 0, 9801, 23500, "ArtDifConfirmBCAR",
         "Serviciu neselectat in constanta\rBCAR: Articol pentru facturare diferente confirmate catre furnizor", -1},
        {"a sale ticket without its client service", 2, 9801, 23500, "ArtDifConfirmFBCAR",
         "Serviciu neselectat in constanta\rBCAR: Articol pentru facturare diferente confirmate de catre client", -1},
        {"a transfer ticket", 6, 9801, 23500, "ArtDifConfirmBCAR", "", -1},
        {"a ticket never taken", 2, 0, 23500, "ArtDifConfirmBCAR", "", -1},
        {"the quantity confirmed as invoiced: the new document stays empty", 2, 9801, 24000, "ArtDifConfirmBCAR", "",
         0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Ce);
        Seteaza(95430, "ArtDifConfirmBCAR", "0");
        Seteaza(95431, "ArtDifConfirmFBCAR", "0");
        Seteaza(95432, c.Constanta, "9911");
        Bon(c.TipBCAR, c.CodDoc1, c.UtilKgClient);
        generari = 0;
        linii = -1;
        f->AdaugaDocument = [this](TAddNewDoc &g)
        {
            ++generari;
            TIesiriDB *ies = Nou(g);
            ies->IesTable->NetAppend();
            linii = ies->Iesiri1->RecordCount();
            ies->IesTable->NetCancel();
            ies->IesTable->Close();
            return int64_t(-1);
        };
        Mesaj m;
        if (*c.Mesaj)
            ExpectMessage(m);
        f->DoDocEmiseC();
        EXPECT_EQ(Shown(m.text), Shown(c.Mesaj));
        EXPECT_EQ(linii, c.Linii);
        EXPECT_EQ(generari, c.Linii < 0 ? 0 : 1);
        EXPECT_EQ(Val("SELECT coddoc1storno FROM bcar WHERE codbcar = " + IntToStr(bon)), "0");
    }
}
} // namespace
