// The contract window's partner and header data: a partner chosen (its fiscal code, currency, single site and
// contact, the lines' delivery sites when the partner changes, the partner's names of the articles, the framework
// link dropped), what follows the header's record and each of its columns, the partner's names and codes per
// article, the delivery sites of a subscription, the line's rest, the value without discount, the partner balance
// button, the packing list kept in step, the constants' search and the framework contract a client contract derives
// from.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/CarneteDoc.h"
#include "documents/linesources/SelArtContract.h"
#include "documents/obligations/RegFrm.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/PersContactFrm.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"

#include <memory>
#include <vector>

namespace
{
// Collects the first column of the query's rows in the order the query gives them; no rows give an
// empty vector. The callers read its size: one code is filled in, several open a lookup, none
// changes nothing.
std::vector<int64_t> Coduri(const String &Sql)
{
    std::vector<int64_t> r;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        r.push_back(q.Fields(0)->AsLargeInt());
    return r;
}

// Edit is called only when the header is not already being edited or inserted, and nothing is
// posted here, so the value stays pending with the user's other header changes.
void Scrie(TDataSet *h, int Pozitie, const Variant &v)
{
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->Fields(Pozitie)->SetValue(v);
}

// A lookup's view opened anew (its source connected on first use); null when it has none.
TDataSet *Redeschide(TQlvDBDataConnection *dc)
{
    // TestInit accepts the null returned here, so a lookup without a source leaves the header's
    // code alone.
    if (!dc || !dc->EnsureConnected())
        return nullptr;
    TDataSet *d = dc->DataSet();
    if (!d)
        return nullptr;
    d->Close();
    d->Open();
    return d;
}

// A header code the partner's view does not hold is cleared.
void TestInit(TDataSet *h, int Pozitie, TDataSet *View, const char *Camp)
{
    // Nothing is checked when the header has no code or the view has no such column; only a code
    // that was really looked for and not found is set to zero.
    const int64_t cod = h->Fields(Pozitie)->AsLargeInt();
    if (cod == 0 || !View || !View->FindField(Camp))
        return;
    if (!View->Locate(Camp, Variant(static_cast<long long>(cod))))
        Scrie(h, Pozitie, Variant(0LL));
}
} // namespace

// Moves the fiscal code, site and contact lookups to the partner. With Verifica, header codes left
// over from another partner are cleared as well; without it the header is not written to.
void TFrmContract::PartenerCurent(int64_t Part, bool Verifica)
{
    TDataSet *h = Antet();
    // For each of the three lookups the partner is set first, the view reopened next and the
    // header's code tested last; testing before the reopening would compare with the former
    // partner's rows.
    SetPartenerCurent_CF(Part);
    TDataSet *cf = Redeschide(DSCodFiscal);
    if (Verifica)
        TestInit(h, hc::CodFiscal, cf, "Cod_CodFiscal");
    SetPartenerCurent_Locatii(Part);
    TDataSet *sedii = Redeschide(DsLocatii);
    if (Verifica)
        TestInit(h, hc::CodLocatie, sedii, "CodAgenda");
    SetPartenerCurent(Part, Qlv32_MainSQLConnection);
    // The contact lookup takes the partner through its own variable, which has to be in place
    // before the view is reopened below.
    if (DSPersC && DSPersC->EnsureConnected() && DBPersContact)
        DBPersContact->SetIntVar(100, Part);
    TDataSet *contacte = Redeschide(DSPersC);
    if (Verifica)
        TestInit(h, hc::CodPersC, contacte, "CodPersC");
}

