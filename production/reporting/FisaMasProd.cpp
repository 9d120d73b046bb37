// The measurement sheet of a hand-over line: made from the product's recipe once, then edited in its window.
#include "production/reporting/FisaMasProd.h"

#include "documents/CarneteDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
// Creates on first use, then shows, the measurement sheet of a hand-over line, on two tables
// supplied by the caller. GetFisaMasuratori filters the sheets to the line, copies the recipe's
// characteristics when there is no sheet, puts the sheet in edit, shows the window modally, then
// posts and returns number and date. The window binds its fields to the sheet and its grid to the
// values, which DoShow filters by the sheet's code. noH has to be set between construction and
// showing, because DoShow takes the starting row height from it.
TQlvDBActiveEdit *Camp(TFrmFisaMasProd *f, TWinControl *Parinte, TDataSource *Ds, const char *Nume, const char *Titlu,
                       int L, int T, int W)
{
    auto *l = new TLabel(f);
    l->SetParent(Parinte);
    l->SetCaption(Titlu);
    l->SetBounds(L, T, W, 16);
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(String("E") + Nume);
    e->SetParent(Parinte);
    e->SetBounds(L, T + 16, W, 22);
    e->SetDataSource(Ds);
    e->SetDataField(Nume);
    return e;
}

// Writes the value only where the table has the field; otherwise the value is silently dropped, so
// the caller's tables may have fewer columns.
void Pune(TDataSet *t, const char *Camp, const Variant &v)
{
    if (TField *f = t->FindField(Camp))
        f->SetValue(v);
}
} // namespace

TFrmFisaMasProd::TFrmFisaMasProd(TComponent *AOwner, TDataSet *aMas, TDataSet *aMas1, TCarnetDoc *unCarnetDoc)
    : TQlvDBEditForm(AOwner), Mas(aMas), Mas1(aMas1), CarnetDoc(unCarnetDoc)
{
    SetName("FrmFisaMasProd");
    SetCaption("Fisa masuratori");
    if (!CarnetDoc)
    {
        CarnetDoc = new TCarnetDoc(100, Mas, Mas->FieldByName("CARNETDOC")->Index(), Mas->FieldByName("NRDOC")->Index(),
                                   Mas->FieldByName("SERIADOC")->Index(), -1, true, false, false);
        // Marks the carnet as made here, to be deleted by the destructor; one passed in by the
        // caller is never deleted.
        ReleaseCarnet = true;
    }
    CreeazaFereastra();
    CarnetDoc->RecordChange();
}

TFrmFisaMasProd::~TFrmFisaMasProd()
{
    // The tables belong to the caller and outlive the window, so its sources let go of them before
    // the bound controls are destroyed.
    DSMas->SetDataSet(nullptr);
    DSMas1->SetDataSet(nullptr);
    if (ReleaseCarnet)
        delete CarnetDoc;
}

