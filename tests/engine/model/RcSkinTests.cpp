// Skins: what rigid and soft parts draw against a posed skeleton (recorded
// calls), the colours they carry, saving what was loaded, and stored skins
// whose indices point outside their own arrays refused with a warning.
#include <gtest/gtest.h>

#include "AniDesc.h"
#include "ModelTestSupport.h"
#include "MgrRc.h"
#include "RcBone.h"
#include "RcSkin.h"
#include "RcTex.h"
#include "SkinInstance.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include <cmath>
#include <cstring>
#include <map>
#include "platform/gfx/recording.h"

namespace {

using plat::gfx::RenderState;

class RcSkinTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    ASSERT_TRUE(LoadBytes(skeleton_, modelwrite::SkeletonBytes(TwoBoneSkeleton(4))));
    AniDesc desc;
    desc.dwFrame = 2;  // arm turned by 90 degrees, root lifted by 2
    ASSERT_TRUE(skeleton_.Update(0.0f, &desc));
  }
  plat::gfx::Recording& Rec() { return *plat::gfx::GetRecording(*SvrD3D::GetInst()->Get3DDev()); }
  std::vector<const plat::gfx::RecordedDraw*> DrawsOf(RcSkin& skin, RcTex* texture = nullptr) {
    Rec().Clear();
    skin.Render(&skeleton_, texture);
    return Rec().Draws();
  }
  RcBone skeleton_;
};

TEST_F(RcSkinTest, ARigidPartDrawsWithItsBoneAsTheWorldTransform) {
  RcSkin skin;
  ASSERT_TRUE(LoadBytes(skin, modelwrite::SkinBytes(QuadRigidSkin(1))));
  const auto draws = DrawsOf(skin);
  ASSERT_EQ(draws.size(), 1u);
  const plat::gfx::RecordedDraw& d = *draws[0];
  EXPECT_TRUE(d.indexed);
  EXPECT_EQ(d.primitive_count, 2u);
  EXPECT_EQ(d.vertex_format, 0x142u);
  EXPECT_EQ(d.State(RenderState::kCullMode), plat::gfx::cull::kCw);
  RcTex* own = dynamic_cast<RcTex*>(MgrRc::GetInst()->FindRc("Entity", "/Rc/Mdl/default.jpg", RcType::kTex));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(d.texture, own->Get_DDT());
  Mat4x4 world;
  std::memcpy(world.m, d.world.m, sizeof world.m);
  EXPECT_TRUE(MatNear(world, *skeleton_.GetBone(1)->GetTM()));
  // The pipeline's world matrix and the cull mode are put back.
  Mat4x4 after;
  SvrPLine::GetInst()->GetTM(SvrPLine::kWorld, &after);
  EXPECT_TRUE(MatNear(after, Mat4x4()));
  EXPECT_EQ(SvrD3D::GetInst()->Get3DDev()->GetRenderState(RenderState::kCullMode), plat::gfx::cull::kCcw);
}

TEST_F(RcSkinTest, ASoftPartIsDeformedOntoItsBones) {
  RcSkin skin;
  ASSERT_TRUE(LoadBytes(skin, modelwrite::SkinBytes(QuadSoftSkin())));
  const auto draws = DrawsOf(skin);
  ASSERT_EQ(draws.size(), 1u);
  const plat::gfx::RecordedDraw& d = *draws[0];
  ASSERT_TRUE(d.indexed);
  ASSERT_EQ(d.primitive_count, 2u);
  ASSERT_EQ(d.indices.size(), 6u);
  // Corner i of the faces, in face order.
  auto corner = [&](uint32_t i) { return d.Vertex<CVtx3D>(d.indices[i]); };
  auto at = [&](uint32_t i) { return corner(i).m_vPos; };
  // Root at (0, 2, 0); arm turned 90 degrees about z and standing at (1, 2, 0).
  EXPECT_TRUE(at(0) == Vec3D(0, 2, 0));
  const Vec3D armUp = *skeleton_.GetBone(1)->GetTM() * Vec3D(0, 1, 0);
  EXPECT_NEAR(at(1).x, armUp.x, 1e-5f);
  EXPECT_NEAR(at(1).y, armUp.y, 1e-5f);
  // Blended half and half: the mean of the two placed offsets.
  const Vec3D fromRoot = *skeleton_.GetBone(0)->GetTM() * Vec3D(2, 0, 0);
  const Vec3D fromArm = *skeleton_.GetBone(1)->GetTM() * Vec3D(0, 2, 0);
  EXPECT_NEAR(at(2).x, 0.5f * (fromRoot.x + fromArm.x), 1e-5f);
  EXPECT_NEAR(at(2).y, 0.5f * (fromRoot.y + fromArm.y), 1e-5f);
  // Shared physique vertices land in the same place in both faces.
  EXPECT_TRUE(at(3) == at(0));
  EXPECT_TRUE(at(4) == at(2));
  EXPECT_EQ(corner(5).m_vTex.x, 1.0f);
}

