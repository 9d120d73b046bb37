// The transfer window's commands: printing the note, its deliveries, receipts, certificates and weighing note;
// a note into a package; the new prices of a price-change note into the article nomenclature.
#include "documents/transfers/TransferFrm.h"

#include "documents/transfers/ListTransfDoc.h"
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrmTools.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/CarneteDoc.h"
#include "documents/linesources/CPacheteRecept.h"
#include "documents/linesources/SelAvizCmd.h"
#include "documents/printlists/ListCertif.h"
#include "documents/printlists/ListNirDoc.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "tools/ModifPret.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace transfdb;

namespace
{
// Prints the note and its related lists, puts the note into a package, carries its new prices into
// the price table and takes lines from orders. The print handlers share one path: settle what to
// print, obtain a list version through the pressed button, then build the list object and run it.
// Printing the note can go on to print its deliveries, with ListDLAutomata telling that handler it
// was not started by the user. The choices of unit, receipt and package use one kind of list
// dialog, whose items carry the code to act on, with reserved negative codes for the "all"
// entries.
const int64_t TOATE = -100, TOATE_COMUN = -200;

struct TGestiune
{
    int64_t Cod;
    String Den;
};

// The distinct source units of the note's delivery positions, by name.
std::vector<TGestiune> GestiuniLivrare(TTransfDB *m)
{
    std::vector<TGestiune> r;
    TDataSet *l = m->LivrTot;
    // Codes are gathered from memory first and named by a single query. Positions with units 5, 5,
    // 0 and 7 give the list "5,7", as zero and negative codes mean no unit.
    std::vector<int64_t> coduri;
    for (l->First(); !l->Eof(); l->Next())
    {
        const int64_t g = l->Fields(fLIVRTOT_Gest)->AsLargeInt();
        if (g > 0 && std::find(coduri.begin(), coduri.end(), g) == coduri.end())
            coduri.push_back(g);
    }
    // An empty list would make the IN clause below invalid SQL.
    if (coduri.empty())
        return r;
    String lista;
    for (int64_t c : coduri)
        lista += (lista.isEmpty() ? "" : ",") + IntToStr(c);
    auto q = OpenSql("SELECT CODGEST, DEN_GEST FROM <OWNER>.NGEST WHERE CODGEST IN (" + lista + ") ORDER BY DEN_GEST");
    for (q->First(); !q->Eof(); q->Next())
        r.push_back({q->Fields(0)->AsLargeInt(), q->Fields(1)->AsString()});
    return r;
}

// Builds a bold entry whose Cod is what the caller gets back after a choice, whatever the text
// shown. It is allocated with new and handed straight to the dialog's Add by the callers here,
// which do not delete it.
TQlvDBListDlgItem *Element(const String &Text, int64_t Cod)
{
    auto *item = new TQlvDBListDlgItem();
    item->Display = Text;
    item->FntColor = clBlack;
    item->FntStyle = {fsBold};
    item->Cod = Cod;
    return item;
}

// A price in a statement: a point whatever the workstation's settings, up to seven decimals.
String PretSql(double v)
{
    // The mask has no thousands separator, so a comma can only be the decimal mark. Left in, 12,5
    // would break the SET clause into two parts.
    return FormatFloat("0.#######", v).replace(',', '.');
}
} // namespace

// ---- printing ----

