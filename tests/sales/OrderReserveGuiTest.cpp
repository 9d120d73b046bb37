// The order window's stock reservations over the sandbox, shown offscreen: what an edit of the reserved quantity
// does to the line's reservation lines (created unresolved, removed at 0, dedicated lines dropped, resolved when
// nothing is needed), lines that cannot be reserved, commands that do nothing on an order not to reserve, the
// printout's list and mark; reservation lines following their order line's unit; the take-over's gift rules and the
// text import's remaining quantities; the accepted quantities brought down to what is reserved.
#include "tests/sales/OrderWindowFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvToolsNirLivr.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

FORMS_TEST_ENVIRONMENT;

void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using ordertests::OrderWindow;

namespace
{
constexpr int32_t fRez = TFrmComenzi::fCOMANDA1_Rezervat, fNec = TFrmComenzi::fCOMANDA1_Necesar;

class OrderReserve : public OrderWindow
{
public:
    // The reservation lines of an order line: (quantity, resolved, dedicated) each.
    struct RandRez
    {
        double cant;
        int rezolvat;
        int64_t dedicat;
        bool operator==(const RandRez &o) const
        {
            return std::fabs(cant - o.cant) < 1e-9 && rezolvat == o.rezolvat && dedicat == o.dedicat;
        }
    };

protected:
    // A new client order (operated unless said otherwise) in the window.
    TFrmComenzi *Comanda(const std::function<void(TDataSet *)> &Antet = {})
    {
        return Fereastra(18, {},
                         [&](TDataSet *t)
                         {
                             t->FieldByName("Operat")->SetAsInteger(1);
                             if (Antet)
                                 Antet(t);
                         });
    }
    // An article line needing N (nothing reserved yet); Altele sets more of it.
    int64_t LinieNecesar(double N, const std::function<void(TDataSet *)> &Altele = {})
    {
        Linie(
            [&](TDataSet *d)
            {
                d->FieldByName("TipLinie")->SetAsString("=");
                d->FieldByName("CuLansare")->SetAsInteger(0);
                d->FieldByName("Paritate")->SetAsFloat(1);
                d->FieldByName("CantAcceptat")->SetAsFloat(N);
                d->FieldByName("RestAcceptat")->SetAsFloat(N);
                d->FieldByName("NecesarIni")->SetAsFloat(N);
                d->Fields(fNec)->SetAsFloat(N);
                if (Altele)
                    Altele(d);
            });
        return L()->FieldByName("CodComanda1")->AsLargeInt();
    }
    void Rezerva(double Cant)
    {
        L()->Edit();
        L()->Fields(fRez)->SetAsFloat(Cant);
        if (L()->State() == dsEdit)
            L()->Post();
    }
    std::vector<RandRez> Rezervari(int64_t Linie)
    {
        std::vector<RandRez> r;
        TMemTable c(nullptr);
        c.CloneCursor(*m->LivrTot, true);
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(fLIVRTOT_CodIesInt1)->AsLargeInt() == Linie)
                r.push_back({c.Fields(fLIVRTOT_Cant)->AsFloat(), int(c.Fields(fLIVRTOT_StocRezolvat)->AsLargeInt()),
                             c.Fields(fLIVRTOT_CodComand1Orig)->AsLargeInt()});
        return r;
    }
    void RandManual(int64_t Linie, double Cant, int Rezolvat, int64_t Dedicat, double Paritate = 1)
    {
        if (m->Livr->IsEmpty())
            f->RezervareStoc->TNIRLIVRForceNewRecord();
        TDataSet *lt = m->LivrTot;
        lt->Append();
        lt->Fields(fLIVRTOT_CodLivr)->SetAsLargeInt(m->Livr->Fields(fLIVR_CodLivr)->AsLargeInt());
        lt->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(Linie);
        lt->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(1);
        lt->Fields(fLIVRTOT_Paritate)->SetAsFloat(Paritate);
        lt->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
        lt->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(Rezolvat);
        lt->Fields(fLIVRTOT_CodComand1Orig)->SetAsLargeInt(Dedicat);
        lt->Post();
    }
};

using RR = std::vector<OrderReserve::RandRez>;
} // namespace

