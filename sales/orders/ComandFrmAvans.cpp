// The advance invoices of an order: one generated through the document generator (one service line per VAT rate
// of the order, on the firm's generic advance article of the rate), the list of those issued, the take-over of an
// advance issued for another order of the partner, and the label with what remains of the advance.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"
#include "sales/orders/SelAvansCmd.h"

#include "documents/generator/AddNewDoc.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "documents/sales-commands/LiniiAvans.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <vector>

using comandfrm::Eroare;
using comandfrm::Informare;

namespace
{
// A line's VAT rate as the constants name it ("19", "9").
String TextCota(TField *f) { return liniiavans::TextCota(f && !f->IsNull() ? f->AsFloat() : 0); }

// The generic advance article of a rate; 0 for a rate without a constant.
int64_t GetCodObiectAvans(const String &Cota)
{
    // Runs on each call before the constant is read, so also for a rate that ends up giving 0.
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    const String s = liniiavans::SimbolArticolAvans(Cota);
    return s.isEmpty() ? 0 : TFrmComenzi::Constanta(s);
}

TQlvSQLConnection *Principala() { return Qlv32_MainSQLConnection; }
} // namespace

// Menu items are found by their caption, and one that is missing is simply left unconnected. The
// three hooks at the end get their default window or menu only if they are still empty, so a
// function set beforehand is kept.
void TFrmComenzi::LeagaAvansuri()
{
    if (BFactAvans)
        BFactAvans->OnClick = [this](TObject *s) { BFactAvansClick(s); };
    if (PopUpAvans)
        PopUpAvans->OnPopup = [this](TObject *s) { PopUpAvansPopup(s); };
    if (TMenuItem *i = Meniu("Generare factura avans"))
        i->OnClick = [this](TObject *s) { Generarefacturaavans1Click(s); };
    if (TMenuItem *i = Meniu("Preluare facturi avans emise pentru alte comenzi"))
        i->OnClick = [this](TObject *s) { Preluarefactavansdepeoaltacomanda1Click(s); };
    if (!ArataMeniuAvans)
        ArataMeniuAvans = [](TPopupMenu *m, TControl *c)
        {
            // The lower left corner of the button in screen coordinates, so the menu drops down
            // right below it.
            const TPoint p = c->ClientToScreen(TPoint(0, c->Height()));
            m->Popup(p.X, p.Y);
        };
    if (!ArataSelAvans)
        ArataSelAvans = [](TESelAvansCmd *d) { return d->ShowModal(); };
    if (!EditeazaFacturaAvans)
        EditeazaFacturaAvans = [](TDataSet *, int64_t Cod)
        {
            IesiriDB->V_LISTA_IESIRI->EditOneRecord(19, nullptr, 0, Cod, false, false, nullptr);
        };
}

// An order without lines does nothing at all, while one without a client gives a message; only
// then is the menu shown.
void TFrmComenzi::BFactAvansClick(TObject *)
{
    TDataSet *l = Linii();
    if (!l || !l->Active() || l->IsEmpty())
        return;
    if (HI("Partener") == 0)
    {
        Eroare("Selecteaza mai intai clientul !");
        return;
    }
    if (TMenuItem *i = Meniu("Generare factura avans"))
    {
        const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{}, curent = g_AnLuna ? g_AnLuna->Curent() : TAnLuna{};
        // Year and month become one running number so that they compare across years: January 2024
        // is 2024 * 12 + 1 = 24289, one more than December 2023 at 24288. The item is enabled when
        // the working month is not before the current one; without g_AnLuna both sides are equal
        // and it stays enabled.
        i->SetEnabled(int64_t(lucru.An) * 12 + lucru.Luna >= int64_t(curent.An) * 12 + curent.Luna);
    }
    if (ArataMeniuAvans && PopUpAvans)
        ArataMeniuAvans(PopUpAvans, BFactAvans);
}

