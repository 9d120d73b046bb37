// The sales window's links to source documents kept in step with the delivery rows, the consuming management unit
// (breaking production links when it changes), the management-unit and destination-subunit lookups, and the
// template items of the links menu.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/SelAvizCmd.h"
#include "documents/outputs/IesiriCols.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/rtl/Exceptions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "production/data/NProdCompDB.h"
#include "sales/orders/NComandDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

using namespace iesirifrm;
using intrarifrm::Edit;
using intrarifrm::Post;

namespace
{
// A null dataset counts as not being edited, so callers may pass one without testing it.
bool InEditareSauInserare(TDataSet *d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert);
}
// Writes the values into every delivery row of the line, through a clone so the deliveries grid does not react.
void ScrieLivrariLinie(TDataSet *LivrTot, int64_t CodIes1,
                       const std::vector<std::pair<const char *, Variant>> &Valori)
{
    if (!LivrTot || !LivrTot->Active())
        return;
    // A pending row is posted first, so that the clone filters and edits stored rows instead of
    // working beside an unposted change.
    if (InEditareSauInserare(LivrTot))
        LivrTot->Post();
    PeClona(LivrTot, "CodIesInt1 = " + IntToStr(CodIes1),
            [&](TDataSet *c)
            {
                c->Edit();
                // Fields the delivery rows lack are skipped, so one list of values can be passed
                // whatever columns the dataset has.
                for (const auto &[camp, v] : Valori)
                    if (TField *f = c->FindField(camp))
                        f->SetValue(v);
                c->Post();
            });
}
} // namespace

// ---- creation ----

