/*
 * Keeps the quality certificates received for an object and a serial, and numbers them from a
 * document book when the firm's settings ask for it. A caller can set the module's F fields first:
 * they narrow the views to one object and serial and fill in a new certificate. The book object
 * lives only while the certificate table is open: opening creates it, a new record takes its
 * number from it, a cancel is reported to it, and closing deletes it. Before a save the required
 * fields are checked, then the database is searched for the same certificate from a different
 * partner.
 */
#include "nomenclatures/NCertifDB.h"

#include "documents/CarneteDoc.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "session/cContCon.h"

TCertifDB *CertifDB = nullptr;

namespace
{
// The first active registered-office location (kinds 4 to 7) of the partner names the country.
int64_t TaraSediu(const String &PartSql, int64_t Cod)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    // PartSql is an SQL expression for the partner's code and must contain :cod, which is bound
    // below. Locations without a country are left out in the query itself, so the first row always
    // carries one; if the lowest CODAGENDA has none, the next location decides. With no row left
    // the result is 0.
    q.SetSQLText("SELECT l.CODTARA FROM <OWNER>.NAGENDA a JOIN <OWNER>.NLOCALIT l ON l.CODLOCALIT = a.CODLOCALIT "
                 "WHERE a.CODPART = " + PartSql +
                 " AND COALESCE(a.INACTIV, 0) = 0 AND a.SEDIUSOCIAL IN (4, 5, 6, 7) AND l.CODTARA IS NOT NULL "
                 "ORDER BY a.CODAGENDA");
    q.ParamByName("cod").SetAsLargeInt(Cod);
    q.Open();
    return q.Eof() ? 0 : q.Fields(0)->AsLargeInt();
}

// A reference counts as missing both when it is null and when it is 0.
bool Lipsa(TField *f) { return f->IsNull() || f->AsLargeInt() == 0; }

// One half of the certificates' union: the empty certificate (serial optional) or the stored ones with a serial.
String ParteCertificate(bool Stocate)
{
    // Both halves of the union come from this one text, which keeps their columns equal in number
    // and order, as UNION ALL requires. It ends before the WHERE, which the caller adds. For
    // TipPart 3 the name shown is that of the warehouse, otherwise the partner's. Only the tax
    // code marked PRINCIPAL is joined, so a partner's other codes don't repeat the certificate.
    return String("select C.CodCertif, C.NrCertif, C.DataPrimire, C.Fisier, C.CodPart, C.CodGest, C.CodObiect, "
                  "C.CodSerie, C.NumeFisier, C.Ext, C.Subunitate, C.UserId, C.DataCreare, O.Denumire DenObiect, "
                  "S.Serie, case when C.TipPart = 3 then G.Den_Gest else P.Den_Part end Den_Part, "
                  "C.NumeFisier||'.'||C.Ext NumeExtFis, C.TipPart, O.CodExtern objCodExtern, "
                  "O.CodIntern objCodIntern, P.CodExtern partCodExtern, PF.CodFiscal partCodFiscal, "
                  "CL.Den_ClaseA denClasaArt, CL.Simbol simbClasaArt, C.SERIADOC "
                  "from <OWNER>.CERTIF C "
                  "inner join <OWNER>.NARTOBJ O on O.CodObiect = C.CodObiect ") +
           (Stocate ? "inner" : "left") +
           " join <OWNER>.NSERII S on S.CodSerie = C.CodSerie "
           "left join <OWNER>.NPART P on P.CodPart = C.CodPart "
           "left join <OWNER>.NGEST G on G.CodGest = C.CodGest "
           "left join <OWNER>.NPARTCODFISC PF on PF.CodPart = C.CodPart and PF.PRINCIPAL = 1 "
           "left join <OWNER>.NART A on A.CodArticol = O.CodArticol "
           "left join <OWNER>.NCLASEA CL on CL.CodClaseA = A.Clasa ";
}
} // namespace

// The producer is looked up inside the query, so an object without one matches no location and
// gives 0.
int64_t GetTaraProd(int64_t aCodObiect)
{
    return TaraSediu("(SELECT CODPRODUCATOR FROM <OWNER>.NARTOBJ WHERE CODOBIECT = :cod)", aCodObiect);
}

int64_t GetTaraPartener(int64_t aCodPart) { return TaraSediu(":cod", aCodPart); }

