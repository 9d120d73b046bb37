// List 261, the reservations of an order: its columns, its server package and the order's header.
#include "production/data/RezComFrm.h"

#include "documents/linesources/ListComand.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "lists/Lista.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

// Builds and prints the reservation list of one order. The constructor stores the order code and
// the print options before it creates the list, so that they are in place when the later steps
// read them. DoListare then runs two steps in order: the structure, which declares the columns,
// fills the order's header and names the server package, and the printing, which is skipped when
// the first step fails. The order code held in CodCom ties the server call and the header queries
// to the same order.
TListRezervari::TListRezervari(int64_t aCodCom, TComponent *Sender, int32_t aID, bool aQuietMode, TQlvListeDoc *aFrame)
{
    CodCom = aCodCom;
    CodDoc = aCodCom;
    Id = aID;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(Id, Sender);
}

void TListRezervari::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_REZDOC.SETPARAMS", {CodCom}, Qlv32_MainSQLConnection);
}

bool TListRezervari::MakeStructure()
{
    Lista->IsDocument = true;
    static const struct
    {
        const char *Nume, *Titlu;
        char Tip;
        int32_t Latime;
    } coloane[] = {{"PRODUS", "Produs", 'S', 200},
                   {"UMPRODUS", "UM produs", 'S', 15},
                   {"TERMEN", "Termen", 'D', 0},
                   {"CANTACCEPTAT", "Cant. produs", 'N', 0},
                   {"COMPONENT", "Component", 'S', 200},
                   {"GESTIUNE", "Rezervare - gestiune", 'S', 30},
                   {"TIPCONTABIL", "Rezervare - Tip contabil", 'S', 60},
                   {"UMCOMPONENT", "UM component", 'S', 15},
                   {"NECESAR", "Necesar", 'N', 0},
                   {"REZSTOC", "Rezervari din stoc", 'N', 0},
                   {"CERFURN", "Comenzi furnizori", 'N', 0},
                   {"NESOSIT", "Comenzi furnizori nesosite", 'N', 0},
                   {"NEACOPERIT", "Neacoperit", 'N', 0}};
    // Tip selects the field type: 'S' gives a string, 'D' a timestamp, and the last case takes the
    // rest, so 'N' becomes ftBCD. TERMEN, for example, is added as ftTimeStamp with width 0.
    for (const auto &c : coloane)
        Lista->AddField(c.Nume, c.Titlu,
                        c.Tip == 'S'   ? ftString
                        : c.Tip == 'D' ? ftTimeStamp
                                       : ftBCD,
                        c.Latime, {ctStandard});
    AdaugaParametriComanda();
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_RC", "PKG_LIST_BASE_REZDOC.PROCESSLIST", String(), true);
}

void TListRezervari::AdaugaParametriComanda()
{
    listcomand::TAntetComanda a(Lista, CodCom, false);
    a.Comune(false);
    a.Valori(CodCom, "0.00");
    TQlvDBSQLTable s(nullptr);
    s.SetConnection(Qlv32_MainSQLConnection);
    // The left joins keep the order's row when ngest or formatii has no match, so one missing name
    // does not blank the other values.
    s.SetSQLText("SELECT G.Den_Gest, F.Den_formatie, C.Schimb FROM <OWNER>.Comanda C LEFT JOIN <OWNER>.ngest G ON "
                 "G.CodGest = C.CodGest LEFT JOIN <OWNER>.formatii F ON F.CodFormatie = C.CodFormatie WHERE "
                 "C.CodComanda = " +
                 IntToStr(CodCom));
    s.Open();
    for (const auto &[nume, camp] :
         {std::pair{"SECTIE", "Den_Gest"}, {"FORMATIE", "Den_formatie"}, {"SCHIMB", "Schimb"}})
        a.P(nume, s.IsEmpty() ? String() : s.FieldByName(camp)->AsString());
    a.Masa(CodCom, "0.00");
    // The raw value is replaced under the same name by a printable word: "1" becomes "Verificat",
    // and another value, empty included, becomes "Neverificat".
    a.P("VERIFICAT", a.C("VERIFICAT") == "1" ? "Verificat" : "Neverificat");
}

bool TListRezervari::ListareDetalii()
{
    return listcomand::Tipareste(Lista, WallPaper, QuietMode, false, 0, 0);
}

bool TListRezervari::DoListare()
{
    return MakeStructure() && ListareDetalii();
}
