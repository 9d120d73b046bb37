// The save checks of a recipe (header, lines, default and generic marks, recipes used by projects) and the checks
// before a recipe is deleted.
#include "production/data/NProdCompDB.h"
#include "production/data/NProiectDB.h"
#include "production/data/RetetaCampuri.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace retete_validare
{
using namespace reteta;
}
namespace retete_validare
{
// Kinds of message, passed as the second argument of Mesaj. The answer is read just for Intrebare,
// through the lambda da in the save check.
enum : int32_t
{
    Eroare = 0,
    Avertizare = 1,
    Intrebare = 2,
    Info = 3
};

// The table walked from its first row; the walk stops at the first fault with that row current.
template <class F> bool Fiecare(TDataSet *t, F ok)
{
    // A table that is not open counts as correct, so a check built on this passes when its detail
    // was never loaded.
    if (!t->Active())
        return true;
    PosteazaDacaEditeaza(t);
    for (t->First(); !t->Eof(); t->Next())
        if (!ok(t))
            return false;
    return true;
}

TQlvSQLConnection *ConexiuneRetete()
{
    return Qlv32_MainSQLConnection;
}

// Null becomes 0, so for a query on a key, 0 means that nothing was found. The value passes
// through a double and is rounded, not cut, so 41.9999 gives 42.
int64_t ScalarRetete(const String &Sql)
{
    const Variant v = ConexiuneRetete()->ExecSQLScalar(Sql);
    return v.IsNull() ? 0 : static_cast<int64_t>(std::llround(v.AsFloat()));
}
} // namespace retete_validare
using namespace retete_validare;
using namespace reteta;

// ---- line checks

bool TProdCompDB::MatOK()
{
    // The header's product is read once, before the walk, and each line is compared with it.
    const int64_t produs = Cod(ProdComp, "CodObiect");
    return Fiecare(ProdMat,
                   [&](TDataSet *t)
                   {
                       if (!TestAsInteger(t->FieldByName("CodObiect"), 0,
                                          "Exista inregistrari de materiale cu articol necompletat !", nullptr) ||
                           !TestAsFloat(t->FieldByName("Cant"), 0,
                                        "Exista inregistrari de materiale cu cantitati neintroduse !", nullptr) ||
                           !TestAsInteger(t->FieldByName("Tip"), 0, "Tip necompletat", nullptr))
                           return false;
                       const int64_t tip = Cod(t, "Tip");
                       // Types 1 and 2 may not name the recipe's own product, since the recipe
                       // would then consume what it makes. Lines of other types may.
                       if (Cod(t, "CodObiect") == produs && (tip == 1 || tip == 2))
                       {
                           Mesaj("Produsul retetei nu poate fi si articol consumat de tip complex !", Eroare,
                                 "Atentie");
                           return false;
                       }
                       return true;
                   });
}

// Checks the resulting products as MatOK does the materials. The product itself is barred as a
// result just for the type tipreteta::Agregare; for other types the comparison is skipped.
bool TProdCompDB::RezOK()
{
    const int64_t produs = Cod(ProdComp, "CodObiect");
    const bool agregare = Cod(ProdComp, "TipReteta") == tipreteta::Agregare;
    return Fiecare(ProdRez,
                   [&](TDataSet *t)
                   {
                       if (!TestAsInteger(t->FieldByName("CodObiect"), 0,
                                          "Exista inregistrari de produse reziduale cu articol necompletat !",
                                          nullptr) ||
                           !TestAsFloat(t->FieldByName("Cant"), 0,
                                        "Exista inregistrari de produse reziduale cu cantitati neintroduse !", nullptr))
                           return false;
                       if (agregare && Cod(t, "CodObiect") == produs)
                       {
                           Mesaj("Produsul retetei nu poate fi si articol rezultat !", Eroare, "Atentie");
                           return false;
                       }
                       return true;
                   });
}

