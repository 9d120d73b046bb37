// The additional reservation dialog.
#include "documents/stockpicking/RezSuplimFrm.h"

#include "documents/stockpicking/Clepsidra.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "production/data/RezComFrm.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"

#include <memory>

// Reserves a missing quantity of one object on the stock positions of a warehouse and accounting
// type picked by the user. The constructor builds the controls and readies the session; showing
// the form loads the default choices and opens an empty local plan table, so the opener must set
// its input fields before that. The reserve button reads the matching stock, spreads CantIni over
// it into the plan, then sends the plan to the server in one transaction. The opener learns the
// outcome from Rezervat.
TFrmRezSuplim::TFrmRezSuplim(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    CreeazaControale();
    QlvTitleFormCreate();
}

TFrmRezSuplim::~TFrmRezSuplim()
{
    QlvTitleFormDestroy();
}

void TFrmRezSuplim::CreeazaControale()
{
    SetName("FrmRezSuplim");
    CreateTitleBar();
    SetBorderStyle(bsDialog);
    SetClientSize(520, 330);
    SetPosition(poMainFormCenter);
    // A lambda rather than a stored pointer, so the global connection is read whenever a lookup
    // asks for it.
    auto conexiune = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    DCGest = new TCardLookup<TDBGest>(this, "DCGest", DBGest, &TDBGest::Make, conexiune,
                                      [](TDBGest *m) { return m->ViewMic; },
                                      [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    DCIOArt = new TCardLookup<TDBIOArt>(this, "DCIOArt", DBIOArt, &TDBIOArt::Make, conexiune,
                                        [](TDBIOArt *m) { return m->ViewMic; },
                                        [](TComponent *o) -> TComponent * { return new TFrmIOArt(o); });
    auto lookup = [this](const char *Nume, const String &Caption, TQlvDBDataConnection *DC, const char *Cheie,
                         const char *Afisare, int Top)
    {
        auto *b = new TQlvDBLookup(this);
        b->SetName(Nume);
        b->SetParent(this);
        b->SetCaption(Caption);
        b->SetLookupShowOptions({lsoShowCaption, lsoShowText});
        b->SetBounds(10, Top, 500, 30);
        b->SetEditMode({eoAdd, eoView, eoEdit});
        b->SetLookupSource(DC);
        b->SetLookupField(Cheie);
        b->SetLookupDisplay(Afisare);
        return b;
    };
    BGest = lookup("BGest", "Gestiune", DCGest, "CODGEST", "DEN_GEST", 40);
    BIoArt = lookup("BIoArt", "Tip contabil", DCIOArt, "CODIOART", "DEN_IOART", 76);
    MText = new TRichEdit(this);
    MText->SetName("MText");
    MText->SetParent(this);
    MText->SetBounds(10, 112, 500, 164);
    MText->SetReadOnly(true);
    MText->SetScrollBars(ssVertical);
    auto buton = [this](const char *Nume, const String &Caption, int Left)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(this);
        b->SetCaption(Caption);
        b->SetBounds(Left, 288, 150, 32);
        return b;
    };
    BRezervari = buton("BRezervari", "Rezervare", 200);
    btIesire = buton("btIesire", "&Renunt", 360);
    btIesire->SetCancel(true);
    BRezervari->OnClick = [this](TObject *) { BRezervariClick(); };
    btIesire->OnClick = [this](TObject *) { btIesireClick(); };
    // Loading waits for the show event because InitStoc needs CodObiect, which is still 0 while
    // the constructor runs.
    OnShow = [this](TObject *) { QlvTitleFormShow(); };
}

// Runs after CreeazaControale because it uses DCGest, which must be connected before its data set
// is handed over.
void TFrmRezSuplim::QlvTitleFormCreate()
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    DCGest->EnsureConnected();
    SetSubunitDocOnServer(c->VS.g_Subunitate, DCGest->DataSet(), c);
    c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
}

// Both tables are created without an owner, so the form has to delete them itself. If the dialog
// was never shown they are still null and the deletes do nothing.
void TFrmRezSuplim::QlvTitleFormDestroy()
{
    delete Rez;
    Rez = nullptr;
    delete Stoc;
    Stoc = nullptr;
}

