// The sales window's billed services, billable taxes and warranty flag, and the steps after lines were taken from
// orders (the quantities the chooser could not take, automatic stock, paid on the spot) or from delivery notes
// (the tax lines that followed an article scaled to the quantity invoiced).
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "documents/linesources/SelAvizCmd.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "pricing/DiscUnit.h"
#include "pricing/NTaxeDB.h"
#include "sales/invoicing/ServFact.h"
#include "sales/invoicing/ServFactDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <vector>

using iesirifrm::In;
using iesirifrm::Intreg;
using iesirifrm::Nr;
using intrarifrm::Edit;
using intrarifrm::Post;

// ---- extra billed services ----

void TFrmIesiri::DCServFactConnect(TObject *)
{
    // A second connect request leaves the data set already attached in place.
    if (DCServFact->DataSet())
        return;
    TQlvDBModule::AllocModule(DBServFact, &TDBServFact::Make, Qlv32_MainSQLConnection);
    // The view number comes from the address of the connection object, cut to 30 bits to fit a
    // non-negative int.
    DCServFact->SetDataSet(DBServFact->ViewMic->GetView(int(intptr_t(DCServFact) & 0x3FFFFFFF)));
}

void TFrmIesiri::Serviciisuplimentarefacturate1Click(TObject *Sender)
{
    // 1
    UltimaComanda(Sender);
    // The partner, the client's location and at least one line are checked before the chooser,
    // since TServFact is built with the location and the lines.
    TDataSet *h = Antet(), *l = Linii();
    // 2, 3, 4
    if (h->Fields(fIESIRI_Partener)->AsLargeInt() == 0)
    {
        Info("Nu ai selectat partenerul ...");
        return;
    }
    if (h->Fields(fIESIRI_Codlocatie)->AsLargeInt() == 0)
    {
        Info("Nu ai selectat sediul clientului");
        return;
    }
    if (l->IsEmpty())
    {
        Eroare("Nu ai nici un articol pe document !!");
        return;
    }
    // 5
    TDataSet *v = CautaInConexiune(DCServFact, BAddSpec, 0);
    // No view, or a view without rows, ends the command with the document unchanged.
    if (!v || v->IsEmpty())
        return;
    // The chosen row is passed as its calculation mode and its first column, which is taken as the
    // service's code; the work on the lines is left to Execute.
    TServFact s(Intreg(v, "MODCALCUL"), v->Fields(0)->AsLargeInt(), h->Fields(fIESIRI_Codlocatie)->AsLargeInt(), l,
                TipDoc());
    s.Execute();
}

// ---- billable taxes ----

void TFrmIesiri::Taxesiaccizefacturabile1Click(TObject *Sender)
{
    // 1
    UltimaComanda(Sender);
    // Tax lines are added only while the header is out of browse state; otherwise the command ends
    // here without a message.
    TDataSet *h = Antet();
    // 2
    if (h->State() == dsBrowse)
        return;
    // 3
    struct Reface
    {
        // Declared before the flag is raised and the grid hidden, so both are undone on every
        // exit, an exception in the tax or discount calculation included.
        TFrmIesiri *F;
        ~Reface()
        {
            F->flgRecalculTaxe = false;
            F->LArtDoc->SetVisible(true);
        }
    } reface{this};
    // The lines' grid is hidden while tax lines are added. It comes back when the method ends,
    // after the automatic discount that runs if the document has external discount lines.
    LArtDoc->SetVisible(false);
    flgRecalculTaxe = true;
    // 4
    AdaugaTaxeAccize(BCodFiscal ? BCodFiscal->Text() : String(), 2, h->Fields(fIESIRI_Curs)->AsFloat(), Linii(),
                     DocArtObj, 0);
    // 5
    GetLastIes1IndexLocal();
    // 6
    if (DiscObj && DiscObj->SuntLiniiDiscountExt())
        DoCalculAutomatDiscount();
}

// ---- warranty ----

