// The article card's copy of the current object's prices to other subunits and the price-change documents that
// revalue those subunits' stock kept at selling price.
#include "nomenclatures/FrmArticol.h"

#include "documents/CSelAndMove.h"
#include "documents/CarneteDoc.h"
#include "documents/GenMiscariInterne.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NCarneteDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/ModifPret.h"
#include "tools/QlvTools.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

namespace
{
// Copies prices in stages that must keep their order. The chosen subunits' codes are stored in
// TMP_MANEVRA, a stored procedure copies the prices and then, if a constant asks for it, each
// stored code is checked for stock to revalue. PretM has to stand on the default category by then,
// since category and price are read from its current row. Document names and posting errors gather
// in MesajDocumente, so one subunit's refused document does not stop the others.
TQlvSQLConnection *Principala() { return NVLConnection(Qlv32_MainSQLConnection); }

// MONEDA picks the column: with MONEDA 0 and LEI 12.5 the price is 12.5, while with MONEDA 2 and
// VALUTA 0 it counts as zero whatever LEI holds.
double PretRand(TDataSet &p)
{
    return p.FieldByName("MONEDA")->AsLargeInt() != 0 ? p.FieldByName("VALUTA")->AsFloat()
                                                       : p.FieldByName("LEI")->AsFloat();
}

String DenSubunit(int64_t Cod)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Principala());
    q.SetSQLText("SELECT DEN_SUBUNIT FROM <OWNER>.NSUBUNIT WHERE CODSUBUNIT = " + IntToStr(Cod));
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}
} // namespace

// Looks for a zero price on a clone, so the card's own cursor does not move. The question comes at
// the first zero found and is not repeated for others; with no zero price the result is true
// without asking.
bool TFrmArticol::Suprascriu_Pret_Zero()
{
    TMemTable k(nullptr);
    k.CloneCursor(*PretM(), true);
    k.SetCachedUpdates(true);
    // The clone takes over the card's filter, so the test covers the rows the card shows.
    k.SetFilter(PretM()->Filter());
    k.SetFiltered(PretM()->Filtered());
    for (k.Last(); !k.Bof(); k.Prior())
    {
        if (PretRand(k) == 0)
            return qlvdata::ShowMessage("Exporti si categoriile care la subunitatea curenta au PRETUL ZERO ?",
                                        "Confirmare", qlvdata::TMsgDlgKind::Confirmation) == mrYes;
        if (k.RecNo() <= 1)
            break;
    }
    return true;
}

// False means the user cancelled and TMP_MANEVRA was left as it was. An accepted but empty choice
// returns true and empties the table, so GenereazaModifPret then finds no target.
bool TFrmArticol::SelectareSubunitati()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Principala());
    q.SetSQLText("SELECT CODSUBUNIT, DEN_SUBUNIT FROM <OWNER>.NSUBUNIT WHERE CODSUBUNIT > 1 AND CODSUBUNIT <> " +
                 IntToStr(g_Subunitate(nullptr)) + " ORDER BY DEN_SUBUNIT");
    q.Open();
    TStringList optiuni;
    // The dialog gives back names joined by semicolons, so the codes are kept beside the names to
    // translate the answer.
    std::vector<std::pair<String, int64_t>> subunitati;
    for (q.First(); !q.Eof(); q.Next())
    {
        optiuni.Add(q.Fields(1)->AsString());
        subunitati.emplace_back(q.Fields(1)->AsString(), q.Fields(0)->AsLargeInt());
    }
    String alese;
    if (!DoSelAndMoveOptions(&optiuni, "Selecteaza subunitatile ", alese))
        return false;
    // The autonomous transaction lets this block commit its rows without committing work pending
    // on the connection; the delete first drops the codes of an earlier choice.
    String bloc = "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\rDELETE FROM TMP_MANEVRA;\r";
    for (const String &nume : alese.split(';'))
        for (const auto &[den, cod] : subunitati)
            if (!nume.isEmpty() && UpperCase(den) == UpperCase(nume))
            {
                // Names are compared without regard to case, and a name shared by two subunits
                // resolves to the first of them in the list.
                bloc += "INSERT INTO  TMP_MANEVRA(CODUNIC) VALUES (" + IntToStr(cod) + ");\r";
                break;
            }
    Principala()->ExecuteDirect(bloc + "COMMIT;END;");
    return true;
}

