// The constants holder and one constant: lookup by symbol, reading for the working month, the once-only
// messages, resets, the message window's double click and the small firm facts.
#include "session/cContCon.h"

#include "framework/utils/AutoClose.h"

#include "session/ConstGlobals.h"
#include "session/NConstDB.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSaveScope.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte4.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvTools.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/ExtCtrls.h"

#include <cmath>

// Neither the constructor nor the destructor of TKConst touches this pointer; whoever creates and
// frees the holder has to set and clear it. It may be null, and Holder can then return null too.
TKConst *KConst = nullptr;
// The leading characters the tax-office services put before a stored token (their own setting).
String EFact_TokenPrefix;

namespace
{
const QChar CR(13);
// The TipValoare of a constant whose value is masked as "*****" in the trace.
constexpr int KindHiddenText = 73;

// The title is just "*" when the text modules are not loaded.
String Caption()
{
    return "*" + (Ml && Ml->BazaTitle ? Ml->BazaTitle->Linie(1) : String());
}

String Tx(TmlText *t)
{
    return t ? t->Text() : String();
}

// The default title is worked out at each call, so it follows the text modules as they are at that
// moment.
void Show(const String &Msg, TMsgDlgType Kind, const String &Capt = Caption())
{
    MultiLangMsgDlg(Msg, Capt, Kind, taCenter, {mbOK}, mbOK, 0);
}

// The blank flag only chooses between " !" and "!" after the quoted symbol; the advice to update
// the constants follows after two line breaks.
String NuExista(const String &Simbol, bool blank)
{
    // without the text modules (tools, tests) the messages keep their own wording
    const String nu = Ml ? Tx(Ml->mlNuExistaConstanta) : String("Nu exista constanta");
    const String act = Ml ? Tx(Ml->mlActualizeazaConstantele) : String("Actualizeaza constantele");
    return nu + " \"" + Simbol + "\"" + (blank ? " !" : "!") + CR + CR + act;
}

// A constant's own holder wins over the global one. The result can still be null, so callers test
// it.
TKConst *Holder(TKConst *k)
{
    return k ? k : KConst;
}

// A file name the double-click may create or delete: plain, inside the program folder.
bool PlainFileName(const String &S)
{
    return !S.isEmpty() && !S.contains('/') && !S.contains('\\') && !S.contains(':') && S != "." && !S.contains("..");
}
} // namespace

// ---- TConstObj ----

TConstObj::TConstObj(const String &aSimbol, TKConst *aKConst) : Simbol(LeftStr(aSimbol, 30)), FKConst(aKConst) {}

// A constant without a holder reads through the main connection.
TQlvSQLConnection *TConstObj::Connection() const
{
    return FKConst ? FKConst->Connection() : Qlv32_MainSQLConnection;
}

// Cod has three states: -1 not looked up yet, 0 not found, above 0 the constant's code. Whatever
// the lookup returns is kept until ForgetOne or ResetValues puts -1 back.
int64_t TConstObj::AsCode()
{
    if (Cod != -1)
        return Cod;
    Cod = GetCodConstanta(Simbol, Connection());
    // MessageDone limits the warning to one per constant until ResetMessages clears it, however
    // many times the code is asked for.
    if (Cod == 0 && !FaraMesaje && !MessageDone)
    {
        Show(NuExista(Simbol, false), mtError);
        MessageDone = true;
    }
    return Cod;
}

// Tells whether the trace must mask the value. It does not look the code up itself, so a constant
// without a known code counts as not hidden.
bool TConstObj::HiddenValue()
{
    if (Cod <= 0)
        return false;
    // The kind is read once and kept, -1 meaning unread; a missing row counts as kind 0, so the
    // query is not repeated for it.
    if (FKind < 0)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Connection());
        q.SetSQLText("SELECT TipValoare FROM <OWNER>.CONST1 WHERE CodConst1 = :cod");
        q.ParamByName("cod").SetAsLargeInt(Cod);
        q.Open();
        FKind = q.Eof() ? 0 : q.Fields(0)->AsInteger();
    }
    return FKind == KindHiddenText;
}

