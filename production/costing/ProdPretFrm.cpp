// The cost estimate window: its working tables, the take-over of purchase prices, the materials' prices and
// states, the equivalent materials, the saved state and the closing.
#include "production/costing/ProdPretFrm.h"

#include "production/costing/ButoaneFiltru.h"
#include "production/costing/SelProdAnteC.h"
#include "production/data/RetetaCampuri.h"

#include "documents/DeschideDoc.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "nomenclatures/ArticoleDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Answers 0 when the constants are not loaded or the symbol is missing. CreeazaManevra and DoShow
// rely on this to put their defaults in place of a constant that is not set.
int64_t TFormProdPret::Constanta(const char *Simbol)
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    return c ? c->AsInteger() : 0;
}

namespace
{
// Opens an edit only when the row is not already being edited or inserted, so several fields can
// be written in a row. It does not post: the caller does so once its last field is written.
void Scrie(TDataSet *t, const char *Camp, const Variant &v)
{
    if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
    t->FieldByName(Camp)->SetValue(v);
}

// Commits only inside a transaction. Callers first check IndependentTransaction, because with it
// set the transaction belongs to the opener.
void CommitDaca()
{
    if (Qlv32_MainSQLConnection->InTransaction())
        Qlv32_MainSQLConnection->Commit();
}

// "#" in a caption breaks its line.
TQlvGlassButton *Buton(TFormProdPret *f, TWinControl *Parinte, const char *Nume, const char *Titlu, int L, int T, int W,
                       std::function<void()> Actiune)
{
    // The form owns the button and frees it, so callers keep a plain pointer. The action is copied
    // into the click handler, as the argument itself is gone by the time of a click.
    auto *b = new TQlvGlassButton(f);
    b->SetName(Nume);
    b->SetParent(Parinte);
    b->SetCaption(Titlu);
    b->SetBounds(L, T, W, 44);
    b->OnClick = [Actiune](TObject *) { Actiune(); };
    return b;
}
} // namespace

// Arguments fill the parameters from index 0, in the order given, so the list must follow the
// server procedure's own order. A failure of the call reaches the caller as an exception; those
// that have closed the tables catch it, reopen them and pass it on.
void TFormProdPret::Procedura(const char *Nume, std::initializer_list<Variant> Argumente)
{
    TQlvDBStoredProc p(nullptr);
    p.SetSqlConnection(Qlv32_MainSQLConnection);
    p.SetProcName(String("PKG_PRODCOMP.") + Nume);
    int i = 0;
    for (const Variant &v : Argumente)
        p.Params()[i++].SetValue(v);
    p.ExecProc();
}

// Keeps the cursor found at construction and puts it back at destruction, so the hourglass also
// goes away on an early return or an exception. Nested waits work too: the inner one restores the
// outer one's hourglass.
TFormProdPret::TAsteptare::TAsteptare() : vechi(int(Screen->Cursor()))
{
    Screen->SetCursor(crHourGlass);
}

TFormProdPret::TAsteptare::~TAsteptare()
{
    Screen->SetCursor(TCursor(vechi));
}

TFormProdPret::TFormProdPret(TComponent *AOwner, int64_t aCodProdComp, bool aRetGenerica, int32_t aModul,
                             bool aIndependentTransaction)
    : TQlvDBEditForm(AOwner), CodProdComp(aCodProdComp), RetGenerica(aRetGenerica),
      IndependentTransaction(aIndependentTransaction), Modul(aModul)
{
    // The order of the steps below matters. The temporary tables are emptied before anything is
    // loaded, the settings row exists before the controls bind to it, and the data sources exist
    // before InitPreturi attaches the price tables to them.
    SetName("FormProdPret");
    SetCaption("Antecalcul preturi productie - retete active in luna de lucru");
    FaraSalvare = false;
    if (KConst)
        if (TConstObj *c = KConst->GetConstObj("BancaCursPUV", true))
            BancaCursPUV = c->AsString();
    Qlv32_MainSQLConnection->ExecSQL("delete from tmp_manevra_preturi");
    Qlv32_MainSQLConnection->ExecSQL("delete from tmp_manevra_preturi_detalii");
    if (!IndependentTransaction)
        CommitDaca();
    CleanTemp(Qlv32_MainSQLConnection, false, false);
    CreeazaManevra();
    CreeazaFereastra();
    InitPreturi();
    // Without the articles module there is no view to prepare yet; MaterialEchivalent makes the
    // module on first use and calls this again.
    if (ArticoleDB)
        PregatesteEchivalente();
}

TFormProdPret::~TFormProdPret()
{
    // the module outlives the window: its view keeps none of the window's handlers
    if (ArticoleDB && FVedereEkiv && ArticoleDB->ViewObiecteEchivalente == FVedereEkiv)
    {
        FVedereEkiv->OnInfo = nullptr;
        FVedereEkiv->OnEkiv = nullptr;
        FVedereEkiv->OnShowPretIntrare = nullptr;
    }
    // The tables are members and are destroyed before the base class frees the data sources the
    // form owns. Detaching them here keeps the data sources from pointing at tables that are gone.
    DSPret->SetDataSet(nullptr);
    DSPretD->SetDataSet(nullptr);
    DSManevra->SetDataSet(nullptr);
}

// The settings live in a memory table with a single row, so that the edits and check boxes can
// bind to them by field name and HM can read them. The row is posted at the end with its defaults
// filled in.
void TFormProdPret::CreeazaManevra()
{
    TManevra = std::make_unique<TMemTable>();
    for (const char *c : {"Luni", "LuniExcluse", "Marja", "Cate", "TipOperatie", "PUGeneric", "OfertaUnica", "Reset"})
        TManevra->FieldDefs().Add(c, ftInteger, 0);
    TManevra->FieldDefs().Add("Curs", ftFloat, 0);
    TManevra->CreateDataSet();
    TManevra->Open();
    TManevra->Append();
    TManevra->FieldByName("TipOperatie")->SetAsInteger(1);
    TManevra->FieldByName("PUGeneric")->SetAsInteger(0);
    TManevra->FieldByName("OfertaUnica")->SetAsInteger(0);
    TManevra->FieldByName("Reset")->SetAsInteger(0);
    TManevra->FieldByName("Cate")->SetAsInteger(0);
    int32_t luni = int32_t(Constanta("LuniAnalizaPret")), excluse = int32_t(Constanta("LuniExclusePret")),
            marja = int32_t(Constanta("MarjaPret"));
    if (marja == 0)
        marja = 50;
    if (luni == 0)
        luni = 1;
    // At least one month must remain in the interval. With 3 months analysed and 3 excluded, 3 - 3
    // is below 1, so the exclusion becomes 2; with 1 month analysed it becomes 0.
    if (luni - excluse < 1)
        excluse = luni - 1;
    TManevra->FieldByName("Luni")->SetAsInteger(luni);
    TManevra->FieldByName("LuniExcluse")->SetAsInteger(excluse);
    TManevra->FieldByName("Marja")->SetAsInteger(marja);
    TManevra->FieldByName("Curs")->SetAsFloat(1);
    TManevra->Post();
}