bool TProdCompDB::ManOK()
{
    const bool skipTU = FlagOk("SkipTU.dat");
    if (!Fiecare(ProdMan,
                 [&](TDataSet *t)
                 {
                     if (!TestAsInteger(t->FieldByName("NrOp"), 0, "Index operatie necompletat !``", nullptr) ||
                         !TestAsInteger(t->FieldByName("CodOp"), 0, "Operatie necompletata !", nullptr) ||
                         !TestAsInteger(t->FieldByName("CodLoc"), 0, "Loc de munca necompletat !", nullptr) ||
                         !TestAsInteger(t->FieldByName("CodTarif"), 0, "Grad de dificultate necompletat !", nullptr) ||
                         !TestAsFloat(t->FieldByName("BPS"), 0, "BPS invalid", nullptr))
                         return false;
                     // One second is 1/60 = 0.01667 of a minute, so the limit treats TU as
                     // minutes. A TU of 0.01, or 0.6 seconds, brings up the warning; 0.05, or 3
                     // seconds, does not.
                     if (Real(t, "TU") < 0.017)
                     {
                         Mesaj("Timp unitar mai mic de 1 secunda !#Recomandam unificarea operatiilor scurte de pe "
                               "acelasi loc de munca...",
                               Avertizare, "Atentie");
                         // With the SkipTU.dat flag the message is just a warning and the walk
                         // goes on to the next operation. Without it the walk stops here and the
                         // save is refused.
                         return skipTU;
                     }
                     return true;
                 }))
        return false;
    // The header's duration matters only when there are operations, so a recipe without any may
    // keep it at zero.
    if (ProdMan->Active() && !ProdMan->IsEmpty() &&
        !TestAsFloat(ProdComp->FieldByName("Durata"), 0, "Durata executie 0 (zero) !``", nullptr))
        return false;
    return true;
}

bool TProdCompDB::GestOK()
{
    PosteazaDacaEditeaza(ProdGest);
    // A closed table counts as having no rows and is refused, unlike in the checks that go through
    // Fiecare, where it passes.
    const int n = ProdGest->Active() ? ProdGest->RecordCount() : 0;
    if (n == 0)
    {
        Mesaj("Selecteaza cel putin o sectie de executie !", Eroare, "Atentie");
        return false;
    }
    int zero = 0;
    for (ProdGest->First(); !ProdGest->Eof(); ProdGest->Next())
        if (Cod(ProdGest, "CodGest") == 0)
        {
            // With a single row the user has simply not chosen a section yet, so the text asks for
            // one; with several it says that some are undefined.
            Mesaj(n == 1 ? "Selecteaza cel putin o sectie de executie !" : "Exista sectii nedefinte !", Eroare,
                  "Atentie");
            return false;
        }
    if (Constanta("AlertaTimpEst") == 1)
    {
        for (ProdGest->First(); !ProdGest->Eof(); ProdGest->Next())
            zero += Real(ProdGest, "TimpEst") == 0 ? 1 : 0;
        // One section without an estimated time is accepted; the second one refuses the save. This
        // applies only while the constant AlertaTimpEst is 1.
        if (zero > 1)
        {
            Mesaj("Prea multe gestiuni cu timp estimat 0(zero)!", Eroare, "Atentie");
            return false;
        }
    }
    return true;
}

bool TProdCompDB::EchivOK()
{
    if (!Fiecare(ProdMatEchiv,
                 [&](TDataSet *t)
                 {
                     // The fraction is dropped before the test, so 0.4 counts as zero and is
                     // refused, while 1.5 passes as 1.
                     if (std::trunc(Real(t, "Paritate")) == 0)
                     {
                         Mesaj("Paritate nula !", Eroare, String());
                         return false;
                     }
                     return true;
                 }))
        return false;
    // Priorities must be unique within one material, not across the recipe. The pairs (7, 1) and
    // (8, 1) may stand together, but a second (7, 1) makes insert report false and ends the walk
    // on that row.
    std::set<std::pair<int64_t, int64_t>> vazute;
    return Fiecare(ProdMatEchiv,
                   [&](TDataSet *t)
                   {
                       if (!vazute.insert({Cod(t, "CodMat"), Cod(t, "Ordine")}).second)
                       {
                           Mesaj("Exista duplicate in prioritatile echivalentelor !", Eroare, String());
                           return false;
                       }
                       return true;
                   });
}