// Returns the cached value, reading it first when Virgina marks it as stale. Reading may open
// dialogs: an empty value of an existing constant leads to EditConst, and a missing constant to a
// warning, unless FaraMesaje is set.
String TConstObj::AsString()
{
    // This lookup may already show the missing constant's warning and set MessageDone, which keeps
    // the later check from showing it twice.
    if (Cod == -1)
        AsCode();
    // a constant the firm lacks is read again at every use, but once within a save or a rebuild
    if (!Virgina && Cod <= 0 && (HeldIn == 0 || HeldIn != TKConst::HoldNow(FKConst)))
        Virgina = true;
    if (Virgina)
    {
        // The value belongs to a month: that of the holder's connection, else the global working
        // month, else a default one. Once cached it stays until ForgetOne or ResetValues marks it
        // stale.
        TAnLuna luna;
        if (FKConst)
            luna = fg_AnLuna_Lucru(FKConst->FConnection);
        else if (g_AnLuna)
            luna = g_AnLuna->Lucru();
        Valoare = GetValConstanta(Simbol, luna.An, luna.Luna, Connection());
        Virgina = false;
        // Remembers in which hold a missing constant was read. Read in hold 7, it is answered from
        // the cache while HoldNow gives 7; after the hold ends HoldNow gives 0, the numbers differ
        // and it is read again. A found constant gets 0, as Virgina alone decides for it.
        HeldIn = Cod <= 0 ? TKConst::HoldNow(FKConst) : 0;
        if (!FaraMesaje && Cod > 0 && Valoare.isEmpty())
        {
            // EditConst may have filled Valoare, hence the second test below: the error appears
            // only if the value is still empty afterwards.
            EditConst();
            if (Cod > 0 && Valoare.isEmpty())
            {
                const String den = GetDenConstanta(Simbol, Connection());
                Show("\"" + (den.isEmpty() ? Simbol : den) + "\" " + CR + CR +
                         (Ml ? Tx(Ml->mlConstantaNuAFostInitializata) : String("Constanta nu a fost initializata")),
                     mtError);
            }
        }
    }
    // the missing constant's warning comes once, and again after ResetMessages
    if (!FaraMesaje && Cod == 0 && !MessageDone)
    {
        Show(NuExista(Simbol, true), mtError);
        MessageDone = true;
    }
    // A hidden text is stored as the Base64 of its text, which anyone could decode from the trace.
    if (MsgHolderTraceM && MsgHolderActive && MsgHolder)
        MsgHolderTraceK(Simbol + " =", HiddenValue() ? String("*****") : Valoare);
    return Valoare;
}

// Text that is not a whole number gives 0, so 0 does not tell a stored zero from an empty or
// missing constant.
int64_t TConstObj::AsInteger()
{
    int v = 0;
    return TryStrToInt(Trim(AsString()), v) ? int64_t(v) : 0;
}

// Only 1 counts as true; a stored 2 is false.
bool TConstObj::AsBoolean()
{
    return AsInteger() == 1;
}

bool TConstObj::AsIntegerLikeBool()
{
    // The global switch answers before the constant is read, so no dialog or query happens in that
    // case.
    if (Qlv_ForceIntegerConstToTrue)
        return true;
    return AsInteger() == 1;
}

// Empty or unreadable text gives 0, without a message of its own.
double TConstObj::AsFloat()
{
    const String s = AsString();
    if (s.isEmpty())
        return 0;
    double v = 0;
    return TryStrToFloat(s, v, FormatSettings()) ? v : 0;
}

// Treats 0 as "not chosen yet": if the constant exists, the user gets the editor and the value is
// taken again. A missing constant has no record to edit, so its 0 is returned as it is.
int64_t TConstObj::AsCont()
{
    int64_t r = AsInteger();
    if (r == 0 && Cod > 0)
    {
        EditConst();
        int v = 0;
        // Valoare is read directly because EditConst has already reloaded it; in quiet mode it is
        // unchanged and the result is 0 again.
        r = TryStrToInt(Trim(Valoare), v) ? v : 0;
    }
    return r;
}

