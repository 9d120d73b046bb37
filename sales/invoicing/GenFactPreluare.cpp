// The batch generator's lines taken from the per-user stock view: the view prepared on the server, copied into the
// window, offered in the stock picker, and each chosen row turned into a locked line.
#include "sales/invoicing/GenFact.h"
#include "sales/invoicing/CSelFromStoc.h"
#include "sales/invoicing/SelCmdCl.h"
#include "sales/offers/SelArtOferta.h"

#include "accounting/treasury/PGViews.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvDataPanel.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "nomenclatures/NUmDB.h"
#include "production/programmes/ScanRivuVidInterna.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"
#include "tools/Validatori.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// A null dataset, a missing column and a null value all read as 0, so callers cannot tell them
// from a real zero.
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Codes follow the same rule as Real, which is why the tests below treat 0 as no code at all.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

String Sir(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->AsString() : String();
}

// The value crosses as a variant, without the null-to-zero step of Real and Cod. Nothing happens
// when either column is missing, but both datasets must exist.
void Copiaza(TDataSet *Din, const char *CampDin, TDataSet *In, const char *CampIn)
{
    TField *f = Din->FindField(CampDin);
    TField *t = In->FindField(CampIn);
    if (f && t)
        t->SetValue(f->Value());
}

void Avertizare(const String &Mesaj, const String &Titlu = String())
{
    qlvdata::ShowMessage(Mesaj, Titlu, qlvdata::TMsgDlgKind::Warning);
}

void Executa(const String &Bloc) { Qlv32_MainSQLConnection->ExecuteDirect(Bloc); }

// Without the constants object the answer is 0, so options compared with 1 or 2 below then count
// as off.
int32_t Constanta(const char *Simbol)
{
    return KConst ? int32_t(KConst->GetConstObj(Simbol, true)->AsInteger()) : 0;
}
} // namespace

// Prepares the server view before it is read. The package receives its switches and the order
// line, then the composed filter, and only then the MAKE call that works from them. The filter
// joins the typed conditions, the stock and date conditions and the article of the source being
// served.
void TEGenFact::StocBeforeOpen(TDataSet *)
{
    StocLocal->SetIndexName(String());
    try
    {
        // the conditions typed in the picker's filter row
        String f = ESelFromStoc && ESelFromStoc->GridStocLocal ? ESelFromStoc->GridStocLocal->ComposeFilter() : String();
        // Only zero stock is left out here. Negative rows still pass, and DoSelectArt turns them
        // away unless InclusivStocnegativ is set.
        String s = " (STOC <> 0) ";
        if (InclusivStocnegativ)
        {
            s = " (1=1) ";
            Executa("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.SET_INCLUSIV_STOC_ZERO(1); END;");
        }
        else
            Executa("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.SET_INCLUSIV_STOC_ZERO(0); END;");
        // Cleared on each opening, so a line served earlier does not linger in the package. The
        // client order branch below sets it again.
        Executa("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.SET_CODLINIECOMANDA(0); END;");
        // The document date bounds the entry date of the batches. A batch with no INTRATLA falls
        // back to a very old date and therefore passes.
        const String data = FormatDateTime("dd.mm.yyyy", ManevraMaster->FieldByName("DataDoc")->AsDateTime());
        // a batch entered after the document date is never offered
        const String intrat = "(COALESCE(INTRATLA, TO_DATE('01.01.1900', 'dd.mm.yyyy')) <= TO_DATE('" + data +
                              "', 'dd.mm.YYYY'))";
        f = f.isEmpty() ? s + " AND  " + intrat : f + " AND " + s + " AND " + intrat;
        // the served source's article alone
        TDataSet *cmd = SelCmdCl && SelCmdCl->ViewNesosite && SelCmdCl->ViewNesosite->Active() &&
                                !SelCmdCl->ViewNesosite->IsEmpty()
                            ? SelCmdCl->ViewNesosite
                            : nullptr;
        TDataSet *ofe = SelArtOferta && SelArtOferta->Oferte && SelArtOferta->Oferte->Active() &&
                                !SelArtOferta->Oferte->IsEmpty()
                            ? SelArtOferta->Oferte.get()
                            : nullptr;
        // The first source that applies narrows the article and the later ones are ignored:
        // internal order, gift, client order, offer. With none of them the whole filtered stock is
        // offered.
        if (TDataSet *ci = ComandaInterna())
        {
            f += " AND CODOBIECT = " + IntToStr(Cod(ci, "CodMaterial"));
            if (!Sir(ci, "Serie").isEmpty())
                f += " AND SERIE = " + QuotedStr(Sir(ci, "Serie"));
        }
        else if (FromAcordareCadou && CodObiectCadou > 0)
        {
            f += " AND CODOBIECT = " + IntToStr(CodObiectCadou);
            FilterCaption = DenObiectCadou;
        }
        else if (cmd)
        {
            if (cmd->FindField("CodComanda1"))
                Executa("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.SET_CODLINIECOMANDA(" +
                        IntToStr(Cod(cmd, "CodComanda1")) + "); END;");
            // When the order is served from equivalents, the filter and the caption follow the
            // equivalent article, not the one ordered.
            TDataSet *echiv = SelCmdCl->GenerareDinEchivalente && SelCmdCl->Echivalente &&
                                      SelCmdCl->Echivalente->Active() && !SelCmdCl->Echivalente->IsEmpty()
                                  ? SelCmdCl->Echivalente.get()
                                  : nullptr;
            f += " AND CODOBIECT = " + IntToStr(echiv ? Cod(echiv, "CodObiectEchiv") : Cod(cmd, "CodObiect"));
            FilterCaption = echiv ? Sir(echiv, "DenObiectEchiv") : Sir(cmd, "DenObiect");
        }
        else if (ofe)
        {
            f += " AND CODOBIECT = " + IntToStr(Cod(ofe, "CodObiect"));
            FilterCaption = Sir(ofe, "DenObiect");
        }
        // Applies to types 19 and 20 only, and only with the constant on. A null NEFACTURABIL
        // counts as billable.
        if ((TipDoc == 19 || TipDoc == 20) && Constanta("FacturabileOnly") == 1)
            f += " AND COALESCE(NEFACTURABIL, 0) = 0 ";
        SetInterfaceFilter(f);
        Executa("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_STOC_GENERARE_FACTURI(); END;");
    }
    catch (const Exception &e)
    {
        // the view then opens with what it holds
        qlvdata::TraceIgnoredError("V_STOC_GEN_FACT: " + e.Message());
    }
}

