// The sales window's printing: the document with its watermark, re-print question and several versions at once
// (printed, or exported and mailed), the supplementary printouts per article class, the delivery lists per
// management unit and labels, the word-processor export and the automatic e-invoice XML over the browse view.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/printlists/ListFactIes.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/grids/QlvChoose.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "printing/MPrintDialog.h"
#include "printing/eMailFrm.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

#include <memory>
#include <vector>

using namespace iesirifrm;
using intrarifrm::Buton;
using intrarifrm::Edit;

namespace
{
// True comes back only for an explicit Yes, so closing the dialog counts as a refusal. Implicit is
// the button preselected for the user; the re-print question passes mbNo so that a hasty Enter
// does not print again.
bool Intreaba(const String &Text, TMsgDlgBtn Implicit = mbYes)
{
    return MultiLangMsgDlg(Text, "Confirma :", mtConfirmation, taCenter, {mbYes, mbNo}, Implicit, 0) == mrYes;
}
// Packs a list version and a list id into one button tag: the version above bit 16, the id in the
// low 16 bits. Version 3 of list 140 gives 3 * 65536 + 140 = 196748, and shifting right by 16
// returns 3. An id above 65535 would lose its upper bits.
intptr_t Pachet(int64_t Ver, int64_t Id)
{
    return intptr_t((Ver << 16) | (Id & 0xFFFF));
}
} // namespace

// ---- the buttons ----

void TFrmIesiri::CreeazaListare()
{
    BPrint = Buton(this, PTop, "BPrint", "&Listare", 692, 3, 60);
    BPrint->OnClick = [this](TObject *s) { BPrintClick(s); };
    BPrintLivrare = Buton(this, PTop, "BPrintLivrare", "&Listare", 756, 3, 60);
    BPrintLivrare->OnClick = [this](TObject *s) { BPrintLivrareClick(s); };
    BEtichete = Buton(this, PTop, "BEtichete", "&Listare", 820, 3, 60);
    // The labels button shares the delivery list's handler, which recognises it by comparing
    // Sender with BEtichete.
    BEtichete->OnClick = [this](TObject *s) { BPrintLivrareClick(s); };
    BToWord = Buton(this, PTop, "BToWord", "W", 884, 3, 24);
    BToWord->OnClick = [this](TObject *s) { bToWordClick(s); };
    // the printing buttons live on the deliveries' and labels' pages of the original layout; here they wait
    // hidden on the top bar until those pages are built
    for (TQlvGlassButton *b : {BPrint, BPrintLivrare, BEtichete, BToWord})
        b->SetVisible(false);
    // BXML is created elsewhere and may be absent. A handler it already has is kept.
    if (BXML && !BXML->OnClick)
        BXML->OnClick = [this](TObject *s) { BXMLClick(s); };
}

// ---- which list ----

int32_t TFrmIesiri::IdListaDocument(int32_t Tip)
{
    // the stock decreases and increases have their own list; the other kinds the invoice list's
    return Tip == 14 || Tip == 15 ? TListMarDimDoc::ListId(Tip) : TListFactIes::ListId(Tip);
}

// Picks the single watermark text for the current document. A cancelled document takes precedence
// over an unoperated one, and the duplicate text is used only when neither applies. An empty
// result means no watermark.
String TFrmIesiri::WallPaperDocument() const
{
    TDataSet *h = Antet();
    String w;
    if (h->Fields(fIESIRI_Anulat)->AsLargeInt() == 1)
        w = "Anulat";
    else if (h->Fields(fIESIRI_Operat)->AsLargeInt() == 0 && Constanta("PrintNeoperat") == 1)
        w = "Neoperat";
    // TipListatINI is settled in BPrintClick before the list is built, so a confirmed re-print
    // carries the configured duplicate text.
    if (TipListatINI == 1 && w.isEmpty())
        w = ConstantaText("ListIesDuplicat");
    return w;
}

