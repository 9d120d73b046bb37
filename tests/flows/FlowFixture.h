#pragma once
// A firm's first week over one sandbox firm, step by step: each case runs the steps before its own (with their
// checks) and then its own, so that any case runs alone. What the server stored is read back by plain SQL over the
// firm tables, never through the client's own routines.
#include "tests/tools/DocTestsFixture.h"

#include "documents/inputs/IntrariFrm.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TQlvDBGrid;

namespace flows
{
using doctests::DocTests;

// The firm's week: subunit 2 with its management units 1 (shop shelf) and 3 (shop reserve).
constexpr int64_t Subunit = 2, Gest = 1, Gest2 = 3;

class FirstWeek : public DocTests
{
protected:
    void SetUp() override;
    void TearDown() override;
    // what SetUp sets but the chart of accounts and the holder form (a kept month has its chart already)
    void Pregateste();

    // ---- the steps; each leaves what the next needs in the members below ----
    void Pas1Nomenclatoare();
    void Pas2Receptie();
    void Pas3Factura();
    void Pas4Transfer();
    void Pas5Trezorerie();
    void Pas6Comanda();
    void Pas7LunaInchisa();
    // The steps before a case's own, each with its checks; false when one failed.
    bool Inainte(int Pas);

    // ---- a document as the user makes it in its window, saved; its code (0 when it was not saved) ----
    struct LinieDoc
    {
        int64_t obiect;
        double cant, pu;
        int64_t pozitie; // a sale's stock position
        int64_t codTVA = 1; // the line's VAT code and rate (the module makers only)
        double procTVA = 19;
    };
    // a new receipt of 08.01.2024 in the input module, appended and not yet filled
    TQlvDBMasterTable *IntrareNoua();
    int64_t ReceptieNoua(int64_t Nr, const std::vector<LinieDoc> &Linii);
    // told just before and just after a document maker's save (a benchmark counts the save's round trips apart)
    std::function<void(bool Dupa)> LaSalvare;
    int64_t FacturaNoua(const std::vector<LinieDoc> &Linii);
    // ---- the same documents as an import makes them: filled in their data modules and saved there, no window ----
    // a receipt: header, lines, one reception into management unit 1 with a stock position per line at the line's
    // price, the supplier's accounting row; a sale invoice: header, lines, one delivery with a delivery row per line
    // from the line's stock position, the client's accounting row. Their codes, 0 when not saved. The module stays
    // open from one document to the next (InchideIntrare, InchideVanzare close it).
    int64_t ReceptieModul(int64_t Nr, const std::vector<LinieDoc> &Linii);
    int64_t FacturaModul(const std::vector<LinieDoc> &Linii);
    // the partner's accounting row of a document, as the partner's pick in the window writes it
    void ContPartenerModul(TDataSet *IoPartDoc, int64_t Part);
    void SalveazaModul(TQlvDBMasterTable *T);

    // ---- what the firm's accountant configured before the week ----
    // the shared chart and the week's books
    void PlanConturi();
    void Carnet(int64_t Cod, const char *Serie, std::initializer_list<int32_t> Machete, int64_t Sub = Subunit);

    // ---- a second session of the same user, month and subunit ----
    TQlvSQLConnection *Sesiune();

    // ---- independent reads of what the server stored ----
    std::string V(const String &sql)
    {
        try
        {
            return Val(sql).toStdString();
        }
        catch (const Exception &e)
        {
            ADD_FAILURE() << e.Message().toStdString() << " in " << sql.toStdString();
            return "?";
        }
    }
    // The article's main unit, the unit row its pick puts on a line.
    int64_t UMPrincipala(int64_t Obiect);
    // Rest per position of an article: "gest:rest" of every stock position, in position order.
    std::string Stoc(int64_t Obiect);
    // The month's journal as "kind:document:debit/credit=value", in text order.
    std::string JurnalLuna();
    // The book's numbers of the documents of the table: no gap, no repeat.
    void NumereFaraGoluri(const char *Tabela, const char *Carnet, const char *Nr, int64_t CodCarnet);
    // A partner's open balance of one kind of obligation (100 to suppliers, 200 from clients): its obligations less
    // their settlements, and the rest they store.
    std::string SoldPartener(int64_t Part, int Semnificatie = 100);

