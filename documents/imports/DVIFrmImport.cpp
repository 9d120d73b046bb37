// The customs import window's imports (templates, crash copies, supplier XML invoices, lines taken from orders,
// order prices in a foreign currency, serials of terminal lines), its lookups, its small commands, and the
// binding of all these handlers to the window's controls.
#include "documents/imports/DVIFrm.h"

#include "accounting/notes/TaxDecl.h"
#include "accounting/payments/ExportEDI.h"
#include "assets/MifixDB.h"
#include "documents/CfgTableEdit.h"
#include "documents/DeschideDoc.h"
#include "documents/imports/DVICols.h"
#include "documents/imports/NDVIDB.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/QlvDBDocObj.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/NIesRosuDB.h"
#include "documents/linesources/SelAvizCmd.h"
#include "documents/posting/cbaseInt.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsStari.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"

#include <memory>
#include <vector>

using namespace intrarifrm;

namespace
{
// Takes the member by reference, so the first call fills it and later calls return the same
// object. AutoConnect is switched off before a data set is attached, and the caller tests
// DataSet() to see whether the lookup is already wired. The connection belongs to Owner.
TQlvDBDataConnection *Conexiune(TComponent *Owner, TQlvDBDataConnection *&Dc, const char *Nume)
{
    if (!Dc)
    {
        Dc = new TQlvDBDataConnection(Owner);
        Dc->SetName(Nume);
        Dc->AutoConnect = false;
    }
    return Dc;
}
// Scans a clone, so the window's own cursor and the line the user stands on do not move. The
// result starts at 0, which is what an empty table gives; indexes 1, 4, 3 give 4.
int32_t IndexLocalMaxim(TDataSet *d, int Coloana)
{
    TMemTable c;
    c.CloneCursor(*d, true);
    // Lines hidden by a filter count too, otherwise the maximum could be lower than an index
    // already used.
    c.SetFiltered(false);
    int32_t r = 0;
    for (c.First(); !c.Eof(); c.Next())
        r = std::max(r, int32_t(c.Fields(Coloana)->AsLargeInt()));
    return r;
}
} // namespace

// ---- lookups ----

void TFrmDVI::DCAllGestConnect(TObject *)
{
    // A connection that already has its data set leaves here, so a repeated call does not take a
    // second use of the module.
    if (Conexiune(this, DCAllGest, "DCAllGest")->DataSet())
        return;
    TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, Qlv32_MainSQLConnection);
    // The lambda captures nothing of this window, so the shared view can keep it after the window
    // is gone.
    DBGest->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    // The window's address, cut to its low 30 bits, serves as the view's key: it is not negative
    // and is the same at each call from this window. An address ending in C0004A10 gives
    // 0x00004A10.
    DCAllGest->SetDataSet(DBGest->ViewMicAllGest->GetView(intptr_t(this) & 0x3FFFFFFF));
}

void TFrmDVI::DCCentreCostConnect(TObject *)
{
    if (Conexiune(this, DCCentreCost, "DCCentreCost")->DataSet())
        return;
    TQlvDBModule::AllocModule(CentreCostDB, &TCentreCostDB::Make, Qlv32_MainSQLConnection);
    CentreCostDB->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmCentreCost(o); });
    DCCentreCost->SetDataSet(CentreCostDB->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
}

// Each connection holds one use of its module: it releases it when it goes.
void TFrmDVI::DCCmdInt1Connect(TObject *)
{
    if (Conexiune(this, DCCmdInt1, "DCCmdInt1")->DataSet())
        return;
    TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
    DCCmdInt1->SetDataSet(ProiectSecDB->ViewMicCIActive->GetView(intptr_t(this) & 0x3FFFFFFF));
}

// Wires two lookups over the same partner module. Each is tested by itself and takes its own use
// of DBPart, because each connection gives back one use when it goes; sharing a single AllocModule
// would release the module once too often.
void TFrmDVI::DsLocatiiConnect(TObject *)
{
    if (!Conexiune(this, DsLocatii, "DsLocatii")->DataSet())
    {
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
        DsLocatii->SetDataSet(DBPart->ViewMicLocatiiPart->GetView(intptr_t(this) & 0x3FFFFFFF));
    }
    if (!Conexiune(this, DSCodFiscal, "DSCodFiscal")->DataSet())
    {
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, Qlv32_MainSQLConnection);
        DSCodFiscal->SetDataSet(DBPart->ViewMicCodFisc->GetView(intptr_t(this) & 0x3FFFFFFF));
    }
}

// ---- lines taken over from orders and delivery notes ----

