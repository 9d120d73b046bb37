// Partner locations.
#include "nomenclatures/NAgendaDB.h"

#include "tools/QlvTools.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"


// The destructor sets this back to null when the module it points at goes away, so test it before
// use.
TDBAgenda *DBAgenda = nullptr;

// Location types as stored in TIP, paired by position with the names in ctTipAgendaDen: index 3
// gives "6" and "Gestiune". Index 0 is the unknown entry in both, so a new type needs a slot at
// the same index in each array.
const char *const ctTipAgendaVal[5] = {"??", "0", "4", "6", "8"};
const char *const ctTipAgendaDen[5] = {"??", "Partener", "Banca", "Gestiune", "Subunitate"};

namespace
{
void Eroare(const String &Msg, const String &Caption = String())
{
    qlvdata::ShowMessage(Msg, Caption, qlvdata::TMsgDlgKind::Error);
}

// Gives a view the settings all views of this module start from. The SQL text is not set here, and
// SQLFiltered starts as true, so a view with a fixed text has to switch it off afterwards. An
// empty Modes leaves the view without any edit right.
TQlvDBDataViewInfo *View(TQlvDBModule *m, TQlvDBTable *t, const String &Name, const String &Caption, const String &Right,
                         const String &Decode, TQlvDBEditMode Modes)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = "PKG_AGENDA";
    v->PermissionName = Right;
    v->InfoDecodeTable = Decode;
    v->ViewMode = vmQuery;
    v->SQLFiltered = true;
    v->SetEditMode(Modes);
    v->SetTable(t);
    return v;
}

// On PostgreSQL a computed text column is cast to give it a definite varchar type; on other
// servers the expression goes through unchanged.
String Txt(const String &Expr) { return Quelvar_POSTGRES ? "CAST(" + Expr + " AS varchar)" : Expr; }

// The columns are written with the prefix A, so every query using this must give NAGENDA the alias
// A.
String Adresa() { return SQL_GetAdresa("A.SECTOR,A.STRADA,A.NR1,A.NR2,A.BLOC,A.SCARA,A.ETAJ,A.APART,A.CODPOSTAL"); }

// SQL twin of EticheteSediu: the labels must stay the same in both. Values 1 to 7 are sums of the
// bits 1 (L), 2 (F) and 4 (SS), so 5 = 4 + 1 reads "SS+L". 9 has a label of its own, and other
// values give an empty text.
String Ssoc()
{
    return Txt("CASE A.SEDIUSOCIAL WHEN 1 THEN 'L' WHEN 2 THEN 'F' WHEN 3 THEN 'L+F' WHEN 4 THEN 'SS' "
               "WHEN 5 THEN 'SS+L' WHEN 6 THEN 'SS+F' WHEN 7 THEN 'SS+L+F' WHEN 9 THEN 'Livrare la beneficiar' "
               "ELSE '' END");
}

// Null is taken as 0, and 0 has no branch, so both come out as "nedefinit", as does any code not
// listed.
String ExpTip()
{
    return Txt("CASE COALESCE(A.EDI_EXPTIP,0) WHEN 1 THEN 'XML_DOCXCHANGE' WHEN 2 THEN 'XML_TECNET' "
               "WHEN 3 THEN 'XML_EDINET' WHEN 4 THEN 'XML_DOCXCHANGE_EXTINS' WHEN 5 THEN 'XML_EXPERT_SUPPLIER' "
               "WHEN 6 THEN 'XML_DOCXCHANGE_EXTINS(2)' WHEN 7 THEN 'XML_DOCXCHANGE_EXTINS(3)' "
               "WHEN 9 THEN 'XML_IATA' ELSE 'nedefinit' END");
}

// Personal data in the clear only with the right; "?" stands for none.
String Personal(const String &Expr, bool Gdpr, bool Semn = true)
{
    // The mask replaces the column inside the SQL itself, so without the right the real value
    // never leaves the database.
    if (!Gdpr)
        return Txt("'***'");
    // With Semn false the bare expression is returned, so a missing value stays null instead of
    // turning into "?".
    return Semn ? Txt("COALESCE(" + Expr + ",'?')") : Expr;
}

