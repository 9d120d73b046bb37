// The recipe's result articles and tools: the results' change rules, the residue mark and balance, adding tools.
#include "production/recipes/ProdCompFrm.h"
#include "production/recipes/RetetaLinii.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CRelatieUM.h"
#include "production/data/NProdCompDB.h"
#include "session/cContCon.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectLimbaUMSec.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvEditMemo.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

using namespace retete_linii;

namespace
{
// The specific quantity of a line's (or the header's) quantity.
double Specifica(TDataSet *d, const char *UM)
{
    const double cant = Real(d, "Cant");
    // A zero quantity needs no conversion and also spares the parity query that ParitateArticol
    // runs on each call.
    if (cant == 0)
        return 0;
    // UM is the name of the field holding the main unit, because it differs by table: "CodUM" on a
    // line, "UM" on the recipe header.
    return GetSpecificCantUM1(Cod(d, UM), 0, true, true, int(Cod(d, "RelatieUM1")), Real(d, "D1"), Real(d, "D2"),
                              Real(d, "D3"), cant, ParitateArticol(Cod(d, "CodObiect")));
}
} // namespace

// Keeps Cant and CantUM1 of a result in step: a change of Cant or of a dimension recalculates
// CantUM1, a change of CantUM1 recalculates Cant. The edited line is then posted and the totals
// and the relation label are refreshed.
void TFrmProdComp::DSProdRezDataChange(TField *Field)
{
    TProdCompDB *m = ProdCompDB;
    if (!Field || SkipRelatieUM || FInchis || !m)
        return;
    TDataSet *l = m->ProdRez;
    const String camp = UpperCase(Field->FieldName());
    const int64_t rel = Cod(l, "RelatieUM1");
    // Narrower than the test in ShowForMatRez: relation 0 leaves CantUM1 editable there, but here
    // nothing is derived from it, so both quantities stay as typed.
    const bool relatie = rel >= 1 && rel <= 12;
    // The writes below change fields this rule watches; the raised flag keeps them from calling it
    // again and bouncing the value between the two quantities.
    TRevineLa skip(SkipRelatieUM, true);
    // a line being added is posted by whoever adds it
    const bool posteaza = l->State() == dsEdit;
    if (camp == "CANT" || camp == "D1" || camp == "D2" || camp == "D3")
    {
        if (relatie)
            l->FieldByName("CantUM1")->SetAsFloat(
                QlvRoundZecimale(Specifica(l, "CodUM"), Cod(l, "CodUMSpec"), true, KConst));
    }
    else if (camp == "CANTUM1")
    {
        if (relatie)
        {
            const double spec = Real(l, "CantUM1");
            const double cant = spec == 0 ? 0
                                          : GetSpecificCantUM(Cod(l, "CodUM"), 0, true, true, int(rel), Real(l, "D1"),
                                                              Real(l, "D2"), Real(l, "D3"), spec,
                                                              ParitateArticol(Cod(l, "CodObiect")));
            l->FieldByName("Cant")->SetAsFloat(QlvRoundZecimale(cant, Cod(l, "CodUM"), true, KConst));
        }
    }
    else if (camp != "PRET")
        return;
    // Reached for CANT, D1, D2, D3, CANTUM1 and PRET, with or without a relation. Other fields
    // have returned above, so whoever changes them has to post.
    if (posteaza)
    {
        l->Post();
        m->SetTotalRez();
        ShowForMatRez(gRez, DSProdRez, LDimRez, UMSpecObjRez);
    }
}

