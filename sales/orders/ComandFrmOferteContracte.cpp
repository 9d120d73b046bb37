// Lines taken from the partner's offers and contracts: the header checked, the source's chooser run over the order
// lines with the window's own line completion, then the sources' remarks, agent, extension values and late-payment
// terms carried into the header; and the taken quantity of a contract line kept right while an order is edited.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "documents/linesources/SelArtContract.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "sales/offers/SelArtOferta.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <memory>

using comandfrm::Cod;
using comandfrm::Real;


// Date and partner are demanded before the chooser opens, because SelecteazaArtOferte reads both
// from the header without testing them again.
void TFrmComenzi::ImportOferteClick(TObject *Sender)
{
    // This runs ahead of the type test, so the menu item reaches ComandaMeniu even for a document
    // type that is then turned away.
    if (auto *i = dynamic_cast<TMenuItem *>(Sender))
        ComandaMeniu(i);
    const int32_t t = TipDoc();
    if (t != 8 && t != 18 && t != 92)
        return;
    if (!TestAsDateTime(H("DataDoc"), 0, "Introdu data document !!", RData))
        return;
    if (!TestAsInteger(H("Partener"), 0, "Nu ai selectat partenerul ...", BPart))
        return;
    SelecteazaArtOferte();
}

// Runs the offer chooser with this window's delete and line completion steps plugged in. The
// header is filled from the guard's destructor, so a normal return and an exception take the same
// path.
void TFrmComenzi::SelecteazaArtOferte()
{
    TComandDB *m = Modul();
    TDataSet *h = Antet();
    const int32_t t = TipDoc();
    // Declared before the guard and so destroyed after it: DupaOferte can still read the chooser's
    // lists when the scope ends.
    TESelArtOferta sel(t, BPart->KeyValue(), H("DataDoc")->AsDateTime(), h, Linii(), 0, HI("Moneda"));
    sel.FDoDeleteDocRecord = [this](TObject *s) { BDelArtClick(s); };
    sel.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    // whatever the chooser does, the header takes what the offers chosen so far carry
    struct TDupa
    {
        TFrmComenzi *F;
        TESelArtOferta &S;
        ~TDupa()
        {
            // Both flags drop before DupaOferte runs, so its header writes are no longer made in
            // import mode.
            F->flgFromImport = false;
            F->flgExtDinOfe1 = false;
            try
            {
                F->DupaOferte(S);
            }
            catch (const Exception &e)
            {
                // an exception of the chooser is already on its way; this one would end the program
                comandfrm::Eroare(e.Message());
            }
        }
    } dupa{this, sel};
    // Raised only once the guard exists; from here on no exception can leave the window stuck in
    // import mode.
    flgFromImport = true;
    // The table lookup stands last, so it is made only for type 18 with the extension and the
    // setting both on.
    flgExtDinOfe1 = t == 18 && m->NeedExtensieComandC1 && Constanta("CmdCliExtOfe1") == 1 &&
                    ExistaTabela("Oferta1Ext");
    // When the RuleazaSelArtOferta hook is set, it gets the prepared chooser and runs in place of
    // DoSelectArtOfe.
    if (RuleazaSelArtOferta)
        RuleazaSelArtOferta(sel);
    else
        sel.DoSelectArtOfe();
}