// A filter list reaches the SQL text: only integer codes separated by commas pass.
String CodeList(const String &L)
{
    // " 12, 7" comes back as "12,7". An empty piece is refused like a letter or a minus sign, so
    // "12,,7" throws, and so does an empty list; callers therefore test for a blank list first.
    String out;
    for (const String &piece : L.split(u','))
    {
        const String p = piece.trimmed();
        bool digits = !p.isEmpty();
        for (QChar c : p)
            digits = digits && c >= u'0' && c <= u'9';
        if (!digits)
            throw Exception("Lista de coduri invalida: " + L);
        out += (out.isEmpty() ? "" : ",") + p;
    }
    return out;
}

// Stores a statement in two forms: one ending in the filter placeholder, one picking a single
// record by key. Both append text after Stmt, so it must end where a WHERE may follow and must
// expose CODAGENDA in its outer select. That is why the builders wrap their query as "SELECT *
// FROM (...) a_PG".
void PutText(TQlvDBDataViewInfo *V, const String &Stmt)
{
    V->SQL()->Clear();
    V->SQL()->Add(Stmt + " <where_filter>");
    V->SQLFilteredByPK()->SetText(Stmt + " WHERE CODAGENDA =<pk_code>");
}

// Gives null for a field the dataset lacks, which lets callers skip it instead of failing.
TField *FieldOf(TDataSet *d, const char *n) { return d->FindField(n); }

// Moving the focus is only a courtesy after a refusal, so a null field or a failed move is
// swallowed and the refusal still reaches the caller.
void Focus(TField *f)
{
    try
    {
        if (f)
            f->FocusControl();
    }
    catch (...)
    {
        // no control shows the field
    }
}
} // namespace

// Labels a SEDIUSOCIAL value in memory the way Ssoc does in SQL; a value without a label, such as
// 0 or 8, gives an empty string.
String EticheteSediu(int32_t v)
{
    switch (v)
    {
    case 1: return "L";
    case 2: return "F";
    case 3: return "L+F";
    case 4: return "SS";
    case 5: return "SS+L";
    case 6: return "SS+F";
    case 7: return "SS+L+F";
    case 9: return "Livrare la beneficiar";
    default: return String();
    }
}

// Builds the master table first, because every view is attached to it, then the views and their
// handlers, then the first SQL texts. The handlers run again later to rebuild those texts from the
// filter members as they stand at that time.
TDBAgenda::TDBAgenda(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBAgenda");
    AgendaTable = new TQlvDBMasterTable(this);
    AgendaTable->SetName("AgendaTable");
    AgendaTable->SetTableName("TMP_NAGENDA");
    AgendaTable->UpdateOptions().KeyFields = "CODAGENDA";
    AgendaTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    AgendaTable->OnNewRecord = [this](TDataSet *d) { AgendaTableNewRecord(d); };
    AgendaTable->OnValidatePost = [this](TObject *s, bool &c) { AgendaTableValidatePost(s, c); };

    const TQlvDBEditMode all{eoAdd, eoView, eoEdit, eoDelete};
    ViewMare = View(this, AgendaTable, "ViewMare", "Sedii", "AGENDA", "NAGENDA", all);
    ViewMare->Detailed = true;
    ViewMare->OnCustomizeSqlText = [this](TObject *s) { ViewMareCustomizeSqlText(s); };
    ViewMicLocatiiPart = View(this, AgendaTable, "ViewMicLocatiiPart", "Locatii", "AGENDA", "NAGENDA", {});
    // This view has a fixed text and no customize handler, so the filtering that View switched on
    // is turned off again.
    ViewMicLocatiiPart->SQLFiltered = false;
    ViewMicLocatiiPart->SQL()->SetText("SELECT * FROM  <OWNER>.V_LOCATIIPART");
    ViewMicLocatiiTraseu = View(this, AgendaTable, "ViewMicLocatiiTraseu", "Locatii", "AGENDA", "NAGENDA", all);
    ViewMicLocatiiTraseu->OnCustomizeSqlText = [this](TObject *s) { ViewMicLocatiiTraseuCustomizeSqlText(s); };
    ViewMicPersContact = View(this, AgendaTable, "ViewMicPersContact", "Contacte parteneri", "AGENDA", "NAGENDA", {});
    // Contacts share the handler of the route locations; it tells the two views apart by the
    // sender.
    ViewMicPersContact->OnCustomizeSqlText = [this](TObject *s) { ViewMicLocatiiTraseuCustomizeSqlText(s); };
    ViewMicPersonal = View(this, AgendaTable, "ViewMicPersonal", "Personal angajat", "PERSONAL", "NAGENDA", {});
    ViewMicPersonal->OnCustomizeSqlText = [this](TObject *s) { ViewMicPersonalCustomizeSqlText(s); };
    ViewLstLocatiiPart = View(this, AgendaTable, "ViewLstLocatiiPart", "Parteneri / Locatii", "AGENDA",
                              "V_LST_LOCATIIPART", {eoView});
    ViewLstLocatiiPart->OnCustomizeSqlText = [this](TObject *s) { ViewLstLocatiiPartCustomizeSqlText(s); };
    // The builders are called directly so that each view has a text before its first use. They
    // compare and use the view pointers, so all views must already exist at this point.
    ViewMareCustomizeSqlText(ViewMare);
    ViewMicLocatiiTraseuCustomizeSqlText(ViewMicLocatiiTraseu);
    ViewMicLocatiiTraseuCustomizeSqlText(ViewMicPersContact);
    ViewMicPersonalCustomizeSqlText(ViewMicPersonal);
    ViewLstLocatiiPartCustomizeSqlText(ViewLstLocatiiPart);
    QlvDBModuleCreate();
}

