// The steps of a firm's first week over the sandbox and the independent reads of what the server stored, shared by
// the flow's test program and its benchmark.
#include "tests/flows/FlowFixture.h"


#include "documents/DeschideDoc.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBSearchTable.h"
#include "framework/data/QlvDBDataConnection.h"
#include "tools/Validatori.h"
#include "framework/utils/QlvMessage.h"
#include "session/ConstGlobals.h"
#include "framework/data/QlvDataEnv.h"
#include <cstdio>
#include <cstdlib>
#include "documents/posting/JurnRefac.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/data/QlvDBDataModule.h"
#include "documents/outputs/IesiriFrm.h"

#include "framework/data/QlvDataEnv.h"



namespace flows
{

void FirstWeek::SetUp()
{
    DocTests::SetUp();
    SetMachete();
    oldSub = g_SubunitateDoc;
    g_SubunitateDoc = Subunit;
    a->VS.g_Subunitate = Subunit;
    Exec("SELECT pkg_globals_setsubunitate(2)");
    InstallQlvMultiLangDlgHooks();
    oldAsk = QlvDBTablesHooks().AskForData;
    QlvDBTablesHooks().AskForData = [](TObject *, const String &) {};
    PlanConturi();
    Holder();
}

void FirstWeek::TearDown()
{
    fi.reset();
    while (IntrariDB)
    {
        if (IntrariDB->IntrTable->Active())
        {
            IntrariDB->IntrTable->NetCancel();
            IntrariDB->IntrTable->Close();
        }
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
    InchideVanzare();
    QlvDBTablesHooks().AskForData = oldAsk;
    g_SubunitateDoc = oldSub;
    DocTests::TearDown();
}

// The chart and the accounting types the firm's accountant set before the week: goods on 371, suppliers on 401,
// clients on 4111, VAT on 4426/4427, sales on 707, cost of goods on 607, cash on 5311, bank on 5121.
void FirstWeek::PlanConturi()
{
    struct C
    {
        int cod;
        const char *simbol;
        int tip;
    };
    for (const C &c : {C{371, "371", 0}, C{401, "401", 1}, C{4111, "4111", 0}, C{4426, "4426", 0},
                       C{4427, "4427", 1}, C{707, "707", 1}, C{607, "607", 0}, C{5311, "5311", 0},
                       C{5121, "5121", 0}, C{999, "999", 0}, C{378, "378", 0}})
    {
        Exec(QString("INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES (%1, '%2', 'Cont %2', %3)")
                 .arg(c.cod)
                 .arg(c.simbol)
                 .arg(c.tip));
        Exec(QString("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (%1, %1, 2024, 1)").arg(c.cod));
    }
    Exec("INSERT INTO ioart (codioart, den_ioart, codvanzare) VALUES (1, 'Marfuri', 1)");
    Exec("INSERT INTO ioart1 (codioart1, codioart, anstart, lunastart, contstoc, cont, cheltuieli, venituri, "
         "contvenit, cudescarcare) VALUES (301, 1, 2024, 1, 371, 371, 607, 707, 707, 1)");
    Exec("UPDATE ioart1 SET diferente = 378 WHERE codioart1 = 301");
    for (int t = 1; t <= 4; ++t)
        Exec(QString("INSERT INTO ntva1 (codntva1, codtva, procent, codcontded, codcontcole, codcontneex, anstart, "
                     "lunastart) SELECT %1, codtva, procent, 4426, 4427, 4426, 2024, 1 FROM ntva WHERE codtva = %1")
                 .arg(t));
    Exec("INSERT INTO iopart (codiopart, den_iopart) VALUES (301, 'Interni')");
    Exec("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart, contfurnizor, contclient) VALUES "
         "(301, 301, 2024, 1, 401, 4111)");
    // the single-entry account
    Seteaza(97101, "CPartidaSimpla", "999");
    // no correction account for price differences of negative receptions
    Seteaza(97102, "ArtDifNIRRosu", "999");
    // books: receptions (41), sales invoices (19), transfers (12), cash receipts, orders
    Carnet(7041, "NIR", {41});
    Carnet(7019, "FV", {19});
    Carnet(7012, "TR", {12});
    Carnet(7040, "DL", {40});
    // the month's configuration as the log-on builds it
    Exec("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
}

void FirstWeek::Carnet(int64_t Cod, const char *Serie, std::initializer_list<int32_t> Machete, int64_t Sub)
{
    Exec(QString("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
                 "VALUES (%1, '%2', 'Carnet %2', '%2', 1, 100000, 0, %3)")
             .arg(Cod)
             .arg(Serie)
             .arg(Sub));
    for (int32_t m : Machete)
        Exec(QString("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (%1, %2, %3)")
                 .arg(Cod * 100 + m)
                 .arg(Cod)
                 .arg(m));
    Exec(QString("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), %1, 1, "
                 "100000)")
             .arg(Cod));
}

void FirstWeek::Seteaza(int Cod, const String &Simbol, const String &Valoare)
{
    const String sel = "SELECT l.codconstluna FROM constluna l JOIN const1 c ON c.codconst1 = l.codconst1 "
                       "WHERE upper(c.simbol) = upper('" +
                       Simbol + "')";
    if (Val("SELECT count(*) FROM (" + sel + ") x") == "0")
        Constant(Cod, Simbol, Valoare);
    else
        Exec("UPDATE constval SET valoare = '" + Valoare + "' WHERE codconstluna IN (" + sel + ")");
    if (KConst)
        KConst->ResetOne(Simbol);
}

TQlvSQLConnection *FirstWeek::Sesiune()
{
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->VS.g_UserID = 1;
    b->VS.g_Subunitate = Subunit;
    b->ExecSQL("SELECT pkg_globals_setuserid(1)");
    b->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
    b->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    return b;
}

void FirstWeek::Raspunsuri(TIesiriDB *m)
{
    m->Mesaj = [this](const String &t, TMsgDlgType, const TMsgDlgButtons &, TMsgDlgBtn)
    {
        Mesaje.push_back(t);
        if (Raspuns.empty())
            return int(mrYes);
        const int r = Raspuns.front();
        Raspuns.erase(Raspuns.begin());
        return r;
    };
}

void FirstWeek::UnMesaj()
{
    h.ExpectModal(
        [this](TCustomForm &form)
        {
            auto &d = dynamic_cast<TMessageForm &>(form);
            Afisate.push_back(doctests::Shown(d.MsgLAbel->Caption()).toStdString());
            if (d.BtnDa && d.BtnDa->Visible())
                h.Click(d.BtnDa);
            else
                h.Click(d.BtnOk);
        });
}

void FirstWeek::Oricare()
{
    h.ExpectModal(
        [this](TCustomForm &form)
        {
            if (auto *d = dynamic_cast<TMessageForm *>(&form))
            {
                Afisate.push_back(doctests::Shown(d->MsgLAbel->Caption()).toStdString());
                h.Click(d->BtnOk && d->BtnOk->Visible() ? d->BtnOk : d->BtnDa);
            }
            else
            {
                // a list offered: its proposed row taken
                Afisate.push_back(form.ClassName().toStdString() + " " + form.Caption().toStdString());
                form.SetModalResult(form.ClassName() == "TQlvListDialogFrm" ? mrOk : mrCancel);
            }
        });
}

std::string FirstWeek::Toate() const
{
    std::string r;
    for (const std::string &s : Afisate)
        r += s + " | ";
    return r;
}

// ---- independent reads ----

std::string FirstWeek::Stoc(int64_t Ob)
{
    return V("SELECT COALESCE(string_agg(n.gest || ':' || (s.cantnir - COALESCE((SELECT sum(l1.cant) FROM livr1 l1 "
             "JOIN livr l ON l.codlivr = l1.codlivr WHERE l1.codnirstoc = s.codnirstoc AND l.operat = 1 AND "
             "COALESCE(l.anulat, 0) = 0), 0))::float8, ' ' ORDER BY s.codnirstoc), '') FROM nirstoc s JOIN nir n ON "
             "n.codnir = s.codnir WHERE n.operat = 1 AND COALESCE(n.anulat, 0) = 0 AND s.codobiect = " +
             IntToStr(Ob));
}

void FirstWeek::JurnalEchilibrat(int32_t TipDoc, int64_t CodDoc)
{
    const String doc = " WHERE tipdoc = " + IntToStr(TipDoc) + " AND coddoc = " + IntToStr(CodDoc);
    EXPECT_NE(V("SELECT count(*) FROM jurnal" + doc), "0") << "the document has a journal";
    // the document's debits and credits summed per account apart, then over all accounts: equal
    EXPECT_EQ(V("SELECT (COALESCE(sum(d), 0) = COALESCE(sum(c), 0))::text FROM (SELECT contd cont, valoare d, 0 c "
                "FROM jurnal" + doc + " UNION ALL SELECT contc, 0, valoare FROM jurnal" + doc + ") x"),
              "true");
    // the detailed journal keeps the lines' own precision (a 9% VAT of 22.5 is 2.025 there): equal at the journal's
    // scale of 2 decimals
    EXPECT_EQ(V("SELECT ((SELECT COALESCE(sum(valoare), 0) FROM jurnal" + doc +
                ") = (SELECT round(COALESCE(sum(valoare), 0), 2) FROM jurnal1" + doc + "))::text"),
              "true")
        << "journal and detailed journal carry the same total";
}

std::string FirstWeek::Jurnal(int32_t TipDoc, int64_t CodDoc)
{
    return V("SELECT COALESCE(string_agg(x, ' ' ORDER BY x), '') FROM (SELECT d.simbol || '/' || c.simbol || '=' || "
             "sum(j.valoare)::float8 x FROM jurnal j JOIN ncont d ON d.codcont = j.contd JOIN ncont c ON c.codcont = "
             "j.contc WHERE j.tipdoc = " + IntToStr(TipDoc) + " AND j.coddoc = " + IntToStr(CodDoc) +
             " GROUP BY d.simbol, c.simbol) y");
}

void FirstWeek::NumereFaraGoluri(const char *Tabela, const char *Carn, const char *Nr, int64_t CodCarnet)
{
    const String t = String(Tabela), c = String(Carn), n = "(" + String(Nr) + ")::numeric";
    EXPECT_EQ(V("SELECT (count(" + n + ") = count(DISTINCT " + n + ") AND COALESCE(max(" + n + ") - min(" + n +
                ") + 1 = count(*), true))::text FROM " + t + " WHERE " + c + " = " + IntToStr(CodCarnet)),
              "true")
        << Tabela << ": the book's numbers have no gap and no repeat";
}

std::string FirstWeek::SoldPartener(int64_t Part, int Semnificatie)
{
    return V("SELECT COALESCE(sum(o.valoare - COALESCE((SELECT sum(s.valoare) FROM stingere s WHERE s.codstinspif = "
             "o.codobligpif), 0)), 0)::float8 || '/' || COALESCE(sum(o.rest), 0)::float8 FROM obligpif o JOIN general "
             "g ON g.codgeneral = o.codgeneral WHERE o.codpart = " +
             IntToStr(Part) + " AND o.semnificatie = " + IntToStr(Semnificatie));
}

// ---- step 1: the article and the partners ----

void FirstWeek::Pas1Nomenclatoare()
{
    // the seed's client, supplier and article; what their cards would save is written here
    Client = 1;
    Furnizor = 2;
    Obiect = 1;
    Exec("INSERT INTO nagenda (codagenda, codpart) VALUES (7201, 2)");
    Exec("UPDATE nart SET contimplicit = 1");
    // the client buys at the retail price list
    Exec("UPDATE npart SET codcatpret = 1 WHERE codpart = 1");
    FurnLoc = 7201;
    FurnFisc = 2;
    ClientLoc = 3;
    ClientFisc = 1;
    Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (7101, 1, 301, 2024, 1), "
         "(7102, 2, 301, 2024, 1)");
    Holder();
}

// ---- step 2: the goods receipt ----

// The partner chosen in a document window's partner lookup, as the user's Enter on its row does.
template <class TForma> void AlegePartener(TForma *f, int64_t Part)
{
    f->DCPartConnect(nullptr);
    TDataSet *pv = f->DCPart->DataSet();
    ASSERT_NE(pv, nullptr);
    if (auto *fs = dynamic_cast<TQlvDBFilteredDirectSearchTable *>(pv))
        fs->SetSQLFilteringEnabled(false);
    if (!pv->Active())
        pv->Open();
    ASSERT_TRUE(pv->Locate("CodPart", Variant(static_cast<long long>(Part)), {}));
    QChar k = '\r';
    bool can = true;
    ASSERT_NE(f->ValidarePart, nullptr);
    f->ValidarePart->FChoosePart(k, pv, can);
    ASSERT_TRUE(can);
}

int64_t FirstWeek::ReceptieNoua(int64_t Nr, const std::vector<LinieDoc> &Linii)
{
    TQlvDBModule::AllocModule(IntrariDB, &TIntrariDB::Make, a);
    IntrariDB->SetTag(1);
    TDataSet *lista = IntrariDB->V_LISTA_INTRARI->GetView(1);
    if (!lista->Active())
        lista->Open();
    TQlvDBMasterTable *T = IntrariDB->IntrTable;
    T->Open();
    T->SkipCancelMess = true;
    T->NetAppend();
    T->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 8));
    fi = std::make_unique<TFrmIntrari>(nullptr);
    fi->Show();
    h.ProcessMessages();
    T->Fields(fINTRARI_NrDoc)->SetAsLargeInt(Nr);
    T->Fields(fINTRARI_Partener)->SetAsInteger(Furnizor);
    AlegePartener(fi.get(), Furnizor);
    if (HasFatalFailure())
        return 0;
    EXPECT_EQ(IntrariDB->IoPartDoc->Fields(0)->AsLargeInt(), Furnizor) << "the supplier's accounting row";
    T->Fields(fINTRARI_CodLocatie)->SetAsInteger(FurnLoc);
    T->Fields(fINTRARI_CodFiscal)->SetAsInteger(FurnFisc);
    // the normal VAT regime
    T->Fields(fINTRARI_TipTVA)->SetAsLargeInt(1);
    TQlvDBDetailTable *L = IntrariDB->Intrari1;
    for (const LinieDoc &x : Linii)
    {
        L->Append();
        L->Fields(fINTRARI1_TipLinie)->SetAsString("=");
        L->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(x.obiect);
        fi->AfterArticolSelectat(L);
        L->Fields(fINTRARI1_CodTVA)->SetAsInteger(1);
        L->Fields(fINTRARI1_ProcTVA)->SetAsFloat(19);
        L->Fields(fINTRARI1_Cant)->SetAsFloat(x.cant);
        L->Fields(fINTRARI1_PU)->SetAsFloat(x.pu);
        L->Fields(fINTRARI1_Paritate)->SetAsFloat(1);
        L->Post();
    }
    EXPECT_EQ(L->RecordCount(), int(Linii.size()));
    // the reception page: the remains received into management unit 1, the counted quantities typed in
    fi->bAddNirStocClick(nullptr);
    TDataSet *nir = IntrariDB->NIR;
    EXPECT_EQ(nir->RecordCount(), 1);
    nir->Edit();
    nir->Fields(fNIR_Gest)->SetAsInteger(Gest);
    nir->Fields(fNIR_DataNir)->SetAsDateTime(EncodeDate(2024, 1, 8));
    nir->Post();
    TDataSet *ns = IntrariDB->NirStoc;
    EXPECT_EQ(ns->RecordCount(), int(Linii.size()));
    for (ns->First(); !ns->Eof(); ns->Next())
    {
        ns->Edit();
        ns->FieldByName("CANTNIR")->SetAsFloat(ns->FieldByName("CANTFURN")->AsFloat());
        ns->Post();
    }
    if (LaSalvare)
        LaSalvare(false);
    T->NetPost();
    if (LaSalvare)
        LaSalvare(true);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(Afisate.empty()) << Toate();
    const int64_t cod = T->Fields(fINTRARI_CodIntr)->AsLargeInt();
    // the window closed as the user closes it
    fi->Close();
    h.ProcessMessages();
    fi.reset();
    if (T->Active())
        T->Close();
    while (IntrariDB)
        TQlvDBModule::ReleaseModule(IntrariDB);
    return cod;
}

