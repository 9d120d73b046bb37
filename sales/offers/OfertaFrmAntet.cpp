// The offer window's header: the partner or the partner class the offer is for with the partner's details (fiscal
// code, location, contact, agent, currency, discount), the partner's article names carried into the lines, the
// header following its own changes and another offer becoming current, the offer codes of the lines rebuilt, the
// currency guard, the partner's debts and the validity days.
#include "sales/offers/OfertaFrm.h"

#include "sales/offers/NOfertaDB.h"

#include "documents/CarneteDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "nomenclatures/PersContactFrm.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

namespace
{
// Counts dsSetKey as editing as well, besides edit and insert. It tests the state without changing
// it.
bool InEditare(TDataSet *d)
{
    return d->State() == dsEdit || d->State() == dsInsert || d->State() == dsSetKey;
}

// A missing dataset and a missing field both give 0, which the callers here read as "no code
// chosen", so optional columns need no check of their own.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->AsLargeInt() : 0;
}

// Walks the lines with the display suspended; the current line comes back and the display resumes on every exit.
template <class TPas>
void PeLinii(TDataSet *l, TPas Pas)
{
    if (!l->Active())
        return;
    // The bookmark has to be taken before First moves the cursor. An empty dataset may give an
    // empty one, which the destructor below tests for.
    const TBookmark b = l->GetBookmark();
    l->DisableControls();
    struct Reia
    {
        TDataSet *l;
        TBookmark b;
        ~Reia()
        {
            // The position comes back before the controls are enabled, so bound controls redraw on
            // the user's own line and not on the last one walked.
            if (!b.isEmpty() && l->BookmarkValid(b))
                l->GotoBookmark(b);
            l->EnableControls();
        }
    } reia{l, b};
    for (l->First(); !l->Eof(); l->Next())
        Pas(l);
}

// Writes one field and posts at once, so the line is out of edit mode before the walk in PeLinii
// moves on. It expects the dataset to stand on the line to change.
void ScrieLinie(TDataSet *l, const char *Camp, const String &Valoare)
{
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    l->FieldByName(Camp)->SetAsString(Valoare);
    l->Post();
}
} // namespace

// ---- A. the partner

void TFrmOferta::BPartComeback(TObject *)
{
    // OldPart is the last partner accepted for this header, so comparing with it tells a real
    // change from the same partner picked again. The question is put only when there are lines to
    // reload.
    const int64_t part = BPart->KeyValue();
    if (part != OldPart && Linii()->Active() && !Linii()->IsEmpty() &&
        !Intreaba("La schimbarea partenerului se vor reincarca detaliile articolelor deja introduse! Continuati?",
                  true))
    {
        // On refusal the header gets the former partner back before Abort. Abort raises a silent
        // exception, so the reload below is not reached and OldPart stays valid.
        Scrie("Partener", Variant(OldPart));
        Abort();
    }
    if (part != OldPart)
        DoAfterPartSelectat(DCPart->DataSet());
}

