// The order window's commands that hand the order to other parts of the system or fill a field from outside:
// e-mails of a car-service order's lines, a supplier order into a text document, the caller of an incoming phone
// call, marketing campaigns, complaints, couriers, the lines' weight, the car-service vehicle, billed extra
// services, fixed assets on service lines within their budget, medicines verification, the crash copy of a new
// order and the shared wizard, message and table tools.
#include "sales/orders/CmdToWord.h"
#include "sales/LookupConexiuni.h"
#include "sales/orders/ComandFrm.h"
#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/MailuriDoc.h"
#include "sales/orders/NComandDB.h"

#include "assets/MifixDB.h"
#include "assets/ParcAutoDB.h"
#include "crm/MarketingDB.h"
#include "crm/NMesajeDB.h"
#include "documents/QlvDBDocObj.h"
#include "documents/linesources/CMasaDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/DocsBackUp.h"
#include "integrations/couriers/AWBFanCourier.h"
#include "integrations/nmvs/VerifNMVSFrm.h"
#include "integrations/telephony/InsideTelecom.h"
#include "lists/ListUtils.h"
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/PersContactFrm.h"
#include "sales/invoicing/ServFact.h"
#include "sales/invoicing/ServFactDB.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Digest.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"


#include <memory>

using comandfrm::Cod;
using comandfrm::Eroare;
using comandfrm::Informare;
using comandfrm::Pune;
using comandfrm::Real;
using comandfrm::TextCamp;

namespace
{
// Returns the connection already held in dc; when there is none, passes dc by reference to the
// shared helper together with Umple. An existing connection is returned as it is and its Umple is
// dropped, so calling this again does not refill it.
TQlvDBDataConnection *Conexiune(TFrmComenzi *f, TQlvDBDataConnection *&dc, const char *Nume,
                                std::function<void(TQlvDBDataConnection *)> Umple)
{
    return dc ? dc : lookupconexiuni::Conexiune(f, dc, Nume, std::move(Umple));
}

// Closes and opens the connection's dataset so that it reads again under the partner or filter
// just set. Does nothing when the connection or its dataset is absent.
void Redeschide(TQlvDBDataConnection *dc)
{
    TDataSet *d = dc ? dc->DataSet() : nullptr;
    if (!d)
        return;
    d->Close();
    d->Open();
}

// Chains f behind the handler the item already has, instead of replacing it. A null item is
// ignored, so a menu entry that was not found simply stays unwired.
void LaClick(TMenuItem *i, std::function<void(TObject *)> f)
{
    if (!i)
        return;
    // Copied by value into the lambda, because the next assignment overwrites i->OnClick.
    TNotifyEvent vechi = i->OnClick;
    // a quick-button item still records itself as the last one used
    i->OnClick = [vechi, f](TObject *s)
    {
        if (vechi)
            vechi(s);
        f(s);
    };
}

// Looks through the direct children of Parinte for an exact caption and returns the first match.
// The null result for an absent parent or caption can be passed straight on to LaClick.
TMenuItem *Submeniu(TMenuItem *Parinte, const String &Caption)
{
    if (!Parinte)
        return nullptr;
    for (int i = 0; i < Parinte->Count(); ++i)
        if (Parinte->Items(i)->Caption() == Caption)
            return Parinte->Items(i);
    return nullptr;
}
} // namespace

