// The statement window's list of statements (its own and those added from files), the texts behind the current
// line and cell, the edit of the definition with the rebuild after it, and the loaded balances.
#include "accounting/charts/ListSitFinFrm.h"

#include "accounting/charts/BalantaFrm.h"
#include "accounting/charts/ListSitFin.h"
#include "accounting/charts/NSitFinDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

// Keeps the statements summed in the window in step with their list, and serves the texts,
// balances and print run opened from it. A file added gets its own code in ListSit, and its values
// go into the work tables under that code; removing it applies the same two updates with the
// opposite sign. Moving through the grid reads the texts behind the line or cell through cloned
// cursors, so the tables keep their own position. Editing the definition ends in a full rebuild of
// the columns, lines, work tables and totals.
void TFrmListSitFin::bAddSitClick(TObject *)
{
    String fisier = ProgramFolder();
    if (!Open_FileName("CDS files (*.CDS)|*.CDS", fisier))
        return;
    AdaugaSituatie(fisier);
}

bool TFrmListSitFin::AdaugaSituatie(const String &Fisier)
{
    auto t = std::make_unique<TMemTable>(nullptr);
    t->LoadFromFile(Fisier);
    // The layout counts as the same when the numbers of fields and of records agree. The test
    // comes before Contor and ListSit are touched, so a refused file leaves the window as it was.
    if (t->FieldCount() != Manevra->FieldCount() || t->RecordCount() != Manevra->RecordCount())
    {
        MultiLangMsgDlg(TextModul("Ml1", "mlStructuraDiferita", "Structura diferita !"), String(), mtError, taCenter,
                        {mbOK}, mbOK, 0);
        return false;
    }
    String nume = Fisier;
    const int bara = LastDelimiter("/\\", nume);
    if (bara > 0)
        nume = Copy(nume, bara + 1, Length(nume));
    // The extension is looked for after the folder is cut off, so a dot in a folder name does not
    // count: "C:/a.b/bilant.2023.cds" gives "bilant.2023".
    const int punct = LastDelimiter(".", nume);
    ++Contor;
    ListSit->Append();
    ListSit->FieldByName("DenSit")->SetAsString(punct > 0 ? Copy(nume, 1, punct - 1) : nume);
    ListSit->FieldByName("CodSit")->SetAsInteger(Contor);
    ListSit->Post();
    UpdateManevraAll(1, Contor, t.get());
    UpdateManevra(1, Contor);
    return true;
}

void TFrmListSitFin::BDelSitClick(TObject *)
{
    // The statement with code 1 stays in the list, and so does a last remaining one.
    if (ListSit->RecordCount() == 1 || ListSit->FieldByName("CodSit")->AsInteger() == 1)
        return;
    // The code is read first because Delete moves ListSit to another row.
    const int32_t cod = ListSit->FieldByName("CodSit")->AsInteger();
    UpdateManevra(-1, cod);
    UpdateManevraAll(-1, cod, nullptr);
    ListSit->Delete();
}

void TFrmListSitFin::DSSitFinRecordChanged()
{
    if (!Manevra || Manevra->IsEmpty() || !Linii || IndexColRnd.isEmpty() || !Manevra->FindField(IndexColRnd))
        return;
    // The search runs on a clone, so Linii keeps its current row. When the line is not found, both
    // memos keep their previous text.
    TMemTable c(nullptr);
    c.CloneCursor(*Linii);
    if (!c.Locate("RND", Manevra->FieldByName(IndexColRnd)->Value()))
        return;
    lbCorelatie->Lines()->SetText(c.FieldByName("CORELATIE")->AsString());
    lbCorelatieP->Lines()->SetText(c.FieldByName("CORELATIEP")->AsString());
}

void TFrmListSitFin::DSSitFinDataChange(TField *Field)
{
    if (UpperCase(Field->FieldName()) == "TIPLINIE")
        MessageBeep(1);
}