void TFrmOferta::DoAfterPartSelectat(TDataSet *DataSet)
{
    // This must come before the fiscal code is written, because DoDetaliiPartener blanks
    // CodFiscal. In the reverse order the new partner's code would be lost.
    DoDetaliiPartener();
    Scrie("CodFiscal", Variant(Cod(DataSet, "Cod_CodFiscal")));
    int64_t moneda = 0;
    if (Client())
    {
        moneda = K("MonedaOFE");
        if (TField *f = DataSet ? DataSet->FindField("Discount") : nullptr)
            Scrie("DiscountPart", Variant(f->AsFloat()));
    }
    // A client offer takes the MonedaOFE setting first and the partner's currency when that is 0.
    // With MonedaOFE = 0 and CodMoneda = 2 the result is 2, with MonedaOFE = 1 it is 1. A supplier
    // offer takes the partner's currency.
    if (moneda == 0 || Furnizor())
        moneda = Cod(DataSet, "CodMoneda");
    if (HI("Moneda") != moneda)
        Scrie("Moneda", Variant(moneda));
    if (!Testare())
    {
        // the view's "TOATE" row (code 0) is no location of the partner
        TDataSet *loc = DsLocatii->DataSet();
        int locatii = 0;
        // Holds the last real location met, so it means something only when the count ends at
        // exactly 1.
        int64_t singura = 0;
        if (loc && loc->Active())
            for (loc->First(); !loc->Eof(); loc->Next())
                if (Cod(loc, "CodAgenda") != 0)
                {
                    ++locatii;
                    singura = Cod(loc, "CodAgenda");
                }
        // DoDetaliiPartener has already zeroed a location that is not in this partner's list, so a
        // code still present here belongs to the partner and is kept.
        if (locatii > 0 && HI("CodLocatie") == 0)
        {
            if (locatii == 1)
            {
                // The counting loop left the dataset at its end. It is moved back to the single
                // location because AfterLocatieChoosen reads the agent from the current row.
                loc->Locate("CodAgenda", Variant(singura));
                Scrie("CodLocatie", Variant(singura));
                AfterLocatieChoosen(loc);
            }
            else
                DeschideLookup(BSediu);
        }
    }
    SchimbaCaractClient();
    // The lookup's own key stands in when the dataset is missing or gives no code. The value
    // becomes the baseline for the next comparison in BPartComeback.
    OldPart = Cod(DataSet, "CodPart") != 0 ? Cod(DataSet, "CodPart") : BPart->KeyValue();
    // An offer is for a partner or for a class, so choosing one clears the other in the remembered
    // value, the lookup and the header. OldClasaP goes to 0 first, so BClasaPartComeback would see
    // no change to ask about.
    if (OldClasaP != 0)
    {
        OldClasaP = 0;
        BClasaPart->SetKeyValue(0);
        Scrie("CodClaseP", Variant(int64_t(0)));
    }
}

// ---- B. the partner's details

void TFrmOferta::DoDetaliiPartener()
{
    // Each detail follows the same order: the partner is set for the list, the list is reopened,
    // and then the header's code is checked against it. Checking before the reopening would test
    // the code against the former partner's list.
    const int64_t part = BPart->KeyValue();
    Scrie("CodFiscal", Variant());
    SetPartenerCurent_CF(part);
    Redeschide(DSCodFiscal);
    // TestInitCodFiscal
    if (HI("CodFiscal") != 0)
    {
        // A fiscal code the reopened list does not hold, or a list that is missing, resets the
        // field to 0.
        TDataSet *cf = DSCodFiscal->DataSet();
        if (!cf || !cf->Locate("Cod_CodFiscal", Variant(HI("CodFiscal"))))
            Scrie("CodFiscal", Variant(int64_t(0)));
    }
    SetPartenerCurent_Locatii(part);
    Redeschide(DsLocatii);
    // TestInitCodLocatie
    if (HI("CodLocatie") != 0)
    {
        // Same rule for the location: it survives a change of partner only if the new list holds
        // its code. A 0 here lets DoAfterPartSelectat choose a location afterwards.
        TDataSet *loc = DsLocatii->DataSet();
        if (!loc || !loc->Locate("CodAgenda", Variant(HI("CodLocatie"))))
            Scrie("CodLocatie", Variant(int64_t(0)));
    }
    SetPartenerCurent(part);
    // the contacts module exists once its lookup is connected
    DSPersC->EnsureConnected();
    // The parameter must be set before the contacts are reopened below, or the list would still be
    // read for the former partner.
    if (DBPersContact)
        DBPersContact->SetIntVar(100, part);
    Redeschide(DSPersC);
    // TestInitCodContact
    TDataSet *pc = DSPersC->DataSet();
    // A contact already in the header is kept if the new partner has it too. Otherwise the first
    // contact with Implicit = 1 replaces it, or 0 when none is so marked.
    if (HI("CodPersC") != 0 && pc && pc->Locate("CodPersC", Variant(HI("CodPersC"))))
        return;
    int64_t implicit = 0;
    if (pc && pc->Active())
        for (pc->First(); !pc->Eof(); pc->Next())
            if (Cod(pc, "Implicit") == 1)
            {
                // Taken by position, not by name, so the contact's code has to stay the first
                // column of this list.
                implicit = pc->Fields(0)->AsLargeInt();
                break;
            }
    Scrie("CodPersC", Variant(implicit));
}

