// The sales window's offer and contract commands: lines taken from the partner's offers with the offers' agent,
// lines taken from the partner's contracts with the contract's surcharge and grace days, and the prices, percents and payment days of the document's lines taken from its valid
// contract lines (a choice among several of one article).
#include "documents/outputs/IesiriFrm.h"

#include "documents/QlvDBDocObj.h"
#include "documents/linesources/SelArtContract.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "sales/offers/SelArtOferta.h"
#include "session/ConstGlobals.h"

#include <memory>

namespace
{
// The document's VAT percent for the choosers while a command runs; -1 again on every exit.
struct TProcTVADoc
{
    explicit TProcTVADoc(TDataSet *Antet)
    {
        TField *f = Antet->FindField("ProcTVADoc");
        // A missing or null field leaves the global as it was; a document at 19 percent sets it to
        // 19 until the guard goes out of scope.
        if (f && !f->IsNull())
            g_ProcTVADoc = f->AsFloat();
    }
    ~TProcTVADoc() { g_ProcTVADoc = -1; }
    // Copying is barred because the destructor of a copy would reset the global while the command
    // still runs.
    TProcTVADoc(const TProcTVADoc &) = delete;
    TProcTVADoc &operator=(const TProcTVADoc &) = delete;
};

// Holds a flag true for the length of a scope, early returns and exceptions included. It ends as
// false whatever it was before, so two guards on the same flag must not be nested.
struct TFlag
{
    bool &F;
    explicit TFlag(bool &f) : F(f) { F = true; }
    ~TFlag() { F = false; }
    TFlag(const TFlag &) = delete;
    TFlag &operator=(const TFlag &) = delete;
};

// What one contract line offers a document line.
class TPretContract : public TObject
{
public:
    // Pret is already divided by the contract line's parity, so it can be multiplied directly by
    // the document line's parity. Deriving from TObject lets a list item carry the entry.
    double Pret = 0, AdDim = 0, ProcDisc = 0, ZileC = 0;
};

// Leaves a dataset that is already editing or inserting alone, so pending changes and a new record
// are kept.
void Edit(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
} // namespace

void TFrmIesiri::UltimaComanda(TObject *Sender)
{
    // A sender that is not a menu item leaves the button's remembered command unchanged.
    if (auto *i = dynamic_cast<TMenuItem *>(Sender); i && SpeedBtnObj)
        SpeedBtnObj->SpeedBTN_LastMenuItem = i;
}

bool TFrmIesiri::DataSiPartenerImport()
{
    TDataSet *h = Antet();
    // The date is tested before the partner, and a failed date test ends the check, so the user
    // gets one message at a time.
    return TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData) &&
           TestAsInteger(h->Fields(fIESIRI_Partener), 0, "Nu ai selectat partenerul ...", BPart);
}

// ---- lines from contracts ----

void TFrmIesiri::ImportContracteClick(TObject *Sender)
{
    UltimaComanda(Sender);
    if (DataSiPartenerImport())
        SelecteazaArtContr();
}

// Runs the contract chooser over the current document. The VAT guard, the chooser and the closing
// step are declared in an order that destroys the closing step first, while the chooser can still
// be read, and resets the VAT percent last.
void TFrmIesiri::SelecteazaArtContr()
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    TProcTVADoc tva(h);
    std::unique_ptr<TESelArtContract> sel;
    // Runs on each way out, also when the chooser fails midway. It holds a reference to the
    // chooser's pointer because the chooser is created later, hence the null tests. Surcharge and
    // grace days of 0 leave the header's values alone, and the header is not posted here.
    struct TFinal
    {
        TFrmIesiri *F;
        TDataSet *H;
        std::unique_ptr<TESelArtContract> &Sel;
        ~TFinal()
        {
            F->flgFromImport = false;
            if (Sel && Sel->Majorari != 0)
            {
                Edit(H);
                H->Fields(fIESIRI_Majorari)->SetAsFloat(Sel->Majorari);
                H->FieldByName("MajorariClient")->SetAsFloat(Sel->Majorari);
            }
            if (Sel && Sel->Gratie != 0)
            {
                Edit(H);
                H->FieldByName("Gratie")->SetAsInteger(Sel->Gratie);
            }
        }
    } final{this, h, sel};
    flgFromImport = true;
    sel = std::make_unique<TESelArtContract>(TipDoc(), BPart->KeyValue(),
                                             h->Fields(fIESIRI_Codlocatie)->AsLargeInt(),
                                             h->Fields(fIESIRI_Datadoc)->AsDateTime(), h, m->Iesiri1, 0);
    // The chooser changes the document through the window's own handlers. Contract lines use their
    // own after-import step, which also records the contract line and handles its fixed amount,
    // unlike the offers below.
    sel->FDoDeleteDocRecord = [this](TObject *s) { BDelArtClick(s); };
    sel->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    sel->FAfterLineImported = [this](TDataSet *d) { AfterLinieContractImportata(d); };
    sel->sSQLData = FormatDateTime("dd.mm.yyyy", h->Fields(fIESIRI_Datadoc)->AsDateTime());
    sel->sSQLCodIes = IntToStr(h->Fields(fIESIRI_Codies)->AsLargeInt());
    // Year and month become one running month number: March 2024 gives 2024 * 12 + 3 = 24291, and
    // December 2024 (24300) is followed directly by January 2025 (24301).
    sel->sSQLAnLuna = IntToStr(h->Fields(fIESIRI_An)->AsLargeInt() * 12 + h->Fields(fIESIRI_Luna)->AsLargeInt());
    sel->DoSelectArtContr();
}

