// The partner of an order and what follows from it: the choice refused for blocked partners and, on a saved order
// with follow-up documents, before anything is written; the partner's currency, payment days, discount, notes and
// extension values; its fiscal code, location, contact and only delegate; the client's credit left. Also the
// supplying subunit and the ordering management unit, whose changes follow-up documents refuse.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "documents/outputs/NIesiriDB.h"
#include "documents/transfers/NTransfDB.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/PersContactFrm.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

using iesirifrm::In;
using iesirifrm::Urma;
using qlvtools::OpenSql;
using comandfrm::Cod;
using comandfrm::Eroare;
using comandfrm::Informare;
using comandfrm::Pune;
using comandfrm::Real;

namespace
{
// Callers set the view's partner or filter first and then call this, since closing and opening
// makes the query run again with the new values. A null connection is passed over, so optional
// views need no test at the call.
void Redeschide(TQlvDBDataConnection *dc)
{
    if (!dc)
        return;
    dc->EnsureConnected();
    if (TDataSet *d = dc->DataSet())
    {
        d->Close();
        d->Open();
    }
}
// A code kept only while the reopened partner-scoped view still lists it.
void PastreazaDacaExista(TDataSet *h, const char *Camp, TDataSet *View, const char *Cheie)
{
    // Code 0, a closed view or a missing key column leaves the header untouched. With CodLocatie
    // 12 and a view that lists only 7 and 9, the header gets 0, which DoAfterFurnSelectat then
    // takes as no location chosen yet.
    const int64_t c = Cod(h, Camp);
    if (c == 0 || !View || !View->Active() || !View->FindField(Cheie))
        return;
    if (!View->Locate(Cheie, Variant(c), {}))
        Pune(h, Camp, Variant(int64_t(0)));
}
} // namespace

// Ties the lookups to their handlers. Each click handler notes or guards the state before the list
// opens, and each comeback handler acts on the key once the list has closed. BCodFiscal, BContact
// and bSubunitRezerv may be absent, hence their tests.
void TFrmComenzi::LeagaPartener()
{
    BPart->OnClick = [this](TObject *s) { BPartClick(s); };
    BPart->OnComeback = [this](TObject *s) { BPartComeback(s); };
    BSediu->OnClick = [this](TObject *s) { BSediuClick(s); };
    BSediu->OnComeback = [this](TObject *)
    {
        if (DsLocatii && DsLocatii->DataSet() && BSediu->KeyValue() != 0)
            AfterLocatieChoosen(DsLocatii->DataSet());
    };
    if (BCodFiscal)
        BCodFiscal->OnClick = [this](TObject *s) { BCodFiscalClick(s); };
    if (BContact)
        BContact->OnClick = [this](TObject *s) { BContactClick(s); };
    BSubunit->OnClick = [this](TObject *s) { BSubunitClick(s); };
    BSubunit->OnComeback = [this](TObject *s) { BSubunitComeback(s); };
    if (bSubunitRezerv)
    {
        // Both subunit buttons share the same handlers; BSubunitClick tells them apart by Sender
        // and keeps the answer in SubunitRezerv.
        bSubunitRezerv->OnClick = [this](TObject *s) { BSubunitClick(s); };
        bSubunitRezerv->OnComeback = [this](TObject *s) { BSubunitComeback(s); };
    }
    BGestCmd->OnClick = [this](TObject *s) { BGestCmdClick(s); };
    BGestCmd->OnComeback = [this](TObject *s) { BGestCmdComeback(s); };
    // the choose events go on the views as the connections take them
    for (auto [dc, alege] :
         {std::pair<TQlvDBDataConnection *, int>{DCPart, 0}, std::pair<TQlvDBDataConnection *, int>{DCSubunit, 1}})
    {
        if (!dc)
            continue;
        // The handler already on OnConnect is kept and called first, so what it sets up still
        // happens before the choose events are added. The loop's values are copied into locals
        // because the lambda outlives the loop.
        TNotifyEvent umple = dc->OnConnect;
        TQlvDBDataConnection *c = dc;
        const int fel = alege;
        dc->OnConnect = [this, c, umple, fel](TObject *s)
        {
            if (umple)
                umple(s);
            TQlvDBDataViewProps *p = c->Props();
            if (!p)
                return;
            if (fel == 0)
            {
                // OnChoose can still refuse the row, while AfterChoose writes to the header and
                // may delete lines. Every check that must stop a choice therefore belongs in
                // OnPartSelectat.
                p->OnChoose = [this](QChar &k, TDataSet *d, bool &can) { OnPartSelectat(k, d, can); };
                p->AfterChoose = [this, c](TObject *) { AfterPartSelectat(c->DataSet()); };
            }
            else
                p->OnChoose = [this](QChar &k, TDataSet *d, bool &can) { OnSelectSubunit(k, d, can); };
        };
    }
}