bool TProdCompDB::NormeOK()
{
    if (!ProdNorme->Active())
        return true;
    PosteazaDacaEditeaza(NormeMat);
    // Lines are counted per norm in one pass, so the walk over the norms below needs no search of
    // its own.
    std::map<int64_t, int> materiale;
    if (NormeMat->Active())
    {
        TMemTable *c = NormeMat->Clone();
        // The count must take in the lines of all norms, so a filter on the clone is lifted;
        // otherwise norms whose lines it hides would look empty.
        if (c->Filtered())
            c->SetFiltered(false);
        for (c->First(); !c->Eof(); c->Next())
            ++materiale[Cod(c, "CodNorma")];
    }
    return Fiecare(ProdNorme,
                   [&](TDataSet *t)
                   {
                       if (Trim(t->FieldByName("Norma")->AsString()).isEmpty())
                       {
                           Mesaj("Denumire norma lipsa !", Eroare, "Atentie");
                           return false;
                       }
                       // A norm without lines has no entry in the map; the lookup creates one with
                       // 0, which is the case refused here.
                       if (materiale[Cod(t, "CodNorma")] == 0)
                       {
                           Mesaj("Norma de aprovizionare goala !", Eroare, "Atentie");
                           return false;
                       }
                       return true;
                   });
}

// At most one material may have a positive optimum consumption. Zero means not set and does not
// count; a closed table passes.
bool TProdCompDB::ConsumOK()
{
    int n = 0;
    PosteazaDacaEditeaza(ProdMat);
    if (!ProdMat->Active())
        return true;
    for (ProdMat->First(); !ProdMat->Eof(); ProdMat->Next())
    {
        const double c = Real(ProdMat, "Consum");
        if (c < 0)
        {
            Mesaj("Consum optim invalid !", Eroare, String());
            // Ten puts n beyond the limit tested at the end, so a negative value refuses the save
            // whatever the later lines hold.
            n = 10;
        }
        else if (c > 0)
        {
            ++n;
            if (n > 1)
            {
                Mesaj("Exista mai multe materiale definite cu consum optim !", Eroare, String());
                break;
            }
        }
    }
    return n < 2;
}

// ---- what the stored recipe and the projects say

bool TProdCompDB::ProdusCantModificat()
{
    // True when a stored recipe is used by project nodes and its product or quantity in the module
    // differs from the stored one. A recipe without a key has not been saved, so no project can
    // hold it.
    const int64_t cod = CodReteta();
    if (cod < 1)
        return false;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ConexiuneRetete());
    q.SetSQLText("SELECT PC.CODOBIECT, PC.CANT FROM PRODCOMP PC INNER JOIN PROIECTNOD PN ON PN.CODRETETA = "
                 "PC.CODPRODCOMP WHERE PC.CODPRODCOMP = " +
                 IntToStr(cod));
    q.Open();
    if (q.IsEmpty())
        return false;
    // The join gives one row per project node, but the recipe's own columns are the same in all of
    // them, so the first row is enough.
    return Cod(&q, "CODOBIECT") != Cod(ProdComp, "CodObiect") || Real(&q, "CANT") != Real(ProdComp, "Cant");
}

bool TProdCompDB::LotOptimModificat(bool &PotModificaLotOptim)
{
    // Set before the early returns, so a new recipe or one no longer stored comes out as free to
    // change.
    PotModificaLotOptim = true;
    const int64_t cod = CodReteta();
    if (cod < 1)
        return false;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ConexiuneRetete());
    q.SetSQLText("SELECT PC.CANT, (SELECT COUNT(*) FROM PROIECTNOD PN WHERE PN.CODRETETA = PC.CODPRODCOMP AND "
                 "PN.NODORIGINAL > 0) SEMI FROM PRODCOMP PC WHERE PC.CODPRODCOMP = " +
                 IntToStr(cod));
    q.Open();
    if (q.IsEmpty())
        return false;
    // The two answers are independent: the result says whether the quantity differs, the parameter
    // whether a change would be allowed. One node with NODORIGINAL above 0 is enough to forbid it.
    PotModificaLotOptim = Cod(&q, "SEMI") == 0;
    return Real(&q, "CANT") != Real(ProdComp, "Cant");
}

