// The other printed outputs: stock increases and decreases, cash-register sales, consumption notes and retail
// invoices. Their header parameters come from the server.
#include "documents/printlists/ListFactIes.h"
#include "documents/printlists/ListFactIesComun.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvListeDoc.h"
#include "lists/ListeFP.h"
#include "printing/MPrintDialog.h"
#include "printing/QlvPrintDlg.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"

using listfacties::AdaugaColoane;
using listfacties::TColoana;

namespace
{
// A row holds the column name, the caption, the field type, a size and a one-letter flag; the size
// is given for strings and is 0 for numbers and timestamps. This table has no IDX column, which is
// why TListMarDimDoc::MakeStructureX sets no FSortColsOverride while the other structures below
// do.
const TColoana ColoaneMarDim[] = {
    {"DATADOC", "Data", ftTimeStamp, 0, 'S'},
    {"DENUMIRE", "Articol", ftString, 200, 'S'},
    {"CANT", "Cant.", ftBCD, 0, 'S'},
    {"DEN_UM1", "Um", ftString, 50, 'S'},
    {"CLASA_ART", "Clasa art.", ftString, 100, 'S'},
    {"GESTIUNEA", "Gestiunea", ftString, 100, 'S'},
    {"CONT", "Cont", ftString, 50, 'S'},
    {"PUINREG", "Pret inreg.", ftBCD, 0, 'G'},
    {"PUACHIZ", "Pret achiz.", ftBCD, 0, 'G'},
    {"PUMAXIMAL", "Pret maximal", ftBCD, 0, 'S'},
    {"PRODUCATOR", "Prod.", ftString, 100, 'S'},
    {"FURNIZOR", "Furnizor", ftString, 100, 'S'},
    {"TG", "Expira la ", ftString, 3200, 'S'},
    {"VALINREG", "Val. inreg.", ftBCD, 0, 'G'},
    {"VALACHIZ", "Val. achiz.", ftBCD, 0, 'G'},
    {"CODINTERN", "Cod intern", ftString, 100, 'S'},
    {"CODEXTERN", "Cod extern", ftString, 100, 'S'},
    {"PROCENT", "Procent", ftBCD, 0, 'S'},
    {"TIPSERIE", "Tip serie", ftString, 30, 'S'},
    {"SERII", "Serii incl.cant.", ftString, 3200, 'S'},
    {"SERIEDATA", "Expirare serie", ftString, 3200, 'S'},
    {"SER", "Serii", ftString, 3200, 'S'},
    {"SERTG", "Serii - tg", ftString, 3200, 'S'},
    {"SERCANT", "Serii - cantitati", ftString, 3200, 'S'},
    {"DEN_UM1_ALT1", "UM Specifica", ftString, 50, 'S'},
    {"DEN_UM1_ALT2", "UM Alternativa", ftString, 50, 'S'},
    {"CANT_ALT1", "Cant. UM Specifica", ftBCD, 0, 'S'},
    {"CANT_ALT2", "Cant. UM Alternativa", ftBCD, 0, 'S'},
};

// The IDX row has to stay here and in ColoaneBonConsum, because StructuraLinii sorts both lists by
// it. A row can be added without changing a count elsewhere, since the array length is deduced by
// the template.
const TColoana ColoaneMonetare[] = {
    {"ART", "Articol", ftString, 200, 'S'},
    {"UM", "UM", ftString, 100, 'S'},
    {"CANT", "Cantitate", ftBCD, 0, 'S'},
    {"PRET", "Pret unitar", ftBCD, 0, 'S'},
    {"VAL", "Valoare", ftBCD, 0, 'S'},
    {"PJTVA", "%TVA", ftBCD, 0, 'S'},
    {"VALTVA", "TVA Colect", ftBCD, 0, 'S'},
    {"OBSART", "Observatii Articol", ftString, 450, 'S'},
    {"CodIntern", "Cod intern", ftString, 100, 'S'},
    {"CodExtern", "Cod extern", ftString, 100, 'S'},
    {"PuAchiz", "Pret achiz.", ftBCD, 0, 'G'},
    {"PuMAX", "Pret maximal", ftBCD, 0, 'S'},
    {"PretV", "Pret vanzare", ftBCD, 0, 'S'},
    {"GEST", "Gestiunea", ftString, 100, 'S'},
    {"DenCONT", "Cont", ftString, 200, 'S'},
    {"SimbCONT", "Simbol Cont", ftString, 100, 'S'},
    {"DenClasaA", "Clasa articole", ftString, 100, 'S'},
    {"SimbClasaA", "Simb Clasa Articole", ftString, 50, 'S'},
    {"UM1", "UM specifica", ftString, 100, 'S'},
    {"UM2", "UM alternativa", ftString, 100, 'S'},
    {"CANT1", "Cant UM specifica", ftBCD, 0, 'S'},
    {"CANT2", "Cant UM alternativa", ftBCD, 0, 'S'},
    {"SERII", "Serii", ftString, 3200, 'S'},
    {"GAR", "Luni Garantie", ftBCD, 0, 'S'},
    {"TG", "Data exp.", ftString, 3200, 'S'},
    {"IDX", "Index", ftBCD, 0, 'Y'},
};

// PRET and VAL carry the flag G here but S in ColoaneMonetare, so rows with the same name can't be
// copied between the two tables unchecked.
const TColoana ColoaneBonConsum[] = {
    {"ART", "Articol", ftString, 200, 'S'},
    {"UM", "UM", ftString, 100, 'S'},
    {"CANT", "Cantitate", ftBCD, 0, 'S'},
    {"PRET", "Pret unitar", ftBCD, 0, 'G'},
    {"VAL", "Valoare", ftBCD, 0, 'G'},
    {"GESTIUNE", "Gestiune", ftString, 100, 'S'},
    {"GESTIONAR", "Gestionar", ftString, 250, 'S'},
    {"OBSART", "Observatii Articol", ftString, 450, 'S'},
    {"DenClasaA", "Clasa articole", ftString, 100, 'S'},
    {"SimbClasaA", "Simb Clasa Articole", ftString, 50, 'S'},
    {"CodIntern", "Cod intern", ftString, 100, 'S'},
    {"CodExtern", "Cod extern", ftString, 100, 'S'},
    {"MASA", "Masa", ftBCD, 0, 'S'},
    {"VOLUM", "Volum", ftBCD, 0, 'S'},
    {"PRODUCATOR", "Producator", ftString, 100, 'S'},
    {"PuMAX", "Pret maximal", ftBCD, 0, 'S'},
    {"UM1", "UM specifica", ftString, 100, 'S'},
    {"UM2", "UM alternativa", ftString, 100, 'S'},
    {"CANT1", "Cant UM specifica", ftBCD, 0, 'S'},
    {"CANT2", "Cant UM alternativa", ftBCD, 0, 'S'},
    {"SERII", "Serii incl.cant.", ftString, 3200, 'S'},
    {"SERIEDATA", "Expirare serie", ftString, 3200, 'S'},
    {"SER", "Serii", ftString, 3200, 'S'},
    {"SERTG", "Serii - tg", ftString, 3200, 'S'},
    {"SERCANT", "Serii - cantitati", ftString, 3200, 'S'},
    {"GAR", "Luni Garantie", ftBCD, 0, 'S'},
    {"TG", "Data exp.", ftString, 3200, 'S'},
    {"IDX", "Index", ftBCD, 0, 'Y'},
    {"PREFIXCI", "Prefix comanda interna", ftString, 3, 'S'},
    {"NRCI", "Numar comanda interna", ftBCD, 0, 'S'},
    {"DATACI", "Data comanda interna", ftTimeStamp, 0, 'S'},
    {"FORMATIECI", "Formatie comanda interna", ftString, 200, 'S'},
    {"SCHIMBCI", "Schimb comanda interna", ftBCD, 0, 'S'},
    {"PARTENER", "Client", ftString, 200, 'S'},
    {"PREFIXCC", "Prefix comanda client", ftString, 3, 'S'},
    {"NRCC", "Numar comanda client", ftBCD, 0, 'S'},
    {"DATACC", "Data comanda client", ftTimeStamp, 0, 'S'},
    {"TIPCONTABIL", "Tipuri contabile livrare", ftString, 3200, 'S'},
    {"UTILIZATOR", "Utilizator", ftString, 50, 'S'},
};

// Six amounts come in pairs, the plain name and the same name with _LEI: PRET, VALADAOS, PU, PD,
// VAL and VALTVA. Both halves of a pair carry the same flag, for example G for VALADAOS and
// VALADAOS_LEI. This table isn't the whole list: MakeStructureX adds the measure-unit and dynamic
// columns after it.
const TColoana ColoaneRetail[] = {
    {"ART", "Articol", ftString, 200, 'S'},
    {"ART_ASOCIAT", "Articol asociat", ftString, 200, 'S'},
    {"UM", "UM", ftString, 100, 'S'},
    {"CANT", "Cant Doc ", ftBCD, 0, 'S'},
    {"PRET", "Pret Vanzare", ftBCD, 0, 'S'},
    {"PRET_LEI", "Pret Vanzare Lei", ftBCD, 0, 'S'},
    {"PROCADAOS", "%ADAOS", ftBCD, 0, 'G'},
    {"VALADAOS", "Adaos", ftBCD, 0, 'G'},
    {"VALADAOS_LEI", "Adaos Lei", ftBCD, 0, 'G'},
    {"PU", "Pret Unitar", ftBCD, 0, 'S'},
    {"PU_LEI", "Pret Unitar Lei", ftBCD, 0, 'S'},
    {"PD", "Pret Unit. cu disc.", ftBCD, 0, 'S'},
    {"PD_LEI", "Pret Unit. cu disc. Lei", ftBCD, 0, 'S'},
    {"VAL", "Valoare", ftBCD, 0, 'S'},
    {"VAL_LEI", "Valoare Lei", ftBCD, 0, 'S'},
    {"PROCTVA", "%TVA", ftBCD, 0, 'S'},
    {"PROCTVAART", "%TVA - Articol", ftBCD, 0, 'S'},
    {"VALTVA", "TVA", ftBCD, 0, 'S'},
    {"VALTVA_LEI", "TVA Lei", ftBCD, 0, 'S'},
    {"OBSART", "Observatii Articol", ftString, 450, 'S'},
    {"GARIES", "Luni Garantie Vanzare", ftBCD, 0, 'S'},
    {"GARART", "Luni Garantie Implicita", ftBCD, 0, 'S'},
    {"CodIntern", "Cod intern", ftString, 100, 'S'},
    {"CodExtern", "Cod extern", ftString, 100, 'S'},
    {"DenClasaA", "Clasa articole", ftString, 50, 'S'},
    {"SimbClasaA", "Simb Clasa Articole", ftString, 50, 'S'},
    {"Masa", "Masa", ftBCD, 0, 'S'},
    {"Volum", "Volum", ftBCD, 0, 'S'},
    {"CodVamal", "Cod vamal", ftString, 100, 'S'},
    {"Producator", "Producator", ftString, 100, 'S'},
    {"ProcDisc", "%Disc", ftBCD, 0, 'S'},
    {"PretMaximal", "Pret maximal", ftBCD, 0, 'S'},
    {"DiscAfis", "Discount afisat", ftString, 20, 'S'},
    {"DENCLASEAS", "Clasificare statistica", ftString, 50, 'S'},
    {"IDX", "Index", ftBCD, 0, 'S'},
    {"NrUnic", "NrUnic", ftBCD, 0, 'S'},
    {"NRCOLETE", "Nr.colete/articol", ftBCD, 0, 'S'},
    {"DENATRIB", "Denumiri atribute", ftString, 3000, 'S'},
    {"CantUMPrinc", "Cant UM Principala", ftBCD, 0, 'S'},
    {"CutiePar", "Cutie paritate", ftBCD, 0, 'S'},
    {"CutieExt", "Cutie cod extern", ftString, 100, 'S'},
    {"CutieGSp", "Cutie greutate spec.", ftBCD, 0, 'S'},
    {"PaletPar", "Palet paritate", ftBCD, 0, 'S'},
};

// The lines of a cash-register sale or consumption note, in their order, the header from the server
template <size_t N>
bool StructuraLinii(TQlvLista *Lista, const TColoana (&Coloane)[N], TListDoc &Doc, const char *Tabela,
                    const char *Procedura)
{
    // Common body of TListMonetare and TListBonConsum, which differ only in column table,
    // temporary table and procedure. N is deduced from the array passed, so each caller hands over
    // its table without a length.
    Lista->IsDocument = true;
    AdaugaColoane(Lista, Coloane);
    // Both column tables that reach this template contain IDX, so the override names an existing
    // column. A third caller would need one too.
    Lista->FSortColsOverride = "IDX ";
    // The call is virtual: Doc is the calling list, so its own SETPARAMS procedure runs with its
    // CodDoc. It comes before InitforDoc, which is given the PROCESSLIST procedure of the same
    // package.
    Doc.SetParamsOnServer();
    Lista->ReadParamsFromOracle = true;
    // The result of InitforDoc is the only failure reported through the return value; the steps
    // before it return nothing that is checked.
    return Lista->InitforDoc(Qlv32_MainSQLConnection, Tabela, Procedura, String(), true);
}
} // namespace

