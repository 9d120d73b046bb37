// The printouts of an offer, of its pro-forma and of a voucher.
#include "sales/offers/ListOferta.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvListeDoc.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"

namespace
{
// One printed column: the name the list stores it under, the heading the user reads, a type letter
// and a width. The constant tables below are walked in order by the MakeStructure methods, so
// moving an entry moves its column in the list's field order.
struct TColoana
{
    const char *Nume, *Titlu;
    char Tip; // 'S' text, 'N' number, 'T' time stamp
    // Zero for every number and time stamp in the tables below; only text columns give a width.
    int32_t Latime;
};

// Turns the type letter into a field type. Letters other than 'S' and 'T' fall through to ftBCD,
// so a mistyped letter yields a numeric column rather than an error.
void Adauga(TQlvLista *l, const TColoana &c)
{
    l->AddField(c.Nume, c.Titlu, c.Tip == 'S' ? ftString : c.Tip == 'T' ? ftDateTime : ftBCD, c.Latime,
                {ctStandard});
}

const TColoana kOferta[] = {
    {"ART", "Denumire", 'S', 200}, {"UM", "UM", 'S', 100}, {"CANTMIN", "Cantitate minima", 'N', 0},
    {"PRET", "Pret unitar", 'N', 0}, {"ADAOS", "%Adaos", 'N', 0}, {"DISC", "%Discount/Majorare", 'N', 0},
    {"OBS", "Observatii Articol", 'S', 200}, {"ZileC", "Zile comanda", 'N', 0}, {"ZileL", "Zile livrare", 'N', 0},
    {"DenLaCli", "Denumire la client", 'S', 200}, {"CodLaCli", "Cod la client", 'S', 100},
    {"CodListat", "Cod listat", 'S', 100}, {"UM1", "UM specifica", 'S', 100},
    {"CANT1", "Cant UM specifica", 'N', 0}, {"D1", "D1", 'N', 0}, {"D2", "D2", 'N', 0}, {"D3", "D3", 'N', 0},
    {"InCoTerms", "InCoTerms", 'S', 100}};

// What a client offer adds: what the firm pays and earns.
const TColoana kOfertaClient[] = {{"PretAchiz", "Pret estimare achizitie", 'N', 0},
                                  {"ValAchiz", "Valoare estimata achizitie", 'N', 0},
                                  {"Marja", "Marja", 'N', 0},
                                  {"ValMarja", "Valoare marja", 'N', 0}};

// Valoare, REST and ValoareUt are declared as text here, unlike the amounts of the other lists, so
// they are not numeric fields in the voucher list.
const TColoana kVoucher[] = {
    {"OBS", "Denumire", 'S', 200}, {"Part", "Partener", 'S', 200}, {"DATASTART", "Data start", 'T', 0},
    {"DATASTOP", "Data stop", 'T', 0}, {"MONEDA", "MONEDA", 'S', 100}, {"Valoare", "Valoare", 'S', 100},
    {"REST", "Rest", 'S', 100}, {"GestFol", "Gestiunea care foloseste voucherul", 'S', 100},
    {"GestEmit", "Gestiunea care a emis voucherul", 'S', 100}, {"NrDataRez", "Nr. si data rezervarii", 'S', 100},
    {"ValoareUt", "Valoare utilizata", 'S', 100}};

// Dimensions are named Dim1 to Dim3 here, not D1 to D3 as in the offer list, because MakeStructure
// may append dynamic columns named D1, D2 and so on. IDX must stay, since the list is sorted by
// it.
const TColoana kProforma[] = {
    {"ART", "Articol", 'S', 200}, {"UM", "UM", 'S', 100}, {"CANT", "Cant Doc ", 'N', 0},
    {"PRET", "Pret Vanzare", 'N', 0}, {"PRET_LEI", "Pret Vanzare Lei", 'N', 0}, {"PROCADAOS", "%ADAOS", 'N', 0},
    {"VALADAOS", "Adaos", 'N', 0}, {"VALADAOS_LEI", "Adaos Lei", 'N', 0}, {"PU", "Pret Unitar", 'N', 0},
    {"PU_LEI", "Pret Unitar Lei", 'N', 0}, {"PD", "Pret Unit. cu disc.", 'N', 0},
    {"PD_LEI", "Pret Unit. cu disc. Lei", 'N', 0}, {"VAL", "Valoare", 'N', 0}, {"VAL_LEI", "Valoare Lei", 'N', 0},
    {"PROCTVA", "%TVA", 'N', 0}, {"OBSART", "Observatii Articol", 'S', 200},
    {"GARART", "Luni Garantie Implicita", 'N', 0}, {"CodIntern", "Cod intern", 'S', 100},
    {"CodExtern", "Cod extern", 'S', 100}, {"DenClasaA", "Clasa articole", 'S', 50},
    {"SimbClasaA", "Simb Clasa Articole", 'S', 50}, {"Masa", "Masa", 'N', 0}, {"Volum", "Volum", 'N', 0},
    {"CodVamal", "Cod vamal", 'S', 100}, {"Producator", "Producator", 'S', 100}, {"ProcDisc", "%Disc", 'N', 0},
    {"PretMaximal", "Pret maximal", 'N', 0}, {"UM1", "UM specifica", 'S', 100}, {"UM2", "UM alternativa", 'S', 100},
    {"CANT1", "Cant UM specifica", 'N', 0}, {"CANT2", "Cant UM alternativa", 'N', 0},
    {"TIPSERIE", "Tip serie", 'S', 50}, {"DiscAfis", "Discount afisat", 'S', 20},
    {"ARTCli", "Denumire la client", 'S', 200}, {"CodExtCli", "Cod extern la client", 'S', 100},
    {"CodListat", "Cod listat", 'S', 100}, {"DENCLASEAS", "Clasificare statistica", 'S', 50},
    {"IDX", "Index", 'N', 0}, {"Dim", "Dimensiuni", 'S', 300}, {"Dim1", "Dimensiune 1", 'N', 0},
    {"Dim2", "Dimensiune 2", 'N', 0}, {"Dim3", "Dimensiune 3", 'N', 0}, {"CantUMPrinc", "Cant UM Principala", 'N', 0},
    {"CutiePar", "Cutie paritate", 'N', 0}, {"CutieExt", "Cutie cod extern", 'S', 100},
    {"CutieGSp", "Cutie greutate spec.", 'N', 0}, {"PaletPar", "Palet paritate", 'N', 0}};

// True for a column the dataset lacks, for a null and for an empty text alike, so callers can pass
// the result of FindField straight in.
bool Gol(TField *f)
{
    return !f || f->IsNull() || f->AsString().isEmpty();
}

// A number from the field's value, never from its display text: a grouped "1.234,5" would not be a number.
String Numar(TField *f)
{
    return platform::FloatToSqlText(f->AsFloat());
}
} // namespace

