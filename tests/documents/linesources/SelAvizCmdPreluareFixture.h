/*
 * Builds a small database session and two in-memory tables, then runs a real order chooser against
 * them. SetUp must finish first, because it supplies the session constants, the order rows and the
 * tables; Deschide then creates the chooser, and the remaining helpers act on that current one.
 * Quantities are set on rows of the chooser's source view, while results are read from the
 * caller's line and link tables through D and L. TearDown undoes the global state in an order that
 * leaves no handler pointing at a destroyed object.
 */
#pragma once
// The chooser over client 1's orders of the sandbox with its caller's small line and link tables, shared by the
// tests of taking quantities and writing lines.
#include "documents/linesources/SelAvizCmd.h"
#include "sales/offers/CEchivArtCmd.h"
#include "documents/linesources/Infocomenzi.h"
#include "documents/outputs/StornoCantIntr.h"
#include "framework/grids/QlvDBLookup.h"
#include "platform/rtl/Classes.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/controls/QlvButtons.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsPrelCant.h"
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <tuple>
#include <memory>
#include <vector>

namespace
{
using platform::testing::Harness;

// Line and link columns of the test's caller.
enum
{
    // These are field positions, so their order must match the names given to Tabel for DocTbl in
    // SetUp: dCant is 4 because "Cant" is the fifth name there. Inserting a column means changing
    // both lists.
    dCod, dTipLinie, dCodObiect, dDenObiect, dCant, dPret, dParitate, dUM, dDenUM, dTermen, dAdDim, dProcTVA,
    dCurs, dLivr1, dOrig, dParOrig
};
enum
{
    // Same positional pairing, with the names of DocLink. InitContext binds no chooser index to
    // lProgram, lMifix or lIes1.
    lParinte, lStins, lCant, lPretAviz, lCantAviz, lMoneda, lCurs, lData, lPret, lTipLink, lLinieCmd, lProgram,
    lMifix, lIes1, lTVA, lSubunit, lTermen, lDataCmd
};

// A caller with its own small line and link tables.
class TChooser : public TESelAvizCmd
{
public:
    using TESelAvizCmd::TESelAvizCmd;
    // While the base constructor runs, a virtual call cannot reach this override, so Deschide
    // calls it explicitly once the object exists.
    void InitContext() override
    {
        // Clears first, so that indexes absent from the list below do not keep bindings made
        // earlier.
        ResetBindings();
        for (auto [f, v] : std::initializer_list<std::pair<int32_t *, int32_t>>{
                 {&fDoc_Cod, dCod}, {&fDoc_TipLinie, dTipLinie}, {&fDoc_CodObiect, dCodObiect},
                 {&fDoc_DenObiect, dDenObiect}, {&fDoc_Cant, dCant}, {&fDoc_Pret, dPret},
                 {&fDoc_Paritate, dParitate}, {&fDoc_UM, dUM}, {&fDoc_DenUM, dDenUM}, {&fDOC_Termen, dTermen},
                 {&fDoc_AdDim, dAdDim}, {&fDoc_ProcTVA, dProcTVA}, {&fLINK_CodParinte, lParinte},
                 {&fLINK_CodStins, lStins}, {&fLINK_Cant, lCant}, {&fLINK_PretAviz, lPretAviz},
                 {&fLINK_CantAviz, lCantAviz}, {&fLINK_MonedaAviz, lMoneda}, {&fLINK_CursAviz, lCurs},
                 {&fLINK_DATAAVIZ, lData}, {&fLINK_Pret, lPret}, {&fLINK_TipLink, lTipLink},
                 {&fLINK_CodLinieComanda, lLinieCmd}, {&fDoc_CodLivr1ProdVal, dLivr1}, {&fLINK_TVAAviz, lTVA},
                 {&fLINK_SubunitAviz, lSubunit}, {&fLINK_Termen, lTermen}, {&fLINK_DataComanda, lDataCmd},
                 {&fDoc_CodObiectOrig, dOrig}, {&fDoc_ParitateOrig, dParOrig}})
            *f = v;
        // a composite's link has no line of its own
        if (FTipDoc == mArticoleCompuse)
            fLINK_CodParinte = -1;
    }
};

// Owns the tables, the constants and the chooser. The chooser receives raw pointers to both
// tables, so it has to be destroyed before them.
class SelAvizCmdPreluareDb : public DataFixture
{
public:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        InitTextModules();
        // The text modules are process-wide, so a later test finds them already made and skips
        // this.
        if (!Ml)
            CreateMainTextModules(Application);
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        oldData = Qlv_ApplicationDataPath;
        // QTemporaryDir::path() has no trailing separator, hence the added slash.
        Qlv_ApplicationDataPath = dir.path() + "/";
        platform::SetProgramFolder(dir.path() + "/");
        conn = NewConnection();
        conn->Open();
        // The working year and month set here must agree with those passed to
        // pkg_globals_setlunalucru below: one copy lives in the client session, the other on the
        // server.
        conn->VS.g_Subunitate = 2;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        Qlv32_MainSQLConnection = conn;
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        g_ProcTVADoc = -1;
        g_SubunitateDoc = 2;
        for (const char *s : {
                 "SELECT pkg_globals_setlunalucru(2024, 3)",
                 "INSERT INTO nmonede (codmoneda, simbol, den_moneda, zecimale) VALUES (0, 'RON', 'Lei', 2), "
                 "(1, 'EUR', 'Euro', 4), (2, 'USD', 'Dolar', 0)",
                 "INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, prefixdoc, nrdoc, datadoc, partener, an, "
                 "luna, subunitatea, moneda, displivrare, verificat, facturabil, inchisa, curs, seriadoc, codlocatie) "
                 "VALUES (11, 18, 0, 1, 'CMD', 101, '2024-03-02', 1, 2024, 3, 2, 0, 0, 0, 0, 0, 1, 'SA', 0)",
                 "INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, cantacceptat, "
                 "restacceptat, termen) VALUES (111, 11, 1, 1, 1, 10, 5, 5, '2024-03-10'), (112, 11, 2, 2, 3, 4, 8, "
                 "8, '2024-03-20'), (113, 11, 3, 3, 1, 50, 1, 1, '2024-03-10')",
             })
            conn->ExecSQL(s);
        DocTbl = Tabel("Iesiri1", {"Cod", "TipLinie", "CodObiect", "DenObiect", "Cant", "Pret", "Paritate", "UM",
                                   "DenUM", "Termen", "AdDim", "ProcTVA", "CursFacturare", "CodLivr1ProdVal",
                                   "CodObiectOrig", "ParitateOrig"});
        DocLink = Tabel("IesLink", {"CodParinte", "CodStins", "Cant", "PretAviz", "CantAviz", "MonedaAviz",
                                    "CursAviz", "DataAviz", "Pret", "TipLink", "CodLinieComanda", "CodProgramF1",
                                    "CodMifix", "CodIes1", "TVAAviz", "SubunitAviz", "Termen", "DataComanda"});
        // New lines get keys -1, -2, -3 and so on, which are unique within a test and cannot
        // collide with positive database codes.
        DocTbl->OnNewRecord = [this](TDataSet *d) { d->Fields(dCod)->SetAsFloat(-(++chei)); };
    }
    void TearDown() override
    {
        // The handler installed by MotorLinii dereferences art, so it is detached before art is
        // released.
        ds.SetOnDataChange(nullptr);
        art.reset();
        E.reset();
        Qlv_Testare = false;
        Qlv_ApplicationDataPath = oldData;
        MsgDlgUnattended = oldUnattended;
        // The global is cleared before its object is destroyed, leaving no moment with a dangling
        // pointer.
        KConst = nullptr;
        k.reset();
        DataFixture::TearDown();
    }

