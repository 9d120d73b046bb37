#pragma once
// The stock information of articles opened from a document window: the articles' information search with both
// date options and the article card, no document opened from it while the caller edits one.

#include <cstdint>
#include <functional>

class TComponent;
class TDataSet;
class TObject;

// Cheie: the caller's key of the view; InainteDeCautare: the caller's filter before the search shows.
void ArataInfoStocArticole(intptr_t Cheie, TComponent *Ancora, bool Editare,
                           const std::function<void(TObject *, TDataSet *)> &InainteDeCautare);
