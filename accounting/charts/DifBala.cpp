// The differences from the reference trial balance and journal.
#include "accounting/charts/DifBala.h"

#include "accounting/charts/ListDifBalanta.h"

#include "documents/DeschideDoc.h"
#include "lists/ListUtils.h"
#include "session/ConstGlobals.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/WinOpenDlg.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <initializer_list>
#include <memory>

namespace
{
// The order is a contract: InitCDif reads source fields 1 to 8 in this sequence, and TitluriBal
// holds the matching headings. Prefixed with D_, V_ or N_, these become the CDDif field names for
// difference, old and new values.
const char *const Sufixe[] = {"SI_D", "SI_C", "RP_D", "RP_C", "RC_D", "RC_C", "SF_D", "SF_C"};
// Parallel to Sufixe, index for index: entry 2, "RulPrec DEBIT", is the heading for the RP_D
// fields.
const char *const TitluriBal[] = {"Sold Ini DEBIT", "Sold Ini CREDIT", "RulPrec DEBIT", "RulPrec CREDIT",
                                  "Curent DEBIT",   "Curent CREDIT",   "SoldFin DEBIT", "SoldFin CREDIT"};
// The line fields of a journal block, in the order of the comparison rows.
const char *const CampuriJ[] = {"INDEXLOCAL", "GEST",        "VALOARE", "VALOAREV",
                                "OBS",        "SUBUNITATEA", "DATADOC", "DOCUMENT"};

// With the default mrNone a click runs its handler and leaves the dialog open; a button given mrOk
// or mrCancel ends the modal window with that result.
TQlvGlassButton *Buton(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption, int L, int T,
                       int W, TModalResult r = mrNone)
{
    auto *b = new TQlvGlassButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 30);
    b->SetModalResult(r);
    return b;
}

// Size means the width for a panel docked left or right and the height for one docked top or
// bottom. With alClient it is ignored, as the panel fills what is left.
TPanel *Panou(TComponent *Owner, TWinControl *Parent, const char *Name, TAlign Align, int Size)
{
    auto *p = new TPanel(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetAlign(Align);
    if (Align == alRight || Align == alLeft)
        p->SetWidth(Size);
    else if (Align != alClient)
        p->SetHeight(Size);
    p->SetCaption(String());
    return p;
}

// Tag identifies the grid to the shared drawing handler, so it has to be unique among the six
// grids. The fixed height matters for the grids docked at the top; an alClient grid gets its
// height from the remaining space.
TQlvDBGrid *Grila(TComponent *Owner, TWinControl *Parent, const char *Name, int Tag, TDataSource *DS, TAlign Align)
{
    auto *g = new TQlvDBGrid(Owner);
    g->SetName(Name);
    g->SetParent(Parent);
    g->SetTag(Tag);
    g->SetAlign(Align);
    g->SetHeight(120);
    g->SetDataSource(DS);
    g->SetReadOnly(true);
    return g;
}

void Coloana(TQlvDBGrid *g, const String &Camp, const String &Titlu, int Latime, bool Suma = false)
{
    TColumn *c = AdaugaColoana(g, Camp, Titlu, Latime);
    if (Suma)
        c->SetAlignment(taRightJustify);
}

// An amount that comes out exactly 0 is kept empty.
void SetSuma(TField *f, double v)
{
    // The test is for exact zero, so a tiny remainder is still stored. The merge methods read the
    // same fields back with AsFloat and rely on an empty field counting as 0.
    if (v == 0.0)
        f->Clear();
    else
        f->SetAsFloat(v);
}
} // namespace