TEST_F(RcSkinTest, ASoftPartsIndicesReproduceItsFacesFromDistinctVertices) {
  // The quad as stored, and with a seam: face 1 gives physique vertex 0 a
  // texture coordinate of its own, so that corner cannot be shared.
  modelwrite::Skin seamed = QuadSoftSkin();
  seamed.soft[0].texCoords.push_back({0.5f, 0.25f});
  seamed.soft[0].faces[1].tex[0] = 4;
  struct Case {
    const char* what;
    modelwrite::Skin stored;
    size_t distinct;
  };
  const Case cases[] = {{"shared corners", QuadSoftSkin(), 4}, {"a seam", seamed, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RcSkin skin;
    ASSERT_TRUE(LoadBytes(skin, modelwrite::SkinBytes(c.stored)));
    SkinInstance figure;  // a figure's own buffer, and the skin's for draws without one
    const void* first_indices = nullptr;
    for (SkinInstance* instance : {&figure, static_cast<SkinInstance*>(nullptr)}) {
      Rec().Clear();
      skin.Render(&skeleton_, nullptr, instance);
      const auto draws = Rec().Draws();
      ASSERT_EQ(draws.size(), 1u);
      const plat::gfx::RecordedDraw& d = *draws[0];
      EXPECT_TRUE(d.from_buffer);
      ASSERT_TRUE(d.indexed);
      EXPECT_TRUE(d.from_index_buffer);
      const void* indices = nullptr;
      for (const auto& call : Rec().Calls()) {
        if (call.kind == plat::gfx::CallKind::kIndices) indices = call.object;
      }
      ASSERT_NE(indices, nullptr);
      if (first_indices == nullptr) first_indices = indices;
      EXPECT_EQ(indices, first_indices) << "the part's one index buffer, whichever figure is drawn";
      EXPECT_EQ(d.vertex_count, c.distinct) << "each distinct corner drawn once";
      const auto& faces = c.stored.soft[0].faces;
      ASSERT_EQ(d.indices.size(), faces.size() * 3);
      // Every corner of every face: its stored texture coordinate, and the
      // position every other corner on the same physique vertex has.
      std::map<u16, Vec3D> placed;
      for (size_t f = 0; f < faces.size(); ++f) {
        for (size_t k = 0; k < 3; ++k) {
          ASSERT_LT(d.indices[f * 3 + k], d.vertex_count);
          const CVtx3D v = d.Vertex<CVtx3D>(d.indices[f * 3 + k]);
          const auto& tex = c.stored.soft[0].texCoords[faces[f].tex[k]];
          EXPECT_EQ(v.m_vTex.x, tex[0]) << "face " << f << " corner " << k;
          EXPECT_EQ(v.m_vTex.y, tex[1]) << "face " << f << " corner " << k;
          const auto [at, fresh] = placed.try_emplace(faces[f].vertex[k], v.m_vPos);
          if (!fresh) {
            EXPECT_TRUE(at->second == v.m_vPos) << "face " << f << " corner " << k;
          }
        }
      }
      auto near = [](const Vec3D& a, const Vec3D& b) {
        return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
      };
      EXPECT_TRUE(near(placed.at(1), *skeleton_.GetBone(1)->GetTM() * Vec3D(0, 1, 0)));
      EXPECT_TRUE(near(placed.at(3), *skeleton_.GetBone(0)->GetTM() * Vec3D(1, 0, 0)));
    }
  }
}

TEST_F(RcSkinTest, AFiguresCopyOfASoftSkinIsFilledAgainOnlyWhenWhatItShowsChanged) {
  RcSkin skin;  // shared by two figures, as a character description shares it
  ASSERT_TRUE(LoadBytes(skin, modelwrite::SkinBytes(QuadSoftSkin())));
  SkinInstance first, second;
  auto pose = [&](u32 frame) {
    AniDesc desc;
    desc.dwFrame = frame;
    ASSERT_TRUE(skeleton_.Update(0.0f, &desc));
  };
  // What one draw of the figure puts on the screen: from its buffer, read back.
  auto drawn = [&](SkinInstance& figure) {
    Rec().Clear();
    skin.Render(&skeleton_, nullptr, &figure);
    const auto draws = Rec().Draws();
    EXPECT_EQ(draws.size(), 1u);
    EXPECT_TRUE(draws.empty() || draws[0]->from_buffer);
    return draws.empty() || draws[0]->indices.size() < 3 ? CVtx3D() : draws[0]->Vertex<CVtx3D>(draws[0]->indices[2]);
  };
  pose(2);
  const CVtx3D atTwo = drawn(first);
  EXPECT_EQ(first.GetFillCount(), 1u);
  EXPECT_TRUE(drawn(first).m_vPos == atTwo.m_vPos);
  EXPECT_EQ(first.GetFillCount(), 1u) << "the same pose again: the buffer is drawn as it stands";

  // The other figure in another pose has its own copy ...
  pose(0);
  const CVtx3D atZero = drawn(second);
  ASSERT_FALSE(atZero.m_vPos == atTwo.m_vPos);
  EXPECT_EQ(second.GetFillCount(), 1u);
  // ... and the first one, back in its pose, still shows its own.
  pose(2);
  EXPECT_TRUE(drawn(first).m_vPos == atTwo.m_vPos);
  EXPECT_EQ(first.GetFillCount(), 1u);

  // A new pose, a colour, flipped texture coordinates: each fills it again.
  pose(0);
  EXPECT_TRUE(drawn(first).m_vPos == atZero.m_vPos);
  EXPECT_EQ(first.GetFillCount(), 2u);
  skin.SetColor(0x80102030);
  EXPECT_EQ(drawn(first).m_dwColor, 0x80102030u);
  EXPECT_EQ(first.GetFillCount(), 3u);
  const float v = drawn(first).m_vTex.y;
  skin.FlipTexVCoord();
  EXPECT_FLOAT_EQ(drawn(first).m_vTex.y, 1.0f - v);
  EXPECT_EQ(first.GetFillCount(), 4u);
  drawn(first);
  EXPECT_EQ(first.GetFillCount(), 4u);
}

// The corners a list of draws puts on the screen, triangle by triangle.
struct DrawnCorner {
  Vec3D pos;
  float u, v;
  u32 colour;
  const void* texture;
  bool operator==(const DrawnCorner& o) const {
    return pos == o.pos && u == o.u && v == o.v && colour == o.colour && texture == o.texture;
  }
};
std::vector<DrawnCorner> CornersOf(const std::vector<const plat::gfx::RecordedDraw*>& draws) {
  std::vector<DrawnCorner> corners;
  for (const plat::gfx::RecordedDraw* d : draws) {
    for (uint32_t index : d->indices) {
      const CVtx3D v = d->Vertex<CVtx3D>(index);
      corners.push_back({v.m_vPos, v.m_vTex.x, v.m_vTex.y, v.m_dwColor, d->texture});
    }
  }
  return corners;
}

TEST_F(RcSkinTest, NeighbouringSoftPartsOfOneTextureDrawAsOneCallInTheirOrder) {
  // Four quads side by side; the third names a texture the skin lacks, so it
  // draws untextured between two runs of the skin's own texture.
  modelwrite::Skin stored = QuadSoftSkin();
  const modelwrite::SoftPart quad = stored.soft[0];
  stored.soft.clear();
  for (int i = 0; i < 4; ++i) {
    modelwrite::SoftPart part = quad;
    for (auto& vertex : part.physique) {
      for (auto& link : vertex.links) link.offset.z += static_cast<float>(i);
    }
    if (i == 2) part.texture = 5;
    stored.soft.push_back(part);
  }
  RcSkin skin;
  ASSERT_TRUE(LoadBytes(skin, modelwrite::SkinBytes(stored)));
  RcTex* own = dynamic_cast<RcTex*>(MgrRc::GetInst()->FindRc("Entity", "/Rc/Mdl/default.jpg", RcType::kTex));
  ASSERT_NE(own, nullptr);

  // The parts one by one from memory: what the joined draws must reproduce.
  Rec().Clear();
  for (u16 i = 0; i < skin.GetPartCount(); ++i) {
    skin.GetPart(i)->Render(skeleton_, i == 2 ? nullptr : own, skin.GetTwoSided());
  }
  const std::vector<DrawnCorner> oneByOne = CornersOf(Rec().Draws());
  ASSERT_EQ(oneByOne.size(), 4u * 6u);

  struct Case {
    const char* what;
    RcTex* texture;  // given to the draw; null: each part's own
    std::vector<size_t> primitives;
    std::vector<const void*> textures;
  };
  const Case cases[] = {
      {"own textures", nullptr, {4, 2, 2}, {own->Get_DDT(), nullptr, own->Get_DDT()}},
      {"one texture given", own, {8}, {own->Get_DDT()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkinInstance figure;
    Rec().Clear();
    skin.Render(&skeleton_, c.texture, &figure);
    const auto draws = Rec().Draws();
    ASSERT_EQ(draws.size(), c.primitives.size());
    for (size_t i = 0; i < draws.size(); ++i) {
      EXPECT_TRUE(draws[i]->from_buffer) << "draw " << i;
      EXPECT_TRUE(draws[i]->from_index_buffer) << "draw " << i;
      EXPECT_EQ(draws[i]->primitive_count, c.primitives[i]) << "draw " << i;
      EXPECT_EQ(draws[i]->texture, c.textures[i]) << "draw " << i;
      EXPECT_EQ(draws[i]->State(RenderState::kCullMode), plat::gfx::cull::kCw) << "draw " << i;
    }
    std::vector<DrawnCorner> expected = oneByOne;
    if (c.texture != nullptr) {
      for (DrawnCorner& corner : expected) corner.texture = c.texture->Get_DDT();
    }
    EXPECT_TRUE(CornersOf(draws) == expected) << "the same triangles, corners and order as part by part";
    EXPECT_EQ(figure.GetFillCount(), 4u) << "each part filled into the figure's one buffer";
  }
}

TEST_F(RcSkinTest, BonesAndTexturesMissingAtDrawTimeAreSkippedNotRead) {
  // A rigid part on bone 9 of a two-bone skeleton: not drawn.
  RcSkin far;
  ASSERT_TRUE(LoadBytes(far, modelwrite::SkinBytes(QuadRigidSkin(9))));
  EXPECT_TRUE(DrawsOf(far).empty());
  // A soft link to a missing bone adds nothing; the rest of the vertex stays.
  modelwrite::Skin soft = QuadSoftSkin();
  soft.soft[0].physique[2].links[1].bone = 40;
  soft.soft[0].physique[0].links[0].bone = -3;
  RcSkin partly;
  ASSERT_TRUE(LoadBytes(partly, modelwrite::SkinBytes(soft)));
  const auto draws = DrawsOf(partly);
  ASSERT_EQ(draws.size(), 1u);
  const Vec3D fromRoot = *skeleton_.GetBone(0)->GetTM() * Vec3D(2, 0, 0);
  EXPECT_NEAR(draws[0]->Vertex<CVtx3D>(2).m_vPos.x, 0.5f * fromRoot.x, 1e-5f);
  EXPECT_TRUE(draws[0]->Vertex<CVtx3D>(0).m_vPos == Vec3D(0, 0, 0));
  // Textures never loaded, or a part's texture index past the list: untextured.
  modelwrite::Skin rigid = QuadRigidSkin(1);
  rigid.rigid[0].texture = 3;
  RcSkin beyond;
  ASSERT_TRUE(LoadBytes(beyond, modelwrite::SkinBytes(rigid)));
  RcSkin bare;
  bare.SetTexLoadFlag(false);
  ASSERT_TRUE(LoadBytes(bare, modelwrite::SkinBytes(QuadRigidSkin(1))));
  for (RcSkin* skin : {&beyond, &bare}) {
    const auto drawn = DrawsOf(*skin);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->texture, nullptr);
  }
}

TEST_F(RcSkinTest, TwoSidedSkinsDrawWithoutCulling) {
  modelwrite::Skin rigid = QuadRigidSkin(1);
  rigid.twoSided = 1;
  RcSkin skin;
  ASSERT_TRUE(LoadBytes(skin, modelwrite::SkinBytes(rigid)));
  const auto draws = DrawsOf(skin);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0]->State(RenderState::kCullMode), plat::gfx::cull::kNone);
  EXPECT_EQ(SvrD3D::GetInst()->Get3DDev()->GetRenderState(RenderState::kCullMode), plat::gfx::cull::kCcw);
}

