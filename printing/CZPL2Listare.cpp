// Printing runs of the label printer designer: the current label or a range, each label written to
// "Eticheta.txt" and delivered whole to the port before the next one is written.
#include "printing/CZPL2.h"

#include "printing/CEplZplPrn.h"
#include "printing/CZPL2Port.h"

#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <memory>

namespace
{
// Has to name the same file as ScrieFisier in the stream code, which builds this path on its own;
// change both together.
String FisierEticheta() { return ManDrive + "Eticheta.txt"; }

// The dialog is the unit's global while the caller uses it, and freed in every case
struct DialogSetari
{
    std::unique_ptr<TEEpl2Prn> d;
    DialogSetari(TComponent *Owner, TTipImprimanta Tip, int ListId, int ListVer)
        : d(NewForm<TEEpl2Prn>(Owner, Tip))
    {
        d->ListID = ListId;
        d->ListVer = ListVer;
        // SetariListare reads the user's choices through this global, so it has to be set before a
        // stream is built.
        EEpl2Prn = d.get();
    }
    // A destructor's body runs before the members are destroyed, so the global is already null
    // when d frees the dialog.
    ~DialogSetari() { EEpl2Prn = nullptr; }
};
} // namespace

// Works through the global dialog pointer: inside the lifetime of a DialogSetari it returns what
// the user entered, at other times the defaults of the structure.
TSetariListareEticheta TEZPL2::SetariListare() const
{
    TSetariListareEticheta s;
    if (!EEpl2Prn)
        return s;
    s.Randuri = EEpl2Prn->SRanduri->Value();
    s.Directie = EEpl2Prn->GDirectie->ItemIndex();
    s.TipGap = EEpl2Prn->GTipGap->ItemIndex();
    s.Exemplare = EEpl2Prn->Sexemplare->Value();
    s.MS = EEpl2Prn->SMS->Value();
    s.MD = EEpl2Prn->SMD->Value();
    s.Dist = EEpl2Prn->SDist->Value();
    return s;
}

namespace
{
// The layout as the designer holds it becomes the stored one before printing; the session's pending work is
// committed first, as the save command does
void SalveazaInainte(TEZPL2 &f)
{
    if (!f.NeedSaveSablon)
        return;
    Qlv32_MainSQLConnection->ExecuteDirect("COMMIT");
    f.SalveazaCaSablon();
    f.IncarcaSablon();
    f.AplicaSablon();
}
} // namespace

void TEZPL2::BPrintClick(TObject *)
{
    // Tested before anything is saved or opened, so an empty label leaves the stored layout as it
    // was.
    if (Elemente().empty())
    {
        MultiLangMsgDlg("Eticheta nu contine nici un element !##Nu am ce lista !!", "Eroare", mtError, taCenter,
                        {mbOK}, mbOK, 0);
        return;
    }
    SalveazaInainte(*this);
    DialogSetari s(this, FTipImprimanta, ListId(), ListVer());
    // -1 stands for "no count in the record" and leaves the dialog's own value; 0 is a real count
    // and is passed on.
    if (LBLTBL1 && NrExemplareEticheta() >= 0)
        s.d->Sexemplare->SetValue(NrExemplareEticheta());
    if (s.d->ShowModal() != mrOk)
        return;
    // Only the EPL2 writer can refuse a label; the ZPL writer reports failure by throwing, so the
    // flag stays true for it.
    bool scris = true;
    if (FTipImprimanta == tiZPL2)
        CopieElementeZPLInFisier(false);
    else
        scris = CopieElementeEPLInFisier(false);
    if (!scris)
        return;
    const String port = s.d->LPT->Text();
    const TCursor old = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    try
    {
        if (IsComPort(port))
        {
            InitComPort(port);
            try
            {
                ListeazaLaCom();
            }
            catch (...)
            {
                // CloseComPort keeps its own errors to itself, so the rethrow below carries the
                // error that stopped the print.
                CloseComPort();
                throw;
            }
            CloseComPort();
        }
        else
            SendLabelFile(port, FisierEticheta(), nullptr);
    }
    catch (...)
    {
        Screen->SetCursor(old);
        throw;
    }
    Screen->SetCursor(old);
}

