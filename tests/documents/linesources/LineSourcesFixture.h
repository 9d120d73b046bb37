/*
 * Gives derived tests one open connection and fills the process globals that line-source code
 * reads. SetUp opens the connection first, because the constants holder and the module are built
 * on it. Constanta and SetSubunit change the session in the middle of a test, while Run and Col
 * turn a query into a set of strings to compare. TearDown releases the module, the holder and the
 * month object before the base TearDown runs.
 */
#pragma once
// A session the way a line-source command finds it: the main connection on a scratch copy of the central
// database, the working month January 2024 (first month of records: October 2023), subunit 2, the constants
// holder, and the candidate-views module allocated on the main connection.
#include "documents/linesources/NIesRosuDB.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <set>

class LineSourcesFixture : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        oldUnattended_ = MsgDlgUnattended;
        MsgDlgUnattended = true;
        a = NewConnection();
        a->SetName("Principala");
        a->Open();
        a->VS.g_UserID = 1;
        a->ExecSQL("SELECT pkg_globals_setuserid(1)");
        a->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        Qlv32_MainSQLConnection = a;
        SetSubunit(2);
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2023, 10});
        g_AnLuna->SetLucru({2024, 1});
        NewHolder();
        g_TipDocImportat = 0;
        g_PartDocRosu = 0;
        g_SubunitDocRosu = 0;
        TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, a);
    }
    void TearDown() override
    {
        // Repeated until the global reads null, which also covers a test that allocated the module
        // more than once.
        while (IesRosuDB)
            TQlvDBModule::ReleaseModule(IesRosuDB);
        delete KConst;
        KConst = nullptr;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        g_TipDocImportat = 0;
        g_PartDocRosu = 0;
        g_SubunitDocRosu = 0;
        MsgDlgUnattended = oldUnattended_;
        DataFixture::TearDown();
    }
    // A fresh constants holder, so that constants written since are read.
    void NewHolder()
    {
        delete KConst;
        // The flag is on only while the holder is constructed.
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        KConst = new TKConst(nullptr, a);
        Qlv_TestViews = old;
    }
    void Constanta(const String &Simbol, const String &Valoare)
    {
        // The counter gives each constant its own code, from 9001 up.
        ScrieConstanta(a, 9000 + ++constante_, Simbol, Valoare);
        NewHolder();
    }
    void SetSubunit(int64_t s)
    {
        a->VS.g_Subunitate = s;
        // A value of 0 or below changes only the client side; the server keeps its last subunit.
        if (s > 0)
            a->ExecSQL("SELECT pkg_globals_setsubunitate(" + IntToStr(s) + ")");
    }
    void Exec(const String &sql) { a->ExecSQL(sql); }
    TQlvSQLRows Run(const String &sql) { return TQlvSQLBulk(a).Query(GetSqlWithOwner(Trim(sql), false, String())); }
    static std::set<String> Col(const TQlvSQLRows &r, const String &name)
    {
        // A set drops duplicates and row order, so row counts need RowCount.
        std::set<String> out;
        const int c = r.ColIndex(name);
        for (int i = 0; i < r.RowCount(); ++i)
            out.insert(r.AsString(i, c));
        return out;
    }

    TQlvSQLConnection *a = nullptr;

private:
    bool oldUnattended_ = false;
    int constante_ = 0;
};
