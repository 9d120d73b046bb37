// The offer's checks on save: the header, the lines (days, conditions already offered, certificate dates, the sign
// of markups and discounts), the agent's limits of value and discount, the user's minimal prices, and the approval
// levels of supplier offers.
#include "sales/offers/NOfertaDB.h"

#include "documents/GridFormSelectie.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/FrmPassPers.h"
#include "nomenclatures/NPersDB.h"
#include "session/NConstDB.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

#include <memory>
#include <vector>

namespace
{
// The module's connection is cast to the framework's own class. If it is of another class the cast
// gives null, and that null is what NVLConnection receives.
TQlvSQLConnection *Conexiune(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

// A column the dataset lacks reads as 0 instead of raising, so the checks treat a missing flag or
// code as not set.
int64_t I(TDataSet *d, const char *c)
{
    TField *f = d->FindField(c);
    return f ? f->AsLargeInt() : 0;
}

// Same rule as I: a missing column counts as 0, so a limit or sign test on it finds nothing to
// refuse.
double F(TDataSet *d, const char *c)
{
    TField *f = d->FindField(c);
    return f ? f->AsFloat() : 0;
}

bool Gol(TDataSet *d, const char *c)
{
    TField *f = d->FindField(c);
    return !f || f->IsNull() || Trim(f->AsString()).isEmpty();
}

// A dataset already being edited or inserted is left as it is, so several steps of one save can
// call this in turn.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// Posts only when a change is pending; called in browse state it does nothing.
void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}

// A number as the statements write it: at most five decimals, a point.
String Numar5(double x)
{
    // The decimal sign may follow the regional settings, and a comma would split the number in two
    // inside a statement. The mask has no thousands separator, so each comma found is the decimal
    // one: 2,5 becomes 2.5 and 1,234567 becomes 1.23457.
    return StringReplace(FormatFloat("0.#####", QlvRound(x, 5)), ",", ".", {rfReplaceAll});
}

// The text must keep matching the DD.MM.YYYY mask of the to_date calls it is pasted into.
// CursValutar passes the same form to the rate lookup.
String Data(TDateTime d)
{
    return FormatDateTime("dd.mm.yyyy", d);
}

// The lines' controls stay off for a walk and come back on every way out of it.
struct ControaleOprite
{
    // Borrowed, not owned: the dataset must outlive the guard. Keep the guard a plain local, since
    // a copy would enable the controls a second time for a single disable.
    TDataSet *d;
    explicit ControaleOprite(TDataSet *t) : d(t) { d->DisableControls(); }
    ~ControaleOprite() { d->EnableControls(); }
};

// The period of an agent's limits: the person's latest start not after the offer's date.
String Perioada(TDateTime DataOferta)
{
    // The fragment starts with "and" and names A1, so it fits only after a where clause in a query
    // that aliases nagenti1 as A1. With starts on 01.01 and 01.06, an offer dated 15.05 takes the
    // limits of 01.01. With no start up to the offer's date the maximum is null and no row
    // matches, which the callers read as no limit.
    return "      and A1.Datastart = (select max(A2.datastart) from <OWNER>.nagenti1 a2 \r\n"
           "                          where a2.datastart <= to_date('" +
           Data(DataOferta) +
           "','DD.MM.YYYY')\r\n"
           "                                and A1.CODPERS = A2.CODPERS)";
}
} // namespace

