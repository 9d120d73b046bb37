// The receipt's prices written into the article price list of the subunit: the default and management-unit
// rows, gross or net as the category holds them, the categories derived from the default price, and the
// records of the change for the retail workstations.
#include "tools/ModifPret.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "session/cContCon.h"

#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <memory>

using namespace qlvtools;

namespace
{
// Numbers go into the statements with a decimal point whatever the regional settings.
String Nr(double v)
{
    return FormatFloat("0.#######", v).replace(',', '.');
}

String Cod(int64_t v)
{
    return String::number(v);
}

int64_t ScalarInt(const String &Sql)
{
    auto q = OpenSql(Sql);
    return q->Eof() || q->Fields()[0]->IsNull() ? 0 : q->Fields()[0]->AsLargeInt();
}

void Executa(const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    q.ExecSQL();
}

void Confirma()
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    if (c && c->InTransaction())
        c->Commit();
}

int64_t Constanta(const String &Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsInteger() : 0;
}

String DenumireObiect(int64_t CodObiect)
{
    auto q = OpenSql("SELECT DENUMIRE FROM <OWNER>.NARTOBJ WHERE CODOBIECT = " + Cod(CodObiect));
    return q->Eof() ? Cod(CodObiect) : q->Fields()[0]->AsString();
}

// Whether the article is written: once per batch, and only its main-unit prices when it also has prices per
// packaging unit and the user agrees.
bool ConditieObiect(int64_t CodObiect, TBulkModiPret *Bulk)
{
    if (Bulk)
    {
        if (Bulk->Articole.IndexOf(Cod(CodObiect)) >= 0)
            return false;
        Bulk->Articole.Add(Cod(CodObiect));
    }
    const int64_t amb = ScalarInt("SELECT COUNT(*) FROM <OWNER>.PRETMAMB A JOIN <OWNER>.PRETM P ON P.CODPRETM = "
                                  "A.CODPRETM WHERE P.CODOBIECT = " +
                                  Cod(CodObiect));
    if (amb == 0)
        return true;
    return MultiLangMsgDlg("Actualizarea pretului nu va afecta si pretul pe UM ambalare.#Actualizez doar categoriile "
                           "de pret in UM principala?",
                           "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == qmrYes;
}

void InsereazaPretM(int64_t CodObiect, int64_t CodCatPret, int Implicit, int IndexLocal, int64_t Subunit)
{
    Executa("INSERT INTO <OWNER>.PRETM (CODPRETM, CODOBIECT, CODCATPRET, PRET, LEI, IMPLICIT, INDEXLOCAL, "
            "SUBUNITATEA) VALUES (" +
            Sql_GetSeqNextVal("SEQ_PRETM_CODPRETM", String()) + ", " + Cod(CodObiect) + ", " + Cod(CodCatPret) +
            ", 0, 0, " + Cod(Implicit) + ", " + Cod(IndexLocal) + ", " + Cod(Subunit) + ")");
    Confirma();
}

// The article's default row in the subunit, and its row of the management unit's category, when missing.
void CheckPretImplicitInPretM(int64_t CodObiect, int64_t CatGest, int64_t Subunit)
{
    const String art = " WHERE CODOBIECT = " + Cod(CodObiect) + " AND SUBUNITATEA = " + Cod(Subunit);
    if (ScalarInt("SELECT COUNT(*) FROM <OWNER>.PRETM" + art + " AND IMPLICIT = 1") == 0)
    {
        const int64_t cat = CatGest ? CatGest : GetCodCatPret("NSUBUNIT", "CODSUBUNIT", Subunit);
        if (cat)
            InsereazaPretM(CodObiect, cat, 1, 1, Subunit);
    }
    else if (CatGest && ScalarInt("SELECT COUNT(*) FROM <OWNER>.PRETM" + art + " AND CODCATPRET = " + Cod(CatGest)) == 0)
        InsereazaPretM(CodObiect, CatGest, 0, 2, Subunit);
}

void ScriePreturi(int64_t CodObiect, int64_t CatGest, int64_t Subunit, double Brut, double Net)
{
    const String tinta = " WHERE CODOBIECT = " + Cod(CodObiect) + " AND SUBUNITATEA = " + Cod(Subunit) +
                         (CatGest ? " AND CODCATPRET = " + Cod(CatGest) : String(" AND IMPLICIT = 1"));
    for (const auto &[tip, pret] : {std::pair<int, double>{1, Brut}, {2, Net}})
        Executa("UPDATE <OWNER>.PRETM SET PRET = " + Nr(pret) + ", LEI = " + Nr(pret) + tinta +
                " AND CODCATPRET IN (SELECT CODCATPRET FROM <OWNER>.NCATPRET WHERE TIP = " + Cod(tip) + ")");
    // the categories kept as a percentage of the default price follow it
    const String implicit = "(SELECT COALESCE(NULLIF(D.LEI, 0), D.PRET) FROM <OWNER>.PRETM D WHERE D.CODOBIECT = " +
                            Cod(CodObiect) + " AND D.SUBUNITATEA = " + Cod(Subunit) + " AND D.IMPLICIT = 1 " +
                            SQL_AndRowNum_1() + ")";
    Executa("UPDATE <OWNER>.PRETM SET PRET = PROCENT * " + implicit + " / 100, LEI = PROCENT * " + implicit +
            " / 100 WHERE CODOBIECT = " + Cod(CodObiect) + " AND SUBUNITATEA = " + Cod(Subunit) +
            " AND COALESCE(IMPLICIT, 0) = 0 AND COALESCE(PROCENT, 0) <> 0 AND " + implicit + " IS NOT NULL");
}

double Camp(TDataSet &t, const String &Nume)
{
    TField *f = t.FieldByName(Nume);
    return f->IsNull() ? 0.0 : f->AsFloat();
}
} // namespace

