// Two sessions selling the last units of one stock position at once: the shop's window sells them in the first
// session while a second session, a process of its own over its own connection, holds a sale of the same units in
// its sales window; the one saved first goes through, the other is refused by its save's stock check, and the
// position never goes below zero.
#include "tests/flows/FlowFixture.h"

#include "documents/CarneteDoc.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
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
    mb->SetName(numeB);
    feB->SetName(numeFB);
    IesiriDB = mb;
    mb = nullptr;
    fe = std::move(feB);
    Qlv32_MainSQLConnection = b;
    bool refuzat = false;
    try
    {
        TB->NetPost();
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
    refuzat = refuzat || TB->NetState() != dsNetBrowse;
    m.clear();
    for (const String &x : Mesaje)
        m += x.toStdString() + " | ";
    EXPECT_TRUE(refuzat) << m;
    EXPECT_EQ(Mesaje.size(), 1u) << m;
    if (!Mesaje.empty())
        EXPECT_EQ(doctests::Shown(Mesaje[0]).toStdString(),
                  doctests::Shown("Atentie, Stoc negativ la articolul## " + GetDenObiectEXT(Obiect) +
                                  " ## Receptia este mai mica decat suma livrarilor.")
                      .toStdString());
    InchideVanzare();
    Qlv32_MainSQLConnection = principala;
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
