// The ticket weighed through the weighing form: scale mode, the gross weight and the tare, the weighing shown on
// the ticket; and the printed ticket with its indices.
#include "retail/weighing/BCARDB.h"
#include "retail/weighing/BCARFrm.h"
#include "retail/weighing/CantarDB.h"
#include "retail/weighing/CantarFrm.h"

#include "lists/ListUtils.h"
#include "lists/QlvDocLst.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvListeDoc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <vector>

namespace
{
// The printed ticket: the kind of each row of indices, the twenty indices, the kind of the ticket
class TListBCAR : public TListDoc
{
public:
    TListBCAR(int64_t aCodBCAR, TComponent *Sender, int32_t aId, TQlvListeDoc *aFrame)
    {
        // The constructor only prepares the list; nothing is printed yet. CodDoc is stored here
        // because SetParamsOnServer sends it later, when MakeStructure runs.
        CodDoc = aCodBCAR;
        Id = aId;
        TipDoc = TDBBCAR::TipDocBCAR;
        UseFrame(aFrame);
        CreeazaLista(aId, Sender);
    }
    bool MakeStructure() override
    {
        Lista->IsDocument = true;
        Lista->AddField("TIP", "Tip indice", ftString, 10, {ctStandard});
        struct TCol
        {
            const char *Nume, *Titlu;
        } const indici[] = {{"Umiditate", "Umiditate"},
                            {"Straine", "Straine"},
                            {"Incoltit", "Incoltit"},
                            {"Hectolitrica", "Hectolitrica"},
                            {"Gluten", "Gluten"},
                            {"Fuzaritate", "Fuzaritate"},
                            {"Cadere", "Cadere"},
                            {"Deformare", "Deformare"},
                            {"Sticlozitate", "Sticlozitate"},
                            {"Sparturi", "Sparturi"},
                            {"Proteina", "Proteina"},
                            {"Aflatoxina", "Aflatoxina"},
                            {"Atac_plosnita", "Atac plosnita"},
                            {"Continut_ulei", "Continut ulei"},
                            {"Aciditate", "Aciditate"},
                            {"Sistave", "Sistave"},
                            {"Refractie", "Indice refractie"},
                            {"IndiceW", "Indice W"},
                            {"ToxinaDON", "Toxina DON"},
                            {"BoabeToxice", "Boabe toxice"}};
        // The array gives both the names and the order of the columns: a new index needs one more
        // pair there, field name first and title second.
        for (const TCol &c : indici)
            Lista->AddField(c.Nume, c.Titlu, ftBCD, 0, {ctStandard});
        Lista->AddField("TipBon", "Tip bon", ftString, 30, {ctStandard});
        // The ticket's code must reach the server before InitforDoc, which is given the processing
        // procedure of the same package.
        SetParamsOnServer();
        Lista->ClearParams();
        Lista->ReadParamsFromOracle = true;
        return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_BCAR", "PKG_LIST_BASE_DOCBCAR.ProcessList",
                                 String(), true);
    }
    void SetParamsOnServer() override
    {
        // Package variables in Oracle belong to the session, so this has to use the same
        // connection that InitforDoc gets.
        qlvtools::CallProc("PKG_LIST_BASE_DOCBCAR.SetParams", {CodDoc}, Qlv32_MainSQLConnection);
    }
};
} // namespace

// ---- scale mode

void TFrmBCAR::SetCuCantar(bool On)
{
    // Changes only the flag and its look. It neither writes ModCantar nor refreshes the weighing
    // buttons, so callers follow it with ButoaneCantar where those matter.
    FCuCantar = On;
    CuCantar->SetBevelOuter(On ? bvLowered : bvRaised);
    LCantar->SetCaption(On ? "~l" : "  ");
}

void TFrmBCAR::ButoaneCantar()
{
    // With FixareCantBruta at 1 and a tare already on the ticket, the gross weighing is closed and
    // the tare can still be repeated. With another value of the constant, scale mode alone
    // decides.
    BPrelIN->SetEnabled(FCuCantar && (ConstantaCantar("FixareCantBruta") != 1 || !lockCantBruta));
    BPrelOUT->SetEnabled(FCuCantar);
}