// ---- C. the location

void TFrmOferta::AfterLocatieChoosen(TDataSet *Sender)
{
    if (!Testare())
    {
        TDataSet *pc = DSPersC->DataSet();
        // A contact is looked for only while the header has none: a single one is taken straight
        // away, and with several the lookup opens for the user to choose.
        if (pc && pc->Active() && !pc->IsEmpty() && HI("CodPersC") == 0)
        {
            if (pc->RecordCount() == 1)
            {
                pc->First();
                Scrie("CodPersC", Variant(Cod(pc, "CodPersC")));
            }
            else
                DeschideLookup(BContact);
        }
    }
    // With agent 5 in the header and 8 on the location, 8 replaces 5 without a question when
    // Drept("AGENTIESIRI") is false; when it is true the user decides. An empty header agent takes
    // the location's, and a location without an agent leaves the header's alone.
    const int64_t agent = Cod(Sender, "CodAgent");
    if (HI("Agent") == 0)
        Scrie("Agent", Variant(agent));
    else if (agent == 0 || agent == HI("Agent"))
        return;
    else if (!Drept("AGENTIESIRI"))
        Scrie("Agent", Variant(agent));
    else if (AcceptSchimbareAgent())
        Scrie("Agent", Variant(agent));
}

// Reached only when both agents are set and differ. A true answer lets the location's agent
// overwrite the header's.
bool TFrmOferta::AcceptSchimbareAgent()
{
    return Intreaba("Agentul asignat sediului selectat difera de agentul deja introdus ! ## Preiau noul agent ?", true);
}

// ---- D. the partner class

void TFrmOferta::BClasaPartComeback(TObject *)
{
    // Mirrors BPartComeback for the partner class: OldClasaP is the baseline, and a refusal puts
    // it back in the header before Abort stops the rest.
    const int64_t clasa = BClasaPart->KeyValue();
    if (clasa != OldClasaP && Linii()->Active() && !Linii()->IsEmpty() &&
        !Intreaba("Aceasta schimbare presupune reincarcarea detaliilor articolelor deja introduse. Continui?", true))
    {
        Scrie("CodClaseP", Variant(OldClasaP));
        Abort();
    }
    if (clasa != OldClasaP)
        DoAfterClasaPSelectata(DCClasePart->DataSet());
}

void TFrmOferta::DoAfterClasaPSelectata(TDataSet *DataSet)
{
    // The lines are refreshed before the partner is cleared. With TipBeneficiar = 1 the names are
    // looked up by class, so a partner still in the header does not influence them.
    SchimbaCaractClient();
    OldClasaP = Cod(DataSet, "CodClaseP") != 0 ? Cod(DataSet, "CodClaseP") : BClasaPart->KeyValue();
    if (OldPart != 0)
    {
        OldPart = 0;
        // The lookup must be at 0 before DoDetaliiPartener runs, because that method reads the
        // partner from the lookup's key and not from the header. It then reopens the lists for
        // partner 0.
        BPart->SetKeyValue(0);
        Scrie("Partener", Variant(int64_t(0)));
        DoDetaliiPartener();
    }
}

// ---- E. the partner's article names in the lines