void TFormProdPret::CreeazaFereastra()
{
    SetClientSize(1000, 680);
    SetPosition(poMainFormCenter);
    PTop = new TPanel(this);
    PTop->SetName("PTop");
    PTop->SetParent(this);
    PTop->SetBounds(0, 0, 1000, 196);
    DSManevra = new TDataSource(this);
    DSManevra->SetDataSet(TManevra.get());
    struct TEditare
    {
        TQlvDBActiveEdit *TFormProdPret::*Edit;
        const char *Nume, *Camp, *Eticheta;
        int L, T;
    };
    // Each row names the window's member to fill, so a new setting needs a row here, a member and
    // a field of the same name in CreeazaManevra.
    const TEditare editari[] = {
        {&TFormProdPret::ELuni, "ELuni", "Luni", "Analizez incepand cu cate luni in urma?", 4, 4},
        {&TFormProdPret::ELuniExcluse, "ELuniExcluse", "LuniExcluse", "Cate luni de la sfarsitul intervalului exclud?",
         4, 30},
        {&TFormProdPret::EMarja, "EMarja", "Marja", "%marja", 4, 56},
        {&TFormProdPret::ECate, "ECate", "Cate", "Pastreaza ultimele preturi", 4, 82}};
    for (const auto &e : editari)
    {
        auto *l = new TLabel(this);
        l->SetParent(PTop);
        l->SetCaption(e.Eticheta);
        l->SetBounds(e.L, e.T + 3, 280, 18);
        auto *ed = new TQlvDBActiveEdit(this);
        ed->SetName(e.Nume);
        ed->SetParent(PTop);
        ed->SetBounds(e.L + 290, e.T, 60, 22);
        ed->SetDataSource(DSManevra);
        ed->SetDataField(e.Camp);
        this->*e.Edit = ed;
    }
    struct TBifa
    {
        TQlvDBActiveCheckBox *TFormProdPret::*Bifa;
        const char *Nume, *Camp, *Titlu;
        int L, W;
    };
    const TBifa bife[] = {
        {&TFormProdPret::CBPUGeneric, "CBPUGeneric", "PUGeneric", "Pret materiale generice din descendenti", 4, 182},
        {&TFormProdPret::CBOfertaUnica, "CBOfertaUnica", "OfertaUnica", "Preluare preturi din oferta unica", 190, 182},
        {&TFormProdPret::CBReset, "CBReset", "Reset", "Cu reset", 376, 100}};
    for (const auto &b : bife)
    {
        auto *cb = new TQlvDBActiveCheckBox(this);
        cb->SetName(b.Nume);
        cb->SetParent(PTop);
        cb->SetCaption(b.Titlu);
        cb->SetBounds(b.L, 112, b.W, 22);
        cb->SetDataSource(DSManevra);
        cb->SetDataField(b.Camp);
        // The boxes write 1 and 0 into integer fields, which is why the code can compare HM of
        // them with numbers.
        cb->SetValueChecked("1");
        cb->SetValueUnchecked("0");
        this->*b.Bifa = cb;
    }
    BPrelPret =
        Buton(this, PTop, "BPrelPret", "Preluare#preturi#baza de date", 668, 4, 106, [this] { PreluarePreturi(); });
    bPrelProd = Buton(this, PTop, "bPrelProd", "Selectie#manuala#produse", 776, 4, 106, [this] { SelectieManuala(); });
    BPrelucrare = Buton(this, PTop, "BPrelucrare", "Preluare#preturi#din prelucrare", 884, 4, 106,
                        [this] { PreluareDinPrelucrare(); });
    BStare = Buton(this, PTop, "BStare", "Test depasire  %marja", 560, 50, 140, [this] { StariServer(); });
    BExtreme =
        Buton(this, PTop, "BExtreme", "Elimina extreme peste %marja", 702, 50, 140, [this] { EliminaExtreme(); });
    BUltimele =
        Buton(this, PTop, "BUltimele", "Pastreaza ultimele preturi", 844, 50, 146, [this] { PastreazaUltimele(); });
    BSave = Buton(this, PTop, "BSave", "Salvare pentru#prelucrare ulterioara", 668, 96, 106,
                  [this] { SalvarePentruMaiTarziu(); });
    BOfertaZero = Buton(this, PTop, "BOfertaZero", "Salveaza#preturile ZERO#in oferta fictiva", 776, 96, 106,
                        [this] { PreturiZeroInOferta(); });
    BOferta = Buton(this, PTop, "BOferta", "Preluare#preturi oferta#specificata", 884, 96, 106,
                    [this] { PreluarePretOferta(); });
    BOfertaMedie = Buton(this, PTop, "BOfertaMedie", "Aduc pret ZERO#din media ofertelor", 560, 4, 106,
                         [this] { PreturiZeroDinOferte(); });
    BXLS = Buton(this, PTop, "BXLS", "Preluare#preturi#din XLS", 560, 96, 106, [this] { ImportXLS(); });
    BListare = Buton(this, PTop, "BListare", "&Listare", 560, 142, 106, [this] { Listare(); });

    PLegenda = new TPanel(this);
    PLegenda->SetName("PLegenda");
    PLegenda->SetParent(this);
    PLegenda->SetBounds(0, 196, 1000, 24);
    struct TLegenda
    {
        TPanel *TFormProdPret::*Panou;
        const char *Nume, *Titlu;
        TColor Culoare;
        int L;
    };
    // These panels are more than a legend: the grids' drawing handlers take their cell colours
    // from them, so changing a colour here changes the cells as well.
    const TLegenda legende[] = {{&TFormProdPret::PGreen, "PGreen", "Green", TColor(11652466), 4},
                                {&TFormProdPret::PRed, "PRed", "Red", TColor(6188276), 108},
                                {&TFormProdPret::PBlack, "PBlack", "ZERO", clBlack, 212},
                                {&TFormProdPret::POferta, "POferta", "Oferta", TColor(11196923), 316}};
    for (const auto &l : legende)
    {
        auto *p = new TPanel(this);
        p->SetName(l.Nume);
        p->SetParent(PLegenda);
        p->SetCaption(l.Titlu);
        p->SetBounds(l.L, 2, 100, 20);
        p->SetColor(l.Culoare);
        p->Font()->SetColor(l.Culoare == clBlack ? clWhite : clBlack);
        this->*l.Panou = p;
    }

    DSPret = new TDataSource(this);
    DSPret->SetName("DSPret");
    gPret = new TQlvDBGrid(this);
    gPret->SetName("gPret");
    gPret->SetParent(this);
    gPret->SetBounds(4, 224, 660, 354);
    gPret->SetDataSource(DSPret);
    // The order of these columns is relied on elsewhere: ColoanaPret takes the column at index 1,
    // and the ellipsis button is put on the one at index 3.
    const struct
    {
        const char *Camp, *Titlu;
        int Latime;
    } coloane[] = {{"DENUMIRE", "Material", 220},
                   {"PRET", "Pret mediu", 100},
                   {"DEN_CLASEAS", "Clasa statistica", 100},
                   {"DENUMIREEKIV", "Material echivalent", 120},
                   {"OBJ_CODEXTERN", "Cod extern", 60},
                   {"OBJ_CODINTERN", "Cod intern", 60}};
    for (const auto &c : coloane)
    {
        TColumn *col = gPret->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetWidth(c.Latime);
    }
    gPret->Columns()->Items(3)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    gPret->OnEditButtonClick = [this](TObject *) { MaterialEchivalent(); };
    gPret->OnDrawColumnCell = [this](TObject *, const TRect &R, int, TColumn *Col, TGridDrawState S)
    {
        if (PretTable && PretTable->Active() && !PretTable->IsEmpty() && SameText(Col->FieldName(), "PRET"))
        {
            // The material's STARE picks the panel: 2 is a deviation over the margin, 3 a zero
            // price, 4 the offer colour, and other values are green.
            const int stare = int(reteta::Real(PretTable.get(), "STARE"));
            TPanel *p = stare == 2 ? PRed : stare == 3 ? PBlack : stare == 4 ? POferta : PGreen;
            const bool ales = S.Contains(gdSelected);
            gPret->Canvas()->Brush()->SetColor(ales ? clBlack : p->Color());
            gPret->Canvas()->Font()->SetColor(ales ? p->Color() : p->Font()->Color());
        }
        gPret->DefaultDrawColumnCell(R, 0, Col, S);
    };
    ButoaneFiltru(this, this, 4, 582, 200, 24,
                  {{&BToate, "BToate", "Afiseaza toate inregistrarile", ""},
                   {&BAbateri, "BAbateri", "Afiseaza abateri mari", "Stare=2"},
                   {&BZero, "BZero", "Afiseaza preturi ZERO", "Pret=0"}},
                  [this](const String &f) { FiltreazaMateriale(f); });

    DSPretD = new TDataSource(this);
    DSPretD->SetName("DSPretD");
    gPretD = new TQlvDBGrid(this);
    gPretD->SetName("gPretD");
    gPretD->SetParent(this);
    gPretD->SetBounds(668, 224, 328, 354);
    gPretD->SetDataSource(DSPretD);
    gPretD->SetReadOnly(true);
    const struct
    {
        const char *Camp, *Titlu;
        int Latime;
    } detalii[] = {
        {"ORDINE", "#", 30}, {"DATAACHIZ", "Data intr.", 80}, {"PRET", "Pret intr.", 100}, {"CANT", "Cant", 80}};
    for (const auto &c : detalii)
    {
        TColumn *col = gPretD->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetWidth(c.Latime);
    }
    gPretD->OnDrawColumnCell = [this](TObject *, const TRect &R, int, TColumn *Col, TGridDrawState S)
    {
        if (PretDTable && PretDTable->Active() && !PretDTable->IsEmpty())
        {
            // In the details 4 has another meaning than for a material: GetStare gives it to the
            // reference price and to prices equal to it, and the whole row is then green. For
            // other states only the price cell is coloured.
            const int stare = int(reteta::Real(PretDTable.get(), "STARE"));
            TPanel *p = nullptr;
            if (stare == 4)
                p = PGreen;
            else if (SameText(Col->FieldName(), "PRET"))
                p = stare == 2 ? PRed : stare == 3 ? PBlack : PGreen;
            if (p)
            {
                gPretD->Canvas()->Brush()->SetColor(p->Color());
                gPretD->Canvas()->Font()->SetColor(p->Font()->Color());
            }
        }
        gPretD->DefaultDrawColumnCell(R, 0, Col, S);
    };

    PAprobare = new TPanel(this);
    PAprobare->SetName("PAprobare");
    PAprobare->SetParent(this);
    PAprobare->SetBounds(0, 610, 1000, 70);
    CBPretRef = new TCheckBox(this);
    CBPretRef->SetName("CBPretRef");
    CBPretRef->SetParent(PAprobare);
    CBPretRef->SetCaption("Actualizare pret de referinta in retete");
    CBPretRef->SetBounds(4, 4, 300, 22);
    CBPretNom = new TCheckBox(this);
    CBPretNom->SetName("CBPretNom");
    CBPretNom->SetParent(PAprobare);
    CBPretNom->SetCaption("Actualizare pret prestabilit in nomenclatorul de articole");
    CBPretNom->SetBounds(4, 30, 340, 22);
    RGTipPretDin = new TRadioGroup(this);
    RGTipPretDin->SetName("RGTipPretDin");
    RGTipPretDin->SetParent(PAprobare);
    RGTipPretDin->SetCaption("Conform Tip pret din");
    RGTipPretDin->SetBounds(350, 2, 200, 64);
    RGTipPretDin->Items()->Add("Nomenclator");
    RGTipPretDin->Items()->Add("Reteta generica");
    RGTipPretDin->SetItemIndex(0);
    RGTipPretDin->SetEnabled(false);
    // The choice of the price type's source applies to the nomenclature update, so it can be
    // changed only while that box is checked.
    CBPretNom->OnClick = [this](TObject *) { RGTipPretDin->SetEnabled(CBPretNom->Checked()); };
    BOk = Buton(this, PAprobare, "BOk", "Preturi ok#...continua calculul", 560, 12, 160, [this] { Aprobare(); });
    BIesire = new TQlvNiceButton(this);
    BIesire->SetName("BIesire");
    BIesire->SetParent(this);
    BIesire->SetCaption("I&esire");
    BIesire->SetBounds(890, 630, 100, 36);
    BIesire->SetModalResult(mrOk);
}