// Copies the opened view into StocLocal, the table the picker works on, so browsing and changing
// rows there does not touch the server view. The old copy is closed and its indexes dropped before
// the new rows come in.
void TEGenFact::StocAfterOpen(TDataSet *DataSet)
{
    if (StocLocal->Active())
        StocLocal->Close();
    StocLocal->IndexDefs().Clear();
    StocLocal->SetIndexName(String());
    StocLocal->CopyDataSet(*DataSet, true);
    if (TField *f = StocLocal->FindField("PretAchiz"))
        f->SetDisplayFormat("#,##0.00");
    // Both orders must be defined again after each copy, because the definitions were cleared
    // above. The :D suffix marks a descending column.
    StocLocal->IndexDefs().Add("Ordine_Asc", "DenObiect;TG;Serie");
    StocLocal->IndexDefs().Add("Ordine_Desc", "DenObiect:D;TG:D;Serie:D");
}

// Closing and reopening is what makes the view read fresh rows. A view that is closed stays
// closed.
void TEGenFact::RefreshStocView()
{
    if (DCStoc->Active())
    {
        DCStoc->Close();
        DCStoc->Open();
    }
}

// Opens the stock picker for one session of adding lines. The picker hands each chosen row to
// DoSelectArt and asks for fresh stock through RefreshStocView. Type 26 takes its lines from
// SelecteazaAvize and never reaches the picker.
void TEGenFact::bAddArtClick()
{
    if (!DateValide(false))
        return;
    if (TipDoc == 26)
    {
        SelecteazaAvize();
        return;
    }
    std::unique_ptr<TESelFromStoc> p(new TESelFromStoc(nullptr, StocLocal.get(),
                                                        [this](TDataSet *d) { DoSelectArt(d); },
                                                        [this] { RefreshStocView(); }, ManevraMaster.get()));
    // Clears the global picker pointer on every way out, exceptions included. Declared after p, it
    // is destroyed before p, so the global never points at a deleted form. Other methods test that
    // pointer to know whether a picker is open.
    struct Garda
    {
        ~Garda() { ESelFromStoc = nullptr; }
    } garda;
    p->StocReal = DCStoc.get();
    p->SpeedButton = true;
    p->VanzIndirecta = VanzIndirecta;
    p->GridStocLocal->FilterCaption = FilterCaption;
    p->Blind = !AccesGranted("BLIND");
    p->FGetPretVanzare = [this](TDataSet *d) { GetPretVanzareArtStoc(d); };
    p->ProcessLines = true;
    // The picker has to exist by now, because StocBeforeOpen reads the typed filter from its grid.
    // An already open view is reopened rather than reused.
    if (!DCStoc->Active())
        DCStoc->Open();
    else
        RefreshStocView();
    p->ShowModal();
    // The unit, account and class of the header are remembered once the picker closes.
    DefaultCodGest = HI("CodGest");
    DefaultCodCont = HI("CodCont");
    DefaultCodClasa = HI("CodClasa");
}

// Warns when another batch of the same article expires sooner. It never refuses the row, and a row
// whose own term is empty or unreadable is not checked.
void TEGenFact::CheckDataExpirareMaiMica(TDataSet *Rand)
{
    TDateTime tg;
    if (Trim(Sir(Rand, "TG")).isEmpty() || !TryStrToDate(Sir(Rand, "TG"), tg))
        return;
    // A cloned cursor has its own order, filter and position, so the scan leaves the picker on its
    // current row.
    TMemTable c(nullptr);
    c.CloneCursor(*Rand);
    c.SetIndexFieldNames("TG");
    c.SetFilter("CODOBIECT = " + IntToStr(Cod(Rand, "CodObiect")));
    c.SetFiltered(true);
    for (c.First(); !c.Eof(); c.Next())
    {
        TDateTime alt;
        if (TryStrToDate(Sir(&c, "TG"), alt) && double(alt) < double(tg))
        {
            Avertizare("``Exista stoc cu data de expirare mai mica !\r\rVezi termenul " + Sir(&c, "TG"));
            return;
        }
    }
}

