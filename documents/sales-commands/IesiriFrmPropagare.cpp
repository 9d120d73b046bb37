// The sales window's commands that copy one value to many places: the registration prices of the document's new
// stock positions into the article prices, the current price to the same articles, an internal order to the lines,
// an intermediate account down the delivery rows and a remark to the lines of the same source documents; the
// delivery engines' events of the window and the translations of the current line's article.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/sales-commands/ObjTradFrm.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvEditMemo.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NProiectSecDB.h"
#include "sales/orders/NComandDB.h"
#include "tools/ModifPret.h"
#include "tools/Preturi.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <memory>
#include <vector>

using iesirifrm::In;
using iesirifrm::Intreg;

namespace
{
// A number as SQL text: "0.#######" with a decimal point whatever the format settings.
String NrSql(double X)
{
    return StringReplace(FormatFloat("0.#######", X), ",", ".", {rfReplaceAll});
}

// The controls of a dataset disabled for a batch and enabled again on every exit.
struct TFaraControale
{
    std::vector<TDataSet *> D;
    explicit TFaraControale(std::initializer_list<TDataSet *> d) : D(d)
    {
        for (TDataSet *x : D)
            if (x)
                x->DisableControls();
    }
    ~TFaraControale()
    {
        for (TDataSet *x : D)
            if (x)
                x->EnableControls();
    }
};
} // namespace

void TFrmIesiri::AfisareComenziCadou()
{
    if (Livrari)
    {
        Livrari->OnLivr1ValoricGenerat = [this](TObject *s) { Livrare1ValoricaGenerata(s); };
        Livrari->BeforeStartOperation = [this](TObject *s) { BeforeLivrStartOperation(s); };
        Livrari->AfterStopOperation = [this](TObject *s) { AfterLivrStopOperation(s); };
    }
    if (LIVR_Obj)
    {
        LIVR_Obj->BeforeStartInsertResturi = [this](TObject *s) { BeforeStartInsertResturi(s); };
        LIVR_Obj->AfterInsertResturi = [this](TObject *s) { AfterInsertResturi(s); };
    }
    if (TMenuItem *i = Meniu("Propagarepretinregistrareinnomenclator1"))
        i->SetVisible(TipDoc() == 14 && Antet()->Fields(fIESIRI_Codies)->AsLargeInt() >= 1 && !InEditare());
}

// ---- registration prices into the article prices ----

void TFrmIesiri::Propagarepretinregistrareinnomenclator1Click(TObject *)
{
    DoPretNouInNart();
}