void TFormProdPret::InitPreturi()
{
    // LoadPreturi fills the temporary tables for this Modul before they are opened, so the first
    // opening already shows what it brought.
    Procedura("LoadPreturi", {Variant(Modul)});
    PretTable = std::make_unique<TQlvDBSQLTable>(nullptr);
    PretTable->SetConnection(Qlv32_MainSQLConnection);
    PretTable->SetSQLText("select * from tmp_manevra_preturi");
    // The key tells the updates which row to write: one row for each object here, and one for each
    // object and order number in the details below.
    PretTable->UpdateOptions().KeyFields = "codobiect";
    PretTable->AfterScroll = [this](TDataSet *) { FiltreazaDetalii(); };
    PretDTable = std::make_unique<TQlvDBSQLTable>(nullptr);
    PretDTable->SetConnection(Qlv32_MainSQLConnection);
    PretDTable->SetSQLText("select * from tmp_manevra_preturi_detalii");
    PretDTable->UpdateOptions().KeyFields = "codobiect;ordine";
    // A detail added by hand takes the object and article of the current material, without which
    // the filter set by FiltreazaDetalii would hide it. Its order number follows the rows counted
    // so far: after 3 rows it is 4.
    PretDTable->OnNewRecord = [this](TDataSet *d)
    {
        if (!PretTable->Active() || PretTable->IsEmpty())
            return;
        d->FieldByName("CODOBIECT")->SetValue(PretTable->FieldByName("CODOBIECT")->Value());
        d->FieldByName("CODARTICOL")->SetValue(PretTable->FieldByName("CODARTICOL")->Value());
        d->FieldByName("ORDINE")->SetAsInteger(d->RecordCount() + 1);
    };
    PretDTable->AfterPost = [this](TDataSet *)
    {
        // The price is recalculated only when the posted row had its PRET changed and no bulk step
        // is running. The flag is cleared first, because RecalculPretMediu posts detail rows
        // itself and would otherwise come back here.
        if (FPretModificat && !SkipChanges)
        {
            FPretModificat = false;
            RecalculPretMediu();
        }
    };
    DeschideTabele();
}

