// A cash-register receipt generated from the order's lines closed on the register: one receipt line per line, or
// per reservation of the line so that it sells from the reserved stock position; sales first, returns after them.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/generator/AddNewDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "retail/emulation/EmulareCMDB.h"
#include "retail/touchpos/VPosDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

#include <cmath>

using namespace comandfrm;

namespace
{
// The receipt tables of the screen in use: the touch point of sale's or the keyboard emulation's.
struct TModulBon
{
    // Both tables stay null when the module of the chosen screen does not exist, which is what the
    // bool conversion tests. FromComanda points to the module's own flag, so writing through a
    // copy of this struct changes the module.
    TDataSet *Antet = nullptr, *Linii = nullptr;
    bool *FromComanda = nullptr;
    explicit operator bool() const { return Antet != nullptr; }
};

TModulBon ModulBon(bool TouchScreen)
{
    if (TouchScreen)
        return VPosDB ? TModulBon{VPosDB->Emulare, VPosDB->Emulare1, &VPosDB->FromComanda} : TModulBon{};
    return EmulareDB ? TModulBon{EmulareDB->Emulare, EmulareDB->Emulare1, &EmulareDB->FromComanda} : TModulBon{};
}

// The receipt lines made from lines of the order.
int64_t BonuriEmise(int64_t CodComanda)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Counts receipt lines, not receipts: one receipt with three lines of the order gives 3. COUNT
    // always returns a row, so the result is read without testing for empty.
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.EMULARE1 E1, <OWNER>.COMANDA1 C1 WHERE E1.CODCOMANDA1 = C1.CODCOMANDA1 "
                 "AND C1.CODCOMANDA = " +
                 IntToStr(CodComanda));
    q.Open();
    return q.Fields(0)->AsLargeInt();
}

void SetFromComanda(bool TouchScreen, bool Val)
{
    // The module is looked up at each call and not kept, as it may exist at one call and not at
    // the other; without it nothing is set.
    if (TModulBon m = ModulBon(TouchScreen))
        *m.FromComanda = Val;
}
} // namespace

void TFrmComenzi::LeagaCmdPos()
{
    if (TMenuItem *i = Meniu("Generare bon la casa de marcat"))
        i->OnClick = [this](TObject *s) { Generareebonlacasademarcat1Click(s); };
    if (packingBtn)
    {
        packingBtn->SetHint("Packing list");
        packingBtn->OnClick = [this](TObject *s) { packingBtnClick(s); };
    }
    for (const char *c : {"Export varianta .TXT(Comanda client)", "Export varianta .TXT(Comanda interna)"})
        if (TMenuItem *i = Meniu(c))
            i->OnClick = [this](TObject *s)
            {
                // ComandaMeniu goes before the handler itself, here and for the import below.
                ComandaMeniu(s);
                ExportTXT1Click(s);
            };
    if (TMenuItem *i = Meniu("Import sistem de productie din aplicatii externe"))
        i->OnClick = [this](TObject *s)
        {
            ComandaMeniu(s);
            ImportSysProdClick(s);
        };
    if (!AlegeTipCasaMarcat)
        AlegeTipCasaMarcat = [this](int32_t &Tip)
        {
            // Tip is written only after a register type was chosen; on a refusal it keeps its
            // value and the false result stops the receipt.
            TTipCasaEmul t{};
            if (!GetTipCasaMarcat(this, t))
                return false;
            Tip = int32_t(t);
            return true;
        };
}