void TFrmIesiri::CreeazaLegaturi()
{
    DsIesLink->SetOnDataChange([this](TObject *s, TField *f) { DsIesLinkDataChange(s, f); });
    DSIesProdLink->SetOnDataChange([this](TObject *s, TField *f) { DsIesProdLinkDataChange(s, f); });
    // The views are not built here: each connect handler binds its dataset when first needed and
    // returns at once if one is already bound.
    DCGest->OnConnect = [this](TObject *) { DCGestConnect(); };
    DCAllGest->OnConnect = [this](TObject *) { DCAllGestConnect(); };
    DCProdComp = new TQlvDBDataConnection(this);
    DCProdComp->SetName("DCProdComp");
    // With automatic connection off, the recipes stay unbound until BGestComeback calls
    // DCProdCompConnect itself. AfterSelectGest therefore has to test for a dataset before
    // refreshing them.
    DCProdComp->AutoConnect = false;
    DCProdComp->OnConnect = [this](TObject *) { DCProdCompConnect(); };
    BGest->SetLookupSource(DCGest);
    BGest->SetLookupField("CODGEST");
    BGest->SetLookupDisplay("DEN_GEST");
    BGest->OnClick = [this](TObject *s) { BGestClick(s); };
    BGest->OnComeback = [this](TObject *s) { BGestComeback(s); };
    DCSubunit = new TCardLookup<TDBSubunit>(this, "DCSubunit", DBSubunit, &TDBSubunit::Make,
                                            [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
                                            [](TDBSubunit *m) { return m->ViewMic; },
                                            FindEditFormClass("TFrmSubunit"));
    // DupaConectare belongs to the concrete lookup type, so the pointer is cast back; this holds
    // because the object was created with that type just above.
    static_cast<TCardLookup<TDBSubunit> *>(DCSubunit)->DupaConectare = [this](TDataSet *v) { DCSubunitConnect(v); };
    BSubunit->SetLookupSource(DCSubunit);
    BSubunit->SetLookupField("CODSUBUNIT");
    BSubunit->SetLookupDisplay("DEN_SUBUNIT");
    BSubunit->OnComeback = [this](TObject *s) { BSubunitComeback(s); };
    PopupLink->OnPopup = [this](TObject *s) { PopupLinkPopup(s); };
    // the red positions of the add menu of the lines' toolbar and the one without the red mark of its sub-menu
    if (!Meniu("GenerarepozitiiinrosuFBO"))
        intrarifrm::Meniu(this, PopupAddBO, "GenerarepozitiiinrosuFBO", "Generare pozitii in rosu");
    if (!Meniu("Generarepozitiiinrosu1BO"))
        intrarifrm::Meniu(this, PopUpSubBO, "Generarepozitiiinrosu1BO", "Generare pozitii in rosu pentru documentul ...");
    // Must follow the creation of the two menu items above: handlers are attached by item name,
    // and an item that does not exist yet would be passed over.
    LeagaMeniuriLegaturi();
}

void TFrmIesiri::LeagaMeniuriLegaturi()
{
    // the line sources of terminals, files, the scanner and weighing tickets
    const std::pair<const char *, std::function<void(TObject *)>> meniuri[] = {
        {"CautsiImportBCS", [this](TObject *s) { CautsiImportBCSClick(s); }},
        {"Selectiearticoledincoduridebare1", [this](TObject *s) { Selectiearticoledincoduridebare1Click(s); }},
        {"Importvanzariprinemularetastatura1",
         [this](TObject *s) { Importvanzariprinemularetastatura1Click(s); }},
        {"Bonurifiscale1", [this](TObject *s) { Bonurifiscale1Click(s); }},
        {"AnulareLegaturaBCAR", [this](TObject *s) { AnulareLegaturaBCARClick(s); }},
        {"Generarepozitiiinrosu1", [this](TObject *s) { Generarepozitiiinrosu1Click(s); }},
        {"Generarepozitiiinrosu2", [this](TObject *s) { Generarepozitiiinrosu1Click(s); }},
        {"Preluareliniidepealtefacturideiesire1", [this](TObject *s) { Generarepozitiiinrosu1Click(s); }},
        {"GenerarepozitiiinrosuFBO", [this](TObject *s) { Generarepozitiiinrosu1Click(s); }},
        {"Generarepozitiiinrosu1BO", [this](TObject *s) { Generarepozitiiinrosu1Click(s); }},
        {"SalvareSABLON", [this](TObject *s) { SalvareSABLONClick(s); }},
        {"ImportdinSABLON", [this](TObject *s) { ImportdinSABLONClick(s); }},
        {"ImportMat", [this](TObject *s) { ImportMatClick(s); }},
        {"ImportMatPrj", [this](TObject *s) { ImportMatPrjClick(s); }},
    };
    // Missing items are skipped and an item that already has a handler keeps it, so calling this
    // again changes nothing already bound.
    for (const auto &[nume, f] : meniuri)
        if (TMenuItem *i = Meniu(nume); i && !i->OnClick)
            i->OnClick = f;
}

// ---- links kept in step with the delivery rows ----

void TFrmIesiri::DsIesLinkDataChange(TObject *, TField *Field)
{
    // A null field means the notification is not about one field, for instance a move to another
    // row, so there is no new value to copy to the deliveries.
    if (!Field)
        return;
    TIesiriDB *m = Modul();
    TDataSet *link = m->IesLink;
    const String camp = UpperCase(Field->FieldName());
    const int64_t linie = Intreg(link, "CodIes1");
    if (camp == "CODLINIECOMANDA")
        ScrieLivrariLinie(m->LivrTot, linie,
                          {{"CodLinieComanda", Field->Value()}, {"NrDocLink", Variant(NrDocLinkLinie(linie))}});
    else if (camp == "CODCOMAND1ORIG")
        ScrieLivrariLinie(m->LivrTot, linie, {{"CodComand1Orig", Field->Value()}});
}

void TFrmIesiri::DsIesProdLinkDataChange(TObject *, TField *Field)
{
    if (!Field || UpperCase(Field->FieldName()) != "CODLINIECOMANDA")
        return;
    TIesiriDB *m = Modul();
    TDataSet *link = m->IesProdLink;
    // The link row names the production order line; the client's order line is derived from it
    // with GetLinieComandaClient. An empty or zero order line writes 0 for the client's line
    // without a lookup.
    const int64_t linie = Intreg(link, "CodIes1"), cmd = Field->AsLargeInt();
    ScrieLivrariLinie(m->LivrTot, linie,
                      {{"CodLinieComanda", Field->Value()},
                       {"CodComand1Orig", Variant(static_cast<long long>(cmd > 0 ? GetLinieComandaClient(cmd) : 0))},
                       {"CodCMDProdmat", Variant(static_cast<long long>(Intreg(link, "CodCmdProdMat")))},
                       {"NrDocLink", Variant(NrDocLinkLinie(linie))}});
}

String TFrmIesiri::NrDocLinkLinie(int64_t CodIes1) const
{
    TDataSet *l = Linii();
    // The current line is read directly, so a text not yet posted is seen as well. Other lines are
    // read through a clone, which leaves the grid's position alone; if no line matches, the result
    // is empty.
    if (l->Fields(fIESIRI1_Codies1)->AsLargeInt() == CodIes1)
        return l->Fields(fIESIRI1_Nrdoclink)->AsString();
    String r;
    PeClona(l, "CodIes1 = " + IntToStr(CodIes1), [&](TDataSet *c) { r = c->Fields(fIESIRI1_Nrdoclink)->AsString(); });
    return r;
}

// ---- management units ----

void TFrmIesiri::DCGestConnect()
{
    if (DCGest->DataSet())
        return;
    TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Qlv32_MainSQLConnection);
    DBGest->ViewMic->SetEditClass(FindEditFormClass("TFrmGest"));
    DBGest->ViewMic->AfterChoose = [this](TObject *) { AfterSelectGest(); };
    // The view's key comes from this window's address, cut to 30 bits so that it stays a
    // non-negative number. The other connect methods use the same key with their own views.
    DCGest->SetDataSet(DBGest->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
    // The validator works on the bound view, so it can only be made after SetDataSet.
    ValidareGest = std::make_shared<TValidareGestiune>(DCGest->DataSet());
}

// Makes the chosen unit the current one, then reopens the recipes; in the other order they would
// be read again while the former unit was still current. Type 24 with transaction type 1 skips
// both steps.
void TFrmIesiri::AfterSelectGest()
{
    TDataSet *h = Antet();
    if (h->Fields(fIESIRI_Tipdoc)->AsLargeInt() == 24 && h->Fields(fIESIRI_Tiptranzactie)->AsLargeInt() == 1)
        return;
    if (TDataSet *v = DCGest->DataSet(); v && v->Active() && !v->IsEmpty())
        SetGestCurentaLocatii(v->Fields(0)->AsLargeInt(), 0);
    // the ordered recipes are the chosen unit's
    if (TDataSet *r = DCProdComp->DataSet())
    {
        r->Close();
        r->Open();
    }
}

void TFrmIesiri::DCProdCompConnect()
{
    if (DCProdComp->DataSet())
        return;
    TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
    DCProdComp->SetDataSet(ProdCompDB->ViewMicArtRest->GetView(intptr_t(this) & 0x3FFFFFFF));
}

void TFrmIesiri::DCAllGestConnect()
{
    if (DCAllGest->DataSet())
        return;
    TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Qlv32_MainSQLConnection);
    // With the constant at 2 this lookup draws on ViewMic, as DCGest does; any other value selects
    // ViewMicAllGest.
    TQlvDBDataViewInfo *v = Constanta("AllGest") == 2 ? DBGest->ViewMic : DBGest->ViewMicAllGest;
    v->SetEditClass(FindEditFormClass("TFrmGest"));
    v->BeforeShowSearch = [this](TObject *s, TDataSet *d) { BeforeShowGestAll(s, d); };
    DCAllGest->SetDataSet(v->GetView(intptr_t(this) & 0x3FFFFFFF));
}

