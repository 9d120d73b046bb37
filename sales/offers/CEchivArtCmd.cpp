/*
 * Lets the user split a taken quantity among equivalent articles, writing straight into the
 * caller's memory table. Adding an article picks it from a list, appends a row with the quantity
 * still uncovered and derives the delivered quantity through Paritate. Afterwards an edit of
 * either quantity recalculates the other. The covered quantities are mirrored in Echivalate by
 * IndexLocal, and the insert and close checks rely on that mirror, so whatever changes a row must
 * update it too. The caller has to set CantDeEchivalat before the dialog is shown.
 */
#include "sales/offers/CEchivArtCmd.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NUmDB.h"
#include "production/data/NProdCompDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
void Eroare(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

TQlvGlassButton *Buton(TQlvTitleForm *f, const char *Nume, const char *Text, int Left)
{
    auto *b = new TQlvGlassButton(f);
    b->SetName(Nume);
    b->SetParent(f);
    b->SetBounds(Left, 4, 60, 24);
    b->SetCaption(Text);
    return b;
}
} // namespace

TEEchivArtCmd::TEEchivArtCmd(TComponent *AOwner, const TEchivLink &aLink) : TQlvTitleForm(AOwner), Link(aLink)
{
    SetName("EEchivArtCmd");
    CreateTitleBar();
    SetCaption("Descriere echivalente");
    SetClientSize(520, 300);
    FPreluat = new TLabel(this);
    FPreluat->SetParent(this);
    FPreluat->SetBounds(200, 8, 200, 16);
    FPreluat->SetCaption("Preluat");
    bAddArt = Buton(this, "bAddArt", "&+", 4);
    BDelArt = Buton(this, "BDelArt", "&-", 68);
    BOk = Buton(this, "BOk", "O&K", 450);
    // The rows are already in the caller's table, so this button only closes the dialog and has
    // nothing to commit.
    BOk->SetModalResult(mrCancel);
    bAddArt->OnClick = [this](TObject *) { bAddArtClick(); };
    BDelArt->OnClick = [this](TObject *) { BDelArtClick(); };
    DsEchiv = new TDataSource(this);
    LGridEchiv = new TQlvDBGrid(this);
    LGridEchiv->SetName("LGridEchiv");
    LGridEchiv->SetParent(this);
    LGridEchiv->SetBounds(0, 34, 520, 266);
    // DsEchivDataChange addresses the two quantity columns by positions 0 and 2, so this order
    // must be kept. The article name is read-only because it comes from the selection list.
    for (const auto &[camp, titlu] : {std::pair{"CantEchivalata", "Cant. echivalata"},
                                      std::pair{"DenObiectEchiv", "Obiect echivalent"},
                                      std::pair{"Cant", "Cant. echivalenta"}})
    {
        TColumn *c = LGridEchiv->Columns()->Add();
        c->SetFieldName(camp);
        c->Title()->SetCaption(titlu);
        c->SetReadOnly(String(camp) == "DenObiectEchiv");
    }
    LGridEchiv->SetDataSource(DsEchiv);
    if (TMemTable *t = Link.Echivalente)
    {
        DsEchiv->SetDataSet(t);
        // The caller's handlers are replaced, not chained: they do not run while the dialog
        // exists, and the destructor puts them back.
        OldNewRecord = t->OnNewRecord;
        OldBeforeInsert = t->BeforeInsert;
        OldBeforeDelete = t->BeforeDelete;
        t->OnNewRecord = [this](TDataSet *d) { EchivNewRecord(d); };
        t->BeforeInsert = [this](TDataSet *d) { EchivBeforeInsert(d); };
        t->BeforeDelete = [this](TDataSet *d) { EchivBeforeDelete(d); };
        // Numbering continues after the highest existing index: with rows 1, 2 and 5 the next row
        // gets 6. A repeated number would make two rows share one entry in Echivalate.
        if (t->Active() && !t->IsEmpty())
        {
            TMemTable c(nullptr);
            c.CloneCursor(*t, true);
            c.SetIndexFieldNames("IndexLocal");
            c.Last();
            IndexLocal = c.FieldByName("IndexLocal")->AsLargeInt();
        }
    }
    DsEchiv->OnDataChange = [this](TObject *, TField *f) { DsEchivDataChange(f); };
    OnShow = [this](TObject *) { QlvTitleFormShow(); };
}

// The table outlives the dialog, so handlers that capture this must not remain on it.
TEEchivArtCmd::~TEEchivArtCmd()
{
    DsEchiv->OnDataChange = nullptr;
    if (TMemTable *t = Link.Echivalente)
    {
        t->OnNewRecord = OldNewRecord;
        t->BeforeInsert = OldBeforeInsert;
        t->BeforeDelete = OldBeforeDelete;
    }
    LGridEchiv->SetDataSource(nullptr);
}

// Adds up the mirror, not the table, so a row counts only once AdaugaInLista has recorded it.
double TEEchivArtCmd::TotalEchivalat() const
{
    double total = 0;
    for (const auto &[idx, cant] : Echivalate)
        total += cant;
    return total;
}