void TFrmArticol::ExportPretAlteSubunit()
{
    if (AccesDenied("EXPORTPRETPESUB"))
        return;
    // Code 1 is the whole firm's total, so it cannot be a source here, and SelectareSubunitati
    // leaves it out of the targets too.
    if (g_Subunitate(nullptr) == 1)
    {
        qlvdata::ShowMessage("Nu poti adauga daca subunitatea e CUMULAT FIRMA.", "Eroare", qlvdata::TMsgDlgKind::Error);
        return;
    }
    const bool doarSursa = Constanta("DoarCategSursa") == 1;
    if (!SelectareSubunitati())
        return;
    const String den = DenSubunit(g_Subunitate(nullptr));
    if (qlvdata::ShowMessage(StringReplace("Pentru articolul curent, toate subunitatile selectate vor primi##"
                                           "categoriile de pret ale subunitatii##%s.##Continui ?#",
                                           "%s", den, {}),
                             "Confirmare", qlvdata::TMsgDlgKind::Confirmation) != mrYes)
        return;
    const int64_t obiect = ArticoleDB->NArtObj->FieldByName("CODOBIECT")->AsLargeInt();
    // A no here does not stop the export; it goes to the procedure as 0.
    const bool zero = Suprascriu_Pret_Zero();
    Principala()->ExecuteDirect("BEGIN <PERFORM> PKG_NOM_ARTICOL.MULTIPLICA_PRETURI(" + IntToStr(obiect) + ", " +
                                IntToStr(g_Subunitate(nullptr)) + ", " + (zero ? "1" : "0") + ", " +
                                (doarSursa ? "1" : "0") + "); END;");
    if (Constanta("GenModifPretSubunit") != 1)
        return;
    TDataSet *p = PretM();
    MesajDocumente.clear();
    try
    {
        // Locate also moves PretM to the default category, the row GenModifPretSub reads; without
        // a default category no document is made.
        if (p->Locate("IMPLICIT", Variant(1)))
            GenereazaModifPret();
    }
    catch (const std::exception &)
    {
        // what was generated before the failure is still reported
        if (!MesajDocumente.isEmpty())
            qlvdata::ShowMessage(MesajDocumente, "Documente generate", qlvdata::TMsgDlgKind::Information);
        throw;
    }
    if (!MesajDocumente.isEmpty())
        qlvdata::ShowMessage(MesajDocumente, "Documente generate", qlvdata::TMsgDlgKind::Information);
}

void TFrmArticol::GenereazaModifPret()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Principala());
    q.SetSQLText("SELECT CODUNIC FROM TMP_MANEVRA");
    q.Open();
    std::vector<int64_t> tinte;
    for (q.First(); !q.Eof(); q.Next())
        tinte.push_back(q.Fields(0)->AsLargeInt());
    // The codes are read in full and the query is closed first, so the loop does not hold a cursor
    // open while the documents run their own statements.
    q.Close();
    for (int64_t s : tinte)
        GenModifPretSub(s);
}

