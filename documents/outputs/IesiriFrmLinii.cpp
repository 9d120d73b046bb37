// The sales document window's line toolbar: adding lines through the article engine, deleting lines with their
// tax lines, the 100% discount, the special-add menu, the fixed asset and equipment of a line, and the rule that
// lines come only from orders.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "assets/UtilajeDB.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

using namespace iesirifrm;
using namespace intrarifrm;


// ---- adding ----

void TFrmIesiri::bAddArtClick(TObject *)
{
    TDataSet *h = Antet();
    const int32_t t = TipDoc();
    // 1-2
    LArtDoc->CalcelAllFilters();
    // The filters are dropped before this first check, so a refused add still leaves the grid
    // showing its unfiltered lines.
    if (!PartenerSelectat())
        return;
    if (!checkRequirementsForTaxConstraints())
        return;
    // 3
    if (t == 24 && h->Fields(fIESIRI_Tiptranzactie)->AsLargeInt() == 2)
    {
        // For kind 24 with transaction type 2 this branch takes the place of the article search:
        // it needs the document date, then the consuming section, and returns without reaching
        // AlegeArticole. A document with no section gets the message and nothing else.
        if (!TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData))
            return;
        // the section stays as it is: its comeback offers its internal orders and breaks no production link
        if (TestAsInteger(h->Fields(fIESIRI_Codgestprod), 0, "Introdu sectia consumatoare !!", BGest))
        {
            // Must be set before the call, so that the comeback finds the old and the current
            // section equal although no choice was made.
            OldPart = h->Fields(fIESIRI_Codgestprod)->AsLargeInt();
            BGestComeback(BGest);
        }
        return;
    }
    // 4
    TControl *ancora = Constanta("CtrlAlign") == 2 ? static_cast<TControl *>(LArtDoc) : bAddArt;
    // 5
    if (!PartenerSiDataPentruArticol())
        return;
    // 6-8
    struct Final
    {
        TFrmIesiri *F;
        int32_t T;
        // Runs when the search returns or throws. A document of kind 24 may change its transaction
        // type only while it has no lines: a cancelled search on an empty document leaves the
        // combo enabled, one added line locks it. The returns above come before this object exists
        // and so leave the combo untouched.
        ~Final()
        {
            if (T == 24)
                F->cbTipTranzactie->SetEnabled(F->Linii()->IsEmpty());
        }
    } final{this, t};
    AlegeArticole(ancora, true);
}

// Asks for the partner, then the date, only where a constant makes them needed: ShowPromoActive
// for kinds 19 and 20, WarnAreContract for 21 as well. For example, kind 21 with ShowPromoActive 1
// and WarnAreContract 0 returns true without looking at either field, as does a document of
// another kind.
bool TFrmIesiri::PartenerSiDataPentruArticol()
{
    TDataSet *h = Antet();
    const int32_t t = TipDoc();
    if ((In(t, {19, 20}) && Constanta("ShowPromoActive") == 1) ||
        (In(t, {19, 20, 21}) && Constanta("WarnAreContract") == 1))
    {
        if (!TestAsInteger(h->Fields(fIESIRI_Partener), 0, "Nu ai selectat partenerul ...", BPart))
            return false;
        if (!TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData))
            return false;
    }
    return true;
}

void TFrmIesiri::AlegeArticole(TControl *Ancora, bool Multiple)
{
    // the VAT rate of the document bounds the search while it runs, whatever way it ends
    TField *proc = Antet()->FindField("ProcTVADoc");
    // -1 means that no rate is set. A missing or null field gives -1, while a stored 0 goes
    // through as a real rate of 0, so the two must not be merged.
    g_ProcTVADoc = proc && !proc->IsNull() ? proc->AsFloat() : -1;
    struct Final
    {
        ~Final() { g_ProcTVADoc = -1; }
    } final;
    SetCommonInfo();
    DocArtObj->SelecteazaArticole(Ancora, Multiple);
}

