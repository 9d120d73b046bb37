#pragma once
// The fixture of the output documents' module over the sandbox: firm DEMO, subunit 1793, an invoice book of
// templates 19, 20, 26 and 14 and a delivery book; a client with a location and a fiscal code; messages recorded
// and answered from a queue; stock positions and delivery rows.
#include "documents/outputs/NIesiriDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/documents/outputs/LivrareIesire.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/CarneteDoc.h"
#include "documents/inputs/IntrariCols.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <functional>
#include <vector>

namespace iesiritests
{
using doctests::DocTests;

// A form that answers with fixed texts and due dates and records what the module asked of it.
struct TFormaTest : IIesiriEditForm
{
    String Obs, Voucher;
    bool Scadente = false;
    double Suma = 0, Ajustat = 0;
    int64_t AgentAles = -1;
    TDataSet *Antet = nullptr;
    String TextObs() const override { return Obs; }
    String TextNrVoucher() const override { return Voucher; }
    bool AreScadente() const override { return Scadente; }
    double SumaScadenteClient() const override { return Suma; }
    void AjusteazaScadentaClient(double d) override { Ajustat += d; }
    bool AlegeAgent() override
    {
        if (AgentAles >= 0 && Antet)
            Antet->Fields(fIESIRI_Agent)->SetAsInteger(int32_t(AgentAles));
        return AgentAles >= 0;
    }
};

class IesiriDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        SetMachete();
        oldSub = g_SubunitateDoc;
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1793, 'Magazin') ON CONFLICT DO NOTHING");
        g_SubunitateDoc = 1793;
        a->VS.g_Subunitate = 1793;
        Exec("SELECT pkg_globals_setsubunitate(1793)");
        // books of invoices (template 19) and of deliveries (template 40)
        Carnet(1919, "FF", {19, 20, 26, 14});
        Carnet(1940, "DL", {40});
        Exec("INSERT INTO npart (codpart, den_part) VALUES (7001, 'Client SRL') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO nagenda (codagenda, codpart) VALUES (7002, 7001) ON CONFLICT DO NOTHING");
        Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal, cod_codfiscal) VALUES (7005, "
             "7001, 'RO123', 1, 7005)");
        oldTrace = qlvdata::Hooks().MsgHolderTrace;
        qlvdata::Hooks().MsgHolderTrace = [this](const String &s, const String &) { Urme.push_back(s); };
    }
    void TearDown() override
    {
        qlvdata::Hooks().MsgHolderTrace = oldTrace;
        while (IesiriDB)
        {
            if (IesiriDB->IesTable->Active())
                IesiriDB->IesTable->Close();
            TQlvDBModule::ReleaseModule(IesiriDB);
        }
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    void Carnet(int64_t Cod, const char *Serie, std::initializer_list<int32_t> Machete)
    {
        Exec(QString("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, "
                     "subunitatea) VALUES (%1, '%2', 'Carnet %2', '%2', 1, 50, 0, 1793)")
                 .arg(Cod)
                 .arg(Serie));
        for (int32_t m : Machete)
            Exec(QString("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (%1, %2, %3)")
                     .arg(Cod * 100 + m)
                     .arg(Cod)
                     .arg(m));
        Exec(QString("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), %1, "
                     "1, 50)")
                 .arg(Cod));
    }
    TIesiriDB *Modul(int32_t Tip, TQlvSQLConnection *c = nullptr)
    {
        TQlvDBModule::AllocModule(IesiriDB, &TIesiriDB::Make, c ? c : a);
        IesiriDB->SetTag(Tip);
        IesiriDB->V_LISTA_IESIRI->OnCustomizeSqlText(IesiriDB->V_LISTA_IESIRI);
        TDataSet *lista = IesiriDB->V_LISTA_IESIRI->GetView(Tip);
        if (!lista->Active())
            lista->Open();
        IesiriDB->IesTable->Open();
        Raspunsuri(IesiriDB);
        return IesiriDB;
    }
    // Every message is recorded; a question gets the next answer of the queue (Yes when empty).
    void Raspunsuri(TIesiriDB *m)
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
    TQlvSQLConnection *Sesiune()
    {
        TQlvSQLConnection *b = NewConnection("DEMO", "admin");
        b->Open();
        b->VS.g_UserID = 1;
        b->VS.g_Subunitate = 1793;
        b->ExecSQL("SELECT pkg_globals_setuserid(1)");
        b->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        b->ExecSQL("SELECT pkg_globals_setsubunitate(1793)");
        return b;
    }
    // A new invoice that passes the header and line checks: client, location, January date, one stock line.
    void FacturaBuna(TIesiriDB *m)
    {
        TDataSet *h = m->IesTable;
        m->IesTable->NetAppend();
        h->Fields(fIESIRI_Partener)->SetAsInteger(7001);
        h->Fields(fIESIRI_Codlocatie)->SetAsInteger(7002);
        h->Fields(fIESIRI_Codfiscal)->SetAsInteger(7005);
        h->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 15));
        h->Fields(fIESIRI_Valdoc)->SetAsFloat(119);
        h->Fields(fIESIRI_Tvadoc)->SetAsFloat(19);
        Linie(m, "=", 2, 50);
    }
    // The shared chart with the seed's client 7001 on 4111, and an earlier receipt's position of 10 at 30 (7401).
    void ContabilitateFactura()
    {
        PlanConturi();
        ContabilPartener(7001);
        Holder();
        Exec("INSERT INTO nir (codnir, gest, operat, datanir) VALUES (7401, 1, 1, '2024-01-02')");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret) VALUES (7401, 7401, "
             "1, 1, 10, 10, 30)");
    }
    // FacturaBuna as the window leaves it to be saved and posted (with ContabilitateFactura): operated, the
    // partner's accounting row, the line's VAT code and its 2 picked from position 7401, the delivery written by the
    // delivery engines (the line's VAT rate, the position's prices). Its journal: "4111/4427=19 4111/707=100
    // 607/371=60".
    void FacturaContabila(TIesiriDB *m, int Operat = 1)
    {
        FacturaBuna(m);
        m->IesTable->Fields(fIESIRI_Operat)->SetAsInteger(Operat);
        ContPartenerDocument(m->IoPartDoc, 7001);
        TQlvDBDetailTable *l = m->Iesiri1;
        l->Edit();
        l->Fields(fIESIRI1_Codtva)->SetAsInteger(1);
        l->Fields(fIESIRI1_Proctva)->SetAsFloat(19);
        l->Fields(fIESIRI1_Tva)->SetAsFloat(19);
        l->Fields(fIESIRI1_Pretorig)->SetAsFloat(50);
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        l->Post();
        LivrareDinStoc(m, EncodeDate(2024, 1, 15), 1, 1, 7401, 2);
    }
    void Linie(TIesiriDB *m, const char *Tip, double Cant, double PU)
    {
        m->Iesiri1->Append();
        m->Iesiri1->Fields(fIESIRI1_Indexlocal)->SetAsInteger(m->Iesiri1->RecordCount() + 1);
        m->Iesiri1->Fields(fIESIRI1_Tiplinie)->SetAsString(Tip);
        m->Iesiri1->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        m->Iesiri1->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
        // the seed's bread, or its transport service
        m->Iesiri1->Fields(fIESIRI1_Codobiect)->SetAsInteger(String(Tip) == "S" ? 3 : 1);
        m->Iesiri1->Post();
    }
    // Runs the validation; true when the save may go on. A silent abort counts as refused.
    bool Valideaza(TIesiriDB *m)
    {
        bool can = true;
        try
        {
            m->IesTableValidatePost(m->IesTable, can);
        }
        catch (const EAbort &)
        {
            return false;
        }
        return can;
    }
    String Urma() const
    {
        String r;
        for (const String &s : Urme)
            r += s + "|";
        return r;
    }
    // A received stock position of article 1 in management unit 1, operated.
    void Stoc(int64_t Cod, double Cant, const char *DataNir = "2024-01-01", int64_t Obiect = 1)
    {
        Exec("INSERT INTO nir (codnir, gest, operat, datanir) VALUES (" + IntToStr(Cod) + ", 1, 1, '" +
             String(DataNir) + "')");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest) VALUES (" + IntToStr(Cod) +
             ", " + IntToStr(Cod) + ", " + IntToStr(Obiect) + ", 1, " + FloatToStr(Cant).replace(',', '.') + ", " +
             FloatToStr(Cant).replace(',', '.') + ")");
    }
    // A delivery row of the current line from a stock position.
    static void Livrare(int64_t Pozitie, double Cant)
    {
        TQlvDBDetailTable *l = IesiriDB->Livr1;
        l->Append();
        l->Fields(fLIVR1_CodIes1)->SetAsLargeInt(IesiriDB->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt());
        l->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(Pozitie);
        l->Fields(fLIVR1_Cant)->SetAsFloat(Cant);
        l->Fields(fLIVR1_Paritate)->SetAsFloat(1);
        l->Fields(fLIVR1_CodObiect)->SetAsInteger(1);
        l->Post();
    }
    static TQlvDBMasterTable *T() { return IesiriDB->IesTable; }
    static int H(int32_t Pos) { return int(T()->Fields(Pos)->AsInteger()); }

    int64_t oldSub = 0;
    std::function<void(const String &, const String &)> oldTrace;
    // The first message shown is Asteptat; none was shown when it is empty.
    void PrimulMesaj(const String &Asteptat) const
    {
        if (Asteptat.isEmpty())
        {
            EXPECT_TRUE(Mesaje.empty()) << (Mesaje.empty() ? String() : Mesaje.front()).toStdString();
        }
        else
        {
            ASSERT_FALSE(Mesaje.empty());
            EXPECT_EQ(Mesaje.front(), Asteptat);
        }
    }
    std::vector<String> Urme, Mesaje;
    std::vector<int> Raspuns;
};
} // namespace iesiritests