// Does the set-up for constructors that start from TFaraInit, which leaves the base without a
// document or a list. Such a constructor has to call it in its body, since MakeStructureX later
// uses both CodDoc and Lista.
void TListFactIes::InitFaraFactura(int64_t CodIes, int16_t aTipDoc, int32_t ID, TComponent *Sender, bool aQuietMode,
                                   TQlvListeDoc *aFrame)
{
    TipDoc = aTipDoc;
    CodDoc = CodIes;
    QuietMode = aQuietMode;
    // The frame is chosen before the list is created, because CreeazaLista puts the list over it
    // or, with a null aFrame, in a window of its own.
    UseFrame(aFrame);
    CreeazaLista(ID, Sender);
}

// ---- stock increases and decreases ----

TListMarDimDoc::TListMarDimDoc(int64_t CodIes, int16_t aTipDoc, TComponent *Sender, bool aQuietMode,
                               TQlvListeDoc *aFrame)
{
    // Same steps and order as TListFactIes::InitFaraFactura, repeated because this class derives
    // from TListDoc directly and doesn't have that method.
    TipDoc = aTipDoc;
    CodDoc = CodIes;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    // ListId is static and works from the argument alone, so it can be used while the object is
    // still being built.
    CreeazaLista(ListId(aTipDoc), Sender);
}

