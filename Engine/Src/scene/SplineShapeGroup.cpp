/*
 * Imports polylines through ASESpline and builds one ribbon shape between two polylines of equal
 * length. Each Update advances a hide or reveal sweep over the ribbon's vertex colours. Render
 * draws it with blending and an optional texture from the resource manager. A fixed-size header of
 * a number and text can be saved to and loaded from a file. The usual order is Import, MakeShape,
 * SetTexture, SetShape, then Update and Render each frame.
 */
#include "SplineShapeGroup.h"

#include <algorithm>
#include <cstring>

#include "ASESpline.h"
#include "scene/EngineFilePath.h"
#include "kernel/FixedRecord.h"
#include "Kernel.h"
#include "MgrRc.h"
#include "RcTex.h"
#include "SvrD3D.h"
#include "SvrPLine.h"
#include "platform/gfx/device.h"
#include "platform/sys/file.h"

namespace {

const char kTextureGroup[] = "SSGTexture";

// For example, alpha 0x80 gives 0x80FFFFFF.
u32 OpaqueWhiteWithAlpha(u8 alpha) { return (u32{alpha} << 24) | 0x00FFFFFFu; }

// The ribbon between polylines a and b of n >= 2 points: two triangles per
// step, v running from 1 along a to 0 along b. Equal first points share a
// single first triangle.
std::vector<CVtx3D> Ribbon(const std::vector<Vec3D>& a, const std::vector<Vec3D>& b, u32 colour) {
  // Six vertices come from each step, so n=3 gives 12 vertices, or 3 + 6 = 9 when the first points
  // match. u runs i/(n-1), which is 0, 0.5 and 1 for n=3.
  const size_t n = a.size();
  const auto u = [n](size_t i) { return static_cast<float>(i) / static_cast<float>(n - 1); };
  std::vector<CVtx3D> out;
  size_t first = 0;
  if (a[0] == b[0]) {
    out.emplace_back(a[0], colour, Vec2D(0.0f, 1.0f));
    out.emplace_back(a[1], colour, Vec2D(0.0f, 1.0f));
    out.emplace_back(b[1], colour, Vec2D(0.0f, 0.0f));
    first = 1;
  }
  for (size_t i = first; i + 1 < n; ++i) {
    out.emplace_back(a[i], colour, Vec2D(u(i), 1.0f));
    out.emplace_back(a[i + 1], colour, Vec2D(u(i + 1), 1.0f));
    out.emplace_back(b[i], colour, Vec2D(u(i), 0.0f));
    out.emplace_back(a[i + 1], colour, Vec2D(u(i + 1), 1.0f));
    out.emplace_back(b[i], colour, Vec2D(u(i), 0.0f));
    out.emplace_back(b[i + 1], colour, Vec2D(u(i + 1), 0.0f));
  }
  return out;
}

// Only hide and reveal modes animate: reveal paints the shape's alpha and hide paints fully
// transparent white. Painting starts at vertex 0, or spreads both ways from the middle. For
// example, n=12 and p=5 from the middle paints vertices 4 to 8. Once progress reaches n, every
// vertex is painted on each call.
void Animate(_SplineShape& shape) {
  if (shape.m_byMode != _SplineShape::kHide && shape.m_byMode != _SplineShape::kReveal) return;
  const u32 colour = shape.m_byMode == _SplineShape::kReveal ? OpaqueWhiteWithAlpha(shape.m_byAlpha) : 0x00FFFFFFu;
  const size_t n = shape.m_Vertices.size();
  const size_t p = shape.m_dwProgress;
  if (p >= n) {
    for (CVtx3D& v : shape.m_Vertices) v.SetColor(colour);
  } else if (!shape.m_bFromMiddle) {
    for (size_t i = 0; i <= p; ++i) shape.m_Vertices[i].SetColor(colour);
  } else {
    // p < n, so p / 2 <= n / 2 and the lower index never goes below 0.
    const size_t mid = n / 2;
    for (size_t k = 0; k <= p / 2; ++k) {
      shape.m_Vertices[mid - k].SetColor(colour);
      if (mid + k < n) shape.m_Vertices[mid + k].SetColor(colour);
    }
  }
  // Speed wraps as a byte and is bumped from 0 to 1, so progress never stalls. For example, speed
  // 1 with accel -1 wraps to 0 and becomes 1.
  shape.m_bySpeed = static_cast<u8>(shape.m_bySpeed + static_cast<u8>(shape.m_nAccel));
  if (shape.m_bySpeed == 0) shape.m_bySpeed = 1;
  shape.m_dwProgress += shape.m_bySpeed;
}

}  // namespace

