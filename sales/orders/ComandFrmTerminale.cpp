// Lines of an order from outside sources: the exchange files of barcode terminals (text or spreadsheet) into the
// ordered, certified or estimated quantity, the barcode scanner, saved templates, an article with its optional
// items, the measurement sheet and the partner's output invoices taken back in red; and the remarks of the client
// orders behind a production order. Each new line is completed as if its article had been chosen by hand.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/QlvDBDocObj.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "documents/linesources/ScanareCodBare.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/COptionale.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NProiectSecDB.h"
#include "pricing/DiscUnit.h"
#include "retail/bcs/InterfataBCS.h"
#include "sales/offers/FisaMasFrm.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

using comandfrm::Cod;
using comandfrm::Poz;
using comandfrm::Real;

namespace
{
// An item of the add-lines menu by its name (the same captions stand in other menus too).
TMenuItem *ItemAdd(TPopupMenu *m, const char *Nume)
{
    // The null test is part of the loop condition, so a missing menu ends in nullptr just as an
    // unknown name does, and callers need to test the result alone.
    for (int i = 0; m && i < m->Items()->Count(); ++i)
        if (m->Items()->Items(i)->Name() == Nume)
            return m->Items()->Items(i);
    return nullptr;
}
// The lines' article-name column (the name differs between the firm's table generations).
const char *ColDen(TDataSet *l)
{
    // A null dataset also gets the Den_Articol name, so the result can be passed on without a
    // check.
    return l && l->FindField("DenObiect") ? "DenObiect" : "Den_Articol";
}
// A column by name, else at its fixed position in the lines (-1 when neither).
int32_t PozSau(TDataSet *l, const char *Camp, int32_t Pozitie)
{
    const int32_t p = Poz(l, Camp);
    // The fixed position counts when the name is not found and the dataset has that many columns.
    // With position 89, a table of 95 columns gives 89, while one of 80 columns keeps the failed
    // lookup's result.
    return p >= 0 || !l || Pozitie >= l->FieldCount() ? p : Pozitie;
}
// A flag on for the life of the object, off again on every exit.
struct TSteag
{
    bool &F;
    explicit TSteag(bool &f) : F(f) { F = true; }
    // The flag goes to false whatever it was before, unlike the guard in AdaugaLinieOptional,
    // which puts the former value back.
    ~TSteag() { F = false; }
    // Copying is barred because the destructor of a copy would clear the flag while the first
    // object still needs it.
    TSteag(const TSteag &) = delete;
    TSteag &operator=(const TSteag &) = delete;
};
} // namespace