int32_t TListMarDimDoc::ListId(int32_t aTipDoc)
{
    // Unknown types are not rejected: 14 gives 108, while 15, 0 or 3 all give 107.
    return aTipDoc == 14 ? 108 : 107;
}

void TListMarDimDoc::SetParamsOnServer()
{
    // Runs on the main connection, the same one that MakeStructureX gives to InitforDoc, so both
    // package calls belong to one session.
    qlvtools::CallProc("PKG_LIST_BASE_DOCMARIRI.SETPARAMS", {CodDoc}, Qlv32_MainSQLConnection);
}

// Builds the list in a fixed order: columns, server parameters, then InitforDoc with the temporary
// table and the procedure. It can't use StructuraLinii, which would sort by IDX, a column this
// list lacks.
bool TListMarDimDoc::MakeStructureX()
{
    Lista->IsDocument = true;
    AdaugaColoane(Lista, ColoaneMarDim);
    SetParamsOnServer();
    // Drops the parameters the list already holds before ReadParamsFromOracle is switched on, so
    // the header starts from an empty set. A parameter added by hand before this line would be
    // lost.
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_DOCMD", "PKG_LIST_BASE_DOCMARIRI.PROCESSLIST", String(),
                             true);
}

// Expects a list already filled by MakeStructureX, as it only connects that list to a dialog and
// runs it. DoListare keeps that order; a caller that comes here directly has to do so itself.
bool TListMarDimDoc::ListareDetalii(const String &NumeDoc, TForm *)
{
    // dc owns the dialog and d is a plain pointer into it, so d is valid only until this method
    // returns and must not be stored.
    listfacties::TDialogComun dc(Forma);
    TMPrintDialog *d = dc.d.get();
    // The background is set on the list and again on the dialog below; a change to one of them has
    // to be made to both.
    Lista->WallPaper = WallPaper;
    d->SetLista(Lista);
    d->SetWallPaper(WallPaper);
    // In quiet mode the document name is stored as NumeLista before printing starts. Otherwise the
    // dialog is run with Execute and NumeDoc is not used at all.
    if (QuietMode)
    {
        d->DocPrint()->NumeLista = NumeDoc;
        return d->ExecuteForPrinting();
    }
    return d->Execute(true);
}