_SplineShape::~_SplineShape() = default;

SplineShapeGroup::SplineShapeGroup() = default;

SplineShapeGroup::~SplineShapeGroup() = default;

// True for any non-empty path; the polyline is appended without checking what Create returned.
bool SplineShapeGroup::Import(const std::string& path) {
  if (path.empty()) return false;
  auto polyline = std::make_unique<ASESpline>();
  polyline->Create(const_cast<char*>(path.c_str()));
  m_Polylines.push_back(std::move(polyline));
  return true;
}

// The indices count into the imported polylines in import order. A new shape replaces every
// earlier one, so afterward the only valid shape index is 0. Reveal mode starts fully transparent
// so the sweep fades the ribbon in, and other modes start at the given alpha.
bool SplineShapeGroup::MakeShape(u8 first, u8 second, u8 alpha, u8 speed, u8 mode, bool fromMiddle, s32 accel) {
  if (first >= m_Polylines.size() || second >= m_Polylines.size()) return false;
  const ASESpline& a = **std::next(m_Polylines.begin(), first);
  const ASESpline& b = **std::next(m_Polylines.begin(), second);
  if (a.GetPointCount() != b.GetPointCount() || a.GetPointCount() < 2) return false;

  m_Shapes.clear();
  const u32 colour = OpaqueWhiteWithAlpha(mode == _SplineShape::kReveal ? 0 : alpha);
  auto shape = std::make_unique<_SplineShape>();
  shape->m_Vertices = Ribbon(a.GetPoints(), b.GetPoints(), colour);
  shape->m_dwVertexCount = static_cast<u32>(shape->m_Vertices.size());
  shape->m_byFirst = first;
  shape->m_bySecond = second;
  shape->m_byAlpha = alpha;
  shape->m_bySpeed = speed;
  shape->m_byMode = mode;
  shape->m_bFromMiddle = fromMiddle;
  shape->m_nAccel = accel;
  m_Shapes.push_back(std::move(shape));
  return true;
}

// Only the name is stored; SetShape looks the texture up.
bool SplineShapeGroup::SetTexture(const std::string& name, u8 shape) {
  if (shape >= m_Shapes.size()) return false;
  (*std::next(m_Shapes.begin(), shape))->m_strTexName = name;
  return true;
}

// A shape with no name keeps whatever texture pointer it already had.
void SplineShapeGroup::SetShape() {
  for (auto& shape : m_Shapes) {
    if (shape->m_strTexName.empty()) continue;
    shape->m_pTexture = static_cast<RcTex*>(MgrRc::GetInst()->GetRc(kTextureGroup, shape->m_strTexName, RcType::kTex));
  }
}

bool SplineShapeGroup::Update(float, void*) {
  for (auto& shape : m_Shapes) Animate(*shape);
  return !m_Shapes.empty();
}

