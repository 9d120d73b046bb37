// The sales window's optionals, marketing campaigns and complaints, and the one routine that appends an article
// line for the commands that add articles by code: the article's monthly data, its kind, VAT and units, the
// window's article reactions, then the quantity.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "crm/MarketingDB.h"
#include "crm/NReclamatiiDB.h"
#include "documents/QlvDBDocObj.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/COptionale.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/cContCon.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <utility>

using iesirifrm::Intreg;
using iesirifrm::Nr;
using intrarifrm::Edit;
using intrarifrm::Post;

namespace
{
// Builds a lookup connection whose view is left for later: AutoConnect is off, so La attaches the
// dataset when a command asks for the connection. The window f owns the connection and frees it on
// destruction, so callers keep only the pointer.
TQlvDBDataConnection *Conexiune(TFrmIesiri *f, const char *Nume, const std::function<void(TObject *)> &La)
{
    auto *c = new TQlvDBDataConnection(f);
    c->SetName(Nume);
    c->AutoConnect = false;
    c->OnConnect = La;
    return c;
}
} // namespace

// The lambdas capture this, and the connections and the combo box are owned by the window. The
// pieces tested here (DCUtilaje, DCServFact, Garantie, a grid column) may be absent; a missing one
// is passed over without stopping the rest of the setup.
void TFrmIesiri::CreeazaComenziServFact()
{
    DCOptionale = Conexiune(this, "DCOptionale", [this](TObject *s) { DCOptionaleConnect(s); });
    CampanieDC = Conexiune(this, "CampanieDC", [this](TObject *s) { CampanieDCConnect(s); });
    DCReclamatii = Conexiune(this, "DCReclamatii", [this](TObject *s) { DCReclamatiiConnect(s); });
    DCSplitChelt = Conexiune(this, "DCSplitChelt", [this](TObject *s) { DCSplitCheltConnect(s); });
    DCParcAuto = Conexiune(this, "DCParcAuto", [this](TObject *s) { DCParcAutoConnect(s); });
    DCAnalizaNod = Conexiune(this, "DCAnalizaNod", [this](TObject *s) { DCAnalizaNodConnect(s); });
    DCAnaliza = Conexiune(this, "DCAnaliza", [this](TObject *s) { DCAnalizaConnect(s); });
    DCCmdInt = Conexiune(this, "DCCmdInt", [this](TObject *s) { DCCmdIntConnect(s); });
    DSMifix = Conexiune(this, "DSMifix", [this](TObject *s) { DSMifixConnect(s); });
    if (DCUtilaje)
        DCUtilaje->OnConnect = [this](TObject *s) { DCUtilajeConnect(s); };
    // CreeazaComenziPreluari creates this connection and gives it the same handler, so binding it
    // again here changes nothing.
    if (DCServFact)
        DCServFact->OnConnect = [this](TObject *s) { DCServFactConnect(s); };

    MeniuComanda(PopUpAdd, "Optionale", "Articole cu optionale asociate", 38, [this](TObject *s) { OptionaleClick(s); });
    MeniuComanda(PopUpAdd, "Optionalepentruliniacurenta1", "Optionale pentru linia curenta", 60,
                 [this](TObject *s) { Optionalepentruliniacurenta1Click(s); });
    // Both menu items share one handler, which does not look at the sender, so cost and revenue
    // entries behave alike.
    for (const char *n : {"AddToMarketingCost", "AddToMarketingVenit"})
        MeniuComanda(PopupToate, n, String(), 0, [this](TObject *s) { AddToMarketingClick(s); });
    MeniuComanda(PopupToate, "Inregistrarereclamatie1", "Inregistrare reclamatie", 0,
                 [this](TObject *s) { Inregistrarereclamatie1Click(s); });
    MeniuComanda(PopUpAdd, "Rezolvarereclamatie1", "Rezolvare reclamatie", 61,
                 [this](TObject *s) { Rezolvarereclamatie1Click(s); });
    MeniuComanda(PopUpAdd, "Serviciisuplimentarefacturate1", "Servicii suplimentare facturate", 15,
                 [this](TObject *s) { Serviciisuplimentarefacturate1Click(s); });
    MeniuComanda(PopUpAdd, "Taxesiaccizefacturabile1", "Facturare taxe", 29,
                 [this](TObject *s) { Taxesiaccizefacturabile1Click(s); });
    MeniuComanda(PopUpAdd, "Distribuiredupasablon1", "Distribuire dupa sablon", 49,
                 [this](TObject *s) { Distribuiredupasablon1Click(s); });
    MeniuComanda(PopUpLivr, "Gestionarerezervaristocuri1", "Gestionare rezervari stocuri", 113,
                 [this](TObject *s) { Gestionarerezervaristocuri1Click(s); });
    // The states are passed on as plain integers. The last argument goes through by reference, so
    // a refusal set by GarantieChanging reaches the check box.
    if (Garantie)
        Garantie->OnChanging = [this](TObject *s, TCheckBoxState o, TCheckBoxState n, bool &a)
        { GarantieChanging(s, int(o), int(n), a); };

    if (TQlvDBColumn *c = Coloana(LArtDoc, "CODCENTRU"))
        c->OnTitleButtonClick = [this](TObject *s) { LArtDocColumns17TitleButtonClick(s); };
    // The column stores the node's code but shows its DENUMIRE, looked up through DCAnalizaNod.
    if (TQlvDBColumn *c = Coloana(LArtDoc, "CODANALIZANOD"))
    {
        c->SetLookupSource(DCAnalizaNod);
        c->SetLookupField("CODANALIZANOD");
        c->SetLookupDisplay("DENUMIRE");
    }

    // the lines' pick lists name the code field and the view field it matches
    for (const auto &[camp, lista] :
         {std::pair<const char *, const char *>{"CmdInt", "[SHOWRECORD]\nCODEFIELD=CODCMDINT1\nLOOKUPFIELD=CODCOMANDA1"},
          {"InfoMF", "[SHOWRECORD] \nCODEFIELD=CODMIFIX\nLOOKUPFIELD=CODMIFIX"},
          {"Utilaj", "[ShowRECORD]\nCodeField=CODUTILAJ\nLookupField=CODUTILAJ"}})
        if (TQlvDBColumn *c = Coloana(LArtDoc, camp); c && c->PickList()->Count() == 0)
            c->PickList()->SetText(lista);

    // the restitution state of a saved document, changed on the server without editing the document
    FakeStareRestituire = new TComboBox(this);
    FakeStareRestituire->SetName("FakeStareRestituire");
    FakeStareRestituire->SetParent(PTopDoc1);
    // With csDropDownList the user can pick one of the texts below but cannot type another.
    FakeStareRestituire->SetStyle(csDropDownList);
    for (const char *t : {"Exemplar 2 nerestituit", "Exemplar 2 restituit nestampilat", "Exemplar 2 restituit stampilat",
                          "Livrare curier"})
        FakeStareRestituire->Items()->Add(t);
    FakeStareRestituire->SetBounds(664, 120, 200, 22);
    FakeStareRestituire->SetVisible(false);
    FakeStareRestituire->OnClick = [this](TObject *s) { FakeStareRestituireClick(s); };
}

