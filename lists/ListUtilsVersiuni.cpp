// The list catalogue: procedures, version names and the version choices of list callers.
#include "lists/ListUtils.h"

#include "lists/Lista.h"

#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvChoose.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

#include <exception>

namespace
{
const char *const Defaults = "Defaults.Ini";

// A null connection stands for the session's main one, which is why the helpers here may pass
// nullptr outright.
TQlvSQLConnection *Main(TQlvSQLConnection *c) { return c ? c : Qlv32_MainSQLConnection; }

// Each list has its own key: prefix PrintDocVER and id 101 give PrintDocVER101. The single and the
// multiple choice use different prefixes, so neither overwrites the other's answer.
String RememberKey(const char *prefix, int64_t Id) { return String(prefix) + IntToStr(Id); }

// The remembered answer is a convenience: a settings file that cannot be written never fails the choice.
void Remember(const String &Key, const String &Value)
{
    try
    {
        WriteDefaultValue(g_sUser(), Key, Value, Defaults);
    }
    catch (const std::exception &)
    {
        // the choice stands without its remembered answer
    }
}

// The versions the user may pick: those of the session's set, and those outside every set for "BLIND".
void OpenVisibleVersions(TQlvDBSQLTable &q, int64_t Id, bool Blind)
{
    q.SetConnection(Main(nullptr));
    // The parentheses keep the OR inside the ListID condition; without them a blind session would
    // get the versions of other lists too. A row with an empty Ordine is sorted by its ListVer.
    q.SetSQLText(String("SELECT ListVer, Name, CodSet FROM QLVADMIN.LISTS WHERE ListID = :id AND (CodSet = :setid") +
                 (Blind ? " OR COALESCE(CodSet, 0) = 0" : "") + ") ORDER BY COALESCE(Ordine, ListVer)");
    q.ParamByName("id").SetAsLargeInt(Id);
    q.ParamByName("setid").SetAsLargeInt(g_SetDefID);
    q.Open();
}

String VersionText(TQlvDBSQLTable &q)
{
    String s = q.FieldByName("Name")->AsString();
    const int64_t ver = q.FieldByName("ListVer")->AsLargeInt();
    // The suffix needs a version above 0 and the ListeCuVer constant at 1, so version 3 of "Stoc"
    // reads "Stoc (v.3)". With KConst null the name stays bare.
    if (ver > 0 && KConst && KConst->GetConstObj("ListeCuVer", true)->AsInteger() == 1)
        s += " (v." + IntToStr(ver) + ")";
    return s;
}

// A titled form owning the asking control becomes the session's current form first.
void MakeOwnerCurrent(TComponent *Sender)
{
    if (!Sender)
        return;
    if (auto *f = dynamic_cast<TQlvTitleForm *>(Sender->Owner()))
        f->SetCommonInfo();
}

// Shows the rows of q in a dialog and returns the ListVer picked, or -1 when nothing was. The
// caller has already moved through q, so the loop rewinds it first.
int64_t AlegeVersiune(TQlvDBSQLTable &q, int64_t Id, TComponent *Sender, const String &Titlu, bool CuSalvare)
{
    const String key = RememberKey("PrintDocVER", Id);
    int64_t remembered = 0;
    if (!TryStrToInt64(Trim(ReadValueWithDefault(g_sUser(), key, "-1", Defaults)), remembered))
        remembered = 0;

    TQlvListDlg dlg(nullptr);
    dlg.SetCaption(Titlu);
    dlg.SetSorted(false);
    dlg.UseColors = true;
    int preselect = -1, n = 0;
    for (q.First(); !q.Eof(); q.Next(), ++n)
    {
        auto *item = new TQlvDBListDlgItem;
        item->Display = VersionText(q);
        item->Cod = q.FieldByName("ListVer")->AsLargeInt();
        item->FntStyle = {fsBold};
        item->FntColor = q.FieldByName("CodSet")->AsLargeInt() != 0 ? clBlack : TColor(0x808080);
        item->BkColor = TColor(MColors[n % 2 == 0 ? idxCl1 : idxCl2].Value);
        if (preselect < 0 && item->Cod == remembered)
            preselect = n;
        dlg.Add(item);
    }
    if (preselect >= 0)
        dlg.SetSelectedIndex(preselect);
    // The list is one row taller than its content, up to 12 rows: 3 versions give 4, 11 give 12,
    // and 30 still give 12.
    dlg.SetVisibleItems(n < 12 ? n + 1 : 12);
    const int i = dlg.Execute(dynamic_cast<TControl *>(Sender), 0, 0);
    auto *chosen = i >= 0 ? dynamic_cast<TQlvDBListDlgItem *>(dlg.GetItem(i)) : nullptr;
    if (!chosen)
        return -1;
    // Reached only with a real choice, so closing the dialog keeps the earlier answer.
    if (CuSalvare)
        Remember(key, IntToStr(chosen->Cod));
    return chosen->Cod;
}

// Closes the chooser and switches its extra check box off whatever happens.
struct ChooserGuard
{
    ~ChooserGuard()
    {
        // ChooseFrm is tested because the guard is created before InitChoose and also runs when
        // that call throws.
        if (ChooseFrm)
            ChooseFrm->SetCustomCheckbox(false);
        CloseChoose();
    }
};

// Fills l with one packed tag for each ticked version and sets AUTOMATIC from the extra check box.
// The answer is kept as text in which each version has its own pair of commas: versions 3 and 7
// give ",3,,7,". Searching for ",3," then cannot hit 13 or 30.
void AlegeMultiVersiuni(TQlvDBSQLTable &q, std::vector<intptr_t> &l, bool &AUTOMATIC, int64_t Id,
                        TComponent *Sender, bool CuSalvare)
{
    const String key = RememberKey("MultiPrintDocVER", Id);
    String remembered = ReadValueWithDefault(g_sUser(), key, ",,", Defaults);
    ChooseFrm->xToate->SetChecked(remembered.contains(",AUTOMATIC,"));
    for (q.First(); !q.Eof(); q.Next())
    {
        const int64_t ver = q.FieldByName("ListVer")->AsLargeInt();
        ChooseFrm->NewLine(VersionText(q), remembered.contains("," + IntToStr(ver) + ","), ver);
    }
    if (ExecChoose(dynamic_cast<TControl *>(Sender)))
    {
        AUTOMATIC = ChooseFrm->xToate->Checked();
        remembered = AUTOMATIC ? String(",AUTOMATIC,") : String();
        for (int i = 0; i < ChooseFrm->Count(); ++i)
            if (ChooseFrm->Selectat(i))
            {
                const int64_t ver = ChooseFrm->Optiunea(i)->Cod1;
                remembered += "," + IntToStr(ver) + ",";
                l.push_back(PackListTag(Id, ver));
            }
    }
    // After a cancel, remembered still holds what was read, so writing it back leaves the answer
    // as it was.
    if (CuSalvare)
        Remember(key, remembered);
}

// Maps a list to the NGEST column that holds its version; nullptr means the list has no default
// per unit, and no query is run.
const char *ColoanaGestiune(int32_t IdLista)
{
    switch (IdLista)
    {
    case 84: return "VerDispLivrTransf";
    case 85: return "VerDispLivrSubunit";
    case 100: return "VerNIR";
    case 101: return "VerFactIes";
    case 102: return "VerDispLivr";
    case 169: return "VerNIRTransf";
    case 170: return "VerNIRSubunit";
    case 199: return "VerChitanta";
    case 284: return "VerEmulare";
    default: return nullptr;
    }
}

// The same list may sit in another column here: 101 reads VerFactIes from NGEST but VerFact from
// NPART.
const char *ColoanaPartener(int32_t IdLista)
{
    switch (IdLista)
    {
    case 101: return "VerFact";
    case 102: return "VerDispLivr";
    case 140: return "VerAvizIes";
    case 141: return "VerFactAviz";
    case 189: return "VerProforma";
    default: return nullptr;
    }
}

// The integer column of the unit's or partner's row; -1 when the row is missing or the value empty.
int64_t CitesteVersiune(const String &Tabla, const String &Cheie, const String &Coloana, int64_t Cod)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Main(nullptr));
    // Names of tables and columns cannot be bound as parameters, so they are joined into the text;
    // the callers pass literals for them, and only the code is bound.
    q.SetSQLText("SELECT " + Coloana + " FROM <OWNER>." + Tabla + " WHERE " + Cheie + " = :cod");
    q.ParamByName("cod").SetAsLargeInt(Cod);
    q.Open();
    if (q.Eof() || q.Fields(0)->IsNull())
        return -1;
    return q.Fields(0)->AsLargeInt();
}

