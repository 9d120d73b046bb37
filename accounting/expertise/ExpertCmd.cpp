// The expertise window's distribution commands: a journal record's side goes over the project's elements, each
// element's share over its descriptor values and each line over the project's nodes; the automatic run does it
// for every record.
#include "accounting/expertise/ExpertFrm.h"

#include "accounting/expertise/NExpertDB.h"
#include "accounting/expertise/SelDescript.h"
#include "accounting/expertise/SelElement.h"
#include "accounting/expertise/SelNodAnaliza.h"
#include "accounting/payments/NElementeDB.h"
#include "accounting/treasury/TrezorFrm.h"

#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NDescriptoriDB.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/grids/QlvDBGrids.h"
#include "session/ConstGlobals.h"

#include "accounting/expertise/ExpertCampuri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"


using namespace expert;

namespace
{
// Separates the two halves of DENELEMENT (element, then descriptor) and of DENANALIZANOD (project,
// then node). ChooseNod cuts both texts at the first such character, so the places that write them
// and that reader have to keep the same separator.
const QChar CR13(13);

// AlegeContul asks this so that Edit is called just for a line that is not already being changed
// or added.
bool InEditareLinie(TDataSet *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

// Runs a query of its own on each call, with nothing kept between calls; an unknown code gives an
// empty text. The callers ask just for codes above 0 and write a single space when a line has no
// descriptor.
String GetDenDescriptor1(int64_t Cod)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT VALOARE FROM <OWNER>.DESCRIPTORI1 WHERE CODDESCRIPTOR1 = " + IntToStr(Cod));
    q.Open();
    return q.IsEmpty() ? String() : q.Fields(0)->AsString();
}

} // namespace

