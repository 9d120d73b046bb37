// The production-order window: its layout at show, and the taken rows of the production need grouped into
// internal-order proposals by section, work team and shift (and, as the check boxes ask, by statistical class and
// client-order term). The proposals live in the window until the generation writes them as internal orders.
#include "sales/supply/GenCmdF.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/text/TextModules.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"

#include <vector>

using gencmdf::Cod;
using gencmdf::Nr;

namespace
{
const char *const kSectiune = "GENCMDINT";
const char *const kDefaults = "Defaults.Ini";

// Writes through FieldByName, so the target field has to exist; a missing field is tolerated only
// on the reading side, in Valoare.
void Pune(TDataSet *d, const char *Camp, const Variant &v)
{
    d->FieldByName(Camp)->SetValue(v);
}

// The row's value of a field, null when the row has no such field.
Variant Valoare(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->Value() : Variant();
}

// Key values compared by Locate: codes as whole numbers, the term as a date.
Variant ValoareCheie(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    // An absent or null code is compared as 0, while an absent term stays null, since 0 would be a
    // real date.
    if (!f || f->IsNull())
        return String(Camp) == "Termen" ? Variant() : Variant(qlonglong(0));
    // The whole part of a date-time is the day and the fraction is the time, so 45000.75 becomes
    // 45000.
    if (String(Camp) == "Termen")
        return Variant(TDateTime(std::floor(double(f->AsDateTime()))));
    return Variant(qlonglong(f->AsLargeInt()));
}
} // namespace

// Creates the pre-order page's controls in code, owned by the form, which frees them.
// TSPrecomenzi, PSelCmd and DSManevra must exist already. The order filter controls start hidden,
// and DoShowCmdInt shows them, so this has to run before it.
void TGenComFurn::CreeazaControaleComenzi()
{
    Panel26 = new TPanel(this);
    Panel26->SetName("Panel26");
    Panel26->SetParent(TSPrecomenzi);
    Panel26->SetBounds(0, 32, 1016, 12);
    Panel26->SetCaption("");

    rgFiltruCmd = new TQlvDBActiveRadioGroup(this);
    rgFiltruCmd->SetName("rgFiltruCmd");
    rgFiltruCmd->SetParent(PSelCmd);
    rgFiltruCmd->SetBounds(4, 44, 112, 18);
    rgFiltruCmd->Items()->Add("Data");
    rgFiltruCmd->Items()->Add("Termen");
    {
        // The values pair with the captions by position: FiltruCmd holds 0 for Data and 1 for
        // Termen.
        TStringList valori;
        valori.Add("0");
        valori.Add("1");
        rgFiltruCmd->SetValues(&valori);
    }
    rgFiltruCmd->SetDataSource(DSManevra);
    rgFiltruCmd->SetDataField("FiltruCmd");
    rgFiltruCmd->SetVisible(false);
    int stanga = 4;
    // The loop carries the address of each member, so the new edit is stored in DataS or DataF.
    // The first sits at 4 and the second at 62; a step of 58 with a width of 56 leaves a gap of 2.
    for (auto [p, n, camp] : {std::tuple{&DataS, "DataS", "DataStart"}, std::tuple{&DataF, "DataF", "DataStop"}})
    {
        auto *e = new TQlvDBActiveEdit(this);
        e->SetName(n);
        e->SetParent(PSelCmd);
        e->SetBounds(stanga, 62, 56, 20);
        e->SetDataSource(DSManevra);
        e->SetDataField(camp);
        e->SetVisible(false);
        *p = e;
        stanga += 58;
    }

    BEmail = new TQlvGlassButton(this);
    BEmail->SetName("BEmail");
    BEmail->SetParent(TSPrecomenzi);
    BEmail->SetBounds(560, 4, 100, 26);
    BEmail->SetCaption("eMail");
    BEmail->OnClick = [this](TObject *) { BEmailClick(); };
    BPrint = new TQlvGlassButton(this);
    BPrint->SetName("BPrint");
    BPrint->SetParent(TSPrecomenzi);
    BPrint->SetBounds(664, 4, 100, 26);
    BPrint->SetCaption("Listare");
    BPrint->OnClick = [this](TObject *) { BPrintClick(); };
}