void TFrmListSitFin::grdLiniiSelectCell(int ACol)
{
    if (FPeLuni)
        return;
    // The first two columns and the last three have no account text: with 10 columns, only ACol 2
    // to 6 go on.
    if (ACol < 2 || ACol >= grdLinii->Columns()->Count() - 3 || IndexColRnd.isEmpty())
    {
        lbValoric->Lines()->Clear();
        return;
    }
    TMemTable c(nullptr);
    c.CloneCursor(*ManevraCor);
    TField *rnd = Manevra->FindField(IndexColRnd);
    if (rnd && c.Locate(IndexColRnd, rnd->Value()))
        lbValoric->Lines()->SetText(c.FieldByName(IntToStr(ACol + 1))->AsString());
    else
        lbValoric->Lines()->Clear();
}

void TFrmListSitFin::bEditSitClick(TObject *)
{
    // Locals are destroyed in reverse order, so the module is released first and the window
    // rebuilt after it, even when the form leaves by an exception.
    struct Refacere
    {
        TFrmListSitFin *w;
        ~Refacere() { w->ReincarcaDefinitia(); }
    } refacere{this};
    TQlvDBModule::AllocModule(SitFinDB, &TSitFinDB::Make, Qlv32_MainSQLConnection);
    struct Eliberare
    {
        ~Eliberare() { TQlvDBModule::ReleaseModule(SitFinDB); }
    } eliberare;
    if (OnEditeazaDefinitia)
        OnEditeazaDefinitia(FCod, FIFRS);
}

void TFrmListSitFin::ReincarcaDefinitia()
{
    // The grid is detached before the work tables behind it are made anew, and attached again once
    // the totals are ready.
    DSSitFin->SetDataSet(nullptr);
    grdLinii->Columns()->Clear();
    // Only the definition queries are dropped; the charts and balances already loaded are used
    // again.
    for (TQlvDBSQLTable **q : {&Coloane, &Linii, &Corelatii1, &Corelatii2})
    {
        delete *q;
        *q = nullptr;
    }
    {
        sitfin::TCursorGuard cursor(crHourGlass);
        InitColoane();
        CreateManevra();
        CreateManevraAll();
        CreateSituatii();
        InitLinii();
        InitManevra();
        TerminaCalculul();
    }
    DSSitFin->SetDataSet(Manevra);
    ManevraCor->First();
    grdLinii->ExpandToGridWidth();
}

void TFrmListSitFin::bBalPrecClick(TObject *Sender)
{
    const struct
    {
        TQlvGlassButton *buton;
        TQlvDBSQLTable *tabela;
        const char *titlu;
    } balante[] = {{bBal, Balanta, "Balanta actuala"},
                   {bBalPrec, BalantaPrec, "Balanta precedenta"},
                   {bBalIP, BalantaIP, "Balanta luna initiala perioada precedenta"},
                   {bBalFP, BalantaFP, "Balanta luna finala perioada precedenta"},
                   {bBalI, BalantaI, "Balanta luna initiala perioada actuala"},
                   {bBalF, BalantaF, "Balanta luna finala perioada actuala"},
                   {bBalIPLei, BalantaIPLei, "Balanta luna initiala perioada precedenta RON"},
                   {bBalFPLei, BalantaFPLei, "Balanta luna finala perioada precedenta RON"},
                   {bBalILei, BalantaILei, "Balanta luna initiala perioada actuala RON"},
                   {bBalFLei, BalantaFLei, "Balanta luna finala perioada actuala RON"}};
    auto f = std::make_unique<TFrmBalanta>(Application);
    for (const auto &b : balante)
        if (Sender == b.buton && b.tabela && b.tabela->Active())
        {
            // A filter left on the balance would hide rows in the window; it stays off after the
            // window closes.
            b.tabela->SetFiltered(false);
            f->Manevra1 = b.tabela;
            f->FCaption = b.titlu;
        }
    if (f->Manevra1)
        f->ShowModal();
}

void TFrmListSitFin::Listeaza(const String &Tabela)
{
    TListSitFin l(FCod, bListare, 139, false, nullptr);
    l.Coloane = Coloane;
    l.TempName = Tabela;
    l.FPeLuni = FPeLuni;
    // Month codes are small enough for 32 bits: May 2024 is 2024 * 12 + 5 = 24293.
    l.FAnLunaIni = int32_t(FAnLunaIni);
    l.FAnLunaFin = int32_t(FAnLunaFin);
    l.FAnLunaIniP = int32_t(FAnLunaIniP);
    l.FAnLunaFinP = int32_t(FAnLunaFinP);
    l.DoListare();
}
