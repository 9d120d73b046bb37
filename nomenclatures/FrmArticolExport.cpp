// The article card's copy of the current object's prices to other subunits and the price-change documents that
// revalue those subunits' stock kept at selling price.
#include "nomenclatures/FrmArticol.h"

#include "documents/CSelAndMove.h"
#include "documents/CarneteDoc.h"
#include "documents/GenMiscariInterne.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NCarneteDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

#include <map>

namespace
{
TQlvSQLConnection *Principala() { return NVLConnection(Qlv32_MainSQLConnection); }

double PretRand(TDataSet &p)
{
    return p.FieldByName("MONEDA")->AsLargeInt() != 0 ? p.FieldByName("VALUTA")->AsFloat()
                                                       : p.FieldByName("LEI")->AsFloat();
}

// Sets a column by position only where the working table has it.
void Pune(TDataSet *t, int Pozitie, const Variant &v)
{
    if (Pozitie < t->FieldCount())
        t->Fields(Pozitie)->SetValue(v);
}

Variant V(TDataSet &q, const char *Camp) { return q.FieldByName(Camp)->Value(); }

Variant I(int64_t x) { return Variant(static_cast<long long>(x)); }

String DenSubunit(int64_t Cod)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Principala());
    q.SetSQLText("SELECT DEN_SUBUNIT FROM <OWNER>.NSUBUNIT WHERE CODSUBUNIT = " + IntToStr(Cod));
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}
} // namespace

bool TFrmArticol::Suprascriu_Pret_Zero()
{
    TMemTable k(nullptr);
    k.CloneCursor(*PretM(), true);
    k.SetCachedUpdates(true);
    k.SetFilter(PretM()->Filter());
    k.SetFiltered(PretM()->Filtered());
    for (k.Last(); !k.Bof(); k.Prior())
    {
        if (PretRand(k) == 0)
            return qlvdata::ShowMessage("Exporti si categoriile care la subunitatea curenta au PRETUL ZERO ?",
                                        "Confirmare", qlvdata::TMsgDlgKind::Confirmation) == mrYes;
        if (k.RecNo() <= 1)
            break;
    }
    return true;
}

bool TFrmArticol::SelectareSubunitati()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Principala());
    q.SetSQLText("SELECT CODSUBUNIT, DEN_SUBUNIT FROM <OWNER>.NSUBUNIT WHERE CODSUBUNIT > 1 AND CODSUBUNIT <> " +
                 IntToStr(g_Subunitate(nullptr)) + " ORDER BY DEN_SUBUNIT");
    q.Open();
    TStringList optiuni;
    std::vector<std::pair<String, int64_t>> subunitati;
    for (q.First(); !q.Eof(); q.Next())
    {
        optiuni.Add(q.Fields(1)->AsString());
        subunitati.emplace_back(q.Fields(1)->AsString(), q.Fields(0)->AsLargeInt());
    }
    String alese;
    if (!DoSelAndMoveOptions(&optiuni, "Selecteaza subunitatile ", alese))
        return false;
    String bloc = "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\rDELETE FROM TMP_MANEVRA;\r";
    for (const String &nume : alese.split(';'))
        for (const auto &[den, cod] : subunitati)
            if (!nume.isEmpty() && UpperCase(den) == UpperCase(nume))
            {
                bloc += "INSERT INTO  TMP_MANEVRA(CODUNIC) VALUES (" + IntToStr(cod) + ");\r";
                break;
            }
    Principala()->ExecuteDirect(bloc + "COMMIT;END;");
    return true;
}

