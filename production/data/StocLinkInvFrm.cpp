// The stock-position resolver: construction, the stock view, the close and the write-back of what was placed.
#include "production/data/StocLinkInvFrm.h"

#include "documents/outputs/IesiriConst.h"
#include "documents/stockpicking/Clepsidra.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/CRelatieUM.h"
#include "tools/QlvToolsPrelCant.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using platform::FloatToSqlText;

namespace
{
// Lets the user place a quantity on stock positions and writes the placement back as reservations
// and resolution rows. The constructor stores the request, builds the controls, opens the stock
// view and sets up three picking objects, one for each unit. Earlier placements are read into the
// same view, so its taken quantities are the shared state that the closing checks and the
// write-back work from. On an accepted close the old reservations are normally cleared first and
// the placed rows then written again. The inventory, order-line and material modes decide which
// keys are used and whether resolution rows are written at all.
double Nr(TDataSet *d, const char *Camp)
{
    return d->FieldByName(Camp)->AsFloat();
}
int64_t CodCamp(TDataSet *d, const char *Camp)
{
    return d->FieldByName(Camp)->AsLargeInt();
}
// Writes a field only if the dataset has it, because the resolution table comes from the caller
// and its columns vary.
void SeteazaDaca(TDataSet *d, const char *Camp, const Variant &v)
{
    if (TField *f = d->FindField(Camp))
        f->SetValue(v);
}
// The filter of a dataset switched off on the way out, also on failure.
struct FaraFiltru
{
    TDataSet *d;
    // When true, the filter's text is cleared too and not just switched off. The earlier filter is
    // not restored, so the guard suits only filters set by this form.
    bool Text;
    ~FaraFiltru()
    {
        d->SetFiltered(false);
        if (Text)
            d->SetFilter(String());
    }
};
} // namespace

// The fields are stored before the controls are created and the view is opened, because the query
// text, the picking limits and the read-only columns are worked out from them. FromComanda is
// derived here: an order-line code above 0 sets it.
TStocLinkInventar::TStocLinkInventar(TComponent *aOwner, TDateTime aDataDoc, bool /*MarireStoc*/, int32_t aCodGest,
                                     int32_t aCodObiect, const String &aDenUM, const String &aDenUM1,
                                     const String &aDenUM2, double pStins, double pSTinsUM1, double pStinsUM2,
                                     const String &aDenObiect, int32_t aSerie, const String &aTG, int32_t aCodInventar1,
                                     TDateTime aData, const String &aSerieTxt, int32_t aUM1, double aParitate,
                                     TDataSet *RezView, bool aITipCont, int64_t aCodComanda1, int64_t aCodLocatie,
                                     int32_t aTipSerie, int32_t aRelatieUM1, double aD1, double aD2, double aD3)
    : TQlvTitleForm(aOwner)
{
    DataFacturarii = aDataDoc;
    // the stock grows exactly in inventory mode, whatever the caller passes
    FMarireStoc = aCodInventar1 != 0;
    FGestiune = aCodGest;
    FObiect = aCodObiect;
    DenUM = aDenUM;
    DenUM1 = aDenUM1;
    DenUM2 = aDenUM2;
    DeStins = pStins;
    DeStinsUM1 = pSTinsUM1;
    DeStinsUM2 = pStinsUM2;
    FDenObiect = aDenObiect;
    Serie = aSerie;
    TG = aTG;
    FCodInventar1 = aCodInventar1;
    FData = aData;
    SerieTxt = aSerieTxt;
    FUM1 = aUM1;
    FParitate = aParitate;
    aRezView = RezView;
    ITipCont = aITipCont;
    FCodComanda1 = aCodComanda1;
    FromComanda = aCodComanda1 > 0;
    FCodLocatie = aCodLocatie;
    TipSerie = aTipSerie;
    RelatieUM1 = aRelatieUM1;
    D1 = aD1;
    D2 = aD2;
    D3 = aD3;
    CreeazaControale();
    QlvTitleFormCreate();
}

// The handlers are detached before the members are destroyed, so a data or tree event raised
// during destruction cannot call back into this object.
TStocLinkInventar::~TStocLinkInventar()
{
    DSStoc->SetOnDataChange(nullptr);
    DSStoc->SetOnRecordChanged(nullptr);
    tvGestCont->OnChange = nullptr;
    ViewSToc->AfterScroll = nullptr;
}