void TFrmProdComp::gRezEditButtonClick(const String &Camp, TWinControl *Editor)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdRez->Active() || m->ProdRez->IsEmpty())
        return;
    TDataSet *l = m->ProdRez;
    const String camp = UpperCase(Camp);
    // The selection window or memo needs a control to open beside: the given editor, else the
    // grid's in-place editor, else the grid itself.
    TWinControl *ancora = Editor                  ? Editor
                          : gRez->InplaceEditor() ? static_cast<TWinControl *>(gRez->InplaceEditor())
                                                  : static_cast<TWinControl *>(gRez);
    if (camp == "REZIDUU")
    {
        if (l->State() != dsEdit && l->State() != dsInsert)
            l->Edit();
        // Toggles the mark: 1 becomes 0, anything else, null included, becomes 1. The change rule
        // ignores this field, hence the Post here. Other lines are not unmarked; the balance
        // checks for a single residue itself.
        l->FieldByName("Reziduu")->SetAsInteger(Cod(l, "Reziduu") == 1 ? 0 : 1);
        l->Post();
    }
    else if (camp == "OBS")
    {
        if (InplaceGetMemo(ancora, gRez->Font(), l->FieldByName("OBS"), true, "Observatii") > 0 &&
            l->State() == dsEdit)
            l->Post();
    }
    else if (camp == "DEN_OBIECT")
        SelecteazaRezultate(ancora, false);
}

void TFrmProdComp::InitDocRezContext()
{
    if (TProdCompDB *m = ProdCompDB; m && DocArtObjR)
    {
        // Binds the selection engine to the result lines by field names; the callback then
        // completes each line the engine reports as selected.
        LegaMotor(DocArtObjR, m->ProdRez, "CodRez", "CodObiect", "Pret", "Cant", "CodUM", "Den_Obiect", "Paritate");
        DocArtObjR->AfterArtSelected = [this](TDataSet *d) { AfterRezSelectat(d); };
    }
}

void TFrmProdComp::InitDocSDVContext()
{
    if (TProdCompDB *m = ProdCompDB; m && DocArtObjSDV)
    {
        // The unit field is left blank for tools, which is why AfterSDVSelectat fills CodUM
        // itself.
        LegaMotor(DocArtObjSDV, m->ProdSDV, "CodSDV", "CodObiect", "Pret", "Cant", "", "DENUMIRE", "Paritate");
        DocArtObjSDV->AfterArtSelected = [this](TDataSet *d) { AfterSDVSelectat(d); };
    }
}

void TFrmProdComp::SelecteazaRezultate(TControl *Sender, bool Multipla)
{
    // the article views without their equivalents button for the duration
    std::vector<std::pair<TQlvDBDataViewInfo *, bool>> vechi;
    if (ArticoleDB)
        for (TQlvDBDataViewInfo *v : {ArticoleDB->ViewMicNart, ArticoleDB->ViewMic_Obj_Art})
            if (v)
            {
                // The old value is stored before the button is switched off, and per view, since
                // the two views may differ.
                vechi.emplace_back(v, v->UseEkiv);
                v->UseEkiv = false;
            }
    struct TRevine
    {
        std::vector<std::pair<TQlvDBDataViewInfo *, bool>> &v;
        ~TRevine()
        {
            for (auto &[x, e] : v)
                x->UseEkiv = e;
        }
    } revine{vechi};
    Selecteaza(DocArtObjR, Sender, Multipla);
}

void TFrmProdComp::btAddRezClick(TControl *Sender)
{
    TProdCompDB *m = ProdCompDB;
    if (m && m->ProdRez->Active())
        SelecteazaRezultate(Sender, true);
}

// Completes a result line after its article was chosen: copies the article's units, relation and
// dimensions, posts, then reopens the line to ask for the quantity.
void TFrmProdComp::AfterRezSelectat(TDataSet *DataSet)
{
    TProdCompDB *m = ProdCompDB;
    // the engine's new line is still being inserted
    if (!m || !DataSet || !m->ProdRez->Active() || (m->ProdRez->IsEmpty() && m->ProdRez->State() != dsInsert))
        return;
    TDataSet *l = m->ProdRez;
    {
        // Copying RelatieUM1 and D1 to D3 field by field would otherwise set off the change rule
        // on a half-filled line. The inner block ends before the quantity is asked, so the rule
        // works again for that entry.
        TRevineLa skip(SkipRelatieUM, true);
        PreiaArticol(l, DataSet, {"CodArticol", "CodIntern", "CodExtern", "RelatieUM1", "D1", "D2", "D3"});
        Editeaza(l);
        // The unit's name is looked up from CodUM, so this has to follow PreiaArticol, which
        // writes that code.
        Scrie(l, "DenUM", GetDenUMPrincipala(Cod(l, "CodUM")));
        Scrie(l, "Paritate", 1);
        l->Post();
    }
    TQlvDataPanelFrm::GetForm()->ClearInfo();
    // After the Post this puts the line in edit rather than insert, the one state in which
    // DSProdRezDataChange posts the quantity and renews the totals.
    l->Edit();
    InfoStocType = 2;
    CereCantitatea(l, DocArtObjR, &TFrmProdComp::GetCantRezFromRelatiiUM);
}