// Rebuilds the mirror from the rows already present, so earlier equivalents count towards the
// total from the start.
void TEEchivArtCmd::QlvTitleFormShow()
{
    FPreluat->SetCaption("Preluat @9 " + FormatFloat("0.###", CantDeEchivalat));
    Echivalate.clear();
    TMemTable *t = Link.Echivalente;
    if (!t || !t->Active())
        return;
    TMemTable c(nullptr);
    c.CloneCursor(*t, true);
    for (c.Last(); !c.Bof() && !c.IsEmpty(); c.Prior())
    {
        Echivalate[c.FieldByName("IndexLocal")->AsLargeInt()] = c.FieldByName("CantEchivalata")->AsFloat();
        if (c.RecNo() <= 1)
            break;
    }
}

// Abort raises EAbort, which cancels the insert; bAddArtClick catches it. Rounding to 3 decimals
// keeps tiny floating-point remainders from allowing one more row.
void TEEchivArtCmd::EchivBeforeInsert(TDataSet *)
{
    if (QlvRound(TotalEchivalat(), 3) >= QlvRound(CantDeEchivalat, 3))
    {
        Eroare("Ai echivalat intreaga cantitate preluata");
        Abort();
    }
}

// Proposes what is left to cover: with 10 to cover and 6 recorded, the new row starts at 4. The
// row itself is not in the mirror yet, so it does not reduce its own proposal.
void TEEchivArtCmd::EchivNewRecord(TDataSet *d)
{
    if (Link.ParentDataSet && Link.ParentDataSet->FindField(Link.ColLink))
        d->FieldByName("CodLinieStinsa")->SetValue(Link.ParentDataSet->FieldByName(Link.ColLink)->Value());
    d->FieldByName("IndexLocal")->SetAsLargeInt(++IndexLocal);
    // Without the flag, setting the quantity would run DsEchivDataChange, which would post the row
    // before it has an article.
    fSkipCantEchiv = true;
    d->FieldByName("CantEchivalata")->SetAsFloat(CantDeEchivalat - TotalEchivalat());
    fSkipCantEchiv = false;
}

// Runs while the row still exists, because its IndexLocal is needed to find the entry.
void TEEchivArtCmd::EchivBeforeDelete(TDataSet *d)
{
    Echivalate.erase(d->FieldByName("IndexLocal")->AsLargeInt());
}

// Assigning by IndexLocal overwrites the row's earlier quantity, so an edited row is not counted
// twice.
void TEEchivArtCmd::AdaugaInLista()
{
    TMemTable *t = Link.Echivalente;
    Echivalate[t->FieldByName("IndexLocal")->AsLargeInt()] = t->FieldByName("CantEchivalata")->AsFloat();
}

// Keeps Cant = CantEchivalata * Paritate in both directions. With Paritate 2, entering 3 covered
// gives Cant 6, and entering Cant 8 gives 4 covered. Each branch raises the other's flag so that
// its own assignment does not start the reverse calculation. A null Field means no single field
// changed, and nothing is recalculated.
void TEEchivArtCmd::DsEchivDataChange(TField *Field)
{
    TMemTable *t = Link.Echivalente;
    if (!Field || !t)
        return;
    const String camp = UpperCase(Field->FieldName());
    if (camp == "CANTECHIVALATA" && !fSkipCantEchiv)
    {
        fSkipCant = true;
        // The destructor lowers the flag on every way out, including an exception from the
        // assignment or the post.
        struct Coboara
        {
            bool &f;
            ~Coboara() { f = false; }
        } coboara{fSkipCant};
        t->FieldByName("Cant")->SetAsFloat(Field->AsFloat() * t->FieldByName("Paritate")->AsFloat());
        t->Post();
        AdaugaInLista();
    }
    else if (camp == "CANT" && !fSkipCant)
    {
        fSkipCantEchiv = true;
        struct Coboara
        {
            bool &f;
            ~Coboara() { f = false; }
        } coboara{fSkipCantEchiv};
        // A Paritate of 0 is taken as 1, which avoids a division by zero.
        const double par = t->FieldByName("Paritate")->AsFloat() == 0 ? 1 : t->FieldByName("Paritate")->AsFloat();
        t->FieldByName("CantEchivalata")->SetAsFloat(Field->AsFloat() / par);
        AdaugaInLista();
        t->Post();
    }
    else if (camp == "CODOBIECTECHIV")
    {
        // Quantities can be typed only once the row has an article.
        const bool fara = t->FieldByName("CodObiectEchiv")->AsLargeInt() == 0;
        for (int i : {0, 2})
            LGridEchiv->Columns()->Items(i)->SetReadOnly(fara);
    }
}