TDataSet *TFrmIesiri::CautaInConexiune(TQlvDBDataConnection *Sursa, TControl *Ancora, int64_t Initial)
{
    // When AlegeDinCautare is set it supplies the row itself, and neither the connection nor the
    // search window is touched.
    if (AlegeDinCautare)
        return AlegeDinCautare(Sursa);
    // The search properties are asked for only after the connection is up, because the OnConnect
    // handler is what attaches the dataset. A null result means no source, no connection or a
    // search closed without mrOk; callers treat it as a cancelled command. Otherwise the view is
    // returned and callers read the chosen row from its current record.
    if (!Sursa || !Sursa->EnsureConnected())
        return nullptr;
    TQlvDBDataViewProps *p = Sursa->Props();
    if (!p)
        return nullptr;
    p->CreateSearch();
    QChar k(13);
    if (p->ShowSearch(k, Ancora, -1, Initial, -1) != mrOk)
        return nullptr;
    return p->View();
}

// ---- one article line ----

TField *TFrmIesiri::CampLunaArticol(const char *Nume)
{
    // Looks for the field in the article's monthly data first and falls back to the general
    // article record. It relies on KConst already standing on the wanted object, and the fallback
    // moves KConst's shared cursors. The returned field belongs to those datasets, so read its
    // value before another article is positioned.
    if (!KConst)
        return nullptr;
    if (TField *f = KConst->GetNArtObjLuna()->FindField(Nume))
        return f;
    TDataSet *luna = KConst->GetNArtObjLuna();
    int64_t articol = Intreg(luna, "CODARTICOL");
    // When the monthly row carries no article code, the code is taken from the object's own record
    // instead.
    if (articol == 0 && KConst->SetRecordNartObj(Intreg(luna, "CODOBIECT")))
        articol = Intreg(KConst->GetNArtObj(), "CODARTICOL");
    if (articol != 0 && KConst->SetRecordNart(articol))
        return KConst->GetNArt()->FindField(Nume);
    return nullptr;
}

