// The project printouts.
#include "production/costing/ListProiect.h"

#include "documents/inputs/ListFactIntr.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "lists/Lista.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <memory>

namespace
{
// The header's columns after the product's name, common to both lists.
const char *const Antet =
    "p.versiune AS Versiune, CAST(pers.nume || ' ' || pers.prenume AS text) AS Intocmita, "
    "to_char(p.dataproiect, 'DD.MM.YYYY') AS Data, clsp.den_claseprod AS Den_ClaseProd, "
    "CAST(CASE p.procesare WHEN 1 THEN 'Agregare' WHEN 2 THEN 'Dezagreagre' ELSE '...nedefinit...' END AS text) "
    "AS Metoda, nod0.cant AS Cant "
    "FROM <OWNER>.proiect p LEFT JOIN <OWNER>.nartobj obj ON p.codobiectprod = obj.codobiect "
    "LEFT JOIN <OWNER>.npers pers ON pers.codpers = p.intocmita "
    "LEFT JOIN <OWNER>.nclaseprod clsp ON clsp.codclaseprod = p.clasa "
    "LEFT JOIN <OWNER>.proiectnod nod0 ON p.codproiect = nod0.codproiect AND COALESCE(nod0.nodoriginal, 0) = 0 ";

// Returns an open query that the caller owns; it closes when the pointer goes out of scope.
std::unique_ptr<TQlvDBSQLTable> Deschide(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

// Tells the server package which project or order line to list. The project key is sent even when
// it is 0, the order line only when it is not, so a plain project leaves the second parameter
// unset.
void Parametri(int64_t CodProiect, int64_t CodComanda1)
{
    TQlvDBStoredProc p(nullptr);
    p.SetSqlConnection(Qlv32_MainSQLConnection);
    p.SetProcName("PKG_LIST_BASE_PROIECT.SETPARAMS");
    p.Params()[0].SetAsFloat(double(CodProiect));
    if (CodComanda1)
        p.Params()[1].SetAsFloat(double(CodComanda1));
    p.ExecProc();
}
} // namespace

TListProiect::TListProiect(int64_t aCodProiect, TComponent *Sender, int32_t aID, bool aQuietMode, TQlvListeDoc *aFrame)
    : CodProiect(aCodProiect)
{
    Id = aID;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(aID, Sender);
}

void TListProiect::ColoanaObs(String &Titlu, int &Marime) const
{
    Titlu = "Observatii reteta";
    Marime = 300;
}

// Needs A positioned on the header query's row, with the seven aliases both queries select.
void TListProiect::ParametriAntet(TDataSet *A, TDataSet *Ext, bool Rezolva)
{
    Lista->ClearParams();
    const std::pair<const char *, const char *> p[] = {
        {"Produs", "Denumire"},     {"Versiune", "Versiune"}, {"Intocmita", "Intocmita"}, {"Data", "Data"},
        {"Clasa", "Den_ClaseProd"}, {"Metoda", "Metoda"},     {"Cantitate", "Cant"}};
    for (const auto &[nume, camp] : p)
        Lista->AddParam(nume, A->FieldByName(camp)->AsString());
    // A null Ext means the extension table does not exist, and the header then has just the seven
    // values.
    if (!Ext)
        return;
    // The first two columns of the extension row are left out of the header; the others are named
    // after their fields.
    for (int i = 2; i < Ext->FieldCount(); ++i)
    {
        TField *f = Ext->Fields(i);
        String v;
        // With no extension row each parameter is still added, but blank, so the set of parameters
        // depends on the table's columns and not on its data.
        if (!Ext->IsEmpty())
            v = Rezolva ? GetValCampExt("PROIECTEXT", f->FieldName(), f->AsString()) : f->AsString();
        Lista->AddParam(f->FieldName(), v);
    }
}

void TListProiect::AdaugaParametri()
{
    // The product name goes in front because Antet starts with the column after it and runs on to
    // the last join.
    auto a =
        Deschide(String("SELECT obj.denumire AS Denumire, ") + Antet + "WHERE p.codproiect = " + IntToStr(CodProiect));
    std::unique_ptr<TQlvDBSQLTable> ext;
    // The extension table is optional, and querying it without this test would fail where it is
    // absent.
    if (ExistaTabela("PROIECTEXT"))
        ext = Deschide("SELECT * FROM <OWNER>.PROIECTEXT WHERE CodProiect = " + IntToStr(CodProiect));
    ParametriAntet(a.get(), ext.get(), true);
}

void TListProiect::SetParamsOnServer()
{
    Parametri(CodProiect, 0);
}

bool TListProiect::MakeStructure()
{
    if (!Lista)
        return false;
    Lista->IsDocument = true;
    String titlu;
    int marime = 0;
    ColoanaObs(titlu, marime);
    // The column array keeps only a pointer to this text, so the string must live until
    // AdaugaColoane has run.
    const std::string obs = titlu.toStdString();
    const TColoanaListaDoc coloane[] = {{"Obiect", "Component", ftString, 250}, {"UM", "UM", ftString, 100},
                                        {"Cant", "Cantitate", ftBCD, 0},        {"Pozitie", "Pozitie", ftBCD, 0},
                                        {"Nivel", "Nivel", ftBCD, 0},           {"Ordine", "Ordine", ftString, 250},
                                        {"Obs", obs.c_str(), ftString, marime}};
    AdaugaColoane(Lista, coloane);
    AdaugaParametri();
    // The server has to know its project or order line before InitforDoc is given the procedure
    // that fills the rows. Both this call and AdaugaParametri are virtual, which is how the
    // equivalents list reuses this method.
    SetParamsOnServer();
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_PROD", "PKG_LIST_BASE_PROIECT.PROCESSLIST", String(),
                             true);
}