// The codes and Id are stored before CreeazaLista because MakeStructure tests Id and
// SetParamsOnServer sends CodOferta; set later, they would still hold their defaults if the list
// were built during that call.
TListOferta::TListOferta(int64_t aCodOferta, TComponent *Sender, int32_t aId, bool aQuietMode, TQlvListeDoc *aFrame)
{
    CodOferta = aCodOferta;
    CodDoc = aCodOferta;
    Id = aId;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(aId, Sender);
}

// Declares the columns, hands the offer's code to the server package, then lets InitforDoc run
// with the name of that package's PROCESSLIST. The returned flag is that of InitforDoc alone.
bool TListOferta::MakeStructure()
{
    Lista->IsDocument = true;
    for (const TColoana &c : kOferta)
        Adauga(Lista, c);
    if (Id == 128)
        for (const TColoana &c : kOfertaClient)
            Adauga(Lista, c);
    // Has to come before InitforDoc: SETPARAMS is how the package learns which offer to list.
    SetParamsOnServer();
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    const bool ok = Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_OFDOC", "PKG_LIST_BASE_OFERTADOC.PROCESSLIST",
                                      String(), true);
    // Called whatever InitforDoc returned, and placed before the return so that the result is kept
    // in ok meanwhile.
    IncarcaAdreseEmailSMS(CodLocatie, CodPart, CodContact, 0, CodSubunit, CodGest);
    return ok;
}

