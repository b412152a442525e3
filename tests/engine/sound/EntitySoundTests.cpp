// A world entity's sounds: played by name through the sound effect table,
// once or looping, and stopped by name.
#include <gtest/gtest.h>

#include "EntBase.h"
#include "MgrRc.h"
#include "RcWave.h"
#include "SoundTestSupport.h"
#include "SvrPlaySound.h"

namespace {

class EntitySoundTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    WriteBytes("Rc/Sound/hum.wav", wavewrite::Tone({1, 22050, 8}, 330.0, 2000));
    WriteEtx("Rc/SoundEffect.ini", "[SoundEffect_0]\nSEName = SE_HUM\nSE0 = /Rc/Sound/hum.wav\nVOL = -600\n");
    Start();
  }
  static RcWave* Hum() {
    RcGroup* group = MgrRc::GetInst()->FindGp(RcGroupName::kEffSnd);
    return group == nullptr ? nullptr : dynamic_cast<RcWave*>(group->Find("/Rc/Sound/hum.wav"));
  }
};

TEST_F(EntitySoundTest, AnEntityPlaysItsSoundOnceOrLoopingAndStopsIt) {
  EntBase entity;
  entity.PlaySnd("SE_HUM", 1);
  ASSERT_NE(Hum(), nullptr);
  EXPECT_EQ(Hum()->IsPlaying(), 1);
  EXPECT_FALSE(Hum()->IsLooping());
  EXPECT_EQ(PlayingChannelVolumes(), std::vector<int>{128});  // VOL is kept by the table, not put on the wave

  entity.PlaySnd("SE_HUM", 0);
  EXPECT_TRUE(Hum()->IsLooping());
  entity.StopSnd("SE_HUM");
  EXPECT_EQ(Hum()->IsPlaying(), 0);
  EXPECT_TRUE(PlayingChannelVolumes().empty());
  EXPECT_EQ(SvrPlaySound::GetInst()->GetRecent(), std::vector<std::string>{"SE_HUM"});

  // A name the table lacks is reported, as for any other caller.
  entity.PlaySnd("SE_NOWHERE", 1);
  EXPECT_EQ(NewErrors(), std::vector<std::string>{"SvrPlaySound : cannot find SE_NOWHERE"});
}

}  // namespace
