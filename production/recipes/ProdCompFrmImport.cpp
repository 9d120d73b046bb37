// Copying another stored recipe into the edited one: the whole recipe (header, route, labour with its tools,
// materials, results, measurement sheet, norms with their materials), only its measurement sheet, or its labour in
// place of the edited recipe's. The copied lines land in the working tables; the user saves them with the recipe.
#include "production/recipes/ProdCompFrm.h"
#include "production/recipes/RetetaLinii.h"

#include "production/data/NProdCompDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvClock.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Buttons.h"

#include <map>
#include <memory>

using namespace retete_linii;

namespace
{
// The source row's field (by name, when it has one) into the line's field of that name.
void CopieCamp(TDataSet *Din, TDataSet *In, const char *CampIn, const char *CampDin = nullptr)
{
    // When the source lacks the column, the line keeps its present value. CampDin serves where the
    // names differ, as with Den_Obiect taken from DENUMIRE.
    if (TField *f = Din->FindField(CampDin ? CampDin : CampIn))
        Scrie(In, CampIn, f->Value());
}

void InchideEditarea(TDataSet *d)
{
    // A closed dataset is passed over, so callers need not test each table.
    if (d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

// The working month as year x 12 + month.
int64_t LunaDeLucru()
{
    const TAnLuna al = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    // A single number makes months comparable across years: March 2024 is 24291 and January 2025
    // is 24301.
    return int64_t(al.An) * 12 + al.Luna;
}

// The labour lines of a stored recipe with each operation's tariff valid in the working month (0 for none).
String SqlManopera(int64_t Reteta, const String &Campuri, const String &JoinSectie, const String &Conditie)
{
    const String luna = IntToStr(LunaDeLucru());
    // The subquery takes, for each tariff, the latest start not after the working month. With
    // starts at 24289 and 24294 and a working month of 24291, the first one applies. The LEFT JOIN
    // keeps lines without a valid tariff. The caller's fragments go in as they are, so Campuri
    // must begin with a comma and Conditie with AND.
    return "SELECT PM.CODMAN, PM.CODPRODCOMP, PM.NROP, PM.CODOP, PM.CODLOC, PM.TU, PM.VALOARE, O.DENUMIRE "
           "DEN_OPERATIE, LM.DENUMIRE DEN_LOCMUNCA, COALESCE(T.CodTarif, PM.CODTARIF) CodTarif, T.Denumire, "
           "COALESCE(T.TARIF, 0) TARIF, PM.DSV, "
           "PM.BPS, PM.Detalii, PM.TPI" +
           Campuri +
           " FROM <OWNER>.PRODMAN PM INNER JOIN <OWNER>.NOPER O ON PM.CODOP = O.CODOP INNER JOIN <OWNER>.LOCMUNCA LM "
           "ON PM.CODLOC = LM.CODLOC INNER JOIN <OWNER>.PRODGEST PG ON " +
           JoinSectie +
           " LEFT JOIN (SELECT T.Denumire, T.CodTarif, T1.Tarif FROM <OWNER>.TARIFEMAN1 T1 INNER JOIN "
           "<OWNER>.TARIFEMAN T ON T1.CODTARIF = T.CODTARIF WHERE T1.ANSTART * 12 + T1.LUNASTART = (SELECT "
           "MAX(T2.ANSTART * 12 + T2.LUNASTART) FROM <OWNER>.TARIFEMAN1 T2 WHERE T2.CODTARIF = T.CODTARIF AND "
           "T2.ANSTART * 12 + T2.LUNASTART <= " +
           luna + ")) T ON PM.CODTARIF = T.CODTARIF WHERE PM.CODPRODCOMP = " + IntToStr(Reteta) + Conditie +
           " ORDER BY PM.NROP, PM.DETALII, PM.INDEXLOCAL";
}

// What a labour line takes of its source line, both copies alike.
void PreiaManopera(TDataSet *Din, TDataSet *In)
{
    for (const char *c : {"CodOp", "CodLoc", "CodTarif", "TU", "Valoare", "Den_Operatie", "Den_LocMunca", "BPS", "DSV",
                          "Detalii", "TPI"})
        CopieCamp(Din, In, c);
    // Dificultate receives the name of the tariff, which the query returns as plain DENUMIRE
    // beside DEN_OPERATIE and DEN_LOCMUNCA.
    CopieCamp(Din, In, "Dificultate", "DENUMIRE");
    Scrie(In, "Tarif", Real(Din, "TARIF"));
    // TU divided by 60 and kept to 7 decimals: 90 gives 1.5 and 10 gives 0.1666667.
    Scrie(In, "tuh", QlvRound(Real(Din, "TU") / 60, 7));
}
} // namespace

// Sets the action to run on a choice, then opens the search; the copying happens inside that
// callback, with the arguments captured by value. Closing the search without choosing copies
// nothing.
void TFrmProdComp::CopiazaDinCautare(TWinControl *Ancora, const String &Ceas,
                                     const std::function<void(int64_t)> &Copiaza)
{
    if (!DCProdAll->EnsureConnected() || !DCProdAll->Props())
        return;
    TQlvDBDataViewProps *p = DCProdAll->Props();
    // The search is shared by the import buttons, so the callback is set anew at each call and
    // belongs to the latest caller.
    p->OnChoose = [this, Ancora, Ceas, Copiaza](QChar &, TDataSet *d, bool &)
    {
        if (!d || d->IsEmpty())
            return;
        // The first column of the search must be the recipe's code.
        const int64_t sursa = d->Fields(0)->AsLargeInt();
        ShowClock(mDescriere, Ancora, Nav, Ceas, this);
        try
        {
            Copiaza(sursa);
        }
        catch (...)
        {
            // The clock is taken down before the error goes on, otherwise it would stay on the
            // screen.
            HideClock();
            throw;
        }
        HideClock();
    };
    QChar tasta(13);
    p->ShowSearch(tasta, Ancora, 0, 0, 0);
}

void TFrmProdComp::btImportClick()
{
    TProdCompDB *m = ProdCompDB;
    // a recipe neither edited nor new takes no lines
    if (!m || !m->ProdComp->Active() || m->ProdComp->NetState() == dsNetBrowse)
        return;
    // The tab refresh is part of the callback, so it runs only after a recipe was chosen and
    // copied.
    CopiazaDinCautare(btImport, "Import reteta",
                      [this](int64_t Sursa)
                      {
                          ImportaDinReteta(Sursa);
                          tabCompChange();
                      });
}

// The order matters. Route lines come first, because labour, materials and results need their new
// codes. Norms come after the materials, because their lines link to the new material codes.
// Totals are computed last, over everything added.
void TFrmProdComp::ImportaDinReteta(int64_t aCodProdComp)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdComp->Active())
        return;
    // The first setting adds the source to what the recipe already has, instead of replacing it.
    // The second scales the source's quantities to the quantity of the edited recipe.
    const bool cumul = m->Constanta("ImpCumulRet") == 1, ponderat = m->Constanta("ImpRetPonderat") == 1;
    // Pending lines are posted before the filters change and the tables are possibly emptied.
    for (TDataSet *t : {static_cast<TDataSet *>(m->ProdGest), static_cast<TDataSet *>(m->ProdMan),
                        static_cast<TDataSet *>(m->ProdMat), static_cast<TDataSet *>(m->ProdRez),
                        static_cast<TDataSet *>(m->ProdSDV), static_cast<TDataSet *>(m->ProdMas),
                        static_cast<TDataSet *>(m->ProdNorme), static_cast<TDataSet *>(m->NormeMat)})
        InchideEditarea(t);
    // the tables seen whole while lines of other route lines and norms are added
    for (TDataSet *t : {static_cast<TDataSet *>(m->ProdMat), static_cast<TDataSet *>(m->ProdMan),
                        static_cast<TDataSet *>(m->NormeMat)})
        t->SetFiltered(false);
    if (!cumul)
        m->EmptyTemps();
    // Maps each source material code to the code of its copy. BagaManMatRez fills it route line by
    // route line, and BagaNorme reads it.
    std::map<int64_t, int64_t> materiale;
    // a placeholder route line without section goes, the first one only
    for (m->ProdGest->First(); !m->ProdGest->Eof(); m->ProdGest->Next())
        if (Cod(m->ProdGest, "CodGest") == 0)
        {
            m->ProdGest->Delete();
            break;
        }

