// The credit-note window's centralisation rows and its list of discount invoices: deleting a row, choosing its
// discount article, the invoices received from a supplier added, removed and taken in part, opening an invoice.
#include "sales/creditnotes/NoteCreditFrm.h"

#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "documents/DeschideDoc.h"
#include "documents/inputs/IntrariFrm.h"
#include "documents/inputs/NIntrariDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CardLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

using notecredit::Cod;
using notecredit::Val;

namespace
{
// Gives the part of the invoice's total that the note takes, ValDoc over ValT: 50 taken out of 200
// gives 0.25. A zero total gives 0 instead of a division by zero. UpdateDiferente receives this
// share when an invoice is added, removed or changed.
double Cota(TDataSet *f)
{
    const double t = Val(f, "ValT");
    return t != 0 ? Val(f, "ValDoc") / t : 0.0;
}

// A null, closed or empty dataset counts as empty, so callers test this before they read a field
// of the current row.
bool Gol(TDataSet *d)
{
    return !d || !d->Active() || d->IsEmpty();
}
} // namespace

// Returns true when the current centralisation row's article is none of the discount articles the
// module holds for the note's side. BDelDiscClick deletes an article row only on true.
bool TFrmNoteCredit::TestConstante() const
{
    TNoteCreditDB *m = Modul();
    const int64_t o = Cod(m->Centralizare, "CodObiect");
    const bool c = HI("TIPDOC") == tipnc::Client;
    // the side's discount articles, held for the whole loop
    const std::vector<int64_t> articole =
        c ? std::vector<int64_t>{m->KArtDiscAcTer, m->KArtDiscAcVol, m->KArtDiscAcCant, m->KArtPenAcTer,
                                 m->KArtDiscOffInvoiceC}
          : std::vector<int64_t>{m->KArtDiscPrimTer, m->KArtDiscPrimVol, m->KArtDiscPrimCant, m->KArtPenPrimTer,
                                 m->KArtDiscOffInvoiceF};
    // An article constant of 0 is passed over, so a row whose CodObiect is also 0 does not match
    // it and stays deletable.
    for (int64_t a : articole)
        if (a != 0 && a == o)
            return false;
    return true;
}

void TFrmNoteCredit::BDelDiscClick(TObject *)
{
    TDataSet *c = Modul()->Centralizare;
    if (Gol(c))
        return;
    // Rows with TipArticol 1 are judged by their article, the others by Facturat, where only a
    // value above zero blocks the deletion.
    const bool sterge = Cod(c, "TipArticol") == 1 ? TestConstante() : !(Val(c, "Facturat") > 0);
    if (sterge)
        c->Delete();
    else if (Beep)
        Beep();
}

// Only the Denumire column opens the article search, which starts from the row's current
// CodObiect. The chosen article is written back by OnChooseServ, hooked to the view in
// DCServTerConnect.
void TFrmNoteCredit::grdDiscEditButtonClick(TObject *)
{
    TField *f = grdDisc->SelectedField();
    if (!f || UpperCase(f->FieldName()) != "DENUMIRE" || !DCServTer || !DCServTer->EnsureConnected())
        return;
    if (TQlvDBDataViewProps *p = GetDataViewProps(DCServTer->DataSet()))
    {
        QChar key(13);
        p->ShowSearch(key, grdDisc, -1, Cod(Modul()->Centralizare, "CodObiect"), -1);
    }
}

