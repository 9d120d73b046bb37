#pragma once
// The nomenclature views behind the lookup picker of extension fields: articles, partners, persons,
// contracts and agenda entries of the shared lookup-views module.

class TQlvDBDataConnection;

// Allocates the shared module on the main connection and hands the kind's view to the connection, with no
// add, edit or delete offered; nothing for an unknown kind.
void ConnectLookupView(int Tip, TQlvDBDataConnection* Connection);
// Installs ConnectLookupView as the picker's view source.
void InstallLookupViewsHooks();