void FirstWeek::Pas2Receptie()
{
    // the article of the cards, milk and coffee
    Receptie = ReceptieNoua(5001, {{Obiect, 10, 2, 0}, {2, 20, 3, 0}, {4, 5, 10, 0}});
    ASSERT_GT(Receptie, 0);

    const String r = IntToStr(Receptie);
    EXPECT_EQ(V("SELECT valdoc::float8 || ' ' || tvadoc::float8 || ' ' || operat FROM intrari WHERE codintr = " + r),
              "154.7 24.7 1");
    EXPECT_EQ(V("SELECT sum(cant * pu)::float8 || ' ' || sum(tva)::float8 FROM intrari1 WHERE codintr = " + r),
              "130 24.7")
        << "the header's value is its lines'";
    // stock per position in management unit 1, at the receipt's prices
    EXPECT_EQ(Stoc(Obiect), "1:10");
    EXPECT_EQ(Stoc(2), "1:20");
    EXPECT_EQ(Stoc(4), "1:5");
    EXPECT_EQ(V("SELECT string_agg(s.codobiect || ':' || s.pret::float8, ' ' ORDER BY s.codobiect) FROM nirstoc s "
                "JOIN nir n ON n.codnir = s.codnir WHERE n.codintr = " + r),
              "1:2 2:3 4:10");
    Pozitii.clear();
    for (const std::string &o : {std::to_string(Obiect), std::string("2"), std::string("4")})
        Pozitii.push_back(std::stoll(V("SELECT s.codnirstoc FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE "
                                       "n.codintr = " + r + " AND s.codobiect = " + String::fromStdString(o))));
    // the supplier's obligation, the journal
    EXPECT_EQ(SoldPartener(Furnizor), "154.7/154.7");
    EXPECT_EQ(Jurnal(1, Receptie), "371/401=130 4426/401=24.7");
    JurnalEchilibrat(1, Receptie);
    NumereFaraGoluri("nir", "carnetnir", "nrnir", 7041);
    // the reception's number is taken from its book: no longer free there
    EXPECT_EQ(V("SELECT string_agg(n.nrnir::text || ':' || (SELECT count(*) FROM docfree f WHERE f.codcarnet = "
                "n.carnetnir AND n.nrnir BETWEEN f.startnr AND f.endnr), ' ') FROM nir n WHERE n.codintr = " + r),
              "1:0");
}