// Wires buttons and menu items to their handlers, then creates the connections those handlers use.
// The buttons must already exist, since most are dereferenced unchecked; BAutoExped and bServAuto
// may be missing. Calling it twice would chain the menu handlers twice.
void TFrmComenzi::LeagaAlteComenzi()
{
    bMail->OnClick = [this](TObject *s) { bMailClick(s); };
    BToWord->OnClick = [this](TObject *s) { BToWordClick(s); };
    BMasa->OnClick = [this](TObject *s) { BMasaClick(s); };
    bNMVS->OnClick = [this](TObject *s) { bNMVSClick(s); };
    BWiz->OnClick = [this](TObject *s) { BWizClick(s); };
    BMaketa->OnClick = [this](TObject *s) { BMaketaClick(s); };
    BQuelvar->OnClick = [this](TObject *s) { BQuelvarClick(s); };
    LaClick(Meniu("Inregistrare reclamatie"), [this](TObject *s) { Inregistrarereclamatie1Click(s); });
    TMenuItem *curierat = Meniu("Curierat");
    // The caption is compared letter for letter in Submeniu: renaming the entry in the menu
    // without changing it here leaves the command unconnected, with no error.
    LaClick(Submeniu(curierat, "FAN Courier"), [this](TObject *s) { FANCourier1Click(s); });
    LaClick(Submeniu(curierat, "Urgent Cargus"), [this](TObject *s) { UrgentCargus1Click(s); });
    LaClick(Submeniu(curierat, "Transilvania Post"), [this](TObject *s) { ransilvaniaPost1Click(s); });
    LaClick(Submeniu(curierat, "Dragon Star"), [this](TObject *s) { DragonStar1Click(s); });
    LaClick(Meniu("Constante  QUELVAR"), [this](TObject *s) { MenuItem1Click(s); });
    LaClick(Meniu("Mesaje instant"), [this](TObject *s) { Mesagerie1Click(s); });
    LaClick(Meniu("Mesaje off line"), [this](TObject *s) { Mesajeoffline1Click(s); });
    LaClick(Meniu("Tabele Quelvar"), [this](TObject *s) { TabeleQuelvar1Click(s); });
    LaClick(Meniu("Salvare de avarie"), [this](TObject *s) { SalvareDateClick(s); });
    LaClick(Meniu("Restaurare stare avarie"), [this](TObject *s) { RestaurareClick(s); });
    LaClick(Meniu("Adauga la venituri campanie marketing"), [this](TObject *s) { AddToMarketingClick(s); });
    LaClick(Meniu("Servicii suplimentare facturate"), [this](TObject *s) { Serviciisuplimnentarefacturate1Click(s); });
    LaClick(Meniu("Preluare apeluri telefonice centrala InsideTelecom"),
            [this](TObject *s) { PreluareApelTelefonic(s); });
    // BAutoExpedClick decides whether the view may open: a refusal hands back a null source,
    // otherwise the source's search is prepared, provided it has view properties.
    if (BAutoExped)
        BAutoExped->OnPrepareView = [this](TObject *s, QChar &, TQlvDBDataConnection *&Sursa)
        {
            bool deschide = true;
            BAutoExpedClick(s, deschide);
            if (!deschide)
                Sursa = nullptr;
            else if (TQlvDBDataViewProps *p = Sursa ? Sursa->Props() : nullptr)
                p->CreateSearch();
        };
    if (bServAuto)
        bServAuto->OnComeback = [this](TObject *s) { bServAutoComeback(s); };

    // The filler allocates the module before touching its views, because the global module pointer
    // is dereferenced on the very next line. DCConst and DCMifix below keep the same order.
    Conexiune(this, DCServFact, "DCServFact",
              [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(DBServFact, &TDBServFact::Make, Qlv32_MainSQLConnection);
                  c->SetDataSet(DBServFact->ViewMic->GetView(0));
              });
    Conexiune(this, DCConst, "DCConst",
              [](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(ConstDB, &TConstDB::Make, Qlv32_MainSQLConnection);
                  c->SetDataSet(ConstDB->ViewMicLaGram->GetView(0));
              });
    Conexiune(this, DCMifix, "DCMifix",
              [this](TQlvDBDataConnection *c)
              {
                  TQlvDBModule::AllocModule(MifixDB, &TMifixDB::Make, Qlv32_MainSQLConnection);
                  c->SetDataSet(MifixDB->ViewImbunatatiri());
                  // The budget check hangs on the view's properties, so SelectMF has to install it
                  // again after it gives DCMifix a new view.
                  if (TQlvDBDataViewProps *p = c->Props())
                      p->OnChoose = [this](QChar &, TDataSet *d, bool &poate) { OnMFSelectat(d, poate); };
              });
    // Created without a dataset; DoSelectCall attaches the list of calls for the length of the
    // choice and detaches it afterwards. The form is passed as its owner.
    DSCallCenter = new TQlvDBDataConnection(this);
    DSCallCenter->SetName("DSCallCenter");

    // Set only when empty, so a function assigned beforehand stays in force. Callers get the
    // chosen view positioned by the search, or null when the source has no properties or the
    // search ends with anything but mrOk.
    if (!CautaInConexiune)
        CautaInConexiune = [](TQlvDBDataConnection *Sursa, TControl *Ancora, int64_t Initial) -> TDataSet *
        {
            Sursa->EnsureConnected();
            TQlvDBDataViewProps *p = Sursa->Props();
            if (!p)
                return nullptr;
            QChar k(13);
            return p->ShowSearch(k, Ancora, -1, Initial, -1) == mrOk ? p->View() : nullptr;
        };
    // Contract used by DoSelectCall: true means Apeluri stands on the chosen call, false means the
    // user gave up.
    if (!AlegeApel)
        AlegeApel = [this](TMemTable *Apeluri)
        {
            // Stand-in: courier and marketplace integrations (TDBLocalSql): the calls are offered in a pick list
            // instead of the call-center view "Apeluri in curs"
            TQlvListDlg dlg(nullptr);
            // The list must keep the table's order, because the index it returns is used below as
            // a row offset.
            dlg.SetSorted(false);
            dlg.SetCaption("Apeluri in curs");
            for (Apeluri->First(); !Apeluri->Eof(); Apeluri->Next())
            {
                auto *item = new TQlvListDlgItem;
                item->Display = TextCamp(Apeluri, "Number") + " - " + TextCamp(Apeluri, "CineSuna");
                dlg.Add(item);
            }
            const int ales = dlg.Execute(BPart);
            if (ales < 0)
                return false;
            // Turns the list index into a row: index 0 stays on the first call, index 2 moves two
            // rows on, to the third.
            Apeluri->First();
            Apeluri->MoveBy(ales);
            return true;
        };
}

