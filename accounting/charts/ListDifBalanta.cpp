// The lists of the balance differences.
#include "accounting/charts/ListDifBalanta.h"

#include "session/ConstGlobals.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvListeDoc.h"

// Prints two lists through one shared sequence: the constructor stores the id and quiet flag,
// attaches the frame and creates the list object, and MakeStructure then declares the columns and
// parameters and initialises the document over TMP_LST_DB. The journal variant replaces just the
// columns and the server procedure, through the virtual Coloane and Procedura, so a change in
// MakeStructure reaches both lists.
TListDifB::TListDifB(TComponent *Owner, int32_t aID, bool aQuietMode, TQlvListeDoc *aFrame)
{
    Id = aID;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(Id, Owner);
}

void TListDifB::AdaugaParametri()
{
    // The period printed is the session's working month at the moment the structure is made.
    const TAnLuna l = fg_AnLuna_Lucru();
    Lista->AddParam("An", IntToStr(l.An));
    Lista->AddParam("Luna", IntToStr(l.Luna));
}

void TListDifB::Coloane()
{
    Lista->AddField("Simbol", "Simbol", ftString, 100, {ctStandard});
    // Prefix and suffix combine into 3 x 8 = 24 numeric columns, D_SI_D to N_SF_C, each captioned
    // with its own field name.
    for (const char *b : {"D_", "V_", "N_"})
        for (const char *s : {"SI_D", "SI_C", "RP_D", "RP_C", "RC_D", "RC_C", "SF_D", "SF_C"})
            Lista->AddField(String(b) + s, String(b) + s, ftBCD, 0, {ctStandard});
}

void TListDifBJ::Coloane()
{
    Lista->AddField("SimbolD", "Simbol debit", ftString, 30, {ctStandard});
    Lista->AddField("SimbolC", "Simbol credit", ftString, 30, {ctStandard});
    Lista->AddField("NAV_CODDOC", "CODDOC", ftBCD, 0, {ctHidden});
    Lista->AddField("NAV_TIPDOC", "TIPDOC", ftBCD, 0, {ctHidden});
    const struct
    {
        const char *Bloc, *Nume, *Val, *Obs;
    } blocuri[] = {{"D_", "Diferente", "Difernete - valoare", "Diferente - observatii"},
                   {"V_", "Vechi", "Vechi - valoare", "Vechi - Observatii"},
                   {"N_", "Nou", "Nou - valoare", "Nou - observatii"}};
    // Every block yields the same eight fields under its prefix; Val and Obs are complete
    // captions, the others are built from Nume.
    for (const auto &b : blocuri)
    {
        const String p = b.Bloc, n = b.Nume;
        Lista->AddField(p + "INDEXLOCAL", n + " - nr. ordine", ftBCD, 0, {ctStandard});
        Lista->AddField(p + "GEST", n + " - gestiune", ftString, 300, {ctStandard});
        Lista->AddField(p + "VALOARE", b.Val, ftBCD, 0, {ctStandard});
        Lista->AddField(p + "VALOAREV", n + " - valoare valuta", ftBCD, 0, {ctStandard});
        Lista->AddField(p + "OBS", b.Obs, ftString, 30, {ctStandard});
        Lista->AddField(p + "SUBUNITATEA", n + " - subunitatea", ftString, 300, {ctStandard});
        Lista->AddField(p + "DATADOC", n + " - data document", ftTimeStamp, 0, {ctStandard});
        Lista->AddField(p + "DOCUMENT", n + " - document", ftString, 30, {ctStandard});
    }
}

bool TListDifB::MakeStructure()
{
    Lista->IsDocument = true;
    Coloane();
    // Cleared before adding, so a repeated call does not leave An and Luna in the list twice.
    Lista->ClearParams();
    AdaugaParametri();
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_DB", Procedura(), String(), true);
}

bool TListDifB::DoListare()
{
    return TListDoc::DoListare(String());
}