// The article comes from AlegeEchivalent when that is set; otherwise from a view of equivalents,
// which needs Link.ParentDataSet on the line being replaced. Nothing is appended until the choice
// has passed the duplicate and quantity checks.
void TEEchivArtCmd::bAddArtClick()
{
    TMemTable *t = Link.Echivalente;
    TDataSet *p = Link.ParentDataSet;
    TDataSet *ales = nullptr;
    if (AlegeEchivalent)
        ales = AlegeEchivalent();
    else
    {
        // a composite material offers its recipe line's equivalents, any other article its own
        TDataSet *v = nullptr;
        TField *mat = p->FindField("MatEchiv");
        if (mat && !mat->IsNull() && mat->AsLargeInt() > 0)
        {
            if (!ProdCompDB)
                TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
            // The material must be set before the view is reopened below, since the reopening
            // fetches the equivalents for it.
            NProdCompDB::SetMatEchivalat(mat->AsLargeInt());
            v = ProdCompDB->ViewMicEchiv ? ProdCompDB->ViewMicEchiv->GetView(0) : nullptr;
        }
        else
        {
            if (!ArticoleDB)
                TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
            SetObiectEchivalat(p->FieldByName("CodObiect")->AsLargeInt());
            v = ArticoleDB->ViewObiecteEchivalente ? ArticoleDB->ViewObiecteEchivalente->GetView(0) : nullptr;
        }
        if (!v)
            return;
        v->Close();
        v->Open();
        if (v->IsEmpty())
        {
            Eroare("Nu au fost definite echivalente pentru acest articol.");
            return;
        }
        TQlvDBDataViewProps *props = GetDataViewProps(v);
        QChar key(13);
        // Any result but 1 counts as no choice and leaves the table untouched.
        if (!props || props->ShowSearch(key, bAddArt, -1, -1, 0) != 1)
            return;
        ales = v;
    }
    if (!ales)
        return;
    const int64_t cod = ales->FieldByName("CodObiect")->AsLargeInt();
    {
        // The search for duplicates uses a cloned cursor, so the grid's current row stays where it
        // is.
        TMemTable c(nullptr);
        c.CloneCursor(*t, true);
        for (c.First(); !c.Eof(); c.Next())
            if (c.FieldByName("CodObiectEchiv")->AsLargeInt() == cod)
            {
                Eroare("Ai mai selectat acest articol !");
                return;
            }
    }
    if (QlvRound(TotalEchivalat(), 3) >= QlvRound(CantDeEchivalat, 3))
    {
        Eroare("Ai echivalat intreaga cantitate preluata");
        return;
    }
    try
    {
        t->Append();
    }
    catch (const EAbort &)
    {
        return;
    }
    // With both flags up, filling the fields triggers no recalculation or post; the row is posted
    // once, complete, at the end.
    fSkipCantEchiv = true;
    fSkipCant = true;
    struct Coboara
    {
        bool &a, &b;
        ~Coboara() { a = b = false; }
    } coboara{fSkipCantEchiv, fSkipCant};
    auto copie = [&](const char *Linie, const char *Art)
    {
        if (TField *f = ales->FindField(Art))
            t->FieldByName(Linie)->SetValue(f->Value());
    };
    t->FieldByName("CodObiectEchiv")->SetAsLargeInt(cod);
    copie("DenObiectEchiv", "DenObiect");
    copie("Paritate", "Paritate");
    // CantEchivalata was filled by EchivNewRecord during Append: 4 left to cover with Paritate 2
    // gives 8 to deliver.
    t->FieldByName("Cant")->SetAsFloat(t->FieldByName("CantEchivalata")->AsFloat() *
                                       t->FieldByName("Paritate")->AsFloat());
    TField *tip = ales->FindField("TipArticol");
    t->FieldByName("TipLinie")->SetAsString(tip && Trim(tip->AsString()) != "0" ? "S" : "=");
    if (TField *um = ales->FindField("UM"))
    {
        int64_t umSec = 0;
        String den;
        GetInfoUMImplicita(um->AsLargeInt(), umSec, den);
        t->FieldByName("UMSec")->SetAsLargeInt(umSec);
        if (TField *d = t->FindField("DenUM"))
            d->SetAsString(den);
    }
    // These columns are optional: one is copied only if both the table and the chosen record have
    // it.
    for (const char *c : {"ContServiciu", "CodTVA", "CodAccize", "CodTaxa1", "CodTaxa2", "GestImplicita", "ProcTVA"})
        if (t->FindField(c))
            copie(c, c);
    t->Post();
    AdaugaInLista();
}

void TEEchivArtCmd::BDelArtClick()
{
    TMemTable *t = Link.Echivalente;
    if (!t || !t->Active())
        return;
    // A row being edited is posted first; the delete then goes through EchivBeforeDelete, which
    // drops it from the mirror.
    if (t->State() == dsEdit || t->State() == dsInsert)
        t->Post();
    if (!t->IsEmpty())
        t->Delete();
}

// Covering less than the taken quantity is allowed, only an excess blocks the closing. For 10 to
// cover, a total of 10.0004 rounds to 10 and passes.
bool TEEchivArtCmd::CloseQuery()
{
    if (QlvRound(TotalEchivalat(), 3) > QlvRound(CantDeEchivalat, 3))
    {
        Eroare("Cantitatea echivalata o depaseste pe cea preluata !");
        return false;
    }
    return TQlvTitleForm::CloseQuery();
}