    const String sursa = IntToStr(aCodProdComp);
    auto h = qlvtools::OpenSql(
        "SELECT P.*, ART.RELATIEUM1 RELATIEUM1_ART, OBJ.Denumire, U.Den_Um, U1.Den_Um Den_UMSpec, ART.CODUM "
        "UM_ART, U1.CodUM FROM <OWNER>.PRODCOMP P LEFT JOIN <OWNER>.NARTOBJ OBJ ON P.CODOBIECT = "
        "OBJ.CODOBIECT LEFT JOIN <OWNER>.NART ART ON OBJ.CODARTICOL = ART.CODARTICOL LEFT JOIN "
        "<OWNER>.NUM U ON ART.CODUM = U.CODUM LEFT JOIN <OWNER>.NUM U1 ON ART.UM1 = U1.CODUM WHERE "
        "P.CodProdComp = " +
        sursa);
    if (h->Eof())
        return;
    TDataSet *a = m->ProdComp;
    Editeaza(a);
    double factor = 1;
    {
        // Keeps BaseDSDataChange out while the header is filled. Otherwise the written quantities
        // and prices would set off its rules and overwrite values copied from the source.
        TRevineLa relatii(SkipRelatieUM, true);
        // A product already chosen stays, together with its dimensions, units and relation; only
        // an empty header takes those of the source.
        if (Cod(a, "CodObiect") == 0)
        {
            Scrie(a, "CodObiect", h->FieldByName("CODOBIECT")->Value());
            if (bProdus)
            {
                bProdus->SetKeyValue(Cod(h.get(), "CODOBIECT"));
                bProdus->SetText(h->FieldByName("Denumire")->AsString());
                bProdus->SetCaption(h->FieldByName("Denumire")->AsString());
            }
            for (const char *c : {"D1", "D2", "D3", "Obs"})
                CopieCamp(h.get(), a, c);
            CopieCamp(h.get(), a, "Den_Obiect", "Denumire");
            CopieCamp(h.get(), a, "Den_UM");
            CopieCamp(h.get(), a, "Den_UMSpec");
            // The relation and the units come from the article, through their own column names,
            // not from the stored recipe.
            CopieCamp(h.get(), a, "RelatieUM1", "RELATIEUM1_ART");
            CopieCamp(h.get(), a, "UM1", "CodUM");
            CopieCamp(h.get(), a, "UM", "UM_ART");
        }
        // With weighting on, a source quantity of 10 and an edited one of 25 give a factor of 2.5,
        // so a material of 4 becomes 10. In the other cases the header takes the source's
        // quantity, and the factor stays 1.
        const double cantSursa = Real(h.get(), "CANT"), cant = Real(a, "Cant");
        if (ponderat && cant != 0)
            // a source of quantity 0 gives nothing to weigh by: its quantities are taken as they are
            factor = cantSursa != 0 ? cant / cantSursa : 1;
        else
            Scrie(a, "Cant", cantSursa);
        for (const char *c : {"TipReteta", "TipPret"})
            CopieCamp(h.get(), a, c);
        Scrie(a, "CantUM1", Real(h.get(), "CantUM1") * factor);
        // Prices, values and durations are copied as stored; the factor applies only to
        // quantities.
        for (const char *c : {"Pret",      "AG",         "Profit",      "CoefIndirecte", "TotPretFix", "TotPretFixV",
                              "ValProfit", "ValProfitV", "PretFinal",   "PretFinalV",    "Descriere",  "Obs1",
                              "Obs2",      "Obs3",       "Obs4",        "Obs5",          "Obs6",       "ValMat",
                              "ValMan",    "ValRegie",   "ValRegieMan", "Durata",        "CodMoneda"})
            CopieCamp(h.get(), a, c);
        // an import never makes the edited recipe the product's default one
        Scrie(a, "Implicit", 0);
        // Added up from the three values just copied, so it must follow them.
        Scrie(a, "ValTotal", Real(a, "ValMat") + Real(a, "ValMan") + Real(a, "ValRegie"));
    }

