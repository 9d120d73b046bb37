// The printed transfer note, its delivery, the printed price-change note and the transfer's weighing note.
#include "documents/transfers/ListTransfDoc.h"

#include "documents/printlists/ListFactIes.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvHolder.h"
#include "lists/ListUtils.h"
#include "lists/Lista.h"
#include "lists/ListaColumns.h"
#include "lists/ListeFP.h"
#include "lists/QlvSaveRestore.h"
#include "printing/MPrintDialog.h"

#include "platform/rtl/Bcd.h"
#include "platform/vcl/Forms.h"

#include <memory>

namespace
{
// One declared column of a printed list. The tables below hold these rows and Declara turns each
// into an AddField call, so the order of rows is the order of declaration. Lungime counts only for
// strings; the numeric and date rows give 0.
struct TColoana
{
    const char *Nume, *Titlu;
    TFieldType Tip;
    int32_t Lungime;
    bool Pret; // blind to a user without "BLIND"
};

// The opening columns of both the transfer note and the price-change note; a change here shows on
// both.
const TColoana ColoaneAntet[] = {
    {"Document", "Document", ftString, 100, false},
    {"PrefixDoc", "Prefix", ftString, 10, false},
    {"Nrdoc", "Nr", ftBCD, 0, false},
    {"DataDoc", "Data", ftTimeStamp, 0, false},
    {"ART", "Articol", ftString, 200, false},
    {"Cant", "Cantitate", ftBCD, 0, false},
    {"UM", "UM", ftString, 50, false},
    {"ClasaA", "Clasa Articol", ftString, 50, false},
};

// Both notes share these too. Each row has Pret set, so none is declared as a plain standard
// column.
const TColoana ColoanePreturi[] = {
    {"PUAchiz_S", "Pret achizitie sursa", ftBCD, 0, true},
    {"PUAchiz_D", "Pret achizitie dest.", ftBCD, 0, true},
    {"PUInreg_S", "Pret inreg. sursa", ftBCD, 0, true},
    {"PUInreg_D", "Pret inreg. destinatie", ftBCD, 0, true},
    {"PretMax_S", "Pret maximal sursa", ftBCD, 0, true},
    {"PretMax_D", "Pret maximal dest.", ftBCD, 0, true},
    {"VALACH_S", "Valoare achizitie sursa", ftBCD, 0, true},
    {"VALACH_D", "Valoare achizitie dest.", ftBCD, 0, true},
    {"VALINREG_S", "Valoare inregistrare sursa", ftBCD, 0, true},
    {"VALINREG_D", "Valoare inregistrare dest.", ftBCD, 0, true},
};

// Here the average price with VAT is a price like the others and follows the "BLIND" right, unlike
// its namesake in ColoaneModifPretFinal.
const TColoana ColoaneTransf[] = {
    {"Operat", "Operat", ftString, 2, false},
    {"TIPSERIE", "Tip serie", ftString, 50, false},
    {"SERII", "Serii incl.cant.", ftString, 3200, false},
    {"SERIEDATA", "Expirare serie", ftString, 3200, false},
    {"SER", "Serii", ftString, 3200, false},
    {"SERTG", "Serii - tg", ftString, 3200, false},
    {"SERCANT", "Serii - cantitati", ftString, 3200, false},
    {"DATAEXP", "Data exp.", ftString, 3200, false},
    {"PROCTVA", "%TVA", ftBCD, 0, false},
    {"Producator", "Producator", ftString, 100, false},
    {"PUInregTVA_S", "Pmed. inreg. cu TVA sursa", ftBCD, 0, true},
    {"NrUnic", "NrUnic", ftBCD, 0, false},
    {"CANTUM1", "Cant UM specifica sursa", ftBCD, 0, false},
    {"CANTUM2", "Cant UM alternativa sursa", ftBCD, 0, false},
    {"CANTUM1D", "Cant UM specifica dest.", ftBCD, 0, false},
    {"CANTUM2D", "Cant UM alternativa dest.", ftBCD, 0, false},
    {"UMALT1", "UM specifica", ftString, 30, false},
    {"UMALT2", "UM alternativa", ftString, 30, false},
    {"CONT_S", "Cont sursa", ftString, 200, false},
    {"CONT_D", "Cont destinatie", ftString, 200, false},
    {"COMP_ART", "Component denumire", ftString, 100, false},
    {"COMP_UM", "Component UM", ftString, 100, false},
    {"COMP_CANT", "Component cantitate", ftBCD, 0, false},
    {"COMP_PRET", "Component pret unitar", ftBCD, 0, false},
    {"TIPRETETA", "Tip reteta", ftString, 100, false},
    {"GestSursa", "Gestiune sursa", ftString, 100, false},
    {"GestDest", "Gestiune destinatie", ftString, 100, false},
};

// Declared between the shared header and the shared prices, which is why the price-change note's
// columns are split over several tables.
const TColoana ColoaneModifPretMijloc[] = {
    {"Gest_Sursa", "Gestiune Sursa", ftString, 100, false},
    {"Cont_sursa", "Cont sursa", ftString, 100, false},
    {"CONTDIFPRET", "Cont dif. pret", ftString, 100, false},
};

// the average price with VAT is shown to every user on the price-change note
const TColoana ColoaneModifPretFinal[] = {
    {"Operat", "Operat", ftString, 2, false},
    {"TIPSERIE", "Tip serie", ftString, 50, false},
    {"SERII", "Serii", ftString, 1500, false},
    {"DATAEXP", "Data exp.", ftString, 1500, false},
    {"PROCTVA", "%TVA", ftBCD, 0, false},
    {"Producator", "Producator", ftString, 100, false},
    {"SERIEDATA", "Expirare serie", ftString, 3000, false},
    {"PUInregTVA_S", "Pmed. inreg. cu TVA sursa", ftBCD, 0, false},
    {"NrUnic", "NrUnic", ftBCD, 0, false},
    {"CANTUM1", "Cant UM specifica", ftBCD, 0, false},
    {"CANTUM2", "Cant UM alternativa", ftBCD, 0, false},
    {"UMALT1", "UM specifica", ftString, 30, false},
    {"UMALT2", "UM alternativa", ftString, 30, false},
};

// The array is taken by reference so that N comes from the table itself; a row added to a table
// needs no count changed elsewhere.
template <size_t N> void Declara(TQlvLista &L, const TColoana (&Coloane)[N])
{
    // The user's right is asked for here, each time a list is built, and not when the constant
    // tables are initialised.
    for (const TColoana &c : Coloane)
        L.AddField(c.Nume, c.Titlu, c.Tip, c.Lungime, {c.Pret ? ctStandardOrBlind() : ctStandard});
}

// The columns of the weighing note. The digit is joined to both name and title, so the first loop
// declares "CantA1" titled "Cant A1" up to "CantA6". IDX has to stay among them, because
// MakeStructure sorts the note by it.
void DeclaraNotaCantar(TQlvLista &L)
{
    L.AddField("Art", "Articol", ftString, 200, {ctStandard});
    L.AddField("Net", "Net", ftBCD, 0, {ctStandard});
    L.AddField("Brut", "Brut", ftBCD, 0, {ctStandard});
    for (const char *n : {"1", "2", "3", "4", "5", "6"})
        L.AddField(String("CantA") + n, String("Cant A") + n, ftBCD, 0, {ctStandard});
    for (const char *n : {"1", "2", "3", "4", "5", "6"})
        L.AddField(String("KgA") + n, String("Kg A") + n, ftBCD, 0, {ctStandard});
    L.AddField("KgP", "Kg Palet", ftBCD, 0, {ctStandard});
    L.AddField("CantT1", "Cant Transp1", ftBCD, 0, {ctStandard});
    L.AddField("CantT2", "Cant Transp2", ftBCD, 0, {ctStandard});
    L.AddField("KgT1", "Kg Transp1", ftBCD, 0, {ctStandard});
    L.AddField("KgT2", "Kg Transp2", ftBCD, 0, {ctStandard});
    L.AddField("IDX", "Index", ftBCD, 0, {ctStandard});
}

// Traces a method's entry and exit. The end is written by the destructor, so it also appears when
// the method returns early, as DoConfig does, or leaves by an exception.
struct TUrma
{
    String Clasa;
    explicit TUrma(const char *c) : Clasa(c) { MsgHolderTrace(Clasa + " begin"); }
    ~TUrma() { MsgHolderTrace(Clasa + " end"); }
};
} // namespace