// Replaces the current proposals. The need rows are walked once: the key fields find a proposal in
// TGen or open a new one, the row becomes a line of it in TGen1, and its amount is added to the
// proposal's Val.
void TGenComFurn::ConstruiesteCmdInt()
{
    TDataSet *v = ViewNesosite;
    TDataSet *g = TGen.get();
    TDataSet *g1 = TGen1.get();
    const std::vector<TDataSet *> oprite = {v, g1, TGen2.get()};
    for (TDataSet *d : oprite)
        d->DisableControls();
    // The values found on entry are kept so that the guard can put them back.
    const bool skipData = ksSkipDataChange, skipRecord = ksSkipRecordChange;
    ksSkipDataChange = true;
    ksSkipRecordChange = true;
    // Runs on every way out, a stopped build included. The flags go back before the cursors move,
    // so the final move of TGen to its first proposal is handled under the caller's settings.
    struct Reface
    {
        TGenComFurn *w;
        const std::vector<TDataSet *> &oprite;
        bool skipData, skipRecord;
        ~Reface()
        {
            w->TGen2->CancelRange();
            w->ksSkipDataChange = skipData;
            w->ksSkipRecordChange = skipRecord;
            for (TDataSet *d : oprite)
                d->EnableControls();
            if (w->ViewNesosite->Active())
                w->ViewNesosite->First();
            w->TGen->First();
        }
    } reface{this, oprite, skipData, skipRecord};

    // A range left from browsing one proposal would limit the rows seen through TGen1, so it is
    // cancelled before the table is emptied and refilled.
    g1->CancelRange();
    EmptyTable(g);
    EmptyTable(g1);
    EmptyTable(TGen2.get());

    // The same list gives both the field names and the values for Locate, so their order always
    // agrees. With both boxes ticked the names are CodGest;CodFormatie;Schimb;ClasaStatist;Termen.
    std::vector<const char *> chei = {"CodGest", "CodFormatie", "Schimb"};
    if (chkCentr->Checked())
        chei.push_back("ClasaStatist");
    if (chkTerCmdCli->Checked())
        chei.push_back("Termen");
    String campuri;
    for (const char *c : chei)
        campuri += (campuri.isEmpty() ? "" : ";") + String(c);

    const TDateTime dataRef = TManevra->FieldByName("DataRef")->AsDateTime();
    const int64_t subunitate = g_Subunitate(Qlv32_MainSQLConnection);
    const String denSubunitate = g_denSubunitate(Qlv32_MainSQLConnection);
    // The counter is raised before use, so the first proposal gets CodU 24 and the next 25. The
    // variable cheie holds the CodU of the proposal now receiving lines.
    int32_t contor = 23, cheie = 0;

    // A new proposal for the current need row.
    const auto adaugaInGen = [&]() -> bool
    {
        try
        {
            g->Append();
            Pune(g, "CodU", Variant(cheie));
            // The class and the term are copied even when they are not part of the key. In that
            // case the proposal shows those of the row that opened it, though later rows may
            // differ.
            for (const char *c : {"CodGest", "CodFormatie", "Schimb", "ClasaStatist", "Termen"})
                Pune(g, c, Valoare(v, c));
            for (const char *c : {"Mon", "Generat", "CodComanda", "Print", "eMail"})
                Pune(g, c, Variant(0));
            Pune(g, "Val", Variant(0.0));
            Pune(g, "Obs", Variant(TextModul("Ml4", "mlAutomat", "Automat")));
            Pune(g, "DCarnet", Variant(String("???")));
            Pune(g, "TipDoc", Variant(53));
            g->FieldByName("DataDoc")->SetAsDateTime(dataRef);
            Pune(g, "Curs", Variant(1.0));
            Pune(g, "Subunitatea", Variant(qlonglong(subunitate)));
            Pune(g, "Den_Subunit", Variant(denSubunitate));
            g->Post();
            return true;
        }
        catch (const Exception &)
        {
            // A half-filled record is dropped so the table is not left in edit. The false result
            // stops the build, and proposals already posted stay.
            if (g->State() == dsInsert || g->State() == dsEdit)
                g->Cancel();
            return false;
        }
    };
    // The need row as a line of the current proposal. Lines are numbered above every line of the build, so that
    // a row of an earlier proposal coming after a later one opened never takes a number its proposal has.
    int32_t ultimIndex = 0;
    const auto adaugaInGen1 = [&]() -> bool
    {
        try
        {
            const double cant = Nr(v, "RestLansat"), pret = Nr(v, "PU");
            g1->Append();
            Pune(g1, "CodU", Variant(cheie));
            // The number is used up only after the post succeeds. Rows going to proposals 24, 25
            // and 24 get the indexes 1, 2 and 3, so the first proposal holds 1 and 3.
            Pune(g1, "Index", Variant(ultimIndex + 1));
            Pune(g1, "CodObiect", Valoare(v, "CodObiect"));
            Pune(g1, "UM", Valoare(v, "UMSec"));
            // Both quantities start from the remaining amount to launch.
            Pune(g1, "CantInit", Variant(cant));
            Pune(g1, "Cant", Variant(cant));
            Pune(g1, "Pret", Variant(pret));
            for (const char *c :
                 {"PretUM1", "Paritate", "Termen", "D1", "D2", "D3", "UM1", "RelatieUM1", "CodComanda1"})
                Pune(g1, c, Valoare(v, c));
            Pune(g1, "Valoare", Variant(pret * cant));
            Pune(g1, "DENOBIECT", Valoare(v, "Denumire"));
            Pune(g1, "DUM", Valoare(v, "Den_UM1"));
            Pune(g1, "CantUM1", Valoare(v, "LansatUM1"));
            Pune(g1, "AcceptUM1", Valoare(v, "LansatUM1"));
            Pune(g1, "CodReteta", Valoare(v, "CodProdComp"));
            g1->Post();
            ++ultimIndex;
            g->Edit();
            // Relies on TGen still standing on the proposal that Locate or Append made current. A
            // line of 5 at 2.5 adds 12.5, and a second of 4 at 10 brings Val to 52.5.
            Pune(g, "Val", Variant(Nr(g, "Val") + pret * cant));
            g->Post();
            return true;
        }
        catch (const Exception &)
        {
            for (TDataSet *d : {g1, g})
                if (d->State() == dsInsert || d->State() == dsEdit)
                    d->Cancel();
            return false;
        }
    };

    for (v->First(); !v->Eof(); v->Next())
    {
        // Only rows marked as taken, with a recipe and not blocked, enter a proposal; the others
        // are passed over without a message.
        if (Cod(v, "Preluat") != 1 || Cod(v, "CodProdComp") <= 0 || Cod(v, "Blocat") != 0)
            continue;
        std::vector<Variant> valori;
        for (const char *c : chei)
            valori.push_back(ValoareCheie(v, c));
        // the proposals' terms are dates: the row's term is compared without its time of day
        if (!g->IsEmpty() && g->Locate(campuri, valori.size() == 1 ? valori[0] : Variant::Array(valori)))
            cheie = int32_t(Cod(g, "CodU"));
        else
        {
            cheie = ++contor;
            if (!adaugaInGen())
                break;
        }
        // The first row that cannot be written ends the build; the guard still restores flags,
        // controls and cursors.
        if (!adaugaInGen1())
            break;
    }
}