// Gives the window's replaceable steps their working bodies, the queries and dialogs.
// DoAfterPartSelectat, AfterLocatieChoosen, BSoldClick and bCadruClick call them without testing
// that they are set, so this has to run before any of those.
void TFrmContract::HookuriPartener()
{
    SediiPartener = [](int64_t Part)
    {
        // A site whose INACTIV is null counts as active, through the COALESCE to 0.
        return Coduri("SELECT CODAGENDA FROM <OWNER>.NAGENDA WHERE CODPART = " + IntToStr(Part) +
                      " AND COALESCE(INACTIV, 0) = 0 ORDER BY CODAGENDA");
    };
    ContactePartener = [](int64_t Part)
    {
        return Coduri("SELECT CODPERSC FROM <OWNER>.NPERSCONTACT WHERE CODPART = " + IntToStr(Part) +
                      " ORDER BY CODPERSC");
    };
    DeschideLookup = [](TQlvDBLookup *b) { b->Click(); };
    Testare = [] { return Qlv_Testare; };
    // Den, Cod and CodLaClient are written only when true is returned. Where the partner has
    // several records for the article, the one with the lowest CODNARTCLI is taken.
    ArticolLaPartener = [](int64_t Obiect, int64_t Part, String &Den, String &Cod, String &CodLaClient)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT DENUMIRE, CODEXTERN, CODLACLIENT FROM <OWNER>.NARTCLI WHERE CODOBIECT = " +
                     IntToStr(Obiect) + " AND CODPART = " + IntToStr(Part) + " ORDER BY CODNARTCLI");
        q.Open();
        if (q.Eof())
            return false;
        Den = q.Fields(0)->AsString();
        Cod = q.Fields(1)->AsString();
        CodLaClient = q.Fields(2)->AsString();
        return true;
    };
    // The empty body lets BSoldClick make its call without a test.
    SituatieDatorii = [](int64_t, int32_t, TDateTime) {};
    // Returns -1 when nothing was chosen. Zero is a valid answer, which bCadruClick takes as the
    // link being removed, so the two must not be merged.
    AlegeCadru = [](TQlvDBDataConnection *Sursa, TControl *Ancora, int64_t Curent) -> int64_t
    {
        TQlvDBDataViewProps *p = Sursa->Props();
        if (!p)
            return -1;
        p->CreateSearch();
        QChar key(13);
        if (p->ShowSearch(key, Ancora, -1, Curent, -1) != mrOk || !p->View())
            return -1;
        return p->View()->FieldByName("CODCONTRACT")->AsLargeInt();
    };
    RuleazaSelArtContract = [](TESelArtContract &s) { s.DoSelectArtContr(); };
}

// Expects the header to hold the new partner already, while OldPart still holds the previous one.
// Partener may be null: the kind, fiscal code and currency are then not copied, but the lookups,
// sites, article names and framework link are still brought up to date.
void TFrmContract::DoAfterPartSelectat(TDataSet *Partener)
{
    TContractDB *m = Modul();
    TDataSet *h = m->Contract;
    const int64_t part = HI(hc::Partener);
    // 1: the partner's fiscal record and kind
    if (Partener)
    {
        // Written before PartenerCurent, which then checks this new fiscal code, not the previous
        // partner's, against the reopened view.
        if (TField *f = Partener->FindField("Cod_CodFiscal"))
            Scrie(h, hc::CodFiscal, f->Value());
        if (TField *f = Partener->FindField("PersoanaFizica"))
            Scrie(h, hc::PF, f->Value());
    }
    // 2-3: the partner's fiscal codes, sites and contacts; the header keeps only the partner's own
    PartenerCurent(part, true);
    // 4: the partner's currency
    if (Partener)
        if (TField *f = Partener->FindField("CodMoneda"); f && !f->IsNull() && f->AsLargeInt() != HI(hc::Moneda))
            Scrie(h, hc::Moneda, f->Value());
    // 5: a single site and contact fill by themselves; several open their lookups
    if (!Testare() && HI(hc::CodLocatie) == 0)
    {
        // Reached with no site in the header, which is also the case when PartenerCurent has just
        // cleared a site of another partner.
        const std::vector<int64_t> sedii = SediiPartener(part);
        if (sedii.size() == 1)
        {
            Scrie(h, hc::CodLocatie, Variant(static_cast<long long>(sedii.front())));
            // The contact is looked for straight after the site has been filled in here.
            AfterLocatieChoosen();
        }
        else if (sedii.size() > 1)
            DeschideLookup(BSediu);
    }
    // 6: another partner's sites for every line and schedule row
    if (OldPart != 0 && OldPart != part)
        SediulAntetuluiPeLinii();
    // 7-9
    SchimbaCaractClient();
    // bCadruClick offers framework contracts by partner, so a link chosen for the former partner
    // is dropped, and the button goes back to its question mark.
    Scrie(h, hc::CodGeneric, Variant(0LL));
    ArataCadru(0);
    // Set last, because the test for a changed partner above needs the previous value.
    OldPart = part;
}

