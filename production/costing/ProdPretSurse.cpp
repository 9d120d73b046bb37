// The cost estimate window: prices from offers (one offer for all materials or one per material), the zero prices
// from the average of offers or into a generated offer, prices from a spreadsheet, and the printout.
#include "production/costing/ProdPretFrm.h"

#include "production/costing/ListAntecalcul.h"
#include "production/data/RetetaCampuri.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/WinOpenDlg.h"
#include "lists/ListUtils.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "sales/offers/NOfertaDB.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/XlsToCds.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
// Gives today's date as dd.mm.yyyy text, the form in which CursOferta hands the day to
// GetCursMoneda.
String Azi()
{
    return FormatDateTime("dd.mm.yyyy", Date());
}
} // namespace

// Rate by which an offer price is multiplied. A currency code below 1 stands for the base currency
// and gives 1, so callers can multiply without a special case. CursMoneda, when set, replaces the
// lookup at the bank in BancaCursPUV, which falls back to bank 0 if that text is not a number.
double TFormProdPret::CursOferta(int64_t Moneda)
{
    if (Moneda < 1)
        return 1;
    if (CursMoneda)
        return CursMoneda(Moneda);
    return GetCursMoneda(int32_t(Moneda), int32_t(StrToIntDef(BancaCursPUV, 0)), Azi());
}

// Edits the Curs field of the current record of Ds, through the hook if one is set. Nothing is
// returned: callers post the proposed rate before the call, post again after it and read the rate
// back from the field.
void TFormProdPret::CorecteazaCurs(TDataSource *Ds, const String &Moneda)
{
    const String titlu = "Curs " + Moneda;
    if (EditeazaCurs)
        EditeazaCurs(Ds, "Curs", titlu);
    else
        TQlvDataPanelFrm::Execute(this, Ds, "Curs", titlu, nullptr, -1, -1, Name(), nullptr, false, false, true, titlu,
                                  nullptr, true);
}

// Edits still in memory are applied and the option row posted before the two procedures run on the
// database. The tables are then closed and opened again so that the window shows what the
// procedures wrote.
void TFormProdPret::PreturiZeroDinOferte()
{
    TAsteptare ceas;
    Aplica(PretTable.get());
    reteta::PosteazaDacaEditeaza(TManevra.get());
    Procedura("SetLucruCuGenerice", {Variant(HM("PUGeneric"))});
    Procedura("GetPreturiOferta", {Variant(RetGenerica)});
    InchideTabele();
    DeschideTabele();
}

void TFormProdPret::PreturiZeroInOferta()
{
    {
        // The inner block destroys the TAsteptare before the message appears, so it covers the
        // database work and not the time the user takes to answer.
        TAsteptare ceas;
        Aplica(PretTable.get());
        Procedura("MakeOferta", {});
    }
    Intreaba("Completeaza preturi in oferta furnizor generata.", String(), mtInformation, {mbOK});
}

// Entry point for prices from offers: it posts the options, zeroes the prices if asked, then hands
// over to one of the two ways of choosing offers. Those simply return when the user cancels, so
// the detail filter and Finish run in either case.
void TFormProdPret::PreluarePretOferta()
{
    reteta::PosteazaDacaEditeaza(TManevra.get());
    // With Reset at 1, a material that no offer covers ends with price 0; otherwise it keeps the
    // price it had.
    if (HM("Reset") == 1)
        for (PretTable->First(); !PretTable->Eof(); PretTable->Next())
        {
            PretTable->Edit();
            PretTable->FieldByName("PRET")->SetAsFloat(0);
            PretTable->Post();
        }
    if (HM("OfertaUnica") == 1)
        PretDinOfertaUnica();
    else
        PretDinOfertePeMaterial();
    FiltreazaDetalii();
    Finish();
}