void TEZPL2::BPrintAllClick(TObject *)
{
    // While a run is on, the same button means stop. The click gets here through ProcessMessages
    // inside the loop of ListeazaInterval; clearing InListare ends that loop at its next test, so
    // the label in hand still goes out.
    if (InListare)
    {
        Application->ProcessMessages();
        if (MultiLangMsgDlg("Doresti sa opresti listarea ?", "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo},
                            mbNo, 0) == mrYes)
            InListare = false;
        return;
    }
    SalveazaInainte(*this);
    DialogSetari s(this, FTipImprimanta, ListId(), ListVer());
    s.d->ListAll = true;
    const int n = LBLTBL ? LBLTBL->RecordCount() : 0;
    s.d->SDeLa->SetMaxValue(n);
    s.d->sPanaLA->SetMaxValue(n);
    s.d->sPanaLA->SetValue(n);
    if (s.d->ShowModal() != mrOk)
        return;
    MargineStanga = s.d->SMS->Value();
    MargineDreapta = s.d->SMD->Value();
    DistantaEtichete = s.d->SDist->Value();
    // Set before the run because the loop tests it before its first label.
    InListare = true;
    if (BPrintAll)
        BPrintAll->SetCaption("Stop listare");
    // Called on the normal and on the failing way out; if the flag stayed set, the next click
    // would be taken for a request to stop.
    auto gata = [this] {
        InListare = false;
        if (BPrintAll)
            BPrintAll->SetCaption("Listez &Toate etichetele");
    };
    try
    {
        ListeazaInterval(s.d->SDeLa->Value(), s.d->sPanaLA->Value(), s.d->LPT->Text());
    }
    catch (...)
    {
        gata();
        throw;
    }
    gata();
}

void TEZPL2::ListeazaInterval(int DeLa, int PanaLa, const String &Port)
{
    // Record numbers count from 1. The missing table is tested first, so RecordCount is not called
    // through a null pointer.
    if (!LBLTBL || DeLa < 1 || DeLa > LBLTBL->RecordCount())
    {
        MultiLangMsgDlg(String("Nu exista eticheta cu numarul de ordine %s").replace("%s", IntToStr(DeLa)), "Eroare",
                        mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    LBLTBL->SetRecNo(DeLa);
    const bool com = IsComPort(Port);
    // DoListare: one label, delivered whole before the next is written
    auto doListare = [&](bool scris) {
        // A refused label is skipped without sending or waiting, and the run goes on with the next
        // record.
        if (!scris)
            return;
        if (com)
            ListeazaLaCom();
        else
            SendLabelFile(Port, FisierEticheta(), nullptr);
        // Read again for each label, so a change made during the run counts from the next one: "2"
        // waits 2000 ms, "0" does not wait, "abc" waits 1000 ms.
        const int secunde = DelaySeconds(EDelay ? EDelay->Text() : String("1"));
        if (secunde > 0)
            Sleep(uint32_t(secunde) * 1000u);
    };
    // Opened once for the whole range. It stands outside the try because a failed open leaves
    // ComPort null and nothing to close.
    if (com)
        InitComPort(Port);
    try
    {
        // Both ends are included: 3 to 5 prints records 3, 4 and 5. The end of the table stops the
        // run earlier, and an end below the start prints nothing.
        for (int contor = DeLa; InListare && !LBLTBL->Eof() && contor <= PanaLa; ++contor)
        {
            // Lets the window handle a click on the stop button between two labels; without it
            // InListare could not change during the loop.
            Application->ProcessMessages();
            bool scris = true;
            if (FTipImprimanta == tiZPL2)
                CopieElementeZPLInFisier(true);
            else
                scris = CopieElementeEPLInFisier(true);
            doListare(scris);
            LBLTBL->Next();
        }
    }
    catch (...)
    {
        if (com)
            CloseComPort();
        throw;
    }
    if (com)
        CloseComPort();
}

void TEZPL2::InitComPort(const String &Port)
{
    // Frees a line left from an earlier run before the pointer is overwritten, and leaves it null
    // should the open below throw.
    CloseComPort();
    // an open that fails stops the print
    ComPort = OpenLabelLine(Port);
}

void TEZPL2::ListeazaLaCom()
{
    if (!ComPort)
        throw platform::ERawPrintError("Label printer: the serial line is not open");
    SendLabelToLine(*ComPort, FisierEticheta());
}

void TEZPL2::CloseComPort()
{
    // Close lets the written bytes leave first, so closing loses nothing
    try
    {
        if (ComPort)
            ComPort->Close();
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("CloseComPort");
    }
    // Reached even when Close failed. Deleting null does nothing, and the reset pointer lets the
    // method be called again without a second delete.
    delete ComPort;
    ComPort = nullptr;
}