// ---- the partner

void TFrmComenzi::BPartClick(TObject *)
{
    // A negative Tag on the partner panel means locked. Abort raises the silent exception, so the
    // click ends here without a message.
    if (PPart->Tag() < 0)
        Abort();
    // The key before the choice, against which OnPartSelectat, AfterPartSelectat and BPartComeback
    // decide whether the partner changed. BSubunitClick and BGestCmdClick store their own key in
    // the same field, so it holds the value of the lookup clicked last.
    OldPart = BPart->KeyValue();
}

void TFrmComenzi::BSediuClick(TObject *)
{
    if (PPart->Tag() < 0)
        Abort();
}

void TFrmComenzi::BCodFiscalClick(TObject *)
{
    if (PPart->Tag() < 0)
        Abort();
}

void TFrmComenzi::BContactClick(TObject *)
{
    if (PPart->Tag() < 0)
        Abort();
    // The contacts are read again on each click, so the list reflects the data as it stands at
    // that moment.
    Redeschide(DSPersC);
}

// Tells whether a saved order has documents that depend on its partner. Type 8 looks for input
// invoices; 18, 57 and 92 look for output invoices or delivery dispositions; other types answer
// false. An order without a code is not saved yet and cannot have any.
bool TFrmComenzi::PartenerCuUrmari(int64_t CodComanda) const
{
    if (CodComanda <= 0)
        return false;
    const int32_t t = TipDoc();
    if (t == 8)
        return AmFacturaIntrareLaComanda(CodComanda);
    if (In(t, {18, 57, 92}))
        return AmFacturaIesireLaComanda(CodComanda) || AmDispLivrareLaComanda(CodComanda);
    return false;
}

void TFrmComenzi::OnPartSelectat(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = true;
    // This is a warning and not a refusal: CanChoose stays true. It needs the constant at 2 and a
    // GDPR column holding 0; a view without that column passes silently.
    if (Constanta("GDPRPart") == 2 && DataSet && DataSet->FindField("GDPR") && Cod(DataSet, "GDPR") == 0)
        MultiLangMsgDlg("Acest partener nu a semnat acordul pentru GDPR! ", String(), mtWarning, taCenter, {mbOK},
                        mbOK, 0);
    if (DataSet && DataSet->FindField("Blocat") && Cod(DataSet, "Blocat") == 1)
    {
        Informare("Acest partener figureaza ca blocat");
        CanChoose = false;
        return;
    }
    // an order with follow-up documents keeps its partner: refused here, before the after-choose writes the new
    // partner's terms and lets the lines go
    const int64_t nou = DataSet && DataSet->FieldCount() > 0 ? DataSet->Fields(0)->AsLargeInt() : 0;
    // The first column of the view is the partner's key. With OldPart 40, choosing 40 again passes
    // even on an invoiced order, while 41 is refused. The documents are looked up only when the
    // key differs.
    if (nou != OldPart && PartenerCuUrmari(HI("CodComanda")))
    {
        Eroare("Document implicat in tranzactii.## Nu poti schimba partenerul");
        CanChoose = false;
    }
}

