// Values left in the server session of a connection for the views and packages that read them, their client
// mirrors, and the two monthly balances read through them.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "nomenclatures/DBNBankCont.h"
#include "nomenclatures/NAgendaDB.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"

#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/DateTime.h"

using namespace qlvtools;

namespace
{
// Takes whole numbers only; a fractional value would lose its decimals on the way in, so ratios
// and margins go to CallProc directly.
void Cod(const String &Proc, int64_t Valoare, TQlvSQLConnection *c = nullptr)
{
    CallProc(Proc, {Valoare}, c);
}

// The setters whose failure is told to the user and does not stop the caller.
void CuMesaj(const String &Mesaj, const std::function<void()> &f)
{
    try
    {
        f();
    }
    catch (const EAbort &)
    {
        // EAbort is the silent cancel of the VCL, so it passes through without a message and does
        // stop the caller. Any other exception ends in the message box, after which the caller
        // goes on.
        throw;
    }
    catch (...)
    {
        MultiLangMsgDlg(Mesaj, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
    }
}

void ResetLunaFlags(const String &aFlagName, TQlvSQLConnection *c)
{
    // The autonomous transaction commits the flag reset by itself, without committing or waiting
    // for the work the connection has open. The flag name is pasted into the statement as a column
    // name, so it has to come from code and not from user input.
    String sql = String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\r\nBEGIN\r\n UPDATE LUNA_RECORDS_FLAGS SET ") +
                 aFlagName + " = 0; \r\n";
    const String twin = TwinLunaFlag(aFlagName);
    // When TwinLunaFlag names a partner column, it is cleared in the same block, so the two are
    // committed together.
    if (!twin.isEmpty())
        sql += " UPDATE LUNA_RECORDS_FLAGS SET " + twin + " = 0; \r\n";
    sql += "COMMIT;\r\nEND;";
    Conn(c)->ExecuteDirect(sql);
}

// One row of a balance view, else zeros; an error opening the view gives zeros too.
void CitesteSold(const String &View, double &SoldLei, double &SoldValuta)
{
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn(nullptr));
        q.SetSQLText("SELECT * FROM " + View);
        q.Open();
        // With no row, or with more than one, the outputs are not touched and keep what the caller
        // passed. That is why both callers hand in variables already set to zero.
        if (q.Active() && q.RecordCount() == 1)
        {
            SoldLei = q.FieldByName("SoldLei")->AsFloat();
            SoldValuta = q.FieldByName("SoldValuta")->AsFloat();
        }
    }
    catch (...)
    {
        SoldLei = 0;
        SoldValuta = 0;
    }
}

void LuniSold()
{
    // Without g_AnLuna a default TAnLuna is used. The working month is set first, then the month
    // GetPriorAnLuna derives from it, since the balance views are read through both session
    // values.
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    SetLunaTemp(l.An, l.Luna);
    int32_t an = 0, luna = 0;
    GetPriorAnLuna(l.An, l.Luna, an, luna);
    SetLunaPrecedenta(an, luna);
}
} // namespace

void SetSubunitDocOnServer(int64_t SubunitDoc, TDataSet *GestView, TQlvSQLConnection *aConnection)
{
    // The comparison needs the old value, so it stands before the assignment below; moved after
    // it, the flags would never be reset. Setting the same subunit again leaves them alone.
    if (SubunitDoc != g_SubunitateDoc)
        ResetLunaFlags("PRETM_FLG", aConnection);
    g_SubunitateDoc = SubunitDoc;
    SetCodOnServer(SubunitDoc, "PKG_GLOBALS.SETSUBUNITATE_DOC", Conn(aConnection));
    // Closing and opening makes the view run its query again under the subunit just sent to the
    // server, so this has to follow SetCodOnServer. A view that is closed stays closed.
    if (GestView && GestView->Active())
    {
        GestView->Close();
        GestView->Open();
    }
}

void SetDataDocument(TDateTime Data)
{
    int an = 0, luna = 0, zi = 0;
    DecodeDate(Data, an, luna, zi);
    // The order is day, month, year: 5 March 2024 is sent as 5, 3, 2024. The month setters below
    // send the year first.
    CallProc("PKG_IESIRI.SETDATADOC", {int64_t(zi), int64_t(luna), int64_t(an)});
}

void SetTipDocImportat(int64_t Tip)
{
    g_TipDocImportat = Tip;
    Cod("PKG_GLOBALS.SET_TIPDOC_IMPORTAT", Tip);
}

void SetLunaTemp(int32_t An, int32_t Luna)
{
    CuMesaj("Nu pot seta luna TEMP", [&] { CallProc("PKG_GLOBALS.SETLUNATEMP", {int64_t(An), int64_t(Luna)}); });
}