// Without a connected main connection this step is skipped and the module is still created, only
// without the check of the extra columns.
void TDBAgenda::QlvDBModuleCreate()
{
    // the user's own columns of the locations (document type 520)
    if (!Qlv32_MainSQLConnection || !Qlv32_MainSQLConnection->Connected())
        return;
    TStringList tipuri;
    tipuri.Add("520");
    checkStructExtensieForTipDocs(&tipuri);
}

TDBAgenda::~TDBAgenda()
{
    // Only the module that the global points at may clear it; destroying another instance leaves
    // the pointer alone.
    if (DBAgenda == this)
        DBAgenda = nullptr;
}

TQlvDBModule *TDBAgenda::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBAgenda(AOwner, UseSQLConnection);
}

// Fills in the defaults of a new location, skipping fields the dataset does not have. The seat
// type starts as 7, all three bits, so the record counts as its own billing seat and as a
// registered office until the user changes it.
void TDBAgenda::AgendaTableNewRecord(TDataSet *d)
{
    if (TField *f = FieldOf(d, "TIP"))
        f->SetAsInteger(0);
    if (TField *f = FieldOf(d, "SEDIUSOCIAL"))
        f->SetAsInteger(7);
    // a new location is active and exports nothing
    if (TField *f = FieldOf(d, "INACTIV"))
        f->SetAsInteger(0);
    if (TField *f = FieldOf(d, "EDI_EXPTIP"))
        f->SetAsInteger(0);
    // With no partner preset the field stays as it is, and LocatieValida later refuses a partner
    // code of 0.
    if (CodPart > 0)
        if (TField *f = FieldOf(d, "CODPART"))
            f->SetAsLargeInt(CodPart);
}

// Checks a location before it is saved and stops at the first refusal, so the user sees one
// message and lands on the field concerned. The dataset must have all the fields read through
// FieldByName.
bool LocatieValida(TDataSet *t)
{
    auto fail = [&](const char *field, const String &msg) {
        Eroare(msg);
        Focus(t->FindField(field));
        return false;
    };
    if (t->FieldByName("CODPART")->AsLargeInt() == 0)
        return fail("CODPART", "Introdu partener");
    if (t->FieldByName("OBS")->AsString().trimmed().isEmpty())
        return fail("OBS", "Introdu denumire");
    if (t->FieldByName("CODLOCALIT")->AsLargeInt() == 0)
        return fail("CODLOCALIT", "Introdu localitatea");
    const int64_t ss = t->FieldByName("SEDIUSOCIAL")->AsLargeInt();
    if (ss == 0)
        return fail("SEDIUSOCIAL", "Introdu tip sediu");
    // Bit 2 marks a billing seat. A location without it must name another one in CODCORESP: 5
    // (SS+L) and 9 need it, while 6 (SS+F) and 7 do not.
    if ((ss & 2) == 0 && t->FieldByName("CODCORESP")->AsLargeInt() == 0)
        return fail("CODCORESP", "Introdu sediu facturare");
    // This check comes last because it queries the database, and only for values with bit 4.
    // MaiExistaSediuSocial shows its own message, so here just the focus is moved.
    if ((ss & 4) != 0 &&
        MaiExistaSediuSocial(t->FieldByName("CODPART")->AsLargeInt(), t->FieldByName("CODAGENDA")->AsLargeInt()))
    {
        Focus(t->FindField("SEDIUSOCIAL"));
        return false;
    }
    return true;
}