// The base gets project 0 because the project is found through the order line; CodComanda1 must be
// set before MakeStructure.
TListProiectEchiv::TListProiectEchiv(TComponent *Sender, int32_t aID, bool aQuietMode, TQlvListeDoc *aFrame)
    : TListProiect(0, Sender, aID, aQuietMode, aFrame)
{
}

void TListProiectEchiv::ColoanaObs(String &Titlu, int &Marime) const
{
    Titlu = "Observatii";
    Marime = 250;
}

void TListProiectEchiv::AdaugaParametri()
{
    const String linie = IntToStr(CodComanda1);
    // Reuses Antet by swapping its FROM clause for one that starts at the order line. The searched
    // text must match Antet exactly, including the trailing space, otherwise c1 is never defined
    // and the query fails.
    auto a = Deschide("SELECT COALESCE(obje.denumire, obj.denumire) AS Denumire, c1.codproiect AS CodProiectLinie, " +
                      StringReplace(Antet, "FROM <OWNER>.proiect p ",
                                    "FROM <OWNER>.comanda1 c1 INNER JOIN <OWNER>.proiect p ON p.codproiect = "
                                    "c1.codproiect ",
                                    {}) +
                      "LEFT JOIN <OWNER>.nodechiv echiv ON echiv.codproiectnod = nod0.codproiectnod AND "
                      "echiv.codcomanda1 = " +
                      linie +
                      " LEFT JOIN <OWNER>.nartobj obje ON echiv.codobiect = obje.codobiect "
                      "WHERE c1.codcomanda1 = " +
                      linie);
    // The extension row belongs to the project found on the order line; an empty header falls back
    // to key 0.
    std::unique_ptr<TQlvDBSQLTable> ext;
    if (ExistaTabela("PROIECTEXT"))
        ext = Deschide(" SELECT CC.*  FROM    <OWNER>.PROIECTEXT CC  WHERE CC.CodProiect = " +
                       IntToStr(a->IsEmpty() ? 0 : a->FieldByName("CodProiectLinie")->AsLargeInt()));
    // Here the extension values are printed as stored, without resolving lookups.
    ParametriAntet(a.get(), ext.get(), false);
}

void TListProiectEchiv::SetParamsOnServer()
{
    Parametri(0, CodComanda1);
}

bool TListProiectEchiv::MakeStructure()
{
    // Must be set before the base method builds the list; a null list is left for the base, which
    // returns false.
    if (Lista)
        Lista->ReadParamsFromOracle = true;
    return TListProiect::MakeStructure();
}
