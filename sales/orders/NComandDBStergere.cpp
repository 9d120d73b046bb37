// The orders module's deletes: an order goes only when nothing downstream rests on it, a line only when no document
// covers it; a line that may go takes its dependent rows with it.
#include "sales/orders/NComandDB.h"

#include "documents/QlvDBDocObj.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace
{
constexpr int32_t tmEroare = 1;

TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}
bool Deschis(TDataSet *d)
{
    return d && d->Active();
}
// Deletes every row of the table whose column has the value; the table is left unfiltered, also on failure.
void StergeRanduri(TDataSet *d, const String &Camp, int64_t Cod)
{
    if (!Deschis(d))
        return;
    struct Nefiltrat
    {
        TDataSet *d;
        ~Nefiltrat()
        {
            d->SetFiltered(false);
            d->SetFilter(String());
        }
    } n{d};
    d->SetFilter(Camp + " = " + IntToStr(Cod));
    d->SetFiltered(true);
    d->First();
    while (!d->IsEmpty())
        d->Delete();
}
} // namespace

void TComandDB::LegaStergere()
{
    ComandTable->BeforeNetDelete = [this](TObject *s) { ComandTableBeforeNetDelete(s); };
    Comand1->BeforeDelete = [this](TDataSet *d) { Comand1BeforeDelete(d); };
    PoateStergeDoc = [this] { return CanDeleteDoc(int32_t(Familie()), ComandTable); };
    LinieStinsa = [this](int64_t cod)
    {
        switch (Familie())
        {
        case tipcmd::Furnizor:
            return LinieComandaIntrareStinsa(cod);
        case tipcmd::Client:
            return LinieComandaIesireStinsa(cod);
        case tipcmd::Gestiune:
            return LinieComandaGestStinsa(cod);
        case tipcmd::Interna:
            return LinieComandaInternaStinsa(cod);
        default:
            return false;
        }
    };
}

void TComandDB::StergeDinCmdLink(int64_t CodComanda1)
{
    StergeRanduri(CmdLink, "CodComanda1", CodComanda1);
}

void TComandDB::StergeDinCmdLivrLink(int64_t CodComanda1)
{
    StergeRanduri(Detaliu("CmdLivrLink"), "CodComanda1", CodComanda1);
    StergeRanduri(Detaliu("StornoCMDF"), "CodComanda1", CodComanda1);
}

void TComandDB::StergeDinPacheteDLLink(int64_t CodComanda1)
{
    StergeRanduri(Detaliu("PacheteDLLink"), "CodComanda1", CodComanda1);
}

void TComandDB::ComandTableBeforeNetDelete(TObject *)
{
    // the browse row is read first: the document layer's test may move the view
    TDataSet *v = ComandTable->CurrentViewDataset();
    TField *f = v ? v->FindField("CodComanda") : nullptr;
    const String cod = IntToStr(f ? f->AsLargeInt() : ComandTable->Fields(0)->AsLargeInt());
    if (!PoateStergeDoc())
        Abort();
    auto refuz = [this](const String &m)
    {
        Mesaj(m, tmEroare);
        Abort();
    };
    if (!TestLansari())
        refuz("Comanda este implicata in lansari");
    if (Familie() != tipcmd::Client)
        return;
    auto numar = [this](const String &sql) { return SQLNumar(ModuleConn(this), sql); };
    if (numar("SELECT COUNT(*) FROM <OWNER>.comanda1 c1 JOIN <OWNER>.ieslink l ON l.codliniecomanda = c1.codcomanda1 "
              "JOIN <OWNER>.iesiri1 e1 ON e1.codies1 = l.codies1 JOIN <OWNER>.iesiri e ON e.codies = e1.codies WHERE "
              "c1.codcomanda = " +
              cod + " AND e.tipdoc = 23 AND COALESCE(e.anulat, 0) = 0") > 0)
        refuz("Comanda este preluata pe o iesire catre subunitati !``");
    if (numar("SELECT COUNT(*) FROM <OWNER>.comanda1 c1 JOIN <OWNER>.cmdlivrlink l ON l.codliniecomanda = "
              "c1.codcomanda1 JOIN <OWNER>.comanda1 d1 ON d1.codcomanda1 = l.codcomanda1 JOIN <OWNER>.comanda d ON "
              "d.codcomanda = d1.codcomanda WHERE c1.codcomanda = " +
              cod + " AND d.tipdoc = 18 AND d.displivrare = 1 AND COALESCE(d.anulat, 0) = 0") > 0)
        refuz("Comanda este preluata pe o dispozitie de livrare !``");
    if (numar("SELECT COUNT(*) FROM <OWNER>.comanda c JOIN <OWNER>.comanda1 c1 ON c1.codcomanda = c.codcomanda JOIN "
              "<OWNER>.rezervats r ON r.codcomanda1 = c1.codcomanda1 JOIN <OWNER>.pacheteobjl p ON p.codrezervats = "
              "r.codrezervats WHERE c.codcomanda = " +
              cod + " AND c.tipdoc = 18 AND c.displivrare = 1 AND COALESCE(c.anulat, 0) = 0") > 0)
        refuz("Dispozitia de livrare este preluata pe colete !``");
}