// The table posts only when CanPost comes out true, so a refused location stays in editing with
// the user's input kept.
void TDBAgenda::AgendaTableValidatePost(TObject *, bool &CanPost)
{
    CanPost = LocatieValida(AgendaTable);
}

// Builds the full list of locations. FIRMA is taken from a different table according to TIP: the
// partner's name for 0, the account number for 4. The left joins keep a location whose town, agent
// or route is not filled in. Only types 0 and 4 are listed, with a null TIP passing as 0.
void TDBAgenda::ViewMareCustomizeSqlText(TObject *)
{
    if (!ViewMare->SQLFiltered)
        return;
    const String s =
        "SELECT *\nFROM (SELECT A.CODAGENDA, A.TIP, A.CODLOCALIT, A.SEDIUSOCIAL, " + Txt("COALESCE(A.TELEFON,'?')") +
        " TELEFON, A.FAX, A.EMAIL, A.SECTOR, A.STRADA, A.NR1, A.NR2, A.BLOC, A.SCARA, A.ETAJ, A.APART, A.CODPOSTAL, "
        "A.KM, A.OBS, A.CODBANKCONT, A.CODPART, A.CODGEST, A.CODSUBUNIT, A.CODTIPSEDIU, A.CODFISCAL, A.CODAGENT, "
        "A.CODCLIENT, " +
        Adresa() + " ADRESA, J.SIMBAUTO JUDET, L.DEN_LOCALIT, Z.DEN_ZONA, " +
        Txt("CASE A.TIP WHEN 0 THEN 'Partener' WHEN 4 THEN 'Banca' WHEN 6 THEN 'Gestiune' WHEN 8 THEN 'Subunitate' "
            "ELSE '' END") +
        " TIPSEDIU, " +
        Txt("CASE A.TIP WHEN 0 THEN P.DEN_PART WHEN 4 THEN B.NRCONT WHEN 6 THEN G.DEN_GEST WHEN 8 THEN S.DEN_SUBUNIT END") +
        " FIRMA, " + Txt("TRIM(COALESCE(AG.NUME,'') || ' ' || COALESCE(AG.PRENUME,''))") +
        " AGENT, T.SIMBOLTRASEU, A.POZTRASEU, T.DENTRASEU, T1.DENTRASEU TRASEU1, A.POZTRASEU1, " + Ssoc() + " SSOC, " +
        ExpTip() +
        " EXPTIP\n"
        "FROM <OWNER>.NAGENDA A LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT "
        "LEFT JOIN <OWNER>.NJUDET J ON J.CODJUDET = L.CODJUDET LEFT JOIN <OWNER>.NZONE Z ON Z.CODZONA = L.CODZONA "
        "LEFT JOIN <OWNER>.NPART P ON P.CODPART = A.CODPART LEFT JOIN <OWNER>.NBANKCONT B ON B.CODBANKCONT = A.CODBANKCONT "
        "LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = A.CODGEST LEFT JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = A.CODSUBUNIT "
        "LEFT JOIN <OWNER>.NPERS AG ON AG.CODPERS = A.CODAGENT "
        "LEFT JOIN <OWNER>.TRASEULIVR T ON T.CODTRASEULIVR = A.CODTRASEU "
        "LEFT JOIN <OWNER>.TRASEULIVR T1 ON T1.CODTRASEULIVR = A.CODTRASEU1\n"
        "WHERE COALESCE(A.TIP,0) IN (0, 4)) a_PG ";
    PutText(ViewMare, s);
}

