// The article of an imported line: by the files' key, then by the alternative codes; blocked and inactive
// articles warned about; a new article made from the line where the firm allows it; the line's dimensions checked.
#include "retail/bcs/InterfataBCS.h"

#include "nomenclatures/CRelatieUM.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/V_SQL.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// the whole object row with its article's unit, kind, guarantee and service account
const char *const SelectObiect =
    "SELECT O.*, A.CODUM AS UM_ART, A.TIPARTICOL, A.ARETG AS ARETG_ART, A.CONTSERVICIU FROM <OWNER>.NARTOBJ O "
    "LEFT JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL ";
} // namespace

// The values come by position, the index a field has in TStructura, so 4 is DenArt and 22 is
// CodExternArt. A line shorter than the position, or no current line, gives an empty text, so
// callers can ask for the late fields of a short record.
String TBCS::CampLinie(int Pozitie) const
{
    return FCampuri && Pozitie < FCampuri->Count() ? FCampuri->Strings(Pozitie) : String();
}

// Works on the current line in FCampuri and leaves the rows of its search in FCautare. The key
// kind in KeyIdArt picks the query, and one matching object settles the article; otherwise the
// alternative codes and then a new article are tried. FCampuri, FCautare and FMesaje must be set
// before the call.
bool TBCS::ArticolGasit(int64_t &CodObiect)
{
    TStringList &c = *FCampuri;
    if (c.Count() >= 1 && c.Strings(0).isEmpty())
    {
        // This error is shown at once, while a code that is not found is only added to FMesaje.
        MultiLangMsgDlg("ID articol neprecizat la linia " + IntToStr(int64_t(FLinie)), String(), mtError, taCenter,
                        {mbOK}, mbOK, 0);
        return false;
    }
    ValIDCautare = CampLinie(0);
    FNumeCampIdArt = NumeCampIdArt();
    TQlvDBSQLTable &q = *FCautare;
    q.Close();
    const String cheie = UpperCase(KeyIdArt);
    if (cheie == "CODCNAS")
    {
        q.SetSQLText(String(SelectObiect) + "WHERE O.CODCNAS = :V ORDER BY O.CODOBIECT");
        q.ParamByName("V").SetAsString(ValIDCautare);
    }
    else if (cheie == "CODLAPARTENER")
    {
        // The partner's codes are matched in a subquery, so an object listed twice under the same
        // code still comes back as one row and passes the single-row test.
        q.SetSQLText(String(SelectObiect) +
                     "WHERE O.CODOBIECT IN (SELECT C.CODOBIECT FROM <OWNER>.NARTCLI C WHERE C.CODPART = :P "
                     "AND C.CODEXTERN = :V) ORDER BY O.CODOBIECT");
        q.ParamByName("P").SetAsLargeInt(CodPart);
        q.ParamByName("V").SetAsString(ValIDCautare);
    }
    else
    {
        // A column name can't be bound as a parameter, so it is checked as a plain name before it
        // joins the statement text; the searched value is bound.
        if (!SQL_NumeSimplu(FNumeCampIdArt))
            throw Exception("Coloana de identificare invalida: " + FNumeCampIdArt);
        q.SetSQLText(String(SelectObiect) + "WHERE O." + FNumeCampIdArt + " = :V ORDER BY O.CODOBIECT");
        q.ParamByName("V").SetAsString(ValIDCautare);
    }
    q.Open();
    if (q.RecordCount() == 1)
    {
        CodObiect = q.FieldByName("CODOBIECT")->AsLargeInt();
        // Reads the row FCautare stands on, so it has to run before the query is reopened. It only
        // warns: the article is accepted whatever it shows.
        CheckBlocatSauInactiv();
        return true;
    }
    const String numeCheie = UpperCase(FNumeCampIdArt);
    if (numeCheie == "CODEXTERN" || numeCheie == "CODINTERN")
        if (CheckCodAlternativ(CodObiect, numeCheie == "CODINTERN"))
            return true;
    if (q.RecordCount() > 0)
    {
        FMesaje->Add(NumeCampIdArt() + " = " + ValIDCautare + " pentru mai multe articole!");
        for (q.First(); !q.Eof(); q.Next())
            FMesaje->Add(" - (" + ValIDCautare + ") " + q.FieldByName("DENUMIRE")->AsString());
        return false;
    }
    if (AdaugareAutomata(CodObiect))
        return true;
    FMesaje->Add("Nu gasesc in baza de date articolul cu " + NumeCampIdArt() + "=" + ValIDCautare);
    return false;
}