void TComandDB::VerificaStergereLinie(int64_t cod)
{
    auto refuz = [this](const String &m)
    {
        Mesaj(m, tmEroare);
        Abort();
    };
    if (LinieStinsa(cod))
        refuz("Sunt documente legate de aceasta linie de comanda.##Nu o poti sterge");
    if (cod >= 0 &&
        SQLNumar(ModuleConn(this), "SELECT COUNT(*) FROM <OWNER>.emulare1 WHERE codcomanda1 = " + IntToStr(cod)) > 0)
        refuz("Acest articol a fost preluat pe bonuri de la casa de marcat");
}

void TComandDB::Comand1BeforeDelete(TDataSet *d)
{
    const int64_t cod = d->Fields(0)->AsLargeInt();
    VerificaStergereLinie(cod);
    // nothing dependent goes before both checks passed
    DeleteExtensieDetail(Comand1);
    const int32_t fam = Familie();
    if (fam == tipcmd::Interna)
        StergeDinCmdLink(cod);
    if (DispozitieLivrare() || fam == tipcmd::Tip65 || fam == tipcmd::Tip66 || fam == tipcmd::Tip88)
    {
        StergeDinCmdLivrLink(cod);
        StergeDinPacheteDLLink(cod);
    }
    if (fam == tipcmd::Interna)
        for (TDataSet *t : {static_cast<TDataSet *>(CmdProdMat), static_cast<TDataSet *>(CmdProdMan),
                            static_cast<TDataSet *>(Detaliu("CmdProdRez"))})
            StergeRanduri(t, "CODCOMANDA1", cod);
    if (fam == tipcmd::Service && !Totalizare)
    {
        // the structure rows stay, taken off the line
        for (auto [t, pos] : {std::pair<TDataSet *, int>{CmdProdMat, 1}, std::pair<TDataSet *, int>{Comand3, 14}})
        {
            if (!Deschis(t))
                continue;
            t->First();
            while (!t->Eof())
            {
                if (t->Fields(pos)->AsLargeInt() == cod && !t->Fields(pos)->IsNull())
                {
                    t->Edit();
                    t->Fields(pos)->Clear();
                    t->Post();
                    t->First();
                }
                else
                    t->Next();
            }
        }
    }
    auto extensie = [cod](TDataSet *t)
    {
        if (Deschis(t) && t->Locate("CodComanda1", cod))
            t->Delete();
    };
    if (fam == tipcmd::Client && NeedExtensieComandC1)
        extensie(ComandC1);
    if (fam == tipcmd::Client && NeedExtensieComandL1)
        extensie(COMANDL1);
    if (fam == tipcmd::Rezervare && NeedExtensieComandRAC1)
        extensie(ComandRAC1);
    if (fam == tipcmd::Interna && NeedExtensieComandI1)
        extensie(ComandI1);
}