void TFrmComenzi::LeagaSurse()
{
    // Binds one menu item to a method of the form. An item absent from the menu is skipped, so a
    // menu without some of these commands still works. The last argument decides whether
    // ComandaMeniu runs before the command itself.
    auto leaga = [this](const char *Nume, void (TFrmComenzi::*Comanda)(TObject *), bool Inregistreaza)
    {
        if (TMenuItem *i = ItemAdd(PopUpAdd, Nume))
            i->OnClick = [this, Comanda, Inregistreaza](TObject *s)
            {
                if (Inregistreaza)
                    ComandaMeniu(s);
                (this->*Comanda)(s);
            };
    };
    leaga("Scannercodbare1", &TFrmComenzi::Scannercodbare1Click, true);
    leaga("Optionale", &TFrmComenzi::OptionaleClick, true);
    leaga("Optionalepentruliniacurenta1", &TFrmComenzi::Optionalepentruliniacurenta1Click, true);
    leaga("Adaugaredinfisademasuratori1", &TFrmComenzi::Adaugaredinfisademasuratori1Click, true);
    leaga("Genpozrosu", &TFrmComenzi::GenpozrosuClick, true);
    leaga("Preluarearticoledepefacturiintraredelafurnizori1",
          &TFrmComenzi::Preluarearticoledepefacturiintraredelafurnizori1Click, true);
    leaga("PrelAvizCust", &TFrmComenzi::PrelAvizCustClick, true);
    leaga("Preluarearticoledepefacturideiesire1", &TFrmComenzi::Preluarearticoledepefacturideiesire1Click, true);
    leaga("Preluarearticole1", &TFrmComenzi::Preluarearticole1Click, false);
    leaga("Preluarearticoledepecomenzifurnizori1", &TFrmComenzi::Preluarearticoledepecomenzifurnizori1Click, true);
    leaga("Preluarearticoledepecomenzifurnizori2", &TFrmComenzi::PreluarearticoledepecomenzifurnizoriHoldingClick,
          true);
    leaga("PrelDinColet", &TFrmComenzi::PrelDinColetClick, false);
    leaga("Actualizaredatedinoferte1", &TFrmComenzi::Actualizaredatedinoferte1Click, true);
    // These items are recognised by caption rather than by name, so changing either caption in the
    // menu would leave its item without this handler.
    for (TPopupMenu *p : {PopupLink})
        for (int i = 0; i < p->Items()->Count(); ++i)
        {
            TMenuItem *it = p->Items()->Items(i);
            if (it->Caption() == "Salvare SABLON")
                it->OnClick = [this](TObject *s) { SalvareSABLONnou1Click(s); };
            else if (it->Caption() == "Import din SABLON")
                it->OnClick = [this](TObject *s) { ImportdinSABLON1Click(s); };
        }
    PopUpAdd->OnPopup = [this](TObject *s) { PopUpAddPopup(s); };
    BPrelRez->OnClick = [this](TObject *s) { BPrelRezClick(s); };
    if (TMenuItem *i = Meniu("Preluare rezervari din fisier text"))
        i->OnClick = [this](TObject *s) { Preluarerezervaridinfisiertext1Click(s); };
    PreiaObsCli = [this] { PreiaObsCliComenzi(); };

    DCOptionale = new TQlvDBDataConnection(this);
    DCOptionale->SetName("DCOptionale");
    // With automatic connection off, the view is created when OptionaleClick calls
    // EnsureConnected, not when the form is set up.
    DCOptionale->AutoConnect = false;
    DCOptionale->OnConnect = [this](TObject *)
    {
        // A later connection keeps the dataset of the first one.
        if (DCOptionale->DataSet())
            return;
        TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
        // The object's own address serves as the view's number. The mask keeps the low 30 bits, so
        // the number fits an int and is never negative.
        DCOptionale->SetDataSet(ProiectSecDB->ViewMicOptionale->GetView(int(intptr_t(DCOptionale) & 0x3FFFFFFF)));
    };
    CereCantDinRelatiiUM = [this] { GetCantFromRelatiiUM(); };
}

// ---- the terminals' exchange objects

// The columns and events every exchange object of the lines shares; Cant by name, else at its position.
void TFrmComenzi::LeagaColoaneBCS(TBCS *b, const char *Cant, int32_t Pozitie)
{
    // The exchange object addresses columns by position, so the positions are looked up from the
    // lines dataset here, and they hold as long as its column order stays the same.
    TDataSet *l = Linii();
    b->fld_TipLinie = Poz(l, "TipLinie");
    b->fld_CodObiect = Poz(l, "CodObiect");
    b->fld_Cant = PozSau(l, Cant, Pozitie);
    b->fld_Pret = Poz(l, "PU");
    b->fld_Paritate = Poz(l, "Paritate");
    b->fld_DenObiect = Poz(l, ColDen(l));
    b->fld_ProcTVA = Poz(l, "ProcTVA");
    b->fld_UmSec = Poz(l, "UMSec");
    b->fld_DenUM = Poz(l, "DenUM");
    b->fld_D1 = Poz(l, "D1");
    b->fld_D2 = Poz(l, "D2");
    b->fld_D3 = Poz(l, "D3");
    b->fld_TipLivrare = Poz(l, "TipLivrare");
    b->fld_ObsLinie = Poz(l, "Obs");
    // The events tie an import to the form: flgFromImport is raised at the start and dropped at
    // the end, and AfterArticolSelectat completes each article in between.
    b->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    b->FBeforeImportStart = [this](TObject *s) { BeforeBCSImpStart(s); };
    b->FAfterImportDone = [this](TObject *s) { AfterBCSImpStop(s); };
}

