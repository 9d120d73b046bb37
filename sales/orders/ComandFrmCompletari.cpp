// The order window's last pieces: a line's contract line chosen from its cell button, the resolved mark of the
// reservation lines, the automatic reservation of a client order's lines before a save, the fixed-asset lines of
// supplier orders when the firm keeps its fixed assets in full, the exported order mailed, and a service line's
// cost centre checked against its account's default centres.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "assets/MifixDB.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "lists/Lista.h"
#include "nomenclatures/NProiectSecDB.h"
#include "printing/eMailFrm.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/DBGrids.h"

using comandfrm::Cod;

// Sets up the resolved column of the reservation lines and the default automatic reservation. The
// empty pick list is the sign that the column is not prepared yet, so a second call does not add
// its entries twice.
void TFrmComenzi::LeagaCompletari()
{
    // 0 not yet on stock positions, 1 resolved
    if (TQlvDBColumn *c = LLivrTot->GetColumnByFieldName("StocRezolvat"); c && c->PickList()->Count() == 0)
    {
        c->PickList()->Add("0==..?");
        c->PickList()->Add(QString("1==") + QChar(0x2714));
        c->SetTranslateValue(true);
        c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }
    if (!RezervaAutomat)
        RezervaAutomat = [this] { RezervaAutomatLinii(); };
}

// Runs two existing click handlers one after the other with a null sender, so neither of them may
// depend on the control that called it.
void TFrmComenzi::RezervaAutomatLinii()
{
    GCmdRezColumns4TitleButtonClick(nullptr);
    BPrelAutClick(nullptr);
}

// Puts a chosen contract line on the current order line. It does nothing without a partner or on
// lines that have no CodContract1 column.
void TFrmComenzi::AlegeContractLinie(TControl *Ancora)
{
    TDataSet *l = Linii();
    const int64_t part = HI("Partener");
    if (part == 0 || !l->Active() || !l->FindField("CodContract1"))
        return;
    // The connection is created at the first use and kept for later ones, with the form as its
    // owner.
    if (!DCContr)
    {
        DCContr = new TQlvDBDataConnection(this);
        DCContr->SetName("DCContr");
        DCContr->AutoConnect = false;
        TQlvDBDataConnection *dc = DCContr;
        // The module is allocated when the connection is first opened, not when the window is. The
        // handler captures the connection itself and returns early once a dataset is attached.
        DCContr->OnConnect = [dc](TObject *)
        {
            if (dc->DataSet())
                return;
            TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
            dc->SetDataSet(ProiectSecDB->VLiniiContrF->GetView(0));
        };
    }
    DCContr->EnsureConnected();
    if (!ProiectSecDB)
        return;
    // the partner's contract lines of the line's article valid at the order's date
    ProiectSecDB->SetTipDoc(TipDoc());
    ProiectSecDB->SetCodPart(part);
    ProiectSecDB->SetCodObiect(Cod(l, "CodObiect"));
    ProiectSecDB->SetDataRef(H("DataDoc")->AsDateTime());
    TDataSet *v = DCContr->DataSet();
    // The view is shared by all lines, so it is closed and opened again after the parameters are
    // set; otherwise it could still show the rows of the previous line's article.
    v->Close();
    v->Open();
    TDataSet *ales = CautaInConexiune(DCContr, Ancora, Cod(l, "CodContract1"));
    if (!ales)
        return;
    intrarifrm::Edit(l);
    l->FieldByName("CodContract1")->SetAsLargeInt(ales->FieldByName("CODCONTRACT1")->AsLargeInt());
    // the lines carry the contract's number only where their view has it
    if (TField *nr = l->FindField("Contract"))
        nr->SetValue(ales->FieldByName("NrDoc")->Value());
    l->Post();
}

// ---- fixed-asset lines

void TFrmComenzi::AlegeArticoleLinie(TControl *Ancora, bool Multiplu)
{
    // An assigned AlegeArticole takes the place of the chooser of DocArtObj. With neither present
    // the call does nothing.
    if (AlegeArticole)
        AlegeArticole(Ancora, Multiplu);
    else if (DocArtObj)
        DocArtObj->SelecteazaArticole(Ancora, Multiplu);
}

