// The trial balance cumulated over firms: export of the current firm's balance file and cumulation of other firms'.
#include "accounting/charts/ListBalFirmeFrm.h"

#include "accounting/charts/PlanContComun.h"

#include "lists/ListUtils.h"
#include "lists/Lista.h"
#include "lists/QlvSaveRestore.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

namespace
{
// Positions of the balance rows (files and TMP_LIST_BALCUMUL).
constexpr int PosSimbol = 0, PosClasa = 1, PosTip = 2, PosBalSint = 3, PosNivel = 4, PosSume = 5, NrSume = 16,
              PosSimbolSint = 37, PosCodCont = 38, PosMarcaj = 42;

// The default mrNone leaves the form open on a click; only buttons given another result, such as
// bOk and bCancel, close it. Owner frees the button, Parent shows it.
TQlvGlassButton *Buton(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption, int L, int T,
                       int W, TModalResult r = mrNone)
{
    auto *b = new TQlvGlassButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 26);
    b->SetModalResult(r);
    return b;
}

// Each panel is aligned to the top, so its vertical place comes from its order among the visible
// panels. The constructor fixes that order by assigning tops.
TPanel *Panou(TComponent *Owner, TWinControl *Parent, const char *Name, int Height)
{
    auto *p = new TPanel(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetAlign(alTop);
    p->SetHeight(Height);
    p->SetCaption(String());
    return p;
}

// The first option is selected once the items exist, as an index needs an item to point to.
// Callers attach OnClick afterwards, so building the group runs no handler of theirs.
TRadioGroup *Grup(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption,
                  std::initializer_list<const char *> Items, int L, int T, int W, int H)
{
    auto *g = new TRadioGroup(Owner);
    g->SetName(Name);
    g->SetParent(Parent);
    g->SetCaption(Caption);
    for (const char *i : Items)
        g->Items()->Add(i);
    g->SetItemIndex(0);
    g->SetBounds(L, T, W, H);
    return g;
}

TLabel *Eticheta(TComponent *Owner, TWinControl *Parent, const String &Caption, int L, int T)
{
    auto *l = new TLabel(Owner);
    l->SetParent(Parent);
    l->SetCaption(Caption);
    l->SetLeft(L);
    l->SetTop(T);
    return l;
}

// A null amount counts as zero, and the test is made on the decimal value, so there is no floating
// point rounding to allow for.
bool EsteZero(TField *f)
{
    return f->IsNull() || f->AsBCD().IsZero();
}

// Removes spaces anywhere in the text, not just at the ends: " 4 01" gives "401". Positions in
// Copy start at 1.
String FaraBlancuri(const String &s)
{
    String r;
    for (int i = 1; i <= Length(s); ++i)
        if (Copy(s, i, 1) != " ")
            r += Copy(s, i, 1);
    return r;
}

// Pads a month to two digits, 3 to "03" and 12 to "12", so that file names keep a fixed width up
// to the firm.
String Doua(int32_t n)
{
    return n < 10 ? "0" + IntToStr(n) : IntToStr(n);
}

// For procedures without parameters. Those used here leave their result in a table that is read
// next, so the caller must pass the connection it will read from.
void ExecProc(TQlvSQLConnection *K, const String &Nume)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(K);
    sp.SetProcName(Nume);
    sp.ExecProc();
}
} // namespace

