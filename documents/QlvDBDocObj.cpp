/*
 * Keeps the state marks of a document form in step with the OPERAT, BLOCAT and ANULAT fields of
 * its record. InitDoc supplies the type and tables and has to come before InitControls, which
 * takes over the form's controls, wires their events and creates the images. ReflectActualState
 * derives Stare and ArataBlocat from the stored record, ClickMe changes them while the record is
 * edited, and ArataImagini turns the two into visible images. The same object opens the archive,
 * associated documents and expertise of the document and refreshes their counters.
 */
#include "documents/QlvDBDocObj.h"

#include "tools/QlvTools.h"

#include "crm/NDocumenteDB.h"
#include "documents/DocAsocFrm.h"
#include "documents/NCustomFormDB.h"
#include "nomenclatures/NAnalizaDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

#include <cmath>
#include <map>

void TQlvDocStatus::InitDoc(int32_t aTag, TQlvDBTable *aTbl, TQlvDBTable *aTbl1)
{
    TipDoc = aTag;
    Tbl = aTbl;
    DetailTbl = aTbl1;
    SetKind();
}

// A type outside these ranges, such as 10 or 28, leaves Kind as it was. User-defined types start
// at 1000.
void TQlvDocStatus::SetKind()
{
    const int32_t t = TipDoc;
    if ((t >= 1 && t <= 7) || t == 9)
        Kind = dkIntrari;
    else if (t == 8)
        Kind = dkComenziF;
    else if (t == 12 || t == 13)
        Kind = dkInterne;
    else if ((t >= 14 && t <= 16) || (t >= 19 && t <= 26))
        Kind = dkIesiri;
    else if (t == 18 || t == 53 || t == 57 || t == 92 || t == 94 || t == -94)
        Kind = dkComenziC;
    else if (t >= 29 && t <= 33)
        Kind = dkTrezor;
    else if (t == 43)
        Kind = dkComenziG;
    else if (t == 44 || t == 60)
        Kind = dkComenziSub;
    else if (t == 45)
        Kind = dkRegularBank;
    else if (t == 46)
        Kind = dkRegularPart;
    else if (t == 47)
        Kind = dkRegularPers;
    else if (t >= 1000)
        Kind = dkCustomForm;
}

String TQlvDocStatus::NumeDoc(int32_t t)
{
    // Built at the first call and shared afterwards. A type not listed, user-defined ones
    // included, gives an empty name.
    static const std::map<int32_t, const char *> nume = {
        {1, "Factura fiscala"},      {9, "Factura fiscala"},      {2, "Aviz expeditie"},
        {6, "Aviz expeditie"},       {3, "Bon fiscal"},           {4, "Bon achizitie"},
        {5, "INVOICE"},              {7, "Nota de predare"},      {8, "Comanda"},
        {10, "Contract comercial"},  {27, "Contract comercial"},  {12, "Nota de transfer"},
        {13, "Modificari pret"},     {14, "Diminuare stoc"},      {15, "Marire stoc"},
        {16, "MONETAR"},             {17, "Target agenti"},       {18, "Comanda"},
        {19, "Factura fiscala"},     {22, "Factura fiscala"},     {26, "Factura fiscala"},
        {20, "Aviz expeditie"},      {23, "Aviz expeditie"},      {21, "Bon fiscal"},
        {24, "Bon consum"},          {25, "Contract leasing"},    {28, "Proces verbal"},
        {29, "Casa"},                {30, "Cont curent bancar"},  {31, "Tranzactii in curs"},
        {33, "Decont justificativ"}, {34, "Contract abonament"},  {35, "NC"},
        {38, "Program fabricatie"},  {43, "Comanda"},             {44, "Comanda"},
        {53, "Comanda"},             {92, "Comanda"},             {45, "Regularizare sold"},
        {46, "Regularizare sold"},   {47, "Regularizare sold"},   {50, "Oferta vanzare"},
        {51, "Oferta achizitie"},    {56, "Promotii vanzari"},    {57, "Custodie delegat"},
        {60, "Comanda"},             {63, "Raport productie"},    {65, "Target clienti"},
        {67, "Bon de cantarire si analiza"}, {72, "PostCalcul"}, {74, "CashFlow"},
        {75, "Promotii achizitii"},  {76, "Distribuire cheltuieli"}, {94, "Rezervare"},
        {-94, "Rezervare"}};
    const auto i = nume.find(t);
    return i == nume.end() ? String() : String(i->second);
}