// The memory tables are built first, then the panels, pages and grids, and the data sources are
// connected last. DoShow loads the journal part; the balance part gets its rows through InitCDif.
TFrmDifBala::TFrmDifBala(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmDifBala");
    CreateTitleBar();
    SetCaption("   Atentie !");
    SetClientSize(900, 520);
    Constraints()->SetMinWidth(723);
    Constraints()->SetMinHeight(406);
    SetPosition(poMainFormCenter);

    CDDif = new TMemTable(this);
    // One row per symbol: the key in field 0, then 3 blocks of 8 amounts, 24 in all. BPrintClick
    // copies these fields by name, so renaming one here affects the print table as well.
    CDDif->FieldDefs().Add("Simbol", ftString, 100);
    for (const char *b : {"D_", "V_", "N_"})
        for (const char *s : Sufixe)
            CDDif->FieldDefs().Add(String(b) + s, ftFMTBcd, 4);
    CDDif->CreateDataSet();
    CDDif->IndexDefs().Add("Simbol", "Simbol");
    CDDif->SetIndexName("Simbol");
    // Starts at 1 to pass over the text key in field 0.
    for (int i = 1; i < CDDif->FieldCount(); ++i)
        if (auto *f = dynamic_cast<TFMTBCDField *>(CDDif->Fields(i)))
            f->SetDisplayFormat("#,##0.00");

    CDDifJ = new TMemTable(this);
    // The first four fields form the key of a row; three blocks of the eight CampuriJ fields
    // follow. Both InitCDifJ and the print copy reach them by name.
    CDDifJ->FieldDefs().Add("SimbolD", ftString, 30);
    CDDifJ->FieldDefs().Add("SimbolC", ftString, 30);
    CDDifJ->FieldDefs().Add("CODDOC", ftBCD, 0);
    CDDifJ->FieldDefs().Add("TIPDOC", ftBCD, 0);
    for (const char *b : {"D_", "V_", "N_"})
    {
        CDDifJ->FieldDefs().Add(String(b) + "INDEXLOCAL", ftBCD, 0);
        CDDifJ->FieldDefs().Add(String(b) + "GEST", ftString, 300);
        CDDifJ->FieldDefs().Add(String(b) + "VALOARE", ftFMTBcd, 4);
        CDDifJ->FieldDefs().Add(String(b) + "VALOAREV", ftFMTBcd, 4);
        CDDifJ->FieldDefs().Add(String(b) + "OBS", ftString, 30);
        CDDifJ->FieldDefs().Add(String(b) + "SUBUNITATEA", ftString, 300);
        CDDifJ->FieldDefs().Add(String(b) + "DATADOC", ftDate);
        CDDifJ->FieldDefs().Add(String(b) + "DOCUMENT", ftString, 30);
    }
    CDDifJ->CreateDataSet();
    // The index uses the same four fields as the Locate in InitCDifJ, so rows appear in the order
    // of their merge key: debit account, credit account, then document.
    CDDifJ->IndexDefs().Add("XXX", "SimbolD;SimbolC;CODDOC;TIPDOC");
    CDDifJ->SetIndexName("XXX");
    for (const char *b : {"D_", "V_", "N_"})
        for (const char *c : {"VALOARE", "VALOAREV"})
            if (auto *f = dynamic_cast<TFMTBCDField *>(CDDifJ->FieldByName(String(b) + c)))
                f->SetDisplayFormat("#,##0.00");
    DSDif = new TDataSource(this);
    // Keeps a keystroke in a bound control from putting the table into edit mode; the comparison
    // rows are changed by the merge code.
    DSDif->SetAutoEdit(false);
    DSDifJ = new TDataSource(this);
    DSDifJ->SetAutoEdit(false);

    PSus = Panou(this, this, "PSus", alTop, 44);
    LMesaj = new TLabel(this);
    LMesaj->SetParent(PSus);
    LMesaj->SetName("LMesaj");
    LMesaj->SetCaption("Diferente intre salvarea etalon a ultimei balante listate si balanta curenta");
    LMesaj->SetBounds(48, 14, 520, 16);
    IAtentie = new TImage(this);
    IAtentie->SetName("IAtentie");
    IAtentie->SetParent(PSus);
    IAtentie->SetBounds(6, 4, 36, 36);
    IAtentie->SetStretch(true);
    // PExit offers a choice between going on (mrOk) and giving up (mrCancel), while BExit offers
    // just a way out (mrCancel). Both start hidden.
    PExit = Panou(this, PSus, "PExit", alRight, 280);
    BContinuare = Buton(this, PExit, "BContinuare", "Continuare inchidere", 4, 6, 160, mrOk);
    BAbandon = Buton(this, PExit, "BAbandon", "Abandon", 170, 6, 100, mrCancel);
    PExit->SetVisible(false);
    BExit = Panou(this, PSus, "BExit", alRight, 120);
    BIesire = Buton(this, BExit, "BIesire", "I&esire", 8, 6, 104, mrCancel);
    BExit->SetVisible(false);

    PC = new TPageControl(this);
    PC->SetName("PC");
    PC->SetParent(this);
    PC->SetAlign(alClient);
    TSBalanta = new TTabSheet(this);
    TSBalanta->SetName("TSBalanta");
    TSBalanta->SetPageControl(PC);
    TSBalanta->SetCaption("Diferente in balanta");
    TSJurnal = new TTabSheet(this);
    TSJurnal->SetName("TSJurnal");
    TSJurnal->SetPageControl(PC);
    TSJurnal->SetCaption("Diferenta pe jurnal");

    TPanel *pb = Panou(this, TSBalanta, "PBtnBal", alBottom, 40);
    BPrint = Buton(this, pb, "BPrint", "&Listare", 4, 5, 110);
    GDif = Grila(this, TSBalanta, "GDif", 1, DSDif, alTop);
    GOld = Grila(this, TSBalanta, "GOld", 2, DSDif, alTop);
    GNew = Grila(this, TSBalanta, "GNew", 3, DSDif, alClient);
    const std::pair<TQlvDBGrid *, const char *> bal[] = {
        {GDif, "Diferente -->"}, {GOld, "Valori vechi -->"}, {GNew, "Valori noi -->"}};
    const char *const blocuri[] = {"D_", "V_", "N_"};
    // Grid k shows block k of the same table. For k = 1 and i = 2, GOld gets the field V_RP_D
    // under "RulPrec DEBIT". Since the three grids share DSDif, they move together from symbol to
    // symbol.
    for (int k = 0; k < 3; ++k)
    {
        Coloana(bal[k].first, "Simbol", bal[k].second, 110);
        for (int i = 0; i < 8; ++i)
            Coloana(bal[k].first, String(blocuri[k]) + Sufixe[i], TitluriBal[i], 90, true);
    }
    // Controls docked at the top are stacked by their Top value, so this puts the old values below
    // the differences.
    GOld->SetTop(GDif->Top() + GDif->Height());

    TPanel *pj = Panou(this, TSJurnal, "PBtnJurnal", alBottom, 40);
    BPrintJ = Buton(this, pj, "BPrintJ", "&Listare", 4, 5, 110);
    BSaveRed = Buton(this, pj, "BSaveRed", "Salvare NC stornare", 120, 5, 170);
    BSaveBlack = Buton(this, pj, "BSaveBlack", "Salvare NC repunere", 296, 5, 170);
    GDifJ = Grila(this, TSJurnal, "GDifJ", 11, DSDifJ, alTop);
    GOldJ = Grila(this, TSJurnal, "GOldJ", 22, DSDifJ, alTop);
    GNewJ = Grila(this, TSJurnal, "GNewJ", 33, DSDifJ, alClient);
    const std::pair<TQlvDBGrid *, const char *> jur[] = {
        {GDifJ, "Diferente"}, {GOldJ, "Valori vechi"}, {GNewJ, "Valori noi"}};
    // The three journal grids follow the same block scheme on DSDifJ. VALOAREV and INDEXLOCAL are
    // kept in the table but have no column here.
    for (int k = 0; k < 3; ++k)
    {
        TQlvDBGrid *g = jur[k].first;
        const String b = blocuri[k];
        Coloana(g, "SimbolD", jur[k].second, 90);
        Coloana(g, "SimbolC", " -->", 90);
        Coloana(g, b + "VALOARE", "Valoare", 90, true);
        Coloana(g, b + "DOCUMENT", "Document", 110);
        Coloana(g, b + "DATADOC", "Data doc", 80);
        Coloana(g, b + "OBS", "Observatii", 120);
        Coloana(g, b + "GEST", "Gestiune", 120);
        Coloana(g, b + "SUBUNITATEA", "Subunitate", 120);
        g->OnDblClick = [this](TObject *) { GDifJDblClick(); };
    }
    GOldJ->SetTop(GDifJ->Top() + GDifJ->Height());

    // GOldDrawACell: a selected cell takes the title colour of its counterpart on the other page
    const auto desen = [this](TObject *Sender, TCanvas *c, const TRect &, int, TColumn *, uint32_t Stare, bool &)
    {
        // Stare is a bit set and gdSelected a bit number, hence the shift before the test.
        if (!(Stare & (1u << gdSelected)))
            return;
        const auto *g = dynamic_cast<TQlvDBGrid *>(Sender);
        if (!g)
            return;
        const intptr_t t = g->Tag();
        // Tags pair the pages: 1 with 11, 2 with 22, 3 with 33. The last branch serves tag 33 and
        // would also catch an unknown tag, so a new grid needs its own case here.
        TQlvDBGrid *pereche = t == 1 ? GDifJ : t == 2 ? GOldJ : t == 3 ? GNewJ : t == 11 ? GDif : t == 22 ? GOld : GNew;
        c->Brush()->SetColor(pereche->FixedColor());
        c->Font()->SetColor(clBlack);
    };
    for (TQlvDBGrid *g : {GDif, GOld, GNew, GDifJ, GOldJ, GNewJ})
        g->OnDrawACell = desen;

    BPrint->OnClick = [this](TObject *s) { BPrintClick(s); };
    BPrintJ->OnClick = [this](TObject *s) { BPrintJClick(s); };
    BSaveRed->OnClick = [this](TObject *s) { BSaveRedClick(s); };
    // Both save buttons share one handler, which tells them apart by the sender; the sender must
    // therefore be passed on.
    BSaveBlack->OnClick = [this](TObject *s) { BSaveRedClick(s); };
    PC->SetActivePage(TSBalanta);
    // bound once the grids have their own columns
    DSDif->SetDataSet(CDDif);
    DSDifJ->SetDataSet(CDDifJ);
}

