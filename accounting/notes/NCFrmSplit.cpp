// The note window's split of lines by a cost-distribution template: each chosen line becomes one line per
// template line with its share of the value, the rounding rest on one more line, and the obligations written
// again for the new lines.
#include "accounting/notes/NCDB.h"
#include "accounting/notes/NCFrm.h"
#include "accounting/notes/NcCols.h"

#include "accounting/closing/NSplitCheltDB.h"
#include "accounting/closing/SplitCheltFrm.h"
#include "nomenclatures/CardLookup.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr auto *I = &NcInt;
constexpr auto *F = &NcFloat;

constexpr auto *Posteaza = &NcPosteaza;
} // namespace

// Both the button handler and ImparteDupaSablon call this before changing a line, and the message
// is shown here, so a caller only has to stop on true. The scan ends at the first settled
// obligation, which gives one message however many there are. Rows whose code is not positive are
// passed over without calling Obligatie_Stinsa.
bool TFrmNc::ObligatiiStinse()
{
    TDataSet *o = DBNc->ObligPIF;
    NcFiltreaza(o, String());
    for (o->First(); !o->Eof(); o->Next())
        if (I(o, fOBLIGPIF_CodObligPIF) > 0 && Obligatie_Stinsa(I(o, fOBLIGPIF_CodObligPIF)) > 0)
        {
            MultiLangMsgDlg("Exista obligatii de plata/incasare care au fost deja stinse.", String(), mtInformation,
                            taCenter, {mbOK}, mbOK, 0);
            return true;
        }
    return false;
}

