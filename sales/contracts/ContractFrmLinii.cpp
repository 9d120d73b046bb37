// The contract's lines: what the window fills in after an article is chosen (the partner's names and codes, the
// cost centre, the quick input of quantity, price and discount), the selling price, the line type and price type
// pickers, the equipment of a line, adding and deleting lines and the title buttons of the lines' grid.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvDataPanel.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <utility>
#include <vector>

namespace liniicontract
{
// Field positions, used alike on ContractL and Contract1. Both datasets must therefore keep the
// same field order, and inserting a field in the middle would shift these.
constexpr int DenArtCli = 63, CodExtCli = 64, CodLaClient = 70, Stare = 41, CodUtilaj = 44, UtilajTipIndex = 52,
              VerifUMA = 53, Utilaj = 71;

// AlegeTipObiect returns the position in this list as the stored type and does not look at the
// number beside the text, so the numbers must stay consecutive from 0.
const std::vector<std::pair<int32_t, String>> &TipuriObiect()
{
    static const std::vector<std::pair<int32_t, String>> t = {
        {0, "Scop contract"},         {1, "Avans facturat"},       {2, "Dobanda avans"},
        {3, "Asig.baza materiala"},   {4, "Garantie materiala"},   {5, "Plata in natura"}};
    return t;
}

// The list is in display order and its codes are not consecutive (1, 5, 2, 3, 4), so AlegeTipPret
// has to translate between position and code both ways.
const std::vector<std::pair<int32_t, String>> &TipuriPret()
{
    static const std::vector<std::pair<int32_t, String>> t = {
        {1, "lunar - relativ la nr.de zile facturabile din luna"},
        {5, "lunar fix - indiferent de nr.de zile facturabile din luna"},
        {2, "zilnic - in functie de nr.de zile perioada facturata"},
        {3, "Cantitativ - cantitate lunara limitata"},
        {4, "Pachet - cantitate anuala limitata"}};
    return t;
}

// Leaves a row already in edit or insert as it is, so pending values survive repeated calls.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}

// Sets a flag for a scope and then gives back the value it found, so it can be nested inside code
// that has already set the same flag.
struct TFara
{
    bool &f;
    bool v;
    explicit TFara(bool &x) : f(x), v(x) { f = true; }
    ~TFara() { f = v; }
};

// A missing source counts as inactive, hence as not editing.
bool InEditare(TDataSource *s)
{
    const TDataSetState st = s ? s->State() : dsInactive;
    return st == dsEdit || st == dsInsert || st == dsSetKey;
}

// The line's article leaves the articles of the contract: one line fewer of it.
void ScadeArticol(TMemTable *ds, int64_t Obiect);
} // namespace liniicontract
namespace lk = liniicontract;


// ---- the partner's names of the articles

void lk::ScadeArticol(TMemTable *ds, int64_t Obiect)
{
    // Nothing happens without a list, for an empty line (code 0) or for an article the list does
    // not hold.
    if (!ds || Obiect == 0 || !ds->Locate("CodObiect", Variant(static_cast<long long>(Obiect))))
        return;
    // Count is the number of contract lines that use the article. At 3 it becomes 2; at 1 the row
    // goes, and the names are asked for again if the article returns.
    if (ds->FieldByName("Count")->AsInteger() < 2)
        ds->Delete();
    else
    {
        ds->Edit();
        ds->FieldByName("Count")->SetAsInteger(ds->FieldByName("Count")->AsInteger() - 1);
        ds->Post();
    }
}

// Takes the old article off the line before another is chosen, for document types 10 and 27. It
// counts the article down and blanks the partner's names; NumeArticolLinie later counts the new
// one up, so the two must stay in step. The selection itself is never refused here.
void TFrmContract::BeforeArticolSelectat(TDataSet *, bool &CanSelect)
{
    CanSelect = true;
    TContractDB *m = Modul();
    const int32_t t = m->TipDocument();
    if (t != 10 && t != 27)
        return;
    TDataSet *l = m->ContractL;
    l->DisableControls();
    struct TReface
    {
        TDataSet *l;
        ~TReface() { l->EnableControls(); }
    } reface{l};
    // Must run while the line still holds the old CodObiect.
    lk::ScadeArticol(dsArtCli.get(), l->Fields(lc::CodObiect)->AsLargeInt());
    lk::TFara s(SkipChanges);
    lk::Editeaza(l);
    for (int c : {lk::DenArtCli, lk::CodExtCli, lk::CodLaClient})
        l->Fields(c)->SetAsString(String());
}