namespace
{
// The defaults' columns in their order; a document line's row carries only its object.
String RandMasterVal(const String &Part, const String &Localit, const String &Judet, const String &Tara,
                     const String &Gest, const String &Activit, const String &Moneda, const String &Formatie,
                     const String &Auto, const String &Agent, const String &Pers, const String &Sofer,
                     const String &AutoAgent, const String &Obiect)
{
    // Null turns into 0 and the column gets its fixed name, so InitValoriDefault can read the same
    // names whatever the document type. A type that lacks a value passes "0", which becomes
    // COALESCE(0, 0).
    auto c = [](const String &e, const char *n) { return "COALESCE(" + e + ", 0) " + n; };
    return "SELECT " + c(Part, "CodPart") + ", " + c(Localit, "CodLocalit") + ", " + c(Judet, "CodJudet") + ", " +
           c(Tara, "CodTara") + ", " + c(Gest, "CODGEST") + ", " + c(Activit, "CODACTIVIT") + ", " +
           c(Moneda, "MONEDA") + ", " + c(Formatie, "CODFORMATIE") + ", " + c(Auto, "CODAUTO") + ", " +
           c(Agent, "CodAgent") + ", " + c(Pers, "CodPers") + ", " + c(Sofer, "SOFER") + ", " +
           c(AutoAgent, "CodAutoAgent") + ", " + c(Obiect, "CodObiect") + " ";
}

// Gives the tail of a header query, which is why it starts with "union all". It builds its columns
// through RandMasterVal like the header does, because both halves of a union need the same columns
// in the same order. A document with three lines thus yields the header row plus three rows that
// are 0 except for CodObiect.
String LiniiMasterVal(const String &Tabela, const String &Cheie, int64_t CodDoc)
{
    return " union all " + RandMasterVal("0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "i1.CodObiect") +
           "from <OWNER>." + Tabela + " i1 WHERE i1." + Cheie + " = " + IntToStr(CodDoc);
}

// Locality, county and country of an address of the agenda.
const char *const LOCALIT = " left outer join <OWNER>.NLOCALIT L on L.CODLOCALIT = AG.CODLOCALIT";

// Picks the query by document type and takes the defaults from that type's own tables. CodDoc is
// the header's code for the types read from INTRARI, TRANSF, IESIRI and COMPENS, but the line's
// code for those read from TREZOR1 and NC1, so the caller must pass the matching one. LOCALIT
// refers to the alias AG and therefore has to follow the join that defines it.
String SqlMasterVal(int64_t CodDoc, int64_t TipDoc)
{
    const String id = IntToStr(CodDoc);
    // Both subqueries use min so that they return a single value even when several rows of
    // NPARCAUT match; without it, a car with two people or an agent with two cars would make the
    // whole query fail.
    const String soferAuto = "(select min(P.CODPERS) from <OWNER>.NPARCAUT P where P.CODNPARCAUT = i.CODAUTO)";
    const String autoAgent = "(select min(PA.CODNPARCAUT) from <OWNER>.NPARCAUT PA where PA.CODPERS = i.AGENT)";
    if ((TipDoc >= 1 && TipDoc <= 7) || TipDoc == 9)
        return RandMasterVal("i.PARTENER", "L.CODLOCALIT", "L.CODJUDET", "L.CODTARA", "i.CODGESTPROD", "G.CODACTIVIT",
                             "i.MONEDA", "i.CODFORMATIE", "i.CODAUTO", "i.AGENT", "0", soferAuto, "0", "0") +
               "from <OWNER>.INTRARI i left outer join <OWNER>.NAGENDA AG on AG.CODAGENDA = i.CODLOCATIE" + LOCALIT +
               " left outer join <OWNER>.NGEST G on G.CODGEST = i.CODGESTPROD WHERE i.CODINTR = " + id +
               LiniiMasterVal("INTRARI1", "CODINTR", CodDoc);
    // The address is not on the transfer itself: it is the one with the lowest code among those of
    // the store CODGESTCMD. Taking a single address keeps the header at one row, and the outer
    // joins keep that row when the store has no address.
    if (TipDoc == 12 || TipDoc == 13)
        // a transfer has no partner column here: the partner stays 0
        return RandMasterVal("0", "L.CODLOCALIT", "L.CODJUDET", "L.CODTARA", "i.CODGESTCMD", "G.CODACTIVIT", "0", "0",
                             "0", "G.CODGESTIONAR", "0", "0", "0", "0") +
               "from <OWNER>.TRANSF i left outer join <OWNER>.NGEST G on G.CODGEST = i.CODGESTCMD"
               " left outer join <OWNER>.NAGENDA AG on AG.CODAGENDA = (select min(A2.CODAGENDA) from <OWNER>.NAGENDA A2 "
               "where A2.CODGEST = i.CODGESTCMD)" +
               LOCALIT + " WHERE i.CODTRANSF = " + id + LiniiMasterVal("TRANSF1", "CODTRANSF", CodDoc);
    if ((TipDoc >= 14 && TipDoc <= 16) || (TipDoc >= 19 && TipDoc <= 24) || TipDoc == 26)
        return RandMasterVal("i.PARTENER", "L.CODLOCALIT", "L.CODJUDET", "L.CODTARA", "i.CODGESTPROD", "G.CODACTIVIT",
                             "i.MONEDA", "0", "i.CODAUTO", "i.AGENT", "i.CODPERS", soferAuto, autoAgent, "0") +
               "from <OWNER>.IESIRI i left outer join <OWNER>.NAGENDA AG on AG.CODAGENDA = i.CODLOCATIE" + LOCALIT +
               " left outer join <OWNER>.NGEST G on G.CODGEST = i.CODGESTPROD WHERE i.CODIES = " + id +
               LiniiMasterVal("IESIRI1", "CODIES", CodDoc);
    // a missing partner is stored as 0, so the fallback partner is taken for 0 as for null
    if (TipDoc == 28)
        return RandMasterVal("COALESCE(NULLIF(i.PARTD, 0), i.PARTC)", "0", "0", "0", "i.CODGEST", "G.CODACTIVIT", "0", "0", "0",
                             "i.AGENT", "0", "0", autoAgent, "0") +
               "from <OWNER>.COMPENS i left outer join <OWNER>.NGEST G on G.CODGEST = i.CODGEST WHERE i.CODCOMPENS = " +
               id;
    // CODPART holds two kinds of code, told apart by OBIECTTRANZ: below 2 it is read as the
    // partner, at 2 as a person. Type 33 differs in its source: the currency comes straight from
    // MONEDAPERS and the person from the header's CODBANCA, while for the other three types
    // CODBANCA leads to a bank account that gives the currency.
    if (TipDoc == 29 || TipDoc == 30 || TipDoc == 31 || TipDoc == 33)
        return RandMasterVal("CASE WHEN i.OBIECTTRANZ < 2 THEN i.CODPART END", "L.CODLOCALIT", "L.CODJUDET",
                             "L.CODTARA", "0", "0",
                             TipDoc == 33 ? String("mi.MONEDAPERS")
                                          : String("(select B.CODMONEDA from <OWNER>.NBANKCONT B where "
                                                   "B.CODBANKCONT = mi.CODBANCA)"),
                             "0", "0", "i.AGENT",
                             TipDoc == 33 ? String("mi.CODBANCA")
                                          : String("CASE WHEN i.OBIECTTRANZ = 2 THEN i.CODPART END"),
                             "0", autoAgent, "0") +
               "from <OWNER>.TREZOR1 i join <OWNER>.TREZOR mi on mi.CODTREZOR = i.CODTREZOR"
               " left outer join <OWNER>.NAGENDA AG on AG.CODAGENDA = i.CODLOCATIE" +
               LOCALIT + " WHERE i.CODTREZOR1 = " + id;
    // The line's own partner comes first, and the header's PART replaces it when the line has 0 or
    // null. For example, CODPART 0 with PART 12 gives 12.
    if (TipDoc == 35)
        return RandMasterVal("COALESCE(NULLIF(i.CODPART, 0), N.PART)", "0", "0", "0", "i.CODGEST", "G.CODACTIVIT", "N.MONEDA",
                             "i.CODFORMATIE", "i.CODAUTO", "i.AGENT", "0", soferAuto, "i.CODAUTO", "0") +
               "from <OWNER>.NC1 i join <OWNER>.NC N on N.CODNC = i.CODNC"
               " left outer join <OWNER>.NGEST G on G.CODGEST = i.CODGEST WHERE i.CODNC1 = " +
               id;
    // Types not handled above still get one row, all zeros. InitValoriDefault needs it: its loop
    // over MasterVal then runs once and can add the values it takes from the journal record
    // instead.
    return RandMasterVal("0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0") + SQL_FromDual();
}
} // namespace

// Loads the document's default values into MasterVal and remembers which document they belong to.
// A second call for the same code and type returns at once, so the debit and the credit side of a
// record can share one read. The cursor may then stand anywhere, and the reader has to start with
// First.
void TFrmExpert::InitMasterVal(int64_t CodDoc, int64_t TipDoc)
{
    if (CodDoc == LastCodDocBuffer && TipDoc == LastTipDocBuffer)
        return;
    LastCodDocBuffer = CodDoc;
    LastTipDocBuffer = TipDoc;
    // The table is created once and used again for later documents, so it is closed before its SQL
    // text is replaced.
    if (!MasterVal)
        MasterVal = std::make_unique<TQlvDBSQLTable>(nullptr);
    MasterVal->Close();
    MasterVal->SetConnection(Qlv32_MainSQLConnection);
    MasterVal->SetSQLText(SqlMasterVal(CodDoc, TipDoc));
    MasterVal->Open();
}

// Finds the journal records of the documents settled by a treasury line, so the expertise can
// follow how those documents were recorded. It walks the obligations shown in the treasury window,
// keeps those that match the current journal record, and scales their records to the amount shown
// on the obligation. The result is empty when the two grids, their datasets or the treasury window
// as owner of the second grid can't be found.
std::vector<TJurnRec> TFrmExpert::GetJurnalStins(int Tip, int64_t Cont, int64_t IndexLocal, const String &SimbolCont)
{
    std::vector<TJurnRec> r;
    auto *master = dynamic_cast<TQlvDBGrid *>(Expert_DocGrid_Master);
    auto *slave = dynamic_cast<TQlvDBGrid *>(Expert_DocGrid_Slave);
    auto *trezor = slave ? dynamic_cast<TFrmTrezor *>(slave->Owner()) : nullptr;
    if (!master || !trezor)
        return r;
    TDataSet *linii = master->DataSource() ? master->DataSource()->DataSet() : nullptr;
    TDataSet *oblig = slave->DataSource() ? slave->DataSource()->DataSet() : nullptr;
    if (!linii || !oblig || !oblig->Active())
        return r;
    // The current journal record must not move while this method runs, because the checks and the
    // values below are read from it for each obligation.
    TDataSet *j = ViewJurnal.get();
    const int64_t proiect = Cod(Antet(), "CodAnaliza");
    linii->DisableControls();
    oblig->DisableControls();
    struct Reda
    {
        TDataSet *a, *b;
        int64_t Index;
        // Runs on every exit, exceptions included: the controls are enabled again in the reverse
        // order, then the document lines are searched for the record whose first field equals the
        // starting index, so the user finds the grid where it was.
        ~Reda()
        {
            b->EnableControls();
            a->EnableControls();
            if (a->Active() && a->FieldCount() > 0)
                a->Locate(a->Fields(0)->FieldName(), V(Index));
        }
    } reda{linii, oblig, IndexLocal};
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    for (oblig->First(); !oblig->Eof(); oblig->Next())
    {
        TQlvDBSQLTable *pq = &q;
        q.Close();
        trezor->JurnalDocStins(pq);
        const int64_t gest = Cod(oblig, "CodGest"), centru = Cod(oblig, "CodCentru"), nod = Cod(oblig, "CodAnalizaNod");
        // A store of 0 on the obligation fits any record, but the centre and the node have to be
        // equal, so a 0 there fits just a record that has 0 too. The account symbol must match
        // exactly, and an obligation without settled records is passed over.
        if (!q.Active() || q.IsEmpty() || Camp(oblig, "SimbolCont") != SimbolCont ||
            (gest != 0 && gest != Cod(j, "G")) || centru != Cod(j, "CODCENTRU") || nod != Cod(j, "CODANALIZANOD"))
            continue;
        // the row's share: each settled record signed by the side its account stands on
        std::vector<TJurnRec> rand;
        double suma = 0;
        for (q.First(); !q.Eof(); q.Next())
        {
            const int64_t d = Cod(&q, "CONTD"), c = Cod(&q, "CONTC");
            int semn = 0;
            // The sign depends on the side being distributed. For the debit side (Tip 0) a settled
            // record with the account on credit counts as plus and one with it on debit as minus;
            // for the credit side it is the other way round. A record that doesn't touch the
            // account gets 0 and is skipped.
            if (Tip == 0)
                semn = c == Cont ? 1 : d == Cont ? -1 : 0;
            else
                semn = d == Cont ? 1 : c == Cont ? -1 : 0;
            if (semn == 0)
                continue;
            TJurnRec x{};
            // Store, centre and node come from the journal record when the obligation names them,
            // and from the settled document's record otherwise. The node is kept just when the
            // record's A equals the open project's code, since nodes belong to a project.
            x.Gest = gest != 0 ? Cod(j, "G") : Cod(&q, "GEST");
            x.CodCentru = centru != 0 ? Cod(j, "CC") : Cod(&q, "CODCENTRU");
            x.CodAnalizaNod = Cod(j, "A") == proiect ? (nod != 0 ? Cod(j, "N") : Cod(&q, "CODANALIZANOD")) : 0;
            x.CodSubunitate = Cod(&q, "SUBUNITATEA");
            x.Valoare = semn * Val(&q, "VALOARE");
            x.ContD = semn == 1 ? d : c;
            suma += x.Valoare;
            rand.push_back(x);
        }
        // Brings the records to the amount shown on the obligation while keeping their
        // proportions. With records of 100 and 50 and a shown amount of 75, the factor is 0.5 and
        // they become 50 and 25. When plus and minus cancel out, the factor stays 1, which avoids
        // a division by zero.
        const double factor = suma != 0 ? Val(oblig, "ValoareAfisata") / suma : 1;
        for (TJurnRec &x : rand)
        {
            x.Valoare *= factor;
            r.push_back(x);
        }
    }
    return r;
}

// Reads the descriptors and percentages of the template that CodMifix has for the working month.
// The year and month are compared as one number, year times 12 plus month, so a template row that
// starts in another month doesn't count and the result may be empty.
std::vector<TJurnRec> TFrmExpert::GetSablonMF(int64_t CodMifix)
{
    const TAnLuna l = fg_AnLuna_Lucru();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT S.CODDESCRIPTOR1, S.PROCENT, D.TIP, D1.CodAsociat from <OWNER>.SABLONDESCRIPT1 S, "
                 "<OWNER>.DESCRIPTORI D, <OWNER>.DESCRIPTORI1 D1, <OWNER>.MIFIX1 MF1 WHERE  MF1.CODMIFIX=" +
                 IntToStr(CodMifix) + " AND MF1.ANSTART * 12 + MF1.LUNASTART =  " + IntToStr(l.Cod()) +
                 " AND S.CodSablon = MF1.CodSablon AND D1.CodDescriptor1 = S.CODDESCRIPTOR1   AND D.CodDescriptor = "
                 "D1.CODDESCRIPTOR ");
    q.Open();
    std::vector<TJurnRec> r;
    for (q.First(); !q.Eof(); q.Next())
    {
        TJurnRec x{};
        x.Cod = Cod(&q, "CODDESCRIPTOR1");
        x.TipD = int32_t(Cod(&q, "TIP"));
        x.CodD = Cod(&q, "CodAsociat");
        // Here Valoare carries a percentage, while the records from GetJurnalStins carry an amount
        // in the same field.
        x.Valoare = Val(&q, "PROCENT");
        r.push_back(x);
    }
    return r;
}