// The order matters: the view is opened first, the picking objects are created and given their
// context next, and the data handlers are attached last. Attached earlier, they could run while
// the picking objects are still null.
void TStocLinkInventar::QlvTitleFormCreate()
{
    UMSpecObj = std::make_unique<TRelatieUMSpecObj>(ViewSToc, "Preluat", "PreluatUM1");
    ViewSToc->Close();
    ViewSToc->SetConnection(Qlv32_MainSQLConnection);
    ViewSToc->SetSQLText(MakeViewStocMomentInventar());
    {
        // The inner block limits ceas to the opening of the view; it is destroyed as soon as Open
        // returns or throws.
        TClepsidra ceas;
        ViewSToc->Open();
    }
    ViewSTocAfterOpen();
    if (TField *f = ViewSToc->FindField("TG"))
        f->SetEditMask("99/99/9999");
    ParitateLucru = FParitate;
    // The base quantity and the two secondary units get separate objects with the same rules, so
    // one can be complete while another still has a rest. A negative rest is allowed only in
    // inventory mode. The callbacks capture this, so the objects must not outlive the form.
    for (auto *o : {&PrelObj, &PrelUM1Obj, &PrelUM2Obj})
    {
        *o = std::make_unique<TPrelCantObj>(FMarireStoc, nullptr);
        TPrelCantObj &p = **o;
        p.SetLimitaDeStins(true);
        p.AllowRestNegativ = ModInventar();
        p.FromInventar = ModInventar();
        p.OnCheckPreluat = [this](double &q) { ValideazaKantPreluata(q); };
        p.OnPrelCantValidare = [this](bool &v) { ValideazaPreluarePosibila(v); };
    }
    InitPrelObjContext();
    // A secondary unit can be edited only if it has a name and there is a quantity to place in it.
    // With DenUM1 "kg" and DeStinsUM1 0, the column stays read-only.
    StocGrid->GetColumnByFieldName("PreluatUM1")->SetReadOnly(DenUM1.isEmpty() || DeStinsUM1 == 0);
    StocGrid->GetColumnByFieldName("PreluatUM2")->SetReadOnly(DenUM2.isEmpty() || DeStinsUM2 == 0);
    KConstBlind = !AccesGranted("BLIND");
    KLivrariUlterioare = iesiri::KcBool("LivrUlterioare");
    StocGrid->GetColumnByFieldName("IntratLa")->ButtonNotReadOnly = true;
    StocGrid->GetColumnByFieldName("Stoc")->ButtonNotReadOnly = true;
    DSStoc->SetOnDataChange([this](TObject *, TField *Field) { DSStocDataChange(Field); });
    DSStoc->SetOnRecordChanged([this](TObject *) { DSStocRecordChanged(); });
    ViewSToc->First();
    // Called directly so that the first row is prepared even if First raises no change event, for
    // instance when the view is already there.
    DSStocRecordChanged();
}

// Checks every row before allowing the close and stops at the first problem, with one message.
// Nothing is written here; the write-back belongs to Inchide.
bool TStocLinkInventar::PoateInchide()
{
    TMemTable clona(nullptr);
    // The clone has its own cursor, so the scan neither moves the user's row nor triggers the
    // scroll handlers.
    clona.CloneCursor(*ViewSToc, true);
    TMemTable *c = &clona;
    for (c->First(); !c->Eof(); c->Next())
    {
        String mesaj;
        // A negative price blocks the close only if something was taken from that row, while a
        // negative stock blocks it in any case.
        if (Nr(c, "PRET") < 0 && Nr(c, "PRELUAT") != 0)
            mesaj = "Exista preturi de inregistrare negative !";
        else if (Nr(c, "STOC") < 0)
            mesaj = "Sunt pozitii care creaza stoc negativ !";
        if (!mesaj.isEmpty())
        {
            MultiLangMsgDlg(mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0);
            return false;
        }
    }
    if (ModInventar())
    {
        // In inventory mode the difference must be placed in full in all three units. The
        // tolerances absorb floating-point residue: a DeStins of 0.00000004 is below 1e-7 and
        // counts as resolved, while 0.001 does not.
        EsteRezolvat = std::fabs(DeStins) < 1e-7 && std::fabs(PrelUM1Obj->RestDeStins()) < 1e-8 &&
                       std::fabs(PrelUM2Obj->RestDeStins()) < 1e-8;
        if (!EsteRezolvat)
        {
            MultiLangMsgDlg("Diferentele nu sunt rezolvate in totalitate !", String(), mtError, taCenter, {mbOK}, mbOK,
                            0);
            return false;
        }
    }
    return true;
}

