// The consumption note a production report opens: its planned materials taken against the internal orders by the
// source-document chooser, then its supplementary materials line by line with the stock they were taken from.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/SelAvizCmd.h"
#include "documents/outputs/IesiriCols.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <memory>

using namespace iesirifrm;
using intrarifrm::Edit;
using intrarifrm::Post;

namespace
{
// The CR LF pairs go first; replacing the single LF first would leave a stray CR behind. With ";"
// the text "A", CR LF, "B" becomes "A;B".
String Inlocuit(const String &s, const String &Cu)
{
    String r = StringReplace(s, "\r\n", Cu, {rfReplaceAll});
    return StringReplace(r, "\n", Cu, {rfReplaceAll});
}
} // namespace

void TFrmIesiri::CompleteazaBCFromTabela()
{
    TIesiriDB *m = Modul();
    TDataSet *h = Antet();
    // 1
    g_ProcTVADoc = -1;
    // The destructor resets both flags and the VAT override on every exit, including the early
    // return and an exception.
    struct Sfarsit
    {
        bool &A, &B;
        ~Sfarsit()
        {
            A = B = false;
            g_ProcTVADoc = -1;
        }
    } sfarsit{flgFromImport, flgFromAvizCmd};
    // Raised after the guard exists, so they cannot stay set. They tell the rest of the form that
    // lines now come from an import and from the chooser.
    flgFromImport = flgFromAvizCmd = true;
    // 2
    auto s = std::make_unique<TESelAvizCmd>(
        TipDoc(), int32_t(h->Fields(fIESIRI_Codgestprod)->AsLargeInt()), h->Fields(fIESIRI_Datadoc)->AsDateTime(),
        m->Iesiri1, m->IesProdLink, m->IesProdLinkInitial, int32_t(h->Fields(fIESIRI_Moneda)->AsLargeInt()),
        int32_t(h->Fields(fIESIRI_Codlocatie)->AsLargeInt()), m->DoarDePeComanda, m->FromGenerator, m->TablaConsum,
        false, m->TablaEchiv, m->TablaConsumSuplim, Constanta("LegaturaCmdIesProd") == 2, false);
    // The chooser hands its lines back to the form through these callbacks. They capture this, and
    // the chooser is destroyed when the method ends.
    s->AfterLineImported = [this](TDataSet *d) { AfterLinieComandaImportata(d); };
    s->DoDeleteDocRecord = [this](TObject *x) { BDelArtClick(x); };
    s->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    s->TipTVADoc = int32_t(h->Fields(fIESIRI_Tiptva)->AsLargeInt());
    s->DsLocatiiPart = DsLocatii;
    // 3
    if (s->ViewNesosite && s->ViewNesosite->Active() && !s->ViewNesosite->IsEmpty())
    {
        // The chooser runs just when its ViewNesosite has rows; the rate and FromGenerator must be
        // set before it starts.
        s->CursFacturare = Nr(h, "CursDoc");
        s->FromGenerator = Constanta("BCFromCIAutomat") == 1 || m->FromRaportareTouch;
        // An assigned RuleazaSelectie takes the place of the chooser's own run and receives the
        // same prepared object.
        if (RuleazaSelectie)
            RuleazaSelectie(s.get());
        else
            s->DoSelectAvizCmd();
    }
    // 4
    if (!s->ArticoleGenerate)
        return;
    // The note is built in front of the existing one: remarks "A;B", orders "12,13" and an old
    // note "x" give "A;B - 12,13 x". With no remarks and no orders the old note stays as it is.
    const String obs = s->ListaObs ? Inlocuit(Trim(s->ListaObs->Text()), ";") : String(),
                 cmd = s->ListaCmdInt ? Inlocuit(Trim(s->ListaCmdInt->Text()), ",") : String(),
                 vechi = h->Fields(fIESIRI_Obs)->AsString();
    String nou = vechi;
    if (!obs.isEmpty())
        nou = obs + " - " + cmd + " " + vechi;
    else if (!cmd.isEmpty())
        nou = cmd + " " + vechi;
    // The people go at the end of the note, after the old text, joined by commas.
    if (m->ListaPers && m->ListaPers->Count() > 0)
        nou += "; " + Inlocuit(Trim(m->ListaPers->Text()), ", ");
    Edit(h);
    h->Fields(fIESIRI_Obs)->SetAsString(nou);
}