// Rebuilds ValoriColl, the suggestions handed to the element, descriptor and node dialogs, for one
// side of the current journal record. It must run before any of these dialogs opens; DoElement and
// DoElementX both call it first.
void TFrmExpert::InitValoriDefault(int Tip)
{
    TDataSet *j = ViewJurnal.get();
    if (DBDescriptori)
    {
        // BagaOLinie leaves the last descriptor here and AlegeDinDescriptor passes it on to the
        // dialog. Without this reset, the choice made for one record would be carried over to the
        // next.
        DBDescriptori->CodDescriptor = 0;
        DBDescriptori->CodDescriptor1 = 0;
    }
    ValoriColl.Clear();
    const int64_t tipDoc = Cod(j, "TIPDOC");
    if (tipDoc == 29 || tipDoc == 30 || tipDoc == 31 || tipDoc == 33 || tipDoc == 35)
    {
        // Clearing the remembered document forces a fresh read. These types are looked up by their
        // line code from IndexLocal, a different numbering from the CODDOC used for the others.
        LastCodDocBuffer = LastTipDocBuffer = -1;
        InitMasterVal(Cod(j, "IndexLocal"), tipDoc);
        if (tipDoc != 35)
            ValoriColl.Jurn = GetJurnalStins(Tip, Cod(j, Tip == 0 ? "CONTD" : "CONTC"), Cod(j, "IndexLocal"),
                                             Camp(j, Tip == 0 ? "SIMBCONTDEBIT" : "SIMBCONTCREDIT"));
    }
    else
        InitMasterVal(Cod(j, "CODDOC"), tipDoc);
    if (tipDoc == 36)
        ValoriColl.Mifix = GetSablonMF(Cod(j, "IndexLocal"));
    const int64_t proiect = Cod(Antet(), "CodAnaliza");
    ValoriColl.Add("2", Cod(j, Tip == 0 ? "CONTD" : "CONTC"));
    ValoriColl.Add("70", Cod(j, "S"));
    ValoriColl.Add("87", Cod(j, "CC"));
    // A node is suggested when the record has no A or its A is the open project; a node tied to
    // another project would have no place in this one's tree.
    if (Cod(j, "A") == 0 || Cod(j, "A") == proiect)
        ValoriColl.Add("999", Cod(j, "N"));
    // The first row is the document header and the following ones, where the type has them, are
    // its lines. The line rows mostly bring further objects for key "22", their other columns
    // being 0.
    if (MasterVal && MasterVal->Active())
        for (MasterVal->First(); !MasterVal->Eof(); MasterVal->Next())
        {
            TDataSet *m = MasterVal.get();
            // Gives the first code of at least 1, in the order listed, or 0 when there is none.
            // For key "50", CODPERS 0, CODAGENT 7 and SOFER 9 give 7.
            auto primul = [m](std::initializer_list<const char *> Campuri) {
                for (const char *c : Campuri)
                    if (const int64_t v = Cod(m, c); v >= 1)
                        return v;
                return int64_t(0);
            };
            ValoriColl.Add("22", Cod(m, "CODOBIECT"));
            ValoriColl.Add("86", Cod(m, "CODGEST") >= 1 ? Cod(m, "CODGEST") : Cod(j, "G"));
            ValoriColl.Add("60", Cod(m, "CODPART"));
            ValoriColl.Add("80", Cod(m, "CODTARA"));
            ValoriColl.Add("81", Cod(m, "CODJUDET"));
            ValoriColl.Add("82", Cod(m, "CODLOCALIT"));
            ValoriColl.Add("85", Cod(m, "CODACTIVIT"));
            ValoriColl.Add("11", Cod(m, "MONEDA"));
            ValoriColl.Add("75", primul({"CODAUTO", "CODAUTOAGENT"}));
            ValoriColl.Add("90", Cod(m, "CODFORMATIE"));
            ValoriColl.Add("50", primul({"CODPERS", "CODAGENT", "SOFER"}));
        }
}

