// The order window's printouts: the order in the list of its kind and the version chosen, with the watermark of a
// cancelled, unvalidated or unapproved order; the labels of products, materials, labour and of the order; the
// lines as 2D barcodes; the recipes' instructions. The header's Listat remembers the first printout of each kind.
#include "sales/orders/ComandFrm.h"
#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "crm/DocReteta.h"
#include "documents/linesources/ListComand.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "retail/bcs/InterfataBCS.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/Menus.h"

#include <memory>

using comandfrm::Cod;
using comandfrm::TextCamp;

namespace
{
const char *const IntrebareRelistare = "Acest document a fost deja listat la imprimanta !  ## Printezi inca o data ?";

// No is the preselected answer, so confirming without reading does not print a second copy.
bool Relistare()
{
    return MultiLangMsgDlg(IntrebareRelistare, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes;
}

// the mark of a label list in the header's Listat (0: none)
int32_t BitEticheta(int64_t IdLista)
{
    // The marks are separate bits, so one Listat value can remember several printouts: 4 and 8
    // together make 12. Bit 1 belongs to the document itself. Lists 105 and 267 share 32.
    switch (IdLista)
    {
    case 213:
        return 4;
    case 367:
        return 8;
    case 382:
        return 16;
    case 105:
    case 267:
        return 32;
    default:
        return 0;
    }
}
} // namespace

// Connects the buttons, menus and grid titles, then fills in the dialog and print hooks that are
// still empty. A hook assigned before this call stays in force.
void TFrmComenzi::LeagaListare()
{
    BPrint->SetHint("Document");
    BPrint->OnClick = [this](TObject *s) { BPrintClick(s); };
    BEtichete->SetHint("Listare etichete");
    BEtichete->OnClick = [this](TObject *s) { BEticheteClick(s); };
    BList2D->SetHint("Listare coduri de bare 2D");
    BList2D->OnClick = [this](TObject *s) { BList2DClick(s); };
    BInstructiuni->SetHint("Instructiuni");
    BInstructiuni->OnClick = [this](TObject *s) { BInstructiuniClick(s); };
    bToate->OnClick = [this](TObject *s) { BToateClick(s); };
    BProforma->SetHint("Proforma");
    BProforma->OnClick = [this](TObject *s) { BProformaClick(s); };
    // the calculation grid of the quantities to launch
    BCalcul->OnClick = [this](TObject *s) { BCalculClick(s); };
    struct Titlu
    {
        const char *Camp, *Text;
        void (TFrmComenzi::*Click)(TObject *);
    };
    // A null Click gives the column a caption only, and columns absent from the grid are passed
    // over.
    for (const Titlu &c : {Titlu{"IndexLocal", "Nr", nullptr}, Titlu{"Den_Articol", "Articol", nullptr},
                           Titlu{"CantCert", "Certitudini", &TFrmComenzi::GCertClick},
                           Titlu{"CANTESTIMAT", "Estimari", &TFrmComenzi::GPrognozaClick},
                           Titlu{"CantComandat", "Comandat", &TFrmComenzi::GComandatClick},
                           Titlu{"STOCDEPOZIT", "In depozit", &TFrmComenzi::GDepozitClick},
                           Titlu{"STOCSECTIE", "In sectie", &TFrmComenzi::GSectieClick},
                           Titlu{"RESTDPS", "De lansat", &TFrmComenzi::GRestDPSClick},
                           Titlu{"RESTCMD", "De predat", &TFrmComenzi::GRestCMDClick},
                           Titlu{"CantAcceptat", "Acceptat", &TFrmComenzi::GAccesptatClick}})
        if (TQlvDBColumn *col = GCalcul->GetColumnByFieldName(c.Camp))
        {
            col->Title()->SetCaption(c.Text);
            if (c.Click)
            {
                // Copied into a local so that the handler keeps the method pointer itself; c
                // refers to a temporary list that is gone once the loop ends.
                auto click = c.Click;
                col->OnTitleButtonClick = [this, click](TObject *s) { (this->*click)(s); };
            }
        }
    for (const char *c :
         {"Configurare lista - produse", "Configurare lista - materiale", "Configurare lista - manopera"})
        if (TMenuItem *i = Meniu(c))
            i->OnClick = [this](TObject *s) { Configuraelista1Click(s); };
    for (const char *c : {"Listare etichete - produse", "Listare etichete - materiale", "Listare etichete - manopera"})
        if (TMenuItem *i = Meniu(c))
            i->OnClick = [this](TObject *s) { Listareetichete1Click(s); };
    if (TMenuItem *i = Meniu("Configurare lista"))
        i->OnClick = [this](TObject *s) { ConfigurareCmdFClick(s); };
    if (TMenuItem *i = Meniu("Listare etichete"))
        i->OnClick = [this](TObject *s) { ListareCmdFClick(s); };
    // Prints the order's labels from code. It fixes list 267 whatever the kind of order, and
    // DoEtichete does not ask about a repeated printing for that list.
    ListeazaEticheteDL = [this]
    {
        BEtichete->SetTag(267);
        FormatEticheta = true;
        DoEtichete();
    };
    if (!TiparesteLista)
        TiparesteLista = [](TListDoc &Lista)
        {
            // A TListComand, or a class derived from it, is printed through its own DoListare
            // without arguments; other lists take the general call.
            if (auto *c = dynamic_cast<TListComand *>(&Lista))
                return c->DoListare();
            return Lista.DoListare(String());
        };
    if (!CereVersiuneLista)
        CereVersiuneLista = [](int64_t Id, TComponent *Sender)
        { return CereVerLista(Id, Sender, false, "Versiuni posibile", false); };
    if (!CereVersiuniLista)
        CereVersiuniLista = [this](int64_t Id, std::vector<intptr_t> &Versiuni, bool &Automat)
        {
            // The call fills this pointer. Cancelling, or choosing no version, returns false, so
            // the caller's loop has at least one version to print.
            std::unique_ptr<std::vector<intptr_t>> v;
            if (!CereMultiVerLista(v, Automat, Id, BPrint, false, "Versiuni posibile", false) || !v)
                return false;
            Versiuni = *v;
            return !Versiuni.empty();
        };
    if (!AlegeListaProductie)
        AlegeListaProductie = [this](const std::vector<std::pair<String, int64_t>> &Liste)
        {
            TQlvListDlg dlg(nullptr);
            // The result is used as a position in Liste, so the dialog must keep the order in
            // which the entries were added.
            dlg.SetSorted(false);
            dlg.UseColors = true;
            dlg.SetCaption(" Tip listare");
            for (const auto &l : Liste)
            {
                auto *item = new TQlvListDlgItem;
                item->Display = l.first;
                dlg.Add(item);
            }
            const int n = int(Liste.size());
            // Shows one row more than there are entries, up to a limit of 12: five entries give 6
            // rows, while twelve or more give 12.
            dlg.SetVisibleItems(n < 12 ? n + 1 : 12);
            return dlg.Execute(BPrint);
        };
    // ArataDocReteta receives the choice flag inverted: Alege true arrives there as false.
    if (!ArataInstructiuni)
        ArataInstructiuni = [this](int64_t CodComanda, bool Alege)
        { ArataDocReteta(this, Linii(), CodComanda, !Alege); };
    if (!ArataMeniu)
        ArataMeniu = [](TPopupMenu *m, TControl *c)
        {
            // The bottom left corner of the button, in screen coordinates, so the menu opens right
            // under it.
            const TPoint p = c->ClientToScreen(TPoint(0, c->Height()));
            m->Popup(p.X, p.Y);
        };
}

// Decides whether the order may be printed and with which mark. The result is the permission and
// WallPaper the text, empty for none. The tests go from cancelled to unvalidated to unapproved,
// and the first that applies settles the matter.
bool TFrmComenzi::WallPaperComanda(bool Complet, String &WallPaper) const
{
    WallPaper = String();
    if (HI("Anulat") == 1)
    {
        WallPaper = "Anulat";
        return true;
    }
    // An unvalidated order may be printed either way; the constant only decides whether the sheet
    // carries the mark.
    if (HI("Operat") == 0)
    {
        if (Constanta("PrintNeoperat") == 1)
            WallPaper = "Neoperat";
        return true;
    }
    // Approval matters only when the caller asks for the full test, and a nonzero Facturabil
    // passes it.
    if (!Complet || HI("Facturabil") != 0)
        return true;
    const int32_t t = TipDoc();
    // Approvals are switched on separately for kinds 8, 18 and 44; other kinds do not wait for
    // one.
    const bool aprobari = (t == 8 && AprobariCmdFurn) || (t == 18 && AprobariCmdCl) || (t == 44 && AprobariCmdSub);
    if (!aprobari)
        return true;
    // The only refusal in the method: an order awaiting approval is not printed unless the
    // constant allows it with a mark.
    if (Constanta("PrintNeaprobat") != 1)
        return false;
    WallPaper = "Neaprobat";
    return true;
}

// Lets the user choose the printout of a production order and returns its list id, or -1 when
// nothing is chosen.
int64_t TFrmComenzi::AlegeProdComp(bool &ShortVersion)
{
    ShortVersion = false;
    std::vector<std::pair<String, int64_t>> liste = {{"Comanda", 289},
                                                     {"Materiale", 146},
                                                     {"Materiale - v.scurta", 146},
                                                     {"Manopera", 383},
                                                     {"Materiale si manopera", 463}};
    if (HI("TipTranzactie") == 1)
        liste.push_back({"Mentenanta", 314});
    const int ales = AlegeListaProductie ? AlegeListaProductie(liste) : -1;
    if (ales < 0 || ales >= int(liste.size()))
        return -1;
    // Two entries share list 146, so the id cannot tell them apart and the short version is
    // recognised by its text.
    ShortVersion = liste[size_t(ales)].first == "Materiale - v.scurta";
    return liste[size_t(ales)].second;
}

// Prints the document: asks about a repeat, picks the list by order kind, asks for the version or
// versions, prints, and marks the order on its first printing.
void TFrmComenzi::BPrintClick(TObject *)
{
    // the navigator stays still for the whole command and gets its edit button back as it was
    struct Navigator
    {
        TQlvDBDefNavigatorToolbar *N;
        bool Edit;
        // The state of the edit button is stored before the navigator is disabled. The destructor
        // restores it on each of the early returns below.
        explicit Navigator(TQlvDBDefNavigatorToolbar *n) : N(n), Edit(n->BtnEdit() && n->BtnEdit()->Enabled())
        {
            N->SetEnabled(false);
        }
        ~Navigator()
        {
            N->SetEnabled(true);
            if (N->BtnEdit())
                N->BtnEdit()->SetEnabled(Edit);
        }
    } navigator(Nav);
    // Kept from before the printing, because the decision at the end whether this was the first
    // copy depends on the old value.
    const int64_t listat = HI("Listat");
    if ((listat & 1) != 0 && !Relistare())
        return;
    const int32_t t = TipDoc();
    const int64_t cod = HI("CodComanda");
    bool scurta = false;
    int64_t id = 0;
    // A kind without a list leaves id at 0 and a cancelled choice for kind 53 gives -1; both stop
    // the command at the test after the switch.
    switch (t)
    {
    case 8:
    case 66:
        id = 105;
        break;
    case 18:
        id = Modul()->DispozitieLivrare() ? 267 : 122;
        break;
    case 43:
        id = 104;
        break;
    case 44:
    case 60:
        id = 123;
        break;
    case 53:
        id = AlegeProdComp(scurta);
        break;
    case 57:
        id = 191;
        break;
    case 65:
        id = 122;
        break;
    case 92:
        id = 384;
        break;
    default:
        break;
    }
    if (id <= 0)
        return;
    // Selects which lists may print several versions at once: 1 for list 105, 3 for lists 122 and
    // 267, 4 for all three. Other values ask for a single version.
    const int64_t multi = Constanta("MultiPrintCom");
    bool listat1 = false;
    if (((id == 122 || id == 267) && (multi == 3 || multi == 4)) || (id == 105 && (multi == 1 || multi == 4)))
    {
        std::vector<intptr_t> versiuni;
        bool automat = false;
        if (!CereVersiuniLista || !CereVersiuniLista(id, versiuni, automat))
            return;
        for (intptr_t v : versiuni)
        {
            String wp;
            if (!WallPaperComanda(true, wp))
                return;
            // The version travels in the button's tag, so it has to be set before the list is
            // built on that button.
            BPrint->SetTag(v);
            TListComand l(cod, BPrint, int32_t(id), automat);
            l.CodLocatie = HI("CodLocatie");
            l.CodPart = HI("Partener");
            l.QuietMode = automat;
            l.WallPaper = wp;
            listat1 = TiparesteLista(l);
        }
    }
    else
    {
        if (!CereVersiuneLista || !CereVersiuneLista(id, BPrint))
            return;
        String wp;
        if (t == 53)
        {
            // Without the full test the answer is always true, so only the mark is of interest
            // here and the result is not checked.
            WallPaperComanda(false, wp);
            TListComand l(cod, BPrint, int32_t(id));
            l.ShortVersion = scurta ? 1 : 0;
            l.WallPaper = wp;
            listat1 = TiparesteLista(l);
        }
        else if (t == 57)
        {
            WallPaperComanda(false, wp);
            TListAmbalaje l(cod, BPrint, int32_t(id));
            l.CodLocatie = HI("CodLocatie");
            l.CodPart = HI("Partener");
            l.WallPaper = wp;
            listat1 = TiparesteLista(l);
        }
        else
        {
            // Unlike kinds 53 and 57, these kinds can be refused for a missing approval, and then
            // nothing is printed.
            if (!WallPaperComanda(true, wp))
                return;
            TListComand l(cod, BPrint, int32_t(id));
            l.CodLocatie = HI("CodLocatie");
            l.CodPart = HI("Partener");
            l.WallPaper = wp;
            listat1 = TiparesteLista(l);
        }
    }
    if (!listat1)
        return;
    // Only the first successful printing marks the order; a repeated one finds bit 1 already set.
    if ((listat & 1) == 0)
        AfterDoListare(id);
    // After the printout of a production order itself (list 289) the recipe instructions can
    // follow at once, with the choice flag off.
    if (t == 53 && id == 289 && Constanta("ListAutInstr") == 1 && ArataInstructiuni)
        ArataInstructiuni(cod, false);
}

// Records the first printing on the server, then rereads the header last, so that the window shows
// the marks written by the steps before it.
void TFrmComenzi::AfterDoListare(int64_t)
{
    const int64_t cod = HI("CodComanda");
    // the server marks only the kinds whose printouts are followed (18, 43, 53, 57)
    SetDocListat(TipDoc(), cod, "Listat", 1);
    CheckDocBlocat();
    if (Modul()->DispozitieLivrare() && Constanta("DispListatFacturabil") == 1)
        SetVerificatFacturat();
    RecitesteAntet();
}

// Marks the order as verified and ready for invoicing in both the working and the permanent table,
// in one block with its own commit. The open header does not see this until it is read again.
void TFrmComenzi::SetVerificatFacturat()
{
    const String cod = IntToStr(HI("CodComanda"));
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN\r"
                                           "UPDATE TMP_COMANDA SET FACTURABIL = 1, VERIFICAT = 1 WHERE CODCOMANDA = " +
                                           cod +
                                           ";\r"
                                           "UPDATE COMANDA SET FACTURABIL = 1, VERIFICAT = 1 WHERE CODCOMANDA = " +
                                           cod + ";\rCOMMIT;\rEND;");
}