// A contact already in the header is kept. Otherwise a partner's only contact is filled in,
// several open the lookup, and with none the field stays empty.
void TFrmContract::AfterLocatieChoosen()
{
    if (Testare() || HI(hc::CodPersC) != 0)
        return;
    const std::vector<int64_t> contacte = ContactePartener(HI(hc::Partener));
    if (contacte.size() == 1)
        Scrie(Antet(), hc::CodPersC, Variant(static_cast<long long>(contacte.front())));
    else if (contacte.size() > 1)
        DeschideLookup(BContact);
}

// Writes the header's delivery site to all schedule rows and to the lines that ContractL shows,
// replacing whatever sites they had. A header without a site passes its empty value on too.
void TFrmContract::SediulAntetuluiPeLinii()
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL, *r = m->Contract1;
    const Variant sediu = Antet()->Fields(hc::CodLocatie)->Value();
    // The former value is kept and put back, not simply false, so that a caller already holding
    // SkipChanges still holds it afterwards.
    const bool vechi = SkipChanges;
    SkipChanges = true;
    // Remembered so that the user returns to the same line; 0 stands for an empty table.
    const int64_t curent = l->Active() && !l->IsEmpty() ? l->Fields(lc::CodContract1)->AsLargeInt() : 0;
    l->DisableControls();
    r->DisableControls();
    struct TReface
    {
        TDataSet *l, *r;
        int64_t c;
        bool &s;
        bool v;
        // The line is found again while the controls are still off and SkipChanges still on, so
        // neither the grids nor the change handlers react to the move. The flag is given back
        // last.
        ~TReface()
        {
            l->Locate("CodContract1", Variant(static_cast<long long>(c)));
            r->EnableControls();
            l->EnableControls();
            s = v;
        }
    } reface{l, r, curent, SkipChanges, vechi};
    const bool filtrat = r->Filtered();
    // With the filter on, only the rows it lets through would get the new site; it is put back
    // once the loop is done.
    r->SetFiltered(false);
    for (r->First(); !r->Eof(); r->Next())
    {
        r->Edit();
        r->Fields(lc::SediuLivrare)->SetValue(sediu);
        r->Post();
    }
    r->SetFiltered(filtrat);
    for (l->First(); !l->Eof(); l->Next())
    {
        l->Edit();
        l->Fields(lc::SediuLivrare)->SetValue(sediu);
        l->Post();
    }
}