// Opens the article chooser restricted to improvements of fixed assets, for the current line only.
void TFrmComenzi::AlegeImbunatatiriMF(TControl *Ancora)
{
    TSelectArtObj *s = DocArtObj ? DocArtObj->FSelArt : nullptr;
    if (!s)
        return;
    // Lifts the restriction on every exit, since the same chooser also serves ordinary lines.
    struct Limita
    {
        TSelectArtObj *S;
        ~Limita() { S->SetDoarImbMF(false); }
    } limita{s};
    s->SetDoarImbMF(true);
    // A view still open from an earlier choice is closed, so that the next one opens under the
    // restriction.
    s->CloseViewArt();
    if (s->FArtProps && s->FArtProps->Info())
        s->FArtProps->Info()->SetCaption("Imbunatatiri mijloace fixe");
    AlegeArticoleLinie(Ancora, false);
}

// Fills a fixed-asset line in three steps: the article, then the asset searched for by that
// article and this order, then the asset's improvement. MifixWay is cleared first and must have
// been set during the article choice, or the work ends there.
void TFrmComenzi::LinieMijlocFix(TControl *Ancora, bool LinieNoua)
{
    TDataSet *l = Linii();
    // MifixWay drops back to false however the method ends. It keeps its value through the last
    // step, the choice of the improvement.
    struct Final
    {
        TFrmComenzi *F;
        ~Final() { F->MifixWay = false; }
    } final{this};
    MifixWay = false;
    if (LinieNoua)
        l->Append();
    if (DocArtObj && DocArtObj->FSelArt)
        DocArtObj->FSelArt->CloseViewArt();
    AlegeArticoleLinie(Ancora, false);
    if (!MifixWay || !l->Active() || l->IsEmpty())
        return;
    // the asset search knows the order and the article the line was given
    const int64_t articol = Cod(l, "CodObiect");
    // The article is read into a local above because the line's CodObiect is set to 0 further
    // down, while the asset search still needs it.
    BagaValoriMFCurenteInManevra(false);
    TQlvDBModule::AllocModule(MifixDB, &TMifixDB::Make, Qlv32_MainSQLConnection);
    MifixDB->CodComanda = HI("CodComanda");
    MifixDB->CodObiect = articol;
    // The search limits live in the shared MifixDB, so they are zeroed on leaving; a later search
    // from elsewhere would otherwise inherit this order and article.
    struct Restrictii
    {
        ~Restrictii()
        {
            if (MifixDB)
                MifixDB->CodComanda = MifixDB->CodObiect = 0;
        }
    } restrictii;
    DCMifix->ReleaseDataConnection();
    DCMifix->SetDataSet(MifixDB->ViewImbunatatiri());
    if (TQlvDBDataViewProps *p = DCMifix->Props())
        p->OnChoose = [this](QChar &, TDataSet *d, bool &poate) { OnMFSelectat(d, poate); };
    // the line waits for its asset without an article
    intrarifrm::Edit(l);
    l->FieldByName("CodObiect")->SetAsLargeInt(0);
    l->FieldByName("UMSec")->SetAsLargeInt(0);
    l->FieldByName(l->FindField("DenObiect") ? "DenObiect" : "Den_Articol")->SetAsString(String());
    l->FieldByName("DenUM")->SetAsString(String());
    l->Post();
    TDataSet *a = CautaInConexiune(DCMifix, Ancora, Cod(l, "CodMifix"));
    // No answer, an empty answer and an asset code of 0 all count as no asset. A line appended by
    // this call is then deleted again.
    const int64_t mf = a && !a->IsEmpty() ? Cod(a, "CodMifix") : 0;
    if (mf == 0)
    {
        if (LinieNoua)
            l->Delete();
        return;
    }
    intrarifrm::Edit(l);
    l->FieldByName("CodMifix")->SetAsLargeInt(mf);
    // The asset is shown as inventory number, dash, name: 120 and Pompa give 120-Pompa.
    l->FieldByName("INFOMF")->SetAsString(a->FieldByName("NrInventar")->AsString() + "-" +
                                          a->FieldByName("Denumire")->AsString());
    l->FieldByName("GestAct")->SetAsLargeInt(Cod(a, "Gest"));
    l->Post();
    AlegeImbunatatiriMF(Ancora);
}

// ---- the exported order mailed

