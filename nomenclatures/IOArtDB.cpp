// Article accounting types.
#include "nomenclatures/IOArtDB.h"

#include "documents/JurnDocs.h"
#include "nomenclatures/NTvaDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Graphics.h"

#include <cmath>

// Keeps the article accounting types together with their descriptions by month, on top of
// TConfigLunaDB, which receives its tables and column lists from IoArt. TableBeforeNetEdit
// remembers the management method in MG_IN before an edit; Verifica later checks the current
// description, has MarcheazaArticole mark what changed, and compares the method with MG_IN. The
// constructor also sets up the template links and the views used to list and choose types.
// GetMGIOArt stands apart from the module and reads the method for a given month straight from the
// database.
TDBIOArt *DBIOArt = nullptr;

namespace
{
// Column positions in the monthly table, used with Fields(n). They must follow the column order of
// TMP_IOART1, as must the number lists in IoArt.
enum
{
    cCont = 2,
    cDescarcareG = 13,
    cBaza = 15,
    cDifPret = 16,
    cAreTvaNeex = 17,
    cTvaNeex = 18,
    cMG = 19,
    cPUStandard = 22
};

TConfigLunaKind IoArt()
{
    TConfigLunaKind k;
    k.Kind = 3;
    k.Master = "TMP_IOART";
    k.Luna = "TMP_IOART1";
    k.Key = "CODIOART";
    k.LunaKey = "CODIOART1";
    k.Package = "PKG_CONFIGART";
    k.Rights = "IOART";
    k.EditForm = "TFrmIOArt";
    k.Accounts = {2, 3, 4, 5, 6, 7, 8, 9, 10, 23, 24, 25};
    // Keep this order: MarcheazaArticole skips position 0 and treats positions 1 to 9 as account
    // slots. Here these are column 19, the method, and columns 2 to 10; columns 23 and up fall in
    // the group that marks the whole description.
    k.Tracked = {19, 2, 3, 4, 5, 6, 7, 8, 9, 10, 23, 24, 25, 12, 13, 14, 16, 17};
    k.Text = {18};
    k.NeverCopied = {0, 1, 20, 21, 28, 29};
    return k;
}

void Mesaj(const String &Msg, const String &Titlu, qlvdata::TMsgDlgKind Kind = qlvdata::TMsgDlgKind::Error)
{
    qlvdata::ShowMessage(Msg, Titlu, Kind);
}

const char *const MF = "(SELECT * FROM <OWNER>.V_IOART_MF)";
} // namespace

TDBIOArt::TDBIOArt(TComponent *AOwner, TConnection *UseSQLConnection)
    : TConfigLunaDB(AOwner, UseSQLConnection, IoArt())
{
    SetName("DBIOArt");
    IoArtLink = new TQlvDBDetailTable(this);
    IoArtLink->SetName("IoArtLink");
    IoArtLink->SetTableName("TMP_IOARTLINK");
    IoArtLink->UpdateOptions().KeyFields = "CODIOARTLINK";
    IoArtLink->SetCachedUpdates(true);
    IoArtLink->SetMasterTable(Table);
    // A new link takes the key of the current type in field 1, which is why AdaugaMacheta fills
    // only the template's code and name.
    IoArtLink->OnNewRecord = [this](TDataSet *d) { d->Fields(1)->SetValue(Table->Fields(0)->Value()); };

    const String c = "Contabilitate articole de stoc";
    ViewMare = NewView("ViewMare", c, "SELECT * FROM <OWNER>.V_IOART");
    ViewMare->Detailed = true;
    ViewMic = NewView("ViewMic", c, "SELECT * FROM <OWNER>.V_IOART");
    ViewMic->InfoDecodeTable = "IOART";
    ViewMic->GetViewClosed = true;
    // The text is rebuilt on each call, so it follows the current value of PentruInventar. For an
    // inventory, all types pass when ITipCont is 1; otherwise only those listed in TMP_INVENTCONT
    // do. A null ITipCont counts as 0.
    ViewMic->OnCustomizeSqlText = [this](TObject *)
    {
        String s = "SELECT * FROM <OWNER>.V_IOART ";
        if (PentruInventar)
            s += "WHERE (select COALESCE(ITipCont,0) from <owner>.TMP_INVENTAR) = 1 or EXISTS (SELECT CodTipCont FROM "
                 "<owner>.TMP_INVENTCONT WHERE CODIOART = CodTipCont) ";
        ViewMic->SQL()->SetText(s);
    };
    ViewMicValorice = NewView("ViewMicValorice", c, "SELECT * FROM <OWNER>.V_IOART WHERE MG = 5");
    ViewMareMF = NewView("ViewMareMF", c, "SELECT * FROM <OWNER>.V_IOART_MF");
    ViewMareMF->Detailed = true;
    ViewMicMF = NewView("ViewMicMF", c, String());
    ViewMicImob = NewView("ViewMicImob", "Contabilitate imobilizari in curs", String());
    // These two views get their SELECT from the handler below. It captures the pointer by value,
    // so each handler writes to its own view.
    for (TQlvDBDataViewInfo *v : {ViewMicMF, ViewMicImob})
    {
        v->GetViewClosed = true;
        v->OnCustomizeSqlText = [v](TObject *)
        {
            // On PostgreSQL this reads SELECT * FROM (SELECT * FROM <OWNER>.V_IOART_MF) a_pg; a
            // subselect in FROM traditionally needs the alias there, and the plain view accepts it
            // too.
            v->SQL()->SetText(String(" SELECT * FROM ") +
                              (Quelvar_POSTGRES ? String(MF) : String("<OWNER>.V_IOART_MF")) + " a_pg");
        };
    }
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, ViewMicValorice, ViewMareMF, ViewMicMF, ViewMicImob})
    {
        v->Columns.push_back({"DEN_IOART", "Denumire", 220});
        v->Columns.push_back({"SIMBOLCONT", "Cont reprezent.", 90});
        TQlvDBViewColumnDef s{"SIMBOL", "Simbol", 60};
        s.Visible = false;
        v->Columns.push_back(s);
        v->Columns.push_back({"metoda_gest", "Metoda de gest", 180});
        TQlvDBViewColumnDef d{"DESCARCAREG", "Desc de gestiune", 60};
        d.DataType = 3;
        v->Columns.push_back(d);
        v->OnDrawACell = [](TObject *g, TCanvas *cv, const TRect &, int, TColumn *, uint32_t, bool &)
        { DeseneazaInactiv(g, cv); };
    }
}