// Sets the fields and the frame but creates no list, so that a subclass with its own list number
// does not first get list 79 or 87. The document's code is kept twice: CodTransf for the calls
// here and CodDoc for the base class.
TListTransfDoc::TListTransfDoc(int64_t aCodTransf, int16_t aTipDoc, bool aQuietMode, TQlvListeDoc *aFrame)
{
    CodTransf = aCodTransf;
    CodDoc = aCodTransf;
    TipDoc = aTipDoc;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
}

// The fields are set first through the protected constructor; the list then follows from the type,
// 13 giving 87 and 12 giving 79.
TListTransfDoc::TListTransfDoc(int64_t aCodTransf, TComponent *Sender, int16_t aTipDoc, bool aQuietMode,
                               TQlvListeDoc *aFrame)
    : TListTransfDoc(aCodTransf, aTipDoc, aQuietMode, aFrame)
{
    CreeazaLista(ListId(aTipDoc), Sender);
}

// The one call behind every SetParamsOnServer here. Parameters are filled by position: the
// document first, the unit second, so each package's SETPARAMS must declare them in that order.
void TListTransfDoc::Parametri(const String &Pachet, bool CuGestiune, int64_t CodGest, bool CuJob)
{
    // the numbers go as exact decimals: the server's parameters are numeric
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName(Pachet + ".SETPARAMS");
    sp.Params()[0].SetAsBCD(TBcd(CodTransf));
    // Index 1 is touched only on request; the packages called without a unit are not assumed to
    // have a second parameter.
    if (CuGestiune)
        sp.Params()[1].SetAsBCD(TBcd(CodGest));
    sp.ExecProc();
    // The job record is made from the procedure object with its values filled in, so it has to
    // happen before sp goes out of scope.
    if (CuJob)
        SetVariabileLista(&sp, JOBS_Subunitatea, aCodJob1);
}

