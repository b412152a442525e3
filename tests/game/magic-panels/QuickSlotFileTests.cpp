// The quick-slot file: its bytes, the magics it brings back to the quick
// slots, and files that are missing, short, long or hold values that are not
// whole multiples of the file's factor.
#include <gtest/gtest.h>

#include <vector>

#include "MagicPanelsTestSupport.h"
#include "panel/QuickSlotFile.h"
#include "panel/QuickSlotPanel.h"
#include "platform/sys/path.h"

namespace {

using namespace magic_test;

std::vector<u8> LittleEndian(std::initializer_list<u32> values) {
  std::vector<u8> bytes;
  // Each value becomes four bytes, lowest first; 1010 gives F2 03 00 00.
  for (u32 v : values) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<u8>(v >> shift));
  }
  return bytes;
}

TEST(QuickSlotBytesTest, SixSlotsAreSixLittleEndianMultiplesOf1010) {
  // Every id is stored multiplied by 1010. 65 becomes 65650, and 4252405 still fits as 4294929050.
  const quick_slot_file::Magics ids = {1, 0, 65, 4252405, 0, 2};
  const std::vector<u8> bytes = quick_slot_file::Encode(ids);
  EXPECT_EQ(bytes, LittleEndian({1010, 0, 65650, 4252405u * 1010u, 0, 2020}));
  quick_slot_file::Magics back{};
  ASSERT_TRUE(quick_slot_file::Decode(bytes.data(), bytes.size(), &back));
  EXPECT_EQ(back, ids);
}

TEST(QuickSlotBytesTest, AnIdWithoutAValueInTheFileIsSavedEmpty) {
  // 4252443 x 1010 does not fit in 32 bits; 4252442 x 1010 does.
  const std::vector<u8> bytes = quick_slot_file::Encode({4252443, 7, 0xFFFFFFFF, 4252442, 0, 0});
  // 4252443 x 1010 = 4294967430 passes 4294967295, so it is written as 0, the empty slot, and so
  // is 0xFFFFFFFF. It is not wrapped.
  EXPECT_EQ(bytes, LittleEndian({0, 7070, 0, 4252442u * 1010u, 0, 0}));
}

TEST(QuickSlotBytesTest, ValuesBetweenMultiplesReadAsTheWholeMultiples) {
  // Decode divides by 1010 and drops the remainder. 1009 reads 0, 1011 reads 1, 4039 reads 3, and
  // 0xFFFFFFFF reads 4252442.
  const std::vector<u8> bytes = LittleEndian({1009, 1011, 3 * 1010 + 1009, 0xFFFFFFFF, 1, 2 * 1010});
  quick_slot_file::Magics ids{};
  ASSERT_TRUE(quick_slot_file::Decode(bytes.data(), bytes.size(), &ids));
  EXPECT_EQ(ids, (quick_slot_file::Magics{0, 1, 3, 4252442, 0, 2}));
}

