// A stored project's nodes scaled to what one order line or one launch needs, the tree data of a node, the
// attributes of an object for its equivalents, and the narrowing of the projects' lookup views.
#include "production/data/NProiectDB.h"
#include "production/data/NProdCompDB.h"
#include "production/data/RetetaCampuri.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NUmDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace proiect_noduri
{
using reteta::Cod;
using reteta::Real;

// Which dimensions a relation kind uses.
void Dimensiuni(int64_t Rel, int &u1, int &u2, int &u3)
{
    // Each flag is kept as 0 or 1 because Scaleaza uses it both as a condition and as a multiplier
    // that blanks a dimension the relation does not have.
    u1 = DimensiuneActiva(1, int(Rel)) ? 1 : 0;
    u2 = DimensiuneActiva(2, int(Rel)) ? 1 : 0;
    u3 = DimensiuneActiva(3, int(Rel)) ? 1 : 0;
}

// A number pasted into the query: at most seven decimals, a decimal point whatever the process's settings.
String Numar(const String &Masca, double v)
{
    // With a decimal comma, a value such as 2,5 would split into two expressions inside the SELECT
    // list.
    return FormatFloat(Masca, v, InvariantFormatSettings());
}

// Writes a computed value into a row that is already in edit state. The read-only flag is cleared
// first because the callers overwrite calculated query columns such as NECESAR, and it stays
// cleared afterwards.
void ScrieBcd(TDataSet *d, const char *c, double v)
{
    TField *f = d->FieldByName(c);
    f->SetReadOnly(false);
    f->SetAsFMTBCD(DoubleToBcd(v));
}

// Builds the query text only; nothing is opened here. Cant is the quantity wanted of the root node
// and must already be non-zero if needs are to come out, since a need is a proportion of it.
String SqlNoduri(int64_t CodComanda1, int64_t CodProiect, double Cant, bool NumaiNenule, double cD1, double cD2,
                 double cD3, bool Lansari)
{
    const String linie = IntToStr(CodComanda1), q = Numar("0.#######", Cant);
    const String d1 = Numar("0.0######", cD1), d2 = Numar("0.0######", cD2), d3 = Numar("0.0######", cD3);
    // Factor of the order line's replacement object for this node, or 1 when there is none. A node
    // quantity of 2 replaced at parity 1.5 is returned as CANT 3.
    const String echiv = "CASE WHEN COALESCE(NE.CODOBIECT, 0) = 0 THEN 1 ELSE NE.PARITATE END";
    // A root is a node whose NODORIGINAL is null or 0. The same test picks PN0 in the joins.
    const String radacina = "COALESCE(PN.NODORIGINAL, 0) = 0";
    // Proportion against the root's own quantity: for 10 wanted, a root stored with 2 and a node
    // stored with 3 at parity 1, the need is 10 / 2 * 3 = 15. A null anywhere in the chain gives
    // 0.
    const String scalat = "COALESCE(round(" + q + " / PN0.CANT * PN.CANT * " + echiv + ", 7), 0)";
    // A launch takes its need from the simulation rows, 0 where a node has none. Otherwise a
    // material of type 5 keeps its recipe quantity whatever the amount ordered, an exception
    // Scaleaza repeats.
    const String necesar = Lansari ? String("COALESCE(SIM.DIFERENTE, 0)")
                                   : "CASE WHEN COALESCE(PMAT.TIP, 0) = 5 THEN PMAT.CANT ELSE " + scalat + " END";
    // The left joins keep nodes that have no replacement, recipe or material. Object, name and
    // displayed unit come from the replacement when there is one, while CODEXTERN, UM1, RELATIEUM1
    // and ParitateDuri stay those of the original object. The conditions on SECUNDARA and
    // INDEXLOCAL sit in the joins, so they limit the matches without dropping the node.
    String s =
        "SELECT * from (SELECT PN.CODPROIECTNOD, PN.CODPROIECT, PN.CANT * " + echiv +
        " CANT, CASE WHEN " + radacina +
        " THEN COALESCE(round(C1.ACCEPTUM1 * PN.CANT / C1.CANTACCEPTAT, 7), 0) ELSE 0 END CANTUM1, "
        "PN.NODORIGINAL, PN.POZITIE, PN.CODRETETA, PN.INCEPERE, PN.TIP, "
        "CASE WHEN COALESCE(NE.CODOBIECT, 0) = 0 THEN PN.CODOBIECT ELSE NE.CODOBIECT END CODOBIECT, "
        "CASE WHEN COALESCE(NE.CODOBIECT, 0) = 0 THEN OBJ.DENUMIRE ELSE OBJE.DENUMIRE END DENUMIRE, "
        "PN.IndexParinte, PN.CODPRODMAT, PN.Nivel, PN.Ordine, PN.Decalaj, PC.OBS, PC.IDENTIFICATOR, "
        "PC.DATADOCUMENTATIE, PC.ARHIVA, PC.PROIECTANT, " +
        necesar + " NECESAR, CASE WHEN " + radacina +
        " THEN COALESCE(C1.ACCEPTUM1, 0) ELSE 0 END NECESARUM1, 0 TOTALCOMINT, 0 TOTALCOMFURN, 0 TOTALREZERVAT, "
        "0 TOTALREZOLVAT, 0 TOTALREALIZAT, PG.CODGEST CodGest, "
        "CASE WHEN COALESCE(NE.CODOBIECT, 0) = 0 THEN NUM.DEN_UM ELSE NUME.DEN_UM END DenUM, "
        "CASE WHEN COALESCE(NE.CODOBIECT, 0) = 0 THEN NUM1.CODUM1 ELSE NUM1E.CODUM1 END UMSec, "
        "CASE WHEN " + radacina + " THEN " + scalat + " ELSE 0 END NecesarAut, "
        "CASE WHEN NE.CODPROIECTNOD IS NULL THEN 0 ELSE COALESCE(NE.TIP, 0) END TIPECHIV, " + echiv +
        " PARITATE, OBJ.CODEXTERN CodExtern, "
        "CASE WHEN " + radacina + " THEN " + d1 + " ELSE PMAT.D1 END D1, PMAT.COPYD1, "
        "CASE WHEN " + radacina + " THEN " + d2 + " ELSE PMAT.D2 END D2, PMAT.COPYD2, "
        "CASE WHEN " + radacina + " THEN " + d3 + " ELSE PMAT.D3 END D3, PMAT.COPYD3, "
        "NART.UM1, NART.RELATIEUM1 RelatieUM1, PMAT.CANTUM1 CantUM1Ret, NUM1.CODUM1 CODUM1, "
        "COALESCE(NART.PARITATED1, 1) * COALESCE(NART.PARITATED2, 1) * COALESCE(NART.PARITATED3, 1) ParitateDuri, "
        "PMAT.TIP TipMaterial, PC.CANT LotOptim, "
        "CASE WHEN COALESCE(PC.CANTUM1, 0) = 0 THEN 1 ELSE PC.CANTUM1 END CantUM1Reteta "
        "FROM <owner>.PROIECTNOD PN "
        "LEFT JOIN <owner>.PROIECTNOD PN0 ON PN0.CODPROIECT = PN.CODPROIECT AND COALESCE(PN0.NODORIGINAL, 0) = 0 "
        "LEFT JOIN <owner>.COMANDA1 C1 ON C1.CODCOMANDA1 = " +
        linie +
        " LEFT JOIN <owner>.NARTOBJ OBJ ON OBJ.CODOBIECT = PN.CODOBIECT "
        "LEFT JOIN <owner>.NART NART ON NART.CODARTICOL = OBJ.CODARTICOL "
        "LEFT JOIN <owner>.NUM NUM ON NUM.CODUM = NART.CODUM "
        "LEFT JOIN <owner>.NUM1 NUM1 ON NUM1.CODUM = NUM.CODUM AND COALESCE(NUM1.SECUNDARA, 0) = 0 "
        "LEFT JOIN <owner>.Nodechiv NE ON PN.CODPROIECTNOD = NE.CODPROIECTNOD AND NE.CODCOMANDA1 = " +
        linie +
        " LEFT JOIN <owner>.NARTOBJ OBJE ON OBJE.CODOBIECT = NE.CODOBIECT "
        "LEFT JOIN <owner>.NART NARTE ON NARTE.CODARTICOL = OBJE.CODARTICOL "
        "LEFT JOIN <owner>.NUM NUME ON NUME.CODUM = NARTE.CODUM "
        "LEFT JOIN <owner>.NUM1 NUM1E ON NUM1E.CODUM = NUME.CODUM AND COALESCE(NUM1E.SECUNDARA, 0) = 0 "
        "LEFT JOIN <owner>.PRODCOMP PC ON PC.CODPRODCOMP = PN.CODRETETA "
        "LEFT JOIN <owner>.PRODMAT PMAT ON PN.CodProdMat = PMAT.CodMat "
        "LEFT JOIN <owner>.PRODGEST PG ON PG.CODPRODCOMP = PN.CODRETETA AND COALESCE(PG.INDEXLOCAL, 1) = 1 ";
    // The need expression above names the SIM alias when Lansari is set, so this join and that
    // choice must change together.
    if (Lansari)
        s += "LEFT JOIN <owner>.TMP_SIM_LANS1 SIM ON PN.CODPROIECTNOD = SIM.CODPROIECTNOD AND SIM.CODCOMANDA1 = " +
             linie + " ";
    s += "WHERE PN.CODPROIECT = " + IntToStr(CodProiect) + ") " + (Lansari ? "a_PG" : "aa_pg");
    // The test sits on the outer SELECT so that it sees the computed CANT, parity included, and
    // not the stored PN.CANT.
    if (NumaiNenule)
        s += " WHERE CANT <> 0";
    return s;
}

// Works the needs down the tree: the first row receives the launched quantities, then each child
// is computed from its parent's finished row. Expects a freshly opened table with no index
// definitions left from an earlier run.
void Scaleaza(TQlvDBSQLTable *PN, double CantLansat, double CantUM1Lansat)
{
    // Ordering by level puts parents before children. In another order a child would multiply by a
    // parent need that had not been worked out yet.
    PN->IndexDefs().Add("NivelPoz", "Nivel;Pozitie");
    PN->SetIndexName("NivelPoz");
    PN->First();
    if (PN->Eof())
        return;
    // The first row in level order is taken as the root, and its need from the query is replaced
    // by the caller's quantities.
    PN->Edit();
    ScrieBcd(PN, "Necesar", CantLansat);
    ScrieBcd(PN, "NecesarUM1", CantUM1Lansat);
    PN->Post();
    // A second cursor over the same rows finds the parent without moving PN. The calculation
    // relies on it seeing the values posted through PN.
    TMemTable *P = PN->Clone();
    for (PN->First(); !PN->Eof(); PN->Next())
    {
        // Rows without a parent in the result are passed over and keep the query's values: the
        // root, whose parent code reads as 0, and nodes whose parent was filtered out. The second
        // test stops a node from acting as its own parent.
        if (!P->Locate("CodProiectNod", Variant(static_cast<long long>(Cod(PN, "NodOriginal")))) ||
            Cod(PN, "CodProiectNod") == Cod(P, "CodProiectNod"))
            continue;
        // Starts from the query's need, which is what gets written back when the node has no
        // secondary unit relation.
        double q = Real(PN, "Necesar");
        const double pN = Real(P, "Necesar"), pU = Real(P, "NecesarUM1");
        const int64_t rel = Cod(PN, "RelatieUM1"), relP = Cod(P, "RelatieUM1");
        const bool specificP = Cod(P, "UM1") > 0 && relP > 0;
        PN->Edit();
        if (Cod(PN, "UM1") > 0 && rel > 0)
        {
            // Both nodes have dimensions, so the child's are derived from the parent's through the
            // CopyD factors.
            if (specificP)
            {
                int u1, u2, u3, w1, w2, w3;
                Dimensiuni(rel, u1, u2, u3);
                Dimensiuni(relP, w1, w2, w3);
                const double c1 = Real(PN, "CopyD1"), c2 = Real(PN, "CopyD2"), c3 = Real(PN, "CopyD3");
                // A child using dimension 2 copies like to like, and D2 and D3 keep their own
                // values when their factor is 0. Any other child collects the parent's dimensions
                // into D1: with factors 0, 1, 0 and a parent of 2 by 3 that uses both, D1 becomes
                // 3.
                if (u2 == 1)
                {
                    ScrieBcd(PN, "D1", u1 * w1 * c1 * Real(P, "D1"));
                    if (c2 != 0)
                        ScrieBcd(PN, "D2", u2 * w2 * c2 * Real(P, "D2"));
                    if (c3 != 0)
                        ScrieBcd(PN, "D3", u3 * w3 * c3 * Real(P, "D3"));
                }
                else
                    ScrieBcd(PN, "D1", w1 * c1 * Real(P, "D1") + w2 * c2 * Real(P, "D2") + w3 * c3 * Real(P, "D3"));
                // Type 7 marks a node where a dimension its relation uses came out as 0, type 6
                // one with the dimensions it needs. This replaces the type read from the query and
                // decides the formula below.
                const bool zero = (u1 == 1 && Real(PN, "D1") == 0) || (u2 == 1 && Real(PN, "D2") == 0) ||
                                  (u3 == 1 && Real(PN, "D3") == 0);
                TField *t = PN->FieldByName("TipEchiv");
                t->SetReadOnly(false);
                t->SetAsInteger(zero ? 7 : 6);
            }
            // Read only now, because the block above may just have changed it.
            const int64_t tip = Cod(PN, "TipEchiv");
            if (tip != 7)
                q = GetSpecificCantUM(Cod(PN, "CodUM1"), 0, false, true, int(rel), Real(PN, "D1"), Real(PN, "D2"),
                                      Real(PN, "D3"), Real(PN, "CantUM1Ret"), Real(PN, "ParitateDuri"));
            // Type 5 materials skip the scaling by the parent, as in the query.
            if (Cod(PN, "TipMaterial") != 5)
            {
                // Types 0 and 7 scale the plain quantity, parity already included: Cant 3, parent
                // need 10 and lot 2 give 15. The others scale the quantity derived from
                // dimensions, by the parent's secondary units when it has them: q 1.5, 4 units
                // needed and 2 per recipe give 3. The query turns an empty or zero CantUM1Reteta
                // into 1 for this division.
                if (tip == 0 || tip == 7)
                    q = QlvRound(Real(PN, "Cant") * pN / Real(P, "LotOptim"), 7);
                else if (specificP)
                    q = QlvRound(q * pU / Real(P, "CantUM1Reteta"), 7);
                else
                    q = QlvRound(q * pN / Real(P, "LotOptim"), 7);
            }
        }
        // Reads the dimensions from the current row at the moment of the call, so it must run
        // after D1 to D3 have been written.
        const auto um1 = [&](double cant)
        {
            return GetSpecificCantUM1(Cod(PN, "UM1"), 0, false, true, int(rel), Real(PN, "D1"), Real(PN, "D2"),
                                      Real(PN, "D3"), cant, Real(PN, "ParitateDuri"));
        };
        // Posting these values is what makes them available to the node's own children later in
        // the walk.
        ScrieBcd(PN, "Necesar", q);
        ScrieBcd(PN, "NecesarAut", q);
        ScrieBcd(PN, "CantUM1", um1(Real(PN, "Cant")));
        ScrieBcd(PN, "NecesarUM1", um1(q));
        PN->Post();
    }
}

// Opens the nodes into the caller's table, creating it when PN is null, and fills in the needs. A
// created table has no owner and remains with the caller, who can pass it in again for another
// project.
void Deschide(int64_t CodComanda1, int64_t CodProiect, TQlvDBSQLTable *&PN, double CantLansat, double CantUM1Lansat,
              bool NumaiNenule, double cD1, double cD2, double cD3, bool Lansari)
{
    if (!PN)
        PN = new TQlvDBSQLTable(nullptr);
    if (PN->Active())
        PN->Close();
    // Scaleaza adds the NivelPoz index each time, so a reused table must first lose the one from
    // its previous opening.
    PN->SetIndexName(String());
    PN->IndexDefs().Clear();
    // A connection already set by the caller is respected.
    if (!PN->Connection())
        PN->SetConnection(Qlv32_MainSQLConnection);
    // a launch of nothing is scaled as a launch of one
    const double cant = CantLansat == 0 ? 1.0 : CantLansat;
    // the needs are worked out here, never written back
    PN->SetCachedUpdates(true);
    // The query and Scaleaza both receive the adjusted quantity, so the root's need and its
    // children's proportions agree. The secondary unit quantity is passed on as given, even when
    // it is 0.
    PN->SetSQLText(SqlNoduri(CodComanda1, CodProiect, cant, NumaiNenule, cD1, cD2, cD3, Lansari));
    PN->Open();
    Scaleaza(PN, cant, CantUM1Lansat);
    if (Lansari)
    {
        // the materials of a complex node take their share of its remaining need
        TMemTable *c = PN->Clone();
        // The complex nodes, those of type 1, are collected first because the Locate in the next
        // loop moves PN and would lose the place of a running walk.
        std::vector<std::pair<int64_t, double>> complexe;
        for (PN->First(); !PN->Eof(); PN->Next())
            if (Cod(PN, "Tip") == 1)
                complexe.emplace_back(Cod(PN, "CodProiectNod"), Real(PN, "Cant"));
        for (const auto &[nod, cantComplex] : complexe)
        {
            if (!PN->Locate("CodProiectNod", Variant(static_cast<long long>(nod))))
                continue;
            // Taken once before the materials are written: a material with Cant 2 under a complex
            // node with Cant 4 and need 10 receives 5. A complex quantity of 0 gives its materials
            // 0.
            const double necesar = Real(PN, "Necesar");
            // The filter is put on the clone, so PN can still find the next complex node among all
            // the rows. The loop changes only Necesar, which is not part of the filter, so no row
            // drops out during the walk.
            c->SetFilter("NodOriginal = " + IntToStr(nod) + " and Tip = 3");
            c->SetFiltered(true);
            for (c->First(); !c->Eof(); c->Next())
            {
                c->Edit();
                ScrieBcd(c, "Necesar", cantComplex == 0 ? 0 : Real(c, "Cant") / cantComplex * necesar);
                c->Post();
            }
            c->SetFiltered(false);
        }
    }
    // Leaves the cursor past the last row, so a caller has to go to First before reading.
    PN->Last();
    PN->Next();
}
} // namespace proiect_noduri
using namespace proiect_noduri;