void TFrmComenzi::RecitesteAntet()
{
    TDataSet *h = Antet();
    // A header being edited is not refreshed, since that would put the user's unsaved changes at
    // risk.
    if (h && h->Active() && !InEditare())
        h->Refresh();
}

// ---- labels ----

void TFrmComenzi::BEticheteClick(TObject *)
{
    if (ArataMeniu && PopEtichete)
        ArataMeniu(PopEtichete, BEtichete);
}

void TFrmComenzi::BToateClick(TObject *)
{
    if (ArataMeniu && PopupDoc)
        ArataMeniu(PopupDoc, bToate);
}

namespace
{
// Derives the label list from the end of the menu caption: "materiale" gives 367, "manopera" 382,
// anything else 213, as does a missing sender. Rewording these captions therefore changes which
// list is used.
int64_t ListaEticheteDupaMeniu(TObject *Sender)
{
    const String c = Sender ? static_cast<TMenuItem *>(Sender)->Caption() : String();
    if (c.endsWith("materiale"))
        return 367;
    if (c.endsWith("manopera"))
        return 382;
    return 213;
}
} // namespace

// Opens the label list with FormatEticheta off, which configures it. Listareetichete1Click takes
// the same path with the flag on and prints.
void TFrmComenzi::Configuraelista1Click(TObject *Sender)
{
    BEtichete->SetTag(int32_t(ListaEticheteDupaMeniu(Sender)));
    FormatEticheta = false;
    DoEtichete();
}