int64_t GetCodCatPret(const String &Tabela, const String &Camp, int64_t Cod)
{
    return ScalarInt("SELECT T.CODCATPRET FROM <OWNER>." + Tabela + " T JOIN <OWNER>.NCATPRET C ON C.CODCATPRET = "
                     "T.CODCATPRET WHERE T." +
                     Camp + " = " + ::Cod(Cod) + " AND C.TIP IN (1, 2)");
}

void MemoModifPretRetail(int64_t aCodObiect, int64_t aCodSubunit)
{
    CallProc("PKG_POSTRETAIL.MEMO_MODIF_PRET_RETAIL", {aCodObiect, aCodSubunit});
}

void DoPretNouDinNirstoc(TDataSet *NirStoc, TDataSet *Nir, TBulkModiPret *BulkModiPret)
{
    TMemTable linii, antete;
    linii.CloneCursor(*NirStoc, true);
    antete.CloneCursor(*Nir, true);
    const int64_t subunit = g_Subunitate();
    const bool sync = Constanta("SyncPretRetail") == 1, memo = Constanta("MemoModiPret") == 1;
    bool actualizat = false;
    String fara_receptie;
    int64_t obiect = 0;
    try
    {
        for (linii.First(); !linii.Eof(); linii.Next())
        {
            if (Camp(linii, "DifPret") == 0)
                continue;
            obiect = linii.FieldByName("CodObiect")->AsLargeInt();
            // a line whose receipt is not in the document has no management unit to price it by
            const int64_t nir = linii.Fields()[1]->AsLargeInt();
            if (!antete.Locate(antete.Fields()[0]->FieldName(), Variant(nir)))
            {
                const String den = DenumireObiect(obiect);
                if (!fara_receptie.contains(den))
                    fara_receptie += (fara_receptie.isEmpty() ? "" : ", ") + den;
                continue;
            }
            if (!ConditieObiect(obiect, BulkModiPret))
                continue;
            // a missing parity counts as 1, as for the other reception prices
            double paritate = Camp(linii, "Paritate");
            if (paritate == 0)
                paritate = 1;
            const double P = Camp(linii, "Pret") / paritate, tva = Camp(linii, "ProcTVA");
            const int R = int(Camp(linii, "RotLei"));
            double brut, net;
            if (Camp(linii, "TVA") != 0)
                brut = RoundPret(P, R), net = RoundPret(P / (tva / 100 + 1), R);
            else
                brut = RoundPret(P * (tva / 100 + 1), R), net = RoundPret(P, R);
            const int64_t gest = antete.Fields()[7]->AsLargeInt();
            const int64_t cat = GetCodCatPret("NGEST", "CODGEST", gest);
            CheckPretImplicitInPretM(obiect, cat, subunit);
            ScriePreturi(obiect, cat, subunit, brut, net);
            if (sync)
                MemoModifPretRetail(obiect, subunit);
            if (memo)
                Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_GLOBALS.MEMO_MODIFICARE_PRET(" +
                                                       Cod(obiect) + "," + Cod(subunit) + ");  END; ");
            Confirma();
            actualizat = true;
        }
    }
    catch (Exception &e)
    {
        // what was committed for the earlier articles stays; say where the walk stopped
        String den = String::number(obiect);
        try
        {
            den = DenumireObiect(obiect);
        }
        catch (Exception &)
        {
            // the message names the article by its code when its name cannot be read
        }
        e.SetMessage("Actualizarea de preturi s-a oprit la articolul " + den + "#" + e.Message());
        throw;
    }
    if (BulkModiPret)
        return;
    if (!fara_receptie.isEmpty())
        MultiLangMsgDlg("Receptia liniilor nu se afla pe document, preturile nu au fost actualizate la:#" +
                            fara_receptie,
                        "Atentie", mtWarning, taCenter, {mbOK}, mbOK, 0);
    if (actualizat)
        MultiLangMsgDlg("Actualizare de preturi finalizata", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}
