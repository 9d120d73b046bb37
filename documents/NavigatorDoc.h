#pragma once
// The search windows' "Navigator" button reaches the document navigator: the row's document (the view's first
// field is its code, "TIPDOC" its type) becomes a navigator page.

class TDataSet;

// The navigator for the current row of a document view; nothing for an empty or closed view.
void NavigheazaDocument(TDataSet *View);
// Connects the search windows' navigator button.
void InstallNavigatorDocumente();