void SetLunaPrecedenta(int32_t An, int32_t Luna)
{
    CuMesaj("Nu pot seta luna precedenta",
            [&] {
                CallProc("PKG_GLOBALS.SETLUNAPRECEDENTA", {int64_t(An), int64_t(Luna)});
            });
}

void SetObiectAnalizat(int64_t CodObiect)
{
    Cod("PKG_SELECTARTICOLE.SETOBIECTANALIZAT", CodObiect);
}
// The parity is fractional and therefore bypasses the integer helper: 4.97 would arrive there as
// 4.
void SetParitateStocMoment(double Paritate)
{
    CallProc("PKG_SELECTARTICOLE.SETPARITATESTOCMOMENT", {Paritate});
}
// The trailing underscore keeps the parameter from hiding the helper function Cod that the body
// calls.
void SetCodIntrExclus(int64_t Cod_)
{
    Cod("PKG_SELECTARTICOLE.SETCODINTREXCLUS", Cod_);
}
void SetCodTransfExclus(int64_t Cod_)
{
    Cod("PKG_SELECTARTICOLE.SETCODTRANSFEXCLUS", Cod_);
}
void SetObiectPentruTaxeFacturare(int64_t CodObiect)
{
    Cod("PKG_SELECTARTICOLE.SET_OBIECT_TAXE_FACTURARE", CodObiect);
}
void SetInclusivLitigii(int32_t Flag)
{
    Cod("PKG_REGPART.SET_INCLUSIV_LITIGII", Flag);
}
void SetInclusivAvize(int32_t Flag)
{
    Cod("PKG_REGPART.SET_INCLUSIV_AVIZE", Flag);
}
void SetInclusivCecuri(int32_t Flag)
{
    Cod("PKG_REGPART.SET_INCLUSIV_CECURI", Flag);
}
void SetInclusivAvansFact(int32_t Flag)
{
    Cod("PKG_REGPART.SET_INCLUSIV_AVANS_FACTURAT", Flag);
}
void SetInclusivGarantii(int32_t Flag)
{
    Cod("PKG_REGPART.SET_INCLUSIV_GARANTII", Flag);
}
// Sent as a double, for the same reason as the parity above.
void SetMarjaRegAvize(double Marja)
{
    CallProc("PKG_REGPART.SET_MARJA_REGAVIZE", {Marja});
}
void SetPartAvizIntrare(int64_t CodPart)
{
    Cod("PKG_INTRARI.SETPARTENERAVIZ", CodPart);
}
void SetPartAvizIesire(int64_t CodPart)
{
    SetCodOnServer(CodPart, "PKG_IESIRI.SETPARTENERAVIZ");
}
void SetPartComanda(int64_t CodPart)
{
    SetCodOnServer(CodPart, "PKG_COMANDA.SETPARTENERCOMANDA");
}

// The client mirror is written before the server call, so it holds the new partner even when that
// call throws. The current-partner setters below work in the same order.
void SetPartDocRosu(int64_t CodPart)
{
    g_PartDocRosu = CodPart;
    Cod("PKG_NOMPART.SET_PART_DOCROSU", CodPart);
}

void SetPartenerCurent(int64_t CodPart, TQlvSQLConnection *aConnection)
{
    PART_CURENT = CodPart;
    Cod("PKG_NOMPART.SET_PART_CURENT", CodPart, aConnection);
}

void SetPartenerCurent_CF(int64_t CodPart)
{
    Part_Curent_CF = CodPart;
    Cod("PKG_NOMPART.SET_PART_CURENT_CF", CodPart);
}

void SetPartenerCurent_Locatii(int64_t CodPart)
{
    Part_Curent_Locatii = CodPart;
    // The agenda module keeps its own copy of the partner and may not exist yet; without it only
    // the global and the server session are updated.
    if (DBAgenda)
        DBAgenda->CodPart = CodPart;
    Cod("PKG_NOMPART.SET_PART_CURENT_LOCATII", CodPart);
}

void SetTipServire_LOCATII(int64_t Tip)
{
    Cod("PKG_NOMPART.SET_TIPSERVIRE_LOCATII", Tip);
}
void SetCodPartSoldAnalizat(int64_t CodPart)
{
    Cod("PKG_NOMPART.SET_CODPART_SOLD_ANALIZAT", CodPart);
}
void SetPartenerIContAnalizat(int32_t ICont)
{
    Cod("PKG_NOMPART.SET_PART_ICONT_ANALIZAT", ICont);
}