void TGenComFurn::PaginaInitiala()
{
    ksSkipRecordChange = false;
    CodU = 0;
    BTipCont->SetTag(0);
    BTipCont->SetCaption(TextModul("Ml", "mlNedefinit", "...nedefinit..."));
    Tab->SetActivePage(TConfig);
    DaPagina();
    // After a fatal error the pages and both action buttons are hidden. This comes last, so
    // nothing DaPagina does can show them again.
    if (ErrorFatale)
    {
        Tab->SetVisible(false);
        bRezolvareStoc->SetVisible(false);
        BPreluare->SetVisible(false);
    }
}

// Gives today when the working month is the current one, otherwise the first day of the working
// month. Months are compared as year * 12 + month: working month 3 of the year 2000 is 24003
// against 24005 for May, so the result is 1 March.
TDateTime TGenComFurn::DataRefImplicita() const
{
    const TDateTime azi = Date();
    int an = 0, luna = 0, zi = 0;
    DecodeDate(azi, an, luna, zi);
    TAnLuna lucru{an, luna};
    // Without the working-month object the current month stands in, so the result is today.
    if (g_AnLuna)
        lucru = g_AnLuna->Lucru();
    return lucru.An * 12 + lucru.Luna == an * 12 + luna ? azi : EncodeDate(lucru.An, lucru.Luna, 1);
}