void TStocLinkInventar::Inchide(bool Ok)
{
    // The guard comes before the Ok test, so the stock view loses its filter on cancel as well. A
    // cancelled form writes nothing.
    FaraFiltru f{ViewSToc, true};
    if (!Ok)
        return;
    // A residue within the tolerance becomes an exact 0, so later comparisons with zero hold.
    if (std::fabs(DeStins) < 1e-7)
        DeStins = 0;
    RescrieRezolvari();
}

// ---------------------------------------------------------------------------------------------------------------
// write-back

void TStocLinkInventar::InsereazaRezervare(const String &Coloane, const String &Valori, double Cant)
{
    // A negative Cant asks for the quantity of the current stock row, without its sign: PRELUAT -3
    // is reserved as 3. ViewSToc must therefore stand on the row being reserved, which also
    // supplies the receipt keys. Coloane and Valori extend the fixed lists and must match in
    // number and order.
    if (Cant < 0)
        Cant = std::fabs(Nr(ViewSToc, "PRELUAT"));
    try
    {
        // The autonomous transaction commits this row by itself, without committing or depending
        // on the transaction open on the connection. A later rollback there does not remove the
        // reservation.
        Qlv32_MainSQLConnection->ExecuteDirect(
            "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r  INSERT INTO <OWNER>.REZERVATS (CODREZERVATS, "
            "CODNIRSTOC, CODNIRSER, UMSEC, REST, REZERVATINI, " +
            Coloane + ")\r  VALUES (" + Sql_GetSeqNextVal("SEQ_REZERVATS_CODREZERVATS", "<OWNER>") + ", " +
            IntToStr(CodCamp(ViewSToc, "CODNIRSTOC")) + ", " + IntToStr(CodCamp(ViewSToc, "CODNIRSER")) + ", " +
            IntToStr(CodCamp(ViewSToc, "UMSEC")) + ", " + FloatToSqlText(Cant) + ", " + FloatToSqlText(Cant) + ", " +
            Valori + ");\r  COMMIT;\rEND;");
    }
    catch (const Exception &e)
    {
        // one failed reservation leaves the others and the resolution row
        qlvdata::TraceIgnoredError("StocLinkInventar: rezervare nescrisa: " + e.Message());
    }
}

// Removes the earlier placement so that the write-back can insert it again without doubling it.
// The scope depends on the mode, and both the server delete and the local filter must stay as
// narrow as the rows written later, or reservations of other positions would be lost. A failed
// server delete is traced and does not stop the local one.
void TStocLinkInventar::ClearRezolvari()
{
    auto bloc = [](const String &Sql, bool Autonom)
    {
        try
        {
            Qlv32_MainSQLConnection->ExecuteDirect(String(Autonom ? "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\r" : "") +
                                                   "BEGIN\r  " + Sql + ";\r  COMMIT;\rEND;");
        }
        catch (const Exception &e)
        {
            qlvdata::TraceIgnoredError("StocLinkInventar: rezervari nesterse: " + e.Message());
        }
    };
    auto stergeVizibile = [this]
    {
        // Deletes the rows that the current filter lets through, from the end until none are left.
        // Rows hidden by the filter survive, so the filter has to be set before the call.
        for (aRezView->Last(); !aRezView->IsEmpty() && !aRezView->Bof();)
        {
            aRezView->Delete();
            aRezView->Last();
        }
    };
    if (ModMaterial())
    {
        // In material mode the placement lives in REZERVATS alone, so there are no resolution rows
        // to delete.
        bloc("DELETE FROM <OWNER>.REZERVATS WHERE CODCMDPRODMAT = " + IntToStr(CodCmdProdMat), false);
        return;
    }
    if (ModInventar())
    {
        bloc("DELETE FROM <OWNER>.REZERVATS WHERE CODINVENTAR1 = " + IntToStr(FCodInventar1), true);
        // The resolution table can hold several inventory positions, and the filter protects the
        // others from the deletion.
        aRezView->SetFilter("CodInventar1 = " + IntToStr(FCodInventar1));
        aRezView->SetFiltered(true);
        FaraFiltru f{aRezView, false};
        stergeVizibile();
        return;
    }
    if (ModComanda())
    {
        // The test on CODNIRSTOC spares reservations that are not tied to a stock receipt.
        // COALESCE is needed because the insert for the line's own object leaves CODOBIECT out:
        // such rows are matched as 0, the others by FObiect.
        bloc("DELETE FROM <OWNER>.REZERVATS WHERE CODCOMANDA1 = " + IntToStr(FCodComanda1) +
                 " AND CODNIRSTOC > 0 AND COALESCE(CODOBIECT, 0) IN (0, " + IntToStr(FObiect) + ")",
             true);
        aRezView->SetFilter("CodComanda1 = " + IntToStr(FCodComanda1) + " AND CodObiect = " + IntToStr(FObiect));
        aRezView->SetFiltered(true);
        stergeVizibile();
        return;
    }
    // Outside the three modes the rows carry no key to filter by, so whatever is visible in
    // aRezView is replaced.
    stergeVizibile();
}