// The checks reach dialogs, constants, rates and approvals only through the callbacks bound here,
// so this has to run before the first post of an offer. The callbacks that capture this must not
// be called after the module is gone.
void TOfertaDB::LegaValidare()
{
    Oferta->OnValidatePost = [this](TObject *s, bool &CanPost) { OfertaValidatePost(s, CanPost); };
    // Returns the button pressed. Only the yes/no kind has an answer that matters:
    // OfertaValidatePost compares it with mrYes. Kinds without a case of their own,
    // mesofe::Avertizare among them, fall to the default and show a warning.
    Mesaj = [](const String &m, int32_t tip) -> int32_t
    {
        switch (tip)
        {
        case mesofe::Eroare:
            return MultiLangMsgDlg(m, String(), mtError, taCenter, {mbOK}, mbOK, 0);
        case mesofe::IntrebareDaNu:
            return MultiLangMsgDlg(m, String(), mtWarning, taCenter, {mbYes, mbNo}, mbYes, 0);
        case mesofe::Info:
            return MultiLangMsgDlg(m, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        default:
            return MultiLangMsgDlg(m, String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        }
    };
    // Reads the constant as it stands for the working month and gives it back as text, so the
    // caller has to convert it.
    ConstantaLunara = [this](const String &s)
    {
        int32_t an = 0, luna = 0;
        LunaLucru(an, luna);
        return GetValConstanta(s, an, luna, Conexiune(this));
    };
    PersoanaUtilizator = []() -> int64_t { return GetCodPersUser(false); };
    // Only a value of exactly 1 makes the user an agent; for others CheckAgPreturi lets the prices
    // through without looking at them.
    UtilizatorAgent = [this]()
    { return GetValInt(g_UserID(Conexiune(this)), "LOGONNAME", "AGENT", "NPERS", Conexiune(this)) == 1; };
    // The minimal price is the result, while its currency comes back through moneda. The caller
    // gives moneda a starting value and tells the cases apart by it.
    PretMinimUtilizator = [this](int64_t obiect, int64_t subunit, int64_t &moneda)
    { return GetPretMByUser(obiect, subunit, g_UserID(Conexiune(this)), moneda); };
    CursValutar = [this](int64_t moneda, int64_t banca, TDateTime data)
    { return GetCursMoneda(int32_t(moneda), int32_t(banca), Data(data), Conexiune(this)); };
    // False, which refuses the save, when nobody holds the needed privilege or when the form is
    // closed other than with OK. The form is freed on both ways out.
    AprobarePreturi = [](const String &lista)
    {
        std::unique_ptr<TFrmPassPers> f(new TFrmPassPers(nullptr));
        if (!f->ExistaPrivilegiati("OFERTA", "PRET", lista, String(), "OFERTA", true))
            return false;
        return f->ShowModal() == mrOk;
    };
    // OK alone is not enough: the table must hold at least one person, so confirming an empty
    // selection counts as no supervisor chosen.
    AlegeSupervizori = [this]()
    {
        auto sel = std::make_unique<TGridFormSelectieFrm>(nullptr);
        sel->Tip = 4;
        sel->TableName = "TMP_NPERS_MANEVRA";
        sel->FieldDenumire = "NumePrenume";
        sel->SetCaption("Trimitere mail - selectie supervizori``");
        if (sel->ShowModal() != mrOk)
            return false;
        return SQLNumar(Conexiune(this), "SELECT COUNT(*) FROM TMP_NPERS_MANEVRA") > 0;
    };
    // The get() calls only lend the helper objects; the module's smart pointers go on owning them.
    CereExtensie = [this]()
    {
        return CereValExt(OfertaExt, Oferta, InfoOfertaExt.get(), InfoOferta_Predef.get(), nullptr, DsOfertaExt, {},
                          Oferta->FieldByName("NrDoc")->AsString());
    };
}

// A save is stopped in two ways: Abort raises a silent exception after the message was shown, or
// CanPost comes out false. The order matters: header fields first, then approval levels, lines,
// minimal prices, agent limits, and last the extra data. The later steps test CanPost so that no
// further dialog opens once the save is refused.
void TOfertaDB::OfertaValidatePost(TObject *, bool &CanPost)
{
    TDataSet *h = Oferta;
    // A cancelled offer is saved with none of the checks below, and CanPost keeps the value it
    // came with.
    if (I(h, "Anulat") != 0)
        return;
    // Never returns to its caller, because Abort throws. The checks after each call rely on that
    // and treat the field as valid.
    auto refuza = [this, h](const char *camp, const String &msg)
    {
        Mesaj(msg, mesofe::Eroare);
        if (TField *f = h->FindField(camp))
            f->FocusControl();
        Abort();
    };
    // Text that is not a whole number converts to 0 and is refused like an empty one: 12A fails,
    // 007 passes as 7.
    if (StrToIntDef(Trim(h->FieldByName("NrDoc")->AsString()), 0) == 0)
        refuza("NrDoc", "Introdu numarul ofertei !");
    if (Gol(h, "DataStart"))
        refuza("DataStart", "Introdu data de inceput a ofertei !");
    // Null, 0 and 1 all become 2, so an offer is never stored under a subunit below 2.
    if (I(h, "Subunitatea") < 2)
    {
        Editeaza(h);
        h->FieldByName("Subunitatea")->SetAsLargeInt(2);
    }
    // No location is stored as 0, the value the duplicate search accepts next to a concrete
    // location.
    if (h->FieldByName("CodLocatie")->IsNull())
    {
        Editeaza(h);
        h->FieldByName("CodLocatie")->SetAsLargeInt(0);
    }
    if (I(h, "OFERTAT") == 1)
    {
        if (Gol(h, "DATAOFERTA"))
            refuza("DATAOFERTA", "Introdu data ofertei");
        // A contact is asked for only when the offer goes to a chosen partner; one made for a
        // partner class (TipBeneficiar 1) has nobody to name.
        if (I(h, "TipBeneficiar") == 0 && I(h, "Partener") != 0 && Constanta("PersContactOferte") == 1 &&
            I(h, "CodPersC") == 0)
            refuza("CodPersC", "Introdu persoana de contact");
    }
    // The empty test comes first so that a null end date is never compared. Equal dates pass,
    // which gives an offer valid for one day.
    if (Gol(h, "DataEnd") || h->FieldByName("DataStart")->AsDateTime() > h->FieldByName("DataEnd")->AsDateTime())
        refuza("DataStart", "Perioada de valabilitate invalida !");
    if (Constanta("ValidNRI") == 1 && Gol(h, "NRI"))
        refuza("NRI", "Introdu nr.inregistrare``");
    if (TipOferta() == tipofe::Client && Constanta("AgentOfeCli") == 1 && I(h, "Agent") == 0)
        refuza("Agent", "Selectati un agent ...");
    // Writes to the header (NrMaxAprobari and OFERTAT) as well as checking, so it has to run while
    // the header can still be edited.
    if (TipOferta() == tipofe::Furnizor && Constanta("AprobariOferte") == 1)
        CheckNrAprobari();
    // The line checks below walk an open, filled dataset; an offer without lines stops here.
    if (!Oferta1->Active() || Oferta1->IsEmpty())
        Abort();
    CanPost = ValidareOferta1();
    if (!CanPost)
        Abort();
    if (Constanta("ValidarePretUser") == 1)
        CanPost = CheckAgPreturi();
    // Limits bind only client offers marked Operat. CheckProcVal stands last in the condition
    // because it shows a message and marks lines, which must not happen for other offers.
    if (CanPost && TipOferta() == tipofe::Client && I(h, "Operat") == 1 && !CheckProcVal())
    {
        if (Mesaj("Salvez oferta pe neoperat ?``", mesofe::IntrebareDaNu) != mrYes)
            Abort();
        // Past the limits the offer may still be kept, but with Operat 0. Choosing supervisors
        // sets SendMail; otherwise the selection table is emptied so that no half-made choice
        // stays behind.
        Editeaza(h);
        h->FieldByName("Operat")->SetAsLargeInt(0);
        if (AlegeSupervizori())
            h->FieldByName("SendMail")->SetAsLargeInt(1);
        else
            Conexiune(this)->ExecSQL("delete FROM TMP_NPERS_MANEVRA");
    }
    // Asked last, so the user fills in the extra data only for an offer that has passed everything
    // else.
    if (CanPost && TipOferta() == tipofe::Client && NeedExtensieOfertaExt && Constanta("CereDateOfertaExt") == 1)
        CanPost = CereExtensie();
}

// Stops at the first bad line and leaves the cursor on it, so the user sees the line the message
// is about. The caller turns a false result into Abort without a second message.
bool TOfertaDB::ValidareOferta1()
{
    TDataSet *h = Oferta, *l = Oferta1;
    String dublura;
    // An empty or non-numeric constant counts as 0. The text built here is the common part of the
    // duplicate query, and leaving it empty is what switches the search off in the loop.
    if (StrToIntDef(Trim(ConstantaLunara("OfeValidareDuplicat")), 0) == 1)
    {
        // Two periods overlap when each starts no later than the other ends. Both bounds count:
        // 01.03-31.03 clashes with 31.03-15.04. Only offers of the same type that are Operat and
        // not cancelled are compared.
        dublura = "SELECT 'Of.'||o.nrdoc||'/'||To_Char(o.datastart,'dd.mm.yyyy')||' -> '||"
                  "To_Char(o.dataend,'dd.mm.yyyy') od\r\n"
                  "FROM <OWNER>.oferta o\r\n"
                  "  INNER JOIN <OWNER>.oferta1 o1 ON o1.codoferta = o.codoferta\r\n"
                  "WHERE o.operat = 1 AND o.anulat = 0\r\n"
                  "  AND o.TipDoc = " +
                  IntToStr(TipOferta()) + "\r\n  AND o.dataend >= To_Date('" +
                  Copy(Data(h->FieldByName("DataStart")->AsDateTime()), 1, 10) + "','dd.mm.yyyy')\r\n" +
                  "  AND o.datastart <= To_Date('" + Copy(Data(h->FieldByName("DataEnd")->AsDateTime()), 1, 10) +
                  "','dd.mm.yyyy')\r\n";
        if (I(h, "TipBeneficiar") == 1)
            dublura += "  AND COALESCE(o.TipBeneficiar,0) = 1 AND COALESCE(o.CodClaseP,0) = " +
                       IntToStr(I(h, "CodClaseP")) + "\r\n";
        else
            dublura += "  AND COALESCE(o.TipBeneficiar,0) = 0 AND COALESCE(o.Partener,0)  = " +
                       IntToStr(I(h, "Partener")) + "\r\n";
        // An offer for one location also clashes with offers that name none (0). Without a
        // location there is no condition at all, so offers for any location clash.
        if (I(h, "CodLocatie") != 0)
            dublura += "  AND COALESCE(o.codlocatie,0) IN (0," + IntToStr(I(h, "CodLocatie")) + ")\r\n";
    }
    const bool doarNegativ = Constanta("DiscDoarNegativ") == 1;
    ControaleOprite oprite(l);
    bool ok = true;
    l->First();
    while (ok && !l->Eof())
    {
        if (I(l, "ZileL") < 0 || I(l, "ZileC") < 0)
        {
            Mesaj("Exista inregistrari cu numar de zile invalide !", mesofe::Eroare);
            // The remaining checks of this line still run, so one line can give more than one
            // message before the walk ends.
            ok = false;
        }
        if (!dublura.isEmpty())
        {
            // a line without a unit counts in the base unit
            const double paritate = F(l, "Paritate") != 0 ? F(l, "Paritate") : 1;
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Conexiune(this));
            // The offer and the line being saved are excluded, or a second save would clash with
            // itself. The minimum quantity is compared in base units: 3 at a Paritate of 12 is
            // searched as 36.
            q.SetSQLText(dublura + "  AND o1.codobiect = " + IntToStr(I(l, "CodObiect")) +
                         "  AND o.codoferta <> " + IntToStr(I(h, "CodOferta")) + "  AND o1.codoferta1 <> " +
                         IntToStr(I(l, "CodOferta1")) + "  AND o1.cantmin = " + Numar5(F(l, "CantMin") * paritate) +
                         "  AND COALESCE(o1.cantminUM1,0) = " + Numar5(F(l, "CantMinUM1")));
            q.Open();
            if (!q.IsEmpty())
            {
                String detaliu = l->FieldByName("DenObiect")->AsString() + " " +
                                 l->FieldByName("CantMin")->AsString() + " " + l->FieldByName("DenUM")->AsString() +
                                 " ";
                if (!Gol(l, "DENUM1"))
                    detaliu += l->FieldByName("CantMinUM1")->AsString() + " " +
                               l->FieldByName("DENUM1")->AsString() + " ";
                detaliu += q.FieldByName("od")->AsString();
                Mesaj(Format("Ai introdus articole in conditii deja existente in alte oferte : %s", {detaliu}),
                      mesofe::Eroare);
                ok = false;
            }
        }
        // Needs both dates: a certificate with only one of them passes, and so do equal dates.
        if (!Gol(l, "DataCertifI") && !Gol(l, "DataCertifF") &&
            l->FieldByName("DataCertifI")->AsDateTime() > l->FieldByName("DataCertifF")->AsDateTime())
        {
            Mesaj("Perioada invalida !", mesofe::Eroare);
            ok = false;
        }
        // Zero is allowed in both fields. Here the save ends at once through Abort, and the guard
        // still turns the controls back on.
        if (doarNegativ && (F(l, "ProcAdaos") > 0 || F(l, "ProcDiscount") > 0))
        {
            Mesaj("Reducerile comerciale trebuie sa fie in procente negative", mesofe::Eroare);
            Abort();
        }
        // Moving on only after a good line keeps the cursor on the failing one; ok then ends the
        // loop.
        if (ok)
            l->Next();
    }
    return ok;
}

// The agent is tried first and then the person behind the current user; it is enough that one of
// them passes both tests. With neither known there is nothing to check and the offer passes.
bool TOfertaDB::CheckProcVal()
{
    TDataSet *h = Oferta, *l = Oferta1;
    const int64_t codAgent = I(h, "Agent"), codUser = PersoanaUtilizator();
    const TDateTime dataOferta = h->FieldByName("DATAOFERTA")->AsDateTime();
    String eroare;
    // No row for the person, period and currency means no value limit. Limits in another currency
    // are not converted, they are simply not found. A value equal to VALMAX passes.
    auto testValMax = [&](int64_t pers)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conexiune(this));
        q.SetSQLText("select v.VALMAX \r\nfrom <OWNER>.nagentival v \r\n"
                     "     inner join <OWNER>.nagenti1 a1 on a1.codagent1 = v.codagent1 \r\n"
                     "where v.CodPers = " +
                     IntToStr(pers) + " and v.CodMoneda = " + IntToStr(I(h, "Moneda")) + "\r\n" +
                     Perioada(dataOferta));
        q.Open();
        if (q.IsEmpty() || F(h, "Valoare") <= q.FieldByName("VALMAX")->AsFloat())
            return true;
        if (eroare.isEmpty())
            eroare = "Valoare maxima admisa a fost depasita !``";
        return false;
    };
    // Limits are set on a partner class and an article class and spread to subclasses: INSTRB = 1
    // means that the lower class code starts with the code of the limit's class, so a limit on AB
    // also covers ABC. The result is one percent per article object for the offer's partner.
    auto testProcente = [&](int64_t pers)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conexiune(this));
        q.SetSQLText("select\r\n  o.CODOBIECT,\r\n  p.PROC \r\nfrom <OWNER>.nagentiproc p\r\n"
                     "     inner join <OWNER>.nagenti1 a1 on a1.codagent1 = p.codagent1 \r\n"
                     "     inner join <OWNER>.nclasep clsp on clsp.codclasep = p.codpart \r\n"
                     "     inner join <OWNER>.nclasep clspp on INSTRB(clspp.CODIDENT, clsp.CODIDENT) = 1 \r\n"
                     "     inner join <OWNER>.npart pa on pa.codclasa = clspp.codclasep \r\n"
                     "     inner join <OWNER>.nclasea clsa on clsa.codclasea = p.codobiect \r\n"
                     "     inner join <OWNER>.nclasea clsaa on INSTRB(clsaa.CODIDENT, clsa.CODIDENT) = 1 \r\n"
                     "     inner join <OWNER>.nart a on a.clasa = clsaa.codclasea \r\n"
                     "     inner join <OWNER>.nartobj o on o.codarticol = a.codarticol \r\n"
                     "where p.CodPers = " +
                     IntToStr(pers) + " and pa.codpart = " + IntToStr(I(h, "Partener")) + "\r\n" +
                     Perioada(dataOferta));
        q.Open();
        if (q.IsEmpty())
            return true;
        // Copied to memory so that each line is matched without another query. The first entry
        // found for an object decides.
        std::vector<std::pair<int64_t, double>> limite;
        for (q.First(); !q.Eof(); q.Next())
            limite.emplace_back(q.Fields(0)->AsLargeInt(), q.Fields(1)->AsFloat());
        bool ok = true;
        String peste;
        ControaleOprite oprite(l);
        for (l->First(); !l->Eof(); l->Next())
        {
            const double disc = F(l, "ProcDiscount");
            // Only a negative percent is a discount here; other lines are skipped and keep their
            // mark as it was.
            if (disc >= 0)
                continue;
            const int64_t obiect = I(l, "CodObiect");
            for (const auto &[cod, proc] : limite)
                if (cod == obiect)
                {
                    // Percents are negative, so going past the limit means being smaller. With a
                    // limit of -10, a discount of -12 is too much, but together with a markup of 3
                    // it makes -9 and passes.
                    const bool depasit = proc > disc + F(l, "ProcAdaos");
                    Editeaza(l);
                    // Written for good lines too, so a mark from an earlier save disappears once
                    // the line is back within the limit.
                    l->FieldByName("flgColor")->SetAsLargeInt(depasit ? 1 : 0);
                    Posteaza(l);
                    if (depasit)
                    {
                        ok = false;
                        // The walk goes on to the end to mark every line past its limit, so the
                        // message names the last of them.
                        peste = l->FieldByName("DenObiect")->AsString();
                    }
                    break;
                }
        }
        if (!ok && eroare.isEmpty())
            eroare = "Procentul de discount admis a fost depasit !##" + peste;
        return ok;
    };
    // When the value test fails the percents are not tested, and the line marks stay as they were.
    auto testeaza = [&](int64_t pers) { return testValMax(pers) && testProcente(pers); };
    bool rezultat = true;
    if (codAgent > 0 && codUser > 0)
    {
        rezultat = testeaza(codAgent);
        if (!rezultat)
        {
            // The message kept is the first one set, so the agent's has to be cleared for the user
            // to read about the last test.
            eroare.clear();
            rezultat = testeaza(codUser);
        }
    }
    else if (codAgent > 0)
        rezultat = testeaza(codAgent);
    else if (codUser > 0)
        rezultat = testeaza(codUser);
    if (!rezultat)
        Mesaj(eroare, mesofe::Avertizare);
    return rezultat;
}