// Builds the list object that suits the document kind and hands its ownership to the caller.
// Callers settle the version in the button's tag before they come here. Tacut is passed on to the
// list; ListeazaVersiuni sets it for automatic printing and for export.
std::unique_ptr<TListDoc> TFrmIesiri::ListaDocument(TComponent *Buton, bool Tacut)
{
    TIesiriDB *m = Modul();
    const int64_t cod = Antet()->Fields(fIESIRI_Codies)->AsLargeInt();
    const int32_t t = TipDoc();
    std::unique_ptr<TListDoc> l;
    if (t == 14 || t == 15)
        l = std::make_unique<TListMarDimDoc>(cod, int16_t(t), Buton, Tacut);
    else if (t == 16)
        l = std::make_unique<TListMonetare>(cod, int16_t(t), Buton, Tacut);
    else if (t == 24)
        l = std::make_unique<TListBonConsum>(cod, int16_t(t), Buton, Tacut);
    else
        l = std::make_unique<TListFactIes>(cod, int16_t(t), Buton, Tacut, nullptr, false, m->CodEmulare);
    // Computed for each list built, so every version printed in one go gets the same watermark
    // rules.
    l->WallPaper = WallPaperDocument();
    l->Forma = this;
    return l;
}

// The casts reach the DoListare variants that also take this window; other list classes get the
// one-argument call. The result tells the caller whether the print may be recorded through
// AfterDoListare.
bool TFrmIesiri::TiparesteLista(TListDoc *L)
{
    if (auto *f = dynamic_cast<TListFactIes *>(L))
        return f->DoListare(String(), this);
    if (auto *d = dynamic_cast<TListMarDimDoc *>(L))
        return d->DoListare(String(), this);
    return L->DoListare(String());
}

// ---- the document ----