// One offer prices the whole list: its rate goes into TManevra, where the user can correct it, and
// its lines are then matched to the materials by CODOBIECT. A material missing from the offer
// keeps both its price and its rate.
void TFormProdPret::PretDinOfertaUnica()
{
    int64_t oferta = 0, moneda = 0;
    String denMoneda;
    if (AlegeOferta)
    {
        if (!AlegeOferta(nullptr, oferta, moneda, denMoneda))
            return;
    }
    else
    {
        // The offer module is created on first use and stays in OfertaDB, which
        // PretDinOfertePeMaterial uses as well.
        if (!OfertaDB)
            TQlvDBModule::AllocModule(OfertaDB, &TOfertaDB::Make, Qlv32_MainSQLConnection);
        TDataSet *v = OfertaDB->View("ViewMicActualeF") ? OfertaDB->View("ViewMicActualeF")->GetView(51) : nullptr;
        TQlvDBDataViewProps *props = v ? GetDataViewProps(v) : nullptr;
        QChar key(13);
        if (!props || props->ShowSearch(key, nullptr, -1, -1, 0) != 1 || v->IsEmpty())
            return;
        oferta = v->FieldByName("CodOferta")->AsLargeInt();
        moneda = v->FieldByName("Moneda")->AsLargeInt();
        denMoneda = v->FieldByName("Den_Moneda")->AsString();
    }
    // The proposed rate is posted first because the correction dialog works on this same row
    // through DSManevra.
    TManevra->Edit();
    TManevra->FieldByName("Curs")->SetAsFloat(CursOferta(moneda));
    TManevra->Post();
    // An offer in the base currency has rate 1 and nothing to correct, so no dialog opens.
    if (moneda >= 1)
        CorecteazaCurs(DSManevra, denMoneda);
    // The dialog may leave the row in edit state; it is posted before curs is read, so the prices
    // below use the corrected rate.
    reteta::PosteazaDacaEditeaza(TManevra.get());
    const double curs = TManevra->FieldByName("Curs")->AsFloat();
    TQlvDBSQLTable linii(nullptr);
    linii.SetConnection(Qlv32_MainSQLConnection);
    // a line without a secondary unit is priced in the base unit (parity 1)
    linii.SetSQLText("select o1.*, O1.Pret * COALESCE(U.Paritate, 1) * (100 + COALESCE(O1.ProcAdaos,0)) / 100 PretReal "
                     "from <OWNER>.OFERTA1 O1 LEFT JOIN <OWNER>.NUM1 U ON U.CodUM1 = O1.UMSec "
                     "WHERE O1.CodOferta = :oferta");
    linii.ParamByName("oferta").SetAsLargeInt(oferta);
    linii.Open();
    for (PretTable->First(); !PretTable->Eof(); PretTable->Next())
        if (linii.Locate("CODOBIECT", PretTable->FieldByName("CODOBIECT")->Value()))
        {
            PretTable->Edit();
            PretTable->FieldByName("CURS")->SetAsFloat(curs);
            PretTable->FieldByName("PRET")->SetAsFloat(linii.FieldByName("PRETREAL")->AsFloat() * curs);
            PretTable->Post();
        }
}

// Asks the offers for each material in turn: it sets the search criteria in OfertaDB, reopens the
// view, takes a single offer directly or lets the user choose, then writes the rate and the
// converted price.
void TFormProdPret::PretDinOfertePeMaterial()
{
    // An empty list is first filled by PreluarePreturi; its prices are then zeroed so that only an
    // offer can give a material a price here.
    if (PretTable->IsEmpty())
    {
        PreluarePreturi();
        for (PretTable->First(); !PretTable->Eof(); PretTable->Next())
        {
            PretTable->Edit();
            PretTable->FieldByName("PRET")->SetAsFloat(0);
            PretTable->Post();
        }
    }
    if (!OfertaDB)
        TQlvDBModule::AllocModule(OfertaDB, &TOfertaDB::Make, Qlv32_MainSQLConnection);
    TQlvDBDataViewInfo *info = OfertaDB->View("ViewMicPeObiect");
    for (PretTable->First(); !PretTable->Eof(); PretTable->Next())
    {
        // The search goes by article only when RetGenerica is set and the row has no attribute
        // code; otherwise it goes by object. MatGeneric must be set first, since the next line
        // uses it to pick the matching code.
        OfertaDB->MatGeneric = RetGenerica && PretTable->FieldByName("CODATRIBUT")->IsNull();
        OfertaDB->CodObjArt = PretTable->FieldByName(OfertaDB->MatGeneric ? "CODARTICOL" : "CODOBIECT")->AsLargeInt();
        OfertaDB->TipOfe = 51;
        // Done before the search so that a material skipped further down still has a usable rate
        // of 1 instead of null or 0.
        if (PretTable->FieldByName("CURS")->IsNull() || PretTable->FieldByName("CURS")->AsFloat() == 0)
        {
            PretTable->Edit();
            PretTable->FieldByName("CURS")->SetAsFloat(1);
            PretTable->Post();
        }
        TDataSet *v = info ? info->GetView(51) : nullptr;
        if (!v)
            continue;
        // Closing and opening makes the view run its query again with the criteria just set for
        // this material.
        v->Close();
        v->Open();
        int64_t moneda = 0;
        String denMoneda;
        double pret = 0;
        // Exactly one row is taken without asking; no rows and several rows both go to the
        // chooser. The currency name stays empty in this branch, as the rate dialog is not opened
        // for a single row.
        if (v->RecordCount() == 1)
        {
            moneda = v->FieldByName("Moneda")->AsLargeInt();
            pret = v->FieldByName("Pret")->AsFloat();
        }
        else
        {
            int64_t oferta = 0;
            bool ales = false;
            if (AlegeOferta)
                ales = AlegeOferta(v, oferta, moneda, denMoneda);
            else if (TQlvDBDataViewProps *props = GetDataViewProps(v))
            {
                if (info)
                    info->SetCaption("Oferte pentru: " + PretTable->FieldByName("DENUMIRE")->AsString());
                QChar key(13);
                ales = props->ShowSearch(key, nullptr, -1, -1, 0) == 1 && !v->IsEmpty();
            }
            // Without a choice the material keeps its price and the loop goes on with the next
            // one.
            if (!ales)
                continue;
            if (!AlegeOferta)
            {
                moneda = v->FieldByName("Moneda")->AsLargeInt();
                denMoneda = v->FieldByName("Den_Moneda")->AsString();
            }
            // The price comes from the view's current row even when AlegeOferta made the choice,
            // so the hook has to leave v on the chosen offer.
            pret = v->FieldByName("Pret")->AsFloat();
        }
        PretTable->Edit();
        PretTable->FieldByName("CURS")->SetAsFloat(CursOferta(moneda));
        PretTable->Post();
        if (moneda >= 1 && v->RecordCount() != 1)
            CorecteazaCurs(DSPret, denMoneda);
        // The price is computed only after the rate has been corrected and posted. Example: an
        // offer price of 20 with a rate corrected from 4.9 to 5 gives 100.
        reteta::PosteazaDacaEditeaza(PretTable.get());
        PretTable->Edit();
        PretTable->FieldByName("PRET")->SetAsFloat(pret * PretTable->FieldByName("CURS")->AsFloat());
        PretTable->Post();
    }
}