void TFrmArticol::ExportPretAlteSubunit()
{
    if (AccesDenied("EXPORTPRETPESUB"))
        return;
    if (g_Subunitate(nullptr) == 1)
    {
        qlvdata::ShowMessage("Nu poti adauga daca subunitatea e CUMULAT FIRMA.", "Eroare", qlvdata::TMsgDlgKind::Error);
        return;
    }
    const bool doarSursa = Constanta("DoarCategSursa") == 1;
    if (!SelectareSubunitati())
        return;
    const String den = DenSubunit(g_Subunitate(nullptr));
    if (qlvdata::ShowMessage(StringReplace("Pentru articolul curent, toate subunitatile selectate vor primi##"
                                           "categoriile de pret ale subunitatii##%s.##Continui ?#",
                                           "%s", den, {}),
                             "Confirmare", qlvdata::TMsgDlgKind::Confirmation) != mrYes)
        return;
    const int64_t obiect = ArticoleDB->NArtObj->FieldByName("CODOBIECT")->AsLargeInt();
    const bool zero = Suprascriu_Pret_Zero();
    Principala()->ExecuteDirect("BEGIN <PERFORM> PKG_NOM_ARTICOL.MULTIPLICA_PRETURI(" + IntToStr(obiect) + ", " +
                                IntToStr(g_Subunitate(nullptr)) + ", " + (zero ? "1" : "0") + ", " +
                                (doarSursa ? "1" : "0") + "); END;");
    if (Constanta("GenModifPretSubunit") != 1)
        return;
    TDataSet *p = PretM();
    MesajDocumente.clear();
    try
    {
        if (p->Locate("IMPLICIT", Variant(1)))
            GenereazaModifPret();
    }
    catch (const std::exception &)
    {
        // what was generated before the failure is still reported
        if (!MesajDocumente.isEmpty())
            qlvdata::ShowMessage(MesajDocumente, "Documente generate", qlvdata::TMsgDlgKind::Information);
        throw;
    }
    if (!MesajDocumente.isEmpty())
        qlvdata::ShowMessage(MesajDocumente, "Documente generate", qlvdata::TMsgDlgKind::Information);
}

void TFrmArticol::GenereazaModifPret()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Principala());
    q.SetSQLText("SELECT CODUNIC FROM TMP_MANEVRA");
    q.Open();
    std::vector<int64_t> tinte;
    for (q.First(); !q.Eof(); q.Next())
        tinte.push_back(q.Fields(0)->AsLargeInt());
    q.Close();
    for (int64_t s : tinte)
        GenModifPretSub(s);
}