// Some types carry a subtype in a column of the master, and that subtype decides the name. Type 18
// with 2 in column 37 is "Dispozitie de productie", with 1 "Dispozitie de livrare", otherwise
// "Comanda".
String TQlvDocStatus::NumeDocument() const
{
    // Nr counts from 1, so 37 reads Fields(36). A closed or empty table, too few columns or a null
    // give 0, which leads to the general name of the type.
    auto coloana = [this](int Nr) -> int64_t
    {
        if (!Tbl || !Tbl->Active() || Tbl->IsEmpty() || Tbl->FieldCount() < Nr || Tbl->Fields(Nr - 1)->IsNull())
            return 0;
        return Tbl->Fields(Nr - 1)->AsLargeInt();
    };
    switch (TipDoc)
    {
    case 7:
        return coloana(37) == 9 ? "Nota de rebut" : "Nota de predare";
    case 8:
        return coloana(37) == 4 ? "Dispozitie de incarcare" : "Comanda";
    case 12:
        return coloana(35) == 1 ? "Ajustare stoc" : "Nota de transfer";
    case 18:
        return coloana(37) == 1 ? "Dispozitie de livrare" : coloana(37) == 2 ? "Dispozitie de productie" : "Comanda";
    case 60:
        return coloana(37) == 1 ? "Dispozitie de livrare" : "Comanda";
    case 65:
        // Here the form tells the two apart, not the record: both uses share type 65.
        return EditFrm && EditFrm->ClassName() == "TFrmComenzi" ? "Comanda Storno" : "Target clienti";
    default:
        return NumeDoc(TipDoc);
    }
}

bool TQlvDocStatus::InEditare() const
{
    return Tbl && (Tbl->State() == dsEdit || Tbl->State() == dsInsert || Tbl->State() == dsSetKey);
}

// A missing field, a null or a closed table count as not marked.
bool TQlvDocStatus::Marcat(const char *Camp) const
{
    TField *f = Tbl && Tbl->Active() ? Tbl->FindField(Camp) : nullptr;
    return f && !f->IsNull() && f->AsInteger() == 1;
}

// Writing needs a record in edit or insert state; ClickMe checks InEditare before it comes here. A
// table without the field is left alone.
void TQlvDocStatus::SetCamp(const char *Camp, int Valoare)
{
    if (TField *f = Tbl ? Tbl->FindField(Camp) : nullptr)
        f->SetAsInteger(Valoare);
}

void TQlvDocStatus::Enable(TQlvDBActiveCheckBox *c, bool e)
{
    if (c)
        c->SetEnabled(e);
}

void DoCaptionExpert(TLabel *LExpert, int32_t TipDoc, int64_t CodDoc)
{
    if (!LExpert)
        return;
    int32_t cate = 0;
    // Called for the count it puts in cate; the code it returns is not used.
    GetCodExpertiza(0, CodDoc, TipDoc, cate);
    LExpert->SetCaption(IntToStr(cate));
}

