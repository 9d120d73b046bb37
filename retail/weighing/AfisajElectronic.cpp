/*
 * Holds the control strings for cursor moves, clearing, blinking and reset, and passes them
 * through ScrieComanda to a port that the object creates, closes and deletes itself. The pause
 * after a byte runs on the calling thread, so a three-byte command keeps its caller waiting for
 * about 30 ms.
 */
#include "retail/weighing/AfisajElectronic.h"

#include "retail/fiscal/uComPort.h"

#include "platform/rtl/Threads.h"

#include <string_view>

namespace
{
// Goes through unsigned char because plain char may be signed: a byte such as 0x80 would otherwise
// turn negative instead of becoming character 128.
String Octeti(std::string_view b)
{
    String s;
    for (char c : b)
        s += QChar(static_cast<unsigned char>(c));
    return s;
}
} // namespace

TAfisajElectronic::TAfisajElectronic() : ComPort(new tComPort(nullptr)) {}

TAfisajElectronic::~TAfisajElectronic()
{
    ComPort->closeLine();
    delete ComPort;
}

void TAfisajElectronic::ScrieComanda(const String &Comanda)
{
    for (QChar c : Comanda)
    {
        const auto b = static_cast<char>(c.unicode() & 0xFF);
        ComPort->xmit(&b, 1);
        Sleep(10);
    }
}

void TAfisajElectronic::CursorRight()
{
    ScrieComanda(Octeti("\x09"));
}
void TAfisajElectronic::CursorLeft()
{
    ScrieComanda(Octeti("\x08"));
}
void TAfisajElectronic::CursorUp()
{
    ScrieComanda(Octeti("\x1F\x0A"));
}
void TAfisajElectronic::CursorDown()
{
    ScrieComanda(Octeti("\x0A"));
}
void TAfisajElectronic::CursorRightExt()
{
    ScrieComanda(Octeti("\x1F\x0D"));
}
void TAfisajElectronic::CursorLeftExt()
{
    ScrieComanda(Octeti("\x0D"));
}
void TAfisajElectronic::CursorHome()
{
    ScrieComanda(Octeti("\x0B"));
}
void TAfisajElectronic::CursorBottom()
{
    ScrieComanda(Octeti("\x1F\x42"));
}
void TAfisajElectronic::ClearScreen()
{
    ScrieComanda(Octeti("\x0C"));
}
void TAfisajElectronic::ClearLine()
{
    ScrieComanda(Octeti("\x18"));
}
void TAfisajElectronic::BlinkOn()
{
    ScrieComanda(Octeti("\x1F\x45\x05"));
}
void TAfisajElectronic::BlinkOff()
{
    // The length is given because the command ends in a zero byte; built from the bare literal,
    // the view would stop there and carry two bytes instead of three.
    ScrieComanda(Octeti(std::string_view("\x1F\x45\x00", 3)));
}
void TAfisajElectronic::Initializare()
{
    ScrieComanda(Octeti("\x1B\x40"));
}
void TAfisajElectronic::HorizontalScroll()
{
    ScrieComanda(Octeti("\x1F\x03"));
}
