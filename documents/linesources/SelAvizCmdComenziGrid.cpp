// The chooser's grid commands: the reversal of supplier orders from a receipt, the minus key, the row change and
// the self-test that builds and opens every source view and keeps the numbers of those that fail.
#include "documents/linesources/SelAvizCmd.h"
#include "documents/linesources/SelAvizCmdSql.h"

#include "documents/linesources/Infocomenzi.h"
#include "documents/outputs/StornoCantIntr.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvToolsPrelCant.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"

#include <memory>
#include <set>

namespace
{
// Answers the commands given on the chooser's grid, all of them working on the one row set
// ViewNesosite, read mostly by column position. The supplier reversal offers a receipt's remaining
// quantities in a window, then rebuilds the grid's taken quantities and FManStornoCmdF from what
// the user confirmed. A row change hands the row's pack size to PrelObj and PrelUMS, and the title
// buttons drive PrelUMS. The self-test reuses ViewNesosite as well, so it replaces the source that
// was open there, and writes its failures to a text file that a later run can read back.
void Mesaj(const String &Text, TMsgDlgType Tip)
{
    MultiLangMsgDlg(Text, String(), Tip, taCenter, {mbOK}, mbOK, 0);
}

// The error file's folder: the framework's test folder, or one under the user's data folder while it still
// names a Windows drive.
String FolderTestViews()
{
    // Pos counts from 1 and gives 0 for no match, so "C:/x" is caught by its colon at 2 and a
    // backslash at any place is caught too. An empty path also falls back to the data folder.
    const String f = Qlv_PGActionsPath;
    if (f.isEmpty() || Pos(":", f) == 2 || Pos("\\", f) > 0)
        return IncludeTrailingPathDelimiter(QlvAppDataPath() + "PostGre");
    return IncludeTrailingPathDelimiter(f);
}

// Pads to two digits so that sorting as text keeps numeric order: 2 becomes "02" and stays ahead
// of "10".
String DouaCifre(int n) { return n < 10 ? "0" + IntToStr(n) : IntToStr(n); }
} // namespace

// ---- reversal of supplier orders from a receipt

