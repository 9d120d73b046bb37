// The save, cancel and deletes of an input document over the sandbox: the line rules that refuse a save and the
// document value they sum, the header's state copied into the deliveries, the locks of other users, the numbers
// and records a cancel releases, the delivery-note quantities an invoice holds, and the deletes that other
// documents' links forbid.
#include "documents/inputs/NIntrariDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/TwoSaves.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/obligations/Scadente.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/BarCodeManager.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "session/ConstGlobals.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;

// A message as the box shows it: "##" and "#" break the line.
std::string Afisat(const String &Text)
{
    String t = Text;
    return t.replace("##", "\r").replace("#", "\r").toStdString();
}

class IntrariSave : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        SetMachete();
        oldSub = g_SubunitateDoc;
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1792, 'Atelier') ON CONFLICT DO NOTHING");
        // the shared chart, the seed's supplier 1 on 401; the subunit keeps its accounts, so that every save posts
        // through the posting engine (FaraContabilitate turns that off for the cases whose data the chart lacks)
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES (91792, 1792, "
             "2000, 1, 0) ON CONFLICT DO NOTHING");
        PlanConturi();
        ContabilPartener(1);
        Holder();
        g_SubunitateDoc = 1792;
        a->VS.g_Subunitate = 1792;
        Exec("SELECT pkg_globals_setsubunitate(1792)");
        // the field tests' messages show as message boxes, as in the program
        InstallQlvMultiLangDlgHooks();
    }
    void TearDown() override
    {
        while (IntrariDB)
        {
            if (IntrariDB->IntrTable->Active())
                IntrariDB->IntrTable->Close();
            TQlvDBModule::ReleaseModule(IntrariDB);
        }
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    int64_t oldSub = 0;
    TIntrariDB *Modul(int32_t Tip)
    {
        TQlvDBModule::AllocModule(IntrariDB, &TIntrariDB::Make, a);
        IntrariDB->SetTag(Tip);
        TDataSet *lista = IntrariDB->V_LISTA_INTRARI->GetView(Tip);
        if (!lista->Active())
            lista->Open();
        IntrariDB->IntrTable->Open();
        IntrariDB->IntrTable->SkipCancelMess = true;
        return IntrariDB;
    }
    static TQlvDBMasterTable *T() { return IntrariDB->IntrTable; }
    static TQlvDBDetailTable *L() { return IntrariDB->Intrari1; }
    // A new document of the type with its header filled as a save needs it.
    void Nou(int32_t Tip)
    {
        Modul(Tip);
        T()->NetAppend();
        // each document of a test its own number: the supplier's numbers are unique
        T()->Fields(fINTRARI_NrDoc)->SetAsInteger(9100 + Tip * 100 + ++numar);
        T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
        T()->Fields(fINTRARI_TVAIncasare)->SetAsInteger(0);
        Furnizor();
        ContPartenerDocument(IntrariDB->IoPartDoc, 1);
        if (Tip == 2)
            T()->Fields(fINTRARI_TipTranzactie)->SetAsInteger(1);
        if (Tip == 6)
            T()->Fields(fINTRARI_CodSubunit)->SetAsInteger(1792);
        if (Tip == 7)
        {
            T()->Fields(fINTRARI_CodGestProd)->SetAsInteger(1);
            T()->Fields(fINTRARI_CarnetDoc)->SetAsInteger(1707);
        }
    }
    // The subunits settle between them on 482; finished goods (accounting type 3) are kept on 345 and handed over
    // from production on 711 (the type's account at position 10 of its month's configuration).
    void SubunitatiSiProductie()
    {
        for (const char *c : {"482", "345", "711"})
        {
            Exec(QString("INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES (%1, '%1', 'Cont %1', 0)")
                     .arg(c));
            Exec(
                QString("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (%1, %1, 2024, 1)").arg(c));
        }
        Exec("INSERT INTO iofilial (codiofilial, den_iofilial) VALUES (1, 'Subunitati')");
        Exec("INSERT INTO iofilial1 (codiofilial1, codiofilial, contdecontaref, contdecontare, contdecontserv, "
             "contdecontcb, contdecontcmp, anstart, lunastart) VALUES (1, 1, 482, 482, 482, 482, 482, 2024, 1)");
        Exec("UPDATE nsubunit1 SET codiofilial = 1 WHERE codsubunit = 1792");
        Exec("INSERT INTO ioart (codioart, den_ioart, codvanzare) VALUES (3, 'Produse finite', 1)");
        Exec("INSERT INTO ioart1 (codioart1, codioart, anstart, lunastart, contstoc, cont, cheltuieli, venituri, "
             "contvenit, cudescarcare, diferente, cheltprovizion) VALUES (303, 3, 2024, 1, 345, 345, 607, 711, 711, 1, "
             "378, 711)");
        a->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
        Holder();
    }
    int numar = 0;
    // The test's subunit keeps no accounts from here on: its saves post nothing.
    void FaraContabilitate()
    {
        Exec("UPDATE nsubunit1 SET faraconta = 1 WHERE codsubunit = 1792");
        Holder();
    }
    // Documents written by SQL without a partner become the seed partner's, at its seat, in the test's subunit.
    void Furnizori()
    {
        Exec("UPDATE intrari SET partener = 1, codfiscal = 1, codlocatie = 3 WHERE COALESCE(partener, 0) = 0");
        Exec("UPDATE intrari SET subunitate = 1792 WHERE COALESCE(subunitate, 0) = 0");
    }
    // The seed's partner 1 with its fiscal code and seat, as the header checks want them.
    static void Furnizor()
    {
        T()->Fields(fINTRARI_Partener)->SetAsInteger(1);
        T()->Fields(fINTRARI_CodFiscal)->SetAsInteger(1);
        T()->Fields(fINTRARI_CodLocatie)->SetAsInteger(3);
    }
    void Linie(const char *TipLinie, double Cant, double PU, double Valoare, double TVA, int64_t Obiect = 1,
               const std::function<void(TDataSet *)> &Altele = {})
    {
        L()->Append();
        L()->Fields(fINTRARI1_TipLinie)->SetAsString(TipLinie);
        L()->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(Obiect);
        L()->Fields(fINTRARI1_Cant)->SetAsFloat(Cant);
        L()->Fields(fINTRARI1_PU)->SetAsFloat(PU);
        L()->Fields(fINTRARI1_Valoare)->SetAsFloat(Valoare);
        L()->Fields(fINTRARI1_TVA)->SetAsFloat(TVA);
        L()->Fields(fINTRARI1_DenObiect)->SetAsString("Articol " + IntToStr(Obiect));
        // the article's VAT code, as the window gives it; a service posts on the expense account of the chart
        L()->Fields(fINTRARI1_CodTVA)->SetAsInteger(1);
        L()->Fields(fINTRARI1_ProcTVA)->SetAsFloat(19);
        if (String(TipLinie) == "S")
        {
            L()->Fields(fINTRARI1_ContServ)->SetAsInteger(607);
            L()->Fields(fINTRARI1_SimbolContServ)->SetAsString("607");
        }
        if (Altele)
            Altele(L());
        L()->Post();
    }
    // The next message box: its text kept, answered with OK, Yes or No.
    void Raspunde(Mesaj &m, int Buton = mbOK)
    {
        h.ExpectModal(
            [&m, Buton, this](TCustomForm &form)
            {
                auto &f = dynamic_cast<TMessageForm &>(form);
                m.text = f.MsgLAbel->Caption();
                h.Click(Buton == mbYes ? f.BtnDa : Buton == mbNo ? f.BtnNu : f.BtnOk);
            });
    }
    // A new operated receipt of two pieces of article 1 with a serial each, both from the generator (reserved for
    // this window, not yet in the register).
    std::vector<String> ReceptieCuSeriiGenerate()
    {
        std::vector<String> serii;
        Nou(1);
        T()->Fields(fINTRARI_Operat)->SetAsInteger(1);
        Linie("=", 2, 10, 20, 0);
        Raspunde(carnetSerii);
        TQlvDBDetailTable *n = IntrariDB->NIR;
        n->Append();
        n->Fields(fNIR_CarnetNir)->SetAsInteger(41);
        n->Fields(fNIR_NrNir)->SetAsInteger(728);
        n->Fields(fNIR_DataNir)->SetAsDateTime(EncodeDate(2024, 1, 12));
        n->Fields(fNIR_Gest)->SetAsLargeInt(Val("SELECT min(codgest) FROM ngest").toLongLong());
        n->Fields(fNIR_Operat)->SetAsInteger(1);
        n->Post();
        TQlvDBDetailTable *s = IntrariDB->NirStoc;
        s->Append();
        s->Fields(fNIRSTOC_CodNir)->SetAsLargeInt(n->Fields(fNIR_CodNir)->AsLargeInt());
        s->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
        s->Fields(fNIRSTOC_CodObiect)->SetAsInteger(1);
        s->Fields(fNIRSTOC_CodIoArt)->SetAsInteger(1);
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(2);
        s->Fields(fNIRSTOC_CantFurn)->SetAsFloat(2);
        s->Fields(fNIRSTOC_Pret)->SetAsFloat(10);
        s->Fields(fNIRSTOC_Paritate)->SetAsFloat(1);
        s->Fields(fNIRSTOC_Denobiect)->SetAsString("Articol 1");
        s->Fields(fNIRSTOC_TipSerie)->SetAsInteger(1);
        s->Post();
        TCodeManager g(0, "Serie", bctEAN13, nserii, 1, "");
        for (int i = 0; i < 2; ++i)
        {
            TQlvDBDetailTable *r = IntrariDB->NirSer;
            r->Append();
            r->Fields(fNIRSER_CodNirStoc)->SetAsLargeInt(s->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt());
            serii.push_back(g.GetNext());
            r->Fields(fNIRSER_Serie)->SetAsString(serii.back());
            r->Fields(fNIRSER_CantNir)->SetAsFloat(1);
            r->Post();
            EXPECT_EQ(r->Fields(fNIRSER_CodSerie)->AsInteger(), -1) << "a serial not yet in the register";
        }
        return serii;
    }
    Mesaj carnetSerii;
    // The save refused with the message shown; the document stays in edit.
    String Refuzat()
    {
        Mesaj m;
        Raspunde(m);
        EXPECT_THROW(T()->NetPost(), EAbort);
        EXPECT_EQ(h.PendingExpectations(), 0);
        return m.text;
    }
};

void Receptie(IntrariSave &t, const std::function<void(TDataSet *)> &Pozitie);

