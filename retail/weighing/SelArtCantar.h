#pragma once
// The choosers of the weighing that fill a document's lines: the scale's weighings of the document (with the lots
// they carry) and the weighing tickets ("BCA", with the transport data of each ticket line).

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

#include <memory>

class TDataSet;
class TMemTable;
class TObject;
class TQlvDBDataConnection;

class TESelArtCantar
{
public:
    // Gestiune: the producing unit of a production hand-over (0 otherwise); Legaturi: the lines' production links.
    TESelArtCantar(const String &Caption, TDataSet *Antet, TDataSet *Linii, TDataSet *Loturi, int64_t Gestiune,
                   TDataSet *Legaturi, TDataSet *LinieComanda = nullptr);
    String Caption;
    TDataSet *Antet = nullptr, *Linii = nullptr, *Loturi = nullptr, *Legaturi = nullptr, *LinieComanda = nullptr;
    int64_t Gestiune = 0;
    std::function<void(TObject *)> OnStergeLinie;
    std::function<void(TDataSet *)> OnArticolSelectat, OnLinieImportata;
    // Called with Loturi on the lot (CodSerie, Lot) of the line just imported.
    std::function<void(TDataSet *)> OnSeriePeLot;
    void DoSelectArtCantar();
    // The lots table the caller gives: CodSerie, Lot (30).
    static std::unique_ptr<TMemTable> CreeazaLoturi();
};

class TESelArtBCAR
{
public:
    // InfoAditionale: the table of transport data and serial per taken ticket line.
    TESelArtBCAR(const String &Caption, TDataSet *Antet, TDataSet *Linii, TDataSet *InfoAditionale);
    String Caption;
    TDataSet *Antet = nullptr, *Linii = nullptr, *InfoAditionale = nullptr;
    // Re-taking the current line: only the tickets of its article.
    bool flgEditare = false;
    int64_t ArticolFiltru = 0;
    void FilterBCAR(int64_t CodObiect) { ArticolFiltru = CodObiect; }
    TQlvDBDataConnection *DsLocatiiPart = nullptr;
    // The notes of the taken tickets, for the document.
    String DocObs;
    std::function<void(TObject *)> OnStergeLinie;
    std::function<void(TDataSet *)> OnArticolSelectat, OnLinieImportata;
    // Called with InfoAditionale on the row of the line just imported.
    std::function<void(TDataSet *)> OnInfoAditionale;
    void DoSelectArtBCAR();
    // The additional-data table the caller gives, in this order: CodDoc1, CodObiect, CodSerie, Lot (30),
    // CodGestImpl, CodLocatImpl, CodPers, MijlTransp (15), NrTransp (30), CodAuto, NumeDelegat (150), CodDelegat.
    static std::unique_ptr<TMemTable> CreeazaInfoAditionale();
};