// Builds all controls in code, with the form as their owner. Nothing here reads the session
// constants or the saved state; both wait for DoShow.
TFrmLstBalFirme::TFrmLstBalFirme(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmLstBalFirme");
    CreateTitleBar();
    SetCaption("Selectare balanta cumulata firme");
    SetClientWidth(520);
    SetPosition(poMainFormCenter);
    Erori = new TStringList();

    Buffer = new TMemTable(this);
    Buffer->FieldDefs().Add("Curs", ftFMTBcd, 5);
    Buffer->CreateDataSet();
    if (auto *f = dynamic_cast<TFMTBCDField *>(Buffer->FieldByName("Curs")))
        f->SetDisplayFormat("#,##0.#####");
    // The one row of the table is what the RCurs editor edits. It starts at 1, so the zero check
    // in bOkClick passes until the user changes the rate.
    Buffer->Append();
    Buffer->FieldByName("Curs")->SetAsInteger(1);
    Buffer->Post();
    DsBuffer = new TDataSource(this);
    DsBuffer->SetDataSet(Buffer);

    pButoane = new TPanel(this);
    pButoane->SetName("pButoane");
    pButoane->SetParent(this);
    pButoane->SetAlign(alBottom);
    pButoane->SetHeight(40);
    pButoane->SetCaption(String());
    bOk = Buton(this, pButoane, "bOk", "OK", 300, 7, 100, mrOk);
    bCancel = Buton(this, pButoane, "bCancel", "Renunt", 408, 7, 100, mrCancel);
    // The button carries mrOk, and bOkClick sets the result back to mrNone when the dialog has to
    // stay open.
    bOk->OnClick = [this](TObject *s) { bOkClick(s); };
    bOk->SetDefault(true);

    pOperatie = Panou(this, this, "pOperatie", 110);
    radOperatie = Grup(this, pOperatie, "radOperatie", String(),
                       {" Balanta contabila", " Export balanta firma curenta pentru cumulare"}, 8, 4, 504, 58);
    lSubunit = Eticheta(this, pOperatie, "inchideri reale de conturi la nivel de :", 12, 74);
    BSubunit = Grup(this, pOperatie, "BSubunit", String(), {"firma", "subunitate"}, 250, 64, 262, 40);
    BSubunit->SetColumns(2);
    // Both groups share one handler, which only lays the form out again; their values are read
    // when OK is pressed or a balance is saved.
    radOperatie->OnClick = [this](TObject *s) { radOperatieClick(s); };
    BSubunit->OnClick = [this](TObject *s) { radOperatieClick(s); };

    pFisiere = Panou(this, this, "pFisiere", 150);
    lFisiere = Eticheta(this, pFisiere, "Fisiere selectate pentru import balanta din alte firme", 12, 4);
    lstSelTmpFiles = new TListBox(this);
    lstSelTmpFiles->SetName("lstSelTmpFiles");
    lstSelTmpFiles->SetParent(pFisiere);
    lstSelTmpFiles->SetBounds(8, 22, 470, 120);
    bAddTmpFiles = Buton(this, pFisiere, "bAddTmpFiles", "+", 484, 22, 28);
    bDelTmpFiles = Buton(this, pFisiere, "bDelTmpFiles", "-", 484, 52, 28);
    bAddTmpFiles->OnClick = [this](TObject *s) { bAddTmpFilesClick(s); };
    bDelTmpFiles->OnClick = [this](TObject *s) { bDelTmpFilesClick(s); };

    pPlan = Panou(this, this, "pPlan", 96);
    rgPlanConturi =
        Grup(this, pPlan, "rgPlanConturi", String(), {"Plan conturi comun", "Plan conturi principal"}, 8, 4, 180, 58);
    // The main chart is the default here, set before the handler is attached.
    rgPlanConturi->SetItemIndex(1);
    rgPlanConturi->OnClick = [this](TObject *s) { rgPlanConturiClick(s); };
    bConfig = Buton(this, pPlan, "bConfig", "Plan comun", 8, 66, 180);
    bConfig->OnClick = [this](TObject *s) { bConfigClick(s); };
    rgTipBal = Grup(this, pPlan, "rgTipBal", String(), {"Balanta Analitica", "Balanta Sintetica"}, 196, 4, 160, 58);
    lClasa = Eticheta(this, pPlan, "Conturi incepand cu", 364, 8);
    edClasa = new TEdit(this);
    edClasa->SetName("edClasa");
    edClasa->SetParent(pPlan);
    edClasa->SetBounds(364, 28, 148, 24);

    pValuta = Panou(this, this, "pValuta", 96);
    rgValuta = Grup(this, pValuta, "rgValuta", String(), {"Balanta in lei", "Balanta in valuta la cursul :"}, 8, 4,
                    504, 84);
    RCurs = new TQlvDBActiveEdit(this);
    RCurs->SetName("RCurs");
    // The editor sits inside the radio group, beside its second option, so its coordinates are
    // relative to the group and it hides together with pValuta.
    RCurs->SetParent(rgValuta);
    RCurs->SetBounds(260, 30, 120, 22);
    RCurs->SetDataSource(DsBuffer);
    RCurs->SetDataField("Curs");

    // panels aligned to the top keep the order of their tops
    int top = 30;
    // With the heights above, the tops become 30, 140, 290 and 386.
    for (TPanel *p : {pOperatie, pFisiere, pPlan, pValuta})
    {
        p->SetTop(top);
        top += p->Height();
    }
    vCale = ProgramFolder();
}

