// The launch window's lines: the checks of a changed quantity or term, the searches that add lines, and the removal
// of a line with the launch's unsaved internal orders.
#include "production/launch/LansareFrm.h"

#include "documents/DeschideDoc.h"
#include "documents/linesources/ListComand.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "lists/ListUtils.h"
#include "nomenclatures/CRelatieUM.h"
#include "production/data/NLansareDB.h"
#include "production/data/RetetaCampuri.h"

#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"

using reteta::Cod;
using reteta::Real;

// With no project nodes loaded there is nothing to compare against and the quantity passes.
// Otherwise it may not fall below TotalComInt of the node on which ProiectNod stands: with 20
// there, 20 passes and 19 does not.
bool TFrmLansare::TestModificareCantitati(double Cant)
{
    TDataSet *n = LansareDB->ProiectNod;
    return !n->Active() || n->IsEmpty() || Cant >= Real(n, "TotalComInt");
}

// Cant is validated, then carried into CantUM1, the project node and the needs; Termen is held to
// the delivery term. Writes made here to Lansare0 run under SkipDataChange, or they would enter
// this handler again.
void TFrmLansare::DSLansare0DataChange(TField *Field)
{
    TLansareDB *m = LansareDB;
    if (!m || m->SkipDataChange)
        return;
    TDataSet *l = m->Lansare0;
    if (SameText(Field->FieldName(), "Cant"))
    {
        // The first failing check decides the message. With RestLansat 50 and TotalComInt 20, a
        // quantity of 60 fails the second check, 10 fails the third and 30 passes. When the
        // constant is 2 the remainder is not a limit, so 60 goes on to the third check.
        const double v = Field->AsFloat();
        String eroare;
        if (v <= 0)
            eroare = "Cantitatea lansata e invalida.";
        else if (Constanta("LegaturaLansCmdCli") != 2 && v > Real(l, "RestLansat"))
            eroare = "Cantitatea depaseste restul de lansat !";
        else if (!TestModificareCantitati(v))
            eroare = "Cantitatea nu acopera comenzile de productie !";
        if (!eroare.isEmpty())
        {
            Mesaj(eroare);
            // The last accepted quantity is put back before Abort, and the flag is lowered before
            // it too, because Abort leaves by an exception and nothing after it would run.
            m->SkipDataChange = true;
            Field->SetAsFloat(OldCant);
            m->SkipDataChange = false;
            Abort();
        }
        // From here on v is the value that a later refusal restores.
        OldCant = v;
        const double um1 = GetSpecificCantUM1(Cod(l, "CodUM"), 0, true, false, int(Cod(l, "RelatieUM1")),
                                              std::trunc(Real(l, "D1")), std::trunc(Real(l, "D2")),
                                              std::trunc(Real(l, "D3")), v, 1);
        m->SkipDataChange = true;
        l->FieldByName("CantUM1")->SetAsFloat(QlvRoundZecimale(um1, Cod(l, "UMSec"), false, KConst));
        l->Post();
        m->SkipDataChange = false;
        // The tree selection is set and its change handler run by hand before Necesar is written,
        // because that write goes to whichever row ProiectNod stands on.
        if (TTreeNode *top = tvProd->TopItem())
        {
            tvProd->SetSelected(top);
            tvProdChange(top);
        }
        TDataSet *n = m->ProiectNod;
        if (n->Active() && !n->IsEmpty())
        {
            n->Edit();
            n->FieldByName("Necesar")->SetAsFloat(v);
            n->Post();
        }
        m->ActualizeazaNecesar();
    }
    else if (SameText(Field->FieldName(), "Termen"))
    {
        // With either date empty there is nothing to compare. An execution term of 12 May against
        // a delivery on 10 May is set back to 10 May and posted; equal dates pass.
        TField *livrare = l->FieldByName("TermenLivrare");
        if (Field->IsNull() || livrare->IsNull() || Field->AsDateTime() <= livrare->AsDateTime())
            return;
        Mesaj("Termenul de executie mai mare decat termenul de livrare !");
        m->SkipDataChange = true;
        Field->SetAsDateTime(livrare->AsDateTime());
        l->Post();
        m->SkipDataChange = false;
    }
}

