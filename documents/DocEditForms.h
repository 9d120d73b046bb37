#pragma once
// Opening a document or nomenclature record by document type, and the input-price history of an article
// object: the document layer's entry points for lookups and grids.

#include <cstdint>

class TComponent;

// Opens the record Cod of document type TipDoc in its edit form (Form: the parent form, or none). A type that no
// document family handles opens nothing.
void DeschideEditForm(TComponent *Form, int64_t Cod, int64_t TipDoc);
// Shows, modally, the input prices of an article object; CanShowDoc lets the user open their documents.
void ViewPretIntrare(int64_t CodArt, bool CanShowDoc);