// Asks for the quantity in one of three ways: the CereCantitate hook when set, the unit relation
// window, or the plain panel. False means the user gave up, and DoSelectArt then cancels the line.
bool TEGenFact::CantitateIntrodusa(TDataSet *Rand)
{
    if (CereCantitate)
        return CereCantitate(Rand);
    const int64_t rel = Cod(Rand, "RelatieUM1");
    // Only relation codes 1 to 12 open the dimension window. Code 0, which also stands for a
    // missing or null relation, goes on to the plain panel.
    if (rel >= 1 && rel <= 12)
    {
        PrelDataset = Rand;
        return ArataRelatieUMSpec(Cod(Rand, "CodObiect"), Sir(Rand, "DenObiect"),
                                  [this](TObject *s) { OnInitRelatiiUM(s); }, [this](TObject *s) { OnSaveRelatiiUM(s); });
    }
    return TQlvDataPanelFrm::Execute(this, DSManFact, "Cant", "Cantitate|" + Sir(ManevraFact.get(), "DenUM"), nullptr,
                                     (Width() - 300) / 2, Height() / 2, "GenFacturi", nullptr, false, false, false,
                                     String(), nullptr, false) == 1;
}

// Adds to ManevraAccize the taxes billed along with the current line's article. DoSelectArt calls
// it once the line is posted, since the codes are read from that line.
void TEGenFact::CheckTaxeAccize()
{
    TDataSet *l = ManevraFact.get();
    // The filter comes off before Locate, otherwise rows it hides would be taken as absent and
    // added twice.
    ManevraAccize->SetFiltered(false);
    if (Cod(l, "CodAccize") + Cod(l, "CodTaxa1") + Cod(l, "CodTaxa2") == 0)
        return;
    const int64_t obiect = Cod(l, "CodObiect");
    // Taxes are entered once per article, so a second batch of the same article adds nothing.
    if (ManevraAccize->Locate("CodObiectOriginal", Variant(static_cast<long long>(obiect)), {}))
        return;
    // Must come before the query: the statement names no article, and this call says which one is
    // meant.
    SetObiectPentruTaxeFacturare(obiect);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT  * FROM " + PGViews::V_TAXE_FACTURABILE() + " WHERE JVanz=1");
    q.Open();
    const TAnLuna luna = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    for (q.First(); !q.Eof(); q.Next())
    {
        // A tax whose article has no rate for the working month is skipped, and the loop goes on
        // to the next one.
        double proc = 0;
        // the rate is the article's of the tax's billing service, not its object's
        if (!TVALuna->GetProcTVA_Articol(Cod(&q, "CodArticol"), luna.An, luna.Luna, proc))
            continue;
        int64_t um = 0;
        String den;
        GetInfoUMImplicita(Cod(&q, "UM"), um, den);
        ManevraAccize->Append();
        ManevraAccize->FieldByName("CodObiectOriginal")->SetAsLargeInt(obiect);
        ManevraAccize->FieldByName("CodObiect")->SetAsLargeInt(Cod(&q, "CodObiect"));
        ManevraAccize->FieldByName("ContServ")->SetAsLargeInt(Cod(&q, "ContServiciu"));
        ManevraAccize->FieldByName("UMSec")->SetAsLargeInt(um);
        // The unit written above is the default one, hence a parity of 1.
        ManevraAccize->FieldByName("Paritate")->SetAsFloat(1);
        ManevraAccize->FieldByName("ProcTVA")->SetAsFloat(proc);
        for (const char *c : {"Nr", "Valoare", "LaCeAplic", "CodTVA", "CodAccize", "CodTaxa1", "CodTaxa2"})
            Copiaza(&q, c, ManevraAccize.get(), c);
        ManevraAccize->Post();
    }
}

// Ends the run of rows. Both flags are lowered before Close, so no further row is processed
// automatically. Without a picker it does nothing.
void TEGenFact::StopPreluare()
{
    if (!ESelFromStoc)
        return;
    ESelFromStoc->ProcessLines = false;
    ESelFromStoc->fromSpeedButton = false;
    ESelFromStoc->Close();
}