// Builds the submenu of issued advances again at each opening, from two sources: the invoice held
// in the header's CodIesAvans, listed first, and those linked to the order through CMDAVANS. With
// neither, the item is hidden and nothing is built.
void TFrmComenzi::PopUpAvansPopup(TObject *)
{
    TMenuItem *viz = Meniu("Vizualizare facturi avans");
    if (!viz)
        return;
    const int64_t cmd = HI("CodComanda"), propriu = HI("CodIesAvans");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Principala());
    q.SetSQLText("SELECT CODIESAVANS FROM <OWNER>.CMDAVANS WHERE CODCOMANDA = " + IntToStr(cmd) +
                 " ORDER BY CODCMDAVANS");
    q.Open();
    viz->SetVisible(propriu > 0 || !q.IsEmpty());
    if (!viz->Visible())
        return;
    // The entries of the previous opening have to go first, otherwise each opening would add the
    // same invoices once more.
    viz->Clear();
    // Adds one entry per invoice. The invoice code travels in the entry's tag, from where
    // VizualizareFacturaAvans takes it; if the invoice is not found, the caption stays just
    // "Factura ".
    auto pune = [this, viz](int64_t CodIes)
    {
        TQlvDBSQLTable f(nullptr);
        f.SetConnection(Principala());
        f.SetSQLText("SELECT NRDOC, DATADOC FROM <OWNER>.IESIRI WHERE CODIES = " + IntToStr(CodIes));
        f.Open();
        String info = "Factura ";
        if (!f.IsEmpty())
            info += f.Fields(0)->AsString() + "/" + DateToStr(f.Fields(1)->AsDateTime());
        auto *i = new TMenuItem(this);
        i->SetCaption(info);
        i->SetTag(intptr_t(CodIes));
        i->OnClick = [this](TObject *s) { VizualizareFacturaAvans(s); };
        viz->Add(i);
    };
    if (propriu != 0)
        pune(propriu);
    for (q.First(); !q.Eof(); q.Next())
        pune(q.Fields(0)->AsLargeInt());
}

// Goes through all lines before anything is generated and stops with a message at the first rate
// that has no constant name or whose constant is 0. This gate keeps GenerareDateFacturaAvans from
// starting with a rate that has no advance article. An order without lines passes.
bool TFrmComenzi::ConstanteAvansuri()
{
    TMemTable c(nullptr);
    c.CloneCursor(*Linii(), true);
    for (c.First(); !c.Eof(); c.Next())
    {
        const String cota = TextCota(c.FindField("ProcTVA"));
        const String s = liniiavans::SimbolArticolAvans(cota);
        if (s.isEmpty())
        {
            Eroare(Format("Nu exista constanta echivalenta pentru cota de TVA %s", {cota}));
            return false;
        }
        if (Constanta(s) == 0)
        {
            Eroare("Nu ai setat in constante articole generice pentru avansuri facturate");
            return false;
        }
    }
    return true;
}

void TFrmComenzi::Generarefacturaavans1Click(TObject *) { GenereazaFacturaAvans(); }