// Builds the invoice lookup on first use; the early return keeps later calls from creating a
// second one. Connecting is left to bAddFactClick.
void TFrmNoteCredit::DCFactDiscConnect()
{
    if (DCFactDisc)
        return;
    auto *dc = new TCardLookup<TIntrariDB>(
        this, "DCFactDisc", IntrariDB, &TIntrariDB::Make,
        [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
        [](TIntrariDB *m) { return m->ViewMicDiscounturi; },
        [](TComponent *o) -> TComponent * { return new TFrmIntrari(o); });
    // The hooks live on the view's properties, so they are attached when the lookup hands over its
    // view. This callback must therefore be set before EnsureConnected is called.
    dc->DupaConectare = [this](TDataSet *v)
    {
        if (TQlvDBDataViewProps *p = GetDataViewProps(v))
        {
            p->OnChoose = [this](QChar &k, TDataSet *d, bool &a) { OnChooseFactDisc(k, d, a); };
            p->AfterChoose = [this](TObject *) { AfterChooseFactDisc(); };
        }
    };
    DCFactDisc = dc;
}

// Refuses an invoice that is already in the list. Code and type must both match, so the same code
// under another TipDoc is still accepted, and an empty list accepts the choice at once.
void TFrmNoteCredit::OnChooseFactDisc(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = true;
    TDataSet *f = Modul()->NoteCreditFact;
    if (Gol(f) || !DataSet || DataSet->IsEmpty())
        return;
    const int64_t cod = Cod(DataSet, "CodIntr"), tip = Cod(DataSet, "TipDoc");
    TMemTable k;
    // The scan runs on a cloned cursor, so the list's own current row does not move.
    k.CloneCursor(*Modul()->NoteCreditFact);
    for (k.First(); !k.Eof(); k.Next())
        if (Cod(&k, "CodDoc") == cod && Cod(&k, "TipDoc") == tip)
        {
            CanChoose = false;
            Informeaza("Document de discount deja selectat !", "Atentie");
            return;
        }
}

void TFrmNoteCredit::AfterChooseFactDisc()
{
    if (DCFactDisc)
        InregistreazaFactura(DCFactDisc->DataSet());
}

// Appends the chosen invoice with its whole available value and counts its share. With ValDoc 100
// and Alte 30 the row gets ValT 100, ValDoc and RestVal 70, ValAlte 30, and the share is 0.7.
void TFrmNoteCredit::InregistreazaFactura(TDataSet *v)
{
    if (!v || v->IsEmpty())
        return;
    TNoteCreditDB *m = Modul();
    TDataSet *f = m->NoteCreditFact;
    const bool skip = m->SkipChanges;
    // While this is set, DSNoteCreditFactDataChange ignores the ValDoc assignment below; otherwise
    // the invoice would be counted there as well. The earlier value is put back on both the normal
    // and the failing path.
    m->SkipChanges = true;
    try
    {
        const double valt = Val(v, "ValDoc"), alte = Val(v, "Alte");
        f->Append();
        f->FieldByName("CodDoc")->SetAsLargeInt(Cod(v, "CodIntr"));
        for (const char *c : {"TipDoc", "PrefixDoc", "NrDoc", "DataDoc"})
            f->FieldByName(c)->SetValue(v->FieldByName(c)->Value());
        f->FieldByName("ValT")->SetAsFloat(valt);
        f->FieldByName("ValDoc")->SetAsFloat(valt - alte);
        f->FieldByName("RestVal")->SetAsFloat(valt - alte);
        f->FieldByName("ValAlte")->SetAsFloat(alte);
        f->Post();
        // Remembers the share just counted, so a later edit of ValDoc can take out the same
        // amount.
        OldVal = Val(f, "ValDoc");
        m->UpdateDiferente(Cod(f, "CodDoc"), int32_t(Cod(f, "TipDoc")), Cota(f), 0);
    }
    catch (...)
    {
        m->SkipChanges = skip;
        throw;
    }
    m->SkipChanges = skip;
}

// Passes the note's period, partner and code to the invoice module, reopens the view on them, then
// lets the user pick invoices one after another. The rows themselves are added by
// AfterChooseFactDisc.
void TFrmNoteCredit::bAddFactClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    DCFactDiscConnect();
    if (!DCFactDisc->EnsureConnected() || !IntrariDB)
        return;
    auto data = [m](const char *c)
    {
        TField *f = m->NoteCredit->FindField(c);
        return f && !f->IsNull() ? FormatDateTime("dd.mm.yyyy", f->AsDateTime()) : String();
    };
    IntrariDB->DataStart = data("DATASTARTD");
    IntrariDB->DataStop = data("DATASTOPD");
    IntrariDB->CodPart = HI("CODPART");
    IntrariDB->COdNCredit = HI("CODNCREDIT");
    TDataSet *v = DCFactDisc->DataSet();
    // The query text is customised after the variables are set and before the view is reopened, so
    // that Open works with the new values.
    if (TQlvDBDataViewProps *p = GetDataViewProps(v); p && p->Info() && p->Info()->OnCustomizeSqlText)
        p->Info()->OnCustomizeSqlText(p->Info());
    v->Close();
    v->Open();
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    TDataSet *f = m->NoteCreditFact;
    int64_t pozitie = Gol(f) ? 0 : Cod(f, "CodDoc");
    // The search comes back after each chosen invoice, positioned on the last one; a result other
    // than 1 ends the loop. CautaFactura, when set, stands in for the search window.
    while (p)
    {
        const int ales = CautaFactura ? CautaFactura(p, v, pozitie) : [&]
        {
            QChar key(13);
            return p->ShowSearch(key, bAddFact, -1, pozitie, -1);
        }();
        if (ales != 1)
            break;
        pozitie = Cod(v, "CodIntr");
    }
    // A row still being inserted when the search ends is dropped rather than left half filled.
    if (f->State() == dsInsert)
        f->Cancel();
    cbCorectie->SetEnabled(Gol(f));
}

