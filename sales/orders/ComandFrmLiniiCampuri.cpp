// The order line's field changes: the line engine recomputes first, then the dependent columns follow (the base
// price under a markup, discounts in percent, value and real price, the accepted quantity and what remains of it,
// the quantity in main units of the link rows, the payment term of a pay-on-the-spot order, the reservation rows of
// a dimension). Each guard is set only around the write it protects.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/FakeCmd.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/grids/QlvDBGrids.h"
#include "session/ConstGlobals.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectLimbaUMSec.h"
#include "tools/QlvToolsStari.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "pricing/DiscUnit.h"
#include "tools/Preturi.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

using intrarifrm::TGarda;
using iesirifrm::In;
using comandfrm::Cod;
using comandfrm::Pune;
using comandfrm::Real;


void TFrmComenzi::LeagaCampuriLinii()
{
    DsComand1->SetOnDataChange([this](TObject *s, TField *f) { DsComand1DataChange(s, f); });
    DsComand1->SetOnRecordChanged([this](TObject *s) { DsComand1RecordChanged(s); });
}

// Runs when the cursor reaches another order line and brings the per-line state up to date: the
// line engine, grid settings, approval access and the minimum price. Without an active line table
// it leaves everything as it was.
void TFrmComenzi::DsComand1RecordChanged(TObject *)
{
    TDataSet *l = Linii();
    if (!l || !l->Active())
        return;
    if (DocArtObj)
        DocArtObj->DetailRecordChange();
    if (TipDoc() != 57)
        SetGridSettings();
    // Keeps the accepted quantity the line had on arrival. The CantAcceptat branch of
    // DsComand1DataChange moves this value too when it raises the quantity to its floor.
    OldAcceptat = Real(l, "CantAcceptat");
    SetAccesNivelAprobare();
    if (TQlvDBColumn *c = Col("DenLaPart"))
        c->SetReadOnly(true);
    CalcAdaosPretMinim_Old();
}

// Hands the price object the whole context of the line again once the parity has changed. It
// serves order kind 18 alone and needs PretObj to exist.
void TFrmComenzi::AfterComand1ParitateChanged(TObject *)
{
    TDataSet *l = Linii();
    if (TipDoc() != 18 || !PretObj)
        return;
    PretObj->CodObiect = Cod(l, "CodObiect");
    PretObj->Paritate = Real(l, "Paritate");
    // The line stores VAT as a percentage while the price object takes a fraction, so 19 goes in
    // as 0.19. The PROCTVA branch makes the same conversion.
    PretObj->ProcTVA = Real(l, "ProcTVA") / 100;
    PretObj->CatPret = Cod(l, "CodCatPret");
    PretObj->SetUmSec(Cod(l, "UMSec"));
}

// Asks the server for the budget balance of a node in the year and month of the header. Kinds
// other than 8 and a zero node give 0 without a call.
double TFrmComenzi::GetSoldBuget(int64_t Nod)
{
    if (TipDoc() != 8 || Nod == 0)
        return 0;
    const auto r = TQlvSQLBulk(Qlv32_MainSQLConnection)
                       .CallProc("PKG_PLATI.GetSoldBuget1", {Nod, HI("An"), HI("Luna")});
    double v = 0;
    // The number arrives as text with a decimal point, so where the local separator is a comma
    // "1250.5" becomes "1250,5" before parsing. No row or a null first value leaves 0.
    if (!r.empty() && r[0])
        TryStrToFloat(StringReplace(*r[0], ".", String(FormatSettings().DecimalSeparator), {}), v);
    return v;
}

