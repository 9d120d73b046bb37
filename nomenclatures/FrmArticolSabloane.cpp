// The article card's templates, the object names rebuilt from reordered attributes, the reactions to some object
// fields, the copy of one monthly value to every object, and its small buttons.
#include "nomenclatures/FrmArticol.h"

#include "documents/QlvDBDocObj.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/PerisabilDB.h"
#include "nomenclatures/PerisabilFrm.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvMent32Global.h"
#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"

#include <vector>

namespace
{
// The tables of an article template and how their columns are written (M: 0, U: negated).
const char *const TabeleSablon = "NARTTABLE;M0;\n"
                                 "NARTIMPLICITE;U0;M1;\n"
                                 "NART1;U0;M1;\n"
                                 "NARTOBJ;U0;M1;\n"
                                 "NARTOBJEXT;U0;U1;\n"
                                 "NARTATR;U0;M1;\n"
                                 "NARTOBJ1;U0;U1;\n"
                                 "NATROBJ;U0;U1;\n"
                                 "NARTCLI;U0;U1;\n"
                                 "NECHIV;U0;U1;\n"
                                 "NARTAMB;U0;U1;\n"
                                 "PRETM;U0;U1;\n";

void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// Accepts null and does nothing outside edit or insert, so it can be called before a scan without
// checking the state first.
void Posteaza(TDataSet *d)
{
    if (d && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

bool Rasfoit()
{
    // Also true when the article module is missing. Callers that return on it can therefore use
    // ArticoleDB afterwards without testing it again.
    return !ArticoleDB || ArticoleDB->NArtTable->NetState() == dsNetBrowse;
}

} // namespace

namespace
{
// Gives a function that creates the form F with the passed component as owner, in the shape the
// lookups expect for their edit form.
template <class F>
TQlvDBEditFormClass EditareSabl()
{
    return [](TComponent *o) -> TComponent * { return new F(o); };
}
TConnection *PrincipalaSabl() { return Qlv32_MainSQLConnection; }
// The module is looked up at each call, so the main connection is used just while there is no
// article module.
TConnection *ArticoleSabl() { return ArticoleDB ? ArticoleDB->SQLConnection() : Qlv32_MainSQLConnection; }
} // namespace

// Builds the lookups, menus and buttons and attaches the handlers. It is meant to run once, after
// the form's controls exist: a null control tested here gets no handler, and a second run would
// chain DSArtObjDataChange twice.
void TFrmArticol::CreeazaSabloane()
{
    // countries, perishability intervals (on the articles module's connection) and cost centres; the serial
    // masks' lookup comes with the masks' own form
    DCTari = new TCardLookup<TDBTari>(this, "DCTari", DBTari, &TDBTari::Make, PrincipalaSabl,
                                      [](TDBTari *x) { return x->ViewMic; }, EditareSabl<TFrmTari>());
    DCPerisabil = new TCardLookup<TDBPerisabil>(this, "DCPerisabil", DBPerisabil, &TDBPerisabil::Make, ArticoleSabl,
                                                [](TDBPerisabil *x) { return x->ViewMic; },
                                                EditareSabl<TFrmPerisabil>());
    DCCentreCost = new TCardLookup<TCentreCostDB>(this, "DCCentreCost", CentreCostDB, &TCentreCostDB::Make,
                                                  PrincipalaSabl, [](TCentreCostDB *x) { return x->ViewMic; },
                                                  EditareSabl<TFrmCentreCost>());
    if (bTaraOrig)
        bTaraOrig->SetLookupSource(DCTari);
    // a right click on a monthly control of the current object offers to copy its value to every object
    const std::pair<const char *, const char *> lunare[] = {
        {"EPretMaximal", "PRETMAXIMAL"}, {"EPretReferinta", "PRETREFERINTA"},
        {"lkbMoneda", "CODMONEDA"}, {"EGrupa", "GRUPA"}, {"EUplift", "UPLIFT"}, {"EPuncteSectie", "PUNCTESECTIE"},
        {"ETipPret", "TIPPRET"}, {"EValMat", "VALMAT"}, {"EValMan", "VALMAN"}, {"EValRegie", "VALREGIE"},
        {"ECost", "COST"}, {"ECantServAuto", "CANTSERVAUTO"}};
    for (const auto &[nume, camp] : lunare)
        if (auto *c = dynamic_cast<TControl *>(FindComponent(nume)))
            c->OnMouseDown = [this, c, camp = String(camp)](TObject *, TMouseButton b, TShiftState, int x, int y)
            {
                if (b != mbRight)
                    return;
                // The mouse position is relative to the control, while Popup needs screen
                // coordinates.
                const TPoint p = c->ClientToScreen(TPoint(x, y));
                EPretRefMouseDown(camp, p.X, p.Y);
            };
    // DCClasa is read when the event comes, not now, so the lookup may be created after this
    // point.
    if (BClasa)
        BClasa->OnComeback = [this](TObject *) { BClasaComeback(DCClasa ? DCClasa->DataSet() : nullptr); };
    QlvNiceButton1 = CardButton(this, PTop ? static_cast<TWinControl *>(PTop) : this, "QlvNiceButton1", "...", 850, 34,
                                28, 24);
    PopupQuelvar = new TPopupMenu(this);
    // The state of the items is worked out each time the menu opens, so it need not be kept up to
    // date while the card is edited.
    PopupQuelvar->OnPopup = [this](TObject *) { PopupQuelvarPopup(); };
    // The menu owns the items it gets, so they are freed with it; the returned pointer is kept
    // just to enable or disable them.
    auto item = [](TPopupMenu *m, const char *Caption, std::function<void()> Click)
    {
        auto *i = new TMenuItem(m);
        i->SetCaption(Caption);
        i->OnClick = [Click](TObject *) { Click(); };
        m->Items()->Add(i);
        return i;
    };
    SalvareDate = item(PopupQuelvar, "Salvare SABLON", [this] { SalvareDateClick(); });
    Restaurare = item(PopupQuelvar, "Import din SABLON", [this] { RestaurareClick(); });
    TabeleQuelvar1 = item(PopupQuelvar, "Tabele Quelvar", [this] { TabeleQuelvar1Click(); });
    QlvNiceButton1->OnClick = [this](TObject *)
    {
        const TPoint p = QlvNiceButton1->ClientToScreen(TPoint(0, QlvNiceButton1->Height()));
        PopupQuelvar->Popup(p.X, p.Y);
    };
    PopUpInfoLuna = new TPopupMenu(this);
    Mulpliplica1 = item(PopUpInfoLuna, "Multiplica valoare curenta la toate obiectele", [this] { Mulpliplica1Click(); });
    BMesInactiv = CardButton(this, PDiverse, "BMesInactiv", "Mesaj privind motivul dezactivarii pentru comenzi online",
                             526, 394, 98, 30);
    BMesInactiv->OnClick = [this](TObject *) { BMesInactivClick(); };
    if (DSArtObj)
    {
        // The handler already set on the source is kept and called first, otherwise attaching this
        // one would silently replace it.
        auto vechi = DSArtObj->OnDataChange;
        DSArtObj->OnDataChange = [this, vechi](TObject *s, TField *f)
        {
            if (vechi)
                vechi(s, f);
            DSArtObjDataChange(f);
        };
    }
}

// Looks at the state of the main source's dataset, unlike Rasfoit, which asks the article table
// for its NetState. A missing source or dataset counts as not being edited.
bool TFrmArticol::SursaInEditare() const
{
    TDataSet *d = MainSource() ? MainSource()->DataSet() : nullptr;
    return d && (d->State() == dsEdit || d->State() == dsInsert || d->State() == dsSetKey);
}

// ---- templates ----

void TFrmArticol::PopupQuelvarPopup()
{
    // The two items exclude each other: a template is loaded while the card is being edited and
    // saved while it is not.
    Restaurare->SetEnabled(SursaInEditare());
    SalvareDate->SetEnabled(!Restaurare->Enabled());
}

void TFrmArticol::SalvareDateClick()
{
    // The menu already disables the item during an edit; the test is repeated so that a call from
    // elsewhere follows the same rule.
    if (!ArticoleDB || SursaInEditare())
        return;
    TDocBackUp b(ArticoleDB, 0, 0, "ARTICOLE", true);
    TStringList lista;
    // TabeleSablon has one table per line with its column rules, so the text becomes one list
    // entry per table.
    lista.SetText(TabeleSablon);
    b.SaveToTemplate(&lista, QlvNiceButton1);
}

// Fills a new article from a template, then removes or renews what must not be shared with the
// source: the equivalences, the codes and the date of adding.
void TFrmArticol::RestaurareClick()
{
    TArticoleDB *a = ArticoleDB;
    if (!a)
        return;
    TDataSet *art = a->NArtTable;
    // A new article is recognised by a first column below 1, so an article that already has its
    // key is refused even while it is being edited.
    if (!SursaInEditare() || art->Fields(0)->AsLargeInt() >= 1)
    {
        qlvdata::ShowMessage("Importul functioneaza doar la adaugarea articolelor noi.", "Atentie !",
                             qlvdata::TMsgDlgKind::Warning);
        return;
    }
    {
        // The inner block ends the backup object before the loaded rows are changed below.
        TDocBackUp b(a, 0, 0, String(), true);
        b.LoadFromTemplate("NArtTable", QlvNiceButton1, nullptr);
    }
    // Keeps DSArtObjDataChange from reacting while the loaded objects are rewritten one by one.
    fSkipDataChange = true;
    // equivalences are never taken from a template
    TDataSet *e = a->NECHIV;
    // Without the filter the loop reaches the equivalences of all objects. It goes back to the
    // first row after each deletion and stops when none is left.
    e->SetFiltered(false);
    for (e->First(); !e->IsEmpty(); e->First())
        e->Delete();
    TDataSet *o = a->NArtObj;
    o->First();
    if (a->NArtObj1->Active())
        a->NArtObj1->First();
    if (a->NArtAtr->Active() && !a->NArtAtr->IsEmpty())
    {
        a->NArtAtr->Edit();
        a->NArtAtr->Cancel();
    }
    // When this constant is 1 the codes from the template are kept, both on the objects and on the
    // packings; otherwise they are cleared in the two loops below.
    const bool coduri = Constanta("SablArtCoduri") == 1;
    for (o->First(); !o->Eof(); o->Next())
    {
        o->Edit();
        if (!coduri)
        {
            o->FieldByName("CodIntern")->Clear();
            o->FieldByName("CodExtern")->Clear();
        }
        // The objects count as added now, whatever date the template carried.
        o->FieldByName("DataAdaugare")->SetAsDateTime(Now());
        o->Post();
    }
    if (!coduri)
    {
        TMemTable k(nullptr);
        // An unfiltered clone covers the packings of all objects, not just those of the current
        // one.
        k.CloneCursor(*a->NArtAmb, true);
        k.SetFiltered(false);
        for (k.First(); !k.Eof(); k.Next())
        {
            k.Edit();
            // These two columns are reached by position, so a change in the column order of
            // NArtAmb has to be followed here.
            k.Fields(6)->Clear();
            k.Fields(8)->Clear();
            k.Post();
        }
    }
    o->First();
    fSkipDataChange = false;
}

void TFrmArticol::TabeleQuelvar1Click() { ViewModuleTables(ArticoleDB); }

// ---- object names ----

void TFrmArticol::ReordoneazaAtribute()
{
    TArticoleDB *a = ArticoleDB;
    if (!a || !a->NAtrObj->Active() || !a->NArtAtr->Active())
        return;
    // Pending edits are posted first, so that the clones below also see the order just changed by
    // the user.
    Posteaza(a->NArtAtr);
    Posteaza(a->NAtrObj);
    // Both clones are unfiltered, so the values of all objects are renumbered while the cursors on
    // the card stay where they are.
    TMemTable atr(nullptr);
    atr.CloneCursor(*a->NArtAtr, true);
    atr.SetFiltered(false);
    TMemTable val(nullptr);
    val.CloneCursor(*a->NAtrObj, true);
    val.SetFiltered(false);
    // the attribute rows' own key is what the values' CodArtAtr refers to
    const String cheie = atr.FindField("CodArtAtr") ? "CodArtAtr" : atr.Fields(0)->FieldName();
    for (val.First(); !val.Eof(); val.Next())
        if (atr.Locate(cheie, val.FieldByName("CodArtAtr")->Value()) &&
            val.FieldByName("IndexLocal")->AsInteger() != atr.FieldByName("IndexLocal")->AsInteger())
        {
            val.Edit();
            val.FieldByName("IndexLocal")->SetAsInteger(atr.FieldByName("IndexLocal")->AsInteger());
            val.Post();
        }
    TDataSet *o = a->NArtObj;
    Posteaza(o);
    // The walk writes the name fields, and with an index on one of them a posted row could move
    // and be met twice or skipped. The index is put back at the end.
    const String index = o->IndexName();
    o->SetIndexName(String());
    fSkipDataChange = true;
    try
    {
        for (o->Last();; o->Prior())
        {
            bool are = false;
            const String nume = a->GetNumeObiect(o->FieldByName("CodObiect")->AsLargeInt(), are);
            o->Edit();
            o->FieldByName("Denumire")->SetAsString(nume);
            o->FieldByName("DenObiect")->SetAsString(nume);
            o->Post();
            // Bof becomes true just after an attempt to go before the first row, so RecNo is what
            // stops the walk on that row itself.
            if (o->Bof() || o->RecNo() <= 1)
                break;
        }
    }
    catch (...)
    {
        // On an error the flag and the index are restored before the exception goes on; otherwise
        // the card would stay deaf to field changes and the objects unsorted.
        fSkipDataChange = false;
        o->SetIndexName(index);
        throw;
    }
    fSkipDataChange = false;
    o->SetIndexName(index);
}

void TFrmArticol::grdAtrObjColumns0TitleButtonClick()
{
    // The title button works just while the article is being edited, since reordering writes to
    // the objects.
    if (!Rasfoit())
        ReordoneazaAtribute();
}

// ---- objects overview ----

void TFrmArticol::GCaract1CancelAllFilters()
{
    TDataSet *o = ArticoleDB ? ArticoleDB->NArtObj : nullptr;
    if (!o || !o->Active())
        return;
    // Removing the filters can move the cursor, so the current object is remembered by its code.
    // On an empty table the value stays null and no search is made.
    const Variant cod = o->IsEmpty() ? Variant() : o->FieldByName("CodObiect")->Value();
    try
    {
        if (gCaract1)
            gCaract1->CalcelAllFilters();
    }
    catch (...)
    {
        // The error is recorded and not passed on, so the return to the remembered object below
        // still takes place.
        qlvdata::TraceIgnoredError("GCaract1CancelAllFilters");
    }
    if (!cod.IsNull())
        o->Locate("CodObiect", cod);
}

// Anything but a Yes stops the column's value from being copied to the other rows.
bool TFrmArticol::CaractCanStartAutocomplete(const String &Caption)
{
    return qlvdata::ShowMessage(String("Multiplici valoarea curenta a coloanei %s ?").replace("%s", Caption),
                                "Atentie !", qlvdata::TMsgDlgKind::Confirmation) == mrYes;
}

// ---- object fields ----

void TFrmArticol::DSArtObjDataChange(TField *Field)
{
    TArticoleDB *a = ArticoleDB;
    if (!Field || !a || fSkipDataChange)
        return;
    TDataSet *o = a->NArtObj;
    const String nume = Field->FieldName().toUpper();
    if (nume == "ROTUNJIRE")
    {
        // Changes just how the two monthly prices are displayed; the stored values stay as they
        // are.
        const String f = FormatRotunjire(Field->AsInteger());
        if (a->NArtObj1->Active())
            for (const char *c : {"PRETMAXIMAL", "PRETREFERINTA"})
                if (TField *x = a->NArtObj1->FindField(c))
                    x->SetDisplayFormat(f);
    }
    else if (nume == "PRODUSPROPRIU")
    {
        const int pp = Field->AsInteger();
        // An empty field reads as 0, so an object without a value is treated as bought and these
        // controls stay enabled.
        const bool cumparat = pp == 0;
        for (TControl *c : {static_cast<TControl *>(bProd), static_cast<TControl *>(bTaraOrig)})
            if (c)
                c->SetEnabled(cumparat);
        if (TComponent *c = FindComponent("chkLansImp"))
            if (auto *ctl = dynamic_cast<TControl *>(c))
                ctl->SetEnabled(cumparat);
    }
    else if (nume == "EXPORTEMCS")
    {
        const bool emcs = Field->AsInteger() != 0;
        for (const char *n : {"edNC", "edAccizabil"})
            if (auto *c = dynamic_cast<TControl *>(FindComponent(n)))
                c->SetEnabled(emcs);
        // a copy from another object writes field by field: the row stays in edit until it is done
        if (emcs || InPreluareFromGeneric || (o->State() != dsEdit && o->State() != dsInsert))
            return;
        bool golit = false;
        // Clearing the codes changes fields of the same row, so the flag keeps this handler from
        // being entered again.
        fSkipDataChange = true;
        for (const char *c : {"CODNC", "CODACCIZABIL"})
            if (TField *x = o->FindField(c); x && !x->IsNull())
            {
                x->Clear();
                golit = true;
            }
        // The row is posted just when a code was really cleared; otherwise the user's edit stays
        // open.
        if (golit)
            o->Post();
        fSkipDataChange = false;
    }
}

// ---- monthly values ----

void TFrmArticol::EPretRefMouseDown(const String &Camp, int X, int Y)
{
    if (Rasfoit() || !ArticoleDB->NArtObj1->Active())
        return;
    Posteaza(ArticoleDB->NArtObj1);
    FieldInfoLuna = Camp;
    PopUpInfoLuna->Popup(X, Y);
}

void TFrmArticol::Mulpliplica1Click()
{
    // The current object is the source of the value; PropagaInfoluna leaves it out of the copy.
    if (ArticoleDB && ArticoleDB->NArtObj->Active() && !ArticoleDB->NArtObj->IsEmpty())
        PropagaInfoluna(ArticoleDB->NArtObj->FieldByName("CodObiect")->AsLargeInt());
}

// Copies one monthly field of the current object to the others. It moves through NArtObj and
// relies on NArtObj1 showing the rows of whichever object is current.
void TFrmArticol::PropagaInfoluna(int64_t aCodObiect)
{
    TArticoleDB *a = ArticoleDB;
    if (!a || FieldInfoLuna.isEmpty() || !a->NArtObj1->Active())
        return;
    TDataSet *l = a->NArtObj1;
    Posteaza(l);
    TField *f = l->FindField(FieldInfoLuna);
    if (!f)
        return;
    // The value is taken before the cursor moves, because afterwards the field belongs to another
    // object. A null is copied like any other value.
    const Variant v = f->Value();
    TDataSet *o = a->NArtObj;
    for (o->First(); !o->Eof(); o->Next())
    {
        // An object without a monthly row is passed over and does not get a new one.
        if (o->FieldByName("CodObiect")->AsLargeInt() == aCodObiect || l->IsEmpty())
            continue;
        Editeaza(l);
        l->FieldByName(FieldInfoLuna)->SetValue(v);
        l->Post();
    }
}

void TFrmArticol::QlvDBButton3Click()
{
    if (ArticoleDB && ArticoleDB->ArtObj1_DetailObj)
        ArticoleDB->ArtObj1_DetailObj->AddNewRecord();
}

// ---- lookups' checks ----

bool TFrmArticol::QlvDBLookup12Validate(TDataSet *Clasa)
{
    TField *n = Clasa && Clasa->Active() && !Clasa->IsEmpty() ? Clasa->FindField("NrAnalitice") : nullptr;
    if (!n || n->AsInteger() < 1)
        return true;
    qlvdata::ShowMessage("Nu poti selecta o clasa care are subclase !", "Eroare", qlvdata::TMsgDlgKind::Error);
    return false;
}

void TFrmArticol::BClasaComeback(TDataSet *Clasa)
{
    TArticoleDB *a = ArticoleDB;
    if (!a || !Clasa || !Clasa->Active() || Clasa->IsEmpty())
        return;
    TField *prefix = Clasa->FindField("Prefix");
    TField *den = Clasa->FindField("den_clasea");
    if (!prefix || !den || prefix->AsInteger() == 0)
        return;
    TDataSet *art = a->NArtTable;
    const String clasa = den->AsString();
    const String vechi = art->FieldByName("den_articol")->AsString();
    // A name that already contains the class is left alone, so choosing the same class again does
    // not add the prefix twice.
    if (clasa.isEmpty() || vechi.contains(clasa))
        return;
    Editeaza(art);
    // With class "Vopsea" and name "alba" the result is "Vopsea alba". The article stays in edit,
    // to be posted with the rest of the card.
    art->FieldByName("den_articol")->SetAsString(clasa + " " + vechi);
    if (edDen && edDen->CanFocus())
    {
        edDen->SetFocus();
        edDen->SetSelStart(0);
        // The selection covers the class and the space after it, 7 characters for "Vopsea", so the
        // user can type over the prefix at once.
        edDen->SetSelLength(int(clasa.size()) + 1);
    }
}

// ---- buttons ----

void TFrmArticol::BColorClick()
{
    TArticoleDB *a = ArticoleDB;
    if (!a || Rasfoit())
        return;
    TDataSet *art = a->NArtTable;
    TColorDialog d(nullptr);
    d.SetColor(TColor(art->FieldByName("Culoare")->AsInteger()));
    // The article is put in edit after the dialog is accepted, so a cancelled choice leaves it
    // unchanged.
    if (!d.Execute())
        return;
    Editeaza(art);
    art->FieldByName("Culoare")->SetAsInteger(int(d.Color()));
    // The name box takes the new colour at once, without waiting for the article to be saved.
    if (edDen)
        edDen->Font()->SetColor(d.Color());
}

void TFrmArticol::BMesInactivClick()
{
    TArticoleDB *a = ArticoleDB;
    if (!a || Rasfoit() || !a->NArtObj->Active() || a->NArtObj->IsEmpty())
        return;
    TField *f = a->NArtObj->FindField("MotivInactiv");
    if (!f)
        return;
    String motiv = f->AsString();
    // The box starts from the stored reason and changes a local copy, so giving up leaves the
    // object as it was.
    if (!InputStringValue("Introdu motivul dezactivarii", "Motiv", motiv, false, false))
        return;
    Editeaza(a->NArtObj);
    f->SetAsString(motiv);
    // The reason is posted straight away on the object row, unlike the colour, which stays pending
    // in the article's edit.
    a->NArtObj->Post();
}

void TFrmArticol::BArhivaClick()
{
    if (ArticoleDB)
        ArhivaClick(this, LArhiva, ArticoleDB->NArtTable, 501);
}