// The sources are detached before the tables they show go away with the form. TDif and TDifJ are
// created without an owner, so they need an explicit delete; they are still set here if a print
// ended in an exception.
TFrmDifBala::~TFrmDifBala()
{
    DSDif->SetDataSet(nullptr);
    DSDifJ->SetDataSet(nullptr);
    delete TDif;
    delete TDifJ;
}

// Folds old and new rows of a symbol into one CDDif row. Field 0 of the source must be the symbol
// and fields 1 to 8 the amounts in Sufixe order. CDDif is not emptied first, so amounts from a
// further call add to those already there.
void TFrmDifBala::InitCDif(TMemTable *Src)
{
    if (!Src)
        return;
    TField *nou = Src->FindField("Nou");
    for (Src->First(); !Src->Eof(); Src->Next())
    {
        const String simbol = Src->Fields(0)->AsString();
        if (CDDif->Locate("Simbol", Variant(simbol)))
            CDDif->Edit();
        else
        {
            CDDif->Append();
            CDDif->FieldByName("Simbol")->SetAsString(simbol);
        }
        // Nou is 1 for a current row and 0 for a reference row. A source without that field is
        // taken as reference data throughout.
        const int n = nou ? nou->AsInteger() : 0;
        // Turns Nou into a sign: 0 gives 1 and 1 gives -1. An old amount of 100 makes the
        // difference 0 - 100 = -100; a new amount of 130 then makes it -100 + 130 = 30. A positive
        // difference thus means the current value is larger, and the order of the two rows does
        // not affect it.
        const int s = 1 - 2 * n;
        const String bloc = n == 0 ? "V_" : "N_";
        for (int k = 0; k < 8; ++k)
        {
            const double v = Src->Fields(k + 1)->AsFloat();
            TField *d = CDDif->FieldByName(String("D_") + Sufixe[k]);
            TField *b = CDDif->FieldByName(bloc + Sufixe[k]);
            SetSuma(d, d->AsFloat() - s * v);
            SetSuma(b, b->AsFloat() + v);
        }
        CDDif->Post();
    }
    CDDif->First();
}