// Creates the tables before the views, which are linked to Certif. The open, close and cancel
// handlers set here tie the book object to the life of the open table.
TCertifDB::TCertifDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("CertifDB");
    Certif = new TQlvDBMasterTable(this);
    Certif->SetName("Certif");
    Certif->SetTableName("TMP_CERTIF");
    Certif->UpdateOptions().KeyFields = "CODCERTIF";
    Certif->SetCachedUpdates(true);
    Certif->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    Certif->OnValidatePost = [this](TObject *s, bool &c) { CertifValidatePost(s, c); };
    Certif->OnNewRecord = [this](TDataSet *d) { CertifNewRecord(d); };
    CERTIFC = new TQlvDBDetailTable(this);
    CERTIFC->SetName("CERTIFC");
    CERTIFC->SetTableName("TMP_CERTIFC");
    CERTIFC->UpdateOptions().KeyFields = "CODCERTIFC";
    CERTIFC->SetCachedUpdates(true);
    CERTIFC->SetMasterTable(Certif);
    // The detail row gets its certificate's code from the master's current record.
    CERTIFC->OnNewRecord = [this](TDataSet *d)
    { d->FieldByName("CODCERTIF")->SetAsLargeInt(Certif->FieldByName("CODCERTIF")->AsLargeInt()); };
    Certif->AfterOpen = [this](TDataSet *d) { CertifAfterOpen(d); };
    Certif->AfterClose = [this](TDataSet *d) { CertifAfterClose(d); };
    Certif->BeforeCancel = [this](TDataSet *d) { CertifBeforeCancel(d); };

    // Makes a view, gives it its first text and hooks it to ViewCustomizeSqlText for later ones.
    // The handler captures v by value: the local variable is gone when the event runs, but the
    // pointer it copied is still needed to know which view to write to.
    auto view = [this](const char *name, TQlvDBEditMode modes, std::vector<TQlvDBViewColumnDef> cols)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption("Certificate de calitate");
        v->Package = "PKG_CERTIF";
        v->PermissionName = "QCERTIF";
        v->InfoDecodeTable = "CERTIF";
        v->ViewMode = vmQuery;
        v->SetEditMode(modes);
        v->Columns = std::move(cols);
        v->SetTable(Certif);
        v->SQLFiltered = true;
        v->OnCustomizeSqlText = [this, v](TObject *) { ViewCustomizeSqlText(v); };
        ViewCustomizeSqlText(v);
        return v;
    };
    ViewMare = view("ViewMare", {eoAdd, eoView, eoEdit, eoDelete},
                    {{"NRCERTIF", "Certificat"},
                     {"DENOBIECT", "Articol"},
                     {"SERIE", "Serie"},
                     {"DEN_PART", "Partener"},
                     {"DATAPRIMIRE", "Data"},
                     {"OBJCODEXTERN", "Cod extern articol"},
                     {"OBJCODINTERN", "Cod intern articol"},
                     {"PARTCODEXTERN", "Cod extern partener"},
                     {"PARTCODFISCAL", "Cod fiscal partener"},
                     {"DENCLASAART", "Clasa articol"},
                     {"SIMBCLASAART", "Simbol clasa articol"},
                     {"SERIADOC", "Serie doc."}});
    ViewMic = view("ViewMic", {eoAdd, eoView, eoEdit},
                   {{"NRCERTIF", "Certificat"},
                    {"DENOBIECT", "Articol"},
                    {"SERIE", "Serie"},
                    {"DATAPRIMIRE", "Data obtinere certif."}});
    // Built without the helper, since its text is fixed: it returns at most the certificate with
    // code 0, and no customize handler changes that.
    V_Q = new TQlvDBDataViewInfo(this);
    V_Q->SetName("V_Q");
    V_Q->SetCaption("Certificate de calitate");
    V_Q->PermissionName = "QCERTIF";
    V_Q->SetEditMode({eoView});
    V_Q->SQL()->SetText(" select  CodCertif, NrCertif from <OWNER>.CERTIF where CodCertif=0 ");

    // the user's own columns of the certificates
    if (Qlv32_MainSQLConnection && Qlv32_MainSQLConnection->Connected())
    {
        TStringList tipuri;
        tipuri.Add(IntToStr(TipDoc));
        checkStructExtensieForTipDocs(&tipuri);
    }
}