void TFormProdPret::DeschideTabele()
{
    // The details open first, so they are ready when the materials' scroll handler asks for them.
    // The change handler and formats are set after each opening, since the fields are created anew
    // when a table opens.
    PretDTable->Open();
    PretDTable->SetIndexFieldNames("ORDINE");
    PretDTable->FieldByName("PRET")->OnChange = [this](TField *) { FPretModificat = true; };
    PretDTable->FieldByName("PRET")->SetDisplayFormat("#,##0.00#####");
    PretDTable->FieldByName("DATAACHIZ")->SetEditMask("99.99.9999");
    PretTable->Open();
    PretTable->FieldByName("PRET")->SetDisplayFormat("#,##0.00#####");
    DSPretD->SetDataSet(PretDTable.get());
    DSPret->SetDataSet(PretTable.get());
    FiltreazaDetalii();
}

void TFormProdPret::InchideTabele()
{
    // The grids are detached before the tables close and attached again by DeschideTabele, so they
    // never draw from a table that is being reloaded.
    DSPret->SetDataSet(nullptr);
    DSPretD->SetDataSet(nullptr);
    PretTable->Close();
    PretDTable->Close();
}

// Posts the row being edited, then sends the pending changes to the server. Server procedures read
// the temporary tables, so callers use this before such calls. A table that is closed or has no
// changes is left alone.
void TFormProdPret::Aplica(TQlvDBSQLTable *Q)
{
    if (!Q->Active())
        return;
    reteta::PosteazaDacaEditeaza(Q);
    if (!Q->UpdatesPending())
        return;
    // ApplyUpdates(0) tolerates no failed row. On an error the exception leaves before
    // CommitUpdates, so the changes remain pending and are not taken for written.
    if (Q->ApplyUpdates(0) != 0)
        throw Exception("Preturile nu au putut fi scrise: " + Q->RowError());
    Q->CommitUpdates();
}

// Months are counted as year * 12 + month, as the query in PreiaEchivalent does. With a working
// month of 24300, Luni 3 and LuniExcluse 1, the interval runs from 24298 to 24299, both included.
int64_t TFormProdPret::IntervalStart() const
{
    const int64_t w = g_AnLuna ? g_AnLuna->Lucru().Cod() : 0;
    return w - HM("Luni") + 1;
}

int64_t TFormProdPret::IntervalEnd() const
{
    const int64_t w = g_AnLuna ? g_AnLuna->Lucru().Cod() : 0;
    return w - HM("LuniExcluse");
}

// An emptied setting counts as 0. The value is the field's current one, so callers that depend on
// what was just typed post the settings row first.
int32_t TFormProdPret::HM(const char *Camp) const
{
    TField *f = TManevra->FieldByName(Camp);
    return f->IsNull() ? 0 : int32_t(f->AsInteger());
}

TColumn *TFormProdPret::ColoanaPret() const
{
    return gPret->Columns()->Items(1);
}

int TFormProdPret::Intreaba(const String &Msg, const String &Capt, TMsgDlgType Tip, TMsgDlgButtons Butoane)
{
    // When Mesaj is set it answers in place of the dialog, so the questions can be handled without
    // showing a window.
    if (Mesaj)
        return Mesaj(Msg, Capt, Tip, Butoane);
    return MultiLangMsgDlg(Msg, Capt, Tip, taCenter, Butoane, Butoane.Contains(mbNo) ? mbNo : mbOK, 0);
}