void TFrmIesiri::BPrintClick(TObject *Sender)
{
    // Runs the whole print in a fixed order: questions and refusals first, then the document
    // itself, the class lists, the certificates and the delivery lists. A return in the early
    // steps therefore skips all the later printouts too.
    TDataSet *h = Antet();
    TComponent *buton = dynamic_cast<TComponent *>(Sender);
    // A call without a component as sender falls back to BPrint, because the version choice is
    // carried in a button's tag.
    if (!buton)
        buton = BPrint;
    const int32_t t = TipDoc();
    // 1
    if (TField *et = h->FindField("TipET"); et && et->AsLargeInt() > 0)
    {
        TField *uit = h->FindField("UIT");
        // A missing UIT field is treated like a blank code. The user may still go on without it;
        // answering No abandons the print.
        if ((!uit || Trim(uit->AsString()).isEmpty()) &&
            !Intreaba("Acest document necesita inregistrare eTransport!#Daca transportati cu vehicol de minim " +
                      ConstantaText("ETranspToneMasina") + " tone, ar trebui generat cod UIT!##Listezi fara cod UIT?"))
            return;
    }
    // 2
    const bool listat = h->FindField("Listat") && h->FieldByName("Listat")->AsLargeInt() == 1 && !ListatResetat;
    // -1 means not yet determined. The state found at the first print is then kept, so when
    // AfterDoListare sets Listat to 1, the next print is not taken for a re-print while
    // TipListatINI stays 0.
    if (TipListatINI == -1)
        TipListatINI = listat ? 1 : 0;
    if (TipListatINI == 1 &&
        !Intreaba("Acest document a fost deja listat la imprimanta !  ## Printezi inca o data ?", mbNo))
        return;
    // 3
    if (In(t, {19, 20, 26}) && h->Fields(fIESIRI_Operat)->AsLargeInt() == 0 && Constanta("NeopFaraListare") == 1)
    {
        // This refusal concerns kinds 19, 20 and 26 while Operat is 0 and the NeopFaraListare
        // constant is 1; other kinds print unoperated.
        Eroare("Document neoperat.## Nu-l poti printa");
        return;
    }
    // 4
    const int32_t id = IdListaDocument(t);
    // Values 1 and 3 both open the choice of several versions. They differ in what an automatic
    // choice leads to: 1 prints silently, 3 exports and mails.
    const int64_t multi = Constanta("MultiPrintF");
    if (In(id, {101, 140, 141}) && (multi == 1 || multi == 3))
    {
        // 5
        std::unique_ptr<std::vector<intptr_t>> versiuni;
        bool automat = false;
        // A refused dialog and an answer without a version list both end the whole print, later
        // printouts included.
        if (!CereMultiVerLista(versiuni, automat, id, buton, false, "Versiuni posibile", true) || !versiuni)
            return;
        // Without automat both flags are false and the versions are printed in the ordinary way. A
        // false result stops here, so no class lists or delivery lists follow a failed export.
        if (!ListeazaVersiuni(buton, *versiuni, automat && multi == 1, automat && multi == 3))
            return;
    }
    else
    {
        // 6
        const int64_t part = h->Fields(fIESIRI_Partener)->AsLargeInt();
        // Stays true when the partner has no default version, so the user is then asked.
        bool arataAlegerea = true;
        if (part != 0 && VerListaImplicitaPePartener(part, id, buton, false))
        {
            // The partner lookup left its version in the button's tag; the upper part is stored as
            // this user's default for the list, so the choice dialog and later prints can start
            // from it.
            WriteDefaultValue(g_sUser(), "PrintDocVER" + IntToStr(int64_t(id)), IntToStr(int64_t(buton->Tag() >> 16)),
                              "Defaults.Ini");
            // With a partner version found, the choice dialog still appears when PrintDirect is 1
            // and is skipped for any other value.
            arataAlegerea = Constanta("PrintDirect") == 1;
        }
        if (arataAlegerea && !CereVerLista(id, buton, false, "Versiuni posibile", true))
            return;
        std::unique_ptr<TListDoc> l = ListaDocument(buton, false);
        // The document is marked as printed only when the list reports success, so a cancelled
        // print leaves it unmarked.
        if (TiparesteLista(l.get()))
            AfterDoListare();
    }
    // 7
    if (t == 19 || t == 20)
        ListeazaVersiuniDeClase(buton, id);
    // 9
    if (Constanta("ListCertif") == 1 || Constanta("ListCertifUser") == 1)
        bPrintCertifClick(bPrintCertif);
    // 1 and 3 both start the delivery lists after the document. With 3, BPrintLivrareClick makes
    // one list for all units without asking for the unit.
    const int64_t dl = Constanta("ListDL");
    if (dl == 1 || dl == 3)
    {
        ListDLAutomata = true;
        // The flag is cleared on every way out, exceptions included. Left set, it would make a
        // later manual click on the delivery button behave like the automatic run.
        struct Sterge
        {
            bool &F;
            ~Sterge() { F = false; }
        } sterge{ListDLAutomata};
        BPrintLivrareClick(BPrintLivrare);
    }
}