void TFrmOferta::SchimbaCaractClient()
{
    // Rebuilds dsArtCli from the lines, one record per article with Count as the number of lines
    // that carry it. Lines with articles 7, 7 and 9 give 7 with Count 2 and 9 with Count 1, and
    // the database is asked twice, not three times.
    const bool peClase = HI("TipBeneficiar") == 1;
    const int64_t cod = peClase ? HI("CodClaseP") : HI("Partener");
    // The stored names belong to the former beneficiary. Without emptying, Locate would find them
    // and the lines would keep them, and the counts would be added on top of the old ones.
    dsArtCli->EmptyDataSet();
    PeLinii(Linii(), [&](TDataSet *l) {
        const int64_t obiect = Cod(l, "CodObiect");
        if (dsArtCli->Locate("CodObiect", Variant(obiect)))
        {
            dsArtCli->Edit();
            dsArtCli->FieldByName("Count")->SetAsLargeInt(dsArtCli->FieldByName("Count")->AsLargeInt() + 1);
            dsArtCli->Post();
        }
        else
        {
            dsArtCli->Append();
            dsArtCli->FieldByName("CodObiect")->SetAsLargeInt(obiect);
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(NVLConnection(nullptr));
            // When the beneficiary has no names of its own for the article, the record keeps them
            // blank and is still added, so that it can be counted and the query is not repeated
            // for the next line.
            if (GetRecNArtCli(obiect, cod, q, peClase))
            {
                dsArtCli->FieldByName("DenArtCli")->SetAsString(q.FieldByName("Denumire")->AsString());
                dsArtCli->FieldByName("CodExtCli")->SetAsString(q.FieldByName("CodExtern")->AsString());
                dsArtCli->FieldByName("CodLaClient")->SetAsString(q.FieldByName("CodLaClient")->AsString());
                dsArtCli->FieldByName("CodClaseP")->SetAsLargeInt(Cod(&q, "CodClaseP"));
                dsArtCli->FieldByName("CodExtOfe")->SetAsString(l->FieldByName("CodExtOfe")->AsString());
            }
            dsArtCli->FieldByName("Count")->SetAsLargeInt(1);
            dsArtCli->Post();
        }
        if (l->State() != dsEdit && l->State() != dsInsert)
            l->Edit();
        // The names are copied even when blank, which wipes those of the former beneficiary from
        // the line.
        for (const char *c : {"DenArtCli", "CodExtCli", "CodLaClient"})
            l->FieldByName(c)->SetAsString(dsArtCli->FieldByName(c)->AsString());
        l->Post();
    });
}

// ---- F. the beneficiary's panel

void TFrmOferta::ShowHideBeneficiar()
{
    // The two panels exclude each other. A TipBeneficiar other than 0 or 1 hides both.
    PClasaPart->SetVisible(HI("TipBeneficiar") == 1);
    PPartener->SetVisible(HI("TipBeneficiar") == 0);
    if (HI("Operat") == 1 && AprobariOferta && HI("OFERTAT") == 0 && K("PrintNeaprobat") != 1)
        BPrint->SetVisible(false);
}

// ---- G. the header moved or reloaded