// Warns that the constant has no value, opens its editor and reloads Valoare after the editing.
void TConstObj::EditConst()
{
    TKConst *k = Holder(FKConst);
    // Quiet mode of the holder or silence of this constant skips both the message and the editor,
    // which keeps unattended runs from stopping at a dialog.
    if ((k && k->QuietMode) || FaraMesaje)
        return;
    const String den = GetDenConstanta(Simbol, Connection());
    const String Den = "\"" + (den.isEmpty() ? Simbol : den) + "\" ";
    Show(Den + CR + CR + (Ml ? Tx(Ml->mlConstantaNuAFostInitializata) : String("Constanta nu a fost initializata")) +
             CR + CR + (Ml1 ? Tx(Ml1->mlLansezMachetaEditare) : String()),
         mtWarning);
    if (OpenConstEditor(Cod))
    {
        // The cached text predates the editing, so it is fetched again.
        const TAnLuna luna = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
        Valoare = GetValConstanta(Simbol, luna.An, luna.Luna, Connection());
    }
    else
    {
        Show(NuExista(Simbol, true), mtError);
        // The user has just been told; without this mark AsString could repeat the warning.
        MessageDone = true;
    }
}

// Opens the editor on the constant with this code. True means the record was found and the editor
// was run, not that the user changed or saved anything.
bool OpenConstEditor(int64_t Cod)
{
    SetSeparator(";");
    TQlvDBModule::AllocModule(ConstDB, ConstDBClass, Qlv32_MainSQLConnection);
    // Releases the module on each way out, the early return and exceptions included. It is
    // declared before the dataset's owner so that the dataset is destroyed first and the module
    // that supplied it afterwards.
    struct Release
    {
        ~Release() { TQlvDBModule::ReleaseModule(ConstDB); }
    } release;
    TQlvDBDataViewInfo *view = ConstDB->ViewMicLaGram;
    std::unique_ptr<TDataSet> own(view->GetView(0));
    TDataSet *v = own.get();
    if (!v->Active())
        v->Open();
    view->SetEditMode({eoView, eoEdit});
    view->SetEditClass(ConstanteEditClass);
    // The view's second column holds the code. The column count is tested first because Fields(1)
    // needs at least two fields.
    if (v->FieldCount() < 2 || !v->Locate(v->Fields(1)->FieldName(), Variant(static_cast<long long>(Cod))))
        return false;
    view->EditOneRecord(0, nullptr, 1, Cod, true, false, nullptr);
    return true;
}

// ---- TKConst ----