// Carries the offers' remarks, extension values and agent into the header, the first two each
// under a setting of its own. The agent part comes last because it leaves early when there is no
// agent; a step added below it would be skipped too.
void TFrmComenzi::DupaOferte(TESelArtOferta &Sel)
{
    TDataSet *h = Antet();
    if (Constanta("ObsOferteCmd") == 1 && Sel.ListaObs && Sel.ListaObs->Count() > 0)
    {
        // Each remark is closed with a semicolon, the last one included: "A" and "B" give "A;B;".
        String obs;
        for (int i = 0; i < Sel.ListaObs->Count(); ++i)
            obs += Sel.ListaObs->Strings(i) + ";";
        comandfrm::Pune(h, "OBS", Variant(obs));
    }
    // Of several chosen offers only the first one's extension is taken. Text that is no number
    // becomes 0, which PreiaExtensiiAntet ignores.
    if (Constanta("CmdPrelExtOferta") == 1 && Sel.ListaOferte && Sel.ListaOferte->Count() > 0 && TipDoc() == 18)
        PreiaExtensiiAntet("OFERTAEXT", "CODOFERTA", StrToInt64Def(Sel.ListaOferte->Strings(0), 0));
    if (!Sel.ListaAgenti || Sel.ListaAgenti->Count() == 0)
        return;
    const int64_t agent = StrToInt64Def(Sel.ListaAgenti->Strings(0), 0);
    const int64_t vechi = HI("Agent");
    // An empty header agent is filled without asking, and an equal one is left alone. Only a real
    // difference, say 5 in the header and 7 on the offer, raises the question, and only Yes
    // replaces the 5.
    if (vechi == 0)
        comandfrm::Pune(h, "Agent", Variant(static_cast<long long>(agent)));
    else if (vechi != agent &&
             MultiLangMsgDlg(Format("Agentul de pe %s difera de agentul deja introdus !  ## Preiau agentul de pe %s ?",
                                    {String("oferta"), String("oferta")}),
                             String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes)
        comandfrm::Pune(h, "Agent", Variant(static_cast<long long>(agent)));
}

void TFrmComenzi::ImportContracteClick(TObject *Sender)
{
    const int32_t t = TipDoc();
    if (t != 8 && t != 18)
        return;
    if (auto *i = dynamic_cast<TMenuItem *>(Sender))
        ComandaMeniu(i);
    if (!TestAsDateTime(H("DataDoc"), 0, "Introdu data document !!", RData))
        return;
    // With both settings at 1 the partner may be missing. SelecteazaArtContracte repeats this
    // condition to pass partner 0; the two must stay alike, or it would read a partner that was
    // never checked.
    const bool oricePartener = HI("PLATAPELOC") == 1 && Constanta("DoarContrCadru") == 1;
    if (!oricePartener && !TestAsInteger(H("Partener"), 0, "Nu ai selectat partenerul ...", BPart))
        return;
    SelecteazaArtContracte();
}

// Works like the offer import, with two more callbacks: one corrects the taken quantity of a
// contract line, the other follows each imported line.
void TFrmComenzi::SelecteazaArtContracte()
{
    TDataSet *h = Antet();
    const int32_t t = TipDoc();
    const int64_t part = HI("PLATAPELOC") == 1 && Constanta("DoarContrCadru") == 1 ? 0 : BPart->KeyValue();
    auto sel = std::make_unique<TESelArtContract>(t, part, HI("CodLocatie"), H("DataDoc")->AsDateTime(), h, Linii(), 0);
    sel->FDoDeleteDocRecord = [this](TObject *s) { BDelArtClick(s); };
    sel->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    sel->FAjustarePreluatContract = [this](TDataSet *d) { AjustarePreluatContract(d); };
    sel->FAfterLineImported = [this](TDataSet *d) { AfterLinieContractImportata(d); };
    sel->DsLocatiiPart = DsLocatii;
    struct TDupa
    {
        TFrmComenzi *F;
        TESelArtContract &S;
        ~TDupa()
        {
            F->flgFromImport = false;
            try
            {
                F->DupaContracte(S);
            }
            catch (const Exception &e)
            {
                comandfrm::Eroare(e.Message());
            }
        }
    } dupa{this, *sel};
    flgFromImport = true;
    if (RuleazaSelArtContract)
        RuleazaSelArtContract(*sel);
    else
        sel->DoSelectArtContr();
}

// A Majorari or Gratie of 0 counts as not given and leaves the header's own value in place.
void TFrmComenzi::DupaContracte(TESelArtContract &Sel)
{
    TDataSet *h = Antet();
    if (Constanta("CmdPrelExtContr") == 1 && Sel.ListaContracte && Sel.ListaContracte->Count() > 0 && TipDoc() == 18)
        PreiaExtensiiAntet("CONTRACTEXT", "CODCONTRACT", StrToInt64Def(Sel.ListaContracte->Strings(0), 0));
    if (Sel.Majorari != 0)
        comandfrm::Pune(h, "Majorari", Variant(Sel.Majorari));
    if (Sel.Gratie != 0)
        comandfrm::Pune(h, "Gratie", Variant(Sel.Gratie));
}

// Copies one source extension row into the order header's extension. Tabela and Cheie go into the
// SQL text as they are, so callers must pass fixed names, as both do here.
void TFrmComenzi::PreiaExtensiiAntet(const String &Tabela, const String &Cheie, int64_t Cod)
{
    TComandDB *m = Modul();
    TDataSet *e = m->ComandC;
    if (!m->NeedExtensieComandC || Cod == 0 || !e)
        return;
    const String sql = "SELECT * FROM <OWNER>." + Tabela + " WHERE " + Cheie + " = " + IntToStr(Cod);
    // Tested before the header is touched, so a source without an extension row does not create an
    // empty one on the order.
    if (qlvtools::OpenSql(sql, Qlv32_MainSQLConnection)->IsEmpty())
        return;
    // The header's extension row is created and posted under the order's key first, so that the
    // copy finds a record to fill.
    if (e->IsEmpty())
    {
        e->Append();
        comandfrm::Pune(e, "CodComanda", Variant(static_cast<long long>(HI("CodComanda"))));
        e->Post();
    }
    CopiazaExtensie(sql, e);
}

// Replaces what this order had taken from the contract line with what it takes now, in two passes:
// the opening lines' rests come off Preluat, then the current lines are added. With Preluat 20 and
// a line opened at 10 with rest 4, now 12, it goes 20 - 4 = 16, then 16 + (4 + 12 - 10) = 22. A
// deleted line gets only the first pass. Anything but exactly one record is left untouched.
void TFrmComenzi::AjustarePreluatContract(TDataSet *Dataset)
{
    if (!Dataset || Dataset->RecordCount() != 1)
        return;
    TComandDB *m = Modul();
    Dataset->First();
    const int64_t contract1 = Cod(Dataset, "CodContract1");
    // A missing, null or zero Paritate counts as 1, so the quantity is never wiped out by the
    // multiplication.
    auto factor = [](TDataSet *d)
    {
        TField *p = d->FindField("Paritate");
        return p && !p->IsNull() && p->AsFloat() != 0 ? p->AsFloat() : 1.0;
    };
    // Posts on each call, so the next call adds to the sum already stored.
    auto adauga = [&](double Cant)
    {
        if (Dataset->State() != dsEdit)
            Dataset->Edit();
        Dataset->FieldByName("Preluat")->SetAsFloat(Real(Dataset, "Preluat") + Cant);
        Dataset->Post();
    };
    TMemTable initial(nullptr);
    // A clone has its own position, so walking it does not move the window's record; clearing the
    // filter brings hidden lines into the sum.
    initial.CloneCursor(*m->COMAND1_INITIAL, true);
    initial.SetFiltered(false);
    for (initial.First(); !initial.Eof(); initial.Next())
        if (Cod(&initial, "CodContract1") == contract1)
            adauga(-Real(&initial, "RestAcceptat") * factor(&initial));
    TMemTable curent(nullptr);
    curent.CloneCursor(*Linii(), true);
    curent.SetFiltered(false);
    for (curent.First(); !curent.Eof(); curent.Next())
    {
        if (Cod(&curent, "CodContract1") != contract1)
            continue;
        // Reset for each line: one added since the opening finds no match, keeps both at 0 and
        // counts with its full CantAcceptat.
        double restIni = 0, cantIni = 0;
        const int64_t linie = Cod(&curent, "CodComanda1");
        for (initial.First(); !initial.Eof(); initial.Next())
            if (Cod(&initial, "CodComanda1") == linie)
            {
                restIni = Real(&initial, "RestAcceptat");
                cantIni = Real(&initial, "CantAcceptat");
                break;
            }
        adauga((restIni + Real(&curent, "CantAcceptat") - cantIni) * factor(&curent));
    }
}
