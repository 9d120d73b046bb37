// The order header's field changes: what each changed field obliges the other header fields, the lines and the
// window's price and article objects to do; the exchange rate of a foreign-currency order; line prices with and
// without VAT; the lock of a printed order.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/FakeCmd.h"

#include "documents/CarneteDoc.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "nomenclatures/NPartDB.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsStari.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

using intrarifrm::TFaraAfisare;
using intrarifrm::TGarda;
using iesirifrm::In;

namespace
{
// A field that the dataset lacks is skipped before Edit is called, so a missing name neither fails
// nor puts the header into edit state.
void Scrie(TDataSet *h, const char *Camp, const Variant &v)
{
    TField *f = h->FindField(Camp);
    if (!f)
        return;
    intrarifrm::Edit(h);
    f->SetValue(v);
}
// A missing field and a null one both read as 0. For ProcTVA this gives a factor of 1, which
// leaves the price unchanged.
double Nr(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
} // namespace

// Runs one branch per changed field, with the name in upper case so that its spelling in the
// dataset doesn't matter. A null Field, which a VCL data change passes when no single field is
// concerned, is ignored. Many branches write other header fields through Scrie, so keep in mind
// that one change can lead to another.
void TFrmComenzi::BaseDSDataChange(TObject *, TField *Field)
{
    TComandDB *m = Modul();
    TDataSet *h = Antet();
    if (!Field || !m || !h || !h->Active())
        return;
    const String f = UpperCase(Field->FieldName());
    const int32_t t = TipDoc();
    TCarnetDoc *carnet = m->CarnetComenzi();
    if (f == "NRDOC")
    {
        // The book checks a typed number only if the order is numbered from a book and doesn't
        // come from planning.
        if (!m->DinPlanificare && carnet && HI("DinCarnet") == 1)
            carnet->TryChangeNrDoc();
    }
    else if (f == "DATADOC")
    {
        GetCreditClient();
        if (t == 53)
            GenerateNextLot(h);
        if (DocArtObj && DocArtObj->FSelArt)
            DocArtObj->FSelArt->DataReferinta = Field->AsDateTime();
        // SkipLastDate is held by the FARAFACTURA branch while it empties the date, so the empty
        // value isn't remembered as the last date.
        if (!SkipLastDate)
            m->LastDate = Field->AsDateTime();
        // The rate depends on the day, so a new date fetches it again, but only for kind 18 with a
        // currency set.
        if (t == 18 && HI("Moneda") != 0)
            SetCursComanda(HI("Partener"));
    }
    else if (f == "PARTENER")
    {
        if (PretObj)
            PretObj->CodPart = Field->AsLargeInt();
        if (DocArtObj && DocArtObj->FSelArt)
            DocArtObj->FSelArt->CodPart = int32_t(Field->AsLargeInt());
        Scrie(h, "PretPromoAplicat", 0);
        GetCreditClient();
        if (In(t, {8, 18}) && Linii()->Active() && !Linii()->IsEmpty())
            m->ActualizeazaDenLaPart();
    }
    else if (f == "VALOARE")
    {
        // A value changed by the automatic discount itself keeps the flag; a change from elsewhere
        // clears it.
        if (DiscObj && !DiscObj->inDiscountAutomat)
            Scrie(h, "PretPromoAplicat", 0);
    }
    else if (f == "MONEDA")
    {
        if (PretObj)
            PretObj->Moneda = Field->AsLargeInt();
        RCurs->SetEnabled(Field->AsLargeInt() > 0);
        // Currency 0 fixes the rate at 1, in line with RCurs being disabled just above.
        if (Field->AsLargeInt() == 0)
            Scrie(h, "Curs", 1);
        // On kind 53 the line prices are not converted to the new currency but set to 0.
        if (t == 53 && Linii()->Active())
        {
            TDataSet *l = Linii();
            TFaraAfisare fara(l);
            for (l->First(); !l->Eof(); l->Next())
            {
                intrarifrm::Edit(l);
                l->FieldByName("PU")->SetAsFloat(0);
                l->Post();
            }
        }
    }
    else if (f == "CODLOCATIE")
    {
        const int64_t loc = Field->AsLargeInt();
        // Transport type 2 marks the order as without transport and may fill in a delegate; any
        // other type resets FaraTransport to 0.
        if (GetTipTransport(loc) == 2)
        {
            Scrie(h, "FaraTransport", 1);
            if (!m->CereTipDelegat)
            {
                String nume;
                // The DelegatImplicit hook replaces the standard lookup when it is set. Both
                // return the delegate's code and fill in nume; code 0 leaves the header's delegate
                // untouched.
                const int64_t d = DelegatImplicit ? DelegatImplicit(HI("Partener"), nume)
                                                  : GetDelegatImplicit(HI("Partener"), nume);
                if (d != 0)
                {
                    Scrie(h, "Delegat", static_cast<long long>(d));
                    Scrie(h, "NumeDelegat", nume);
                }
            }
        }
        else
            Scrie(h, "FaraTransport", 0);
        if (SoldPeSediu)
            GetCreditClient();
        Scrie(h, "GestLivrareSediu", static_cast<long long>(GetValInt(loc, "CODAGENDA", "GESTLIVRARE", "NAGENDA")));
        if (t == 18 && DocArtObj && DocArtObj->FSelArt)
            DocArtObj->FSelArt->CodLocatie = loc;
        // A location's own payment term replaces the header's only when it is not 0. A closed
        // dataset or a missing field also keeps the existing ScadentaV.
        if (t == 18)
            if (TDataSet *d = DsLocatii->DataSet())
                if (TField *s = d->Active() ? d->FindField("ScadentaVSediu") : nullptr; s && s->AsFloat() != 0)
                    Scrie(h, "ScadentaV", s->AsFloat());
        if (loc != 0)
        {
            // GetCodFiscalSediu needs both datasets, so they are connected and, if still closed,
            // opened before the call. With location 0 the fiscal code stays as it was.
            DSCodFiscal->EnsureConnected();
            DsLocatii->EnsureConnected();
            TDataSet *loc1 = DsLocatii->DataSet(), *cf = DSCodFiscal->DataSet();
            if (loc1 && cf)
            {
                if (!loc1->Active())
                    loc1->Open();
                if (!cf->Active())
                    cf->Open();
                Scrie(h, "CodFiscal", GetCodFiscalSediu(loc1, cf, int32_t(loc)));
            }
        }
    }
    else if (f == "SUBUNITATEA")
    {
        if (m->isComandaDelaSubunitati() && LInfo)
            LInfo->SetCaption(GetDenSubunit(Field->AsLargeInt()));
    }
    else if (f == "CODGEST" || f == "SCHIMB" || f == "CODFORMATIE")
    {
        if (t == 53)
            GenerateNextLot(h);
    }
    else if (f == "VERIFICAT")
    {
        ConfigDL();
    }
    else if (f == "FARATRANSPORT" || f == "PLATAPELOC")
    {
        // PLATAPELOC first rewrites the payment terms of the lines, and only then is the automatic
        // discount applied; FARATRANSPORT needs just the discount.
        if (f == "PLATAPELOC")
            ResetZilePlata();
        if (EFakeCmd)
            EFakeCmd->AplicaDiscountAutomat();
    }
    else if (f == "FACTURABIL")
    {
        if (m->DispozitieLivrare())
        {
            // Verif can be changed only with the VERIFCMDCLI right and while Facturabil is 0.
            Verif->SetEnabled(AccesGranted("VERIFCMDCLI") && Field->AsInteger() == 0);
            ConfigDL();
        }
    }
    else if (f == "CURS")
    {
        // The header amounts are cleared first, then every line goes through CalcAdaosPretMinim.
        // The two memories are zeroed for each line, so none starts from the values of the line
        // before.
        if (In(t, {8, 18}))
            Scrie(h, "ValMin", 0);
        Scrie(h, "ValAdaos", 0);
        if (Linii()->Active())
        {
            TDataSet *l = Linii();
            TFaraAfisare fara(l);
            for (l->First(); !l->Eof(); l->Next())
            {
                OldValAdaos = 0;
                OldValMin = 0;
                CalcAdaosPretMinim();
            }
        }
    }
    else if (f == "FARAFACTURA")
    {
        TGarda garda(SkipLastDate);
        const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
        Scrie(h, "DataDoc", Variant());
        Scrie(h, "An", lucru.An);
        Scrie(h, "Luna", lucru.Luna);
    }
    else if (f == "PRETAMANUNT")
    {
        if (!flgFromImport)
        {
            TDataSet *l = Linii();
            // A line still being edited is posted first, because RecalculeazaPret moves through
            // the dataset and edits the lines itself. During an import nothing is recalculated.
            if (l->Active() && (l->State() == dsEdit || l->State() == dsInsert))
                l->Post();
            if (l->Active() && !l->IsEmpty())
                RecalculeazaPret(Field->AsInteger());
        }
    }
    else if (f == "STADIUWMS")
    {
        // A refused stage is put back to 1, which AccesModifStadiuWMS accepts for every order, so
        // the correction itself can't be refused.
        if (!AccesModifStadiuWMS(Field->AsInteger()))
        {
            TFaraAfisare fara(h);
            Field->SetAsInteger(1);
        }
    }
    else if (f == "DINCARNET")
    {
        if (m->DinPlanificare)
            return;
        BCarnetDoc->SetVisible(Qlv_Testare || Field->AsInteger() == 1);
        RSerieDoc->SetReadOnly(Field->AsInteger() == 1);
        // While a new record is being filled in, the book is left alone; only the two controls
        // above follow the field.
        if (carnet && !m->FromNewRecord)
        {
            if (Field->AsInteger() == 1)
            {
                // The book is chosen before the number is taken from it.
                carnet->SetCarnetDoc();
                carnet->SetNrDoc();
            }
            else
            {
                // The book is told of the cancellation while the header still holds its CarnetDoc
                // and SeriaDoc; they are cleared afterwards.
                carnet->OnCancelDocument();
                Scrie(h, "CarnetDoc", Variant());
                Scrie(h, "SeriaDoc", String());
            }
        }
    }
    else if (f == "DISCOUNTPART")
        BDiscPart->SetCaption("%Disc: " + FormatFloat("0.##", Field->AsFloat()));
    else if (f == "TIPCUSTODIE")
    {
        ConfigCustodie();
    }
}

// Both rights are read again on each call and can hold only for kind 18. Stages 0 and 1 are open
// to all, 3 and 4 need their constant at 1, and the rest, including 2, are refused. A kind 53
// order at stage 4 gets false even with AccesFinalizatCMD at 1.
bool TFrmComenzi::AccesModifStadiuWMS(int32_t Stadiu)
{
    AccesFinalizatCMD = Constanta("AccesFinalizatCMD") == 1 && TipDoc() == 18;
    AccesWMSInCursCMD = Constanta("AccesWMSInCursCMD") == 1 && TipDoc() == 18;
    switch (Stadiu)
    {
    case 0:
    case 1:
        return true;
    case 3:
        return AccesWMSInCursCMD;
    case 4:
        return AccesFinalizatCMD;
    default:
        return false;
    }
}

void TFrmComenzi::ResetZilePlata()
{
    TDataSet *l = Linii();
    if (!l->Active())
        return;
    // Payment on the spot gives every line a term of 0; switching it off gives them all the
    // header's ScadentaV, say 30. Terms that differed from line to line are overwritten either
    // way.
    const double v = HI("PlataPeLoc") == 1 ? 0 : Nr(Antet(), "ScadentaV");
    for (l->First(); !l->Eof(); l->Next())
    {
        intrarifrm::Edit(l);
        l->FieldByName("Scadenta")->SetAsFloat(v);
        l->Post();
    }
}

// Takes the rate of the bank in BancaCursPUV for the order's date, raises it by the partner's
// percentage and rounds to 4 decimals: 4.9765 with 2 percent gives 5.07603, stored as 5.0760.
// Without a bank or a date the present rate stays. The currency isn't tested here; both callers do
// that first.
void TFrmComenzi::SetCursComanda(int64_t aCodPart)
{
    TDataSet *h = Antet();
    const int64_t banca = Constanta("BancaCursPUV");
    TField *data = h->FindField("DataDoc");
    if (banca == 0 || !data || data->IsNull())
        return;
    const double curs = GetCursMoneda(int32_t(HI("Moneda")), int32_t(banca), FormatDateTime("dd.mm.yyyy",
                                                                                             data->AsDateTime()));
    Scrie(h, "Curs", QlvRound(curs * (1 + GetProcCursTransf(int32_t(aCodPart)) / 100), 4));
}

void TFrmComenzi::BMonedaComeback(TObject *)
{
    if (HI("Partener") != 0 && TipDoc() == 18 && Modul()->DispozitieLivrare())
        PreiaComenziClientiPeDispLivrare();
    if (TipDoc() == 18 && HI("Moneda") != 0)
        SetCursComanda(HI("Partener"));
}

// Lets the user choose the bank, then writes the rate by the same formula as SetCursComanda. The
// constant's bank is only the starting choice, and a cancelled choice writes nothing.
void TFrmComenzi::BBancaClick(TObject *)
{
    int64_t banca = Constanta("BancaCursPUV");
    bool ales = false;
    if (AlegeBanca)
        ales = AlegeBanca(banca);
    else
    {
        DCBank->EnsureConnected();
        if (TQlvDBDataViewProps *p = DCBank->Props())
        {
            // Character 13 is the Enter key, passed as the key that opens the search.
            QChar k(13);
            ales = p->ShowSearch(k, BBanca, -1, banca, -1) == mrOk;
            if (ales)
                banca = p->View()->FieldByName("CODBANK")->AsLargeInt();
        }
    }
    if (!ales)
        return;
    TDataSet *h = Antet();
    TField *data = h->FindField("DataDoc");
    const String zi = data && !data->IsNull() ? FormatDateTime("dd.mm.yyyy", data->AsDateTime()) : String();
    // As in the header refresh, the lookup's key comes before the stored partner, so the
    // percentage follows the partner on screen.
    const int64_t part = BPart->KeyValue() ? BPart->KeyValue() : HI("Partener");
    Scrie(h, "Curs", QlvRound(GetCursMoneda(int32_t(HI("Moneda")), int32_t(banca), zi) *
                                  (1 + GetProcCursTransf(int32_t(part)) / 100),
                              4));
}

// Goes from the last line to the first and derives PU from PretOrig each time, so repeated
// switching doesn't pile up rounding differences. With PretOrig 100 and ProcTVA 19, mode 0 gives
// 84.0336 and the other modes 119, before rounding by the line's Rotunjire.
void TFrmComenzi::RecalculeazaPret(int32_t Cuamanuntul)
{
    TDataSet *l = Linii();
    if (!l->Active())
        return;
    for (l->Last(); !l->Bof(); l->Prior())
    {
        // Mode 2 touches only lines with a positive Taxa. The first-record test is repeated here
        // because continue skips the one at the end of the loop.
        if (Cuamanuntul == 2 && Nr(l, "Taxa") <= 0)
        {
            if (l->RecNo() <= 1)
                break;
            continue;
        }
        intrarifrm::Edit(l);
        const double factor = 1 + Nr(l, "ProcTVA") / 100;
        const double orig = Nr(l, "PretOrig");
        const int rot = int(Nr(l, "Rotunjire"));
        {
            // the price turns with or without VAT over the same base: PretOrig stays as it is
            bool faraMotor = false;
            // The guard needs a flag to refer to, so a local one serves when there is no DiscObj.
            // Its block ends before Post, so inProcess is held only while PU is written.
            TGarda g(DiscObj ? DiscObj->inProcess : faraMotor);
            l->FieldByName("PU")->SetAsFloat(RoundPret(Cuamanuntul == 0 ? orig / factor : orig * factor, rot));
        }
        l->Post();
        if (l->RecNo() <= 1)
            break;
    }
}

void TFrmComenzi::CheckDocBlocat()
{
    // The lock applies only to kinds 18, 60, 65 and 92, and only with ComListatBlocat at 1.
    if (Constanta("ComListatBlocat") != 1 || !In(TipDoc(), {18, 60, 65, 92}))
        return;
    // The lock is recorded for the order first; the edit button and the checkbox then bring the
    // open window in line with it.
    SetDocBlocat(TipDoc(), HI("CodComanda"));
    if (Nav->BtnEdit())
        Nav->BtnEdit()->SetEnabled(false);
    ChkBlocat->SetChecked(true);
    ChkBlocat->SetEnabled(false);
}
