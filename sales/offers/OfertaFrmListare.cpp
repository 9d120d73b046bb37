// The offer window's hand-overs: the print of the offer with its watermark, the pro-forma made from it, the
// comparison of offers for the current article, the export to a document template, and the inspection of the
// firm's constants and of the module's tables.
#include "sales/offers/OfertaFrm.h"

#include "sales/offers/FakeOfe.h"
#include "sales/offers/ListOferta.h"
#include "sales/offers/NOfertaDB.h"
#include "sales/offers/OfeToWord.h"

#include "documents/obligations/RegFrm.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/ATableView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Forms.h"

#include <memory>

// Gathers what another window or the list printer needs from the open offer and hands it over
// through callbacks such as TiparesteLista, ComparaOferte and ArataModal, which are tested first,
// so an unset one ends the click quietly. Printing asks for a list version, fills a TListOferta
// and then lets WallPaperOferta decide: its result says whether to print, its argument which
// watermark, and an empty one with true prints plain. Cancelled is tested before unoperated and
// unoperated before unapproved, so a cancelled draft carries Anulat only.
bool TFrmOferta::WallPaperOferta(String &WallPaper)
{
    WallPaper = String();
    if (HI("Anulat") == 1)
    {
        WallPaper = "Anulat";
        return true;
    }
    if (HI("Operat") == 0)
    {
        if (K("PrintNeoperat") == 1)
            WallPaper = "Neoperat";
        return true;
    }
    if (!AprobariOferta || HI("OFERTAT") != 0)
        return true;
    if (K("PrintNeaprobat") != 1)
        return false;
    WallPaper = "Neaprobat";
    return true;
}

void TFrmOferta::BPrintClick()
{
    // The list id depends on the module's kind, 128 for Client and 150 for the others, and it is
    // put on the button's Tag before the version is asked for.
    const int32_t id = Modul()->Tag() == tipofe::Client ? 128 : 150;
    BPrint->SetTag(id);
    if (!CereVersiuneLista || !CereVersiuneLista(id, BPrint))
        return;
    const int64_t cod = HI("CodOferta");
    TListOferta l(cod, BPrint, id);
    l.CodLocatie = HI("CodLocatie");
    l.CodPart = HI("Partener");
    l.CodContact = HI("CodPersC");
    l.CodDoc = cod;
    l.TipDoc = HI("TipDoc");
    String wp;
    // an unapproved offer prints only where the firm allows it, without a word otherwise
    if (!WallPaperOferta(wp))
        return;
    l.WallPaper = wp;
    if (TiparesteLista)
        TiparesteLista(l);
}

void TFrmOferta::BProformaClick()
{
    // A pro-forma window that is already open is raised, and no second one is filled.
    if (EFakeOfe)
    {
        EFakeOfe->BringToFront();
        return;
    }
    TOfertaDB *m = Modul();
    std::unique_ptr<TEFakeOfe> f = std::make_unique<TEFakeOfe>(Application, m->Oferta, m->Oferta1);
    // Both take-overs come before the automatic discount, so that it finds what they loaded.
    f->PreiaOfe();
    f->PreiaOfe1();
    if (BMoneda)
        f->BtnMoneda->SetLookupSource(BMoneda->LookupSource());
    f->AplicaDiscountAutomat();
    if (ArataModal)
        ArataModal(f.get());
}

void TFrmOferta::bCompareOfeClick()
{
    TDataSet *h = Antet();
    if (!TestAsDateTime(h->FieldByName("DataStart"), TDateTime(), "Introdu data de inceput a ofertei !", RDataStart))
        return;
    const TDateTime start = h->FieldByName("DataStart")->AsDateTime();
    const TDateTime end = h->FieldByName("DataEnd")->AsDateTime();
    // An offer that starts and ends on the same day passes; only a start after the end is refused.
    if (start.Value() > end.Value())
    {
        Eroare("Perioada de valabilitate invalida !");
        return;
    }
    // The comparison works on the current line's article and unit, so an open, non-empty line set
    // is required.
    TDataSet *l = Linii();
    if (!l || !l->Active() || l->IsEmpty())
    {
        Eroare("Nu ai introdus linii in oferta !");
        return;
    }
    if (ComparaOferte)
        ComparaOferte(Modul()->Tag(), l->FieldByName("CodObiect")->AsLargeInt(), l->FieldByName("UMSec")->AsLargeInt(),
                      start, end);
}

void TFrmOferta::BToWordClick()
{
    std::unique_ptr<TEOfeToWord> f = std::make_unique<TEOfeToWord>(HI("CodOferta"));
    if (ArataModal)
        ArataModal(f.get());
}

void TFrmOferta::MenuItem1Click()
{
    ArataConstanteLa(DCConst, BMaketa);
}

void TFrmOferta::abeleQuelvar1Click()
{
    std::unique_ptr<TFormViewTables> f = std::make_unique<TFormViewTables>(Application);
    f->InitTables(Modul());
    if (ArataModal)
        ArataModal(f.get());
}