    // The column type follows from the name, ignoring case: three names are text, three are dates
    // and the rest are floats. Codes and keys are therefore floats too, which is why the helpers
    // read them with AsFloat.
    static std::unique_ptr<TMemTable> Tabel(const char *Nume, std::initializer_list<const char *> Campuri)
    {
        auto t = std::make_unique<TMemTable>();
        t->SetName(Nume);
        for (const char *c : Campuri)
        {
            const String n = UpperCase(c);
            if (n == "DENOBIECT" || n == "DENUM" || n == "TIPLINIE")
                t->FieldDefs().Add(c, ftString, 100);
            else if (n == "TERMEN" || n == "DATAAVIZ" || n == "DATACOMANDA")
                t->FieldDefs().Add(c, ftDateTime);
            else
                t->FieldDefs().Add(c, ftFloat);
        }
        t->CreateDataSet();
        return t;
    }

    // Changes the constant in the object k holds at that moment. A test that replaces k, as for a
    // second session, has to set its constants again.
    void Constanta(const char *Simbol, const char *Valoare)
    {
        TConstObj *o = k->GetConstObj(Simbol, true);
        o->Cod = 1;
        o->Valoare = Valoare;
        o->Virgina = false;
    }

    // The chooser of kind Tip over client 1's orders; Extra adds constant columns to the source row.
    TChooser &Deschide(int32_t Tip = 19, const String &Extra = String(), int32_t Moneda = 0, int64_t DoarComanda = 0,
                       bool Gol = false)
    {
        // Releases the old chooser before building the next; a plain reset with the new object
        // would have both alive at once. References returned by an earlier call become invalid
        // here.
        E.reset();
        E.reset(new TChooser(19, 1, EncodeDate(2024, 3, 15), DocTbl.get(), DocLink.get(), nullptr, Moneda, 0,
                             DoarComanda, false));
        if (!Extra.isEmpty() || Gol)
        {
            // The original query becomes subquery X, so Extra "5 AS Y" gives SELECT X.*, 5 AS Y
            // FROM (...) X. The added columns come last and leave existing positions unchanged.
            // Gol keeps the columns but returns no rows.
            TQlvDBSQLTable *v = E->ViewNesosite;
            const String sql = v->SQL().Text();
            v->Close();
            v->SetSQLText("SELECT X.*" + (Extra.isEmpty() ? String() : ", " + Extra) + " FROM (" + sql + ") X" +
                          (Gol ? " WHERE 1 = 0" : ""));
            v->Open();
        }
        // The kind is changed after construction with 19, so the source query read above does not
        // depend on Tip. InitContext must follow, since it tests FTipDoc.
        E->FTipDoc = Tip;
        E->InitContext();
        return *E;
    }