bool TListMarDimDoc::DoListare(const String &NumeDoc, TForm *)
{
    // The && stops at the first failure: if the structure can't be built, no dialog is created and
    // false is returned. A false result therefore doesn't tell a failed structure from a dialog
    // that returned false.
    return MakeStructureX() && ListareDetalii(NumeDoc, Forma);
}

// ---- cash-register sales and consumption notes ----

void TListMonetare::SetParamsOnServer()
{
    // Uses Conn() where TListMarDimDoc names the main connection, because this class inherits the
    // invoice list's constructor and can be given a connection of its own.
    qlvtools::CallProc("PKG_LIST_BASE_DOCMONETARE.SETPARAMS", {CodDoc}, Conn());
}

bool TListMonetare::MakeStructureX()
{
    // Passing *this lets the shared template reach the SetParamsOnServer override above. The table
    // and procedure names belong together with ColoaneMonetare and have to be changed as a set.
    return StructuraLinii(Lista, ColoaneMonetare, *this, "TMP_LIST_DMON", "PKG_LIST_BASE_DOCMONETARE.PROCESSLIST");
}

void TListBonConsum::SetParamsOnServer()
{
    // Called from StructuraLinii through the virtual method, with CodDoc as the only argument; the
    // article-class filter of the invoice list is not sent.
    qlvtools::CallProc("PKG_LIST_BASE_DOCBONCONSUM.SETPARAMS", {CodDoc}, Conn());
}

