// Layout files: what the builder writes loads into the same windows and
// elements and saves back byte for byte; cut and hostile files stop where
// they end and never replace windows with garbage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>

#include "ByteCursor.h"
#include "DwfSource.h"
#include "Interface.h"
#include "Kernel.h"
#include "KernelTestDir.h"
#include "MMF.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "UiTestSupport.h"
#include "platform/gfx/recording.h"

namespace {

// Every element kind the file stores, in two windows drawn in reverse order.
const char* const kSource = R"(# two windows
order 1 0
window 100 flags=0x0102 tex="/Rc/Interface/frame.png" titlebar=24 size=300,200 colour=0xF0FFFFFF title="Bag" pos=12,500
  element image 101 pos=10,30 size=64,64 tex="/Rc/Interface/atlas.png" colour=0xFFFFFFFF origin0=0,128
  element button 102 state=1 pos=80,30 size=64,24 tex="/Rc/Interface/atlas.png" flags=1,1,0,1 origin0=0,64 origin1=64,64 origin2=128,64 origin3=192,64 act0=102,1,3,0,0 act4=200,0,1,2,1
  element push 103 pos=150,30 size=30,30 flags=0,0,1,0
  element check 104 state=4 pos=190,30 size=30,30 origin4=12,0.5
  element textbutton 105 pos=10,100 colour=0xFFFFFF00 origin1=255,0 text="Buy \"now\""
  element hgauge 106 pos=10,120 size=200,10 origin0=0,192
  element vgauge 107 pos=220,100 size=10,80 colour=0x80FF0000
  element text 108 pos=10,140 colour=0xFFFFFFFF text="\xb0\xa1 gold"
  element tooltip 109 pos=10,30 size=64,64 act0=1500,0,0,0,16 text="Tip"
  element itemslot 110 pos=100,140 size=32,32 colour=0xFFFFFFFF flags=1,0,1,0
  element texttoggle 111 pos=150,140 text="Toggle"
  element number 112 pos=290,170 colour=0xFFFFFFFF
  element 13 113
window 200 flags=9 active=0 size=128,128 pos=0,0
)";

// Starts the kernel with no window and writes the interface pictures the layouts name; each test
// creates ui_ itself, and TearDown destroys it before the directory goes.
class DwfFileTest : public KernelTestDir {
 protected:
  void SetUp() override {
    KernelTestDir::SetUp();
    ASSERT_TRUE(Kernel::Init(nullptr));
    WriteInterfacePictures();
  }
  void TearDown() override {
    ui_.Destroy();
    KernelTestDir::TearDown();
  }
  // Runs the builder program; its exit code.
  static int DwfBuild(const std::string& command, const std::string& from, const std::string& to) {
    const std::string line = std::string(OSTRAVEL_DWFBUILD) + " " + command + " " + from + " " + to;
    return std::system(line.c_str());
  }
  // The first size bytes; size must not exceed bytes.size().
  static std::vector<u8> Prefix(const std::vector<u8>& bytes, size_t size) {
    return std::vector<u8>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
  }

  HostLog host_;
  Interface ui_;
};

