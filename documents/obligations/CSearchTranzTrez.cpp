// The search of treasury transactions.
#include "documents/obligations/CSearchTranzTrez.h"

#include "navigator/EDocHistory.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Messages.h"

namespace
{
// Builds the dialog that lists treasury lines and hands the user's choice back to the caller. The
// constructor lays out the controls and wires the events; each show then asks TextTranzactii for a
// query that fits TipDocCasaBanca, CodTrezor and the session's month, subunit and user, and opens
// the grid on it. A choice leaves through Kind and the modal result, with the chosen row still
// current in ViewTranzactiiTrezor. CodTrezor has to be set before each show that needs it, since
// showing uses it up. Labels made in SQL are cast to one text type, so the branches of a CASE
// agree on PostgreSQL and Oracle.
String Eticheta(const String &Text)
{
    return Quelvar_POSTGRES ? "CAST('" + Text + "' AS VARCHAR(100))" : "CAST('" + Text + "' AS VARCHAR2(100))";
}

// Gives 0 both when the session constants are not loaded and when the symbol has no object, so a
// test such as == 1 reads a missing constant as switched off.
int32_t ConstInt(const char *Simbol)
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    return c ? int32_t(c->AsInteger()) : 0;
}
} // namespace

TESearchTranzTrez::TESearchTranzTrez(TComponent *AOwner, int32_t aTipDocCasaBanca)
    : TQlvDBEditForm(AOwner), TipDocCasaBanca(aTipDocCasaBanca)
{
    SetName("ESearchTranzTrez");
    CreateTitleBar();
    SetCaption("Tranzactii trezorerie");
    SetClientSize(900, 460);
    LInfo = new TLabel(this);
    LInfo->SetName("LInfo");
    LInfo->SetParent(this);
    LInfo->SetBounds(8, 8, 500, 18);
    auto buton = [this](const char *Nume, const char *Hint, TQlvButtonKind K, int Left)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(this);
        b->SetBounds(Left, 420, 100, 32);
        b->SetHint(Hint);
        b->Kind = K;
        return b;
    };
    BNav = buton("BNav", "Navigator", mkCustom, 8);
    BNav->SetCaption("Navigator");
    BNav->SetVisible(false);
    BAdaug = buton("BAdaug", "Adaugare#<Alt A>", mkAddMic, 680);
    BEdit = buton("BEdit", "Detalii#<Alt D>", mkDetalii, 788);
    BNav->OnClick = [this](TObject *) { BNavClick(); };
    BAdaug->OnClick = [this](TObject *) { BAdaugClick(); };
    BEdit->OnClick = [this](TObject *) { BEditClick(); };

    ViewTranzactiiTrezor = new TQlvDBSQLTable(this);
    ViewTranzactiiTrezor->SetName("ViewTranzactiiTrezor");
    // Stands in until the first show: QlvTitleFormShow puts the text of TextTranzactii in its
    // place before it opens the table.
    ViewTranzactiiTrezor->SetSQLText("select * from <OWNER>.V_TRANZ_TREZ");
    ViewTranzactiiTrezor->AfterOpen = [this](TDataSet *) { ViewTranzactiiTrezorAfterOpen(); };
    DSTranzactii = new TDataSource(this);
    DSTranzactii->SetDataSet(ViewTranzactiiTrezor);
    GFilter = new TQlvStringGrid(this);
    GFilter->SetName("GFilter");
    GFilter->SetParent(this);
    GFilter->SetBounds(8, 30, 884, 22);
    GridTranzatii = new TQlvDBGrid(this);
    GridTranzatii->SetName("GridTranzatii");
    GridTranzatii->SetParent(this);
    GridTranzatii->SetBounds(8, 54, 884, 360);
    GridTranzatii->SetReadOnly(true);
    GridTranzatii->SetDataSource(DSTranzactii);
    const std::pair<const char *, const char *> coloane[] = {
        {"Doc", "Doc"},           {"NrDoc", "Numar"},       {"DataDoc", "din Data"},
        {"DTipTranz", "Tip tranzactie"}, {"ValDoc", "Valoare"}, {"DObiectTranz", "Obiect tranzactie"},
        {"BENEFPLATITOR", "Beneficiar/Platitor"}, {"Obs", "Observatii"}, {"InfoSuplim", "Cont"}};
    // The field names must match the columns and aliases that TextTranzactii selects, such as
    // DTIPTRANZ or INFOSUPLIM; a renamed alias there leaves its column here without data. The
    // width of 96 holds until QlvTitleFormResize shares out the grid.
    for (const auto &[camp, titlu] : coloane)
    {
        TColumn *c = GridTranzatii->Columns()->Add();
        c->SetFieldName(camp);
        c->Title()->SetCaption(titlu);
        c->SetWidth(96);
    }
    GridTranzatii->SetFilterGrid(GFilter);
    GridTranzatii->OnDblClick = [this](TObject *) { GridTranzatiiDblClick(); };
    GridTranzatii->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) { GridTranzatiiKeyDown(Key); };
    OnShow = [this](TObject *) { QlvTitleFormShow(); };
    OnResize = [this](TObject *) { QlvTitleFormResize(); };
}

