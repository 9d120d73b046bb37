// The input document window's printouts: receptions, their back side and labels (one, all, or each after its
// version), the production hand-over, measurement sheets, certificates and the weighing note; the label kind
// and the last label list remembered per user; the certificates window, the tax-declaration codes and the
// SAF-T type.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/ListFisaMas.h"
#include "documents/inputs/NIntrariDB.h"

#include "accounting/notes/TaxDecl.h"
#include "documents/imports/CCertifRecept.h"
#include "documents/printlists/ListCertif.h"
#include "documents/printlists/ListNirDoc.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvListeDoc.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <memory>

using namespace intrarifrm;

namespace
{
// Stands for "all" in the choosers. It fills the code of the first entry and is compared before
// any code is used for printing.
const int64_t TOATE = -100;

// The section name carries the user's id, so users sharing one Defaults.Ini keep separate label
// choices.
String SectiuneEtichete()
{
    return "ETICHETA_RECEPTII_" + IntToStr(Qlv32_MainSQLConnection->VS.g_UserID);
}
String Zi(TField *f)
{
    return f->IsNull() ? String() : LeftStr(FormatDateTime("dd.mm.yyyy", f->AsDateTime()), 50);
}
// The dataset's row given back on every exit, its controls suspended meanwhile.
class TPozitiePastrata
{
public:
    explicit TPozitiePastrata(TDataSet *d) : D(d)
    {
        D->DisableControls();
        // A bookmark is taken only if there is a row to return to; on an empty dataset just the
        // controls are handled.
        if (!D->IsEmpty())
            Semn = D->GetBookmark();
        Are = !D->IsEmpty();
    }
    ~TPozitiePastrata()
    {
        // The dataset may have been emptied meanwhile, so it is tested again. The jump comes
        // before the controls are enabled, so the screen does not show the walk.
        if (Are && !D->IsEmpty())
            D->GotoBookmark(Semn);
        D->EnableControls();
    }
    // A copy would enable the controls a second time and upset the balance with DisableControls.
    TPozitiePastrata(const TPozitiePastrata &) = delete;
    TPozitiePastrata &operator=(const TPozitiePastrata &) = delete;

private:
    TDataSet *D;
    TBookmark Semn;
    bool Are = false;
};
} // namespace

// ---- what the commands print and ask (the tests watch them) ----

bool TFrmIntrari::Tipareste(TListDoc &, const std::function<bool()> &Listeaza)
{
    // The result tells whether something was printed, as reported by the callback. Where DoListare
    // gives no answer to pass on, the callback returns true.
    return Listeaza();
}

int TFrmIntrari::Alege(TQlvListDlg &Dlg, TControl *Ancora)
{
    // The result is the index of the chosen entry; callers take an index outside the list as a
    // cancelled choice.
    return Dlg.Execute(Ancora);
}

// ---- the choosers ----

std::vector<TFrmIntrari::TReceptieLst> TFrmIntrari::ConstrReceptColl()
{
    // The "all" entry is present even when NIR is closed, so a list of one element means there is
    // nothing to print. ChooseRecept relies on this.
    std::vector<TReceptieLst> r{{TOATE, TOATE, String(), -1, false}};
    TDataSet *nir = Modul()->NIR;
    if (!nir->Active())
        return r;
    TPozitiePastrata p(nir);
    for (nir->First(); !nir->Eof(); nir->Next())
        r.push_back({nir->Fields(fNIR_CodNir)->AsLargeInt(), nir->Fields(fNIR_NrNir)->AsLargeInt(),
                     Zi(nir->Fields(fNIR_DataNir)),
                     nir->Fields(fNIR_Gest)->AsLargeInt(), false});
    return r;
}