// Writes the two texts of the given view from the module's current state: the working subunit, the
// object and serial, and DoarCertificatul. A change in these shows only after this has run again.
void TCertifDB::ViewCustomizeSqlText(TQlvDBDataViewInfo *v)
{
    // Below 2 no single subunit is chosen, so those listed in TMP_SUBUNITDEDICATE are accepted;
    // with 3, for example, the filter is " AND C.SUBUNITATE = 3".
    const int64_t s = g_Subunitate();
    String filtru = s < 2 ? String(" AND C.SUBUNITATE IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)")
                          : " AND C.SUBUNITATE = " + IntToStr(s);
    // The serial is compared even when FCodSerie is 0, so a caller that sets the object should set
    // the serial as well.
    if (FCodObiect > 0)
        filtru += " AND C.CodObiect = " + IntToStr(FCodObiect) + " AND C.CodSerie = " + IntToStr(FCodSerie);
    // The filter goes only into the second half, so the empty certificate, code 0, stays in the
    // list whatever the subunit or object. The outer WHERE 1 = 1 lets whatever follows start with
    // AND.
    const String text = "select * from ( " + ParteCertificate(false) + "WHERE C.CODCERTIF = 0 " + "UNION ALL " +
                        ParteCertificate(true) + "WHERE C.CODCERTIF > 0" + filtru + ") a_PG WHERE 1 = 1 ";
    // Limits the view to one certificate: with 57 both texts end in " AND CODCERTIF = 57" and have
    // no place for the user's filter or the key. The subunit and object filters inside still
    // apply.
    if (DoarCertificatul > 0)
    {
        v->SQL()->SetText(text + " AND CODCERTIF = " + IntToStr(DoarCertificatul));
        v->SQLFilteredByPK()->SetText(text + " AND CODCERTIF = " + IntToStr(DoarCertificatul));
        return;
    }
    v->SQL()->SetText(text + " <and_filter>");
    v->SQLFilteredByPK()->SetText(text + " AND " + "CodCertif" + "=<pk_code>");
}

// Creates the book object if the constant CarnetCertCal is 1; otherwise the pointer stays null and
// the number is typed by hand. The object gets the dataset and the positions of its fields, which
// is why it waits for the table to be open.
void TCertifDB::CertifAfterOpen(TDataSet *d)
{
    // A book object that already exists is kept; creating a second would lose the first.
    if (CarnetCertCal)
        return;
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj("CarnetCertCal", true) : nullptr;
    if (!c || c->AsInteger() != 1)
        return;
    // the book numbers the certificate: its book, number and series fields
    CarnetCertCal = new TCarnetDoc(TipDoc, d, d->FieldByName("CARNETDOC")->Index(),
                                   d->FieldByName("NRCERTIF")->Index(), d->FieldByName("SERIADOC")->Index(), 0,
                                   false, false, false);
}

// The object refers to the dataset's fields by position, so it goes when the table closes. Setting
// the pointer to null lets the next opening create a new one and makes the delete in the
// destructor harmless.
void TCertifDB::CertifAfterClose(TDataSet *)
{
    delete CarnetCertCal;
    CarnetCertCal = nullptr;
}

// Runs before the cancel because ARECARNETDOC must still be readable. Only a certificate that
// CertifNewRecord marked with 1 is reported to the book.
void TCertifDB::CertifBeforeCancel(TDataSet *d)
{
    if (CarnetCertCal && d->FieldByName("ARECARNETDOC")->AsInteger() > 0)
        CarnetCertCal->OnCancelDocument();
}

TCertifDB::~TCertifDB()
{
    delete CarnetCertCal;
    CarnetCertCal = nullptr;
    // The global pointer is cleared only if it refers to this module, so destroying another
    // instance doesn't affect it.
    if (CertifDB == this)
        CertifDB = nullptr;
}

TQlvDBModule *TCertifDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TCertifDB(AOwner, UseSQLConnection);
}