TEST_F(RcSkinTest, ColoursReachTheVerticesTheyDraw) {
  RcSkin rigid;
  ASSERT_TRUE(LoadBytes(rigid, modelwrite::SkinBytes(QuadRigidSkin(1))));
  auto firstColor = [&](RcSkin& skin) { return DrawsOf(skin)[0]->Vertex<CVtx3D>(0).m_dwColor; };
  EXPECT_EQ(firstColor(rigid), 0x7FFFFFFFu);  // rigid vertices load half transparent
  EXPECT_EQ(rigid.GetColor(), 0xFFFFFFFFu);    // while the stored colour stays opaque white
  rigid.SetColor(0xFFFFFFFF);                  // so opaque white is no change and leaves them
  EXPECT_EQ(firstColor(rigid), 0x7FFFFFFFu);
  rigid.SetAlpha(0xFF);  // the alpha always reaches them
  EXPECT_EQ(firstColor(rigid), 0xFFFFFFFFu);
  rigid.SetAlpha(0x40);
  EXPECT_EQ(firstColor(rigid), 0x40FFFFFFu);
  rigid.SetRed(0x11);
  rigid.SetGreen(0x22);
  rigid.SetBlue(0x33);
  EXPECT_EQ(firstColor(rigid), 0x40112233u);
  EXPECT_EQ(rigid.GetColor(), 0xFFFFFFFFu);  // neither the alpha nor the channels store a colour
  rigid.SetColor(0xFFFFFFFF);
  EXPECT_EQ(firstColor(rigid), 0x40112233u);
  rigid.SetColor(0xFF808080);
  EXPECT_EQ(firstColor(rigid), 0xFF808080u);
  EXPECT_EQ(rigid.GetAlpha(), 0x40);  // the alpha last given, which the colour does not change

  RcSkin soft;
  ASSERT_TRUE(LoadBytes(soft, modelwrite::SkinBytes(QuadSoftSkin())));
  EXPECT_EQ(firstColor(soft), 0xFFFFFFFFu);
  soft.SetColor(0xFF777777);
  EXPECT_EQ(firstColor(soft), 0xFF777777u);
}

