// The launch's project nodes: loading a launched line's project and equivalents, the needs of the nodes, what
// covers each node, and the stock reservations made for the nodes.
#include "production/data/NLansareDB.h"
#include "production/data/NProiectDB.h"
#include "production/data/RetetaCampuri.h"
#include "production/data/RezComFrm.h"

#include "documents/CarneteDoc.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <memory>

namespace
{
using reteta::Cod;
using reteta::Real;

Variant V(int64_t v)
{
    return Variant(static_cast<long long>(v));
}

// A cursor of its own over every row of the table, sharing its rows.
std::unique_ptr<TMemTable> Cursor(TDataSet *t)
{
    auto c = std::make_unique<TMemTable>(nullptr);
    c->CloneCursor(*t, true);
    return c;
}

void Scrie(TDataSet *d, const char *c, double v)
{
    if (!reteta::InEditare(d))
        d->Edit();
    d->FieldByName(c)->SetAsFloat(v);
}

// The filter of a table, put back when the scope ends.
class TFiltruSalvat
{
public:
    explicit TFiltruSalvat(TDataSet *t) : T(t), Filtru(t->Filter()), Filtrat(t->Filtered()) {}
    ~TFiltruSalvat()
    {
        T->SetFilter(Filtru);
        T->SetFiltered(Filtrat);
    }
    TFiltruSalvat(const TFiltruSalvat &) = delete;
    TFiltruSalvat &operator=(const TFiltruSalvat &) = delete;

private:
    TDataSet *T;
    String Filtru;
    bool Filtrat;
};
} // namespace

// ---- loading

void TLansareDB::IncarcaProiectNou()
{
    delete ProiectNod1;
    ProiectNod1 = nullptr;
    const int64_t linie = Cod(Lansare0, "CodCmd1"), proiect = Cod(Lansare0, "CodProiect");
    const int64_t lansat = Cod(Lansare0, "CodLansare0");
    const double cant = Real(Lansare0, "Cant"), cantUM1 = Real(Lansare0, "CantUM1");
    const double d1 = Real(Lansare0, "D1"), d2 = Real(Lansare0, "D2"), d3 = Real(Lansare0, "D3");
    struct TElibereaza
    {
        TQlvDBSQLTable *&Q;
        ~TElibereaza()
        {
            delete Q;
            Q = nullptr;
        }
    } elibereaza{ProiectNod1};
    if (Cod(Lansare0, "SursaNoduri") < 1)
        NProiectDB::GetRecordsProiectNod(linie, proiect, ProiectNod1, cant, cantUM1, true, d1, d2, d3);
    else
        NProiectDB::GetRecordsProiectNodPtLansari(linie, proiect, ProiectNod1, cant, cantUM1, true, d1, d2, d3);
    TQlvDBSQLTable *q = ProiectNod1;
    for (q->First(); !q->Eof(); q->Next())
    {
        ProiectNod->Append();
        ProiectNod->FieldByName("CodLansare0")->SetAsLargeInt(lansat);
        for (int i = 0; i < ProiectNod->FieldCount(); ++i)
        {
            TField *f = ProiectNod->Fields(i);
            const String n = f->FieldName().toUpper();
            if (n == "CODNODLANS" || n == "CODLANSARE" || n == "CODLANSARE0")
                continue;
            if (TField *s = q->FindField(f->FieldName()))
                f->SetValue(s->Value());
        }
        ProiectNod->Post();
    }
    // the covers already generated for the line's nodes
    const struct
    {
        TDataSet *Linii;
        const char *Total;
    } acoperiri[] = {{Lansare1, "TotalComInt"}, {Lansare2, "TotalComFurn"}, {Lansare3, "TotalRezervat"}};
    auto noduri = Cursor(ProiectNod);
    for (const auto &a : acoperiri)
    {
        if (!a.Linii->Active())
            continue;
        auto l = Cursor(a.Linii);
        for (l->First(); !l->Eof(); l->Next())
        {
            if (Cod(l.get(), "CodLansare0") != lansat ||
                !noduri->Locate("CodProiectNod;CodLansare0", VarArrayOf({V(Cod(l.get(), "CodProiectNod")), V(lansat)})))
                continue;
            const double c = Real(l.get(), "Cant");
            Scrie(noduri.get(), a.Total, Real(noduri.get(), a.Total) + c);
            Scrie(noduri.get(), "TotalRezolvat", Real(noduri.get(), "TotalRezolvat") + c);
            noduri->Post();
        }
    }
}