// The generator calls GenerareDateFacturaAvans to fill the invoice and gives back its code; that
// code is then linked to the order by a CMDAVANS row. The link is what the popup, GetAvansIncasat
// and PainBFactAvans look for later, so an invoice without it would not be found through the
// order.
void TFrmComenzi::GenereazaFacturaAvans()
{
    if (!ConstanteAvansuri())
        return;
    // Clears the flag and frees the generator on every way out: a cancelled invoice, an exception
    // or the normal end. It holds a reference to the TFactAvans pointer, so although it is set up
    // before the generator is created, it deletes the one created afterwards.
    struct Final
    {
        TAddNewDoc *&G;
        ~Final()
        {
            if (IesiriDB)
                IesiriDB->FromFacturareAvans = false;
            delete G;
            G = nullptr;
        }
    } final{TFactAvans};
    TFactAvans = new TAddNewDoc(19, 0, false);
    if (IesiriDB)
        IesiriDB->FromFacturareAvans = true;
    TFactAvans->OnGenerareDocument = [this](TObject *s) { GenerareDateFacturaAvans(s); };
    // AdaugaFactura, when set, takes the place of the generator's own call. A code of 0 or less
    // means there is no invoice, and no link is written.
    const int64_t factura = AdaugaFactura ? AdaugaFactura(*TFactAvans) : TFactAvans->DoAdaugaDoc();
    if (factura <= 0)
        return;
    TQlvSQLConnection *c = Principala();
    c->ExecuteDirect("INSERT INTO <OWNER>.CMDAVANS (CODCMDAVANS, CODCOMANDA, CODIESAVANS) VALUES "
                     "(nextval('<OWNER>.SEQ_CMDAVANS_CODCMDAVANS'), " +
                     IntToStr(HI("CodComanda")) + ", " + IntToStr(factura) + ")");
    c->ExecuteDirect("COMMIT");
    TQlvDBMasterTable *h = Modul()->ComandTable;
    // The header is read again only in browse state, so an order being edited is left alone.
    if (h->Active() && h->NetState() == dsNetBrowse)
        h->NetRefresh();
    PainBFactAvans(GetAvansIncasat(factura));
}

// Called by the generator while it makes the document. The sender leads to the module whose tables
// are filled; if it is not a TAddNewDoc holding a TIesiriDB, nothing is written. The steps are the
// distinct VAT rates of the order, the invoice header, then one line per rate.
void TFrmComenzi::GenerareDateFacturaAvans(TObject *Sender)
{
    auto *ta = dynamic_cast<TAddNewDoc *>(Sender);
    TIesiriDB *ies = ta ? dynamic_cast<TIesiriDB *>(ta->XDB) : nullptr;
    if (!ies)
        return;
    // the rates in the order they first appear
    std::vector<String> cote;
    {
        TMemTable c(nullptr);
        c.CloneCursor(*Linii(), true);
        for (c.First(); !c.Eof(); c.Next())
        {
            const String cota = TextCota(c.FindField("ProcTVA"));
            GetCodObiectAvans(cota);
            bool gasit = false;
            // Rates are compared as text and kept once: lines with 19, 9 and 19 leave "19" and
            // "9", which makes two invoice lines.
            for (const String &x : cote)
                gasit = gasit || x == cota;
            if (!gasit)
                cote.push_back(cota);
        }
    }
    // the header
    TDataSet *t = ies->IesTable;
    auto pune = [t](const char *Camp, const Variant &v) { comandfrm::Pune(t, Camp, v); };
    const int64_t part = HI("Partener");
    pune("Subunitatea", Variant(static_cast<long long>(GetSubunitateDoc(HI("Subunitatea"), false))));
    pune("TipDoc", Variant(ta->FTipDoc));
    pune("Anulat", Variant(0));
    pune("Blocat", Variant(0));
    pune("Operat", Variant(1));
    pune("Partener", Variant(static_cast<long long>(part)));
    pune("Agent", Variant(static_cast<long long>(HI("Agent"))));
    // The order's own term goes first; 0 counts as not set and the partner's term is used instead.
    pune("ScadentaV", Variant(static_cast<long long>(HI("ScadentaV") != 0 ? HI("ScadentaV") : GetScadentaV(part))));
    pune("CodLocatie", Variant(static_cast<long long>(HI("CodLocatie"))));
    pune("CodFiscal", Variant(static_cast<long long>(HI("CodFiscal"))));
    // The type is used as an index in QlvMachete, so it is checked against the bounds first;
    // outside them PrefixDoc is not written.
    if (ta->FTipDoc >= 0 && ta->FTipDoc < NrMachete)
        pune("PrefixDoc", Variant(QlvMachete[ta->FTipDoc].Prefix));
    pune("Curs", Variant(1));
    pune("Moneda", Variant(static_cast<long long>(GetMonedaPartener(part))));
    pune("Bugetare", Variant(0));
    pune("TipFactura", Variant(12));
    pune("TipConsumator", Variant(1));
    pune("TipTVA", Variant(1));
    pune("TipCasaMarcat", Variant(0));
    TField *obs = H("OBS");
    // With PrelObsCmd on, the order's remarks are copied. Otherwise a text is put together from
    // the order's series, number and date: series CA and number 15 give "Avans comanda CA15/"
    // followed by the date.
    if (KConst && KConst->AsBoolean("PrelObsCmd"))
        pune("Obs", Variant(obs ? obs->AsString() : String()));
    else
        pune("Obs", Variant(Format("Avans comanda %s", {(H("SeriaDoc") ? H("SeriaDoc")->AsString() : String()) +
                                                          (H("NrDoc") ? H("NrDoc")->AsString() : String()) + "/" +
                                                          DateToStr(H("DataDoc")->AsDateTime())})));
    const TDateTime dataCmd = H("DataDoc")->AsDateTime();
    TDateTime data = DataDocGenerat(dataCmd);
    // The generated date gives way to the order's date only if it is the earlier one and
    // DataCorecta accepts it; in all other cases it stays.
    if (data < dataCmd && DataCorecta(data))
        data = dataCmd;
    pune("DataDoc", Variant(data));
    // Year and month come from the working month of the session, not from the document date set
    // above.
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    pune("An", Variant(int32_t(lucru.An)));
    pune("Luna", Variant(int32_t(lucru.Luna)));
    // one service line per rate; the user enters the advance's value
    TDataSet *l = ies->Iesiri1;
    for (const String &cota : cote)
    {
        // A rate for which no line could be written is passed over without Post, and the other
        // rates still get theirs.
        if (!liniiavans::ScrieLinieAvans(l, GetCodObiectAvans(cota)))
            continue;
        l->Post();
    }
}

