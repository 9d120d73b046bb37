// Two sessions selling the last units of one stock position at once: the shop's window sells them in the first
// session while a second session holds a sale of the same units in a sales module of its own (the sales window
// works over the process's one module); the one saved first goes through, the other is refused by its save's stock
// check, and the position never goes below zero.
#include "tests/flows/FlowFixture.h"
#include "tests/documents/outputs/LivrareIesire.h"

#include "documents/CarneteDoc.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "tools/QlvTools.h"

namespace flows
{

// A sale of the article from a stock position made in its own module over the session, as the window leaves it
// before its save: the header, one line, its delivery from the position. Not saved.
std::unique_ptr<TIesiriDB> FirstWeek::VanzareFaraFereastra(TQlvSQLConnection *c, int64_t Ob, double Cant, double PU,
                                                           int64_t Pozitie)
{
    std::unique_ptr<TIesiriDB> m(dynamic_cast<TIesiriDB *>(TIesiriDB::Make(nullptr, c)));
    m->SetTag(19);
    m->V_LISTA_IESIRI->OnCustomizeSqlText(m->V_LISTA_IESIRI);
    TDataSet *lista = m->V_LISTA_IESIRI->GetView(19);
    if (!lista->Active())
        lista->Open();
    TQlvDBMasterTable *T = m->IesTable;
    T->Open();
    // the books' numbers taken and held through the session's own connection, as in a process of its own (the
    // books work over the process's main connection)
    for (TCarnetDoc *k : {m->CarnetIesiri, m->CarnetLivrari, m->CarnetCertif})
    {
        k->RemoteConnection = c;
        k->RemoteAdmin = c->Admin();
    }
    Raspunsuri(m.get());
    T->SkipCancelMess = true;
    T->NetAppend();
    T->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 10));
    T->Fields(fIESIRI_Partener)->SetAsInteger(Client);
    T->Fields(fIESIRI_Codlocatie)->SetAsInteger(ClientLoc);
    T->Fields(fIESIRI_Codfiscal)->SetAsInteger(ClientFisc);
    const double valoare = Cant * PU;
    T->Fields(fIESIRI_Valdoc)->SetAsFloat(valoare * 1.19);
    T->Fields(fIESIRI_Tvadoc)->SetAsFloat(valoare * 0.19);
    TQlvDBDetailTable *L = m->Iesiri1;
    L->Append();
    L->Fields(fIESIRI1_Indexlocal)->SetAsInteger(1);
    L->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
    L->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(Ob);
    L->Fields(fIESIRI1_Codtva)->SetAsInteger(1);
    L->Fields(fIESIRI1_Proctva)->SetAsFloat(19);
    L->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    L->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
    L->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
    L->Post();
    const int64_t linie = L->Fields(fIESIRI1_Codies1)->AsLargeInt();
    // Stand-in: sales window (IesiriFrm): its delivery page is written as the window fills it
    LivrareIesire(m.get(), linie, EncodeDate(2024, 1, 10), Ob, Gest, Cant, Pozitie);
    return m;
}

void FirstWeek::DouaSesiuni()
{
    // the 6 units of the article left at its receipt's position after the invoice
    ASSERT_EQ(Stoc(Obiect), "1:6");
    const std::string facturi = V("SELECT count(*) FROM iesiri");
    // the second session holds its sale of the 6 units
    TQlvSQLConnection *b = Sesiune();
    std::unique_ptr<TIesiriDB> mb = VanzareFaraFereastra(b, Obiect, 6, 5, Pozitii[0]);
    const std::string nrB = mb->IesTable->Fields(fIESIRI_Nrdoc)->AsString().toStdString();
    // the shop's window sells the same 6 in the first session and saves first
    FereastraVanzare(a, 19);
    TQlvDBMasterTable *T = IesiriDB->IesTable;
    T->Fields(fIESIRI_Partener)->SetAsInteger(Client);
    AlegeClient(fe.get());
    if (HasFatalFailure())
        return;
    T->Fields(fIESIRI_Codlocatie)->SetAsInteger(ClientLoc);
    T->Fields(fIESIRI_Codfiscal)->SetAsInteger(ClientFisc);
    LinieVanzare(Obiect, 6, 5, 0, Pozitii[0]);
    T->NetPost();
    const int64_t prima = T->Fields(fIESIRI_Codies)->AsLargeInt();
    InchideVanzare();
    std::string m;
    for (const String &x : Mesaje)
        m += x.toStdString() + " | ";
    EXPECT_GT(prima, 0) << m;
    EXPECT_TRUE(Mesaje.empty()) << m;
    EXPECT_EQ(Stoc(Obiect), "1:0");
    Mesaje.clear();
    // the second session's save: refused by the stock check, its document not written
    bool refuzat = false;
    try
    {
        mb->IesTable->NetPost();
    }
    catch (const EAbort &)
    {
        refuzat = true;
    }
    catch (const Exception &e)
    {
        refuzat = true;
        Mesaje.push_back(e.Message());
    }
    refuzat = refuzat || mb->IesTable->NetState() != dsNetBrowse;
    m.clear();
    for (const String &x : Mesaje)
        m += x.toStdString() + " | ";
    EXPECT_TRUE(refuzat) << m;
    ASSERT_EQ(Mesaje.size(), 1u) << m;
    EXPECT_EQ(doctests::Shown(Mesaje[0]).toStdString(),
              doctests::Shown("Atentie, Stoc negativ la articolul## " + GetDenObiectEXT(Obiect) +
                              " ## Receptia este mai mica decat suma livrarilor.")
                  .toStdString());
    if (mb->IesTable->NetState() != dsNetBrowse)
        mb->IesTable->NetCancel();
    mb->IesTable->Close();
    mb.reset();
    // the number the second session held goes back to its book, free for the next invoice
    EXPECT_EQ(V("SELECT nrdoc FROM iesiri WHERE codies = " + IntToStr(prima)), std::to_string(std::stoi(nrB) + 1))
        << "the first session's invoice takes the number after the one the second session holds";
    EXPECT_EQ(V("SELECT (SELECT count(*) FROM docfree WHERE codcarnet = 7019 AND " + String::fromStdString(nrB) +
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
