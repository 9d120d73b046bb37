// The article card's object generation from inactive objects with attributes, its statistical and web class
// lookups, and the colour and archive buttons of the first page.
#include "nomenclatures/FrmArticol.h"

#include "documents/QlvDBDocObj.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "production/recipes/NClaseArtSDB.h"
#include "sales/supply/NClaseArtSFrm.h"
#include "production/FrmGenObiecte.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <memory>

namespace
{
// Sets up the lower part of the first page and keeps it in step with the current article.
// CreeazaGenerareClase builds the two class lookups first, then the controls that use them, and
// ends by making the accelerator. Earlier handlers of the form and navigator are wrapped, not
// replaced, and the attachment count is refreshed after them. The accelerator is also known to
// ArticoleDB and to the application's message hook, so its lifetime is tied to both.
TConnection *Principala() { return Qlv32_MainSQLConnection; }
TQlvDBEditFormClass EditareClase()
{
    return [](TComponent *o) -> TComponent * { return new TFrmClaseArtS(o); };
}
} // namespace

void TFrmArticol::CreeazaGenerareClase()
{
    DCClasaS = new TCardLookup<TClaseArtSDB>(this, "DCClasaS", ClaseArtSDB, &TClaseArtSDB::Make, Principala,
                                             [](TClaseArtSDB *x) { return x->ViewMicClase; }, EditareClase());
    DCClasaW = new TCardLookup<TClaseArtWDB>(this, "DCClasaW", ClaseArtWDB, &TClaseArtWDB::Make, Principala,
                                             [](TClaseArtWDB *x) { return x->ViewMicClase; }, EditareClase());
    // below the check boxes of the first page's lower part (which moves up when the attributes are hidden)
    auto *jos = dynamic_cast<TWinControl *>(FindComponent("pGeneraleJos"));
    if (!jos)
        jos = pGenerale;
    // The lookups above exist even when neither panel does, but the buttons, the counter's
    // handlers and the accelerator are then left out.
    if (!jos)
        return;
    TDataSource *m = MainSource();
    QlvDBLookup12 = CardLookupButton(this, jos, m, "QlvDBLookup12", "Clasificare statistica", "CLASAS", DCClasaS,
                                     "CODCLASEAS", "DEN_CLASEAS", 8, 304, 230);
    QlvDBLookup12->OnValidate = [this](TObject *, bool &CanPost)
    { CanPost = QlvDBLookup12Validate(DCClasaS->DataSet()); };
    QlvDBLookup2 = CardLookupButton(this, jos, m, "QlvDBLookup2", "Clasa WEB", "CLASAW", DCClasaW, "CODCLASEAS",
                                    "DEN_CLASEAS", 246, 304, 230);
    QlvDBLookup2->OnValidate = [this](TObject *, bool &CanPost)
    { CanPost = QlvDBLookup2Validate(DCClasaW->DataSet()); };
    BColor = CardButton(this, jos, "BColor", "Culoare", 490, 306, 80);
    BColor->SetHint("Culoare in view alegere");
    BColor->OnClick = [this](TObject *) { BColorClick(); };
    BArhiva = CardButton(this, jos, "BArhiva", "Arhiva", 576, 306, 80);
    BArhiva->SetHint("ARHIVA#Documente#atasate");
    BArhiva->OnClick = [this](TObject *) { BArhivaClick(); };
    BObj = CardButton(this, jos, "BObj", "Generare denumire", 662, 306, 150);
    BObj->SetHint("Generare denumire#din articole inactive cu atribute");
    BObj->OnClick = [this](TObject *) { BObjClick(); };
    BWiz = CardButton(this, jos, "BWiz", "Wizard", 818, 306, 52);
    BWiz->SetVisible(AccesImportDate);
    BWiz->OnClick = [this](TObject *) { BWizClick(); };
    // the attachments' counter stands beside its button and follows the article shown
    if (LArhiva)
    {
        LArhiva->SetParent(jos);
        LArhiva->SetBounds(576, 334, 80, 16);
        LArhiva->SetAlignment(taCenter);
    }
    // The earlier handler is captured by value and run first. Calling CreeazaGenerareClase again
    // would wrap this one once more and refresh the count twice.
    auto arataInainte = OnShow;
    OnShow = [this, arataInainte](TObject *s)
    {
        if (arataInainte)
            arataInainte(s);
        ArataNrArhiva();
    };
    if (ArtNavigator)
    {
        auto dupaInainte = ArtNavigator->AfterOperation;
        ArtNavigator->AfterOperation = [this, dupaInainte](TComponent *c, TQlvDBNavigatorOperation op)
        {
            if (dupaInainte)
                dupaInainte(c, op);
            if (op == nopCancel || op == nopCancelAppend || op == nopAppend || op == nopNext || op == nopPrev)
                ArataNrArhiva();
        };
    }
    CreeazaAccelerator();
}