// ---- prices of the existing lines from contracts ----

void TFrmIesiri::Preluarepreturidincontracte1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *l = m->Iesiri1;
    // the framework contracts are those without a partner
    const auto *c = dynamic_cast<TComponent *>(Sender);
    // Only a sender with tag 46 asks for partner 0; a sender that is not a component falls back to
    // the chosen partner.
    const int64_t partener = c && c->Tag() == 46 ? 0 : BPart->KeyValue();
    TProcTVADoc tva(h);
    TFlag import(flgFromImport);
    // The chooser is built only for its Contracte dataset; its selection dialog is not run. The
    // document type passed is fixed at 19, not taken from the window.
    TESelArtContract sel(19, partener, h->Fields(fIESIRI_Codlocatie)->AsLargeInt(),
                         h->Fields(fIESIRI_Datadoc)->AsDateTime(), h, l, 0);
    AplicaPreturiContract(sel.Contracte);
}

// Walks the document's lines from last to first and matches each with the contract lines of its
// article. No match leaves the line alone, one match is applied directly, and several go to
// GetPretDinLista.
void TFrmIesiri::AplicaPreturiContract(TDataSet *Contracte)
{
    TDataSet *k = Contracte, *l = Modul()->Iesiri1;
    if (k->IsEmpty())
    {
        MultiLangMsgDlg("Nu gasesc contracte valabile pentru clientul curent", String(), mtInformation, taCenter, {mbOK},
                        mbOK, 0);
        return;
    }
    // The filter is removed on every exit after this point, so the contract dataset is not left
    // narrowed to the last article.
    struct TFaraFiltru
    {
        TDataSet *K;
        ~TFaraFiltru() { K->SetFiltered(false); }
    } faraFiltru{k};
    for (l->Last(); !l->Bof(); l->Prior())
    {
        const String tip = l->Fields(fIESIRI1_Tiplinie)->AsString();
        // Lines of other kinds keep their prices.
        if (tip == "=" || tip == "S")
        {
            // The filter is switched off while its text changes, then on again, so the count below
            // concerns this line's article alone.
            k->SetFiltered(false);
            k->SetFilter("CodObiect = " + IntToStr(l->Fields(fIESIRI1_Codobiect)->AsLargeInt()));
            k->SetFiltered(true);
            const int n = k->RecordCount();
            if (n == 1)
            {
                k->First();
                const double par = k->FieldByName("Paritate")->AsFloat();
                // A contract line with parity 0 cannot be converted to the line's unit, so the
                // document line is left wholly untouched.
                if (par != 0)
                {
                    Edit(l);
                    const double pret = k->FieldByName("Pret")->AsFloat();
                    // A contract price of 0 keeps the line's price, while the percents and payment
                    // days are still taken over. Otherwise the price is converted by unit: with a
                    // line parity of 12 and a contract price of 50 at parity 10, the line gets 12
                    // * 50 / 10 = 60.
                    if (pret != 0)
                        l->Fields(fIESIRI1_Pu)->SetAsFloat(l->Fields(fIESIRI1_Paritate)->AsFloat() * pret / par);
                    l->Fields(fIESIRI1_Addim)->SetAsFloat(k->FieldByName("AdDim")->AsFloat());
                    l->Fields(fIESIRI1_Procdisc)->SetAsFloat(k->FieldByName("ProcDisc")->AsFloat());
                    l->FieldByName("ZileCmd")->SetAsFloat(k->FieldByName("ZileC")->AsFloat());
                    l->Post();
                }
            }
            else if (n > 1)
                GetPretDinLista(k);
        }
        if (l->Bof())
            break;
    }
}