void TFrmFisaMasProd::CreeazaFereastra()
{
    SetBounds(0, 0, 860, 560);
    DSMas = new TDataSource(this);
    DSMas->SetName("DSMas");
    DSMas->SetDataSet(Mas);
    // Typing does not start an edit of the sheet by itself; GetFisaMasuratori calls Edit before
    // the window is shown.
    DSMas->SetAutoEdit(false);
    DSMas1 = new TDataSource(this);
    DSMas1->SetName("DSMas1");
    DSMas1->SetDataSet(Mas1);

    auto *sus = new TPanel(this);
    sus->SetName("PSus");
    sus->SetParent(this);
    sus->SetBounds(0, 0, 860, 96);
    auto *articol = new TPanel(this);
    articol->SetName("PArticol");
    articol->SetParent(sus);
    articol->SetBounds(4, 4, 520, 44);
    // A disabled panel blocks input to the fields inside it, so product and recipe are shown but
    // cannot be changed.
    articol->SetEnabled(false);
    EProdus = Camp(this, articol, DSMas, "CODOBIECT", "&Produs", 4, 2, 250);
    EReteta = Camp(this, articol, DSMas, "CODPRODCOMP", "&Reteta", 260, 2, 250);
    EObs = Camp(this, sus, DSMas, "OBS", "Observatii", 4, 52, 520);

    gValori = new TQlvDBGrid(this);
    gValori->SetName("gValori");
    gValori->SetParent(this);
    gValori->SetBounds(4, 100, 850, 340);
    gValori->SetDataSource(DSMas1);
    // Citire makes a column read only: what comes from the recipe is fixed, while state, value and
    // remark are filled in by the user.
    const struct
    {
        const char *Camp, *Titlu;
        int Latime;
        bool Citire;
    } coloane[] = {{"IndexLocal", "Nr.Op.", 50, true},
                   {"descriere", "Descriere operatie", 200, true},
                   {"frecventa", "Frecventa de executie", 110, true},
                   {"metoda", "Metoda utilizata", 140, true},
                   {"denumire", "Disp./Echipament utilizat", 120, true},
                   {"Stare", "Stare", 70, false},
                   {"Valoare", "Valoare", 70, false},
                   {"Obs", "Observatii", 120, false}};
    for (const auto &c : coloane)
    {
        // the echipament's name only where the caller's values have it
        if (!Mas1->FindField(c.Camp))
            continue;
        TColumn *col = gValori->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetWidth(c.Latime);
        col->SetReadOnly(c.Citire);
        if (SameText(c.Camp, "Stare"))
            if (auto *q = dynamic_cast<TQlvDBColumn *>(col))
            {
                // The table stores 1, 2 or 3 and the grid shows the text. The pick list repeats
                // the same three texts, so the two must be changed together. New rows start at 1,
                // "in curs".
                q->ValueTexts = {{"1", "in curs"}, {"2", "Admis"}, {"3", "Respins"}};
                q->PickList()->Add("in curs");
                q->PickList()->Add("Admis");
                q->PickList()->Add("Respins");
            }
    }
    chkSuccint = new TCheckBox(this);
    chkSuccint->SetName("chkSuccint");
    chkSuccint->SetParent(this);
    chkSuccint->SetCaption("Afisare succinta");
    chkSuccint->SetBounds(4, 444, 160, 20);

    auto *jos = new TPanel(this);
    jos->SetName("PJos");
    jos->SetParent(this);
    jos->SetBounds(0, 468, 860, 92);
    ENrDoc = Camp(this, jos, DSMas, "NRDOC", "&Numar", 4, 2, 90);
    EDataDoc = Camp(this, jos, DSMas, "DATADOC", "&Data", 100, 2, 90);
    // the inspector and the executant by their personnel codes
    EInspector = Camp(this, jos, DSMas, "CODINSPECTOR", "Inspector calitate", 196, 2, 150);
    EResponsabil = Camp(this, jos, DSMas, "CODRESPONSABIL", "Executant masuratori", 352, 2, 150);
    ECarnet = Camp(this, jos, DSMas, "CARNETDOC", "Carnet document", 508, 2, 120);
    chkAvizat = new TQlvDBActiveCheckBox(this);
    chkAvizat->SetName("chkAvizat");
    chkAvizat->SetParent(jos);
    chkAvizat->SetCaption("AVIZAT");
    chkAvizat->SetBounds(636, 20, 80, 20);
    chkAvizat->SetDataSource(DSMas);
    chkAvizat->SetDataField("APROBAT");
    chkAvizat->SetValueChecked("1");
    chkAvizat->SetValueUnchecked("0");
    BOk = new TQlvNiceButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(jos);
    BOk->SetCaption("O&k");
    BOk->SetBounds(740, 14, 100, 34);
    BOk->SetModalResult(mrOk);
}

// The row height factor of the sheet, never below 1: a stored 3 gives 3, while 0, a negative
// number, a null or a missing field gives 1.
int TFrmFisaMasProd::HFactorFisa() const
{
    TField *f = Mas->FindField("HFACTOR");
    const int h = f && !f->IsNull() ? int(f->AsInteger()) : 1;
    return h > 0 ? h : 1;
}

void TFrmFisaMasProd::DoShow()
{
    TQlvDBEditForm::DoShow();
    // The first field of the sheets' table serves as its key; GetFisaMasuratori writes that same
    // value into CODFISAMAS of the rows it creates, which is how they pass this filter.
    Mas1->SetFilter("CodFisaMas=" + IntToStr(Mas->Fields(0)->AsLargeInt()));
    Mas1->SetFiltered(true);
    chkSuccint->SetChecked(noH);
    HFactor = noH ? 1 : HFactorFisa();
    gValori->SetHeightFactor(HFactor);
    gValori->InitConfig(Name(), "0", "?");
    // Attached after SetChecked, so on the first showing the initial tick does not run
    // chkSuccintChange.
    chkSuccint->OnClick = [this](TObject *) { chkSuccintChange(); };
}