void TFrmDVI::AfterLinieComandaImportata(TDataSet *DataSet)
{
    TDVIDB *m = Modul();
    TDataSet *h = m->IntrTable, *l = m->Intrari1;
    Edit(h);
    // Lines have just been added from an order, so the due dates no longer count as set by hand.
    h->Fields(fINTRARI_ScadenteSetateManual)->SetAsInteger(0);
    // The source may be null or have no TipSerie column; tipSerie is then null and both serial
    // steps below are skipped.
    TField *tipSerie = DataSet ? DataSet->FindField("TipSerie") : nullptr;
    if (tipSerie && tipSerie->AsLargeInt() > 0 && NIR_Negru && Constanta("CereSerie") == 1)
        NIR_Negru->CereSeriiNIR();
    // The fixed asset text is rebuilt from the code on the current invoice line; a code of 0 means
    // there is nothing to describe.
    if (l->Fields(fINTRARI1_CodMifix)->AsLargeInt() != 0)
    {
        Edit(l);
        l->Fields(fINTRARI1_InfoMF)->SetAsString(GetInfoMF(l->Fields(fINTRARI1_CodMifix)->AsLargeInt()));
    }
    if (SelAvizCmd && SelAvizCmd->ViewNesosite && tipSerie)
        SerieDinNesosite(tipSerie->AsLargeInt(), SelAvizCmd->ViewNesosite);
}

// Turns the order line just taken over into a lot serial and returns true only if a serial record
// was written. With SerieNrCmd = 1, NrDoc 1045 and Preluat 20, the lot is named "1045" with
// quantity 20; with 3 the name comes from NrI instead.
bool TFrmDVI::SerieDinNesosite(int64_t TipSerie, TDataSet *Nesosite)
{
    // by lot only: the order's number (1) or its internal number (3) names the lot
    const int64_t dinCmd = Constanta("SerieNrCmd");
    if (TipSerie != 2 || (dinCmd != 1 && dinCmd != 3))
        return false;
    // Either column may be absent from the view, and then no serial is written.
    TField *nr = Nesosite->FindField(dinCmd == 1 ? "NrDoc" : "NrI");
    TField *preluat = Nesosite->FindField("Preluat");
    return nr && preluat && SerieDinComanda(nr->AsString(), preluat->AsFloat());
}

// Works on the current customs line, so DVI1 must already stand on the line the serial belongs to.
// From there it moves NirStoc to the matching stock line and appends one serial record under it;
// with no customs line or no stock line it returns false and writes nothing.
bool TFrmDVI::SerieDinComanda(const String &Serie, double Cant)
{
    TDVIDB *m = Modul();
    TDataSet *v = m->DVI1, *ns = m->NirStoc, *ser = m->NirSer;
    if (v->IsEmpty())
        return false;
    // Locate sees only the rows the filter lets through, so the filter comes off first. It stays
    // off after the call.
    if (ns->Filtered())
        ns->SetFiltered(false);
    if (!ns->Locate("CodDVI1", Variant(static_cast<long long>(v->Fields(fDVI1_CodDVI1)->AsLargeInt())), {}))
        return false;
    ser->Append();
    ser->Fields(fNIRSER_CodNirStoc)->SetAsLargeInt(ns->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt());
    // The serial is not searched for in the serials' table here, so it goes in with the code -1,
    // the same value PreiaSerieImportata writes for a serial it cannot find.
    ser->Fields(fNIRSER_CodSerie)->SetAsLargeInt(-1);
    ser->Fields(fNIRSER_Serie)->SetAsString(Serie);
    ser->Fields(fNIRSER_CantNir)->SetAsFloat(Cant);
    Post(ser);
    return true;
}

// The serial of a line read from a terminal file, on the stock line of its invoice line.
bool TFrmDVI::PreiaSerieImportata(int64_t CodIntr1, const String &Serie, const String &Obs)
{
    TDVIDB *m = Modul();
    // The customs line is searched in an unfiltered clone, which leaves the cursor of DVI1 where
    // it was. The way goes from CodIntr1 to CodDVI1 and from there to the stock line; a break at
    // either step returns false.
    TMemTable vama;
    vama.CloneCursor(*m->DVI1, true);
    vama.SetFiltered(false);
    if (!vama.Locate("CodIntr1", Variant(static_cast<long long>(CodIntr1)), {}))
        return false;
    TDataSet *ns = m->NirStoc;
    if (ns->Filtered())
        ns->SetFiltered(false);
    if (!ns->Locate("CodDVI1", Variant(static_cast<long long>(vama.Fields(fDVI1_CodDVI1)->AsLargeInt())), {}))
        return false;
    // TipSerie 0 takes no serial and 1 means one per piece. A stock line of 3 pieces is refused
    // with type 1, while with type 2 it gets a single serial record with quantity 3.
    const int64_t tip = ns->Fields(fNIRSTOC_TipSerie)->AsLargeInt();
    const double cant = ns->Fields(fNIRSTOC_CantNir)->AsFloat();
    // one serial per piece: a line of more pieces cannot carry it
    if (tip == 0 || (tip == 1 && cant != 1))
        return false;
    // The serial is looked up together with its object, since the same text can belong to another
    // object's serial.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT CODSERIE FROM <OWNER>.NSERII WHERE CODOBIECT = :CODOBIECT AND SERIE = :SERIE");
    q.ParamByName("CODOBIECT").SetAsLargeInt(ns->Fields(fNIRSTOC_CodObiect)->AsLargeInt());
    q.ParamByName("SERIE").SetAsString(Serie);
    q.Open();
    TDataSet *ser = m->NirSer;
    ser->Append();
    ser->Fields(fNIRSER_CodNirStoc)->SetAsLargeInt(ns->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt());
    ser->Fields(fNIRSER_CantNir)->SetAsFloat(cant);
    ser->Fields(fNIRSER_Serie)->SetAsString(Serie);
    if (!Obs.isEmpty())
        ser->Fields(fNIRSER_Obs)->SetAsString(Obs);
    // A serial already known for this object is reused by its code; -1 marks one that was not
    // found.
    ser->Fields(fNIRSER_CodSerie)->SetAsLargeInt(q.IsEmpty() ? -1 : q.Fields(0)->AsLargeInt());
    // The production date follows the DataProd constant: 1 sets it through SetDataProductie for
    // the object, 3 copies the invoice date if there is one, and other values leave the field
    // alone.
    const int64_t dataProd = Constanta("DataProd");
    TField *data = m->IntrTable->Fields(fINTRARI_DataDoc);
    if (dataProd == 1)
        SetDataProductie(ns->Fields(fNIRSTOC_CodObiect)->AsLargeInt(), ser);
    else if (dataProd == 3 && !data->IsNull())
        ser->Fields(fNIRSER_DataProd)->SetAsDateTime(data->AsDateTime());
    Post(ser);
    return true;
}

