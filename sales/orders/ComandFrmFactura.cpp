// The client invoice of an order: one invoice through the document generator, its header filled from the order's
// (dated in the working month) and its lines taken in the sales window from this order's only; or the batch invoice
// generator preset for the order's partner. The order is read again from the server afterwards.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "sales/invoicing/GenFact.h"
#include "documents/generator/AddNewDoc.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <memory>

using comandfrm::Cod;
using comandfrm::Eroare;
using comandfrm::Real;

// Menu items are looked up by caption and skipped when not found, so a changed caption leaves its
// command unbound without an error. Azi, AdaugaFactura and ArataGeneratorFacturi are replaceable
// functions, but this method sets them unconditionally: a substitute must be put in after it has
// run.
void TFrmComenzi::LeagaFactura()
{
    if (TMenuItem *i = Meniu("Generare factura catre client"))
        i->OnClick = [this](TObject *s) { Generarefacturacatreclient1Click(s); };
    if (TMenuItem *i = Meniu("Facturare multipla"))
        i->OnClick = [this](TObject *s) { Facturareingeneratoruldefacturi1Click(s); };
    if (PopupDoc)
        PopupDoc->OnPopup = [this](TObject *s) { PopupDocPopup(s); };
    Azi = [] { return Date(); };
    AdaugaFactura = [](TAddNewDoc &Generator) { return Generator.DoAdaugaDoc(); };
    // the batch generator for the order's partner, fiscal code and location, with multiple invoicing
    ArataGeneratorFacturi = [](int64_t Partener, int64_t CodFiscal, int64_t CodLocatie)
    {
        auto g = std::make_unique<TEGenFact>(nullptr, 19, true);
        g->DefaultCodPart = Partener;
        TDataSet *h = g->ManevraMaster.get();
        // The fiscal code and location are written into the generator's own row and posted before
        // ShowModal, so the window opens with them already in place.
        h->Edit();
        h->FieldByName("CodFiscal")->SetAsLargeInt(CodFiscal);
        h->FieldByName("CodLocatie")->SetAsLargeInt(CodLocatie);
        h->Post();
        SetPartenerCurent_CF(Partener);
        SetPartenerCurent_Locatii(Partener);
        g->ShowModal();
    };
}

// Scans a cursor of its own, so the current line of the order's lines does not move. The first
// line with the given ModInchidere and a nonzero RestAcceptat settles it; an order without lines
// gives false.
bool TFrmComenzi::ResturiAcceptate(int32_t ModInchidere) const
{
    TMemTable c(nullptr);
    c.CloneCursor(*Linii(), true);
    for (c.First(); !c.Eof(); c.Next())
        if (Cod(&c, "ModInchidere") == ModInchidere && Real(&c, "RestAcceptat") != 0)
            return true;
    return false;
}

void TFrmComenzi::PopupDocPopup(TObject *)
{
    if (TipDoc() != 18)
        return;
    // Both fields must be zero: an order with Factura_Apl_Ext 0 and FaraFactura 1 has the two
    // commands disabled.
    const bool liber = HI("Factura_Apl_Ext") == 0 && HI("FaraFactura") == 0;
    for (const char *c : {"Generare factura catre client", "Generare aviz de expeditie"})
        if (TMenuItem *i = Meniu(c); i && i->Enabled())
            i->SetEnabled(liber);
}