// The reserved quantity drives the line's reservation lines.
TEST_F(OrderReserve, EditingTheReservedQuantityKeepsTheLinesReservationsInStep)
{
    Comanda();
    const int64_t linie = LinieNecesar(5);
    Rezerva(2);
    EXPECT_EQ(Rezervari(linie), (RR{{2, 0, 0}})) << "a new value: one unresolved reservation line";
    EXPECT_DOUBLE_EQ(L()->Fields(fNec)->AsFloat(), 3) << "the need follows the reservation";
    EXPECT_DOUBLE_EQ(L()->FieldByName("RezervatIni")->AsFloat(), 2) << "kept while the line is new";
    Rezerva(0);
    EXPECT_TRUE(Rezervari(linie).empty()) << "0 removes every reservation line";
    Rezerva(1);
    EXPECT_EQ(Rezervari(linie), (RR{{1, 0, 0}})) << "set back: one new unresolved line";

    // a dedicated line goes with any edit of the quantity, also when it stays above 0
    RandManual(linie, 0.5, 1, 77);
    Rezerva(1.5);
    for (const RandRez &r : Rezervari(linie))
        EXPECT_EQ(r.dedicat, 0);

    // nothing needed and nothing reserved: the line's reservation lines are resolved
    Rezerva(0);
    RandManual(linie, 0, 0, 0);
    L()->Edit();
    L()->Fields(fNec)->SetAsFloat(0);
    L()->Post();
    EXPECT_EQ(Rezervari(linie), (RR{{0, 1, 0}}));
}

// A launched line and a line that is no article are never reserved on the tab; a minus sign never reaches the
// reserved quantity.
TEST_F(OrderReserve, LinesThatCannotBeReservedAreSkippedByTheTitleAndTheDoubleClick)
{
    Comanda();
    const int64_t lansata = LinieNecesar(4, [](TDataSet *d) { d->FieldByName("CuLansare")->SetAsInteger(1); });
    const int64_t serviciu = LinieNecesar(3, [](TDataSet *d) { d->FieldByName("TipLinie")->SetAsString("S"); });
    const int64_t articol = LinieNecesar(2);
    L()->Locate("CodComanda1", Variant(static_cast<long long>(lansata)), {});
    f->DsCmd1StocRecordChanged(nullptr);
    EXPECT_TRUE(f->LinieNerezervabila()) << "painted grey";
    EXPECT_TRUE(f->ColRezervat->ReadOnly());
    f->GCmdRezDblClick(L()->Fields(fNec)->FieldName());
    EXPECT_DOUBLE_EQ(L()->Fields(fRez)->AsFloat(), 0) << "a double click does nothing";
    L()->Locate("CodComanda1", Variant(static_cast<long long>(articol)), {});
    f->DsCmd1StocRecordChanged(nullptr);
    EXPECT_FALSE(f->ColRezervat->ReadOnly());

    f->GCmdRezColumns4TitleButtonClick(nullptr);
    std::map<int64_t, double> rez;
    for (L()->First(); !L()->Eof(); L()->Next())
        rez[L()->FieldByName("CodComanda1")->AsLargeInt()] = L()->Fields(fRez)->AsFloat();
    EXPECT_EQ(rez, (std::map<int64_t, double>{{lansata, 0}, {serviciu, 0}, {articol, 2}}));
    EXPECT_TRUE(f->LArtDoc->Visible()) << "the lines grid is shown again";
    EXPECT_EQ(Rezervari(articol), (RR{{2, 0, 0}}));

    f->GCmdRezColumns5TitleButtonClick(nullptr);
    L()->Locate("CodComanda1", Variant(static_cast<long long>(articol)), {});
    EXPECT_DOUBLE_EQ(L()->Fields(fRez)->AsFloat(), 0) << "the title drops every reservation";
    EXPECT_TRUE(Rezervari(articol).empty());

    f->GCmdRez->SetSelectedField(L()->Fields(fRez));
    char16_t minus = u'-', cifra = u'3';
    f->GCmdRezKeyPress(minus);
    f->GCmdRezKeyPress(cifra);
    EXPECT_EQ(int(minus), 0);
    EXPECT_EQ(cifra, u'3');
}

