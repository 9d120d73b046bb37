// The consumed articles' additional actions and the centralisation of the materials and results: lines of the same
// object and dimensions become one, their quantities and values added up.
#include "production/recipes/ProdCompFrm.h"
#include "production/recipes/ImpProdDiverse.h"
#include "production/recipes/ListProdComp.h"
#include "production/recipes/RetetaLinii.h"

#include "lists/ListUtils.h"
#include "nomenclatures/CardControls.h"
#include "production/data/NProdCompDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <vector>

using retete_linii::Cod;
using retete_linii::Real;

// Needs btDelMat and BPrint to exist already, since it places its button beside the first and
// hooks the second. Besides the controls, it fills in the default steps that BPrintClick calls,
// which can be replaced later.
void TFrmProdComp::CreeazaCentralizare()
{
    TWinControl *p = btDelMat->Parent();
    BAddSpec = CardButton(this, p, "BAddSpec", "...", 72, 2, 30, 24);
    BAddSpec->OnClick = [this](TObject *) { BAddSpecClick(); };
    PopUpAdd = new TPopupMenu(this);
    PopUpAdd->SetName("PopUpAdd");
    // Items are owned by the form and appended, so the order of the calls is the order in the
    // menu.
    const auto element = [this](const char *Nume, const char *Text)
    {
        auto *i = new TMenuItem(this);
        i->SetName(Nume);
        i->SetCaption(Text);
        PopUpAdd->Items()->Add(i);
        return i;
    };
    ImportXLS = element("ImportXLS", "Import materiale din format XLS");
    ImportXLS->OnClick = [this](TObject *) { ImportmaterialedinformatXLSClick(); };
    // No handler is attached here; BAddSpecClick hands this item to ImpProd before each opening of
    // the menu.
    ImportBCS = element("ImportBCS", "Import de la interfata BCS");
    ImpProd = new TImpProdKELTA();
    CentralizareMatRez = element("CentralizareMatRez", "Centralizare articole consumate si rezultate pe obiecte");
    CentralizareMatRez->OnClick = [this](TObject *) { CentralizareMatRezClick(); };
    BPrint->OnClick = [this](TObject *) { BPrintClick(); };
    CereVersiuneLista = [](int64_t Id, TComponent *Buton)
    { return CereVerLista(Id, Buton, false, "Versiuni posibile", false); };
    TiparesteLista = [](TListProdComp &Lista) { return Lista.DoListare("Fisa articol compus"); };
}

void TFrmProdComp::BAddSpecClick()
{
    if (ImpProd)
        ImpProd->CheckFilesToImport(ImportBCS);
    // The menu opens at the lower left corner of the button, converted to screen coordinates.
    const TPoint p = BAddSpec->ClientToScreen(TPoint(0, BAddSpec->Height()));
    PopUpAdd->SetPopupComponent(BAddSpec);
    PopUpAdd->Popup(p.X, p.Y);
}

// Compares each remaining line with the others through a second cursor and folds every match into
// it. Cant 2 at Pret 10 and Cant 3 at Pret 12 become Cant 5 at Pret 12, with Valoare 60. Linii
// must really be a TQlvDBTable, and ProdCompDB must be set.
void TFrmProdComp::Centralizeaza(TDataSet *Linii, const char *CheieLinie, std::initializer_list<const char *> Cheie,
                                 std::initializer_list<const char *> Sume)
{
    TProdCompDB *m = ProdCompDB;
    if (!Linii->Active() || Linii->IsEmpty())
        return;
    if (Linii->State() == dsEdit || Linii->State() == dsInsert)
        Linii->Post();
    // every line counts, whatever the page shows; the page's filter comes back at the end
    struct TReia
    {
        // Restores the filter and the controls on leaving the method, also when an exception
        // passes through.
        TDataSet *d;
        bool filtrat;
        ~TReia()
        {
            d->SetFiltered(filtrat);
            d->EnableControls();
        }
    } reia{Linii, Linii->Filtered()};
    // Must come after reia is built, which records the filter state to return to.
    Linii->SetFiltered(false);
    Linii->DisableControls();
    const std::vector<const char *> cheie(Cheie), sume(Sume);
    // A key column absent from the table is passed over, so it doesn't keep lines apart; the
    // others must be exactly equal.
    const auto aceeasi = [&](TDataSet *a, TDataSet *b)
    {
        for (const char *c : cheie)
            if (TField *f = a->FindField(c); f && Real(a, c) != Real(b, c))
                return false;
        return true;
    };
    // Shares its lines with Linii, so a deletion through it removes the line from the table
    // itself.
    TMemTable *c = static_cast<TQlvDBTable *>(Linii)->Clone();
    c->SetFiltered(false);
    // Both flags stay up for the whole merge, so the intermediate writes don't set off the
    // conversion rules.
    retete_linii::TRevineLa skip(SkipRelatieUM, true);
    retete_linii::TRevineLa derivate(m->SkipChange, true);
    int numar = 0;
    for (Linii->First(); !Linii->Eof(); Linii->Next())
    {
        const int64_t cod = Cod(Linii, CheieLinie);
        for (c->First(); !c->Eof();)
        {
            // The clone also meets the line being merged into; without the test on its code that
            // line would be added to itself and deleted.
            if (Cod(c, CheieLinie) == cod || !aceeasi(c, Linii))
            {
                c->Next();
                continue;
            }
            Linii->Edit();
            for (const char *s : sume)
                if (TField *f = Linii->FindField(s))
                    f->SetAsFloat(Real(Linii, s) + Real(c, s));
            // The highest price among the merged lines is kept, not an average.
            if (Real(c, "Pret") > Real(Linii, "Pret"))
                Linii->FieldByName("Pret")->SetAsFloat(Real(c, "Pret"));
            // Recomputed rather than summed, and after Cant and Pret have their new values.
            if (TField *v = Linii->FindField("Valoare"))
                v->SetAsFloat(Real(Linii, "Cant") * Real(Linii, "Pret"));
            Linii->Post();
            // the clone moves on to the line after the one it deletes
            c->Delete();
        }
        // Every remaining line, merged or not, is renumbered from 1, which closes the gaps left by
        // deletions.
        Linii->Edit();
        Linii->FieldByName("IndexLocal")->SetAsInteger(++numar);
        Linii->Post();
    }
    Linii->First();
}

void TFrmProdComp::CentralizareMatRezClick()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdComp->Active())
        return;
    // CodProdGest is not among the keys, so equal materials of different route lines merge into
    // the first one met. Lines with a different ProcReal stay apart.
    Centralizeaza(m->ProdMat, "CodMat", {"CodObiect", "D1", "D2", "D3", "CopyD1", "CopyD2", "CopyD3", "ProcReal"},
                  {"Cant", "CantUM1", "CantT", "ValMat", "ValMan", "ValRegie"});
    // Totals are redone after the merge, since the lines were changed with the flags up.
    m->SetTotalMat();
    Centralizeaza(m->ProdRez, "CodRez", {"CodObiect", "D1", "D2", "D3"}, {"Cant", "CantUM1", "CantT"});
    m->SetTotalRez();
}

void TFrmProdComp::BPrintClick()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdComp->Active())
        return;
    BPrint->SetTag(TListProdComp::ListId);
    // Cancelling the choice of version, or having no chooser set, ends the command before the list
    // is built.
    if (!CereVersiuneLista || !CereVersiuneLista(TListProdComp::ListId, BPrint))
        return;
    TListProdComp l(Cod(m->ProdComp, "CodProdComp"), BPrint);
    if (TiparesteLista)
        TiparesteLista(l);
}