    {
        // Kept up for all the lines of the route, their labour, materials and results; the totals
        // are set once at the end instead.
        TRevineLa schimbari(m->SkipChange, true);
        // A coefficient stored on the route line wins over the section's own, which only fills in
        // for a null.
        auto g =
            qlvtools::OpenSql("SELECT pg.CODPRODGEST, pg.CODPRODCOMP, pg.INDEXLOCAL, pg.CODGEST, COALESCE(pg.CoefMat, "
                              "g.CoefCheltMat) CoefMat, COALESCE(pg.CoefMan, g.CoefCheltMan) CoefMan, pg.TimpEst FROM "
                              "<OWNER>.PRODGEST pg LEFT JOIN <OWNER>.NGEST g ON pg.codgest = g.codgest WHERE "
                              "pg.CodProdComp = " +
                              sursa + " ORDER BY pg.INDEXLOCAL, pg.CODPRODGEST");
        for (; !g->Eof(); g->Next())
        {
            TDataSet *pg = m->ProdGest;
            bool gasita = false;
            // When adding to existing lines, a section already on the route is reused rather than
            // doubled. The search stops on the match, which leaves the cursor there for the call
            // below.
            if (cumul)
                for (pg->First(); !pg->Eof(); pg->Next())
                    if (Cod(pg, "CodGest") == Cod(g.get(), "CODGEST"))
                    {
                        gasita = true;
                        break;
                    }
            if (!gasita)
            {
                // The next index is asked for before Append, so that the new, still unnumbered
                // line can't affect it.
                const int32_t index = cumul ? m->GetIdxPG() + 1 : int32_t(Cod(g.get(), "INDEXLOCAL"));
                pg->Append();
                Scrie(pg, "IndexLocal", index);
                for (const char *c : {"CodGest", "CoefMat", "CoefMan", "TimpEst"})
                    CopieCamp(g.get(), pg, c);
                pg->Post();
            }
            // ProdGest stands either on the line found or on the one just posted, so its code is
            // the right parent in both cases.
            BagaManMatRez(aCodProdComp, Cod(g.get(), "CODPRODGEST"), Cod(pg, "CodProdGest"), factor, cumul, materiale);
        }
    }
    // The sheet hangs on the recipe, not on a route line, so it is copied once, outside the loop.
    BagaMas(aCodProdComp, cumul);
    BagaNorme(aCodProdComp, factor, cumul, materiale);
    m->SetTotalMat();
    m->SetTotalMan();
    m->SetTotalRez();
    ProdNormeAfterScroll();
}

