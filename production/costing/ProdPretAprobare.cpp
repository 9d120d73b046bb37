// The cost estimate window: the saved processing taken back, the last prices kept, the extremes removed, and the
// approval that locks the recipes, checks them and hands the prices to the server.
#include "production/costing/ProdPretFrm.h"

#include "production/costing/ProdErr.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <vector>

namespace
{
// A step whose failure the problem list decides on, not the step itself.
void FaraErori(void (*Procedura)(const char *, std::initializer_list<Variant>), const char *Nume,
               std::initializer_list<Variant> Argumente)
{
    // Any failure is traced and swallowed, so the caller goes on to the next step.
    try
    {
        Procedura(Nume, Argumente);
    }
    catch (const Exception &)
    {
        qlvdata::TraceIgnoredError(String("PKG_PRODCOMP.") + Nume);
    }
}
} // namespace

void TFormProdPret::PreluareDinPrelucrare()
{
    // The server refills the working tables while the window still has them open, so they are
    // closed and opened again to show the new rows.
    Procedura("LoadPreturi", {Variant(Modul)});
    InchideTabele();
    DeschideTabele();
}

void TFormProdPret::PastreazaUltimele()
{
    // An edit still open in the settings row is posted first, because HM reads the field's value
    // for the limit used below.
    if (TManevra->State() == dsEdit)
        TManevra->Post();
    const int32_t cate = HM("Cate");
    if (cate == 0)
    {
        Beep();
        return;
    }
    if (Intreaba("Pastrez preturi cu nr.ordime = maxim " + IntToStr(cate) + " ?", "Atentie!", mtConfirmation,
                 mbYesNo) != mrYes)
        return;
    // While SkipChanges is set, the AfterPost handler of the details does not recalculate the
    // material's price.
    SkipChanges = true;
    PretDTable->SetFiltered(false);
    PretDTable->SetFilter("Ordine > " + IntToStr(cate));
    PretDTable->SetFiltered(true);
    // The filter leaves the surplus rows of every material at once, so deleting until the table is
    // empty removes them all. With a limit of 2, the rows with Ordine 1 and 2 stay and those from
    // 3 on go.
    for (PretDTable->Last(); !PretDTable->IsEmpty(); PretDTable->Last())
        PretDTable->Delete();
    PretDTable->SetFiltered(false);
    SkipChanges = false;
    // Each material left by its filter gets its price again from its remaining details;
    // FiltreazaDetalii must come first, since RecalculPretMediu works on the rows the details
    // filter shows.
    for (PretTable->Last(); !PretTable->Bof(); PretTable->Prior())
    {
        FiltreazaDetalii();
        RecalculPretMediu();
    }
    FiltreazaDetalii();
}

void TFormProdPret::EliminaExtreme()
{
    if (TManevra->State() == dsEdit)
        TManevra->Post();
    const int32_t marja = HM("Marja");
    if (marja == 0)
    {
        Beep();
        return;
    }
    if (Intreaba("Pastrez preturi cu depasire marja de maxim " + IntToStr(marja) + " ?", "Atentie!", mtConfirmation,
                 mbYesNo) != mrYes)
        return;
    // Both tables are written to the server before they are closed, because CurataExtreme works
    // there and would not see edits still held in the window.
    PretTable->SetFiltered(false);
    PretDTable->SetFiltered(false);
    Aplica(PretTable.get());
    Aplica(PretDTable.get());
    InchideTabele();
    try
    {
        // The server gets 0 when the margin equals the one last noted in OldMarja, otherwise the
        // new margin. OldMarja changes after the call succeeds, so a failed run can be repeated
        // with the same argument.
        Procedura("CurataExtreme", {Variant(marja == OldMarja ? 0 : marja)});
        OldMarja = marja;
    }
    catch (...)
    {
        DeschideTabele();
        throw;
    }
    DeschideTabele();
}