// On an order that is not operated, cancelled or closed the commands do nothing; a browsed order shows the stop
// mark at the titles.
TEST_F(OrderReserve, CommandsDoNothingOnAnOrderThatReservesNothing)
{
    struct Caz
    {
        const char *nume;
        const char *coloana;
        int valoare;
    };
    for (const Caz &c : {Caz{"not operated", "Operat", 0}, Caz{"cancelled", "Anulat", 1}, Caz{"closed", "Inchisa", 1},
                         Caz{"operated", "Operat", 1}})
    {
        SCOPED_TRACE(c.nume);
        Comanda([&](TDataSet *t) { t->FieldByName(c.coloana)->SetAsInteger(c.valoare); });
        const int64_t linie = LinieNecesar(2);
        f->GCmdRezColumns4TitleButtonClick(nullptr);
        f->bAddLivrTotClick(nullptr);
        const bool util = String(c.nume) == "operated";
        EXPECT_DOUBLE_EQ(L()->Fields(fRez)->AsFloat(), util ? 2 : 0);
        EXPECT_EQ(Rezervari(linie).size(), util ? 1u : 0u);
    }
    int semne = 0;
    auto vechi = QlvDBTablesHooks().ShowStopMark;
    QlvDBTablesHooks().ShowStopMark = [&](TComponent *, TObject *) { ++semne; };
    Stocata(18, "operat = 1");
    f->GCmdRezColumns4TitleButtonClick(nullptr);
    f->GCmdRezColumns5TitleButtonClick(nullptr);
    f->LLivrTotColumns3TitleButtonClick(nullptr);
    QlvDBTablesHooks().ShowStopMark = vechi;
    EXPECT_EQ(semne, 3);
}

TEST_F(OrderReserve, PrintingTakesTheKindsListAndMarksTheOrderAndProductionNeedsLaunchedLines)
{
    for (const auto &[tip, lista] : {std::pair{18, 178}, std::pair{43, 180}})
    {
        SCOPED_TRACE(tip);
        Stocata(tip, "operat = 1, listat = 1");
        int64_t ceruta = 0, listata = 0;
        f->AlegeVersiuneLista = [&](int64_t id)
        {
            ceruta = id;
            return true;
        };
        f->ListeazaRezervari = [&](int64_t id, int64_t)
        {
            listata = id;
            return true;
        };
        f->bPrintRezClick(nullptr);
        EXPECT_EQ(ceruta, lista);
        EXPECT_EQ(listata, lista);
        EXPECT_EQ(f->bPrintRez->Tag(), lista);
        EXPECT_EQ(Val("SELECT listat FROM comanda WHERE codcomanda = " + IntToStr(codComanda)), "65");
    }
    // a printout that failed leaves the mark alone
    Stocata(18, "operat = 1, listat = 0");
    f->AlegeVersiuneLista = [](int64_t) { return true; };
    f->ListeazaRezervari = [](int64_t, int64_t) { return false; };
    f->bPrintRezClick(nullptr);
    EXPECT_EQ(Val("SELECT listat FROM comanda WHERE codcomanda = " + IntToStr(codComanda)), "0");

    Mesaj mesaj;
    ExpectMessage(mesaj);
    f->bShowRezClick(nullptr);
    EXPECT_EQ(mesaj.text, doctests::Shown("Nu exista proiecte lansate !"));
}

