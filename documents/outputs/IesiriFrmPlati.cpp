// The sales window's obligations and collections: the document's properties handed to its payment and
// delivery-note obligations, the rest to collect and its treasury collection, the payment modes of a cash-register
// report with cash as the remainder, and the invoices such a report collects.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/obligations/Scadente.h"
#include "documents/obligations/TrezorCodes.h"
#include "documents/outputs/IesiriCols.h"

#include "accounting/payments/TrezorLink.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/FrmPassPers.h"
#include "nomenclatures/NMonedeDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"

#include <set>

using namespace iesirifrm;
using intrarifrm::Edit;
using intrarifrm::Post;
using qlvtools::OpenSql;

namespace
{
// Copies the header's properties into an obligation object; the two Assign methods below share it
// and differ only in the object and the value they pass. The header must be on the document
// concerned, because everything except Tip, Valoare, Nou and ProcMaj is read from its current row.
void Completeaza(TObligPIF *o, TDataSet *h, int32_t Tip, double Valoare, bool Nou, double ProcMaj)
{
    // BTermenClick takes this flag as a reason to replace the client's terms, so each handover
    // starts with it cleared.
    o->CodCentruModificat = false;
    o->TipDoc = Tip;
    o->CodDoc = h->Fields(fIESIRI_Codies)->AsLargeInt();
    o->ValDoc = Valoare;
    o->SetDataReferinta(h->Fields(fIESIRI_Datadoc)->AsDateTime());
    o->SetCodPart(int32_t(h->Fields(fIESIRI_Partener)->AsLargeInt()));
    o->SetMoneda(int32_t(h->Fields(fIESIRI_Moneda)->AsLargeInt()));
    o->SetCurs(h->Fields(fIESIRI_Curs)->AsFloat());
    o->SetFaraReg(int32_t(Intreg(h, "FaraReg")));
    o->SetExclusPlata(int32_t(h->Fields(fIESIRI_Faraincasare)->AsLargeInt()));
    o->SetGratie(int32_t(Intreg(h, "Gratie")));
    o->SetZileImplicite(int32_t(Intreg(h, "ScadentaV")));
    const double maj = Nr(h, "MajorariClient");
    // A client percentage of zero counts as not set and gives way to the general ProcMaj.
    o->SetMajorari(maj != 0 ? maj : ProcMaj);
    TField *bon = h->FindField("NumarBonuri");
    // NumarBonuri carries the hand-set number of days, and -1 means none was set. A new document,
    // a missing field or a null all give -1, which keeps them apart from a real 0 days.
    o->SetZileSetateManual(Nou || !bon || bon->IsNull() ? -1 : int32_t(bon->AsLargeInt()));
}
} // namespace

void TFrmIesiri::AssignScadenteDocProps()
{
    if (!Scadente)
        return;
    TDataSet *h = Antet();
    const double val = h->Fields(fIESIRI_Valdoc)->AsFloat(), tva = h->Fields(fIESIRI_Tvadoc)->AsFloat();
    // With Tiptva 2 only the net value is owed. Type 26 rounds the total once, the others round
    // net and tax apart, which can differ by a cent: 100.008 with tax 15.004 gives 85.00 + 15.00 =
    // 100.00, but 100.01 when rounded whole.
    const double v = h->Fields(fIESIRI_Tiptva)->AsLargeInt() == 2 ? QlvRound(val - tva, 2)
                     : TipDoc() == 26                             ? QlvRound(val, 2)
                                                                  : QlvRound(val - tva, 2) + QlvRound(tva, 2);
    Completeaza(Scadente, h, TipDoc(), v, Modul()->IesTable->NetState() == dsNetInsert, ProcMajConst);
}