void TFrmComenzi::InitBCSContext()
{
    TDataSet *l = Linii();
    struct Cant
    {
        TBCS *B;
        const char *Camp;
        int32_t Pozitie;
    };
    // The three objects share one setup and differ in the quantity column they fill. The number is
    // the position used when the column is not found by name.
    for (const Cant &c :
         {Cant{BCS_Comandat, "CantComandat", 6}, Cant{BCS_Cert, "CantCert", 89}, Cant{BCS_Estimat, "CANTESTIMAT", 90}})
    {
        TBCS *b = c.B;
        if (!b)
            continue;
        LeagaColoaneBCS(b, c.Camp, c.Pozitie);
        b->fld_AdDim = Poz(l, "AdDim");
        b->fld_ProcDisc = Poz(l, "ProcDisc");
        // Payment days are mapped for the ordered quantity alone; the certified and estimated
        // imports leave that position unset here.
        if (b == BCS_Comandat)
            b->fld_ZilePlata = Poz(l, "Scadenta");
    }
    // The check of dimensions and taxes after each imported line is likewise attached to the
    // ordered quantity import alone.
    if (BCS_Comandat)
        BCS_Comandat->FAfterLinieImportata = [this](TDataSet *d) { AfterLinieBCSImportata(d); };
}

void TFrmComenzi::InitBCSXLSContext()
{
    TDataSet *l = Linii();
    // Same idea as in InitBCSContext, but the spreadsheet objects also receive the Termen column
    // and get no AdDim, ProcDisc or Scadenta position.
    auto Init = [this, l](TBCS *b, const char *Cant, int32_t Pozitie)
    {
        if (!b)
            return;
        LeagaColoaneBCS(b, Cant, Pozitie);
        b->fld_Termen = Poz(l, "Termen");
    };
    Init(BCS_XLS_Comandat, "CantComandat", 6);
    Init(BCS_XLS_Cert, "CantCert", 89);
    Init(BCS_XLS_Estimat, "CANTESTIMAT", 90);
}

void TFrmComenzi::BeforeBCSImpStart(TObject *)
{
    flgFromImport = true;
}

void TFrmComenzi::AfterBCSImpStop(TObject *)
{
    // The flag is dropped before the early return, so an import without remarks ends it as well.
    flgFromImport = false;
    if (!BCS_Comandat || !BCS_Comandat->ObsDoc || BCS_Comandat->ObsDoc->Count() == 0)
        return;
    // ConcatObsBcs: the file's remarks joined by blanks, straight after the order's own
    String obs;
    for (int i = 0; i < BCS_Comandat->ObsDoc->Count(); ++i)
        obs += (i ? " " : "") + BCS_Comandat->ObsDoc->Strings(i);
    TDataSet *h = Antet();
    // The header must be in edit state before its OBS field can be written.
    intrarifrm::Edit(h);
    h->FieldByName("OBS")->SetAsString(h->FieldByName("OBS")->AsString() + obs);
}

