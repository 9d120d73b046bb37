// The sales window's menus in their resource order: every item of the add, deliveries, documents and templates
// menus with its caption and tag, in the menu the window opens it from; the shares whose items are made here answer
// them once they are placed.
#include "documents/outputs/IesiriFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "platform/vcl/Menus.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

namespace
{
// One item: its name, caption, tag, whether it starts hidden, and, for a submenu's entries, the head's name.
struct TArticolMeniu
{
    // The key of the row. Meniu is asked for the item by it, a new item takes it as its component
    // name, and the handler map is searched with it. A respelled name no longer finds an existing
    // item, so a second one would be made beside it.
    const char *Nume;
    // Written over the item's caption at each run, on items that already exist as well as on new
    // ones, so the table decides the text.
    const char *Caption;
    // Tags are not unique: 56 stands on two rows of the add menu and 0 on several, so an item
    // cannot be identified by its tag alone.
    int Tag;
    // True keeps the item hidden at the start. It is read for an item created here and for every
    // row of a menu arranged with StareaInitiala; an existing item of the add menu keeps the
    // visibility it has.
    bool Ascuns;
    // Null for a row that sits directly in the popup, which is why those rows may stop after four
    // values. Otherwise the named head must have its own row earlier in the same table, because it
    // is looked up when the entry is reached.
    const char *Parinte = nullptr;
};

// The row order is the menu order, and submenu entries take no place in it.
// Preluarearticoledepeintrari1 is asked for position 25; its six entries go inside it, and the row
// after them, Importarticoledepeavidedelafurnizori1, is asked for position 26. A new top-level row
// here starts hidden even with false in its fourth value.
const TArticolMeniu MeniuAdaug[] = {
    {"Facturareavans1", "Facturare avans", 35, false},
    {"BPretIntrare", "Istoric preturi la articolul din linia curenta", -36, false},
    {"BAdaosValuta", "% adaos in valuta", -37, false},
    {"Articolevaloricenedescarcate1", "Articole valorice nedescarcate", 1, true},
    {"Articolecompuse1", "Articole compuse", 2, true},
    {"Rezolvarereclamatie1", "Rezolvare reclamatie", 61, false},
    {"Optionale", "Articole cu optionale asociate", 38, false},
    {"Optionalepentruliniacurenta1", "Optionale pentru linia curenta", 60, false},
    {"Actualizaredatedinoferte1", "Actualizare date din oferte", 65, true},
    {"Generarepozitiiinrosu1", "Generare pozitii in rosu pentru documentul ...", 3, true},
    {"Generarepozitiiinrosupentruarticolul1", "Generare pozitii in rosu pentru articolul ...", 14, true},
    {"Generarepozitiiinrosu2", "Generare pozitii in rosu pentru partenerul curent", 56, true},
    {"Generarepozitiiinrosudinfacturi1", "Generare pozitii in rosu din facturi", 4, true},
    {"GenerarepozitiiinrosuQlv", "Generare pozitii in rosu pentru documente din  Qlv", 16, true},
    {"GenerarepozitiiinrosuQlv_Art", "Generare pozitii in rosu pentru documente din Qlv pentru articolul ...", 17,
     true},
    {"ImportDeLaInterfataBCS1", "Import de la interfata BCS", 7, false},
    {"ImportXLS1", "Import consum din XLS", 0, true},
    {"ImportMonetarXLSMenuItem", "Import monetar din XLS", 0, true},
    {"ImportIesSubXLS1", "Import iesiri catre subunitati din XLS", 68, true},
    {"CautsiImportBCS", "Cautare fisier si import BCS", 77, true},
    {"ImportOferte", "Preluare din oferte", 8, true},
    {"ImportContracte", "Preluare din contracte", 9, true},
    {"Preluarepreturidincontracte1", "Preluare preturi/discounturi  din contracte", 10, true},
    {"Preluarepreturidiscounturidincontractecadru1", "Preluare preturi/discounturi din contracte cadru", 46, false},
    {"PrelDinTransf1", "Preluare articole de pe transferuri", 11, true},
    {"Preluarearticoledepeintrari1", "Preluare articole de pe intrari", 0, false},
    {"Facturidelafurnizori1", "Facturi de la furnizori", 40, false, "Preluarearticoledepeintrari1"},
    {"Avizedelafurnizori1", "Avize de la furnizori", 41, false, "Preluarearticoledepeintrari1"},
    {"Bonurifiscale1", "Bonuri fiscale", 1000, false, "Preluarearticoledepeintrari1"},
    {"Facturidinimport1", "Facturi din import", 42, false, "Preluarearticoledepeintrari1"},
    {"Intraridinproductie1", "... din productie", 43, false, "Preluarearticoledepeintrari1"},
    {"Intraridelasubunitati1", "Intrari de la subunitati", 59, false, "Preluarearticoledepeintrari1"},
    {"Importarticoledepeavidedelafurnizori1", "Preluare articole de pe avize de la furnizori", 20, true},
    {"Importarticoledepeintraridelasubunitati1", "Preluare articole de pe intrari de la subunitati", 21, true},
    {"PreluarearticoledinavizeintrareCUSTODIE1", "Preluare articole din avize intrare CUSTODIE", 44, true},
    {"PreluarearticoledinavizeintrareCUSTODIE2",
     "Preluare articole din avize intrare CUSTODIE care contin articolul ...", 45, true},
    {"Preluareliniidepealtefacturideiesire1", "Preluare articole de pe alte facturi de iesire ale clientului curent",
     56, true},
    {"Importarticoledepeavizecatreclienti1", "Preluare articole de pe avize catre clienti", 47, true},
    {"Preluarearticoledepefacturiiesireretur1", "Preluare articole de pe facturi iesire retur", 75, true},
    {"PrelDinColet", "Preluare articole din colete interne", 0, false},
    {"PrelArtBonConsumMenuItem", "Preluare articole de pe bonuri de consum", 0, true},
    {"Importvanzariprinemularetastatura1", "Import vanzari prin emulare tastatura", 5, true},
    {"importvanzariprinemularetastaturadelaposturidelucruQlvRetail1",
     "Import vanzari prin emulare tastatura de la posturi de lucru QlvRetail", 6, true},
    {"FacturarebonuriemiselaposturidelucruQlvRetail1", "Facturare bonuri emise la posturi  QlvRetail", 18, true},
    {"Stornarearticolevanduteprinemularetastatura1", "Retur articole vandute prin emulare tastatura", 48, true},
    {"FacturareretururilaarticolevandutepeposuriQlvRetail1",
     "Facturare retururi la articole vandute pe posturi QlvRetail", 64, true},
    {"Facturarearticoledepecomenzirestaurant1", "Facturare articole de pe comenzi restaurant", 57, true},
    {"Descarcarearticoleprovenitedepecomenzirestauranttipprotocol1",
     "Descarcare protocol provenit de pe comenzi restaurant ", 31, true},
    {"FacturareIntarzieri1", "Facturare majorari pentru intarzieri la plata ", 19, true},
    {"ImportMat", "Import materiale din reteta", 53, true},
    {"ImportMatPrj", "Import materiale din proiect", 54, true},
    {"Serviciisuplimentarefacturate1", "Servicii suplimentare facturate", 15, true},
    {"Facturareavanslacomanda1", "Facturare avans la comanda", 66, false},
    {"Stornareavanscomanda1", "Stornare avans la comanda", 30, true},
    {"Taxesiaccizefacturabile1", "Facturare taxe", 29, true},
    {"Anularetaxe1", "Anulare taxe", 76, true},
    {"Transformareprincurs1", "Transformare preturi in LEI", 22, false},
    {"Anularetrecereprincurs1", "Anulare trecere prin curs", 23, false},
    {"Selectiearticoledincoduridebare1", "Scaner cod bare", 24, false},
    {"PreluarevanzaridinaplicatiaVISUALSTORE1", "Preluare vanzari din aplicatia VISUAL STORE", 25, true},
    {"PreluarevanzaridelaPOSuriMedalion1", "Preluare vanzari de la POS-uri Medalion", 26, true},
    {"PreluarevanzaridelaPOSuriNovelli1", "Preluare vanzari de la POS-uri Novelli", 27, true},
    {"PreluarevanzaridelaPOSuriSapel1", "Preluare vanzari de la POS-uri Sapel", 28, true},
    {"BCorelatie", "Completare cantitate si pret in UM corelate ", 32, false},
    {"Adaosdiminuarevaloricapentruliniacurenta1", "Adaos/diminuare valorica pentru linia curenta", 33, true},
    {"Distribuiredupasablon1", "Distribuire dupa sablon", 49, false},
    {"Scanareserii1", "Scanare serii", 50, false},
    {"PretvanzarePretinregistrare1", "Pret vanzare = Pret inregistrare", 51, false},
    {"FortareTVA1", "Fortare TVA x", 52, false},
    {"FortareTVA2", "Fortare TVA y", 62, false},
    {"FortareTVAz1", "Fortare TVA z", 63, false},
    {"FortareTVA3", "Fortare TVA", 0, false},
    {"Preluareseriidinlivrarepeobservatiilinii1", "Preluare serii din livrare pe observatii linii", 55, false},
    {"Rotunjirepreturiladouazecimale1", "Rotunjire preturi la doua zecimale", 58, true},
    {"Modificadelegat1", "Modifica delegat", 67, true},
    {"RecalculpretvanzaresiTVAaplicatlamarja",
     "Recalcul pret vanzare si TVA aplicat la marja (pornind de la un pret final fix)", 69, true},
    {"AduGenerice", "Inlocuire articole cu echivalent generic", 70, true},
    {"ExtragereTVAdinpretarticole1", "Extragere TVA din pret articole", 0, true},
    {"PrelDifNC", "Preluare diferente note de credit", 0, false},
};

// This table is arranged with StareaInitiala, so the fourth value decides visibility on every run:
// the row tagged 108 is hidden and the one tagged 109 is shown, whatever they were before. Apart
// from the second row, which has 0, the tags run upwards from 101 to 120 in row order.
const TArticolMeniu MeniuLivrari[] = {
    {"LivrariGlobalValorice", "Livrari global valorice : PU inreg. = PU vanzare", 101, false},
    {"LivrariglobalvaloricePUinregPUcatepretgestiunelivrare1",
     "Livrari global valorice : PU inreg = PU cate.pret gestiune livrare", 0, false},
    {"Setareretetaimplicita1", "Setare proiect implicit sau reteta implicita", 102, false},
    {"Rezolvarelivraricugestiunenedefinita1", "Rezolvare  livrari cu gestiune nedefinita", 103, false},
    {"Rezolvarelivraricutipcontabilnedefinit1", "Rezolvare livrari cu tip contabil nedefinit", 104, false},
    {"Stergerearticoledepelivrare1", "Stergere articole de pe livrare", 105, false},
    {"Stergerearticolenerezolvatedepelivrare1", "Stergere articole nerezolvate de pe livrare", 106, false},
    {"TotalValLivr", "Total valoare livrari", 107, false},
    {"Generaremariredestocpentruarticolelenerezolvate1", "Generare marire de stoc pentru articolele nerezolvate", 108,
     true},
    {"Setaregestiunelaarticolelenerezolvate1", "Setare gestiune la articolele nerezolvate", 109, false},
    {"Setaretipcontabillaarticolelenerezolvate1", "Setare tip contabil la articolele nerezolvate", 110, false},
    {"Setaretipcontabilintermediarlaarticolelenevalorice1", "Setare tip contabil intermediar la articolele nevalorice",
     111, false},
    {"Setaretipcontabilonorarevaloriclaarticolelenerezolvate1",
     "Setare tip contabil onorare valoric la articolele nerezolvate", 112, true},
    {"Gestionarerezervaristocuri1", "Gestionare rezervari stocuri", 113, false},
    {"Inlocuiestematerialcurentcuechialentadinreteta1", "Inlocuieste materialul curent cu unul echivalent", 114, true},
    {"InlocAll", "Inlocuieste materialele nerezolvate cu echivalentul unic", 115, true},
    {"InlocMatStocMax", "Inlocuieste materialele nerezolvate cu echivalentul de stoc maxim", 116, false},
    {"Generaresiatualizarecantitatiptliniilenerezolvate1", "Generare si actualizare cantitati pt. liniile nerezolvate",
     117, true},
    {"Stergeredepecomenzifarastoc1", "Stergere articole provenite de pe comenzi fara stoc", 118, false},
    {"Generaretransferpentruarticolelenerezolvate1", "Generare transfer pentru articolele nerezolvate", 119, true},
    {"Generareavizintrarepentruarticolelenerezolvate1", "Generare aviz intrare pentru articolele nerezolvate", 120,
     true},
};

// All rows share tag 0 and start visible. None of these names is a key of the handler map, so an
// item created from this table has no OnClick until the linking calls at the end of
// OrdoneazaMeniuri have run.
const TArticolMeniu MeniuSabloane[] = {
    {"SalvareSABLON", "Salvare SABLON", 0, false},
    {"ImportdinSABLON", "Import din SABLON", 0, false},
    {"Recalculvaloridocument1", "Recalcul valori document", 0, false},
    {"Constante1", "Constante  QUELVAR", 0, false},
    {"Mesagerie1", "Mesaje instant", 0, false},
    {"Mesajeoffline1", "Mesaje off line", 0, false},
    {"ViewTables", "Tabele Quelvar", 0, false},
};

// Curierat1 has to stay ahead of the rows that name it as their parent. Those rows are appended to
// it one after another, so their order in the table is their order in the submenu.
const TArticolMeniu MeniuToate[] = {
    {"PastrareArtCustodie", "Pastrare articole facturate in custodie", 1, false},
    {"TransferContIntermed", "Transfer pentru cont intermediar", 0, false},
    {"AddToMarketingCost", "Adauga la costuri campanie marketing", 0, false},
    {"AddToMarketingVenit", "Adauga la venituri campanie marketing", 0, false},
    {"Inregistrarereclamatie1", "Inregistrare reclamatie", 0, false},
    {"ExportEDI", "Export EDI", 0, false},
    {"GenFactAviz", "Generare factura la aviz", 0, false},
    {"GenBCRetCust", "Generare Bon consum retur custodie", 0, false},
    {"GenAEAmbalaje", "Generare aviz expeditie ambalaje", 0, false},
    {"GenCustAmb", "Generare custodie delegat ambalaje", 0, false},
    {"ResetLISTAT1", "Reset LISTAT", 0, false},
    {"Curierat1", "Curierat", 0, false},
    {"FanCurier1", "FAN Courier", 0, false, "Curierat1"},
    {"UrgentCargus1", "Urgent Cargus", 0, false, "Curierat1"},
    {"ransilvaniaPost1", "Transilvania Post", 0, false, "Curierat1"},
    {"DragonStar1", "Dragon Star", 0, false, "Curierat1"},
    {"Innoship1", "Innoship", 0, false, "Curierat1"},
    {"eMAG1", "eMAG", 0, false, "Curierat1"},
};

} // namespace