// ---- e-mails and Word

void TFrmComenzi::bMailClick(TObject *)
{
    TDataSet *h = Modul()->ComandTable;
    // The window is keyed by the first two columns of ComandTable, read by position, so the order
    // of columns in that table matters here. The second one is narrowed to 32 bits.
    MailuriDocFrm = new TMailuriDocFrm(h->Fields(0)->AsLargeInt(), int32_t(h->Fields(1)->AsLargeInt()));
    std::unique_ptr<TMailuriDocFrm> f(MailuriDocFrm);
    f->ShowModal();
}

void TFrmComenzi::BToWordClick(TObject *)
{
    ECmdToWord = new TECmdToWord(Modul()->ComandTable->Fields(0)->AsLargeInt());
    // Owns the window and destroys it when the method ends, also when ShowModal throws.
    std::unique_ptr<TECmdToWord> f(ECmdToWord);
    f->ShowModal();
}

// ---- mechanical commands

void TFrmComenzi::Inregistrarereclamatie1Click(TObject *)
{
    // A module without a status object makes the command do nothing.
    if (TQlvDocStatus *s = Modul()->DocStatus())
        s->DoReclamatie(Modul()->ComandTable, Modul()->Comand1);
}

void TFrmComenzi::FANCourier1Click(TObject *)
{
    DoAWBFanCourier(HI("CodComanda"), TipDoc());
}

void TFrmComenzi::UrgentCargus1Click(TObject *)
{
    // Stand-in: couriers (DoAWBUrgentCargus): this courier's consignment-note window is not built
}

void TFrmComenzi::ransilvaniaPost1Click(TObject *)
{
    // Stand-in: couriers (DoAWBTransilvania): this courier's consignment-note window is not built
}

void TFrmComenzi::DragonStar1Click(TObject *)
{
    // Stand-in: couriers (DoAWBDragonStar): this courier's consignment-note window is not built
}