// True when each material line with Tip below 3 has a generic recipe for its product that is
// operated, not cancelled and of TipReteta 1. It sends one query per such line and stops at the
// first that lacks one. A recipe with no such lines passes.
bool TProdCompDB::TestExistSemifGenerice()
{
    PosteazaDacaEditeaza(ProdMat);
    if (!ProdMat->Active())
        return true;
    TMemTable *c = ProdMat->Clone();
    // The filter is lifted so that lines hidden from the user are tested as well.
    if (c->Filtered())
        c->SetFiltered(false);
    for (c->First(); !c->Eof(); c->Next())
        if (Cod(c, "Tip") < 3 &&
            ScalarRetete("SELECT CODPRODCOMP FROM PRODCOMP WHERE GENERIC = 1 AND OPERAT = 1 AND COALESCE(Anulat,0) = 0 "
                   "AND TipReteta = 1 AND CODOBIECT = " +
                   IntToStr(Cod(c, "CodObiect"))) == 0)
            return false;
    return true;
}

// Looks at stored rows only. The stored row of the recipe being saved is counted too, and so are
// cancelled recipes, since there is no condition on either.
bool TProdCompDB::NuExistaGenerica(int64_t aCodObiect)
{
    return ScalarRetete("SELECT COUNT(*) FROM PRODCOMP WHERE Generic = 1 and CODObiect = " + IntToStr(aCodObiect)) == 0;
}

bool TProdCompDB::NuExistaImplicita(int64_t aCodObiect)
{
    return ScalarRetete("SELECT COUNT(*) FROM PRODCOMP WHERE Implicit = 1 and CODObiect = " + IntToStr(aCodObiect)) == 0;
}

namespace retete_validare
{
bool MaiMulteAlte(int64_t Cod, int64_t Obiect, const char *Marca)
{
    // The limit is above 1, so it takes at least two other marked recipes to give true; a single
    // one gives false. Marca becomes a column name in the query, so it must be a column of
    // PRODCOMP.
    return ScalarRetete("SELECT COUNT(*) FROM PRODCOMP WHERE codprodcomp <> " + IntToStr(Cod) + " and " + Marca +
                  " = 1 and CODObiect = " + IntToStr(Obiect)) > 1;
}

// The stored lines of the recipe differ from those of the module.
bool MaterialeModificate(TQlvDBDetailTable *Mat, int64_t Reteta)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ConexiuneRetete());
    q.SetSQLText("SELECT * FROM PRODMAT WHERE CODPRODCOMP = " + IntToStr(Reteta) + " order by indexlocal");
    q.Open();
    PosteazaDacaEditeaza(Mat);
    TMemTable *c = Mat->Clone();
    if (c->Filtered())
        c->SetFiltered(false);
    // Comparing the counts first catches added and deleted lines. After that, the search for each
    // stored line among those of the module is enough to find a replaced one.
    if (q.RecordCount() != c->RecordCount())
        return true;
    for (q.First(); !q.Eof(); q.Next())
    {
        bool gasit = false;
        // A line is the same when key, position and product all agree, so moving a line to another
        // IndexLocal already counts as a change.
        for (c->First(); !c->Eof() && !gasit; c->Next())
            if (Cod(c, "CodMat") == Cod(&q, "CODMAT") && Cod(c, "IndexLocal") == Cod(&q, "INDEXLOCAL") &&
                Cod(c, "CodObiect") == Cod(&q, "CODOBIECT"))
            {
                gasit = true;
                if (Real(c, "Cant") != Real(&q, "CANT"))
                    return true;
                // Only the side of the limit matters: going from Tip 1 to 2 is no change, from 2
                // to 3 it is.
                if ((Cod(c, "Tip") <= 2) != (Cod(&q, "TIP") <= 2))
                    return true;
            }
        if (!gasit)
            return true;
    }
    return false;
}