// ---- step 3: the sale invoice ----

TFrmIesiri *FirstWeek::FereastraVanzare(TQlvSQLConnection *c, int32_t Tip)
{
    TQlvDBModule::AllocModule(IesiriDB, &TIesiriDB::Make, c);
    IesiriDB->SetTag(Tip);
    IesiriDB->V_LISTA_IESIRI->OnCustomizeSqlText(IesiriDB->V_LISTA_IESIRI);
    TDataSet *lista = IesiriDB->V_LISTA_IESIRI->GetView(Tip);
    if (!lista->Active())
        lista->Open();
    IesiriDB->IesTable->Open();
    Raspunsuri(IesiriDB);
    IesiriDB->IesTable->SkipCancelMess = true;
    IesiriDB->IesTable->NetAppend();
    IesiriDB->IesTable->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 10));
    fe = std::make_unique<TFrmIesiri>(nullptr);
    fe->Show();
    h.ProcessMessages();
    return fe.get();
}

// A sale line of an article; the delivery taken from the given stock position.
void FirstWeek::LinieVanzare(int64_t Ob, double Cant, double PU, double ProcDisc, int64_t Pozitie)
{
    TQlvDBDetailTable *L = IesiriDB->Iesiri1;
    L->Append();
    L->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
    L->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(Ob);
    fe->AfterArticolSelectat(L);
    if (L->State() != dsInsert && L->State() != dsEdit)
        L->Edit();
    L->Fields(fIESIRI1_Codtva)->SetAsInteger(1);
    L->Fields(fIESIRI1_Proctva)->SetAsFloat(19);
    L->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    L->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
    L->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
    if (ProcDisc != 0)
        L->Fields(fIESIRI1_Procdisc)->SetAsFloat(ProcDisc);
    L->Post();
    LivrareLinie(Ob, Cant, Pozitie);
}

