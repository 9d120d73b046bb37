#pragma once
// The orders module over a scratch copy of the sandbox's firm for the save tests: a session on subunit 2 in March
// 2024, firm constants and texts from maps, messages recorded and answered, new orders of a family with the header
// every save asks for.
#include "sales/orders/NComandDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"
#include "tests/support/Sandbox.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "session/ConstGlobals.h"

#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
const TQlvDBModuleClass ComandClass = &TComandDB::Make;

class OrderSave : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        platform::SetProgramFolder(programDir.path() + "/");
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        // the working month the credit limits are read for
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        TQlvDBModule::AllocModule(ComandDB, ComandClass, conn);
        m = ComandDB;
        m->Constanta = [this](const String &s) -> int64_t
        {
            const auto it = constante.find(s);
            return it == constante.end() ? 0 : it->second;
        };
        m->ConstantaText = [this](const String &s)
        {
            const auto it = texte.find(s);
            return it == texte.end() ? String() : it->second;
        };
        m->Drept = [this](const String &c) { return c != "COMENZIALTAZI" || dreptAltaZi; };
        m->LunaLucru = [](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = 3;
        };
        m->DataCurenta = []() { return EncodeDate(2024, 3, 15); };
        m->Acum = [this]() { return acum; };
        m->SubunitateDoc = []() -> int64_t { return 2; };
        m->GestDedicata = [](int64_t g) { return g != 0; };
        m->GestMasterSubunit = [](int64_t) -> int64_t { return -1; };
        m->PrimaGestiuneAccesibila = [](int64_t) -> int64_t { return 0; };
        m->ArticolBlocat = [](int64_t cod) { return cod == 77; };
        m->Mesaj = [this](const String &s, int32_t)
        {
            mesaje.push_back(s);
            return raspuns;
        };
        list = std::make_unique<BrowseList>(conn, "SELECT codcomanda FROM comanda ORDER BY codcomanda", "PKG_COMANDA");
        m->ComandTable->SetConnection(conn);
        m->ComandTable->SetCurrentView(list.get());
    }
    void TearDown() override
    {
        if (ComandDB)
            ComandDB->ComandTable->SetCurrentView(nullptr);
        while (ComandDB)
            TQlvDBModule::ReleaseModule(ComandDB);
        platform::SetProgramFolder(String());
        delete g_AnLuna;
        g_AnLuna = nullptr;
        DataFixture::TearDown();
    }
    TDataSet *Noua(int32_t familie)
    {
        m->SetTag(familie);
        TQlvDBMasterTable *t = m->ComandTable;
        if (t->Active())
            t->Close();
        t->Open();
        t->NetAppend();
        Complet(t);
        if (familie == 44 || familie == 88)
            t->Fields(27)->SetAsInteger(3);
        if (familie == 43 || familie == 53)
            t->Fields(25)->SetAsInteger(1);
        return t;
    }
    // What the save validation asks of every header, where the new order has it empty: a number, a partner with
    // its location and fiscal code, a date in the registration month.
    static void Complet(TDataSet *t)
    {
        auto pune = [t](int pos, int64_t v)
        {
            if (t->Fields(pos)->AsFloat() == 0)
                t->Fields(pos)->SetAsLargeInt(v);
        };
        pune(6, 1);
        pune(9, 1);
        pune(20, 3);
        pune(22, 1);
        if (t->Fields(8)->AsFloat() == 0)
            t->Fields(8)->SetAsDateTime(EncodeDate(2024, 3, 15));
        pune(11, 2024);
        pune(12, 3);
    }
    // One line with an article, a price, quantities and a term on the order's date; Ajusteaza changes it before post.
    void Linie(const std::function<void(TDataSet *)> &Ajusteaza = {})
    {
        TDataSet *l = m->Comand1;
        l->Append();
        l->Fields(3)->SetAsInteger(1);
        l->Fields(5)->SetAsFloat(10);
        l->Fields(6)->SetAsFloat(2);
        l->Fields(7)->SetAsFloat(2);
        l->Fields(11)->SetAsDateTime(m->ComandTable->Fields(8)->AsDateTime());
        l->Fields(64)->SetAsString("Surub");
        if (m->Familie() == 53)
            l->Fields(20)->SetAsInteger(1); // a consumption kind
        if (Ajusteaza)
            Ajusteaza(l);
        l->Post();
    }
    // The line pass; the refusal's message, empty when it passed.
    String Valideaza(bool &CanPost)
    {
        mesaje.clear();
        CanPost = true;
        try
        {
            m->ValidareComand1(CanPost);
        }
        catch (const EAbort &)
        {
            return mesaje.empty() ? String("<abort fara mesaj>") : mesaje.back();
        }
        return String();
    }
    String Val(const String &sql) { return Scalar(conn, sql); }

    QTemporaryDir programDir;
    TQlvSQLConnection *conn = nullptr;
    TComandDB *m = nullptr;
    std::unique_ptr<BrowseList> list;
    std::map<String, int64_t> constante;
    std::map<String, String> texte;
    std::vector<String> mesaje;
    int32_t raspuns = qmrYes;
    bool dreptAltaZi = true;
    TDateTime acum = EncodeDateTime(2024, 3, 16, 10, 30, 0, 0);
};
} // namespace