// Rebuilds dsArtCli for the header's partner, one row per distinct article with the number of its
// lines in Count, and copies the partner's names and codes onto the lines. NumeLaPartener relies
// later on these rows and counts.
void TFrmContract::SchimbaCaractClient()
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL;
    if (!dsArtCli || !l->Active())
        return;
    const int64_t part = HI(hc::Partener);
    // Emptied first, so that neither counts nor names of the previous partner remain.
    dsArtCli->EmptyDataSet();
    const bool vechi = SkipChanges;
    SkipChanges = true;
    l->DisableControls();
    struct TReface
    {
        TDataSet *l;
        bool &s;
        bool v;
        ~TReface()
        {
            l->EnableControls();
            s = v;
        }
    } reface{l, SkipChanges, vechi};
    for (l->First(); !l->Eof(); l->Next())
    {
        const int64_t obiect = l->Fields(lc::CodObiect)->AsLargeInt();
        // The database is asked once per article: lines with articles A, B, A make two queries and
        // leave Count 2 for A and 1 for B.
        if (dsArtCli->Locate("CodObiect", Variant(static_cast<long long>(obiect))))
        {
            dsArtCli->Edit();
            dsArtCli->FieldByName("Count")->SetAsInteger(dsArtCli->FieldByName("Count")->AsInteger() + 1);
            dsArtCli->Post();
        }
        else
        {
            String den, cod, codLaClient;
            const bool are = ArticolLaPartener(obiect, part, den, cod, codLaClient);
            dsArtCli->Append();
            dsArtCli->FieldByName("CodObiect")->SetAsLargeInt(obiect);
            dsArtCli->FieldByName("Count")->SetAsInteger(1);
            // Without a record for this partner the three texts stay empty, and the copy below
            // then wipes the former partner's names from the line.
            if (are)
            {
                dsArtCli->FieldByName("DenArtCli")->SetAsString(den);
                dsArtCli->FieldByName("CodExtCli")->SetAsString(cod);
                dsArtCli->FieldByName("CodLaClient")->SetAsString(codLaClient);
            }
            dsArtCli->Post();
        }
        l->Edit();
        // Both branches leave dsArtCli on this article's row, so its columns can be read without
        // another search.
        l->FieldByName("DenArtCli")->SetAsString(dsArtCli->FieldByName("DenArtCli")->AsString());
        l->FieldByName("CodExtCli")->SetAsString(dsArtCli->FieldByName("CodExtCli")->AsString());
        l->FieldByName("CodLaClient")->SetAsString(dsArtCli->FieldByName("CodLaClient")->AsString());
        l->Post();
    }
}

// Locality and address joined by a comma. Code 0 gives an empty text without a query, and so does
// a site that is not found.
String TFrmContract::getAdresaSediuLivrare(int64_t Cod)
{
    if (Cod == 0)
        return String();
    const String adresa = "nag.SECTOR, nag.STRADA, nag.NR1, nag.NR2, nag.BLOC, nag.SCARA, nag.ETAJ, nag.APART, "
                          "nag.codpostal";
    // The cast is added for PostgreSQL alone; both parts go through COALESCE because joining a
    // null with || would make the whole text null.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // a site without locality still has its address (an empty text is no null here)
    q.SetSQLText("select COALESCE(locc.Den_Localit, '')||', '||COALESCE(" + SQL_GetAdresa(adresa) +
                 (Quelvar_POSTGRES ? "::varchar" : "") + ", '')" +
                 " FROM <OWNER>.NAGENDA nag LEFT JOIN <OWNER>.NLOCALIT locc ON locc.CODLOCALIT = nag.Codlocalit "
                 "WHERE nag.CODAGENDA = " + IntToStr(Cod));
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}

// Brings the list of delivery sites in line with the contract's lines. Listed sites get SediuOk 1
// or 0 as some line uses them or not, and sites used but not listed are added with their address.
// An unused site is only marked, not deleted.
void TFrmContract::SolveSediuA()
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL, *s = m->ContractSedii;
    // A site just changed on the line must be posted first, or the clone below would still show
    // the old one.
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    if (!s->Active())
        s->Open();
    // The lines are searched through a second, unfiltered cursor, which leaves the user's line
    // where it is.
    TMemTable *c = m->ContractL->Clone();
    c->SetFiltered(false);
    auto folosit = [c](int64_t Sediu)
    {
        for (c->First(); !c->Eof(); c->Next())
            if (c->Fields(lc::SediuLivrare)->AsLargeInt() == Sediu)
                return true;
        return false;
    };
    for (s->First(); !s->Eof(); s->Next())
    {
        s->Edit();
        s->FieldByName("SediuOk")->SetAsInteger(folosit(s->FieldByName("SediuLivrare")->AsLargeInt()) ? 1 : 0);
        s->Post();
    }
    for (c->First(); !c->Eof(); c->Next())
    {
        const int64_t sediu = c->Fields(lc::SediuLivrare)->AsLargeInt();
        // The search also finds the rows appended in this loop, so a site shared by several lines
        // is added once. Lines without a site are passed over.
        if (sediu == 0 || s->Locate("SediuLivrare", Variant(static_cast<long long>(sediu))))
            continue;
        s->Append();
        s->FieldByName("SediuLivrare")->SetAsLargeInt(sediu);
        s->FieldByName("SediuOk")->SetAsInteger(1);
        s->FieldByName("Adresa")->SetAsString(getAdresaSediuLivrare(sediu));
        s->Post();
    }
    // The line ends in edit state even if it was only being browsed on entry.
    if (l->Active() && !l->IsEmpty() && l->State() == dsBrowse)
        l->Edit();
}

