// The partner's save check: the partner row and every detail row, in the order the card's user meets them.
#include "nomenclatures/NPartDB.h"

#include "documents/JurnDocs.h"
#include "documents/QlvDBDocObj.h"
#include "nomenclatures/NAgendaDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Clipbrd.h"

#include <algorithm>
#include <set>

namespace
{
using qlvdata::TMsgDlgKind;

// Integer value of a firm constant, 0 when there is no constants object. Most checks here compare
// with 1, 2 or 3, so 0 leaves them off; the CNP check is the exception, since it runs for every
// value but 2.
int64_t KI(const char *Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->GetConstObj(Simbol, true)->AsInteger() : 0;
}

// Shows the message and then raises the silent abort exception, so nothing after a call runs. The
// checks count on this and do not test any result.
[[noreturn]] void Refuza(const String &Msg, const String &Titlu, TMsgDlgKind Kind = TMsgDlgKind::Warning)
{
    qlvdata::ShowMessage(Msg, Titlu, Kind);
    Abort();
}

// Writes a row still being typed into its table, so that the walks that follow read what the user
// sees. A missing or closed table and a row not in edit are left alone.
void PostDaca(TDataSet *t)
{
    if (t && t->Active() && (t->State() == dsEdit || t->State() == dsInsert))
        t->Post();
}

// Refuses the save when the field is empty. A null field pointer counts as passed, and the
// function either returns true or aborts, so callers may ignore the result.
bool Cere(TField *f, const String &Msg)
{
    if (!f)
        return true;
    if (!TestAsString(f, String(), Msg, nullptr))
        Abort();
    return true;
}

// The numeric counterpart of the check above: 0 is the value that counts as not filled in, so a
// field whose 0 is meaningful must not be passed here.
bool CereNumar(TField *f, const String &Msg)
{
    if (!f)
        return true;
    if (!TestAsFloat(f, 0, Msg, nullptr))
        Abort();
    return true;
}

// The "Detinator" name of the partner holding a location identifier.
String DetinatorIDSediu(TQlvSQLConnection *c, const String &Id, int64_t CodPart, int64_t CodAgenda)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT P.DEN_PART FROM <OWNER>.NAGENDA A JOIN <OWNER>.NPART P ON P.CODPART = A.CODPART WHERE "
                 "UPPER(A.IDSEDIU) = :id AND A.CODPART <> :p AND A.CODAGENDA <> :a");
    q.ParamByName("id").SetAsString(UpperCase(Id));
    q.ParamByName("p").SetAsLargeInt(CodPart);
    q.ParamByName("a").SetAsLargeInt(CodAgenda);
    q.Open();
    // A holder without a name is returned as one space. The caller treats an empty string as
    // "identifier free", so an unnamed partner would otherwise hide the conflict.
    return q.IsEmpty() ? String() : (q.Fields(0)->AsString().isEmpty() ? String(" ") : q.Fields(0)->AsString());
}
} // namespace

// Spaces and tabs are dropped wherever they stand, and a separator or line end closes the current
// entry. For "a, b;;c" the comma closes a, the first semicolon closes b, the second finds nothing
// to close, and the end closes c, giving "a ; b ; c". Running it on its own result changes
// nothing, so a second save does not touch the row.
String TDBPart::NormalizeazaEmail(const String &Email)
{
    String s = Email;
    while (s.endsWith('\n') || s.endsWith('\r'))
        s.chop(1);
    // addresses typed on one line, separated by ";" or ",", are entries of their own like those on separate lines
    String r, p;
    // Closes the entry collected so far. Empty entries are skipped, which is why doubled
    // separators leave no gap in the result.
    auto inchide = [&]()
    {
        if (!p.isEmpty())
            r += (r.isEmpty() ? "" : " ; ") + p;
        p.clear();
    };
    for (QChar c : s)
    {
        if (c == ';' || c == ',' || c == '\r' || c == '\n')
            inchide();
        else if (c != ' ' && c != '\t')
            p += c;
    }
    // The last entry has no separator after it and would be lost without this call.
    inchide();
    return r;
}

