// A recipe's supply norms following its material lines in the working tables: copies of a new line by the
// module's choice, and a deleted line's product and equivalents removed.
#include "tests/production/RecipeFixture.h"

#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

namespace
{
class Norme : public RecipeFixture
{
protected:
    // a new recipe with three norms, the second implicit
    void Pregateste()
    {
        Noua();
        for (int i = 0; i < 3; ++i)
        {
            m->ProdNorme->Append();
            m->ProdNorme->FieldByName("CodNorma")->SetAsLargeInt(9001 + i);
            m->ProdNorme->FieldByName("Norma")->SetAsString("N" + IntToStr(i + 1));
            if (i == 1)
                m->ProdNorme->FieldByName("Implicit")->SetAsInteger(1);
            m->ProdNorme->Post();
        }
    }
    String Copii()
    {
        String s;
        TDataSet *n = m->NormeMat;
        for (n->First(); !n->Eof(); n->Next())
            s += (s.isEmpty() ? "" : " ") + IntToStr(n->FieldByName("CodNorma")->AsLargeInt()) + ":" +
                 IntToStr(n->FieldByName("CodObiect")->AsLargeInt());
        return s;
    }
};
} // namespace

TEST_F(Norme, ANewLineIsCopiedIntoNoNormTheImplicitOneOrAllAsChosen)
{
    const struct
    {
        int Flag;
        const char *Copii;
    } cazuri[] = {{0, ""}, {1, "9002:542012"}, {2, "9001:542012 9002:542012 9003:542012"}};
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.Flag);
        Pregateste();
        m->flgAddDelNormeMat = c.Flag;
        Material(Mat1, 2, 5);
        m->AdaugaInNormeMat();
        EXPECT_EQ(Copii(), c.Copii);
        m->ProdComp->NetCancel();
    }
    // a new norm: active from today, not implicit, numbered after the others
    Pregateste();
    m->ProdNorme->Last();
    EXPECT_EQ(m->ProdNorme->FieldByName("Activ")->AsInteger(), 1);
    EXPECT_EQ(m->ProdNorme->FieldByName("IndexLocal")->AsInteger(), 3);
    m->ProdNorme->First();
    EXPECT_EQ(m->ProdNorme->FieldByName("Implicit")->AsInteger(), 0);
}

TEST_F(Norme, DeletingALineRemovesEveryCopyOfItsProductAndItsEquivalents)
{
    Pregateste();
    m->flgAddDelNormeMat = 2;
    Material(Mat1, 2, 5);
    m->AdaugaInNormeMat();
    const int64_t prima = m->ProdMat->FieldByName("CodMat")->AsLargeInt();
    m->ProdMatEchiv->Append();
    m->ProdMatEchiv->FieldByName("CodObiect")->SetAsLargeInt(Mat2);
    m->ProdMatEchiv->Post();
    Material(Mat1, 3, 5);
    m->AdaugaInNormeMat();
    Material(Mat2, 1, 1);
    m->AdaugaInNormeMat();
    // a change of the first line's quantity reaches its copies in the implicit norm only
    m->ProdMat->Locate("CodMat", Variant(prima));
    m->ProdMat->Edit();
    m->ProdMat->FieldByName("Cant")->SetAsFloat(7);
    m->ProdMat->Post();
    m->TryToUpdateNormeMat(prima, 1);
    ASSERT_TRUE(m->NormeMat->Locate("CodNorma;CodMat", VarArrayOf({Variant(int64_t(9002)), Variant(prima)})));
    EXPECT_DOUBLE_EQ(m->NormeMat->FieldByName("Cant")->AsFloat(), 7);
    ASSERT_TRUE(m->NormeMat->Locate("CodNorma;CodMat", VarArrayOf({Variant(int64_t(9001)), Variant(prima)})));
    EXPECT_DOUBLE_EQ(m->NormeMat->FieldByName("Cant")->AsFloat(), 2);
    m->ProdMat->Locate("CodMat", Variant(prima));
    m->ProdMat->Delete();
    EXPECT_EQ(Copii(), "9001:542013 9002:542013 9003:542013");
    m->ProdMatEchiv->SetFiltered(false);
    EXPECT_EQ(m->ProdMatEchiv->RecordCount(), 0);
}