// The buttons, check boxes and panels may be null, for forms that lack some of them. The order
// counts: InitImages creates NumeDocLabel, which gets its caption afterwards, and sets the check
// boxes' enabled state, which the permission test then narrows.
void TQlvDocStatus::InitControls(TQlvDBEditForm *aEditFrm, TQlvTouchButton *aBArhiva, TQlvTouchButton *aBExpert,
                                 TQlvActiveLabel *aLArhiva, TQlvActiveLabel *aLExpert, TQlvDBActiveCheckBox *abOperat,
                                 TQlvDBActiveCheckBox *abBlocat, TQlvDBActiveCheckBox *abAnulat,
                                 TQlvPaintedPanel *apOpBloc, TQlvPaintedPanel *apRedCross, int64_t aSubunit,
                                 int64_t aCodDoc, TQlvTouchButton *aBAsoc)
{
    EditFrm = aEditFrm;
    bOperat = abOperat;
    bBlocat = abBlocat;
    bAnulat = abAnulat;
    BAsoc = aBAsoc;
    BArhiva = aBArhiva;
    BExpert = aBExpert;
    LArhiva = aLArhiva;
    LExpert = aLExpert;
    for (TControl *c : std::initializer_list<TControl *>{bOperat, LArhiva, LExpert, BExpert, BAsoc, BArhiva})
        SetParentColor(c);
    if (BExpert)
    {
        BExpert->SetHint("Expertizare");
        // The handlers hold this, so the object must live as long as the buttons can be clicked.
        BExpert->OnClick = [this](TObject *s) { BExpertClick(s); };
    }
    if (BAsoc)
    {
        BAsoc->SetHint("Documente#asociate");
        BAsoc->OnClick = [this](TObject *s) { BAsocClick(s); };
    }
    if (BArhiva)
    {
        BArhiva->SetHint("Arhiva#fisiere#atasate");
        BArhiva->OnClick = [this](TObject *s) { BArhivaClick(s); };
    }
    // The tags 1, 2 and 3 are what ClickMe switches on. The counter also advances past a missing
    // box, so bAnulat stays 3 on a form without bBlocat.
    int tag = 1;
    for (TQlvDBActiveCheckBox *c : {bOperat, bBlocat, bAnulat})
    {
        if (c)
        {
            c->SetTag(tag);
            c->OnChanging = [this](TObject *s, TCheckBoxState o, TCheckBoxState n, bool &a) { ClickMe(s, o, n, a); };
        }
        ++tag;
    }
    pOpBloc = apOpBloc;
    pRedCross = apRedCross;
    for (TQlvPaintedPanel *p : {pOpBloc, pRedCross})
        if (p)
        {
            p->SetCaption(String());
            p->SetParentColor(true);
        }
    InitImages(aSubunit, aCodDoc);
    SetKind();
    if (NumeDocLabel)
        NumeDocLabel->SetCaption(NumeDocument());
    // This can take the right to tick away but not grant it: a box disabled by ReflectActualState
    // stays disabled.
    if (bOperat)
        bOperat->SetEnabled(bOperat->Enabled() && AccesGranted("OPERATDOCUM"));
    const int64_t cod = Tbl && Tbl->Active() && !Tbl->IsEmpty() ? Tbl->Fields(0)->AsLargeInt() : 0;
    DoCaptionArhiva(LArhiva, TipDoc, cod);
    DoCaptionExpert(LExpert, TipDoc, cod);
}

// With both panels present the label and images are created once; a later call just refreshes the
// state. They belong to the form, or to pRedCross when there is no form.
void TQlvDocStatus::InitImages(int64_t aSubunit, int64_t aCodDoc)
{
    TComponent *owner = EditFrm ? static_cast<TComponent *>(EditFrm) : static_cast<TComponent *>(pRedCross);
    if (pRedCross && !NumeDocLabel)
    {
        NumeDocLabel = new TQlvFmtLabel(owner);
        NumeDocLabel->SetParent(pRedCross);
        NumeDocLabel->SetAlign(alMCenter);
        NumeDocLabel->SetTransparent(true);
        NumeDocLabel->SetParentFont(false);
        NumeDocLabel->Font()->SetName("Tahoma");
        NumeDocLabel->Font()->SetStyle({fsBold});
        NumeDocLabel->Font()->SetColor(clBlack);
        // Works out to -19; a negative height measures the characters without their internal
        // leading, about 14 points at 96 dpi.
        NumeDocLabel->Font()->SetHeight(int(std::lround(96 * -19 / 96.0)));
        NumeDocLabel->SetShadowColor(clBtnShadow);
    }
    // Images are created hidden, since ArataImagini decides which are shown. With Colt the glyph
    // sits 3 pixels from the lower right corner: on a 70 by 24 panel a 16 by 16 glyph goes to 51,
    // 5. Without a glyph there is no size to place, so the image fills the panel instead.
    auto imagine = [owner](TQlvPaintedPanel *Panel, TQlvGlifeKind Glifa, bool Colt) -> TImage *
    {
        if (!Panel)
            return nullptr;
        auto *i = new TImage(owner ? owner : Panel);
        i->SetParent(Panel);
        i->SetVisible(false);
        i->SetTransparent(true);
        TQlvImageSource *sursa = GetImageSource();
        TBitmap *g = sursa ? sursa->GlifeGetImage(Glifa) : nullptr;
        if (g)
            i->Picture()->SetGraphic(g);
        if (Colt && g)
        {
            i->SetBounds(Panel->Width() - g->Width() - 3, Panel->Height() - g->Height() - 3, g->Width(), g->Height());
            i->SetAnchors({akRight, akBottom});
        }
        else
        {
            i->SetAlign(alClient);
            i->SetCenter(true);
        }
        return i;
    };
    if (!iOperat)
    {
        iOperat = imagine(pOpBloc, glOperat, false);
        iNeoperat = imagine(pOpBloc, glHand, false);
        iBlocat = imagine(pOpBloc, glBlocat, true);
        iRedCross = imagine(pRedCross, glAnulat, false);
    }
    ReflectActualState(aSubunit, aCodDoc);
}