// A new reservation line takes its order line's unit: the line's own management unit where the line is supplied
// from the order's subunit, the article's default otherwise, and never a unit the user may not use.
TEST_F(OrderReserve, AReservationLineFollowsItsOrderLinesManagementUnitAndDimensions)
{
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (7101, 'Depozit A', 1793), (7102, 'Depozit B', "
         "1793) ON CONFLICT DO NOTHING");
    Comanda();
    const int64_t linie = LinieNecesar(3,
                                       [](TDataSet *d)
                                       {
                                           d->FieldByName("GestAct")->SetAsLargeInt(7101);
                                           d->FieldByName("SubunitSursa")->SetAsLargeInt(0);
                                           d->FieldByName("D1")->SetAsFloat(1.5);
                                       });
    Rezerva(3);
    ASSERT_EQ(Rezervari(linie).size(), 1u);
    TDataSet *lt = m->LivrTot;
    lt->Locate("CodIesInt1", Variant(static_cast<long long>(linie)), {});
    EXPECT_EQ(lt->Fields(fLIVRTOT_Gest)->AsLargeInt(), 7101) << "the line's own unit with SubunitSursa 0";
    EXPECT_EQ(lt->Fields(fLIVRTOT_CodLinieComanda)->AsLargeInt(), linie);
    EXPECT_DOUBLE_EQ(lt->Fields(fLIVRTOT_D1)->AsFloat(), 1.5);
    EXPECT_EQ(Copy(lt->Fields(fLIVRTOT_DenGestIoArt)->AsString(), 1, 9), "Depozit A");

    // outside the user's dedicated units the line's unit stays as it was
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (7102)");
    KConst->ResetGestiuniDedicate();
    lt->Edit();
    lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(7102);
    lt->Post();
    f->Sincronizare_Comand1_LivrTot(L(), lt);
    lt->Post();
    EXPECT_EQ(lt->Fields(fLIVRTOT_Gest)->AsLargeInt(), 7102);
    Exec("DELETE FROM tmp_gestdedicate");
    KConst->ResetGestiuniDedicate();
}