// Copies the main unit, its ratio and the three dimensions from the article behind the object into
// the current line. An object that is not found leaves the line as it was.
void TFrmComenzi::GetRelatieUM1(int64_t CodObiect)
{
    auto q = qlvtools::OpenSql("SELECT COALESCE(A.UM1, 0), COALESCE(A.RelatieUM1, 0), COALESCE(A.D1, 0), "
                               "COALESCE(A.D2, 0), COALESCE(A.D3, 0) FROM <OWNER>.NARTOBJ O, <OWNER>.NART A "
                               "WHERE A.CODARTICOL = O.CODARTICOL AND O.CODOBIECT = " +
                                   IntToStr(CodObiect),
                               Qlv32_MainSQLConnection);
    if (q->IsEmpty())
        return;
    TDataSet *l = Linii();
    // Holds DsComand1DataChange off during the five writes; otherwise writing D1, D2 and D3 would
    // start PropagaInLivrTot for values that come from the article and not from the user.
    TGarda g(fSkipFromModiCampLinie);
    // The names stand in the same order as the columns of the query, because the loop pairs them
    // by position. Change both together.
    const char *campuri[] = {"UM1", "RelatieUM1", "D1", "D2", "D3"};
    for (int i = 0; i < 5; ++i)
        Pune(l, campuri[i], q->Fields(i)->Value());
}

// Removes the rows belonging to one order line from the component and reservation tables. Tables
// that are closed or lack CodComanda1 are passed over.
void TFrmComenzi::ClearConsum(int64_t Linie)
{
    TComandDB *m = Modul();
    for (TDataSet *d : {static_cast<TDataSet *>(m->CmdProdMat), static_cast<TDataSet *>(m->Detaliu("CmdProdRez"))})
    {
        if (!d || !d->Active() || !d->FindField("CodComanda1"))
            continue;
        d->First();
        // Delete leaves the cursor on the following row, so Next is called only when nothing was
        // deleted. Calling it in both cases would skip the second of two adjacent matches.
        while (!d->Eof())
            if (d->FieldByName("CodComanda1")->AsLargeInt() == Linie)
                d->Delete();
            else
                d->Next();
    }
}

bool TFrmComenzi::ParitateInSchimbare() const
{
    return DocArtObj && DocArtObj->InParitateChanged();
}