TKConst::TKConst(TTimer *aKeepAliveTimer, TQlvSQLConnection *aConnection)
{
    // The hook gets a static function, so it does not depend on this object's lifetime. The
    // framework's save scope uses it to mark the span in which missing constants are read once.
    QlvDBSaveScope = &TKConst::HoldMissing;
    if (Quelvar_DeskTopApp)
        MsgHolder_InitOnDblClickKMemo([this](const String &m) { EditconstFromMsgHolder(m); });
    Glb_ProcTimeContor = nullptr;
    // Must be set before the GetConstObj calls below, since each of them copies it into the
    // constant's FaraMesaje.
    QuietMode = Qlv_TestViews;
    FConnection = aConnection;
    // Threads are turned off by the marker file or by a PostgreSQL database; either one is enough.
    MultiThreading_MODE = !(platform::MarkerFileExists("NoThread.dat") || Quelvar_POSTGRES);
    DEBUG_MODE = false;
    if (FileExists(ProgramFolder() + "QuelvarDebug.ini"))
    {
        TIniFile ini(ProgramFolder() + "QuelvarDebug.ini");
        Debug_CodDoc = ini.ReadInteger("DOC", "COD", 0);
        Debug_TipDoc = ini.ReadInteger("DOC", "TIP", 0);
        Debug_FSalvez = ini.ReadString("FILE", "SALVEZ", String());
        Debug_FRefac = ini.ReadString("FILE", "REFAC", String());
        // All four settings are needed: both numbers above 0 and both file names filled. One
        // missing entry leaves debugging off.
        DEBUG_MODE = Debug_CodDoc > 0 && Debug_TipDoc > 0 && !Debug_FSalvez.isEmpty() && !Debug_FRefac.isEmpty();
    }
    KeepAliveTimer = aKeepAliveTimer;

    // The search collections have to exist from here on, because ResetOne and ResetValues empty
    // them without testing for null.
    GlobalNestColl.reset(TSearchColl::MyCreate(1, TFindNestKeySize, sizeof(TFindNest)));
    for (auto *c : {&GlobalOrdColl, &GlobalRepColl, &GlobalStopajColl, &GlobalNededCheltColl, &GlobalMifixColl,
                    &GlobalObInvColl, &GlobalMatColl, &GlobalProdColl, &GlobalSemifColl})
        c->reset(TSearchColl::MyCreate(2, sizeof(int64_t), sizeof(TFindBool)));
    GlobalContColl.reset(TSearchColl::MyCreate(3, sizeof(int64_t), sizeof(TFindSimbol)));
    GlobalDestValColl.reset(TSearchColl::MyCreate(4, sizeof(int64_t), sizeof(TValoriDest)));

    // These pointers are borrowed: the Constante map owns the objects, and ResetValues marks them
    // stale without replacing them, so the pointers stay valid. Nothing is read from the database
    // yet; true asks for silence, false allows messages.
    K_TipUMSpeciale = GetConstObj("VanzUMAltUMSec", true);
    K_ViewPopulat = GetConstObj("ViewPopulat", true);
    K_AutoInfo = GetConstObj("AutoInfo", true);
    K_MesajAdaosIn = GetConstObj("MesajAdaosNIR", true);
    K_MesajAdaosOut = GetConstObj("MesajAdaos", true);
    K_BlocajIesiri = GetConstObj("BlocajIesiri", true);
    K_BlocajIntrari = GetConstObj("BlocajIntrari", true);
    K_BlocajTransf = GetConstObj("BlocajTransf", true);
    K_BlocajTrezor = GetConstObj("BlocajTrezor", true);
    K_ListCertif = GetConstObj("ListCertif", true);
    K_ListDL = GetConstObj("ListDL", true);
    K_CereDataExp = GetConstObj("CereDataExp", true);
    K_CereCantitate = GetConstObj("CereCantitate", true);
    K_CerePret = GetConstObj("CerePret", true);
    K_CereUM = GetConstObj("CereUM", true);
    K_CereSerie = GetConstObj("CereSerii", true);
    K_PachetDateListe = GetConstObj("PachetDateListe", true);
    K_RedGreenCopies = GetConstObj("RedGreenCopies", true);
    K_TipPMP = GetConstObj("TipPMP", false);
    K_SplitJurnal = GetConstObj("SplitJurnal", true);
    K_Holding = GetConstObj("HOLDING", true);
    K_ctVenit = GetConstObj("ClasaVenit", false);
    K_ctChelt = GetConstObj("ClasaChelt", false);
    K_ctClasa8 = GetConstObj("ClasaAfaraBil", false);
    K_ctBancaImplicita = GetConstObj("BancaImplicita", false);
    K_ctBancaImplicita2 = GetConstObj("BancaImplicita2", true);
    K_ctBancaImplicita3 = GetConstObj("BancaImplicita3", true);
    K_ctBancaB2G = GetConstObj("BancaB2G", true);
    K_ctTipListare = GetConstObj("TipListare", false);
    K_ctCaleListeLocale = GetConstObj("CaleListeLocale", false);
    K_ctCaleListeComune = GetConstObj("CaleListeComune", false);
    K_ctQuelvarAlias = GetConstObj("QuelvarAlias", false);
    K_ctSitV = GetConstObj("SitValuta", false);
    K_ctBancaSitV = GetConstObj("BancaSitV", false);
    K_ctMonedaSitV = GetConstObj("MonedaSitV", false);

    // The tables are only created here, without a connection or a query.
    for (auto *t : {&NUM1, &NCentre, &CentreDef, &GestiuniDedicate, &ClaseADedicate, &ClasePDedicate, &NGestMaster})
        t->reset(new TQlvDBSQLTable(nullptr));
}

TKConst::~TKConst()
{
    // The registered callback holds a pointer to this object, so it has to be removed before the
    // object goes. The condition is the same as at registration.
    if (Quelvar_DeskTopApp)
        MsgHolder_ReleaseOnDblClickKMemo();
    if (CodeLineColl)
        CodeLineColl->Empty();
}

TQlvSQLConnection *TKConst::Connection() const
{
    return FConnection ? FConnection : Qlv32_MainSQLConnection;
}

// Finds the constant or creates it on first use, so the result is never null. Symbols are cut at
// 30 characters and compared without regard to case; the map keeps ownership.
TConstObj *TKConst::GetConstObj(const String &aSimbol, bool FaraMes)
{
    const String s = LeftStr(aSimbol, 30);
    auto &slot = Constante[s.toUpper()];
    if (!slot)
        slot = std::make_unique<TConstObj>(s, this);
    // Set again at each call on the shared object, so the last caller decides: after a silent
    // request for "AutoInfo", a plain AsString("AutoInfo") turns its messages back on.
    slot->FaraMesaje = QuietMode || Qlv_Testare || FaraMes;
    return slot.get();
}