void TFrmIesiri::DoPretNouInNart()
{
    TDataSet *h = Antet();
    const int64_t sub = h->Fields(fIESIRI_Subunitatea)->AsLargeInt();
    auto q = qlvtools::OpenSql(
        "SELECT \r  NSCURENT.CODOBIECT,\r  NSCURENT.PRETNOU,\r  NSCURENT.TVANEEX,\r  NSCURENT.CODCATPRET,\r  "
        "TL.PROCENT AS PROCTVA,\r  O.ROTUNJIRE\rFROM\r  <OWNER>.NARTOBJ O,\r  <OWNER>.TMP_NART_LUNA AL,\r  "
        "<OWNER>.TMP_NTVA_LUNA TL,\r(\r   SELECT \r    DISTINCT \r      NS.CODOBIECT,\r      NS.PRET AS PRETNOU,\r"
        "      NS.TVA AS TVANEEX,\r      CP.CODCATPRET \r   FROM \r     <OWNER>.NIRSTOC NS,\r     <OWNER>.NIR N,\r"
        "     <OWNER>.NGEST G\r     LEFT JOIN <OWNER>.NCATPRET CP ON COALESCE(G.CODCATPRET, 0) = CP.CODCATPRET, \r"
        "     <OWNER>.TMP_IOART_LUNA IO\r   WHERE\r     NS.CODNIR  = N.CODNIR\r     AND N.GEST  = G.CODGEST\r"
        "     AND N.CODIES = " +
        IntToStr(h->Fields(fIESIRI_Codies)->AsLargeInt()) + "\r" + "     AND IO.CODIOART = NS.CODIOART\r" +
        "     AND IO.DIFPRET = 1\r" + ")  NSCURENT\r" + " WHERE\r" + "   O.CODOBIECT       = NSCURENT.CODOBIECT\r" +
        "   AND AL.CODARTICOL = O.CODARTICOL\r" + "   AND AL.CODTVA     = TL.CODTVA");
    if (q->IsEmpty())
    {
        MultiLangMsgDlg("``Nu exista pozitii noi de stoc pe acest document", String(), mtInformation, taCenter, {mbOK},
                        mbOK, 0);
        return;
    }
    const bool sync = Constanta("SyncPretRetail") == 1, memo = Constanta("MemoModiPret") == 1;
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    for (q->First(); !q->Eof(); q->Next())
    {
        const int64_t obiect = q->FieldByName("CODOBIECT")->AsLargeInt();
        const double p = q->FieldByName("PRETNOU")->AsFloat(), t = q->FieldByName("PROCTVA")->AsFloat() / 100;
        const int r = int(q->FieldByName("ROTUNJIRE")->AsLargeInt());
        double cuTVA, faraTVA;
        if (q->FieldByName("TVANEEX")->AsFloat() != 0)
        {
            cuTVA = RoundPret(p, r);
            faraTVA = RoundPret(p / (1 + t), r);
        }
        else
        {
            cuTVA = RoundPret(p * (1 + t), r);
            faraTVA = RoundPret(p, r);
        }
        const int64_t cat = q->FieldByName("CODCATPRET")->AsLargeInt();
        const String cond = cat != 0 ? " PM.CODCATPRET = " + IntToStr(cat) + "\r" : String(" IMPLICIT = 1 \r");
        c->ExecuteDirect("UPDATE PRETM PM \rSET \r LEI = " + NrSql(cuTVA) + "\r" + " WHERE \r" + cond +
                         "  AND CODOBIECT = " + IntToStr(obiect) + " AND SUBUNITATEA = " + IntToStr(sub) + "\r" +
                         "  AND (SELECT TIP FROM NCATPRET C WHERE C.CODCATPRET = PM.CODCATPRET) = 1 ");
        c->ExecuteDirect("UPDATE PRETM PM \rSET \r LEI = " + NrSql(faraTVA) + "\r" + " WHERE \r" + cond +
                         " AND CODOBIECT = " + IntToStr(obiect) + " AND SUBUNITATEA = " + IntToStr(sub) + "\r" +
                         " AND (SELECT TIP FROM NCATPRET C WHERE C.CODCATPRET = PM.CODCATPRET) = 2 ");
        if (sync)
            MemoModifPretRetail(obiect, sub);
        if (memo)
            c->ExecuteDirect("BEGIN <PERFORM> PKG_GLOBALS.MEMO_MODIFICARE_PRET(" + IntToStr(obiect) + "," +
                             IntToStr(sub) + ");  END; ");
        // each article stays written when a later one fails
        c->ExecuteDirect("COMMIT");
    }
}

// ---- the current price to the same articles ----

void TFrmIesiri::Propagarepretlaarticolelesimilare1Click(TObject *)
{
    if (!AntetInEditare())
        return;
    TDataSet *l = Linii();
    intrarifrm::Post(l);
    if (l->IsEmpty())
        return;
    const double pu = l->Fields(fIESIRI1_Pu)->AsFloat();
    const int64_t linie = l->Fields(fIESIRI1_Codies1)->AsLargeInt(), obiect = l->Fields(fIESIRI1_Codobiect)->AsLargeInt();
    for (l->Last(); !l->Bof(); l->Prior())
    {
        if (l->Fields(fIESIRI1_Codies1)->AsLargeInt() != linie && l->Fields(fIESIRI1_Codobiect)->AsLargeInt() == obiect)
        {
            intrarifrm::Edit(l);
            l->Fields(fIESIRI1_Pu)->SetAsFloat(pu);
            intrarifrm::Post(l);
        }
        if (l->RecNo() <= 1)
            break;
    }
    l->First();
}

// ---- an internal order on the lines ----

void TFrmIesiri::DCCmdInt1Connect(TObject *)
{
    if (DCCmdInt1->DataSet())
        return;
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    ProiectSecDBCmdInt = true;
    DCCmdInt1->SetDataSet(ProiectSecDB->ViewMicCIActive->GetView(intptr_t(this) & 0x3FFFFFFF));
}