void TFrmComenzi::BMasaClick(TObject *)
{
    TEMasaDoc m(Linii(), 73, 3, 64, 65, 7, 67, -1, 4);
    m.DoMasaDoc();
}

void TFrmComenzi::bNMVSClick(TObject *)
{
    DoVerifNMVS(HI("CodComanda"), TipDoc());
}

void TFrmComenzi::BWizClick(TObject *)
{
    if (TAcceleratorObj *a = Modul()->Accelerator)
        a->StartWizard();
}

void TFrmComenzi::BMaketaClick(TObject *)
{
    ArataMeniu(PopupLink, BMaketa);
}

void TFrmComenzi::MenuItem1Click(TObject *)
{
    // The returned view is ignored: the constants are opened for themselves and nothing is copied
    // into the order.
    CautaInConexiune(DCConst, BMaketa, 0);
}

void TFrmComenzi::Mesagerie1Click(TObject *)
{
    MessageFrm.MesajModal(String());
}

void TFrmComenzi::Mesajeoffline1Click(TObject *)
{
    // Prefers the auxiliary connection and falls back to the main one when there is none.
    AddMesajOracle(Qlv32_AuxSQLConnection ? Qlv32_AuxSQLConnection : Qlv32_MainSQLConnection, false, String(),
                   String());
}

void TFrmComenzi::TabeleQuelvar1Click(TObject *)
{
    ViewModuleTables(Modul());
}

void TFrmComenzi::BQuelvarClick(TObject *)
{
    ArataMeniu(PopupQuelvar, BQuelvar);
}

// Deschide becomes true only for an order that has a delegate for whom EsteDelegatulMEU answers
// yes. A zero delegate is refused without making that call.
void TFrmComenzi::BAutoExpedClick(TObject *, bool &Deschide)
{
    const int64_t delegat = HI("Delegat");
    Deschide = delegat != 0 && EsteDelegatulMEU(delegat);
}

// Remembers the vehicle before the user chooses another; bServAutoComeback compares against it and
// restores it when the change is refused.
void TFrmComenzi::bServAutoClick(TObject *)
{
    OldNParcAut = bServAuto->KeyValue();
}

// ---- the car-service vehicle

void TFrmComenzi::bServAutoComeback(TObject *)
{
    TDataSet *v = Modul()->NParcCom;
    if (!v || !v->Active())
        return;
    const int64_t ales = Cod(v, "CodNParcAut");
    const bool schimbat = ales != OldNParcAut;
    // 1
    if (schimbat && HI("CodComanda") > 0 && AmFacturaIesireLaComanda(HI("CodComanda")))
    {
        Eroare("Document implicat in tranzactii nu poti schimba masina");
        // No vehicle is stored as null, not as 0.
        Pune(v, "CodNParcAut", OldNParcAut ? Variant(OldNParcAut) : Variant());
        bServAuto->SetKeyValue(OldNParcAut);
        // Abort raises a silent exception, so nothing below runs and OldNParcAut keeps the old
        // vehicle.
        Abort();
    }
    // 2
    TDataSet *auto_ = DCAuto ? DCAuto->DataSet() : nullptr;
    // The lookup's current row counts only if its first column is the chosen vehicle. Otherwise
    // model and make are blanked, so that those of another vehicle are not written to the order.
    const bool gasit =
        ales != 0 && auto_ && auto_->Active() && !auto_->IsEmpty() && auto_->Fields(0)->AsLargeInt() == ales;
    Pune(v, "Model", ales == 0 || !gasit ? Variant(String()) : Variant(TextCamp(auto_, "ModelAuto")));
    Pune(v, "Marca", ales == 0 || !gasit ? Variant(String()) : Variant(TextCamp(auto_, "MarcaAuto")));
    // 3
    if (schimbat)
    {
        if (PPart && PPart->Visible() && BPart)
            BPart->Click();
        if (PGest && PGest->Visible() && BGestCmd)
            BGestCmd->Click();
    }
    // 4
    OldNParcAut = ales;
}

// ---- an incoming phone call

