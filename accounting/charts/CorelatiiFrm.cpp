// The correlation results window.
#include "accounting/charts/CorelatiiFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"

String SemnVerificat()
{
    // drawn from Unicode: the square root sign stands for the check mark
    return String(QChar(0x221A));
}

// The table comes from the caller and may be null: the column setup and the colour test both check
// for that. Tip picks the column layout and must be set before CreateColumnsGrid runs, which the
// initializer list ensures.
TFrmCorelatii::TFrmCorelatii(TDataSet *aCorelatii, uint8_t aTip)
    : TQlvTitleForm(Application), Corelatii(aCorelatii), Tip(aTip)
{
    SetName("FrmCorelatii");
    CreateTitleBar();
    SetCaption("Corelatii");
    SetClientSize(862, 515);
    SetPosition(poMainFormCenter);
    DSCorelatii = new TDataSource(this);
    DSCorelatii->SetName("DSCorelatii");
    grdCorelatii = new TQlvDBGrid(this);
    grdCorelatii->SetName("grdCorelatii");
    grdCorelatii->SetParent(this);
    grdCorelatii->SetBounds(6, 34, 849, 441);
    grdCorelatii->SetReadOnly(true);
    grdCorelatii->SetOptions({dgTitles, dgIndicator, dgColLines, dgRowLines, dgRowSelect});
    grdCorelatii->SetDataSource(DSCorelatii);
    bListare = new TQlvGlassButton(this);
    bListare->SetName("bListare");
    bListare->SetParent(this);
    bListare->SetCaption("&OK");
    bListare->SetBounds(762, 480, 90, 30);
    bListare->SetModalResult(mrOk);
    bListare->OnClick = [this](TObject *) { Close(); };
    // Columns are added before the table is attached, so the grid shows this chosen set.
    CreateColumnsGrid();
    DSCorelatii->SetDataSet(Corelatii);
    // CelulaRosie reads the current row, so this depends on the table standing on the row being
    // painted.
    grdCorelatii->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int DataCol, TColumn *, uint32_t, bool &)
    {
        if (CelulaRosie(DataCol))
            c->Font()->SetColor(clRed);
    };
}

void TFrmCorelatii::CreateColumnsGrid()
{
    struct TCol
    {
        const char *camp, *titlu;
        int latime;
        bool semn, umbra;
        TColor culoare;
    };
    // CelulaRosie depends on this order: columns 0 to 2 belong to the first relation and 3 to 5 to
    // the second. Moving a column means changing the limits there.
    const TCol nivel1[] = {{"Conditie1", "Conditie", 194, false, false, clBlack},
                           {"Valoric1", "Conditie valorica", 124, false, false, clBlack},
                           {"Verificat1", "Verificat", 50, true, false, clRed},
                           {"Conditie2", "Conditie", 194, false, true, clBlack},
                           {"Valoric2", "Conditie valorica", 124, false, true, clBlack},
                           {"Verificat2", "Verificat", 50, true, true, clBlack}};
    const TCol nivel2[] = {{"Conditie1", "Conditie", 394, false, false, clBlack},
                           {"Valoric1", "Conditie valorica", 294, false, false, clBlack},
                           {"Verificat1", "Verificat", 80, true, false, clBlack}};
    const TCol *cols = Tip == 1 ? nivel1 : nivel2;
    // A Tip other than 1 or 2 gives 0 columns; cols then points at nivel2 but is not read.
    const int n = Tip == 1 ? 6 : Tip == 2 ? 3 : 0;
    for (int i = 0; i < n; ++i)
    {
        const TCol &d = cols[i];
        TColumn *c = grdCorelatii->Columns()->Add();
        c->SetFieldName(d.camp);
        c->Title()->SetCaption(d.titlu);
        c->Title()->SetAlignment(taCenter);
        c->SetAlignment(taCenter);
        c->SetWidth(d.latime);
        c->SetReadOnly(true);
        if (d.umbra)
            c->SetColor(cl3DDkShadow);
        if (d.semn)
        {
            // a font that has the sign; 0 shows nothing, 1 the mark
            c->Font()->SetName("DejaVu Sans");
            c->Font()->SetHeight(-12);
            c->Font()->SetColor(d.culoare);
            // The mark is put in through the field's display text, so the stored number stays
            // available to CelulaRosie. A null or a value other than 1 shows as empty text.
            if (TField *f = Corelatii ? Corelatii->FindField(d.camp) : nullptr)
                f->OnGetText = [](TField *s, String &Text, bool)
                { Text = s->IsNull() || s->AsInteger() != 1 ? String() : SemnVerificat(); };
        }
    }
}

bool TFrmCorelatii::CelulaRosie(int Coloana) const
{
    if (!Corelatii || Corelatii->IsEmpty())
        return false;
    // A relation counts as failed when its text is present and its check is exactly 0. A null
    // check means no verdict, and a missing field gives false too, so neither turns red.
    const auto esuat = [this](const char *Conditie, const char *Verificat)
    {
        TField *c = Corelatii->FindField(Conditie);
        TField *v = Corelatii->FindField(Verificat);
        return c && v && !c->AsString().isEmpty() && !v->IsNull() && v->AsInteger() == 0;
    };
    // With Tip 1, column 4 is not below 3 but is below 6, so the second relation decides its
    // colour. One half of a row can be red while the other stays black.
    if (Tip == 1)
        return Coloana < 3 ? esuat("Conditie1", "Verificat1") : Coloana < 6 && esuat("Conditie2", "Verificat2");
    // Here the check value alone decides; the relation's text is not consulted as it is for Tip 1.
    if (Tip == 2)
    {
        TField *v = Corelatii->FindField("Verificat1");
        return Coloana < 3 && v && !v->IsNull() && v->AsInteger() == 0;
    }
    return false;
}

void TFrmCorelatii::DoShow()
{
    TQlvTitleForm::DoShow();
    grdCorelatii->ExpandToGridWidth();
}