// Without a current line the caption is emptied, so the rest of an earlier line does not stay on
// screen.
void TFrmContract::SetRest()
{
    TContractDB *m = Modul();
    PRest->SetCaption(m->ContractL->Active() && !m->ContractL->IsEmpty() ? FormatFloat("#,##0.##", m->GetRest())
                                                                         : String());
}

void TFrmContract::SetValDocFaraDisc()
{
    TDataSet *h = Antet();
    if (!h || !h->Active())
        return;
    // Column 75 is taken off the document's value: 1200 with 200 in that column shows 1000, with
    // two decimals. BaseDSDataChange calls this again when either column changes.
    PValoare->SetCaption(FormatFloat("#,##0.00", QlvRound(h->Fields(hc::Valoare)->AsFloat() -
                                                              h->Fields(75)->AsFloat(),
                                                          2)));
}

// The balance needs a date and a partner. For each one missing, the user is taken to its control
// and the field is tested again; if it is still empty, a message is shown and the method ends.
void TFrmContract::BSoldClick()
{
    TDataSet *h = Antet();
    if (h->Fields(hc::DataDoc)->IsNull() || h->Fields(hc::DataDoc)->AsDateTime() == 0)
    {
        if (RData->CanFocus())
            RData->SetFocus();
        // Moving the focus can run handlers that fill the date, hence the second test. A date of 0
        // counts as missing, like null.
        if (h->Fields(hc::DataDoc)->IsNull() || h->Fields(hc::DataDoc)->AsDateTime() == 0)
        {
            Mesaj("Introdu data document !!", 1, false);
            return;
        }
    }
    if (HI(hc::Partener) == 0)
    {
        DeschideLookup(BPart);
        // The partner is read again because the lookup opened just before may have filled it.
        if (HI(hc::Partener) == 0)
        {
            Mesaj("Nu ai selectat partenerul ...", 1, false);
            return;
        }
    }
    if (HI(hc::Partener) > 0)
        SituatieDatorii(HI(hc::Partener), int32_t(HI(hc::Moneda)), h->Fields(hc::DataDoc)->AsDateTime());
}

// ---- the header's record and columns

void TFrmContract::BaseDSRecordChanged()
{
    TContractDB *m = Modul();
    TDataSet *h = Antet();
    if (!m || !h || !h->Active())
        return;
    // 1
    if (DocArtObj)
        DocArtObj->MasterRecordChange();
    // Takes this record's partner as the starting point. Otherwise the next choice of a partner
    // would be compared with that of the contract shown before, and the lines' sites could be
    // rewritten needlessly.
    OldPart = HI(hc::Partener);
    if (TCarnetDoc *c = m->CarnetContract())
        c->RecordChange();
    // 2
    DoArendaContext();
    DoRacContext();
    SetValDocFaraDisc();
    SetVisibleMoneda();
    SetVisiblePerFactA();
    // 3
    if (Visible())
        PanelsDiscEnabled(m->ContractL->Active() && !m->ContractL->IsEmpty());
    // 4: the first line with its rows; the leasing instalments stay as the leasing page lays them out
    for (TDataSet *t : {static_cast<TDataSet *>(m->ContractL), static_cast<TDataSet *>(m->Contract1)})
        if (t->Active())
            t->First();
    // Called directly so that the schedule row's layout is refreshed whether or not First moved
    // the cursor.
    DsContract1RecordChanged(nullptr);
    if (m->ContractSedii->Active())
        m->ContractSedii->First();
}