// ---- deleting ----

void TFrmIesiri::BDelArtClick(TObject *)
{
    // The tax codes, the local index and the line count are read before the deletion, because
    // afterwards the cursor stands on another line and the deleted values are gone. The LiniiTaxe
    // destructor compares the new state with them.
    TDataSet *l = Linii();
    TDataSet *h = Antet();
    if (!l->Active())
        return;
    // 1
    const int64_t taxe = l->IsEmpty() ? 0
                                      : l->Fields(fIESIRI1_Codtaxa1)->AsLargeInt() +
                                            l->Fields(fIESIRI1_Codtaxa2)->AsLargeInt() +
                                            l->Fields(fIESIRI1_Codaccize)->AsLargeInt();
    const int64_t index = l->IsEmpty() ? 0 : l->Fields(fIESIRI1_Indexlocal)->AsLargeInt();
    const int linii = l->RecordCount();
    // 4 runs also when the deletion stops with an error
    struct LiniiTaxe
    {
        TFrmIesiri *F;
        TDataSet *L;
        int64_t Taxe, Index;
        int Linii;
        // Removes the tax lines that followed the deleted article. It does nothing unless the
        // count really fell and the line carried a tax code. For example, with 5 lines, deleting
        // the one with index 10 leaves 4; if the lines now under the cursor have Taxa 1 and
        // indexes 11 and 12, both go, and the next line with Taxa 0 ends the loop.
        ~LiniiTaxe()
        {
            TField *taxa = L->FindField("Taxa");
            if (!taxa || L->RecordCount() >= Linii || Taxe <= 0)
                return;
            // The walk starts where the deletion left the cursor and ends at the first line that
            // is not a tax, so tax lines standing after a later article are not reached.
            while (!L->Eof() && !L->IsEmpty() && taxa->AsLargeInt() == 1)
            {
                // A higher index means the tax line was added after the deleted article. There is
                // no Next in this branch: the deletion itself brings the following line under the
                // cursor.
                if (L->Fields(fIESIRI1_Indexlocal)->AsLargeInt() > Index)
                    F->DocArtObj->DeleteRecord(true);
                else
                    L->Next();
            }
        }
    } curata{this, l, taxe, index, linii};
    // 2
    LArtDoc->DeleteSelectedRecords();
    // 3
    const int64_t tf = h->Fields(fIESIRI_Tipfactura)->AsLargeInt();
    // Invoice kinds 8 and 11 last only while some remaining line has Preluat above 0. Once the
    // last such line is gone the kind returns to 0 and the weighing state is initialised again.
    // The test has to follow the deletion, or it would still count the deleted line.
    if ((tf == 8 || tf == 11) && !PreluateCantarBCAR())
    {
        Edit(h);
        h->Fields(fIESIRI_Tipfactura)->SetAsInteger(0);
        Comenzi->InitCantar();
    }
}

void TFrmIesiri::LArtDocDeleteRecords()
{
    StergeUna();
}

// Deletes the current line. The order matters: validation comes first, while nothing has changed
// yet; the steps that read the line's key or type come before DeleteRecord; the discount total and
// the combo come after it, when the line no longer counts.
void TFrmIesiri::StergeUna()
{
    TIesiriDB *m = Modul();
    TDataSet *l = m->Iesiri1, *h = m->IesTable;
    if (l->IsEmpty())
        return;
    // Abort raises a silent exception instead of returning, so the callers are unwound too and a
    // refused line does not let their later steps run.
    if (!m->StergereValidaIesiri1(l))
        Abort();
    // The field may be absent from the header. It is cleared only when set, so that deleting a
    // line does not put the header in edit mode for nothing.
    if (TField *f = h->FindField("ScadenteSetateManual"); f && f->AsLargeInt() != 0)
    {
        Edit(h);
        f->SetAsInteger(0);
    }
    // Needs the line's key, which can no longer be read once the record is deleted.
    if (LIVR_Obj)
        LIVR_Obj->CurataDetaliiKNIRLIVR(l->Fields(fIESIRI1_Codies1)->AsLargeInt(), false);
    const String tip = l->Fields(fIESIRI1_Tiplinie)->AsString();
    // Lines of these types are first posted with quantity 0, so that whatever depends on the
    // quantity or on the post sees the line emptied before the record disappears.
    if (tip == "G" || tip == "T" || tip == "X" || tip == "A" || tip == "C")
    {
        Edit(l);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(0);
        Post(l);
    }
    DocArtObj->DeleteRecord(true);
    if (DiscObj)
        DiscObj->CalculDiscountTotal();
    if (TipDoc() == 24)
        cbTipTranzactie->SetEnabled(l->IsEmpty());
}