// Reacts to one changed field of the line. A null Field means the change is not tied to a single
// field and is ignored. The two flags tested first silence the whole handler; the other flags only
// switch off single steps inside the branches.
void TFrmComenzi::DsComand1DataChange(TObject *, TField *Field)
{
    if (!Field || fSkipFromPost || fSkipFromModiCampLinie)
        return;
    TComandDB *m = Modul();
    TDataSet *l = Linii();
    if (!m || !l || !l->Active())
        return;
    if (DocArtObj)
        DocArtObj->DetailDataChange(Field);
    // Names are compared in capitals, so a new branch must spell its field in capitals as well.
    const String f = UpperCase(Field->FieldName());
    const int32_t t = TipDoc();
    const bool paritate = ParitateInSchimbare();
    // Read once on entry, before a branch raises inProcess with its own guard, so the tests below
    // see the state in which the change arrived.
    const bool discInProces = DiscObj && DiscObj->inProcess;
    // every write below raises its own change; those that must not react are kept out by this guard
    auto scrie = [&](const char *Camp, double v)
    {
        TGarda g(fSkipFromModiCampLinie);
        Pune(l, Camp, Variant(v));
    };
    if (f == "CODOBIECT")
    {
        if (PretObj)
            PretObj->CodObiect = Field->AsLargeInt();
        // Must come before DenUM1 is written further down, since that step looks up the name of
        // the UM1 value stored here.
        GetRelatieUM1(Field->AsLargeInt());
        // For kind 53 the consumption and the component rows belonged to the previous object, so
        // both are cleared when the object changes.
        if (t == 53)
        {
            if (Real(l, "Consum") != 0)
                scrie("Consum", 0);
            ClearConsum(Cod(l, "CodComanda1"));
        }
        {
            TGarda g(fSkipFromModiCampLinie);
            Pune(l, "DenUM1", Variant(Cod(l, "UM1") != 0 ? GetDenUMPrincipala(Cod(l, "UM1")) : String()));
        }
        CheckResetCC();
        updatePackingData();
    }
    else if (f == "UMSEC")
    {
        if (PretObj)
            PretObj->SetUmSec(Field->AsLargeInt());
    }
    else if (f == "PU")
    {
        // A price typed by the user becomes the new base, and a markup already on the line is then
        // applied to it. Prices set by the discount object or by a parity change must not replace
        // the base.
        if (!discInProces && !paritate)
        {
            scrie("PretOrig", Real(l, "PU"));
            if (Real(l, "AdDim") != 0)
                AplicaAdaos();
        }
        if (Real(l, "Consum") > 0)
            ActualizarePretComponente(Cod(l, "CodComanda1"), Real(l, "PU"));
        {
            // Anything the credit check writes to the line returns from this handler at once, so
            // the check cannot start itself again.
            TGarda g(fSkipFromPost);
            CheckCreditAcordat();
        }
        // Keeps the price per main unit worth the same total as the unit price: 10 accepted at 3,
        // with 4 main units, gives 10 * 3 / 4 = 7.5. A zero AcceptUM1 is excluded because it is
        // the divisor.
        if (In(t, {8, 18}) && !paritate && Real(l, "AcceptUM1") != 0 && !flgFromModiPretUM1)
        {
            TGarda g(flgFromModiPU);
            scrie("PretUM1", QlvRound(Real(l, "CantAcceptat") * Real(l, "PU") / Real(l, "AcceptUM1"), 2));
        }
    }
    else if (f == "PRETUM1")
    {
        // The inverse of the step under PU: 4 main units at 7.5 over 10 accepted give a unit price
        // of 3 before rounding. The handler is held off while PU is written, so the typed PretUM1
        // stays as entered.
        if (In(t, {8, 18}) && Real(l, "CantAcceptat") != 0 && !flgFromModiPU)
        {
            TGarda g(flgFromModiPretUM1);
            TGarda h(fSkipFromPost);
            // the unit price keeps the line's rounding code, as a typed price does
            Pune(l, "PU",
                 Variant(RoundPret(Real(l, "AcceptUM1") * Real(l, "PretUM1") / Real(l, "CantAcceptat"),
                                   int(Real(l, "Rotunjire")))));
        }
    }
    else if (f == "COEFDISCMAJ" || f == "VALOARE")
    {
        CalcAdaosPretMinim();
        if (f == "COEFDISCMAJ")
        {
            TGarda g(fSkipFromPost);
            CheckCreditAcordat();
        }
    }
    else if (f == "PARITATE")
    {
        if (PretObj)
            PretObj->Paritate = Field->AsFloat();
    }
    else if (f == "PROCTVA")
    {
        if (PretObj)
            PretObj->ProcTVA = Field->AsFloat() / 100;
    }
    else if (f == "RESTACCEPTAT")
    {
        if (!paritate && l->FindField("Necesar"))
        {
            const double rest = Real(l, "RestAcceptat"), rezCmd = Real(l, "RezCmdIni");
            // With 10 still to cover, 3 reserved and 2 in RezCmdIni, Necesar becomes 5 and
            // NecesarIni 8, because the second leaves out the current reservation.
            scrie("Necesar", rest - Real(l, "Rezervat") - rezCmd);
            scrie("NecesarIni", rest - rezCmd);
            if (Real(l, "Necesar") < 0 && l->FindField("Rezervat"))
                scrie("Rezervat", 0);
        }
    }
    else if (f == "CODANALIZANOD")
        SoldBuget = GetSoldBuget(Field->AsLargeInt());
    else if (f == "CONTSERV")
        scrie("ESTEIMBMF", Field->AsLargeInt() != 0 && EsteImbunatatireMF(Field->AsLargeInt()) ? 1 : 0);
    else if (f == "CANTCOMANDAT")
    {
        const double cmd = Real(l, "CantComandat"), acc = Real(l, "CantAcceptat");
        if (t == 57)
        {
            // For kind 57 the accepted quantity is what was ordered less what came back, so 10 and
            // 3 give 7. It is written without a guard so that the CantAcceptat branch runs for it.
            const double dif = cmd - Real(l, "CantReturnat");
            if (acc != dif)
                Field->DataSet()->FieldByName("CantAcceptat")->SetAsFloat(dif);
        }
        else if (flgFromImport || (cmd != 0 && (acc == 0 || AcceptatEgalComandat) && !AcceptZero))
        {
            // The accepted quantity follows the ordered one here, and its own branch still has to
            // run. This flag only stops that branch from writing the value back into CantComandat.
            TGarda g(fSkipFromModiCantComandat);
            l->FieldByName("CantAcceptat")->SetAsFloat(cmd);
        }
    }
    else if (f == "CANTACCEPTAT")
    {
        // Only lines of type "=", "S" or blank go on; a table without the TipLinie column counts
        // as "=".
        const String tip = l->FindField("TipLinie") ? Trim(l->FieldByName("TipLinie")->AsString()) : String("=");
        if (tip != "=" && tip != "S" && !tip.isEmpty())
            return;
        // Parity converts line units into the units of the linked quantities and is used as a
        // divisor below, so zero is taken as 1.
        const double par = Real(l, "Paritate") != 0 ? Real(l, "Paritate") : 1;
        const int64_t linie = l->FieldByName("CodComanda1")->AsLargeInt();
        if (t == 18 && linie > 0)
        {
            // what subunit orders already covered is the floor
            const double peSub = m->CantitateStinsaPeSub(linie) / par;
            // With 12 units covered by subunit orders and a parity of 6 the floor is 2, and an
            // accepted quantity of 1 is raised to 2.
            if (Real(l, "CantAcceptat") < peSub)
            {
                scrie("CantAcceptat", peSub);
                OldAcceptat = peSub;
            }
        }
        if (!paritate && In(t, {8, 18, 43, 44, 57, 60, 92}))
        {
            // Read again because the floor may have raised it. With 5 accepted, 12 covered and
            // parity 6, RestAcceptat is 5 - 12 / 6 = 3, and the link rows receive 5 * 6 = 30.
            const double acc = Real(l, "CantAcceptat");
            const double stinsa = linie > 0 ? m->CantitateStinsa(linie) : 0;
            scrie("RestAcceptat", acc - stinsa / par);
            if (!flgFromImport && linie > 0)
                CantLegaturiLinie(linie, acc * par);
        }
        if (!paritate && !fSkipFromModiCantComandat && ColoanaCantComandatUrmeaza())
        {
            TGarda g(fSkipFromModiCantComandat);
            scrie("CantComandat", Real(l, "CantAcceptat"));
        }
        {
            TGarda g(fSkipFromPost);
            CheckCreditAcordat();
        }
        if (m->DispozitieLivrare() && !flgFromImport)
            RezervaTotNecesarul();
        updatePackingData();
        if (!(DocArtObj && DocArtObj->FSelArt && DocArtObj->FSelArt->inSelectArt))
            CheckExpiraAnCurent();
    }
    else if (f == "REZERVAT")
    {
        if (!paritate && PrelObj && PrelObj->PrelTable)
            PrelObj->PreluatChanged(Field);
    }
    else if (f == "ADDIM")
        AplicaAdaos();
    else if (f == "PROCDISC")
    {
        // TGarda needs a flag to hold, so a flag of the form stands in when there is no discount
        // object.
        TGarda g(DiscObj ? DiscObj->inProcess : fSkipFromModiAdaos);
        scrie("CoefDiscMaj", TDiscountObj::GetUnitar(Real(l, "ProcDisc")) * TDiscountObj::GetUnitar(Real(l, "AdDim")));
        // When the percentage was itself worked out from a typed ValDiscount, that value is left
        // alone. Otherwise -10 percent on 5 pieces at 20 gives -10.
        if (!FromModiValDisc)
        {
            TGarda h(FromModiProcDisc);
            scrie("ValDiscount", Real(l, "ProcDisc") * Real(l, "CantAcceptat") * Real(l, "PU") / 100);
        }
        // A percentage entered by hand marks the line as manually discounted, and zero takes the
        // mark off. The automatic discount leaves the mark untouched.
        if (!(DiscObj && DiscObj->inDiscountAutomat))
            scrie("DiscManual", Real(l, "ProcDisc") != 0 ? 1 : 0);
        // The real price is derived from the base unless the user typed the real price, in which
        // case the percentage was computed from it and must not overwrite it.
        if (!inModiPretRealManual && Real(l, "DiscManual") == 1)
        {
            TGarda h(inModiDiscManual);
            scrie("PUReal", QlvRound(Real(l, "CoefDiscMaj") * Real(l, "PretOrig"), 7));
        }
    }
    else if (f == "VALDISCOUNT")
    {
        // Turns a typed discount value into a percentage: -10 on a base of 5 * 20 gives -10. A
        // zero base is skipped, since it would be the divisor.
        const double baza = Real(l, "CantAcceptat") * Real(l, "PU");
        if (baza != 0 && !FromModiProcDisc)
        {
            TGarda g(FromModiValDisc);
            // ProcDisc's own reaction runs (it is not the guard of this handler) but leaves ValDiscount as typed
            l->FieldByName("ProcDisc")->SetAsFloat(Real(l, "ValDiscount") * 100 / baza);
        }
    }
    else if (f == "PUREAL")
    {
        // A real price typed below the base gives a negative percentage: 90 against 100 gives (1 -
        // 0.9) * -100 = -10. Values written by the discount engine, by the PROCDISC branch or
        // under a parity change are not turned back into a percentage.
        if (!(DiscObj && DiscObj->inDiscountAutomat) && !inModiPretRealManual && Real(l, "PretOrig") != 0 &&
            !inModiDiscManual && !paritate)
        {
            TGarda g(inModiPretRealManual);
            l->FieldByName("ProcDisc")->SetAsFloat((1 - Real(l, "PUReal") / Real(l, "PretOrig")) * -100);
        }
    }
    else if (f == "SCADENTA")
    {
        if (HI("PlataPeLoc") == 1 && Field->AsFloat() != 0)
        {
            MultiLangMsgDlg("``La comenzi cu \"Plata pe loc\" scadenta trebuie sa fie zero", String(), mtInformation,
                            taCenter, {mbOK}, mbOK, 0);
            TGarda g(fSkipFromPost);
            scrie("Scadenta", 0);
        }
    }
    else if (f == "CANTRETURNAT")
    {
        const double dif = Real(l, "CantComandat") - Real(l, "CantReturnat");
        if (Real(l, "CantAcceptat") != dif)
            l->FieldByName("CantAcceptat")->SetAsFloat(dif);
    }
    else if (f == "D1" || f == "D2" || f == "D3")
        PropagaInLivrTot(Field);
    // the open pro-forma follows a priced field of the line
    if (EFakeCmd && t != 53 && t != 57 && DiscObj && DiscObj->ModificareCampDiscount(Field) && !discInProces &&
        !paritate && !DiscObj->PrelucrareGlobala())
        EFakeCmd->SincronComanda1(Field);
}