void TFrmComenzi::PreluareApelTelefonic(TObject *)
{
    // the token is read (and decoded) only here, without the constants' trace
    const TAnLuna luna = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const String coded = GetValConstanta("IT_Token", luna.An, luna.Luna);
    String token;
    try
    {
        token = platform::Base64Decode(Trim(coded));
    }
    catch (const std::exception &)
    {
        // a value that is no Base64 text gives no token: the service refuses the call
    }
    const String url = ConstantaText("IT_URL");
    TInsideTelecom t(token, url);
    std::unique_ptr<TMemTable> apeluri;
    // A failed request, a missing table and an empty one all end the command silently, leaving the
    // order as it was.
    if (!t.GetActiveCalls(apeluri) || !apeluri || apeluri->IsEmpty())
        return;
    // Callers must be identified before the choice: the list shows CineSuna, and OnChooseCall
    // reads the partner filled in here.
    CheckInfoApelant(apeluri.get());
    DoSelectCall(apeluri.get());
}

// Puts the calls' numbers into TMP_CANTAR, joins them in one query with the stored phones of
// partners and contact persons, then copies the identity found into each call. Calls that find no
// match are left unedited.
void TFrmComenzi::CheckInfoApelant(TMemTable *Apeluri)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // Numbers left from an earlier run would otherwise take part in the join below.
    c->ExecSQL("DELETE FROM TMP_CANTAR");
    auto SetNumarFiltru = [c](const String &Numar)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("INSERT INTO TMP_CANTAR (LOT) VALUES (:numar)");
        q.ParamByName("numar").SetAsString(Numar);
        q.ExecSQL();
    };
    for (Apeluri->First(); !Apeluri->Eof(); Apeluri->Next())
        SetNumarFiltru(TextCamp(Apeluri, "Number"));
    // a stored phone matches when its digits hold the call's number
    const auto cifre = [](const char *Col)
    {
        // PostgreSQL replaces just the first match unless the 'g' flag is given. With every
        // non-digit removed, "0700-111 222" becomes "0700111222".
        return Quelvar_POSTGRES ? "REGEXP_REPLACE(" + String(Col) + ", '[^0-9]', '', 'g')"
                                : "REGEXP_REPLACE(" + String(Col) + ", '[^0-9]', '')";
    };
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    // The first half finds partners by their own phones and returns CODPERSC 0; the second finds
    // contact persons and returns their code, with name and function as the caller. Both halves
    // must keep the same columns in the same order for UNION ALL. Rows come sorted by the stored
    // phone.
    q.SetSQLText(
        "SELECT A.TELEFON, P.DEN_PART AS CINESUNA, P.DEN_PART, P.CODPART, 0 AS CODPERSC FROM TMP_CANTAR T JOIN "
        "<OWNER>.NAGENDA A ON A.TELEFON IS NOT NULL AND POSITION(T.LOT IN " +
        cifre("A.TELEFON") +
        ") > 0 JOIN <OWNER>.NPART P ON P.CODPART = A.CODPART UNION ALL SELECT PC.TELEFON, PC.NUME || ' ' || "
        "PC.PRENUME || ' - ' || PC.FUNCTIE, P.DEN_PART, P.CODPART, PC.CODPERSC FROM TMP_CANTAR T JOIN "
        "<OWNER>.NPERSCONTACT PC ON PC.TELEFON IS NOT NULL AND POSITION(T.LOT IN " +
        cifre("PC.TELEFON") + ") > 0 JOIN <OWNER>.NPART P ON P.CODPART = PC.CODPART ORDER BY 1");
    q.Open();
    if (q.IsEmpty())
        return;
    for (Apeluri->First(); !Apeluri->Eof(); Apeluri->Next())
    {
        const String numar = TextCamp(Apeluri, "Number");
        // The search starts again from the top for each call, since the previous one left q
        // somewhere in the middle. If several rows fit, the first in phone order wins.
        q.First();
        while (!q.Eof() && !q.FieldByName("TELEFON")->AsString().startsWith(numar))
            q.Next();
        // The call stays in the list without a partner; OnChooseCall refuses it if it is picked.
        if (q.Eof())
            continue;
        Apeluri->Edit();
        Apeluri->FieldByName("CineSuna")->SetAsString(q.FieldByName("CINESUNA")->AsString());
        Apeluri->FieldByName("DenPart")->SetAsString(q.FieldByName("DEN_PART")->AsString());
        Apeluri->FieldByName("CodPart")->SetAsLargeInt(q.FieldByName("CODPART")->AsLargeInt());
        Apeluri->FieldByName("CodPersc")->SetAsLargeInt(q.FieldByName("CODPERSC")->AsLargeInt());
        Apeluri->Post();
    }
}