void TFrmIesiri::GarantieChanging(TObject *, int, int NewState, bool &AllowChange)
{
    // Decides whether the box may change: the header must be open for editing or searching, and a
    // delivery note already invoiced cannot be given the flag.
    TDataSet *h = Antet();
    // 1
    if (h->State() != dsEdit && h->State() != dsInsert && h->State() != dsSetKey)
    {
        ShowTimeMessage(1, Nav->BtnEdit(), 0, 0, 140, 70, faceStopMark);
        // Refusing the change leaves the box as it was, in step with the header field, which has
        // not been written yet.
        AllowChange = false;
        return;
    }
    // The invoice test below applies only to ticking the box on document type 20; clearing the
    // flag is allowed even when the note has an invoice.
    const bool bifat = NewState == int(cbChecked);
    // 2
    if (bifat && TipDoc() == 20 && AmFacturaLaAvizIesire(h->Fields(fIESIRI_Codies)->AsLargeInt()))
    {
        Info("Exista factura la acest aviz.#Nu poti modifica flagul \"Garantie\"");
        AllowChange = false;
        return;
    }
    // 3
    h->Fields(fIESIRI_Tipconsumator)->SetAsInteger(bifat ? 2 : 0);
    // Called after the header field is written, so it runs with the new value, 2 for warranty and
    // 0 without it.
    SetTipConsumator();
    AllowChange = true;
}

// ---- after orders were taken ----

void TFrmIesiri::AduCantNepreluate(TESelAvizCmd *Chooser)
{
    // The list pairs an article code, as text, with an object holding the quantity. " 1042 " with
    // a quantity of 3 becomes AdaugaLiniePeDocument(3, 1042, 1, false). A missing object gives
    // quantity 0 and an unreadable code gives 0.
    TStringList *l = Chooser->ListNepreluate.get();
    for (int i = 0; i < l->Count(); ++i)
    {
        const auto *c = dynamic_cast<const TCantNepreluata *>(l->Objects(i));
        AdaugaLiniePeDocument(c ? c->Cant : 0, StrToInt64Def(Trim(l->Strings(i)), 0), 1, false);
    }
}

void TFrmIesiri::AfterComenziPreluate(TObject *Sender)
{
    // If the event does not come from the chooser itself, the global ESelAvizCmd is used. That one
    // may be null too, in which case just the untaken quantities are skipped and the later steps
    // still run.
    auto *s = dynamic_cast<TESelAvizCmd *>(Sender);
    if (!s)
        s = ESelAvizCmd;
    TDataSet *h = Antet();
    // 1
    if (s && s->ListNepreluate && s->ListNepreluate->Count() > 0)
        AduCantNepreluate(s);
    // 2
    if (In(TipDoc(), {19, 20}) && PrelStocAfterCmd && h->Fields(fIESIRI_Operat)->AsLargeInt() == 1 && !Qlv_Testare)
        BPrelAutClick(nullptr);
    // 3
    if (Constanta("ScadentePlataLoc") != 1)
        return;
    // Result 1 sets the due term to 0 days, 2 means the orders taken disagree on payment and
    // brings a warning with the header left alone, and any other result does nothing.
    const int32_t plata = Modul()->ComenziCuPlataPeLoc();
    if (plata == 1)
    {
        Edit(h);
        iesirifrm::ScrieNr(h, "ScadentaV", 0);
    }
    else if (plata == 2)
        MultiLangMsgDlg("``Atentie, ai preluat comenzi cu flagul \"Plata pe loc\" diferit ", String(), mtWarning,
                        taCenter, {mbOK}, mbOK, 0);
}

// ---- after delivery notes were taken into an invoice ----

void TFrmIesiri::AfterAvizePreluate(TObject *Sender)
{
    // Same fallback as for orders: the global chooser stands in when the sender is of another
    // type.
    auto *s = dynamic_cast<TESelAvizCmd *>(Sender);
    if (!s)
        s = ESelAvizCmd;
    // Without taxes taken by the chooser there are no tax links to scale.
    if (s && s->PreluareTaxe)
        PondereazaTaxe();
}

