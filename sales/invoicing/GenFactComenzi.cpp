// The batch generator's lines taken from a client's open orders and delivery notes: the order chooser and the stock
// pick of each order line, the taken quantity trimming the lines back, the link rows and the settled-quantity and
// stock locks they hold, the delivery-note lines completed with their payment days and remarks, and the client's
// credit check.
#include "sales/invoicing/GenFact.h"
#include "sales/invoicing/CSelFromStoc.h"
#include "sales/invoicing/SelCmdCl.h"

#include "documents/outputs/NIesiriDB.h"
#include "sales/offers/SelArtOferta.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The field name is a String because CampCodLinieComanda chooses it at run time. Missing or null
// codes read as 0, which the callers take as no code.
int64_t Cod(TDataSet *d, const String &Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

void Eroare(const String &Mesaj) { qlvdata::ShowMessage(Mesaj, String(), qlvdata::TMsgDlgKind::Error); }

// Without KConst the constant reads as 0, so the options tested against 1 are then off.
int32_t Constanta(const char *Simbol)
{
    return KConst ? int32_t(KConst->GetConstObj(Simbol, true)->AsInteger()) : 0;
}

// A row already in edit or insert is left as it is, so a change in progress is continued and not
// restarted.
void Editeaza(TDataSet *d)
{
    if (d->State() == dsBrowse)
        d->Edit();
}

// A chooser is freed and its pointer in the window cleared on every way out.
template <class T> struct Tinut
{
    // A reference to the window's own pointer, so that clearing it here is seen by each method
    // that tests that pointer.
    T *&Loc;
    std::unique_ptr<T> Obiect;
    // The body runs before the members are destroyed, so the pointer is already null while the
    // chooser is being freed.
    ~Tinut() { Loc = nullptr; }
};

// Removes the binary residue of subtractions in StergePlusuri. 0.8 - 0.7 gives
// 0.10000000000000009; after a next line of 0.1 a tiny rest would remain and a third line would be
// kept for it. Rounded to 0.1, the rest ends at exactly 0.
double Rotunjit5(double v) { return std::round(v * 100000.0) / 100000.0; }

// Here no row or a null gives empty text, which suits the callers that put the result into
// remarks.
String PrimaValoare(const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    q.Open();
    return q.IsEmpty() || q.Fields(0)->IsNull() ? String() : q.Fields(0)->AsString();
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// credit

bool TEGenFact::ValidareCredit(bool NumaiAtentionare)
{
    // Other document kinds pass without a credit check, and so does a header that has no date or
    // no client yet.
    if (TipDoc != 19 && TipDoc != 20)
        return true;
    TDataSet *m = ManevraMaster.get();
    if (!TestAsDateTime(m->FieldByName("DataDoc"), TDateTime(0), "Introdu data document !!", nullptr) ||
        !TestAsInteger(m->FieldByName("Partener"), 0, "Selecteaza clientul!!", nullptr))
        return true;
    // Cleared before the check and again when it refuses, so a refused check leaves no code
    // behind.
    CodPersDeblocare = 0;
    double faraTVA = 0;
    const bool r = ValidareCreditClient(true, m, CodPersDeblocare, 1, 0, GetTotal(faraTVA), 0, NumaiAtentionare,
                                        false, 0, 0, 0);
    if (!r)
        CodPersDeblocare = 0;
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// the order chooser

void TEGenFact::BCMDClick() { SelecteazaComenzi(); }

void TEGenFact::SelecteazaComenzi()
{
    // Which header field must be filled depends on the kind: CodGestProd for 24, Partener for the
    // others. The same field is then the key given to the chooser.
    if (TipDoc == 24 && HI("CodGestProd") == 0)
    {
        Eroare("Selecteaza mai intai gestiunea consumatoare");
        return;
    }
    if (TipDoc == 23 && HI("Partener") == 0)
    {
        Eroare("Selecteaza mai intai subunitatea!");
        return;
    }
    if (TipDoc != 23 && TipDoc != 24 && HI("Partener") == 0)
    {
        Eroare("Selecteaza mai intai clientul !");
        return;
    }
    if (!DateValide(false))
        return;
    const TDateTime data = ManevraMaster->FieldByName("DataDoc")->AsDateTime();
    std::unique_ptr<TSelCmdCl> s;
    if (TipDoc == 24)
        s = std::make_unique<TSelCmdCl>(24, int32_t(HI("CodGestProd")), data, ManevraFact.get(), ManLink.get(),
                                        nullptr, 0, 0, 0, false);
    else if (TipDoc == 23)
        s = std::make_unique<TSelCmdCl>(23, int32_t(HI("Partener")), data, ManevraFact.get(), ManLink.get(),
                                        nullptr, 0, 0, 0, true);
    else
        s = std::make_unique<TSelCmdCl>(19, int32_t(HI("Partener")), data, ManevraFact.get(), ManLink.get(),
                                        nullptr, int32_t(HI("CodMoneda")), int32_t(HI("CodLocatie")), 0, true);
    // The holder takes the chooser before the pointer is set, so an exception further down still
    // frees it and clears SelCmdCl.
    Tinut<TSelCmdCl> t{SelCmdCl, std::move(s)};
    SelCmdCl = t.Obiect.get();
    // While the chooser is open its two events lead back here: one picks stock for the current
    // order line, the other brings the generator's lines in step with a changed Preluat.
    SelCmdCl->OnSelectDinStoc = [this](TObject *) { MakeCmdStocLink(); };
    SelCmdCl->OnPreluatChanged = [this](TObject *) { CmdStocLinkPreluatChanged(); };
    SelCmdCl->FromGenerator = true;
    SelCmdCl->SkipGenerareLaIesire = true;
    if (!SelCmdCl->ViewNesosite || !SelCmdCl->ViewNesosite->Active() || SelCmdCl->ViewNesosite->IsEmpty())
        qlvdata::ShowMessage("Nu sunt inregistrate comenzi de la acest client.", String(),
                             qlvdata::TMsgDlgKind::Information);
    else if (RuleazaAlegere)
        RuleazaAlegere(SelCmdCl);
    else
        SelCmdCl->DoSelectAvizCmd();
    // Reached also when there were no orders to show, so the defaults are taken from the header
    // again in both cases.
    DefaultCodGest = HI("CodGest");
    DefaultCodCont = HI("CodCont");
    DefaultCodClasa = HI("CodClasa");
}

void TEGenFact::MakeCmdStocLink()
{
    if (!DateValide(false))
        return;
    std::unique_ptr<TESelFromStoc> p(new TESelFromStoc(Application, StocLocal.get(),
                                                        [this](TDataSet *d) { DoSelectArt(d); },
                                                        [this] { RefreshStocView(); }, ManevraMaster.get()));
    struct Garda
    {
        // Declared after the picker, the guard is destroyed first, so ESelFromStoc is null before
        // the picker is freed.
        ~Garda() { ESelFromStoc = nullptr; }
    } garda;
    ESelFromStoc = p.get();
    p->SpeedButton = true;
    p->ProcessLines = true;
    // One pass applies just when the constant is 1; a missing KConst reads as 0 and gives 2.
    p->NumarParcurgeri = Constanta("DoarCmdCuRezervare") == 1 ? 1 : 2;
    p->StocReal = DCStoc.get();
    // The caption is set on the grid just for the reopening of the stock and emptied right after
    // it.
    p->GridStocLocal->FilterCaption = FilterCaption;
    DCStoc->Close();
    DCStoc->Open();
    p->GridStocLocal->FilterCaption = String();
    // With automatic taking the pick runs without showing the window; otherwise ArataStoc, when
    // set, stands in for the modal window.
    if (SelCmdCl && SelCmdCl->PrelAutomataDinStoc)
        p->GridStocLocalColumns1TitleButtonClick();
    else if (ArataStoc)
        ArataStoc(p.get());
    else
        p->ShowModal();
    // The pick may bring less than was asked, so the order line is then corrected from the link
    // rows.
    if (SelCmdCl)
        SetStareRezolvareCmd();
}

void TEGenFact::SetStareRezolvareCmd()
{
    TDataSet *v = SelCmdCl ? SelCmdCl->ViewNesosite : nullptr;
    if (!v || v->IsEmpty())
        return;
    Editeaza(v);
    // Preluat becomes what is really linked: with 10 asked and 7 found in stock, the row ends at
    // 7.
    v->FieldByName("Preluat")->SetAsFloat(CmdPreluatPeGenerator(Cod(v, "CodLinieStinsa")));
    v->Post();
}

void TEGenFact::CmdStocLinkPreluatChanged()
{
    TDataSet *v = SelCmdCl ? SelCmdCl->ViewNesosite : nullptr;
    if (!v || v->IsEmpty())
        return;
    const int64_t linie = Cod(v, "CodLinieStinsa");
    // A quantity lowered by hand below what is already linked trims the generator's lines first,
    // so that the state computed below sees the reduced links.
    if (SelCmdCl->DinPreluareManuala && Real(v, "Preluat") < CmdPreluatPeGenerator(linie))
        StergePlusuri();
    struct Garda
    {
        TESelAvizCmd *s;
        ~Garda() { s->fSkipDataChange = false; }
    } garda{SelCmdCl};
    // The flag stays set while the row is written here, and the guard drops it even if the write
    // throws.
    SelCmdCl->fSkipDataChange = true;
    Editeaza(v);
    const double preluat = Real(v, "Preluat");
    // The state is 0 for nothing taken, 2 when the links cover Preluat exactly and 1 otherwise.
    // With 8 linked, raising Preluat to 12 gives 1; lowering it to 5 trims the link to 5 and gives
    // 2.
    int32_t stare = 1;
    if (preluat == 0)
        stare = 0;
    else if (preluat == CmdPreluatPeGenerator(linie))
        stare = 2;
    v->FieldByName("PrelDinStoc")->SetAsInteger(stare);
    v->Post();
}

void TEGenFact::StergePlusuri()
{
    TDataSet *v = SelCmdCl ? SelCmdCl->ViewNesosite : nullptr;
    if (!v)
        return;
    const int64_t linie = Cod(v, "CodLinieStinsa");
    const double preluat = Real(v, "Preluat");
    TDataSet *l = ManevraFact.get();
    if (preluat == 0)
    {
        // Each delete changes the rows, so the search starts afresh until no line of this order
        // line is left. Stock is released while the line can still be read.
        while (l->Locate("CODLINIECOMANDA", Variant(static_cast<long long>(linie)), {}))
        {
            DeblocheazaStocuri();
            l->Delete();
        }
        return;
    }
    // Lines keep their quantity in order until Preluat is used up. With Preluat 10 and lines of 6,
    // 5 and 4, the first stays at 6 and leaves 4, the second is cut to 4 and the third is set to
    // 0.
    double rest = preluat;
    for (l->First(); !l->Eof(); l->Next())
    {
        if (Cod(l, "CodLinieComanda") != linie)
            continue;
        const double cant = Real(l, "Cant");
        if (rest > 0 && cant >= rest)
        {
            SetManevraCant(rest);
            rest = 0;
        }
        else if (rest > 0)
            rest = Rotunjit5(rest - cant);
        else
            SetManevraCant(0);
    }
    // Lines set to 0 were just marked during the walk; deleting them there would have moved the
    // cursor under the loop.
    CurataSterse();
}

void TEGenFact::DeblocheazaStocuri()
{
    TDataSet *l = ManevraFact.get();
    const int64_t stoc = Cod(l, "CodNirStoc"), ser = Cod(l, "CodNirSer");
    // Releases the whole quantity of the current line, found by its CodNirStoc and CodNirSer pair.
    // The line itself is not changed, so the caller must delete it or lock again.
    UnLockStocCant(stoc, ser, Real(l, "Cant"));
    if (StocLocal->Active() &&
        StocLocal->Locate("CodNirStoc;CodNirSer", Variant(VarArrayOf({Variant(stoc), Variant(ser)})), {}))
    {
        Editeaza(StocLocal.get());
        // Read after the unlock, so that the figure shown for the lot is asked for once the line
        // no longer holds it.
        StocLocal->FieldByName("Stoc")->SetAsFloat(GetStocReal(stoc, ser));
        StocLocal->Post();
    }
}

void TEGenFact::SetManevraCant(double Cant)
{
    TDataSet *l = ManevraFact.get();
    Editeaza(l);
    // Must run before Cant is overwritten, since the quantity to release is read from the line.
    // Going from 8 to 5 releases 8 and then locks 5.
    DeblocheazaStocuri();
    l->FieldByName("Cant")->SetAsFloat(Cant);
    // A zero line takes no new lock and is just marked; CurataSterse removes it later.
    if (Cant == 0)
        l->FieldByName("Deleted")->SetAsBoolean(true);
    else
        LockStocCant(Cod(l, "CodNirStoc"), Cod(l, "CodNirSer"), Cant);
    l->Post();
    const int64_t index = Cod(l, "IndexLocal");
    // The link row carries the line's IndexLocal in CodIes1 and must hold the same quantity,
    // because CmdPreluatPeGenerator sums the links and not the lines.
    if (ManLink->Locate("CodIes1", Variant(static_cast<long long>(index)), {}))
    {
        Editeaza(ManLink.get());
        ManLink->FieldByName("Cant")->SetAsFloat(Cant);
        ManLink->Post();
    }
}

void TEGenFact::CurataSterse()
{
    StergeLinii([](TDataSet *l)
                {
                    // A null mark counts as not deleted, so lines that SetManevraCant never
                    // touched stay.
                    TField *d = l->FieldByName("Deleted");
                    return !d->IsNull() && d->AsBoolean();
                });
}

void TEGenFact::StergeLinii(const std::function<bool(TDataSet *)> &Alese, bool CuStoc)
{
    // the lines chosen, then deleted from the last to the first, each found again by its number
    TDataSet *l = ManevraFact.get();
    // The numbers are gathered in a first walk because a delete moves the cursor, and Alese must
    // see each line once.
    std::vector<int64_t> linii;
    for (l->First(); !l->Eof(); l->Next())
        if (Alese(l))
            linii.push_back(Cod(l, "IndexLocal"));
    for (auto i = linii.rbegin(); i != linii.rend(); ++i)
    {
        // A line that is no longer there is passed over, so a missing number does not lead to
        // deleting another line.
        if (!l->Locate("IndexLocal", Variant(static_cast<long long>(*i)), {}))
            continue;
        // Wanted for lines that still hold their lock; those zeroed by SetManevraCant have already
        // released it there.
        if (CuStoc)
            DeblocheazaStocuri();
        l->Delete();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// offers

void TEGenFact::BOferteClick()
{
    if (HI("Partener") == 0)
    {
        Eroare("Selecteaza mai intai clientul !");
        return;
    }
    // For kind 18 the chooser gets no header dataset; the client and the date are passed to it in
    // each case.
    Tinut<TESelArtOferta> t{SelArtOferta,
                            std::make_unique<TESelArtOferta>(18, HI("Partener"),
                                                             ManevraMaster->FieldByName("DataDoc")->AsDateTime(),
                                                             TipDoc == 18 ? nullptr : ManevraMaster.get(), nullptr, 0,
                                                             0)};
    SelArtOferta = t.Obiect.get();
    SelArtOferta->FromGenerator = true;
    // Both events are connected before the lines are loaded and lead back to the two offer methods
    // below.
    SelArtOferta->FOnSelectDinStoc = [this](TObject *) { MakeOfertaStocLink(); };
    SelArtOferta->FOnPreluatChanged = [this](TObject *) { OfertaStocLinkPreluatChanged(); };
    SelArtOferta->IncarcaLinii();
    // no offer lines: the chooser goes without a word
    if (!SelArtOferta->Oferte || SelArtOferta->Oferte->IsEmpty())
        return;
    if (RuleazaOferte)
        RuleazaOferte(SelArtOferta);
    else
        SelArtOferta->DoSelectArtOfe();
}

void TEGenFact::MakeOfertaStocLink()
{
    if (!DateValide(false))
        return;
    std::unique_ptr<TESelFromStoc> p(new TESelFromStoc(Application, StocLocal.get(),
                                                        [this](TDataSet *d) { DoSelectArt(d); },
                                                        [this] { RefreshStocView(); }, ManevraMaster.get()));
    struct Garda
    {
        ~Garda() { ESelFromStoc = nullptr; }
    } garda;
    // Works like the pick for orders, but leaves NumarParcurgeri as the picker has it and writes
    // nothing back to the offer row afterwards.
    ESelFromStoc = p.get();
    p->SpeedButton = true;
    p->ProcessLines = true;
    p->StocReal = DCStoc.get();
    p->GridStocLocal->FilterCaption = FilterCaption;
    DCStoc->Close();
    DCStoc->Open();
    p->GridStocLocal->FilterCaption = String();
    if (SelArtOferta && SelArtOferta->PrelAutomataDinStoc)
        p->GridStocLocalColumns1TitleButtonClick();
    else if (ArataStoc)
        ArataStoc(p.get());
    else
        p->ShowModal();
}

void TEGenFact::OfertaStocLinkPreluatChanged()
{
    TDataSet *o = SelArtOferta && SelArtOferta->Oferte ? SelArtOferta->Oferte.get() : nullptr;
    if (!o || o->IsEmpty())
        return;
    struct Garda
    {
        TESelArtOferta *s;
        ~Garda() { s->fSkipDataChange = false; }
    } garda{SelArtOferta};
    SelArtOferta->fSkipDataChange = true;
    // raised from the quantity's own change, the row is still being edited: it stays so for the chooser
    const bool inEditare = o->State() == dsEdit || o->State() == dsInsert;
    Editeaza(o);
    // Unlike the order lines, an offer line is not compared with the links: any quantity other
    // than 0 sets the mark to 1.
    o->FieldByName("PrelDinStoc")->SetAsInteger(Real(o, "Cant") != 0 ? 1 : 0);
    if (!inEditare)
        o->Post();
}

// ---------------------------------------------------------------------------------------------------------------
// quantities on the generator

String TEGenFact::CampCodLinieComanda() const { return TipDoc == 24 ? "CODCMDPRODMAT" : "CODLINIECOMANDA"; }

namespace
{
double SumaLink(TDataSet *ManLink, const String &Filtru, const char *Camp)
{
    TMemTable c(nullptr);
    // The filter is put on a clone, so ManLink keeps its own rows in view and its position.
    c.CloneCursor(*ManLink);
    c.SetFilter(Filtru);
    c.SetFiltered(true);
    double s = 0;
    for (c.First(); !c.Eof(); c.Next())
        s += Real(&c, Camp);
    return s;
}
} // namespace

double TEGenFact::CmdPreluatPeGenerator(int64_t CodLinieComanda)
{
    // The links are summed on the order-line field of the document kind, the same one the locks
    // use; with no link the result is 0.
    return SumaLink(ManLink.get(), CampCodLinieComanda() + " = " + IntToStr(CodLinieComanda), "Cant");
}

double TEGenFact::CmdPreluatPeGeneratorArtEkiv(int64_t CodLinieComanda, int64_t CodObiectEchiv)
{
    // Counts CantArtEchiv instead of Cant, restricted to one equivalent article of the order line.
    return SumaLink(ManLink.get(),
                    "CODLINIECOMANDA = " + IntToStr(CodLinieComanda) + " AND CODOBIECTECHIV = " +
                        IntToStr(CodObiectEchiv),
                    "CantArtEchiv");
}

// What is still to be taken is the wanted quantity less what this generator has linked and less
// what other users hold: 20 wanted, 8 linked and 5 held elsewhere leave 7. Nothing stops the
// result from going below 0.
double TEGenFact::KantDeStinsDePecomanda(int64_t CodLinieComanda)
{
    if (SelCmdCl && SelCmdCl->GenerareDinEchivalente && SelCmdCl->Echivalente)
    {
        // With equivalents the wanted quantity comes from the current row of Echivalente, so that
        // row must be the article being picked.
        TDataSet *e = SelCmdCl->Echivalente.get();
        return Real(e, "Cant") - CmdPreluatPeGeneratorArtEkiv(CodLinieComanda, Cod(e, "CodObiectEchiv")) -
               CantCmdPreluataAltiUseri(CodLinieComanda);
    }
    TDataSet *v = SelCmdCl ? SelCmdCl->ViewNesosite : nullptr;
    return Real(v, "Preluat") - CmdPreluatPeGenerator(CodLinieComanda) - CantCmdPreluataAltiUseri(CodLinieComanda);
}

// ---------------------------------------------------------------------------------------------------------------
// links

void TEGenFact::BeforeDeleteManLink(TDataSet *DataSet)
{
    // The lock is known by the order line and CodIes1, both read from the row, so it has to be
    // released before the row disappears.
    UnLockCantStinsaCmd(Cod(DataSet, CampCodLinieComanda()), Cod(DataSet, "CodIes1"));
}

void TEGenFact::DsManLinkDataChange(TField *Field)
{
    // A call without a field, as on a move to another row, is ignored; otherwise walking through
    // the links would lock again and again.
    if (!Field || Field->FieldName().toUpper() != "CANT")
        return;
    TDataSet *d = ManLink.get();
    // Passes the full new quantity of the current link, not the difference from the old one.
    LockCantStinsaCmd(Cod(d, CampCodLinieComanda()), Cod(d, "CodIes1"), Real(d, "Cant"));
}

// Takes out each line tied to an order. A null CodLinieComanda reads as 0, so lines without an
// order stay.
void TEGenFact::RupeLinkCmd()
{
    // the line's stock goes back before it goes, as a line removed by hand does
    StergeLinii([](TDataSet *l) { return Cod(l, "CodLinieComanda") != 0; }, true);
}

// ---------------------------------------------------------------------------------------------------------------
// delivery notes (kind 26)

void TEGenFact::SelecteazaAvize()
{
    const TDateTime data = ManevraMaster->FieldByName("DataDoc")->AsDateTime();
    Tinut<TFacturareAvize> t{FacturareAvize,
                             std::make_unique<TFacturareAvize>(26, int32_t(HI("Partener")), data, ManevraFact.get(),
                                                               ManLink.get(), nullptr, 0,
                                                               int32_t(HI("CodLocatie")), 0, true)};
    FacturareAvize = t.Obiect.get();
    // The delivery-note chooser gets the generator itself, where the order chooser gets two
    // events.
    FacturareAvize->Generator = this;
    if (RuleazaAlegere)
        RuleazaAlegere(FacturareAvize);
    else
        FacturareAvize->DoSelectAvizCmd();
}

String TEGenFact::GetNrAviz(int64_t CodLinie)
{
    // Goes from the note's line to its header, where the number is kept; a line not found gives
    // empty text.
    return PrimaValoare("SELECT i.nrdoc FROM <OWNER>.iesiri i inner join <OWNER>.iesiri1 i1 on i1.codies = i.codies "
                        "WHERE i1.codies1 = " +
                        IntToStr(CodLinie));
}

String TEGenFact::GetObsAviz(int64_t CodLinie)
{
    return PrimaValoare("SELECT i.obs FROM <OWNER>.iesiri i inner join <OWNER>.iesiri1 i1 on i1.codies = i.codies "
                        "WHERE i1.codies1 = " +
                        IntToStr(CodLinie));
}

void TEGenFact::AfterLinieAvizImportata(TDataSet *DataSet)
{
    // Without a dataset the current line of ManevraFact is completed.
    TDataSet *l = DataSet ? DataSet : ManevraFact.get();
    Editeaza(l);
    l->FieldByName("Zile")->SetAsInteger(
        AnalizaTermenPlata(KConstZilePlata, int32_t(HI("ScadentaV")), 0, TipTermenPlata));
    const int64_t linie = Cod(l, "CodLinieAviz");
    // This replaces the text already in ObsAviz, and must come before the note's own remark is
    // appended below.
    if (Constanta("NrAvizInObsFact") == 1)
        l->FieldByName("ObsAviz")->SetAsString("AE " + GetNrAviz(linie));
    if (Constanta("ObsAvizInObsFact") == 1)
    {
        // The remark is joined to whatever ObsAviz holds by now: "AE 15" and "fragil" give "AE 15
        // - fragil", while an empty field takes the remark alone.
        const String obs = GetObsAviz(linie), acum = l->FieldByName("ObsAviz")->AsString();
        l->FieldByName("ObsAviz")->SetAsString(acum.isEmpty() ? obs : acum + " - " + obs);
    }
    l->Post();
}