// Offers the calls until one is accepted or the user gives up. A call refused by OnChooseCall
// brings the list back.
void TFrmComenzi::DoSelectCall(TMemTable *Apeluri)
{
    // The qualified name calls the base class version directly, bypassing any override in
    // TQlvDBDataConnection.
    DSCallCenter->TDataSource::SetDataSet(Apeluri);
    struct Elibereaza
    {
        TQlvDBDataConnection *d;
        // Detaches the table on every way out, exceptions included. The table belongs to
        // PreluareApelTelefonic and is destroyed soon after, while DSCallCenter lives on.
        ~Elibereaza() { d->TDataSource::SetDataSet(nullptr); }
    } e{DSCallCenter};
    for (;;)
    {
        if (!AlegeApel(Apeluri))
            return;
        bool poate = true;
        OnChooseCall(Apeluri, poate);
        if (poate)
            return;
    }
}

// Makes the caller the order's partner: fills the header, moves the lookup modules to that
// partner, then rereads the lists that depend on it. A call without a partner changes nothing in
// the order.
void TFrmComenzi::OnChooseCall(TDataSet *Apel, bool &CanChoose)
{
    const int64_t part = Cod(Apel, "CodPart");
    if (part == 0)
    {
        Informare("Numar de telefon inexistent in baza de date.##Nu pot identifica clientul ");
        // Sends DoSelectCall round again, so the user can pick another call.
        CanChoose = false;
        return;
    }
    TDataSet *h = Antet();
    Pune(h, "Partener", Variant(part));
    BPart->SetText(TextCamp(Apel, "DenPart"));
    Pune(h, "CodLocatie", Variant(GetSediuImplicit(part)));
    Pune(h, "CodFiscal", Variant(GetCodFiscalPrincipal(part)));
    // Is 0 when the number was found among the partner's own phones and not at a contact person.
    Pune(h, "CodPersC", Variant(Cod(Apel, "CodPersc")));
    SetPartenerCurent_CF(part);
    SetPartenerCurent_Locatii(part);
    SetPartenerCurent(part);
    if (DBPersContact)
        DBPersContact->SetIntVar(TDBPersContact::VarPartener, part);
    // Must follow the partner settings above; reopened earlier, the tax code, location and contact
    // lists would still be read for the previous partner.
    Redeschide(DSCodFiscal);
    Redeschide(DsLocatii);
    Redeschide(DSPersC);
}

// ---- marketing

void TFrmComenzi::AddToMarketingClick(TObject *)
{
    // Document types other than 18 stop here, before any campaign is read.
    if (TipDoc() != 18)
    {
        Informare("Acest tip de comanda nu poate fi adaugata la veniturile unei campanii marketing!");
        return;
    }
    CampanieDC->EnsureConnected();
    // Set before the reopening below, so that the campaigns are read with the order's currency as
    // the filter.
    DBMarketing->FilterMoneda = int32_t(HI("Moneda"));
    Redeschide(CampanieDC);
    TDataSet *v = CautaInConexiune(CampanieDC, bToate, 0);
    if (!v || v->IsEmpty())
        return;
    // The campaign is identified by the first column of its view, so that column has to remain the
    // key.
    DBMarketing->AdaugaDocMarketing(v->Fields(0)->AsLargeInt(), HI("CodComanda"), TipDoc(), HI("Partener"));
}