// Does for journal lines what InitCDif does for symbols, with a four-part key. Amounts of rows
// sharing a key are summed, while the descriptive fields are overwritten, so the order of the
// source rows matters for those.
void TFrmDifBala::InitCDifJ(TMemTable *Src)
{
    if (!Src)
        return;
    for (Src->First(); !Src->Eof(); Src->Next())
    {
        const Variant cheie =
            Variant::Array({Src->FieldByName("SIMBOLD")->Value(), Src->FieldByName("SIMBOLC")->Value(),
                            Src->FieldByName("CODDOC")->Value(), Src->FieldByName("TIPDOC")->Value()});
        // The parts of the key must stay in the order of the field list. Several lines of one
        // document on the same pair of accounts meet in a single row.
        if (CDDifJ->Locate("SimbolD;SimbolC;CODDOC;TIPDOC", cheie))
            CDDifJ->Edit();
        else
        {
            CDDifJ->Append();
            CDDifJ->FieldByName("SimbolD")->SetAsString(Src->FieldByName("SIMBOLD")->AsString());
            CDDifJ->FieldByName("SimbolC")->SetAsString(Src->FieldByName("SIMBOLC")->AsString());
            CDDifJ->FieldByName("CODDOC")->SetValue(Src->FieldByName("CODDOC")->Value());
            CDDifJ->FieldByName("TIPDOC")->SetValue(Src->FieldByName("TIPDOC")->Value());
        }
        const int n = Src->FieldByName("NOU")->AsInteger();
        // Same sign rule as in InitCDif. A line present just in the reference with 50 gives D_ -50
        // and V_ 50, and its N_ amount stays empty.
        const int s = 1 - 2 * n;
        const String bloc = n == 0 ? "V_" : "N_";
        for (int k = 0; k < 8; ++k)
        {
            TField *src = Src->Fields(4 + k);
            TField *d = CDDifJ->FieldByName(String("D_") + CampuriJ[k]);
            TField *b = CDDifJ->FieldByName(bloc + CampuriJ[k]);
            // These two targets are VALOARE and VALOAREV, which accumulate; SetSuma empties them
            // again when old and new cancel out.
            if (k == 2 || k == 3)
            {
                SetSuma(d, d->AsFloat() - s * src->AsFloat());
                SetSuma(b, b->AsFloat() + src->AsFloat());
            }
            else if (k == 6)
            {
                // The date goes to the difference block and to the old or new block alike. A null
                // source date clears both, so a date from an earlier row with the same key does
                // not linger.
                for (TField *f : {d, b})
                    if (src->IsNull())
                        f->Clear();
                    else
                        f->SetAsDateTime(src->AsDateTime());
            }
            else
            {
                d->SetAsString(src->AsString());
                b->SetAsString(src->AsString());
            }
        }
        CDDifJ->Post();
    }
    CDDifJ->First();
}