void TFrmComenzi::AfterPartSelectat(TDataSet *Partener)
{
    TDataSet *h = Antet();
    if (!Partener || !h || !h->Active())
        return;
    const int32_t t = TipDoc();
    const int64_t ales = Partener->FieldCount() > 0 ? Partener->Fields(0)->AsLargeInt() : 0;
    // Choosing the same partner again keeps the currency, payment days and discount already on the
    // order. The notes, extension values, storage choice and advance message below do not depend
    // on this test.
    const bool schimbat = ales != OldPart;
    if (schimbat)
    {
        if (t == 18)
        {
            // For type 18 the constant MonedaCMD goes before the partner's currency, and 0 means
            // not set. With MonedaCMD 0 and a partner in currency 3 the order gets 3; with
            // MonedaCMD 1 it gets 1 whatever the partner has.
            int64_t moneda = Constanta("MonedaCMD");
            if (moneda == 0)
                moneda = Cod(Partener, "CodMoneda");
            if (HI("Moneda") != moneda)
                Pune(h, "Moneda", Variant(moneda));
        }
        else
            Pune(h, "Moneda", Variant(Cod(Partener, "CodMoneda")));
        // Comes after the currency is written, because the test reads Moneda back from the header;
        // without a currency the call is skipped.
        if (t == 18 && HI("Moneda") != 0)
            SetCursComanda(ales);
        if (t == 8)
            Pune(h, "ScadentaC", Variant(Cod(Partener, "ScadentaC")));
        else if (t == 18)
        {
            Pune(h, "ScadentaV", Variant(Cod(Partener, "ScadentaV")));
            // The discount goes both to the window's field and to the header. ColDiscPart and
            // ZileLivrClient are kept in the window only, so they keep their earlier values when
            // the partner has not changed.
            DiscountPart = Real(Partener, "Discount");
            Pune(h, "DiscountPart", Variant(DiscountPart));
            ColDiscPart = int32_t(Cod(Partener, "ColDiscount"));
            ZileLivrClient = int32_t(Cod(Partener, "ZileLivrare"));
        }
    }
    if (t == 8 && Constanta("ObsInComF") == 1)
    {
        // The partner's notes replace those on the order, and a view without an Obs column empties
        // them.
        TField *o = Partener->FindField("Obs");
        Pune(h, "OBS", Variant(o ? o->AsString() : String()));
    }
    if (t == 18 && Constanta("CmdCliExtPart") == 1)
        PropagaExtDinPart(ales);
    // the lines came from the former partner's offers
    if ((StrictCmdOferta || StrictCmdFOferta) && schimbat)
    {
        TDataSet *l = Linii();
        for (l->First(); l->Active() && !l->IsEmpty();)
        {
            // The lines go one by one through the delete button's own handler, always from the
            // first. If the count does not drop, the deletion did not happen and the loop stops,
            // as it would otherwise never end: 3, 2, 1, 0 runs through, 3, 3 breaks off.
            const int n = l->RecordCount();
            BDelArtClick(BDelArt);
            if (l->RecordCount() >= n)
                break;
            l->First();
        }
    }
    // Placed after the deletion, so that the chosen storage is written only on lines that remain.
    AlegeGestiuneLinii();
    const int64_t avans = t == 18 ? Constanta("ExistaAvansClient") : t == 8 ? Constanta("ExistaAvansFurn") : 0;
    if (avans == 1)
    {
        if (t == 18 ? ExistaAvansClient(int32_t(ales)) : ExistaAvansFurn(int32_t(ales)))
            Informare(t == 18 ? String("Clientul are avansuri platite") : String("``Furnizorul are avansuri platite"));
        Urma("-----CheckExistaAvansClient;");
    }
}