// Positions KConst on the object's monthly data and appends a line filled from it. The line is
// returned still unposted, so the caller must finish it. The lookup comes before the append, so an
// unknown object gives null and leaves no empty line behind.
TDataSet *TFrmIesiri::LinieNouaDinLuna(int64_t CodObiect)
{
    if (!KConst || !KConst->SetInfoObiectLuna(CodObiect))
        return nullptr;
    TDataSet *luna = KConst->GetNArtObjLuna(), *l = Linii();
    // the index is counted before the append: counting walks the lines
    const int64_t index = GetLastIes1IndexLocal() + 1;
    l->Append();
    l->Fields(fIESIRI1_Indexlocal)->SetAsLargeInt(index);
    l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(CodObiect);
    l->Fields(fIESIRI1_Denobiect)->SetAsString(iesirifrm::Text(luna, "Denumire"));
    l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    // The line kind depends on the article behind the object, so it is set only when the object's
    // record is found. ContServLinie later tests this value.
    if (KConst->SetRecordNartObj(CodObiect))
        l->Fields(fIESIRI1_Tiplinie)->SetAsString(TipLinieArticol(Intreg(KConst->GetNArtObj(), "CODARTICOL")));
    l->Fields(fIESIRI1_Proctva)->SetAsFloat(Nr(luna, "Procent"));
    l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(Intreg(luna, "UmSec"));
    l->Fields(fIESIRI1_Denum)->SetAsString(iesirifrm::Text(luna, "Den_UM1"));
    l->Fields(fIESIRI1_Codtva)->SetAsLargeInt(Intreg(luna, "CodTVA"));
    return l;
}

// Only service lines, kind "S", get a service account. KConst must be set and still on the line's
// article, as it is after a successful LinieNouaDinLuna. An article without the field gets account
// 0.
void TFrmIesiri::ContServLinie(TDataSet *l)
{
    if (l->Fields(fIESIRI1_Tiplinie)->AsString() != "S")
        return;
    TField *c = CampLunaArticol("CONTSERVICIU");
    const int64_t cont = c ? c->AsLargeInt() : 0;
    // The helper takes a double, which holds whole account codes exactly up to 2^53.
    iesirifrm::ScrieNr(l, "ContServ", double(cont));
    if (TField *f = l->FindField("SimbolContServ"))
        f->SetAsString(KConst->SimbolCont(cont));
}

// The quantity is the product of Cant and CantOptional: an optional defined with 2 pieces on a
// base quantity of 3 gives a line of 6. Callers with a plain quantity pass 1 for one factor.
void TFrmIesiri::AdaugaLiniePeDocument(double Cant, int64_t CodObiect, double CantOptional, bool eOptional)
{
    // 1
    iesirifrm::TFlagBloc import(flgFromImport);
    // 2, 3, 4: an article without monthly data is skipped
    TDataSet *l = LinieNouaDinLuna(CodObiect);
    if (!l)
        return;
    // The mark follows eOptional, which OptionaleClick sets from the row's FORCELEI, so an
    // ordinary optional does not get it.
    if (eOptional)
        iesirifrm::ScrieNr(l, "Taxa", 2);
    // 5
    AfterArticolSelectat(l);
    // 6
    Edit(l);
    // The account and the quantity are written after the article reactions, so nothing the
    // reactions put on the line can replace them. The Edit above makes the writes possible
    // whatever state the reactions left the line in.
    ContServLinie(l);
    // 7
    l->Fields(fIESIRI1_Cant)->SetAsFloat(Cant * CantOptional);
    Post(l);
}

// ---- optionals ----

void TFrmIesiri::DCOptionaleConnect(TObject *)
{
    // A dataset already attached means the module was allocated by an earlier connect; leaving
    // here keeps repeated connects from allocating it again.
    if (DCOptionale->DataSet())
        return;
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    // The connection's address, cut to 30 bits, serves as the view number. The mask keeps it
    // positive and within an int, and two live connections normally get different numbers.
    DCOptionale->SetDataSet(ProiectSecDB->ViewMicOptionale->GetView(int(intptr_t(DCOptionale) & 0x3FFFFFFF)));
}

// A non-zero CodOptionale tells OptionaleClick to skip the article search and work from the
// current line.
void TFrmIesiri::Optionalepentruliniacurenta1Click(TObject *Sender)
{
    CodOptionale = Linii()->Fields(fIESIRI1_Codobiect)->AsLargeInt();
    OptionaleClick(Sender);
}

