// Labour tariffs: tables, views, the monthly descriptions and the save check.
#include "production/recipes/NTarifeManDB.h"
#include "production/recipes/TarifeManFrm.h"

#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

// Sets up the tables and the three SQL views behind the labour tariff card and keeps a tariff's
// monthly descriptions in step while it is edited. The constructor ties the table events to the
// methods below: opening the detail table creates the month helper NTarifeMan1_DetailObj, closing
// it destroys it, and inserts, posts and the save check all consult it. A new tariff receives its
// currency and, with the detail open, a first description; the save is refused while the helper
// has no current start month. CodMoneda is shared state: it filters ViewMic and is also the
// currency given to new tariffs.
TTarifeManDB *TarifeManDB = nullptr;

TTarifeManDB::TTarifeManDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("TarifeManDB");
    TarifeMan = new TQlvDBMasterTable(this);
    TarifeMan->SetName("TarifeMan");
    TarifeMan->SetTableName("TMP_TARIFEMAN");
    TarifeMan->SetPackageName("PKG_TARIFEMAN");
    TarifeMan->UpdateOptions().KeyFields = "CodTarif";
    TarifeMan->SetCachedUpdates(true);
    TarifeMan->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    TarifeMan1 = new TQlvDBDetailTable(this);
    TarifeMan1->SetName("TarifeMan1");
    TarifeMan1->SetTableName("TMP_TARIFEMAN1");
    TarifeMan1->UpdateOptions().KeyFields = "CodTarif1";
    TarifeMan1->SetCachedUpdates(true);
    TarifeMan1->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    TarifeMan1->SetMasterTable(TarifeMan);

    const auto view = [this](const char *Nume, const char *Titlu, bool DoarMoneda)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Nume);
        v->SetCaption(Titlu);
        v->PermissionName = "DIFICULTATIOP";
        v->Package = "PKG_TARIFEMAN";
        v->InfoDecodeTable = "TARIFEMAN";
        v->ViewMode = vmQuery;
        for (const auto &[c, t] : {std::pair{"DENUMIRE", "Denumire"}, std::pair{"CodExtern", "Cod extern"},
                                   std::pair{"TARIF", "Tarif orar"}, std::pair{"DEN_MONEDA", "Moneda"}})
            v->Columns.push_back({c, t});
        v->SetTable(TarifeMan);
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmTarifeMan(o); });
        // Runs once now and again from OnCustomizeSqlText, because CodMoneda is written into the
        // text as a number: after changing it, the text must be rebuilt before ViewMic shows the
        // new currency.
        const auto text = [this, v, DoarMoneda]
        {
            const String s = SqlView(DoarMoneda);
            v->SQL()->SetText(s + " <where_filter>");
            v->SQLFilteredByPK()->SetText(s + " where CodTarif = <pk_code>");
        };
        text();
        v->OnCustomizeSqlText = [text](TObject *) { text(); };
        return v;
    };
    ViewMare = view("ViewMare", "Tarife manopera pe ora ", false);
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMic = view("ViewMic", "Tarife manopera pe ora", true);
    ViewMicAll = view("ViewMicAll", "Tarife manopera pe ora", false);

    TarifeMan->OnNewRecord = [this](TDataSet *d) { TarifeManNewRecord(d); };
    TarifeMan->OnValidatePost = [this](TObject *s, bool &c) { TarifeManValidatePost(s, c); };
    // The index name is emptied before the open; AfterOpen then has IndexAnLuna work on the opened
    // table.
    TarifeMan1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    TarifeMan1->AfterOpen = [this](TDataSet *d)
    {
        IndexAnLuna(d, TarifeMan1->Clone());
        // The helper lives exactly as long as the detail is open, so code that may run with the
        // detail closed has to test the pointer first.
        NTarifeMan1_DetailObj = std::make_unique<TDetailAnLuna>(TarifeMan1);
        NTarifeMan1_DetailObj->OnAddNewMonthRecord = [this](TDataSet *a, TDataSet *b) { DescriereLunaraNoua(a, b); };
    };
    TarifeMan1->AfterClose = [this](TDataSet *) { NTarifeMan1_DetailObj.reset(); };
    TarifeMan1->AfterInsert = [this](TDataSet *d) { TarifeMan1AfterInsert(d); };
    TarifeMan1->AfterPost = [this](TDataSet *)
    {
        if (NTarifeMan1_DetailObj)
            NTarifeMan1_DetailObj->CompleteazaCampuriAdaugate();
    };
}