// Copies what hangs on one source route line under the line Sectie of the edited recipe. Labour
// goes before materials, since a material may point to an operation. Materiale is the caller's map
// and grows with each call.
void TFrmProdComp::BagaManMatRez(int64_t Sursa, int64_t SectieSursa, int64_t Sectie, double Factor, bool Cumul,
                                 std::map<int64_t, int64_t> &Materiale)
{
    TProdCompDB *m = ProdCompDB;
    // The copied lines already hold both quantities, so the relation rules must not compute one
    // from the other again.
    TRevineLa relatii(SkipRelatieUM, true);
    const String sursa = IntToStr(Sursa), sectieSursa = IntToStr(SectieSursa);
    // Holds only the operations of this route line, so a material can be linked only within it.
    std::map<int64_t, int64_t> manopera;
    auto man =
        qlvtools::OpenSql(SqlManopera(Sursa, ", PM.Fix, PM.Nivel, PM.DECALAJ, PM.INCEPERE",
                                      "PM.CODPRODGEST = PG.CODPRODGEST", " AND PM.CODPRODGEST = " + sectieSursa));
    for (; !man->Eof(); man->Next())
    {
        TDataSet *l = m->ProdMan;
        // When adding, operations continue after the existing ones; otherwise they keep their
        // source numbers.
        const int64_t nrOp = Cumul ? m->GetIdxMan() + 1 : Cod(man.get(), "NROP");
        l->Append();
        Scrie(l, "NrOp", nrOp);
        Scrie(l, "CodProdGest", Sectie);
        PreiaManopera(man.get(), l);
        for (const char *c : {"Nivel", "Fix"})
            CopieCamp(man.get(), l, c);
        l->Post();
        // Decalaj and Incepere are written in a second edit, once the line has been posted, so the
        // source's values are the last ones set.
        l->Edit();
        for (const char *c : {"Decalaj", "Incepere"})
            CopieCamp(man.get(), l, c);
        l->Post();
        // ProdMan still stands on the new line here, which gives the pair of old and new codes.
        manopera[Cod(man.get(), "CODMAN")] = Cod(l, "CodMan");
        // The tools are read by the old operation code and added while ProdMan is on its copy.
        // Their quantities are not scaled by the factor.
        auto sdv = qlvtools::OpenSql(
            "SELECT sdv.INDEXLOCAL, sdv.CODOBIECT, sdv.CODGENERIC, sdv.CANT, sdv.PRET, sdv.CODPRODCOMP, "
            "obj.DENUMIRE, art.CODUM, art.CODARTICOL FROM <OWNER>.PRODSDV sdv INNER JOIN "
            "<OWNER>.NARTOBJ obj ON sdv.CODOBIECT = obj.CODOBIECT INNER JOIN <OWNER>.NART art ON "
            "obj.CODARTICOL = art.CODARTICOL WHERE sdv.CODPRODCOMP = " +
            sursa + " AND sdv.CODPRODMAN = " + IntToStr(Cod(man.get(), "CODMAN")) + " ORDER BY sdv.INDEXLOCAL");
        for (; !sdv->Eof(); sdv->Next())
        {
            TDataSet *s = m->ProdSDV;
            s->Append();
            for (const char *c :
                 {"IndexLocal", "CodObiect", "CodGeneric", "Cant", "Pret", "Denumire", "CodUM", "CodArticol"})
                CopieCamp(sdv.get(), s, c);
            s->Post();
        }
    }

    // A stored line without a PROCREAL counts as 100. The left joins keep materials whose object
    // or article is not found.
    auto mat =
        qlvtools::OpenSql("SELECT PM.*, ART.RELATIEUM1, OBJ.DENUMIRE, ART.CODUM UM, ART.UM1, ART.CODARTICOL, "
                          "COALESCE(PM.PROCREAL, 100) PROCREAL_SURSA FROM <OWNER>.PRODMAT PM LEFT JOIN <OWNER>.NARTOBJ "
                          "OBJ ON PM.CODOBIECT = OBJ.CODOBIECT LEFT JOIN <OWNER>.NART ART ON OBJ.CODARTICOL = "
                          "ART.CODARTICOL WHERE PM.CODPRODCOMP = " +
                          sursa + " AND PM.CODPRODGEST = " + sectieSursa + " ORDER BY PM.INDEXLOCAL");
    for (; !mat->Eof(); mat->Next())
    {
        TDataSet *l = m->ProdMat;
        const double cant = Real(mat.get(), "CANT") * Factor;
        l->Append();
        CopieCamp(mat.get(), l, "CodObiect");
        Scrie(l, "CodProdGest", Sectie);
        // Both quantity fields receive the same scaled value, whatever ProcReal is.
        Scrie(l, "CantT", cant);
        Scrie(l, "ProcReal", Real(mat.get(), "PROCREAL_SURSA"));
        Scrie(l, "Cant", cant);
        for (const char *c :
             {"PretOrig", "Pret", "D1", "D2", "D3", "CopyD1", "CopyD2", "CopyD3", "CodArticol", "CodAtribut", "Tip",
              "RelatieUM1", "Obs", "AddDim", "AddDim_Transp", "ValMat", "ValMan", "ValRegie", "PretV"})
            CopieCamp(mat.get(), l, c);
        Scrie(l, "CantUM1", Real(mat.get(), "CANTUM1") * Factor);
        CopieCamp(mat.get(), l, "Den_Obiect", "DENUMIRE");
        CopieCamp(mat.get(), l, "CodUM", "UM");
        CopieCamp(mat.get(), l, "CodUMSpec", "UM1");
        // Reads Pret back from the line, so it must follow the copying of the fields: Pret 3 and a
        // scaled quantity of 10 give 30.
        Scrie(l, "Valoare", Real(l, "Pret") * cant);
        const auto op = manopera.find(Cod(mat.get(), "CODMAN"));
        // A material tied to no copied operation gets a null link, not the source's code, which
        // would point into another recipe.
        Scrie(l, "CodMan", op != manopera.end() ? Variant(static_cast<long long>(op->second)) : Variant());
        l->Post();
        // A line without an original price gets one by taking the two additions back out of Pret:
        // 115 with AddDim 10 and AddDim_Transp 5 gives 100.
        if (Real(l, "PretOrig") == 0)
        {
            l->Edit();
            Scrie(l, "PretOrig", Real(l, "Pret") * 100 / (Real(l, "AddDim") + Real(l, "AddDim_Transp") + 100));
            l->Post();
        }
        // Recorded for every material, since the norm lines refer to materials by these source
        // codes.
        Materiale[Cod(mat.get(), "CODMAT")] = Cod(l, "CodMat");
    }

    auto rez =
        qlvtools::OpenSql("SELECT PR.CODREZ, PR.CODPRODCOMP, PR.CODOBIECT, PR.CANT, PR.PRET, PR.D1, PR.D2, PR.D3, "
                          "PR.INDEXLOCAL, PR.REZIDUU, PR.CANTUM1, ART.RELATIEUM1, OBJ.DENUMIRE, ART.CODUM UM, ART.UM1, "
                          "ART.CODARTICOL FROM <OWNER>.PRODREZ PR LEFT JOIN <OWNER>.NARTOBJ OBJ ON PR.CODOBIECT = "
                          "OBJ.CODOBIECT LEFT JOIN <OWNER>.NART ART ON OBJ.CODARTICOL = ART.CODARTICOL WHERE "
                          "PR.CODPRODCOMP = " +
                          sursa + " AND PR.CODPRODGEST = " + sectieSursa + " ORDER BY PR.INDEXLOCAL");
    for (; !rez->Eof(); rez->Next())
    {
        TDataSet *l = m->ProdRez;
        // Read before Append, as for the other lines; without adding, the source's index is kept.
        const int32_t index = Cumul ? m->GetIdxRez() + 1 : int32_t(Cod(rez.get(), "INDEXLOCAL"));
        l->Append();
        CopieCamp(rez.get(), l, "CodObiect");
        Scrie(l, "CodProdGest", Sectie);
        Scrie(l, "Cant", Real(rez.get(), "CANT") * Factor);
        for (const char *c : {"Pret", "D1", "D2", "D3", "Reziduu", "CodArticol", "RelatieUM1"})
            CopieCamp(rez.get(), l, c);
        Scrie(l, "IndexLocal", index);
        // Scaled by the same factor as Cant, which keeps the two quantities in proportion.
        Scrie(l, "CantUM1", Real(rez.get(), "CANTUM1") * Factor);
        CopieCamp(rez.get(), l, "Den_Obiect", "DENUMIRE");
        CopieCamp(rez.get(), l, "CodUM", "UM");
        CopieCamp(rez.get(), l, "CodUMSpec", "UM1");
        l->Post();
    }
}

