#pragma once
// The fixture of the shared-tools tests over the sandbox: one session of user "admin" in firm DEMO, working month
// January 2024, messages answered through the headless driver.
#include "tools/QlvTools.h"

#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Errors.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <initializer_list>
#include <memory>

namespace doctests
{
using platform::testing::Harness;

inline String Shown(const String &Msg)
{
    String key, shown;
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

inline int Occurrences(const String &text, const String &what)
{
    return int(text.count(what));
}

// The chart and the accounting types a firm's accountant sets before its first documents: goods on 371 (price
// differences on 378; type 2, goods held by third parties, on 357), suppliers on 401 (their delivery notes not yet
// invoiced on 408), clients on 4111 (theirs on 418), VAT on 4426/4427, sales on 707, cost of goods on 607, discounts
// received on 609, cash on 5311, bank on 5121, the single-entry account 999, sundry creditors on 462 (the sellers of
// purchases from individuals). Articles of accounting type 1 and partners of type 301 post on them
// from January 2024. Shared by every save test that posts (DocTests::PlanConturi adds the firm's constants).
inline void PlanConturiFirma(TQlvSQLConnection *c)
{
    struct C
    {
        int cod;
        const char *simbol;
        int tip;
    };
    for (const C &k : {C{371, "371", 0}, C{401, "401", 1}, C{4111, "4111", 0}, C{4426, "4426", 0}, C{4427, "4427", 1},
                       C{707, "707", 1}, C{607, "607", 0}, C{5311, "5311", 0}, C{5121, "5121", 0}, C{999, "999", 0},
                       C{378, "378", 0}, C{357, "357", 0}, C{418, "418", 0}, C{462, "462", 1}, C{609, "609", 1},
                       C{408, "408", 1}})
    {
        c->ExecSQL(QString("INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES (%1, '%2', 'Cont %2', %3)")
                       .arg(k.cod)
                       .arg(k.simbol)
                       .arg(k.tip));
        c->ExecSQL(
            QString("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (%1, %1, 2024, 1)").arg(k.cod));
    }
    c->ExecSQL("INSERT INTO ioart (codioart, den_ioart, codvanzare) VALUES (1, 'Marfuri', 1)");
    c->ExecSQL("INSERT INTO ioart1 (codioart1, codioart, anstart, lunastart, contstoc, cont, cheltuieli, venituri, "
               "contvenit, cudescarcare, diferente) VALUES (301, 1, 2024, 1, 371, 371, 607, 707, 707, 1, 378)");
    // goods held by third parties: a transfer to them moves the value from 371 to 357
    c->ExecSQL("INSERT INTO ioart (codioart, den_ioart, codvanzare) VALUES (2, 'Marfuri la terti', 1)");
    c->ExecSQL("INSERT INTO ioart1 (codioart1, codioart, anstart, lunastart, contstoc, cont, cheltuieli, venituri, "
               "contvenit, cudescarcare, diferente) VALUES (302, 2, 2024, 1, 357, 357, 607, 707, 707, 1, 378)");
    for (int t = 1; t <= 4; ++t)
        c->ExecSQL(QString("INSERT INTO ntva1 (codntva1, codtva, procent, codcontded, codcontcole, codcontneex, "
                           "anstart, lunastart) SELECT %1, codtva, procent, 4426, 4427, 4426, 2024, 1 FROM ntva WHERE "
                           "codtva = %1")
                       .arg(t));
    c->ExecSQL("INSERT INTO iopart (codiopart, den_iopart) VALUES (301, 'Interni')");
    c->ExecSQL("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart, contfurnizor, contclient, "
               "contclientaviz, contfurnaviz, contcreditd) VALUES (301, 301, 2024, 1, 401, 4111, 418, 408, 462)");
}

// A document's journal as "debit/credit=value" per pair of accounts, in text order.
inline String JurnalSql(int32_t TipDoc, int64_t CodDoc)
{
    return "SELECT COALESCE(string_agg(x, ' ' ORDER BY x), '') FROM (SELECT d.simbol || '/' || c.simbol || '=' || "
           "sum(j.valoare)::float8 x FROM jurnal j JOIN ncont d ON d.codcont = j.contd JOIN ncont c ON c.codcont = "
           "j.contc WHERE j.tipdoc = " +
           IntToStr(TipDoc) + " AND j.coddoc = " + IntToStr(CodDoc) + " GROUP BY d.simbol, c.simbol) y";
}

class DocTests : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        a = NewConnection("DEMO", "admin");
        a->Open();
        a->VS.g_UserID = 1;
        a->ExecSQL("SELECT pkg_globals_setuserid(1)");
        a->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        Qlv32_MainSQLConnection = a;
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        g_AnLuna->SkipPropagarePeServer = false;
    }
    void TearDown() override
    {
        sesiuneCitire = nullptr;
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        g_PostQlvRetail = 0;
        MsgDlgUnattended = oldUnattended;
        DataFixture::TearDown();
    }