// Builds the text of two views from one base query, adding the contact columns and joins when the
// sender is ViewMicPersContact. The result depends on the filter members and on the user's right
// at the moment of the call, so a change in either shows only after the text is rebuilt.
void TDBAgenda::ViewMicLocatiiTraseuCustomizeSqlText(TObject *Sender)
{
    auto *V = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!V || !V->SQLFiltered)
        return;
    const bool contacte = V == ViewMicPersContact;
    // The right is read at every rebuild and decides between real values and "***" for phone,
    // birth date and email.
    const bool gdpr = AccesGranted("PERSGDPR");
    String s = "SELECT * FROM (SELECT A.CODAGENDA, P.DEN_PART FIRMA, A.OBS SEDIU, A.CODPART, Z.DEN_ZONA ZONA, "
               "J.SIMBAUTO JUDET, L.DEN_LOCALIT LOCALITATE, " +
               Ssoc() + " SSOC, A.SEDIUSOCIAL, " + Adresa() +
               " ADRESA, T.DENTRASEU TRASEU, T1.DENTRASEU TRASEU1, A.POZTRASEU, A.CODTRASEU, A.POZTRASEU1, "
               "A.CODTRASEU1, A.LATITUDINE, A.LONGITUDINE, " +
               Personal("A.TELEFON", gdpr) + " TELEFON";
    // These columns use the aliases PC, CF and CP, which exist only through the joins added under
    // the same condition further down; the two blocks must change together. The contact's own
    // email wins, and the location's is used when it has none.
    if (contacte)
        s += ", " + Txt("TRIM(COALESCE(PC.NUME,'') || ' ' || COALESCE(PC.PRENUME,''))") + " PERSOANA, PC.FUNCTIE, " +
             (gdpr ? Txt("PC.DATANASTERE") : Txt("'***'")) + " DATANASTERE, " +
             Personal("COALESCE(PC.EMAIL, A.EMAIL)", gdpr) +
             " EMAIL, Z.RZONA, PC.CODPERSC ID, P.CODEXTERN, P.CODINTERN, CF.CODFISCAL, P.TIPPARTENER, P.AUTORIZATIE, "
             "P.BLOCAT, P.INFOBLOCAT, " +
             Txt("CASE P.TIPPARTENER WHEN 0 THEN 'Pers.juridica' WHEN 1 THEN 'Pers.fizica' WHEN 3 THEN 'Distribuitor' "
                 "WHEN 4 THEN 'Pers.afiliata' ELSE '' END") +
             " TIPPART, P.OBS, CP.SIMBOL SIMBOLCLASA, P.EXPIRAREAUTORIZ";
    s += " FROM <OWNER>.NAGENDA A LEFT JOIN <OWNER>.NPART P ON P.CODPART = A.CODPART "
         "LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT "
         "LEFT JOIN <OWNER>.NJUDET J ON J.CODJUDET = L.CODJUDET LEFT JOIN <OWNER>.NZONE Z ON Z.CODZONA = L.CODZONA "
         "LEFT JOIN <OWNER>.TRASEULIVR T ON T.CODTRASEULIVR = A.CODTRASEU "
         "LEFT JOIN <OWNER>.TRASEULIVR T1 ON T1.CODTRASEULIVR = A.CODTRASEU1 ";
    // Contacts are joined by partner, not by location, so each location repeats for every contact:
    // 2 locations and 3 contacts give 6 rows. The ID column tells the contacts apart.
    if (contacte)
        s += "LEFT JOIN <OWNER>.NPERSCONTACT PC ON PC.CODPART = A.CODPART "
             "LEFT JOIN <OWNER>.NPARTCODFISC CF ON CF.COD_CODFISCAL = A.COD_CODFISCAL "
             "LEFT JOIN <OWNER>.NCLASEP CP ON CP.CODCLASEP = P.CODCLASA ";
    // This opens the WHERE clause, so the optional filters below can all start with AND. A null
    // TIP counts as a partner location.
    s += "WHERE COALESCE(A.TIP,0) = 0";
    // Testing a column of the joined town table also drops locations whose town is missing, since
    // null is never in the list. The same holds for the county filter.
    if (!sListaZone.trimmed().isEmpty())
        s += " AND L.CODZONA IN (" + CodeList(sListaZone) + ")";
    if (!sListaJud.trimmed().isEmpty())
        s += " AND L.CODJUDET IN (" + CodeList(sListaJud) + ")";
    if (!sListaLocalit.trimmed().isEmpty())
        s += " AND A.CODLOCALIT IN (" + CodeList(sListaLocalit) + ")";
    if (DoarCuTraseu)
        s += " AND COALESCE(A.CODTRASEU,0) <> 0";
    // The partner restriction applies to the route locations only; the contacts view keeps all
    // partners whatever CodPart holds.
    if (!contacte && CodPart > 0)
        s += " AND A.CODPART = " + IntToStr(CodPart);
    s += ") a_PG ";
    PutText(V, s);
}

