// The sales window's recipes and compound articles: the materials of a chosen recipe scaled to a produced
// quantity, the recipe a value-only delivery of a compound article may still change to, the materials of the
// value-only deliveries not yet discharged taken as lines (and given the delivery's management unit), and the
// delegate command of the add menu.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/linesources/SelAvizCmd.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Menus.h"
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"

#include <memory>

using iesirifrm::Intreg;
using iesirifrm::Nr;

using intrarifrm::Edit;
using intrarifrm::Post;


// The second command goes into the deliveries' menu because it works on the groups of LivrTot,
// while the other two act on the document through the add menu. Each handler captures the window,
// so the menu items must not be used after the window is gone.
void TFrmIesiri::CreeazaComenziRetete()
{
    MeniuComanda(PopUpAdd, "Articolecompuse1", "Articole compuse", 2, [this](TObject *s) { Articolecompuse1Click(s); });
    MeniuComanda(PopUpLivr, "Setareretetaimplicita1", "Setare proiect implicit sau reteta implicita", 102,
                 [this](TObject *s) { Setareretetaimplicita1Click(s); });
    MeniuComanda(PopUpAdd, "Modificadelegat1", "Modifica delegat", 67, [this](TObject *s) { Modificadelegat1Click(s); });
}

// ---- the recipe of a value-only delivery ----

bool TFrmIesiri::ModificareValidaReteta(int64_t CodReteta)
{
    // Tells whether the current LivrTot group may take the recipe CodReteta. OnChooseReteta and
    // OnChooseProiect both ask it before they edit the row, so a refusal leaves the group as it
    // was.
    TIesiriDB *m = Modul();
    TDataSet *lt = m->LivrTot, *l1 = m->Livr1;
    // A group without a recipe, or one that already has this recipe, loses nothing by the choice,
    // so its deliveries are not examined.
    const int64_t actuala = lt->Fields(fLIVRTOT_CodProdComp)->AsLargeInt();
    if (actuala == 0 || actuala == CodReteta)
        return true;
    // The guard switches the filter of Livr1 off on every exit, including the early refusal inside
    // the loop. Without it the dataset would stay narrowed to one group for the code that reads it
    // next.
    struct TFiltru
    {
        TDataSet *D;
        ~TFiltru() { D->SetFiltered(false); }
    } filtru{l1};
    // The filter is off while its text changes and comes on again with the new group's code, so
    // only the deliveries of the current LivrTot row are walked.
    l1->SetFiltered(false);
    l1->SetFilter(" CodLivrTot = " + IntToStr(lt->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt()));
    l1->SetFiltered(true);
    // The first delivery that LinieStinsaIesVal reports ends the check with a refusal, the message
    // being passed along with the call. A group with no deliveries falls through the loop and is
    // allowed.
    for (l1->First(); !l1->Eof(); l1->Next())
        if (LinieStinsaIesVal(l1->Fields(fLIVR1_CodLivr1)->AsLargeInt(),
                              "Articol complex deja descarcat. Nu-i poti modifica reteta"))
            return false;
    return true;
}

// The first field of the choice view must be the recipe's code. The key and the choice flag are
// not used, so cretetaClick can call this directly with the row chosen.
void TFrmIesiri::OnChooseReteta(QChar &, TDataSet *DataSet, bool &)
{
    const int64_t r = DataSet->Fields(0)->AsLargeInt();
    if (!ModificareValidaReteta(r))
        return;
    // Recipe and project exclude each other when chosen by hand: recipe 12 on a group holding
    // project 7 gives CodProdComp 12 and CodProiect 0. Choosing 0 clears the recipe and leaves the
    // project alone.
    TDataSet *lt = Modul()->LivrTot;
    Edit(lt);
    lt->Fields(fLIVRTOT_CodProdComp)->SetAsLargeInt(r);
    if (r > 0)
        lt->Fields(fLIVRTOT_CodProiect)->SetAsLargeInt(0);
    Post(lt);
}