// Distributes one side of the current journal record anew: Tip 0 is the debit side, 1 the credit
// side. The elements are settled first, and just then are the old lines deleted, so a cancelled
// element choice returns 0 and leaves the earlier distribution as it was. It returns 1 once the
// elements are chosen, even if the descriptor choice was then refused for some of them.
int TFrmExpert::DoElement(int Tip, bool Automat)
{
    TDataSet *j = ViewJurnal.get();
    TDataSet *l = Linii();
    if (!j || j->IsEmpty() || !l || !l->Active())
        return 0;
    InitValoriDefault(Tip);
    FAutomat = Automat;
    const String cont = Camp(j, Tip == 0 ? "SIMBCONTDEBIT" : "SIMBCONTCREDIT");
    const int64_t proiect = Cod(Antet(), "CodAnaliza");
    const double valoare = Val(j, "VALOARE");
    std::vector<TElemRec> intrari;
    if (const int64_t e = Cod(j, "E"); e > 0)
    {
        // a record preset with an element of both sides, or of this side, skips the search
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT e.DEN_ELEMENT, COALESCE(e.TIP, 0) TIP, COALESCE(e.CODDESCRIPTORBAZA, 0) CODDESCRIPTORBAZA "
                     "FROM <OWNER>.ELEMENTE e WHERE e.CODELEMENT = " +
                     IntToStr(e));
        q.Open();
        // TIP 2 marks an element good for both sides. If the preset element belongs to the other
        // side or no longer exists, the list stays empty and the normal search below takes over.
        if (!q.IsEmpty() && (Cod(&q, "TIP") == 2 || Cod(&q, "TIP") == Tip))
        {
            TElemRec r;
            r.CodElem = e;
            r.CodDesc = Cod(&q, "CODDESCRIPTORBAZA");
            r.Den = Copy(Camp(&q, "DEN_ELEMENT"), 1, 100);
            r.Valoare = valoare;
            r.CodNod = Cod(j, "A") == proiect ? Cod(j, "N") : 0;
            intrari.push_back(r);
        }
    }
    if (intrari.empty())
    {
        // The first search is for the elements tied to the account; "?" in place of the symbol
        // widens it to all the project's. The flag remembers that the wide list is already in use,
        // so a refusal doesn't offer the same list twice.
        std::vector<TElemRec> oferite = ElementeOferite(cont, int32_t(Cod(j, "TIPDOC")), proiect, Tip);
        bool toate = false;
        if (oferite.empty())
        {
            oferite = ElementeOferite("?", int32_t(Cod(j, "TIPDOC")), proiect, Tip);
            toate = true;
        }
        if (oferite.empty())
            return 0;
        if (AnalizaDB)
            AnalizaDB->CodElement = 0;
        // With a single candidate the automatic run has nothing to ask, and the element takes the
        // record's whole value.
        if (Automat && oferite.size() == 1)
        {
            intrari.push_back(oferite.front());
            intrari.back().Valoare = valoare;
        }
        else if (AlegeElemente)
        {
            intrari = oferite;
            for (TElemRec &r : intrari)
                r.Valoare = valoare;
            // By hand, refusing the account's elements leads to a second offer with the wide list;
            // refusing that one too ends the command before any line is touched.
            if (!AlegeElemente(Automat, intrari) && !Automat && !toate)
            {
                intrari = ElementeOferite("?", int32_t(Cod(j, "TIPDOC")), proiect, Tip);
                for (TElemRec &r : intrari)
                    r.Valoare = valoare;
                if (intrari.empty() || !AlegeElemente(false, intrari))
                    return 0;
            }
        }
        else
        {
            // the element dialog offers the account's elements, or all the project's when none fits
            TQlvDBModule::AllocModule(ElementeDB, &TElementeDB::Make, Qlv32_MainSQLConnection);
            struct Elibereaza
            {
                // The module is released on every way out of this branch, including the early
                // return and an exception.
                ~Elibereaza() { TQlvDBModule::ReleaseModule(ElementeDB); }
            } elibereaza;
            ElementeDB->SimbolCont = toate ? String("?") : cont;
            const String titlu = "Cont: " + cont + " - " + Camp(j, "OBS");
            const int32_t tipDoc = int32_t(Cod(j, "TIPDOC"));
            bool ales = ElemShowSearch(Automat, proiect, tipDoc, Tip, intrari, &ValoriColl, titlu, valoare);
            if (!ales && !Automat && !toate)
            {
                ElementeDB->SimbolCont = "?";
                ales = ElemShowSearch(false, proiect, tipDoc, Tip, intrari, &ValoriColl, titlu, valoare);
            }
            if (!ales)
                return 0;
        }
        if (intrari.empty())
            return 0;
    }
    Garda g(SkipFilter);
    FiltreazaPe(j);
    // the side starts again: its lines go and its rest is the whole value
    l->DisableControls();
    struct Reda
    {
        TDataSet *l;
        ~Reda() { l->EnableControls(); }
    } reda{l};
    IndexLocal = 0;
    {
        Garda gd(SkipDataChange);
        l->First();
        // Delete brings the next line under the cursor, so the loop goes on without Next; calling
        // it there would skip a line. The other side's lines stay, and IndexLocal ends at their
        // highest number: if they hold 3 and 5, the first new line gets 6.
        while (!l->Eof())
        {
            if (Cod(l, "TipCont") == Tip)
            {
                l->Delete();
                ScrieRest(Tip, valoare);
                continue;
            }
            IndexLocal = std::max<int32_t>(IndexLocal, int32_t(Cod(l, "IndexLocal")));
            l->Next();
        }
    }
    for (const TElemRec &e : intrari)
    {
        if (AnalizaDB)
        {
            AnalizaDB->CodElement = e.CodElem;
            AnalizaDB->DenElement = e.Den;
        }
        std::vector<std::pair<int64_t, double>> descriptori;
        if (e.CodElem > 0 && e.CodDesc > 0)
        {
            const bool ales = AlegeDescriptori ? AlegeDescriptori(Automat, e, descriptori)
                                               : AlegeDinDescriptor(Automat, e, Tip, descriptori);
            // A refused descriptor choice skips this element alone. Its amount stays in the side's
            // rest: with a record of 100 split into elements of 60 and 40, refusing the second
            // leaves a rest of 40.
            if (!ales)
                continue;
        }
        if (e.CodElem > 0)
        {
            BagaExpertiza(Tip, e, descriptori);
            ScrieRest(Tip, Rest(Tip) - e.Valoare);
        }
    }
    return 1;
}