// Lets the user pick one entry or "all", and gives back its code and its store. It returns false
// with both at -1 when there is nothing to choose or the user cancels. PrimaData is both input and
// output: while true it lets a single entry be taken without asking, and with Receptii it is
// cleared once "all" has been preselected.
bool TFrmIntrari::ChooseRecept(const std::vector<TReceptieLst> &Colectie, int64_t &Cod, int64_t &GestSelect,
                               const String &Titlu, TControl *Buton, bool &PrimaData, bool Receptii)
{
    GestSelect = -1;
    Cod = -1;
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption(Titlu);
    // The order must stay as built: the code below counts on "all" being at index 0 and the first
    // real entry at index 1.
    dlg.SetSorted(false);
    dlg.UseColors = true;
    for (const TReceptieLst &e : Colectie)
    {
        if (e.Ascuns)
            continue;
        auto *item = new TQlvDBListDlgItem();
        item->Display = e.Cod == TOATE ? String("Toate") : IntToStr(e.Nr) + "/" + e.Data;
        item->FntColor = clBlack;
        item->FntStyle = {fsBold};
        item->Cod = e.Cod;
        dlg.Add(item);
    }
    // Looks the store up by code, since the dialog items carry just the code. "All" gives -1, as
    // does a code that is not in the list.
    const auto gest = [&](int64_t Cod)
    {
        for (const TReceptieLst &e : Colectie)
            if (e.Cod == Cod)
                return e.Gest;
        return int64_t(-1);
    };
    // One item at most means that "all" stands alone, so there is no document behind it.
    if (dlg.Count() <= 1)
        return false;
    // Two items are "all" and a single document, which come to the same thing, so the document is
    // taken directly.
    if (PrimaData && dlg.Count() == 2)
    {
        Cod = static_cast<TQlvDBListDlgItem *>(dlg.GetItem(1))->Cod;
        GestSelect = gest(Cod);
        return true;
    }
    if (PrimaData && Receptii)
    {
        dlg.SetSelectedIndex(0);
        PrimaData = false;
    }
    // A short list gets one row more than its entries, so 3 entries show 4 rows; from 6 entries on
    // the height stays at 5 and the list scrolls.
    dlg.SetVisibleItems(dlg.Count() < 6 ? dlg.Count() + 1 : 5);
    const int ales = Alege(dlg, Buton);
    if (ales < 0 || ales >= dlg.Count())
        return false;
    Cod = static_cast<TQlvDBListDlgItem *>(dlg.GetItem(ales))->Cod;
    GestSelect = gest(Cod);
    return true;
}

// Turns the chosen position into one of three flags, so PregatesteTipEticheta has to add the kinds
// in this same order. A cancelled dialog leaves all three false.
void TFrmIntrari::GetTipEticheta(TControl *Buton)
{
    TQlvListDlg dlg(nullptr);
    PregatesteTipEticheta(dlg);
    const int ales = Alege(dlg, Buton);
    EtZPL2 = ales == 0;
    EtEPL2 = ales == 1;
    EtFormat = ales == 2;
}

// ---- receptions, their back side and labels ----

bool TFrmIntrari::CreazaListare(int64_t CodNir, bool Verso, TControl *Buton, TQlvListeDoc *Fereastra)
{
    TDataSet *h = Modul()->IntrTable;
    // Stays false if nothing was printed, and the check of the document's lock at the end is then
    // skipped.
    bool listat = false;
    {
        // The print object lives in this inner block, so it is gone before the button's tag is
        // read and the lock is checked.
        TListNirDoc l(h->Fields(fINTRARI_CodIntr)->AsLargeInt(), CodNir, int16_t(TipDoc()), Verso, Buton, false,
                      Fereastra);
        l.ZPL2 = EtZPL2;
        l.EPL2 = EtEPL2;
        l.FormatEticheta = EtFormat;
        // The cancelled mark wins over the other one, which also needs the PrintNeoperat constant.
        if (h->Fields(fINTRARI_Anulat)->AsLargeInt() == 1)
            l.WallPaper = "Anulat";
        else if (h->Fields(fINTRARI_Operat)->AsLargeInt() == 0 && Constanta("PrintNeoperat") == 1)
            l.WallPaper = "Neoperat";
        listat = Tipareste(l,
                           [&l]
                           {
                               bool p = false;
                               l.DoListare(p);
                               return p;
                           });
    }
    // For labels the list used is remembered, whether or not it was printed. The button's Tag
    // packs two numbers: the list id in the low 16 bits and the version in the next 16, so 131443
    // is list 371, version 2.
    if (Buton == BEtichete && Buton)
    {
        WriteDefaultValue(SectiuneEtichete(), "ListID", IntToStr(Buton->Tag() & 0xFFFF), "Defaults.Ini");
        WriteDefaultValue(SectiuneEtichete(), "ListVer", IntToStr((Buton->Tag() >> 16) & 0xFFFF), "Defaults.Ini");
    }
    if (listat)
        CheckDocBlocat();
    return listat;
}

