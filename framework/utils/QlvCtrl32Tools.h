#pragma once
// The framework's box of small routines: names, folders, file names, marker files, the password digest,
// month arithmetic, string lists, number texts and the month-name tables.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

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
// The touch menu of touch screens and test mode; unset, the ordinary pop-up shows.
// Installed by framework/utils/TouchMenu.
extern std::function<void(int X, int Y, TPopupMenu* Menu)> TouchMenuPopup;
String StrValStr(const String& S);
String ClearString(QChar car, const String& S);
String ZString(int nr, int len, QChar car); // one definition, with the data layer's (ParsareUtils)
int Min(int x, int y);
int Max(int x, int y);
int HexVal(const String& s);

// ---- pictures whose kind is known only from their content, and readable text colours
class TGraphic;
class TField;
class TForm;
class TComponent;
class QByteArray;

enum class TGraphicClass { None, Bitmap, JPEG, TIFF, PNG, Metafile, GIF, Icon };
bool FindGraphicClass(const void* Buffer, int64_t BufferSize, TGraphicClass& GraphicClass);
// An empty graphic of the kind (null for None)
std::unique_ptr<TGraphic> CreateGraphicOfClass(TGraphicClass GraphicClass);
// Missing file: false, Graphic unchanged. Empty file: false, Graphic cleared. Unknown content: EInvalidGraphic.
bool LoadPictureFromFile(const String& FileName, std::unique_ptr<TGraphic>& Graphic);
bool LoadPictureFromBlobField(TField* Field, std::unique_ptr<TGraphic>& Graphic);
bool LoadPictureFromBytes(const QByteArray& Data, std::unique_ptr<TGraphic>& Graphic);
void RGBtoHSL(uint32_t Color, double& H, double& S, double& L);
uint32_t GetContrastColor(uint32_t Color);

// ---- opening documents, links and programs
// Opens a web address, a picture, a document (with the program the desktop or the user chose for its type) or
// an auxiliary program (brought to the front when it already runs). Nothing goes through a command
// interpreter: Param is split into arguments as a command line would be, and names are passed whole.
void ExecuteCommand(TForm* aParent, const String& Title, const String& FileName, TField* aField,
                    const String& Param, int ShowMode);
String GetDefaultBrowser();
void OpenInDefaultBrowser(const String& url);
// The program's id when a process of that program runs (by file name or full path), -1 when none
int64_t processExists(const String& ExeFileName);