// Copies the partner's extension columns into the header's extension by equal column names.
// NPARTDET is tried first, and NPARTEXT is read only when the former is missing or has no row for
// the partner.
void TFrmComenzi::PropagaExtDinPart(int64_t Part)
{
    TComandDB *m = Modul();
    TDataSet *ext = m ? m->ComandC : nullptr;
    if (!ext || !ext->Active())
        return;
    auto propaga = [&](const String &Tabela)
    {
        auto q = OpenSql("SELECT * FROM <OWNER>." + Tabela + " WHERE CODPART = " + IntToStr(Part));
        if (q->IsEmpty())
            return false;
        // The first two columns are not copied: of five columns, those at 2, 3 and 4 go over. The
        // order of columns in the table therefore matters here.
        for (int i = 2; i < q->FieldCount(); ++i)
        {
            TField *d = ext->FindField(q->Fields(i)->FieldName());
            if (!d)
                continue;
            try
            {
                // Each value is edited and posted by itself, so a column that fails loses only its
                // own value and those already posted stay.
                intrarifrm::Edit(ext);
                d->SetAsString(q->Fields(i)->AsString());
                ext->Post();
            }
            catch (const Exception &e)
            {
                // a column the header's extension cannot take is skipped; the others still go
                Urma("-----PropagaExtDinPart " + q->Fields(i)->FieldName() + ": " + e.Message());
                // Without the Cancel, the failed edit would stay open on the row and carry the
                // rejected value into the next column's Post.
                if (ext->State() == dsEdit || ext->State() == dsInsert)
                    ext->Cancel();
            }
        }
        return true;
    };
    if (ExistaTabela("NPARTDET") && propaga("NPARTDET"))
        return;
    if (ExistaTabela("NPARTEXT"))
        propaga("NPARTEXT");
}

void TFrmComenzi::BPartComeback(TObject *)
{
    TDataSet *h = Antet();
    if (!h || !h->Active())
        return;
    const int32_t t = TipDoc();
    // An empty lookup key falls back to the partner in the header, so the steps below work with
    // the same code in both cases.
    const int64_t part = BPart->KeyValue() ? BPart->KeyValue() : HI("Partener");
    // the choice itself refuses a change on an order with follow-up documents; a key written otherwise is put back
    if (part != OldPart && PartenerCuUrmari(HI("CodComanda")))
    {
        Eroare("Document implicat in tranzactii.## Nu poti schimba partenerul");
        // The old key is written back before Abort, as nothing after the exception runs: neither
        // the dependent fields nor the take-over of orders.
        Pune(h, "Partener", Variant(OldPart));
        Abort();
    }
    if (In(t, {8, 18, 57, 65, 66, 92}) && part != 0)
    {
        TDataSet *p = DCPart ? DCPart->DataSet() : nullptr;
        // When the key did not come from choosing a row, the view may stand on another partner. It
        // is moved to the right one because DoAfterFurnSelectat reads the fiscal code from the
        // current row.
        if (p && p->Active() && (p->IsEmpty() || p->Fields(0)->AsLargeInt() != part))
            p->Locate(p->Fields(0)->FieldName(), Variant(part), {});
        DoAfterFurnSelectat(p);
    }
    // the partner's orders taken onto a disposition or a storno
    TComandDB *m = Modul();
    // Types 18 and 65 need a document date before their orders are taken over; type 66 starts
    // without that test.
    if ((t == 18 && m->DispozitieLivrare()) || t == 65)
    {
        if (TestAsDateTime(H("DataDoc"), 0, "Introdu data document !!", RData))
            PreiaComenziClientiPeDispLivrare();
    }
    else if (t == 66)
        PreiaComenziFurnPentruStorno();
    if (t == 8 && m->DispozitieIncarcare() && TestAsDateTime(H("DataDoc"), 0, "Introdu data document !!", RData))
        PreiaComenziFurnPeDI();
}