namespace
{
// One line of the journal or of its reference as the comparison shows it.
String Proiectie(const String &Tabela, int32_t An, int32_t Luna)
{
    // Both sides of the comparison use this one projection, because EXCEPT needs matching columns
    // in the same order. The left joins keep lines whose account, store or subunit code has no
    // match; their names come out null.
    return "SELECT d.simbol, c.simbol, j.coddoc, j.tipdoc, j.indexlocal, g.den_gest, j.valoare, j.valoarev, "
           "j.valoaregrup, j.obs, s.den_subunit, j.datadoc, substr(j.document, 1, 30) FROM " +
           Tabela +
           " j LEFT JOIN ncont d ON d.codcont = j.contd LEFT JOIN ncont c ON c.codcont = j.contc "
           "LEFT JOIN ngest g ON g.codgest = j.gest LEFT JOIN nsubunit s ON s.codsubunit = j.subunitatea "
           "WHERE j.an = " +
           IntToStr(An) + " AND j.luna = " + IntToStr(Luna);
}
} // namespace

// Brings the month's differing lines into a temporary memory table, then merges them. Without
// PostgreSQL a stored procedure delivers the rows; with it the comparison is done here in SQL
// through DIFERENTE_JURNAL.
bool TFrmDifBala::CompareJurnal()
{
    const TAnLuna l = fg_AnLuna_Lucru();
    TMemTable rez(nullptr);
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    if (!Quelvar_POSTGRES)
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(c);
        sp.SetProcName("PKG_JURNAL.COMPARE_ETALON");
        sp.Params()[1].SetAsFloat(l.An);
        sp.Params()[2].SetAsFloat(l.Luna);
        sp.Open();
        rez.CopyDataSet(sp);
    }
    else
    {
        const String cols = "(simbold, simbolc, coddoc, tipdoc, indexlocal, gest, valoare, valoarev, valoaregrup, obs, "
                            "subunitatea, datadoc, document, nou) ";
        try
        {
            // The delete and the two inserts stand or fall together: an exception leaves the block
            // before Commit, and the guard rolls them back.
            TTransactionGuard tranzactie(*c);
            c->ExecSQL("delete from DIFERENTE_JURNAL;");
            // Lines in the journal that have no identical line in the reference are marked 1. A
            // line changed from 100 to 130 appears here with 130 and in the next statement with
            // 100.
            c->ExecSQL("INSERT INTO DIFERENTE_JURNAL " + cols + "SELECT x.*, 1 FROM (" +
                       Proiectie("jurnal", l.An, l.Luna) + " EXCEPT " + Proiectie("jurnetalon", l.An, l.Luna) + ") x");
            // The opposite direction, marked 0: reference lines that were changed or removed
            // since.
            c->ExecSQL("INSERT INTO DIFERENTE_JURNAL " + cols + "SELECT x.*, 0 FROM (" +
                       Proiectie("jurnetalon", l.An, l.Luna) + " EXCEPT " + Proiectie("jurnal", l.An, l.Luna) + ") x");
            tranzactie.Commit();
        }
        catch (const Exception &e)
        {
            // what the table holds after the rollback is an earlier comparison: nothing of it is shown or saved
            MultiLangMsgDlg(e.Message(), "Eroare", mtError, taLeftJustify, {mbOK}, mbOK, 0);
            BSaveRed->SetEnabled(false);
            BSaveBlack->SetEnabled(false);
            return false;
        }
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        // the current lines after the reference ones, each document's in line order: a key's last row wins
        q.SetSQLText("select * from DIFERENTE_JURNAL order by nou, coddoc, tipdoc, indexlocal");
        q.Open();
        rez.CopyDataSet(q);
    }
    // Keeps the three bound grids from following each record move during the merge. The calls must
    // be paired, so the failure path also enables the controls before passing the exception on.
    CDDifJ->DisableControls();
    try
    {
        InitCDifJ(&rez);
    }
    catch (...)
    {
        CDDifJ->EnableControls();
        throw;
    }
    CDDifJ->EnableControls();
    return true;
}