TEST_F(DwfFileTest, ABuiltLayoutLoadsIntoTheSameWindowsAndSavesByteForByte) {
  // The source goes to the builder without its NUL.
  WriteBytesTo("layout.txt", std::vector<u8>(kSource, kSource + std::strlen(kSource)));
  ASSERT_EQ(DwfBuild("build", "layout.txt", "Rc/Interface/test.dwf"), 0);
  const std::vector<u8> built = ReadBytesFrom("Rc/Interface/test.dwf");
  // The builder's output must equal what LayoutOf and BytesOf make in-process from the same text.
  EXPECT_EQ(built, BytesOf(LayoutOf(kSource)));

  ASSERT_TRUE(ui_.Create(nullptr, &host_, 0));
  ASSERT_TRUE(ui_.Load("/Rc/Interface/test.dwf"));
  ASSERT_EQ(ui_.GetCount(), 2u);
  // The order line "order 1 0" comes back as window indices, not ids.
  EXPECT_EQ(ui_.GetOrder(), (std::vector<u32>{1, 0}));
  Dwarf_W* bag = ui_.Get_Wnd(100);
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->GetLeft(), 12);
  EXPECT_EQ(bag->GetTop(), 500);
  EXPECT_EQ(bag->GetTX(), 6);
  EXPECT_EQ(bag->GetTY(), 2);
  EXPECT_STREQ(bag->GetText(), "Bag");
  ASSERT_NE(bag->GetTex(), nullptr);
  EXPECT_EQ(bag->GetTex()->GetWidth(), 256u);
  EXPECT_TRUE(bag->IsActive());
  EXPECT_FALSE(ui_.Get_Wnd(200)->IsActive());  // flag 8: hidden after a load
  // Ids 101 to 113, the element of bare kind 13 included.
  ASSERT_EQ(bag->GetDecos().size(), 13u);
  const Dwarf_T* button = ui_.Get_Deco(102);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetKind(), DecoKind::kButton);
  // State 1 in the source reads back as kOn.
  EXPECT_EQ(button->GetState(), DecoState::kOn);
  // Texture origins are divided by 255: origin1=64,64 gives u = 64/255, and origin3=192,64 gives v
  // = 64/255 below.
  EXPECT_EQ(button->GetU(1), 64.0f / 255.0f);
  EXPECT_EQ(button->GetV(3), 64.0f / 255.0f);
  EXPECT_EQ(button->GetFlag(3), 1u);
  // Both elements name atlas.png and end up sharing one texture object.
  EXPECT_EQ(button->GetTex(), ui_.Get_Deco(101)->GetTex());
  EXPECT_STREQ(ui_.Get_Deco(105)->GetText(), "Buy \"now\"");
  EXPECT_STREQ(ui_.Get_Deco(108)->GetText(), "\xb0\xa1 gold");
  EXPECT_EQ(ui_.Get_Deco(107)->GetColor(), 0x80FF0000u);
  // The number element gets one quad of 4 vertices, while the text element gets none.
  EXPECT_EQ(ui_.Get_Deco(112)->GetVertices().size(), 4u);
  EXPECT_EQ(ui_.Get_Deco(108)->GetVertices().size(), 0u);

  // Saving the loaded interface gives the builder's bytes back exactly.
  ASSERT_TRUE(ui_.Save("saved.dwf"));
  EXPECT_EQ(ReadBytesFrom("saved.dwf"), built);

  // And the builder's own way back: print, build again, same bytes.
  ASSERT_EQ(DwfBuild("print", "saved.dwf", "printed.txt"), 0);
  ASSERT_EQ(DwfBuild("build", "printed.txt", "again.dwf"), 0);
  EXPECT_EQ(ReadBytesFrom("again.dwf"), built);
}

TEST_F(DwfFileTest, RecordsHaveTheirFixedSizes) {
  EXPECT_EQ(BytesOf(LayoutOf("")).size(), 8u);
  // 206 bytes: the 8-byte header, a 4-byte order entry, the window record and a 4-byte word after
  // its elements, which makes the window record 190 bytes.
  EXPECT_EQ(BytesOf(LayoutOf("window 1 size=10,10")).size(), 206u);
  // Each element adds 474 bytes: a 4-byte word before it and a 470-byte record.
  EXPECT_EQ(BytesOf(LayoutOf("window 1 size=10,10\n element image 2\n element text 3")).size(), 206u + 2 * 474u);
  // A magic slot is stored as a button.
  const std::vector<u8> magic = BytesOf(LayoutOf("window 1\n element magic 2"));
  // Byte 206 is the first of the element record, after 8 + 4 + 190 + 4 bytes, and that first byte
  // holds the kind.
  EXPECT_EQ(magic[206], DecoKind::kButton);
}