void TESelAvizCmd::BintrariClick()
{
    // A date of zero counts as not set. ChooseDocIntrare calls this method as soon as it has
    // filled BDoc, so these checks also run right after a receipt is picked.
    if (double(DataRef) == 0)
    {
        Mesaj("Nu ai setat data comenzii de stornare", mtError);
        return;
    }
    if (!BDoc || BDoc->KeyValue() == 0)
    {
        Mesaj("Nu ai setat documentul de intrare", mtError);
        return;
    }
    TQlvDBSQLTable *v = ViewNesosite;
    if (!v->Active() || v->IsEmpty())
        return;
    // Subunits 0 and 1 are looked up as 2; from 2 upwards the number is used as it stands.
    const int64_t subunit = Qlv32_MainSQLConnection->VS.g_Subunitate < 2 ? 2 : Qlv32_MainSQLConnection->VS.g_Subunitate;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // CANT is the received quantity less the reversals stored in STORNOCMDF: 10 received and 4
    // reversed show 6. The outer condition keeps lines with something left, plus lines listed in
    // TMP_STORNOCMDF_INI even at zero, and PRELUAT starts at 0 for the merge below.
    q.SetSQLText("SELECT * FROM (SELECT I.PREFIXDOC, I.NRDOC, I.DATADOC, P.DEN_PART, "
                 "I1.CANT - COALESCE((SELECT SUM(S.CANT) FROM STORNOCMDF S WHERE S.CODINTR1 = I1.CODINTR1), 0) CANT, "
                 "I1.CODOBIECT, I1.CODINTR1, O.DENUMIRE, 0.0 PRELUAT FROM INTRARI1 I1 "
                 "INNER JOIN INTRARI I ON I.CODINTR = I1.CODINTR "
                 "LEFT JOIN NPART P ON P.CODPART = I.PARTENER "
                 "LEFT JOIN NARTOBJ O ON O.CODOBIECT = I1.CODOBIECT "
                 "WHERE I.CODINTR = :COD AND I.TIPDOC IN (1, 2, 5) AND I.OPERAT = 1 AND I.SUBUNITATEA = " +
                 IntToStr(subunit) + ") X WHERE X.CANT > 0 OR X.CODINTR1 IN (SELECT CODINTR1 FROM TMP_STORNOCMDF_INI)");
    q.ParamByName("COD").SetAsLargeInt(BDoc->KeyValue());
    q.Open();
    if (q.IsEmpty())
    {
        Mesaj(Format(String("Nu sunt intrari la articolul##%s"), {v->Fields(32)->AsString()}), mtInformation);
        return;
    }
    auto f = std::make_unique<TEStornoFromIntr>(this);
    // The handler sees the query as it was read, before the document's own reversals are merged
    // into it and before the window is bound to it.
    if (BeforeShowIntrStorno)
        BeforeShowIntrStorno(&q);
    // what this document already reverses stays taken in the window
    TMemTable *s = FManStornoCmdF.get();
    if (s)
    {
        s->SetFiltered(false);
        // Moves a held reversal from CANT to PRELUAT on its receipt line: CANT 6 with a held 2
        // becomes CANT 4 and PRELUAT 2. A record whose CodIntr1 is not among the query's lines
        // changes nothing here.
        for (s->First(); !s->Eof(); s->Next())
            if (q.Locate("CODINTR1", s->FieldByName("CodIntr1")->Value(), {}))
            {
                const double c = s->FieldByName("Cant")->AsFloat();
                q.Edit();
                q.FieldByName("CANT")->SetAsFloat(q.FieldByName("CANT")->AsFloat() - c);
                q.FieldByName("PRELUAT")->SetAsFloat(q.FieldByName("PRELUAT")->AsFloat() + c);
                q.Post();
            }
    }
    q.First();
    f->Ds->SetDataSet(&q);
    f->SetCaption("Intrari la articolul : " + v->Fields(32)->AsString());
    // Up to this point no quantity in the grid or in FManStornoCmdF has been changed, so leaving
    // the window without OK keeps both. After OK they are emptied and filled again from PRELUAT.
    if (f->ShowModal() != mrOk || q.IsEmpty() || !s)
        return;
    // The destructor lowers FromIntrari on each way out of the method, also when a Post below
    // throws.
    struct TGarda
    {
        bool &f;
        ~TGarda() { f = false; }
    } garda{FromIntrari};
    FromIntrari = true;
    // Deletes from the front until nothing is left, because Delete already moves to the following
    // record and a Next after it would skip one.
    while (!s->IsEmpty())
    {
        s->First();
        s->Delete();
    }
    // Column 10 has to be zero before the distribution, which adds to the value it finds there.
    for (v->First(); !v->Eof(); v->Next())
        if (v->Fields(10)->AsFloat() != 0)
        {
            v->Edit();
            v->Fields(10)->SetAsFloat(0);
            v->Post();
        }
    // A second cursor over the same rows lets the search by article run without moving v.
    TMemTable *c = v->Clone();
    for (q.First(); !q.Eof(); q.Next())
    {
        double ramas = q.FieldByName("PRELUAT")->AsFloat();
        if (ramas == 0)
            continue;
        const int64_t obiect = q.FieldByName("CODOBIECT")->AsLargeInt();
        // The keys of the matching order lines are collected before the first write, so the posts
        // on v can't disturb the walk that finds them.
        std::vector<int64_t> linii;
        c->SetFiltered(false);
        for (c->First(); !c->Eof(); c->Next())
            if (c->Fields(6)->AsLargeInt() == obiect)
                linii.push_back(c->Fields(4)->AsLargeInt());
        // Spreads the receipt line's quantity over the order lines of the same article, in the
        // order found, until none is left.
        for (int64_t linie : linii)
        {
            if (ramas <= 0 || !v->Locate("CodLinieStinsa", Variant(linie), {}))
                break;
            const double vechi = v->Fields(10)->AsFloat();
            v->Edit();
            v->Fields(10)->SetAsFloat(vechi + ramas);
            v->Post();
            // The amount taken is measured after Post instead of assumed, so a row that ends with
            // less passes the difference on to the next line. Asking for 10 on a row that goes
            // from 0 to 6 records 6 and leaves 4.
            const double luat = v->Fields(10)->AsFloat() - vechi;
            if (luat == 0)
                continue;
            // One record joins one order line to one receipt line, so a receipt line spread over
            // two order lines gives two records.
            s->Append();
            s->FieldByName("CodLinieComanda")->SetAsLargeInt(v->FieldByName("CodComanda1")->AsLargeInt());
            s->FieldByName("CodIntr1")->SetAsLargeInt(q.FieldByName("CODINTR1")->AsLargeInt());
            s->FieldByName("Cant")->SetAsFloat(luat);
            s->Post();
            ramas -= luat;
        }
    }
}

// ---- grid conveniences

bool TESelAvizCmd::PermisNegative()
{
    // The cast drops the fraction before the comparison: 0.9 in column 9 becomes 0 and allows a
    // minus, 1.0 does not, and a negative value does.
    return AllowNegative && int64_t(ViewNesosite->Fields(9)->AsFloat()) < 1;
}