// Each case breaks one rule of the line walk; the message names it.
TEST_F(IntrariSave, EachLineRuleRefusesTheSaveWithItsMessage)
{
    struct Caz
    {
        const char *nume;
        std::function<void()> linii;
        const char *mesaj;
    } cazuri[] = {
        {"no line", [] {}, "Nu ai introdus linii pe document!"},
        {"no article", [this] { Linie("=", 1, 10, 10, 1.9, 0); }, "nu ai selectat articolul"},
        {"quantity 0", [this] { Linie("=", 0, 10, 10, 1.9); }, "nu ai introdus cantitatea"},
        {"negative advance", [this] { Linie("V", 1, -10, -10, -1.9); }, "Nu poti introduce avans negativ."},
        {"guarantee at a positive price", [this] { Linie("R", 1, 10, 10, 0); },
         "Liniile corespunzatoare garantiilor trebuie inregistrate cu pret negativ"},
        {"goods on a services import",
         [this]
         {
             T()->Fields(fINTRARI_TipTranzactie)->SetAsInteger(3);
             Linie("=", 1, 10, 10, 1.9);
         },
         "Documentul de IMPORT SERVICII!"},
    };
    for (const Caz &c : cazuri)
    {
        Nou(1);
        c.linii();
        const String m = Refuzat();
        EXPECT_TRUE(m.contains(c.mesaj)) << c.nume << ": " << m.toStdString();
        EXPECT_TRUE(T()->NetState() == dsNetInsert) << c.nume;
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

TEST_F(IntrariSave, ARefundedAdvanceAndANegativeGuaranteePass)
{
    // the partner type's supplier advances on 409 and its guarantees kept on 167
    for (const char *c : {"409", "167"})
    {
        Exec(QString("INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES (%1, '%1', 'Cont %1', 0)").arg(c));
        Exec(QString("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (%1, %1, 2024, 1)").arg(c));
    }
    Exec("UPDATE iopart1 SET contfurnavans = 409, contgarantieef = 167 WHERE codiopart1 = 301");
    // the session's copies made again, as the windows that need them make them
    CopiiLuna();
    Holder();
    Nou(1);
    Linie("V", 1, -10, -10, -1.9, 1,
          [](TDataSet *l)
          {
              l->Fields(fINTRARI1_ContServ)->SetAsInteger(409);
              l->Fields(fINTRARI1_SimbolContServ)->SetAsString("409");
              l->Fields(fINTRARI1_CodObligStorno)->SetAsInteger(5);
          });
    Linie("R", 1, -10, -10, 0, 1,
          [](TDataSet *l)
          {
              l->Fields(fINTRARI1_ContServ)->SetAsInteger(167);
              l->Fields(fINTRARI1_SimbolContServ)->SetAsString("167");
          });
    Mesaj m;
    Raspunde(m, mbNo);
    T()->NetPost();
    EXPECT_TRUE(m.text.contains("TipSaft")) << "every line is negative";
    EXPECT_EQ(T()->Fields(fINTRARI_ValDoc)->AsString(), "-21,9");
    const int64_t cod = T()->Fields(fINTRARI_CodIntr)->AsLargeInt();
    // both lines lower the supplier's debt on their own accounts, the advance's VAT with them
    EXPECT_EQ(Jurnal(1, cod), "167/401=-10 409/401=-10 4426/401=-1.9");
    JurnalEchilibrat(1, cod);
}

// The document's value is the lines' value and VAT, exact in decimal; a fiscal receipt's is without VAT, and a
// "G"/"T" discount on no discount account adds nothing. The journal books what the value counts: the supplier (401,
// a delivery note's 408) takes the whole value, a discount on its account included.
TEST_F(IntrariSave, TheDocumentValueSumsTheLinesThatCount)
{
    struct Caz
    {
        int32_t tip;
        const char *discount;
        int contDiscount;
        const char *valDoc, *tvaDoc, *jurnal;
    } cazuri[] = {
        {1, "G", 0, "147,03", "23,48", "371/401=0.1 4426/401=23.48 607/401=123.45"},
        {1, "G", 609, "135,13", "21,58", "371/401=0.1 4426/401=21.58 607/401=123.45 609/401=-10"},
        {2, "T", 0, "147,03", "23,48", "371/408=0.1 4426/408=23.48 607/408=123.45"},
        // last, in a subunit without accounts: the VAT of a customs tax line is booked against the customs VAT
        // account, which only a customs import's declaration gives; an input's save refuses to post it
        {1, "X", 0, "135,13", "21,58", ""},
        {3, "X", 0, "113,55", "21,58", ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.tip) + c.discount + std::to_string(c.contDiscount));
        if (!*c.jurnal)
            FaraContabilitate();
        Nou(c.tip);
        Linie("=", 1, 0.1, 0.1, 0.02);
        // the goods received in full at their price, as the reception note gives them
        Mesaj carnet;
        Raspunde(carnet); // no reception book is defined
        Receptie(*this,
                 [](TDataSet *s)
                 {
                     s->Fields(fNIRSTOC_CantNir)->SetAsFloat(1);
                     s->Fields(fNIRSTOC_CantFurn)->SetAsFloat(1);
                     s->Fields(fNIRSTOC_Pret)->SetAsFloat(0.1);
                 });
        Linie("S", 1, 123.45, 123.45, 23.46);
        Linie(c.discount, 1, -10, -10, -1.9, 2,
              [&](TDataSet *l) { l->Fields(fINTRARI1_ContDiscount)->SetAsInteger(c.contDiscount); });
        T()->NetPost();
        const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
        EXPECT_EQ(T()->Fields(fINTRARI_ValDoc)->AsString(), c.valDoc);
        EXPECT_EQ(T()->Fields(fINTRARI_TVADoc)->AsString(), c.tvaDoc);
        EXPECT_EQ(
            Val("SELECT valdoc::text || '/' || tvadoc::text FROM intrari WHERE codintr = " + cod).replace('.', ','),
            String(c.valDoc) + "/" + c.tvaDoc);
        EXPECT_EQ(Jurnal(c.tip, StrToInt64(cod)), c.jurnal);
        if (*c.jurnal)
            JurnalEchilibrat(c.tip, StrToInt64(cod));
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

TEST_F(IntrariSave, VatOnCollectionOnAZeroDocumentIsWarnedOnceAndDropped)
{
    Nou(1);
    T()->Fields(fINTRARI_TVAIncasare)->SetAsInteger(1);
    T()->Fields(fINTRARI_ValDoc)->SetAsFloat(0);
    Linie("=", 1, 0, 0, 0);
    Mesaj m;
    Raspunde(m);
    T()->NetPost();
    EXPECT_EQ(m.text.toStdString(), "\"TVA la incasare\" pe document de valoare ZERO!");
    EXPECT_EQ(h.ModalHistory().size(), 1u);
    EXPECT_EQ(T()->Fields(fINTRARI_TVAIncasare)->AsInteger(), 0);
}

TEST_F(IntrariSave, AllNegativeLinesOfANegativeInvoiceAskForTheStornoSaftType)
{
    for (const int buton : {mbYes, mbNo})
    {
        Nou(1);
        Linie("=", -1, 10, -10, -1.9);
        Mesaj m;
        Raspunde(m, buton);
        T()->NetPost();
        EXPECT_TRUE(m.text.contains("Toate liniile sunt negative.")) << m.text.toStdString();
        EXPECT_EQ(T()->Fields(fINTRARI_TipSAFT)->AsInteger(), buton == mbYes ? 1 : 0);
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// Another user's lock on a reception of the document stops its save; the user's own lock does not.
TEST_F(IntrariSave, AnotherUsersStockLockOnAReceptionStopsTheSave)
{
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat, valdoc, tvadoc) VALUES "
         "(71100, 1, 71100, '2024-01-10', 2024, 1, 1, 0, 11.9, 1.9)");
    Furnizori();
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, cant, pu, codobiect, codtva, proctva) VALUES (711000, "
         "71100, 1, 1, 10, 1, 1, 19)");
    Exec("INSERT INTO nir (codnir, codintr, carnetnir, nrnir, datanir, gest) SELECT 71100, 71100, 41, 71100, "
         "'2024-01-10', min(codgest) FROM ngest");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, cantfurn, pret, codintr1, codioart) "
         "VALUES (71101, 71100, 1, 1, 1, 10, 711000, 1)");
    Exec("UPDATE nirstoc SET rest = 1 WHERE codnirstoc = 71101");
    // B: another user's session, delivering from the reception
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->VS.g_UserID = 2;
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");
    for (const int user : {1, 2})
    {
        Exec("DELETE FROM stoclock");
        (user == 1 ? a : b)->ExecSQL("SELECT pkg_globals_lock_stoc_cant_ext(71101, 0, 1)");
        ASSERT_EQ(Val("SELECT string_agg(userid::text, ',') FROM stoclock"), IntToStr(user));
        ASSERT_TRUE(DeschideIntrare(71100, 1, false));
        T()->SkipCancelMess = true;
        ASSERT_EQ(IntrariDB->NirStoc->RecordCount(), 1);
        T()->NetEdit();
        L()->Edit();
        L()->Fields(fINTRARI1_Valoare)->SetAsFloat(10);
        L()->Fields(fINTRARI1_TVA)->SetAsFloat(1.9);
        L()->Post();
        if (user == 2)
        {
            EXPECT_EQ(Refuzat().toStdString(),
                      Afisat("In acest moment alti utilizatori fac livrari din receptiile acestui "
                             "document.## Nu poti sa-l salvezi !"));
            T()->NetCancel();
        }
        else
            T()->NetPost();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
    // the first user's save posted the reception on the supplier
    EXPECT_EQ(Jurnal(1, 71100), "371/401=10 4426/401=1.9");
    JurnalEchilibrat(1, 71100);
}

// Before the save: an unposted or cancelled document keeps no delivery detail; deliveries follow the header's
// state; a supplier invoice not excluded from payment is blocked under LockAcceptatPlata.
TEST_F(IntrariSave, TheHeadersStateReachesTheDeliveriesAndOnlyAPostedValidDocumentKeepsDeliveryDetail)
{
    Constant(71101, "LockAcceptatPlata", "1");
    struct Caz
    {
        int operat, anulat, exclus;
        int livr1, blocat;
    } cazuri[] = {{0, 0, 0, 0, 1}, {1, 1, 0, 0, 1}, {1, 0, 0, 1, 1}, {1, 0, 1, 1, 0}};
    for (const Caz &c : cazuri)
    {
        Nou(1);
        T()->Fields(fINTRARI_Operat)->SetAsInteger(c.operat);
        T()->Fields(fINTRARI_Anulat)->SetAsInteger(c.anulat);
        T()->Fields(fINTRARI_ExclusPlata)->SetAsInteger(c.exclus);
        T()->Fields(fINTRARI_Blocat)->SetAsInteger(0);
        // no delivery book is defined: the new delivery says so and goes on without a number
        Mesaj carnet;
        Raspunde(carnet);
        IntrariDB->Livr->Append();
        IntrariDB->Livr->Fields(fLIVR_Operat)->SetAsInteger(1 - c.operat);
        IntrariDB->Livr->Post();
        IntrariDB->Livr1->Append();
        IntrariDB->Livr1->Fields(fLIVR1_CodLivr1)->SetAsInteger(-5);
        IntrariDB->Livr1->Post();
        IntrariDB->IntrTableBeforeNetPost(nullptr);
        IntrariDB->Livr1->SetFiltered(false);
        EXPECT_EQ(IntrariDB->Livr1->RecordCount(), c.livr1) << c.operat << c.anulat;
        EXPECT_EQ(IntrariDB->Livr->Fields(fLIVR_Operat)->AsInteger(), c.operat);
        EXPECT_EQ(IntrariDB->Livr->Fields(fLIVR_Anulat)->AsInteger(), c.anulat);
        EXPECT_EQ(T()->Fields(fINTRARI_Blocat)->AsInteger(), c.blocat) << c.exclus;
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// The cancel frees the weighings taken in the edit and gives back the ones the document held; the user's weighing
// tickets are free again, untaken when an unsaved line had them.
TEST_F(IntrariSave, CancelReleasesTheWeighingsAndTerminalRecordsOfTheUser)
{
    Exec("INSERT INTO cantarlock (codcantar, userid, initiala, activ) VALUES (1, 1, 0, 1), (2, 1, 1, 0), (3, 2, 0, 1)");
    // weighing tickets: one an unsaved line took, one a saved line took, one of another user's
    const String eu = Val("SELECT qlv_userid()");
    Exec("INSERT INTO bcar (codbcar, coddoc1, tipdoc, useridblocaj) VALUES (9701, -1, 1, " + eu + "), (9702, 5, 1, " +
         eu + "), (9703, -1, 1, 999)");
    Nou(1);
    T()->NetCancel();
    EXPECT_EQ(Val("SELECT string_agg(codcantar || ':' || activ, ',' ORDER BY codcantar) FROM cantarlock"), "2:1,3:1");
    EXPECT_EQ(Val("SELECT string_agg(concat_ws(':', codbcar, coddoc1, tipdoc, useridblocaj), ',' ORDER BY codbcar) "
                  "FROM bcar WHERE codbcar BETWEEN 9701 AND 9703"),
              "9701,9702:5:1,9703:-1:1:999");
}

// An invoice for delivery notes holds the quantity each link settles while it is edited; deleting the link frees it.
TEST_F(IntrariSave, AnInvoiceLinkLocksTheSettledDeliveryNoteQuantityAndItsDeleteUnlocksIt)
{
    Nou(9);
    TQlvDBDetailTable *k = IntrariDB->IntrLink;
    k->Append();
    k->Fields(fINTRLINK_CodIntr1)->SetAsInteger(-1);
    k->Fields(fINTRLINK_CodLinieAviz)->SetAsInteger(7123);
    k->Fields(fINTRLINK_Cant)->SetAsFloat(2.125);
    k->Post();
    EXPECT_EQ(Val("SELECT codlinieaviz || '/' || codliniestingatoare || '/' || tipaviz || '/' || cant || '/' || userid "
                  "FROM avizcantlock"),
              "7123/-1/2/2.125/1");
    k->Delete();
    EXPECT_EQ(Val("SELECT count(*) FROM avizcantlock"), "0");
}

// ---- deletes ----

class IntrariSterge : public IntrariSave
{
protected:
    // A saved supplier invoice with one line received in two stock positions of one reception note.
    void Document()
    {
        Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat) VALUES "
             "(71200, 1, 71200, '2024-01-10', 2024, 1, 1, 0)");
        Furnizori();
        Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, cant, pu, codobiect) VALUES "
             "(712000, 71200, 1, 2, 10, 1)");
        Exec("INSERT INTO nir (codnir, codintr, carnetnir, nrnir, datanir, gest) SELECT 71200, 71200, 41, 71200, "
             "'2024-01-10', min(codgest) FROM ngest");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, codintr1, codioart) VALUES "
             "(71201, 71200, 1, 1, 712000, 1), (71202, 71200, 1, 1, 712000, 1)");
        ASSERT_TRUE(DeschideIntrare(71200, 1, false));
        T()->SkipCancelMess = true;
        T()->NetEdit();
    }
    bool Refuza(TDataSet *d, Mesaj &m, int Buton = mbOK)
    {
        Raspunde(m, Buton);
        bool refuzat = false;
        try
        {
            d->Delete();
        }
        catch (const EAbort &)
        {
            refuzat = true;
        }
        EXPECT_EQ(h.PendingExpectations(), 0);
        return refuzat;
    }
};

TEST_F(IntrariSterge, AStockPositionWithDeliveriesIsNeitherDeletedNorGivenAnotherSerial)
{
    Document();
    Exec("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_INTRARI_NR_LIVRARI_DIN_NIR', 71201)");
    TQlvDBDetailTable *s = IntrariDB->NirStoc;
    ASSERT_TRUE(s->Locate("CodNirStoc", 71201, {}));
    Mesaj m;
    EXPECT_TRUE(Refuza(s, m));
    EXPECT_EQ(m.text.toStdString(), Afisat("Sunt livrari de la aceasta pozitie ## Nu poti sterge !"));
    EXPECT_EQ(s->RecordCount(), 2);
}

TEST_F(IntrariSterge, AReceptionNoteWithReservedPositionsAsksOnceAndNoKeepsIt)
{
    Document();
    Exec("INSERT INTO rezervats (codrezervare, codnirstoc, codcomanda1f) VALUES (1, 71201, 0), (2, 71202, 0)");
    TQlvDBDetailTable *n = IntrariDB->NIR;
    ASSERT_EQ(n->RecordCount(), 1);
    Mesaj m;
    EXPECT_TRUE(Refuza(n, m, mbNo));
    EXPECT_EQ(m.text.toStdString(), Afisat("Exista rezervari pe pozitiile de stoc##Stergerea implica si stergerea "
                                           "rezervarilor##Continui ?"));
    EXPECT_EQ(h.ModalHistory().size(), 1u) << "one question for both reserved positions";
    EXPECT_EQ(n->RecordCount(), 1);
}

TEST_F(IntrariSterge, ASerialWithDeliveriesKeepsItsValueUnlessSerialChecksAreSkipped)
{
    Document();
    Exec("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_INTRARI_NR_LIVRARI_DIN_NIRSER', -3)");
    TQlvDBDetailTable *s = IntrariDB->NirSer;
    s->Append();
    s->Fields(fNIRSER_CodNirSer)->SetAsInteger(-3);
    s->Post();
    Mesaj m;
    Raspunde(m);
    EXPECT_THROW(s->Edit(), EAbort);
    EXPECT_EQ(m.text.toStdString(), Afisat("Sunt livrari de la aceasta pozitie. ## Nu poti modifica SERIA !"));
    const bool old = flgSkipValidSerii;
    flgSkipValidSerii = true;
    s->Edit();
    s->Cancel();
    flgSkipValidSerii = old;
}

TEST_F(IntrariSterge, ASupplierInvoiceWithALaterContractOperationIsNotDeleted)
{
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat, subunitatea, subunitate) "
         "VALUES (71300, 1, 71300, '2024-01-10', 2024, 1, 0, 0, 0, 0)");
    Furnizori();
    Exec("INSERT INTO contract0 (codcontract0, codcontract, coddoc, tipdoc) VALUES (1, 5, 71300, 1), (2, 5, 0, 0)");
    ASSERT_TRUE(DeschideIntrare(71300, 1, false));
    Mesaj m;
    Raspunde(m);
    EXPECT_THROW(T()->NetDelete(), EAbort);
    EXPECT_EQ(m.text.toStdString(), Afisat("Nu pot sterge contabilizare contract.#Exista operatiuni ulterioare."));
    EXPECT_EQ(Val("SELECT count(*) FROM intrari WHERE codintr = 71300"), "1");
}

} // namespace

namespace
{
// Another user's delivery from a reception of the document: lowering the received quantity below it fails the
// save beyond a tolerance of 0.0001.
TEST_F(IntrariSave, AReceptionLoweredBelowWhatOthersDeliveredFromItFailsTheSave)
{
    // what the reception finds short of the supplied quantity goes to the firm's account of reception differences
    Seteaza(73003, "ContDifNIR", "607");
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat) VALUES "
         "(71400, 1, 71400, '2024-01-10', 2024, 1, 1, 0)");
    Furnizori();
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, cant, pu, codobiect, codtva, proctva) VALUES (714000, "
         "71400, 1, 1, 10, 1, 1, 19)");
    Exec("INSERT INTO nir (codnir, codintr, carnetnir, nrnir, datanir, gest) SELECT 71400, 71400, 41, 71400, "
         "'2024-01-10', min(codgest) FROM ngest");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, cantfurn, pret, codintr1, codioart) VALUES "
         "(71401, 71400, 1, 1, 1, 10, 714000, 1)");
    Exec("INSERT INTO livr (codlivr, operat, anulat) VALUES (71400, 1, 0)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codnirstoc, cant) VALUES (71400, 71400, 71401, 1)");
    // the supplier's due date of the earlier save
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, semnificatie) VALUES (71400, 1, 71400, 100)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, termen, valoare, rest, tva, codpart, icont, semnificatie) "
         "VALUES (71400, 71400, '2024-02-10', 10, 10, 0, 1, 2, 100)");
    for (const double cant : {0.9998, 0.9999})
    {
        ASSERT_TRUE(DeschideIntrare(71400, 1, false));
        T()->SkipCancelMess = true;
        T()->NetEdit();
        TQlvDBDetailTable *s = IntrariDB->NirStoc;
        ASSERT_TRUE(s->Locate("CodNirStoc", 71401, {}));
        s->Edit();
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(cant);
        s->Fields(fNIRSTOC_Denobiect)->SetAsString("Faina");
        s->Post();
        if (cant < 0.99985)
        {
            EXPECT_EQ(Refuzat().toStdString(),
                      Afisat("Atentie, Stoc negativ la articolul  ##Faina  ## Receptia este mai mica decat suma "
                             "livrarilor."));
            T()->NetCancel();
        }
        else
            T()->NetPost();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
    // the ten-thousandth short of the supplied quantity is below the journal's cent
    EXPECT_EQ(Jurnal(1, 71400), "371/401=10");
    JurnalEchilibrat(1, 71400);
}