// Gathers all the lines under the user's minimal price and asks for one approval of the whole
// list. Approval lets the save go on; refusal returns false.
bool TOfertaDB::CheckAgPreturi()
{
    if (!UtilizatorAgent())
        return true;
    TDataSet *h = Oferta, *l = Oferta1;
    const int64_t moneda = I(h, "Moneda"), subunit = I(h, "Subunitatea");
    String lista;
    double curs = 0;
    // The rate is the same for all lines, so it is fetched once, and only if some line needs it. A
    // flag is used rather than curs itself, so that a rate of 0 is not asked for again.
    bool cuCurs = false;
    {
        // The inner block ends the guard before the message and the approval form appear, so the
        // grid is live again behind them.
        ControaleOprite oprite(l);
        for (l->First(); !l->Eof(); l->Next())
        {
            // Starting at -1 keeps a line out of both comparisons if the lookup sets no currency.
            int64_t monedaMinim = -1;
            const double minim = PretMinimUtilizator(I(l, "CodObiect"), subunit, monedaMinim);
            const double pret = F(l, "Pret");
            bool subMinim = false;
            if (moneda == monedaMinim)
                subMinim = pret < minim;
            else if (moneda > 0 && monedaMinim == 0)
            {
                if (!cuCurs)
                {
                    // The minimum is in currency 0 and the offer in another, so the price is
                    // multiplied by the rate: 10 at a rate of 4.9 is 49, under a minimum of 50.
                    // Other pairs of different currencies are not compared.
                    curs = CursValutar(moneda, Constanta("BancaSitV"), h->FieldByName("DATAOFERTA")->AsDateTime());
                    cuCurs = true;
                }
                subMinim = pret * curs < minim;
            }
            if (subMinim)
                lista += l->FieldByName("DenObiect")->AsString() + " - " + FormatFloat("0.#####", QlvRound(pret, 5)) +
                         "\r\n";
        }
    }
    if (lista.isEmpty())
        return true;
    Mesaj("Urmatoarele articole au nevoie de aprobarea preturilor \r\n" + lista, mesofe::Avertizare);
    return AprobarePreturi(lista);
}