TFrmLstBalFirme::~TFrmLstBalFirme()
{
    // The state is kept only if DoShow has restored it. Otherwise a form that was created but
    // never shown would overwrite the user's choices with the constructor's defaults.
    if (FStareRestaurata)
    {
        try
        {
            TQlvSaveRestore().GetControlStatus(this, CheieStare());
        }
        catch (const Exception &e)
        {
            // a state that cannot be kept only costs the next opening its defaults
            MsgHolderTrace("Starea formei nu a fost salvata: " + e.Message());
        }
    }
    // The string list is no component and has no owner, unlike the controls and Buffer, so it is
    // freed by hand.
    delete Erori;
}

// Restoring in DoShow and saving in the destructor must use the same key, so both take it from
// here.
String TFrmLstBalFirme::CheieStare() const
{
    return "BalFirme_" + IntToStr(_ID) + "_" + IntToStr(_VER);
}

// The trailing slash is part of the result, because callers append the file name directly.
String TFrmLstBalFirme::FolderBalanta()
{
    return ProgramFolder() + "Balanta/";
}

// For 2024, 3 and "ALFA" the name is "Bal202403_ALFA.fds"; a subunit "NORD" makes it
// "Bal202403_ALFA_NORD.fds". LoadTmp cuts the firm out by position, so the ten characters before
// it and the four of the extension must keep their lengths.
String TFrmLstBalFirme::NumeFisierBalanta(int32_t An, int32_t Luna, const String &Firma, const String &Subunitate)
{
    String n = "Bal" + IntToStr(An) + Doua(Luna) + "_" + Firma;
    if (!Subunitate.isEmpty())
        n += "_" + Subunitate;
    return n + ".fds";
}

// The order matters: first the optional third currency choice is added, then the saved state is
// applied, then the layout is computed from the restored choices.
void TFrmLstBalFirme::DoShow()
{
    TQlvDBEditForm::DoShow();
    vCale = ProgramFolder();
    if (KConst && KConst->K_ctSitV && KConst->K_ctSitV->AsBoolean())
    {
        vSimbMoneda = KConst->K_ctMonedaSitV ? GetSimbolMoneda(KConst->K_ctMonedaSitV->AsInteger()) : String();
        vSimbBanca = KConst->K_ctBancaSitV ? GetSimbolBanca(KConst->K_ctBancaSitV->AsInteger()) : String();
        // The count check keeps a second showing of the same form from adding the option again.
        if (rgValuta->Items()->Count() < 3)
            rgValuta->Items()->Add(Format(TextModul("Ml1", "mlBalantaInValutaMonedaSBancaS",
                                                    "Balanta in valuta     Moneda: %s     Banca: %s"),
                                          {vSimbMoneda, vSimbBanca}));
    }
    // Runs after the third option exists, so that a saved index of 2 still has an item to select.
    TQlvSaveRestore().SetControlStatus(this, CheieStare());
    FStareRestaurata = true;
    DoAspectGeneral();
    DoAspect();
    // Setting the focus to a control that cannot take it raises an exception, hence the check.
    if (radOperatie->CanFocus())
        radOperatie->SetFocus();
}

void TFrmLstBalFirme::DoAspectGeneral()
{
    // With a third option the items stand closer together and the second one moves up, so the rate
    // editor follows it from 30 to 22.
    RCurs->SetTop(rgValuta->Items()->Count() == 2 ? 30 : 22);
}