// ---- prices of foreign-currency orders ----

void TFrmDVI::LArtDocColumns5TitleButtonClick(TObject *)
{
    TDVIDB *m = Modul();
    // Prices are taken over only for imports without receipts; for the others the button does
    // nothing.
    if (!m->DVIFaraNir)
        return;
    TDataSet *link = m->IntrLink, *l = m->Intrari1;
    // A filter left on the links would hide some of them both from the gathering of codes and from
    // the Locate in the loop.
    link->SetFiltered(false);
    link->SetFilter(String());
    // The query keeps only links whose code is in TMP_MANEVRA, so the codes have to be gathered
    // before it is opened.
    SetCoduriFiltru(link, "CODLINIEAVIZ", tfAll, false);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Only orders with a currency code above 0 are returned; a null MONEDA counts as 0. Lines that
    // come from orders in the home currency are therefore missing from the result and keep the
    // price they have.
    q.SetSQLText("SELECT IL.CODINTR1 AS CODLINIEAVIZ, C1.PU AS PUCMD\r\n"
                 "FROM INTRLINK IL, COMANDA1 C1, COMANDA  C\r\n"
                 "WHERE EXISTS (SELECT CODUNIC FROM TMP_MANEVRA WHERE CODUNIC = IL.CODINTR1)\r\n"
                 "AND IL.CODLINIECOMANDA = C1.CODCOMANDA1\r\n"
                 "AND C1.CODCOMANDA = C.CODCOMANDA\r\n"
                 "AND COALESCE(C.MONEDA, 0) > 0");
    q.Open();
    if (q.IsEmpty())
        return;
    for (l->First(); !l->Eof(); l->Next())
    {
        // The price is reached in two steps: the invoice line's CodIntr1 finds its link, then the
        // link's CodLinieAviz finds the order price. A line with no link, or whose link has no
        // price in the result, is passed over unchanged.
        if (!link->Locate("CodIntr1", Variant(static_cast<long long>(l->Fields(fINTRARI1_CodIntr1)->AsLargeInt())), {}))
            continue;
        if (!q.Locate("CODLINIEAVIZ", link->Fields(fINTRLINK_CodLinieAviz)->Value(), {}))
            continue;
        Edit(l);
        l->Fields(fINTRARI1_PU)->SetAsFloat(q.FieldByName("PUCMD")->AsFloat());
        TryToPost(l);
    }
}

// ---- templates and crash copies ----

void TFrmDVI::SalvareSABLONClick(TObject *)
{
    TDVIDB *m = Modul();
    // A template is made only from a document that is not being edited, the opposite of the
    // condition for loading one.
    if (InEditareDocument())
        return;
    TDocBackUp b(m, m->TipDocument(), 0, "Invoice", true);
    // The list decides what a template carries: header, invoice lines, customs header and lines,
    // and the two partner records. Receipts, stock lines and serials are not in it.
    TStringList tabele;
    for (const char *t : {"IntrTable;M0;", "Intrari1;U0;M1;", "DVI;U0;M1;", "DVI1;U0;U1;", "IoPartDoc;", "IoPartVAMA;"})
        tabele.Add(UpperCase(t));
    b.SaveToTemplate(&tabele, BMaketa);
}

void TFrmDVI::ImportdinSABLONClick(TObject *)
{
    TDVIDB *m = Modul();
    // A template may fill only a new document that is open for editing. A CodIntr above 0 means
    // the invoice already exists, and loading would replace its content.
    if (!InEditareDocument() || m->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt() > 0)
        return;
    TDocBackUp b(m, m->TipDocument(), 0, "Invoice", true);
    b.LoadFromTemplate("IntrTable", BQuelvar, nullptr);
    // The invoice and customs lines are both put on their first row after the load.
    m->Intrari1->First();
    m->DVI1->First();
}

void TFrmDVI::SalvareDateClick(TObject *)
{
    TDVIDB *m = Modul();
    // The copy is tied to the document's type and CodIntr. RestaurareClick builds its TDocBackUp
    // from the same values, so the two must be changed together or a saved copy will not be found
    // again.
    TDocBackUp b(m, m->TipDocument(), m->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt(), String(), true);
    b.SaveToBackUp("IntrTable");
}