// Divides a reservation among the order's material lines that use this object. What is open on a
// line is its REST minus what REZERVATS already holds for it, so the old reservations have to be
// cleared before this runs or they would reduce the room again. If the order has no such line,
// nothing is reserved.
void TStocLinkInventar::RezervaPeMateriale(double Cant, int64_t CodComanda1)
{
    TQlvDBSQLTable linii(nullptr);
    linii.SetConnection(Qlv32_MainSQLConnection);
    linii.SetSQLText("SELECT M.CODCMDPRODMAT, M.REST - COALESCE((SELECT SUM(R.REST) FROM <OWNER>.REZERVATS R\r"
                     "  WHERE R.CODCMDPRODMAT = M.CODCMDPRODMAT AND R.CODCOMANDA1 = M.CODCOMANDA1 AND R.REST > 0), 0)"
                     " AS DESCHIS\r  FROM <OWNER>.CMDPRODMAT M\r WHERE M.TIP = 1 AND M.CODOBIECT = " +
                     IntToStr(FObiect) + " AND M.CODCOMANDA1 = " + IntToStr(CodComanda1) +
                     "\r ORDER BY M.CODCMDPRODMAT");
    linii.Open();
    // The lines are read completely before the first insert, so the open amounts are those from
    // before this distribution.
    std::vector<std::pair<int64_t, double>> deschise;
    for (linii.First(); !linii.Eof(); linii.Next())
        deschise.emplace_back(CodCamp(&linii, "CODCMDPRODMAT"), Nr(&linii, "DESCHIS"));
    // spread over the lines in their order, each up to what it has open; what the last cannot hold stays on it
    double ramas = std::fabs(Cant);
    for (size_t i = 0; i < deschise.size() && ramas > 0; ++i)
    {
        // An over-reserved line has a negative open amount and is counted as having no room, so it
        // cannot increase what is left.
        const double deschis = deschise[i].second > 0 ? deschise[i].second : 0;
        // Placing 10 on lines with 4, 3 and 2 open gives 4, 3 and then 3: the last line takes the
        // whole remainder although only 2 is open. With 4, 8 and 2 open, the second line takes the
        // remaining 6 and the loop ends before the third.
        const double q = i + 1 == deschise.size() || deschis >= ramas ? ramas : deschis;
        if (q <= 0)
            continue;
        ramas -= q;
        InsereazaRezervare("CODCOMANDA1, CODCMDPRODMAT, CODCOMANDA1F, CODOBIECT",
                           IntToStr(CodComanda1) + ", " + IntToStr(deschise[i].first) + ", 0, " + IntToStr(FObiect), q);
    }
}

