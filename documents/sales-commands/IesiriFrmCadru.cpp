// The sales window's command frame: the lines grid's menu and its three line commands, blocking a printed
// document, editing a document not yet operated, the subunit check of outputs to subunits, the shared form
// information, the caption among the documents open side by side, the saved speed-button bars, the intermediate
// save, the find buttons and the resize of the document page.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "crm/NMesajeDB.h"
#include "documents/QlvDBDocObj.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Reads a field by name as text. A null dataset or a missing field gives an empty text, so
// captions can be built without tests.
String TextCamp(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->AsString() : String();
}
} // namespace

// Builds the grid menu, buttons and connections, and binds the handlers. PopupGrila comes first
// because the command groups called at the end look for it: CreeazaComenziAvansAmbalaje adds its
// price item to that menu only if the menu exists. Items sought with Meniu are optional, and a
// missing one is skipped.
void TFrmIesiri::CreeazaCadruComenzi()
{
    PopupGrila = new TPopupMenu(this);
    PopupGrila->SetName("PopupGrila");
    PopupGrila->OnPopup = [this](TObject *s) { PopupGrilaPopup(s); };
    xGestiune = intrarifrm::Meniu(this, PopupGrila, "xGestiune", "Gestiune: ");
    xCont = intrarifrm::Meniu(this, PopupGrila, "xCont", "Cont:");
    xArt = intrarifrm::Meniu(this, PopupGrila, "xArt", "Articol asociat: ");
    xGestiune->OnClick = [this](TObject *s) { xGestiuneClick(s); };
    xCont->OnClick = [this](TObject *s) { xContClick(s); };
    xArt->OnClick = [this](TObject *s) { xArtClick(s); };
    LArtDoc->SetPopupMenu(PopupGrila);
    LLivrTot->SetPopupMenu(PopUpLivr);
    if (TMenuItem *i = Meniu("Salvareintermediara1"))
        i->OnClick = [this](TObject *s) { Salvareintermediara1Click(s); };
    if (TMenuItem *i = Meniu("Mesajeoffline1"))
        i->OnClick = [this](TObject *s) { Mesajeoffline1Click(s); };
    if (TMenuItem *i = Meniu("AduGenerice"))
        i->OnClick = [this](TObject *s) { AduGenericeClick(s); };
    for (const char *n : {"ImportOferte", "BOImportDinOferte"})
        if (TMenuItem *i = Meniu(n))
            i->OnClick = [this](TObject *s) { ImportOferteClick(s); };
    // Called before the lookup below, so that an ImportContracte item it may add is found too.
    CreeazaContracte();
    if (TMenuItem *i = Meniu("ImportContracte"))
        i->OnClick = [this](TObject *s) { ImportContracteClick(s); };
    // the contract prices of the lines: the partner's contracts (tag 10) or the framework contracts (tag 46)
    if (!Meniu("Preluarepreturidiscounturidincontractecadru1"))
        intrarifrm::Meniu(this, PopUpAdd, "Preluarepreturidiscounturidincontractecadru1",
                          "Preluare preturi/discounturi din contracte cadru");
    // Both items run the same handler and differ only by tag, so the tags must stay distinct. The
    // first item is bound only if the form has it; the second was created above when missing.
    for (const auto &[n, tag] : {std::pair<const char *, int>{"Preluarepreturidincontracte1", 10},
                                 {"Preluarepreturidiscounturidincontractecadru1", 46}})
        if (TMenuItem *i = Meniu(n))
        {
            i->SetTag(tag);
            i->OnClick = [this](TObject *s) { Preluarepreturidincontracte1Click(s); };
        }
    if (TMenuItem *i = Meniu("GenFactAviz"))
        i->OnClick = [this](TObject *s) { GenFactAvizClick(s); };
    if (TMenuItem *i = Meniu("Generareavizintrarepentruarticolelenerezolvate1"))
        i->OnClick = [this](TObject *s) { Generareavizintrarepentruarticolelenerezolvate1Click(s); };

    // Two pairs of find buttons: these two sit beside BAddSpec and search the document's lines,
    // while the QlvNiceButton pair on TbLivrare searches the deliveries grid.
    TWinControl *sus = BAddSpec->Parent();
    BFindText = intrarifrm::Buton(this, sus, "BFindText", String(), 800, 3, 26);
    BFindTextNext = intrarifrm::Buton(this, sus, "BFindTextNext", String(), 828, 3, 26);
    QlvNiceButton2 = intrarifrm::Buton(this, TbLivrare, "QlvNiceButton2", String(), 940, 34, 26);
    QlvNiceButton1 = intrarifrm::Buton(this, TbLivrare, "QlvNiceButton1", String(), 968, 34, 26);
    BFindText->OnClick = [this](TObject *s) { BFindTextClick(s); };
    BFindTextNext->OnClick = [this](TObject *s) { BFindTextNextClick(s); };
    QlvNiceButton2->OnClick = [this](TObject *s) { QlvNiceButton2Click(s); };
    QlvNiceButton1->OnClick = [this](TObject *s) { QlvNiceButton1Click(s); };

    // Not connected automatically, so the accounts are not loaded merely by opening the window.
    DCCont = new TQlvDBDataConnection(this);
    DCCont->SetName("DCCont");
    DCCont->AutoConnect = false;
    RData->OnEnter = [this](TObject *s) { RDataEnter(s); };

    // the e-invoice panel: generate, status and the environment of the last generation
    BStatusEF = intrarifrm::Buton(this, PEFact, "BStatusEF", "Status", 206, 2, 60);
    BStatusEF->SetHint("Status UPLOAD");
    BEFact->SetHint("eFacturare#Generare XML ");
    EF_TipMediu = ComboMediu(PEFact, "EF_TipMediu", 270, 60);
    BEFact->OnClick = [this](TObject *s) { BEFactClick(s); };
    BCasaDeMarcat = intrarifrm::Buton(this, TbPlata, "BCasaDeMarcat", "Casa de marcat", 4, 4, 100);
    BCasaDeMarcat->OnClick = [this](TObject *s) { BCasaDeMarcatClick(s); };
    BStatusEF->OnClick = [this](TObject *s) { BStatusEFClick(s); };
    OnResize = [this](TObject *s) { QlvDBEditFormResize(s); };
    CreeazaETransport();
    CreeazaComenziImport();
    CreeazaComenziAvansAmbalaje();
    CreeazaTVAServ();
    CreeazaComenziContIntermed();
    CreeazaComenziServFact();
}

