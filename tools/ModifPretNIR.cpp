// The price change of a goods receipt: the choice of the units to re-price, the unique-price check, the stock
// still held at an old price and the document that re-prices it.
#include "tools/ModifPret.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "documents/CSelAndMove.h"

#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <map>
#include <memory>

using namespace qlvtools;

namespace
{
String Cod(int64_t v)
{
    return String::number(v);
}

// The receipt's month as a month code (year * 12 + month), the validity of the accounting types.
String LunaCod(TDateTime DataDoc)
{
    int an = 0, luna = 0, zi = 0;
    DecodeDate(DataDoc, an, luna, zi);
    return Cod(int64_t(an) * 12 + luna);
}

String DataSql(TDateTime DataDoc)
{
    return "DATE '" + FormatDateTime("yyyy-mm-dd", DataDoc) + "'";
}

// The accounting type in force in the receipt's month, taking price differences.
String TipContabil(const String &Alias, const String &Stoc, TDateTime DataDoc)
{
    return " JOIN <OWNER>.IOART1 " + Alias + " ON " + Alias + ".CODIOART = " + Stoc + ".CODIOART AND " +
           LunaCod(DataDoc) + " BETWEEN " + Alias + ".ALSTART AND " + Alias + ".ALSTOP AND " + Alias +
           ".DIFPRET = 1";
}

double F(TDataSet &t, const char *Nume)
{
    TField *f = t.FieldByName(Nume);
    return f->IsNull() ? 0.0 : f->AsFloat();
}
int64_t I(TDataSet &t, const char *Nume)
{
    TField *f = t.FieldByName(Nume);
    return f->IsNull() ? 0 : f->AsLargeInt();
}
} // namespace

String ConditieNirModiPret(int64_t CodIntr, bool DinTransfer)
{
    return (DinTransfer ? "N.CODTRANSF = " : "N.CODINTR = ") + Cod(CodIntr);
}