// An invoice for a delivery note counts what other invoices and other users' open edits already settle on the line.
TEST_F(IntrariSave, AnInvoiceMaySettleOnADeliveryNoteLineOnlyWhatOthersLeft)
{
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat) VALUES "
         "(71500, 2, 71500, '2024-01-10', 2024, 1, 1, 0)");
    Furnizori();
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, cant, pu, codobiect) VALUES (715000, 71500, 1, 5, 10, "
         "1)");
    Exec("INSERT INTO avizcantlock (codlinieaviz, tipaviz, cant, userid) VALUES (715000, 2, 3, 2), (715000, 2, 9, 1)");
    for (const double cant : {2.5, 2.0})
    {
        Nou(9);
        Linie("=", cant, 10, cant * 10, cant * 1.9);
        TQlvDBDetailTable *k = IntrariDB->IntrLink;
        k->Append();
        k->Fields(fINTRLINK_CodIntr1)->SetAsLargeInt(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
        k->Fields(fINTRLINK_CodLinieAviz)->SetAsInteger(715000);
        k->Fields(fINTRLINK_Cant)->SetAsFloat(cant);
        k->Post();
        if (cant > 2.25)
        {
            EXPECT_EQ(Refuzat().toStdString(), Afisat("Aceasta factura la aviz stinge o cantitate mai mare ## decat "
                                                      "cea care a fost operata pe aviz !!"));
            T()->NetCancel();
        }
        else
            T()->NetPost();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}
} // namespace

namespace
{
// Expiry dates of a received position: missing always refuses; before the document's date warns and refuses
// unless TipValidTG is 2; a type 6 input never compares it.
TEST_F(IntrariSave, AnExpiryDateMissingRefusesAndOneBeforeTheDocumentWarnsByTipValidTG)
{
    Constant(71601, "TipValidTG", "0");
    struct Caz
    {
        int32_t tip;
        const char *tipValid;
        TDateTime tg;
        bool refuzat, mesaj;
        const char *text;
    } cazuri[] = {
        {1, "2", TDateTime(0), true, true, "Nu ai introdus data expirarii la"},
        {1, "0", EncodeDate(2024, 1, 5), true, true, "Termen de garantie mai mic decat data documentului"},
        {1, "2", EncodeDate(2024, 1, 5), false, true, "Termen de garantie mai mic decat data documentului"},
        {6, "0", EncodeDate(2024, 1, 5), false, false, ""},
        {1, "0", EncodeDate(2024, 1, 12), false, false, ""},
    };
    for (const Caz &c : cazuri)
    {
        SetConstant(71601, "TipValidTG", c.tipValid);
        Nou(c.tip);
        Linie("=", 1, 10, 10, 1.9, 1, [](TDataSet *l) { l->Fields(fINTRARI1_AreTG)->SetAsInteger(1); });
        TQlvDBDetailTable *s = IntrariDB->NirStoc;
        s->Append();
        s->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
        s->Fields(fNIRSTOC_CodObiect)->SetAsInteger(1);
        s->Fields(fNIRSTOC_TipSerie)->SetAsInteger(0);
        s->Fields(fNIRSTOC_CodIoArt)->SetAsInteger(1);
        if (double(c.tg) != 0)
            s->Fields(fNIRSTOC_TG)->SetAsDateTime(c.tg);
        s->Post();
        Mesaj m;
        if (c.mesaj)
            Raspunde(m);
        if (c.refuzat)
        {
            EXPECT_THROW(T()->NetPost(), EAbort) << c.tipValid;
            T()->NetCancel();
        }
        else
            EXPECT_NO_THROW(T()->NetPost()) << c.tip << " " << c.tipValid;
        EXPECT_TRUE(m.text.contains(c.text)) << m.text.toStdString();
        EXPECT_EQ(h.PendingExpectations(), 0);
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// A hand-over line linked to a production order's material line that cannot be found fails for any quantity.
TEST_F(IntrariSave, AHandOverLineOfAnUnknownOrderLineFailsTheOrderQuantityCheck)
{
    Constant(71701, "ProcNPCMD", "10");
    // no hand-over book is defined: the new document says so
    Mesaj carnet;
    Raspunde(carnet);
    Nou(7);
    Linie("=", 1, 10, 10, 1.9);
    TQlvDBDetailTable *p = IntrariDB->IntrProdLink;
    p->Append();
    p->FieldByName("CODINTR1")->SetAsLargeInt(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
    p->FieldByName("CODLINIECOMANDA")->SetAsInteger(99999);
    p->FieldByName("CANT")->SetAsFloat(1);
    p->Post();
    EXPECT_EQ(Refuzat().toStdString(), Afisat("Atentie!##Ai introdus o cantitate mai mare decat comanda !"));
}

// A saved hand-over marks for recomputation the production-order lines it is linked to now and those it was linked
// to when loaded and no longer is; a pair it keeps is marked once.
TEST_F(IntrariSave, AHandOverMarksTheOrderLinesItTouchesNowAndThoseItLeft)
{
    Mesaj carnet;
    Raspunde(carnet);
    Nou(7);
    Linie("=", 1, 10, 10, 1.9);
    const int64_t a = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    Linie("=", 2, 10, 20, 3.8);
    const int64_t b = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    auto leaga = [](TDataSet *t, int64_t Linie, int64_t Comanda)
    {
        if (!t->Active())
            t->Open();
        t->Append();
        t->FieldByName("CODINTR1")->SetAsLargeInt(Linie);
        t->FieldByName("CODLINIECOMANDA")->SetAsLargeInt(Comanda);
        t->Post();
    };
    leaga(IntrariDB->IntrProdLink, a, 96501);
    leaga(IntrariDB->IntrProdLink, b, 96502);
    leaga(IntrariDB->IntrProdLinkInitial, a, 96501);
    leaga(IntrariDB->IntrProdLinkInitial, a, 96503);
    leaga(IntrariDB->IntrProdLinkInitial, b, 96501);
    Exec("DELETE FROM prodnet_dirty");
    IntrariDB->VerificaModificariPredari();
    EXPECT_EQ(Val("SELECT string_agg(codcmdprodmat || '/' || tip, ',' ORDER BY codcmdprodmat) FROM "
                  "prodnet_dirty").toStdString(),
              "96501/0,96502/0,96503/0");
    T()->NetCancel();
}

// A supplier who is not the article's producer needs a supervisor's approval only when someone may give it.
TEST_F(IntrariSave, ASupplierThatIsNotTheProducerPassesWhenNoApproverIsConfigured)
{
    Constant(71801, "IntrDoarProducator", "1");
    Exec("UPDATE nartobj SET codproducator = 424242 WHERE codobiect = (SELECT min(codobiect) FROM nartobj)");
    const int64_t obiect = Val("SELECT min(codobiect) FROM nartobj").toLongLong();
    Nou(1);
    Linie("=", 1, 10, 10, 1.9, obiect);
    Mesaj m;
    Raspunde(m);
    T()->NetPost();
    EXPECT_TRUE(m.text.contains("Furnizorul nu este si producatorul articolului")) << m.text.toStdString();
}
} // namespace

namespace
{
// The reception checks, one condition varied per case: a reception number its book already used elsewhere, the
// supplement left undistributed, a serial received by another document, serial quantities compared at 5 decimals.
// A saved case keeps its note, so each takes a number of its own.
TEST_F(IntrariSave, TheReceptionChecksRefuseWhatTheirRuleNames)
{
    Constant(71901, "SerieUnicaArt", "0");
    Exec("INSERT INTO nir (codnir, codintr, carnetnir, nrnir, datanir, gest, anulat) SELECT 71900, 71999, 41, 555, "
         "'2024-01-10', min(codgest), 0 FROM ngest");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, codioart) VALUES (71900, 71900, 1, 1, 1)");
    Exec("INSERT INTO nserii (codserie, serie) VALUES (71900, 'S1')");
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie) VALUES (71900, 71900, 71900)");
    struct Caz
    {
        const char *nume;
        int nrNir;
        double valSuplim;
        const char *unica, *serie;
        double cantNir, cantSerie;
        const char *mesaj; // "" passes without a message
    } cazuri[] = {
        {"all in order", 556, 0, "0", "", 1, 0, ""},
        {"number used in the book", 555, 0, "0", "", 1, 0, "Exista o receptie din acelasi carnet cu acelasi numar"},
        {"supplement 0.004 rounds away", 557, 0.004, "0", "", 1, 0, ""},
        {"supplement 0.005 left", 558, 0.005, "0", "", 1, 0, "Supliment repartizat incorect!"},
        {"serial of another document", 559, 0, "1", "S1", 1, 1,
         "Seria S1 a mai fost introdusa in stoc pentru articolul Articol 1"},
        {"the same serial not unique", 560, 0, "0", "S1", 1, 1, ""},
        {"serials short of the position", 561, 0, "0", "S2", 1, 0.999,
         "Neconcordanta intre cantitate de pe Nir si descrierea pe serii"},
    };
    for (const Caz &c : cazuri)
    {
        SetConstant(71901, "SerieUnicaArt", c.unica);
        Nou(1);
        T()->Fields(fINTRARI_Operat)->SetAsInteger(1);
        T()->Fields(fINTRARI_ValSuplim)->SetAsFloat(c.valSuplim);
        T()->Fields(fINTRARI_ContSuplim)->SetAsInteger(607);
        Linie("=", 1, 10, 10, 0);
        TQlvDBDetailTable *n = IntrariDB->NIR;
        // no reception book is defined: the new note says so and its book and number are typed
        Mesaj carnet;
        Raspunde(carnet);
        n->Append();
        const size_t inainte = h.ModalHistory().size();
        n->Fields(fNIR_CarnetNir)->SetAsInteger(41);
        n->Fields(fNIR_NrNir)->SetAsInteger(c.nrNir);
        n->Fields(fNIR_DataNir)->SetAsDateTime(EncodeDate(2024, 1, 12));
        n->Fields(fNIR_Gest)->SetAsLargeInt(Val("SELECT min(codgest) FROM ngest").toLongLong());
        n->Fields(fNIR_Operat)->SetAsInteger(1);
        n->Post();
        TQlvDBDetailTable *s = IntrariDB->NirStoc;
        s->Append();
        s->Fields(fNIRSTOC_CodNir)->SetAsLargeInt(n->Fields(fNIR_CodNir)->AsLargeInt());
        s->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
        s->Fields(fNIRSTOC_CodObiect)->SetAsInteger(1);
        s->Fields(fNIRSTOC_CodIoArt)->SetAsInteger(1);
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(c.cantNir);
        s->Fields(fNIRSTOC_CantFurn)->SetAsFloat(c.cantNir);
        s->Fields(fNIRSTOC_Pret)->SetAsFloat(10);
        s->Fields(fNIRSTOC_Paritate)->SetAsFloat(1);
        s->Fields(fNIRSTOC_Denobiect)->SetAsString("Articol 1");
        s->Fields(fNIRSTOC_TipSerie)->SetAsInteger(*c.serie ? 1 : 0);
        s->Post();
        if (*c.serie)
        {
            TQlvDBDetailTable *r = IntrariDB->NirSer;
            r->Append();
            r->Fields(fNIRSER_CodNirStoc)->SetAsLargeInt(s->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt());
            r->Fields(fNIRSER_Serie)->SetAsString(c.serie);
            r->Fields(fNIRSER_CantNir)->SetAsFloat(c.cantSerie);
            r->Post();
        }
        if (*c.mesaj)
        {
            const String m = Refuzat();
            EXPECT_TRUE(m.contains(c.mesaj)) << c.nume << ": " << m.toStdString();
            EXPECT_EQ(h.ModalHistory().size(), inainte + 1) << c.nume;
            T()->NetCancel();
        }
        else
        {
            EXPECT_NO_THROW(T()->NetPost()) << c.nume;
            EXPECT_EQ(h.ModalHistory().size(), inainte) << c.nume;
        }
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}
} // namespace

namespace
{
// The received prices of an article with price differences must be one; prices of other articles do not count.
TEST_F(IntrariSave, OnlyOnePricePerArticleOfTheReceptionsKeepsPriceDifferences)
{
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat) VALUES "
         "(72000, 1, 72000, '2024-01-10', 2024, 1, 1, 0)");
    Furnizori();
    Exec("INSERT INTO nir (codnir, codintr) VALUES (72000, 72000)");
    Exec("INSERT INTO ioart1 (codioart1, codioart, anstart, lunastart, difpret) VALUES (720, 720, 2024, 1, 1), "
         "(721, 721, 2024, 1, 0)");
    CopiiLuna();
    Exec("UPDATE nartobj SET denumire = 'Zahar' WHERE codobiect = 1");
    struct Caz
    {
        int64_t ioart;
        double pret2;
        bool unic;
    } cazuri[] = {{720, 10.12, true}, {720, 10.13, false}, {721, 10.13, true}};
    for (const Caz &c : cazuri)
    {
        Exec("DELETE FROM nirstoc WHERE codnir = 72000");
        Exec(QString("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, pret) VALUES (72001, 72000, 1, %1, "
                     "10.12), (72002, 72000, 1, %1, %2)")
                 .arg(c.ioart)
                 .arg(c.pret2));
        ASSERT_TRUE(DeschideIntrare(72000, 1, false));
        Mesaj m;
        if (!c.unic)
            Raspunde(m);
        EXPECT_EQ(IntrariDB->PretUnic(), c.unic) << c.ioart << " " << c.pret2;
        if (!c.unic)
        {
            EXPECT_EQ(m.text.toStdString(),
                      Afisat("Nu pot genera modificari de pret daca un articol are pe NIR preturi diferite #Zahar"));
        }
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}
} // namespace

namespace
{
// An operated invoice that changed the price of a delivery note of a closed month cannot be deleted; once
// unposted it can (a cancelled one the document layer's own state rule keeps).
TEST_F(IntrariSterge, AnInvoiceRepricingAClosedMonthsDeliveryNoteIsDeletedOnlyOnceUnposted)
{
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetCurent({2024, 1});
    g_AnLuna->SkipPropagarePeServer = false;
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat) VALUES "
         "(72100, 2, 72100, '2023-12-10', 2023, 12, 1, 0), (72200, 9, 72200, '2024-01-10', 2024, 1, 1, 0)");
    Furnizori();
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, cant, pu, codobiect) VALUES "
         "(721000, 72100, 1, 1, 10, 1), (722000, 72200, 1, 1, 10.5, 1)");
    Exec("INSERT INTO intrlink (codintrlink, codintr1, codlinieaviz) VALUES (72200, 722000, 721000)");
    ASSERT_TRUE(DeschideIntrare(72200, 9, false));
    T()->SkipCancelMess = true;
    Mesaj avert, eroare;
    Raspunde(avert);
    Raspunde(eroare);
    EXPECT_THROW(T()->NetDelete(), EAbort);
    EXPECT_EQ(avert.text.toStdString(), "Exista tranzatii in luni inchise");
    EXPECT_TRUE(eroare.text.contains("Nu sunt indeplinite conditiile de modificare pret pe avizul"))
        << eroare.text.toStdString();
    EXPECT_TRUE(eroare.text.contains("72100/")) << eroare.text.toStdString();
    EXPECT_EQ(Val("SELECT count(*) FROM intrari WHERE codintr = 72200"), "1");
    T()->Close();
    TQlvDBModule::ReleaseModule(IntrariDB);

    Exec("UPDATE intrari SET operat = 0 WHERE codintr = 72200");
    ASSERT_TRUE(DeschideIntrare(72200, 9, false));
    const size_t inainte = h.ModalHistory().size();
    EXPECT_NO_THROW(T()->NetDelete());
    EXPECT_EQ(h.ModalHistory().size(), inainte) << "nothing asked of an unposted invoice";
    EXPECT_EQ(Val("SELECT count(*) FROM intrari WHERE codintr = 72200"), "0");
}
} // namespace