namespace NProiectDB
{
// Gives the query text alone, with the same replacement of 0 by 1 as Deschide. The results of
// Scaleaza are not in it: needs by dimensions and secondary units exist only in a table opened
// through the two methods below.
String SqlProiectNod(int64_t CodComanda1, int64_t CodProiect, double CantLansat, bool NumaiNenule, double cD1,
                     double cD2, double cD3, bool Lansari)
{
    return SqlNoduri(CodComanda1, CodProiect, CantLansat == 0 ? 1.0 : CantLansat, NumaiNenule, cD1, cD2, cD3, Lansari);
}

// Variant for an order line, where needs start as a proportion of CantLansat.
void GetRecordsProiectNod(int64_t CodComanda1, int64_t CodProiect, TQlvDBSQLTable *&PN, double CantLansat,
                          double CantUM1Lansat, bool NumaiNenule, double cD1, double cD2, double cD3)
{
    Deschide(CodComanda1, CodProiect, PN, CantLansat, CantUM1Lansat, NumaiNenule, cD1, cD2, cD3, false);
}

// Variant for a launch. TMP_SIM_LANS1 has to hold the rows of this order line beforehand, since a
// node without one starts with a need of 0. Materials of complex nodes then get their share in a
// second pass.
void GetRecordsProiectNodPtLansari(int64_t CodComanda1, int64_t CodProiect, TQlvDBSQLTable *&PN, double CantLansat,
                                   double CantUM1Lansat, bool NumaiNenule, double cD1, double cD2, double cD3)
{
    Deschide(CodComanda1, CodProiect, PN, CantLansat, CantUM1Lansat, NumaiNenule, cD1, cD2, cD3, true);
}

// Builds the data of one tree node from the current row of DataSet. P is overwritten with a new
// object that passes to the caller, and NewDen receives the same label that is stored in it.
// NodEchiv may be null.
void DoAllocItemData(TDataSet *NodEchiv, TDataSet *DataSet, TItemData *&P, String &NewDen, int64_t CodComanda1)
{
    auto *d = new TItemData;
    d->CodProiectNod = Cod(DataSet, "CodProiectNod");
    d->NodOriginal = Cod(DataSet, "NodOriginal");
    d->CodObiect = Cod(DataSet, "CodObiect");
    d->CodReteta = Cod(DataSet, "CodReteta");
    d->Tip = int32_t(Cod(DataSet, "Tip"));
    d->Denumire = Copy(DataSet->FieldByName("DENUMIRE")->AsString(), 1, 100);
    // OBS is optional in the data set, whereas DENUMIRE is fetched as a required column.
    if (TField *o = DataSet->FindField("OBS"))
        d->Obs = Copy(o->AsString(), 1, 100);
    d->Nivel = int32_t(Cod(DataSet, "Nivel"));
    d->Pozitie = int32_t(Cod(DataSet, "Pozitie"));
    d->Necesar = Real(DataSet, "Necesar");
    // A negative CodComanda1 skips the search for a replacement altogether.
    if (NodEchiv && NodEchiv->Active() && CodComanda1 >= 0)
    {
        const bool gasit =
            CodComanda1 == 0
                ? NodEchiv->Locate("CodProiectNod", Variant(static_cast<long long>(DataSet->Fields(0)->AsLargeInt())))
                : NodEchiv->Locate("CodProiectNod;CodComanda1",
                                   VarArrayOf({Variant(static_cast<long long>(d->CodProiectNod)),
                                               Variant(static_cast<long long>(CodComanda1))}));
        if (gasit)
        {
            // Only the name follows the replacement; CodObiect keeps the code read from DataSet.
            // When the query already returned the replacement's object, the codes are equal and
            // the name stands.
            if (Cod(NodEchiv, "CodObiect") != d->CodObiect)
                d->Denumire = Copy(GetDenObiectEXT(Cod(NodEchiv, "CodObiect")), 1, 100);
            d->TipEchiv = int32_t(Cod(NodEchiv, "Tip"));
            d->Paritate = Real(NodEchiv, "Paritate");
        }
    }
    // Decimals come from the unit of the object's article. If any lookup on the way fails, the
    // count stays 0 and the label shows a whole number; 3 would give the mask #0.###.
    int32_t zecimale = 0;
    if (KConst && KConst->SetRecordNartObj(d->CodObiect))
        if (TDataSet *o = KConst->GetNArtObj(); o && KConst->SetRecordNart(Cod(o, "CodArticol")))
            if (TDataSet *a = KConst->GetNArt())
                zecimale = GetZecimaleUMPrincipala(GetCodUMSec(Cod(a, "CodUM")));
    // The label joins the path, the name and the need multiplied by the parity. Being text for
    // display, the number follows the process's own format settings, unlike those written into the
    // SQL.
    String eticheta = DataSet->FieldByName("IndexParinte")->AsString() + " » " + d->Denumire + " =  " +
                      FormatFloat("#0." + StringOfChar('#', zecimale), d->Necesar * d->Paritate) + " " +
                      (DataSet->FindField("DenUM") ? DataSet->FieldByName("DenUM")->AsString() : String());
    // The cut to 100 characters comes before the path is removed. Starting at character 5 drops
    // the .00 and the space after it, so such a label begins with the » sign.
    eticheta = Copy(eticheta, 1, 100);
    // the root's path says nothing
    if (Copy(eticheta, 1, 3) == ".00")
        eticheta = Copy(eticheta, 5, 100);
    d->Denumire = eticheta;
    NewDen = eticheta;
    P = d;
}

// Returns an open query that the caller must delete. It lists the attribute values held by the
// object.
TQlvDBSQLTable *GetNAtribForEchiv(int64_t CodObiect, int64_t CodProdMat)
{
    auto *q = new TQlvDBSQLTable(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    String s = "SELECT A1.CODATRIBUT, ATR.PREFIX, A1.VALOARE, ATR.Denumire, A1.CODVALATR FROM <owner>.NATROBJ AO "
               "LEFT JOIN <owner>.NAtrib1 A1 ON A1.CODVALATR = AO.CODVALATR LEFT JOIN <owner>.NArtAtr AA ON "
               "AA.CODATRIBUT = A1.CODATRIBUT AND AA.CODARTICOL = (SELECT X.CODARTICOL FROM <owner>.NARTOBJ X WHERE "
               "X.CODOBIECT = AO.CODOBIECT) LEFT JOIN <owner>.NAtrib ATR ON ATR.CODATRIBUT = A1.CODATRIBUT ";
    // A material code narrows the list to the attribute that recipe material refers to; 0 or less
    // leaves all the object's attributes.
    if (CodProdMat > 0)
        s += "inner Join <owner>.PRODMAT M on M.CODATRIBUT = A1.CODATRIBUT and M.CODMAT=" + IntToStr(CodProdMat) + " ";
    q->SetSQLText(s + "WHERE AO.CODOBIECT = " + IntToStr(CodObiect));
    // Until it is returned, the query is held only by this pointer, so a failed opening has to
    // free it before passing the exception on.
    try
    {
        q->Open();
    }
    catch (...)
    {
        delete q;
        throw;
    }
    return q;
}

// Sets the object the project lookups are narrowed to and reloads the given view. With a null
// DCProiect the code is still stored for later openings.
void FiltreazaProiecte(TQlvDBDataConnection *DCProiect, int64_t CodObiect)
{
    // The module is created on first use, since the code below writes straight into it.
    if (!ProiectDB)
        TQlvDBModule::AllocModule(ProiectDB, &TProiectDB::Make, Qlv32_MainSQLConnection);
    ProiectDB->CodObiect = CodObiect;
    if (!DCProiect)
        return;
    DCProiect->EnsureConnected();
    // Closing and opening again makes the view run with the code set above, so the assignment must
    // come first.
    if (TDataSet *v = DCProiect->GetDataSet())
    {
        v->Close();
        v->Open();
    }
}
} // namespace NProiectDB