// Searches the table of alternative internal or external codes, chosen by isCodIntern, with the
// same columns as the main search. It reuses FCautare, so the rows found before are gone after the
// call. None or several objects give false and leave CodObiect as it was.
bool TBCS::CheckCodAlternativ(int64_t &CodObiect, bool isCodIntern)
{
    TQlvDBSQLTable &q = *FCautare;
    q.Close();
    q.SetSQLText(String(SelectObiect) + "WHERE O.CODOBIECT IN (SELECT X.CODOBIECT FROM <OWNER>." +
                 (isCodIntern ? "CODINTALT X WHERE X.CODINTERN = :V" : "CODEXTALT X WHERE X.CODEXTERN = :V") +
                 ") ORDER BY O.CODOBIECT");
    q.ParamByName("V").SetAsString(ValIDCautare);
    q.Open();
    if (q.RecordCount() != 1)
        return false;
    CodObiect = q.FieldByName("CODOBIECT")->AsLargeInt();
    return true;
}

void TBCS::CheckBlocatSauInactiv()
{
    TQlvDBSQLTable &q = *FCautare;
    const int64_t blocat = q.FieldByName("BLOCAT")->AsLargeInt();
    const int64_t inactiv = q.FieldByName("INACTIV")->AsLargeInt();
    if (blocat + inactiv == 0)
        return;
    const int32_t t = FTipDoc;
    String text;
    // BLOCAT is a scope, not a yes or no: 1 blocks for every document kind, 2 for kinds 1 to 5, 3
    // for kinds 4, 19, 20 and 21, and 4 for all but 50 and 51. An article with BLOCAT 2 thus warns
    // on kind 3 and stays silent on kind 19. INACTIV equal to 1 comes first and ignores the
    // document kind.
    if (inactiv == 1)
        text = "Articol inactiv !";
    else if (blocat == 1 || (blocat == 2 && t >= 1 && t <= 5) ||
             (blocat == 3 && (t == 4 || t == 19 || t == 20 || t == 21)) || (blocat == 4 && t != 50 && t != 51))
        text = "Articol blocat !";
    if (!text.isEmpty())
        MultiLangMsgDlg(text + "\r\r" + q.FieldByName("DENUMIRE")->AsString(), String(), mtWarning, taCenter, {mbOK},
                        mbOK, 0);
}

bool TBCS::AdaugareAutomata(int64_t &CodObiect)
{
    return AcceptAdaugareArticolNou(CodObiect);
}

bool TBCS::AcceptAdaugareArticolNou(int64_t &CodObiect)
{
    // Without the constants object the answer is no, so new articles are made only where a
    // constant is expressly 1.
    auto constanta = [](const char *Simbol)
    { return KConst && KConst->GetConstObj(Simbol, true)->AsInteger() == 1; };
    // Each permission is tied to its file kind, and for terminal text files also to document kind
    // 1; the other spreadsheet kinds never create articles here.
    const bool permis = (TipFisierBCS == tBCSXLS && constanta("ArtNouComenziXLS")) ||
                        (TipFisierBCS == tBCSXLSOferte && constanta("ArtNouOferteXLS")) ||
                        (TipFisierBCS == tBCSText && FTipDoc == 1 && constanta("ArtNouIntrariBCS"));
    return permis && AdaugareArtNou(CodObiect);
}