// Turns one stock row into a locked, priced line. Refusals come first, while there is nothing to
// undo. Then the line is appended and filled, a quantity is proposed, confirmed and capped by real
// stock, and the line is posted, locked, priced and linked to its order. Preluat tells whether a
// line was taken. Finally the row's stock is refreshed and OpresteDupaRand decides whether to go
// on.
void TEGenFact::DoSelectArt(TDataSet *DataSet)
{
    Preluat = false;
    TDataSet *r = DataSet;
    if (!r || r->IsEmpty())
        return;
    if (Expirate && Real(r, "TG") == 0)
        return;
    if (Constanta("GenFAtentStocEXP") == 1)
        CheckDataExpirareMaiMica(r);
    // the client order line being served, when the order chooser runs
    TDataSet *cmd = SelCmdCl && SelCmdCl->ViewNesosite && SelCmdCl->ViewNesosite->Active() &&
                            !SelCmdCl->ViewNesosite->IsEmpty()
                        ? SelCmdCl->ViewNesosite
                        : nullptr;
    // Stays 0 when no client order is served, and is passed on that way to GetRezervari.
    const int64_t linieCmd = cmd ? Cod(cmd, "CodLinieStinsa") : 0;
    // the offer line being served, when the offer chooser runs
    TDataSet *ofe = !cmd && SelArtOferta && SelArtOferta->Oferte && SelArtOferta->Oferte->Active() &&
                            !SelArtOferta->Oferte->IsEmpty()
                        ? SelArtOferta->Oferte.get()
                        : nullptr;
    TDataSet *echiv = cmd && SelCmdCl->GenerareDinEchivalente && SelCmdCl->Echivalente ? SelCmdCl->Echivalente.get()
                                                                                       : nullptr;
    // the scanned internal order, while its dialog is open, and what is left of it: a second batch takes the rest,
    // not the whole order again
    TDataSet *intern = !cmd && !ofe ? ComandaInterna() : nullptr;
    // With 100 ordered and 60 already on the generator's lines, 40 remain for this batch.
    const double restIntern =
        intern ? Real(intern, "Cant") - CmdPreluatPeGenerator(Cod(intern, "CodCmdProdMat")) : 0;
    if (cmd)
    {
        // An ordered article is measured by the order's Preluat, an equivalent by its own Cant.
        // Each is compared with what the generator's lines already hold.
        const bool integral =
            echiv ? Real(echiv, "Cant") == CmdPreluatPeGeneratorArtEkiv(linieCmd, Cod(echiv, "CodObiectEchiv"))
                  : Real(cmd, "Preluat") == CmdPreluatPeGenerator(linieCmd);
        if (integral)
        {
            qlvdata::ShowMessage("Cantitatea de pe comanda este preluata integral !", String(),
                                 qlvdata::TMsgDlgKind::Error);
            return;
        }
    }
    if (!DateValide(false))
        return;
    const bool automat = ESelFromStoc && ESelFromStoc->fromSpeedButton;
    // an order served automatically is taken without the network message
    const bool mute = cmd && automat;
    // The row is passed over without a message, so an automatic run is not interrupted.
    if (!InclusivStocnegativ && Real(r, "Stoc") <= 0)
        return;
    const int64_t stoc = Cod(r, "CodNirStoc"), ser = Cod(r, "CodNirSer");
    double rezAlte = 0, rezCur = 0;
    // Splits the batch's reservations: rezAlte belongs to others and lowers what may be taken,
    // rezCur belongs to the order line being served.
    GetRezervari(stoc, ser, linieCmd, rezAlte, rezCur);
    // the first automatic pass takes only the batches reserved for the order line
    if (cmd && automat && ESelFromStoc->Parcurgere == 1 && rezCur <= 0)
        return;
    const String den = Sir(r, "DenObiect");
    // A missing or null VAT code reads as 0 and is refused as well.
    if (Cod(r, "CodTVA") < 1)
    {
        Avertizare("Acest articol nu are setata cota de tva la nivelul lunii de lucru !!");
        return;
    }
    const int64_t stare = Cod(r, "Stare");
    // State 4 or the Blocat mark stops any sale, state 2 stops only an indirect one. Types 23 and
    // 24 skip the refusal. State 3 merely warns and the row goes on.
    const bool blocat = Cod(r, "Blocat") == 1 || stare == 4 || (stare == 2 && VanzIndirecta);
    if (TipDoc != 23 && TipDoc != 24 && blocat)
    {
        qlvdata::ShowMessage(Format("Articol blocat ! ## (%s)", {den}), String(), qlvdata::TMsgDlgKind::Error);
        return;
    }
    if (stare == 3)
        Avertizare(Format("Articol restrictionat#%s", {den}), "Atentie !");
    if ((TipDoc == 19 || TipDoc == 20) &&
        !Clasa_Obiect_Valid_Pe_Locatie(HI("CodLocatie"), Cod(r, "Clasa"), Cod(r, "CodObiect")))
    {
        Avertizare("Partenerul nu are dreptul sa cumpere acest articol !");
        return;
    }

    TDataSet *l = ManevraFact.get();
    // From here a line is pending, so every early way out has to cancel it.
    l->Append();
    for (const char *c : {"CodNirStoc", "CodNirSer", "CodObiect"})
        Copiaza(r, c, l, c);
    l->FieldByName("TipLinie")->SetAsString("=");
    // The article's rounding is stored on the line because RoundPret needs it when the order's
    // price is computed.
    if (KConst && KConst->SetRecordNartObj(Cod(r, "CodObiect")))
        Copiaza(KConst->GetNArtObj(), "RotValuta", l, "Rotunjire");
    // The chosen code goes before the name, separated by a semicolon: code A12 and name Bolt give
    // A12;Bolt. Other settings keep the bare name.
    switch (TipPrefixDenObiect)
    {
    case 2:
        l->FieldByName("DenObiect")->SetAsString(Sir(r, "CodExtern") + ";" + den);
        break;
    case 3:
        l->FieldByName("DenObiect")->SetAsString(Sir(r, "CodIntern") + ";" + den);
        break;
    default:
        l->FieldByName("DenObiect")->SetAsString(den);
        break;
    }
    for (const char *c : {"CodSerie", "Serie", "CodIoArt", "TipArticol", "Den_ClaseA", "CodTVA", "ProcTVA",
                          "CodAccize", "CodTaxa1", "CodTaxa2", "Provizion", "D1", "D2", "D3"})
        Copiaza(r, c, l, c);
    {
        int64_t um = 0;
        String denUm;
        GetInfoUMImplicita(Cod(r, "CodUM"), um, denUm);
        l->FieldByName("UMSec")->SetAsLargeInt(um);
        l->FieldByName("DenUM")->SetAsString(denUm);
    }
    Copiaza(r, "ProcentAdaos", l, "ProcAdaosStoc");
    l->FieldByName("Paritate")->SetAsFloat(1);
    // Stored as a reduction whatever sign the stock row has: 15 and -15 both give -15. An order or
    // offer line replaces this Discount at the pricing step.
    if (Real(r, "DiscLikiStoc") != 0)
    {
        l->FieldByName("LikiStoc")->SetAsBoolean(true);
        l->FieldByName("Discount")->SetAsFloat(-std::fabs(Real(r, "DiscLikiStoc")));
    }

    // the quantity proposed
    const double stocReal = GetStocReal(stoc, ser);
    // A gift may need several batches. With 5 still to give and 3 in stock, this line gets 3 and
    // the counter keeps 2 for the next row.
    if (FromAcordareCadou)
    {
        const double cant = stocReal >= CantObiectCadou ? CantObiectCadou : stocReal;
        l->FieldByName("Cant")->SetAsFloat(cant);
        CantObiectCadou -= cant;
    }
    else if (intern)
        l->FieldByName("Cant")->SetAsFloat(restIntern <= stocReal ? restIntern : stocReal);
    else if (cmd)
    {
        // In the first pass the proposal is also held to the reservation. With 10 needed, 6
        // reserved and 8 in stock it is 6; with only 4 in stock it is 4.
        double cantCmd = KantDeStinsDePecomanda(linieCmd);
        if (ESelFromStoc && ESelFromStoc->Parcurgere == 1 && rezCur > 0 && cantCmd > rezCur)
            cantCmd = rezCur;
        l->FieldByName("Cant")->SetAsFloat(stocReal >= cantCmd ? cantCmd : stocReal);
    }
    else if (ofe)
    {
        // Earlier batches are deducted from the offer: 50 offered and 30 taken leave 20, or the
        // stock if that is less.
        const double cantOf = Real(ofe, "Cant") - SelArtOferta->CantStinsapegenerator;
        l->FieldByName("Cant")->SetAsFloat(cantOf <= stocReal ? cantOf : stocReal);
    }
    else if (Constanta("CantPrelStocZero") != 1)
        l->FieldByName("Cant")->SetAsFloat(stocReal - rezAlte);

    Copiaza(r, "TG", l, "TG");
    // These columns change their names on the way. PretInreg and PretAchiz matter most, as the
    // pricing below reads them back.
    Copiaza(r, "TVA", l, "TVANeex");
    Copiaza(r, "Adaos", l, "Adaos");
    Copiaza(r, "Pret", l, "PretInreg");
    Copiaza(r, "PretAchiz", l, "PretAchiz");
    Copiaza(r, "PUMaximal", l, "PMaximal");
    Copiaza(r, "AdaosExceptie", l, "AdaosExceptie");
    Copiaza(r, "Gest", l, "CodGest");
    for (const char *c : {"CodCertif", "CodSubunit", "Den_Subunit"})
        Copiaza(r, c, l, c);
    {
        // The article's entry record is optional. When it is found, the intermediate account is
        // taken only for types 19, 20 and 21.
        TQlvDBMemTable io(nullptr);
        if (GetRecordIoArt(Cod(r, "CodIoArt"), io, 0, 0))
        {
            Copiaza(&io, "DifPret", l, "DifPret");
            Copiaza(&io, "AreTVANeex", l, "AreTVANeex");
            if (io.FindField("CodVanzare") && (TipDoc == 19 || TipDoc == 20 || TipDoc == 21))
                Copiaza(&io, "CodVanzare", l, "ContIntermed");
        }
    }
    if (DiscPart != 0)
        l->Fields(ColDiscPart)->SetAsFloat(DiscPart);
    // Payment days are 0 for these types. Otherwise they come from the order or offer served, and
    // failing that are worked out from the constant, the header and the batch.
    if (TipDoc == 2 || TipDoc == 14 || TipDoc == 23 || TipDoc == 24)
        l->FieldByName("Zile")->SetAsInteger(0);
    else if (cmd)
    {
        Copiaza(cmd, "ZilePlata", l, "Zile");
        Copiaza(cmd, "TermenContract", l, "TermenContract");
        // The grace period belongs to the header, which may need reopening for edit. A zero does
        // not overwrite one set by an earlier line.
        if (Cod(cmd, "Gratie") != 0)
        {
            if (ManevraMaster->State() == dsBrowse)
                ManevraMaster->Edit();
            Copiaza(cmd, "Gratie", ManevraMaster.get(), "Gratie");
        }
    }
    else if (ofe)
        Copiaza(ofe, "ZileC", l, "Zile");
    else
        l->FieldByName("Zile")->SetAsInteger(AnalizaTermenPlata(KConstZilePlata, int32_t(HI("ScadentaV")),
                                                                int32_t(Cod(r, "TermenPlata")), TipTermenPlata));
    if (QlvDataPanelFrm)
        QlvDataPanelFrm->ClearInfo();
    // An automatic run keeps the proposed quantity and asks nothing. A refusal drops the line
    // before any stock is locked.
    if (!automat && !CantitateIntrodusa(r))
    {
        l->Cancel();
        return;
    }
    // The quantity window may have posted the line, and the steps below write to it.
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    // with negative stock the internal order's quantity is what may be taken, a return's below zero too
    double cantReal = InclusivStocnegativ ? (intern ? restIntern : Real(l, "Cant"))
                                          : std::max(0.0, stocReal - rezAlte);
    // The limit now narrows to the order's or offer's remainder. With 10 in stock, 3 reserved by
    // others and 5 still ordered, 10 - 3 = 7 becomes 5. With InclusivStocnegativ the order's
    // remainder is used whatever the stock.
    if (cmd)
    {
        const double cantCmd = KantDeStinsDePecomanda(linieCmd);
        if (InclusivStocnegativ || cantCmd <= cantReal)
            cantReal = cantCmd;
    }
    else if (ofe)
    {
        const double cantOf = Real(ofe, "Cant") - SelArtOferta->CantStinsapegenerator;
        if (cantOf <= cantReal)
            cantReal = cantOf;
        SelArtOferta->CantStinsapegenerator += cantReal;
    }
    // Tested against zero, not for a positive value, so a negative quantity still passes when
    // negative stock is allowed. Zero cancels the line.
    if (cantReal != 0)
    {
        // Only an excess is corrected: 12 entered against 7 available becomes 7, while 4 stays 4.
        if (Real(l, "Cant") > cantReal)
        {
            Avertizare(Format("Cantitatea preluata este mai mare decat stocul real la aceasta (%s) ## Voi prelua in "
                              "limita stocului disponibil",
                              {FormatFloat("0.00#", cantReal)}));
            l->FieldByName("Cant")->SetAsFloat(cantReal);
        }
        l->Post();
        Preluat = true;
        // Written after the quantity is final, since the part covered by the reservation cannot
        // exceed it: 6 reserved and a line of 4 give 4.
        if (cmd && rezCur > 0)
        {
            l->Edit();
            l->FieldByName("CantRezervat")->SetAsFloat(std::min(rezCur, Real(l, "Cant")));
            l->Post();
        }
    }
    else
    {
        if (!mute)
            Avertizare("Datorita lucrului in retea, stocul la aceasta pozitie  nu mai este disponibil");
        l->Cancel();
    }
    if (Preluat)
    {
        // The lock uses the posted quantity and comes before pricing, so the stock is held while
        // the user may still be asked for a price.
        LockStocCant(stoc, ser, Real(l, "Cant"), Qlv32_MainSQLConnection);
        l->Edit();
        // The price source depends on the type: purchase price for 2, registered price for 14 and
        // 24. Type 23 tries the price category first and falls back on the registered price. The
        // rest follow the order or offer, then SolvePret, then the user.
        switch (TipDoc)
        {
        case 2:
            l->FieldByName("Pret")->SetAsFloat(Real(l, "PretAchiz"));
            break;
        case 14:
        case 24:
            l->FieldByName("Pret")->SetAsFloat(Real(l, "PretInreg"));
            break;
        case 23:
            // The line is posted before SolvePret and reopened after it, as in the default branch.
            l->Post();
            if (HI("CodCatPret") != 0)
                SolvePret();
            l->Edit();
            if (Real(l, "Pret") == 0)
                l->FieldByName("Pret")->SetAsFloat(Real(l, "PretInreg"));
            break;
        default:
            if (cmd)
            {
                // With a currency on the header the order's own price is used, otherwise the one
                // worked out by the order chooser.
                double pret = HI("CodMoneda") != 0 ? Real(cmd, "Pret") : SelCmdCl->GetPretPreluat();
                const double adDim = Real(cmd, "AdDim");
                // The addition is taken out of the price and kept apart in AdDim: 110 with an
                // addition of 10 becomes 110 / 1.10 = 100.
                if (adDim != 0)
                    pret /= (adDim + 100) / 100;
                pret = RoundPret(pret, int(Cod(l, "Rotunjire")));
                l->FieldByName("Pret")->SetAsFloat(pret);
                if (adDim != 0)
                    l->FieldByName("AdDim")->SetAsFloat(adDim);
                const double disc = Real(cmd, "ProcDisc");
                l->FieldByName("Discount")->SetAsFloat(disc);
                // The discount's value covers the whole line: 5 percent of a price of 100 for 4
                // units is 20.
                l->FieldByName("ValDiscount")->SetAsFloat(disc / 100 * pret * Real(l, "Cant"));
                Copiaza(cmd, "Den_ClaseA", l, "Den_ClaseA");
            }
            else if (ofe)
            {
                double pret = Real(ofe, "Pret");
                const int64_t moneda = Cod(ofe, "Moneda");
                // A foreign currency offer is converted only when the header has no currency: 10
                // at a rate of 5 gives 50. A missing or zero rate counts as 1, which leaves the
                // amount unconverted.
                if (HI("CodMoneda") == 0 && moneda != 0)
                {
                    double curs = 1;
                    TMemTable *mc = SelArtOferta->ManCursuri.get();
                    if (mc && mc->Active() && mc->Locate("CodMoneda", Variant(static_cast<long long>(moneda)), {}))
                        curs = Real(mc, "Curs");
                    if (curs == 0)
                        curs = 1;
                    pret = RoundPret(pret * curs, int(moneda));
                }
                const double adaos = Real(ofe, "ProcAdaos");
                if (adaos != 0)
                    pret /= (adaos + 100) / 100;
                l->FieldByName("Pret")->SetAsFloat(pret);
                if (adaos != 0)
                    l->FieldByName("AdDim")->SetAsFloat(adaos);
                const double disc = Real(ofe, "ProcDiscount");
                l->FieldByName("Discount")->SetAsFloat(disc);
                l->FieldByName("ValDiscount")->SetAsFloat(disc / 100 * pret * Real(l, "Cant"));
                // Delivery is due the offer's number of days after the document date.
                l->FieldByName("TermenLivrare")
                    ->SetAsDateTime(ManevraMaster->FieldByName("DataDoc")->AsDateTime() + double(Cod(ofe, "ZileL")));
                Copiaza(ofe, "Den_ClaseA", l, "Den_ClaseA");
            }
            l->Post();
            // An order or offer price that is not zero is kept. Only a line still without a price
            // goes through SolvePret.
            if (Real(l, "Pret") == 0)
                SolvePret();
            l->Edit();
            // The user is asked last, and never during an automatic run, where the line may
            // therefore keep a zero price.
            if (!automat && Real(l, "Pret") == 0)
            {
                if (CerePret)
                    CerePret();
                else
                    TQlvDataPanelFrm::Execute(this, DSManFact, "Pret", "Pret|", nullptr, (Width() - 300) / 2,
                                              Height() / 2, "GenFacturi", nullptr, false, false, false, String(),
                                              nullptr, false);
                if (l->State() != dsEdit && l->State() != dsInsert)
                    l->Edit();
            }
            break;
        }
        l->Post();
        // The link row copies the line's index and quantity, so it is written after the line is
        // posted.
        if (cmd)
            PreiaRivuVid(cmd, echiv);
        else if (intern)
            PreiaRivuVidInterna(intern);
    }
    // the row shows the server's stock net of every lock, less what other orders reserved
    if (r->State() != dsEdit && r->State() != dsInsert)
        r->Edit();
    // Done for a cancelled line too, so the picker shows what other sessions have left.
    r->FieldByName("Stoc")->SetAsFloat(GetStocReal(stoc, ser) - rezAlte);
    r->Post();
    // Comes after pricing, which would otherwise overwrite it. With the constant at 2 the gift
    // keeps its price and gets a discount of -100; otherwise its price becomes 0.
    if (Preluat && FromAcordareCadou)
    {
        l->Edit();
        l->FieldByName("Cadou")->SetAsInteger(1);
        if (Constanta("PretCadouZero") == 2)
            l->FieldByName("Discount")->SetAsFloat(-100);
        else
            l->FieldByName("Pret")->SetAsFloat(0);
        l->Post();
    }
    if (Preluat)
        CheckTaxeAccize();
    OpresteDupaRand(cmd, echiv, ofe, intern);
}