// A line is free when no Lansare1 row carries its CodLansare0. The filter is put on a clone, so
// the grid's own cursor keeps its filter and position. CuAlerta affects the message and not the
// answer.
bool TFrmLansare::CanDelete(bool CuAlerta)
{
    TLansareDB *m = LansareDB;
    TMemTable c(nullptr);
    c.CloneCursor(*m->Lansare1, true);
    c.SetFilter("CodLansare0 = " + IntToStr(Cod(m->Lansare0, "CodLansare0")));
    c.SetFiltered(true);
    const bool libera = c.IsEmpty();
    if (!libera && CuAlerta)
        Mesaj("Linie de comanda client lansata in comenzi interne !!!");
    return libera;
}

// The refusals come first: CanDelete, then MemoComenzi, which can lower poate. Past that point the
// memory tables are emptied, so a new check belongs above CurataComenzi.
void TFrmLansare::BDelCmdClick()
{
    TLansareDB *m = LansareDB;
    if (!m || !m->Lansare0->Active() || m->Lansare0->IsEmpty() || !CanDelete(true))
        return;
    m->ClearCmdBuffer();
    bool poate = true;
    m->MemoComenzi(poate);
    if (!poate)
        return;
    m->CurataComenzi();
    FSkipChanges = true;
    struct Gata
    {
        bool &F;
        ~Gata() { F = false; }
    } gata{FSkipChanges};
    // Returning to the last row before each deletion keeps the cursor on a valid row until the
    // table is empty. Only rows visible under the table's filter are reached.
    const auto goleste = [](TDataSet *t)
    {
        for (t->Last(); !t->IsEmpty(); t->Last())
            t->Delete();
    };
    TDataSet *interne = m->Lansare1;
    // Without this, Lansare1 rows hidden by the filter would survive the emptying.
    interne->SetFiltered(false);
    goleste(m->ProiectNod);
    goleste(interne);
    goleste(m->Lansare2);
    goleste(m->Lansare3);
    goleste(m->Lansare4);
    m->Lansare0->Delete();
    // The guard would lower the flag only when the function returns, which is too late for
    // RefacArbore.
    gata.F = false;
    RefacArbore();
}

// An ArataCautare hook, when set, replaces the built-in search entirely. Otherwise the list is
// closed and reopened so that it shows current data, and the search is opened as if by the Enter
// key, under the button.
void TFrmLansare::bAddCmdClick()
{
    if (AltaComandaRefuzata())
        return;
    if (ArataCautare)
    {
        ArataCautare(DCLiniiComenzi, bAddCmd);
        return;
    }
    DCLiniiComenzi->EnsureConnected();
    if (TDataSet *v = DCLiniiComenzi->DataSet())
    {
        v->Close();
        v->Open();
        QChar k(13);
        if (TQlvDBDataViewProps *p = GetDataViewProps(v))
            p->ShowSearch(k, bAddCmd, -1, -1, 0);
    }
}

// Follows the same path as bAddCmdClick, but over DCComenzi and anchored to BAddSpec; a change to
// the search steps usually belongs in both.
void TFrmLansare::BAddSpecClick()
{
    if (AltaComandaRefuzata())
        return;
    if (ArataCautare)
    {
        ArataCautare(DCComenzi, BAddSpec);
        return;
    }
    DCComenzi->EnsureConnected();
    if (TDataSet *v = DCComenzi->DataSet())
    {
        v->Close();
        v->Open();
        QChar k(13);
        if (TQlvDBDataViewProps *p = GetDataViewProps(v))
            p->ShowSearch(k, BAddSpec, -1, -1, 0);
    }
}

namespace
{
// The DeschideDocument hook takes precedence over the edit form. The form receives FaraModificare
// for both of its last two arguments.
void Deschide(TFrmLansare *f, int64_t Cod, int32_t Tip, bool FaraModificare)
{
    if (f->DeschideDocument)
        f->DeschideDocument(Cod, Tip, FaraModificare);
    else
        DeschideEditForm(f, Cod, Tip, FaraModificare, FaraModificare);
}
} // namespace

// During editing the double click does nothing unless Always is set. Lansare0 holds the code of an
// order line, so the code of its order is looked up in COMANDA1 first; the document opens without
// modification.
void TFrmLansare::grdComenziDblClick(bool Always)
{
    TLansareDB *m = LansareDB;
    if (!m || (!Always && InEditare()) || !m->Lansare0->Active() || m->Lansare0->IsEmpty())
        return;
    const int64_t cmd = GetValInt(Cod(m->Lansare0, "CodCmd1"), "CODCOMANDA1", "CODCOMANDA", "COMANDA1");
    Deschide(this, cmd, 18, true);
}