void TFrmIesiri::BTermenClick(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable;
    if (!TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData))
        return;
    if (AccesDenied("TERMENFACTURA"))
        return;
    TObligPIFElement *client = Scadente ? Scadente->GetElementScadenta(200) : nullptr;
    if (h->Fields(fIESIRI_Tipfactura)->AsLargeInt() == 7 || !client)
        return;
    // Terms set by hand are left alone unless the document bills surcharges; FacturareMajorari
    // rebuilds them whatever the manual mark or ScadenteAutomate say.
    if ((Intreg(h, "ScadenteSetateManual") == 0 && ScadenteAutomate) || m->FacturareMajorari())
    {
        TListaTermene lista;
        Scadente->MakeAnalizaTermeneDoc(m->Iesiri1, lista);
        // A single term keyed "0" with an unchanged centre brings nothing new, so the client's
        // present terms stay. Two or more terms, another key or a changed centre replace them.
        if (lista.size() > 1 || Scadente->CodCentruModificat || (lista.size() == 1 && lista[0].first != "0"))
            client->SetTermeneFromLista(lista);
    }
    // Cleared just before GetTermene, so that finding it true afterwards can only mean the terms
    // were changed during that call.
    client->ModificareManuala = false;
    client->GetTermene();
    const TQlvDBNetState s = m->IesTable->NetState();
    // The manual mark is stored only while the document is being inserted or edited; looking at
    // the terms of a document in browse state does not put it into edit.
    if (client->ModificareManuala && (s == dsNetInsert || s == dsNetEdit))
    {
        Edit(h);
        if (TField *f = h->FindField("ScadenteSetateManual"))
            f->SetAsInteger(1);
        if (TField *zile = client->ObligPIFAfisat ? client->ObligPIFAfisat->FindField("Zile") : nullptr)
            Scadente->SetZileSetateManual(zile->IsNull() ? -1 : int32_t(zile->AsLargeInt()));
    }
}

// Orders paid on the spot leave no term to give: a hand-typed term goes back to none.
bool TFrmIesiri::ModificareTermenPermisa(TField *Field)
{
    if (Constanta("ScadentePlataLoc") != 1 || Modul()->ComenziCuPlataPeLoc() != 1)
        return true;
    TDataSet *o = Field->DataSet();
    const String n = UpperCase(Field->FieldName());
    const TDateTime data = Antet()->Fields(fIESIRI_Datadoc)->AsDateTime();
    // DsObligPIFDataChange returns while this flag is up, so putting the old value back below is
    // not handled as another user change.
    intrarifrm::TGarda g(flgSkipObligDataChange);
    if (n == "ZILE" && Field->AsLargeInt() != 0)
    {
        Edit(o);
        Field->SetAsInteger(0);
        // False makes DsObligPIFDataChange stop before it passes the change on to the client's
        // obligation or touches the header.
        return false;
    }
    if (n == "TERMEN" && Field->AsDateTime() != data)
    {
        Edit(o);
        Field->SetAsDateTime(data);
        return false;
    }
    return true;
}

void TFrmIesiri::DsObligPIFDataChange(TObject *Sender, TField *Field)
{
    // the engine's own writes (its default days among them) are not the user's
    if (!Field || flgSkipObligDataChange || !Scadente || Scadente->inScadenteDataChange ||
        Scadente->inSetareZileImplicite || !ModificareTermenPermisa(Field))
        return;
    TObligPIFElement *client = Scadente->GetElementScadenta(200);
    if (!client)
        return;
    // The obligation element works out the consequences of the change first; the header fields are
    // updated after it.
    client->ScadentaDataChange(Sender, Field);
    TDataSet *h = Antet();
    Edit(h);
    if (TField *f = h->FindField("ScadenteSetateManual"))
        f->SetAsInteger(0);
    // Only the number of days is remembered on the document; a change to another field, such as
    // the term date, ends here.
    if (UpperCase(Field->FieldName()) != "ZILE")
        return;
    if (TField *f = h->FindField("NumarBonuri"))
        f->SetValue(Field->Value());
    // A blank is recorded as -1, no hand-set days, before the field itself is turned into 0 below.
    // In the reverse order the 0 would be taken for a choice of zero days.
    Scadente->SetZileSetateManual(Field->IsNull() ? -1 : int32_t(Field->AsLargeInt()));
    if (Field->IsNull())
    {
        TDataSet *o = Field->DataSet();
        intrarifrm::TFaraAfisare fara(o);
        Edit(o);
        Field->SetAsInteger(0);
        Post(o);
    }
}