// Steps 2-4 of an article chosen: the partner's names and codes of the article on the line.
static void NumeArticolLinie(TFrmContract &f, TContractDB *m, bool Propaga)
{
    TDataSet *l = m->ContractL;
    TMemTable *ds = f.dsArtCli.get();
    const int64_t obiect = l->Fields(lc::CodObiect)->AsLargeInt();
    String den, cod, codLaClient;
    // dsArtCli serves as a cache per article: when another line already uses it, its names are
    // taken from there, without asking the partner's data again, and one more use is counted.
    if (ds->Locate("CodObiect", Variant(static_cast<long long>(obiect))))
    {
        ds->Edit();
        ds->FieldByName("Count")->SetAsInteger(ds->FieldByName("Count")->AsInteger() + 1);
        ds->Post();
        den = ds->FieldByName("DenArtCli")->AsString();
        cod = ds->FieldByName("CodExtCli")->AsString();
        codLaClient = ds->FieldByName("CodLaClient")->AsString();
    }
    else
    {
        const int64_t part = m->Contract->Fields(hc::Partener)->AsLargeInt();
        // A failed lookup may have left some of the strings filled, so all three are cleared. The
        // empty result is stored as well, which spares a second lookup for the next line with this
        // article.
        if (!f.ArticolLaPartener || !f.ArticolLaPartener(obiect, part, den, cod, codLaClient))
            den = cod = codLaClient = String();
        ds->Append();
        ds->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        ds->FieldByName("Count")->SetAsInteger(1);
        ds->FieldByName("DenArtCli")->SetAsString(den);
        ds->FieldByName("CodExtCli")->SetAsString(cod);
        ds->FieldByName("CodLaClient")->SetAsString(codLaClient);
        ds->Post();
    }
    lk::TFara s(f.SkipChanges);
    lk::Editeaza(l);
    // With Propaga each name is also carried to the delivery rows, column by column, after it is
    // on the line.
    const std::pair<int, String> valori[] = {{lk::DenArtCli, den}, {lk::CodExtCli, cod}, {lk::CodLaClient, codLaClient}};
    for (const auto &[c, v] : valori)
    {
        l->Fields(c)->SetAsString(v);
        if (Propaga)
            m->PropagaInContract1(c);
    }
}

// Completes a line once its article is known: first the partner's names, then the cost centre,
// then the prompts. Quantity comes before the price search, and the outcome of that search decides
// whether a price is asked for. An import skips both the price search and the prompts.
void TFrmContract::AfterArticolSelectat(TDataSet *)
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL;
    const int32_t t = m->TipDocument();
    if (TQlvDataPanelFrm *p = TQlvDataPanelFrm::GetForm())
        p->ClearInfo();
    NumeArticolLinie(*this, m, true);
    // The cost centre is reached in two steps, from the line's object to its article and from
    // there to CodCentru. If a step finds nothing, or the column does not exist, the line keeps
    // the centre it has.
    if (Constanta("TipButonCC") == 2 && KConst && KConst->SetRecordNartObj(l->Fields(lc::CodObiect)->AsLargeInt()))
    {
        const int64_t articol = KConst->GetNArtObj()->FieldByName("CodArticol")->AsLargeInt();
        if (KConst->SetRecordNart(articol))
            if (TField *cc = KConst->GetNArt()->FindField("CodCentru"))
            {
                lk::Editeaza(l);
                l->Fields(lc::CodCentru)->SetValue(cc->Value());
            }
    }
    if (!flgFromImport)
    {
        // Posts the line before the prompt, and only after an accepted answer posts again and
        // carries the column to the delivery rows. A refused prompt leaves the value as it was.
        auto cere = [&](int Coloana, const String &Camp, const String &Text)
        {
            lk::Posteaza(l);
            if (!CereValoareLinie || !CereValoareLinie(Camp, Text))
                return;
            lk::Posteaza(l);
            m->PropagaInContract1(Coloana);
        };
        if (Constanta("CereCantitate") == 1 && (t == 25 || t == 27 || t == 34))
            cere(lc::Cant, "Cant", "Cantitate|" + l->Fields(lc::DenUM)->AsString());
        // SolvePret answers false for document types other than 27 and 34, so for those the price
        // is asked for even when the line already has one, provided CerePret is 1 and
        // ExclCerePretIes is neither 1 nor 3.
        const bool gasit = SolvePret();
        const int64_t excl = Constanta("ExclCerePretIes");
        if ((!gasit || l->Fields(lc::PU)->AsFloat() == 0) && Constanta("CerePret") == 1 && excl != 1 && excl != 3)
            cere(lc::PU, "PU", "Pret|" + (BMoneda ? BMoneda->Text() : String()));
        if (t != 10 && t != 25)
            cere(lc::ProcDisc, "ProcDisc", "Discount (%)|" + FloatToStr(l->Fields(lc::ProcDisc)->AsFloat()));
    }
    PanelsDiscEnabled(!l->IsEmpty());
}

