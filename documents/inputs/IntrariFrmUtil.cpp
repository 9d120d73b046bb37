// Small helpers the sources of the input document window share.
#include "documents/inputs/IntrariFrmUtil.h"

#include "framework/data/QlvDBDataView.h"
#include "documents/inputs/IntrariCols.h"
#include "tools/QlvToolsDocArticole.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <memory>
#include <set>
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvEditMemo.h"
#include "platform/vcl/Forms.h"
#include "nomenclatures/NCarneteDB.h"
#include "documents/CarneteDoc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBEditForm.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "lists/ListUtils.h"
#include "platform/rtl/SysUtils.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

namespace intrarifrm
{
// The component o owns the button and frees it, while p is only where it is shown, so callers keep
// the returned pointer without deleting it. The other builders below follow the same ownership,
// and the height is fixed at 24.
TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W)
{
    auto *b = new TQlvGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 24);
    return b;
}

TPanel *Panou(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W, int H,
              TAlign Al)
{
    auto *x = new TPanel(o);
    x->SetName(Name);
    x->SetParent(p);
    // Written after the name, because a VCL control that still has its default caption takes over
    // its name as caption. Setting it here makes an empty caption really empty.
    x->SetCaption(Caption);
    x->SetBounds(L, T, W, H);
    // Alignment comes after the bounds and then overrules part of them: with alTop, for instance,
    // the height H still counts, but position and width follow the parent.
    if (Al != alNone)
        x->SetAlign(Al);
    return x;
}

TLabel *Eticheta(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W)
{
    auto *l = new TLabel(o);
    l->SetName(Name);
    l->SetParent(p);
    l->SetCaption(Caption);
    // The text sits 3 pixels lower than asked, so T = 10 places the label at 13 and the same T can
    // serve for the label and the field beside it.
    l->SetBounds(L, T + 3, W, 16);
    return l;
}

TQlvDBActiveCheckBox *Bifa(TQlvDBEditForm *f, TWinControl *p, const char *Name, const String &Caption,
                           const String &Field, int L, int T, int W)
{
    auto *c = new TQlvDBActiveCheckBox(f);
    c->SetName(Name);
    c->SetParent(p);
    c->SetCaption(Caption);
    c->SetBounds(L, T, W, 20);
    // The form's main source must exist by now, as the field name is looked up in it.
    c->SetDataSource(f->MainSource());
    c->SetDataField(Field);
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    return c;
}

TMenuItem *Meniu(TComponent *o, TPopupMenu *m, const char *Name, const String &Caption)
{
    auto *i = new TMenuItem(o);
    i->SetName(Name);
    i->SetCaption(Caption);
    // Items are appended, so the order of the calls is the order in the menu. The item is still
    // owned by o, not by the menu.
    m->Items()->Add(i);
    return i;
}

TQlvDBDataSource *Sursa(TComponent *o, const char *Name)
{
    auto *d = new TQlvDBDataSource(o);
    d->SetName(Name);
    return d;
}

// Connects only pointers and column positions and reads no rows. Both datasets must outlive the
// engine's use of them.
void LeagaLiniiReceptie(TDocArticole *d, TDataSet *Nir, TDataSet *NirStoc)
{
    d->MasterTable = Nir;
    d->DocTable = NirStoc;
    // This position refers to the receipt header; the remaining ones refer to the stock lines in
    // NirStoc, so the two sets must not be mixed.
    d->fld_ValDoc = fNIR_Valoare;
    d->fld_CodLinie = fNIRSTOC_CodNirStoc;
    d->fld_Obiect = fNIRSTOC_CodObiect;
    d->fld_Pret = fNIRSTOC_Pret;
    d->fld_Pret2 = fNIRSTOC_PretAchiz;
    d->fld_Cant = fNIRSTOC_CantNir;
    d->fld_Cant2 = fNIRSTOC_CantFurn;
    d->fld_UMSec = fNIRSTOC_UMSec;
    d->fld_DenObiect = fNIRSTOC_Denobiect;
    d->fld_DenUM = fNIRSTOC_DenUM;
    d->fld_Valoare = fNIRSTOC_Valoare;
    d->fld_Paritate = fNIRSTOC_Paritate;
    d->fld_Supliment = fNIRSTOC_Supliment;
}