// Stare lets at most one of the first three images show. The lock is independent of it and shares
// a panel with two of them, hence the move to the front.
void TQlvDocStatus::ArataImagini()
{
    if (iOperat)
        iOperat->SetVisible(Stare == stOperat);
    if (iNeoperat)
        iNeoperat->SetVisible(Stare == stNeoperat);
    if (iRedCross)
        iRedCross->SetVisible(Stare == stAnulat);
    if (iBlocat)
    {
        iBlocat->SetVisible(ArataBlocat);
        if (ArataBlocat)
            iBlocat->BringToFront();
    }
}

void TQlvDocStatus::BArhivaClick(TObject *)
{
    if (!AccesGranted("ARHIHADOC") || !Tbl || !Tbl->Active() || Tbl->IsEmpty())
        return;
    if (TComponent *m = Tbl->Owner())
        if (auto *c = dynamic_cast<TCustomFormDB *>(m))
            ncustomform::Qlv_MasterTbl = c->xMasterTbl;
    const int64_t cod = Tbl->Fields(0)->AsLargeInt();
    DeschideDocumente(EditFrm, cod, TipDoc);
    DoCaptionArhiva(LArhiva, TipDoc, cod);
}

void TQlvDocStatus::BAsocClick(TObject *)
{
    // With a detail table the associations are those of the current line, and CodDoc is then the
    // line's code; otherwise they are those of the master record.
    TQlvDBTable *t = DetailTbl ? DetailTbl : Tbl;
    if (!t || !t->Active() || t->IsEmpty())
        return;
    TFrmDocAsoc f(Application);
    f.CodDoc = t->Fields(0)->AsLargeInt();
    f.TipDoc = TipDoc;
    f.ShowModal();
}

// Recomputes the state from scratch. The check boxes are first disabled and the branches then
// enable what is allowed, so a record with ANULAT set keeps the three of them disabled whatever
// its other marks say.
void TQlvDocStatus::ReflectActualState(int64_t aSubunit, int64_t aCodDoc)
{
    Stare = stNimic;
    ArataBlocat = false;
    g_SubunitateDoc = aSubunit;
    // Without a subunit the name of subunit 1 is shown, followed by " !!" to set it apart from a
    // real assignment.
    SubunitateCaption = "Subunitate:" + (aSubunit != 0 ? GetDenSubunit(aSubunit) : GetDenSubunit(1) + " !!");
    for (TQlvDBActiveCheckBox *c : {bOperat, bBlocat, bAnulat})
        Enable(c, false);
    // A form with no OPERAT box, or one bound to no field, has no such state to follow and shows
    // the document as operated.
    if (!bOperat || !bOperat->Field())
        Stare = stOperat;
    else if (Marcat("ANULAT"))
        Stare = stAnulat;
    else
    {
        // BLOCAT shuts the three boxes for ordinary users. When g_IsMaster is set they stay usable
        // and the lock image is not shown.
        if (Marcat("BLOCAT") && !g_IsMaster)
            ArataBlocat = true;
        else
        {
            Enable(bAnulat, true);
            Enable(bBlocat, true);
            Enable(bOperat, AccesGranted("OPERATDOCUM"));
        }
        if (Marcat("OPERAT"))
            Stare = stOperat;
        else
        {
            Stare = stNeoperat;
            // A document has to be operated before it can be locked.
            Enable(bBlocat, false);
        }
    }
    ArataImagini();
    DoCaptionArhiva(LArhiva, TipDoc, aCodDoc);
    DoCaptionExpert(LExpert, TipDoc, aCodDoc);
    // the analysis project of the expertises opened from this document
    TField *analiza = Tbl && Tbl->Active() ? Tbl->FindField("CODANALIZA") : nullptr;
    // The record's own project comes first, then the ProiectAnaliza constant, then 0.
    // GetCodAnaliza replaces the value when an expertise is started.
    int64_t proiect = analiza && !analiza->IsNull() ? analiza->AsLargeInt() : 0;
    if (proiect == 0 && KConst)
        if (TConstObj *c = KConst->GetConstObj("ProiectAnaliza", true))
            proiect = c->AsInteger();
    EXPERT_CodAnaliza = proiect;
}

