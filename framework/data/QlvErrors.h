#pragma once
// The application's last stop for errors: database conflicts become short Romanian messages, every other error
// is shown as raised.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"

class TQlvGlobalException
{
public:
    // Shows the message of E; never raises again.
    void OnException(TObject *Sender, Exception &E);

private:
    String Check4ORAException();
    String TraducereMesajEroare(const String &Mesaj);

    Exception *FExcept = nullptr;
    String FMessage;
};

// The single handler; InstallQlvErrorsHooks (at start-up, from InstallFrameworkHooks) makes it the
// application's exception event.
extern TQlvGlobalException *geHandler;
void InstallQlvErrorsHooks();
// A document save is running (set around the server's post procedure).
extern bool FromTryPostDoc;