void TFrmIesiri::LinieNoua(int64_t Obiect, const String &Denumire, const std::function<void(TDataSet *)> &Completeaza)
{
    TDataSet *l = Linii();
    // written as the source's own data, without the line's reactions (the placement follows)
    const bool skip = SkipDtCh;
    SkipDtCh = true;
    // Restores the value found on entry instead of false, so a caller that had already silenced
    // the reactions keeps them silenced.
    struct Reface
    {
        bool &F;
        bool V;
        ~Reface() { F = V; }
    } reface{SkipDtCh, skip};
    // The index is taken before Append, while the new row is not yet among the lines.
    const int64_t index = GetLastIes1IndexLocal() + 1;
    l->Append();
    l->Fields(fIESIRI1_Indexlocal)->SetAsLargeInt(index);
    l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(Obiect);
    l->Fields(fIESIRI1_Denobiect)->SetAsString(Denumire);
    l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
    // Runs after the defaults and can override them, as DateArticolLinie does with the line type;
    // the row is posted once, with everything filled in.
    Completeaza(l);
    Post(l);
}

void TFrmIesiri::LinieNouaArticol(int64_t Obiect, const String &Denumire, bool ContServiciu)
{
    LinieNoua(Obiect, Denumire, [&](TDataSet *l) { DateArticolLinie(l, Obiect, ContServiciu); });
}

void TFrmIesiri::DateArticolLinie(TDataSet *l, int64_t Obiect, bool ContServiciu)
{
    // If the article's monthly record or its object record is not found, the line keeps the
    // defaults from LinieNoua: type "=" and parity 1.
    if (KConst && KConst->SetInfoObiectLuna(Obiect) && KConst->SetRecordNartObj(Obiect))
    {
        TDataSet *luna = KConst->GetNArtObjLuna(), *o = KConst->GetNArtObj();
        // Stays "0" when the article has no type, and the line is then treated as goods.
        String tipArticol = "0";
        int64_t cont = 0;
        if (KConst->SetRecordNart(Intreg(o, "CODARTICOL")))
        {
            TDataSet *a = KConst->GetNArt();
            if (TField *f = a->FindField("TIPARTICOL"); f && !f->IsNull())
                tipArticol = Trim(f->AsString());
            cont = Intreg(a, "CONTSERVICIU");
        }
        // An article type other than "0" makes a service line "S", which SuplimentareBCFromTabela
        // does not deliver from stock.
        l->Fields(fIESIRI1_Tiplinie)->SetAsString(tipArticol != "0" ? "S" : "=");
        ScrieNr(l, "Rotunjire", Nr(o, "ROTVALUTA"));
        // VAT and units come from the article's monthly record; a column it lacks leaves the
        // line's field untouched.
        if (TField *f = luna->FindField("PROCENT"))
            l->Fields(fIESIRI1_Proctva)->SetValue(f->Value());
        if (TField *f = luna->FindField("UMSEC"))
            l->Fields(fIESIRI1_Umsec)->SetValue(f->Value());
        if (TField *f = luna->FindField("DEN_UM1"))
            l->Fields(fIESIRI1_Denum)->SetValue(f->Value());
        if (TField *f = luna->FindField("CODTVA"))
            l->Fields(fIESIRI1_Codtva)->SetValue(f->Value());
        // The service account is written on request and for service lines alone.
        if (ContServiciu && tipArticol != "0")
        {
            ScrieNr(l, "ContServ", double(cont));
            if (TField *f = l->FindField("SimbolContServ"))
                f->SetAsString(KConst->SimbolCont(cont));
        }
    }
}

