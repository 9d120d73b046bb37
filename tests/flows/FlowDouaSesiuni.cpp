// Two sessions selling the last units of one stock position at once: a second session, a process of its own over its
// own connection, holds a sale of the units in its sales window; the shop's window in the first session finds them
// held and takes none; the second saves its sale, and the position never goes below zero.
#include "tests/flows/FlowFixture.h"

#include "documents/CarneteDoc.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/stockpicking/StocLinkFrm.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "platform/vcl/Messages.h"
#include "tools/QlvTools.h"

namespace flows
{

void FirstWeek::DouaSesiuni()
{
    // the 6 units of the article left at its receipt's position after the invoice
    ASSERT_EQ(Stoc(Obiect), "1:6");
    const std::string facturi = V("SELECT count(*) FROM iesiri");
    // the second session's window, as in a process of its own over its connection, holds its sale of the 6 units
    TQlvSQLConnection *b = Sesiune();
    std::unique_ptr<TFrmIesiri> feB;
    TIesiriDB *mb = nullptr;
    String numeB, numeFB;
    // whatever happens, the first session's window closes, then the second's, and the process gets its connection
    struct Inchidere
    {
        FirstWeek *f;
        std::unique_ptr<TFrmIesiri> &fe;
        TIesiriDB *&m;
        String &nume, &numeF;
        TQlvSQLConnection *b;
        TQlvSQLConnection *principala = Qlv32_MainSQLConnection;
        ~Inchidere()
        {
            if (m)
            {
                f->InchideVanzare();
                m->SetName(nume);
                if (fe)
                    fe->SetName(numeF);
                IesiriDB = m;
                f->fe = std::move(fe);
                Qlv32_MainSQLConnection = b;
            }
            f->InchideVanzare();
            Qlv32_MainSQLConnection = principala;
        }
    } inchidere{this, feB, mb, numeB, numeFB, b};
    TQlvSQLConnection *principala = inchidere.principala;
    Qlv32_MainSQLConnection = b;
    FereastraVanzare(b, 19);
    TQlvDBMasterTable *TB = IesiriDB->IesTable;
    TB->Fields(fIESIRI_Partener)->SetAsInteger(Client);
    AlegeClient(fe.get());
    if (HasFatalFailure())
        return;
    TB->Fields(fIESIRI_Codlocatie)->SetAsInteger(ClientLoc);
    TB->Fields(fIESIRI_Codfiscal)->SetAsInteger(ClientFisc);
    LinieVanzare(Obiect, 6, 5, 0, Pozitii[0]);
    Qlv32_MainSQLConnection = principala;
    const std::string nrB = TB->Fields(fIESIRI_Nrdoc)->AsString().toStdString();
    EXPECT_TRUE(Mesaje.empty()) << Toate();
    // that window and its module wait while the first session works in a window of its own
    feB = std::move(fe);
    mb = IesiriDB;
    IesiriDB = nullptr;
    // the process's one module name goes to the first session's
    numeB = mb->Name();
    mb->SetName(numeB + "_B");
    numeFB = feB->Name();
    feB->SetName(numeFB + "_B");
    // the shop's window in the first session: the position's 6 units are held by the other window, its stock list
    // offers none of them and takes none; the shop gives the sale up
    FereastraVanzare(a, 19);
    TQlvDBMasterTable *T = IesiriDB->IesTable;
    const std::string nrA = T->Fields(fIESIRI_Nrdoc)->AsString().toStdString();
    T->Fields(fIESIRI_Partener)->SetAsInteger(Client);
    AlegeClient(fe.get());
    if (HasFatalFailure())
        return;
    T->Fields(fIESIRI_Codlocatie)->SetAsInteger(ClientLoc);
    T->Fields(fIESIRI_Codfiscal)->SetAsInteger(ClientFisc);
    LinieVanzare(Obiect, 6, 5, 0, 0);
    double oferit = -1, luat = -1;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto *s = dynamic_cast<TStocLink *>(&w);
            if (s && s->ViewSToc->Locate("CODNIRSTOC", Variant(static_cast<long long>(Pozitii[0])), {}))
            {
                TQlvDBSQLTable *v = s->ViewSToc;
                oferit = v->FieldByName("STOC")->AsFloat();
                s->StocGrid->SetFocus();
                s->StocGrid->SetSelectedField(v->FieldByName("PRELUAT"));
                h.ProcessMessages();
                h.Type(s->StocGrid, "6");
                h.Key(s->StocGrid->InplaceEditor() ? static_cast<TWinControl *>(s->StocGrid->InplaceEditor())
                                                   : s->StocGrid,
                      VK_RETURN);
                luat = v->FieldByName("PRELUAT")->AsFloat();
            }
            w.SetModalResult(mrCancel);
        });
    fe->PCIesiri->SetActivePage(fe->TbLivrare);
    h.ProcessMessages();
    DubluClic(fe->LLivrTot, "DenObiect");
    EXPECT_EQ(h.PendingExpectations(), 0) << Toate();
    EXPECT_EQ(oferit, 0) << "the units another window holds are not offered";
    EXPECT_EQ(luat, 0) << "nor taken";
    InchideVanzare();
    std::string m;
    for (const String &x : Mesaje)
        m += x.toStdString() + " | ";
    EXPECT_TRUE(Mesaje.empty()) << m;
    EXPECT_EQ(Stoc(Obiect), "1:6");
    // the second session saves its sale of the 6 units
    mb->SetName(numeB);
    feB->SetName(numeFB);
    IesiriDB = mb;
    mb = nullptr;
    fe = std::move(feB);
    Qlv32_MainSQLConnection = b;
    SalveazaVanzare();
    const int64_t prima = TB->Fields(fIESIRI_Codies)->AsLargeInt();
    m.clear();
    for (const String &x : Mesaje)
        m += x.toStdString() + " | ";
    EXPECT_GT(prima, 0) << m;
    EXPECT_TRUE(Mesaje.empty()) << m;
    InchideVanzare();
    Qlv32_MainSQLConnection = principala;
    // each window took its own number; the one given up goes back to its book, none stays held
    EXPECT_EQ(V("SELECT nrdoc FROM iesiri WHERE codies = " + IntToStr(prima)), nrB);
    EXPECT_NE(nrA, nrB);
    EXPECT_EQ(V("SELECT (SELECT count(*) FROM docfree WHERE codcarnet = 7019 AND " + String::fromStdString(nrA) +
                " BETWEEN startnr AND endnr) || ':' || (SELECT count(*) FROM doclock WHERE codcarnet = 7019)"),
              "1:0");
    // one sale more than before, the position emptied and never below zero
    EXPECT_EQ(V("SELECT count(*) FROM iesiri"), std::to_string(std::stoi(facturi) + 1));
    EXPECT_EQ(Stoc(Obiect), "1:0");
    EXPECT_EQ(V("SELECT count(*) FROM nirstoc s WHERE s.cantnir < (SELECT COALESCE(sum(l1.cant), 0) FROM livr1 l1 "
                "JOIN livr l ON l.codlivr = l1.codlivr WHERE l1.codnirstoc = s.codnirstoc AND l.operat = 1 AND "
                "COALESCE(l.anulat, 0) = 0)"),
              "0");
    EXPECT_EQ(V("SELECT string_agg(l1.cant::float8::text, ' ') FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr "
                "WHERE l.codies = " + IntToStr(prima)),
              "6");
}

} // namespace flows