TQlvDBModule *TDBIOArt::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBIOArt(AOwner, UseSQLConnection);
}

void TDBIOArt::LunaNewRecord(TDataSet *d)
{
    // The base runs first, so the defaults below stand over anything it puts in the same columns.
    TConfigLunaDB::LunaNewRecord(d);
    d->Fields(cDescarcareG)->SetAsInteger(1);
    d->Fields(cBaza)->SetAsInteger(1);
    d->Fields(cDifPret)->SetAsInteger(0);
    d->Fields(cAreTvaNeex)->SetAsInteger(0);
    d->Fields(cMG)->SetAsInteger(1);
    d->Fields(cPUStandard)->SetAsInteger(0);
}

// Gives the management method of the description whose start month equals StartCurent, or -1 when
// there is none or the monthly table is closed.
int32_t TDBIOArt::MGCurent()
{
    int32_t mg = -1;
    if (!AreDescriereCurenta() || !Luna->Active())
        return mg;
    TMemTable k;
    // The walk uses a clone, so the user's position in Luna does not move.
    k.CloneCursor(*Luna, true);
    for (k.First(); !k.Eof(); k.Next())
        if (CodLuna(k.FieldByName("AnStart")->AsInteger(), k.FieldByName("LunaStart")->AsInteger()) == StartCurent())
            mg = k.Fields(cMG)->AsInteger();
    return mg;
}

void TDBIOArt::TableBeforeNetEdit(TObject *Sender)
{
    TConfigLunaDB::TableBeforeNetEdit(Sender);
    // Read before the user changes anything, since Luna will later hold only the new method. A
    // value of -1 turns off the method check in Verifica.
    MG_IN = MGCurent();
}

bool TDBIOArt::AdaugaMacheta(int64_t CodMacheta, const String &Nume)
{
    TMemTable k;
    k.CloneCursor(*IoArtLink, true);
    // The filter is switched off so that a link hidden by it still counts as a duplicate.
    k.SetFiltered(false);
    for (k.First(); !k.Eof(); k.Next())
        if (k.Fields(2)->AsLargeInt() == CodMacheta)
        {
            Mesaj("Ai mai selectat aceasta macheta !!", "Eroare");
            return false;
        }
    IoArtLink->Append();
    IoArtLink->Fields(2)->SetAsLargeInt(CodMacheta);
    IoArtLink->Fields(4)->SetAsString(Nume);
    IoArtLink->Post();
    return true;
}