void TListTransfDoc::SetParamsOnServer()
{
    TUrma u("TListTransfDoc.SetParamsOnServer");
    Parametri("PKG_LIST_BASE_TRANSFDOC", false, 0, false);
}

// The order matters: columns first, then the document's parameters, then InitforDoc, which is
// given the PROCESSLIST that works for the document just sent. The result tells the caller whether
// the list could be made.
bool TListTransfDoc::MakeStructure()
{
    TUrma u("TListTransfDoc.MakeStructureX");
    Lista->IsDocument = true;
    Declara(*Lista, ColoaneAntet);
    Declara(*Lista, ColoanePreturi);
    Declara(*Lista, ColoaneTransf);
    AddColoaneUMAmb(Lista, "Cant.");
    Lista->ReadParamsFromOracle = true;
    // A virtual call: a subclass that overrides only SetParamsOnServer would have its own package
    // called here.
    SetParamsOnServer();
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_TR", "PKG_LIST_BASE_TRANSFDOC.PROCESSLIST", String(),
                             true);
}

void TListTransfDoc::DoConfig(const String &NumeDoc)
{
    TUrma u("TListTransfDoc.DoConfig");
    if (!MakeStructure())
        return;
    // The dialog is reached through a shared pointer, so only one can be current at a time.
    MPrintDialog = NewForm<TMPrintDialog>(nullptr);
    std::unique_ptr<TMPrintDialog> garda(MPrintDialog);
    // Declared after garda and therefore destroyed before it: the shared pointer is emptied first
    // and the dialog deleted second, also on an exception. In the other order the pointer would
    // for a moment refer to a deleted dialog.
    struct Curata
    {
        ~Curata() { MPrintDialog = nullptr; }
    } curata;
    Lista->WallPaper = WallPaper;
    MPrintDialog->SetLista(Lista);
    MPrintDialog->SetWallPaper(WallPaper);
    MPrintDialog->DocPrint()->NumeLista = NumeDoc;
    MPrintDialog->ExecuteForConfig();
}