// Runs in two modes. With CodOptionale 0 the user picks a base article, which is added together
// with its optionals; otherwise the current line is the base and only optionals are added. The
// optionals offered are those with no location type or with the type of the header's location, so
// a header whose location is not in NAGENDA gets none.
void TFrmIesiri::OptionaleClick(TObject *Sender)
{
    struct Reset
    {
        int64_t &C;
        // Clears the code on every way out, cancellations and exceptions included; a code left
        // behind would make the next menu click skip the article search.
        ~Reset() { C = 0; }
    } reset{CodOptionale};
    // 1
    UltimaComanda(Sender);
    TDataSet *h = Antet(), *l = Linii();
    double baza = 1;
    String den;
    // Must be read before the search below fills CodOptionale, because the test for adding the
    // base article comes much later.
    const bool aleasa = CodOptionale == 0;
    if (aleasa)
    {
        // 2
        TDataSet *v = CautaInConexiune(DCOptionale, BAddSpec, 0);
        if (!v || v->IsEmpty())
            return;
        CodOptionale = v->FieldByName("CodObiect")->AsLargeInt();
        den = v->FieldByName("Denumire")->AsString();
        if (!InputFloatValue("Cantitate pentru articol de baza:", den, baza, 0, 999999999))
            return;
    }
    else
    {
        // 3
        den = l->Fields(fIESIRI1_Denobiect)->AsString();
        // The line's own quantity is only the proposal. A changed value scales the optionals and
        // is not written back to the line.
        baza = l->Fields(fIESIRI1_Cant)->AsFloat();
        if (!InputFloatValue("Cantitate pentru articol de baza:", den, baza, 0, 999999999))
            return;
    }
    // 4
    auto q = qlvtools::OpenSql(
        "SELECT A.CODNARTOPT AS CODOPT, A.CODOBIECT, A.CODOBIECTOPT, A.STANDARD, A.CANT, A.FORCELEI, A.OBS, "
        "A.CODTIPLOCATIE, O.DENUMIRE AS DENOBIECTOPT, O.CODEXTERN, O.CODINTERN, 0 AS STOC, 0 AS PRET, "
        "A.STANDARD AS SELECTAT, PM.LEI "
        "FROM <OWNER>.NARTOPT A LEFT OUTER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = A.CODOBIECTOPT "
        "LEFT OUTER JOIN <OWNER>.PRETM PM ON PM.CODOBIECT = O.CODOBIECT AND PM.IMPLICIT = 1 AND PM.SUBUNITATEA = " +
        IntToStr(Intreg(h, "Subunitate")) + ", <OWNER>.NAGENDA S WHERE S.CODAGENDA = " +
        IntToStr(h->Fields(fIESIRI_Codlocatie)->AsLargeInt()) + " AND A.CODOBIECT=" + IntToStr(CodOptionale) +
        " and (COALESCE(A.CODTIPLOCATIE,0) = 0 or COALESCE(A.CODTIPLOCATIE,0) = COALESCE(S.CODTIPSEDIU,0))");
    // the user ticks the rows: an editable copy of the server's answer
    TMemTable opt(nullptr);
    // STANDARD arrives a second time as SELECTAT, so standard optionals start ticked and the
    // user's ticks leave STANDARD as it was.
    opt.CopyDataSet(*q);
    opt.Open();
    // 5
    bool ok = false;
    if (RuleazaOptionale)
        ok = RuleazaOptionale(&opt, den);
    else
        ok = AlegeOptionaleDocument(this, &opt, den);
    if (!ok)
        return;
    // Posts the row still being edited, so that the last tick or quantity counts in the loop
    // below.
    if (opt.State() == dsEdit || opt.State() == dsInsert)
        opt.Post();
    // The base goes in ahead of its optionals, with quantity 1 times baza.
    if (aleasa)
        AdaugaLiniePeDocument(1, CodOptionale, baza, false);
    for (opt.First(); !opt.Eof(); opt.Next())
    {
        const double cant = Nr(&opt, "CANT");
        // A ticked row with quantity 0 is passed over, as is an unticked one. With baza 3, a
        // ticked row with CANT 2 becomes a line of 6.
        if (Intreg(&opt, "SELECTAT") != 1 || cant == 0)
            continue;
        AdaugaLiniePeDocument(cant, Intreg(&opt, "CODOBIECTOPT"), baza, Intreg(&opt, "FORCELEI") == 1);
        SolvePret();
    }
}