void TFrmFisaMasProd::chkSuccintChange()
{
    HFactor = chkSuccint->Checked() ? 1 : HFactorFisa();
    gValori->SetHeightFactor(HFactor);
    gValori->InitConfig(Name(), "0", "?");
    if (Mas1->Active() && !Mas1->IsEmpty())
    {
        // Moving the cursor notifies the controls bound to the table after the layout has changed.
        Mas1->Next();
        Mas1->Prior();
    }
}

String GetFisaMasuratori(const String &DefaultVal, int64_t CodIntr1, int64_t CodObiect, int64_t codcmdprodmat,
                         TDataSet *FisaMas, TDataSet *FisaMas1, TCarnetDoc *unCarnetDoc)
{
    String rezultat = DefaultVal;
    // The filter stays on the caller's table after the return.
    FisaMas->SetFilter("CodIntr1=" + IntToStr(CodIntr1));
    FisaMas->SetFiltered(true);
    // Read from the recipe only when a sheet is created; an existing sheet opens with its own
    // stored height factor.
    bool noH = false;
    if (FisaMas->IsEmpty())
    {
        // the characteristics of the recipe of the line's product row, as the recipe stands now
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        // The recipe's own columns repeat on each row, so the first row is enough to fill the
        // sheet and the whole result then gives the value rows.
        q.SetSQLText("SELECT PC.CODPRODCOMP, PC.HFACTOR, PC.NOHFACTOR, PM.* FROM <OWNER>.CMDPRODMAT CM "
                     "INNER JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = CM.CODCOMANDA1 "
                     "INNER JOIN <OWNER>.PRODCOMP PC ON PC.CODPRODCOMP = C1.CODRETETA "
                     "INNER JOIN <OWNER>.PRODMAS PM ON PM.CODPRODCOMP = PC.CODPRODCOMP "
                     "WHERE CM.CODCMDPRODMAT = :COD ORDER BY PM.INDEXLOCAL, PM.CODPRODMAS");
        q.ParamByName("COD").SetAsLargeInt(codcmdprodmat);
        q.Open();
        // Leaves before anything is appended, so a recipe without characteristics produces no
        // empty sheet.
        if (q.IsEmpty())
            return rezultat;
        noH = q.FieldByName("NOHFACTOR")->AsInteger() == 1;
        FisaMas->Append();
        Pune(FisaMas, "CODINTR1", Variant(static_cast<long long>(CodIntr1)));
        Pune(FisaMas, "CODOBIECT", Variant(static_cast<long long>(CodObiect)));
        Pune(FisaMas, "CODPRODCOMP", q.FieldByName("CODPRODCOMP")->Value());
        Pune(FisaMas, "HFACTOR", q.FieldByName("HFACTOR")->Value());
        FisaMas->Post();
        // Read after the post, because the value rows are tied to the sheet by this code.
        const Variant fisa = FisaMas->Fields(0)->Value();
        for (q.First(); !q.Eof(); q.Next())
        {
            FisaMas1->Append();
            Pune(FisaMas1, "CODFISAMAS", fisa);
            Pune(FisaMas1, "STARE", Variant(1));
            // The texts are copied into the sheet, so later changes to the recipe do not alter a
            // sheet already made.
            for (const char *c : {"CODPRODMAS", "DESCRIERE", "FRECVENTA", "METODA", "CODOBIECT", "INDEXLOCAL"})
                Pune(FisaMas1, c, q.FieldByName(c)->Value());
            FisaMas1->Post();
        }
    }
    FisaMas->Edit();
    {
        // The inner block destroys the window, and with it a carnet of its own, before the sheet
        // is posted.
        std::unique_ptr<TFrmFisaMasProd> f(new TFrmFisaMasProd(nullptr, FisaMas, FisaMas1, unCarnetDoc));
        f->noH = noH;
        f->ShowModal();
    }
    // The edit may have ended while the window was open, so the state is tested first. The modal
    // result plays no part.
    if (FisaMas->State() == dsEdit || FisaMas->State() == dsInsert)
        FisaMas->Post();
    // Number 12 and date 05.03.2024 give "12/05.03.2024"; when both are empty only the slash
    // remains, not DefaultVal.
    rezultat = FisaMas->FieldByName("NRDOC")->AsString() + "/" + FisaMas->FieldByName("DATADOC")->AsString();
    return rezultat;
}