    // Sets columns of source line Linie (in memory, as the user would).
    void Rand(int64_t Linie, std::initializer_list<std::pair<const char *, Variant>> Valori)
    {
        TQlvDBSQLTable *v = E->ViewNesosite;
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the row
        // unchanged.
        ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(Linie), {}));
        v->Edit();
        for (auto &[c, val] : Valori)
            v->FieldByName(c)->SetValue(val);
        v->Post();
    }

    // Takes Cant on line Linie through the grid's data-change handling.
    void Preia(int64_t Linie, double Cant)
    {
        TQlvDBSQLTable *v = E->ViewNesosite;
        ASSERT_TRUE(v->Locate("CodLinieStinsa", Variant(Linie), {}));
        v->Edit();
        // Addressed by position, which stays valid with Extra because those columns are appended
        // after X.*.
        v->Fields(10)->SetAsFloat(Cant);
        v->Post();
    }

    // The caller's line engine converting quantity and price when the parity changes.
    void MotorLinii()
    {
        art = std::make_unique<TDocArticole>();
        art->DocTable = DocTbl.get();
        art->fld_Cant = dCant;
        art->fld_Pret = dPret;
        art->fld_Paritate = dParitate;
        ds.SetDataSet(DocTbl.get());
        // A null field signals a change of record or of the whole row, so it goes to
        // DetailRecordChange; an edit of a single field goes to DetailDataChange. The handler is
        // set after the dataset is attached, so attaching does not trigger it.
        ds.SetOnDataChange(
            [this](TObject *, TField *f)
            {
                if (f)
                    art->DetailDataChange(f);
                else
                    art->DetailRecordChange();
            });
    }

    // The caller's deletion handler: the current line and its links.
    void Stergere()
    {
        // The handler belongs to the current chooser, so Stergere has to be called again after
        // another Deschide.
        E->DoDeleteDocRecord = [this](TObject *)
        {
            EXPECT_TRUE(E->DeleteFromSelAvizCmd);
            // The key is read before anything is deleted, and the links go before their line. With
            // links to -1, -1 and -2, deleting line -1 leaves just the last.
            const double cod = DocTbl->Fields(dCod)->AsFloat();
            // Delete already moves to the following record, so Next is called only when the record
            // is kept; otherwise a link would be skipped.
            for (DocLink->First(); !DocLink->Eof();)
                if (DocLink->Fields(lParinte)->AsFloat() == cod)
                    DocLink->Delete();
                else
                    DocLink->Next();
            DocTbl->Delete();
        };
    }

    // D and L read the current record, so the test must position the table first.
    double D(int Camp) { return DocTbl->Fields(Camp)->AsFloat(); }
    double L(int Camp) { return DocLink->Fields(Camp)->AsFloat(); }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<TMemTable> DocTbl, DocLink;
    std::unique_ptr<TChooser> E;
    std::unique_ptr<TDocArticole> art;
    TQlvDBDataSource ds{nullptr};
    int chei = 0;
    bool oldUnattended = false;
    String oldData;
};

// The text of the next message, answered with its default button.
[[maybe_unused]] void Mesaj(Harness &h, String &Text, bool Da = true)
{
    // Call this before the action that shows the message. Text is captured by reference and filled
    // when the form appears, so it must still exist then.
    h.ExpectModal(
        [&Text, &h, Da](TCustomForm &f)
        {
            // The cast to a reference throws if some other form opens, instead of clicking
            // blindly. Da matters only when a visible BtnDa makes the message a question;
            // otherwise BtnOk is clicked.
            auto &m = dynamic_cast<TMessageForm &>(f);
            Text = m.CurrentMess;
            if (m.BtnDa && m.BtnDa->Visible())
                h.Click(Da ? m.BtnDa : m.BtnNu);
            else
                h.Click(m.BtnOk);
        });
}
} // namespace
