// The input document window's obligations and payments: the header's values handed to the obligations objects,
// the due terms, the supplier's balance, the payment of the document through the treasury (refused with nothing
// to pay, by commercial papers in a currency and to a supplier under garnishment) and the documents that settled
// it.
#include "documents/inputs/IntrariFrm.h"

#include "accounting/payments/TrezorLink.h"
#include "accounting/treasury/CSitDatorii.h"
#include "documents/QlvDBDocObj.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/obligations/Scadente.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NUmDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

using namespace intrarifrm;

namespace
{
// Reads a column by its position as a 64-bit integer; where a setter below takes 32 bits, the call
// narrows the result explicitly.
int64_t I(TDataSet *d, int c)
{
    return d->Fields(c)->AsLargeInt();
}
// Only VAT types 2 and 8 give true. BTermenClick hands the result to Scadente before it asks for
// the analysis of the terms.
bool TaxareInversa(int64_t TipTVA)
{
    return TipTVA == 2 || TipTVA == 8;
}
} // namespace

// Brings the obligations object in step with the document header, and does nothing while Scadente
// does not exist. The values are taken from the header row as it stands at the call, so a later
// change of the header reaches Scadente only through another call or a direct setter.
void TFrmIntrari::AssignScadenteDocProps()
{
    if (!Scadente)
        return;
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    SetValDocScadente();
    Scadente->TipDoc = TipDoc();
    Scadente->CodDoc = I(h, fINTRARI_CodIntr);
    // The reference date comes from the data module, not straight from the header's DataDoc as in
    // AssignObligAvizeDocProps, so the two objects need not count from the same day.
    Scadente->SetDataReferinta(m->GetDataReferintaScadente());
    Scadente->SetCodPart(int32_t(I(h, fINTRARI_Partener)));
    Scadente->SetMoneda(int32_t(I(h, fINTRARI_Moneda)));
    Scadente->SetFaraReg(int32_t(I(h, fINTRARI_FaraReg)));
    Scadente->SetExclusPlata(int32_t(I(h, fINTRARI_ExclusPlata)));
    Scadente->SetSplitTVA(int32_t(I(h, fINTRARI_SplitTVA)));
    Scadente->SetCurs(h->Fields(fINTRARI_Curs)->AsFloat());
    Scadente->SetZileImplicite(int32_t(I(h, fINTRARI_ScadentaC)));
    TField *zile = h->Fields(fINTRARI_CodGestProd);
    // CodGestProd holds the number of days typed by the user, written there by
    // DsObligPIFDataChange. The value -1 means that none were set: a header being inserted or a
    // null field gives -1, while a stored 0 stays a real 0 and a stored 15 gives 15.
    Scadente->SetZileSetateManual(m->IntrTable->NetState() == dsNetInsert || zile->IsNull() ? -1
                                                                                          : int32_t(zile->AsLargeInt()));
}

// Counterpart of AssignScadenteDocProps for ObligAvizeFurn, with a smaller set of values: no
// registration or payment exclusion flags, no split VAT and no days are passed.
void TFrmIntrari::AssignObligAvizeDocProps()
{
    if (!ObligAvizeFurn)
        return;
    TDataSet *h = Modul()->IntrTable;
    SetValDocObligAvize();
    ObligAvizeFurn->TipDoc = TipDoc();
    ObligAvizeFurn->CodDoc = I(h, fINTRARI_CodIntr);
    ObligAvizeFurn->SetDataReferinta(h->Fields(fINTRARI_DataDoc)->AsDateTime());
    ObligAvizeFurn->SetCodPart(int32_t(I(h, fINTRARI_Partener)));
    ObligAvizeFurn->SetMoneda(int32_t(I(h, fINTRARI_Moneda)));
    ObligAvizeFurn->SetCurs(h->Fields(fINTRARI_Curs)->AsFloat());
}