// ---- billed extra services

void TFrmComenzi::Serviciisuplimnentarefacturate1Click(TObject *)
{
    // Partner, location and lines are checked from the most basic to the most detailed, so the
    // user is told of the first thing missing. TServFact below is given the location and the
    // lines.
    if (HI("Partener") == 0)
    {
        Informare("Nu ai selectat partenerul ...");
        return;
    }
    if (HI("CodLocatie") == 0)
    {
        Informare("Nu ai selectat sediul clientului");
        return;
    }
    if (!AreLinii())
    {
        Eroare("Nu ai nici un articol pe document !!");
        return;
    }
    TDataSet *s = CautaInConexiune(DCServFact, bAddArt, 0);
    if (!s || s->IsEmpty())
        return;
    TServFact sf(Cod(s, "MODCALCUL"), s->Fields(0)->AsLargeInt(), HI("CodLocatie"), Linii(), TipDoc());
    sf.Execute();
}

// ---- fixed assets on service lines

void TFrmComenzi::BagaValoriMFCurenteInManevra(bool LinieCreata)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // Cleaning comes before the empty check, so it also happens for an order without lines.
    CleanTemp(c, false, false);
    TDataSet *l = Linii();
    if (!l->Active() || l->IsEmpty())
        return;
    const int64_t curenta = Cod(l, "CodComanda1");
    const double curs = CursAntet();
    const bool local = HI("Moneda") == 0;
    // Local currency (Moneda 0) and a missing rate both count as 1, so a zero rate does not wipe
    // out the values.
    const double r = local || curs == 0 ? 1 : curs;
    std::vector<std::pair<int64_t, double>> valori;
    {
        comandfrm::TFaraGrila g(LArtDoc);
        // The walk moves the current line, and SelectMF writes the chosen asset to the current
        // line right afterwards, so the position must be restored.
        const TBookmark poz = l->GetBookmark();
        for (l->First(); !l->Eof(); l->Next())
        {
            const int64_t linie = Cod(l, "CodComanda1");
            if (!LinieCreata && (linie >= 0 || linie == curenta))
                continue;
            // Counts a line only if it is a service line with ContServ of at least 1, ESTEIMBMF
            // equal to 1 and an asset already chosen.
            if (TextCamp(l, "TipLinie") != "S" || Cod(l, "ContServ") < 1 || Cod(l, "ESTEIMBMF") != 1 ||
                Cod(l, "CodMifix") < 1)
                continue;
            // Value in local currency: 2 accepted at a price of 100 and a rate of 5 give 1000. Two
            // lines on the same asset stay two separate entries.
            valori.emplace_back(Cod(l, "CodMifix"), Real(l, "CantAcceptat") * Real(l, "PU") * r);
        }
        l->GotoBookmark(poz);
    }
    // Written after the walk from the collected list; the value goes as text with six decimals,
    // 1000 as "1000.000000".
    for (const auto &[mf, val] : valori)
        SetFiltre(c, "CODMIFIX", IntToStr(mf), String::number(val, 'f', 6), String(), String(), String(), false);
}