// Offers a project first and, when none is taken, a recipe of the article itself. It works on the
// current LivrTot row, and only when MG is 5 and the row's accounting type does not already
// discharge stock.
void TFrmIesiri::cretetaClick(TObject *)
{
    TDataSet *lt = Modul()->LivrTot;
    if (lt->Fields(fLIVRTOT_MG)->AsInteger() != 5 ||
        (KConst && KConst->IOCuDescarcare(lt->Fields(fLIVRTOT_CodIoArt)->AsLargeInt())))
        return;
    TQlvDBDataConnection *dcProiect = ConexiuneRetete("DCProiect"), *dcRetSel = ConexiuneRetete("DCRetSel");
    // nothing that fails here stops the window: the rows keep what was already posted
    try
    {
        const int64_t obiect = lt->Fields(fLIVRTOT_CodObiect)->AsLargeInt();
        // Both are filled by SelectProiect. The recipe received there is used as it comes only
        // when the group's project is a simple one.
        int64_t proiect = lt->Fields(fLIVRTOT_CodProiect)->AsLargeInt(), reteta = 0;
        // the project chosen goes into the group as the search's choice does
        const auto alegeProiect = [this, dcProiect](TDataSet *, int64_t &Ales)
        {
            // A missing or empty result means no project was chosen; the false returned here lets
            // the command go on to the recipes of the article.
            TDataSet *r = AlegeDinCautare(dcProiect);
            if (!r || r->IsEmpty())
                return false;
            Ales = r->Fields(0)->AsLargeInt();
            OnChooseProiect(Ales);
            return true;
        };
        const bool ales = NProiectDB::SelectProiect(
            nullptr, dcProiect, 0, obiect, lt->Fields(fLIVRTOT_Cant)->AsFloat(), lt->Fields(fLIVRTOT_CantUM1)->AsFloat(),
            lt->Fields(fLIVRTOT_D1)->AsFloat(), lt->Fields(fLIVRTOT_D2)->AsFloat(), lt->Fields(fLIVRTOT_D3)->AsFloat(),
            proiect, reteta, false, false, false, nullptr,
            AlegeDinCautare ? NProiectDB::TAlegeProiect(alegeProiect) : NProiectDB::TAlegeProiect());
        if (ales)
        {
            // The project is read back from the row and not from the local variable, because
            // OnChooseProiect is what stores it in the group.
            const int64_t grup = lt->Fields(fLIVRTOT_CodProiect)->AsLargeInt();
            int64_t r = reteta;
            // A project that is not simple needs a recipe found for it: by GetRetetaCorespondenta
            // when the constant AutoProdContInt is 1, otherwise by GetCodRetetaDinProiect.
            if (!NProiectDB::ProiectSimplu(grup))
            {
                r = KConst && KConst->GetConstObj("AutoProdContInt", true) &&
                            KConst->GetConstObj("AutoProdContInt", true)->AsInteger() == 1
                        ? NProdCompDB::GetRetetaCorespondenta(grup)
                        : NProiectDB::GetCodRetetaDinProiect(grup);
                // A code below 1 means that neither lookup had a recipe, so a centralising one is
                // generated from the project and its code is used.
                if (r < 1)
                    r = NProdCompDB::GenAndUpdateRetetaCentralizatoare(grup);
            }
            // The recipe is written directly and not through OnChooseReteta, which would set
            // CodProiect to 0 for a positive recipe. Here the group keeps the project together
            // with the recipe derived from it.
            Edit(lt);
            lt->Fields(fLIVRTOT_CodProdComp)->SetAsLargeInt(r);
            Post(lt);
            return;
        }
        // no project: a recipe of the article itself
        SetObiectAnalizat(obiect);
        if (!ProdCompDB)
            TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
        // The article is handed to the recipes' module before the view is opened, since the list
        // to be shown is that of this article.
        ProdCompDB->FCodObiect = obiect;
        dcRetSel->EnsureConnected();
        if (TDataSet *v = dcRetSel->GetDataSet())
        {
            // The view may still be open from an earlier article; closing and opening it makes it
            // read its rows again for the current one.
            v->Close();
            v->Open();
        }
        QChar enter(13);
        bool ok = true;
        // AlegeDinCautare, when set, replaces the search window. The row it returns goes through
        // the same handler the search would call, so the recipe check applies on both paths.
        if (AlegeDinCautare)
        {
            if (TDataSet *r = AlegeDinCautare(dcRetSel); r && !r->IsEmpty())
                OnChooseReteta(enter, r, ok);
        }
        else if (TQlvDBDataViewProps *p = dcRetSel->Props())
            p->ShowSearch(enter, LLivrTot && LLivrTot->InplaceEditor() ? static_cast<TComponent *>(LLivrTot->InplaceEditor())
                                                                     : static_cast<TComponent *>(this),
                          -1, lt->Fields(fLIVRTOT_CodProdComp)->AsLargeInt(), 0);
    }
    catch (const Exception &e)
    {
        // The failure is only traced and the command ends. The local connections and the window
        // stay usable, and the user may simply start the command again.
        qlvdata::TraceIgnoredError("CompleteazaReteta: " + e.Message());
    }
}