// Searches the constants already asked for, comparing their known codes. One whose code has not
// been looked up yet is not found, and null is returned.
TConstObj *TKConst::GetConstObjByCode(int64_t aCodConst) const
{
    for (const auto &kv : Constante)
        if (kv.second->Cod == aCodConst)
            return kv.second.get();
    return nullptr;
}

// This and the following readers by symbol ask for messages, so a missing or empty constant may
// open a dialog unless quiet or test mode is on.
int64_t TKConst::AsCode(const String &s)
{
    return GetConstObj(s, false)->AsCode();
}
int64_t TKConst::AsInteger(const String &s)
{
    return GetConstObj(s, false)->AsInteger();
}
int64_t TKConst::AsCont(const String &s)
{
    return GetConstObj(s, false)->AsInteger();
}
double TKConst::AsFloat(const String &s)
{
    return GetConstObj(s, false)->AsFloat();
}
String TKConst::AsString(const String &s)
{
    return GetConstObj(s, false)->AsString();
}
bool TKConst::AsBoolean(const String &s)
{
    return GetConstObj(s, false)->AsBoolean();
}
bool TKConst::AsIntegerLikeBool(const String &s)
{
    return GetConstObj(s, false)->AsInteger() == 1;
}

// Makes the next use read the value again. A symbol that was never requested is ignored, and a
// code already found is kept, so only the value is fetched anew.
void TKConst::ForgetOne(const String &aSimbol)
{
    const auto it = Constante.find(LeftStr(aSimbol, 30).toUpper());
    if (it == Constante.end())
        return;
    TConstObj &k = *it->second;
    k.Virgina = true;
    // a constant the firm lacked is looked up again: it may have been added since
    if (k.Cod <= 0)
        k.Cod = -1;
}

void TKConst::ResetOne(const String &aSimbol, int64_t)
{
    // Creates the entry if needed, so that ForgetOne finds it.
    GetConstObj(aSimbol, false);
    ForgetOne(aSimbol);
    ResetCONTA();
    // The comparisons below are with capitals, so the symbol's spelling does not matter.
    const String s = aSimbol.toUpper();
    if (s == "CMIFIX")
    {
        UpdateGlobalNestColl(3, 0);
        GlobalMifixColl->Empty();
    }
    else if (s == "COBINVENTAR")
    {
        UpdateGlobalNestColl(3, 0);
        GlobalObInvColl->Empty();
    }
    else if (s == "CSTOPAJSURSA")
    {
        UpdateGlobalNestColl(3, 0);
        GlobalStopajColl->Empty();
    }
    else if (String("CMATERIALECMATAMBALAJCMATPRIME").contains(s))
    {
        // The text above joins CMATERIALE, CMATAMBALAJ and CMATPRIME, so one test covers the three
        // symbols that share this collection.
        UpdateGlobalNestColl(3, 0);
        GlobalMatColl->Empty();
    }
    else if (String("CPRODREZIDCPRODUSEANIMALE").contains(s))
    {
        UpdateGlobalNestColl(3, 0);
        GlobalProdColl->Empty();
    }
    else if (String("CSEMIFAB").contains(s))
    {
        UpdateGlobalNestColl(3, 0);
        GlobalSemifColl->Empty();
    }
}