TEST(QuickSlotBytesTest, OnlyExactlyTwentyFourBytesAreAFile) {
  const std::vector<u8> full = LittleEndian({1010, 2020, 3030, 4040, 5050, 6060});
  // Only exactly 24 bytes decode. Shorter or longer input fails and leaves the output as it was,
  // all 9s here.
  for (size_t size : {size_t{0}, size_t{4}, size_t{23}, size_t{25}, size_t{48}}) {
    std::vector<u8> bytes = full;
    bytes.resize(size, 0x11);
    quick_slot_file::Magics ids = {9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(quick_slot_file::Decode(bytes.data(), bytes.size(), &ids)) << size;
    EXPECT_EQ(ids, (quick_slot_file::Magics{9, 9, 9, 9, 9, 9})) << size;
  }
  // A null buffer with null output also fails, even with the right size.
  EXPECT_FALSE(quick_slot_file::Decode(nullptr, 24, nullptr));
}

class QuickSlotFileTest : public MagicPanelTest {
 protected:
  void SetUp() override {
    MagicPanelTest::SetUp();
    if (HasFatalFailure()) return;
    slots_.Create(&ui_);
  }
  void TearDown() override {
    slots_.Destroy();
    MagicPanelTest::TearDown();
  }
  // PathOf places the name inside the test directory, where Save and Load keep the file.
  std::string SlotFile() const { return PathOf(QuickSlotPanel::FileName(kCharacterId)); }

  QuickSlotPanel slots_;
};

TEST_F(QuickSlotFileTest, SavedMagicsComeBackWithTheCharactersLevels) {
  Learn(kSpark, 2);
  Learn(kCalm, 1);
  Learn(kShade, 4);
  slots_.SetMagicSlot(911, kSpark, &table_, 2);
  slots_.SetMagicSlot(913, kShade, &table_, 4);
  slots_.SetMagicSlot(916, kCalm, &table_, 1);
  // Save and Load must leave the working directory as they found it.
  const std::string before = plat::sys::WorkingDirectory();
  ASSERT_TRUE(slots_.Save(hero_.get()));
  EXPECT_EQ(plat::sys::WorkingDirectory(), before);
  // Only ids are saved, not levels: spark 1 gives 1010, shade 6 gives 6060 in slot three, and calm
  // 4 gives 4040 in slot six.
  EXPECT_EQ(ReadBytesFrom(SlotFile()), LittleEndian({1010, 0, 6060, 0, 0, 4040}));
  EXPECT_EQ(QuickSlotPanel::FileName(kCharacterId), "77.dat");

  // The character has learned more of the shade since: the file brings the
  // magic back at the level the character has now.
  Learn(kShade, 5);
  QuickSlotPanel fresh;
  fresh.Create(&ui_);
  // Load takes each level from the character now, so the shade comes back at 5 although it was
  // saved at 4.
  ASSERT_TRUE(fresh.Load(&table_, hero_.get()));
  EXPECT_EQ(plat::sys::WorkingDirectory(), before);
  const struct {
    u32 element, id;
    u8 level;
  } kSlots[] = {{911, kSpark, 2}, {912, 0, 0}, {913, kShade, 5}, {914, 0, 0}, {915, 0, 0}, {916, kCalm, 1}};
  for (const auto& c : kSlots) {
    EXPECT_EQ(fresh.GetMagicSlot(c.element), c.id) << c.element;
    EXPECT_EQ(fresh.GetMagicLevel(c.element), c.level) << c.element;
    EXPECT_EQ(MagicAt(c.element), c.id) << c.element;
  }
  // Level 2 shows the magic's second name detail.
  EXPECT_STREQ(Deco(911)->GetText(), "Spark two");
}

TEST_F(QuickSlotFileTest, AMagicTheCharacterNoLongerKnowsLeavesItsSlotAsItIs) {
  // The character knows only the glow, not the quake or the calm.
  WriteBytesTo("77.dat", LittleEndian({kQuake * 1010, kGlow * 1010, 0, 0, 0, kCalm * 1010}));
  Learn(kGlow, 3);
  slots_.SetMagicSlot(911, kStone, &table_, 1);  // already there before the file is read
  // A slot whose saved magic is not known is left as it is: 911 keeps the stone set before, and
  // 916 stays empty.
  ASSERT_TRUE(slots_.Load(&table_, hero_.get()));
  EXPECT_EQ(slots_.GetMagicSlot(911), kStone);  // the quake is not known
  EXPECT_EQ(slots_.GetMagicSlot(912), kGlow);
  EXPECT_EQ(slots_.GetMagicLevel(912), 3);
  EXPECT_EQ(slots_.GetMagicSlot(916), 0u);  // nor the calm
  EXPECT_EQ(MagicAt(916), 0u);
}

TEST_F(QuickSlotFileTest, AValueBetweenMultiplesBringsBackTheMagicOfTheWholeMultiple) {
  Learn(kCalm, 1);
  // 4040 + 1009 = 5049 reads as calm (4), and 1009 reads as 0, an empty slot.
  WriteBytesTo("77.dat", LittleEndian({kCalm * 1010 + 1009, 1009, 0, 0, 0, 0}));
  ASSERT_TRUE(slots_.Load(&table_, hero_.get()));
  EXPECT_EQ(slots_.GetMagicSlot(911), kCalm);
  EXPECT_EQ(slots_.GetMagicSlot(912), 0u);
}

TEST_F(QuickSlotFileTest, AMissingShortOrLongFileChangesNoSlotAndStaysOnDisk) {
  Learn(kSpark, 1);
  Learn(kCalm, 1);
  const std::vector<u8> whole = LittleEndian({kSpark * 1010, kCalm * 1010, 0, 0, 0, 0});
  slots_.SetMagicSlot(914, kCalm, &table_, 1);
  // Load fails when the file does not exist yet.
  EXPECT_FALSE(slots_.Load(&table_, hero_.get())) << "no file yet";
  // Files of 0, 10, 20 and 28 bytes are all refused. The file stays byte for byte, and only 914,
  // set beforehand, holds a magic.
  for (size_t size : {size_t{0}, size_t{10}, size_t{20}, size_t{28}}) {
    std::vector<u8> bytes = whole;
    bytes.resize(size, 0x22);
    WriteBytesTo("77.dat", bytes);
    EXPECT_FALSE(slots_.Load(&table_, hero_.get())) << size;
    EXPECT_EQ(ReadBytesFrom(SlotFile()), bytes) << size;
    for (u32 element = 911; element <= 916; ++element) {
      EXPECT_EQ(slots_.GetMagicSlot(element), element == 914 ? kCalm : 0u) << size << " " << element;
    }
  }
}

TEST_F(QuickSlotFileTest, SavingReplacesTheFileWholeAndRefusesWhatItCannotWrite) {
  // A 40-byte file is replaced whole, so the result is exactly 24 bytes with glow at 5050.
  WriteBytesTo("77.dat", std::vector<u8>(40, 0x33));
  slots_.SetMagicSlot(912, kGlow, &table_, 1);
  ASSERT_TRUE(slots_.Save(hero_.get()));
  EXPECT_EQ(ReadBytesFrom(SlotFile()), LittleEndian({0, 5050, 0, 0, 0, 0}));
  // A directory where the file should be: nothing is written, and the
  // directory is left as it was.
  hero_->SetID(78);
  // A directory takes the name of character 78's file, so Save has nowhere to write.
  ASSERT_TRUE(plat::sys::CreateDirectory(PathOf("78.dat")));
  EXPECT_FALSE(slots_.Save(hero_.get()));
  EXPECT_TRUE(plat::sys::DirectoryExists(PathOf("78.dat")));
  // A null character makes both Save and Load fail.
  EXPECT_FALSE(slots_.Save(nullptr));
  EXPECT_FALSE(slots_.Load(&table_, nullptr));
}

}  // namespace