// The window's lookups of recipes and projects, made the first time a command needs them: DCProiect on the projects'
// lookup choosing with OnChooseProiect, DCRetSel on the recipes of the article choosing with OnChooseReteta.
TQlvDBDataConnection *TFrmIesiri::ConexiuneRetete(const String &Nume)
{
    // The name is the key of this small cache: a connection made earlier is a component of the
    // window and is found again, so its handlers are attached once.
    if (auto *c = dynamic_cast<TQlvDBDataConnection *>(FindComponent(Nume)))
        return c;
    // The window owns the connection and frees it. SetName must use the same text that
    // FindComponent looks for, otherwise every call would make another one.
    auto *c = new TQlvDBDataConnection(this);
    c->SetName(Nume);
    c->AutoConnect = false;
    const bool proiecte = Nume == "DCProiect";
    c->OnConnect = [this, c, proiecte](TObject *)
    {
        // A connection that already has its view returns at once, so connecting again neither
        // replaces the view nor its choice handler.
        if (c->DataSet())
            return;
        // a view of the window's own, whose choice handler is the window's
        const int ident = int(intptr_t(this) & 0x3FFFFFFF);
        if (proiecte)
        {
            // The module is a global shared with other windows, so it is allocated only when
            // nobody has done it yet.
            if (!ProiectDB)
                TQlvDBModule::AllocModule(ProiectDB, &TProiectDB::Make, Qlv32_MainSQLConnection);
            c->SetDataSet(ProiectDB->ViewMic->GetView(ident));
        }
        else
        {
            if (!ProdCompDB)
                TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
            c->SetDataSet(ProdCompDB->ViewMicRetete->GetView(ident));
        }
        // The handler can be set only now, because the view's properties are reached through the
        // dataset bound just above.
        if (TQlvDBDataViewProps *p = c->Props())
        {
            if (proiecte)
                p->OnChoose = [this](QChar &, TDataSet *d, bool &) { OnChooseProiect(d->Fields(0)->AsLargeInt()); };
            else
                p->OnChoose = [this](QChar &k, TDataSet *d, bool &ok) { OnChooseReteta(k, d, ok); };
        }
    };
    return c;
}

// A project for the group: allowed when the recipe of its root may replace the group's; the group holds the project
// instead of a recipe chosen by hand.
void TFrmIesiri::OnChooseProiect(int64_t CodProiect)
{
    // The check is made on the recipe of the project's root, not on the project's code, since the
    // deliveries already discharged depend on the recipe.
    if (!ModificareValidaReteta(NProiectDB::GetCodRetetaDinProiect(CodProiect)))
        return;
    TDataSet *lt = Modul()->LivrTot;
    Edit(lt);
    lt->Fields(fLIVRTOT_CodProiect)->SetAsLargeInt(CodProiect);
    // A real project removes the recipe, while 0 removes only the project. When the call comes
    // from cretetaClick, the zero lasts until that command writes the recipe it has worked out.
    if (CodProiect > 0)
        lt->Fields(fLIVRTOT_CodProdComp)->SetAsLargeInt(0);
    Post(lt);
}

void TFrmIesiri::Setareretetaimplicita1Click(TObject *Sender)
{
    // Without a header open for editing nothing is touched, not even the remembered menu item.
    if (!AntetInEditare())
        return;
    // The item becomes the one the deliveries' speed button repeats. A sender that is not a menu
    // item leaves the button's last command unchanged.
    if (auto *i = dynamic_cast<TMenuItem *>(Sender); i && SpeedBtnLivr)
        SpeedBtnLivr->SpeedBTN_LastMenuItem = i;
    TDataSet *lt = Modul()->LivrTot;
    // The pending edit of the current group is posted first, so its values are in the dataset when
    // the article codes are gathered.
    Post(lt);
    // TMP_MANEVRA is emptied before the codes of all the groups' articles are gathered, so that
    // codes left by an earlier command do not mix with them.
    CurataTabla("TMP_MANEVRA");
    SetCoduriFiltru(lt, "CODOBIECT", tfAll, false);
    Modul()->SetareRetetaImplicita(lt, false);
}

