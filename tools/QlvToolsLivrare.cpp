// The delivery-from-stock engine: unit and accounting type of the lines, delivery rows with their bulk stock
// locks, manual picking, the automatic take-over, value-only lines and the line changes.
#include "tools/QlvToolsLivrare.h"

#include "documents/stockpicking/StocLinkFrm.h"
#include "documents/stockpicking/V_STOCMOMENT.h"
#include "documents/stockpicking/V_STOCVAL.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "session/cContCon.h"
#include "nomenclatures/CRelatieUM.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"
#include "tools/QlvToolsProc.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace livrcol
{
const char *const CodComandaRez = stoclink::CodComanda1;
const char *const CodLinieComanda = stoclink::CodLinieComanda;
const char *const CodLinieComandaLnk = stoclink::CodComand1Lnk;
const char *const ContIntermediar = "CONTINTERMED";
const char *const DenGestIoArt = stoclink::DenGestIoArt;
} // namespace livrcol

namespace
{
// Separates the two names kept in the one DenGestIoArt column: the warehouse name stands before
// it, the accounting type name after it.
const QChar CR(13);

// Gives 0 for a null dataset, a missing column and a null value alike. The callers lean on this
// for optional columns, so a 0 read here does not tell whether the column exists.
double N(const TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
// Same rule as N, for codes and flags: 0 stands for no code, which is why the callers test codes
// against 0 and not for null.
int64_t I(const TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}
String S(const TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f ? f->AsString() : String();
}
// Writes only where the table has the column: the owners' tables differ in their optional columns.
void WN(TDataSet *d, const char *Nume, double v)
{
    if (TField *f = d->FindField(Nume))
        f->SetAsFloat(v);
}
void WI(TDataSet *d, const char *Nume, int64_t v)
{
    if (TField *f = d->FindField(Nume))
        f->SetAsLargeInt(v);
}
void WS(TDataSet *d, const char *Nume, const String &v)
{
    if (TField *f = d->FindField(Nume))
        f->SetAsString(v);
}
// Copies a column of the same name when both sides have it.
void Copiaza(TDataSet *Dest, const TDataSet *Sursa, const char *Nume, const char *NumeSursa = nullptr)
{
    TField *d = Dest->FindField(Nume);
    TField *s = Sursa->FindField(NumeSursa ? NumeSursa : Nume);
    if (d && s)
        d->SetValue(s->Value());
}
// A row already in edit or insert stays as it is, so several helpers can write into the same open
// row before one Posteaza closes it.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
// Does nothing on a row that is just being browsed, so callers may use it to close pending changes
// without knowing whether there are any.
void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}
// Without KConst an option reads as 0, so tests such as == 1 or == 2 count it as switched off.
int64_t KInt(const char *Simbol)
{
    return KConst ? KConst->AsInteger(Simbol) : 0;
}
// The three document types that take the intermediate account from CODVANZARE, filter the stock by
// Stare and obey DoarCmdCuRezervare.
bool TipVanzare(int32_t Tip)
{
    return Tip == 19 || Tip == 20 || Tip == 21;
}

// Runs Corp, then Final on every exit; when Corp failed, Corp's error goes on and a failure of Final is traced.
template <class TCorp, class TFinal> void CuFinal(TCorp Corp, TFinal Final)
{
    try
    {
        Corp();
    }
    catch (...)
    {
        try
        {
            Final();
        }
        catch (const Exception &e)
        {
            MsgHolderTrace("Eroare la incheierea operatiei: ", e.Message());
        }
        // The inner try has ended here, so this passes on the error of Corp and not the traced one
        // of Final.
        throw;
    }
    // Stands outside the try: a failure of Final after a good Corp reaches the caller, and Final
    // is not run a second time.
    Final();
}

// Opens a view's search with Enter under a caption; true when a row was chosen (its first column is the code, its
// second the name).
bool Alege(TQlvDBDataViewProps *p, TComponent *Langa, const String &Caption, int64_t Initial, int64_t &Cod,
           String &Den)
{
    // On a false result Cod and Den are left untouched, so callers keep the values they set
    // beforehand.
    if (!p)
        return false;
    if (p->Info())
        p->Info()->SetCaption(Caption);
    // The search expects a typed key, so an Enter is handed to it as if pressed in the control. A
    // view with a single column gives an empty name.
    QChar tasta(13);
    if (p->ShowSearch(tasta, Langa, -1, Initial, -1) != 1 || !p->View())
        return false;
    Cod = p->View()->Fields(0)->AsLargeInt();
    Den = p->View()->FieldCount() > 1 ? p->View()->Fields(1)->AsString() : String();
    return true;
}

// The batch walks: BeforeStartOperation, progress, AfterStopOperation and the progress closed on every exit.
struct Operatie
{
    // The progress window belongs to the walk only when none was open at its start; a walk run
    // inside another one neither opens nor closes it. The destructor does the closing, so it also
    // happens when a line check ends the walk with Abort.
    TLivrare *e;
    bool progres;
    Operatie(TLivrare *aE, int Pasi) : e(aE), progres(!AllreadyProgress())
    {
        if (e->BeforeStartOperation)
            e->BeforeStartOperation(e);
        if (progres)
        {
            InitProgress(nullptr, nullptr, nullptr, "?", false);
            SetProgressMsg("?", 0, Pasi, " ");
        }
    }
    void Pas()
    {
        if (progres)
            RunProgress(" ");
    }
    ~Operatie()
    {
        if (e->AfterStopOperation)
            e->AfterStopOperation(e);
        if (progres)
            CloseProgress();
    }
};
} // namespace

TLivrare::TLivrare(TQlvDBDetailTable *aLivrTot, TQlvDBDetailTable *aLivr1, TQlvDBDetailTable *aLivr1Initial,
                   TQlvDBDetailTable *aLivrVal, TQlvDBDetailTable *aIntrari, TQlvDBDetailTable *aIntrari1,
                   TQlvDBDetailTable *aNIR, TQlvDBDetailTable *aNirStoc, TQlvDBDetailTable *aNirSer,
                   const String &aDataRefField, std::function<void()> aResturiProc, bool MarireStoc, int32_t aTipDoc)
    : FLivrTot(aLivrTot), FLivr1(aLivr1), FLivr1Initial(aLivr1Initial), FLivrVal(aLivrVal), FIntrari(aIntrari),
      FIntrari1(aIntrari1), FNir(aNIR), FNirStoc(aNirStoc), FNirSer(aNirSer), FMarireStoc(MarireStoc),
      FTipDoc(aTipDoc), FDataReferintaField(aDataRefField), DoResturiProc(std::move(aResturiProc))
{
    KlaSold = int32_t(KInt("KlaSold"));
    TGPrioritar = int32_t(KInt("TGPrioritar"));
    // An option left at 0 behaves like 1. DoPreluareAutomata builds the OrdineTG index for 1 and
    // 3, and with another value it walks the stock in the plain order.
    if (TGPrioritar == 0)
        TGPrioritar = 1;
    PrelAutomataRetur = KInt("PrelAutomataRetur") == 1;
}

TLivrare::~TLivrare() = default;

// With TipPMPDOC 2 the name of the master's first column picks the slot of fCodes, 0, 1 or 2, in
// which AddLivr1Rec puts the document's key for GetPMP. The table needs its fields defined by now;
// with another first column the slot stays as it was.
void TLivrare::SetFMAsterTbl(TQlvDBMasterTable *Value)
{
    fMasterTbl = Value;
    if (!Value || KInt("TipPMPDOC") != 2 || Value->FieldCount() == 0)
        return;
    const String n = UpperCase(Value->Fields(0)->FieldName());
    if (n == "CODINTR")
        fIndexMaster = 0;
    else if (n == "CODIES")
        fIndexMaster = 1;
    else if (n == "CODTRANSF")
        fIndexMaster = 2;
}

// Falls back to the current date when there is no master table, no reference column or no value in
// it, so the stock is then judged as of today.
TDateTime TLivrare::DataDocument() const
{
    TField *f = fMasterTbl && !FDataReferintaField.isEmpty() ? fMasterTbl->FindField(FDataReferintaField) : nullptr;
    return f && !f->IsNull() ? f->AsDateTime() : Date();
}

// ---- unit and accounting type ------------------------------------------------------------------------------

bool TLivrare::ModificareLivrareValida()
{
    // A line still lacking its warehouse or accounting type may be changed freely. Otherwise the
    // AfectareCoerentaStoc handler decides, and it blocks the change by setting the flag to true;
    // without a handler nothing is blocked.
    if (I(FLivrTot, "GEST") == 0 || I(FLivrTot, "CODIOART") == 0 || !AfectareCoerentaStoc)
        return true;
    bool afectare = false;
    AfectareCoerentaStoc(FLivrTot, afectare);
    return !afectare;
}

// For "Depozit", CR, "Marfuri" the separator is at position 8, so the first 7 characters come
// back. Text without a separator gives an empty name, here and in GetDenIoArtX.
String TLivrare::GetDenGestX(const String &aDen)
{
    const int p = Pos(String(CR), aDen);
    return p > 0 ? Copy(aDen, 1, p - 1) : String();
}

String TLivrare::GetDenIoArtX(const String &aDen)
{
    const int p = Pos(String(CR), aDen);
    return p > 0 ? Copy(aDen, p + 1, aDen.length()) : String();
}

// Writes into the current line without opening it, so the line must already be in edit or insert.
void TLivrare::ScrieDenGestIoArt(const String &DenGest, const String &DenIoArt)
{
    WS(FLivrTot, livrcol::DenGestIoArt, DenGest + String(CR) + DenIoArt);
}

// A true result also leaves the view standing on the found type. Callers read CODVANZARE, MG or
// TIPTVANEEX from the view right after, so nothing may move it in between.
bool TLivrare::GasesteIoArt(int64_t CodIoArt)
{
    return ViewIoArt1 && ViewIoArt1->View() && ViewIoArt1->View()->Locate("CODIOART", Variant(CodIoArt));
}

bool TLivrare::Cere_Gest_CodIoArt(TQlvDBDataViewProps *GestProps, TQlvDBDataViewProps *IoArtProps,
                                  TComponent *aControl, int64_t &Gest, int64_t &CodIoart, String &DenGest,
                                  String &DenIoArt)
{
    // -1 marks a part that was not chosen, and the result is true when at least one part was. The
    // search for the type opens only for users holding MODIFTIPCONTARTSETAT.
    Gest = -1;
    CodIoart = -1;
    DenGest = String();
    DenIoArt = String();
    int64_t c = 0;
    String d;
    if (Alege(GestProps, aControl, "Selecteaza gestiunea !!", I(FLivrTot, "GEST"), c, d))
    {
        Gest = c;
        DenGest = d;
    }
    if (AccesGranted("MODIFTIPCONTARTSETAT") &&
        Alege(IoArtProps, aControl, "Selecteaza tip contabil", I(FLivrTot, "CODIOART"), c, d))
    {
        CodIoart = c;
        DenIoArt = d;
    }
    return Gest != -1 || CodIoart != -1;
}

void TLivrare::Select_Gest_CodIoArt(TQlvDBDataViewProps *GestProps, TQlvDBDataViewProps *IoArtProps,
                                    TComponent *aControl)
{
    if (!ModificareLivrareValida())
        return;
    // the two names, padded with "?"
    const String tot = S(FLivrTot, livrcol::DenGestIoArt);
    // Text without a separator counts as the warehouse name and the type becomes "?". An empty
    // column gives "?" for both.
    const int p = Pos(String(CR), tot);
    String den1 = p > 0 ? Copy(tot, 1, p - 1) : (tot.isEmpty() ? String("?") : tot);
    String den2 = p > 0 ? Copy(tot, p + 1, tot.length()) : String("?");
    int64_t c = 0;
    String d;
    if (Alege(GestProps, aControl, "Selecteaza gestiunea !!", I(FLivrTot, "GEST"), c, d) && c != I(FLivrTot, "GEST"))
    {
        Editeaza(FLivrTot);
        WI(FLivrTot, "GEST", c);
        den1 = d;
        ScrieDenGestIoArt(den1, den2);
        // Posted before the type search opens, so a new warehouse stands even when the second
        // search is cancelled.
        Posteaza(FLivrTot);
    }
    ReimprospateazaIoArt();
    if (AccesGranted("MODIFTIPCONTARTSETAT") &&
        Alege(IoArtProps, aControl, "Selecteaza tip contabil", I(FLivrTot, "CODIOART"), c, d) &&
        c != I(FLivrTot, "CODIOART"))
    {
        Editeaza(FLivrTot);
        WI(FLivrTot, "CODIOART", c);
        // On sale documents the line follows the sale account of the new type. GasesteIoArt has to
        // come before the column test and the read, since it puts the view on that type.
        if (TipVanzare(FTipDoc) && GasesteIoArt(c) && ViewIoArt1->View()->FindField("CODVANZARE"))
            WI(FLivrTot, livrcol::ContIntermediar, I(ViewIoArt1->View(), "CODVANZARE"));
        den2 = d;
        WI(FLivrTot, "STOCREZOLVAT", 0);
        TipNouPostat(den1, den2);
    }
}