// Lets the user pick the fixed asset of the current service line and posts it. Returns false when
// the choice is cancelled, with the line unchanged. The pending values and the restrictions must
// be in place before the view is made.
bool TFrmComenzi::SelectMF(TControl *Control)
{
    BagaValoriMFCurenteInManevra(false);
    TQlvDBModule::AllocModule(MifixDB, &TMifixDB::Make, Qlv32_MainSQLConnection);
    MifixDB->CodComanda = HI("CodComanda");
    MifixDB->CodObiect = 0;
    MifixDB->FaraZeroRecord = Constanta("MifixExtins") == 1;
    // Clears the restrictions on every exit, cancellation and exceptions included, since MifixDB
    // is a shared module and would otherwise carry this order's code into its next use.
    struct Restrictii
    {
        ~Restrictii()
        {
            if (MifixDB)
                MifixDB->CodComanda = MifixDB->CodObiect = 0;
        }
    } r;
    // the view is made again so that it reads the restrictions just set
    DCMifix->ReleaseDataConnection();
    DCMifix->SetDataSet(MifixDB->ViewImbunatatiri());
    // Installed again for the new view; without it the choice would skip the budget check in
    // OnMFSelectat.
    if (TQlvDBDataViewProps *p = DCMifix->Props())
        p->OnChoose = [this](QChar &, TDataSet *d, bool &poate) { OnMFSelectat(d, poate); };
    TDataSet *l = Linii();
    TDataSet *a = CautaInConexiune(DCMifix, Control, Cod(l, "CodMifix"));
    if (!a)
        return false;
    // An empty view or a row with code 0 means no asset: the code and GestAct become null and
    // INFOMF becomes empty text.
    const int64_t mf = a->IsEmpty() ? 0 : Cod(a, "CodMifix");
    Pune(l, "CodMifix", mf ? Variant(mf) : Variant());
    Pune(l, "INFOMF", mf ? Variant(TextCamp(a, "NrInventar") + "-" + TextCamp(a, "Denumire")) : Variant(String()));
    Pune(l, "GestAct", mf ? Variant(Cod(a, "Gest")) : Variant());
    l->Post();
    return true;
}

// Vetoes an asset with no budget left, by setting CanChoose to false while the search is still
// open. In the accepted cases CanChoose is left as received.
void TFrmComenzi::OnMFSelectat(TDataSet *Activ, bool &CanChoose)
{
    TDataSet *l = Linii();
    const int64_t linie = Cod(l, "CodComanda1"), mf = Cod(Activ, "CodMifix");
    // no asset needs no budget; a saved line keeps the asset it already had, whatever its budget
    if (mf == 0 || (linie > 0 && mf == GetCodMifixFromComanda1(linie)))
        return;
    // Exactly 0 is already refused, while a remainder of 0.01 passes.
    if (Real(Activ, "RestBuget") <= 0)
    {
        Eroare("Buget epuizat !");
        CanChoose = false;
    }
}

// ---- the crash copy of a new order

void TFrmComenzi::SalvareDateClick(TObject *)
{
    TComandDB *m = Modul();
    // Limits the copy to orders still being inserted; RestaurareClick applies the same test.
    if (m->ComandTable->NetState() != dsNetInsert)
    {
        Informare("Optiune valabila numai pe documente noi");
        return;
    }
    TDocBackUp b(m, TipDoc(), HI("CodComanda"), String(), true);
    b.SaveToBackUp(m->ComandTable->Name());
}

void TFrmComenzi::RestaurareClick(TObject *)
{
    TComandDB *m = Modul();
    if (m->ComandTable->NetState() != dsNetInsert)
    {
        Informare("Optiune valabila numai pe documente noi");
        return;
    }
    // Built with the same arguments as in SalvareDateClick; change them together, or the restore
    // may look for a different copy than the one saved.
    TDocBackUp b(m, TipDoc(), HI("CodComanda"), String(), true);
    b.LoadFromBackUp(m->ComandTable->Name());
    // The load replaces the data under the form, so the form is told of the new header record
    // first, and the line counter is then recomputed from the restored lines.
    AfterMasterTableRecordChanged();
    GetLastComand1IndexLocal();
}

// Sets the module's counter to the highest IndexLocal among the lines: 1, 2 and 5 give 5. Closed
// or empty lines give 0, which is also the lowest possible result.
void TFrmComenzi::GetLastComand1IndexLocal()
{
    TDataSet *l = Linii();
    int64_t maxim = 0;
    if (l->Active())
    {
        const TBookmark poz = l->GetBookmark();
        for (l->First(); !l->Eof(); l->Next())
            maxim = std::max(maxim, Cod(l, "IndexLocal"));
        // With no lines there is no row to return to, so the bookmark is not used.
        if (!l->IsEmpty())
            l->GotoBookmark(poz);
    }
    Modul()->LastCmd1IndexLocal = int32_t(maxim);
}