void TESelAvizCmd::AvizeGridKeyPress(char16_t &Key)
{
    // Setting the key to 0 swallows it, so the minus never reaches the cell.
    if (Key == u'-' && !PermisNegative())
        Key = 0;
}

void TESelAvizCmd::DSAvizeRecordChanged()
{
    TQlvDBSQLTable *v = ViewNesosite;
    if (!v->Active())
        return;
    if (PrelObj)
    {
        PrelObj->PreluatRecordChanged(nullptr);
        // These three columns together mark a row counted in whole packs, and a source view that
        // lacks one of them skips the step. It comes after PreluatRecordChanged, so the pack size
        // written here is the one that stays.
        TField *div = v->FindField("DivCantUM1");
        TField *rel = v->FindField("RelatieUM1");
        TField *um1 = v->FindField("UM1");
        if (div && rel && um1 && div->AsFloat() != 0 && rel->AsInteger() == 0 && um1->AsInteger() == 1)
        {
            PrelObj->UMPerBucata = div->AsFloat();
            if (PrelUMS)
                PrelUMS->UMPerBucata = div->AsFloat();
        }
    }
    // only a row that may be delivered from stock opens its delivery cell
    if (TQlvDBColumn *c = Coloana("PRELDINSTOC"))
        c->SetReadOnly(v->Fields(44)->AsInteger() != 1);
}

void TESelAvizCmd::CantUMsTitleButtonClick()
{
    if (!PrelUMS)
        return;
    PrelUMS->PreluareRapida = false;
    PrelUMS->SelectAll(tTopBottom);
}

void TESelAvizCmd::PreluatUMsTitleButtonClick()
{
    if (!PrelUMS)
        return;
    PrelUMS->PreluareRapida = false;
    PrelUMS->UnSelectAll(tTopBottom);
}

// ---- the self-test of the source views

std::vector<int> TESelAvizCmd::TestViews(const std::vector<int> &Numere)
{
    std::vector<int> erori;
    // The destructor sets the switch to false whatever it was before, and does so even if a file
    // call throws. When BTestViewsClick started the run, its own guard later finds the switch
    // already down.
    struct TComutator
    {
        ~TComutator() { Qlv_ForceIntegerConstToTrue = false; }
    } comutator;
    Qlv_ForceIntegerConstToTrue = true;
    TQlvDBSQLTable *v = ViewNesosite;
    for (int n : Numere)
    {
        MsgHolderTraceSQL("BEGIN =====   ( " + IntToStr(n) + " )  =====");
        try
        {
            String sql;
            switch (n)
            {
            case 1: sql = V_COMENZI_DE_LA_SUBUNITATI(); break;
            case 2: sql = V_COMENZI_DE_LA_SUBUNITATI_PENTRU_DISP_LIVRARE(); break;
            case 3: sql = V_COMENZI_DE_LA_GESTIUNI(); break;
            case 4: sql = V_VALORICE_FARA_DESCARCARE(); break;
            case 5: sql = V_VALORICE_COMPUSE_FARA_DESCARCARE(); break;
            case 6: sql = V_COMENZI_CLIENTI(); break;
            case 7: sql = V_COMENZI_CLIENTI_PENTRU_DISP_LIVR(); break;
            case 8: sql = V_COMENZI_CLIENTI_PENTRU_STORNARE(); break;
            case 9: sql = V_COMENZI_FURN_PENTRU_STORNARE(); break;
            case 10: sql = V_COMENZI_SUBUNITATI_PENTRU_STORNARE(); break;
            case 11: sql = V_COMENZI_FURNIZORI(); break;
            case 12: sql = V_FACT_IN_ASTEPTARE(); break;
            case 13: sql = V_COMENZI_PRODUCTIE(); break;
            case 14: sql = V_COMENZI_PRODUCTIE_INTR(); break;
            case 15: sql = V_COMENZI_SERVICII_INTR(); break;
            case 16: sql = V_COMENZI_PRODUCTIE_CLIENTI(); break;
            case 17: sql = V_COMENZI_SUBUNITATI(); break;
            case 18: sql = V_IMBUNATATIRI_MIFIX(); break;
            case 19: sql = V_AVIZE_INTRARE_EXT(); break;
            case 20: sql = V_AVIZE_IESIRE_EXT(); break;
            case 21: sql = V_COLETEINTERNE(); break;
            case 22: sql = V_AVIZE_IESIRE_GENERATOR(); break;
            case 23: sql = "SELECT * FROM " + V_AVIZE_INTRARE() + " X WHERE MONEDAAVIZ = 0"; break;
            // This continue leaves the whole loop pass, so an unknown number gets a BEGIN trace
            // without an END and is not counted as a failure.
            default: continue;
            }
            // The previous view is closed before its text is replaced. Building the text and
            // opening it share one try, so a throw in either counts against this number, and the
            // last view tried stays in ViewNesosite.
            v->Close();
            v->SetSQLText(sql);
            v->Open();
        }
        catch (const std::exception &e)
        {
            // the failure is the finding: traced and counted, never shown
            MsgHolderTraceSQL("EROARE SQL ( " + IntToStr(n) + " )  ------ " + String::fromUtf8(e.what()));
            erori.push_back(n);
        }
        MsgHolderTraceSQL("END -----   ( " + IntToStr(n) + " )  ------");
    }
    const String fisier = FisierTestViews();
    // The old list goes first, so a run without failures leaves no file. A run of a single view
    // replaces the whole list in the same way.
    if (FileExists(fisier))
        DeleteFile(fisier);
    if (!erori.empty())
    {
        TStringList l;
        for (int n : erori)
        {
            l.Add(DouaCifre(n));
            MsgHolderTraceSQL("SQL " + DouaCifre(n));
        }
        ForceDirectories(ExtractFilePath(fisier));
        l.SaveToFile(fisier);
    }
    return erori;
}