// Prepares the window for production orders. The filter row is filled first, with change handling
// held off by SkipChanges, then come the grid layouts, the saved check boxes, and last the hiding
// and showing of panels.
void TGenComFurn::DoShowCmdInt()
{
    // 1-3: caption, counters, the accounting type and the first page
    SetCaption("Generator comenzi de productie");
    PaginaInitiala();

    // 4-5: the saved filters of the mode and the period of the reference date's month
    SkipChanges = true;
    try
    {
        TManevra->Append();
        InitIntegerField("CODCLASA");
        // A saved class that no longer exists is reset to 0, and its identifier text is loaded
        // only when the class is found. The two other classes follow the same rule.
        if (!ExistaClasa(HM("CodClasa")))
            TManevra->FieldByName("CodClasa")->SetAsInteger(0);
        else
            InitStringField("CodIdentClsA");
        InitIntegerField("FILTRUCMD");
        InitIntegerField("CODCLASAS");
        if (!ExistaClasaS(HM("CodClasaS")))
            TManevra->FieldByName("CodClasaS")->SetAsInteger(0);
        else
            InitStringField("CodIdentClsS");
        InitIntegerField("CODCLASAW");
        if (!ExistaClasaW(HM("CodClasaW")))
            TManevra->FieldByName("CodClasaW")->SetAsInteger(0);
        else
            InitStringField("CodIdentClsW");
        InitIntegerField("CODPART");
        if (!ExistaPart(HM("CodPart")))
            TManevra->FieldByName("CodPart")->SetAsInteger(0);

        const TDateTime dataRef = DataRefImplicita();
        int ra = 0, rl = 0, rz = 0;
        DecodeDate(dataRef, ra, rl, rz);
        TManevra->FieldByName("DataRef")->SetAsDateTime(dataRef);
        TManevra->FieldByName("DataNecesar")->SetAsDateTime(dataRef);
        TManevra->FieldByName("DataStart")->SetAsDateTime(dataRef);
        // The period runs from the reference date to the last day of its month: a whole month when
        // the date is the 1st, only the rest of the month when it is today.
        TManevra->FieldByName("DataStop")->SetAsDateTime(EncodeDate(ra, rl, DaysInAMonth(ra, rl)));
        TManevra->Post();
        // The row is stored and then opened for editing again, ready for the controls bound to it.
        TManevra->Edit();
    }
    catch (...)
    {
        // The flag is cleared on failure too; otherwise the window would go on ignoring changes
        // after the exception.
        SkipChanges = false;
        throw;
    }
    SkipChanges = false;

    // 6: the need pages are the production need's own
    for (TTabSheet *t : {TSNecesar, TSRezolvare})
    {
        t->SetEnabled(false);
        t->SetCaption("");
    }
    Panel26->SetCaption("Precomenzi interne");

    // 7: the grids' layouts of this mode
    const String nume = Name();
    // GenGrid and Gen1Grid load their layouts while TSPrecomenzi is the active page, and GCmd
    // while TConfig is. Ending on TConfig also leaves the user on the first page.
    Tab->SetActivePage(TSPrecomenzi);
    GenGrid->InitConfig(nume, "1", "?");
    Gen1Grid->InitConfig(nume, "1", "?");
    Tab->SetActivePage(TConfig);
    GCmd->InitConfig(nume, "1", "?");

    // 8: the order kinds of this mode and the recipe choices, as saved
    for (TCheckBox *c : {ac2, ac3, ac5})
        c->SetVisible(false);
    // A box with no saved state reads as "0" and is unticked; only the exact text "1" ticks it.
    const auto stare = [](TCheckBox *c, const char *Cheie)
    { c->SetChecked(ReadValueWithDefault(kSectiune, Cheie, "0", kDefaults) == "1"); };
    stare(ac1, "AC1");
    stare(ac4, "AC4");
    stare(chkPrelAut, "chkPrelAut");
    stare(chkImplicit, "chkImplicit");
    stare(chkGeneric, "chkGeneric");
    stare(chkUnica, "chkUnica");
    stare(chkArtFaraVanz, "chkArtFaraVanz");

    // 9-10: what the production need does not use, and its own panels
    for (TControl *c : std::initializer_list<TControl *>{MTipGenSubunit, BCmdSub, TipNecesar, chkCumulat, chkDefalcat,
                                                         LTipAfectareStoc, CTipAfectareStoc, PInterval, PPart, PLuni,
                                                         bSaveNec, PDetalieri, PDocNecesar, PNecesar, PStocMed, PNecGen,
                                                         PNecVanz, PNecVanzPrev, PNecVanzPrevZ})
        if (c)
            c->SetVisible(false);
    PViewNesosite->SetVisible(true);
    BCentraliz->SetCaption("Construieste precomenzi");
    // The date edits stand at 62 and are 20 high, so they end at 82 and need the panel at 85 to be
    // seen whole.
    PSelCmd->SetHeight(85);
    rgFiltruCmd->SetVisible(true);
    rgFiltruCmd->SetTop(44);
    for (TControl *c : {DataS, DataF})
    {
        c->SetVisible(true);
        c->SetTop(62);
    }
    // ConstruiesteCmdInt reads chkCentr to split the proposals by ClasaStatist as well.
    for (TControl *c : std::initializer_list<TControl *>{PSelRet, PDel, chkCentr})
        c->SetVisible(true);
}