// ---- the materials of a recipe ----

bool TFrmIesiri::CantitateProdusa(double &Cant)
{
    // A handler set on the window answers in place of the panel, and its result is returned
    // unchanged.
    if (CereCantitateProdusa)
        return CereCantitateProdusa(Cant);
    // the produced quantity is a working value of the command: the header's surcharge column stays the client's
    TMemTable t(nullptr);
    // The single field carries the name the panel is asked to edit; the two texts must stay the
    // same.
    t.FieldDefs().Add("MajorariClient", ftFloat, 0);
    t.CreateDataSet();
    t.Open();
    t.Append();
    t.Fields(0)->SetAsFloat(Cant);
    // The starting quantity is posted and the row reopened, so the panel finds a stored value and
    // a row ready for editing.
    t.Post();
    t.Edit();
    TDataSource ds(nullptr);
    ds.SetDataSet(&t);
    const bool ok = TQlvDataPanelFrm::Execute(this, &ds, "MajorariClient", "Cant.produs|", nullptr, 100, 100,
                                              ClassName(), nullptr, false, false, false, String(), nullptr,
                                              true) == 1;
    // What was typed is posted before it is read. Cant receives the row's value whatever the
    // answer was, so the caller must look at the result before using it.
    Post(&t);
    Cant = t.Fields(0)->AsFloat();
    return ok;
}

// The choice is refused to the view in every case, because the recipe is not stored anywhere: its
// materials are added to the lines instead.
void TFrmIesiri::OnChooseRetetaImp(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    const int64_t r = DataSet->Fields(0)->AsLargeInt();
    if (r < 1)
        return;
    // The Cant of the chosen row is only the quantity proposed; CantitateProdusa may change it,
    // and a cancelled panel imports nothing.
    double q = DataSet->FieldByName("Cant")->AsFloat();
    if (!CantitateProdusa(q))
        return;
    ImportaMatDinReteta(r, q);
}