// Cut after every byte: the windows and elements read whole stay, nothing
// half-read appears, and reading always comes back.
TEST_F(DwfFileTest, AFileCutAnywhereKeepsWhatWasReadWholeAndStops) {
  const Dwf::Layout full = LayoutOf(kSource);
  const std::vector<u8> bytes = BytesOf(full);
  // Where each window's own record and each element record end.
  struct Ends {
    size_t header;
    std::vector<size_t> elements;
  };
  std::vector<Ends> ends;
  // Offsets start past the header and the order list, one 4-byte entry per window.
  size_t at = Dwf::kHeaderBytes + 4 * full.windows.size();
  for (const Dwf::WindowRecord& w : full.windows) {
    // A window counts as read once its own 190-byte record is whole, even when its element list is
    // cut.
    Ends e{at + Dwf::kWindowBytes, {}};
    at = e.header;
    for (size_t i = 0; i < w.elements.size(); ++i) {
      // Each element takes its 4-byte word before it plus its record.
      at += 4 + Dwf::kElementBytes;
      e.elements.push_back(at);
    }
    // The 4-byte word after each window's element list.
    at += 4;
    ends.push_back(e);
  }
  // The offsets must add up to the file's length, which shows this model of the file matches the
  // writer.
  ASSERT_EQ(at, bytes.size());

  for (size_t size = 0; size <= bytes.size(); ++size) {
    SCOPED_TRACE(size);
    const std::vector<u8> cut = Prefix(bytes, size);
    Tolm::ByteCursor in(cut.data(), cut.size());
    Dwf::Layout layout;
    const Dwf::ReadResult result = Dwf::ReadLayout(in, &layout);
    if (size == bytes.size()) {
      EXPECT_EQ(result.status, Dwf::ReadStatus::kComplete);
    } else if (size < 4) {
      EXPECT_EQ(result.status, Dwf::ReadStatus::kBadHeader);
    } else {
      EXPECT_EQ(result.status, Dwf::ReadStatus::kEndedEarly);
    }
    size_t windows = 0;
    for (const Ends& e : ends) windows += size >= e.header ? 1 : 0;
    ASSERT_EQ(layout.windows.size(), windows);
    for (size_t w = 0; w < windows; ++w) {
      size_t elements = 0;
      for (size_t end : ends[w].elements) elements += size >= end ? 1 : 0;
      ASSERT_EQ(layout.windows[w].elements.size(), elements);
      for (size_t i = 0; i < elements; ++i) EXPECT_EQ(layout.windows[w].elements[i].id, full.windows[w].elements[i].id);
    }
    // The order keeps the windows that are there, in their order.
    std::vector<u32> order;
    // The order keeps only indices of windows read: "order 1 0" with one window read becomes {0}.
    for (u32 index : full.order) {
      if (index < windows) order.push_back(index);
    }
    EXPECT_EQ(layout.order, order);
  }
}

TEST_F(DwfFileTest, TheManagerKeepsTheWindowsOfACutFileAndReportsIt) {
  const std::vector<u8> bytes = BytesOf(LayoutOf(kSource));
  // Inside the first window's element list, after its fourth element.
  const size_t cut = Dwf::kHeaderBytes + 8 + Dwf::kWindowBytes + 4 * (4 + Dwf::kElementBytes) + 100;
  WriteBytesTo("Rc/Interface/cut.dwf", Prefix(bytes, cut));
  ASSERT_TRUE(ui_.Create(nullptr, &host_, 0));
  // Load fails, but window 0 stays with its four whole elements and active, and the log names the
  // file, the window index and the count.
  EXPECT_FALSE(ui_.Load("/Rc/Interface/cut.dwf"));
  ASSERT_EQ(ui_.GetCount(), 1u);
  const Dwarf_W* kept = ui_.GetWindow(0);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetDecos().size(), 4u);
  EXPECT_TRUE(kept->IsActive());
  const std::string log = ReadFile(PathOf("Varnoth.err"));
  EXPECT_NE(log.find("/Rc/Interface/cut.dwf ends inside window 0 of 2 (Interface->Load)"), std::string::npos) << log;
}

// Writes one element record into a byte vector, so records can be compared byte for byte.
std::vector<u8> ElementBytes(const Dwf::ElementRecord& element) {
  std::vector<u8> bytes;
  Tolm::ByteCursor out(bytes);
  EXPECT_TRUE(Dwf::WriteElement(out, element));
  return bytes;
}

