#pragma once
// A scratch firm with a product, its materials and a section, and the recipe module on a session of it, with the
// firm constants, the exchange rate, the marker files and the user's answers in the test's hands.

#include "production/data/NProdCompDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class RecipeFixture : public DataFixture
{
protected:
    static constexpr int64_t Produs = 542011, Mat1 = 542012, Mat2 = 542013, Sectie = 542021;

    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        Exec("INSERT INTO num (codum, den_um) VALUES (542091, 'buc')");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codum) VALUES (542001, 'Scaun', '0', 542091), "
             "(542002, 'Scandura', '0', 542091), (542003, 'Surub', '0', 542091)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (542011, 542001, 'Scaun'), "
             "(542012, 542002, 'Scandura'), (542013, 542003, 'Surub')");
        oldMesaj = qlvdata::Hooks().ShowMessage;
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            return int(mrOk);
        };
        m = Modul(conn);
        ProdCompDB = m;
        // as the browse view: real recipes only, not the reserved 0 and 1
        list = std::make_unique<BrowseList>(conn,
                                            "SELECT codprodcomp FROM prodcomp WHERE codprodcomp > 100 ORDER BY "
                                            "codprodcomp",
                                            "PKG_PRODCOMP");
    }
    void TearDown() override
    {
        if (m && m->ProdComp->Active() && m->ProdComp->NetState() != dsNetBrowse)
            m->ProdComp->NetCancel();
        if (m)
            m->ProdComp->SetCurrentView(nullptr);
        module.clear();
        ProdCompDB = nullptr;
        list.reset();
        qlvdata::Hooks().ShowMessage = oldMesaj;
        DataFixture::TearDown();
    }
    // A module on the connection, its firm constants, rate, files and answers the fixture's.
    TProdCompDB *Modul(TQlvSQLConnection *c)
    {
        module.push_back(std::make_unique<TProdCompDB>(nullptr, c));
        TProdCompDB *x = module.back().get();
        x->Constanta = [this](const String &s) -> int64_t
        {
            const auto it = constante.find(s);
            return it == constante.end() ? 0 : it->second;
        };
        x->Curs = [this](int64_t) { return curs; };
        x->FlagOk = [this](const String &f) { return fisiere.count(f) > 0; };
        x->Mesaj = Raspunde();
        x->ProdComp->SetConnection(c);
        return x;
    }
    // A module's messages recorded; a question (kind 2) answered from raspunsuri, No when none is left.
    std::function<int32_t(const String &, int32_t, const String &)> Raspunde()
    {
        return [this](const String &s, int32_t tip, const String &) -> int32_t
        {
            mesaje.push_back(s);
            if (tip != 2)
                return mrOk;
            if (raspunsuri.empty())
                return mrNo;
            const int32_t r = raspunsuri.front();
            raspunsuri.pop_front();
            return r;
        };
    }
    void Exec(const String &s) { conn->ExecSQL(s); }
    // What is stored, as another session sees it.
    String Val(const String &sql)
    {
        if (!citire)
        {
            citire = NewConnection();
            citire->Open();
        }
        return Scalar(citire, sql);
    }
    // The module opened on the browse list, standing on recipe Cod (0: the list's first): the list reaches the
    // record before the table reads it, as the browse view does; a table read first would hold the other recipe.
    bool Deschide(TProdCompDB *x = nullptr, int64_t Cod = 0)
    {
        x = x ? x : m;
        list->Reload();
        if (Cod && !list->Go(Cod))
            return false;
        x->ProdComp->SetCurrentView(list.get());
        if (x->ProdComp->Active())
            x->ProdComp->Close();
        x->ProdComp->Open();
        return !Cod || x->ProdComp->FieldByName("CodProdComp")->AsLargeInt() == Cod;
    }
    // A new recipe of the product with its first section.
    void Noua(double lot = 1)
    {
        Deschide();
        m->FCodObiect = Produs;
        m->Sectia = 0;
        m->ProdComp->NetAppend();
        m->ProdComp->FieldByName("Cant")->SetAsFloat(lot);
        m->ProdComp->FieldByName("Obs")->SetAsString("R1");
    }
    // A stored recipe opened for editing.
    void Editeaza(int64_t cod)
    {
        ASSERT_TRUE(Deschide(nullptr, cod));
        m->ProdComp->NetEdit();
    }
    void Sectiune(int64_t gest = Sectie)
    {
        m->ProdGest->Append();
        m->ProdGest->FieldByName("CodGest")->SetAsLargeInt(gest);
        m->ProdGest->Post();
    }
    // The first (already appended) section gets its management unit.
    void PrimaSectiune(int64_t gest = Sectie)
    {
        m->ProdGest->First();
        m->ProdGest->Edit();
        m->ProdGest->FieldByName("CodGest")->SetAsLargeInt(gest);
        m->ProdGest->Post();
    }
    void Material(int64_t obiect, double cant, double pret, int tip = 3)
    {
        m->ProdMat->Append();
        m->ProdMat->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        m->ProdMat->FieldByName("Cant")->SetAsFloat(cant);
        m->ProdMat->FieldByName("Pret")->SetAsFloat(pret);
        m->ProdMat->FieldByName("Tip")->SetAsInteger(tip);
        m->ProdMat->Post();
    }
    void Operatie(double tu, int dec = 0, double tarif = 0, double bps = 1)
    {
        m->ProdMan->Append();
        m->ProdMan->FieldByName("CodOp")->SetAsInteger(1);
        m->ProdMan->FieldByName("CodLoc")->SetAsInteger(1);
        m->ProdMan->FieldByName("CodTarif")->SetAsInteger(1);
        m->ProdMan->FieldByName("TU")->SetAsFloat(tu);
        m->ProdMan->FieldByName("Tarif")->SetAsFloat(tarif);
        m->ProdMan->FieldByName("BPS")->SetAsFloat(bps);
        if (dec)
            m->ProdMan->FieldByName("Decalaj")->SetAsInteger(dec);
        m->ProdMan->Post();
    }
    // Saves through the header; the last message of a refusal, empty when saved.
    String Salveaza(TProdCompDB *x = nullptr) { return PosteazaAntet((x ? x : m)->ProdComp); }
    // Saves a document through its header; the last message of a refusal, empty when saved.
    String PosteazaAntet(TQlvDBMasterTable *Antet)
    {
        mesaje.clear();
        try
        {
            Antet->NetPost();
        }
        catch (const EAbort &)
        {
            return mesaje.empty() ? String("<abort fara mesaj>") : mesaje.back();
        }
        if (Antet->NetState() != dsNetBrowse)
            return mesaje.empty() ? String("<nesalvat>") : mesaje.back();
        return String();
    }
    double H(const char *c) { return m->ProdComp->FieldByName(c)->AsFloat(); }
    // A stored recipe of the product.
    void Reteta(int64_t cod, const String &alte = String(), int64_t obiect = Produs)
    {
        Exec("INSERT INTO prodcomp (codprodcomp, codobiect, obs, data, cant, tipreteta, operat, anulat, implicit, "
             "generic) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(obiect) + ", 'R" + IntToStr(cod) +
             "', DATE '2024-03-01', 1, 1, 1, 0, 0, 0)");
        if (!alte.isEmpty())
            Exec("UPDATE prodcomp SET " + alte + " WHERE codprodcomp = " + IntToStr(cod));
    }

    TQlvSQLConnection *conn = nullptr, *citire = nullptr;
    TProdCompDB *m = nullptr;
    std::vector<std::unique_ptr<TProdCompDB>> module;
    std::unique_ptr<BrowseList> list;
    std::map<String, int64_t> constante;
    std::set<String> fisiere;
    double curs = 1;
    std::vector<String> mesaje;
    std::deque<int32_t> raspunsuri;
    std::function<int(const String &, const String &, qlvdata::TMsgDlgKind)> oldMesaj;
};