void TFrmComenzi::VizualizareFacturaAvans(TObject *Sender)
{
    if (auto *i = dynamic_cast<TMenuItem *>(Sender))
        AfiseazaFacturaAvans(int64_t(i->Tag()));
}

// Opens an issued advance in the outgoing documents' own edit window. The module is allocated for
// the time of the call, marked as working for an advance, pointed at the one document, and
// released at the end.
void TFrmComenzi::AfiseazaFacturaAvans(int64_t CodIesAvans)
{
    SetTipIesire(19);
    TQlvDBModule::AllocModule(IesiriDB, &TIesiriDB::Make, Principala());
    // Declared after AllocModule so that each release answers a successful allocation. It runs
    // once the edit window has returned, or on an exception, and then also reads the order header
    // again if it is in browse state, to pick up what was changed on the invoice.
    struct Final
    {
        TFrmComenzi *F;
        ~Final()
        {
            if (IesiriDB)
            {
                IesiriDB->FromFacturareAvans = false;
                TQlvDBModule::ReleaseModule(IesiriDB);
            }
            TQlvDBMasterTable *h = F->Modul()->ComandTable;
            if (h->Active() && h->NetState() == dsNetBrowse)
                h->NetRefresh();
        }
    } final{this};
    IesiriDB->FromFacturareAvans = true;
    IesiriDB->SetTag(19);
    SetRecIdDocListare(CodIesAvans);
    TQlvDBDataViewInfo *v = IesiriDB->V_LISTA_IESIRI;
    v->OnCustomizeSqlText(v);
    TDataSet *lista = v->GetView(19);
    if (lista)
    {
        // An open view is closed first, so that Open reads it again with the document chosen
        // above.
        if (lista->Active())
            lista->Close();
        lista->Open();
    }
    // The edit form is looked up by class name; if it is not found, the view keeps the edit class
    // it already has.
    if (auto forma = FindEditFormClass("TFrmIesiri"))
        v->SetEditClass(forma);
    EditeazaFacturaAvans(lista, CodIesAvans);
}

void TFrmComenzi::Preluarefactavansdepeoaltacomanda1Click(TObject *) { PreiaFactAvans(); }