void TFrmContract::AfterArticolSelectatX(TDataSet *)
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL, *r = m->Contract1;
    {
        // The flag is held only for this block; NumeArticolLinie sets its own.
        lk::TFara s(SkipChanges);
        lk::Editeaza(r);
        // Copies the whole line onto the current delivery row by position, up to the shorter of
        // the two field lists. The two key fields are left out so that the row keeps its own
        // identity.
        for (int i = 0; i < l->FieldCount() && i < r->FieldCount(); ++i)
            if (i != lc::CodContract1 && i != lc::CodContract)
                r->Fields(i)->SetValue(l->Fields(i)->Value());
        lk::Posteaza(r);
    }
    NumeArticolLinie(*this, m, false);
    PanelsDiscEnabled(!l->IsEmpty());
}

// ---- the selling price

bool TFrmContract::SolvePret()
{
    TContractDB *m = Modul();
    const int32_t t = m->TipDocument();
    // Other document types have no price search; their line is left untouched.
    if (t != 27 && t != 34)
        return false;
    TDataSet *l = m->ContractL;
    double pu = 0;
    const bool gasit = PretVanzareLinie && PretVanzareLinie(pu);
    // the unit price written as typed: the price behind it follows
    lk::Editeaza(l);
    // A price found always replaces the one on the line. Without one, the existing price is set to
    // zero only if ConditieResetarePret agrees, and otherwise stays.
    if (gasit)
        l->Fields(lc::PU)->SetAsFloat(pu);
    else if (ConditieResetarePret())
        l->Fields(lc::PU)->SetAsFloat(0);
    lk::Posteaza(l);
    m->PropagaInContract1(lc::Cant);
    return gasit;
}

// Decides whether a price may be zeroed after SolvePret found none. It agrees at once when the
// article did not change or the price is already 0; only a non-zero price on a changed article is
// put to the user.
bool TFrmContract::ConditieResetarePret()
{
    if (!DocArtObj || !DocArtObj->SchimbareCodObiect)
        return true;
    if (Modul()->ContractL->Fields(lc::PU)->AsFloat() == 0)
        return true;
    return Mesaj("Articolul selectat nu are pret la nivel de nomenclator ! ## Pun pe zero pretul deja introdus ?", 3,
                 true);
}

// ---- the grid's edit buttons

void TFrmContract::LArtDocEditButtonClick(TObject *Sender)
{
    auto *g = dynamic_cast<TQlvDBGrid *>(Sender);
    if (!g)
        g = LArtDoc;
    TField *f = g->SelectedField();
    if (!f)
        return;
    // The field's index is passed, not the column's place in the grid, so the user can rearrange
    // columns without changing what a button does.
    ButonColoanaLinie(f->Index(), g);
}