void TFrmIesiri::SuplimentareBCFromTabela()
{
    TIesiriDB *m = Modul();
    TDataSet *c = m->TablaConsum, *l = m->Iesiri1, *lt = m->LivrTot, *rez = m->TablaRez;
    if (!c || !c->Active())
        return;
    flgFromImport = true;
    // Whatever ends the loop, the import flag is lowered and the filter on the stock table is
    // removed.
    struct Sfarsit
    {
        bool &F;
        TDataSet *R;
        ~Sfarsit()
        {
            F = false;
            if (R)
                R->SetFiltered(false);
        }
    } sfarsit{flgFromImport, rez};
    for (c->First(); !c->Eof(); c->Next())
    {
        // The planned materials are in the same table; just the rows marked as supplementary
        // become new lines here.
        if (Intreg(c, "Supliment") != 1)
            continue;
        const int64_t obiect = Intreg(c, "CODOBIECT");
        // 1, 2
        LinieNouaArticol(obiect, iesirifrm::Text(c, "DENUMIRE"), false);
        // 3
        AfterArticolSelectat(l);
        // 4
        Edit(l);
        if (const int64_t cmd = Intreg(c, "CODCOMANDA1"); cmd != 0)
        {
            ScrieNr(l, "CodCmdInt1", double(cmd));
            if (TField *f = l->FindField("CmdInt"))
                f->SetAsString(iesirifrm::Text(c, "NrDoc"));
        }
        const double cant = Nr(c, "Raportat");
        // The quantity is written once the article and the order link are on the line, and the
        // post comes before the line's code is read for the delivery.
        Edit(l);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(cant);
        Post(l);
        // 5
        const int64_t cod = l->Fields(fIESIRI1_Codies1)->AsLargeInt(), gest = Intreg(c, "CodGest"),
                      ioart = Intreg(c, "CodIOArt");
        // a service is not delivered from stock
        if (l->Fields(fIESIRI1_Tiplinie)->AsString() != "=")
            continue;
        // A delivery row may already exist for this line. It is then updated and keeps its
        // quantity and parity, so the line does not get a second one.
        if (!lt->Locate("CodIesInt1", Variant(static_cast<long long>(cod)), {}))
        {
            lt->Append();
            lt->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(cod);
            lt->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(obiect);
            lt->Fields(fLIVRTOT_Cant)->SetAsFloat(cant);
            lt->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
        }
        else
            lt->Edit();
        // Two scalar subselects in one row: a code without a match gives an empty name and does
        // not lose the other.
        auto den = qlvtools::OpenSql("SELECT (SELECT DEN_GEST FROM <OWNER>.NGEST WHERE CODGEST = " + IntToStr(gest) +
                                     "), (SELECT DEN_IOART FROM <OWNER>.IOART WHERE CODIOART = " + IntToStr(ioart) +
                                     ")");
        lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
        lt->Fields(fLIVRTOT_GestImplicita)->SetAsLargeInt(gest);
        lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(ioart);
        lt->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(den->Fields(0)->AsString() + "\r" + den->Fields(1)->AsString());
        lt->Post();
        // 6
        if (!rez || !rez->Active() || rez->IsEmpty())
            continue;
        // The filter is switched off before its text changes, then set to the stock rows taken for
        // this consumption row, matched by its CodIes1.
        rez->SetFiltered(false);
        rez->SetFilter("CodRezolvare = " + IntToStr(Intreg(c, "CodIes1")));
        rez->SetFiltered(true);
        double luat = 0;
        TDataSet *l1 = m->Livr1;
        for (rez->First(); !rez->Eof(); rez->Next())
        {
            l1->Append();
            // The position is tied both to the delivered article and, through CodIes1 below, to
            // the line; the form's price sums use both links.
            l1->Fields(fLIVR1_CodLivrTot)->SetAsLargeInt(lt->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt());
            ScrieNr(l1, "CodLivr", Nr(lt, "CodLivr"));
            l1->Fields(fLIVR1_CodIes1)->SetAsLargeInt(cod);
            l1->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(Intreg(rez, "CodNIRStoc"));
            ScrieNr(l1, "CodNirSer", Nr(rez, "CodNIRSer"));
            ScrieNr(l1, "UmSec", Nr(c, "UMSec"));
            ScrieNr(l1, "CantUM1", Nr(rez, "RezolvatUM1"));
            ScrieNr(l1, "CantUM2", Nr(rez, "RezolvatUM2"));
            l1->Fields(fLIVR1_Paritate)->SetAsFloat(Nr(c, "Paritate"));
            ScrieNr(l1, "Gest", double(gest));
            ScrieNr(l1, "CodIOArt", Nr(rez, "CodIOArt"));
            l1->Fields(fLIVR1_CodObiect)->SetAsLargeInt(Intreg(rez, "CodObiect"));
            ScrieNr(l1, "CodLocatie", Nr(rez, "CodLocatie"));
            // the quantity last: its reaction prices the line and may post the row
            l1->Fields(fLIVR1_Cant)->SetAsFloat(Nr(rez, "Rezolvat"));
            Post(l1);
            luat += Nr(rez, "Rezolvat");
        }
        rez->SetFiltered(false);
        // The comparison allows for floating point noise: 0.1 + 0.2 counts as 0.3. With 2.5 taken
        // out of 3 the delivery is not marked as resolved.
        if (std::fabs(luat - l->Fields(fIESIRI1_Cant)->AsFloat()) < 1e-9)
        {
            // Located again because posting the positions may have moved the delivery table off
            // this line's row.
            lt->Locate("CodIesInt1", Variant(static_cast<long long>(cod)), {});
            lt->Edit();
            lt->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
            lt->Post();
        }
    }
}
