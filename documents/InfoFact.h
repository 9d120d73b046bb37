#pragma once
// "Continut document": a read-only window over the lines of a document, the dataset bound to DataSource1.

#include "platform/vcl/Forms.h"

class TDataSource;
class TDBGrid;

class TEInfoFact : public TForm
{
public:
    explicit TEInfoFact(TComponent *AOwner);

    TDataSource *DataSource1 = nullptr;
    TDBGrid *Grid = nullptr;
};

extern TEInfoFact *EInfoFact;
