#pragma once
// The customer pole display of a cash desk: text and its one- to three-byte commands written to the serial
// port, byte by byte; nothing is read back and a failing write goes unnoticed.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

class tComPort;

class TAfisajElectronic : public TObject
{
public:
    // The port keeps its defaults and stays closed: the owner sets it up and opens it.
    TAfisajElectronic();
    ~TAfisajElectronic() override;
    TAfisajElectronic(const TAfisajElectronic &) = delete;
    TAfisajElectronic &operator=(const TAfisajElectronic &) = delete;

    tComPort *ComPort = nullptr;

    // Each character as its low byte, 10 ms after every byte
    void ScrieComanda(const String &Comanda);
    void CursorRight();
    void CursorLeft();
    void CursorUp();
    void CursorDown();
    void CursorRightExt();
    void CursorLeftExt();
    void CursorHome();
    void CursorBottom();
    void ClearScreen();
    void ClearLine();
    void BlinkOn();
    void BlinkOff();
    void Initializare();
    void HorizontalScroll();
};