void TFrmComenzi::Listareetichete1Click(TObject *Sender)
{
    BEtichete->SetTag(int32_t(ListaEticheteDupaMeniu(Sender)));
    FormatEticheta = true;
    DoEtichete();
}

void TFrmComenzi::ConfigurareCmdFClick(TObject *)
{
    // A delivery disposition, kind 18 with DispLivrare set, has its own label list 267; other
    // orders use 105. ListareCmdFClick makes the same choice.
    BEtichete->SetTag(TipDoc() == 18 && HI("DispLivrare") == 1 ? 267 : 105);
    FormatEticheta = false;
    DoEtichete();
}

void TFrmComenzi::ListareCmdFClick(TObject *)
{
    BEtichete->SetTag(TipDoc() == 18 && HI("DispLivrare") == 1 ? 267 : 105);
    FormatEticheta = true;
    DoEtichete();
}

void TFrmComenzi::DoEtichete()
{
    // the version chosen replaces the list id in the button's tag
    const int64_t id = BEtichete->Tag();
    // Taken from the id before the version dialog changes the tag. A list without a mark is not a
    // label list, and nothing happens.
    const int32_t bit = BitEticheta(id);
    if (bit == 0)
        return;
    // The repeat question is asked only for real printing; configuring a list never asks, and
    // neither does list 267.
    if (FormatEticheta && id != 267 && (HI("Listat") & bit) != 0 && !Relistare())
        return;
    if (!CereVersiuneLista || !CereVersiuneLista(id, BEtichete))
        return;
    const int64_t cod = HI("CodComanda");
    bool listat1 = false;
    // Takes the common base by reference, so the label classes below share the format flag and the
    // recorded result.
    auto tipareste = [&](TListComand &l)
    {
        l.FormatEticheta = FormatEticheta;
        listat1 = TiparesteLista(l);
    };
    if (id == 213)
    {
        TListComEtichete l(cod, BEtichete, int32_t(id));
        tipareste(l);
    }
    else if (id == 367)
    {
        TListComEticheteMat l(cod, BEtichete, int32_t(id));
        tipareste(l);
    }
    else if (id == 382)
    {
        TListComEticheteMan l(cod, BEtichete, int32_t(id));
        tipareste(l);
    }
    else
    {
        // Lists 105 and 267 end up here. They use the general order list and also need the
        // location and partner of the header.
        TListComand l(cod, BEtichete, int32_t(id));
        l.CodLocatie = HI("CodLocatie");
        l.CodPart = HI("Partener");
        tipareste(l);
    }
    // Configuring a list or a failed printing leaves no mark on the order.
    if (!FormatEticheta || !listat1)
        return;
    SetDocListat(TipDoc(), cod, "Listat", bit);
    RecitesteAntet();
}