bool PretAchizitieUnic(const String &ConditieNir, TDateTime DataDoc, TBulkModiPret *BulkModiPret, String *DenArticol)
{
    auto q = OpenSql("SELECT NS.CODOBIECT, O.DENUMIRE, NS.PRET FROM <OWNER>.NIRSTOC NS JOIN <OWNER>.NARTOBJ O ON "
                     "O.CODOBIECT = NS.CODOBIECT JOIN <OWNER>.NIR N ON N.CODNIR = NS.CODNIR" +
                     TipContabil("I1", "NS", DataDoc) + " WHERE " + ConditieNir + " ORDER BY NS.CODOBIECT");
    std::map<int64_t, String> preturi;
    for (; !q->Eof(); q->Next())
    {
        const String pret = FormatFloat("0.00####", q->Fields()[2]->AsFloat());
        auto [it, nou] = preturi.emplace(q->Fields()[0]->AsLargeInt(), pret);
        if (nou || it->second == pret)
            continue;
        const String den = q->Fields()[1]->AsString();
        if (DenArticol)
            *DenArticol = den;
        if (!BulkModiPret)
            MultiLangMsgDlg("Nu pot genera modificari de pret daca un articol are pe NIR preturi diferite #" + den,
                            "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

void CandidatiModiPret(const String &ConditieNir, TDateTime DataDoc, int64_t Subunit, TMemTable &Candidati)
{
    // the receipt's own articles, with its price and date
    const String receptie =
        "SELECT DISTINCT NS2.CODOBIECT, NS2.PRET AS PRETNOU, COALESCE(N.DATANIR, N.DATADOC) AS DATANIR FROM "
        "<OWNER>.NIRSTOC NS2 JOIN <OWNER>.NIR N ON N.CODNIR = NS2.CODNIR" +
        TipContabil("I2", "NS2", DataDoc) + " WHERE " + ConditieNir + " AND COALESCE(I2.MG, 0) <> 5";
    auto q = OpenSql(
        "SELECT NS.CODOBIECT, R.PRETNOU, NS.PRET AS PRETVECHI, NS.CODNIRSTOC, NS.REST, COALESCE(NS.RESTUM1, 0) AS "
        "RESTUM1, COALESCE(NS.RESTUM2, 0) AS RESTUM2, NS.TIPDOCACHIZ, COALESCE(NS.TIPSERIE, 0) AS TIPSERIE, NS.UMSEC, "
        "NS.DATAACHIZ, NS.FURN, NS.CODLOCATIE, NS.TVA AS TVANEEX, NS.PUMAXIMAL, O.DENUMIRE, COALESCE(NS.CODGEST, N0.GEST) AS GEST, NS.CODIOART, "
        "I1.DIFERENTE, NS.PUSTANDARD, I1.DIFPRET, I1.MG, I1.ARETVANEEX, NS.PRET - COALESCE(NS.ADAOS, "
        "0) AS PRETACHIZ, A.CODTVA, T.PROCENT AS PROCTVA, S.CODNIRSER, S.CODSERIE, S.CODCERTIF, S.STARE, S.DATAPROD, "
        "S.OBS, COALESCE(S.TG, NS.TG) AS TG, O.ROTUNJIRE FROM <OWNER>.NIRSTOC NS LEFT JOIN <OWNER>.NIRSER S ON "
        "S.CODNIRSTOC = NS.CODNIRSTOC JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = NS.CODOBIECT JOIN <OWNER>.NART A ON "
        "A.CODARTICOL = O.CODARTICOL LEFT JOIN <OWNER>.NTVA T ON T.CODTVA = A.CODTVA JOIN <OWNER>.NIR N0 ON N0.CODNIR "
        "= NS.CODNIR JOIN <OWNER>.NGEST G ON G.CODGEST = COALESCE(NS.CODGEST, N0.GEST)" +
        TipContabil("I1", "NS", DataDoc) + " JOIN (" + receptie +
        ") R ON R.CODOBIECT = NS.CODOBIECT WHERE NS.REST > 0 AND COALESCE(I1.MG, 0) <> 5 AND NS.PRET <> R.PRETNOU "
        "AND COALESCE(N0.DATANIR, N0.DATADOC) <= R.DATANIR AND G.CODGEST IN (SELECT CODUNIC FROM TMP_MANEVRA) AND "
        "G.CODSUBUNIT = " +
        Cod(Subunit) + " ORDER BY NS.CODOBIECT, NS.CODNIRSTOC, S.CODNIRSER");
    Candidati.SetData(*q);
    Candidati.First();
}

TModiPretPlan PlanModiPret(TDataSet &Candidati)
{
    TModiPretPlan plan;
    std::map<int64_t, int32_t> linii, receptii;
    std::map<int64_t, int32_t> livrari; // stock line -> delivery
    for (Candidati.First(); !Candidati.Eof(); Candidati.Next())
    {
        const int64_t stoc = I(Candidati, "CODNIRSTOC");
        // a stock line with several serial rows comes once per serial row, each with the whole remainder: the
        // remainder is taken out once and shared among its serial rows
        if (auto l = livrari.find(stoc); l != livrari.end())
        {
            TModiPretLivrare &d = plan.Livrari[size_t(l->second)];
            d.Serii.push_back({I(Candidati, "CODNIRSER"), 0});
            d.CodNirSer = 0;
            const double parte = d.Rest / double(d.Serii.size());
            double rest = d.Rest;
            for (size_t i = 0; i + 1 < d.Serii.size(); ++i)
                d.Serii[i].Cant = parte, rest -= parte;
            d.Serii.back().Cant = rest;
            continue;
        }
        const int64_t obiect = I(Candidati, "CODOBIECT");
        auto [li, linie_noua] = linii.emplace(obiect, int32_t(plan.Linii.size()));
        if (linie_noua)
            plan.Linii.push_back({obiect, F(Candidati, "PRETNOU"), 0, 0});
        TModiPretLinie &linie = plan.Linii[size_t(li->second)];
        const double inainte = linie.Valoare;
        linie.Cant += F(Candidati, "REST");
        linie.Valoare = linie.Cant * linie.PretNou;
        plan.Valoare += linie.Valoare - inainte;

        const int64_t gest = I(Candidati, "GEST");
        auto [ri, receptie_noua] = receptii.emplace(gest, int32_t(plan.Receptii.size()));
        if (receptie_noua)
            plan.Receptii.push_back(gest);

        TModiPretLivrare d;
        d.Linie = li->second;
        d.Receptie = ri->second;
        d.CodNirStoc = stoc;
        d.CodNirSer = I(Candidati, "CODNIRSER");
        d.Rest = F(Candidati, "REST");
        d.RestUM1 = F(Candidati, "RESTUM1");
        d.RestUM2 = F(Candidati, "RESTUM2");
        d.PretVechi = F(Candidati, "PRETVECHI");
        d.PretAchiz = F(Candidati, "PRETACHIZ");
        if (I(Candidati, "TIPSERIE") > 0 && d.CodNirSer)
            d.Serii.push_back({d.CodNirSer, d.Rest});
        livrari.emplace(stoc, int32_t(plan.Livrari.size()));
        plan.Livrari.push_back(std::move(d));
    }
    return plan;
}

void SetListaGestModiPret(int32_t TipNir, int64_t CodDoc)
{
    const String doc = (TipNir == 12 ? "N.CODTRANSF = " : "N.CODINTR = ") + Cod(CodDoc);
    TMemTable gest;
    {
        auto q = OpenSql("SELECT DISTINCT G.CODGEST, G.DEN_GEST, 0 AS SEL FROM <OWNER>.NGEST G JOIN <OWNER>.NIRSTOC S ON "
                         "S.CODGEST = G.CODGEST AND S.REST > 0 WHERE G.CODGEST IN (SELECT CODGEST FROM "
                         "TMP_GESTDEDICATE) AND G.CODSUBUNIT = " +
                         Cod(g_Subunitate()) +
                         " AND S.CODOBIECT IN (SELECT NS.CODOBIECT FROM <OWNER>.NIRSTOC NS JOIN <OWNER>.NIR N ON "
                         "N.CODNIR = NS.CODNIR WHERE " +
                         doc + ") ORDER BY G.DEN_GEST");
        gest.SetData(*q);
    }
    if (gest.RecordCount() == 0)
    {
        MultiLangMsgDlg("``Articolele de pe acest NIR nu se afla si in alte gestiuni", String(), mtInformation,
                        taCenter, {mbOK}, mbOK, 0);
        Abort();
    }
    static bool bifat = true;
    TStringList optiuni;
    for (gest.First(); !gest.Eof(); gest.Next())
        optiuni.AddObject(gest.FieldByName("DEN_GEST")->AsString(), reinterpret_cast<TObject *>(&bifat));
    String alese;
    if (!DoSelAndMoveOptions(&optiuni, "Selecteaza gestiunile", alese))
        Abort();
    const QStringList nume = alese.split(';');
    for (gest.First(); !gest.Eof();)
    {
        if (nume.contains(gest.FieldByName("DEN_GEST")->AsString()))
        {
            gest.Edit();
            gest.FieldByName("SEL")->SetAsInteger(1);
            gest.Post();
            gest.Next();
        }
        else
            gest.Delete();
    }
    SetCoduriFiltru(&gest, "CODGEST", tfAll, false);
}

void ModiPretDePeNIR(int64_t CodIntr, TDateTime DataDoc, TDataSet *NirStoc, TDataSet *Nir, TBulkModiPret *BulkModiPret)
{
    Nir->First();
    const bool din_transfer = !Nir->Eof() && !Nir->Fields()[2]->IsNull() && Nir->Fields()[2]->AsLargeInt() != 0;
    const String conditie = ConditieNirModiPret(CodIntr, din_transfer);
    if (!PretAchizitieUnic(conditie, DataDoc, BulkModiPret))
        return;
    TMemTable candidati;
    CandidatiModiPret(conditie, DataDoc, g_Subunitate(), candidati);
    if (candidati.RecordCount() == 0)
    {
        bool da;
        if (BulkModiPret)
            da = BulkModiPret->Raspuns;
        else
        {
            const String intrebare =
                din_transfer ? String("Vrei sa setezi noile preturi in nomenclator ?")
                             : String("Nu exista in stoc articole la preturi diferite de cele ale documentului curent") +
                                   "##Vrei totusi sa setezi noile preturi in nomenclator ?";
            da = MultiLangMsgDlg(intrebare, "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == qmrYes;
        }
        if (da)
            DoPretNouDinNirstoc(NirStoc, Nir, BulkModiPret);
        return;
    }
    // the internal-movement generator that posts the document is not in this build: say so rather than
    // pretend the stock was re-priced
    const TModiPretPlan plan = PlanModiPret(candidati);
    if (!BulkModiPret)
        MultiLangMsgDlg("Eroare la generare modificare de pret#" + String::number(plan.Livrari.size()) +
                            " pozitii de stoc nu pot fi repretuite: generatorul de miscari interne lipseste",
                        "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
}