// Writes into the new document's current row from the order's current header row. Later writes
// override earlier ones, as ScadentaV shows, so the order of the statements matters.
void TFrmComenzi::CompleteazaAntetFactura(TDataSet *Ies, int32_t TipDocNou)
{
    TDataSet *h = Antet();
    auto pune = [Ies](const char *Camp, const Variant &v) { comandfrm::Pune(Ies, Camp, v); };
    auto copie = [&](const char *Camp, const char *Din)
    {
        // A source field missing from the order's header is skipped, and the target then keeps the
        // value it had.
        if (TField *f = h->FindField(Din))
            pune(Camp, f->Value());
    };
    pune("TipDoc", Variant(TipDocNou));
    pune("Anulat", Variant(0));
    pune("Blocat", Variant(0));
    pune("Operat", Variant(1));
    copie("Agent", "Agent");
    copie("Delegat", "Delegat");
    copie("NumeDelegat", "NumeDelegat");
    copie("FaraTransport", "FaraTransport");
    copie("CodAuto", "MijlTransp");
    if (BAutoExped)
        pune("NrTransp", Variant(BAutoExped->Text()));
    copie("Partener", "Partener");
    copie("CODCONTRACT", "CodContract");
    const int64_t part = HI("Partener");
    // The order's own term wins and zero means none was given: an order with 45 keeps 45, while an
    // order with 0 takes what GetScadentaV returns for the partner.
    pune("ScadentaV", Variant(static_cast<long long>(HI("ScadentaV") != 0 ? HI("ScadentaV") : GetScadentaV(part))));
    copie("CodLocatie", "CodLocatie");
    copie("CodFiscal", "CodFiscal");
    // The document type indexes the template table, so it is checked against both ends first;
    // outside them the prefix stays as it was.
    if (TipDocNou >= 0 && TipDocNou < NrMachete)
        pune("PrefixDoc", Variant(QlvMachete[TipDocNou].Prefix));
    pune("Curs", Variant(1));
    // The invoice takes the partner's currency at rate 1, while the order's currency is kept apart
    // in MonedaTransf.
    pune("Moneda", Variant(static_cast<long long>(GetMonedaPartener(part))));
    copie("MonedaTransf", "Moneda");
    if (Constanta("CmdCursPret") == 2)
        copie("CursDoc", "Curs");
    for (const char *c : {"Bugetare", "TipFactura", "TipCasaMarcat"})
        pune(c, Variant(0));
    pune("TipConsumator", Variant(1));
    pune("TipTVA", Variant(1));
    // the invoice date: today in the working month (not before the order), else the order's date when it lies there
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const TDateTime azi = Azi ? Azi() : Date();
    const TDateTime dataCmd = H("DataDoc")->AsDateTime();
    auto inLucru = [&](TDateTime d)
    {
        int a = 0, l = 0, z = 0;
        DecodeDate(d, a, l, z);
        return a == lucru.An && l == lucru.Luna;
    };
    // With today the 15th and the order dated the 20th of the same working month, the invoice gets
    // the 20th. With today already in the next month, it gets the order's date. When neither date
    // lies in the working month, DataDoc is not written here.
    if (inLucru(azi))
        pune("DataDoc", Variant(azi < dataCmd ? dataCmd : azi));
    else if (inLucru(dataCmd))
        pune("DataDoc", Variant(dataCmd));
    pune("An", Variant(int32_t(lucru.An)));
    pune("Luna", Variant(int32_t(lucru.Luna)));
    copie("TipLivrare", "TipLivrare");
    // Must stay after the ScadentaV written above, which it overrides: a payment on the spot has
    // term 0 even when the order or the partner gives 45.
    if (HI("PLATAPELOC") == 1)
        pune("ScadentaV", Variant(0));
}

// Called back by the generator through OnGenerareDocument. A sender that is not a TAddNewDoc, or
// one whose XDB is not a TIesiriDB, leaves the document untouched.
void TFrmComenzi::GenerareDateFactura(TObject *Sender)
{
    auto *ta = dynamic_cast<TAddNewDoc *>(Sender);
    TIesiriDB *ies = ta ? dynamic_cast<TIesiriDB *>(ta->XDB) : nullptr;
    if (!ies)
        return;
    ies->FromComanda = true;
    CompleteazaAntetFactura(ies->IesTable, ta->FTipDoc);
    ies->DoarDePeComanda = HI("CodComanda");
}