// The current sale line's delivery: its management unit and accounting type, the position picked in its stock list.
void FirstWeek::LivrareLinie(int64_t Ob, double Cant, int64_t Pozitie)
{
    TQlvDBDetailTable *L = IesiriDB->Iesiri1;
    // the line's management unit and accounting type chosen in its delivery row
    TDataSet *lt = IesiriDB->LivrTot;
    ASSERT_TRUE(lt->Locate("CodIesInt1", Variant(static_cast<long long>(L->Fields(fIESIRI1_Codies1)->AsLargeInt())), {}));
    lt->Edit();
    lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(Gest);
    lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(1);
    lt->Post();
    if (Pozitie == 0)
        return;
    // the position picked in the stock list of the line
    TDataSet *p = IesiriDB->Livr1;
    p->Append();
    p->Fields(fLIVR1_CodIes1)->SetAsLargeInt(L->Fields(fIESIRI1_Codies1)->AsLargeInt());
    p->Fields(fLIVR1_CodLivr)->SetAsLargeInt(lt->Fields(fLIVRTOT_CodLivr)->AsLargeInt());
    p->Fields(fLIVR1_CodLivrTot)->SetAsLargeInt(lt->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt());
    p->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(Pozitie);
    p->Fields(fLIVR1_CodObiect)->SetAsLargeInt(Ob);
    p->Fields(fLIVR1_CodIOArt)->SetAsLargeInt(1);
    p->Fields(fLIVR1_Gest)->SetAsLargeInt(Gest);
    p->Fields(fLIVR1_Paritate)->SetAsFloat(1);
    p->Fields(fLIVR1_Cant)->SetAsFloat(Cant);
    p->Post();
    // Stand-in: stock list of a sales line (StocLinkFrm): the pick is written as the list writes it, the list is
    // not opened
    lt->Edit();
    lt->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
    lt->Post();
}

