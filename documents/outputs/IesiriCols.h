#pragma once
// Column positions of the output documents' header and lines in their working tables (TMP_IESIRI, TMP_IESIRI1 and
// the lines as loaded, IESIRI1_MAN): the handlers, the checks and the posting engine read them by position.

#include <cstdint>

// clang-format off
// TMP_IESIRI
enum : int32_t
{
    // Gives names to the column numbers of an output document's two tables, so that code such as
    // Fields(fIESIRI_Datadoc) reaches a field without looking it up by name. Both lists start at 0
    // and rise by 1 without gaps, up to 121 for the header and 100 for the lines. The numbers must
    // follow the field order of the tables: a column put in or moved shifts the names after it.
    // The enums are unnamed and unscoped, so each name is a plain global integer, and the compiler
    // does not notice a header name used on the lines table.
    fIESIRI_Codies = 0, fIESIRI_Tipdoc = 1, fIESIRI_Anulat = 2, fIESIRI_Blocat = 3, fIESIRI_Operat = 4,
    fIESIRI_Prefixdoc = 5, fIESIRI_Carnetdoc = 6, fIESIRI_Nrdoc = 7, fIESIRI_Datadoc = 8, fIESIRI_Partener = 9,
    fIESIRI_Nraviz = 10, fIESIRI_Initializari = 11, fIESIRI_Valdoc = 12, fIESIRI_Tvadoc = 13,
    fIESIRI_Valmonetar = 14, fIESIRI_Tvamonetar = 15, fIESIRI_Contdisc = 16, fIESIRI_Codmonetar = 17,
    // An and Luna exist in both tables at different places: 22 and 23 here, 38 and 39 in the
    // lines. The prefix is the one thing that tells them apart, as it does for Obs, Userid,
    // Codauto and Codtichet.
    fIESIRI_Delegat = 18, fIESIRI_Agent = 19, fIESIRI_Majorari = 20, fIESIRI_Obs = 21, fIESIRI_An = 22,
    fIESIRI_Luna = 23, fIESIRI_Codsubunit = 24, fIESIRI_Codcontract = 25, fIESIRI_Codfiscal = 26,
    fIESIRI_Seriadoc = 27, fIESIRI_Bugetare = 28, fIESIRI_Codlocatie = 29, fIESIRI_Tipfactura = 30,
    // The window tests Tiptva each time its add menu opens: 7 or 8 brings up the item that
    // recalculates price and VAT on the margin.
    fIESIRI_Codgestprod = 31, fIESIRI_Codioartintermed = 32, fIESIRI_Tiptva = 33, fIESIRI_Subunitatea = 34,
    fIESIRI_Bonconsum = 35, fIESIRI_Listat = 36, fIESIRI_Listatcertif = 37, fIESIRI_Nri = 38,
    fIESIRI_Codpersaprob = 39, fIESIRI_Userid = 40, fIESIRI_Datacreare = 41, fIESIRI_Discvol = 42,
    fIESIRI_Moneda = 43, fIESIRI_Curs = 44, fIESIRI_Nrae = 45, fIESIRI_Carnetae = 46, fIESIRI_Tiptranzactie = 47,
    // A 1 in Rivuvi keeps the window off its delivery page: PCIesiriChange reads it and goes back
    // to the page that was left.
    fIESIRI_Accize = 48, fIESIRI_Codauto = 49, fIESIRI_Rivuvi = 50, fIESIRI_Dincasa = 51, fIESIRI_Curstransf = 52,
    fIESIRI_Codpostretail = 53, fIESIRI_Mijltransp = 54, fIESIRI_Monedatransf = 55, fIESIRI_Nrtransp = 56,
    fIESIRI_Csuplimcurs = 57, fIESIRI_Codformatie = 58, fIESIRI_Custodie = 59, fIESIRI_Codcomanda = 60,
    fIESIRI_Codtipchelt = 61, fIESIRI_Carnetcertif = 62, fIESIRI_Nrcertif = 63, fIESIRI_Seriecertif = 64,
    fIESIRI_Exportat = 65, fIESIRI_Datalivrare = 66, fIESIRI_Codproiect = 67, fIESIRI_Codanaliza = 68,
    fIESIRI_Codcurier = 69, fIESIRI_Faraincasare = 70, fIESIRI_Codtransportator = 71, fIESIRI_Codsediulivr = 72,
    fIESIRI_Incoterms = 73, fIESIRI_Faracustodieauto = 74, fIESIRI_Tvaincasare = 75, fIESIRI_Datatvaincasare = 76,
    fIESIRI_Numedelegat = 77, fIESIRI_Ci_delegat = 78, fIESIRI_Nrauto = 79, fIESIRI_Exportvuz = 80,
    fIESIRI_Tiplivrare = 81, fIESIRI_Naturatranz = 82, fIESIRI_Emis = 83, fIESIRI_Modtransp = 84,
    fIESIRI_Splittva = 85, fIESIRI_Codtichet = 86, fIESIRI_Procstopaj = 87, fIESIRI_Idimport = 88,
    fIESIRI_Stadiuwms = 89, fIESIRI_Codlocatielivr = 90, fIESIRI_Codcmdavans = 91, fIESIRI_Scadentac = 92,
    fIESIRI_Tipsaft = 93, fIESIRI_Codtvaoss = 94, fIESIRI_Proctvaoss = 95, fIESIRI_Tipet = 96,
    fIESIRI_Is_etransp = 97, fIESIRI_Et_tipmediu = 98, fIESIRI_Et_status = 99, fIESIRI_Datascadenta = 100,
    fIESIRI_Zilescadenta = 101, fIESIRI_Factsimplif = 102, fIESIRI_Valvaluta = 103, fIESIRI_Codmarketplace = 104,
    fIESIRI_Idcomandaext = 105, fIESIRI_Tipcomisionar = 106, fIESIRI_Termeneimportate = 107,
    fIESIRI_Starerestituire = 108, fIESIRI_Nrvoucher = 109, fIESIRI_Valdisc3 = 110, fIESIRI_Valdisc2 = 111,
    fIESIRI_Et_idincarcare = 112, fIESIRI_Et_iddescarcare = 113, fIESIRI_Majorariintrod = 114,
    fIESIRI_Codcasa = 115, fIESIRI_Nrbon = 116, fIESIRI_Datacasa = 117, fIESIRI_Codcentru = 118,
    // The list closes at 121. A column appended to the table takes 122; one put in earlier means
    // renumbering from that point on.
    fIESIRI_Tipconsumator = 119, fIESIRI_Codconttvaoss = 120, fIESIRI_Uit = 121
};

