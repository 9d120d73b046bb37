// The batch generator's printing of what it generated: the documents, their delivery dispositions per management
// unit, labels (asked, or after consumption vouchers by the firm's list), the cash collection of a document, the
// partner's balance and the generated documents' grid.
#include "sales/invoicing/GenFact.h"

#include "accounting/payments/TrezorLink.h"
#include "accounting/treasury/CSitDatorii.h"
#include "documents/DeschideDoc.h"
#include "documents/obligations/NTrezorDB.h"
#include "documents/printlists/ListFactIes.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvListeDoc.h"
#include "lists/ListUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include <memory>

namespace
{
// The document-list frame of one print, freed however it ends.
struct Cadru
{
    std::unique_ptr<TQlvListeDoc> f;
    // The frame gets no owner component, so this unique_ptr is the only thing that frees it.
    Cadru() : f(std::make_unique<TQlvListeDoc>(nullptr)) {}
};

// A control disabled while the block runs.
struct Dezactivat
{
    // Borrowed, not owned: the control must outlive the block.
    TControl *c;
    // A null control is accepted, and then nothing is switched.
    explicit Dezactivat(TControl *C) : c(C)
    {
        if (c)
            c->SetEnabled(false);
    }
    // The destructor runs on an early return or an exception too, so a failed print does not leave
    // the button dead. The earlier state is not remembered: the control comes back enabled
    // whatever it was before.
    ~Dezactivat()
    {
        if (c)
            c->SetEnabled(true);
    }
};

// A null dataset, a missing field and a null value all read as 0, so callers cannot tell them from
// a stored 0.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// A type outside the QlvMachete table gives an empty name instead of a read past its end.
String NumeTip(int32_t Tip) { return Tip >= 0 && Tip < NrMachete ? QlvMachete[Tip].NumePresc : String(); }
} // namespace

// Type 26 prints on list 141; the other types use the list IdListaTip gives them.
int32_t TEGenFact::IdListaTiparire(int32_t Tip) { return Tip == 26 ? 141 : IdListaTip(Tip); }

// A negative VerListaF means no version has been chosen yet. The first print asks for one and
// stores it, so later prints go straight on; giving up the choice prints nothing. Without KOptiuni
// the question is skipped.
void TEGenFact::BPrintClick()
{
    const int32_t id = IdListaTiparire(TipDoc);
    SetCommonInfo();
    if (KOptiuni && KOptiuni->VerListaF < 0)
    {
        if (!CereVerLista(id, BPrint, false, "Versiune lista doc ", true))
            return;
        // The button's Tag carries the choice: the version above bit 16, the list id in the lower
        // 16 bits. A tag of 196749 is 3 * 65536 + 141, so the shift gives version 3.
        const int64_t ver = int64_t(BPrint->Tag()) >> 16;
        BDocVer->SetCaption(GetListaName(id, ver));
        KOptiuni->VerListaF = int32_t(ver);
    }
    // The two print buttons lock each other out: this one disables BPrintDispLivr, and
    // BPrintDispLivrClick disables BPrint.
    Dezactivat d(BPrintDispLivr);
    MsgHolderInitTime("BEGIN ListeazaFacturi ===================");
    const TDateTime start = Now();
    ListeazaFacturi(FactEmise.get(), int16_t(TipDoc));
    qlvdata::TraceMsg("END== ListeazaFacturi ===================", FormatDateTime("nn:ss:zzz", Now() - start));
}

// Unlike BPrintClick this asks every time, even when a version is already set, and replaces it.
void TEGenFact::BDocVerClick()
{
    const int32_t id = IdListaTip(TipDoc);
    if (!CereVerLista(id, BDocVer, false, "Versiuni posibile", true))
        return;
    const int64_t ver = int64_t(BDocVer->Tag()) >> 16;
    BDocVer->SetCaption(GetListaName(id, ver));
    if (KOptiuni)
        KOptiuni->VerListaF = int32_t(ver);
    // The choice is saved per user, with the list id in the key so that each list keeps its own
    // version.
    WriteDefaultValue(g_sUser(), "PrintDocVER" + IntToStr(id), IntToStr(ver), "Defaults.Ini");
}