// Passes a change of a single header column to whatever depends on it. A null Field, which stands
// for the record as a whole, is left out. Columns are told apart by position, so the hc constants
// must follow the order of the header's fields.
void TFrmContract::BaseDSDataChange(TField *Field)
{
    TContractDB *m = Modul();
    TDataSet *h = Antet();
    if (!Field || !m || !h || !h->Active())
        return;
    switch (Field->Index())
    {
    case hc::NrDoc:
        if (TCarnetDoc *c = m->CarnetContract())
            c->TryChangeNrDoc();
        break;
    case hc::DataStart:
    case hc::DataStop:
        DoArendaContext();
        ActualizeazaNrLuni(h);
        break;
    case hc::Partener:
    {
        const int64_t part = Field->AsLargeInt();
        // The partner is held in three places, the shared partner setting, the article chooser and
        // the price object; one left behind would go on working for the former partner.
        SetPartenerCurent(part, Qlv32_MainSQLConnection);
        if (DocArtObj && DocArtObj->FSelArt)
            DocArtObj->FSelArt->CodPart = int32_t(part);
        if (PretObj)
            PretObj->CodPart = part;
        break;
    }
    case hc::Moneda:
        SetVisibleMoneda();
        if (PretObj)
            PretObj->Moneda = Field->AsLargeInt();
        break;
    case hc::PerFact:
        ActualizeazaNrLuni(h);
        CorectiiTrimestriale();
        break;
    case hc::Curs:
    case hc::Avans:
    case hc::Valoare:
    // The column subtracted in SetValDocFaraDisc, so a change in it has to refresh the same
    // caption.
    case 75:
        SetValDocFaraDisc();
        break;
    case hc::FactLei:
        SetVisibleMoneda();
        break;
    case hc::TipArticol:
        DoAspectComerciale();
        break;
    case hc::TipTargetV:
        // the volume rows shown follow the article target
        if (m->Contract1->Active() && m->Contract1->AfterScroll)
            m->Contract1->AfterScroll(m->Contract1);
        CorectiiTrimestriale();
        break;
    case hc::Explicatii:
        DoRacContext();
        break;
    case hc::Stopaj:
        // PZi is shown only when IsRAC is set and the column holds 2.
        PZi->SetVisible(m->IsRAC && Field->AsInteger() == 2);
        break;
    case hc::PF:
        VizibilTaxeStopaj();
        break;
    case 65: // CODANALIZA
        EXPERT_CodAnaliza = Field->AsLargeInt();
        break;
    case hc::TipPerFact:
        SetVisiblePerFactA();
        break;
    default:
        break;
    }
}

void TFrmContract::updatePackingData()
{
    TContractDB *m = Modul();
    // Only client contracts that already have packing rows are updated, and only if the update
    // routine has been set; otherwise a change on the lines does nothing here.
    if (m->TipDocument() == tipcontr::Client && m->PACKING->Active() && !m->PACKING->IsEmpty() && CreateUpdatePacking)
        CreateUpdatePacking();
}

void TFrmContract::Constante1Click()
{
    CautaConstante(DCConst, BMaketa);
}

// ---- the framework contract

void TFrmContract::ArataCadru(int64_t CodContract)
{
    // A code of 0 or less makes no query. If no number is found the button shows a question mark,
    // though its key still takes the code it was given.
    String nr;
    if (CodContract > 0)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT NRDOC FROM <OWNER>.CONTRACT WHERE CODCONTRACT = " + IntToStr(CodContract));
        q.Open();
        if (!q.Eof())
            nr = q.Fields(0)->AsString();
    }
    bCadru->SetKeyValue(CodContract);
    bCadru->SetText(nr.isEmpty() ? String("?") : nr);
    bCadru->Invalidate();
}