// Takes over an advance by moving its CMDAVANS row to this order. The row holds a single order
// code, so the advance leaves the other order at the same time; the invoice itself is not changed.
void TFrmComenzi::PreiaFactAvans()
{
    // Frees the window on each return below and sets the pointer back to null, so that it never
    // points to a deleted form.
    struct Final
    {
        ~Final()
        {
            delete ESelAvansCmd;
            ESelAvansCmd = nullptr;
        }
    } final;
    ESelAvansCmd = new TESelAvansCmd(Application);
    // The partner picked on the screen counts before the one in the header, which is used when the
    // lookup is missing or has no key.
    ESelAvansCmd->CodPart = BPart && BPart->KeyValue() ? BPart->KeyValue() : HI("Partener");
    ESelAvansCmd->CodComanda = HI("CodComanda");
    if (ArataSelAvans(ESelAvansCmd) != mrOk)
        return;
    const int64_t ales = ESelAvansCmd->CodCmdAvansAles();
    // The window can be closed with OK without an advance being chosen; 0 then leaves everything
    // unchanged.
    if (ales == 0)
        return;
    TQlvSQLConnection *c = Principala();
    c->ExecuteDirect("UPDATE <OWNER>.CMDAVANS SET CODCOMANDA = " + IntToStr(HI("CodComanda")) +
                     " WHERE CODCMDAVANS = " + IntToStr(ales));
    c->ExecuteDirect("COMMIT");
    TQlvDBMasterTable *h = Modul()->ComandTable;
    if (h->Active() && h->NetState() == dsNetBrowse)
        h->NetRefresh();
    // Read after the refresh above, so in browse state the label shows the header's value with the
    // moved advance already counted in.
    PainBFactAvans(H("ValoareAvans") ? H("ValoareAvans")->AsFloat() : 0);
    if (Qlv_Testare)
        Informare("Finish");
}

// Adds up the OBLIGPIF values of the given invoice and of all those linked to the order. Both
// conditions sit in one OR over the IESIRI rows, so an invoice that meets both counts once: given
// 7, with 7 and 9 linked, the sum covers 7 and 9. Without any matching row the result is 0.
double TFrmComenzi::GetAvansIncasat(int64_t CodIes)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Principala());
    q.SetSQLText("SELECT COALESCE(SUM(O.VALOARE), 0) FROM <OWNER>.IESIRI I, <OWNER>.GENERAL G, <OWNER>.OBLIGPIF O "
                 "WHERE (I.CODIES = " +
                 IntToStr(CodIes) + " OR I.CODIES IN (SELECT A.CODIESAVANS FROM <OWNER>.CMDAVANS A WHERE "
                                    "A.CODCOMANDA = " +
                 IntToStr(HI("CodComanda")) +
                 ")) AND G.CODDOC = I.CODIES AND G.TIPDOC = I.TIPDOC AND G.SEMNIFICATIE = 210 AND "
                 "O.CODGENERAL = G.CODGENERAL");
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
}

// Only order types 18 and 92 have this label. It tells an order without any advance ("nefacturat")
// from one whose advance is 0 ("rest 0.00"), so it looks for an advance and does not go by the
// amount.
void TFrmComenzi::PainBFactAvans(double Avans)
{
    if (TipDoc() != 18 && TipDoc() != 92)
        return;
    bool detalii = HI("CodIesAvans") > 0;
    // The database is asked only when the header itself holds no advance invoice.
    if (!detalii)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Principala());
        q.SetSQLText("SELECT 1 FROM <OWNER>.CMDAVANS WHERE CODCOMANDA = " + IntToStr(HI("CodComanda")));
        q.Open();
        detalii = !q.IsEmpty();
    }
    if (LAvans)
        LAvans->SetCaption(detalii ? Format("rest %s", {FormatFloat("#,##0.00", Avans)}) : String("nefacturat"));
    if (BFactAvans)
        BFactAvans->Repaint();
}