// Runs the action of a grid button by field position. The toggles and pickers put the line in edit
// and leave it unposted.
void TFrmContract::ButonColoanaLinie(int Pozitie, TQlvDBGrid *Grila)
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL;
    if (!l->Active())
        return;
    auto scrie = [l](int c, int64_t v)
    {
        lk::Editeaza(l);
        l->Fields(c)->SetAsLargeInt(v);
    };
    switch (Pozitie)
    {
    case lc::Lansare:
        // A value of 2 becomes 1; anything else, an empty field included, becomes 2.
        scrie(lc::Lansare, l->Fields(lc::Lansare)->AsInteger() == 2 ? 1 : 2);
        break;
    case lc::TipPret:
        // A cancelled choice returns the present type, which is then written back unchanged.
        scrie(lc::TipPret, AlegeTipPret(LArtDocA, l->Fields(lc::TipPret)->AsInteger()));
        break;
    case lc::TipObiect:
        scrie(lc::TipObiect, AlegeTipObiect(LArtDoc, l->Fields(lc::TipObiect)->AsInteger()));
        break;
    case lk::Stare:
    case lk::VerifUMA:
        scrie(Pozitie, (l->Fields(Pozitie)->AsInteger() + 1) % 2);
        break;
    case lc::DenObiect:
        if (DocArtObj)
            DocArtObj->SelecteazaArticole(Grila, false);
        break;
    case lc::DenUM:
        if (DocArtObj)
            DocArtObj->SelecteazaUMSec(Grila);
        break;
    case lc::Sel:
        SelectLinie();
        break;
    case lk::Utilaj:
        SelectUtilaj();
        break;
    default:
        break;
    }
}

// Returns the position chosen in a list, through AlegeDinLista when that is set and through a
// dialog otherwise. A Preselectat of -1 means no entry is marked beforehand.
static int AlegeInListaLinie(TFrmContract &f, const String &Titlu, const std::vector<String> &Texte, int Preselectat,
                        TControl *Ancora)
{
    if (f.AlegeDinLista)
        return f.AlegeDinLista(Titlu, Texte, Preselectat, Ancora);
    TQlvListDlg dlg(nullptr);
    // Sorting must stay off, because callers read the returned position as an index into the list
    // they passed.
    dlg.SetSorted(false);
    dlg.SetCaption(Titlu);
    for (const String &t : Texte)
    {
        auto *item = new TQlvListDlgItem;
        item->Display = t;
        dlg.Add(item);
    }
    dlg.SetVisibleItems(int(Texte.size()));
    dlg.SetSelectedIndex(Preselectat);
    return dlg.Execute(Ancora);
}

int32_t TFrmContract::AlegeTipObiect(TControl *Algn, int32_t aTip)
{
    std::vector<String> texte;
    for (const auto &[v, t] : lk::TipuriObiect())
        texte.push_back(t);
    const int r = AlegeInListaLinie(*this, "Tip linie", texte, aTip >= 0 && aTip < int32_t(texte.size()) ? aTip : -1, Algn);
    // A position outside the list, as after a cancel, keeps the type the line had.
    return r >= 0 && r < int(texte.size()) ? r : aTip;
}

// Works on positions in the dialog and on codes outside it: code 2 is shown preselected at
// position 2, and picking position 1 returns code 5.
int32_t TFrmContract::AlegeTipPret(TControl *Algn, int32_t aTip)
{
    std::vector<String> texte;
    int pre = -1;
    for (const auto &[v, t] : lk::TipuriPret())
    {
        if (v == aTip)
            pre = int(texte.size());
        texte.push_back(t);
    }
    const int r = AlegeInListaLinie(*this, "Tip pret", texte, pre, Algn);
    return r >= 0 && r < int(texte.size()) ? lk::TipuriPret()[size_t(r)].first : aTip;
}