void FirstWeek::AlegeClient(TFrmIesiri *f)
{
    AlegePartener(f, Client);
}

void FirstWeek::InchideVanzare()
{
    fe.reset();
    while (IesiriDB)
    {
        if (IesiriDB->IesTable->Active())
        {
            IesiriDB->IesTable->NetCancel();
            IesiriDB->IesTable->Close();
        }
        TQlvDBModule::ReleaseModule(IesiriDB);
    }
}

int64_t FirstWeek::FacturaNoua(const std::vector<LinieDoc> &Linii)
{
    FereastraVanzare(a, 19);
    TQlvDBMasterTable *T = IesiriDB->IesTable;
    T->Fields(fIESIRI_Partener)->SetAsInteger(Client);
    AlegePartener(fe.get(), Client);
    if (HasFatalFailure())
        return 0;
    EXPECT_EQ(IesiriDB->IoPartDoc->Fields(0)->AsLargeInt(), Client) << "the client's accounting row";
    T->Fields(fIESIRI_Codlocatie)->SetAsInteger(ClientLoc);
    T->Fields(fIESIRI_Codfiscal)->SetAsInteger(ClientFisc);
    for (const LinieDoc &x : Linii)
        LinieVanzare(x.obiect, x.cant, x.pu, 0, x.pozitie);
    if (LaSalvare)
        LaSalvare(false);
    T->NetPost();
    if (LaSalvare)
        LaSalvare(true);
    std::string m;
    for (const String &x : Mesaje)
        m += x.toStdString() + " | ";
    EXPECT_TRUE(Mesaje.empty()) << m;
    const int64_t cod = T->Fields(fIESIRI_Codies)->AsLargeInt();
    InchideVanzare();
    return cod;
}