// Forgets everything read from constants, then loads again the global settings that depend on
// them. The order matters: the settings further down must be read after the loop has marked the
// constants stale, or they would come from the old cache. MessageDone is left alone; ResetMessages
// handles it.
void TKConst::ResetValues()
{
    fSkemaTaskuri.clear();
    for (auto &kv : Constante)
    {
        kv.second->Cod = -1;
        kv.second->Virgina = true;
        kv.second->FKind = -1; // another firm may hold another constant under the symbol
    }
    for (auto *c : {&GlobalNestColl, &GlobalStopajColl, &GlobalOrdColl, &GlobalRepColl, &GlobalMifixColl,
                    &GlobalObInvColl, &GlobalMatColl, &GlobalProdColl, &GlobalSemifColl})
        (*c)->Empty();
    ResetNUM1();
    ResetNCENTRE();
    ResetCentreDef();
    SetNPartArray(String());
    ResetCONTA();
    ResetGestiuniDedicate();
    ResetClaseDedicate();
    ResetNGESTMaster();

    Qlv_AutoInfo = K_AutoInfo->AsBoolean();
    Qlv_ZecimaleCalc = int32_t(GetConstObj("ZecimaleCalc", true)->AsInteger());
    Qlv_ProcTVAMAx = int32_t(GetConstObj("ProcTVAMax", true)->AsInteger());
    Qlv_ProcTVAMed = int32_t(GetConstObj("ProcTVAMed", true)->AsInteger());
    Qlv_ProcTVAMin = int32_t(GetConstObj("ProcTVAMin", true)->AsInteger());
    AutoScreensaver = GetConstObj("AutoScreensaver", true)->AsInteger() == 1;
    Quelvar_MinutesToClose = AutoScreensaver ? 10 : 0;
    const int64_t delim = GetConstObj("CondDelimiter", true)->AsInteger();
    // 2 selects the backslash and 3 the bar; anything else, a missing constant's 0 included,
    // selects the slash.
    Quelvar_Cond_Delimiter = delim == 2 ? "\\" : delim == 3 ? "|" : "/";
    SafeMODE_JurnRefac = GetConstObj("JurnSafeMode", true)->AsInteger() == 1;

    ClearFlag_RefacereJurnal(1, FConnection);

    if (KeepAliveTimer)
    {
        // The timer is stopped while its interval changes and restarted with the new one.
        KeepAliveTimer->SetEnabled(false);
        int64_t minutes = GetConstObj("KeepAlive", true)->AsInteger();
        // Outside 1 to 3 minutes the value becomes 3, so a missing constant gives 180000 ms, while
        // 2 gives 120000. The marker file overrides both with 10 seconds.
        if (minutes < 1 || minutes > 3)
            minutes = 3;
        KeepAliveTimer->SetInterval(platform::MarkerFileExists("AutoShutDown.dat") ? 10000 : UINT(minutes * 60000));
        KeepAliveTimer->SetEnabled(true);
    }
    ResetArticole();
    ResetJurnalShort();
}

void TKConst::ResetMessages()
{
    for (auto &kv : Constante)
        kv.second->MessageDone = false;
}

