// The pro-forma of an order: the lines copied for the server, the list's columns with the packaging-unit pairs
// the firm asks for, and its printing.
#include "documents/linesources/ListComand.h"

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
// Gives null for a column the dataset lacks, so differing line datasets can be read; Gol and Text
// accept that null.
TField *Camp(TDataSet *d, const char *Nume)
{
    return d->FindField(Nume);
}

// A missing column, a null and a text of blanks all count as empty. A stored 0 does not, since its
// text is not blank.
bool Gol(TField *f)
{
    return !f || f->IsNull() || Trim(f->AsString()).isEmpty();
}

// QuotedStr doubles inner apostrophes, so a name such as d'art goes into the statement as 'd''art'
// and stays one literal.
String Text(TField *f)
{
    return QuotedStr(f ? f->AsString() : String());
}

// A number from the field's value, never from its display text: a grouped "1.234,5" would not be a number.
String Numar(TField *f)
{
    // The field is used without a null test, so callers check it first, through Gol or directly.
    return platform::FloatToSqlText(f->AsFloat());
}

struct TColoanaProforma
{
    const char *Nume, *Titlu;
    char Tip;
    int32_t Latime;
};

// Only S and N occur here, and MakeStructure turns anything but S into ftBCD; a date column would
// need a new case there.
const TColoanaProforma kColoane[] = {
    {"ART", "Articol", 'S', 200}, {"UM", "UM", 'S', 100}, {"CANT", "Cant Doc ", 'N', 0},
    {"PRET", "Pret Vanzare", 'N', 0}, {"PRET_LEI", "Pret Vanzare Lei", 'N', 0}, {"PROCADAOS", "%ADAOS", 'N', 0},
    {"VALADAOS", "Adaos", 'N', 0}, {"VALADAOS_LEI", "Adaos Lei", 'N', 0}, {"PU", "Pret Unitar", 'N', 0},
    {"PU_LEI", "Pret Unitar Lei", 'N', 0}, {"PD", "Pret Unit. cu disc.", 'N', 0},
    {"PD_LEI", "Pret Unit. cu disc. Lei", 'N', 0}, {"VAL", "Valoare", 'N', 0}, {"VAL_LEI", "Valoare Lei", 'N', 0},
    {"PROCTVA", "%TVA", 'N', 0}, {"OBSART", "Observatii Articol", 'S', 500},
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
} // namespace

TListProforma::TListProforma(int64_t CodComand, TDataSet *aComand1, TComponent *Sender, int32_t aID,
                             bool aQuietMode, TQlvListeDoc *aFrame)
{
    Id = aID;
    CodDoc = CodComand;
    // Needs CodDoc, which goes into every copied row. The lines are read here and not again, so
    // MakeStructure does not depend on the caller's dataset.
    CopiazaLinii(aComand1);
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(Id, Sender);
}