void TFrmProdComp::DSProdRezRecordChanged()
{
    if (DocArtObjR)
        DocArtObjR->DetailRecordChange();
    ShowForMatRez(gRez, DSProdRez, LDimRez, UMSpecObjRez);
}

void TFrmProdComp::btDelRezClick()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdRez->Active() || m->ProdRez->IsEmpty())
        return;
    gRez->DeleteSelectedRecords();
    m->SetTotalRez();
}

void TFrmProdComp::gRezDeleteRecord()
{
    if (ProdCompDB)
        StergeLinie(DocArtObjR, ProdCompDB->ProdRez);
}

// Calculates the residue line's quantity so that the recipe balances in the specific unit. It runs
// just while the header is being edited and leaves the quantities untouched when there isn't
// exactly one residue or a weighed line has another specific unit.
void TFrmProdComp::grdRezColumns2TitleButtonClick()
{
    TProdCompDB *m = ProdCompDB;
    if (!m)
        return;
    TDataSet *h = m->ProdComp, *r = m->ProdRez;
    if (h->State() != dsEdit && h->State() != dsInsert)
        return;
    // Pending values are posted first, as the search moves the cursor and the sums are taken from
    // the tables' clones.
    if (r->State() == dsEdit || r->State() == dsInsert)
        r->Post();
    // 1: the residue line, current
    bool gasit = false;
    // The loop stops on the residue and leaves the cursor there; the later reads and writes
    // through r depend on that position.
    for (r->First(); !r->Eof(); r->Next())
        if (Cod(r, "Reziduu") != 0)
        {
            gasit = true;
            break;
        }
    if (!gasit)
        return;
    const int64_t umSpec = Cod(r, "CodUMSpec");
    // 2: exactly one residue
    int reziduuri = 0;
    {
        // Counting on a clone keeps r on the residue line, and lifting the clone's filter brings
        // hidden lines into the count.
        TMemTable *c = m->ProdRez->Clone();
        if (c->Filtered())
            c->SetFiltered(false);
        for (c->First(); !c->Eof(); c->Next())
            reziduuri += Cod(c, "Reziduu") == 1 ? 1 : 0;
    }
    if (reziduuri != 1)
        return;
    const int64_t tip = Cod(h, "TipReteta");
    // 4: the product's specific quantity and its quantity per unit of product
    const double produs = Specifica(h, "UM");
    const double cantProdus = Real(h, "Cant");
    const double peUnitate = cantProdus == 0 ? 0 : produs / cantProdus;
    // 3, 5: the weighed lines
    double suma = 0;
    {
        TMemTable *c = tip == 2 ? m->ProdRez->Clone() : m->ProdMat->Clone();
        if (c->Filtered())
            c->SetFiltered(false);
        // the order of the walk changes neither the sum nor the stop
        for (c->First(); !c->Eof(); c->Next())
        {
            if (tip == 2 && Cod(c, "Reziduu") == 1)
                continue;
            // Quantities in different specific units can't be added, so one mismatch ends the
            // whole calculation before anything is written.
            if (Cod(c, "CodUMSpec") != umSpec)
                return;
            suma += Specifica(c, "CodUM");
        }
    }
    // 6: the residue's D1, the product's specific weight when it has none
    double d1 = Real(r, "D1");
    if (d1 == 0)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT COALESCE(GREUTSPECIFICA, 0), COALESCE(MASA, 0) FROM <OWNER>.NARTOBJ WHERE CODOBIECT = " +
                     IntToStr(Cod(h, "CodObiect")));
        q.Open();
        if (!q.Eof())
        {
            const double g = q.Fields(0)->AsFloat(), masa = q.Fields(1)->AsFloat();
            // The specific weight wins when it isn't 0. Otherwise the mass is divided by the
            // specific quantity per unit of product: mass 12 at 1.5 per unit gives 8. With no
            // quantity per unit the mass is taken as it is.
            d1 = g != 0 ? g : peUnitate == 0 ? masa : QlvRound(masa / peUnitate, 7);
        }
    }
    // 7, 8
    const double spec = tip == 2 ? produs - suma : suma - produs;
    const double cant = QlvRound(GetSpecificCantUM(Cod(r, "CodUM"), umSpec, true, true, int(Cod(r, "RelatieUM1")), d1,
                                                   Real(r, "D2"), Real(r, "D3"), spec,
                                                   ParitateArticol(Cod(r, "CodObiect"))),
                                 6);
    r->Edit();
    r->FieldByName("Cant")->SetAsFloat(cant);
    // Writing Cant can make DSProdRezDataChange post the line, so the edit state is checked again.
    // D1 comes second so that CantUM1 is recalculated from the new quantity and the final
    // dimension together.
    if (r->State() == dsBrowse)
        r->Edit();
    r->FieldByName("D1")->SetAsFloat(d1);
    // The change rule may already have posted after D1; posting is left for the case where the
    // line is still in edit.
    if (r->State() == dsEdit)
        r->Post();
}