void TFrmDVI::RestaurareClick(TObject *)
{
    TDVIDB *m = Modul();
    {
        // The inner block destroys the backup object before DupaRestaurare starts to work on the
        // restored tables.
        TDocBackUp b(m, m->TipDocument(), m->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt(), String(), true);
        b.LoadFromBackUp("IntrTable");
    }
    DupaRestaurare();
}

void TFrmDVI::DupaRestaurare()
{
    TDVIDB *m = Modul();
    AfterMasterTableRecordChanged();
    m->LastIntr1IndexLocal = IndexLocalMaxim(m->Intrari1, fINTRARI1_IndexLocal);
    m->LastDVI1IndexLocal = IndexLocalMaxim(m->DVI1, fDVI1_IndexLocal);
}

// The header's state stands for the whole document: both changing an existing one and entering a
// new one count as editing.
bool TFrmDVI::InEditareDocument() const
{
    const auto s = Modul()->IntrTable->NetState();
    return s == dsNetEdit || s == dsNetInsert;
}

// ---- supplier XML invoices ----

void TFrmDVI::ImportdocumentdinformatXML1Click(TObject *)
{
    TOpenDialog d(this);
    d.SetInitialDir(ConstantaText("XDirImportXML"));
    d.SetFilter("Fisiere XML|*.xml");
    if (!d.Execute())
        return;
    ImportaFacturaXML(d.FileName());
}

// Reads the file first, so one that cannot be loaded leaves the document untouched. Then it fills
// the header, the partner's data and the lines, in that order. True means that the file was read;
// articles unknown to the nomenclature are skipped by AdaugaLinieXML without changing the result.
bool TFrmDVI::ImportaFacturaXML(const String &Fisier)
{
    TDVIDB *m = Modul();
    TDataSet *h = m->IntrTable;
    TImportInvoiceVararoz imp(Fisier);
    if (!imp.LoadData())
        return false;
    Edit(h);
    bool ok = false;
    const int64_t nr = StrToInt64Def(Trim(imp.NrDoc), 0);
    // The number is kept only if it survives the trip to integer and back. "1234" is stored as
    // 1234, while "0012" becomes 12 and no longer matches, and "FV12" falls to the default 0; both
    // are stored as 0.
    ok = Trim(imp.NrDoc) == IntToStr(nr);
    h->Fields(fINTRARI_NrDoc)->SetAsLargeInt(ok ? nr : 0);
    h->Fields(fINTRARI_Partener)->SetAsLargeInt(imp.CodPart);
    // A zero date means the file gave none, and the date already in the header stays.
    if (double(imp.DataDoc) != 0)
        h->Fields(fINTRARI_DataDoc)->SetAsDateTime(imp.DataDoc);
    TMemTable caract;
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    if (GetRecordPartCaractLuna(imp.CodPart, lucru.An, lucru.Luna, caract) && !caract.IsEmpty())
    {
        TDataSet *io = m->IoPartDoc;
        // The document keeps a single record of the partner's characteristics, so the old ones go
        // before the new one is added. If none is found for the working month, the existing record
        // is left as it is.
        while (!io->IsEmpty())
            io->Delete();
        io->Append();
        io->Fields(0)->SetValue(caract.Fields(0)->Value());
        // Field 0 was copied by position; the others are matched by name, and those without a
        // counterpart in the source keep what Append gave them.
        for (int i = 1; i < io->FieldCount(); ++i)
            if (TField *f = caract.FindField(io->Fields(i)->FieldName()))
                io->Fields(i)->SetValue(f->Value());
        io->Post();
    }
    SetPartenerCurent_CF(imp.CodPart);
    SetPartenerCurent_Locatii(imp.CodPart);
    // The loop below uses both connections without a null test, so they must exist by now.
    DsLocatiiConnect(this);
    for (TQlvDBDataConnection *c : {DSCodFiscal, DsLocatii})
        if (TDataSet *v = c->DataSet())
        {
            // The views have to be closed and opened again to read the rows of the partner set
            // just above.
            v->Close();
            v->Open();
        }
    Edit(h);
    h->Fields(fINTRARI_CodLocatie)->SetAsLargeInt(GetSediuImplicit(imp.CodPart));
    h->Fields(fINTRARI_CodFiscal)->SetAsLargeInt(GetCodFiscalPrincipal(imp.CodPart));
    {
        // The destructor lowers the flag even if a line raises an exception; otherwise the window
        // would go on treating later changes as part of an import.
        struct Garda
        {
            bool &b;
            ~Garda() { b = false; }
        } garda{flgFromImport};
        flgFromImport = true;
        for (const auto &a : imp.ListArticole)
            AdaugaLinieXML(*a);
    }
    // The file is noted only after all its lines were processed, so an import broken off by an
    // exception is not recorded.
    if (m->FisiereImportate)
        m->FisiereImportate->Add(Fisier);
    return true;
}

