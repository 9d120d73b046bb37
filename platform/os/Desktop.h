#pragma once
// The desktop's programs for file types and the default web browser, as the freedesktop settings give them
// (the user's and the system's mimeapps.list and desktop entries, read through xdg-utils).

#include "platform/rtl/Strings.h"

#include <vector>

namespace platform {

// "application/pdf" for "pdf", ".PDF" or "x.pdf"; empty when the extension is unknown
String MimeTypeForExtension(const String& extension);
// The desktop entry ("org.example.viewer.desktop") set for mimeType; empty when none
String DefaultDesktopEntry(const String& mimeType);
// The file of a desktop entry, searched in the user's and the system's application folders; empty when none
String DesktopEntryFile(const String& entry);
// The program a desktop entry runs, as a full path, and the arguments its Exec line gives before the file
// (field codes such as %f removed); empty when the entry is missing or its program is not installed
String DesktopEntryProgram(const String& entry, std::vector<String>* leadingArgs = nullptr);
// Full path of the program that opens files of the extension; empty when the desktop has none
String DefaultProgramFor(const String& extension);
// Full path of the default web browser; empty when none is set or installed
String DefaultBrowser();
// Opens a file or URL with the desktop's program (xdg-open). EProcessError naming the file and what failed
// when no program takes it; a program that keeps running is not waited for beyond waitMs.
void OpenWithDesktop(const String& fileOrUrl, int waitMs = 3000);
// Starts the default browser with url as its one argument; false when there is none or it cannot start
bool OpenInDefaultBrowser(const String& url);

}
