// The input document window linking article lines to internal-order lines: one line through its cell button,
// every line at once to one internal order through the title button, with the production links that follow the
// order's material rows.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NProiectSecDB.h"
#include "sales/orders/NComandDB.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <functional>

using namespace intrarifrm;

namespace
{
int64_t I(TDataSet *d, int c)
{
    return d->Fields(c)->AsLargeInt();
}
// Reads a column that the chosen view may not have: a missing one gives 0, and TextCamp gives an
// empty text, so one linking routine can serve views with different columns.
int64_t Nume(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsLargeInt() : 0;
}
String TextCamp(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsString() : String();
}
} // namespace

// Tells whether the article is listed as a repair in the shared NEste table. Exactly one match is
// required: none gives false, and so do two.
bool TFrmIntrari::CheckReparatii(int64_t CodObiect)
{
    TDataSet *n = KConst ? KConst->GetNEste() : nullptr;
    if (!n)
        return false;
    int r = 0;
    n->SetFilter("TIP=15 and VALOARE = '" + IntToStr(CodObiect) + "'");
    n->SetFiltered(true);
    try
    {
        r = n->RecordCount();
    }
    catch (...)
    {
        // The table is shared, so the filter is taken off on failure too; otherwise its other
        // readers would see just the filtered rows.
        n->SetFiltered(false);
        throw;
    }
    n->SetFiltered(false);
    return r == 1;
}

namespace
{
// The shared lookup views' variables set, then the view of the connection reopened with them.
bool RedeschideCu(TQlvDBDataConnection *Dc, const std::function<void(TProiectSecDB *)> &Variabile)
{
    if (!Dc->EnsureConnected() || !ProiectSecDB)
        return false;
    // The variables must be set before the view is closed and reopened, because an already open
    // view keeps the rows it was opened with.
    Variabile(ProiectSecDB);
    TDataSet *v = Dc->DataSet();
    v->Close();
    v->Open();
    return true;
}
// The internal orders and their lines of one management unit (production unit or section).
void DoarGestiunea(TQlvDBDataConnection *Dc, int64_t Gest)
{
    // Both variables are written at each call, because they are shared and a value left by another
    // search would otherwise limit this one.
    RedeschideCu(Dc,
                 [Gest](TProiectSecDB *p)
                 {
                     p->SetDoarGestiunea(Gest);
                     p->SetDoarObiectul(0);
                 });
}
} // namespace

// Opens the view's search at Ancora, positioned by Cod. True means that a record was chosen; the
// callers then read it as the current row of the connection's dataset.
bool TFrmIntrari::AlegeDinCautare(TQlvDBDataConnection *Dc, TControl *Ancora, int64_t Cod)
{
    Dc->EnsureConnected();
    TDataSet *v = Dc->DataSet();
    TQlvDBDataViewProps *p = v ? GetDataViewProps(v) : nullptr;
    if (!p)
        return false;
    QChar key(13);
    return p->ShowSearch(key, Ancora, 0, Cod, 0) == 1;
}