// Shows the panels the current mode needs and fits the height to them. It can be called
// repeatedly, as it derives everything from the current choices.
void TFrmLstBalFirme::DoAspect()
{
    if (PentruBilant)
    {
        // The chart panel is hidden in this mode, yet LoadTmp still reads the choice, so it is
        // forced to the main chart whatever the restored state held.
        rgPlanConturi->SetItemIndex(1);
        pFisiere->SetVisible(true);
        pPlan->SetVisible(false);
        pValuta->SetVisible(false);
        SetHeight(405);
        return;
    }
    const bool cumul = radOperatie->ItemIndex() == 0;
    pFisiere->SetVisible(cumul);
    pPlan->SetVisible(cumul);
    pValuta->SetVisible(cumul);
    bConfig->SetVisible(rgPlanConturi->ItemIndex() == 0);
    // below the title bar
    int h = pOperatie->Top() + pOperatie->Height() + pButoane->Height();
    // With pOperatie at 30, the export needs 30 + 110 + 40 = 180, while the cumulation adds 150 +
    // 96 + 96 + 8 and reaches 530.
    if (cumul)
        h += pFisiere->Height() + pPlan->Height() + pValuta->Height() + 8;
    SetClientHeight(h);
    DoAspectGeneral();
}

void TFrmLstBalFirme::radOperatieClick(TObject *)
{
    DoAspect();
}

void TFrmLstBalFirme::rgPlanConturiClick(TObject *)
{
    bConfig->SetVisible(rgPlanConturi->ItemIndex() == 0);
}

// The dialog gets every selected file before it is shown. It has no owner, so the smart pointer
// frees it after the modal call returns.
void TFrmLstBalFirme::bConfigClick(TObject *)
{
    const std::unique_ptr<TEPlanContComun> f(new TEPlanContComun(nullptr));
    for (int i = 0; i < lstSelTmpFiles->Items()->Count(); ++i)
        f->CheckAndAddFirma(lstSelTmpFiles->Items()->Strings(i));
    f->ShowModal();
}

void TFrmLstBalFirme::bAddTmpFilesClick(TObject *)
{
    const TAnLuna l = g_AnLuna->Lucru();
    String nume = vCale;
    // The mask limits the choice to the working month, for example "Bal202403*.fds". The variable
    // nume carries the starting folder in and the chosen path out.
    if (!Open_FileName("BalantaFirme |Bal" + IntToStr(l.An) + Doua(l.Luna) + "*.fds", nume))
        return;
    // Remembers the folder, so the next file is looked for where the last one was found.
    vCale = ExtractFilePath(nume);
    lstSelTmpFiles->Items()->Add(nume);
}

// Without a selection the index is -1 and nothing happens. After a deletion the item that moved
// into the place is selected, or the last one: deleting index 2 of three items selects index 1.
void TFrmLstBalFirme::bDelTmpFilesClick(TObject *)
{
    const int i = lstSelTmpFiles->ItemIndex();
    if (i < 0)
        return;
    lstSelTmpFiles->Items()->Delete(i);
    const int n = lstSelTmpFiles->Items()->Count();
    if (n > 0)
        lstSelTmpFiles->SetItemIndex(i < n ? i : n - 1);
}

// For a balance sheet only the files are loaded. Otherwise the choices go to the server package
// first, and LoadTmp, which calls the same package, runs after them. Writing the export file is
// left to SaveTmp, which is not called here.
void TFrmLstBalFirme::bOkClick(TObject *)
{
    if (PentruBilant)
    {
        if (!LoadTmp())
            SetModalResult(mrNone);
        return;
    }
    const bool cumul = radOperatie->ItemIndex() == 0;
    // Only option 1 uses the typed rate, so only there is a zero refused.
    if (rgValuta->ItemIndex() == 1 && Buffer->FieldByName("Curs")->AsBCD().IsZero())
    {
        MultiLangMsgDlg(TextModul("Ml4", "mlCursulSelectatManualNuPoateFi0", "Cursul selectat manual nu poate fi 0!!!"),
                        TextModul("Ml", "mlAtentie", "Atentie"), mtWarning, taCenter, {mbOK}, mbOK, 0);
        SetModalResult(mrNone);
        return;
    }
    String clasa;
    // The server gets a starting text of exactly one character: "4" is sent, while "401" leaves
    // the parameter empty. LoadTmp applies the full text to the imported rows itself.
    if (cumul && Length(Trim(edClasa->Text())) == 1)
        clasa = FaraBlancuri(edClasa->Text());
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(_Connection);
    sp.SetProcName("PKG_LIST_BASE_BALANTA.SETPARAMS");
    sp.Params()[0].SetAsString(clasa);
    // The radio indexes are sent as they are, so the order of the items is part of the agreement
    // with the package: 0 and 1 for analytic and synthetic, for common and main chart, and for lei
    // and the typed rate. Reordering items changes their meaning there.
    sp.Params()[1].SetAsFMTBCD(TBcd(rgTipBal->ItemIndex()));
    sp.Params()[2].SetAsFMTBCD(TBcd(rgPlanConturi->ItemIndex()));
    sp.Params()[3].SetAsFMTBCD(TBcd(rgValuta->ItemIndex()));
    sp.Params()[4].SetAsFMTBCD(Buffer->FieldByName("Curs")->AsBCD());
    sp.Params()[5].SetAsBoolean(BSubunit->ItemIndex() == 1);
    sp.Params()[6].SetAsFMTBCD(TBcd(1));
    // Without a job the parameter is 0 rather than null.
    sp.Params()[7].SetAsFMTBCD(TBcd(static_cast<int64_t>(SetParamJob ? aCodJob1 : 0)));
    sp.ExecProc();
    SetVariabileLista(&sp, JOBS_Subunitatea, aCodJob1);
    // On rejected accounts the dialog stays open, though the accepted rows are already in
    // TMP_LIST_BALCUMUL. The next OK empties the table and starts again.
    if (cumul && !LoadTmp())
        SetModalResult(mrNone);
}