// Starts from the employees and joins the address to them, so a person without an address still
// appears, with a null CODAGENDA. Personal data follows the same right as in the partner views,
// but a missing CNP stays null.
void TDBAgenda::ViewMicPersonalCustomizeSqlText(TObject *)
{
    if (!ViewMicPersonal->SQLFiltered)
        return;
    const bool gdpr = AccesGranted("PERSGDPR");
    String s = "SELECT * FROM (SELECT A.CODAGENDA, N.NUME, N.PRENUME, " +
               Txt("TRIM(COALESCE(N.NUME,'') || ' ' || COALESCE(N.PRENUME,''))") + " NUMEPRENUME, N.MARCA, " +
               Personal("N.CNP", gdpr, false) + " CNP, " + Personal("N.EMAIL", gdpr) + " EMAIL, " +
               Personal("N.TELEFON", gdpr) + " TELEFON, " +
               "CASE WHEN COALESCE(N.CODSETPRIVILEGIAT,0) <> 0 THEN 1 ELSE 0 END PRIVILEG, N.DELEGAT, N.AGENT, "
               "N.ACTIV, J.SIMBAUTO JUDET, L.DEN_LOCALIT LOCALITATE, " +
               Adresa() +
               " ADRESA FROM <OWNER>.NPERS N LEFT JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = N.CODAGENDA "
               "LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT "
               "LEFT JOIN <OWNER>.NJUDET J ON J.CODJUDET = L.CODJUDET";
    // The person with code 0 stays in the list even when only active employees are wanted. Without
    // Activi there is no condition at all.
    if (Activi)
        s += " WHERE COALESCE(N.ACTIV,0) = 1 OR N.CODPERS = 0";
    s += ") a_PG ";
    PutText(ViewMicPersonal, s);
}

// The text is constant, so rebuilding gives the same result; it bypasses PutText and carries no
// filter placeholder.
void TDBAgenda::ViewLstLocatiiPartCustomizeSqlText(TObject *)
{
    ViewLstLocatiiPart->SQL()->SetText("SELECT * FROM <OWNER>.V_LST_LOCATIIPART");
}

// Tells whether the partner has another active location with bit 4 in SEDIUSOCIAL, and shows the
// error itself when it does. The location being saved is excluded by its code, so saving it again
// does not clash with itself, and inactive locations do not count.
bool MaiExistaSediuSocial(int64_t CodPart, int64_t CodAgenda)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NAGENDA A WHERE A.CODAGENDA <> :agenda AND COALESCE(A.TIP,0) = 0 "
                 "AND A.CODPART = :part AND COALESCE(A.INACTIV,0) = 0 AND " +
                 SQL_BITAND("A.SEDIUSOCIAL", "4") + " <> 0");
    q.ParamByName("agenda").SetAsLargeInt(CodAgenda);
    q.ParamByName("part").SetAsLargeInt(CodPart);
    q.Open();
    const int n = q.Fields(0)->AsInteger();
    if (n <= 0)
        return false;
    qlvdata::ShowMessage(QStringLiteral("Ai precizat %1 sedii sociale !").arg(n), "Eroare", qlvdata::TMsgDlgKind::Error);
    return true;
}

// An unknown code gives an empty string, the same as a location with an empty OBS.
String GetObsAgenda(int64_t CodAgenda)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT Obs FROM <OWNER>.NAGENDA WHERE CodAgenda = :cod");
    q.ParamByName("cod").SetAsLargeInt(CodAgenda);
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}

// Collects the phones and emails of a partner's locations in order of their code, or of one
// location when CodAgenda is not 0. Both results are cleared first, so they end up empty when
// nothing matches, also when CodAgenda belongs to another partner.
void Get_Email_Tel(int64_t CodPart, String &email, String &tel, int64_t CodAgenda)
{
    email.clear();
    tel.clear();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT CodAgenda, Telefon, email FROM <OWNER>.NAGENDA WHERE CodPart = :part ORDER BY CodAgenda");
    q.ParamByName("part").SetAsLargeInt(CodPart);
    q.Open();
    // Blank values add no separator: "A", "" and "B" give "A; B". Phones and emails are gathered
    // separately, so the same position in the two lists need not mean the same location. Repeated
    // values are kept.
    auto add = [](String &list, const String &v) {
        if (v.trimmed().isEmpty())
            return;
        if (!list.isEmpty())
            list += "; ";
        list += v;
    };
    for (; !q.Eof(); q.Next())
    {
        if (CodAgenda != 0 && q.Fields(0)->AsLargeInt() != CodAgenda)
            continue;
        add(tel, q.Fields(1)->AsString());
        add(email, q.Fields(2)->AsString());
    }
}