String TESearchTranzTrez::TextTranzactii() const
{
    // The wording depends on the pair of TIPTRANZ and OBIECTTRANZ: object 0 is a supplier on a
    // payment (0) but a client on a receipt (1). A pair with no branch, such as 0 with 6, gives
    // null because there is no ELSE.
    const String obiect =
        "CASE WHEN T1.TIPTRANZ = 0 AND T1.OBIECTTRANZ = 0 THEN " + Eticheta("Furnizor ") +
        " WHEN T1.TIPTRANZ = 0 AND T1.OBIECTTRANZ = 1 THEN " + Eticheta("Retur Client ") +
        " WHEN T1.TIPTRANZ IN (0, 1) AND T1.OBIECTTRANZ = 3 THEN " + Eticheta("Viramente interne ") +
        " WHEN T1.TIPTRANZ = 1 AND T1.OBIECTTRANZ = 0 THEN " + Eticheta("Client ") +
        " WHEN T1.TIPTRANZ = 1 AND T1.OBIECTTRANZ = 1 THEN " + Eticheta("Retur Furnizor ") +
        " WHEN T1.OBIECTTRANZ = 2 THEN " + Eticheta("Personal angajat ") +
        " WHEN T1.TIPTRANZ = 0 AND T1.OBIECTTRANZ = 4 THEN " + Eticheta("Servicii, articole fara NIR...") +
        " WHEN T1.TIPTRANZ = 1 AND T1.OBIECTTRANZ = 4 THEN " + Eticheta("Direct pe venituri...") +
        " WHEN T1.TIPTRANZ = 0 AND T1.OBIECTTRANZ = 5 THEN " + Eticheta("Datorii, taxe, impozite ") +
        " WHEN T1.TIPTRANZ = 1 AND T1.OBIECTTRANZ = 5 THEN " + Eticheta("Imprumuturi, subventii ") +
        " WHEN T1.TIPTRANZ = 1 AND T1.OBIECTTRANZ = 6 THEN " + Eticheta("Dobanda la depozit") + " END AS DOBIECTTRANZ";
    // Whatever is neither 0 nor 2, a null included, falls to the ELSE and reads as a receipt.
    const String tip = "CASE WHEN T1.TIPTRANZ = 0 THEN " + Eticheta("Plata") + " WHEN T1.TIPTRANZ = 2 THEN " +
                       Eticheta("Plata TVA") + " ELSE " + Eticheta("Incasare") + " END AS DTIPTRANZ";
    // Left open on purpose: whoever appends it must add the person's code column and the closing
    // bracket.
    const String pers = "(SELECT P.NUME || ' ' || P.PRENUME FROM <OWNER>.NPERS P WHERE P.CODPERS = ";
    // CODPART points to a different table for each object: a partner for 0 and 1, a person for 2,
    // a bank account for 3. Other objects have no branch and show null.
    const String benef =
        "CASE WHEN T1.OBIECTTRANZ IN (0, 1) THEN COALESCE((SELECT N.DEN_PART FROM <OWNER>.NPART N WHERE N.CODPART = "
        "T1.CODPART), '') WHEN T1.OBIECTTRANZ = 3 THEN (SELECT B.SIMBOL || ' - ' || C.NRCONT FROM <OWNER>.NBANKCONT C "
        "JOIN <OWNER>.NBANK B ON B.CODBANK = C.CODBANK WHERE C.CODBANKCONT = T1.CODPART) WHEN T1.OBIECTTRANZ = 2 THEN "
        "COALESCE(" +
        pers + "T1.CODPART), '') END AS BENEFPLATITOR";
    // For type 33 the CODBANCA of the header holds a person's code, not an account, so the name
    // comes from NPERS.
    const String info = TipDocCasaBanca == 33
                            ? pers + "T.CODBANCA) AS INFOSUPLIM"
                            : String("(SELECT B.DENUMIRE || '-' || C.NRCONT FROM <OWNER>.NBANKCONT C JOIN <OWNER>.NBANK "
                                     "B ON B.CODBANK = C.CODBANK WHERE C.CODBANKCONT = T.CODBANCA) AS INFOSUPLIM");
    String sql = "SELECT T1.CODTREZOR1, T1.CODTREZOR, T1.INDEXLOCAL, T1.TIPTRANZ, T1.CARNETDOC, T1.DOC, T1.NRDOC, "
                 "T1.DATADOC, T1.VALDOC, T1.CURS, T1.COMISION, T1.OBIECTTRANZ, T1.CODPART, T1.TIPDECONT, "
                 "T1.DATADECONT, T1.AN, T1.LUNA, T1.OBS, T1.INITIALIZARI, T1.AGENT, T1.ANULAT, " +
                 obiect + ", " + tip + ", " + benef + ", " + info +
                 ", T.USERID FROM <OWNER>.TREZOR T JOIN <OWNER>.TREZOR1 T1 ON T1.CODTREZOR = T.CODTREZOR WHERE ";
    // Asking for one document skips the month, subunit and user conditions below, so its lines are
    // found even when it lies outside the working month.
    if (CodTrezor >= 1)
        return sql + "T.CODTREZOR = " + IntToStr(CodTrezor);
    // Year and month become one running number, so March 2024 is 2024 * 12 + 3 = 24291 and is
    // compared as a single value.
    const TAnLuna l = fg_AnLuna_Lucru();
    sql += "T.TIPDOC = " + IntToStr(TipDocCasaBanca) + " AND T.AN * 12 + T.LUNA = " + IntToStr(l.An * 12 + l.Luna);
    const int64_t sub = g_Subunitate();
    // Subunit 1 sees the documents of the other subunits too. A document with no subunit counts as
    // belonging to 1 and so stays out of the list of any other.
    if (sub != 1)
        sql += " AND COALESCE(T.SUBUNITATEA, 1) = " + IntToStr(sub);
    if (ConstInt("DocUserCurent") == 1)
        sql += " AND T.USERID = " + IntToStr(g_UserID());
    return sql;
}

