// The offer window's approvals: the levels of a supplier offer reviewed in the approvals dialog, the offer marked
// as approved when every level is, and the offer kept editable only for the first level's approver while that
// level is undecided.
#include "sales/offers/OfertaFrm.h"

#include "sales/offers/AprobariCmd.h"
#include "sales/offers/NOfertaDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

int32_t TFrmOferta::StareAprobareNivel(int32_t Nivel) const
{
    TDataSet *a = OfertaDB ? OfertaDB->CMDAprobari : nullptr;
    if (!a || !a->Active())
        return 0;
    TMemTable c(nullptr);
    c.CloneCursor(*a, true);
    for (c.First(); !c.Eof(); c.Next())
        if (c.FieldByName("Nivel")->AsLargeInt() == Nivel)
            return int32_t(c.FieldByName("Stare")->AsLargeInt());
    return 0;
}

void TFrmOferta::CheckAprobari()
{
    TOfertaDB *m = Modul();
    TDataSet *l = Linii();
    if (!l || !l->Active() || l->IsEmpty())
    {
        MultiLangMsgDlg("Oferta nu contine nici o linie", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        Abort();
    }
    m->CheckNrAprobari();
    TDataSet *h = Antet();
    bool complet = true;
    const int32_t nivele = int32_t(HI("NrMaxAprobari"));
    if (nivele >= 1)
        DoCheckAprobari(m->CMDAprobari, int32_t(m->Tag()), nivele, DsOferta1, complet);
    if (m->Oferta->NetState() == dsNetBrowse)
        return;
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->FieldByName("OFERTAT")->SetAsLargeInt(complet ? 1 : 0);
}

void TFrmOferta::BaprobariClick()
{
    CheckAprobari();
    SetAccesNivelAprobare();
}

bool TFrmOferta::ReadOnlyDesign(TColumn *c)
{
    const String camp = UpperCase(c->FieldName());
    auto it = FReadOnlyDesign.find(camp);
    if (it == FReadOnlyDesign.end())
        it = FReadOnlyDesign.emplace(camp, c->ReadOnly()).first;
    return it->second;
}

bool TFrmOferta::SetAccesNivelAprobare()
{
    if (!AprobariOferta)
        return true;
    const int32_t tip = Modul() ? int32_t(Modul()->Tag()) : 51;
    const bool editabil = Drept(PrefixDreptAprobare(tip) + "_1") && StareAprobareNivel(1) == 0;
    for (TControl *b : {static_cast<TControl *>(bAddArt), static_cast<TControl *>(BDelArt),
                        static_cast<TControl *>(BAddSpec)})
        if (b)
            b->SetEnabled(editabil);
    BPart->SetEnabled(editabil);
    for (TControl *c : {static_cast<TControl *>(ChkOperat), static_cast<TControl *>(ChkBlocat),
                        static_cast<TControl *>(ChkAnulat)})
        if (c)
            c->SetEnabled(editabil);
    LArtDoc->AutoAppendOnMove = editabil;
    const bool certificate = Drept("DATELINIIOFERTE");
    TDBGridColumns *cols = LArtDoc->Columns();
    for (int i = 1; i < cols->Count(); ++i)
    {
        TColumn *c = cols->Items(i);
        const String camp = UpperCase(c->FieldName());
        if (camp == "SELECTIE" || camp == "DENUM1" || camp == "CODEXTERN" || camp == "CODINTERN" ||
            camp == "CODVAMAL" || camp == "PRODUCATOR" || camp == "CLASAARTICOL" || camp == "MARJA" ||
            camp == "VALMARJA")
            continue;
        const bool proiectat = ReadOnlyDesign(c);
        if (camp == "DATACERTIFI" || camp == "DATACERTIFF")
            c->SetReadOnly(!certificate);
        else
            c->SetReadOnly(proiectat || !editabil);
    }
    return editabil;
}
