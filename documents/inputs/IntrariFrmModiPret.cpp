// The input document window's price commands: the new prices of the document's receptions carried to the other
// stock of their articles (in the receptions' management units or in those the user ticks), and the lines' prices
// taken from the partner's valid contracts.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "documents/QlvDBDocObj.h"
#include "documents/linesources/SelArtContract.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "tools/ModifPret.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

using namespace intrarifrm;

// Tip 1 takes the management units from the document's own receptions; any other value goes
// through SetListaGestModiPret. Both then run the same modification.
void TFrmIntrari::DoModiPret(int Tip)
{
    // A working month before the current one is refused; the same or a later month passes. This
    // return comes before the guard below exists, so a refusal leaves the price flag alone.
    if (g_AnLuna && g_AnLuna->Lucru().Cod() < g_AnLuna->Curent().Cod())
    {
        MultiLangMsgDlg("Luna inchisa", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // the month's price flag is cleared whatever the modification did
    struct Final
    {
        ~Final() { Reset_Luna_Flags("PRETM_FLG"); }
    } final;
    TDataSet *h = Modul()->IntrTable;
    // Emptied before either branch prepares the units, so rows of an earlier run cannot mix with
    // this one.
    CurataTabla("TMP_MANEVRA");
    if (Tip == 1)
    {
        // Collecting the units on a clone keeps the window's reception cursor where it was.
        TMemTable nir(nullptr);
        nir.CloneCursor(*Modul()->NIR);
        SetCoduriFiltru(&nir, "GEST", tfAll, true);
    }
    else
        SetListaGestModiPret(TipDoc(), h->Fields(fINTRARI_CodIntr)->AsLargeInt());
    ModiPretDePeNIR(h->Fields(fINTRARI_CodIntr)->AsLargeInt(), h->Fields(fINTRARI_DataDoc)->AsDateTime(),
                    Modul()->NirStoc, Modul()->NIR);
}

// ---- prices from contracts ----

int TFrmIntrari::AlegePretContract(const String &Titlu, const std::vector<String> &Variante)
{
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption(Titlu);
    // The caller uses the returned index to find the price in a parallel list, so the choices must
    // stay in the order given; a sorted list would return another contract's price.
    dlg.SetSorted(false);
    for (const String &v : Variante)
        dlg.Add(v, nullptr);
    return dlg.Execute(BAddSpec);
}

// Walks the document lines from last to first and looks up each article among the partner's valid
// contracts. One match is applied directly, several are offered to the user, and none leaves the
// line unchanged.
void TFrmIntrari::Preluarepreturidincontracte1Click(TObject *Sender)
{
    if (auto *m = dynamic_cast<TMenuItem *>(Sender); m && SpeedBtnObj)
        SpeedBtnObj->SpeedBTN_LastMenuItem = m;
    TDataSet *h = Modul()->IntrTable, *l = Modul()->Intrari1;
    // While this flag is held, DsLivrTotDataChange does not carry delivery purchase prices back to
    // the lines.
    TGarda g(flgFromImport);
    Post(l);
    TESelArtContract c(TipDoc(), h->Fields(fINTRARI_Partener)->AsLargeInt(),
                       h->Fields(fINTRARI_CodLocatie)->AsLargeInt(), h->Fields(fINTRARI_DataDoc)->AsDateTime(), h, l,
                       0);
    TDataSet *k = c.Contracte;
    if (!k->Active() || k->IsEmpty())
    {
        MultiLangMsgDlg("Nu gasesc contracte valabile pentru clientul curent", String(), mtInformation, taCenter,
                        {mbOK}, mbOK, 0);
        return;
    }
    // Clears the contract filter on every exit, exceptions included. It must be declared after c,
    // which supplies k, so that it is destroyed first.
    struct Final
    {
        TDataSet *k;
        ~Final()
        {
            k->SetFiltered(false);
            k->SetFilter(String());
        }
    } final{k};
    for (l->Last(); !l->Bof(); l->Prior())
    {
        const String tl = l->Fields(fINTRARI1_TipLinie)->AsString();
        // Only lines of type "=" and "S" are priced; all other types keep their price and percent.
        if (tl != "=" && tl != "S")
            continue;
        k->SetFilter("CodObiect = " + IntToStr(l->Fields(fINTRARI1_CodObiect)->AsLargeInt()));
        k->SetFiltered(true);
        // The count is taken under the filter, so it is the number of contract rows for this
        // article alone.
        const int n = k->RecordCount();
        const double par = l->Fields(fINTRARI1_Paritate)->AsFloat();
        double pu = 0, adDim = 0;
        if (n == 1)
        {
            k->First();
            const double parContr = k->FieldByName("Paritate")->AsFloat();
            // A contract without parity cannot be converted, so the line is skipped rather than
            // divided by zero.
            if (parContr == 0)
                continue;
            // Converts from the contract's parity to the line's: price 10 at contract parity 5 on
            // a line with parity 2 becomes 2 * 10 / 5 = 4.
            pu = par * k->FieldByName("Pret")->AsFloat() / parContr;
            adDim = k->FieldByName("AdDim")->AsFloat();
        }
        else if (n > 1)
        {
            std::vector<String> variante;
            // Runs parallel to variante: both lists must grow together in this loop, since the
            // chosen index is applied to this one.
            std::vector<std::pair<double, double>> valori;
            for (k->First(); !k->Eof(); k->Next())
            {
                String s = "Pret " + FormatFloat("0.00##", k->FieldByName("Pret")->AsFloat()) + " " + " Contr." +
                           k->FieldByName("NrDoc")->AsString() + "/(" + k->FieldByName("DataStart")->AsString() +
                           " - " + k->FieldByName("DataStop")->AsString() + ")";
                if (!k->FieldByName("Obs")->AsString().isEmpty())
                    s += "/" + k->FieldByName("Obs")->AsString();
                variante.push_back(s);
                valori.emplace_back(k->FieldByName("Pret")->AsFloat(), k->FieldByName("AdDim")->AsFloat());
            }
            const int ales = AlegePretContract(
                Format("Alege pret din contract pentru %s", {l->Fields(fINTRARI1_DenObiect)->AsString()}), variante);
            // A cancelled choice skips only this line; the walk goes on with the next one, and
            // lines already posted keep their new prices.
            if (ales < 0 || ales >= int(valori.size()))
                continue;
            // the chosen price takes only the line's parity
            pu = par * valori[size_t(ales)].first;
            adDim = valori[size_t(ales)].second;
        }
        else
            continue;
        // the percent is written past the line rules (its rule would price the line from its original price and
        // the engine posts the line under it); the price then goes through them
        Edit(l);
        {
            TGarda s(SkipDtCh);
            l->Fields(fINTRARI1_AdDim)->SetAsFloat(adDim);
        }
        l->Fields(fINTRARI1_PU)->SetAsFloat(pu);
        Post(l);
    }
}