void TFrmArticol::GenModifPretSub(int64_t CodSubunit)
{
    TQlvSQLConnection *c = Principala();
    TKConst constante(nullptr, c);
    TGenerareMiscariInterne gen(13, 0, c, &constante);
    double valoare = 0;
    int linii = 0;
    TDataSet *pretm = PretM();
    const int64_t obiect = ArticoleDB->NArtObj->FieldByName("CODOBIECT")->AsLargeInt();
    const int64_t categorie = pretm->FieldByName("CODCATPRET")->AsLargeInt();
    const double pretNou = pretm->FieldByName("LEI")->AsFloat();

    // GetStoc: stock at selling price with VAT included whose price differs from the subunit's new default
    c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    TQlvDBSQLTable stoc(nullptr);
    stoc.SetConnection(c);
    stoc.SetSQLText(
        "SELECT S.CODNIRSTOC, R.CODNIRSER, S.PRET, S.ADAOS, S.UMSEC, S.CODOBIECT, S.CODIOART, N.GEST AS CODGEST, "
        "S.TVA, S.TVA AS TVANEEX, I1.DIFPRET, I1.ARETVANEEX, IL.MG, S.D1, S.D2, S.D3, S.PUMAXIMAL, S.FURN, "
        "S.TIPDOCACHIZ, S.TIPSERIE, S.DATAACHIZ, R.CODSERIE, R.STARE, R.DATAPROD, R.CODCERTIF, R.OBS, "
        "CASE WHEN R.CODNIRSER IS NULL THEN S.REST ELSE R.REST END AS REST, "
        "CASE WHEN R.CODNIRSER IS NULL THEN S.RESTUM1 ELSE R.RESTUM1 END AS RESTUM1, "
        "CASE WHEN R.CODNIRSER IS NULL THEN S.RESTUM2 ELSE 0 END AS RESTUM2, "
        "CASE WHEN R.CODNIRSER IS NULL THEN S.TG ELSE R.TG END AS TG, L.CODTVA, V.PROCENT AS PROCTVA "
        "FROM <OWNER>.NIRSTOC S LEFT JOIN <OWNER>.NIRSER R ON R.CODNIRSTOC = S.CODNIRSTOC "
        "JOIN <OWNER>.NIR N ON N.CODNIR = S.CODNIR "
        "JOIN <OWNER>.NGEST G ON G.CODGEST = N.GEST "
        "JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = S.CODOBIECT "
        "JOIN <OWNER>.PRETM P ON P.CODOBIECT = S.CODOBIECT AND P.CODCATPRET = " +
        IntToStr(categorie) + " AND P.SUBUNITATEA = " + IntToStr(CodSubunit) +
        " JOIN TMP_NART_LUNA L ON L.CODARTICOL = O.CODARTICOL "
        "JOIN TMP_IOART_LUNA IL ON IL.CODIOART = S.CODIOART "
        "JOIN <OWNER>.IOART1 I1 ON I1.CODIOART1 = IL.CODIOART1 "
        "JOIN TMP_NTVA_LUNA V ON V.CODTVA = L.CODTVA "
        "WHERE S.REST > 0 AND S.CODOBIECT = " +
        IntToStr(obiect) + " AND G.CODSUBUNIT = " + IntToStr(CodSubunit) +
        " AND P.LEI <> S.PRET AND I1.DIFPRET = 1 AND I1.ARETVANEEX = 1 AND COALESCE(IL.MG, 0) <> 5 "
        "ORDER BY S.CODNIRSTOC, R.CODNIRSER");
    stoc.Open();

    // CreazaTmpCarnete: the document's and its delivery's number books, chosen as the target subunit
    TMemTable carnete(nullptr);
    carnete.FieldDefs().Add("CarnetDoc", ftInteger);
    carnete.FieldDefs().Add("NrDoc", ftFloat);
    carnete.FieldDefs().Add("SeriaDoc", ftString, 30);
    carnete.FieldDefs().Add("CarnetLivr", ftInteger);
    carnete.FieldDefs().Add("NrLivr", ftFloat);
    carnete.FieldDefs().Add("SeriaLivr", ftString, 30);
    carnete.CreateDataSet();
    carnete.Append();
    carnete.Post();
    TCarnetDoc carnetDoc(13, &carnete, 0, 1, 2, -1, true, false, false);
    TCarnetDoc carnetLivr(40, &carnete, 3, 4, 5, -1, true, false, false);
    // the books write their choice into the row
    carnete.Edit();
    for (TCarnetDoc *carnet : {&carnetDoc, &carnetLivr})
    {
        if (CarneteDB)
            CarneteDB->SubunitateAnalizata = int32_t(CodSubunit);
        const int64_t doc = g_SubunitateDoc, sesiune = c->VS.g_Subunitate;
        g_SubunitateDoc = CodSubunit;
        c->VS.g_Subunitate = CodSubunit;
        try
        {
            carnet->SetCarnetDoc();
        }
        catch (...)
        {
            g_SubunitateDoc = doc;
            c->VS.g_Subunitate = sesiune;
            throw;
        }
        g_SubunitateDoc = doc;
        c->VS.g_Subunitate = sesiune;
    }
    if (carnete.State() == dsEdit)
        carnete.Post();
    if (stoc.IsEmpty())
        return;

    // CompleteazaMaster
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TDateTime data = Date();
    int an = 0, luna = 0, zi = 0;
    DecodeDate(data, an, luna, zi);
    if (lucru.IsSet() && an * 12 + luna != lucru.Cod())
        data = EncodeDate(lucru.An, lucru.Luna, DaysInMonth(EncodeDate(lucru.An, lucru.Luna, 1)));
    int64_t nr = 1, carnet = 0;
    String serie;
    if (carnete.FieldByName("CarnetDoc")->AsInteger() >= 1)
    {
        carnetDoc.SetNrDoc();
        if (carnete.State() == dsEdit)
            carnete.Post();
        nr = int64_t(carnete.FieldByName("NrDoc")->AsFloat());
        serie = carnete.FieldByName("SeriaDoc")->AsString();
        carnet = carnete.FieldByName("CarnetDoc")->AsInteger();
        c->ExecuteDirect("BEGIN <PERFORM> PKG_MISCARI_INTERNE.SETNRDOC_I(0, " + IntToStr(carnet) + "); END;");
    }
    int64_t nrLivr = 1, carnetL = 0;
    if (carnete.FieldByName("CarnetLivr")->AsInteger() >= 1)
    {
        carnetLivr.SetNrDoc();
        if (carnete.State() == dsEdit)
            carnete.Post();
        nrLivr = int64_t(carnete.FieldByName("NrLivr")->AsFloat());
        carnetL = carnete.FieldByName("CarnetLivr")->AsInteger();
    }
    TGenerareMiscariInterne::TAntet antet;
    antet.Carnet = carnet;
    antet.Nr = nr;
    antet.Serie = serie;
    antet.CarnetLivr = carnetL;
    antet.NrLivr = nrLivr;
    antet.Data = data;
    antet.An = lucru.An;
    antet.Luna = lucru.Luna;
    antet.Subunitate = CodSubunit;
    antet.UserID = g_UserID(c);
    gen.ScrieAntete(antet);
    TDataSet *h = gen.TMP_TRANSF;

    // CompleteazaLiniiDoc: one line; per stock row its delivery and receipt rows
    stoc.First();
    TDataSet *l = gen.TMP_TRANSF1;
    const int64_t linie = gen.IdNou(l);
    l->Append();
    Pune(l, 0, I(linie));
    Pune(l, 1, I(0));
    Pune(l, 2, I(++linii));
    Pune(l, 3, Variant(String("=")));
    Pune(l, 4, V(stoc, "UMSEC"));
    Pune(l, 5, I(obiect));
    Pune(l, 6, Variant(pretNou));
    Pune(l, 8, I(0));
    Pune(l, 10, I(0));
    Pune(l, 11, V(stoc, "PUMAXIMAL"));
    Pune(l, 32, I(1));
    Pune(l, 33, V(stoc, "PROCTVA"));
    Pune(l, 37, V(stoc, "CODTVA"));
    l->Post();
    double cantitate = 0;
    std::map<int64_t, int64_t> niruri;
    for (; !stoc.Eof(); stoc.Next())
    {
        const double rest = stoc.FieldByName("REST")->AsFloat();
        const double cost = stoc.FieldByName("PRET")->AsFloat() - stoc.FieldByName("ADAOS")->AsFloat();
        const int64_t gest = stoc.FieldByName("CODGEST")->AsLargeInt();
        cantitate += rest;
        // ScrieInLivrari
        TDataSet *t = gen.TMP_LIVRTOT;
        const int64_t tot = gen.IdNou(t);
        t->Append();
        Pune(t, 0, I(tot));
        Pune(t, 1, I(-1));
        Pune(t, 2, I(linie));
        Pune(t, 3, I(obiect));
        Pune(t, 6, I(gest));
        Pune(t, 7, V(stoc, "CODIOART"));
        Pune(t, 8, Variant(cost));
        Pune(t, 9, Variant(pretNou));
        Pune(t, 11, I(1));
        Pune(t, 15, V(stoc, "PROCTVA"));
        Pune(t, 16, V(stoc, "DIFPRET"));
        Pune(t, 17, V(stoc, "ARETVANEEX"));
        Pune(t, 18, V(stoc, "MG"));
        t->Post();
        TDataSet *d = gen.TMP_LIVR1;
        const int64_t livr1 = gen.IdNou(d);
        d->Append();
        Pune(d, 0, I(livr1));
        Pune(d, 1, I(-1));
        Pune(d, 2, I(linie));
        Pune(d, 5, V(stoc, "CODNIRSTOC"));
        Pune(d, 6, Variant(rest));
        Pune(d, 7, V(stoc, "CODNIRSER"));
        Pune(d, 9, V(stoc, "UMSEC"));
        Pune(d, 10, V(stoc, "RESTUM1"));
        Pune(d, 11, V(stoc, "RESTUM2"));
        Pune(d, 14, V(stoc, "CODCERTIF"));
        Pune(d, 25, I(1));
        Pune(d, 26, I(gest));
        Pune(d, 27, V(stoc, "CODIOART"));
        Pune(d, 28, I(obiect));
        Pune(d, 30, Variant(String("=")));
        Pune(d, 31, V(stoc, "PRET"));
        Pune(d, 32, Variant(cost));
        Pune(d, 34, V(stoc, "TVANEEX"));
        Pune(d, 35, V(stoc, "PROCTVA"));
        Pune(d, 36, I(tot));
        Pune(d, 49, V(stoc, "DIFPRET"));
        Pune(d, 50, V(stoc, "ARETVANEEX"));
        d->Post();
        // ScrieInNIR: one receipt per warehouse
        auto gasit = niruri.find(gest);
        if (gasit == niruri.end())
        {
            TDataSet *n = gen.TMP_NIR;
            const int64_t nir = gen.IdNou(n);
            n->Append();
            Pune(n, 0, I(nir));
            Pune(n, 2, I(0));
            n->Fields(6)->SetAsDateTime(data);
            Pune(n, 7, I(gest));
            Pune(n, 9, I(13));
            Pune(n, 10, I(0));
            Pune(n, 11, I(0));
            Pune(n, 12, I(1));
            n->Post();
            gasit = niruri.emplace(gest, nir).first;
        }
        TDataSet *s = gen.TMP_NIRSTOC;
        const int64_t poz = gen.IdNou(s);
        s->Append();
        Pune(s, 0, I(poz));
        Pune(s, 1, I(gasit->second));
        Pune(s, 3, I(linie));
        Pune(s, 5, V(stoc, "CODNIRSTOC"));
        Pune(s, 6, Variant(rest));
        Pune(s, 18, Variant(rest));
        Pune(s, 7, V(stoc, "UMSEC"));
        Pune(s, 8, I(obiect));
        Pune(s, 9, V(stoc, "CODIOART"));
        Pune(s, 10, Variant(pretNou));
        Pune(s, 11, Variant(pretNou - cost));
        Pune(s, 12, V(stoc, "TVANEEX"));
        Pune(s, 13, V(stoc, "TIPSERIE"));
        Pune(s, 14, I(livr1));
        Pune(s, 22, V(stoc, "RESTUM1"));
        Pune(s, 26, V(stoc, "TG"));
        Pune(s, 27, V(stoc, "PUMAXIMAL"));
        Pune(s, 28, V(stoc, "FURN"));
        Pune(s, 29, V(stoc, "DATAACHIZ"));
        Pune(s, 30, V(stoc, "TIPDOCACHIZ"));
        Pune(s, 43, I(1));
        Pune(s, 45, V(stoc, "MG"));
        Pune(s, 46, V(stoc, "DIFPRET"));
        Pune(s, 48, V(stoc, "ARETVANEEX"));
        Pune(s, 52, V(stoc, "PROCTVA"));
        Pune(s, 53, V(stoc, "CODTVA"));
        s->Post();
        if (stoc.FieldByName("TIPSERIE")->AsInteger() > 0 && !stoc.FieldByName("CODNIRSER")->IsNull())
        {
            TDataSet *r = gen.TMP_NIRSER;
            r->Append();
            Pune(r, 0, I(gen.IdNou(r)));
            Pune(r, 1, I(poz));
            Pune(r, 2, V(stoc, "CODSERIE"));
            Pune(r, 3, Variant(rest));
            Pune(r, 5, V(stoc, "OBS"));
            Pune(r, 10, V(stoc, "CODCERTIF"));
            Pune(r, 11, V(stoc, "DATAPROD"));
            Pune(r, 12, V(stoc, "STARE"));
            Pune(r, 13, V(stoc, "TG"));
            Pune(r, 19, I(1));
            r->Post();
        }
    }
    l->First();
    l->Edit();
    l->Fields(7)->SetAsFloat(cantitate);
    l->Post();
    valoare += cantitate * pretNou;
    h->First();
    h->Edit();
    h->Fields(12)->SetAsFloat(0);
    h->Fields(11)->SetAsFloat(valoare);
    h->Post();

    if (l->IsEmpty())
        return;
    if (!gen.DoPostRecord())
    {
        // the prices were copied already: the user must know this subunit's stock kept its old price
        const String den = DenSubunit(CodSubunit);
        MesajDocumente += (den.isEmpty() ? IntToStr(CodSubunit) : den) + ": " + gen.EroareOracle + "\r\n";
        return;
    }
    if (gen.RecID <= 0)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT COALESCE(T.PREFIXDOC, '')||T.NRDOC||'/'||to_char(T.DATADOC,'dd.mm.yyyy')||' - '||S.DEN_SUBUNIT "
                 "FROM <OWNER>.TRANSF T JOIN <OWNER>.NSUBUNIT S ON T.SUBUNITATEA = S.CODSUBUNIT WHERE T.CODTRANSF = " +
                 IntToStr(gen.RecID));
    q.Open();
    if (!q.Eof())
        MesajDocumente += q.Fields(0)->AsString() + "\r\n";
}
