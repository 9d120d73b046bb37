// The partner card's validity-interval blocks (pages 1, 5 and 3), the location's route and type lookups and the
// agent column of the locations grid.
#include "nomenclatures/FrmPart.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmPartCommon.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/NTipSediiDB.h"
#include "nomenclatures/NTraseuDB.h"
#include "nomenclatures/NTraseuFrm.h"
#include "nomenclatures/PersFrm.h"
#include "nomenclatures/TipSediiFrm.h"
#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

using namespace partcard;

namespace
{
TConnection *Principala() { return Qlv32_MainSQLConnection; }
} // namespace

// Needs Tab3 and the gAgendaSS grid to exist already, since it places controls on the one and
// looks up a column in the other.
void TFrmPart::LeagaPanouriLunare()
{
    TDataSource *s = DSAgendaSS;
    // one source for both route lookups: the kind they list is switched as each one opens
    auto *trasee = new TCardLookup<TTraseeDB>(
        this, "DCTraseeLivr", TraseeDB, &TTraseeDB::Make, Principala, [](TTraseeDB *t) { return t->ViewMicTrasee; },
        [](TComponent *o) -> TComponent * { return new TTraseeLivrForm(o); });
    DCTraseeLivr = trasee;
    // Builds one route line: a lookup button on the route's code field and, two pixels lower, an
    // edit for the position. For the visiting route T is 394, so the edit lands at 396, and its
    // tag 1 later picks the kind of route to list.
    auto traseu = [this, s, trasee](const char *Name, const char *Caption, const char *Field, const char *Poz,
                                    const char *PozName, int Tag, int T)
    {
        TQlvDBLookup *l = CardLookupButton(this, Tab3, s, Name, Caption, Field, trasee, "CODTRASEULIVR", "DENTRASEU", 8,
                                           T, 300);
        l->SetTag(Tag);
        // The order matters: BTraseuClick may close and reopen the view shared by both buttons, so
        // the search is created only after the right kind of route is loaded.
        l->OnPrepareView = [this, l](TObject *, QChar &, TQlvDBDataConnection *&Source)
        {
            BTraseuClick(int(l->Tag()));
            if (Source && Source->Props())
                Source->Props()->CreateSearch();
        };
        CardEdit(this, Tab3, s, PozName, "Pozitie", Poz, 320, T + 2, 50, 50);
        return l;
    };
    lkTraseuLivr = traseu("lkTraseuLivr", "Traseu livrare", "CODTRASEU", "POZTRASEU", "edPozTraseu", 0, 364);
    lkTraseuViz = traseu("lkTraseuViz", "Traseu vizitare", "CODTRASEU1", "POZTRASEU1", "edPozTraseu1", 1, 394);
    DsTipSedii = new TCardLookup<TTipSediiDB>(
        this, "DsTipSedii", TipSediiDB, &TTipSediiDB::Make, Principala, [](TTipSediiDB *t) { return t->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TETipSediiFrm(o); });
    lkTipSediu = CardLookupButton(this, Tab3, s, "lkTipSediu", "Tip locatie", "CODTIPSEDIU", DsTipSedii, "CODTIPSEDIU",
                                  "DENUMIRE", 8, 424, 300);
    // a person added from here is an agent
    DCPers = new TCardLookup<TDBPers>(
        this, "DCPers", DBPers, &TDBPers::Make, Principala,
        [](TDBPers *p)
        {
            p->Agent = 1;
            return p->ViewMic_Agenti;
        },
        [](TComponent *o) -> TComponent * { return new TFrmPers(o); });
    // The location stores the person's CODPERS while the cell shows NUME. A grid without this
    // column is left as it is.
    if (TQlvDBColumn *c = static_cast<TQlvDBColumn *>(Coloana(gAgendaSS, "CODAGENT")))
    {
        c->SetQlvButtonStyle(cbsLookupOnly);
        c->SetLookupField("CODPERS");
        c->SetLookupDisplay("NUME");
        c->SetLookupSource(DCPers);
    }

    // the monthly grids show the row valid in the working month apart
    auto desen = [](TQlvDBGrid *g, std::function<TDetailAnLuna *()> Obiect)
    {
        // The handler keeps the getter and not the object, so each paint asks for the current
        // detail object and adds nothing when there is none. gdSelected is a bit position, hence
        // the shift before the test.
        g->OnDrawACell = [Obiect](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t st, bool &)
        {
            if (TDetailAnLuna *d = Obiect())
                d->GetGridSettings(c, (st & (1u << gdSelected)) != 0);
        };
    };
    auto part1 = []() -> TDetailAnLuna * { return DBPart ? DBPart->NPart1_DetailObj.get() : nullptr; };
    desen(GNPart1, part1);
    desen(GNPart1L, part1);
    desen(GNagenda1, []() -> TDetailAnLuna * { return DBPart ? DBPart->NAgenda1_DetailObj.get() : nullptr; });
    DsNagenda1->OnDataChange = [this](TObject *, TField *f)
    {
        // A null field means that the current record changed as a whole, which is when another
        // interval may be showing.
        if (!f && DBPart && DBPart->NAgenda1_DetailObj)
            LPerioada2->SetCaption(DBPart->NAgenda1_DetailObj->LabelInterval());
    };
}