void TFrmTransf::BPrintTransfClick(TObject *Sender)
{
    TTransfDB *m = M();
    TDataSet *h = m->TransfTable;
    const int32_t tip = int32_t(h->Fields(fTRANSF_TipDoc)->AsLargeInt());
    const int64_t cod = h->Fields(fTRANSF_CodTransf)->AsLargeInt();
    // Asked only when the note has a transport type and its UIT code is blank or just spaces. Yes
    // is the preselected answer here, while the reprint question below preselects No.
    if (h->Fields(fTRANSF_TipET)->AsLargeInt() > 0 && Trim(h->Fields(fTRANSF_UIT)->AsString()).isEmpty() &&
        MultiLangMsgDlg("Acest document necesita inregistrare eTransport!#Daca transportati cu vehicol de minim " +
                            KcS("ETranspToneMasina") + " tone, ar trebui generat cod UIT!##Listezi fara cod UIT?",
                        String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != qmrYes)
        return;
    if (DocListat(tip, cod) &&
        MultiLangMsgDlg("Acest document a fost deja listat la imprimanta !  ## Printezi inca o data ?", String(),
                        mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != qmrYes)
        return;
    auto *buton = dynamic_cast<TComponent *>(Sender);
    const int32_t id = TListTransfDoc::ListId(tip);
    if (!CereVerLista(id, buton, false, "Versiuni posibile", true))
        return;
    // List 87 is the price-change layout and has its own class; the other identifiers share the
    // general one.
    std::unique_ptr<TListTransfDoc> l(id == 87 ? new TListModifPretDoc(cod, buton, int16_t(tip), false)
                                               : new TListTransfDoc(cod, buton, int16_t(tip), false));
    if (!l->DoListare(String()))
        return;
    const int64_t listDL = Kc("ListDL");
    // Type 13 prints its deliveries only when ListDL is 1, and as if the user had pressed the
    // button. The other types do so for 1 and 3 with the automatic flag, which lets value 3 go
    // straight to the common list.
    if (tip == 13)
    {
        if (listDL == 1)
            BPrintLivrareClick(BPrintLivrare);
    }
    else if (listDL == 1 || listDL == 3)
    {
        TPornit automata(ListDLAutomata);
        BPrintLivrareClick(BPrintLivrare);
    }
    SetDocListat(tip, cod, "LISTAT", 1);
    // the browse row the note was opened from shows it printed
    if (TDataSet *v = m->TransfTable->CurrentViewDataset())
        if (TQlvDBDataViewProps *p = GetDataViewProps(v))
            p->RefreshCrtRecord(cod, false);
}

// Settles which source unit the delivery list is for. With one unit there is no question. The
// result is a unit code, TOATE for one list per unit, TOATE_COMUN for a single joint list, or -1
// when there are no units or the user gave up.
int64_t TFrmTransf::CereGestiune(TComponent *Buton)
{
    const std::vector<TGestiune> g = GestiuniLivrare(M());
    if (g.empty())
        return -1;
    if (g.size() == 1)
        return g.front().Cod;
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption("Gestiuni posibile");
    dlg.SetSorted(false);
    dlg.UseColors = true;
    dlg.Add(Element("Toate", TOATE));
    dlg.Add(Element("Toate - lista comuna", TOATE_COMUN));
    for (const TGestiune &e : g)
        dlg.Add(Element(e.Den, e.Cod));
    // The dialog grows with its content up to twelve rows: three units make five entries and six
    // visible rows.
    dlg.SetVisibleItems(dlg.Count() < 12 ? dlg.Count() + 1 : 12);
    const int ales = dlg.Execute(dynamic_cast<TControl *>(Buton));
    if (ales < 0 || ales >= dlg.Count())
        return -1;
    return static_cast<TQlvDBListDlgItem *>(dlg.GetItem(ales))->Cod;
}

// Prints one delivery list. A CodGest of -1 stands for the common list over all units here, unlike
// in CereGestiune, where it means nothing was chosen. The list version must already be settled on
// the button.
void TFrmTransf::ListeazaLivrarea(int64_t CodGest, TComponent *Buton)
{
    TDataSet *h = M()->TransfTable;
    TListLivrTransf l(h->Fields(fTRANSF_CodTransf)->AsLargeInt(), CodGest, Buton,
                      int16_t(h->Fields(fTRANSF_TipDoc)->AsLargeInt()), false);
    l.DoListare(String());
}

// Turns the answer from CereGestiune into one or more lists. List 84 serves all the cases; they
// differ in the unit passed on and in how the version is obtained.
void TFrmTransf::BPrintLivrareClick(TObject *Sender)
{
    auto *buton = dynamic_cast<TComponent *>(Sender);
    const int64_t gest = CereGestiune(buton);
    if (ListDLAutomata && Kc("ListDL") == 3)
    {
        // the common list at once, with the version the button last carried for it
        if (auto *c = dynamic_cast<TControl *>(buton))
            if ((c->Tag() & 0xFFFF) != 84)
                c->SetTag(PackListTag(84, 0));
        ListeazaLivrarea(-1, buton);
        return;
    }
    if (gest == TOATE_COMUN)
    {
        if (CereVerLista(84, buton, false, "Versiuni posibile", true))
            ListeazaLivrarea(-1, buton);
        return;
    }
    if (gest == TOATE)
    {
        for (const TGestiune &g : GestiuniLivrare(M()))
        {
            // A unit with a default version prints without a question. Giving up at one unit ends
            // the whole run, but the lists printed before it stand.
            if (!VerListaImplicitaPeGestiune(g.Cod, 84, buton) &&
                !CereVerLista(84, buton, false, "Gestiunea : " + g.Den, true))
                return;
            ListeazaLivrarea(g.Cod, buton);
        }
        return;
    }
    if (gest == -1)
        return;
    if (VerListaImplicitaPeGestiune(gest, 84, buton) || CereVerLista(84, buton, false, "Versiuni posibile", true))
        ListeazaLivrarea(gest, buton);
}

// Serves three buttons and tells them apart by Sender: BVerso prints the differences list 245,
// while the receipt and label buttons both use list 169, labels with an extra format flag.
void TFrmTransf::BPrintReceptieClick(TObject *Sender)
{
    TTransfDB *m = M();
    TDataSet *h = m->TransfTable;
    auto *buton = dynamic_cast<TControl *>(Sender);
    bool zpl2 = false, epl2 = false, format = false;
    if (Sender == BEtichete)
    {
        TQlvListDlg dlg(nullptr);
        PregatesteTipEticheta(dlg);
        const int ales = dlg.Execute(buton);
        zpl2 = ales == 0;
        epl2 = ales == 1;
        format = ales == 2;
    }
    // The version questions and the default version per unit below work on this identifier, so it
    // has to be settled before them.
    const bool verso = Sender == BVerso;
    const int32_t id = verso ? 245 : 169;
    struct TReceptie
    {
        int64_t Cod, Nr, Gest;
    };
    std::vector<TReceptie> receptii;
    TDataSet *nir = m->NIR;
    int64_t curenta = 0;
    // The receipts are copied to memory so that printing does not depend on the table's cursor.
    // The bookmark puts the user back on the current receipt, and the controls are disabled so
    // that the grid does not follow the walk.
    if (nir->Active() && !nir->IsEmpty())
    {
        curenta = nir->Fields(fNIR_NrNir)->AsLargeInt();
        TBookmark semn = nir->GetBookmark();
        nir->DisableControls();
        for (nir->First(); !nir->Eof(); nir->Next())
            receptii.push_back({nir->Fields(fNIR_CodNir)->AsLargeInt(), nir->Fields(fNIR_NrNir)->AsLargeInt(),
                                nir->Fields(fNIR_Gest)->AsLargeInt()});
        nir->GotoBookmark(semn);
        nir->EnableControls();
    }
    if (receptii.empty())
        return;
    const String data = h->Fields(fTRANSF_DataDoc)->IsNull()
                            ? String()
                            : LeftStr(FormatDateTime("dd.mm.yyyy", h->Fields(fTRANSF_DataDoc)->AsDateTime()), 50);
    const auto listeaza = [&](const TReceptie &r)
    {
        TListNirDoc l(h->Fields(fTRANSF_CodTransf)->AsLargeInt(), r.Cod,
                      int16_t(h->Fields(fTRANSF_TipDoc)->AsLargeInt()), verso, buton, false);
        l.ZPL2 = zpl2;
        l.EPL2 = epl2;
        l.FormatEticheta = format;
        // A cancelled note is marked as such even if it is also unprocessed. The mark for
        // unprocessed notes appears only when PrintNeoperat is 1.
        if (h->Fields(fTRANSF_Anulat)->AsLargeInt() == 1)
            l.WallPaper = "Anulat";
        else if (h->Fields(fTRANSF_Operat)->AsLargeInt() == 0 && Kc("PrintNeoperat") == 1)
            l.WallPaper = "Neoperat";
        bool listat = false;
        l.DoListare(listat);
    };
    // With a single receipt this first code stands and no dialog appears.
    int64_t ales = receptii.front().Cod;
    if (receptii.size() > 1)
    {
        TQlvListDlg dlg(nullptr);
        dlg.SetCaption("Receptii de listat");
        dlg.SetSorted(false);
        dlg.UseColors = true;
        dlg.Add(Element("Toate", TOATE));
        int preselectat = 0;
        for (size_t i = 0; i < receptii.size(); ++i)
        {
            dlg.Add(Element(IntToStr(receptii[i].Nr) + "/" + data, receptii[i].Cod));
            if (receptii[i].Nr == curenta)
                preselectat = int(i) + 1;
        }
        dlg.SetSelectedIndex(preselectat);
        dlg.SetVisibleItems(dlg.Count() < 6 ? dlg.Count() + 1 : 5);
        const int i = dlg.Execute(buton);
        if (i < 0 || i >= dlg.Count())
            return;
        ales = static_cast<TQlvDBListDlgItem *>(dlg.GetItem(i))->Cod;
    }
    if (ales == TOATE)
    {
        // Here giving up on one receipt's version skips just that receipt and the loop goes on,
        // unlike the delivery lists, where it ends the run.
        for (const TReceptie &r : receptii)
            if (VerListaImplicitaPeGestiune(r.Gest, id, buton) ||
                CereVerLista(id, buton, false, "NIR : " + IntToStr(r.Nr), true))
                listeaza(r);
        return;
    }
    for (const TReceptie &r : receptii)
        if (r.Cod == ales)
        {
            if (VerListaImplicitaPeGestiune(r.Gest, id, buton) ||
                CereVerLista(id, buton, false, "Versiuni posibile", true))
                listeaza(r);
            return;
        }
}

void TFrmTransf::bPrintCertifClick(TObject *Sender)
{
    TDataSet *h = M()->TransfTable;
    ListareCertificateTransf(h->Fields(fTRANSF_CodTransf)->AsLargeInt(),
                             int32_t(h->Fields(fTRANSF_TipDoc)->AsLargeInt()), dynamic_cast<TComponent *>(Sender));
}

void TFrmTransf::bPrintNotaCantarClick(TObject *Sender)
{
    auto *buton = dynamic_cast<TComponent *>(Sender);
    // The version is chosen on the button first, and the same button is then handed to the list
    // object.
    if (!CereVerLista(233, buton, false, "Versiuni posibile", true))
        return;
    TListNotaCantarTransf l(M()->TransfTable->Fields(fTRANSF_CodTransf)->AsLargeInt(), int16_t(M()->TipDocument()),
                            buton, false);
    l.DoListare(String());
}

// ---- packages ----

void TFrmTransf::btnPacheteClick(TObject *Sender)
{
    TTransfDB *m = M();
    const int64_t cod = m->TransfTable->Fields(fTRANSF_CodTransf)->AsLargeInt();
    int32_t nr = 0;
    String serie;
    // A note belongs to one package at most: if one is found, its series and number come back in
    // the two variables for the message and nothing else is done.
    if (PaketGeneratPentru(int32_t(m->TipDocument()), int32_t(cod), nr, serie, 4))
    {
        MultiLangMsgDlg("Documentul apartine deja coletului # " + serie + "-" + IntToStr(nr) + " !", String(),
                        mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    GenereazaPachete(Sender, 4);
}

// Puts the note into an existing open package or starts a new one. The packages offered are those
// for the note's destination unit and subunit that are not yet processed, oldest first; a null
// Operat counts as not processed.
void TFrmTransf::GenereazaPachete(TObject *Sender, int32_t)
{
    TTransfDB *m = M();
    TDataSet *h = m->TransfTable;
    auto q = OpenSql("SELECT PK.CodPachete, PK.CodPart, PK.TipPart, PK.NrDoc, DOC.Serie, PK.DataP FROM "
                     "<OWNER>.Pachete PK LEFT JOIN <OWNER>.DocCarnete DOC ON PK.CarnetDoc = DOC.CodCarnet WHERE "
                     "PK.CodPart = " +
                     IntToStr(h->Fields(fTRANSF_CodGestCmd)->AsLargeInt()) +
                     " AND PK.Sediu = 0 AND PK.TipPart = 'GESTIUNE' AND COALESCE(PK.Operat, 0) = 0 AND "
                     "PK.Subunitate = " +
                     IntToStr(h->Fields(fTRANSF_Subunitatea)->AsLargeInt()) + " ORDER BY PK.DataP");
    struct TColet
    {
        int64_t Cod;
        String Serie, Nr;
    };
    std::vector<TColet> colete;
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption("Colete disponibile:");
    dlg.SetSorted(false);
    dlg.UseColors = true;
    dlg.Add(Element("Colet nou ...", 0));
    for (q->First(); !q->Eof(); q->Next())
    {
        colete.push_back({q->Fields(0)->AsLargeInt(), q->Fields(4)->AsString(), q->Fields(3)->AsString()});
        dlg.Add(
            Element(q->Fields(4)->AsString() + " - " + q->Fields(3)->AsString() + "/" +
                        (q->Fields(5)->IsNull() ? String() : FormatDateTime("dd.mm.yyyy", q->Fields(5)->AsDateTime())),
                    q->Fields(0)->AsLargeInt()));
    }
    // Zero means a new package, a positive value an existing one and -1 that the user gave up. If
    // the query found nothing, the dialog holds only the entry for a new package, so it is not
    // shown and zero stands.
    int64_t ales = 0;
    if (dlg.Count() > 1)
    {
        dlg.SetVisibleItems(std::min(dlg.Count() + 1, 12));
        const int i = dlg.Execute(dynamic_cast<TControl *>(Sender));
        ales = i < 0 || i >= dlg.Count() ? -1 : static_cast<TQlvDBListDlgItem *>(dlg.GetItem(i))->Cod;
    }
    if (ales == -1)
    {
        MultiLangMsgDlg("Documentele generate nu sunt incluse in nici un colet !", String(), mtWarning, taCenter,
                        {mbOK}, mbOK, 0);
        return;
    }
    if (ales > 0)
    {
        for (const TColet &c : colete)
            if (c.Cod == ales)
            {
                Variant r;
                // The database function does the inclusion. An exception from it is shown to the
                // user and ends the method, while a null result or one other than 1 means a
                // refusal and gets the warning below.
                try
                {
                    r = qlvtools::CallFunc("PKG_PACHETE.INSERTDOC",
                                           {ales, h->Fields(fTRANSF_CodTransf)->AsLargeInt(), m->TipDocument()});
                }
                catch (const std::exception &e)
                {
                    MultiLangMsgDlg("Eroare la update colet !!!#" + String::fromUtf8(e.what()), String(), mtError,
                                    taCenter, {mbOK}, mbOK, 0);
                    return;
                }
                if (r.IsNull() || r.AsInteger() != 1)
                    MultiLangMsgDlg("Documentul cu numarul : " + h->Fields(fTRANSF_NrDoc)->AsString() +
                                        " # nu a putut fi inclus in coletul :  " + c.Serie + " - " + c.Nr +
                                        " # Posibil colet in editare !",
                                    String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
                return;
            }
        return;
    }
    // a new package: the user builds it in the packages window, numbered from the package book
    double nr = 0;
    if (!CarnetLivrariC || !CarnetLivrariC->GetNextNrDoc(nr))
    {
        MultiLangMsgDlg("Carnetul de colete nu mai are numere disponibile !!", String(), mtWarning, taCenter, {mbOK},
                        mbOK, 0);
        return;
    }
    // Reached only on the way to a new package; adding to an existing one has returned above
    // without looking at this switch.
    if (!UtilizareColete)
        return;
    std::unique_ptr<TEPacheteRecept> f(new TEPacheteRecept(h->Fields(fTRANSF_DataDoc)->AsDateTime(),
                                                           h->Fields(fTRANSF_Subunitatea)->AsLargeInt()));
    f->ShowModal();
}

// ---- new prices into the nomenclature ----

void TFrmTransf::BPretMClick(TObject *Sender)
{
    if (AccesDenied("MODIFPU"))
        return;
    auto *b = dynamic_cast<TQlvGlassButton *>(Sender);
    if (MultiLangMsgDlg("Ai lansat optiunea#\"" + (b ? b->Caption() : String()) + "\"#Sigur continui?", String(),
                        mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != qmrYes)
        return;
    if (M()->TransfTable->Fields(fTRANSF_TipModifPret)->AsLargeInt() != 0)
    {
        MultiLangMsgDlg("Aceasta optiune nu este valabila pentru acest tip de modificare de pret", String(),
                        mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    DoPretNouInNart();
}

// Writes the note's new prices into PRETM. For each article and price it updates the prices with
// VAT, then those without, then the ones defined as a percentage of the default price, and
// commits. Articles for which no price row matched are listed at the end when MPAtentPropagPret is
// 1.
void TFrmTransf::DoPretNouInNart()
{
    TDataSet *h = M()->TransfTable;
    const String cod = IntToStr(h->Fields(fTRANSF_CodTransf)->AsLargeInt());
    const String sub = IntToStr(h->Fields(fTRANSF_Subunitatea)->AsLargeInt());
    // Only stock positions marked with DIFPRET = 1 count. The order matters when an article has
    // two prices in one category: the rows run in ascending price, each overwrites the last, and
    // the higher price remains.
    auto q = OpenSql("SELECT DISTINCT NS.CODOBIECT, NS.PRET, COALESCE(NS.TVA, 0) TVA, NC.CODCATPRET, "
                     "COALESCE(NT.PROCENT, 0) ProcTVA, COALESCE(O.ROTUNJIRE, 0) Rotunjire, O.DENUMIRE Denumire "
                     "FROM <OWNER>.NIRSTOC NS JOIN <OWNER>.NIR N ON N.CODNIR = NS.CODNIR "
                     "JOIN <OWNER>.TMP_IOART_LUNA IL ON IL.CODIOART = NS.CODIOART AND IL.DIFPRET = 1 "
                     "JOIN <OWNER>.NGEST G ON G.CODGEST = N.GEST "
                     "LEFT JOIN <OWNER>.NCATPRET NC ON NC.CODCATPRET = G.CODCATPRET "
                     "JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = NS.CODOBIECT "
                     "LEFT JOIN <OWNER>.TMP_NART_LUNA NA ON NA.CODARTICOL = O.CODARTICOL "
                     "LEFT JOIN <OWNER>.TMP_NTVA_LUNA NT ON NT.CODTVA = NA.CODTVA "
                     "WHERE N.CODTRANSF = " +
                     cod + " ORDER BY NS.CODOBIECT, NS.PRET");
    if (q->IsEmpty())
    {
        MultiLangMsgDlg("Nu s-au facut modificari de pret la tipuri contabile cu adaos", String(), mtInformation,
                        taCenter, {mbOK}, mbOK, 0);
        return;
    }
    const bool atent = Kc("MPAtentPropagPret") == 1;
    std::vector<String> nemodificate;
    for (q->First(); !q->Eof(); q->Next())
    {
        const int64_t obiect = q->FieldByName("CODOBIECT")->AsLargeInt();
        const double pret = q->FieldByName("PRET")->AsFloat();
        const double tva = q->FieldByName("ProcTVA")->AsFloat();
        const int rot = int(q->FieldByName("Rotunjire")->AsLargeInt());
        double cuTVA, faraTVA;
        // A nonzero TVA on the stock row means that the price includes VAT. With a rate of 19, a
        // price of 119 gives 119 and 100; otherwise a price of 100 gives 119 and 100. Both are
        // rounded to the article's own setting.
        if (q->FieldByName("TVA")->AsFloat() != 0)
        {
            cuTVA = RoundPret(pret, rot);
            faraTVA = RoundPret(pret / (tva / 100 + 1), rot);
        }
        else
        {
            cuTVA = RoundPret(pret * (tva / 100 + 1), rot);
            faraTVA = RoundPret(pret, rot);
        }
        // A unit without a price category changes the article's default price; a unit with one
        // changes only that category.
        const String categ = q->FieldByName("CODCATPRET")->IsNull()
                                 ? String("PM.IMPLICIT = 1")
                                 : "PM.CODCATPRET = " + IntToStr(q->FieldByName("CODCATPRET")->AsLargeInt());
        const String art = " PM.CODOBIECT = " + IntToStr(obiect) + " AND PM.SUBUNITATEA = " + sub;
        // Narrows the update to categories of one TIP. Below, TIP 1 receives the price with VAT
        // and TIP 2 the one without, so a given price row takes only the value that fits its
        // category.
        const auto condTip = [&](int Tip) -> String
        {
            return " WHERE" + art + " AND " + categ +
                   " AND PM.CODCATPRET IN (SELECT CODCATPRET FROM "
                   "<OWNER>.NCATPRET WHERE TIP = " +
                   IntToStr(Tip) + ")";
        };
        // Percentage prices exclude the default row itself, since it is the base they are computed
        // from.
        const String condProc = " WHERE" + art + " AND COALESCE(PM.IMPLICIT, 0) = 0 AND COALESCE(PM.PROCENT, 0) <> 0";
        int64_t numarate = 0;
        const auto numara = [&](const String &Cond)
        {
            // Counts with the same condition as the update that follows, so the total is the
            // number of rows reached. When the check is off, the extra queries are not run and the
            // total stays zero, which is why the test further down also looks at atent.
            if (atent)
                numarate += OpenSql("SELECT COUNT(*) NR FROM <OWNER>.PRETM PM" + Cond)->Fields(0)->AsLargeInt();
        };
        const auto executa = [](const String &Sql)
        {
            TQlvDBSQLTable u(nullptr);
            u.SetConnection(Qlv32_MainSQLConnection);
            u.SetSQLText(Sql);
            u.ExecSQL();
        };
        numara(condTip(1));
        executa("UPDATE <OWNER>.PRETM PM SET LEI = " + PretSql(cuTVA) + condTip(1));
        numara(condTip(2));
        executa("UPDATE <OWNER>.PRETM PM SET LEI = " + PretSql(faraTVA) + condTip(2));
        numara(condProc);
        // Must come after the two direct updates, because it reads the default price they may just
        // have changed. With a percentage of 110 and a default price of 50 the result is 55.
        executa("UPDATE <OWNER>.PRETM PM SET LEI = PM.PROCENT * (SELECT D.LEI FROM <OWNER>.PRETM D WHERE D.CODOBIECT = "
                "PM.CODOBIECT AND D.SUBUNITATEA = PM.SUBUNITATEA AND D.IMPLICIT = 1 LIMIT 1) / 100" +
                condProc);
        if (Kc("SyncPretRetail") == 1)
            MemoModifPretRetail(obiect, h->Fields(fTRANSF_Subunitatea)->AsLargeInt());
        if (Kc("MemoModiPret") == 1)
            qlvtools::CallProc("PKG_GLOBALS.MEMO_MODIFICARE_PRET",
                               {obiect, h->Fields(fTRANSF_Subunitatea)->AsLargeInt()});
        // Each row of the query is committed by itself, so an error at a later article leaves the
        // earlier ones with their new prices.
        Qlv32_MainSQLConnection->ExecuteDirect("COMMIT");
        if (atent && numarate == 0)
        {
            const String den = q->FieldByName("Denumire")->AsString();
            // An article can come up several times with different prices or categories, and its
            // name is kept once.
            if (std::find(nemodificate.begin(), nemodificate.end(), den) == nemodificate.end())
                nemodificate.push_back(den);
        }
    }
    if (!nemodificate.empty())
        AfiseazaNemodificate(nemodificate);
}

// ---- lines from orders ----

void TFrmTransf::SelecteazaComenzi(int64_t Cod, bool isSubunit)
{
    TTransfDB *m = M();
    TPornit import(flgFromImport);
    std::unique_ptr<TESelAvizCmd> s(new TESelAvizCmd(isSubunit ? 94 : int32_t(m->TipDocument()), int32_t(Cod),
                                                     m->DataDoc(), m->Transf1, m->TransfLink, m->TRANSFLinkInitial, 0,
                                                     0, m->DoarDePeComanda, false));
    s->DoDeleteDocRecord = [this](TObject *) { DeleteLArtDoc(); };
    s->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    s->AfterLineImported = [this](TDataSet *d) { AfterArticolImportat(d); };
    // With no unfulfilled order lines the chooser is not opened and the links are left untouched.
    if (!s->ViewNesosite || !s->ViewNesosite->Active() || s->ViewNesosite->IsEmpty())
        return;
    TDataSet *k = m->TransfLink;
    std::vector<int64_t> vechi;
    // Tracks the lowest key in use. It starts at 0, so existing positive keys do not raise it and
    // the new temporary keys are negative.
    int64_t minim = 0;
    for (k->First(); !k->Eof(); k->Next())
    {
        vechi.push_back(k->Fields(fTRANSFLINK_CodTransfLink)->AsLargeInt());
        minim = std::min(minim, vechi.back());
    }
    s->DoSelectAvizCmd();
    // the chooser writes a link as the line, order line, quantity, order date: the line's code lands in this
    // table's key and the date in its line column; the new links get their line and a key of their own
    for (k->First(); !k->Eof(); k->Next())
    {
        // A link whose key was not there before the chooser ran is a new one, and that key is
        // really the code of its line. It must be copied to CodTransf1 before the next loop
        // overwrites it.
        const int64_t cheie = k->Fields(fTRANSFLINK_CodTransfLink)->AsLargeInt();
        if (std::find(vechi.begin(), vechi.end(), cheie) != vechi.end())
            continue;
        k->Edit();
        k->Fields(fTRANSFLINK_CodTransf1)->SetAsLargeInt(cheie);
        k->Post();
    }
    for (k->First(); !k->Eof(); k->Next())
    {
        const int64_t cheie = k->Fields(fTRANSFLINK_CodTransfLink)->AsLargeInt();
        if (std::find(vechi.begin(), vechi.end(), cheie) != vechi.end())
            continue;
        k->Edit();
        // With no negative key so far, the first new link gets -1 - 1000000 = -1000001 and the
        // second -1000002. The large offset keeps these keys well away from the line codes still
        // standing in the key column.
        k->Fields(fTRANSFLINK_CodTransfLink)->SetAsLargeInt(--minim - 1000000);
        k->Post();
        // The new key is remembered as well, so a row met again later in the walk is not given
        // another key.
        vechi.push_back(k->Fields(fTRANSFLINK_CodTransfLink)->AsLargeInt());
    }
}

// ---- the buttons ----

void TFrmTransf::CreeazaComenzileListare()
{
    const auto buton =
        [this](TWinControl *p, const char *Name, const String &Caption, const String &Hint, int L, int T, int W)
    {
        // The window is the owner, while the panel is only the visual parent. All these buttons
        // are 24 high, and # in a hint is part of the text passed on.
        auto *b = new TQlvGlassButton(this);
        b->SetName(Name);
        b->SetParent(p);
        b->SetCaption(Caption);
        b->SetHint(Hint);
        b->SetBounds(L, T, W, 24);
        return b;
    };
    BPrintTransf = buton(PTitlu, "BPrintTransf", "&Listare", "Custodie", 320, 0, 70);
    BPrintLivrare = buton(PBotLivr, "BPrintLivrare", "&Listare", "Listare livrare", 360, 3, 70);
    BPrintCertif = buton(PBotLivr, "bPrintCertif", "&Listare", "Listare#certificat de calitate", 434, 3, 70);
    BPrintReceptie = buton(PBotRecept, "BPrintReceptie", "&Listare", "Listare NIR", 572, 3, 70);
    BVerso = buton(PBotRecept, "BVerso", "&Listare", "Listare diferente receptie", 646, 3, 70);
    BEtichete = buton(PBotRecept, "BEtichete", "&Listare", "Listare etichete", 720, 3, 70);
    BPrintTransf->OnClick = [this](TObject *s) { BPrintTransfClick(s); };
    BPrintLivrare->OnClick = [this](TObject *s) { BPrintLivrareClick(s); };
    BPrintCertif->OnClick = [this](TObject *s) { bPrintCertifClick(s); };
    // One handler serves all three, so it must receive the button as Sender to know what to print.
    for (TQlvGlassButton *b : {BPrintReceptie, BVerso, BEtichete})
        b->OnClick = [this](TObject *s) { BPrintReceptieClick(s); };
    BNotaCantar->OnClick = [this](TObject *s) { bPrintNotaCantarClick(s); };
    btnPachete->OnClick = [this](TObject *s) { btnPacheteClick(s); };
    BPretM->OnClick = [this](TObject *s) { BPretMClick(s); };
}