// Recomputes the price from PretOrig and not from the current PU, so applying the markup
// repeatedly does not compound it. The writes are silent, or the PU branch could take the
// marked-up price as a new base.
void TFrmComenzi::AplicaAdaos()
{
    TDataSet *l = Linii();
    TGarda g(DiscObj ? DiscObj->inProcess : fSkipFromModiAdaos);
    TGarda h(fSkipFromModiCampLinie);
    const double ad = Real(l, "AdDim");
    Pune(l, "PU", Variant(RoundPret(TDiscountObj::GetUnitar(ad) * Real(l, "PretOrig"), int(Real(l, "Rotunjire")))));
    Pune(l, "CoefDiscMaj", Variant(TDiscountObj::GetUnitar(ad) * TDiscountObj::GetUnitar(Real(l, "ProcDisc"))));
    if (!(DiscObj && DiscObj->inDiscountAutomat))
        Pune(l, "DiscManual", Variant(ad != 0 ? 1 : 0));
}

// Tells whether CantComandat must copy the accepted quantity: the column is shown but cannot be
// typed in. Kind 44 is excepted when the source subunit is the document's own.
bool TFrmComenzi::ColoanaCantComandatUrmeaza() const
{
    TQlvDBColumn *c = Col("CantComandat");
    if (!c || !c->Visible() || !c->ReadOnly() || Modul()->ComPlanifVendrik)
        return false;
    return !(TipDoc() == 44 && HI("SubunitSursa") == g_SubunitateDoc);
}