// The line must be in edit when this is called. Both prices go to 0 because they belong to the
// former type, and the line waits for stock again, except with MG 5: such a line takes no stock
// position and counts as resolved at once. The event comes after the post, so its handler sees the
// stored line.
void TLivrare::TipNouPostat(const String &DenGest, const String &DenIoArt)
{
    ScrieDenGestIoArt(DenGest, DenIoArt);
    WN(FLivrTot, "PRETINREG", 0);
    WN(FLivrTot, "PRETACHIZ", 0);
    WI(FLivrTot, "STOCREZOLVAT", I(FLivrTot, "MG") == 5 ? 1 : 0);
    Posteaza(FLivrTot);
    if (AfterGestCodIoartSelected)
        AfterGestCodIoartSelected(this);
}

void TLivrare::SelectAll_Gest_CodIoArt(TQlvDBDataViewProps *GestProps, TQlvDBDataViewProps *IoArtProps,
                                       TComponent *aControl, bool CheckLinieComanda)
{
    ReimprospateazaIoArt();
    int64_t gest = -1, codIoArt = -1;
    String denGest, denIoArt;
    if (!Cere_Gest_CodIoArt(GestProps, IoArtProps, aControl, gest, codIoArt, denGest, denIoArt))
        return;
    Operatie op(this, FLivrTot->RecordCount());
    for (FLivrTot->First(); !FLivrTot->Eof(); FLivrTot->Next())
    {
        op.Pas();
        // With CheckLinieComanda, lines tied to an order line keep their warehouse and type.
        if (CheckLinieComanda && I(FLivrTot, livrcol::CodLinieComanda) != 0)
            continue;
        // A line that already holds both chosen codes is passed over, so it keeps its prices and
        // its resolved state, which TipNouPostat would reset.
        if (I(FLivrTot, "GEST") == gest && I(FLivrTot, "CODIOART") == codIoArt)
            continue;
        // Ends the whole walk, not just this line. The lines changed before it stay posted, and
        // the destructor of op still closes the operation.
        if (!ModificareLivrareValida())
            Abort();
        const String den = S(FLivrTot, livrcol::DenGestIoArt);
        Editeaza(FLivrTot);
        // The names are split before writing, so the half that was not chosen is put back
        // unchanged.
        String g = GetDenGestX(den), t = GetDenIoArtX(den);
        if (gest != -1)
        {
            WI(FLivrTot, "GEST", gest);
            g = denGest;
        }
        if (codIoArt != -1)
        {
            WI(FLivrTot, "CODIOART", codIoArt);
            t = denIoArt;
        }
        TipNouPostat(g, t);
    }
}

void TLivrare::ReimprospateazaIoArt()
{
    if (ViewIoArt1 && ViewIoArt1->View())
        ViewIoArt1->View()->Refresh();
}

// The check runs on a line before Pe sees it, also on lines that Pe would skip, and a refused line
// stops the walk through Abort. Pe works on the current line and must leave the cursor on it,
// because the loop goes on from there.
void TLivrare::PeLiniiVerificate(const std::function<void()> &Pe)
{
    Operatie op(this, FLivrTot->RecordCount());
    for (FLivrTot->First(); !FLivrTot->Eof(); FLivrTot->Next())
    {
        op.Pas();
        if (!ModificareLivrareValida())
            Abort();
        Pe();
    }
}

void TLivrare::Select_Gest_Nerezolvate(TQlvDBDataViewProps *GestProps, TComponent *aControl)
{
    ReimprospateazaIoArt();
    int64_t gest = 0;
    String denGest;
    if (!Alege(GestProps, aControl, "Selecteaza gestiunea !!", I(FLivrTot, "GEST"), gest, denGest))
        return;
    PeLiniiVerificate(
        [&]
        {
            // A resolved line keeps its warehouse, since its delivery rows were taken from
            // positions of the stock as it was described then.
            if (I(FLivrTot, "STOCREZOLVAT") != 0)
                return;
            const String den = S(FLivrTot, livrcol::DenGestIoArt);
            Editeaza(FLivrTot);
            WI(FLivrTot, "GEST", gest);
            ScrieDenGestIoArt(denGest, GetDenIoArtX(den));
            Posteaza(FLivrTot);
        });
}

void TLivrare::Select_IoArt_Nerezolvate(TQlvDBDataViewProps *IoArtProps, TComponent *aControl, bool isContIntermediar)
{
    ReimprospateazaIoArt();
    if (!AccesGranted("MODIFTIPCONTARTSETAT"))
        return;
    int64_t cod = 0;
    String den;
    if (!Alege(IoArtProps, aControl, "Selecteaza tip contabil", I(FLivrTot, "CODIOART"), cod, den))
        return;
    PeLiniiVerificate(
        [&]
        {
            // In this mode the chosen code goes to the intermediate account and not to the type.
            // Resolved lines take it as well, because the account does not change which stock was
            // taken; MG 5 lines are left out.
            if (isContIntermediar)
            {
                if (I(FLivrTot, "MG") == 5)
                    return;
                Editeaza(FLivrTot);
                WI(FLivrTot, livrcol::ContIntermediar, cod);
                Posteaza(FLivrTot);
                return;
            }
            if (I(FLivrTot, "STOCREZOLVAT") != 0)
                return;
            const String vechi = S(FLivrTot, livrcol::DenGestIoArt);
            Editeaza(FLivrTot);
            WI(FLivrTot, "CODIOART", cod);
            ScrieDenGestIoArt(GetDenGestX(vechi), den);
            // An MG 5 line needs no stock position and is resolved at once, the others wait for a
            // take-over.
            WI(FLivrTot, "STOCREZOLVAT", I(FLivrTot, "MG") == 5 ? 1 : 0);
            Posteaza(FLivrTot);
        });
}

// ---- delivery rows -------------------------------------------------------------------------------------------

void TLivrare::FiltreazaRanduri()
{
    // The line's code is written into the filter as text, so the filter does not follow FLivrTot
    // when it moves: it has to be set again for another line. It also stays on after the caller
    // has finished, unless the caller removes it.
    FLivr1->SetFilter(" CodLivrTot = " + IntToStr(I(FLivrTot, "CODLIVRTOT")));
    FLivr1->SetFiltered(true);
}

void TLivrare::TrimiteBulk(TQlvDBSQLTable *Cursor, const char *Procedura)
{
    // The procedure gets no arguments and finds its work in the working table, so the last open
    // row must be posted and the cached rows applied before the call.
    Posteaza(Cursor);
    if (Cursor->CachedUpdates() && Cursor->UpdatesPending())
    {
        Cursor->ApplyUpdates(0);
        Cursor->CommitUpdates();
    }
    Qlv32_MainSQLConnection->ExecuteDirect(String("BEGIN <PERFORM> ") + Procedura + "(); END;");
}

void TLivrare::CurataLivr1()
{
    // The unlock rows are gathered in a first walk, before the deletion, because the positions and
    // quantities can no longer be read once the delivery rows are gone.
    FiltreazaRanduri();
    std::unique_ptr<TQlvDBSQLTable> bulk(GetCursorTmpTable("TMP_STOCLOCK_BULK"));
    const int64_t user = g_UserID(Qlv32_MainSQLConnection);
    for (FLivr1->First(); !FLivr1->Eof(); FLivr1->Next())
    {
        bulk->Append();
        bulk->FieldByName("CODNIRSTOC")->SetAsLargeInt(I(FLivr1, "CODNIRSTOC"));
        bulk->FieldByName("CODNIRSER")->SetAsLargeInt(I(FLivr1, "CODNIRSER"));
        // Locks are counted in the base unit: a row of 3 with parity 12 frees 36. Rounding to 7
        // decimals drops the noise of the multiplication.
        bulk->FieldByName("CANT")->SetAsFloat(QlvRound(N(FLivr1, "CANT") * N(FLivr1, "PARITATE"), 7));
        bulk->FieldByName("USERID")->SetAsLargeInt(user);
        bulk->FieldByName("CODLINIE")->SetAsLargeInt(I(FLivr1, "CODLIVR1"));
        bulk->Post();
    }
    // Raised just around the deletion and lowered before the unlock is sent. CuFinal sends the
    // unlock also when the deletion fails, and then passes on the deletion's error.
    PrelucrareBulk = true;
    CuFinal([this] { GolesteDataset(FLivr1); },
            [this, &bulk]
            {
                PrelucrareBulk = false;
                TrimiteBulk(bulk.get(), "PKG_GLOBALS.UNLOCK_STOC_CANT_BULK");
            });
}

