#include "documents/QlvDBDocObj.h"

void DeschideDocumente(TComponent *, int64_t, int32_t) {}
void ArhivaClick(TComponent *, TLabel *, TDataSet *, int32_t) {}
void DoCaptionArhiva(TLabel *, int32_t, int64_t) {}
String GetDenDoc(int64_t, int64_t, int64_t) { return String(); }
int64_t GetCodExpertiza(int64_t, int64_t, int64_t, int32_t &Cate)
{
    Cate = 0;
    return -1;
}
void AfiseazaSerii(TDataSet *, TDataSet *, TControl *) {}
bool TestCantUM1_2(TDataSet *, bool, bool, TDataSet *) { return true; }
bool CreatorOk(TQlvDBTable *, int32_t) { return true; }
