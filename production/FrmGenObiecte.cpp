// Object generation: the candidates and the proposal of a name and an external code.
#include "production/FrmGenObiecte.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/FrmArticol.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDataEnv.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/StdCtrls.h"

// Offers the objects of an article that have attribute values and proposes a name and an external
// code for the chosen one. InitForShow collects the candidates and picks the first; AlegeObiect
// then fills the two edits, on that first pick as on each click in the list. BOkClick copies the
// edits into the public results, which the caller reads after mrOk. The flag below is read only
// while InitForShow collects, so it has to be set before that call.
bool GenerareDinInactiveCuAtribute = false;

namespace
{
TLabel *Eticheta(TFrmGenObiecte *f, const char *Name, const String &Text, int L, int T)
{
    auto *l = new TLabel(f);
    l->SetName(Name);
    l->SetParent(f);
    l->SetCaption(Text);
    l->SetBounds(L, T, 300, 16);
    return l;
}

TEdit *Edit(TFrmGenObiecte *f, const char *Name, int T, int MaxLength)
{
    auto *e = new TEdit(f);
    e->SetName(Name);
    e->SetParent(f);
    e->SetBounds(10, T, 500, 22);
    e->SetMaxLength(MaxLength);
    return e;
}

TQlvGlassButton *Buton(TFrmGenObiecte *f, const char *Name, const String &Text, int L)
{
    auto *b = new TQlvGlassButton(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Text);
    b->SetBounds(L, 366, 100, 32);
    return b;
}
} // namespace

TFrmGenObiecte::TFrmGenObiecte(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmGenObiecte");
    CreateTitleBar();
    SetCaption("Generare obiecte");
    SetClientSize(520, 408);
    SetPosition(poScreenCenter);
    Eticheta(this, "LObiecteTitlu", "Obiecte cu atribute", 10, 36);
    LObiecte = new TListBox(this);
    LObiecte->SetName("LObiecte");
    LObiecte->SetParent(this);
    LObiecte->SetBounds(10, 54, 500, 200);
    LObiecte->OnClick = [this](TObject *) { AlegeObiect(LObiecte->ItemIndex()); };
    Eticheta(this, "LDenumire", "Denumire noua", 10, 262);
    EDenumire = Edit(this, "EDenumire", 280, 300);
    Eticheta(this, "LCodExtern", "Cod extern", 10, 310);
    ECodExtern = Edit(this, "ECodExtern", 328, 300);
    BOk = Buton(this, "BOk", "OK", 300);
    BOk->OnClick = [this](TObject *) { BOkClick(); };
    BAbandon = Buton(this, "BAbandon", "&Abandon", 410);
    BAbandon->SetModalResult(mrCancel);
}

void TFrmGenObiecte::InitForShow(int64_t Generic, int64_t CodArticol)
{
    Obiecte.clear();
    LObiecte->Clear();
    Baza.clear();
    TArticoleDB *a = ArticoleDB;
    if (!a || !a->NArtObj->Active())
        return;
    // The article's name is taken only if the table stands on the requested article; otherwise the
    // base stays empty unless the generic object gives one.
    if (a->NArtTable->Active() && a->NArtTable->Fields(0)->AsLargeInt() == CodArticol)
        Baza = a->NArtTable->FieldByName("DEN_ARTICOL")->AsString().trimmed();
    TMemTable k(nullptr);
    // Scans a clone with its filter off, so rows hidden in the working table are seen and its
    // current record doesn't move.
    k.CloneCursor(*a->NArtObj, true);
    k.SetFiltered(false);
    for (k.First(); !k.Eof(); k.Next())
    {
        const int64_t cod = k.FieldByName("CODOBIECT")->AsLargeInt();
        // The generic object lends its name to the base but is not a candidate itself. Where its
        // row comes in the scan doesn't matter, since the base is used only after the loop.
        if (cod == Generic && Generic != 0)
        {
            if (const String g = k.FieldByName("DENUMIRE")->AsString().trimmed(); !g.isEmpty())
                Baza = g;
            continue;
        }
        if (k.FieldByName("CODARTICOL")->AsLargeInt() != CodArticol || k.FieldByName("AREATRIBUTE")->AsInteger() != 1)
            continue;
        if (GenerareDinInactiveCuAtribute && k.FieldByName("INACTIV")->AsInteger() != 1)
            continue;
        // Code and text are added together, so a position in the list box is also the index in
        // Obiecte.
        Obiecte.push_back(cod);
        LObiecte->Items()->Add(k.FieldByName("DENOBIECT")->AsString());
    }
    // With no candidates, -1 empties both edits.
    AlegeObiect(Obiecte.empty() ? -1 : 0);
}

void TFrmGenObiecte::AlegeObiect(int Index)
{
    if (Index < 0 || Index >= int(Obiecte.size()))
    {
        EDenumire->SetText(String());
        ECodExtern->SetText(String());
        return;
    }
    // After a click the list already stands on Index; only a call from code has to move it.
    if (LObiecte->ItemIndex() != Index)
        LObiecte->SetItemIndex(Index);
    const int64_t obiect = Obiecte[size_t(Index)];
    bool are = false;
    const String valori = ArticoleDB->GetNumeObiect(obiect, are);
    // Trimming removes the joining space when one side is missing: "Usa" with "Rosu" gives "Usa
    // Rosu", and "Usa" without values stays "Usa".
    EDenumire->SetText((Baza + " " + (are ? valori : String())).trimmed());
    // the external code follows the card's rule ("CodExternAtrib"); without one the object keeps its own
    String cod;
    // If the article card isn't open the code stays empty, and the lookup below supplies the
    // object's own.
    if (auto *card = dynamic_cast<TFrmArticol *>(ArticoleDB->FrmArt))
    {
        card->CodExternAtrib = TFrmArticol::Constanta("CodExternAtrib");
        cod = card->MakeCodExtern(obiect);
    }
    if (cod.isEmpty())
    {
        TMemTable k(nullptr);
        k.CloneCursor(*ArticoleDB->NArtObj, true);
        k.SetFiltered(false);
        if (k.Locate("CODOBIECT", Variant(static_cast<long long>(obiect))))
            cod = k.FieldByName("CODEXTERN")->AsString();
    }
    ECodExtern->SetText(cod);
}

// The modal result is set last, so a refused entry leaves the form open. The name is required,
// while the external code may be empty.
void TFrmGenObiecte::BOkClick()
{
    if (LObiecte->ItemIndex() < 0 || EDenumire->Text().trimmed().isEmpty())
    {
        qlvdata::ShowMessage("Nu ai ales nici un obiect !", "Atentie", qlvdata::TMsgDlgKind::Warning);
        return;
    }
    DenArticol = EDenumire->Text().trimmed();
    CodExtern = ECodExtern->Text().trimmed();
    SetModalResult(mrOk);
}