void TFrmIesiri::BeforeShowGestAll(TObject *Sender, TDataSet *DataSet)
{
    GetClasaGest(dynamic_cast<TControl *>(Sender), DataSet);
    TDataSet *l = Linii();
    // The principal unit is proposed only when the line has none (0 or null); a line with a unit
    // keeps the search where it stands.
    if (DataSet && DataSet->Active() && l->Active() && l->Fields(fIESIRI1_Gestact)->AsLargeInt() == 0)
        DataSet->Locate("CODGEST", Variant(static_cast<long long>(g_GestPrincipala)), {});
}

// ---- the consuming management unit ----

void TFrmIesiri::BGestClick(TObject *)
{
    TDataSet *h = Antet();
    if (TipDoc() == 24 && h->Fields(fIESIRI_Datadoc)->IsNull())
    {
        Eroare("Introdu data document !!");
        if (RData)
            RData->SetFocus();
        // Abort raises the silent exception, so the click ends here and OldPart is not
        // overwritten; the message has already been shown.
        Abort();
    }
    // OldPart here holds the management unit as it was before the choice; BGestComeback compares
    // the new one with it.
    OldPart = h->Fields(fIESIRI_Codgestprod)->AsLargeInt();
}

void TFrmIesiri::BGestComeback(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *h = Antet(), *l = Linii();
    const int64_t tranz = h->Fields(fIESIRI_Tiptranzactie)->AsLargeInt();
    if (tranz != 0 && tranz != 2)
        return;
    Urma(" comeback gest");
    // The line being edited is posted before the links are broken, because RupeLegaturiIesProdLink
    // walks through the lines and edits them itself.
    if (InEditareSauInserare(l))
        l->Post();
    const int64_t gest = h->Fields(fIESIRI_Codgestprod)->AsLargeInt();
    // Choosing the same unit again keeps the links: from 3 to 3 nothing is broken, from 3 to 5 all
    // production links of the lines go.
    if (gest != OldPart && m->IesProdLink->Active() && !m->IesProdLink->IsEmpty())
        RupeLegaturiIesProdLink();
    Urma(" RupeLegaturiIesProdLink");
    if (l->Active() && !l->IsEmpty())
    {
        // The link row is placed on the current line first, because the recipe lookup below is
        // positioned by that row's order line.
        m->IesProdLink->Locate("CodIes1", Variant(static_cast<long long>(l->Fields(fIESIRI1_Codies1)->AsLargeInt())),
                               {});
        DCProdCompConnect();
        if (TDataSet *r = DCProdComp->DataSet())
        {
            if (!r->Active())
                r->Open();
            r->Locate("CodComanda1", m->IesProdLink->FieldByName("CodLinieComanda")->Value(), {});
        }
    }
    // the internal orders the lines' order lookup offers: the chosen unit's, any article
    if (ProiectSecDB)
    {
        ProiectSecDB->SetIntVar(15, gest);
        ProiectSecDB->SetIntVar(17, 0);
    }
    // the lines' internal-order lookup, once bound, shows the chosen unit's orders
    if (DCCmdInt1 && DCCmdInt1->DataSet())
    {
        TDataSet *v = DCCmdInt1->DataSet();
        // Closed and reopened only after the variables above are set, so the rows are read again
        // with the new unit.
        v->Close();
        v->Open();
    }
    const int64_t tf = h->Fields(fIESIRI_Tipfactura)->AsLargeInt();
    if (tf != 8 && tf != 11)
        SelecteazaAvizeComenzi();
    Urma(" end comeback gest");
}