// The result is the position in the list, which BPrintDispLivrClick reads as 0 for ZPL2, 1 for
// EPL2 and 2 for the label format. The order of the texts and the unsorted list must therefore
// stay as they are. AlegeTipEticheta, when set, replaces the dialog and has to return the same
// numbers.
int TEGenFact::GetTipEticheta()
{
    if (AlegeTipEticheta)
        return AlegeTipEticheta();
    TQlvListDlg dlg(nullptr);
    dlg.SetSorted(false);
    dlg.SetCaption("Listare etichete");
    for (const char *t : {"Listare la imprimante ZPL2", "Listare la imprimante EPL2", "Listare in format eticheta"})
    {
        auto *item = new TQlvDBListDlgItem;
        item->Display = t;
        dlg.Add(item);
    }
    return dlg.Execute(BEtichete);
}

// Returns a store's code, -200 for all stores on one list, -100 for one list per store, or -1 when
// nothing was chosen. BPrintDispLivrClick tells these apart by value alone, so the special values
// must stay clear of real store codes.
int64_t TEGenFact::Alege()
{
    TQlvListDlg dlg(nullptr);
    dlg.SetSorted(false);
    dlg.UseColors = true;
    dlg.SetCaption("Gestiuni posibile");
    // Runs parallel to the dialog's rows: row 0 is -200, row 1 is -100 and row 2 the first store.
    // Sorting the dialog would break the match.
    std::vector<int64_t> valori;
    const auto adauga = [&](const String &Text, int64_t Valoare)
    {
        auto *item = new TQlvDBListDlgItem;
        item->Display = Text;
        item->Cod = Valoare;
        dlg.Add(item);
        valori.push_back(Valoare);
    };
    adauga("Pe aceeasi lista toate gestiunile", -200);
    adauga("Listez toate gestiunile pe liste separate .", -100);
    if (chkPeGestiuni->Checked())
        for (GestFact->First(); !GestFact->Eof(); GestFact->Next())
            adauga(GestFact->FieldByName("NUME")->AsString(), GestFact->FieldByName("COD")->AsLargeInt());
    // Five rows give a height of 6; from 11 rows on the height stays at 12.
    dlg.SetVisibleItems(dlg.Count() < 12 ? dlg.Count() + 1 : 12);
    const int i = dlg.Execute(BPrintDispLivr);
    return i >= 0 && i < int(valori.size()) ? valori[size_t(i)] : int64_t(-1);
}

// Serves two buttons: from BEtichete it first asks for the label kind, from any other sender it
// prints plain dispositions.
void TEGenFact::BPrintDispLivrClick(TObject *Sender)
{
    // PrintEtichete sets the same three flags, so they are cleared here before each print.
    ZPL2 = EPL2 = FormatEticheta = false;
    if (Sender == BEtichete)
    {
        const int tip = GetTipEticheta();
        ZPL2 = tip == 0;
        EPL2 = tip == 1;
        FormatEticheta = tip == 2;
    }
    SetCommonInfo();
    if (FactEmise->IsEmpty())
        return;
    // The job name joins the numbers of the generated documents: 101 and 102 give "F_101_102".
    NumeJob = "F";
    for (FactEmise->First(); !FactEmise->Eof(); FactEmise->Next())
        NumeJob += "_" + FactEmise->FieldByName("NrDoc")->AsString();
    Cadru cadru;
    ListeDoc = cadru.f.get();
    // ListeDoc is a member pointing at a local frame. This guard is declared after the frame, so
    // it is destroyed first and clears the pointer before the frame is freed.
    struct Uita
    {
        TQlvListeDoc *&p;
        ~Uita() { p = nullptr; }
    } uita{ListeDoc};
    GetGestFacturi();
    Dezactivat d(BPrint);
    int64_t gest = -1;
    if (GestFact->IsEmpty())
        return;
    // With a single store there is nothing to choose, so it is printed without asking.
    if (GestFact->RecordCount() == 1)
    {
        GestFact->First();
        gest = GestFact->FieldByName("COD")->AsLargeInt();
    }
    else
    {
        gest = Alege();
        if (gest == -1)
            return;
    }
    // For ListeazaDL, -1 means all stores together. It is not the -1 of Alege, which has already
    // returned above.
    if (gest == -200)
        ListeazaDL(-1);
    else if (gest == -100)
        for (GestFact->First(); !GestFact->Eof(); GestFact->Next())
            ListeazaDL(GestFact->FieldByName("COD")->AsLargeInt());
    else
        ListeazaDL(gest);
}