// Makes each chosen version in turn, either printed or exported to a file, then records the print
// and mails all the files in one message. It returns false when an export yields no file; in that
// case nothing is mailed and the document is not marked.
bool TFrmIesiri::ListeazaVersiuni(TComponent *Buton, const std::vector<intptr_t> &Versiuni, bool Tacut, bool Export)
{
    TDataSet *h = Antet();
    const int32_t id = IdListaDocument(TipDoc());
    std::vector<String> fisiere;
    String numeExport, subiect;
    bool tiparit = false;
    for (intptr_t v : Versiuni)
    {
        // Each entry keeps its version above bit 16; the id is rewritten to the document's own
        // list. The tag must be set before ListaDocument, which receives this button.
        Buton->SetTag(Pachet(int64_t(v) >> 16, id));
        std::unique_ptr<TListDoc> l = ListaDocument(Buton, Tacut || Export);
        if (!Export)
        {
            tiparit = TiparesteLista(l.get());
            continue;
        }
        auto *f = dynamic_cast<TListFactIes *>(l.get());
        // Export needs a TListFactIes with its structure built. A version that cannot supply it is
        // reported and skipped, and the others go on.
        if (!f || !f->MakeStructureX())
        {
            Eroare("Eroare la export#" + numeExport);
            continue;
        }
        // the program's current print dialog while it exports: the export would make a second one otherwise
        TMPrintDialog dlg(nullptr);
        MPrintDialog = &dlg;
        // The global pointer must not outlive dlg. Being declared after dlg, this guard is
        // destroyed first, and it clears the pointer only if it still refers to this dialog.
        struct Curent
        {
            TMPrintDialog *D;
            ~Curent()
            {
                if (MPrintDialog == D)
                    MPrintDialog = nullptr;
            }
        } curent{&dlg};
        dlg.SetLista(l->Lista);
        // Line breaks are removed because the texts serve as a file name and as a mail subject,
        // both of which need a single line.
        auto sectiune = [&](THFIndex i)
        {
            return StringReplace(StringReplace(l->Lista->NamesParsed[i]->Text(), "\r", "", {rfReplaceAll}), "\n", "",
                                 {rfReplaceAll});
        };
        String nume = sectiune(hfListFName);
        // The fallback name is prefix, series and number, an underscore and the date, with dots
        // turned into underscores. Prefix F, series AB and number 15 start it as FAB15_, and the
        // dots in the date cannot be mistaken for a file extension.
        if (nume.isEmpty())
            nume = StringReplace(h->Fields(fIESIRI_Prefixdoc)->AsString() + iesirifrm::Text(h, "SeriaDoc") +
                                     h->Fields(fIESIRI_Nrdoc)->AsString() + "_" +
                                     DateToStr(h->Fields(fIESIRI_Datadoc)->AsDateTime()),
                                 ".", "_", {rfReplaceAll});
        numeExport = nume;
        subiect = sectiune(hfListSubject);
        const String cale = dlg.ExportLista(nume);
        // A path alone is not taken as success; the file must exist before it is queued for the
        // mail. The backslashes are doubled for the message text only.
        if (cale.isEmpty() || !FileExists(cale))
        {
            Eroare("Eroare la export#" + StringReplace(cale, "\\", "\\\\", {rfReplaceAll}));
            return false;
        }
        fisiere.push_back(cale);
    }
    // An export counts as a print, so the document gets marked as printed as well.
    if (tiparit || Export)
        AfterDoListare();
    if (Export && !fisiere.empty())
    {
        // The agent's address is requested only when MailFactAgent is 1; otherwise 0 stands for no
        // agent.
        const int64_t agent = Constanta("MailFactAgent") == 1 ? h->Fields(fIESIRI_Agent)->AsLargeInt() : 0;
        // the mail's macros name the document through these
        Qlv_CodDoc = h->Fields(fIESIRI_Codies)->AsLargeInt();
        Qlv_TipDoc = TipDoc();
        // Fills the address list that GetEmailuriFromLista reads below, so it has to come before
        // EmailFile.
        IncarcaAdreseEmailSMS(h->Fields(fIESIRI_Codlocatie)->AsLargeInt(), h->Fields(fIESIRI_Partener)->AsLargeInt(), 0,
                              agent, 0, 0);
        // The mail settings are created once and reused by later exports; they are initialised
        // again only while CodServer is 0.
        if (!RecMailPtr)
            RecMailPtr = std::make_shared<TRecMail>();
        if (RecMailPtr->CodServer == 0)
            InitRecMail(Qlv32_MainSQLConnection, 0, *RecMailPtr);
        // One message carries all the files, their paths separated by line breaks, while the
        // subject and the name are those of the last version exported.
        String toate;
        for (const String &c : fisiere)
            toate += (toate.isEmpty() ? "" : "\n") + c;
        EmailFile(Qlv32_MainSQLConnection, *RecMailPtr, GetEmailuriFromLista(), subiect, numeExport, toate, false);
    }
    return true;
}