// Checks a type before saving, in a fixed order: name, current description, its accounts, marking
// of articles, then the change of method. The first failure returns false and leaves the later
// steps undone.
bool TDBIOArt::Verifica()
{
    if (Trim(Table->Fields(1)->AsString()).isEmpty())
    {
        Mesaj("Introdu denumire tip contabil", "Eroare");
        return false;
    }
    // Pending input in the monthly row is posted first, so that the checks below see it.
    PosteazaLuna();
    if (!AreDescriereCurenta())
    {
        Mesaj("Nu exista nici o descriere contabila valabila pe luna in lucru", "Eroare");
        return false;
    }
    // Filled by the lambda from the current description and needed afterwards for the comparison
    // with MG_IN.
    int32_t mg = -1;
    const bool ok = PeDescriereaCurenta(
        [&](TDataSet &c)
        {
            if (!TestCont(c, cCont, "Introdu cont reprezentativ la descrierea lunara"))
                return false;
            TKConst *k = NVLKConst(nullptr);
            // Both messages in this block are warnings and do not stop the save. The defaults from
            // LunaNewRecord, 1 for cDescarcareG and 0 for cDifPret, trigger both for such an
            // account. Without the constants object the block is skipped.
            if (k && k->EMifix(c.Fields(cCont)->AsLargeInt()))
            {
                if (c.Fields(cDescarcareG)->AsInteger() == 1)
                    Mesaj("Caracterizarile de tip \"Imobilizari\" ##trebuie sa fie fara descarcare de gestiune ##la "
                          "iesirea din firma#",
                          "Atentie", qlvdata::TMsgDlgKind::Warning);
                if (c.Fields(cDifPret)->AsInteger() == 0)
                    Mesaj("Caracterizarile de tip \"Imobilizari\" ## trebuie sa fie cu diferente de pret.#", "Atentie",
                          qlvdata::TMsgDlgKind::Warning);
            }
            AvertizareAnaliticTVANeex(c.Fields(cTvaNeex)->AsString());
            mg = c.Fields(cMG)->AsInteger();
            return true;
        });
    if (!ok)
        return false;
    // Only an edited type has earlier values to compare, so a new one is not marked.
    if (Table->NetState() == dsNetEdit && !MarcheazaArticole())
        return false;
    // switching to or from by-value management needs a type without stock (unknown starting method: no switch)
    if (Table->NetState() != dsNetInsert && MG_IN >= 0 && mg != MG_IN && (mg == 5 || MG_IN == 5))
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
        q.SetSQLText("SELECT COUNT (*) FROM <OWNER>.NIRSTOC WHERE CODIOART = :c");
        q.ParamByName("c").SetAsLargeInt(Cod());
        q.Open();
        // A single stock row with this type is enough to refuse the change.
        if (q.Fields(0)->AsLargeInt() > 0)
        {
            Mesaj("Exista tranzactii in stoc cu acest tip contabil.# Nu poti schimba metoda de gestiune", "Eroare");
            return false;
        }
    }
    return true;
}

// Marks what the changed description affects over the months from StartCurent to SfarsitCurent. It
// stops at the first call that fails, and Verifica then refuses the save.
bool TDBIOArt::MarcheazaArticole()
{
    const int64_t cod = Cod();
    const auto &d = DetailObj->DirtyColl;
    // Position 0 is left out: it is the management method, which Verifica handles by itself.
    for (size_t i = 1; i < d.size(); ++i)
    {
        // The difference is rounded before the test, so 0.4 counts as unchanged and 1 as changed.
        if (std::nearbyint(d[i].Initial - d[i].Current) == 0)
            continue;
        // the accounts by slot; the other accounts and the options change the whole description
        const bool ok = i <= 9 ? SetDirtyICont(300, cod, d[i].Index, StartCurent(), SfarsitCurent())
                               : SetDirtyDescr(300, cod, StartCurent(), SfarsitCurent());
        if (!ok)
            return false;
    }
    // Reached only when every earlier mark succeeded. Unchanged text gives true at once; otherwise
    // the result is that of this last mark.
    return !TextSchimbat() || SetDirtyICont(200, -1, 5, StartCurent(), SfarsitCurent());
}

// Finds the description with the latest start not after the asked month, counting months as year *
// 12 + month. For 2024/3, which is 24291, a start at 2023/11 (24287) is taken and one at 2024/5
// (24293) is not. It reads IOART1, not the TMP_IOART1 rows being edited.
int32_t GetMGIOArt(int64_t CodIOArt, int32_t An, int32_t Luna)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT COALESCE(IO1.MG,0) MG FROM <owner>.IOART1 IO1 WHERE CodIOArt = " + IntToStr(CodIOArt) +
                 " AND IO1.ANSTART * 12 + IO1.LUNASTART = (SELECT MAX(IO2.ANSTART * 12 + IO2.LUNASTART) FROM "
                 "<owner>.IOART1 IO2 WHERE IO2.CODIOART = IO1.CODIOART AND IO2.ANSTART * 12 + IO2.LUNASTART <= " +
                 IntToStr(int64_t(An) * 12 + Luna) + ")");
    q.Open();
    // With no description in force by that month the answer is 0, the same as for a null method;
    // MGCurent uses -1 instead.
    return q.Eof() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsInteger();
}