void TFrmOferta::AfterMasterTableRecordChanged()
{
    TDataSet *h = Antet();
    if (!h || !h->Active())
        return;
    ShowHideBeneficiar();
    // Takes the baselines for BPartComeback and BClasaPartComeback from the row just reached, with
    // at most one of them non-zero. Stale values would raise the reload question for a choice that
    // changes nothing.
    if (HI("TipBeneficiar") == 0)
    {
        OldPart = HI("Partener");
        OldClasaP = 0;
    }
    else
    {
        OldPart = 0;
        OldClasaP = HI("CodClaseP");
    }
    // The lists are reloaded for this row's partner, or for 0 on a class offer. Unlike
    // DoDetaliiPartener, this part does not check or rewrite the header's codes, so looking at an
    // offer leaves them as stored.
    SetPartenerCurent_Locatii(OldPart);
    Redeschide(DsLocatii);
    SetPartenerCurent_CF(OldPart);
    Redeschide(DSCodFiscal);
    SetPartenerCurent(OldPart);
    // the contacts module exists once its lookup is connected
    DSPersC->EnsureConnected();
    if (DBPersContact)
        DBPersContact->SetIntVar(100, OldPart);
    Redeschide(DSPersC);
    // The price and article selection helpers keep their own copy of the partner, class and
    // subunit, so they must be set again on each row. Otherwise prices would be sought for the
    // previous offer's partner.
    if (PretObj)
    {
        PretObj->CodPart = OldPart;
        PretObj->CodSubunit = HI("Subunitatea");
    }
    if (DocArtObj)
        if (TSelectArtObj *s = DocArtObj->SelArt())
        {
            s->CodPart = int32_t(OldPart);
            s->ClasaPart = int32_t(OldClasaP);
            s->ValidareBlocate = true;
            s->ValidareObiectGeneric = K("ExclusFaraAtrib") == 3;
        }
    if (TCarnetDoc *c = Modul()->CarnetOferta())
        c->SubunitateDocument = int32_t(HI("Subunitatea"));
    SetAccesNivelAprobare();
    // Col may find no such column in the grid, hence the test. The two dates are shown on supplier
    // offers.
    for (const char *c : {"DataCertifI", "DataCertifF"})
        if (TQlvDBColumn *x = Col(c))
            x->SetVisible(Furnizor());
    BPretIntrare->SetVisible(Client());
    lProc->SetVisible(Client());
    // The three settings from here on copy lProc's visibility, so lProc has to be set first.
    edProc->SetVisible(lProc->Visible());
    bDiscount->SetVisible(lProc->Visible());
    PTotaluri->SetVisible(lProc->Visible());
    for (const char *c : {"PretAchiz", "Marja", "ValMarja", "ValAchiz"})
        if (Client())
            LArtDoc->ArataColoana(c);
        else
            LArtDoc->AscundeColoana(c);
    // With Blind set on the article selection, the purchase value and the margin are masked as
    // "***". With no selection object the figures are shown.
    const bool blind = DocArtObj && DocArtObj->SelArt() && DocArtObj->SelArt()->Blind;
    PValAchiz->SetCaption(blind ? String("***") : FormatFloat("#,##0.##", h->FieldByName("ValAchiz")->AsFloat()));
    PValMarja->SetCaption(blind ? String("***") : FormatFloat("#,##0.##", h->FieldByName("ValMarja")->AsFloat()));
    // The pattern drops trailing zeros: 12.50 shows as "%Disc: 12.5" and 10 as "%Disc: 10".
    if (Client())
        BDiscPart->SetCaption("%Disc: " + FormatFloat("0.##", h->FieldByName("DiscountPart")->AsFloat()));
}

// ---- H. another header row

void TFrmOferta::BaseDSRecordChanged(TObject *)
{
    // The article helper and the document book hold state for the current header row, so both are
    // told of the move. OldPart moves with them, to keep the next partner choice compared with
    // this row.
    if (DocArtObj)
        DocArtObj->MasterRecordChange();
    OldPart = HI("Partener");
    if (TCarnetDoc *c = Modul() ? Modul()->CarnetOferta() : nullptr)
        c->RecordChange();
}

// ---- I. a header field changed