// Load_Deco takes the element record where the file stands: what the builder
// wrote comes back at the end of the list as a layout load makes it; a record
// the file ends inside adds nothing and a damaged one loads within bounds.
TEST_F(DwfFileTest, LoadDecoAppendsTheElementRecordWhereTheFileStands) {
  const std::string source =
      "window 1 size=300,200 pos=10,20\n"
      "  element button 7 state=2 pos=4,5 size=64,24 tex=\"/Rc/Interface/atlas.png\" colour=0xFFFFFFFF "
      "flags=1,0,1,0 origin0=0,64 origin2=128,64 act0=9,0,1,0,0 text=\"Go\"\n"
      "  element number 8 pos=290,170 colour=0xFFFFFFFF\n";
  WriteBytesTo("deco.txt", std::vector<u8>(source.begin(), source.end()));
  ASSERT_EQ(DwfBuild("build", "deco.txt", "deco.dwf"), 0);
  const std::vector<u8> bytes = ReadBytesFrom("deco.dwf");
  Dwf::Layout written;
  Tolm::ByteCursor whole(bytes.data(), bytes.size());
  ASSERT_EQ(Dwf::ReadLayout(whole, &written).status, Dwf::ReadStatus::kComplete);
  // 8 + 4 + 190 + 4 = 206: the first byte of the first element record, past the one order entry,
  // the window record and the word before the element.
  const size_t first = Dwf::kHeaderBytes + 4 + Dwf::kWindowBytes + 4;

  ASSERT_TRUE(ui_.Create(nullptr, &host_, 0));
  // The target window already holds element 51, so the loaded elements come after it.
  ui_.FromLayout(LayoutOf("window 50 size=300,200 pos=100,100\n element image 51"));
  Dwarf_W* window = ui_.Get_Wnd(50);
  ASSERT_NE(window, nullptr);
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  ASSERT_TRUE(in.Skip(first));
  ASSERT_TRUE(window->Load_Deco(in));
  // Load_Deco takes exactly one record, not the word after it, which the next lines read by hand.
  EXPECT_EQ(in.Position(), first + Dwf::kElementBytes);
  u32 marker = 0;
  ASSERT_TRUE(Tolm::MMFLoad_u32(in, &marker));
  EXPECT_EQ(marker, Dwf::kElementFollows);
  ASSERT_TRUE(window->Load_Deco(in));

  const auto& decos = window->GetDecos();
  ASSERT_EQ(decos.size(), 3u);
  EXPECT_EQ(decos[0]->Get_ID(), 51u);
  for (size_t i = 0; i < 2; ++i) {
    const Dwarf_T& loaded = *decos[i + 1];
    SCOPED_TRACE(loaded.Get_ID());
    EXPECT_EQ(loaded.GetOwner(), window);
    EXPECT_EQ(loaded.GetVertices().size(), 4u);
    // Each loaded element saves back to the very bytes the builder wrote for it.
    EXPECT_EQ(ElementBytes(loaded.Save()), ElementBytes(written.windows[0].elements[i]));
  }
  const Dwarf_T& button = *decos[1];
  // State 2 in the source reads back as kOver.
  EXPECT_EQ(button.GetState(), DecoState::kOver);
  ASSERT_NE(button.GetTex(), nullptr);
  EXPECT_EQ(button.GetTex()->GetWidth(), 256u);
  EXPECT_STREQ(button.GetText(), "Go");

  struct Case {
    const char* name;
    std::vector<u8> file;
    bool added;
  };
  // The kind byte becomes 250 and the state byte 9; loading keeps kind 250 as it is but sets the
  // state to kNormal and builds no vertices.
  std::vector<u8> damaged = bytes;
  damaged[first] = 250;     // no kind
  damaged[first + 1] = 9;   // no state
  const Case cases[] = {
      {"ends inside the record", Prefix(bytes, first + 100), false},
      {"ends one byte short", Prefix(bytes, first + Dwf::kElementBytes - 1), false},
      {"kind and state out of range", damaged, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = window->GetDecos().size();
    WriteBytesTo("damaged.dwf", c.file);
    // Goes through a file and reads it back, and the cursor works on that copy.
    const std::vector<u8> file = ReadBytesFrom("damaged.dwf");
    Tolm::ByteCursor at(file.data(), file.size());
    ASSERT_TRUE(at.Skip(first));
    EXPECT_EQ(window->Load_Deco(at), c.added);
    ASSERT_EQ(window->GetDecos().size(), before + (c.added ? 1 : 0));
    if (!c.added) {
      // A record the file ends inside adds nothing and leaves the cursor where it was.
      EXPECT_EQ(at.Position(), first);
      continue;
    }
    const Dwarf_T& odd = *window->GetDecos().back();
    EXPECT_EQ(odd.GetKind(), 250);
    EXPECT_EQ(odd.GetState(), DecoState::kNormal);
    EXPECT_TRUE(odd.GetVertices().empty());
  }
  // Draws every element, the kind-250 one included.
  ui_.Render();  // everything loaded draws
}

// Files that would index or size something wrongly are refused whole and
// the windows already there stay.
TEST_F(DwfFileTest, HostileHeadersAreRefusedAndTheWindowsStay) {
  // Bytes 0–1 hold the mark, 2–3 the version, 4–7 the window count and 8 on the order entries;
  // patched overwrites a copy at an offset.
  const std::vector<u8> good = BytesOf(LayoutOf("order 1 0\nwindow 1\nwindow 2"));
  auto patched = [&](size_t offset, std::vector<u8> with) {
    std::vector<u8> b = good;
    std::copy(with.begin(), with.end(), b.begin() + static_cast<std::ptrdiff_t>(offset));
    return b;
  };
  struct Case {
    const char* name;
    std::vector<u8> bytes;
    Dwf::ReadStatus status;
    const char* log;
  };
  const Case cases[] = {
      {"wrong mark", patched(0, {0x57, 0x58}), Dwf::ReadStatus::kBadHeader, "isn't DWF format or version"},
      {"wrong version", patched(2, {2, 0}), Dwf::ReadStatus::kBadHeader, "isn't DWF format or version"},
      {"101 windows", patched(4, {101, 0, 0, 0}), Dwf::ReadStatus::kBadCount, "holds 101 windows, at most 100"},
      {"huge count", patched(4, {0xFF, 0xFF, 0xFF, 0xFF}), Dwf::ReadStatus::kBadCount, "holds 4294967295 windows"},
      {"order names a window twice", patched(8, {1, 0, 0, 0, 1, 0, 0, 0}), Dwf::ReadStatus::kBadCount,
       "draw order that does not name every window once"},
      {"order beyond the windows", patched(8, {7, 0, 0, 0}), Dwf::ReadStatus::kBadCount,
       "draw order that does not name every window once"},
  };
  ASSERT_TRUE(ui_.Create(nullptr, &host_, 0));
  // Window 77 exists before each refused load and must still be there after it, with the count
  // still 1.
  ui_.FromLayout(LayoutOf("window 77"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tolm::ByteCursor in(c.bytes.data(), c.bytes.size());
    Dwf::Layout layout;
    EXPECT_EQ(Dwf::ReadLayout(in, &layout).status, c.status);
    // Refused whole: no window is kept, even where the bytes would hold one.
    EXPECT_TRUE(layout.windows.empty());
    WriteBytesTo("Rc/Interface/bad.dwf", c.bytes);
    EXPECT_FALSE(ui_.Load("/Rc/Interface/bad.dwf"));
    ASSERT_EQ(ui_.GetCount(), 1u);
    EXPECT_NE(ui_.Get_Wnd(77), nullptr);
    EXPECT_NE(ReadFile(PathOf("Varnoth.err")).find(c.log), std::string::npos);
  }
  // A missing file fails the same way, and the log names its path.
  EXPECT_FALSE(ui_.Load("/Rc/Interface/missing.dwf"));
  EXPECT_NE(ReadFile(PathOf("Varnoth.err")).find("Can not find /Rc/Interface/missing.dwf (Interface->Load)"),
            std::string::npos);
  EXPECT_NE(ui_.Get_Wnd(77), nullptr);
}

// Text fields filled to their last byte have no NUL: they are read as 80
// bytes and never beyond; a title keeps 79 of them.
TEST_F(DwfFileTest, NamesWithoutNulStopAtTheirField) {
  std::vector<u8> bytes = BytesOf(LayoutOf("window 1 size=100,100\n element text 2"));
  // The window record starts at 8 + 4 = 12 and the element record at 12 + 190 + 4 = 206.
  const size_t window = Dwf::kHeaderBytes + 4;
  const size_t element = window + Dwf::kWindowBytes + 4;
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(window + 102), 80, 'T');   // title
  // Text at offset 390 plus 80 bytes ends exactly at the 470-byte record's end.
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(element + 390), 80, 'X');  // element text
  Tolm::ByteCursor in(bytes.data(), bytes.size());
  Dwf::Layout layout;
  ASSERT_EQ(Dwf::ReadLayout(in, &layout).status, Dwf::ReadStatus::kComplete);
  EXPECT_EQ(layout.windows[0].title, std::string(80, 'T'));
  EXPECT_EQ(layout.windows[0].elements[0].text, std::string(80, 'X'));
  ui_.Create(nullptr, &host_, 0);
  ui_.FromLayout(layout);
  EXPECT_EQ(std::string(ui_.Get_Wnd(1)->GetText()), std::string(79, 'T'));
  EXPECT_EQ(std::string(ui_.Get_Deco(2)->GetText()), std::string(80, 'X'));
}

