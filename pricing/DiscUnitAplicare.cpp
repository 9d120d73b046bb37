// Putting the automatic discounts of a sales document on its lines: as a percentage on each article line or
// as discount lines with the article lines regrouped; cancelling them and keeping the user's own; the prices
// and coefficients of the article lines under discount lines.
#include "pricing/DiscUnit.h"
#include "pricing/DiscInterogari.h"

#include "nomenclatures/NContDB.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvServerTexts.h"
#include "platform/rtl/DateTime.h"
#include "tools/QlvToolsStari.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace
{
// Shows a message with a single OK button; used where a run stops or finds nothing, so the caller
// just returns afterwards.
void Info(const String &Msg)
{
    MultiLangMsgDlg(Msg, "Informatie", mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// Closes an edit left open on the lines before they are walked through another cursor, because
// values not yet posted would be missing from what that cursor reads. A null or closed dataset and
// one that is merely browsing are left alone.
void PostPending(TDataSet *d)
{
    if (d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

// Tells a mark from a line key in the output list of the grouping. Line keys begin with a digit or
// a minus sign, so the first letter is enough; an empty string is no mark.
bool EsteMarcaj(const String &s)
{
    return !s.isEmpty() && (s.at(0) == 'G' || s.at(0) == 'T');
}

// The line kinds that carry goods, as opposed to discount and charge lines. A new kind of article
// line has to be added here, or the customer's rule and the regrouping will not see it as part of
// a group.
bool EsteArticol(const String &Tip)
{
    return Tip == "=" || Tip == "S" || Tip == "V" || Tip == "R";
}

template <class V>
bool Contine(const V &v, const String &s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Takes out the first occurrence only and does nothing when the text is absent. The grouping
// relies on this to tick lines off a copy until it is empty.
void Sterge(std::vector<String> &v, const String &s)
{
    auto it = std::find(v.begin(), v.end(), s);
    if (it != v.end())
        v.erase(it);
}

// Shows the hourglass for as long as the object lives, so that early returns and exceptions also
// give the pointer back. It goes back to the default pointer, not to the one shown before.
struct CursorOcupat
{
    CursorOcupat()
    {
        if (Screen)
            Screen->SetCursor(crHourGlass);
    }
    ~CursorOcupat()
    {
        if (Screen)
            Screen->SetCursor(crDefault);
    }
};

// A second cursor over the same lines with a position of its own. It takes the index of the source
// too, so that stepping through it follows the order in which the group and total lines act.
std::unique_ptr<TMemTable> Clona(TDataSet *d)
{
    auto c = std::make_unique<TMemTable>(nullptr);
    c->CloneCursor(*d, true);
    c->SetIndexName(d->IndexName());
    c->SetCachedUpdates(true);
    return c;
}
} // namespace

// The constant is read for the working month at every call. Missing or non-numeric text counts as
// 0, which means that manual discounts are kept; only the value 1 lets a run overwrite them.
int32_t TDiscountIesObj::ConstantaSuprascriu()
{
    const TAnLuna l = fg_AnLuna_Lucru();
    return StrToIntDef(GetValConstanta("SuprascriuDiscManual", l.An, l.Luna).trimmed(), 0);
}

// Criterion 8 is the fixed one for promotional articles and needs no lookup. The others are found
// only while the criteria cursor is open, that is during a run or a regrouping; outside them, or
// for an unknown code, the name is empty.
String TDiscountIesObj::GetDenCriteriu(int32_t CodCriteriu)
{
    if (CodCriteriu == 8)
        return "Articole promotionale";
    if (FCriteriiCursor && FCriteriiCursor->Active() && FCriteriiCursor->FindKey({Variant(int64_t(CodCriteriu))}))
        return FCriteriiCursor->Fields(1)->AsString();
    return String();
}

// ---- manual discounts and cancelling ----

bool TDiscountIesObj::xDiscManual()
{
    // True for a line whose discount was typed by the user and must be kept. It looks at the
    // current record of the table, so the caller has to position the table first.
    TField *m = FTable->FindField("DiscManual");
    return m && m->AsInteger() == 1 && ConstantaSuprascriu() != 1;
}

bool TDiscountIesObj::SuprascriuDiscManual()
{
    // The exact opposite of xDiscManual: the line may be overwritten when it has no manual mark,
    // when the document has no such column, or when the constant allows it. Keep the two
    // conditions in step.
    TField *m = FTable->FindField("DiscManual");
    return !m || m->AsInteger() != 1 || ConstantaSuprascriu() == 1;
}

void TDiscountIesObj::AnuleazaDiscounturi(TTipDiscount TipDisc)
{
    AnuleazaDiscounturiExt(TipDisc, false);
}

// Takes the discounts off the lines. Column mode clears the percentages and leaves discount lines
// in place; line mode deletes the discount lines and also clears both percentage columns of the
// articles. PastreazaTaxe matters in line mode alone. Manual values are copied to DiscountManual
// before anything is cleared, otherwise PuneDiscPeColoana could not put them back.
void TDiscountIesObj::AnuleazaDiscounturiExt(TTipDiscount TipDisc, bool PastreazaTaxe)
{
    PostPending(FTable);
    TField *manual = FTable->FindField("DiscManual");
    TField *obiect = FTable->FindField("CodObiect");
    TField *coloana = T(ColoanaDisc == colAdDim ? fld_AdDim : fld_ProcDisc);
    auto cod = [this] { return (fld_CodLinie >= 0 ? T(fld_CodLinie) : FTable->Fields(0))->AsString(); };
    auto tip = [this] { return T(fld_TipLinie) ? T(fld_TipLinie)->AsString() : String(); };
    // Goes from the last line up, so that deleting a line does not shift the ones still to be
    // visited. The count is checked again in case more than one line has disappeared after a
    // delete.
    for (int i = FTable->RecordCount(); i >= 1; --i)
    {
        if (i > FTable->RecordCount())
            continue;
        FTable->SetRecNo(i);
        // outside a run there is no list: the manual value has nowhere to go and nobody reads it
        if (DiscountManual && manual && manual->AsInteger() == 1 && coloana && coloana->AsFloat() != 0)
            DiscountManual->push_back({cod(), coloana->AsFloat()});
        const String t = tip();
        if (TipDisc == discColoana)
        {
            // With one article asked for, only its lines are touched. Otherwise the lines with bit
            // 4 are skipped: PuneDiscPeColoana sets that bit in a run for a single article, and a
            // general run must not undo it.
            const bool articol = DoarArticolul != 0
                                     ? obiect && obiect->AsLargeInt() == DoarArticolul
                                     : !(T(fld_Promotionat) && (T(fld_Promotionat)->AsInteger() & 4));
            if (!articol || LinieDiscount(t) || !SuprascriuDiscManual())
                continue;
            TryToEdit(FTable);
            if (T(fld_ProcDisc))
                T(fld_ProcDisc)->SetAsFloat(0);
            // Bit 2 marks a line with an automatic discount. It is subtracted only when present,
            // so the other bits survive: 6 becomes 4.
            if (T(fld_Promotionat) && (T(fld_Promotionat)->AsInteger() & 2))
                T(fld_Promotionat)->SetAsInteger(T(fld_Promotionat)->AsInteger() - 2);
            if (T(fld_AdDim) && !xDiscManual())
                T(fld_AdDim)->SetAsFloat(0);
            TryToPost(FTable);
        }
        else if (LinieDiscount(t))
        {
            // customs tax, excise and commission lines are no discounts of the partner: a regrouping keeps them
            if (PastreazaTaxe && t != "G" && t != "T")
                continue;
            // A discount line keeps its percentage in the quantity column. It is brought to 0 and
            // posted before the line is deleted.
            if (T(fld_Cant))
            {
                TryToEdit(FTable);
                T(fld_Cant)->SetAsFloat(0);
                TryToPost(FTable);
            }
            FTable->Delete();
        }
        else if (SuprascriuDiscManual())
        {
            TryToEdit(FTable);
            if (T(fld_ProcDisc))
                T(fld_ProcDisc)->SetAsFloat(0);
            if (T(fld_AdDim))
                T(fld_AdDim)->SetAsFloat(0);
            TryToPost(FTable);
        }
    }
}

// Both questions, the kind and the account, come before any write, so cancelling either leaves the
// lines as they were. The discount line is written before the percentage panel opens, and the
// method then returns true whatever the panels answer.
bool TDiscountIesObj::SelectTipDiscount(TControl *AlignControl, TValidareCont *ValidareCont, bool Adaugare, int)
{
    const bool grup = T(fld_TipLinie) && T(fld_TipLinie)->AsString() == "G";
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption("Tip discount / majorare");
    dlg.SetSorted(false);
    dlg.GridFont()->SetStyle({fsBold});
    dlg.Add("Discount / Majorare pe grupul de articole precedente", nullptr);
    dlg.Add("Discount / Majorare pe toate articolele precedente", nullptr);
    // A new line starts with the group choice selected; an existing one shows its own kind, and
    // anything that is not "G" is offered as a discount on all lines.
    dlg.SetSelectedIndex(!Adaugare && !grup ? 1 : 0);
    const int ales = dlg.Execute(AlignControl);
    if (ales < 0)
        return false;
    // An existing line proposes its own account, a new one or one without account the default
    // account of discounts.
    int32_t cont = FContDiscount;
    if (!Adaugare && T(fld_Cont) && T(fld_Cont)->AsInteger() != 0)
        cont = T(fld_Cont)->AsInteger();
    String simbol;
    // The account is asked only of users with the right to see accounts and when the form gave a
    // validator. Otherwise the proposed account is taken without a question and just its symbol is
    // looked up.
    if (AccesGranted("NCONT1") && ValidareCont && ValidareCont->Props)
    {
        QChar key(13);
        if (ValidareCont->Props->ShowSearch(key, AlignControl, 0, cont, 0) != mrOk || !ValidareCont->Props->View())
            return false;
        TDataSet *v = ValidareCont->Props->View();
        cont = v->Fields(0)->AsInteger();
        simbol = v->FieldByName("Simbol")->AsString();
    }
    else
        simbol = GetSimbolCont(cont);
    if (Adaugare && BeforeApplyDiscount)
        BeforeApplyDiscount(this);
    SetLinieDiscount(String(DiscTipuri[ales % 2]), cont, simbol, Adaugare, 0);
    // The percentage is typed into the quantity column of the line. When this panel answers 2, a
    // second one opens for the value column; both edit the line through the form's data source, so
    // the table has to stay on the new line.
    if (fld_Cant >= 0 &&
        TQlvDataPanelFrm::Execute(nullptr, FSursa, FTable->Fields(fld_Cant)->FieldName(), "Procent|%", nullptr, -1, -1,
                                  "Discount", nullptr, false, false, false, "Discount", nullptr, true) == 2 &&
        fld_Valoare >= 0)
        TQlvDataPanelFrm::Execute(nullptr, FSursa, FTable->Fields(fld_Valoare)->FieldName(), "Valoare", nullptr, -1,
                                  -1, "Discount", nullptr, false, false, false, "Discount", nullptr, true);
    if (AfterApplyDiscount)
        AfterApplyDiscount(this);
    return true;
}

// Adds a discount line given by its value instead of a percentage, with the default account and
// criterion 0, without any dialog. The value is written to the table's current record, so it
// counts on SetLinieDiscount leaving the table on the line it has added.
void TDiscountIesObj::AdaugaLinieDiscountValoric(QChar Tip, double valoare)
{
    const int32_t cont = FContDiscount;
    const String simbol = GetSimbolCont(cont);
    if (BeforeApplyDiscount)
        BeforeApplyDiscount(this);
    SetLinieDiscount(String(Tip), cont, simbol, true, 0);
    TryToEdit(FTable);
    if (T(fld_Valoare))
        T(fld_Valoare)->SetAsFloat(valoare);
    TryToPost(FTable);
    if (AfterApplyDiscount)
        AfterApplyDiscount(this);
}

// ---- the automatic run ----

void TDiscountIesObj::CalculDiscounturiAutomate(TTipDiscount TipDisc, bool FaraMesaj)
{
    // Both checks stand before anything is cancelled, so a document without partner or a firm
    // without a discount account keeps its discounts. Emulation may run without a partner.
    if (FCodPart == 0 && !DiscountEmulare)
    {
        Info("Nu ai selectat partenerul ...");
        return;
    }
    if (FContDiscount == 0)
    {
        Info("Nu ai introdus in constante ## Cont discount / majorare catre CLIENT");
        return;
    }
    // The list lives on the stack and DiscountManual only points to it. The cleanup object is
    // declared after it and therefore runs first, so the pointer is reset before the list is gone,
    // on an exception too. It also closes the two cursors, which GetDenCriteriu then no longer
    // finds.
    std::vector<std::pair<String, double>> manual;
    DiscountManual = &manual;
    FPromo1Ies1Link.clear();
    struct Curatenie
    {
        TDiscountIesObj *e;
        ~Curatenie()
        {
            e->inDiscountAutomat = false;
            e->DiscountManual = nullptr;
            delete e->FCriteriiCursor;
            e->FCriteriiCursor = nullptr;
            delete e->FExceptii;
            e->FExceptii = nullptr;
        }
    } curatenie{this};
    MakeCriteriiCursor();
    MakeExceptiiCursor();
    CursorOcupat ocupat;
    inDiscountAutomat = true;

    // The old discounts go before the new ones are gathered, so that these are worked out on
    // undiscounted lines. A points run changes no line and therefore cancels nothing.
    if (!SkipTestAnalizaLinii && !Puncte && SuntLiniiDiscount())
        AnuleazaDiscounturi(TipDisc);
    PreiaDiscounturiAutomate(TipDisc);
    // Column mode writes percentages on the existing lines. Line mode rebuilds the whole document,
    // and only when some discount was found; with none, the lines stay as the cancelling left
    // them.
    if (TipDisc == discColoana)
        PuneDiscPeColoana();
    else if (FListaDisc.empty())
    {
        if (!FaraMesaj)
            Info("Nu gasesc discount/majorari pentru nici un articol !");
    }
    else
        PuneLiniileGrupate(false);

    // each line that received a promotion discount points to its promotion line
    for (const String &e : FPromo1Ies1Link)
    {
        const int sep = Pos("|", e);
        if (sep == 0 || PosEx("|", e, sep + 1) > 0)
            continue;
        const int64_t linie = StrToInt64Def(Copy(e, 1, sep - 1).trimmed(), 0);
        const int64_t promo1 = StrToInt64Def(Copy(e, sep + 1).trimmed(), 0);
        if (fld_CodPromo1 < 0 || !FClone->Locate(FClone->Fields(0)->FieldName(), Variant(linie)))
            continue;
        TryToEdit(FClone);
        C(fld_CodPromo1)->SetAsLargeInt(promo1);
        FClone->Post();
    }
}

// Writes the gathered percentages on the article lines, one total per line over all criteria.
// Lines with a protected manual discount are passed over, and a line for which nothing was found
// is not touched.
void TDiscountIesObj::PuneDiscPeColoana()
{
    PostPending(FTable);
    const bool suprascriu = ConstantaSuprascriu() == 1;
    TField *obiect = FTable->FindField("CodObiect");
    for (int i = FTable->RecordCount(); i >= 1; --i)
    {
        FTable->SetRecNo(i);
        if (LinieDiscount(T(fld_TipLinie) ? T(fld_TipLinie)->AsString() : String()) || !SuprascriuDiscManual())
            continue;
        const String linie = (fld_CodLinie >= 0 ? T(fld_CodLinie) : FTable->Fields(0))->AsString();
        bool gasit = false;
        double suma = 0, produs = 1;
        // Leaving the inner loop after a match takes at most one percentage from each criterion,
        // then goes on with the next criterion.
        for (const TColoana &c : FListaDiscColoana)
            for (const auto &l : c.Linii)
                if (l.first == linie)
                {
                    gasit = true;
                    suma += l.second;
                    produs *= GetUnitar(l.second);
                    break;
                }
        // Percentages are either compounded or added. With -10 and -5, compounding gives 0.9 *
        // 0.95 = 0.855, so -14.5, while adding gives -15.
        double valoare = DiscColAgregat ? QlvRound((produs - 1) * 100, 4) : suma;
        // A line without an automatic discount gets back the manual value that the cancelling
        // remembered. This is needed only when manual discounts may be overwritten, since
        // otherwise they were never cleared.
        if (!gasit && DiscountManual && suprascriu)
            for (const auto &m : *DiscountManual)
                if (m.first == linie)
                {
                    valoare = m.second;
                    gasit = true;
                    break;
                }
        if (!gasit)
            continue;
        // A points run only adds up the size of the percentages, whatever their sign, and leaves
        // the line unchanged.
        if (Puncte)
        {
            TotalPuncte += std::fabs(valoare);
            continue;
        }
        TryToEdit(FTable);
        // a line carrying the clearance discount of its batch keeps it
        const bool liki = T(fld_LikiStoc) && T(fld_LikiStoc)->AsBoolean() && T(fld_ProcDisc) &&
                          T(fld_ProcDisc)->AsFloat() != 0;
        if (!liki)
        {
            if (TField *f = T(ColoanaDisc == colAdDim ? fld_AdDim : fld_ProcDisc))
                f->SetAsFloat(valoare);
        }
        // Bit 2 says that the line has an automatic discount. Bit 4 is added in a run for a single
        // article and keeps later general runs from clearing the line.
        if (TField *p = T(fld_Promotionat))
        {
            int v = p->AsInteger() | 2;
            if (DoarArticolul != 0 && obiect && obiect->AsLargeInt() == DoarArticolul)
                v |= 4;
            p->SetAsInteger(v);
        }
        TryToPost(FTable);
        if (FTable->RecNo() != i && i <= FTable->RecordCount())
            FTable->SetRecNo(i);
    }
}

// Moves every line into a memory table, then fills the document again in the order of the list. A
// line key brings its line back; a mark creates a new discount line through SetLinieDiscount. The
// line codes must be unique, because they are the only link between the two tables.
void TDiscountIesObj::RefaLiniiDinLista(const std::vector<String> &ListaIesire, bool DoarContDiscount)
{
    PostPending(FTable);
    const String numeCod = FTable->Fields(fld_CodLinie >= 0 ? fld_CodLinie : 0)->FieldName();
    TMemTable man(nullptr);
    man.CopyFieldDefs(*FTable);
    man.CreateDataSet();
    man.IndexDefs().Add(numeCod, numeCod);
    man.SetIndexName(numeCod);
    TField *codMan = man.FieldByName(numeCod);
    // The codes already back in the document. A key named twice is put back once, and the final
    // step can tell which lines are still aside.
    std::set<int64_t> puse;
    // Copies the current record of the memory table, so the caller has to position that table
    // first. The code is noted only after the post, so a line whose post failed is still taken as
    // missing.
    auto puneInapoi = [&](int64_t cod)
    {
        FClone->Append();
        MoveRecord(&man, FClone);
        if (TField *il = FClone->FindField("IndexLocal"))
            il->SetAsInteger(++LastIndexLocal);
        FClone->Post();
        puse.insert(cod);
    };
    // every line moved aside comes back: the ones not named, and on a failure the ones not replayed yet
    auto restul = [&]
    {
        for (man.First(); !man.Eof(); man.Next())
            if (!puse.count(codMan->AsLargeInt()))
                puneInapoi(codMan->AsLargeInt());
    };
    try
    {
        FClone->First();
        // Each line is posted to the memory table before it is deleted from the document, so a
        // failure in between cannot lose it.
        while (!FClone->IsEmpty())
        {
            FClone->First();
            man.Append();
            MoveRecord(FClone, &man);
            man.Post();
            FClone->Delete();
        }
        LastIndexLocal = 0;
        for (const String &item : ListaIesire)
        {
            if (EsteMarcaj(item))
            {
                // A mark is one letter, the criterion in 20 characters and the percentage in 7, as
                // CheieDiscount builds them. "G", then 8 right-aligned in 20 characters, then "
                // -10.00" gives a group discount of criterion 8 and -10 percent. Changing those
                // widths means changing these positions too.
                const int32_t criteriu = Copy(item, 2, 20).trimmed().toInt();
                const double procent = Copy(item, 22, 7).trimmed().toDouble();
                // A negative percentage is a discount and a positive one a surcharge, each with
                // its own account. A regrouping passes DoarContDiscount and puts surcharges on the
                // discount account as well.
                const int32_t cont = DoarContDiscount || procent < 0 ? FContDiscount : FContMajorari;
                SetLinieDiscount(String(item.at(0)), cont, GetSimbolCont(cont), true, criteriu);
                TryToEdit(FTable);
                if (TField *il = FTable->FindField("IndexLocal"))
                    il->SetAsInteger(++LastIndexLocal);
                if (T(fld_Cant))
                    T(fld_Cant)->SetAsFloat(procent);
                TryToPost(FTable);
                continue;
            }
            const int64_t cod = item.toLongLong();
            if (puse.count(cod) || !man.FindKey({Variant(cod)}))
                continue;
            puneInapoi(cod);
            // The line was appended through the clone, so the table is brought onto it; a mark
            // that follows is added through the table and must start from this line.
            FTable->GotoBookmark(FClone->GetBookmark());
        }
        // Lines the list does not name go to the end, in the order of their codes. In a regrouping
        // these are the customs tax, excise and commission lines.
        restul();
    }
    catch (...)
    {
        // Half-filled records are dropped first; otherwise the moves and appends of the recovery
        // would try to post them. Then the lines still aside come back and the error goes on to
        // the caller.
        if (man.State() == dsInsert)
            man.Cancel();
        if (FClone->State() == dsInsert || FClone->State() == dsEdit)
            FClone->Cancel();
        if (FTable->State() == dsInsert || FTable->State() == dsEdit)
            FTable->Cancel();
        restul();
        throw;
    }
}

// ---- the grouping ----

void TDiscountIesObj::GrupeazaDiscounturi(std::vector<String> &out)
{
    // Builds the output list step by step. It takes the discount with the most unplaced lines and,
    // within those lines, places the discounts from the one covering fewest to the one covering
    // most. Narrow discounts thus come first and the wide one can close over them with a single
    // mark. Placed lines are struck off FListaDisc and FLiniiDoc, so both lists are used up.
    auto listaDisc = [this](const String &d) -> std::vector<String> *
    {
        for (TGrupDisc &g : FListaDisc)
            if (g.Cheie == d)
                return &g.Linii;
        return nullptr;
    };
    auto listaLinie = [this](const String &l) -> std::vector<String> *
    {
        for (TLinie &x : FLiniiDoc)
            if (x.Cheie == l)
                return &x.Disc;
        return nullptr;
    };
    auto contine = [](const std::vector<String> &v, const String &s) { return Contine(v, s); };
    auto pozitia = [&](const String &s) -> int
    {
        auto it = std::find(out.begin(), out.end(), s);
        return it == out.end() ? -1 : int(it - out.begin());
    };

    auto puneLiniaDiscount = [&](const std::vector<String> &mica, const String &disc)
    {
        // on the total: the lines so far are exactly the discount's
        {
            std::vector<String> copie = mica;
            bool ok = true;
            for (int j = int(out.size()) - 1; j >= 0 && ok; --j)
                if (!EsteMarcaj(out[j]))
                {
                    if (!contine(copie, out[j]))
                        ok = false;
                    else
                        Sterge(copie, out[j]);
                }
            if (ok && copie.empty())
            {
                out.push_back("T" + disc);
                return;
            }
        }
        // on the last group
        {
            // The marks at the end belong to the last group and are stepped over, then the lines
            // up to the previous mark are compared. A further discount on the same group thus
            // lands beside the marks it already has.
            std::vector<String> copie = mica;
            int j = int(out.size()) - 1;
            while (j >= 0 && EsteMarcaj(out[j]))
                --j;
            bool ok = true;
            for (; j >= 0 && !EsteMarcaj(out[j]) && ok; --j)
            {
                if (!contine(copie, out[j]))
                    ok = false;
                else
                    Sterge(copie, out[j]);
            }
            if (ok && copie.empty())
            {
                out.push_back("G" + disc);
                return;
            }
        }
        // on each line: a line inside a group becomes a group of its own at the head of it
        for (const String &l : mica)
        {
            const int poz = pozitia(l);
            if (poz < 0)
                continue;
            if (poz == 0 || EsteMarcaj(out[poz - 1]))
            {
                out.insert(out.begin() + poz + 1, "G" + disc);
                continue;
            }
            std::vector<String> luate{l};
            int j = poz + 1;
            while (j < int(out.size()) && !EsteMarcaj(out[j]))
                ++j;
            for (; j < int(out.size()) && EsteMarcaj(out[j]); ++j)
                if (out[j].at(0) == 'G')
                    luate.push_back(out[j]);
            int inceput = poz;
            while (inceput > 0 && !EsteMarcaj(out[inceput - 1]))
                --inceput;
            out.erase(out.begin() + poz);
            out.insert(out.begin() + inceput, luate.begin(), luate.end());
            out.insert(out.begin() + inceput + 1, "G" + disc);
        }
    };

    // Counts how many lines of a discount lie among the given ones. An unknown discount gets the
    // largest number, so it is never chosen as the smallest.
    auto numarLinii = [&](const String &d, const std::vector<String> &prel) -> int
    {
        const std::vector<String> *ld = listaDisc(d);
        if (!ld)
            return INT_MAX;
        return int(std::count_if(ld->begin(), ld->end(), [&](const String &l) { return contine(prel, l); }));
    };
    // The discount covering the fewest of the given lines; on a tie the first one met. The answer
    // is empty once none of these lines has a discount left, which ends the inner loop of the
    // pass.
    auto minimDiscount = [&](const std::vector<String> &prel)
    {
        String s;
        int m = INT_MAX;
        for (const String &l : prel)
            if (const std::vector<String> *dl = listaLinie(l))
                for (const String &d : *dl)
                {
                    const int n = numarLinii(d, prel);
                    if (n < m)
                    {
                        s = d;
                        m = n;
                    }
                }
        return s;
    };
    auto prel2 = [&](const String &disc, const std::vector<String> &prel)
    {
        std::vector<String> *ld = listaDisc(disc);
        if (!ld)
            return;
        // The lines are copied before any is struck off, because the list being shortened can be
        // the very one passed in as prel.
        std::vector<String> mica;
        for (const String &l : *ld)
            if (contine(prel, l))
                mica.push_back(l);
        for (const String &l : mica)
        {
            // Lines not yet in the output are appended first, so that they form the end of the
            // list when the mark is fitted.
            if (pozitia(l) < 0)
                out.push_back(l);
            Sterge(*ld, l);
            if (std::vector<String> *dl = listaLinie(l))
                Sterge(*dl, disc);
        }
        puneLiniaDiscount(mica, disc);
    };

    int iteratii = 0;
    auto nepuse = [&] { return std::any_of(FListaDisc.begin(), FListaDisc.end(), [](const TGrupDisc &g) { return !g.Linii.empty(); }); };
    // Each pass uses up at least part of the unplaced lines; the limit of 1000 passes is there to
    // end the loop whatever the lists hold.
    while (nepuse() && iteratii < 1000)
    {
        int idx = -1;
        size_t max = 0;
        for (size_t i = 0; i < FListaDisc.size(); ++i)
            if (FListaDisc[i].Linii.size() > max)
            {
                max = FListaDisc[i].Linii.size();
                idx = int(i);
            }
        if (idx < 0)
            return;
        // the pass's own list shrinks as its discount is placed
        const std::vector<String> &prel = FListaDisc[idx].Linii;
        for (String dmin = minimDiscount(prel); !dmin.isEmpty(); dmin = minimDiscount(prel))
            prel2(dmin, prel);
        ++iteratii;
    }
    // Lines without a discount go last, below all the marks, since any mark placed after them
    // could act on them.
    for (const TLinie &l : FLiniiDoc)
        if (pozitia(l.Cheie) < 0)
            out.push_back(l.Cheie);
}

// ---- prices under discount lines ----

void TDiscountIesObj::ModificaPreturi()
{
    // Walks the lines from the bottom up, because a discount line acts on the articles above it.
    // Each turn of the outer loop reads a block of discount lines and then the articles over it.
    // Total discounts keep accumulating towards the top, group discounts start again with each
    // block. The price itself takes only the AdDim percentage; the discount lines go into the
    // coefficient.
    PostPending(FTable);
    FListaDiscountLinie.clear();
    // Empties the list on every way out, since its entries are valid only for the position this
    // walk has reached.
    struct Golire
    {
        std::vector<TDiscLinie> &l;
        ~Golire() { l.clear(); }
    } golire{FListaDiscountLinie};
    TField *critField = FClone->FindField("CodCriteriu");
    // Whether the discount line under the clone is taken from the gross price. The setting of its
    // criterion decides; a line whose criterion is not in the list, such as a manual one, follows
    // FDiscManualBrut.
    auto peBrut = [&]
    {
        if (critField && FDiscounturiBrute && FDiscounturiBrute->Active())
        {
            const int64_t c = critField->AsLargeInt();
            for (FDiscounturiBrute->First(); !FDiscounturiBrute->Eof(); FDiscounturiBrute->Next())
                if (FDiscounturiBrute->Fields(0)->AsLargeInt() == c)
                    return FDiscounturiBrute->Fields(1)->AsInteger() == 1;
        }
        return FDiscManualBrut;
    };
    double discTotAplicat = 1, procCumulatTotal = 0, discNetAplicatTotal = 1;
    int i = FClone->RecordCount();
    while (i >= 1)
    {
        double discAplicat = 1, procCumulatGrup = 0, discNetAplicatGrup = 1;
        bool primul = true;
        for (; i >= 1; --i)
        {
            FClone->SetRecNo(i);
            if (!CloneLinieDiscount())
                break;
            // The first discount line of a new block ends the group below, so its group discounts
            // are dropped. The total ones stay, as they also act on everything higher up.
            if (primul)
            {
                FListaDiscountLinie.erase(std::remove_if(FListaDiscountLinie.begin(), FListaDiscountLinie.end(),
                                                         [](const TDiscLinie &d) { return d.Tip == 1; }),
                                          FListaDiscountLinie.end());
                primul = false;
            }
            const bool brut = peBrut();
            const double p = CV(fld_Cant);
            const size_t nGrup = std::count_if(FListaDiscountLinie.begin(), FListaDiscountLinie.end(),
                                               [](const TDiscLinie &d) { return d.Tip == 1; });
            // going up: each record goes before the ones of its kind met so far
            if (CloneTip() == "T")
            {
                // New total records go right after the group ones, new group records to the very
                // front. As the walk goes up, the list ends in document order with the group
                // discounts first, which is the order RecalculCoefDiscMaj needs.
                FListaDiscountLinie.insert(FListaDiscountLinie.begin() + nGrup, {0, p, brut});
                // Percentages on the gross are added up, running ones are multiplied: -10 and -5
                // give 0.85 on the gross and 0.855 running.
                if (brut)
                    discNetAplicatTotal = GetUnitar(procCumulatTotal += p);
                else
                    discTotAplicat *= GetUnitar(p);
            }
            else
            {
                FListaDiscountLinie.insert(FListaDiscountLinie.begin(), {1, p, brut});
                if (brut)
                    discNetAplicatGrup = GetUnitar(procCumulatGrup += p);
                else
                    discAplicat *= GetUnitar(p);
            }
        }
        for (; i >= 1; --i)
        {
            FClone->SetRecNo(i);
            if (CloneLinieDiscount())
                break;
            const double discountTot = C(fld_AdDim) ? GetUnitar(CV(fld_AdDim)) : 1.0;
            // Joins the running factor and the two gross factors, each of which is 1 when it has
            // nothing to say; the 2 takes out the extra ones. A running -10 and a gross total of
            // -5 give 0.9 + 0.95 + 1 - 2 = 0.85.
            double coef = discTotAplicat * discAplicat + discNetAplicatTotal + discNetAplicatGrup - 2;
            if (C(fld_ProcDisc) && CV(fld_ProcDisc) != 0)
                coef += CV(fld_ProcDisc) / 100;
            if (C(fld_AdDim))
                coef *= GetUnitar(CV(fld_AdDim));
            double pret = discountTot * CV(fld_PretOrig);
            if (NeedRotunjirePret && C(fld_Roto))
                pret = RoundPret(pret, C(fld_Roto)->AsInteger());
            // without a pre-discount price there is nothing to compute the price from: it stays
            if (C(fld_PU) && C(fld_PretOrig) && CV(fld_PU) != pret)
            {
                // Posted only when the price really differs, so unchanged lines raise no handler.
                // NotificaPret then has the price, value and VAT of this line recomputed by the
                // form.
                TryToEdit(FClone);
                C(fld_PU)->SetAsFloat(pret);
                if (C(fld_PretOrig) && discountTot * coef == 1)
                    C(fld_PretOrig)->SetAsFloat(pret);
                FClone->Post();
                NotificaPret();
            }
            if (C(fld_CoefDiscMaj) && CV(fld_CoefDiscMaj) != coef)
            {
                // With a column for the price before discounts, the stored coefficient is worked
                // out discount by discount from the list; the joined factor above is stored only
                // without that column.
                const double v = C(fld_PretOrig) ? RecalculCoefDiscMaj(CV(fld_PretOrig)) : coef;
                TryToEdit(FClone);
                C(fld_CoefDiscMaj)->SetAsFloat(v);
                FClone->Post();
                PozitioneazaTabela();
            }
        }
    }
}

// The ratio between the final and the original price for the line under the clone, from its own
// percentages and the discount lines currently in FListaDiscountLinie. An original price of 0
// gives 1, which avoids the division.
double TDiscountIesObj::RecalculCoefDiscMaj(double aPretOrig)
{
    if (aPretOrig == 0)
        return 1;
    const double unitarAdDim = C(fld_AdDim) ? GetUnitar(CV(fld_AdDim)) : 1.0;
    double pretIni = aPretOrig * unitarAdDim * (C(fld_ProcDisc) ? GetUnitar(CV(fld_ProcDisc)) : 1.0);
    // The order counts. A gross discount takes its percentage of the original price, a running one
    // of what is left. From 100, running -10 then gross -5 gives 85, so 0.85; gross first gives 95
    // * 0.9 = 85.5, so 0.855.
    for (const TDiscLinie &d : FListaDiscountLinie)
        if (d.PeBrut)
            pretIni += aPretOrig * (ValBrutFaraAdDim ? 1.0 : unitarAdDim) * d.Procent / 100;
        else
            pretIni *= GetUnitar(d.Procent);
    return pretIni / aPretOrig;
}

// ---- the customer's rule ----

void TDiscountIesObj::CalculDiscountBrelmont()
{
    // Works with amounts per unit rounded to two decimals instead of with coefficients. The first
    // pass collects for each article the amount of every discount acting on it, the second sums
    // these into the value and VAT of the discount lines, the last derives the coefficient and
    // real price of the articles. It replaces the usual price and value passes when
    // DiscountBrelmont is set.
    PostPending(FTable);
    struct TRecDisc
    {
        String Linie;
        int32_t Tip = 0;
        double Procent = 0, Unitar = 0;
    };
    struct TRecItem
    {
        double Pret = 0, Cant = 0, ProcTVA = 0;
        std::vector<TRecDisc> Disc;
    };
    std::map<String, TRecItem> items;
    auto cod = [this] { return (fld_CodLinie >= 0 ? C(fld_CodLinie) : FClone->Fields(0))->AsString(); };
    // Units per sold unit; a missing column or a 0 counts as 1, so it can be divided by.
    auto paritate = [this]
    {
        const double p = fld_Paritate >= 0 ? CV(fld_Paritate) : 1.0;
        return p != 0 ? p : 1.0;
    };
    TField *crit = FClone->FindField("CodCriteriu");
    auto cumulat = [&]
    {
        if (crit && FDiscounturiBrute && FDiscounturiBrute->Active())
            for (FDiscounturiBrute->First(); !FDiscounturiBrute->Eof(); FDiscounturiBrute->Next())
                if (FDiscounturiBrute->Fields(0)->AsLargeInt() == crit->AsLargeInt())
                    return FDiscounturiBrute->Fields(1)->AsInteger();
        return 0;
    };
    // Adds the discount line under the clone to an article. Type 0 is taken from the price with
    // all earlier amounts, type 1 from the price with the type 0 amounts, type 2 also with the
    // type 1 amounts. At a price of 100, -10 and then -5 give -10 and -4.5 when both are type 0,
    // but -10 and -5 when both are type 1.
    auto memo = [&](TRecItem &it)
    {
        TRecDisc d{cod(), cumulat(), CV(fld_Cant), 0};
        double baza = QlvRound(it.Pret, 2);
        for (const TRecDisc &e : it.Disc)
            if (e.Tip == 0 || (e.Tip == 1 && d.Tip == 2) || d.Tip == 0)
                baza += e.Unitar;
        d.Unitar = QlvRound(baza * d.Procent / 100, 2);
        it.Disc.push_back(d);
    };
    const int n = FClone->RecordCount();
    for (int i = 1; i <= n; ++i)
    {
        FClone->SetRecNo(i);
        if (!EsteArticol(CloneTip()))
            continue;
        const String linie = cod();
        TRecItem &it = items[linie];
        // Price per base unit and, below, the quantity in base units, so their product remains the
        // value of the line.
        it.Pret = QlvRound(CV(fld_PretOrig) / paritate(), 2) * (C(fld_AdDim) ? GetUnitar(CV(fld_AdDim)) : 1.0);
        it.Cant = CV(fld_Cant) * paritate();
        it.ProcTVA = CV(fld_ProcTVA);
        bool inGrup = false;
        // Articles between this line and its group's discount lines are passed over; once a "G"
        // was met, the next article or "X" line starts another group. A "T" line also ends the
        // search.
        for (int j = i + 1; j <= n; ++j)
        {
            FClone->SetRecNo(j);
            const String t = CloneTip();
            if (t == "G")
            {
                memo(it);
                inGrup = true;
            }
            else if (t == "T")
                break;
            else if ((EsteArticol(t) || t == "X") && inGrup)
                break;
        }
        // The total discounts are read in a second pass, after all the group ones, because the
        // base of each amount depends on those already collected.
        for (int j = i + 1; j <= n; ++j)
        {
            FClone->SetRecNo(j);
            if (CloneTip() == "T")
                memo(it);
        }
    }
    for (int i = 1; i <= n; ++i)
    {
        FClone->SetRecNo(i);
        const String t = CloneTip();
        if (t != "T" && t != "G")
            continue;
        const String linie = cod();
        double val = 0, tva = 0;
        // Three units with an amount of -4.5 add -13.5 to the value of the discount line, and at
        // 10 percent VAT -1.35 to its VAT.
        for (const auto &[k, it] : items)
            for (const TRecDisc &d : it.Disc)
                if (d.Linie == linie)
                {
                    val += it.Cant * d.Unitar;
                    tva += it.Cant * d.Unitar * it.ProcTVA / 100;
                }
        if (C(fld_Valoare))
        {
            TryToEdit(FClone);
            C(fld_Valoare)->SetAsFloat(val);
            FClone->Post();
            PozitioneazaTabela();
            DoDataChange(fld_Valoare);
            TryToPost(FTable);
        }
        // The VAT is written after the handler for the value has run, so the sum worked out here
        // replaces whatever that handler put in the column.
        if (C(fld_TVA))
        {
            TryToEdit(FClone);
            C(fld_TVA)->SetAsFloat(tva);
            FClone->Post();
            PozitioneazaTabela();
            DoDataChange(fld_TVA);
            TryToPost(FTable);
        }
    }
    std::set<String> liniiDisc;
    for (int i = 1; i <= n; ++i)
    {
        FClone->SetRecNo(i);
        if (LinieDiscount(CloneTip()))
            liniiDisc.insert(cod());
    }
    for (int i = 1; i <= n; ++i)
    {
        FClone->SetRecNo(i);
        const String t = CloneTip();
        if (t != "=" && t != "S")
            continue;
        // The coefficient compares the price after AdDim and all unit amounts with the original
        // one: 100 with -10 and -4.5 gives 0.855. An original price of 0 leaves it at 1.
        double pret = CV(fld_PretOrig) / paritate();
        const double brut = pret;
        if (C(fld_AdDim))
            pret *= GetUnitar(CV(fld_AdDim));
        auto it = items.find(cod());
        double coef = 1;
        if (it != items.end() && brut != 0)
        {
            for (const TRecDisc &d : it->second.Disc)
                if (liniiDisc.count(d.Linie))
                    pret += d.Unitar;
            coef = pret / brut;
        }
        if (C(fld_CoefDiscMaj))
        {
            TryToEdit(FClone);
            C(fld_CoefDiscMaj)->SetAsFloat(coef);
            FClone->Post();
            if (OnCoefDiscMajChanged)
                OnCoefDiscMajChanged(FClone);
        }
        if (C(fld_PUReal))
        {
            TryToEdit(FClone);
            C(fld_PUReal)->SetAsFloat(QlvRound(coef * CV(fld_PretOrig), 2));
            FClone->Post();
            if (OnPURealChanged)
                OnPURealChanged(FClone);
        }
    }
}

// ---- regrouping the discount lines ----

void TDiscountIesObj::OptimizeazaAplicareDiscLinie()
{
    // Regroups discounts already on the lines without searching for new ones. It notes which
    // discounts act on each article, deletes the discount lines and passes the notes through the
    // same grouping and rebuild as the automatic run. The notes must be complete before the
    // deletion, as they are then the only record.
    CursorOcupat ocupat;
    std::vector<std::pair<String, double>> manual;
    DiscountManual = &manual;
    std::unique_ptr<TQlvDBSQLTable> promotii;
    struct Curatenie
    {
        TDiscountIesObj *e;
        ~Curatenie()
        {
            e->DiscountManual = nullptr;
            delete e->FCriteriiCursor;
            e->FCriteriiCursor = nullptr;
        }
    } curatenie{this};
    PostPending(FTable);
    if (FPromotieStilNou)
    {
        const String data = FormatDateTime("dd.mm.yyyy", FDataReferintaDoc);
        const int64_t sub = g_Subunitate() == 1 ? 2 : g_Subunitate();
        const String part = IntToStr(FCodPart);
        promotii = std::make_unique<TQlvDBSQLTable>(nullptr);
        promotii->SetConnection(Qlv32_MainSQLConnection);
        // Takes the promotions valid at the document's reference date that name the partner
        // directly, have no partner list, or list the partner or its class. A list entry with
        // location 0 holds for all the partner's locations.
        promotii->SetSQLText(
            "SELECT coalesce(P.PARTENER, 0) AS PARTENER, P.TIPCONDITIE, P1.CODOBIECT, P1.PROCDISC, P1.CANT, "
            "P1.CODPROMO1, P1.TIPLIMITA, P1.TG_MAX, P1.ZILE_EXP, P1.ZILEC, P.TIPSERVIRE\n"
            "FROM <OWNER>.PROMO P, <OWNER>.PROMO1 P1\nWHERE P1.CODPROMO = P.CODPROMO AND P.OPERAT = 1\n"
            "AND (P.TIPSERVIRE = 0 OR P.TIPSERVIRE = " +
            IntToStr(ModServire) +
            ")\nAND coalesce(P.ANULAT, 0) = 0 AND P.TIPPROMOTIE = 2\n"
            "AND TO_DATE('" +
            data + "', 'DD.MM.YYYY') BETWEEN P.DATASTART AND P.DATAEND\n"
                   "AND " +
            discsql::ConditieSubunitate(sub) + "\nAND (P.PARTENER = " + part +
            " OR (SELECT COUNT(*) FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = P.CODPROMO) = 0 OR EXISTS "
            "(SELECT 1 FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = P.CODPROMO AND PP.PARTENER = " +
            part + " AND (coalesce(PP.CODLOCATIE, 0) = 0 OR PP.CODLOCATIE = " + IntToStr(FCodLocatie) +
            ")) OR EXISTS (SELECT 1 FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = P.CODPROMO AND PP.CODCLASEP = " +
            IntToStr(CodClasaPart) + "))");
        promotii->Open();
    }
    EmptyListaLiniiDoc();
    EmptyListaDisc();
    EmptyListaDiscColoana();
    EmptyListaDiscGrupate();

    auto cod = [this](TDataSet *d) { return (fld_CodLinie >= 0 ? d->Fields(fld_CodLinie) : d->Fields(0))->AsLargeInt(); };
    auto tip = [this](TDataSet *d) { return fld_TipLinie >= 0 ? d->Fields(fld_TipLinie)->AsString() : String(); };
    auto obiect = [this] { return fld_Obiect >= 0 ? C(fld_Obiect)->AsLargeInt() : int64_t(0); };
    // the lines of a discount kept in key order
    auto adaugaSortat = [this](int64_t linie, int32_t criteriu, double procent)
    {
        AddDiscount(linie, criteriu, procent);
        const String k = CheieDiscount(criteriu, procent);
        for (TGrupDisc &g : FListaDisc)
            if (g.Cheie == k)
                std::sort(g.Linii.begin(), g.Linii.end());
    };
    // Quantities are summed per article over the whole document in base units, so a quantity
    // condition of 10 is met by two lines of 6 each.
    std::map<int64_t, double> cantitati;
    const int n = FClone->RecordCount();
    for (int i = 1; i <= n; ++i)
    {
        FClone->SetRecNo(i);
        if (!LinieDiscount(CloneTip()))
            cantitati[obiect()] += CV(fld_Cant) * (fld_Paritate >= 0 ? CV(fld_Paritate) : 1.0);
    }
    // Looks for a promotion of the article and gives its percentage as a negative number. In the
    // new style only the first promotion found counts: condition type 0 always applies, type 1
    // needs the total quantity, any other type is refused.
    auto promotional = [&](int64_t art, double &procent)
    {
        if (!FPromotieStilNou)
            return ArticolPromotional(art, procent);
        promotii->SetFilter(" CODOBIECT = " + IntToStr(art));
        promotii->SetFiltered(true);
        promotii->First();
        if (promotii->Eof())
            return false;
        procent = -std::fabs(promotii->FieldByName("PROCDISC")->AsFloat());
        const int tc = promotii->FieldByName("TIPCONDITIE")->AsInteger();
        if (tc == 0)
            return true;
        return tc == 1 && cantitati[art] >= promotii->FieldByName("CANT")->AsFloat();
    };

    // A separate cursor looks ahead for the discount lines, so that the main clone stays on the
    // article being examined.
    std::unique_ptr<TMemTable> man = Clona(FTable);
    const String numeCod = man->Fields(0)->FieldName();
    for (int i = 1; i <= n; ++i)
    {
        FClone->SetRecNo(i);
        if (LinieDiscount(CloneTip()))
            continue;
        const int64_t linie = cod(FClone);
        double procent = 0;
        // A promotional article gets criterion 8 and nothing else: the group and total discounts
        // that acted on it are not noted.
        if (promotional(obiect(), procent))
        {
            adaugaSortat(linie, 8, procent);
            AddLinieDoc(linie, 8, procent);
            continue;
        }
        if (!man->Locate(numeCod, Variant(FClone->Fields(0)->AsLargeInt())))
            continue;
        TField *critMan = man->FindField("CodCriteriu");
        auto memo = [&]
        {
            FListaDiscGrupate.push_back({IntToStr(linie),
                                         {critMan ? critMan->AsInteger() : 0,
                                          fld_Cant >= 0 ? man->Fields(fld_Cant)->AsFloat() : 0.0}});
        };
        // Steps over the rest of the group to the discount lines under it and notes the "G" ones
        // there. The cursor then returns to the article, since "T" lines anywhere below it count,
        // not just those next to its group.
        while (!man->Eof() && EsteArticol(tip(man.get())))
            man->Next();
        for (; !man->Eof() && (tip(man.get()) == "G" || tip(man.get()) == "T"); man->Next())
            if (tip(man.get()) == "G")
                memo();
        man->Locate(numeCod, Variant(FClone->Fields(0)->AsLargeInt()));
        while (!man->Eof() && (tip(man.get()) == "=" || tip(man.get()) == "S"))
            man->Next();
        for (; !man->Eof(); man->Next())
            if (tip(man.get()) == "T")
                memo();
    }
    // The extra cursor is released before the lines it walked are deleted.
    man.reset();

    AnuleazaDiscounturiExt(discLinie, true);
    // The criteria are opened for the rebuild, because GetDenCriteriu finds the names of the
    // criteria only in this cursor.
    MakeCriteriiCursor();
    // All remaining article lines are announced with criterion 0 and percentage 0, so that the
    // grouping also knows the ones without a discount.
    for (int i = 1; i <= FClone->RecordCount(); ++i)
    {
        FClone->SetRecNo(i);
        if (!LinieDiscount(CloneTip()))
            AddLinieDoc(cod(FClone), 0, 0);
    }
    for (const auto &g : FListaDiscGrupate)
    {
        const int64_t linie = g.first.toLongLong();
        adaugaSortat(linie, g.second.CodCriteriu, g.second.Procent);
        AddLinieDoc(linie, g.second.CodCriteriu, g.second.Procent);
    }
    // With nothing noted there is no rebuild, and AfterDiscAutomatApplied is not raised.
    if (!FListaDisc.empty())
        PuneLiniileGrupate(true);
}

void TDiscountIesObj::PuneLiniileGrupate(bool DoarContDiscount)
{
    // The event is raised from a destructor, after the rebuild or while an error is on its way
    // out. Its handler must therefore not let an exception escape, as that would end the program.
    struct Eveniment
    {
        TDiscountIesObj *e;
        ~Eveniment()
        {
            if (e->AfterDiscAutomatApplied)
                e->AfterDiscAutomatApplied(e);
        }
    } eveniment{this};
    std::vector<String> iesire;
    GrupeazaDiscounturi(iesire);
    RefaLiniiDinLista(iesire, DoarContDiscount);
}
