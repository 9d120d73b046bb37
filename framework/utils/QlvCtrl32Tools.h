#pragma once
// The framework's box of small routines: names, folders, file names, marker files, the password digest,
// month arithmetic, string lists, number texts and the month-name tables.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TCanvas;
class TStrings;
class TObject;
class TPopupMenu;

extern const String ctTabLuni[13];
extern const String ctTabLuniShort[13];
extern String AppName;
class TProcTimeContor;
extern TProcTimeContor* Glb_ProcTimeContor;
// The Oracle-to-PostgreSQL converter is a module of its own; it installs itself here. Unset: unchanged text.
// Waiting for the Oracle-to-PostgreSQL conversion (dbconvert).
extern std::function<bool(const String& OraSql, String& PgSql)> SqlOraToPGConverter;

String BaptiseComponent(const String& Name);
String SqlOraToPG(const String& OraSql);
void ClearFolder(const String& DirName);
void DropFolder(const String& DirName);
String CleanFileName(const String& S);
bool CanOpenOutPut(const String& aFile, int aTimeOut);
String BreakText(TCanvas* Canvas, const String& Sir, int Latime);
// The same with any width measure (pixels of a text), for callers without a canvas.
String BreakText(const std::function<int(const String&)>& TextWidth, const String& Sir, int Latime);
bool GetFlagOk(const String& NumeFisier, bool Drop);
String EncryptPassword(const String& Passwd);
TDateTime CalculeazaData(uint16_t& vAn, uint16_t& vLuna, uint16_t vZi);
int LastDayOfMonth(uint16_t M, uint16_t Y);
bool EsteAnBisect(uint16_t An);
bool Equal(const TStrings* L1, const TStrings* L2, bool WithObjects);
void DoPopUpFromButton(TObject* Sender, TPopupMenu* aMenu);
// The touch menu of touch screens and test mode. Waiting: the touch menu unit of the visual library installs it
// when it is built, and then DoPopUpFromButton calls it directly; unset, the ordinary pop-up shows.
extern std::function<void(int X, int Y, TPopupMenu* Menu)> TouchMenuPopup;
String StrValStr(const String& S);
String ClearString(QChar car, const String& S);
String ZString(int nr, int len, QChar car); // one definition, with the data layer's (ParsareUtils)
int Min(int x, int y);
int Max(int x, int y);
int HexVal(const String& s);