void TLansareDB::IncarcaNodEchivNou()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conexiune());
    q.SetSQLText("SELECT * FROM <owner>.NODECHIV WHERE CODCOMANDA1 = " + IntToStr(Cod(Lansare0, "CodCmd1")));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
    {
        NodEchiv->Append();
        for (const char *c : {"CodComanda1", "CodProiectNod", "CodObiect", "Tip", "Paritate", "D1", "D2", "D3"})
            NodEchiv->FieldByName(c)->SetValue(q.FieldByName(c)->Value());
        NodEchiv->Post();
    }
}

void TLansareDB::GetInfoEchiv(int64_t CodMat, int64_t &aCodObiect, int32_t &Tip, double &Paritate)
{
    aCodObiect = 0;
    Tip = 0;
    Paritate = 1;
    if (!ProiectNod->Active() || !Lansare4->Active() || Lansare4->IsEmpty())
        return;
    auto c = Cursor(ProiectNod);
    if (c->Locate("CodProdMat;CodLansare0", VarArrayOf({V(CodMat), V(Cod(Lansare4, "CodLansare0"))})))
    {
        aCodObiect = Cod(c.get(), "CodObiect");
        Tip = int32_t(Cod(c.get(), "TipEchiv"));
        Paritate = Real(c.get(), "Paritate");
    }
}

// ---- needs

void TLansareDB::UpdateNecesar(double Cant)
{
    auto c = Cursor(ProiectNod);
    const int64_t lansat = Cod(Lansare0, "CodLansare0");
    // the root of the current launched line; without one, or of quantity 0, the ratio counts 0
    double raport = 0;
    if (c->Locate("NodOriginal;CodLansare0", VarArrayOf({V(0), V(lansat)})) && Real(c.get(), "Cant") != 0)
        raport = Cant / Real(c.get(), "Cant");
    c->SetFilter("NodOriginal = " + IntToStr(Cod(ProiectNod, "CodProiectNod")) + " and CodLansare0 = " +
                 IntToStr(lansat));
    c->SetFiltered(true);
    for (c->First(); !c->Eof(); c->Next())
    {
        Scrie(c.get(), "Necesar", raport * Real(c.get(), "Cant"));
        Scrie(c.get(), "NecesarUM1", raport * Real(c.get(), "CantUM1"));
        c->Post();
    }
}

void TLansareDB::ActualizeazaNecesar()
{
    const double cant = Real(Lansare0, "Cant");
    const TBookmark b = ProiectNod->GetBookmark();
    for (ProiectNod->First(); !ProiectNod->Eof(); ProiectNod->Next())
        UpdateNecesar(cant);
    if (!b.isEmpty())
        ProiectNod->GotoBookmark(b);
}

void TLansareDB::MakeZeroNecesar()
{
    ProiectNod->DisableControls();
    for (ProiectNod->First(); !ProiectNod->Eof(); ProiectNod->Next())
        if (Cod(ProiectNod, "NodOriginal") != 0)
        {
            Scrie(ProiectNod, "Necesar", 0);
            ProiectNod->Post();
        }
    ProiectNod->EnableControls();
}

// ---- totals

void TLansareDB::TotalPeNod(TDataSet *Linii, const char *Camp)
{
    double s = 0;
    if (Linii->Active())
    {
        TMemTable c(nullptr);
        // as the table is filtered now
        c.CloneCursor(*Linii, false);
        for (c.First(); !c.Eof(); c.Next())
            s += Real(&c, "Cant");
    }
    Scrie(ProiectNod, Camp, s);
    ProiectNod->Post();
}

void TLansareDB::SetTotalComInt()
{
    reteta::PosteazaDacaEditeaza(Lansare1);
    TotalPeNod(Lansare1, "TotalComInt");
}

void TLansareDB::SetTotalComFurn()
{
    TotalPeNod(Lansare2, "TotalComFurn");
}

void TLansareDB::SetTotalRezervat()
{
    TotalPeNod(Lansare3, "TotalRezervat");
}

void TLansareDB::SetTotalRezolvat()
{
    Scrie(ProiectNod, "TotalRezolvat",
          Real(ProiectNod, "TotalComFurn") + Real(ProiectNod, "TotalComInt") + Real(ProiectNod, "TotalRezervat"));
    ProiectNod->Post();
}