// Adds each material multiplied by Q over the recipe's own quantity. With a recipe written for 10,
// a material of 2.5 and Q of 40, the line grows by 40 / 10 * 2.5 = 10.
void TFrmIesiri::ImportaMatDinReteta(int64_t CodReteta, double Q)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT PM.CODMAT, PM.CODPRODCOMP, PM.CODOBIECT, PM.CANT,\r"
                 "       PM.D1, PM.D2, PM.D3, PM.INDEXLOCAL, PM.CANTUM1,\r"
                 "       PM.VALOARE, PM.CODRETETA, NART.RelatieUM1, PC.Cant CantRet,\r"
                 "       OBJ.Denumire, NUM1.Den_UM1 AS DEN_UM, NUM1.CODUM1, NART.UM1, NART.UM2\r"
                 "FROM <owner>.PRODMAT PM \r"
                 "     INNER JOIN <owner>.PRODCOMP PC ON PM.CodProdComp = PC.CodProdComp \r"
                 "     LEFT JOIN <owner>.NARTOBJ OBJ ON PM.CodObiect = OBJ.CodObiect \r"
                 "     LEFT JOIN <owner>.NART ON OBJ.CodArticol = NART.CodArticol \r"
                 "     LEFT JOIN <owner>.NUM1 ON NART.CODUM = NUM1.CodUM  AND NUM1.SECUNDARA = 0\r"
                 "WHERE PM.CODPRODCOMP = " +
                 IntToStr(CodReteta));
    q.Open();
    // The first row is enough for the test, as CantRet comes from the recipe joined to each of its
    // materials. A recipe without materials gives no rows, shows no message and adds nothing.
    if (!q.IsEmpty() && q.FieldByName("CantRet")->AsFloat() == 0)
    {
        // a recipe written for no quantity gives no ratio for its materials
        Eroare("Reteta nu are cantitate (lot optim 0). Nu pot calcula materialele");
        return;
    }
    TDataSet *l = Linii();
    for (q.First(); !q.Eof(); q.Next())
    {
        const double ret = q.FieldByName("CantRet")->AsFloat();
        const int64_t o = q.FieldByName("CODOBIECT")->AsLargeInt();
        // A line is the same material only when the article and all three dimensions agree
        // exactly; one article in two sizes therefore makes two lines.
        const Variant cheie[] = {Variant(static_cast<long long>(o)), Variant(Nr(&q, "D1")), Variant(Nr(&q, "D2")),
                                 Variant(Nr(&q, "D3"))};
        bool gasit = false;
        // The search stops on the matching line and leaves the cursor there, which is the line
        // edited after it. Lines already in the document count too, not just those of this import.
        for (l->First(); !l->Eof(); l->Next())
            if (l->Fields(fIESIRI1_Codobiect)->AsLargeInt() == o && Nr(l, "D1") == cheie[1].AsFloat() &&
                Nr(l, "D2") == cheie[2].AsFloat() && Nr(l, "D3") == cheie[3].AsFloat())
            {
                gasit = true;
                break;
            }
        if (!gasit)
        {
            l->Append();
            l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(o);
            l->Fields(fIESIRI1_Denobiect)->SetAsString(q.FieldByName("Denumire")->AsString());
            l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
            l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
            l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(Intreg(&q, "CODUM1"));
            l->Fields(fIESIRI1_Denum)->SetAsString(q.FieldByName("DEN_UM")->AsString());
            l->Fields(fIESIRI1_Um1)->SetAsString(q.FieldByName("UM1")->AsString());
            iesirifrm::ScrieNr(l, "UM2", Nr(&q, "UM2"));
            l->Fields(fIESIRI1_Relatieum1)->SetAsFloat(Nr(&q, "RelatieUM1"));
            l->Fields(fIESIRI1_D1)->SetAsFloat(cheie[1].AsFloat());
            l->Fields(fIESIRI1_D2)->SetAsFloat(cheie[2].AsFloat());
            l->Fields(fIESIRI1_D3)->SetAsFloat(cheie[3].AsFloat());
            // VAT code and rate come from the article's month record. An article without one keeps
            // whatever the new line holds.
            if (KConst && KConst->SetInfoObiectLuna(o))
            {
                l->Fields(fIESIRI1_Codtva)->SetAsLargeInt(Intreg(KConst->GetNArtObjLuna(), "CodTVA"));
                l->Fields(fIESIRI1_Proctva)->SetAsFloat(Nr(KConst->GetNArtObjLuna(), "Procent"));
            }
            // A new line is posted with zero quantities first, so the addition below is the same
            // for new and found lines and the stock check runs on a line that already exists.
            l->Fields(fIESIRI1_Cantum1)->SetAsFloat(0);
            l->Fields(fIESIRI1_Cant)->SetAsFloat(0);
            Post(l);
            if (LIVR_Obj && DocArtObj)
                LIVR_Obj->CheckNIRLIVR(DocArtObj->ArticoleDeStoc(), false);
        }
        Edit(l);
        // The quantities are added, never replaced: a material that appears twice in the recipe
        // with 10 and 4 after scaling ends with 14, and importing the recipe again adds the same
        // amounts once more.
        l->Fields(fIESIRI1_Cantum1)->SetAsFloat(l->Fields(fIESIRI1_Cantum1)->AsFloat() + Q / ret * Nr(&q, "CANTUM1"));
        l->Fields(fIESIRI1_Cant)->SetAsFloat(l->Fields(fIESIRI1_Cant)->AsFloat() + Q / ret * Nr(&q, "CANT"));
        Post(l);
    }
}

// ---- compound articles ----