void TFrmLansare::grdComIntCDataDblClick()
{
    TLansareDB *m = LansareDB;
    TDataSet *r = m ? m->Lansare1 : nullptr;
    if (!r || !r->Active() || r->IsEmpty() || Cod(r, "CodCmd1") <= 0)
        return;
    // The editing state is read once, before the document opens, and used for two things: during
    // editing the order opens without modification and no refresh follows; outside editing it can
    // be changed, and the guard refreshes Lansare afterwards even if opening throws.
    const bool editat = InEditare();
    struct Reimprospateaza
    {
        TLansareDB *M;
        bool Editat;
        ~Reimprospateaza()
        {
            if (!Editat)
                M->Lansare->NetRefresh();
        }
    } dupa{m, editat};
    Deschide(this, Cod(r, "CodCmd"), 53, editat);
}

// Reads the database table TMP_LANSARE1 and not the form's memory tables. Several launch rows can
// lead to the same order, hence the distinct. The ordering by code fixes the positions that
// AlegeComanda relies on.
std::vector<std::pair<int64_t, String>> TFrmLansare::GetComenzi()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("select distinct C.codcomanda, C.NRDOC||'/'||to_char(C.datadoc,'DD.MM.YYYY') AS Document "
                 "from <owner>.TMP_LANSARE1 L join <owner>.COMANDA1 C1 on C1.codcomanda1 = L.codcmd1 "
                 "join <owner>.COMANDA C on C.codcomanda = C1.codcomanda order by C.codcomanda");
    q.Open();
    std::vector<std::pair<int64_t, String>> r;
    for (q.First(); !q.Eof(); q.Next())
        r.emplace_back(Cod(&q, "codcomanda"), q.FieldByName("Document")->AsString());
    return r;
}

// Returns an order code, or -1 for an empty list, for "Toate" and for a dialog result of 0 or
// below. A single order is returned without asking.
int64_t TFrmLansare::AlegeComanda(const std::vector<std::pair<int64_t, String>> &Comenzi)
{
    if (Comenzi.empty())
        return -1;
    if (Comenzi.size() == 1)
        return Comenzi.front().first;
    std::vector<String> texte{"Toate"};
    for (const auto &c : Comenzi)
        texte.push_back(c.second);
    const int n = int(texte.size());
    // Two orders make three texts and four visible rows; seven orders make eight texts, shown five
    // at a time.
    const int randuri = n <= 5 ? n + 1 : 5;
    int ales = -1;
    if (AlegeDinLista)
        ales = AlegeDinLista(texte, randuri);
    else
    {
        TQlvListDlg dlg(nullptr);
        // Sorting must stay off: the result is an index into texte, and "Toate" has to remain at
        // 0.
        dlg.SetSorted(false);
        dlg.UseColors = true;
        dlg.SetCaption("Comenzi");
        for (const String &t : texte)
        {
            auto *item = new TQlvListDlgItem;
            item->Display = t;
            dlg.Add(item);
        }
        dlg.SetVisibleItems(randuri);
        ales = dlg.Execute(this);
    }
    // The texts are one place ahead of Comenzi because of "Toate", so a choice of 2 means
    // Comenzi[1].
    return ales <= 0 ? -1 : Comenzi[size_t(ales - 1)].first;
}

// The order is chosen first and the version second; a refused version ends the action before
// anything is printed. A choice of -1 walks the whole list, which prints nothing when the list is
// empty.
void TFrmLansare::BPrintClick()
{
    const std::vector<std::pair<int64_t, String>> comenzi = GetComenzi();
    const int64_t ales = AlegeComanda(comenzi);
    const bool versiune =
        AlegeVersiune ? AlegeVersiune() : CereVerLista(146, BPrint, false, "Versiuni posibile", true);
    if (!versiune)
        return;
    const auto listeaza = [this](int64_t Cod)
    {
        bool ok = false;
        if (ListeazaComanda)
            ok = ListeazaComanda(Cod);
        else
        {
            TListComand l(Cod, BPrint, 146);
            ok = l.DoListare();
        }
        // The document is marked as listed only after a print that reported success, whether it
        // came from the hook or from TListComand.
        if (ok)
            SetDocListat(53, Cod, "LISTAT", 1);
    };
    if (ales == -1)
        for (const auto &c : comenzi)
            listeaza(c.first);
    else
        listeaza(ales);
}