// A failure is reported and swallowed, unlike in the partner setters above, whose exceptions reach
// the caller. The other two person setters and SetContBancaCurent behave the same way.
void SetPersoanaCurenta(int64_t CodPers)
{
    CuMesaj("Nu pot seta pe server persoana curenta", [&] { Cod("PKG_NOMPERS.SET_PERSOANA_CURENTA", CodPers); });
}

void SetIContPersCurent(int32_t ICont)
{
    CuMesaj("Nu pot seta pe server ICONTPERS curent", [&] { Cod("PKG_NOMPERS.SET_ICONTPERS_CURENT", ICont); });
}

void SetMonedaPersCurent(int64_t Moneda)
{
    CuMesaj("Nu pot seta pe server MonedaPers curenta", [&] { Cod("PKG_NOMPERS.SET_MONEDAPERS_CURENT", Moneda); });
}

void SetCodBancaOnServer(int64_t CodBanca)
{
    SetCodOnServer(CodBanca, "PKG_CONTURIBANCI.SETBANCACURENTA");
}

void SetContBancaCurent(int64_t CodBankCont)
{
    CuMesaj("Nu pot seta cont banca curent", [&] { Cod("PKG_CONTURIBANCI.SETCONTBANCACURENT", CodBankCont); });
}

void SetContSursaVirament(int64_t CodBankCont)
{
    // The module's field is 32 bits wide, while the server receives the full 64-bit code.
    if (DBNBankCont)
        DBNBankCont->ContSursaVirament = int32_t(CodBankCont);
    SetCodOnServer(CodBankCont, "PKG_CONTURIBANCI.SETCONT_SURSA_VIRAMENT");
}

void SetMonedaCurenta(int64_t Moneda, TQlvSQLConnection *aConnection)
{
    Cod("PKG_MONEDE.SET_MONEDA_CURENTA", Moneda, aConnection);
}

void SetCodContRepartizat(int64_t CodCont)
{
    Cod("PKG_PLANCONTURI.SETCODCONTREP", CodCont);
}

void SetGestCurentaLocatii(int64_t Gest, int64_t Loc)
{
    CallProc("PKG_NOMGEST.SET_GEST_CURENTA_LOCATII", {Gest, Loc});
}

void SetGestFiltruGenerator(int64_t Gest)
{
    Cod("PKG_NOMGEST.SET_GEST_FILTRU_GENERATOR", Gest);
}
void SetCodClasaFiltruGenerator(int64_t Clasa)
{
    Cod("PKG_CLASEART.SET_CODCLASA_FILTRU_GENERATOR", Clasa);
}
void SetCodIoArtFiltruGenerator(int64_t CodIoArt)
{
    Cod("PKG_CONFIGART.SET_CODIOART_FILTRU_GENERATOR", CodIoArt);
}
void SetModLivrareGenerator(int32_t Mod)
{
    Cod("PKG_STOC_GENERARE_FACTURI.SET_MOD_LIVRARE_AUTOMATA", Mod);
}

int64_t GetCodIntrExclus()
{
    return AsInt0(CallFunc("PKG_SELECTARTICOLE.GETCODINTREXCLUS", {}));
}

int64_t GetCodTransfExclus()
{
    return AsInt0(CallFunc("PKG_SELECTARTICOLE.GETCODTRANSFEXCLUS", {}));
}

// The view takes no parameters: it finds the account and both months in the server session. The
// setters must therefore run before the read, and the session keeps these values after the call.
void GetSoldBankCont(int64_t CodBankCont, double &SoldLei, double &SoldValuta)
{
    SoldLei = 0;
    SoldValuta = 0;
    LuniSold();
    SetContBancaCurent(CodBankCont);
    CitesteSold("V_SOLDBANKLUNA", SoldLei, SoldValuta);
}

// Works like GetSoldBankCont, but the view depends on three session values besides the months: the
// person, the account index and the currency. All three are sent each time, so none is left over
// from an earlier person.
void GetSoldPersoana(int64_t CodPers, int32_t IContPers, int64_t MonedaPers, double &SoldLei, double &SoldValuta)
{
    SoldLei = 0;
    SoldValuta = 0;
    LuniSold();
    SetPersoanaCurenta(CodPers);
    SetIContPersCurent(IContPers);
    SetMonedaPersCurent(MonedaPers);
    double lei = 0, valuta = 0;
    CitesteSold("V_SOLDPERSOANA_LUNA", lei, valuta);
    SoldLei = lei;
    SoldValuta = valuta;
    // With currency code 0 the foreign balance repeats the lei balance: a row of 250 and 0 is
    // returned as 250 and 250. When both are zero there is nothing to copy.
    if (MonedaPers == 0 && (lei != 0 || valuta != 0))
        SoldValuta = SoldLei;
}