// Makes a disabled list that only displays a value. The position of the entries matters: 0 is "
// ?", 1 is " T" and 2 is " P". The texts start with a space, which any comparison by text has to
// include.
TComboBox *TFrmIesiri::ComboMediu(TWinControl *Parinte, const char *Nume, int Stanga, int Latime)
{
    auto *c = new TComboBox(this);
    c->SetName(Nume);
    c->SetParent(Parinte);
    c->SetBounds(Stanga, 2, Latime, 22);
    for (const char *i : {" ?", " T", " P"})
        c->Items()->Add(i);
    c->SetEnabled(false);
    return c;
}

// Goes by the header's state, not the lines'. dsSetKey counts as editing as well, and a missing
// header gives false.
bool TFrmIesiri::InEditare() const
{
    TDataSet *h = Antet();
    return h && (h->State() == dsEdit || h->State() == dsInsert || h->State() == dsSetKey);
}

// ---- blocking and editability ----

void TFrmIesiri::CheckDocBlocat()
{
    const int32_t t = TipDoc();
    if (t != 19 && t != 20 && t != 26)
        return;
    const int64_t c = Constanta("IesListatBlocat");
    // Value 1 blocks types 19, 20 and 26; value 3 blocks 19 and 26; value 4 blocks only 20. Type
    // 20 with value 3 therefore stays editable, and any other value blocks nothing.
    const bool blocat = c == 1 || (c == 3 && (t == 19 || t == 26)) || (c == 4 && t == 20);
    if (!blocat)
        return;
    SetDocBlocat(t, Antet()->Fields(fIESIRI_Codies)->AsLargeInt());
    // After the block is recorded, the window is brought in line with it: no Edit button, and a
    // ticked box that the user can't untick.
    if (Nav && Nav->BtnEdit())
        Nav->BtnEdit()->SetEnabled(false);
    ChkBlocat->SetEnabled(false);
    ChkBlocat->SetChecked(true);
}

// Can only give back an Edit button that is disabled. If the button is already enabled it returns
// at once, so it does not take the right to edit away.
void TFrmIesiri::CheckCanEditNeoperate()
{
    const int32_t t = TipDoc();
    if (!CanEditNeOperate || (t != 19 && t != 20 && t != 26) || !Nav || !Nav->BtnEdit() || Nav->BtnEdit()->Enabled())
        return;
    // A working month earlier than the current one keeps the button disabled; the current month or
    // a later one goes on to the document's own test.
    if (!g_AnLuna || g_AnLuna->Lucru().Cod() < g_AnLuna->Curent().Cod())
        return;
    TDataSet *h = Antet();
    // Both must be 0: a document operated or cancelled stays closed to editing.
    Nav->BtnEdit()->SetEnabled(h->Fields(fIESIRI_Operat)->AsLargeInt() == 0 &&
                               h->Fields(fIESIRI_Anulat)->AsLargeInt() == 0);
}