// Shows the descriptor dialog for one element and turns its lines into pairs of descriptor code
// and percentage. False means the choice was refused, and Procente is then left untouched.
bool TFrmExpert::AlegeDinDescriptor(bool Automat, const TElemRec &Element, int Tip,
                                    std::vector<std::pair<int64_t, double>> &Procente)
{
    TDataSet *j = ViewJurnal.get();
    TESelDescript d(Element.CodElem, Element.CodDesc, 0);
    d.Valoare = Element.Valoare;
    d.PCont->SetCaption("Cont: " + Camp(j, Tip == 0 ? "SIMBCONTDEBIT" : "SIMBCONTCREDIT") + " - " + Camp(j, "OBS"));
    d.PElem->SetCaption("Element: " + Element.Den);
    if (!d.DoSelectDescript1(Automat, DBDescriptori ? DBDescriptori->CodDescriptor1 : 0, &ValoriColl,
                             Element.CodCont))
        return false;
    TDataSet *p = d.Procente.get();
    // The percentage is worked out again from the line's amount, so that it reflects the amount
    // accepted in the dialog: 75 out of an element of 300 gives 25. The dialog's own percentage is
    // used when the element's value is 0, where the division is impossible. Lines without an
    // amount are dropped.
    for (p->First(); !p->Eof(); p->Next())
        if (p->FieldByName("Valoare")->AsFloat() != 0)
            Procente.emplace_back(p->FieldByName("CodDescriptor1")->AsLargeInt(),
                                  Element.Valoare != 0 ? p->FieldByName("Valoare")->AsFloat() * 100 / Element.Valoare
                                                       : p->FieldByName("Procent")->AsFloat());
    return true;
}

