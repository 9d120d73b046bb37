// The location form's lookups.
#include "nomenclatures/FrmAgenda.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/DBNBankCont.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/NAgendaDB.h"
#include "nomenclatures/NBankContFrm.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NTipSediiDB.h"
#include "nomenclatures/NTraseuDB.h"
#include "nomenclatures/NTraseuFrm.h"
#include "nomenclatures/PersFrm.h"
#include "nomenclatures/TipSediiFrm.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ComCtrls.h"

namespace
{
// Passed as a function to the lookups below, so the global connection is read when it is needed
// and not when the form is built.
TConnection *Principala() { return Qlv32_MainSQLConnection; }
} // namespace

// In CardLookupButton the first field name is the one in the location's record and the later ones
// are the key and the text in the lookup view. They can differ: CODTRASEU stores the view's
// CODTRASEULIVR, and CODAGENT stores CODPERS.
void TFrmAgenda::LeagaLookupuri()
{
    TDataSource *m = MainSource();
    // The constructor gives the page this name; renaming it there would leave the form without its
    // lookups.
    auto *t1 = dynamic_cast<TWinControl *>(FindComponent("Tab1"));
    if (!t1)
        return;
    BLocalit = CardLookupButton(this, t1, m, "BLocalit", "Localitate", "CODLOCALIT",
                                new TCardLookup<TDBLocalit>(
                                    this, "DCLocalit", DBLocalit, &TDBLocalit::Make, Principala,
                                    [](TDBLocalit *l) { return l->DBVLocalit1; },
                                    [](TComponent *o) -> TComponent * { return new TFrmLocalit(o); }),
                                "CODLOCALIT", "DEN_LOCALIT", 420, 8, 400);
    // the routes go with the partner module's connection when there is one
    BTraseu = CardLookupButton(this, t1, m, "BTraseu", "Traseu", "CODTRASEU",
                               new TCardLookup<TTraseeDB>(
                                   this, "DCTraseeLivr", TraseeDB, &TTraseeDB::Make,
                                   []() -> TConnection *
                                   { return DBPart && DBPart->SQLConnection() ? DBPart->SQLConnection() : Principala(); },
                                   [](TTraseeDB *t) { return t->ViewMicTrasee; },
                                   [](TComponent *o) -> TComponent * { return new TTraseeLivrForm(o); }),
                               "CODTRASEULIVR", "DENTRASEU", 420, 44, 400);
    CardEdit(this, t1, m, "edPozTraseu", "Pozitie in traseu", "POZTRASEU", 420, 80, 60, 120);
    // Two display fields, NUME and PRENUME, are given as one list with a semicolon.
    BAgent = CardLookupButton(this, t1, m, "BAgent", "&Agent", "CODAGENT",
                              new TCardLookup<TDBPers>(
                                  this, "DCPers", DBPers, &TDBPers::Make, Principala,
                                  [](TDBPers *p)
                                  {
                                      // The flag is set on the shared staff module before its
                                      // agents view is handed out.
                                      p->Agent = 1;
                                      return p->ViewMic_Agenti;
                                  },
                                  [](TComponent *o) -> TComponent * { return new TFrmPers(o); }),
                              "CODPERS", "NUME;PRENUME", 420, 108, 400);
    // Kept in a member because QlvDBLookup1Click has to reopen its data set later, which the other
    // lookups here do not need.
    DCFacturare = new TCardLookup<TProiectSecDB>(this, "DCFacturare", ProiectSecDB, &TProiectSecDB::Make, Principala,
                                                 [](TProiectSecDB *p)
                                                 {
                                                     // Starts with partner 0; QlvDBLookup1Click puts in
                                                     // the partner of the current location when the list
                                                     // is about to open.
                                                     p->SetCodPart(0);
                                                     return p->ViewMicFacturare;
                                                 });
    // CODCORESP holds the CODAGENDA of another location, the one that is billed, and shows that
    // location's name from OBS.
    BFacturare = CardLookupButton(this, t1, m, "QlvDBLookup1", "Sediu de facturare", "CODCORESP", DCFacturare,
                                  "CODAGENDA", "OBS", 420, 144, 400);
    // Runs each time the list is prepared, since the partner may have changed since the last time.
    BFacturare->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Source)
    {
        // Comes before CreateSearch because it closes and reopens the data set the search is made
        // for.
        QlvDBLookup1Click();
        if (Source && Source->Props())
            Source->Props()->CreateSearch();
    };
    BTipSediu = CardLookupButton(this, t1, m, "BTipSediu", "Tip locatie", "CODTIPSEDIU",
                                 new TCardLookup<TTipSediiDB>(
                                     this, "DsTipSedii", TipSediiDB, &TTipSediiDB::Make, Principala,
                                     [](TTipSediiDB *t) { return t->ViewMic; },
                                     [](TComponent *o) -> TComponent * { return new TETipSediiFrm(o); }),
                                 "CODTIPSEDIU", "DENUMIRE", 420, 180, 400);
    BBankCont = CardLookupButton(this, this, m, "BBankCont", "Cont bancar", "CODBANKCONT",
                                 new TCardLookup<TDBNBankCont>(
                                     this, "DCBankCont", DBNBankCont, &TDBNBankCont::Make, Principala,
                                     [](TDBNBankCont *b) { return b->ViewMicConturiBankaAll; },
                                     [](TComponent *o) -> TComponent * { return new TFrmBankCont(o); }),
                                 "CODBANKCONT", "DEN_CONT", 440, 36, 300);
    BBankCont->SetVisible(false);
}

// Narrows the billing list to the partner in the location's CODPART, then runs the view again.
// With the table closed or the source not connected it leaves the list as it was.
void TFrmAgenda::QlvDBLookup1Click()
{
    TQlvDBMasterTable *a = DBAgenda ? DBAgenda->AgendaTable : nullptr;
    // The source is connected before the partner is set. The view function given to DCFacturare
    // puts the code to 0, and if it ran after SetCodPart it would undo the choice.
    if (!a || !a->Active() || !DCFacturare->EnsureConnected())
        return;
    // Holds the module while its partner code is set; the ReleaseModule below gives back this one
    // hold, so the two calls must stay paired.
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Principala());
    ProiectSecDB->SetCodPart(a->FieldByName("CODPART")->AsLargeInt());
    TQlvDBModule::ReleaseModule(ProiectSecDB);
    TDataSet *v = DCFacturare->DataSet();
    // An open data set keeps the rows of the former partner. Closing and opening it makes the view
    // read the new code.
    v->Close();
    v->Open();
}