// Z writes and culling are off so both faces of the ribbon show over the scene. A blend byte of 0
// selects source alpha or inverse source alpha, 1 selects one, and any other value keeps the state
// left by the previous shape or caller.
void SplineShapeGroup::Render(float) {
  using plat::gfx::RenderState;
  plat::gfx::Device* device = SvrD3D::GetInst()->Get3DDev();
  if (device == nullptr) return;
  SvrPLine* pipeline = SvrPLine::GetInst();
  device->SetVertexFormat(CVtx3D::kFVF);
  device->SetRenderState(RenderState::kAlphaBlendEnable, 1);
  pipeline->SetTM(SvrPLine::kWorld, &m_matTransform);
  device->SetRenderState(RenderState::kZWriteEnable, 0);
  device->SetRenderState(RenderState::kCullMode, plat::gfx::cull::kNone);
  for (auto& shape : m_Shapes) {
    if (shape->m_bySrcBlendOne <= 1) {
      device->SetRenderState(RenderState::kSrcBlend,
                             shape->m_bySrcBlendOne ? plat::gfx::blend::kOne : plat::gfx::blend::kSrcAlpha);
    }
    if (shape->m_byDestBlendOne <= 1) {
      device->SetRenderState(RenderState::kDestBlend,
                             shape->m_byDestBlendOne ? plat::gfx::blend::kOne : plat::gfx::blend::kInvSrcAlpha);
    }
    if (shape->m_pTexture != nullptr) {
      shape->m_pTexture->Update(0u, nullptr);
    } else {
      device->SetTexture(nullptr);
    }
    // Every three vertices form one triangle.
    if (shape->m_Vertices.size() >= 3) {
      device->DrawPrimitiveUP(plat::gfx::PrimitiveType::kTriangleList,
                              static_cast<u32>(shape->m_Vertices.size() / 3), shape->m_Vertices.data(),
                              sizeof(CVtx3D));
    }
  }
  // The transform is reset to identity after drawing, so it must be set again before each Render.
  // The states below restore culling, Z writes and alpha blending for later drawing.
  m_matTransform.SetIdentity();
  pipeline->SetTM(SvrPLine::kWorld, &m_matTransform);
  device->SetRenderState(RenderState::kCullMode, plat::gfx::cull::kCcw);
  device->SetRenderState(RenderState::kZWriteEnable, 1);
  device->SetRenderState(RenderState::kSrcBlend, plat::gfx::blend::kSrcAlpha);
  device->SetRenderState(RenderState::kDestBlend, plat::gfx::blend::kInvSrcAlpha);
  device->SetRenderState(RenderState::kAlphaBlendEnable, 0);
}

// Stops at the first NUL or at the buffer end, so text filling the whole buffer comes back without
// a terminator.
std::string SplineShapeGroup::GetHeaderText() const {
  return std::string(m_szHeaderText.data(), strnlen(m_szHeaderText.data(), m_szHeaderText.size()));
}

// Text longer than the buffer is cut to fit, and shorter text is padded with zero bytes.
void SplineShapeGroup::SetHeader(u32 value, const std::string& text) {
  m_dwHeaderValue = value;
  m_szHeaderText.fill('\0');
  std::memcpy(m_szHeaderText.data(), text.data(), std::min(text.size(), m_szHeaderText.size()));
}

bool SplineShapeGroup::Save(std::FILE* file) {
  Tolm::RecordWriter record;
  record.U32(m_dwHeaderValue).Bytes(m_szHeaderText.data(), m_szHeaderText.size());
  return record.WriteTo(file);
}

// Fields are read only when a record of kFileSize bytes could be taken from the file.
bool SplineShapeGroup::Load(std::FILE* file) {
  Tolm::RecordReader record(file, kFileSize);
  if (!record.Ok()) return false;
  m_dwHeaderValue = record.U32();
  record.Bytes(m_szHeaderText.data(), m_szHeaderText.size());
  return true;
}

// An empty path, a failed open or a failed write logs an error and returns false. A failing fclose
// counts too, since buffered bytes may not have reached the file.
bool SplineShapeGroup::Save(const std::string& path) {
  std::FILE* file = path.empty() ? nullptr : plat::sys::OpenStdio(Tolm::scene::EngineFilePath(path), "wb");
  bool ok = file != nullptr && Save(file);
  if (file != nullptr && std::fclose(file) != 0) ok = false;
  if (!ok) Kernel::Error(1, Kernel::kLogServer, "can not save SG File (SplineShapeGroup->save)");
  return ok;
}

bool SplineShapeGroup::Load(const std::string& path) {
  std::FILE* file = path.empty() ? nullptr : plat::sys::OpenStdio(Tolm::scene::EngineFilePath(path), "rb");
  const bool ok = file != nullptr && Load(file);
  if (file != nullptr) std::fclose(file);
  if (!ok) Kernel::Error(1, Kernel::kLogServer, "can not load SG File (SplineShapeGroup->Load)");
  return ok;
}