// Works like MaterialeModificate but compares operation, workplace and tariff only. New times,
// such as another TU, do not count as a change, and neither does a new order.
bool OperatiiModificate(TQlvDBDetailTable *Man, int64_t Reteta)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ConexiuneRetete());
    q.SetSQLText("SELECT * FROM PRODMAN WHERE CODPRODCOMP = " + IntToStr(Reteta) + " order by indexlocal");
    q.Open();
    PosteazaDacaEditeaza(Man);
    TMemTable *c = Man->Clone();
    if (c->Filtered())
        c->SetFiltered(false);
    if (q.RecordCount() != c->RecordCount())
        return true;
    for (q.First(); !q.Eof(); q.Next())
    {
        bool gasit = false;
        for (c->First(); !c->Eof() && !gasit; c->Next())
            gasit = Cod(c, "CodOp") == Cod(&q, "CODOP") && Cod(c, "CodLoc") == Cod(&q, "CODLOC") &&
                    Cod(c, "CodTarif") == Cod(&q, "CODTARIF");
        if (!gasit)
            return true;
    }
    return false;
}
} // namespace retete_validare
using namespace retete_validare;

// Asks the database to set or clear the mark. False covers both a refusal by the procedure and an
// error on the way, so callers cannot tell the two apart.
bool TProdCompDB::TryToUpdateImplicit(int64_t aCodProdComp, int32_t Implicit)
{
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(ConexiuneRetete());
        sp.SetProcName("PKG_PRODCOMP.UPDATEIMPLICIT");
        // Parameter 0 holds the function's result, so the arguments start at 1.
        sp.Params()[1].SetAsFMTBCD(TBcd(aCodProdComp));
        sp.Params()[2].SetAsFMTBCD(TBcd(int64_t(Implicit)));
        sp.ExecProc();
        return sp.Params()[0].AsBoolean();
    }
    catch (const Exception &)
    {
        // the caller decides what a refused change means; no message here
        return false;
    }
}

// Same contract as TryToUpdateImplicit, for the generic mark: the result is in parameter 0, and an
// error reads as a refusal.
bool TProdCompDB::TryToUpdateGeneric(int64_t aCodProdComp, int32_t Generic)
{
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(ConexiuneRetete());
        sp.SetProcName("PKG_PRODCOMP.UPDATEGENERIC");
        sp.Params()[1].SetAsFMTBCD(TBcd(aCodProdComp));
        sp.Params()[2].SetAsFMTBCD(TBcd(int64_t(Generic)));
        sp.ExecProc();
        return sp.Params()[0].AsBoolean();
    }
    catch (const Exception &)
    {
        // the caller decides what a refused change means; no message here
        return false;
    }
}

// ---- the save