void FirstWeek::Pas3Factura()
{
    FereastraVanzare(a, 19);
    // a sale started after the receipt, in the same session, starts from clean working tables
    EXPECT_TRUE(Afisate.empty()) << Toate();
    EXPECT_EQ(V("SELECT (SELECT count(*) FROM tmp_intrari) + (SELECT count(*) FROM tmp_intrari1)"), "0");
    TQlvDBMasterTable *T = IesiriDB->IesTable;
    T->Fields(fIESIRI_Partener)->SetAsInteger(Client);
    AlegePartener(fe.get(), Client);
    if (HasFatalFailure())
        return;
    T->Fields(fIESIRI_Codlocatie)->SetAsInteger(ClientLoc);
    T->Fields(fIESIRI_Codfiscal)->SetAsInteger(ClientFisc);
    // 4 of the article at 5, 8 of milk at 4.5, each from its receipt's position
    LinieVanzare(Obiect, 4, 5, 0, Pozitii[0]);
    LinieVanzare(2, 8, 4.5, 0, Pozitii[1]);
    EXPECT_EQ(h.PendingExpectations(), 0);
    Afisate.clear();
    // the client's due dates cover the document's value, as the save weighs them
    const double valoare = T->Fields(fIESIRI_Valdoc)->AsFloat();
    EXPECT_NEAR(valoare, 56 * 1.19, 0.005);
    EXPECT_NEAR(fe->SumaScadenteClient(), valoare, 0.005);
    auto clientului = [&]
    {
        double v = 0;
        TDataSet *o = IesiriDB->ObligPIF;
        for (o->First(); !o->Eof(); o->Next())
            if (o->FieldByName("SEMNIFICATIE")->AsInteger() == 200)
                v += o->FieldByName("VALOARE")->AsFloat();
        return v;
    };
    EXPECT_NEAR(clientului(), valoare, 0.005);
    fe->AjusteazaScadentaClient(0.01);
    EXPECT_NEAR(clientului(), valoare + 0.01, 0.0005) << "a small difference is absorbed into the due dates";
    fe->AjusteazaScadentaClient(-0.01);
    T->NetPost();
    std::string m;
    for (const String &x : Mesaje)
        m += x.toStdString() + " | ";
    EXPECT_TRUE(Mesaje.empty()) << m;
    EXPECT_TRUE(Afisate.empty()) << Toate();
    Factura = T->Fields(fIESIRI_Codies)->AsLargeInt();
    ASSERT_GT(Factura, 0);
    InchideVanzare();

    const String f = IntToStr(Factura);
    EXPECT_EQ(V("SELECT valdoc::float8 || ' ' || tvadoc::float8 || ' ' || operat FROM iesiri WHERE codies = " + f),
              "66.64 10.64 1");
    EXPECT_EQ(V("SELECT (sum(round(cant * pu, 2)) + sum(tva))::float8 || ' ' || sum(tva)::float8 FROM iesiri1 WHERE "
                "codies = " + f),
              "66.64 10.64")
        << "the header's value and VAT are its lines'";
    // stock decreased at the positions the lines took, and only there
    EXPECT_EQ(Stoc(Obiect), "1:6");
    EXPECT_EQ(Stoc(2), "1:12");
    EXPECT_EQ(Stoc(4), "1:5");
    EXPECT_EQ(V("SELECT string_agg(l1.codnirstoc || ':' || l1.cant::float8, ' ' ORDER BY l1.codnirstoc) FROM livr1 l1 "
                "JOIN livr l ON l.codlivr = l1.codlivr WHERE l.codies = " + f),
              std::to_string(std::min(Pozitii[0], Pozitii[1])) + ":" + (Pozitii[0] < Pozitii[1] ? "4" : "8") + " " +
                  std::to_string(std::max(Pozitii[0], Pozitii[1])) + ":" + (Pozitii[0] < Pozitii[1] ? "8" : "4"));
    // the client's obligation, the journal: revenue and VAT on the client, the cost of the goods at receipt prices
    EXPECT_EQ(SoldPartener(Client, 200), "66.64/66.64");
    EXPECT_EQ(Jurnal(19, Factura), "4111/4427=10.64 4111/707=56 607/371=32");
    JurnalEchilibrat(19, Factura);
    EXPECT_EQ(V("SELECT sum(tvadoc)::float8::text FROM iesiri WHERE codies = " + f),
              V("SELECT sum(j.valoare)::float8::text FROM jurnal j JOIN ncont c ON c.codcont = j.contc WHERE "
                "c.simbol = '4427' AND j.tipdoc = 19 AND j.coddoc = " + f))
        << "the VAT collected is the invoice's";
    NumereFaraGoluri("iesiri", "carnetdoc", "nrdoc", 7019);
    // the invoice's number is taken from its book: no longer free there, nor held
    EXPECT_EQ(V("SELECT string_agg(h.nrdoc || ':' || (SELECT count(*) FROM docfree d WHERE d.codcarnet = h.carnetdoc "
                "AND h.nrdoc::numeric BETWEEN d.startnr AND d.endnr) || ':' || (SELECT count(*) FROM doclock k WHERE "
                "k.codcarnet = h.carnetdoc AND k.nrdoc = h.nrdoc::numeric), ' ') FROM iesiri h WHERE h.codies = " + f),
              "1:0:0");
}


// ---- step 4: the transfer to a second management unit ----