void TFrmRezSuplim::QlvTitleFormShow()
{
    TClepsidra c;
    InitStoc();
    Rezervat = 0;
    SetCaption(Trim(DenObiect));
    // den and par only complete the argument list of GetInfoStoc; nothing reads them afterwards.
    String den;
    double par = 1;
    GetInfoStoc(Date(), CodObiect, 0, 1, String(), MText, den, par, false, false, false, false, 0, 0);
}

void TFrmRezSuplim::InitStoc()
{
    const String sub = IntToStr(g_SubunitateDoc);
    Rez = new TQlvDBSQLTable(nullptr);
    Rez->SetConnection(Qlv32_MainSQLConnection);
    // A default set on the object wins over the one set on its article, and an absent or zero
    // object value falls through. With 0 on the object and 5 on the article the result is 5. The
    // two columns are decided separately, so one may come from the object and the other from the
    // article.
    Rez->SetSQLText("SELECT CASE WHEN COALESCE(OIMP.CONTIMPLICIT, 0) > 0 THEN OIMP.CONTIMPLICIT ELSE "
                    "IMP.CONTIMPLICIT END CONTIMPLICIT, CASE WHEN COALESCE(OIMP.GESTIMPLICITA, 0) > 0 THEN "
                    "OIMP.GESTIMPLICITA ELSE IMP.GESTIMPLICITA END GESTIMPLICITA FROM NARTOBJ O LEFT JOIN "
                    "NARTIMPLICITE IMP ON O.CODARTICOL = IMP.CODARTICOL AND IMP.CODSUBUNIT = " +
                    sub + " LEFT JOIN NARTOBJIMP OIMP ON O.CODOBIECT = OIMP.CODOBIECT AND OIMP.CODSUBUNIT = " + sub +
                    " WHERE O.CODOBIECT = " + IntToStr(CodObiect));
    Rez->Open();
    if (!Rez->IsEmpty())
    {
        const int64_t cont = Rez->FieldByName("CONTIMPLICIT")->AsLargeInt();
        const int64_t gest = Rez->FieldByName("GESTIMPLICITA")->AsLargeInt();
        BIoArt->SetKeyValue(cont);
        BIoArt->SetText(GetDenIoArt(cont));
        BGest->SetKeyValue(gest);
        BGest->SetText(GetDenGest(gest));
        BIoArt->Invalidate();
        BGest->Invalidate();
    }
    Rez->Close();
    // From here Rez changes role, from reading defaults to holding the plan. The query below
    // matches no rows and serves only to give the columns, while cached updates keep the posted
    // rows local; the reservations themselves are made through CreazaRezervare.
    Rez->SetCachedUpdates(true);
    // the planned quantity keeps its decimals
    Rez->SetSQLText("select CODCOMANDA1, CODNIRSTOC, CODNIRSER, 0" + SQL_Cast_AsNumeric() +
                    " Cant from rezervats where 1=0");
    Rez->Open();
    Stoc = new TQlvDBSQLTable(nullptr);
    Stoc->SetConnection(Qlv32_MainSQLConnection);
}

// Both keys must be positive, since they go straight into the stock query's filter.
bool TFrmRezSuplim::TestIoArt()
{
    if (BGest->KeyValue() >= 1 && BIoArt->KeyValue() > 0)
        return true;
    MultiLangMsgDlg("Selecteaza Gestiune/Tip contabil !", String(), mtError, taCenter, {mbOK}, mbOK, 0);
    return false;
}

void TFrmRezSuplim::BRezervariClick()
{
    if (!TestIoArt())
    {
        // nothing planned or sent: the opener sees 0 reserved
        SetModalResult(mrOk);
        return;
    }
    Stoc->Close();
    Stoc->SetSQLText("SELECT v.*, v.stoc rest, UM1.CodUM1 UMSec FROM <owner>.v_stoc_pt_rezervari v LEFT JOIN "
                     "<owner>.NARTOBJ O ON O.CodObiect = v.codobiect LEFT JOIN <owner>.NART A ON A.CodArticol = "
                     "O.CodArticol LEFT JOIN <owner>.NUM1 UM1 ON A.CODUM = UM1.codum AND COALESCE(UM1.Secundara, 0) "
                     "= 0 WHERE v.codobiect = " +
                     IntToStr(CodObiect) + " AND v.CodGest = " + IntToStr(BGest->KeyValue()) +
                     " AND v.CodIOArt = " + IntToStr(BIoArt->KeyValue()));
    Stoc->Open();
    // Empties what an earlier failed attempt left behind. AdaugaRez adds to rows it finds, so
    // without this a second click would double the quantities.
    for (Rez->Last(); !Rez->IsEmpty(); Rez->Last())
        Rez->Delete();
    AdaugaRezervari(CantIni);
    Rezervat = UpdateRezervariPeServer();
    // An empty plan means no stock position was found, so the dialog closes with 0 reserved. A
    // filled plan with 0 recorded means sending failed, and the dialog stays open for another try.
    if (Rezervat > 0 || Rez->IsEmpty())
        SetModalResult(mrOk);
}