// Brings the fields that depend on the partner in line with it. For each view the partner is set
// first, the view reopened next and the header's code checked last; another order would test the
// code against the former partner's rows.
void TFrmComenzi::DoAfterFurnSelectat(TDataSet *DataSet)
{
    TDataSet *h = Antet();
    const int64_t part = HI("Partener");
    // The fiscal code is taken only from the row of the header's own partner. If the view stands
    // elsewhere, the present code stays and is judged against the reopened list just below.
    if (DataSet && DataSet->Active() && !DataSet->IsEmpty() && DataSet->Fields(0)->AsLargeInt() == part)
        Pune(h, "CodFiscal", Variant(Cod(DataSet, "Cod_CodFiscal")));
    SetPartenerCurent_CF(part);
    Redeschide(DSCodFiscal);
    PastreazaDacaExista(h, "CodFiscal", DSCodFiscal ? DSCodFiscal->DataSet() : nullptr, "Cod_CodFiscal");
    SetPartenerCurent_Locatii(part);
    Redeschide(DsLocatii);
    PastreazaDacaExista(h, "CodLocatie", DsLocatii ? DsLocatii->DataSet() : nullptr, "CodAgenda");
    SetPartenerCurent(part);
    if (DBPersContact)
        DBPersContact->SetIntVar(TDBPersContact::VarPartener, part);
    Redeschide(DSPersC);
    if (TDataSet *c = DSPersC ? DSPersC->DataSet() : nullptr; c && c->Active() && c->FindField("CodPersC"))
    {
        const int64_t actual = HI("CodPersC");
        // A contact still listed is kept. Otherwise the one marked Implicit is taken, then a sole
        // contact, and failing both the field becomes 0: contact 5 of the former partner is
        // cleared when the new one has two and neither is marked.
        if (actual == 0 || !c->Locate("CodPersC", Variant(actual), {}))
        {
            int64_t ales = 0;
            if (c->FindField("Implicit") && c->Locate("Implicit", Variant(1), {}))
                ales = Cod(c, "CodPersC");
            else if (c->RecordCount() == 1)
            {
                c->First();
                ales = Cod(c, "CodPersC");
            }
            // The header is written only on a real difference, so an unchanged contact does not
            // count as an edit.
            if (ales != actual)
                Pune(h, "CodPersC", Variant(ales));
        }
    }
    if (TipDoc() == 18)
        CheckDelUnic();
    TDataSet *loc = DsLocatii ? DsLocatii->DataSet() : nullptr;
    // Asks only when no location survived the check above. A sole location is taken directly, with
    // the AfterLocatieChoosen call that the lookup's comeback would have made; several open the
    // choice through the first hook that is set, or through PostClick. An empty list does nothing.
    if (loc && loc->Active() && !loc->IsEmpty() && HI("CodLocatie") == 0)
    {
        if (loc->RecordCount() == 1)
        {
            loc->First();
            Pune(h, "CodLocatie", Variant(Cod(loc, "CodAgenda")));
            AfterLocatieChoosen(loc);
        }
        else if (AlegeLocatia)
            AlegeLocatia();
        else if (PosteazaClick)
            PosteazaClick(BSediu);
        else
            intrarifrm::PostClick(BSediu);
    }
}