void CarneteModificarePretImbunatatire()
{
    // the scratch table and its two book objects live only here
    TMemTable t(nullptr);
    // The order of these names matters: the book objects and the loop below address the columns by
    // position 0 to 3, while the results are read by name.
    for (const char *c : {"CarnetTransf", "NrTransf", "CarnetLivr", "NrLivr"})
        t.FieldDefs().Add(c, ftInteger, 0);
    t.CreateDataSet();
    t.Open();
    t.Append();
    // Zero means no book. A search that finds none leaves its zero here, and that is what the
    // messages at the end test.
    for (int i = 0; i < 4; ++i)
        t.Fields(i)->SetAsInteger(0);
    t.Post();
    // The row is saved once and then reopened, so the books work on an existing row that is in
    // edit state.
    t.Edit();
    {
        // The first object uses columns 0 and 1, the second 2 and 3. The inner block destroys both
        // before the row is posted and the table goes away.
        TCarnetDoc transf(13, &t, 0, 1, -1, -1, true, true, false);
        TCarnetDoc livr(40, &t, 2, 3, -1, -1, true, true, false);
        // the book the server proposes for each template; a missing one is told once below, not by the book
        for (auto [c, camp] : {std::pair{&transf, 0}, std::pair{&livr, 2}})
            if (c->GetCarnetDisponibil())
                t.Fields(camp)->SetAsLargeInt(c->CarnetCurent());
    }
    Post(&t);
    const int64_t carnetTransf = t.FieldByName("CarnetTransf")->AsLargeInt();
    const int64_t carnetLivr = t.FieldByName("CarnetLivr")->AsLargeInt();
    // Both codes are sent before any message is shown, a missing one as 0.
    SetCarnetOnServer(carnetTransf, "TRANSF");
    SetCarnetOnServer(carnetLivr, "LIVR");
    // The two tests are chained so that at most one message appears; with both books missing only
    // the price-change one is told.
    if (carnetTransf == 0)
        MultiLangMsgDlg("Nu ai carnete de Modificari de pret disponibile !##Documentul de modificare de pret nu se va "
                        "genera !",
                        String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
    else if (carnetLivr == 0)
        MultiLangMsgDlg("Nu ai carnete de Livrari de pret disponibile !##Documentul de modificare de pret nu se va "
                        "genera !",
                        String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
}

void ScrieObsIntrare(TQlvDBMasterTable *Antet, const String &Text)
{
    // The cut is made here too, not only in the dialog, so it holds for every caller: a text of
    // 620 characters keeps its first 500.
    const String text = LeftStr(Text, 500);
    // an edited document saves the text with itself: reading the stored one back would drop the user's changes
    const int64_t cod = Antet->Fields(fINTRARI_CodIntr)->AsLargeInt();
    // A code of 0 or less has no stored row to update, so that text also goes into the header and
    // waits for the document to be saved.
    if (Antet->NetState() == dsNetInsert || Antet->NetState() == dsNetEdit || cod <= 0)
    {
        Edit(Antet);
        Antet->Fields(fINTRARI_Obs)->SetAsString(text);
        return;
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("UPDATE <OWNER>.INTRARI SET OBS = :o WHERE CODINTR = :c");
    q.ParamByName("o").SetAsString(text);
    q.ParamByName("c").SetAsLargeInt(cod);
    q.ExecSQL();
    Qlv32_MainSQLConnection->ExecuteDirect("COMMIT");
    // Runs after the commit, so the header on screen shows the remark as stored. No edit is in
    // progress on this path, so nothing typed is lost.
    Antet->NetRefresh();
}

void CereObsIntrare(TQlvDBMasterTable *Antet)
{
    auto *f = NewForm<TEditMemo>(Application);
    // Frees the dialog on each way out, also if writing the remark throws.
    std::unique_ptr<TEditMemo> paznic(f);
    f->SetCaption("Observatii");
    f->SetPosition(poScreenCenter);
    f->Memo->SetScrollBars(ssVertical);
    f->Memo->SetMaxLength(500);
    f->Memo->SetText(Antet->Fields(fINTRARI_Obs)->AsString());
    // Closing the dialog any other way changes nothing, while OK on an empty text clears the
    // remark.
    if (f->ShowModal() == mrOk)
        ScrieObsIntrare(Antet, f->MemoText());
}

void ValoriMFInManevra(TDataSet *Antet, TDataSet *Linii, TDataSet *Legaturi)
{
    // The header's rate is used only when the currency code is at least 1 and the rate is not 0,
    // so a missing rate cannot turn all values into 0.
    double curs = 1;
    if (Antet->Fields(fINTRARI_Moneda)->AsLargeInt() >= 1 && Antet->Fields(fINTRARI_Curs)->AsFloat() != 0)
        curs = Antet->Fields(fINTRARI_Curs)->AsFloat();
    CleanTemp(Qlv32_MainSQLConnection, false, false);
    std::set<int64_t> legate;
    if (Legaturi && Legaturi->Active())
    {
        TMemTable c;
        c.CloneCursor(*Legaturi, true);
        // The filter is lifted on the clone, so links hidden in the window count as well. Codes
        // are gathered in a set, and several links of one line count once.
        c.SetFiltered(false);
        for (c.First(); !c.Eof(); c.Next())
            legate.insert(c.Fields(fINTRLINK_CodIntr1)->AsLargeInt());
    }
    TMemTable c;
    c.CloneCursor(*Linii, true);
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
    {
        // A line is passed on only if it is a service with an account, is marked as an improvement
        // and names an asset; failing one of these skips it.
        if (c.Fields(fINTRARI1_TipLinie)->AsString() != "S" || c.Fields(fINTRARI1_ContServ)->AsLargeInt() <= 0 ||
            c.Fields(fINTRARI1_EsteImbMF)->AsLargeInt() != 1 || c.Fields(fINTRARI1_CodMifix)->AsLargeInt() <= 0)
            continue;
        // For example, quantity 2 at price 150 and rate 5 gives 1500.
        const double val = c.Fields(fINTRARI1_Cant)->AsFloat() * c.Fields(fINTRARI1_PU)->AsFloat() * curs;
        const bool dinCmd = legate.count(c.Fields(fINTRARI1_CodIntr1)->AsLargeInt()) > 0;
        // Each line makes its own call, so two lines for the same asset give two values that are
        // not added here. FloatToStr follows the local settings, and 1500,5 has to be sent as
        // 1500.5.
        SetFiltre(Qlv32_MainSQLConnection, "CODMIFIX", IntToStr(c.Fields(fINTRARI1_CodMifix)->AsLargeInt()),
                  StringReplace(FloatToStr(val), ",", ".", {rfReplaceAll}), dinCmd ? "DINCMD" : "", String(),
                  String(), false);
    }
}

void PostClick(TWinControl *c)
{
    // PostMessage only queues the click and returns at once; a direct send would run the click
    // inside the handler that is still working.
    PostMessage(c->Handle(), BM_CLICK, 0, 0);
}
// The handler of the view is put back also when the search fails.
void CautaCuAlegere(TDataSet *v, TComponent *Langa,
                    const std::function<void(QChar &Key, TDataSet *DataSet, bool &CanChoose)> &Alegere)
{
    if (!v)
        return;
    // Reopened each time, so the search works on rows read now and not on those of an earlier
    // search.
    v->Close();
    v->Open();
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    // A view without these properties offers no search; it stays open, and Alegere is not called.
    if (!p)
        return;
    struct TRevenire
    {
        TQlvDBDataViewProps *P;
        TOnChooseEvent Vechi;
        ~TRevenire() { P->OnChoose = Vechi; }
    } revenire{p, p->OnChoose};
    // The old handler was copied into the guard just above. Assigning the new one before that copy
    // would make the guard restore Alegere itself, whose captured variables may be gone by then.
    p->OnChoose = Alegere;
    // 13 is the Enter key, so the search starts as if the user had pressed it.
    QChar enter(13);
    p->ShowSearch(enter, Langa, -1, -1, 0);
}
} // namespace intrarifrm
