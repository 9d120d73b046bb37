#pragma once
// The suite's browser control: the platform's, whose page survives the re-creation of its window.
#include "platform/vcl/WebBrowser.h"

using TWebBrowserXE7 = TWebBrowser;