// Shows the due terms of the document, rebuilding them first when they may still be computed
// automatically. It needs a document date, an existing Scadente and an obligation element; without
// any of them it ends before the terms are touched.
void TFrmIntrari::BTermenClick(TObject *)
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    if (!TestAsDateTime(h->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData) || !Scadente)
        return;
    // Element 100 is the fallback when no supplier element is held. DsObligPIFDataChange resolves
    // it the same way, so both methods work on the same element; keep the two expressions alike.
    TObligPIFElement *furn = ScadentaElemFurn ? ScadentaElemFurn : Scadente->GetElementScadenta(100);
    if (!furn)
        return;
    // Terms flagged in the header as set by hand are left alone; otherwise opening them would
    // overwrite the user's split.
    if (I(h, fINTRARI_ScadenteSetateManual) == 0 && ScadenteAutomate)
    {
        Scadente->TaxareInversa = TaxareInversa(I(h, fINTRARI_TipTVA));
        TListaTermene lista;
        Scadente->MakeAnalizaTermeneDoc(m->Intrari1, lista);
        // Two or more terms are applied whatever they are. A single term is applied only if
        // NeedRepartizare accepts its key or CodCentruModificat is set, and an empty list only in
        // the latter case; otherwise the element keeps its present terms.
        if (lista.size() > 1 || Scadente->CodCentruModificat || (lista.size() == 1 && NeedRepartizare(lista[0].first)))
            furn->SetTermeneFromLista(lista);
    }
    // Cleared just before the call, so that a true value found afterwards comes from this
    // GetTermene and not from an earlier one.
    furn->ModificareManuala = false;
    furn->GetTermene();
    const TQlvDBNetState s = m->IntrTable->NetState();
    // The manual flag is recorded only on a header already being inserted or edited, so looking at
    // the terms of a document that is merely open does not put it into edit.
    if (furn->ModificareManuala && (s == dsNetInsert || s == dsNetEdit))
    {
        Edit(h);
        h->Fields(fINTRARI_ScadenteSetateManual)->SetAsInteger(1);
    }
}

void TFrmIntrari::DsObligPIFDataChange(TObject *Sender, TField *Field)
{
    // the engine's own writes (its default days among them) are not the user's
    if (!Field || !Scadente || Scadente->inScadenteDataChange || Scadente->inSetareZileImplicite)
        return;
    TObligPIFElement *furn = ScadentaElemFurn ? ScadentaElemFurn : Scadente->GetElementScadenta(100);
    if (!furn)
        return;
    furn->ScadentaDataChange(Sender, Field);
    TDataSet *h = Modul()->IntrTable;
    // A change made directly in the obligation row withdraws the manual flag, so the next
    // BTermenClick may rebuild the terms if ScadenteAutomate is on.
    Edit(h);
    h->Fields(fINTRARI_ScadenteSetateManual)->SetAsInteger(0);
    if (Field->Index() != 31)
        return;
    // Only the column with index 31 gets this far. Its value is kept in the header, where
    // AssignScadenteDocProps finds it again, and is passed to Scadente at once with the same
    // convention: null becomes -1, any other value goes as it is.
    h->Fields(fINTRARI_CodGestProd)->SetValue(Field->Value());
    Scadente->SetZileSetateManual(Field->IsNull() ? -1 : int32_t(Field->AsLargeInt()));
    TDataSet *o = Field->DataSet();
    // FindField is used because the column may be absent from the dataset. A null Zile becomes 0,
    // and the guard lives to the end of the block, so the edit and the post both happen under it.
    if (TField *zile = o->FindField("Zile"); zile && zile->IsNull())
    {
        TFaraAfisare fara(o);
        Edit(o);
        zile->SetAsInteger(0);
        Post(o);
    }
}

void TFrmIntrari::BSoldClick(TObject *)
{
    TDataSet *h = Modul()->IntrTable;
    // The balance is asked for the document's partner and currency as of the document's date, so
    // both must be filled in. The partner is tested only once the date has passed, which has the
    // user complete one field at a time.
    if (!TestAsDateTime(h->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData) ||
        !TestAsInteger(h->Fields(fINTRARI_Partener), 0, "Nu ai selectat partenerul ...", BPart))
        return;
    double sold = 0, comercial = 0;
    int32_t depasire = 0, facturi = 0, zile = 0;
    bool blocare = false;
    GetDatoriiPartener(tdFurn, I(h, fINTRARI_Partener), int32_t(I(h, fINTRARI_Moneda)),
                       h->Fields(fINTRARI_DataDoc)->AsDateTime(), sold, comercial, depasire, facturi, zile, true, 0,
                       false, 0, blocare, 0, false);
}

// Returns true when payment must be refused, after showing the warning itself, so the caller only
// has to stop. The flag is compared as text: anything other than "1", an empty result included,
// lets the payment go on.
bool TFrmIntrari::PoprireANAF()
{
    const int64_t part = I(Modul()->IntrTable, fINTRARI_Partener);
    if (GetDenumire(part, "CodPart", "Poprire_ANAF", "NPART") != "1")
        return false;
    MultiLangMsgDlg("Furnizorul figureaza cu poprire ANAF !## Nu poti efectua plati catre el", String(), mtWarning,
                    taCenter, {mbOK}, mbOK, 0);
    return true;
}

void TFrmIntrari::GenereazaPlata(TTrezorLink &Link)
{
    Link.GenereazaTranzactie();
}