void TFrmComenzi::TextMailLista(TQlvLista *Lista, String &Subiect, String &Mesaj)
{
    // Both texts are emptied first, so a list without a subject or message, or no list at all,
    // leaves nothing from an earlier export.
    Subiect = Mesaj = String();
    if (!Lista)
        return;
    // A subject has to fit on one line, so its breaks become semicolons. The pair \r\n is replaced
    // before the single \n; in the opposite order a stray \r would stay behind. The message keeps
    // its breaks.
    if (TStringList *s = Lista->NamesParsed[hfListSubject].get())
        Subiect = StringReplace(StringReplace(s->Text(), "\r\n", ";", {rfReplaceAll}), "\n", ";", {rfReplaceAll});
    if (TStringList *m = Lista->NamesParsed[hfListMessage].get())
        Mesaj = m->Text();
}

// Mails the exported file to the addresses of the order's location and partner. The address list
// is loaded before it is read, and the order's code and type are put in globals before either way
// of sending.
void TFrmComenzi::TrimiteExportMail(const String &Fisier)
{
    IncarcaAdreseEmailSMS(HI("CodLocatie"), HI("Partener"), 0, 0, 0, 0);
    Qlv_CodDoc = HI("CodComanda");
    Qlv_TipDoc = TipDoc();
    const String adrese = GetEmailuriFromLista();
    if (TrimiteMail)
    {
        TrimiteMail(adrese, SubiectExport, MesajExport, Fisier);
        return;
    }
    if (!RecMail)
        RecMail = std::make_shared<TRecMail>();
    // The mail settings are kept in RecMail between mailings and are initialised again only while
    // CodServer is still 0.
    if (RecMail->CodServer == 0)
        InitRecMail(Qlv32_MainSQLConnection, 0, *RecMail);
    EmailFile(Qlv32_MainSQLConnection, *RecMail, adrese, SubiectExport, MesajExport, Fisier, true);
}

// ---- the cost centre of a service line

void TFrmComenzi::CheckResetCC()
{
    // Clears the cost centre of a service line when its account does not accept it. It applies to
    // types 8, 18 and 43, to lines of TipLinie "S" that have a centre. The line is left in edit,
    // without a Post.
    TDataSet *l = Linii();
    const int32_t t = TipDoc();
    if ((t != 8 && t != 18 && t != 43) || !KConst || !l->FindField("CodCentru") ||
        Trim(l->FieldByName("TipLinie")->AsString()) != "S" || Cod(l, "CodCentru") == 0)
        return;
    const int64_t obiect = Cod(l, "CodObiect");
    int64_t cont = 0;
    // The object's own service account comes first; the article's is looked up only when the
    // object gives 0.
    if (KConst->SetRecordNartObj(obiect) && KConst->GetNArtObj()->FindField("ContServiciu"))
        cont = iesirifrm::Intreg(KConst->GetNArtObj(), "ContServiciu");
    if (cont == 0 && KConst->SetRecordNart(GetArtOfObject(obiect)))
        cont = iesirifrm::Intreg(KConst->GetNArt(), "ContServiciu");
    TDataSet *def = KConst->CentreDef.get();
    // With no account or no open table of default centres there is nothing to compare with, and
    // the centre stays.
    if (cont == 0 || !def || !def->Active())
        return;
    if (intrarifrm::CentruRespins(def, cont, Cod(l, "CodCentru")))
    {
        intrarifrm::Edit(l);
        l->FieldByName("CodCentru")->SetAsLargeInt(0);
    }
}

// ---- the invoice a task asks of an order

void TFrmComenzi::FacturaPentruTask()
{
    // The destructor runs once the invoice command has returned or thrown, so the window leaves
    // its alpha blending and gets its exit click in both cases. Without a navigator or exit button
    // only the blending is undone.
    struct Inchide
    {
        TFrmComenzi *F;
        ~Inchide()
        {
            F->SetAlphaBlend(false);
            TWinControl *iesire = F->Nav ? F->Nav->BtnIesire() : nullptr;
            if (!iesire)
                return;
            if (F->PosteazaClick)
                F->PosteazaClick(iesire);
            else
                intrarifrm::PostClick(iesire);
        }
    } inchide{this};
    Generarefacturacatreclient1Click(this);
}