namespace
{
// The header checks of the save: each case changes one thing of a sound supplier invoice; the message names the
// rule, and a rule that only warns lets the save through.
TEST_F(IntrariSave, TheHeaderChecksRefuseByTheirRules)
{
    Constant(72301, "WarnIntrLuna", "0");
    Constant(72302, "TipVerifUnic", "0");
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat, partener) VALUES "
         "(72300, 1, 7230, '2024-01-05', 2024, 1, 1, 0, 1)");
    struct Caz
    {
        const char *nume, *warnLuna, *verifUnic;
        std::function<void()> antet;
        const char *mesaj;
        int raspuns;
        bool salvat;
    } cazuri[] = {
        {"sound", "0", "0", [] {}, "", mbOK, true},
        {"fiscal code of another partner", "0", "0", [] { T()->Fields(fINTRARI_CodFiscal)->SetAsInteger(2); },
         "Cod fiscal eronat", mbOK, false},
        {"seat of another partner", "0", "0", [] { T()->Fields(fINTRARI_CodLocatie)->SetAsInteger(99); },
         "Sediu eronat", mbOK, false},
        {"year 1999", "0", "0", [] { T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(1999, 1, 12)); },
         "An eronat", mbOK, false},
        {"next month", "0", "0", [] { T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 2, 1)); },
         "Data documentului nu poate depasi luna de lucru !", mbOK, false},
        {"previous month, WarnIntrLuna 0", "0", "0",
         [] { T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2023, 12, 31)); }, "", mbOK, true},
        {"previous month, WarnIntrLuna 2", "2", "0",
         [] { T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2023, 12, 31)); }, "", mbOK, true},
        {"previous month, WarnIntrLuna 1, Yes", "1", "0",
         [] { T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2023, 12, 31)); },
         "Data documentului mai mica decat luna de lucru", mbYes, true},
        {"previous month, WarnIntrLuna 1, No", "1", "0",
         [] { T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2023, 12, 31)); },
         "Data documentului mai mica decat luna de lucru", mbNo, false},
        {"previous month, WarnIntrLuna 3", "3", "0",
         [] { T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2023, 12, 31)); },
         "Data documentului nu poate fi mai mica decat luna de lucru !", mbOK, false},
        {"duplicate number", "0", "0", [] { T()->Fields(fINTRARI_NrDoc)->SetAsInteger(7230); },
         "Acest document a mai fost introdus !", mbOK, false},
        {"duplicate number, TipVerifUnic 1", "0", "1", [] { T()->Fields(fINTRARI_NrDoc)->SetAsInteger(7230); },
         "Acest document a mai fost introdus !", mbOK, true},
        {"foreign currency without a rate", "0", "0",
         []
         {
             T()->Fields(fINTRARI_Moneda)->SetAsInteger(1);
             T()->Fields(fINTRARI_Curs)->SetAsFloat(0);
         },
         "Introdu Curs valuta", mbOK, false},
        {"supplement without its account", "0", "0",
         []
         {
             T()->Fields(fINTRARI_ValTransport)->SetAsFloat(5);
             T()->Fields(fINTRARI_ContSuplim)->SetAsInteger(0);
         },
         "Introdu cont suplimentare !", mbOK, false},
    };
    for (const Caz &c : cazuri)
    {
        SetConstant(72301, "WarnIntrLuna", c.warnLuna);
        SetConstant(72302, "TipVerifUnic", c.verifUnic);
        Nou(1);
        Linie("S", 1, 10, 10, 1.9);
        c.antet();
        Mesaj m;
        if (*c.mesaj)
            Raspunde(m, c.raspuns);
        if (c.salvat)
        {
            EXPECT_NO_THROW(T()->NetPost()) << c.nume;
            T()->Close();
        }
        else
        {
            EXPECT_THROW(T()->NetPost(), EAbort) << c.nume;
            T()->NetCancel();
            T()->Close();
        }
        EXPECT_EQ(h.PendingExpectations(), 0) << c.nume;
        EXPECT_TRUE(m.text.contains(c.mesaj)) << c.nume << ": " << m.text.toStdString();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// An input from a subunit and a production hand-over need no partner; a supplier invoice does. The first two post
// on the subunits' settlement account and on production.
TEST_F(IntrariSave, OnlyInputsFromOutsideNeedAPartner)
{
    SubunitatiSiProductie();
    struct Caz
    {
        int32_t tip;
        const char *jurnal; // empty: refused
    } cazuri[] = {{6, "4426/482=1.9 607/482=10"}, {7, "345/711=10"}, {1, ""}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.tip);
        Mesaj carnet, m, receptii;
        if (c.tip == 7)
            Raspunde(carnet); // no hand-over book is defined
        Nou(c.tip);
        T()->Fields(fINTRARI_Partener)->SetAsInteger(0);
        if (c.tip == 7)
        {
            // a finished product received from production into its management unit
            Linie("=", 1, 10, 10, 0);
            Raspunde(receptii); // no reception book is defined
            Receptie(*this,
                     [](TDataSet *s)
                     {
                         s->Fields(fNIRSTOC_CodIoArt)->SetAsInteger(3);
                         s->Fields(fNIRSTOC_CantNir)->SetAsFloat(1);
                         s->Fields(fNIRSTOC_CantFurn)->SetAsFloat(1);
                     });
        }
        else
            Linie("S", 1, 10, 10, 1.9);
        if (!*c.jurnal)
        {
            EXPECT_EQ(Refuzat().toStdString(), "Selecteaza partenerul !");
            T()->NetCancel();
        }
        else
        {
            EXPECT_NO_THROW(T()->NetPost());
            const int64_t cod = T()->Fields(fINTRARI_CodIntr)->AsLargeInt();
            EXPECT_EQ(Jurnal(c.tip, cod), c.jurnal);
            JurnalEchilibrat(c.tip, cod);
        }
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// A link dated after the document: a delivery-note line only without DefazajAvizIn, an order line always.
TEST_F(IntrariSave, ALinkDatedAfterTheDocumentRefusesItUnlessADeliveryNoteMayBeLater)
{
    Constant(72401, "DefazajAvizIn", "0");
    struct Caz
    {
        const char *defazaj;
        bool aviz;
        bool refuzat;
    } cazuri[] = {{"0", true, true}, {"1", true, false}, {"1", false, true}};
    for (const Caz &c : cazuri)
    {
        SetConstant(72401, "DefazajAvizIn", c.defazaj);
        Nou(1);
        Linie("S", 1, 10, 10, 1.9);
        TQlvDBDetailTable *k = IntrariDB->IntrLink;
        k->Append();
        k->Fields(fINTRLINK_CodIntr1)->SetAsLargeInt(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
        k->Fields(c.aviz ? fINTRLINK_CodLinieAviz : fINTRLINK_CodLinieComanda)->SetAsInteger(987654);
        k->Fields(c.aviz ? fINTRLINK_DataAviz : fINTRLINK_DataComanda)->SetAsDateTime(EncodeDate(2024, 1, 13));
        k->Post();
        if (c.refuzat)
        {
            EXPECT_EQ(Refuzat().toStdString(), "Data facturii nu poate fi mai mica decat data comenzilor stinse !")
                << c.defazaj << c.aviz;
            T()->NetCancel();
        }
        else
            EXPECT_NO_THROW(T()->NetPost());
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// Serials the generator hands out for a receipt are reserved for the window until its save or cancel: the save
// stores them in the article's series, and the save and the cancel let the reservations go.
TEST_F(IntrariSave, GeneratedSerialsAreStoredAndTheirReservationsGoWithTheSaveAndTheCancel)
{
    Constant(72801, "SerieUnicaArt", "0");
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    auto rezervate = [&] { return Scalar(b, "SELECT count(*) FROM serielock"); };
    const std::vector<String> serii = ReceptieCuSeriiGenerate();
    EXPECT_EQ(rezervate(), "2") << "the generator reserved them";
    ASSERT_NO_THROW(T()->NetPost());
    const String cod = IntToStr(T()->Fields(fINTRARI_CodIntr)->AsLargeInt());
    const String stocate = "SELECT string_agg(ns.serie || ':' || ns.codobiect, ',' ORDER BY ns.serie) FROM nirser r "
                           "JOIN nserii ns ON ns.codserie = r.codserie JOIN nirstoc s ON s.codnirstoc = r.codnirstoc "
                           "JOIN nir n ON n.codnir = s.codnir WHERE n.codintr = " +
                           cod;
    const String asteptat = serii[0] + ":1," + serii[1] + ":1";
    EXPECT_EQ(Scalar(b, stocate), asteptat);
    EXPECT_EQ(rezervate(), "0") << "the save let them go";
    // an edit that generates a third serial and is cancelled lets it go
    T()->NetEdit();
    TCodeManager g2(0, "Serie", bctEAN13, nserii, 1, "");
    const String treia = g2.GetNext();
    EXPECT_NE(treia, serii[0]);
    EXPECT_NE(treia, serii[1]);
    EXPECT_EQ(rezervate(), "1");
    T()->NetCancel();
    EXPECT_EQ(rezervate(), "0") << "the cancel let it go";
    // saved again: the two serials stay as they were, nothing is reserved
    T()->NetEdit();
    EXPECT_EQ(IntrariDB->NirSer->Locate("Serie", Variant(serii[0]), {}), true) << "the loaded serials show their text";
    ASSERT_NO_THROW(T()->NetPost());
    EXPECT_EQ(Scalar(b, stocate), asteptat);
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM nserii WHERE serie IN ('" + serii[0] + "', '" + serii[1] + "')"), "2");
    EXPECT_EQ(rezervate(), "0");
}

// A refused save leaves the document in edit with its serials still reserved for its window, so another window's
// generator passes over them; the next save stores them and lets them go.
TEST_F(IntrariSave, ARefusedSaveKeepsItsGeneratedSerialsForTheNextSave)
{
    Constant(72801, "SerieUnicaArt", "0");
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    TQlvSQLConnection *alta = NewConnection("DEMO", "ana");
    alta->Open();
    alta->VS.g_UserID = 2;
    alta->ExecSQL("SELECT pkg_globals_setuserid(2)");
    // the next code another user's window generates
    auto altaFereastra = [&]
    {
        Qlv32_MainSQLConnection = alta;
        TCodeManager g(0, "Serie", bctEAN13, nserii, 1, "");
        const String cod = g.GetNext();
        Qlv32_MainSQLConnection = a;
        return cod;
    };
    const std::vector<String> serii = ReceptieCuSeriiGenerate();
    const String ale = "('" + serii[0] + "', '" + serii[1] + "')";
    auto rezervate = [&] { return Scalar(b, "SELECT count(*) FROM serielock WHERE serie IN " + ale); };
    Linie("R", 1, 10, 10, 0);
    EXPECT_TRUE(Refuzat().contains("garantiilor")) << "a guarantee at a positive price";
    EXPECT_EQ(rezervate(), "2") << "still the window's";
    const String inTimp = altaFereastra();
    EXPECT_NE(inTimp, serii[0]);
    EXPECT_NE(inTimp, serii[1]);
    ASSERT_TRUE(L()->Locate("TipLinie", Variant("R"), {}));
    L()->Delete();
    ASSERT_NO_THROW(T()->NetPost());
    const String cod = IntToStr(T()->Fields(fINTRARI_CodIntr)->AsLargeInt());
    EXPECT_EQ(Scalar(b, "SELECT string_agg(ns.serie, ',' ORDER BY ns.serie) FROM nirser r JOIN nserii ns ON "
                        "ns.codserie = r.codserie JOIN nirstoc s ON s.codnirstoc = r.codnirstoc JOIN nir n ON "
                        "n.codnir = s.codnir WHERE n.codintr = " + cod),
              serii[0] + "," + serii[1]);
    EXPECT_EQ(rezervate(), "0") << "the save let them go";
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM serielock WHERE userid = 1"), "0") << "no serial stays locked";
    const String dupa = altaFereastra();
    EXPECT_NE(dupa, serii[0]);
    EXPECT_NE(dupa, serii[1]);
}

// The deliveries a document makes from a stored position count with everything delivered from it, the other
// users' locks and this document's change since loading; a serial position is judged per serial.
TEST_F(IntrariSave, DeliveriesFromAPositionMayNotExceedWhatItReceived)
{
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat) VALUES "
         "(72500, 1, 72500, '2024-01-10', 2024, 1, 1, 0)");
    Furnizori();
    Exec("INSERT INTO nir (codnir, codintr, carnetnir, nrnir, datanir, gest) SELECT 72500, 72500, 41, 72500, "
         "'2024-01-10', min(codgest) FROM ngest");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, codioart, tipserie) VALUES "
         "(72501, 72500, 1, 1, 1, 0), (72502, 72500, 1, 10, 1, 1)");
    Exec("INSERT INTO nserii (codserie, codobiect, serie) VALUES (72501, 1, 'A'), (72502, 1, 'B')");
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, cantnir) VALUES (72501, 72502, 72501, 4), "
         "(72502, 72502, 72502, 6)");
    Exec("UPDATE nartobj SET denumire = 'Faina' WHERE codobiect = 1");
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->VS.g_UserID = 2;
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");
    struct Caz
    {
        const char *nume;
        int64_t poz, ser;
        double initial, curent, blocatB;
        bool ok;
    } cazuri[] = {
        {"all of it", 72501, 0, 0, 1, 0, true},
        {"0.0001 over", 72501, 0, 0, 1.0001, 0, true},
        {"0.0002 over", 72501, 0, 0, 1.0002, 0, false},
        {"another user's lock", 72501, 0, 0, 0.5, 0.5002, false},
        {"a lowered own delivery", 72501, 0, 3, 2, 0, true},
        {"serial A over its 4", 72502, 72501, 0, 5, 0, false},
        {"serial B within its 6", 72502, 72502, 0, 5, 0, true},
    };
    for (const Caz &c : cazuri)
    {
        b->ExecSQL("DELETE FROM stoclock");
        if (c.blocatB > 0)
            b->ExecSQL(QString("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (%1, 0, %2, 2)")
                           .arg(c.poz)
                           .arg(c.blocatB));
        Nou(1);
        for (TQlvDBDetailTable *t : {IntrariDB->Livr1Initial, IntrariDB->Livr1})
        {
            const double cant = t == IntrariDB->Livr1 ? c.curent : c.initial;
            if (cant == 0)
                continue;
            if (!t->Active())
                t->Open();
            t->Append();
            t->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(c.poz);
            t->Fields(fLIVR1_CodNirSer)->SetAsLargeInt(c.ser);
            t->Fields(fLIVR1_Cant)->SetAsFloat(cant);
            t->Fields(fLIVR1_Paritate)->SetAsFloat(1);
            t->Post();
        }
        Mesaj m;
        if (!c.ok)
            Raspunde(m);
        EXPECT_EQ(IntrariDB->ValidareLivrariDinStocNegativ(), c.ok) << c.nume;
        EXPECT_EQ(h.PendingExpectations(), 0) << c.nume;
        if (!c.ok)
        {
            EXPECT_TRUE(m.text.contains("Atentie, Stoc negativ la articolul")) << c.nume;
            EXPECT_TRUE(m.text.contains("Faina")) << c.nume << ": " << m.text.toStdString();
            EXPECT_EQ(m.text.contains("Seria A"), c.ser == 72501) << c.nume << ": " << m.text.toStdString();
        }
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// A return on an input delivery note may take a consignment position of another supplier only when it was not
// bought on a delivery note.
TEST_F(IntrariSave, AReturnOnADeliveryNoteTakesOnlyItsSuppliersConsignmentBoughtOnNotes)
{
    Exec("INSERT INTO ioart1 (codioart1, codioart, anstart, lunastart, custodie) VALUES (725, 725, 2024, 1, 1), "
         "(726, 726, 2024, 1, 0)");
    CopiiLuna();
    struct Caz
    {
        int64_t ioart, furn, tipAchiz;
        bool incoerent;
    } cazuri[] = {{725, 2, 2, true}, {725, 2, 1, false}, {725, 1, 2, false}, {726, 2, 2, false}};
    int64_t poz = 72600;
    for (const Caz &c : cazuri)
    {
        ++poz;
        Exec(QString("INSERT INTO nirstoc (codnirstoc, codobiect, cantnir, codioart, furn, tipdocachiz) VALUES (%1, "
                     "1, 5, %2, %3, %4)")
                 .arg(poz)
                 .arg(c.ioart)
                 .arg(c.furn)
                 .arg(c.tipAchiz));
        Nou(2);
        IntrariDB->Livr1->Append();
        IntrariDB->Livr1->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(poz);
        IntrariDB->Livr1->Fields(fLIVR1_Cant)->SetAsFloat(-1);
        IntrariDB->Livr1->Post();
        Mesaj m;
        if (c.incoerent)
            Raspunde(m);
        EXPECT_EQ(IntrariDB->IncoerentaFurnCustodie(), c.incoerent) << c.ioart << c.furn << c.tipAchiz;
        if (c.incoerent)
        {
            EXPECT_EQ(m.text.toStdString(),
                      "La retururi pe avize trebuie sa selectezi pozitii provenite de la furnizorul de pe aviz");
        }
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// Contracted quantities: 100 contracted and 60 taken by an earlier invoice; the current line may take 40 and
// half of the tolerance, not 40.002; re-saving counts the stored line once.
TEST_F(IntrariSave, AContractLineTakesAtMostItsQuantityWithinTheTolerance)
{
    Constant(72701, "ValidCantCtrF", "2");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant) VALUES (727, 727, 1, 100)");
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat) VALUES "
         "(72700, 1, 72700, '2024-01-10', 2024, 1, 1, 0)");
    Furnizori();
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, tiplinie, cant, pu, codobiect, codcontract1) VALUES "
         "(727000, 72700, 1, 'S', 60, 1, 1, 727)");
    Exec("UPDATE nartobj SET denumire = 'Grau' WHERE codobiect = 1");
    struct Caz
    {
        const char *valid;
        double cant;
        bool avertizat, salvat;
    } cazuri[] = {{"2", 40.0005, false, true}, {"2", 40.002, true, false}, {"1", 40.002, true, true}};
    for (const Caz &c : cazuri)
    {
        SetConstant(72701, "ValidCantCtrF", c.valid);
        Nou(1);
        T()->Fields(fINTRARI_CodContract)->SetAsInteger(727);
        // the line gets the contract's line of its article
        Linie("S", c.cant, 1, c.cant, 0);
        Mesaj m;
        if (c.avertizat)
            Raspunde(m);
        if (c.salvat)
            EXPECT_NO_THROW(T()->NetPost()) << c.valid << " " << c.cant;
        else
        {
            EXPECT_THROW(T()->NetPost(), EAbort) << c.valid << " " << c.cant;
            T()->NetCancel();
        }
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(m.text.toStdString(),
                  c.avertizat ? Afisat("Depasire cantitate contractata la articolul ## Grau") : "");
        if (c.salvat)
        {
            EXPECT_EQ(L()->Fields(fINTRARI1_CodContract1)->AsInteger(), 727);
            // re-saved as it stands: its own stored quantity is not counted twice
            const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
            T()->Close();
            TQlvDBModule::ReleaseModule(IntrariDB);
            ASSERT_TRUE(DeschideIntrare(cod.toLongLong(), 1, false));
            T()->SkipCancelMess = true;
            T()->NetEdit();
            L()->Edit();
            L()->Fields(fINTRARI1_Obs)->SetAsString("din nou");
            L()->Post();
            Mesaj m2;
            if (c.avertizat)
                Raspunde(m2);
            EXPECT_NO_THROW(T()->NetPost());
            EXPECT_EQ(h.PendingExpectations(), 0);
            Exec("DELETE FROM intrari1 WHERE codintr = " + cod);
        }
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// A hand-over's quantities per article and unit must divide into each other packaging unit of the article.
TEST_F(IntrariSave, AHandOverQuantityMustDivideIntoTheStorageUnit)
{
    Exec("INSERT INTO num1 (codum1, codum, den_um1) VALUES (7281, 1, 'buc'), (7282, 1, 'bax')");
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec, paritate) VALUES (7281, 1, 7282, 4)");
    Exec("UPDATE nartobj SET denumire = 'Suc' WHERE codobiect = 1");
    struct Caz
    {
        std::vector<double> cantitati;
        bool ok;
    } cazuri[] = {{{10}, false}, {{12}, true}, {{2, 2}, true}};
    for (const Caz &c : cazuri)
    {
        Mesaj carnet, m;
        Raspunde(carnet); // no hand-over book is defined
        Nou(7);
        for (double q : c.cantitati)
            Linie("=", q, 1, q, 0, 1, [](TDataSet *l) { l->Fields(fINTRARI1_UMSec)->SetAsInteger(7281); });
        if (!c.ok)
            Raspunde(m);
        EXPECT_EQ(IntrariDB->CheckCantFractionar(), c.ok) << c.cantitati.size();
        if (!c.ok)
        {
            EXPECT_EQ(m.text.toStdString(),
                      Afisat("Atentie, cantitatea predata nu se imparte exact la UM de depozitare ## Suc ##10 buc = "
                             "2,5 bax"));
        }
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// A fixed-asset improvement stays within the asset's approved budget: each state has its message.
TEST_F(IntrariSave, AnImprovementIsCheckedAgainstItsAssetsApprovedBudget)
{
    struct Caz
    {
        const char *nume;
        const char *bugete; // rows of bugetmf1 (valoare, stadiu, databuget)
        double cant, pu;
        int moneda;
        double curs;
        int32_t stare;
    } cazuri[] = {
        {"no budget", "", 1, 50, 0, 1, 3},
        {"no approved line", "(100, 2, '2024-01-01')", 1, 50, 0, 1, 3},
        {"budget starts later", "(100, 1, '2024-01-20')", 1, 50, 0, 1, 1},
        {"within", "(100, 1, '2024-01-01')", 1, 50, 0, 1, 0},
        {"over", "(100, 3, '2024-01-01')", 2, 60, 0, 1, 2},
        {"foreign currency within at its rate", "(100, 1, '2024-01-01')", 1, 20, 1, 4.9, 0},
        {"foreign currency over at its rate", "(100, 1, '2024-01-01')", 1, 21, 1, 4.9, 2},
    };
    for (const Caz &c : cazuri)
    {
        Exec("DELETE FROM bugetmf1");
        Exec("DELETE FROM bugetmf");
        if (*c.bugete)
        {
            Exec("INSERT INTO bugetmf (codbugetmf, codmifix) VALUES (1, 729)");
            Exec(QString("INSERT INTO bugetmf1 (codbugetmf1, codbugetmf, valoare, stadiu, databuget) SELECT "
                         "row_number() OVER (), 1, v, s, d::date FROM (VALUES %1) AS t(v, s, d)")
                     .arg(c.bugete));
        }
        Nou(1);
        T()->Fields(fINTRARI_Moneda)->SetAsInteger(c.moneda);
        T()->Fields(fINTRARI_Curs)->SetAsFloat(c.curs);
        Linie("S", c.cant, c.pu, c.cant * c.pu, 0, 1,
              [](TDataSet *l)
              {
                  l->Fields(fINTRARI1_EsteImbMF)->SetAsInteger(1);
                  l->Fields(fINTRARI1_CodMifix)->SetAsInteger(729);
              });
        EXPECT_EQ(IntrariDB->DepasireBuget(L()), c.stare) << c.nume;
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// A settled obligation keeps its sign; the supplier obligation of an invoice needs its payment type.
TEST_F(IntrariSave, ASettledObligationKeepsItsSignAndASupplierObligationNeedsAPaymentType)
{
    Nou(1);
    TQlvDBDetailTable *init = IntrariDB->OBLIGPIFINITIAL, *cur = IntrariDB->ObligPIF;
    ASSERT_TRUE(init->Active() && cur->Active());
    auto rand = [](TDataSet *t, int64_t cod, double valoare, double rest, int icont, int semn, int tipPlata)
    {
        t->Append();
        t->FieldByName("CODOBLIGPIF")->SetAsLargeInt(cod);
        t->FieldByName("VALOARE")->SetAsFloat(valoare);
        t->FieldByName("REST")->SetAsFloat(rest);
        t->FieldByName("ICONT")->SetAsInteger(icont);
        t->FieldByName("SEMNIFICATIE")->SetAsInteger(semn);
        t->FieldByName("TIPPLATA")->SetAsInteger(tipPlata);
        t->Post();
    };
    // settled in part when loaded, then lowered but still positive; one not settled turned negative
    rand(init, 1, 100, 40, 2, 100, 2);
    rand(init, 2, 50, 50, 2, 100, 2);
    rand(cur, 1, 30, 30, 2, 100, 2);
    rand(cur, 2, -50, -50, 2, 100, 2);
    // other meanings and other accounts need no payment type
    rand(cur, 3, 10, 10, 2, 101, 0);
    rand(cur, 4, 10, 10, 1, 100, 0);
    EXPECT_FALSE(IntrariDB->SchimbareSemnObligatiiStinse());
    bool CanPost = true;
    EXPECT_NO_THROW(IntrariDB->CheckTipPlata(CanPost));
    EXPECT_TRUE(CanPost);

    cur->First();
    cur->Edit();
    cur->FieldByName("VALOARE")->SetAsFloat(-30);
    cur->FieldByName("TIPPLATA")->SetAsInteger(1);
    cur->Post();
    Mesaj semn, tip;
    Raspunde(semn);
    EXPECT_TRUE(IntrariDB->SchimbareSemnObligatiiStinse());
    EXPECT_EQ(semn.text.toStdString(), "La obligatiile de plata/incasare deja stinse nu poti schimba semnul");
    Raspunde(tip);
    EXPECT_THROW(IntrariDB->CheckTipPlata(CanPost), EAbort);
    EXPECT_FALSE(CanPost);
    EXPECT_EQ(tip.text.toStdString(), "Tip plata necompletat pe obligatia de plata");
    T()->NetCancel();
}
} // namespace

namespace
{
// The supplier's offer: a price above it by more than 1 % is flagged whatever MarjaPretOferta says, one below
// it only beyond that margin; the rule 3 refuses; rules 4 and 5 read offers only of partners that ask for them; a
// foreign offer counts at the bank's rate of the document date.
TEST_F(IntrariSave, ALinePriceIsComparedWithTheSuppliersOffer)
{
    Constant(72801, "WarnPretFact", "2");
    Constant(72802, "MarjaPretOferta", "5");
    Constant(72803, "BancaCursPUV", "7");
    Exec("INSERT INTO oferta (codoferta, tipdoc, datastart, dataend, partener, moneda) VALUES (728, 51, "
         "'2024-01-01', '2024-01-31', 1, 0), (729, 51, '2024-01-01', '2024-01-31', 1, 2)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret) VALUES (7281, 728, 1, 10), (7291, 729, 2, 2)");
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (2, 'EUR') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 7, DATE '2024-01-10' - DATE "
         "'1899-12-30', 5)");
    struct Caz
    {
        const char *nume, *regula, *marja;
        int64_t obiect;
        double pret;
        int validarePart;
        bool semnalat, refuzat;
    } cazuri[] = {
        {"1.5 % above, margin 5", "2", "5", 1, 10.15, 0, true, false},
        {"1 % above", "2", "5", 1, 10.10, 0, false, false},
        {"4 % below, margin 5", "2", "5", 1, 9.6, 0, false, false},
        {"6 % below, margin 5", "2", "5", 1, 9.4, 0, true, false},
        {"rule 3 refuses", "3", "5", 1, 10.15, 0, true, true},
        {"rule 5, partner without offer check", "5", "5", 1, 12, 0, false, false},
        {"rule 5, partner with offer check", "5", "5", 1, 12, 1, true, true},
        {"foreign offer 2 x 5 = 10, at 10", "2", "0", 2, 10, 0, false, false},
        {"foreign offer 2 x 5 = 10, at 10.5", "2", "0", 2, 10.5, 0, true, false},
    };
    for (const Caz &c : cazuri)
    {
        SetConstant(72801, "WarnPretFact", c.regula);
        SetConstant(72802, "MarjaPretOferta", c.marja);
        Exec(QString("UPDATE npart SET validarepretoferta = %1 WHERE codpart = 1").arg(c.validarePart));
        Nou(1);
        Linie("S", 1, c.pret, c.pret, 0, c.obiect,
              [&](TDataSet *l)
              {
                  l->Fields(fINTRARI1_PretOrig)->SetAsFloat(c.pret);
                  l->Fields(fINTRARI1_Paritate)->SetAsFloat(1);
              });
        Mesaj m;
        if (c.semnalat)
            Raspunde(m);
        if (c.refuzat)
        {
            EXPECT_THROW(T()->NetPost(), EAbort) << c.nume;
            T()->NetCancel();
        }
        else
            EXPECT_NO_THROW(T()->NetPost()) << c.nume;
        EXPECT_EQ(h.PendingExpectations(), 0) << c.nume;
        EXPECT_EQ(m.text.contains("Pretul de pe factura difera de cel din oferta !"), c.semnalat)
            << c.nume << ": " << m.text.toStdString();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// A price other than the last purchase's from the same supplier is warned: WarnPUModif 1 on every line, 3 only on
// goods lines ("="), never on services, and only on inputs of types 1 to 4; the earlier purchase is a saved invoice
// of 10 for both articles.
TEST_F(IntrariSave, APriceOtherThanTheSuppliersLastPurchaseIsWarnedByItsRule)
{
    // each goods line received in full at its price, as its reception note gives it
    SubunitatiSiProductie();
    auto receptie = [this](double Pret)
    {
        Mesaj carnet;
        Raspunde(carnet); // no reception book is defined
        Receptie(*this,
                 [Pret](TDataSet *s)
                 {
                     s->Fields(fNIRSTOC_CantNir)->SetAsFloat(1);
                     s->Fields(fNIRSTOC_CantFurn)->SetAsFloat(1);
                     s->Fields(fNIRSTOC_Pret)->SetAsFloat(Pret);
                 });
    };
    Constant(73001, "WarnPUModif", "0");
    Nou(1);
    Linie("=", 1, 10, 10, 1.9, 1);
    receptie(10);
    Linie("S", 1, 10, 10, 1.9, 2);
    T()->NetPost();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(Jurnal(1, T()->Fields(fINTRARI_CodIntr)->AsLargeInt()), "371/401=10 4426/401=3.8 607/401=10");
    T()->Close();
    TQlvDBModule::ReleaseModule(IntrariDB);
    struct Caz
    {
        const char *nume, *regula, *tipLinie;
        double pret;
        bool semnalat;
        int32_t tip;
        const char *jurnal;
    } cazuri[] = {
        {"rule 3, a goods line at another price", "3", "=", 12, true, 1, "371/401=12"},
        {"rule 3, a service line at another price", "3", "S", 12, false, 1, "607/401=12"},
        {"rule 1, a service line at another price", "1", "S", 12, true, 1, "607/401=12"},
        {"rule 3, a goods line at the same price", "3", "=", 10, false, 1, "371/401=10"},
        {"rule 0, a goods line at another price", "0", "=", 12, false, 1, "371/401=12"},
        {"rule 3, a goods line of an input from another subunit (type 6)", "3", "=", 12, false, 6, "371/482=12"},
        // a purchase from an individual: its seller on the sundry creditors of the partner type
        {"rule 3, a goods line of an input of type 4", "3", "=", 12, true, 4, "371/462=12"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        SetConstant(73001, "WarnPUModif", c.regula);
        Nou(c.tip);
        Linie(c.tipLinie, 1, c.pret, c.pret, 0, *c.tipLinie == '=' ? 1 : 2);
        if (*c.tipLinie == '=')
            receptie(c.pret);
        Mesaj m;
        if (c.semnalat)
            Raspunde(m);
        EXPECT_NO_THROW(T()->NetPost());
        EXPECT_EQ(h.PendingExpectations(), 0);
        // posted whether warned or not: the goods on stock, a service on its expense
        EXPECT_EQ(Jurnal(c.tip, T()->Fields(fINTRARI_CodIntr)->AsLargeInt()), c.jurnal);
        if (c.semnalat)
        {
            EXPECT_TRUE(m.text.contains("Pret de intrare diferit fata de ultima intrare de la acelasi furnizor"))
                << m.text.toStdString();
            EXPECT_TRUE(m.text.contains("Pret precedent : 10") && m.text.contains("Pret actual : 12"))
                << m.text.toStdString();
        }
        // the case's invoice is no earlier purchase of the next case
        Exec("UPDATE intrari SET anulat = 1 WHERE codintr = " + T()->Fields(fINTRARI_CodIntr)->AsString());
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// Zero prices are warned once, however many lines have them; PretZeroIntr 3 refuses, 1 lets the save go on.
TEST_F(IntrariSave, ZeroPricesAreWarnedOnceAndRefusedByTheirRule)
{
    Constant(72901, "PretZeroIntr", "1");
    for (const char *regula : {"1", "3"})
    {
        SetConstant(72901, "PretZeroIntr", regula);
        Nou(1);
        Linie("S", 1, 0, 0, 0);
        Linie("S", 2, 0, 0, 0);
        Mesaj m;
        Raspunde(m);
        const size_t inainte = h.ModalHistory().size();
        if (*regula == '3')
        {
            EXPECT_THROW(T()->NetPost(), EAbort);
            T()->NetCancel();
        }
        else
            EXPECT_NO_THROW(T()->NetPost());
        EXPECT_EQ(m.text.toStdString(), "Pret zero !");
        EXPECT_EQ(h.ModalHistory().size(), inainte + 1) << regula;
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}
} // namespace

namespace
{
// A received position of a sound supplier invoice, its reception note typed as a save needs it: each note its own
// number of the book, since the saved notes of earlier documents refuse a repeated one.
void Receptie(IntrariSave &t, const std::function<void(TDataSet *)> &Pozitie)
{
    static int nrNir = 7300;
    TQlvDBDetailTable *n = IntrariDB->NIR;
    n->Append();
    n->Fields(fNIR_CarnetNir)->SetAsInteger(41);
    n->Fields(fNIR_NrNir)->SetAsInteger(++nrNir);
    n->Fields(fNIR_DataNir)->SetAsDateTime(EncodeDate(2024, 1, 12));
    n->Fields(fNIR_Gest)->SetAsInteger(1);
    n->Fields(fNIR_Operat)->SetAsInteger(1);
    n->Post();
    TQlvDBDetailTable *s = IntrariDB->NirStoc;
    s->Append();
    s->Fields(fNIRSTOC_CodNir)->SetAsLargeInt(n->Fields(fNIR_CodNir)->AsLargeInt());
    s->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(IntrariDB->Intrari1->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
    s->Fields(fNIRSTOC_CodObiect)->SetAsInteger(1);
    s->Fields(fNIRSTOC_CodIoArt)->SetAsInteger(1);
    s->Fields(fNIRSTOC_CantNir)->SetAsFloat(10);
    s->Fields(fNIRSTOC_CantFurn)->SetAsFloat(10);
    s->Fields(fNIRSTOC_Pret)->SetAsFloat(10);
    s->Fields(fNIRSTOC_Paritate)->SetAsFloat(1);
    s->Fields(fNIRSTOC_Denobiect)->SetAsString("Articol 1");
    s->Fields(fNIRSTOC_TipSerie)->SetAsInteger(0);
    if (Pozitie)
        Pozitie(s);
    s->Post();
    (void)t;
}

// The minimum markup of a reception (selling price 11 on a received 10: 10 %, the article asks 20 %): AdaosNir 3
// only tells, 1 needs an approver (none is configured: refused), any other value says nothing; perishability of
// 10 % expects 9 of 10 supplied: 8 is wrong, asked about unless CantNIRCoefPerisab 3.
TEST_F(IntrariSave, ReceptionsKeepTheMinimumMarkupAndThePerishability)
{
    // what the reception finds short of the supplied quantity goes to the firm's account of reception differences
    Seteaza(73003, "ContDifNIR", "607");
    Constant(73001, "AdaosNir", "0");
    Constant(73002, "CantNIRCoefPerisab", "0");
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (730, 'Vanzare', 2)");
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, lei, pret, implicit, moneda) VALUES (730, 1, 730, 11, "
         "11, 1, 0)");
    Exec("UPDATE nartobj SET procadaosnir = 20 WHERE codobiect = 1");
    struct Caz
    {
        const char *nume, *adaos, *perisab;
        double procPerisab, cantNir;
        int mesaje;    // messages shown: the rule's, then the perishability question
        bool continua; // the answer to the question
        const char *mesaj;
        bool salvat;
        const char *jurnal;         // of a saved document
        const char *contDif = "607"; // the account of reception differences
    } cazuri[] = {
        {"no markup rule", "0", "0", 0, 10, 0, false, "", true, "371/401=100"},
        {"markup told", "3", "0", 0, 10, 1, false, "Adaos mai mic decat adaosul minim", true, "371/401=100"},
        {"markup needs approval", "1", "0", 0, 10, 1, false, "Adaos mai mic decat adaosul minim", false, ""},
        {"perishability as expected", "0", "0", 10, 9, 0, false, "", true, "371/401=90 607/401=10"},
        {"perishability wrong, go on", "0", "0", 10, 8, 2, true, "Procent perisabilitati aplicat incorect", true,
         "371/401=80 607/401=20"},
        {"perishability wrong, stop", "0", "0", 10, 8, 2, false, "Procent perisabilitati aplicat incorect", false, ""},
        {"perishability wrong, refused", "0", "3", 10, 8, 1, false, "Procent perisabilitati aplicat incorect", false,
         ""},
        // the posting refuses the difference, saying which account it lacks, then that it gives the save up
        {"perishability as expected, no account of differences", "0", "0", 10, 9, 2, false,
         "Diferente constatate la receptie", false, "", ""},
    };
    for (const Caz &c : cazuri)
    {
        SetConstant(73001, "AdaosNir", c.adaos);
        SetConstant(73002, "CantNIRCoefPerisab", c.perisab);
        Seteaza(73003, "ContDifNIR", c.contDif);
        Exec(QString("UPDATE nart SET procperisab = %1 WHERE codarticol = (SELECT codarticol FROM nartobj WHERE "
                     "codobiect = 1)")
                 .arg(c.procPerisab));
        Nou(1);
        T()->Fields(fINTRARI_Operat)->SetAsInteger(1);
        Linie("=", 10, 10, 100, 0);
        Mesaj carnet, m, intrebare;
        Raspunde(carnet); // no reception book is defined
        Receptie(*this, [&](TDataSet *s) { s->Fields(fNIRSTOC_CantNir)->SetAsFloat(c.cantNir); });
        const size_t inainte = h.ModalHistory().size();
        if (c.mesaje > 0)
        {
            if (*c.contDif)
                Raspunde(m);
            else
                ExpectMessage(m); // its title names the nest
        }
        if (c.mesaje > 1)
            Raspunde(intrebare, !*c.contDif ? mbOK : c.continua ? mbYes : mbNo);
        if (c.salvat)
            EXPECT_NO_THROW(T()->NetPost()) << c.nume;
        else
        {
            EXPECT_THROW(T()->NetPost(), EAbort) << c.nume;
            T()->NetCancel();
        }
        EXPECT_EQ(h.PendingExpectations(), 0) << c.nume;
        EXPECT_EQ(h.ModalHistory().size(), inainte + c.mesaje) << c.nume;
        if (*c.contDif)
            EXPECT_TRUE(m.text.contains(c.mesaj)) << c.nume << ": " << m.text.toStdString();
        else
        {
            EXPECT_EQ(m.title, c.mesaj) << c.nume;
            EXPECT_TRUE(m.text.contains("COD ZERO utilizat DEBIT!")) << c.nume << ": " << m.text.toStdString();
            EXPECT_TRUE(intrebare.text.contains("Nu pot genera inregistrarile contabile"))
                << c.nume << ": " << intrebare.text.toStdString();
        }
        const int64_t cod = T()->Fields(fINTRARI_CodIntr)->AsLargeInt();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
        if (c.salvat)
        {
            EXPECT_EQ(Jurnal(1, cod), c.jurnal) << c.nume;
            JurnalEchilibrat(1, cod);
        }
    }
}
} // namespace

namespace
{
// An invoice's extension values, of its header and of its line, go with its save and come back with the document;
// a deleted document takes them with it.
TEST_F(IntrariSave, TheExtensionValuesOfTheHeaderAndTheLinesAreSavedAndReadBack)
{
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (9401, 'IntrariF'), (9402, 'IntrariF1')");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale) VALUES "
         "(94011, 9401, 'CONTRACTEXT', 'Contract', 'A', 30, 0), (94021, 9402, 'LOTEXT', 'Lot', 'A', 30, 0)");
    Nou(1);
    T()->Fields(fINTRARI_NrDoc)->SetAsInteger(7401);
    Linie("S", 1, 100, 100, 19);
    auto *antet = dynamic_cast<TDataSet *>(IntrariDB->FindComponent("IntrariF"));
    auto *linii = dynamic_cast<TDataSet *>(IntrariDB->FindComponent("IntrariF1"));
    ASSERT_TRUE(antet && linii);
    ASSERT_TRUE(antet->Active() && antet->FindField("CONTRACTEXT")) << "the configured field is in the working table";
    antet->Append();
    antet->FieldByName("CONTRACTEXT")->SetAsString("C-17");
    antet->Post();
    linii->Append();
    linii->FieldByName("LOTEXT")->SetAsString("L-3");
    linii->Post();
    T()->NetPost();
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    ASSERT_NE(cod, "0");
    T()->Close();
    TQlvDBModule::ReleaseModule(IntrariDB);
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT contractext FROM intrarif WHERE codintr = " + cod), "C-17");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(e.lotext, ',') FROM intrarif1 e JOIN intrari1 l ON l.codintr1 = e.codintr1 "
                        "WHERE l.codintr = " + cod),
              "L-3");
    // the document opened again shows them
    ASSERT_TRUE(DeschideIntrare(StrToInt64Def(cod, 0), 1, false));
    antet = dynamic_cast<TDataSet *>(IntrariDB->FindComponent("IntrariF"));
    linii = dynamic_cast<TDataSet *>(IntrariDB->FindComponent("IntrariF1"));
    ASSERT_EQ(antet->RecordCount(), 1);
    EXPECT_EQ(antet->FieldByName("CONTRACTEXT")->AsString(), "C-17");
    ASSERT_EQ(linii->RecordCount(), 1);
    EXPECT_EQ(linii->FieldByName("LOTEXT")->AsString(), "L-3");
    T()->Close();
    TQlvDBModule::ReleaseModule(IntrariDB);
    Exec("SELECT pkg_intrari_sp_deleterecord(" + cod + ")");
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM intrarif WHERE codintr = " + cod), "0");
    b->Close();
}
} // namespace

namespace
{
// The selling price a reception and a purchase are measured against is the default list price without the VAT of
// the article's month: a price with VAT of 12 without it leaves a markup of 20 % on a received 10, below the 25 %
// the article asks; a purchase above the default price without VAT is told when the firm asks for it.
TEST_F(IntrariSave, TheDefaultSellingPriceLeavesOutTheMonthsVat)
{
    Constant(73011, "AdaosNir", "3");
    Constant(73012, "CheckPuAchizPuVanz", "0");
    // the month's article and VAT data, as the working month's setting at log-on builds them
    a->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    const double procent = Val("SELECT t.procent FROM tmp_ntva_luna t JOIN tmp_nart_luna a ON a.codtva = t.codtva "
                               "JOIN nartobj o ON o.codarticol = a.codarticol WHERE o.codobiect = 1")
                               .replace(',', '.')
                               .toDouble();
    ASSERT_GT(procent, 0) << "the article pays VAT in the working month";
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (731, 'Cu TVA', 1), (732, 'Fara TVA', 2)");
    Exec("UPDATE nartobj SET procadaosnir = 25 WHERE codobiect = 1");
    // a price with VAT
    Exec(QString("INSERT INTO pretm (codpretm, codobiect, codcatpret, lei, pret, implicit, moneda, subunitatea) VALUES "
                 "(731, 1, 731, %1, %1, 1, 0, 1792)")
             .arg(12 * (1 + procent / 100), 0, 'f', 6));
    Nou(1);
    T()->Fields(fINTRARI_Operat)->SetAsInteger(1);
    Linie("=", 10, 10, 100, 0);
    Mesaj carnet, m;
    Raspunde(carnet); // no reception book is defined
    Receptie(*this, {});
    Raspunde(m);
    EXPECT_NO_THROW(T()->NetPost());
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(m.text.contains("Adaos mai mic decat adaosul minim")) << m.text.toStdString();
    T()->Close();
    TQlvDBModule::ReleaseModule(IntrariDB);

    SetConstant(73011, "AdaosNir", "0");
    SetConstant(73012, "CheckPuAchizPuVanz", "1");
    struct Caz
    {
        const char *Nume;
        int Categorie;
        double Pret, PU;
        int Subunitate;
        bool Avertizare;
    };
    const double cuTva = 10 * (1 + procent / 100);
    for (const Caz &c : {Caz{"above the price without VAT", 732, 10, 10.5, 1792, true},
                         Caz{"equal to the price without VAT", 732, 10, 10, 1792, false},
                         Caz{"above a price with VAT less its VAT", 731, cuTva, 10.5, 1792, true},
                         Caz{"a default price of another subunit", 732, 10, 10.5, 2, false}})
    {
        SCOPED_TRACE(c.Nume);
        Exec("DELETE FROM pretm WHERE codobiect = 1");
        Exec(QString(
                 "INSERT INTO pretm (codpretm, codobiect, codcatpret, lei, pret, implicit, moneda, subunitatea) VALUES "
                 "(733, 1, %1, %2, %2, 1, 0, %3)")
                 .arg(c.Categorie)
                 .arg(c.Pret, 0, 'f', 6)
                 .arg(c.Subunitate));
        Nou(1);
        Linie("S", 1, c.PU, c.PU, 0);
        Mesaj a;
        if (c.Avertizare)
            Raspunde(a);
        EXPECT_NO_THROW(T()->NetPost());
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(a.text.contains("pretul de achizitie depaseste pretul de vanzare"), c.Avertizare)
            << a.text.toStdString();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}
} // namespace

namespace
{
// The lines of a saved supplier invoice as the barcode terminals read them: a service line at its parity, the
// serials of a received goods line, a return line per delivered lot with the lot's warehouse, numbers with a
// point and at most five decimals whatever the regional settings say.
TEST_F(IntrariSave, TheLinesOfASavedDocumentAreWrittenForTheBarcodeTerminals)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Constant(73101, "InterfataBCS", "1");
    Constant(73102, "DirExportFactInt", dir.path());
    Exec("UPDATE nartobj SET codextern = 'A1', denumire = 'Faina' WHERE codobiect = 1");
    Exec("UPDATE ngest SET simbol = 'G' || codgest WHERE codgest IN (SELECT codgest FROM ngest ORDER BY codgest "
         "LIMIT 2)");
    const String g1 = Val("SELECT min(codgest) FROM ngest"),
                 g2 = Val("SELECT min(codgest) FROM ngest WHERE codgest > " + g1);
    ASSERT_EQ(FormatFloat("0.0", 1.5), "1,5") << "the regional settings write a decimal comma";
    Nou(1);
    T()->Fields(fINTRARI_NrDoc)->SetAsInteger(7310);
    Linie("S", 2, 30, 60, 0, 1, [](TDataSet *l) { l->Fields(fINTRARI1_Paritate)->SetAsFloat(1.5); });
    Linie("=", 10, 0.123456, 1.23, 0, 1, [](TDataSet *l) { l->Fields(fINTRARI1_Paritate)->SetAsFloat(1); });
    const int64_t primit = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    Linie("=", -5, 1234.5, -6172.5, 0, 1, [](TDataSet *l) { l->Fields(fINTRARI1_Paritate)->SetAsFloat(1); });
    const int64_t retur = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    TQlvDBDetailTable *s = IntrariDB->NirStoc, *r = IntrariDB->NirSer, *d = IntrariDB->Livr1;
    s->Append();
    s->Fields(fNIRSTOC_CodIntr1)->SetAsLargeInt(primit);
    s->Fields(fNIRSTOC_CantNir)->SetAsFloat(10);
    s->Fields(fNIRSTOC_Paritate)->SetAsFloat(1);
    s->Fields(fNIRSTOC_TipSerie)->SetAsInteger(1);
    s->Post();
    for (const auto &[serie, cant] : {std::pair<const char *, double>{"A", 4}, {"B", 6}})
    {
        r->Append();
        r->Fields(fNIRSER_CodNirStoc)->SetAsLargeInt(s->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt());
        r->Fields(fNIRSER_Serie)->SetAsString(serie);
        r->Fields(fNIRSER_CantNir)->SetAsFloat(cant);
        r->Fields(fNIRSER_Paritate)->SetAsFloat(1);
        r->Post();
    }
    for (const auto &[gest, cant] : {std::pair<String, double>{g1, 2}, {g2, 3}})
    {
        d->Append();
        d->Fields(fLIVR1_CodIntr1)->SetAsLargeInt(retur);
        d->Fields(fLIVR1_Cant)->SetAsFloat(cant);
        d->Fields(fLIVR1_Paritate)->SetAsFloat(1);
        d->Fields(fLIVR1_Gest)->SetAsLargeInt(gest.toLongLong());
        d->Post();
    }
    IntrariDB->SalvareBCS();
    QFile f(dir.path() + "/F_7310.TXT");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the file of the invoice, prefixed by its kind";
    const QStringList linii = QString::fromLatin1(f.readAll()).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    auto inregistrare = [](std::initializer_list<std::pair<int, QString>> campuri)
    {
        QStringList c;
        for (int i = 0; i < 45; ++i)
            c << (i == 1 ? "0" : "");
        for (const auto &[i, v] : campuri)
            c[i] = v;
        return c.join(",");
    };
    const QStringList asteptat = {
        inregistrare({{0, "A1"}, {2, "3"}, {3, "20"}, {4, "Faina"}}),
        inregistrare({{0, "A1"},
                      {2, "4"},
                      {3, "0.12346"},
                      {4, "Faina"},
                      {6, "A"},
                      {15, "0"},
                      {16, "0"},
                      {17, "0"},
                      {29, "0"},
                      {30, "0"}}),
        inregistrare({{0, "A1"},
                      {2, "6"},
                      {3, "0.12346"},
                      {4, "Faina"},
                      {6, "B"},
                      {15, "0"},
                      {16, "0"},
                      {17, "0"},
                      {29, "0"},
                      {30, "0"}}),
        inregistrare({{0, "A1"}, {2, "-2"}, {3, "1234.5"}, {4, "Faina"}, {19, "G" + g1}}),
        inregistrare({{0, "A1"}, {2, "-3"}, {3, "1234.5"}, {4, "Faina"}, {19, "G" + g2}}),
    };
    ASSERT_EQ(linii.size(), asteptat.size()) << linii.join("\n").toStdString();
    for (int i = 0; i < linii.size(); ++i)
        EXPECT_EQ(linii[i].toStdString(), asteptat[i].toStdString()) << i;
    T()->NetCancel();
}
} // namespace

namespace
{
// A saved hand-over whose reception is lowered: packages a delivery disposition took refuse the change, packages
// no disposition took only ask for rebuilding them.
TEST_F(IntrariSave, ALoweredHandOverReceptionWhosePackagesWereTakenCannotBeSaved)
{
    Constant(73201, "UtilizareColete", "1");
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat, codgestprod, carnetdoc) "
         "VALUES (73200, 7, 73200, '2024-01-10', 2024, 1, 1, 0, 1, 1707)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, tiplinie, cant, pu, codobiect) VALUES (732000, 73200, "
         "1, '=', 10, 1, 1)");
    Exec("INSERT INTO nir (codnir, codintr, carnetnir, nrnir, datanir, gest) VALUES (73200, 73200, 41, 73200, "
         "'2024-01-10', 1)");
    Exec(
        "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, codintr1, codioart) VALUES (73201, 73200, 1, 10, "
        "732000, 1)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc) VALUES (73200, 45, 77, '2024-01-05')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (73200, 73200, 1)");
    Exec("INSERT INTO pachete (codpachete) VALUES (73200)");
    Exec("INSERT INTO pacheteobj (codpacheteobj, codpachete, codnirstoc, cant) VALUES (73200, 73200, 73201, 10)");
    for (const bool preluat : {true, false})
    {
        Exec("DELETE FROM pachetedllink");
        if (preluat)
            Exec("INSERT INTO pachetedllink (codpachetedllink, codpachet, codcomanda1, cant) VALUES (73200, 73200, "
                 "73200, "
                 "10)");
        ASSERT_TRUE(DeschideIntrare(73200, 7, false));
        T()->SkipCancelMess = true;
        T()->NetEdit();
        TQlvDBDetailTable *s = IntrariDB->NirStoc;
        s->SetFiltered(false);
        ASSERT_TRUE(s->Locate("CodNirStoc", 73201, {}));
        s->Edit();
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(8);
        s->Post();
        Mesaj m;
        if (preluat)
            Raspunde(m);
        EXPECT_EQ(IntrariDB->ValidareColetePeDL(), !preluat);
        EXPECT_EQ(IntrariDB->AutoColetare, !preluat);
        EXPECT_EQ(h.PendingExpectations(), 0);
        if (preluat)
        {
            EXPECT_EQ(m.text.toStdString(),
                      Afisat("Exista DL-uri care au fost preluate din coletele NIR-ului !#77/05.01.2024#Nu pot "
                             "modifica !"));
        }
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

// A purchase from a private person needs the person's health-insurance symbol of the working month.
TEST_F(IntrariSave, APrivatePersonSupplierNeedsAHealthInsuranceSymbol)
{
    for (const char *simbol : {"", "CJAS"})
    {
        Exec("DELETE FROM npart1 WHERE codpart = 3");
        Exec(QString("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, simbolcass) VALUES (7330, 3, 2023, "
                     "6, '%1'), (7331, 3, 2024, 2, 'VIITOR')")
                 .arg(simbol));
        Nou(4);
        T()->Fields(fINTRARI_Partener)->SetAsInteger(3);
        Mesaj m;
        if (!*simbol)
            Raspunde(m);
        EXPECT_EQ(IntrariDB->PersAreCASOk(), *simbol != 0) << simbol;
        EXPECT_EQ(h.PendingExpectations(), 0);
        if (!*simbol)
        {
            EXPECT_EQ(m.text.toStdString(), "Nu ai introdus simbol casa de sanatate pentru \r\rION POPESCU");
        }
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}
} // namespace

namespace
{
// Reverse charge: every goods, service or advance line with a declaration-394 code makes the document eligible;
// one reverse-charge article on a normally taxed invoice is warned, and refused by MesajTaxInvIntr 3.
TEST_F(IntrariSave, ReverseChargeFollowsTheArticlesOfTheLines)
{
    Constant(73401, "MesajTaxInvIntr", "2");
    Exec("UPDATE nartobj SET codd394 = 'C1', codcategartti = 0 WHERE codobiect = 1");
    Exec("UPDATE nartobj SET codd394 = ' ', codcategartti = 4 WHERE codobiect = 2");
    struct Caz
    {
        std::vector<std::pair<const char *, int64_t>> linii;
        bool decl394, taxareInversa;
    } cazuri[] = {
        {{{"=", 1}, {"S", 1}}, true, false},
        {{{"=", 1}, {"V", 2}}, false, true},
        {{{"=", 1}, {"G", 2}}, true, true},
        {{}, true, false},
    };
    for (const Caz &c : cazuri)
    {
        Nou(1);
        for (const auto &[tip, obiect] : c.linii)
            Linie(tip, 1, 10, 10, 0, obiect);
        EXPECT_EQ(IntrariDB->AllItemsDecl394(), c.decl394) << c.linii.size();
        EXPECT_EQ(IntrariDB->existaLiniiTaxareInversa(), c.taxareInversa) << c.linii.size();
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
    for (const char *mesaj : {"2", "3"})
    {
        SetConstant(73401, "MesajTaxInvIntr", mesaj);
        Nou(1);
        T()->Fields(fINTRARI_TipTVA)->SetAsInteger(1);
        Linie("S", 1, 10, 10, 0, 2);
        Mesaj m;
        Raspunde(m);
        if (*mesaj == '3')
        {
            EXPECT_THROW(T()->NetPost(), EAbort);
            T()->NetCancel();
        }
        else
            EXPECT_NO_THROW(T()->NetPost());
        EXPECT_EQ(m.text.toStdString(),
                  "Factura contine un articol cu \"Taxare inversa\" si documentul este setat cu \"Taxare normala\"!");
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}
} // namespace

namespace
{
// The delivery notes' obligations the window holds stop the save when their check asks so (here: an overdue term
// the user does not accept), as the document's own obligations do.
TEST_F(IntrariSave, TheDeliveryNotesObligationsStopTheSaveWhenTheirCheckAsks)
{
    Constant(73501, "WarnDataScadFurn", "1");
    for (const bool accepta : {false, true})
    {
        Nou(1);
        T()->Fields(fINTRARI_Operat)->SetAsInteger(1);
        T()->Fields(fINTRARI_Anulat)->SetAsInteger(0);
        Linie("S", 1, 100, 100, 0);
        TObligAvize avize(T(), IntrariDB->IoPartDoc, IntrariDB->Jurnal1Doc);
        avize.FCodPart = 1;
        avize.TipDoc = 1;
        avize.ValDoc = 100;
        avize.FDataReferinta = EncodeDate(2024, 1, 10);
        avize.AddScadentaElement(new TObligPIFElement(IntrariDB->General, IntrariDB->ObligPIF, tsAvizeFurn, true));
        TDataSet *o = IntrariDB->ObligPIF;
        o->Append();
        o->Fields(fOBLIGPIF::CodObligPIF)->SetAsLargeInt(-1);
        o->Fields(fOBLIGPIF::Semnificatie)->SetAsInteger(tsAvizeFurn);
        o->Fields(fOBLIGPIF::ICont)->SetAsInteger(6);
        o->Fields(fOBLIGPIF::Valoare)->SetAsFloat(100);
        o->Fields(fOBLIGPIF::Procent)->SetAsFloat(100);
        o->Fields(fOBLIGPIF::CodPart)->SetAsInteger(1);
        o->Fields(fOBLIGPIF::Termen)->SetAsDateTime(EncodeDate(2020, 1, 1));
        o->Post();
        avize.RefreshClone();
        IntrariDB->ObligAvizeFurn = &avize;
        Mesaj m;
        Raspunde(m, accepta ? mbYes : mbNo);
        if (accepta)
        {
            bool CanPost = true;
            EXPECT_NO_THROW(IntrariDB->ValidareObligatii(CanPost, false));
            EXPECT_TRUE(CanPost);
        }
        else
        {
            EXPECT_THROW(T()->NetPost(), EAbort);
            EXPECT_TRUE(T()->NetState() == dsNetInsert) << "the document stays in its edit";
        }
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(m.text.toStdString(), Afisat("Data scadenta mai mica decat ziua de azi.#Continui?"));
        IntrariDB->ObligAvizeFurn = nullptr;
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}
} // namespace

namespace
{
// A document whose obligation another document settled cannot become unposted; an operated invoice cannot settle
// a delivery note that is not operated.
TEST_F(IntrariSave, SettledObligationsAndUnpostedDeliveryNotesKeepTheDocumentAsItIs)
{
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat) VALUES "
         "(73600, 1, 73600, '2024-01-10', 2024, 1, 1, 0), (73601, 2, 73601, '2024-01-10', 2024, 1, 0, 0)");
    Furnizori();
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, tiplinie, cant, pu, codobiect) VALUES "
         "(736000, 73600, 1, 'S', 1, 10, 1), (736010, 73601, 1, '=', 1, 10, 1)");
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (73600, 1, 73600)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, tva) VALUES (73600, 73600, 10, 0)");
    Exec("INSERT INTO stingere (codstingere, codstinspif, valoare) VALUES (73600, 73600, 4)");
    ASSERT_TRUE(DeschideIntrare(73600, 1, false));
    T()->SkipCancelMess = true;
    T()->NetEdit();
    T()->Fields(fINTRARI_Operat)->SetAsInteger(0);
    EXPECT_EQ(Refuzat().toStdString(),
              Afisat("Document implicat in tranzactii Casa / Banca ori stornari AVANSURI/GARANTII##Nu-l poti sterge, "
                     "anula sau seta ca \"NEOPERAT\" !!"));
    T()->NetCancel();
    T()->Close();
    TQlvDBModule::ReleaseModule(IntrariDB);

    Nou(1);
    Linie("S", 1, 10, 10, 0);
    TQlvDBDetailTable *k = IntrariDB->IntrLink;
    k->Append();
    k->Fields(fINTRLINK_CodIntr1)->SetAsLargeInt(L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
    k->Fields(fINTRLINK_CodLinieAviz)->SetAsInteger(736010);
    k->Fields(fINTRLINK_DataAviz)->SetAsDateTime(EncodeDate(2024, 1, 10));
    k->Post();
    EXPECT_EQ(Refuzat().toStdString(), "Nu poti salva ca operat o factura la un aviz neoperat");
    T()->NetCancel();
}
} // namespace

namespace
{
// A reception in a management unit that keeps locations must name one: MesajLocatii 2 refuses, 3 says nothing,
// any other value tells and saves; a position with its location passes.
TEST_F(IntrariSave, AReceptionInAUnitWithLocationsNamesOne)
{
    Constant(73701, "MesajLocatii", "0");
    Exec("INSERT INTO nlocatii (codlocatie, denumire, codgest) VALUES (7370, 'Raft 1', 1)");
    const String gest = Val("SELECT den_gest FROM ngest WHERE codgest = 1");
    struct Caz
    {
        const char *regula;
        int64_t locatie;
        bool mesaj, salvat;
    } cazuri[] = {{"0", 0, true, true}, {"2", 0, true, false}, {"3", 0, false, true}, {"2", 7370, false, true}};
    for (const Caz &c : cazuri)
    {
        SetConstant(73701, "MesajLocatii", c.regula);
        Nou(1);
        T()->Fields(fINTRARI_Operat)->SetAsInteger(1);
        Linie("=", 10, 10, 100, 0);
        Mesaj carnet, m;
        Raspunde(carnet); // no reception book is defined
        Receptie(*this, [&](TDataSet *s) { s->Fields(fNIRSTOC_CodLocatie)->SetAsLargeInt(c.locatie); });
        if (c.mesaj)
            Raspunde(m);
        if (c.salvat)
            EXPECT_NO_THROW(T()->NetPost()) << c.regula << " " << c.locatie;
        else
        {
            EXPECT_THROW(T()->NetPost(), EAbort) << c.regula;
            T()->NetCancel();
        }
        EXPECT_EQ(h.PendingExpectations(), 0) << c.regula << " " << c.locatie;
        EXPECT_EQ(
            m.text.toStdString(),
            c.mesaj
                ? ("Gestiunea " + gest + " contine locatii. Selectati una din locatiile acestei gestiuni").toStdString()
                : "");
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}
} // namespace


namespace
{
// An invoice's two due dates, as its obligation objects leave them in the working tables, are stored with it under
// the invoice's own type and code, come back when it is opened again, and a due date moved there is stored moved.
TEST_F(IntrariSave, TheInvoicesDueDatesAreStoredWithItAndComeBackWhenItIsOpenedAgain)
{
    Nou(1);
    Linie("S", 1, 1000, 1000, 0);
    doctests::ScadenteDocument(IntrariDB->General, IntrariDB->ObligPIF, 1, 100, 1, 2, 1,
                               {{EncodeDate(2024, 2, 10), 600}, {EncodeDate(2024, 3, 10), 400}});
    T()->NetPost();
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    const String stocate = "SELECT string_agg(to_char(o.termen, 'YYYY-MM-DD') || ' ' || o.valoare || ' ' || o.rest, "
                           "', ' ORDER BY o.termen) FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral "
                           "WHERE g.tipdoc = 1 AND g.coddoc = " +
                           cod;
    EXPECT_EQ(Val(stocate).toStdString(), "2024-02-10 600.00 600.00, 2024-03-10 400.00 400.00");
    T()->Close();
    TQlvDBModule::ReleaseModule(IntrariDB);

    ASSERT_TRUE(DeschideIntrare(cod.toLongLong(), 1, false));
    T()->SkipCancelMess = true;
    TDataSet *o = IntrariDB->ObligPIF;
    EXPECT_EQ(o->RecordCount(), 2);
    EXPECT_EQ(IntrariDB->General->RecordCount(), 1);
    T()->NetEdit();
    ASSERT_TRUE(o->Locate("TERMEN", Variant(EncodeDate(2024, 3, 10))));
    o->Edit();
    o->FieldByName("TERMEN")->SetAsDateTime(EncodeDate(2024, 4, 10));
    o->Post();
    T()->NetPost();
    EXPECT_EQ(Val(stocate).toStdString(), "2024-02-10 600.00 600.00, 2024-04-10 400.00 400.00");
}
} // namespace

namespace
{
// A return to the supplier: the negative line's deliveries from a stock position are stored with the document under
// its stored line, take the stock once however often it is saved, and give it back when the document goes.
TEST_F(IntrariSave, TheDeliveriesOfANegativeLineAreStoredTakeTheStockOnceAndGoBackWithTheDocument)
{
    // the position bought at 10: the return at that price leaves no price difference
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat) VALUES "
         "(72600, 1, 72600, '2024-01-05', 2024, 1, 1, 0)");
    Furnizori();
    Exec("INSERT INTO nir (codnir, codintr, carnetnir, nrnir, datanir, gest) SELECT 72600, 72600, 41, 72600, "
         "'2024-01-05', min(codgest) FROM ngest");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, rest, codioart, tipserie, pret) VALUES "
         "(72601, 72600, 1, 10, 10, 1, 0, 10)");
    const String gest = Val("SELECT min(codgest) FROM ngest");

    Nou(1);
    T()->Fields(fINTRARI_Operat)->SetAsInteger(1);
    Linie("=", -2, 10, -20, 0);
    const int64_t linie = L()->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    // no delivery book is defined: the new delivery says so and goes on without a number
    Mesaj carnet;
    Raspunde(carnet);
    IntrariDB->Livr->Append();
    IntrariDB->Livr->Fields(fLIVR_Operat)->SetAsInteger(1);
    // the delivery's book and number as the user gives them
    IntrariDB->Livr->Fields(fLIVR_CarnetLivr)->SetAsInteger(41);
    IntrariDB->Livr->Fields(fLIVR_NrLivr)->SetAsInteger(72600);
    IntrariDB->Livr->Fields(fLIVR_DataLivr)->SetAsDateTime(EncodeDate(2024, 1, 12));
    IntrariDB->Livr->Post();
    TDataSet *t = IntrariDB->LivrTot;
    t->Append();
    t->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(linie);
    t->Fields(fLIVRTOT_CodObiect)->SetAsInteger(1);
    t->Fields(fLIVRTOT_Cant)->SetAsFloat(2);
    t->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
    t->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest.toLongLong());
    t->Fields(fLIVRTOT_CodIoArt)->SetAsInteger(1);
    // resolved: its one position covers it
    t->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
    t->Post();
    TDataSet *p = IntrariDB->Livr1;
    p->Append();
    p->Fields(fLIVR1_CodLivrTot)->SetAsLargeInt(t->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt());
    p->Fields(fLIVR1_CodIntr1)->SetAsLargeInt(linie);
    p->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(72601);
    p->Fields(fLIVR1_CodObiect)->SetAsInteger(1);
    p->Fields(fLIVR1_Cant)->SetAsFloat(2);
    p->Fields(fLIVR1_Paritate)->SetAsFloat(1);
    // the position's accounting type, management unit and prices, as the stock pick copies them into the row
    p->Fields(fLIVR1_CodIOArt)->SetAsInteger(1);
    p->Fields(fLIVR1_Gest)->SetAsLargeInt(gest.toLongLong());
    p->Fields(fLIVR1_PretInreg)->SetAsFloat(10);
    p->Fields(fLIVR1_PretAchiz)->SetAsFloat(10);
    p->Post();
    // a document of negative lines only asks for its storno type
    Mesaj saft;
    Raspunde(saft, mbYes);
    ASSERT_NO_THROW(T()->NetPost());
    EXPECT_EQ(h.PendingExpectations(), 0);
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    T()->Close();
    TQlvDBModule::ReleaseModule(IntrariDB);

    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    const String livrari =
        "SELECT count(*) || ' ' || COALESCE(sum(l1.cant), 0)::float8 || ' ' || "
        "bool_and(l1.codintr1 IN (SELECT codintr1 FROM intrari1 WHERE codintr = " + cod + ") AND "
        "t.codiesint1 = l1.codintr1 AND t.codlivr = l.codlivr) FROM livr l JOIN livr1 l1 ON l1.codlivr = l.codlivr "
        "JOIN livrtot t ON t.codlivrtot = l1.codlivrtot WHERE l.codintr = " + cod;
    const String rest = "SELECT rest::float8 FROM nirstoc WHERE codnirstoc = 72601";
    // stored under the document's stored line, and the position gave its 2
    EXPECT_EQ(Scalar(b, livrari), "1 2 true");
    EXPECT_EQ(Scalar(b, rest), "8");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(l1.pretinreg::float8 || '/' || l1.pretachiz::float8, ' ') FROM livr1 l1 "
                        "JOIN livr l ON l.codlivr = l1.codlivr WHERE l.codintr = " + cod),
              "10/10")
        << "the row keeps the position's prices";
    // the goods go back to the supplier at their stock price: the purchase reversed
    EXPECT_EQ(Jurnal(1, cod.toLongLong(), b), "371/401=-20");
    JurnalEchilibrat(1, cod.toLongLong(), b);

    // opened again, loaded, and saved again: still one delivery, the stock taken once
    ASSERT_TRUE(DeschideIntrare(cod.toLongLong(), 1, false));
    T()->SkipCancelMess = true;
    IntrariDB->Livr1->SetFiltered(false);
    EXPECT_EQ(IntrariDB->Livr1->RecordCount(), 1);
    T()->NetEdit();
    ASSERT_NO_THROW(T()->NetPost());
    EXPECT_EQ(Scalar(b, livrari), "1 2 true");
    EXPECT_EQ(Scalar(b, rest), "8");
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM livrtot t JOIN livr l ON l.codlivr = t.codlivr WHERE l.codintr = " + cod),
              "1");
    EXPECT_EQ(Jurnal(1, cod.toLongLong(), b), "371/401=-20") << "posted once";

    // deleted: the stock comes back and no delivery row is left
    ASSERT_NO_THROW(T()->NetDelete());
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM livr WHERE codintr = " + cod), "0");
    EXPECT_EQ(Scalar(b, rest), "10");
    EXPECT_EQ(Jurnal(1, cod.toLongLong(), b), "") << "its journal goes with it";
}
// -- race: a receipt's reception lowered from 10 to 4 in one session (A, on a thread of its own) while another session
// (B) saves an input whose negative line delivers 8 from that reception. A holds the position from its stock checks
// to its commit (it stops at the first transaction level its save opens after them until B is seen waiting on a
// lock); B then reads the 4 and is refused with the negative-stock message. The position is never overdrawn.
TEST_F(IntrariSave, ADeliveryFromAReceptionLoweredMeanwhileInAnotherSessionWaitsAndIsRefused)
{
    // what a reception finds short of the supplied quantity goes to the firm's account of reception differences
    Seteaza(73003, "ContDifNIR", "607");
    // 10 at 10, exempt of VAT
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, operat, anulat, valdoc, tvadoc) VALUES "
         "(71500, 1, 71500, '2024-01-05', 2024, 1, 1, 0, 100, 0)");
    Furnizori();
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal, tiplinie, cant, pu, valoare, tva, codobiect, codtva, "
         "proctva) VALUES (715000, 71500, 1, '=', 10, 10, 100, 0, 1, 4, 0)");
    Exec("INSERT INTO nir (codnir, codintr, carnetnir, nrnir, datanir, gest) SELECT 71500, 71500, 41, 71500, "
         "'2024-01-05', min(codgest) FROM ngest");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, cantfurn, pret, rest, codintr1, codioart, "
         "tipserie) VALUES (71501, 71500, 1, 10, 10, 10, 10, 715000, 1, 0)");
    const int64_t gest = Val("SELECT min(codgest) FROM ngest").toLongLong();
    // each session on a connection of its own (the main one stays with neither)
    TQlvSQLConnection *ca = NewConnection("DEMO", "admin"), *cb = NewConnection("DEMO", "admin"),
                      *w = NewConnection("DEMO", "admin");
    for (TQlvSQLConnection *c : {ca, cb, w})
    {
        c->Open();
        c->VS.g_UserID = 1;
        c->VS.g_Subunitate = 1792;
        c->ExecSQL("SELECT pkg_globals_setuserid(1)");
        c->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        c->ExecSQL("SELECT pkg_globals_setsubunitate(1792)");
    }
    // B: a new input in a module of its own over its session, its negative line delivering 8 from the reception
    std::unique_ptr<TIntrariDB> mb(dynamic_cast<TIntrariDB *>(TIntrariDB::Make(nullptr, cb)));
    mb->SetTag(1);
    {
        TDataSet *lista = mb->V_LISTA_INTRARI->GetView(1);
        if (!lista->Active())
            lista->Open();
    }
    TQlvDBMasterTable *tb = mb->IntrTable;
    tb->Open();
    tb->SkipCancelMess = true;
    tb->NetAppend();
    tb->Fields(fINTRARI_NrDoc)->SetAsInteger(71510);
    tb->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    tb->Fields(fINTRARI_TVAIncasare)->SetAsInteger(0);
    tb->Fields(fINTRARI_Partener)->SetAsInteger(1);
    tb->Fields(fINTRARI_CodFiscal)->SetAsInteger(1);
    tb->Fields(fINTRARI_CodLocatie)->SetAsInteger(3);
    tb->Fields(fINTRARI_Operat)->SetAsInteger(1);
    tb->Fields(fINTRARI_TipSAFT)->SetAsInteger(1);
    ContPartenerDocument(mb->IoPartDoc, 1);
    TQlvDBDetailTable *lb = mb->Intrari1;
    lb->Append();
    lb->Fields(fINTRARI1_TipLinie)->SetAsString("=");
    lb->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(1);
    lb->Fields(fINTRARI1_Cant)->SetAsFloat(-8);
    lb->Fields(fINTRARI1_PU)->SetAsFloat(10);
    lb->Fields(fINTRARI1_Valoare)->SetAsFloat(-80);
    lb->Fields(fINTRARI1_TVA)->SetAsFloat(0);
    lb->Fields(fINTRARI1_DenObiect)->SetAsString("Articol 1");
    lb->Post();
    const int64_t linie = lb->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    Mesaj carnet;
    Raspunde(carnet);
    mb->Livr->Append();
    mb->Livr->Fields(fLIVR_Operat)->SetAsInteger(1);
    mb->Livr->Fields(fLIVR_CarnetLivr)->SetAsInteger(41);
    mb->Livr->Fields(fLIVR_NrLivr)->SetAsInteger(71510);
    mb->Livr->Fields(fLIVR_DataLivr)->SetAsDateTime(EncodeDate(2024, 1, 12));
    mb->Livr->Post();
    TDataSet *t = mb->LivrTot;
    t->Append();
    t->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(linie);
    t->Fields(fLIVRTOT_CodObiect)->SetAsInteger(1);
    t->Fields(fLIVRTOT_Cant)->SetAsFloat(8);
    t->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
    t->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
    t->Fields(fLIVRTOT_CodIoArt)->SetAsInteger(1);
    t->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
    t->Post();
    TDataSet *p = mb->Livr1;
    p->Append();
    p->Fields(fLIVR1_CodLivrTot)->SetAsLargeInt(t->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt());
    p->Fields(fLIVR1_CodIntr1)->SetAsLargeInt(linie);
    p->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(71501);
    p->Fields(fLIVR1_CodObiect)->SetAsInteger(1);
    p->Fields(fLIVR1_Cant)->SetAsFloat(8);
    p->Fields(fLIVR1_Paritate)->SetAsFloat(1);
    p->Post();
    // A: the receipt opened in its session, its reception lowered to 4
    Qlv32_MainSQLConnection = ca;
    const bool deschis = DeschideIntrare(71500, 1, false);
    Qlv32_MainSQLConnection = a;
    ASSERT_TRUE(deschis);
    T()->SkipCancelMess = true;
    T()->NetEdit();
    ASSERT_TRUE(IntrariDB->NirStoc->Locate("CodNirStoc", 71501, {}));
    IntrariDB->NirStoc->Edit();
    IntrariDB->NirStoc->Fields(fNIRSTOC_CantNir)->SetAsFloat(4);
    IntrariDB->NirStoc->Post();
    TQlvDBMasterTable *ta = T();
    ASSERT_EQ(ta->Connection(), ca);
    TwoSaves doua(ta, ca, cb, w);
    ca->AfterStartTransaction = [&](TObject *)
    {
        if (doua.OnA() && !doua.Held() && ca->TransactionDepth() >= 2)
            doua.Hold();
    };
    doua.StartPostA();
    Mesaj refuz;
    Raspunde(refuz);
    EXPECT_THROW(tb->NetPost(), EAbort);
    const bool asteptat = doua.Finish();
    ca->AfterStartTransaction = nullptr;
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(asteptat) << "B's save waited on a lock while A held the reception";
    EXPECT_TRUE(doua.SavedA) << doua.ErrorA.toStdString();
    EXPECT_TRUE(refuz.text.contains("Atentie, Stoc negativ la articolul")) << refuz.text.toStdString();
    EXPECT_TRUE(refuz.text.contains("Receptia este mai mica decat suma livrarilor.")) << refuz.text.toStdString();
    EXPECT_EQ(Val("SELECT s.cantnir::float8 || ' ' || COALESCE((SELECT sum(l1.cant) FROM livr1 l1 JOIN livr l ON "
                  "l.codlivr = l1.codlivr WHERE l1.codnirstoc = s.codnirstoc AND COALESCE(l.operat, 1) = 1 AND "
                  "COALESCE(l.anulat, 0) = 0), 0)::float8 FROM nirstoc s WHERE s.codnirstoc = 71501"),
              "4 0")
        << "A's 4 received, nothing of B delivered";
    // A posted by the posting engine: the 4 received on stock, the 6 short on the reception differences' account
    EXPECT_EQ(Jurnal(1, 71500), "371/401=40 607/401=60");
    JurnalEchilibrat(1, 71500);
    tb->NetCancel();
    tb->Close();
    mb.reset();
    T()->Close();
    TQlvDBModule::ReleaseModule(IntrariDB);
    for (TQlvSQLConnection *c : {ca, cb, w})
        c->Close();
}
} // namespace