// The TQlvLista constructor takes the id from the low 16 bits of the tag and the version from the
// next 16, so 196710 means list 102, version 3.
void SetSenderTag(TComponent *Sender, int64_t Id, int64_t Ver)
{
    if (Sender)
        Sender->SetTag(PackListTag(Id, Ver));
}

// Shared by the two functions at the end, so that list id and column are chosen by the same
// document types.
bool DispozitieVanzare(int32_t TipDoc) { return TipDoc == 19 || TipDoc == 20 || TipDoc == 22 || TipDoc == 26; }
} // namespace

// Returns the procedure's name, and the list's name through ListaName. The COALESCE turns a null
// procedure into '?', so one test drops both null and '?'; with no row left both texts are empty.
String ListStoredProcName(TQlvSQLConnection *aConnection, int32_t ListID, String &ListaName)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Main(aConnection));
    q.SetSQLText("SELECT STOREDPROCNAME, NAME FROM QLVADMIN.LISTS WHERE LISTID = :id AND "
                 "COALESCE(STOREDPROCNAME, '?') <> '?' " +
                 SQL_AndRowNum_1());
    q.ParamByName("id").SetAsLargeInt(ListID);
    q.Open();
    ListaName.clear();
    if (q.Eof())
        return String();
    ListaName = q.Fields(1)->AsString();
    return q.Fields(0)->AsString();
}