// ---- 2D barcodes and instructions ----

String TFrmComenzi::Inregistrare2D(int64_t CodComanda1) const
{
    // Follows the line's links to the order lines it was made from. The object is joined loosely,
    // so a missing one leaves its part empty instead of losing the row. With several links the one
    // with the lowest CODCMDLINK is used.
    auto q = qlvtools::OpenSql("SELECT COALESCE(O.CODEXTERN, ''), COALESCE(CAST(C.NRDOC AS VARCHAR(30)), ''), "
                               "COALESCE(L1.OBS, '') FROM <OWNER>.CMDLINK K "
                               "JOIN <OWNER>.COMANDA1 L1 ON L1.CODCOMANDA1 = K.CODLINIECOMANDA "
                               "JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = L1.CODCOMANDA "
                               "LEFT JOIN <OWNER>.COMANDA1 L ON L.CODCOMANDA1 = K.CODCOMANDA1 "
                               "LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = L.CODOBIECT "
                               "WHERE K.CODCOMANDA1 = " +
                                   IntToStr(CodComanda1) + " ORDER BY K.CODCMDLINK",
                               Qlv32_MainSQLConnection);
    if (q->Eof())
        return String();
    // The three parts are joined by underscores: object code A7, order number 120 and note X give
    // "A7_120_X". A line without links gives an empty text, which the caller leaves out.
    return q->Fields(0)->AsString() + "_" + q->Fields(1)->AsString() + "_" + q->Fields(2)->AsString();
}