    void Exec(const String &sql) { a->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(a, sql); }
    void Superuser(const String &sql)
    {
        testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), sql.toStdString());
    }
    TKConst *Holder()
    {
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, a);
        Qlv_TestViews = old;
        KConst = k.get();
        return KConst;
    }
    // in place of the row the demo firm may hold under that symbol
    void Constant(int cod, const String &simbol, const String &value) { ScrieConstanta(a, cod, simbol, value); }
    void SetConstant(int cod, const String &simbol, const String &value)
    {
        Exec(QString("UPDATE constval SET valoare = '%1' WHERE codconstluna = %2").arg(value).arg(cod));
        KConst->ResetOne(simbol);
    }

    // ---- the firm's chart, shared by every save test that posts ----
    // The chart (PlanConturiFirma), the firm's constants it needs and the month's copies of its accounting types.
    void PlanConturi()
    {
        PlanConturiFirma(a);
        // the single-entry account; no correction account for price differences of negative receptions
        Seteaza(97101, "CPartidaSimpla", "999");
        Seteaza(97102, "ArtDifNIRRosu", "999");
        // the firm's default VAT code, whose accounts a line without its own VAT code posts on
        Seteaza(97106, "TIPTVAImplicit", "1");
        // the month's copies of the accounting types, as the log-on builds them
        Exec("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        CopiiLuna();
    }
    // The session's copies of the working month's configuration made by the server's own routine, as the log-on and
    // the windows that need them do: again after a case writes the monthly records they are made of.
    void CopiiLuna() { a->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;"); }
    // A partner of the chart's accounting type 301 (suppliers on 401, clients on 4111) from January 2024.
    void ContabilPartener(int64_t Part)
    {
        Exec(QString("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (%1, %1, 301, "
                     "2024, 1)")
                 .arg(Part));
    }
    // A document's accounting row of its partner as the document windows fill it when the partner is chosen: the
    // partner's accounting type in the working month.
    void ContPartenerDocument(TDataSet *IoPartDoc, int64_t Part)
    {
        TMemTable cfg;
        ASSERT_TRUE(GetRecordPartCaractLuna(int32_t(Part), 2024, 1, cfg, a)) << "partner " << Part;
        if (IoPartDoc->State() != dsEdit && IoPartDoc->State() != dsInsert)
        {
            if (IoPartDoc->IsEmpty())
                IoPartDoc->Append();
            else
                IoPartDoc->Edit();
        }
        IoPartDoc->Fields(0)->SetAsLargeInt(Part);
        for (int i = 1; i < IoPartDoc->FieldCount(); ++i)
            if (TField *f = cfg.FindField(IoPartDoc->Fields(i)->FieldName()))
                IoPartDoc->Fields(i)->SetValue(f->Value());
        IoPartDoc->Post();
    }
    // A constant of the firm: made when it does not exist, else given the value.
    void Seteaza(int Cod, const String &Simbol, const String &Valoare)
    {
        const String sel = "SELECT l.codconstluna FROM constluna l JOIN const1 c ON c.codconst1 = l.codconst1 "
                           "WHERE upper(c.simbol) = upper('" +
                           Simbol + "')";
        if (Val("SELECT count(*) FROM (" + sel + ") x") == "0")
            Constant(Cod, Simbol, Valoare);
        else
            Exec("UPDATE constval SET valoare = '" + Valoare + "' WHERE codconstluna IN (" + sel + ")");
        if (KConst)
            KConst->ResetOne(Simbol);
    }
    // A document's journal as "debit/credit=value" per pair of accounts, in text order, read on the connection
    // (a new session when none is given).
    std::string Jurnal(int32_t TipDoc, int64_t CodDoc, TQlvSQLConnection *c = nullptr)
    {
        return CitireSql(c, JurnalSql(TipDoc, CodDoc));
    }
    // A document's journal is there and balanced: its debits equal its credits, and the detailed journal carries
    // the same total at the journal's scale of 2 decimals (it keeps the lines' own precision).
    void JurnalEchilibrat(int32_t TipDoc, int64_t CodDoc, TQlvSQLConnection *c = nullptr)
    {
        const String doc = " WHERE tipdoc = " + IntToStr(TipDoc) + " AND coddoc = " + IntToStr(CodDoc);
        EXPECT_NE(CitireSql(c, "SELECT count(*) FROM jurnal" + doc), "0") << "the document has a journal";
        EXPECT_EQ(CitireSql(c, "SELECT (COALESCE(sum(d), 0) = COALESCE(sum(c), 0))::text FROM (SELECT contd cont, "
                             "valoare d, 0 c FROM jurnal" + doc + " UNION ALL SELECT contc, 0, valoare FROM jurnal" +
                                 doc + ") x"),
                  "true")
            << "debit = credit";
        EXPECT_EQ(CitireSql(c, "SELECT ((SELECT COALESCE(sum(valoare), 0) FROM jurnal" + doc +
                                 ") = (SELECT round(COALESCE(sum(valoare), 0), 2) FROM jurnal1" + doc + "))::text"),
                  "true")
            << "journal and detailed journal carry the same total";
    }
    // One value read by plain SQL on the connection, or on a new session when none is given; "?" (with the
    // failure reported) when the statement fails.
    std::string CitireSql(TQlvSQLConnection *c, const String &sql)
    {
        try
        {
            if (!c)
            {
                if (!sesiuneCitire)
                {
                    sesiuneCitire = NewConnection("DEMO", "admin");
                    sesiuneCitire->Open();
                }
                c = sesiuneCitire;
            }
            return Scalar(c, sql).toStdString();
        }
        catch (const Exception &e)
        {
            ADD_FAILURE() << e.Message().toStdString() << " in " << sql.toStdString();
            return "?";
        }
    }
    TQlvSQLConnection *sesiuneCitire = nullptr;

    // The next message box is answered with OK; its text and title are kept.
    struct Mesaj
    {
        String text, title;
    };
    void ExpectMessage(Mesaj &m)
    {
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &f = dynamic_cast<TMessageForm &>(form);
                m.text = f.MsgLAbel->Caption();
                m.title = f.Titlu->Caption();
                h.Click(f.BtnOk);
            });
    }

    TQlvSQLConnection *a = nullptr;
    std::unique_ptr<TKConst> k;
    Harness h;
    bool oldUnattended = false;
};