int32_t TLansareDB::NrComIntPeNod(int64_t CodProiectNod)
{
    TMemTable *c = Lansare1->Clone();
    c->SetFilter("CodProiectNod = " + IntToStr(CodProiectNod) + " AND CodCmd1 > 0");
    c->SetFiltered(true);
    return c->RecordCount();
}

// ---- reservations

void TLansareDB::GetRez(TQlvDBSQLTable *&Rez)
{
    const TAnLuna l = fg_AnLuna_Lucru(Conexiune());
    const String luna = IntToStr(l.An) + " * 12 + " + IntToStr(l.Luna);
    const String luat = "COALESCE((SELECT SUM(L1.CANT) FROM <OWNER>.LANSARE1 L1 WHERE L1.CODREZERVATS = "
                        "R.CODREZERVATS AND L1.CODLANSARE <> " +
                        IntToStr(Cod(Lansare, "CodLansare")) + "), 0)";
    Rez = new TQlvDBSQLTable(nullptr);
    Rez->SetConnection(Conexiune());
    Rez->SetSQLText(
        "SELECT R.CODREZERVATS, R.CODCOMANDA1, R.CODNIRSTOC, R.CODNIRSER, R.REZERVATINI - " + luat +
        " AS CANTREZERVAT, R.REST - " + luat +
        " AS REST, R.UMSEC, R.CODCMDPRODMAT, R.REZERVATINI, G.CODGEST, IOA.CODIOART, NS.CODOBIECT, "
        "R.REST AS RESTDEFOLOSIT, "
        "CASE WHEN NS.TIPDOCACHIZ = 7 THEN (SELECT X.DEN_GEST FROM <OWNER>.NGEST X WHERE X.CODGEST = NS.CODGESTPROD) "
        "ELSE (SELECT X.DEN_PART FROM <OWNER>.NPART X WHERE X.CODPART = NS.FURN) END || ' ' || "
        "TO_CHAR(NS.DATAACHIZ, 'DD.MM.YYYY') AS NIRSTOC "
        "FROM <OWNER>.COMANDA1 C1 "
        "JOIN <OWNER>.REZERVATS R ON R.CODCOMANDA1 = C1.CODCOMANDA1 "
        "JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = R.CODNIRSTOC "
        "LEFT JOIN <OWNER>.NIR N ON N.CODNIR = NS.CODNIR "
        "LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = N.GEST "
        "LEFT JOIN <OWNER>.IOART1 IOA ON IOA.CODIOART = NS.CODIOART AND IOA.ANSTART * 12 + IOA.LUNASTART = "
        "(SELECT MAX(IO2.ANSTART * 12 + IO2.LUNASTART) FROM <OWNER>.IOART1 IO2 WHERE IO2.CODIOART = NS.CODIOART AND "
        "IO2.ANSTART * 12 + IO2.LUNASTART <= " +
        luna + ") WHERE C1.CODCOMANDA = " + IntToStr(Cod(Lansare, "CodComanda")) +
        " ORDER BY R.CODREZERVATS");
    Rez->Open();
}

void TLansareDB::BagaRezervari(TQlvDBSQLTable *Rez, int64_t aCodObiect, double Cant)
{
    TFiltruSalvat pastreaza(Rez);
    Rez->SetFilter("CodObiect = " + IntToStr(aCodObiect));
    Rez->SetFiltered(true);
    for (Rez->First(); !Rez->Eof() && Cant > 0; Rez->Next())
    {
        const double rest = Real(Rez, "Rest");
        const double da = rest < Cant ? rest : Cant;
        if (da <= 0)
            continue;
        Lansare3->Append();
        Lansare3->FieldByName("CodRezervatS")->SetAsLargeInt(Cod(Rez, "CodRezervatS"));
        Lansare3->FieldByName("Cant")->SetAsFloat(da);
        Lansare3->FieldByName("Sursa")->SetAsString(Rez->FieldByName("NirStoc")->AsString());
        Lansare3->Post();
        TField *r = Rez->FieldByName("Rest");
        r->SetReadOnly(false);
        Rez->Edit();
        r->SetAsFloat(rest - da);
        Rez->Post();
        Cant -= da;
    }
}

