// Reservations taken from a text file: a warehouse or an outside system names, line by line, the article, the
// batch and the quantity to reserve for the order; the file is checked whole, every reservation of the order is
// dropped, each article's total goes on its first order line, and the automatic take-over from stock resolves them
// on exactly the named batches, each batch capped by what the file left of it.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/WinOpenDlg.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "retail/fiscal/EmulDRV.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsPrelCant.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <map>
#include <memory>

using comandfrm::Cod;

void TFrmComenzi::BPrelRezClick(TObject *)
{
    if (ArataMeniuRezervari)
        ArataMeniuRezervari(PopUpAddRez, BPrelRez);
    else
        DoPopUpFromButton(BPrelRez, PopUpAddRez);
}

void TFrmComenzi::Preluarerezervaridinfisiertext1Click(TObject *)
{
    PreiaRezervariTxt();
}

void TFrmComenzi::PreiaRezervariTxt()
{
    // the lines of a browsed order cannot take the reserved quantities: nothing is read
    if (!InEditareSauSemn(BPrelRez))
        return;
    // 1
    String fisier = ConstantaText("DirImpRezStoc");
    if (!Open_FileName("Fisiere text|*.txt", fisier))
        return;
    // 2: a byte-order mark says UTF-8 or UTF-16; without one, UTF-8 text is taken as such, else windows-1250
    TStringList linii;
    try
    {
        linii.LoadFromFile(fisier);
    }
    catch (const Exception &e)
    {
        comandfrm::Eroare("Nu pot citi fisierul " + fisier + "##" + e.Message());
        return;
    }
    // 3-4
    if (DateValideRezervari(&linii))
        DoPrelRezervari();
}

bool TFrmComenzi::DateValideRezervari(TStrings *Linii)
{
    // 1
    const bool peIntern = Constanta("ImpDateCheieArt") == 2;
    std::map<String, int64_t> index;
    {
        auto q = qlvtools::OpenSql("SELECT  CODOBIECT, CODEXTERN, CODINTERN  FROM NARTOBJ", Qlv32_MainSQLConnection);
        for (q->First(); !q->Eof(); q->Next())
        {
            const String cheie = q->Fields(peIntern ? 2 : 1)->AsString();
            if (!cheie.isEmpty())
                index.emplace(cheie, q->Fields(0)->AsLargeInt());
        }
    }
    // 2
    EmptyListaRezervStoc();
    // a refused file leaves nothing behind to cap later take-overs
    struct Refuz
    {
        TFrmComenzi *F;
        bool Acceptat = false;
        ~Refuz()
        {
            if (!Acceptat)
                F->EmptyListaRezervStoc();
        }
    } refuz{this};
    std::vector<String> mesaje;
    for (int i = 0; i < Linii->Count(); ++i)
    {
        // 3
        TStringList campuri;
        emuldrv::SpargeLinie(Linii->Strings(i), u';', &campuri);
        if (campuri.Count() < 3)
        {
            comandfrm::Eroare("Fisierul selectat nu respecta structura asteptata");
            return false;
        }
        const String id = campuri.Strings(0), serie = campuri.Strings(1);
        const String cant = StringReplace(campuri.Strings(2), ".", ",", {rfReplaceAll});
        // 4
        const auto gasit = index.find(id);
        if (id.isEmpty())
            mesaje.push_back("ID articol necompletat ... ");
        else if (gasit == index.end())
            mesaje.push_back("ID articol necunosctut ... " + id);
        if (serie.isEmpty())
            mesaje.push_back("Serie necompletata ... Articol : " + id);
        double valoare = 0;
        if (!emuldrv::IsFloat(cant) || !TryStrToFloat(cant, valoare, FormatSettings()))
            mesaje.push_back("Cantitate eronata ... Articol : " + id);
        // 5
        if (!mesaje.empty())
            continue;
        const String obiect = IntToStr(gasit->second);
        if (ListaRezervStoc->IndexOf(obiect) < 0)
            ListaRezervStoc->Add(obiect);
        RestRezervStoc[obiect][serie] += valoare;
    }
    // 6
    if (!mesaje.empty())
    {
        std::unique_ptr<TEartNeidentif> n(new TEartNeidentif(Application));
        for (const String &s : mesaje)
            n->Memo1->Lines()->Add(s);
        n->ShowModal();
        return false;
    }
    refuz.Acceptat = true;
    return true;
}

void TFrmComenzi::DoPrelRezervari()
{
    TDataSet *l = Linii();
    // 1
    struct Comutator
    {
        bool &F;
        explicit Comutator(bool &f) : F(f) { F = true; }
        ~Comutator() { F = false; }
    } comutator(PrelRezervariDinTxt);
    // 2
    if (PrelObj && !l->IsEmpty())
    {
        comandfrm::TFaraGrila fara(LArtDoc);
        PrelObj->UnSelectAll(tTopBottom);
    }
    // 3: each article's whole quantity on its first order line
    for (int i = 0; i < ListaRezervStoc->Count(); ++i)
    {
        const String obiect = ListaRezervStoc->Strings(i);
        double total = 0;
        if (const auto a = RestRezervStoc.find(obiect); a != RestRezervStoc.end())
            for (const auto &[serie, cant] : a->second)
                total += cant;
        const int64_t cod = StrToInt64Def(obiect, 0);
        bool gasit = false;
        for (l->First(); !l->Eof(); l->Next())
            if (Cod(l, "CodObiect") == cod)
            {
                gasit = true;
                break;
            }
        if (!gasit)
            continue;
        intrarifrm::Edit(l);
        l->Fields(fCOMANDA1_Rezervat)->SetAsFloat(total);
        intrarifrm::Post(l);
    }
    // 4
    BPrelAutClick(BPrelAut);
}
