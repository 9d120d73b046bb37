// The transfer window's price changes over the stock other units hold of the note's articles, the articles whose
// nomenclature prices did not change, and the materials of a production recipe or project put on the lines for a
// quantity of product.
#include "documents/transfers/TransferFrm.h"
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/TransferFrmTools.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvDataPanel.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "session/cContCon.h"
#include "tools/ModifPret.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsNirLivr.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

using namespace transfdb;

namespace
{
// Sends the note's prices to other units, lists articles in a window and imports the materials of
// a recipe or a project. The menu items made in CreeazaComenzileModiPretRetete start the price
// change and both imports. An import has three steps: a choice in the search, a product quantity
// asked for in the header field CantRetPrel, and a pass that reads the field back and scales the
// materials to it. Both passes use LiniaMaterialului to make the target line current and then add
// to it, so quantities accumulate. Reads go through Citeste, whose open query belongs to the
// caller.
std::unique_ptr<TQlvDBSQLTable> Citeste(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

// The article, its name, its specific unit and relation, and its base unit, for the material rows below.
const char *const ColoaneArticol =
    "O.DENUMIRE, COALESCE(A.RELATIEUM1, 0) RELATIEUM1, A.UM1, U.CODUM1, U.DEN_UM1 DEN_UM "
    "FROM <OWNER>.NARTOBJ O JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL "
    "LEFT JOIN <OWNER>.NUM1 U ON U.CODUM1 = (SELECT MIN(U1.CODUM1) FROM <OWNER>.NUM1 U1 WHERE U1.CODUM = A.CODUM AND "
    "COALESCE(U1.SECUNDARA, 0) = 0) ";
} // namespace

// The new menus have the window as owner and are freed with it. PopUpAdd is not created here, so
// it has to exist before this call for the two import items to have a place.
void TFrmTransf::CreeazaComenzileModiPretRetete()
{
    PopUpTipModiPret = new TPopupMenu(this);
    PopUpTipModiPret->SetName("PopUpTipModiPret");
    Preturiledintoategestiunile1 = intrarifrm::Meniu(this, PopUpTipModiPret, "Preturiledintoategestiunile1",
                                                     "afectez preturile din gestiunile ...");
    // The two items differ only in the argument: 0 takes the units from the note's type and code,
    // 1 takes them from the note's own receipts.
    Preturiledintoategestiunile1->OnClick = [this](TObject *) { DoModiPret(0); };
    doarpreturilegestiunilordepeNIRulcurent1 =
        intrarifrm::Meniu(this, PopUpTipModiPret, "doarpreturilegestiunilordepeNIRulcurent1",
                          "afectez  doar preturile gestiunilor de pe NIR-ul curent ");
    doarpreturilegestiunilordepeNIRulcurent1->OnClick = [this](TObject *) { DoModiPret(1); };
    BModiPret->OnClick = [this](TObject *s) { BModiPretClick(s); };
    Importmaterialedinreteta1 =
        intrarifrm::Meniu(this, PopUpAdd, "Importmaterialedinreteta1", "Import materiale din reteta");
    Importmaterialedinreteta1->OnClick = [this](TObject *) { ImportMatClick(); };
    Importmaterialedinproiect1 =
        intrarifrm::Meniu(this, PopUpAdd, "Importmaterialedinproiect1", "Import materiale din proiect");
    Importmaterialedinproiect1->OnClick = [this](TObject *) { ImportMatPrjClick(); };
}

// ---- price changes ----

void TFrmTransf::BModiPretClick(TObject *Sender)
{
    DoPopUpFromButton(Sender, PopUpTipModiPret);
}

// Tip 1 selects the units found on the receipts, and another value lets SetListaGestModiPret
// select them. Both ways end in the same ModiPretDePeNIR call, so the selection must be complete
// before it.
void TFrmTransf::DoModiPret(int Tip)
{
    TTransfDB *m = M();
    TDataSet *h = m->TransfTable;
    // the month's price flags are cleared whatever the change did, so the next reader reloads the prices
    struct Final
    {
        // The object is built before the first step below, so the flags are also cleared when one
        // of those steps throws.
        ~Final() { Reset_Luna_Flags("PRETM_FLG"); }
    } final;
    CurataTabla("TMP_MANEVRA");
    if (Tip == 1)
    {
        // The receipts are read through a cloned cursor, which leaves the window's current receipt
        // where it is.
        TMemTable nir(nullptr);
        nir.CloneCursor(*m->NIR);
        SetCoduriFiltru(&nir, "GEST", tfAll, true);
    }
    else
        SetListaGestModiPret(int32_t(m->TipDocument()), h->Fields(fTRANSF_CodTransf)->AsLargeInt());
    // Code and date come from the header's current record, which therefore has to be the note
    // whose receipts are in NIR and NirStoc.
    ModiPretDePeNIR(h->Fields(fTRANSF_CodTransf)->AsLargeInt(), h->Fields(fTRANSF_DataDoc)->AsDateTime(), m->NirStoc,
                    m->NIR);
}

// The window has no owner and is freed by the unique_ptr once ShowModal returns. An empty list
// still opens it, so the caller decides whether there is something to show.
void TFrmTransf::AfiseazaNemodificate(const std::vector<String> &Articole)
{
    std::unique_ptr<TEartNeidentif> f(new TEartNeidentif(nullptr));
    f->SetCaption("Articole fara categorie de pret implicita");
    for (const String &a : Articole)
        f->Memo1->Lines()->Add(a);
    f->ShowModal();
}

// ---- materials of a recipe or project ----

namespace
{
// The search of a module's view choosing through Ales (a non-empty view's record); the search itself takes nothing.
void CautaCuAlegere(TDataSet *v, TComponent *Langa, const std::function<void(TDataSet *)> &Ales)
{
    // Ales is captured by value because the search keeps the callback as a function object and the
    // caller's reference may be gone by the time a row is picked.
    intrarifrm::CautaCuAlegere(v, Langa,
                               [Ales](QChar &, TDataSet *d, bool &CanChoose)
                               {
                                   CanChoose = false;
                                   // The callers read Fields(0) at once, so a null, closed or
                                   // empty view must not reach Ales.
                                   if (d && d->Active() && !d->IsEmpty())
                                       Ales(d);
                               });
}
} // namespace

// A CodObiect above 0 narrows the list to that product's recipes, for example 15 adds " AND
// CODOBIECT = 15"; with 0 or less the recipes of all products are returned. CODPRODCOMP has to
// stay the first column, since CodRetetaTitleButtonClick reads it by position.
String TFrmTransf::SqlRetete(int64_t CodObiect)
{
    return "SELECT CODPRODCOMP, COALESCE(OBS, '') OBS, COALESCE(CANT, 0) CANT FROM <OWNER>.PRODCOMP WHERE "
           "COALESCE(ANULAT, 0) = 0 AND COALESCE(INACTIV, 0) = 0" +
           (CodObiect > 0 ? " AND CODOBIECT = " + IntToStr(CodObiect) : String()) + " ORDER BY CODPRODCOMP";
}

void TFrmTransf::ImportMatClick()
{
    if (!EditareSauOprire(BAddSpec))
        return;
    // The module is allocated once and kept between clicks, so the settings below are written at
    // each click and not only on allocation.
    if (!ProdCompDB)
        TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
    // every recipe is offered
    ProdCompDB->Filtrat = true;
    ProdCompDB->InhibaListare = true;
    ProdCompDB->FCodObiect = 0;
    // The view is asked for after the settings are made. The first column of the picked record is
    // taken as the recipe code.
    CautaCuAlegere(ProdCompDB->ViewMicNefiltrat->GetView(0), BAddSpec,
                   [this](TDataSet *d) { OnChooseReteta(d->Fields(0)->AsLargeInt()); });
}

// Proposes the recipe's own quantity as the quantity of product and lets the user change it. With
// a recipe made for 10, accepting 10 imports the materials unscaled, while 20 doubles them.
void TFrmTransf::OnChooseReteta(int64_t CodReteta)
{
    if (CodReteta < 1)
        return;
    TDataSet *h = M()->TransfTable;
    auto r = Citeste("SELECT COALESCE(CANT, 0) FROM <OWNER>.PRODCOMP WHERE CODPRODCOMP = " + IntToStr(CodReteta));
    InEditare(h);
    // The header field carries the quantity to ImportaMatDinReteta, which takes only the recipe
    // code as argument. A recipe that is not found proposes 0.
    h->Fields(fTRANSF_CantRetPrel)->SetAsFloat(r->IsEmpty() ? 0 : r->Fields(0)->AsFloat());
    // A result other than 1 ends here: no line is touched, but the header stays in edit with the
    // proposed quantity.
    if (TQlvDataPanelFrm::Execute(this, MainSource(), "CantRetPrel", "Cant.produs|", nullptr, 100, 100, "CantRetPrel",
                                  nullptr, false, false, false, String(), nullptr, false) != 1)
        return;
    ImportaMatDinReteta(CodReteta);
}

namespace
{
// The line of the material's article and dimensions made current: the one the note has, else a new one of quantity 0
// with the article's units and VAT of the month, the deliveries kept coherent with it.
void LiniaMaterialului(TFrmTransf *f, TDataSet *l, TDataSet *q)
{
    const int64_t obiect = q->FieldByName("CODOBIECT")->AsLargeInt();
    const double d1 = q->FieldByName("D1")->AsFloat(), d2 = q->FieldByName("D2")->AsFloat(),
                 d3 = q->FieldByName("D3")->AsFloat();
    bool gasit = false;
    // All four values must be equal, so the same article with D1 40 and with D1 50 gets two lines.
    // The queries turn missing dimensions into 0, which makes them comparable with a line that has
    // none. The break leaves the cursor on the line found.
    for (l->First(); !l->Eof(); l->Next())
        if (l->Fields(fTRANSF1_CodObiect)->AsLargeInt() == obiect && l->Fields(fTRANSF1_D1)->AsFloat() == d1 &&
            l->Fields(fTRANSF1_D2)->AsFloat() == d2 && l->Fields(fTRANSF1_D3)->AsFloat() == d3)
        {
            gasit = true;
            break;
        }
    if (!gasit)
    {
        l->Append();
        l->Fields(fTRANSF1_CodObiect)->SetAsLargeInt(obiect);
        l->Fields(fTRANSF1_DenObiect)->SetValue(q->FieldByName("DENUMIRE")->Value());
        // The line is opened in the article's base unit, the CODUM1 read by the query, hence the
        // ratio of 1.
        l->Fields(fTRANSF1_Paritate)->SetAsFloat(1);
        l->Fields(fTRANSF1_TipLinie)->SetAsString("=");
        l->Fields(fTRANSF1_UMSec)->SetValue(q->FieldByName("CODUM1")->Value());
        l->Fields(fTRANSF1_DenUM)->SetValue(q->FieldByName("DEN_UM")->Value());
        l->Fields(fTRANSF1_UM1)->SetValue(q->FieldByName("UM1")->Value());
        l->Fields(fTRANSF1_D1)->SetAsFloat(d1);
        l->Fields(fTRANSF1_D2)->SetAsFloat(d2);
        l->Fields(fTRANSF1_D3)->SetAsFloat(d3);
        l->Fields(fTRANSF1_RelatieUM1)->SetValue(q->FieldByName("RELATIEUM1")->Value());
        // Without the session constants or a record of the article for the month, the VAT fields
        // stay as Append left them.
        if (KConst && KConst->SetInfoObiectLuna(obiect))
        {
            TDataSet *o = KConst->GetNArtObjLuna();
            l->Fields(fTRANSF1_CodTVA)->SetValue(o->FieldByName("CodTVA")->Value());
            l->Fields(fTRANSF1_ProcTVA)->SetValue(o->FieldByName("Procent")->Value());
        }
        // The callers add to the quantities, so a new line starts from 0 and is then handled just
        // like one already on the note.
        l->Fields(fTRANSF1_Cant)->SetAsFloat(0);
        l->Fields(fTRANSF1_CantUM1)->SetAsFloat(0);
        l->Post();
        // The key is kept because CheckNIRLIVR may leave the cursor on another line, and the
        // callers write to whichever line is current.
        const int64_t cheie = l->Fields(fTRANSF1_CodTransf1)->AsLargeInt();
        if (f->LIVR_Obj)
            f->LIVR_Obj->CheckNIRLIVR(true, false);
        if (l->Fields(fTRANSF1_CodTransf1)->AsLargeInt() != cheie)
            for (l->First(); !l->Eof() && l->Fields(fTRANSF1_CodTransf1)->AsLargeInt() != cheie;)
                l->Next();
    }
}
} // namespace

// Each material quantity is multiplied by product asked for / product of the recipe. For a recipe
// of 10 pieces using 4 of a material, 25 pieces add 25 / 10 * 4 = 10.
void TFrmTransf::ImportaMatDinReteta(int64_t CodReteta)
{
    auto q = Citeste("SELECT PM.CODOBIECT, COALESCE(PM.CANT, 0) CANT, COALESCE(PM.D1, 0) D1, COALESCE(PM.D2, 0) D2, "
                     "COALESCE(PM.D3, 0) D3, COALESCE(PM.CANTUM1, 0) CANTUM1, COALESCE(PC.CANT, 0) CANTRET, " +
                     String(ColoaneArticol) +
                     "JOIN <OWNER>.PRODMAT PM ON PM.CODOBIECT = O.CODOBIECT JOIN <OWNER>.PRODCOMP PC ON "
                     "PC.CODPRODCOMP = PM.CODPRODCOMP WHERE PM.CODPRODCOMP = " +
                     IntToStr(CodReteta) + " ORDER BY PM.CODPRODMAT");
    TTransfDB *m = M();
    TDataSet *l = m->Transf1;
    const double produs = m->TransfTable->Fields(fTRANSF_CantRetPrel)->AsFloat();
    TPornit import(flgFromImport);
    for (q->First(); !q->Eof(); q->Next())
    {
        const double ret = q->FieldByName("CANTRET")->AsFloat();
        // A recipe without a quantity would divide by zero. CANTRET comes from the recipe itself
        // and is the same on each row, so such a recipe imports nothing.
        if (ret == 0)
            continue;
        LiniaMaterialului(this, l, q.get());
        InEditare(l);
        {
            // The flag covers only the specific-unit quantity. The inner block ends before Cant is
            // written, so that write runs without it; moving the brace changes which reactions
            // fire.
            TPornit skip(SkipRelatieUM);
            l->Fields(fTRANSF1_CantUM1)->SetAsFloat(l->Fields(fTRANSF1_CantUM1)->AsFloat() +
                                                    produs / ret * q->FieldByName("CANTUM1")->AsFloat());
        }
        l->Fields(fTRANSF1_Cant)->SetAsFloat(l->Fields(fTRANSF1_Cant)->AsFloat() +
                                             produs / ret * q->FieldByName("CANT")->AsFloat());
        l->Post();
    }
}

void TFrmTransf::ImportMatPrjClick()
{
    if (!EditareSauOprire(BAddSpec))
        return;
    if (!ProiectDB)
        TQlvDBModule::AllocModule(ProiectDB, &TProiectDB::Make, Qlv32_MainSQLConnection);
    CautaCuAlegere(ProiectDB->ViewMic->GetView(0), BAddSpec,
                   [this](TDataSet *d) { OnChooseProiect(d->Fields(0)->AsLargeInt()); });
}

// The proposed quantity is the largest CANT among the project's nodes with NODORIGINAL 0 or null.
// ImportaMatDinProiect divides by the same maximum, so accepting the proposal gives a factor of 1.
void TFrmTransf::OnChooseProiect(int64_t CodProiect)
{
    if (CodProiect < 1)
        return;
    TDataSet *h = M()->TransfTable;
    auto r = Citeste("SELECT COALESCE(MAX(CANT), 0) FROM <OWNER>.PROIECTNOD WHERE CODPROIECT = " + IntToStr(CodProiect) +
                     " AND COALESCE(NODORIGINAL, 0) = 0");
    InEditare(h);
    h->Fields(fTRANSF_CantRetPrel)->SetAsFloat(r->IsEmpty() ? 0 : r->Fields(0)->AsFloat());
    if (TQlvDataPanelFrm::Execute(this, MainSource(), "CantRetPrel", "Cant.produs|", nullptr, 100, 100, "CantRetPrel",
                                  nullptr, false, false, false, String(), nullptr, false) != 1)
        return;
    ImportaMatDinProiect(CodProiect);
}

void TFrmTransf::ImportaMatDinProiect(int64_t CodProiect)
{
    const String cod = IntToStr(CodProiect);
    // A node has no specific-unit quantity, so it is derived from its recipe material: with 2 base
    // units for 5 specific ones, a node of 6 gets 6 / 2 * 5 = 15. The left join keeps nodes
    // without such a material, with dimensions and specific quantity 0. Nodes that carry a recipe
    // code are left out.
    auto q = Citeste(
        "SELECT N.CODOBIECT, COALESCE(N.CANT, 0) CANT, COALESCE(PM.D1, 0) D1, COALESCE(PM.D2, 0) D2, "
        "COALESCE(PM.D3, 0) D3, CASE WHEN COALESCE(PM.CANT, 0) <> 0 THEN COALESCE(N.CANT, 0) / PM.CANT * "
        "COALESCE(PM.CANTUM1, 0) ELSE 0 END CANTUM1, (SELECT COALESCE(MAX(R.CANT), 0) FROM <OWNER>.PROIECTNOD R WHERE "
        "R.CODPROIECT = " +
        cod + " AND COALESCE(R.NODORIGINAL, 0) = 0) CANTRET, " + String(ColoaneArticol) +
        "JOIN <OWNER>.PROIECTNOD N ON N.CODOBIECT = O.CODOBIECT LEFT JOIN <OWNER>.PRODMAT PM ON PM.CODPRODMAT = "
        "N.CODPRODMAT WHERE N.CODPROIECT = " +
        cod + " AND COALESCE(N.CODRETETA, 0) = 0 ORDER BY N.CODPROIECTNOD");
    TTransfDB *m = M();
    TDataSet *l = m->Transf1;
    const double produs = m->TransfTable->Fields(fTRANSF_CantRetPrel)->AsFloat();
    TPornit import(flgFromImport);
    for (q->First(); !q->Eof(); q->Next())
    {
        const double prj = q->FieldByName("CANTRET")->AsFloat();
        // With no base quantity there is nothing to scale by, and the division below would be by
        // zero.
        if (prj == 0)
            continue;
        LiniaMaterialului(this, l, q.get());
        // a project's specific-unit quantity goes in with the unit recalculation on
        InEditare(l);
        l->Fields(fTRANSF1_CantUM1)->SetAsFloat(l->Fields(fTRANSF1_CantUM1)->AsFloat() +
                                                produs / prj * q->FieldByName("CANTUM1")->AsFloat());
        l->Fields(fTRANSF1_Cant)->SetAsFloat(l->Fields(fTRANSF1_Cant)->AsFloat() +
                                             produs / prj * q->FieldByName("CANT")->AsFloat());
        l->Post();
    }
}

// Puts a recipe on the lines whose article has exactly one active recipe. With none or several the
// choice is not clear, and the line keeps what it had.
void TFrmTransf::CodRetetaTitleButtonClick()
{
    TDataSet *l = M()->Transf1;
    if (!l->Active())
        return;
    for (l->First(); !l->Eof(); l->Next())
    {
        auto r = Citeste(SqlRetete(l->Fields(fTRANSF1_CodObiect)->AsLargeInt()));
        if (r->RecordCount() != 1)
            continue;
        InEditare(l);
        l->Fields(fTRANSF1_CodReteta)->SetAsLargeInt(r->Fields(0)->AsLargeInt());
        l->Post();
    }
}