void TLansareDB::GetRezervari()
{
    ClearLansare3();
    TQlvDBSQLTable *rez = nullptr;
    GetRez(rez);
    std::unique_ptr<TQlvDBSQLTable> elibereaza(rez);
    auto c = Cursor(ProiectNod);
    for (c->First(); !c->Eof(); c->Next())
    {
        // the reservation line goes under this node and launched line
        ProiectNod->Locate("CodNodLans", V(Cod(c.get(), "CodNodLans")));
        BagaRezervari(rez, Cod(c.get(), "CodObiect"), Real(c.get(), "Necesar") - Real(c.get(), "TotalRealizat"));
    }
}

void TLansareDB::ClearLansare3()
{
    Lansare3->SetFiltered(false);
    for (Lansare3->Last(); !Lansare3->IsEmpty(); Lansare3->Last())
    {
        if (Cod(Lansare3, "CodRezervatS") > 0)
            RezComFrm::StergeRezervare(Cod(Lansare3, "CodRezervatS"));
        Lansare3->Delete();
    }
}

void TLansareDB::CurataRezervari()
{
    if (!Lansare3->Active())
        return;
    auto c = Cursor(Lansare3);
    for (c->First(); !c->Eof(); c->Next())
        if (Cod(c.get(), "CodLansare3") < 1 && Cod(c.get(), "CodRezervatS") > 0)
            RezComFrm::StergeRezervare(Cod(c.get(), "CodRezervatS"));
}

void TLansareDB::ClearLansareCmd(TDataSet *aLans)
{
    aLans->SetFiltered(false);
    for (aLans->Last(); !aLans->IsEmpty(); aLans->Last())
    {
        if (Cod(aLans, "CodCmd") > 0)
            StergeCmd(Cod(aLans, "CodCmd"));
        aLans->Delete();
    }
}

void TLansareDB::ClearNodEchiv()
{
    NodEchiv->SetFiltered(false);
    for (NodEchiv->Last(); !NodEchiv->IsEmpty(); NodEchiv->Last())
        NodEchiv->Delete();
}

void TLansareDB::GenereazaRezervari(double Cant, int64_t CodProiectParinte, int64_t CodProdMat, int64_t CodNirStoc,
                                    int64_t CodNirSer, int64_t UMSec)
{
    TQlvSQLConnection *conn = Conexiune();
    conn->ExecuteDirect("DELETE FROM TMP_MANEVRA_LISTE");
    {
        auto c = Cursor(Lansare1);
        c->SetFilter("CodProiectNod = " + IntToStr(CodProiectParinte));
        c->SetFiltered(true);
        for (c->First(); !c->Eof(); c->Next())
            conn->ExecuteDirect("INSERT INTO TMP_MANEVRA_LISTE(FILTRU,VALOARE) VALUES('CODCOMANDA1'," +
                                IntToStr(Cod(c.get(), "CodCmd1")) + ")");
    }
    int64_t rezervare = 0;
    if (CodProiectParinte < 1)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("select COALESCE(R.RezervatIni, 0) REZERVATINI, C1.CodComanda1, C1.CantAcceptat from "
                     "<owner>.Comanda1 C1 left join (select CodComanda1, SUM(COALESCE(RezervatIni, 0)) RezervatIni "
                     "from <owner>.RezervatS where COALESCE(CodCmdProdMat, 0) = 0 group by CodComanda1) R on "
                     "R.CodComanda1 = C1.CodComanda1 where C1.CodComanda1 = " +
                     IntToStr(CodProdMat) + " and COALESCE(R.RezervatIni, 0) < C1.CantAcceptat ");
        q.Open();
        if (q.IsEmpty())
            return;
        const double rest = Real(&q, "CantAcceptat") - Real(&q, "RezervatIni");
        if (rest <= 0)
            return;
        RezComFrm::CreazaRezervare(CodProdMat, 0, CodNirStoc, CodNirSer, rest < Cant ? rest : Cant, UMSec, 0,
                                   rezervare, 0, conn, nullptr);
        return;
    }
    if (RezComFrm::CreazaRezervare(Cod(Lansare, "CodCmd1"), 0, CodNirStoc, CodNirSer, Cant, UMSec, 0, rezervare, 0,
                                   conn, nullptr))
    {
        Lansare3->Append();
        Lansare3->FieldByName("CodRezervatS")->SetAsLargeInt(rezervare);
        Lansare3->FieldByName("Cant")->SetAsFloat(Cant);
        Lansare3->FieldByName("Sursa")->SetAsString(NirStoc);
        Lansare3->Post();
    }
}