// A second call does nothing, so the card keeps one accelerator. What is registered here has to be
// undone in ~TAcceleratorCard.
void TFrmArticol::CreeazaAccelerator()
{
    if (Accelerator.Obiect)
        return;
    Accelerator.Obiect = new TAcceleratorObj(this, ArtNavigator);
    if (ArticoleDB)
        ArticoleDB->Accelerator = Accelerator.Obiect;
    if (Application)
        Application->OnMessage = Accelerator.Obiect->MessageHook();
}

void TFrmArticol::BWizClick()
{
    if (Accelerator.Obiect)
        Accelerator.Obiect->StartWizard();
}

void TFrmArticol::ArataNrArhiva()
{
    // The article's key is taken by position, as the table's first field; BObjClick does the same,
    // so a new first column would break both.
    if (ArticoleDB && ArticoleDB->NArtTable->Active())
        DoCaptionArhiva(LArhiva, 501, ArticoleDB->NArtTable->Fields(0)->AsLargeInt());
}

// The outside references go before the delete, or the next message would reach a freed object.
// ArticoleDB is cleared only if it still holds this accelerator, so one registered there later is
// kept.
TFrmArticol::TAcceleratorCard::~TAcceleratorCard()
{
    if (!Obiect)
        return;
    if (ArticoleDB && ArticoleDB->Accelerator == Obiect)
        ArticoleDB->Accelerator = nullptr;
    if (Application)
        Application->OnMessage = nullptr;
    delete Obiect;
}

// static_cast makes no check at run time, so the type here must stay the one CreeazaGenerareClase
// builds, and that method must have run first.
void TFrmArticol::DCClasaSConnect()
{
    static_cast<TCardLookup<TClaseArtSDB> *>(DCClasaS)->Conecteaza();
}

void TFrmArticol::DCClasaWConnect()
{
    static_cast<TCardLookup<TClaseArtWDB> *>(DCClasaW)->Conecteaza();
}

void TFrmArticol::BObjClick()
{
    TArticoleDB *a = ArticoleDB;
    // a browsed article cannot take the new name
    if (!a || !a->NArtTable->Active() || a->NArtTable->NetState() == dsNetBrowse)
        return;
    TDataSet *art = a->NArtTable;
    String den, cod;
    {
        // The flag is set back on every way out of this block, cancel and exceptions included. The
        // guard is declared before the form and so is destroyed after it: the flag is still true
        // while the form is being freed.
        GenerareDinInactiveCuAtribute = true;
        struct TRestaurare
        {
            ~TRestaurare() { GenerareDinInactiveCuAtribute = false; }
        } restaurare;
        auto f = std::make_unique<TFrmGenObiecte>(this);
        f->InitForShow(ObiectGeneric(), art->Fields(0)->AsLargeInt());
        if (f->ShowModal() != mrOk)
            return;
        // Both texts are copied out before the form is destroyed and cut to length: a name of 120
        // characters keeps its first 100.
        den = LeftStr(f->DenArticol, 100);
        cod = LeftStr(f->CodExtern, 80);
    }
    // An article with an empty or blank name is filled without a question; otherwise a no leaves
    // article and object untouched.
    if (!art->FieldByName("DEN_ARTICOL")->AsString().trimmed().isEmpty() &&
        qlvdata::ShowMessage("``Denumire noua:#" + den + "#CodExtern:#" + cod + "#Actualizez artiolul curent?",
                             "Confirmare", qlvdata::TMsgDlgKind::Confirmation) != mrYes)
        return;
    if (art->State() != dsEdit && art->State() != dsInsert)
        art->Edit();
    art->FieldByName("DEN_ARTICOL")->SetAsString(den);
    // The article is left in edit, while the object's row is posted below. With no object row, the
    // new name is the only change.
    TDataSet *o = a->NArtObj;
    if (!o->Active() || o->IsEmpty())
        return;
    if (o->State() != dsEdit && o->State() != dsInsert)
        o->Edit();
    // no more than the object's column holds, or the article's save would fail
    TField *ce = o->FieldByName("CODEXTERN");
    // With Size 30 the code keeps its first 30 characters; with Size 0 the earlier cut at 80
    // stands.
    ce->SetAsString(ce->Size() > 0 ? LeftStr(cod, ce->Size()) : cod);
    o->Post();
}