bool TFrmIesiri::DocumentFaraPlataIncasare() const
{
    const int32_t t = TipDoc();
    return t == 14 || t == 15 || t == 20 || t == 23 || t == 24;
}

// Filter for the subunit picker: on type 23 it refuses the document's own subunit. It reads the
// candidate from field 0, so the view must have the subunit code as its first column. SameSubunit
// = 1 lifts the restriction.
void TFrmIesiri::SubunitValid(TDataSet *DataSet, bool &CanSelect)
{
    CanSelect = true;
    if (Constanta("SameSubunit") == 1 || !DataSet || DataSet->IsEmpty())
        return;
    if (TipDoc() == 23 &&
        DataSet->Fields(0)->AsLargeInt() == Antet()->Fields(fIESIRI_Subunitatea)->AsLargeInt())
    {
        MultiLangMsgDlg("``Nu poti selecta subunitatea pe care lucrezi", String(), mtInformation, taCenter, {mbOK},
                        mbOK, 0);
        CanSelect = false;
    }
}

// ---- shared form information, settings and caption ----

void TFrmIesiri::SetCommonInfo()
{
    // The base class fills its part first; the document's values are then written over it.
    TQlvDBEditForm::SetCommonInfo();
    TDataSet *h = Antet();
    if (!h || !h->Active())
        return;
    auto I = [h](int c) { return h->Fields(c)->AsLargeInt(); };
    const int64_t t = I(fIESIRI_Tipdoc);
    Qlv_CodDoc = I(fIESIRI_Codies);
    Qlv_TipDoc = t;
    // Which fields are filled depends on the type: partner, agent and location; or subunit; or
    // warehouse and agent. Fields outside the type's group are not set here, so a reader must
    // check Qlv_TipDoc first.
    if (t == 19 || t == 20 || t == 21 || t == 22 || t == 26)
    {
        Qlv_Part = I(fIESIRI_Partener);
        Qlv_Pers = I(fIESIRI_Agent);
        Qlv_Beneficiar = BPart->Caption();
        Qlv_AGENDA = I(fIESIRI_Codlocatie);
    }
    else if (t == 23)
    {
        Qlv_Subunit = I(fIESIRI_Codsubunit);
        Qlv_Beneficiar = BSubunit->Caption();
    }
    else if (t == 24)
    {
        Qlv_Gest = I(fIESIRI_Codgestprod);
        Qlv_Pers = I(fIESIRI_Agent);
        Qlv_Beneficiar = BGest->Caption();
    }
    // Names for code that builds its own queries: the lines table, its object column and the
    // column that ties the lines to the document.
    Qlv_ObiecteTbl = "Iesiri1";
    Qlv_ObiecteFDoc = "CodObiect";
    Qlv_CodObiecteTbl = "CODIES";
    Qlv_SubunitateDoc = I(fIESIRI_Subunitatea);
}

// Reads the saved speed-button bars after the base class has read its own settings. Either bar may
// be null. WriteChild must go through the same pair, or a bar would be saved and not restored.
void TFrmIesiri::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    for (TSpeedBtnObj *b : {SpeedBtnObj, SpeedBtnLivr})
        if (b)
            b->ReadChild(this);
}

void TFrmIesiri::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    for (TSpeedBtnObj *b : {SpeedBtnObj, SpeedBtnLivr})
        if (b)
            b->WriteChild(this);
}

void TFrmIesiri::MultiFormCaption()
{
    if (!MultiFormItem)
        return;
    TDataSet *h = Antet();
    // Series "AB" and number 125 give "AB125#" followed by the partner's caption, which tells
    // apart documents open side by side.
    MultiFormItem->SetCaption(h->Fields(fIESIRI_Seriadoc)->AsString() + h->Fields(fIESIRI_Nrdoc)->AsString() + "#" +
                              BPart->Caption());
}

// ---- the lines grid's menu ----