void TFrmDifBala::DoShow()
{
    TQlvDBEditForm::DoShow();
    {
        // the message dialogs' own warning sign
        const std::unique_ptr<TMessageForm> m(new TMessageForm(nullptr));
        IAtentie->SetPicture(m->iAtentie->Picture());
    }
    // The result is not needed here: on failure the message has been shown and the save buttons
    // disabled, and the window still opens on the balance page.
    CompareJurnal();
    // Takes nearly the whole screen from the current corner: 1920 by 1080 gives a window of 1900
    // by 980.
    SetBounds(Left(), Top(), Screen->Width() - 20, Screen->Height() - 100);
    PC->SetActivePage(TSBalanta);
}

void TFrmDifBala::Resize()
{
    TQlvDBEditForm::Resize();
    // The constructor sets the client size before it creates the grids, so a resize at that moment
    // finds null pointers.
    for (TQlvDBGrid *g : {GDif, GOld, GNew, GDifJ, GOldJ, GNewJ})
        if (g)
            g->ExpandToGridWidth();
}

// Opens the document of the current comparison row. The three journal grids share one data source,
// so it does not matter which of them was double-clicked.
void TFrmDifBala::GDifJDblClick()
{
    if (CDDifJ->IsEmpty())
        return;
    DeschideEditForm(this, CDDifJ->FieldByName("CODDOC")->AsLargeInt(), CDDifJ->FieldByName("TIPDOC")->AsInteger());
}