// On the delivery note, the tax lines placed right after an article belong to it. Their quantities
// are scaled by the part of the article invoiced here and written twice: on the link to the note
// and on this document's tax line, which must stay equal.
void TFrmIesiri::PondereazaTaxe()
{
    TIesiriDB *m = Modul();
    TDataSet *k = m->IesLink, *l = m->Iesiri1;
    // 1
    struct Reactiveaza
    {
        // Enables the lines' grid again on every exit, including the early return when there are
        // no links.
        TFrmIesiri *F;
        ~Reactiveaza() { F->LArtDoc->SetEnabled(true); }
    } reactiveaza{this};
    LArtDoc->SetEnabled(false);
    if (!k->Active() || k->IsEmpty())
        return;
    // 2
    SetCoduriFiltru(k, "CODLINIEAVIZ", tfAll, false);
    // 3: the saved delivery-note lines taken, in the order of their note and line
    auto q = qlvtools::OpenSql("SELECT  * FROM <OWNER>.IESIRI1 I1 WHERE EXISTS (SELECT CODUNIC FROM "
                               "<OWNER>.TMP_MANEVRA WHERE CODUNIC = I1.CODIES1) ORDER BY CODIES, CODIES1");
    // SetCoduriFiltru has to run before the query, which picks its lines by the codes in
    // TMP_MANEVRA. The rows keep the query's order, and step 5 depends on it to find the taxes
    // that follow an article.
    struct TRand
    {
        int64_t CodIes, CodIes1;
        double Cant;
        bool Taxa;
    };
    std::vector<TRand> randuri;
    for (q->First(); !q->Eof(); q->Next())
        randuri.push_back({Intreg(q.get(), "CODIES"), Intreg(q.get(), "CODIES1"), Nr(q.get(), "CANT"),
                           Intreg(q.get(), "TAXA") == 1});
    // Returns the end of the list for a code not among the note lines read, so the result must be
    // tested before it is used.
    auto gaseste = [&](int64_t CodIes1)
    {
        return std::find_if(randuri.begin(), randuri.end(), [&](const TRand &r) { return r.CodIes1 == CodIes1; });
    };
    // the line of this document of that code: its quantity and tax flag
    auto linie = [&](int64_t CodIes1, double &Cant, bool &Taxa)
    {
        // Just the first matching line fills Cant and Taxa. When no line matches, both keep the
        // caller's values and false is returned.
        bool gasit = false;
        iesirifrm::PeClona(l, String(),
                           [&](TDataSet *c)
                           {
                               if (!gasit && c->Fields(fIESIRI1_Codies1)->AsLargeInt() == CodIes1)
                               {
                                   gasit = true;
                                   Cant = c->Fields(fIESIRI1_Cant)->AsFloat();
                                   Taxa = Intreg(c, "Taxa") != 0;
                               }
                           });
        return gasit;
    };
    // 4: the article links, gathered first, so that rewriting a tax link does not move the walk
    struct TLegatura
    {
        int64_t CodLinieAviz, CodIes1;
    };
    std::vector<TLegatura> articole;
    iesirifrm::PeClona(k, String(),
                       [&](TDataSet *c)
                       {
                           // A link is kept if its note line was read above and its line on this
                           // document exists and is not a tax. Links of tax lines are left out
                           // here, since step 5 reaches them through their article.
                           const int64_t sursa = Intreg(c, "CodLinieAviz"), aici = Intreg(c, "CodIes1");
                           double cant = 0;
                           bool taxa = false;
                           if (gaseste(sursa) != randuri.end() && linie(aici, cant, taxa) && !taxa)
                               articole.push_back({sursa, aici});
                       });
    // 5
    for (const TLegatura &a : articole)
    {
        // Found for certain, because step 4 kept only codes present in the list and the list has
        // not changed since.
        auto src = gaseste(a.CodLinieAviz);
        const double q0 = src->Cant;
        // A note quantity of 0 gives no ratio to scale by, so the taxes of that article keep the
        // quantities they came with.
        if (q0 == 0)
            continue;
        double cantAici = 0;
        bool taxa = false;
        linie(a.CodIes1, cantAici, taxa);
        // The walk stops at the first line that is not a tax, at another note or at the end. For
        // lines A, t1, t2, B, t3 of one note, A scales t1 and t2, and B scales t3.
        for (auto t = src + 1; t != randuri.end() && t->CodIes == src->CodIes && t->Taxa; ++t)
        {
            // A tax line with no link is passed over and the walk goes on with the next one.
            if (!k->Locate("CodLinieAviz", Variant(static_cast<long long>(t->CodIes1)), {}))
                continue;
            // Read while the link is the current row: it names the tax line of this document that
            // gets the same quantity further down.
            const int64_t linieTaxa = Intreg(k, "CodIes1");
            // With 10 pieces on the note, a tax quantity of 2 and 4 pieces invoiced, the tax
            // becomes 4 * 2 / 10 = 0.8. The source is the saved note's quantity and not the
            // current one, so a repeated run gives the same result.
            const double cant = cantAici * t->Cant / q0;
            Edit(k);
            iesirifrm::ScrieNr(k, "Cant", cant);
            Post(k);
            if (l->Locate("CodIes1", Variant(static_cast<long long>(linieTaxa)), {}))
            {
                Edit(l);
                l->Fields(fIESIRI1_Cant)->SetAsFloat(cant);
                Post(l);
            }
        }
    }
    // 6: the query goes with its owner
}