String GetListaName(int64_t Id, int64_t Ver)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Main(nullptr));
    q.SetSQLText("SELECT Name FROM QLVADMIN.LISTS WHERE ListID = :id AND LISTVER = :ver");
    q.ParamByName("id").SetAsLargeInt(Id);
    q.ParamByName("ver").SetAsLargeInt(Ver);
    q.Open();
    if (q.Eof())
        return "??Cod sters: ID" + IntToStr(Id) + ".Ver" + IntToStr(Ver);
    return q.Fields(0)->AsString();
}

int64_t GetVersiuneLista(int64_t CodLista, int64_t &ID)
{
    ID = 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Main(nullptr));
    q.SetSQLText("SELECT LISTID, LISTVER, Name FROM QLVADMIN.LISTS WHERE CodLists = :cod");
    q.ParamByName("cod").SetAsLargeInt(CodLista);
    q.Open();
    if (q.Eof())
        return -1;
    ID = q.Fields(0)->AsLargeInt();
    return q.Fields(1)->AsLargeInt();
}

// Puts the picked version in Sender's tag and returns true; on false the tag is untouched. A
// single version is taken without asking unless AfisareCu1Inreg is set.
bool CereVerLista(int64_t Id, TComponent *Sender, bool AfisareCu1Inreg, const String &Titlu, bool CuSalvare)
{
    MakeOwnerCurrent(Sender);
    const bool blind = AccesGranted("BLIND");
    TQlvDBSQLTable q(nullptr);
    OpenVisibleVersions(q, Id, blind);
    int n = 0;
    for (q.First(); !q.Eof() && n < 2; q.Next())
        ++n;
    int64_t ver = -1;
    if (n == 0)
    {
        // With BLIND, a list without versions still yields version 0 and succeeds; other users get
        // false.
        if (!blind)
            return false;
        ver = 0;
    }
    else if (n == 1 && !AfisareCu1Inreg)
    {
        q.First();
        ver = q.FieldByName("ListVer")->AsLargeInt();
    }
    else
        ver = AlegeVersiune(q, Id, Sender, Titlu, CuSalvare);
    if (ver == -1)
        return false;
    SetSenderTag(Sender, Id, ver);
    return true;
}

