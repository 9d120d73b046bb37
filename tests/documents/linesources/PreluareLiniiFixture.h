#pragma once
// The copy tests' session: an output or an input document open in its module as the copy's destination, engines
// whose questions are answered from a queue, chosen candidate rows, and output documents with their deliveries.
#include "documents/linesources/CImpLiniiDoc.h"

#include "tests/tools/DocTestsFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Controls.h"

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace preluare
{
using doctests::DocTests;

class PreluareLinii : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        // The modules' own notices are answered by default; the engine's are kept by its Mesaj.
        MsgDlgUnattended = true;
        SetMachete();
        Holder();
        oldSub = g_SubunitateDoc;
        g_SubunitateDoc = 2;
        a->VS.g_Subunitate = 2;
        Exec("SELECT pkg_globals_setsubunitate(2)");
        g_ProcTVADoc = -1;
        g_TipDocImportat = 0;
        Exec("INSERT INTO nir (codnir, gest) VALUES (601, 1), (602, 2)");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, pret, adaos, furn, codioart) VALUES "
             "(501, 601, 1, 3, 1, 2, 1), (502, 601, 1, 3.5, 1, 2, 1), (503, 602, 1, 3, 1, 2, 1)");
    }
    void TearDown() override
    {
        InchideModule();
        g_SubunitateDoc = oldSub;
        g_ProcTVADoc = -1;
        g_TipDocImportat = 0;
        FormatSettings().DecimalSeparator = ',';
        DocTests::TearDown();
    }

    void InchideModule()
    {
        while (IesiriDB)
        {
            if (IesiriDB->IesTable->Active())
                IesiriDB->IesTable->Close();
            TQlvDBModule::ReleaseModule(IesiriDB);
        }
        while (IntrariDB)
        {
            if (IntrariDB->IntrTable->Active())
                IntrariDB->IntrTable->Close();
            TQlvDBModule::ReleaseModule(IntrariDB);
        }
    }
    // An engine whose questions are answered from the queue (Yes when empty) and whose messages are kept.
    std::unique_ptr<TImportLiniiDoc> Engine(int32_t Sursa, int32_t Dest, TQlvDBTable *DocDest = nullptr,
                                            bool Grila = true)
    {
        auto e = std::make_unique<TImportLiniiDoc>(DocDest, Sursa, Dest, nullptr, nullptr, Grila);
        e->Mesaj = [this](const String &t, const String &, TMsgDlgType, const TMsgDlgButtons &, TMsgDlgBtn)
        {
            Mesaje.push_back(t);
            if (Raspuns.empty())
                return int(mrYes);
            const int r = Raspuns.front();
            Raspuns.erase(Raspuns.begin());
            return r;
        };
        return e;
    }
    // The chosen candidate row: one row with the given fields (integers unless named in Texte).
    std::unique_ptr<TMemTable> Rand(const std::vector<std::pair<String, Variant>> &Campuri,
                                    const std::set<String> &Texte = {})
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        for (const auto &c : Campuri)
            t->FieldDefs().Add(c.first, Texte.count(c.first) ? ftString : ftLargeint, Texte.count(c.first) ? 40 : 0);
        t->CreateDataSet();
        t->Append();
        for (const auto &c : Campuri)
            t->FieldByName(c.first)->SetAsVariant(c.second);
        t->Post();
        return t;
    }
    bool Alege(TImportLiniiDoc &e, int64_t CodIes, std::vector<std::pair<String, Variant>> Alte = {})
    {
        Alte.insert(Alte.begin(), {"CodIes", Variant(CodIes)});
        Alte.push_back({"NrDoc", Variant(CodIes)});
        auto r = Rand(Alte);
        QChar k;
        bool can = false;
        e.ChooseDoc(k, r.get(), can);
        return can;
    }
    // The working table as "line:offered" per row in order.
    static std::vector<String> Oferite(TImportLiniiDoc &e)
    {
        std::vector<String> r;
        TDataSet *m = e.FManLinii;
        for (m->First(); !m->Eof(); m->Next())
            r.push_back(m->FieldByName("CodCMD1AE")->AsString() + ":" + FloatToStr(m->FieldByName("Cant")->AsFloat()));
        return r;
    }

    void Iesire(int64_t Cod, int Tip, const std::vector<std::tuple<int64_t, int, const char *, double>> &Linii,
                int64_t Partener = 1, int Anulat = 0, int Luna = 1)
    {
        Exec(QString("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, anulat, operat, an, luna, "
                     "subunitatea, valdoc, tvadoc) VALUES (%1, %2, '%1', DATE '2024-01-10', %3, %4, 1, 2024, %5, 2, 0, "
                     "0)")
                 .arg(Cod)
                 .arg(Tip)
                 .arg(Partener)
                 .arg(Anulat)
                 .arg(Luna));
        int idx = 0;
        for (const auto &[cod, art, tl, cant] : Linii)
            Exec(QString("INSERT INTO iesiri1 (codies1, codies, codobiect, tiplinie, cant, pu, pretorig, umsec, "
                         "indexlocal, tva, restfact) VALUES (%1, %2, %3, '%4', %5, 4, 5, 1, %6, %7, %5)")
                     .arg(cod)
                     .arg(Cod)
                     .arg(art)
                     .arg(tl)
                     .arg(cant)
                     .arg(cod % 100 + 10 * ++idx)
                     .arg(cant * 0.95));
    }
    void Livrare(int64_t CodLivr1, int64_t CodIes1, int64_t CodNirStoc, double Cant, int TipLivr)
    {
        Exec(QString("INSERT INTO livr (codlivr, tiplivr) VALUES (%1, %2) ON CONFLICT DO NOTHING")
                 .arg(7000 + TipLivr)
                 .arg(TipLivr));
        Exec(QString("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, cant) VALUES (%1, %2, %3, %4, %5)")
                 .arg(CodLivr1)
                 .arg(7000 + TipLivr)
                 .arg(CodIes1)
                 .arg(CodNirStoc)
                 .arg(Cant));
    }
    // A return of a source line: an output line that names it, delivered back into a stock position.
    void Retur(int64_t CodIes, int64_t CodIes1, int64_t Sursa, int64_t CodLivr1, int64_t CodNirStoc, double Cant)
    {
        Iesire(CodIes, 19, {{CodIes1, 1, "=", Cant}});
        Exec(QString("UPDATE iesiri1 SET codliniedocimp = %1, tipdocimp = 19 WHERE codies1 = %2")
                 .arg(Sursa)
                 .arg(CodIes1));
        Livrare(CodLivr1, CodIes1, CodNirStoc, Cant, 19);
    }

    // The output module with a new red invoice open; its lines table is the copy's destination.
    TIesiriDB *Iesiri(int32_t Tip = 19)
    {
        TQlvDBModule::AllocModule(IesiriDB, &TIesiriDB::Make, a);
        IesiriDB->SetTag(Tip);
        IesiriDB->V_LISTA_IESIRI->OnCustomizeSqlText(IesiriDB->V_LISTA_IESIRI);
        TDataSet *lista = IesiriDB->V_LISTA_IESIRI->GetView(Tip);
        if (!lista->Active())
            lista->Open();
        IesiriDB->IesTable->Open();
        IesiriDB->Mesaj = [this](const String &t, TMsgDlgType, const TMsgDlgButtons &, TMsgDlgBtn)
        {
            MesajeModul.push_back(t);
            return int(mrYes);
        };
        IesiriDB->IesTable->NetAppend();
        IesiriDB->Livr->Append();
        IesiriDB->Livr->Post();
        return IesiriDB;
    }
    TIntrariDB *Intrari(int32_t Tip)
    {
        TQlvDBModule::AllocModule(IntrariDB, &TIntrariDB::Make, a);
        IntrariDB->SetTag(Tip);
        TDataSet *lista = IntrariDB->V_LISTA_INTRARI->GetView(Tip);
        if (!lista->Active())
            lista->Open();
        IntrariDB->IntrTable->Open();
        IntrariDB->IntrTable->NetAppend();
        IntrariDB->Livr->Append();
        IntrariDB->Livr->Post();
        return IntrariDB;
    }
    // A row of the working table: a stock line of article 1 from position 501 of warehouse 1 at the recorded price
    // 3 with markup 1, with the given columns besides.
    static void RandStoc(TImportLiniiDoc &e, std::initializer_list<std::pair<const char *, Variant>> Campuri)
    {
        TDataSet *m = e.FManLinii;
        m->Append();
        m->FieldByName("CodObiect")->SetAsInteger(1);
        m->FieldByName("TipLinie")->SetAsString("=");
        m->FieldByName("CodNirStoc")->SetAsInteger(501);
        m->FieldByName("CodIoArt")->SetAsInteger(1);
        m->FieldByName("CodGest")->SetAsInteger(1);
        m->FieldByName("PretInreg")->SetAsFloat(3);
        m->FieldByName("Adaos")->SetAsFloat(1);
        for (const auto &[c, v] : Campuri)
            m->FieldByName(c)->SetAsVariant(v);
        m->Post();
    }
    // The document's form makes the delivery total of each new stock line; the tests do it in its place.
    static void TotalLivrare(TImportLiniiDoc &e, TDataSet *LivrTot)
    {
        e.FAfterArtSelected = [LivrTot](TDataSet *d)
        {
            LivrTot->Append();
            LivrTot->FieldByName("CODIESINT1")->SetAsLargeInt(d->Fields()[0]->AsLargeInt());
            LivrTot->FieldByName("CODOBIECT")->SetAsVariant(d->FieldByName("CodObiect")->AsVariant());
            LivrTot->Post();
        };
    }

    int64_t oldSub = 0;
    std::vector<String> Mesaje, MesajeModul;
    std::vector<int> Raspuns;
};

} // namespace preluare