// Records a successful print on the server, in the browse view and in the open header. On a
// re-print, where TipListatINI is 1, it writes nothing, since the mark is already there.
void TFrmIesiri::AfterDoListare()
{
    TIesiriDB *m = Modul();
    TDataSet *h = Antet();
    const int64_t cod = h->Fields(fIESIRI_Codies)->AsLargeInt();
    if (TipListatINI != 1)
    {
        SetDocListat(TipDoc(), cod, "LISTAT", 1);
        ListatResetat = false;
        // Called after the mark is stored, because the printed state can affect whether the
        // document is locked.
        CheckDocBlocat();
        // the list shows what the print changed; a document of an order or a contract is refreshed by its caller
        if (!m->FromComanda && !m->FromContract && cod > 0)
            if (IQlvDBTableView *v = m->IesTable->View())
                v->ViewRefreshRecord(cod);
    }
    // The header is touched only in browse state: posting here during an edit would also save the
    // user's unfinished changes.
    if (h->State() == dsBrowse && cod > 0)
    {
        if (TField *f = h->FindField("Listat"); f && TipListatINI != 1)
        {
            // the header shows what the server now holds
            m->IesTable->Edit();
            f->SetAsInteger(1);
            m->IesTable->Post();
        }
    }
}

void TFrmIesiri::ListeazaVersiuniDeClase(TComponent *Buton, int32_t IDLista)
{
    // Prints a supplementary list for the article classes on the document, one per class or one
    // per run of classes sharing a version. A class takes part when it is set for all partners or
    // is linked to this partner.
    TDataSet *h = Antet();
    auto q = qlvtools::OpenSql(
        " SELECT DISTINCT I1.CodClasa, CLA.Den_ClaseA, CLA.VERLISTSUPLFACT VER, CLA.VERLISTSUPLAVIZ VERAE  FROM "
        "TMP_IESIRI1 I1   INNER JOIN NCLASEA CLA ON I1.CODCLASA = CLA.CODCLASEA   LEFT JOIN NPARTLSTCLASE LP ON "
        "I1.CODCLASA = LP.CODCLASA AND LP.CODPART = " +
        IntToStr(h->Fields(fIESIRI_Partener)->AsLargeInt()) + " " +
        " WHERE ( COALESCE(CLA.VERLISTSUPLTOALL,0) = 1 OR COALESCE(LP.CODPART,0) > 0) " +
        " ORDER BY CLA.VERLISTSUPLFACT, I1.CodClasa");
    // List 140 reads its own version column; the other lists use the invoice one.
    const char *col = IDLista == 140 ? "VERAE" : "VER";
    const bool grupat = Constanta("ListClaseGroupVer") != 0;
    int64_t verAnterior = -1;
    bool listez = false, versiuneLuata = false;
    for (q->First(); !q->Eof();)
    {
        // A class without a version makes the user choose, and a refusal leaves the class
        // unprinted. Otherwise the class's own version is used without asking.
        const int64_t clasa = q->FieldByName("CODCLASA")->AsLargeInt(), ver = q->FieldByName(col)->AsLargeInt();
        // 1
        if (ver == 0)
            listez = CereVerLista(IDLista, Buton, false,
                                  "Ver. list. pentru clasa : " + q->FieldByName("DEN_CLASEA")->AsString(), false);
        else
        {
            listez = true;
            // A choice made for a class without a version may have changed the tag. It leaves 0 as
            // the previous version, so the next real version differs and is written again.
            if (ver != verAnterior)
                Buton->SetTag(Pachet(ver, IDLista));
            versiuneLuata = true;
        }
        verAnterior = ver;
        // 2
        if (listez)
            SetFiltre(Qlv32_MainSQLConnection, "CODCLASEA", IntToStr(clasa), String(), String(), String(), String(),
                      false);
        // The row is advanced before the grouping test, which compares the version just handled
        // with that of the following class.
        q->Next();
        // 3
        const bool impreuna = grupat && versiuneLuata && !q->Eof() && q->FieldByName(col)->AsLargeInt() == ver;
        // Printing waits while the next class has the same version. Classes 4 and 7, both with
        // version 2, get their filters set in turn and then share one list.
        if (impreuna)
            continue;
        // 4
        if (listez)
        {
            TListFactIes l(h->Fields(fIESIRI_Codies)->AsLargeInt(), int16_t(TipDoc()), Buton, false, nullptr, true);
            l.WallPaper = WallPaperDocument();
            l.DoListare(String(), this);
        }
        // The class filter lives in temporary storage; without this cleaning it would carry over
        // into the next class's list.
        CleanTemp(Qlv32_MainSQLConnection, false, false);
    }
}