// Edge tiles come from the file: an odd count has no whole pair to divide the
// edge by, and a huge one is held to what an edge can show.
TEST_F(DwfFileTest, OddAndHugeTileCountsDrawABoundedFrame) {
  struct Case {
    u16 tx, ty;
    size_t quads;
  };
  // In these cases the frame is 5 quads plus tx and ty, each taken down to an even number and held
  // at 128: (3, 0) gives 5 + 2 = 7, (1, 1) gives 5, and 0xFFFF gives 5 + 128 + 128.
  const Case cases[] = {{1, 1, 5}, {3, 0, 7}, {0xFFFF, 0xFFFF, 5 + 2 * 64 + 2 * 64}, {6, 2, 5 + 6 + 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tx);
    Dwf::Layout layout = LayoutOf("window 1 size=300,200 pos=10,10");
    layout.windows[0].tx = c.tx;
    layout.windows[0].ty = c.ty;
    ui_.Create(nullptr, &host_, 0);
    ui_.FromLayout(layout);
    Dwarf_W* w = ui_.Get_Wnd(1);
    // Four vertices per quad.
    EXPECT_EQ(w->GetVertices().size(), 4 * c.quads);
    plat::gfx::Recording& recording = *plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev());
    recording.Clear();
    ui_.Render();
    // One draw call per quad.
    EXPECT_EQ(recording.Draws().size(), c.quads);
    EXPECT_EQ(ui_.ToLayout().windows[0].tx, c.tx);  // carried back as the file had it
  }
}