void TProdCompDB::ProdCompValidatePost(TObject *, bool &CanPost)
{
    TDataSet *h = ProdComp;
    // Refusing takes two steps, clearing CanPost and leaving the method. The lambda returns
    // nothing, so "return refuz()" does both in one statement. CanPost is not set to true anywhere
    // here.
    const auto refuz = [&]
    {
        CanPost = false;
    };
    const auto da = [&](const String &m) { return Mesaj(m, Intrebare, String()) == mrYes; };
    const auto scrie = [&](const char *c, int v) { h->FieldByName(c)->SetAsInteger(v); };

    if (!TestAsInteger(h->FieldByName("CodObiect"), 0, "selecteaza produsul compus !", nullptr))
        return refuz();
    if (h->FieldByName("Data")->IsNull())
    {
        Mesaj("Introdu data inregistrarii retetei !", Eroare, "Atentie");
        return refuz();
    }
    // The identifier is required while the constant is 0 or 1; a higher value makes it optional.
    if (Constanta("RetetaDesenISO") <= 1 && Trim(h->FieldByName("Obs")->AsString()).isEmpty())
    {
        Mesaj("Introdu identificatorul Reteta/Desen/ISO ...", Eroare, "Atentie");
        return refuz();
    }
    if (Real(h, "Cant") == 0)
    {
        Mesaj("Introdu cantitatea la lot optim!", Eroare, "Atentie");
        return refuz();
    }
    // The checks stop at the first that fails, so the user gets the message of one check at a
    // time. For those that walk a table with Fiecare, the faulty row is left current.
    if (!MatOK() || !RezOK() || !ManOK() || !GestOK() || !EchivOK() || !NormeOK() || !ConsumOK())
        return refuz();

    const int64_t cod = Cod(h, "CodProdComp"), obiect = Cod(h, "CodObiect");
    const int32_t tip = int32_t(Cod(h, "TipReteta"));
    // A recipe marked generic must be active, operated and not informative. This comes before the
    // marks of other recipes are touched, so an unfit one cannot take the mark from them.
    if (Cod(h, "Generic") == 1)
    {
        if (Cod(h, "Inactiv") == 1)
        {
            Mesaj("Reteta generica Inactiva !", Avertizare, "Atentie");
            return refuz();
        }
        if (Cod(h, "Operat") != 1)
        {
            Mesaj("Reteta generica neoperata !", Avertizare, "Atentie");
            return refuz();
        }
        if (Cod(h, "Invizibila") == 1)
        {
            Mesaj("Reteta generica informativa !", Avertizare, "Atentie");
            return refuz();
        }
    }
    // RetetaImplicita gives the key of another default recipe for this product and type, or 0. If
    // the user agrees, the other one loses its mark. If that is refused, this recipe can still be
    // saved without the mark, or not at all.
    if (Cod(h, "Implicit") == 1)
        if (const int64_t r = RetetaImplicita(obiect, tip, cod); r != 0)
        {
            if (!da("Exista alta reteta implicita pentru acelasi articol !##Continui salvarea ca reteta implicita ?"))
                return refuz();
            if (TryToUpdateImplicit(r, 0))
            {
                if (IQlvDBTableView *v = ProdComp->View())
                    v->ViewRefreshRecord(Cod(ProdComp, "CodProdComp"));
            }
            else if (da("Reteta implicita anterioara nu poate fi editata # Salvam reteta actuala fara implicita ?"))
                scrie("Implicit", 0);
            else
                return refuz();
        }
    // Runs only when the mark is newly set, that is Generic 1 with GenericInitial 0. A recipe that
    // was generic from the start is not put through the exchange again.
    if (Cod(h, "Generic") == 1 && Cod(h, "GenericInitial") == 0)
    {
        if (TestExistSemifGenerice())
        {
            const int64_t r = RetetaGenerica(obiect, tip, cod);
            if (TryToUpdateGeneric(r, 0))
            {
                if (IQlvDBTableView *v = ProdComp->View())
                    v->ViewRefreshRecord(Cod(ProdComp, "CodProdComp"));
                // The projects are touched only after the procedure has accepted the change, first
                // for the former generic recipe and then for this one.
                NProiectDB::ResetGenericProiecte(r);
                NProiectDB::SetGenericPrj(cod);
            }
            else if (da("Reteta generica anterioara nu poate fi editata##Salvez reteta actuala ca negenerica ?"))
                scrie("Generic", 0);
            else
                return refuz();
        }
        else if (da("Exista semifabricate care nu au reteta generica ##Salvez retata actuala ca negenerica ?"))
            scrie("Generic", 0);
        else
            return refuz();
    }
    if (ProdusCantModificat())
    {
        Mesaj("Nu poti modifica produsul/lotul optim !##Exista proiecte asociate!``", Eroare, "Atentie");
        return refuz();
    }
    // Only with the constant at 1 are changes of lot and materials weighed against the projects
    // that use the recipe.
    if (Constanta("RetPrjModif") == 1)
    {
        bool poate = true;
        const bool lot = LotOptimModificat(poate);
        if (lot && !poate)
        {
            Mesaj("Nu pot modifica lotul optim !##Exista semifabricate in structurile de proiecte !``", Eroare,
                  "Atentie");
            return refuz();
        }
        // A recipe without a key has no stored lines to compare, so the key is tested first and
        // MaterialeModificate does not run for it.
        if (cod > 0 && (MaterialeModificate(ProdMat, cod) || (lot && poate)))
        {
            if (!NProiectDB::CanModifyProj(cod, CmdDocs))
            {
                Mesaj("Reteta implicata in proiecte functionale ## Modificarea materialelor este imposibila !",
                      Avertizare, "Atentie");
                return refuz();
            }
            if (!da("Modificarea materialelor implica#modificarea proiectelor nefunctionale care contin reteta## "
                    "Continui ?"))
                return refuz();
            // The lock comes last, after the projects allow the change and the user has agreed, so
            // a declined save does not ask for one.
            if (!NProiectDB::LockProj(cod))
            {
                Mesaj("Proiecte in editare !## Salvare imposibila !", Eroare, "Atentie");
                return refuz();
            }
        }
    }
    // The conditions go from cheap to costly: the projects are asked only when the recipe is
    // stored, the constant does not lift the check and the operations really differ.
    if (cod > 0 && Constanta("CanModifyMan") != 1 && OperatiiModificate(ProdMan, cod) &&
        !NProiectDB::CanModifyProj(cod, CmdDocs))
    {
        Mesaj("Reteta implicata in proiecte functionale !##Modificare imposibila !", Avertizare, "Atentie");
        return refuz();
    }
    // The constant RetValidUM1 chooses the outcome: 1 refuses the save, 3 only warns, other values
    // skip the check. A header without a quantity in the specific unit is not checked.
    if (Real(h, "CantUM1") > 0)
        if (const int64_t um1 = Constanta("RetValidUM1"); um1 == 1 || um1 == 3)
        {
            const bool agregare = tip == tipreteta::Agregare;
            TQlvDBDetailTable *t = agregare ? ProdMat : ProdRez;
            double suma = 0;
            if (t->Active())
            {
                PosteazaDacaEditeaza(t);
                TMemTable *c = t->Clone();
                // The sum must cover all lines, including those a filter would hide.
                if (c->Filtered())
                    c->SetFiltered(false);
                for (c->First(); !c->Eof(); c->Next())
                    suma += Real(c, "CantUM1");
            }
            const double antet = Real(h, "CantUM1");
            // In an aggregation the materials must add up to at least the product: with a header
            // of 10, a sum of 8 is wrong. In a disaggregation the results may not exceed it: with
            // 10, a sum of 12 is wrong. Equal amounts pass, and other types are not judged.
            const bool gresit = agregare ? suma < antet : (tip == tipreteta::Dezagregare && suma > antet);
            if (gresit)
            {
                Mesaj(agregare ? "Cantitatea in UM specifica a produsului#este mai mare decat cantitatea totala a "
                                 "materialelor !"
                               : "Cantitatea in UM specifica a produsului#este mai mica decat cantitatea totala a "
                                 "rezultatelor !",
                      um1 == 1 ? Eroare : Avertizare, "Atentie");
                if (um1 == 1)
                    return refuz();
            }
        }
    // These two messages do not stop the save. They appear when at least two other recipes of the
    // product carry the mark and this one does not.
    if (MaiMulteAlte(cod, obiect, "Generic") && Cod(h, "Generic") != 1)
        Mesaj("Generice multiple in retetele articolului !!!", Avertizare, "Atentie");
    if (MaiMulteAlte(cod, obiect, "Implicit") && Cod(h, "Implicit") != 1)
        Mesaj("Implicite multiple in retetele articolului !!!", Avertizare, "Atentie");
    // A recipe that is neither generic nor cancelled gets the mark by itself when no stored recipe
    // of the product has it. The value is written into the header here and goes in with the save
    // under way; the user is only informed.
    if (Cod(h, "Generic") != 1 && Cod(h, "Anulat") == 0)
    {
        const char *mesajGeneric = "Retea indeplineste conditia de generica si va fi salvata ca generica##Daca doresti "
                                   "alta reteta ca generica#trebuie bifata manual acea reteta !";
        if (cod < 1)
        {
            if (NuExistaGenerica(obiect) && TestExistSemifGenerice())
            {
                scrie("Generic", 1);
                Mesaj(mesajGeneric, Info, String());
            }
        }
        else if (NuExistaGenerica(obiect) && Cod(h, "GenericInitial") == 1)
        {
            // A recipe that began as generic gets the mark back without the test on its materials,
            // which the branches on either side require.
            scrie("Generic", 1);
            Mesaj("Reteta curenta este bifata implict ca si Generica. ##Daca doresti alta reteta ca generica trebuie "
                  "bifata manual acea reteta",
                  Info, String());
        }
        else if (NuExistaGenerica(obiect) && TestExistSemifGenerice())
        {
            scrie("Generic", 1);
            Mesaj(mesajGeneric, Info, String());
        }
    }
    // The default mark follows the same idea but needs no test of the materials. With
    // ImplicitInitial at 1 on a stored recipe, the mark is not put back.
    if (Cod(h, "Implicit") != 1 && Cod(h, "Anulat") == 0 && NuExistaImplicita(obiect))
    {
        if (cod < 1)
        {
            scrie("Implicit", 1);
            Mesaj("Reteta curenta va fi bifata automat ca implicita !", Info, String());
        }
        else if (Cod(h, "ImplicitInitial") == 0)
        {
            scrie("Implicit", 1);
            Mesaj("Reteta curenta este bifata automat ca Implicita. ##Daca doresti alta reteta ca Implicita trebuie "
                  "bifata manual acea reteta !",
                  Info, String());
        }
    }
    // Acts only on the change from active to inactive, so saving a recipe that was already
    // inactive does not touch its projects again.
    if (Cod(h, "Inactiv") == 1 && Cod(h, "InactivInitial") == 0)
    {
        Mesaj("Setarea retetei curente ca \"Inactiva\" are ca efect ##setarea tuturor proiectelor in care aceasta "
              "este implicata ca \"Inactive\" !",
              Info, String());
        NProiectDB::SetActivPeProiecte(cod, 0);
    }
}