// The computer's name in the file name keeps the lists of machines that share a folder apart.
String TESelAvizCmd::FisierTestViews() { return FolderTestViews() + ComputerName + "_SELAVIZ.txt"; }

// Turns the position chosen in the dialog into view numbers: 0 means all 23, 1 the saved error
// list, and 2 to 24 the views 1 to 23, so position 5 gives view 4. Other positions give an empty
// list. The limit 23 must match the cases in TestViews and the entries added in BTestViewsClick.
std::vector<int> TESelAvizCmd::NumereTestViews(int Alegere)
{
    std::vector<int> n;
    if (Alegere == 0)
        for (int i = 1; i <= 23; ++i)
            n.push_back(i);
    else if (Alegere == 1)
    {
        // The set drops duplicates and hands the numbers back in ascending order. A line that is
        // not a number becomes 0 and fails the range check.
        std::set<int> din;
        if (FileExists(FisierTestViews()))
        {
            TStringList l;
            l.LoadFromFile(FisierTestViews());
            for (int i = 0; i < l.Count(); ++i)
                if (const int x = StrToIntDef(Trim(l[i]), 0); x >= 1 && x <= 23)
                    din.insert(x);
        }
        n.assign(din.begin(), din.end());
    }
    else if (Alegere >= 2 && Alegere <= 24)
        n.push_back(Alegere - 1);
    return n;
}

void TESelAvizCmd::BTestViewsClick(TObject *)
{
    struct TComutator
    {
        ~TComutator() { Qlv_ForceIntegerConstToTrue = false; }
    } comutator;
    Qlv_ForceIntegerConstToTrue = true;
    auto dlg = std::make_unique<TQlvListDlg>(nullptr);
    // NumereTestViews depends on the order in which the entries are added, and sorting keeps it:
    // compared by character, the dots come before the digits, and the blanks after the first
    // "Toate" come before "din".
    dlg->SetSorted(true);
    dlg->GridFont()->SetStyle({fsBold});
    dlg->Add("....Toate   ", nullptr);
    dlg->Add("....Toate din lista cu erori...", nullptr);
    for (int i = 1; i <= 23; ++i)
        dlg->Add(DouaCifre(i), nullptr);
    dlg->SetVisibleItems(dlg->Count());
    dlg->SetSelectedIndex(0);
    // A negative result means nothing was chosen; returning here leaves the saved error list
    // untouched.
    const int ales = dlg->Execute(this);
    if (ales < 0)
        return;
    TestViews(NumereTestViews(ales));
}

void TESelAvizCmd::BPromiseClick()
{
    // Column 6 is the article's key, the same one BintrariClick matches with CODOBIECT. It is read
    // only when the view is open and has a row.
    if (ViewNesosite->Active() && !ViewNesosite->IsEmpty())
        DoShowInfoComenzi(ViewNesosite->Fields(6)->AsLargeInt(), DataRef, false, tPromise);
}

void TESelAvizCmd::BNesositeClick()
{
    if (ViewNesosite->Active() && !ViewNesosite->IsEmpty())
        DoShowInfoComenzi(ViewNesosite->Fields(6)->AsLargeInt(), DataRef, false, tNesosite);
}