void TFrmIesiri::AssignObligAvizeDocProps()
{
    if (!ObligAvizeClient)
        return;
    TDataSet *h = Antet();
    const double val = h->Fields(fIESIRI_Valdoc)->AsFloat(), tva = h->Fields(fIESIRI_Tvadoc)->AsFloat();
    // Same net and tax rounding as in AssignScadenteDocProps, but without the separate case for
    // type 26.
    const double v = h->Fields(fIESIRI_Tiptva)->AsLargeInt() == 2 ? QlvRound(val - tva, 2)
                                                                  : QlvRound(val - tva, 2) + QlvRound(tva, 2);
    Completeaza(ObligAvizeClient, h, TipDoc(), v, Modul()->IesTable->NetState() == dsNetInsert, ProcMajConst);
}

// Keeps the exact number in FRestPlataDoc, which BPlataCasaClick tests and passes on, while the
// panel gets only the text. With KConstBlind set each character becomes a star, so 1,234.50 shows
// as eight stars and the amount itself is unchanged.
void TFrmIesiri::SetRestPlata(double Value)
{
    FRestPlataDoc = Value;
    String s = FormatFloat("#,##0.00", Value);
    if (Modul() && Modul()->KConstBlind)
        s = StringOfChar('*', Length(s));
    if (PRestPlata)
        PRestPlata->SetCaption(s);
}

// One handler serves all the payment buttons; Sender decides the treasury document type. It
// refuses, in this order, a window opened from the treasury, a zero rest, a foreign-currency
// document paid through BPlataCEC and a document later than the working month.
void TFrmIesiri::BPlataCasaClick(TObject *Sender)
{
    TIesiriDB *m = Modul();
    if (m->DinTrezorerie)
        return;
    TDataSet *h = m->IesTable;
    if (FRestPlataDoc == 0)
    {
        Info("Rest de plata zero !## Nu ai ce plati !");
        return;
    }
    const int64_t moneda = h->Fields(fIESIRI_Moneda)->AsLargeInt();
    if (moneda != 0 && Sender == BPlataCEC)
    {
        MultiLangMsgDlg("Documentele in valuta nu pot fi platite prin efecte comerciale", String(), mtWarning,
                        taCenter, {mbOK}, mbOK, 0);
        return;
    }
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // Year and month become one running number, so the comparison holds across a year end: January
    // 2024 is 24289 and December 2023 is 24288, so that document is refused while work is still in
    // December. The same month passes.
    if (h->Fields(fIESIRI_An)->AsLargeInt() * 12 + h->Fields(fIESIRI_Luna)->AsLargeInt() >
        int64_t(lucru.An) * 12 + lucru.Luna)
    {
        MultiLangMsgDlg("``Nu poti stinge o obligatie creata intr-o luna ulterioara", String(), mtWarning, taCenter,
                        {mbOK}, mbOK, 0);
        return;
    }
    // A Sender that is none of the three named buttons falls to type 29.
    const int32_t tip = Sender == BPlataCEC ? 31 : Sender == BPlataPers ? 33 : Sender == BPlataCompens ? 28 : 29;
    struct Reciteste
    {
        TFrmIesiri *F;
        TDataSet *H;
        // The destructor rereads the rest to collect on every way out from here on, exceptions
        // included. The object is declared after the refusals, so they cost no query, and before
        // link, so link is already destroyed when the rest is read.
        ~Reciteste()
        {
            F->SetRestPlata(GetRestPlataDoc(F->TipDoc(), H->Fields(fIESIRI_Codies)->AsLargeInt(),
                                            int32_t(H->Fields(fIESIRI_Operat)->AsLargeInt()),
                                            int32_t(H->Fields(fIESIRI_Anulat)->AsLargeInt())));
        }
    } reciteste{this, h};
    TTrezorLink link(tip, tTranzIncasare, 0, false);
    link.FCodDocStins = h->Fields(fIESIRI_Codies)->AsLargeInt();
    link.FTipDocStins = int32_t(h->Fields(fIESIRI_Tipdoc)->AsLargeInt());
    link.FDataDoc = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    const double curs = h->Fields(fIESIRI_Curs)->AsFloat();
    // The label shown for the settled document is prefix and number, date and currency symbol
    // joined by slashes; a foreign-currency document also gets its rate, such as "/4.97".
    String nume = h->Fields(fIESIRI_Prefixdoc)->AsString() + h->Fields(fIESIRI_Nrdoc)->AsString() + "/" +
                  h->Fields(fIESIRI_Datadoc)->AsString() + "/" + GetSimbolMoneda(moneda);
    if (moneda != 0)
        nume += "/" + FormatFloat("0.##", curs);
    link.FNumeDocStins = nume;
    link.FCodPart = h->Fields(fIESIRI_Partener)->AsLargeInt();
    link.Curs = curs;
    link.Moneda = int32_t(moneda);
    link.RestPlataDocStins = FRestPlataDoc;
    // When DupaTranzactie is set it takes the place of GenereazaTranzactie and receives the type,
    // label and rest, so no transaction is generated here.
    if (DupaTranzactie)
        DupaTranzactie(tip, nume, FRestPlataDoc);
    else
        link.GenereazaTranzactie();
}