void TFormProdPret::Eroare(const String &Msg)
{
    Intreaba(Msg, "Eroare", mtError, {mbOK});
}

void TFormProdPret::Beep()
{
    if (Semnal)
        Semnal();
    else
        MessageBeep(0);
}

void TFormProdPret::Finish()
{
    if (Qlv_Testare)
        Intreaba("Finish", String(), mtInformation, {mbOK});
}

void TFormProdPret::DoShow()
{
    TQlvDBEditForm::DoShow();
    const int64_t tip = Constanta("TipEvaluarePret");
    // Values outside 1 to 3 fall back to 2, the mean. This also keeps the index into the captions
    // within range: 2 picks the caption at index 1.
    TipEvaluarePret = tip >= 1 && tip <= 3 ? int32_t(tip) : 2;
    const char *titluri[] = {"Pret maxim", "Pret mediu", "Pret minim"};
    ColoanaPret()->Title()->SetCaption(titluri[TipEvaluarePret - 1]);
    // Opened from a recipe, the window offers the nomenclature update for a generic recipe only.
    // Opened otherwise, Modul 1 hides the approval, the zero-price offer and the take-over of
    // saved processing.
    if (DinReteta)
        CBPretNom->SetEnabled(RetGenerica);
    else
    {
        PAprobare->SetVisible(Modul != 1);
        BOfertaZero->SetVisible(Modul != 1);
        BPrelucrare->SetVisible(Modul != 1);
    }
    CBReset->SetEnabled(HM("OfertaUnica") > 0);
    BSave->SetVisible(CodProdComp == 0);
    // For a single recipe the prices are taken over at once; with no recipe given the user starts
    // the take-over with a button.
    if (CodProdComp > 0)
        PreluarePreturi();
}

void TFormProdPret::ReadChild()
{
    try
    {
        // Only these three settings are kept between openings; the months, the margin and the
        // number of prices start from the constants or defaults in CreeazaManevra.
        Scrie(TManevra.get(), "PUGeneric", LoadInteger("PUGeneric", 0));
        Scrie(TManevra.get(), "OfertaUnica", LoadInteger("OfertaUnica", 0));
        Scrie(TManevra.get(), "Reset", LoadInteger("Reset", 0));
        reteta::PosteazaDacaEditeaza(TManevra.get());
    }
    catch (const Exception &)
    {
        // settings that cannot be read leave the defaults
        TManevra->Cancel();
        qlvdata::TraceIgnoredError("TFormProdPret::ReadChild");
    }
}

void TFormProdPret::WriteChild()
{
    try
    {
        // A box just ticked may still be in an open edit, so it is posted before the values are
        // read.
        reteta::PosteazaDacaEditeaza(TManevra.get());
        SaveInteger("PUGeneric", HM("PUGeneric"), -1);
        SaveInteger("OfertaUnica", HM("OfertaUnica"), -1);
        SaveInteger("Reset", HM("Reset"), -1);
    }
    catch (const Exception &)
    {
        qlvdata::TraceIgnoredError("TFormProdPret::WriteChild");
    }
}

bool TFormProdPret::LuniValide()
{
    // The typed values are posted before the test. As HM turns an empty field into 0, an empty
    // Luni is refused while an empty LuniExcluse passes as no month excluded.
    reteta::PosteazaDacaEditeaza(TManevra.get());
    if (HM("Luni") < 1 || HM("LuniExcluse") < 0)
    {
        Eroare("Numar invalid de luni incluse in analiza !");
        return false;
    }
    return true;
}

void TFormProdPret::PreluarePreturi()
{
    reteta::PosteazaDacaEditeaza(TManevra.get());
    // The mode for generic materials is told to the server before GetPreturi runs, so that it is
    // in place when the prices are read.
    Procedura("SetLucruCuGenerice", {Variant(HM("PUGeneric"))});
    if (!LuniValide())
        return;
    CitestePreturi(false);
    Finish();
}

// The server's prices of the interval, of every active recipe or (Manual) of the recipes chosen by hand; the tables
// are closed meanwhile and opened again however the call ends.
void TFormProdPret::CitestePreturi(bool Manual)
{
    TAsteptare ceas;
    // Pending price changes are written before the tables are closed for the server's call.
    Aplica(PretTable.get());
    InchideTabele();
    // The margin sent with this call is remembered, so that EliminaExtreme can tell whether the
    // user has changed it since.
    OldMarja = HM("Marja");
    try
    {
        // A CodProdComp below 1 is sent as 0, the form used when the window was opened for no
        // particular recipe.
        Procedura("GetPreturi",
                  {Variant(double(IntervalStart())), Variant(double(IntervalEnd())),
                   Variant(double(CodProdComp < 1 ? 0 : CodProdComp)), Variant(HM("Marja")), Variant(Manual)});
    }
    catch (...)
    {
        DeschideTabele();
        throw;
    }
    DeschideTabele();
}

void TFormProdPret::SelectieManuala()
{
    if (!LuniValide())
        return;
    // The current selection is copied to memory before the dialog opens, as the dialog's list is
    // shared through the temporary table.
    std::vector<String> alese;
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("select * from tmp_manevra_liste where filtru = 'CODPRODCOMP' ");
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            alese.push_back(q.FieldByName("VALOARE")->AsString());
    }
    const bool ok = SelectieProduse ? SelectieProduse() : DoSelProdAnteC();
    if (ok)
    {
        CitestePreturi(true);
        return;
    }
    // After a cancelled dialog the list is emptied and the earlier values are put back one by one,
    // so the next take-over or approval works with the selection from before.
    Qlv32_MainSQLConnection->ExecSQL("delete FROM tmp_manevra_liste where filtru = 'CODPRODCOMP'");
    if (!IndependentTransaction)
        CommitDaca();
    for (const String &v : alese)
        SetFiltre(Qlv32_MainSQLConnection, "CODPRODCOMP", v, String(), String(), String(), String(), false);
}