// Runs before the box changes, and setting AllowChange to false refuses the change. Outside
// editing it does nothing, so a box that follows the record while scrolling does not alter other
// fields.
void TQlvDocStatus::ClickMe(TObject *Sender, TCheckBoxState OldState, TCheckBoxState NewState, bool &AllowChange)
{
    auto *c = dynamic_cast<TQlvDBActiveCheckBox *>(Sender);
    if (!c || OldState == NewState || !InEditare())
        return;
    const bool bifat = NewState == cbChecked;
    switch (c->Tag())
    {
    case 1:
        // Ticking goes ahead at once, but taking the mark off must pass ChangeIsPossible. Either
        // way BLOCAT goes back to 0, and its box is usable just while the document is operated.
        if (!bifat)
            AllowChange = ChangeIsPossible();
        if (AllowChange)
        {
            Stare = bifat ? stOperat : stNeoperat;
            ArataBlocat = false;
            SetCamp("BLOCAT", 0);
            Enable(bBlocat, bifat);
        }
        break;
    case 2:
        ArataBlocat = bifat;
        break;
    case 3:
        if (bifat)
            AllowChange = ChangeIsPossible();
        if (!AllowChange)
            break;
        // Both marks are cleared whichever way ANULAT goes: a document with OPERAT 1 and BLOCAT 1
        // ends with 0 and 0, and undoing the cancellation brings it back as not operated, not to
        // its earlier state.
        SetCamp("OPERAT", 0);
        SetCamp("BLOCAT", 0);
        ArataBlocat = false;
        if (bifat)
        {
            Stare = stAnulat;
            Enable(bOperat, false);
            Enable(bBlocat, false);
            // A notice with a single button, shown once the change is already accepted; the answer
            // does not influence it.
            MultiLangMsgDlg("Daca anulati documentul, acesta##nu va mai putea fi modificat sau sters!##", "Atentie",
                            mtError, taCenter, {mbOK}, mbOK, 0);
        }
        else
        {
            Stare = stNeoperat;
            Enable(bOperat, AccesGranted("OPERATDOCUM"));
            Enable(bBlocat, false);
        }
        break;
    default:
        break;
    }
    // Also reached after a refusal, when Stare is unchanged and the same images are drawn again.
    ArataImagini();
}

// Lays the state controls out in one row from left to right. The three helpers place a control at
// L and move L past it, so the order of the calls is the order on screen. With L 8 and Latime 200
// they start at 8, 212, 286, 324, 348, 386 and 410. L is a copy, so the caller's value does not
// move.
void CreeazaControaleStare(TComponent *Owner, TWinControl *Parent, int L, int T, const String &CaptionDoc, int Latime,
                           TQlvPaintedPanel *&PRedCross, TQlvPaintedPanel *&POpBloc, TQlvTouchButton *&BArhiva,
                           TQlvActiveLabel *&LArhiva, TQlvTouchButton *&BExpert, TQlvActiveLabel *&LExpert,
                           TQlvTouchButton *&BAsoc)
{
    auto marcaj = [&](const char *Nume, const String &Text, int W)
    {
        auto *p = new TQlvPaintedPanel(Owner);
        p->SetName(Nume);
        p->SetParent(Parent);
        p->SetBounds(L, T, W, 24);
        p->SetCaption(Text);
        L += W + 4;
        return p;
    };
    auto buton = [&](const char *Nume)
    {
        auto *b = new TQlvTouchButton(Owner);
        b->SetName(Nume);
        b->SetParent(Parent);
        b->SetBounds(L, T, 36, 24);
        L += 38;
        return b;
    };
    auto contor = [&](const char *Nume)
    {
        auto *l = new TQlvActiveLabel(Owner);
        l->SetName(Nume);
        l->SetParent(Parent);
        l->SetBounds(L, T + 4, 20, 16);
        L += 24;
        return l;
    };
    // The panel texts last until InitControls clears them and puts the name label and images
    // there.
    PRedCross = marcaj("PRedCross", CaptionDoc, Latime);
    POpBloc = marcaj("POpBloc", "Op/Neop", 70);
    BArhiva = buton("BArhiva");
    LArhiva = contor("LArhiva");
    BExpert = buton("BExpert");
    LExpert = contor("LExpert");
    BAsoc = buton("BAsoc");
    BAsoc->SetHint("Legaturi cu documentul");
}