void TFrmBCAR::BCuCantarClick()
{
    if (!InEditareSauCheie())
        return;
    // The mode is flipped first, then put back from ModCantar if the ticket already has an
    // article, so in that case the click changes nothing.
    SetCuCantar(!FCuCantar);
    // once the article is known the way of weighing stays the ticket's
    if (BCARTable->FieldByName("CodObiect")->AsLargeInt() > 0)
        SetCuCantar(BCARTable->FieldByName("ModCantar")->AsInteger() == 1);
    // In the set-key state only the look changes and no field is written. BPrel is the opposite of
    // scale mode, so one of the two ways of entering weights is open at a time.
    if (InEditare())
    {
        BCARTable->FieldByName("ModCantar")->SetAsInteger(FCuCantar ? 1 : 0);
        BPrel->SetEnabled(!FCuCantar);
        ButoaneCantar();
    }
}

// ---- the weighing shown

void TFrmBCAR::SetStrings(bool, int64_t CodCantar)
{
    // The series is joined with an outer join, so a weighing without a lot still returns its
    // article. If the weighing is not found, the texts stay as they are.
    auto q = qlvtools::OpenSql("SELECT O.Denumire, C.Serie, S.Serie as Lot, C.Retur FROM <OWNER>.CANTAR C INNER JOIN "
                               "<OWNER>.NARTOBJ O ON O.CodObiect = C.CodObiect LEFT OUTER JOIN <OWNER>.NSERII S ON "
                               "S.CodSerie = C.Serie WHERE C.CodCantar = " +
                               IntToStr(CodCantar));
    if (q->IsEmpty())
        return;
    PArticol->SetText(q->FieldByName("Denumire")->AsString());
    ELot->SetText(q->FieldByName("Lot")->AsString());
    if (InEditare())
        BCARTable->FieldByName("CodSerie")->SetAsLargeInt(q->FieldByName("Serie")->AsLargeInt());
}

// ---- weighing the gross and the tare

void TFrmBCAR::AlegeArticol(TControl *Ancora)
{
    // The weighing module is created on first need, and cantarModul records that this form
    // allocated it.
    if (!DBCantar)
    {
        TQlvDBModule::AllocModule(DBCantar, &TDBCantar::Make, Qlv32_MainSQLConnection);
        cantarModul = true;
    }
    // When the ticket already has a weighing, its article and lot are passed on without asking, so
    // that the second weighing is for the same goods as the first.
    if (skipSelArt)
    {
        DBCantar->CodObiect = BCARTable->FieldByName("CodObiect")->AsLargeInt();
        DBCantar->SerieFromBCAR = ELot->Text();
    }
    else
        SelArt->Execute(QChar(13), Ancora, ConstantaCantar("ArtPeClase") == 1, false,
                        [this](TDataSet *d) { OnSelectArt(d); });
}

void TFrmBCAR::DupaCantarire()
{
    // The rows are filled before the excess is calculated from them, in the same order as in
    // BaseDSRecordChanged.
    UmpleIndiciStas();
    UmpleIndiciAnaliza();
    CalculeazaIndiciDepasire();
    CalculeazaIndiciDepasireClient();
}

// Both weighing buttons end in Cantareste: false weighs the gross, true the empty vehicle.
void TFrmBCAR::BPrelINClick(TObject *Sender)
{
    Cantareste(false, dynamic_cast<TControl *>(Sender));
}

void TFrmBCAR::BPrelOUTClick(TObject *Sender)
{
    Cantareste(true, dynamic_cast<TControl *>(Sender));
}