void TFrmIesiri::LArtDocColumns26TitleButtonClick(TObject *)
{
    if (!AntetInEditare())
        return;
    int64_t cod1 = 0, cod = 0;
    String nrDoc;
    if (AlegeComandaInterna)
    {
        if (AlegeComandaInterna(cod1, cod, nrDoc))
            AplicaComandaInterna(cod1, cod, nrDoc);
        return;
    }
    // the unfinished internal order lines of the producing unit, searched beside the column as if Enter was pressed
    if (!DCCmdInt1->EnsureConnected() || !DCCmdInt1->Props())
        return;
    ProiectSecDB->SetDoarGestiunea(Antet()->Fields(fIESIRI_Codgestprod)->AsLargeInt());
    ProiectSecDB->SetDoarObiectul(0);
    TDataSet *v = DCCmdInt1->DataSet();
    v->Close();
    v->Open();
    TQlvDBDataViewProps *p = DCCmdInt1->Props();
    p->OnChoose = [this](QChar &, TDataSet *d, bool &CanChoose)
    {
        CanChoose = true;
        AplicaComandaInterna(d->FieldByName("CODCOMANDA1")->AsLargeInt(), d->FieldByName("CODCOMANDA")->AsLargeInt(),
                             d->FieldByName("NRDOC")->AsString());
    };
    QChar k(13);
    p->ShowSearch(k, LArtDoc, -1, 0, -1);
}