void TFrmNc::BSplitClick()
{
    if (!DBNc || !DBNc->Nc1->Active() || ObligatiiStinse())
        return;
    // The lookup is built on the first click and kept in DCSplitChelt for later ones, with the
    // window as its owner.
    if (!DCSplitChelt)
    {
        DCSplitChelt = new TCardLookup<TSplitCheltDB>(
            this, "DCSplitChelt", SplitCheltDB, &TSplitCheltDB::Make,
            [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
            [](TSplitCheltDB *m) { return m->ViewMic; },
            [](TComponent *o) -> TComponent * { return new TFrmSplitChelt(o); });
    }
    if (!DCSplitChelt->EnsureConnected())
        return;
    TQlvDBDataViewProps *p = GetDataViewProps(DCSplitChelt->DataSet());
    QChar key(13);
    // A result other than 1 means that no template was chosen, so nothing is split; the template
    // code is read from the lookup's current row only after this check.
    if (!p || p->ShowSearch(key, BSplit, 0, 0, 0) != 1)
        return;
    ImparteDupaSablon(DCSplitChelt->DataSet()->FieldByName("CODSPLITCHELT")->AsLargeInt());
}

// Works in passes: gather the chosen line codes, renumber those lines, ask for confirmation, then
// replace each line by its shares. Codes are gathered first because the later passes append and
// delete rows in the same dataset they would otherwise be walking. Returns true once a chosen line
// has been processed, false when nothing was chosen, the user refused or a settled obligation
// blocks the split.
bool TFrmNc::ImparteDupaSablon(int64_t CodSplitChelt)
{
    TDataSet *t = DBNc->NcTable, *l = DBNc->Nc1;
    if (ObligatiiStinse())
        return false;
    TQlvDBSQLTable sablon(nullptr);
    sablon.SetConnection(Qlv32_MainSQLConnection);
    sablon.SetSQLText(" SELECT * FROM <OWNER>.SPLITCHELT1 WHERE CODSPLITCHELT=" + IntToStr(CodSplitChelt));
    sablon.Open();
    // Remembers a chosen line by its code, since its position changes during the split, along with
    // the IndexLocal it had before renumbering, which a refusal puts back.
    struct Aleasa
    {
        int64_t Cod;
        int64_t IndexLocal;
    };
    std::vector<Aleasa> alese;
    bool impartit = false;
    // whatever happens, the filters go and the obligations follow the lines
    struct Final
    {
        TFrmNc *f;
        TDataSet *l;
        ~Final()
        {
            // This destructor runs on each return after its declaration and also when an exception
            // unwinds, so the refusal path passes through here too. The early return for settled
            // obligations comes before it and leaves filters and obligations as they were.
            NcFiltreaza(l, String());
            NcFiltreaza(DBNc->ObligPIF, String());
            f->LiniiSplit.clear();
            // the person sides write no obligation: only the partner sides get theirs again
            for (l->First(); !l->Eof(); l->Next())
            {
                const int64_t cod = I(l, fNC1_CodNC1);
                NcFiltreaza(DBNc->ObligPIF, "CodTrezor1 = " + IntToStr(cod));
                // The answer is taken while the filter holds this line's rows, and the filter is
                // lifted before anything is written. A line that still has an obligation is
                // skipped, so it does not get a second one.
                const bool are = !DBNc->ObligPIF->IsEmpty();
                NcFiltreaza(DBNc->ObligPIF, String());
                if (are)
                    continue;
                if (I(l, fNC1_PartD) != 0)
                    f->ScrieLinieObligatii(Func_tsNotaContabilaDebit());
                if (I(l, fNC1_PartC) != 0)
                    f->ScrieLinieObligatii(Func_tsNotaContabilaCredit());
                Posteaza(l);
                NcFiltreaza(DBNc->ObligPIF, String());
            }
        }
    } final{this, l};
    Posteaza(l);
    // The selection is copied before ClearSelection empties the grid's own list. An empty copy
    // means that the whole grid is split.
    const std::vector<int64_t> selectie = Grid->MultiSelectColl;
    Grid->ClearSelection();
    for (l->First(); !l->Eof(); l->Next())
    {
        const int64_t cod = I(l, fNC1_CodNC1);
        if (std::find(LiniiSplit.begin(), LiniiSplit.end(), cod) != LiniiSplit.end())
            continue;
        if (!selectie.empty() && std::find(selectie.begin(), selectie.end(), cod) == selectie.end())
            continue;
        alese.push_back({cod, I(l, fNC1_IndexLocal)});
    }
    for (Aleasa &a : alese)
        if (l->Locate("CodNC1", Variant(static_cast<long long>(a.Cod))))
        {
            // Each chosen line takes the next SplitInd number, so two lines of one run do not
            // share an index. This happens before the question is asked, which is why the old
            // index was saved.
            l->Edit();
            l->Fields(fNC1_IndexLocal)->SetAsInteger(SplitInd++);
            l->Post();
        }
    if (alese.empty())
        return false;
    if (!NcConfirmat("Impart liniile din grila dupa sablon?"))
    {
        for (const Aleasa &a : alese)
            if (l->Locate("CodNC1", Variant(static_cast<long long>(a.Cod))))
            {
                l->Edit();
                l->Fields(fNC1_IndexLocal)->SetAsLargeInt(a.IndexLocal);
                l->Post();
            }
        return false;
    }
    (void)t;
    // the new lines are copies: they do not repeat the last line's sides
    struct FaraRepetare
    {
        // The former value is put back instead of a plain false, so a caller that had already set
        // the flag keeps it. Being declared after final, this guard is destroyed first, and the
        // obligations are written with the flag back at its old value.
        bool vechi;
        FaraRepetare() : vechi(DBNc->ImportDate) { DBNc->ImportDate = true; }
        ~FaraRepetare() { DBNc->ImportDate = vechi; }
    } faraRepetare;
    for (const Aleasa &a : alese)
    {
        if (!l->Locate("CodNC1", Variant(static_cast<long long>(a.Cod))))
            continue;
        const double v = F(l, fNC1_Valoare);
        if (v != 0)
        {
            // the chosen line's values, by position, before the new lines move the cursor
            std::vector<Variant> sursa;
            for (int i = 0; i < l->FieldCount(); ++i)
                sursa.push_back(l->Fields(i)->AsVariant());
            // Makes one new line from the saved values; tpl is the template row, or null for the
            // rounding rest. CodNC1 and IndexLocal are left out of the copy because the new line
            // must not take over the identity of its source.
            auto linie = [&](TDataSet *tpl, double Valoare)
            {
                // a copy: the field rules of the window do not run on it, and the note's total stays
                TNcGarda garda(FInSchimbare);
                l->Append();
                for (int i = 0; i < l->FieldCount(); ++i)
                    if (i != fNC1_CodNC1 && i != fNC1_IndexLocal)
                        l->Fields(i)->SetValue(sursa[size_t(i)]);
                if (tpl)
                {
                    // Template field on the left, line field on the right. A code of 0 in the
                    // template leaves the chosen line's own code in place, so this must come after
                    // the copy loop, which would otherwise overwrite the template's codes.
                    const std::pair<int, int> coduri[] = {{fSC1_CodGest, fNC1_CodGest},
                                                          {fSC1_CodCentru, fNC1_CodCentru},
                                                          {fSC1_CodAuto, fNC1_CodAuto},
                                                          {fSC1_CodAnalizaNod, fNC1_CodAnalizaNod},
                                                          {fSC1_CodFormatie, fNC1_CodFormatie}};
                    for (const auto &[s, d] : coduri)
                        if (I(tpl, s) != 0)
                            l->Fields(d)->SetAsLargeInt(I(tpl, s));
                }
                l->Fields(fNC1_Valoare)->SetAsFloat(Valoare);
                LiniiSplit.push_back(I(l, fNC1_CodNC1));
                Posteaza(l);
            };
            // Shares are rounded one by one and the rest is what they leave. With 100.00 and three
            // rows of 33.33 percent, three lines of 33.33 are made and 0.01 remains for a fourth.
            // Percentages adding up to 60 leave 40.00 on the last line, and a template without
            // rows puts the full value on a single copy.
            double rest = v;
            for (sablon.First(); !sablon.Eof(); sablon.Next())
            {
                const double parte = QlvRound(v * F(&sablon, fSC1_Procent) / 100, 2);
                rest -= parte;
                linie(&sablon, parte);
            }
            // Repeated subtraction of doubles can leave a tiny residue, so the rest is rounded
            // before it is compared with zero.
            if (QlvRound(rest, 2) != 0)
                linie(nullptr, QlvRound(rest, 2));
        }
        // The cursor is on the last new line by now, so the source has to be located again;
        // deleting without that would remove one of its shares.
        if (l->Locate("CodNC1", Variant(static_cast<long long>(a.Cod))))
            l->Delete();
        impartit = true;
    }
    return impartit;
}