void TFrmComenzi::CheckDelUnic()
{
    if (Constanta("IesDelUnic") != 1 || Constanta("TipDelegat") == 3)
        return;
    TDataSet *h = Antet();
    const String part = IntToStr(HI("Partener"));
    // Both queries must keep the delegate's code as their first column, because it is read below
    // by position and not by name. TipDelegat 2 finds delegates directly by partner; other values
    // go through the link table.
    const String sql = Constanta("TipDelegat") == 2
                           ? "SELECT * FROM <OWNER>.NPARTTR WHERE CodPart = " + part
                           : "SELECT LNK.CODPARTTR,LNK.CODPARTTRLNK,LNK.CODPART,LNK.SEDII,TR.CODAUTO,TR.CODPERS,"
                             "TR.DELEGAT,TR.MIJLTRANSP,TR.NRTRANSP\r\n"
                             "FROM <OWNER>.NPARTTR_LNK LNK, <OWNER>.NPARTTR TR\r\n"
                             "WHERE LNK.CODPART = " +
                                 part + " AND LNK.CODPARTTR = TR.CODPARTTR";
    auto q = OpenSql(sql);
    // With exactly one delegate there is nothing to choose, so it is filled in. With none or
    // several, a name already on the order is cleared together with its transport fields; with no
    // name there, the header is left alone.
    if (q->RecordCount() == 1)
    {
        Pune(h, "Delegat", Variant(q->Fields(0)->AsLargeInt()));
        TField *d = q->FindField("Delegat");
        Pune(h, "NumeDelegat", Variant(d ? d->AsString() : String()));
        Pune(h, "MijlTransp", Variant(Cod(q.get(), "CodAuto")));
    }
    else if (TField *n = h->FindField("NumeDelegat"); n && !n->AsString().isEmpty())
    {
        for (const char *c : {"Delegat", "MijlTransp", "CodTraseuLivr", "OrdineLivrare", "Insotitor"})
            Pune(h, c, Variant(int64_t(0)));
        Pune(h, "NumeDelegat", Variant(String()));
    }
}

// Runs from the location lookup's comeback and from DoAfterFurnSelectat when the partner has a
// single location.
void TFrmComenzi::AfterLocatieChoosen(TDataSet *Locatie)
{
    TDataSet *h = Antet();
    if (!Locatie || !h || !h->Active())
        return;
    const int64_t agent = Cod(Locatie, "CodAgent");
    // An order without an agent takes the location's agent without asking. With agent 3 on the
    // order, a location without agent or with 3 changes nothing, and one with 7 asks first.
    if (HI("Agent") == 0)
        Pune(h, "Agent", Variant(agent));
    else if (agent != 0 && agent != HI("Agent") && AcceptSchimbareAgent())
        Pune(h, "Agent", Variant(agent));
    // The transport columns are read only when the first column is CODAGENDA. TranspClient 2 marks
    // the order as without transport; 1 copies the route if the location has one; other values
    // change nothing.
    if (Locatie->FieldCount() > 0 && UpperCase(Locatie->Fields(0)->FieldName()) == "CODAGENDA")
    {
        const int64_t transp = Cod(Locatie, "TranspClient");
        if (transp == 2)
            Pune(h, "FaraTransport", Variant(1));
        else if (transp == 1 && Cod(Locatie, "CodTraseu") > 0)
            Pune(h, "CodTraseuLivr", Variant(Cod(Locatie, "CodTraseu")));
    }
    SediuCuContract = 0;
}

