// The unit-of-measure relations of the recipe's quantity lines: what a line grid shows and lets edit, and the
// relation dialog through which a line's quantities and dimensions are entered together.
#include "production/recipes/ProdCompFrm.h"
#include "production/recipes/RetetaLinii.h"

#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "production/data/NProdCompDB.h"
#include "session/cContCon.h"
#include "tools/SelectLimbaUMSec.h"

#include "framework/data/Permissions.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

using namespace retete_linii;

namespace
{
// Shows a recipe line's unit relation and lets its quantities be entered through a dialog.
// ShowForMatRez locks or frees the grid columns for the current line and writes the relation's
// text into a label. Three parameterless entry points hand ProdMat, NormeMat or ProdRez to
// CantitatiDinRelatii, which fills the dialog's work table from the line and writes the result
// back when the dialog saves. DimArtReadOnly locks the dimensions in both places; SkipRelatieUM
// holds back the change rules during the write.
void DoarCitire(TQlvDBGrid *g, const char *Camp, bool ReadOnly)
{
    if (TQlvDBColumn *c = g->GetColumnByFieldName(Camp))
        c->SetReadOnly(ReadOnly);
}
} // namespace

void TFrmProdComp::ShowForMatRez(TQlvDBGrid *Grid, TDataSource *Sursa, TLabel *Eticheta, TRelatieUMSpecObj *Relatie)
{
    TDataSet *l = Sursa ? Sursa->DataSet() : nullptr;
    if (!Grid || !l || !l->Active())
        return;
    // Cod gives 0 for a null or missing relation, so such a line counts as having one here and its
    // CantUM1 stays open for typing; a code of 13 or a negative one locks it.
    const int64_t rel = Cod(l, "RelatieUM1");
    const bool cuRelatie = rel >= 0 && rel <= 12;
    if (Grid == gNormeMat)
    {
        // the grid's own layout may already lock a column
        for (const char *c : {"D1", "D2", "D3"})
            if (TQlvDBColumn *col = Grid->GetColumnByFieldName(c))
                col->SetReadOnly(col->ReadOnly() || DimArtReadOnly);
        if (TQlvDBColumn *col = Grid->GetColumnByFieldName("CantUM1"))
            col->SetReadOnly(col->ReadOnly() || !cuRelatie);
    }
    else
    {
        for (const char *c : {"D1", "D2", "D3"})
            DoarCitire(Grid, c, DimArtReadOnly);
        DoarCitire(Grid, "CantUM1", !cuRelatie);
        if (Grid != gRez)
        {
            // The type is read from the current ProdMat line whichever grid is passed; with
            // ProdMat closed it is 0, which locks Reteta.
            const int64_t tip = ProdCompDB && ProdCompDB->ProdMat->Active() ? Cod(ProdCompDB->ProdMat, "Tip") : 0;
            DoarCitire(Grid, "Reteta", tip != 1 && tip != 2);
        }
        DoarCitire(Grid, "Pret", !AccesGranted("MODIFPRETRETETE"));
    }
    if (Grid == gMat)
        DoarCitire(Grid, "PretV", !AccesGranted("MODIFPRETRETETE"));
    if (Relatie && Eticheta)
    {
        // The relation and both unit names go into the object first, since the caption is then
        // built by that same object.
        Relatie->Rel = int(rel);
        Relatie->DenUM = GetDenUMPrincipala(Cod(l, "CodUM"));
        Relatie->DenUM1 = GetDenUMPrincipala(Cod(l, "CodUMSpec"));
        Eticheta->SetCaption(Relatie->PuneDimensiuni(Cod(l, "CodUMSpec"), false, false));
    }
}