void TListOferta::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_OFERTADOC.SETPARAMS", {CodOferta}, Qlv32_MainSQLConnection);
}

// Masks the id before CreeazaLista gets it: a tag of 0x000201A4 becomes 0x01A4, which is list 420.
// Passing aId on unmasked would ask for a list number that includes the version.
TListVoucherRAC::TListVoucherRAC(int64_t aCodVoucher, TComponent *Sender, int32_t aId, bool aQuietMode,
                                 TQlvListeDoc *aFrame)
{
    CodVoucher = aCodVoucher;
    CodDoc = aCodVoucher;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    // a list button's tag carries the version in its high 16 bits
    Id = aId & 0xFFFF;
    CreeazaLista(Id, Sender);
}

// Follows the same order as the offer list, parameters first and InitforDoc after, but loads no
// e-mail or SMS addresses.
bool TListVoucherRAC::MakeStructure()
{
    Lista->IsDocument = true;
    for (const TColoana &c : kVoucher)
        Adauga(Lista, c);
    SetParamsOnServer();
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_VouchDoc", "PKG_LIST_BASE_VOUCHERDOC.PROCESSLIST",
                             String(), true);
}

void TListVoucherRAC::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_VOUCHERDOC.SETPARAMS", {CodVoucher}, Qlv32_MainSQLConnection);
}

// Writes the lines to the work table before CreeazaLista, so that they are already there when the
// list is built. The offer's code is kept only in CodDoc, which SetParamsOnServer later sends.
TListProformaOfe::TListProformaOfe(int64_t CodOferta, TDataSet *aOferta1, TComponent *Sender, int32_t aID,
                                   bool aQuietMode, TQlvListeDoc *aFrame)
{
    CodDoc = CodOferta;
    Id = aID;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    ScrieLinii(aOferta1);
    CreeazaLista(aID, Sender);
}

