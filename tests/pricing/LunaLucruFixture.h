#pragma once
// The scratch firm in its working month June 2024 (first month January): the session's working tables made,
// the month set on the server, and a constants holder over the rows a test adds first (Constante).

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tests/framework/data/ModuleFixture.h"

#include <memory>

class LunaLucru : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 6});
        g_AnLuna->SetCurent({2024, 6});
        Exec("CALL create_qlv_temps()");
        Exec("SELECT PKG_GLOBALS_SETLUNALUCRU(2024, 6)");
    }
    void TearDown() override
    {
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        ModuleFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    void Constante()
    {
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        k->ResetNUM1();
    }

    std::unique_ptr<TKConst> k;
};