// Prints the receptions one after another through CreazaListare, all with the same window. The
// version is settled anew for each one, because it can depend on the reception's store.
void TFrmIntrari::ListareToate(int32_t IdLista, bool Verso, TControl *Buton, TQlvListeDoc *Fereastra)
{
    TDataSet *nir = Modul()->NIR;
    if (!nir->Active())
        return;
    TPozitiePastrata p(nir);
    for (nir->First(); !nir->Eof(); nir->Next())
    {
        // The user is asked only when the store has no default version, and the title then names
        // the reception. Declining skips that reception and the walk goes on.
        if (!VerListaImplicitaPeGestiune(nir->Fields(fNIR_Gest)->AsLargeInt(), IdLista, Buton) &&
            !CereVerLista(IdLista, Buton, false, "NIR : " + nir->Fields(fNIR_NrNir)->AsString(), true))
            continue;
        CreazaListare(nir->Fields(fNIR_CodNir)->AsLargeInt(), Verso, Buton, Fereastra);
    }
}

// Serves four buttons and tells them apart by Sender. It settles the label kind, then which
// receptions to print, then the version, and hands over to CreazaListare, directly or through
// ListareToate.
void TFrmIntrari::BPrintClick(TObject *Sender)
{
    auto *buton = dynamic_cast<TControl *>(Sender);
    if (TipDoc() == 7 && Sender == BPrintCustodie)
    {
        PrintDocNP(Sender);
        return;
    }
    const bool verso = Sender == BVerso;
    // These flags are members and would otherwise keep the label kind of an earlier click, which
    // CreazaListare passes on to the print.
    EtZPL2 = EtEPL2 = EtFormat = false;
    std::unique_ptr<TQlvListeDoc> fereastra;
    // Zero means the user is asked for the kind and the reception. The values 1 to 3 fix the label
    // kind in advance and go to the end of the method, where all receptions are printed without
    // the choosers.
    if (TipListEt == 0)
    {
        if (Sender == BEtichete)
            GetTipEticheta(buton);
        // A cancelled choice leaves the remembered kind as it was.
        if (EtZPL2 || EtEPL2 || EtFormat)
            WriteDefaultValue(SectiuneEtichete(), "TipEticheta",
                              EtZPL2 ? "ZPL2" : EtEPL2 ? "EPL2" : "FORMATETICHETA", "Defaults.Ini");
        const int32_t id = TListNirDoc::ListId(TipDoc(), verso);
        const std::vector<TReceptieLst> colectie = ConstrReceptColl();
        // The window is owned here and lent to the print calls as a plain pointer, so it has to
        // outlive them all.
        fereastra.reset(NewForm<TQlvListeDoc>(nullptr));
        // The custody button and the ListNIR constant both skip the chooser and print every
        // reception.
        if (Sender == BPrintCustodie || Constanta("ListNIR") == 1)
        {
            ListareToate(id, verso, buton, fereastra.get());
            return;
        }
        // the single reception is taken without asking and "all" is offered first
        bool primaData = true;
        int64_t cod = -1, gest = -1;
        // The variable primaData starts true on each click, so a document with a single reception
        // goes straight on to the version.
        if (!ChooseRecept(colectie, cod, gest, "Receptii de listat", buton, primaData, true))
            return;
        if (cod == TOATE)
            ListareToate(id, verso, buton, fereastra.get());
        else if (VerListaImplicitaPeGestiune(gest, id, buton) ||
                 CereVerLista(id, buton, false, "Versiuni posibile", true))
            CreazaListare(cod, verso, buton, fereastra.get());
        return;
    }
    EtZPL2 = TipListEt == 1;
    EtEPL2 = TipListEt == 2;
    EtFormat = TipListEt == 3;
    fereastra.reset(NewForm<TQlvListeDoc>(nullptr));
    ListareToate(TListNirDoc::ListId(TipDoc(), false), false, buton, fereastra.get());
}

void TFrmIntrari::PrintEticheteAutomat()
{
    // Same path as a click on the label button, so TipListEt decides whether the label kind and
    // the reception are asked for.
    BPrintClick(BEtichete);
}