// The unit is stored before list 84 is created, and the protected base constructor keeps the
// transfer note's own list from being created as well.
TListLivrTransf::TListLivrTransf(int64_t aCodTransf, int64_t aCodGest, TComponent *Sender, int16_t aTipDoc,
                                 bool aQuietMode, TQlvListeDoc *aFrame)
    : TListTransfDoc(aCodTransf, aTipDoc, aQuietMode, aFrame)
{
    CodGest = aCodGest;
    CreeazaLista(84, Sender);
}

// The only list here that sends a unit; CodGest goes as it is, so -1 reaches the server as the
// value for all source units.
void TListLivrTransf::SetParamsOnServer()
{
    TUrma u("TListLivrTransf.SetParamsOnServer");
    Parametri("PKG_LIST_BASE_LIVRTRANSF", true, CodGest, true);
}

// The columns come from the shared delivery document declaration instead of the tables above, so a
// change to AddFieldsLivrDoc changes this list too.
bool TListLivrTransf::MakeStructure()
{
    TUrma u("TListLivrTransf.MakeStructureX");
    Lista->IsDocument = true;
    AddFieldsLivrDoc(Lista);
    Lista->ReadParamsFromOracle = true;
    SetParamsOnServer();
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_TRL", "PKG_LIST_BASE_LIVRTRANSF.PROCESSLIST", String(),
                             true);
}

// Unlike the transfer note, this one is also recorded for a list job.
void TListModifPretDoc::SetParamsOnServer()
{
    TUrma u("TListModifPretDoc.SetParamsOnServer");
    Parametri("PKG_LIST_BASE_MODIFPRETDOC", false, 0, true);
}

// The constructors are inherited, so the list number comes from ListId: made with type 13 the
// columns land on list 87, with another type on 79.
bool TListModifPretDoc::MakeStructure()
{
    TUrma u("TListModifPretDoc.MakeStructureX");
    Lista->IsDocument = true;
    Declara(*Lista, ColoaneAntet);
    Declara(*Lista, ColoaneModifPretMijloc);
    Declara(*Lista, ColoanePreturi);
    Declara(*Lista, ColoaneModifPretFinal);
    Lista->ReadParamsFromOracle = true;
    SetParamsOnServer();
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_MP", "PKG_LIST_BASE_MODIFPRETDOC.PROCESSLIST", String(),
                             true);
}

// The type comes before Sender here, the reverse of the transfer note's public constructor. List
// 233 is used whatever the type.
TListNotaCantarTransf::TListNotaCantarTransf(int64_t aCodTransf, int16_t aTipDoc, TComponent *Sender, bool aQuietMode,
                                             TQlvListeDoc *aFrame)
    : TListTransfDoc(aCodTransf, aTipDoc, aQuietMode, aFrame)
{
    CreeazaLista(233, Sender);
}

void TListNotaCantarTransf::SetParamsOnServer()
{
    TUrma u("TListNotaCantarTransf.SetParamsOnServer");
    Parametri("PKG_LIST_BASE_NOTACANTARTRANSF", false, 0, true);
}

// Same sequence as the other lists, with a fixed sort added before the list is initialised.
bool TListNotaCantarTransf::MakeStructure()
{
    TUrma u("TListNotaCantarTransf.MakeStructureX");
    Lista->IsDocument = true;
    DeclaraNotaCantar(*Lista);
    // the note follows the lines' order whatever sort the user saved
    Lista->FSortColsOverride = "IDX ";
    SetParamsOnServer();
    Lista->ReadParamsFromOracle = true;
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_NCT", "PKG_LIST_BASE_NOTACANTARTRANSF.PROCESSLIST",
                             String(), true);
}