// Takes each position in turn until the need is covered. For a need of 10 over positions of 4, 3
// and 8 it plans 4, 3 and 3, leaving 5 on the last; over 4 and 3 alone it plans 7. A position
// equal to the need is taken whole and ends the loop.
double TFrmRezSuplim::AdaugaRezervari(double Cant)
{
    for (Stoc->First(); Cant > 0 && !Stoc->Eof(); Stoc->Next())
    {
        const double rest = Stoc->FieldByName("Rest")->AsFloat();
        const int64_t ns = Stoc->FieldByName("CODNIRSTOC")->AsLargeInt();
        const int64_t ser = Stoc->FieldByName("CODNIRSER")->AsLargeInt();
        if (rest > Cant)
        {
            AdaugaRez(ns, ser, Cant);
            Cant = 0;
        }
        else
        {
            AdaugaRez(ns, ser, rest);
            Cant -= rest;
        }
    }
    // Measured against CantIni and not the starting argument, so the result holds only when the
    // caller passes CantIni, as BRezervariClick does.
    return CantIni - Cant;
}

// Keeps one plan row per order, stock position and series key: a repeated key adds to the existing
// quantity. A row just appended has a null Cant, which counts as 0.
void TFrmRezSuplim::AdaugaRez(int64_t codnirstoc, int64_t codnirser, double Cant)
{
    const Variant cheie = VarArrayOf({Variant(CodComanda1), Variant(codnirstoc), Variant(codnirser)});
    if (Rez->Locate("CODCOMANDA1;CODNIRSTOC;CODNIRSER", cheie))
        Rez->Edit();
    else
    {
        Rez->Append();
        Rez->FieldByName("CODCOMANDA1")->SetAsLargeInt(CodComanda1);
        Rez->FieldByName("CODNIRSTOC")->SetAsLargeInt(codnirstoc);
        Rez->FieldByName("CODNIRSER")->SetAsLargeInt(codnirser);
    }
    TField *f = Rez->FieldByName("Cant");
    f->SetAsFloat((f->IsNull() ? 0 : f->AsFloat()) + Cant);
    Rez->Post();
}

double TFrmRezSuplim::UpdateRezervariPeServer()
{
    if (Rez->IsEmpty())
        return 0;
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    double trimis = 0;
    try
    {
        // all planned rows or none: a failure in the middle must not leave part of the plan reserved
        TTransactionGuard tx(*c);
        for (Rez->First(); !Rez->Eof(); Rez->Next())
        {
            // Starts at 0 for every row, so no value carries over from the previous reservation.
            int64_t cheie = 0;
            const double q = Rez->FieldByName("Cant")->AsFloat();
            RezComFrm::CreazaRezervare(Rez->FieldByName("CODCOMANDA1")->AsLargeInt(), CodCmdProdMat,
                                       Rez->FieldByName("CODNIRSTOC")->AsLargeInt(),
                                       Rez->FieldByName("CODNIRSER")->AsLargeInt(), q, 1, DinComCli ? CodObiect : 0, cheie,
                                       0);
            trimis += q;
        }
        // Reached only when every row went through. On an exception the guard, declared inside the
        // try block, is destroyed before the handler runs, so the transaction is already over
        // while the message box waits for the user.
        tx.Commit();
    }
    catch (const Exception &e)
    {
        MultiLangMsgDlg("Rezervarea nu a fost facuta: " + e.Message(), String(), mtError, taCenter, {mbOK}, mbOK, 0);
        // The running total is dropped because none of the rows sent so far were kept.
        return 0;
    }
    return trimis;
}

void TFrmRezSuplim::btIesireClick()
{
    // Clears the result as well as cancelling, so an opener that looks only at Rezervat also sees
    // nothing reserved.
    Rezervat = 0;
    SetModalResult(mrCancel);
}