void TFrmArticol::GenModifPretSub(int64_t CodSubunit)
{
    TQlvSQLConnection *c = Principala();
    TKConst constante(nullptr, c);
    TGenerareMiscariInterne gen(13, 0, c, &constante);
    TDataSet *pretm = PretM();
    const int64_t obiect = ArticoleDB->NArtObj->FieldByName("CODOBIECT")->AsLargeInt();
    const int64_t categorie = pretm->FieldByName("CODCATPRET")->AsLargeInt();
    const double pretNou = pretm->FieldByName("LEI")->AsFloat();

    // GetStoc: stock at selling price with VAT included whose price differs from the subunit's new default
    c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    TQlvDBSQLTable stoc(nullptr);
    stoc.SetConnection(c);
    // A stock row with serials comes out once per serial, with the serial's quantities; without
    // serials, once with its own. A stock of 10 split in serials of 4 and 6 gives two rows, 4 and
    // 6. Stock already at the new LEI price is left out.
    stoc.SetSQLText(
        "SELECT S.CODNIRSTOC, R.CODNIRSER, S.PRET, S.ADAOS, S.UMSEC, S.CODOBIECT, S.CODIOART, N.GEST, "
        "S.TVA, S.TVA AS TVANEEX, I1.DIFPRET, I1.ARETVANEEX, IL.MG, S.D1, S.D2, S.D3, S.PUMAXIMAL, S.FURN, "
        "S.TIPDOCACHIZ, S.TIPSERIE, S.DATAACHIZ, R.CODSERIE, R.STARE, R.DATAPROD, R.CODCERTIF, R.OBS, "
        "CASE WHEN R.CODNIRSER IS NULL THEN S.REST ELSE R.REST END AS REST, "
        "CASE WHEN R.CODNIRSER IS NULL THEN S.RESTUM1 ELSE R.RESTUM1 END AS RESTUM1, "
        "CASE WHEN R.CODNIRSER IS NULL THEN S.RESTUM2 ELSE 0 END AS RESTUM2, "
        "CASE WHEN R.CODNIRSER IS NULL THEN S.TG ELSE R.TG END AS TG, L.CODTVA, V.PROCENT AS PROCTVA "
        "FROM <OWNER>.NIRSTOC S LEFT JOIN <OWNER>.NIRSER R ON R.CODNIRSTOC = S.CODNIRSTOC "
        "JOIN <OWNER>.NIR N ON N.CODNIR = S.CODNIR "
        "JOIN <OWNER>.NGEST G ON G.CODGEST = N.GEST "
        "JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = S.CODOBIECT "
        "JOIN <OWNER>.PRETM P ON P.CODOBIECT = S.CODOBIECT AND P.CODCATPRET = " +
        IntToStr(categorie) + " AND P.SUBUNITATEA = " + IntToStr(CodSubunit) +
        " JOIN TMP_NART_LUNA L ON L.CODARTICOL = O.CODARTICOL "
        "JOIN TMP_IOART_LUNA IL ON IL.CODIOART = S.CODIOART "
        "JOIN <OWNER>.IOART1 I1 ON I1.CODIOART1 = IL.CODIOART1 "
        "JOIN TMP_NTVA_LUNA V ON V.CODTVA = L.CODTVA "
        "WHERE S.REST > 0 AND S.CODOBIECT = " +
        IntToStr(obiect) + " AND G.CODSUBUNIT = " + IntToStr(CodSubunit) +
        " AND P.LEI <> S.PRET AND I1.DIFPRET = 1 AND I1.ARETVANEEX = 1 AND COALESCE(IL.MG, 0) <> 5 "
        "ORDER BY S.CODNIRSTOC, R.CODNIRSER");
    stoc.Open();

    // CreazaTmpCarnete: the document's and its delivery's number books, chosen as the target subunit
    TCarneteModiPret cn;
    TMemTable &carnete = *cn.Tabela;
    TCarnetDoc &carnetDoc = *cn.Doc, &carnetLivr = *cn.Livr;
    // the books write their choice into the row
    carnete.Edit();
    for (TCarnetDoc *carnet : {&carnetDoc, &carnetLivr})
    {
        if (CarneteDB)
            CarneteDB->SubunitateAnalizata = int32_t(CodSubunit);
        // Both subunit globals point to the target just for the choice of the book and get their
        // old values back on success and on failure alike. Left changed, they would make later
        // work run in the wrong subunit.
        const int64_t doc = g_SubunitateDoc, sesiune = c->VS.g_Subunitate;
        g_SubunitateDoc = CodSubunit;
        c->VS.g_Subunitate = CodSubunit;
        try
        {
            carnet->SetCarnetDoc();
        }
        catch (...)
        {
            g_SubunitateDoc = doc;
            c->VS.g_Subunitate = sesiune;
            throw;
        }
        g_SubunitateDoc = doc;
        c->VS.g_Subunitate = sesiune;
    }
    if (carnete.State() == dsEdit)
        carnete.Post();
    // This exit comes before SetNrDoc, so no number is asked for when the subunit has nothing to
    // revalue.
    if (stoc.IsEmpty())
        return;

    // CompleteazaMaster
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // The date is today if today falls in the working month or none is set; otherwise it is that
    // month's last day. On 10 May 2024 the left side is 2024 * 12 + 5 = 24293; with April 2024 as
    // working month the date becomes 30 April 2024.
    TDateTime data = Date();
    int an = 0, luna = 0, zi = 0;
    DecodeDate(data, an, luna, zi);
    if (lucru.IsSet() && an * 12 + luna != lucru.Cod())
        data = EncodeDate(lucru.An, lucru.Luna, DaysInMonth(EncodeDate(lucru.An, lucru.Luna, 1)));
    // Number 1 and book 0 stand when no book was chosen, that is, when CarnetDoc is below 1.
    int64_t nr = 1, carnet = 0;
    String serie;
    if (carnete.FieldByName("CarnetDoc")->AsInteger() >= 1)
    {
        carnetDoc.SetNrDoc();
        if (carnete.State() == dsEdit)
            carnete.Post();
        nr = int64_t(carnete.FieldByName("NrDoc")->AsFloat());
        serie = carnete.FieldByName("SeriaDoc")->AsString();
        carnet = carnete.FieldByName("CarnetDoc")->AsInteger();
        c->ExecuteDirect("BEGIN <PERFORM> PKG_MISCARI_INTERNE.SETNRDOC_I(0, " + IntToStr(carnet) + "); END;");
    }
    // The delivery has its own book and number, so either book may be missing without affecting
    // the other.
    int64_t nrLivr = 1, carnetL = 0;
    if (carnete.FieldByName("CarnetLivr")->AsInteger() >= 1)
    {
        carnetLivr.SetNrDoc();
        if (carnete.State() == dsEdit)
            carnete.Post();
        nrLivr = int64_t(carnete.FieldByName("NrLivr")->AsFloat());
        carnetL = carnete.FieldByName("CarnetLivr")->AsInteger();
    }
    TGenerareMiscariInterne::TAntet antet;
    antet.Carnet = carnet;
    antet.Nr = nr;
    antet.Serie = serie;
    antet.CarnetLivr = carnetL;
    antet.NrLivr = nrLivr;
    antet.Data = data;
    antet.An = lucru.An;
    antet.Luna = lucru.Luna;
    antet.Subunitate = CodSubunit;
    antet.UserID = g_UserID(c);
    gen.ScrieAntete(antet);

    // CompleteazaLiniiDoc: one line; per stock row its delivery and receipt rows, written as a receipt's are
    ScrieModiPret(gen, stoc, PlanModiPretArticol(stoc, obiect, pretNou), data);

    if (!gen.DoPostRecord())
    {
        // the prices were copied already: the user must know this subunit's stock kept its old price
        const String den = DenSubunit(CodSubunit);
        MesajDocumente += (den.isEmpty() ? IntToStr(CodSubunit) : den) + ": " + gen.EroareOracle + "\r\n";
        return;
    }
    if (gen.RecID <= 0)
        return;
    // The report line joins prefix, number, date and subunit: prefix AB, number 12 and 5 March
    // 2024 give "AB12/05.03.2024 - " and then the subunit's name.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT COALESCE(T.PREFIXDOC, '')||T.NRDOC||'/'||to_char(T.DATADOC,'dd.mm.yyyy')||' - '||S.DEN_SUBUNIT "
                 "FROM <OWNER>.TRANSF T JOIN <OWNER>.NSUBUNIT S ON T.SUBUNITATEA = S.CODSUBUNIT WHERE T.CODTRANSF = " +
                 IntToStr(gen.RecID));
    q.Open();
    if (!q.Eof())
        MesajDocumente += q.Fields(0)->AsString() + "\r\n";
}