// Has the server fill TMP_LIST_BALCUMUL, copies it to a file and returns the full path. A folder
// that cannot be created stops it with an exception before the server is called.
String TFrmLstBalFirme::SaveTmp()
{
    const TAnLuna l = g_AnLuna->Lucru();
    const String folder = FolderBalanta();
    // The subunit enters the name only when that level is chosen and the current subunit's code is
    // above 1.
    const String sub = BSubunit->ItemIndex() == 1 && g_Subunitate(_Connection) > 1 ? g_denSubunitate(_Connection)
                                                                                     : String();
    const String nume = NumeFisierBalanta(l.An, l.Luna, g_DenFirmaPresc(_Connection), sub);
    if (!ForceDirectories(folder))
        throw Exception("Nu pot crea dosarul " + folder);
    ExecProc(_Connection, "PKG_LIST_BASE_BALANTA.ACTUALIZEAZA_TMP_BALCUMUL");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(_Connection);
    q.SetSQLText("SELECT * FROM  TMP_LIST_BALCUMUL");
    q.Open();
    TMemTable m;
    // The file takes over the columns of the query in their order, and LoadTmp reads them by
    // position, so a change of column order in the table also affects files already exported.
    m.CopyFieldDefs(q);
    m.CreateDataSet();
    m.CopyDataSet(q, false);
    m.SaveToFile(folder + nume);
    MultiLangMsgDlg(Format(TextModul("Ml", "mlAFostSalvatFisierulSInDosarulS", "A fost salvat fisierul %s in dosarul %s !"),
                           {nume, folder}),
                    TextModul("Ml", "mlAtentie", "Atentie"), mtInformation, taCenter, {mbOK}, mbOK, 0);
    return folder + nume;
}

// Fills dsCont with the accounts against which LoadTmp judges the files. Its columns depend on the
// chosen chart and balance type, and LoadTmp uses the same two choices to decide which of them to
// read.
void TFrmLstBalFirme::LoadConturi(TMemTable *dsCont)
{
    dsCont->Close();
    dsCont->FieldDefs().Clear();
    dsCont->FieldDefs().Add("Cont", ftString, 30);
    dsCont->FieldDefs().Add("CodFirma", ftBCD, 0);
    dsCont->FieldDefs().Add("CodCont", ftBCD, 0);
    std::vector<const char *> rest;
    // The names must follow the column order of TMP_CURSOR_PG in each mode, because the rows are
    // copied by position below.
    if (rgPlanConturi->ItemIndex() == 0)
        rest = {"Are_Fii", "Invalid"};
    else if (rgTipBal->ItemIndex() == 1)
        rest = {"BalSint", "Fii_BalSint"};
    else
        rest = {"Clasa", "TipCont", "BalSint", "Nivel", "VizBal", "Fara_Fii"};
    for (const char *c : rest)
        dsCont->FieldDefs().Add(c, ftBCD, 0);
    dsCont->IndexDefs().Clear();
    // LoadTmp searches by account and firm together, so FindKey needs this index active. Being
    // unique, it refuses a second row with the same pair.
    dsCont->IndexDefs().Add("Idx", "Cont;CodFirma", TIndexOptions{ixPrimary, ixUnique});
    dsCont->CreateDataSet();
    dsCont->SetIndexName("Idx");
    ExecProc(_Connection, "PKG_LIST_BASE_BALANTA.getConturiBal");
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(_Connection);
    q.SetSQLText("select * from TMP_CURSOR_PG");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
    {
        dsCont->Append();
        // The shorter of the two rows sets the limit. Nulls are not copied, so the field stays
        // null instead of receiving an empty text.
        for (int i = 0; i < dsCont->FieldCount() && i < q.FieldCount(); ++i)
            if (!q.Fields(i)->IsNull())
                dsCont->Fields(i)->SetAsString(q.Fields(i)->AsString());
        dsCont->Post();
    }
}