// Fills a new certificate in steps: general values, then those given by the caller, then the book.
// The book comes last because it needs the subunit set above.
void TCertifDB::CertifNewRecord(TDataSet *d)
{
    // Stays true while the fields below are filled, so code that reacts to their changes can tell
    // this from the user's typing.
    FromNewRecord = true;
    d->FieldByName("ARECARNETDOC")->SetAsInteger(0);
    d->FieldByName("SUBUNITATE")->SetAsLargeInt(GetSubunitateDoc(0, true));
    // Today's date is proposed only when the working month is the current one. In an earlier month
    // it would fall outside the period, so the date stays empty and CertifValidatePost asks for
    // it.
    if (g_AnLuna && g_AnLuna->Lucru().An == g_AnLuna->Curent().An && g_AnLuna->Lucru().Luna == g_AnLuna->Curent().Luna)
        d->FieldByName("DATAPRIMIRE")->SetAsDateTime(Date());
    // With an object set by the caller, the record takes over the caller's data, and FDataPrimire
    // replaces the date proposed above.
    if (FCodObiect > 0)
    {
        d->FieldByName("CODOBIECT")->SetAsLargeInt(FCodObiect);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(nullptr));
        q.SetSQLText("SELECT DENUMIRE FROM <OWNER>.NARTOBJ WHERE CODOBIECT = :cod");
        q.ParamByName("cod").SetAsLargeInt(FCodObiect);
        q.Open();
        d->FieldByName("DENOBIECT")->SetAsString(q.Eof() ? String() : q.Fields(0)->AsString());
        // FCodPart has two meanings: with FTipPart 3 it is a warehouse code and goes into CODGEST,
        // otherwise it is a partner and goes into CODPART. The same test sets PRODUCTIE to 1 or 0.
        d->FieldByName(FTipPart == 3 ? "CODGEST" : "CODPART")->SetAsLargeInt(FCodPart);
        d->FieldByName("TIPPART")->SetAsInteger(FTipPart);
        d->FieldByName("PRODUCTIE")->SetAsInteger(FTipPart == 3 ? 1 : 0);
        d->FieldByName("CODSERIE")->SetAsLargeInt(FCodSerie);
        d->FieldByName("DATAPRIMIRE")->SetAsDateTime(FDataPrimire);
        // The country is the first code above 0 among the caller's, then the producer's, then the
        // one found for FCodPart. If none is found, CODTARA is left as it is.
        int64_t tara = FCodTara;
        if (tara < 1)
            tara = GetTaraProd(FCodObiect);
        if (tara < 1 && FCodPart > 0)
            tara = GetTaraPartener(FCodPart);
        if (tara > 0)
            d->FieldByName("CODTARA")->SetAsLargeInt(tara);
        if (!FNrCertif.isEmpty())
            d->FieldByName("NRCERTIF")->SetAsString(FNrCertif);
        if (!FProvenienta.isEmpty())
            d->FieldByName("PROVENIENTA")->SetAsString(FProvenienta);
        if (!FObs.isEmpty())
            d->FieldByName("OBS")->SetAsString(FObs);
    }
    // The order counts: the subunit is handed over first, then the book is set, then the number.
    // ARECARNETDOC becomes 1 before these calls, so a later cancel reaches the book through
    // CertifBeforeCancel.
    if (CarnetCertCal)
    {
        CarnetCertCal->SubunitateDocument = int32_t(d->FieldByName("SUBUNITATE")->AsLargeInt());
        d->FieldByName("ARECARNETDOC")->SetAsInteger(1);
        CarnetCertCal->SetCarnetDoc();
        CarnetCertCal->SetNrDoc();
    }
    FromNewRecord = false;
}

// Stops at the first problem, so the user sees one message at a time. The helper eroare shows the
// message and sets CanPost to false through its reference; a path that reaches the end keeps the
// true given by the first test.
void TCertifDB::CertifValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *c = Certif;
    auto eroare = [&](const String &m)
    {
        qlvdata::ShowMessage(m, String(), qlvdata::TMsgDlgKind::Error);
        CanPost = false;
    };
    CanPost = TestAsString(c->FieldByName("NRCERTIF"), String(), "Introdu numarul certificatului !", nullptr);
    if (!CanPost)
        return;
    if (c->FieldByName("DATAPRIMIRE")->IsNull())
        return eroare("Introdu data primirii certificatului !");
    if (Lipsa(c->FieldByName("CODOBIECT")))
        return eroare("Selecteaza articolul !");
    if (Lipsa(c->FieldByName("CODSERIE")))
        return eroare("Selecteaza seria !");
    // With FromNotaPredare set, the save goes through without a warehouse or partner. Otherwise
    // TIPPART decides which one is required: 3 asks for CODGEST, any other value for CODPART.
    if (!FromNotaPredare)
    {
        if (c->FieldByName("TIPPART")->AsInteger() == 3)
        {
            if (Lipsa(c->FieldByName("CODGEST")))
                return eroare("Selecteaza gestiunea producatoarea !");
        }
        else if (Lipsa(c->FieldByName("CODPART")))
            return eroare("Selecteaza partenerul !");
    }
    // the same number for the same object and serial is refused only from a different partner
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    // If partner 10 already has number A1 for this object and serial, another A1 from 10 passes
    // and one from 12 is refused. COALESCE turns a missing partner into 0; a null compared with <>
    // would be neither true nor false, and that certificate would go uncounted. The number is
    // trimmed on both sides, and CODCERTIF <> :cod keeps an edited certificate from matching
    // itself.
    q.SetSQLText("SELECT count(*) FROM <OWNER>.CERTIF WHERE CODOBIECT = :obj AND CODSERIE = :serie "
                 "AND trim(NRCERTIF) = :nr AND CODCERTIF <> :cod AND COALESCE(CODPART, 0) <> :part");
    q.ParamByName("obj").SetAsLargeInt(c->FieldByName("CODOBIECT")->AsLargeInt());
    q.ParamByName("serie").SetAsLargeInt(c->FieldByName("CODSERIE")->AsLargeInt());
    q.ParamByName("nr").SetAsString(Trim(c->FieldByName("NRCERTIF")->AsString()));
    q.ParamByName("cod").SetAsLargeInt(c->FieldByName("CODCERTIF")->AsLargeInt());
    q.ParamByName("part").SetAsLargeInt(c->FieldByName("CODPART")->AsLargeInt());
    q.Open();
    if (q.Fields(0)->AsLargeInt() > 0)
        return eroare("Certificat existent in baza de date !");
}