// The checks go from the cheapest to the one that asks the user: closed order, no line for the
// register, receipt already issued, register type. Only after all of them is the generator
// created, and it calls GenerareBonEmulTastatura to fill the receipt.
void TFrmComenzi::Generareebonlacasademarcat1Click(TObject *)
{
    TComandDB *m = Modul();
    // 1
    if (HI("Inchisa") == 1)
    {
        MultiLangMsgDlg("``Comanda inchisa. Nu poti genera bon", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // 2: any line of the order closed on the register
    bool deListat = false;
    {
        TMemTable c(nullptr);
        c.CloneCursor(*Linii());
        // Lines hidden by a filter count as well, and the clone leaves the current line of the
        // order where it is.
        c.SetFiltered(false);
        for (c.First(); !c.Eof() && !deListat; c.Next())
            deListat = Cod(&c, "ModInchidere") == 1;
    }
    if (!deListat)
    {
        Informare("Comanda nu are resturi cu modalitate de inchidere  = \"Casa de marcat\"``");
        return;
    }
    // 3: a receipt already issued for lines of this order
    const int64_t cod = HI("CodComanda");
    // An order with no code yet skips the query. The question appears only if lines were already
    // issued, and any answer other than Yes stops here.
    if (cod >= 1 && BonuriEmise(cod) > 0 &&
        MultiLangMsgDlg("``A mai fost emis bon la casa de marcat pentru aceasta comanda. ##Continui ?", String(),
                        mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    // 4
    int32_t tipCasa = 0;
    if (!AlegeTipCasaMarcat || !AlegeTipCasaMarcat(tipCasa))
        return;
    // 5-8
    const bool touch = EmulTouchScreen;
    // Clears the flag and frees the generator on every exit, exceptions included. It keeps its own
    // copy of the screen choice, so the flag is cleared for the same kind of screen it was set
    // for, even if EmulTouchScreen changes meanwhile.
    struct TFinal
    {
        TAddNewDoc *&T;
        bool Touch;
        ~TFinal()
        {
            SetFromComanda(Touch, false);
            delete T;
            T = nullptr;
        }
    } final{TEmul, touch};
    TEmul = new TAddNewDoc(-16, tipCasa, false);
    SetFromComanda(touch, true);
    TEmul->OnGenerareDocument = [this](TObject *s) { GenerareBonEmulTastatura(s); };
    if (AdaugaBon)
        AdaugaBon(*TEmul);
    else
        TEmul->DoAdaugaDoc();
    m->ComandTable->NetRefresh();
}

// Fills the receipt header from the order, then makes the lines from the order's lines and their
// reservations. The helpers below share two cursors: l, the order's own line table, which is
// moved, and rez, a clone filtered on the current line.
void TFrmComenzi::GenerareBonEmulTastatura(TObject *)
{
    const TModulBon e = ModulBon(EmulTouchScreen);
    if (!e)
        return;
    TComandDB *m = Modul();
    TDataSet *antet = e.Antet, *bon = e.Linii;
    {
        if (antet->State() != dsEdit && antet->State() != dsInsert)
            antet->Edit();
        const int64_t part = HI("Partener");
        antet->Fields(fEMULARE_CodPart)->SetAsLargeInt(part);
        antet->Fields(fEMULARE_InfoClient)->SetAsString(GetDenumire(part, "CODPART", "DEN_PART", "NPART"));
        antet->Fields(fEMULARE_CodLocatie)->SetAsLargeInt(HI("CodLocatie"));
        antet->Fields(fEMULARE_CodPartComis)->SetAsLargeInt(HI("CodPartComis"));
        antet->Fields(fEMULARE_CodAgent)->SetAsLargeInt(HI("Agent"));
    }
    const bool cuAmanunt = HI("PretAmanunt") == 1;
    TDataSet *l = Linii();
    TMemTable rez(nullptr);
    rez.CloneCursor(*m->Livr1);
    struct TFaraFiltru
    {
        TMemTable &R;
        ~TFaraFiltru() { R.SetFiltered(false); }
    } faraFiltru{rez};

    // one receipt line from the current order line
    auto genereazaLinie = [&](double aCant, int64_t aCodNirStocRez, int64_t aCodNirSerRez, double aPretNirStoc)
    {
        const String tip = TextCamp(l, "TipLinie");
        const int64_t obiect = Cod(l, "CodObiect");
        TObiectLuna o;
        const bool areArticol = ObiectLuna(obiect, o);
        bon->Append();
        bon->Fields(fEMULARE1_CodComanda1)->SetAsLargeInt(Cod(l, "CodComanda1"));
        bon->Fields(fEMULARE1_CodObiect)->SetAsLargeInt(obiect);
        bon->Fields(fEMULARE1_DenObiect)->SetAsString(TextCamp(l, "DenObiect"));
        bon->Fields(fEMULARE1_TipLinie)->SetAsString(tip);
        // Only "=" lines get a warehouse and a stock account from the article; the warehouse on
        // the line goes first and the article's default replaces a 0.
        if (tip == "=")
        {
            int64_t gest = Cod(l, "GestAct");
            if (gest == 0 && areArticol)
                gest = o.Cod("GestImplicita");
            bon->Fields(fEMULARE1_CodGest)->SetAsLargeInt(gest);
            if (areArticol)
                bon->Fields(fEMULARE1_CodIoArt)->SetAsLargeInt(o.Cod("ContImplicit"));
        }
        bon->Fields(fEMULARE1_ProcTVA)->SetAsFloat(Real(l, "ProcTVA"));
        bon->Fields(fEMULARE1_UmSec)->SetAsLargeInt(Cod(l, "UMSec"));
        bon->Fields(fEMULARE1_DenUM)->SetAsString(TextCamp(l, "DenUM"));
        bon->Fields(fEMULARE1_Paritate)->SetAsFloat(Real(l, "Paritate"));
        bon->Fields(fEMULARE1_CodNirStocRez)->SetAsLargeInt(aCodNirStocRez);
        bon->Fields(fEMULARE1_CodNirSerRez)->SetAsLargeInt(aCodNirSerRez);
        bon->Fields(fEMULARE1_FaraStoc)->SetAsInteger(aCodNirStocRez == 0 ? 1 : 0);
        // The account is filled in only if the new line does not already have one, so a value
        // present after Append is kept.
        if ((tip == "S" || tip == "V") && areArticol && Trim(bon->Fields(fEMULARE1_ContServ)->AsString()).isEmpty())
            bon->Fields(fEMULARE1_ContServ)->SetAsString(o.Text("CONTSERVICIU"));
        const double pu = Real(l, "PU");
        // Receipt prices include VAT. A PU of 100 with 19 percent becomes 119; when PretAmanunt is
        // 1 the PU already includes it and is taken as it is.
        const double p = cuAmanunt ? pu : pu * (Real(l, "ProcTVA") / 100 + 1);
        const double p2 = QlvRound(p, 2);
        bon->Fields(fEMULARE1_PretArt)->SetAsFloat(std::fabs(p2));
        bon->Fields(fEMULARE1_Pret)->SetAsFloat(std::fabs(p2));
        // The reservation's own price is used when there is one; 0 falls back to the rounded
        // selling price, which keeps its sign here, unlike the two prices above.
        bon->Fields(fEMULARE1_PretNirStoc)->SetAsFloat(aPretNirStoc != 0 ? aPretNirStoc : p2);
        bon->Fields(fEMULARE1_Cant)->SetAsFloat(aCant);
        // Discounts are stored as zero or negative, so 5 and -5 both give -5. Subtracting from 0.0
        // keeps a missing discount at plain zero, where a minus sign in front would give negative
        // zero.
        bon->Fields(fEMULARE1_Discount)->SetAsFloat(0.0 - std::fabs(QlvRound(Real(l, "ProcDisc"), 2)));
        TMemTable livr(nullptr);
        livr.CloneCursor(*m->LivrTot);
        // Has to come after the article defaults: if the order line has a delivery, its account
        // and warehouse replace them, for any line type.
        if (livr.Locate("CodIesInt1", Variant(static_cast<long long>(Cod(l, "CodComanda1")))))
        {
            bon->Fields(fEMULARE1_CodIoArt)->SetAsLargeInt(Cod(&livr, "CodIoArt"));
            bon->Fields(fEMULARE1_CodGest)->SetAsLargeInt(Cod(&livr, "Gest"));
        }
        bon->Post();
    };
    // Splits the line by its reservations and puts the rest on a line without stock: 10 accepted
    // with reservations of 4 and 3 give lines of 4, 3 and 3. With BonDoarDinRezervari the last one
    // is left out.
    auto genereazaDinRezervari = [&]
    {
        double rest = Real(l, "CantAcceptat");
        for (rez.First(); !rez.Eof(); rez.Next())
        {
            const double c = Real(&rez, "Cant");
            genereazaLinie(c, Cod(&rez, "CodNirStoc"), Cod(&rez, "CodNirSer"), Real(&rez, "PretInreg"));
            rest -= c;
        }
        // The 0.001 limit keeps a tiny remainder from the floating-point subtractions from
        // becoming a receipt line. A rest below zero adds nothing.
        if (rest > 0 && rest >= 0.001 && !BonDoarDinRezervari)
            genereazaLinie(rest, 0, 0, 0);
    };
    auto preiaLinii = [&](bool Pozitiv)
    {
        for (l->First(); !l->Eof(); l->Next())
        {
            // Each register line falls in exactly one of the two passes, by the sign of its value;
            // a value of 0 goes with the sales.
            if (Cod(l, "ModInchidere") != 1 || (Real(l, "Valoare") >= 0) != Pozitiv)
                continue;
            // The filter is switched off while its text changes, then on again for the current
            // order line, so both the test for reservations and the loop over them see only this
            // line's rows.
            rez.SetFiltered(false);
            rez.SetFilter("CODIES1 = " + IntToStr(Cod(l, "CodComanda1")));
            rez.SetFiltered(true);
            const bool areRezervari = !rez.IsEmpty();
            // In this mode an "=" line without reservations gives no receipt line at all, while
            // other line types go on to the usual handling below.
            if (BonDoarDinRezervari && TextCamp(l, "TipLinie") == "=")
            {
                if (areRezervari)
                    genereazaDinRezervari();
                continue;
            }
            if (!areRezervari)
                genereazaLinie(Real(l, "CantAcceptat"), 0, 0, 0);
            else
                genereazaDinRezervari();
        }
    };
    // Two full passes over the lines put all returns after the sales, whatever their order in the
    // document.
    preiaLinii(true);
    preiaLinii(false);
}