// Ties the visible page's block to its detail object. Pages 1 and 5 share NPart1_DetailObj but
// have their own panels, so this has to run again at every page change; otherwise the object would
// keep working with the panels of the page just left.
void TFrmPart::LeagaPanouri()
{
    if (!DBPart)
        return;
    TTabSheet *t = tabPart->ActivePage();
    auto leaga = [](TDetailAnLuna *d, TQlvPaintedPanel *a, TQlvPaintedPanel *b, TQlvPaintedPanel *c, bool Ascuns)
    {
        if (!d)
            return;
        d->InitPanels(a, b, c);
        // ShowHideInterval works as a switch, called by BViewIntervalClick both to open and to
        // close. After InitPanels it is therefore called only when the page's flag says the
        // intervals are not hidden.
        if (!Ascuns)
            d->ShowHideInterval();
    };
    if (t == Tab1)
        leaga(DBPart->NPart1_DetailObj.get(), PTitlu0, PDetalii0, PInterval0, Last0Hide);
    else if (t == Tab3)
        leaga(DBPart->NAgenda1_DetailObj.get(), PTitlu2, PDetalii2, PInterval2, Last2Hide);
    else if (t == Tab5)
        leaga(DBPart->NPart1_DetailObj.get(), PTitlu1, PDetalii1, PInterval1, Last1Hide);
}

void TFrmPart::tabPartChange()
{
    if (!DBPart)
        return;
    LeagaPanouri();
    TTabSheet *t = tabPart->ActivePage();
    if (t == Tab1)
    {
        // Sources with no data set, or with a closed one, are passed over.
        for (TDataSource *s : {DSPersCont, DSAgendaSS, DSPartTr, DSPartB})
            if (TDataSet *d = s->DataSet(); d && d->Active())
                d->First();
    }
    else if (t == Tab4)
    {
        if (TColumn *c = Coloana(grdDelegat, "CNP"))
            grdDelegat->SetSelectedIndex(c->Index());
    }
}

// Pagina numbers the block, not the tab: 0 is the block on Tab1, 2 the one on Tab3, and other
// values mean Tab5. The flag flips even when there is no detail object, and LeagaPanouri reads it
// when the page is next shown.
void TFrmPart::BViewIntervalClick(int Pagina)
{
    if (!DBPart)
        return;
    if (Pagina == 2)
    {
        Last2Hide = !Last2Hide;
        if (DBPart->NAgenda1_DetailObj)
            DBPart->NAgenda1_DetailObj->ShowHideInterval();
        return;
    }
    // Bound by reference, so the flip below changes the form's own flag.
    bool &ascuns = Pagina == 0 ? Last0Hide : Last1Hide;
    ascuns = !ascuns;
    if (DBPart->NPart1_DetailObj)
        DBPart->NPart1_DetailObj->ShowHideInterval();
}

void TFrmPart::BTraseuClick(int Tag)
{
    // The connection is ensured before TraseeDB is tested. When the list already holds the wanted
    // kind, the open view is kept and not loaded again.
    if (!DCTraseeLivr->EnsureConnected() || !TraseeDB || TraseeDB->TipTraseu == Tag)
        return;
    TraseeDB->TipTraseu = Tag;
    if (TDataSet *v = DCTraseeLivr->DataSet())
    {
        // TipTraseu takes effect when the view is opened, so without this the rows of the other
        // kind would stay listed.
        v->Close();
        v->Open();
    }
}