// Prints the document itself with the navigator toolbar disabled, so that the record cannot be
// changed from there meanwhile. The local Final object restores the toolbar on every way out,
// including a cancelled version choice or an exception.
void TFrmIntrari::PrintDocNP(TObject *Sender)
{
    auto *c = dynamic_cast<TComponent *>(Sender);
    TQlvDBDefNavigatorToolbar *nav = QlvDBDefNavigatorToolbar1;
    TQlvGlassButton *edit = nav ? nav->BtnEdit() : nullptr;
    // Read before the toolbar is disabled, since this is the state to return to.
    const bool editActiv = edit && edit->Enabled();
    const int64_t cod = Modul()->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt();
    struct Final
    {
        TQlvDBDefNavigatorToolbar *Nav;
        TQlvGlassButton *Edit;
        bool Activ;
        int64_t Cod;
        // The toolbar comes first and the edit button after it, so the button ends with its own
        // saved state. If it was enabled, the lock is checked again, because the document may have
        // become locked meanwhile; just a master user keeps the button then.
        ~Final()
        {
            if (Nav)
                Nav->SetEnabled(true);
            if (!Edit)
                return;
            Edit->SetEnabled(Activ);
            if (Activ && DocumentBlocat("INTRARI", "CODINTR", int32_t(Cod)) && !g_IsMaster)
                Edit->SetEnabled(false);
        }
    } final{nav, edit, editActiv, cod};
    if (nav)
        nav->SetEnabled(false);
    if (!CereVerLista(371, c, false, "Versiuni posibile", true))
        return;
    // Declared after the Final object, so it is destroyed before the toolbar comes back.
    TListIntrDoc l(cod, int16_t(TipDoc()), c, false);
    Tipareste(l,
              [&l]
              {
                  l.DoListare();
                  return true;
              });
}

// ---- measurement sheets ----

void TFrmIntrari::BPrintFiseClick(TObject *)
{
    TDataSet *f = Modul()->FisaMas;
    if (!f->Active())
        return;
    // sheets not yet saved stay as they are: a refresh would refuse them
    if (!f->UpdatesPending())
        f->Refresh();
    std::vector<TReceptieLst> colectie{{TOATE, TOATE, String(), -1, false}};
    {
        // The filter is lifted so that the chooser offers all the sheets. It is put back before
        // this block ends, because the saved row is then looked for under the filter it was taken
        // with.
        TPozitiePastrata p(f);
        const bool filtrat = f->Filtered();
        f->SetFiltered(false);
        for (f->First(); !f->Eof(); f->Next())
            colectie.push_back({f->Fields(fFISAMAS_CODFISAMAS)->AsLargeInt(), f->Fields(fFISAMAS_NRDOC)->AsLargeInt(),
                                Zi(f->Fields(fFISAMAS_DATADOC)),
                                -1, false});
        f->SetFiltered(filtrat);
    }
    std::unique_ptr<TQlvListeDoc> fereastra(NewForm<TQlvListeDoc>(nullptr));
    // Prints one sheet. The version has to be settled beforehand with CereVerLista on the same
    // list number, 227.
    const auto listeaza = [&](int64_t Cod)
    {
        TListFisaMas l(Cod, BPrintFise, 227, false, fereastra.get());
        Tipareste(l,
                  [&l]
                  {
                      l.DoListare(String());
                      return true;
                  });
    };
    int64_t cod = -1, gest = -1;
    // PrimaFisa is a member, and with Receptii false the call does not clear it. While it is true,
    // a single sheet is taken without asking.
    if (!ChooseRecept(colectie, cod, gest, "Fise de listat", BPrintFise, PrimaFisa, false))
        return;
    if (cod == TOATE)
    {
        // The version is asked for sheet by sheet, with the number in the title; declining one
        // skips it and goes on to the next. The "all" entry is left out, as there is no sheet
        // behind it.
        for (const TReceptieLst &e : colectie)
            if (e.Cod != TOATE && CereVerLista(227, BPrintFise, false, "FISA : " + IntToStr(e.Nr), true))
                listeaza(e.Cod);
    }
    else if (CereVerLista(227, BPrintFise, false, "Versiuni posibile", true))
        listeaza(cod);
}

// ---- certificates, the weighing note ----