void TFrmExpert::BagaExpertiza(int Tip, const TElemRec &Element,
                               const std::vector<std::pair<int64_t, double>> &Descriptori)
{
    std::vector<std::pair<int64_t, double>> d = Descriptori;
    // An element without descriptors goes through the same path as a single share of 100 percent
    // under descriptor 0, so its whole value lands on one line.
    if (d.empty())
        d.emplace_back(0, 100);
    std::vector<double> procente;
    for (const auto &x : d)
        procente.push_back(x.second);
    const std::vector<double> valori = ImparteValoare(Element.Valoare, procente);
    // The three lists run in step, so position i is the same descriptor in each. An element of 200
    // with shares of 25 and 75 percent gives lines of 50 and 150; a share that comes to 0 gets no
    // line.
    for (size_t i = 0; i < d.size(); ++i)
        if (valori[i] != 0)
            BagaOLinie(Tip, Element, d[i].first, valori[i], d[i].second, Element.CodNod);
}

// Adds one expertise line with its links to the journal record, posts it, then lets ChooseNod
// spread it over the project's nodes. The order matters: ChooseNod works on the current line of
// the dataset, which has to be the one just posted.
void TFrmExpert::BagaOLinie(int Tip, const TElemRec &Element, int64_t Descriptor, double Valoare, double Procent,
                            int64_t Nod)
{
    TDataSet *j = ViewJurnal.get();
    TDataSet *l = Linii();
    const int64_t proiect = Cod(Antet(), "CodAnaliza");
    const String numeProiect = proiect > 0 ? Camp(Antet(), "DEN_ANALIZA") : String("-");
    const String valDescriptor = Descriptor > 0 ? GetDenDescriptor1(Descriptor) : String(" ");
    Garda g(SkipDataChange);
    l->Append();
    auto scrie = [l](const char *Camp, const Variant &v)
    {
        // A field the dataset doesn't have is passed over silently, so a mistyped name here raises
        // no error and just leaves the value unwritten.
        if (TField *f = l->FindField(Camp))
            f->SetValue(v);
    };
    auto cod = [](int64_t v) { return Variant(static_cast<long long>(v)); };
    scrie("INDEXLOCAL", cod(++IndexLocal));
    scrie("CODEXPERT", Antet()->Fields(fEX_CodExpert)->Value());
    scrie("CODDOC", cod(Cod(j, "CODDOC")));
    scrie("TIPDOC", cod(Cod(j, "TIPDOC")));
    scrie("INDEXJURN", cod(Cod(j, "INDEXLOCAL")));
    scrie("GESTJURN", cod(Cod(j, "GEST")));
    scrie("SUBUNITJURN", cod(Cod(j, "SUBUNITATEA")));
    scrie("CONTD", cod(Cod(j, "CONTD")));
    scrie("CONTC", cod(Cod(j, "CONTC")));
    scrie("CODCENTRU", cod(Cod(j, "CODCENTRU")));
    scrie("ANALIZANODJURN", cod(Cod(j, "CODANALIZANOD")));
    scrie("CODANALIZANOD", cod(proiect > 0 ? Nod : 0));
    scrie("VALOARE", Variant(Valoare));
    scrie("VALOAREV", Variant(QlvRound(Val(j, "VALOAREV") * Procent / 100, 2)));
    scrie("TIPCONT", Variant(Tip));
    scrie("CODELEMENT", cod(Element.CodElem));
    scrie("CODANALIZA", cod(proiect));
    scrie("DENANALIZANOD", Variant(proiect > 0 && Nod > 0 ? GetDenNod(Nod) : numeProiect));
    scrie("CODDESCRIPTOR1", cod(Descriptor));
    scrie("DENELEMENT", Variant(Element.Den + CR13 + valDescriptor));
    scrie("SIMBOLCONT", Variant(Camp(j, Tip == 0 ? "SIMBCONTDEBIT" : "SIMBCONTCREDIT")));
    scrie("BUTON", Variant(String("=")));
    l->Post();
    // Keeps the descriptor as the starting choice for the next descriptor dialog within the same
    // record.
    if (DBDescriptori)
        DBDescriptori->CodDescriptor1 = Descriptor;
    // Answer 3 is the Stop of the node dialog. Abort raises the silent EAbort, which leaves the
    // loops over shares and elements and is caught in the click handlers; the line posted above
    // remains.
    if (proiect > 0 && ChooseNod(FAutomat) == 3)
        Abort();
}

// Spreads the current line over nodes of its project and returns the dialog's answer, or 0 when
// the line has no project. Just answer 1 with at least one node changes the line; BagaOLinie looks
// for 3 to stop the whole command.
int TFrmExpert::ChooseNod(bool Automat)
{
    TDataSet *j = ViewJurnal.get();
    TDataSet *l = Linii();
    const int64_t proiect = Cod(l, "CODANALIZA");
    if (proiect <= 0)
        return 0;
    const double valoare = Val(l, "VALOARE");
    const int tip = int(Cod(l, "TIPCONT"));
    // The project's name is the part before the separator, if the line has one. A line that was
    // just added has no separator yet, and its text may be a node's name, so the name then comes
    // from the header.
    const String numeProiect = Copy(Camp(l, "DENANALIZANOD"), 1, std::max(0, Pos(String(CR13), Camp(l, "DENANALIZANOD")) - 1));
    const String proiectText = Pos(String(CR13), Camp(l, "DENANALIZANOD")) > 0 ? numeProiect : Camp(Antet(), "DEN_ANALIZA");
    // the line over the project's nodes: the first share stays on it, the others are new lines with its links
    std::vector<std::pair<int64_t, double>> noduri;
    int r = 0;
    if (AlegeNoduri)
        r = AlegeNoduri(Automat, noduri);
    else
    {
        const String den = Camp(l, "DENELEMENT");
        const int rupt = Pos(String(CR13), den);
        TESelNodAnaliza d(proiect, Cod(l, "CODELEMENT"), 0);
        d.Valoare = valoare;
        d.PCont->SetCaption("Cont: " + Camp(j, tip == 0 ? "SIMBCONTDEBIT" : "SIMBCONTCREDIT") + " - " + Camp(j, "OBS"));
        d.PElem->SetCaption("Element: " + (rupt > 0 ? Copy(den, 1, rupt - 1) : den));
        d.PDesc->SetCaption("Descriptor: " + (rupt > 0 ? Copy(Copy(den, rupt + 1), 1, 255) : String()));
        d.LAnal->SetCaption("Proiect: " + proiectText);
        std::vector<TNodProcent> rez;
        r = d.DoSelectNodAnaliza(Automat, &ValoriColl, 0, 0, 0, rez);
        for (const TNodProcent &x : rez)
            noduri.emplace_back(x.Nod, x.Procent);
    }
    if (r != 1 || noduri.empty())
        return r;
    std::vector<double> procente;
    for (const auto &x : noduri)
        procente.push_back(x.second);
    Garda g(SkipDataChange);
    ImparteLiniaCurenta(procente,
                        [&](size_t i)
                        {
                            // The links of the original line are already in place when this runs,
                            // so it has to overwrite just the node's code and text.
                            CodNod = noduri[i].first;
                            l->FieldByName("CODANALIZANOD")->SetAsLargeInt(CodNod);
                            l->FieldByName("DENANALIZANOD")->SetAsString(proiectText + CR13 + GetDenNod(CodNod));
                        });
    return r;
}