bool TListBonConsum::MakeStructureX()
{
    // The list is sorted by the IDX column of ColoaneBonConsum, which the template relies on.
    return StructuraLinii(Lista, ColoaneBonConsum, *this, "TMP_LIST_DBONC", "PKG_LIST_BASE_DOCBONCONSUM.PROCESSLIST");
}

// ---- retail invoices ----

TListFactRetail::TListFactRetail(int64_t CodIes, int16_t aTipDoc, TComponent *Sender, bool aQuietMode,
                                 TQlvListeDoc *aFrame)
    : TListFactIes(TFaraInit{})
{
    // The list number is fixed at 404 whatever aTipDoc is; the type is only stored. The base was
    // started with TFaraInit, so FiltruClasaArt is false until a caller sets it.
    InitFaraFactura(CodIes, aTipDoc, 404, Sender, aQuietMode, aFrame);
}

void TListFactRetail::SetParamsOnServer()
{
    // FiltruClasaArt is read at this moment, so it has to be set before MakeStructureX; a later
    // change doesn't reach the server. The cast gives both arguments in the braces the same 64-bit
    // type.
    qlvtools::CallProc("PKG_LIST_BASE_DOCIESRETAIL.SETPARAMS", {CodDoc, int64_t(BolToInt(FiltruClasaArt))}, Conn());
}

// Unlike StructuraLinii, this sends the parameters before adding columns, and the columns come
// from three sources: the fixed table, AddColoaneUMAmb and AddFieldFromTmpDinamicCols. All have to
// be in place before InitforDoc.
bool TListFactRetail::MakeStructureX()
{
    // Used only in the two timing messages, to tell which document the measured step belongs to.
    const String cod = IntToStr(CodDoc);
    SetParamsOnServer();
    MsgHolderElapsedTime("SetParamsOnServer code " + cod);
    Lista->IsDocument = true;
    AdaugaColoane(Lista, ColoaneRetail);
    AddColoaneUMAmb(Lista, "Cant.");
    // These columns are not known at compile time but are obtained through the main connection, so
    // the call stays after SetParamsOnServer and before InitforDoc.
    Lista->AddFieldFromTmpDinamicCols(Qlv32_MainSQLConnection);
    MsgHolderElapsedTime("AddFields code " + cod);
    // Relies on the IDX row of ColoaneRetail, as StructuraLinii does for its two tables.
    Lista->FSortColsOverride = "IDX ";
    Lista->ReadParamsFromOracle = true;
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LIST_FR", "PKG_LIST_BASE_DOCIESRETAIL.PROCESSLIST", String(),
                             true);
}