    // ---- the answers to the document windows' messages ----
    void Raspunsuri(TIesiriDB *m);
    // The next message box: its text kept in Afisate, answered Yes when it asks, else OK.
    void UnMesaj();
    // The next modal form, whatever it is: its text kept, answered OK (a message) or cancelled.
    void Oricare();
    std::vector<std::string> Afisate;
    // The messages shown, as one text (for a failure's report).
    std::string Toate() const;
    std::vector<String> Mesaje;
    std::vector<int> Raspuns;

    int64_t oldSub = 0;
    std::function<void(TObject *, const String &)> oldAsk;
    std::unique_ptr<TFrmIntrari> fi;
    std::unique_ptr<TFrmIesiri> fe;
    // The sales window of a kind over a new document of 10.01.2024 of the session.
    TFrmIesiri *FereastraVanzare(TQlvSQLConnection *c, int32_t Tip);
    void LinieVanzare(int64_t Obiect, double Cant, double PU, double ProcDisc, int64_t Pozitie);
    void InchideVanzare();
    // the input module closed, its window with it, whatever document it holds given up
    void InchideIntrare();
    // The open sale saved as the sales window's navigator saves it.
    void SalveazaVanzare();
    void LivrareLinie(int64_t Obiect, double Cant, int64_t Pozitie);
    // A double click on the current row of a grid, in the cell of the column.
    void DubluClic(TQlvDBGrid *g, const char *Camp);
    // The next modal form is the stock list of a delivered article: the position's row chosen, the quantity typed
    // in its taken column, OK.
    void ListaStoc(int64_t Pozitie, double Cant);
    // The client chosen in a sales window's partner lookup.
    void AlegeClient(TFrmIesiri *f);

    // ---- what the steps made ----
    int64_t Articol = 0, Obiect = 0, Client = 0, Furnizor = 0;
    int64_t ClientLoc = 0, ClientFisc = 0, FurnLoc = 0, FurnFisc = 0;
    int64_t Receptie = 0, Factura = 0, Transfer = 0, Incasare = 0, Plata = 0, Comanda = 0, Factura2 = 0;
    std::vector<int64_t> Pozitii; // the receipt's stock positions, in line order
    // ---- step 5: a treasury document of one line over a partner's obligation, taken in the picker ----
    int64_t DocTrezor(int32_t Tip, int64_t Cont, int32_t TipTranz, int64_t Part, double Valoare, int64_t ObligDeStins);
    // ---- two sessions selling the last units of one position ----
    void DouaSesiuni();

    // ---- step 1: the article and the partners typed in their cards (session Sesiune, 0: the fixture's) ----
    // The article card over a new article: name, unit, VAT, a barcode completed with its check digit, the sale
    // price in a price category, saved with the card's button. Its code, 0 when it was not saved.
    int64_t ArticolNou(const String &Den, const String &RadacinaCod, int64_t CatPret, double Pret);
    // The partner card over a new partner: name, fiscal code, the head office's locality and street, the accounting
    // type and, when CatPret is not 0, the price category; saved with the card's button. Its code, 0 when not saved.
    int64_t PartenerNou(const String &Den, const String &CodFiscal, int64_t CatPret);
    // The records of step 1 read back in a second session: by plain SQL and in their cards opened there.
    void CarduriRecitite();
    // The next modal form is a search: the answer works in it (a choice closes it), else it is cancelled.
    void Cauta(std::function<void(TCustomForm &)> Raspuns);
    // Enter on the search's row whose field holds the code.
    void AlegeInCautare(TCustomForm &Cautare, const char *Camp, int64_t Cod);
    // what the cards saved: the barcode, the price category of the article's price and the client's
    std::string CodBare;
    int64_t CatPretArticol = 0;
    // the unit price the sales window proposed for the last line, before it was typed
    double PUPropus = 0;
    // The shop's operator logged on through the log-on object, as the program logs on; the cards are typed in that
    // session (null: the fixture's). IesireDemo logs off and gives the week back its session.
    TQlvSQLConnection *LogareDemo();
    void IesireDemo();
    TQlvSQLConnection *Carduri = nullptr;
    struct StareLogare;
    std::shared_ptr<StareLogare> logare;
};

} // namespace flows