// Which stock positions a gift line may take; every case varies one condition of the promotion or the position.
TEST_F(OrderReserve, AGiftLineTakesOnlyStockItsPromotionAllows)
{
    Exec("INSERT INTO promo1cadou (codcadou, tiplimita, tg_max, zile_exp) VALUES (501, 2, NULL, 30), "
         "(502, 1, DATE '2024-03-01', NULL), (503, 3, NULL, NULL), (504, 0, NULL, NULL) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO promo1cadouser (codpromo1cadouser, codcadou, serie) VALUES (95031, 503, 'S-1')");
    Comanda(); // dated 15.01.2024
    f->BCadou->SetVisible(true);
    struct Caz
    {
        const char *nume;
        int64_t cadou;
        int esteCadou;
        TDateTime tg;
        int tipSerie;
        const char *serie;
        bool accept;
    };
    const TDateTime zi = EncodeDate(2024, 1, 15);
    const std::vector<Caz> cazuri = {
        {"expiring 30 days after the order", 501, 1, zi + 30, 0, "", true},
        {"expiring 31 days after the order", 501, 1, zi + 31, 0, "", false},
        {"no expiry date", 501, 1, TDateTime(0), 0, "", true},
        {"not a gift line", 501, 0, zi + 31, 0, "", true},
        {"by the latest expiry", 502, 1, EncodeDate(2024, 3, 1), 0, "", true},
        {"after the latest expiry", 502, 1, EncodeDate(2024, 3, 2), 0, "", false},
        {"a listed serial", 503, 1, TDateTime(0), 1, "S-1", true},
        {"an unlisted serial", 503, 1, TDateTime(0), 1, "S-2", false},
        {"no serial tracking", 503, 1, TDateTime(0), 0, "S-2", true},
        {"no limit", 504, 1, zi + 31, 0, "", true},
        {"an unknown promotion", 599, 1, zi + 31, 0, "", true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        L()->First();
        while (!L()->IsEmpty())
            L()->Delete();
        const int64_t linie = LinieNecesar(1,
                                           [&](TDataSet *d)
                                           {
                                               d->FieldByName("Cadou")->SetAsInteger(c.esteCadou);
                                               d->FieldByName("CodCadou")->SetAsLargeInt(c.cadou);
                                           });
        RandManual(linie, 1, 0, 0);
        TMemTable st(nullptr);
        st.FieldDefs().Add("CODOBIECT", ftLargeint, 0);
        st.FieldDefs().Add("TG", ftDate, 0);
        st.FieldDefs().Add("TIPSERIE", ftInteger, 0);
        st.FieldDefs().Add("SERIE", ftString, 50);
        st.CreateDataSet();
        st.Append();
        st.Fields(0)->SetAsLargeInt(1);
        if (double(c.tg) != 0)
            st.Fields(1)->SetAsDateTime(c.tg);
        st.Fields(2)->SetAsInteger(c.tipSerie);
        st.Fields(3)->SetAsString(c.serie);
        st.Post();
        bool poate = false;
        f->ConditiePreluareAutomata(m->LivrTot, &st, poate);
        EXPECT_EQ(poate, c.accept);
    }
}

// What a text import left of an article and serial caps every later take-over of them, and only of them.
TEST_F(OrderReserve, TheTextImportsRemainingQuantitiesCapLaterTakeOvers)
{
    Comanda();
    f->RestRezervStoc["1"]["L1"] = 5;
    TMemTable st(nullptr);
    st.FieldDefs().Add("CODOBIECT", ftLargeint, 0);
    st.FieldDefs().Add("SERIE", ftString, 50);
    st.CreateDataSet();
    auto pozitie = [&](int64_t obiect, const char *serie)
    {
        st.Append();
        st.Fields(0)->SetAsLargeInt(obiect);
        st.Fields(1)->SetAsString(serie);
        st.Post();
    };
    pozitie(1, "L1");
    double kant = 3;
    f->AjustareKantRezervata(nullptr, &st, kant);
    EXPECT_DOUBLE_EQ(kant, 3);
    kant = 4;
    f->AjustareKantRezervata(nullptr, &st, kant);
    EXPECT_DOUBLE_EQ(kant, 2) << "what the first take left";
    EXPECT_DOUBLE_EQ(f->RestRezervStoc["1"]["L1"], 0);
    bool poate = true;
    f->PrelRezervariDinTxt = true;
    f->ConditiePreluareAutomata(nullptr, &st, poate);
    EXPECT_FALSE(poate) << "nothing left of it for the import";
    f->PrelRezervariDinTxt = false;
    pozitie(1, "L2");
    kant = 4;
    f->AjustareKantRezervata(nullptr, &st, kant);
    EXPECT_DOUBLE_EQ(kant, 4) << "another serial is not capped";
}

// The accepted quantities brought down to the reserved ones: a line without reservations goes, a line reserved in
// part keeps its reservation in its own unit and its link rows follow in main units.
TEST_F(OrderReserve, AcceptedQuantitiesAreBroughtDownToWhatIsReserved)
{
    Comanda();
    const int64_t fara = LinieNecesar(4);
    const int64_t partial = LinieNecesar(6, [](TDataSet *d) { d->FieldByName("Paritate")->SetAsFloat(2); });
    RandManual(partial, 2, 1, 0, 2);
    m->CmdLink->Append();
    m->CmdLink->FieldByName("CodComanda1")->SetAsLargeInt(partial);
    m->CmdLink->FieldByName("Cant")->SetAsFloat(12);
    m->CmdLink->Post();
    f->Echilibreaza_Comand1_LivrTot();
    EXPECT_FALSE(L()->Locate("CodComanda1", Variant(static_cast<long long>(fara)), {}));
    ASSERT_TRUE(L()->Locate("CodComanda1", Variant(static_cast<long long>(partial)), {}));
    EXPECT_DOUBLE_EQ(L()->FieldByName("CantAcceptat")->AsFloat(), 2) << "2 x 2 reserved / parity 2";
    ASSERT_TRUE(m->CmdLink->Locate("CodComanda1", Variant(static_cast<long long>(partial)), {}));
    EXPECT_DOUBLE_EQ(m->CmdLink->FieldByName("Cant")->AsFloat(), 4) << "in main units";
}

// The automatic take-over against the sandbox's stock, the save, and the stored order read in another session: each
// line's reserved quantity is the sum of its resolved reservation lines, and what the stock positions hold.
TEST_F(OrderReserve, TheAutomaticTakeOverIsSavedAsTheSumOfTheResolvedLines)
{
    for (const char *s : {
             "INSERT INTO ncont (codcont, simbol) VALUES (9371, '371') ON CONFLICT DO NOTHING",
             "INSERT INTO ioart (codioart, den_ioart) VALUES (11, 'Marfuri') ON CONFLICT DO NOTHING",
             "INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg, cont, difpret, "
             "aretvaneex) VALUES (9011, 11, 0, 999999, 2020, 1, 0, 9371, 0, 0) ON CONFLICT DO NOTHING",
             "INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (7201, 'Depozit rezervari', 1793) "
             "ON CONFLICT DO NOTHING",
             "INSERT INTO nir (codnir, gest, operat, anulat, datanir, tipnir) VALUES (97201, 7201, 1, 0, "
             "'2024-01-02', 1), (97202, 7201, 1, 0, '2024-01-05', 1)",
             "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, umsec, pret, adaos, tva, tipserie, rest, "
             "restum1, restum2, cantnir, tipdocachiz) VALUES (97211, 97201, 1, 11, 1, 10, 2, 0.19, 0, 3.25, 0, 0, "
             "3.25, 1), (97212, 97202, 1, 11, 1, 11, 2, 0.19, 0, 4, 0, 0, 4, 1)",
         })
        Exec(s);
    // the header the save asks for: a number, a partner with its location and fiscal code
    Comanda(
        [](TDataSet *t)
        {
            for (auto [pos, v] : {std::pair{6, 1}, std::pair{9, 1}, std::pair{20, 3}, std::pair{22, 1},
                                  std::pair{11, 2024}, std::pair{12, 1}})
                t->Fields(pos)->SetAsLargeInt(v);
        });
    std::vector<String> mesaje;
    auto mesajVechi = m->Mesaj;
    m->Mesaj = [&](const String &s, int32_t t)
    {
        mesaje.push_back(s);
        return mesajVechi(s, t);
    };
    const int64_t linie = LinieNecesar(5.5);
    Rezerva(5.5);
    ASSERT_EQ(Rezervari(linie).size(), 1u);
    TDataSet *lt = m->LivrTot;
    lt->First();
    lt->Edit();
    lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(7201);
    lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(11);
    lt->Post();
    f->BPrelAutClick(nullptr);
    std::map<int64_t, double> pozitii;
    for (m->Livr1->First(); !m->Livr1->Eof(); m->Livr1->Next())
        pozitii[m->Livr1->FieldByName("CodNirStoc")->AsLargeInt()] += m->Livr1->FieldByName("Cant")->AsFloat();
    EXPECT_EQ(pozitii, (std::map<int64_t, double>{{97211, 3.25}, {97212, 2.25}})) << "the older receipt first";
    EXPECT_EQ(Rezervari(linie), (RR{{5.5, 1, 0}}));
    {
        // another session sees the positions held until the save releases them
        TQlvSQLConnection *b = NewConnection("DEMO", "admin");
        b->Open();
        EXPECT_EQ(Scalar(b, "SELECT string_agg(codnirstoc || ':' || cant::numeric(15,3), ',' ORDER BY codnirstoc) "
                            "FROM stoclock WHERE codnirstoc IN (97211, 97212)"),
                  "97211:3.250,97212:2.250");
        b->Close();
    }

    MsgDlgUnattended = true;
    m->ComandTable->NetPost();
    MsgDlgUnattended = false;
    for (const String &s : mesaje)
        ADD_FAILURE() << s.toStdString();
    const String cod = Val("SELECT max(codcomanda) FROM comanda");
    ASSERT_FALSE(cod.isEmpty());
    TQlvSQLConnection *alta = NewConnection("DEMO", "admin");
    alta->Open();
    const String rezervat = Scalar(alta, "SELECT c1.rezervat70 FROM comanda1 c1 WHERE c1.codcomanda = " + cod);
    const String suma = Scalar(alta, "SELECT sum(lt.cant) FROM livrtot lt JOIN comanda1 c1 ON c1.codcomanda1 = "
                                     "lt.codiesint1 WHERE c1.codcomanda = " + cod + " AND lt.stocrezolvat = 1");
    const String pozitiiSql = Scalar(alta, "SELECT string_agg(l1.codnirstoc || ':' || l1.cant::numeric(15,3), ',' "
                                           "ORDER BY l1.codnirstoc) FROM livr1 l1 JOIN livrtot lt ON lt.codlivrtot = "
                                           "l1.codlivrtot JOIN comanda1 c1 ON c1.codcomanda1 = lt.codiesint1 WHERE "
                                           "c1.codcomanda = " + cod);
    alta->Close();
    EXPECT_EQ(StrToFloat(rezervat), StrToFloat(suma));
    EXPECT_EQ(suma, "5,50000") << "at the column's scale";
    EXPECT_EQ(pozitiiSql, "97211:3.250,97212:2.250");
}

// A value-only reservation line never opens the stock picker; a dedicated one is not re-picked by a double click;
// a change of the line's supplying subunit gives its reservation lines that subunit's unit, or none the user may
// not use.
TEST_F(OrderReserve, ThePickerAndTheSupplyingSubunitFollowTheReservationLine)
{
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (7301, 'Depozit sursa', 5) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nartobjimp (codobjimp, codobiect, codsubunit, gestimplicita) VALUES (97401, 1, 5, 7301)");
    Comanda();
    const int64_t linie = LinieNecesar(2);
    Rezerva(2);
    int alegeri = 0;
    f->AlegeDinStoc = [&](int64_t) { ++alegeri; };
    TDataSet *lt = m->LivrTot;
    lt->First();
    // the engines react to a reservation line's columns and post it: each write finds it in edit
    auto scrie = [lt](int32_t Poz, int64_t v)
    {
        if (lt->State() != dsEdit)
            lt->Edit();
        lt->Fields(Poz)->SetAsLargeInt(v);
        if (lt->State() == dsEdit)
            lt->Post();
    };
    for (const auto &[mg, dedicat, deschis] : {std::tuple{5, 0, 0}, std::tuple{0, 9, 0}, std::tuple{0, 0, 1}})
    {
        scrie(fLIVRTOT_MG, mg);
        scrie(fLIVRTOT_CodComand1Orig, dedicat);
        alegeri = 0;
        f->LLivrTotDataDblClick();
        EXPECT_EQ(alegeri, deschis) << "MG " << mg << ", dedicated " << dedicat;
    }
    scrie(fLIVRTOT_MG, 5);
    alegeri = 0;
    f->SolveRezervari();
    EXPECT_EQ(alegeri, 0) << "value-only: no picker";

    // the line's unit in the new subunit
    const int64_t implicita = GetGestImplicita(1, 5);
    ASSERT_EQ(implicita, 7301) << "the article's default unit";
    L()->Locate("CodComanda1", Variant(static_cast<long long>(linie)), {});
    L()->Edit();
    L()->FieldByName("SubunitSursa")->SetAsLargeInt(5);
    L()->Post();
    lt->Locate("CodIesInt1", Variant(static_cast<long long>(linie)), {});
    EXPECT_EQ(lt->Fields(fLIVRTOT_Gest)->AsLargeInt(), implicita);
    EXPECT_EQ(g_SubunitateDoc, 1793) << "the document's subunit comes back";
    // outside the user's dedicated units: none
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (7302)");
    KConst->ResetGestiuniDedicate();
    L()->Edit();
    L()->FieldByName("SubunitSursa")->SetAsLargeInt(0);
    L()->Post();
    L()->Edit();
    L()->FieldByName("SubunitSursa")->SetAsLargeInt(5);
    L()->Post();
    lt->Locate("CodIesInt1", Variant(static_cast<long long>(linie)), {});
    EXPECT_EQ(lt->Fields(fLIVRTOT_Gest)->AsLargeInt(), 0);
    Exec("DELETE FROM tmp_gestdedicate");
    KConst->ResetGestiuniDedicate();
}

// The reservation tab of a client order with a launched line and a reserved one (a second window: the first page
// control of a process draws its tabs otherwise).
TEST_F(OrderReserve, TheReservationTabPicture)
{
    Comanda();
    LinieNecesar(4, [](TDataSet *d) { d->FieldByName("CuLansare")->SetAsInteger(1); });
    LinieNecesar(3);
    Rezerva(2);
    f.reset();
    f = std::make_unique<TFrmComenzi>(nullptr);
    f->Show();
    f->PC->SetActivePage(f->TBRezStoc);
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/order_reservation_tab.png", &why))
        << why.toStdString();
    f->Hide();
}