// The column whose button was pressed decides the action, all on the current line. A line without
// an element is ignored, as are the other columns.
void TFrmExpert::gExpertEditButtonClick()
{
    TDataSet *l = Linii();
    TField *f = gExpert->SelectedField();
    if (!f || !l || l->IsEmpty() || Cod(l, "CodElement") == 0)
        return;
    const String n = UpperCase(f->FieldName());
    const int tip = Cod(l, "TipCont") == 1 ? 1 : 0;
    try
    {
        if (n == "SIMBOLCONT")
        {
            // a new line with the same links takes the side's whole rest
            Garda g1(SkipFilter), g2(SkipDataChange);
            // The values are copied before Append because afterwards the fields belong to the new,
            // empty record.
            std::vector<std::pair<String, Variant>> legaturi;
            for (int i = 0; i < l->FieldCount(); ++i)
                legaturi.emplace_back(l->Fields(i)->FieldName(), l->Fields(i)->Value());
            l->Append();
            for (const auto &[camp, v] : legaturi)
            {
                const String c = UpperCase(camp);
                // The two amounts are left out since the new line gets its own, and CODEXPERT1 and
                // AUTONUMBERING must not be repeated on a second line.
                if (c != "CODEXPERT1" && c != "AUTONUMBERING" && c != "VALOARE" && c != "VALOAREV")
                    if (TField *x = l->FindField(camp))
                        x->SetValue(v);
            }
            l->FieldByName("BUTON")->SetAsString("=");
            l->FieldByName("VALOARE")->SetAsFloat(Rest(tip));
            l->Post();
            ScrieRest(tip, 0);
        }
        else if (n == "BUTON")
        {
            Garda g1(SkipFilter), g2(SkipDataChange);
            l->Edit();
            // The line absorbs what is left of its side: a line of 80 with a rest of 20 becomes
            // 100, and the rest is then set to 0.
            l->FieldByName("VALOARE")->SetAsFloat(QlvRound(Val(l, "VALOARE") + Rest(tip), 2));
            l->Post();
            ScrieRest(tip, 0);
        }
        else if (n == "DENELEMENT")
        {
            Garda g(SkipDataChange);
            DoElementX(tip, false);
        }
        else if (n == "DENANALIZANOD")
        {
            Garda g(SkipDataChange);
            ChooseNod(false);
        }
        else if (n == "TIPCONT")
            AlegeContul();
    }
    catch (const EAbort &)
    {
        // Stop in the node dialog ends the command without a message
    }
}

// Replaces the account on the line's own side with one picked from the chart of accounts. The
// search starts from the present account, and any answer other than 1 leaves the line unchanged.
void TFrmExpert::AlegeContul()
{
    TDataSet *l = Linii();
    if (!l || l->IsEmpty() || !DCNCont->EnsureConnected())
        return;
    const bool debit = Cod(l, "TipCont") != 1;
    TQlvDBDataViewProps *p = GetDataViewProps(DCNCont->DataSet());
    QChar key(13);
    if (!p || p->ShowSearch(key, gExpert, 0, Cod(l, debit ? "CONTD" : "CONTC"), 0) != 1)
        return;
    TDataSet *v = DCNCont->DataSet();
    Garda g1(SkipFilter), g2(SkipDataChange);
    if (!InEditareLinie(l))
        l->Edit();
    // Symbol and code have to change together: the grid shows the symbol, while the next search
    // starts from the code.
    l->FieldByName("SIMBOLCONT")->SetAsString(v->FieldByName("SIMBOL")->AsString());
    l->FieldByName(debit ? "CONTD" : "CONTC")->SetAsLargeInt(v->FieldByName("CODCONT")->AsLargeInt());
    l->Post();
}

// Splits the current line by the given percentages. The first share that isn't 0 stays on the
// line, and each further one becomes a new line with the same links. A line of 100 split 60 and 40
// turns into 60, with a new line of 40 after it. If all shares are 0, nothing is written.
// DoElementX and ChooseNod both rely on it.
void TFrmExpert::ImparteLiniaCurenta(const std::vector<double> &Procente, const std::function<void(size_t)> &Completeaza)
{
    TDataSet *l = Linii();
    // Both amounts and the links are read up front, because the first Edit and Post below already
    // replace them on the line.
    const std::vector<double> valori = ImparteValoare(Val(l, "VALOARE"), Procente);
    const std::vector<double> valoriV = ImparteValoare(Val(l, "VALOAREV"), Procente);
    std::vector<std::pair<String, Variant>> legaturi;
    for (int i = 0; i < l->FieldCount(); ++i)
        legaturi.emplace_back(l->Fields(i)->FieldName(), l->Fields(i)->Value());
    bool primul = true;
    for (size_t i = 0; i < Procente.size(); ++i)
    {
        if (valori[i] == 0)
            continue;
        if (primul)
            l->Edit();
        else
        {
            l->Append();
            for (const auto &[camp, v] : legaturi)
                if (UpperCase(camp) != "CODEXPERT1" && UpperCase(camp) != "AUTONUMBERING")
                    if (TField *f = l->FindField(camp))
                        f->SetValue(v);
        }
        primul = false;
        // Called with the share's position in Procente, not the number of lines written, so the
        // caller can index its own list even after a zero share was skipped. It comes after the
        // links are copied, otherwise they would overwrite what it sets.
        Completeaza(i);
        l->FieldByName("VALOARE")->SetAsFloat(valori[i]);
        l->FieldByName("VALOAREV")->SetAsFloat(valoriV[i]);
        l->Post();
    }
}

