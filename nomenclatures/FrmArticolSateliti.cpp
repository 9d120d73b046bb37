// The article card's equivalence group, translated names, extension columns, the small editors it opens next to
// their buttons, and the price taken from a production recipe.
#include "nomenclatures/FrmArticol.h"

#include "documents/CfgTableEdit.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CColetObj.h"
#include "nomenclatures/CDimens.h"
#include "nomenclatures/CDiscPromoRetail.h"
#include "nomenclatures/COptionale.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/GrEchivFrm.h"
#include "nomenclatures/NGrEchivDB.h"
#include "nomenclatures/NLimbaDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "tools/SelectLimbaUMSec.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <vector>

namespace
{
// Reads the global on each call, so whoever is handed this function gets the main connection that
// is current when it asks.
TConnection *Principala() { return Qlv32_MainSQLConnection; }

// Turns a form class into a factory, so a lookup can be handed an editor without one being built;
// the form is created only when the factory runs, with the component it receives as constructor
// argument.
template <class F>
TQlvDBEditFormClass Editare()
{
    return [](TComponent *o) -> TComponent * { return new F(o); };
}


// Accepts null and does nothing in browse state, so callers can use it before they scan, append or
// change a filter without testing for a pending row themselves.
void PosteazaDaca(TDataSet *d)
{
    if (d && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

// Returns 0 when the data module is missing or its object dataset is closed or empty.
int64_t ObiectCard()
{
    TDataSet *o = ArticoleDB ? ArticoleDB->NArtObj : nullptr;
    return o && o->Active() && !o->IsEmpty() ? o->FieldByName("CodObiect")->AsLargeInt() : 0;
}

// The rows of a cached detail whatever the filter its view of the current object keeps.
std::unique_ptr<TMemTable> Toate(TDataSet *d)
{
    // The clone has its own cursor, so scanning it leaves the current row of the source, and the
    // grid on it, where they were.
    auto k = std::make_unique<TMemTable>(nullptr);
    k->CloneCursor(*d, true);
    k->SetFiltered(false);
    return k;
}
} // namespace

// The lookups are built before the buttons because BEchiv is handed dcGrupa. The group and
// language lookups also get an editor form, the recipe lookup gets none.
void TFrmArticol::CreeazaSateliti()
{
    dcGrupa = new TCardLookup<TGrEchivDB>(this, "dcGrupa", GrEchivDB, &TGrEchivDB::Make, Principala,
                                          [](TGrEchivDB *x) { return x->ViewMic; }, Editare<TFrmGrEchiv>());
    // The choose handlers are attached through this hook, once the lookup has connected, not while
    // the card is being built. The cast reaches a member that only the concrete TCardLookup type
    // has.
    static_cast<TCardLookup<TGrEchivDB> *>(dcGrupa)->DupaConectare = [this](TDataSet *) { dcGrupaConnect(); };
    DCLimba = new TCardLookup<TDBLimba>(this, "DCLimba", DBLimba, &TDBLimba::Make, Principala,
                                        [](TDBLimba *x) { return x->ViewMic; }, Editare<TFrmLimba>());
    static_cast<TCardLookup<TDBLimba> *>(DCLimba)->DupaConectare = [this](TDataSet *) { DCLimbaConnect(); };
    DCProdCompA = new TCardLookup<TProiectSecDB>(this, "DCProdCompA", ProiectSecDB, &TProiectSecDB::Make,
                                                 Principala, [](TProiectSecDB *x) { return x->ViewMicArt; });
    static_cast<TCardLookup<TProiectSecDB> *>(DCProdCompA)->DupaConectare = [this](TDataSet *)
    { DCProdCompAConnect(); };

    BEchiv = CardLookupButton(this, PDiverse, nullptr, "BEchiv", "Grupa echivalenta", nullptr, dcGrupa,
                              "CODGRECHIV", "DENUMIRE", 330, 252, 300);
    // A caption containing '#' gets the larger size: "Structura#colet" is passed 32, "Optionale"
    // 30.
    auto buton = [this](TWinControl *p, const char *n, const char *c, int l, int t, int w)
    { return CardButton(this, p, n, c, l, t, w, String(c).contains('#') ? 32 : 30); };
    BExtCmd = buton(PDiverse, "BExtCmd", "Informatii suplimentare", 424, 326, 98);
    BExtCmd->OnClick = [this](TObject *) { BExtCmdClick(); };
    BOptionale = buton(PDiverse, "BOptionale", "Optionale", 526, 326, 98);
    BOptionale->OnClick = [this](TObject *) { BOptionaleClick(); };
    BColet = buton(PDiverse, "BColet", "Structura#colet", 424, 360, 98);
    BColet->OnClick = [this](TObject *) { BColetClick(); };
    BCombinatiiDuriObj = buton(PDiverse, "BCombinatiiDuriObj", "Valori posibile#pentru dimensiuni", 526, 360, 98);
    // Both dimension buttons share one handler: true edits the rows of the current object, false,
    // used by BCombinatiiDuri, those of the whole article.
    BCombinatiiDuriObj->OnClick = [this](TObject *) { BCombinatiiDuriClick(true); };
    BDiscPromoRetail = buton(PDiverse, "BDiscPromoRetail", "Detaliere pe posturi retail", 424, 394, 98);
    BDiscPromoRetail->OnClick = [this](TObject *) { BDiscPromoRetailClick(); };
    // the first page's lower controls sit on a panel of their own (moved up when attributes are off)
    BCombinatiiDuri = buton(bUM2 && bUM2->Parent() ? bUM2->Parent() : pGenerale, "BCombinatiiDuri",
                            "Valori posibile#pentru dimensiuni", 270, 238, 125);
    BCombinatiiDuri->OnClick = [this](TObject *) { BCombinatiiDuriClick(false); };
    BPretReteta = buton(PAddDelPretM, "BPretReteta", "Retete", 380, 2, 80);
    BPretReteta->OnClick = [this](TObject *) { BPretRetetaClick(); };
    BAddLimba = buton(pTraduceri, "BAddLimba", "+", 8, 312, 28);
    BAddLimba->OnClick = [this](TObject *) { BAddLimbaClick(); };
    BDelLimba = buton(pTraduceri, "BDelLimba", "-", 40, 312, 28);
    BDelLimba->OnClick = [this](TObject *) { BDelLimbaClick(); };
}

// ---- equivalence group ----

void TFrmArticol::dcGrupaConnect()
{
    // A choice runs in two steps: OnChooseEchiv can refuse it through Poate, then AfterChooseEchiv
    // writes the membership from the row chosen in the lookup.
    if (TQlvDBDataViewProps *p = dcGrupa->Props())
    {
        p->OnChoose = [this](QChar &, TDataSet *d, bool &Poate) { Poate = OnChooseEchiv(d); };
        p->AfterChoose = [this](TObject *) { AfterChooseEchiv(dcGrupa->DataSet()); };
    }
}

// Decides whether the article may move to another group. With no membership yet the answer is yes
// without a question. Nothing is removed here; the old row goes only in AfterChooseEchiv, so a
// refusal leaves the membership as it was.
bool TFrmArticol::OnChooseEchiv(TDataSet *Grupa)
{
    TArticoleDB *a = ArticoleDB;
    if (!a || !a->NECHIV->Active())
        return false;
    TDataSet *e = a->NECHIV;
    // A half-entered membership is posted first, so the emptiness test and the GENERIC check below
    // work on a settled row.
    PosteazaDaca(e);
    if (!e->IsEmpty())
    {
        const String den = Grupa && Grupa->Active() && Grupa->FindField("DENUMIRE")
                               ? Grupa->FieldByName("DENUMIRE")->AsString()
                               : String();
        const String q = String("Articolul  este incadrat grupa de echivalenta %s# Sigur renuntati la acea "
                                "echivelenta si il preluati pe grupa curenta?")
                             .replace("%s", den);
        if (qlvdata::ShowMessage(q, "Atentie !", qlvdata::TMsgDlgKind::Confirmation) != mrYes)
            return false;
        // A row with GENERIC = 1 is the article that its group is measured against, so the move is
        // refused even after the user has answered yes.
        if (e->FieldByName("GENERIC")->AsInteger() == 1)
        {
            qlvdata::ShowMessage("Nu poti schimba grupa pentru un articol generic !", "Eroare",
                                 qlvdata::TMsgDlgKind::Error);
            return false;
        }
    }
    return true;
}

// Replaces the object's membership: asks for the parity, deletes the object's rows and appends one
// for the chosen group.
void TFrmArticol::AfterChooseEchiv(TDataSet *Grupa)
{
    TArticoleDB *a = ArticoleDB;
    if (!a || !Grupa || !Grupa->Active() || Grupa->IsEmpty())
        return;
    const int64_t grupa = Grupa->FieldByName("CODGRECHIV")->AsLargeInt();
    // Leaving before the prompt and the deletion keeps the present membership when the chosen row
    // carries no positive group code.
    if (grupa <= 0)
        return;
    const int64_t obiect = ObiectCard();
    TField *ind = Grupa->FindField("IND");
    double paritate = 1;
    // The parity is offered as 1, one to one with the generic article, with 0 and 999999999.99 as
    // its bounds.
    InputFloatValue("Paritate",
                    String("Introdu paritatea fata de articolul generic %s").replace("%s", GetDenObiectGeneric(grupa)),
                    paritate, 0, 999999999.99);
    TDataSet *e = a->NECHIV;
    // The loop below calls Next only when it deletes nothing, because Delete already leaves the
    // cursor on the following row and a further Next would skip it. With rows for objects 7, 7, 9
    // and the card on 7, two deletes bring the cursor to 9, which is kept.
    PosteazaDaca(e);
    // one group per object: the former membership goes before the new one is written
    for (e->First(); !e->Eof();)
        if (e->FieldByName("CodObiect")->AsLargeInt() == obiect)
            e->Delete();
        else
            e->Next();
    e->Append();
    e->FieldByName("CodObiect")->SetAsLargeInt(obiect);
    e->FieldByName("Paritate")->SetAsFloat(paritate);
    e->FieldByName("CodGrupa")->SetAsLargeInt(grupa);
    // A member joins as non-generic, so OnChooseEchiv will let it change groups again later.
    e->FieldByName("Generic")->SetAsInteger(0);
    // Ind is optional on both sides: it is written only if the membership has the column, and
    // becomes 0 if the group view has no IND.
    if (TField *i = e->FindField("Ind"))
        i->SetAsLargeInt(ind ? ind->AsLargeInt() : 0);
    e->Post();
}

// ---- translations ----

void TFrmArticol::DCLimbaConnect()
{
    // The selector is created once and reused; each connection only hands it the lookup's dataset.
    if (!SelectLimba)
        SelectLimba = std::make_unique<TSelectLimba>();
    SelectLimba->SetViewLimba(DCLimba->DataSet());
}

void TFrmArticol::BAddLimbaClick()
{
    // The lookup is connected on first use, so a card whose translations are never touched does
    // not open it from here.
    if (!DCLimba->DataSet())
        static_cast<TCardLookup<TDBLimba> *>(DCLimba)->Conecteaza();
    // Covers a lookup that already had its dataset while the selector did not exist yet, so that
    // Execute below has an object to run on.
    if (!SelectLimba)
        DCLimbaConnect();
    SelectLimba->Execute(QChar(' '), BAddLimba, [this](TDataSet *d) { OnSelectLimba(d); });
}

// Adds an empty translation for the chosen language and keeps one row per object and language.
// With languages 1 and 2 present, choosing 2 ends in the message and choosing 3 adds a row.
void TFrmArticol::OnSelectLimba(TDataSet *aDataSet)
{
    TArticoleDB *a = ArticoleDB;
    if (!a || !aDataSet || !a->LangTrad->Active())
        return;
    TDataSet *t = a->LangTrad;
    // Posting first puts a translation still being typed among the rows that the duplicate scan
    // reads.
    PosteazaDaca(t);
    const int64_t limba = aDataSet->FieldByName("CodLimba")->AsLargeInt();
    const int64_t obiect = ObiectCard();
    // The scan sees the rows of other objects too, so the object and the language must both match.
    auto k = Toate(t);
    for (k->First(); !k->Eof(); k->Next())
        if (k->FieldByName("CodObiect")->AsLargeInt() == obiect && k->FieldByName("CodLimba")->AsLargeInt() == limba)
        {
            qlvdata::ShowMessage("Limba selectata exista deja in lista de traduceri!", "Eroare",
                                 qlvdata::TMsgDlgKind::Error);
            return;
        }
    t->Append();
    t->FieldByName("CodObiect")->SetAsLargeInt(obiect);
    t->FieldByName("CodLimba")->SetAsLargeInt(limba);
    // The name goes in DenumireTrad where that column exists, otherwise in Denumire, and starts
    // empty for the user to fill in.
    if (TField *f = t->FindField("DenumireTrad") ? t->FindField("DenumireTrad") : t->FindField("Denumire"))
        f->SetAsString(String());
    t->Post();
}

void TFrmArticol::BDelLimbaClick()
{
    TDataSet *t = ArticoleDB ? ArticoleDB->LangTrad : nullptr;
    if (t && t->Active() && !t->IsEmpty())
        t->Delete();
}

// ---- extension columns of the objects ----

void TFrmArticol::BExtCmdClick()
{
    TArticoleDB *a = ArticoleDB;
    if (!a || !a->NArtTable->Active())
        return;
    TDataSet *art = a->NArtTable;
    // The extension rows are reached through their objects: EXISTS keeps those whose CODOBIECT
    // belongs to this article. The article code is read by position, so it must stay the first
    // column of NArtTable.
    const String sql = "SELECT * FROM <OWNER>.NARTOBJEXT E WHERE EXISTS (SELECT CODOBIECT FROM <OWNER>.NARTOBJ O "
                       "WHERE CODARTICOL = " +
                       IntToStr(art->Fields(0)->AsLargeInt()) + " AND O.CODOBIECT = E.CODOBIECT)";
    auto *o = new TCFGObj("NARTOBJEXT", a->NArtObj, sql, cfgUndefined);
    // Without a defined structure there is nothing to edit; the object has not been handed to the
    // editor yet, so it is deleted here.
    if (!o->FInitializat)
    {
        delete o;
        qlvdata::ShowMessage("Nu ai definit structura pentru articole", "Eroare", qlvdata::TMsgDlgKind::Error);
        return;
    }
    o->CodClasa = int32_t(art->FieldByName("CLASA")->AsLargeInt());
    o->AddFrontField("Denumire", "Articol", 275);
    o->AddFrontField("CodExtern", "Cod extern", 70);
    o->AddFrontField("CodIntern", "Cod intern", 70);
    ArataInformatiiSuplimentare(art->FieldByName("den_articol")->AsString(), 501, {o},
                                [this](TObject *) { OnSaveExtensii(); });
    // the editor wrote the server's rows; the cached ones are read again, unless the user is still editing
    if (a->NArtTable->NetState() == dsNetBrowse)
        a->NArtTable->NetRefresh();
}

// Runs as the save callback of the extension editor and sends NotifyModif with the article's code.
void TFrmArticol::OnSaveExtensii()
{
    if (!ArticoleDB)
        return;
    try
    {
        TConnection *c = Principala();
        c->ExecSQL("BEGIN <PERFORM>  NotifyModif(0, " + IntToStr(ArticoleDB->NArtTable->Fields(0)->AsLargeInt()) +
                   ",'NART'); END;");
        // The commit sits in the same try as the notice, so a failure of either one is dropped
        // alike.
        c->ExecSQL("COMMIT");
    }
    catch (const std::exception &)
    {
        // only a notice to other clients: the saved extensions stand without it
    }
}

// ---- satellite editors ----

void TFrmArticol::PozitioneazaEditor(TCustomForm *Editor, TControl *Buton)
{
    // Places the editor with its bottom edge on the button's top edge, in screen coordinates. A
    // button at Y 500 and an editor 300 high give a top of 200; at Y 200 the result would be -100
    // and is raised to 0, so the editor then covers the button.
    if (!Editor || !Buton)
        return;
    const TPoint p = Buton->ClientToScreen(TPoint(0, 0));
    Editor->SetLeft(p.X);
    Editor->SetTop(std::max(0, p.Y - Editor->Height()));
}

void TFrmArticol::BColetClick()
{
    if (!ArticoleDB)
        return;
    TEColet e(nullptr);
    e.DSColet->SetDataSet(ArticoleDB->NartObjColet);
    // The package rows follow the article's own state: while it is only being browsed, the grid
    // and both buttons are locked.
    const bool doarVede = ArticoleDB->NArtTable->NetState() == dsNetBrowse;
    e.Grid->SetReadOnly(doarVede);
    e.bAdd->SetEnabled(!doarVede);
    e.bDel->SetEnabled(!doarVede);
    PozitioneazaEditor(&e, BColet);
    e.ShowModal();
}

// Edits the allowed dimension values at one of two levels, told apart by CodObiect: the object's
// code, or 0 for the article as a whole.
void TFrmArticol::BCombinatiiDuriClick(bool DinObiect)
{
    TArticoleDB *a = ArticoleDB;
    if (!a)
        return;
    TEDimens e(nullptr);
    if (DinObiect)
    {
        a->CodObiectDimensiuni = ObiectCard();
        e.PTitlu->SetCaption("La nivel de Obiect: " + a->NArtObj->FieldByName("Denumire")->AsString());
    }
    else
    {
        a->CodObiectDimensiuni = 0;
        e.PTitlu->SetCaption("La nivel de articol: " + a->NArtTable->FieldByName("den_articol")->AsString());
    }
    TDataSet *d = a->NARTDIM;
    // NARTDIM is shared with the rest of the card, so its filter is remembered here and put back
    // on both ways out of the dialog.
    const String filtru = d->Filter();
    const bool filtrat = d->Filtered();
    // For object 42 the filter reads "CodObiect=42", at article level "CodObiect=0".
    d->SetFilter("CodObiect=" + IntToStr(a->CodObiectDimensiuni));
    d->SetFiltered(true);
    PozitioneazaEditor(&e, DinObiect ? BCombinatiiDuriObj : BCombinatiiDuri);
    try
    {
        e.ShowModal();
    }
    catch (...)
    {
        d->SetFilter(filtru);
        d->SetFiltered(filtrat);
        throw;
    }
    // A row still being edited when the dialog closes is posted while the editor's filter is in
    // force, before the former one returns.
    PosteazaDaca(d);
    d->SetFilter(filtru);
    d->SetFiltered(filtrat);
}

// Gives the current object a row for each retail post that lacks one; existing rows are left as
// they are. With posts 1, 2 and 3 on the server and rows for 1 and 3, only 2 is added.
void TFrmArticol::CheckPosturiRetail()
{
    TArticoleDB *a = ArticoleDB;
    if (!a || !a->DiscPromoRetail->Active())
        return;
    TDataSet *d = a->DiscPromoRetail;
    PosteazaDaca(d);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Principala());
    q.SetSQLText("SELECT * FROM <OWNER>.POSTRETAIL");
    q.Open();
    const int64_t obiect = ObiectCard();
    auto existente = Toate(d);
    // Starts again from the first row at each call, on the clone's cursor, so the search does not
    // disturb the appends made on d.
    auto are = [&](int64_t post)
    {
        for (existente->First(); !existente->Eof(); existente->Next())
            if (existente->FieldByName("CodObiect")->AsLargeInt() == obiect &&
                existente->FieldByName("CodPostRetail")->AsLargeInt() == post)
                return true;
        return false;
    };
    for (q.First(); !q.Eof(); q.Next())
    {
        // The post's code is read by position from a SELECT *, so it has to be the first column of
        // POSTRETAIL.
        const int64_t post = q.Fields(0)->AsLargeInt();
        if (are(post))
            continue;
        d->Append();
        d->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        d->FieldByName("CodPostRetail")->SetAsLargeInt(post);
        d->FieldByName("Denumire")->SetAsString(q.FieldByName("Denumire")->AsString());
        d->Post();
    }
    d->First();
}

void TFrmArticol::BDiscPromoRetailClick()
{
    if (!ArticoleDB)
        return;
    // The missing rows are added before the editor opens, so its grid can offer the posts without
    // the user adding them.
    CheckPosturiRetail();
    TEDiscPromoRetail e(nullptr);
    e.DSDisc->SetDataSet(ArticoleDB->DiscPromoRetail);
    // This editor opens to the left of its button with the tops level: a button at X 600 and a
    // width of 450 give a left of 150, and a negative result becomes 0.
    const TPoint p = BDiscPromoRetail->ClientToScreen(TPoint(0, 0));
    e.SetTop(p.Y);
    e.SetLeft(std::max(0, p.X - e.Width()));
    if (ArticoleDB->NArtTable->NetState() == dsNetBrowse)
    {
        e.Grid->SetReadOnly(true);
        e.Grid->SetOptions(e.Grid->Options() + dgRowSelect);
    }
    e.ShowModal();
}

// ---- recipe price ----

void TFrmArticol::DCProdCompAConnect()
{
    if (TQlvDBDataViewProps *p = DCProdCompA->Props())
    {
        // An empty edit mode, because recipes are only picked from here; choosing one feeds its
        // price to AplicaPretReteta.
        p->SetEditMode({});
        p->AfterChoose = [this](TObject *) { AplicaPretReteta(DCProdCompA->DataSet()); };
    }
}

void TFrmArticol::BPretRetetaClick()
{
    TArticoleDB *a = ArticoleDB;
    if (!a || !a->NArtTable->Active())
        return;
    if (!DCProdCompA->DataSet())
        static_cast<TCardLookup<TProiectSecDB> *>(DCProdCompA)->Conecteaza();
    if (!ProiectSecDB || !DCProdCompA->DataSet())
        return;
    // The article's code has to be set before the view is closed and reopened, since the reopening
    // is what fetches the recipes for it; otherwise the list could still show those of the article
    // used before.
    ProiectSecDB->SetFCodArticol(a->NArtTable->Fields(0)->AsLargeInt());
    TDataSet *v = DCProdCompA->DataSet();
    v->Close();
    v->Open();
    if (TQlvDBDataViewProps *p = DCProdCompA->Props())
    {
        p->CreateSearch();
        QChar k(' ');
        p->ShowSearch(k, BPretReteta, -1, -1, -1);
    }
}

void TFrmArticol::AplicaPretReteta(TDataSet *Reteta)
{
    TDataSet *p = PretM();
    // The price goes into the current row of the price list; with no such row nothing is written
    // and none is created.
    if (!Reteta || !Reteta->Active() || Reteta->IsEmpty() || !p || !p->Active() || p->IsEmpty())
        return;
    double pret = Reteta->FieldByName("Pret")->AsFloat();
    const double coef = Reteta->FieldByName("CoefIndirecte")->AsFloat();
    // The constant says how the indirect costs enter the price. With Pret 200 and CoefIndirecte
    // 0.15, type 1 gives 200 * 1.15 = 230, type 3 gives 200.15, and other types leave 200.
    switch (Constanta("TipCoefIndirecte"))
    {
    case 1: pret *= 1 + coef; break;
    case 3: pret += coef; break;
    default: break;
    }
    // A price row already being edited or inserted is used as it stands; Edit is called only from
    // another state, and the row is posted in either case.
    if (p->State() != dsEdit && p->State() != dsInsert)
        p->Edit();
    p->FieldByName("Lei")->SetAsFloat(pret);
    p->Post();
}