// Shared handler of the payment buttons: the sender decides both which refusals apply and the type
// of the treasury transaction. After the checks it fills a TTrezorLink from the header, runs it
// through GenereazaPlata and rereads what is left to pay.
void TFrmIntrari::BPlataCasaClick(TObject *Sender)
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    // Unlike the refusals that follow, this one gives no message.
    if (m->DinTrezorerie || I(h, fINTRARI_ORDONANTAT) == 1)
        return;
    // Only an exact zero is refused; a negative remainder goes on to the payment.
    if (FRestPlataDoc == 0)
    {
        MultiLangMsgDlg("Rest de plata zero !## Nu ai ce plati !", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    const int64_t moneda = I(h, fINTRARI_Moneda);
    // Currency 0 is the domestic one throughout this method; any other code makes a foreign
    // currency document, which BPlataCEC cannot pay.
    if (moneda != 0 && Sender == BPlataCEC)
    {
        MultiLangMsgDlg("Documentele in valuta nu pot fi platite prin efecte comerciale", String(), mtWarning,
                        taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // Compensation is exempt from the garnishment check. The sender is tested first, so
    // PoprireANAF and its warning do not run for it.
    if (Sender != BPlataCompens && PoprireANAF())
        return;
    // The last value, 29, is also the default: any sender that is not one of the four named
    // buttons ends up there.
    const int32_t tip = Sender == BPlataBanca ? 30 : Sender == BPlataCEC ? 31 : Sender == BPlataPers ? 33
                        : Sender == BPlataCompens                          ? 28
                                                                           : 29;
    // The header fields are read when the lambda runs, not here, so the remainder is computed from
    // the state the document has after the payment attempt.
    auto reciteste = [&]
    {
        SetRestPlata(GetRestPlataDoc(TipDoc(), I(h, fINTRARI_CodIntr), int32_t(I(h, fINTRARI_Operat)),
                                     int32_t(I(h, fINTRARI_Anulat))));
    };
    TTrezorLink link(tip, tTranzPlata, 0, false);
    link.RestPlataDocStins = FRestPlataDoc;
    link.DoarNegative = DoarObligatiiNegative;
    link.FCodDocStins = I(h, fINTRARI_CodIntr);
    link.FTipDocStins = int32_t(I(h, fINTRARI_TipDoc));
    link.FProcStopaj = h->Fields(fINTRARI_ProcStopaj)->AsFloat();
    const TDateTime data = h->Fields(fINTRARI_DataDoc)->AsDateTime();
    int an = 0, luna = 0, zi = 0;
    DecodeDate(data, an, luna, zi);
    // The payment takes the document's date only if that falls in the working month. For a
    // document of the previous month, or with no working month object, FDataDoc keeps the value
    // the link was constructed with.
    if (g_AnLuna && g_AnLuna->Lucru().An == an && g_AnLuna->Lucru().Luna == luna)
        link.FDataDoc = data;
    const double curs = h->Fields(fINTRARI_Curs)->AsFloat();
    // Readable label of the settled document: prefix and number, date and currency symbol,
    // separated by slashes. For a foreign currency the rate follows with at most two decimals, so
    // a rate of 5 adds "/5".
    String nume = h->Fields(fINTRARI_PrefixDoc)->AsString() + h->Fields(fINTRARI_NrDoc)->AsString() + "/" +
                  h->Fields(fINTRARI_DataDoc)->AsString() + "/" + GetSimbolMoneda(moneda);
    if (moneda != 0)
        nume += "/" + FormatFloat("0.##", curs);
    link.FNumeDocStins = nume;
    link.FCodPart = I(h, fINTRARI_Partener);
    // A header without a rate is paid at 1, so the link does not receive a zero rate.
    link.Curs = curs == 0 ? 1 : curs;
    link.Moneda = int32_t(moneda);
    try
    {
        GenereazaPlata(link);
    }
    catch (...)
    {
        // A failed attempt also refreshes the remainder, so the next click does not decide on a
        // stale amount; the exception then continues to the caller.
        reciteste();
        throw;
    }
    reciteste();
}

void TFrmIntrari::BStingeriClick(TObject *)
{
    TIntrariDB *m = Modul();
    if (m->KConstBlind)
        return;
    TDataSet *h = m->IntrTable;
    DocumenteCeStingDocCurent(TipDoc(), I(h, fINTRARI_CodIntr), h->Fields(fINTRARI_NrDoc)->AsFloat(),
                              h->Fields(fINTRARI_DataDoc)->AsDateTime());
}

// ---- advance invoicing ----

bool TFrmIntrari::CereValoareAvans(double &Valoare)
{
    return InputFloatValue("Inregistrare avans", "    Valoare avans  ", Valoare, 0, 999999999);
}

void TFrmIntrari::DCAvansConnect()
{
    DCAvans->EnsureConnected();
}

void TFrmIntrari::Facturareavans1Click(TObject *Sender)
{
    // Only a call coming from a menu item is recorded; for any other sender the cast gives null
    // and the last item stays unchanged.
    if (auto *item = dynamic_cast<TMenuItem *>(Sender); item && SpeedBtnObj)
        SpeedBtnObj->SpeedBTN_LastMenuItem = item;
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable;
    if (!TestAsDateTime(h->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData) ||
        !TestAsInteger(h->Fields(fINTRARI_Partener), 0, "Selecteaza partenerul !", BPart))
        return;
    DCAvansConnect();
    if (!ArticoleDB || !DCAvans->DataSet())
        return;
    // The partner is set and the server procedure is run before the lookup is opened. Closing and
    // reopening it makes it read its rows again; if it stayed open it could still show those of an
    // earlier request.
    ArticoleDB->CodPart = h->Fields(fINTRARI_Partener)->AsLargeInt();
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    TDataSet *v = DCAvans->DataSet();
    v->Close();
    v->Open();
    TDataSet *l = m->Intrari1;
    // The search starts from the object of the current document line, or from 0 when there is no
    // line. After a confirmed choice the lookup stands on the chosen row, from which the object's
    // code is read.
    const int64_t curent = l->Active() && !l->IsEmpty() ? I(l, fINTRARI1_CodObiect) : 0;
    if (AlegeDinCautare(DCAvans, BAddSpec, curent))
        AdaugaLinieAvans(v->FieldByName("CodObiect")->AsLargeInt());
}

// Appends one advance line for the object and posts it. False means that nothing was added,
// because KConst is missing or does not find the object; a line whose amount the user declined to
// give still counts as added.
bool TFrmIntrari::AdaugaLinieAvans(int64_t CodObiect)
{
    if (!KConst || !KConst->SetInfoObiectLuna(CodObiect))
        return false;
    TMemTable *a = KConst->GetNArtObjLuna();
    // what the month's record of the object does not carry comes from its article's record
    TMemTable *art = KConst->SetRecordNart(a->FieldByName("CodArticol")->AsLargeInt()) ? KConst->GetNArt() : nullptr;
    // The choice between the two records depends on the column existing, not on its content: a
    // column present in the month's record wins even when it is empty. A column found in neither
    // gives 0 or an empty text through the helpers below.
    auto camp = [a, art](const char *Nume) -> TField *
    {
        TField *f = a->FindField(Nume);
        return f || !art ? f : art->FindField(Nume);
    };
    auto cod = [&](const char *Nume) { return camp(Nume) ? camp(Nume)->AsLargeInt() : int64_t(0); };
    auto text = [&](const char *Nume) { return camp(Nume) ? camp(Nume)->AsString() : String(); };
    int64_t um = cod("UmSec");
    // The unit is derived from CodUM only if neither record has a UmSec column; a UmSec that is
    // present but 0 is kept.
    if (!camp("UmSec") && camp("CodUM"))
    {
        String den;
        GetInfoUMImplicita(cod("CodUM"), um, den);
    }
    TDataSet *l = Modul()->Intrari1;
    const int64_t cont = cod("CONTSERVICIU"), gest = cod("GestImplicita");
    l->Append();
    l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(CodObiect);
    l->Fields(fINTRARI1_TipLinie)->SetAsString("V");
    l->Fields(fINTRARI1_DenObiect)->SetAsString(text("Denumire"));
    l->Fields(fINTRARI1_ContServ)->SetAsLargeInt(cont);
    if (cont != 0)
        l->Fields(fINTRARI1_SimbolContServ)->SetAsString(KConst->SimbolCont(cont));
    l->Fields(fINTRARI1_GestImplicita)->SetAsLargeInt(gest);
    l->Fields(fINTRARI1_GestAct)->SetAsLargeInt(gest);
    l->Fields(fINTRARI1_InfoMF)->SetAsString("?");
    l->Fields(fINTRARI1_Paritate)->SetAsFloat(1);
    l->Fields(fINTRARI1_CodTVA)->SetAsLargeInt(cod("CodTVA"));
    l->Fields(fINTRARI1_ProcTVA)->SetAsFloat(camp("Procent") ? camp("Procent")->AsFloat() : 0);
    l->Fields(fINTRARI1_UMSec)->SetAsLargeInt(um);
    l->Fields(fINTRARI1_DenUM)->SetAsString(text("Den_UM1"));
    // With a quantity of 1 the unit price is the whole value of the advance. The price starts at
    // 0, which the test below takes as not yet known.
    l->Fields(fINTRARI1_Cant)->SetAsFloat(1);
    l->Fields(fINTRARI1_PU)->SetAsFloat(0);
    AfterArticolSelectat(l);
    // AfterArticolSelectat comes first because it may already supply a price; the user is asked
    // only if it is still 0. Declining leaves 0, and the line is posted all the same.
    if (l->Fields(fINTRARI1_PU)->AsFloat() == 0)
    {
        double v = 0;
        if (CereValoareAvans(v))
        {
            Edit(l);
            l->Fields(fINTRARI1_PU)->SetAsFloat(v);
        }
    }
    Post(l);
    return true;
}