// Adds one invoice line for an article of the file. An object without a record for the month adds
// nothing. The line is first filled from the nomenclature, then passed to AfterArticolSelectat
// like one picked by hand, and gets its quantity and price at the end.
void TFrmDVI::AdaugaLinieXML(const TEdiArtInfo &Art)
{
    TDVIDB *m = Modul();
    TDataSet *l = m->Intrari1;
    if (!KConst || !KConst->SetInfoObiectLuna(Art.CodObiect))
        return;
    // the month's record of the object, then the object's and its article's records
    std::vector<TDataSet *> surse{KConst->GetNArtObjLuna()};
    // The article is reached through the object's CodArticol, so it becomes a source only if the
    // object's record was found.
    if (KConst->SetRecordNartObj(Art.CodObiect))
    {
        surse.push_back(KConst->GetNArtObj());
        if (TField *c = KConst->GetNArtObj()->FindField("CodArticol"); c && KConst->SetRecordNart(c->AsLargeInt()))
            surse.push_back(KConst->GetNArt());
    }
    // The first source that has the column wins, even if its value there is null, so the month's
    // record takes precedence over the object's and the article's. Null means that none of them
    // has the column.
    auto A = [&surse](const char *n) -> TField *
    {
        for (TDataSet *d : surse)
            if (TField *f = d->FindField(n))
                return f;
        return nullptr;
    };
    // Article type "0" is a stock article and gives a "=" line; another type, or no type column at
    // all, gives a service line "S".
    const bool stoc = A("TipArticol") && A("TipArticol")->AsString() == "0";
    l->Append();
    l->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(Art.CodObiect);
    l->Fields(fINTRARI1_TipLinie)->SetAsString(stoc ? "=" : "S");
    if (A("Denumire"))
        l->Fields(fINTRARI1_DenObiect)->SetAsString(A("Denumire")->AsString());
    if (!stoc && A("CONTSERVICIU"))
    {
        const int64_t cont = A("CONTSERVICIU")->AsLargeInt();
        l->Fields(fINTRARI1_ContServ)->SetAsLargeInt(cont);
        l->Fields(fINTRARI1_SimbolContServ)->SetAsString(KConst->SimbolCont(cont));
    }
    if (A("CodTVA"))
        l->Fields(fINTRARI1_CodTVA)->SetValue(A("CodTVA")->Value());
    if (A("Procent"))
        l->Fields(fINTRARI1_ProcTVA)->SetValue(A("Procent")->Value());
    // Without a match for the supplier's unit, the line keeps the article's own secondary unit and
    // a ratio of 1, so quantity and price pass unchanged.
    double paritate = 1;
    int64_t um = A("UmSec") ? A("UmSec")->AsLargeInt() : 0;
    String den = A("Den_UM1") ? A("Den_UM1")->AsString() : String();
    TField *umPrincipala = A("UM") ? A("UM") : A("CodUM");
    // The supplier's unit name is looked for only among the units tied to the article's main unit,
    // trimmed and in upper case on this side to match the query.
    if (!Trim(Art.DenUM).isEmpty() && umPrincipala)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT CODUM1, DEN_UM1, PARITATE FROM <OWNER>.NUM1 WHERE CODUM = :CODUM AND "
                     "UPPER(CODEXTERN) = :CODEXTERN");
        q.ParamByName("CODUM").SetAsLargeInt(umPrincipala->AsLargeInt());
        q.ParamByName("CODEXTERN").SetAsString(UpperCase(Trim(Art.DenUM)));
        q.Open();
        if (!q.IsEmpty())
        {
            um = q.Fields(0)->AsLargeInt();
            den = q.Fields(1)->AsString();
            // A ratio of 0 is replaced by 1, because the quantity is divided by it below.
            paritate = q.Fields(2)->AsFloat() == 0 ? 1 : q.Fields(2)->AsFloat();
        }
    }
    l->Fields(fINTRARI1_Paritate)->SetAsFloat(paritate);
    l->Fields(fINTRARI1_UMSec)->SetAsLargeInt(um);
    l->Fields(fINTRARI1_DenUM)->SetAsString(den);
    if (A("GestImplicita"))
        l->Fields(fINTRARI1_GestImplicita)->SetValue(A("GestImplicita")->Value());
    // Runs before quantity and price are written, so that nothing it sets can replace the values
    // from the file. Edit is then called again for the writes that follow.
    AfterArticolSelectat(l);
    Edit(l);
    // Quantity is divided and price multiplied by the same ratio, so the value of the line stays
    // the same: 120 pieces at 5 with a ratio of 12 become 10 at 60, both worth 600.
    l->Fields(fINTRARI1_Cant)->SetAsFloat(Art.Cant / paritate);
    l->Fields(fINTRARI1_PU)->SetAsFloat(Art.Pret * paritate);
    TryToPost(l);
}

// ---- small commands ----

void TFrmDVI::BJurnalClick(TObject *)
{
    TDVIDB *m = Modul();
    if (m->KConstBlind)
        return;
    // The journal tool lives only while ShowJurnal runs. The guard deletes it and clears the
    // pointer on an exception too, so the module is not left pointing to a destroyed object.
    struct Garda
    {
        TDVIDB *m;
        ~Garda()
        {
            delete m->JurnTool;
            m->JurnTool = nullptr;
        }
    } garda{m};
    m->JurnTool = new TToolsIntr(0, m, nullptr, KConst);
    m->JurnTool->ShowJurnal(this, false);
}