// TMP_IESIRI1, IESIRI1_MAN
enum : int32_t
{
    // Codies is at 0 in the header and at 1 here, so the header's name used on a line reads
    // Codies1 instead, without an error.
    fIESIRI1_Codies1 = 0, fIESIRI1_Codies = 1, fIESIRI1_Indexlocal = 2, fIESIRI1_Tiplinie = 3, fIESIRI1_Umsec = 4,
    fIESIRI1_Contserviciu = 5, fIESIRI1_Gestact = 6, fIESIRI1_Codobiect = 7, fIESIRI1_Pretorig = 8, fIESIRI1_Pu = 9,
    fIESIRI1_Cant = 10, fIESIRI1_Tva = 11, fIESIRI1_Restfact = 12, fIESIRI1_Addim = 13, fIESIRI1_Procdisc = 14,
    fIESIRI1_Coefdiscmaj = 15, fIESIRI1_Garantie = 16, fIESIRI1_Staresosire = 17, fIESIRI1_Codmifix = 18,
    fIESIRI1_Codobligstorno = 19, fIESIRI1_Cursfacturaavans = 20, fIESIRI1_Restimbmf = 21, fIESIRI1_Obs = 22,
    fIESIRI1_Codcontract1 = 23, fIESIRI1_Codutilaj = 24, fIESIRI1_Contdiscount = 25, fIESIRI1_Codobligmajorat = 26,
    fIESIRI1_Mifix = 27, fIESIRI1_Codioartcust = 28, fIESIRI1_Codauto = 29, fIESIRI1_Codliniedocimp = 30,
    fIESIRI1_Codlink = 31, fIESIRI1_Tipdocimp = 32, fIESIRI1_Codies1storno = 33, fIESIRI1_Custodieintrare = 34,
    // Cantitate at 35 and Pret at 36 are columns of their own beside Cant at 10 and Pu at 9. They
    // cannot be exchanged for each other.
    fIESIRI1_Cantitate = 35, fIESIRI1_Pret = 36, fIESIRI1_Userid = 37, fIESIRI1_An = 38, fIESIRI1_Luna = 39,
    fIESIRI1_Codoferta1 = 40, fIESIRI1_Codpromo1 = 41, fIESIRI1_Codcentru = 42, fIESIRI1_Pretlista = 43,
    fIESIRI1_Catpret = 44, fIESIRI1_Pretminim = 45, fIESIRI1_Termenlivrare = 46, fIESIRI1_Codcomanda1 = 47,
    fIESIRI1_Cadou = 48, fIESIRI1_Codcmdint1 = 49, fIESIRI1_Codanalizanod = 50, fIESIRI1_Codlocatie = 51,
    fIESIRI1_Pretum1 = 52, fIESIRI1_Cantum1 = 53, fIESIRI1_Cantum2 = 54, fIESIRI1_Relatieum1 = 55,
    fIESIRI1_Valdiscpret = 56, fIESIRI1_Adaosmin = 57, fIESIRI1_Codtichet = 58, fIESIRI1_Tipcadou = 59,
    fIESIRI1_Codpromocadou = 60, fIESIRI1_Valdisc = 61, fIESIRI1_Tvadisc = 62, fIESIRI1_Codies1link = 63,
    fIESIRI1_Nrcertif = 64, fIESIRI1_Tg = 65, fIESIRI1_Serielot = 66, fIESIRI1_Masa = 67, fIESIRI1_Volum = 68,
    fIESIRI1_Codvamal = 69, fIESIRI1_Codextern = 70, fIESIRI1_Codintern = 71, fIESIRI1_Um1 = 72,
    fIESIRI1_Tipserie = 73, fIESIRI1_Aretg = 74, fIESIRI1_Riscfiscal = 75, fIESIRI1_Valoare = 76,
    fIESIRI1_Paritate = 77, fIESIRI1_Proctva = 78, fIESIRI1_Nrdoclink = 79, fIESIRI1_Denobiect = 80,
    fIESIRI1_Simbolcontserv = 81, fIESIRI1_Codaccize = 82, fIESIRI1_Codtaxa1 = 83, fIESIRI1_Codtaxa2 = 84,
    fIESIRI1_Codtva = 85, fIESIRI1_Denum = 86, fIESIRI1_Gestimplicita = 87, fIESIRI1_Sel = 88,
    fIESIRI1_Codgeneral = 89, fIESIRI1_D1 = 90, fIESIRI1_D2 = 91, fIESIRI1_D3 = 92, fIESIRI1_Infobcar = 93,
    fIESIRI1_Codcpv = 94, fIESIRI1_Taxcode = 95, fIESIRI1_Codcentralizare = 96, fIESIRI1_Pretpromo = 97,
    // The window copies the field definitions of its lines table, in their order, into the memory
    // table Promotionale, so these positions serve for that table too as long as the order is
    // kept.
    fIESIRI1_Cantpromo = 98, fIESIRI1_Indexeditabil = 99, fIESIRI1_Cantlivrata = 100
};
// clang-format on