// Builds the section name under which a payment mode's bank account is remembered.
// ResetListaModuriPlata reads with it and DsModPlataDataChange writes with it, so a change in its
// format would leave the saved defaults unfound. Without a connection, user and company count as
// 0.
String TFrmIesiri::SectiuneModPlata(int64_t TipPlata) const
{
    const TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    return "User_" + IntToStr(c ? c->VS.g_UserID : 0) + "_Firma_" + IntToStr(c ? c->VS.g_FirmaCurenta : 0) +
           "_Subunit_" + IntToStr(g_SubunitateDoc) + "_CasaM_" +
           IntToStr(Intreg(Antet(), "TipCasaMarcat")) + "_TipPlata_" + IntToStr(TipPlata);
}

// Brings the document's payment rows in line with the modes of cash register TipCasa. A mode's
// position in the list is its TipPlata, so the list's order matters. A TipCasa outside the list
// leaves the rows as they are.
void TFrmIesiri::ResetListaModuriPlata(int32_t TipCasa)
{
    TDataSet *mp = Modul()->ModPlata;
    if (!mp || !mp->Active())
        return;
    Post(mp);
    if (TipCasa >= 0 && ModuriPlataCase && TipCasa < ModuriPlataCase->Count())
    {
        auto *moduri = static_cast<TStringList *>(ModuriPlataCase->Objects(TipCasa));
        const int n = moduri ? moduri->Count() : 0;
        for (int i = 0; i < n; ++i)
        {
            // A row that already exists is edited rather than added again, so its amount survives
            // a reset and only the name and bank account are refreshed.
            if (mp->Locate("TipPlata", Variant(int64_t(i)), {}))
                mp->Edit();
            else
            {
                mp->Append();
                ScrieNr(mp, "CodIes", double(Antet()->Fields(fIESIRI_Codies)->AsLargeInt()));
                ScrieNr(mp, "TipPlata", i);
            }
            if (TField *d = mp->FindField("DenModPlata"))
                d->SetAsString(moduri->Strings(i));
            // An account that was never saved, or does not read as a number, becomes 0.
            ScrieNr(mp, "CodBankCont",
                    double(StrToInt64Def(ReadDefaultValue(SectiuneModPlata(i), "CodBankCont", "Defaults.Ini"), 0)));
            mp->Post();
        }
        // Walks from the last row to the first and drops modes the register does not have: with n
        // = 3, rows 4 and 3 go and 2, 1, 0 stay. After a delete the cursor has already moved, so
        // Prior is called only when the row is kept.
        for (mp->Last(); !mp->IsEmpty();)
        {
            // Noted before the delete, because RecNo afterwards describes another row.
            const bool ultimul = mp->RecNo() <= 1;
            if (Intreg(mp, "TipPlata") >= n)
                mp->Delete();
            else if (!ultimul)
                mp->Prior();
            if (ultimul)
                break;
        }
        if (TipCasa > 0)
        {
            // Modes flagged INVIZIBIL for this register are removed after the list has been
            // filled, since the loop above would otherwise put them back.
            auto q = OpenSql("SELECT TIPPLATA FROM <OWNER>.TIPURIPLATI WHERE TIPCASA = " + IntToStr(TipCasa) +
                             " AND COALESCE(INVIZIBIL, 0) = 1");
            std::set<int64_t> ascunse;
            for (q->First(); !q->Eof(); q->Next())
                ascunse.insert(q->Fields(0)->AsLargeInt());
            // Locate is repeated until it fails, so duplicate rows of a hidden mode go too.
            for (int64_t tp : ascunse)
                while (mp->Locate("TipPlata", Variant(tp), {}))
                    mp->Delete();
        }
    }
    mp->First();
}