TEST_F(RcSkinTest, ResettingEmptiesTheSkinAndKeepsTheColourAndAlphaLastGiven) {
  RcSkin skin;
  skin.SetTexLoadFlag(false);
  ASSERT_TRUE(LoadBytes(skin, modelwrite::SkinBytes(QuadRigidSkin(1))));
  skin.SetColor(0xFF336699);
  skin.SetAlpha(0x40);
  skin.Reset();
  EXPECT_EQ(skin.GetTexCount(), 0u);
  EXPECT_EQ(skin.GetPartCount(), 0u);
  EXPECT_EQ(skin.GetColor(), 0xFF336699u);
  EXPECT_EQ(skin.GetAlpha(), 0x40);
  // The next load takes its textures again.
  ASSERT_TRUE(LoadBytes(skin, modelwrite::SkinBytes(QuadRigidSkin(1))));
  const auto draws = DrawsOf(skin);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_NE(draws[0]->texture, nullptr);
}

TEST_F(RcSkinTest, FlippingTextureCoordinatesTwiceRestoresThem) {
  for (const modelwrite::Skin& stored : {QuadRigidSkin(1), QuadSoftSkin()}) {
    RcSkin skin;
    ASSERT_TRUE(LoadBytes(skin, modelwrite::SkinBytes(stored)));
    const float v = DrawsOf(skin)[0]->Vertex<CVtx3D>(1).m_vTex.y;
    skin.FlipTexVCoord();
    EXPECT_FLOAT_EQ(DrawsOf(skin)[0]->Vertex<CVtx3D>(1).m_vTex.y, 1.0f - v);
    skin.FlipTexVCoord();
    EXPECT_FLOAT_EQ(DrawsOf(skin)[0]->Vertex<CVtx3D>(1).m_vTex.y, v);
  }
}