void TFrmNoteCredit::bDelFactClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    TDataSet *f = m->NoteCreditFact;
    auto stare = [this, f]
    {
        cbCorectie->SetEnabled(Gol(f));
        SetStareGrids();
    };
    try
    {
        if (!Gol(f))
        {
            // The row's values are read before Delete, because afterwards the cursor no longer
            // stands on it. The removal is sent with the code negated: invoice 15 with share 0.25
            // goes out as -15 and 0.25.
            const int64_t cod = Cod(f, "CodDoc"), cod1 = Cod(f, "CodDoc1");
            const int32_t tip = int32_t(Cod(f, "TipDoc"));
            const double cota = Cota(f);
            f->Delete();
            m->UpdateDiferente(-cod, tip, cota, -cod1);
        }
    }
    catch (...)
    {
        stare();
        throw;
    }
    stare();
}

void TFrmNoteCredit::DSNoteCreditFactDataChange(TObject *, TField *Field)
{
    TNoteCreditDB *m = Modul();
    if (!Field || UpperCase(Field->FieldName()) != "VALDOC" || m->SkipChanges || !InEditare())
        return;
    TDataSet *f = m->NoteCreditFact;
    // the share counted so far, kept before the post moves the row's events on
    const double vechi = OldVal;
    m->SkipChanges = true;
    try
    {
        const double v = Field->AsFloat(), rest = Val(f, "RestVal");
        // Keeps the typed value within RestVal on either side of zero: with RestVal 70, 90 becomes
        // 70; with RestVal -70, -90 becomes -70.
        if ((v > 0 && rest < v) || (v <= 0 && rest > v))
        {
            if (f->State() != dsEdit && f->State() != dsInsert)
                f->Edit();
            f->FieldByName("ValDoc")->SetAsFloat(rest);
        }
        if (f->State() == dsEdit || f->State() == dsInsert)
            f->Post();
    }
    catch (...)
    {
        m->SkipChanges = false;
        throw;
    }
    // A plain false is enough here, since the test at the top lets the method continue only when
    // the flag was not set.
    m->SkipChanges = false;
    // the previous share comes out first, as removing the invoice takes it: counted again it would add up
    const double t = Val(f, "ValT");
    const int64_t cod = Cod(f, "CodDoc");
    const int32_t tip = int32_t(Cod(f, "TipDoc"));
    // With ValT 200 and the value changed from 50 to 80, 0.25 is taken out here and 0.4 is added
    // below.
    if (t != 0 && vechi != 0)
        m->UpdateDiferente(-cod, tip, vechi / t, 0);
    m->UpdateDiferente(cod, tip, Cota(f), 0);
    OldVal = Val(f, "ValDoc");
}

// Keeps OldVal in step with the current row. Zero, for an empty list, makes the next value change
// skip the step that takes out an earlier share.
void TFrmNoteCredit::DSNoteCreditFactRecordChanged()
{
    TDataSet *f = Modul() ? Modul()->NoteCreditFact : nullptr;
    OldVal = Gol(f) ? 0 : Val(f, "ValDoc");
}

void TFrmNoteCredit::grdDocsDblClick(TObject *)
{
    if (InEditare())
        return;
    TDataSet *f = Modul()->NoteCreditFact;
    if (Gol(f))
        return;
    if (DeschideDoc)
        DeschideDoc(Cod(f, "CodDoc"), int32_t(Cod(f, "TipDoc")));
    else
        DeschideEditForm(this, Cod(f, "CodDoc"), int32_t(Cod(f, "TipDoc")), false);
}