void TFrmDVI::bTaxDeclClick(TObject *)
{
    TDVIDB *m = Modul();
    // The header is read again only when the declaration call reports true.
    if (DoTaxDecl(m->TipDocument(), m->IntrTable->Fields(fINTRARI_CodIntr)->AsLargeInt()))
        m->IntrTable->NetRefresh();
}

void TFrmDVI::Pretintrare1Click(TObject *)
{
    TDVIDB *m = Modul();
    if (m->KConstBlind)
        return;
    ViewPretIntrare(m->Intrari1->Fields(fINTRARI1_CodObiect)->AsLargeInt(), false);
}

void TFrmDVI::LArtDocColumns13TitleButtonClick(TObject *)
{
    TDVIDB *m = Modul();
    TDataSet *l = m->Intrari1;
    if (!KConst)
        return;
    // TipButonCC chooses the lines and what the rules receive. With 2, "=" and "S" lines go in
    // with account and store 0. With 4, all lines go in, the "=" ones with the "Diverse" account
    // and the receipt's store, the others with their own. With another value, only "S" lines, with
    // their own account and store.
    const int64_t tip = Constanta("TipButonCC");
    // Account and store come from the current stock line and receipt, once for the whole run; an
    // empty table gives 0.
    const int64_t contDiverse = m->NirStoc->IsEmpty()
                                    ? 0
                                    : KConst->GetContIOArt(m->NirStoc->Fields(fNIRSTOC_CodIoArt)->AsLargeInt(), "Diverse");
    const int64_t gestNir = m->NIR->IsEmpty() ? 0 : m->NIR->Fields(fNIR_Gest)->AsLargeInt();
    // Going from last to first leaves the grid on the first line when the loop ends.
    for (l->Last(); !l->Bof(); l->Prior())
    {
        const String t = l->Fields(fINTRARI1_TipLinie)->AsString();
        const int64_t obiect = l->Fields(fINTRARI1_CodObiect)->AsLargeInt();
        int64_t cont = l->Fields(fINTRARI1_ContServ)->AsLargeInt(), gest = l->Fields(fINTRARI1_GestAct)->AsLargeInt();
        if (tip == 2)
        {
            if (t != "=" && t != "S")
                continue;
            cont = 0;
            gest = 0;
        }
        else if (tip == 4)
        {
            if (t == "=")
            {
                cont = contDiverse;
                gest = gestNir;
            }
        }
        else if (t != "S")
            continue;
        // the centre found is written by the rules themselves; a line they do not reach keeps its own
        int64_t centru = 0;
        KConst->BagaCodCentru(l, obiect, cont, gest, 0, centru, 0);
    }
}

void TFrmDVI::DsIntrari1RecordChanged(TObject *)
{
    TDVIDB *m = Modul();
    TDataSet *l = m->Intrari1;
    SincExtDS(InEditareDocument(), DSExtDetail, l->Fields(fINTRARI1_CodIntr1)->AsLargeInt());
    auto Col = [this](const char *n) { return Coloana(LArtDoc, n); };
    // A column may be missing from the grid's layout, and then the request is ignored.
    auto RO = [&](const char *n, bool ro)
    {
        if (TQlvDBColumn *c = Col(n))
            c->SetReadOnly(ro);
    };
    const String tip = l->Fields(fINTRARI1_TipLinie)->AsString();
    // On a discount line the user enters quantity and value, while the unit price stays locked.
    if (LinieDiscount(tip))
    {
        RO("Cant", false);
        RO("PU", true);
        RO("Valoare", false);
        RO("AdDim", true);
    }
    else
    {
        const bool areArticol = l->Fields(fINTRARI1_CodObiect)->AsLargeInt() != 0;
        bool cantRO = !areArticol;
        // In an import with receipts, a line linked to an order keeps its quantity locked if
        // LegaturaCmdF is set; its price can still be changed.
        if (!cantRO && !m->DVIFaraNir && !l->Fields(fINTRARI1_NrDocLink)->AsString().isEmpty() && LegaturaCmdF)
            cantRO = true;
        bool puRO = !areArticol;
        // A "V" line tied to an obligation being reversed has both quantity and price locked,
        // whatever was decided above.
        if (tip == "V" && l->Fields(fINTRARI1_CodObligStorno)->AsLargeInt() != 0)
            cantRO = puRO = true;
        RO("Cant", cantRO);
        RO("PU", puRO);
        RO("Valoare", false);
        RO("AdDim", false);
    }
    RO("GestAct", tip != "S");
    RO("InfoMF", l->Fields(fINTRARI1_EsteImbMF)->AsLargeInt() == 0);
}

void TFrmDVI::LArtDocBeforeUpdateData(const String &Coloana, String &Text)
{
    TDVIDB *m = Modul();
    // Only a typed quantity is checked, and only if the invoice line already has a customs line.
    // The check receives the text before the field takes it, together with the customs and stock
    // lines that depend on its sign.
    if (UpperCase(Coloana) != "CANT")
        return;
    TMemTable vama;
    vama.CloneCursor(*m->DVI1, true);
    vama.SetFiltered(false);
    if (vama.Locate("CodIntr1", Variant(static_cast<long long>(m->Intrari1->Fields(fINTRARI1_CodIntr1)->AsLargeInt())),
                    {}))
        VerificaSchimbareSemnDVI(Text, m->Intrari1, m->DVI1, m->NirStoc);
}