bool TFormProdPret::BlocheazaRetete()
{
    // The recipes are collected first, so the query is finished before the locking starts.
    std::vector<std::pair<int64_t, String>> retete;
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        // The CASE casts only values that are whole numbers; other text becomes null, which
        // matches no recipe. The rows come in code order, so two sessions locking the same recipes
        // take them in the same sequence.
        q.SetSQLText("SELECT p.codprodcomp, p.obs FROM <OWNER>.prodcomp p WHERE p.codprodcomp IN "
                     "(SELECT CASE WHEN l.valoare ~ '^-?[0-9]+$' THEN CAST(l.valoare AS numeric) END "
                     "FROM tmp_manevra_liste l WHERE l.filtru = 'CODPRODCOMP') ORDER BY 1");
        q.Open();
        // When the chosen list matches no recipe, all recipes are locked.
        if (q.IsEmpty())
        {
            q.Close();
            q.SetSQLText("SELECT p.codprodcomp, p.obs FROM <OWNER>.prodcomp p ORDER BY 1");
            q.Open();
        }
        for (q.First(); !q.Eof(); q.Next())
            retete.emplace_back(q.Fields(0)->AsLargeInt(), q.Fields(1)->AsString());
    }
    for (const auto &[cod, obs] : retete)
    {
        try
        {
            Procedura("SP_LOCKRECORD", {Variant(double(cod))});
        }
        catch (const Exception &)
        {
            // Any failure to lock counts as a recipe being edited. The rollback gives up the locks
            // already taken on the recipes before it, so the approval holds either all of them or
            // none.
            Qlv32_MainSQLConnection->Rollback();
            Eroare("Reteta:#" + obs + "#cu codul: " + IntToStr(cod) + "## se afla in editare !``");
            return false;
        }
    }
    return true;
}

void TFormProdPret::Aprobare()
{
    if (!CBPretRef->Checked() && !CBPretNom->Checked())
    {
        Eroare("Selectati macar o metoda de lucru !");
        return;
    }
    // With AntecalculCuZero set to 1 the approval accepts an empty table and zero prices;
    // otherwise both stop it here, before anything is locked.
    if (Constanta("AntecalculCuZero") != 1)
    {
        PretTable->SetFiltered(false);
        if (PretTable->IsEmpty())
        {
            Eroare("Nu ai preluat nimic !");
            return;
        }
        // Locate leaves the cursor on the first zero price found, so the user sees the material to
        // mend.
        if (PretTable->Locate("PRET", Variant(0.0)))
        {
            FiltreazaDetalii();
            Eroare("Preturi zero !");
            return;
        }
    }
    if (CBPretRef->Checked() && !BlocheazaRetete())
        return;
    // Each pass tests the recipes anew: mrRetry starts another pass, mrOk goes on despite the
    // problems, and another answer abandons the approval. An empty problem list also goes on.
    for (;;)
    {
        // The warnings of the previous pass are removed, otherwise a problem already mended would
        // be listed again.
        Qlv32_MainSQLConnection->ExecSQL("Delete from Tmp_Atentionari");
        {
            TAsteptare ceas;
            FaraErori(&Procedura, "ArmeazaTmps", {Variant(0), Variant(true)});
            FaraErori(&Procedura, "TestRetete", {});
        }
        auto probleme = std::make_unique<TQlvDBSQLTable>(nullptr);
        probleme->SetConnection(Qlv32_MainSQLConnection);
        probleme->SetSQLText("SELECT a.camp1 AS Cod, a.tip AS Tip, p.denumire AS Produs, m.denumire AS Material "
                             "FROM tmp_atentionari a LEFT JOIN <OWNER>.nartobj p ON p.codobiect = a.camp2 "
                             "LEFT JOIN <OWNER>.nartobj m ON m.codobiect = a.camp4 ORDER BY a.camp1, a.tip");
        probleme->Open();
        if (probleme->IsEmpty())
            break;
        int raspuns;
        if (ArataProbleme)
            raspuns = ArataProbleme(probleme.get());
        else
        {
            TFormProdErr f(this);
            // The form takes ownership through SetData, hence release(); in the ArataProbleme
            // branch the table remains owned here and is freed at the end of the pass.
            f.SetData(probleme.release());
            raspuns = f.ShowModal();
        }
        if (raspuns == mrRetry)
            continue;
        if (raspuns == mrOk)
            break;
        return;
    }
    if (Intreaba("Ai lansat optiunea \"Actualizare preturi\".##Continui ?", "Confirmare", mtConfirmation, mbYesNo) !=
        mrYes)
        return;
    TAsteptare ceas;
    PretTable->SetFiltered(false);
    Aplica(PretTable.get());
    Aplica(PretDTable.get());
    // The two choices add up as bits: 1 for the recipes, 2 for the nomenclature, 3 for both.
    Actiune = (CBPretRef->Checked() ? 1 : 0) + (CBPretNom->Checked() ? 2 : 0);
    if (Actiune > 0)
        Procedura("SetTipPretDin", {Variant(RGTipPretDin->ItemIndex())});
    // This must be set before Close, since DoClose reads it to drop the saved processing without
    // asking whether to keep it.
    FaraSalvare = true;
    Close();
}