// Decides after each row whether the picker should go on. It stops when the gift, offer, internal
// order or client order is covered; a source not yet covered lets the next batch be offered.
void TEGenFact::OpresteDupaRand(TDataSet *Cmd, TDataSet *Echiv, TDataSet *Ofe, TDataSet *Intern)
{
    if (FromAcordareCadou && CantObiectCadou <= 0)
    {
        StopPreluare();
        return;
    }
    // Without a client order, a covered offer closes the picker and is marked as served. A covered
    // internal order only lowers ProcessLines and leaves the picker open.
    if (!Cmd || !ESelFromStoc)
    {
        if (Ofe && Real(Ofe, "Cant") <= SelArtOferta->CantStinsapegenerator)
        {
            StopPreluare();
            // the offer line shows what the lines took, served
            if (Ofe->State() != dsEdit && Ofe->State() != dsInsert)
                Ofe->Edit();
            Ofe->FieldByName("Cant")->SetAsFloat(SelArtOferta->CantStinsapegenerator);
            Ofe->FieldByName("PrelDinStoc")->SetAsInteger(2);
            Ofe->Post();
        }
        else if (Intern && ESelFromStoc &&
                 (InclusivStocnegativ ||
                  Real(Intern, "Cant") <= CmdPreluatPeGenerator(Cod(Intern, "CodCmdProdMat"))))
            ESelFromStoc->ProcessLines = false;
        return;
    }
    // Coverage is measured as at the start of DoSelectArt, but now includes the line just taken.
    const int64_t linie = Cod(Cmd, "CodLinieStinsa");
    const bool acoperit = Echiv ? Real(Echiv, "Cant") == CmdPreluatPeGeneratorArtEkiv(linie, Cod(Echiv, "CodObiectEchiv"))
                                : Real(Cmd, "Preluat") == CmdPreluatPeGenerator(linie);
    // the second automatic pass ends at the last row whatever is left
    const bool ultimul = ESelFromStoc->fromSpeedButton && StocLocal->RecNo() == StocLocal->RecordCount() &&
                         ESelFromStoc->Parcurgere == 2;
    if (acoperit || ultimul)
        StopPreluare();
}