// Runs at every move in the materials and after each reload, so the details follow the current
// material. It returns quietly while either table is closed, which happens during opening and
// reloading.
void TFormProdPret::FiltreazaDetalii()
{
    if (!PretDTable || !PretDTable->Active() || !PretTable->Active())
        return;
    PretDTable->SetFiltered(false);
    if (PretTable->IsEmpty())
    {
        // With no material shown, a filter on object -1 empties the details instead of leaving
        // those of the last material on screen.
        PretDTable->SetFilter("CodObiect = -1");
        PretDTable->SetFiltered(true);
        return;
    }
    String filtru;
    // With generic pricing on, the details of all objects of the same article are shown together,
    // and RecalculPretMediu then prices the material from all of them.
    if (HM("PUGeneric") == 1)
        filtru = "CodArticol = " + IntToStr(PretTable->FieldByName("CODARTICOL")->AsLargeInt());
    else
        // an equivalent's purchases are kept under the material's own object (PreiaEchivalent): filtered by the
        // equivalent they would vanish
        filtru = "CodObiect = " + IntToStr(PretTable->FieldByName("CODOBIECT")->AsLargeInt());
    PretDTable->SetFilter(filtru);
    PretDTable->SetFiltered(true);
    PretDTable->First();
}

// Works on the details as filtered, so the caller must have filtered them for the current
// material. With no details it leaves the material's price as it is, which also keeps the division
// by n from meeting a zero.
void TFormProdPret::RecalculPretMediu()
{
    if (PretDTable->IsEmpty())
        return;
    reteta::PosteazaDacaEditeaza(PretDTable.get());
    const bool salt = SkipChanges;
    // The renumbering below posts rows; the flag keeps AfterPost from starting another
    // recalculation for each. The former value is put back afterwards, because a caller may have
    // set it for a longer step.
    SkipChanges = true;
    double suma = 0, maxim = 0, minim = 2147483647.0;
    int n = 0;
    for (PretDTable->First(); !PretDTable->Eof(); PretDTable->Next())
    {
        ++n;
        // Gaps left by deleted rows are closed as the walk goes: order numbers 1, 3, 4 become 1,
        // 2, 3.
        if (int(reteta::Real(PretDTable.get(), "ORDINE")) != n)
        {
            Scrie(PretDTable.get(), "ORDINE", n);
            reteta::PosteazaDacaEditeaza(PretDTable.get());
        }
        const double p = reteta::Real(PretDTable.get(), "PRET");
        suma += p;
        maxim = std::max(maxim, p);
        minim = std::min(minim, p);
    }
    SkipChanges = salt;
    // Prices 4, 6 and 11 give 11 for type 1, 4 for type 3 and otherwise the plain mean 21 / 3 = 7.
    // Quantities are not weighed here, unlike in PreiaEchivalent.
    const double pret = TipEvaluarePret == 1 ? maxim : TipEvaluarePret == 3 ? minim : suma / n;
    Scrie(PretTable.get(), "PRET", pret);
    SeteazaStare();
}

// A zero price makes the state 3 whatever it was. State 4 of a material with a price is kept;
// otherwise GetStare judges the details and marks them too.
void TFormProdPret::SeteazaStare()
{
    if (reteta::Real(PretTable.get(), "PRET") == 0)
        Scrie(PretTable.get(), "STARE", 3);
    else if (int(reteta::Real(PretTable.get(), "STARE")) != 4)
    {
        const int32_t stare = GetStare();
        Scrie(PretTable.get(), "STARE", stare);
    }
    reteta::PosteazaDacaEditeaza(PretTable.get());
}

// Looks for the price that the fewest purchases deviate from, and marks the others by their
// distance from it. With a margin of 50 and prices 10, 11, 30, in that order, 30 has two
// deviations and 11 and 10 one each, so 11 is the reference. Then 10 gets 1, 11 gets 4, and 30,
// being 19 away with 5.5 allowed, gets 2, as does the material.
int32_t TFormProdPret::GetStare()
{
    if (PretDTable->IsEmpty())
        return 1;
    const double m = HM("Marja") / 100.0;
    const int64_t obiect = PretTable->FieldByName("CODOBIECT")->AsLargeInt();
    // every purchase of the material's object, whatever the filter shows
    std::vector<double> toate;
    {
        TMemTable c(nullptr);
        // The clone has its own filter and position, so all rows can be read without disturbing
        // what the details grid shows.
        c.CloneCursor(*PretDTable, true, false);
        c.SetFiltered(false);
        for (c.First(); !c.Eof(); c.Next())
            if (c.FieldByName("CODOBIECT")->AsLargeInt() == obiect)
                toate.push_back(reteta::Real(&c, "PRET"));
    }
    const bool salt = SkipChanges;
    SkipChanges = true;
    int32_t rezultat = 1;
    double referinta = 0;
    int celMaiBun = std::numeric_limits<int32_t>::max();
    // The walk starts from the highest order number and only a strictly smaller count replaces the
    // reference, so among equals the price with the highest number wins.
    for (PretDTable->Last(); !PretDTable->Bof(); PretDTable->Prior())
    {
        const double p = reteta::Real(PretDTable.get(), "PRET");
        // One zero price makes the result 3, and the second pass is then skipped: the other
        // details keep the states they had.
        if (p == 0)
        {
            Scrie(PretDTable.get(), "STARE", 3);
            reteta::PosteazaDacaEditeaza(PretDTable.get());
            rezultat = 3;
        }
        // The allowed distance is a share of the price being tried, not of the one compared with
        // it: at 50 percent, 30 tolerates 15 while 10 tolerates 5.
        const int abateri =
            int(std::count_if(toate.begin(), toate.end(), [&](double q) { return std::fabs(p - q) > p * m; }));
        if (abateri < celMaiBun)
        {
            celMaiBun = abateri;
            referinta = p;
        }
    }
    if (rezultat != 3)
        for (PretDTable->First(); !PretDTable->Eof(); PretDTable->Next())
        {
            const double d = std::fabs(referinta - reteta::Real(PretDTable.get(), "PRET"));
            int32_t stare = 1;
            if (d == 0)
                stare = 4;
            else if (d > referinta * m)
            {
                stare = 2;
                rezultat = 2;
            }
            Scrie(PretDTable.get(), "STARE", stare);
            reteta::PosteazaDacaEditeaza(PretDTable.get());
        }
    SkipChanges = salt;
    return rezultat;
}