void TFrmBCAR::Cantareste(bool Tara, TControl *Ancora)
{
    TransferaIndici();
    if (!FCuCantar || !TestContrapartida())
        return;
    AlegeArticol(Ancora);
    // Used when a weighing is abandoned. If the ticket still has no article, the picker must open
    // again on the next try; a ticket with an article keeps the flag.
    const auto faraArticol = [this]
    {
        if (BCARTable->FieldByName("CodObiect")->AsLargeInt() <= 0)
            skipSelArt = false;
    };
    if (!DBCantar || DBCantar->CodObiect <= 0 || !InEditare())
    {
        faraArticol();
        return;
    }
    const int64_t part = BCARTable->FieldByName("CodPartener")->AsLargeInt();
    // The destination is set on the module before the weighing form opens.
    DBCantar->CodDestinatie = int32_t(part);
    DBCantar->TipDestinatie = TipDestinatie(BCARTable->FieldByName("TipBCAR")->AsInteger());
    int64_t cod = 0, obiect = 0, aviz = 0, dest = 0;
    // the empty vehicle (retur 1) comes back as a negative weight
    const double kg = TCantarForm::GetCantarFromBCAR(Tara ? 1 : 0, BCARTable->FieldByName("CodBCAR")->AsLargeInt(),
                                                     part, cod, obiect, aviz, dest);
    // A code below 1 means no weighing was made, so the method ends before any ticket field is
    // changed.
    if (cod < 1)
    {
        faraArticol();
        return;
    }
    BCARTable->FieldByName("ModCantar")->SetAsInteger(1);
    // The sign of kg is turned for the tare but used as it is for the net. With a gross of 24000
    // and an empty vehicle returned as -9000, Tara becomes 9000 and NetKg 15000. A gross weighing
    // of 24000 on a ticket with that tare gives the same net.
    if (Tara)
    {
        BCARTable->FieldByName("Tara")->SetAsFloat(-kg);
        BCARTable->FieldByName("NetKg")->SetAsFloat(BCARTable->FieldByName("BrutKg")->AsFloat() + kg);
    }
    else
    {
        BCARTable->FieldByName("BrutKg")->SetAsFloat(kg);
        BCARTable->FieldByName("NetKg")->SetAsFloat(kg - BCARTable->FieldByName("Tara")->AsFloat());
    }
    // the first weighing's code and number stay the ticket's
    std::vector<std::pair<const char *, int64_t>> coduri{{Tara ? "CodCantarOut" : "CodCantarIn", cod},
                                                        {"CodObiect", obiect}};
    // The delivery note's number is taken from the gross weighing only.
    if (!Tara)
        coduri.push_back({"NrAvizIn", aviz});
    // Only fields still below 1 are filled. If CodCantarIn is 41 and the gross is weighed again as
    // 55, the weights are replaced but the code stays 41.
    for (const auto &[camp, valoare] : coduri)
        if (BCARTable->FieldByName(camp)->AsLargeInt() < 1)
            BCARTable->FieldByName(camp)->SetAsLargeInt(valoare);
    SetStrings(Tara, cod);
    // Sets the same lock that BaseDSRecordChanged derives from Tara, so the gross button follows
    // at once without the record being reloaded.
    if (Tara && BCARTable->FieldByName("Tara")->AsFloat() > 0)
    {
        lockCantBruta = true;
        ButoaneCantar();
    }
    DupaCantarire();
}

// ---- printing

int32_t TFrmBCAR::ListaBCAR(int32_t TipBCAR)
{
    // The kinds with a producing warehouse as counterpart (1, 5 and 6) print list 276; the others
    // print 247.
    return TipBCAR == 1 || TipBCAR == 5 || TipBCAR == 6 ? 276 : 247;
}

void TFrmBCAR::BPrintClick()
{
    if (!BCARTable || !BCARTable->Active())
        return;
    const int32_t id = ListaBCAR(BCARTable->FieldByName("TipBCAR")->AsInteger());
    // the answer does not stop the printing
    CereVerLista(id, BPrint, false, "Versiuni posibile", false);
    // the documents-list window is the list's frame and goes with it
    TListBCAR l(BCARTable->FieldByName("CodBCAR")->AsLargeInt(), BPrint, id, nullptr);
    // If the list could not be set up on the server, nothing is printed.
    if (l.MakeStructure())
        l.ListareDetalii(String());
}
