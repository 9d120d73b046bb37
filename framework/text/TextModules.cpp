/*
 * Keeps the nine text-module globals alive for the right span and hands their texts to the rest of
 * the program. A static object creates the start-up modules during static initialisation and frees
 * them at program end, while Ml and Ml0 are made later with an owner. Lookups by name walk the
 * modules that exist at that moment. Captions flow from MLCtrl32 through ControlCaptions to the
 * registered listeners, either at registration or when CopyControlCaptions runs.
 */
#include "framework/text/TextModules.h"

#include "framework/text/Texte.h"
#include "framework/text/Texte0.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte2.h"
#include "framework/text/Texte3.h"
#include "framework/text/Texte4.h"
#include "framework/text/Texte5.h"
#include "framework/text/Texte6.h"
#include "framework/text/TexteCtrl32.h"

#include <map>

namespace
{
struct TListeners
{
    std::map<int, std::function<void(const TControlCaptions&)>> Items;
    // Only counts up, so the number of a removed listener is not given to a later one.
    int NextId = 1;
};

// Built on first use: listeners may register from other units' start-up code.
TListeners& Listeners()
{
    static TListeners l;
    return l;
}

template <class T>
void CreateOnce(T*& global)
{
    if (!global)
        global = new T(nullptr);
}

template <class T>
void FreeOnce(T*& global)
{
    T* m = global;
    // Cleared before the delete: the generated destructor compares the global with itself and then
    // finds nothing left to clear.
    global = nullptr;
    delete m;
}

// Start-up modules exist before anything else of the program runs and go at its end.
struct TStartUp
{
    TStartUp() { InitTextModules(); }
    ~TStartUp() { DoneTextModules(); }
};
TStartUp startUp;
} // namespace

void InitTextModules()
{
    CreateOnce(Ml1);
    CreateOnce(Ml2);
    CreateOnce(Ml3);
    CreateOnce(Ml4);
    CreateOnce(Ml5);
    CreateOnce(Ml6);
    if (!MLCtrl32)
    {
        MLCtrl32 = new TMLCtrl32(nullptr);
        // Serves the listeners that registered before MLCtrl32 existed; later ones get their first
        // captions from AddControlCaptionsListener.
        CopyControlCaptions();
    }
}

void DoneTextModules()
{
    FreeOnce(MLCtrl32);
    FreeOnce(Ml6);
    FreeOnce(Ml5);
    FreeOnce(Ml4);
    FreeOnce(Ml3);
    FreeOnce(Ml2);
    FreeOnce(Ml1);
}

void CreateMainTextModules(TComponent* Application)
{
    if (!Ml)
        Ml = new TMl(Application);
    if (!Ml0)
        Ml0 = new TMl0(Application);
}

std::vector<TTextModule*> ExistingTextModules()
{
    std::vector<TTextModule*> list;
    for (TTextModule* m : {static_cast<TTextModule*>(Ml), static_cast<TTextModule*>(Ml0),
                           static_cast<TTextModule*>(Ml1), static_cast<TTextModule*>(Ml2),
                           static_cast<TTextModule*>(Ml3), static_cast<TTextModule*>(Ml4),
                           static_cast<TTextModule*>(Ml5), static_cast<TTextModule*>(Ml6),
                           static_cast<TTextModule*>(MLCtrl32)})
        if (m)
            list.push_back(m);
    return list;
}

TTextModule* FindTextModule(const String& ModuleName)
{
    for (TTextModule* m : ExistingTextModules())
        if (SameText(m->ModuleName(), ModuleName))
            return m;
    return nullptr;
}

String TextModul(const String& ModuleName, const String& Name, const String& Default)
{
    // TextOf answers empty for a missing template too, so FindTemplate is asked first. A template
    // that exists with an empty text yields that empty text, not Default.
    if (TTextModule* m = FindTextModule(ModuleName))
        if (m->FindTemplate(Name))
            return m->TextOf(Name);
    return Default;
}

TControlCaptions ControlCaptions()
{
    TControlCaptions c;
    const TMLCtrl32* m = MLCtrl32;
    if (!m)
        return c;
    c.Yes = m->mlDa->Text();
    c.No = m->mlNu->Text();
    c.OK = m->mlOk->Text();
    c.Cancel = m->mlRenunt->Text();
    c.Abort = m->mlAbandon->Text();
    c.Retry = m->mlRetry->Text();
    c.Ignore = m->mlIgnora->Text();
    c.All = m->mlToate->Text();
    c.YesToAll = m->mlToateda->Text();
    c.NoToAll = m->mlToatenu->Text();
    c.Help = m->mlSfaturi->Text();
    c.Warning = m->mlAtentie1->Text();
    c.Error = m->mlEroare1->Text();
    c.Information = m->mlInformatie1->Text();
    c.Confirmation = m->mlConfirma1->Text();
    c.Custom = String();
    return c;
}

int AddControlCaptionsListener(std::function<void(const TControlCaptions&)> Listener)
{
    TListeners& l = Listeners();
    const int id = l.NextId++;
    // An empty function still takes a number, but neither this call nor CopyControlCaptions
    // invokes it.
    auto& slot = l.Items[id] = std::move(Listener);
    if (MLCtrl32 && slot)
        slot(ControlCaptions());
    return id;
}

void RemoveControlCaptionsListener(int Id)
{
    Listeners().Items.erase(Id);
}

void CopyControlCaptions()
{
    if (!MLCtrl32)
        return;
    const TControlCaptions c = ControlCaptions();
    // A copy of the map: a listener may add or remove listeners.
    const auto items = Listeners().Items;
    // A listener removed by an earlier one during this loop is still called in this round, and one
    // added meanwhile is not reached by this loop.
    for (const auto& [id, fn] : items)
        if (fn)
            fn(c);
}