bool TFrmComenzi::AcceptSchimbareAgent()
{
    // Any answer but Yes, closing the dialog included, keeps the agent already entered.
    return MultiLangMsgDlg("Agentul asignat sediului selectat difera de agentul deja introdus ! ## Preiau noul agent ?",
                           String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
}

bool TFrmComenzi::PartenerSelectat()
{
    TDataSet *h = Antet();
    // True means the caller may go on. The partner is demanded only on a new type 18 order and
    // with CerePartFirst set; an order already saved passes.
    if (TipDoc() != 18 || !CerePartFirst || !h || h->State() != dsInsert)
        return true;
    if (HI("Partener") != 0)
        return true;
    Informare("Nu ai selectat partenerul ...");
    // Focusing a control that is hidden or disabled raises an exception, hence the test.
    if (BPart->CanFocus())
        BPart->SetFocus();
    return false;
}

// ---- the client's credit

void TFrmComenzi::GetCreditClient()
{
    // Set to 0 before the checks, so that an early exit does not leave the former client's figure
    // on the label.
    SetCreditAcordat(0);
    TComandDB *m = Modul();
    TDataSet *h = Antet();
    if (!m || !h || !h->Active() || TipDoc() != 18 || Constanta("CmdCreditDinamic") != 1)
        return;
    const int64_t part = HI("Partener");
    TField *data = h->FindField("DataDoc");
    if (part == 0 || !data || data->IsNull())
        return;
    const int64_t loc = HI("CodLocatie");
    double sold = 0;
    int32_t depasire = 0;
    bool gratie = false;
    // The debt comes back in sold; the other two results are not used here. With SoldPeSediu it is
    // asked for the order's location, otherwise location 0 is passed.
    m->DatoriiPartener(part, int32_t(HI("Moneda")), data->AsDateTime(), SoldPeSediu ? loc : 0, m->LimitaCredCMD2,
                       sold, depasire, gratie);
    CreditInitial = m->CreditClient(part, loc) - sold;
    // Only the change in the order's value counts against the credit. With a credit of 1000 and a
    // debt of 300, CreditInitial is 700; an order that started at 200 and is now 250 leaves 650.
    SetCreditAcordat(CreditInitial + m->ValoareInitiala - m->GetValoareComanda());
}

void TFrmComenzi::SetCreditAcordat(double Valoare)
{
    CreditAcordat = Valoare;
    if (LCreditAcordat)
        LCreditAcordat->SetCaption(String(Valoare < 0 ? "~ @20 " : "") + "Credit : " +
                                   FormatFloat("0.00", Valoare));
}

void TFrmComenzi::CheckCreditAcordat()
{
    if (!LCreditAcordat || !LCreditAcordat->Visible())
        return;
    TComandDB *m = Modul();
    TDataSet *l = Linii();
    const bool editat = l && (l->State() == dsEdit || l->State() == dsInsert);
    // The pending line is posted so that its value enters the order's total, then put back in edit
    // for the user. CreditInitial is reused from GetCreditClient, so the debts are not asked for
    // again.
    if (editat)
        l->Post();
    SetCreditAcordat(CreditInitial + m->ValoareInitiala - m->GetValoareComanda());
    if (editat)
        l->Edit();
}

// ---- supplying subunit and ordering management unit

void TFrmComenzi::BSubunitClick(TObject *Sender)
{
    OldPart = BSubunit->KeyValue();
    SubunitRezerv = Sender && Sender == bSubunitRezerv;
}

void TFrmComenzi::OnSelectSubunit(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = true;
    // A choice made through bSubunitRezerv may be the order's own subunit. Through the main button
    // that is refused for types 57 and 44, and other types accept it.
    if (SubunitRezerv || !DataSet || DataSet->FieldCount() == 0)
        return;
    if (DataSet->Fields(0)->AsLargeInt() != HI("Subunitatea"))
        return;
    if (TipDoc() == 57)
    {
        Eroare("Nu poti face documenet de Custodie ambalaje catre subunitatea de care apartii");
        CanChoose = false;
    }
    else if (TipDoc() == 44)
    {
        Eroare("Nu poti face comenzi catre subunitatea de care apartii!");
        CanChoose = false;
    }
}

void TFrmComenzi::BSubunitComeback(TObject *)
{
    // The destructor lowers the flag on every way out, including the exception raised by Abort
    // below.
    struct Reset
    {
        bool &F;
        ~Reset() { F = false; }
    } reset{SubunitRezerv};
    TComandDB *m = Modul();
    TDataSet *h = Antet();
    const int32_t t = TipDoc();
    const int64_t sub = BSubunit->KeyValue() ? BSubunit->KeyValue() : HI("SubunitSursa");
    if (t == 88)
        PreiaComenziSubPentruStorno();
    else if (t == 60 && HI("DispLivrare") == 1)
        PreiaCmdDELASubunitatiPeDispLivrare();
    else
    {
        // Reached only for types that do not take over orders above. On a saved order with an
        // output invoice the old subunit is put back and Abort stops before the filters and lines
        // are touched.
        if (sub != OldPart && HI("CodComanda") > 0 && AmFacturaIesireLaComanda(HI("CodComanda")))
        {
            Eroare("Document implicat in alte tranzactii. ## Nu poti schimba subunitatea");
            Pune(h, "SubunitSursa", Variant(OldPart));
            Abort();
        }
        if (BSursa && BSursa->Visible() && IesiriDB)
        {
            // The partner filter is emptied so that the list of output documents is narrowed by
            // the subunit alone; the filters take effect at the reopening.
            IesiriDB->FiltruPart = 0;
            IesiriDB->FiltruSub = sub;
            Redeschide(DCIesiri);
        }
    }
    GestiuniLivrareLinii(m);
}

void TFrmComenzi::GestiuniLivrareLinii(TComandDB *m)
{
    TDataSet *l = Linii();
    TDataSet *livr = m ? m->LivrTot : nullptr;
    if (!l || !l->Active() || l->IsEmpty() || !livr || !livr->Active())
        return;
    // GestiuniLivrTotLinie takes no argument, so the walk brings each line to the cursor before
    // calling it. Lines that name their own source subunit are left as they are.
    for (l->First(); !l->Eof(); l->Next())
        if (Cod(l, "SubunitSursa") == 0)
            GestiuniLivrTotLinie();
}

void TFrmComenzi::BGestCmdClick(TObject *)
{
    OldPart = BGestCmd->KeyValue();
}

void TFrmComenzi::BGestCmdComeback(TObject *)
{
    TDataSet *h = Antet();
    const int64_t gest = BGestCmd->KeyValue() ? BGestCmd->KeyValue() : HI("CodGest");
    if (gest != OldPart)
    {
        // refused first: the work team goes only with a change that stands
        if (HI("CodComanda") > 0 && AmTransferLaComandaGestuni(HI("CodComanda")))
        {
            Eroare("Document implicat in alte tranzactii. ## Nu poti schimba gestiunea");
            Pune(h, "CodGest", Variant(OldPart));
            Abort();
        }
        // The team is cleared after a change of unit, while choosing the same unit again keeps it.
        Pune(h, "CodFormatie", Variant(int64_t(0)));
    }
    if (BSursa && BSursa->Visible() && TransfDB)
    {
        TransfDB->FiltruGest = int32_t(gest);
        Redeschide(DCTransf);
    }
}

void TFrmComenzi::AlegeGestiuneLinii()
{
    TDataSet *h = Antet();
    const int32_t t = TipDoc();
    // Only a new order asks for one storage for all its lines, and only when the constant for its
    // type is 1.
    if (h->State() != dsInsert ||
        !((t == 18 && Constanta("GestLivrCompletata") == 1) || (t == 8 && Constanta("GestLivrFCompletata") == 1)))
        return;
    TComandDB *m = Modul();
    const String titlu = t == 18 ? String("Gestiune de livrare ") : String("Gestiune de receptie");
    int64_t gest = m->GestLivrareImplicita;
    bool ales = false;
    if (AlegeGestiuneLivrare)
        ales = AlegeGestiuneLivrare(gest, titlu);
    else
    {
        DCGest->EnsureConnected();
        TQlvDBDataViewProps *p = DCGest->Props();
        if (!p || !p->Info())
            return;
        TQlvDBDataViewInfo *info = p->Info();
        const String vechi = info->Caption();
        // The title belongs to the view's shared description, so it is changed just for this
        // search and put back both after a normal return and when the search raises.
        info->SetCaption(titlu);
        try
        {
            QChar k(13);
            ales = p->ShowSearch(k, BPart, -1, gest, -1) == mrOk;
            if (ales)
                gest = p->View()->Fields(0)->AsLargeInt();
        }
        catch (...)
        {
            info->SetCaption(vechi);
            throw;
        }
        info->SetCaption(vechi);
    }
    if (!ales)
        return;
    // Stored before the lines are looked at, so the choice holds as the default even when there
    // are no lines yet.
    m->GestLivrareImplicita = int32_t(gest);
    TDataSet *l = Linii();
    if (!l->Active())
        return;
    for (l->First(); !l->Eof(); l->Next())
    {
        // The chosen storage replaces whatever each line had, and each line is posted before
        // moving to the next.
        Pune(l, "GestAct", Variant(gest));
        intrarifrm::Post(l);
    }
}
