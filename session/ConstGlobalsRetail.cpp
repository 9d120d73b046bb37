// Retail workstation connections, the cash registers' payment modes and the choice of the emulated register.
#include "session/ConstGlobals.h"

#include "agent/Sincronizari.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/text/Texte2.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "retail/fiscal/EmulDRV.h"

#include <initializer_list>
#include <memory>

// ---- retail workstations ----

String TConexiuniRetail::SqlPosturi(const String &Filtru, int32_t M)
{
    // Year and month become one month number, so a single comparison works across years: March
    // 2024 is 2024 * 12 + 3 = 24291. M must be built the same way, as the constructor does.
    const String inceput = "(CL.ANSTART * 12 + CL.LUNASTART) <= " + IntToStr(int64_t(M));
    const String din = " FROM <OWNER>.CONST1 C1 JOIN <OWNER>.CATEGCONST CC ON CC.CODCATEG = C1.CODCATEG"
                       " JOIN <OWNER>.CONSTLUNA CL ON CL.CODCONST1 = C1.CODCONST1 WHERE " +
                       Filtru + " AND " + inceput;
    // Both forms pick, for each constant, the period with the latest start not after M. The
    // PostgreSQL window must reach to UNBOUNDED FOLLOWING, because the default frame stops at the
    // current row and LAST_VALUE would then return a different period on each row; DISTINCT
    // reduces the equal rows to one.
    String valabila;
    if (Quelvar_POSTGRES)
        valabila = "SELECT DISTINCT C1.CODCONST1, LAST_VALUE(CL.CODCONSTLUNA) OVER (PARTITION BY C1.CODCONST1"
                   " ORDER BY CL.ANSTART, CL.LUNASTART ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)"
                   " CODCONSTLUNA" +
                   din;
    else
        valabila = "SELECT C1.CODCONST1, MAX(CL.CODCONSTLUNA) KEEP (DENSE_RANK LAST ORDER BY CL.ANSTART, CL.LUNASTART)"
                   " CODCONSTLUNA" +
                   din + " GROUP BY C1.CODCONST1";
    // The left join keeps a period that has no value, and COALESCE turns it into workstation code
    // 0 instead of null.
    return "SELECT P.* FROM <OWNER>.POSTRETAIL P WHERE P.COD IN (SELECT " + SQL_ToNumber("COALESCE(CV.VALOARE, '0')") +
           " FROM (" + valabila + ") V LEFT JOIN <OWNER>.CONSTVAL CV ON CV.CODCONSTLUNA = V.CODCONSTLUNA)";
}

// Opens with the workstations set for the current user and uses the firm-wide constant only when
// that gives none. Each row found becomes one TSincronizari, owned by this object.
TConexiuniRetail::TConexiuniRetail()
{
    try
    {
        const TAnLuna l = fg_AnLuna_Lucru();
        const int32_t M = l.An * 12 + l.Luna;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText(
            SqlPosturi("  CL.USERID = " + IntToStr(g_UserID()) + " AND UPPER(C1.simbol) = 'POSTRETINFOSOCUSR'", M));
        q.Open();
        // The test is on workstation rows, not on the constant: a user constant whose value
        // matches no workstation also leads to the firm-wide setting.
        if (q.Eof())
        {
            q.Close();
            q.SetSQLText(SqlPosturi("UPPER(C1.simbol) = 'POSTRETINFOSOC'", M));
            q.Open();
        }
        for (; !q.Eof(); q.Next())
        {
            auto s = std::make_unique<TSincronizari>("QLVRETAIL_" + q.FieldByName("ID")->AsString(),
                                                     q.FieldByName("NUMEFIRMA")->AsString(), true);
            FListaConexiuni.push_back(s.release());
        }
    }
    catch (...)
    {
        // A constructor that throws gets no destructor call, so the connections made so far are
        // deleted here before the exception goes on.
        for (TSincronizari *s : FListaConexiuni)
            delete s;
        FListaConexiuni.clear();
        throw;
    }
}

TConexiuniRetail::~TConexiuniRetail()
{
    for (TSincronizari *s : FListaConexiuni)
        delete s;
}

// ---- payment modes ----

