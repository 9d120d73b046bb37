// Storage locations: module, lookups and occupancy text.
#include "nomenclatures/LocatiiDB.h"
#include "nomenclatures/LocatiiFrm.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"

#include <algorithm>

// Provides storage locations for editing and lookup, and describes how full a location is. The
// constructor ties one cached master table to three views that share an edit form. When
// ViewMicLocatii asks for information on a row, ViewMicLocatiiInfo restores the saved pane height
// and calls GetInfoCelule, which queries the stock rows and writes the text built by TextOcupare
// and NumaraGestiuni. The pane height is kept per user in Defaults.Ini, written by OnResizeInfo
// and read back at the next request.
TDBLocatii *DBLocatii = nullptr;

namespace
{
// The section carries the user's number, for example User_7, so users sharing the file keep
// separate pane heights. Reading and writing both go through here and must agree on the name.
String Sectiune() { return "User_" + IntToStr(g_UserID()); }
} // namespace

TDBLocatii::TDBLocatii(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBLocatii");
    LocatiiTable = new TQlvDBMasterTable(this);
    LocatiiTable->SetName("LocatiiTable");
    LocatiiTable->SetTableName("TMP_NLOCATII");
    LocatiiTable->UpdateOptions().KeyFields = "CODLOCATIE";
    LocatiiTable->SetCachedUpdates(true);
    LocatiiTable->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});

    // Gives the three views the same table, package, permission and edit form, so they differ only
    // in SQL, edit mode and events. Each view is owned by the module.
    auto view = [this](const char *name, const char *caption, const String &sql)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(caption);
        v->Package = "PKG_NOMLOCATII";
        v->PermissionName = "LOCATII";
        v->InfoDecodeTable = "NLOCATII";
        v->ViewMode = vmQuery;
        v->SetTable(LocatiiTable);
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmLocatii(o); });
        v->SQL()->SetText(sql);
        return v;
    };
    // The full list also shows inactive locations, which the two lookups leave out. The left join
    // keeps a location whose CODGEST has no match in NGEST, with an empty name. The record with
    // code 0 is excluded.
    ViewMare = view("ViewMare", "Locatii in gestiuni",
                    "SELECT L.CODLOCATIE, L.DENUMIRE, L.INDEXLOCAL, L.NRCELULE, G.DEN_GEST, L.INACTIV, L.CODEXTERN "
                    "FROM <OWNER>.NLOCATII L LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = L.CODGEST "
                    "WHERE L.CODLOCATIE <> 0 <where_filter>");
    ViewMare->Detailed = true;
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // Fetches a single row by its key. It returns the same columns as the list query above, so a
    // column added to one belongs in the other as well.
    ViewMare->SQLFilteredByPK()->SetText(
        "SELECT L.CODLOCATIE, L.DENUMIRE, L.INDEXLOCAL, L.NRCELULE, G.DEN_GEST, L.INACTIV, L.CODEXTERN "
        "FROM <OWNER>.NLOCATII L LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = L.CODGEST WHERE L.CODLOCATIE=<pk_code>");
    // COALESCE makes a null INACTIV count as active. The edit mode set below omits deletion, so
    // this lookup does not offer it.
    ViewMicLocatiiSimplu = view("ViewMicLocatiiSimplu", "Locatii in gestiuni",
                                "SELECT L.CODLOCATIE, L.DENUMIRE, L.CODEXTERN, L.INDEXLOCAL, L.NRCELULE, G.DEN_GEST "
                                "FROM <OWNER>.NLOCATII L LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = L.CODGEST "
                                "WHERE L.CODLOCATIE <> 0 AND COALESCE(L.INACTIV,0) = 0");
    ViewMicLocatiiSimplu->SetEditMode({eoAdd, eoView, eoEdit});
    ViewMicLocatii = view("ViewMicLocatii", "Locatii",
                          "SELECT * FROM <OWNER>.V_LOCATII_GESTIUNE WHERE COALESCE(INACTIV,0) = 0");
    ViewMicLocatii->SetEditMode({eoAdd, eoView, eoEdit});
    ViewMicLocatii->OnInfo = [this](TDataSet *d, TComponent *t, TDateTime, bool, bool, bool, bool, int, int)
    { ViewMicLocatiiInfo(d, t); };

    LocatiiTable->OnNewRecord = [this](TDataSet *d) { LocatiiTableNewRecord(d); };
    LocatiiTable->OnValidatePost = [this](TObject *s, bool &c) { LocatiiTableValidatePost(s, c); };
    // The resize handler is attached once the table has been opened, so height changes before that
    // moment are not written to the user's settings.
    LocatiiTable->AfterOpen = [this](TDataSet *) { ViewMicLocatii->OnResizeInfo = [this](TObject *s) { OnResizeInfo(s); }; };
}

TDBLocatii::~TDBLocatii() = default;

TQlvDBModule *TDBLocatii::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBLocatii(AOwner, UseSQLConnection);
}

void TDBLocatii::LocatiiTableNewRecord(TDataSet *DataSet)
{
    // Zero stands for not chosen in these numeric fields, which would otherwise start as null. A
    // field missing from the dataset is skipped.
    for (const char *c : {"CODGEST", "INDEXLOCAL", "NRCELULE", "TIPLOCATIE"})
        if (TField *f = DataSet->FindField(c))
            f->SetAsInteger(0);
}

