// VAT types.
#include "nomenclatures/NTvaDB.h"

#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"

// Sets up VAT types on the shared month-based configuration base. A descriptor built by Tva()
// gives the base its tables, key, package and field positions, and the constructor then adds the
// browse and lookup views and the rule that dates a monthly row. Verifica checks the name, then
// the description in force. GetProcTVALuna works without the module and asks the database package
// directly.
TDBTva *DBTva = nullptr;

namespace
{
TConfigLunaKind Tva()
{
    TConfigLunaKind k;
    k.Kind = 2;
    k.Master = "TMP_NTVA";
    k.Luna = "TMP_NTVA1";
    k.Key = "CODTVA";
    k.LunaKey = "CODNTVA1";
    k.Package = "PKG_NOMTVA";
    k.Rights = "TVA";
    k.EditForm = "TFrmNTva";
    // These are the field positions that Verifica passes to TestCont, and Tracked adds 2, the
    // percentage. Reordering the monthly columns means changing both places.
    k.Accounts = {3, 4, 5};
    k.Tracked = {2, 3, 4, 5};
    k.NeverCopied = {0, 1, 6, 7, 10, 11};
    k.FirstAtWorkingMonth = true;
    return k;
}

void Eroare(const String &Msg)
{
    qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error);
}
} // namespace

void DeseneazaInactiv(TObject *Grid, TCanvas *Canvas)
{
    // Another kind of sender, a missing data source, a closed dataset or a view without ACTIV
    // leaves the canvas as it was.
    auto *g = dynamic_cast<TCustomDBGrid *>(Grid);
    TDataSet *d = g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
    TField *a = d && d->Active() ? d->FindField("ACTIV") : nullptr;
    if (a && !d->IsEmpty() && a->AsLargeInt() == 0)
    {
        Canvas->Font()->SetColor(TColor(8421504));
        Canvas->Font()->SetStyle({});
    }
}

TDBTva::TDBTva(TComponent *AOwner, TConnection *UseSQLConnection) : TConfigLunaDB(AOwner, UseSQLConnection, Tva())
{
    SetName("DBTva");
    ViewMare = NewView("ViewMare", "Tipuri de TVA", "SELECT * FROM <OWNER>.V_NTVA");
    ViewMare->Detailed = true;
    ViewMare->Columns.push_back({"DEN_TVA", "Denumire", 250});
    // a rate chosen here is shown by its decode table's name column (NTVA.DENUMIRE): its rows carry that name too
    ViewMic = NewView("ViewMic", "Tip TVA", "SELECT V.*, V.DEN_TVA AS DENUMIRE FROM <OWNER>.V_NTVA V");
    ViewMic->Columns.push_back({"DEN_TVA", "TVA", 200});
    ViewMic->InfoDecodeTable = "NTVA";
    ViewMic->DecodeFromServerObj = true;
    ViewMic->GetViewClosed = true;
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic})
        v->OnDrawACell = [](TObject *g, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
        {
            // Bold must be set first, because DeseneazaInactiv clears the style again for inactive
            // rows.
            c->Font()->SetStyle({fsBold});
            DeseneazaInactiv(g, c);
        };
    // a description is always the working month's
    Luna->BeforePost = [](TDataSet *d)
    {
        const TAnLuna l = fg_AnLuna_Lucru();
        // A new row takes the working month even if another start was filled in. An edited row
        // that has a start year keeps it: one begun in month 3 stays there when month 5 is the
        // working month.
        if (d->FieldByName("AnStart")->IsNull() || d->State() == dsInsert)
        {
            d->FieldByName("AnStart")->SetAsInteger(l.An);
            d->FieldByName("LunaStart")->SetAsInteger(l.Luna);
        }
    };
}

TQlvDBModule *TDBTva::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBTva(AOwner, UseSQLConnection);
}

void TDBTva::LunaAfterInsert(TDataSet *d)
{
    IncepeRandLunar(d->FieldByName("AnStart"), d->FieldByName("LunaStart"), DetailObj.get(), fg_AnLuna_Lucru());
}

bool TDBTva::Verifica()
{
    if (Trim(Table->Fields(1)->AsString()).isEmpty())
    {
        Eroare("Introdu denumire");
        return false;
    }
    // Posting comes before the checks below, which concern the description valid in the working
    // month.
    PosteazaLuna();
    if (!AreDescriereCurenta())
    {
        Eroare("Nu exista nici o descriere contabila valabila pe luna in lucru");
        return false;
    }
    return PeDescriereaCurenta(
        [this](TDataSet &c)
        {
            // Only a missing percentage is refused; an entered 0 passes.
            if (c.Fields(2)->IsNull())
            {
                Eroare("Introdu procent la descrierea lunara");
                return false;
            }
            // The chain stops at the first account that fails, so the later ones are not tested.
            return TestCont(c, 3, "Introdu cont pentru TVA deductibil") &&
                   TestCont(c, 4, "Introdu cont pentru TVA colectat") &&
                   TestCont(c, 5, "Introdu cont pentru TVA neexigibil");
        });
}

double GetProcTVALuna(int64_t CodTVA, int32_t An, int32_t Luna, TQlvSQLConnection *Connection)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(NVLConnection(Connection));
    sp.SetProcName("PKG_NOMTVA.GETPROCTVALUNA");
    sp.Prepare();
    // Parameter 0 holds the function's result, so the inputs start at 1.
    sp.Params()[1].SetAsBCD(TBcd(CodTVA));
    sp.Params()[2].SetAsBCD(TBcd(int64_t(An)));
    sp.Params()[3].SetAsBCD(TBcd(int64_t(Luna)));
    sp.ExecProc();
    // A null result becomes 0, which the caller cannot tell from a real rate of 0.
    return sp.Params()[0].IsNull() ? 0 : sp.Params()[0].AsFloat();
}
