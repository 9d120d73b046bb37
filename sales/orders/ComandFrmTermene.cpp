// Payment terms of an order proposed from its lines: the lines' value grouped by their payment days (a contract's
// due date counts from the order date), each group a term with its share of the order value; terms no line has any
// more go, the payment type the user chose on a kept term stays.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/CTipPlataCmd.h"
#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <cmath>
#include <memory>
#include <vector>

using comandfrm::Real;

// Builds the payment terms of an order from its lines and opens the dialog where the user can
// adjust them. A click on the button posts the current line first, so its figures count, then
// rebuilds the terms while the order is editable and ScadenteSetateManual is 0 or the term list is
// empty. The dialog works on the same TermeneCmd rows. Once it closes on an editable order,
// ScadenteSetateManual becomes 1, and later clicks keep the user's terms unless none are left.
void TFrmComenzi::LeagaTermene()
{
    BTipPlata->OnClick = [this](TObject *s) { BTipPlataClick(s); };
    ArataTermene = [](TETipPlataCmd *Dialog) { Dialog->ShowModal(); };
}

void TFrmComenzi::DoRepartizarepetermene()
{
    TComandDB *m = Modul();
    TDataSet *h = Antet(), *t = m->Detaliu("TermeneCmd");
    const double total = Real(h, "Valoare");
    // The total divides every share below, so a zero order value leaves the existing terms
    // untouched.
    if (total == 0 || !t || !t->Active())
        return;
    // day count -> value, in order of first appearance
    std::vector<std::pair<int64_t, double>> lista;
    {
        TMemTable c(nullptr);
        c.CloneCursor(*Linii(), true);
        const TDateTime data = h->FieldByName("DataDoc")->AsDateTime();
        for (c.First(); !c.Eof(); c.Next())
        {
            int64_t zile = comandfrm::Cod(&c, "Scadenta");
            // A filled contract date replaces the line's Scadenta: a date 30 days after DataDoc
            // gives 30, and an earlier date gives a negative count. Trunc drops the part of a day.
            if (TField *tc = c.FindField("TermenContract"); tc && !tc->IsNull() && tc->AsFloat() != 0)
                zile = int64_t(std::trunc(double(tc->AsDateTime()) - double(data)));
            const double coef = Real(&c, "CoefDiscMaj") == 0 ? 1 : Real(&c, "CoefDiscMaj");
            const double valoare = Real(&c, "PretOrig") * Real(&c, "CantAcceptat") * coef;
            auto it = std::find_if(lista.begin(), lista.end(), [zile](const auto &e) { return e.first == zile; });
            if (it == lista.end())
                lista.emplace_back(zile, valoare);
            else
                it->second += valoare;
        }
    }
    const int32_t tipImplicit =
        ModPlataImplicit(GetModPlataPartener(int32_t(HI("Partener")), double(h->FieldByName("DataDoc")->AsDateTime())));
    for (const auto &[zile, valoare] : lista)
    {
        bool gasit = false;
        // The cursor stays on the matching row when the loop ends, and the Edit below relies on
        // that.
        for (t->First(); !t->Eof() && !gasit; )
            if (t->Fields(TETipPlataCmd::fTERMENECMD_Zile)->AsLargeInt() == zile)
                gasit = true;
            else
                t->Next();
        if (gasit)
            t->Edit();
        else
        {
            t->Append();
            t->Fields(TETipPlataCmd::fTERMENECMD_Zile)->SetAsLargeInt(zile);
            t->Fields(TETipPlataCmd::fTERMENECMD_Tipplata)->SetAsInteger(tipImplicit);
        }
        // Lines worth 300 in an order of 1200 give 25.
        t->Fields(TETipPlataCmd::fTERMENECMD_Procent)->SetAsFloat(valoare * 100 / total);
        t->Post();
    }
    t->Last();
    while (!t->IsEmpty() && !t->Bof())
    {
        const int64_t zile = t->Fields(TETipPlataCmd::fTERMENECMD_Zile)->AsLargeInt();
        if (std::none_of(lista.begin(), lista.end(), [zile](const auto &e) { return e.first == zile; }))
        {
            // After a delete the cursor sits on the following row, which has the same RecNo and
            // was already checked, so it must step back. When the last row goes, the cursor falls
            // to the row before it, with a lower RecNo, and that row still has to be checked. Of
            // three rows, deleting row 2 leaves RecNo 2 and needs Prior, while deleting row 3
            // leaves RecNo 2 and does not.
            const int32_t inainte = t->RecNo();
            t->Delete();
            if (t->RecNo() >= inainte)
                t->Prior();
        }
        else
            t->Prior();
    }
}

void TFrmComenzi::BTipPlataClick(TObject *)
{
    // 1
    if (!AccesGranted("TERMENCC"))
        return;
    // 2
    intrarifrm::Post(Linii());
    TDataSet *h = Antet(), *t = Modul()->Detaliu("TermeneCmd");
    const bool editabil = InEditare();
    // 3
    if (editabil && (HI("ScadenteSetateManual") == 0 || (t && t->IsEmpty())))
        DoRepartizarepetermene();
    // 4
    {
        auto dialog = std::make_unique<TETipPlataCmd>(Application, t, h);
        ETipPlataCmd = dialog.get();
        dialog->QlvTitleFormShow();
        if (ArataTermene)
            ArataTermene(dialog.get());
    }
    // 5
    if (editabil)
        comandfrm::Pune(h, "ScadenteSetateManual", Variant(1));
}
