#pragma once
// The scratch firm in its working month June 2024 (first month January): the month set on the server (the
// session's working tables are made as its statements need them, as in the program), and a constants holder over the rows a test adds first (Constante).

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tests/framework/data/ModuleFixture.h"

#include <initializer_list>
#include <memory>
#include <utility>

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
    // A firm constant of code Cod in place of any the seed holds under its symbol.
    void ConstantaNoua(int Cod, const String &Simbol, const String &Valoare)
    {
        Exec("DELETE FROM constval WHERE codconstluna IN (SELECT l.codconstluna FROM constluna l JOIN const1 c "
             "ON c.codconst1 = l.codconst1 WHERE c.simbol = '" + Simbol + "')");
        Exec("DELETE FROM constluna WHERE codconst1 IN (SELECT codconst1 FROM const1 WHERE simbol = '" + Simbol + "')");
        Exec("DELETE FROM const1 WHERE simbol = '" + Simbol + "'");
        ScrieConstanta(conn, Cod, Simbol, Valoare);
    }
    // An account of the chart, valid from January 2024.
    void ContNou(int64_t Cod, const String &Simbol)
    {
        Exec(QString("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (%1, '%2', 0)").arg(Cod).arg(Simbol));
        Exec(QString("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (%1, %1, 2024, 1)").arg(Cod));
    }
    // The session's copies of the working month's configuration, made as the working month's set-up makes them
    // (the log-on's too): the server's own routine, again after the monthly records a case adds.
    void CopiiLuna() { conn->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;"); }
    // An accounting configuration (Tabela: iopart, iopers, iobank or iofilial) whose record from January 2024 holds
    // these accounts (by column), in the month's copies once they are made again.
    void Configuratie(const String &Tabela, int64_t Cod,
                      std::initializer_list<std::pair<const char *, int64_t>> Conturi)
    {
        String coloane, valori;
        for (const auto &[c, v] : Conturi)
        {
            coloane += String(", ") + c;
            valori += ", " + IntToStr(v);
        }
        Exec("INSERT INTO " + Tabela + " (cod" + Tabela + ", den_" + Tabela + ") VALUES (" + IntToStr(Cod) + ", '" +
             Tabela + "') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO " + Tabela + "1 (cod" + Tabela + "1, cod" + Tabela + ", anstart, lunastart" + coloane +
             ") VALUES (" + IntToStr(Cod) + ", " + IntToStr(Cod) + ", 2024, 1" + valori + ")");
        CopiiLuna();
    }
    // A partner accounting type (iopart).
    void TipParteneri(int64_t CodIoPart, std::initializer_list<std::pair<const char *, int64_t>> Conturi)
    {
        Configuratie("iopart", CodIoPart, Conturi);
    }
    // VAT code Cod deducting, collecting and holding non-chargeable VAT on these accounts from January 2024.
    void ConturiTVA(int64_t Cod, int64_t Procent, int64_t Ded, int64_t Cole, int64_t Neex)
    {
        Exec("INSERT INTO ntva1 (codntva1, codtva, procent, codcontded, codcontcole, codcontneex, anstart, lunastart) "
             "VALUES (" + IntToStr(90000 + Cod) + ", " + IntToStr(Cod) + ", " + IntToStr(Procent) + ", " +
             IntToStr(Ded) + ", " + IntToStr(Cole) + ", " + IntToStr(Neex) + ", 2024, 1)");
        CopiiLuna();
    }
    void Constante()
    {
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        k->ResetNUM1();
    }

    std::unique_ptr<TKConst> k;
};