// A name made only of spaces counts as missing. CanPost is only ever lowered here, so a refusal
// already set by the caller stays in force.
void TDBLocatii::LocatiiTableValidatePost(TObject *, bool &CanPost)
{
    TField *f = LocatiiTable->FieldByName("DENUMIRE");
    if (f->AsString().trimmed().isEmpty())
    {
        qlvdata::ShowMessage("Introdu denumirea !", String(), qlvdata::TMsgDlgKind::Error);
        f->FocusControl();
        CanPost = false;
    }
}

void TDBLocatii::ViewMicLocatiiInfo(TDataSet *DataSet, TComponent *InfoText)
{
    // A height of 0, the default when nothing was saved, leaves the pane as it is. The height goes
    // to the parent of the text control, and is applied even when the dataset turns out to be
    // closed.
    const int h = ReadValueWithDefault(Sectiune(), "InfoCell_Height", "0", "Defaults.Ini").trimmed().toInt();
    if (auto *c = dynamic_cast<TControl *>(InfoText); c && c->Parent() && h > 0)
        c->Parent()->SetHeight(h);
    if (!DataSet || !DataSet->Active())
        return;
    TField *cod = DataSet->FindField("CodLocatie"), *n = DataSet->FindField("NrCelule");
    // Both columns must be present in the view's result; without either of them the text is left
    // unchanged.
    if (cod && n)
        GetInfoCelule(cod->AsLargeInt(), n->AsInteger(), InfoText);
}

void TDBLocatii::OnResizeInfo(TObject *Sender)
{
    if (auto *c = dynamic_cast<TControl *>(Sender))
        WriteDefaultValue(Sectiune(), "InfoCell_Height", IntToStr(c->Height()), "Defaults.Ini");
}

// N is the number of cells and V the number occupied. A location without a cell count can only
// report what it holds, and a single cell is worded without free-cell figures. For 10 cells, 4
// occupied gives F = 6 and "Celule libere: 6 din 10"; 12 occupied gives F = -2 and an overload of
// 2 ( 12 pe 10 ).
String TextOcupare(int N, int V)
{
    const int F = N - V;
    if (N <= 0)
        return V > 0 ? "Celule ocupate: " + IntToStr(V) : String("Locatie complet libera");
    if (N == 1)
    {
        if (V == 0)
            return "Locatie libera";
        if (V == 1)
            return "Locatie OCUPATA";
        return "Locatie supra INCARCATA cu " + IntToStr(V) + " )";
    }
    if (V == 0)
        return "Locatie libera ( Celule disponibile : " + IntToStr(F) + " )";
    if (F == 0)
        return "Locatie OCUPATA";
    if (F > 0)
        return "Celule libere: " + IntToStr(F) + " din " + IntToStr(N);
    return "Locatie supra INCARCATA cu " + IntToStr(V - N) + " ( " + IntToStr(V) + " pe " + IntToStr(N) + " )";
}

// Counts repeated names and keeps them in order of first appearance, which a sorted map would
// lose. Empty names are skipped: A, B, empty, A gives A 2 and B 1. The search is linear, suited to
// the few names found in one location.
std::vector<std::pair<String, int>> NumaraGestiuni(const std::vector<String> &Gestiuni)
{
    std::vector<std::pair<String, int>> r;
    for (const String &g : Gestiuni)
    {
        if (g.isEmpty())
            continue;
        auto it = std::find_if(r.begin(), r.end(), [&](const auto &p) { return p.first == g; });
        if (it == r.end())
            r.emplace_back(g, 1);
        else
            ++it->second;
    }
    return r;
}

void GetInfoCelule(int64_t CodLocatie, int NrCelule, TComponent *InfoText)
{
    auto *re = dynamic_cast<TCustomRichEdit *>(InfoText);
    if (!re)
        return;
    // Clearing comes before the test for code 0, so moving to a row without a location removes the
    // text of the previous one.
    re->Clear();
    if (CodLocatie == 0)
        return;
    re->Paragraph()->SetTabCount(1);
    re->Paragraph()->SetTab(0, 100);
    const TCursor vechi = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    std::vector<String> gest;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Returns one row for each stock entry with a nonzero remainder in this location, so a name
    // repeats as often as it has such entries. Those repeats are what gets counted, and DISTINCT
    // would break both the occupancy and the list.
    q.SetSQLText("SELECT G.DEN_GEST FROM <OWNER>.NIRSTOC NS, <OWNER>.NGEST G, <OWNER>.NIR N WHERE NS.CODLOCATIE = " +
                 IntToStr(CodLocatie) + " AND N.CODNIR = NS.CODNIR AND NS.REST <> 0 AND G.CODGEST = N.GEST");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        gest.push_back(q.Fields(0)->AsString());
    q.Close();
    re->Paragraph()->SetLeftIndent(20);
    re->Paragraph()->SetRightIndent(20);
    re->SelAttributes()->SetColor(clNavy);
    re->SelAttributes()->SetStyle(TFontStyles{fsBold});
    // The occupied figure is the number of rows read, including those with an empty name.
    // NumaraGestiuni skips such rows, so the bulleted counts can add up to less than this total.
    re->Lines()->Add(TextOcupare(NrCelule, int(gest.size())));
    re->Paragraph()->SetNumbering(nsBullet);
    re->SelAttributes()->SetStyle(TFontStyles());
    // The leading tab moves each name to the tab stop set at 100 above.
    for (const auto &[nume, n] : NumaraGestiuni(gest))
        re->Lines()->Add("\t" + nume + ": " + IntToStr(n));
    Screen->SetCursor(vechi);
}
