// Equivalent articles of the source rows (another article delivered in place of the ordered one), the links the
// document being edited already holds given back to the rows, the production rows' levels and parity, the
// delivery from stock started from the grid and the lines the equivalents generate.
#include "documents/linesources/SelAvizCmd.h"
#include "documents/linesources/SelAvizCmdLegaturi.h"
#include "documents/linesources/SelAvizCmdSql.h"

#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NContDB.h"
#include "sales/offers/CEchivArtCmd.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/ExtCtrls.h"

#include <map>
#include <memory>

using selaviz::Camp;
using selaviz::Constanta;
using selaviz::Filtreaza;
using selaviz::Scrie;
using selaviz::TFaraControale;
using selaviz::TFaraFiltru;
using selaviz::TSteag;

namespace
{
// Handles articles delivered in place of the ordered ones, from their entry to the document's
// lines. Echivalente holds them by CodLinieStinsa, which matches column 4 of the source row; the
// row carries a flag in column 33 and the total in column 34, and the three must be kept in step.
// They come from the dialog, from copying to other rows, from a report or from links already in
// the document. CheckLagaturiEchivalente turns them into lines of DocTbl and links of DocLink.
// FilterEchivalente narrows the table to one row and has to be undone afterwards.
double Nr(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

void Eroare(const String &Mesaj) { MultiLangMsgDlg(Mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0); }

// Suspends the chooser's reaction to the source rows' changes, also when the call throws.
struct TFaraReactie
{
    bool &f;
    bool vechi;
    // Remembers the flag's earlier value and puts that back instead of false, so a nested use does
    // not switch the reaction on too soon.
    explicit TFaraReactie(bool &Flag) : f(Flag), vechi(Flag) { f = true; }
    ~TFaraReactie() { f = vechi; }
};


// The columns an equivalent copies from its source (the report, another row's equivalent) after CantEchivalata.
const char *const kColoaneEchiv[] = {"CodObiectEchiv", "DenObiectEchiv", "Paritate", "UMSec", "DenUM",
                                     "ContServiciu", "CodTVA", "CodAccize", "CodTaxa1", "CodTaxa2",
                                     "GestImplicita", "ProcTVA"};

// Appends one equivalent of a row: the columns of Sursa by name, Cant from the quantity and parity, kind "=".
void AdaugaEchivalenta(TDataSet *Tinta, int64_t LinieStinsa, int64_t Index, double Cant, TDataSet *Sursa)
{
    Tinta->Append();
    Tinta->FieldByName("CodLinieStinsa")->SetAsLargeInt(LinieStinsa);
    Tinta->FieldByName("IndexLocal")->SetAsLargeInt(Index);
    Tinta->FieldByName("CantEchivalata")->SetAsFloat(Cant);
    for (const char *c : kColoaneEchiv)
        Scrie(Tinta->FindField(c), Sursa->FindField(c));
    // Has to follow the column loop, because the parity is read from the new record: 5 with parity
    // 2 gives 10. Nr reads a missing or null parity as 0, which makes Cant 0.
    Tinta->FieldByName("Cant")->SetAsFloat(Cant * Nr(Tinta, "Paritate"));
    Tinta->FieldByName("TipLinie")->SetAsString("=");
    Tinta->Post();
}

// The row of a report for a source row: by order line and programme line when both have one, else by line.
bool GasesteRaport(TDataSet *Raport, TDataSet *Rand)
{
    // A report that is absent or closed counts as no match, so callers need no check of their own.
    // On a match the report stays on the found record, and callers read its fields from there.
    if (!Raport || !Raport->Active())
        return false;
    const Variant linie = Rand->FieldByName("CodDoc")->Value();
    if (Raport->FindField("CodProgramF1") && Rand->FindField("CodProgramF1"))
        return Raport->Locate("CODCMDPRODMAT;CODPROGRAMF1",
                              Variant(VarArrayOf({linie, Rand->FieldByName("CodProgramF1")->Value()})), {});
    return Raport->Locate("CODCMDPRODMAT", linie, {});
}

bool ModulIntrariIncarcat() { return IntrariDB != nullptr; }
} // namespace

void SolveParitateAndPrioritateNivelProductie(TDataSet *aTbl, TDataSet *aTblAlimentare,
                                              TDataSet *aTblAlimentareSuplim, TDataSet *aTblEchiv,
                                              TDataSet *aTblAlimEchiv, bool DoNivel, bool DoParitate,
                                              int32_t TipDoc)
{
    if (!aTbl || !aTbl->Active())
        return;
    TFaraControale fc{aTbl};
    // Turns the levels round within each client order line by measuring them from the deepest one.
    // Levels 1, 2, 3 become 3, 2, 1 for TipDoc 7 and 2, 1, 0 for the other types. The maximum
    // needs a full pass of its own, as rewriting during the search would mix old and new levels. A
    // second run over the same rows would turn the order round again.
    if (DoNivel && aTbl->FindField("Nivel") && aTbl->FindField("CodCmdCli1"))
    {
        // the deepest level of each client order line first
        std::map<int64_t, int64_t> maxim;
        for (aTbl->First(); !aTbl->Eof(); aTbl->Next())
        {
            const int64_t cmd = aTbl->FieldByName("CodCmdCli1")->AsLargeInt(),
                          nivel = aTbl->FieldByName("Nivel")->AsLargeInt();
            auto it = maxim.find(cmd);
            if (it == maxim.end() || nivel > it->second)
                maxim[cmd] = nivel;
        }
        for (aTbl->First(); !aTbl->Eof(); aTbl->Next())
        {
            const int64_t m = maxim[aTbl->FieldByName("CodCmdCli1")->AsLargeInt()];
            const int64_t nivel = aTbl->FieldByName("Nivel")->AsLargeInt();
            aTbl->Edit();
            aTbl->FieldByName("Nivel")->SetAsLargeInt(TipDoc == 7 ? m - nivel + 1 : m - nivel);
            aTbl->Post();
        }
    }
    // These two choose how a matching report is used, and rebut is tested first. Without the
    // module loaded, rebut is false and raportPeIntrare true; the load test stands first in both,
    // so IntrariDB is not dereferenced while null. When neither holds, the first report supplies
    // at most the price.
    const bool rebut = ModulIntrariIncarcat() && IntrariDB->NotaDeRebut();
    const bool raportPeIntrare = !ModulIntrariIncarcat() || IntrariDB->FromRaportare ||
                                 Constanta("OpenNPInCmdInt") != 1;
    auto F = [aTbl](const char *n) { return aTbl->FieldByName(n); };
    for (aTbl->First(); !aTbl->Eof(); aTbl->Next())
    {
        aTbl->Edit();
        // Done before the reports are looked at, so a parity found in the first report can still
        // replace this 1.
        if (DoParitate)
            if (TField *u = aTbl->FindField("UMSecSursa"); u && u->AsInteger() == 0)
                F("Paritate")->SetAsFloat(1);
        if (GasesteRaport(aTblAlimentare, aTbl))
        {
            TDataSet *r = aTblAlimentare;
            const double parRaport = Nr(r, "Paritate");
            if (rebut)
            {
                // Here the report's Rebut is the quantity taken, and Rest falls by the same
                // amount: Rest 10 with Rebut 3 leaves 7.
                F("Preluat")->SetAsFloat(Nr(r, "Rebut"));
                F("Rest")->SetAsFloat(Nr(aTbl, "Rest") - Nr(r, "Rebut"));
                F("Paritate")->SetAsFloat(parRaport);
                Scrie(aTbl->FindField("CodUM1"), r->FindField("UMSec"));
                Scrie(aTbl->FindField("DenUM"), r->FindField("Den_UM1"));
                // PerformLink reads this flag too: at 1 it divides link quantities by column 28,
                // unless that is zero.
                if (parRaport != 1 && aTbl->FindField("UMSecSursa"))
                    F("UMSecSursa")->SetAsInteger(1);
            }
            else if (raportPeIntrare)
            {
                Scrie(aTbl->FindField("CodUM1"), r->FindField("UMSec"));
                Scrie(aTbl->FindField("DenUM"), r->FindField("Den_UM1"));
                const double raportat = Nr(r, "Raportat");
                double q = raportat;
                // The cast cuts off the part of a pack: 25 reported with 10 to a pack gives 2
                // packs, so q becomes 20.
                const double div = Nr(aTbl, "DivCantUM1");
                // a product counted in whole packs takes whole packs only
                if (div != 0 && Nr(aTbl, "RelatieUM1") == 0 && Nr(aTbl, "UM1") == 1)
                    q = double(int64_t(q / div)) * div;
                F("Preluat")->SetAsFloat(q);
                // Takes the same share of the report's TotalUM1 as q is of CantAcceptat: q 20 out
                // of 40 with TotalUM1 8 gives 4. The test for zero protects the division.
                if (Nr(aTbl, "RelatieUM1") > 0 && aTbl->FindField("PreluatUMs") && Nr(aTbl, "CantAcceptat") != 0)
                    F("PreluatUMs")->SetAsFloat(q / Nr(aTbl, "CantAcceptat") * Nr(r, "TotalUM1"));
                F("Rest")->SetAsFloat(Nr(aTbl, "Rest") - raportat);
                // Uses the PreluatUMs just written, so it has to stay after that step.
                if (aTbl->FindField("CantUMs"))
                    F("CantUMs")->SetAsFloat(Nr(aTbl, "CantUMs") - Nr(aTbl, "PreluatUMs"));
                F("Paritate")->SetAsFloat(parRaport);
                if (aTblEchiv && aTblAlimEchiv && aTblAlimEchiv->Active())
                {
                    // The report's own line key selects its equivalents, which are copied to
                    // aTblEchiv with IndexLocal starting again at 1 for each report line. The sum
                    // of their quantities becomes the row's total.
                    const int64_t linie = r->FieldByName("CodCmdProdMat")->AsLargeInt();
                    TFaraFiltru ff{aTblAlimEchiv};
                    Filtreaza(aTblAlimEchiv, "codliniestinsa = " + IntToStr(linie));
                    double total = 0;
                    int64_t index = 0;
                    for (; !aTblAlimEchiv->Eof(); aTblAlimEchiv->Next())
                    {
                        const double c = Nr(aTblAlimEchiv, "CantEchivalata");
                        AdaugaEchivalenta(aTblEchiv, aTblAlimEchiv->FieldByName("CodLinieStinsa")->AsLargeInt(),
                                          ++index, c, aTblAlimEchiv);
                        total += c;
                    }
                    // The sum is tested after rounding to 7 decimals, so a trace such as
                    // 0.00000001 left by floating point does not mark the row. The total is stored
                    // unrounded.
                    if (QlvRound(total, 7) != 0)
                    {
                        F("CANTECHIVALATA")->SetAsFloat(total);
                        F("ECHIVALENTA")->SetAsInteger(1);
                    }
                }
            }
            // The cast compares the whole part of the price: 1.2 replaces PRET, while 0.75 leaves
            // it as it was.
            if (TField *p = r->FindField("Pret"); p && int64_t(p->AsFloat()) > 0)
                F("PRET")->SetAsFloat(p->AsFloat());
        }
        // Skipped when rebut holds and IesiriDB is loaded. Otherwise a match here replaces
        // whatever Preluat holds by now, so this step has to come after the first report.
        if (!(rebut && IesiriDB) && GasesteRaport(aTblAlimentareSuplim, aTbl))
        {
            F("Preluat")->SetAsFloat(Nr(aTblAlimentareSuplim, "Raportat"));
            F("Rest")->SetAsFloat(Nr(aTbl, "Rest") - Nr(aTblAlimentareSuplim, "Raportat"));
        }
        aTbl->Post();
    }
    aTbl->First();
}

// ---- the equivalents of a row

TMemTable *TESelAvizCmd::EchivalenteClone()
{
    // Built on first use and then kept; FEchivClone owns it, so callers must not delete the
    // pointer. The clone shares the records of Echivalente but has its own position and filter,
    // which lets MultiplicaEchivalentaCurenta read through one cursor and append through the
    // other.
    if (!FEchivClone)
    {
        FEchivClone = std::make_unique<TMemTable>();
        FEchivClone->CloneCursor(*Echivalente, true, false);
    }
    return FEchivClone.get();
}

void TESelAvizCmd::FilterEchivalente()
{
    // The key is read once, at the call. If ViewNesosite moves afterwards, both cursors go on
    // showing the former row's equivalents until this method is called again.
    const String f = "CodLinieStinsa = " + IntToStr(ViewNesosite->Fields(4)->AsLargeInt());
    for (TDataSet *d : {static_cast<TDataSet *>(Echivalente.get()), static_cast<TDataSet *>(EchivalenteClone())})
    {
        d->SetFiltered(false);
        d->SetFilter(f);
        d->SetFiltered(true);
        d->First();
    }
}

void TESelAvizCmd::UndoFilterEchivalente()
{
    // Clears the filter completely and does not bring back an earlier one. With nested use, the
    // first undo already makes the equivalents of all rows visible.
    for (TDataSet *d : {static_cast<TDataSet *>(Echivalente.get()), static_cast<TDataSet *>(EchivalenteClone())})
    {
        d->SetFiltered(false);
        d->SetFilter(String());
    }
}

void TESelAvizCmd::PreiaEchivalenta()
{
    TDataSet *v = ViewNesosite;
    // An equivalent replaces part of the quantity taken, so column 10 must not be zero, and the
    // source view must have the MatEchiv column.
    if (v->Fields(10)->AsFloat() == 0 || !v->FindField("MatEchiv"))
    {
        Eroare("Pentru a preciza articolul echivalent trebuie sa preiei mai intai cantitatea ...");
        return;
    }
    TEchivLink link{Echivalente.get(), v, "CodLinieStinsa"};
    double total = 0;
    {
        TEEchivArtCmd dlg(this, link);
        dlg.CantDeEchivalat = v->Fields(10)->AsFloat();
        dlg.SetCaption(Format(String("Articole echivalente pentru : %s"), {v->Fields(32)->AsString()}));
        // Set before the window opens, so that it works on the current row's equivalents alone.
        FilterEchivalente();
        struct TFaraFiltruEchiv
        {
            TESelAvizCmd &e;
            ~TFaraFiltruEchiv() { e.UndoFilterEchivalente(); }
        } garda{*this};
        dlg.ShowModal();
        // Read while the filter still stands, so IsEmpty speaks of this row only. The guard lifts
        // the filter when the block ends.
        total = Echivalente->IsEmpty() ? 0 : dlg.TotalEchivalat();
    }
    // A total of zero clears the flag and the stored total together, so a row whose equivalents
    // were all removed in the window is unmarked.
    const bool are = total != 0;
    v->Edit();
    v->Fields(33)->SetAsInteger(are ? 1 : 0);
    v->Fields(34)->SetAsFloat(are ? total : 0);
    v->Post();
}

void TESelAvizCmd::MultiplicaEchivalentaCurenta()
{
    TDataSet *v = ViewNesosite;
    const int64_t linie = v->Fields(4)->AsLargeInt(), obiect = v->Fields(6)->AsLargeInt();
    // The current row's taken quantity is the divisor in the scaling below, hence the return on
    // zero.
    const double p0 = v->Fields(10)->AsFloat();
    if (p0 == 0)
        return;
    FilterEchivalente();
    struct TLaIesire
    {
        TESelAvizCmd &e;
        ~TLaIesire() { e.UndoFilterEchivalente(); }
    } garda{*this};
    TFaraControale fc{v};
    const int recno = v->RecNo();
    // the current row's equivalents, read before the appends move the table
    struct TEchiv
    {
        int64_t Index;
        double Cant;
    };
    std::vector<TEchiv> surse;
    for (Echivalente->First(); !Echivalente->Eof(); Echivalente->Next())
        surse.push_back({Echivalente->FieldByName("IndexLocal")->AsLargeInt(), Nr(Echivalente.get(), "CantEchivalata")});
    TMemTable *clona = EchivalenteClone();
    for (v->Next(); !v->Eof(); v->Next())
    {
        const int64_t tinta = v->Fields(4)->AsLargeInt();
        const double prel = v->Fields(10)->AsFloat();
        // A target must have the same article, something taken and no equivalents yet, so a row
        // that was given its own keeps them. Rows above the current one are not reached, because
        // the walk starts with Next.
        if (tinta == linie || v->Fields(6)->AsLargeInt() != obiect || prel == 0 || v->Fields(33)->AsInteger() != 0)
            continue;
        double total = 0;
        for (const TEchiv &s : surse)
        {
            // Copies reuse the source's IndexLocal, so the number alone is not unique in the
            // table. It finds the right record because Echivalente is still filtered to the source
            // row.
            Echivalente->Locate("IndexLocal", Variant(s.Index), {});
            // Scales with the quantity taken: 4 replaced out of 10 becomes 2 on a row where 5 are
            // taken.
            const double c = s.Cant * prel / p0;
            // The new record carries another row's key and would not fit the filter set on the
            // clone, so that filter is lifted first. Echivalente keeps its own.
            clona->SetFiltered(false);
            AdaugaEchivalenta(clona, tinta, s.Index, c, Echivalente.get());
            total += c;
        }
        v->Edit();
        v->Fields(33)->SetAsInteger(1);
        v->Fields(34)->SetAsFloat(total);
        v->Post();
    }
    v->SetRecNo(recno);
}

void TESelAvizCmd::EchivalentaTitleButtonClick()
{
    if (MultiLangMsgDlg("Preiei echivalenta curenta si la articolele de mai jos ?", String(), mtConfirmation,
                        taCenter, {mbYes, mbNo}, mbYes, 0) != qmrYes)
        return;
    if (ViewNesosite->Fields(33)->AsInteger() != 1)
    {
        Eroare("Nu ai definit echivalente pentru pozitia curenta !");
        return;
    }
    MultiplicaEchivalentaCurenta();
}

void TESelAvizCmd::AvizeGridEditButtonClick()
{
    TField *c = AvizeGrid ? AvizeGrid->SelectedField() : nullptr;
    const String n = c ? UpperCase(c->FieldName()) : String();
    if (n == "ECHIVALENTA")
        PreiaEchivalenta();
    else if (n == "PRELDINSTOC" && ViewNesosite->Fields(44)->AsInteger() == 1 && OnSelectDinStoc)
    {
        // The handler runs with this flag telling whether the row has equivalents, and the guard
        // lowers it again even if the handler throws.
        GenerareDinEchivalente = ViewNesosite->Fields(33)->AsInteger() == 1;
        struct TLaIesire
        {
            bool &f;
            ~TLaIesire() { f = false; }
        } garda{GenerareDinEchivalente};
        OnSelectDinStoc(this);
    }
}

void TESelAvizCmd::LivrareAutomataDinStoc()
{
    TDataSet *v = ViewNesosite;
    // The table is emptied and filled with the articles of the rows that column 44 opens for
    // delivery from stock, before the first handler is called. An article that stands on two such
    // rows is inserted twice.
    CurataTabla("TMP_MANEVRA");
    {
        TFaraControale fc{v};
        for (v->Last(); !v->Bof(); v->Prior())
            if (v->Fields(44)->AsInteger() == 1)
            {
                Qlv32_MainSQLConnection->ExecSQL("INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (" +
                                                 IntToStr(v->Fields(6)->AsLargeInt()) + ")");
                Qlv32_MainSQLConnection->Commit();
            }
    }
    SetModLivrareGenerator(RModLivrare ? RModLivrare->ItemIndex() : 0);
    struct TLaIesire
    {
        TESelAvizCmd &e;
        // Both flags are down before OnEndPreluareAutomata is called. As the guard exists before
        // the start event is raised, the end event follows also when a handler throws.
        ~TLaIesire()
        {
            e.PrelAutomataDinStoc = false;
            e.GenerareDinEchivalente = false;
            if (e.OnEndPreluareAutomata)
                e.OnEndPreluareAutomata(&e);
        }
    } garda{*this};
    PrelAutomataDinStoc = true;
    if (OnStartPreluareAutomata)
        OnStartPreluareAutomata(this);
    for (v->First(); !v->Eof(); v->Next())
    {
        if (v->Fields(44)->AsInteger() != 1)
            continue;
        // A row with equivalents calls the handler once for each of them, with Echivalente
        // standing on the one to deliver; another row calls it once with the flag down. The
        // handler must leave that cursor and the row's position alone, since both loops continue
        // from them.
        if (v->Fields(33)->AsInteger() == 1)
        {
            GenerareDinEchivalente = true;
            FilterEchivalente();
            struct TFaraFiltruEchiv
            {
                TESelAvizCmd &e;
                ~TFaraFiltruEchiv() { e.UndoFilterEchivalente(); }
            } f{*this};
            for (Echivalente->First(); !Echivalente->Eof(); Echivalente->Next())
                if (OnSelectDinStoc)
                    OnSelectDinStoc(this);
        }
        else
        {
            GenerareDinEchivalente = false;
            if (OnSelectDinStoc)
                OnSelectDinStoc(this);
        }
    }
}

void TESelAvizCmd::RModLivrareClick()
{
    // Saves the choice at each click. The automatic delivery does not read it back from here but
    // asks the control itself, and uses 0 when there is no control.
    WriteDefaultValue("GENERATOARE", "MODLIVRAUTOMATA", IntToStr(RModLivrare->ItemIndex()), "Defaults.Ini");
}

// ---- links already in the document

void TESelAvizCmd::PerformLink(TDataSet *aDocLink, int Semn)
{
    TDataSet *v = ViewNesosite;
    // Semn sets the direction: a negative one gives the linked quantities back to columns 8 and 9,
    // a positive one counts them as taken in column 10. A negative field position means the link
    // has no such column, and without the order line or the quantity there is nothing to match.
    if (!aDocLink || !aDocLink->Active() || !v || !v->Active() || fLINK_CodStins < 0 || fLINK_Cant < 0)
        return;
    if (FTipDoc == mArticoleCompuse && aDocLink->IsEmpty())
        return;
    TFaraReactie fr{fSkipDataChange};
    TFaraControale fc{v};
    TFaraFiltru ff{aDocLink};
    const String colStins = aDocLink->Fields(fLINK_CodStins)->FieldName();
    // Stays null for a negative Semn and for mArticoleCompuse, and a null here switches off the
    // rebuilding of equivalents further down.
    TField *orig = Semn > 0 && FTipDoc != mArticoleCompuse ? Camp(DocTbl, fDoc_CodObiectOrig) : nullptr;
    auto D = [this](int32_t p) { return Camp(DocTbl, p); };
    for (v->Last(); !v->Bof(); v->Prior())
    {
        const int64_t linie = v->Fields(4)->AsLargeInt();
        const String col = FTipDoc == mImbMifix ? NumeColImbMFLink() : colStins;
        if (!aDocLink->FindField(col))
            continue;
        Filtreaza(aDocLink, col + " = " + IntToStr(linie));
        TField *u = FTipDoc == mArticoleCompuse ? nullptr : v->FindField("UMSecSursa");
        // With the flag at 1 and 12 in column 28, a link quantity of 24 counts as 2 on the row. A
        // zero in column 28 turns the conversion off, so there is no division by it.
        const bool peParitate = u && u->AsInteger() == 1 && v->Fields(28)->AsFloat() != 0;
        double total = 0;
        int64_t index = 0;
        if (orig)
        {
            // New equivalents are numbered on from the highest IndexLocal the row already has,
            // because MultiplicaEchivalentaCurenta finds a record within its row by that number
            // alone.
            FilterEchivalente();
            for (Echivalente->First(); !Echivalente->Eof(); Echivalente->Next())
                index = std::max<int64_t>(index, Echivalente->FieldByName("IndexLocal")->AsLargeInt());
            UndoFilterEchivalente();
        }
        for (; !aDocLink->Eof(); aDocLink->Next())
        {
            double q = aDocLink->Fields(fLINK_Cant)->AsFloat();
            if (peParitate)
                q /= v->Fields(28)->AsFloat();
            v->Edit();
            if (Semn < 0)
            {
                // Rounding to 7 decimals at each addition keeps floating point remainders from
                // building up: 0.1 plus 0.2 is stored as 0.3, and later tests against zero stay
                // reliable.
                v->Fields(9)->SetAsFloat(QlvRound(v->Fields(9)->AsFloat() + q, 7));
                v->Fields(8)->SetAsFloat(QlvRound(v->Fields(8)->AsFloat() + q, 7));
            }
            else
                v->Fields(10)->SetAsFloat(QlvRound(v->Fields(10)->AsFloat() + QlvRound(Semn * q, 7), 7));
            v->Post();
            if (!orig || fLINK_CodParinte < 0 || !D(fDoc_Cod))
                continue;
            // Locate also places DocTbl on the parent line, from which the fields below are read.
            // A zero original article means the line delivers the ordered article itself, so there
            // is no equivalent to rebuild.
            if (!DocTbl->Locate(D(fDoc_Cod)->FieldName(), aDocLink->Fields(fLINK_CodParinte)->Value(), {}) ||
                orig->AsLargeInt() == 0)
                continue;
            // the line delivers an equivalent of the row
            TMemTable *e = Echivalente.get();
            // The link's quantity is used as stored, without the division applied to q, because
            // AdaugaArtEchiv writes CantEchivalata to the link unchanged.
            const double cant = aDocLink->Fields(fLINK_Cant)->AsFloat();
            e->Append();
            e->FieldByName("CodLinieStinsa")->SetAsLargeInt(linie);
            e->FieldByName("IndexLocal")->SetAsLargeInt(++index);
            e->FieldByName("CantEchivalata")->SetAsFloat(cant);
            Scrie(e->FieldByName("CodObiectEchiv"), D(fDoc_CodObiect));
            Scrie(e->FieldByName("DenObiectEchiv"), D(fDoc_DenObiect));
            Scrie(e->FieldByName("Paritate"), D(fDoc_ParitateOrig));
            Scrie(e->FieldByName("TipLinie"), D(fDoc_TipLinie));
            Scrie(e->FieldByName("UMSec"), D(fDoc_UM));
            Scrie(e->FieldByName("DenUM"), D(fDoc_DenUM));
            Scrie(e->FieldByName("ContServiciu"), D(fDoc_ContServiciu));
            Scrie(e->FieldByName("CodTVA"), D(fDoc_CodTVA));
            Scrie(e->FieldByName("CodAccize"), D(fDoc_CodAccize));
            Scrie(e->FieldByName("CodTaxa1"), D(fDoc_CodTaxa1));
            Scrie(e->FieldByName("CodTaxa2"), D(fDoc_CodTaxa2));
            Scrie(e->FieldByName("GestImplicita"), D(fDoc_GestImplicita));
            Scrie(e->FieldByName("ProcTVA"), D(fDoc_ProcTVA));
            e->FieldByName("Cant")->SetAsFloat(cant * Nr(e, "Paritate"));
            e->Post();
            total += cant;
        }
        // Column 34 is increased, not replaced, so equivalents the row had before keep their share
        // in the total.
        if (orig && QlvRound(total, 7) != 0)
        {
            v->Edit();
            v->Fields(34)->SetAsFloat(v->Fields(34)->AsFloat() + total);
            v->Fields(33)->SetAsInteger(1);
            v->Post();
        }
    }
}

// ---- the lines of the equivalents

void TESelAvizCmd::CheckLagaturiEchivalente()
{
    const int64_t linie = ViewNesosite->Fields(4)->AsLargeInt();
    FilterEchivalente();
    struct TLaIesire
    {
        TESelAvizCmd &e;
        ~TLaIesire() { e.UndoFilterEchivalente(); }
    } garda{*this};
    // New and changed equivalents are dealt with first, then the lines whose equivalent is gone.
    // Both steps need Echivalente filtered to this row, as the second one decides by whether the
    // article can still be found there.
    CheckLegaturiNoiEchiv(linie);
    RupeLegaturiAnulate(linie);
}

void TESelAvizCmd::CheckLegaturiNoiEchiv(int64_t LinieStinsa)
{
    TFaraFiltru f{DocLink};
    for (Echivalente->First(); !Echivalente->Eof(); Echivalente->Next())
    {
        const int64_t obiect = Echivalente->FieldByName("CodObiectEchiv")->AsLargeInt();
        // The two checks work on the current records of DocLink and DocTbl, so they rely on this
        // call having found the pair for this row and article.
        if (PozitionareDocLink(LinieStinsa, obiect))
        {
            CheckCantArtEchiv();
            CheckPretArtEchiv();
        }
        else
            AdaugaArtEchiv();
    }
}

void TESelAvizCmd::AdaugaArtEchiv()
{
    TDataSet *v = ViewNesosite, *d = DocTbl, *l = DocLink;
    TMemTable *e = Echivalente.get();
    auto S = [v](const char *n) { return v->FindField(n); };
    auto D = [d](int32_t p) { return Camp(d, p); };
    auto L = [l](int32_t p) { return Camp(l, p); };
    auto E = [e](const char *n) { return e->FieldByName(n); };
    // Lifts the filter before the append, so that the new link can't be hidden by a condition it
    // does not meet yet.
    DocLink->SetFiltered(false);
    d->Append();
    l->Append();
    if (D(fDoc_NrDocLink))
        D(fDoc_NrDocLink)->SetAsString(v->Fields(0)->AsString() + " " + v->Fields(1)->AsString());
    D(fDoc_TipLinie)->SetAsString(E("TipLinie")->AsString());
    D(fDoc_CodObiect)->SetAsLargeInt(E("CodObiectEchiv")->AsLargeInt());
    D(fDoc_DenObiect)->SetAsString(E("DenObiectEchiv")->AsString());
    // Keeps the ordered article beside the delivered one. A value other than 0 here is how
    // PerformLink and RupeLegaturiAnulate recognise a line that delivers an equivalent.
    D(fDoc_CodObiectOrig)->SetAsLargeInt(v->Fields(6)->AsLargeInt());
    Scrie(D(fDoc_ParitateOrig), E("Paritate"));
    // The quantity written below is already multiplied by the equivalent's parity, so the line's
    // own parity is 1 and the multiplier is kept apart in fDoc_ParitateOrig.
    D(fDoc_Paritate)->SetAsFloat(1);
    if (D(fDoc_ProcTVA) && S("ProcTVA"))
        Scrie(D(fDoc_ProcTVA), E("ProcTVA"));
    Scrie(D(fDoc_UM), E("UMSec"));
    Scrie(D(fDoc_DenUM), E("DenUM"));
    // Each value comes from the equivalent, but only when the source view has a column of that
    // name; otherwise the line's field is left alone.
    for (auto [p, n] : {std::pair{fDoc_CodTVA, "CodTVA"}, {fDoc_CodAccize, "CodAccize"}, {fDoc_CodTaxa1, "CodTaxa1"},
                        {fDoc_CodTaxa2, "CodTaxa2"}, {fDoc_GestImplicita, "GestImplicita"}})
        if (S(n))
            Scrie(D(p), E(n));
    if (E("TipLinie")->AsString() == "S")
    {
        Scrie(D(fDoc_ContServiciu), E("ContServiciu"));
        if (D(fDoc_SimbolContServ))
            D(fDoc_SimbolContServ)->SetAsString("(" + GetSimbolCont(E("ContServiciu")->AsLargeInt(), KConst) + ")");
    }
    if (AfterArtSelected)
        AfterArtSelected(d);
    // The handler may have posted the line, so edit mode is asked for again before more fields are
    // written.
    TryToEdit(d);
    D(fDoc_Cant)->SetAsFloat(E("Cant")->AsFloat());
    double pret = v->Fields(5)->AsFloat();
    // Takes the AdDim percentage out of the price, since the percentage gets a field of its own
    // below: 110 with AdDim 10 gives 100. At -100 the divisor would be zero, so the price is set
    // to 0 instead.
    if (D(fDoc_AdDim))
        if (TField *ad = S("AdDim"))
            pret = ad->AsFloat() == -100 ? 0 : pret / ((ad->AsFloat() + 100) / 100);
    D(fDoc_Pret)->SetAsFloat(pret);
    TryToEdit(l);
    if (L(fLINK_CodParinte))
        L(fLINK_CodParinte)->SetAsLargeInt(D(fDoc_Cod)->AsLargeInt());
    L(fLINK_CodStins)->SetAsLargeInt(v->Fields(4)->AsLargeInt());
    // The link counts in terms of the ordered article and the line in terms of the delivered one:
    // 5 replaced at parity 2 puts 5 here and 10 on the line.
    L(fLINK_Cant)->SetAsFloat(E("CantEchivalata")->AsFloat());
    if (D(fDoc_AdDim) && S("AdDim"))
        D(fDoc_AdDim)->SetAsFloat(v->Fields(25)->AsFloat());
    if (D(fDoc_ProcDisc) && S("ProcDisc"))
        D(fDoc_ProcDisc)->SetAsFloat(v->Fields(26)->AsFloat());
    ScrieLinkSursa();
    if (S("CodComanda1"))
    {
        Scrie(D(fDoc_CodCmdInt1), S("CodComanda1"));
        Scrie(D(fDoc_CmdInt), v->Fields(1));
    }
    // The line is posted before the link, because the link carries the line's key as its parent.
    TryToPost(d);
    TryToPost(l);
}

void TESelAvizCmd::CheckCantArtEchiv()
{
    TField *lc = DocLink->Fields(fLINK_Cant);
    const double cant = Echivalente->FieldByName("CantEchivalata")->AsFloat();
    // The link's quantity decides for both records: when it already equals CantEchivalata, neither
    // the link nor the line is edited.
    if (lc->AsFloat() == cant)
        return;
    TryToEdit(DocLink);
    lc->SetAsFloat(cant);
    TryToPost(DocLink);
    TSteag s(inProcess);
    TryToEdit(DocTbl);
    const double paritate = Camp(DocTbl, fDoc_Paritate)->AsFloat();
    // Cant is divided by the line's own parity: 10 on a line with parity 2 is written as 5. A
    // parity of 0 counts as 1.
    DocTbl->Fields(fDoc_Cant)->SetAsFloat(Echivalente->FieldByName("Cant")->AsFloat() /
                                          (paritate != 0 ? paritate : 1));
    TryToPost(DocTbl);
}

void TESelAvizCmd::CheckPretArtEchiv()
{
    TSteag s(inProcess);
    const double paritate = Camp(DocTbl, fDoc_Paritate)->AsFloat(), pret = ViewNesosite->Fields(5)->AsFloat();
    const double par = paritate != 0 ? paritate : 1;
    // The line's price includes its parity, so it is divided for the comparison and multiplied
    // when written: a source price of 3 on a line with parity 2 is stored as 6.
    if (DocTbl->Fields(fDoc_Pret)->AsFloat() / par == pret)
        return;
    TryToEdit(DocTbl);
    DocTbl->Fields(fDoc_Pret)->SetAsFloat(pret * par);
    TryToPost(DocTbl);
}

void TESelAvizCmd::RupeLegaturiAnulate(int64_t LinieStinsa)
{
    TFaraFiltru f{DocLink};
    Filtreaza(DocLink, DocLink->Fields(fLINK_CodStins)->FieldName() + " = " + IntToStr(LinieStinsa));
    const String cheie = DocTbl->Fields(fDoc_Cod)->FieldName();
    TField *orig = Camp(DocTbl, fDoc_CodObiectOrig);
    while (!DocLink->Eof())
    {
        // A link is left alone when its line can't be found, when the line delivers the ordered
        // article itself, or when its equivalent still exists. The order of the tests matters,
        // since Locate puts DocTbl on the line that the next two read.
        if (fLINK_CodParinte < 0 || !DocTbl->Locate(cheie, DocLink->Fields(fLINK_CodParinte)->Value(), {}) ||
            orig->AsLargeInt() == 0 ||
            Echivalente->Locate("CodObiectEchiv", Variant(DocTbl->Fields(fDoc_CodObiect)->AsLargeInt()), {}))
        {
            DocLink->Next();
            continue;
        }
        // The count shows whether removing the line took its link away too. If it fell, the cursor
        // already stands on the following link, and a Next would skip that one.
        const int inainte = DocLink->RecordCount();
        // The caller gets the first chance to delete the line; it is deleted directly only when
        // that call returns false.
        if (!StergePrinApelant())
            DocTbl->Delete();
        // the link stays without a handler: the walk goes past it
        if (DocLink->RecordCount() >= inainte)
            DocLink->Next();
    }
}