void TFrmComenzi::AfterLinieBCSImportata(TDataSet *)
{
    TDataSet *l = Linii();
    const double d1 = Real(l, "D1"), d2 = Real(l, "D2"), d3 = Real(l, "D3");
    // A line with all three dimensions at zero is taken as having none and is not checked. With 2,
    // 0 and 0 the sum is 2, so the check runs.
    if (d1 + d2 + d3 > 0 && !DimensiuniValideObiect(Cod(l, "CodObiect"), d1, d2, d3))
    {
        MultiLangMsgDlg(Format("Dimensiuni invalide la articolul:##%s##Corecteaza situatia.#",
                               {l->FieldByName(ColDen(l))->AsString()}),
                        String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        // After the warning the quantity is asked for again through the hook that LeagaSurse
        // points at GetCantFromRelatiiUM.
        if (CereCantDinRelatiiUM)
            CereCantDinRelatiiUM();
    }
    if (DocArtObj)
        DocArtObj->CheckTaxeFacturabile(false);
}

void TFrmComenzi::AfterLinieScanImportata(TDataSet *)
{
    TDataSet *l = Linii();
    if (!l || l->IsEmpty())
        return;
    // The price is first looked up by SolvePret. The user is asked for it when it is still zero
    // after that and the CerePret constant is 1, so a price found automatically never interrupts
    // the scanning.
    if (Real(l, "PU") == 0)
        SolvePret(LArtDoc);
    if (Real(l, "PU") == 0 && Constanta("CerePret") == 1)
        CereValoareLinie(this, "PU", "Pret|", false);
    if (DocArtObj)
        DocArtObj->CheckTaxeFacturabile(false);
}

void TFrmComenzi::PopUpAddPopup(TObject *)
{
    // The check for waiting files runs each time the menu opens, so both import items reflect the
    // files present at that moment.
    if (TMenuItem *i = ItemAdd(PopUpAdd, "ImportdelainterfataBCS1"); i && BCS_Comandat)
        BCS_Comandat->CheckFilesToImport(i);
    if (TMenuItem *i = ItemAdd(PopUpAdd, "ImportcomenzidinformatXLS1"); i && BCS_XLS_Comandat)
        BCS_XLS_Comandat->CheckFilesToImport(i);
}

// ---- the scanner

void TFrmComenzi::Scannercodbare1Click(TObject *)
{
    TDataSet *l = Linii();
    std::unique_ptr<TEScanCodBare> s(NewForm<TEScanCodBare>(Application));
    // The scanner writes straight into the order's lines through this table and the column
    // positions below, as the exchange objects do.
    s->FDocTbl = Modul()->Comand1;
    s->fld_TipLinie = Poz(l, "TipLinie");
    s->fld_CodObiect = Poz(l, "CodObiect");
    s->fld_Cant = Poz(l, "CantComandat");
    s->fld_DenObiect = Poz(l, ColDen(l));
    s->fld_ProcTVA = Poz(l, "ProcTVA");
    s->fld_UmSec = Poz(l, "UMSec");
    s->fld_DenUM = Poz(l, "DenUM");
    s->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    s->BeforeImportStart = [this](TObject *o) { BeforeBCSImpStart(o); };
    s->AfterImportDone = [this](TObject *o) { AfterBCSImpStop(o); };
    // Scanned lines use their own completion step, which deals with a missing price instead of
    // checking dimensions.
    s->AfterLinieImportata = [this](TDataSet *d) { AfterLinieScanImportata(d); };
    // A handler set in RuleazaScanare takes the place of the modal window and gets the form
    // already wired up.
    if (RuleazaScanare)
        RuleazaScanare(*s);
    else
        s->ShowModal();
}

// ---- templates

String TFrmComenzi::ListaTabeleSablon() const
{
    String s = "COMANDTABLE;M0;\r\nCOMAND1;U0;M1;\r\nCOMANDC;U0;U1;\r\nCOMANDC1;U0;U1;";
    // Orders of type 53 add two production tables to those every order saves.
    if (TipDoc() == 53)
        s += "\r\nCMDPRODMAT;U0;U1;\r\nCMDPRODMAN;U0;U1;";
    return s;
}

void TFrmComenzi::SalvareSABLONnou1Click(TObject *)
{
    SalvareSABLONNou(Modul(), ListaTabeleSablon(), BAddSpec);
}

void TFrmComenzi::ImportdinSABLON1Click(TObject *)
{
    TDataSet *h = Antet();
    // only an order being added and not saved yet takes a template
    if (!h || (h->State() != dsEdit && h->State() != dsInsert) || HI("CodComanda") > 0)
        return;
    ImportdinSABLON(Modul()->ComandTable, Modul(), BAddSpec);
}

// ---- optional items

void TFrmComenzi::Optionalepentruliniacurenta1Click(TObject *Sender)
{
    // Without a line or an article there is nothing to attach optional items to.
    TDataSet *l = Linii();
    if (!l || l->IsEmpty() || Cod(l, "CodObiect") == 0)
        return;
    // A nonzero code tells OptionaleClick to use the current line as the base article instead of
    // asking for one.
    CodOptionale = Cod(l, "CodObiect");
    // The flag stays on during the whole of OptionaleClick. AdaugaLinieOptional raises it too but
    // restores the former value, so it remains on from one added line to the next.
    TSteag import(flgFromImport);
    OptionaleClick(Sender);
}

void TFrmComenzi::OptionaleClick(TObject *)
{
    // CodOptionale goes back to 0 on every way out, cancelled dialogs included. Otherwise the next
    // plain click on the menu would take the old article for the current line.
    struct Reset
    {
        int64_t &C;
        ~Reset() { C = 0; }
    } reset{CodOptionale};
    TDataSet *l = Linii();
    // 1
    const bool liniaCurenta = CodOptionale != 0;
    String den;
    double baza = 1;
    if (liniaCurenta)
    {
        den = l->FieldByName(ColDen(l))->AsString();
        // The line's accepted quantity is offered as the base quantity; a newly chosen article
        // starts from 1.
        baza = Real(l, "CantAcceptat");
    }
    else
    {
        TDataSet *v = nullptr;
        // A handler set in AlegeArticolOptionale replaces the search window. If neither yields a
        // row, the method ends before anything is added.
        if (AlegeArticolOptionale)
            v = AlegeArticolOptionale();
        else if (DCOptionale && DCOptionale->EnsureConnected())
            if (TQlvDBDataViewProps *p = DCOptionale->Props())
            {
                p->CreateSearch();
                QChar k(13);
                if (p->ShowSearch(k, BAddSpec, -1, 0, -1) == mrOk)
                    v = p->View();
            }
        if (!v || v->IsEmpty())
            return;
        CodOptionale = Cod(v, "CodObiect");
        den = v->FieldByName("Denumire")->AsString();
    }
    // 2
    if (!InputFloatValue(den, "Cantitate pentru articol de baza:", baza, 0, 999999999))
        return;
    // 3
    auto q = qlvtools::OpenSql(
        "SELECT A.CODNARTOPT AS CODOPT, A.CODOBIECT, A.CODOBIECTOPT, A.STANDARD, A.CANT, A.OBS, A.CODTIPLOCATIE, "
        "A.FORCELEI, O.DENUMIRE AS DENOBIECTOPT, O.CODEXTERN, O.CODINTERN, 0 AS STOC, 0 AS PRET, "
        "A.STANDARD AS SELECTAT, PM.LEI FROM <OWNER>.NARTOPT A LEFT OUTER JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = "
        "A.CODOBIECTOPT LEFT OUTER JOIN <OWNER>.PRETM PM ON PM.CODOBIECT = A.CODOBIECTOPT AND PM.IMPLICIT = 1 AND "
        "PM.SUBUNITATEA = " +
            IntToStr(HI("Subunitatea")) + " WHERE A.CODOBIECT = " + IntToStr(CodOptionale) + " ORDER BY A.CODNARTOPT",
        Qlv32_MainSQLConnection);
    // The query result is copied into memory so that ticks and quantities can be changed without
    // touching the database. SELECTAT starts as a copy of STANDARD, so the standard items come up
    // already ticked.
    TMemTable opt(nullptr);
    opt.CopyDataSet(*q);
    opt.Open();
    // 4
    bool ok = false;
    if (RuleazaOptionale)
        ok = RuleazaOptionale(&opt, den);
    else
        ok = AlegeOptionaleDocument(this, &opt, den);
    if (!ok)
        return;
    // A tick or quantity still being edited when the dialog closes is posted here, or the loop
    // below could miss it.
    intrarifrm::Post(&opt);
    // 5
    if (!liniaCurenta)
        AdaugaLinieOptional(1, CodOptionale, baza);
    // A chosen base article has been added by now, with a factor of 1, so it stands before its
    // optional items. In the current line case it is already in the order and is not added again.
    for (opt.First(); !opt.Eof(); opt.Next())
    {
        const double cant = Real(&opt, "CANT");
        // Items left unticked or given a zero quantity produce no line.
        if (Cod(&opt, "SELECTAT") != 1 || cant == 0)
            continue;
        // CANT is the quantity for one unit of the base article: 2 with a base quantity of 5 adds
        // a line of 10.
        AdaugaLinieOptional(cant, Cod(&opt, "CODOBIECTOPT"), baza);
        SolvePret(LArtDoc);
    }
}

void TFrmComenzi::AdaugaLinieOptional(double Cant, int64_t CodObiect, double Baza)
{
    // The former value is kept because the caller may already have raised the flag for a longer
    // stretch, as the current line command does.
    const bool vechi = flgFromImport;
    flgFromImport = true;
    struct Reface
    {
        bool &F;
        bool V;
        ~Reface() { F = V; }
    } reface{flgFromImport, vechi};
    // 1
    comandfrm::TObiectLuna o;
    // An article that cannot be read ends the method before Append, so no half-filled row is left
    // behind, and the guard still restores the flag.
    if (!comandfrm::ObiectLuna(CodObiect, o))
        return;
    TDataSet *l = Linii();
    // 2
    l->Append();
    l->FieldByName("CodObiect")->SetAsLargeInt(CodObiect);
    l->FieldByName(ColDen(l))->SetAsString(o.Text("Denumire"));
    l->FieldByName("Paritate")->SetAsFloat(1);
    // 3
    if (KConst && KConst->SetRecordNartObj(CodObiect))
    {
        // A TipArticol of "0" gives the line type "=", any other value gives "S".
        l->FieldByName("TipLinie")->SetAsString(o.Text("TipArticol") != "0" ? "S" : "=");
        l->FieldByName("ProcTVA")->SetAsFloat(o.Nr("Procent"));
        l->FieldByName("UMSec")->SetAsLargeInt(o.Cod("UmSec"));
        l->FieldByName("DenUM")->SetAsString(o.Text("Den_UM1"));
    }
    // 4
    AfterArticolSelectat(l);
    // Those reactions may have posted the row, so it is put back into edit state before more
    // fields are set.
    intrarifrm::Edit(l);
    // Ordered and accepted quantity start equal: a factor of 2 on a base of 5 writes 10 in both.
    l->FieldByName("CantComandat")->SetAsFloat(Cant * Baza);
    l->FieldByName("CantAcceptat")->SetAsFloat(Cant * Baza);
    intrarifrm::Post(l);
}

// ---- the measurement sheet

void TFrmComenzi::Adaugaredinfisademasuratori1Click(TObject *)
{
    TDataSet *h = Antet();
    // The sheet receives the lines table itself along with the order's type, date, partner and
    // currency, so what it adds goes into this order.
    std::unique_ptr<TFrmFisaMas> f(new TFrmFisaMas(Modul()->Comand1, TipDoc(), ZileLivr, ValidTermenLivr,
                                                   h->FieldByName("DataDoc")->AsDateTime(), HI("Partener"),
                                                   HI("Moneda")));
    if (RuleazaFisaMas)
        RuleazaFisaMas(*f);
    else
        f->ShowModal();
}

// ---- the remarks of the client orders behind a production order

void TFrmComenzi::PreiaObsCliComenzi()
{
    TDataSet *link = Modul()->CmdLink;
    if (!link || !link->Active())
        return;
    String linii;
    TMemTable c(nullptr);
    // The links are walked on a cloned cursor, which leaves the user's position in them unchanged.
    c.CloneCursor(*link, true);
    // Links without a client order line carry 0 and are left out of the list.
    for (c.First(); !c.Eof(); c.Next())
        if (const int64_t cod = Cod(&c, "CodLinieComanda"); cod != 0)
            linii += (linii.isEmpty() ? "" : ",") + IntToStr(cod);
    // An empty list would make the IN clause below invalid SQL.
    if (linii.isEmpty())
        return;
    auto q =
        qlvtools::OpenSql("SELECT C.OBS FROM <OWNER>.COMANDA C WHERE C.CODCOMANDA IN (SELECT C1.CODCOMANDA FROM "
                          "<OWNER>.COMANDA1 C1 WHERE C1.CODCOMANDA1 IN (" +
                              linii + ")) AND COALESCE(C.OBS, ' ') <> ' ' GROUP BY C.OBS ORDER BY MIN(C.CODCOMANDA)",
                          Qlv32_MainSQLConnection);
    String obs;
    // The query groups by text and sorts by the lowest order code, so a remark shared by several
    // orders appears once, at the place of the earliest. Remarks "A", "B" and "A" become "A;B".
    for (q->First(); !q->Eof(); q->Next())
        obs += (obs.isEmpty() ? "" : ";") + q->Fields(0)->AsString();
    // The joined text is cut to its first 200 characters, which may end in the middle of a remark.
    obs = Copy(obs, 1, 200);
    // With no remarks found, the order keeps the OBS text it has.
    if (obs.isEmpty())
        return;
    TDataSet *h = Antet();
    intrarifrm::Edit(h);
    // The text replaces the order's OBS, whereas AfterBCSImpStop appends to it, so running this
    // twice does not double the remarks.
    h->FieldByName("OBS")->SetAsString(obs);
}

// ---- red lines from the partner's output invoices

void TFrmComenzi::GenpozrosuClick(TObject *)
{
    TComandDB *m = Modul();
    // 1
    TQlvDBModule::AllocModule(IesRosuDB, &TIesRosuDB::Make, Qlv32_MainSQLConnection);
    TDataSet *vedere = nullptr;
    // Undoes the setup on every exit, exceptions included. The view is held by reference because
    // it is assigned further down, and the null test covers an exit before that. The import object
    // is created later and so destroyed earlier, which means it is gone before the view closes and
    // the module is released.
    struct Elibereaza
    {
        TDataSet *&V;
        bool &Rosu;
        TLivrare *L;
        ~Elibereaza()
        {
            // The view belongs to the module, so it is closed before the module is released.
            if (V && V->Active())
                V->Close();
            Rosu = false;
            if (L)
                L->PrelucrareBulk = false;
            g_ProcTVADoc = -1;
            TQlvDBModule::ReleaseModule(IesRosuDB);
        }
    } elibereaza{vedere, flgFromPozRosu, Livrari};
    // The same document type, 19, is passed to the import object below, and the two have to agree.
    g_TipDocImportat = 19;
    g_ProcTVADoc = -1;
    if (DiscObj)
        DiscObj->FCodPart = HI("Partener");
    // The module gets the chosen schema before its view is requested, and the import object later
    // takes the same value from it.
    IesRosuDB->SkemaFirmaRupta = GetSkemaImport(BAddSpec);
    IesRosuDB->ViesiriInRosu->SetCaption("Facturi iesire");
    vedere = IesRosuDB->ViesiriInRosu->GetView(int(intptr_t(this) & 0x3FFFFFFF));
    // 2
    TImportLiniiDoc imp(m->Comand1, 19, TipDoc(), vedere, BAddSpec, true);
    imp.CodPart = HI("Partener");
    imp.Caption = "Preluare documente in rosu";
    imp.DocRosu = true;
    imp.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    imp.DataModule = m;
    imp.SkemaFirmaRupta = IesRosuDB->SkemaFirmaRupta;
    // Raised just before the import, so that the line reactions can tell red lines from typed
    // ones; the guard above lowers it again.
    flgFromPozRosu = true;
    if (Livrari)
        Livrari->PrelucrareBulk = true;
    // 3
    int32_t luni = 0;
    // Cancelling the question does not stop the import; it runs with the LuniAnterioare value the
    // object already has. An accepted answer lies between 0 and 240.
    if (InputIntegerValue("``Numar luni analizate ", "``Numar luni analizate ", luni, 0, 240))
        imp.LuniAnterioare = luni;
    // 4
    if (RuleazaImportLinii)
        RuleazaImportLinii(imp);
    else
        imp.Execute(false);
}