void FirstWeek::Pas4Transfer()
{
    // 3 of the 5 units of coffee from the shop's shelf (1) to its reserve (3), at the receipt's price of 10
    const int64_t poz = Pozitii[2];
    TQlvDBModule::AllocModule(TransfDB, &TTransfDB::Make, a);
    TDataSet *lista = TransfDB->V_TRANSF_EDIT_ONE_RECORD->GetView(12);
    if (lista->Active())
        lista->Close();
    lista->Open();
    TQlvDBMasterTable *T = TransfDB->TransfTable;
    T->Open();
    T->SkipCancelMess = true;
    T->NetAppend();
    T->Fields(fTRANSF_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 11));
    T->Fields(fTRANSF_CodGestCmd)->SetAsInteger(Gest2);
    TTransfDB *m = TransfDB;
    m->Transf1->Append();
    m->Transf1->Fields(fTRANSF1_CodObiect)->SetAsLargeInt(4);
    m->Transf1->Fields(fTRANSF1_Cant)->SetAsFloat(3);
    m->Transf1->Fields(fTRANSF1_Pret)->SetAsFloat(10);
    m->Transf1->Fields(fTRANSF1_DenObiect)->SetAsString("Cafea 250g");
    m->Transf1->Post();
    const int64_t linie = m->Transf1->Fields(fTRANSF1_CodTransf1)->AsLargeInt();
    // Stand-in: transfer window (TransferFrm): its delivery and reception pages are written as they fill them
    m->Livr->Append();
    m->Livr->Fields(fLIVR_DataLivr)->SetAsDateTime(EncodeDate(2024, 1, 11));
    m->Livr->Post();
    m->LivrTot->Append();
    m->LivrTot->Fields(fLIVRTOT_CodLivr)->SetValue(m->Livr->Fields(fLIVR_CodLivr)->Value());
    m->LivrTot->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(linie);
    m->LivrTot->Fields(fLIVRTOT_CodObiect)->SetAsInteger(4);
    m->LivrTot->Fields(fLIVRTOT_Cant)->SetAsFloat(3);
    m->LivrTot->Fields(fLIVRTOT_Gest)->SetAsInteger(Gest);
    m->LivrTot->Fields(fLIVRTOT_CodIoArt)->SetAsInteger(1);
    m->LivrTot->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
    m->LivrTot->Post();
    m->NIR->Append();
    m->NIR->Fields(fNIR_Gest)->SetAsInteger(Gest2);
    m->NIR->Fields(fNIR_DataNir)->SetAsDateTime(EncodeDate(2024, 1, 11));
    m->NIR->Post();
    m->Livr1->Append();
    m->Livr1->Fields(fLIVR1_CodLivr)->SetValue(m->Livr->Fields(fLIVR_CodLivr)->Value());
    m->Livr1->Fields(fLIVR1_CodIes1)->SetAsLargeInt(linie);
    m->Livr1->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(poz);
    m->Livr1->Fields(fLIVR1_Cant)->SetAsFloat(3);
    m->Livr1->Fields(fLIVR1_CodObiect)->SetAsInteger(4);
    m->Livr1->FieldByName("CODLIVRTOT")->SetValue(m->LivrTot->Fields(fLIVRTOT_CodLivrTot)->Value());
    m->Livr1->Post();
    m->NirStoc->Append();
    m->NirStoc->Fields(fNIRSTOC_CodNir)->SetValue(m->NIR->Fields(fNIR_CodNir)->Value());
    m->NirStoc->Fields(fNIRSTOC_CodTransf1)->SetAsLargeInt(linie);
    m->NirStoc->Fields(fNIRSTOC_CodNirStocParinte)->SetAsLargeInt(poz);
    m->NirStoc->Fields(fNIRSTOC_CodLivr1)->SetValue(m->Livr1->Fields(fLIVR1_CodLivr1)->Value());
    m->NirStoc->Fields(fNIRSTOC_CantNir)->SetAsFloat(3);
    m->NirStoc->Fields(fNIRSTOC_CantFurn)->SetAsFloat(3);
    m->NirStoc->Fields(fNIRSTOC_CodObiect)->SetAsInteger(4);
    m->NirStoc->Fields(fNIRSTOC_CodIoArt)->SetAsInteger(1);
    m->NirStoc->Fields(fNIRSTOC_Pret)->SetAsFloat(10);
    m->NirStoc->Fields(fNIRSTOC_Paritate)->SetAsInteger(1);
    m->NirStoc->Fields(fNIRSTOC_Denobiect)->SetAsString("Cafea 250g");
    m->NirStoc->Post();
    try
    {
        T->NetPost();
    }
    catch (const Exception &e)
    {
        ADD_FAILURE() << e.Message().toStdString() << " -- " << Toate();
    }
    Transfer = T->Fields(fTRANSF_CodTransf)->AsLargeInt();
    const std::string aratate = Toate();
    if (T->Active())
    {
        T->NetCancel();
        T->Close();
    }
    while (TransfDB)
        TQlvDBModule::ReleaseModule(TransfDB);
    ASSERT_GT(Transfer, 0) << aratate;
    EXPECT_TRUE(Afisate.empty()) << aratate;
    const String t = IntToStr(Transfer);
    // the stock: 2 left on the shelf, 3 in the reserve at the receipt's price
    EXPECT_EQ(Stoc(4), "1:2 3:3");
    EXPECT_EQ(V("SELECT string_agg(s.pret::float8 || '/' || n.gest, ' ') FROM nirstoc s JOIN nir n ON n.codnir = "
                "s.codnir WHERE n.codtransf = " + t),
              "10/3");
    // both units keep their goods on 371: the note moves no balance of an account (its journal, when it writes one,
    // is 371 to 371)
    const std::string j = Jurnal(12, Transfer);
    EXPECT_TRUE(j.empty() || j == "371/371=30") << j;
    EXPECT_EQ(V("SELECT (COALESCE(sum(j.valoare) FILTER (WHERE d.simbol = '371'), 0) - COALESCE(sum(j.valoare) "
                "FILTER (WHERE c.simbol = '371'), 0))::float8::text FROM jurnal j JOIN ncont d ON d.codcont = j.contd "
                "JOIN ncont c ON c.codcont = j.contc WHERE j.tipdoc = 12 AND j.coddoc = " + t),
              "0");
    NumereFaraGoluri("transf", "carnetdoc", "nrdoc", 7012);
}