void TFormProdPret::StariServer()
{
    reteta::PosteazaDacaEditeaza(TManevra.get());
    TAsteptare ceas;
    // The filters are lifted and the edits written so that the server judges all the rows as the
    // user left them; the states it sets are seen after the tables are reopened.
    PretTable->SetFiltered(false);
    PretDTable->SetFiltered(false);
    Aplica(PretTable.get());
    Aplica(PretDTable.get());
    InchideTabele();
    try
    {
        Procedura("SeteazaStare", {Variant(HM("Marja"))});
    }
    catch (...)
    {
        // The tables are opened again even when the call fails, otherwise the window would remain
        // with empty grids; the error still goes on to the caller.
        DeschideTabele();
        throw;
    }
    DeschideTabele();
}

void TFormProdPret::FiltreazaMateriale(const String &Filtru)
{
    PretTable->SetFiltered(false);
    PretTable->SetFilter(Filtru);
    PretTable->SetFiltered(!Filtru.isEmpty());
    // The grid's own cell and list filters are cleared as well, so they do not narrow the result
    // of the button just pressed.
    gPret->ClearFilterCells(0);
    gPret->ClearFilterList();
    // zero prices are filled in one go from the title's button
    if (auto *c = dynamic_cast<TQlvDBColumn *>(ColoanaPret()))
        c->SetIsAutoComplete(Filtru == "Pret=0");
    // The current material may have changed or vanished under the new filter, so the details are
    // filtered again.
    FiltreazaDetalii();
}

void TFormProdPret::PregatesteEchivalente()
{
    TQlvDBDataViewInfo *v = ArticoleDB ? ArticoleDB->ViewObiecteEchivalente : nullptr;
    // A view already prepared is left alone, so the method can be called repeatedly. The handlers
    // capture this window, which is why the destructor removes them from the view.
    if (!v || v == FVedereEkiv)
        return;
    FVedereEkiv = v;
    v->UseDate = v->UseInfo = v->UseEkiv = true;
    v->OnInfo = [this](TDataSet *d, TComponent *t, TDateTime r, bool stoc, bool rezervari, bool previzionat,
                       bool alte, int gestiune, int cont)
    {
        auto *text = dynamic_cast<TRichEdit *>(t);
        if (!d || !text || d->IsEmpty())
            return;
        GetInfoStoc(r, d->FieldByName("CODOBIECT")->AsLargeInt(), CodObiectEkiv, 1, String(), text, DenEkiv,
                    ParitateEkiv, stoc, rezervari, previzionat, alte, gestiune, cont);
    };
    v->OnEkiv = [this](TDataSet *d)
    {
        if (!d || d->IsEmpty())
            return;
        // The chosen equivalent is remembered here because the OnInfo handler passes it on to
        // GetInfoStoc.
        CodObiectEkiv = d->FieldByName("CODOBIECT")->AsLargeInt();
        // no articles search form is known here, so its "CodGrupa" filter is not applied: the view is refreshed
        const Variant o = d->FieldByName("CODOBIECT")->Value();
        if (d->FieldByName("CODGRUPA")->AsLargeInt() <= 0)
            return;
        // Refreshing can move the cursor, so the object is noted beforehand and located again
        // afterwards.
        d->Refresh();
        d->Locate("CODOBIECT", o);
    };
    v->OnShowPretIntrare = [](TDataSet *d)
    {
        if (d && !d->IsEmpty())
            ViewPretIntrare(d->FieldByName("CODOBIECT")->AsLargeInt(), true);
    };
    // a view made before takes its handlers when it was made
    if (TDataSet *d = v->FindView(0))
        if (TQlvDBDataViewProps *p = GetDataViewProps(d))
        {
            p->OnInfo = v->OnInfo;
            p->OnEkiv = v->OnEkiv;
        }
}

void TFormProdPret::MaterialEchivalent()
{
    if (!PretTable->Active() || PretTable->IsEmpty())
        return;
    const int64_t obiect = PretTable->FieldByName("CODOBIECT")->AsLargeInt();
    int64_t ekiv = 0;
    String den;
    bool ales = false;
    // When AlegeEchivalent is set it makes the choice and the articles view is not touched.
    if (AlegeEchivalent)
        ales = AlegeEchivalent(obiect, ekiv, den);
    else
    {
        if (!ArticoleDB)
            TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
        // Called again here because the module may have been made just above, after the
        // constructor had skipped this step.
        PregatesteEchivalente();
        SetObiectEchivalat(obiect);
        TDataSet *v = ArticoleDB->ViewObiecteEchivalente ? ArticoleDB->ViewObiecteEchivalente->GetView(0) : nullptr;
        if (!v)
            return;
        // The view is reopened after SetObiectEchivalat, so that it reads the equivalents of this
        // material and not those of the previous one.
        v->Close();
        v->Open();
        if (v->IsEmpty())
        {
            Eroare("Nu au fost definite echivalente pentru acest articol.");
            return;
        }
        // The search starts on the equivalent already chosen for the material, or on the material
        // itself when there is none.
        const int64_t curent = int64_t(reteta::Real(PretTable.get(), "CODOBIECTEKIV"));
        v->Locate("CodObiect", Variant(double(curent >= 1 ? curent : obiect)));
        TQlvDBDataViewProps *props = GetDataViewProps(v);
        QChar key(13);
        if (props && props->ShowSearch(key, nullptr, -1, -1, 0) == 1)
        {
            ales = true;
            ekiv = v->FieldByName("CodObiect")->AsLargeInt();
            TField *d = v->FindField("DenObiect");
            den = d ? d->AsString() : String();
        }
    }
    // A cancelled search or a code of 0 leaves the material and its details untouched.
    if (ales && ekiv > 0)
        PreiaEchivalent(ekiv, den);
}