void TESearchTranzTrez::QlvTitleFormShow()
{
    ViewTranzactiiTrezor->Close();
    ViewTranzactiiTrezor->SetConnection(Qlv32_MainSQLConnection);
    ViewTranzactiiTrezor->SetSQLText(TextTranzactii());
    ViewTranzactiiTrezor->Open();
    // Taken before CodTrezor is cleared, because InitConfig needs the key at the end of this
    // method.
    const String cheie = IntToStr(CodTrezor);
    if (CodTrezor >= 1)
        CodTrezor = 0;
    const TAnLuna lucru = fg_AnLuna_Lucru();
    const int32_t luna = lucru.An * 12 + lucru.Luna;
    // Without g_AnLuna both limits stay 0, and any real working month passes the test for BAdaug.
    int32_t initiala = 0, blocata = 0;
    if (g_AnLuna)
    {
        initiala = g_AnLuna->Initial().An * 12 + g_AnLuna->Initial().Luna;
        blocata = g_AnLuna->Blocaj.An * 12 + g_AnLuna->Blocaj.Luna;
    }
    // The initial month itself is open for new documents, the locked one is not: with a lock at
    // 24290, BAdaug is off for 24290 and on for 24291.
    BAdaug->SetEnabled(luna >= initiala && luna > blocata);
    if (TQlvDBColumn *c = GridTranzatii->GetColumnByFieldName("InfoSuplim"); c && TipDocCasaBanca == 33)
        c->Title()->SetCaption("Angajat");
    GridTranzatii->InitConfig(Name(), cheie, "?");
}