// Positions and origins that are no whole pixel, and even NaNs, come back
// from the builder's source bit for bit.
TEST_F(DwfFileTest, TheSourceKeepsEveryStoredFloat) {
  Dwf::Layout layout = LayoutOf("window 1\n element image 2");
  // Bytes are compared below, not floats, because a NaN never equals itself and -0.0 equals +0.0;
  // both NaN signs must survive.
  const float odd[] = {0.1f, -0.0f, 1e-30f, 3.0e38f, std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN()};
  for (float value : odd) {
    layout.windows[0].left = value;
    layout.windows[0].elements[0].u[1] = value;
    layout.windows[0].elements[0].v[4] = value;
    Dwf::Layout back;
    std::string error;
    ASSERT_TRUE(dwfsource::Parse(dwfsource::Print(layout), &back, &error)) << error;
    EXPECT_EQ(BytesOf(back), BytesOf(layout)) << dwfsource::Print(layout);
  }
}

TEST_F(DwfFileTest, TheBuilderNamesTheLineOfAMistake) {
  struct Case {
    std::string source;
    const char* error;
  };
  const Case cases[] = {
      {"element text 1", "line 1: an element before the first window"},
      {"window 1\n  element sparkle 2", "line 2: unknown element kind \"sparkle\""},
      {"window 1 size=10", "line 1: size needs 2 values separated by commas"},
      {"window 1\n element text 2 state=5", "line 2: state: 5 is outside 0 to 4"},
      {"window 1 title=\"" + std::string(80, 'a') + "\"", "line 1: the title is 80 bytes long, at most 79 fit"},
      {"window 1\n element text 2 text=\"" + std::string(81, 'a') + "\"", "line 2: the text is 81 bytes long"},
      {"window 1 colour=0x1FFFFFFFF", "colour: 0x1FFFFFFFF is outside"},
      {"window 1 text=\"open", "line 1: a text has no closing quote"},
      {"order 0 0\nwindow 1\nwindow 2", "the order line must name every window once"},
      {"window 1 pos=1,x", "line 1: top: \"x\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Dwf::Layout layout;
    std::string error;
    EXPECT_FALSE(dwfsource::Parse(c.source, &layout, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string many;
  for (int i = 0; i <= 100; ++i) many += "window " + std::to_string(i) + "\n";
  std::string error;
  Dwf::Layout layout;
  EXPECT_FALSE(dwfsource::Parse(many, &layout, &error));
  EXPECT_EQ(error, "line 101: more than 100 windows");
}

}  // namespace
