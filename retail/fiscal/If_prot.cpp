// The Optima block protocol: blocks, their checks and repetitions, the waiting-time extension and the command
// message with its answer.
#include "retail/fiscal/If_prot.h"

#include "retail/fiscal/EmulDRV.h"
#include "retail/fiscal/uComPort.h"

#include "platform/rtl/Threads.h"
#include "platform/vcl/Dialogs.h"

#include <algorithm>
#include <cstring>

namespace ifprot
{
tComPort *ifComPort = nullptr;
uint8_t SendBuffer[BUFFMAX + 1] = {};
int SendZ = 0;
uint8_t EmpfBuffer[BUFFMAX + 1] = {};
uint16_t EmpfZ = 0;
int Timeout = 0;
uint8_t T1NodeID = 0;
int T1CharWaitTime = 0, T1BlockWaitTime = 0, T1WorkBWT = 0;
int T1BlockLength = 0;
int T1SSequenz = 0, T1RSequenz = 0;
int T1RetryLimit = 0;
uint8_t T1Dab = 0, T1Sab = 0, T1Pcb = 0;
int T1InBuffLength = 0;
uint8_t T1InBuff[BUFFMAX + 1] = {};
bool CuMesaje = true;
int (*SecundeCeas)() = &TEmulare::SecundeAzi;

int daten_in()
{
    int ferestre = Timeout;
    for (;;)
    {
        const int inceput = SecundeCeas();
        for (;;)
        {
            uint8_t b = 0;
            if (ifComPort && ifComPort->recv(&b, 1) > 0)
            {
                if (EmpfZ <= BUFFMAX)
                    EmpfBuffer[EmpfZ] = b;
                ++EmpfZ;
                return b;
            }
            int trecut = SecundeCeas() - inceput;
            if (trecut < 0)
                trecut += 86400;
            if (trecut >= kFereastraSecunde)
                break;
            Sleep(1);
        }
        if (--ferestre <= 0)
            return ERR_TIMEOUT;
    }
}

int T1ReceiveBlock()
{
    EmpfZ = 0;
    Timeout = T1WorkBWT + 2;
    int c = daten_in();
    if (c < 0)
        return c;
    T1Dab = uint8_t(c);
    Timeout = T1CharWaitTime;
    uint8_t *antet[] = {&T1Sab, &T1Pcb};
    for (uint8_t *camp : antet)
    {
        c = daten_in();
        if (c < 0)
            return c;
        *camp = uint8_t(c);
    }
    c = daten_in();
    if (c < 0)
        return c;
    T1InBuffLength = c;
    uint8_t control = uint8_t(T1Dab ^ T1Sab ^ T1Pcb ^ uint8_t(T1InBuffLength));
    for (int i = 0; i < T1InBuffLength && i < T1BlockLength; ++i)
    {
        c = daten_in();
        if (c < 0)
            return c;
        T1InBuff[i] = uint8_t(c);
        control ^= uint8_t(c);
    }
    if (T1InBuffLength > T1BlockLength)
        return ERR_PROTOCOL;
    c = daten_in();
    if (c < 0)
        return c;
    return c == control ? 0 : ERR_PRUEF;
}

int T1TransmitBlock(uint8_t Dab, uint8_t Sab, uint8_t Pcb, const uint8_t *Buffer, int BuffLen)
{
    T1WorkBWT = T1BlockWaitTime;
    if (BuffLen > BLEN || BuffLen < 0)
        return ERR_PROTOCOL;
    SendBuffer[0] = Dab;
    SendBuffer[1] = Sab;
    SendBuffer[2] = Pcb;
    SendBuffer[3] = uint8_t(BuffLen);
    if (BuffLen > 0)
        std::memcpy(SendBuffer + 4, Buffer, std::size_t(BuffLen));
    uint8_t control = 0;
    for (int i = 0; i < 4 + BuffLen; ++i)
        control ^= SendBuffer[i];
    SendBuffer[4 + BuffLen] = control;
    SendZ = 5 + BuffLen;
    // the write's result is not looked at: a failed write shows as a missing answer
    if (ifComPort)
        ifComPort->xmit(SendBuffer, uint16_t(SendZ));
    return 0;
}

void T1InitProtocol()
{
    T1WorkBWT = BWT;
    T1BlockLength = BLEN;
    T1SSequenz = 0;
    T1RSequenz = 0;
}

int T1Resynch(uint8_t DestNode)
{
    int rez = 0;
    for (int i = 0; i < T1RetryLimit; ++i)
    {
        if (T1TransmitBlock(DestNode, T1NodeID, MAKESBLOCK(RESYNCHREQ), nullptr, 0) < 0)
            return ERR_PROTOCOL;
        const int r = T1ReceiveBlock();
        if (r == 0 && SBLOCK(T1Pcb) && SCOMMAND(T1Pcb) == RESYNCHRES)
        {
            T1InitProtocol();
            return 0;
        }
        rez = r < 0 ? r : ERR_PROTOCOL;
    }
    return rez;
}

int T1Init(uint8_t NodeID, uint8_t DestNode)
{
    T1NodeID = NodeID;
    T1CharWaitTime = CWT;
    T1BlockWaitTime = BWT;
    T1InBuffLength = ERR_PROTOCOL;
    T1RetryLimit = RETRY;
    T1InitProtocol();
    return T1Resynch(DestNode);
}

bool T1Init_Dialog(uint8_t Kasse)
{
    if (T1Init(ID_PC, Kasse) >= 0)
        return true;
    if (CuMesaje)
        MessageBox(0, "Nu ma pot conecta la casa de marcat ! ", String(), MB_OK);
    return false;
}

int T1GetBlock(uint8_t DestNode)
{
    int repetari = T1RetryLimit;
    T1WorkBWT = T1BlockWaitTime;
    for (;;)
    {
        const int r = T1ReceiveBlock();
        if (r < 0)
        {
            if (repetari <= 0)
                return r;
            const int s = T1TransmitBlock(DestNode, T1NodeID, MAKERBLOCK(T1RSequenz, r == ERR_PRUEF ? 1 : 2),
                                          nullptr, 0);
            if (s < 0)
                return s;
            --repetari;
            continue;
        }
        if (!SBLOCK(T1Pcb))
            return 0;
        switch (SCOMMAND(T1Pcb))
        {
        case XONREQ:
        case XOFFREQ: break;
        case WTXREQ:
        {
            const uint8_t multiplicator = T1InBuff[0];
            const int s = T1TransmitBlock(DestNode, T1NodeID, MAKESBLOCK(WTXRES), &multiplicator, 1);
            if (s < 0)
                return s;
            T1WorkBWT = T1BlockWaitTime * multiplicator;
            break;
        }
        default: return ERR_PROTOCOL;
        }
    }
}

int T1PutBlock(uint8_t DestNode, const uint8_t *Buffer, int BuffLen, bool more)
{
    int repetari = T1RetryLimit;
    for (;;)
    {
        int r = T1TransmitBlock(DestNode, T1NodeID, MAKEIBLOCK(T1SSequenz, more ? 1 : 0), Buffer, BuffLen);
        if (r < 0)
            return r;
        r = T1GetBlock(DestNode);
        if (r < 0)
            return r;
        if (RBLOCK(T1Pcb))
        {
            if (NR(T1Pcb) != T1SSequenz)
            {
                if (!more)
                    return ERR_PROTOCOL; // the last block of a message is answered by the answer's first block
                T1SSequenz ^= 1;
                return 0;
            }
            if (repetari <= 0)
                return ERR_PROTOCOL;
            --repetari;
            continue;
        }
        if (NT(T1Pcb) != T1RSequenz || more)
            return ERR_PROTOCOL;
        T1SSequenz ^= 1;
        return 0;
    }
}

int T1SendData(uint8_t DestNode, const uint8_t *Buffer, int BuffLen)
{
    for (int trimis = 0; trimis < BuffLen;)
    {
        const int n = std::min(BuffLen - trimis, T1BlockLength);
        const int r = T1PutBlock(DestNode, Buffer + trimis, n, trimis + n < BuffLen);
        if (r < 0)
            return r;
        trimis += n;
    }
    return 0;
}

int T1ReceiveData(uint8_t DestNode, uint8_t *Buffer, int BuffLen)
{
    int total = 0;
    for (;;)
    {
        if (T1InBuffLength == ERR_PROTOCOL || T1InBuffLength > BuffLen - total)
            return ERR_PROTOCOL;
        std::memcpy(Buffer + total, T1InBuff, std::size_t(T1InBuffLength));
        total += T1InBuffLength;
        T1RSequenz ^= 1;
        if (!MOREB(T1Pcb))
            return total;
        int repetari = T1RetryLimit;
        for (;;)
        {
            int r = T1TransmitBlock(DestNode, T1NodeID, MAKERBLOCK(T1RSequenz, 0), nullptr, 0);
            if (r < 0)
                return r;
            r = T1GetBlock(DestNode);
            if (r < 0)
                return r;
            if (IBLOCK(T1Pcb))
                break;
            if (NR(T1Pcb) != T1SSequenz || repetari <= 0)
                return ERR_PROTOCOL;
            --repetari;
        }
    }
}

int T1Message(uint8_t DestNode, const uint8_t *OBuffer, int OBuffLen, uint8_t *IBuffer, int IBuffLen)
{
    const int r = T1SendData(DestNode, OBuffer, OBuffLen);
    if (r < 0)
        return r;
    return T1ReceiveData(DestNode, IBuffer, IBuffLen);
}

int CR_Command(uint8_t DestID, uint8_t Cla, uint8_t Ins, const uint8_t *OBuffer, int OLength, uint8_t *IBuffer,
               int ILength)
{
    uint8_t mesaj[LEN_PUFF + 1];
    // the command buffer holds class, instruction and at most 4095 data bytes
    if (OLength < 0 || OLength > LEN_PUFF - 1)
        return ERR_PROTOCOL;
    mesaj[0] = Cla;
    mesaj[1] = Ins;
    if (OLength > 0)
        std::memcpy(mesaj + 2, OBuffer, std::size_t(OLength));
    const int r = T1Message(DestID, mesaj, OLength + 2, IBuffer, ILength);
    return r < 0 ? r : std::max(r - 2, 0);
}
} // namespace ifprot