// Replaces the material's purchases with those of the equivalent and prices it from them. The new
// rows keep the material's own object code, and the material row records the equivalent's code and
// name.
void TFormProdPret::PreiaEchivalent(int64_t CodObiectEkiv, const String &DenEkiv)
{
    const int64_t obiect = PretTable->FieldByName("CODOBIECT")->AsLargeInt();
    const bool salt = SkipChanges;
    // Writing PRET in each new row sets the change flag, and without SkipChanges every post would
    // start a recalculation in the middle of the copying.
    SkipChanges = true;
    Scrie(PretTable.get(), "CODOBIECTEKIV", double(CodObiectEkiv));
    Scrie(PretTable.get(), "DENUMIREEKIV", DenEkiv);
    reteta::PosteazaDacaEditeaza(PretTable.get());
    // the material's own details go, whatever the filter shows
    PretDTable->SetFiltered(false);
    // Delete already brings the following row under the cursor, so Next is called only for rows
    // that stay; calling it after a deletion would skip one.
    for (PretDTable->First(); !PretDTable->Eof();)
        if (PretDTable->FieldByName("CODOBIECT")->AsLargeInt() == obiect)
            PretDTable->Delete();
        else
            PretDTable->Next();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The unit price is the entry price less its markup, so 12 with a markup of 2 counts as 10.
    // Zero prices, zero quantities and entries with a nonzero import type are left out. The newest
    // purchase comes first and gets order number 1, which is what PastreazaUltimele expects when
    // it keeps the lowest numbers.
    q.SetSQLText("SELECT s.codnirstoc, s.dataachiz, COALESCE(s.pret, 0) - COALESCE(s.adaos, 0) AS pu, "
                 "COALESCE(s.cantnir, s.cantitate) AS cant, o.codarticol "
                 "FROM <OWNER>.nirstoc s JOIN <OWNER>.nir n ON n.codnir = s.codnir "
                 "JOIN <OWNER>.nartobj o ON o.codobiect = s.codobiect "
                 "JOIN <OWNER>.intrari i ON i.codintr = n.codintr "
                 "LEFT JOIN <OWNER>.dvi d ON d.codintr = n.codintr "
                 "WHERE s.codobiect = :ekiv "
                 "AND EXTRACT(YEAR FROM s.dataachiz) * 12 + EXTRACT(MONTH FROM s.dataachiz) BETWEEN :deLa AND :panaLa "
                 "AND COALESCE(s.pret, 0) - COALESCE(s.adaos, 0) <> 0 AND COALESCE(s.cantnir, s.cantitate, 0) <> 0 "
                 "AND COALESCE(d.tipimport, 0) = 0 ORDER BY s.dataachiz DESC, s.codnirstoc DESC");
    q.ParamByName("ekiv").SetAsLargeInt(CodObiectEkiv);
    q.ParamByName("deLa").SetAsLargeInt(IntervalStart());
    q.ParamByName("panaLa").SetAsLargeInt(IntervalEnd());
    q.Open();
    double suma = 0, cantitate = 0, maxim = 0, minim = 2147483647.0;
    int ordine = 0;
    for (q.First(); !q.Eof(); q.Next())
    {
        const double pu = reteta::Real(&q, "PU"), cant = reteta::Real(&q, "CANT");
        PretDTable->Append();
        PretDTable->FieldByName("CODOBIECT")->SetAsFloat(double(obiect));
        PretDTable->FieldByName("CODARTICOL")->SetValue(q.FieldByName("CODARTICOL")->Value());
        PretDTable->FieldByName("CODNIRSTOC")->SetValue(q.FieldByName("CODNIRSTOC")->Value());
        PretDTable->FieldByName("ORDINE")->SetAsInteger(++ordine);
        PretDTable->FieldByName("DATAACHIZ")->SetValue(q.FieldByName("DATAACHIZ")->Value());
        PretDTable->FieldByName("PRET")->SetAsFloat(pu);
        PretDTable->FieldByName("CANT")->SetAsFloat(cant);
        PretDTable->FieldByName("STARE")->SetAsInteger(1);
        PretDTable->Post();
        suma += cant * pu;
        cantitate += cant;
        maxim = std::max(maxim, pu);
        minim = std::min(minim, pu);
    }
    // The mean is weighted by quantity: 10 units at 2 and 30 at 4 give 140 / 40 = 3.5. When no
    // purchase qualifies the price becomes 0 for each type, so the starting value of minim is not
    // written as a price.
    double pret = cantitate == 0 ? 0 : QlvRound(suma / cantitate, 7);
    if (TipEvaluarePret == 1)
        pret = ordine ? maxim : 0;
    else if (TipEvaluarePret == 3)
        pret = ordine ? minim : 0;
    // The copied prices have set the flag; left on, it would make the next unrelated post of a
    // detail replace this weighted price with the plain mean.
    FPretModificat = false;
    SkipChanges = salt;
    Scrie(PretTable.get(), "PRET", pret);
    reteta::PosteazaDacaEditeaza(PretTable.get());
    FiltreazaDetalii();
}

// The server saves from its temporary tables, so the filters are lifted and both tables are
// written before SavePreturi is called.
void TFormProdPret::SalvarePentruMaiTarziu()
{
    TAsteptare ceas;
    PretTable->SetFiltered(false);
    PretDTable->SetFiltered(false);
    Aplica(PretTable.get());
    Aplica(PretDTable.get());
    Procedura("SavePreturi", {Variant(Modul)});
    Actiune = 0;
    // Tells DoClose that a saved state exists, so closing neither asks about saving nor deletes
    // it.
    SaveCreated = true;
    PretTable->First();
    FiltreazaDetalii();
}

void TFormProdPret::StergeSalvarea()
{
    // Modul 1 keeps its saved state in the tables without a suffix and the others in those ending
    // in _p, so clearing one does not touch the other. The deletes have no condition and empty the
    // whole tables.
    const String s = Modul == 1 ? String() : String("_p");
    for (const char *t : {"manevra_preturi", "manevra_preturi_d", "manevra_prodcomp_clona", "manevra_prodman_clona",
                          "manevra_prodmat_clona"})
        Qlv32_MainSQLConnection->ExecSQL(String("delete FROM ") + t + s);
    // an opener that manages the transaction holds the approval's recipe locks in it: it commits, not the window
    if (!IndependentTransaction)
        CommitDaca();
}

void TFormProdPret::DoClose(TCloseAction &Action)
{
    // Three cases meet here: after an approval the saved state is deleted without a question,
    // after an explicit save it is kept, and otherwise the user chooses. Declining deletes the
    // saved state too, including one left from an earlier session.
    if (FaraSalvare)
        StergeSalvarea();
    else if (!SaveCreated)
    {
        if (Intreaba("Datele se vor pierde#Salvez pentru o prelucrarea ulterioara ?", "Confirmare", mtConfirmation,
                     mbYesNo) == mrYes)
            SalvarePentruMaiTarziu();
        else
            StergeSalvarea();
    }
    TQlvDBEditForm::DoClose(Action);
}