// Two paths. A company has every fiscal code row checked; a natural person has only the first row
// checked, as a CNP. A person with no rows takes the first path, where the loop does nothing, so
// the code is not demanded here. Refusals abort, hence the result is true whenever the function
// returns.
bool TDBPart::CoduriFiscaleValide(bool PF, bool Blocat)
{
    PostDaca(NPartCodFisc);
    const int64_t part = NPartTable->FieldByName("CODPART")->AsLargeInt();
    if (!PF || NPartCodFisc->IsEmpty())
    {
        // Value 2 warns about a wrong code and lets the save go on, 3 also refuses it, and other
        // values skip the check. A blocked partner is excused from this check and from the
        // uniqueness check, but still needs a code in every row.
        const int64_t corect = KI("CodFiscalCorect");
        const bool unic = KI("CodFiscalUnicPart") == 1;
        for (NPartCodFisc->First(); !NPartCodFisc->Eof(); NPartCodFisc->Next())
        {
            TField *cf = NPartCodFisc->FieldByName("CODFISCAL");
            Cere(cf, "Cod fiscal neprecizat !");
            const String cod = cf->AsString().trimmed();
            if ((corect == 2 || corect == 3) && !Blocat && !ValideazaCodFiscal(cod))
            {
                qlvdata::ShowMessage(StringReplace("Cod fiscal eronat ( %s )", "%s", cod), "Atentie",
                                     TMsgDlgKind::Warning);
                if (corect == 3)
                    Abort();
            }
            String detinator;
            if (unic && !Blocat && !CodFiscalUnicPart(part, cod, detinator))
                Refuza("Mai exista un partener cu codul fiscal " + cod + "##" + detinator, "Atentie");
        }
        return true;
    }
    NPartCodFisc->First();
    String cnp = NPartCodFisc->FieldByName("CODFISCAL")->AsString();
    // Value 2 skips the CNP check, 3 refuses the save when it fails, and other values run it
    // without stopping.
    if (KI("AtentionareCNP") != 2)
    {
        // The check takes its text by reference and may change it, so it works on a copy; the
        // stored code is replaced only when Qlv_Testare is set.
        String verificat = cnp;
        const bool bun = ValideazaCNP(verificat, "Persoana fizica", false);
        if (!bun && KI("AtentionareCNP") == 3)
            Abort();
        if (Qlv_Testare && verificat != cnp)
        {
            NPartCodFisc->Edit();
            NPartCodFisc->FieldByName("CODFISCAL")->SetAsString(verificat);
            NPartCodFisc->Post();
            cnp = verificat;
        }
    }
    if (KI("CNPUnic") == 1 && !cnp.trimmed().isEmpty())
    {
        String detinator;
        if (!CodFiscalUnicPart(part, cnp.trimmed(), detinator))
            Refuza("Mai exista un partener cu CNP-ul " + cnp + "##" + detinator, "Atentie");
    }
    // Measured on the untrimmed text, after any replacement above, so surrounding spaces count
    // towards the 13 characters.
    if (KI("CNPMAX13") == 1 && cnp.length() > 13)
        Refuza("Lungimea CNP-ului nu poate depasi 13 caractere ## " + cnp, "Atentie");
    return true;
}