// Appends the source's measurement lines. Those without a device are kept too, as the join to the
// objects is a left one.
void TFrmProdComp::BagaMas(int64_t Sursa, bool Cumul)
{
    TProdCompDB *m = ProdCompDB;
    auto q =
        qlvtools::OpenSql("SELECT pm.codprodmas, pm.codprodcomp, pm.descriere, pm.frecventa, pm.metoda, pm.codobiect, "
                          "pm.indexlocal, obj.denumire FROM <OWNER>.PRODMAS pm LEFT JOIN <OWNER>.NARTOBJ obj ON "
                          "pm.codobiect = obj.codobiect WHERE pm.codprodcomp = " +
                          IntToStr(Sursa) + " ORDER BY pm.indexlocal, pm.codprodmas");
    // The last index is read once and counted up here: after 4, the new lines get 5, 6 and so on.
    // Without Cumul the source's indexes are used.
    int32_t ultimul = m->GetIdxMas();
    for (; !q->Eof(); q->Next())
    {
        TDataSet *l = m->ProdMas;
        l->Append();
        for (const char *c : {"Descriere", "Frecventa", "Metoda", "CodObiect", "Denumire"})
            CopieCamp(q.get(), l, c);
        Scrie(l, "IndexLocal", Cumul ? ++ultimul : int32_t(Cod(q.get(), "INDEXLOCAL")));
        l->Post();
    }
}