void TFrmOferta::BaseDSDataChange(TObject *, TField *Field)
{
    // The data source passes a null field when the whole record changes rather than one field, and
    // that case is not handled here. SkipMasterChange lets other code write the header without
    // setting off these reactions.
    if (!Field || SkipMasterChange)
        return;
    TDataSet *h = Antet();
    const String c = UpperCase(Field->FieldName());
    if (c == "NRDOC")
    {
        if (TCarnetDoc *k = Modul()->CarnetOferta())
            k->TryChangeNrDoc();
    }
    else if (c == "DATASTART")
    {
        // Both ends count as valid days, hence the -1: a start on 1 March with ZileVal = 30 ends
        // on 30 March. An end date already entered is left alone, and ZileVal = 0 means none is
        // proposed.
        if (ZileVal != 0 && h->FieldByName("DataEnd")->IsNull() && !Field->IsNull())
            h->FieldByName("DataEnd")->SetAsDateTime(Field->AsDateTime() + ZileVal - 1);
    }
    else if (c == "PARTENER")
    {
        // Keeps the helpers in step with the field itself, so a partner written by code reaches
        // them as well as one picked in the lookup.
        SetPartenerCurent(Field->AsLargeInt());
        if (PretObj)
            PretObj->CodPart = Field->AsLargeInt();
        if (DocArtObj && DocArtObj->SelArt())
            DocArtObj->SelArt()->CodPart = int32_t(Field->AsLargeInt());
    }
    else if (c == "OFERTAT")
    {
        // Marking the offer as made starts it today unless a start date is already there. The date
        // written is a field change of its own, which the DATASTART branch uses to fill the end
        // date.
        if (Field->AsLargeInt() == 1 && h->FieldByName("DataStart")->IsNull())
            h->FieldByName("DataStart")->SetAsDateTime(Date());
    }
    else if (c == "TIPBENEFICIAR")
        ShowHideBeneficiar();
    else if (c == "CODCLASEP")
    {
        if (DocArtObj && DocArtObj->SelArt())
            DocArtObj->SelArt()->ClasaPart = int32_t(Field->AsLargeInt());
    }
    else if (c == "DISCOUNTPART")
        BDiscPart->SetCaption("%Disc: " + FormatFloat("0.##", Field->AsFloat()));
}

// ---- J. the offer codes of the lines

void TFrmOferta::CodExOfeTitleButtonClick()
{
    // The codes can be rebuilt only while the header is being edited. The current line's article
    // is remembered first, because RefaCodOferta may be limited to it.
    if (InEditare(Antet()))
    {
        FCodObiectCurent = Cod(Linii(), "CodObiect");
        DoPopUpFromButton(LArtDoc, PopupCodOferta);
    }
    else
    {
        // The top left corner of the grid in screen coordinates, where the message pointing to the
        // Edit button is shown.
        const TPoint p = LArtDoc->ClientToScreen(TPoint(0, 0));
        ShowTimeMessage(1, Nav->BtnEdit(), p.X, p.Y, 140, 70, faceStopMark);
    }
}

void TFrmOferta::RefaCodOferta(const String &vFieldObj)
{
    // dsArtCli is shared with the article methods, which search it by article. The destructor
    // lifts the filter on every exit, also after a failed query; a filter left behind would hide
    // the other articles from them.
    struct Filtru
    {
        TMemTable *t;
        ~Filtru()
        {
            t->SetFiltered(false);
            t->SetFilter(String());
        }
    } filtru{dsArtCli};
    // With FCodObiectCurent = 0 there is no filter and the codes of all the articles are rebuilt;
    // otherwise just the one remembered.
    if (FCodObiectCurent != 0)
    {
        dsArtCli->SetFilter("CodObiect = " + IntToStr(FCodObiectCurent));
        dsArtCli->SetFiltered(true);
    }
    auto sql = [&vFieldObj](int64_t obiect)
    {
        // CodGrEchiv is reached through the article's equivalence groups and not read from
        // NARTOBJ. MAX settles on one group: an article in groups 4 and 9 gets the code of 9.
        if (SameText(vFieldObj, "CodGrEchiv"))
            return "SELECT G.Cod CodGrEchiv\r\nFROM (SELECT MAX(CODGRUPA) CODGRUPA FROM <OWNER>.NECHIV WHERE "
                   "codobiect =" +
                   IntToStr(obiect) + ") N\r\nINNER JOIN <OWNER>.GRECHIV G ON G.CODGRECHIV = N.CODGRUPA";
        return "SELECT * \r\nFROM <OWNER>.NARTOBJ\r\nWHERE codobiect =" + IntToStr(obiect);
    };
    for (dsArtCli->First(); !dsArtCli->Eof(); dsArtCli->Next())
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(nullptr));
        q.SetSQLText(sql(dsArtCli->FieldByName("CodObiect")->AsLargeInt()));
        q.Open();
        // An article the query does not find, or a field name its result lacks, keeps the offer
        // code it had.
        if (q.IsEmpty())
            continue;
        if (TField *f = q.FindField(vFieldObj))
        {
            dsArtCli->Edit();
            dsArtCli->FieldByName("CodExtOfe")->SetAsString(f->AsString());
            dsArtCli->Post();
        }
    }
    // The codes are first gathered per article and then spread over the lines, so an article on
    // five lines costs one query. The filter is still on here, which suits the test that skips the
    // other articles.
    PeLinii(Linii(), [&](TDataSet *l) {
        const int64_t obiect = Cod(l, "CodObiect");
        if (FCodObiectCurent != 0 && obiect != FCodObiectCurent)
            return;
        if (dsArtCli->Locate("CodObiect", Variant(obiect)))
            ScrieLinie(l, "CodExtOfe", dsArtCli->FieldByName("CodExtOfe")->AsString());
    });
}