// ---- deletion

void TProdCompDB::ProdCompBeforeNetDelete(TDataSet *)
{
    TDataSet *v = ProdComp->CurrentViewDataset();
    // The row shown in the view is preferred when there is one; otherwise the module's own header
    // row gives the key.
    TDataSet *r = v && v->Active() && !v->IsEmpty() ? v : static_cast<TDataSet *>(ProdComp);
    const int64_t cod = Cod(r, "CodProdComp");
    const String c = IntToStr(cod);
    // Use in a project or in an order forbids the deletion. Abort raises a silent exception, so
    // nothing after it runs and the message just shown is the only one.
    if (ScalarRetete("SELECT count(*) NR FROM PROIECTNOD WHERE CodReteta = " + c) > 0)
    {
        Mesaj("Reteta face parte dintr-un proiect complex !# Stergere imposibila !", Eroare, "Atentie");
        Abort();
    }
    if (ScalarRetete("SELECT count(*) NR FROM COMANDA1 WHERE CodReteta = " + c) > 0)
    {
        Mesaj("Reteta este selectata intr-o comanda !# Stergere imposibila !", Eroare, "Atentie");
        Abort();
    }
    // the stored row decides: the view may show a row the module has not loaded
    TQlvDBSQLTable antet(nullptr);
    antet.SetConnection(ConexiuneRetete());
    antet.SetSQLText("SELECT TipReteta, CODOBIECT, COALESCE(GENERIC,0) GENERIC, COALESCE(IMPLICIT,0) IMPLICIT FROM "
                     "PRODCOMP WHERE CODPRODCOMP = " +
                     c);
    antet.Open();
    // With no stored row there are no marks to protect or hand on, so the deletion may go ahead.
    if (antet.IsEmpty())
        return;
    TQlvDBSQLTable alte(nullptr);
    alte.SetConnection(ConexiuneRetete());
    // The other recipes of the same type and product, newest first. The order matters below, where
    // the first that accepts the default mark keeps it.
    alte.SetSQLText("SELECT CODPRODCOMP FROM PRODCOMP WHERE TipReteta = " + IntToStr(Cod(&antet, "TIPRETETA")) +
                    " AND CODOBIECT = " + IntToStr(Cod(&antet, "CODOBIECT")) + " AND CodProdComp <> " + c +
                    " ORDER BY DATA DESC ");
    alte.Open();
    // A generic recipe is protected only while others exist for the product; when it is the last
    // one, it may be deleted.
    if (Cod(&antet, "GENERIC") == 1 && !alte.IsEmpty())
    {
        Mesaj("Reteta generica !##Stergere imposibila !", Eroare, "Atentie");
        Abort();
    }
    // The default mark is handed on before the row goes. A recipe that refuses it is passed over
    // for the next older one, and if all refuse, the deletion still continues.
    if (Cod(&antet, "IMPLICIT") == 1)
        for (alte.First(); !alte.Eof(); alte.Next())
            if (TryToUpdateImplicit(Cod(&alte, "CODPRODCOMP"), 1))
                break;
}