// Returns the scanned order only while its dialog exists with an open, non-empty table. Callers
// take null as no internal order.
TDataSet *TEGenFact::ComandaInterna() const
{
    TDataSet *m = EScanRivuVidInterna ? EScanRivuVidInterna->Man.get() : nullptr;
    return m && m->Active() && !m->IsEmpty() ? m : nullptr;
}

// Marks the line as serving the internal order and records how much of it was settled. ManevraFact
// must still stand on the line just posted.
void TEGenFact::PreiaRivuVidInterna(TDataSet *Intern)
{
    TDataSet *l = ManevraFact.get();
    l->Edit();
    l->FieldByName("CodLinieComanda")->SetAsLargeInt(Cod(Intern, "CodCmdProdMat"));
    l->FieldByName("NrDocLink")->SetAsString("CI" + Sir(Intern, "NrDoc"));
    Copiaza(Intern, "ObsDoc", l, "Obs");
    Copiaza(Intern, "ObsArticol", l, "ObsArticol");
    l->FieldByName("NrDocLans")->SetAsString("L." + Sir(Intern, "NrDocLans"));
    l->Post();
    // The link finds its line through IndexLocal, and the settled quantity is the line's final
    // one, after any capping.
    TDataSet *k = ManLink.get();
    k->Append();
    k->FieldByName("CodIes1")->SetAsLargeInt(Cod(l, "IndexLocal"));
    k->FieldByName(CampCodLinieComanda())->SetAsLargeInt(Cod(Intern, "CodCmdProdMat"));
    k->FieldByName("Cant")->SetAsFloat(Real(l, "Cant"));
    k->Post();
}

