#include "nomenclatures/NCertifDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

TCertifDB *CertifDB = nullptr;

namespace
{
// The first active registered-office location (kinds 4 to 7) of the partner names the country.
int64_t TaraSediu(const String &PartSql, int64_t Cod)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT l.CODTARA FROM <OWNER>.NAGENDA a JOIN <OWNER>.NLOCALIT l ON l.CODLOCALIT = a.CODLOCALIT "
                 "WHERE a.CODPART = " + PartSql +
                 " AND COALESCE(a.INACTIV, 0) = 0 AND a.SEDIUSOCIAL IN (4, 5, 6, 7) AND l.CODTARA IS NOT NULL "
                 "ORDER BY a.CODAGENDA");
    q.ParamByName("cod").SetAsLargeInt(Cod);
    q.Open();
    return q.Eof() ? 0 : q.Fields(0)->AsLargeInt();
}

bool Lipsa(TField *f) { return f->IsNull() || f->AsLargeInt() == 0; }
} // namespace

int64_t GetTaraProd(int64_t aCodObiect)
{
    return TaraSediu("(SELECT CODPRODUCATOR FROM <OWNER>.NARTOBJ WHERE CODOBIECT = :cod)", aCodObiect);
}

int64_t GetTaraPartener(int64_t aCodPart) { return TaraSediu(":cod", aCodPart); }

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
    CERTIFC->OnNewRecord = [this](TDataSet *d)
    { d->FieldByName("CODCERTIF")->SetAsLargeInt(Certif->FieldByName("CODCERTIF")->AsLargeInt()); };
}

TCertifDB::~TCertifDB()
{
    if (CertifDB == this)
        CertifDB = nullptr;
}

TQlvDBModule *TCertifDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TCertifDB(AOwner, UseSQLConnection);
}

void TCertifDB::CertifNewRecord(TDataSet *d)
{
    FromNewRecord = true;
    d->FieldByName("ARECARNETDOC")->SetAsInteger(0);
    d->FieldByName("SUBUNITATE")->SetAsLargeInt(GetSubunitateDoc(0, true));
    if (g_AnLuna && g_AnLuna->Lucru().An == g_AnLuna->Curent().An && g_AnLuna->Lucru().Luna == g_AnLuna->Curent().Luna)
        d->FieldByName("DATAPRIMIRE")->SetAsDateTime(Date());
    if (FCodObiect > 0)
    {
        d->FieldByName("CODOBIECT")->SetAsLargeInt(FCodObiect);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(nullptr));
        q.SetSQLText("SELECT DENUMIRE FROM <OWNER>.NARTOBJ WHERE CODOBIECT = :cod");
        q.ParamByName("cod").SetAsLargeInt(FCodObiect);
        q.Open();
        d->FieldByName("DENOBIECT")->SetAsString(q.Eof() ? String() : q.Fields(0)->AsString());
        d->FieldByName(FTipPart == 3 ? "CODGEST" : "CODPART")->SetAsLargeInt(FCodPart);
        d->FieldByName("TIPPART")->SetAsInteger(FTipPart);
        d->FieldByName("PRODUCTIE")->SetAsInteger(FTipPart == 3 ? 1 : 0);
        d->FieldByName("CODSERIE")->SetAsLargeInt(FCodSerie);
        d->FieldByName("DATAPRIMIRE")->SetAsDateTime(FDataPrimire);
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
    FromNewRecord = false;
}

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
