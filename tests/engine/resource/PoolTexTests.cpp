// The texture pool: handing out free textures, the shared fall-back when
// none is free, and taking textures back.
#include <gtest/gtest.h>

#include "MgrRc.h"
#include "PoolTex.h"
#include "ResourceTestSupport.h"

namespace {

class PoolTexTest : public ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    Start();
  }
  PoolTex pool_;
};

TEST_F(PoolTexTest, MakesEmptyHalfSizeTexturesOfTheSkinFormat) {
  ASSERT_TRUE(pool_.Create(3));
  for (int i = 0; i < 3; ++i) {
    RcTex* tex = pool_.GetPool();
    ASSERT_NE(tex->Get_DDT(), nullptr);
    EXPECT_EQ(tex->GetWidth(), 128u);
    EXPECT_EQ(tex->GetHeight(), 128u);
    EXPECT_EQ(tex->Get_DDT()->GetFormat(), plat::gfx::Format::kA4R4G4B4);
    EXPECT_EQ(tex->Get_DDT()->LevelCount(), 8u);
    EXPECT_EQ(pool_.GetPoolNum(tex), i);
  }
}

TEST_F(PoolTexTest, AnExhaustedPoolAnswersTheSharedFallbackUntilATextureComesBack) {
  ASSERT_TRUE(pool_.Create(2));
  RcTex* first = pool_.GetPool();
  RcTex* second = pool_.GetPool();
  RcTex* fallback = pool_.GetPool();
  EXPECT_NE(first, second);
  ASSERT_NE(fallback, nullptr);
  EXPECT_NE(fallback, first);
  EXPECT_NE(fallback, second);
  EXPECT_EQ(pool_.GetPoolNum(fallback), PoolTex::kNotMember);
  // It is the "Dwarf" group's copy of the default picture, found whatever the letter case.
  EXPECT_EQ(MgrRc::GetInst()->FindGp("Dwarf")->Find("/Rc/Mdl/Default.jpg"), fallback);
  EXPECT_TRUE(NewErrors().empty());
  EXPECT_EQ(pool_.GetPool(), fallback);  // not marked: answered again

  pool_.SetPool(fallback, 0);  // not a member: nothing happens
  pool_.SetPool(first, 0);
  EXPECT_EQ(pool_.GetPool(), first);
  pool_.SetPool(static_cast<unsigned char>(1), 0);
  pool_.SetPool(static_cast<unsigned char>(7), 0);  // outside the pool: nothing happens
  EXPECT_EQ(pool_.GetPool(), second);
  EXPECT_EQ(pool_.GetPool(), fallback);

  pool_.Reset();
  EXPECT_EQ(pool_.GetPool(), first);
}

TEST_F(PoolTexTest, CreatingAgainReplacesThePool) {
  ASSERT_TRUE(pool_.Create(2));
  pool_.GetPool();
  ASSERT_TRUE(pool_.Create(1));
  RcTex* fresh = pool_.GetPool();
  EXPECT_EQ(pool_.GetPoolNum(fresh), 0);
  EXPECT_EQ(pool_.GetPoolNum(pool_.GetPool()), PoolTex::kNotMember);  // one texture only
  pool_.Destroy();
  EXPECT_EQ(pool_.GetPoolNum(pool_.GetPool()), PoolTex::kNotMember);  // no textures at all
}

}  // namespace