void SetModuriPlataCase()
{
    using L = std::initializer_list<const char *>;
    // Shared by the last two register types of the table below.
    const L tremol = {"Cash", "Card", "Tichete", "Bonuri", "Voucher", "Credit", "Moderne", "Alte forme", "Euro"};
    // Rows are matched to register types by position alone, the same number TipCasaName receives,
    // so a new type needs its row at the same place. A row left out at the end would give that
    // type an empty list.
    const L moduri[TTipCasaCount] = {
        {"Cash", "CEC", "Card", "Bon Valoric"},
        {"Cash", "CEC", "CarteCredit", "BonValoric", "Mod plata 01", "Mod plata 02", "Mod plata 03", "Mod plata 04",
         "Mod plata 05", "Mod plata 06", "Mod plata 07", "Mod plata 08", "Mod plata 09", "Mod plata 10"},
        {"Cash", "CEC", "Card1", "Card2", "Card3"},
        {"Cash", "CEC", "Card", "Credit"},
        {"Cash", "CEC", "Card", "Tichete"},
        {"Cash", "CEC", "CreditCard"},
        {"Cash", "CEC", "Card1", "Card2", "Card3"},
        {"Cash", "Credit", "CEC", "CarteCredit"},
        {"Cash", "CEC", "Card1", "Card2", "Card3"},
        {"Cash", "ActivaPY1", "ActivaPY2", "ActivaPY3"},
        {"Cash"},
        {"Cash", "BonMasa", "Card"},
        {"Cash", "Cec", "Credit"},
        {"Cash", "Cec", "CreditCard", "TicheteMasa", "BonValoric", "DebitCard", "TicheteCadou"},
        {"Cash", "CarteCredit", "CarteDebit", "Cec", "Tichete"},
        {"Cash", "Mod1", "Mod2", "Mod3", "Mod4", "Mod5"},
        {"Cash", "Card", "CEC"},
        {"Cash", "Card", "Tichet"},
        {"Cash", "CEC", "Card", "Tichet", "Voucher", "BonValoric", "Credit", "MetodeModerne", "CardAN", "AlteMetode1",
         "AlteMetode2"},
        {"Cash", "CEC", "Card", "Tichet"},
        {"Cash", "Card", "Credit", "TicheteMasa", "TicheteValorice", "Voucher", "PlatiModerne", "AvansNumerar",
         "AlteMetode"},
        {"Cash", "Card", "Credit", "TicheteMasa", "TicheteValorice", "Voucher", "Plata moderna", "Alte modalitati1",
         "Alte modalitati2"},
        {"Cash", "Card", "Credit", "TicheteMasa", "TicheteValorice", "Voucher", "Metode moderne", "AlteMetode"},
        {"Cash", "Card", "TicheteMasa", "TicheteValorice", "Voucher", "Credit", "Metode noi", "Alte forme"},
        tremol,
        tremol};
    // Builds a new structure without looking at an existing one; call ElibereazaModuriPlataCase
    // before filling it a second time.
    ModuriPlataCase = new TStringList();
    for (int t = 0; t < TTipCasaCount; ++t)
    {
        auto *m = new TStringList();
        for (const char *n : moduri[t])
            m->Add(String::fromLatin1(n));
        // Each register name carries its own list of payment modes as the attached object, and
        // ElibereazaModuriPlataCase deletes it.
        ModuriPlataCase->AddObject(TipCasaName(t), m);
    }
}

// The inner lists go first, because they can be reached only through the outer one. The reset to
// null allows a repeated call or a new SetModuriPlataCase.
void ElibereazaModuriPlataCase()
{
    if (!ModuriPlataCase)
        return;
    for (int i = 0; i < ModuriPlataCase->Count(); ++i)
        delete static_cast<TStringList *>(ModuriPlataCase->Objects(i));
    delete ModuriPlataCase;
    ModuriPlataCase = nullptr;
}

// Writes aTipCM only when it returns true; on cancel both the caller's value and the stored
// default stay as they were.
bool GetTipCasaMarcat(TObject *Sender, TTipCasaEmul &aTipCM)
{
    static const char *const Modele[] = {"Euro",       "Sapel",
                                         "Datecs",     "Activa",
                                         "XKube",      "Optima",
                                         "Optima 715", "Optima1020",
                                         "SuccesM",    "Datecs cu jurnal electronic",
                                         "Custom",     "Kube cu jurnal electronic"};
    // Runs parallel to Modele: index 2 is "Datecs" and emDatecs, index 9 "Datecs cu jurnal
    // electronic" and emDatecsDude. The two arrays must keep equal length and order, since n is
    // taken from this one only.
    static const TTipCasaEmul Tipuri[] = {emEURO,      emSapel,      emDatecs,  emActiva,     emXKube,  emOptima,
                                          emOptima715, emOptima1020, emSuccesM, emDatecsDude, emCustom, emKubeJE};
    constexpr int n = int(sizeof(Tipuri) / sizeof(Tipuri[0]));

    TQlvListDlg dlg(nullptr);
    // Sorting would break the link between the chosen index and Tipuri.
    dlg.SetSorted(false);
    dlg.SetCaption(Ml2 && Ml2->mlAlegeTipCasaDeMarcat ? Ml2->mlAlegeTipCasaDeMarcat->Text() : String());
    for (const char *m : Modele)
    {
        auto *item = new TQlvListDlgItem;
        item->Display = String::fromLatin1(m);
        item->FntStyle = {fsBold};
        dlg.Add(item);
    }
    const String user = g_sUser();
    int stored = 0;
    // A default that is missing, not a number or outside 0 to n - 1 preselects the first model.
    if (!TryStrToInt(Trim(ReadDefaultValue(user, "TipCasaM", "Defaults.Ini")), stored) || stored < 0 || stored >= n)
        stored = 0;
    dlg.SetSelectedIndex(stored);
    const int ales = dlg.Execute(dynamic_cast<TControl *>(Sender), 0, 0);
    if (ales < 0 || ales >= n)
        return false;
    // The position is saved, not the name, so inserting or moving a model changes what users'
    // stored defaults mean; adding at the end does not.
    WriteDefaultValue(user, "TipCasaM", IntToStr(int64_t(ales)), "Defaults.Ini");
    aTipCM = Tipuri[ales];
    return true;
}