namespace
{
// An input in a subunit that keeps its accounts posts through the posting engine on the shared chart: a supplier's
// invoice with its reception puts the goods and the deductible VAT on the supplier's account; an unoperated one
// writes no journal. Read by plain SQL in a new session.
TEST_F(IntrariSave, AnInputsJournalIsWrittenByThePostingEngine)
{
    Exec("UPDATE nsubunit1 SET faraconta = 0 WHERE codsubunit = 1792");
    Holder();
    struct Caz
    {
        int operat;
        const char *jurnal;
    } cazuri[] = {{1, "371/401=100 4426/401=19"}, {0, ""}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.operat);
        Nou(1);
        ContPartenerDocument(IntrariDB->IoPartDoc, 1);
        T()->Fields(fINTRARI_Operat)->SetAsInteger(c.operat);
        Linie("=", 10, 10, 100, 19, 1,
              [](TDataSet *l)
              {
                  l->Fields(fINTRARI1_CodTVA)->SetAsInteger(1);
                  l->Fields(fINTRARI1_ProcTVA)->SetAsFloat(19);
                  l->Fields(fINTRARI1_Paritate)->SetAsFloat(1);
              });
        Mesaj carnet;
        Raspunde(carnet); // no reception book is defined
        Receptie(*this, {});
        T()->NetPost();
        EXPECT_EQ(h.PendingExpectations(), 0);
        const int64_t cod = T()->Fields(fINTRARI_CodIntr)->AsLargeInt();
        ASSERT_GT(cod, 0);
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
        EXPECT_EQ(Jurnal(1, cod), c.jurnal);
        if (*c.jurnal)
            JurnalEchilibrat(1, cod);
    }
}
} // namespace