// Deletes the production links of every line and clears the document text of the lines that had
// any. Returns true, after a single message, if at least one line was changed. It leaves the lines
// dataset at its end, not on the line that was current.
bool TFrmIesiri::RupeLegaturiIesProdLink()
{
    TIesiriDB *m = Modul();
    TDataSet *l = Linii(), *pl = m->IesProdLink;
    bool rupt = false;
    struct Scoate
    {
        // Removes the per-line filter on every exit, exceptions included; otherwise the links
        // dataset would go on showing only the last line's rows.
        TDataSet *D;
        ~Scoate()
        {
            D->SetFiltered(false);
            D->SetFilter(String());
        }
    } scoate{pl};
    for (l->First(); !l->Eof(); l->Next())
    {
        pl->SetFiltered(false);
        pl->SetFilter("CodIes1 = " + IntToStr(l->Fields(fIESIRI1_Codies1)->AsLargeInt()));
        pl->SetFiltered(true);
        if (pl->IsEmpty())
            continue;
        // Each deletion shrinks the filtered set, so the loop takes the first row until none is
        // left instead of stepping forward. With three links it deletes three times.
        while (!pl->IsEmpty())
        {
            pl->First();
            pl->Delete();
        }
        Edit(l);
        l->Fields(fIESIRI1_Nrdoclink)->SetAsString(String());
        Post(l);
        rupt = true;
    }
    if (rupt)
        MultiLangMsgDlg("Am rupt legaturile directe cu comenzile interne", String(), mtInformation, taCenter, {mbOK},
                        mbOK, 0);
    return rupt;
}