void TFrmProdComp::ImportaFisaDinReteta(int64_t aCodProdComp)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdMas->Active())
        return;
    // A line under edit is posted first, so it counts among the existing ones when the new indexes
    // are given.
    InchideEditarea(m->ProdMas);
    BagaMas(aCodProdComp, true);
}

// Copies each norm, then its materials while ProdNorme stands on the copy. Materiale must already
// be complete, so this runs after all the route lines.
void TFrmProdComp::BagaNorme(int64_t Sursa, double Factor, bool Cumul, const std::map<int64_t, int64_t> &Materiale)
{
    TProdCompDB *m = ProdCompDB;
    auto n = qlvtools::OpenSql(
        "SELECT codnorma, norma, indexlocal, implicit FROM <OWNER>.PRODNORME WHERE codprodcomp = " + IntToStr(Sursa) +
        " ORDER BY indexlocal, codnorma");
    for (; !n->Eof(); n->Next())
    {
        TDataSet *l = m->ProdNorme;
        const int32_t index = Cumul ? m->GetIdxNorme() + 1 : int32_t(Cod(n.get(), "INDEXLOCAL"));
        // Opens the new norm line that the writes below fill; the index above is therefore taken
        // before it.
        NormaNoua();
        CopieCamp(n.get(), l, "Norma");
        Scrie(l, "IndexLocal", index);
        CopieCamp(n.get(), l, "Implicit");
        l->Post();
        // The inner joins leave out norm materials whose object, article or unit is not found.
        auto nm = qlvtools::OpenSql(
            "SELECT NMAT.CODNORMEMAT, NMAT.CODNORMA, NMAT.CODPRODCOMP, NMAT.CODOBIECT, NMAT.CANT, "
            "NMAT.PRET, NMAT.D1, NMAT.D2, NMAT.D3, NMAT.INDEXLOCAL, NMAT.CANTUM1, OBJ.DENUMIRE "
            "DEN_OBIECT, ART.RELATIEUM1, NUM.DEN_UM, ART.CODUM, ART.UM1 CODUMSPEC, NMAT.CODMAT FROM "
            "<OWNER>.NORMEMAT NMAT INNER JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = NMAT.CODOBIECT "
            "INNER JOIN <OWNER>.NART ART ON ART.CODARTICOL = OBJ.CODARTICOL INNER JOIN <OWNER>.NUM ON "
            "ART.CODUM = NUM.CODUM WHERE NMAT.CODNORMA = " +
            IntToStr(Cod(n.get(), "CODNORMA")) + " ORDER BY NMAT.INDEXLOCAL");
        for (; !nm->Eof(); nm->Next())
        {
            TDataSet *x = m->NormeMat;
            const int32_t indexMat = Cumul ? m->GetIdxNormeM() + 1 : int32_t(Cod(nm.get(), "INDEXLOCAL"));
            x->Append();
            // The defaults go in first, so that the source's values written after them prevail.
            ImpliciteNormaMat(x);
            CopieCamp(nm.get(), x, "CodObiect");
            Scrie(x, "Cant", Real(nm.get(), "CANT") * Factor);
            for (const char *c : {"Pret", "D1", "D2", "D3", "Den_Obiect", "RelatieUM1", "CodUM", "CodUMSpec"})
                CopieCamp(nm.get(), x, c);
            CopieCamp(nm.get(), x, "DenUM", "DEN_UM");
            Scrie(x, "IndexLocal", indexMat);
            Scrie(x, "CantUM1", Real(nm.get(), "CANTUM1") * Factor);
            Scrie(x, "Paritate", 1);
            // a material the import did not copy leaves the norm line without a link
            const auto mat = Materiale.find(Cod(nm.get(), "CODMAT"));
            Scrie(x, "CodMat", mat != Materiale.end() ? Variant(static_cast<long long>(mat->second)) : Variant());
            x->Post();
        }
    }
}