// LVer holds at least one tag when the result is true and is null when it is false.
bool CereMultiVerLista(std::unique_ptr<std::vector<intptr_t>> &LVer, bool &AUTOMATIC, int64_t Id, TComponent *Sender,
                       bool AfisareCu1Inreg, const String &Titlu, bool CuSalvare)
{
    (void)AfisareCu1Inreg; // one version is always taken without asking
    MakeOwnerCurrent(Sender);
    AUTOMATIC = false;
    LVer = std::make_unique<std::vector<intptr_t>>();
    {
        ChooserGuard guard;
        InitChoose(Titlu);
        ChooseFrm->SetCustomCheckbox(true);
        ChooseFrm->xToate->SetCaption("Automatic");

        const bool blind = AccesGranted("BLIND");
        TQlvDBSQLTable q(nullptr);
        OpenVisibleVersions(q, Id, blind);
        int n = 0;
        for (q.First(); !q.Eof() && n < 2; q.Next())
            ++n;
        if (n == 0)
        {
            if (blind)
                LVer->push_back(PackListTag(Id, 0));
        }
        else if (n == 1)
        {
            q.First();
            LVer->push_back(PackListTag(Id, q.FieldByName("ListVer")->AsLargeInt()));
        }
        else
            AlegeMultiVersiuni(q, *LVer, AUTOMATIC, Id, Sender, CuSalvare);
    }
    if (LVer->empty())
    {
        LVer.reset();
        return false;
    }
    return true;
}

bool VerListaImplicitaPeGestiune(int64_t CodGest, int32_t IdLista, TComponent *Sender)
{
    const char *col = ColoanaGestiune(IdLista);
    if (!col)
        return false;
    const int64_t ver = CitesteVersiune("NGEST", "CodGest", col, CodGest);
    if (ver == -1)
        return false;
    SetSenderTag(Sender, IdLista, ver);
    return true;
}

// Tries in turn the partner's column, the user's remembered answer in quiet mode, and for lists
// 101 and 140 a constant. The first value other than -1 wins.
bool VerListaImplicitaPePartener(int64_t CodPart, int32_t IdLista, TComponent *Sender, bool QuietMode)
{
    const char *col = ColoanaPartener(IdLista);
    if (!col)
        return false;
    int64_t fallback = -1;
    // This is the key AlegeVersiune writes, so the last interactive choice serves the quiet mode.
    if (QuietMode)
        fallback = StrToInt64(Trim(ReadValueWithDefault(g_sUser(), RememberKey("PrintDocVER", IdLista), "-1", Defaults)));
    int64_t ver = CitesteVersiune("NPART", "CodPart", col, CodPart);
    if (ver == -1)
        ver = fallback;
    if (ver == -1 && (IdLista == 101 || IdLista == 140) && KConst)
    {
        int64_t id = 0, cod = 0;
        // The constant holds a CodLists code, not a version, so GetVersiuneLista translates it; a
        // text that is not a number leaves -1.
        const String rand = KConst->GetConstObj(IdLista == 101 ? "VerListaFact" : "VerListaAviz")->AsString();
        ver = TryStrToInt64(Trim(rand), cod) ? GetVersiuneLista(cod, id) : -1;
    }
    if (ver == -1)
        return false;
    SetSenderTag(Sender, IdLista, ver);
    return true;
}

int32_t GetIdListaDispLivr(int32_t TipDoc)
{
    if (DispozitieVanzare(TipDoc))
        return 102;
    return TipDoc == 23 ? 85 : 84;
}

int64_t GetVerListaDispLivr(int64_t CodGest, int32_t TipDoc)
{
    // These columns match those ColoanaGestiune gives for lists 102, 85 and 84, the ids
    // GetIdListaDispLivr returns for the same document types, so the three functions change
    // together. Type 19 reads VERDISPLIVR, 23 reads VERDISPLIVRSUBUNIT and 5 reads
    // VERDISPLIVRTRANSF.
    const char *col = DispozitieVanzare(TipDoc) ? "VERDISPLIVR" : TipDoc == 23 ? "VERDISPLIVRSUBUNIT" : "VERDISPLIVRTRANSF";
    return CitesteVersiune("NGEST", "CodGest", col, CodGest);
}