void TStocLinkInventar::AdaugaRandRezolvare()
{
    TDataSet *r = aRezView;
    TDataSet *v = ViewSToc;
    r->Append();
    // The row is written by position, so the caller's table must keep this column order;
    // PreiaRezolvari reads the same positions back. The key is set to -1.
    r->Fields()[0]->SetAsLargeInt(-1);
    r->Fields()[1]->SetAsLargeInt(FCodInventar1);
    r->Fields()[2]->SetAsLargeInt(CodCamp(v, "CODNIRSTOC"));
    // Rounding to 7 decimals removes floating-point noise before the quantities are stored; the
    // take-over rounds in the same way.
    r->Fields()[3]->SetAsFloat(QlvRound(Nr(v, "PRELUAT"), 7));
    r->Fields()[4]->SetAsFloat(QlvRound(Nr(v, "PRELUATUM1"), 7));
    r->Fields()[5]->SetAsFloat(QlvRound(Nr(v, "PRELUATUM2"), 7));
    r->Fields()[6]->SetAsFloat(Nr(v, "PRETACHIZ"));
    r->Fields()[7]->SetAsFloat(Nr(v, "PRET"));
    r->Fields()[8]->SetAsLargeInt(CodCamp(v, "CODIOART"));
    r->Fields()[9]->SetValue(v->FieldByName("CODPART")->Value());
    r->Fields()[10]->SetAsLargeInt(CodCamp(v, "CODNIRSER"));
    r->Fields()[12]->SetValue(v->FieldByName("TG")->Value());
    r->Fields()[13]->SetValue(v->FieldByName("PUMAXIMAL")->Value());
    r->Fields()[14]->SetAsLargeInt(CodCamp(v, "CODLOCATIE"));
    r->Fields()[16]->SetValue(v->FieldByName("D1")->Value());
    r->Fields()[17]->SetValue(v->FieldByName("D2")->Value());
    r->Fields()[18]->SetValue(v->FieldByName("D3")->Value());
    // position 19 differs by caller: the unit price in currency goes there, and the caller's own column is then
    // set by name
    r->Fields()[19]->SetValue(v->FieldByName("PUVAL")->Value());
    SeteazaDaca(r, "DataAchiz", v->FieldByName("DATAACHIZ")->Value());
    // The owner's keys are written by name because their columns depend on the caller. In
    // inventory mode the key is already in position 1.
    if (ModComanda())
    {
        SeteazaDaca(r, "CodComanda1", Variant(FCodComanda1));
        SeteazaDaca(r, "CodObiect", Variant(int64_t(FObiect)));
    }
    else if (!ModInventar())
    {
        SeteazaDaca(r, "CodArticol", Variant(int64_t(-1)));
        SeteazaDaca(r, "CodObiect", Variant(int64_t(FObiect)));
    }
    r->Post();
}

