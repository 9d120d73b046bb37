// What the article card sets when it is shown and when the article changes: the name's colour, the caption of
// the prices by the principal unit, the rights on single controls, the class shown by its symbol, the article type
// lock, the logistics export box and the partners grid focused on its page.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NUmDB.h"

#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"

namespace
{
// The cast gives null both when the form has no component of that name and when the component is
// of another class, so callers test the result before using it.
template <class T>
T *Control(TComponent *Form, const char *Name)
{
    return dynamic_cast<T *>(Form->FindComponent(Name));
}

void Activeaza(TComponent *Form, const char *Name, bool Enabled)
{
    if (auto *c = Control<TControl>(Form, Name))
        c->SetEnabled(Enabled);
}
} // namespace

// A stored colour of 0 means none was chosen and gives the default 13619152.
uint32_t TFrmArticol::CuloareDenumire(int64_t Culoare) { return Culoare != 0 ? uint32_t(Culoare) : 13619152u; }

void TFrmArticol::SetDenColor()
{
    TDataSet *a = ArticoleDB ? ArticoleDB->NArtTable : nullptr;
    // A closed table, an empty one and a missing CULOARE field all end in 0, so the name falls
    // back to the default colour.
    TField *f = a && a->Active() ? a->FindField("CULOARE") : nullptr;
    edDen->SetColor(TColor(CuloareDenumire(f && !a->IsEmpty() ? f->AsLargeInt() : 0)));
}

// Returns an empty text for code 0, without a query, and also when NUM has no row for the code.
String TFrmArticol::DenumireUM(int64_t CodUM)
{
    if (CodUM == 0)
        return String();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT DEN_UM FROM <OWNER>.NUM WHERE CODUM = " + IntToStr(CodUM));
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString().trimmed();
}

// With the unit KG, "Preturi pe %s" becomes "Preturi pe KG". Without a current article or unit,
// the placeholder is replaced by nothing. The format is copied because replace changes the text it
// is called on.
void TFrmArticol::CaptiePreturi(const String &Format)
{
    TDataSet *a = ArticoleDB ? ArticoleDB->NArtTable : nullptr;
    const int64_t um = a && a->Active() && !a->IsEmpty() ? a->FieldByName("CODUM")->AsLargeInt() : 0;
    PAddDelPretM->SetCaption(String(Format).replace("%s", DenumireUM(um)));
}

void TFrmArticol::CompleteazaAfisare()
{
    SetDenColor();
    CaptiePreturi("Preturi pe %s");
    const std::pair<const char *, const char *> drepturi[] = {
        {"FARACMDF", "CFaraCmdFurn"}, {"FARANIVELURI", "CFaraNivelAprob"}, {"ARTBLOCAT", "rgBlocat"}};
    // Pairs a right with the control it governs. A control is enabled or disabled on each call, so
    // a right regained takes effect too.
    for (const auto &[drept, control] : drepturi)
        Activeaza(this, control, AccesGranted(drept));
    if (BClasa)
        BClasa->SetLookupDisplay(Constanta("AfiseazaSimbol") == 2 ? "SIMBOL" : "DENUMIRE");
    // A Tag of 1 on ArticoleDB keeps the article type from being changed.
    if (rgTip && ArticoleDB)
        rgTip->SetEnabled(ArticoleDB->Tag() != 1);
    if (auto *vuz = Control<TControl>(this, "CExportVUZ"))
        vuz->SetVisible(Constanta("InterfataVUZ") == 1);
    AplicaRecodificareCodOferta();
    for (TQlvDBGrid *g : {gCaract1, GNArtCli, gObjImp, GPretM})
        if (g)
            g->InitConfig(Name(), "0", "?");
    BaseDSStateChange();
}

void TFrmArticol::tabInfoChange()
{
    // CanFocus is tested first because SetFocus on a control that cannot take the focus raises an
    // exception.
    if (tabInfo->ActivePage() == PFurnClienti && GNArtCli && GNArtCli->CanFocus())
        GNArtCli->SetFocus();
}

// Returns 0 alike for a closed table, an empty one and an article with no unit yet, so callers
// need a single test.
int64_t TFrmArticol::UMPrincipalaArticol() const
{
    TDataSet *a = ArticoleDB ? ArticoleDB->NArtTable : nullptr;
    return a && a->Active() && !a->IsEmpty() ? a->FieldByName("CODUM")->AsLargeInt() : 0;
}

// Returns false, after a message, while the article has no principal unit. Otherwise the unit
// reaches DBUm before the caller goes on.
bool TFrmArticol::BUMAmbalareClick()
{
    const int64_t um = UMPrincipalaArticol();
    if (um == 0)
    {
        qlvdata::ShowMessage("Selecteaza mai intai unitatea de masura principala !", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
        return false;
    }
    if (DBUm)
        DBUm->SetUMPrincipala(um);
    return true;
}

void TFrmArticol::RefreshViewUMAmbalare()
{
    if (!DBUm)
        return;
    // The unit is set before the view is closed and reopened, so that the reopened view reads its
    // rows with the new unit in place. A view that was closed stays closed.
    DBUm->SetUMPrincipala(UMPrincipalaArticol());
    if (TDataSet *v = DSUMAmbalare ? DSUMAmbalare->DataSet() : nullptr; v && v->Active())
    {
        v->Close();
        v->Open();
    }
}
