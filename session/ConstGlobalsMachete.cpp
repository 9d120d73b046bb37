// The document templates of the suite and the extension tables users may add to documents and nomenclatures.
#include "session/ConstGlobals.h"

#include "framework/utils/DocsBackUp.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include <exception>

namespace
{
// Holds the fixed catalogue of extension tables and document templates and turns it into the
// working arrays ConfigTable and QlvMachete. CfgInit copies the constant rows and the access
// names; SetMachete then adds the prefixes and names found in the Ml0 text module and rewrites the
// descriptions from them. The document type ties it together: it is the index into QlvMachete and
// is also stored in each ConfigTable entry. ResetConfigTable drops the loaded names, so SetMachete
// has to run again after it.
struct TConfigRow
{
    // Rows with the same value are not all adjacent: 5 opens the table and returns near the end
    // for COMANDRAC, and CERTIFC with 2 sits among rows with 1. Code that groups by this value
    // must not assume sorted rows.
    int32_t IndexMenu;
    // NumeTabela is the extension table, Master the table it extends and LinkKey the key that
    // joins them; INTRARIF1, for instance, extends INTRARI1 through CodIntr1. DescrisCa is only
    // the inner part of the description, which CfgInit wraps in quotes.
    const char *NumeTabela, *DescrisCa, *Master, *LinkKey;
    // Tells whether a master record has one extension record or several. SetMachete also reads it
    // to choose the wording, and only cfgMultiRecord gets the one for lines.
    TCfgState State;
    // The two types are equal except for documents in waiting: INTRAST and INTR1AST pair 101 with
    // 9, INTRFAST and INTR1FAST pair 102 with 2. SetMachete takes the name by TipDoc, so a waiting
    // invoice is described by template 101 and not by 9.
    int32_t TipDoc, TipDocExt;
};

// Many documents come as a pair, a single-record row for the header and a multi-record row for its
// lines: COMANDC extends COMANDA, COMANDC1 extends COMANDA1. Several rows share a master, as
// COMANDC, COMANDI and COMANDF do, and differ by TipDoc 18, 53 and 8. A row's position fixes its
// place in ConfigTable, so inserting one shifts all the rows after it. The compiler rejects
// surplus rows, but missing ones are silently filled with zeros and null pointers.
const TConfigRow ConfigRows[NrConfigTable] = {
    {5, "COMANDC", "Comanda client", "COMANDA", "CodComanda", cfgSingleRecord, 18, 18},
    {5, "COMANDC1", "Linii comanda client", "COMANDA1", "CodComanda1", cfgMultiRecord, 18, 18},
    {5, "COMANDI", "Comanda interna", "COMANDA", "CodComanda", cfgSingleRecord, 53, 53},
    {5, "COMANDI1", "Linii comanda interna", "COMANDA1", "CodComanda1", cfgMultiRecord, 53, 53},
    {5, "COMANDF", "Comanda furnizor", "COMANDA", "CodComanda", cfgSingleRecord, 8, 8},
    {5, "COMANDF1", "Linii comanda furnizor", "COMANDA1", "CodComanda1", cfgMultiRecord, 8, 8},
    {5, "COMANDL", "Centralizare comenzi pentru livrare", "COMANDA", "CodComanda", cfgSingleRecord, 103, 103},
    {5, "COMANDL1", "Linii Centralizare comenzi pentru livrare", "COMANDA1", "CodComanda1", cfgMultiRecord, 103, 103},
    {5, "COMANDSA", "Comanda Service Auto", "COMANDA", "CodComanda", cfgSingleRecord, 92, 92},
    {5, "COMANDSA1", "Linii comanda Service Auto", "COMANDA1", "CodComanda1", cfgMultiRecord, 92, 92},
    {5, "CMDSUBEXT", "Comenzi subunitati", "COMANDA", "CodComanda", cfgSingleRecord, 44, 44},
    {5, "CMDSUBEXT1", "Linii comenzi subunitati", "COMANDA1", "CodComanda1", cfgMultiRecord, 44, 44},
    {5, "COMANDG", "Comanda de la gestiuni", "COMANDA", "CodComanda", cfgSingleRecord, 43, 43},
    {5, "COMANDG1", "Linii comanda de la gestiuni", "COMANDA1", "CodComanda1", cfgMultiRecord, 43, 43},
    {5, "OFERTAEXT", "Oferte client", "OFERTA", "CodOferta", cfgSingleRecord, 50, 50},
    {5, "OFERTA1EXT", "Linii oferte client", "OFERTA1", "CodOferta1", cfgMultiRecord, 50, 50},
    {5, "OFERTAFEXT", "Oferte furnizor", "OFERTA", "CodOferta", cfgSingleRecord, 51, 51},
    {5, "OFERTAF1EXT", "Linii oferte furnizor", "OFERTA1", "CodOferta1", cfgMultiRecord, 51, 51},
    {5, "CONTRACTF", "Contract furnizor", "CONTRACT", "CodCONTRACT", cfgSingleRecord, 10, 10},
    {5, "CONTRACTF1", "Linii contract furnizor", "CONTRACT1", "CodCONTRACT1", cfgMultiRecord, 10, 10},
    {5, "CONTRACTEXT", "Contract client", "CONTRACT", "CodCONTRACT", cfgSingleRecord, 27, 27},
    {5, "CONTRACTC1", "Linii contract client", "CONTRACT1", "CodCONTRACT1", cfgMultiRecord, 27, 27},
    {5, "TARGETEXT", "Target agenti", "TARGETAG", "CodTARGETAG", cfgSingleRecord, 17, 17},
    {5, "TARGET1EXT", "Linii target agenti", "TARGETAG1", "CodTARGETAG1", cfgMultiRecord, 17, 17},
    {1, "INTRARIF", "Intrari de la furnizor", "INTRARI", "CodIntr", cfgSingleRecord, 1, 1},
    {1, "INTRARIF1", "Linii intrari de la furnizor", "INTRARI1", "CodIntr1", cfgMultiRecord, 1, 1},
    {1, "INTRARIFA", "Factura la aviz furnizor", "INTRARI", "CodIntr", cfgSingleRecord, 9, 9},
    {1, "INTRARIFA1", "Linii factura la aviz furnizor", "INTRARI1", "CodIntr1", cfgMultiRecord, 9, 9},
    {1, "INTRARIAE", "Aviz furnizor", "INTRARI", "CodIntr", cfgSingleRecord, 2, 2},
    {1, "INTRARIAE1", "Linii aviz furnizor", "INTRARI1", "CodIntr1", cfgMultiRecord, 2, 2},
    {1, "INTRARICF", "Intrari pe chitante/bonuri fiscale", "INTRARI", "CodIntr", cfgSingleRecord, 3, 3},
    {1, "INTRARICF1", "Linii intrari pe chitante/bonuri fiscale", "INTRARI1", "CodIntr1", cfgMultiRecord, 3, 3},
    {1, "INVOICEEXT", "Intrari din import", "INTRARI", "CodIntr", cfgSingleRecord, 5, 5},
    {1, "INVOICE1EXT", "Linii intrari din import", "INTRARI1", "CodIntr1", cfgMultiRecord, 5, 5},
    {1, "INTRAST", "Facturi in asteptare", "INTRARI", "CodIntr", cfgSingleRecord, 101, 9},
    {1, "INTR1AST", "Linii facturi in asteptare", "INTRARI1", "CodIntr1", cfgMultiRecord, 101, 9},
    {1, "INTRFAST", "Avize la facturi in asteptare", "INTRARI", "CodIntr", cfgSingleRecord, 102, 2},
    {1, "INTR1FAST", "Linii avize la facturi in asteptare", "INTRARI1", "CodIntr1", cfgMultiRecord, 102, 2},
    {1, "INTRPF", "Intrari de la persoane fizice", "INTRARI", "CodIntr", cfgSingleRecord, 4, 4},
    {1, "INTR1PF", "Linii intrari de la persoane fizice", "INTRARI1", "CodIntr1", cfgMultiRecord, 4, 4},
    {1, "INTRSUB", "Intrari de la subunitati", "INTRARI", "CodIntr", cfgSingleRecord, 6, 6},
    {1, "INTR1SUB", "Linii intrari de la subunitati", "INTRARI1", "CodIntr1", cfgMultiRecord, 6, 6},
    {2, "CERTIFC", "Certificat calitate", "CERTIF", "CodCertif", cfgSingleRecord, 503, 503},
    {1, "BCAREXT", "Bon de cantarire si analiza", "BCAR", "CodBCAR", cfgSingleRecord, 67, 67},
    {3, "IESIRIEXT", "Factura iesire", "IESIRI", "CodIes", cfgSingleRecord, 19, 19},
    {3, "IESIRI1EXT", "Linii factura iesire", "IESIRI1", "CodIes1", cfgMultiRecord, 19, 19},
    {3, "PACHETEEXT", "Colete", "PACHETE", "CodPachete", cfgSingleRecord, 77, 77},
    {4, "TREZOREXT", "Trezorerie", "TREZOR", "CodTrezor", cfgSingleRecord, 104, 104},
    {4, "TREZOR1EXT", "Linii trezorerie", "TREZOR1", "CodTrezor1", cfgMultiRecord, 104, 104},
    {4, "MONETAREXT", "Monetare", "IESIRI", "CodIes", cfgSingleRecord, 16, 16},
    {4, "MONETAR1EXT", "Linii monetare", "IESIRI1", "CodIes1", cfgMultiRecord, 16, 16},
    {4, "NSERTAREXT", "Sertar CEC-uri", "NSERTAR", "CodSertar", cfgSingleRecord, 69, 69},
    {4, "BANKCONTEXT", "Nomenclator Casa/Banca", "NBANKCONT", "CODBANKCONT", cfgSingleRecord, 519, 519},
    {6, "PROIECTEXT", "Proiecte - produse compexe", "PROIECT", "CodProiect", cfgSingleRecord, 507, 507},
    {6, "RAPORTPDET", "Raport de producte", "RAPORTP", "CodRAportP", cfgSingleRecord, 63, 63},
    {6, "INTRARIP", "Intrari din productie", "INTRARI", "CodIntr", cfgSingleRecord, 7, 7},
    {6, "INTRARIP1", "Linii intrari din productie", "INTRARI1", "CodIntr1", cfgMultiRecord, 7, 7},
    {6, "BONCONSEXT", "Bonuri de consum", "IESIRI", "CodIes", cfgSingleRecord, 24, 24},
    {6, "BONCONS1EXT", "Linii bonuri de consum", "IESIRI1", "CodIes1", cfgMultiRecord, 24, 24},
    {6, "IESSUB", "Iesiri catre subunitati", "IESIRI", "CodIes", cfgSingleRecord, 23, 23},
    {6, "IES1SUB", "Linii iesiri catre subunitati", "IESIRI1", "CodIes1", cfgMultiRecord, 23, 23},
    {6, "IESBF", "Iesiri pe chitanta/bonfiscal", "IESIRI", "CodIes", cfgSingleRecord, 21, 21},
    {6, "IES1BF", "Linii iesiri pe chitanta/bonfiscal", "IESIRI1", "CodIes1", cfgMultiRecord, 21, 21},
    {2, "DIMINEXT", "Diminuari de stoc", "IESIRI", "CodIes", cfgSingleRecord, 14, 14},
    {2, "DIMIN1EXT", "Linii diminuari de stoc", "IESIRI1", "CodIes1", cfgMultiRecord, 14, 14},
    {2, "TRANSFEXT", "Transfer intre gestiuni", "TRANSF", "CodTransf", cfgSingleRecord, 12, 12},
    {2, "TRANSF1EXT", "Linii transfer intre gestiuni", "TRANSF1", "CodTransf1", cfgMultiRecord, 12, 12},
    {2, "MARIRIEXT", "Mariri de stoc", "IESIRI", "CodIes", cfgSingleRecord, 15, 15},
    {2, "MARIRI1EXT", "Linii mariri de stoc", "IESIRI1", "CodIes1", cfgMultiRecord, 15, 15},
    {0, "NARTOBJEXT", "Nomenclator articole", "NARTOBJ", "CodObiect", cfgMultiRecord, 501, 501},
    {0, "NPARTDET", "Nomenclator partener-linii", "NPART", "CodPart", cfgMasterDetail, 500, 500},
    {0, "NPARTEXT", "Nomenclator partener", "NPART", "CodPart", cfgSingleRecord, 500, 500},
    {0, "NAGENDAEXT", "Nomenclator sedii parteneri", "NAGENDA", "CodAgenda", cfgMultiRecord, 520, 520},
    {0, "UTILAJEEXT", "Utilaje", "UTILAJE", "CodUTILAJ", cfgSingleRecord, 508, 508},
    {0, "CENTREEXT", "Centre de cost", "CENTRECOST", "CodCentru", cfgSingleRecord, 517, 517},
    {0, "NGESTEXT", "Nomenclator gestiuni", "NGEST", "CodGest", cfgSingleRecord, 506, 506},
    {0, "NPERSEXT", "Nomenclator personal", "NPERS", "CodPers", cfgSingleRecord, 502, 502},
    {0, "NCONTEXT", "Plan de conturi", "NCONT", "CodCont", cfgSingleRecord, 521, 521},
    {0, "NCONTSEXT", "Plan de conturi secundar", "NCONTS", "CodConts", cfgSingleRecord, 525, 525},
    {7, "SETTASKEXT", "Taskuri", "SETTASK", "CodTask", cfgSingleRecord, 54, 54},
    {7, "NCEXT", "Nota contabila", "NC", "CodNC", cfgSingleRecord, 35, 35},
    {7, "NC1EXT", "Linii nota contabila", "NC1", "CodNC1", cfgMultiRecord, 35, 35},
    {7, "FAZEXT", "FAZ", "FAZ", "CodFAZ", cfgSingleRecord, 89, 89},
    {7, "NPARCAUTEXT", "Parc auto", "NParcAut", "CODNPARCAUT", cfgSingleRecord, 505, 505},
    {5, "COMANDRAC", "Rezervari Auto", "COMANDA", "CodComanda", cfgSingleRecord, 94, 94},
    {5, "COMANDRAC1", "Linii rezervari Auto", "COMANDA1", "CodComanda1", cfgMultiRecord, 94, 94},
    {7, "OPORTUNITATIEXT", "Oportunitati", "OPORTUNITATI", "CODOPORTUNITATE", cfgSingleRecord, 82, 82},
    {7, "PLATIEXT", "Ordonantari", "PLATI", "CODPLATA", cfgSingleRecord, 105, 105},
    {7, "MIFIX1EXT", "Mijloace fixe", "MIFIX1", "CODMIFIX1", cfgMultiRecord, 36, 36},
    {7, "CHELT1EXT", "Cheltuieli in avans", "CHELTAVANS1", "CODCHELTAVANS1", cfgMultiRecord, 52, 52},
    {7, "VENIT1EXT", "Venituri in avans", "CHELTAVANS1", "CODCHELTAVANS1", cfgMultiRecord, 106, 106},
    {0, "RECLAMATIIEXT", "Reclamatii", "RECLAMATII", "CodReclamatie", cfgSingleRecord, 97, 97},
    {0, "NCLASEAEXT", "Clase de incadrare articole", "NCLASEA", "CodClaseA", cfgSingleRecord, 526, 526},
    {0, "PRODCOMPEXT", "Articole compuse", "PRODCOMP", "CodProdcomp", cfgSingleRecord, 504, 504},
};

// The position is the document type, so the order must not change: entry 19 is IESIRIF, the type
// of IESIRIEXT, and entry 101 is FactInAst, the type of INTRAST. The question marks at 0 and 32
// keep the later entries in place. A name may serve more than one type, as OFERTECLI does for 48
// and 50, so it cannot be used to find the type again. A new type goes at the end, together with a
// larger NrMachete.
const char *const AccesMachete[NrMachete] = {"?", "INTRARIF", "INTRARIAE", "INTRARICF", "INTRARIBON", "INTRARIDVI", "INTRARISUBUNIT", "NOTEPREDARE", "CMDFURN", "INTRARIFACTAE", "CONTRFURN", "EXPERTIZARI", "TRANSFER", "MODIFPRET", "DIMINUARISTOC", "MARIRISTOC", "MONETARE", "TARGETAGENTI", "CMDCLI", "IESIRIF", "IESIRIAE", "IESIRICF", "IESIRIV", "IESIRISUBUNIT", "BONCONSUM", "CONTRFURNL", "IESIRIFACTAE", "CONTRCLI", "COMPENSARI", "TREZCASA", "TREZBANCACURENT", "TREZBANCACURS", "?", "AVANSDECONT", "CONTRCLIA", "NC", "MIFIX", "mSal", "ProgFabr", "mConsVama", "mLivrari", "mReceptii", "mLivrariPachet", "CMDGEST", "CMDSUBUNIT", "REGBANCA", "REGPART", "REGPERS", "OFERTECLI", "OFERTEFURN", "OFERTECLI", "OFERTEFURN", "CHELTAVANS", "CMDARTCOMP", "SETTASK", "EXPORTMT103", "PROMOCLI", "AMBCUSTDELEG", "NOTECREDITCLI", "NOTECREDITFURN", "CMDDELASUBUNIT", "CERTIFLAIES", "LANSPROD", "RAPORTP", "VANZEMULARE", "TARGETCLIENTI", "CMDSTORNOFURN", "BCAR", "PF", "SERTAR", "CANTARIRI", "PRODNETERM", "POSTCALC", "DECONTARIPERIOD", "CASHFLOWOPER", "PROMOFURN", "DISTRIBCHCC", "COLETC", "COLETR", "CARNNOTEREST", "DIFPRETPROD", "TVAINCASARE", "OPORTUNITATI", "CAMPMKT", "NECESAR", "DETNECPROD", "COLETI", "CMDSTORNOCLI", "CMDSTORNOSUB", "FAZ", "ASIGMIFIX", "BUGETMIFIX", "CMDSERVAUTO", "ESTIMARIPROD", "RENTACAR", "IMPPROF", "PRECMD", "RECLAMATII", "TARGETFURN", "VOUCHER", "FISAMASPROD", "FactInAst", "AvizInAst", "DispLivr", "Trezor", "ORDONANTARE", "VENITAVANS", "DISPINC", "REGOSS"};

void CfgInit()
{
    for (int i = 0; i < NrConfigTable; ++i)
    {
        const TConfigRow &r = ConfigRows[i];
        // ConfigTable counts from 1 while the rows count from 0, so COMANDC, row 0, lands in entry
        // 1.
        TConfigTable &t = ConfigTable[i + 1];
        t.IndexMenu = r.IndexMenu;
        t.NumeTabela = r.NumeTabela;
        // The first piece must be a String, because two plain character pointers cannot be added.
        // The first row becomes Extensie "Comanda client", a text that SetMachete may replace
        // later.
        t.Descriere = String("Extensie \"") + r.DescrisCa + "\"";
        t.Master = r.Master;
        t.LinkKey = r.LinkKey;
        t.State = r.State;
        t.TipDoc = r.TipDoc;
        t.TipDocExt = r.TipDocExt;
    }
    for (int i = 0; i < NrMachete; ++i)
        QlvMachete[i].Acces = AccesMachete[i];
}

struct TInit
{
    TInit() { CfgInit(); }
} Init;

void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}
} // namespace