bool TBCS::AdaugareArtNou(int64_t &CodObiect)
{
    // A new article needs both a name and a unit. A line lacking either is treated as not found,
    // and the database is not touched.
    const String den = CampLinie(4), um = CampLinie(5);
    if (den.isEmpty() || um.isEmpty())
        return false;
    const String cheie = UpperCase(KeyIdArt);
    // Tells the procedure which kind of code ValIDCautare is: 5 for a partner's code, 4 for
    // CODCNAS, otherwise the kind set in the constant BCSArtKey, or 0 without constants.
    const int64_t tip = cheie == "CODLAPARTENER" ? 5
                        : cheie == "CODCNAS"     ? 4
                                                 : (KConst ? KConst->GetConstObj("BCSArtKey", true)->AsInteger() : 0);
    int64_t cod = 0;
    // The destructor resets both flags on every way out from here, also when the procedure raises
    // or returns no code. It runs after CheckAlteInformatiiArt, so the extra updates are covered
    // too.
    struct Resetare
    {
        ~Resetare()
        {
            Reset_Luna_Flags("NARTOBJ_FLG");
            Reset_Luna_Flags("NART_FLG");
        }
    } resetare;
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_BCS.ADAUGA_ARTICOL_NOU");
    sp.Params()[1].SetAsLargeInt(tip);
    sp.Params()[2].SetAsString(ValIDCautare);
    sp.Params()[3].SetAsString(den);
    sp.Params()[4].SetAsString(um);
    sp.Params()[5].SetAsLargeInt(CodPart);
    sp.ExecProc();
    // Position 0 of the parameters holds the new object's code, and the inputs start at 1. Zero or
    // less means nothing was made, and CodObiect keeps its value.
    cod = sp.Params()[0].AsLargeInt();
    if (cod <= 0)
        return false;
    CodObiect = cod;
    CheckAlteInformatiiArt(cod);
    return true;
}

// Completes a newly made article from the optional fields of its line; an empty field leaves its
// column alone. CODEXTERN and CODPRODUCATOR belong to the object, while DCI is written to the
// article behind it and so holds for all objects of that article.
void TBCS::CheckAlteInformatiiArt(int64_t CodObiect)
{
    // each its own transaction, apart from the document; the texts are bound, never part of the statement
    TQlvSQLConnection &a = Qlv32_MainSQLConnection->AutonomousConnection();
    if (const String ext = CampLinie(22); !ext.isEmpty())
        TQlvSQLBulk(&a).Exec("UPDATE <OWNER>.NARTOBJ SET CODEXTERN = :v WHERE CODOBIECT = :o", {ext, CodObiect});
    if (const String dci = CampLinie(35); !dci.isEmpty())
        TQlvSQLBulk(&a).Exec("UPDATE <OWNER>.NART SET DCI = :v WHERE CODARTICOL = (SELECT CODARTICOL FROM "
                             "<OWNER>.NARTOBJ WHERE CODOBIECT = :o)",
                             {dci, CodObiect});
    if (const String prod = CampLinie(23); !prod.isEmpty())
        if (const int64_t part = GetCodPart(prod); part != 0)
            TQlvSQLBulk(&a).Exec("UPDATE <OWNER>.NARTOBJ SET CODPRODUCATOR = :v WHERE CODOBIECT = :o",
                                 {part, CodObiect});
}

// Ordered by CODPART, so when several partners share the internal code the lowest one is taken
// every time.
int64_t TBCS::GetCodPart(const String &CodIdentificare)
{
    return PrimulCod("SELECT CODPART FROM <OWNER>.NPART WHERE CODINTERN = :V ORDER BY CODPART", CodIdentificare);
}

bool TBCS::ArticolValid(int64_t CodObiect)
{
    // The check is skipped, and the article accepted, unless it is switched on, the document has
    // all three dimension columns and the line reaches position 17, where D3 stands; hence the 18
    // values.
    if (fld_D1 == -1 || fld_D2 == -1 || fld_D3 == -1 || !FCampuri || FCampuri->Count() < 18 || !ValidareDim)
        return true;
    auto numar = [this](int Poz)
    {
        // The files write a point, while the conversion expects the session's separator: with a
        // comma session "12.5" is read as 12,5. A missing or unreadable dimension counts as 0.
        return StrToFloatDef(
            StringReplace(CampLinie(Poz), ".", String(FormatSettings().DecimalSeparator), {rfReplaceAll}), 0);
    };
    if (DimensiuniValideObiect(CodObiect, numar(15), numar(16), numar(17)))
        return true;
    FMesaje->Add("Dimensiuni invalide : ID articol " + ValIDCautare + ". Dimensiuni : " + CampLinie(15) + " , " +
                 CampLinie(16) + " , " + CampLinie(17));
    return false;
}