// A document's partner record and due dates as its obligation objects leave them in the working tables: one record
// of the document's own type (code 0 until the save gives it), the due dates under it with temporary keys below 0.
struct Scadenta
{
    TDateTime termen;
    double valoare;
};
inline void ScadenteDocument(TDataSet *General, TDataSet *ObligPIF, int32_t TipDoc, int32_t Semnificatie,
                             int64_t CodPart, int32_t ICont, int32_t TipPlata, std::initializer_list<Scadenta> Scadente)
{
    General->Append();
    General->FieldByName("CODGENERAL")->SetAsInteger(-1);
    General->FieldByName("TIPDOC")->SetAsInteger(TipDoc);
    General->FieldByName("CODDOC")->SetAsInteger(0);
    General->FieldByName("SEMNIFICATIE")->SetAsInteger(Semnificatie);
    General->Post();
    int32_t cod = 0;
    for (const Scadenta &s : Scadente)
    {
        ObligPIF->Append();
        ObligPIF->FieldByName("CODOBLIGPIF")->SetAsInteger(--cod);
        ObligPIF->FieldByName("CODGENERAL")->SetAsInteger(-1);
        ObligPIF->FieldByName("TERMEN")->SetAsDateTime(s.termen);
        ObligPIF->FieldByName("VALOARE")->SetAsFloat(s.valoare);
        ObligPIF->FieldByName("REST")->SetAsFloat(s.valoare);
        ObligPIF->FieldByName("CODPART")->SetAsLargeInt(CodPart);
        ObligPIF->FieldByName("ICONT")->SetAsInteger(ICont);
        ObligPIF->FieldByName("SEMNIFICATIE")->SetAsInteger(Semnificatie);
        if (TipPlata)
            ObligPIF->FieldByName("TIPPLATA")->SetAsInteger(TipPlata);
        ObligPIF->Post();
    }
}

} // namespace doctests