void TFrmProdComp::CantitatiDinRelatii(TDataSet *Linie)
{
    if (!Linie || !Linie->Active() || Linie->IsEmpty())
        return;
    // Clears the global pointer before deleting the dialog, also when an error passes, so nothing
    // finds a freed form through it.
    struct TGarda
    {
        TFrmRelatieUMSpec *d;
        ~TGarda()
        {
            FrmRelatieUMSpec = nullptr;
            delete d;
            if (Application)
                Application->ProcessMessages();
        }
    } g{new TFrmRelatieUMSpec(nullptr)};
    FrmRelatieUMSpec = g.d;
    TFrmRelatieUMSpec *d = g.d;
    d->D_uri_ReadOnly = DimArtReadOnly;
    d->FOnInitData = [this, d, Linie](TObject *)
    {
        d->D_uri_ReadOnly = DimArtReadOnly;
        TMemTable *w = d->Manevra.get();
        if (w->State() != dsEdit && w->State() != dsInsert)
            w->Edit();
        w->FieldByName("Cant")->SetAsFloat(Real(Linie, "Cant"));
        w->FieldByName("CantUM1")->SetAsFloat(Real(Linie, "CantUM1"));
        w->FieldByName("Par")->SetAsFloat(Real(Linie, "Paritate"));
        for (const char *c : {"D1", "D2", "D3"})
            w->FieldByName(c)->SetAsFloat(Real(Linie, c));
        // The codes and names are plain members of the dialog, not fields of its work table, so
        // they are set apart; the relation goes to both.
        d->Cod_UM = Cod(Linie, "CodUM");
        d->Den_UM = GetDenUMPrincipala(d->Cod_UM);
        d->Den_UM1 = GetDenUMPrincipala(Cod(Linie, "CodUMSpec"));
        d->Rel = int(Cod(Linie, "RelatieUM1"));
        w->FieldByName("RelatieUM1")->SetAsInteger(d->Rel);
    };
    d->FOnSaveData = [this, d, Linie](TObject *)
    {
        d->D_uri_ReadOnly = DimArtReadOnly;
        TMemTable *w = d->Manevra.get();
        // the dialog counts in parities; the line in units
        const double par = w->FieldByName("Par")->AsFloat();
        d->Cant = w->FieldByName("Cant")->AsFloat() / par;
        d->Cant1 = w->FieldByName("CantUM1")->AsFloat() / par;
        struct TSkip
        {
            bool &f;
            ~TSkip() { f = false; }
        } skip{SkipRelatieUM};
        // With the flag up, DSProdRezDataChange leaves at once; otherwise writing D1 would
        // recalculate CantUM1 and post the line before the dialog's own quantities were in. The
        // guard above lowers it after the Post.
        SkipRelatieUM = true;
        if (Linie->State() != dsEdit && Linie->State() != dsInsert)
            Linie->Edit();
        for (const char *c : {"D1", "D2", "D3"})
            Linie->FieldByName(c)->SetAsFloat(w->FieldByName(c)->AsFloat());
        // Each quantity is rounded by its own unit: Cant by CodUM, CantUM1 by CodUMSpec.
        Linie->FieldByName("Cant")->SetAsFloat(QlvRoundZecimale(d->Cant, Cod(Linie, "CodUM"), true, KConst));
        Linie->FieldByName("CantUM1")->SetAsFloat(QlvRoundZecimale(d->Cant1, Cod(Linie, "CodUMSpec"), true, KConst));
        Linie->Post();
    };
    d->CodObiect = Cod(Linie, "CodObiect");
    if (TField *den = Linie->FindField("Den_Obiect"))
        d->PDen->SetCaption(den->AsString());
    // A hook, when set, takes the place of the modal display. It must be done with the dialog when
    // it returns, because the guard deletes the form on leaving this method.
    if (ArataRelatiiUM)
        ArataRelatiiUM(d);
    else
        d->ShowModal();
}

void TFrmProdComp::GetCantMatFromRelatiiUM()
{
    if (ProdCompDB)
        CantitatiDinRelatii(ProdCompDB->ProdMat);
}

void TFrmProdComp::GetCantNormeMatFromRelatiiUM()
{
    if (ProdCompDB)
        CantitatiDinRelatii(ProdCompDB->NormeMat);
}

// Takes no arguments so that AfterRezSelectat can pass it to CereCantitatea as a member pointer.
void TFrmProdComp::GetCantRezFromRelatiiUM()
{
    if (ProdCompDB)
        CantitatiDinRelatii(ProdCompDB->ProdRez);
}
