#pragma once
// Creating and freeing the nine text modules, and the captions the framework copies from MLCtrl32.

#include "platform/rtl/Classes.h"

#include <functional>
#include <vector>

// Ml1 .. Ml6 and MLCtrl32, once each; runs by itself at program start-up, and again is harmless.
// The control captions are copied right after MLCtrl32 exists.
void InitTextModules();
// Frees the start-up modules; each global is cleared before its module is freed.
void DoneTextModules();
// Ml and Ml0, owned by Application (the application object), when the main window is created.
void CreateMainTextModules(TComponent* Application);

class TTextModule;
// The modules that exist now, in the order Ml, Ml0, Ml1 .. Ml6, MLCtrl32; and one of them by its name
// ("Ml1", case-insensitive), null when it does not exist (yet).
std::vector<TTextModule*> ExistingTextModules();
TTextModule* FindTextModule(const String& ModuleName);
// The text of a template of a module; Default while the module or the template does not exist (a tool run, a
// server-side check).
String TextModul(const String& ModuleName, const String& Name, const String& Default);

// The texts the framework's button table and message-dialog caption table take from MLCtrl32.
struct TControlCaptions
{
    String Yes, No, OK, Cancel, Abort, Retry, Ignore, All, YesToAll, NoToAll, Help;
    String Warning, Error, Information, Confirmation, Custom;
};

// The current captions (all empty before MLCtrl32 exists).
TControlCaptions ControlCaptions();
// Listener gets the captions at once when MLCtrl32 exists, and again after each copy.
// Answer: a number for RemoveControlCaptionsListener.
int AddControlCaptionsListener(std::function<void(const TControlCaptions&)> Listener);
void RemoveControlCaptionsListener(int Id);
// Copies the captions out of MLCtrl32 to every listener (after its creation and after a translation).
void CopyControlCaptions();