void TFrmIesiri::AplicaComandaInterna(int64_t cod1, int64_t cod, const String &nrDoc)
{
    TIesiriDB *m = Modul();
    TDataSet *l = m->Iesiri1;
    intrarifrm::Post(l);
    auto legata = [m](int64_t CodIes1)
    {
        bool da = false;
        iesirifrm::PeClona(m->IesLink, String(), [&](TDataSet *r) { da = da || Intreg(r, "CodIes1") == CodIes1; });
        return da;
    };
    if (cod1 == 0)
    {
        for (l->First(); !l->Eof(); l->Next())
            if (!legata(l->Fields(fIESIRI1_Codies1)->AsLargeInt()))
            {
                intrarifrm::Edit(l);
                l->Fields(fIESIRI1_Codcmdint1)->SetAsLargeInt(0);
                l->FieldByName("CmdInt")->Clear();
                intrarifrm::Post(l);
            }
        return;
    }
    if (Constanta("CmdIntAllBC") == 2)
    {
        if (MultiLangMsgDlg("Completez comanda interna " + nrDoc + " la toate liniile fara comanda?``", String(),
                            mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
            return;
        for (l->First(); !l->Eof(); l->Next())
            if (l->Fields(fIESIRI1_Codcmdint1)->AsLargeInt() == 0)
            {
                intrarifrm::Edit(l);
                l->Fields(fIESIRI1_Codcmdint1)->SetAsLargeInt(cod1);
                l->FieldByName("CmdInt")->SetAsString(nrDoc);
                intrarifrm::Post(l);
            }
        return;
    }
    if (MultiLangMsgDlg("Refac legatura suplimentara cu comanda interna la toate liniile.#Continui?", String(),
                        mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    // RefaLinkStruct: the links rebuilt from the chosen order's structure
    TDataSet *pl = m->IesProdLink;
    TFaraControale fara{l, pl};
    if (pl && pl->Active())
    {
        pl->SetFiltered(false);
        while (!pl->IsEmpty())
        {
            pl->First();
            pl->Delete();
        }
    }
    for (l->First(); !l->Eof(); l->Next())
    {
        intrarifrm::Edit(l);
        l->Fields(fIESIRI1_Codcmdint1)->SetAsLargeInt(0);
        l->FieldByName("CmdInt")->Clear();
        l->Fields(fIESIRI1_Nrdoclink)->Clear();
        intrarifrm::Post(l);
    }
    TQlvDBSQLTable structura(nullptr);
    PreiaStructuraComandaInterna(cod, &structura, false);
    for (l->First(); !l->Eof(); l->Next())
    {
        const int64_t obiect = l->Fields(fIESIRI1_Codobiect)->AsLargeInt();
        for (structura.First(); !structura.Eof(); structura.Next())
            if (structura.FieldByName("Component")->AsLargeInt() == obiect)
            {
                intrarifrm::Edit(l);
                l->Fields(fIESIRI1_Codcmdint1)->SetAsLargeInt(structura.FieldByName("CodComanda1")->AsLargeInt());
                l->FieldByName("CmdInt")->SetAsString(nrDoc);
                intrarifrm::Post(l);
                break;
            }
    }
}

// ---- the intermediate account down the delivery rows ----

void TFrmIesiri::LLivrTotColumns8TitleButtonClick(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *lt = m->LivrTot, *l1 = m->Livr1;
    if (!lt->Active() || lt->IsEmpty())
        return;
    intrarifrm::Post(lt);
    const Variant x = lt->Fields(fLIVRTOT_ContIntermed)->Value();
    TFaraControale fara{lt};
    struct TFaraFiltru
    {
        TDataSet *D;
        String Vechi;
        bool Filtrat;
        ~TFaraFiltru()
        {
            D->SetFilter(Vechi);
            D->SetFiltered(Filtrat);
        }
    } faraFiltru{l1, l1->Filter(), l1->Filtered()};
    for (lt->Next(); !lt->Eof(); lt->Next())
    {
        const int64_t linie = lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt();
        if (lt->Fields(fLIVRTOT_Cant)->AsFloat() <= 0 || lt->Fields(fLIVRTOT_CodProdComp)->AsLargeInt() <= 0)
            continue;
        bool gasita = false;
        iesirifrm::PeClona(m->Iesiri1, String(),
                           [&](TDataSet *r) { gasita = gasita || r->Fields(fIESIRI1_Codies1)->AsLargeInt() == linie; });
        if (!gasita || m->MarfaNesosita(linie))
            continue;
        intrarifrm::Edit(lt);
        lt->Fields(fLIVRTOT_ContIntermed)->SetValue(x);
        intrarifrm::Post(lt);
        l1->SetFilter("CodIes1 = " + IntToStr(linie));
        l1->SetFiltered(true);
        for (l1->First(); !l1->Eof(); l1->Next())
        {
            intrarifrm::Edit(l1);
            l1->Fields(fLIVR1_ContIntermed)->SetValue(x);
            intrarifrm::Post(l1);
        }
    }
}

// ---- a remark to the lines of the same source ----

void TFrmIesiri::LArtDocOBSERVATIITitleButtonClick(TObject *)
{
    TDataSet *l = Linii();
    if (l->IsEmpty())
        return;
    const String s = l->Fields(fIESIRI1_Nrdoclink)->AsString();
    intrarifrm::Edit(l);
    const String titlu = s.isEmpty() ? String() : "Pentru toate \"" + s + "\"";
    TField *obs = l->Fields(fIESIRI1_Obs);
    const bool ok = EditeazaObservatii ? EditeazaObservatii(titlu, obs)
                                       : InplaceGetMemo(LArtDoc, LArtDoc->Font(), obs, false, titlu) > 0;
    if (!ok || s.isEmpty())
        return;
    intrarifrm::Post(l);
    const int64_t curenta = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    const String text = obs->AsString();
    TFaraControale fara{l};
    for (l->First(); !l->Eof(); l->Next())
        if (l->Fields(fIESIRI1_Nrdoclink)->AsString() == s && l->Fields(fIESIRI1_Obs)->AsString() != text)
        {
            intrarifrm::Edit(l);
            l->Fields(fIESIRI1_Obs)->SetAsString(text);
            intrarifrm::Post(l);
        }
    l->Locate("CodIes1", Variant(curenta));
}

// ---- the delivery engines' events ----

void TFrmIesiri::Livrare1ValoricaGenerata(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *d = m->Livr1;
    const int64_t linie = d->Fields(fLIVR1_CodIes1)->AsLargeInt();
    bool gasita = false;
    double cantUM1 = 0;
    iesirifrm::PeClona(m->Iesiri1, String(),
                       [&](TDataSet *r)
                       {
                           if (!gasita && r->Fields(fIESIRI1_Codies1)->AsLargeInt() == linie)
                           {
                               gasita = true;
                               cantUM1 = r->Fields(fIESIRI1_Cantum1)->AsFloat();
                           }
                       });
    if (!gasita)
        return;
    intrarifrm::Edit(d);
    d->Fields(fLIVR1_CantUM1)->SetAsFloat(cantUM1);
    intrarifrm::Post(d);
}

void TFrmIesiri::BeforeLivrStartOperation(TObject *)
{
    LLivrTot->SetVisible(false);
}

void TFrmIesiri::AfterLivrStopOperation(TObject *)
{
    LLivrTot->SetVisible(true);
}

void TFrmIesiri::BeforeStartInsertResturi(TObject *)
{
    LLivrTot->SetVisible(false);
}

void TFrmIesiri::AfterInsertResturi(TObject *)
{
    LLivrTot->SetVisible(true);
}

// ---- translations of the line's article ----

void TFrmIesiri::xTradClick(TObject *)
{
    TDataSet *l = Linii();
    GetTraduceri(l && l->Active() && !l->IsEmpty() ? l->Fields(fIESIRI1_Codobiect)->AsLargeInt() : 0);
}