// ---- deliveries and labels ----

void TFrmIesiri::CereGestiune(TObject *, int64_t &CodGest, std::vector<std::pair<int64_t, String>> &GestColl)
{
    // Finds which management units the delivery covers and how to list them. CodGest comes back as
    // -1 for none or cancelled, a real code for a single unit, or -200, -100 or -50 for one common
    // list, all separately, or selected ones. GestColl is filled just for those three modes.
    auto q = qlvtools::OpenSql("SELECT DISTINCT CodGest Cod, Den_Gest AS Name FROM TMP_LIVR1 L1 INNER JOIN NGEST NG ON "
                               "NG.CODGEST = COALESCE(L1.CODGESTORIG, L1.GEST, 0) ORDER BY Name");
    std::vector<std::pair<int64_t, String>> toate;
    for (q->First(); !q->Eof(); q->Next())
        toate.emplace_back(q->FieldByName("COD")->AsLargeInt(), LeftStr(q->FieldByName("NAME")->AsString(), 30));
    GestColl.clear();
    if (toate.empty())
    {
        CodGest = -1;
        return;
    }
    // With one unit there is nothing to ask.
    if (toate.size() == 1)
    {
        CodGest = toate.front().first;
        return;
    }
    // When this callback is set, it answers in place of the dialog; its result is checked below
    // like the user's.
    if (AlegeModGestiuni)
        CodGest = AlegeModGestiuni();
    else
    {
        TQlvListDlg dlg(nullptr);
        // Sorting must stay off: the chosen index is used to look up the mode in moduri.
        dlg.SetSorted(false);
        dlg.UseColors = true;
        dlg.SetCaption("Gestiuni posibile");
        const int64_t moduri[] = {-200, -100, -50};
        const char *texte[] = {"Pe aceeasi lista toate gestiunile", "Listez toate gestiunile pe liste separate .",
                               "Gestiuni selectate pe liste separate"};
        for (int i = 0; i < 3; ++i)
        {
            auto *item = new TQlvDBListDlgItem;
            item->Display = texte[i];
            item->Cod = moduri[i];
            dlg.Add(item);
        }
        dlg.SetVisibleItems(4);
        const int i = dlg.Execute(BPrintLivrare);
        CodGest = i >= 0 && i < 3 ? moduri[i] : -1;
    }
    // Whatever is not one of the three modes, such as a real unit code returned by the callback,
    // is treated as a cancel.
    if (CodGest >= 0 || !In(int32_t(CodGest), {-200, -100, -50}))
    {
        CodGest = -1;
        return;
    }
    GestColl = toate;
    if (CodGest != -50)
        return;
    if (AlegeGestiuni)
    {
        AlegeGestiuni(GestColl);
        return;
    }
    // the units, all ticked, for the user to untick; a cancel leaves no unit
    struct Inchide
    {
        // Closes the shared chooser on the cancel path too.
        ~Inchide() { CloseChoose(); }
    } inchide;
    InitChoose("Gestiuni posibile");
    for (const auto &[cod, nume] : toate)
        ChooseFrm->NewLine(nume, true, cod);
    // Emptied before the dialog runs, so a cancel leaves nothing for the caller to print.
    GestColl.clear();
    if (!ExecChoose(BPrintLivrare))
        return;
    for (int i = 0; i < ChooseFrm->Count(); ++i)
        if (ChooseFrm->Selectat(i))
            GestColl.emplace_back(ChooseFrm->Optiunea(i)->Cod1, ChooseFrm->Denumirea(i));
}