void TFrmIesiri::PopupGrilaPopup(TObject *)
{
    // Only lines of type "S" have details to show. For any other line, or with no lines, the
    // captions are reset to a dash, as they would otherwise keep the text of the line shown
    // before.
    TDataSet *l = Linii();
    if (!l || !l->Active() || l->IsEmpty() || l->Fields(fIESIRI1_Tiplinie)->AsString() != "S")
    {
        xGestiune->SetCaption("Gestiune: -");
        xCont->SetCaption("Cont: -");
        xArt->SetCaption("Articol asociat: -");
        return;
    }
    xGestiune->SetCaption("Gestiune: " + GetDenGest(l->Fields(fIESIRI1_Gestact)->AsLargeInt()));
    xCont->SetCaption("Cont: " + TextCamp(l, "SimbolContServ"));
    // The associated article is shown only where DiscountContract holds; otherwise the caption
    // says that it is undetermined.
    xArt->SetCaption(DiscountContract() ? "Articol asociat: " + TextCamp(l, "DenObiectOrig")
                                                 : String("Articol asociat: ..?.."));
}

// The menu items are not disabled when they do not apply, so the three click handlers test the
// edit state and the "S" type again themselves.
void TFrmIesiri::xGestiuneClick(TObject *)
{
    TDataSet *l = Linii();
    if (!InEditare() || l->IsEmpty() || l->Fields(fIESIRI1_Tiplinie)->AsString() != "S")
        return;
    CautaGestiune(LArtDoc);
}

void TFrmIesiri::xContClick(TObject *)
{
    TDataSet *l = Linii();
    if (!InEditare() || l->IsEmpty() || l->Fields(fIESIRI1_Tiplinie)->AsString() != "S")
        return;
    // The search starts from the line's present account. Null means that nothing was chosen, and
    // the line stays as it is.
    TDataSet *v = CautaCont(LArtDoc, l->Fields(fIESIRI1_Contserviciu)->AsLargeInt());
    if (!v)
        return;
    // The document being in edit does not put the line in edit, so that is done here before its
    // fields are set.
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    // The code and the symbol are written together, since PopupGrilaPopup shows the symbol;
    // changing only the code would leave the menu naming the old account.
    l->Fields(fIESIRI1_Contserviciu)->SetAsLargeInt(v->Fields(0)->AsLargeInt());
    if (TField *s = l->FindField("SimbolContServ"))
        s->SetAsString(TextCamp(v, "Simbol"));
}

void TFrmIesiri::xArtClick(TObject *)
{
    TDataSet *l = Linii();
    if (!InEditare() || l->IsEmpty() || l->Fields(fIESIRI1_Tiplinie)->AsString() != "S" ||
        !DiscountContract())
        return;
    SolveDiscountContract(nullptr, false);
}

// ---- save and keep editing, messages, find ----

void TFrmIesiri::Salvareintermediara1Click(TObject *)
{
    // Does nothing under Qlv_Testare, outside editing or without a navigator.
    if (Qlv_Testare || !InEditare() || !Nav)
        return;
    // Saves by pressing the navigator's own buttons, so the usual steps of Save and Edit run. Save
    // comes first; Edit then reopens the document for further work.
    Nav->BtnSave()->Click();
    Nav->BtnEdit()->Click();
}

void TFrmIesiri::Mesajeoffline1Click(TObject *)
{
    AddMesajOracle(Qlv32_AuxSQLConnection, false, String(), String());
}

void TFrmIesiri::BFindTextClick(TObject *)
{
    LArtDoc->FindText();
}

void TFrmIesiri::BFindTextNextClick(TObject *)
{
    LArtDoc->FindNext();
}

void TFrmIesiri::QlvNiceButton2Click(TObject *)
{
    LLivrTot->FindText();
}

void TFrmIesiri::QlvNiceButton1Click(TObject *)
{
    LLivrTot->FindNext();
}

void TFrmIesiri::QlvDBEditFormResize(TObject *)
{
    // A resize can arrive before the page has been built. Below, the unaligned panels are centred:
    // on a page 1000 wide, a panel of 600 gets Left 200.
    if (!TbDoc)
        return;
    // a panel the layout aligns keeps its place
    for (TPanel *p : {PTopDoc1, PIntrastat})
        if (p && p->Align() == alNone)
            p->SetLeft((TbDoc->Width() - p->Width()) / 2);
    // only the grids of the page shown: the others have no width yet
    for (TQlvDBGrid *g : {LArtDoc, LLivrTot, LPUAviz})
        if (g && g->Visible() && g->Parent() && g->Parent()->Visible())
            g->ExpandToGridWidth();
}

// Checked again at each entry, so on type 19 the date field locks or unlocks as FacturareMajorari
// changes. Other types leave the field's state alone.
void TFrmIesiri::RDataEnter(TObject *)
{
    if (TipDoc() == 19)
        RData->SetReadOnly(Modul()->FacturareMajorari());
}