void TFrmProdComp::bAddSDVClick(TControl *Sender)
{
    TProdCompDB *m = ProdCompDB;
    // A tool can be added only while ProdMan, the operations table, has a record.
    if (!m || !m->ProdMan->Active() || m->ProdMan->IsEmpty() || !m->ProdSDV->Active())
        return;
    Selecteaza(DocArtObjSDV, Sender, true);
}

void TFrmProdComp::AfterSDVSelectat(TDataSet *DataSet)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdSDV->Active() || (m->ProdSDV->IsEmpty() && m->ProdSDV->State() != dsInsert))
        return;
    TDataSet *l = m->ProdSDV;
    TQlvDataPanelFrm::GetForm()->ClearInfo();
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    // the engine gives tools no unit: the article's main one
    if (Cod(l, "CodUM") == 0 && DataSet && DataSet->FindField("UM"))
        if (TField *f = l->FindField("CodUM"))
            f->SetValue(DataSet->FieldByName("UM")->Value());
    // Read after CodUM is settled, because the name is stored on the line and also shown in both
    // prompts.
    const String um = GetDenUMPrincipala(Cod(l, "CodUM"));
    if (TField *f = l->FindField("DenUM"))
        f->SetAsString(um);
    InfoStocType = 3;
    // When the quantity isn't given, the price isn't asked either.
    if (!Cere(l, "Cant", "Cant|" + um, DocArtObjSDV))
        return;
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    // The quantity is posted on its own before the price is asked, so the line has to be reopened;
    // a price that isn't given leaves the stored quantity in place.
    l->Edit();
    if (Cere(l, "Pret", "Pret|" + um, DocArtObjSDV) && l->State() == dsEdit)
        l->Post();
}

void TFrmProdComp::gSDVEditButtonClick(TWinControl *Editor)
{
    TProdCompDB *m = ProdCompDB;
    if (m && m->ProdSDV->Active() && !m->ProdSDV->IsEmpty())
        Selecteaza(DocArtObjSDV, Editor ? Editor : gSDV, false);
}

void TFrmProdComp::bDelSDVClick()
{
    TProdCompDB *m = ProdCompDB;
    if (m && m->ProdSDV->Active() && !m->ProdSDV->IsEmpty())
        gSDV->DeleteSelectedRecords();
}

void TFrmProdComp::gSDVDeleteRecord()
{
    if (ProdCompDB)
        StergeLinie(DocArtObjSDV, ProdCompDB->ProdSDV);
}