// ---- the destination subunit (outputs to subunits) ----

void TFrmIesiri::DCSubunitConnect(TDataSet *View)
{
    // Runs after the subunit view is connected. Only type 23 gets the validator and its additional
    // check.
    if (TipDoc() != 23)
        return;
    ValidareSubunit = std::make_shared<TValidareSubunit>(View);
    ValidareSubunit->ValidareSuplimentara = [this](TDataSet *d, bool &CanSelect) { SubunitValid(d, CanSelect); };
}

void TFrmIesiri::BSubunitComeback(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *h = Antet();
    // The flag stays up for the whole method, including the header edit at the end, and the guard
    // lowers it even if the selection throws.
    flgFromImport = true;
    struct Sterge
    {
        bool &F;
        ~Sterge() { F = false; }
    } sterge{flgFromImport};
    {
        auto s = std::make_unique<TESelAvizCmd>(
            TipDoc(), int32_t(h->Fields(fIESIRI_Codsubunit)->AsLargeInt()), h->Fields(fIESIRI_Datadoc)->AsDateTime(),
            m->Iesiri1, m->IesLink, m->IesLinkInitial, int32_t(h->Fields(fIESIRI_Moneda)->AsLargeInt()),
            int32_t(h->Fields(fIESIRI_Codlocatie)->AsLargeInt()), 0, false);
        s->DoDeleteDocRecord = [this](TObject *x) { BDelArtClick(x); };
        s->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
        // the end of the take-over: the rests not taken, the take-over from stock, the orders paid on delivery
        s->AfterPreluareDone = [this](TObject *x) { AfterComenziPreluate(x); };
        // The callbacks are set before this point because the selection may use them while it
        // runs. With no unsatisfied rows, no selection is started.
        if (s->ViewNesosite && s->ViewNesosite->Active() && !s->ViewNesosite->IsEmpty())
        {
            // RuleazaSelectie, when set, takes the place of the selection's own run. It receives a
            // plain pointer; the form still belongs to this block and is destroyed at its end.
            if (RuleazaSelectie)
                RuleazaSelectie(s.get());
            else
                s->DoSelectAvizCmd();
        }
    }
    // A consuming unit is offered only when the destination is the document's own subunit: 1 to 1
    // shows the button, while 1 to 2 hides it and resets a unit such as 7 to 0. A unit already 0
    // is left, so the header is not put into edit needlessly.
    const bool acelasi = h->Fields(fIESIRI_Codsubunit)->AsLargeInt() == h->Fields(fIESIRI_Subunitatea)->AsLargeInt();
    BGest->SetVisible(acelasi);
    if (!acelasi && h->Fields(fIESIRI_Codgestprod)->AsLargeInt() != 0)
    {
        Edit(h);
        h->Fields(fIESIRI_Codgestprod)->SetAsLargeInt(0);
    }
}

// ---- the links menu ----

void TFrmIesiri::PopupLinkPopup(TObject *)
{
    const TDataSetState s = Antet()->State();
    // Search-key entry counts as editing here too. In these states importing a template and
    // recalculating are enabled and saving a template is disabled; in the others it is the
    // reverse.
    const bool editare = s == dsEdit || s == dsInsert || s == dsSetKey;
    for (const char *n : {"ImportdinSABLON", "Recalculvaloridocument1"})
        if (TMenuItem *i = Meniu(n))
            i->SetEnabled(editare);
    if (TMenuItem *i = Meniu("SalvareSABLON"))
        i->SetEnabled(!editare);
}