void TFrmComenzi::DoGenereazaFactura(int32_t aTipDoc)
{
    TComandDB *m = Modul();
    if (!ResturiAcceptate(0))
    {
        Eroare("Comanda nu are resturi cu modalitate de inchidere  = \"Facturare\"``");
        return;
    }
    // Undoes the generator's state on every way out, exceptions included: the shared IesiriDB
    // flags are lowered and TA, held by reference, is deleted and nulled so that no dangling
    // pointer stays in the form.
    struct Final
    {
        TAddNewDoc *&TA;
        ~Final()
        {
            if (IesiriDB)
                IesiriDB->inGenerareDocumente = IesiriDB->FromComanda = false;
            delete TA;
            TA = nullptr;
        }
    } final{TA};
    TA = new TAddNewDoc(aTipDoc, 0, false);
    // The flags are raised before the generator runs and stay up until Final lowers them.
    if (IesiriDB)
        IesiriDB->inGenerareDocumente = IesiriDB->FromComanda = true;
    TA->OnGenerareDocument = [this](TObject *s) { GenerareDateFactura(s); };
    m->CodIesGen = AdaugaFactura ? AdaugaFactura(*TA) : TA->DoAdaugaDoc();
}

// The checks on month, partner and billable disposition come before anything is created, so a
// refusal leaves neither a document nor a changed button behind.
void TFrmComenzi::Generarefacturacatreclient1Click(TObject *)
{
    TComandDB *m = Modul();
    if (!AccesAlteLuni())
        return;
    if (PartenerBlocat(int32_t(HI("Partener"))))
        return;
    if (m->DispozitieLivrare() && HI("Facturabil") == 0)
    {
        MultiLangMsgDlg("Nu se poate genera document de iesire daca dispozitia de livrare nu este facturabila",
                        String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    TQlvGlassButton *edit = Nav ? Nav->BtnEdit() : nullptr;
    const bool editActiv = edit && edit->Enabled();
    // Puts the edit button back after the refresh at the end of the method. A button that was
    // disabled stays disabled; one that was enabled stays so only if the order has no
    // ExistaDescarcariDinComanda by then.
    struct Reface
    {
        TFrmComenzi *F;
        TQlvGlassButton *B;
        bool Activ;
        ~Reface()
        {
            if (!B)
                return;
            B->SetEnabled(Activ);
            if (Activ)
                B->SetEnabled(!F->Modul()->ExistaDescarcariDinComanda());
        }
    } reface{this, edit, editActiv};
    DoGenereazaFactura(19);
    // The code is taken first and the view is then placed on that order again. The refresh is
    // asked for only in browse state, so an edit in progress is not disturbed.
    const int64_t cod = HI("CodComanda");
    TQlvDBMasterTable *h = m->ComandTable;
    if (auto *v = dynamic_cast<TDataSet *>(h->CurrentView()))
        v->Locate("CODComanda", Variant(static_cast<long long>(cod)), {});
    if (h->Active() && h->NetState() == dsNetBrowse)
        h->NetRefresh();
}

void TFrmComenzi::Facturareingeneratoruldefacturi1Click(TObject *)
{
    if (!AccesGranted("GENFACT"))
    {
        MessageAccesDenied("GENFACT");
        return;
    }
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const TDateTime azi = Azi ? Azi() : Date();
    int a = 0, l = 0, z = 0;
    DecodeDate(azi, a, l, z);
    // Year times 12 plus month gives consecutive numbers across years: December of 2023 is 24288
    // and January of 2024 is 24289, so months compare as plain integers.
    const int64_t luna = int64_t(lucru.An) * 12 + lucru.Luna, curenta = int64_t(a) * 12 + l;
    // Without the FACTALTAZI right the working month must equal the current one, so a later month
    // is refused as well as an earlier one.
    if (!AccesGranted("FACTALTAZI") && luna != curenta)
    {
        MultiLangMsgDlg(Format("Nu aveti drept de facturare decat in ziua %s!", {DateToStr(azi)}), "Atentie",
                        mtInformation, taCenter, {mbOK}, mbOK, 0);
        MessageAccesDenied("FACTALTAZI");
        return;
    }
    // An earlier month is refused even to a user with FACTALTAZI; with that right, only the
    // current month or a later one gets through.
    if (luna < curenta)
    {
        MultiLangMsgDlg("Nu poti genera documente pe luni inchise", "Eroare!", mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    if (ArataGeneratorFacturi)
        ArataGeneratorFacturi(HI("Partener"), HI("CodFiscal"), HI("CodLocatie"));
}