// Picks the search by the document and the line: a type 7 document with a production unit uses the
// unit of its header, a line with its own section uses that section, and a line with neither may
// be a repair tied to a vehicle.
void TFrmIntrari::CmdIntButonClick(TControl *Ancora)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1;
    const int32_t t = TipDoc();
    const int64_t cod = I(l, fINTRARI1_CodCmdInt1), sectie = I(l, fINTRARI1_GestProdAvizSub);
    if (I(m->IntrTable, fINTRARI_CodGestProd) > 0 && t == 7)
    {
        DoarGestiunea(DCCmdInt1, I(m->IntrTable, fINTRARI_CodGestProd));
        if (AlegeDinCautare(DCCmdInt1, Ancora, cod))
            LeagaComandaInterna(DCCmdInt1->DataSet());
        return;
    }
    if (sectie == 0)
    {
        // A repair article with a vehicle searches the vehicle's orders. A repair without a
        // vehicle ends quietly, and so does a type 7 document; the others are told that the
        // production unit is missing.
        const bool reparatie = CheckReparatii(I(l, fINTRARI1_CodObiect));
        if (reparatie && I(l, fINTRARI1_CodAuto) > 0)
        {
            // the car-service orders of the line's vehicle, while the search is open
            const int64_t autoturism = I(l, fINTRARI1_CodAuto);
            RedeschideCu(DCDocs,
                         [autoturism](TProiectSecDB *p)
                         {
                             p->SetCodAuto(autoturism);
                             p->SetTipDoc(94);
                             p->SetReparatiiRac(true);
                         });
            bool ales = false;
            try
            {
                ales = AlegeDinCautare(DCDocs, Ancora, cod);
            }
            catch (...)
            {
                // The repair restriction sits in the shared variables, so it is lifted whether the
                // search succeeds or throws. Left on, it would also narrow later searches.
                if (ProiectSecDB)
                    ProiectSecDB->SetReparatiiRac(false);
                throw;
            }
            if (ProiectSecDB)
                ProiectSecDB->SetReparatiiRac(false);
            if (!ales)
                return;
            TDataSet *d = DCDocs->DataSet();
            Edit(l);
            l->Fields(fINTRARI1_CodCmdInt1)->SetAsLargeInt(Nume(d, "CodDoc"));
            l->Fields(fINTRARI1_CmdInt)->SetAsString(TextCamp(d, "NrDoc"));
            Post(l);
        }
        else if (!reparatie && t != 7)
            MultiLangMsgDlg("Nu este setata Gestiunea de productie din care sa aduc liniile de comenzi interne!",
                            String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    DoarGestiunea(DCCmdInt1, sectie);
    if (!AlegeDinCautare(DCCmdInt1, Ancora, cod))
        return;
    TDataSet *a = DCCmdInt1->DataSet();
    // An order line for the same article gets the full link, with its production row. For a
    // different article just the code and number are noted on the line, and IntrProdLink is left
    // alone.
    if (Nume(a, "CodObiect") == I(l, fINTRARI1_CodObiect))
        LeagaComandaInterna(a);
    else
    {
        Edit(l);
        l->Fields(fINTRARI1_CodCmdInt1)->SetAsLargeInt(a->Fields(0)->AsLargeInt());
        l->Fields(fINTRARI1_CmdInt)->SetAsString(TextCamp(a, "NrDoc"));
        Post(l);
    }
}

// Links the current line to the chosen order line. How far the link goes depends on the constant
// LinieNPLinieCmdInt, and a chosen record with code 0 removes it.
void TFrmIntrari::LeagaComandaInterna(TDataSet *Ales)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1;
    const int64_t linie = I(l, fINTRARI1_CodIntr1), cod = Ales->Fields(0)->AsLargeInt();
    // Choosing the empty record undoes all traces of the link: the fields of the line, its rows in
    // IntrProdLink and its mark in LiniiStingRestCmd.
    if (cod == 0)
    {
        Edit(l);
        l->Fields(fINTRARI1_CodCmdInt1)->SetAsInteger(0);
        l->Fields(fINTRARI1_CmdInt)->Clear();
        l->Fields(fINTRARI1_NrDocLink)->SetAsString(String());
        Post(l);
        m->StergeDinIntrProdLink(linie);
        LiniiStingRestCmd.erase(linie);
        return;
    }
    const int64_t modLegare = Constanta("LinieNPLinieCmdInt");
    Edit(l);
    l->Fields(fINTRARI1_CodCmdInt1)->SetAsLargeInt(cod);
    l->Fields(fINTRARI1_CmdInt)->SetAsString(TextCamp(Ales, "NrDoc"));
    // Mode 2 stops at the code and number on the line, with no document reference and no
    // production link.
    if (modLegare == 2)
    {
        Post(l);
        return;
    }
    l->Fields(fINTRARI1_NrDocLink)->SetAsString(TextCamp(Ales, "PrefixDoc") + TextCamp(Ales, "NrDoc"));
    Post(l);
    TDataSet *leg = m->IntrProdLink;
    if (!leg->Active())
        leg->Open();
    const int64_t mat = Nume(Ales, "CodCmdProdMat");
    // An existing link row of the line is pointed at the new order row and keeps its quantity. A
    // new row takes the quantity of the line.
    if (leg->Locate("CodIntr1", Variant(linie), {}))
    {
        leg->Edit();
        leg->FieldByName("CodLinieComanda")->SetAsLargeInt(mat);
    }
    else
    {
        leg->Append();
        leg->FieldByName("CodIntr1")->SetAsLargeInt(linie);
        leg->FieldByName("CodLinieComanda")->SetAsLargeInt(mat);
        leg->FieldByName("Cant")->SetAsFloat(l->Fields(fINTRARI1_Cant)->AsFloat());
    }
    leg->Post();
    // Mode 3 also asks whether the remainder of the order line is to be closed. The answer is just
    // remembered in LiniiStingRestCmd, under the line's code, and No is the preselected button.
    if (modLegare == 3 &&
        MultiLangMsgDlg("Sting restul acceptat la linia de comanda curenta?", String(), mtWarning, taCenter,
                        {mbYes, mbNo}, mbNo, 0) == mrYes)
        LiniiStingRestCmd.insert(linie);
}