// Changes the element of the current line alone, unlike DoElement, which starts the whole side
// again. It shares out the line's own amount and not the record's, deletes nothing and doesn't
// write the side's rest. It returns 0, with the line unchanged, when no element or descriptor is
// chosen.
int TFrmExpert::DoElementX(int Tip, bool Automat)
{
    TDataSet *j = ViewJurnal.get();
    TDataSet *l = Linii();
    if (!j || j->IsEmpty() || !l || l->IsEmpty())
        return 0;
    InitValoriDefault(Tip);
    FAutomat = Automat;
    const String cont = Camp(j, Tip == 0 ? "SIMBCONTDEBIT" : "SIMBCONTCREDIT");
    const int64_t proiect = Cod(Antet(), "CodAnaliza");
    const int32_t tipDoc = int32_t(Cod(j, "TIPDOC"));
    const double valoare = Val(l, "VALOARE");
    TElemRec ales;
    std::vector<TElemRec> oferite = ElementeOferite(cont, tipDoc, proiect, Tip);
    // The wide list is tried just by hand; the automatic way gives up when the account has no
    // element of its own.
    if (oferite.empty() && !Automat)
        oferite = ElementeOferite("?", tipDoc, proiect, Tip);
    if (oferite.empty())
        return 0;
    if (oferite.size() == 1 && (Automat || !AlegeElemente))
        ales = oferite.front();
    else if (AlegeElemente)
    {
        if (!AlegeElemente(Automat, oferite) || oferite.empty())
            return 0;
        ales = oferite.front();
    }
    else
    {
        TQlvListDlg lista(this);
        lista.SetCaption("Elementele contului " + cont);
        // The answer of Execute is used below as a position in oferite, so the list must keep the
        // order in which the items were added.
        lista.SetSorted(false);
        for (const TElemRec &e : oferite)
        {
            auto *i = new TQlvDBListDlgItem;
            i->Display = e.Den;
            i->Cod = e.CodElem;
            lista.Add(i);
        }
        const int r = lista.Execute(gExpert);
        if (r < 0)
            return 0;
        ales = oferite[size_t(r)];
    }
    ales.Valoare = valoare;
    std::vector<std::pair<int64_t, double>> descriptori;
    if (ales.CodDesc > 0)
    {
        const bool bun = AlegeDescriptori ? AlegeDescriptori(Automat, ales, descriptori)
                                          : AlegeDinDescriptor(Automat, ales, Tip, descriptori);
        if (!bun)
            return 0;
    }
    if (descriptori.empty())
        descriptori.emplace_back(0, 100);
    std::vector<double> procente;
    for (const auto &x : descriptori)
        procente.push_back(x.second);
    // Callers may already hold one of these flags. Since Garda puts back the earlier value instead
    // of false, the inner guard doesn't lower a flag that the outer one still needs.
    Garda g1(SkipFilter), g2(SkipDataChange);
    l->DisableControls();
    struct Reda
    {
        TDataSet *l;
        ~Reda() { l->EnableControls(); }
    } reda{l};
    ImparteLiniaCurenta(procente,
                        [&](size_t i)
                        {
                            const int64_t d = descriptori[i].first;
                            l->FieldByName("BUTON")->SetAsString("=");
                            l->FieldByName("CODELEMENT")->SetAsLargeInt(ales.CodElem);
                            l->FieldByName("CODDESCRIPTOR1")->SetAsLargeInt(d);
                            l->FieldByName("DENELEMENT")
                                ->SetAsString(ales.Den + CR13 + (d > 0 ? GetDenDescriptor1(d) : String(" ")));
                        });
    return 1;
}

// Distributes all the journal's records without questions where a choice is clear, from the last
// to the first. Tag 0 does the debit side, 1 the credit side, and another value both, debit first.
void TFrmExpert::BAutoD_CClick(int Tag)
{
    if (!ViewJurnal || ViewJurnal->IsEmpty())
        return;
    Tab->SetActivePage(Analiza);
    SkipFilter = false;
    // The pages are disabled for the length of the run, so the user can't switch between them
    // while the records move; the destructor enables them again even when an exception ends the
    // run.
    Tab->SetEnabled(false);
    struct Reda
    {
        TPageControl *t;
        ~Reda() { t->SetEnabled(true); }
    } reda{Tab};
    try
    {
        for (ViewJurnal->Last();; ViewJurnal->Prior())
        {
            if (Tag != 1)
                DoElement(0, true);
            if (Tag != 0)
                DoElement(1, true);
            // Bof alone may turn true just after a failed step before the first record, which
            // would process that record twice. The test on RecNo ends the loop while still
            // standing on it.
            if (ViewJurnal->Bof() || ViewJurnal->RecNo() <= 1)
                break;
        }
    }
    catch (const EAbort &)
    {
        // a node dialog stopped the run: the records done so far keep their lines
    }
    // Reached after a complete run and after Stop alike, so the lines shown are filtered again
    // once DoElement's guards are gone.
    Filtreaza();
}

// The account column that was pressed names the side to distribute by hand; other columns do
// nothing except filter the lines again.
void TFrmExpert::GJurnEditButtonClick()
{
    TField *f = GJurn->SelectedField();
    if (!f)
        return;
    const String n = UpperCase(f->FieldName());
    try
    {
        if (n == "SIMBCONTDEBIT")
            DoElement(0, false);
        else if (n == "SIMBCONTCREDIT")
            DoElement(1, false);
    }
    catch (const EAbort &)
    {
        // the node dialog's Stop ends the command without a message
    }
    Filtreaza();
}