// The list version is sought in order: the partner's default (type 19 only), the store's default
// from VerDispLivr, then a question to the user. Without a version only this call ends, so in a
// run over separate lists the next store still gets its turn.
void TEGenFact::ListeazaDL(int64_t Gest)
{
    const int32_t id = GetIdListaDispLivr(TipDoc);
    bool ales = TipDoc == 19 && VerListaImplicitaPePartener(HI("Partener"), id, BPrintDispLivr, false);
    if (!ales)
    {
        if (Gest == -1)
            ales = CereVerLista(id, BPrintDispLivr, false, "Versiuni posibile", true);
        else
        {
            const auto v = VerDispLivr.find(IntToStr(Gest));
            if (v != VerDispLivr.end() && v->second >= 0)
            {
                // Packs the version the way it is read back from a Tag: version 2 of list 141
                // becomes 2 * 65536 + 141 = 131213.
                BPrintDispLivr->SetTag(intptr_t(v->second * 65536 + id));
                ales = true;
            }
            else
            {
                String nume;
                // When the caller is looping over GestFact, this finds the row the loop already
                // stands on, so the loop keeps its place as long as COD is unique.
                if (GestFact->Locate("COD", Variant(qlonglong(Gest))))
                    nume = GestFact->FieldByName("NUME")->AsString();
                ales = CereVerLista(id, BPrintDispLivr, false, "Versiune - " + nume, true);
            }
        }
    }
    if (!ales)
        return;
    // Document code 0 goes with the whole batch, where CreazaListare names one document. Passing
    // ListeDoc puts the lists of all stores of one click in the same frame.
    TListDispLivr l(0, Gest, int16_t(TipDoc), BPrintDispLivr, false, ListeDoc);
    l.ZPL2 = ZPL2;
    l.EPL2 = EPL2;
    l.FormatEticheta = FormatEticheta;
    l.DoListare(NumeJob, this);
}

// TiparireEtichete, when set, replaces the whole printing. Otherwise TipListEt decides: 0 or less
// prints no labels, and 1, 2, 3 stand one above the positions GetTipEticheta returns.
void TEGenFact::PrintEtichete()
{
    if (TiparireEtichete)
    {
        TiparireEtichete();
        return;
    }
    if (TipListEt <= 0)
        return;
    ZPL2 = TipListEt == 1;
    EPL2 = TipListEt == 2;
    FormatEticheta = TipListEt == 3;
    Cadru cadru;
    ListeDoc = cadru.f.get();
    struct Uita
    {
        TQlvListeDoc *&p;
        ~Uita() { p = nullptr; }
    } uita{ListeDoc};
    ListareToate(GetIdListaDispLivr(TipDoc));
}

// Walks each generated document and, within it, each store GetNirCrs finds, printing one label
// list per pair.
void TEGenFact::ListareToate(int32_t IdLista)
{
    FactEmise->DisableControls();
    // Controls are switched back on even when a print throws; otherwise the grid would stay
    // frozen.
    struct Reactiveaza
    {
        TDataSet *d;
        ~Reactiveaza() { d->EnableControls(); }
    } r{FactEmise.get()};
    for (FactEmise->First(); !FactEmise->Eof(); FactEmise->Next())
    {
        const int64_t doc = Cod(FactEmise.get(), "CodIes");
        std::unique_ptr<TQlvDBSQLTable> q = GetNirCrs(doc);
        for (q->First(); !q->Eof(); q->Next())
        {
            const int64_t gest = q->FieldByName("GEST")->AsLargeInt();
            // The user is asked only if the store has no default version. Refusing skips this
            // document and store, and the loop goes on. Either way the choice travels on
            // BEtichete, which CreazaListare hands to the list.
            if (VerListaImplicitaPeGestiune(gest, IdLista, BEtichete) ||
                CereVerLista(IdLista, BEtichete, false, "Livr : " + q->FieldByName("DEN_GEST")->AsString(), true))
                CreazaListare(doc, gest);
        }
    }
}