// ---- K. the currency guard

bool TFrmOferta::BMonedaClick()
{
    // True lets the currency be changed. Approval is asked for only on client offers with
    // AccesModifMonOfCli = 1; everything else passes at once.
    if (K("AccesModifMonOfCli") != 1 || !Client())
        return true;
    return AprobareMoneda();
}

// ---- L. the partner's debts

void TFrmOferta::bSoldClick()
{
    TDataSet *h = Antet();
    if (!TestAsInteger(h->FieldByName("Partener"), 0, "Selecteaza partenerul !", BPart))
        return;
    if (!TestAsDateTime(h->FieldByName("DataCerere"), 0, "Introdu data document !!", RData))
        return;
    // A blank or non-numeric document number reads as 0, so like a negative one it ends the method
    // without a message, unlike the two tests above.
    if (StrToIntDef(Trim(h->FieldByName("NrDoc")->AsString()), 0) <= 0)
        return;
    SituatieDatorii(HI("Partener"), int32_t(HI("Moneda")), h->FieldByName("DATACERERE")->AsDateTime(),
                    int32_t(K("LimitaCredCMD")));
}

// ---- M. the validity days

void TFrmOferta::BEndClick()
{
    String text = IntToStr(ZileVal);
    // Cancelling or leaving the answer blank counts as 1 day, which puts the end on the start date
    // itself.
    if (Tastatura("Zile valabilitate", text) != 1 || Trim(text).isEmpty())
        text = "1";
    int64_t zile = 0;
    // Text that is not a whole number leaves both ZileVal and the end date as they were.
    if (!TryStrToInt64(Trim(text), zile))
        return;
    ZileVal = int32_t(zile);
    TDataSet *h = Antet();
    if (ZileVal != 0 && !h->FieldByName("DataStart")->IsNull())
    {
        if (h->State() != dsEdit && h->State() != dsInsert)
            h->Edit();
        // Unlike the change of the start date, this replaces an end date already entered, since
        // the user has just given the days. A start on 10 May with 15 days ends on 24 May.
        h->FieldByName("DataEnd")->SetAsDateTime(h->FieldByName("DataStart")->AsDateTime() + ZileVal - 1);
    }
}

void TFrmOferta::BSediuClick()
{
    // The list is read again at each click, so locations added since the last opening show up. The
    // next two methods do the same for fiscal codes and contacts.
    Redeschide(DsLocatii);
}

void TFrmOferta::BCodFiscalClick()
{
    Redeschide(DSCodFiscal);
}

void TFrmOferta::BContactClick()
{
    Redeschide(DSPersC);
}