// Handles a double click on a line of the message window. "TipPMP = 2" opens the editor of that
// constant; a line with "FLAG:" switches a marker file on or off; a line without "=" is ignored.
void TKConst::EditconstFromMsgHolder(const String &Mesaj)
{
    const int eq = Pos("=", Mesaj);
    if (eq == 0)
        return;
    String S = Trim(Copy(Mesaj, 1, eq - 1));
    const String SS = Trim(Copy(Mesaj, eq + 1, 255));
    if (Pos("FLAG:", Mesaj) > 0)
    {
        Delete(S, 1, 5);
        S = Trim(S);
        // Any traced text may hold "FLAG:" and "=": only a plain name in the program folder is touched.
        if (!PlainFileName(S))
            return;
        const String file = ProgramFolder() + S;
        // The click reverses the shown state: "True" removes the file, anything else creates it.
        if (SS != "True")
        {
            TStringList l;
            l.Add("Creat automat din stiva");
            l.SaveToFile(file);
            MultiLangMsgDlg("...CREATED...##" + file, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        }
        else
        {
            DeleteFile(file);
            MultiLangMsgDlg("...DELETED...##" + file, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        }
        return;
    }
    const String sim = LeftStr(S, 30);
    // The symbol is cut as GetConstObj cuts it, so the message names the same constant that was
    // looked up.
    const int64_t cod = GetConstObj(sim, false)->AsCode();
    if (!OpenConstEditor(cod))
        Show(NuExista(sim, true), mtError);
}

// Returns the schema prefix for the task tables, dot included, worked out again at each call.
// Temporary tables on PostgreSQL get none, so that case is tested first; otherwise PostgreSQL or
// TaskFirma = 2 selects the connection's own schema, and the rest use QLVADMIN.
String TKConst::SkemaTaskuri(bool tmp)
{
    if (tmp && Quelvar_POSTGRES)
        fSkemaTaskuri.clear();
    else if (Quelvar_POSTGRES || GetConstObj("TaskFirma", true)->AsInteger() == 2)
        fSkemaTaskuri = (Connection() ? Connection()->Admin() : String()) + ".";
    else
        fSkemaTaskuri = "QLVADMIN.";
    return fSkemaTaskuri;
}

// The share left after the pro rata percentage: 80 gives 0.2 and 100 gives 0. A percentage of 0,
// which is also what a missing constant yields, gives 0 and not 1; values outside 0 to 100 are
// clamped first.
double TKConst::CoefProRata()
{
    int64_t p = GetConstObj("ProRata", false)->AsInteger();
    p = std::clamp<int64_t>(p, 0, 100);
    return p == 0 ? 0.0 : 1.0 - double(p) / 100.0;
}

// Opens or closes a hold, and calls may be nested. Only the outermost opening takes a new number
// and only its closing ends the hold; a closing without an opening is ignored. Numbers keep
// rising, so a constant read in an earlier hold is not mistaken for one read in this hold.
void TKConst::HoldMissing(bool On)
{
    if (On && FHoldDepth++ == 0)
        FHold = ++FLastHold;
    else if (!On && FHoldDepth > 0 && --FHoldDepth == 0)
        FHold = 0;
}

// A running save takes precedence over the holder's freeze; 0 means that no hold applies.
uint64_t TKConst::HoldNow(const TKConst *K)
{
    if (FHoldDepth > 0)
        return FHold;
    return K && K->FFreezeConta ? K->FFreezeHold : 0;
}

void TKConst::SetFreezeConta(bool Value)
{
    // Tests the old state before it is overwritten, so freezing twice keeps the first number.
    if (Value && !FFreezeConta)
        FFreezeHold = ++FLastHold;
    FFreezeConta = Value;
    if (Value)
    {
        SetNPartArray("*");
        ResetCONTA();
    }
}

// Looks the token up once and keeps it with a "/" appended. "?" records that none was found, so
// later calls return an empty text without another query.
String TKConst::getSPV_Token()
{
    if (fSPV_Token == "?")
        return String();
    if (fSPV_Token.isEmpty())
    {
        const String serie = GetConstObj("EFACT_SERIALNUMBER", false)->AsString();
        const String token = getTokenCredentials(Connection(), serie);
        if (token.isEmpty())
        {
            fSPV_Token = "?";
            return String();
        }
        fSPV_Token = token + "/";
    }
    return fSPV_Token;
}

// Returns the token stored for the certificate's serial number, or an empty text, with a line in
// the trace, when there is no row or no value.
String getTokenCredentials(TQlvSQLConnection *aConnection, const String &serieCertif)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(aConnection ? aConnection : Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT field2, field3, field4 FROM QLVADMIN.efcr WHERE field1 = :serie");
    q.ParamByName("serie").SetAsString(Trim(serieCertif));
    q.Open();
    if (q.Eof())
    {
        MsgHolderTrace("Nu gasesc TOKEN pentru serie certificat: \"", serieCertif + "\"");
        return String();
    }
    const String coded = q.Fields(0)->AsString();
    if (coded.isEmpty())
    {
        MsgHolderTrace("TOKEN NULL pentru serie certificat: \"", serieCertif + "\"");
        return String();
    }
    const String decoded = String::fromUtf8(QByteArray::fromBase64(coded.toLatin1()));
    // Removes as many characters as the prefix has, without comparing them: with a prefix of 4
    // characters the copy starts at the fifth.
    const String token = Copy(decoded, Length(EFact_TokenPrefix) + 1);
    if (!q.Fields(2)->IsNull())
    {
        // Whole days, rounded, until the expiry date. 6 warns and 7 does not; a date already past
        // gives a negative number and warns too. The token is returned in either case.
        const int64_t days = std::llround(q.Fields(2)->AsDateTime() - Date());
        if (days < 7)
            MultiLangMsgDlg("Mai sunt doar " + IntToStr(days) +
                                " zile pana la expirare TOKEN curent!##Generati un TOKEN nou!",
                            "SEMNATURA ELECTRONICA SPV", mtWarning, taCenter, {mbOK}, mbOK, 0);
    }
    return token;
}

int32_t TKConst::GetIsServiceAuto()
{
    if (FIsServiceAuto == -1)
    {
        // Both flags leave -1 before the query, so an empty result counts as an answer and is not
        // asked for again.
        FIsServiceAuto = 0;
        FIsRAC = 0;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Connection());
        // One query serves both flags: each half counts one document type and puts 0 in the
        // other's column. With 5 documents of type 92 and none of type 94 the rows are 5, 0 and 0,
        // 0, giving flags 1 and 0.
        q.SetSQLText(String("SELECT Count(*) IsSA, 0 IsRAC FROM <OWNER>.Comanda WHERE TipDoc = 92") + CR +
                     "union all " + CR + "SELECT 0 IsSA, Count(*)  IsRAC FROM <OWNER>.Comanda WHERE TipDoc = 94");
        q.Open();
        for (; !q.Eof(); q.Next())
        {
            if (q.Fields(0)->AsInteger() > 0)
                FIsServiceAuto = 1;
            if (q.Fields(1)->AsInteger() > 0)
                FIsRAC = 1;
        }
    }
    return FIsServiceAuto;
}

int32_t TKConst::GetIsRAC()
{
    // GetIsServiceAuto is called for its side effect: it fills this flag along with its own.
    if (FIsRAC == -1)
        GetIsServiceAuto();
    return FIsRAC;
}

namespace
{
// The bank code and account number of a cash/bank account; false unless exactly one row.
bool InfoContBanca(TQlvSQLConnection *c, int64_t CodCont, int64_t &CodBanca, String &NumarCont)
{
    // The outputs are cleared first, so a false result leaves 0 and an empty text, not the
    // previous account.
    CodBanca = 0;
    NumarCont.clear();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT CodBank, NrCont FROM <OWNER>.NBANKCONT WHERE CodBankCont = :cod");
    q.ParamByName("cod").SetAsLargeInt(CodCont);
    q.Open();
    if (q.RecordCount() != 1)
        return false;
    CodBanca = q.Fields(0)->AsLargeInt();
    NumarCont = q.Fields(1)->AsString();
    return true;
}
} // namespace

// Fills the session's bank accounts and bank symbols from four constants, the default bank
// accounts and BancaB2G. Each constant holds an account code, which leads to the account row and
// from there to the bank row.
void TKConst::GetSysBanca()
{
    TQlvSQLConnection *c = Connection();
    if (!c)
        return;
    TVariabileSesiune &vs = c->VS;
    // An unresolved first account stays visible as "?", while the optional ones stay empty.
    vs.SysContBanca = "?";
    vs.SysBanca = "?";
    vs.SysContBanca2.clear();
    vs.SysBanca2.clear();
    vs.SysContBanca3.clear();
    vs.SysBanca3.clear();
    vs.SysContBanca4.clear();
    vs.SysBanca4.clear();
    struct Set
    {
        // Ties a constant to the session fields it fills. The pointers lead into the connection's
        // own variables, so the loop writes straight to the session.
        TConstObj *k;
        String *cont, *banca, *den;
    };
    const Set sets[] = {{K_ctBancaImplicita, &vs.SysContBanca, &vs.SysBanca, &vs.SysDenBanca},
                        {K_ctBancaImplicita2, &vs.SysContBanca2, &vs.SysBanca2, &vs.SysDenBanca2},
                        {K_ctBancaImplicita3, &vs.SysContBanca3, &vs.SysBanca3, &vs.SysDenBanca3},
                        {K_ctBancaB2G, &vs.SysContBanca4, &vs.SysBanca4, &vs.SysDenBanca4}};
    for (const Set &s : sets)
    {
        int64_t banca = 0;
        String cont;
        // A constant that is not set, or a code without exactly one account row, leaves the
        // starting values in place.
        if (!InfoContBanca(c, s.k->AsInteger(), banca, cont))
            continue;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("SELECT * FROM <OWNER>.NBANK WHERE CODBANK = " + IntToStr(banca));
        q.Open();
        *s.cont = cont;
        *s.banca = q.Eof() ? String("???") : q.FieldByName("SIMBOL")->AsString();
        *s.den = q.Eof() ? String("???") : q.FieldByName("DENUMIRE")->AsString();
    }
}

// Keeps just the account number of BancaB2G, in a field of its own; "?" remains when the account
// cannot be resolved.
void TKConst::GetSysBancaTrez()
{
    TQlvSQLConnection *c = Connection();
    if (!c)
        return;
    c->VS.SysContBancaTrez = "?";
    int64_t banca = 0;
    String cont;
    if (InfoContBanca(c, K_ctBancaB2G->AsInteger(), banca, cont))
        c->VS.SysContBancaTrez = cont;
}