// Handles the delivery lists and the labels alike. It settles the label format, then the units,
// then a version for each list, and prints through one lambda. A version is sought first from the
// partner, then from the unit, and finally from the user.
void TFrmIesiri::BPrintLivrareClick(TObject *Sender)
{
    TDataSet *h = Antet();
    TComponent *buton = dynamic_cast<TComponent *>(Sender);
    if (!buton)
        buton = BPrintLivrare;
    bool zpl2 = false, epl2 = false, eticheta = false;
    // 1
    if (Sender && Sender == BEtichete)
    {
        // Without the callback the mode is -1, no format flag is set and the plain list is
        // printed.
        const int mod = AlegeModEticheta ? AlegeModEticheta() : -1;
        zpl2 = mod == 0;
        epl2 = mod == 1;
        eticheta = mod == 2;
    }
    // 2
    const int32_t id = GetIdListaDispLivr(TipDoc());
    const int64_t cod = h->Fields(fIESIRI_Codies)->AsLargeInt(), part = h->Fields(fIESIRI_Partener)->AsLargeInt();
    // -1 as unit stands for all units on one list. The label flags are passed on only when
    // CuEtichete is true, which the run over all units separately does not request.
    auto listeaza = [&](int64_t Gest, bool CuEtichete)
    {
        TListDispLivr l(cod, Gest, int16_t(TipDoc()), buton, false);
        if (CuEtichete)
        {
            l.ZPL2 = zpl2;
            l.EPL2 = epl2;
            l.FormatEticheta = eticheta;
        }
        l.Forma = this;
        l.DoListare(String(), this);
        ++ListeDispLivrTiparite;
    };
    // Besides answering, the lookup leaves the partner's version in the button, so it must run
    // before listeaza builds its list.
    auto versiuneaPartenerului = [&] { return part != 0 && VerListaImplicitaPePartener(part, id, buton, true); };
    // 3
    if (ListDLAutomata && Constanta("ListDL") == 3)
    {
        if (versiuneaPartenerului() || CereVerLista(id, buton, false, "Versiuni posibile", true))
            listeaza(-1, true);
        return;
    }
    // 4, 5
    int64_t gest = -1;
    std::vector<std::pair<int64_t, String>> unitati;
    CereGestiune(Sender, gest, unitati);
    if (gest == -1)
        return;
    // A single unit is turned into a selection of one, so it follows the same road as the
    // hand-picked units at the end.
    if (gest >= 0)
    {
        unitati = {{gest, String()}};
        gest = -50;
    }
    // 6
    if (gest == -200)
    {
        if (versiuneaPartenerului() || CereVerLista(id, buton, false, "Versiuni posibile", true))
            listeaza(-1, true);
        return;
    }
    // 7
    if (gest == -100)
    {
        // One lookup serves all units, since the partner does not change between them.
        const bool aPartenerului = versiuneaPartenerului();
        for (const auto &[g, nume] : unitati)
        {
            // Refusing a version here stops the remaining units as well; in the selection mode
            // below it skips only the unit concerned.
            if (!aPartenerului && !VerListaImplicitaPeGestiune(g, id, buton) &&
                !CereVerLista(id, buton, false, "Gestiunea : " + nume, false))
                return;
            listeaza(g, false);
        }
        return;
    }
    // 8
    for (const auto &[g, nume] : unitati)
    {
        if (!versiuneaPartenerului() && !VerListaImplicitaPeGestiune(g, id, buton) &&
            !CereVerLista(id, buton, false, nume, false))
            continue;
        listeaza(g, true);
    }
}

// ---- word processor and e-invoice XML ----

void TFrmIesiri::bToWordClick(TObject *)
{
    // Stand-in: word-processor export: TEIesToWord is not built; nothing is exported
}

// Works as a switch: the first click starts the automatic run after a confirmation, and a click
// during the run asks it to stop.
void TFrmIesiri::BXMLClick(TObject *)
{
    if (AccesDenied("EFACTURARE"))
        return;
    TAccelXMLObj *a = Modul()->XMLAccelerator;
    if (!a)
        return;
    if (a->WizRunning)
    {
        // This merely raises a flag, which the running wizard has to notice by itself.
        a->StopWizard = true;
        return;
    }
    if (!Intreaba("Aceasta optiune porneste generarea automata eFactura#pentru toate facturile din view mare.##START?"))
        return;
    // The hook is installed before the start so that it already receives the messages the wizard
    // causes.
    Application->OnMessage = a->MessageHook();
    a->StartWizard();
}