// Tells whether at least one line has Preluat above 0. With no open line table, or a table without
// that field, the answer is false, which lets BDelArtClick reset the invoice kind.
bool TFrmIesiri::PreluateCantarBCAR()
{
    bool preluat = false;
    if (TDataSet *l = Linii(); l && l->Active() && l->FindField("Preluat"))
        PeClona(l, String(), [&](TDataSet *c) { preluat = preluat || c->FieldByName("Preluat")->AsFloat() > 0; });
    return preluat;
}

// ---- 100% discount ----

void TFrmIesiri::BNullClick(TObject *)
{
    TDataSet *l = Linii();
    // An edit still open in the grid is saved first, so that its values enter the sums and the
    // walk starts from a posted record.
    Post(l);
    // the sums in cents: what is set equals the lines' own two-decimal values
    int64_t valoare = 0, tva = 0;
    TBookmark b = l->GetBookmark();
    l->DisableControls();
    for (l->First(); !l->Eof(); l->Next())
    {
        // Rounding each line to whole cents keeps binary fractions from piling up: 0.10 and 0.20
        // become 10 and 20, and their sum gives exactly 30 cents.
        valoare += int64_t(std::llround(l->Fields(fIESIRI1_Valoare)->AsFloat() * 100));
        tva += int64_t(std::llround(l->Fields(fIESIRI1_Tva)->AsFloat() * 100));
    }
    l->GotoBookmark(b);
    l->FreeBookmark(b);
    l->EnableControls();
    // The discount is the negated sum of the lines. Lines of 100.00 and 50.50 with VAT of 19.00
    // and 9.60 give -150.50 here and -28.60 below; a document without lines gives zero for both.
    DocArtObj->SetValDiscount(-double(valoare) / 100);
    DocArtObj->SetTVADiscount(-double(tva) / 100);
}

// ---- special add ----

void TFrmIesiri::BAddSpecClick(TObject *)
{
    LArtDoc->CalcelAllFilters();
    if (!PartenerSelectat())
        return;
    // The point is the button's lower left corner, turned into screen coordinates because Popup
    // expects those.
    const TPoint p = BAddSpec->ClientToScreen(TPoint(0, BAddSpec->Height()));
    PopUpAdd->Popup(p.X, p.Y);
}

// ---- fixed asset and equipment of a line ----

bool TFrmIesiri::PreluataPeModiPret()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.IMBMIFIXLINK WHERE CODIES1 = " +
                 IntToStr(Linii()->Fields(fIESIRI1_Codies1)->AsLargeInt()));
    // COUNT(*) returns one row even when nothing matches, so the first field can be read without
    // testing for an empty result.
    q.Open();
    return q.Fields(0)->AsLargeInt() > 0;
}

void TFrmIesiri::SelectMF(TControl *)
{
    // Stand-in: fixed assets: the fixed-asset search of the line is not built; only the price-change
    // refusal is made here
    if (PreluataPeModiPret())
        Eroare("Pozitie implicata in modificari de pret.##Nu poti inlocui mijlocul fix actual");
}