// Runs the checks in sequence and stops at the first refusal, which leaves by the abort exception.
// It is more than a check: on the way it posts pending detail rows, fills in a default location
// name, rewrites e-mails, adds a delegate and deletes blank discounts. Those changes stay in the
// detail tables even when a later check refuses.
void TDBPart::NPartTableValidatePost(TObject *, bool &CanPost)
{
    // Stays false until the last statement, so every early exit counts as a refusal.
    CanPost = false;
    // also when a check refuses by aborting
    struct OpresteWizard
    {
        TDBPart *m;
        bool &CanPost;
        // Holds a reference to CanPost and so reads its final value when the function ends, by
        // return or by exception.
        ~OpresteWizard()
        {
            if (m->Accelerator)
                m->Accelerator->StopWizard = !CanPost;
        }
    } opresteWizard{this, CanPost};
    TQlvDBMasterTable *t = NPartTable;
    TQlvSQLConnection *c = NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    ValidareScadentaV = int32_t(KI("ValidareScadentaV"));
    ValidarePersUnica = int32_t(KI("ValidarePersUnica"));
    const bool pf = t->FieldByName("PERSOANAFIZICA")->AsInteger() == 1;
    const bool blocat = t->FieldByName("BLOCAT")->AsInteger() == 1;
    const int64_t part = t->FieldByName("CODPART")->AsLargeInt();
    // Taken from the state of the whole edit, not of the row. It decides below whether journals
    // can be affected at all.
    const bool nou = t->NetState() == dsNetInsert;

    Cere(t->FieldByName("DEN_PART"), "Introdu denumire partener !");
    if (KI("CodExternUnicPart") == 1 && !CodExternUnicPart(part, t->FieldByName("CODEXTERN")->AsString()))
        Refuza("Mai exista un partener cu codul extern " + t->FieldByName("CODEXTERN")->AsString(), "Atentie");
    if (KI("CodInternUnicPart") == 1 && !CodInternUnicPart(part, t->FieldByName("CODINTERN")->AsString()))
        Refuza("Mai exista un partener cu codul intern " + t->FieldByName("CODINTERN")->AsString(), "Atentie");

    PostDaca(NPart1);
    // Looks for the monthly record in force in the working month and leaves NPart1 positioned on
    // it. The payment term below is read from that position, so it may be read only after this
    // returned true.
    auto curenta = [this]() -> bool
    {
        if (!NPart1_DetailObj || NPart1_DetailObj->AnStartCurent == 0)
            return false;
        const int32_t start = NPart1_DetailObj->AnStartCurent * 12 + NPart1_DetailObj->LunaStartCurenta;
        for (NPart1->First(); !NPart1->Eof(); NPart1->Next())
            if (NPart1->FieldByName("AnStart")->AsInteger() * 12 + NPart1->FieldByName("LunaStart")->AsInteger() == start)
                return true;
        return false;
    };
    if (ValidareScadentaV == 1 || ValidareScadentaV == 3)
    {
        // The term on the partner row comes first; the current monthly record is searched only
        // when that one is 0.
        int64_t termen = t->FieldByName("SCADENTAV")->AsLargeInt();
        if (termen == 0 && curenta())
            termen = NPart1->FieldByName("SCADENTAV")->AsLargeInt();
        if (termen == 0)
        {
            // Value 3 refuses outright, while 1 asks the user, with No as the default button.
            if (ValidareScadentaV == 3)
                Refuza("Nu ai completat scadenta implicita la vanzare !``", "Atentie !");
            if (MultiLangMsgDlg("Nu ai completat scadenta implicita la vanzare.# Continui salvarea ?", "Atentie !",
                                mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
                Abort();
        }
    }

    PostDaca(NPartCodFisc);
    int64_t valCF = KI("ValidareCodFiscal");
    const int64_t valCNP = KI("ValidareCNP");
    // Without a setting of its own, the fiscal code rule follows the CNP rule. ValidareCodFiscal 0
    // with ValidareCNP 1 therefore makes the code mandatory for companies too.
    if (valCF == 0)
        valCF = valCNP;
    // Trimmed code of the row the cursor is on, or empty when there are no rows; the walk over all
    // rows comes later.
    auto codCurent = [this]() { return NPartCodFisc->IsEmpty() ? String() : NPartCodFisc->FieldByName("CODFISCAL")->AsString().trimmed(); };
    if (pf && valCNP == 1 && codCurent().isEmpty())
        Refuza("Nu ai completat CNP-ul", "Atentie");
    if (!pf && valCF == 1 && !blocat)
    {
        const String cod = codCurent();
        if (cod.isEmpty())
            Refuza("Nu ai completat codul fiscal", "Atentie");
        // A country prefix alone is not enough: "RO" is refused, "RO12" passes.
        if (!std::any_of(cod.begin(), cod.end(), [](QChar ch) { return ch >= '0' && ch <= '9'; }))
            Refuza("Codul fiscal trebuie sa contina obligatoriu si partea numerica!", "Atentie");
    }
    if (KI("ValidareRegCom") == 1 && !pf)
        Cere(t->FieldByName("REGCOM"), "Introdu Registru comert");
    // Both 1 and 3 run the test, but only 3 turns a missing birth date into a refusal.
    if (pf && (KI("ValidareDataNastere") == 1 || KI("ValidareDataNastere") == 3))
        if (!TestAsDateTime(t->FieldByName("DATANASTERE"), 0, "``Introdu data nastere", nullptr) &&
            KI("ValidareDataNastere") == 3)
            Abort();
    if (KI("ValidareClasaPart") == 1)
        CereNumar(t->FieldByName("CODCLASA"), "Selecteaza clasa");
    if (KI("ValidareDiscount") == 1)
        CereNumar(t->FieldByName("DISCOUNT"), "Introdu discount implicit");

    // monthly records
    PostDaca(NPart1);
    // Past this line the helper object exists and a current period is known; the code below uses
    // both without testing again.
    if (!NPart1_DetailObj || (NPart1_DetailObj->AnStartCurent == 0 && NPart1_DetailObj->LunaStartCurenta == 0))
        Refuza("Nu exista nici o descriere valabila pe luna in lucru", "Eroare", TMsgDlgKind::Error);
    // Start of the current period as a running month number. It finds the current record here and
    // later marks the first month of the affected journals.
    const int32_t start = NPart1_DetailObj->AnStartCurent * 12 + NPart1_DetailObj->LunaStartCurenta;
    for (NPart1->First(); !NPart1->Eof(); NPart1->Next())
    {
        // Only the record in force must have its accounting characterization. The helper must be
        // called while the cursor stands on that record, and the journal step later compares the
        // values it keeps. Columns are taken by position, so a change in the order of NPart1's
        // columns changes what is checked.
        if (NPart1->FieldByName("AnStart")->AsInteger() * 12 + NPart1->FieldByName("LunaStart")->AsInteger() == start)
        {
            CereNumar(NPart1->Fields(2), "Introdu caracterizare contabila partener");
            NPart1_DetailObj->DirtyGetCurrent(NPart1);
        }
        // The two credit limits are demanded on every monthly record, not just the current one.
        if (KI("ValidareCreditFurn") == 1)
            CereNumar(NPart1->Fields(5), "Introdu credit acordat la aprovizionare");
        if (KI("ValidareCreditClient") == 1)
            CereNumar(NPart1->Fields(3), "Introdu credit acordat la vanzare");
    }

    // bank accounts
    if (!pf && NPartB->Active())
    {
        PostDaca(NPartB);
        bool implicit = false;
        for (NPartB->First(); !NPartB->Eof(); NPartB->Next())
        {
            CereNumar(NPartB->FieldByName("CODBANK"), "Introdu Banca");
            const String cont = NPartB->FieldByName("CONTBANCA")->AsString();
            // A warning only; an account of another length is still saved.
            if (KI("NrCont24") == 1 && cont.length() != 24)
                qlvdata::ShowMessage("Lungimea contului bancar difera de 24 de caractere", "Atentie",
                                     TMsgDlgKind::Warning);
            // A default account counts only when its number is filled in.
            if (NPartB->FieldByName("IMPLICIT")->AsInteger() == 1 && !cont.trimmed().isEmpty())
                implicit = true;
        }
        if (KI("ValidComplIBAN") == 1 && !implicit)
            Refuza("Nu exista cont bancar selectat pt facturare", "Atentie", TMsgDlgKind::Error);
    }

    // locations: the whole list of the partner, its filter back on however the walk ends
    PostDaca(NAgenda);
    int sedii = 0, livrare = 0, facturare = 0;
    {
        // The role counts and the duplicate checks need all the partner's locations, including
        // those a filter hides on screen.
        const bool filtrat = NAgenda->Filtered();
        NAgenda->SetFiltered(false);
        NAgenda->DisableControls();
        struct Restore
        {
            TDataSet *d;
            bool f;
            // Puts the filter back before the controls are enabled, so the screen refreshes on the
            // filtered list. Being a destructor, it also runs when a check inside the walk aborts.
            ~Restore()
            {
                d->SetFiltered(f);
                d->EnableControls();
            }
        } restore{NAgenda, filtrat};
        // Upper-cased names and identifiers already met in this walk. They catch duplicates among
        // the rows being edited, which the database query cannot see.
        std::set<String> nume, iduri;
        NAgenda->First();
        // Only the first location gets a default name; any other one without a name is refused in
        // the walk.
        if (!NAgenda->Eof() && NAgenda->FieldByName("OBS")->AsString().trimmed().isEmpty())
        {
            NAgenda->Edit();
            NAgenda->FieldByName("OBS")->SetAsString(pf ? "Home" : "Sediu Firma");
            NAgenda->Post();
        }
        for (NAgenda->First(); !NAgenda->Eof(); NAgenda->Next())
        {
            TDataSet *a = NAgenda;
            Cere(a->FieldByName("OBS"), "Exista sedii fara nume");
            // The locality may be missing only for a natural person, and only when
            // ValidareLocalitPF is 2.
            if (!(pf && KI("ValidareLocalitPF") == 2))
                CereNumar(a->FieldByName("CODLOCALIT"), "Exista sedii fara localitate");
            const String email = a->FieldByName("EMAIL")->AsString(), norm = NormalizeazaEmail(email);
            // The row is edited only when the text really differs, so an unchanged location is not
            // marked as modified.
            if (norm != email)
            {
                a->Edit();
                a->FieldByName("EMAIL")->SetAsString(norm);
                a->Post();
            }
            if (KI("ValidareZonaLocalit") == 1)
            {
                TQlvDBSQLTable z(nullptr);
                z.SetConnection(c);
                z.SetSQLText("SELECT CODZONA, DEN_LOCALIT FROM <OWNER>.NLOCALIT WHERE CODLOCALIT = " +
                             IntToStr(a->FieldByName("CODLOCALIT")->AsLargeInt()));
                z.Open();
                // A locality that is not found passes; the refusal concerns one that exists
                // without a zone.
                if (!z.IsEmpty() && z.Fields(0)->AsLargeInt() == 0)
                    Refuza("Exista localitati de sedii cu informatia despre zona necompletata !#( " +
                               z.Fields(1)->AsString() + " )",
                           "Atentie");
            }
            const String id = a->FieldByName("IDSEDIU")->AsString().trimmed();
            if (KI("IDSediuUnic") == 1 && !id.isEmpty())
            {
                // An identifier repeated within this partner names the partner itself as holder;
                // otherwise the database is asked about other partners.
                String detinator = iduri.count(UpperCase(id)) ? t->FieldByName("DEN_PART")->AsString()
                                                                : DetinatorIDSediu(c, id, part,
                                                                                   a->FieldByName("CODAGENDA")->AsLargeInt());
                if (!detinator.isEmpty())
                    Refuza("``ID-ul de sediu exista deja in baza de date##Vezi partenerul " + detinator, "Atentie");
                iduri.insert(UpperCase(id));
            }
            // Names are compared trimmed and in upper case, so "Depozit" and "DEPOZIT " are the
            // same name.
            const String den = UpperCase(a->FieldByName("OBS")->AsString().trimmed());
            if (KI("DenSediuUnica") == 1 && !den.isEmpty())
            {
                if (nume.count(den))
                    Refuza("``Exista deja un sediu cu acest nume!", "Atentie");
                nume.insert(den);
            }
            // The role is a set of bits: 4 registered office, 1 delivery, 2 invoicing. A location
            // with role 7 adds to all three counters, and one with role 5 adds to office and
            // delivery only. Inactive locations add to none, so a partner cannot be saved with its
            // only office inactive.
            const int64_t rol = a->FieldByName("SEDIUSOCIAL")->AsLargeInt();
            if (a->FieldByName("INACTIV")->AsInteger() == 0)
            {
                if (rol & 4)
                {
                    ++sedii;
                    if (KI("ValidareAdresaSediu") == 1)
                        Cere(a->FieldByName("STRADA"), "Nu ai precizat adresa sediu social");
                }
                if (rol & 1)
                    ++livrare;
                if (rol & 2)
                    ++facturare;
            }
            // From here to the end of the walk the checks apply to inactive locations as well.
            if (KI("ValidareTipSediu") == 1)
                CereNumar(a->FieldByName("SEDIUSOCIAL"), "Tip sediu neprecizat");
            if (KI("ValidareEmailPart") == 1)
                Cere(a->FieldByName("EMAIL"), "Exista sedii fara email completat !");
            if (KI("ValidareTipLocatie") == 1)
                CereNumar(a->FieldByName("CODTIPSEDIU"), "Tip locatie neprecizat");
            if (KI("ValidareAgentPart") == 1)
                CereNumar(a->FieldByName("CODAGENT"), "Introdu agentul");
        }
    }
    // There must be exactly one active registered office and at least one active location each for
    // delivery and invoicing. A single location with role 7 meets all of it.
    if (sedii == 0)
        Refuza("Nu ai precizat informatii privind sediul social", "Eroare", TMsgDlgKind::Error);
    if (sedii > 1)
        Refuza("Ai precizat " + IntToStr(sedii) + " sedii sociale !", "Eroare", TMsgDlgKind::Error);
    if (livrare == 0)
        Refuza("Nu exista sedii de livrare.", "Eroare", TMsgDlgKind::Error);
    if (facturare == 0)
        Refuza("Nu exista sedii de facturare.", "Eroare", TMsgDlgKind::Error);

    // contact persons
    if (NPersCont->Active())
    {
        PostDaca(NPersCont);
        bool implicit = false;
        for (NPersCont->First(); !NPersCont->Eof(); NPersCont->Next())
        {
            Cere(NPersCont->FieldByName("NUME"), "Exista persoane de contact fara nume");
            // The default contact counts only when it has a telephone number; the demand for one
            // concerns companies, while names are required for everybody.
            if (NPersCont->FieldByName("IMPLICIT")->AsInteger() == 1 &&
                !NPersCont->FieldByName("TELEFON")->AsString().trimmed().isEmpty())
                implicit = true;
        }
        if (!pf && KI("ValidComplContact") == 1 && !implicit)
            Refuza("Nu exista persoana de contact implicita (nume, numar de telefon) !", "Atentie",
                   TMsgDlgKind::Error);
    }

    // The result is not tested because a refusal leaves by exception.
    CoduriFiscaleValide(pf, blocat);

    // delegates
    if (NPartTR->Active())
    {
        PostDaca(NPartTR);
        // A natural person without delegates gets one row, which then passes through the same name
        // check as the rows typed by the user.
        if (pf && NPartTR->IsEmpty())
        {
            NPartTR->Append();
            NPartTR->Post();
        }
        for (NPartTR->First(); !NPartTR->Eof(); NPartTR->Next())
        {
            Cere(NPartTR->Fields(2), "Exista delegati fara nume");
            if (KI("AtentionareCNP") != 2)
            {
                String cnp = NPartTR->Fields(3)->AsString();
                const String vechi = cnp;
                // The outcome of this check does not stop the save, unlike the partner's own CNP
                // when AtentionareCNP is 3.
                ValideazaCNP(cnp, "Delegati", false);
                if (Qlv_Testare && cnp != vechi)
                {
                    NPartTR->Edit();
                    NPartTR->Fields(3)->SetAsString(cnp);
                    NPartTR->Post();
                }
            }
        }
    }

    // journals of a changed accounting characterization
    if (!nou && NPart1_DetailObj)
        for (const TDetailAnLuna::TDirtyEntry &e : NPart1_DetailObj->DirtyColl)
            if (e.Initial != e.Current)
            {
                // For each characterization that differs from its initial value, the journals from
                // the start to the end of the current period are marked through SetDirtyJurn, with
                // the old value passed along. If that fails, the save is refused. A new partner
                // skips this step.
                const int32_t fin = NPart1_DetailObj->AnSfarsitCurent * 12 + NPart1_DetailObj->LunaSfarsitCurenta;
                if (!SetDirtyJurn(300, part, 400, int64_t(e.Initial), start, fin))
                    Abort();
            }

    // delegate assignments that serve only some locations must list them
    if (NPartTr_Lnk->Active())
    {
        PostDaca(NPartTr_Lnk);
        PostDaca(NPartTr_Lnk1);
        // The served locations are walked on a cloned cursor with its filter off. The rows of
        // every assignment are then visible, while the filter and position of the original table
        // stay as they were.
        TMemTable locuri;
        if (NPartTr_Lnk1->Active())
        {
            locuri.CloneCursor(*NPartTr_Lnk1, true);
            locuri.SetFiltered(false);
        }
        for (NPartTr_Lnk->First(); !NPartTr_Lnk->Eof(); NPartTr_Lnk->Next())
        {
            // Only assignments with 1 in this column are limited to certain locations; the others
            // need no list.
            if (NPartTr_Lnk->Fields(3)->AsInteger() != 1)
                continue;
            bool are = false;
            // Looks for one served location whose link column matches the assignment's key and
            // stops at the first match.
            if (locuri.Active())
                for (locuri.First(); !locuri.Eof() && !are; locuri.Next())
                    are = locuri.Fields(1)->AsLargeInt() == NPartTr_Lnk->Fields(0)->AsLargeInt();
            if (!are)
                Refuza("La delegatii care nu deservesc toate sediile trebuie sa precizezi sediile deservite !",
                       "Atentie");
        }
    }

    // discounts without a criterion are dropped
    if (NPartDisc->Active())
    {
        PostDaca(NPartDisc);
        // There is no step in the loop header because deleting a row already brings the next one
        // under the cursor; a further Next would skip it.
        for (NPartDisc->First(); !NPartDisc->Eof();)
            if (NPartDisc->FieldByName("CodCategDisc")->AsLargeInt() == 0)
                NPartDisc->Delete();
            else
                NPartDisc->Next();
    }

    // the same natural person entered twice
    if ((ValidarePersUnica == 1 || ValidarePersUnica == 3) && pf)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        // The birth date narrows the search only when it is filled in. Without it, the same name
        // in upper case and the same locality are enough for a match.
        const bool data = !t->FieldByName("DATANASTERE")->IsNull();
        q.SetSQLText(String("SELECT COUNT(*) FROM <OWNER>.NPART P WHERE P.CODPART <> :p AND UPPER(P.DEN_PART) = :n "
                            "AND EXISTS (SELECT 1 FROM <OWNER>.NAGENDA A WHERE A.CODPART = P.CODPART AND "
                            "A.CODLOCALIT = :l)") +
                     (data ? " AND TO_CHAR(P.DATANASTERE, 'DD.MM.YYYY') = :d" : ""));
        q.ParamByName("p").SetAsLargeInt(part);
        q.ParamByName("n").SetAsString(UpperCase(t->FieldByName("DEN_PART")->AsString()));
        q.ParamByName("l").SetAsLargeInt(NAgenda->IsEmpty() ? 0 : NAgenda->FieldByName("CODLOCALIT")->AsLargeInt());
        if (data)
            q.ParamByName("d").SetAsString(FormatDateTime("dd.mm.yyyy", t->FieldByName("DATANASTERE")->AsDateTime()));
        q.Open();
        if (!q.IsEmpty() && q.Fields(0)->AsLargeInt() > 0)
        {
            // Values 1 and 3 both show the warning, but only 3 refuses the save.
            qlvdata::ShowMessage("``A mai fost introdusa o persoana cu aceste date ", "Atentie", TMsgDlgKind::Warning);
            if (ValidarePersUnica == 3)
                Abort();
        }
    }
    // Tested after the blank discounts were deleted, so a partner that had only such rows is
    // warned about too. It does not stop the save.
    if (KI("WarnDiscPart1") == 1 && (!NPartDisc->Active() || NPartDisc->IsEmpty()))
        qlvdata::ShowMessage("``Nu ai asignat partenerului nici un criteriu de discount", "Atentie",
                             TMsgDlgKind::Warning);
    CanPost = true;
}

// The decision is left to LocatieValida. A refusal both clears CanPost and aborts, so the caller's
// remaining steps do not run.
void TDBPart::AgendaTableValidatePost(TObject *, bool &CanPost)
{
    CanPost = LocatieValida(AgendaTable);
    if (!CanPost)
        Abort();
}

// The default answers 5 for every code, so ValidareUE reports the checker as not found until
// another function is assigned.
std::function<int(const String &, String &, String &)> ValideazaCodFiscalInBazaEU =
    [](const String &, String &, String &) { return 5; };

void TDBPart::ValidareUE()
{
    const String cod = NPartCodFisc->Active() && !NPartCodFisc->IsEmpty()
                           ? NPartCodFisc->FieldByName("CODFISCAL")->AsString()
                           : String();
    String nume, adresa;
    // An empty function object is treated like a missing checker instead of being called, which
    // would throw.
    const int r = ValideazaCodFiscalInBazaEU ? ValideazaCodFiscalInBazaEU(cod, nume, adresa) : 5;
    switch (r)
    {
    case 0:
        qlvdata::ShowMessage("Codul fiscal al clientului nu se afla in baza de date UE !", "Atentie",
                             TMsgDlgKind::Warning);
        break;
    case 1:
    {
        qlvdata::ShowMessage("Cod fiscal valid in baza de date UE.##Nume  : " + nume + " ##Adresa  :" + adresa,
                             "Informatie", TMsgDlgKind::Information);
        // The registered name goes to the clipboard before any question, so it can be pasted even
        // when the partner is not being edited or the offer is declined.
        if (TClipboard *c = Clipboard())
            c->SetAsText(nume);
        const TQlvDBNetState st = NPartTable->NetState();
        // The name is offered only while the partner is being edited or added and only when it
        // differs from the present one; No is the default button.
        if ((st == dsNetEdit || st == dsNetInsert) && NPartTable->FieldByName("DEN_PART")->AsString() != nume &&
            MultiLangMsgDlg("Completez automat denumirea?", "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo},
                            mbNo, 0) == mrYes)
        {
            // The row is brought into edit first, because the edit as a whole can be open while
            // the row itself is not in an editable state.
            TryToEdit(NPartTable);
            NPartTable->FieldByName("DEN_PART")->SetAsString(nume);
        }
        break;
    }
    case 2:
    case 3:
    case 4:
        qlvdata::ShowMessage("Eroare de conexiune la serverul UE.", "Eroare", TMsgDlgKind::Error);
        break;
    case 5:
        qlvdata::ShowMessage("Aplicatia chkVies nu a fost gasita.", "Eroare", TMsgDlgKind::Error);
        break;
    // Takes 6 and any code not listed above.
    default:
        qlvdata::ShowMessage("Aplicatia chkVies nu s-a putut executa.", "Eroare", TMsgDlgKind::Error);
        break;
    }
}