// The present labour is deleted and replaced by all the operations of the source, whatever section
// they belong to. Tools are not copied, and the quantities play no part.
void TFrmProdComp::ImportManReteta(int64_t aCodProdComp)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdMan->Active())
        return;
    TDataSet *l = m->ProdMan;
    InchideEditarea(l);
    // All the copied operations go under the current route line, or under 0 when the route is
    // empty.
    const int64_t sectie = m->ProdGest->Active() && !m->ProdGest->IsEmpty() ? Cod(m->ProdGest, "CodProdGest") : 0;
    // Turns the controls back on at any exit, so a failed query doesn't leave the grid frozen.
    struct TReactiveaza
    {
        TDataSet *d;
        ~TReactiveaza() { d->EnableControls(); }
    } reactiveaza{l};
    l->DisableControls();
    // With the filter on, only the visible operations would be deleted and the others would stay
    // beside the new ones.
    l->SetFiltered(false);
    // Deletes from the end until the table is empty; with no lines the loop doesn't start.
    for (l->Last(); !l->IsEmpty(); l->Last())
        l->Delete();
    {
        TRevineLa schimbari(m->SkipChange, true);
        // The empty condition is what takes in every section; BagaManMatRez limits the same query
        // to one.
        auto man = qlvtools::OpenSql(SqlManopera(
            aCodProdComp, ", PM.OBS", "PM.CODPRODGEST = PG.CODPRODGEST AND PM.CODPRODCOMP = PG.CODPRODCOMP", String()));
        for (; !man->Eof(); man->Next())
        {
            l->Append();
            // The source's numbering is kept, as no earlier operations remain to collide with.
            CopieCamp(man.get(), l, "NrOp", "NROP");
            Scrie(l, "CodProdGest", sectie);
            PreiaManopera(man.get(), l);
            CopieCamp(man.get(), l, "Obs");
            l->Post();
        }
    }
    // Both recalculations run after the block has released SkipChange and all the operations are
    // in place.
    m->SetTotalMan();
    m->RecalculGant();
}