void TFormProdPret::ImportXLS()
{
    String fisier;
    if (AlegeFisier ? !AlegeFisier(fisier) : !Open_FileName("Fisiere excel|*.xls;*.xlsx", fisier))
        return;
    ImportXLSDinFisier(fisier);
}

// The order matters: settings and catalogue first, then the file, which is converted before the
// price tables are touched, then a fresh load of the prices, and the user's consent last.
// Answering no leaves the freshly loaded prices in place.
void TFormProdPret::ImportXLSDinFisier(const String &Fisier)
{
    int colId = 3, colPu = 4, linieStart = 1, colNr = 2;
    {
        std::unique_ptr<TIniFile> ini(CreateIni("ImportXLS"));
        KeyArt = ini->ReadString("ANTECALCUL", "IDENTIF_NAME", String());
        // The ini file counts columns from 0, while celula reads cells from field 1 on, hence the
        // + 1: IDENTIF_COL 2 becomes field 3.
        colId = ini->ReadInteger("ANTECALCUL", "IDENTIF_COL", 2) + 1;
        colPu = ini->ReadInteger("ANTECALCUL", "PU_COL", 3) + 1;
        linieStart = ini->ReadInteger("ANTECALCUL", "LINIE_START", 1);
        colNr = ini->ReadInteger("ANTECALCUL", "NR_COL", 1) + 1;
    }
    // Without a key in the ini file the constant decides: 2 gives CodIntern, 3 gives Denumire, and
    // anything else, 0 included, gives CodExtern.
    if (KeyArt.isEmpty())
    {
        const int64_t k = Constanta("BCSArtKey");
        KeyArt = k == 2 ? "CodIntern" : k == 3 ? "Denumire" : "CodExtern";
    }
    SkipChanges = true;
    // The destructor clears SkipChanges on every way out: the early returns, an exception and the
    // normal end.
    struct TRevino
    {
        bool &Skip;
        ~TRevino() { Skip = false; }
    } revino{SkipChanges};
    TQlvDBSQLTable art(nullptr);
    art.SetConnection(Qlv32_MainSQLConnection);
    // Read once and then searched in memory for each sheet row. The left join keeps objects whose
    // article has no class.
    art.SetSQLText("SELECT o.codarticol, o.codobiect, o.Denumire, o.CODEXTERN, o.CODINTERN, c.den_claseas "
                   "FROM <OWNER>.NARTOBJ o INNER JOIN <OWNER>.NART a ON a.codarticol = o.codarticol "
                   "LEFT JOIN <OWNER>.NCLASEAS c ON c.codclaseas = a.clasas");
    art.Open();
    TXLS_TO_CDS convertor;
    if (!convertor.Convert(Fisier))
    {
        Intreaba("Nu pot citi fisierul selectat", "Eroare", mtError, {mbOK});
        return;
    }
    {
        TAsteptare ceas;
        Aplica(PretTable.get());
        InchideTabele();
        try
        {
            Procedura("GetPreturi0", {Variant(double(IntervalStart())), Variant(double(IntervalEnd())),
                                      Variant(double(CodProdComp < 1 ? 0 : CodProdComp)), Variant(HM("Marja"))});
        }
        catch (...)
        {
            DeschideTabele();
            throw;
        }
        DeschideTabele();
    }
    if (Intreaba("Preturile vor fi inlocuite cu cele din fisierul XLS#Continui ?", "Confirmare", mtConfirmation,
                 mbYesNo) != mrYes)
        return;
    TMemTable *t = convertor.Table();
    TStringList mesaje;
    // A column number outside the table gives an empty text instead of an error.
    auto celula = [t](int Camp)
    { return Camp >= 1 && Camp < t->FieldCount() ? t->Fields(Camp)->AsString() : String(); };
    // Import starts at the row whose RowIndex equals linieStart and does nothing if there is none.
    // The first row with a blank number cell ends it, even if filled rows follow.
    if (t->Locate("RowIndex", Variant(linieStart)))
        for (; !t->Eof() && !Trim(celula(colNr)).isEmpty(); t->Next())
        {
            TRecImportPret linie;
            linie.Identificator = Copy(Trim(celula(colId)), 1, 50);
            if (art.Locate(KeyArt, Variant(linie.Identificator), {loCaseInsensitive}))
            {
                linie.CodObiect = art.FieldByName("codobiect")->AsLargeInt();
                linie.CodArticol = art.FieldByName("codarticol")->AsLargeInt();
                linie.Denumire = art.FieldByName("Denumire")->AsString();
                linie.DenClaseAS = art.FieldByName("den_claseas")->AsString();
            }
            else
            {
                const String m =
                    Format("Identificatorul %s : %s nu se regaseste in baza de date !", {KeyArt, linie.Identificator});
                mesaje.Add(m);
                Intreaba(m, "Atentie!", mtWarning, {mbOK});
            }
            String pret = Trim(celula(colPu));
            // Makes 12.5 readable where the decimal separator is a comma. Text that still is no
            // number gives the price 0.
            pret.replace('.', FormatSettings().DecimalSeparator);
            linie.Pret = StrToFloatDef(pret, 0);
            // A row whose identifier was not found has no object code and is left out; its message
            // is already in mesaje.
            if (linie.CodObiect > 0)
                RezolvaImport(linie);
        }
    if (mesaje.Count() > 0)
    {
        if (ArataNeidentificate)
            ArataNeidentificate(mesaje);
        else
        {
            TEartNeidentif d(nullptr);
            d.Memo1->Lines()->Assign(&mesaje);
            d.ShowModal();
        }
    }
    PretTable->First();
    // Puts the detail filter back, since RezolvaImport switches it off.
    FiltreazaDetalii();
}