// True only if every level has Stare 1. A closed or empty list also counts as approved, so
// CheckNrAprobari opens and fills it before asking.
bool TOfertaDB::CompletAprobat()
{
    TDataSet *a = CMDAprobari;
    if (!a->Active())
        return true;
    for (a->Last(); !a->Bof(); a->Prior())
    {
        if (a->FieldByName("Stare")->AsLargeInt() != 1)
            return false;
        // The first record has been tested by now, so the walk ends here without waiting for Bof.
        if (a->RecNo() <= 1)
            break;
    }
    return true;
}

// Brings the list to exactly the levels 1 to MaxAprobOferta. With the constant at 3 and levels 1
// and 2 present, level 3 is added unapproved; with it at 2 and three levels present, the third is
// deleted.
void TOfertaDB::CheckNrAprobari()
{
    const int32_t nivele = int32_t(Constanta("MaxAprobOferta"));
    if (nivele == 0)
    {
        Mesaj("`Nu ai setat in constante numarul maxim de aprobari pentru o oferta", mesofe::Avertizare);
        Abort();
    }
    TDataSet *h = Oferta, *a = CMDAprobari;
    Editeaza(h);
    h->FieldByName("NrMaxAprobari")->SetAsLargeInt(nivele);
    if (!a->Active())
        a->Open();
    // The trimming below deletes the last record, which is the highest level only while this order
    // is active.
    a->SetIndexName("Nivel");
    for (int32_t n = 1; n <= nivele; ++n)
    {
        // A level already there keeps its Stare, so a new save does not lose approvals given
        // earlier.
        if (a->Locate("Nivel", Variant(int64_t(n))))
            continue;
        a->Append();
        a->FieldByName("Nivel")->SetAsLargeInt(n);
        a->FieldByName("Stare")->SetAsLargeInt(0);
        a->FieldByName("TipDoc")->SetAsLargeInt(TipOferta());
        a->Post();
    }
    while (a->RecordCount() > nivele)
    {
        a->Last();
        a->Delete();
    }
    // Comes last because it depends on the final list: a level just added with Stare 0 turns
    // OFERTAT back to 0, and removing a pending one may turn it to 1.
    h->FieldByName("OFERTAT")->SetAsLargeInt(CompletAprobat() ? 1 : 0);
}