void TListProforma::CopiazaLinii(TDataSet *Linii)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    // Emptied first so that the lines of an earlier pro-forma do not join this one; with a null
    // dataset the table simply stays empty.
    c->ExecuteDirect("TRUNCATE TABLE TMP_LIST_PROFORMA1");
    if (Linii)
    {
        for (Linii->First(); !Linii->Eof(); Linii->Next())
        {
            // These eleven columns pair with the values by position: CodDoc, five texts, UMSEC,
            // two texts, then the source kind and code. A change here needs the same change in the
            // loops below.
            String coloane = "INSERT INTO TMP_LIST_PROFORMA1 ( CODCOMANDA, CODCOMANDA1, INDEXLOCAL, TIPLINIE, CODOBIECT, "
                             "DENOBIECT, UMSEC, DENUM, OBS, TIPSURSA, CODSURSA";
            String valori = "VALUES (" + IntToStr(CodDoc);
            for (const char *n : {"CODCOMANDA1", "INDEXLOCAL", "TIPLINIE", "CODOBIECT", "DENOBIECT"})
                valori += ", " + Text(Camp(Linii, n));
            TField *um = Camp(Linii, "UMSEC");
            valori += ", " + QuotedStr(um && !um->IsNull() ? IntToStr(um->AsInteger()) : String());
            for (const char *n : {"DENUM", "OBS"})
                valori += ", " + Text(Camp(Linii, n));
            // the source kind and code are numbers on PostgreSQL: none is 0
            for (const char *n : {"TIPSURSA", "CODSURSA"})
            {
                TField *f = Camp(Linii, n);
                if (Quelvar_POSTGRES)
                    valori += ", " + (Gol(f) ? String("0") : Numar(f));
                else
                    valori += ", " + Text(f);
            }
            // Adds the column and its value together or not at all, which keeps both lists the
            // same length. With CANT 2 and an empty PU, the statement gains CANT and 2 but no PU,
            // and the table's own default applies to it.
            auto numar = [&](const char *Dest, const String &Valoare)
            {
                if (Valoare.isEmpty())
                    return;
                coloane += String(", ") + Dest;
                valori += ", " + Valoare;
            };
            auto dinCamp = [&](const char *Dest, const char *Sursa)
            {
                TField *f = Camp(Linii, Sursa);
                numar(Dest, Gol(f) ? String() : Numar(f));
            };
            dinCamp("CANT", "CANT");
            dinCamp("CANTUM1", "CANTUM1");
            dinCamp("PU", "PU");
            dinCamp("VALOARE", "VALOARE");
            TField *par = Camp(Linii, "PARITATE");
            // A missing or zero parity is written as 1, while 12.5 stays 12.5.
            numar("PARITATE", !par || par->AsFloat() == 0 ? String("1") : Numar(par));
            dinCamp("PRETORIG", "PRETORIG");
            TField *coef = Camp(Linii, "COEFDISCMAJ");
            // Unlike the parity, only an empty coefficient becomes 1; a stored 0 is copied as 0.
            numar("COEFDISCMAJ", Gol(coef) ? String("1") : Numar(coef));
            dinCamp("ADDIM", "ADDIM");
            dinCamp("PROCDISC", "PROCDISC");
            dinCamp("PROCTVA", "PROCTVA");
            c->ExecuteDirect(coloane + ") " + valori + ")");
        }
    }
    // Commits whatever is pending on the main connection, not just these rows, so a caller with an
    // open transaction has it ended here.
    if (c->InTransaction())
        c->Commit();
}

void TListProforma::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_DOCPROFORMA.SETPARAMS", {CodDoc}, Qlv32_MainSQLConnection);
}

bool TListProforma::MakeStructure()
{
    SetParamsOnServer();
    Lista->IsDocument = true;
    for (const TColoanaProforma &c : kColoane)
        Lista->AddField(c.Nume, c.Titlu, c.Tip == 'S' ? ftString : ftBCD, c.Latime, {ctStandard});
    const TAnLuna luna = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    // The constant is read for the current working month. Only the value 1 adds the packaging
    // pairs; an absent or non-numeric one counts as 0.
    if (StrToIntDef(Trim(GetValConstanta("ListareUMAmbPretCant", luna.An, luna.Luna)), 0) == 1)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT * FROM PKG_LIST_BASE_DOCPROFORMA_GET_CURSOR_COLOANE()");
        q.Open();
        Lista->CuColDinamice = true;
        Lista->CateDinamice = 0;
        for (; !q.Eof(); q.Next())
        {
            // The counter grows by two per row, and half of it numbers the pair: the first row
            // gives D1 and D2 with headings ending in UAMB1, the second D3 and D4 with UAMB2.
            Lista->CateDinamice += 2;
            const String k = IntToStr(Lista->CateDinamice / 2);
            Lista->AddField("D" + IntToStr(Lista->CateDinamice - 1), "Cant.UAMB" + k, ftBCD, 0, {ctStandard});
            Lista->AddField("D" + IntToStr(Lista->CateDinamice), "Pret/UAMB" + k, ftBCD, 0, {ctStandard});
        }
    }
    Lista->FSortColsOverride = "IDX ";
    Lista->ReadParamsFromOracle = true;
    const bool deschisa = Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_DP",
                                            "PKG_LIST_BASE_DOCPROFORMA.PROCESSLIST", String(), true);
    // Runs whether or not the list opened, which is why the result is held in deschisa. The four
    // codes stay 0 unless the caller fills them before MakeStructure.
    IncarcaAdreseEmailSMS(CodLocatie, CodPart, 0, 0, CodSubunit, CodGest);
    return deschisa;
}

bool TListProforma::ListareDetalii(const String &)
{
    return ListareDetalii();
}

bool TListProforma::ListareDetalii()
{
    // The pro-forma has no label format, hence the fixed false, and it passes no source document.
    return listcomand::Tipareste(Lista, WallPaper, QuietMode, false, 0, 0);
}

bool TListProforma::DoListare()
{
    return MakeStructure() && ListareDetalii();
}