void TFrmIntrari::BPrintCertifClick(TObject *Sender)
{
    // The ArtFaraCertif constant sets how this check treats the document; if it answers no, not
    // even the version is asked for.
    if (!CertificateDeListat(Constanta("ArtFaraCertif")))
        return;
    auto *c = dynamic_cast<TComponent *>(Sender);
    if (!CereVerLista(324, c, false, "Versiuni posibile", true))
        return;
    TListCertifNir l(Modul()->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt(), TipDoc(), c, 324, false);
    Tipareste(l, [&l] { return l.DoListare(); });
}

void TFrmIntrari::bPrintNotaCantarClick(TObject *Sender)
{
    auto *c = dynamic_cast<TComponent *>(Sender);
    if (!CereVerLista(376, c, false, "Versiuni posibile", true))
        return;
    TListNotaCantarIntr l(Modul()->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt(), int16_t(TipDoc()), c, false);
    Tipareste(l,
              [&l]
              {
                  l.DoListare();
                  return true;
              });
}

void TFrmIntrari::BCertifClick(TObject *)
{
    TIntrariDB *m = Modul();
    TDataSet *ser = m->NirSer, *h = m->IntrTable;
    if (!ser->Active())
        return;
    // Rows hidden by the current filter count too, so the window opens if the document has any
    // NirSer row. The filter state is restored before the answer is used.
    const bool filtrat = ser->Filtered();
    ser->SetFiltered(false);
    const bool gol = ser->IsEmpty();
    ser->SetFiltered(filtrat);
    if (gol)
        return;
    // The two arguments go together: document type 7 passes the production store with kind 3, the
    // other types pass the partner with kind 2.
    const bool productie = TipDoc() == 7;
    TECertifRecept f(h->Fields(productie ? fINTRARI_CodGestProd : fINTRARI_Partener)->AsLargeInt(), productie ? 3 : 2,
                     h->Fields(fINTRARI_DataDoc)->AsDateTime(), TipDoc());
    f.ShowModal();
}

void TFrmIntrari::bTaxDeclClick(TObject *)
{
    // The document is read again only when DoTaxDecl reports success.
    if (DoTaxDecl(TipDoc(), Modul()->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt()))
        Modul()->IntrTable->NetRefresh();
}

void TFrmIntrari::TipSaftClick(TObject *)
{
    // The click just sounds the system beep; nothing on the document changes.
    MessageBeep(MB_BEEP_DEFAULT);
}

// Creates four of the print buttons on the PComenziNir panel and connects them together with those
// already on the form. Without the panel it returns at once and no handler is connected.
// BEtichete, BPrintCustodie, BPrintFise, bPrintNotaCantar, bTaxDecl and TipSAFT must exist before
// the call, since they are used without a test.
void TFrmIntrari::CreeazaButoaneListare()
{
    auto *bara = dynamic_cast<TWinControl *>(FindComponent("PComenziNir"));
    if (!bara)
        return;
    BPrint = Buton(this, bara, "BPrint", "&Listare", 470, 2, 70);
    BPrint->SetHint("Listare receptie");
    BVerso = Buton(this, bara, "BVerso", "&Listare", 544, 2, 70);
    BVerso->SetHint("Listare diferente receptie");
    BPrintCertif = Buton(this, bara, "BPrintCertif", "&Listare", 618, 2, 70);
    BPrintCertif->SetHint("Listare certificate");
    BCertif = Buton(this, bara, "BCertif", "Certificate", 692, 2, 80);
    BEtichete->SetHint("Listare etichete");
    BPrintCustodie->SetHint("Custodie");
    BPrintFise->SetHint("Fisa masuratori");
    bPrintNotaCantar->SetHint("Nota CANTAR");
    // One handler for all four: the button is passed on as Sender, which is how BPrintClick knows
    // what to print.
    for (TQlvGlassButton *b : {BPrint, BVerso, BEtichete, BPrintCustodie})
        b->OnClick = [this](TObject *s) { BPrintClick(s); };
    BPrintCertif->OnClick = [this](TObject *s) { BPrintCertifClick(s); };
    bPrintNotaCantar->OnClick = [this](TObject *s) { bPrintNotaCantarClick(s); };
    BCertif->OnClick = [this](TObject *s) { BCertifClick(s); };
    bTaxDecl->OnClick = [this](TObject *s) { bTaxDeclClick(s); };
    TipSAFT->OnClick = [this](TObject *s) { TipSaftClick(s); };
}