// One slot more than there are rows, because the loops here run from 1 to NrConfigTable and leave
// entry 0 untouched.
TConfigTable ConfigTable[NrConfigTable + 1];
TQlvMachetaRec QlvMachete[NrMachete];

void ResetConfigTable()
{
    // The templates are cleared before CfgInit runs, since clearing them afterwards would wipe the
    // access names it has just put back. ConfigTable needs no clearing, as CfgInit overwrites the
    // fields it manages, including descriptions that SetMachete had changed.
    for (int i = 0; i < NrMachete; ++i)
        QlvMachete[i] = TQlvMachetaRec();
    CfgInit();
}

// Works in two passes whose order matters: the first loads the template texts into QlvMachete, the
// second builds the ConfigTable descriptions from the names loaded. A bad template is reported and
// skipped without stopping the others. If two templates carry the same number, the later one wins.
void SetMachete()
{
    if (TTextModule *ml0 = FindTextModule("Ml0"))
        for (int i = 0; i < ml0->TemplateCount(); ++i)
        {
            TmlText *t = ml0->Templates(i);
            bool ok = false;
            // The document type is written in characters 4 to 6 of the template's name, counted
            // from 1. A name with 019 there gives k = 19 and fills the entry whose access name is
            // IESIRIF.
            const int k = Copy(t->Name(), 4, 3).toInt(&ok);
            if (!ok)
            {
                Eroare("Descriere machete eronata``");
                continue;
            }
            // A valid number outside the array is passed over without a message, unlike a name
            // that holds no number at all; this also protects the index below.
            if (k < 0 || k >= NrMachete)
                continue;
            // A template with fewer than three lines leaves the missing names empty.
            auto linie = [t](int n, int len)
            {
                // Lines count from 0 but characters from 1, and longer text is cut to len.
                return n < t->GetRowCount() ? Copy(t->GetLinie(n), 1, len) : String();
            };
            // A reference, so the assignments change the global entry itself. Acces is left alone
            // and keeps the name given by CfgInit.
            TQlvMachetaRec &m = QlvMachete[k];
            m.CodMacheta = IntToStr(k);
            m.Prefix = linie(0, 3);
            m.NumePresc = linie(1, 15);
            m.NumeExt = linie(2, 30);
        }
    try
    {
        for (int i = 1; i <= NrConfigTable; ++i)
        {
            TConfigTable &c = ConfigTable[i];
            // Types without a template, such as 501 for NARTOBJEXT, keep the description that
            // CfgInit built from the row.
            if (c.TipDoc < 0 || c.TipDoc >= NrMachete)
                continue;
            // Master and detail rows get the short wording too, since only cfgMultiRecord is
            // tested.
            const String prefix = c.State == cfgMultiRecord ? "Extensie linii " : "Extensie ";
            // NumeExt is cut to 30 characters when loaded, so the longest result is 15 for the
            // prefix, 2 for the quotes and 30 for the name, 47 in all, well below the limit of 80.
            c.Descriere = Copy(prefix + "\"" + QlvMachete[c.TipDoc].NumeExt + "\"", 1, 80);
        }
    }
    catch (const std::exception &)
    {
        Eroare("Descriere structuri variabile eronata``");
    }
}

void InstallConstGlobalsHooks()
{
    // The lambda captures nothing and reads QlvMachete at the moment of the call, so prefixes
    // loaded or reset later are seen without installing it again. The range test runs on the
    // 64-bit value before it is used as an index, and a type outside the array gives an empty
    // string.
    QlvMacheteCod = [](int64_t TipDoc)
    { return TipDoc >= 0 && TipDoc < NrMachete ? Copy(QlvMachete[TipDoc].Prefix, 1, 3) : String(); };
}