// Brings the four popups to the state of the tables, taking over items that exist and creating the
// rest. Running it again gives the same order, since each item is taken out of its parent before
// it is put back. The linking calls must stay after the four arrangements, because the items they
// answer for may have been made only there.
void TFrmIesiri::OrdoneazaMeniuri()
{
    // the built commands whose items no other share makes
    const std::map<String, std::function<void(TObject *)>> Construite = {
        {"Transformareprincurs1", [this](TObject *s) { Transformareprincurs1Click(s); }},
        {"Anularetrecereprincurs1", [this](TObject *s) { Anularetrecereprincurs1Click(s); }},
        {"LivrariGlobalValorice", [this](TObject *s) { LivrariGlobalValoriceClick(s); }},
        {"LivrariglobalvaloricePUinregPUcatepretgestiunelivrare1",
         [this](TObject *s) { LivrariglobalvaloricePUinregPUcatepretgestiunelivrare1Click(s); }},
    };
    // Arranges one popup from one table. StareaInitiala decides who owns visibility. With false,
    // an existing item is left as it is, a new top-level item is hidden and a new submenu entry is
    // shown unless Ascuns is set; so a newly made Facturareavans1 starts hidden, while a newly
    // made Facturidelafurnizori1 is visible inside its head. With true, each item is shown exactly
    // when Ascuns is false.
    auto aseaza = [this, &Construite](TPopupMenu *Meniul, const TArticolMeniu *Inceput, const TArticolMeniu *Sfarsit,
                         bool StareaInitiala)
    {
        // Counts top-level rows only: it advances in the Insert branch and stays put for submenu
        // entries, which would otherwise leave gaps in the numbering.
        int pozitie = 0;
        for (const TArticolMeniu *a = Inceput; a != Sfarsit; ++a)
        {
            // The container is the head's item for a submenu entry and the popup's root item
            // otherwise. The head has already been found or created by an earlier pass of this
            // loop.
            TMenuItem *cap = a->Parinte ? Meniu(a->Parinte) : Meniul->Items();
            TMenuItem *i = Meniu(a->Nume);
            // Remembered before i is filled in, because the visibility rule at the end of the pass
            // still has to tell a created item from a found one.
            const bool nou = !i;
            if (nou)
            {
                // The form is the owner and so frees the item; its place in the menu is given
                // separately, further down.
                i = new TMenuItem(this);
                // The name must be set before later rows are handled, since an entry finds its
                // newly made head through it.
                i->SetName(a->Nume);
                // Only created items get a handler from the map. An item that already exists keeps
                // the OnClick it has, even if its name is one of the four keys, and a created item
                // whose name is not a key leaves here without one.
                const auto h = Construite.find(a->Nume);
                if (h != Construite.end())
                    i->OnClick = h->second;
            }
            else if (TMenuItem *vechi = i->Parent())
                vechi->Remove(i);
            // By now the item has no parent, as a found one was removed from its old place just
            // above. Entries go to the end of their head. Top-level items are inserted at the
            // running position, which pushes items unknown to the table behind those listed: with
            // X, B in the menu and A, B in the table, A goes to 0, giving A, X, B, then B is taken
            // out and put at 1, giving A, B, X. The minimum keeps the index from passing the end
            // of the menu.
            if (a->Parinte)
                cap->Add(i);
            else
                cap->Insert(std::min(pozitie++, cap->Count()), i);
            i->SetCaption(a->Caption);
            i->SetTag(a->Tag);
            // the add menu's items wait for the kind's visual context; the other menus start as the resource says
            if (nou || StareaInitiala)
                i->SetVisible(!a->Ascuns && (StareaInitiala || a->Parinte));
        }
    };
    // The add menu is the one arranged with false, so a later run does not undo the visibility its
    // items were given in the meantime.
    aseaza(PopUpAdd, std::begin(MeniuAdaug), std::end(MeniuAdaug), false);
    aseaza(PopUpLivr, std::begin(MeniuLivrari), std::end(MeniuLivrari), true);
    aseaza(PopupLink, std::begin(MeniuSabloane), std::end(MeniuSabloane), true);
    aseaza(PopupToate, std::begin(MeniuToate), std::end(MeniuToate), true);
    // the shares whose items are made here answer them now
    LeagaMeniuriPreluari();
    LeagaMeniuriLegaturi();
    // SalvareDate is in none of the four tables, so its tag is set by hand here, and nothing
    // happens when the item does not exist.
    if (TMenuItem *i = Meniu("SalvareDate"))
        i->SetTag(1);
}