// Does for a client order what PreiaRivuVidInterna does for an internal one, and also handles a
// line served from an equivalent article.
void TEGenFact::PreiaRivuVid(TDataSet *Cmd, TDataSet *Echiv)
{
    TDataSet *l = ManevraFact.get();
    l->Edit();
    l->FieldByName("CodLinieComanda")->SetAsLargeInt(Cod(Cmd, "CodLinieStinsa"));
    l->FieldByName("NrDocLink")->SetAsString(Sir(Cmd, "PrefixDoc") + Sir(Cmd, "NrDoc"));
    Copiaza(Cmd, "ObsDoc", l, "Obs");
    Copiaza(Cmd, "ObsArticol", l, "ObsArticol");
    // The launch number is optional here; without it the field is left alone rather than holding a
    // bare prefix.
    if (!Sir(Cmd, "NrDocLans").isEmpty())
        l->FieldByName("NrDocLans")->SetAsString("L." + Sir(Cmd, "NrDocLans"));
    // The line itself carries the equivalent, so the ordered article and the parity between the
    // two are kept beside it.
    if (Echiv)
    {
        Copiaza(Echiv, "Paritate", l, "ParitateOrig");
        Copiaza(Cmd, "CodObiect", l, "CodObiectOrig");
    }
    l->Post();
    TDataSet *k = ManLink.get();
    k->Append();
    // the line first: the quantity written next locks the settled quantity under it
    k->FieldByName("CodIes1")->SetAsLargeInt(Cod(l, "IndexLocal"));
    k->FieldByName(CampCodLinieComanda())->SetAsLargeInt(Cod(Cmd, "CodLinieStinsa"));
    // For an equivalent the link holds two quantities: CantArtEchiv from the equivalent's Cant,
    // and Cant from CantEchivalata. Otherwise Cant is simply the line's quantity.
    if (Echiv)
    {
        k->FieldByName("DinEchivalente")->SetAsInteger(1);
        Copiaza(Echiv, "Cant", k, "CantArtEchiv");
        Copiaza(Echiv, "Paritate", k, "ParitateOrig");
        Copiaza(Echiv, "CodObiectEchiv", k, "CodObiectEchiv");
        Copiaza(Echiv, "CantEchivalata", k, "Cant");
    }
    else
        k->FieldByName("Cant")->SetAsFloat(Real(l, "Cant"));
    k->Post();
}