// Cash, TipPlata 0, is whatever the other modes leave: for a document of 100 with 30 and 20 on
// other modes, cash becomes 50. Without a cash row nothing is written.
void TFrmIesiri::CalculeazaCash(double ValDoc)
{
    TDataSet *mp = Modul()->ModPlata;
    if (!mp || !mp->Active())
        return;
    // A pending edit is posted first, so that the clones below add up the amount just typed.
    Post(mp);
    double alte = 0;
    PeClona(mp, String(),
            [&](TDataSet *d)
            {
                if (Intreg(d, "TipPlata") != 0)
                    alte += Nr(d, "Suma");
            });
    TMemTable c(nullptr);
    // The cash row is written through a clone, which leaves the user's current row in ModPlata
    // where it was.
    c.CloneCursor(*mp);
    if (c.Locate("TipPlata", Variant(int64_t(0)), {}))
    {
        c.Edit();
        c.FieldByName("Suma")->SetAsFloat(QlvRound(ValDoc - alte, 2));
        c.Post();
    }
}

void TFrmIesiri::DsModPlataDataChange(TObject *, TField *Field)
{
    // A null Field reports a change that is not tied to one field, such as moving to another row,
    // and needs no recalculation.
    if (!Field)
        return;
    TDataSet *mp = Modul()->ModPlata;
    const String n = UpperCase(Field->FieldName());
    // The account chosen for a mode is saved at once as the default that ResetListaModuriPlata
    // will offer next time.
    if (n == "CODBANKCONT")
        WriteDefaultValue(SectiuneModPlata(Intreg(mp, "TipPlata")), "CodBankCont", Field->AsString(), "Defaults.Ini");
    else if (n == "SUMA" || n == "VALOARE")
    {
        Post(mp);
        CalculeazaCash(QlvRound(Antet()->Fields(fIESIRI_Valdoc)->AsFloat(), 2));
    }
}

void TFrmIesiri::grdBankEditButtonClick(TObject *)
{
    TDataSet *mp = Modul()->ModPlata;
    // The cash row is the remainder and cannot be filled by hand from here.
    if (!mp || mp->IsEmpty() || Intreg(mp, "TipPlata") == 0)
        return;
    Edit(mp);
    // A mode without an amount takes over all the cash left: with a document of 100, 30 on another
    // mode and 70 in cash, it gets 70 and cash falls to 0. An amount already entered is kept.
    if (Nr(mp, "Suma") == 0)
    {
        double cash = Antet()->Fields(fIESIRI_Valdoc)->AsFloat();
        int nrCash = 0;
        double v = 0;
        PeClona(mp, String(),
                [&](TDataSet *d)
                {
                    if (Intreg(d, "TipPlata") == 0)
                    {
                        ++nrCash;
                        v = Nr(d, "Suma");
                    }
                });
        // The cash amount is used only when there is exactly one cash row; otherwise the whole
        // document value is proposed.
        if (nrCash == 1)
            cash = v;
        mp->FieldByName("Suma")->SetAsFloat(cash);
        Post(mp);
        CalculeazaCash(QlvRound(Antet()->Fields(fIESIRI_Valdoc)->AsFloat(), 2));
    }
    // Stand-in: cash-register emulation: the card-details dialog is not built; a card row keeps its amount only
}