void TFrmContract::bCadruClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *h = Antet();
    const TDataSetState st = h ? h->State() : dsInactive;
    // The link can be changed only while the header is being edited, inserted or searched on, and
    // only with a partner, since the list is made for that partner.
    if ((st != dsEdit && st != dsInsert && st != dsSetKey) || HI(hc::Partener) == 0 || !DCCadru->EnsureConnected())
        return;
    // 1: the partner's framework contracts of this kind; the partner variable does not outlive the search
    int64_t ales = -1;
    {
        // The block ends before the lines are taken over, so the partner setting is already back
        // to 0 by then, also when the search throws.
        struct TReset
        {
            ~TReset()
            {
                if (ProiectSecDB)
                    ProiectSecDB->SetCodPart(0);
            }
        } reset;
        // Partner and document type are set before Redeschide, which fetches the list anew.
        ProiectSecDB->SetCodPart(HI(hc::Partener));
        ProiectSecDB->SetTipDoc(m->TipDocument());
        Redeschide(DCCadru);
        ales = AlegeCadru(DCCadru, bCadru, HI(hc::CodGeneric));
    }
    // 2
    if (ales < 0)
        return;
    Scrie(h, hc::CodGeneric, Variant(static_cast<long long>(ales)));
    ArataCadru(ales);
    // Zero has removed the link: the header and button are updated but no lines are taken over. A
    // cancelled search, -1, has returned earlier and left the former link in place.
    if (ales == 0)
        return;
    // 3-4
    PreiaLiniiContract(ales, true);
}

// Takes over lines of the given contract through the article chooser, both for a framework link,
// with Cadru true, and for an ordinary copy from DoPreluareDinContract, with Cadru false.
void TFrmContract::PreiaLiniiContract(int64_t CodContract, bool Cadru)
{
    TContractDB *m = Modul();
    TDataSet *h = Antet();
    // the lines taken over, the targets' pending rows written first
    TDataSet *l = m->ContractL, *r = m->Contract1;
    for (TQlvDBDetailTable *t : {m->ContractV, m->ContractT, m->ContractC})
        if (t->Active())
        {
            // Open edits are posted and recorded now, because these same three tables are
            // refreshed when the take-over ends.
            if (t->State() == dsEdit || t->State() == dsInsert)
                t->Post();
            t->NetUpdateRecord();
        }
    flgFromImport = true;
    // the framework link shows every line; a take-over every schedule row
    (Cadru ? l : r)->SetFiltered(false);
    // Must be declared before dupa, which keeps a reference to this pointer and frees the chooser
    // through it.
    auto sel = std::make_unique<TESelArtContract>(m->TipDocument(), HI(hc::Partener), HI(hc::CodLocatie),
                                                  h->Fields(hc::DataDoc)->AsDateTime(), h, l, CodContract);
    sel->DsLocatiiPart = DsLocatii;
    // The chooser deletes and completes lines through the window's own routines, so lines taken
    // over go the same way as those handled in the window.
    sel->FDoDeleteDocRecord = [this](TObject *s) { BDelArtClick(s); };
    sel->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectatX(d); };
    // whatever the chooser did, the window is itself again
    struct TDupa
    {
        TFrmContract *F;
        TContractDB *M;
        std::unique_ptr<TESelArtContract> &S;
        // Runs on normal and failed exits alike. The chooser is freed before the target tables are
        // refreshed, and the AfterScroll handlers come last, so that what they show for the
        // current rows is based on the refreshed data.
        ~TDupa()
        {
            M->ContractL->EnableControls();
            M->Contract1->EnableControls();
            S->Cadru = false;
            F->flgFromImport = false;
            S.reset();
            for (TDataSet *t : {static_cast<TDataSet *>(M->ContractV), static_cast<TDataSet *>(M->ContractT),
                                static_cast<TDataSet *>(M->ContractC)})
                if (t->Active())
                    t->Refresh();
            for (TDataSet *t : {static_cast<TDataSet *>(M->ContractL), static_cast<TDataSet *>(M->Contract1)})
                if (t->Active() && t->AfterScroll)
                    t->AfterScroll(t);
        }
    } dupa{this, m, sel};
    // The controls are turned off only now that dupa exists, so each DisableControls is matched by
    // the EnableControls in its destructor.
    l->DisableControls();
    r->DisableControls();
    sel->Cadru = Cadru;
    RuleazaSelArtContract(*sel);
}