TEST_F(RcSkinTest, SavingWhatWasLoadedGivesTheSameBytes) {
  modelwrite::Skin unknownKind = QuadRigidSkin(1);
  unknownKind.kind = 2;  // its parts are neither read nor drawn
  unknownKind.rigid.clear();
  for (const modelwrite::Skin& stored : {QuadRigidSkin(1), QuadSoftSkin(), unknownKind}) {
    const modelwrite::Bytes bytes = modelwrite::SkinBytes(stored);
    RcSkin skin;
    ASSERT_TRUE(LoadBytes(skin, bytes));
    EXPECT_EQ(Saved(skin), bytes);
  }
  RcSkin odd;
  modelwrite::Bytes declared = modelwrite::SkinBytes(unknownKind);
  declared[declared.size() - 2] = 5;  // five parts declared, none stored
  ASSERT_TRUE(LoadBytes(odd, declared));
  EXPECT_EQ(odd.GetPartCount(), 0);
  EXPECT_TRUE(DrawsOf(odd).empty());
  EXPECT_EQ(Saved(odd), declared);
}

TEST_F(RcSkinTest, SkinsWithIndicesOutsideTheirArraysAreRefused) {
  auto rigid = [](auto change) {
    modelwrite::Skin s = QuadRigidSkin(1);
    change(s.rigid[0]);
    return modelwrite::SkinBytes(s);
  };
  auto soft = [](auto change) {
    modelwrite::Skin s = QuadSoftSkin();
    change(s.soft[0]);
    return modelwrite::SkinBytes(s);
  };
  auto secondFaceCount = [] {
    modelwrite::Bytes b = modelwrite::SkinBytes(QuadSoftSkin());
    b[b.size() - 14] = 3;  // the second face count, before the 2 x 6 bytes of indices
    return b;
  };
  struct Case {
    const char* name;
    modelwrite::Bytes bytes;
    const char* warning;
    bool wholeLine;  // the exporter's words stand alone
  } cases[] = {
      {"a rigid index past the vertices", rigid([](auto& p) { p.indices[4] = 4; }), "vertex index out of range",
       false},
      {"a face on a missing physique vertex", soft([](auto& p) { p.faces[1].vertex[2] = 4; }),
       "face index out of range", false},
      {"a face on a missing texture coordinate", soft([](auto& p) { p.faces[0].tex[0] = 9; }),
       "face index out of range", false},
      {"face counts that differ", secondFaceCount(), "Invalid data. Check MAX plug-in data", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MarkErrors();
    RcSkin skin;
    EXPECT_FALSE(LoadBytes(skin, c.bytes));
    if (c.wholeLine) {
      EXPECT_EQ(NewErrors(), std::vector<std::string>{c.warning});
    } else {
      EXPECT_EQ(ErrorsWith(c.warning), 1u);
    }
    EXPECT_EQ(skin.GetPartCount(), 0);  // nothing half-built is left to draw
    EXPECT_TRUE(DrawsOf(skin).empty());
  }
}

TEST_F(RcSkinTest, ASkinCutAnywhereIsRefused) {
  for (const modelwrite::Skin& stored : {QuadRigidSkin(1), QuadSoftSkin()}) {
    const modelwrite::Bytes bytes = modelwrite::SkinBytes(stored);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      SCOPED_TRACE(cut);
      RcSkin skin;
      skin.SetTexLoadFlag(false);
      EXPECT_FALSE(LoadBytes(skin, modelwrite::Bytes(bytes.begin(), bytes.begin() + cut)));
      EXPECT_EQ(skin.GetPartCount(), 0);
    }
  }
}

}  // namespace