namespace
{
// The print table emptied, for a fresh copy.
TQlvDBSQLTable *TabelaPrint(const String &Nume)
{
    // Created without an owner: the caller has to delete it.
    auto *q = new TQlvDBSQLTable(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText("SELECT * FROM " + Nume);
    q->Open();
    // Removes rows from the end and moves to the new last row after each delete; an empty table
    // skips the loop.
    for (q->Last(); !q->IsEmpty(); q->Last())
        q->Delete();
    return q;
}

// Copies by the type of the source field. A null date arrives as day zero and an empty amount as a
// number read through AsFloat, so these gaps are not passed on as nulls.
void CopiazaCamp(TField *Din, TField *In, bool Rotunjit = false)
{
    if (Din->DataType() == ftString)
        In->SetAsString(Din->AsString());
    else if (Din->DataType() == ftDate)
        In->SetAsDateTime(Din->IsNull() ? TDateTime(0) : Din->AsDateTime());
    else
        In->SetAsFloat(Rotunjit ? QlvRound(Din->AsFloat(), 7) : Din->AsFloat());
}
} // namespace

// Copies CDDif into the print table tmp_difb, offers the list versions and prints the chosen one.
// The walk goes to the end of CDDif, so the row the user stood on is not kept.
void TFrmDifBala::BPrintClick(TObject *Sender)
{
    delete TDif;
    TDif = TabelaPrint("tmp_difb");
    CDDif->DisableControls();
    try
    {
        for (CDDif->First(); !CDDif->Eof(); CDDif->Next())
        {
            TDif->Append();
            // Fields are matched by name, so the column order of tmp_difb is free, but it needs a
            // column for each CDDif field.
            for (int i = 0; i < CDDif->FieldCount(); ++i)
                CopiazaCamp(CDDif->Fields(i), TDif->FieldByName(CDDif->Fields(i)->FieldName()));
            TDif->Post();
        }
    }
    catch (...)
    {
        TDif->ApplyUpdates();
        CDDif->EnableControls();
        throw;
    }
    // Pending rows are written before the list dialog opens, so that the report can find them in
    // the print table.
    TDif->ApplyUpdates();
    CDDif->EnableControls();
    // Declining the version choice skips the report; the print table object is released either
    // way.
    if (CereVerLista(265, BPrint, false, "Versiuni posibile", true))
    {
        TListDifB l(BPrint, 265, false, nullptr);
        l.DoListare();
    }
    delete TDif;
    TDif = nullptr;
    (void)Sender;
}

void TFrmDifBala::BPrintJClick(TObject *Sender)
{
    delete TDifJ;
    TDifJ = TabelaPrint("tmp_difbj");
    CDDifJ->DisableControls();
    try
    {
        for (CDDifJ->First(); !CDDifJ->Eof(); CDDifJ->Next())
        {
            // Rows without a difference in either amount are left out of the print, for example
            // when just the document text changed. A remainder such as 0.00000004 becomes 0 at
            // seven decimals and counts as no difference.
            if (QlvRound(CDDifJ->FieldByName("D_VALOARE")->AsFloat(), 7) == 0.0 &&
                QlvRound(CDDifJ->FieldByName("D_VALOAREV")->AsFloat(), 7) == 0.0)
                continue;
            TDifJ->Append();
            for (int i = 0; i < CDDifJ->FieldCount(); ++i)
            {
                TField *f = CDDifJ->Fields(i);
                const String nume = f->FieldName();
                CopiazaCamp(f, TDifJ->FieldByName(nume), SameText(nume, "D_VALOARE") || SameText(nume, "D_VALOAREV"));
            }
            TDifJ->Post();
        }
    }
    catch (...)
    {
        TDifJ->ApplyUpdates();
        CDDifJ->EnableControls();
        throw;
    }
    TDifJ->ApplyUpdates();
    CDDifJ->EnableControls();
    if (CereVerLista(266, BPrintJ, false, "Versiuni posibile", true))
    {
        TListDifBJ l(BPrintJ, 266, false, nullptr);
        l.DoListare();
    }
    delete TDifJ;
    TDifJ = nullptr;
    (void)Sender;
}

// Writes the value differences as accounting lines and returns the full path of the file. The
// accounts stay on their sides in both variants; the sign of the amount makes the difference.
String TFrmDifBala::SalveazaNotaContabila(const String &Folder, int Semn)
{
    const TAnLuna l = fg_AnLuna_Lucru();
    // Outside 1 to 12 the month name is left empty instead of indexing the table out of range.
    const String luna = l.Luna >= 1 && l.Luna <= 12 ? ctTabLuniShort[l.Luna] : String();
    String folder = Folder;
    if (!folder.endsWith("/"))
        folder += "/";
    // For month 3 of 2024 and a negative sign the name is "DifJ_", the third short month name,
    // then "2024_ROSU.CDS". The suffix keeps the two variants in separate files.
    const String fisier = folder + "DifJ_" + luna + IntToStr(l.An) + (Semn < 0 ? "_ROSU.CDS" : "_NEGRU.CDS");
    TMemTable nota(nullptr);
    nota.FieldDefs().Add("Debit", ftString, 30);
    nota.FieldDefs().Add("Credit", ftString, 30);
    nota.FieldDefs().Add("Val", ftFMTBcd, 4);
    nota.FieldDefs().Add("Gest", ftString, 30);
    nota.FieldDefs().Add("Obs", ftString, 100);
    nota.CreateDataSet();
    for (CDDifJ->First(); !CDDifJ->Eof(); CDDifJ->Next())
    {
        // Rounded to two decimals before the zero test. A difference of 30 with sign -1 gives
        // -30.00, while 0.004 becomes 0 and yields no line.
        const double v = QlvRound(Semn * CDDifJ->FieldByName("D_VALOARE")->AsFloat(), 2);
        if (v == 0.0)
            continue;
        nota.Append();
        nota.FieldByName("Debit")->SetAsString(CDDifJ->FieldByName("SimbolD")->AsString());
        nota.FieldByName("Credit")->SetAsString(CDDifJ->FieldByName("SimbolC")->AsString());
        nota.FieldByName("Val")->SetAsFloat(v);
        // D_GEST can hold 300 characters but the note field has 30, so the text is cut to fit; Obs
        // is cut to 100 in the same way.
        nota.FieldByName("Gest")->SetAsString(LeftStr(CDDifJ->FieldByName("D_GEST")->AsString(), 30));
        TField *data = CDDifJ->FieldByName("D_DATADOC");
        // Joins document, date and remark with slashes. Both slashes stay when the date is null,
        // so the parts read "15//remark".
        nota.FieldByName("Obs")->SetAsString(LeftStr(CDDifJ->FieldByName("D_DOCUMENT")->AsString() + "/" +
                                                         (data->IsNull() ? String() : DateToStr(data->AsDateTime())) +
                                                         "/" + CDDifJ->FieldByName("D_OBS")->AsString(),
                                                     100));
        nota.Post();
    }
    // An earlier file for the same month and sign is replaced, not extended.
    if (FileExists(fisier))
        DeleteFile(fisier);
    nota.SaveToFile(fisier);
    return fisier;
}

void TFrmDifBala::BSaveRedClick(TObject *Sender)
{
    String folder;
    // Cancelling the folder choice, or getting an empty path, ends here without writing a file.
    if (!Get_Directory(folder) || folder.isEmpty())
        return;
    // BSaveRed asks for the reversal; another sender gets the positive variant.
    SalveazaNotaContabila(folder, Sender == BSaveRed ? -1 : 1);
}