void TFrmDVI::LArtDocErrorUpdateData(const String &Coloana)
{
    if (UpperCase(Coloana) == "TG")
        MultiLangMsgDlg("Data expirarii este eronata", String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// ---- the handlers bound to the controls ----

void TFrmDVI::InitComenzi()
{
    TDVIDB *m = Modul();
    // The helper objects tested for null here and below are optional; the controls used without a
    // test must exist before this method is called.
    if (DocArtObj)
    {
        DocArtObj->BeforeArtSelected = [this](TDataSet *d, bool &c) { BeforeArticolSelectat(d, c); };
        DocArtObj->AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
        DocArtObj->BeforeSelectContServ = [this](int64_t c, bool q, bool &s) { DoBeforeSelectContServ(c, q, s); };
        DocArtObj->OnGetTipLinieServiciu = [this](int64_t c, QChar &t) { GetTipLinieServiciu(c, t); };
    }
    bAddArt->OnClick = [this](TObject *s) { bAddArtClick(s); };
    BPart->OnClick = [this](TObject *s) { BPartClick(s); };
    BPart->OnComeback = [this](TObject *s) { BPartComeback(s); };
    if (ValidarePart)
        ValidarePart->AfterPartSelected = [this](TDataSet *d) { AfterPartenerSelectat(d); };
    LArtDoc->OnEditButtonClick = [this](TObject *)
    {
        if (LArtDoc->SelectedField())
            LArtDocEditButtonClick(LArtDoc->SelectedField()->FieldName());
    };
    DsIntrari1->SetOnRecordChanged([this](TObject *s) { DsIntrari1RecordChanged(s); });
    // The column is found by its field name, so the numbers in the handlers' names do not tie them
    // to a position in the grid.
    if (TQlvDBColumn *c = Coloana(LArtDoc, "PU"))
        c->OnTitleButtonClick = [this](TObject *s) { LArtDocColumns5TitleButtonClick(s); };
    if (TQlvDBColumn *c = Coloana(LArtDoc, "CodCentru"))
        c->OnTitleButtonClick = [this](TObject *s) { LArtDocColumns13TitleButtonClick(s); };
    PCImport->OnChanging = [this](TObject *s, bool &a) { PCImportChanging(s, a); };
    PCImport->OnChange = [this](TObject *s) { PCImportChange(s); };
    BJurnal->OnClick = [this](TObject *s) { BJurnalClick(s); };
    OnActivate = [this](TObject *s) { QlvDBEditFormActivate(s); };
    Generarepozitiiinrosu1->OnClick = [this](TObject *s) { Generarepozitiiinrosu1Click(s); };
    bTaxDecl->OnClick = [this](TObject *s) { bTaxDeclClick(s); };
    InitComenziMarunte();
    // What follows concerns receipts and deliveries, which an import without receipts does not
    // use. A handler needed in both cases must be bound above this line.
    if (m->DVIFaraNir)
        return;
    bAddNIR->OnClick = [this](TObject *s) { bAddNIRClick(s); };
    BDelNIR->OnClick = [this](TObject *s) { BDelNIRClick(s); };
    bAddNirStoc->OnClick = [this](TObject *s) { bAddNirStocClick(s); };
    bAddLIVR->OnClick = [this](TObject *s) { bAddLIVRClick(s); };
    BDelLivr->OnClick = [this](TObject *s) { BDelLivrClick(s); };
    bAddLivrTot->OnClick = [this](TObject *s) { bAddLivrTotClick(s); };
    BSerii->OnClick = [this](TObject *s) { BSeriiClick(s); };
    BPrint->OnClick = [this](TObject *s) { BPrintClick(s); };
    BEtichete->OnClick = [this](TObject *s) { BPrintClick(s); };
    BPrintLivrare->OnClick = [this](TObject *s) { BPrintLivrareClick(s); };
    DsNIR->SetOnRecordChanged([this](TObject *s) { DsNIRRecordChanged(s); });
    DsNIR->OnDataChange = [this](TObject *s, TField *f) { DsNIRDataChange(s, f); };
    DsNirStoc->SetOnRecordChanged([this](TObject *s) { DsNirStocRecordChanged(s); });
    DsNirStoc->OnDataChange = [this](TObject *s, TField *f) { DsNirStocDataChange(s, f); };
    DsLivr->OnDataChange = [this](TObject *s, TField *f) { DsLivrDataChange(s, f); };
    DsLivrTot->SetOnRecordChanged([this](TObject *s) { DsLivrTotRecordChanged(s); });
    LNir->OnEditButtonClick = [this](TObject *)
    {
        if (LNir->SelectedField())
            LNirEditButtonClick(LNir->SelectedField()->FieldName());
    };
    LLivrTot->OnEditButtonClick = [this](TObject *)
    {
        if (LLivrTot->SelectedField())
            LLivrTotEditButtonClick(LLivrTot->SelectedField()->FieldName());
    };
    LLivrTot->OnDblClickInPoint = [this](TObject *s, TPoint) { LLivrTotDataDblClick(s); };
    if (ValidareGest)
        ValidareGest->BeforeGestSelected = [this](TDataSet *d, bool &c) { BeforeSelectareGestiune(d, c); };
}

// ---- negative positions from earlier documents ----

bool TFrmDVI::PoateGeneraRosu()
{
    TDataSet *h = Modul()->IntrTable;
    // Refuses only if the partner is missing both from the picker and from the header; one of the
    // two is enough to go on.
    if (BPart->KeyValue() == 0 && h->Fields(fINTRARI_Partener)->AsLargeInt() == 0)
    {
        MultiLangMsgDlg("Selecteaza mai intai partenerul!!", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    if (h->Fields(fINTRARI_DataDoc)->IsNull())
    {
        MultiLangMsgDlg("Introdu mai intai data documentului", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

void TFrmDVI::Generarepozitiiinrosu1Click(TObject *)
{
    if (!PoateGeneraRosu())
        return;
    TDVIDB *m = Modul();
    const int64_t part = m->IntrTable->Fields(fINTRARI_Partener)->AsLargeInt();
    TIesRosuDB *rosu = nullptr;
    TQlvDBModule::AllocModule(rosu, &TIesRosuDB::Make, Qlv32_MainSQLConnection);
    // The import window is anchored to BAddSpec if the form has such a control, otherwise to the
    // button that adds articles.
    auto *ancora = dynamic_cast<TControl *>(FindComponent("BAddSpec"));
    if (!ancora)
        ancora = bAddArt;
    TDataSet *vedere = nullptr;
    std::unique_ptr<TImportLiniiDoc> imp;
    // Holds references, so it sees the importer and the view assigned later, and cleans up from
    // whatever point the method is left. The order matters: the importer reads from the view and
    // the view belongs to the module, so they go in that sequence, and the module is released
    // last.
    struct Garda
    {
        TFrmDVI *f;
        TIesRosuDB *&rosu;
        std::unique_ptr<TImportLiniiDoc> &imp;
        TDataSet *&vedere;
        ~Garda()
        {
            imp.reset();
            if (vedere && vedere->Active())
                vedere->Close();
            f->flgFromImport = false;
            if (f->Livrari)
                f->Livrari->FaraRupereLagaturiLivr1 = false;
            TQlvDBModule::ReleaseModule(rosu);
        }
    } garda{this, rosu, imp, vedere};
    rosu->SkemaFirmaRupta = GetSkemaImport(ancora);
    // Document type and partner are set before the view is requested, since they decide which
    // earlier documents it offers.
    SetTipDocImportat(m->TipDocument());
    SetPartDocRosu(part);
    rosu->ViesiriInRosu->SetCaption("Intrari din IMPORT");
    vedere = rosu->ViesiriInRosu->GetView(intptr_t(this) & 0x3FFFFFFF);
    imp = std::make_unique<TImportLiniiDoc>(m->Intrari1, m->TipDocument(), m->TipDocument(), vedere, ancora, true);
    TImportLiniiDoc *i = imp.get();
    // From here the importer learns which Intrari1 column receives each value it copies. A new
    // column that must be carried over needs its own entry here.
    i->fDoc_CodObiect = fINTRARI1_CodObiect;
    i->fDoc_DenObiect = fINTRARI1_DenObiect;
    i->fDoc_Cant = fINTRARI1_Cant;
    i->fDoc_Pret = fINTRARI1_PU;
    i->fDoc_ProcTVA = fINTRARI1_ProcTVA;
    i->fDoc_Paritate = fINTRARI1_Paritate;
    i->fDoc_UM = fINTRARI1_UMSec;
    i->fDoc_DenUM = fINTRARI1_DenUM;
    i->fDoc_TipLinie = fINTRARI1_TipLinie;
    i->fDoc_ContServiciu = fINTRARI1_ContServ;
    i->fDoc_SimbolContServ = fINTRARI1_SimbolContServ;
    i->fDoc_CodTVA = fINTRARI1_CodTVA;
    i->fDoc_AdDim = fINTRARI1_AdDim;
    i->fDoc_PUMaximal = fINTRARI1_PUMaximal;
    i->fDoc_TG = fINTRARI1_TG;
    i->fDoc_NrDocLink = fINTRARI1_NrDocLink;
    i->fDoc_GestAct = fINTRARI1_GestAct;
    i->DocRosu = true;
    i->CodPart = part;
    i->Caption = "Generare pozitii in rosu";
    i->DataModule = m;
    // Imported lines go through the same step as articles chosen by hand, so both get the same
    // derived fields.
    i->FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    i->StornoAvans = StornoAvans;
    i->SkemaFirmaRupta = rosu->SkemaFirmaRupta;
    // The flags go up just before the run and the guard lowers them, so the preparation above is
    // not treated as an import.
    flgFromImport = true;
    if (Livrari)
        Livrari->FaraRupereLagaturiLivr1 = true;
    // All the work has to finish inside this call, because the guard destroys the importer as soon
    // as it returns.
    i->Execute(false);
}
