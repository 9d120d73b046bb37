#pragma once
// The working state of one stock panel and its sections; only the stock-information sources include this.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TRichEdit;
class TKConst;
class TQlvSQLConnection;
class TQlvDBSQLTable;

namespace infostoc
{

struct TInfoStocStare
{
    // arguments
    TDateTime RefDate;
    int64_t CodObiect = 0;
    int64_t CodObiectEkiv = 0;
    double Paritate = 1;
    String DenUMSec;
    TRichEdit *InfoText = nullptr;
    bool DetaliatStoc = false, DetaliatRezervari = false, DetaliuPrevizionat = false, AlteSubunitati = false;
    int32_t DoarGestiunea = 0, DoarContul = 0;

    // switches of the firm and the user
    bool InfoStocSubDed = false, GruparePretAchiz = false, GruparePretInreg = false, GrupareTG = false,
         GrupareLocatii = false, GrupareDataAchiz = false, RezervatPeGest = false, DetaliuPeSerii = false,
         DoarGestDedicate = false;

    // shared SQL fragments
    String sRefDate, FilterGest, sFilter, sFilterINV;

    // output
    QStringList StocColl, EmulColl;
    String Sir;
    int Pos = 0;
    String DenUM, xDenUM1;

    // quantities
    double StocTotal = 0, StocTotalUM1 = 0, SositUlterior = 0, TotalEmul = 0, xNedescarcate = 0,
           xNedescarcateRetail = 0, Rezervat = 0, RezervatSub = 0, ComandatCatre = 0, ComandatDe = 0, Promise = 0,
           StocTotalFirma = 0, RezSub = 0;
    double ComF = 0, ComI_IN = 0, ComSubDest = 0, ComGest = 0, ComCC = 0, ComI_OUT = 0, ComSubSursa = 0, ComSA = 0;
    double xStoc = 0, xRezervat = 0, xDisponibil = 0, xStocMin = 0, xStocMax = 0;
    String StocMin, StocMax;
    double PUVanzImplicit = 0, PUVanzImplicit_FT = 0, PUVanzPart = 0, PUVanzPart_FT = 0;

    // session
    TQlvSQLConnection *Conn = nullptr;
    TKConst *K = nullptr;
    int64_t Subunit = 0;    // the main connection's subunit
    int64_t SubunitDoc = 0; // the current document's subunit
    int64_t AnLuna = 0;     // year * 12 + month of the working month

    int Constanta(const String &Simbol) const;
    String ConstantaText(const String &Simbol) const;
    // A query on the main connection, open on Sql.
    std::unique_ptr<TQlvDBSQLTable> Deschide(const String &Sql) const;
    // First column of the first row, 0 when there is none or it is null.
    double Valoare(const String &Sql) const;
};

// " AND G.CODGEST = ..." for the argument's management unit, else the list of constant "InfoStocDoarGest"
// (whole numbers only), else empty.
String FiltruDoarGest(const TInfoStocStare &S);
// The figure written "#,##0.00" and left-padded with blanks to 15 characters.
String Padded(double V);

// writing
void VomitaLinii(TInfoStocStare &S);
// One line over exactly its own text: 8 points, bold, the colour given.
void ScrieLinie(TInfoStocStare &S, const String &Text, bool Indent, bool Bullet, int Culoare, bool Sublinat = false);
String InfoUm1Total(const TInfoStocStare &S);

// sections
void VanzariPrinEmulare(TInfoStocStare &S);
void BagaStoc(TInfoStocStare &S);
void BagaStocNeoperat(TInfoStocStare &S);
void BagaRezervat(TInfoStocStare &S);
void BagaPrevizionat(TInfoStocStare &S);
void BagaAlteSub(TInfoStocStare &S);
void BagaEmulare(TInfoStocStare &S);
double GetNedescarcateRetail(TInfoStocStare &S);
void CheckConexiuniRetail(TInfoStocStare &S);

// prices, promotions and storage units of the current-stock section
String GetInfoPretPart(TInfoStocStare &S, int64_t CodPart);
String GetPretImplicit(TInfoStocStare &S);
String GetPromotiiArticol(TInfoStocStare &S);
String GetAlteUMDepozitare(TInfoStocStare &S, const String &DenUM1Luna);

} // namespace infostoc