bool TFrmIesiri::TestDateOK()
{
    TDataSet *h = Antet(), *l = Linii();
    if (h->Fields(fIESIRI_Partener)->AsLargeInt() == 0)
    {
        Eroare("Selecteaza clientul!!");
        return false;
    }
    if (l->Fields(fIESIRI1_Codobiect)->AsLargeInt() == 0)
    {
        Eroare("Selecteaza articolul");
        return false;
    }
    // An equipment choice needs a quantity of one. The tolerance absorbs floating-point noise:
    // 1.0000000001 passes, 1.5 is refused.
    if (std::fabs(l->Fields(fIESIRI1_Cant)->AsFloat() - 1) > 1e-9)
    {
        Eroare("Cantitate invalida pt selectarea utilajului !``");
        return false;
    }
    return true;
}

void TFrmIesiri::SelectUtilaj()
{
    // With the constant at a value other than 1, the search opens without the partner, article and
    // quantity checks.
    const bool limitat = Constanta("SelUtilajIes") == 1;
    if (limitat && !TestDateOK())
        return;
    // Stand-in: equipment: the equipment module takes no context (document, article, partner,
    // without invoice); its search offers every active piece of equipment
    TDataSet *l = Linii();
    // The module and its view are set up at the first use and kept for later calls. The view's
    // number comes from the window's address, cut to 30 bits so that it stays a positive integer.
    if (!DCUtilaje->DataSet())
    {
        TQlvDBModule::AllocModule(DBUtilaje, &TDBUtilaje::Make, Qlv32_MainSQLConnection);
        DCUtilaje->SetDataSet(DBUtilaje->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
    }
    TDataSet *v = DCUtilaje->DataSet();
    // Closing and reopening makes the search work on freshly read equipment instead of the rows of
    // the previous call.
    if (v->Active())
        v->Close();
    v->Open();
    TQlvDBDataViewProps *p = DCUtilaje->EnsureConnected() ? DCUtilaje->Props() : nullptr;
    if (!p)
        return;
    p->CreateSearch();
    // 13 is the Enter character.
    QChar k(13);
    if (p->ShowSearch(k, LArtDoc, -1, l->Fields(fIESIRI1_Codutilaj)->AsLargeInt(), -1) != mrOk)
        return;
    TDataSet *r = p->View();
    // Editing starts only after an accepted choice, so a cancelled search leaves the line as it
    // was.
    Edit(l);
    l->Fields(fIESIRI1_Codutilaj)->SetAsLargeInt(r->FieldByName("CodUtilaj")->AsLargeInt());
    // The display text joins name, model and serial with semicolons, as in "Pump;X2;123". An empty
    // model keeps its place, giving "Pump;;123".
    if (TField *u = l->FindField("Utilaj"))
        u->SetAsString(r->FieldByName("Denumire")->AsString() + ";" + r->FieldByName("Model")->AsString() + ";" +
                       r->FieldByName("SerieF")->AsString());
    Post(l);
}

// ---- lines only from orders ----

void TFrmIesiri::CheckFaraAlegere()
{
    // For other kinds or other values of IesFaraCmd, the column and the button keep their present
    // state.
    if (!In(TipDoc(), {19, 20, 21}) || (IesFaraCmd != 1 && IesFaraCmd != 3))
        return;
    // Value 1 binds every partner to orders, value 3 only those for which PartIesCuComanda is 1.
    // With 3 and 0 the column becomes writable and the button visible again, so a further call
    // after a partner change also lifts the restriction.
    const bool doarComenzi = IesFaraCmd == 1 || PartIesCuComanda == 1;
    if (TQlvDBColumn *c = Coloana(LArtDoc, "DenObiect"))
        c->SetReadOnly(doarComenzi);
    // The button and the article column switch together; blocking just one would leave the other
    // way of adding a line without an order.
    bAddArt->SetVisible(!doarComenzi);
}