void TLivrare::AddLivr1Rec(TDataSet *LivrTot, TDataSet *StocRec)
{
    // The accounting type must be present in the month's view. If it is not, the user gets the
    // message and no row is added.
    if (!GasesteIoArt(I(StocRec, "CODIOART")))
    {
        MultiLangMsgDlg("Nu poti prelua de la un tip contabil##care nu are nici o descriere la nivelul lunii de "
                        "lucru !",
                        String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    FLivr1->Append();
    // A row that got no key takes the next lower number of the counter, so keys given here do not
    // repeat among the rows of this object. The negative sign is tested further down to tell such
    // rows apart.
    if (FLivr1->FieldByName("CODLIVR1")->IsNull())
        FLivr1->FieldByName("CODLIVR1")->SetAsLargeInt(--FNextCodLivr1);
    Copiaza(FLivr1, LivrTot, "CODLIVRTOT");
    Copiaza(FLivr1, LivrTot, "CODLIVR");
    // CODIESINT1 of the line holds the source line's code whatever the document; the document kind
    // decides which column of the row receives it.
    const char *linie = IntrariInRosu ? (FromDVI ? "CODDVI1" : "CODINTR1") : "CODIES1";
    WI(FLivr1, linie, I(LivrTot, "CODIESINT1"));
    for (const char *c : {"CODNIRSTOC", "CODNIRSER", "GEST", "CODIOART", "TVA", "TIPSERIE", "CODSERIE", "SERIE",
                          "SERIELOT", "PROCENTADAOS", "TG", "PUMAXIMAL", "CODPART", "DATAACHIZ", "TIPDOCACHIZ",
                          "CODGESTPROD", "SUBUNITATEA", "OBS", "STARE", "DATAPROD", "D1", "D2", "D3", "CODCERTIF",
                          "BLOCATUM1", "PUVAL", "PROVIZION"})
        Copiaza(FLivr1, StocRec, c);
    if (FTipDoc != 18)
        Copiaza(FLivr1, StocRec, "CODLOCATIE");
    Copiaza(FLivr1, LivrTot, "CODOBIECT");
    for (const char *c : {"PRETCUADAOS", "TIPTVANEEX", "PROCTVA", "PARITATE", "UMSEC", "DENUM", "DENOBIECT",
                          livrcol::ContIntermediar})
        Copiaza(FLivr1, LivrTot, c);
    WS(FLivr1, "TIPLINIE", "=");
    WN(FLivr1, "PRETINREG", N(StocRec, "PRET"));
    // PRET includes the markup and ADAOS is the markup itself: 12 with a markup of 2 gives a
    // purchase price of 10. StocRec already carries both in the line's unit.
    WN(FLivr1, "PRETACHIZ", N(StocRec, "PRET") - N(StocRec, "ADAOS"));
    WN(FLivr1, "CANTUM1", N(StocRec, "PRELUATUM1"));
    WN(FLivr1, "CANTUM2", N(StocRec, "PRELUATUM2"));
    // custody outputs: the position's supplier is the document's partner
    if (FTipDoc == 20 && Iesiri1 && fMasterTbl && Iesiri1->Locate("CODIES1", Variant(I(LivrTot, "CODIESINT1"))))
    {
        // The mark needs three things at once: a position held in custody, a supplier equal to the
        // document's partner, and a type whose account passes EsteCustodie. When one fails, 0 is
        // written, which also clears a mark left from an earlier position.
        const bool custodie = I(StocRec, "TIPDOCACHIZ") == 2 || I(StocRec, "TIPINTRARESTOC") == 14 ||
                              I(StocRec, "TIPINTRARESTOC") == 15;
        bool marcat = false;
        if (custodie && I(StocRec, "FURN") == I(fMasterTbl, "CODPART"))
        {
            TQlvDBMemTable rec(nullptr);
            marcat = GetRecordIoArt(I(StocRec, "CODIOART"), rec, 0, 0) &&
                     EsteCustodie(rec.FindField("CONTSTOC") ? I(&rec, "CONTSTOC") : I(&rec, "CONT"));
        }
        Editeaza(Iesiri1);
        WI(Iesiri1, "CUSTODIE", marcat ? 1 : 0);
        Posteaza(Iesiri1);
    }
    if (I(LivrTot, "MG") == 3 && fMasterTbl)
    {
        // The document's own key goes into its slot before the second GetPMP call below, which
        // receives the three codes. The other slots keep what they held.
        fCodes[fIndexMaster] = fMasterTbl->FieldCount() ? fMasterTbl->Fields(0)->AsLargeInt() : 0;
        double valuta = 0;
        const int64_t sub = I(fMasterTbl, "SUBUNITATEA");
        WN(FLivr1, "PMP", GetPMP(0, 0, 0, 0, I(LivrTot, "CODOBIECT"), sub, valuta));
        WN(FLivr1, "PMPVALUTA", valuta);
        if (KInt("TipPMPDOC") == 2)
        {
            double v2 = 0;
            WN(FLivr1, "PMPDOC", GetPMP(1, fCodes[0], fCodes[1], fCodes[2], I(LivrTot, "CODOBIECT"), sub, v2));
            WN(FLivr1, "PMPVALUTADOC", v2);
        }
        else
        {
            // Without TipPMPDOC 2 there is no separate figure per document, so the general one is
            // repeated and readers of PMPDOC find a value either way.
            WN(FLivr1, "PMPDOC", N(FLivr1, "PMP"));
            WN(FLivr1, "PMPVALUTADOC", valuta);
        }
    }
    else
        for (const char *c : {"PMP", "PMPVALUTA", "PMPDOC", "PMPVALUTADOC"})
            WN(FLivr1, c, 0);
    FLivr1->Post();
    // Remembered because the handler of OnLivr1Generat may move FLivr1; the row is found again by
    // this key before its quantity is written.
    const int64_t cheie = I(FLivr1, "CODLIVR1");
    // The row's quantity is written only after the event, so a handler that needs it finds it
    // here.
    Preluat = N(StocRec, "PRELUAT");
    {
        // Lowers DePeLivrare also when the handler throws; otherwise later changes would still
        // look as if they came from a delivery being generated.
        struct Flag
        {
            bool &f;
            ~Flag() { f = false; }
        } flag{DePeLivrare};
        DePeLivrare = true;
        if (OnLivr1Generat)
            OnLivr1Generat(this);
    }
    FLivr1->Locate("CODLIVR1", Variant(cheie));
    FLivr1->Edit();
    if (LivrareDinComenzi)
    {
        // When delivering from orders, the quantity is written just for rows with a key from the
        // counter; a row with a real key keeps the CANT it has by now. The whole quantity taken
        // counts as reserved.
        if (cheie < 0)
            WN(FLivr1, "CANT", N(StocRec, "PRELUAT"));
        WN(FLivr1, "CANTREZERVAT", N(StocRec, "PRELUAT"));
    }
    else
    {
        WN(FLivr1, "CANT", N(StocRec, "PRELUAT"));
        // Here the reserved part may be smaller than the row: of 6 taken, 4 may come from the
        // order's reservation and 2 from free stock.
        WN(FLivr1, "CANTREZERVAT", N(StocRec, "PRELDINREZERVAT"));
    }
    FLivr1->Post();
}

void TLivrare::Selecteaza_din_Stoc(TDataSource *aStateDataSource, int64_t aSubunitateDoc)
{
    auto *p = new TStocLink(Application, FLivrTot, FLivr1, FLivr1Initial, FIntrari, FIntrari1, FNir, FNirStoc,
                            FNirSer, DataDocument(), FMarireStoc, FTipDoc, DispLivrare, CodPartCustIntrare,
                            LivrareDinComenzi);
    // Lets the rest of the object reach the form while it is open; it is set back to null once the
    // form is deleted.
    StocLink = p;
    p->MasterTbl = fMasterTbl;
    p->SediuVanzIndirecte = SediuVanzIndirecte;
    p->NirStocInitial = NirStocInitial;
    // Rows picked by hand are built by the same AddLivr1Rec as those of the automatic take-over,
    // so both carry the same columns and raise the same events.
    p->FAddLivr1Rec = [this](TQlvDBDetailTable *L, TDataSet *St) { AddLivr1Rec(L, St); };
    p->CodPart = CodPart;
    p->StateDataSource = aStateDataSource;
    p->Nemodal = Nemodal;
    p->ForcereadOnly = ForceReadOnly;
    p->DoarSeria = DoarSeria;
    p->DoarTG = DoarTG;
    p->Blind = Blind;
    p->DoarLaPretuldeReferinta = DoarLaPretuldeReferinta;
    p->PretReferinta = PretReferinta;
    if (DoResturiProc)
        p->aResturiHandle = [this](TObject *) { DoResturiProc(); };
    // For a document that raises the stock, with TIPTRANZACTIE 2, RupeLegaturiLivr1 is switched
    // off while the form is open, so line changes made there do not delete the rows. The earlier
    // value is kept to be put back on every exit.
    const bool vechi = FaraRupereLagaturiLivr1;
    if (FMarireStoc && fMasterTbl && fMasterTbl->FindField("TIPTRANZACTIE") && I(fMasterTbl, "TIPTRANZACTIE") == 2)
        FaraRupereLagaturiLivr1 = true;
    p->SubunitateDoc = int32_t(I(fMasterTbl, "SUBUNITATEA"));
    // A subunit given by the caller goes before that of the document; 0 or less means none was
    // given.
    if (aSubunitateDoc > 0)
        p->SubunitateDoc = int32_t(aSubunitateDoc);
    if (BeforeStocSelection)
        BeforeStocSelection(this);
    InStocSelection = true;
    CuFinal([p] { p->DoSelectStoc(); },
            [this, p, vechi]
            {
                // The order counts: the result is read while the form still exists, and
                // AfterStocSelection runs after the form is gone and the flags are back, so its
                // handler can change lines under the usual rules.
                FaraRupereLagaturiLivr1 = vechi;
                InStocSelection = false;
                const bool ok = p->ModalResult() == mrOk;
                delete p;
                StocLink = nullptr;
                if (ok && AfterStocSelection)
                    AfterStocSelection(this);
                if (Qlv_Testare)
                    MultiLangMsgDlg("Finish", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
            });
}

// ---- automatic take-over -------------------------------------------------------------------------------------

struct TLivrare::TRun
{
    // The working state of one automatic run. Stoc and Rezervari are loaded at the start and
    // lowered as the lines take their share, so a later line sees what earlier ones left. StocRec
    // holds one position at a time, StocVal the totals for value-only lines, and Bulk the locks of
    // the line being worked on.
    std::unique_ptr<TMemTable> Stoc, StocRec, StocVal, Rezervari;
    std::unique_ptr<TQlvDBSQLTable> Bulk;
    TDateTime DataFacturarii;
    bool DoarCmdCuRezervare = false;
    bool RezolvatPartial = false;
    bool CuSerii = false;
    int32_t AnLucru = 0, LunaLucru = 0;
};

namespace
{
// Autonomous insert of one code into a working table's column.
void InsereazaCod(const char *Tabela, const char *Coloana, int64_t Cod)
{
    if (Cod == 0)
        return;
    // The insert commits in its own transaction, so the codes stay in the table even if the main
    // work is rolled back. That is why SetConditiiFiltrareStoc empties these tables before filling
    // them.
    Qlv32_MainSQLConnection->ExecuteDirect(String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\r INSERT INTO ") +
                                           Tabela + " (" + Coloana + ") VALUES (" + IntToStr(Cod) +
                                           ");\r COMMIT;\rEND;");
}

// The result is loaded into a memory table so that the run can index, filter and lower it without
// writing to the database.
std::unique_ptr<TMemTable> Deschide(const String &Sql)
{
    auto q = qlvtools::OpenSql(Sql);
    auto m = std::make_unique<TMemTable>(nullptr);
    m->SetData(*q);
    return m;
}
} // namespace

void TLivrare::PreluareAutomata()
{
    // Unless stock may come from whatever warehouse and type, a single line lacking one of them
    // refuses the whole run before anything is taken. The check walks a clone, so the user's
    // current line does not move.
    if (!IndiferentGestCodIoArt)
    {
        Posteaza(FLivrTot);
        TMemTable c;
        c.CloneCursor(*FLivrTot, true);
        for (c.First(); !c.Eof(); c.Next())
            if (I(&c, "GEST") == 0 || I(&c, "CODIOART") == 0)
            {
                MultiLangMsgDlg("Descrie mai intai gestiune-tip contabil stoc !", String(), mtError, taCenter, {mbOK},
                                mbOK, 0);
                return;
            }
    }
    {
        // Clears the flag on every exit, errors included. DoPreluareAutomata hands it to the stock
        // view it builds.
        struct Flag
        {
            bool &f;
            ~Flag() { f = false; }
        } flag{FFromPreluareAutomata};
        FFromPreluareAutomata = true;
        DoPreluareAutomata();
    }
    if (Qlv_Testare)
        MultiLangMsgDlg("Finish", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

void TLivrare::SetConditiiFiltrareStoc()
{
    for (const char *t : {"TMP_MANEVRA", "TMP_PRELAUTOMAT_CODIOART", "TMP_PRELAUTOMAT_CODGEST"})
        CurataTabla(t);
    Posteaza(FLivrTot);
    LivrariNegative = false;
    TMemTable c;
    c.CloneCursor(*FLivrTot, true);
    for (c.First(); !c.Eof(); c.Next())
    {
        // Resolved lines take nothing in this run, so their codes need not widen the stock that is
        // loaded.
        if (I(&c, "STOCREZOLVAT") != 0)
            continue;
        InsereazaCod("TMP_MANEVRA", "CODUNIC", I(&c, "CODOBIECT"));
        InsereazaCod("TMP_PRELAUTOMAT_CODIOART", "CODIOART", I(&c, "CODIOART"));
        InsereazaCod("TMP_PRELAUTOMAT_CODGEST", "CODGEST", I(&c, "GEST"));
        if (N(&c, "CANT") < 0)
            LivrariNegative = true;
        if (const int64_t cmd = I(&c, livrcol::CodComandaRez); cmd != 0)
        {
            // Stock reserved for the order may lie in other warehouses or types than the line's.
            // The first pass of ScoateDinPozitii looks for it without those two conditions, so the
            // codes of the reserved positions must be in the working tables too, or the positions
            // would be absent from the stock read.
            auto q = qlvtools::OpenSql("SELECT NS.CODIOART, N.GEST FROM <OWNER>.REZERVATS RS, <OWNER>.NIRSTOC NS, "
                                       "<OWNER>.NIR N WHERE RS.CODCOMANDA1 = " +
                                       IntToStr(cmd) +
                                       " AND NS.CODNIRSTOC = RS.CODNIRSTOC AND N.CODNIR = NS.CODNIR");
            for (q->First(); !q->Eof(); q->Next())
            {
                InsereazaCod("TMP_PRELAUTOMAT_CODIOART", "CODIOART", I(q.get(), "CODIOART"));
                InsereazaCod("TMP_PRELAUTOMAT_CODGEST", "CODGEST", I(q.get(), "GEST"));
            }
        }
    }
}

void TLivrare::CreazaManevraRezervari(TRun &r)
{
    // Joins the open reservations with the quantities this document had reserved when it was
    // opened, and sums them by order, position, serial and CODCMDPRODMAT. An open rest of 5 and 3
    // held by the document give 8; ScadeLivrate then takes off what the present rows use.
    const String grup = " SELECT CODCOMANDA1, CODNIRSTOC, CODNIRSER, CODCMDPRODMAT, SUM(REST) AS REST FROM (";
    const String sfarsit = ") X GROUP BY CODCOMANDA1, CODNIRSTOC, CODNIRSER, CODCMDPRODMAT";
    const String rez = "SELECT RS.CODCOMANDA1, RS.CODNIRSTOC, COALESCE(RS.CODNIRSER, 0) AS CODNIRSER, "
                       "COALESCE(RS.CODCMDPRODMAT, 0) AS CODCMDPRODMAT, RS.REST FROM <OWNER>.REZERVATS RS WHERE "
                       "RS.REST > 0";
    String sql;
    // The condition 1 = 0 yields an empty table with the same columns, so for this type the later
    // steps run unchanged and find no reservations.
    if (FTipDoc == 13)
        sql = "SELECT RS.CODCOMANDA1, RS.CODNIRSTOC, RS.CODNIRSER, RS.CODCMDPRODMAT, RS.REST FROM <OWNER>.REZERVATS "
              "RS, <OWNER>.NIRSTOC NS WHERE 1 = 0";
    else if (FTipDoc == 12)
        sql = grup + rez +
              " AND EXISTS (SELECT 1 FROM <OWNER>.NIRSTOC NS WHERE NS.CODNIRSTOC = RS.CODNIRSTOC AND NS.CODOBIECT IN "
              "(SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA))"
              " UNION ALL SELECT TL.CODLINIECOMANDA, LI.CODNIRSTOC, COALESCE(LI.CODNIRSER, 0), 0, LI.CANTREZERVAT "
              "FROM <OWNER>.TMP_LIVR1_INITIAL LI, <OWNER>.TMP_TRANSFLINK_INITIAL TL WHERE TL.CODTRANSF1 = "
              "LI.CODIES1" +
              sfarsit;
    else
    {
        // The same query for two link tables. A row of the initial delivery is given back only for
        // an order line that still has a record among the reservations.
        auto link = [](const char *Tabela)
        {
            return String(" UNION ALL SELECT L.CODLINIECOMANDA, LI.CODNIRSTOC, COALESCE(LI.CODNIRSER, 0), 0, "
                          "LI.CANTREZERVAT FROM <OWNER>.TMP_LIVR1_INITIAL LI, <OWNER>.") +
                   Tabela +
                   " L WHERE L.CODIES1 = LI.CODIES1 AND EXISTS (SELECT 1 FROM <OWNER>.REZERVATS R2 WHERE "
                   "R2.CODCOMANDA1 = L.CODLINIECOMANDA)";
        };
        sql = grup + rez + link("TMP_IESLINK_INITIAL") + link("TMP_IESPRODLINK_INITIAL") + sfarsit;
    }
    r.Rezervari = Deschide(sql);
    r.Rezervari->IndexDefs().Add("CodUnic", "CODNIRSTOC;CODNIRSER;CODCOMANDA1");
    r.Rezervari->SetIndexName("CodUnic");
}

namespace
{
// Besides answering, it leaves Stoc on the position found, which AdunaLaPozitie then changes. With
// serials a position is known by both codes, without them by CODNIRSTOC alone.
bool IdentificarePozitie(TMemTable &Stoc, const TDataSet *Rand, bool CuSerii)
{
    if (CuSerii)
        return Stoc.Locate("CODNIRSTOC;CODNIRSER",
                           VarArrayOf({Variant(I(Rand, "CODNIRSTOC")), Variant(I(Rand, "CODNIRSER"))}));
    return Stoc.Locate("CODNIRSTOC", Variant(I(Rand, "CODNIRSTOC")));
}
void AdunaLaPozitie(TMemTable &Stoc, double Cant, double CantUM1)
{
    Stoc.Edit();
    WN(&Stoc, "REST", N(&Stoc, "REST") + Cant);
    WN(&Stoc, "STOC", N(&Stoc, "STOC") + Cant);
    WN(&Stoc, "RESTUM1", N(&Stoc, "RESTUM1") + CantUM1);
    WN(&Stoc, "STOCUM1", N(&Stoc, "STOCUM1") + CantUM1);
    Stoc.Post();
}
} // namespace

// Gives back to the stock what the document held when it was opened; ScadeLivrate then takes off
// what it holds now. With a Semn of 1, a rest of 10, 4 held at first and 6 held now leave 10 + 4 -
// 6 = 8 to take from.
void TLivrare::AdunaLivrateInitial(TRun &r)
{
    if (!FLivr1Initial)
        return;
    TMemTable c;
    c.CloneCursor(*FLivr1Initial, true);
    for (c.First(); !c.Eof(); c.Next())
        if (IdentificarePozitie(*r.Stoc, &c, r.CuSerii))
            AdunaLaPozitie(*r.Stoc, Semn() * N(&c, "CANT") * N(&c, "PARITATE"), Semn() * N(&c, "CANTUM1"));
}

void TLivrare::ScadeLivrate(TRun &r)
{
    TMemTable c, linii;
    c.CloneCursor(*FLivr1, true);
    linii.CloneCursor(*FLivrTot, true);
    for (c.First(); !c.Eof(); c.Next())
    {
        // A row whose position was not loaded changes neither the stock nor the reservations.
        if (!IdentificarePozitie(*r.Stoc, &c, r.CuSerii))
            continue;
        AdunaLaPozitie(*r.Stoc, -Semn() * N(&c, "CANT") * N(&c, "PARITATE"), -Semn() * N(&c, "CANTUM1"));
        if (!linii.Locate("CODLIVRTOT", Variant(I(&c, "CODLIVRTOT"))))
            continue;
        // A line may name an order in either column, so both are tried; a 0 means no order there.
        // The range holds the reservations of that order on the position just found, and it is
        // removed afterwards so that the next search sees the whole table.
        for (const char *col : {livrcol::CodComandaRez, livrcol::CodLinieComanda})
        {
            const int64_t cmd = I(&linii, col);
            if (cmd == 0)
                continue;
            const std::vector<Variant> k{Variant(I(r.Stoc.get(), "CODNIRSTOC")), Variant(I(r.Stoc.get(), "CODNIRSER")),
                                         Variant(cmd)};
            r.Rezervari->SetRange(k, k);
            if (!r.Rezervari->IsEmpty())
            {
                r.Rezervari->Edit();
                WN(r.Rezervari.get(), "REST", N(r.Rezervari.get(), "REST") - N(&c, "CANTREZERVAT"));
                r.Rezervari->Post();
            }
            r.Rezervari->CancelRange();
        }
    }
}

void TLivrare::DoPreluareAutomata()
{
    struct Cursor
    {
        Cursor() { Screen->SetCursor(crHourGlass); }
        ~Cursor() { Screen->SetCursor(crDefault); }
    } cursor;
    TRun r;
    r.AnLucru = Qlv32_MainSQLConnection->VS.AnLucru;
    r.LunaLucru = Qlv32_MainSQLConnection->VS.LunaLucru;
    // The working tables must be filled before the reservations and the stock are read, because
    // they limit what is loaded.
    SetConditiiFiltrareStoc();
    CreazaManevraRezervari(r);
    SetParitateStocMoment(1);
    SetCodIntrExclus(0);
    TStocMoment sm(1);
    sm.AllowRestZero = !LivrariNegative && PrelAutomataRetur;
    sm.LivrareDinComenzi = LivrareDinComenzi;
    sm.DinPreluareAutomata = FFromPreluareAutomata;
    sm.TipDoc = FTipDoc;
    r.Stoc = Deschide(sm.MakeViewStocMoment());
    // Oldest purchase first, which makes a walk from the top take the oldest stock and a walk from
    // the bottom the newest.
    r.Stoc->IndexDefs().Add("Ordine", "DataAchiz;IntratLa;Serie");
    if (TGPrioritar == 1)
        r.Stoc->IndexDefs().Add("OrdineTG", "TG;Serie");
    else if (TGPrioritar == 3)
        r.Stoc->IndexDefs().Add("OrdineTG", "TG;DataAchiz");
    r.Stoc->SetIndexName("Ordine");
    r.DataFacturarii = DataDocument();
    r.StocRec = std::make_unique<TMemTable>(nullptr);
    r.StocRec->CopyFieldDefs(*r.Stoc);
    r.StocRec->CreateDataSet();
    r.StocVal = std::make_unique<TMemTable>(nullptr);
    r.StocVal->FieldDefs().Add("Gest", ftLargeint);
    r.StocVal->FieldDefs().Add("CodIoArt", ftLargeint);
    for (const char *c : {"TVA", "Sold", "Adaos", "SoldIntr", "AdaosIntr"})
        r.StocVal->FieldDefs().Add(c, ftFloat);
    r.StocVal->CreateDataSet();
    // FindKey is called with the values in this order, the TVA as a ratio and not as a percentage.
    r.StocVal->IndexDefs().Add("CodUnic", "Gest;CodIoArt;TVA");
    r.StocVal->SetIndexName("CodUnic");
    r.DoarCmdCuRezervare = (KInt("DoarCmdCuRezervare") == 1 && TipVanzare(FTipDoc)) ||
                           (KInt("DoarCmdSCuRezervare") == 1 && FTipDoc == 23);
    CantUM2Impus = N(FLivrTot, "CANTUM2");
    r.CuSerii = N(FLivrTot, "CUSERII") != 0;
    // The stock has to be corrected for the document's own rows before a line takes from it;
    // otherwise the same quantity would count as already gone.
    AdunaLivrateInitial(r);
    ScadeLivrate(r);
    MakeStocVal(r);
    const bool progres = !AllreadyProgress();
    struct Progres
    {
        bool p;
        ~Progres()
        {
            if (p)
                CloseProgress();
        }
    } inchide{progres};
    if (progres)
    {
        InitProgress(nullptr, nullptr, nullptr, "Preluare automata din stoc", false);
        SetProgressMsg("Preluare automata din stoc", 0, FLivrTot->RecordCount(), "Preluare automata din stoc");
    }
    const int32_t marire = int32_t(KInt("MarirePrelAuto"));
    for (FLivrTot->First(); !FLivrTot->Eof(); FLivrTot->Next())
    {
        if (progres)
            RunProgress(" ");
        // Value-only lines take no positions: their missing price is worked out from the totals
        // and the loop goes on.
        if (I(FLivrTot, "MG") == 5)
        {
            SolveValoric(r);
            continue;
        }
        if (I(FLivrTot, "STOCREZOLVAT") != 0)
            continue;
        const int64_t cmdRez = I(FLivrTot, livrcol::CodComandaRez);
        // MG 4 lines are served here just when they name an order and the delivery is not made
        // from orders.
        if (I(FLivrTot, "MG") == 4 && (cmdRez == 0 || LivrareDinComenzi))
            continue;
        if (!LivrareDinComenzi && r.DoarCmdCuRezervare && cmdRez > 0)
        {
            r.Rezervari->CancelRange();
            // Under this option a line with an order takes stock only if a reservation for that
            // order was loaded; without one it stays unresolved. The range is lifted first so that
            // the search covers the whole table.
            if (!r.Rezervari->Locate("CODCOMANDA1", Variant(cmdRez)))
                continue;
        }
        // Removes and unlocks rows left from an earlier attempt, so the line is not delivered
        // twice. It also leaves FLivr1 filtered on this line.
        CurataLivr1();
        const double paritate = N(FLivrTot, "PARITATE") == 0 ? 1 : N(FLivrTot, "PARITATE");
        // The stock is counted in the base unit: 2 units of parity 12 ask for 24. A parity of 0
        // counts as 1, because it divides further down.
        const double deScos = N(FLivrTot, "CANT") * paritate;
        r.Stoc->SetIndexName(I(FLivrTot, "ARETG") == 1 && (TGPrioritar == 1 || TGPrioritar == 3) ? "OrdineTG"
                                                                                                : "Ordine");
        // Newest stock first for MG 2, and under MarirePrelAuto 1 also for document type 15 and
        // for negative quantities.
        const bool lifo = I(FLivrTot, "MG") == 2 || (marire == 1 && (FTipDoc == 15 || deScos < 0));
        double scoasa = 0, vInreg = 0, vAchiz = 0, vPMP = 0, vPMPValuta = 0, vPMPDoc = 0, vPMPValutaDoc = 0;
        ScoateDinStoc(r, deScos, scoasa, vInreg, vAchiz, vPMP, vPMPValuta, vPMPDoc, vPMPValutaDoc, paritate,
                      lifo ? tBottomTop : tTopBottom);
        // Nothing was found, so the line stays unresolved with its quantity; going on would divide
        // by 0.
        if (scoasa == 0)
            continue;
        Editeaza(FLivrTot);
        if (scoasa != deScos)
        {
            // The line is cut down to what was found: 24 asked and 18 taken with parity 12 leave a
            // quantity of 1.5. The flag makes DoResturiProc run once after the last line.
            WN(FLivrTot, "CANT", scoasa / paritate);
            r.RezolvatPartial = true;
        }
        // The average price per line unit: 10 taken at 2 and 5 at 3.5 make 37.5 for 15, so 2.5
        // each, or 30 with parity 12.
        WN(FLivrTot, "PRETINREG", paritate * vInreg / scoasa);
        WN(FLivrTot, "PRETACHIZ", paritate * vAchiz / scoasa);
        // The PMP totals were summed over quantities in the line's unit. Rows of 2 and 1 with
        // parity 12 and a PMP of 30 and 33 give 93 * 12 / 36 = 31, the plain weighted average.
        WN(FLivrTot, "PMP", paritate * vPMP / scoasa);
        WN(FLivrTot, "PMPVALUTA", paritate * vPMPValuta / scoasa);
        WN(FLivrTot, "PMPDOC", paritate * vPMPDoc / scoasa);
        WN(FLivrTot, "PMPVALUTADOC", paritate * vPMPValutaDoc / scoasa);
        // Must come after the quantity: LivrTotDataChange answers a change of CANT with
        // RupeLegaturiLivr1, which deletes the delivery rows once STOCREZOLVAT is 1. Up to here it
        // is 0, so the new rows survive.
        WI(FLivrTot, "STOCREZOLVAT", 1);
        Posteaza(FLivrTot);
    }
    // Done after the walk and not inside it, because it may add lines to FLivrTot.
    if (IndiferentGestCodIoArt)
        SincronizareGestCodIoArt();
    if (r.RezolvatPartial && DoResturiProc)
        DoResturiProc();
}

// Splits the reservations on the current stock position into those of the line's own order and
// those of others. Both sums are 0 when no reservations were loaded.
void TLivrare::CheckRezervari(TRun &r, double &CmdCurenta, double &AlteCmd, bool DoarCmdLink)
{
    CmdCurenta = 0;
    AlteCmd = 0;
    TMemTable &rz = *r.Rezervari;
    rz.CancelRange();
    if (rz.IsEmpty())
        return;
    const int64_t cl = I(FLivrTot, livrcol::CodComandaRez), cmdpm = I(FLivrTot, "CODCMDPRODMAT");
    const int64_t lnk = LivrareDinComenzi ? I(FLivrTot, livrcol::CodLinieComandaLnk)
                                          : I(FLivrTot, livrcol::CodLinieComanda);
    const int64_t ns = I(r.Stoc.get(), "CODNIRSTOC"), ser = I(r.Stoc.get(), "CODNIRSER");
    // A range by position alone needs an index without the order. CodUnic is set again at the end
    // because the three-value ranges elsewhere depend on it.
    rz.SetIndexFieldNames("CODNIRSTOC;CODNIRSER");
    rz.SetRange({Variant(ns), Variant(ser)}, {Variant(ns), Variant(ser)});
    for (rz.First(); !rz.Eof(); rz.Next())
    {
        const int64_t c1 = I(&rz, "CODCOMANDA1");
        bool proprie;
        // The strictest rule comes first. DoarCmdLink looks at the linked order line alone; a line
        // with both an order and a CODCMDPRODMAT must match on both; a line without an order owns
        // nothing, so everything on the position belongs to others.
        if (DoarCmdLink)
            proprie = lnk != 0 && c1 == lnk;
        else if (cmdpm != 0 && cl != 0)
        {
            proprie = c1 == cl && I(&rz, "CODCMDPRODMAT") == cmdpm;
            if (proprie)
                MessageBeep(0);
        }
        else if (cl == 0 && lnk == 0)
            proprie = false;
        else
            proprie = (cl != 0 && c1 == cl) || (lnk != 0 && c1 == lnk);
        (proprie ? CmdCurenta : AlteCmd) += N(&rz, "REST");
    }
    rz.CancelRange();
    rz.SetIndexName("CodUnic");
}

void TLivrare::ScadeRezervat(TRun &r, double DinRezervari)
{
    int64_t cmd;
    // Type 24 keeps its reservations under the order column. The other types use the order line
    // and fall back to that column when the line is 0.
    if (FTipDoc == 24)
        cmd = I(FLivrTot, livrcol::CodComandaRez);
    else
        cmd = I(FLivrTot, livrcol::CodLinieComanda) != 0 ? I(FLivrTot, livrcol::CodLinieComanda)
                                                          : I(FLivrTot, livrcol::CodComandaRez);
    TMemTable &rz = *r.Rezervari;
    const std::vector<Variant> k{Variant(I(r.Stoc.get(), "CODNIRSTOC")), Variant(I(r.Stoc.get(), "CODNIRSER")),
                                 Variant(cmd)};
    rz.SetRange(k, k);
    const int64_t pm = I(FLivrTot, "CODCMDPRODMAT");
    for (rz.First(); !rz.Eof(); rz.Next())
    {
        // With a CODCMDPRODMAT, the deduction goes to the rows bearing that code. Without one, the
        // first row of the range takes it whole and the walk ends.
        if (pm >= 1 && I(&rz, "CODCMDPRODMAT") != pm)
            continue;
        rz.Edit();
        WN(&rz, "REST", N(&rz, "REST") - DinRezervari);
        rz.Post();
        if (pm < 1)
            break;
    }
    rz.CancelRange();
}

bool TLivrare::ConditiiPozitie(TRun &r, double KIn, bool DinRezervari, double PretVanzare, double &RezCmd,
                               double &RezAlte, const std::vector<String> &Locatii)
{
    // Checks that the position Stoc stands on may serve the current line; the first failed
    // condition refuses it. RezCmd and RezAlte are filled only on the paths that look at
    // reservations.
    TMemTable *st = r.Stoc.get();
    // stock left on the position
    if (!(PrelAutomataRetur && KIn < 0))
    {
        if (FTipDoc == 15 && I(st, "TIPSERIE") == 1)
        {
            // Type 15 adds to the position's rest instead of lowering it, so a position with
            // TIPSERIE 1 is accepted just while its rest is 0.
            if (N(st, "REST") != 0)
                return false;
        }
        else if (N(st, "REST") <= 0)
            return false;
    }
    // arrival date
    const int32_t ulterior = int32_t(KInt("LivrAutUlterioare"));
    TField *intrat = st->FindField("INTRATLA");
    // LivrAutUlterioare sets how late an arrival may be: 1 skips the check, 3 compares whole
    // months, and other values compare with the document's date. On types 19 and 20, a line with
    // an order escapes the date comparison when CheckCmdSositUlt is 2.
    if (ulterior == 3 && intrat && !intrat->IsNull())
    {
        int a = 0, l = 0, z = 0;
        DecodeDate(intrat->AsDateTime(), a, l, z);
        // Months are compared as one number: for a working month of March 2024 the limit is 2024 *
        // 12 + 3 = 24291, so the last day of March passes and the first of April, 24292, does not.
        if (a * 12 + l > r.AnLucru * 12 + r.LunaLucru)
            return false;
    }
    else if (ulterior != 1 && intrat && !intrat->IsNull() && intrat->AsDateTime() > r.DataFacturarii &&
             !((FTipDoc == 19 || FTipDoc == 20) && I(FLivrTot, livrcol::CodComandaRez) > 0 &&
               KInt("CheckCmdSositUlt") == 2))
        return false;
    // Both prices are per base unit. Rounding to 5 decimals keeps the noise of the division by
    // parity from telling equal prices apart.
    if (PretInregPretV && QlvRound(N(st, "PRET"), 5) != QlvRound(PretVanzare, 5))
        return false;
    // reservations of the line's order
    if (!LivrareDinComenzi || DispLivrare)
    {
        if (DinRezervari)
        {
            // In the pass over reserved stock, a position without a reservation for this order is
            // left for the second pass.
            CheckRezervari(r, RezCmd, RezAlte, false);
            if (RezCmd == 0)
                return false;
        }
    }
    else if (I(FLivrTot, livrcol::CodLinieComandaLnk) != 0 && DoarDinRezervariCmdLink)
    {
        CheckRezervari(r, RezCmd, RezAlte, true);
        if (RezCmd == 0)
            return false;
    }
    if (I(FLivrTot, "CUSTODIEINTRARE") == 1 && (I(st, "CODPART") != CodPart || I(st, "TIPDOCACHIZ") != 2))
        return false;
    if (CondLocalaPreluareAutomata)
    {
        // The handler can only refuse: leaving the flag alone accepts the position, subject to the
        // checks that follow.
        bool poate = true;
        CondLocalaPreluareAutomata(FLivrTot, st, poate);
        if (!poate)
            return false;
    }
    // a position discharged whole is taken only by a line asking exactly its rest
    if (st->FindField("DESCARCAREINTEGRALA") && I(st, "DESCARCAREINTEGRALA") == 1 &&
        FormatFloat("0.000", N(FLivrTot, "CANT") * N(FLivrTot, "PARITATE")) != FormatFloat("0.000", N(st, "REST")))
        return false;
    if (!SeriePrelAut.isEmpty() && N(FLivrTot, "CUSERII") != 0 && !SameText(S(st, "SERIE"), SeriePrelAut))
        return false;
    if (!Locatii.empty())
    {
        const String loc = IntToStr(I(st, "CODLOCATIE"));
        bool gasit = false;
        for (const String &l : Locatii)
            gasit = gasit || Trim(l) == loc;
        if (!gasit)
            return false;
    }
    else if (KInt("RezAutLoc") == 3 && KConst && KConst->SetRecordNartObj(I(st, "CODOBIECT")))
    {
        // the object's default location of the session's subunit; an object without one takes nothing
        if (TField *f = KConst->GetNArtObj()->FindField("LOCATIEIMPLICITA");
            f && (f->IsNull() || f->AsLargeInt() != I(st, "CODLOCATIE")))
            return false;
    }
    if (ManScanari)
    {
        // A position with a serial must match a scan of that serial, one without is matched by
        // object alone. Locate leaves ManScanari on the matching scan, and ScoateDinPozitii
        // updates that very record, so nothing may move it after this check.
        const bool cuSerie = !S(st, "SERIE").isEmpty();
        const bool gasit =
            cuSerie ? ManScanari->Locate("CodObiect;Serie", VarArrayOf({Variant(I(st, "CODOBIECT")), Variant(S(st, "SERIE"))}))
                    : ManScanari->Locate("CodObiect", Variant(I(st, "CODOBIECT")));
        if (!gasit || N(ManScanari, "PRELUAT") >= N(ManScanari, "CANT"))
            return false;
    }
    return true;
}

double TLivrare::CantUM1Pozitie(TDataSet *st, double Kant)
{
    // Outside the relations 1 to 12, or without a first unit on the position, there is no quantity
    // to work out and 0 is written.
    const int rel = int(I(FLivrTot, "RELATIEUM1"));
    if (rel < 1 || rel > 12 || I(st, "UM1") == 0)
        return 0;
    double coef = 1;
    if (KConst)
        if (const int64_t art = GetArtOfObject(I(FLivrTot, "CODOBIECT"), KConst); art != 0 && KConst->SetRecordNart(art))
        {
            TMemTable *a = KConst->GetNArt();
            // The three parities of the article multiply into one coefficient; it stays 1 when the
            // article is not found.
            coef = N(a, "PARITATED1") * N(a, "PARITATED2") * N(a, "PARITATED3");
        }
    const double c = QlvRoundZecimale(GetSpecificCantUM1(I(st, "UMSEC"), I(st, "UM1"), false, true, rel, N(st, "D1"),
                                                         N(st, "D2"), N(st, "D3"), Kant, coef),
                                      I(st, "UM1"), true, KConst);
    // The computed quantity is held to what the position still has in that unit.
    return std::min(c, N(st, "RESTUM1"));
}

void TLivrare::ScoateDinStoc(TRun &r, double KIn, double &KOut, double &ValTotInreg, double &ValTotAchiz,
                             double &ValTotPMP, double &ValTotPMPValuta, double &ValTotPMPDoc,
                             double &ValTotPMPValutaDoc, double Paritate, TDirectieParcurgere Directie)
{
    KOut = ValTotInreg = ValTotAchiz = ValTotPMP = ValTotPMPValuta = ValTotPMPDoc = ValTotPMPValutaDoc = 0;
    std::vector<String> locatii;
    for (const String &l : platform::SplitString(LocatiiPrelAut, ";"))
        if (!Trim(l).isEmpty())
            locatii.push_back(l);
    // The flag and the lock table cover one line. CuFinal sends the locks also when the walk fails
    // half way, so rows already added are not left without theirs.
    PrelucrareBulk = true;
    r.Bulk.reset(GetCursorTmpTable("TMP_STOCLOCK_BULK"));
    CuFinal([&] { ScoateDinPozitii(r, KIn, KOut, ValTotInreg, ValTotAchiz, ValTotPMP, ValTotPMPValuta, ValTotPMPDoc,
                                   ValTotPMPValutaDoc, Paritate, Directie, locatii); },
            [&]
            {
                PrelucrareBulk = false;
                // Takes the table out of the run, so it is freed when this block ends, even if
                // sending the locks fails.
                std::unique_ptr<TQlvDBSQLTable> b(std::move(r.Bulk));
                TrimiteBulk(b.get(), "PKG_GLOBALS.LOCK_STOC_CANT_BULK");
            });
}

void TLivrare::ScoateDinPozitii(TRun &r, double KIn, double &KOut, double &ValTotInreg, double &ValTotAchiz,
                                double &ValTotPMP, double &ValTotPMPValuta, double &ValTotPMPDoc,
                                double &ValTotPMPValutaDoc, double Paritate, TDirectieParcurgere Directie,
                                const std::vector<String> &locatii)
{
    double pretVanzare = 0;
    // The sale price is brought to the base unit, as the stock prices are: 120 with parity 12
    // gives 10.
    if (Iesiri1 && PretInregPretV && Iesiri1->Locate("CODIES1", Variant(I(FLivrTot, "CODIESINT1"))))
        pretVanzare = N(Iesiri1, "PRETUNITAR") / (N(Iesiri1, "PARITATE") == 0 ? 1 : N(Iesiri1, "PARITATE"));
    const int64_t cmdRez = I(FLivrTot, livrcol::CodComandaRez);
    int treceri = 1;
    // A line with an order gets two passes: the first takes stock reserved for the order, wherever
    // it lies, the second takes the remainder from the line's own warehouse and type. Otherwise a
    // single pass is made, without the reservation condition.
    if (!LivrareDinComenzi || DispLivrare)
        treceri = cmdRez != 0 ? 2 : 1;
    if (I(FLivrTot, "MG") == 4)
        treceri = 1;
    const bool needRez = treceri == 2;
    const int64_t user = g_UserID(Qlv32_MainSQLConnection);
    TMemTable *st = r.Stoc.get();
    // Remainders up to 0.0000001 count as done, since repeated subtraction rarely ends at exactly
    // 0. A negative quantity keeps the walk going just with PrelAutomataRetur.
    auto conditieRest = [&] { return KIn > 1e-7 || (KIn < 0 && PrelAutomataRetur); };
    for (int trecere = 1; trecere <= treceri; ++trecere)
    {
        const bool dinRez = trecere == 1 && needRez;
        String f = "CodObiect = " + IntToStr(I(FLivrTot, "CODOBIECT"));
        if (!dinRez)
            f += " and Gest = " + IntToStr(I(FLivrTot, "GEST")) + " and CodIoArt = " +
                 IntToStr(I(FLivrTot, "CODIOART"));
        if (LivrareDinComenzi || FTipDoc == 13 || FTipDoc == 15 || TipVanzare(FTipDoc))
        {
            // a position without serials has no state: it is free
            f += " and (Stare is null or Stare < 3)";
            if (SediuVanzIndirecte)
                f += " and (Stare is null or Stare <> 2)";
        }
        const int rel = int(I(FLivrTot, "RELATIEUM1"));
        if (N(FLivrTot, "CUDIMENSIUNI") > 0 && rel >= 1 && rel <= 12 && !(KConst && KConst->AsBoolean("SkipValidareUM1")))
            for (int d = 1; d <= 3 && DimensiuneActiva(d, rel); ++d)
            {
                const char *const nume = d == 1 ? "D1" : d == 2 ? "D2" : "D3";
                const double v = N(FLivrTot, nume);
                // A dimension of 0 sets no condition. The decimal comma that FormatFloat may write
                // is turned into a point, so that the filter reads it as part of the number.
                if (v != 0)
                    f += String(" and ") + nume + " = " + StringReplace(FormatFloat("#0.#####", v), ",", ".", {rfReplaceAll});
            }
        st->SetFilter(f);
        st->SetFiltered(true);
        if (Directie == tTopBottom)
            st->First();
        else
            st->Last();
        while (!(Directie == tTopBottom ? st->Eof() : st->Bof()) && conditieRest())
        {
            double rezCmd = 0, rezAlte = 0;
            if (ConditiiPozitie(r, KIn, dinRez, pretVanzare, rezCmd, rezAlte, locatii))
            {
                double kant, dinRezervari = 0;
                // Type 15 puts the whole remaining quantity on the first position accepted.
                if (FTipDoc == 15)
                    kant = KIn;
                else
                {
                    CheckRezervari(r, rezCmd, rezAlte, false);
                    // What others have reserved is not available: a rest of 10 with 4 reserved by
                    // others leaves 6. If others reserved more than the rest, a positive line gets
                    // 0 and not a negative quantity. Deliveries from orders work with the full
                    // rest.
                    double restReal = LivrareDinComenzi ? N(st, "REST") : N(st, "REST") - rezAlte;
                    if (KIn > 0 && restReal < 0)
                        restReal = 0;
                    // The smaller of the need and what is available: 8 needed and 6 available take
                    // 6, and 2 go on to the next position.
                    kant = KIn >= restReal ? restReal : KIn;
                    if (ManScanari)
                    {
                        // No more is taken than was scanned and not yet used: 5 scanned with 3
                        // used leaves 2.
                        const double restScanat = N(ManScanari, "CANT") - N(ManScanari, "PRELUAT");
                        if (restScanat < kant)
                            kant = restScanat;
                        ManScanari->Edit();
                        WN(ManScanari, "PRELUAT", N(ManScanari, "PRELUAT") + kant);
                        ManScanari->Post();
                    }
                    if (rezCmd > 0)
                    {
                        // Outside deliveries from orders, a position with an own reservation gives
                        // at most that much: 6 available with 4 reserved gives 4. When delivering
                        // from orders, the whole quantity counts as reserved instead.
                        if (!LivrareDinComenzi)
                        {
                            if (kant > rezCmd)
                                kant = rezCmd;
                        }
                        else if (kant > rezCmd && restReal >= kant)
                            rezCmd = kant;
                    }
                    // The part charged to the reservation, never more than the quantity taken.
                    dinRezervari = rezCmd >= kant ? kant : rezCmd;
                }
                // The handler may change the quantity, and setting it to 0 makes the walk pass
                // over the position.
                if (AjustareKantPreluataDinStoc)
                    AjustareKantPreluataDinStoc(FLivrTot, st, kant);
                if (kant != 0)
                {
                    const double cantUM1 = CantUM1Pozitie(st, kant);
                    st->Edit();
                    // REST is in neither the filter nor the index, so posting it does not disturb
                    // the walk. Type 15 raises the rest, the others lower it.
                    WN(st, "REST", N(st, "REST") + (FTipDoc == 15 ? kant : -kant));
                    st->Post();
                    if (dinRezervari > 0)
                        ScadeRezervat(r, dinRezervari);
                    KIn -= kant;
                    KOut += kant;
                    ValTotInreg += kant * N(st, "PRET");
                    ValTotAchiz += kant * (N(st, "PRET") - N(st, "ADAOS"));
                    // the position in the line's unit
                    TMemTable &rec = *r.StocRec;
                    rec.EmptyDataSet();
                    rec.Append();
                    for (int i = 0; i < st->FieldCount(); ++i)
                        if (TField *d = rec.FindField(st->Fields(i)->FieldName()))
                            d->SetValue(st->Fields(i)->Value());
                    // From the base unit to the line's: 18 taken at 2 with parity 12 become 1.5 at
                    // 24, and the value stays 36.
                    WN(&rec, "PRELUAT", QlvRound(kant / Paritate, 7));
                    WN(&rec, "PRELDINREZERVAT", QlvRound(dinRezervari / Paritate, 7));
                    WN(&rec, "PRET", N(st, "PRET") * Paritate);
                    WN(&rec, "ADAOS", N(st, "ADAOS") * Paritate);
                    WN(&rec, "PRELUATUM1", cantUM1);
                    rec.Post();
                    // Leaves FLivr1 on the new row; the lock and the totals below are read from
                    // there.
                    AddLivr1Rec(FLivrTot, &rec);
                    r.Bulk->Append();
                    r.Bulk->FieldByName("CODNIRSTOC")->SetAsLargeInt(I(st, "CODNIRSTOC"));
                    r.Bulk->FieldByName("CODNIRSER")->SetAsLargeInt(I(st, "CODNIRSER"));
                    // The locked quantity is read back from the posted row with the same formula
                    // CurataLivr1 uses, so the later unlock matches this lock.
                    r.Bulk->FieldByName("CANT")->SetAsFloat(QlvRound(N(FLivr1, "CANT") * N(FLivr1, "PARITATE"), 7));
                    r.Bulk->FieldByName("USERID")->SetAsLargeInt(user);
                    // the row's own lock, which a later change of its quantity replaces
                    r.Bulk->FieldByName("CODLINIE")->SetAsLargeInt(I(FLivr1, "CODLIVR1"));
                    r.Bulk->Post();
                    ValTotPMP += N(FLivr1, "CANT") * N(FLivr1, "PMP");
                    ValTotPMPValuta += N(FLivr1, "CANT") * N(FLivr1, "PMPVALUTA");
                    ValTotPMPDoc += N(FLivr1, "CANT") * N(FLivr1, "PMPDOC");
                    ValTotPMPValutaDoc += N(FLivr1, "CANT") * N(FLivr1, "PMPVALUTADOC");
                    if (CantUM2Impus != 0)
                    {
                        // The imposed second quantity is spread over the positions: with 10
                        // imposed and 4 left on the first, that row gets 4 and the next is offered
                        // 6. The position that finishes the line takes all that remains, so the
                        // sum is kept.
                        double kum2 = std::fabs(KIn) <= 0.0001 || N(st, "RESTUM2") >= CantUM2Impus
                                          ? CantUM2Impus
                                          : N(st, "RESTUM2");
                        FLivr1->Edit();
                        WN(FLivr1, "CANTUM2", kum2);
                        FLivr1->Post();
                        CantUM2Impus -= kum2;
                    }
                }
            }
            if (Directie == tTopBottom)
                st->Next();
            else
                st->Prior();
        }
    }
    // Lifted so that the next line's search starts from the whole stock.
    st->SetFiltered(false);
}

void TLivrare::SincronizareGestCodIoArt()
{
    Posteaza(FLivrTot);
    std::vector<int64_t> linii;
    {
        TMemTable c;
        c.CloneCursor(*FLivrTot, true);
        // The codes are collected first, because the loop below adds lines to FLivrTot and would
        // otherwise meet its own additions.
        for (c.First(); !c.Eof(); c.Next())
            if (I(&c, "STOCREZOLVAT") == 1 && I(&c, "MG") != 5)
                linii.push_back(I(&c, "CODLIVRTOT"));
    }
    for (const int64_t linie : linii)
    {
        std::vector<int64_t> randuri;
        {
            TMemTable c;
            c.CloneCursor(*FLivr1, true);
            // Keys from the counter go downwards, so descending order meets those rows in the
            // order they were made, and the line takes over the warehouse and type of the first.
            c.SetIndexFieldNames("CODLIVR1:D");
            for (c.First(); !c.Eof(); c.Next())
                if (I(&c, "CODLIVRTOT") == linie)
                    randuri.push_back(I(&c, "CODLIVR1"));
        }
        if (!FLivrTot->Locate("CODLIVRTOT", Variant(linie)))
            continue;
        // A copy of the line before it is changed, used to fill the lines split off from it.
        TMemTable copie;
        copie.CopyFieldDefs(*FLivrTot);
        copie.CreateDataSet();
        copie.Append();
        for (int i = 0; i < FLivrTot->FieldCount(); ++i)
            copie.Fields(i)->SetValue(FLivrTot->Fields(i)->Value());
        copie.Post();
        TMemTable rd;
        rd.CloneCursor(*FLivr1, true);
        for (size_t i = 0; i < randuri.size(); ++i)
        {
            if (!rd.Locate("CODLIVR1", Variant(randuri[i])) || !FLivrTot->Locate("CODLIVRTOT", Variant(linie)))
                continue;
            if (I(&rd, "GEST") == I(FLivrTot, "GEST") && I(&rd, "CODIOART") == I(FLivrTot, "CODIOART"))
                continue;
            const String den = GetDenGest(I(&rd, "GEST")) + String(CR) + GetDenIoArt(I(&rd, "CODIOART"));
            // The first row changes the line itself. Later rows that still differ are split off
            // with their quantity: a line of 10 whose second row holds 4 becomes a line of 6 and a
            // new one of 4, so the total is kept.
            if (i == 0)
            {
                Editeaza(FLivrTot);
                WI(FLivrTot, "GEST", I(&rd, "GEST"));
                WI(FLivrTot, "CODIOART", I(&rd, "CODIOART"));
                WS(FLivrTot, livrcol::DenGestIoArt, den);
                WN(FLivrTot, "PRETACHIZ", N(&rd, "PRETACHIZ"));
                WN(FLivrTot, "PRETINREG", N(&rd, "PRETINREG"));
                Posteaza(FLivrTot);
                continue;
            }
            Editeaza(FLivrTot);
            WN(FLivrTot, "CANT", N(FLivrTot, "CANT") - N(&rd, "CANT"));
            Posteaza(FLivrTot);
            // The highest key is found before the new line is appended, and serves when the table
            // gives no key itself.
            int64_t maxim = 0;
            {
                TMemTable c;
                c.CloneCursor(*FLivrTot, true);
                for (c.First(); !c.Eof(); c.Next())
                    maxim = std::max(maxim, I(&c, "CODLIVRTOT"));
            }
            FLivrTot->Append();
            for (int k = 0; k < copie.FieldCount(); ++k)
                if (!SameText(copie.Fields(k)->FieldName(), "CODLIVRTOT"))
                    FLivrTot->Fields(k)->SetValue(copie.Fields(k)->Value());
            if (FLivrTot->FieldByName("CODLIVRTOT")->IsNull())
                FLivrTot->FieldByName("CODLIVRTOT")->SetAsLargeInt(maxim + 1);
            WN(FLivrTot, "CANT", N(&rd, "CANT"));
            WI(FLivrTot, "GEST", I(&rd, "GEST"));
            WI(FLivrTot, "CODIOART", I(&rd, "CODIOART"));
            WS(FLivrTot, livrcol::DenGestIoArt, den);
            WI(FLivrTot, "STOCREZOLVAT", 1);
            WN(FLivrTot, "PRETACHIZ", N(&rd, "PRETACHIZ"));
            WN(FLivrTot, "PRETINREG", N(&rd, "PRETINREG"));
            FLivrTot->Post();
            rd.Edit();
            // The delivery row follows its quantity to the new line; left behind, it would count
            // for the old line, whose quantity was already lowered.
            WI(&rd, "CODLIVRTOT", I(FLivrTot, "CODLIVRTOT"));
            rd.Post();
        }
    }
}

// ---- value-only lines ----------------------------------------------------------------------------------------

namespace
{
void LunaPrecedenta(int32_t An, int32_t Luna, int32_t &AnPrec, int32_t &LunaPrec)
{
    // January goes back to December of the year before: 2024 and 1 give 2023 and 12.
    AnPrec = Luna == 1 ? An - 1 : An;
    LunaPrec = Luna == 1 ? 12 : Luna - 1;
}
} // namespace

void TLivrare::MakeStocVal(TRun &r)
{
    TMemTable &sv = *r.StocVal;
    TMemTable c;
    c.CloneCursor(*FLivrTot, true);
    for (c.Last(); !c.Bof(); c.Prior())
    {
        if (I(&c, "MG") != 5)
            continue;
        // One record for each mix of warehouse, type and TVA found on value-only lines, with the
        // percentage as a ratio: 19 becomes 0.19. Lines sharing the mix share the record.
        const std::vector<Variant> k{Variant(I(&c, "GEST")), Variant(I(&c, "CODIOART")),
                                     Variant(N(&c, "PROCTVA") / 100)};
        if (sv.FindKey(k))
            continue;
        sv.AppendRecord({k[0], k[1], k[2], Variant(0.0), Variant(0.0), Variant(0.0), Variant(0.0)});
    }
    // Without value-only lines the query is not run at all.
    if (sv.IsEmpty())
        return;
    TStocValObj o;
    o.Filtered = true;
    o.DoarDataLimita = true;
    o.aDataLimita = DateToStr(r.DataFacturarii);
    o.AnTemp = r.AnLucru;
    o.LunaTemp = r.LunaLucru;
    LunaPrecedenta(r.AnLucru, r.LunaLucru, o.AnPrec, o.LunaPrec);
    auto q = Deschide(o.MakeViewStocVal());
    // A mix missing from the query keeps its zeros, and DoSolveStocValoricLinie then leaves the
    // price alone. The ratios are compared at 4 decimals because one comes from the database and
    // the other from a division.
    for (sv.First(); !sv.Eof(); sv.Next())
        for (q->First(); !q->Eof(); q->Next())
            if (I(q.get(), "GEST") == I(&sv, "Gest") && I(q.get(), "CODIOART") == I(&sv, "CodIoArt") &&
                QlvRound(N(q.get(), "TVA"), 4) == QlvRound(N(&sv, "TVA"), 4))
            {
                sv.Edit();
                for (const char *col : {"SOLD", "ADAOS", "SOLDINTR", "ADAOSINTR"})
                    WN(&sv, col, N(q.get(), col));
                sv.Post();
                break;
            }
}

void TLivrare::SolveValoric(TRun &r)
{
    if (r.StocVal->FindKey({Variant(I(FLivrTot, "GEST")), Variant(I(FLivrTot, "CODIOART")),
                            Variant(N(FLivrTot, "PROCTVA") / 100)}))
        DoSolveStocValoricLinie(r.StocVal.get(), true);
}

// The same calculation as in the automatic run, but for the current line alone and with a query of
// its own. It passes false, so the price already on the line is used and not the sale price.
void TLivrare::SolvePretAchizVal()
{
    const int32_t an = Qlv32_MainSQLConnection->VS.AnLucru, luna = Qlv32_MainSQLConnection->VS.LunaLucru;
    int32_t anPrec = 0, lunaPrec = 0;
    LunaPrecedenta(an, luna, anPrec, lunaPrec);
    const String data = DateToStr(DataDocument());
    SetFiltrareStocVal(1);
    SetLunaTemp(an, luna);
    SetLunaPrecedenta(anPrec, lunaPrec);
    SetValoriFiltruStocVal(I(FLivrTot, "GEST"), I(FLivrTot, "CODIOART"), N(FLivrTot, "PROCTVA") / 100, data);
    TStocValObj o;
    o.Filtered = true;
    o.AnTemp = an;
    o.LunaTemp = luna;
    o.AnPrec = anPrec;
    o.LunaPrec = lunaPrec;
    o.aGest = I(FLivrTot, "GEST");
    o.aCodIoart = I(FLivrTot, "CODIOART");
    o.aProcTVA = N(FLivrTot, "PROCTVA") / 100;
    o.aDataLimita = data;
    auto q = Deschide(o.MakeViewStocVal());
    if (!q->IsEmpty())
        DoSolveStocValoricLinie(q.get(), false);
}

void TLivrare::DoSolveStocValoricLinie(TDataSet *aStocVal, bool PrelAutomata)
{
    const double paritate = N(FLivrTot, "PARITATE") == 0 ? 1 : N(FLivrTot, "PARITATE");
    double pret = 0, pretAchiz = 0;
    // Where the starting price comes from: the line itself, or in an automatic run with
    // PretInregPretV the unit price of the issue line. In that second case the line's price is
    // overwritten only for types with DESCARCAREG 1. The price is kept per base unit.
    if (!PrelAutomata || !Iesiri1)
    {
        pret = N(FLivrTot, "PRETINREG") / paritate;
        pretAchiz = N(FLivrTot, "PRETACHIZ") / paritate;
    }
    else if (PretInregPretV)
    {
        if (Iesiri1->Locate("CODIES1", Variant(I(FLivrTot, "CODIESINT1"))))
            pret = N(Iesiri1, "PRETUNITAR") / (N(Iesiri1, "PARITATE") == 0 ? 1 : N(Iesiri1, "PARITATE"));
        TQlvDBMemTable rec(nullptr);
        if (GetRecordIoArt(I(FLivrTot, "CODIOART"), rec, 0, 0) && I(&rec, "DESCARCAREG") == 1)
        {
            Editeaza(FLivrTot);
            WN(FLivrTot, "PRETINREG", pret * paritate);
        }
    }
    else
        pret = N(FLivrTot, "PRETINREG") / paritate;
    (void)pretAchiz;
    double a, v;
    // KlaSold chooses the basis of the coefficient: 2 takes the goods that came in with their
    // markup, other values take the balance.
    if (KlaSold == 2)
    {
        a = N(aStocVal, "ADAOSINTR");
        v = N(aStocVal, "SOLDINTR");
        MsgHolderTrace("coef K in functie de intrari ");
        MsgHolderTrace("coef K: A (adaos intrat )=", FloatToStr(a));
        MsgHolderTrace("coef K: V (marfa intrata)=", FloatToStr(v));
    }
    else
    {
        a = N(aStocVal, "ADAOS");
        v = N(aStocVal, "SOLD");
        MsgHolderTrace("coef K in functie de sold ");
        MsgHolderTrace("coef K: A (sold adaos)=", FloatToStr(a));
        MsgHolderTrace("coef K: V (sold marfa)=", FloatToStr(v));
    }
    // Both v and v - a are used as divisors below; when either is 0 no price can be derived.
    if (v == 0 || v - a == 0)
        return;
    // Only a missing price is filled, so a line with both keeps them. With V 120 and A 20, a
    // registration price of 12 gives 12 * 100 / 120 = 10, and in the other branch a purchase price
    // of 10 gives 12 back.
    if (N(FLivrTot, "PRETACHIZ") == 0)
    {
        Editeaza(FLivrTot);
        WN(FLivrTot, "PRETACHIZ", QlvRound(pret * (v - a) / v * paritate, 4));
        MsgHolderTrace("coef K = (V - A) / V = ", FloatToStr((v - a) / v));
    }
    else if (N(FLivrTot, "PRETINREG") == 0)
    {
        Editeaza(FLivrTot);
        WN(FLivrTot, "PRETINREG", QlvRound(N(FLivrTot, "PRETACHIZ") / paritate * v / (v - a) * paritate, 4));
    }
    Posteaza(FLivrTot);
}

// ---- line changes --------------------------------------------------------------------------------------------

void TLivrare::RupeLegaturiLivr1(bool StergeLivrari)
{
    // Acts on resolved lines only, so a line without stock keeps its prices. The selection form
    // can suspend it through the flag.
    if (FaraRupereLagaturiLivr1 || I(FLivrTot, "STOCREZOLVAT") != 1)
        return;
    Editeaza(FLivrTot);
    // MG 5 lines stay resolved, since they do not wait for stock. The line is left in edit with
    // its prices at 0, and posting it is up to the caller.
    if (I(FLivrTot, "MG") != 5)
        WI(FLivrTot, "STOCREZOLVAT", 0);
    if (StergeLivrari)
        CurataLivr1();
    WN(FLivrTot, "PRETINREG", 0);
    WN(FLivrTot, "PRETACHIZ", 0);
}

void TLivrare::AdaugaValoricInLivrVal()
{
    if (!FLivrVal)
        return;
    FLivrVal->Append();
    // FLivr1 must stand on the row this value record belongs to, as its key is the link between
    // the two.
    Copiaza(FLivrVal, FLivr1, "CODLIVR1");
    for (const char *c : {"CODOBIECT", "CODIOART", "GEST"})
        Copiaza(FLivrVal, FLivrTot, c);
    // A TIPTVANEEX below 1 writes 0; otherwise the percentage is stored as a ratio, 19 as 0.19.
    // The column stays unwritten when the type is not in the view.
    if (GasesteIoArt(I(FLivrTot, "CODIOART")))
        WN(FLivrVal, "TVANEEX", I(ViewIoArt1->View(), "TIPTVANEEX") < 1 ? 0 : N(FLivrTot, "PROCTVA") / 100);
    FLivrVal->Post();
}

void TLivrare::AdaugaValoricInLivr1()
{
    // The single delivery row of a value-only line. No stock position stands behind it, so what
    // AddLivr1Rec copies from the stock is taken here from the line, and the serial type from the
    // object.
    FLivr1->Append();
    if (FLivr1->FieldByName("CODLIVR1")->IsNull())
        FLivr1->FieldByName("CODLIVR1")->SetAsLargeInt(--FNextCodLivr1);
    Copiaza(FLivr1, FLivrTot, "CODLIVRTOT");
    Copiaza(FLivr1, FLivrTot, "CODLIVR");
    WI(FLivr1, IntrariInRosu ? (FromDVI ? "CODDVI1" : "CODINTR1") : "CODIES1", I(FLivrTot, "CODIESINT1"));
    Copiaza(FLivr1, FLivrTot, "CODOBIECT");
    WN(FLivr1, "PARITATE", N(FLivrTot, "PARITATE") == 0 ? 1 : N(FLivrTot, "PARITATE"));
    for (const char *c : {"CODPROIECT", "CODPRODCOMP", "UMSEC", "DENOBIECT", "DENUM", "CODIOART", "PROCTVA", "GEST"})
        Copiaza(FLivr1, FLivrTot, c);
    WS(FLivr1, "TIPLINIE", "=");
    WI(FLivr1, "TIPSERIE", GetTipSerie(I(FLivrTot, "CODOBIECT")));
    if (N(FLivrTot, "PRETCUADAOS") > 0)
        WN(FLivr1, "TVA", N(FLivrTot, "PROCTVA") / 100);
    FLivr1->Post();
    if (OnLivr1Generat)
        OnLivr1Generat(this);
    if (OnLivr1ValoricGenerat)
        OnLivr1ValoricGenerat(this);
    // Comes last because it copies the key of the delivery row, which must already be posted.
    AdaugaValoricInLivrVal();
}

void TLivrare::SincronValCampuri()
{
    FLivr1->Edit();
    // Writes a column only where the two values differ and tells whether it did. Null and 0
    // compare as equal here.
    auto daca = [this](const char *c)
    {
        if (FLivr1->FindField(c) && FLivrTot->FindField(c) && N(FLivr1, c) != N(FLivrTot, c))
        {
            WN(FLivr1, c, N(FLivrTot, c));
            return true;
        }
        return false;
    };
    daca("PARITATE");
    daca("CANT");
    if (daca("PRETACHIZ"))
    {
        // The PMP figures belong to the old purchase price, so they are dropped when that price
        // changes.
        WN(FLivr1, "PMP", 0);
        WN(FLivr1, "PMPDOC", 0);
    }
    daca("PRETINREG");
    daca("TIPTVANEEX");
    daca("PRETCUADAOS");
    FLivr1->Post();
    if (!FLivrVal)
        return;
    // Rows made without a value record get one here, so the edit below has a record to work on.
    if (!FLivrVal->Locate("CODLIVR1", Variant(I(FLivr1, "CODLIVR1"))))
        AdaugaValoricInLivrVal();
    FLivrVal->Edit();
    WN(FLivrVal, "PRETACHIZ", N(FLivrTot, "PRETACHIZ"));
    WN(FLivrVal, "PRETINREG", N(FLivrTot, "PRETINREG"));
    FLivrVal->Post();
}

void TLivrare::SolveLivrareValorica()
{
    // The line is posted first, so that the row is compared with its final values. The row is then
    // created if missing and brought up to date, which makes repeated calls harmless.
    Posteaza(FLivrTot);
    FiltreazaRanduri();
    if (FLivr1->IsEmpty())
        AdaugaValoricInLivr1();
    FLivr1->First();
    SincronValCampuri();
}

void TLivrare::SchimbaParitateLivr1()
{
    const double nou = N(FLivrTot, "PARITATE");
    // a parity of 0 or below would rescale the rows (and their locks) to infinite or negative quantities
    if (nou <= 0)
    {
        MultiLangMsgDlg("Paritatea trebuie sa fie mai mare ca 0 !", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        Abort();
    }
    // Lowers the flag and removes the filter on every exit, also when a row fails to post half
    // way.
    struct Final
    {
        TLivrare *e;
        ~Final()
        {
            e->InParitateChanged = false;
            e->FLivr1->SetFiltered(false);
        }
    } final{this};
    // a receipt detail or line takes the line's unit, its price rescaled from its own parity to the new one
    auto Reparitate = [this, nou](TDataSet *d)
    {
        const double pd = N(d, "PARITATE") == 0 ? 1 : N(d, "PARITATE");
        d->Edit();
        Copiaza(d, FLivrTot, "UMSEC");
        WN(d, "PRET", N(d, "PRET") * nou / pd);
        WN(d, "PARITATE", nou);
        d->Post();
    };
    FiltreazaRanduri();
    // While this is set, LivrTotDataChange ignores changes of the line's CANT, which would
    // otherwise delete the very rows being rescaled.
    InParitateChanged = true;
    for (FLivr1->First(); !FLivr1->Eof(); FLivr1->Next())
    {
        // The old parity is read from the row, since the line already holds the new one.
        const double p = N(FLivr1, "PARITATE") == 0 ? 1 : N(FLivr1, "PARITATE");
        FLivr1->Edit();
        // The quantity moves against the parity and the prices with it: 2 at 24 with parity 12
        // become 4 at 12 with parity 6. The base quantity of 24 and the value of 48 stay the same.
        WN(FLivr1, "CANT", N(FLivr1, "CANT") * p / nou);
        WN(FLivr1, "CANTREZERVAT", N(FLivr1, "CANTREZERVAT") * p / nou);
        Copiaza(FLivr1, FLivrTot, "UMSEC");
        Copiaza(FLivr1, FLivrTot, "DENUM");
        WN(FLivr1, "PRETINREG", N(FLivr1, "PRETINREG") * nou / p);
        WN(FLivr1, "PRETACHIZ", N(FLivr1, "PRETACHIZ") * nou / p);
        WN(FLivr1, "PARITATE", nou);
        FLivr1->Post();
        if (FLivrVal && FLivrVal->Locate("CODLIVR1", Variant(I(FLivr1, "CODLIVR1"))))
        {
            FLivrVal->Edit();
            WN(FLivrVal, "PRETINREG", N(FLivrVal, "PRETINREG") * nou / p);
            WN(FLivrVal, "PRETACHIZ", N(FLivrVal, "PRETACHIZ") * nou / p);
            FLivrVal->Post();
        }
        // Where the row's position belongs to a receipt detail at hand, that detail and its
        // receipt line are rescaled as well, so both documents speak of the same unit.
        if (FNirStoc && FNirStoc->Locate("CODNIRSTOC", Variant(I(FLivr1, "CODNIRSTOC"))))
        {
            Reparitate(FNirStoc);
            if (FIntrari1 && FIntrari1->Locate("CODINTR1", Variant(I(FNirStoc, "CODINTR1"))))
                Reparitate(FIntrari1);
        }
    }
}

void TLivrare::SchimbaContIntermedLivr1()
{
    FiltreazaRanduri();
    for (FLivr1->First(); !FLivr1->Eof(); FLivr1->Next())
    {
        FLivr1->Edit();
        Copiaza(FLivr1, FLivrTot, livrcol::ContIntermediar);
        FLivr1->Post();
    }
}

void TLivrare::LivrTotDataChange(TField *Field)
{
    // A data change event without a field concerns the record as a whole, and there is no single
    // column to answer for.
    if (!Field)
        return;
    const String c = UpperCase(Field->FieldName());
    const bool valoric = I(FLivrTot, "MG") == 5;
    // Stock rows belong to one object and one warehouse, so changing either gives them up.
    if (c == "CODOBIECT" || c == "GEST")
        RupeLegaturiLivr1(true);
    else if (c == "CODIOART")
    {
        try
        {
            Editeaza(FLivrTot);
            // MG is cleared first so that RupeLegaturiLivr1 does not take the line for a
            // value-only one and also resets STOCREZOLVAT. If the new type is not in the view, MG
            // stays 0.
            WI(FLivrTot, "MG", 0);
            RupeLegaturiLivr1(true);
            Editeaza(FLivrTot);
            if (GasesteIoArt(I(FLivrTot, "CODIOART")))
            {
                TDataSet *v = ViewIoArt1->View();
                // Views that lack PRETCUADAOS supply the value under CUADAOS.
                Copiaza(FLivrTot, v, "PRETCUADAOS", v->FindField("PRETCUADAOS") ? "PRETCUADAOS" : "CUADAOS");
                Copiaza(FLivrTot, v, "TIPTVANEEX");
                Copiaza(FLivrTot, v, "CONTSTOC");
                Copiaza(FLivrTot, v, "DIFPRET");
                if (TipVanzare(FTipDoc) && v->FindField("CODVANZARE"))
                    WI(FLivrTot, livrcol::ContIntermediar, I(v, "CODVANZARE"));
                // Written after the other columns, because an MG change on a value-only line runs
                // SolveLivrareValorica, which reads some of them.
                WI(FLivrTot, "MG", I(v, "MG"));
            }
        }
        catch (const EAbort &)
        {
            // An Abort from deeper down has already dealt with the user. It is caught ahead of
            // Exception, its base class, so that it is not traced as an error.
            throw;
        }
        catch (const Exception &e)
        {
            // Drops the half-filled line before stopping, so that a new type does not remain with
            // the old type's columns.
            FLivrTot->Cancel();
            MsgHolderTrace("Tipul contabil nu a putut fi preluat: ", e.Message());
            Abort();
        }
    }
    else if (c == "CANT")
    {
        // A value-only line carries the new quantity over to its row. Another line loses its stock
        // rows and must be taken over again, unless the change comes from a change of parity.
        if (valoric)
            SolveLivrareValorica();
        else if (!InParitateChanged)
            RupeLegaturiLivr1(true);
    }
    else if (c == "PRETACHIZ" || c == "PRETINREG" || c == "MG")
    {
        if (valoric)
            SolveLivrareValorica();
    }
    else if (c == "PARITATE")
    {
        if (!valoric)
            SchimbaParitateLivr1();
    }
    else if (c == "STOCREZOLVAT")
    {
        // Applies to a value-only line that has just become resolved on a document with TIPDOC 14.
        // The field count is tested before columns 4 and 6 are read by position, and a linked
        // price of 0 leaves the line's own price in place.
        if (valoric && I(FLivrTot, "STOCREZOLVAT") == 1 && IesValLink && I(fMasterTbl, "TIPDOC") == 14 &&
            IesValLink->FieldCount() > 6 && IesValLink->Locate("CODIES1", Variant(I(FLivrTot, "CODIESINT1"))) &&
            IesValLink->Fields(4)->AsInteger() == 14 && IesValLink->Fields(6)->AsFloat() != 0)
        {
            Editeaza(FLivrTot);
            WN(FLivrTot, "PRETINREG", IesValLink->Fields(6)->AsFloat());
        }
    }
    else if (c == String(livrcol::ContIntermediar))
        SchimbaContIntermedLivr1();
}