// Adds the chosen invoice to those the report collects. CanChoose stays false on every path,
// because the link row is written here, field by field.
void TFrmIesiri::OnChooseRivuVI(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = false;
    TIesiriDB *m = Modul();
    TDataSet *ml = m->MonetarLink, *h = m->IesTable;
    const int64_t cod = Intreg(DataSet, "CodIes");
    bool gasit = false;
    // Looked up on a clone, so the current row of MonetarLink does not move; an invoice already
    // linked is refused before anything is appended.
    PeClona(ml, String(), [&](TDataSet *d) { gasit = gasit || Intreg(d, "CodFactura") == cod; });
    if (gasit)
    {
        Info("``Ai mai selectat aceasta factura !");
        return;
    }
    ml->Append();
    ScrieNr(ml, "CodFactura", double(cod));
    // Source and destination names differ for number and date, hence the pairs; a destination
    // field the table lacks is skipped.
    for (auto [dest, sursa] : {std::pair{"NrFactura", "NrDoc"}, std::pair{"DataFactura", "DataDoc"},
                               std::pair{"Den_Part", "Den_Part"}, std::pair{"CodFiscal", "CodFiscal"}})
        if (TField *f = ml->FindField(dest))
            f->SetAsString(iesirifrm::Text(DataSet, sursa));
    ScrieNr(ml, "Valoare", Nr(DataSet, "ValDoc"));
    Edit(h);
    // The RivuVI mark is tested first, so an invoice that has it and is also of type 7 counts only
    // in NrRivuVI. The text left in Obs tells btDelMonetarLinkClick which kind the row was.
    if (Intreg(DataSet, "RivuVI") == 1)
    {
        if (TField *o = ml->FindField("Obs"))
            o->SetAsString("RivuVI");
        ScrieNr(h, "NrRivuVI", Nr(h, "NrRivuVI") + 1);
    }
    else if (Intreg(DataSet, "TipFactura") == 7)
    {
        if (TField *o = ml->FindField("Obs"))
            o->SetAsString("IncasIm");
        ScrieNr(h, "NrIncasIm", Nr(h, "NrIncasIm") + 1);
    }
    ml->Post();
    ActualizareCentrTVA(cod, 1);
}

void TFrmIesiri::btDelMonetarLinkClick(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *ml = m->MonetarLink, *h = m->IesTable;
    if (!ml->Active() || ml->IsEmpty())
        return;
    // Must come before the delete, since CodFactura is read from the row about to go; -1 undoes
    // the +1 given when the invoice was chosen.
    ActualizareCentrTVA(Intreg(ml, "CodFactura"), -1);
    Edit(h);
    if (UpperCase(iesirifrm::Text(ml, "Obs")) == "RIVUVI")
        ScrieNr(h, "NrRivuVI", Nr(h, "NrRivuVI") - 1);
    else
        ScrieNr(h, "NrIncasIm", Nr(h, "NrIncasIm") - 1);
    ml->Delete();
}

void TFrmIesiri::ResetLISTAT1Click(TObject *)
{
    TDataSet *h = Antet();
    const int64_t cod = h->Fields(fIESIRI_Codies)->AsLargeInt();
    // only a privileged person's approval clears the mark
    TFrmPassPers d(nullptr);
    if (!d.ExistaPrivilegiati("IESIRI", "LISTAT", "1", "0",
                              h->Fields(fIESIRI_Prefixdoc)->AsString() + h->Fields(fIESIRI_Nrdoc)->AsString(), true))
        return;
    if (d.ShowModal() != mrOk)
        return;
    // The mark is cleared by document type and code, not through the header dataset, so the change
    // is announced separately with the same code.
    SetDocListat(TipDoc(), cod, "LISTAT", 0);
    ListatResetat = true;
    TipListatINI = -1;
    NotifyModifTable_POST("IESIRI", cod);
}