// ---- marketing campaigns ----

void TFrmIesiri::CampanieDCConnect(TObject *)
{
    // The module is allocated once per connection; later connects find the dataset and leave.
    if (CampanieDC->DataSet())
        return;
    TQlvDBModule::AllocModule(DBMarketing, &TDBMarketing::Make, Qlv32_MainSQLConnection);
    // Stand-in: CRM, complaints and attachments: TMarketingForm is not built; the campaigns' view has no edit form
    CampanieDC->SetDataSet(DBMarketing->ViewMic->GetView(int(intptr_t(CampanieDC) & 0x3FFFFFFF)));
}

// The order matters: connecting allocates DBMarketing, the filters are then set on it, and the
// view is reopened so that its rows match this document's currency and date and not those of an
// earlier document.
void TFrmIesiri::AddToMarketingClick(TObject *)
{
    TDataSet *h = Antet();
    // 1
    CampanieDC->EnsureConnected();
    DBMarketing->FilterMoneda = int32_t(h->Fields(fIESIRI_Moneda)->AsLargeInt());
    DBMarketing->FilterData = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    if (TDataSet *v = CampanieDC->DataSet())
    {
        v->Close();
        v->Open();
    }
    // 2
    TDataSet *v = CautaInConexiune(CampanieDC, BToate, 0);
    // A cancelled search and an empty list both end here, before anything is recorded.
    if (!v || v->IsEmpty())
        return;
    // 3
    DBMarketing->AdaugaDocMarketing(v->Fields(0)->AsLargeInt(), h->Fields(fIESIRI_Codies)->AsLargeInt(),
                                    int32_t(h->Fields(fIESIRI_Tipdoc)->AsLargeInt()),
                                    h->Fields(fIESIRI_Partener)->AsLargeInt());
}

// ---- complaints ----

void TFrmIesiri::Inregistrarereclamatie1Click(TObject *)
{
    // Does nothing when the module has no DocStatus.
    if (TQlvDocStatus *s = Modul()->DocStatus)
        s->DoReclamatie(Modul()->IesTable, Modul()->Iesiri1);
}

// Attaches a query without any text, because the text depends on the partner;
// Rezolvarereclamatie1Click writes and opens it. The connection owns the query.
void TFrmIesiri::DCReclamatiiConnect(TObject *)
{
    if (DCReclamatii->DataSet())
        return;
    // Stand-in: CRM, complaints and attachments: TReclamatiiDB has no list view (ViewMic, CodPart) nor
    // TFrmReclamatii; the lookup lists the partner's complaints straight from RECLAMATII
    auto *q = new TQlvDBSQLTable(DCReclamatii);
    q->SetConnection(Qlv32_MainSQLConnection);
    DCReclamatii->SetDataSet(q);
}

// Copies the lines of a chosen complaint of the header's partner onto the document and then notes
// the complaint in the header.
void TFrmIesiri::Rezolvarereclamatie1Click(TObject *Sender)
{
    // 1
    UltimaComanda(Sender);
    TDataSet *h = Antet();
    // 2
    DCReclamatiiConnect(DCReclamatii);
    // The text is rebuilt on each call, since the partner may have changed since the last one.
    if (auto *q = dynamic_cast<TQlvDBSQLTable *>(DCReclamatii->DataSet()))
    {
        q->Close();
        q->SetSQLText("SELECT CODRECLAMATIE, SERIADOC, NRDOC, DATADOC, CODPART FROM <OWNER>.RECLAMATII WHERE "
                      "CODPART = " +
                      IntToStr(h->Fields(fIESIRI_Partener)->AsLargeInt()) + " ORDER BY DATADOC, CODRECLAMATIE");
        q->Open();
    }
    // 3
    TDataSet *v = CautaInConexiune(DCReclamatii, BAddSpec, Intreg(h, "CodReclamatie"));
    if (!v || v->IsEmpty())
        return;
    const int64_t cod = v->Fields(0)->AsLargeInt();
    // 4
    GOTORECCLAMATIE(cod);
    auto r = qlvtools::OpenSql("SELECT * FROM <OWNER>.TMP_RECLAMATII1");
    for (r->First(); !r->Eof(); r->Next())
        AdaugaLiniePeDocument(Nr(r.get(), "Cant"), Intreg(r.get(), "CodObiect"), 1, false);
    // 5
    Edit(h);
    // The code is written once the lines are in. The next search starts from it, as it is passed
    // as the initial value.
    iesirifrm::ScrieNr(h, "CodReclamatie", double(cod));
}