// ---- step 7: month-end ----

std::string FirstWeek::JurnalLuna()
{
    return V("SELECT COALESCE(string_agg(x, ' ' ORDER BY x), '') FROM (SELECT j.tipdoc || ':' || j.coddoc || ':' || "
             "d.simbol || '/' || c.simbol || '=' || sum(j.valoare)::float8 x FROM jurnal j JOIN ncont d ON d.codcont = "
             "j.contd JOIN ncont c ON c.codcont = j.contc WHERE j.an = 2024 AND j.luna = 1 GROUP BY j.tipdoc, "
             "j.coddoc, d.simbol, c.simbol) y");
}

void FirstWeek::Pas7LunaInchisa()
{
    const std::string inainte = JurnalLuna();
    ASSERT_NE(inainte, "");
    // the full rebuild asks first, answered OK
    Oricare();
    SkipAllMessages = false;
    const bool ok = MakeJurnal(trjAll, nullptr, nullptr, nullptr, false);
    const std::string aratate = Toate();
    EXPECT_TRUE(ok) << aratate;
    ASSERT_GE(Afisate.size(), 1u);
    EXPECT_NE(Afisate[0].find("Aceasta optiune e necesara in cazuri grave de avarie."), std::string::npos) << aratate;
    EXPECT_EQ(Afisate.size(), 1u) << aratate;
    Afisate.clear();
    // the rebuilt journal is the one the saves wrote, document by document and account by account
    EXPECT_EQ(JurnalLuna(), inainte);
    EXPECT_EQ(V("SELECT count(*) FROM jurnal1 WHERE an = 2024 AND luna = 1 AND COALESCE(dirty, 0) <> 0"), "0");
    JurnalEchilibrat(1, Receptie);
    JurnalEchilibrat(19, Factura);
    JurnalEchilibrat(19, Factura2);
    // the partners' balances after the week: the receipt paid, the first invoice collected, the second still owed
    EXPECT_EQ(SoldPartener(Furnizor), "0/0");
    EXPECT_EQ(SoldPartener(Client, 200), "24.53/24.53");
    auto net = [this](const char *Cont)
    {
        return V(String("SELECT (COALESCE(sum(j.valoare) FILTER (WHERE d.simbol = '") + Cont +
                 "'), 0) - COALESCE(sum(j.valoare) FILTER (WHERE c.simbol = '" + Cont +
                 "'), 0))::float8::text FROM jurnal j JOIN ncont d ON d.codcont = j.contd JOIN ncont c ON c.codcont = "
                 "j.contc WHERE j.an = 2024 AND j.luna = 1");
    };
    EXPECT_EQ(net("401"), "0") << "the suppliers are owed nothing";
    EXPECT_EQ(net("4111"), "24.53") << "the clients' account holds what the client still owes";
}

bool FirstWeek::Inainte(int Pas)
{
    const std::vector<std::pair<int, void (FirstWeek::*)()>> pasi = {
        {1, &FirstWeek::Pas1Nomenclatoare}, {2, &FirstWeek::Pas2Receptie}, {3, &FirstWeek::Pas3Factura},
        {4, &FirstWeek::Pas4Transfer}, {5, &FirstWeek::Pas5Trezorerie}, {6, &FirstWeek::Pas6Comanda}};
    for (auto [n, f] : pasi)
    {
        if (n >= Pas)
            break;
        SCOPED_TRACE("step " + std::to_string(n));
        (this->*f)();
        if (HasFailure())
            return false;
    }
    return true;
}

} // namespace flows