void TStocLinkInventar::RescrieRezolvari()
{
    // Writes the placement from the stock view to the server and to aRezView. The order line of a
    // material is looked up once, since it is the same for every stock row.
    int64_t cmdMaterial = 0;
    if (ModMaterial())
        cmdMaterial = GetValInt(CodCmdProdMat, "CODCMDPRODMAT", "CODCOMANDA1", "CMDPRODMAT");
    // Clearing comes before the first insert, otherwise it would delete the new reservations too.
    // SkipClearRez keeps the old ones and adds to them.
    if (!SkipClearRez)
        ClearRezolvari();
    // A row counts as placed if any of its three quantities is not zero, so one placed only in a
    // secondary unit is included.
    ViewSToc->SetFilter("Preluat <> 0 or PreluatUM1 <> 0 or PreluatUM2 <> 0");
    ViewSToc->SetFiltered(true);
    FaraFiltru f{ViewSToc, false};
    for (ViewSToc->First(); !ViewSToc->Eof(); ViewSToc->Next())
    {
        const double p = Nr(ViewSToc, "PRELUAT");
        if (ModInventar())
        {
            // In inventory mode only a quantity taken out of stock is reserved. A row with -3
            // reserves 3, while a row with +3 adds stock and gets just its resolution row.
            if (p < 0)
                InsereazaRezervare("CODCOMANDA1, CODINVENTAR1", "-1, " + IntToStr(FCodInventar1));
        }
        else if (ModComanda())
        {
            if (p > 0)
            {
                const int64_t obiect = GetValInt(FCodComanda1, "CODCOMANDA1", "CODOBIECT", "COMANDA1");
                const int64_t tip = GetValInt(GetValInt(FCodComanda1, "CODCOMANDA1", "CODCOMANDA", "COMANDA1"),
                                              "CODCOMANDA", "TIPDOC", "COMANDA");
                // Three forms of reservation follow. Document type 18 reserves on the order line
                // and names the object. Otherwise, if the line's own object is the one being
                // placed, the line is enough and CODOBIECT is left out; a different object is a
                // component, so the quantity is spread over the material lines.
                if (tip == 18)
                    InsereazaRezervare("CODCOMANDA1, CODCOMANDA1F, CODOBIECT",
                                       IntToStr(FCodComanda1) + ", 0, " + IntToStr(FObiect));
                else if (obiect == FObiect)
                    InsereazaRezervare("CODCOMANDA1, CODCOMANDA1F", IntToStr(FCodComanda1) + ", 0");
                else
                    RezervaPeMateriale(p, FCodComanda1);
            }
        }
        else if (ModMaterial())
            InsereazaRezervare("CODCOMANDA1, CODCMDPRODMAT, CODCOMANDA1F, CODOBIECT",
                               IntToStr(cmdMaterial) + ", " + IntToStr(CodCmdProdMat) + ", 0, " + IntToStr(FObiect));
        // Material mode ends with the reservation, which is also where PreiaRezolvari reads it
        // from. The other modes need the resolution row as well.
        if (!ModMaterial())
            AdaugaRandRezolvare();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// take-over

void TStocLinkInventar::PreiaRezolvari()
{
    // Puts an earlier placement back into the opened stock view, so the user continues from it.
    // Material mode reads the reservations from the server; the others read aRezView by the
    // positions that AdaugaRandRezolvare writes.
    TDataSet *v = ViewSToc;
    if (ModMaterial())
    {
        TQlvDBSQLTable r(nullptr);
        r.SetConnection(Qlv32_MainSQLConnection);
        r.SetSQLText("SELECT CODNIRSTOC, COALESCE(CODNIRSER, 0) CODNIRSER, REST FROM <OWNER>.REZERVATS WHERE "
                     "CODCMDPRODMAT = " +
                     IntToStr(CodCmdProdMat) + " AND REST > 0");
        r.Open();
        for (r.First(); !r.Eof(); r.Next())
        {
            // Both receipt keys are needed, as one stock receipt can have several serials. A
            // missing serial is read as 0, and a reservation whose position is no longer in the
            // view is skipped.
            const Variant cheie[] = {r.FieldByName("CODNIRSTOC")->Value(), r.FieldByName("CODNIRSER")->Value()};
            if (!v->Locate("CodNirStoc;CodNirSer", VarArrayOf({cheie[0], cheie[1]})))
                continue;
            ScriePreluatPreluare("PRELUAT", QlvRound(Nr(&r, "REST"), 7));
        }
        return;
    }
    TDataSet *z = aRezView;
    // The unit-relation rules are held during the whole take-over, so a stored quantity in one
    // unit does not recalculate another. The guard below releases them and the controls again,
    // also after an exception.
    SkipRelatieUM = true;
    z->DisableControls();
    if (ModInventar())
    {
        z->SetFilter("CodInventar1 = " + IntToStr(FCodInventar1));
        z->SetFiltered(true);
    }
    struct Revenire
    {
        TStocLinkInventar *w;
        TDataSet *z;
        ~Revenire()
        {
            if (w->ModInventar())
                z->SetFiltered(false);
            w->SkipRelatieUM = false;
            z->EnableControls();
        }
    } revenire{this, z};
    auto F = [z](int i) { return z->Fields()[i]; };
    for (z->First(); !z->Eof(); z->Next())
    {
        // A positive receipt code means that the position exists in stock and only needs its
        // quantities. Below 1, the row has to be created in the view.
        if (F(2)->AsLargeInt() >= 1)
        {
            if (!v->Locate("CodNIRSToc", F(2)->Value()))
                continue;
            const char *camp[] = {"PRELUAT", "PRELUATUM1", "PRELUATUM2"};
            // Positions 3 to 5 hold the quantities of the three units in the order of camp. Zeros
            // are skipped, so a row with 5, 0 and 2 causes two writes.
            for (int i = 0; i < 3; ++i)
                if (F(3 + i)->AsFloat() != 0)
                    ScriePreluatPreluare(camp[i], QlvRound(F(3 + i)->AsFloat(), 7));
            continue;
        }
        // a position cloned onto a new receipt: it exists only in the resolution, under its tree node
        int64_t gest = F(15)->AsLargeInt(), tip = F(8)->AsLargeInt();
        if (Root)
        {
            // With a tree in use, the store and type come from the node selected after
            // TestGestIOArt, so the new row belongs to the branch that is shown. If no node is
            // selected, the stored values remain.
            TestGestIOArt(gest, tip);
            if (TNodInventar *n = NodeRec(tvGestCont->Selected()))
            {
                gest = n->Gest;
                tip = n->CodIoArt;
            }
        }
        v->Append();
        v->FieldByName("INTRATLA")->SetAsDateTime(FData);
        // Receipt and serial codes of 0 mark a position that has no stock receipt yet; on the next
        // take-over they lead back to this branch.
        v->FieldByName("CODNIRSTOC")->SetAsLargeInt(0);
        v->FieldByName("CODNIRSER")->SetAsLargeInt(0);
        v->FieldByName("CODOBIECT")->SetAsLargeInt(FObiect);
        v->FieldByName("CODIOART")->SetAsLargeInt(tip);
        v->FieldByName("GEST")->SetAsLargeInt(gest);
        v->FieldByName("REST")->SetAsFloat(0);
        v->FieldByName("STOC")->SetAsFloat(F(3)->AsFloat());
        v->FieldByName("PRETACHIZ")->SetValue(F(6)->Value());
        // Position 20 exists only in some callers' tables, and the count is checked before it is
        // read.
        if (z->Fields().Count() > 20)
            v->FieldByName("DATAACHIZ")->SetValue(F(20)->Value());
        v->FieldByName("PUVAL")->SetValue(F(19)->Value());
        v->FieldByName("PRET")->SetValue(F(7)->Value());
        v->FieldByName("PUMAXIMAL")->SetValue(F(13)->Value());
        if (!TG.isEmpty())
            v->FieldByName("TG")->SetAsDateTime(StrToDate(TG));
        v->FieldByName("SERIE")->SetAsString(SerieTxt);
        v->FieldByName("CODSERIE")->SetAsLargeInt(Serie);
        v->FieldByName("SUBUNITATEA")->SetAsLargeInt(g_SubunitateDoc);
        v->FieldByName("CODLOCATIE")->SetAsLargeInt(F(14)->AsLargeInt());
        v->FieldByName("LOCATIE")->SetAsString(GetDenLocatie(F(14)->AsLargeInt()));
        v->FieldByName("CODPART")->SetValue(F(9)->Value());
        v->FieldByName("D1")->SetValue(F(16)->Value());
        v->FieldByName("D2")->SetValue(F(17)->Value());
        v->FieldByName("D3")->SetValue(F(18)->Value());
        v->Post();
        // the new row stays current: the tree shows the node it was made under
        if (F(3)->AsFloat() != 0)
            ScriePreluatPreluare("PRELUAT", F(3)->AsFloat());
        if (!DenUM1.isEmpty() && F(4)->AsFloat() != 0)
        {
            // The secondary stock is not among the fields filled above, so it is set to 0 before
            // the picking object moves it.
            ScriePreluat("STOCUM1", 0);
            ScriePreluatPreluare("PRELUATUM1", F(4)->AsFloat());
        }
        if (!DenUM2.isEmpty() && F(5)->AsFloat() != 0)
        {
            ScriePreluat("STOCUM2", 0);
            ScriePreluatPreluare("PRELUATUM2", F(5)->AsFloat());
        }
    }
}

double TStocLinkInventar::ScriePreluat(const char *Camp, double Valoare)
{
    // the editing rules move the remaining stock and the rest to place
    TDataSet *v = ViewSToc;
    // The old value is read before the edit, because the result is the change and not the new
    // value: going from 2 to 5 returns 3.
    const double vechi = Nr(v, Camp);
    TryToEdit(v);
    v->FieldByName(Camp)->SetAsFloat(Valoare);
    TryToPost(v);
    return Valoare - vechi;
}

void TStocLinkInventar::ScriePreluatPreluare(const char *Camp, double Valoare)
{
    // written with the rules held, then moved by its own picking object
    const String c = Camp;
    // The field name selects the picking object of its unit. A name other than the first two falls
    // to the third, so callers must pass one of the three quantity fields.
    TPrelCantObj &o = c == "PRELUAT" ? *PrelObj : (c == "PRELUATUM1" ? *PrelUM1Obj : *PrelUM2Obj);
    // The object first takes in the current row, so the change that follows is measured from this
    // row and not from the one handled before.
    o.PreluatRecordChanged(this);
    // The previous flag is saved and put back instead of being set to false, because
    // PreiaRezolvari already holds it at true and the rows still to come need it to stay so.
    const bool skip = SkipRelatieUM;
    SkipRelatieUM = true;
    struct Reface
    {
        bool &f;
        bool v;
        ~Reface() { f = v; }
    } reface{SkipRelatieUM, skip};
    // moved before the post: posting reads the row's taken quantities again
    TryToEdit(ViewSToc);
    ViewSToc->FieldByName(Camp)->SetAsFloat(Valoare);
    o.PreluatChanged(this);
    TryToPost(ViewSToc);
}