TTarifeManDB::~TTarifeManDB() = default;

TQlvDBModule *TTarifeManDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TTarifeManDB(AOwner, UseSQLConnection);
}

// The currency condition stays inside the inner select, so callers can append their own where to
// the outer one. With CodMoneda 3 the inner part ends in "where codmoneda = 3", and the
// primary-key text adds "where CodTarif = ..." after a_PG.
String TTarifeManDB::SqlView(bool DoarMoneda) const
{
    return "select CODTARIF, DENUMIRE, ACTIV, TARIF, CODTARIF1, CODEXTERN, CODMONEDA, DEN_MONEDA from ( select CODTARIF, "
           "DENUMIRE, ACTIV, TARIF, CODTARIF1, CODEXTERN, CODMONEDA, DEN_MONEDA from V_TARIFEMAN" +
           (DoarMoneda ? " where codmoneda = " + IntToStr(CodMoneda) : String()) + ") a_PG  ";
}

void TTarifeManDB::TarifeManNewRecord(TDataSet *d)
{
    d->FieldByName("CodMoneda")->SetAsLargeInt(CodMoneda);
    if (!TarifeMan1->Active())
        return;
    // Append fires TarifeMan1AfterInsert, which fills the parent key and the start month, so the
    // row is complete enough to be posted at once.
    TarifeMan1->Append();
    TarifeMan1->Post();
    if (NTarifeMan1_DetailObj)
        NTarifeMan1_DetailObj->CompleteazaCampuriAdaugate();
}

void TTarifeManDB::TarifeMan1AfterInsert(TDataSet *d)
{
    if (TarifeMan->Active())
        d->FieldByName("CodTarif")->SetValue(TarifeMan->FieldByName("CodTarif")->Value());
    IncepeRandLunar(d->FieldByName("AnStart"), d->FieldByName("LunaStart"), NTarifeMan1_DetailObj.get(),
                    fg_AnLuna_Lucru());
}

// Prior wins over Next, and a closed or empty neighbour counts as missing. With neither, the rate
// of the new description is left as it is.
void TTarifeManDB::DescriereLunaraNoua(TDataSet *Prior, TDataSet *Next)
{
    TDataSet *sursa = Prior && Prior->Active() && !Prior->IsEmpty()  ? Prior
                      : Next && Next->Active() && !Next->IsEmpty() ? Next
                                                                   : nullptr;
    if (!sursa)
        return;
    TDataSet *t = TarifeMan1;
    // The row may already have been posted, so it is put back into edit only when needed. It is
    // left unposted here.
    if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
    t->FieldByName("Tarif")->SetAsFloat(sursa->FieldByName("Tarif")->AsFloat());
}

void TTarifeManDB::TarifeManValidatePost(TObject *, bool &CanPost)
{
    // A description still being typed is posted first, so that the AfterPost work on the helper is
    // done before its start month is tested.
    if (TarifeMan1->Active() && (TarifeMan1->State() == dsEdit || TarifeMan1->State() == dsInsert))
        TarifeMan1->Post();
    TDetailAnLuna *d = NTarifeMan1_DetailObj.get();
    // A closed detail has no helper and is refused too. Year and month must both be 0 for an
    // existing helper to count as having no description.
    if (!d || (d->AnStartCurent == 0 && d->LunaStartCurenta == 0))
    {
        qlvdata::ShowMessage("Nu exista nici o descriere valabila pe luna de lucru", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
        CanPost = false;
    }
}