void TESearchTranzTrez::QlvTitleFormResize()
{
    const int n = GridTranzatii->Columns()->Count();
    if (n == 0)
        return;
    // Keeps 24 pixels aside and divides the rest evenly: a client width of 884 with 9 columns
    // gives 860 / 9 = 95 each. Below 21 the width is held at 20.
    const int latime = (GridTranzatii->ClientWidth() - 24) / n;
    for (int i = 0; i < n; ++i)
        GridTranzatii->Columns()->Items(i)->SetWidth(latime > 20 ? latime : 20);
}

void TESearchTranzTrez::ViewTranzactiiTrezorAfterOpen()
{
    if (TField *f = ViewTranzactiiTrezor->FindField("ValDoc"))
        f->SetDisplayFormat("#,##0.00");
}

void TESearchTranzTrez::BEditClick()
{
    // With no row to show the form stays open, so a caller that gets mrOk with mkDetalii has a
    // current row to read.
    if (!ViewTranzactiiTrezor->Active() || ViewTranzactiiTrezor->IsEmpty())
        return;
    Kind = mkDetalii;
    SetModalResult(mrOk);
}

void TESearchTranzTrez::GridTranzatiiDblClick()
{
    BEditClick();
}

void TESearchTranzTrez::GridTranzatiiKeyDown(uint16_t &Key)
{
    if (Key == VK_RETURN)
        BEditClick();
}

void TESearchTranzTrez::BAdaugClick()
{
    // Needs no current row, unlike BEditClick, so a new document can be asked for from an empty
    // list. Kind tells the caller which of the two ended the form.
    Kind = BAdaug->Kind();
    SetModalResult(mrOk);
}

void TESearchTranzTrez::BNavClick()
{
    if (!ViewTranzactiiTrezor->Active() || ViewTranzactiiTrezor->IsEmpty())
        return;
    TDataSet *v = ViewTranzactiiTrezor;
    // Doc, number and date run together as the page title, for instance "OP" and "15" give "OP15/"
    // followed by the date.
    const String info = v->FieldByName("Doc")->AsString() + v->FieldByName("NrDoc")->AsString() + "/" +
                        v->FieldByName("DataDoc")->AsString();
    // the navigator is a convenience: a failure there leaves the search as it was
    try
    {
        TEDocHistory nav(this);
        if (nav.CheckNewHistoryPage(v->FieldByName("CodTrezor")->AsLargeInt(), int32_t(Tag()),
                                    v->FieldByName("CodTrezor1")->AsLargeInt(), info))
            nav.ShowModal();
    }
    catch (const Exception &e)
    {
        // The trace hook may be unset, so it is tested before the call; without it the error
        // passes silently.
        if (qlvdata::Hooks().MsgHolderTraceSQL)
            qlvdata::Hooks().MsgHolderTraceSQL("Navigator: " + e.Message());
    }
}