// Goes from the document through its deliveries to the issue lines with a negative quantity, then
// through the stock line to the receipt, whose store is returned. DISTINCT folds several lines of
// one store into one row. A document with no such line gives an empty result, hence no labels. The
// caller owns the opened query.
std::unique_ptr<TQlvDBSQLTable> TEGenFact::GetNirCrs(int64_t CodIes)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText("SELECT DISTINCT I1.CODIES, NIR.GEST, G.DEN_GEST FROM <OWNER>.IESIRI I INNER JOIN <OWNER>.LIVR L ON "
                  "L.CODIES = I.CODIES INNER JOIN <OWNER>.LIVR1 L1 ON L1.CODLIVR = L.CODLIVR INNER JOIN "
                  "<OWNER>.IESIRI1 I1 ON I1.CODIES1 = L1.CODIES1 INNER JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = "
                  "L1.CODNIRSTOC INNER JOIN <OWNER>.NIR NIR ON NIR.CODNIR = NS.CODNIR INNER JOIN <OWNER>.NGEST G ON "
                  "G.CODGEST = NIR.GEST WHERE I.CODIES = :CODIES AND I1.CANT < 0");
    q->ParamByName("CODIES").SetAsLargeInt(CodIes);
    q->Open();
    return q;
}

void TEGenFact::CreazaListare(int64_t CodIes, int64_t Gest)
{
    TListDispLivr l(CodIes, Gest, int16_t(TipDoc), BEtichete, false, nullptr);
    l.ZPL2 = ZPL2;
    l.EPL2 = EPL2;
    l.FormatEticheta = FormatEticheta;
    l.DoarInRosu = true;
    l.DoListare(String(), this);
}

// Collects the current row of FactEmise. The code, number and partner come from that row, while
// the date and the rate come from the generator's header.
void TEGenFact::BCasaClick()
{
    if (FactEmise->IsEmpty())
        return;
    TDataSet *e = FactEmise.get();
    TTrezorLink link(29, tTranzIncasare, 0, false);
    link.FCodDocStins = Cod(e, "CodIes");
    link.FTipDocStins = TipDoc;
    link.FDataDoc = ManevraMaster->FieldByName("DataDoc")->AsDateTime();
    link.FNumeDocStins = NumeTip(TipDoc) + e->FieldByName("NrDoc")->AsString() + "(" +
                         ManevraMaster->FieldByName("DataDoc")->AsString() + ")";
    link.FCodPart = Cod(e, "Partener");
    link.Curs = ManevraMaster->FieldByName("Curs")->AsFloat();
    link.Moneda = int32_t(HI("CodMoneda"));
    link.RestPlataDocStins = GetRestPlataDoc(TipDoc, link.FCodDocStins, 1, 0);
    if (TrezorDB)
        TrezorDB->MonedaDocStins = int32_t(Cod(e, "Moneda"));
    // The link is completely filled by now, so Incaseaza, when set, can take the place of the
    // link's own transaction.
    if (Incaseaza)
        Incaseaza(link);
    else
        link.GenereazaTranzactie();
}

// Keeps the cash button's caption on the current document, the one BCasaClick would collect.
void TEGenFact::DsFactEmiseRecordChanged()
{
    if (!BCasa)
        return;
    BCasa->SetCaption(FactEmise->IsEmpty() ? String("Casa")
                                           : NumeTip(TipDoc) + FactEmise->FieldByName("NrDoc")->AsString());
}

void TEGenFact::GFactEmiseEditButtonClick()
{
    if (!FactEmise->IsEmpty())
        DeschideEditForm(this, Cod(FactEmise.get(), "CodIes"), TipDoc);
}

// The balance is taken at the document's date, so both date and partner must be filled in first.
void TEGenFact::BSoldClick()
{
    TDataSet *m = ManevraMaster.get();
    if (!TestAsDateTime(m->FieldByName("DataDoc"), TDateTime(0), "Introdu data document !!", RData))
        return;
    if (!TestAsInteger(m->FieldByName("Partener"), 0, "Selecteaza clientul!!", BPart))
        return;
    // GetDatoriiPartener fills all of these, but only sold is kept.
    double sold = 0, soldCom = 0;
    int32_t depasire = 0, facturi = 0, zile = 0;
    bool blocare = false;
    GetDatoriiPartener(tdClient, HI("Partener"), 0, m->FieldByName("DataDoc")->AsDateTime(), sold, soldCom, depasire,
                       facturi, zile, false, 0, false, 0, blocare, 0, false);
    // A field can be written only in edit or insert state. The record is left unposted here.
    if (m->State() != dsEdit && m->State() != dsInsert)
        m->Edit();
    m->FieldByName("SoldPart")->SetAsFloat(sold);
}

// Decided at each entry, so a table filled later becomes editable the next time the grid is
// entered. Grid may be null, Tabela may not.
void TEGenFact::GridEnter(TQlvDBGrid *Grid, TDataSet *Tabela)
{
    if (Grid)
        Grid->SetReadOnly(Tabela->IsEmpty());
}