// Relies on the caller having filtered Contracte to the article of the current document line.
// Closing the list without a choice leaves that line unchanged.
void TFrmIesiri::GetPretDinLista(TDataSet *Contracte)
{
    TDataSet *l = Modul()->Iesiri1;
    TQlvListDlg d(nullptr);
    // Entries stay in the order of the contract dataset.
    d.SetSorted(false);
    d.SetCaption(Format("Alege pret din contract pentru %s", {l->Fields(fIESIRI1_Denobiect)->AsString()}));
    for (Contracte->First(); !Contracte->Eof(); Contracte->Next())
    {
        // a price per unit of the contract line's unit; no entry for a unit without parity
        const double par = Contracte->FieldByName("Paritate")->AsFloat();
        if (par == 0)
            continue;
        auto *p = new TPretContract;
        // A price of 50 at parity 10 is kept as 5 per unit; a line of parity 12 then gets 60, the
        // same as when a single contract matches.
        p->Pret = Contracte->FieldByName("Pret")->AsFloat() / par;
        p->AdDim = Contracte->FieldByName("AdDim")->AsFloat();
        p->ProcDisc = Contracte->FieldByName("ProcDisc")->AsFloat();
        p->ZileC = Contracte->FieldByName("ZileC")->AsFloat();
        // The text shows the contract's own price, before the division by parity, with two to four
        // decimals: 50 appears as 50.00.
        String text = "Pret " + FormatFloat("0.00##", Contracte->FieldByName("Pret")->AsFloat()) + " " + " Contr." +
                      Contracte->FieldByName("NrDoc")->AsString() + "/(" +
                      Contracte->FieldByName("DataStart")->AsString() + " - " +
                      Contracte->FieldByName("DataStop")->AsString() + ")";
        const String obs = Contracte->FieldByName("Obs")->AsString();
        if (!obs.isEmpty())
            text += "/" + obs;
        auto *item = new TQlvListDlgItem;
        item->Display = text;
        item->SetObj(p);
        // The item frees the entry with itself. The list lives until the method ends, so the
        // chosen entry can still be read after the dialog closes.
        item->FreeObjOnDestroy = true;
        d.Add(item);
    }
    // When every contract line was skipped for its parity, no empty dialog is shown and the result
    // counts as no choice.
    const int ales = d.Count() > 0 ? d.Execute(BAddSpec) : -1;
    if (ales < 0)
        return;
    auto *p = dynamic_cast<TPretContract *>(d.GetItem(ales)->Obj());
    if (!p)
        return;
    Edit(l);
    l->Fields(fIESIRI1_Pu)->SetAsFloat(l->Fields(fIESIRI1_Paritate)->AsFloat() * p->Pret);
    l->Fields(fIESIRI1_Addim)->SetAsFloat(p->AdDim);
    l->FieldByName("ZileCmd")->SetAsFloat(p->ZileC);
    l->Post();
}

// ---- lines from offers ----

void TFrmIesiri::ImportOferteClick(TObject *Sender)
{
    UltimaComanda(Sender);
    if (DataSiPartenerImport())
        SelecteazaArtOferte();
}

// Works like the contract command but also holds PrelDinOferta true. The guards are declared
// before the chooser, so both flags and the VAT percent outlast it and its callbacks.
void TFrmIesiri::SelecteazaArtOferte()
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    TProcTVADoc tva(h);
    TFlag import(flgFromImport);
    TFlag oferta(PrelDinOferta);
    TESelArtOferta sel(TipDoc(), BPart->KeyValue(), h->Fields(fIESIRI_Datadoc)->AsDateTime(), h, m->Iesiri1, 0, 0);
    sel.FDoDeleteDocRecord = [this](TObject *s) { BDelArtClick(s); };
    sel.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    sel.FAfterLineImported = [this](TDataSet *d) { AfterLinieImportata(d); };
    sel.DoSelectArtOfe();
    // Runs once the selection is over; the agent list still belongs to the chooser and is only
    // lent here.
    PreiaAgent(sel.ListaAgenti.get(), "oferta");
}

// Takes the first agent of the list into the header and ignores the rest. The header is left in
// edit state for a later post.
void TFrmIesiri::PreiaAgent(TStringList *Agenti, const String &Sursa)
{
    if (!Agenti || Agenti->Count() == 0)
        return;
    TDataSet *h = Antet();
    // Text that is not a number counts as agent 0.
    const int64_t agent = StrToInt64Def(Agenti->Strings(0), 0);
    const int64_t vechi = h->Fields(fIESIRI_Agent)->AsLargeInt();
    if (vechi == agent)
        return;
    // A header without an agent takes the new one silently. If it holds 7 and the offer brings 12,
    // the user is asked, and only an explicit yes replaces 7.
    if (vechi != 0 &&
        MultiLangMsgDlg(Format("Agentul de pe %s difera de agentul deja introdus !  ## Preiau agentul de pe %s ?",
                               {Sursa, Sursa}),
                        String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    Edit(h);
    h->Fields(fIESIRI_Agent)->SetAsLargeInt(agent);
}