// Writes one imported price into both price tables. With CODARTICOL as key, which only the ini
// file can choose, the price goes to all rows of the article; with another key it goes to the row
// found for the single object in each table.
void TFormProdPret::RezolvaImport(const TRecImportPret &Linie)
{
    auto pune = [](TDataSet *t, double Pret)
    {
        t->Edit();
        t->FieldByName("PRET")->SetAsFloat(Pret);
        t->Post();
    };
    // The detail table must be unfiltered, or Locate would miss rows outside the material
    // currently shown.
    PretDTable->SetFiltered(false);
    if (SameText(KeyArt, "CODARTICOL"))
    {
        for (TDataSet *t : {static_cast<TDataSet *>(PretTable.get()), static_cast<TDataSet *>(PretDTable.get())})
        {
            t->SetFiltered(false);
            t->SetFilter("CODARTICOL = " + IntToStr(Linie.CodArticol));
            t->SetFiltered(true);
            // The loop changes PRET and not the filtered field, so edited rows stay in the filter
            // and the walk skips none.
            for (t->First(); !t->Eof(); t->Next())
                pune(t, Linie.Pret);
            t->SetFiltered(false);
            t->SetFilter(String());
        }
        return;
    }
    if (PretTable->Locate("CODOBIECT", Variant(double(Linie.CodObiect))))
        pune(PretTable.get(), Linie.Pret);
    if (PretDTable->Locate("CODOBIECT", Variant(double(Linie.CodObiect))))
        pune(PretDTable.get(), Linie.Pret);
}

// Edits of both tables are applied before anything is printed. Cancelling the version choice ends
// the method, but the edits stay applied.
void TFormProdPret::Listare()
{
    Aplica(PretTable.get());
    Aplica(PretDTable.get());
    const bool ales = AlegeVersiune ? AlegeVersiune(TListAntecalcul::ListId)
                                    : CereVerLista(TListAntecalcul::ListId, this, false, "Versiuni posibile", false);
    if (!ales)
        return;
    TListAntecalcul lista(this, false);
    lista.AnLunaDeLa = IntervalStart();
    lista.AnLunaPanaLa = IntervalEnd();
    lista.DoListare("Antecalcul");
}
