#pragma once
// While one lives on this thread, the value of a constant the firm does not hold is read from the server once for
// each connection and month, instead of at its every use: a document's save weighs each line against the same
// settings, and asking the server again for each line of the save found nothing new but cost a round trip per line.
// Outside such a scope a missing constant is read again at every use, so that one defined meanwhile is seen.

class TConstanteOData final
{
public:
    TConstanteOData();
    ~TConstanteOData();
    TConstanteOData(const TConstanteOData &) = delete;
    TConstanteOData &operator=(const TConstanteOData &) = delete;

private:
    bool exterior_;
};