// Writes the chosen equipment on the line and on its current delivery row. Document type 34 also
// stores the index type, the meter and the quantity limit.
void TFrmContract::SelectUtilaj()
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL, *r = m->Contract1;
    std::map<String, String> u;
    if (!AlegeUtilaj || !AlegeUtilaj(u))
        return;
    // A key the picker did not supply reads as an empty string, so no field of u needs checking
    // first.
    auto v = [&u](const char *c) { return u[c]; };
    const bool abonament = m->TipDocument() == 34;
    String text = v("Denumire") + ";" + v("Model") + ";" + v("SerieF");
    if (abonament)
        text += "/" + v("Tip_Index") + ";" + v("DenContor");
    lk::TFara s(SkipChanges);
    lk::Editeaza(l);
    l->Fields(lk::CodUtilaj)->SetAsString(v("CodUtilaj"));
    l->Fields(lk::Utilaj)->SetAsString(text);
    l->Fields(lk::UtilajTipIndex)->SetAsString(abonament ? v("Tip_Index") : String("0"));
    // Lists the columns written above so that the delivery row gets the same ones; a new column
    // set on the line must be added here too.
    std::vector<int> coloane = {lk::CodUtilaj, lk::Utilaj, lk::UtilajTipIndex};
    if (abonament)
    {
        l->Fields(lc::PlafonCantF)->SetAsString(v("PlafonCantF").isEmpty() ? String("0") : v("PlafonCantF"));
        coloane.push_back(lc::PlafonCantF);
    }
    if (!r->Active() || r->IsEmpty())
        return;
    lk::Editeaza(r);
    for (int c : coloane)
        r->Fields(c)->SetValue(l->Fields(c)->Value());
    lk::Posteaza(r);
}

// ---- adding and deleting lines

void TFrmContract::bAddArtClick(TObject *Sender)
{
    TContractDB *m = Modul();
    // A line still being edited is posted first, so that the new one does not start over pending
    // values.
    lk::Posteaza(m->ContractL);
    auto *c = dynamic_cast<TControl *>(Sender);
    if (m->Contract->Fields(hc::TipArticol)->AsInteger() == 0)
    {
        if (DocArtObj)
            DocArtObj->SelecteazaArticole(c, true);
    }
    else
        AlegeClasaLinie(c);
}

// Deletes the current line unless it is already used in transactions. The article's count goes
// down before the deletion, because CodObiect is read from the line that is about to go.
void TFrmContract::BDelArtClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL;
    if (!l->Active() || l->IsEmpty())
        return;
    if (LinieFacturata && LinieFacturata())
    {
        Mesaj("``Linie folosita in tranzactii asociate contractului, nu poate fi stearsa!!!", 1, false);
        // Abort raises an exception that shows no message, so whatever called the handler stops as
        // well.
        Abort();
    }
    lk::ScadeArticol(dsArtCli.get(), l->Fields(lc::CodObiect)->AsLargeInt());
    if (DocArtObj)
        DocArtObj->DeleteRecord(true);
    else
        l->Delete();
    PanelsDiscEnabled(!l->IsEmpty());
}

// ---- the title buttons

void TFrmContract::LArtDocVerifUMATitleButtonClick(TObject *)
{
    if (!lk::InEditare(MainSource()))
    {
        if (IndicaEditare)
            IndicaEditare("Editare");
        return;
    }
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL, *r = m->Contract1;
    lk::Posteaza(l);
    // The current line's value is copied to the others, so with fewer than two lines there is
    // nothing to fill.
    if (l->RecordCount() < 2 || !Mesaj("Completare Verificare in UM alterntiva !##Continui ?", 3, true))
        return;
    const int32_t v = l->Fields(lk::VerifUMA)->AsInteger();
    const int64_t curent = l->Fields(lc::CodContract1)->AsLargeInt();
    lk::TFara s(SkipChanges);
    l->DisableControls();
    // Takes the user back to the starting line by its key, then lets the controls refresh, even
    // when a Post in the loop throws.
    struct TReface
    {
        TDataSet *l;
        int64_t c;
        ~TReface()
        {
            l->Locate("CodContract1", Variant(static_cast<long long>(c)));
            l->EnableControls();
        }
    } reface{l, curent};
    for (l->First(); !l->Eof(); l->Next())
    {
        l->Edit();
        l->Fields(lk::VerifUMA)->SetAsInteger(v);
        l->Post();
        if (r->Active() && !r->IsEmpty())
        {
            r->Edit();
            r->Fields(lk::VerifUMA)->SetAsInteger(v);
            r->Post();
        }
    }
}

void TFrmContract::LArtDocColumns9TitleButtonClick(TObject *)
{
    if (!lk::InEditare(MainSource()) && IndicaEditare)
        IndicaEditare("Editare");
}