void TFrmComenzi::BList2DClick(TObject *)
{
    TDataSet *l = Linii();
    if (!l || !l->Active())
        return;
    // The export walks through a clone of the lines, so the cursor of the grid stays on the user's
    // line.
    TMemTable clona;
    clona.CloneCursor(*l, true);
    TBCS bcs(TipDoc(), TExportBCS, &clona, tBCSText);
    // Positions are looked up in the original table and used on the clone, which has the same
    // columns.
    bcs.fld_TipLinie = comandfrm::Poz(l, "TipLinie");
    bcs.fld_CodObiect = comandfrm::Poz(l, "CodObiect");
    bcs.fld_Cant = comandfrm::Poz(l, "CantAcceptat");
    bcs.fld_Pret = comandfrm::Poz(l, "PU");
    bcs.fld_Paritate = comandfrm::Poz(l, "Paritate");
    bcs.fld_AdDim = comandfrm::Poz(l, "AdDim");
    bcs.fld_ProcDisc = comandfrm::Poz(l, "ProcDisc");
    // For kind 53 the callback adds the record of the linked order to the list for each line
    // handed to it.
    if (TipDoc() == 53)
        bcs.FOnProcessDocLine = [this](TBCS *, TStringList *Lista, TDataSet *Linie, TDataSet *)
        {
            const String r = Inregistrare2D(Cod(Linie, "CodComanda1"));
            if (!r.isEmpty())
                Lista->Add(r);
        };
    bcs.DoExportBCS(TextCamp(Antet(), "NrDoc"), true);
}

void TFrmComenzi::BInstructiuniClick(TObject *)
{
    // The button passes the choice flag as true, whereas the automatic display after printing
    // passes false.
    if (ArataInstructiuni)
        ArataInstructiuni(HI("CodComanda"), true);
}