// Copies each offer line into TMP_LIST_PROFORMA1 with an INSERT made for that row, naming only the
// columns that have a value. A row with just INDEXLOCAL 3 and CODOBIECT 7 names INDEXLOCAL,
// CODOBIECT, TIPSURSA, PARITATE and COEFDISCMAJ, with the values '3', 7, 50, 1 and 1.
void TListProformaOfe::ScrieLinii(TDataSet *Linii)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // Emptied even when Linii is null, so rows of an earlier pro-forma cannot appear in this one.
    c->ExecuteDirect("TRUNCATE TABLE TMP_LIST_PROFORMA1");
    if (Linii)
    {
        for (Linii->First(); !Linii->Eof(); Linii->Next())
        {
            String coloane = "INSERT INTO TMP_LIST_PROFORMA1 ( INDEXLOCAL";
            TField *idx = Linii->FindField("INDEXLOCAL");
            // INDEXLOCAL is already in the column list, so an empty one needs an explicit NULL to
            // keep columns and values paired.
            String valori = "VALUES (" + (Gol(idx) ? String("NULL") : QuotedStr(idx->AsString()));
            // Extends both halves of the statement together; adding to one without the other would
            // shift every later value to the wrong column.
            auto adauga = [&](const char *Dest, const String &Valoare)
            {
                coloane += String(", ") + Dest;
                valori += ", " + Valoare;
            };
            auto text = [&](const char *Dest, const char *Sursa)
            {
                TField *f = Linii->FindField(Sursa);
                // An empty source is left out of the INSERT altogether, so the table's own
                // default, or null, applies.
                if (!Gol(f))
                    adauga(Dest, QuotedStr(f->AsString()));
            };
            auto numar = [&](const char *Dest, const char *Sursa)
            {
                TField *f = Linii->FindField(Sursa);
                if (!Gol(f))
                    adauga(Dest, Numar(f));
            };
            text("TIPLINIE", "TIPLINIE");
            numar("CODOBIECT", "CODOBIECT");
            text("DENOBIECT", "DENOBIECT");
            numar("UMSEC", "UMSEC");
            text("DENUM", "DENUM");
            text("OBS", "OBS");
            adauga("TIPSURSA", "50");
            numar("CODSURSA", "CODOFERTA1");
            // The offer's minimal quantity becomes the quantity of the pro-forma line, and
            // CANTMINUM1 does the same for the specific unit.
            numar("CANT", "CANTMIN");
            numar("CANTUM1", "CANTMINUM1");
            numar("PU", "PU");
            numar("VALOARE", "VALOARE");
            numar("PRETORIG", "PRET");
            numar("ADDIM", "PROCADAOS");
            numar("PROCDISC", "PROCDISCOUNT");
            numar("PROCTVA", "PROCTVA");
            TField *par = Linii->FindField("PARITATE");
            // A missing or zero parity is written as 1, so the column never receives 0 from here.
            adauga("PARITATE", !par || par->AsFloat() == 0 ? String("1") : Numar(par));
            TField *coef = Linii->FindField("COEFDISCMAJ");
            // Unlike the parity, only an empty coefficient becomes 1; an explicit 0 is written as
            // 0.
            adauga("COEFDISCMAJ", Gol(coef) ? String("1") : Numar(coef));
            c->ExecuteDirect(coloane + ") " + valori + ")");
        }
    }
    // Ends whatever transaction is open on the shared main connection, so other pending work on it
    // is committed along with these rows.
    if (c->InTransaction())
        c->Commit();
}

void TListProformaOfe::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_OFEPROFORMA.SETPARAMS", {CodDoc}, Qlv32_MainSQLConnection);
}

// Sends the parameters first, because the column query below also belongs to the pro-forma's
// listing. The fixed columns come next, then the optional dynamic pairs, and InitforDoc last, once
// the structure is complete.
bool TListProformaOfe::MakeStructure()
{
    SetParamsOnServer();
    Lista->IsDocument = true;
    for (const TColoana &c : kProforma)
        Adauga(Lista, c);
    const TAnLuna luna = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    // The constant is read for the current working year and month. A blank or non-numeric value
    // counts as 0 and leaves the dynamic columns out.
    if (StrToIntDef(Trim(GetValConstanta("ListareUMAmbPretCant", luna.An, luna.Luna)), 0) == 1)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT * FROM PKG_LIST_BASE_OFEPROFORMA_GET_CURSOR_COLOANE()");
        q.Open();
        Lista->CuColDinamice = true;
        Lista->CateDinamice = 0;
        // Only the number of rows matters; their contents are not read. Each row adds a quantity
        // and a price column: the first gives D1 and D2 with the headings ending in 1, the third
        // gives D5 and D6 with headings ending in 3. CateDinamice ends as twice the row count.
        for (; !q.Eof(); q.Next())
        {
            Lista->CateDinamice += 2;
            const String k = IntToStr(Lista->CateDinamice / 2);
            Lista->AddField("D" + IntToStr(Lista->CateDinamice - 1), "Cant.UAMB" + k, ftBCD, 0, {ctStandard});
            Lista->AddField("D" + IntToStr(Lista->CateDinamice), "Pret/UAMB" + k, ftBCD, 0, {ctStandard});
        }
    }
    Lista->FSortColsOverride = "IDX ";
    Lista->ReadParamsFromOracle = true;
    const bool ok = Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_OP", "PKG_LIST_BASE_OFEPROFORMA.PROCESSLIST",
                                      String(), true);
    IncarcaAdreseEmailSMS(CodLocatie, CodPart, CodContact, 0, CodSubunit, CodGest);
    return ok;
}