void TFrmIesiri::Articolecompuse1Click(TObject *Sender)
{
    UltimaComanda(Sender);
    // The import flag stays raised to the end of the method, so it also covers the delivery
    // command started at the bottom.
    intrarifrm::TGarda import(flgFromImport);
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    auto s = std::make_unique<TESelAvizCmd>(99, 0, h->Fields(fIESIRI_Datadoc)->AsDateTime(), m->Iesiri1,
                                            m->IESVALLINK, m->IESVALLINKINITIAL, 0, 0, 0, false);
    // The global pointer only borrows the object; the unique_ptr owns it. It has to be set before
    // the selection runs and cleared afterwards.
    ESelAvizCmd = s.get();
    bool generate = false;
    {
        intrarifrm::TGarda rapid(GenerareRapida);
        // Clears the global on every way out of the block, an exception included, so nobody is
        // left with a pointer to the destroyed selection.
        struct TGlobal
        {
            ~TGlobal() { ESelAvizCmd = nullptr; }
        } global;
        s->DoDeleteDocRecord = [this](TObject *o) { BDelArtClick(o); };
        s->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
        s->CodDocMaster = h->Fields(fIESIRI_Codies)->AsLargeInt();
        // This pair hides the lines' grid while the materials are taken and shows it afterwards;
        // the second also passes on the management units.
        s->BeforePreluareStart = [this](TObject *o) { BeforeMaterialePreluate(o); };
        s->AfterPreluareDone = [this](TObject *o) { AfterMaterialePreluate(o); };
        if (RuleazaSelectie)
            RuleazaSelectie(s.get());
        else
            s->DoSelectAvizCmd();
        // The result is copied before the selection is destroyed, because the decision below is
        // made outside its block.
        generate = s->ArticoleGenerate;
        s.reset();
    }
    if (!generate)
        return;
    // The delivery page is brought forward before the add command runs on it. The button, when
    // found, is passed as the sender, and a null sender is accepted in its place.
    PCIesiri->SetActivePage(TbLivrare);
    if (TControl *b = dynamic_cast<TControl *>(FindComponent("bAddLivrTot")))
        bAddLivrTotClick(b);
    else
        bAddLivrTotClick(nullptr);
}

void TFrmIesiri::BeforeMaterialePreluate(TObject *)
{
    if (LArtDoc->Visible())
        LArtDoc->SetVisible(false);
}

void TFrmIesiri::BeforeNedescarcatePreluate(TObject *)
{
    if (LArtDoc->Visible())
        LArtDoc->SetVisible(false);
}

void TFrmIesiri::AfterNedescarcatePreluate(TObject *)
{
    if (!LArtDoc->Visible())
        LArtDoc->SetVisible(true);
}

void TFrmIesiri::AfterMaterialePreluate(TObject *)
{
    LArtDoc->SetVisible(true);
    // The rest applies only when materials are to leave from the management unit of the delivery
    // they belong to; otherwise the lines keep their own.
    if (!GestMatIsGestProd)
        return;
    TIesiriDB *m = Modul();
    // The order matters: the table is emptied, filled with the CODLIVR1 codes of the linked
    // deliveries, and only then read by the query below as CODUNIC.
    CurataTabla("TMP_MANEVRA");
    SetCoduriFiltru(m->IESVALLINK, "CODLIVR1", tfAll, false);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT CODLIVR1, GEST \rFROM \r   <OWNER>.LIVRVAL \rWHERE \r"
                 "  CODLIVR1 IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA) ");
    q.Open();
    iesirifrm::PeClona(
        m->Iesiri1, String(),
        [&](TDataSet *l)
        {
            const int64_t livr = Intreg(l, "CodLivr1ProdVal");
            // Locate both tests the line and places the query on its delivery, from which GEST is
            // read next. Lines tied to no delivery, or to one not in the query, are left alone.
            if (livr == 0 || !q.Locate("CODLIVR1", Variant(static_cast<long long>(livr)), {}))
                return;
            const int64_t gest = q.FieldByName("GEST")->AsLargeInt();
            Edit(l);
            l->Fields(fIESIRI1_Gestimplicita)->SetAsLargeInt(gest);
            Post(l);
            // PropagaInLivrTot: the line's unresolved groups take that management unit
            iesirifrm::PeClona(m->LivrTot, "CODIESINT1 = " + IntToStr(l->Fields(fIESIRI1_Codies1)->AsLargeInt()),
                               [&](TDataSet *g)
                               {
                                   // A group whose stock is already resolved, even in part, keeps
                                   // the management unit it was resolved from.
                                   if (g->Fields(fLIVRTOT_StocRezolvat)->AsFloat() != 0)
                                       return;
                                   Edit(g);
                                   g->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
                                   // The text shown joins the unit's name and the accounting
                                   // type's name, so it is rebuilt together with the code;
                                   // otherwise the grid would still show the old unit.
                                   g->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(
                                       GetDenGest(gest) + "\r" + GetDenIoArt(g->Fields(fLIVRTOT_CodIoArt)->AsLargeInt()));
                                   Post(g);
                               });
        });
}

void TFrmIesiri::Modificadelegat1Click(TObject *)
{
    // The delegate's button is passed as the sender, so the menu item follows the same path as a
    // click on it.
    BDelegatClick(BDelegat);
}