// Rebuilds the links of the whole document in two passes: the first removes them all, the second
// links the lines whose article appears in the structure of the order.
void TFrmIntrari::RefaLinkStruct(TDataSet *Comanda)
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1, *leg = m->IntrProdLink;
    if (!leg->Active())
        leg->Open();
    TFaraAfisare faraLinii(l);
    {
        TFaraAfisare faraLeg(leg);
        // Deletes from the end, returning to the last row each time, until the table is empty.
        leg->Last();
        while (!leg->IsEmpty())
        {
            leg->Delete();
            leg->Last();
        }
    }
    LiniiStingRestCmd.clear();
    // All lines are cleared before any is linked, so a line whose article the new order lacks ends
    // up without a link instead of keeping the old one.
    for (l->First(); !l->Eof(); l->Next())
    {
        Edit(l);
        l->Fields(fINTRARI1_CodCmdInt1)->SetAsInteger(0);
        l->Fields(fINTRARI1_CmdInt)->Clear();
        l->Fields(fINTRARI1_NrDocLink)->SetAsString(String());
        Post(l);
    }
    const int64_t comanda = Nume(Comanda, "CodComanda");
    // A chosen record without an order code ends here, so choosing it unlinks the whole document.
    if (comanda <= 0)
        return;
    TQlvDBSQLTable structura(nullptr);
    PreiaStructuraComandaInterna(comanda, &structura, false);
    // The reference is the prefix followed directly by the number: "CI" and "15" give "CI15",
    // while the line's CmdInt gets "15".
    const String nr = TextCamp(Comanda, "NrDoc"), referinta = TextCamp(Comanda, "PrefixDoc") + nr;
    for (l->First(); !l->Eof(); l->Next())
    {
        // Locate stops at the first structure row with the article, so two document lines with the
        // same article are linked to the same order row.
        if (!structura.Locate("CodObiect", Variant(I(l, fINTRARI1_CodObiect)), {}))
            continue;
        leg->Append();
        leg->FieldByName("CodIntr1")->SetAsLargeInt(I(l, fINTRARI1_CodIntr1));
        leg->FieldByName("CodLinieComanda")->SetAsLargeInt(structura.FieldByName("CodCmdProdMat")->AsLargeInt());
        leg->FieldByName("Cant")->SetAsFloat(l->Fields(fINTRARI1_Cant)->AsFloat());
        leg->Post();
        Edit(l);
        l->Fields(fINTRARI1_CodCmdInt1)->SetAsLargeInt(structura.FieldByName("CodComanda1")->AsLargeInt());
        l->Fields(fINTRARI1_CmdInt)->SetAsString(nr);
        l->Fields(fINTRARI1_NrDocLink)->SetAsString(referinta);
        Post(l);
    }
}

// The confirmation comes before the search because the choice rewrites all lines. Cancelling
// either of them leaves the existing links untouched.
void TFrmIntrari::LArtDoc_NrCmdInt1_TitleButtonClick(TObject *Sender)
{
    if (!InEditare())
    {
        ArataStopEditare();
        return;
    }
    if (MultiLangMsgDlg("Refac legatura cu comanda interna la toate liniile.#Continui?", String(), mtConfirmation,
                        taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    TControl *ancora = dynamic_cast<TControl *>(Sender);
    DoarGestiunea(DCCmdInt, I(Modul()->IntrTable, fINTRARI_CodGestProd));
    // The search starts from no particular order (code 0), and hangs from the grid when the sender
    // is not a control.
    if (!AlegeDinCautare(DCCmdInt, ancora ? ancora : static_cast<TControl *>(LArtDoc), 0))
        return;
    RefaLinkStruct(DCCmdInt->DataSet());
}
