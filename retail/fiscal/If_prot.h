#pragma once
// The half-duplex block protocol of the Optima registers driven over a serial line: blocks of an address pair, a
// control byte, a length, up to 250 information bytes and an XOR check byte; information blocks chained by their
// "more" bit, receive-ready blocks that acknowledge or ask for a repetition, supervisory blocks that resynchronise
// and extend the waiting time. One command message (class, instruction, data) is answered by one answer message.
// The state is the unit's, one copy per process: one exchange at a time, on the caller's thread.
#include <cstdint>

class tComPort;

namespace ifprot
{
constexpr uint8_t ID_PC = 0xF0;
constexpr uint8_t ID_00 = 0x80, ID_01 = 0x81, ID_02 = 0x82, ID_03 = 0x83;
constexpr uint8_t ZielKasse = 0x80;
constexpr uint8_t CLA_PR = 0xA0;
constexpr uint8_t CLA_PR16 = 0xC0;
constexpr int BAUD1200 = 0, BAUD2400 = 1, BAUD4800 = 2, BAUD9600 = 3, BAUD19200 = 4, BAUD38400 = 5, BAUD57600 = 6,
              BAUD115200 = 7;
constexpr int LEN_PUFF = 4096;
constexpr int BUFFMAX = 300;
constexpr int BLEN = 250;
constexpr int CWT = 1;
constexpr int BWT = 1;
constexpr int RETRY = 1;
constexpr int ERR_PROTOCOL = -2000;
constexpr int ERR_PRUEF = -2001;
constexpr int ERR_OVERFLOW = -5000;
constexpr int ERR_TIMEOUT = -5001;
constexpr int ERR_WRITE = -5002;
constexpr uint8_t RESYNCHREQ = 0x00, RESYNCHRES = 0x20;
constexpr uint8_t XONREQ = 0x01, XONRES = 0x21;
constexpr uint8_t XOFFREQ = 0x02, XOFFRES = 0x22;
constexpr uint8_t WTXREQ = 0x03, WTXRES = 0x23;
constexpr uint8_t NEWBAUDREQ = 0x04, NEWBAUDRES = 0x24;

// A waiting window lasts this many seconds of the clock.
constexpr int kFereastraSecunde = 3;

constexpr uint8_t MAKEIBLOCK(int ns, int mb) { return uint8_t(ns * 64 + mb * 32); }
constexpr uint8_t MAKERBLOCK(int nr, int rc) { return uint8_t(0x80 | (nr * 16 + rc)); }
constexpr uint8_t MAKESBLOCK(int x) { return uint8_t(0xC0 | x); }
constexpr bool IBLOCK(uint8_t pcb) { return (pcb & 0x80) == 0; }
constexpr bool RBLOCK(uint8_t pcb) { return pcb >= 0x80 && pcb <= 0xBF; }
constexpr bool SBLOCK(uint8_t pcb) { return pcb >= 0xC0; }
constexpr int NT(uint8_t pcb) { return (pcb >> 6) & 1; }
constexpr int MOREB(uint8_t pcb) { return (pcb >> 5) & 1; }
constexpr int NR(uint8_t pcb) { return (pcb >> 4) & 1; }
constexpr uint8_t SCOMMAND(uint8_t pcb) { return pcb & 0x27; }

// The unit's state.
extern tComPort *ifComPort;
extern uint8_t SendBuffer[BUFFMAX + 1];
extern int SendZ;
extern uint8_t EmpfBuffer[BUFFMAX + 1];
extern uint16_t EmpfZ;
extern int Timeout;
extern uint8_t T1NodeID;
extern int T1CharWaitTime, T1BlockWaitTime, T1WorkBWT;
extern int T1BlockLength;
extern int T1SSequenz, T1RSequenz;
extern int T1RetryLimit;
extern uint8_t T1Dab, T1Sab, T1Pcb;
extern int T1InBuffLength;
extern uint8_t T1InBuff[BUFFMAX + 1];
extern bool CuMesaje;
// Seconds of the time of day that the waiting windows are measured on; tests put their own clock here.
extern int (*SecundeCeas)();

bool T1Init_Dialog(uint8_t Kasse);
int T1Init(uint8_t NodeID, uint8_t DestNode);
void T1InitProtocol();
int T1Resynch(uint8_t DestNode);
int T1TransmitBlock(uint8_t Dab, uint8_t Sab, uint8_t Pcb, const uint8_t *Buffer, int BuffLen);
int T1ReceiveBlock();
int daten_in();
int T1GetBlock(uint8_t DestNode);
int T1PutBlock(uint8_t DestNode, const uint8_t *Buffer, int BuffLen, bool more);
int T1SendData(uint8_t DestNode, const uint8_t *Buffer, int BuffLen);
int T1ReceiveData(uint8_t DestNode, uint8_t *Buffer, int BuffLen);
int T1Message(uint8_t DestNode, const uint8_t *OBuffer, int OBuffLen, uint8_t *IBuffer, int IBuffLen);
int CR_Command(uint8_t DestID, uint8_t Cla, uint8_t Ins, const uint8_t *OBuffer, int OLength, uint8_t *IBuffer,
               int ILength);
} // namespace ifprot