// Adds the rows of the selected files to TMP_LIST_BALCUMUL, keeping only accounts that match the
// current firm's chart or the common one. Returns true when no account or firm was refused;
// refusals do not stop the loading, but are listed and give false.
bool TFrmLstBalFirme::LoadTmp()
{
    Erori->Clear();
    // Emptied before the check for files, so rows of an earlier attempt are gone even when nothing
    // is selected now.
    _Connection->ExecuteDirect("TRUNCATE TABLE TMP_LIST_BALCUMUL");
    if (lstSelTmpFiles->Items()->Count() == 0)
        return true;
    const String prefix = FaraBlancuri(edClasa->Text());
    const bool comun = rgPlanConturi->ItemIndex() == 0;
    const bool sintetic = rgTipBal->ItemIndex() == 1;
    // Each amount has two neighbouring columns, lei and then currency. In lei the columns are 5, 7
    // up to 35, in currency 6, 8 up to 36, just before PosSimbolSint at 37. Both currency options
    // use the second set.
    const int primaSuma = PosSume + (rgValuta->ItemIndex() == 0 ? 0 : 1);
    // The column compared with Cont: the account code for the common chart, the synthetic symbol
    // or the account's own symbol for the main one.
    const int posCheie = comun ? PosCodCont : (sintetic ? PosSimbolSint : PosSimbol);

    TMemTable conturi;
    LoadConturi(&conturi);
    TQlvDBSQLTable t(nullptr);
    t.SetConnection(_Connection);
    t.SetSQLText("SELECT * FROM TMP_LIST_BALCUMUL");
    t.SetCachedUpdates(true);
    t.Open();

    bool erori = false;
    // Opens the message window with the first message, so a load without messages shows none.
    auto Mesaj = [&](const String &s)
    {
        if (!MsgHolderActive)
            ShowMsgHolder();
        AddToMsgHolder(s, String());
    };
    try
    {
        for (int fi = 0; fi < lstSelTmpFiles->Items()->Count(); ++fi)
        {
            const String cale = lstSelTmpFiles->Items()->Strings(fi);
            if (!FileExists(cale))
                continue;
            const String numeF = ExtractFileName(cale);
            // The firm starts after the ten characters of "Bal202403_", and 14 is those ten plus
            // ".fds". "Bal202403_ALFA.fds" has 18 characters, so 4 are taken: "ALFA".
            const String id = Copy(numeF, 11, Length(numeF) - 14);
            // Stays 0 for the main chart, where the search below therefore matches only accounts
            // whose CodFirma is 0.
            int64_t codFirma = 0;
            if (comun)
            {
                TQlvDBSQLTable f(nullptr);
                f.SetConnection(_Connection);
                f.SetSQLText("SELECT COD FROM <owner>.FIRMECUPLATE WHERE ID = :ID");
                f.ParamByName("ID").SetAsString(UpperCase(id));
                f.Open();
                codFirma = f.Eof() ? 0 : f.Fields(0)->AsLargeInt();
                // A firm unknown to the common chart gives one message and its whole file is left
                // out; the other files are still read.
                if (codFirma == 0)
                {
                    const String m = "Firma - " + id + " - nu este in planuri de conturi comun ";
                    Mesaj(m);
                    Erori->Add(TrimRight(m));
                    erori = true;
                    continue;
                }
            }
            TMemTable b;
            b.LoadFromFile(cale);
            // rows excluded by their marker, and rows without an amount in the chosen currency
            for (b.First(); !b.Eof();)
            {
                bool sterge = b.Fields(PosMarcaj)->AsInteger() != 0;
                if (!sterge)
                {
                    sterge = true;
                    // Stops at the first amount that is not zero. Only a row with all 16 amounts
                    // zero or null is dropped.
                    for (int k = 0; k < NrSume && sterge; ++k)
                        sterge = EsteZero(b.Fields(primaSuma + 2 * k));
                }
                if (sterge)
                    b.Delete();
                else
                    b.Next();
            }

            // These hold for one file: whether its heading was written, and the verdict on the
            // last account, reused for the rows that follow with the same key.
            bool antet = false, accept = false;
            String cheiePrec, codPrec;
            bool areVerdict = false;
            for (b.First(); !b.Eof(); b.Next())
            {
                const String cheie = Trim(b.Fields(posCheie)->AsString());
                if (cheie.isEmpty())
                    continue;
                // Keys 401, 401, 411 cost two searches and at most two messages. The saving works
                // for neighbouring rows only; a key that returns later is judged and reported
                // again.
                if (!(areVerdict && cheie == cheiePrec))
                {
                    areVerdict = true;
                    cheiePrec = cheie;
                    // Cleared before the search, so that an account not found does not inherit the
                    // verdict or code of the one before it.
                    accept = false;
                    codPrec.clear();
                    String motiv, arata = cheie;
                    const bool gasit =
                        conturi.FindKey({Variant(cheie), Variant(TBcd(static_cast<int64_t>(codFirma)))});
                    // V and N read the row on which FindKey stopped, so they may be used only when
                    // gasit is true.
                    auto V = [&](const char *c) { return conturi.FieldByName(c)->AsString(); };
                    auto N = [&](const char *c) { return conturi.FieldByName(c)->AsBCD(); };
                    if (gasit)
                    {
                        codPrec = V("CodCont");
                        if (comun)
                        {
                            // In the common chart an account is taken only when it has no
                            // subaccounts and its link is valid.
                            accept = N("Are_Fii").IsZero() && N("Invalid").IsZero();
                            if (!accept)
                            {
                                // The key is a code here, so the account's symbol is put in front
                                // of it to make the message readable.
                                arata = Trim(b.Fields(PosSimbol)->AsString()) + "(" + cheie + ")";
                                motiv = " : ";
                                if (!N("Are_Fii").IsZero())
                                    motiv += TextModul("Ml1", "mlContulAreSubanalitice", "Contul are subanalitice;");
                                // The text built so far is passed through %s, so an account that
                                // fails both tests shows both reasons.
                                if (!N("Invalid").IsZero())
                                    motiv = Format(TextModul("Ml2", "mlSLegaturaIntreConturiEsteInvalida",
                                                             "%s Legatura intre conturi este invalida"),
                                                   {motiv});
                            }
                        }
                        else if (sintetic)
                        {
                            // The account must be visible in the synthetic balance and have no
                            // children visible there; both reasons are reported when both fail.
                            accept = V("BalSint") == "1" && N("Fii_BalSint").IsZero();
                            if (!accept)
                            {
                                motiv = " : ";
                                if (V("BalSint") != "1")
                                    motiv += TextModul(
                                        "Ml1",
                                        "mlNuESetatVizibilInBalantaSinteticaPeFirmaCurentaESuficientSaBifatiVizibilInB"
                                        "alantaSinteticaPtSq",
                                        "Nu e setat vizibil in balanta sintetica pe firma curenta (e suficient sa "
                                        "bifati vizibil in balanta sintetica pt. sincronizare);");
                                if (!N("Fii_BalSint").IsZero())
                                    motiv += TextModul(
                                        "Ml1",
                                        "mlAreFiiSetatiVizibilInBalantaSinteticaPeFirmaCurentaRezolvareaProblemePoateF"
                                        "iPosibilaPrinIdentq",
                                        "Are fii setati vizibil in balanta sintetica pe firma curenta (rezolvarea "
                                        "probleme poate fi posibila prin identificarea acestora si debifarea optiunii "
                                        "vizibil in balanta sintetica);");
                            }
                        }
                        else
                        {
                            struct TComp
                            {
                                const char *camp;
                                int pos;
                                const char *ml, *text;
                            };
                            const TComp comp[] = {
                                {"Clasa", PosClasa, "mlClasaSS1", "Clasa (%s <> %s)"},
                                {"TipCont", PosTip, "mlTipulContuluiSS", "Tipul Contului (%s <> %s)"},
                                {"BalSint", PosBalSint, "mlBalantaSinteticaSS", "Balanta Sintetica (%s <> %s)"},
                                {"Nivel", PosNivel, "mlNivelSS", "Nivel  (%s <> %s)"}};
                            String dif;
                            // Compares the four attributes as text, the current firm's value first
                            // in the message. All differences are collected, so one line tells
                            // everything to be corrected for the account.
                            for (const TComp &c : comp)
                                if (V(c.camp) != b.Fields(c.pos)->AsString())
                                    dif += Format(TextModul("Ml1", c.ml, c.text), {V(c.camp), b.Fields(c.pos)->AsString()});
                            if (V("VizBal") != "1")
                                dif += TextModul("Ml1", "mlNuESetatVizibilInBalantaVerificatiDacaENecesarSaBifatiVizibilInBalanta",
                                                 "Nu e setat vizibil in balanta (verificati daca e necesar sa bifati "
                                                 "vizibil in balanta);");
                            if (V("Fara_Fii") != "1")
                                dif += TextModul("Ml1", "mlContulAreSubanalitice", "Contul are subanalitice;");
                            accept = dif.isEmpty();
                            motiv = " : " + dif;
                        }
                    }
                    else if (comun)
                        motiv = TextModul("Ml2", "mlNuEchivalentInPlanulDeConturiComun",
                                          "Nu echivalent in planul de conturi comun");
                    else
                        motiv = TextModul("Ml1",
                                          "mlNuAreEchivalentInFirmaCurentaVerificatiDacaTrebuieAdaugatSauDoarTrebuieModi"
                                          "ficatSimbolulContuq",
                                          "  : Nu are echivalent in firma curenta (verificati daca trebuie adaugat sau "
                                          "doar trebuie modificat simbolul contului)");
                    if (!accept)
                    {
                        erori = true;
                        // The heading with the two firms is written at the first refused account
                        // of the file, so a file without refusals adds nothing to the log.
                        if (!antet)
                        {
                            antet = true;
                            const String h = "Firma - " + g_DenFirmaPresc(_Connection) + " <> " + id;
                            Mesaj(h);
                            Erori->Add(h);
                        }
                        const String r = "    " + arata + " " + motiv;
                        Mesaj(r);
                        Erori->Add(r);
                    }
                }
                // The starting text is tested after the verdict, so accounts outside it are still
                // checked and reported. "40" keeps 401 and drops 411; an empty text keeps all. The
                // symbol is tested even when the key is another column.
                if (!accept || LeftStr(b.Fields(PosSimbol)->AsString(), Length(prefix)) != prefix)
                    continue;
                t.Append();
                // Copies by position, as SaveTmp wrote the file, except for the account code: the
                // file holds the exporting firm's code, and the one found in conturi replaces it.
                for (int i = 0; i < t.FieldCount() && i < b.FieldCount(); ++i)
                    if (i == PosCodCont)
                        t.Fields(i)->SetAsString(codPrec);
                    else if (!b.Fields(i)->IsNull())
                        t.Fields(i)->SetAsString(b.Fields(i)->AsString());
                t.Post();
            }
        }
    }
    catch (...)
    {
        // what was accepted before the failure is kept
        t.ApplyUpdates();
        t.CommitUpdates();
        throw;
    }
    // Until here the accepted rows are only cached; this sends them to the server, and the next
    // call clears the cache.
    t.ApplyUpdates();
    t.CommitUpdates();
    if (!erori)
        return true;
    const TAnLuna l = g_AnLuna->Lucru();
    // One log for each working month, such as "ErrBal_202403.txt"; a later load with errors in the
    // same month replaces it.
    const String jurnal = FolderBalanta() + "ErrBal_" + IntToStr(l.An) + Doua(l.Luna) + ".txt";
    ForceDirectories(FolderBalanta());
    Erori->SaveToFile(jurnal);
    Mesaj(Format(TextModul("Ml", "mlAuFostEroriLaPreluareaDatelorVerificaS",
                           "Au fost erori la preluarea datelor - verifica %s !"),
                 {jurnal}));
    // Tells bOkClick to keep the dialog open, although the accepted rows have been stored.
    return false;
}