// Brings the quantity of the line's rows in four link tables to Cant, which the caller has already
// multiplied by parity. Rows that hold the value are not edited, so they are not marked as
// changed.
void TFrmComenzi::CantLegaturiLinie(int64_t Linie, double Cant)
{
    TComandDB *m = Modul();
    for (const char *nume : {"CmdLivrLink", "CmdLink", "PreCmdLink", "PacheteDLLink"})
    {
        TDataSet *d = m->Detaliu(nume);
        if (!d || !d->Active() || !d->FindField("CodComanda1") || !d->FindField("Cant"))
            continue;
        for (d->First(); !d->Eof(); d->Next())
            if (d->FieldByName("CodComanda1")->AsLargeInt() == Linie && d->FieldByName("Cant")->AsFloat() != Cant)
            {
                intrarifrm::Edit(d);
                d->FieldByName("Cant")->SetAsFloat(Cant);
                d->Post();
            }
    }
}

// Carries a changed dimension to the LivrTot rows whose CodIesInt1 is the current line.
void TFrmComenzi::PropagaInLivrTot(TField *Field)
{
    TComandDB *m = Modul();
    TDataSet *r = m ? m->LivrTot : nullptr;
    TDataSet *s = m ? m->Livr1 : nullptr;
    if (!r || !r->Active() || !r->FindField(Field->FieldName()))
        return;
    const int64_t linie = Linii()->FieldByName("CodComanda1")->AsLargeInt();
    // A row still being edited is posted first, because the scan moves the cursor.
    intrarifrm::Post(r);
    for (r->First(); !r->Eof(); r->Next())
    {
        if (r->FieldByName("CodIesInt1")->AsLargeInt() != linie)
            continue;
        intrarifrm::Edit(r);
        r->FieldByName(Field->FieldName())->SetValue(Field->Value());
        // A row already matched to stock was matched with the old dimension, so its mark is reset
        // and its Livr1 rows are removed below.
        const bool rezolvat = r->FindField("StocRezolvat") && r->FieldByName("StocRezolvat")->AsInteger() == 1;
        if (rezolvat)
            r->FieldByName("StocRezolvat")->SetAsInteger(0);
        // The row's key is taken while it is still current; the Livr1 rows are matched by it after
        // the post.
        const int64_t rand = r->Fields(0)->AsLargeInt();
        r->Post();
        if (rezolvat && s && s->Active() && s->FindField("CodLivrTot"))
        {
            s->First();
            while (!s->Eof())
                if (s->FieldByName("CodLivrTot")->AsLargeInt() == rand)
                    s->Delete();
                else
                    s->Next();
        }
    }
}

// Gives the line's price to its first component row with Tip 0 and stops there; later rows of the
// same type keep theirs.
void TFrmComenzi::ActualizarePretComponente(int64_t Linie, double Pret)
{
    TDataSet *d = Modul()->CmdProdMat;
    if (!d || !d->Active() || !d->FindField("Tip") || !d->FindField("Pret"))
        return;
    for (d->First(); !d->Eof(); d->Next())
        if (d->FieldByName("CodComanda1")->AsLargeInt() == Linie && d->FieldByName("Tip")->AsInteger() == 0)
        {
            intrarifrm::Edit(d);
            d->FieldByName("Pret")->SetAsFloat(Pret);
            d->Post();
            return;
        }
}

void TFrmComenzi::RezervaTotNecesarul()
{
    // the take-over object works once the reservations share gave it the lines
    if (PrelObj && PrelObj->PrelTable && PrelObj->fld_Ramas >= 0)
        PrelObj->SelectValColoana(PrelObj->fld_Ramas, TPrelCantObj::TotRamas);
}
